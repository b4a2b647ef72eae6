// The QBIN connection manager's LAN search and ICMP ping. The connection thread probes one host per
// pass: an echo, a TCP connection to the searched port, then a ServerPing whose answer (any byte)
// makes the host a server. Its findings wait under the LAN lock until the frame thread enters them.

#include <cstdio>
#include <cstring>

#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "Network/ICMPEcho.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"
#include "Platform/Socket.h"
#include "Platform/SystemThread.h"

namespace Veldra::ClientCore {

using MutexLock = EngineCore::Thread::MutexLock;
using Platform::Socket;

namespace {

constexpr int kFirstHost = 1;
constexpr int kEndHost = 247;  // hosts 1 to 246 are probed
// A host number the sweep has always passed over.
constexpr int kSkippedHost = 127;
constexpr std::uint32_t kSearchPingTimeoutMs = 100;
constexpr unsigned int kProbeTimeoutMs = 1000;
constexpr unsigned int kAnswerTimeoutMs = 1000;
constexpr unsigned int kReplyRoom = 256;

// Addresses travel in network byte order: the first byte in memory is the first number of the text.
std::uint32_t ToHostOrder(std::uint32_t iNetworkOrder) {
  std::uint8_t a[4];
  std::memcpy(a, &iNetworkOrder, 4);
  return (std::uint32_t(a[0]) << 24) | (std::uint32_t(a[1]) << 16) | (std::uint32_t(a[2]) << 8) | a[3];
}

std::uint32_t ToNetworkOrder(std::uint32_t iHostOrder) {
  std::uint8_t const a[4] = {std::uint8_t(iHostOrder >> 24), std::uint8_t(iHostOrder >> 16), std::uint8_t(iHostOrder >> 8),
                             std::uint8_t(iHostOrder)};
  std::uint32_t iNetworkOrder;
  std::memcpy(&iNetworkOrder, a, 4);
  return iNetworkOrder;
}

void FormatAddress(std::uint32_t iHostOrder, char (&aText)[16]) {
  std::snprintf(aText, sizeof(aText), "%u.%u.%u.%u", (iHostOrder >> 24) & 0xFF, (iHostOrder >> 16) & 0xFF,
                (iHostOrder >> 8) & 0xFF, iHostOrder & 0xFF);
}

}  // namespace

void QBINConnectionManager::SearchLANServerOnPort(unsigned short iPort) {
  iLANSearchNextHost.store(kFirstHost);
  if (iPort == QBINRequest::kNoPort) {
    iLANSearchPort.store(-1);
    return;
  }
  {
    MutexLock oLock(oLANLock);
    aLANFindings.RemoveAll(false);
    bLANSweepEnded = false;
  }
  iLANSearchPort.store(iPort);
  if (eProtocol != QBINRequest::kProtocolTCP) return;
  if (iPort == 0) {
    StopThread();
    bWantStop.store(false);
  }
  StartThreadUnlessRunning();
}

void QBINConnectionManager::SetLANSearchSettings(LANSearchSettings const& oSettings) {
  MutexLock oLock(oLANLock);
  oLANSettings = oSettings;
  if (oLANSettings.iRangeCount > LANSearchSettings::kMaxRanges) oLANSettings.iRangeCount = LANSearchSettings::kMaxRanges;
}

std::uint32_t QBINConnectionManager::GetLocalHostAddress() {
  {
    MutexLock oLock(oLANLock);
    if (oLANSettings.iOwnAddress != kNoAddress) return oLANSettings.iOwnAddress;
  }
  char aText[16];
  Socket::GetLocalIPv4(aText);
  std::uint32_t iAddress = kNoAddress;
  return Socket::ResolveIPv4(aText, iAddress) ? iAddress : kNoAddress;
}

float QBINConnectionManager::Ping(std::uint32_t iSource, std::uint32_t iDestination, std::uint32_t iTimeoutMs) {
  if (iSource == kNoAddress) iSource = GetLocalHostAddress();
  if (iSource == iDestination) return 0.0f;
  int iSocket = Socket::OpenRawICMP();
  if (iSocket < 0) return -1.0f;
  ResetPingTimer();
  double const fTimeout = double(iTimeoutMs) / 1000.0;
  float const fSendTime = float(GetPingTime());
  std::uint8_t aRequest[ICMPEcho::kRequestSize];
  ICMPEcho::BuildRequest(aRequest, iSource, iDestination, fSendTime);
  float fAnswer = -1.0f;
  int iSent;
  while ((iSent = Socket::SendTo(iSocket, aRequest, sizeof(aRequest), iDestination)) == 0 && GetPingTime() <= fTimeout)
    Platform::SystemThread::Sleep(1);
  // The socket sees every ICMP packet of the machine, our own request on its way out among them: only
  // the destination's reply to this request answers, anything else is passed over until the time-out.
  while (iSent > 0) {
    std::uint8_t aReply[kReplyRoom];
    bool bClosed = false;
    int const iRead = Socket::ReceiveSome(iSocket, aReply, sizeof(aReply), bClosed);
    if (iRead == Socket::kError) break;
    if (iRead > 0 && ICMPEcho::IsReplyTo(aReply, unsigned(iRead), iDestination, fSendTime)) {
      fAnswer = float(GetPingTime()) - fSendTime;
      break;
    }
    if (GetPingTime() > fTimeout) break;
    if (iRead <= 0) Platform::SystemThread::Sleep(1);
  }
  Socket::Close(iSocket);
  ResetPingTimer();
  return fAnswer;
}

void QBINConnectionManager::_TCP_SearchLANServerOnPort() {
  int const iPort = iLANSearchPort.load();
  int iHost = iLANSearchNextHost.load();
  if (iPort == -1) return;
  if (iHost >= kEndHost) {
    iLANSearchPort.store(-1);
    MutexLock oLock(oLANLock);
    bLANSweepEnded = true;
    return;
  }
  std::uint32_t const iOwn = GetLocalHostAddress();
  std::uint32_t const iOwnHostOrder = ToHostOrder(iOwn);
  bool bAccepted = false;
  {
    MutexLock oLock(oLANLock);
    for (unsigned int i = 0; i < oLANSettings.iRangeCount && !bAccepted; ++i)
      bAccepted = (iOwnHostOrder & oLANSettings.aRanges[i].iMask) == oLANSettings.aRanges[i].iNetwork;
  }
  bAccepted = bAccepted && iOwn != kNoAddress;
  int const iProbedHost = bAccepted && iHost == kSkippedHost ? kSkippedHost + 1 : iHost;
  // A search started again meanwhile has set its own next host: this step is not its.
  if (!iLANSearchNextHost.compare_exchange_strong(iHost, iProbedHost + 1) || !bAccepted) return;
  iHost = iProbedHost;
  EngineCore::Log::DebugMessageF(EngineCore::kLogCategoryNetwork, "pinging %i", iHost);
  std::uint32_t const iProbedHostOrder = (iOwnHostOrder & 0xFFFFFF00u) | std::uint32_t(iHost);
  std::uint32_t const iProbed = ToNetworkOrder(iProbedHostOrder);
  if (Ping(iOwn, iProbed, kSearchPingTimeoutMs) < 0.0f) return;

  // A first connection only tells whether anything listens; the ServerPing goes over a second one.
  int iSocket = Socket::ConnectTCP(iProbed, static_cast<std::uint16_t>(iPort), kProbeTimeoutMs, false);
  if (iSocket < 0) return;
  Socket::Close(iSocket);
  iSocket = Socket::ConnectTCP(iProbed, static_cast<std::uint16_t>(iPort), kProbeTimeoutMs, false);
  if (iSocket < 0) return;
  EngineCore::Buffer oFrame;
  QBINMessageBuilder::WriteFrameHeader(&oFrame, QBINMessageBuilder::kFrameSystem, 0, 0, QBINMessageBuilder::kCommandServerPing);
  unsigned char aAnswer[QBINMessageBuilder::kFrameHeaderSize];
  bool bClosed = false;
  bool const bAnswered = Socket::SendSome(iSocket, oFrame.GetDataAt(0), oFrame.GetDataSize()) > 0 &&
                         Socket::WaitReadable(iSocket, kAnswerTimeoutMs) &&
                         Socket::ReceiveSome(iSocket, aAnswer, oFrame.GetDataSize(), bClosed) > 0;
  Socket::Close(iSocket);
  if (!bAnswered) return;
  LANFinding oFound;
  FormatAddress(iProbedHostOrder, oFound.aAddress);
  oFound.iPort = iPort;
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, "Found ip: ");
  EngineCore::Log::DebugMessage(EngineCore::kLogCategoryNetwork, oFound.aAddress);
  MutexLock oLock(oLANLock);
  aLANFindings.Add(oFound);
}

void QBINConnectionManager::ApplyLANSearchFindings() {
  if (!pNetworkManager) return;
  NetworkInfos* pInfos = pNetworkManager->GetNetworkInfo();
  bool const bWanted = pInfos->iStatus == NetworkInfos::kStatusPending;
  if (!bWanted && iLANSearchPort.load() != -1) {
    iLANSearchPort.store(-1);
    iLANSearchNextHost.store(kFirstHost);
  }
  MutexLock oLock(oLANLock);
  // What a search no longer wanted still found is dropped with it.
  for (unsigned int i = 0; bWanted && i < aLANFindings.GetCount(); ++i) {
    LANFinding const& oFound = aLANFindings[i];
    ServerInfos* pServer = NetworkInfos::GetOrAdd(pInfos->oServers, EngineCore::Crc32::Compute(oFound.aAddress));
    if (!pServer) continue;
    pServer->sHost = oFound.aAddress;
    pServer->sName = oFound.aAddress;
    pServer->iPort = oFound.iPort;
    unsigned int const iSessionID = EngineCore::Crc32::Compute("Default");
    if (!pServer->oSessions.Get(iSessionID)) {
      SessionInfos oSession;
      oSession.sName = "Default";
      pServer->oSessions.Add(iSessionID, oSession);
    }
  }
  aLANFindings.RemoveAll(false);
  if (bLANSweepEnded && bWanted) pInfos->iStatus = NetworkInfos::kStatusSearchFinished;
  bLANSweepEnded = false;
}

}  // namespace Veldra::ClientCore
