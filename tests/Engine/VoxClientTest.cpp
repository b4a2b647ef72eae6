// The C interface itself: what it answers without an engine, the startup environment it builds for a
// startup pack, the options it sets, the virtual keyboard, the pixel-map accessors' checks, and the
// shared library's exported names.

#include "Engine/VoxClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Engine/ClientEngineFixture.h"
#include "Engine/OptionsManager.h"
#include "Game/GameManager.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::String;

// Every call that answers, without an engine: before Init and after Shutdown alike.
void ExpectNeutralAnswers() {
  int iDummy = 0;
  char const* aArguments[1] = {"a"};
  EXPECT_FALSE(VoxClient_SetFullscreen(true));
  EXPECT_FALSE(VoxClient_IsFullScreen());
  EXPECT_FALSE(VoxClient_RunOneFrame());
  EXPECT_FALSE(VoxClient_Stopped());
  EXPECT_FALSE(VoxClient_CallHUDAction("Menu.show", 1, aArguments));
  EXPECT_FALSE(VoxClient_InstallCurrentUserEventHook("Model", "onEvent", nullptr, nullptr));
  EXPECT_FALSE(VoxClient_SendEventToCurrentUser("Model", "onEvent", 0, nullptr));
  EXPECT_FALSE(VoxClient_IsVirtualKeyboardNeeded());
  EXPECT_STREQ(VoxClient_GetVirtualKeyboardText(), "");
  EXPECT_EQ(VoxClient_GetPixelMapHandle("Canvas"), nullptr);
  EXPECT_FALSE(VoxClient_LockPixelMap(&iDummy));
  EXPECT_EQ(VoxClient_GetPixelMapWidth(&iDummy), 0);
  EXPECT_EQ(VoxClient_GetPixelMapHeight(&iDummy), 0);
  EXPECT_FALSE(VoxClient_iPhone_IsMultiTouchEnabled());
  EXPECT_EQ(VoxClient_AddTrustRoot("-----BEGIN CERTIFICATE-----\n"), 0);
  // The calls without an answer do nothing, and reach nothing.
  VoxClient_SetClientType(VOXCLIENT_TYPE_ABOUT);
  VoxClient_SetGraphicContainer(nullptr, 0, 0, 10, 10);
  VoxClient_SetInputContainer(nullptr, 0, 0, 10, 10);
  VoxClient_SetOption(VOXCLIENT_OPTION_WINDOW_WIDTH, 10);
  VoxClient_LoadPack("", "Demo.zpa", nullptr);
  VoxClient_DisplayOption("file:///VoxOptions.zpa");
  VoxClient_DisplayAbout("file:///VoxOptions.zpa");
  VoxClient_Pause(true);
  VoxClient_Stop();
  VoxClient_OnOverlayMovieStopped();
  VoxClient_OnVirtualKeyboardTextChanged("text");
  VoxClient_OnVirtualKeyboardValidate();
  VoxClient_UninstallCurrentUserEventHook("Model", "onEvent");
  VoxClient_UnlockPixelMap(&iDummy);
  VoxClient_Shutdown();
}

TEST_F(ClientEngineTest, WithoutAnEngineEveryCallAnswersItsNeutralValue) {
  ExpectNeutralAnswers();
  ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
  EXPECT_FALSE(VoxClient_Stopped()) << "nothing loaded, nothing stopped";
  VoxClient_Shutdown();
  EXPECT_EQ(ClientEngine::GetInstance(), nullptr);
  ExpectNeutralAnswers();
  EXPECT_FALSE(EngineCore::Kernel::GetInstance()->IsInitialized()) << "the engine's shut-down stops the kernel";
}

TEST_F(ClientEngineTest, InitStartsTheKernelOnceInTheRootFolder) {
  ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
  EXPECT_TRUE(EngineCore::Kernel::GetInstance()->IsInitialized());
  EXPECT_EQ(std::string(EngineCore::Kernel::GetInstance()->GetWorkPath().GetBuffer()), oTemp.Path("root") + "/");
  EXPECT_TRUE(oTemp.Exists("root"));
  EXPECT_FALSE(VoxClient_Init(oTemp.Path("other").c_str())) << "one engine per process";
  EXPECT_TRUE(Holds(gMessages, "110:Plugin Version release : 2.1.7.6"));
  OptionsManager* pOptions = Engine().GetOptionsManager();
  ASSERT_NE(pOptions, nullptr);
  EXPECT_EQ(std::string(pOptions->GetConfigFileName().GetBuffer()), oTemp.Path(PlayerConfigPath()));
}

struct StartupCase {
  char const* pPack;
  char const* pConfiguration;
  char const* pPackURI;     // as the document carries it
  char const* pConfigURI;
};

TEST_F(ClientEngineTest, AStartupPackIsHandedThePackAndConfigurationEscaped) {
  StartupCase const aCases[] = {
      // A web URL goes in unchanged, and a missing configuration is "none".
      {"http://games.example/Demo.zpa", nullptr, "http://games.example/Demo.zpa", "none"},
      // A local path becomes a file URI; "%" is no markup and passes.
      {"/packs/Demo%20One.zpa", "/packs/Demo.xml", "file:///packs/Demo%20One.zpa", "file:///packs/Demo.xml"},
      // Markup characters in either text cannot close or open elements of the document.
      {"/packs/a&b <c>.zpa", "http://h/cfg?x=\"1\"&y='2'",
       "file:///packs/a&amp;b &lt;c&gt;.zpa", "http://h/cfg?x=&quot;1&quot;&amp;y=&apos;2&apos;"},
      {"</V></VE><VE i=\"7\" n=\"Evil\">", nullptr,
       "file://&lt;/V&gt;&lt;/VE&gt;&lt;VE i=&quot;7&quot; n=&quot;Evil&quot;&gt;", "none"},
  };
  ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
  VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
  for (StartupCase const& oCase : aCases) {
    Engine().SetStartupXML(String());
    VoxClient_LoadPack("file:///startup/VoxStartup.zpa", oCase.pPack, oCase.pConfiguration);
    std::string const sExpected = std::string("<VoxStartUp><VE i=\"0\" n=\"Startup\">") +
                                  "<V t=\"2\" n=\"VoxStartUpOptions.PackURI\">" + oCase.pPackURI + "</V>" +
                                  "<V t=\"2\" n=\"VoxStartUpOptions.ConfigURI\">" + oCase.pConfigURI + "</V>" +
                                  "</VE></VoxStartUp>";
    EXPECT_EQ(std::string(Engine().GetStartupXML().GetBuffer()), sExpected) << oCase.pPack;
    EXPECT_EQ(std::string(Engine().GetLoadingPackURI().GetBuffer()), "file:///startup/VoxStartup.zpa");

    // The document holds one environment with the two texts exactly as given.
    EngineCore::XMLObject oDocument;
    ASSERT_TRUE(oDocument.CreateFromString(Engine().GetStartupXML().GetBuffer())) << oCase.pPack;
    EngineCore::XMLNode* pEnvironment = oDocument.GetDocument().GetChild("VoxStartUp")->GetChild("VE");
    ASSERT_NE(pEnvironment, nullptr);
    EXPECT_EQ(oDocument.GetDocument().GetChild("VoxStartUp")->GetChildCount("VE"), 1u);
    ASSERT_EQ(pEnvironment->GetChildCount("V"), 2u);
    std::string const sPack = pEnvironment->GetChild(0u)->GetText(nullptr).GetBuffer();
    std::string const sGivenPack = oCase.pPack;
    EXPECT_EQ(sPack, sGivenPack.find("://") == std::string::npos ? "file://" + sGivenPack : sGivenPack);
  }
  // Without a startup pack nothing is stored, on a client type that loads no pack directly.
  VoxClient_SetClientType(VOXCLIENT_TYPE_EMBEDDED);
  Engine().SetStartupXML(String());
  Engine().SetLoadingPackURI(String());
  VoxClient_LoadPack("", "/packs/Demo.zpa", nullptr);
  EXPECT_TRUE(Engine().GetStartupXML().IsEmpty());
  EXPECT_TRUE(Engine().GetLoadingPackURI().IsEmpty());
  EXPECT_TRUE(Engine().GetPackURI().IsEmpty());
}

TEST_F(ClientEngineTest, EachOptionBitSetsOneFieldAndOtherValuesNone) {
  ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
  GraphicOptions& oGraphics = Engine().GetOptionsManager()->GetGraphicOptions();
  GraphicOptions const oBefore = oGraphics;
  VoxClient_SetOption(48, 1);
  VoxClient_SetOption(0, 1);
  VoxClient_SetOption(4096, 1);
  EXPECT_EQ(oGraphics.GetFailsafe(), oBefore.GetFailsafe());
  EXPECT_EQ(oGraphics.GetFullScreenAllow(), oBefore.GetFullScreenAllow());

  VoxClient_SetOption(VOXCLIENT_OPTION_WINDOW_X, -20);
  VoxClient_SetOption(VOXCLIENT_OPTION_WINDOW_Y, 30);
  VoxClient_SetOption(VOXCLIENT_OPTION_WINDOW_WIDTH, 800);
  VoxClient_SetOption(VOXCLIENT_OPTION_WINDOW_HEIGHT, 600);
  VoxClient_SetOption(VOXCLIENT_OPTION_ALLOW_FULLSCREEN, 0);
  VoxClient_SetOption(VOXCLIENT_OPTION_FORCE_FAILSAFE, 3);
  VoxClient_SetOption(VOXCLIENT_OPTION_APP_ANTIALIAS, -1);
  VoxClient_SetOption(VOXCLIENT_OPTION_APP_SHADOWS, 1);
  VoxClient_SetOption(VOXCLIENT_OPTION_APP_POST_RENDER_EFFECTS, 1);
  VoxClient_SetOption(VOXCLIENT_OPTION_APP_REFLECTIONS, 1);
  EXPECT_EQ(oGraphics.GetPosX(), -20);
  EXPECT_EQ(oGraphics.GetPosY(), 30);
  EXPECT_EQ(oGraphics.GetWidth(), 800);
  EXPECT_EQ(oGraphics.GetHeight(), 600);
  EXPECT_FALSE(oGraphics.GetFullScreenAllow());
  EXPECT_TRUE(oGraphics.GetFailsafe());
  EXPECT_EQ(oGraphics.GetAppShadowLevel(), GraphicOptions::kShadowOn);
  // Full screen not allowed: asking for it is kept, but the engine does not count as full screen.
  VoxClient_SetFullscreen(true);
  EXPECT_FALSE(VoxClient_IsFullScreen());
  VoxClient_SetOption(VOXCLIENT_OPTION_ALLOW_FULLSCREEN, 1);
  EXPECT_TRUE(VoxClient_IsFullScreen());
}

class PixelMapHandleTest : public ClientEngineTest {
protected:
  void SetUp() override {
    ClientEngineTest::SetUp();
    ASSERT_TRUE(VoxClient_Init(oTemp.Path("root").c_str()));
    EngineCore::Kernel* pKernel = EngineCore::Kernel::GetInstance();
    ASSERT_TRUE(pKernel->GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    pMap = static_cast<EngineCore::GFXPixelMap*>(
        pKernel->GetResourceFactory()->CreatePersistantResource(EngineCore::Resource::kTypePixelMap, "Canvas"));
    ASSERT_NE(pMap, nullptr);
    ASSERT_TRUE(pMap->Resize(4, 2));
  }
  void TearDown() override {
    if (pMap) pMap->Release();
    ClientEngineTest::TearDown();
  }
  EngineCore::GFXPixelMap* pMap = nullptr;
};

// Writing takes a locked map; reading takes none, before the lock and after the unlock alike.
TEST_F(PixelMapHandleTest, AccessorsCheckTheHandleTheLockAndTheCoordinates) {
  EXPECT_EQ(VoxClient_GetPixelMapHandle("Nothing"), nullptr) << "a missing map is not made";
  EXPECT_EQ(VoxClient_GetPixelMapHandle(nullptr), nullptr);
  void* pHandle = VoxClient_GetPixelMapHandle("Canvas");
  ASSERT_EQ(pHandle, pMap);
  EXPECT_EQ(VoxClient_GetPixelMapHandle("Canvas"), pHandle);
  EXPECT_EQ(VoxClient_GetPixelMapWidth(pHandle), 4);
  EXPECT_EQ(VoxClient_GetPixelMapHeight(pHandle), 2);

  unsigned char c[4] = {9, 9, 9, 9};
  // Unlocked: nothing is written, but what the map holds reads.
  EXPECT_FALSE(VoxClient_SetPixelMapPixel(pHandle, 1, 1, 1, 2, 3, 4));
  ASSERT_TRUE(VoxClient_GetPixelMapPixel(pHandle, 1, 1, &c[0], &c[1], &c[2], &c[3]));
  EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{0, 0, 0, 0})) << "a new map is clear";

  ASSERT_TRUE(VoxClient_LockPixelMap(pHandle));
  EXPECT_TRUE(VoxClient_SetPixelMapPixel(pHandle, 3, 1, 0x11, 0x22, 0x33, 0x44));
  ASSERT_TRUE(VoxClient_GetPixelMapPixel(pHandle, 3, 1, &c[0], &c[1], &c[2], &c[3]));
  EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{0x11, 0x22, 0x33, 0x44})) << "red, green, blue, alpha";

  // Outside the map: refused, the outputs and the pixels left alone.
  struct Point {
    unsigned short x, y;
  };
  for (Point const& o : {Point{4, 0}, Point{0, 2}, Point{4, 1}, Point{0xFFFF, 0xFFFF}, Point{1000, 0}}) {
    unsigned char d[4] = {7, 7, 7, 7};
    EXPECT_FALSE(VoxClient_GetPixelMapPixel(pHandle, o.x, o.y, &d[0], &d[1], &d[2], &d[3])) << o.x << "," << o.y;
    EXPECT_EQ(std::vector<int>(d, d + 4), (std::vector<int>{7, 7, 7, 7}));
    EXPECT_FALSE(VoxClient_SetPixelMapPixel(pHandle, o.x, o.y, 1, 2, 3, 4)) << o.x << "," << o.y;
  }
  EXPECT_FALSE(VoxClient_GetPixelMapPixel(pHandle, 0, 0, nullptr, &c[1], &c[2], &c[3]));

  // A pointer the engine did not hand out is never taken for a map.
  int iForged[64] = {};
  void* aForeign[] = {iForged, static_cast<char*>(pHandle) + 1, nullptr};
  for (void* pForeign : aForeign) {
    EXPECT_FALSE(VoxClient_LockPixelMap(pForeign));
    EXPECT_EQ(VoxClient_GetPixelMapWidth(pForeign), 0);
    EXPECT_FALSE(VoxClient_GetPixelMapPixel(pForeign, 0, 0, &c[0], &c[1], &c[2], &c[3]));
    EXPECT_FALSE(VoxClient_SetPixelMapPixel(pForeign, 0, 0, 1, 2, 3, 4));
    VoxClient_UnlockPixelMap(pForeign);
  }
  VoxClient_UnlockPixelMap(pHandle);
  EXPECT_FALSE(pMap->IsLocked());
  std::fill(c, c + 4, 9);
  ASSERT_TRUE(VoxClient_GetPixelMapPixel(pHandle, 3, 1, &c[0], &c[1], &c[2], &c[3]));
  EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{0x11, 0x22, 0x33, 0x44})) << "the pixel kept after unlock";
  EXPECT_FALSE(VoxClient_SetPixelMapPixel(pHandle, 3, 1, 1, 2, 3, 4));
  for (unsigned short x : {4, 0xFFFF}) {
    EXPECT_FALSE(VoxClient_GetPixelMapPixel(pHandle, x, 0, &c[0], &c[1], &c[2], &c[3])) << "unlocked, outside: " << x;
  }

  // The engine's shut-down ends every handle.
  pMap->Release();
  pMap = nullptr;
  VoxClient_Shutdown();
  EXPECT_FALSE(VoxClient_LockPixelMap(pHandle));
  EXPECT_EQ(VoxClient_GetPixelMapWidth(pHandle), 0);
}

// A host without a keyboard types into the edit box that has the focus in the current user's HUD:
// its text changes as the host's keyboard changes it, reads back, and validating lets the focus go.
// Any other focused element, or none, is left alone and reads as "".
TEST_F(ClientEngineTest, TheVirtualKeyboardTypesIntoTheFocusedEditBox) {
  MakePack("Demo.zpa", true);
  StartEngine();
  VoxClient_LoadPack("", oTemp.Path("Demo.zpa").c_str(), nullptr);
  VoxClient_RunOneFrame();
  ASSERT_TRUE(VoxClient_RunOneFrame());
  EngineCore::Game* pGame = Engine().GetGameManager()->GetGame();
  ASSERT_NE(pGame, nullptr);
  ASSERT_NE(pGame->GetCurrentPlayer(), nullptr);
  EngineCore::HUDTree* pTree = pGame->GetCurrentPlayer()->GetHUDTree();
  ASSERT_NE(pTree, nullptr);
  EngineCore::HUDElement* pEdit = pTree->CreateElement(EngineCore::HUDElement::kTypeEdit, "name");
  EngineCore::HUDElement* pButton = pTree->CreateElement(EngineCore::HUDElement::kTypeButton, "ok");
  ASSERT_TRUE(pEdit && pButton);
  pEdit->EditSetTextMaxChars(8);
  pButton->SetText("OK");

  // No focus: nothing to type into.
  VoxClient_OnVirtualKeyboardTextChanged("lost");
  EXPECT_STREQ(VoxClient_GetVirtualKeyboardText(), "");
  EXPECT_TRUE(pEdit->GetText().IsEmpty());

  ASSERT_TRUE(pTree->SetFocusedElement(pEdit));
  EXPECT_STREQ(VoxClient_GetVirtualKeyboardText(), "");
  VoxClient_OnVirtualKeyboardTextChanged("Ada");
  EXPECT_STREQ(pEdit->GetText().GetBuffer(), "Ada");
  EXPECT_STREQ(VoxClient_GetVirtualKeyboardText(), "Ada");
  EXPECT_EQ(pEdit->EditGetCursorPos(), 3) << "the caret follows the text";
  // The box's own limit holds for the host's text too; an empty or missing text empties the box.
  VoxClient_OnVirtualKeyboardTextChanged("Ada Lovelace");
  EXPECT_STREQ(VoxClient_GetVirtualKeyboardText(), "Ada Love");
  VoxClient_OnVirtualKeyboardTextChanged(nullptr);
  EXPECT_STREQ(VoxClient_GetVirtualKeyboardText(), "");
  VoxClient_OnVirtualKeyboardTextChanged("Grace");

  // A focused button is no edit box: its text is neither read nor written, nor its focus taken.
  ASSERT_TRUE(pTree->SetFocusedElement(pButton));
  VoxClient_OnVirtualKeyboardTextChanged("typed");
  EXPECT_STREQ(VoxClient_GetVirtualKeyboardText(), "");
  VoxClient_OnVirtualKeyboardValidate();
  EXPECT_EQ(pTree->GetFocusedElement(), pButton);
  EXPECT_STREQ(pButton->GetText().GetBuffer(), "OK");

  // Validating ends the typing: the edit box keeps its text and loses the focus.
  ASSERT_TRUE(pTree->SetFocusedElement(pEdit));
  VoxClient_OnVirtualKeyboardValidate();
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr);
  EXPECT_STREQ(pEdit->GetText().GetBuffer(), "Grace");
  EXPECT_STREQ(VoxClient_GetVirtualKeyboardText(), "");
}

// The shared library exports the C interface and nothing else of the engine.
TEST(VoxClientLibraryTest, ExportsOnlyTheCInterface) {
  std::string const sCommand = "nm -D --defined-only '" VOX_CLIENT_LIBRARY_PATH "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pPipe(popen(sCommand.c_str(), "r"), &pclose);
  ASSERT_NE(pPipe, nullptr);
  std::vector<std::string> aNames;
  char aLine[1024];
  while (std::fgets(aLine, sizeof aLine, pPipe.get())) {
    std::string sLine(aLine);
    std::string::size_type iLast = sLine.find_last_of(' ');
    std::string sName = sLine.substr(iLast + 1);
    if (!sName.empty() && sName.back() == '\n') sName.pop_back();
    aNames.push_back(sName);
  }
  EXPECT_GT(aNames.size(), 60u);
  for (char const* pName : {"VoxClient_Init", "VoxClient_RunOneFrame", "VoxClient_Shutdown", "VoxClient_GetPixelMapPixel",
                            "VoxClient_Android_OnKeyboardKeyReleased"}) {
    EXPECT_NE(std::find(aNames.begin(), aNames.end(), pName), aNames.end()) << pName;
  }
  for (std::string const& sName : aNames) {
    // The version node the script names is the only other entry nm lists.
    if (sName.rfind("VoxClient_", 0) != 0) ADD_FAILURE() << "exported: " << sName;
  }
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
