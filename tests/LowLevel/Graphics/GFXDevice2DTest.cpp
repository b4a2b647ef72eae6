// The device's 2D shapes on a hidden 128 by 128 window of the test display (Mesa's llvmpipe): what a
// shape leaves in the device context and in the 2D rendering buffer's ring (blending of opaque and
// translucent shapes, the unrotated rectangle drawn from the quad buffer, the rotated one written
// into the ring, the vertices of ellipses and rounded rectangles, the ring starting again with a
// discarding upload), the pass's projection turned with the viewport, and pictures read back on both
// branches: an opaque rectangle covering its box, a cropped one, and the full-screen colour fade.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/RecordingGL.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Context = GFXDeviceContext;
using Testing::NearColour;

constexpr unsigned int kBlack = 0x000000u;
constexpr unsigned int kGreen = 0x00FF00u;

class GFXDevice2DTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
  }

  bool Open(bool bSoftware) {
    return pDevice->Init(0, 0, 128, 128, false, false, 0, false, nullptr, false, bSoftware);
  }
  bool Begin() {
    pDevice->SetClearColor(GFXColor(0x000000FFu));
    return pDevice->BeginScene(true) && pDevice->Draw2DBegin(false);
  }
  void End() {
    pDevice->Draw2DEnd();
    pDevice->EndScene();
  }
  // A rectangle or other shape with neutral texture parameters.
  bool Rectangle(Vector2 const& a, Vector2 const& b, float fAngle, bool bFilled, unsigned int iColor,
                 unsigned char iBlendMode = 0) {
    return pDevice->Draw2DRectangle(a, b, fAngle, bFilled, GFXColor(iColor), iBlendMode, nullptr, 0, 0, 0, 0, 0, 0, 1, 1,
                                    1, 1, 1);
  }
  bool Ellipse(bool bFilled) {
    return pDevice->Draw2DEllipsoid(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.0f, bFilled, GFXColor(0xFFFFFFFFu), 0,
                                    nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
  }
  unsigned int RangeLength() const { return pDevice->Get2DRangeEnd() - pDevice->Get2DRangeFirst(); }
  GFXDevice::PrimitiveType Primitive() const {
    GFXDevice::PrimitiveType e;
    pDevice->GetPrimitiveType(e);
    return e;
  }
  // The positions of the last shape's vertices.
  std::vector<Vector2> RangePositions() {
    std::vector<Vector2> a;
    GFXVertexBuffer* pBuffer = pDevice->Get2DRenderingBuffer();
    if (!pBuffer || !pBuffer->Lock(GFXVertexBuffer::kLockModeRead, pDevice->Get2DRangeFirst(), RangeLength())) return a;
    for (unsigned int i = 0; i < RangeLength(); ++i) a.emplace_back(pBuffer->GetPosition(i)[0], pBuffer->GetPosition(i)[1]);
    pBuffer->Unlock();
    return a;
  }
  unsigned int Pixel(unsigned short x, unsigned short y) { return Testing::WindowPixel(pDevice, x, y); }

  GFXDevice* pDevice = nullptr;
};

TEST_F(GFXDevice2DTest, OpaqueFilledShapesDrawWithoutBlending) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(Begin());
  Context* pContext = Context::GetCurrent();
  ASSERT_NE(pContext, nullptr);
  EXPECT_TRUE(pDevice->Is2DRangeModeOn());
  struct Case {
    char const* pWhat;
    bool bFilled;
    unsigned int iColor;
    unsigned char iBlendMode;
    unsigned int iBlending, iSource, iDest;
  };
  for (Case oCase : {Case{"opaque", true, 0x00FF00FFu, 0, 0, 0, 0},
                     Case{"alpha 254", true, 0x00FF00FEu, 0, 1, Context::kBlendSourceAlpha, Context::kBlendInvSourceAlpha},
                     Case{"outline", false, 0x00FF00FFu, 0, 1, Context::kBlendSourceAlpha, Context::kBlendInvSourceAlpha},
                     Case{"modulate", true, 0x00FF00FFu, 1, 1, Context::kBlendZero, Context::kBlendSourceColor},
                     Case{"add", true, 0x00FF00FFu, 2, 1, Context::kBlendSourceAlpha, Context::kBlendOne}}) {
    ASSERT_TRUE(Rectangle(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.0f, oCase.bFilled, oCase.iColor, oCase.iBlendMode));
    EXPECT_EQ(pContext->GetRenderState(Context::kRSBlending), oCase.iBlending) << oCase.pWhat;
    if (oCase.iBlending) {
      EXPECT_EQ(pContext->GetRenderState(Context::kRSSourceBlend), oCase.iSource) << oCase.pWhat;
      EXPECT_EQ(pContext->GetRenderState(Context::kRSDestBlend), oCase.iDest) << oCase.pWhat;
    }
    EXPECT_EQ(pContext->GetRenderState(Context::kRSTextureFactor), oCase.iColor) << "stage 0 doubles: " << oCase.pWhat;
  }
  End();
  EXPECT_FALSE(pDevice->Is2DRangeModeOn());
}

TEST_F(GFXDevice2DTest, OnlyATurnedOrCroppedRectangleIsWrittenIntoTheRing) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(Ellipse(true));
  unsigned int const iEnd = pDevice->Get2DRangeEnd();
  Matrix44 oModel;

  // Too small an angle to turn: the quad buffer scaled onto the box, nothing written.
  ASSERT_TRUE(Rectangle(Vector2(-0.5f, -0.25f), Vector2(0.5f, 0.75f), 0.0000005f, true, 0xFFFFFFFFu));
  EXPECT_EQ(pDevice->Get2DRangeEnd(), iEnd);
  pDevice->GetModelMatrix(oModel);
  EXPECT_FLOAT_EQ(oModel.GetAt(0, 0), 1.0f);
  EXPECT_FLOAT_EQ(oModel.GetAt(1, 3), -0.25f) << "moved to the box";
  GFXVertexBuffer* pSource = nullptr;
  pDevice->GetVertexSource(pSource);
  EXPECT_EQ(pSource, pDevice->Get2DRenderingBuffer()) << "the ring is the source again";

  // Turned: four vertices of the box in the ring, the turn about its centre in the model matrix.
  ASSERT_TRUE(Rectangle(Vector2(-0.5f, -0.25f), Vector2(0.5f, 0.75f), 0.01f, true, 0xFFFFFFFFu));
  EXPECT_EQ(pDevice->Get2DRangeFirst(), iEnd);
  EXPECT_EQ(RangeLength(), 4u);
  EXPECT_EQ(Primitive(), GFXDevice::kPrimitiveTriangleFan);
  std::vector<Vector2> const aCorners = RangePositions();
  ASSERT_EQ(aCorners.size(), 4u);
  EXPECT_FLOAT_EQ(aCorners[0].x, -0.5f);
  EXPECT_FLOAT_EQ(aCorners[2].y, 0.75f);
  pDevice->GetModelMatrix(oModel);
  EXPECT_NEAR(std::fabs(oModel.GetAt(1, 0)), std::sin(0.01f), 1e-5f) << "turned by the angle";
  Vector3 const oCentre = oModel.TransformVector34(Vector3(0.0f, 0.25f, 0.0f));
  EXPECT_NEAR(oCentre.x, 0.0f, 1e-6f);
  EXPECT_NEAR(oCentre.y, 0.25f, 1e-6f);

  // Cropped: the outline of the visible part, closed.
  ASSERT_TRUE(pDevice->Draw2DRectangle(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.0f, false, GFXColor(0xFFFFFFFFu), 0,
                                       nullptr, 0.5f, 0.0f, 0.25f, 0.0f, 0, 0, 1, 1, 1, 1, 1));
  EXPECT_EQ(Primitive(), GFXDevice::kPrimitiveLineStrip);
  std::vector<Vector2> const aOutline = RangePositions();
  ASSERT_EQ(aOutline.size(), 5u);
  EXPECT_FLOAT_EQ(aOutline[0].x, 0.0f);
  EXPECT_FLOAT_EQ(aOutline[2].y, 0.25f);
  EXPECT_FLOAT_EQ(aOutline[4].x, aOutline[0].x);
  End();
}

TEST_F(GFXDevice2DTest, EllipsesAndRoundedRectanglesTakeTheirVertices) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(Begin());
  ASSERT_TRUE(Ellipse(false));
  EXPECT_EQ(RangeLength(), 34u);
  EXPECT_EQ(Primitive(), GFXDevice::kPrimitiveLineStrip);
  std::vector<Vector2> aRim = RangePositions();
  ASSERT_EQ(aRim.size(), 34u);
  EXPECT_FLOAT_EQ(aRim[0].x, 0.5f);
  EXPECT_NEAR(aRim[8].y, 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(aRim[33].x, aRim[0].x) << "closed";
  ASSERT_TRUE(Ellipse(true));
  EXPECT_EQ(RangeLength(), 34u);
  EXPECT_EQ(Primitive(), GFXDevice::kPrimitiveTriangleFan);
  EXPECT_FLOAT_EQ(RangePositions()[0].x, 0.0f) << "the fan starts at the centre";

  auto Rounded = [&](Vector2 const& a, Vector2 const& b, bool bFilled, float fRadius) {
    return pDevice->Draw2DRoundRectangle(a, b, 0.0f, bFilled, GFXColor(0xFFFFFFFFu), 0, nullptr, 0, 0, 0, 0, 0, 0, 1, 1,
                                         1, 1, 1, fRadius);
  };
  unsigned int const iEnd = pDevice->Get2DRangeEnd();
  EXPECT_TRUE(Rounded(Vector2(0.5f, -0.5f), Vector2(0.5f, 0.5f), true, 0.1f)) << "zero width";
  EXPECT_EQ(pDevice->Get2DRangeEnd(), iEnd) << "nothing drawn";
  ASSERT_TRUE(Rounded(Vector2(-0.5f, -0.25f), Vector2(0.5f, 0.25f), false, 0.1f));
  EXPECT_EQ(RangeLength(), 37u);
  // A radius past half the shorter side is cut to it: the corner arcs meet at the middle of the sides.
  ASSERT_TRUE(Rounded(Vector2(-0.5f, -0.25f), Vector2(0.5f, 0.25f), true, 3.0f));
  EXPECT_EQ(RangeLength(), 38u);
  std::vector<Vector2> const aRounded = RangePositions();
  ASSERT_EQ(aRounded.size(), 38u);
  EXPECT_FLOAT_EQ(aRounded[0].x, 0.0f) << "the centre";
  EXPECT_NEAR(aRounded[1].x, 0.5f, 1e-6f);
  EXPECT_NEAR(aRounded[1].y, 0.0f, 1e-6f);
  EXPECT_NEAR(aRounded[9].y, 0.25f, 1e-3f) << "the top of the first arc";
  End();
}

TEST_F(GFXDevice2DTest, AShapeThatDoesNotFitStartsTheRingAgainWithADiscardingUpload) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(Begin());
  GFXVertexBuffer* pBuffer = pDevice->Get2DRenderingBuffer();
  ASSERT_NE(pBuffer, nullptr);
  unsigned int const iSize = pBuffer->GetVertexCount();
  EXPECT_GE(iSize, 4096u);
  // Ellipses behind each other until the next one would reach the end.
  while (pDevice->Get2DRangeEnd() + 34 < iSize) {
    unsigned int const iEnd = pDevice->Get2DRangeEnd();
    ASSERT_TRUE(Ellipse(true));
    ASSERT_EQ(pDevice->Get2DRangeFirst(), iEnd);
  }
  {
    Testing::RecordingGL oGL;
    ASSERT_TRUE(Ellipse(true));
    EXPECT_EQ(oGL.CountOf("glBufferDataARB"), 1) << "a new store for the ring";
  }
  EXPECT_EQ(pDevice->Get2DRangeFirst(), 0u);
  EXPECT_EQ(pDevice->Get2DRangeEnd(), 34u);
  {
    Testing::RecordingGL oGL;
    ASSERT_TRUE(pDevice->Draw2DLine(Vector2(-1.0f, 0.0f), Vector2(1.0f, 0.0f), GFXColor(0xFFFFFFFFu), 0));
    EXPECT_EQ(oGL.CountOf("glBufferDataARB"), 0) << "behind the last shape, the store is kept";
  }
  EXPECT_EQ(pDevice->Get2DRangeFirst(), 34u);
  EXPECT_EQ(Primitive(), GFXDevice::kPrimitiveLineList);
  End();
}

TEST_F(GFXDevice2DTest, ShapesAndTheFadeShowOnBothBranches) {
  for (bool bSoftware : {false, true}) {
    SCOPED_TRACE(bSoftware ? "software" : "hardware");
    ASSERT_TRUE(Open(bSoftware));
    ASSERT_TRUE(Begin());
    // From (32, 32) to (80, 96) in pixels: the quad buffer's rectangle.
    ASSERT_TRUE(Rectangle(Vector2(-0.5f, -0.5f), Vector2(0.25f, 0.5f), 0.0f, true, 0x00FF00FFu));
    // From (88, 8) to (120, 24), the left half cropped away (from 104 on): written into the ring.
    ASSERT_TRUE(pDevice->Draw2DRectangle(Vector2(0.375f, -0.875f), Vector2(0.875f, -0.625f), 0.0f, true,
                                         GFXColor(0x00FF00FFu), 0, nullptr, 0.5f, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1));
    End();
    struct Probe {
      unsigned short x, y;
      unsigned int iColor;
    };
    for (Probe o : {Probe{33, 33, kGreen}, Probe{78, 33, kGreen}, Probe{33, 94, kGreen}, Probe{78, 94, kGreen},
                    Probe{56, 64, kGreen}, Probe{30, 64, kBlack}, Probe{82, 64, kBlack}, Probe{56, 30, kBlack},
                    Probe{56, 98, kBlack}, Probe{110, 16, kGreen}, Probe{100, 16, kBlack}, Probe{122, 16, kBlack}}) {
      EXPECT_TRUE(NearColour(Pixel(o.x, o.y), o.iColor)) << o.x << "," << o.y << ": " << std::hex << Pixel(o.x, o.y);
    }

    // Opaque red at half strength over black.
    ASSERT_TRUE(pDevice->BeginScene(true));
    EXPECT_TRUE(pDevice->BlendColor(GFXColor(0xFF0000FFu), 0.5f));
    pDevice->EndScene();
    EXPECT_FALSE(pDevice->Is2DRangeModeOn());
    for (Probe o : {Probe{0, 0, 0}, Probe{64, 64, 0}, Probe{127, 127, 0}}) {
      EXPECT_TRUE(NearColour(Pixel(o.x, o.y), 0x7F0000u, 3)) << o.x << "," << o.y << ": " << std::hex << Pixel(o.x, o.y);
    }
    pDevice->Shutdown();
  }
}

// A turned viewport turns the 2D pass's projection by a quarter or a half turn, unless the pass keeps
// it unrotated; other angles are not turned.
TEST_F(GFXDevice2DTest, TheProjectionFollowsTheViewportsQuarterTurns) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(pDevice->BeginScene(true));
  struct Case {
    short iRotation;
    bool bKeepUnrotated;
    float x, y;  // where the square's right edge (1, 0) lands; a quarter turn is checked below
  };
  std::vector<Vector3> aTurned;
  for (Case const& o : {Case{0, false, 1.0f, 0.0f}, Case{180, false, -1.0f, 0.0f}, Case{45, false, 1.0f, 0.0f},
                        Case{90, true, 1.0f, 0.0f}, Case{90, false, 0.0f, 0.0f}, Case{-90, false, 0.0f, 0.0f}}) {
    pDevice->SetViewportRotation(o.iRotation);
    ASSERT_TRUE(pDevice->Draw2DBegin(o.bKeepUnrotated));
    Matrix44 oProjection;
    pDevice->GetProjMatrix(oProjection);
    Vector3 const p = oProjection.TransformVector34(Vector3(1.0f, 0.0f, 0.0f));
    pDevice->Draw2DEnd();
    if (!o.bKeepUnrotated && (o.iRotation == 90 || o.iRotation == -90)) {
      aTurned.push_back(p);
    } else {
      EXPECT_NEAR(p.x, o.x, 1e-6f) << o.iRotation << o.bKeepUnrotated;
      EXPECT_NEAR(p.y, o.y, 1e-6f) << o.iRotation << o.bKeepUnrotated;
    }
  }
  // A quarter turn either way: onto the vertical axis, the two turns opposite.
  ASSERT_EQ(aTurned.size(), 2u);
  EXPECT_NEAR(aTurned[0].x, 0.0f, 1e-6f);
  EXPECT_NEAR(std::fabs(aTurned[0].y), 1.0f, 1e-6f);
  EXPECT_NEAR(aTurned[1].x, 0.0f, 1e-6f);
  EXPECT_NEAR(aTurned[1].y, -aTurned[0].y, 1e-6f);
  pDevice->SetViewportRotation(0);
  pDevice->EndScene();
}

// A device with neither texture combiners nor fragment programs; never opened, it draws into the
// context of the device the test opened.
class PlainDevice : public GFXDevice {
public:
  PlainDevice() {
    oCaps.Set(Caps::kFixedFunction, true);
    oCaps.Set(Caps::kTextureCombiners, false);
    oCaps.Set(Caps::kFragmentPrograms, false);
  }
};

TEST_F(GFXDevice2DTest, StagesThatCannotDoubleGetTheColourDoubled) {
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(Begin());
  Context* pContext = Context::GetCurrent();
  PlainDevice oPlain;
  struct Case {
    unsigned int iColor, iDrawn;
  };
  for (Case oCase : {Case{0x808080FFu, 0xFFFFFFFFu}, Case{0x10204080u, 0x20408080u}, Case{0x7F0081FFu, 0xFE00FFFFu}}) {
    ASSERT_TRUE(oPlain.Draw2DRectangle(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.0f, true, GFXColor(oCase.iColor), 0,
                                       nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1));
    EXPECT_EQ(pContext->GetRenderState(Context::kRSTextureFactor), oCase.iDrawn) << std::hex << oCase.iColor;
    EXPECT_EQ(pContext->GetRenderState(Context::kRSCurrentColor), oCase.iDrawn) << std::hex << oCase.iColor;
  }
  // Stage 0 of the opened device doubles: the colour goes as it is.
  ASSERT_TRUE(Rectangle(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.0f, true, 0x808080FFu));
  EXPECT_EQ(pContext->GetRenderState(Context::kRSTextureFactor), 0x808080FFu);
  End();
}

// A device without a fixed-function pipeline needs the 2D programs; one that cannot have them (no
// driver here) refuses the pass and the shapes, but not the line, which takes no program.
TEST_F(GFXDevice2DTest, WithoutAFixedFunctionPipelineShapesNeedTheirPrograms) {
  class ProgrammableDevice : public GFXDevice {
  public:
    ProgrammableDevice() { oCaps.Set(Caps::kFixedFunction, false); }
  };
  ASSERT_TRUE(Open(false));
  ASSERT_TRUE(Begin());
  ProgrammableDevice oProgrammable;
  EXPECT_FALSE(oProgrammable.Draw2DBegin(false));
  EXPECT_FALSE(oProgrammable.Draw2DRectangle(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.0f, true,
                                             GFXColor(0xFFFFFFFFu), 0, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1));
  EXPECT_FALSE(oProgrammable.Draw2DEllipsoid(Vector2(-0.5f, -0.5f), Vector2(0.5f, 0.5f), 0.0f, false,
                                             GFXColor(0xFFFFFFFFu), 0, nullptr, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1));
  EXPECT_TRUE(oProgrammable.Draw2DLine(Vector2(-1.0f, 0.0f), Vector2(1.0f, 0.0f), GFXColor(0xFFFFFFFFu), 0));
  End();
}

}  // namespace
}  // namespace Veldra::EngineCore
