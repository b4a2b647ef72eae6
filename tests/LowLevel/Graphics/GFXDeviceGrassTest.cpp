// The device's grass drawing: batches of the grass buffer, the unit quad an anchor places, the
// CPU's sway of the top corners, the filtering modes, and (on the test display's driver) the wind
// vertex program that takes the sway over when vertex programs are in use.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXEntityAnchor.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/ScriptedDevice.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using Context = GFXDeviceContext;
using VB = GFXVertexBuffer;

// Builds an anchor whose axes stay parallel to the world's and share one scale. Its quad is then
// easy to work out by hand: with scale 2 at x = 3, the corners at -0.5 and 0.5 land on 2 and 4.
GFXEntityAnchor Anchor(Vector3 const& vAt, float fScale = 1.0f, unsigned int iColor = 0x204060FFu) {
  GFXEntityAnchor o;
  o.oMatrix.Set(Vector3(fScale, 0, 0), Vector3(0, fScale, 0), Vector3(0, 0, fScale), vAt);
  o.oColor = GFXColor(iColor);
  return o;
}

class GFXDeviceGrassTest : public Testing::ScriptedDeviceTest {
protected:
  void SetUp() override {
    ScriptedDeviceTest::SetUp();
    // With quads on, each anchor takes four vertices. Tests that need the triangle path switch the
    // capability off themselves. The null check covers a base set-up that left no device.
    if (pScripted) pScripted->Script().Set(Caps::kQuads, true);
  }
  // The positions of the last batch.
  std::vector<Vector3> Positions() {
    // An empty result means the lock failed, so callers check the size before they index into it.
    std::vector<Vector3> a;
    GFXVertexBuffer* pBuffer = pScripted->GetGrassBuffer();
    unsigned int const n = Drawn();
    // The buffer is used as a ring, so the last batch need not begin at vertex 0. The device's
    // range gives its start.
    if (!pBuffer->Lock(VB::kLockModeRead, pScripted->GetEffectRangeFirst(), n)) return a;
    for (unsigned int i = 0; i < n; ++i) {
      float const* p = pBuffer->GetPosition(i);
      // The coordinates are copied out while the lock is held, so the result does not depend on
      // the buffer staying locked or unchanged.
      a.emplace_back(p[0], p[1], p[2]);
    }
    pBuffer->Unlock();
    return a;
  }
};

TEST_F(GFXDeviceGrassTest, TwentyThousandAnchorsDrawInBatchesOfTheBuffer) {
  std::vector<GFXEntityAnchor> aAnchors(20000, Anchor(Vector3(0.0f)));
  struct Case {
    bool bQuads;
    unsigned int iLast;  // vertices of the second batch
  };
  // With quads the first batch takes 20000 - 3616 = 16384 anchors, or 65536 vertices, leaving
  // 14464 for the second. With triangles it takes 10922 anchors, or 65532 vertices. A seventh
  // vertex group would pass 65536, so the remaining 9078 anchors make 54468 vertices.
  for (Case c : {Case{true, 3616 * 4}, Case{false, (20000 - 10922) * 6}}) {
    pScripted->Script().Set(Caps::kQuads, c.bQuads);
    ASSERT_TRUE(pScripted->DrawGrassBegin());
    ASSERT_TRUE(pScripted->DrawGrass(aAnchors.data(), 20000, nullptr, 0.5f, 0.0f, 1.0f, 1));
    EXPECT_EQ(pScripted->GetGrassBatchCount(), 2u) << c.bQuads;
    // The second batch did not fit behind the first: it starts the ring again.
    EXPECT_EQ(pScripted->GetEffectRangeFirst(), 0u);
    EXPECT_EQ(pScripted->GetEffectRangeEnd(), c.iLast) << c.bQuads;
    ASSERT_TRUE(pScripted->DrawGrassEnd());
  }
}

TEST_F(GFXDeviceGrassTest, AnAnchorPlacesTheUnitQuadAndTheCPUWindMovesOnlyItsTop) {
  GFXEntityAnchor const oIdentity = Anchor(Vector3(0.0f));
  ASSERT_TRUE(pScripted->DrawGrassBegin());
  // The amplitude, the argument after 0.0f, is zero here, so the corners show the placement alone.
  ASSERT_TRUE(pScripted->DrawGrass(&oIdentity, 1, nullptr, 0.0f, 0.0f, 1.0f, 1));
  std::vector<Vector3> const aStill = Positions();
  ASSERT_EQ(aStill.size(), 4u);
  EXPECT_TRUE(aStill[0] == Vector3(-0.5f, 0.0f, 0.0f));
  EXPECT_TRUE(aStill[1] == Vector3(0.5f, 0.0f, 0.0f));
  EXPECT_TRUE(aStill[2] == Vector3(0.5f, 1.0f, 0.0f));
  EXPECT_TRUE(aStill[3] == Vector3(-0.5f, 1.0f, 0.0f));
  // Vertex programs not in use: the CPU sways the top corners by the amplitude's wave.
  ASSERT_FALSE(pScripted->UseVertexPrograms());
  // Scale 2 at (3, 1, 2) puts the bottom corners at x = 2 and 4 with y = 1, and the top ones at y
  // = 1 + 2 = 3.
  GFXEntityAnchor const oPlaced = Anchor(Vector3(3.0f, 1.0f, 2.0f), 2.0f);
  ASSERT_TRUE(pScripted->DrawGrass(&oPlaced, 1, nullptr, 0.0f, 0.5f, 2.0f, 1));
  std::vector<Vector3> const aWind = Positions();
  ASSERT_EQ(aWind.size(), 4u);
  EXPECT_TRUE(aWind[0] == Vector3(2.0f, 1.0f, 2.0f));
  EXPECT_TRUE(aWind[1] == Vector3(4.0f, 1.0f, 2.0f));
  // The sway's phase is the animation time multiplied by the speed passed to the draw, here 2.
  float const t = pScripted->GetAnimTime() * 2.0f;
  Vector3 v2(4.0f, 3.0f, 2.0f), v3(2.0f, 3.0f, 2.0f);
  // The wave depends on the corner's own placed position. Corner 2 has x = 4 and z = 2, which
  // tells the cosine's argument from the sine's. Corner 3 has 2 for both.
  float const d2 = 0.5f * std::cos(4.0f + t) * std::sin(2.0f + t);
  float const d3 = 0.5f * std::sin(2.0f + t) * std::cos(2.0f + t);
  // One offset is added to every axis alike: x and y are checked on corner 2, z on corner 3.
  EXPECT_NEAR(aWind[2].x, v2.x + d2, 1e-5f);
  EXPECT_NEAR(aWind[2].y, v2.y + d2, 1e-5f);
  EXPECT_NEAR(aWind[3].z, v3.z + d3, 1e-5f);
  // If both offsets happened to be zero, the checks above would pass without any sway, so this
  // demands a real one.
  EXPECT_GT(std::fabs(d2) + std::fabs(d3), 0.0f);
  ASSERT_TRUE(pScripted->DrawGrassEnd());
}

TEST_F(GFXDeviceGrassTest, EveryCornerIsTheMatrixTransformOfTheUnitQuadAndCarriesTheAnchorsColour) {
  // Skewed, scaled and moved axes, so that every matrix element reaches the corners.
  GFXEntityAnchor aAnchors[2];
  aAnchors[0].oMatrix.Set(Vector3(0.3f, -1.7f, 2.9f), Vector3(1.1f, 0.6f, -0.2f), Vector3(-0.7f, 0.25f, 1.3f),
                          Vector3(101.37f, -3.3f, 0.001f));
  aAnchors[0].oColor = GFXColor(0x11223344u);
  aAnchors[1].oMatrix.Set(Vector3(-2.2f, 0.1f, 0.35f), Vector3(0.05f, 3.3f, 0.7f), Vector3(0.0f, 0.0f, 1.0f),
                          Vector3(-7.77f, 12.5f, 1234.567f));
  aAnchors[1].oColor = GFXColor(0xA0B0C0D0u);
  Vector3 const aUnit[4] = {Vector3(-0.5f, 0.0f, 0.0f), Vector3(0.5f, 0.0f, 0.0f), Vector3(0.5f, 1.0f, 0.0f),
                            Vector3(-0.5f, 1.0f, 0.0f)};
  struct Case {
    bool bQuads, bBGRA;
  };
  for (Case c : {Case{true, false}, Case{false, false}, Case{true, true}, Case{false, true}}) {
    pScripted->Script().Set(Caps::kQuads, c.bQuads);
    pScripted->Script().Set(Caps::kBGRAVertexColors, c.bBGRA);
    ASSERT_TRUE(pScripted->DrawGrassBegin());
    ASSERT_TRUE(pScripted->DrawGrass(aAnchors, 2, nullptr, 0.0f, 0.0f, 1.0f, 1));
    // Without quads an anchor becomes two triangles of three vertices each.
    unsigned int const k = c.bQuads ? 4 : 6;
    ASSERT_EQ(Drawn(), 2 * k);
    // Positions() locks and unlocks the buffer itself, so it has to finish before the lock below
    // is taken for the colours.
    std::vector<Vector3> const aDrawn = Positions();
    GFXVertexBuffer* pBuffer = pScripted->GetGrassBuffer();
    ASSERT_TRUE(pBuffer->Lock(VB::kLockModeRead, pScripted->GetEffectRangeFirst(), 2 * k));
    for (unsigned int a = 0; a < 2; ++a) {
      // The first four entries are the quad's corners in order, and all six are the triangles 0 1
      // 2 and 3 0 2, so one table serves both layouts.
      static unsigned int const aOrder[6] = {0, 1, 2, 3, 0, 2};
      GFXColor const oColor = aAnchors[a].oColor;
      // Red and blue change places in the BGRA layout: 0x11223344 is stored as the bytes 11 22 33
      // 44, or as 33 22 11 44.
      unsigned char const aRGBA[4] = {c.bBGRA ? oColor.GetB() : oColor.GetR(), oColor.GetG(),
                                      c.bBGRA ? oColor.GetR() : oColor.GetB(), oColor.GetA()};
      for (unsigned int v = 0; v < k; ++v) {
        Vector3 const vExpected = aAnchors[a].oMatrix.TransformVector34(aUnit[aOrder[v]]);
        Vector3 const& vGot = aDrawn[a * k + v];
        // The same floats, not merely close ones: the picture must not move.
        EXPECT_TRUE(vGot.x == vExpected.x && vGot.y == vExpected.y && vGot.z == vExpected.z)
            << c.bQuads << c.bBGRA << " anchor " << a << " vertex " << v;
        unsigned char const* pColor = pBuffer->GetLockedData(a * k + v) + pBuffer->GetColorOffset();
        EXPECT_EQ(std::vector<unsigned char>(pColor, pColor + 4), std::vector<unsigned char>(aRGBA, aRGBA + 4))
            << c.bQuads << c.bBGRA << " anchor " << a << " vertex " << v;
      }
    }
    pBuffer->Unlock();
    ASSERT_TRUE(pScripted->DrawGrassEnd());
  }
}

// On the test display's driver: with vertex programs in use the wind is program 0's, which the
// driver compiles and the draw binds, and the buffer keeps the still quad.
class GFXDeviceGrassProgramTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  }
  void TearDown() override {
    // The device comes from the kernel, so it is shut down before the base class tears down. It is
    // still null if set-up stopped before fetching it.
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  GFXDevice* pDevice = nullptr;
};

TEST_F(GFXDeviceGrassProgramTest, TheWindIsTheVertexProgramsWhenProgramsAreInUse) {
  if (!pDevice->GetCaps()->Has(Caps::kVertexPrograms)) GTEST_SKIP() << "the driver has no vertex programs";
  pDevice->EnableVertexPrograms(true);
  ASSERT_TRUE(pDevice->UseVertexPrograms());
  ASSERT_TRUE(pDevice->BeginScene(true));
  GFXEntityAnchor const oOne = Anchor(Vector3(0.0f));
  ASSERT_TRUE(pDevice->DrawGrassBegin());
  ASSERT_TRUE(pDevice->DrawGrass(&oOne, 1, nullptr, 0.0f, 0.5f, 1.0f, 1));
  EXPECT_NE(pDevice->GetSpecialVertexProgramDeviceID(0), 0u);
  Context* pContext = Context::GetCurrent();
  ASSERT_NE(pContext, nullptr);
  // Checked between begin and end, because DrawGrassEnd unbinds the program, as the last check
  // shows.
  EXPECT_EQ(pContext->GetVertexProgram(), pDevice->GetSpecialVertexProgramDeviceID(0));
  // The amplitude reaches the program as the second component of parameter 0.
  EXPECT_FLOAT_EQ(pContext->GetVertexProgramParameter(0)[1], 0.5f);
  GFXVertexBuffer* pBuffer = pDevice->GetGrassBuffer();
  ASSERT_TRUE(pBuffer->Lock(VB::kLockModeRead, pDevice->GetEffectRangeFirst(), 4));
  // Vertex 2 is a top corner, one the CPU would sway. Finding it at (0.5, 1) despite the amplitude
  // of 0.5 shows that the wind is not applied twice.
  EXPECT_EQ(pBuffer->GetPosition(2)[0], 0.5f);
  EXPECT_EQ(pBuffer->GetPosition(2)[1], 1.0f);
  pBuffer->Unlock();
  ASSERT_TRUE(pDevice->DrawGrassEnd());
  EXPECT_EQ(pContext->GetVertexProgram(), 0u);
  pDevice->EndScene();
}

TEST_F(GFXDeviceGrassProgramTest, FilteringModesSetStageZerosFilters) {
  ASSERT_TRUE(pDevice->BeginScene(true));
  Context* pContext = Context::GetCurrent();
  ASSERT_NE(pContext, nullptr);
  GFXEntityAnchor const oOne = Anchor(Vector3(0.0f));
  struct Case {
    unsigned char iMode;
    unsigned int iMin, iMag;
  };
  ASSERT_TRUE(pDevice->DrawGrassBegin());
  // A mode past 4 keeps what the pass began with.
  for (Case c : {Case{7, Context::kMinLinearMipNearest, Context::kMagLinear},
                 Case{0, Context::kMinNearestMipNearest, Context::kMagNearest},
                 Case{2, Context::kMinLinearMipLinear, Context::kMagLinear}, Case{3, Context::kMinNearest, Context::kMagNearest}}) {
    pDevice->DrawGrass(&oOne, 1, nullptr, 0.0f, 0.0f, 1.0f, c.iMode);
    // The mode is cast to int so that a failure prints a number and not a character.
    EXPECT_EQ(pContext->GetStage(0).aStates[Context::kTSMinFilter], c.iMin) << int(c.iMode);
    EXPECT_EQ(pContext->GetStage(0).aStates[Context::kTSMagFilter], c.iMag) << int(c.iMode);
  }
  pDevice->DrawGrassEnd();
  pDevice->EndScene();
}

}  // namespace
}  // namespace Veldra::EngineCore
