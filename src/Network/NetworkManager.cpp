// The network manager: set-up, the frame, the URL helpers and the proxy settings. The kernel's
// callbacks and the mirror of the server table are in NetworkManager_Kernel.cpp.

#include "Network/NetworkManager.h"

#include <cstdio>

#include "Engine/SystemInfo.h"
#include "Game/GameManager.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Network/QBINMessageBuilder.h"
#include "Platform/Socket.h"

namespace Veldra::ClientCore {

using EngineCore::String;

namespace {

constexpr int kLogCategoryHTTPErrors = 116;

}  // namespace

NetworkManager* NetworkManager::GetNewNetworkManager() {
  NetworkManager* pManager = nullptr;
  EngineCore::NewObject(pManager);
  return pManager;
}

NetworkManager::NetworkManager() {
  oHTTPConnectionManager.SetManager(this);
  // The default port is copied in the constructor's body, when every member is built: iSocksPort
  // is declared after the HTTP manager and has no value yet while that one is constructed.
  oHTTPConnectionManager.GetTransportSettings().iSocksPort = iSocksPort;
  oQBINConnectionManager.SetManager(this);
}

NetworkManager::~NetworkManager() {
  // The kernel callbacks go first, since they carry this object as their user data and would
  // otherwise reach a destroyed manager. The members themselves are destroyed only after this body
  // has run.
  bWantStop = true;
  InstallKernelCallbacks(false);
  oHTTPConnectionManager.Reset(false);
  // Cleared only while it still points here; a game manager that was given another network manager
  // keeps it.
  if (pGameManager && pGameManager->GetNetworkManager() == this) pGameManager->Init(nullptr);
}

bool NetworkManager::Init(EngineCore::Kernel* pNewKernel, GameManager* pManager) {
  pKernel = pNewKernel;
  pGameManager = pManager;
  // A game manager that already has a network manager is left with that one.
  if (pGameManager && !pGameManager->GetNetworkManager()) pGameManager->Init(this);
  oHTTPConnectionManager.SetManager(this);
  String sHost;
  int iPort = 0;
  // When the system settings cannot be read, the SOCKS values stay as they were; when they are
  // read without a host, any earlier proxy is cleared.
  if (SystemInfo::GetProxySettings(&sHost, &iPort)) {
    if (sHost.IsEmpty()) {
      SetSocks(String(), -1);
    } else {
      EngineCore::Log::MessageF(0, "Socks Proxy Host : %s ", sHost.GetBuffer());
      EngineCore::Log::MessageF(0, "Socks Proxy Port : %i ", iPort);
      SetSocks(sHost, iPort);
    }
  }
  if (pKernel) InstallKernelCallbacks(true);
  // The editor's sessions are told apart from the player's by their magic.
  bool const bEditor = pKernel && pKernel->GetMode() == EngineCore::Kernel::kModeEditor;
  // The magic is a static of the message builder, shared by the whole process, so the last Init
  // decides it. Without a kernel it is the client's.
  QBINMessageBuilder::sMagicNumber = bEditor ? QBINMessageBuilder::kEditorMagic : QBINMessageBuilder::kClientMagic;
  return true;
}

String NetworkManager::GetCurrentIP() {
  char aName[256];
  if (!Platform::Socket::GetHostName(aName, sizeof(aName))) return String();
  std::uint32_t aAddresses[32];
  // At most 32 addresses are considered. A failed resolution that yields a count of 0 ends as an
  // empty string in ChooseCurrentIP.
  unsigned int const iCount = Platform::Socket::ResolveAllIPv4(aName, aAddresses, 32);
  return ChooseCurrentIP(String(aName), aAddresses, iCount);
}

String NetworkManager::ChooseCurrentIP(String const& sHostName, std::uint32_t const* aAddresses, unsigned int iCount) {
  if (iCount == 0 || !aAddresses) return String();
  // The host name is the answer when addresses exist but none is in an accepted private range.
  String sChosen = sHostName;
  for (unsigned int i = 0; i < iCount; ++i) {
    // In network byte order the first octet lies first in memory, so reading bytes works on any
    // processor.
    auto const* p = reinterpret_cast<unsigned char const*>(&aAddresses[i]);
    // The mask keeps the upper four bits of the second octet: for 172.20 it gives 16 and matches,
    // for 172.32 it gives 32 and does not. Under 192.168 a third octet of 56, for instance, is
    // refused.
    bool const bPrivate = p[0] == 10 || (p[0] == 172 && (p[1] & 0xF0) == 16) ||
                          (p[0] == 192 && p[1] == 168 && (p[2] == 0 || p[2] == 1));
    if (!bPrivate) continue;
    // Four three-digit octets, three dots and the terminator take exactly 16 characters.
    char aText[16];
    std::snprintf(aText, sizeof(aText), "%u.%u.%u.%u", p[0], p[1], p[2], p[3]);
    // There is no break, so a later private address replaces an earlier one.
    sChosen = aText;
  }
  return sChosen;
}

// The values are held twice: here for the getters, and in the transport settings for the HTTP
// client. Change them through this method so that the two agree.
void NetworkManager::SetSocks(String const& sHost, int iPort) {
  sSocksServer = sHost;
  iSocksPort = iPort;
  HTTPTransportSettings& oSettings = oHTTPConnectionManager.GetTransportSettings();
  oSettings.sSocksServer = sHost;
  oSettings.iSocksPort = iPort;
}

void NetworkManager::SetNetwork_WakeUpConnectionCallback(WakeUpConnectionCallback pCallback, void* pUserData) {
  HTTPTransportSettings& oSettings = oHTTPConnectionManager.GetTransportSettings();
  oSettings.pWakeUpCallback = pCallback;
  oSettings.pWakeUpUserData = pUserData;
}

bool NetworkManager::WakeUpConnection() const {
  HTTPTransportSettings const& oSettings =
      const_cast<NetworkManager*>(this)->oHTTPConnectionManager.GetTransportSettings();
  // Without a callback the answer is false, so no further try is suggested.
  return oSettings.pWakeUpCallback && oSettings.pWakeUpCallback(oSettings.pWakeUpUserData);
}

// One message is held at a time: a second one stored before the next frame replaces the first.
void NetworkManager::SetLastError(String const& sMessage) {
  EngineCore::Thread::MutexLock oHold(oLastErrorLock);
  sLastError = sMessage;
}

void NetworkManager::RunOneFrame() {
  oQBINConnectionManager.RunOneFrame();
  oHTTPConnectionManager.RunOneFrame();
  if (pKernel && pKernel->IsInitialized()) UpdateNetworkInfos();
  String sError;
  {
    // Taken out whole, so that the log is written without the lock and an error the connection thread
    // stores meanwhile waits for the next frame.
    EngineCore::Thread::MutexLock oHold(oLastErrorLock);
    if (!sLastError.IsEmpty()) {
      sError = sLastError;
      sLastError.Empty();
    }
  }
  if (!sError.IsEmpty()) {
    EngineCore::Log::Warning(kLogCategoryHTTPErrors, sError.GetBuffer());
    // The mirror has already run in this frame, so the kernel's record can show these states from
    // the next frame at the earliest.
    oInfos.iCurrentServerState = NetworkInfos::kStateNone;
    oInfos.iCurrentSessionState = NetworkInfos::kStateNone;
  }
}

void NetworkManager::ClearHTTPCookies() {
  // Only the text is emptied. The entries stay, so the ids of the environment, authenticate and
  // data servers still find theirs.
  for (unsigned int i = 0; i < oInfos.oHTTPServers.GetCount(); ++i) oInfos.oHTTPServers.GetAt(i)->sExtra.Empty();
  oHTTPConnectionManager.ForgetCookieHosts();
}

// URLs ---------------------------------------------------------------------------------------------------

void NetworkManager::SetHTTPRootURL(String const& sURL) {
  if (sURL.FindFirst("http://", 0, String::kToEnd, false) < 0) return;
  int iSlash = sURL.FindLast("/");
  sHTTPRootURL = iSlash < 0 ? sURL : sURL.Left(static_cast<unsigned int>(iSlash) + 1);
  EngineCore::Log::MessageF(0, "change Source Page to %s ", sHTTPRootURL.GetBuffer());
}

void NetworkManager::SetHTTPRootURLIfEmpty(String const& sURL) {
  // An address that SetHTTPRootURL refuses leaves the root empty, so a later call can still set
  // it.
  if (sHTTPRootURL.IsEmpty()) SetHTTPRootURL(sURL);
}

String NetworkManager::BuildValidUrl(String const& sURL, String const& sBase) const {
  if (sURL.FindFirst("://") >= 0 || sURL.BeginsBy("file:")) return sURL;
  String const& sRoot = sBase.IsEmpty() ? sHTTPRootURL : sBase;
  // With neither a base nor a root there is nothing to complete the address with, and it comes
  // back unchanged.
  if (sRoot.IsEmpty()) return sURL;
  if (sURL.BeginsBy("/")) {
    // The search starts at position 10 to pass over the two slashes of the scheme. A base ending
    // in "host.net/games/" with the address "/img/a.png" gives "host.net/img/a.png" behind the
    // scheme.
    int iSlash = sRoot.GetLength() > 10 ? sRoot.FindFirst("/", 10) : -1;
    String sStart = iSlash < 0 ? sRoot : sRoot.Left(static_cast<unsigned int>(iSlash));
    return sStart + sURL;
  }
  // Nothing is put between the two, so the base must bring its own last "/": "games/" and "a.png"
  // give "games/a.png".
  return sRoot + sURL;
}

// "host:6000" gives "host" and 6000; "host" alone gives "host" and 5354.
void NetworkManager::BuildHostName(String const& sAddress, String& sHost, int& iPort) {
  int iColon = sAddress.FindFirst(":");
  if (iColon < 0) {
    sHost = sAddress;
    iPort = kDefaultSessionPort;
    return;
  }
  sHost = sAddress.Left(static_cast<unsigned int>(iColon));
  String sPort = sAddress.Mid(static_cast<unsigned int>(iColon) + 1, String::kToEnd);
  // The port starts at 0, which ActOnCurrentChoice does not accept as a port to connect to.
  iPort = 0;
  sPort.IsInt(&iPort);
}

bool NetworkManager::GetHTTPHostName(String const& sURL, String& sHost, int& iPort) {
  int iScheme = sURL.FindFirst("://");
  unsigned int iStart = iScheme < 0 ? 0 : static_cast<unsigned int>(iScheme) + 3;
  int iSlash = sURL.FindFirst("/", iStart);
  // Without a slash the host part runs to the end of the URL.
  unsigned int iEnd = iSlash < 0 ? sURL.GetLength() : static_cast<unsigned int>(iSlash);
  String sPart = sURL.Mid(iStart, iEnd - iStart);
  int iColon = sPart.FindFirst(":");
  if (iColon < 0) {
    sHost = sPart;
    iPort = 80;
  } else {
    sHost = sPart.Left(static_cast<unsigned int>(iColon));
    iPort = 0;
    sPart.Mid(static_cast<unsigned int>(iColon) + 1, String::kToEnd).IsInt(&iPort);
  }
  return iSlash < 0;
}

}  // namespace Veldra::ClientCore
