#pragma once
// What the client reads and writes over HTTP: the requests and responses of the HTTP client
// (HTTPMessageBuilder.cpp), the player-environment XML posted to environment servers and kept in
// files (HTTPMessageBuilder_PlayerEnvironment.cpp), and the network environment document
// (HTTPMessageBuilder_Environment.cpp). The QBIN session frames are QBINMessageBuilder's.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "Network/HTTPRequest.h"

namespace Veldra::EngineCore {
class AIVariable;
class Game;
class GamePlayer;
class XMLNode;
}  // namespace Veldra::EngineCore

namespace Veldra::ClientCore {

class HTTPMessageBuilder {
public:
  // The response header fields the HTTP client reads, one bit each.
  enum HTTPField : unsigned int {
    kHTTPStatus = 1,         // bool: "200 OK" or "206 Partial Content"
    kHTTPSetCookie = 2,      // String: the first name=value pair of the first Set-Cookie line
    kHTTPContentLength = 4,  // unsigned int
    kHTTPLastModified = 16,  // String
    kHTTPETag = 32,          // String
    kHTTPChunked = 64,       // bool: a "transfer-coding" line naming chunked
  };

  // The URL as a request may carry it: every control byte, space and DEL becomes "%XX" (the other
  // bytes, "%" included, stay). False, the output untouched, when the host part (from after "://", or
  // the start, to the next "/") holds such a byte: a host cannot be escaped.
  static bool MakeRequestURL(EngineCore::String const& sURL, EngineCore::String& sOut);
  // The value holds no byte that could end a header line: no control byte but the tab, no DEL.
  static bool IsHeaderValueSafe(EngineCore::String const& sValue);

  // The header lines of a request after its Host and User-Agent lines: content type, "Connection:
  // close", the body's length for a POST, and "Cookie: <cookie>;" when there is one and it is safe
  // (IsHeaderValueSafe); an unsafe one is left out. With bLineFeed
  // these lines end in "\n" (for hosts whose own transport wants them so), else in "\r\n". A POST
  // body holding "<soap" is sent as XML, any other as a form; the body is appended to pOutBody. A
  // file upload wraps the data in a one-file multipart body (boundary "MorvFile", field "QFile"),
  // whose line ends follow the flag too; the file name's control bytes, DEL and double quotes are
  // written as "%XX". Nothing for a null output.
  static void PrepareHTTPHeader_Get(EngineCore::String const& sURL, EngineCore::String const& sCookie,
                                    bool bLineFeed, EngineCore::String* pHeader);
  static void PrepareHTTPHeader_Post(EngineCore::String const& sURL, EngineCore::String const& sCookie,
                                     EngineCore::Buffer const& oBody, bool bLineFeed, EngineCore::String* pHeader,
                                     EngineCore::Buffer* pOutBody);
  static void PrepareHTTPHeader_FilePost(EngineCore::String const& sURL, EngineCore::String const& sCookie,
                                         EngineCore::Buffer const& oData, EngineCore::String const& sFileName,
                                         bool bLineFeed, EngineCore::String* pHeader, EngineCore::Buffer* pOutBody);
  // Appends an HTTP/1.0 request for the URL's path and query (the whole URL when it has no "/" after
  // its scheme), escaped as MakeRequestURL does, to pOut: request line, Host, User-Agent, the prepared
  // header lines, the empty line, and for a POST the body. False for a null output or a host holding
  // a control byte, a space or DEL.
  static bool BuildHTTPMessage_Get(EngineCore::String const& sURL, EngineCore::String const& sHost,
                                   EngineCore::String const& sHeader, EngineCore::Buffer* pOut);
  static bool BuildHTTPMessage_Post(EngineCore::String const& sURL, EngineCore::String const& sHost,
                                    EngineCore::String const& sHeader, EngineCore::Buffer const& oBody,
                                    EngineCore::Buffer* pOut);
  // Splits received bytes at the empty line that ends the response header ("\r\n\r\n", else
  // "\n\n"): the header with its empty line, and the bytes after it. False, outputs untouched, while
  // the empty line has not arrived or an output is null. The search starts at iSearchFrom: bytes
  // before it were searched already.
  static bool SplitHTTPMessage(EngineCore::Buffer const& oReceived, EngineCore::String* pHeader,
                               EngineCore::Buffer* pBody, unsigned int iSearchFrom = 0);
  // Reads one field of a response header into the output of the field's type (see HTTPField). False
  // for an empty header, a null output, a field of another type than the output, or a field that is
  // absent or whose line is not ended. Names are case-sensitive.
  static bool ParseHTTPMessage(EngineCore::String const& sHeader, HTTPField eField, bool* pOut);
  static bool ParseHTTPMessage(EngineCore::String const& sHeader, HTTPField eField, EngineCore::String* pOut);
  static bool ParseHTTPMessage(EngineCore::String const& sHeader, HTTPField eField, unsigned int* pOut);

  // The HTTP data callback of the network-environment document (second argument: the network
  // manager). A complete response is URL-decoded, logged with its session texts blanked, parsed
  // into the game manager's environment document, and its servers and users read into the network
  // manager's table and the game manager. Answers 0 when read, -16 while incomplete, -2 for a failed
  // request or a missing manager (a pending status falls back to none), and the size when the text
  // does not parse (warning "incomplete XML", category 102).
  static int XMLCallback(void const* pData, int iLength, unsigned int iTotal, bool bComplete,
                         EngineCore::String const& sResponseHeader, void* pFirst, void* pSecond);
  // The callback above, for whoever sends the request that the document answers.
  static HTTPRequest::DataCallback GetXMLCallback() { return &XMLCallback; }
  // The callback on a text already in memory, as one complete response; true when it answered
  // anything but 0.
  static bool RunXML(EngineCore::String const& sText, void* pNetworkManager);

  // The player-environment XML: a "VE" element (user id i, name n) holding one "V" element (type t,
  // name n) per variable, written without line breaks, strings XML-escaped. False for a null player
  // or output. The variable form keeps the variables named sPattern, or matching it when it holds
  // "*"; tables nest unnamed "V" elements.
  static bool BuildGamePlayerEnvironmentSave_XML(EngineCore::GamePlayer const* pPlayer,
                                                 EngineCore::String const& sName, EngineCore::Buffer* pOut);
  static bool BuildGamePlayerEnvironmentVariableSave_XML(EngineCore::GamePlayer const* pPlayer,
                                                         EngineCore::String const& sName,
                                                         EngineCore::String const& sPattern, EngineCore::Buffer* pOut);
  static void AiVariableValueToXML(EngineCore::AIVariable const* pValue, EngineCore::String const& sName,
                                   EngineCore::Buffer* pOut);
  // Applies an environment element ("VE"/"Environnement", ids "i"/"userId", names "n"/"name") to the
  // game's player of that id: its variables set with status synchronised (nil ones left out), or the
  // variable "__Dummy__" for an empty environment. False without element, game, id or player.
  static bool GamePlayerEnvironmentLoad(EngineCore::XMLNode const* pEnvironment, EngineCore::Game* pGame);
  // Reads one "V"/"Var" element into the value (types 1/NUMBER, 2/STRING, 3/BOOLEAN and 4, tables up
  // to the loader's depth; any other leaves it unchanged) and answers its name.
  static EngineCore::String XMLToAiVariableValue(EngineCore::AIVariable* pOut, EngineCore::XMLNode const* pElement);
};

}  // namespace Veldra::ClientCore
