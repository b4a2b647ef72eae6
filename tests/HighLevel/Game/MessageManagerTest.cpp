#include "HighLevel/Game/MessageManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "HighLevel/AI/AIModelTesting.h"
#include "HighLevel/AI/AIRuntimeTesting.h"

namespace Veldra::EngineCore::AIRuntimeTesting {
namespace {

using AIModelTesting::Bytes;
using Type = MessageManager::AIMessageType;

// A record from outside: its fields, then the u16 size in front.
std::string OutsideRecord(Bytes const& oFields) {
  std::size_t iSize = oFields.sData.size();
  return std::string{static_cast<char>(iSize & 0xFF), static_cast<char>((iSize >> 8) & 0xFF)} + oFields.sData;
}
// A text in the record's form: the count with its terminator, then the bytes and the terminator.
Bytes& Text(Bytes& oBytes, std::string const& sText) {
  return oBytes.U32(static_cast<unsigned int>(sText.size() + 1)).Raw(sText + std::string(1, '\0'));
}
// A user event record to user 1's model Hero with the handler name, then the raw arguments.
std::string UserEvent(char const* pHandler, unsigned char iExtraCount, Bytes const& oExtra) {
  Bytes oFields;
  oFields.U8(Type::kTypeUserEvent).U32(1);
  Text(oFields, "Hero").U8(static_cast<unsigned char>(1 + iExtraCount)).U8(MessageManager::kTagString);
  Text(oFields, pHandler).Raw(oExtra.sData);
  return OutsideRecord(oFields);
}

class MessageManagerTest : public AIRuntimeTest {
protected:
  void SetUp() override {
    AIRuntimeTest::SetUp();
    pHero = Model("Hero");
    for (char const* pName : {"onHit", "a", "b", "c", "d", "again", "go"}) Handler(pHero, pName, nullptr, true);
    State(pHero, "Idle");
    State(pHero, "Walk");
    Initial(pHero, "Idle");
    pScene = MakeScene("Hall");
    pObject = MakeObject(7, pScene);
    pInstance = AI(pObject).AddAIInstance(pHero);
    // Initialised, so that deliveries show only what they call.
    pInstance->RunOneFrame();
    gCalls.clear();
  }

  MessageManager& Messages() { return *pGame->GetMessageManager(); }
  // Pushes the handler name, then sends or posts to the object.
  void Send(void* pTarget, char const* pHandler, unsigned char iType = Type::kTypeObjectEvent,
            char const* pModel = "Hero") {
    Messages().PushMessageArgument(pHandler);
    EXPECT_TRUE(Messages().SendAIMessage(pTarget, pModel, iType));
  }
  void Post(void* pTarget, char const* pHandler, float fDelay, unsigned char iType = Type::kTypeObjectEvent) {
    Messages().PushMessageArgument(pHandler);
    EXPECT_TRUE(Messages().PostAIMessage(pTarget, "Hero", iType, fDelay));
  }
  bool SendOutside(std::string const& sRecords) {
    CommandBuffer oBuffer;
    oBuffer.AddData(static_cast<unsigned int>(sRecords.size()), sRecords.data());
    return Messages().SendAIMessageBuffer(0, oBuffer);
  }
  Calls Flushed() {
    gCalls.clear();
    EXPECT_TRUE(Messages().FlushAIMessages());
    return gCalls;
  }

  AIModel* pHero = nullptr;
  Scene* pScene = nullptr;
  Object* pObject = nullptr;
  AIInstance* pInstance = nullptr;
};

TEST_F(MessageManagerTest, EventsBringTheirArgumentsToTheHandler) {
  Send(pObject, "onHit");
  Messages().PushMessageArgument("onHit");
  Messages().PushMessageArgument(true);
  Messages().PushMessageArgument(2.5f);
  Messages().PushMessageArgument("text");
  Messages().PushMessageArgument(static_cast<char const*>(nullptr));
  Messages().PushMessageArgument(pObject);
  EXPECT_TRUE(Messages().SendAIMessage(pObject, "Hero", Type::kTypeObjectEvent));
  EXPECT_GT(Messages().GetAIMessageBufferSize(), 0u);
  EXPECT_EQ(Flushed(), (Calls{"Hero.onHit", "Hero.onHit(true,2.5,\"text\",\"\",object 7)"}));
  EXPECT_EQ(Messages().GetAIMessageBufferSize(), 0u);

  // A message reaches an instance that has not run yet, which initialises first.
  AIModel* pLate = Model("Late");
  Handler(pLate, "onInit");
  Handler(pLate, "onHit", nullptr, true);
  AI(pObject).AddAIInstance(pLate);
  Send(pObject, "onHit", Type::kTypeObjectEvent, "Late");
  EXPECT_EQ(Flushed(), (Calls{"Late.onInit", "Late.onHit"}));

  // The 256th argument is refused; the message goes with the first 255 (the name and 254 more).
  gWarnings.clear();
  Messages().PushMessageArgument("onHit");
  for (int i = 0; i < 255; ++i) Messages().PushMessageArgument(static_cast<float>(i));
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"5:Too many message arguments (max 255)"}));
  EXPECT_TRUE(Messages().SendAIMessage(pObject, "Hero", Type::kTypeObjectEvent));
  Calls aCalls = Flushed();
  ASSERT_EQ(aCalls.size(), 1u);
  EXPECT_NE(aCalls[0].find(",253)"), std::string::npos);
  EXPECT_EQ(aCalls[0].find("254"), std::string::npos);
}

TEST_F(MessageManagerTest, DelayedMessagesComeDueInDelayOrderThenPostingOrder) {
  Post(pObject, "a", 2.0f);
  Post(pObject, "b", 1.0f);
  Post(pObject, "c", 1.0f);
  Post(pObject, "d", 3.0f);
  EXPECT_EQ(Messages().GetAIMessageBufferSize(), 0u);
  Messages().UpdateAIPendingMessages(1.5f);
  EXPECT_EQ(Flushed(), (Calls{"Hero.b", "Hero.c"}));
  Messages().UpdateAIPendingMessages(1.0f);
  EXPECT_EQ(Flushed(), (Calls{"Hero.a"}));
  // Posted now with 0.2 s: below the 0.5 s left of d, so it is delivered first.
  Post(pObject, "b", 0.2f);
  Messages().UpdateAIPendingMessages(1.0f);
  EXPECT_EQ(Flushed(), (Calls{"Hero.b", "Hero.d"}));
  EXPECT_EQ(Messages().GetAIPendingMessageBufferSize(), 0u);

  // A delay of 0 (or one that is not a number) waits for the first update with elapsed time.
  Post(pObject, "a", 0.0f);
  Post(pObject, "b", std::numeric_limits<float>::quiet_NaN());
  Post(pObject, "c", 0.5f);
  Messages().UpdateAIPendingMessages(0.0f);
  EXPECT_EQ(Flushed(), Calls{});
  Messages().UpdateAIPendingMessages(0.01f);
  EXPECT_EQ(Flushed(), (Calls{"Hero.a", "Hero.b"}));
  Messages().Reset();
  EXPECT_EQ(Messages().GetAIPendingMessageBufferSize(), 0u);
}

TEST_F(MessageManagerTest, APassDeliversAtMost512NewMessagesAndTheRestNextFrame) {
  bool bAgain = true;
  On(pHero, "again", [&]() {
    if (bAgain) Send(pObject, "again");
    return true;
  });
  Send(pObject, "again");
  gWarnings.clear();
  // The message queued before the pass, then 512 of those its handlers queue.
  EXPECT_EQ(Flushed().size(), 513u);
  EXPECT_EQ(gWarnings,
            (std::vector<std::string>{"5:New messages limit per frame reached, delaying some messages to next frame"}));
  bAgain = false;
  gWarnings.clear();
  EXPECT_EQ(Flushed(), (Calls{"Hero.again"}));
  EXPECT_TRUE(gWarnings.empty());
}

TEST_F(MessageManagerTest, MessagesToADestroyedObjectAreDroppedAndItsArgumentsBecomeNull) {
  Object* pOther = MakeObject(8, pScene);
  AI(pOther).AddAIInstance(pHero)->RunOneFrame();
  gCalls.clear();
  Send(pObject, "onHit");
  Post(pObject, "a", 0.5f);
  Messages().PushMessageArgument("onHit");
  Messages().PushMessageArgument(pObject);
  Messages().SendAIMessage(pOther, "Hero", Type::kTypeObjectEvent);
  Messages().PushMessageArgument("onHit");
  Messages().PushMessageArgument(pObject);
  Messages().PostAIMessage(pOther, "Hero", Type::kTypeObjectEvent, 0.5f);

  // Destroyed: the game takes it out of the queues while it is still in its scene, then out of
  // the scene. An object of the same ID would not receive the messages either.
  Messages().InvalidateObjectReferences(pObject);
  pScene->RemoveObject(pObject, false);
  pScene->RestoreObject(pObject);
  EXPECT_EQ(Flushed(), (Calls{"Hero.onHit(nil)"}));
  Messages().UpdateAIPendingMessages(1.0f);
  EXPECT_EQ(Flushed(), (Calls{"Hero.onHit(nil)"}));
}

TEST_F(MessageManagerTest, ObjectMessagesNeedAnActiveObjectWithAnEnabledInstanceOfTheModel) {
  struct Case {
    char const* pWhat;
    std::function<void()> oSetUp;
    bool bDelivered;
  };
  Case const aCases[] = {
      {"active", [] {}, true},
      {"inactive", [&] { pObject->SetActive(false); }, false},
      {"inactive, AI kept running",
       [&] {
         pObject->SetActive(false);
         pObject->SetFlags(Object::kFlagAIRunsWhileInactive);
       },
       true},
      {"instance disabled", [&] { pInstance->Enable(false); }, false},
      {"not in its scene", [&] { pScene->RemoveObject(pObject, false); }, false},
      {"no current game", [&] { Kernel::GetInstance()->SetCurrentGame(nullptr); }, false},
  };
  for (Case const& oCase : aCases) {
    Send(pObject, "onHit");
    Send(pObject, "onHit", Type::kTypeObjectEvent, "Nobody");
    oCase.oSetUp();
    EXPECT_EQ(Flushed(), oCase.bDelivered ? Calls{"Hero.onHit"} : Calls{}) << oCase.pWhat;
    MakeCurrent();
    pScene->RestoreObject(pObject);
    pObject->SetActive(true);
    pObject->UnsetFlags(Object::kFlagAIRunsWhileInactive);
    pInstance->Enable(true);
  }
  // Without a controller nothing is delivered either.
  Send(pObject, "onHit");
  pObject->DestroyAIController();
  EXPECT_EQ(Flushed(), Calls{});
}

TEST_F(MessageManagerTest, UserAndSceneEventsReachTheUsersInstances) {
  GamePlayer* pUser = pGame->CreatePlayer(1, 0, 0);
  GamePlayer* pOtherUser = pGame->CreatePlayer(2, 0, 0);
  AIInstance* pUserInstance = pUser->GetAIController()->AddAIInstance(pHero);
  pOtherUser->GetAIController()->AddAIInstance(pHero);
  pGame->SetCurrentPlayer(1);

  Send(pUser, "onHit", Type::kTypeUserEvent);
  EXPECT_EQ(Flushed(), (Calls{"Hero.Idle_onEnter", "Hero.onHit"}));
  pUserInstance->Enable(false);
  Send(pUser, "onHit", Type::kTypeUserEvent);
  EXPECT_EQ(Flushed(), Calls{});
  pUserInstance->Enable(true);

  // A scene's event goes to the current user only, while the user is in the scene.
  pScene->AddPlayer(2);
  Send(pScene, "onHit", Type::kTypeSceneEvent);
  EXPECT_EQ(Flushed(), Calls{});
  pScene->AddPlayer(1);
  Send(pScene, "onHit", Type::kTypeSceneEvent);
  EXPECT_EQ(Flushed(), (Calls{"Hero.onHit"}));
  Send(MakeScene("Garden"), "onHit", Type::kTypeSceneEvent);
  EXPECT_EQ(Flushed(), Calls{});

  // A user who has left the game receives nothing.
  Send(pOtherUser, "onHit", Type::kTypeUserEvent);
  pGame->DestroyPlayer(2);
  EXPECT_EQ(Flushed(), Calls{});
}

TEST_F(MessageManagerTest, StateChangesHappenWhenTheirMessageIsDelivered) {
  On(pHero, "go", [&]() {
    Send(pObject, "Walk", Type::kTypeObjectStateChange);
    // The handler finishes in the old state.
    EXPECT_STREQ(pInstance->GetCurrentStateName(), "Idle");
    return true;
  });
  Send(pObject, "go");
  EXPECT_EQ(Flushed(), (Calls{"Hero.go", "Hero.Idle_onLeave", "Hero.Walk_onEnter"}));
  EXPECT_STREQ(pInstance->GetCurrentStateName(), "Walk");
  Send(pObject, "Walk", Type::kTypeObjectStateChange);
  Send(pObject, "Nowhere", Type::kTypeObjectStateChange);
  EXPECT_EQ(Flushed(), Calls{});
}

TEST_F(MessageManagerTest, RecordsFromOutsideDeliverTheirIntegersAndSetVariables) {
  GamePlayer* pUser = pGame->CreatePlayer(1, 0, 0);
  unsigned int i;
  ASSERT_TRUE(pHero->AddVariable("speed"));
  ASSERT_TRUE(pHero->GetVariableIndex("speed", i));
  AIInstance* pUserInstance = pUser->GetAIController()->AddAIInstance(pHero);
  pUserInstance->RunOneFrame();

  Bytes oIntegers;
  oIntegers.U8(MessageManager::kTagInt8).U8(0xFB);
  oIntegers.U8(MessageManager::kTagUInt8).U8(200);
  oIntegers.U8(MessageManager::kTagInt16).U8(0xD4).U8(0xFE);  // -300
  oIntegers.U8(MessageManager::kTagUInt16).U8(0x60).U8(0xEA);  // 60000
  oIntegers.U8(MessageManager::kTagInt32).U32(static_cast<unsigned int>(-70000));
  oIntegers.U8(MessageManager::kTagUInt32).U32(0xFFFFFFFFu);
  oIntegers.U8(MessageManager::kTagBoolean).U8(0);
  Bytes oVariable;
  oVariable.U8(Type::kTypeUserVariableChange).U32(1);
  Text(oVariable, "Hero").U8(2).U8(MessageManager::kTagString);
  Text(oVariable, "speed").U8(MessageManager::kTagInt32).U32(7);
  EXPECT_TRUE(SendOutside(UserEvent("onHit", 7, oIntegers) + OutsideRecord(oVariable)));
  EXPECT_EQ(Flushed(), (Calls{"Hero.onHit(-5,200,-300,60000,-70000,4294967296,false)"}));
  EXPECT_FLOAT_EQ(pUserInstance->GetVariable("speed")->GetNumberValue(), 7.0f);
  EXPECT_TRUE(SendOutside(""));
}

TEST_F(MessageManagerTest, RecordsFromOutsideThatCarryAddressesOrDoNotFitTheirSizeAreRefused) {
  pGame->CreatePlayer(1, 0, 0)->GetAIController()->AddAIInstance(pHero);
  std::string sGood = UserEvent("onHit", 0, Bytes());
  Bytes oAddressTarget;
  oAddressTarget.U8(0x40).U32(1).U32(2);
  Text(oAddressTarget, "Hero").U8(1).U8(MessageManager::kTagString);
  Text(oAddressTarget, "onHit");
  std::string sLongName(256, 'x');
  std::string sSizeTooLarge = sGood + "??";
  sSizeTooLarge[0] = static_cast<char>(sSizeTooLarge[0] + 2);
  std::string sSizeTooSmall = sGood;
  sSizeTooSmall[0] = static_cast<char>(sSizeTooSmall[0] - 1);
  struct Case {
    char const* pWhat;
    std::string sRecords;
  };
  Case const aCases[] = {
      {"object argument", UserEvent("onHit", 1, Bytes().U8(MessageManager::kTagObject).U32(1).U32(2))},
      {"address target", OutsideRecord(oAddressTarget)},
      {"name of 256 characters", UserEvent(sLongName.c_str(), 0, Bytes())},
      {"empty name", UserEvent("", 0, Bytes())},
      {"name that is not a text", UserEvent("onHit", 0, Bytes()).replace(17, 1, 1, char(MessageManager::kTagFloat))},
      {"unknown tag", UserEvent("onHit", 1, Bytes().U8(11).U32(0))},
      {"size larger than the content", sSizeTooLarge},
      {"size smaller than the content", sSizeTooSmall},
      {"size past the buffer", sGood.substr(0, sGood.size() - 1)},
      {"text without its terminator", UserEvent("onHit", 1, Bytes().U8(MessageManager::kTagString).U32(2).Raw("ab"))},
  };
  for (Case const& oCase : aCases) {
    gWarnings.clear();
    // A good record before the bad one is refused with it: all or none.
    EXPECT_FALSE(SendOutside(sGood + oCase.sRecords)) << oCase.pWhat;
    EXPECT_EQ(Messages().GetAIMessageBufferSize(), 0u) << oCase.pWhat;
    EXPECT_EQ(gWarnings.size(), 1u) << oCase.pWhat;
  }
  // 255 characters fit; the handler's table has no function of that name.
  EXPECT_TRUE(SendOutside(sGood + UserEvent(sLongName.substr(1).c_str(), 0, Bytes())));
  EXPECT_EQ(Messages().GetAIMessageBufferSize(), 2 * sGood.size() + 250);
  EXPECT_EQ(Flushed(), (Calls{"Hero.Idle_onEnter", "Hero.onHit"}));
}

// A copy, made or assigned, holds what the original held: the queued and the delayed records, the
// arguments pushed for the next message and the host's callback; what it held before is gone.
TEST_F(MessageManagerTest, ACopyTakesTheQueuesThePushedArgumentsAndTheCallback) {
  int iAsked = 0;
  auto Check = [&](MessageManager& oCopy) {
    Messages().Reset();
    Messages().SetAIMessageFlushCallback(nullptr, nullptr);
    iAsked = 0;
    gCalls.clear();
    EXPECT_TRUE(oCopy.FlushAIMessages());
    EXPECT_EQ(gCalls, Calls{"Hero.a"});
    EXPECT_EQ(iAsked, 1);
    EXPECT_TRUE(oCopy.SendAIMessage(pObject, "Hero", Type::kTypeObjectEvent));
    oCopy.UpdateAIPendingMessages(1.5f);
    gCalls.clear();
    EXPECT_TRUE(oCopy.FlushAIMessages());
    EXPECT_EQ(gCalls, (Calls{"Hero.c", "Hero.b"}));
    EXPECT_EQ(oCopy.GetAIPendingMessageBufferSize(), 0u);
  };
  auto Fill = [&] {
    Send(pObject, "a");
    Post(pObject, "b", 1.0f);
    Messages().PushMessageArgument("c");
    Messages().SetAIMessageFlushCallback(
        [](CommandBuffer&, void* pData) {
          ++*static_cast<int*>(pData);
          return false;
        },
        &iAsked);
  };
  Fill();
  MessageManager oMade(Messages());
  SCOPED_TRACE("made");
  Check(oMade);

  MessageManager oAssigned;
  oAssigned.PushMessageArgument("stale");
  oAssigned.PushMessageArgument("d");
  EXPECT_TRUE(oAssigned.SendAIMessage(pObject, "Hero", Type::kTypeObjectEvent));
  Fill();
  oAssigned = Messages();
  SCOPED_TRACE("assigned");
  Check(oAssigned);
}

TEST_F(MessageManagerTest, AHostCanTakeRecordsAndAFlushInsideAFlushDeliversNothingTwice) {
  struct Host {
    int iTaken = 0;
    bool bMove = true;
  } oHost;
  Messages().SetAIMessageFlushCallback(
      [](CommandBuffer& oQueue, void* pData) {
        auto* pHost = static_cast<Host*>(pData);
        ++pHost->iTaken;
        if (pHost->bMove) oQueue.IncReadCursorPosition(oQueue.Read_uint16());
        return true;
      },
      &oHost);
  Send(pObject, "onHit");
  Send(pObject, "onHit");
  EXPECT_EQ(Flushed(), Calls{});
  EXPECT_EQ(oHost.iTaken, 2);
  // A host that claims a record without moving past it does not hold the pass.
  oHost.bMove = false;
  Send(pObject, "onHit");
  EXPECT_EQ(Flushed(), Calls{});
  EXPECT_EQ(oHost.iTaken, 3);
  Messages().SetAIMessageFlushCallback(nullptr, nullptr);

  On(pHero, "go", [&]() {
    Send(pObject, "onHit");
    EXPECT_TRUE(Messages().FlushAIMessages());
    return true;
  });
  Send(pObject, "go");
  Send(pObject, "a");
  EXPECT_EQ(Flushed(), (Calls{"Hero.go", "Hero.a", "Hero.onHit"}));
}

TEST_F(MessageManagerTest, TheGameFrameDeliversDueMessagesThenRunsTheCurrentUsersAI) {
  AIModel* pUserModel = Model("Player");
  Handler(pUserModel, "onInit");
  Handler(pUserModel, "onEnterFrame");
  ASSERT_TRUE(pGame->AddPlayerMainAIModel(pUserModel));
  // Running starts from an empty run-time state: the scene comes back with its object.
  pGame->Run();
  ASSERT_NE(pGame->GetCurrentPlayer(), nullptr);
  ASSERT_TRUE(pScene->Load());
  ASSERT_TRUE(pScene->RestoreObject(pObject));
  Post(pObject, "a", 0.0f);
  Send(pObject, "b");
  EXPECT_TRUE(pGame->RunOneFrame());
  // Joining the scene marks the hero's AI not yet initialised: it enters its state again before the
  // first message reaches it. (The object once stood in without scene notifications, and the
  // messages came first.)
  EXPECT_EQ(gCalls, (Calls{"Hero.Idle_onLeave", "Hero.Idle_onEnter", "Hero.b", "Hero.a", "Player.onInit"}));
  EXPECT_EQ(Kernel::GetInstance()->GetCurrentGame(), nullptr);
  gCalls.clear();
  pGame->RunOneFrame();
  EXPECT_EQ(gCalls, (Calls{"Player.onEnterFrame"}));
  MakeCurrent();
}

}  // namespace
}  // namespace Veldra::EngineCore::AIRuntimeTesting
