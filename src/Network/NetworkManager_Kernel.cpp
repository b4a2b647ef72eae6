// The network manager's side of the kernel: the five network callbacks that scripts reach it
// through, and the frame's mirror between its table of servers and the kernel's copy, which also
// connects to the server and joins the session that scripts chose.

#include "Game/GameManager.h"
#include "Kernel/Kernel.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Log.h"
#include "Network/HTTPMessageBuilder.h"
#include "Network/NetworkManager.h"
#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore {

using EngineCore::Kernel;
using EngineCore::String;

namespace {

// The server's list wins, but the session a script just chose stays on both sides: joining a session
// the server does not list yet is how one is created.
void MirrorSessions(ServerInfos& oServer, Kernel::ServerInfos& oEntry, unsigned int iCurrentSession) {
  // Two passes make the lists agree. If the server lists A and B while the kernel has B, C and D
  // with C chosen, the first pass adds A and refreshes B in the kernel's entry; the second removes
  // D there and copies C into the server's list.
  for (unsigned int s = 0; s < oServer.oSessions.GetCount(); ++s) {
    unsigned int const iSession = *oServer.oSessions.GetKeyAt(s);
    // A session that cannot be added is passed over, so the lookup below is made only for an entry
    // that exists.
    if (!oEntry.oSessions.Get(iSession) && !oEntry.oSessions.AddEmpty(iSession)) continue;
    Kernel::SessionInfos* pSession = oEntry.oSessions.Get(iSession);
    pSession->sName = oServer.oSessions.GetAt(s)->sName;
    pSession->iUserCount = oServer.oSessions.GetAt(s)->iUserCount;
  }
  // Counts down because entries are removed during the walk and those still to be visited lie
  // below s. Testing before the decrement makes an empty list run no pass, although s is unsigned.
  for (unsigned int s = oEntry.oSessions.GetCount(); s-- > 0;) {
    unsigned int const iSession = *oEntry.oSessions.GetKeyAt(s);
    if (oServer.oSessions.Get(iSession)) continue;
    // The id compared is the kernel's, that is the script's own choice.
    if (iSession == iCurrentSession) {
      SessionInfos oSession;
      oSession.sName = oEntry.oSessions.GetAt(s)->sName;
      oSession.iUserCount = oEntry.oSessions.GetAt(s)->iUserCount;
      oServer.oSessions.Add(iSession, oSession);
    } else {
      oEntry.oSessions.RemoveAt(s);
    }
  }
}

}  // namespace

void NetworkManager::InstallKernelCallbacks(bool bInstall) {
  // The flag makes a repeated call with the same value do nothing, so Init and the destructor may
  // both call this without knowing the current state. Without a kernel the flag stays unchanged.
  if (!pKernel || bCallbacksInstalled == bInstall) return;
  bCallbacksInstalled = bInstall;
  // The kernel hands this pointer back to the static callbacks, which turn it into the manager
  // again. It is cleared together with the functions, and the callbacks ignore a null one.
  void* pUser = bInstall ? this : nullptr;
  pKernel->SetOpenURLCallback(bInstall ? &OpenURLCallback : nullptr, pUser);
  pKernel->SetNetworkCreateHostCallback(bInstall ? &CreateHostCallback : nullptr, pUser);
  pKernel->SetNetworkSearchLANServerCallback(bInstall ? &SearchLANServerCallback : nullptr, pUser);
  pKernel->SetNetworkAuthenticateCallback(bInstall ? &AuthenticateCallback : nullptr, pUser);
  pKernel->SetNetworkDisconnectCallback(bInstall ? &DisconnectCallback : nullptr, pUser);
}

void NetworkManager::OpenURLCallback(String const& sURL, String const& sTarget, void* pUser) {
  if (pUser) static_cast<NetworkManager*>(pUser)->oHTTPConnectionManager.OpenURL(sURL, sTarget);
}

// Hosting a session needs the session connections, which this client does not have yet.
void NetworkManager::CreateHostCallback(unsigned short iPort, void* pUser) {
  if (pUser) static_cast<NetworkManager*>(pUser)->oQBINConnectionManager.CreateHost(iPort);
}

void NetworkManager::SearchLANServerCallback(unsigned short iPort, void* pUser) {
  auto* pManager = static_cast<NetworkManager*>(pUser);
  if (!pManager) return;
  NetworkInfos& oInfos = pManager->oInfos;
  // A search drops the current choice first, since the server it names is about to leave the
  // table.
  oInfos.iCurrentServerID = 0;
  oInfos.iCurrentSessionID = 0;
  oInfos.iCurrentServerState = NetworkInfos::kStateNone;
  oInfos.iCurrentSessionState = NetworkInfos::kStateNone;
  oInfos.oServers.RemoveAll();
  // Both tables have to be emptied together. If the kernel kept two servers while ours had none,
  // the next mirror would see the larger count and copy the old ones back as pending.
  if (pManager->pKernel && pManager->pKernel->GetNetworkInfos()) pManager->pKernel->GetNetworkInfos()->oServers.RemoveAll();
  // Scripts see this status once the next mirror copies it into the kernel's record.
  oInfos.iStatus = NetworkInfos::kStatusPending;
  pManager->oQBINConnectionManager.SearchLANServerOnPort(iPort);
}

void NetworkManager::AuthenticateCallback(String const& sURL, String const& sLogin, String const& sPassword,
                                          void* pUser) {
  if (pUser) static_cast<NetworkManager*>(pUser)->Authenticate(sURL, sLogin, sPassword);
}

void NetworkManager::DisconnectCallback(void* pUser) {
  if (pUser) static_cast<NetworkManager*>(pUser)->Disconnect();
}

// The old servers and the current choice are dropped before the address is known, so they are gone
// even when the call ends without sending anything.
void NetworkManager::Authenticate(String const& sURL, String const& sLogin, String const& sPassword) {
  oInfos.iCurrentServerID = 0;
  oInfos.iCurrentSessionID = 0;
  oInfos.iCurrentServerState = NetworkInfos::kStateNone;
  oInfos.iCurrentSessionState = NetworkInfos::kStateNone;
  oInfos.oServers.RemoveAll();
  Kernel::NetworkInfos* pKernelInfos = pKernel ? pKernel->GetNetworkInfos() : nullptr;
  if (pKernelInfos) pKernelInfos->oServers.RemoveAll();
  String sAddress = sURL;
  // An empty URL means the authenticate server already known. Its entry may be a new, empty one,
  // in which case there is still no address and the method returns before the status becomes
  // pending.
  if (sAddress.IsEmpty()) {
    ServerInfos* pServer = oInfos.GetAuthenticateServer();
    if (pServer) sAddress = pServer->sHost;
  }
  if (sAddress.IsEmpty()) return;
  // The first address used registers the authenticate server under its CRC-32, so that a later
  // call with an empty URL finds it. An id already set is kept.
  if (oInfos.iAuthenticateServerID == 0) {
    oInfos.iAuthenticateServerID = EngineCore::Crc32::Compute(sAddress.GetBuffer());
    if (ServerInfos* pServer = oInfos.GetAuthenticateServer()) pServer->sHost = sAddress;
  }
  oInfos.iStatus = NetworkInfos::kStatusPending;
  // The post values gather in the HTTP manager, so they are cleared first and this request carries
  // only the login and the password.
  oHTTPConnectionManager.ClearPostBuffer();
  oHTTPConnectionManager.AddPostValue("LOGIN", sLogin, 0);
  oHTTPConnectionManager.AddPostValue("PWD", sPassword, 0);
  // Looked up again because the block above may only now have set the id. Without an entry the
  // request goes out with an empty session text.
  ServerInfos* pServer = oInfos.GetAuthenticateServer();
  oHTTPConnectionManager.SendPostMessage(sAddress, pServer ? pServer->sExtra : String(),
                                         HTTPMessageBuilder::GetXMLCallback(), nullptr, this, nullptr, nullptr,
                                         nullptr);
}

void NetworkManager::Disconnect() {
  // An empty host with kNoPort is also what ActOnCurrentChoice passes for the state none: no
  // server is wanted.
  oQBINConnectionManager.SetHost(String(), QBINRequest::kNoPort);
  oQBINConnectionManager.SearchLANServerOnPort(QBINRequest::kNoPort);
  oInfos.iStatus = NetworkInfos::kStatusNone;
  oInfos.iCurrentServerState = NetworkInfos::kStateNone;
  oInfos.iCurrentSessionState = NetworkInfos::kStateNone;
  oInfos.iCurrentServerID = 0;
  oInfos.iEnvironmentServerID = 0;
  oInfos.iDataServerID = 0;
  oInfos.oHTTPServers.RemoveAll();
  oInfos.oServers.RemoveAll();
  if (Kernel::NetworkInfos* pKernelInfos = pKernel ? pKernel->GetNetworkInfos() : nullptr) {
    pKernelInfos->oServers.RemoveAll();
    pKernelInfos->iCurrentServerID = 0;
    // The URL must go together with our environment id. If it stayed, the mirror below would
    // compute its CRC-32, find it different from 0 and register the environment server again.
    pKernelInfos->sEnvironmentURL.Empty();
  }
  // Run at once, so that scripts read the new states without waiting for the next frame. The
  // server id is 0 on both sides, so no server choice is adopted.
  UpdateNetworkInfos();
}

void NetworkManager::Reset(bool bKeepRunning) {
  // Raised while everything is dropped; the last line lowers it again if the client goes on
  // running.
  bWantStop = true;
  oInfos.iStatus = NetworkInfos::kStatusNone;
  oInfos.iCurrentServerState = NetworkInfos::kStateNone;
  oInfos.iCurrentSessionState = NetworkInfos::kStateNone;
  oInfos.iCurrentServerID = 0;
  oInfos.iCurrentSessionID = 0;
  oInfos.iEnvironmentServerID = 0;
  oInfos.iDataServerID = 0;
  oInfos.oServers.RemoveAll();
  oInfos.oHTTPServers.RemoveAll();
  // The kernel's ids and states are zeroed along with ours. The mirror below then finds no pending
  // server or session to adopt, and so does not call ActOnCurrentChoice in the middle of the
  // reset.
  if (Kernel::NetworkInfos* pKernelInfos = pKernel ? pKernel->GetNetworkInfos() : nullptr) {
    pKernelInfos->oServers.RemoveAll();
    pKernelInfos->iNetworkStatus = 0;
    pKernelInfos->iCurrentServerID = 0;
    pKernelInfos->iCurrentServerStatus = 0;
    pKernelInfos->iCurrentSessionID = 0;
    pKernelInfos->iCurrentSessionStatus = 0;
    pKernelInfos->fCurrentServerPing = 0.0f;
    pKernelInfos->fCurrentServerAveragePing = 0.0f;
  }
  UpdateNetworkInfos();
  oHTTPConnectionManager.Reset(bKeepRunning);
  // The hosted listener, the relayed users and the server connection belong to the game that ends.
  oQBINConnectionManager.Reset();
  bWantStop = !bKeepRunning;
}

ServerInfos* NetworkManager::GetCurrentServerInfo() {
  // Null both for the id 0 and for an id whose server is not in the table, so callers have to
  // check.
  return oInfos.iCurrentServerID ? oInfos.oServers.Get(oInfos.iCurrentServerID) : nullptr;
}

SessionInfos* NetworkManager::GetCurrentSessionInfo() {
  ServerInfos* pServer = GetCurrentServerInfo();
  // A session id has meaning only within the current server's own list.
  return pServer && oInfos.iCurrentSessionID ? pServer->oSessions.Get(oInfos.iCurrentSessionID) : nullptr;
}

// Scripts leave their choices in the kernel's record as pending states; the frame adopts them here
// and acts on them once, at the end, so that a server named in the same frame is in the table first.
void NetworkManager::UpdateNetworkInfos() {
  Kernel::NetworkInfos* pK = pKernel ? pKernel->GetNetworkInfos() : nullptr;
  if (!pK) return;
  NetworkInfos& I = oInfos;
  Kernel::NetworkInfos& K = *pK;
  // The status goes one way, from this manager to the kernel; a value written by a script is
  // overwritten here.
  K.iNetworkStatus = static_cast<unsigned int>(I.iStatus);
  bool bChanged = false;

  // A choice counts as new only when it is pending and its id differs from ours. With ours at 3, a
  // script's 7 with status 1 makes 7 current and pending; on the next frame the ids are equal and
  // the other branch runs. The id 0 gives the state none, which leaves the server.
  if (K.iCurrentServerStatus == NetworkInfos::kStatePending && K.iCurrentServerID != I.iCurrentServerID) {
    I.iCurrentServerID = K.iCurrentServerID;
    I.iCurrentServerState = I.iCurrentServerID ? NetworkInfos::kStatePending : NetworkInfos::kStateNone;
    K.iCurrentServerStatus = static_cast<unsigned int>(I.iCurrentServerState);
    bChanged = true;
  } else {
    // Without a new choice our state wins, so the kernel's record follows the connection's
    // progress.
    K.iCurrentServerStatus = static_cast<unsigned int>(I.iCurrentServerState);
  }

  // While the server is not connected, neither the id nor the pending status in the kernel's
  // record is touched, so the same test holds again on the next frame. A server adopted just above
  // is only pending, so a session chosen along with it waits as well.
  if (K.iCurrentSessionStatus == NetworkInfos::kStatePending && K.iCurrentSessionID != I.iCurrentSessionID) {
    // A session is only joined on a connected server; until then the script's choice waits.
    if (I.iCurrentServerState == NetworkInfos::kStateConnected) {
      I.iCurrentSessionID = K.iCurrentSessionID;
      I.iCurrentSessionState = I.iCurrentSessionID ? NetworkInfos::kStatePending : NetworkInfos::kStateNone;
      K.iCurrentSessionStatus = static_cast<unsigned int>(I.iCurrentSessionState);
      bChanged = true;
    }
  } else {
    K.iCurrentSessionStatus = static_cast<unsigned int>(I.iCurrentSessionState);
  }

  // The tables are compared by count, and the larger one supplies what the other lacks. Keys
  // already present are passed over, so their entries keep their host, port and sessions.
  if (K.oServers.GetCount() > I.oServers.GetCount()) {
    for (unsigned int k = 0; k < K.oServers.GetCount(); ++k) {
      unsigned int iID = *K.oServers.GetKeyAt(k);
      if (I.oServers.Get(iID)) continue;
      ServerInfos* pServer = NetworkInfos::GetOrAdd(I.oServers, iID);
      if (!pServer) continue;
      pServer->sName = K.oServers.GetAt(k)->sName;
      // A server named by a script has only its name, which is then read as its address:
      // "host:6000" gives the host "host" and port 6000, a name without a colon gets the default
      // session port. An entry with a host of its own keeps it.
      if (pServer->sHost.IsEmpty() || pServer->sHost == pServer->sName) {
        EngineCore::Log::MessageF(0, "----- BuildHostName %s - %s", pServer->sName.GetBuffer(), pServer->sHost.GetBuffer());
        BuildHostName(pServer->sName, pServer->sHost, pServer->iPort);
      }
      I.iCurrentServerState = NetworkInfos::kStatePending;
      // The kernel's status was already written further up, so it has to be set here as well for
      // both sides to agree within this frame.
      K.iCurrentServerStatus = NetworkInfos::kStatePending;
    }
  }
  // The other direction shows scripts the servers that only this manager knows. Only the name is
  // copied here; sessions and pings follow for the current server once it is connected.
  if (I.oServers.GetCount() > K.oServers.GetCount()) {
    for (unsigned int k = 0; k < I.oServers.GetCount(); ++k) {
      unsigned int iID = *I.oServers.GetKeyAt(k);
      if (K.oServers.Get(iID)) continue;
      Kernel::ServerInfos oEntry;
      oEntry.sName = I.oServers.GetAt(k)->sName;
      K.oServers.Add(iID, oEntry);
    }
  }

  // The id is derived from the URL, so an unchanged URL gives the same id and the block below is
  // skipped. An empty URL gives 0, meaning no environment server.
  unsigned int iEnvironmentID =
      K.sEnvironmentURL.IsEmpty() ? 0 : EngineCore::Crc32::Compute(K.sEnvironmentURL.GetBuffer());
  if (iEnvironmentID != I.iEnvironmentServerID) {
    I.iEnvironmentServerID = iEnvironmentID;
    // The environment server also serves as the data server as long as none has been set.
    if (I.iDataServerID == 0) I.iDataServerID = iEnvironmentID;
    if (pGameManager) pGameManager->SetEnvironnementMethod(GameManager::kEnvironnementMethodForm);
    if (ServerInfos* pServer = I.GetEnvironnmentServer()) {
      // The session text belongs to the address it was given for, so it is emptied when the entry
      // takes another URL. An entry that already holds this URL keeps its text.
      if (pServer->sHost != K.sEnvironmentURL) {
        pServer->sHost = K.sEnvironmentURL;
        pServer->sExtra.Empty();
      }
    }
  }

  // Looked up only now, after the choice has been adopted and the missing servers have been added.
  ServerInfos* pCurrent = GetCurrentServerInfo();
  if (I.iCurrentServerState == NetworkInfos::kStateConnected && pCurrent) {
    Kernel::ServerInfos* pKServer = K.oServers.Get(I.iCurrentServerID);
    // The session lists are matched only until a session is connected; the pings below go on being
    // copied after that.
    if (I.iCurrentSessionState != NetworkInfos::kStateConnected && pKServer) MirrorSessions(*pCurrent, *pKServer, K.iCurrentSessionID);
    K.fCurrentServerPing = pCurrent->fPingDelay;
    K.fCurrentServerAveragePing = pCurrent->fAveragePingDelay;
  }

  // Set only when a choice was adopted, so a state that merely persists does not connect or send a
  // message again on every frame.
  if (bChanged) ActOnCurrentChoice();
}

// Expects the ids and states to be adopted already and reads them from the table alone. The
// server's state decides first; the session's state matters only on a connected server.
void NetworkManager::ActOnCurrentChoice() {
  switch (oInfos.iCurrentServerState) {
    case NetworkInfos::kStateNone:
      oQBINConnectionManager.SetHost(String(), QBINRequest::kNoPort);
      break;
    case NetworkInfos::kStatePending: {
      ServerInfos const* pServer = GetCurrentServerInfo();
      // Entries start with port -1, so one without a usable port counts as unknown, as does a
      // missing entry. Both give an empty host and kNoPort, the same call as leaving. The range is
      // tested before the port is narrowed to an unsigned short.
      bool const bKnown = pServer && pServer->iPort > 0 && pServer->iPort < QBINRequest::kNoPort;
      oQBINConnectionManager.SetHost(bKnown ? pServer->sHost : String(),
                                     bKnown ? static_cast<unsigned short>(pServer->iPort) : QBINRequest::kNoPort);
      break;
    }
    case NetworkInfos::kStateConnected:
      // None means that the script chose session 0, so the session is left; pending means a new
      // id, so it is joined. A session already connected needs no message.
      if (oInfos.iCurrentSessionState == NetworkInfos::kStateNone) {
        oQBINConnectionManager.GetLocalBufferRequest()->SendSystemMessage(QBINMessageBuilder::kCommandSessionLeave);
      } else if (oInfos.iCurrentSessionState == NetworkInfos::kStatePending) {
        oQBINConnectionManager.GetLocalBufferRequest()->SendSystemMessage(QBINMessageBuilder::kCommandSessionJoin);
      }
      break;
    default: break;
  }
}

}  // namespace Veldra::ClientCore
