#pragma once
// One QBIN connection: a socket to the server (client), a socket to one remote user (host), or the
// loop-back of the host's own user, which has no socket and whose "sent" frames go straight to its own
// inputs. It moves bytes between the socket and its buffers on the connection thread, routes each
// received frame by kind (to the local game, or on to other users when this process hosts), and hands
// complete input to the frame thread through two alternating receive sets.
//
// Threads: the connection thread calls Send, Receive, SplitWorkingBuffer and the TCP_ members; the
// frame thread the Send* members, SendSystemMessage and the GetInput* members. The send lock guards
// both send buffers; receive lock A / B guard receive set A / B. The selector is written only by the
// frame thread, and only when the set it drains is empty, so the connection thread never waits on the
// frame thread for long and the frame thread never waits on the receive side. The socket lock guards
// the socket's changes and the host name and port: the connection thread holds it while it connects,
// sends or receives, the frame thread while it changes the host; when both are needed it is taken
// before the send lock. A frame thread's send into an empty send buffer wakes the connection thread's
// wait. Every other field that one thread writes while the other reads is atomic.
//
// Peer safety: a frame announcing more than QBINMessageBuilder::kMaxFramePayload drops the connection;
// an 'M', 'B' or 'C' frame must carry exactly one record (payload of 7 bytes or more, the record's
// size field L - 2) or it is dropped. A peer that stops reading is dropped once more than
// kMaxPendingBytes wait for it in the send buffers: a host relays every user's traffic to it, which
// would otherwise pile up without end. Nothing more is queued for a dead connection.
//
// The receive side is bounded the same way. The working buffer grows with what has arrived (at most
// kMaxReadBytes a read), and a peer whose received bytes not yet processed (working buffer, both
// receive sets and the inputs together) pass kMaxReceivedBytes sends faster than the game takes its
// frames in: it is dropped. The frame thread takes at most a quota of frames a call from the receive
// sets (the connection manager shares one budget a frame among its connections), so a flood costs a
// frame no more than its share. Every connection reports what it holds to its connection manager,
// which bounds all of them together and times out a frame left incomplete.

#include <atomic>
#include <cstdint>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/CommandBuffer.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Thread.h"
#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore {

class NetworkManager;
class QBINConnectionManager;

class QBINRequest {
public:
  // Transports; only TCP has one.
  enum Protocol : int { kProtocolTCP = 1, kProtocolBLT = 2, kProtocolPSP = 3, kProtocolWII = 4 };

  static constexpr unsigned short kNoPort = 0xFFFF;
  static constexpr float kIdleTimeOut = 20.0f;  // seconds without a frame before a ping
  // Bytes both send buffers may hold together; an append past it drops the connection.
  static constexpr unsigned int kMaxPendingBytes = 4u << 20;
  // Received bytes the frame thread has not processed yet that a connection may hold; a receive that
  // leaves more drops the connection.
  static constexpr unsigned int kMaxReceivedBytes = 4u << 20;
  // The most one receive takes from the socket.
  static constexpr unsigned int kMaxReadBytes = 256u << 10;
  // A buffer that empties with more storage than this gives it back, so that a burst leaves no large
  // block behind on a quiet connection; the working buffer grows in steps of it.
  static constexpr unsigned int kKeptRoom = 4u << 10;
  // No quota: every frame waiting.
  static constexpr unsigned int kAllInput = 0xFFFFFFFFu;

  // The seconds the 5 s and 20 s rules read; tests drive it with SetClockForTesting (null: the
  // monotonic clock again).
  using Clock = double (*)();
  static double Now();
  static void SetClockForTesting(Clock pClock);

  QBINRequest(NetworkManager* pManager, int iSocket, Protocol eProtocol);
  // Tells a connected peer that its user leaves, then closes.
  ~QBINRequest();
  QBINRequest(QBINRequest const&) = delete;
  QBINRequest& operator=(QBINRequest const&) = delete;

  // Frame thread -------------------------------------------------------------------------------------
  // Builds the command for the owner (or the given user) and queues it; the loop-back feeds it to its
  // own inputs. True.
  bool SendSystemMessage(QBINMessageBuilder::ServerCommandCode eCode);
  bool SendSystemMessage(QBINMessageBuilder::ServerCommandCode eCode, unsigned int iUserID);
  // Queues whole frames ('M' here; distant only) or, on the loop-back, appends the record to the AI
  // input. True.
  bool SendAIMessages(unsigned int iLength, void const* pBytes);
  // A whole 'B' or 'C' frame, its target re-stamped with the owner (the loop-back appends the record
  // as a message of kind 17 for the owner).
  bool SendBroadcastAIMessages(unsigned int iLength, void const* pFrame);
  bool SendStream(unsigned int iLength, void const* pFrame);
  // Move waiting input of their kind from the set the connection thread is not filling, at most
  // iQuota records (AI) or frames (system, stream), which is lessened by what moved; whether the
  // input now holds data.
  bool GetInputAIMessages(unsigned int& iQuota);
  bool GetInputSystemMessages(unsigned int& iQuota);
  bool GetInputStream(unsigned int& iQuota);
  bool GetInputAIMessages();
  bool GetInputSystemMessages();
  bool GetInputStream();
  // After the inputs were processed: what they still hold is reported, and emptied ones give large
  // storage back.
  void NoteInputProcessed();
  EngineCore::CommandBuffer& GetAIInput() { return oAIInput; }
  EngineCore::CommandBuffer& GetSystemInput() { return oSystemInput; }
  EngineCore::Buffer& GetStreamInput() { return oStreamInput; }
  // Leaves the old peer (a SessionLeave when connected), disconnects on a change, and clears refused
  // and the failures.
  void SetHost(EngineCore::String const& sName, unsigned short iPort);

  // Connection thread --------------------------------------------------------------------------------
  // False: the socket failed (the caller counts a failure). A read that finds the peer's close or
  // reset marks the peer gone too. A receive that leaves the connection holding more than
  // kMaxReceivedBytes drops it (false), and one that takes all connections together past their bound
  // drops the connection that holds the most.
  bool Send();
  bool Receive();
  // Ends a peer that misbehaves: one warning, the connection dead and closed, its working buffer and
  // its holdings given back (connection thread). A connection already dead only gives them back.
  void DropPeer(char const* pWhy);
  // Gives what the connection holds back to the connection manager's count for good: the connection
  // is over.
  void ReleaseHeld();
  // Routes the complete frames of oSource; the bytes consumed (the caller removes them). Sets bDrop
  // when the peer announced an oversized frame.
  unsigned int SplitWorkingBuffer(EngineCore::Buffer& oSource, EngineCore::CommandBuffer* pAI,
                                  EngineCore::CommandBuffer* pSystem, EngineCore::Buffer* pStream);

  // Protocol dispatch --------------------------------------------------------------------------------
  bool Stop();
  bool Connect();
  bool Disconnect();
  bool Reconnect();
  bool CreateHost(unsigned short iPort);
  int ReceiveData(EngineCore::Buffer* pBuffer);
  int SendData(EngineCore::Buffer const& oBuffer);
  int GetNetworkError() const;
  // The server's echo time in seconds; -1.0 for a protocol without a transport (see TCP_Ping).
  float Ping();
  // Directly, else through the network manager's SOCKS 4 proxy (a denial is left as its last error).
  // Refused is set when neither worked and the host cannot wake the connection.
  bool TCP_Connect();
  bool TCP_Disconnect();
  bool TCP_Reconnect();
  bool TCP_Stop() { return TCP_Disconnect(); }
  // Opens the listening socket of a host; warnings (category 116) name the failed step.
  bool TCP_CreateHost(unsigned short iPort);
  // The bytes sent, 0 for an empty buffer, -1 on a failure (failed is set unless the socket was only
  // full).
  int TCP_SendData(EngineCore::Buffer const& oBuffer);
  // The bytes received after the data, the buffer grown by what is pending (at most kMaxReadBytes);
  // 0 when nothing is pending, -1 on failure, which the end of the stream is too.
  int TCP_ReceiveData(EngineCore::Buffer* pBuffer);
  int TCP_GetNetworkError() const;
  // The server's echo time in seconds (waited for up to 2 s), by the connection manager's Ping from
  // the own address; -1.0 when not connected, without a connection manager, or when the ping failed.
  float TCP_Ping();
  // A socket accepted by the listener, when readable.
  int TCP_Accept();
  bool TCP_IsReadable(unsigned int iTimeoutUs) const;

  // Queries and settings ------------------------------------------------------------------------------
  bool IsDistant() const { return bDistant; }
  void SetDistant(bool b) { bDistant = b; }
  bool IsAdditionnalConnection() const { return bAdditionalConnection.load(); }
  void SetAdditionnalConnection(bool b) { bAdditionalConnection = b; }
  unsigned int GetGameUserOwner() const { return iGameUserOwner.load(std::memory_order_relaxed); }
  void SetGameUserOwner(unsigned int iID) { iGameUserOwner.store(iID, std::memory_order_relaxed); }
  bool HasFailed() const { return bFailed.load(); }
  // Whether a read found that the peer closed or reset the connection.
  bool IsPeerGone() const { return bPeerGone.load(); }
  bool IsValid() const;
  bool IsDead() const { return bDead.load() || bRefused.load(); }
  void SetDead(bool b) { bDead = b; }
  // Whether the frame thread has told the others that a dead connection's user left.
  bool IsLeaveTold() const { return bLeaveTold.load(); }
  void SetLeaveTold(bool b) { bLeaveTold = b; }
  bool IsRefused() const { return bRefused.load(); }
  bool Connected() const { return iSocket >= 0 || !sPeerID.IsEmpty(); }
  // The IPv4 address (network byte order) of an accepted socket's peer; 0 when unknown.
  std::uint32_t GetPeerAddress() const { return iPeerAddress; }
  void SetPeerAddress(std::uint32_t iAddress) { iPeerAddress = iAddress; }
  // Whether a host already refused the user this connection claimed for its stream.
  bool IsStreamClaimRefused() const { return bStreamClaimRefused; }
  void SetStreamClaimRefused(bool b) { bStreamClaimRefused = b; }
  void SetPeerID(char const* pID) { sPeerID = pID ? pID : ""; }
  EngineCore::String const& GetPeerID() const { return sPeerID; }
  void SetSocket(int iNewSocket) { iSocket.store(iNewSocket); }
  int GetSocket() const { return iSocket.load(); }
  EngineCore::Buffer& GetWorkingBuffer() { return oWorkingBuffer; }
  void SetNetworkManager(NetworkManager* pManager) { pNetworkManager = pManager; }
  NetworkManager* GetNetworkManager() const { return pNetworkManager; }
  EngineCore::String GetHostName() const;
  unsigned short GetHostPort() const;
  void SetProtocol(Protocol e) { eProtocol = e; }
  Protocol GetProtocol() const { return eProtocol; }
  bool IsPingPending() const { return bPingPending.load(); }
  void SetPingPending(bool b) { bPingPending = b; }
  // Idle: seconds since a complete frame last arrived; failure: since the last failed send or receive.
  bool IdleTimeOut() const { return GetIdleTime() > kIdleTimeOut; }
  void ResetIdleTimeOut();
  double GetIdleTime() const { return Now() - fIdleStart; }
  double GetFailureTime() const { return Now() - fFailureStart; }
  void ResetFailureTimer() { fFailureStart = Now(); }
  unsigned int GetFailureCount() const { return iFailureCount.load(); }
  void SetFailureCount(unsigned int i) { iFailureCount = i; }
  bool HasDataToSend() const;
  // Seconds the frame at the front of the working buffer has been incomplete; 0 when none is.
  double GetPartialFrameTime() const;
  // Received bytes held and not yet processed: working buffer, receive sets and inputs as last
  // reported by the thread that changed them.
  unsigned int GetHeldBytes() const;

private:
  struct ReceiveSet {
    EngineCore::CommandBuffer oAI;
    EngineCore::CommandBuffer oSystem;
    EngineCore::Buffer oStream;
    EngineCore::Thread::Mutex oLock;
    bool IsEmpty() const { return !GetDataSize(); }
    unsigned int GetDataSize() const { return oAI.GetDataSize() + oSystem.GetDataSize() + oStream.GetDataSize(); }
  };
  QBINConnectionManager* GetConnectionManager() const;
  unsigned int GetLocalUserID() const;
  bool IsHosting() const;
  // Moves one kind of input from the drained set; which buffer of a set is given by the member.
  template <typename BufferType>
  bool DrainInput(BufferType ReceiveSet::*pMember, BufferType& oInput, bool bRecords, unsigned int& iQuota);
  // What the connection holds, by buffer. Each slot is written by the thread that changes those
  // buffers (a receive set's under its lock).
  enum HeldSlot : unsigned int { kHeldWorking, kHeldSetA, kHeldSetB, kHeldInputs, kHeldSlots };
  // Sets one slot and the connection manager's total with it; the connection's new sum. Nothing
  // changes once the holdings were given back.
  unsigned int SetHeld(HeldSlot eSlot, unsigned int iBytes);
  // The slots' sum, at most 0xFFFFFFFF (under the holdings' lock).
  unsigned int SumHeld() const;
  // What the frames of one batch of received bytes share: the local user and the host role, read once
  // for the batch, and the run of relayed 'M' frames for one user that follow each other, forwarded
  // as one append when the run ends, so that a burst costs one lock of the target's send buffer.
  struct RouteState {
    unsigned int iLocalUser = 0;
    bool bHosting = false;
    QBINRequest* pRunTo = nullptr;
    unsigned int iRunTarget = 0;
    unsigned int iRunStart = 0;
    unsigned int iRunSize = 0;
  };
  // Routes one complete frame at iStart; a relayed 'M' frame may join or start the run instead.
  void RouteFrame(EngineCore::Buffer& oSource, unsigned int iStart, unsigned int iLength,
                  EngineCore::CommandBuffer* pAI, EngineCore::CommandBuffer* pSystem, EngineCore::Buffer* pStream,
                  RouteState& oState);
  static void FlushRelayRun(EngineCore::Buffer const& oSource, RouteState& oState);
  // Sends a SessionLeave for the owner at once, behind any bytes still waiting.
  void SendLeave();
  // Under the send lock: whether iLength more bytes may be queued. A dead connection takes none; one
  // whose peer would have more than kMaxPendingBytes waiting is dropped (its buffers freed, marked
  // dead, the connection thread woken to close it) and takes none.
  bool AdmitToSend(unsigned int iLength);
  // The peer's address, or the SOCKS proxy's with bViaProxy when one is set (resolved address kept).
  bool InitAddress(std::uint32_t& iAddress, bool bViaProxy);
  void MarkFailed();
  // After a frame thread's append to a send buffer that was empty: the connection thread's wait ends.
  void WakeSender(bool bWasEmpty) const;

  std::atomic<bool> bPingPending{false};
  std::atomic<bool> bDistant{true};
  std::atomic<bool> bAdditionalConnection{false};
  std::atomic<unsigned int> iGameUserOwner{0};
  EngineCore::Buffer oWorkingBuffer;
  std::atomic<double> fIdleStart;
  std::atomic<double> fFailureStart;
  std::atomic<unsigned int> iFailureCount{0};
  EngineCore::CommandBuffer oSystemInput;
  EngineCore::CommandBuffer oAIInput;
  EngineCore::Buffer oStreamInput;
  ReceiveSet aSets[2];  // [0] is set A
  // True: the connection thread fills set A and the frame thread drains set B.
  std::atomic<bool> bReceiveSelector{true};
  EngineCore::Buffer oMessageSendBuffer;
  mutable EngineCore::Thread::Mutex oSendLock;
  EngineCore::Buffer oStreamSendBuffer;
  NetworkManager* pNetworkManager;
  mutable EngineCore::Thread::Mutex oSocketLock;
  EngineCore::String sHostName;
  unsigned short iHostPort = kNoPort;
  Protocol eProtocol;
  EngineCore::String sPeerID;
  std::atomic<int> iSocket;
  std::atomic<bool> bFailed{false};
  std::atomic<bool> bPeerGone{false};
  // Also set by the frame thread, when a host refuses what the peer claims.
  std::atomic<bool> bDead{false};
  std::atomic<bool> bRefused{false};
  std::atomic<bool> bLeaveTold{false};
  // When the incomplete frame at the front of the working buffer began to arrive; negative when none.
  std::atomic<double> fPartialSince{-1.0};
  // Whether the last SplitWorkingBuffer walked at least one complete frame.
  std::atomic<bool> bFrameSplit{false};
  mutable EngineCore::Thread::Mutex oHeldLock;
  unsigned int aHeld[kHeldSlots] = {};
  bool bHeldReleased = false;
  std::uint32_t iResolvedAddress = 0;
  std::uint32_t iPeerAddress = 0;
  bool bStreamClaimRefused = false;
};

}  // namespace Veldra::ClientCore
