// The native callbacks of the `hud` package for a user's interface as a whole, called through the
// kernel's table as the game filled it: items made, counted, found and destroyed, the given user read
// only where the script twin reads it, the failure results without a current user or with a remote
// one, the sounds of the interface's bank on OpenAL Soft's null output, and the cursor warped through
// SDL in a shown window (under xvfb-run).

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AINativeAPI_HUD.h"
#include "HighLevel/Scripting/HUD/NativeHUDTesting.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "Support/HUDTemplateElements.h"
#include "Support/SoundOutput.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;
using NativeTesting::Value;
using NativeTesting::Values;
using NativeTesting::Describe;

using AINativeAPI_HUDTest = NativeHUDGame<ScriptGameTest>;
using AINativeAPI_HUDWindowTest = NativeHUDGame<HUDWindowTest>;

TEST_F(AINativeAPI_HUDTest, ItemsAreMadeCountedFoundAndDestroyed) {
  ASSERT_NO_FATAL_FAILURE(Play());
  unsigned int const iComponents = pTree->GetElementCount();
  // The user given to newComponent is not read: nil builds in the current user's interface. The tag
  // counts from a third argument on, in newAction only in a call of exactly two.
  ExpectCases({{VoxX::kSlot_hud_newComponent, {Nil(), Number(2)}, {kAny}},
               {VoxX::kSlot_hud_newComponent, {Nil(), Number(3.9f), Text("box")}, {kAny}},
               {VoxX::kSlot_hud_newComponent, {hUser, Number(2), Text("box")}, {Nil()}},
               {VoxX::kSlot_hud_getComponent, {Nil(), Text("box")}, {kAny}},
               {VoxX::kSlot_hud_newAction, {hUser, Text("t"), Number(1)}, {kAny}},
               {VoxX::kSlot_hud_getAction, {hUser, Text("t")}, {Nil()}},
               {VoxX::kSlot_hud_newAction, {hUser, Text("t")}, {kAny}},
               {VoxX::kSlot_hud_getAction, {Nil(), Text("t")}, {kAny}},
               {VoxX::kSlot_hud_newTimer, {Nil()}, {kAny}},
               {VoxX::kSlot_hud_getComponentCount, {hUser}, {Number(float(iComponents + 2))}},
               {VoxX::kSlot_hud_getActionCount, {hUser}, {Number(2)}},
               {VoxX::kSlot_hud_getTimerCount, {hUser}, {Number(1)}},
               {VoxX::kSlot_hud_getComponentAt, {hUser, Number(-1)}, {Nil()}},
               {VoxX::kSlot_hud_getComponentAt, {hUser, Number(float(iComponents + 2))}, {Nil()}},
               {VoxX::kSlot_hud_getActionAt, {hUser, Number(2)}, {Nil()}},
               {VoxX::kSlot_hud_getTimerAt, {hUser, Number(1)}, {Nil()}},
               {VoxX::kSlot_hud_checkValidity, {hUser}, {Boolean(true)}},
               {VoxX::kSlot_hud_setFocus, {kNowhere}, {Boolean(false)}},
               {VoxX::kSlot_hud_newTemplateInstance, {hUser, Text("NoSuchTemplate"), Text("p")}, {Boolean(false)}}},
              "building");
  HUDElement* pBox = pTree->GetElementFromTag("box");
  ASSERT_NE(pBox, nullptr);
  EXPECT_EQ(pBox->GetType(), 3) << "the kind is truncated";

  // A prefix given as a number names the instance by its text, in making it as in destroying it.
  auto* pTemplate = static_cast<HUDTemplate*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeHUDTemplate, "T"));
  ASSERT_NE(pTemplate, nullptr);
  ::Veldra::Testing::AddTemplateElement(pTemplate, "label", HUDElement::kTypeLabel, Vector2(0.0f, 0.0f),
                                        Vector2(1.0f, 1.0f), 0xFFFFFFFFu);
  ExpectCases({{VoxX::kSlot_hud_newTemplateInstance, {hUser, Text("T"), Number(7)}, {Boolean(true)}}}, "numbered");
  EXPECT_NE(pTree->GetElementFromTag("7.label"), nullptr);
  Call(VoxX::kSlot_hud_destroyTemplateInstance, {hUser, Number(7)});
  EXPECT_EQ(pTree->GetElementFromTag("7.label"), nullptr);
  pTemplate->Release();

  // Each enumeration gives the item at that place of its table, with the handle kind of that table.
  struct Enumeration {
    unsigned int iSlot, iKind;
    void* pFirst;
  } const aEnumerations[] = {
      {VoxX::kSlot_hud_getComponentAt, Handle::kKindHUDComponent, pTree->GetElementAt(0)},
      {VoxX::kSlot_hud_getActionAt, Handle::kKindHUDAction, pTree->GetActionAt(0)},
      {VoxX::kSlot_hud_getTimerAt, Handle::kKindHUDTimer, pTree->GetTimerAt(0)},
  };
  for (Enumeration const& e : aEnumerations) {
    Values const a = Call(e.iSlot, {hUser, Number(0)});
    ASSERT_EQ(KindOf(a), e.iKind) << VoxX::kEngineFunctionNames[e.iSlot];
    EXPECT_EQ(pGame->GetAIStack()->GetTemporaryHandle(a[0].oValue.iHandle)->GetValue(), e.pFirst);
  }

  // Destroyed through their handles; a handle of another kind names nothing.
  Value const hBox = HandleOf(Handle::kKindHUDComponent, pBox);
  Call(VoxX::kSlot_hud_destroyAction, {hBox});
  Call(VoxX::kSlot_hud_destroyComponent, {hBox});
  Call(VoxX::kSlot_hud_destroyTimer, {Call(VoxX::kSlot_hud_getTimerAt, {hUser, Number(0)})[0]});
  Call(VoxX::kSlot_hud_destroyAction, {Call(VoxX::kSlot_hud_getAction, {Nil(), Text("t")})[0]});
  EXPECT_EQ(pTree->GetElementFromTag("box"), nullptr);
  EXPECT_EQ(pTree->GetElementCount(), iComponents + 1);
  EXPECT_EQ(pTree->GetActionCount(), 1u);
  EXPECT_EQ(pTree->GetTimerCount(), 0u);
  // The stale handle is found in no interface.
  ExpectCases({{VoxX::kSlot_hud_setFocus, {hBox}, {Boolean(false)}}}, "destroyed");
}

// A component, action or timer the allocator refuses is not made: nil, nothing counted, and the
// interface says why, once.
TEST_F(AINativeAPI_HUDTest, ARefusedAllocationMakesNoItemAndSaysSo) {
  ASSERT_NO_FATAL_FAILURE(Play());
  struct Maker {
    unsigned int iSlot;
    Values aArguments;
    unsigned int (HUDTree::*Count)() const;
    unsigned int iKind;
    char const* pWarning;
  } const aMakers[] = {
      {VoxX::kSlot_hud_newComponent, {hUser, Number(HUDElement::kTypeLabel)}, &HUDTree::GetElementCount,
       Handle::kKindHUDComponent, "0:Could not create component : no memory left"},
      {VoxX::kSlot_hud_newAction, {hUser}, &HUDTree::GetActionCount, Handle::kKindHUDAction,
       "0:Could not create action : no memory left"},
      {VoxX::kSlot_hud_newTimer, {hUser}, &HUDTree::GetTimerCount, Handle::kKindHUDTimer,
       "0:Could not create timer : no memory left"},
  };
  for (Maker const& oMaker : aMakers) {
    SCOPED_TRACE(VoxX::kEngineFunctionNames[oMaker.iSlot]);
    unsigned int const iBefore = (pTree->*oMaker.Count)();
    KernelTesting::gWarnings.clear();
    Memory::FailAllocations(1);
    Values const aResults = Call(oMaker.iSlot, oMaker.aArguments);
    Memory::FailAllocations(0);
    EXPECT_TRUE(Same(aResults, {Nil()})) << Describe(aResults);
    EXPECT_EQ((pTree->*oMaker.Count)(), iBefore);
    EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, oMaker.pWarning), 1) << Report();
    // The allocator back, the same call makes the item.
    EXPECT_EQ(KindOf(Call(oMaker.iSlot, oMaker.aArguments)), oMaker.iKind);
    EXPECT_EQ((pTree->*oMaker.Count)(), iBefore + 1);
  }
}

TEST_F(AINativeAPI_HUDTest, DefaultsKeepTheirBytesAndAnEmptyNameClears) {
  ASSERT_NO_FATAL_FAILURE(Play());
  ExpectCases({{VoxX::kSlot_hud_setDefaultFont, {Nil(), Text("NoSuchFont")}, {Boolean(false)}},
               {VoxX::kSlot_hud_setDefaultFont, {Nil(), Text("")}, {Boolean(true)}},
               {VoxX::kSlot_hud_getDefaultFontName, {Nil()}, {Text("")}},
               {VoxX::kSlot_hud_setSoundBank, {Nil(), Text("NoSuchBank")}, {Boolean(false)}},
               {VoxX::kSlot_hud_setSoundBank, {Nil(), Nil()}, {Boolean(true)}},
               {VoxX::kSlot_hud_getSoundBankName, {Nil()}, {Text("")}},
               // Low 8 bits of each truncated number.
               {VoxX::kSlot_hud_setDefaultTextShadowColor, {Nil(), Number(256), Number(-1), Number(10), Number(255.9f)}, {}},
               {VoxX::kSlot_hud_getDefaultTextShadowColor, {Nil()}, {Number(0), Number(255), Number(10), Number(255)}},
               {VoxX::kSlot_hud_forceCursorShape, {hUser, Number(HUDTree::kCursorShapeIBeam)}, {}},
               {VoxX::kSlot_hud_setCursorVisible, {hUser, Boolean(false)}, {}}},
              "defaults");
  EXPECT_EQ(pTree->GetDefaultFont(), nullptr);
  EXPECT_EQ(pTree->GetForcedCursorShape(), HUDTree::kCursorShapeIBeam);
  EXPECT_FALSE(pTree->IsCursorVisible());
}

// A font found by name becomes the default; the initial action starts at once, and only in the
// current user's interface; the focus goes to a component that can hold it.
TEST_F(AINativeAPI_HUDTest, AFoundFontAnInitialActionAndTheFocusTakeEffect) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Resource* pFont = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeFont, "Sans");
  ASSERT_NE(pFont, nullptr);
  HUDAction* pAction = pTree->CreateAction(nullptr);
  HUDElement* pButton = pTree->CreateElement(HUDElement::kTypeButton, nullptr);
  HUDElement* pLabel = pTree->CreateElement(HUDElement::kTypeLabel, nullptr);
  constexpr unsigned int kOtherID = 0x4321;
  GamePlayer* pOther = pGame->CreatePlayer(kOtherID, 0, 0);
  ASSERT_TRUE(pAction && pButton && pLabel && pOther);
  HUDAction* pOtherAction = pOther->GetHUDTree()->CreateAction(nullptr);
  ASSERT_NE(pOtherAction, nullptr);
  ExpectCases({{VoxX::kSlot_hud_setDefaultFont, {Nil(), Text("Sans")}, {Boolean(true)}},
               {VoxX::kSlot_hud_getDefaultFontName, {Nil()}, {Text("Sans")}},
               {VoxX::kSlot_hud_setInitialAction, {Nil(), HandleOf(Handle::kKindHUDAction, pAction)}, {}},
               {VoxX::kSlot_hud_setInitialAction, {Nil(), HandleOf(Handle::kKindHUDAction, pOtherAction)}, {}},
               {VoxX::kSlot_hud_setFocus, {HandleOf(Handle::kKindHUDComponent, pLabel)}, {Boolean(false)}},
               {VoxX::kSlot_hud_setFocus, {HandleOf(Handle::kKindHUDComponent, pButton)}, {Boolean(true)}}},
              "taken");
  EXPECT_EQ(pTree->GetDefaultFont(), pFont);
  EXPECT_TRUE(pAction->IsRunning());
  EXPECT_FALSE(pOtherAction->IsRunning()) << "another user's action is not started from here";
  EXPECT_EQ(pTree->GetFocusedElement(), pButton);
  Call(VoxX::kSlot_hud_setDefaultFont, {Nil(), Text("")});
  pGame->DestroyPlayer(kOtherID);
  pFont->Release();
}

// The three text callbacks every text kind shares, called directly: their slots are filled with the
// text kinds' callbacks.
TEST_F(AINativeAPI_HUDTest, TextAntialiasingAndLineCountServeAnyTextKind) {
  ASSERT_NO_FATAL_FAILURE(Play());
  HUDElement* pLabel = pTree->CreateElement(HUDElement::kTypeLabel, nullptr);
  ASSERT_NE(pLabel, nullptr);
  pLabel->SetText(String("one"));
  struct Row {
    Values aArguments;
    bool bEnable, bEnabled;
    float fLines;
  };
  Value const hLabel = HandleOf(Handle::kKindHUDComponent, pLabel);
  Value const hNotAComponent = HandleOf(Handle::kKindHUDAction, pLabel);
  Row const aRows[] = {
      {{hLabel, Boolean(true)}, true, true, 0.0f},  // no font: no line
      {{hLabel, Nil()}, false, false, 0.0f},
      {{hLabel, Number(0)}, true, true, 0.0f},      // any value but nil and false is true
      {{hNotAComponent, Boolean(false)}, true, false, 0.0f},
  };
  for (Row const& r : aRows) {
    Value aResults[2] = {};
    EXPECT_EQ(NativeHUD::EnableTextAntialiasing(2, r.aArguments.data(), aResults), 0);
    EXPECT_EQ(pLabel->IsTextAntialiased(), r.bEnable) << Describe(r.aArguments);
    ASSERT_EQ(NativeHUD::IsTextAntialiasingEnabled(1, r.aArguments.data(), aResults), 1);
    EXPECT_TRUE(Same({aResults[0]}, {Boolean(r.bEnabled)})) << Describe(r.aArguments);
    ASSERT_EQ(NativeHUD::GetTextTotalLineCount(1, r.aArguments.data(), aResults), 1);
    EXPECT_TRUE(Same({aResults[0]}, {Number(r.fLines)})) << Describe(r.aArguments);
  }
}

// Without a current user the callbacks of the current user write their failure results; a remote or
// unresolved user is no user for those that read it.
TEST_F(AINativeAPI_HUDTest, WithoutACurrentOrLocalUserTheFailureResultsAreWritten) {
  ASSERT_NO_FATAL_FAILURE(Play());
  std::vector<Case> const aCurrentUser = {
      {VoxX::kSlot_hud_newComponent, {hUser, Number(2)}, {Nil()}},
      {VoxX::kSlot_hud_newAction, {hUser, Text("a")}, {Nil()}},
      {VoxX::kSlot_hud_newTimer, {hUser}, {Nil()}},
      {VoxX::kSlot_hud_setDefaultFont, {hUser, Text("")}, {Boolean(false)}},
      {VoxX::kSlot_hud_getDefaultFontName, {hUser}, {Text("")}},
      {VoxX::kSlot_hud_setDefaultTextShadowColor, {hUser, Number(1), Number(2), Number(3), Number(4)}, {}},
      {VoxX::kSlot_hud_getDefaultTextShadowColor, {hUser}, {Number(0), Number(0), Number(0), Number(0)}},
      {VoxX::kSlot_hud_getComponent, {hUser, Text("a")}, {Nil()}},
      {VoxX::kSlot_hud_getAction, {hUser, Text("a")}, {Nil()}},
      {VoxX::kSlot_hud_setSoundBank, {hUser, Text("")}, {Boolean(false)}},
      {VoxX::kSlot_hud_getSoundBankName, {hUser}, {Text("")}},
      {VoxX::kSlot_hud_newTemplateInstance, {hUser, Text("T"), Text("p")}, {Boolean(false)}},
  };
  unsigned int const iCurrent = pGame->GetCurrentPlayerID();
  pGame->SetCurrentPlayer(iCurrent + 1000);
  ASSERT_EQ(pGame->GetCurrentPlayer(), nullptr);
  ExpectCases(aCurrentUser, "no current user");
  pGame->SetCurrentPlayer(iCurrent);
  EXPECT_EQ(pTree->GetElementCount() + pTree->GetActionCount() + pTree->GetTimerCount(), 0u);
  EXPECT_EQ(pTree->GetDefaultTextShadowColor().GetR(), 0);

  std::vector<Case> const aUser = {
      {VoxX::kSlot_hud_checkValidity, {hUser}, {Boolean(false)}},
      {VoxX::kSlot_hud_getComponentCount, {hUser}, {Number(0)}},
      {VoxX::kSlot_hud_getActionCount, {hUser}, {Number(0)}},
      {VoxX::kSlot_hud_getTimerCount, {hUser}, {Number(0)}},
      {VoxX::kSlot_hud_getComponentAt, {hUser, Number(0)}, {Nil()}},
      {VoxX::kSlot_hud_getActionAt, {hUser, Number(0)}, {Nil()}},
      {VoxX::kSlot_hud_getTimerAt, {hUser, Number(0)}, {Nil()}},
      {VoxX::kSlot_hud_getSoundPlaybackProgress, {hUser, Number(0)}, {Number(0)}},
      {VoxX::kSlot_hud_isSoundPlaying, {hUser, Number(0)}, {Number(0)}},
      {VoxX::kSlot_hud_isSoundPaused, {hUser, Number(0)}, {Number(0)}},
      {VoxX::kSlot_hud_getCursorPosition, {hUser}, {Number(50), Number(50)}},
      {VoxX::kSlot_hud_forceCursorShape, {hUser, Number(5)}, {}},
      {VoxX::kSlot_hud_newTemplateInstance, {hUser, Text("T"), Text("p")}, {Boolean(false)}},
  };
  Call(VoxX::kSlot_hud_newComponent, {Nil(), Number(2)});
  pUser->SetLocal(false);
  ExpectCases(aUser, "a remote user");
  pUser->SetLocal(true);
  std::vector<Case> aNowhere = aUser;
  for (Case& c : aNowhere) c.aArguments[0] = kNowhere;
  ExpectCases(aNowhere, "an unresolved user");
  EXPECT_NE(pTree->GetForcedCursorShape(), 5);
}

// Items are found through the user whose interface holds them: any user of the current game, and
// none once that user is gone, even while the tree is still held (as the renderer holds it a while).
TEST_F(AINativeAPI_HUDTest, ItemsOfAnotherUserAreFoundUntilThatUserGoes) {
  ASSERT_NO_FATAL_FAILURE(Play());
  constexpr unsigned int kOtherID = 0x4321;
  GamePlayer* pOther = pGame->CreatePlayer(kOtherID, 0, 0);
  ASSERT_NE(pOther, nullptr);
  HUDTree* pHeld = pOther->GetHUDTree();
  ASSERT_NE(pHeld, nullptr);
  pHeld->AddRef();
  HUDElement* pLabel = pHeld->CreateElement(HUDElement::kTypeLabel, nullptr);
  HUDTimer* pTimer = pHeld->CreateTimer(nullptr);
  HUDAction* pAction = pHeld->CreateAction(nullptr);
  ASSERT_TRUE(pLabel && pTimer && pAction);
  Value const hLabel = HandleOf(Handle::kKindHUDComponent, pLabel);
  Value const hTimer = HandleOf(Handle::kKindHUDTimer, pTimer);
  Value const hAction = HandleOf(Handle::kKindHUDAction, pAction);

  ExpectCases({{VoxX::kSlot_hud_setComponentPosition, {hLabel, Number(10), Number(20)}, {}},
               {VoxX::kSlot_hud_getComponentPosition, {hLabel}, {Number(10), Number(20)}},
               {VoxX::kSlot_hud_setTimerTickTime, {hTimer, Number(3)}, {}},
               {VoxX::kSlot_hud_setTimerOnTickAction, {hTimer, hAction}, {}}},
              "a user that is not the current one", 1e-4f);
  EXPECT_FLOAT_EQ(pTimer->GetTickTime(), 3.0f);
  EXPECT_EQ(pTimer->GetOnTickAction(), pAction);
  // Destruction goes through the current user's interface: another user's items stay.
  Call(VoxX::kSlot_hud_destroyComponent, {hLabel});
  Call(VoxX::kSlot_hud_destroyTimer, {hTimer});
  Call(VoxX::kSlot_hud_destroyAction, {hAction});
  EXPECT_EQ(pHeld->GetElementCount(), 1u);
  EXPECT_EQ(pHeld->GetTimerCount(), 1u);
  EXPECT_EQ(pHeld->GetActionCount(), 1u);

  pTimer->SetOnTickAction(nullptr);
  pGame->DestroyPlayer(kOtherID);
  ExpectCases({{VoxX::kSlot_hud_setComponentPosition, {hLabel, Number(70), Number(80)}, {}},
               {VoxX::kSlot_hud_getComponentPosition, {hLabel}, {Number(50), Number(50)}},
               {VoxX::kSlot_hud_setTimerTickTime, {hTimer, Number(5)}, {}},
               {VoxX::kSlot_hud_setTimerOnTickAction, {hTimer, hAction}, {}}},
              "the user gone, its tree still held");
  EXPECT_NEAR(pLabel->GetPosition().x, -0.8f, 1e-5f);
  EXPECT_FLOAT_EQ(pTimer->GetTickTime(), 3.0f);
  EXPECT_EQ(pTimer->GetOnTickAction(), nullptr);
  pHeld->Release();
}

float Gain(int iChannel) {
  ALfloat fGain = -1.0f;
  alGetSourcef(SNDDevice::OpenAL_GetSourceName(iChannel), AL_GAIN, &fGain);
  return fGain;
}

TEST_F(AINativeAPI_HUDTest, SoundsOfTheBankPlayAtVolumesOf255) {
  Testing::InChildProcess([this] {
    Testing::UseNullSoundOutput();
    ASSERT_NO_FATAL_FAILURE(Play());
    SNDDevice* pDevice = oKernel.GetSoundDevice();
    ASSERT_TRUE(pDevice && (pDevice->IsInitialized() || pDevice->Init()));
    // Without a bank the flags are the number 0, not false.
    ExpectCases({{VoxX::kSlot_hud_isSoundPlaying, {hUser, Number(2)}, {Number(0)}},
                 {VoxX::kSlot_hud_isSoundPaused, {hUser, Number(2)}, {Number(0)}},
                 {VoxX::kSlot_hud_getSoundPlaybackProgress, {hUser, Number(2)}, {Number(0)}}},
                "no bank");
    // A second of silence as raw mono PCM, under sound number 2 of the bank.
    std::vector<short> const aSilence(44100, 0);
    unsigned int iSample = 0;
    ASSERT_TRUE(pDevice->SampleLoad(iSample, aSilence.data(), static_cast<unsigned int>(aSilence.size() * 2), true, 1, 44100));
    ResourceFactory& oFactory = *oKernel.GetResourceFactory();
    auto* pTone = static_cast<SNDSound*>(oFactory.CreatePersistantResource(Resource::kTypeSound, "Tone"));
    auto* pBank = static_cast<SoundBank*>(oFactory.CreatePersistantResource(Resource::kTypeSoundBank, "Bank"));
    ASSERT_TRUE(pTone && pBank);
    pTone->SetSample(iSample, 1.0f);
    pBank->SetSound(2, pTone);

    ExpectCases({{VoxX::kSlot_hud_setSoundBank, {Nil(), Text("Bank")}, {Boolean(true)}},
                 {VoxX::kSlot_hud_getSoundBankName, {Nil()}, {Text("Bank")}},
                 {VoxX::kSlot_hud_playSound, {hUser, Number(2.9f), Number(510), Boolean(false)}, {}},
                 {VoxX::kSlot_hud_isSoundPlaying, {hUser, Number(2)}, {Number(1)}},
                 {VoxX::kSlot_hud_isSoundPlaying, {hUser, Number(3)}, {Number(0)}}},
                "played");
    ASSERT_GT(pTree->GetSoundChannelCount(), 2u);
    int const iChannel = pTree->GetSoundChannelAt(2);
    ASSERT_GE(iChannel, 0);
    EXPECT_FLOAT_EQ(Gain(iChannel), 1.0f) << "510 is held at full volume";
    struct Volume {
      float fGiven, fGain;
    } const aVolumes[] = {{-3.0f, 0.0f}, {NAN, 0.0f}, {51.0f, 0.2f}};
    for (Volume const& v : aVolumes) {
      Call(VoxX::kSlot_hud_setSoundVolume, {hUser, Number(2), Number(v.fGiven)});
      EXPECT_NEAR(Gain(iChannel), v.fGain, 1e-6f) << v.fGiven;
    }
    Values const aProgress = Call(VoxX::kSlot_hud_getSoundPlaybackProgress, {hUser, Number(2)});
    ASSERT_EQ(aProgress.size(), 1u);
    EXPECT_TRUE(aProgress[0].oValue.fNumber >= 0.0f && aProgress[0].oValue.fNumber <= 255.0f);
    ExpectCases({{VoxX::kSlot_hud_pauseSound, {hUser, Number(2)}, {}},
                 {VoxX::kSlot_hud_isSoundPaused, {hUser, Number(2)}, {Number(1)}},
                 {VoxX::kSlot_hud_resumeSound, {hUser, Number(2)}, {}},
                 {VoxX::kSlot_hud_isSoundPaused, {hUser, Number(2)}, {Number(0)}},
                 {VoxX::kSlot_hud_stopSound, {hUser, Number(2)}, {}},
                 {VoxX::kSlot_hud_isSoundPlaying, {hUser, Number(2)}, {Number(0)}},
                 {VoxX::kSlot_hud_playSound, {hUser, Number(2), Number(-3), Boolean(true)}, {}},
                 {VoxX::kSlot_hud_stopAllSounds, {hUser}, {}},
                 {VoxX::kSlot_hud_isSoundPlaying, {hUser, Number(2)}, {Number(0)}},
                 {VoxX::kSlot_hud_setSoundBank, {Nil(), Text("")}, {Boolean(true)}},
                 {VoxX::kSlot_hud_getSoundBankName, {Nil()}, {Text("")}}},
                "paused and stopped");
    EXPECT_EQ(pTree->GetSoundBank(), nullptr);
  });
}

// The pointer is warped through SDL to the tree's centre; the tree reads it back once a frame runs.
TEST_F(AINativeAPI_HUDWindowTest, TheCursorIsWarpedInPercentAndReadBack) {
  ASSERT_NO_FATAL_FAILURE(Play(true));
  Call(VoxX::kSlot_hud_setCursorPosition, {hUser, Number(25), Number(75)});
  EXPECT_TRUE(pTree->HasCursorPositionBeenChangedByScript());
  ASSERT_TRUE(FramesUntil([&] { return std::fabs(pTree->GetCursorPosition().x + 0.5f) < 0.02f; }, 2000));
  EXPECT_NEAR(pTree->GetCursorPosition().y, 0.5f, 0.02f);
  // Frames empty the table of temporary handles: the user is given a new one after each.
  Renew();
  Call(VoxX::kSlot_hud_setCursorPosition, {hUser, Number(50), Number(50)});
  ASSERT_TRUE(FramesUntil([&] { return std::fabs(pTree->GetCursorPosition().x) < 0.02f; }, 2000));
  Renew();
  ExpectCases({{VoxX::kSlot_hud_getCursorPosition, {hUser}, {Number(50), Number(50)}}}, "at the centre", 1.0f);
  // A remote user moves nothing.
  pUser->SetLocal(false);
  Call(VoxX::kSlot_hud_setCursorPosition, {hUser, Number(0), Number(0)});
  pUser->SetLocal(true);
  Frames(3);
  EXPECT_NEAR(pTree->GetCursorPosition().x, 0.0f, 0.02f);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
