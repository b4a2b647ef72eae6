// The device's particle, trail and curve drawing, on a device whose capabilities the test sets and
// whose buffers stay in memory: how many particles fit, quads facing up or turned, opacity, the
// rings' ranges, trails longer than the buffer, the end colour at a middle time of 1, curves longer
// than the buffer; and a billboard drawn on a hidden window of the test display.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/ScriptedDevice.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using VB = GFXVertexBuffer;

class GFXDeviceEffectsTest : public Testing::ScriptedDeviceTest {
protected:
  static GFXParticle Particle(Vector3 const& p, float s, unsigned int iColor, unsigned short iAngle = 0) {
    GFXParticle o{};
    o.oPosition = p;
    o.fSize = s;
    o.oColor = GFXColor(iColor);
    o.iAngle = iAngle;
    return o;
  }
  // The positions and colours of the last draw's range of the buffer.
  std::vector<Vector3> Positions(GFXVertexBuffer* pBuffer) {
    std::vector<Vector3> a;
    if (!pBuffer->Lock(VB::kLockModeRead, pScripted->GetEffectRangeFirst(), Drawn())) return a;
    for (unsigned int i = 0; i < Drawn(); ++i) {
      float const* p = pBuffer->GetPosition(i);
      a.emplace_back(p[0], p[1], p[2]);
    }
    pBuffer->Unlock();
    return a;
  }
  std::vector<unsigned int> Colors(GFXVertexBuffer* pBuffer) {
    std::vector<unsigned int> a;
    if (!pBuffer->Lock(VB::kLockModeRead, pScripted->GetEffectRangeFirst(), Drawn())) return a;
    for (unsigned int i = 0; i < Drawn(); ++i) a.push_back(pBuffer->GetColorRGBA(i).GetValue());
    pBuffer->Unlock();
    return a;
  }
};

TEST_F(GFXDeviceEffectsTest, AtMost65536VerticesOfParticlesAreDrawn) {
  std::vector<GFXParticle> aParticles(20000, Particle(Vector3(0.0f), 1.0f, 0xFFFFFFFFu));
  struct Case {
    bool bQuads;
    unsigned int iVertices;
  };
  for (Case c : {Case{true, 16384 * 4}, Case{false, 10922 * 6}}) {
    pScripted->Script().Set(Caps::kQuads, c.bQuads);
    pScripted->DestroyParticleBuffer();
    ASSERT_TRUE(pScripted->DrawParticlesBegin());
    ASSERT_TRUE(pScripted->DrawParticles(aParticles.data(), 20000, nullptr, false, false, 1.0f, false, false));
    EXPECT_EQ(pScripted->GetEffectRangeFirst(), 0u);
    EXPECT_EQ(Drawn(), c.iVertices) << c.bQuads;
    GFXDevice::PrimitiveType e;
    pScripted->GetPrimitiveType(e);
    EXPECT_EQ(e, c.bQuads ? GFXDevice::kPrimitiveQuads : GFXDevice::kPrimitiveTriangleList);
    // The next emitter goes behind it when it fits, else back to the start.
    ASSERT_TRUE(pScripted->DrawParticles(aParticles.data(), 1, nullptr, false, false, 1.0f, false, false));
    EXPECT_EQ(pScripted->GetEffectRangeFirst(), 0u) << c.bQuads;
    ASSERT_TRUE(pScripted->DrawParticles(aParticles.data(), 2, nullptr, false, false, 1.0f, false, false));
    EXPECT_EQ(pScripted->GetEffectRangeFirst(), c.bQuads ? 4u : 6u) << c.bQuads;
    ASSERT_TRUE(pScripted->DrawParticlesEnd());
  }
}

TEST_F(GFXDeviceEffectsTest, QuadsFaceTheCameraOrLieFlatAndTakeTheOpacity) {
  pScripted->Script().Set(Caps::kQuads, true);
  // A camera turned about Y: its right axis runs along Z.
  Matrix44 oView;
  oView.CreateRotation(Quaternion().SetAxisAngle(Vector3(0.0f, 1.0f, 0.0f), Math::kHalfPi));
  Matrix44 oViewInv;
  oViewInv.SetInverse(oView);
  pScripted->SetViewMatrix(oView, &oViewInv);
  GFXParticle const oOne = Particle(Vector3(1.0f, 2.0f, 3.0f), 0.5f, 0x10203080u);
  ASSERT_TRUE(pScripted->DrawParticlesBegin());
  ASSERT_TRUE(pScripted->DrawParticles(&oOne, 1, nullptr, false, false, 0.5f, true, false));
  std::vector<Vector3> a = Positions(pScripted->GetParticleBuffer());
  ASSERT_EQ(a.size(), 4u);
  for (Vector3 const& p : a) EXPECT_FLOAT_EQ(p.y, 2.0f) << "facing up: in the XZ plane";
  EXPECT_TRUE(a[0] == Vector3(0.5f, 2.0f, 2.5f));
  EXPECT_TRUE(a[2] == Vector3(1.5f, 2.0f, 3.5f));
  for (unsigned int c : Colors(pScripted->GetParticleBuffer())) EXPECT_EQ(c, 0x10203040u) << "alpha halved";

  // Facing the camera: the quad spans its right and up axes; an angle of 0 turns nothing.
  ASSERT_TRUE(pScripted->DrawParticles(&oOne, 1, nullptr, false, false, 2.0f, false, true));
  std::vector<Vector3> const aTurned = Positions(pScripted->GetParticleBuffer());
  ASSERT_TRUE(pScripted->DrawParticles(&oOne, 1, nullptr, false, false, 2.0f, false, false));
  a = Positions(pScripted->GetParticleBuffer());
  ASSERT_EQ(a.size(), 4u);
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_NEAR(a[i].x, 1.0f, 1e-5f) << i;
    EXPECT_NEAR((a[i] - aTurned[i]).Length(), 0.0f, 1e-5f) << i;
  }
  for (unsigned int c : Colors(pScripted->GetParticleBuffer())) EXPECT_EQ(c, 0x102030FFu) << "alpha doubled, capped";
  // A quarter turn moves each corner to the next one's place.
  GFXParticle const oTurned = Particle(Vector3(1.0f, 2.0f, 3.0f), 0.5f, 0xFFFFFFFFu, 16384);
  ASSERT_TRUE(pScripted->DrawParticles(&oTurned, 1, nullptr, false, false, 1.0f, false, true));
  std::vector<Vector3> const aQuarter = Positions(pScripted->GetParticleBuffer());
  EXPECT_NEAR((aQuarter[0] - a[1]).Length(), 0.0f, 1e-3f);
  pScripted->DrawParticlesEnd();
}

TEST_F(GFXDeviceEffectsTest, TrianglesRepeatTwoCornersAndObjectSpaceQuadsStillFaceTheCamera) {
  pScripted->Script().Set(Caps::kQuads, false);
  pScripted->Script().Set(Caps::kBGRAVertexColors, true);
  GFXParticle const oOne = Particle(Vector3(0.0f, 0.0f, 0.0f), 1.0f, 0x10203040u);
  ASSERT_TRUE(pScripted->DrawParticlesBegin());
  ASSERT_TRUE(pScripted->DrawParticles(&oOne, 1, nullptr, false, false, 1.0f, false, false));
  std::vector<Vector3> a = Positions(pScripted->GetParticleBuffer());
  ASSERT_EQ(a.size(), 6u);
  Vector3 const aCorners[6] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {-1, -1, 0}, {1, 1, 0}};
  for (unsigned int i = 0; i < 6; ++i) EXPECT_TRUE(a[i] == aCorners[i]) << i;
  for (unsigned int c : Colors(pScripted->GetParticleBuffer())) EXPECT_EQ(c, 0x30201040u) << "blue, green, red";

  // An emitter turned a quarter about Y keeps its particles in its own space: its quads are turned
  // back there, so that the model matrix brings them to face the camera.
  Matrix44 oModel, oModelInv;
  oModel.CreateRotation(Quaternion().SetAxisAngle(Vector3(0.0f, 1.0f, 0.0f), Math::kHalfPi));
  oModelInv.SetInverse(oModel);
  pScripted->SetModelMatrix(oModel, &oModelInv);
  ASSERT_TRUE(pScripted->DrawParticles(&oOne, 1, nullptr, false, true, 1.0f, false, false));
  a = Positions(pScripted->GetParticleBuffer());
  ASSERT_EQ(a.size(), 6u);
  for (unsigned int i = 0; i < 4; ++i) {
    Vector3 const v = oModel.TransformVector33(a[i]);
    EXPECT_NEAR((v - aCorners[i]).Length(), 0.0f, 1e-5f) << i;
    EXPECT_GT(std::fabs(a[i].z), 0.5f) << i << ": turned in the emitter's space";
  }
  pScripted->DrawParticlesEnd();
}

TEST_F(GFXDeviceEffectsTest, LongTrailsAndCurvesStayInsideTheirBuffers) {
  auto* pTrail = static_cast<GFXPolygonTrail*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTrail));
  ASSERT_NE(pTrail, nullptr);
  pTrail->SetUseAutoStart(true);
  pTrail->SetSegmentMaxCount(1500);
  pTrail->SetSegmentGenerationStep(0.0f);
  pTrail->SetSegmentLifeTime(10000.0f);
  GFXPolygonTrailInstance oInstance;
  oInstance.SetPolygonTrail(pTrail);
  for (int i = 0; i < 1600; ++i) {
    oInstance.SetAnchorPosition0(Vector3(float(i), 0.0f, 0.0f));
    oInstance.RunOneFrame(1.0f);
  }
  ASSERT_EQ(oInstance.GetSegmentAliveCount(), 1500);
  for (bool bWrapping : {false, true}) {
    pTrail->SetUseTextureWrapping(bWrapping);
    ASSERT_TRUE(pScripted->DrawTrailBegin());
    ASSERT_TRUE(pScripted->DrawTrail(&oInstance, 1.0f));
    EXPECT_LE(pScripted->GetEffectRangeEnd(), pScripted->GetTrailBuffer()->GetVertexCount());
    EXPECT_EQ(Drawn(), 1023u * 2 + (bWrapping ? 2 : 0)) << "the newest 1023 segments, one strip";
    std::vector<Vector3> const a = Positions(pScripted->GetTrailBuffer());
    EXPECT_NEAR(a[a.size() - 2].x, 1599.0f, 0.1f) << "the tip";
    pScripted->DrawTrailEnd();
  }
  pTrail->Release();

  GFXCurve oCurve;
  for (int i = 0; i < 3000; ++i) oCurve.AddPoint(Vector3(float(i), 0.0f, 0.0f));
  ASSERT_TRUE(pScripted->DrawCurveBegin());
  ASSERT_TRUE(pScripted->DrawCurve(oCurve, false, 1.0f));
  // Strips of 1024 vertices, each starting on the last one's end: the last holds the rest.
  EXPECT_EQ(Drawn(), 3000u - 2u * 1023u);
  std::vector<Vector3> const a = Positions(pScripted->GetCurveBuffer());
  EXPECT_FLOAT_EQ(a.front().x, 2046.0f);
  EXPECT_FLOAT_EQ(a.back().x, 2999.0f);
  pScripted->DrawCurveEnd();
}

TEST_F(GFXDeviceEffectsTest, ATrailWhoseMiddleTimeIs1EndsOnItsEndColour) {
  auto* pTrail = static_cast<GFXPolygonTrail*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTrail));
  ASSERT_NE(pTrail, nullptr);
  pTrail->SetUseAutoStart(true);
  pTrail->SetSegmentGenerationStep(0.0f);
  pTrail->SetSegmentLifeTime(1.0f);
  pTrail->SetSegmentMiddleTime(1.0f);
  pTrail->SetSegmentStartColor(GFXColor(0xFF0000FFu));
  pTrail->SetSegmentMiddleColor(GFXColor(0x00FF00FFu));
  pTrail->SetSegmentEndColor(GFXColor(0x0000FFFFu));
  GFXPolygonTrailInstance oInstance;
  oInstance.SetPolygonTrail(pTrail);
  oInstance.RunOneFrame(0.0f);
  oInstance.RunOneFrame(0.5f);
  oInstance.RunOneFrame(0.5f);  // the oldest is exactly at its life time: still alive
  ASSERT_EQ(oInstance.GetSegmentAliveCount(), 2);
  ASSERT_TRUE(pScripted->DrawTrailBegin());
  ASSERT_TRUE(pScripted->DrawTrail(&oInstance, 1.0f));
  std::vector<unsigned int> const a = Colors(pScripted->GetTrailBuffer());
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0], 0x0000FFFFu) << std::hex << a[0];
  EXPECT_EQ(a[2], 0x7F7F00FEu) << std::hex << a[2] << ": halfway from the start to the middle";
  pScripted->DrawTrailEnd();
  pTrail->Release();
}

TEST_F(GFXDeviceEffectsTest, APausedTrailDrawsTwoStripsNarrowedByAge) {
  auto* pTrail = static_cast<GFXPolygonTrail*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTrail));
  ASSERT_NE(pTrail, nullptr);
  pTrail->SetUseAutoStart(true);
  pTrail->SetSegmentGenerationStep(0.0f);
  pTrail->SetSegmentLifeTime(8.0f);
  pTrail->SetSegmentEndSpacing(0.0f);
  GFXPolygonTrailInstance oInstance;
  oInstance.SetPolygonTrail(pTrail);
  oInstance.SetAnchorPosition0(Vector3(0.0f, 0.0f, 0.0f));
  oInstance.SetAnchorPosition1(Vector3(0.0f, 4.0f, 0.0f));
  oInstance.RunOneFrame(0.0f);
  for (int i = 0; i < 2; ++i) oInstance.RunOneFrame(1.0f);
  ASSERT_TRUE(pScripted->DrawTrailBegin());
  ASSERT_TRUE(pScripted->DrawTrail(&oInstance, 1.0f));
  ASSERT_EQ(Drawn(), 4u);
  // Ages 2 and 1 of 8: narrowed by a quarter and an eighth of their half width toward the middle.
  std::vector<Vector3> a = Positions(pScripted->GetTrailBuffer());
  EXPECT_FLOAT_EQ(a[0].y, 0.5f);
  EXPECT_FLOAT_EQ(a[1].y, 3.5f);
  EXPECT_FLOAT_EQ(a[2].y, 0.25f);
  EXPECT_FLOAT_EQ(a[3].y, 3.75f);
  unsigned int const iFirst = pScripted->GetEffectRangeFirst();
  // Paused and resumed: the strip ends after the newest segment of the pause.
  oInstance.Pause();
  oInstance.Play();
  for (int i = 0; i < 2; ++i) oInstance.RunOneFrame(1.0f);
  ASSERT_EQ(oInstance.GetSegmentAliveCount(), 4);
  ASSERT_TRUE(pScripted->DrawTrail(&oInstance, 1.0f));
  EXPECT_EQ(pScripted->GetEffectRangeFirst(), iFirst + 4 + 4) << "the second strip, behind the first";
  EXPECT_EQ(Drawn(), 4u);
  // A single segment is written but draws nothing.
  oInstance.Stop();
  oInstance.Play();
  oInstance.RunOneFrame(1.0f);
  oInstance.RunOneFrame(1.0f);
  ASSERT_EQ(oInstance.GetSegmentAliveCount(), 1);
  unsigned int const iBefore = pScripted->GetEffectRangeEnd();
  ASSERT_TRUE(pScripted->DrawTrail(&oInstance, 1.0f));
  EXPECT_EQ(pScripted->GetEffectRangeEnd(), iBefore);
  // The next trail is written behind the last draw, over the pair that was not drawn.
  oInstance.RunOneFrame(1.0f);
  ASSERT_TRUE(pScripted->DrawTrail(&oInstance, 1.0f));
  EXPECT_EQ(pScripted->GetEffectRangeFirst(), iBefore);
  pScripted->DrawTrailEnd();
  pTrail->Release();
}

TEST_F(GFXDeviceEffectsTest, CurvesRampTheirColoursAndSampleTheSmoothKinds) {
  ASSERT_TRUE(pScripted->DrawCurveBegin());
  GFXCurve oLine;
  oLine.AddPoint(Vector3(0.0f, 0.0f, 0.0f));
  oLine.AddPoint(Vector3(2.0f, 0.0f, 0.0f));
  oLine.SetStartColor(GFXColor(0x000000FFu));
  oLine.SetEndColor(GFXColor(0xFF814100u));
  ASSERT_TRUE(pScripted->DrawCurve(oLine, false, 0.5f));
  ASSERT_EQ(Drawn(), 2u);
  GFXDevice::PrimitiveType e;
  pScripted->GetPrimitiveType(e);
  EXPECT_EQ(e, GFXDevice::kPrimitiveLineStrip);
  std::vector<unsigned int> c = Colors(pScripted->GetCurveBuffer());
  EXPECT_EQ(c[0], 0x000000FFu);
  // Halfway (i / m = 1 / 2) to the end colour; the opacity halves only the change of alpha.
  EXPECT_EQ(c[1], 0x7F4020BFu) << std::hex << c[1];
  EXPECT_TRUE(Positions(pScripted->GetCurveBuffer())[1] == Vector3(2.0f, 0.0f, 0.0f));
  // Red 11 to 2 over three vertices: 11 + 1 x (2 - 11) / 3 gives 8, where a third of the
  // difference, taken first, would truncate to 7.
  GFXCurve oThree;
  for (int i = 0; i < 3; ++i) oThree.AddPoint(Vector3(float(i), 0.0f, 0.0f));
  oThree.SetStartColor(GFXColor(0x0B0000FFu));
  oThree.SetEndColor(GFXColor(0x020000FFu));
  ASSERT_TRUE(pScripted->DrawCurve(oThree, false, 1.0f));
  c = Colors(pScripted->GetCurveBuffer());
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(c[1], 0x080000FFu) << std::hex << c[1];

  // Three points of a smooth kind give 4 x 3 - 3 vertices.
  GFXCurve oSmooth;
  oSmooth.SetType(Curve3::kCurveTypeCatmullRom);
  for (int i = 0; i < 3; ++i) oSmooth.AddPoint(Vector3(float(i), 0.0f, 0.0f));
  ASSERT_TRUE(pScripted->DrawCurve(oSmooth, true, 1.0f));
  EXPECT_EQ(Drawn(), 9u);
  // Both ends transparent: nothing is written.
  unsigned int const iEnd = pScripted->GetEffectRangeEnd();
  oSmooth.SetStartColor(GFXColor(0xFFFFFF00u));
  oSmooth.SetEndColor(GFXColor(0xFFFFFF00u));
  ASSERT_TRUE(pScripted->DrawCurve(oSmooth, false, 1.0f));
  EXPECT_EQ(pScripted->GetEffectRangeEnd(), iEnd);
  pScripted->DrawCurveEnd();
}

// A particle drawn for real: a white billboard four units ahead covers the middle of the window.
TEST_F(GFXDeviceEffectsTest, ABillboardCoversItsSquareOnScreen) {
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  pDevice->SetClearColor(GFXColor(0x000000FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  Matrix44 oIdentity, oProjection;
  oIdentity.SetIdentity();
  oProjection.CreatePersp(Math::kPi / 4.0f, Math::kPi / 4.0f, 0.1f, 100.0f);
  pDevice->SetViewMatrix(oIdentity, &oIdentity);
  pDevice->SetProjMatrix(oProjection);
  pDevice->SetModelMatrix(oIdentity, &oIdentity);
  GFXParticle const oOne = Particle(Vector3(0.0f, 0.0f, -4.0f), 1.0f, 0xFFFFFFFFu);
  ASSERT_TRUE(pDevice->DrawParticlesBegin());
  ASSERT_TRUE(pDevice->DrawParticles(&oOne, 1, nullptr, false, false, 1.0f, false, false));
  pDevice->DrawParticlesEnd();
  pDevice->EndScene();
  // The quad spans a quarter of the view's height at that distance (1 of 4 units either side).
  EXPECT_TRUE(Testing::NearColour(Testing::WindowPixel(pDevice, 32, 32), 0xFFFFFFu, 8));
  EXPECT_TRUE(Testing::NearColour(Testing::WindowPixel(pDevice, 32, 38), 0xFFFFFFu, 8));
  EXPECT_TRUE(Testing::NearColour(Testing::WindowPixel(pDevice, 32, 44), 0x000000u, 8));
  EXPECT_TRUE(Testing::NearColour(Testing::WindowPixel(pDevice, 4, 4), 0x000000u, 8));
  pDevice->Shutdown();
}

}  // namespace
}  // namespace Veldra::EngineCore
