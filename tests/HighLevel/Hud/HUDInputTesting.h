#pragma once
// The HUD input tests' running game: a pack made from what the engine itself saved (two AI models of
// the user whose handlers log their arguments, the game, two templates) is played in the window of
// the engine's graphics device (under xvfb-run), one template instantiated as "ui" in the current
// user's tree, and SDL events pushed into that window reach the kernel's frames.
//
// "Panel": the button "ok" (its actions set the label "status"), the label "status", the edit boxes
// "ascii" and "utf", the slider "slide"; the actions "default" and "warp".
// "Widgets": the list "list" (finger scrolling, the mouse wheel), the check box "check", the button
// "hover", the edit box "name", the slider "level" and the label "note". Each of their actions sends
// the event "onHud" with its own name to the model "Tester", which logs it: "Tester onHud checked".

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/FocusedWindow.h"
#include "Support/GameFiles.h"
#include "Support/HUDTemplateElements.h"
#include "Support/PackRun.h"
#include "Support/SDLEvents.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::HUDInputTesting {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

using ::Veldra::Testing::AddTemplateElement;

// A handler's Lua text: it logs its model, its name and the logged arguments, a space between each.
inline std::string LogHandler(char const* pModel, char const* pHandler, char const* pArguments, char const* pLogged) {
  std::string sLine = std::string("\"") + pModel + " " + pHandler + "\"";
  std::string sLogged = pLogged;
  for (std::size_t i = 0; !sLogged.empty();) {
    std::size_t const j = sLogged.find(',', i);
    sLine += ", \" \", " + sLogged.substr(i, j == std::string::npos ? std::string::npos : j - i);
    if (j == std::string::npos) break;
    i = j + 2;
  }
  return std::string("function ") + pModel + "." + pHandler + " ( " + pArguments + " )\n\tlog.message ( " + sLine +
         " )\nend\n";
}

// An action of the template that tells the model "Tester" its name through the event "onHud".
inline void AddReportingAction(HUDTemplate* pTemplate, char const* pName) {
  std::string const sName = pName;
  pTemplate->CreateAction(pName)->aCommands.Add(
      String(("<23><8,2>13<2,6>Tester<2,5>onHud<2," + std::to_string(sName.size()) + ">" + sName).c_str()));
}

class HUDInputTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Author());
    ASSERT_NO_FATAL_FAILURE(Play());
  }
  void TearDown() override {
    if (pGame) {
      pGame->Stop();
      pGame->Release();
    }
    if (pTemplate) pTemplate->Release();
    if (INPDevice* pInput = oKernel.GetInputDevice()) pInput->Shutdown();
    oKernel.SetMainRenderTarget(nullptr);
    if (GFXDevice* pDevice = oKernel.GetGraphicsDevice()) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  // The template the test plays.
  virtual char const* TemplateName() const { return "Panel"; }

  // The author's side: two AI models of the user, the game, and the templates, saved by the engine.
  void Author() {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
    for (char const* p : {"src/Resources/HUD", "src/Resources/AIModels", "src/Resources/Scripts", "src/Games"}) {
      oTemp.MakeFolder(p);
    }
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    oTemp.Write("src/Games/Demo.gam", GameFiles::EmptyGame());
    Game* pAuthored = oKernel.GetGameFactory()->GetGame("Demo");
    ASSERT_NE(pAuthored, nullptr);
    struct Handler {
      char const* pModel;
      char const* pName;
      char const* pArguments;
      char const* pLogged;
      bool bCustom;
    };
    Handler const aHandlers[] = {
        {"Tester", "onMouseButtonDown", "nButton, nX, nY, nRayX, nRayY, nRayZ, nDirX, nDirY, nDirZ", "nButton, nX, nY",
         false},
        {"Tester", "onMouseButtonUp", "nButton, nX, nY, nRayX, nRayY, nRayZ, nDirX, nDirY, nDirZ", "nButton, nX, nY",
         false},
        {"Tester", "onKeyboardKeyDown", "nKey", "nKey", false},
        {"Tester", "onKeyboardKeyUp", "nKey", "nKey", false},
        {"Tester", "onMouseMove", "nX, nY, ...", "", false},
        {"Tester", "onMouseWheel", "nStep", "nStep", false},
        {"Tester", "onJoypadStickMove", "nJoypad, nStick, nX, nY", "nJoypad, nStick, nX, nY", false},
        {"Tester", "onJoypadButtonDown", "nJoypad, nButton", "nJoypad, nButton", false},
        {"Tester", "onJoypadButtonUp", "nJoypad, nButton", "nJoypad, nButton", false},
        {"Tester", "onJoypadMove", "nJoypad, nSensor, nX, nY, nZ", "nJoypad, nSensor, nX, nY, nZ", false},
        {"Tester", "onJoypadIRMove", "nJoypad, nZero, nX0, nY0, nSize0, nX1, nY1, nSize1, ...",
         "nJoypad, nZero, nX0, nY0, nSize1", false},
        {"Tester", "onTouchSequenceBegin", "", "", false},
        {"Tester", "onTouchSequenceChange", "nState0, nX0, nY0, nState1, nX1, nY1, nState2, ...",
         "nState0, nX0, nY0, nState1, nX1, nY1, nState2", false},
        {"Tester", "onTouchSequenceEnd", "", "", false},
        {"Tester", "onHud", "sWhat", "sWhat", true},
        {"Other", "onKeyboardKeyDown", "nKey", "nKey", false},
        {"Other", "onJoypadButtonDown", "nJoypad, nButton", "nJoypad, nButton", false},
    };
    for (char const* pName : {"Tester", "Other"}) {
      auto* pModel = static_cast<AIModel*>(pFactory->CreatePersistantResource(Resource::kTypeAIModel, pName));
      ASSERT_NE(pModel, nullptr);
      for (Handler const& h : aHandlers) {
        if (std::strcmp(h.pModel, pName) != 0) continue;
        ASSERT_TRUE(pModel->AddHandler(String(h.pName), "", h.bCustom, "", "local x = 1"));
      }
      ASSERT_TRUE(pModel->Save());
      ASSERT_TRUE(pAuthored->AddPlayerMainAIModel(pModel));
      pModel->Release();
    }
    ASSERT_TRUE(pAuthored->Save());
    pAuthored->Release();
    ASSERT_NO_FATAL_FAILURE(AuthorPanel(pFactory));
    ASSERT_NO_FATAL_FAILURE(AuthorWidgets(pFactory));
    oKernel.Shutdown();

    std::string const sScripts = oTemp.Path("src/Resources/Scripts/");
    for (Handler const& h : aHandlers) {
      std::ofstream(sScripts + h.pModel + "_Handler_" + h.pName + ".lua", std::ios::binary)
          << LogHandler(h.pModel, h.pName, h.pArguments, h.pLogged);
    }
    ASSERT_TRUE(Testing::BuildPack(oTemp, "Hud.zpa"));
  }

  void AuthorPanel(ResourceFactory* pFactory) {
    auto* pHud = static_cast<HUDTemplate*>(pFactory->CreatePersistantResource(Resource::kTypeHUDTemplate, "Panel"));
    ASSERT_NE(pHud, nullptr);
    HUDTemplate::ElementDesc* pOk =
        AddTemplateElement(pHud, "ok", HUDElement::kTypeButton, Vector2(-0.5f, 0.5f), Vector2(0.4f, 0.3f), 0x808080FFu);
    pOk->sButtonOnClick = "click";
    pOk->sButtonOnClicked = "clicked";
    AddTemplateElement(pHud, "status", HUDElement::kTypeLabel, Vector2(0.5f, 0.5f), Vector2(0.4f, 0.3f), 0x0000FFFFu);
    AddTemplateElement(pHud, "ascii", HUDElement::kTypeEdit, Vector2(-0.5f, 0.0f), Vector2(0.4f, 0.2f), 0x202020FFu);
    HUDTemplate::ElementDesc* pUtf =
        AddTemplateElement(pHud, "utf", HUDElement::kTypeEdit, Vector2(0.5f, 0.0f), Vector2(0.4f, 0.2f), 0x202020FFu);
    pUtf->oEdit.iEncoding = HUDElement::kEncodingUTF8;
    HUDTemplate::ElementDesc* pSlide = AddTemplateElement(pHud, "slide", HUDElement::kTypeSlider, Vector2(0.0f, -0.5f),
                                                          Vector2(1.0f, 0.2f), 0x404040FFu);
    pSlide->iSliderMin = 0;
    pSlide->iSliderMax = 100;
    pHud->CreateAction("click")->aCommands.Add("<29><4,6>status<2,5>click");
    HUDTemplate::ActionDesc* pClicked = pHud->CreateAction("clicked");
    pClicked->aCommands.Add("<26><4,6>status<1,1>0<1,3>255<1,1>0<1,3>255");
    pClicked->aCommands.Add("<29><4,6>status<2,7>clicked");
    pHud->CreateAction("default")->aCommands.Add("<29><4,6>status<2,7>default");
    pHud->CreateAction("warp")->aCommands.Add("<18><1,3>0.5<1,3>0.5");
    ASSERT_TRUE(pHud->Save());
    pHud->Release();
  }

  // The list spans -0.95..0.05 across and -0.45..0.75 up; its rows are a quarter of its height, its
  // scroll bar a tenth of its width at the right and its arrows a tenth of its height. Nothing lies
  // at (0, 0.9), where the cursor waits, nor at (0.9, 0.9).
  void AuthorWidgets(ResourceFactory* pFactory) {
    auto* pHud = static_cast<HUDTemplate*>(pFactory->CreatePersistantResource(Resource::kTypeHUDTemplate, "Widgets"));
    ASSERT_NE(pHud, nullptr);
    HUDTemplate::ElementDesc* pList = AddTemplateElement(pHud, "list", HUDElement::kTypeList, Vector2(kListX, kListY),
                                                         Vector2(kListWidth, kListHeight), 0x000080FFu);
    pList->fItemsHeight = kItemsHeight;
    pList->fScrollBarWidth = kScrollBarWidth;
    pList->fScrollArrowsHeight = kArrowsHeight;
    pList->SetListUseFingerScrolling(true);
    pList->SetListUseMouseScrollWheel(true);
    pList->sListOnSelectionChanged = "picked";
    HUDTemplate::ElementDesc* pCheck = AddTemplateElement(pHud, "check", HUDElement::kTypeCheck, Vector2(0.5f, 0.55f),
                                                          Vector2(0.4f, 0.3f), 0x404040FFu);
    pCheck->sCheckOnChecked = "checked";
    pCheck->sCheckOnUnchecked = "unchecked";
    pCheck->sOnMouseEnter = "enter check";
    pCheck->sOnMouseLeave = "leave check";
    HUDTemplate::ElementDesc* pHover = AddTemplateElement(pHud, "hover", HUDElement::kTypeButton, Vector2(0.5f, 0.1f),
                                                          Vector2(0.4f, 0.3f), 0x808080FFu);
    pHover->sOnMouseEnter = "enter hover";
    pHover->sOnMouseLeave = "leave hover";
    AddTemplateElement(pHud, "name", HUDElement::kTypeEdit, Vector2(0.5f, -0.3f), Vector2(0.4f, 0.2f), 0x202020FFu);
    HUDTemplate::ElementDesc* pLevel = AddTemplateElement(pHud, "level", HUDElement::kTypeSlider, Vector2(0.4f, -0.75f),
                                                          Vector2(0.8f, 0.2f), 0x404040FFu);
    pLevel->iSliderMin = 0;
    pLevel->iSliderMax = 100;
    AddTemplateElement(pHud, "note", HUDElement::kTypeLabel, Vector2(-0.5f, -0.75f), Vector2(0.6f, 0.2f), 0x0000FFFFu);
    for (char const* p :
         {"picked", "checked", "unchecked", "enter check", "leave check", "enter hover", "leave hover"}) {
      AddReportingAction(pHud, p);
    }
    ASSERT_TRUE(pHud->Save());
    pHud->Release();
  }

  // The player's side: the device's window with the keyboard focus, the pack's game running, the
  // template instantiated in the current user's tree.
  void Play() {
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    String sGameName("Games/");
    ASSERT_TRUE(Testing::OpenPack(oKernel, oTemp, "Hud.zpa", &sGameName));
    ASSERT_TRUE(Testing::ShowFocusedWindow(oKernel, kWidth, kHeight, true, pWindow));

    pGame = oKernel.GetGameFactory()->GetGame(sGameName);
    ASSERT_NE(pGame, nullptr);
    ASSERT_TRUE(oKernel.GetGameFactory()->RunAllGames());
    Frames(2);
    GamePlayer* pUser = pGame->GetCurrentPlayer();
    ASSERT_NE(pUser, nullptr);
    pTree = pUser->GetHUDTree();
    pTemplate = static_cast<HUDTemplate*>(
        oKernel.GetResourceFactory()->GetResource(Resource::kTypeHUDTemplate, TemplateName()));
    ASSERT_NE(pTemplate, nullptr);
    ASSERT_TRUE(pTree->InstanciateTemplate(pTemplate, "ui"));
    PushMotion(0.0f, 0.9f);
    Frames(2);
    KernelTesting::gMessages.clear();
  }

  void Frames(int iCount) {
    for (int i = 0; i < iCount; ++i) {
      SDL_PumpEvents();
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      oKernel.RunOneFrame();
    }
  }
  static int PixelX(float x) { return int((x + 1.0f) * 0.5f * kWidth); }
  static int PixelY(float y) { return int((1.0f - y) * 0.5f * kHeight); }
  void PushMotion(float x, float y) { Testing::SDLEvents::PushMotion(pWindow, PixelX(x), PixelY(y)); }
  void PushButton(bool bDown, float x, float y) {
    Testing::SDLEvents::PushButton(pWindow, SDL_BUTTON_LEFT, bDown, PixelX(x), PixelY(y));
  }
  // Moves there and runs a frame.
  void MoveTo(float x, float y) {
    PushMotion(x, y);
    Frames(1);
  }
  // Presses or releases the left button where the cursor is and runs a frame.
  void Press(bool bDown) {
    Vector2 const v = pTree->GetCursorPosition();
    PushButton(bDown, v.x, v.y);
    Frames(1);
  }
  // Moves there, presses, releases: a frame after each step.
  void Click(float x, float y) {
    PushMotion(x, y);
    Frames(1);
    PushButton(true, x, y);
    Frames(1);
    PushButton(false, x, y);
    Frames(1);
  }
  void PushKey(SDL_Scancode eCode, SDL_Keycode iSym, bool bDown, char const* pText = nullptr) {
    Testing::SDLEvents::PushKey(pWindow, eCode, iSym, bDown, pText);
  }
  void Type(SDL_Scancode eCode, SDL_Keycode iSym, char const* pText) {
    PushKey(eCode, iSym, true, pText);
    Frames(1);
    PushKey(eCode, iSym, false);
    Frames(1);
  }
  HUDElement* Element(char const* pName) const {
    return pTree->GetElementFromTag((std::string("ui.") + pName).c_str());
  }
  std::string Text(char const* pName) const { return Element(pName)->GetText().GetBuffer(); }
  static bool Logged(std::string const& sPrefix) {
    for (std::string const& s : KernelTesting::gMessages) {
      if (s.rfind("5:" + sPrefix, 0) == 0) return true;
    }
    return false;
  }
  // The handlers of a model that ran, in their order, without the model's name.
  static std::vector<std::string> Handled(std::string const& sModel) {
    std::vector<std::string> a;
    for (std::string const& s : KernelTesting::gMessages) {
      if (s.rfind("5:" + sModel + " on", 0) == 0) a.push_back(s.substr(3 + sModel.size()));
    }
    return a;
  }
  // The names the template's actions reported, in their order.
  static std::vector<std::string> Reported() {
    std::vector<std::string> a;
    std::string const sPrefix = "5:Tester onHud ";
    for (std::string const& s : KernelTesting::gMessages) {
      if (s.rfind(sPrefix, 0) == 0) a.push_back(s.substr(sPrefix.size()));
    }
    return a;
  }
  static std::string Log() {
    std::string s;
    for (std::string const& w : KernelTesting::gWarnings) s += "warning " + w + "\n";
    for (std::string const& m : KernelTesting::gMessages) s += m + "\n";
    return s;
  }
  // The HUD drawn once more and the window's pixel at the point, as 0xRRGGBB.
  unsigned int PixelAt(float x, float y) {
    Renderer* pRenderer = oKernel.GetMainRenderer();
    pRenderer->SetDefaultClearColor(GFXColor(0x000000FFu));
    pRenderer->GetHUDManager()->DrawTree(pTree);
    EXPECT_TRUE(pRenderer->Draw(nullptr, true));
    GFXPixelBuffer* pBuffer = nullptr;
    unsigned int iPixel = 0xFFFFFFFFu;
    if (!GFXPixelBuffer::Create(1, GFXPixelBuffer::kPixelFormatRGB, pBuffer)) return iPixel;
    GFXRenderTarget* pTarget = oKernel.GetGraphicsDevice()->GetDefaultRenderTarget();
    unsigned int const px = unsigned(PixelX(x)), py = unsigned((y + 1.0f) * 0.5f * kHeight);
    if (pTarget->CopyToPixelBuffer(pBuffer, px, py, 1, 1) && pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 1)) {
      unsigned char const* p = pBuffer->GetLockedData(0);
      iPixel = (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
      pBuffer->Unlock();
    }
    pBuffer->Release();
    return iPixel;
  }

  // The list of "Widgets", in HUD units and in its own fractions.
  static constexpr float kListX = -0.45f, kListY = 0.15f, kListWidth = 1.0f, kListHeight = 1.2f;
  static constexpr float kItemsHeight = 0.25f;
  static constexpr float kScrollBarWidth = 0.1f;
  static constexpr float kArrowsHeight = 0.1f;

  Testing::TempFolder oTemp;
  Game* pGame = nullptr;
  HUDTemplate* pTemplate = nullptr;
  HUDTree* pTree = nullptr;
  SDL_Window* pWindow = nullptr;
};

}  // namespace Veldra::EngineCore::HUDInputTesting
