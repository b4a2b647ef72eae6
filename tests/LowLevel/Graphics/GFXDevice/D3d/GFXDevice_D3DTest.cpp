// The Direct3D 9 back end against the recording Direct3D: its choice and start in a hidden window on
// the test display, its hardware objects and its draws, read from the recorder's call log; and what a
// full-screen target gives back when it goes.

#include "LowLevel/Graphics/GFXDevice.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Platform/Display.h"
#include "Platform/Window.h"
#include "Support/RecordingD3D9.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using KernelTesting::CountOf;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;
using Testing::RecordingD3D9;

// Runs a device obtained from the kernel against a recorder and checks three traces it leaves:
// return values, lines in the recorder's call log, and messages or warnings. The fixture starts
// the kernel in player mode and closes the device before the kernel goes. A typical test sets
// switches on the recorder, calls Open, notes the log's length, acts, and then compares only the
// entries added since. The recorder's iLive shows whether created objects were released again. The
// last test works without the fixture, on bare devices whose driver is set by hand.
class GFXDevice_D3DTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_NE(pDevice, nullptr);
  }
  // This also runs after a fatal failure in SetUp, when pDevice may still be null. The device is
  // shut down before the base class takes the kernel down, because the pointer comes from the
  // kernel.
  void TearDown() override {
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // Compatibility asks for Direct3D 9 first.
  bool Open() { return pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, true, false); }
  // The log from the last draw on.
  std::vector<std::string> DrawLog(size_t iFrom) {
    // iFrom is a length of aLog taken earlier, so it must not exceed the present length; an equal
    // value gives an empty list. The result is a copy and stays unchanged while later calls extend
    // the log.
    return std::vector<std::string>(oD3D.aLog.begin() + static_cast<long>(iFrom), oD3D.aLog.end());
  }

  // Only the draw calls of the log from there on: the state sent before each draw is left out.
  std::vector<std::string> DrawCalls(size_t iFrom) {
    std::vector<std::string> aCalls;
    for (std::string const& s : DrawLog(iFrom)) {
      // Searching backwards from position 0 can only match at the start, which makes rfind a
      // prefix test. "Draw" therefore covers DrawPrimitiveUP as well as DrawIndexedPrimitiveUP.
      if (s.rfind("SetFVF", 0) == 0 || s.rfind("Draw", 0) == 0 || s.rfind("SetIndices", 0) == 0 ||
          s.rfind("SetStreamSource", 0) == 0) {
        aCalls.push_back(s);
      }
    }
    return aCalls;
  }

  // As a member of the fixture it exists before SetUp starts the kernel and outlives TearDown, so
  // the device can still release its objects into it while shutting down.
  RecordingD3D9 oD3D;
  GFXDevice* pDevice = nullptr;
};

// A plain TEST builds no fixture and hence no recorder. The same arguments choose Direct3D 9 in
// the next test, where the recorder is present.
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
  // Flags are checked by number, and the streamed number tells which one failed. The next test
  // clears the adapter's caps and splits nearly the same list into flags that go off and flags
  // that stay.
  for (unsigned int iFlag : {1u, 2u, 5u, 10u, 11u, 12u, 13u, 14u, 15u, 17u, 18u, 19u, 22u, 23u, 24u, 25u, 33u, 44u,
                             47u, 51u, 54u, 56u}) {
    EXPECT_TRUE(pCaps->Has(iFlag)) << iFlag;
  }
  EXPECT_STREQ(pCaps->sDeviceName, "recorder.dll");
  EXPECT_STREQ(pCaps->sDriverName, "Microsoft DirectX 9.0");
  // What a resource did not give back goes with the device.
  unsigned int iHandle = 0, iSecond = 0;
  // This texture is deliberately never destroyed: Shutdown has to release it, and the zero in
  // iLive afterwards proves that it did.
  ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iHandle, 5, 16, 16, 1, 0, nullptr, 5, iSecond, 0));
  EXPECT_TRUE(pDevice->Shutdown());
  EXPECT_EQ(oD3D.iLive, 0);
}

// Each capability the adapter's caps decide follows its own bit: with none of them set they are all
// off while the fixed ones stay; the units stop at 8, the largest texture is the smaller side and the
// point size is truncated.
TEST_F(GFXDevice_D3DTest, WhatTheAdaptersCapsLackIsOff) {
  // The caps are a reference into the recorder and must be changed before Open, since the probe
  // reads them while the device starts.
  Platform::D3D9::Caps& oCaps = oD3D.oCaps;
  oCaps.iTextureCaps = oCaps.iTextureAddressCaps = oCaps.iRasterCaps = 0;
  oCaps.iTextureOpCaps = oCaps.iVertexProcessingCaps = 0;
  // These values each hit a different rule: 12 units are cut to 8, a 4096 by 1024 limit gives 1024
  // for flat and cube textures alike, and a point size of 63.9 becomes 63.
  oCaps.iMaxSimultaneousTextures = 12;
  oCaps.iMaxTextureWidth = 4096;
  oCaps.iMaxTextureHeight = 1024;
  oCaps.fMaxPointSize = 63.9f;
  oCaps.iMaxAnisotropy = 4;
  ASSERT_TRUE(Open());
  Caps const* pCaps = pDevice->GetCaps();
  EXPECT_EQ(pCaps->iTextureUnits, 8u);
  EXPECT_EQ(pCaps->iMaxTextureSize, 1024u);
  EXPECT_EQ(pCaps->iMaxCubeTextureSize, 1024u);
  EXPECT_EQ(pCaps->iMaxPointSize, 63u);
  EXPECT_EQ(pCaps->iMaxAnisotropy, 4u);
  EXPECT_EQ(pCaps->fMaxLineWidth, 1.0f);
  // Flags 11 to 15, 18, 19 and 22 to 25 were on with the recorder's own caps, so here they show
  // that the cleared words decide them. 48 and 49 are checked in this test only.
  for (unsigned int iFlag : {11u, 12u, 13u, 14u, 15u, 18u, 19u, 22u, 23u, 24u, 25u, 48u, 49u}) {
    EXPECT_FALSE(pCaps->Has(iFlag)) << iFlag;
  }
  for (unsigned int iFlag : {1u, 2u, 10u, 17u, 33u, 44u, 47u, 51u, 54u, 56u}) EXPECT_TRUE(pCaps->Has(iFlag)) << iFlag;
  // Occlusion queries and shader versions are still reported, because none of the five cleared
  // caps words decides them.
  for (char const* pLine : {"2:GPU Max Texture Units : 8 ( 4 recommended ).", "2:GPU Edge Clamp support : No",
                            "2:GPU Conformant SphereMap support : No", "2:GPU Occlusion Query support : Yes",
                            "2:GPU Max Vertex Shader Version : 2.0", "2:GPU Max Pixel Shader Version : 2.0"}) {
    EXPECT_EQ(CountOf(gMessages, pLine), 1) << pLine;
  }
}

// A start that fails at the caps must undo itself: the device does not count as initialized, has
// no render target and leaves no live Direct3D object.
TEST_F(GFXDevice_D3DTest, AProbeThatCannotReadTheCapsClosesAgain) {
  oD3D.bFailCaps = true;
  EXPECT_FALSE(Open());
  EXPECT_FALSE(pDevice->IsInitialized());
  EXPECT_EQ(pDevice->GetRenderTarget(), nullptr);
  EXPECT_EQ(oD3D.iLive, 0);
}

// The refusals add up, as no flag is cleared between the starts, so each Open falls one kind
// further: mixed, then software, then none. It also shows that Init works again after Shutdown.
// The messages gather over all three starts, so a count of 1 means that no kind was reported
// twice.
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
  // The handle starts at 7 so that the zero checked afterwards must have been written by the
  // refused call.
  unsigned int iHandle = 7;
  EXPECT_FALSE(pDevice->CreateHardwareVertexBuffer(iHandle, GFXVertexBuffer::kVertexFormatPT, 64, 0));
  EXPECT_EQ(iHandle, 0u);
  iHandle = 7;
  EXPECT_FALSE(pDevice->CreateHardwareIndexBuffer(iHandle, 2, 64, 0));
  EXPECT_EQ(iHandle, 0u);
  // The refusal comes from the device's own caps flag, before Direct3D is asked for a buffer.
  EXPECT_EQ(oD3D.CountOf("CreateVertexBuffer"), 0);
}

TEST_F(GFXDevice_D3DTest, TexturesCreatedUploadedRefusedAndReleased) {
  ASSERT_TRUE(Open());
  unsigned int iHandle = 0, iSecond = 0;
  // Sides that are not powers of two need rectangle textures.
  EXPECT_FALSE(pDevice->CreateHardwareTexture2D(iHandle, 5, 300, 200, 1, 0, nullptr, 5, iSecond, 0));
  // The size is turned down before any Direct3D call, so the log holds no attempt with these
  // sides.
  EXPECT_EQ(oD3D.CountOf("CreateTexture 300x200"), 0);
  // A format the back end does not make.
  EXPECT_FALSE(pDevice->CreateHardwareTexture2D(iHandle, 3, 64, 64, 1, 0, nullptr, 3, iSecond, 0));

  // DXT1 levels given as data of another format: nothing stays made or listed.
  int iLiveBefore = oD3D.iLive;
  std::vector<unsigned char> aData(64 * 64 * 4, 0x11);
  iHandle = 0;
  // The texture is really created first, as the log line below shows, and only the upload fails.
  // The method must then release it and clear the handle, or a half-filled texture would stay
  // alive.
  EXPECT_FALSE(pDevice->CreateHardwareTexture2D(iHandle, 11, 64, 64, 2, 0, aData.data(), 1, iSecond, 0));
  EXPECT_EQ(iHandle, 0u);
  EXPECT_EQ(oD3D.iLive, iLiveBefore);
  // 827611204 is 0x31545844, the characters DXT1 with the lowest byte first, which is how Direct3D
  // 9 numbers compressed formats. Pool 1 is the managed pool.
  EXPECT_EQ(oD3D.CountOf("CreateTexture 64x64 levels 2 usage 0x0 format 827611204 pool 1"), 1);

  // A BGRA texture with two levels, then a row-wise update at the recorded pitch.
  oD3D.iPitchExtra = 16;
  for (size_t i = 0; i < aData.size(); ++i) aData[i] = static_cast<unsigned char>(i);
  ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iHandle, 5, 4, 4, 2, 1, aData.data(), 5, iSecond, 0));
  ASSERT_NE(iHandle, 0u);
  // The sixth argument is 1 here and was 0 for the texture before. It turns into usage 0x200,
  // dynamic, and moves the texture to pool 0, the default pool, because Direct3D 9 does not allow
  // dynamic textures in the managed pool. Format 21 is A8R8G8B8.
  EXPECT_EQ(oD3D.CountOf("CreateTexture 4x4 levels 2 usage 0x200 format 21 pool 0"), 1);
  EXPECT_EQ(oD3D.iLive, iLiveBefore + 1);
  std::vector<unsigned char> aImage(4 * 4 * 4);
  for (size_t i = 0; i < aImage.size(); ++i) aImage[i] = static_cast<unsigned char>(200 + i);
  // The second argument is 0xFFFFFFFF here and 0 in the other updates, and it still ends in a lock
  // of level 0. The last two log entries show a single lock and unlock for the block, not one pair
  // per row.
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
  // pLastTexture is the recorder's pointer to the texture just made. The reference taken from it
  // below is valid only until the texture is destroyed, after which the recorder's pointer is null
  // again.
  ASSERT_NE(oD3D.pLastTexture, nullptr);
  std::vector<unsigned char> const& aLevel = oD3D.pLastTexture->aLevels[0];
  std::vector<unsigned char> aImage(4 * 4 * 4);
  // Adding 1 gives source bytes from 1 to 64, none of them 0, so a copied byte can't be mistaken
  // for the zeros around the block.
  for (size_t i = 0; i < aImage.size(); ++i) aImage[i] = static_cast<unsigned char>(i + 1);
  ASSERT_TRUE(pDevice->UpdateHardwareTexture2D(iHandle, 0, 1, 2, 2, 2, 4, aImage.data(), 6, iSecond));
  for (unsigned int r = 0; r < 4; ++r) {
    for (unsigned int x = 0; x < 4; ++x) {
      // The block starts at column 1, row 2 and is 2 by 2. The source is a whole image, read at
      // the same coordinates as the target: for row 2, column 1 it is byte (2 * 4 + 1) * 4 = 36,
      // value 37, and it must land at 2 * 24 + 4 = 52. A copy using the packed row length of 16
      // would land at 36.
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
  // The streams have to be set up after the vertex source changes; the draws below take their
  // vertex format and stride from that.
  pDevice->SetupVPU_Streams();

  struct Case {
    GFXDevice::PrimitiveType eType;
    char const* pDraw;
  };
  // Six vertices make 6 / 3 = 2 triangles in a list, 6 - 2 = 4 in a strip, and 6 - 1 = 5 lines in
  // a line strip. The first number in each line is Direct3D's primitive type. The stride of 32 is
  // eight floats: position, normal and one pair of texture coordinates, which FVF 0x112 declares.
  for (Case const& c : {Case{GFXDevice::kPrimitiveTriangleList, "DrawPrimitiveUP 4 2 stride 32"},
                        Case{GFXDevice::kPrimitiveTriangleStrip, "DrawPrimitiveUP 5 4 stride 32"},
                        Case{GFXDevice::kPrimitiveLineStrip, "DrawPrimitiveUP 3 5 stride 32"}}) {
    size_t iFrom = oD3D.aLog.size();
    pDevice->SetPrimitiveType(c.eType);
    pDevice->DrawPrimitives();
    EXPECT_EQ(DrawCalls(iFrom), (std::vector<std::string>{"SetFVF 0x112", c.pDraw}));
  }
  // Quads have no Direct3D primitive.
  size_t iFrom = oD3D.aLog.size();
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveQuads);
  pDevice->DrawPrimitives();
  // The draw is dropped before the vertex format is set, so a refused type leaves one warning and
  // no draw call.
  EXPECT_TRUE(DrawCalls(iFrom).empty());
  EXPECT_EQ(CountOf(gWarnings, "2:Unsupported Primitive Type"), 1);

  // Indices with an unset highest index end at the last usable vertex.
  GFXIndexBuffer* pIndices = nullptr;
  ASSERT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, 3, pIndices));
  pDevice->SetIndexSource(pIndices);
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
  iFrom = oD3D.aLog.size();
  pDevice->DrawPrimitives();
  std::vector<std::string> aLog = DrawCalls(iFrom);
  ASSERT_EQ(aLog.size(), 2u);
  // The vertex range comes from the vertex buffer, so all 6 are named although only 3 indices are
  // used: 3 / 3 gives one triangle. Format 101 is Direct3D's 16-bit index format, matching the
  // 2-byte indices.
  EXPECT_EQ(aLog[1], "DrawIndexedPrimitiveUP 4 min 0 vertices 6 count 1 format 101 stride 32");
  // The source is taken off the device before the reference is released, so that the device is not
  // left pointing at a buffer that may be gone. The other sources and materials in these tests are
  // handled in the same order.
  pDevice->SetIndexSource(nullptr);
  pIndices->Release();

  // 1-byte indices are refused.
  ASSERT_TRUE(GFXIndexBuffer::Create(1, GFXIndexBuffer::kUsageStatic, 3, pIndices));
  pDevice->SetIndexSource(pIndices);
  iFrom = oD3D.aLog.size();
  pDevice->DrawPrimitives();
  EXPECT_TRUE(DrawCalls(iFrom).empty());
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
    // An FVF of 0 says that the current layout has no fixed-function description. It must replace
    // the value left by the previous source, or a draw would read these vertices with the wrong
    // layout.
    EXPECT_EQ(GFXDeviceContext::GetCurrent()->GetFVF(), 0u) << int(iFormat);
    pDevice->SetVertexSource(nullptr);
    pOther->Release();
  }
  pDevice->SetVertexSource(nullptr);
  pVertices->Release();
}

// A light-mapped two-set vertex: the light map (stage 0) reads the set its coordinates are in, the
// base map (stage 1) set 0, and no stage a set the vertex lacks.
TEST_F(GFXDevice_D3DTest, LightMapCoordinatesInTheSecondSetAreGivenOnce) {
  ASSERT_TRUE(Open());
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  ASSERT_NE(pMaterial, nullptr);
  pMaterial->SetPreLightingReceiver(true);
  pMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
  GFXTexture* pTexture = nullptr;
  ASSERT_TRUE(pDevice->GetDummyTexture(pTexture));
  GFXVertexBuffer* pVertices = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNCT2, GFXVertexBuffer::kUsageStatic, 3, pVertices));
  // A negative offset means that the layout lacks the set. This vertex has sets 0 and 1 only, so a
  // stage pointed at set 2 would have nothing to read.
  ASSERT_LT(pVertices->GetTexCoordOffset(2), 0);
  ASSERT_TRUE(pDevice->SetMaterial(pMaterial));
  pDevice->SetVertexSource(pVertices);
  pDevice->SetLightMapSource(pVertices);
  pDevice->SetLightMap(pTexture);

  struct Case {
    unsigned char iLightMapSet;
    bool bSet1;
    unsigned int aIndices[3];  // coordinate index of stages 0, 1 and 2
  };
  // With the light map in set 1, those coordinates travel as the TexCoord2 stream and TexCoord1
  // stays unused, so the set is not sent twice; stage 0 then reads index 1. With the light map in
  // set 0, TexCoord2 points at the offset of set 0 and TexCoord1 carries the second set, which
  // stage 2 reads as index 1.
  for (Case const& c : {Case{1, false, {1, 0, 0}}, Case{0, true, {0, 0, 1}}}) {
    pVertices->SetLightmapTexCoordIndex(c.iLightMapSet);
    ASSERT_TRUE(pDevice->SetupVPU_Streams());
    EXPECT_EQ(pContext->IsStreamInUse(GFXDeviceContext::kStreamTexCoord1), c.bSet1) << int(c.iLightMapSet);
    ASSERT_TRUE(pContext->IsStreamInUse(GFXDeviceContext::kStreamTexCoord2));
    EXPECT_EQ(pContext->GetStreamOffset(GFXDeviceContext::kStreamTexCoord2),
              static_cast<unsigned int>(pVertices->GetTexCoordOffset(c.iLightMapSet)));
    for (unsigned int iStage = 0; iStage < 3; ++iStage) {
      pContext->SetTexture(iStage, 0, true);  // bound anew: the stage is visited again
      pContext->SetTexture(iStage, pTexture->GetDeviceTexture(), true);
    }
    // The mark is taken after the textures are bound again, so the log searched below holds only
    // what this ApplyState sends.
    size_t iFrom = oD3D.aLog.size();
    pContext->ApplyState();
    std::vector<std::string> aLog = DrawLog(iFrom);
    for (unsigned int iStage = 0; iStage < 3; ++iStage) {
      // 11 is Direct3D's texture coordinate index state. The recorder writes values in
      // hexadecimal, which looks the same as decimal for the 0 and 1 used here.
      std::string sIndex = "SetTextureStageState " + std::to_string(iStage) + " 11 0x" + std::to_string(c.aIndices[iStage]);
      EXPECT_NE(std::find(aLog.begin(), aLog.end(), sIndex), aLog.end()) << sIndex;
    }
  }
  pDevice->SetLightMap(nullptr);
  pDevice->SetLightMapSource(nullptr);
  pDevice->SetVertexSource(nullptr);
  pDevice->SetMaterial(nullptr);
  pVertices->Release();
  pMaterial->Release();
}

// Direct3D lights the world: the pass's lights go into the context as they are, not into the model's
// space as under OpenGL.
TEST_F(GFXDevice_D3DTest, LightsStayInTheWorld) {
  ASSERT_TRUE(Open());
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  Matrix44 oModel;
  // The scale and the shift make a wrong space visible: taken into the model's space, the point
  // light's x of 12 would become (12 - 10) / 2 = 1.
  oModel.CreateScale(2.0f, 2.0f, 2.0f);
  oModel.SetTranslation(10.0f, 0.0f, 0.0f);
  pDevice->SetModelMatrix(oModel);
  GFXLight oDirectional, oPoint;
  oDirectional.iKind = GFXLight::kKindDirectional;
  oDirectional.oVector = Vector3(0.0f, 0.0f, -1.0f);
  oDirectional.oColor = GFXColor(0xFF0000FFu);
  oPoint.iKind = GFXLight::kKindPoint;
  oPoint.oVector = Vector3(12.0f, 0.0f, 0.0f);
  oPoint.fAttenuation = 0.25f;
  oPoint.oColor = GFXColor(0x00FF00FFu);
  pDevice->AddLight(&oDirectional);
  pDevice->AddLight(&oPoint);
  // The order matters: lights are added to the device, then gathered for the pass, and only then
  // written into the context by SetupRS_Lights.
  pDevice->FillPassLights(0, 0);
  ASSERT_TRUE(pDevice->SetupRS_Lights());
  EXPECT_EQ(pContext->GetRenderState(GFXDeviceContext::kRSLighting), 1u);
  ASSERT_EQ(pContext->GetDirLights().GetCount(), 1u);
  ASSERT_EQ(pContext->GetPntLights().GetCount(), 1u);
  EXPECT_TRUE(Vector3(pContext->GetDirLights()[0].aDirection).IsEqualTo(oDirectional.oVector, 1e-6f));
  EXPECT_TRUE(Vector3(pContext->GetPntLights()[0].aPosition).IsEqualTo(oPoint.oVector, 1e-6f));
  EXPECT_EQ(pContext->GetPntLights()[0].fAttenuation, 0.25f);
  EXPECT_EQ(pContext->GetPntLights()[0].iColor, 0x00FF00FFu);

  // Sent: the material's diffuse folded into each light's colour; the point light's factor is both
  // its falloffs, without constant part, over a range of 10000.
  pContext->SetRenderState(GFXDeviceContext::kRSDiffuse, 0xFF8040FFu);
  // Emptying the recorder's list first means that the two entries expected below come from this
  // ApplyState alone, directional light first.
  oD3D.aLights.clear();
  pContext->ApplyState();
  ASSERT_EQ(oD3D.aLights.size(), 2u);
  Platform::D3D9::Light const& oSentDirectional = oD3D.aLights[0];
  Platform::D3D9::Light const& oSentPoint = oD3D.aLights[1];
  EXPECT_EQ(oSentDirectional.iType, Platform::D3D9::kLightDirectional);
  EXPECT_EQ(oSentDirectional.aDirection[2], -1.0f);
  EXPECT_FLOAT_EQ(oSentDirectional.oDiffuse.r, 1.0f);
  EXPECT_EQ(oSentDirectional.oDiffuse.g, 0.0f);
  EXPECT_EQ(oSentPoint.iType, Platform::D3D9::kLightPoint);
  EXPECT_FLOAT_EQ(oSentPoint.oDiffuse.g, 128.0f / 255.0f);
  EXPECT_EQ(oSentPoint.oDiffuse.a, 0.0f);
  EXPECT_EQ(oSentPoint.aPosition[0], 12.0f);
  EXPECT_EQ(oSentPoint.fRange, 10000.0f);
  EXPECT_EQ(oSentPoint.fAttenuation0, 0.0f);
  EXPECT_EQ(oSentPoint.fAttenuation1, 0.25f);
  EXPECT_EQ(oSentPoint.fAttenuation2, 0.25f);
  // Both lights are locals handed over by address, so they are taken off the device before they go
  // out of scope.
  pDevice->RemoveAllLights();
}

// Direct3D generates a projector's coordinates from camera-space positions: a point of the world gets
// the same coordinates whatever the camera, its projection (divided by depth) on stage 0.
TEST_F(GFXDevice_D3DTest, ProjectorCoordinatesFollowTheWorldNotTheCamera) {
  ASSERT_TRUE(Open());
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  GFXVertexBuffer* pVertices = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3, pVertices));
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  ASSERT_NE(pMaterial, nullptr);
  GFXTexture* pMap = nullptr;
  ASSERT_TRUE(pDevice->GetDummyTexture(pMap));
  pDevice->SetVertexSource(pVertices);
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
  ASSERT_TRUE(pDevice->SetMaterial(pMaterial));
  pDevice->ResetMaterialOverrides();
  Matrix44 oModel, oProjectorView, oProjection;
  oModel.CreateTranslation(0.5f, -1.0f, 2.0f);
  // The projector's view shifts x by -0.25, which takes the world point (0.5, 0.25, -2) to (0.25,
  // 0.25, -2) in the projector's space.
  oProjectorView.CreateTranslation(-0.25f, 0.0f, 0.0f);
  oProjection.CreateScale(2.0f, 3.0f, 1.0f);
  pDevice->SetModelMatrix(oModel);
  pDevice->SetProjMatrix(oProjection);
  ASSERT_TRUE(pDevice->AddProjector(oProjectorView, oProjection, -5.0f, 5.0f, GFXMaterial::kMapTypeTexture, pMap,
                                    GFXColor(0xFF0000FFu), 2));
  pDevice->EnableProjectors(true);

  Vector3 const oWorld(0.5f, 0.25f, -2.0f);
  // Direct3D's generation: camera-space position (row) times the planes (rows of its matrix).
  auto Generated = [&](unsigned int iStage, Vector3 const& c) {
    float const (*p)[4] = pContext->GetStage(iStage).aTexGenPlanes;
    float const a[4] = {c.x, c.y, c.z, 1.0f};
    std::vector<float> aOut(4, 0.0f);
    for (unsigned int j = 0; j < 4; ++j) {
      for (unsigned int r = 0; r < 4; ++r) aOut[j] += a[r] * p[r][j];
    }
    return aOut;
  };
  std::vector<float> aFirst[2];
  for (float fCameraZ : {0.0f, -3.0f}) {
    Matrix44 oView;
    oView.CreateTranslation(1.0f, 0.0f, fCameraZ);
    pDevice->SetViewMatrix(oView);
    ASSERT_TRUE(pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f));
    Vector3 const oCamera = oView.TransformVector34(oWorld);
    std::vector<float> aStage0 = Generated(0, oCamera), aStage1 = Generated(1, oCamera);
    // Projector space (0.25, 0.25, -2): u = 0.5 - 0.5 * 2 * x / z, v = 0.5 - 0.5 * 3 * y / z.
    ASSERT_NE(aStage0[2], 0.0f);
    // With x = 0.25 and z = -2, u is 0.5 + 0.125 = 0.625; with y = 0.25, v is 0.5 + 0.1875 =
    // 0.6875. The division needs the third coordinate, which is why it is checked against zero
    // first.
    EXPECT_NEAR(aStage0[0] / aStage0[2], 0.625f, 1e-5f) << fCameraZ;
    EXPECT_NEAR(aStage0[1] / aStage0[2], 0.6875f, 1e-5f) << fCameraZ;
    // The first camera's coordinates are kept and the second camera's compared with them. The
    // values are compared undivided, so a change of scale that the division would hide is caught
    // too. Stage 1 is checked only in this way.
    if (aFirst[0].empty()) {
      aFirst[0] = aStage0, aFirst[1] = aStage1;
      continue;
    }
    for (unsigned int j = 0; j < 4; ++j) {
      EXPECT_NEAR(aStage0[j], aFirst[0][j], 1e-5f) << j;
      EXPECT_NEAR(aStage1[j], aFirst[1][j], 1e-5f) << j;
    }
  }
  pDevice->RemoveAllProjectors();
  pDevice->SetVertexSource(nullptr);
  pDevice->SetMaterial(nullptr);
  pVertices->Release();
  pMaterial->Release();
}

TEST_F(GFXDevice_D3DTest, StateReachesTheDeviceWithColoursAsARGB) {
  ASSERT_TRUE(Open());
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  ASSERT_NE(pContext, nullptr);
  // The first ApplyState sends the state still due from the start, so that the log after the mark
  // holds only the changes made below.
  pContext->ApplyState();
  size_t iFrom = oD3D.aLog.size();
  pContext->SetRenderState(GFXDeviceContext::kRSTextureFactor, 0x11223344);
  pContext->SetRenderState(GFXDeviceContext::kRSFogColor, 0xAABBCCDD);
  pContext->SetTextureStageState(0, GFXDeviceContext::kTSColorOp, GFXDeviceContext::kOpModulate2x);
  pContext->ApplyState();
  std::vector<std::string> aLog = DrawLog(iFrom);
  // The lambda holds aLog by reference, so assigning a new log later makes the same lambda search
  // the new one.
  auto Has = [&](std::string const& sLine) { return std::find(aLog.begin(), aLog.end(), sLine) != aLog.end(); };
  // Colours are kept as RGBA and sent as ARGB, so the lowest byte moves to the top: 0x11223344
  // becomes 0x44112233. States 60 and 34 are Direct3D's texture factor and fog colour.
  EXPECT_TRUE(Has("SetRenderState 60 0x44112233"));
  EXPECT_TRUE(Has("SetRenderState 34 0xddaabbcc"));
  // Stage 0 has no texture: colour and alpha are switched off, and the operations stay due.
  EXPECT_TRUE(Has("SetTexture 0 none"));
  EXPECT_TRUE(Has("SetTextureStageState 0 1 0x1"));
  EXPECT_TRUE(Has("SetTextureStageState 0 4 0x1"));
  // Each stage state has one bit in iDirty. The bits must survive the switch-off; otherwise the
  // requested operation would be taken as sent and the stage would stay disabled once a texture is
  // bound.
  unsigned int iDirty = pContext->GetStage(0).iDirty;
  EXPECT_NE(iDirty & (1u << GFXDeviceContext::kTSColorOp), 0u);
  EXPECT_NE(iDirty & (1u << GFXDeviceContext::kTSAlphaOp), 0u);

  // With a texture bound the pending operation goes out.
  GFXTexture* pTexture = nullptr;
  ASSERT_TRUE(pDevice->GetDummyTexture(pTexture));
  pContext->SetTexture(0, pTexture->GetDeviceTexture(), true);
  iFrom = oD3D.aLog.size();
  pContext->ApplyState();
  aLog = DrawLog(iFrom);
  EXPECT_TRUE(Has("SetTexture 0 texture"));
  // Nothing set the operation again: the value 5, Direct3D's modulate 2x, comes from the request
  // made while the stage had no texture.
  EXPECT_TRUE(Has("SetTextureStageState 0 1 0x5"));

  iFrom = oD3D.aLog.size();
  EXPECT_TRUE(pContext->Clear(true, false, false, 0x11223344));
  aLog = DrawLog(iFrom);
  EXPECT_TRUE(Has("Clear 0 flags 1 color 0x44112233 z 1.0 stencil 0"));
}

TEST_F(GFXDevice_D3DTest, ScenesAndPresentsGoThroughTheDevice) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(pDevice->BeginScene(false));
  // A second begin inside an open scene is refused by the device itself, as the count of one
  // BeginScene in the log shows.
  EXPECT_FALSE(pDevice->BeginScene(false));
  EXPECT_TRUE(pDevice->EndScene());
  EXPECT_EQ(oD3D.CountOf("BeginScene"), 1);
  EXPECT_EQ(oD3D.CountOf("EndScene"), 1);
  EXPECT_TRUE(pDevice->Swap());
  EXPECT_EQ(oD3D.CountOf("Present 320x240"), 1);
  // Without a client area there is nothing to present into.
  GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget();
  void* hWindow = pTarget->GetWindow();
  // The handle is put back right after the swap, so that the target has its window again when it
  // is closed.
  pTarget->SetWindow(nullptr);
  EXPECT_TRUE(pDevice->Swap());
  pTarget->SetWindow(hWindow);
  // The shorter text also matches the line with a size, so a total of 1 is the earlier present and
  // the second Swap added none.
  EXPECT_EQ(oD3D.CountOf("Present"), 1);
}

TEST_F(GFXDevice_D3DTest, CopiesAndEffectPasses) {
  ASSERT_TRUE(Open());
  GFXTexture* pTexture = GFXTexture::CreateTemporary();
  ASSERT_NE(pTexture, nullptr);
  // The sides are powers of two because this back end refuses others; 512 by 512 has room for the
  // 320 by 240 target.
  ASSERT_TRUE(pTexture->CreateColor32(512, 512, GFXTexture::kUsageStatic, GFXColor(0u), nullptr,
                                      GFXTexture::kFormatNone, false));
  GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
  EXPECT_TRUE(pTarget->CopyToTexture(pTexture));
  EXPECT_EQ(oD3D.CountOf("StretchRect 320x240 filter 0"), 1);
  oD3D.bFailStretchRect = true;
  EXPECT_FALSE(pTarget->CopyToTexture(pTexture));
  // A failed copy must leave the device drawing into the same target as before.
  EXPECT_EQ(pDevice->GetRenderTarget(), pTarget);
  // The program passes need fragment programs, which this back end does not have.
  ASSERT_TRUE(pDevice->DrawSfxBegin());
  EXPECT_FALSE(pDevice->DrawSfxMonochrome(pTexture, GFXDevice::kSfxBlendReplace, 1.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(pDevice->DrawSfxBlur3U(pTexture, GFXDevice::kSfxBlendReplace, 1.0f));
  // The by-pass and the colour pass draw the quad through the fixed function; the velocity blur and
  // the distortion are OpenGL's alone.
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  EXPECT_FALSE(pDevice->DrawSfxVelocityBlur(pTexture, GFXDevice::kSfxBlendReplace, 1.0f, pTexture, oIdentity, oIdentity));
  EXPECT_FALSE(pDevice->DrawSfxDistortion(pTexture, GFXDevice::kSfxBlendReplace, 1.0f, 0.5f, 1.0f, 1.0f));
  size_t const iFrom = oD3D.aLog.size();
  EXPECT_TRUE(pDevice->DrawSfxByPass(pTexture, GFXDevice::kSfxBlendAlpha, 0.5f));
  EXPECT_TRUE(pDevice->DrawSfxColor(GFXColor(0xFF0000FFu), GFXDevice::kSfxBlendReplace, 1.0f));
  int iDraws = 0;
  // Counting starts after the refused passes and adds 1 for each line that begins with
  // DrawPrimitive, so the two passes that succeed must give exactly one draw each.
  for (std::string const& s : DrawLog(iFrom)) iDraws += s.rfind("DrawPrimitive", 0) == 0;
  EXPECT_EQ(iDraws, 2);
  pDevice->DrawSfxEnd();
  pTexture->Release();
}

TEST_F(GFXDevice_D3DTest, ProgramsAreAssembledIntoShaders) {
  ASSERT_TRUE(Open());
  GFXDevice::VertexProgram oVertex = {};
  ASSERT_TRUE(pDevice->CompileVertexProgram(oVertex, "vs_2_0\nmov oPos, v0\n"));
  EXPECT_NE(oVertex.iDeviceID, 0u);
  EXPECT_NE(oVertex.iDeviceID, GFXDevice::kFailedProgram);
  GFXDevice::FragmentProgram oFragment = {};
  ASSERT_TRUE(pDevice->CompileFragmentProgram(oFragment, "ps_2_0\nmov oC0, c0\n"));
  EXPECT_EQ(oD3D.CountOf("CreateVertexShader"), 1);
  EXPECT_EQ(oD3D.CountOf("CreatePixelShader"), 1);
  // Each number names one kind of object.
  EXPECT_FALSE(pDevice->DestroyFragmentProgram(oVertex.iDeviceID));
  EXPECT_TRUE(pDevice->DestroyVertexProgram(oVertex.iDeviceID));
  EXPECT_TRUE(pDevice->DestroyFragmentProgram(oFragment.iDeviceID));
  EXPECT_FALSE(pDevice->DestroyVertexProgram(0));

  GFXDevice::VertexProgram oBad = {};
  // This is OpenGL assembly text, which Direct3D's assembler rejects. The number stays 0, so the
  // failed program can't be mistaken for a real one.
  EXPECT_FALSE(pDevice->CompileVertexProgram(oBad, "!!ARBvp1.0\nEND\n"));
  EXPECT_EQ(oBad.iDeviceID, 0u);
  ASSERT_FALSE(gWarnings.empty());
  // The warning before the last one carries the assembler's error. Only its beginning is compared,
  // as the rest is the assembler's own wording.
  EXPECT_EQ(gWarnings[gWarnings.size() - 2].rfind("2:Error assembling vertex program : ", 0), 0u);
  EXPECT_EQ(CountOf(gWarnings, "2:Shader source :\n!!ARBvp1.0\nEND\n"), 1);

  // Generated programs go through the translator to vs_2_0 and ps_2_0.
  ASSERT_TRUE(pDevice->CreateGenericVertexProgram(0));
  EXPECT_TRUE(std::any_of(gMessages.begin(), gMessages.end(), [](std::string const& sLine) {
    return sLine.rfind("2:Created generic vertex program : 00000000 (Mat:", 0) == 0;
  }));
  ASSERT_TRUE(pDevice->CreateGenericFragmentProgram(0x11));
  EXPECT_EQ(CountOf(gMessages, "2:Created generic fragment program : 0x00000011"), 1);
  // The generated program is filed under the number it was made from, so the same 0x11 finds it
  // again.
  ASSERT_NE(pDevice->FindGenericFragmentProgram(0x11), nullptr);
  // Special programs are OpenGL's only.
  EXPECT_FALSE(pDevice->CreateSpecialFragmentProgram(49));
  EXPECT_TRUE(pDevice->Shutdown());
  // The generated programs were not destroyed by hand, so a live count of zero shows that Shutdown
  // releases them as well.
  EXPECT_EQ(oD3D.iLive, 0);
}

TEST_F(GFXDevice_D3DTest, WithoutD3DXTheTargetIsStillMade) {
  oD3D.bHasAssembler = false;
  // A missing assembler costs two warnings but not the start. Compiling then fails even for text
  // in the right language.
  ASSERT_TRUE(Open());
  EXPECT_EQ(CountOf(gWarnings, "2:Direct3D 9's shader assembler is not available on this system"), 1);
  EXPECT_EQ(CountOf(gWarnings, "2:Could not initialize driver extensions"), 1);
  GFXDevice::VertexProgram oVertex = {};
  EXPECT_FALSE(pDevice->CompileVertexProgram(oVertex, "vs_2_0\n"));
}

TEST_F(GFXDevice_D3DTest, OcclusionQueries) {
  ASSERT_TRUE(Open());
  unsigned int iQuery = 0;
  ASSERT_TRUE(pDevice->CreateOcclusionQuery(iQuery));
  ASSERT_NE(iQuery, 0u);
  EXPECT_TRUE(pDevice->BeginOcclusionQuery(iQuery));
  pDevice->EndOcclusionQuery(iQuery);
  // Direct3D marks the begin of a query with flag 2 and its end with flag 1.
  EXPECT_EQ(oD3D.CountOf("Issue 2"), 1);
  EXPECT_EQ(oD3D.CountOf("Issue 1"), 1);
  // 99 is a marker: while the result is not ready the call answers false and leaves the count
  // untouched, so a caller must look at the answer before using the number.
  unsigned int iSamples = 99;
  oD3D.bQueryReady = false;
  EXPECT_FALSE(pDevice->CheckOcclusionQuery(iQuery, iSamples));
  EXPECT_EQ(iSamples, 99u);
  oD3D.bQueryReady = true;
  oD3D.iQuerySamples = 1234;
  EXPECT_TRUE(pDevice->CheckOcclusionQuery(iQuery, iSamples));
  EXPECT_EQ(iSamples, 1234u);
  EXPECT_FALSE(pDevice->CheckOcclusionQuery(0, iSamples));
  int iLive = oD3D.iLive;
  pDevice->DestroyOcclusionQuery(iQuery);
  EXPECT_EQ(oD3D.iLive, iLive - 1);
}

TEST_F(GFXDevice_D3DTest, TwoDShapesDrawTheirRangeOfTheRing) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(pDevice->Draw2DBegin(false));
  size_t iFrom = oD3D.aLog.size();
  EXPECT_TRUE(pDevice->Draw2DRectangle(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.01f, true, GFXColor(0xFF0000FFu),
                                       0, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1));
  // Type 6 is a triangle fan, in which four corners make two triangles. The stride of 20 is five
  // floats, a position and one pair of texture coordinates, as FVF 0x102 declares.
  EXPECT_EQ(DrawCalls(iFrom), (std::vector<std::string>{"SetFVF 0x102", "DrawPrimitiveUP 6 2 stride 20"}));
  EXPECT_TRUE(pDevice->Draw2DEnd());
}

TEST_F(GFXDevice_D3DTest, PixelBuffersGetTheTopLeftBlockBottomRowFirst) {
  ASSERT_TRUE(Open());
  oD3D.iPitchExtra = 12;  // the copy's rows are not packed
  GFXPixelBuffer* pBuffer = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(3 * 2, GFXPixelBuffer::kPixelFormatRGBA, pBuffer));
  GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
  ASSERT_TRUE(pTarget->CopyToPixelBuffer(pBuffer, 0, 0, 3, 2));
  ASSERT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 0));
  // Buffer row 0 is image row 1.
  unsigned char const* p = pBuffer->GetLockedData(0);
  // The recorder's pixels name their own place: the second byte is the image row and the third the
  // column. The block takes 2 rows of 3 pixels at 4 bytes, 24 bytes in all, and the first 12 come
  // from image row 1, so the rows are turned over and the pitch is left out.
  EXPECT_EQ(std::vector<unsigned char>(p, p + 24),
            (std::vector<unsigned char>{0x80, 1, 0, 255, 0x80, 1, 1, 255, 0x80, 1, 2, 255,
                                        0x80, 0, 0, 255, 0x80, 0, 1, 255, 0x80, 0, 2, 255}));
  pBuffer->Unlock();
  // A buffer smaller than the block is not written past its end.
  EXPECT_FALSE(pTarget->CopyToPixelBuffer(pBuffer, 0, 0, 4, 2));
  pBuffer->Release();
  // Flag 0x10 locks for reading only. The count of 2 includes the refused copy, so its size is
  // found too small only after the surface has been locked.
  EXPECT_EQ(oD3D.CountOf("Surface LockRect flags 0x10"), 2);
}

// A full-screen target gives the display and the cursor back when it goes, whether the window was
// its own (made full screen at its size, destroyed with it) or a host's (left to the host, out of
// full screen). A size the display cannot take makes no target.
TEST_F(GFXDevice_D3DTest, AFullScreenTargetGivesTheDisplayAndTheCursorBackWhenItGoes) {
  ASSERT_TRUE(Open());
  // Making a target changes the current context, so the default one is remembered here and made
  // current again after each target.
  GFXDeviceContext* pDefault = GFXDeviceContext::GetCurrent();
  int iDesktopWidth = 0, iDesktopHeight = 0;
  ASSERT_TRUE(Platform::Display::GetDesktopSize(iDesktopWidth, iDesktopHeight));
  void* hHost = Platform::Window::CreateOpenGLWindow(0, 0, 64, 64);
  ASSERT_NE(hHost, nullptr);
  auto const IsFullScreenWindow = [](void* hWindow) {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(hWindow)) & SDL_WINDOW_FULLSCREEN) != 0;
  };
  auto const IsFullScreen = [hHost, IsFullScreenWindow] { return IsFullScreenWindow(hHost); };
  EXPECT_EQ(pDevice->CreateWindowRenderTarget_D3D(0, 0, 1000, 700, true, false, 0, nullptr, false), nullptr);
  EXPECT_EQ(CountOf(gWarnings, "2:Could not change display settings"), 1);
  GFXDeviceContext::MakeCurrent(pDefault);
  for (void* hParent : {static_cast<void*>(nullptr), hHost}) {
    SCOPED_TRACE(hParent ? "a host's window" : "its own window");
    // The target's own window takes the desktop's size, which the display can show, while the
    // host's case uses the 64 by 64 of the host window.
    unsigned short const iWidth = static_cast<unsigned short>(hParent ? 64 : iDesktopWidth);
    unsigned short const iHeight = static_cast<unsigned short>(hParent ? 64 : iDesktopHeight);
    GFXRenderTarget* pTarget =
        pDevice->CreateWindowRenderTarget_D3D(0, 0, iWidth, iHeight, true, false, 0, hParent, false);
    ASSERT_NE(pTarget, nullptr);
    ASSERT_TRUE(pTarget->IsFullScreen());
    if (!hParent) EXPECT_TRUE(IsFullScreenWindow(pTarget->GetWindow()));
    // The test puts the host's window into full screen itself, so that the check after the release
    // has something to see undone. IsFullScreen looks at the host in both rounds.
    if (hParent) ASSERT_TRUE(Platform::Display::EnterFullScreenMode(hHost, 1280, 1024) && IsFullScreen());
    // The cursor is hidden first, since a cursor that was visible all along would prove nothing
    // after the release.
    Platform::Window::ShowCursor(false);
    ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    pTarget->Release();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_FALSE(IsFullScreen());
    GFXDeviceContext::MakeCurrent(pDefault);
  }
  // The host's window outlives the target made on it and is destroyed by its owner, here the test.
  Platform::Window::Destroy(hHost);
}

// A device whose driver a test sets, for the back ends this platform never chooses.
class DriverDevice : public GFXDevice {
public:
  // Init is never called on such a device, so the answers checked below depend on the driver
  // number alone, with no window or Direct3D object behind them.
  explicit DriverDevice(Driver e) { eDriver = e; }
};

TEST(GFXDevice_D3DFamiliesTest, FixedAnswersByDriver) {
  DriverDevice oD3D(GFXDevice::kDriverDirect3D9);
  // 42 is a marker. The Direct3D 9 driver refuses both render-to-texture objects without touching
  // the handle, whereas OpenGL ES 2 below sets it to 0.
  unsigned int iHandle = 42;
  EXPECT_FALSE(oD3D.CreateRenderToFramebufferObject(nullptr, nullptr, iHandle));
  EXPECT_EQ(iHandle, 42u);
  EXPECT_FALSE(oD3D.CreateRenderToTextureObject(nullptr, nullptr, iHandle));
  EXPECT_EQ(iHandle, 42u);
  // Updating a cube texture answers true although creating one is refused, so a true answer here
  // does not mean that anything was copied.
  EXPECT_TRUE(oD3D.UpdateHardwareTextureCUBE(1, 0, 0, 0, 1, 1, nullptr, 5));
  EXPECT_FALSE(oD3D.CreateHardwareTextureCUBE(iHandle, 5, 16, 1, nullptr, 5));
  EXPECT_TRUE(oD3D.SetSwapInterval(1));
  EXPECT_FALSE(oD3D.EnableRenderToFramebuffer(1));
  EXPECT_FALSE(oD3D.EnableRenderToTexture(1));
  EXPECT_FALSE(oD3D.EnableRenderToPBuffer(nullptr));
  unsigned int iRenderBuffer = 5;
  EXPECT_FALSE(oD3D.CreateHardwareRenderBuffer(iRenderBuffer, 0, 16, 16));

  DriverDevice oGLES2(GFXDevice::kDriverOpenGLES2);
  iHandle = 42;
  EXPECT_FALSE(oGLES2.CreateRenderToFramebufferObject(nullptr, nullptr, iHandle));
  EXPECT_EQ(iHandle, 0u);
  iHandle = 42;
  oGLES2.DestroyRenderToTextureObject(iHandle);
  EXPECT_EQ(iHandle, 0u);

  for (GFXDevice::Driver e : {GFXDevice::kDriverOpenGLES, GFXDevice::kDriverGX, GFXDevice::kDriverGU}) {
    DriverDevice oOther(e);
    // One marker goes through all the creating calls, so the check for 42 at the end covers each
    // of them. This differs from Direct3D 9, whose refused buffers set the handle to 0.
    unsigned int i = 42, iSecond = 0;
    EXPECT_FALSE(oOther.CreateHardwareVertexBuffer(i, 1, 64, 0)) << e;
    EXPECT_FALSE(oOther.CreateHardwareIndexBuffer(i, 2, 64, 0)) << e;
    EXPECT_FALSE(oOther.CreateHardwareTexture2D(i, 5, 4, 4, 1, 0, nullptr, 5, iSecond, 0)) << e;
    EXPECT_FALSE(oOther.UpdateHardwareTexture2D(1, 0, 0, 0, 1, 1, 1, nullptr, 5, 0)) << e;
    EXPECT_FALSE(oOther.UpdateHardwareTextureCUBE(1, 0, 0, 0, 1, 1, nullptr, 5)) << e;
    EXPECT_FALSE(oOther.CreateRenderToFramebufferObject(nullptr, nullptr, i)) << e;
    EXPECT_EQ(i, 42u) << e;
    EXPECT_FALSE(oOther.SetSwapInterval(1)) << e;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
