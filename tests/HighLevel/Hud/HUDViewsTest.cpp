// Camera views and web views hold what they show: each camera view one capture reference of the
// video device (capture runs while one is left, a view that never got one gives none back), each web
// view a browser instance opened on a start page and closed when the element goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Video/VIDDevice.h"
#include "Platform/WebBrowserControl.h"
#include "Support/FakeCameraSource.h"

namespace Veldra::EngineCore {
namespace {

// A browser that takes every address and draws a grey page.
class FakeControl : public Platform::WebBrowserControl {
public:
  FakeControl(unsigned short iNewWidth, unsigned short iNewHeight) : iWidth(iNewWidth), iHeight(iNewHeight) {}
  bool Navigate(char const* pURL) override {
    aURLs.push_back(pURL);
    return true;
  }
  bool GoBack() override { return true; }
  bool GoForward() override { return true; }
  bool GoHome() override { return true; }
  bool Refresh() override { return true; }
  bool Draw(unsigned char* pPixels) override {
    for (unsigned int i = 0; i < unsigned(iWidth) * iHeight * 3; ++i) pPixels[i] = 128;
    return true;
  }
  void Quit() override { bQuit = true; }

  unsigned short iWidth, iHeight;
  bool bQuit = false;
  std::vector<std::string> aURLs;
};

std::vector<std::unique_ptr<FakeControl>> gControls;

// A platform without a browser.
Platform::WebBrowserControl* MakeNone(unsigned short, unsigned short) { return nullptr; }

Platform::WebBrowserControl* MakeFake(unsigned short iWidth, unsigned short iHeight) {
  gControls.push_back(std::make_unique<FakeControl>(iWidth, iHeight));
  return gControls.back().get();
}

class HUDViewsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    gControls.clear();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    ASSERT_TRUE(NewObject(pTree));
  }
  void TearDown() override {
    if (pTree) pTree->Release();
    KernelTest::TearDown();
    Platform::WebBrowserControl::SetMakerForTesting(nullptr);
    gControls.clear();
  }
  void OpenWindow() {
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  }

  HUDTree* pTree = nullptr;
};

TEST_F(HUDViewsTest, EachCameraViewHoldsOneCaptureReference) {
  Testing::FakeCameraSource oCamera;
  VIDDevice* pVideo = oKernel.GetVideoDevice();
  ASSERT_NE(pVideo, nullptr);

  // Without a main window no capture starts: that view holds nothing and gives nothing back later.
  HUDElement* pEarly = pTree->CreateElement(HUDElement::kTypeVideo, nullptr);
  ASSERT_NE(pEarly, nullptr);
  EXPECT_FALSE(pVideo->IsCapturing());

  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  HUDElement* pFirst = pTree->CreateElement(HUDElement::kTypeVideo, nullptr);
  HUDElement* pSecond = pTree->CreateElement(HUDElement::kTypeVideo, nullptr);
  ASSERT_TRUE(pFirst && pSecond);
  EXPECT_TRUE(pVideo->IsCapturing());
  pTree->DestroyElement(pEarly);
  pTree->DestroyElement(pFirst);
  EXPECT_TRUE(pVideo->IsCapturing()) << "the second view still shows the camera";
  EXPECT_NE(pVideo->CaptureGetTexture(), nullptr);
  pTree->DestroyElement(pSecond);
  EXPECT_FALSE(pVideo->IsCapturing());
  EXPECT_EQ(oCamera.iOpenStreams, 0);
}

TEST_F(HUDViewsTest, AWebViewOpensItsStartPageAndClosesItsBrowserWhenItGoes) {
  // No browser on the platform: the view holds no instance and shows nothing.
  Platform::WebBrowserControl::SetMakerForTesting(&MakeNone);
  HUDElement* pBare = pTree->CreateElement(HUDElement::kTypeWebView, nullptr);
  ASSERT_NE(pBare, nullptr);
  EXPECT_EQ(pBare->WebViewGetTexture(), nullptr);

  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  Platform::WebBrowserControl::SetMakerForTesting(&MakeFake);
  HUDElement* pView = pTree->CreateElement(HUDElement::kTypeWebView, nullptr);
  HUDElement* pOther = pTree->CreateElement(HUDElement::kTypeWebView, nullptr);
  ASSERT_TRUE(pView && pOther);
  ASSERT_EQ(gControls.size(), 2u);
  EXPECT_EQ(gControls[0]->iWidth, 512);
  EXPECT_EQ(gControls[0]->iHeight, 512);
  EXPECT_EQ(gControls[0]->aURLs, std::vector<std::string>{"about:blank"});
  EXPECT_NE(pView->WebViewGetTexture(), nullptr);

  pTree->DestroyElement(pView);
  EXPECT_TRUE(gControls[0]->bQuit);
  EXPECT_FALSE(gControls[1]->bQuit);
  pTree->DestroyElement(pOther);
  EXPECT_TRUE(gControls[1]->bQuit);
  pTree->DestroyElement(pBare);
}

}  // namespace
}  // namespace Veldra::EngineCore
