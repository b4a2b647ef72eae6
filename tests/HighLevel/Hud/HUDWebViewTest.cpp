// Web views over the system's browser (WebKitGTK on the test display): a page of two coloured halves
// read back from the view's texture, the page's bottom row in the texture's first row, going back,
// reloading and going home changing the picture, and 64 views then a 65th without a browser (one
// test, as WebKit starts slowly). Without a display there is no browser, and a web view shows nothing.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Web/WEBBrowser.h"
#include "Support/DriverTexels.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using Colour = std::array<unsigned char, 3>;

// A page whose upper half is one colour and lower half another, filling the view.
std::string HalvesPage(char const* pTop, char const* pBottom) {
  return std::string("<!DOCTYPE html><html><body style=\"margin:0;overflow:hidden\">") +
         "<div style=\"height:50vh;background:" + pTop + "\"></div>" + "<div style=\"height:50vh;background:" +
         pBottom + "\"></div></body></html>";
}

class HUDWebViewTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    ASSERT_TRUE(NewObject(pTree));
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    ASSERT_TRUE(oFolder.IsValid());
  }
  void TearDown() override {
    if (pTree) pTree->Release();
    KernelTest::TearDown();
  }

  std::string FileURL(std::string const& sName) const { return "file://" + oFolder.Path(sName); }

  // Colours of a texel of the view's texture (row 0 = the texture's first row), column 256.
  static Colour TexelAt(std::vector<unsigned char> const& aTexels, unsigned int iRow) {
    unsigned char const* p = &aTexels[(std::size_t(iRow) * 512 + 256) * 4];
    return {p[0], p[1], p[2]};
  }

  // Runs frames until the view's texture shows the page's top colour in its upper rows and its bottom
  // colour in its first rows; false after a minute (a loaded machine starts WebKit slowly).
  bool WaitForHalves(HUDElement* pView, Colour oTop, Colour oBottom) {
    for (int i = 0; i < 6000; ++i) {
      oKernel.RunOneFrame();
      GFXTexture* pTexture = pView->WebViewGetTexture();
      if (!pTexture) return false;
      std::vector<unsigned char> aTexels = Testing::DriverTexels(pTexture);
      if (aTexels.size() == 512u * 512u * 4u) {
        oLastFirstRow = TexelAt(aTexels, 0);
        oLastTopRow = TexelAt(aTexels, 511);
        if (oLastFirstRow == oBottom && TexelAt(aTexels, 200) == oBottom && oLastTopRow == oTop &&
            TexelAt(aTexels, 320) == oTop) {
          return true;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  HUDTree* pTree = nullptr;
  Testing::TempFolder oFolder;
  Colour oLastFirstRow{}, oLastTopRow{};
};

constexpr Colour kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0}, kYellow{255, 255, 0};
constexpr Colour kCyan{0, 255, 255}, kMagenta{255, 0, 255}, kWhite{255, 255, 255};

TEST_F(HUDWebViewTest, AWebViewShowsItsPageUpsideDownAndFollowsItsNavigation) {
  oFolder.Write("first.html", HalvesPage("#ff0000", "#0000ff"));
  oFolder.Write("second.html", HalvesPage("#00ff00", "#ffff00"));
  WEBBrowser* pBrowser = oKernel.GetWebBrowser();

  // The first view of the kernel takes instance 0 and opens its blank start page.
  HUDElement* pView = pTree->CreateElement(HUDElement::kTypeWebView, nullptr);
  ASSERT_NE(pView, nullptr);
  ASSERT_NE(pView->WebViewGetTexture(), nullptr) << "no browser on the test display";
  EXPECT_FALSE(pBrowser->GoForward(0)) << "nothing to go forward to";

  ASSERT_TRUE(pBrowser->OpenURL(0, String(FileURL("first.html").c_str())));
  EXPECT_TRUE(WaitForHalves(pView, kRed, kBlue)) << "first row " << int(oLastFirstRow[0]) << ","
                                                 << int(oLastFirstRow[1]) << "," << int(oLastFirstRow[2]);

  ASSERT_TRUE(pBrowser->OpenURL(0, String(FileURL("second.html").c_str())));
  EXPECT_TRUE(WaitForHalves(pView, kGreen, kYellow));
  EXPECT_TRUE(pBrowser->GoBack(0));
  EXPECT_TRUE(WaitForHalves(pView, kRed, kBlue)) << "back on the first page";

  // The first page changes on disk: the picture keeps the old one until the page is reloaded.
  oFolder.Write("first.html", HalvesPage("#00ffff", "#ff00ff"));
  for (int i = 0; i < 50; ++i) oKernel.RunOneFrame();
  EXPECT_TRUE(WaitForHalves(pView, kRed, kBlue));
  EXPECT_TRUE(pBrowser->Refresh(0));
  EXPECT_TRUE(WaitForHalves(pView, kCyan, kMagenta)) << "reloaded";
  EXPECT_TRUE(pBrowser->GoForward(0));
  EXPECT_TRUE(WaitForHalves(pView, kGreen, kYellow));
  // Home is the first page the view opened: its blank start page.
  EXPECT_TRUE(pBrowser->GoHome(0));
  EXPECT_TRUE(WaitForHalves(pView, kWhite, kWhite));

  // 64 views hold every instance: a 65th gets no browser and shows nothing. A freed instance serves
  // the next view.
  std::vector<HUDElement*> aViews{pView};
  for (int i = 1; i < WEBBrowser::kInstanceCount; ++i) {
    aViews.push_back(pTree->CreateElement(HUDElement::kTypeWebView, nullptr));
    ASSERT_NE(aViews.back(), nullptr);
    ASSERT_NE(aViews.back()->WebViewGetTexture(), nullptr) << i;
  }
  HUDElement* pExtra = pTree->CreateElement(HUDElement::kTypeWebView, nullptr);
  ASSERT_NE(pExtra, nullptr);
  EXPECT_EQ(pExtra->WebViewGetTexture(), nullptr);
  unsigned short iIndex = 999;
  EXPECT_FALSE(pBrowser->CreateInstance(iIndex, 64, 64));
  EXPECT_EQ(iIndex, 999);
  pTree->DestroyElement(aViews[7]);
  ASSERT_TRUE(pBrowser->CreateInstance(iIndex, 64, 64));
  EXPECT_EQ(iIndex, 7);
  pBrowser->DestroyInstance(iIndex);
  for (int i = 0; i < 20; ++i) oKernel.RunOneFrame();
}

TEST_F(HUDWebViewTest, WithoutADisplayAWebViewShowsNothing) {
  // GTK is started once a process: the check runs in a fresh one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        HUDElement* pView = pTree->CreateElement(HUDElement::kTypeWebView, nullptr);
        bool const bBlank = pView && !pView->WebViewGetTexture();
        WEBBrowser* pBrowser = oKernel.GetWebBrowser();
        bool const bRefused = !pBrowser->OpenURL(0, String("about:blank")) && !pBrowser->Refresh(0);
        _exit(bBlank && bRefused ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Veldra::EngineCore
