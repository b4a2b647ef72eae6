// The HTTP client's request texts and the reading of its responses. Requests are HTTP/1.0 with
// "Connection: close", so a response ends when the server closes; only the few header fields the
// client acts on are read. Responses come from outside: every search is bounded by the received bytes.
//
// URLs, cookies and file names come from scripts and from servers' documents: no byte of them may
// end a line of the request or start another. A URL's control bytes, spaces and DEL are escaped as
// "%XX" (a host holding one is refused: a host cannot be escaped), a cookie that holds a line-ending
// byte is left out, and a file name's such bytes and its double quotes are escaped.

#include <cstring>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "Network/HTTPMessageBuilder.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::String;

namespace {

constexpr char kBoundary[] = "MorvFile";
constexpr char kFileField[] = "QFile";

char const* LineEnd(bool bLineFeed) { return bLineFeed ? "\n" : "\r\n"; }

void AddText(Buffer& oOut, String const& sText) {
  if (sText.GetLength()) oOut.AddData(sText.GetLength(), sText.GetBuffer());
}

char const kHex[] = "0123456789ABCDEF";

// A byte that cannot stand in a request line: the controls, the space and DEL.
bool IsUnsafeInURL(unsigned char c) { return c <= 0x20 || c == 0x7F; }

// A byte that could end a header line: the controls but the tab, and DEL.
bool IsUnsafeInHeader(unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7F; }

bool HoldsUnsafe(String const& sText, bool (*pUnsafe)(unsigned char)) {
  for (unsigned int i = 0; i < sText.GetLength(); ++i) {
    if (pUnsafe(static_cast<unsigned char>(sText[i]))) return true;
  }
  return false;
}

// The text with every byte the test names as "%XX".
String Escaped(String const& sText, bool (*pUnsafe)(unsigned char)) {
  if (!HoldsUnsafe(sText, pUnsafe)) return sText;
  String sOut;
  for (unsigned int i = 0; i < sText.GetLength(); ++i) {
    auto c = static_cast<unsigned char>(sText[i]);
    if (pUnsafe(c)) {
      char const aEscape[3] = {'%', kHex[c >> 4], kHex[c & 0x0F]};
      sOut.AddData(3, aEscape);
    } else {
      sOut += static_cast<char>(c);
    }
  }
  return sOut;
}

bool IsUnsafeInFileName(unsigned char c) { return IsUnsafeInHeader(c) || c == '"'; }

bool HoldsSoap(Buffer const& oBody) { return oBody.GetDataSize() >= 5 && oBody.FindData(5, "<soap", 0) >= 0; }

// The lines every request header shares after its content type: the connection, the body's length
// when there is a body, and the cookie.
void AddCommonLines(String& sHeader, String const& sCookie, bool bLineFeed, bool bWithLength, unsigned int iLength) {
  char const* pEnd = LineEnd(bLineFeed);
  sHeader += "Connection: close";
  sHeader += pEnd;
  if (bWithLength) {
    sHeader += "Content-Length: ";
    sHeader += String(iLength, 10);
    sHeader += pEnd;
  }
  if (!sCookie.IsEmpty() && HTTPMessageBuilder::IsHeaderValueSafe(sCookie)) {
    sHeader += "Cookie: ";
    sHeader += sCookie;
    sHeader += ";";
    sHeader += pEnd;
  }
}

bool BuildRequest(char const* pMethod, String const& sURL, String const& sHost, String const& sHeader,
                  Buffer const* pBody, Buffer* pOut) {
  if (!pOut || HoldsUnsafe(sHost, &IsUnsafeInURL)) return false;
  // The target starts at the first "/" after the scheme's "//" (index 8 skips "https://").
  int iSlash = sURL.GetLength() > 8 ? sURL.FindFirst("/", 8) : -1;
  String sTarget =
      Escaped(iSlash < 0 ? sURL : sURL.Mid(static_cast<unsigned int>(iSlash), String::kToEnd), &IsUnsafeInURL);
  String sText(pMethod);
  sText += " ";
  sText += sTarget;
  sText += " HTTP/1.0\r\nHost: ";
  sText += sHost;
  sText += "\r\nUser-Agent: Tavrel WebPlayer\r\n";
  sText += sHeader;
  sText += "\r\n";
  AddText(*pOut, sText);
  if (pBody && pBody->GetDataSize()) pOut->AddData(pBody->GetDataSize(), pBody->GetDataAt(0));
  return true;
}

// The value of the first header line named sName, from after its colon to the line's end or the
// first ";", without surrounding spaces, quotes and semicolons. A name before iFirstIndex is part of
// the status line, not a field.
bool FindValue(String const& sHeader, char const* pName, unsigned int iFirstIndex, String& sValue) {
  int iName = sHeader.FindFirst(pName);
  if (iName < 0 || static_cast<unsigned int>(iName) < iFirstIndex) return false;
  int iColon = sHeader.FindFirst(":", static_cast<unsigned int>(iName) + static_cast<unsigned int>(std::strlen(pName)));
  if (iColon < 0) return false;
  int iEnd = sHeader.FindFirstOf("\r\n;", static_cast<unsigned int>(iColon) + 1);
  if (iEnd < 0) return false;
  sValue = sHeader.Mid(static_cast<unsigned int>(iColon) + 1, static_cast<unsigned int>(iEnd - iColon - 1));
  sValue.TrimLeft(" \";");
  sValue.TrimRight(" \";");
  return true;
}

// Decimal digits after optional spaces, as the C library reads them; values past 32 bits saturate.
unsigned int ReadDecimal(String const& sValue) {
  char const* p = sValue.GetBuffer();
  while (*p == ' ' || *p == '\t') ++p;
  unsigned long long iValue = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    iValue = iValue * 10 + static_cast<unsigned int>(*p - '0');
    if (iValue > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return static_cast<unsigned int>(iValue);
}

}  // namespace

bool HTTPMessageBuilder::MakeRequestURL(String const& sURL, String& sOut) {
  // The host part as the client reads it: from after "://" (or the start) to the next "/".
  int iScheme = sURL.FindFirst("://");
  unsigned int iStart = iScheme < 0 ? 0 : static_cast<unsigned int>(iScheme) + 3;
  int iSlash = sURL.FindFirst("/", iStart);
  unsigned int iEnd = iSlash < 0 ? sURL.GetLength() : static_cast<unsigned int>(iSlash);
  if (HoldsUnsafe(sURL.Mid(iStart, iEnd - iStart), &IsUnsafeInURL)) return false;
  sOut = Escaped(sURL, &IsUnsafeInURL);
  return true;
}

bool HTTPMessageBuilder::IsHeaderValueSafe(String const& sValue) { return !HoldsUnsafe(sValue, &IsUnsafeInHeader); }

void HTTPMessageBuilder::PrepareHTTPHeader_Get(String const& /*sURL*/, String const& sCookie, bool bLineFeed,
                                               String* pHeader) {
  if (!pHeader) return;
  *pHeader = "Content-Type: application/x-www-form-urlencoded";
  *pHeader += LineEnd(bLineFeed);
  AddCommonLines(*pHeader, sCookie, bLineFeed, false, 0);
}

void HTTPMessageBuilder::PrepareHTTPHeader_Post(String const& /*sURL*/, String const& sCookie, Buffer const& oBody,
                                                bool bLineFeed, String* pHeader, Buffer* pOutBody) {
  if (!pHeader || !pOutBody) return;
  *pHeader = "Content-Type: ";
  *pHeader += HoldsSoap(oBody) ? "text/xml; charset=utf-8" : "application/x-www-form-urlencoded";
  *pHeader += LineEnd(bLineFeed);
  AddCommonLines(*pHeader, sCookie, bLineFeed, true, oBody.GetDataSize());
  if (oBody.GetDataSize()) pOutBody->AddData(oBody.GetDataSize(), oBody.GetDataAt(0));
}

void HTTPMessageBuilder::PrepareHTTPHeader_FilePost(String const& /*sURL*/, String const& sCookie, Buffer const& oData,
                                                    String const& sFileName, bool bLineFeed, String* pHeader,
                                                    Buffer* pOutBody) {
  if (!pHeader || !pOutBody) return;
  char const* pEnd = LineEnd(bLineFeed);
  unsigned int iStart = pOutBody->GetDataSize();
  String sPart("--");
  sPart += kBoundary;
  sPart += pEnd;
  sPart += "Content-Disposition: form-data; name=\"";
  sPart += kFileField;
  sPart += "\"; filename=\"";
  sPart += Escaped(sFileName, &IsUnsafeInFileName);
  sPart += "\"";
  sPart += pEnd;
  sPart += "Content-Type: application/octet-stream";
  sPart += pEnd;
  sPart += "Content-Transfer-Encoding: binary";
  sPart += pEnd;
  sPart += pEnd;
  AddText(*pOutBody, sPart);
  if (oData.GetDataSize()) pOutBody->AddData(oData.GetDataSize(), oData.GetDataAt(0));
  String sClose(pEnd);
  sClose += "--";
  sClose += kBoundary;
  sClose += "--";
  sClose += pEnd;
  AddText(*pOutBody, sClose);
  *pHeader = "Content-Type: multipart/form-data; boundary=";
  *pHeader += kBoundary;
  *pHeader += pEnd;
  AddCommonLines(*pHeader, sCookie, bLineFeed, true, pOutBody->GetDataSize() - iStart);
}

bool HTTPMessageBuilder::BuildHTTPMessage_Get(String const& sURL, String const& sHost, String const& sHeader,
                                              Buffer* pOut) {
  return BuildRequest("GET", sURL, sHost, sHeader, nullptr, pOut);
}

bool HTTPMessageBuilder::BuildHTTPMessage_Post(String const& sURL, String const& sHost, String const& sHeader,
                                               Buffer const& oBody, Buffer* pOut) {
  return BuildRequest("POST", sURL, sHost, sHeader, &oBody, pOut);
}

bool HTTPMessageBuilder::SplitHTTPMessage(Buffer const& oReceived, String* pHeader, Buffer* pBody,
                                          unsigned int iSearchFrom) {
  if (!pHeader || !pBody || iSearchFrom >= oReceived.GetDataSize()) return false;
  int iEnd = oReceived.FindData(4, "\r\n\r\n", iSearchFrom);
  if (iEnd >= 0) {
    iEnd += 4;
  } else {
    iEnd = oReceived.FindData(2, "\n\n", iSearchFrom);
    if (iEnd < 0) return false;
    iEnd += 2;
  }
  unsigned int iHeaderEnd = static_cast<unsigned int>(iEnd);
  if (pHeader->GetLength() != iHeaderEnd) {
    // The header is text: a zero byte in it would end it early, so it is read up to the first zero.
    char const* pBytes = reinterpret_cast<char const*>(oReceived.GetDataAt(0));
    void const* pZero = std::memchr(pBytes, 0, iHeaderEnd);
    unsigned int iTextLength = pZero ? static_cast<unsigned int>(static_cast<char const*>(pZero) - pBytes) : iHeaderEnd;
    pHeader->Empty();
    pHeader->AddData(iTextLength, pBytes);
  }
  pBody->Empty();
  if (oReceived.GetDataSize() > iHeaderEnd) {
    pBody->AddData(oReceived.GetDataSize() - iHeaderEnd, oReceived.GetDataAt(iHeaderEnd));
  }
  return true;
}

bool HTTPMessageBuilder::ParseHTTPMessage(String const& sHeader, HTTPField eField, bool* pOut) {
  if (sHeader.IsEmpty() || !pOut) return false;
  if (eField == kHTTPStatus) {
    *pOut = sHeader.FindFirst("200 OK") >= 0 || sHeader.FindFirst("206 Partial Content") >= 0;
    return true;
  }
  if (eField == kHTTPChunked) {
    String sValue;
    if (!FindValue(sHeader, "transfer-coding", 3, sValue)) return false;
    *pOut = sValue == "chunked";
    return true;
  }
  return false;
}

bool HTTPMessageBuilder::ParseHTTPMessage(String const& sHeader, HTTPField eField, String* pOut) {
  if (sHeader.IsEmpty() || !pOut) return false;
  switch (eField) {
    case kHTTPSetCookie:
      return FindValue(sHeader, "Set-Cookie", 2, *pOut);
    case kHTTPLastModified:
      return FindValue(sHeader, "Last-Modified", 2, *pOut);
    case kHTTPETag:
      return FindValue(sHeader, "ETag", 11, *pOut);
    default:
      return false;
  }
}

bool HTTPMessageBuilder::ParseHTTPMessage(String const& sHeader, HTTPField eField, unsigned int* pOut) {
  if (sHeader.IsEmpty() || !pOut || eField != kHTTPContentLength) return false;
  String sValue;
  if (!FindValue(sHeader, "Content-Length", 2, sValue)) return false;
  *pOut = ReadDecimal(sValue);
  return true;
}

}  // namespace Veldra::ClientCore
