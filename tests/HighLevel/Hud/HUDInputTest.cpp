// HUD input routing in a running game, driven by SDL events pushed into the window of the engine's
// graphics device (under xvfb-run): a template saved by the engine and packed is instantiated in the
// current user's tree; clicks, Return, typing (every character key's byte in an ASCII box), a slider
// drag and a modal element act on it, and the user's AI models get their input handlers,
// automatically or through a forwarding mapping.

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
#include "Support/PackRun.h"
#include "Support/SDLEvents.h"
#include "Support/TempFolder.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

HUDTemplate::ElementDesc* Add(HUDTemplate* pTemplate, char const* pTag, unsigned char iType, Vector2 vPosition,
                              Vector2 vSize, unsigned int iBackground) {
  HUDTemplate::ElementDesc* p = pTemplate->CreateElement(String(pTag), iType);
  p->SetVisible(true);
  p->SetActive(true);
  p->iOpacity = 255;
  p->iZOrder = 127;
  p->vPosition = vPosition;
  p->vSize = vSize;
  p->oBackgroundColor = GFXColor(iBackground);
  p->oForegroundColor = GFXColor(0xFFFFFFFFu);
  p->vImageScale = Vector2(1.0f, 1.0f);
  return p;
}

// A handler's Lua text: it logs its model, its name and the logged arguments, a space between each.
std::string LogHandler(char const* pModel, char const* pHandler, char const* pArguments, char const* pLogged) {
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

  // The author's side: two AI models of the user, the game, and the template, saved by the engine.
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
    };
    Handler const aHandlers[] = {
        {"Tester", "onMouseButtonDown", "nButton, nX, nY, nRayX, nRayY, nRayZ, nDirX, nDirY, nDirZ", "nButton, nX, nY"},
        {"Tester", "onMouseButtonUp", "nButton, nX, nY, nRayX, nRayY, nRayZ, nDirX, nDirY, nDirZ", "nButton, nX, nY"},
        {"Tester", "onKeyboardKeyDown", "nKey", "nKey"},
        {"Tester", "onKeyboardKeyUp", "nKey", "nKey"},
        {"Tester", "onMouseMove", "nX, nY, ...", ""},
        {"Other", "onKeyboardKeyDown", "nKey", "nKey"},
    };
    for (char const* pName : {"Tester", "Other"}) {
      auto* pModel = static_cast<AIModel*>(pFactory->CreatePersistantResource(Resource::kTypeAIModel, pName));
      ASSERT_NE(pModel, nullptr);
      for (Handler const& h : aHandlers) {
        if (std::strcmp(h.pModel, pName) != 0) continue;
        ASSERT_TRUE(pModel->AddHandler(String(h.pName), "", false, "", "local x = 1"));
      }
      ASSERT_TRUE(pModel->Save());
      ASSERT_TRUE(pAuthored->AddPlayerMainAIModel(pModel));
      pModel->Release();
    }
    ASSERT_TRUE(pAuthored->Save());
    pAuthored->Release();

    auto* pHud = static_cast<HUDTemplate*>(pFactory->CreatePersistantResource(Resource::kTypeHUDTemplate, "Panel"));
    ASSERT_NE(pHud, nullptr);
    HUDTemplate::ElementDesc* pOk = Add(pHud, "ok", HUDElement::kTypeButton, Vector2(-0.5f, 0.5f), Vector2(0.4f, 0.3f), 0x808080FFu);
    pOk->sButtonOnClick = "click";
    pOk->sButtonOnClicked = "clicked";
    Add(pHud, "status", HUDElement::kTypeLabel, Vector2(0.5f, 0.5f), Vector2(0.4f, 0.3f), 0x0000FFFFu);
    Add(pHud, "ascii", HUDElement::kTypeEdit, Vector2(-0.5f, 0.0f), Vector2(0.4f, 0.2f), 0x202020FFu);
    HUDTemplate::ElementDesc* pUtf = Add(pHud, "utf", HUDElement::kTypeEdit, Vector2(0.5f, 0.0f), Vector2(0.4f, 0.2f), 0x202020FFu);
    pUtf->oEdit.iEncoding = HUDElement::kEncodingUTF8;
    HUDTemplate::ElementDesc* pSlide = Add(pHud, "slide", HUDElement::kTypeSlider, Vector2(0.0f, -0.5f), Vector2(1.0f, 0.2f), 0x404040FFu);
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
    oKernel.Shutdown();

    std::string const sScripts = oTemp.Path("src/Resources/Scripts/");
    for (Handler const& h : aHandlers) {
      std::ofstream(sScripts + h.pModel + "_Handler_" + h.pName + ".lua", std::ios::binary)
          << LogHandler(h.pModel, h.pName, h.pArguments, h.pLogged);
    }
    ASSERT_TRUE(Testing::BuildPack(oTemp, "Hud.zpa"));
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
    pTemplate = static_cast<HUDTemplate*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeHUDTemplate, "Panel"));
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
  HUDElement* Element(char const* pName) const { return pTree->GetElementFromTag((std::string("ui.") + pName).c_str()); }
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

  Testing::TempFolder oTemp;
  Game* pGame = nullptr;
  HUDTemplate* pTemplate = nullptr;
  HUDTree* pTree = nullptr;
  SDL_Window* pWindow = nullptr;
};

TEST_F(HUDInputTest, AClickRunsOnClickThenOnClickedAndReturnClicksTheFocusedButton) {
  ASSERT_NE(Element("ok"), nullptr);
  PushMotion(-0.5f, 0.5f);
  Frames(1);
  PushButton(true, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "click") << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), Element("ok"));
  EXPECT_TRUE(Logged("Tester onMouseButtonDown 0 -0.5 0.5")) << Log();
  PushButton(false, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "clicked");
  // The label's background went from blue to green (the device doubles colours).
  EXPECT_TRUE(Testing::NearColour(PixelAt(0.5f, 0.5f), 0x00FF00u, 24)) << std::hex << PixelAt(0.5f, 0.5f);

  Element("status")->SetText(String("waiting"));
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
  Frames(1);
  EXPECT_EQ(Text("status"), "clicked") << "Return clicks the focused button";
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
  Frames(1);
}

// At a low frame rate a quick click falls between two frames whole: the button still gets its press
// and its release, and the AI both handlers, in that order.
TEST_F(HUDInputTest, AClickWithinOneFrameIsAClick) {
  PushMotion(-0.5f, 0.5f);
  PushButton(true, -0.5f, 0.5f);
  PushButton(false, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "clicked") << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), Element("ok"));
  EXPECT_EQ(pTree->GetPressedElement(), nullptr);
  std::vector<std::string> const aExpected = {"onMouseMove", "onMouseButtonDown 0 -0.5 0.5",
                                              "onMouseButtonUp 0 -0.5 0.5"};
  EXPECT_EQ(Handled("Tester"), aExpected) << Log();
  EXPECT_TRUE(Testing::NearColour(PixelAt(0.5f, 0.5f), 0x00FF00u, 24)) << std::hex << PixelAt(0.5f, 0.5f);

  // A press and release beside the button, then one on it: the default action for the first, a click
  // for the second, all in one frame.
  pTree->SetDefaultOnClickAction(pTree->GetActionFromTag("ui.default"));
  Element("status")->SetText(String(""));
  KernelTesting::gMessages.clear();
  PushButton(true, 0.0f, 0.75f);
  PushButton(false, 0.0f, 0.75f);
  PushButton(true, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "click") << Log();
  std::vector<std::string> const aBoth = {"onMouseMove", "onMouseButtonDown 0 0 0.75", "onMouseButtonUp 0 0 0.75",
                                          "onMouseMove", "onMouseButtonDown 0 -0.5 0.5"};
  EXPECT_EQ(Handled("Tester"), aBoth) << Log();
  PushButton(false, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "clicked") << Log();
}

// Keys pressed and released between two frames, several at once: every edge reaches the handlers in
// the next frame, in the order it came; and the text typed goes into the box that the click before it
// (in the same frame) focused.
TEST_F(HUDInputTest, EveryKeyAndButtonOfAFrameReachesTheHandlersInOrder) {
  PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, true, " ");
  PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, false);
  Frames(1);
  EXPECT_EQ(Handled("Tester"), (std::vector<std::string>{"onKeyboardKeyDown 36", "onKeyboardKeyUp 36"})) << Log();
  EXPECT_TRUE(Logged("Other onKeyboardKeyDown 36")) << Log();

  KernelTesting::gMessages.clear();
  PushKey(SDL_SCANCODE_A, SDLK_a, true, "a");
  PushKey(SDL_SCANCODE_B, SDLK_b, true, "b");
  PushKey(SDL_SCANCODE_A, SDLK_a, false);
  PushMotion(-0.5f, 0.0f);
  PushButton(true, -0.5f, 0.0f);
  PushButton(false, -0.5f, 0.0f);
  PushKey(SDL_SCANCODE_C, SDLK_c, true, "c");
  PushKey(SDL_SCANCODE_B, SDLK_b, false);
  PushKey(SDL_SCANCODE_C, SDLK_c, false);
  PushKey(SDL_SCANCODE_A, SDLK_a, true, "a");
  PushKey(SDL_SCANCODE_A, SDLK_a, false);
  Frames(1);
  std::vector<std::string> const aExpected = {
      "onKeyboardKeyDown 0", "onKeyboardKeyDown 1", "onKeyboardKeyUp 0",
      "onMouseMove", "onMouseButtonDown 0 -0.5 0", "onMouseButtonUp 0 -0.5 0",
      "onKeyboardKeyDown 2", "onKeyboardKeyUp 1", "onKeyboardKeyUp 2",
      "onKeyboardKeyDown 0", "onKeyboardKeyUp 0",
  };
  EXPECT_EQ(Handled("Tester"), aExpected) << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), Element("ascii"));
  EXPECT_EQ(Text("ascii"), "ca") << "only what was typed once the box had the focus";
  // Nothing is left over for the next frame.
  KernelTesting::gMessages.clear();
  Frames(2);
  EXPECT_TRUE(Handled("Tester").empty()) << Log();
}

TEST_F(HUDInputTest, TypingFillsTheFocusedEditBoxByItsEncoding) {
  Click(-0.5f, 0.0f);
  ASSERT_EQ(pTree->GetFocusedElement(), Element("ascii"));
  PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true);
  Frames(1);
  Type(SDL_SCANCODE_A, SDLK_a, "A");
  PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false);
  Frames(1);
  Type(SDL_SCANCODE_B, SDLK_b, "b");
  EXPECT_EQ(Text("ascii"), "Ab");

  Click(0.5f, 0.0f);
  ASSERT_EQ(pTree->GetFocusedElement(), Element("utf"));
  Type(SDL_SCANCODE_E, SDLK_e, "\xC3\xA9");
  EXPECT_EQ(Text("utf"), "\xC3\xA9");
  Type(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, nullptr);
  EXPECT_EQ(Text("utf"), "") << "Backspace takes the whole sequence";
  EXPECT_EQ(Text("ascii"), "Ab");
}

// The keys named by a character, 77 to 111 and 114, each type one byte into an ASCII box: the
// character itself, or its Windows-1252 byte for the euro sign and the accented letters (typed
// here as the UTF-8 text a layout gives).
TEST_F(HUDInputTest, EveryCharacterKeyTypesItsOwnByteIntoAnAsciiBox) {
  Click(-0.5f, 0.0f);
  ASSERT_EQ(pTree->GetFocusedElement(), Element("ascii"));
  struct {
    char const* pTyped;
    unsigned char iByte;
  } const aKeys[] = {
      {",", 0x2C}, {"!", 0x21}, {":", 0x3A}, {";", 0x3B}, {"<", 0x3C}, {"=", 0x3D}, {">", 0x3E},
      {"?", 0x3F}, {"@", 0x40}, {"[", 0x5B}, {"]", 0x5D}, {"{", 0x7B}, {"}", 0x7D}, {"(", 0x28},
      {")", 0x29}, {"_", 0x5F}, {".", 0x2E}, {"#", 0x23}, {"/", 0x2F}, {"\\", 0x5C}, {"$", 0x24},
      {"\xE2\x82\xAC", 0x80}, {"&", 0x26}, {"-", 0x2D}, {"+", 0x2B}, {"*", 0x2A}, {"'", 0x27},
      {"`", 0x60}, {"\"", 0x22}, {"|", 0x7C}, {"\xC3\xA8", 0xE8}, {"\xC3\xA9", 0xE9},
      {"\xC3\xA0", 0xE0}, {"\xC3\xA7", 0xE7}, {"\xC3\xB9", 0xF9}, {"%", 0x25},
  };
  std::string sExpected;
  for (auto const& oKey : aKeys) {
    SCOPED_TRACE(oKey.pTyped);
    Type(SDL_SCANCODE_SLASH, SDLK_SLASH, oKey.pTyped);
    sExpected += static_cast<char>(oKey.iByte);
    ASSERT_EQ(Text("ascii"), sExpected);
  }
}

TEST_F(HUDInputTest, DraggingTheSliderFollowsTheCursorAndEndsOffIt) {
  HUDElement* pSlider = Element("slide");
  // Beside the thumb (which stands at the start): the value jumps to the cursor.
  PushMotion(-0.2f, -0.5f);
  Frames(1);
  PushButton(true, -0.2f, -0.5f);
  Frames(1);
  short const iPressed = pSlider->SliderGetValue();
  EXPECT_GT(iPressed, 5);
  EXPECT_LT(iPressed, 40);
  PushMotion(0.3f, -0.5f);
  Frames(1);
  short const iDragged = pSlider->SliderGetValue();
  EXPECT_GT(iDragged, 60);
  EXPECT_LT(iDragged, 95);
  PushMotion(0.3f, 0.9f);  // off the slider, still held: the drag goes on
  Frames(1);
  EXPECT_EQ(pSlider->SliderGetValue(), iDragged);
  PushMotion(0.9f, 0.9f);
  Frames(1);
  EXPECT_EQ(pSlider->SliderGetValue(), 100);
  PushButton(false, 0.9f, 0.9f);
  Frames(1);
  PushMotion(-0.9f, -0.5f);
  Frames(1);
  EXPECT_EQ(pSlider->SliderGetValue(), 100) << "released: the drag is over";
}

TEST_F(HUDInputTest, APressOutsideTheModalElementRunsTheDefaultOnClickAction) {
  pTree->SetDefaultOnClickAction(pTree->GetActionFromTag("ui.default"));
  // The label is hit but takes no focus: the press is the tree's.
  Click(0.5f, 0.5f);
  EXPECT_EQ(Text("status"), "default") << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr);
  Element("status")->SetText(String(""));
  ASSERT_TRUE(pTree->EnterModalLoop(Element("slide")));
  Click(-0.5f, 0.5f);
  EXPECT_EQ(Text("status"), "default") << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr);
}

TEST_F(HUDInputTest, KeysReachEveryModelUntilAMappingSendsThemToOne) {
  Type(SDL_SCANCODE_SPACE, SDLK_SPACE, " ");
  EXPECT_TRUE(Logged("Tester onKeyboardKeyDown 36")) << Log();
  EXPECT_TRUE(Logged("Other onKeyboardKeyDown 36")) << Log();
  KernelTesting::gMessages.clear();
  pTree->ForwardInputEvent(HUDTree::kEventTypeKeyboardKeyDown, INPDevice::kKeySpace, HUDTree::kCurrentUser, String("Tester"));
  Type(SDL_SCANCODE_SPACE, SDLK_SPACE, " ");
  Type(SDL_SCANCODE_Z, SDLK_z, "z");
  EXPECT_TRUE(Logged("Tester onKeyboardKeyDown 36")) << Log();
  EXPECT_FALSE(Logged("Other onKeyboardKeyDown")) << Log();
  EXPECT_FALSE(Logged("Tester onKeyboardKeyDown 25")) << "no mapping for Z";
}

TEST_F(HUDInputTest, AScriptPlacingTheCursorCausesNoMouseMove) {
  PushMotion(-0.2f, -0.2f);
  Frames(2);
  EXPECT_TRUE(Logged("Tester onMouseMove")) << Log();
  KernelTesting::gMessages.clear();
  ASSERT_TRUE(pTree->CallActionWithTag("ui.warp"));
  Frames(3);
  EXPECT_FALSE(Logged("Tester onMouseMove")) << Log();
  EXPECT_NEAR(pTree->GetCursorPosition().x, 0.5f, 0.02f);
}

}  // namespace
}  // namespace Veldra::EngineCore
