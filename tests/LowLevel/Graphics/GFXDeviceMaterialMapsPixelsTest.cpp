// How a material's maps show: base and effect maps combined by the texture effect type, a lightmap
// lighting the base map, and the base map's coordinates moved by its modifier, in pictures drawn
// through the device's main draw on llvmpipe, each pixel compared with the colour computed here
// from the texels: a quad over the 64 by 64 window, unlit, its emissive grey (128 of 255) doubled on
// output, drawn over black with the base map's alpha blending.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned short kSide = 64;

struct RGBA {
  float r, g, b, a;
};

RGBA Colour(unsigned int iRGBA) {
  return RGBA{((iRGBA >> 24) & 0xFF) / 255.0f, ((iRGBA >> 16) & 0xFF) / 255.0f, ((iRGBA >> 8) & 0xFF) / 255.0f,
              (iRGBA & 0xFF) / 255.0f};
}

float Saturate(float f) { return std::clamp(f, 0.0f, 1.0f); }

// A colour blended by its alpha over black, as the 8-bit window stores it.
unsigned int OverBlack(RGBA const& c) {
  auto Byte = [&](float f) { return unsigned(std::lround(Saturate(f) * Saturate(c.a) * 255.0f)); };
  return (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

class GFXDeviceMaterialMapsPixelsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    ASSERT_TRUE(pDevice->UseFragmentPrograms());
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 4, pQuad));
    float const aCorners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {-1, 1, 0, 1}, {1, 1, 1, 1}};
    ASSERT_TRUE(pQuad->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < 4; ++i) {
      pQuad->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
      pQuad->SetNormal(i, 0.0f, 0.0f, 1.0f);
      pQuad->SetTexCoord(i, 0, aCorners[i][2], aCorners[i][3]);
    }
    pQuad->Unlock();
    pMaterial = GFXMaterial::CreateTemporary();
    pMaterial->SetEmissive(GFXColor(0x808080FFu));
    pMaterial->SetAmbient(GFXColor(0x000000FFu));
    pMaterial->SetOpacity(1.0f);
    pMaterial->SetBaseMapAlphaMode(GFXMaterial::kTextureAlphaModeBlend);
    pMaterial->SetTextureFilteringMode(GFXMaterial::kTextureFilteringModeNearest);
    pMaterial->SetTextureAddressingMode(GFXMaterial::kTextureAddressingModeClamp);
  }
  void TearDown() override {
    for (GFXTexture* p : aTextures) p->Release();
    if (pQuad) pQuad->Release();
    if (pMaterial) pMaterial->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  // An 8 by 8 texture, its left half one 0xRRGGBBAA colour and its right half another.
  GFXTexture* Texture(unsigned int iLeft, unsigned int iRight) {
    std::vector<unsigned char> aTexels;
    for (unsigned int i = 0; i < 64; ++i) {
      unsigned int const t = (i % 8) < 4 ? iLeft : iRight;
      aTexels.insert(aTexels.end(), {static_cast<unsigned char>(t >> 24), static_cast<unsigned char>(t >> 16),
                                     static_cast<unsigned char>(t >> 8), static_cast<unsigned char>(t)});
    }
    GFXTexture* p = GFXTexture::CreateTemporary();
    EXPECT_TRUE(p->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), aTexels.data(),
                                 GFXTexture::kFormatR8G8B8A8, false));
    aTextures.push_back(p);
    return p;
  }

  // Draws the quad with the material and answers the window's pixels, bottom row first.
  std::vector<unsigned int> Draw(GFXVertexBuffer* pLightMapSource = nullptr, GFXTexture* pLightMap = nullptr,
                                 GFXVertexBuffer* pColors = nullptr) {
    Matrix44 oIdentity;
    oIdentity.SetIdentity();
    pDevice->SetClearColor(GFXColor(0x000000FFu));
    EXPECT_TRUE(pDevice->BeginScene(true));
    pDevice->SetGlobalAmbient(GFXColor(0x000000FFu));
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetModelMatrix(oIdentity);
    pDevice->SetVertexSource(pQuad);
    pDevice->SetIndexSource(nullptr);
    pDevice->SetColorSource(pColors);
    pDevice->SetLightMapSource(pLightMapSource);
    pDevice->SetLightMap(pLightMap);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);
    pDevice->SetMaterial(pMaterial);
    pDevice->ResetMaterialOverrides();
    EXPECT_TRUE(pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f));
    GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
    std::vector<unsigned int> a = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
    pDevice->EndScene();
    return a;
  }

  GFXDevice* pDevice = nullptr;
  GFXMaterial* pMaterial = nullptr;
  GFXVertexBuffer* pQuad = nullptr;
  std::vector<GFXTexture*> aTextures;
};

// The vertex colour (the emissive 128 of 255) times two: a texel comes out about as it is.
constexpr float kLight = 2.0f * 128.0f / 255.0f;

// Solid base and effect maps, each effect type against the colour its arithmetic gives: modulate
// multiplies, decal lays the effect over the base by the effect's alpha, add adds, burst adds the
// effect after the lighting, the alpha map multiplies the alpha, and overlay lays the doubled base
// over the effect by the combined alpha.
TEST_F(GFXDeviceMaterialMapsPixelsTest, EachEffectTypeCombinesTheTwoMapsByItsOwnRule) {
  unsigned int const iBase = 0x60A0C0FFu, iEffect = 0xC0804080u;
  RGBA const B = Colour(iBase), E = Colour(iEffect);
  pMaterial->SetBaseMap(Texture(iBase, iBase));
  pMaterial->SetEffectMap(Texture(iEffect, iEffect));
  using M = GFXMaterial;
  auto Each = [](RGBA const& a, RGBA const& b, float (*f)(float, float)) {
    return RGBA{f(a.r, b.r), f(a.g, b.g), f(a.b, b.b), a.a};
  };
  auto Lit = [](RGBA c) {
    c.r *= kLight, c.g *= kLight, c.b *= kLight;
    return c;
  };
  struct Case {
    M::TextureEffectType eType;
    RGBA oExpected;
  };
  Case const aCases[] = {
      {M::kTextureEffectTypeModulate, Lit(Each(B, E, [](float b, float e) { return b * e; }))},
      {M::kTextureEffectTypeDecal, Lit(RGBA{E.a * E.r + (1 - E.a) * B.r, E.a * E.g + (1 - E.a) * B.g,
                                            E.a * E.b + (1 - E.a) * B.b, B.a})},
      {M::kTextureEffectTypeAdd, Lit(Each(B, E, [](float b, float e) { return b + e; }))},
      {M::kTextureEffectTypeBurst,
       Each(B, E, [](float b, float e) { return 2.0f * Saturate(b * 128.0f / 255.0f + e); })},
      {M::kTextureEffectTypeAlphaMap, Lit(RGBA{B.r, B.g, B.b, B.a * E.a})},
      {M::kTextureEffectTypeOverlay, [&] {
         float const a = B.a * E.a;
         RGBA const L = Lit(B);
         return RGBA{a * Saturate(L.r) + (1 - a) * E.r, a * Saturate(L.g) + (1 - a) * E.g,
                     a * Saturate(L.b) + (1 - a) * E.b, a};
       }()},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(int(oCase.eType));
    pMaterial->SetTextureEffectType(oCase.eType);
    std::vector<unsigned int> const a = Draw();
    ASSERT_EQ(a.size(), std::size_t(kSide) * kSide);
    unsigned int const iExpected = OverBlack(oCase.oExpected);
    for (unsigned int p : {32u * kSide + 32u, 5u * kSide + 58u}) {
      EXPECT_TRUE(Testing::NearColour(a[p], iExpected, 3)) << std::hex << a[p] << " not " << iExpected;
    }
  }
}

// Vertex alpha: the vertices' alpha picks between the base map (alpha 1) and the effect map (alpha 0).
TEST_F(GFXDeviceMaterialMapsPixelsTest, VertexAlphaPicksBetweenTheBaseAndTheEffectMap) {
  unsigned int const iBase = 0x60A0C0FFu, iEffect = 0xC08040FFu;
  RGBA const B = Colour(iBase), E = Colour(iEffect);
  pMaterial->SetBaseMap(Texture(iBase, iBase));
  pMaterial->SetEffectMap(Texture(iEffect, iEffect));
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeVertexAlpha);
  GFXVertexBuffer* pColors = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageStatic, 4, pColors));
  ASSERT_TRUE(pColors->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < 4; ++i) pColors->SetColorRGBA(i, GFXColor(0xFFFFFF40u));
  pColors->Unlock();
  float const a = 0x40 / 255.0f;
  unsigned int const iExpected = OverBlack(RGBA{(a * B.r + (1 - a) * E.r) * kLight, (a * B.g + (1 - a) * E.g) * kLight,
                                                (a * B.b + (1 - a) * E.b) * kLight, 1.0f});
  std::vector<unsigned int> const v = Draw(nullptr, nullptr, pColors);
  pColors->Release();
  ASSERT_EQ(v.size(), std::size_t(kSide) * kSide);
  EXPECT_TRUE(Testing::NearColour(v[32 * kSide + 32], iExpected, 3)) << std::hex << v[32 * kSide + 32] << " not " << iExpected;
}

// Distortion: the effect's red minus its green, times the effect intensity, shifts where the base
// map is read; here by 0.375 to the right, so the left quarter of a base map of two halves shows
// its left half, and the next quarter already its right half.
TEST_F(GFXDeviceMaterialMapsPixelsTest, DistortionShiftsTheBaseMapByTheEffectsRedMinusGreen) {
  unsigned int const iLeft = 0x20C040FFu, iRight = 0xC04020FFu;
  pMaterial->SetBaseMap(Texture(iLeft, iRight));
  // Red 160 and green 64: (160 - 64) / 255 = 0.376.
  pMaterial->SetEffectMap(Texture(0xA04000FFu, 0xA04000FFu));
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeDistortion);
  std::vector<unsigned int> const a = Draw();
  ASSERT_EQ(a.size(), std::size_t(kSide) * kSide);
  auto Expected = [](unsigned int iTexel) {
    RGBA c = Colour(iTexel);
    c.r *= kLight, c.g *= kLight, c.b *= kLight;
    return OverBlack(c);
  };
  // u = 0.04 reads 0.42 (left half); u = 0.23 reads 0.61 (right half).
  for (auto [x, iTexel] : {std::pair{2u, iLeft}, std::pair{15u, iRight}}) {
    unsigned int const p = a[8 * kSide + x];
    EXPECT_TRUE(Testing::NearColour(p, Expected(iTexel), 3)) << x << ": " << std::hex << p;
  }
}

// A lightmap lights a pre-lit material instead of its emissive colour: the base map times the
// lightmap's texel, doubled, through the programs and through the fixed pipeline's combiners.
TEST_F(GFXDeviceMaterialMapsPixelsTest, ALightmapLightsTheBaseMapByItsTexels) {
  unsigned int const iBase = 0xF0A060FFu, iLightMap = 0x4080C0FFu;
  RGBA const B = Colour(iBase), L = Colour(iLightMap);
  pMaterial->SetBaseMap(Texture(iBase, iBase));
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeBaseOnly);
  pMaterial->SetPreLightingReceiver(true);
  pMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
  GFXTexture* pLightMap = Texture(iLightMap, iLightMap);
  GFXVertexBuffer* pCoordinates = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatT, GFXVertexBuffer::kUsageStatic, 4, pCoordinates));
  ASSERT_TRUE(pCoordinates->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < 4; ++i) pCoordinates->SetTexCoord(i, 0, float(i % 2), float(i / 2));
  pCoordinates->Unlock();
  unsigned int const iExpected = OverBlack(RGBA{2 * B.r * L.r, 2 * B.g * L.g, 2 * B.b * L.b, 1.0f});
  for (bool bPrograms : {true, false}) {
    SCOPED_TRACE(bPrograms ? "programs" : "fixed pipeline");
    EXPECT_EQ(pDevice->EnableVertexPrograms(bPrograms), bPrograms);
    EXPECT_EQ(pDevice->EnableFragmentPrograms(bPrograms), bPrograms);
    std::vector<unsigned int> const a = Draw(pCoordinates, pLightMap);
    ASSERT_EQ(a.size(), std::size_t(kSide) * kSide);
    EXPECT_TRUE(Testing::NearColour(a[32 * kSide + 32], iExpected, 3)) << std::hex << a[32 * kSide + 32] << " not " << iExpected;
  }
  pCoordinates->Release();
}

// A modifier's offset wave moves the base map's coordinates: u reads u + 0.25, so the line between
// the map's halves moves from the window's middle to its first quarter, through the vertex program's
// texture matrix and through the fixed pipeline's.
TEST_F(GFXDeviceMaterialMapsPixelsTest, AnOffsetWaveMovesTheBaseMapsCoordinates) {
  unsigned int const iLeft = 0x20C040FFu, iRight = 0xC04020FFu;
  pMaterial->SetBaseMap(Texture(iLeft, iRight));
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeBaseOnly);
  ASSERT_TRUE(pMaterial->CreateBaseMapModifier());
  GFXMaterial::TextureMappingModifier* pModifier = pMaterial->GetBaseMapModifier();
  pModifier->iWaveFlags = GFXMaterial::kWaveFlagOffsetU;
  pModifier->oOffsetU.SetBase(0.25f);
  auto Expected = [](unsigned int iTexel) {
    RGBA c = Colour(iTexel);
    c.r *= kLight, c.g *= kLight, c.b *= kLight;
    return OverBlack(c);
  };
  for (bool bPrograms : {true, false}) {
    SCOPED_TRACE(bPrograms ? "programs" : "fixed pipeline");
    EXPECT_EQ(pDevice->EnableVertexPrograms(bPrograms), bPrograms);
    EXPECT_EQ(pDevice->EnableFragmentPrograms(bPrograms), bPrograms);
    std::vector<unsigned int> const a = Draw();
    ASSERT_EQ(a.size(), std::size_t(kSide) * kSide);
    // u = 0.13 reads 0.38 (left half), u = 0.38 reads 0.63 (right half).
    for (auto [x, iTexel] : {std::pair{8u, iLeft}, std::pair{24u, iRight}, std::pair{40u, iRight}}) {
      unsigned int const p = a[32 * kSide + x];
      EXPECT_TRUE(Testing::NearColour(p, Expected(iTexel), 3)) << x << ": " << std::hex << p;
    }
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
