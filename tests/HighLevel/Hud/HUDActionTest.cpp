// HUD actions: the bytes the builders write, the readers and the type checks, call arguments and
// registers set by push or in place, assignment, and the interpreter run frame by frame through its
// tree: curves, timed commands, sleeps, calls, pauses, copies, and lists cut short or naming items
// that have gone.

#include "HighLevel/Hud/HUDAction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/GameTesting.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {
namespace {

using A = HUDAction;

// One command built through the public builders, ended when the expression ends.
class Command {
public:
  Command(HUDAction* p, unsigned char iCommand) : pAction(p) { pAction->BeginCommand(iCommand); }
  ~Command() { pAction->EndCommand(); }
  Command& N(float f) {
    unsigned int iBits = 0;
    std::memcpy(&iBits, &f, sizeof f);
    pAction->PushCommandArgument(A::kArgumentTypeNumber, iBits);
    return *this;
  }
  Command& B(bool b) {
    pAction->PushCommandArgument(A::kArgumentTypeBoolean, b ? 1 : 0);
    return *this;
  }
  Command& S(char const* p) {
    pAction->PushCommandArgument(A::kArgumentTypeString, reinterpret_cast<std::uintptr_t>(p));
    return *this;
  }
  Command& P(void const* p) {
    pAction->PushCommandArgument(A::kArgumentTypePointer, reinterpret_cast<std::uintptr_t>(p));
    return *this;
  }
  Command& R(unsigned char iCode) {
    pAction->PushCommandRuntimeArgument(iCode);
    return *this;
  }

private:
  HUDAction* pAction;
};

std::string Bytes(HUDAction const* p) {
  CommandBuffer const& o = p->GetCommandBuffer();
  return std::string(reinterpret_cast<char const*>(o.GetDataAt(0)), o.GetDataSize());
}

class HUDActionTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(NewObject(pTree));
    pElement = pTree->CreateElement(HUDElement::kTypeLabel, "e");
    pAction = pTree->CreateAction("a");
    ASSERT_TRUE(pElement && pAction);
  }
  void TearDown() override { pTree->Release(); }

  // Frames of the tree; true while the action still runs after them.
  bool Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) pTree->RunOneFrame(dt);
    return pTree->IsActionRunning(pAction);
  }

  HUDTree* pTree = nullptr;
  HUDElement* pElement = nullptr;
  HUDAction* pAction = nullptr;
};

TEST_F(HUDActionTest, TheBuildersWriteTheTaggedBytesAndTheReadersTakeThemBack) {
  int iObject = 0;
  {
    Command(pAction, 4).B(true).N(0.5f).S("abc").P(&iObject).R(A::kRuntimeValueCallArgument0 + 2);
  }
  std::string sExpected = std::string{char(4), char(1), char(1), char(8)};
  float const fHalf = 0.5f;
  sExpected.append(reinterpret_cast<char const*>(&fHalf), 4);
  sExpected += std::string{char(9), char(4), char(0), char(0), char(0), 'a', 'b', 'c', char(0)};
  sExpected += char(10);
  void const* pObject = &iObject;
  sExpected.append(reinterpret_cast<char const*>(&pObject), sizeof pObject);
  ASSERT_EQ(sizeof pObject, 8u) << "pointers take the platform's width";
  sExpected += std::string{char(11), char(9), char(255)};
  EXPECT_EQ(Bytes(pAction), sExpected);

  // A string call argument read through the runtime value: 0 as a number, false as a boolean, its
  // text as a string.
  pAction->ClearCallArguments();
  pAction->PushCallArgumentNumber(3.0f);
  pAction->PushCallArgumentBoolean(true);
  pAction->PushCallArgumentString("xyz");
  EXPECT_EQ(pAction->GetCallArgumentCount(), 3);
  pAction->SetReadCursor(1);
  EXPECT_EQ(pAction->CommandCheck_Type(), A::kArgumentTypeBoolean);
  EXPECT_TRUE(pAction->CommandRead_Boolean());
  EXPECT_EQ(pAction->CommandRead_Number(), 0.5f);
  EXPECT_STREQ(pAction->CommandRead_String(), "abc");
  unsigned int const iPointerAt = pAction->GetReadCursor();
  EXPECT_EQ(pAction->CommandCheck_Type(), A::kArgumentTypePointer);
  EXPECT_EQ(pAction->GetReadCursor(), iPointerAt) << "the type check leaves the cursor";
  EXPECT_EQ(pAction->CommandRead_String(), nullptr) << "a pointer is never read as text";
  unsigned int const iRuntimeAt = pAction->GetReadCursor();
  EXPECT_EQ(pAction->CommandCheck_Type(), A::kArgumentTypeString);
  EXPECT_EQ(pAction->CommandRead_Number(), 0.0f);
  pAction->SetReadCursor(iRuntimeAt);
  EXPECT_FALSE(pAction->CommandRead_Boolean());
  pAction->SetReadCursor(iRuntimeAt);
  EXPECT_STREQ(pAction->CommandRead_String(), "xyz");
  EXPECT_TRUE(pAction->CommandCheck_EndMark());
  // The string itself is never a pointer.
  pAction->SetReadCursor(1 + 2 + 5);
  EXPECT_EQ(pAction->CommandRead_Pointer(), nullptr);
  EXPECT_EQ(pAction->GetReadCursor(), 1u + 2 + 5 + 9);
}

TEST_F(HUDActionTest, AFifthCallArgumentAndARegisterAboveThreeChangeNothing) {
  for (float f : {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}) pAction->PushCallArgumentNumber(f);
  EXPECT_EQ(pAction->GetCallArgumentCount(), 4);
  for (unsigned char i = 0; i < 4; ++i) EXPECT_EQ(pAction->CallArgumentGet_Number(i), float(i + 1));
  pAction->SetRegisterAsNumber(4, 9.0f);
  pAction->SetRegisterAsString(200, "x");
  for (unsigned char i = 0; i < 4; ++i) EXPECT_EQ(pAction->RegisterGet_Type(i), A::kArgumentTypeUnknown);
  EXPECT_EQ(pAction->RegisterGet_Type(4), A::kArgumentTypeUnknown);

  // Through the command: a call with five arguments fills four slots of the target.
  HUDAction* pTarget = pTree->CreateAction("t");
  { Command(pAction, A::kCommandTypeCallAction).P(pTarget).B(false).N(1).N(2).N(3).N(4).N(5); }
  // Copies into register numbers past 3, however the number is written, change no register.
  for (float f : {4.0f, -1.0f, 1e10f, 260.0f}) {
    Command(pAction, A::kCommandTypeCopyProgressValueToRegister).P(pElement).N(f);
  }
  pTree->CallAction(pAction);
  EXPECT_FALSE(Frames(1, 0.1f));
  EXPECT_EQ(pTarget->GetCallArgumentCount(), 4);
  EXPECT_EQ(pTarget->CallArgumentGet_Number(3), 4.0f);
  for (unsigned char i = 0; i < 4; ++i) EXPECT_EQ(pAction->RegisterGet_Type(i), A::kArgumentTypeUnknown) << int(i);
}

// Each slot setter sets one call argument or register in place and leaves the count; an index
// above 3 changes nothing. A call argument set to unknown keeps its bytes, a register loses them.
TEST_F(HUDActionTest, SlotsAreSetInPlaceOneByOne) {
  int iObject = 0;
  struct Case {
    char const* pName;
    std::function<void(HUDAction*)> Set;
    bool bRegister;
    unsigned char i, iType;
    std::function<bool(HUDAction const*)> Holds;
  } const aCases[] = {
      {"CallArgumentSet_Boolean", [](A* p) { p->CallArgumentSet_Boolean(2, true); }, false, 2, A::kArgumentTypeBoolean,
       [](A const* p) { return p->CallArgumentGet_Boolean(2); }},
      {"CallArgumentSet_Number", [](A* p) { p->CallArgumentSet_Number(1, 2.5f); }, false, 1, A::kArgumentTypeNumber,
       [](A const* p) { return p->CallArgumentGet_Number(1) == 2.5f; }},
      {"CallArgumentSet_String", [](A* p) { p->CallArgumentSet_String(3, "txt"); }, false, 3, A::kArgumentTypeString,
       [](A const* p) { return std::string(p->CallArgumentGet_String(3)) == "txt"; }},
      {"CallArgumentSet_Pointer", [&iObject](A* p) { p->CallArgumentSet_Pointer(0, &iObject); }, false, 0,
       A::kArgumentTypePointer, [&iObject](A const* p) { return p->CallArgumentGet_Pointer(0) == &iObject; }},
      {"CallArgumentSet_Unknown", [](A* p) { p->CallArgumentSet_Unknown(1); }, false, 1, A::kArgumentTypeUnknown,
       [](A const* p) { return p->CallArgumentGet_Number(1) == 2.5f; }},
      {"CallArgumentSet_Number past the slots", [](A* p) { p->CallArgumentSet_Number(4, 7.0f); }, false, 4,
       A::kArgumentTypeUnknown, [](A const* p) { return p->CallArgumentGet_Number(4) == 0.0f; }},
      {"RegisterSet_Boolean", [](A* p) { p->RegisterSet_Boolean(0, true); }, true, 0, A::kArgumentTypeBoolean,
       [](A const* p) { return p->RegisterGet_Boolean(0); }},
      {"RegisterSet_Number", [](A* p) { p->RegisterSet_Number(1, -4.0f); }, true, 1, A::kArgumentTypeNumber,
       [](A const* p) { return p->RegisterGet_Number(1) == -4.0f; }},
      {"RegisterSet_String", [](A* p) { p->RegisterSet_String(2, "reg"); }, true, 2, A::kArgumentTypeString,
       [](A const* p) { return std::string(p->RegisterGet_String(2)) == "reg"; }},
      {"RegisterSet_Pointer", [&iObject](A* p) { p->RegisterSet_Pointer(3, &iObject); }, true, 3,
       A::kArgumentTypePointer, [&iObject](A const* p) { return p->RegisterGet_Pointer(3) == &iObject; }},
      {"RegisterSet_Unknown", [](A* p) { p->RegisterSet_Unknown(2); }, true, 2, A::kArgumentTypeUnknown,
       [](A const* p) { return std::string(p->RegisterGet_String(2)).empty(); }},
      {"RegisterSet_String past the slots", [](A* p) { p->RegisterSet_String(9, "x"); }, true, 9,
       A::kArgumentTypeUnknown, [](A const* p) { return std::string(p->RegisterGet_String(9)).empty(); }},
  };
  pAction->PushCallArgumentNumber(1.0f);
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    c.Set(pAction);
    EXPECT_EQ(c.bRegister ? pAction->RegisterGet_Type(c.i) : pAction->CallArgumentGet_Type(c.i), c.iType);
    EXPECT_TRUE(c.Holds(pAction));
    EXPECT_EQ(pAction->GetCallArgumentCount(), 1);
  }
}

// Each kind's check answers for the argument at the cursor, runtime values by the kind they give,
// and leaves the cursor where it is.
TEST_F(HUDActionTest, EachKindsCheckAnswersForItsArgumentsOnly) {
  int iObject = 0;
  {
    Command(pAction, 4).B(false).N(2.0f).S("ab").P(&iObject).R(A::kRuntimeValueCurrentUser).R(
        A::kRuntimeValueCallArgument0 + 1);
  }
  pAction->PushCallArgumentNumber(1.0f);
  pAction->PushCallArgumentString("s");
  // Where each argument starts: boolean, number, string, pointer, two runtime values, the end mark.
  unsigned int const aAt[] = {1, 3, 8, 16, 25, 27, 29};
  struct Case {
    char const* pName;
    bool (A::*Check)() const;
    std::vector<bool> aAnswers;
  } const aCases[] = {
      {"CommandCheck_Boolean", &A::CommandCheck_Boolean, {true, false, false, false, false, false, false}},
      {"CommandCheck_Number", &A::CommandCheck_Number, {false, true, false, false, false, false, false}},
      {"CommandCheck_String", &A::CommandCheck_String, {false, false, true, false, false, true, false}},
      {"CommandCheck_Pointer", &A::CommandCheck_Pointer, {false, false, false, true, true, false, false}},
      {"CommandCheck_EndMark", &A::CommandCheck_EndMark, {false, false, false, false, false, false, true}},
  };
  for (Case const& c : aCases) {
    for (unsigned int k = 0; k < 7; ++k) {
      pAction->SetReadCursor(aAt[k]);
      EXPECT_EQ((pAction->*c.Check)(), c.aAnswers[k]) << c.pName << " at " << aAt[k];
      EXPECT_EQ(pAction->GetReadCursor(), aAt[k]);
    }
  }
}

// The integer tags the builders never write are still read at their own widths and signs; an
// unknown tag byte is consumed alone, and a runtime value of no kind reads as nothing.
TEST_F(HUDActionTest, EveryTagIsReadAtItsWidthAsABooleanAndANumber) {
  struct Case {
    std::vector<unsigned char> aBytes;
    bool bBoolean;
    float fNumber;
    unsigned int iSize;  // bytes the argument takes
  } const aCases[] = {
      {{A::kTagBoolean, 7}, true, 7.0f, 2},
      {{A::kTagInt8, 0xFB}, false, -5.0f, 2},
      {{A::kTagUInt8, 0xFB}, true, 251.0f, 2},
      {{A::kTagInt16, 0xD4, 0xFE}, false, -300.0f, 3},
      {{A::kTagUInt16, 0xD4, 0xFE}, true, 65236.0f, 3},
      {{A::kTagUInt16, 0, 0}, false, 0.0f, 3},
      {{A::kTagInt32, 0xFF, 0xFF, 0xFF, 0xFF}, false, -1.0f, 5},
      {{A::kTagUInt32, 0xFF, 0xFF, 0xFF, 0xFF}, true, 4294967295.0f, 5},
      {{A::kTagNumber, 0, 0, 0xC0, 0xBF}, false, -1.5f, 5},
      {{A::kTagNumber, 0, 0, 0xC0, 0x7F}, false, std::numeric_limits<float>::quiet_NaN(), 5},
      {{A::kTagRuntime, A::kRuntimeValueLastClickedZoneObject}, false, 0.0f, 2},
      {{42, 9, 9}, false, 0.0f, 1},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(int(c.aBytes[0]));
    HUDAction* p = pTree->CreateAction(nullptr);
    for (unsigned char b : c.aBytes) p->CommandWrite_Command(b);
    p->SetReadCursor(0);
    EXPECT_EQ(p->CommandRead_Boolean(), c.bBoolean);
    EXPECT_EQ(p->GetReadCursor(), c.iSize);
    p->SetReadCursor(0);
    float const f = p->CommandRead_Number();
    if (std::isnan(c.fNumber)) {
      EXPECT_TRUE(std::isnan(f));
    } else {
      EXPECT_EQ(f, c.fNumber);
    }
    EXPECT_EQ(p->GetReadCursor(), c.iSize);
    p->SetReadCursor(0);
    EXPECT_EQ(p->CommandRead_Pointer(), nullptr);
    EXPECT_EQ(p->GetReadCursor(), c.iSize);
    p->SetReadCursor(0);
    EXPECT_EQ(p->CommandRead_String(), nullptr);
    EXPECT_EQ(p->GetReadCursor(), c.iSize);
    pTree->DestroyAction(p);
  }
}

// Assignment takes the other's program as it stands: list, cursor, slots, count, time, flags, tree;
// the copy then runs on from there as the original would.
TEST_F(HUDActionTest, AssignmentCopiesTheProgramWhereItStands) {
  { Command(pAction, A::kCommandTypeSleep).N(1000.0f); }
  { Command(pAction, A::kCommandTypeSetOpacity).P(pElement).N(40.0f); }
  pAction->PushCallArgumentString("arg");
  pAction->SetRegisterAsNumber(3, 6.0f);
  pTree->CallAction(pAction);
  EXPECT_TRUE(Frames(1, 0.25f));
  pAction->SetPaused(true);

  HUDAction* pCopy = pTree->CreateAction("copy");
  ASSERT_NE(pCopy, nullptr);
  pCopy->PushCallArgumentNumber(1.0f);
  pCopy->PushCallArgumentNumber(2.0f);
  *pCopy = *pAction;
  EXPECT_EQ(Bytes(pCopy), Bytes(pAction));
  EXPECT_EQ(pCopy->GetReadCursor(), pAction->GetReadCursor());
  EXPECT_EQ(pCopy->GetElapsedTime(), 0.25f);
  EXPECT_TRUE(pCopy->IsPaused());
  EXPECT_FALSE(pCopy->IsOpen());
  EXPECT_EQ(pCopy->GetTree(), pTree);
  EXPECT_EQ(pCopy->GetCallArgumentCount(), 1);
  EXPECT_STREQ(pCopy->CallArgumentGet_String(0), "arg");
  EXPECT_EQ(pCopy->CallArgumentGet_Type(1), A::kArgumentTypeUnknown) << "the slot the copy had filled";
  EXPECT_EQ(pCopy->RegisterGet_Number(3), 6.0f);
  // The copy sleeps on from a quarter of a second; once the second is full, the opacity is set.
  pTree->StopAction(pAction, false);
  pCopy->SetPaused(false);
  EXPECT_FALSE(pCopy->RunOneFrame(0.5f));
  EXPECT_EQ(pCopy->GetElapsedTime(), 0.75f);
  EXPECT_FALSE(pCopy->RunOneFrame(0.25f));
  EXPECT_NE(pElement->GetOpacity(), 40);
  EXPECT_TRUE(pCopy->RunOneFrame(0.0f));
  EXPECT_EQ(pElement->GetOpacity(), 40);
}

TEST_F(HUDActionTest, NumbersBecomeBytesAndIndexesThroughTheEnginesConversion) {
  struct Case {
    float fOpacity;
    unsigned char iExpected;
  };
  // Truncation toward zero, the low 8 bits; out of range saturates, NaN is 0.
  Case const aCases[] = {{12.9f, 12}, {300.0f, 44}, {-1.0f, 255}, {1e10f, 255}, {-1e10f, 0},
                         {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.fOpacity);
    HUDAction* p = pTree->CreateAction(nullptr);
    { Command(p, A::kCommandTypeSetOpacity).P(pElement).N(c.fOpacity); }
    pTree->CallAction(p);
    pTree->RunOneFrame(0.1f);
    EXPECT_EQ(pElement->GetOpacity(), c.iExpected);
  }
}

TEST_F(HUDActionTest, APositionFollowsTheCurvesAndEndsOnTheTargetInTheFifthCall) {
  struct Case {
    unsigned char iInterpolator;
    float aAfter[4];
  };
  Case const aCases[] = {{A::kInterpolatorTypeLinear, {-0.5f, 0.0f, 0.5f, 1.0f}},
                         {A::kInterpolatorTypePower2, {-0.875f, -0.5f, 0.125f, 1.0f}}};
  for (Case const& c : aCases) {
    SCOPED_TRACE(int(c.iInterpolator));
    HUDAction* p = pTree->CreateAction(nullptr);
    { Command(p, A::kCommandTypeSetPosition).P(pElement).N(0).N(0); }
    { Command(p, A::kCommandTypeInterpolatePosition).P(pElement).N(100).N(100).N(c.iInterpolator).N(1000); }
    pTree->CallAction(p);
    for (float f : c.aAfter) {
      pTree->RunOneFrame(0.25f);
      EXPECT_NEAR(pElement->GetPosition().x, f, 1e-5f);
      EXPECT_NEAR(pElement->GetPosition().y, f, 1e-5f);
      EXPECT_TRUE(pTree->IsActionRunning(p));
    }
    pTree->RunOneFrame(0.25f);
    EXPECT_FALSE(pTree->IsActionRunning(p)) << "the command ends in the fifth call";
    EXPECT_EQ(pElement->GetPosition().x, 1.0f);
  }
  // The spring overshoots and settles; an unknown curve stands still, then jumps.
  EXPECT_NEAR(pAction->ComputeDeltaFactor(A::kInterpolatorTypeSpring1, 0.0f, 0.3f, 1.0f), 1.027f, 0.002f);
  EXPECT_EQ(pAction->ComputeDeltaFactor(A::kInterpolatorTypeSpring1, 0.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(pAction->ComputeDeltaFactor(77, 0.0f, 0.5f, 1.0f), 0.0f);
  EXPECT_EQ(pAction->ComputeDeltaFactor(A::kInterpolatorTypeLinear, 0.0f, 0.5f, 0.0f), 0.0f);
}

TEST_F(HUDActionTest, ATimedCommandTakesRuntimeValuesAndACutOneDoesNothing) {
  // The same move to (100 %, 100 %) over a second, its numbers written plain or as call arguments.
  struct Case {
    char const* pName;
    std::function<void(HUDAction*)> fBuild;
    float fAfter;  // x after a quarter of a second
  };
  Case const aCases[] = {
      {"plain", [&](HUDAction* p) { Command(p, A::kCommandTypeInterpolatePosition).P(pElement).N(100).N(100).N(A::kInterpolatorTypeLinear).N(1000); },
       -0.5f},
      {"call arguments",
       [&](HUDAction* p) {
         Command(p, A::kCommandTypeInterpolatePosition)
             .P(pElement)
             .R(A::kRuntimeValueCallArgument0)
             .N(100)
             .N(A::kInterpolatorTypeLinear)
             .R(A::kRuntimeValueCallArgument0 + 1);
       },
       -0.5f},
      {"cut in its duration",
       [&](HUDAction* p) {
         HUDAction* pWhole = pTree->CreateAction(nullptr);
         { Command(pWhole, A::kCommandTypeInterpolatePosition).P(pElement).N(100).N(100).N(A::kInterpolatorTypeLinear).N(1000); }
         std::string const sBytes = Bytes(pWhole);
         for (std::size_t i = 0; i + 3 < sBytes.size(); ++i) p->CommandWrite_Command(static_cast<unsigned char>(sBytes[i]));
       },
       -1.0f},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    pElement->SetPosition(Vector2(-1.0f, -1.0f));
    HUDAction* p = pTree->CreateAction(nullptr);
    c.fBuild(p);
    pTree->CallAction(p);
    p->PushCallArgumentNumber(100.0f);
    p->PushCallArgumentNumber(1000.0f);
    pTree->RunOneFrame(0.25f);
    EXPECT_FLOAT_EQ(pElement->GetPosition().x, c.fAfter);
    EXPECT_FLOAT_EQ(pElement->GetPosition().y, c.fAfter);
    pTree->StopAction(p, false);
  }
}

TEST_F(HUDActionTest, LaterFramesOfATimedCommandCheckTheElementAndReadRuntimeValuesAgain) {
  // An element that goes while its move is under way is found gone in the next frame.
  HUDElement* pGone = pTree->CreateElement(HUDElement::kTypeLabel, "gone");
  { Command(pAction, A::kCommandTypeInterpolatePosition).P(pGone).N(100).N(100).N(A::kInterpolatorTypeLinear).N(1000); }
  pTree->CallAction(pAction);
  EXPECT_TRUE(Frames(1, 0.25f));
  pTree->DestroyElement(pGone);
  EXPECT_FALSE(Frames(1, 0.25f)) << "the move ends with its element";

  // A target given by a call argument follows the argument from one frame to the next.
  pElement->SetPosition(Vector2(-1.0f, -1.0f));
  HUDAction* p = pTree->CreateAction(nullptr);
  { Command(p, A::kCommandTypeInterpolatePosition).P(pElement).R(A::kRuntimeValueCallArgument0).N(0).N(A::kInterpolatorTypeLinear).N(1000); }
  pTree->CallAction(p);
  p->PushCallArgumentNumber(100.0f);
  pTree->RunOneFrame(0.25f);
  EXPECT_FLOAT_EQ(pElement->GetPosition().x, -0.5f);
  p->ClearCallArguments();
  p->PushCallArgumentNumber(0.0f);
  pTree->RunOneFrame(0.25f);  // a third of the way back to -1
  EXPECT_FLOAT_EQ(pElement->GetPosition().x, -0.5f - 0.5f / 3.0f);
  pTree->StopAction(p, false);

  // A command added to a list under way runs after the move, and a second call moves the same way.
  pElement->SetPosition(Vector2(-1.0f, -1.0f));
  HUDAction* pGrowing = pTree->CreateAction(nullptr);
  { Command(pGrowing, A::kCommandTypeInterpolatePosition).P(pElement).N(100).N(50).N(A::kInterpolatorTypeLinear).N(500); }
  pTree->CallAction(pGrowing);
  pTree->RunOneFrame(0.25f);
  { Command(pGrowing, A::kCommandTypeSetOpacity).P(pElement).N(7); }
  pTree->RunOneFrame(0.25f);
  pTree->RunOneFrame(0.25f);
  EXPECT_FALSE(pTree->IsActionRunning(pGrowing));
  EXPECT_EQ(pElement->GetPosition(), Vector2(1.0f, 0.0f));
  EXPECT_EQ(pElement->GetOpacity(), 7);
  pElement->SetPosition(Vector2(-1.0f, -1.0f));
  pTree->CallAction(pGrowing);
  pTree->RunOneFrame(0.25f);
  EXPECT_FLOAT_EQ(pElement->GetPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(pElement->GetPosition().y, -0.5f);
}

TEST_F(HUDActionTest, TimedCommandsEndOnTheirTargets) {
  // Opacity in byte steps ends on 255; a width already reached ends at once; a colour fades in.
  pElement->SetOpacity(0);
  pElement->SetSize(Vector2(0.5f, 0.3f));
  { Command(pAction, A::kCommandTypeInterpolateOpacity).P(pElement).N(255).N(A::kInterpolatorTypeRoot3).N(1000); }
  { Command(pAction, A::kCommandTypeInterpolateWidth).P(pElement).N(25).N(1).N(1000); }
  { Command(pAction, A::kCommandTypeInterpolateBackgroundColor).P(pElement).N(255).N(128).N(0).N(255).N(1).N(200); }
  pTree->CallAction(pAction);
  unsigned char iLast = 0;
  int iFrames = 0;
  while (pElement->GetOpacity() != 255 && iFrames < 100) {
    pTree->RunOneFrame(0.03f);
    EXPECT_GE(pElement->GetOpacity(), iLast);
    iLast = pElement->GetOpacity();
    ++iFrames;
  }
  EXPECT_EQ(pElement->GetOpacity(), 255);
  EXPECT_NE(pElement->GetBackgroundColor().GetValue(), 0xFF8000FFu);
  pTree->RunOneFrame(0.1f);  // the opacity command ends, the width one at once, the colour moves
  EXPECT_NE(pElement->GetBackgroundColor().GetValue(), 0u);
  EXPECT_FLOAT_EQ(pElement->GetSize().x, 0.5f);
  EXPECT_TRUE(Frames(1, 0.1f));
  EXPECT_FALSE(Frames(1, 0.1f));
  EXPECT_EQ(pElement->GetBackgroundColor().GetValue(), 0xFF8000FFu);
}

TEST_F(HUDActionTest, ASleepEndsInTheSecondCallAndTheNextCommandRunsThere) {
  { Command(pAction, A::kCommandTypeSleep).N(100); }
  { Command(pAction, A::kCommandTypeSetOpacity).P(pElement).N(7); }
  pTree->CallAction(pAction);
  EXPECT_TRUE(Frames(1, 0.1f));
  EXPECT_NE(pElement->GetOpacity(), 7);
  EXPECT_FALSE(Frames(1, 0.1f));
  EXPECT_EQ(pElement->GetOpacity(), 7);
}

TEST_F(HUDActionTest, CallAndWaitDoesNotRestartARunningActionAndGoesOnWhenItStops) {
  HUDAction* pTarget = pTree->CreateAction("t");
  { Command(pTarget, A::kCommandTypeSleep).N(300); }
  { Command(pAction, A::kCommandTypeCallAction).P(pTarget).B(true).N(1).S("x"); }
  { Command(pAction, A::kCommandTypeSetOpacity).P(pElement).N(9); }
  pTree->CallAction(pTarget);
  pTree->RunOneFrame(0.1f);
  pTree->CallAction(pAction);
  EXPECT_TRUE(Frames(1, 0.1f));
  EXPECT_EQ(pTarget->GetElapsedTime(), 0.2f) << "not restarted";
  EXPECT_TRUE(Frames(1, 0.1f));
  EXPECT_NE(pElement->GetOpacity(), 9);
  // The target ends in this frame (it runs before the caller in the running list): the command after
  // the call runs in the same frame.
  EXPECT_FALSE(Frames(1, 0.1f));
  EXPECT_EQ(pElement->GetOpacity(), 9);
}

TEST_F(HUDActionTest, APausedActionHoldsItsTime) {
  { Command(pAction, A::kCommandTypeSleep).N(500); }
  pTree->CallAction(pAction);
  pTree->RunOneFrame(0.1f);
  pTree->PauseAllActions();
  EXPECT_TRUE(Frames(3, 10.0f));
  EXPECT_FLOAT_EQ(pAction->GetElapsedTime(), 0.1f);
  pTree->ResumeAllActions();
  EXPECT_TRUE(Frames(1, 0.1f));
  EXPECT_FLOAT_EQ(pAction->GetElapsedTime(), 0.2f);
}

TEST_F(HUDActionTest, CopiesTakeTheFallbackOnTheWrongKindAndSkippedBytesAreStepped) {
  HUDElement* pList = pTree->CreateElement(HUDElement::kTypeList, "l");
  pList->ListAddItem(String("one"), nullptr);
  pList->ListAddItem(String("two"), nullptr);
  pList->ListSelectItemAt(1, true);
  pAction->CommandWrite_Command(1);  // not interpreted
  pAction->CommandWrite_EndMark();
  { Command(pAction, A::kCommandTypeCopyListLastSelectedItemToRegister).P(pElement).N(0); }
  { Command(pAction, A::kCommandTypeCopyListLastSelectedItemToRegister).P(pList).N(1); }
  { Command(pAction, A::kCommandTypeCopyListItemTextToRegister).P(pList).N(1).N(0).N(2); }
  { Command(pAction, A::kCommandTypeCopyListItemTextToRegister).P(pList).N(-1).N(0).N(3); }
  pTree->CallAction(pAction);
  EXPECT_FALSE(Frames(1, 0.1f)) << "instant commands all run in the first call";
  EXPECT_EQ(pAction->RegisterGet_Number(0), -1.0f);
  EXPECT_EQ(pAction->RegisterGet_Number(1), 1.0f);
  EXPECT_STREQ(pAction->RegisterGet_String(2), "two");
  EXPECT_EQ(pAction->RegisterGet_Type(3), A::kArgumentTypeString);
  EXPECT_STREQ(pAction->RegisterGet_String(3), "");
  // Item and column indexes are truncated to 64 bits and keep their low 32: 2^32 is row 0, column 0.
  HUDAction* pWrapped = pTree->CreateAction(nullptr);
  { Command(pWrapped, A::kCommandTypeCopyListItemTextToRegister).P(pList).N(4294967296.0f).N(4294967296.0f).N(0); }
  pTree->CallAction(pWrapped);
  pTree->RunOneFrame(0.1f);
  EXPECT_STREQ(pWrapped->RegisterGet_String(0), "one");

  // Registers read back as runtime values; an empty list ends in its first call.
  HUDAction* pEmpty = pTree->CreateAction(nullptr);
  EXPECT_TRUE(pTree->CallAction(pEmpty));
  pTree->RunOneFrame(0.1f);
  EXPECT_FALSE(pTree->IsActionRunning(pEmpty));
}

TEST_F(HUDActionTest, AListCutShortEndsTheRunAndNothingOfTheCutCommandIsDone) {
  { Command(pAction, A::kCommandTypeSetOpacity).P(pElement).N(3); }
  unsigned int const iWhole = pAction->GetCommandBuffer().GetDataSize();
  { Command(pAction, A::kCommandTypeSetOpacity).P(pElement).N(200); }
  // Cut inside the second command's number: what is left of it must not run, and the run ends.
  std::string const sBytes = Bytes(pAction);
  HUDAction* pCut = pTree->CreateAction("cut");
  for (unsigned int i = 0; i < iWhole + 12; ++i) {
    pCut->CommandWrite_Command(static_cast<unsigned char>(sBytes[i]));
  }
  pTree->CallAction(pCut);
  EXPECT_FALSE(Frames(1, 0.1f) && pTree->IsActionRunning(pCut));
  EXPECT_FALSE(pTree->IsActionRunning(pCut));
  EXPECT_EQ(pElement->GetOpacity(), 3);

  // A string whose count runs far past the end, inside a call's arguments and an event's.
  HUDAction* pLong = pTree->CreateAction("long");
  pLong->CommandWrite_Command(A::kCommandTypeCallAction);
  pLong->CommandWrite_Pointer(pAction);
  pLong->CommandWrite_Boolean(false);
  pLong->CommandWrite_Command(A::kTagString);
  for (unsigned char c : {0xFF, 0xFF, 0xFF, 0xFF, 0x61}) pLong->CommandWrite_Command(c);
  pLong->CommandWrite_Command(A::kCommandTypeSetOpacity);
  pTree->CallAction(pLong);
  pTree->RunOneFrame(0.1f);
  EXPECT_FALSE(pTree->IsActionRunning(pLong));
  EXPECT_FALSE(pTree->IsActionRunning(pAction)) << "a call whose arguments are cut is not made";
}

TEST_F(HUDActionTest, ItemsThatWentAreNotTouchedAndTheFocusIsClearedForOne) {
  HUDElement* pGone = pTree->CreateElement(HUDElement::kTypeEdit, "gone");
  HUDTimer* pTimer = pTree->CreateTimer("t");
  HUDAction* pOther = pTree->CreateAction("o");
  pElement->SetActive(true);
  { Command(pAction, A::kCommandTypeSetEditText).P(pGone).S("x"); }
  { Command(pAction, A::kCommandTypeInterpolateSize).P(pGone).N(10).N(10).N(1).N(1000); }
  { Command(pAction, A::kCommandTypeStartTimer).P(pTimer); }
  { Command(pAction, A::kCommandTypeCallAction).P(pOther).B(true); }
  { Command(pAction, A::kCommandTypeSetFocus).P(pGone); }
  { Command(pAction, A::kCommandTypeSetLabelText).P(pElement).S("done"); }
  pTree->DestroyElement(pGone);
  pTree->DestroyTimer(pTimer);
  pTree->DestroyAction(pOther);
  pTree->CallAction(pAction);
  EXPECT_FALSE(Frames(1, 0.1f)) << "nothing waits on what is gone";
  EXPECT_TRUE(pElement->GetText() == "done");
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr);
}

TEST_F(HUDActionTest, TwoActionsCallingEachOtherRunOnceAPassAndTheFrameEnds) {
  HUDAction* pOther = pTree->CreateAction("other");
  { Command(pAction, A::kCommandTypeCallAction).P(pOther).B(false); }
  { Command(pOther, A::kCommandTypeCallAction).P(pAction).B(false); }
  pTree->CallAction(pAction);
  pTree->RunOneFrame(0.1f);
  // The first ran and ended, the second ran and called it again: it waits for the next frame.
  EXPECT_TRUE(pTree->IsActionRunning(pAction));
  EXPECT_FALSE(pTree->IsActionRunning(pOther));
  // And so on, one round a frame.
  pTree->RunOneFrame(0.1f);
  EXPECT_TRUE(pTree->IsActionRunning(pAction));
  EXPECT_EQ(pTree->GetRunningActionCount(), 1u);
}

// With a game: events to scene objects and users that are still the game's, and a warning for those
// that are not.
class HUDActionEventTest : public GameTesting::GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    oKernel.SetCurrentGame(pGame);
    pUser = pGame->CreatePlayer(5, 0, 0);
    ASSERT_NE(pUser, nullptr);
    pTree = pUser->GetHUDTree();
    pAction = pTree->CreateAction("send");
  }
  void TearDown() override {
    oKernel.SetCurrentGame(nullptr);
    GameTest::TearDown();
  }
  unsigned int Queued() const { return pGame->GetMessageManager()->GetAIMessageBufferSize(); }

  GamePlayer* pUser = nullptr;
  HUDTree* pTree = nullptr;
  HUDAction* pAction = nullptr;
};

TEST_F(HUDActionEventTest, AnEventToAUserOrObjectThatHasGoneIsNotSent) {
  GamePlayer* pOther = pGame->CreatePlayer(6, 0, 0);
  ASSERT_NE(pOther, nullptr);
  Object* pLoose = MakeObject(Object::kTypeShape);  // in no scene of the game
  { Command(pAction, A::kCommandTypeSendEventToUser).P(pUser).S("Model").S("onHello").N(1).B(true).S("s").P(pUser); }
  unsigned int const iOne = Queued();
  pTree->CallAction(pAction);
  pTree->RunOneFrame(0.1f);
  EXPECT_GT(Queued(), iOne);
  unsigned int const iAfterOne = Queued();

  HUDAction* pStale = pTree->CreateAction("stale");
  { Command(pStale, A::kCommandTypeSendEventToUser).P(pOther).S("Model").S("onHello").N(1); }
  { Command(pStale, A::kCommandTypeSendEventToObject).P(pLoose).S("Model").S("onHello"); }
  { Command(pStale, A::kCommandTypeSendEventToUser).P(pUser).S(nullptr).S("onHello"); }
  pGame->DestroyPlayer(6);
  pTree->CallAction(pStale);
  pTree->RunOneFrame(0.1f);
  EXPECT_EQ(Queued(), iAfterOne);
  EXPECT_EQ(Warnings("5:Could not send message to ai : \"Model\""), 2);
  EXPECT_EQ(Warnings("5:Could not send message to ai : \"nil\""), 1);
  EXPECT_FALSE(pTree->IsActionRunning(pStale));
  pLoose->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
