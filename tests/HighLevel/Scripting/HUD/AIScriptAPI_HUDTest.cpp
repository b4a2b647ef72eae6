// The `hud` package as scripts call it in a game built by vox-pack: its records and constants, the
// interface's templates, components, actions and timers, handles whose items were destroyed earlier in
// the same run, the user's settings, the HUD sound bank on OpenAL Soft's null output, and a button
// built by a script whose mouse-enter handler runs when SDL reports the mouse on it (under xvfb-run).

#include <AL/al.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD.h"
#include "HighLevel/Scripting/HUD/HUDWindowTesting.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "LowLevel/Sound/SoundKernel.h"
#include "Support/VorbisEncoder.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class AIScriptAPI_HUDTest : public HUDWindowTest {
protected:
  // What the pack carries besides the model: the template "Panel", the font "Glyphs" on a white
  // texture, and the sound bank "Bank" (the sound "Tone" at IDs 0 and 2), through the engine's savers.
  // "Panel" holds a container with a button in it, a blue label reading "idle", a timer, the action
  // "hover" that turns the label green and has it read "hover", and the action "wait" that sleeps.
  void AuthorResources() {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    for (char const* p : {"src/Resources/HUD", "src/Resources/Textures", "src/Resources/Fonts", "src/Resources/Sounds",
                          "src/Resources/SoundBanks"}) {
      oTemp.MakeFolder(p);
    }
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    auto* pHud = static_cast<HUDTemplate*>(pFactory->CreatePersistantResource(Resource::kTypeHUDTemplate, "Panel"));
    ASSERT_NE(pHud, nullptr);
    AddTemplateElement(pHud, "box", HUDElement::kTypeContainer, Vector2(-0.5f, -0.5f), Vector2(0.4f, 0.4f), 0x00000000u);
    AddTemplateElement(pHud, "ok", HUDElement::kTypeButton, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 0x808080FFu)->sParent = "box";
    HUDTemplate::ElementDesc* pStatus =
        AddTemplateElement(pHud, "status", HUDElement::kTypeLabel, Vector2(0.5f, 0.5f), Vector2(0.8f, 0.6f), 0x0000FFFFu);
    pStatus->oLabel.sText = "idle";
    pStatus->oLabel.fHeight = 0.6f;
    pHud->CreateTimer("tick")->iTickTime = 500;
    HUDTemplate::ActionDesc* pHover = pHud->CreateAction("hover");
    pHover->aCommands.Add("<26><4,6>status<1,1>0<1,3>255<1,1>0<1,3>255");
    pHover->aCommands.Add("<29><4,6>status<2,5>hover");
    pHud->CreateAction("wait")->aCommands.Add("<13><1,5>60000");
    ASSERT_TRUE(pHud->Save());
    pHud->Release();

    ASSERT_NO_FATAL_FAILURE(AuthorGlyphs());

    // Four seconds: long enough to be found half-way, paused, whatever the test machine's pace.
    std::vector<short> const aTone = Testing::SineSamples(4 * 22050, 1, 22050, 440.0, 10000.0);
    oTemp.Write("src/Resources/Sounds/Tone.snd", SoundTesting::WavImage(aTone, 22050));
    auto* pBank = static_cast<SoundBank*>(pFactory->CreatePersistantResource(Resource::kTypeSoundBank, "Bank"));
    auto* pTone = static_cast<SNDSound*>(pFactory->CreatePersistantResource(Resource::kTypeSound, "Tone"));
    ASSERT_TRUE(pBank && pTone);
    ASSERT_TRUE(pBank->SetSound(0, pTone) && pBank->SetSound(2, pTone));
    ASSERT_TRUE(pBank->Save());
    pTone->Release();
    pBank->Release();
    oKernel.Shutdown();
  }

  void RunHUDScripts(ModelRecipe const& oRecipe, int iFrames) {
    ASSERT_NO_FATAL_FAILURE(AuthorResources());
    ASSERT_NO_FATAL_FAILURE(RunScripts(oRecipe, iFrames));
  }
};

TEST_F(AIScriptAPI_HUDTest, TheRecordsAndConstantsAreTheGoldenLists) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_HUD::oThePackage), GoldenRecords::Golden("hud"));
  EXPECT_STREQ(AIScriptAPI_HUD::oThePackage.GetName(), "hud");
  // Scripts see the values, shared ones and the historical order included.
  RunScripts({{{"onInit", "HUDConstants.lua"}}}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

TEST_F(AIScriptAPI_HUDTest, TemplatesComponentsActionsAndTimers) {
  ASSERT_NO_FATAL_FAILURE(RunHUDScripts({{{"onInit", "HUDComponents.lua"}}}, 2));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Could not create component : tag '' already in use"), 1)
      << Report();
  HUDTree* pTree = Tree();
  ASSERT_NE(pTree, nullptr);
  // The script's handlers: set, replaced, cleared by nil, and kind 9 ignored.
  HUDElement const* pOk = pTree->GetElementFromTag("ui.ok");
  HUDAction* pFirst = pTree->GetActionFromTag("first");
  ASSERT_TRUE(pOk && pFirst);
  EXPECT_EQ(pOk->GetEventHandlerOnKeyUp(), pFirst);
  EXPECT_EQ(pOk->GetEventHandlerOnMouseLeave(), pTree->GetActionFromTag("ui.hover"));
  EXPECT_EQ(pOk->GetEventHandlerOnMouseEnter(), nullptr);
  EXPECT_EQ(pOk->GetEventHandlerOnLooseFocus(), nullptr);
  // The initial action started at once and still sleeps, started once whatever the second call;
  // hiding the focused button dropped the focus.
  HUDAction const* pWait = pTree->GetActionFromTag("ui.wait");
  int iRuns = 0;
  for (unsigned int i = 0; i < pTree->GetRunningActionCount(); ++i) iRuns += pTree->GetRunningActionAt(i) == pWait ? 1 : 0;
  EXPECT_EQ(iRuns, 1);
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr);
}

TEST_F(AIScriptAPI_HUDTest, StaleHandlesForeignItemsAndContainerLoopsAreRefused) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDStale.lua"}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  // A second local user (no AI) whose interface holds a container and an action.
  GamePlayer* pOther = pGame->CreatePlayer(78, 0, 0);
  ASSERT_TRUE(pOther && pOther->GetHUDTree());
  HUDElement* pTheirs = pOther->GetHUDTree()->CreateElement(HUDElement::kTypeContainer, "theirs");
  HUDAction* pTheir = pOther->GetHUDTree()->CreateAction("their");
  ASSERT_TRUE(pTheirs && pTheir);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(pTheirs->GetEventHandlerOnMouseEnter(), pTheir) << "its own interface's action";
  EXPECT_FALSE(pOther->GetHUDTree()->IsActionRunning(pTheir));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  HUDTree* pTree = Tree();
  ASSERT_NE(pTree, nullptr);
  EXPECT_TRUE(pTree->CheckValidity());
  HUDElement const* pLabel = pTree->GetElementFromTag("l");
  ASSERT_NE(pLabel, nullptr);
  EXPECT_EQ(pLabel->GetEventHandlerOnMouseEnter(), nullptr) << "the destroyed action left the slot";
  EXPECT_EQ(pLabel->GetParent(), nullptr);
}

TEST_F(AIScriptAPI_HUDTest, UserSettingsAndSoundsWithoutABank) {
  ASSERT_NO_FATAL_FAILURE(AuthorResources());
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "HUDUser.lua"}}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  // A second user, remote, with an interface of its own (every user has one) and no AI.
  GamePlayer* pRemote = pGame->CreatePlayer(77, 0, 0);
  ASSERT_TRUE(pRemote && pRemote->GetHUDTree());
  pRemote->SetLocal(false);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(pRemote->GetHUDTree()->IsCursorVisible());
  EXPECT_EQ(pRemote->GetHUDTree()->GetForcedCursorShape(), HUDTree::kCursorShapeNone);
  HUDTree* pTree = Tree();
  ASSERT_NE(pTree, nullptr);
  EXPECT_FALSE(pTree->IsCursorVisible());
  EXPECT_EQ(pTree->GetForcedCursorShape(), 3);
  EXPECT_EQ(pTree->GetDefaultTextShadowColor().GetValue(), 0x2C0102FFu);
}

// The sound device is started in a child process, where OpenAL has not chosen its output yet.
TEST_F(AIScriptAPI_HUDTest, SoundsOfTheBankPlayByIndex) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    ASSERT_NO_FATAL_FAILURE(AuthorResources());
    ModelRecipe oRecipe({{"onEnterFrame", "HUDSound.lua"}}, {{"nStep", AIVariable::kTypeNumber}});
    ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
    ASSERT_NO_FATAL_FAILURE(Open());
    SNDDevice* pSound = oKernel.GetSoundDevice();
    ASSERT_TRUE(pSound && pSound->Init());
    // The first frames start the game; the script's first step runs at its first frame.
    HUDTree* pTree = nullptr;
    for (int i = 0; i < 5 && !(pTree && pTree->GetSoundChannelCount() != 0); ++i) {
      ASSERT_NO_FATAL_FAILURE(RunFrames(1));
      pTree = Tree();
    }
    ASSERT_TRUE(gFailures.empty()) << Report();
    ASSERT_NE(pTree, nullptr);
    ASSERT_GE(pTree->GetSoundChannelCount(), 3u);
    int const iLoud = pTree->GetSoundChannelAt(0);
    int const iSilent = pTree->GetSoundChannelAt(2);
    ASSERT_TRUE(iLoud >= 0 && iSilent >= 0);
    auto Gain = [](int iChannel) {
      float f = -1.0f;
      alGetSourcef(SNDDevice::OpenAL_GetSourceName(iChannel), AL_GAIN, &f);
      return f;
    };
    EXPECT_FLOAT_EQ(Gain(iLoud), 1.0f) << "510 is full volume";
    EXPECT_FLOAT_EQ(Gain(iSilent), 0.0f) << "a negative volume is silence";
    // Half-way through index 0, the next frame reads about 127.5.
    ASSERT_TRUE(pSound->SetChannelPlaybackProgress(iLoud, 0.5f));
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    EXPECT_FLOAT_EQ(Gain(iLoud), 0.2f) << "volume 51";
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    EXPECT_EQ(gDoneCount, 1) << Report();
    EXPECT_TRUE(gFailures.empty()) << Report();
    EXPECT_EQ(pTree->GetSoundBank(), nullptr);
    pSound->Shutdown();
  });
}

TEST_F(AIScriptAPI_HUDTest, AScriptBuiltButtonRunsItsMouseEnterHandlerAndShowsIt) {
  ASSERT_NO_FATAL_FAILURE(AuthorResources());
  ModelRecipe oRecipe({{"onEnterFrame", "HUDScreen.lua"}}, {{"nStep", AIVariable::kTypeNumber}});
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  ASSERT_NO_FATAL_FAILURE(Start());
  PushMotion(0.9f, -0.9f);
  Frames(3);
  ASSERT_TRUE(gFailures.empty()) << Report();
  HUDTree* pTree = Tree();
  ASSERT_NE(pTree, nullptr);
  HUDElement* pGo = pTree->GetElementFromTag("go");
  HUDElement* pStatus = pTree->GetElementFromTag("ui.status");
  ASSERT_TRUE(pGo && pStatus);
  ASSERT_STREQ(pStatus->GetText().GetBuffer(), "idle");
  std::vector<unsigned int> aBefore = Picture();
  ASSERT_EQ(aBefore.size(), unsigned(kWidth * kHeight));
  // The label's box: x 0.1 to 0.9, y 0.2 to 0.8, blue with white glyphs and red shadows.
  EXPECT_GT(CountNear(aBefore, 0.1f, 0.2f, 0.9f, 0.8f, 0x0000FFu), 500u);
  EXPECT_GT(CountNear(aBefore, 0.1f, 0.2f, 0.9f, 0.8f, 0xFFFFFFu), 50u);
  EXPECT_GT(CountNear(aBefore, 0.1f, 0.2f, 0.9f, 0.8f, 0xFF0000u), 20u) << "the script's shadow colour";

  // The button the script made, placed, painted and worded: centre (-0.5, 0.5), 0.6 wide.
  EXPECT_GT(CountNear(aBefore, -0.8f, 0.2f, -0.2f, 0.8f, 0xFF00FFu), 500u);
  EXPECT_GT(CountNear(aBefore, -0.8f, 0.2f, -0.2f, 0.8f, 0xFFFFFFu), 50u) << "its text";
  PushMotion(-0.5f, 0.5f);
  Frames(3);
  EXPECT_STREQ(pStatus->GetText().GetBuffer(), "hover") << Report();
  std::vector<unsigned int> const aAfter = Picture();
  EXPECT_GT(CountNear(aAfter, 0.1f, 0.2f, 0.9f, 0.8f, 0x00FF00u), 500u);
  EXPECT_EQ(CountNear(aAfter, 0.1f, 0.2f, 0.9f, 0.8f, 0x0000FFu), 0u);
  EXPECT_GT(CountNear(aAfter, 0.1f, 0.2f, 0.9f, 0.8f, 0xFFFFFFu), 50u);

  // The script's second step puts the cursor at (0, 100): the window's top-left corner.
  gValues["cursor"] = "now";
  Frames(2);
  int x = -1, y = -1;
  SDL_PumpEvents();
  SDL_GetMouseState(&x, &y);
  EXPECT_LE(x, 1);
  EXPECT_LE(y, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
