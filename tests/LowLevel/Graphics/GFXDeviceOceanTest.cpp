// The device's ocean on the test display's driver, pixels read back: a flat patch of water seen
// straight down from half a unit above fills the window. With programs in use the ocean's pair
// draws it: the reflection image by Fresnel over the refraction image, the normal map moving where
// the reflection is read, foam whitening the crests; without them the fixed function draws it.

#include <gtest/gtest.h>

#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using Context = GFXDeviceContext;
using VB = GFXVertexBuffer;

constexpr unsigned short kSide = 64;

class GFXDeviceOceanTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    // The camera at (0, 0.5, 0) looking down -y, screen up toward -z; no projection, so that the
    // patch from -1 to 1 covers the window.
    Matrix44 oView, oIdentity;
    oView.Set(1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, -0.5f, 0, 0, 0, 1);
    oIdentity.SetIdentity();
    pDevice->SetViewMatrix(oView);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetModelMatrix(oIdentity, &oIdentity);
  }
  void TearDown() override {
    for (GFXTexture* p : aTextures) p->Release();
    if (pPatch) pPatch->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // A texture whose left half is one colour and right half another (0xRRGGBBAA each).
  GFXTexture* Halves(unsigned int iLeft, unsigned int iRight) {
    GFXTexture* p = GFXTexture::CreateTemporary();
    std::vector<unsigned char> a(kSide * kSide * 4);
    for (unsigned int i = 0; i < kSide * kSide; ++i) {
      unsigned int const c = (i % kSide) < kSide / 2 ? iLeft : iRight;
      for (unsigned int k = 0; k < 4; ++k) a[i * 4 + k] = static_cast<unsigned char>(c >> (24 - 8 * k));
    }
    EXPECT_TRUE(p->CreateColor32(kSide, kSide, GFXTexture::kUsageStatic, GFXColor(0u), a.data(),
                                 GFXTexture::kFormatR8G8B8A8, false));
    aTextures.push_back(p);
    return p;
  }
  GFXTexture* Plain(unsigned int iColour) { return Halves(iColour, iColour); }
  // The two triangles of the patch at height y.
  void Patch(float y) {
    if (!pPatch) {
      ASSERT_TRUE(VB::Create(VB::kVertexFormatPNT, VB::kUsageStatic, 6, pPatch));
    }
    float const aCorners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, -1}};
    ASSERT_TRUE(pPatch->Lock(VB::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < 6; ++i) {
      pPatch->SetPosition(i, aCorners[i][0], y, aCorners[i][1]);
      pPatch->SetNormal(i, 0.0f, 1.0f, 0.0f);
      pPatch->SetTexCoord(i, 0, 0.0f, 0.0f);
    }
    pPatch->Unlock();
  }
  struct Water {
    GFXTexture* pReflection = nullptr;
    GFXTexture* pRefraction = nullptr;
    GFXTexture* pNormal = nullptr;
    GFXTexture* pFoam = nullptr;
    float fAmplitude = 2.0f;
    float fReflectionNoise = 0.0f;
    float fFresnelBias = 0.0f;
    float fHeight = 0.0f;
  };
  // The window's pixel at (x, 32) after drawing the water.
  unsigned int Draw(Water const& w, unsigned short x = 32) {
    Patch(w.fHeight);
    EXPECT_TRUE(pDevice->BeginScene(true));
    pDevice->SetVertexSource(pPatch);
    pDevice->SetColorSource(nullptr);
    pDevice->SetIndexSource(nullptr);
    EXPECT_TRUE(pDevice->DrawOcean(GFXColor(0xFFFFFF7Fu), w.pReflection, w.pRefraction, w.pNormal, 1.0f, w.pFoam, 1.0f,
                                   w.fAmplitude, w.fReflectionNoise, 0.0f, 8.0f, w.fFresnelBias, 1000.0f, false));
    unsigned int const iPixel = Testing::WindowPixel(pDevice, x, 32);
    pDevice->SetVertexSource(nullptr);
    pDevice->EndScene();
    return iPixel;
  }
  bool UsePrograms() {
    pDevice->EnableVertexPrograms(true);
    pDevice->EnableFragmentPrograms(true);
    return pDevice->UseVertexPrograms() && pDevice->UseFragmentPrograms();
  }

  GFXDevice* pDevice = nullptr;
  VB* pPatch = nullptr;
  std::vector<GFXTexture*> aTextures;
};

// Seen straight down the water shows what lies below it (the vertices' colour, white here, without
// a refraction image); a Fresnel bias of 1 shows the reflection alone; foam whitens a surface raised to half the amplitude, and a foam map of black leaves it.
TEST_F(GFXDeviceOceanTest, TheProgramsMixReflectionAndRefractionByFresnelAndWhitenTheCrests) {
  if (!UsePrograms()) GTEST_SKIP() << "the driver has no vertex and fragment programs";
  GFXTexture* pRed = Plain(0xFF0000FFu);
  GFXTexture* pBlue = Plain(0x0000FFFFu);
  GFXTexture* pWhite = Plain(0xFFFFFFFFu);
  GFXTexture* pBlack = Plain(0x000000FFu);
  struct Case {
    char const* pName;
    float fBias, fHeight;
    GFXTexture* pRefraction;
    GFXTexture* pFoam;
    unsigned int iExpected;
  };
  Case const aCases[] = {
      {"straight down", 0.0f, 0.0f, pBlue, nullptr, 0x0000FF},
      {"bias 1", 1.0f, 0.0f, pBlue, nullptr, 0xFF0000},
      {"straight down, no refraction image", 0.0f, 0.0f, nullptr, nullptr, 0xFFFFFF},
      {"crest with foam", 0.0f, 0.25f, pBlue, pWhite, 0xFFFFFF},
      {"crest, black foam map", 0.0f, 0.25f, pBlue, pBlack, 0x0000FF},
      {"mean height with foam", 0.0f, 0.0f, pBlue, pWhite, 0x0000FF},
  };
  for (Case const& c : aCases) {
    Water w;
    w.pReflection = pRed;
    w.pRefraction = c.pRefraction;
    w.pFoam = c.pFoam;
    w.fAmplitude = 0.5f;
    w.fFresnelBias = c.fBias;
    w.fHeight = c.fHeight;
    unsigned int const iPixel = Draw(w);
    EXPECT_TRUE(Testing::NearColour(iPixel, c.iExpected, 8)) << c.pName << " " << std::hex << iPixel;
  }
  EXPECT_NE(pDevice->GetSpecialVertexProgramDeviceID(3), 0u);
  EXPECT_NE(pDevice->GetSpecialFragmentProgramDeviceID(48), 0u);
  EXPECT_NE(pDevice->GetSpecialFragmentProgramDeviceID(48), GFXDevice::kFailedProgram);
}

// The reflection image is read where the view sees each point; the normal map's slopes move that
// place by the noise scale, a flat map (or none) moves nothing.
TEST_F(GFXDeviceOceanTest, TheNormalMapMovesWhereTheReflectionIsRead) {
  if (!UsePrograms()) GTEST_SKIP() << "the driver has no vertex and fragment programs";
  GFXTexture* pHalves = Halves(0xFF0000FFu, 0x00FF00FFu);
  GFXTexture* pFlat = Plain(0x8080FFFFu);
  GFXTexture* pSloped = Plain(0xFF80C0FFu);
  struct Case {
    char const* pName;
    GFXTexture* pNormal;
    float fNoise;
    unsigned int iExpected;
  };
  Case const aCases[] = {
      {"no map", nullptr, 0.25f, 0xFF0000},
      {"flat map", pFlat, 0.25f, 0xFF0000},
      {"sloped map, no noise", pSloped, 0.0f, 0xFF0000},
      {"sloped map", pSloped, 0.25f, 0x00FF00},
  };
  for (Case const& c : aCases) {
    Water w;
    w.pReflection = pHalves;
    w.pNormal = c.pNormal;
    w.fReflectionNoise = c.fNoise;
    w.fFresnelBias = 1.0f;
    unsigned int const iPixel = Draw(w, 24);
    EXPECT_TRUE(Testing::NearColour(iPixel, c.iExpected, 8)) << c.pName << " " << std::hex << iPixel;
  }
}

// The draw leaves the programs' parameters behind: the surface's origin with the height scale (never
// below 0.001, a flat sea included), the tilings, the eye, the colour and the Fresnel settings.
TEST_F(GFXDeviceOceanTest, TheParametersFollowTheSettings) {
  if (!UsePrograms()) GTEST_SKIP() << "the driver has no vertex and fragment programs";
  Matrix44 oModel, oInverse;
  oModel.CreateTranslation(Vector3(3.0f, 0.0f, -2.0f));
  oInverse.CreateTranslation(Vector3(-3.0f, 0.0f, 2.0f));
  pDevice->SetModelMatrix(oModel, &oInverse);
  Patch(0.0f);
  for (float fAmplitude : {0.0f, 0.5f, 4000.0f}) {
    ASSERT_TRUE(pDevice->BeginScene(true));
    pDevice->SetVertexSource(pPatch);
    ASSERT_TRUE(pDevice->DrawOcean(GFXColor(0x40608020u), nullptr, nullptr, nullptr, 0.05f, nullptr, 0.25f, fAmplitude,
                                   0.1f, 0.2f, 8.0f, 0.3f, 500.0f, false));
    Context* pContext = Context::GetCurrent();
    ASSERT_NE(pContext, nullptr);
    float const* p8 = pContext->GetVertexProgramParameter(8);
    EXPECT_FLOAT_EQ(p8[0], 3.0f);
    EXPECT_FLOAT_EQ(p8[2], -2.0f);
    EXPECT_FLOAT_EQ(p8[3], fAmplitude == 0.5f ? 4.0f : 0.001f) << fAmplitude;
    float const* p9 = pContext->GetVertexProgramParameter(9);
    EXPECT_FLOAT_EQ(p9[0], 0.05f);
    EXPECT_FLOAT_EQ(p9[1], 0.25f);
    float const* e = pContext->GetFragmentProgramParameter(0);
    EXPECT_NEAR(e[1], 0.5f, 1e-6f) << "the eye";
    float const* c = pContext->GetFragmentProgramParameter(1);
    EXPECT_FLOAT_EQ(c[0], 0x40 / 255.0f);
    EXPECT_NEAR(c[3], 1.0f - 0x20 / 255.0f, 1e-6f);
    float const* f = pContext->GetFragmentProgramParameter(2);
    EXPECT_FLOAT_EQ(f[2], 500.0f);
    EXPECT_FLOAT_EQ(pContext->GetFragmentProgramParameter(3)[1], 0.2f);
    pDevice->SetVertexSource(nullptr);
    pDevice->EndScene();
  }
}

// Without programs in use the ocean takes the fixed function: no program bound, the reflection read
// through the generated coordinates.
TEST_F(GFXDeviceOceanTest, WithoutProgramsTheFixedFunctionDrawsIt) {
  pDevice->EnableVertexPrograms(false);
  pDevice->EnableFragmentPrograms(false);
  if (pDevice->UseVertexPrograms()) GTEST_SKIP() << "the driver has no fixed function";
  Patch(0.0f);
  ASSERT_TRUE(pDevice->BeginScene(true));
  pDevice->SetVertexSource(pPatch);
  ASSERT_TRUE(pDevice->DrawOcean(GFXColor(0xFFFFFF7Fu), Plain(0xFF0000FFu), Plain(0x0000FFFFu), nullptr, 1.0f, nullptr,
                                 1.0f, 0.5f, 0.0f, 0.0f, 8.0f, 1.0f, 1000.0f, false));
  Context* pContext = Context::GetCurrent();
  ASSERT_NE(pContext, nullptr);
  EXPECT_EQ(pContext->GetVertexProgram(), 0u);
  EXPECT_EQ(pContext->GetFragmentProgram(), 0u);
  EXPECT_EQ(pContext->GetStage(0).aStates[Context::kTSTexCoordGen], Context::kTexGenEyeLinear);
  pDevice->SetVertexSource(nullptr);
  pDevice->EndScene();
}

}  // namespace
}  // namespace Veldra::EngineCore
