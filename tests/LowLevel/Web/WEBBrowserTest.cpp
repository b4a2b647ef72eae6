// The kernel's web browser: without a browser on the platform every call answers false or null; with
// a fake control drawing a known page, the 64 slots (the 65th refused, a freed one handed out again),
// the page reaching the texture upside down as textures keep their rows, a page that fails to draw
// leaving the last image, and a texture that cannot be made freeing the browser it opened.

#include "LowLevel/Web/WEBBrowser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Platform/WebBrowserControl.h"
#include "Support/DriverTexels.h"

namespace Veldra::EngineCore {
namespace {

// Draws pixel (row, column) of its page as (row + iShade, column, 7), the top row first.
class FakeControl : public Platform::WebBrowserControl {
public:
  FakeControl(unsigned short iNewWidth, unsigned short iNewHeight) : iWidth(iNewWidth), iHeight(iNewHeight) {}
  ~FakeControl() override = default;

  bool Navigate(char const* pURL) override {
    aURLs.push_back(pURL);
    return true;
  }
  bool GoBack() override { return true; }
  bool GoForward() override { return false; }
  bool GoHome() override { return true; }
  bool Refresh() override { return true; }
  bool Draw(unsigned char* pPixels) override {
    if (!bDraws) return false;
    for (unsigned int r = 0; r < iHeight; ++r) {
      for (unsigned int c = 0; c < iWidth; ++c) {
        unsigned char* p = pPixels + (r * iWidth + c) * 3;
        p[0] = static_cast<unsigned char>(r + iShade);
        p[1] = static_cast<unsigned char>(c);
        p[2] = 7;
      }
    }
    return true;
  }
  void Quit() override { bQuit = true; }

  unsigned short iWidth, iHeight;
  unsigned char iShade = 100;
  bool bDraws = true;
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

class WEBBrowserTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    gControls.clear();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pBrowser = oKernel.GetWebBrowser();
    ASSERT_NE(pBrowser, nullptr);
  }
  void TearDown() override {
    KernelTest::TearDown();
    Platform::WebBrowserControl::SetMakerForTesting(nullptr);
    gControls.clear();
  }

  void OpenDevice() {
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    Platform::WebBrowserControl::SetMakerForTesting(&MakeFake);
  }

  // Level 0 as the driver holds it, RGBA, the texture's first row first.
  static std::vector<unsigned char> Texels(GFXTexture const* pTexture) {
    return Testing::DriverTexels(pTexture);
  }

  WEBBrowser* pBrowser = nullptr;
};

TEST_F(WEBBrowserTest, WithoutABrowserEveryCallAnswersFalseOrNull) {
  Platform::WebBrowserControl::SetMakerForTesting(&MakeNone);
  unsigned short iIndex = 77;
  EXPECT_FALSE(pBrowser->CreateInstance(iIndex, 512, 512));
  EXPECT_EQ(iIndex, 77);
  for (unsigned short i : {0, 63, 64}) {
    EXPECT_FALSE(pBrowser->OpenURL(i, String("http://127.0.0.1/")));
    EXPECT_FALSE(pBrowser->GoBack(i));
    EXPECT_FALSE(pBrowser->GoForward(i));
    EXPECT_FALSE(pBrowser->GoHome(i));
    EXPECT_FALSE(pBrowser->Refresh(i));
    EXPECT_EQ(pBrowser->GetTexture(i), nullptr);
    pBrowser->DestroyInstance(i);
  }
}

TEST_F(WEBBrowserTest, SixtyFourSlotsAndAFreedOneIsHandedOutAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenDevice());
  for (unsigned short i = 0; i < WEBBrowser::kInstanceCount; ++i) {
    unsigned short iIndex = 999;
    ASSERT_TRUE(pBrowser->CreateInstance(iIndex, 8, 4)) << i;
    EXPECT_EQ(iIndex, i);
  }
  unsigned short iIndex = 999;
  EXPECT_FALSE(pBrowser->CreateInstance(iIndex, 8, 4));
  EXPECT_EQ(gControls.size(), 64u) << "no browser is opened for a 65th instance";

  pBrowser->DestroyInstance(5);
  EXPECT_TRUE(gControls[5]->bQuit);
  EXPECT_FALSE(pBrowser->OpenURL(5, String("http://127.0.0.1/a")));
  EXPECT_EQ(pBrowser->GetTexture(5), nullptr);
  ASSERT_TRUE(pBrowser->CreateInstance(iIndex, 8, 4));
  EXPECT_EQ(iIndex, 5);
  EXPECT_TRUE(pBrowser->OpenURL(5, String("http://127.0.0.1/b")));
  EXPECT_EQ(gControls.back()->aURLs, std::vector<std::string>{"http://127.0.0.1/b"});
  EXPECT_TRUE(gControls[5]->aURLs.empty());
  // The browser's own answers come through.
  EXPECT_TRUE(pBrowser->GoBack(5));
  EXPECT_FALSE(pBrowser->GoForward(5));
  EXPECT_EQ(pBrowser->GetTexture(64), nullptr);

  // Shut-down quits every browser and releases every texture (the memory baseline sees the rest).
  pBrowser->Shutdown();
  EXPECT_FALSE(pBrowser->IsInitialized());
  for (auto const& pControl : gControls) EXPECT_TRUE(pControl->bQuit);
}

TEST_F(WEBBrowserTest, TheTexturesFirstRowIsThePagesBottomRow) {
  ASSERT_NO_FATAL_FAILURE(OpenDevice());
  unsigned short iIndex = 0;
  ASSERT_TRUE(pBrowser->CreateInstance(iIndex, 8, 4));
  GFXTexture* pTexture = pBrowser->GetTexture(iIndex);
  ASSERT_NE(pTexture, nullptr);
  ASSERT_EQ(pTexture->GetWidth(), 8);
  ASSERT_EQ(pTexture->GetHeight(), 4);
  std::vector<unsigned char> aTexels = Texels(pTexture);
  ASSERT_EQ(aTexels.size(), 8u * 4u * 4u);
  for (unsigned int r = 0; r < 4; ++r) {
    for (unsigned int c = 0; c < 8; ++c) {
      unsigned char const* p = &aTexels[(r * 8 + c) * 4];
      EXPECT_EQ(p[0], 100 + (3 - r)) << r << "," << c;
      EXPECT_EQ(p[1], c) << r << "," << c;
      EXPECT_EQ(p[2], 7) << r << "," << c;
      EXPECT_EQ(p[3], 255) << r << "," << c;
    }
  }

  // A page that cannot be drawn leaves the last image.
  gControls[0]->iShade = 50;
  gControls[0]->bDraws = false;
  EXPECT_EQ(pBrowser->GetTexture(iIndex), pTexture);
  aTexels = Texels(pTexture);
  EXPECT_EQ(aTexels[0], 103);
  gControls[0]->bDraws = true;
  pBrowser->GetTexture(iIndex);
  EXPECT_EQ(Texels(pTexture)[0], 53);
}

TEST_F(WEBBrowserTest, ATextureThatCannotBeMadeQuitsTheBrowserItOpened) {
  // No graphics device is open: the browser opens, its texture fails.
  Platform::WebBrowserControl::SetMakerForTesting(&MakeFake);
  unsigned short iIndex = 0;
  EXPECT_FALSE(pBrowser->CreateInstance(iIndex, 16, 16));
  ASSERT_EQ(gControls.size(), 1u);
  EXPECT_TRUE(gControls[0]->bQuit);
  EXPECT_EQ(pBrowser->GetTexture(0), nullptr);
  EXPECT_FALSE(pBrowser->OpenURL(0, String("http://127.0.0.1/")));
}

}  // namespace
}  // namespace Veldra::EngineCore
