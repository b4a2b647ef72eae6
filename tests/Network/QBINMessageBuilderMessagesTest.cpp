// The frames that carry the game between users: AI message records in 'M' and 'B' frames, voice in
// 'N' frames, the voice frames a connection received, and both end to end between a host and a client
// engine on 127.0.0.1 (one process: the two engines share the kernel and its sound device), and an
// event sent through the server from a script or a plug-in.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Game/GameManager.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network.h"
#include "HighLevel/Scripting/Server/AIScriptAPI_Server.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SoundKernel.h"
#include "Network/HostAndGuestGames.h"
#include "Network/NetworkManager.h"
#include "Network/NetworkTestSupport.h"
#include "Network/QBINConnectionManager.h"
#include "Network/QBINMessageBuilder.h"
#include "Network/QBINTestPeer.h"
#include "Support/GameFileBytes.h"
#include "Support/SoundOutput.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::Buffer;
using EngineCore::CommandBuffer;
using MB = QBINMessageBuilder;
using Testing::BufferBytes;
using Testing::FreePort;
using Testing::QBINBytes;
using Testing::QBINRecord;
using Testing::QBINString;
using Testing::QBINUInt32;

CommandBuffer Queue(std::string const& s) {
  CommandBuffer o;
  o.AddData(static_cast<unsigned int>(s.size()), s.data());
  return o;
}

TEST(QBINMessageBuilderMessagesTest, AUserEventLeavesAsAMessageAndASceneRecordAlsoStays) {
  std::string const sEvent = QBINRecord(17, 7, "abc");
  std::string const sScene = QBINRecord(34, 5, "xy");
  CommandBuffer oQueue = Queue(sEvent + sScene);
  Buffer oOut;
  EXPECT_TRUE(MB::BuildAIMessage_BIN(&oQueue, 3, 7, &oOut));
  EXPECT_EQ(BufferBytes(oOut), QBINBytes('M', 3, 7, sEvent));
  EXPECT_EQ(oQueue.GetReadCursorPosition(), sEvent.size());
  oOut.Empty(false);
  EXPECT_FALSE(MB::BuildAIMessage_BIN(&oQueue, 3, 5, &oOut));
  EXPECT_EQ(BufferBytes(oOut), QBINBytes('B', 3, 5, sScene));
  EXPECT_EQ(oQueue.GetReadCursorPosition(), sEvent.size()) << "delivered here too";
  // Without an output the record is only stepped over.
  EXPECT_TRUE(MB::BuildAIMessage_BIN(&oQueue, 3, 5, nullptr));
  EXPECT_EQ(oQueue.GetReadCursorPosition(), oQueue.GetSize());
  EXPECT_TRUE(MB::BuildAIMessage_BIN(nullptr, 3, 5, &oOut));

  // A record whose size field reaches past the queue is not sent, nor one cut inside its head.
  for (std::string const& sCut : {sEvent.substr(0, sEvent.size() - 1), std::string("\x05", 1)}) {
    CommandBuffer oCut = Queue(sCut);
    oOut.Empty(false);
    EXPECT_FALSE(MB::BuildAIMessage_BIN(&oCut, 3, 7, &oOut));
    EXPECT_EQ(oOut.GetDataSize(), 0u);
    EXPECT_EQ(oCut.GetReadCursorPosition(), 0u);
  }
}

TEST(QBINMessageBuilderMessagesTest, VoiceLeavesAsAStreamFrameBuiltInPlace) {
  Buffer oData;
  oData.AddData(4, "abcd");
  unsigned int const iFormat = 11025 | (1u << 16);
  EXPECT_TRUE(MB::BuildAudioStream_BIN(&oData, 6, 0, iFormat, &oData));
  EXPECT_EQ(BufferBytes(oData), QBINBytes('N', 6, 0, QBINUInt32(4) + QBINUInt32(iFormat) + "abcd"));
  EXPECT_TRUE(MB::BuildAudioStream_BIN(nullptr, 6, 0, iFormat, &oData));

  // Data a receiver would take for a peer that is not speaking QBIN is not sent.
  Buffer oLong;
  std::string const sLong(MB::kMaxFramePayload - 7, '\x55');
  oLong.AddData(static_cast<unsigned int>(sLong.size()), sLong.data());
  EXPECT_FALSE(MB::BuildAudioStream_BIN(&oLong, 6, 0, iFormat, &oData));
  EXPECT_EQ(oData.GetDataSize(), 0u);
  oLong.SetDataSize(MB::kMaxFramePayload - 8);
  EXPECT_TRUE(MB::BuildAudioStream_BIN(&oLong, 6, 0, iFormat, &oData));
  EXPECT_EQ(oData.GetDataSize(), MB::kMaxFramePayload + MB::kFrameHeaderSize);

  CommandBuffer oFrom = Queue("skip-rest"), oTo;
  oFrom.SetReadCursorPosition(5);
  EXPECT_TRUE(MB::GetBINCommand(&oFrom, &oTo));
  EXPECT_EQ(BufferBytes(oTo), "rest");
  EXPECT_FALSE(MB::GetBINCommand(nullptr, &oTo));
}

// A session's engine in this process: its game manager on the game, its network manager.
struct Engine {
  explicit Engine(EngineCore::Game* pGame) : pGame(pGame) {
    oNetwork.Init(nullptr, &oGame);
    oNetwork.SetSocks(EngineCore::String(), 0);
    oGame.InitGame(pGame, "");
  }
  ~Engine() {
    oNetwork.GetQBINConnectionManager()->Reset();
    oGame.InitGame(nullptr, "");
  }
  QBINConnectionManager& Sessions() { return *oNetwork.GetQBINConnectionManager(); }
  // The game's frame share of the session: messages taken from the connections, then delivered.
  void Frame() {
    oNetwork.RunOneFrame();
    EngineCore::Kernel::GetInstance()->SetCurrentGame(pGame);
    pGame->GetMessageManager()->FlushAIMessages();
  }

  EngineCore::Game* pGame;
  GameManager oGame;
  NetworkManager oNetwork;
};

// Runs both engines' frames until the condition holds (at most 5 s of real time).
bool Until(std::function<void()> const& oFrame, std::function<bool()> const& oDone) {
  auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!oDone()) {
    if (std::chrono::steady_clock::now() > oEnd) return false;
    oFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The client joins the host's session: it takes its id, then learns of the host's user.
void Join(Engine& oHost, Engine& oClient, std::uint16_t iPort) {
  oHost.Sessions().CreateHost(iPort);
  ASSERT_TRUE(oHost.Sessions().IsHosting());
  oClient.Sessions().SetHost("127.0.0.1", iPort);
  auto Frames = [&] {
    oHost.Frame();
    oClient.Frame();
  };
  ASSERT_TRUE(Until(Frames, [&] { return oClient.oGame.GetLocalUserID() != 0; }));
  oClient.Sessions().GetLocalBufferRequest()->SendSystemMessage(MB::kCommandSessionJoin);
  unsigned int const iHostUser = oHost.oGame.GetLocalUserID();
  ASSERT_TRUE(Until(Frames, [&] { return oClient.oGame.GetGameUser(iHostUser) != nullptr; }));
}

// The host plays the fixture's game, whose current user carries Hero; the client plays "Guest".
class QBINMessagesTest : public Testing::HostAndGuestGamesTest {
protected:
  void SetUp() override {
    HostAndGuestGamesTest::SetUp();
    if (!HasFatalFailure()) MakeCurrent();
  }
};

TEST_F(QBINMessagesTest, AUserEventPostedToTheHostsUserArrivesThroughAMessageFrame) {
  using EngineCore::AIRuntimeTesting::gCalls;
  {
    Engine oHost(pGame), oClient(pGuest);
    ASSERT_NO_FATAL_FAILURE(Join(oHost, oClient, FreePort()));
    unsigned int const iHostUser = oHost.oGame.GetLocalUserID();
    EngineCore::GamePlayer* pHostUser = pGuest->GetPlayer(iHostUser);
    ASSERT_NE(pHostUser, nullptr);
    // The engine restarted the host's game: its user takes the model now.
    ASSERT_NE(pGame->GetPlayer(iHostUser), nullptr);
    pGame->GetPlayer(iHostUser)->GetAIController()->AddAIInstance(pHero);

    // The client's script posts the event to the host's user; its own queue lets it go.
    oKernel.SetCurrentGame(pGuest);
    EngineCore::MessageManager* pMessages = pGuest->GetMessageManager();
    pMessages->PushMessageArgument("onHit");
    pMessages->PushMessageArgument(7.0f);
    pMessages->PushMessageArgument("far");
    ASSERT_TRUE(pMessages->SendAIMessage(pHostUser, "Hero", EngineCore::MessageManager::kTypeUserEvent));
    gCalls.clear();
    pMessages->FlushAIMessages();
    EXPECT_EQ(pMessages->GetAIMessageBufferSize(), 0u);
    EXPECT_TRUE(gCalls.empty());

    auto Frames = [&] {
      oClient.Frame();
      oHost.Frame();
    };
    EXPECT_TRUE(Until(Frames, [&] { return !gCalls.empty(); }));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Hero.onHit(7,\"far\")"}));
  }
}

// A scene's record leaves for the server as a 'B' frame and stays in the queue for the users here.
TEST_F(QBINMessagesTest, ASceneRecordLeavesAsASceneBroadcastAndIsDeliveredHereToo) {
  Testing::QBINPeer oServer;
  std::uint16_t const iPort = oServer.Listen();
  ASSERT_NE(iPort, 0);
  Engine oClient(pGuest);
  oClient.Sessions().SetHost("127.0.0.1", iPort);
  ASSERT_TRUE(oServer.Accept());
  oKernel.GetNetworkInfos()->iCurrentSessionStatus = 2;
  std::string const sRecord = QBINRecord(34, 5, "xy");
  CommandBuffer oQueue = Queue(sRecord);
  EXPECT_FALSE(oClient.oGame.SendAIMetaMessage(&oQueue));
  EXPECT_EQ(oQueue.GetReadCursorPosition(), 0u);
  Testing::QBINFrame oFrame;
  ASSERT_TRUE(oServer.ReadKind('B', oFrame));
  EXPECT_EQ(oFrame.iTarget, 5u);
  EXPECT_EQ(oFrame.sPayload, sRecord);
}

// The records one frame's input holds came from different users: a malformed one is dropped by
// itself, and the records before and after it are still queued.
TEST_F(QBINMessagesTest, AMalformedRecordOfABatchIsDroppedAloneAndTheOthersAreQueued) {
  Engine oClient(pGame);
  std::string const sName = QBINString("Hero");
  std::string const sFirst = QBINRecord(17, 0, sName + "\x01\x09" + QBINString("onHit"));
  std::string const sSecond = QBINRecord(17, 0, sName + "\x02\x09" + QBINString("onHit") + "\x01\x01");
  std::vector<std::pair<char const*, std::string>> const aBad = {
      {"no name argument", QBINRecord(17, 0, sName + std::string(1, '\0'))},
      {"a name that is no text", QBINRecord(17, 0, sName + "\x01\x07" + QBINUInt32(5))},
      {"an argument past its record", QBINRecord(17, 0, sName + "\x02\x09" + QBINString("onHit") + "\x09")},
  };
  EngineCore::MessageManager* pMessages = pGame->GetMessageManager();
  for (auto const& [pWhat, sBad] : aBad) {
    pMessages->FlushAIMessages();
    ASSERT_EQ(pMessages->GetAIMessageBufferSize(), 0u);
    CommandBuffer oInput = Queue(sFirst + sBad + sSecond);
    MB::ProcessAIMessages(&oInput, &oClient.oNetwork);
    EXPECT_EQ(oInput.GetSize(), 0u) << pWhat;
    EXPECT_EQ(pMessages->GetAIMessageBufferSize(), sFirst.size() + sSecond.size()) << pWhat;
  }
  pMessages->FlushAIMessages();
  // A size field that reaches past the input ends the batch: what is before it still goes in.
  std::string const sCut = sSecond.substr(0, sSecond.size() - 1);
  CommandBuffer oInput = Queue(sFirst + sCut);
  MB::ProcessAIMessages(&oInput, &oClient.oNetwork);
  EXPECT_EQ(pMessages->GetAIMessageBufferSize(), sFirst.size());
  pMessages->FlushAIMessages();
}

// A user that floods the host's user with valid records, as fast as the loop-back takes them, costs
// each frame no more than its share of records, holds no more than the receive cap at the host and is
// dropped there (once, one warning); another user is served meanwhile and hears that it left.
TEST_F(QBINMessagesTest, AUserFloodingTheHostsUserIsDroppedWhileEachFrameTakesItsShare) {
  // Made first: it hears the host's connection thread until the host is gone.
  Testing::LogRecorder oLog;
  Engine oHost(pGame);
  std::uint16_t const iPort = FreePort();
  oHost.Sessions().CreateHost(iPort);
  ASSERT_TRUE(oHost.Sessions().IsHosting());
  Testing::QBINPeer oFlooder, oHonest;
  unsigned int aIDs[2] = {0, 0};
  Testing::QBINPeer* aUsers[2] = {&oFlooder, &oHonest};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(aUsers[i]->Connect(iPort));
    aUsers[i]->Send(QBINBytes('S', 0, MB::kCommandSessionGetList, QBINUInt32(pGame->GetNetworkID())));
    Testing::QBINFrame oList;
    bool bRead = false;
    std::atomic<bool> bDone{false};
    std::thread oReader([&] {
      bRead = aUsers[i]->ReadSystem(MB::kCommandSessionGetList, oList);
      bDone = true;
    });
    Until([&] { oHost.Frame(); }, [&] { return bDone.load(); });
    oReader.join();
    ASSERT_TRUE(bRead && oList.sPayload.size() == 25);
    std::memcpy(&aIDs[i], &oList.sPayload[21], 4);
  }
  unsigned int const iHostUser = oHost.oGame.GetLocalUserID();
  std::string const sRecord = QBINRecord(17, iHostUser, QBINString("Hero") + "\x01\x09" + QBINString("onHit"));
  std::string sBurst;
  for (int i = 0; i < 2000; ++i) sBurst += QBINBytes('M', aIDs[0], iHostUser, sRecord);
  EngineCore::MessageManager* pMessages = pGame->GetMessageManager();
  unsigned int iMostRecords = 0;
  unsigned long long iMostHeld = 0;
  auto Frame = [&] {
    oHost.oNetwork.RunOneFrame();
    iMostHeld = std::max(iMostHeld, oHost.Sessions().GetHeldBytes());
    iMostRecords = std::max(iMostRecords, static_cast<unsigned int>(pMessages->GetAIMessageBufferSize() / sRecord.size()));
    pMessages->Reset();
  };
  // A first burst, more than a frame's share, is taken in over frames before the flood begins.
  oFlooder.Send(sBurst);
  ASSERT_TRUE(Until(Frame, [&] { return iMostRecords > 0; }));
  std::atomic<bool> bFlooding{true};
  std::thread oFlood([&] {
    std::size_t iAt = 0;
    while (bFlooding.load()) {
      ssize_t const iSent = send(oFlooder.GetConnection(), sBurst.data() + iAt, sBurst.size() - iAt, MSG_NOSIGNAL);
      if (iSent <= 0) break;
      iAt = (iAt + static_cast<std::size_t>(iSent)) % sBurst.size();
    }
  });
  // The other user pings at once and waits for its answer and for the news that the flooder left.
  oHonest.Send(QBINBytes('S', aIDs[1], MB::kCommandServerPing, ""));
  std::atomic<bool> bHeard{false};
  bool bPong = false, bLeft = false;
  std::thread oListener([&] {
    Testing::QBINFrame oFrame;
    while (!(bPong && bLeft) && oHonest.Read(oFrame, 30000)) {
      bPong = bPong || (oFrame.iKind == 'S' && oFrame.iTarget == MB::kCommandServerPong);
      bLeft = bLeft || (oFrame.iKind == 'S' && oFrame.iTarget == MB::kCommandSessionLeave && oFrame.iSender == aIDs[0]);
    }
    bHeard = true;
  });
  auto const oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!bHeard.load() && std::chrono::steady_clock::now() < oEnd) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  bFlooding = false;
  shutdown(oFlooder.GetConnection(), SHUT_RDWR);
  oFlood.join();
  shutdown(oHonest.GetConnection(), SHUT_RDWR);
  oListener.join();
  EXPECT_TRUE(bPong);
  EXPECT_TRUE(bLeft);
  EXPECT_EQ(iMostRecords, QBINConnectionManager::kMaxInputFramesPerConnection);
  EXPECT_LE(iMostHeld, QBINRequest::kMaxReceivedBytes + QBINRequest::kMaxReadBytes);
  EXPECT_EQ(oHost.oGame.GetGameUser(aIDs[0]), nullptr);
  EXPECT_NE(oHost.oGame.GetGameUser(aIDs[1]), nullptr);
  unsigned int iDropLines = 0;
  for (std::string const& s : oLog.Lines()) iDropLines += s.find("QBIN peer") != std::string::npos;
  EXPECT_EQ(iDropLines, 1u);
  EXPECT_TRUE(oLog.Has("116:QBIN peer sends faster than the game takes its frames in: dropped"));
}

// Both games know the network and server packages besides the fixture's ai package, so that a
// script of the client's user can send through the current server.
class QBINServerEventTest : public QBINMessagesTest {
protected:
  QBINServerEventTest() {
    // Listed before the fixture's allocation baseline, the ai package first.
    oAPI.RegisterPackage(&oAIPackage);
    oAPI.RegisterPackage(&EngineCore::AIScriptAPI_Network::oThePackage);
    oAPI.RegisterPackage(&EngineCore::AIScriptAPI_Server::oThePackage);
  }
  void SetUp() override {
    QBINMessagesTest::SetUp();
    if (!HasFatalFailure()) pGuest->GetAIStack()->LoadScriptAPI(&oAPI);
  }
};

// An event sent through the server by the client's user, from its script and from a plug-in, reaches
// the host's user with its values, carried by the session's connection.
TEST_F(QBINServerEventTest, AnEventThroughTheServerReachesTheOtherUsersModel) {
  using EngineCore::AIRuntimeTesting::gCalls;
  namespace Native = EngineCore::NativeTesting;
  {
    Engine oHost(pGame), oClient(pGuest);
    ASSERT_NO_FATAL_FAILURE(Join(oHost, oClient, FreePort()));
    EngineCore::GamePlayer* pHostUser = pGame->GetPlayer(oHost.oGame.GetLocalUserID());
    ASSERT_NE(pHostUser, nullptr);
    pHostUser->GetAIController()->AddAIInstance(pHero);
    EngineCore::AIModel* pCaller = Model("Caller");
    ASSERT_TRUE(pCaller->AddHandler("onGo", "", true, "",
                                    "server.sendEvent ( network.getCurrentServer ( ), \"Hero\", \"onHit\", 7, \"far\" )"));
    pCaller->Optimize();
    EngineCore::GamePlayer* pClientUser = pGuest->GetCurrentPlayer();
    ASSERT_NE(pClientUser, nullptr);
    ASSERT_EQ(pClientUser->GetID(), oClient.oGame.GetLocalUserID());
    pClientUser->GetAIController()->AddAIInstance(pCaller);
    auto Frames = [&] {
      oClient.Frame();
      oHost.Frame();
    };

    oKernel.SetCurrentGame(pGuest);
    EngineCore::MessageManager* pMessages = pGuest->GetMessageManager();
    pMessages->PushMessageArgument("onGo");
    ASSERT_TRUE(pMessages->SendAIMessage(pClientUser, "Caller", EngineCore::MessageManager::kTypeUserEvent));
    gCalls.clear();
    EXPECT_TRUE(Until(Frames, [&] { return !gCalls.empty(); }));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Hero.onHit(7,\"far\")"}));

    oKernel.SetCurrentGame(pGuest);
    void* const pServer = reinterpret_cast<void*>(std::uintptr_t(oKernel.GetNetworkInfos()->iCurrentServerID));
    ASSERT_NE(pServer, nullptr);
    gCalls.clear();
    Native::Call(VoxX::kSlot_server_sendEvent, {Native::HandleOf(EngineCore::Handle::kKindServer, pServer),
                                                Native::Text("Hero"), Native::Text("onHit"), Native::Number(8),
                                                Native::Text("near")});
    EXPECT_TRUE(Until(Frames, [&] { return !gCalls.empty(); }));
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Hero.onHit(8,\"near\")"}));
  }
}

// The host is user 0; a frame comes on the connection of user 9.
class QBINStreamTest : public QBINMessagesTest {
protected:
  void SetUp() override {
    QBINMessagesTest::SetUp();
    pEngine = std::make_unique<Engine>(pGame);
    pEngine->oGame.AddNewGameUser(9, 0);
    pEngine->oGame.AddNewGameUser(10, 0);
    pSpeaker = pEngine->oGame.GetGameUser(9);
    ASSERT_NE(pSpeaker, nullptr);
    ASSERT_NE(pSpeaker->pPlayer, nullptr);
  }
  void TearDown() override {
    pEngine.reset();
    oInput.Empty();
    QBINMessagesTest::TearDown();
  }
  int Process(std::string const& sFrames) {
    oInput.Empty(false);
    oInput.AddData(static_cast<unsigned int>(sFrames.size()), sFrames.data());
    return MB::ProcessStream(&oInput, &pEngine->oNetwork);
  }
  unsigned int Heard() {
    if (!pSpeaker->pStream) return 0;
    pSpeaker->pStream->LockInputAudioBuffer();
    unsigned int const iSize = pSpeaker->pStream->GetInputAudioBuffer().GetDataSize();
    pSpeaker->pStream->UnlockInputAudioBuffer();
    return iSize;
  }

  std::unique_ptr<Engine> pEngine;
  GameUser* pSpeaker = nullptr;
  Buffer oInput;
};

std::string Voice(unsigned int iSender, std::string const& sData, unsigned int iCount, unsigned int iHz = 11025) {
  return QBINBytes('N', iSender, 0, QBINUInt32(iCount) + QBINUInt32(iHz | (1u << 16)) + sData);
}

TEST_F(QBINStreamTest, AClientPlaysAKnownUsersVoiceFramesThatHoldTheirData) {
  std::string const sData("\x55\0\0\0\x11\x22", 6);
  // A count past its frame, a user nobody knows, a message frame: none is played.
  EXPECT_EQ(Process(Voice(9, sData, 7) + Voice(12, sData, 6) + QBINBytes('M', 9, 0, QBINRecord(17, 0, ""))), 9);
  EXPECT_EQ(pSpeaker->pStream, nullptr);
  EXPECT_EQ(oInput.GetDataSize(), 0u);
  // A partial frame waits for the rest.
  std::string const sTwo = Voice(9, sData, 6) + Voice(9, sData, 4);
  EXPECT_EQ(Process(sTwo + Voice(9, sData, 6).substr(0, 20)), 9);
  EXPECT_EQ(Heard(), 10u);
  EXPECT_EQ(oInput.GetDataSize(), 20u);
  EXPECT_EQ(Process(""), -1);
}

TEST_F(QBINStreamTest, AHostRelaysAVoiceAlongItsSendersListAndPlaysItOnlyWhenTheListNamesItsUser) {
  QBINConnectionManager& oSessions = pEngine->Sessions();
  oSessions.ActAsHostForTesting();
  QBINRequest* pListener = oSessions.AddConnection(-1);
  ASSERT_NE(pListener, nullptr);
  pListener->SetGameUserOwner(10);
  pListener->SetAdditionnalConnection(true);
  std::string const sFrame = Voice(9, std::string("\x55\0\0\0", 4), 4);

  Process(sFrame);
  EXPECT_FALSE(pListener->HasDataToSend()) << "an empty list goes nowhere";
  pSpeaker->pPlayer->AddUserToSoundDiffusionList(10);
  Process(sFrame);
  EXPECT_TRUE(pListener->HasDataToSend());
  EXPECT_EQ(pSpeaker->pStream, nullptr) << "the host's user is not on the list";
  pSpeaker->pPlayer->AddUserToSoundDiffusionList(pEngine->oGame.GetLocalUserID());
  Process(sFrame);
  EXPECT_EQ(Heard(), 4u);
}

// A user's SoundDiffusionList command replaces its player's list at the host; a count that does not fit
// its frame changes nothing.
TEST_F(QBINStreamTest, AHostTakesAUsersDiffusionListFromItsCommand) {
  pEngine->Sessions().ActAsHostForTesting();
  EngineCore::GamePlayer* pPlayer = pSpeaker->pPlayer;
  pPlayer->AddUserToSoundDiffusionList(4);
  auto List = [&] {
    std::vector<unsigned int> a;
    for (unsigned int i = 0; i < pPlayer->GetSoundDiffusionListUserCount(); ++i)
      a.push_back(pPlayer->GetSoundDiffusionListUserIDAt(i));
    return a;
  };
  auto Command = [&](std::string const& sPayload) {
    CommandBuffer oSystem;
    std::string const sFrame = QBINBytes('S', 9, MB::kCommandSoundDiffusionList, sPayload);
    oSystem.AddData(static_cast<unsigned int>(sFrame.size()), sFrame.data());
    return MB::ProcessSystem(&oSystem, &pEngine->oNetwork);
  };
  EXPECT_EQ(Command(QBINUInt32(0) + QBINUInt32(3) + QBINUInt32(10) + QBINUInt32(11)), -1);
  EXPECT_EQ(List(), std::vector<unsigned int>{4});
  EXPECT_EQ(Command(QBINUInt32(0) + QBINUInt32(2) + QBINUInt32(10) + QBINUInt32(11)), -1);
  EXPECT_EQ(List(), (std::vector<unsigned int>{10, 11}));
}

// A user's voice is its connection's: a frame naming another sender is played as the owner's.
TEST_F(QBINStreamTest, AHostTakesAVoiceFrameAsItsConnectionsOwners) {
  QBINConnectionManager& oSessions = pEngine->Sessions();
  oSessions.ActAsHostForTesting();
  QBINRequest* pConnection = oSessions.AddConnection(-1);
  ASSERT_NE(pConnection, nullptr);
  pConnection->SetGameUserOwner(10);
  unsigned int const iLocal = pEngine->oGame.GetLocalUserID();
  for (unsigned int iUser : {9u, 10u}) pEngine->oGame.GetGameUser(iUser)->pPlayer->AddUserToSoundDiffusionList(iLocal);
  Buffer oWorking;
  std::string const sForged = Voice(9, std::string("\x55\0\0\0", 4), 4);
  oWorking.AddData(static_cast<unsigned int>(sForged.size()), sForged.data());
  pConnection->SplitWorkingBuffer(oWorking, &pConnection->GetAIInput(), &pConnection->GetSystemInput(),
                                  &pConnection->GetStreamInput());
  oSessions.RunOneFrame();
  EXPECT_EQ(pSpeaker->pStream, nullptr);
  EXPECT_NE(pEngine->oGame.GetGameUser(10)->pStream, nullptr);
}

// A second connection speaks for a user only when that user's own connection comes from its address:
// a peer naming someone else's id is neither heard nor relayed, and naming one again ends it.
TEST_F(QBINStreamTest, AHostTakesAnAdditionalConnectionOnlyFromItsClaimedUsersAddress) {
  using Testing::QBINFrame;
  using Testing::QBINPeer;
  std::uint16_t const iPort = FreePort();
  QBINConnectionManager& oSessions = pEngine->Sessions();
  oSessions.CreateHost(iPort);
  ASSERT_TRUE(oSessions.IsHosting());
  auto Frames = [&] { pEngine->Frame(); };
  QBINFrame oFrame;
  QBINPeer oA, oB;
  unsigned int aID[2] = {0, 0};
  QBINPeer* aPeers[2] = {&oA, &oB};
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(aPeers[i]->Connect(iPort));
    aPeers[i]->Send(QBINBytes('S', 0, MB::kCommandSessionGetList, QBINUInt32(pEngine->oGame.GetApplicationID())));
    ASSERT_TRUE(Until(Frames, [&] { return aPeers[i]->ReadSystem(MB::kCommandSessionGetList, oFrame, 10); }));
    aID[i] = oFrame.iSender;
    ASSERT_NE(aID[i], 0u);
  }
  unsigned int const iLocal = pEngine->oGame.GetLocalUserID();
  // Whoever is named speaks to B and to the host's user: a frame taken would be relayed and heard.
  for (unsigned int iUser : {aID[0], 9u}) {
    GameUser* pUser = pEngine->oGame.GetGameUser(iUser);
    ASSERT_TRUE(pUser && pUser->pPlayer);
    pUser->pPlayer->AddUserToSoundDiffusionList(aID[1]);
    pUser->pPlayer->AddUserToSoundDiffusionList(iLocal);
  }

  struct Claim {
    char const* pFrom;
    unsigned int iUser;
  };
  // A's id from another address; a known user without a connection; the host's own user.
  for (Claim const& c : {Claim{"127.0.0.2", aID[0]}, Claim{"127.0.0.1", 9u}, Claim{"127.0.0.1", iLocal}}) {
    SCOPED_TRACE(c.pFrom + std::string(" as ") + std::to_string(c.iUser));
    QBINPeer oForger;
    ASSERT_TRUE(oForger.Connect(iPort, c.pFrom));
    std::string const sForged = Voice(c.iUser, std::string("\x66\0\0\0", 4), 4);
    auto Claiming = [&] {
      oForger.Send(sForged);
      Frames();
    };
    EXPECT_TRUE(Until(Claiming, [&] { return oForger.IsClosedByFarSide(); }));
  }
  EXPECT_EQ(pEngine->oGame.GetGameUser(aID[0])->pStream, nullptr);
  EXPECT_EQ(pSpeaker->pStream, nullptr);

  // A's own second connection is heard, and relayed to B as A's: the first voice B gets.
  QBINPeer oVoice;
  ASSERT_TRUE(oVoice.Connect(iPort));
  std::string const sVoice = Voice(aID[0], std::string("\x55\0\0\0", 4), 4);
  oVoice.Send(sVoice);
  ASSERT_TRUE(Until(Frames, [&] { return oB.ReadKind('N', oFrame, 10); }));
  EXPECT_EQ(oFrame.sBytes, sVoice);
  EXPECT_NE(pEngine->oGame.GetGameUser(aID[0])->pStream, nullptr);
  QBINRequest* pStream = oSessions.GetStreamRequestForUser(aID[0]);
  ASSERT_NE(pStream, nullptr);
  EXPECT_TRUE(pStream->IsAdditionnalConnection());
}

// Captured samples go through the client's recording stream into ADPCM 'N' frames to the host, whose
// engine plays them: OpenAL Soft's wave-file output holds sound. Run in a child of its own, which picks
// the output before anything opens OpenAL.
TEST(QBINVoiceTest, CapturedVoiceIsHeardAtTheOtherEngine) {
  ::Veldra::Testing::InChildProcess([] {
    ::Veldra::Testing::TempFolder oOutput;
    std::string const sWave = oOutput.Path("voice.wav");
    EngineCore::SoundTesting::SoundKernel k(::Veldra::Testing::WaveOutputConfig(sWave));
    ASSERT_TRUE(k.bStarted);
    k.oTemp.MakeFolder("work/Games");
    EngineCore::Game* aGames[2] = {};
    char const* aNames[2] = {"Host", "Guest"};
    for (int i = 0; i < 2; ++i) {
      k.oTemp.Write(std::string("work/Games/") + aNames[i] + ".gam", EngineCore::GameFiles::EmptyGame());
      aGames[i] = k.oKernel.GetGameFactory()->GetGame(aNames[i]);
      ASSERT_NE(aGames[i], nullptr);
      aGames[i]->SetNetworkID(0x5E55);
    }
    int iPeak = 0;
    {
      Engine oHost(aGames[0]), oClient(aGames[1]);
      ASSERT_NO_FATAL_FAILURE(Join(oHost, oClient, FreePort()));
      unsigned int const iSpeaker = oClient.oGame.GetLocalUserID();
      EngineCore::GamePlayer* pSpeaking = aGames[1]->GetCurrentPlayer();
      ASSERT_NE(pSpeaking, nullptr);
      ASSERT_EQ(pSpeaking->GetID(), iSpeaker);
      pSpeaking->AddUserToSoundDiffusionList(oHost.oGame.GetLocalUserID());

      EngineCore::SNDDevice& oDevice = k.Device();
      ASSERT_TRUE(oDevice.StartRecordingAsStream());
      unsigned int const iRate = oDevice.GetAudioCaptureFrequency();
      // 10 ms of a 440 Hz tone per frame, for 1.5 s.
      std::vector<short> aPoll(iRate / 100);
      unsigned int iSample = 0;
      for (int iFrame = 0; iFrame < 150; ++iFrame) {
        for (short& s : aPoll) s = static_cast<short>(std::lround(12000.0 * std::sin(2.0 * M_PI * 440.0 * iSample++ / iRate)));
        oDevice.ProcessCapturedSamples(aPoll.data(), static_cast<unsigned int>(aPoll.size() * 2));
        oClient.oGame.RunOneFrame();
        oClient.Frame();
        oHost.Frame();
        oDevice.Update(EngineCore::Vector3(0, 0, 0), EngineCore::Vector3(0, 0, -1), EngineCore::Vector3(0, 1, 0));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      GameUser* pHeard = oHost.oGame.GetGameUser(iSpeaker);
      ASSERT_NE(pHeard, nullptr);
      EXPECT_NE(pHeard->pStream, nullptr) << "the host made the speaker's voice stream";
      oDevice.StopRecording();
      oDevice.Shutdown();
    }
    for (short s : ::Veldra::Testing::ReadWaveSamples(sWave)) iPeak = std::max(iPeak, std::abs(static_cast<int>(s)));
    EXPECT_GT(iPeak, 1000) << "the voice was heard";
    for (EngineCore::Game* p : aGames) p->Release();
  });
}

}  // namespace
}  // namespace Veldra::ClientCore
