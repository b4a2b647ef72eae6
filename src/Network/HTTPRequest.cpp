// A request's own work: copying it between the queue and a channel, pausing it, and the worker
// thread's sends and reads of its bytes.

#include "Network/HTTPRequest.h"

#include "Network/HTTPMessageBuilder.h"
#include "Platform/Clock.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::String;

namespace {

std::uint64_t SystemMilliseconds() {
  return static_cast<std::uint64_t>(Platform::Clock::GetCounter() * 1000 / Platform::Clock::GetCounterFrequency());
}

}  // namespace

std::uint64_t HTTPTransportSettings::Now() const { return pClock ? pClock() : SystemMilliseconds(); }

void HTTPRequest::Touch() {
  iLastActivity = pTransportSettings ? pTransportSettings->Now() : SystemMilliseconds();
}

bool HTTPRequest::IsPastHeaderDeadline() const {
  if (iRequestSentAt == 0 || !sResponseHeader.IsEmpty()) return false;
  std::uint64_t iNow = pTransportSettings ? pTransportSettings->Now() : SystemMilliseconds();
  std::uint64_t iDeadline =
      pTransportSettings ? pTransportSettings->iHeaderDeadlineMs : HTTPTransportSettings().iHeaderDeadlineMs;
  return iNow > iRequestSentAt && iNow - iRequestSentAt > iDeadline;
}

bool HTTPRequest::FellBelowLowSpeed() {
  if (iSpeedWindowStart == 0) return false;
  HTTPTransportSettings const oDefaults;
  HTTPTransportSettings const& oSettings = pTransportSettings ? *pTransportSettings : oDefaults;
  if (oSettings.iLowSpeedWindowMs == 0 || oSettings.iLowSpeedBytes == 0) return false;
  std::uint64_t const iNow = oSettings.Now();
  if (iNow <= iSpeedWindowStart || iNow - iSpeedWindowStart < oSettings.iLowSpeedWindowMs) return false;
  std::uint64_t const iReceived = iReceivedBytes;
  // Compared as rates: bytes per window over the time the window has actually lasted.
  double const fGot = static_cast<double>(iReceived - iSpeedWindowBytes) * oSettings.iLowSpeedWindowMs;
  double const fFloor = static_cast<double>(oSettings.iLowSpeedBytes) * static_cast<double>(iNow - iSpeedWindowStart);
  if (fGot < fFloor) return true;
  iSpeedWindowStart = iNow;
  iSpeedWindowBytes = iReceived;
  return false;
}

unsigned int HTTPRequest::GetMostHeaderBytes() const {
  return pTransportSettings ? pTransportSettings->iMostHeaderBytes : HTTPTransportSettings().iMostHeaderBytes;
}

unsigned int HTTPRequest::GetMostGatheredBytes() const {
  return pTransportSettings ? pTransportSettings->iMostGatheredBytes : HTTPTransportSettings().iMostGatheredBytes;
}

void HTTPRequest::RestartHeader() {
  iRequestSentAt = 0;
  iSpeedWindowStart = 0;
  iHeaderGathered = 0;
  iHeaderSearched = 0;
}

float HTTPRequest::GetIdleSeconds() const {
  std::uint64_t iNow = pTransportSettings ? pTransportSettings->Now() : SystemMilliseconds();
  std::uint64_t iLast = iLastActivity;
  return iNow > iLast ? static_cast<float>(iNow - iLast) / 1000.0f : 0.0f;
}

bool HTTPRequest::CopyFrom(HTTPRequest const& o) {
  iKind = o.iKind;
  sURL = o.sURL;
  sHost = o.sHost;
  sHeader = o.sHeader;
  sRangeLine = o.sRangeLine;
  oBody = o.oBody;
  sFileName = o.sFileName;
  iUploadSize = o.iUploadSize;
  pDataCallback = o.pDataCallback;
  pSendCallback = o.pSendCallback;
  pFirst = o.pFirst;
  pSecond = o.pSecond;
  pPauseCallback = o.pPauseCallback;
  pPauseFirst = o.pPauseFirst;
  pPauseSecond = o.pPauseSecond;
  iServerID = o.iServerID;
  sResponseHeader = o.sResponseHeader;
  oResponseBody = o.oResponseBody;
  iExpected = o.iExpected;
  sResponseCookie = o.sResponseCookie;
  bNoLength = o.bNoLength;
  bComplete = o.bComplete;
  bPaused = o.bPaused;
  bStatusOK = o.bStatusOK;
  bGotData = o.bGotData;
  iTransferred = o.iTransferred;
  iSent = o.iSent;
  iRequestSize = o.iRequestSize;
  iDelivered = o.iDelivered;
  iLastAnswer = o.iLastAnswer;
  bGathering = o.bGathering;
  bSendPending = o.bSendPending;
  bFinished = o.bFinished;
  bInternal = o.bInternal;
  sConnectHost = o.sConnectHost;
  iPort = o.iPort;
  iProtocol = o.iProtocol;
  bSocketError = o.bSocketError;
  bDead = o.bDead;
  pTransportSettings = o.pTransportSettings;
  bHeaderTooLong = o.bHeaderTooLong;
  bBodyTooLarge = o.bBodyTooLarge;
  RestartHeader();
  oIO.Empty();
  unsigned int const iReserve =
      pTransportSettings ? pTransportSettings->iIOReserve : HTTPTransportSettings().iIOReserve;
  bool bGood = oIO.Reserve(o.oIO.GetDataSize() > iReserve ? o.oIO.GetDataSize() : iReserve);
  if (o.oIO.GetDataSize()) bGood = oIO.AddData(o.oIO.GetDataSize(), o.oIO.GetDataAt(0)) && bGood;
  Touch();
  return bGood && oBody.GetDataSize() == o.oBody.GetDataSize();
}

void HTTPRequest::SetPaused(bool bNewPaused) {
  if (bPaused == bNewPaused) return;
  bPaused = bNewPaused;
  Stop();
  Touch();
  bFinished = false;
  if (!bPaused) return;
  sResponseHeader.Empty();
  if (iTransferred) {
    sRangeLine = "Range: bytes=";
    sRangeLine += String(iDelivered);
    // The line ends as the other header lines do, so that a strict server reads it as one.
    sRangeLine += sHeader.FindFirst("\r\n") >= 0 ? "-\r\n" : "-\n";
  }
  String sLines = sHeader;
  sLines += sRangeLine;
  RestartHeader();
  oIO.Empty();
  if (iKind == kKindGet) {
    HTTPMessageBuilder::BuildHTTPMessage_Get(sURL, sHost, sLines, &oIO);
  } else {
    HTTPMessageBuilder::BuildHTTPMessage_Post(sURL, sHost, sLines, oBody, &oIO);
  }
  iRequestSize = oIO.GetDataSize();
  iSent = 0;
  bSendPending = true;
}

bool HTTPRequest::SendRequest() {
  if (!HasSocket() && !Connect()) return false;
  // The silence is counted from the bytes going out: marked before they can reach the server, so that
  // no answer (nor a clock moved on meanwhile) can come before the mark.
  Touch();
  int iCount = SendData(oIO);
  if (bSocketError) return false;
  if (iCount > 0) {
    unsigned int iDone = static_cast<unsigned int>(iCount);
    iTransferred += iDone;
    iSent += iDone;
    if (iDone < oIO.GetDataSize()) {
      oIO.RemoveLeft(iDone);
    } else {
      bSendPending = false;
      oIO.Empty(false);
      RestartHeader();
      // The header deadline counts from here; a clock at 0 would read as "not sent".
      std::uint64_t iNow = pTransportSettings ? pTransportSettings->Now() : SystemMilliseconds();
      iRequestSentAt = iNow ? iNow : 1;
      iSpeedWindowStart = iRequestSentAt;
      iSpeedWindowBytes = iReceivedBytes;
    }
  }
  return true;
}

void HTTPRequest::TakeArrived() {
  bool const bRead = bReadPending;
  bReadPending = false;
  if (bRead) {
    bPeerClosed = bReadClosed;
    if (bReadError) bSocketError = true;
    if (iLastRead < 0 && bSocketError) return;
  }
  if (sResponseHeader.IsEmpty() || oIO.GetDataSize() != 0) {
    if (!bRead && !HasArrived()) return;
    unsigned int iCount = oArrived.GetDataSize();
    if (iCount) {
      oIO.AddData(iCount, oArrived.GetDataAt(0));
      oArrived.Empty(false);
    }
    TakeReceived(iCount);
    return;
  }
  if (HasArrived()) {
    unsigned int const iCount = oArrived.GetDataSize();
    bool bTaken = false;
    if (oResponseBody.GetDataSize() == 0) {
      oResponseBody.Swap(oArrived);
      bTaken = true;
    } else if (bGathering && std::uint64_t(oResponseBody.GetDataSize()) + iCount > GetMostGatheredBytes()) {
      bBodyTooLarge = true;
      FailTooLarge();
      return;
    } else if (bGathering && oResponseBody.AddData(iCount, oArrived.GetDataAt(0))) {
      // The callback takes the body only whole: waiting for it to take the bytes it already has
      // would wait for ever, so these bytes join them.
      oArrived.Empty(false);
      bTaken = true;
    }
    if (bTaken) {
      iTransferred += iCount;
      // Without a length the end is the server's close, which may have been read before these bytes
      // could be handed over.
      bComplete = bNoLength ? bPeerClosed : iTransferred == iExpected;
    } else {
      // More is there than the frame has seen: the response is not complete before it has it.
      bComplete = false;
    }
    return;
  }
  if (bRead) bComplete = bNoLength || iTransferred == iExpected;
}

void HTTPRequest::TakeReceived(unsigned int iCount) {
  if (iCount > 0) {
    if (!sResponseHeader.IsEmpty()) {
      oResponseBody.AddData(oIO.GetDataSize(), oIO.GetDataAt(0));
      iTransferred += oIO.GetDataSize();
      oIO.Empty(false);
    } else {
      // The header's end may straddle the last search's end: its last three bytes are searched again.
      unsigned int const iFrom = iHeaderSearched > 3 && iHeaderSearched <= oIO.GetDataSize() ? iHeaderSearched - 3 : 0;
      unsigned int const iMost = GetMostHeaderBytes();
      // The header's bytes are what the body leaves of the gathered ones (its text stops at a zero).
      if (HTTPMessageBuilder::SplitHTTPMessage(oIO, &sResponseHeader, &oResponseBody, iFrom) &&
          oIO.GetDataSize() - oResponseBody.GetDataSize() <= iMost) {
        HTTPMessageBuilder::ParseHTTPMessage(sResponseHeader, HTTPMessageBuilder::kHTTPStatus, &bStatusOK);
        unsigned int iLength = 0;
        bNoLength = !HTTPMessageBuilder::ParseHTTPMessage(sResponseHeader, HTTPMessageBuilder::kHTTPContentLength, &iLength);
        if (!bNoLength) iExpected = iLength;
        iTransferred = oResponseBody.GetDataSize();
        oIO.Empty(false);
      } else if (!sResponseHeader.IsEmpty() || oIO.GetDataSize() > iMost) {
        FailHeaderTooLong();
        return;
      } else {
        iHeaderSearched = oIO.GetDataSize();
        iHeaderGathered = oIO.GetDataSize();
      }
    }
    bComplete = !sResponseHeader.IsEmpty() && !bNoLength && iTransferred == iExpected;
    Touch();
    return;
  }
  bool bHeader = !sResponseHeader.IsEmpty();
  if (bHeader) HTTPMessageBuilder::ParseHTTPMessage(sResponseHeader, HTTPMessageBuilder::kHTTPStatus, &bStatusOK);
  bComplete = bHeader && (bNoLength || iTransferred == iExpected);
}

void HTTPRequest::FailHeaderTooLong() {
  bHeaderTooLong = true;
  FailTooLarge();
}

void HTTPRequest::FailTooLarge() {
  sResponseHeader.Empty();
  oResponseBody.Empty(true);
  oArrived.Empty(false);
  oIO.Empty(true);
  RestartHeader();
  bDead = true;
  Stop();
}

}  // namespace Veldra::ClientCore
