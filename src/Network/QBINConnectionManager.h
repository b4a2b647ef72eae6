#pragma once
// Every QBIN connection of the process and the QBIN connection thread. As a client it keeps two
// connections to one server: the local buffer request (messages) and the local stream request
// (audio). As a host it listens, accepts one connection per remote user, relays messages and streams
// between users, and serves its own user through the two local requests, which then have no socket.
//
// Threads: the connection thread runs TCP_Run; the frame thread runs RunOneFrame and every other
// public member. The connections lock guards the list's changes and the whole of RunOneFrame, which
// only try-enters it; the thread walks the list without it between changes (it alone changes it while
// it runs), the frame thread only under it. The role changes stop the thread before they replace the
// listener or the connections. Only the frame thread deletes a connection: the connection thread takes
// the ones it gives up out of the list and leaves them to the frame, which destroys them at its next
// RunOneFrame (or Reset). A request that a look-up answered on the frame thread can so be written to
// whatever the connection thread does meanwhile, until the frame thread runs the manager again.
//
// Each pass of the thread waits once on every connection's socket, the listener and a wake-up that a
// frame thread's send into an empty buffer or a stop sets, at most kMaxWaitMs so that the time-outs
// are looked at: it sleeps however many peers are quiet, closed or gone. A connection whose read finds
// its peer's close or reset is over: a host ends that connection at once, its next frame tells the
// game and the other users, and the thread removes it. The thread
// never writes the network record: when it ends, the next frame clears the current server.
//
// A client's thread ends by itself once a pass finds nothing to wait for (no server, no search). It
// decides that under the end lock, under which the frame thread, having just named a server or begun
// a search, either sees the thread ending (and starts another) or asks it to look again: a thread
// whose pass looked before the change never ends without seeing it.
//
// What peers send is bounded on the receive side too. Each frame the frame thread takes at most
// kMaxInputFramesPerConnection frames (records, for messages) from a connection and
// kMaxInputFramesPerFrame from all of them; when that budget runs out, the next frame begins with the
// connection after the last one served, so that every connection gets its turn however many flood.
// The received bytes all connections hold and have not processed are bounded together (the receive
// limits): a receive that takes them past the bound first takes back what dead connections still hold,
// then drops the connection that holds the most, which a flood or a frame that never ends make the
// largest, while users who send little keep being served.
// A frame that stays incomplete past the limits' time-out drops its connection.
//
// A host trusts no sender field: a connection's system frames are taken only when their sender is the
// connection's owner (0 before it has one), and relayed frames are re-stamped with the owner.
//
// A LAN search sweeps the own /24 network one address per pass of the connection thread. The thread
// never touches the network information: it hands what it found (and the sweep's end) to the frame
// thread, which enters the servers and stops the sweep once the search is no longer wanted.

#include <atomic>
#include <cstdint>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Thread.h"
#include "Network/QBINMessageBuilder.h"
#include "Network/QBINRequest.h"

namespace Veldra::ClientCore {

class GameManager;
class NetworkManager;

class QBINConnectionManager : public EngineCore::Thread {
public:
  using Protocol = QBINRequest::Protocol;

  static constexpr float kFailureRetryDelay = 5.0f;  // seconds before a failed connection is tried again
  static constexpr unsigned int kMaxFailures = 3;
  static constexpr unsigned int kMaxWaitMs = 20;
  static constexpr std::uint32_t kNoAddress = 0xFFFFFFFFu;
  // The frames (message records, system and stream frames) the frame thread takes from the
  // connections in one frame, and from one connection.
  static constexpr unsigned int kMaxInputFramesPerFrame = 1024;
  static constexpr unsigned int kMaxInputFramesPerConnection = 128;

  // Read by the connection thread at each receive and pass.
  struct ReceiveLimits {
    // Received bytes all connections together may hold and not have processed.
    unsigned int iMaxHeldBytes = 64u << 20;
    // Seconds a frame may stay incomplete, from its first byte.
    double fPartialFrameTimeOut = 30.0;
  };

  // A network the LAN search may sweep: the own address must lie in one (host byte order).
  struct LANSearchRange {
    std::uint32_t iNetwork;
    std::uint32_t iMask;
  };
  // Read by the connection thread at each step of a search.
  struct LANSearchSettings {
    static constexpr unsigned int kMaxRanges = 8;
    // Network byte order; kNoAddress: the address of the machine's network interface.
    std::uint32_t iOwnAddress = kNoAddress;
    unsigned int iRangeCount = 4;
    LANSearchRange aRanges[kMaxRanges] = {
        {0x0A000000u, 0xFF000000u}, {0xAC100000u, 0xFFF00000u}, {0xC0A80000u, 0xFFFFFF00u}, {0xC0A80100u, 0xFFFFFF00u}};
  };

  QBINConnectionManager();
  // Stops the thread, then destroys the listener and every connection.
  ~QBINConnectionManager() override;

  // Stops the thread, drops the host role and every connection, clears the current server and session,
  // makes new local requests, and starts the thread again when it ran.
  void Reset();
  // Gives the manager to both local requests too.
  void SetManager(NetworkManager* pManager);
  // The local user's id on both local requests: the sender of what they send.
  void SetLocalUserID(unsigned int iUserID);
  NetworkManager* GetManager() const { return pNetworkManager; }
  void WantStop() {
    bWantStop.store(true);
    WakeUp();
  }
  // Ends the connection thread's current wait (any thread).
  void WakeUp();
  bool IsHosting() const { return bHosting.load(); }
  // Both threads restart it: the frame thread's ServerPing, the connection thread's Ping.
  void ResetPingTimer() { fPingStart.store(QBINRequest::Now()); }
  // Seconds since the local user's last ServerPing was built (or the last Ping began or ended).
  double GetPingTime() const { return QBINRequest::Now() - fPingStart.load(); }
  QBINRequest* GetLocalBufferRequest() const { return pLocalBufferRequest; }
  QBINRequest* GetLocalStreamRequest() const { return pLocalStreamRequest; }
  QBINRequest* GetListener() const { return pListener.load(); }
  static bool IsProtocolAvailable(Protocol eProtocol) { return eProtocol == QBINRequest::kProtocolTCP; }

  // Roles ------------------------------------------------------------------------------------------------
  // A name and a port: connect to that server (the thread starts). An empty name or port 0xFFFF: leave
  // it, stop the host role and the thread.
  void SetHost(EngineCore::String const& sName, unsigned short iPort);
  // Listens on the port and shows the host's own server and session "Default" as connected; 0xFFFF
  // (or 0) ends the host role. A failed listen leaves the previous role (the request has warned).
  void CreateHost(unsigned short iPort);

  // Sweeps the own /24 network for QBIN hosts listening on the port: the search starts at host 1 and
  // the thread starts. 0xFFFF stops a search instead. The network manager sets the LAN search state
  // first; found hosts enter its server table at the next frames.
  void SearchLANServerOnPort(unsigned short iPort);
  // -1 while no search runs.
  int GetLANSearchPort() const { return iLANSearchPort.load(); }
  void SetLANSearchSettings(LANSearchSettings const& oSettings);
  // The echo time in seconds of an ICMP echo from source to destination (network byte order; a source
  // of kNoAddress is the own address), waited for up to iTimeoutMs by the ping timer's clock; 0.0
  // when both are the same, -1.0 on failure (no right to send raw packets, no answer in time).
  // Blocks the calling thread; restarts the ping timer at its start and end.
  float Ping(std::uint32_t iSource, std::uint32_t iDestination, std::uint32_t iTimeoutMs);
  // The own IPv4 address in network byte order: the setting's, else the network interface's;
  // kNoAddress when there is none.
  std::uint32_t GetLocalHostAddress();

  // Tests and fuzzers: the host role without a listener or a thread, so that frames can be fed to
  // connections without sockets.
  void ActAsHostForTesting();
  // Tests: called by the connection thread when a pass has found nothing to wait for, before it
  // decides whether to end (null: nothing is called).
  using IdleHook = void (*)(QBINConnectionManager& oManager);
  void SetIdleHookForTesting(IdleHook pHook) { pIdleHookForTesting.store(pHook); }

  // Receive side ----------------------------------------------------------------------------------------
  void SetReceiveLimits(ReceiveLimits const& oLimits);
  // The received bytes all connections hold and have not processed, as they reported them.
  unsigned long long GetHeldBytes() const { return iHeldBytes.load(); }
  // A connection's report of a change of what it holds (any thread).
  void AddHeldBytes(long long iChange) { iHeldBytes.fetch_add(static_cast<unsigned long long>(iChange)); }
  // While the connections hold more than the limit together, takes back the share of the dead distant
  // one that holds the most, or, when none holds anything, drops the live one that holds the most
  // (connection thread, holding no request's lock).
  void KeepHeldBytesBound();

  // Connections -------------------------------------------------------------------------------------------
  // A user's connection on an accepted socket, its peer's address kept.
  QBINRequest* AddConnection(int iSocket);
  // Takes the request out of the list; the frame thread's next RunOneFrame (or Reset) destroys it.
  // False when it stays listed (null, or no room to note it: the next try may succeed).
  bool RemoveConnection(QBINRequest* pRequest);
  // The look-ups and the broadcasts hold the connections lock, on the connection thread's relays too
  // (it never takes it while it holds a request's socket lock). A request found on the frame thread
  // stays until that thread's next RunOneFrame or Reset, even when its user is gone (see above).
  unsigned int GetConnectionCount() const;
  QBINRequest* GetConnectionAt(unsigned int i) const;
  // Not hosting: the local request of that kind. Hosting: the user's connection, null when none (user
  // 0 never answers the host's own loop-back).
  QBINRequest* GetBufferRequestForUser(unsigned int iUserID) const;
  QBINRequest* GetStreamRequestForUser(unsigned int iUserID) const;
  QBINRequest* GetBufferRequestFromPeerID(EngineCore::String const& sID) const;
  QBINRequest* GetStreamRequestFromPeerID(EngineCore::String const& sID) const;

  // Sending to many -----------------------------------------------------------------------------------------
  // The command built for iUserID, to every live message connection not owned by iExcluded.
  void BroadcastSystemMessageA(QBINMessageBuilder::ServerCommandCode eCode, unsigned int iUserID, unsigned int iExcluded);
  // A whole 'B'/'C' frame to the live message connections not owned by iExcluded whose owner is in the
  // scene (every scene for -1).
  void BroadcastAIMessages(unsigned int iLength, void const* pFrame, unsigned int iExcluded, int iSceneID);
  void BroadcastStream(unsigned int iLength, void const* pFrame, unsigned int iExcluded, int iSceneID);
  // A host's relay of a user's 'B'/'C' frame: to the other users' connections as BroadcastAIMessages
  // sends it, but not into the host's own loop-back. Whether the host's own user is among those the
  // frame is for: the connection that received it then delivers it here itself, so that the frame
  // thread's work for it counts against that connection.
  bool RelayAIMessages(unsigned int iLength, void const* pFrame, unsigned int iExcluded, int iSceneID);

  // The frame thread's share: each live connection's system, AI and stream input processed.
  void RunOneFrame();

protected:
  unsigned int Run() override;
  unsigned int TCP_Run();
  unsigned int BLT_Run() { return 0; }
  unsigned int PSP_Run() { return 0; }
  unsigned int WII_Run() { return 0; }

private:
  void StopThread();
  void DeleteListener();
  // Takes every user waiting on the listener. Past the process's descriptors it leaves them waiting
  // and looks at the listener again only after a pause, since it stays readable.
  void AcceptUsers();
  // The frame thread's share of the thread's end: the current server and session cleared.
  void ApplyThreadEnd();
  // Starts the thread, or has a running one look again at the roles, the connections and the search.
  void StartThreadUnlessRunning();
  // Connection thread, after a pass that found nothing to wait for: whether it ends (it then wants to
  // stop), false when the frame thread has given it something to do since the pass began.
  bool EndForWantOfWork();
  void CreateLocalRequests();
  void DestroyConnections();
  // Under the connections lock: whether the request left the list for the retired ones (false, and it
  // stays listed, when there was no room to note it).
  bool RetireConnection(QBINRequest* pRequest);
  // Under the connections lock, on the frame thread: destroys the retired requests.
  void DestroyRetiredConnections();
  void ClearCurrentServer();
  // Whether a 'B'/'C' frame from iExcluded's user for the scene (every scene for -1) goes to p.
  bool IsBroadcastTarget(QBINRequest* p, GameManager* pGame, unsigned int iExcluded, int iSceneID) const;
  // One connection's share of the frame thread's input work: its system, AI and stream input, at
  // most iQuota frames, which is lessened by what was taken.
  void ProcessInput(QBINRequest* p, unsigned int& iQuota);
  // One pass's preparation of a connection; false when it is skipped this pass (it may be gone).
  bool PrepareConnection(unsigned int& iIndex, QBINRequest* pRequest);
  // Connection thread: marks a host's user connection dead and closes it. The next frame tells the
  // game and the other users that its user left (TellUserLeft), and the thread's next pass removes it.
  void EndUserConnection(QBINRequest* pRequest);
  // Frame thread, for a host's dead user connection: its user leaves the game and the other users hear
  // of it as of an orderly leave (a stream connection or one without an owner tells nothing).
  void TellUserLeft(QBINRequest* pRequest);
  // Keeps the frames of the system input that a host accepts from that connection: sent by its owner,
  // or a SessionGetList sent by 0 before it has one. The others are dropped.
  void FilterSystemInput(QBINRequest* pRequest);
  // Writes the owner of a host's user connection into the sender field of its stream frames: the voice
  // is played and relayed as the connection's own user's. Nothing before it has an owner.
  void StampStreamInput(QBINRequest* pRequest);
  // Takes the sender of the first stream frame on a host's connection without an owner as its owner,
  // an additional connection, when that user's own (main) connection comes from the same address;
  // otherwise the stream input is dropped, and a second refused claim ends the connection. False
  // while the stream input is not to be processed.
  bool TakeStreamOwner(QBINRequest* pRequest);
  // One step of the LAN search (connection thread): probes the next host, or ends the sweep after the
  // last one. A probe that reaches a host blocks for up to about three seconds.
  void _TCP_SearchLANServerOnPort();
  // The frame thread's share of the search: found servers entered, the sweep's end made the search
  // state, and a sweep stopped when the search is no longer wanted.
  void ApplyLANSearchFindings();

  // Made by the frame thread while the thread may run; replaced or deleted only once it stopped.
  std::atomic<QBINRequest*> pListener{nullptr};
  QBINRequest* pLocalBufferRequest = nullptr;
  QBINRequest* pLocalStreamRequest = nullptr;
  EngineCore::Array<QBINRequest*> oConnections;
  // Out of the list, not yet destroyed: what the frame thread may still hold from a look-up.
  EngineCore::Array<QBINRequest*> aRetiredConnections;
  mutable EngineCore::Thread::Mutex oConnectionsLock;
  NetworkManager* pNetworkManager = nullptr;
  std::atomic<double> fPingStart;
  std::atomic<bool> bWantStop{false};
  std::atomic<bool> bHosting{false};
  std::atomic<int> iLANSearchPort{-1};
  std::atomic<int> iLANSearchNextHost{0};
  // Guards the settings and the findings, which the connection thread hands to the frame thread.
  EngineCore::Thread::Mutex oLANLock;
  LANSearchSettings oLANSettings;
  struct LANFinding {
    char aAddress[16];
    int iPort;
  };
  EngineCore::Array<LANFinding> aLANFindings;
  bool bLANSweepEnded = false;
  int iWakeUp = -1;
  // Orders the thread's end for want of work against the frame thread's StartThreadUnlessRunning.
  EngineCore::Thread::Mutex oEndLock;
  bool bLookAgain = false;  // under oEndLock: the thread was given work since its pass began
  std::atomic<IdleHook> pIdleHookForTesting{nullptr};
  std::atomic<bool> bServerClearPending{false};
  // Steady milliseconds before which the listener is not looked at (descriptors ran out).
  long long iAcceptPausedUntilMs = 0;
  bool bRetryPending = false;  // a connection of this pass waits out its retry delay
  Protocol eProtocol = QBINRequest::kProtocolTCP;
  EngineCore::Buffer oBroadcastScratch;
  EngineCore::Thread::Mutex oBroadcastLock;
  std::atomic<unsigned long long> iHeldBytes{0};
  std::atomic<unsigned int> iMaxHeldBytes{ReceiveLimits().iMaxHeldBytes};
  std::atomic<double> fPartialFrameTimeOut{ReceiveLimits().fPartialFrameTimeOut};
  // Where the next frame's input work begins when the last one ran out of budget (frame thread).
  unsigned int iNextInputConnection = 0;
};

}  // namespace Veldra::ClientCore
