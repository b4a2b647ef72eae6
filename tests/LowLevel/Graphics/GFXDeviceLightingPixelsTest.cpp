// Lit and fogged pictures checked against values computed here from the scene's own numbers, not
// against a picture the engine wrote: a grid of quads over the whole 64 by 64 window, drawn through
// the device's main draw on llvmpipe, lit by a point or a directional light per pixel (generated
// fragment programs), per vertex (generated vertex programs) and by the fixed pipeline, with and
// without a normal map, with a white specular highlight (also under a normal map); and exponential
// distance and height fog over a flat colour.
//
// The expected colour of each pixel follows the pipeline's arithmetic: the lit colour is doubled on
// output, a point light fades as saturate(1 - (d x inverse range)^2) in the programs and as
// 1 / (1 + k d + k d^2) in the fixed pipeline, and fog mixes in its colour by exp(-density x depth).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned short kSide = 64;
// Cells of the grid along each side: the per-vertex cases interpolate between their corners.
constexpr unsigned int kCells = 8;

struct RGB {
  float r, g, b;
};

// A colour as the 8-bit framebuffer stores it.
unsigned int Quantised(RGB const& c) {
  auto Byte = [](float f) { return unsigned(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
  return (Byte(c.r) << 16) | (Byte(c.g) << 8) | Byte(c.b);
}

float Saturate(float f) { return std::clamp(f, 0.0f, 1.0f); }

// The window's -1..1 position of a pixel's centre.
float Coordinate(unsigned int iPixel) { return (float(iPixel) + 0.5f) * 2.0f / kSide - 1.0f; }

class GFXDeviceLightingPixelsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    ASSERT_TRUE(pDevice->UseVertexPrograms());
    ASSERT_TRUE(pDevice->UseFragmentPrograms());
    pMaterial = GFXMaterial::CreateTemporary();
    pMaterial->SetEmissive(GFXColor(0x000000FFu));
    pMaterial->SetAmbient(GFXColor(0x000000FFu));
    pMaterial->SetDiffuse(GFXColor(kDiffuse << 8 | 0xFFu));
    pMaterial->SetSpecular(GFXColor(0x000000FFu));
    pMaterial->SetOpacity(1.0f);
    pMaterial->SetTextureFilteringMode(GFXMaterial::kTextureFilteringModeNearest);
  }
  void TearDown() override {
    if (pGrid) pGrid->Release();
    if (pTangents) pTangents->Release();
    if (pMaterial) pMaterial->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }

  // The grid over the window at z = 0 (or at the depth given), facing +z, each vertex with the
  // normal the function gives for its position.
  void MakeGrid(std::function<Vector3(float, float)> const& fNormal, float fScale = 1.0f, float fDepth = 0.0f) {
    if (pGrid) pGrid->Release();
    pGrid = nullptr;
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic,
                                        kCells * kCells * 6, pGrid));
    ASSERT_TRUE(pGrid->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    unsigned int v = 0;
    for (unsigned int j = 0; j < kCells; ++j) {
      for (unsigned int i = 0; i < kCells; ++i) {
        // Two triangles, counter-clockwise seen from +z, split along the rising diagonal.
        unsigned int const aCorners[6][2] = {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j}, {i + 1, j + 1}, {i, j + 1}};
        for (auto const& c : aCorners) {
          float const x = GridCoordinate(c[0]), y = GridCoordinate(c[1]);
          Vector3 const n = fNormal(x, y);
          pGrid->SetPosition(v, x * fScale, y * fScale, fDepth);
          pGrid->SetNormal(v, n.x, n.y, n.z);
          pGrid->SetTexCoord(v, 0, (x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f);
          ++v;
        }
      }
    }
    pGrid->Unlock();
  }
  static float GridCoordinate(unsigned int i) { return float(i) * 2.0f / kCells - 1.0f; }

  // Tangents along +x for the grid, for the normal-mapped draws.
  void MakeTangents() {
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatTangent, GFXVertexBuffer::kUsageStatic,
                                        kCells * kCells * 6, pTangents));
    ASSERT_TRUE(pTangents->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int v = 0; v < kCells * kCells * 6; ++v) pTangents->SetTangent(v, 1.0f, 0.0f, 0.0f, 1.0f);
    pTangents->Unlock();
  }

  // A normal map of 2 by 2 equal texels, given to the material: three channels, whose rows of 6
  // bytes follow each other unpadded, or four; null when it cannot be made. The caller releases it.
  GFXTexture* SetNormalMap(unsigned char const (&aTexel)[4], bool bAlpha) {
    unsigned int const iBytes = bAlpha ? 4 : 3;
    std::vector<unsigned char> aTexels;
    for (unsigned int i = 0; i < 4; ++i) aTexels.insert(aTexels.end(), aTexel, aTexel + iBytes);
    GFXTexture* pMap = GFXTexture::CreateTemporary();
    bool const bMade = bAlpha ? pMap->CreateColor32(2, 2, GFXTexture::kUsageStatic, GFXColor(0u), aTexels.data(),
                                                    GFXTexture::kFormatR8G8B8A8, false)
                              : pMap->CreateColor24(2, 2, GFXTexture::kUsageStatic, GFXColor(0u), aTexels.data(),
                                                    GFXTexture::kFormatR8G8B8, false);
    if (!bMade) {
      pMap->Release();
      return nullptr;
    }
    pMaterial->SetNormalMap(pMap);
    return pMap;
  }
  static float Unpack(unsigned char i) { return i * 2.0f / 255.0f - 1.0f; }

  // Draws the grid with the material through the device's main draw, identity matrices unless the
  // projection is given, and answers the window's pixels.
  std::vector<unsigned int> Draw(std::vector<GFXLight> const& aLights, Matrix44 const* pProj = nullptr) {
    Matrix44 oIdentity;
    oIdentity.SetIdentity();
    pDevice->SetClearColor(GFXColor(0x000000FFu));
    EXPECT_TRUE(pDevice->BeginScene(true));
    for (GFXLight const& oLight : aLights) pDevice->AddLight(&oLight);
    pDevice->SetGlobalAmbient(GFXColor(0x000000FFu));
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(pProj ? *pProj : oIdentity);
    pDevice->SetModelMatrix(oIdentity);
    pDevice->SetVertexSource(pGrid);
    pDevice->SetTangentSource(pTangents);
    pDevice->SetIndexSource(nullptr);
    pDevice->SetColorSource(nullptr);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
    pDevice->SetMaterial(pMaterial);
    pDevice->ResetMaterialOverrides();
    EXPECT_TRUE(pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f));
    GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
    std::vector<unsigned int> aPixels = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
    pDevice->EndScene();
    return aPixels;
  }

  // Compares every fourth pixel with its expected colour; lists the first few that differ.
  static void ExpectPixels(std::vector<unsigned int> const& aPixels, std::function<RGB(unsigned, unsigned)> const& fExpected,
                           int iTolerance) {
    ASSERT_EQ(aPixels.size(), std::size_t(kSide) * kSide);
    unsigned int iOff = 0;
    std::ostringstream oReport;
    for (unsigned int y = 1; y < kSide; y += 4) {
      for (unsigned int x = 1; x < kSide; x += 4) {
        unsigned int const iPixel = aPixels[y * kSide + x], iExpected = Quantised(fExpected(x, y));
        if (Testing::NearColour(iPixel, iExpected, iTolerance)) continue;
        if (++iOff <= 6) oReport << " (" << x << "," << y << ") " << std::hex << iPixel << " not " << iExpected << std::dec;
      }
    }
    EXPECT_EQ(iOff, 0u) << "pixels off:" << oReport.str();
  }

  // The light's colour times the material's diffuse, doubled on output, times the light's term.
  static RGB Lit(unsigned int iLight, float fTerm) {
    auto Channel = [&](int iShift) {
      return 2.0f * float((kDiffuse >> iShift) & 0xFF) / 255.0f * float((iLight >> (iShift + 8)) & 0xFF) / 255.0f * fTerm;
    };
    return RGB{Channel(16), Channel(8), Channel(0)};
  }

  // A per-vertex term interpolated over the grid's triangle under the pixel, as the rasteriser does.
  static float Interpolated(unsigned int x, unsigned int y, std::function<float(float, float)> const& fTerm) {
    float const fx = (Coordinate(x) + 1.0f) * 0.5f * kCells, fy = (Coordinate(y) + 1.0f) * 0.5f * kCells;
    unsigned int const i = std::min(unsigned(fx), kCells - 1), j = std::min(unsigned(fy), kCells - 1);
    float const s = fx - float(i), t = fy - float(j);
    auto At = [&](unsigned int a, unsigned int b) { return fTerm(GridCoordinate(a), GridCoordinate(b)); };
    float const c00 = At(i, j), c10 = At(i + 1, j), c11 = At(i + 1, j + 1), c01 = At(i, j + 1);
    return s >= t ? c00 + s * (c10 - c00) + t * (c11 - c10) : c00 + t * (c01 - c00) + s * (c11 - c01);
  }

  // 96 of 255: twice a full light stays below white, so no term is clipped.
  static constexpr unsigned int kDiffuse = 0x606060u;
  GFXDevice* pDevice = nullptr;
  GFXMaterial* pMaterial = nullptr;
  GFXVertexBuffer* pGrid = nullptr;
  GFXVertexBuffer* pTangents = nullptr;
};

GFXLight PointLight(Vector3 const& oAt, float fInverseRange, unsigned int iColour) {
  GFXLight oLight;
  oLight.iKind = GFXLight::kKindPoint;
  oLight.oVector = oAt;
  oLight.fAttenuation = fInverseRange;
  oLight.oColor = GFXColor(iColour);
  return oLight;
}

GFXLight DirectionalLight(Vector3 const& oDirection, unsigned int iColour) {
  GFXLight oLight;
  oLight.iKind = GFXLight::kKindDirectional;
  oLight.oVector = oDirection;
  oLight.fAttenuation = 0.0f;
  oLight.oColor = GFXColor(iColour);
  return oLight;
}

// A point light above the window's middle, whose range ends inside the window: per pixel the
// light fades with distance, and the corners beyond its range stay black.
TEST_F(GFXDeviceLightingPixelsTest, APointLightPerPixelFadesByItsInverseRange) {
  Vector3 const oAt(0.3f, -0.2f, 0.6f);
  float const fInverseRange = 0.9f;
  unsigned int const iColour = 0xFFC864FFu;
  MakeGrid([](float, float) { return Vector3(0.0f, 0.0f, 1.0f); });
  pMaterial->SetUsePerPixelDynLighting(true);
  pDevice->EnablePerPixelLighting(true);
  std::vector<unsigned int> const aPixels = Draw({PointLight(oAt, fInverseRange, iColour)});
  ExpectPixels(aPixels, [&](unsigned int x, unsigned int y) {
    Vector3 const L(oAt.x - Coordinate(x), oAt.y - Coordinate(y), oAt.z);
    float const d = std::sqrt(L.x * L.x + L.y * L.y + L.z * L.z);
    float const fFade = Saturate(1.0f - (d * fInverseRange) * (d * fInverseRange));
    return Lit(iColour, Saturate(L.z / d) * fFade);
  }, 3);
  // The corner is out of range, the pixel under the light is not.
  EXPECT_EQ(aPixels[(kSide - 1) * kSide], 0u);
  EXPECT_GT(aPixels[25 * kSide + 41] >> 16, 60u);
}

// The same light computed at the grid's corners by the generated vertex program, which fades it the
// same way, and by the fixed pipeline, whose light fades as 1 / (1 + k d + k d^2).
TEST_F(GFXDeviceLightingPixelsTest, APointLightPerVertexFadesByItsInverseRangeInProgramsAndFixedPipeline) {
  Vector3 const oAt(-0.4f, 0.3f, 0.5f);
  float const fInverseRange = 0.8f;
  unsigned int const iColour = 0xE0FF80FFu;
  MakeGrid([](float, float) { return Vector3(0.0f, 0.0f, 1.0f); });
  auto Distance = [&](float x, float y) {
    return std::sqrt((oAt.x - x) * (oAt.x - x) + (oAt.y - y) * (oAt.y - y) + oAt.z * oAt.z);
  };
  for (bool bPrograms : {true, false}) {
    SCOPED_TRACE(bPrograms ? "vertex programs" : "fixed pipeline");
    EXPECT_EQ(pDevice->EnableVertexPrograms(bPrograms), bPrograms);
    EXPECT_EQ(pDevice->EnableFragmentPrograms(bPrograms), bPrograms);
    auto Term = [&](float x, float y) {
      float const d = Distance(x, y), fFacing = oAt.z / d;
      float const fFade = bPrograms ? std::max(1.0f - (d * fInverseRange) * (d * fInverseRange), 0.0f)
                                    : 1.0f / (1.0f + fInverseRange * d + fInverseRange * d * d);
      return fFacing * fFade;
    };
    std::vector<unsigned int> const aPixels = Draw({PointLight(oAt, fInverseRange, iColour)});
    ExpectPixels(aPixels, [&](unsigned int x, unsigned int y) { return Lit(iColour, Interpolated(x, y, Term)); }, 3);
  }
}

// A directional light per pixel over normals that bend toward the window's edges: each pixel is lit
// by its own interpolated and renormalised normal. A normal map tilted toward +x in the surface's
// tangent space turns the flat grid toward a directional light from +x and toward a point light.
TEST_F(GFXDeviceLightingPixelsTest, PerPixelLightFollowsTheNormalsAndTheNormalMaps) {
  unsigned int const iColour = 0xFFFFFFFFu;
  pMaterial->SetUsePerPixelDynLighting(true);
  pDevice->EnablePerPixelLighting(true);
  {
    SCOPED_TRACE("bent normals");
    Vector3 const oDirection = Vector3(0.3f, -0.5f, -1.0f).Normalize();
    auto Normal = [](float x, float y) { return Vector3(0.6f * x, 0.6f * y, 1.0f).Normalize(); };
    MakeGrid(Normal);
    ExpectPixels(Draw({DirectionalLight(oDirection, iColour)}), [&](unsigned int x, unsigned int y) {
      // The normal of the pixel: the corners' normals interpolated, then made unit again.
      Vector3 n(Interpolated(x, y, [&](float a, float b) { return Normal(a, b).x; }),
                Interpolated(x, y, [&](float a, float b) { return Normal(a, b).y; }),
                Interpolated(x, y, [&](float a, float b) { return Normal(a, b).z; }));
      n.Normalize();
      return Lit(iColour, Saturate(-(n.x * oDirection.x + n.y * oDirection.y + n.z * oDirection.z)));
    }, 3);
  }
  // Normal maps of 2 by 2 texels tilted toward +x in the surface's tangent space, which turns the
  // flat grid toward a light from +x: one of three channels (204, 128, 255, about (0.6, 0, 1)), whose
  // rows of 6 bytes follow each other unpadded, and one with alpha, which holds x in its alpha and y
  // in its green and has z made so that the normal is unit.
  MakeGrid([](float, float) { return Vector3(0.0f, 0.0f, 1.0f); });
  MakeTangents();
  struct Case {
    char const* pName;
    bool bAlpha;
    unsigned char aTexel[4];
  };
  for (Case const& oCase : {Case{"normal map", false, {204, 128, 255, 0}}, Case{"normal map with alpha", true, {0, 128, 0, 204}}}) {
    SCOPED_TRACE(oCase.pName);
    GFXTexture* pMap = SetNormalMap(oCase.aTexel, oCase.bAlpha);
    ASSERT_NE(pMap, nullptr);
    Vector3 n;
    if (oCase.bAlpha) {
      n.x = Unpack(oCase.aTexel[3]), n.y = Unpack(oCase.aTexel[1]);
      n.z = std::sqrt(1.0f - n.x * n.x - n.y * n.y);
    } else {
      n = Vector3(Unpack(oCase.aTexel[0]), Unpack(oCase.aTexel[1]), Unpack(oCase.aTexel[2]));
    }
    n.Normalize();
    // Light from +x and above; in tangent space (x along the tangent, z along the normal) it keeps
    // its x and z.
    Vector3 const oDirection = Vector3(-1.0f, 0.0f, -1.0f).Normalize();
    float const fMapped = Saturate(-(n.x * oDirection.x + n.z * oDirection.z));
    std::vector<unsigned int> const aPixels = Draw({DirectionalLight(oDirection, iColour)});
    ExpectPixels(aPixels, [&](unsigned int, unsigned int) { return Lit(iColour, fMapped); }, 3);
    // Against the flat normal the map makes a visible difference.
    EXPECT_GT(fMapped - 0.7071f, 0.2f);
    // A point light to the left: the map turns the pixels right of it toward it and those left of it
    // away, on top of its fading. In tangent space the light keeps x and z and its y turns over, the
    // bitangent being the tangent crossed with the normal.
    Vector3 const oAt(-0.5f, 0.1f, 0.7f);
    float const fInverseRange = 0.6f;
    ExpectPixels(Draw({PointLight(oAt, fInverseRange, iColour)}), [&](unsigned int x, unsigned int y) {
      Vector3 const L(oAt.x - Coordinate(x), oAt.y - Coordinate(y), oAt.z);
      float const d = std::sqrt(L.x * L.x + L.y * L.y + L.z * L.z);
      float const fFacing = Saturate((n.x * L.x - n.y * L.y + n.z * L.z) / d);
      return Lit(iColour, fFacing * Saturate(1.0f - (d * fInverseRange) * (d * fInverseRange)));
    }, 3);
    pMaterial->SetNormalMap(nullptr);
    pMap->Release();
  }
}

// A white specular colour adds each light's highlight, (N.H) to the shininess x 128, to its diffuse
// term, both faded alike for a point light, the sum saturated before it is doubled; the half vector
// lies between the light and the viewer: the eye at the origin for a point light, a viewer along +z
// for a directional one. The grid of bent normals fills a perspective view at depth 2, so that the
// eye looks at each point from its own direction; per pixel in the generated fragment program, per
// vertex in the generated vertex program (the exponent cut to an integer there), the light dim so
// that the highlight shows above it. Under a normal map (on a flat grid, its tangent along +x) the
// light's direction and the half vector are both taken into tangent space, where y turns over, and
// meet the map's normal there; the map leans toward where the half vector points at the window's
// middle, so that the highlight is there.
TEST_F(GFXDeviceLightingPixelsTest, AWhiteSpecularAddsEachLightsHighlightAroundItsHalfVector) {
  float const fDepth = 2.0f;
  Matrix44 oProj;
  oProj.CreatePersp(std::atan(0.5f), std::atan(0.5f), 1.0f, 100.0f);
  auto Normal = [](float x, float y) { return Vector3(0.5f * x, 0.5f * y, 1.0f).Normalize(); };
  // The grid's point (x, y), -1..1 across the view.
  auto Point = [&](float x, float y) { return Vector3(0.5f * fDepth * x, 0.5f * fDepth * y, -fDepth); };
  MakeGrid(Normal, 0.5f * fDepth, -fDepth);
  pMaterial->SetSpecular(GFXColor(0xFFFFFFFFu));
  pMaterial->SetShininess(0.125f);
  float const fExponent = float(pMaterial->GetShininessByte()) / 255.0f * 128.0f;
  unsigned int const iColour = 0x404040FFu;
  float const fDiffuse = float(kDiffuse & 0xFF) / 255.0f * float(iColour >> 24) / 255.0f;
  Vector3 const oAt(0.4f, -0.3f, -1.2f);
  float const fInverseRange = 0.5f;
  Vector3 const oDirection = Vector3(-0.4f, 0.3f, -1.0f).Normalize();
  unsigned char const aTexel[4] = {156, 149, 250, 0};
  Vector3 oMapped(Unpack(aTexel[0]), Unpack(aTexel[1]), Unpack(aTexel[2]));
  oMapped.Normalize();
  auto Dot = [](Vector3 const& a, Vector3 const& b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  auto Unit = [](Vector3 v) { return v.Normalize(); };
  // The lit value (before the doubling) of a point of that normal, and of the faded highlight; the
  // light's direction and the half vector taken into the normal's space first.
  auto Term = [&](bool bPoint, Vector3 const& P, Vector3 const& N, float e, bool bTangentSpace) {
    Vector3 L = -oDirection, H = Unit(L + Vector3(0.0f, 0.0f, 1.0f));
    float fFade = 1.0f;
    if (bPoint) {
      Vector3 const oToLight = oAt - P;
      float const d = oToLight.Length();
      L = oToLight * (1.0f / d);
      H = Unit(L + Unit(-P));
      fFade = Saturate(1.0f - (d * fInverseRange) * (d * fInverseRange));
    }
    if (bTangentSpace) L.y = -L.y, H.y = -H.y;
    return Saturate((fDiffuse * Saturate(Dot(N, L)) + std::pow(Saturate(Dot(N, H)), e)) * fFade);
  };
  struct Case {
    char const* pName;
    bool bPoint, bPerPixel, bNormalMap;
  };
  for (Case const& c : {Case{"directional, per pixel", false, true, false}, Case{"point, per pixel", true, true, false},
                        Case{"directional, per vertex", false, false, false},
                        Case{"point, per vertex", true, false, false}, Case{"point, normal map", true, true, true}}) {
    SCOPED_TRACE(c.pName);
    GFXTexture* pMap = nullptr;
    if (c.bNormalMap) {
      MakeGrid([](float, float) { return Vector3(0.0f, 0.0f, 1.0f); }, 0.5f * fDepth, -fDepth);
      MakeTangents();
      pMap = SetNormalMap(aTexel, false);
      ASSERT_NE(pMap, nullptr);
    }
    pMaterial->SetUsePerPixelDynLighting(c.bPerPixel);
    pDevice->EnablePerPixelLighting(c.bPerPixel);
    GFXLight const oLight = c.bPoint ? PointLight(oAt, fInverseRange, iColour) : DirectionalLight(oDirection, iColour);
    std::vector<unsigned int> const aPixels = Draw({oLight}, &oProj);
    ExpectPixels(aPixels, [&](unsigned int x, unsigned int y) {
      float v = 0.0f;
      if (c.bNormalMap) {
        v = Term(c.bPoint, Point(Coordinate(x), Coordinate(y)), oMapped, fExponent, true);
      } else if (c.bPerPixel) {
        // The corners' normals interpolated, then made unit again.
        Vector3 n(Interpolated(x, y, [&](float a, float b) { return Normal(a, b).x; }),
                  Interpolated(x, y, [&](float a, float b) { return Normal(a, b).y; }),
                  Interpolated(x, y, [&](float a, float b) { return Normal(a, b).z; }));
        v = Term(c.bPoint, Point(Coordinate(x), Coordinate(y)), n.Normalize(), fExponent, false);
      } else {
        v = Interpolated(x, y, [&](float a, float b) {
          return Term(c.bPoint, Point(a, b), Normal(a, b), std::floor(fExponent), false);
        });
      }
      return RGB{2.0f * v, 2.0f * v, 2.0f * v};
    }, 3);
    // The highlight shows: somewhere it is brighter than the light alone could make it.
    EXPECT_GT(*std::max_element(aPixels.begin(), aPixels.end()) & 0xFF, unsigned(2.0f * fDiffuse * 255.0f) + 40);
    if (pMap) {
      pMaterial->SetNormalMap(nullptr);
      pMap->Release();
    }
  }
}

// Distance fog: the fixed pipeline's exponential fog (the only mode the OpenGL back end sets) mixes
// the fog colour in by f = exp(-density x depth) of each surface, with and without programs.
TEST_F(GFXDeviceLightingPixelsTest, ExponentialFogMixesInItsColourByDepthWithAndWithoutPrograms) {
  pMaterial->SetEmissive(GFXColor(0x406020FFu));
  pMaterial->SetUseFog(true);
  RGB const oSurface{2.0f * 0x40 / 255.0f, 2.0f * 0x60 / 255.0f, 2.0f * 0x20 / 255.0f};
  RGB const oFog{1.0f, 0.0f, 200.0f / 255.0f};
  float const fDensity = 0.35f;
  Matrix44 oProj;
  // A view half as wide as it is deep: from -0.5 to 0.5 at the near distance 1.
  oProj.CreatePersp(std::atan(0.5f), std::atan(0.5f), 1.0f, 100.0f);
  for (bool bPrograms : {true, false}) {
    SCOPED_TRACE(bPrograms ? "programs" : "fixed pipeline");
    EXPECT_EQ(pDevice->EnableVertexPrograms(bPrograms), bPrograms);
    EXPECT_EQ(pDevice->EnableFragmentPrograms(bPrograms), bPrograms);
    for (float fDepth : {1.5f, 3.0f, 6.0f}) {
      SCOPED_TRACE(fDepth);
      // A grid at that depth wide enough to fill the view.
      MakeGrid([](float, float) { return Vector3(0.0f, 0.0f, 1.0f); }, fDepth, -fDepth);
      pDevice->EnableFog(true);
      pDevice->SetFogColor(GFXColor(0xFF00C8FFu));
      pDevice->SetFogDensity(fDensity, 0.0f, 1.0f);
      float const f = std::exp(-fDensity * fDepth);
      RGB const oExpected{f * oSurface.r + (1 - f) * oFog.r, f * oSurface.g + (1 - f) * oFog.g,
                          f * oSurface.b + (1 - f) * oFog.b};
      ExpectPixels(Draw({}, &oProj), [&](unsigned int, unsigned int) { return oExpected; }, 3);
    }
  }
  pDevice->EnableFog(false);
}

// Height fog, through the vertex program: the fog depth is how far a point lies below the fog's
// level in world height, so the fog thickens toward the window's bottom.
TEST_F(GFXDeviceLightingPixelsTest, HeightFogThickensBelowItsLevel) {
  pMaterial->SetEmissive(GFXColor(0x204060FFu));
  pMaterial->SetUseFog(true);
  RGB const oSurface{2.0f * 0x20 / 255.0f, 2.0f * 0x40 / 255.0f, 2.0f * 0x60 / 255.0f};
  float const fDensity = 0.6f, fLevel = 1.25f;
  MakeGrid([](float, float) { return Vector3(0.0f, 0.0f, 1.0f); });
  pDevice->EnableFog(true);
  pDevice->EnableHeightFog(true);
  pDevice->SetHeightFogLevel(fLevel);
  pDevice->SetFogColor(GFXColor(0xFFFFFFFFu));
  pDevice->SetFogDensity(fDensity, 0.0f, 1.0f);
  ExpectPixels(Draw({}), [&](unsigned int, unsigned int y) {
    float const f = std::exp(-fDensity * std::max(fLevel - Coordinate(y), 0.0f));
    return RGB{f * oSurface.r + (1 - f), f * oSurface.g + (1 - f), f * oSurface.b + (1 - f)};
  }, 3);
  pDevice->EnableHeightFog(false);
  pDevice->EnableFog(false);
}

}  // namespace
}  // namespace Veldra::EngineCore
