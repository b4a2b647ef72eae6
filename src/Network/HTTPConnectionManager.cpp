// The HTTP client's set-up and its main-thread calls: queueing requests, the next POST body, the
// host's transport functions and opening URLs.

#include "Network/HTTPConnectionManager.h"

#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/NetworkInfos.h"
#include "Network/NetworkManager.h"
#include "Platform/Heap.h"
#include "Platform/Process.h"
#include "Platform/SystemThread.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::String;

namespace {

constexpr int kLogCategoryHTTPErrors = 116;

void AddText(Buffer& oOut, String const& sText) {
  if (sText.GetLength()) oOut.AddData(sText.GetLength(), sText.GetBuffer());
}

// Form encoding: letters, digits and "-_.~" stay, a space becomes "+", every other byte "%XX".
void AddFormEncoded(Buffer& oOut, char const* pBytes, unsigned int iCount) {
  // c is unsigned so that c >> 4 stays within 0 to 15: in a signed char, the byte 0xE9 would be
  // negative and index outside kHex. As it is, 0xE9 gives "%E9".
  static char const kHex[] = "0123456789ABCDEF";
  for (unsigned int i = 0; i < iCount; ++i) {
    auto c = static_cast<unsigned char>(pBytes[i]);
    bool bKept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 c == '.' || c == '~';
    if (bKept) {
      oOut.AddData(1, &c);
    } else if (c == ' ') {
      oOut.AddData(1, "+");
    } else {
      char aEscape[3] = {'%', kHex[c >> 4], kHex[c & 0x0F]};
      oOut.AddData(3, aEscape);
    }
  }
}

}  // namespace

HTTPConnectionManager::HTTPConnectionManager() {
  SetName("HTTPConnectionManager");
  // Channel 0 has its slot from the start, which matches the default iChannelCount of 1;
  // SetHTTPChannel adds the others.
  aChannels.Add(nullptr);
}

// The wait for the worker comes first: once Run has returned, nothing else walks the channels, so
// the queue and the slots are emptied without oLock.
HTTPConnectionManager::~HTTPConnectionManager() {
  bWantStop = true;
  while (IsRunning()) Platform::SystemThread::Sleep(10);
  // Queued requests never had a channel, so they are destroyed directly, with no receive blocks to
  // keep and no host to tell.
  for (unsigned int i = 0; i < aQueue.GetCount(); ++i) DestroyRequest(aQueue[i]);
  aQueue.RemoveAll();
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    if (!aChannels[i]) continue;
    CancelHTTPConnection(static_cast<int>(i));
    // CancelHTTPConnection works on the same slot and may have emptied it already; a null slot
    // passes through here unharmed.
    RetireChannelRequest(aChannels[i]);
  }
  aChannels.RemoveAll();
  for (unsigned int i = 0; i < aOpenedProcesses.GetCount(); ++i) Platform::Process::HasEnded(aOpenedProcesses[i]);
}

// Takes the pointer by reference so that the caller's slot becomes null with the object gone: in
// aChannels, null is what marks a channel as free.
void HTTPConnectionManager::DestroyRequest(HTTPRequest*& pRequest) {
  if (pRequest) EngineCore::DeleteObject(pRequest);
  pRequest = nullptr;
}

// Both blocks must be offered to the spares before the request is destroyed, since its buffers go
// with it. A null request is accepted.
void HTTPConnectionManager::RetireChannelRequest(HTTPRequest*& pRequest) {
  if (pRequest) {
    KeepSpareBlock(pRequest->oResponseBody);
    KeepSpareBlock(pRequest->TakeArrivalBlock());
  }
  DestroyRequest(pRequest);
}

// The block's content is dropped but its room stays, as the sizes compared below are those
// allocated. With spares of 64 KB and 256 KB, a block of 128 KB takes the place of the 64 KB one,
// and a block of 32 KB changes nothing. The swap leaves the smaller block with the request, to be
// freed with it.
void HTTPConnectionManager::KeepSpareBlock(EngineCore::Buffer& oBlock) {
  oBlock.Empty(false);
  EngineCore::Buffer& oSmaller =
      aSpareBlocks[0].GetAllocSize() <= aSpareBlocks[1].GetAllocSize() ? aSpareBlocks[0] : aSpareBlocks[1];
  if (oBlock.GetAllocSize() > oSmaller.GetAllocSize()) oSmaller.Swap(oBlock);
}

// A block that holds data is left alone: the swap would put its bytes into the spare, and spares
// must stay empty.
void HTTPConnectionManager::LendSpareBlock(EngineCore::Buffer& oBlock) {
  if (oBlock.GetAllocSize() >= HTTPRequest::kArrivalBlock || oBlock.GetDataSize() != 0) return;
  EngineCore::Buffer& oLarger =
      aSpareBlocks[0].GetAllocSize() >= aSpareBlocks[1].GetAllocSize() ? aSpareBlocks[0] : aSpareBlocks[1];
  if (oLarger.GetAllocSize() >= HTTPRequest::kArrivalBlock) {
    oBlock.Swap(oLarger);
  } else if (oBlock.Reserve(HTTPRequest::kArrivalBlock)) {
    // Asked for only when new room was made; a block taken from the spares skips it. When Reserve
    // fails the block stays as it was, and the caller gets no report of it.
    Platform::Heap::PreferLargePages(oBlock.GetDataAt(0), oBlock.GetAllocSize());
  }
}

// Without a manager the client counts as type 0: QueueRequest then does no cookie lookup and
// OpenURL does not start the system opener.
int HTTPConnectionManager::GetClientType() const {
  return pNetworkManager ? pNetworkManager->GetClientType() : 0;
}

bool HTTPConnectionManager::ManagerWantsStop() const { return pNetworkManager && pNetworkManager->WantStop(); }

// Only a pending status is cleared; one that already tells of an outcome is kept.
void HTTPConnectionManager::ResetPendingStatus() {
  NetworkInfos* pInfos = pNetworkManager ? pNetworkManager->GetNetworkInfo() : nullptr;
  if (pInfos && pInfos->iStatus == NetworkInfos::kStatusPending) pInfos->iStatus = NetworkInfos::kStatusNone;
}

// Queueing ----------------------------------------------------------------------------------------------

bool HTTPConnectionManager::QueueRequest(int iKind, String const& sGivenURL, String const& sGivenCookie,
                                         Buffer const& oBody, String const& sFileName) {
  // What reaches the request line, the host's transport or a later rebuild is the escaped URL.
  String sURL;
  // The checks that can refuse the URL or the cookie come before the request is allocated, so they
  // can return with nothing to free.
  if (!HTTPMessageBuilder::MakeRequestURL(sGivenURL, sURL)) return false;
  String sHost;
  int iPort = 80;
  if (NetworkManager::GetHTTPHostName(sURL, sHost, iPort)) sURL += "/";

  String sCookie;
  unsigned int iServerID = 0;
  NetworkInfos* pInfos = pNetworkManager ? pNetworkManager->GetNetworkInfo() : nullptr;
  if (GetClientType() != 0 && pInfos) {
    ServerInfos* pEntry = pInfos->GetHTTPServer(sHost);
    if (!pEntry) pEntry = pInfos->AddHTTPServer(sHost, String());
    // A cookie given by the caller wins over the one remembered for the host. The stored one is
    // used only when none is given, and a failed AddHTTPServer leaves the cookie empty rather than
    // failing the request.
    sCookie = (sGivenCookie.IsEmpty() && pEntry) ? pEntry->sExtra : sGivenCookie;
    // Stays 0 for a client of type 0 or without network infos, the cases in which no server entry
    // was looked up.
    iServerID = EngineCore::Crc32::Compute(sHost.GetBuffer());
  }
  // A cookie that could end its header line would add lines of its own making.
  if (!HTTPMessageBuilder::IsHeaderValueSafe(sCookie)) return false;

  HTTPRequest* pRequest = nullptr;
  if (!EngineCore::NewObject(pRequest)) return false;
  HTTPRequest& r = *pRequest;
  r.SetTransportSettings(&oSettings);
  r.iKind = iKind;
  r.sURL = sURL;
  r.sHost = sHost;
  // bBuilt gathers each failure from here on, and the builders are skipped once it is false, so
  // that the half-made request is destroyed in one place at the end.
  bool bBuilt = r.oIO.Reserve(oSettings.iIOReserve);
  if (iKind == HTTPRequest::kKindGet) {
    HTTPMessageBuilder::PrepareHTTPHeader_Get(sURL, sCookie, bLineFeedHeaders, &r.sHeader);
    bBuilt = bBuilt && HTTPMessageBuilder::BuildHTTPMessage_Get(sURL, sHost, r.sHeader, &r.oIO);
  } else {
    if (iKind == HTTPRequest::kKindPost) {
      HTTPMessageBuilder::PrepareHTTPHeader_Post(sURL, sCookie, oBody, bLineFeedHeaders, &r.sHeader, &r.oBody);
      r.bInternal = r.oBody.GetDataSize() >= 5 && r.oBody.FindData(5, "<soap", 0) >= 0 &&
                    sURL.FindFirst("https://") < 0;
    } else {
      HTTPMessageBuilder::PrepareHTTPHeader_FilePost(sURL, sCookie, oBody, sFileName, bLineFeedHeaders, &r.sHeader,
                                                     &r.oBody);
      r.sFileName = sFileName;
      // The size of the file's own bytes, not of the body built around them, so that progress is
      // counted in the caller's data.
      r.iUploadSize = oBody.GetDataSize();
    }
    // The prepare calls give no result to test, so a body shorter than the data it must carry is
    // taken as a failed copy, and the request is refused instead of being sent cut short.
    bBuilt = bBuilt && r.oBody.GetDataSize() >= oBody.GetDataSize() &&
             HTTPMessageBuilder::BuildHTTPMessage_Post(sURL, sHost, r.sHeader, r.oBody, &r.oIO);
  }
  // Taken once the whole message is in oIO, so it counts the request line, the header and the body
  // together.
  r.iRequestSize = r.oIO.GetDataSize();
  r.bSendPending = true;
  r.iServerID = iServerID;
  r.SetProtocol(HTTPRequest::kProtocolTCP);
  // The cast keeps only 16 bits: port 65616 would become 80 and reach another service, which is
  // why the range is tested on the int just after.
  r.SetHost(sHost, static_cast<unsigned short>(iPort));
  if (iPort <= 0 || iPort > 0xFFFF) r.SetHost(sHost, 0);  // never connects: the request dies at once
  r.Touch();
  // A request that was not built is never added, and one that could not be added belongs to
  // nobody: in both cases it is still owned here and destroyed. After a successful Add the queue
  // owns it.
  if (!bBuilt || aQueue.Add(pRequest) == EngineCore::Array<HTTPRequest*>::kInvalidIndex) {
    DestroyRequest(pRequest);
    return false;
  }
  return true;
}

// Called right after QueueRequest succeeds, on the request it put last. The queue belongs to the
// main thread, so no other thread can start the request before its callbacks are set.
void HTTPConnectionManager::StoreCallbacks(HTTPRequest& r, DataCallback pData, SendCallback pSend, void* pFirst,
                                           void* pSecond, PauseCallback pPause, void* pPauseFirst,
                                           void* pPauseSecond) {
  r.pDataCallback = pData;
  r.pSendCallback = pSend;
  r.pFirst = pFirst;
  r.pSecond = pSecond;
  r.pPauseCallback = pPause;
  r.pPauseFirst = pPauseFirst;
  r.pPauseSecond = pPauseSecond;
}

bool HTTPConnectionManager::SendGetMessage(String const& sURL, String const& sCookie, DataCallback pCallback,
                                           void* pFirst, void* pSecond, PauseCallback pPause, void* pPauseFirst,
                                           void* pPauseSecond) {
  if (!QueueRequest(HTTPRequest::kKindGet, sURL, sCookie, Buffer(), String())) {
    EngineCore::Log::Warning(kLogCategoryHTTPErrors, "Failed to create HTTP Get Request.");
    return false;
  }
  StoreCallbacks(*aQueue.GetLast(), pCallback, nullptr, pFirst, pSecond, pPause, pPauseFirst, pPauseSecond);
  return true;
}

bool HTTPConnectionManager::SendPostMessage(String const& sURL, String const& sCookie, DataCallback pCallback,
                                            void* pFirst, void* pSecond, PauseCallback pPause, void* pPauseFirst,
                                            void* pPauseSecond) {
  bool bQueued = QueueRequest(HTTPRequest::kKindPost, sURL, sCookie, oPostBuffer, String());
  // Emptied only after QueueRequest has built the body from it, and on failure too: otherwise the
  // values of a refused request would lead the next POST.
  oPostBuffer.Empty();
  if (!bQueued) {
    EngineCore::Log::Warning(kLogCategoryHTTPErrors, "Failed to create HTTP Post Request.");
    return false;
  }
  StoreCallbacks(*aQueue.GetLast(), pCallback, nullptr, pFirst, pSecond, pPause, pPauseFirst, pPauseSecond);
  return true;
}

bool HTTPConnectionManager::SendPostMessage(String const& sURL, String const& sCookie, SendCallback pCallback,
                                            void* pFirst, void* pSecond, unsigned int iUploadSize) {
  bool bQueued = QueueRequest(HTTPRequest::kKindPost, sURL, sCookie, oPostBuffer, String());
  oPostBuffer.Empty();
  if (!bQueued) {
    EngineCore::Log::Warning(kLogCategoryHTTPErrors, "Failed to create HTTP Post Request.");
    return false;
  }
  HTTPRequest& r = *aQueue.GetLast();
  StoreCallbacks(r, nullptr, pCallback, pFirst, pSecond, nullptr, nullptr, nullptr);
  // QueueRequest sets an upload size for file uploads only, so a form POST that reports progress
  // gets the caller's figure here.
  r.iUploadSize = iUploadSize;
  return true;
}

bool HTTPConnectionManager::SendBuffer(String const& sURL, String const& sCookie, Buffer const& oData,
                                       String const& sFileName, DataCallback pCallback, void* pFirst, void* pSecond,
                                       PauseCallback pPause, void* pPauseFirst, void* pPauseSecond) {
  if (!QueueRequest(HTTPRequest::kKindFile, sURL, sCookie, oData, sFileName)) {
    EngineCore::Log::Warning(kLogCategoryHTTPErrors, "Failed to create HTTP File Post Request.");
    return false;
  }
  // The upload size needs no setting here: QueueRequest has already taken it from oData.
  StoreCallbacks(*aQueue.GetLast(), pCallback, nullptr, pFirst, pSecond, pPause, pPauseFirst, pPauseSecond);
  return true;
}

bool HTTPConnectionManager::SendBuffer(String const& sURL, String const& sCookie, Buffer const& oData,
                                       String const& sFileName, SendCallback pCallback, void* pFirst, void* pSecond) {
  if (!QueueRequest(HTTPRequest::kKindFile, sURL, sCookie, oData, sFileName)) {
    EngineCore::Log::Warning(kLogCategoryHTTPErrors, "Failed to create HTTP File Post Request.");
    return false;
  }
  StoreCallbacks(*aQueue.GetLast(), nullptr, pCallback, pFirst, pSecond, nullptr, nullptr, nullptr);
  return true;
}

// The next POST body -------------------------------------------------------------------------------------

void HTTPConnectionManager::AddPostValue(String const& sName, String const& sValue, unsigned int iReserve) {
  // Reserve takes a total, hence the size already held is added. It comes before the test of the
  // name, so an empty name with iReserve only makes room.
  if (iReserve) oPostBuffer.Reserve(oPostBuffer.GetDataSize() + iReserve);
  if (sName.IsEmpty()) return;
  // The separator goes in only when something is there already. Adding "a b" with "1&2" and then
  // "c" with "3" gives "a+b=1%262&c=3".
  if (oPostBuffer.GetDataSize()) oPostBuffer.AddData(1, "&");
  AddFormEncoded(oPostBuffer, sName.GetBuffer(), sName.GetLength());
  oPostBuffer.AddData(1, "=");
  AddFormEncoded(oPostBuffer, sValue.GetBuffer(), sValue.GetLength());
}

void HTTPConnectionManager::AddPostValue(String const& sName, Buffer const& oValue, unsigned int iReserve) {
  if (iReserve) oPostBuffer.Reserve(oPostBuffer.GetDataSize() + iReserve);
  if (sName.IsEmpty()) return;
  if (oPostBuffer.GetDataSize()) oPostBuffer.AddData(1, "&");
  AddFormEncoded(oPostBuffer, sName.GetBuffer(), sName.GetLength());
  oPostBuffer.AddData(1, "=");
  // Only the name is encoded. An empty value leaves "name=" in the body.
  if (oValue.GetDataSize()) oPostBuffer.AddData(oValue.GetDataSize(), oValue.GetDataAt(0));
}

// No "&" is put in front: a raw text that follows other values must bring its own.
void HTTPConnectionManager::AddPostValue(String const& sRaw) { AddText(oPostBuffer, sRaw); }

// Channels and the host's transport --------------------------------------------------------------------

void HTTPConnectionManager::SetHTTPChannel(short iCount) {
  // Negated as an int, because -32768 has no positive counterpart in a short; it becomes 32768 and
  // is then cut to kMostChannels.
  int iWanted = iCount < 0 ? -static_cast<int>(iCount) : iCount;
  if (iWanted < 1) iWanted = 1;
  if (iWanted > kMostChannels) iWanted = kMostChannels;
  iChannelCount = static_cast<short>(iWanted);
  // Slots are only ever added here. After a lower count the surplus ones stay, so a request
  // running in one of them keeps its channel. The lock is needed because growing the array may
  // move the storage the worker reads.
  Thread::MutexLock oHold(oLock);
  while (aChannels.GetCount() < static_cast<unsigned int>(iWanted)) aChannels.Add(nullptr);
}

unsigned int HTTPConnectionManager::GetRequestInProgressCount() const {
  // The worker empties the slots of the requests that ended while it still ran them.
  Thread::MutexLock oHold(oLock);
  unsigned int iCount = 0;
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) iCount += aChannels[i] ? 1 : 0;
  return iCount;
}

HTTPRequest const* HTTPConnectionManager::GetChannelRequest(unsigned int iChannel) const {
  return iChannel < aChannels.GetCount() ? aChannels[iChannel] : nullptr;
}

// bLineFeedHeaders is one flag shared by the GET and POST setters, plain and Ex: the last call
// decides for both kinds. Headers are built when a request is queued, so requests already waiting
// keep the line ends they were built with.
void HTTPConnectionManager::SetHTTPGetCallback(HTTPGetCallback pCallback, bool bLineFeed) {
  pGetCallback = pCallback;
  bLineFeedHeaders = bLineFeed;
}

void HTTPConnectionManager::SetHTTPPostCallback(HTTPPostCallback pCallback, bool bLineFeed) {
  pPostCallback = pCallback;
  bLineFeedHeaders = bLineFeed;
}

void HTTPConnectionManager::SetHTTPGetCallbackEx(HTTPGetCallbackEx pCallback, void* pUser, bool bLineFeed) {
  pGetCallbackEx = pCallback;
  pGetUser = pUser;
  bLineFeedHeaders = bLineFeed;
}

void HTTPConnectionManager::SetHTTPPostCallbackEx(HTTPPostCallbackEx pCallback, void* pUser, bool bLineFeed) {
  pPostCallbackEx = pCallback;
  pPostUser = pUser;
  bLineFeedHeaders = bLineFeed;
}

void HTTPConnectionManager::SetHTTPProgressCallbackEx(HTTPProgressCallbackEx pCallback, void* pUser) {
  pProgressCallbackEx = pCallback;
  pProgressUser = pUser;
}

void HTTPConnectionManager::SetHTTPCancelCallbackEx(HTTPCancelCallbackEx pCallback, void* pUser) {
  pCancelCallbackEx = pCallback;
  pCancelUser = pUser;
}

bool HTTPConnectionManager::HasExternalCallback() const {
  // The functions must come as a pair of one family: a plain GET with an Ex POST does not count as
  // a transport.
  return (pGetCallback && pPostCallback) || (pGetCallbackEx && pPostCallbackEx);
}

// Opening URLs ----------------------------------------------------------------------------------------

void HTTPConnectionManager::SetOpenURLCallback(OpenURLCallback pCallback, void* pUserData) {
  pOpenURLCallback = pCallback;
  pOpenURLUser = pUserData;
}

namespace {

bool IsQuerySeparator(char c) { return c == '&' || c == ';'; }

// Whether a parameter of a mail address asks for a file to be attached. Mail programs differ in
// what they decode before they split, so the parameter is decoded whole first and every part of it
// that a program could take for a parameter of its own is looked at; a name is compared without the
// blanks around it and whatever its case.
bool IsAttachmentParameter(char const* pStart, unsigned int iLength) {
  String sDecoded;
  sDecoded.AddData(iLength, pStart);
  sDecoded.URLDecode();
  char const* p = sDecoded.GetBuffer();
  unsigned int const iCount = sDecoded.GetLength();
  // The bound is inclusive so that an empty last part is looked at too; iPart then becomes iCount
  // + 1 and ends the loop. "x%26attach=f" decodes to "x&attach=f", whose second part is the one
  // found.
  for (unsigned int iPart = 0; iPart <= iCount;) {
    unsigned int iEnd = iPart;
    while (iEnd < iCount && !IsQuerySeparator(p[iEnd])) ++iEnd;
    // The name ends at "=" or at the end of the part, so a bare "attach" without a value is
    // recognised as well.
    unsigned int iNameEnd = iPart;
    while (iNameEnd < iEnd && p[iNameEnd] != '=') ++iNameEnd;
    String sName;
    sName.AddData(iNameEnd - iPart, p + iPart);
    sName.TrimLeft(" \t\r\n").TrimRight(" \t\r\n");
    if (sName.Compare(String("attach"), false) == 0 || sName.Compare(String("attachment"), false) == 0) return true;
    iPart = iEnd + 1;
  }
  return false;
}

}  // namespace

// The parameters are split on the text as given and only judged decoded, so what is kept is copied
// byte for byte. "mailto:X?attach=f&subject=s;body=t" gives "mailto:X?subject=s;body=t". If every
// parameter is dropped, the "?" goes as well.
String HTTPConnectionManager::WithoutAttachments(String const& sMailURL) {
  int const iQuery = sMailURL.FindFirst("?");
  if (iQuery < 0) return sMailURL;
  String sKept = sMailURL.Left(static_cast<unsigned int>(iQuery));
  char const* p = sMailURL.GetBuffer();
  unsigned int const iCount = sMailURL.GetLength();
  // Each kept parameter keeps the separator in front of it; the first one kept follows the '?'.
  char cSeparator = '?';
  bool bFirst = true;
  for (unsigned int iStart = static_cast<unsigned int>(iQuery) + 1; iStart <= iCount;) {
    unsigned int iEnd = iStart;
    while (iEnd < iCount && !IsQuerySeparator(p[iEnd])) ++iEnd;
    if (!IsAttachmentParameter(p + iStart, iEnd - iStart)) {
      sKept += bFirst ? '?' : cSeparator;
      sKept.AddData(iEnd - iStart, p + iStart);
      bFirst = false;
    }
    // Remembered after a dropped parameter too, since it stands in front of the next one:
    // "?a=1&attach=f;b=2" becomes "?a=1;b=2".
    if (iEnd < iCount) cSeparator = p[iEnd];
    iStart = iEnd + 1;
  }
  return sKept;
}

void HTTPConnectionManager::OpenURL(String const& sURL, String const& sTarget) {
  if (sURL.IsEmpty()) return;
  bool bLocalFile = sURL.BeginsBy("file://") && GetClientType() != 0;
  char const* pTarget = sTarget.IsEmpty() ? "_self" : sTarget.GetBuffer();
  if (!bLocalFile && pOpenURLTargetCallback) {
    pOpenURLTargetCallback(sURL.GetBuffer(), pTarget);
    return;
  }
  if (!bLocalFile && pOpenURLCallback) {
    pOpenURLCallback(sURL.GetBuffer(), pTarget, pOpenURLUser);
    return;
  }
  if (GetClientType() == 0) return;
  // The system opener gets the URL alone, and only of the kinds a browser or mail program opens: a
  // page's target is no argument list, and a script-given path must not start a program.
  String sLower = sURL;
  // The lower-case copy serves the scheme tests only. The opener gets the URL in its given case,
  // since paths and queries may depend on it.
  sLower.ToLower();
  if (!sLower.BeginsBy("http://") && !sLower.BeginsBy("https://") && !sLower.BeginsBy("mailto:")) {
    EngineCore::Log::WarningF(kLogCategoryHTTPErrors, "Cannot open URL %s : only http, https and mailto are opened.",
                              sURL.GetBuffer());
    return;
  }
  // A mail program would attach the files a mail address names: a script could mail any file away.
  String const sOpened = sLower.BeginsBy("mailto:") ? WithoutAttachments(sURL) : sURL;
  int iProcess = Platform::Process::StartFromPath("xdg-open", sOpened.GetBuffer());
  // Only a positive number stands for a started process; it is kept so that the opener's end can
  // be collected later.
  if (iProcess > 0) aOpenedProcesses.Add(iProcess);
}

}  // namespace Veldra::ClientCore
