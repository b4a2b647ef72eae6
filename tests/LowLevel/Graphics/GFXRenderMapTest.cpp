// The render map: its file of the size wanted, its fitting to a frame buffer (powers of two at most
// the size wanted, square, made within the largest decoded size, once per size, with a depth
// buffer and a render-to-texture object where framebuffer objects exist), and a map fitted to the
// window, cleared green through its own render-to-texture object and drawn on a quad, read back from
// the window of the test display.

#include "LowLevel/Graphics/GFXRenderMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/DecodedSizeBound.h"
#include "Support/RecordingD3D9.h"
#include "Support/TempFolder.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gMessages;

class GFXRenderMapTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/RenderMaps");
    pDevice = oKernel.GetGraphicsDevice();
    pMap = static_cast<GFXRenderMap*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeRenderMap, "View"));
    ASSERT_NE(pMap, nullptr);
  }
  void TearDown() override {
    if (pMap) pMap->Release();
    KernelTest::TearDown();
  }
  bool Open(bool bSoftware) { return pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, bSoftware); }

  Testing::TempFolder oTemp;
  GFXDevice* pDevice = nullptr;
  GFXRenderMap* pMap = nullptr;
};

TEST_F(GFXRenderMapTest, TheFileKeepsTheSizeWantedAndMakesNothing) {
  EXPECT_EQ(pMap->GetDesiredWidth(), 256);
  EXPECT_EQ(pMap->GetDesiredHeight(), 256);
  pMap->SetDesiredWidth(512);
  pMap->SetDesiredHeight(128);
  ASSERT_TRUE(pMap->Save());
  // The header, then 0 reserved and the two sides, little-endian.
  std::string const sFile = oTemp.Read("work/Resources/RenderMaps/View.rmp");
  ASSERT_GE(sFile.size(), 8u);
  EXPECT_EQ(sFile.substr(sFile.size() - 8), std::string("\0\0\0\0\0\x02\x80\0", 8));

  pMap->SetDesiredWidth(1);
  ASSERT_TRUE(pMap->Reload());
  EXPECT_EQ(pMap->GetDesiredWidth(), 512);
  EXPECT_EQ(pMap->GetDesiredHeight(), 128);
  EXPECT_EQ(pMap->GetColorTexture(), nullptr) << "the reload let the texture go and made none";
  EXPECT_EQ(pMap->GetRenderToTextureObject(), 0u);
  EXPECT_FALSE(pMap->AdjustSizeToDesiredSize()) << "no device to make it on";
}

// The file keeps the size it asks for whatever it is; a map whose colour texture and depth buffer
// (four bytes a texel each, square at the power of two below the smaller side) would pass the
// largest decoded size is not made when it is fitted, with a warning naming the map.
TEST_F(GFXRenderMapTest, AMapPastTheLargestDecodedSizeIsNotMade) {
  ASSERT_TRUE(Open(false));
  pMap->SetDesiredWidth(600);
  pMap->SetDesiredHeight(300);
  ASSERT_TRUE(pMap->Save());
  constexpr unsigned int kMap = 8 * 256 * 256;
  for (unsigned int iBound : {kMap, kMap - 1}) {
    SCOPED_TRACE(iBound);
    Testing::ScopedDecodedSizeBound oBound(iBound);
    pMap->SetDesiredWidth(64);
    pMap->SetDesiredHeight(64);
    KernelTesting::gWarnings.clear();
    ASSERT_TRUE(pMap->Reload());
    EXPECT_EQ(pMap->GetDesiredWidth(), 600);
    EXPECT_EQ(pMap->GetDesiredHeight(), 300);
    EXPECT_TRUE(KernelTesting::gWarnings.empty());
    bool const bMade = iBound == kMap;
    EXPECT_EQ(pMap->AdjustSizeToFrameBuffer(pMap->GetDesiredWidth(), pMap->GetDesiredHeight()), bMade);
    EXPECT_EQ(pMap->GetColorTexture() != nullptr, bMade);
    if (bMade) EXPECT_EQ(pMap->GetColorTexture()->GetWidth(), 256);
    EXPECT_EQ(pMap->GetRenderToTextureObject() != 0u, bMade);
    EXPECT_EQ(KernelTesting::gWarnings,
              Testing::TooLargeWarnings(!bMade, "3:Render map", kMap, pMap->GetName().GetBuffer()));
  }
}

TEST_F(GFXRenderMapTest, FittingGivesSquarePowersOfTwoOnceForEachSize) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects));
  struct Case {
    unsigned short iDesiredWidth, iDesiredHeight, iFrameWidth, iFrameHeight, iSide;
  };
  Case const aCases[] = {
      {256, 256, 1024, 768, 256},
      {1024, 1024, 1024, 768, 512},  // 768 comes down to 512, then square
      {1024, 1024, 0, 300, 1},       // a side of 0 counts as 1
      {64, 1024, 1024, 1024, 64},
  };
  for (Case const& oCase : aCases) {
    pMap->SetDesiredWidth(oCase.iDesiredWidth);
    pMap->SetDesiredHeight(oCase.iDesiredHeight);
    gMessages.clear();
    ASSERT_TRUE(pMap->AdjustSizeToFrameBuffer(oCase.iFrameWidth, oCase.iFrameHeight)) << oCase.iSide;
    GFXTexture* pColor = pMap->GetColorTexture();
    ASSERT_NE(pColor, nullptr);
    EXPECT_EQ(pColor->GetWidth(), oCase.iSide);
    EXPECT_EQ(pColor->GetHeight(), oCase.iSide);
    EXPECT_EQ(pColor->GetUsage(), GFXTexture::kUsageRenderTarget);
    ASSERT_NE(pMap->GetDepthTexture(), nullptr);
    EXPECT_EQ(pMap->GetDepthTexture()->GetUsage(), GFXTexture::kUsageRenderBuffer);
    EXPECT_NE(pMap->GetRenderToTextureObject(), 0u);
    std::string const sResized = "2:Resized RenderMap : " + std::to_string(oCase.iSide) + "x" +
                                 std::to_string(oCase.iSide) + " (desired : " + std::to_string(oCase.iDesiredWidth) +
                                 "x" + std::to_string(oCase.iDesiredHeight) + ")";
    EXPECT_EQ(CountOf(gMessages, sResized), 1);

    // The same frame buffer again: nothing logged, nothing made.
    unsigned int const iObject = pMap->GetRenderToTextureObject();
    ASSERT_TRUE(pMap->AdjustSizeToFrameBuffer(oCase.iFrameWidth, oCase.iFrameHeight));
    EXPECT_EQ(pMap->GetColorTexture(), pColor);
    EXPECT_EQ(pMap->GetRenderToTextureObject(), iObject);
    EXPECT_EQ(CountOf(gMessages, sResized), 1);
  }
  EXPECT_EQ(pDevice->GetRenderToTextureObjectCount(), 1u) << "each refit lets the former object go";
  // No file: the load fails, and the device's objects are let go all the same.
  EXPECT_FALSE(pMap->Reload());
  EXPECT_EQ(pDevice->GetRenderToTextureObjectCount(), 0u);
}

TEST_F(GFXRenderMapTest, WithoutFramebufferObjectsTheMapHasItsColourTextureAlone) {
  ASSERT_TRUE(Open(true));
  ASSERT_FALSE(pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects));
  ASSERT_TRUE(pMap->AdjustSizeToFrameBuffer(64, 64));
  EXPECT_EQ(pMap->GetColorTexture()->GetWidth(), 64);
  EXPECT_EQ(pMap->GetDepthTexture(), nullptr);
  EXPECT_EQ(pMap->GetRenderToTextureObject(), 0u);
}

// Direct3D makes no render buffers nor render-to-texture objects: even where framebuffer objects were
// reported, the map keeps its colour texture alone.
TEST_F(GFXRenderMapTest, UnderDirect3DTheMapHasItsColourTextureAlone) {
  Testing::RecordingD3D9 oD3D;
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, true, false));
  ASSERT_EQ(pDevice->GetDriver(), GFXDevice::kDriverDirect3D9);
  const_cast<GFXDevice::Caps*>(pDevice->GetCaps())->Set(GFXDevice::Caps::kFramebufferObjects, true);
  ASSERT_TRUE(pMap->AdjustSizeToFrameBuffer(320, 240));
  ASSERT_NE(pMap->GetColorTexture(), nullptr);
  EXPECT_EQ(pMap->GetColorTexture()->GetWidth(), 128);
  EXPECT_NE(pMap->GetColorTexture()->GetDeviceTexture(), 0u);
  EXPECT_EQ(pMap->GetDepthTexture(), nullptr);
  EXPECT_EQ(pMap->GetRenderToTextureObject(), 0u);
  pMap->Release();
  pMap = nullptr;
  pDevice->Shutdown();
}

TEST_F(GFXRenderMapTest, AMapClearedGreenThroughItsObjectIsDrawnGreen) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pMap->AdjustSizeToFrameBuffer(pDevice->GetRenderTarget()->GetWidth(), pDevice->GetRenderTarget()->GetHeight()));
  ASSERT_EQ(pMap->GetColorTexture()->GetWidth(), 64);
  pDevice->SetClearColor(GFXColor(0x404040FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  ASSERT_TRUE(pDevice->EnableRenderToTexture(pMap->GetRenderToTextureObject()));
  pDevice->Clear(true, true, false, GFXColor(0x00FF00FFu));
  ASSERT_TRUE(pDevice->DisableRenderToTexture());
  EXPECT_TRUE(Testing::NearColour(Testing::WindowPixel(pDevice, 32, 32), 0x404040u)) << "the window is not cleared";

  ASSERT_TRUE(Testing::DrawTexturedQuad(pDevice, pMap->GetColorTexture(), -0.5f, -0.5f, 0.5f, 0.5f));
  for (unsigned short iAt : {17, 32, 46}) {
    unsigned int const iPixel = Testing::WindowPixel(pDevice, iAt, iAt);
    EXPECT_TRUE(Testing::NearColour(iPixel, 0x00FF00u)) << iAt << ": " << std::hex << iPixel;
  }
  EXPECT_TRUE(Testing::NearColour(Testing::WindowPixel(pDevice, 4, 60), 0x404040u)) << "outside the quad";
  EXPECT_TRUE(pDevice->EndScene());
}

}  // namespace
}  // namespace Veldra::EngineCore
