// The Direct3D 9 back end against the recording Direct3D: its choice and start in a hidden window on
// the test display, its hardware objects and its draws, read from the recorder's call log.

#include "LowLevel/Graphics/GFXDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/RecordingD3D9.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using KernelTesting::CountOf;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;
using Testing::RecordingD3D9;

class GFXDevice_D3DTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_NE(pDevice, nullptr);
  }
  void TearDown() override {
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // Compatibility asks for Direct3D 9 first.
  bool Open() { return pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, true, false); }
  // The log from the last draw on.
  std::vector<std::string> DrawLog(size_t iFrom) {
    return std::vector<std::string>(oD3D.aLog.begin() + static_cast<long>(iFrom), oD3D.aLog.end());
  }

  RecordingD3D9 oD3D;
  GFXDevice* pDevice = nullptr;
};

TEST(GFXDevice_D3DAbsentTest, WithoutAProviderTheLibraryIsMissingAndOpenGLIsChosen) {
  EXPECT_EQ(GFXDevice::DetectBestDriver(true, false), GFXDevice::kDriverOpenGL);
}

TEST_F(GFXDevice_D3DTest, ChoiceStartProbeAndStop) {
  EXPECT_EQ(GFXDevice::DetectBestDriver(true, false), GFXDevice::kDriverDirect3D9);
  ASSERT_TRUE(Open());
  EXPECT_EQ(pDevice->GetDriver(), GFXDevice::kDriverDirect3D9);
  EXPECT_EQ(CountOf(gMessages, "2:Using Direct3D device driver"), 1);
  EXPECT_EQ(CountOf(gMessages, "2:Created a pure hardware D3D device"), 1);
  EXPECT_EQ(CountOf(gMessages, "2:D3D Vendor : Microsoft"), 1);
  EXPECT_EQ(CountOf(gMessages, "2:D3D Device : Recording adapter"), 1);
  Caps const* pCaps = pDevice->GetCaps();
  EXPECT_EQ(pCaps->iVendor, unsigned(GFXDevice::kVendorMicrosoft));
  EXPECT_EQ(pCaps->iVersion, 90u);
  EXPECT_EQ(pCaps->iTextureUnits, 8u);
  EXPECT_EQ(pCaps->iMaxTextureSize, 2048u);
  EXPECT_EQ(pCaps->iMaxCubeTextureSize, 2048u);
  EXPECT_EQ(pCaps->iMaxPointSize, 64u);
  EXPECT_EQ(pCaps->iPreferred24BitFormat, 6u);
  EXPECT_EQ(pCaps->iPreferred32BitFormat, 5u);
  EXPECT_FALSE(pCaps->Has(Caps::kHardwareVertexBuffers));
  EXPECT_FALSE(pCaps->Has(Caps::kRectangleTextures));
  EXPECT_FALSE(pCaps->Has(Caps::kQuads));
  for (unsigned int iFlag : {1u, 2u, 5u, 10u, 11u, 12u, 13u, 14u, 15u, 17u, 18u, 19u, 22u, 23u, 24u, 25u, 33u, 44u,
                             47u, 51u, 54u, 56u}) {
    EXPECT_TRUE(pCaps->Has(iFlag)) << iFlag;
  }
  EXPECT_STREQ(pCaps->sDeviceName, "recorder.dll");
  EXPECT_STREQ(pCaps->sDriverName, "Microsoft DirectX 9.0");
  EXPECT_TRUE(pDevice->Shutdown());
  EXPECT_EQ(oD3D.iLive, 0);
}

TEST_F(GFXDevice_D3DTest, RefusedDeviceKindsFallToTheNext) {
  oD3D.bRefuseHardware = true;
  ASSERT_TRUE(Open());
  EXPECT_EQ(CountOf(gMessages, "2:Created a mixed D3D device"), 1);
  pDevice->Shutdown();
  oD3D.bRefuseMixed = true;
  ASSERT_TRUE(Open());
  EXPECT_EQ(CountOf(gMessages, "2:Created a software D3D device"), 1);
  pDevice->Shutdown();
  oD3D.bRefuseSoftware = true;
  EXPECT_FALSE(Open());
  EXPECT_EQ(CountOf(gWarnings, "2:Could not create D3D device"), 1);
  EXPECT_EQ(oD3D.iLive, 0);
}

TEST_F(GFXDevice_D3DTest, BuffersNeedTheHardwareFlagTheProbeLeavesClear) {
  ASSERT_TRUE(Open());
  unsigned int iHandle = 7;
  EXPECT_FALSE(pDevice->CreateHardwareVertexBuffer(iHandle, GFXVertexBuffer::kVertexFormatPT, 64, 0));
  EXPECT_EQ(iHandle, 0u);
  iHandle = 7;
  EXPECT_FALSE(pDevice->CreateHardwareIndexBuffer(iHandle, 2, 64, 0));
  EXPECT_EQ(iHandle, 0u);
  EXPECT_EQ(oD3D.CountOf("CreateVertexBuffer"), 0);
}

TEST_F(GFXDevice_D3DTest, TexturesCreatedUploadedRefusedAndReleased) {
  ASSERT_TRUE(Open());
  unsigned int iHandle = 0, iSecond = 0;
  // Sides that are not powers of two need rectangle textures.
  EXPECT_FALSE(pDevice->CreateHardwareTexture2D(iHandle, 5, 300, 200, 1, 0, nullptr, 5, iSecond, 0));
  EXPECT_EQ(oD3D.CountOf("CreateTexture 300x200"), 0);
  // A format the back end does not make.
  EXPECT_FALSE(pDevice->CreateHardwareTexture2D(iHandle, 3, 64, 64, 1, 0, nullptr, 3, iSecond, 0));

  // DXT1 levels given as data of another format: nothing stays made or listed.
  int iLiveBefore = oD3D.iLive;
  std::vector<unsigned char> aData(64 * 64 * 4, 0x11);
  iHandle = 0;
  EXPECT_FALSE(pDevice->CreateHardwareTexture2D(iHandle, 11, 64, 64, 2, 0, aData.data(), 1, iSecond, 0));
  EXPECT_EQ(iHandle, 0u);
  EXPECT_EQ(oD3D.iLive, iLiveBefore);
  EXPECT_EQ(oD3D.CountOf("CreateTexture 64x64 levels 2 usage 0x0 format 827611204 pool 1"), 1);

  // A BGRA texture with two levels, then a row-wise update at the recorded pitch.
  oD3D.iPitchExtra = 16;
  for (size_t i = 0; i < aData.size(); ++i) aData[i] = static_cast<unsigned char>(i);
  ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iHandle, 5, 4, 4, 2, 1, aData.data(), 5, iSecond, 0));
  ASSERT_NE(iHandle, 0u);
  EXPECT_EQ(oD3D.CountOf("CreateTexture 4x4 levels 2 usage 0x200 format 21 pool 0"), 1);
  EXPECT_EQ(oD3D.iLive, iLiveBefore + 1);
  std::vector<unsigned char> aImage(4 * 4 * 4);
  for (size_t i = 0; i < aImage.size(); ++i) aImage[i] = static_cast<unsigned char>(200 + i);
  EXPECT_TRUE(pDevice->UpdateHardwareTexture2D(iHandle, 0xFFFFFFFF, 1, 2, 2, 2, 4, aImage.data(), 5, iSecond));
  EXPECT_EQ(DrawLog(oD3D.aLog.size() - 2), (std::vector<std::string>{"LockRect 0 flags 0x0", "UnlockRect 0"}));
  // Failed locks answer true and copy nothing.
  oD3D.bFailLocks = true;
  EXPECT_TRUE(pDevice->UpdateHardwareTexture2D(iHandle, 0, 0, 0, 4, 4, 4, aImage.data(), 5, iSecond));
  oD3D.bFailLocks = false;
  pDevice->DestroyHardwareTexture2D(iHandle, iSecond);
  EXPECT_EQ(oD3D.iLive, iLiveBefore);
}

TEST_F(GFXDevice_D3DTest, UpdateCopiesRowsAtThePitch) {
  ASSERT_TRUE(Open());
  oD3D.iPitchExtra = 8;  // rows of 4 pixels: pitch 24
  unsigned int iHandle = 0, iSecond = 0;
  ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iHandle, 6, 4, 4, 1, 0, nullptr, 6, iSecond, 0));
  ASSERT_NE(oD3D.pLastTexture, nullptr);
  std::vector<unsigned char> const& aLevel = oD3D.pLastTexture->aLevels[0];
  std::vector<unsigned char> aImage(4 * 4 * 4);
  for (size_t i = 0; i < aImage.size(); ++i) aImage[i] = static_cast<unsigned char>(i + 1);
  ASSERT_TRUE(pDevice->UpdateHardwareTexture2D(iHandle, 0, 1, 2, 2, 2, 4, aImage.data(), 6, iSecond));
  for (unsigned int r = 0; r < 4; ++r) {
    for (unsigned int x = 0; x < 4; ++x) {
      bool bInside = r >= 2 && x >= 1 && x < 3;
      unsigned char iExpected = bInside ? aImage[(r * 4 + x) * 4] : 0;
      EXPECT_EQ(aLevel[r * 24 + x * 4], iExpected) << r << "," << x;
    }
  }
  pDevice->DestroyHardwareTexture2D(iHandle, iSecond);
  EXPECT_EQ(oD3D.pLastTexture, nullptr);
}

TEST_F(GFXDevice_D3DTest, DrawsFromTheCurrentSources) {
  ASSERT_TRUE(Open());
  GFXVertexBuffer* pVertices = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 6, pVertices));
  pDevice->SetVertexSource(pVertices);
  pDevice->SetupVPU_Streams();

  struct Case {
    GFXDevice::PrimitiveType eType;
    char const* pDraw;
  };
  for (Case const& c : {Case{GFXDevice::kPrimitiveTriangleList, "DrawPrimitiveUP 4 2 stride 32"},
                        Case{GFXDevice::kPrimitiveTriangleStrip, "DrawPrimitiveUP 5 4 stride 32"},
                        Case{GFXDevice::kPrimitiveLineStrip, "DrawPrimitiveUP 3 5 stride 32"}}) {
    size_t iFrom = oD3D.aLog.size();
    pDevice->SetPrimitiveType(c.eType);
    pDevice->DrawPrimitives();
    EXPECT_EQ(DrawLog(iFrom), (std::vector<std::string>{"SetFVF 0x112", c.pDraw}));
  }
  // Quads have no Direct3D primitive.
  size_t iFrom = oD3D.aLog.size();
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveQuads);
  pDevice->DrawPrimitives();
  EXPECT_TRUE(DrawLog(iFrom).empty());
  EXPECT_EQ(CountOf(gWarnings, "2:Unsupported Primitive Type"), 1);

  // Indices with an unset highest index end at the last usable vertex.
  GFXIndexBuffer* pIndices = nullptr;
  ASSERT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, 3, pIndices));
  pDevice->SetIndexSource(pIndices);
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
  iFrom = oD3D.aLog.size();
  pDevice->DrawPrimitives();
  std::vector<std::string> aLog = DrawLog(iFrom);
  ASSERT_EQ(aLog.size(), 2u);
  EXPECT_EQ(aLog[1], "DrawIndexedPrimitiveUP 4 min 0 vertices 6 count 1 format 101 stride 32");
  pDevice->SetIndexSource(nullptr);
  pIndices->Release();

  // 1-byte indices are refused.
  ASSERT_TRUE(GFXIndexBuffer::Create(1, GFXIndexBuffer::kUsageStatic, 3, pIndices));
  pDevice->SetIndexSource(pIndices);
  iFrom = oD3D.aLog.size();
  pDevice->DrawPrimitives();
  EXPECT_TRUE(DrawLog(iFrom).empty());
  EXPECT_EQ(CountOf(gWarnings, "2:Bad Index Size"), 1);
  pDevice->SetIndexSource(nullptr);
  pIndices->Release();

  // Layouts without a fixed-function vertex format.
  for (unsigned char iFormat : {GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kVertexFormatTangent,
                                GFXVertexBuffer::kVertexFormatT}) {
    GFXVertexBuffer* pOther = nullptr;
    ASSERT_TRUE(GFXVertexBuffer::Create(static_cast<GFXVertexBuffer::VertexFormat>(iFormat), GFXVertexBuffer::kUsageStatic, 3, pOther));
    pDevice->SetVertexSource(pOther);
    pDevice->SetupVPU_Streams();
    pDevice->DrawPrimitives();
    EXPECT_EQ(GFXDeviceContext::GetCurrent()->GetFVF(), 0u) << int(iFormat);
    pDevice->SetVertexSource(nullptr);
    pOther->Release();
  }
  pDevice->SetVertexSource(nullptr);
  pVertices->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
