// Fuzz target of the HTTP client's response reading: any bytes as what a server sent, split at the
// header's empty line, then every header field read from the header, as the client does when a
// response arrives. The first input byte chooses where the bytes are cut in two, so that a split of
// a header still incomplete and one of the whole response both run. The same bytes then go through
// a request's receive path in those two reads, and a pass without bytes.

#include <cstddef>
#include <cstdint>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/HTTPRequest.h"

using namespace Veldra::EngineCore;
using Veldra::ClientCore::HTTPMessageBuilder;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  std::size_t iCut = data[0] % size;
  ++data;
  --size;
  iCut = size ? iCut % (size + 1) : 0;
  String sHeader;
  Buffer oBody;
  Buffer oReceived;
  {
    Veldra::ClientCore::HTTPRequest oRequest;
    std::size_t aPieces[2][2] = {{0, iCut}, {iCut, size - iCut}};
    for (auto const& aPiece : aPieces) {
      if (aPiece[1]) oRequest.oIO.AddData(static_cast<unsigned int>(aPiece[1]), data + aPiece[0]);
      oRequest.TakeReceived(static_cast<unsigned int>(aPiece[1]));
    }
    oRequest.TakeReceived(0);
    if (oRequest.bComplete && !oRequest.bNoLength && oRequest.iTransferred != oRequest.iExpected) __builtin_trap();
  }
  if (iCut) oReceived.AddData(static_cast<unsigned int>(iCut), data);
  HTTPMessageBuilder::SplitHTTPMessage(oReceived, &sHeader, &oBody);
  if (size > iCut) oReceived.AddData(static_cast<unsigned int>(size - iCut), data + iCut);
  if (!HTTPMessageBuilder::SplitHTTPMessage(oReceived, &sHeader, &oBody)) return 0;
  bool bFlag = false;
  String sValue;
  unsigned int iLength = 0;
  HTTPMessageBuilder::ParseHTTPMessage(sHeader, HTTPMessageBuilder::kHTTPStatus, &bFlag);
  HTTPMessageBuilder::ParseHTTPMessage(sHeader, HTTPMessageBuilder::kHTTPChunked, &bFlag);
  HTTPMessageBuilder::ParseHTTPMessage(sHeader, HTTPMessageBuilder::kHTTPContentLength, &iLength);
  for (HTTPMessageBuilder::HTTPField eField :
       {HTTPMessageBuilder::kHTTPSetCookie, HTTPMessageBuilder::kHTTPLastModified, HTTPMessageBuilder::kHTTPETag}) {
    HTTPMessageBuilder::ParseHTTPMessage(sHeader, eField, &sValue);
  }
  return 0;
}
