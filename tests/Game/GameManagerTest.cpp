#include "Game/GameManager.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/AI/AIRuntimeTesting.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Network/NetworkManager.h"
#include "Network/QBINConnectionManager.h"
#include "Network/QBINTestPeer.h"
#include "Support/SoundOutput.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::AIModel;
using EngineCore::GamePlayer;
using EngineCore::AIRuntimeTesting::Calls;
using EngineCore::AIRuntimeTesting::gCalls;
using EngineCore::AIRuntimeTesting::gWarnings;
using EngineCore::KernelTesting::gMessages;

VoxX::AIVariable Number(float f) {
  VoxX::AIVariable o{};
  o.iType = VoxX::AIVariable::kTypeNumber;
  o.oValue.fNumber = f;
  return o;
}
VoxX::AIVariable Text(char const* p) {
  VoxX::AIVariable o{};
  o.iType = VoxX::AIVariable::kTypeString;
  o.oValue.pString = p;
  return o;
}
VoxX::AIVariable Boolean(bool b) {
  VoxX::AIVariable o{};
  o.iType = VoxX::AIVariable::kTypeBoolean;
  o.oValue.bBoolean = b ? 1 : 0;
  return o;
}

// What a hook received, as text.
std::vector<std::string> gHookCalls;
void RecordHook(unsigned char iCount, void const* pArguments, void* pUserData) {
  auto const* pValues = static_cast<VoxX::AIVariable const*>(pArguments);
  std::string sLine = std::string(static_cast<char const*>(pUserData)) + ":" + std::to_string(iCount);
  for (unsigned int i = 0; i < iCount && i < 3; ++i) {
    VoxX::AIVariable const& o = pValues[i];
    if (o.iType == VoxX::AIVariable::kTypeNumber) sLine += " " + std::to_string(int(o.oValue.fNumber));
    if (o.iType == VoxX::AIVariable::kTypeString) sLine += std::string(" \"") + o.oValue.pString + "\"";
    if (o.iType == VoxX::AIVariable::kTypeBoolean) sLine += o.oValue.bBoolean ? " true" : " false";
  }
  gHookCalls.push_back(sLine);
}

// The manager drives the fixture's game "Game", whose current user carries an instance of Hero.
class GameManagerTest : public EngineCore::AIRuntimeTesting::AIRuntimeTest {
protected:
  void SetUp() override {
    AIRuntimeTest::SetUp();
    gHookCalls.clear();
    pHero = Model("Hero");
    Handler(pHero, "onHit", nullptr, true);
    // Made after the fixture's memory baseline, so they must go before its check.
    ASSERT_TRUE(EngineCore::NewObject(pNetwork));
    ASSERT_TRUE(EngineCore::NewObject(pManager));
    pNetwork->Init(&oKernel, pManager);
    pManager->InitGame(pGame, "http://127.0.0.1/game.zpa");
    MakeCurrent();
    GamePlayer* pUser = pGame->GetCurrentPlayer();
    ASSERT_NE(pUser, nullptr);
    pUser->GetAIController()->AddAIInstance(pHero);
  }
  void TearDown() override {
    EngineCore::DeleteObject(pManager);
    EngineCore::DeleteObject(pNetwork);
    AIRuntimeTest::TearDown();
  }
  // One client frame: the manager's, then the game's delivery.
  Calls Frame() {
    gCalls.clear();
    pManager->RunOneFrame();
    pGame->GetMessageManager()->FlushAIMessages();
    return gCalls;
  }

  NetworkManager* pNetwork = nullptr;
  GameManager* pManager = nullptr;
  AIModel* pHero = nullptr;
};

TEST_F(GameManagerTest, TheApplicationIDComesFromTheNetworkIDElseFromTheName) {
  pGame->SetName("Demo");
  pManager->SetGame(pGame);
  EXPECT_EQ(pManager->GetApplicationID(), 0x7670709Eu ^ 0x203Cu);
  pManager->InitGame(pGame, "");
  EXPECT_EQ(std::string(pManager->GetApplicationFolderName().GetBuffer()), "767050a2");
  pGame->SetNetworkID(0x1234);
  pManager->SetGame(pGame);
  EXPECT_EQ(pManager->GetApplicationID(), 0x1234u);
  pManager->InitGame(pGame, "");
  EXPECT_EQ(std::string(pManager->GetApplicationFolderName().GetBuffer()), "00001234");
  EXPECT_FALSE(pManager->IsPolymorphApplication());
  pGame->SetName("KorvaneRemote");
  EXPECT_TRUE(pManager->IsPolymorphApplication()) << "the remote-control application joins any session";
  pGame->SetNetworkID(0x4E4EAF6A);
  pGame->SetName("Demo");
  pManager->SetGame(pGame);
  EXPECT_TRUE(pManager->IsPolymorphApplication());
  pManager->SetGame(nullptr);
  EXPECT_EQ(pManager->GetApplicationID(), 0u);
  EXPECT_FALSE(pManager->IsPolymorphApplication());
  pGame->SetNetworkID(0);
}

TEST_F(GameManagerTest, UsersOfASession) {
  pManager->SetLocalUserID(7);
  EXPECT_EQ(pManager->GetNewUserID(), 13u);
  EXPECT_EQ(pManager->GetNewUserID(), 14u);

  pManager->AddNewGameUser(7, 3);
  ASSERT_NE(pManager->GetGameUser(7), nullptr);
  EXPECT_EQ(pManager->GetGameUser(7)->pPlayer, nullptr);
  pManager->AddNewGameUser(9, 3);
  GameUser* pRemote = pManager->GetGameUser(9);
  ASSERT_NE(pRemote, nullptr);
  ASSERT_NE(pRemote->pPlayer, nullptr);
  EXPECT_FALSE(pRemote->pPlayer->IsLocal());
  pManager->AddNewGameUser(9, 5);
  EXPECT_EQ(pManager->GetGameUserSceneID(9), 5u);
  EXPECT_EQ(pRemote->pPlayer->GetCurrentSceneID(), 5u);

  pManager->RemoveGameUser(42);
  EXPECT_EQ(pManager->GetGameUserCount(), 2u);
  unsigned int iPlayers = pGame->GetPlayerCount();
  pManager->RemoveGameUser(7);
  EXPECT_EQ(pManager->GetGameUser(7), nullptr);
  EXPECT_EQ(pGame->GetPlayerCount(), iPlayers);

  // A user who left goes at the next frame.
  pManager->GetGameUser(9)->iRemoved = 1;
  pManager->RunOneFrame();
  EXPECT_EQ(pManager->GetGameUserCount(), 0u);
  EXPECT_EQ(pGame->GetPlayer(9), nullptr);
}

// A new pack starts without the last one's session: its users and their players go, the network is
// reset, and the local user and the environment method are back to 0.
TEST_F(GameManagerTest, ResetForgetsTheSession) {
  pManager->SetLocalUserID(4);
  pManager->AddNewGameUser(4, 0);
  pManager->AddNewGameUser(9, 1);
  ASSERT_NE(pGame->GetPlayer(9), nullptr);
  pManager->SetEnvironnementMethod(GameManager::kEnvironnementMethodForm);
  oKernel.GetNetworkInfos()->iCurrentSessionStatus = 2;
  pManager->Reset(false);
  EXPECT_EQ(pManager->GetGameUserCount(), 0u);
  EXPECT_EQ(pGame->GetPlayer(9), nullptr);
  EXPECT_EQ(pManager->GetLocalUserID(), 0u);
  EXPECT_EQ(pManager->GetEnvironnementMethod(), GameManager::kEnvironnementMethodXML);
  EXPECT_EQ(oKernel.GetNetworkInfos()->iCurrentSessionStatus, 0u) << "the network manager was reset";
}

// Users that joined while no game was attached get their players when the next game is.
TEST_F(GameManagerTest, UsersKnownBeforeTheGameGetTheirPlayersWithItsStart) {
  pManager->InitGame(nullptr, "");
  pManager->SetLocalUserID(7);
  pManager->AddNewGameUser(7, 2);
  pManager->AddNewGameUser(9, 4);
  ASSERT_NE(pManager->GetGameUser(9), nullptr);
  EXPECT_EQ(pManager->GetGameUser(9)->pPlayer, nullptr);
  EXPECT_EQ(pManager->GetGameUserSceneID(9), 4u);

  pManager->InitGame(pGame, "");
  GamePlayer* pRemote = pManager->GetGameUser(9)->pPlayer;
  ASSERT_NE(pRemote, nullptr);
  EXPECT_EQ(pGame->GetPlayer(9), pRemote);
  EXPECT_EQ(pRemote->GetCurrentSceneID(), 4u);
  EXPECT_FALSE(pRemote->IsLocal());
  EXPECT_EQ(pManager->GetGameUser(7)->pPlayer, nullptr);
}

TEST_F(GameManagerTest, HostEventsReachTheUsersAIInCallOrder) {
  VoxX::AIVariable aFirst[] = {Number(1), Text("one"), Boolean(true)};
  VoxX::AIVariable aSecond[] = {Number(2)};
  EXPECT_TRUE(pManager->AddAIMetaMessage("Hero", "onHit", 3, aFirst));
  Calls aDelivered = Frame();
  EXPECT_TRUE(pManager->AddAIMetaMessage("Hero", "onHit", 1, aSecond));
  EXPECT_TRUE(pManager->AddAIMetaMessage("Hero", "onHit", 0, nullptr));
  for (int i = 0; i < 3; ++i) {
    Calls aMore = Frame();
    aDelivered.insert(aDelivered.end(), aMore.begin(), aMore.end());
  }
  EXPECT_EQ(aDelivered, (Calls{"Hero.onHit(1,\"one\",true)", "Hero.onHit(2)", "Hero.onHit"}));
}

TEST_F(GameManagerTest, HooksSeeTheEventsArgumentsBeforeDelivery) {
  static char const kFirst[] = "first";
  static char const kSecond[] = "second";
  EXPECT_TRUE(pManager->InstallCurrentUserEventHook("Hero", "onHit", &RecordHook, const_cast<char*>(kFirst)));
  EXPECT_FALSE(pManager->InstallCurrentUserEventHook("Hero", "onHit", &RecordHook, const_cast<char*>(kSecond)));
  VoxX::AIVariable aArguments[] = {Number(4), Text("four"), Boolean(false)};
  pManager->AddAIMetaMessage("Hero", "onHit", 3, aArguments);
  Frame();
  EXPECT_EQ(Frame(), (Calls{"Hero.onHit(4,\"four\",false)"}));
  EXPECT_EQ(gHookCalls, (std::vector<std::string>{"first:3 4 \"four\" false"}));

  pManager->RemoveCurrentUserEventHook("Hero", "onHit");
  EXPECT_TRUE(pManager->InstallCurrentUserEventHook("Hero", "onHit", &RecordHook, const_cast<char*>(kSecond)));
  std::vector<VoxX::AIVariable> aMany(70, Number(7));
  gHookCalls.clear();
  pManager->AddAIMetaMessage("Hero", "onHit", 70, aMany.data());
  Frame();
  Frame();
  EXPECT_EQ(gHookCalls, (std::vector<std::string>{"second:64 7 7 7"}));
}

// Events that came from the network carry integer arguments of every width: each reaches the hook
// as the number it is, the unsigned ones read without sign.
TEST_F(GameManagerTest, HooksReadEveryIntegerWidthAsItsNumber) {
  static std::vector<float> aNumbers;
  aNumbers.clear();
  auto const Hook = [](unsigned char iCount, void const* pArguments, void*) {
    auto const* pValues = static_cast<VoxX::AIVariable const*>(pArguments);
    for (unsigned int i = 0; i < iCount; ++i) {
      aNumbers.push_back(pValues[i].iType == VoxX::AIVariable::kTypeNumber ? pValues[i].oValue.fNumber : -1.0f);
    }
  };
  ASSERT_TRUE(pManager->InstallCurrentUserEventHook("Hero", "onHit", Hook, nullptr));
  EngineCore::CommandBuffer oRecord;
  oRecord.Write_int16(0);
  oRecord.Write_uint8(17);
  oRecord.Write_int32(0);
  oRecord.Write_string("Hero");
  oRecord.Write_uint8(7);
  oRecord.Write_uint8(9);
  oRecord.Write_string("onHit");
  oRecord.Write_uint8(2);
  oRecord.Write_int8(-5);
  oRecord.Write_uint8(3);
  oRecord.Write_uint8(200);
  oRecord.Write_uint8(4);
  oRecord.Write_int16(-300);
  oRecord.Write_uint8(5);
  oRecord.Write_int16(static_cast<short>(60000));
  oRecord.Write_uint8(6);
  oRecord.Write_int32(-70000);
  oRecord.Write_uint8(7);
  oRecord.Write_int32(static_cast<int>(3000000000u));
  oRecord.Write_uint16(0, static_cast<unsigned short>(oRecord.GetSize() - 2));

  EXPECT_FALSE(pManager->SendAIMetaMessage(&oRecord));
  EXPECT_EQ(aNumbers, (std::vector<float>{-5.0f, 200.0f, -300.0f, 60000.0f, -70000.0f, 3000000000.0f}));
  EXPECT_EQ(oRecord.GetReadCursorPosition(), 0u) << "the record is read again from its start";
}

// A record whose count byte or size field would wrap is refused alone; the events queued with it
// still arrive.
TEST_F(GameManagerTest, AnEventThatDoesNotFitItsRecordIsRefusedAlone) {
  VoxX::AIVariable aOne[] = {Number(1)};
  std::vector<VoxX::AIVariable> aTooMany(255, Number(0));
  std::string sLongText(70000, 'x');
  VoxX::AIVariable aLong[] = {Text(sLongText.c_str())};
  VoxX::AIVariable aNil[] = {VoxX::AIVariable{}};
  EXPECT_TRUE(pManager->AddAIMetaMessage("Hero", "onHit", 1, aOne));
  EXPECT_FALSE(pManager->AddAIMetaMessage("Hero", "onHit", 255, aTooMany.data()));
  EXPECT_FALSE(pManager->AddAIMetaMessage("Hero", "onHit", 1, aLong));
  EXPECT_FALSE(pManager->AddAIMetaMessage("Hero", "onHit", 1, aNil));
  std::vector<VoxX::AIVariable> aMost(254, Number(0));
  EXPECT_TRUE(pManager->AddAIMetaMessage("Hero", "onHit", 254, aMost.data()));
  Calls aDelivered = Frame();
  Calls aMore = Frame();
  aDelivered.insert(aDelivered.end(), aMore.begin(), aMore.end());
  ASSERT_EQ(aDelivered.size(), 2u);
  EXPECT_EQ(aDelivered[0], "Hero.onHit(1)");
  EXPECT_EQ(aDelivered[1].substr(0, 13), "Hero.onHit(0,");
}

// A connection of the QBIN layer on one end of a local socket pair: what it sends is read at the other.
struct FarEnd : Testing::QBINLocalEnd {
  // The frames sent since the last call.
  std::vector<Testing::QBINFrame> Take() {
    std::string sTaken = TakeBytes();
    std::vector<Testing::QBINFrame> aFrames;
    while (sTaken.size() >= 17) {
      unsigned int aFields[3];
      std::memcpy(aFields, sTaken.data() + 5, sizeof(aFields));
      Testing::QBINFrame o;
      o.iKind = sTaken[4];
      o.iSender = aFields[1];
      o.iTarget = aFields[2];
      o.sPayload = sTaken.substr(17, aFields[0]);
      aFrames.push_back(o);
      sTaken.erase(0, 17 + aFields[0]);
    }
    return aFrames;
  }
};

// Sound captured for diffusion goes out once per frame, from the local user: on a client once through
// its stream connection, the list announced first on its message connection when it changed; on a
// host to each user of the list through that user's own connection. The payload is the sound's size,
// the descriptor (format 1 in bits 16 to 23, the capture rate below) and the sound. A frame without
// new sound sends nothing, and sound captured while the list is empty is dropped, not sent later.
TEST_F(GameManagerTest, CapturedSoundGoesToEachUserOfTheDiffusionListOnce) {
  Veldra::Testing::InChildProcess([this] {
    Veldra::Testing::UseNullSoundOutput();
    EngineCore::SNDDevice* pSound = oKernel.GetSoundDevice();
    ASSERT_TRUE(pSound && (pSound->IsInitialized() || pSound->Init()));
    ASSERT_TRUE(pSound->StartRecordingAsStream());
    QBINConnectionManager& oSessions = *pNetwork->GetQBINConnectionManager();
    pManager->SetLocalUserID(5);
    GamePlayer* pUser = pGame->GetCurrentPlayer();
    ASSERT_TRUE(pUser->AddUserToSoundDiffusionList(6));
    ASSERT_TRUE(pUser->AddUserToSoundDiffusionList(7));
    ASSERT_TRUE(pUser->HasSoundDiffusionListBeenModified());

    // Captures a tone and waits for its first encoded bytes, which it answers.
    auto Speak = [&](double fPeak) {
      std::vector<short> aTone(2205);
      for (unsigned int i = 0; i < aTone.size(); ++i) aTone[i] = static_cast<short>(fPeak * std::sin(i * 0.5));
      pSound->ProcessCapturedSamples(aTone.data(), static_cast<unsigned int>(aTone.size() * 2));
      std::string sEncoded;
      for (int i = 0; i < 2000 && sEncoded.empty(); ++i) {
        if (i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pSound->LockRecordingBuffer();
        EngineCore::Buffer const& oHeld = pSound->GetRecordingBuffer();
        sEncoded.assign(reinterpret_cast<char const*>(oHeld.GetDataAt(0)), oHeld.GetDataSize());
        pSound->UnlockRecordingBuffer();
      }
      return sEncoded;
    };
    // One stream frame from the local user holding that sound (and what the encoder added since).
    auto IsSound = [&](Testing::QBINFrame const& o, std::string const& sSound) {
      if (o.iKind != 'N' || o.iSender != 5 || o.iTarget != 0 || o.sPayload.size() < 8 + sSound.size()) return false;
      unsigned int aCounts[2];
      std::memcpy(aCounts, o.sPayload.data(), 8);
      return aCounts[0] == o.sPayload.size() - 8 && aCounts[1] == ((1u << 16) | pSound->GetAudioCaptureFrequency()) &&
             o.sPayload.compare(8, sSound.size(), sSound) == 0;
    };

    // A client: the changed list first, then the sound once; afterwards only new sound.
    FarEnd oMessages, oStreams;
    ASSERT_TRUE(oMessages.Attach(oSessions.GetLocalBufferRequest()));
    ASSERT_TRUE(oStreams.Attach(oSessions.GetLocalStreamRequest()));
    std::string sSound = Speak(8000);
    ASSERT_FALSE(sSound.empty());
    pManager->ProcessAudioStream();
    std::vector<Testing::QBINFrame> aSent = oMessages.Take();
    ASSERT_EQ(aSent.size(), 1u);
    EXPECT_EQ(aSent[0].iKind, 'S');
    EXPECT_EQ(aSent[0].iTarget, unsigned(QBINMessageBuilder::kCommandSoundDiffusionList));
    EXPECT_EQ(aSent[0].sPayload, Testing::QBINUInt32(0) + Testing::QBINUInt32(2) + Testing::QBINUInt32(6) +
                                     Testing::QBINUInt32(7));
    EXPECT_FALSE(pUser->HasSoundDiffusionListBeenModified());
    aSent = oStreams.Take();
    ASSERT_EQ(aSent.size(), 1u);
    EXPECT_TRUE(IsSound(aSent[0], sSound));
    pManager->ProcessAudioStream();
    EXPECT_TRUE(oStreams.Take().empty()) << "nothing new";
    sSound = Speak(4000);
    pManager->ProcessAudioStream();
    EXPECT_TRUE(oMessages.Take().empty()) << "the list was told already";
    aSent = oStreams.Take();
    ASSERT_EQ(aSent.size(), 1u);
    EXPECT_TRUE(IsSound(aSent[0], sSound));

    // A host: each listed user through its own connection; sound said to nobody is dropped.
    oSessions.ActAsHostForTesting();
    FarEnd aUsers[3];
    for (unsigned int i = 0; i < 3; ++i) ASSERT_TRUE(aUsers[i].Open(oSessions, 6 + i));
    sSound = Speak(8000);
    pManager->ProcessAudioStream();
    for (unsigned int i = 0; i < 3; ++i) {
      SCOPED_TRACE(6 + i);
      aSent = aUsers[i].Take();
      ASSERT_EQ(aSent.size(), i < 2 ? 1u : 0u);
      if (i < 2) { EXPECT_TRUE(IsSound(aSent[0], sSound)); }
    }
    pUser->EmptySoundDiffusionList();
    ASSERT_FALSE(Speak(8000).empty());
    pManager->ProcessAudioStream();
    ASSERT_TRUE(pUser->AddUserToSoundDiffusionList(8));
    sSound = Speak(4000);
    pManager->ProcessAudioStream();
    for (unsigned int i = 0; i < 3; ++i) {
      SCOPED_TRACE(6 + i);
      aSent = aUsers[i].Take();
      ASSERT_EQ(aSent.size(), i == 2 ? 1u : 0u);
      if (i == 2) { EXPECT_TRUE(IsSound(aSent[0], sSound)) << "only the sound said since the list was empty"; }
    }
    pSound->StopRecording();
    pSound->Shutdown();
  });
}

// While its session is connected, the server hears which scene the local user went to or left, and
// the local user's leaving; a session that is not connected hears nothing of the scenes.
TEST_F(GameManagerTest, TheSessionHearsOfTheLocalUsersScenesAndOfItsLeaving) {
  EngineCore::Kernel::NetworkInfos* pInfos = oKernel.GetNetworkInfos();
  ASSERT_NE(pInfos, nullptr);
  FarEnd oServer;
  ASSERT_TRUE(oServer.Attach(pNetwork->GetQBINConnectionManager()->GetLocalBufferRequest()));
  EngineCore::Scene* pScene = MakeScene("Level");
  ASSERT_NE(pScene, nullptr);
  auto Commands = [&] {
    std::vector<unsigned int> aCommands;
    for (Testing::QBINFrame const& o : oServer.Take()) aCommands.push_back(o.iKind == 'S' ? o.iTarget : 0u);
    return aCommands;
  };

  pInfos->iCurrentSessionStatus = 1;
  pGame->SetCurrentPlayerScene(pScene);
  pGame->SetCurrentPlayerScene(nullptr);
  EXPECT_TRUE(Commands().empty());

  pInfos->iCurrentSessionStatus = 2;
  pGame->SetCurrentPlayerScene(pScene);
  EXPECT_EQ(Commands(), (std::vector<unsigned int>{QBINMessageBuilder::kCommandSceneJoin}));
  EXPECT_EQ(pManager->GetGameUserSceneID(pManager->GetLocalUserID()), pScene->GetID()) << "the game's, not a record's";
  pGame->SetCurrentPlayerScene(nullptr);
  EXPECT_EQ(Commands(), (std::vector<unsigned int>{QBINMessageBuilder::kCommandSceneLeave}));
  EXPECT_EQ(pManager->GetGameUserSceneID(pManager->GetLocalUserID()), 0u);

  pManager->SetLocalUserID(3);
  pManager->AddNewGameUser(3, 0);
  pManager->RemoveGameUser(3);
  std::vector<unsigned int> const aLeft = Commands();  // the connection asks for the list again
  ASSERT_FALSE(aLeft.empty());
  EXPECT_EQ(aLeft[0], unsigned(QBINMessageBuilder::kCommandSessionLeave));
  EXPECT_EQ(pManager->GetGameUser(3), nullptr);
  pInfos->iCurrentSessionStatus = 0;
}

TEST_F(GameManagerTest, HUDCallsAreQueuedUntilTheFrame) {
  EXPECT_FALSE(pManager->AddLuaCommand("", 0, ""));
  EXPECT_TRUE(pManager->AddLuaCommand("Menu", 2, "3,true"));
  EXPECT_TRUE(pManager->AddLuaCommand("Menu", 5, "1,2,3,4,5"));
  char const* aArguments[] = {"\"abc\"", "1.5"};
  EXPECT_FALSE(pManager->CallHUDAction(nullptr, 0, nullptr));
  EXPECT_TRUE(pManager->CallHUDAction("Open", 2, aArguments));
  EXPECT_EQ(pManager->GetLuaCommandCount(), 2u);
  EXPECT_EQ(pManager->GetHUDCallCount(), 1u);
  gWarnings.clear();
  pManager->RunOneFrame();
  EXPECT_EQ(pManager->GetLuaCommandCount(), 0u);
  EXPECT_EQ(pManager->GetHUDCallCount(), 0u);
  EXPECT_NE(std::find(gWarnings.begin(), gWarnings.end(), "0:too much LUA arguments (max = 4)"), gWarnings.end());

  // Detaching the game empties what is still queued.
  pManager->AddLuaCommand("Menu", 0, "");
  pManager->InitGame(nullptr, "");
  EXPECT_EQ(pManager->GetLuaCommandCount(), 0u);
}

// A host's call runs the action of that tag in the current user's HUD with its arguments; while it
// runs, later calls wait for it, and a tag naming no action is dropped with a warning. A Lua
// command's text is cut at its commas as many times as it has arguments: what follows is ignored.
TEST_F(GameManagerTest, AQueuedCallRunsTheTaggedActionWithItsArgumentsAndWaitsWhileItRuns) {
  EngineCore::HUDTree* pTree = pGame->GetCurrentPlayer()->GetHUDTree();
  ASSERT_NE(pTree, nullptr);
  EngineCore::HUDAction* pMenu = pTree->CreateAction("Menu");
  ASSERT_NE(pMenu, nullptr);
  unsigned int iMilliseconds = 0;
  float const fSleep = 60000.0f;
  std::memcpy(&iMilliseconds, &fSleep, sizeof fSleep);
  pMenu->BeginCommand(EngineCore::HUDAction::kCommandTypeSleep);
  pMenu->PushCommandArgument(EngineCore::HUDAction::kArgumentTypeNumber, iMilliseconds);
  pMenu->EndCommand();

  struct Case {
    char const* pWhat;
    std::function<void()> oQueue;
    std::vector<std::string> aTypes;  // b boolean, n number, s string: then the value
    std::string sLogged;
  };
  char const* aCall[] = {"\"a,b\"", "-2.5", "false", "word"};
  std::vector<Case> const aCases = {
      {"lua", [&] { pManager->AddLuaCommand("Menu", 3, "3,true,x,y"); }, {"n3", "btrue", "sx"}, "0:Lua call : Menu(3, true, x, ) "},
      {"lua empty", [&] { pManager->AddLuaCommand("Menu", 2, ",z"); }, {"s", "sz"}, "0:Lua call : Menu(, z) "},
      {"lua no argument", [&] { pManager->AddLuaCommand("Menu", 0, "3,true"); }, {}, "0:Lua call : Menu "},
      {"hud", [&] { pManager->CallHUDAction("Menu", 4, aCall); }, {"sa,b", "n-2.5", "bfalse", "sword"},
       "0:Lua call : Menu : \"a,b\", -2.5, false, word "},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    pTree->StopAllActions(false);
    gMessages.clear();
    c.oQueue();
    pManager->RunOneFrame();
    EXPECT_TRUE(pTree->IsActionRunning(pMenu));
    EXPECT_NE(std::find(gMessages.begin(), gMessages.end(), c.sLogged), gMessages.end());
    ASSERT_EQ(pMenu->GetCallArgumentCount(), c.aTypes.size());
    for (unsigned char i = 0; i < c.aTypes.size(); ++i) {
      std::string const& sType = c.aTypes[i];
      std::string const sValue = sType.substr(1);
      if (sType[0] == 'n') {
        EXPECT_EQ(pMenu->CallArgumentGet_Number(i), std::stof(sValue)) << int(i);
      } else if (sType[0] == 'b') {
        EXPECT_EQ(pMenu->CallArgumentGet_Boolean(i), sValue == "true") << int(i);
      } else {
        EXPECT_STREQ(pMenu->CallArgumentGet_String(i), sValue.c_str()) << int(i);
      }
    }
  }

  // Running: the next call waits in its queue, with a warning each frame, until the action stops.
  gWarnings.clear();
  pManager->AddLuaCommand("Menu", 1, "7");
  pManager->AddLuaCommand("Nothing", 0, "");
  pManager->RunOneFrame();
  EXPECT_EQ(pManager->GetLuaCommandCount(), 2u);
  EXPECT_NE(std::find(gWarnings.begin(), gWarnings.end(), "0:Action Menu already running"), gWarnings.end());
  pTree->StopAllActions(false);
  pManager->RunOneFrame();
  EXPECT_EQ(pManager->GetLuaCommandCount(), 0u);
  EXPECT_EQ(pMenu->CallArgumentGet_Number(0), 7.0f);
  EXPECT_NE(std::find(gWarnings.begin(), gWarnings.end(), "0:No Action found named Nothing"), gWarnings.end());
}

TEST_F(GameManagerTest, EnvironmentConfigurationFromAFile) {
  EXPECT_FALSE(pManager->GetEnvironnementConfig(""));
  std::string const sMissing = "file://" + oTemp.Path("missing.xml");
  EXPECT_TRUE(pManager->GetEnvironnementConfig(sMissing.c_str()));
  EXPECT_TRUE(pManager->GetEnvironnementDocument().IsEmpty());
  // Nothing will ever come of it: the caller is told so, and need not wait.
  EXPECT_EQ(std::string(pManager->GetEnvironnementConfigFailure().GetBuffer()),
            sMissing + ": the configuration cannot be read");
  oTemp.Write("text.xml", "no element here");
  std::string const sText = "file://" + oTemp.Path("text.xml");
  EXPECT_FALSE(pManager->GetEnvironnementConfig(sText.c_str()));
  EXPECT_TRUE(pManager->GetEnvironnementDocument().IsEmpty());
  EXPECT_EQ(std::string(pManager->GetEnvironnementConfigFailure().GetBuffer()),
            sText + ": the configuration is not an environment document");
  oTemp.Write("env.xml", "<NE><VE/></NE>");
  // The reader answers 0 once it has read a document (the stand-in answered 1 for a kept one), and
  // the call answers whether it was not 0.
  EXPECT_FALSE(pManager->GetEnvironnementConfig(("file://" + oTemp.Path("env.xml")).c_str()));
  EXPECT_FALSE(pManager->GetEnvironnementDocument().IsEmpty());
  EXPECT_TRUE(pManager->GetEnvironnementConfigFailure().IsEmpty());
  pManager->RunOneFrame();
  EXPECT_TRUE(pManager->GetEnvironnementDocument().IsEmpty());
}

}  // namespace
}  // namespace Veldra::ClientCore
