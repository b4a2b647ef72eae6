#include "Network/QBINRequest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Game/GameManager.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"
#include "Network/QBINTestPeer.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::Buffer;
using EngineCore::CommandBuffer;
using MB = QBINMessageBuilder;
using Testing::BufferBytes;
using Testing::QBINBytes;
using Testing::QBINRecord;
using Testing::QBINUInt32;


void Put(Buffer& o, std::string const& s) { o.AddData(static_cast<unsigned int>(s.size()), s.data()); }

class QBINRequestTest : public testing::Test {
protected:
  void SetUp() override {
    oNetwork.Init(nullptr, &oGame);
    oGame.SetLocalUserID(3);
  }
  GameManager oGame;
  NetworkManager oNetwork;
  QBINRequest oRequest{&oNetwork, -1, QBINRequest::kProtocolTCP};
};

TEST_F(QBINRequestTest, FramesAreRoutedByKindAndPartialFramesWait) {
  std::string const sToMe = QBINBytes('M', 9, 3, QBINRecord(17, 3, "hi"));
  std::string const sBroadcast = QBINBytes('C', 9, 3, QBINRecord(34, 12, "yo"));
  std::string const sSystem = QBINBytes('S', 9, MB::kCommandServerPing, "");
  std::string const sStream = QBINBytes('N', 9, 0, QBINUInt32(2) + QBINUInt32(8000 | (1u << 16)) + "ab");
  std::string const sOther = QBINBytes('M', 9, 4, QBINRecord(17, 4, "no"));
  std::string const sLater = QBINBytes('M', 9, 3, QBINRecord(17, 3, "later"));
  Buffer oSource;
  Put(oSource, "noise" + sToMe + sBroadcast + sSystem + sStream + sOther + sLater.substr(0, 20));
  CommandBuffer oAI, oSystem;
  Buffer oStream;
  unsigned int const iConsumed = oRequest.SplitWorkingBuffer(oSource, &oAI, &oSystem, &oStream);
  EXPECT_EQ(iConsumed, oSource.GetDataSize() - 20);
  // The 'C' record is delivered as a message of kind 17 to the local user; a client drops an 'M' for
  // another user.
  EXPECT_EQ(BufferBytes(oAI), QBINRecord(17, 3, "hi") + QBINRecord(17, 3, "yo"));
  EXPECT_EQ(BufferBytes(oSystem), sSystem);
  EXPECT_EQ(BufferBytes(oStream), sStream);
}

TEST_F(QBINRequestTest, RecordsThatDoNotFillTheirFrameAreDropped) {
  // Payloads shorter than a record, a record size other than L - 2 each way, then one good frame.
  std::string sTooLong = QBINRecord(17, 3, "abc");
  sTooLong[0] = 40;
  std::string sTooShort = QBINRecord(17, 3, "abc");
  sTooShort[0] = 2;
  Buffer oSource;
  Put(oSource, QBINBytes('B', 9, 3, std::string("\x01\x00\x11", 3)) + QBINBytes('C', 9, 3, "") +
                   QBINBytes('B', 9, 3, sTooLong) + QBINBytes('M', 9, 3, sTooShort) +
                   QBINBytes('M', 9, 3, QBINRecord(17, 3, "ok")));
  CommandBuffer oAI;
  EXPECT_EQ(oRequest.SplitWorkingBuffer(oSource, &oAI, nullptr, nullptr), oSource.GetDataSize());
  EXPECT_EQ(BufferBytes(oAI), QBINRecord(17, 3, "ok"));
}

TEST_F(QBINRequestTest, AnOversizedFrameDropsTheConnection) {
  Buffer oSource;
  std::string sHeader = QBINBytes('M', 9, 3, "");
  unsigned int const iLength = (1u << 20) + 1;
  sHeader.replace(5, 4, QBINUInt32(iLength));
  Put(oSource, QBINBytes('S', 9, MB::kCommandServerPong, "") + sHeader);
  CommandBuffer oAI, oSystem;
  EXPECT_EQ(oRequest.SplitWorkingBuffer(oSource, &oAI, &oSystem, nullptr), oSource.GetDataSize());
  EXPECT_TRUE(oRequest.HasFailed());
  EXPECT_TRUE(oRequest.IsDead());
}

// What waits for a peer is bounded: the message and stream buffers count together, whichever path
// queued the bytes (a message, a relayed broadcast, a stream); an append that reaches the cap is
// kept, one byte past it drops the connection and frees what waited, and nothing more is queued for
// it.
TEST_F(QBINRequestTest, APeerWithMoreThanTheCapWaitingIsDropped) {
  unsigned int const kCap = QBINRequest::kMaxPendingBytes;
  struct Row {
    unsigned int iMessage, iStream;
    bool bStreamFirst, bBroadcast, bDropped;
  };
  for (Row const& r : {Row{kCap - 1, 0, false, false, false}, Row{kCap, 0, false, false, false},
                       Row{kCap + 1, 0, false, false, true}, Row{kCap - 10, 10, false, false, false},
                       Row{kCap - 10, 11, false, false, true}, Row{11, kCap - 10, true, false, true},
                       Row{kCap, 0, false, true, false}, Row{kCap + 1, 0, false, true, true},
                       Row{kCap - 10, 11, true, true, true}}) {
    SCOPED_TRACE(std::to_string(r.iMessage) + (r.bBroadcast ? " broadcast + " : " + ") + std::to_string(r.iStream));
    QBINRequest oPeer(&oNetwork, -1, QBINRequest::kProtocolTCP);
    std::string const sMessage(r.iMessage, 'm'), sStream(r.iStream, 's');
    if (r.bStreamFirst) oPeer.SendStream(r.iStream, sStream.data());
    if (r.bBroadcast)
      oPeer.SendBroadcastAIMessages(r.iMessage, sMessage.data());
    else
      oPeer.SendAIMessages(r.iMessage, sMessage.data());
    if (!r.bStreamFirst && r.iStream) oPeer.SendStream(r.iStream, sStream.data());
    EXPECT_EQ(oPeer.IsDead(), r.bDropped);
    EXPECT_EQ(oPeer.HasDataToSend(), !r.bDropped);
    if (!r.bDropped) continue;
    oPeer.SendSystemMessage(MB::kCommandServerPong);
    oPeer.SendStream(4, "late");
    EXPECT_FALSE(oPeer.HasDataToSend()) << "a dropped peer is sent nothing more";
  }
}

// The client's request to a loop-back peer, receiving on the frame thread as the connection thread
// would.
class QBINReceivingTest : public QBINRequestTest {
protected:
  void SetUp() override {
    QBINRequestTest::SetUp();
    Connect();
  }
  // A new request, connected to a new peer.
  void Connect() {
    oNetwork.GetQBINConnectionManager()->Reset();
    pPeer = std::make_unique<Testing::QBINPeer>();
    pRequest = oNetwork.GetQBINConnectionManager()->GetLocalBufferRequest();
    pRequest->SetHost("127.0.0.1", pPeer->Listen());
    ASSERT_TRUE(pRequest->TCP_Connect());
    ASSERT_TRUE(pPeer->Accept());
  }
  // The peer sends the bytes (on a thread of its own: the socket takes only so much before it is
  // read) while the request receives until they are held (iHeld of them, when a frame leaves its
  // header behind) or it is dropped; false when neither happened.
  bool SendAndReceive(std::string const& sBytes, unsigned int iHeld = 0) {
    std::thread oSender([&] { pPeer->Send(sBytes); });
    bool const bHeld = ReceiveHeld(iHeld ? iHeld : static_cast<unsigned int>(sBytes.size()));
    oSender.join();
    return bHeld;
  }
  bool ReceiveHeld(unsigned int iBytes) {
    unsigned int const iWanted = pRequest->GetHeldBytes() + iBytes;
    auto const oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pRequest->IsDead() && std::chrono::steady_clock::now() < oEnd) {
      if (!pRequest->Receive()) return pRequest->IsDead();
      if (pRequest->GetHeldBytes() >= iWanted) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return pRequest->IsDead();
  }
  std::unique_ptr<Testing::QBINPeer> pPeer;
  QBINRequest* pRequest = nullptr;
};

// A stream frame of exactly iSize bytes.
std::string StreamFrame(unsigned int iSize) {
  unsigned int const iData = iSize - MB::kFrameHeaderSize - 8;
  return QBINBytes('N', 9, 0, QBINUInt32(iData) + QBINUInt32(11025 | (1u << 16)) + std::string(iData, 'v'));
}

// What a connection received and the frame thread has not processed is bounded: its working buffer
// (an incomplete frame, a stray byte), its receive sets and its inputs count together. Held bytes at
// the cap are kept; one byte past it drops the peer, gives everything back and closes the socket.
TEST_F(QBINReceivingTest, APeerHoldingMoreThanTheCapReceivedIsDropped) {
  unsigned int const kCap = QBINRequest::kMaxReceivedBytes;
  unsigned int const kFrame = MB::kMaxFramePayload + MB::kFrameHeaderSize;
  // A message for the local user: its record alone goes to the AI receive set and input.
  std::string const sRecord = QBINRecord(17, 3, std::string(60000, 'm'));
  struct Row {
    char const* pCase;
    unsigned int iLoose;  // bytes of an incomplete frame or stray bytes after the whole frames
    char iDrainFirst;     // the kind of the first frame, moved to its input before the others arrive (0: none)
    bool bDropped;
  };
  for (Row const& r : {Row{"whole frames at the cap", 0, 0, false}, Row{"one stray byte at the cap", 1, 0, false},
                       Row{"one stray byte past it", 2, 0, true}, Row{"an incomplete frame past it", 40, 0, true},
                       Row{"in the stream input and the sets at the cap", 1, 'N', false},
                       Row{"in the stream input and the sets past it", 2, 'N', true},
                       Row{"in the AI input and the sets at the cap", 1, 'M', false},
                       Row{"in the AI input and the sets past it", 2, 'M', true}}) {
    SCOPED_TRACE(r.pCase);
    ASSERT_NO_FATAL_FAILURE(Connect());
    Testing::LogRecorder oLog;
    // A first frame, then frames of the largest size and one that bring what is held to the cap less
    // one byte.
    bool const bMessageFirst = r.iDrainFirst == 'M';
    std::string const sFirst = bMessageFirst ? QBINBytes('M', 9, 3, sRecord) : StreamFrame(kFrame);
    unsigned int const iFirstHeld = bMessageFirst ? static_cast<unsigned int>(sRecord.size()) : kFrame;
    std::string sRest;
    for (unsigned int iLeft = kCap - 1 - iFirstHeld; iLeft;) {
      unsigned int const iSize = iLeft < kFrame ? iLeft : kFrame;
      sRest += StreamFrame(iSize);
      iLeft -= iSize;
    }
    std::string sLoose = r.iLoose > 3 ? QBINBytes('N', 9, 0, std::string(r.iLoose, 'p')).substr(0, r.iLoose)
                                      : std::string(r.iLoose, 'x');
    ASSERT_TRUE(SendAndReceive(sFirst, iFirstHeld));
    if (r.iDrainFirst) {
      // The first call flips to the set the frame is in, the second takes it; nothing processes it (a
      // game that does not run leaves its records in the AI input).
      auto Drain = [&] { return bMessageFirst ? pRequest->GetInputAIMessages() : pRequest->GetInputStream(); };
      Drain();
      EXPECT_TRUE(Drain());
      pRequest->NoteInputProcessed();
      EXPECT_EQ(bMessageFirst ? pRequest->GetAIInput().GetDataSize() : pRequest->GetStreamInput().GetDataSize(),
                iFirstHeld);
    }
    ASSERT_TRUE(SendAndReceive(sRest + sLoose));
    EXPECT_EQ(pRequest->IsDead(), r.bDropped);
    if (r.bDropped) {
      EXPECT_EQ(pRequest->GetHeldBytes(), 0u);
      EXPECT_EQ(oNetwork.GetQBINConnectionManager()->GetHeldBytes(), 0u);
      EXPECT_TRUE(pPeer->IsClosedByFarSide());
      EXPECT_TRUE(oLog.Has("116:QBIN peer sends faster than the game takes its frames in: dropped"));
    } else {
      EXPECT_EQ(pRequest->GetHeldBytes(), kCap - 1 + r.iLoose);
      EXPECT_EQ(oNetwork.GetQBINConnectionManager()->GetHeldBytes(), kCap - 1 + r.iLoose);
    }
  }
}

// The working buffer holds what arrived, not a block reserved ahead, and gives a large block back once
// the frame it held is taken.
TEST_F(QBINReceivingTest, TheWorkingBufferGrowsWithWhatArrives) {
  std::string const sFrame = StreamFrame(600000);
  ASSERT_TRUE(SendAndReceive(sFrame.substr(0, 100)));
  EXPECT_LE(pRequest->GetWorkingBuffer().GetAllocSize(), QBINRequest::kKeptRoom);
  ASSERT_TRUE(SendAndReceive(sFrame.substr(100, 400000)));
  EXPECT_LE(pRequest->GetWorkingBuffer().GetAllocSize(), 400100 + QBINRequest::kKeptRoom);
  ASSERT_TRUE(SendAndReceive(sFrame.substr(400100)));
  EXPECT_EQ(pRequest->GetWorkingBuffer().GetDataSize(), 0u);
  EXPECT_EQ(pRequest->GetWorkingBuffer().GetAllocSize(), 0u);
  EXPECT_EQ(pRequest->GetHeldBytes(), sFrame.size());
}

double fTestNow = 0.0;

// A frame that arrives in two pieces is split only once the second has come, and only then does the
// idle timer restart; bytes without a magic, dropped, restart nothing.
TEST_F(QBINReceivingTest, AFrameInTwoPiecesIsSplitAndRestartsTheIdleTimerOnlyWhenWhole) {
  fTestNow = 100.0;
  QBINRequest::SetClockForTesting([] { return fTestNow; });
  pRequest->ResetIdleTimeOut();
  pRequest->SetPingPending(true);
  std::string const sFrame = QBINBytes('S', 9, MB::kCommandServerPong, "");
  fTestNow = 125.0;
  // All but the last three (which might begin a magic) are dropped.
  ASSERT_TRUE(SendAndReceive(std::string(10, 'z'), 3));
  EXPECT_EQ(pRequest->GetWorkingBuffer().GetDataSize(), 3u);
  EXPECT_TRUE(pRequest->IdleTimeOut());
  EXPECT_TRUE(pRequest->IsPingPending());
  // The frame's start drops them.
  ASSERT_TRUE(SendAndReceive(sFrame.substr(0, 10), 7));
  EXPECT_EQ(pRequest->GetWorkingBuffer().GetDataSize(), 10u);
  EXPECT_TRUE(pRequest->IdleTimeOut());
  EXPECT_TRUE(pRequest->IsPingPending());
  ASSERT_TRUE(SendAndReceive(sFrame.substr(10)));
  EXPECT_EQ(pRequest->GetWorkingBuffer().GetDataSize(), 0u);
  EXPECT_EQ(pRequest->GetIdleTime(), 0.0);
  EXPECT_FALSE(pRequest->IsPingPending());
  QBINRequest::SetClockForTesting(nullptr);
  pRequest->GetInputSystemMessages();
  EXPECT_TRUE(pRequest->GetInputSystemMessages());
  EXPECT_EQ(BufferBytes(pRequest->GetSystemInput()), sFrame);
}

TEST_F(QBINRequestTest, TheLoopBackFeedsItsOwnInputsAndStampsBroadcastsForItsOwner) {
  oRequest.SetDistant(false);
  oRequest.SetGameUserOwner(7);
  std::string const sFrame = QBINBytes('B', 9, 12, QBINRecord(34, 12, "xy"));
  oRequest.SendBroadcastAIMessages(static_cast<unsigned int>(sFrame.size()), sFrame.data());
  EXPECT_EQ(BufferBytes(oRequest.GetAIInput()), QBINRecord(17, 7, "xy"));
  oRequest.SendStream(4, "abcd");
  EXPECT_EQ(BufferBytes(oRequest.GetStreamInput()), "abcd");
}

TEST_F(QBINRequestTest, ADistantBroadcastCarriesItsOwnerAsTarget) {
  QBINConnectionManager& oSessions = *oNetwork.GetQBINConnectionManager();
  Testing::QBINPeer oPeer;
  std::uint16_t const iPort = oPeer.Listen();
  QBINRequest* pRequest = oSessions.GetLocalBufferRequest();
  pRequest->SetHost("127.0.0.1", iPort);
  ASSERT_TRUE(pRequest->TCP_Connect());
  ASSERT_TRUE(oPeer.Accept());
  pRequest->SetGameUserOwner(7);
  std::string const sFrame = QBINBytes('B', 9, 12, QBINRecord(34, 12, "xy"));
  pRequest->SendBroadcastAIMessages(static_cast<unsigned int>(sFrame.size()), sFrame.data());
  ASSERT_TRUE(pRequest->Send());
  Testing::QBINFrame oFrame;
  ASSERT_TRUE(oPeer.Read(oFrame));
  EXPECT_EQ(oFrame.iTarget, 7u);
  EXPECT_EQ(oFrame.sPayload, QBINRecord(34, 12, "xy"));

  // Received bytes go to the set the connection thread fills; the frame thread flips to it once the
  // set it drains is empty.
  std::string const sArrivals = QBINBytes('M', 9, 3, QBINRecord(17, 3, "a")) + QBINBytes('S', 9, MB::kCommandServerPong, "");
  oPeer.Send(sArrivals);
  for (int i = 0; i < 500 && pRequest->GetWorkingBuffer().GetDataSize() < sArrivals.size(); ++i) {
    Testing::QBINFrame oNone;
    oPeer.Read(oNone, 5);
    pRequest->TCP_ReceiveData(&pRequest->GetWorkingBuffer());
  }
  ASSERT_TRUE(pRequest->Receive());
  EXPECT_EQ(pRequest->GetWorkingBuffer().GetDataSize(), 0u);
  // Selector true: set A is filled; set B is empty, so the first call only flips.
  EXPECT_FALSE(pRequest->GetInputAIMessages());
  EXPECT_TRUE(pRequest->GetInputAIMessages());
  EXPECT_EQ(BufferBytes(pRequest->GetAIInput()), QBINRecord(17, 3, "a"));
  EXPECT_TRUE(pRequest->GetInputSystemMessages());
  EXPECT_EQ(BufferBytes(pRequest->GetSystemInput()), QBINBytes('S', 9, MB::kCommandServerPong, ""));
}

TEST_F(QBINRequestTest, ListenersRefuseBadPortsAndRequestsWithoutPeersAreNotValid) {
  Testing::LogRecorder oLog;
  EXPECT_FALSE(oRequest.IsValid());
  EXPECT_FALSE(oRequest.TCP_CreateHost(0));
  EXPECT_TRUE(oLog.Has("116:Cannot create listener  : invalid port."));
  oRequest.SetHost("LocalHost", 5000);
  EXPECT_FALSE(oRequest.IsValid());
  oRequest.SetHost("127.0.0.1", QBINRequest::kNoPort);
  EXPECT_FALSE(oRequest.IsValid());
  oRequest.SetHost("127.0.0.1", 5000);
  EXPECT_TRUE(oRequest.IsValid());
}

// A listener refuses a port another socket listens on, naming the failed step and keeping the port; one
// that opens takes this machine's address as its host and is reached on the port.
TEST_F(QBINRequestTest, AListenerNamesTheFailedStepOrTakesThisMachinesAddress) {
  Testing::QBINPeer oBusy;
  std::uint16_t const iBusy = oBusy.Listen();
  std::uint16_t iFree = 0;
  {
    Testing::QBINPeer oProbe;
    iFree = oProbe.Listen();
  }
  struct Row {
    std::uint16_t iPort;
    bool bAnswer;
    std::string sLog;
  } const aRows[] = {
      {iBusy, false, "116:Cannot bind listener (error code : "},
      {iFree, true, "116:Server created on port " + std::to_string(iFree) + "."},
  };
  for (Row const& c : aRows) {
    SCOPED_TRACE(c.sLog);
    Testing::LogRecorder oLog;
    QBINRequest oListener(&oNetwork, -1, QBINRequest::kProtocolTCP);
    EXPECT_EQ(oListener.TCP_CreateHost(c.iPort), c.bAnswer);
    EXPECT_EQ(oListener.GetHostPort(), c.iPort);
    bool bLogged = false;
    for (std::string const& sLine : oLog.Lines()) bLogged = bLogged || sLine.rfind(c.sLog, 0) == 0;
    EXPECT_TRUE(bLogged);
    EXPECT_EQ(oListener.Connected(), c.bAnswer);
    if (!c.bAnswer) continue;
    EXPECT_STREQ(oListener.GetHostName().GetBuffer(), NetworkManager::GetCurrentIP().GetBuffer());
    Testing::QBINPeer oCaller;
    EXPECT_TRUE(oCaller.Connect(c.iPort));
  }
}

// A connect that finds no listener refuses the request unless the host says it can wake the
// connection; a new host clears refused, and a connect that succeeds clears it too.
TEST_F(QBINRequestTest, AFailedConnectRefusesUnlessTheHostCanWakeTheConnection) {
  std::uint16_t iClosed = 0;
  {
    Testing::QBINPeer oProbe;
    iClosed = oProbe.Listen();
  }
  auto const pAnswer = [](void* pUser) { return *static_cast<bool*>(pUser); };
  for (bool bWakes : {false, true}) {
    SCOPED_TRACE(bWakes ? "the host wakes it" : "no wake-up");
    bool bAnswer = bWakes;
    oNetwork.SetNetwork_WakeUpConnectionCallback(pAnswer, &bAnswer);
    QBINRequest oClient(&oNetwork, -1, QBINRequest::kProtocolTCP);
    oClient.SetHost("127.0.0.1", iClosed);
    EXPECT_FALSE(oClient.TCP_Connect());
    EXPECT_FALSE(oClient.Connected());
    EXPECT_EQ(oClient.IsDead(), !bWakes);
    Testing::QBINPeer oServer;
    oClient.SetHost("127.0.0.1", oServer.Listen());
    EXPECT_FALSE(oClient.IsDead());
    bAnswer = false;
    EXPECT_TRUE(oClient.TCP_Connect());
    EXPECT_FALSE(oClient.IsDead());
  }
  oNetwork.SetNetwork_WakeUpConnectionCallback(nullptr, nullptr);
}

// Only TCP has a transport: every dispatcher of another protocol does nothing and answers false, 0 or
// -1; TCP's ping answers -1 without a connection and otherwise measures from the own address (here the
// server's own, which is no distance at all).
TEST_F(QBINRequestTest, TheDispatchersActForTCPOnly) {
  QBINConnectionManager::LANSearchSettings oSettings;
  ASSERT_EQ(inet_pton(AF_INET, "127.0.0.1", &oSettings.iOwnAddress), 1);
  oNetwork.GetQBINConnectionManager()->SetLANSearchSettings(oSettings);
  Buffer oBytes;
  Put(oBytes, "x");
  struct Row {
    char const* pName;
    QBINRequest::Protocol eProtocol;
    bool bConnected;
    std::function<double(QBINRequest&)> fCall;
    double fAnswer;
  } const aRows[] = {
      {"Stop", QBINRequest::kProtocolBLT, true, [](QBINRequest& r) { return double(r.Stop()); }, 0},
      {"Connect", QBINRequest::kProtocolPSP, false, [](QBINRequest& r) { return double(r.Connect()); }, 0},
      {"Disconnect", QBINRequest::kProtocolWII, true, [](QBINRequest& r) { return double(r.Disconnect()); }, 0},
      {"Reconnect", QBINRequest::kProtocolBLT, false, [](QBINRequest& r) { return double(r.Reconnect()); }, 0},
      {"CreateHost", QBINRequest::kProtocolBLT, false,
       [](QBINRequest& r) { return double(r.CreateHost(r.GetHostPort())); }, 0},
      {"ReceiveData", QBINRequest::kProtocolBLT, true,
       [](QBINRequest& r) { return double(r.ReceiveData(&r.GetWorkingBuffer())); }, 0},
      {"SendData", QBINRequest::kProtocolBLT, true, [&](QBINRequest& r) { return double(r.SendData(oBytes)); }, 0},
      {"GetNetworkError", QBINRequest::kProtocolBLT, true, [](QBINRequest& r) { return double(r.GetNetworkError()); },
       0},
      {"Ping", QBINRequest::kProtocolBLT, true, [](QBINRequest& r) { return double(r.Ping()); }, -1},
      {"Ping, TCP without a connection", QBINRequest::kProtocolTCP, false,
       [](QBINRequest& r) { return double(r.Ping()); }, -1},
      {"Ping, TCP", QBINRequest::kProtocolTCP, true, [](QBINRequest& r) { return double(r.Ping()); }, 0},
  };
  for (Row const& c : aRows) {
    SCOPED_TRACE(c.pName);
    Testing::QBINPeer oServer;
    QBINRequest oTCP(&oNetwork, -1, QBINRequest::kProtocolTCP);
    oTCP.SetHost("127.0.0.1", oServer.Listen());
    if (c.bConnected) {
      ASSERT_TRUE(oTCP.TCP_Connect());
    }
    oTCP.SetProtocol(c.eProtocol);
    EXPECT_EQ(c.fCall(oTCP), c.fAnswer);
    // Another protocol leaves the TCP connection alone.
    EXPECT_EQ(oTCP.Connected(), c.bConnected);
  }
}

// A server that cannot be reached directly is reached through the SOCKS 4 proxy; a proxy that answers
// 0x5B fails the connect and leaves its denial as the network manager's error.
TEST_F(QBINRequestTest, AnUnreachableServerIsReachedThroughTheProxy) {
  Testing::LogRecorder oLog;
  for (unsigned char iAnswer : {0x5A, 0x5B}) {
    Testing::QBINPeer oProxy;
    std::uint16_t const iProxyPort = oProxy.Listen();
    std::uint16_t iClosed = 0;
    {
      Testing::QBINPeer oProbe;
      iClosed = oProbe.Listen();
    }
    oNetwork.SetSocks("127.0.0.1", iProxyPort);
    QBINRequest oViaProxy(&oNetwork, -1, QBINRequest::kProtocolTCP);
    oViaProxy.SetHost("127.0.0.1", iClosed);
    bool bConnected = false;
    std::thread oClient([&] { bConnected = oViaProxy.TCP_Connect(); });
    ASSERT_TRUE(oProxy.Accept());
    std::string sAsked;
    char aByte;
    while (sAsked.size() < 9 && recv(oProxy.GetConnection(), &aByte, 1, 0) == 1) sAsked += aByte;
    EXPECT_EQ(sAsked, std::string("\x04\x01", 2) + char(iClosed >> 8) + char(iClosed & 0xFF) +
                          std::string("\x7F\x00\x00\x01\x00", 5));
    oProxy.Send(std::string("\x00", 1) + char(iAnswer) + std::string(6, '\0'));
    oClient.join();
    EXPECT_EQ(bConnected, iAnswer == 0x5A);
    EXPECT_EQ(oViaProxy.Connected(), iAnswer == 0x5A);
  }
  oNetwork.RunOneFrame();
  EXPECT_TRUE(oLog.Has("116:Proxy NetworkRequest Denied"));
}

}  // namespace
}  // namespace Veldra::ClientCore
