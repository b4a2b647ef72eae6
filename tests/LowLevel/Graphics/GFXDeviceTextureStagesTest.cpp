// Textures whose sides are not powers of two, on llvmpipe: which of them are rectangle textures, and
// that every texture is made, bound and read (a rectangle in texels) the one way the device decided,
// with the device's own answer and with the any-size capability taken away; and such maps drawn for
// real as material base maps and lightmaps, through the generated programs and through the
// combiners, read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using Context = GFXDeviceContext;

constexpr unsigned int kRed = 0xFF0000u;
constexpr unsigned int kBlue = 0x0000FFu;

class GFXDeviceTextureStagesTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  }
  void TearDown() override {
    if (pDevice) {
      pDevice->SetMaterial(nullptr);
      pDevice->SetVertexSource(nullptr);
      pDevice->SetLightMapSource(nullptr);
      pDevice->SetLightMap(nullptr);
    }
    for (RefCounter* pObject : aHeld) pObject->Release();
    KernelTest::TearDown();
  }

  void SetAnySize(bool bAnySize) { const_cast<Caps*>(pDevice->GetCaps())->Set(Caps::kNonPowerOfTwoTextures, bAnySize); }

  // A static RGBA texture, its left half of columns one colour and its right half another.
  GFXTexture* Halves(unsigned short w, unsigned short h, unsigned int iLeft, unsigned int iRight,
                     unsigned char iLevels = 1) {
    std::vector<unsigned char> aTexels;
    for (unsigned int y = 0; y < h; ++y) {
      for (unsigned int x = 0; x < w; ++x) {
        unsigned int const c = x < w / 2u ? iLeft : iRight;
        aTexels.insert(aTexels.end(), {static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                       static_cast<unsigned char>(c), 255});
      }
    }
    GFXTexture* pTexture = GFXTexture::CreateTemporary();
    aHeld.push_back(pTexture);
    EXPECT_TRUE(pTexture->CreateFromMemory(GFXTexture::kFormatR8G8B8A8, GFXTexture::kUsageStatic, w, h, aTexels.data(),
                                           iLevels, false, 0))
        << w << "x" << h;
    return pTexture;
  }

  // The whole window as one quad, texture coordinates 0 to 1 in set 0, and in set 1 when asked.
  GFXVertexBuffer* WindowQuad(bool bSecondSet) {
    GFXVertexBuffer* pQuad = nullptr;
    EXPECT_TRUE(GFXVertexBuffer::Create(bSecondSet ? GFXVertexBuffer::kVertexFormatPNT2 : GFXVertexBuffer::kVertexFormatPNT,
                                        GFXVertexBuffer::kUsageStatic, 4, pQuad));
    aHeld.push_back(pQuad);
    float const aCorners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
    if (pQuad->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int i = 0; i < 4; ++i) {
        pQuad->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
        pQuad->SetNormal(i, 0.0f, 0.0f, 1.0f);
        pQuad->SetTexCoord(i, 0, aCorners[i][2], aCorners[i][3]);
        if (bSecondSet) pQuad->SetTexCoord(i, 1, aCorners[i][2], aCorners[i][3]);
      }
      pQuad->Unlock();
    }
    if (bSecondSet) pQuad->SetLightmapTexCoordIndex(1);
    return pQuad;
  }

  GFXMaterial* Material() {
    GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
    aHeld.push_back(pMaterial);
    pMaterial->SetTextureFilteringMode(GFXMaterial::kTextureFilteringModeNearest);
    pMaterial->SetTextureAddressingMode(GFXMaterial::kTextureAddressingModeClamp);
    return pMaterial;
  }

  // The material over the whole window with identity matrices and no lights, through the pipeline
  // setups and the OpenGL draw; the pixels at a quarter and three quarters of the middle row.
  std::vector<unsigned int> DrawWindow(GFXMaterial* pMaterial, GFXVertexBuffer* pQuad, bool bPrograms,
                                       GFXTexture* pLightMap = nullptr) {
    pDevice->EnableVertexPrograms(bPrograms);
    pDevice->EnableFragmentPrograms(bPrograms);
    Matrix44 oIdentity;
    oIdentity.SetIdentity();
    pDevice->SetClearColor(GFXColor(0x404040FFu));
    EXPECT_TRUE(pDevice->BeginScene(true));
    pDevice->ResetMaterialOverrides();
    pDevice->SetMaterialAdditionalBaseMapUVOffset(oBaseOffset);
    pDevice->SetMaterial(pMaterial);
    pDevice->SetVertexSource(pQuad);
    if (pLightMap) {
      pDevice->SetLightMapSource(pQuad);
      pDevice->SetLightMap(pLightMap);
    }
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);
    pDevice->SetModelMatrix(oIdentity);
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetupViewport();
    pDevice->FillPassLights(0, 0);
    EXPECT_TRUE(pDevice->SetupRS() && pDevice->SetupVPU() && pDevice->SetupFPU() && pDevice->SetupVPU2());
    Context* pContext = Context::GetCurrent();
    EXPECT_EQ(pContext->GetFragmentProgram() != 0, bPrograms);
    pDevice->DrawPrimitives_GL();
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
    std::vector<unsigned int> aPixels = {Testing::WindowPixel(pDevice, 16, 32), Testing::WindowPixel(pDevice, 48, 32)};
    pDevice->EndScene();
    return aPixels;
  }

  GFXDevice* pDevice = nullptr;
  std::vector<RefCounter*> aHeld;
  Vector2 oBaseOffset = Vector2(0.0f, 0.0f);  // the instance's own move of its base map's coordinates
};

// The ways a map of any sides is drawn: through the generated programs or the combiners, on a 2D
// texture where the device takes any size as one, on a rectangle texture where not.
struct Way {
  bool bAnySize, bPrograms;
  char const* pName;
};
constexpr Way kWays[] = {{true, true, "2D, programs"},
                         {true, false, "2D, combiners"},
                         {false, true, "rectangle, programs"},
                         {false, false, "rectangle, combiners"}};

// Whether the handle names a texture made for the target: binding it to another one is refused.
bool BindsTo(GLenum iTarget, unsigned int iHandle) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  while (oGL.glGetError() != GL_NO_ERROR) {
  }
  oGL.glBindTexture(iTarget, iHandle);
  bool const bBound = oGL.glGetError() == GL_NO_ERROR;
  oGL.glBindTexture(iTarget, 0);
  return bBound;
}

TEST_F(GFXDeviceTextureStagesTest, OnlySidesTheDeviceCannotTakeAs2DMakeRectangleTexturesWithOneLevel) {
  ASSERT_TRUE(pDevice->GetCaps()->Has(Caps::kNonPowerOfTwoTextures)) << "llvmpipe takes any size as a 2D texture";
  ASSERT_TRUE(pDevice->GetCaps()->Has(Caps::kRectangleTextures));
  struct Case {
    unsigned short w, h;
    bool bAnySize;
    bool bRectangle;
    unsigned char iLevels;  // of a full chain asked for: other sides than powers of two get one
  };
  Case const aCases[] = {
      {8, 4, true, false, 4},  {8, 4, false, false, 4}, {1, 1, false, false, 1},
      {6, 4, true, false, 1},  {6, 4, false, true, 1},  {8, 3, false, true, 1},
      {5, 1, true, false, 1},  {5, 1, false, true, 1},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << (c.bAnySize ? " any size" : " powers of two only"));
    SetAnySize(c.bAnySize);
    EXPECT_EQ(pDevice->MakesRectangleTexture(c.w, c.h), c.bRectangle);
    GFXTexture* pTexture = Halves(c.w, c.h, kRed, kBlue, 0);
    EXPECT_EQ(pTexture->IsRectangle(), c.bRectangle);
    EXPECT_EQ(pTexture->GetMipMapCount(), c.iLevels);
    EXPECT_TRUE(BindsTo(c.bRectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D, pTexture->GetDeviceTexture()));
    // The back end refuses levels a rectangle texture cannot hold.
    unsigned int iHandle = 0, iSecond = 0;
    std::vector<unsigned char> const aLevels(std::size_t(c.w) * c.h * 4 * 2, 0x80);
    EXPECT_EQ(pDevice->CreateHardwareTexture2D(iHandle, 3, c.w, c.h, 2, 0, aLevels.data(), 3, iSecond, 0),
              !c.bRectangle);
    if (iHandle) pDevice->DestroyHardwareTexture2D(iHandle, iSecond);
  }
  // A side of 0 is no power of two, and no texture at all.
  SetAnySize(false);
  EXPECT_TRUE(pDevice->MakesRectangleTexture(0, 4));
}

TEST_F(GFXDeviceTextureStagesTest, EveryStageBindsARectangleTextureAsARectangleAndA2DOneAs2D) {
  GFXVertexBuffer* pQuad = WindowQuad(true);
  for (bool bAnySize : {true, false}) {
    SCOPED_TRACE(bAnySize ? "any size" : "powers of two only");
    SetAnySize(bAnySize);
    GFXTexture* pMap = Halves(6, 4, kRed, kBlue);
    ASSERT_EQ(pMap->IsRectangle(), !bAnySize);
    GFXMaterial* pMaterial = Material();
    pMaterial->SetBaseMap(pMap);
    pMaterial->SetPreLightingReceiver(true);
    pMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
    pDevice->ResetMaterialOverrides();
    pDevice->SetMaterial(pMaterial);
    pDevice->SetVertexSource(pQuad);
    pDevice->SetLightMapSource(pQuad);
    pDevice->SetLightMap(pMap);
    Context* pContext = Context::GetCurrent();
    ASSERT_TRUE(pDevice->SetupBaseTexture(0));
    ASSERT_TRUE(pDevice->SetupLightMapTexture(1));
    for (unsigned int iStage : {0u, 1u}) {
      EXPECT_EQ(pContext->GetStage(iStage).iTexture, pMap->GetDeviceTexture()) << iStage;
      EXPECT_EQ(pContext->GetStage(iStage).b2D != 0, bAnySize) << iStage;
      // A rectangle is read in texels.
      EXPECT_EQ(pDevice->HasStageTextureMatrix(iStage), !bAnySize) << iStage;
      if (!bAnySize) {
        float const* m = pContext->GetStage(iStage).oTextureMatrix;
        EXPECT_EQ(m[0], 6.0f) << iStage;
        EXPECT_EQ(m[5], 4.0f) << iStage;
      }
    }
    // And the draw that applies them leaves the driver without a complaint.
    pDevice->FillPassLights(0, 0);
    ASSERT_TRUE(pDevice->SetupRS() && pDevice->SetupVPU() && pDevice->SetupFPU() && pDevice->SetupVPU2());
    pDevice->DrawPrimitives_GL();
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
    EXPECT_EQ(GLFunctionTable::oTheTable.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    pDevice->SetLightMap(nullptr);
    pDevice->SetMaterial(nullptr);
  }
}

// A base map red on its left half and blue on its right one, lit by a quarter-grey emissive colour,
// comes out doubled, half red and half blue, whatever its sides and whichever way it is drawn; moved
// half its width by the instance, both halves of the window show its clamped right half.
TEST_F(GFXDeviceTextureStagesTest, ABaseMapOfAnySidesDrawsItsTexelsWhereverTheyAreRead) {
  GFXVertexBuffer* pQuad = WindowQuad(false);
  struct Case {
    unsigned short w, h;
    float fOffset;
    unsigned int aExpected[2];
  };
  Case const aCases[] = {
      {8, 4, 0.0f, {0x800000u, 0x000080u}},  {6, 4, 0.0f, {0x800000u, 0x000080u}},
      {10, 6, 0.0f, {0x800000u, 0x000080u}}, {6, 4, 0.5f, {0x000080u, 0x000080u}}, {8, 4, 0.5f, {0x000080u, 0x000080u}},
  };
  for (Way const& oWay : kWays) {
    SetAnySize(oWay.bAnySize);
    for (Case const& c : aCases) {
      GFXTexture* pMap = Halves(c.w, c.h, kRed, kBlue);
      GFXMaterial* pMaterial = Material();
      pMaterial->SetEmissive(GFXColor(0x404040FFu));
      pMaterial->SetBaseMap(pMap);
      oBaseOffset = Vector2(c.fOffset, 0.0f);
      std::vector<unsigned int> const aPixels = DrawWindow(pMaterial, pQuad, oWay.bPrograms);
      for (unsigned int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Testing::NearColour(aPixels[i], c.aExpected[i], 3))
            << c.w << "x" << c.h << " moved " << c.fOffset << ", " << oWay.pName << ", pixel " << i << ": " << std::hex
            << aPixels[i] << " for " << c.aExpected[i];
      }
    }
  }
}

// A lightmap adds to the lit colour, and the sum doubled modulates the white dummy base: a black
// emissive colour and a lightmap texel L give 2 L, whatever the lightmap's sides.
TEST_F(GFXDeviceTextureStagesTest, ALightmapOfAnySidesModulatesWhereverItIsRead) {
  GFXVertexBuffer* pQuad = WindowQuad(true);
  unsigned int const iLeft = 0x402010u, iRight = 0x104020u;
  struct Case {
    unsigned short w, h;
  };
  for (Way const& oWay : kWays) {
    SetAnySize(oWay.bAnySize);
    for (Case const c : {Case{8, 4}, Case{6, 4}, Case{12, 5}}) {
      GFXTexture* pLightMap = Halves(c.w, c.h, iLeft, iRight);
      GFXMaterial* pMaterial = Material();
      pMaterial->SetEmissive(GFXColor(0x000000FFu));
      pMaterial->SetAmbient(GFXColor(0x000000FFu));
      pMaterial->SetPreLightingReceiver(true);
      pMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
      std::vector<unsigned int> const aPixels = DrawWindow(pMaterial, pQuad, oWay.bPrograms, pLightMap);
      for (unsigned int i = 0; i < 2; ++i) {
        unsigned int const iExpected = 2 * (i == 0 ? iLeft : iRight);
        EXPECT_TRUE(Testing::NearColour(aPixels[i], iExpected, 3))
            << c.w << "x" << c.h << ", " << oWay.pName << ", pixel " << i << ": " << std::hex << aPixels[i] << " for "
            << iExpected;
      }
    }
  }
}

// A lightmap on unit 0 and a base map on unit 1, each a 2D or a rectangle texture: the program
// reads each unit by its own target, so the two kinds of binding are two programs, and the base
// red and blue halves come out times twice the lightmap's texels either way.
TEST_F(GFXDeviceTextureStagesTest, ARectangleUnitIsReadAsARectangleByAProgramOfItsOwn) {
  GFXVertexBuffer* pQuad = WindowQuad(true);
  struct Case {
    bool bAnySize;
    unsigned short iLightMapWidth, iBaseWidth;
    bool aRectangle[2];  // per unit
  };
  Case const aCases[] = {
      {true, 6, 6, {false, false}}, {false, 8, 8, {false, false}}, {false, 6, 8, {true, false}},
      {false, 8, 6, {false, true}}, {false, 6, 6, {true, true}},
  };
  std::vector<unsigned int> aKeys;
  for (Case const& c : aCases) {
    SCOPED_TRACE(::testing::Message() << "lightmap " << c.iLightMapWidth << "x4, base " << c.iBaseWidth << "x4"
                                      << (c.bAnySize ? ", any size" : ", powers of two only"));
    SetAnySize(c.bAnySize);
    GFXTexture* pLightMap = Halves(c.iLightMapWidth, 4, 0x402010u, 0x104020u);
    GFXMaterial* pMaterial = Material();
    pMaterial->SetEmissive(GFXColor(0x000000FFu));
    pMaterial->SetAmbient(GFXColor(0x000000FFu));
    pMaterial->SetBaseMap(Halves(c.iBaseWidth, 4, kRed, kBlue));
    pMaterial->SetPreLightingReceiver(true);
    pMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
    std::vector<unsigned int> const aPixels = DrawWindow(pMaterial, pQuad, true, pLightMap);
    EXPECT_TRUE(Testing::NearColour(aPixels[0], 0x800000u, 3)) << std::hex << aPixels[0];
    EXPECT_TRUE(Testing::NearColour(aPixels[1], 0x000040u, 3)) << std::hex << aPixels[1];

    unsigned int const iKey = pDevice->GetGenericFragmentProgramID(pDevice->GetFPUConfig());
    std::string const sText = pDevice->GenGenericFragmentProgramString_ARBFP(iKey, false);
    for (unsigned int u : {0u, 1u}) {
      std::string const sRead = "texture[" + std::to_string(u) + "], " + (c.aRectangle[u] ? "RECT;" : "2D;");
      EXPECT_NE(sText.find(sRead), std::string::npos) << u << "\n" << sText;
    }
    aKeys.push_back(iKey);
  }
  // The two all-2D bindings share their program; every other binding has a program of its own.
  EXPECT_EQ(aKeys[0], aKeys[1]);
  for (std::size_t i = 1; i < aKeys.size(); ++i) {
    for (std::size_t j = i + 1; j < aKeys.size(); ++j) EXPECT_NE(aKeys[i], aKeys[j]) << i << " " << j;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
