// The device context's state cache on the device's own window (llvmpipe), seen through a recording GL
// table: what an application after a reset sends and in which order, what a second one sends, what
// making contexts current sends, which texture-coordinate set each stage reads, and when indexed
// draws are ranged; and the tables of program parameter and sampler names.

#include "LowLevel/Graphics/GFXDeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "Support/RecordingGL.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using Calls = std::vector<std::string>;
using Testing::RecordingGL;
using Context = GFXDeviceContext;

// Fixture that opens a 64x64 device and keeps the context that the opening made current. The tests
// change state on that context, run it under a RecordingGL and compare the recorded calls with
// lists built by the helpers below. The comparison is on whole lists of strings, so a call that is
// added, dropped or moved fails a test as much as a wrong argument does.
class GFXDeviceContextTest : public KernelTesting::KernelTest {
protected:
  // The order matters: the kernel provides the device, the device's Init makes a context current,
  // and the capabilities are read after that. Each step is asserted because the next one
  // dereferences what it gave.
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    pContext = Context::GetCurrent();
    ASSERT_NE(pContext, nullptr);
    // A copy, so the expected call lists depend on what this driver offers and not on a fixed set
    // of extensions.
    oCaps = *pDevice->GetCaps();
    // Caps the stage count at 8: a driver with 16 units gives 8, one with 4 gives 4. The first
    // test checks that the context refreshes just this many stages after a reset.
    iUnits = oCaps.iTextureUnits < 8 ? oCaps.iTextureUnits : 8;
  }

  // What visiting a stage without texture sends.
  Calls EmptyStage(unsigned int iStage) const {
    // The unit is selected first because the bind and the disables act on the active unit.
    Calls aCalls = {RecordingGL::Call("glActiveTextureARB", GL_TEXTURE0_ARB + iStage),
                    RecordingGL::Call("glBindTexture", GL_TEXTURE_2D, 0), RecordingGL::Call("glDisable", GL_TEXTURE_2D)};
    // The rectangle and cube targets are expected only where the driver has them, rectangle before
    // cube. With neither capability a stage costs three calls, with both it costs five.
    if (oCaps.Has(Caps::kRectangleTextures)) aCalls.push_back(RecordingGL::Call("glDisable", GL_TEXTURE_RECTANGLE_ARB));
    if (oCaps.Has(Caps::kCubeTextures)) aCalls.push_back(RecordingGL::Call("glDisable", GL_TEXTURE_CUBE_MAP_ARB));
    return aCalls;
  }

  // Belongs to the kernel; the fixture only borrows it.
  GFXDevice* pDevice = nullptr;
  // The context current after Init, which the tests must leave usable since they do not own it.
  Context* pContext = nullptr;
  Caps oCaps = {};
  // Number of texture stages an application after a reset is expected to visit, at most 8.
  unsigned int iUnits = 0;
};

// The five matrix calls of an application: the projection is loaded, then the modelview is loaded
// and multiplied by a second matrix. The recorder writes "*" in place of the pointed-to values, so
// these entries prove that a matrix was sent and when, but not what it held.
Calls Matrices() {
  return {RecordingGL::Call("glMatrixMode", GL_PROJECTION), RecordingGL::Call("glLoadMatrixf", "*"),
          RecordingGL::Call("glMatrixMode", GL_MODELVIEW), RecordingGL::Call("glLoadMatrixf", "*"),
          RecordingGL::Call("glMultMatrixf", "*")};
}

void Append(Calls& aTo, Calls const& aFrom) { aTo.insert(aTo.end(), aFrom.begin(), aFrom.end()); }

// Runs four applications on one context, each relying on the cache the previous one left: all
// state after a reset, nothing changed, lighting just switched on, and lighting unchanged.
// Inserting another ApplyState or state change between them alters what the later lists must
// contain.
TEST_F(GFXDeviceContextTest, AfterAResetEveryStateGoesOutInOrderAndThenOnlyWhatChanged) {
  // Set before the reset so that its survival can be seen. The value is in RGBA order: 0x11223344
  // later goes out as glColor4ub with 0x11, 0x22, 0x33, 0x44.
  pContext->SetRenderState(Context::kRSCurrentColor, 0x11223344u);
  pContext->Reset();
  pContext->SetViewport(0, 0, 64, 32);
  // After the reset the stages are all waiting to be refreshed, which is why the first application
  // below visits even those without a texture.
  EXPECT_EQ(pContext->GetStageRefreshCount(), iUnits);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSCurrentColor), 0x11223344u) << "Reset keeps the current colour";

  // The list is built in sending order: viewport, matrices, render states, colours and material,
  // then the texture stages.
  Calls aExpected = {RecordingGL::Call("glViewport", 0, 0, 64, 32)};
  Append(aExpected, Matrices());
  Append(aExpected, {
                        RecordingGL::Call("glDisable", GL_BLEND),
                        RecordingGL::Call("glBlendFunc", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA),
                        RecordingGL::Call("glDisable", GL_ALPHA_TEST),
                        RecordingGL::Call("glAlphaFunc", GL_GREATER, 0.0f),
                        RecordingGL::Call("glDisable", GL_COLOR_MATERIAL),
                        RecordingGL::Call("glColorMask", 1, 1, 1, 1),
                        RecordingGL::Call("glDisable", GL_CULL_FACE),
                        RecordingGL::Call("glCullFace", GL_BACK),
                        RecordingGL::Call("glDisable", GL_DEPTH_TEST),
                        RecordingGL::Call("glDepthFunc", GL_LEQUAL),
                        RecordingGL::Call("glDepthMask", 0),
                        RecordingGL::Call("glDisable", GL_FOG),
                        RecordingGL::Call("glFogf", GL_FOG_DENSITY, 0.0f),
                        RecordingGL::Call("glFogfv", GL_FOG_COLOR, "*"),
                        RecordingGL::Call("glDisable", GL_LIGHTING),
                        RecordingGL::Call("glDisable", GL_NORMALIZE),
                        RecordingGL::Call("glDisable", GL_POLYGON_OFFSET_LINE),
                        RecordingGL::Call("glDisable", GL_POLYGON_OFFSET_FILL),
                        RecordingGL::Call("glDisable", GL_POLYGON_OFFSET_POINT),
                        RecordingGL::Call("glPolygonOffset", 0.0f, 0.0f),
                        RecordingGL::Call("glLineWidth", 1.0f),
                        RecordingGL::Call("glDisable", GL_LINE_SMOOTH),
                        RecordingGL::Call("glShadeModel", GL_FLAT),
                        RecordingGL::Call("glPolygonMode", GL_FRONT_AND_BACK, GL_FILL),
                        RecordingGL::Call("glColor4ub", 0x11, 0x22, 0x33, 0x44),
                        RecordingGL::Call("glMaterialfv", GL_FRONT_AND_BACK, GL_EMISSION, "*"),
                        RecordingGL::Call("glMaterialfv", GL_FRONT_AND_BACK, GL_AMBIENT, "*"),
                        RecordingGL::Call("glMaterialfv", GL_FRONT_AND_BACK, GL_DIFFUSE, "*"),
                        RecordingGL::Call("glMaterialfv", GL_FRONT_AND_BACK, GL_SPECULAR, "*"),
                        RecordingGL::Call("glMateriali", GL_FRONT_AND_BACK, GL_SHININESS, 64),
                    });
  // The texture factor reaches every stage; none has a texture.
  for (unsigned int iStage = 0; iStage < iUnits; ++iStage) Append(aExpected, EmptyStage(iStage));
  // Visiting the stages leaves the last unit active, so the application ends by selecting unit 0
  // again.
  aExpected.push_back(RecordingGL::Call("glActiveTextureARB", GL_TEXTURE0_ARB));
  {
    // A new recorder in its own scope starts with an empty list, so it holds the calls of this one
    // application.
    RecordingGL oGL;
    pContext->ApplyState();
    EXPECT_EQ(oGL.aDetailedCalls, aExpected);
  }
  // Each render state has the bit of its own number in the dirty mask. The two stencil states are
  // masked out because they may still be pending here, and no stencil call appears in the list
  // above; the remaining bits must be clear.
  EXPECT_EQ(pContext->GetDirtyRenderStates() & ~((1u << Context::kRSStencilTest) | (1u << Context::kRSStencilWrite)), 0u);

  // Once more: the viewport, the matrices and the colours sent every time.
  Calls aAgain = {RecordingGL::Call("glViewport", 0, 0, 64, 32)};
  // Blending, depth, fog and the other cached states are absent now, and so are the emissive,
  // specular and shininess calls. The stages are not visited either, yet unit 0 is still selected
  // at the end.
  Append(aAgain, Matrices());
  Append(aAgain, {RecordingGL::Call("glColor4ub", 0x11, 0x22, 0x33, 0x44),
                  RecordingGL::Call("glMaterialfv", GL_FRONT_AND_BACK, GL_AMBIENT, "*"),
                  RecordingGL::Call("glMaterialfv", GL_FRONT_AND_BACK, GL_DIFFUSE, "*"),
                  RecordingGL::Call("glActiveTextureARB", GL_TEXTURE0_ARB)});
  {
    RecordingGL oGL;
    pContext->ApplyState();
    EXPECT_EQ(oGL.aDetailedCalls, aAgain);
  }

  // With lighting on, the lights go out on every application; the lights beyond them are switched off.
  pContext->SetRenderState(Context::kRSLighting, 1);
  // Setting the same value again must neither cancel the pending change nor double it: the first
  // lit application below still sends one glEnable for lighting.
  pContext->SetRenderState(Context::kRSLighting, 1);
  float const aDirection[3] = {0.0f, 0.0f, 1.0f};
  pContext->AddDirLight(0xFFFFFFFFu, aDirection);
  // The directional light takes the first GL light. Constant attenuation 1 with linear and
  // quadratic 0 gives a divisor of 1 at any distance, so it does not fade.
  Calls aLights = {RecordingGL::Call("glLightModeli", GL_LIGHT_MODEL_LOCAL_VIEWER, 0),
                   RecordingGL::Call("glLightModelfv", GL_LIGHT_MODEL_AMBIENT, "*"),
                   RecordingGL::Call("glEnable", GL_LIGHT0),
                   RecordingGL::Call("glLightfv", GL_LIGHT0, GL_DIFFUSE, "*"),
                   RecordingGL::Call("glLightfv", GL_LIGHT0, GL_POSITION, "*"),
                   RecordingGL::Call("glLightfv", GL_LIGHT0, GL_AMBIENT, "*"),
                   RecordingGL::Call("glLightfv", GL_LIGHT0, GL_SPECULAR, "*"),
                   RecordingGL::Call("glLightf", GL_LIGHT0, GL_CONSTANT_ATTENUATION, 1.0f),
                   RecordingGL::Call("glLightf", GL_LIGHT0, GL_LINEAR_ATTENUATION, 0.0f),
                   RecordingGL::Call("glLightf", GL_LIGHT0, GL_QUADRATIC_ATTENUATION, 0.0f)};
  // One light was added, so GL lights 1 to 7 are the ones to switch off.
  for (unsigned int iLight = 1; iLight < 8; ++iLight) aLights.push_back(RecordingGL::Call("glDisable", GL_LIGHT0 + iLight));
  // The two passes differ in one call: glEnable for lighting goes out in the first, while the
  // light parameters and the disables are repeated in the second.
  for (bool bFirst : {true, false}) {
    Calls aLit = {RecordingGL::Call("glViewport", 0, 0, 64, 32)};
    Append(aLit, Matrices());
    if (bFirst) aLit.push_back(RecordingGL::Call("glEnable", GL_LIGHTING));
    Append(aLit, {RecordingGL::Call("glColor4ub", 0x11, 0x22, 0x33, 0x44),
                  RecordingGL::Call("glMaterialfv", GL_FRONT_AND_BACK, GL_AMBIENT, "*"),
                  RecordingGL::Call("glMaterialfv", GL_FRONT_AND_BACK, GL_DIFFUSE, "*")});
    Append(aLit, aLights);
    aLit.push_back(RecordingGL::Call("glActiveTextureARB", GL_TEXTURE0_ARB));
    RecordingGL oGL;
    pContext->ApplyState();
    EXPECT_EQ(oGL.aDetailedCalls, aLit) << bFirst;
  }

  // A context without its device sends nothing.
  Context oOrphan;
  // The orphan was never given a device, so its ApplyState has to return before it touches the GL
  // table.
  RecordingGL oGL;
  oOrphan.ApplyState();
  EXPECT_TRUE(oGL.aCalls.empty());
}

// Follows MakeCurrent through its three outcomes: nothing to do, a full switch, and a switch that
// wglMakeCurrent refuses.
TEST_F(GFXDeviceContextTest, MakingContextsCurrentLeavesTheOldOneAtItsDefaults) {
  Context oOther;
  // The second context borrows the first one's surface and GL context, so a switch between two
  // context objects can be made without a second window.
  oOther.SetDevice(pDevice);
  oOther.SetSurface(pContext->GetSurface());
  oOther.SetGLContext(pContext->GetGLContext());
  {
    RecordingGL oGL;
    EXPECT_TRUE(Context::MakeCurrent(pContext));
    EXPECT_TRUE(oGL.aCalls.empty()) << "the current context";

    // A pending change that is never applied. The switch resets the old context first, so this
    // reads back as 0 and the driver gets a glDisable for blending instead of a glEnable.
    pContext->SetRenderState(Context::kRSBlending, 1);
    ASSERT_TRUE(Context::MakeCurrent(&oOther));
    EXPECT_EQ(Context::GetCurrent(), &oOther);
    EXPECT_EQ(pContext->GetRenderState(Context::kRSBlending), 0u) << "reset";
    // The old context's defaults, the flush, the switch, then the new context's defaults.
    Calls aExpected = Matrices();
    aExpected.push_back(RecordingGL::Call("glDisable", GL_BLEND));
    // Six calls are compared: the five of Matrices and the first render state, blending. The list
    // starts with the matrices, so no viewport call comes first here.
    Calls aRecorded(oGL.aDetailedCalls.begin(), oGL.aDetailedCalls.begin() + 6);
    EXPECT_EQ(aRecorded, aExpected);
    auto itFlush = std::find(oGL.aCalls.begin(), oGL.aCalls.end(), "glFlush");
    ASSERT_NE(itFlush, oGL.aCalls.end());
    // The flush must come directly before the switch, while the old context is still the one
    // receiving calls. The glMatrixMode right after the switch is the start of the new context's
    // own application.
    EXPECT_EQ(*(itFlush + 1), "wglMakeCurrent");
    EXPECT_EQ(*(itFlush + 2), "glMatrixMode");
    EXPECT_EQ(oGL.CountOf("glFlush"), 1);
    // glBlendFunc goes out once per full application, so two of them mean one for the old context
    // before the switch and one for the new context after it.
    EXPECT_EQ(oGL.CountOf("glBlendFunc"), 2) << "each context applies every render state once";

    // A switch the window system refuses leaves the new context current without its state.
    oGL.iMakeCurrentAnswer = 0;
    // Drops the calls of the successful switch, so that the last recorded call below belongs to
    // the refused one. With wglMakeCurrent last, no state was sent after the refusal.
    oGL.Clear();
    EXPECT_FALSE(Context::MakeCurrent(pContext));
    EXPECT_EQ(Context::GetCurrent(), pContext);
    EXPECT_EQ(oGL.aCalls.back(), "wglMakeCurrent");
  }
  // The window's own context, for real, once more.
  Context::MakeCurrent(nullptr);
  // The refused switch had already made pContext the current one, and making the current context
  // current sends nothing. Clearing it to null first is what forces a real switch here, now that
  // the recorder is gone.
  EXPECT_TRUE(Context::MakeCurrent(pContext));
}

// The sets are told apart by their byte offsets in one interleaved buffer: set 0 at 0, set 1 at 8,
// set 2 at 16 and the position at 24, with a stride of 40.
TEST_F(GFXDeviceContextTest, EachStageReadsItsTextureCoordinateSet) {
  ASSERT_TRUE(oCaps.Has(Caps::kMultitexture));
  ASSERT_GE(iUnits, 3u);
  // Empties the stages and applies that before the cases start, so no earlier texture decides
  // which stages get a coordinate array.
  for (unsigned int iStage = 0; iStage < 3; ++iStage) pContext->SetTexture(iStage, 0, true);
  pContext->ApplyState();
  struct Case {
    bool bLightMapSet;
    std::vector<int> aOffsets;  // of the set each stage reads
  };
  // With set 2 present, stage 0 reads it (offset 16) and the other sets move up by one: stage 1
  // reads set 0, stage 2 reads set 1. Without it, stages 0 and 1 read sets 0 and 1, and stage 2,
  // which has no set of its own, falls back to set 0.
  Case const aCases[] = {{true, {16, 0, 8}}, {false, {0, 8, 0}}};
  for (Case const& oCase : aCases) {
    // Without this the second case would still see the set 2 stream of the first.
    pContext->ClearStreams();
    pContext->SetStreamBuffer(Context::kStreamPosition, 7, 40, 24);
    pContext->SetStreamBuffer(Context::kStreamTexCoord0, 7, 40, 0);
    pContext->SetStreamBuffer(Context::kStreamTexCoord1, 7, 40, 8);
    if (oCase.bLightMapSet) pContext->SetStreamBuffer(Context::kStreamTexCoord2, 7, 40, 16);
    // A stage without texture ends the coordinate arrays.
    for (unsigned int iStage = 0; iStage < 3; ++iStage) pContext->SetTexture(iStage, 100 + iStage, true);
    pContext->SetTexture(3, 0, true);
    RecordingGL oGL;
    pContext->SetupStreams();
    Calls aExpected;
    for (unsigned int iStage = 0; iStage < 3; ++iStage) {
      // The order is needed: glTexCoordPointer acts on the selected client unit and takes its
      // offset from the bound array buffer. The buffer is bound again for each stage although it
      // is 7 throughout.
      Append(aExpected, {RecordingGL::Call("glClientActiveTextureARB", GL_TEXTURE0_ARB + iStage),
                         RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, 7),
                         RecordingGL::Call("glTexCoordPointer", 2, GL_FLOAT, 40,
                                           reinterpret_cast<void const*>(std::uintptr_t(oCase.aOffsets[iStage]))),
                         RecordingGL::Call("glEnableClientState", GL_TEXTURE_COORD_ARRAY)});
    }
    // The position array comes after the coordinate arrays.
    Append(aExpected, {RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, 7),
                       RecordingGL::Call("glVertexPointer", 3, GL_FLOAT, 40, reinterpret_cast<void const*>(24)),
                       RecordingGL::Call("glEnableClientState", GL_VERTEX_ARRAY)});
    EXPECT_EQ(oGL.aDetailedCalls, aExpected) << oCase.bLightMapSet;
    oGL.Clear();
    pContext->DisableStreams();
    // Three coordinate arrays and the vertex array.
    EXPECT_EQ(oGL.CountOf("glDisableClientState"), 4);
    // Removes the made-up names so that no later application tries to bind them.
    for (unsigned int iStage = 0; iStage < 3; ++iStage) pContext->SetTexture(iStage, 0, true);
  }
  pContext->ClearStreams();
}

// As OpenGL holds them: a point light's factor is its diffuse alpha and both its falloffs, its colour
// times the material's diffuse; a directional light has no falloff.
TEST_F(GFXDeviceContextTest, APointLightsFactorIsItsDiffuseAlphaAndBothItsFalloffs) {
  // No recorder is used in this test: the calls must reach the driver so that its light values can
  // be read back. The pointer is asserted because it is called directly.
  auto const pGetLightfv = reinterpret_cast<void (*)(GLenum, GLenum, GLfloat*)>(
      GLFunctionTable::oTheTable.wglGetProcAddress("glGetLightfv"));
  ASSERT_NE(pGetLightfv, nullptr);
  pContext->SetRenderState(Context::kRSLighting, 1);
  // Red 255, green 128, blue 64, alpha 255. Times the white directional light this gives 1,
  // 128/255 and 64/255.
  pContext->SetRenderState(Context::kRSDiffuse, 0xFF8040FFu);
  float const aDirection[3] = {0.0f, 0.0f, 1.0f};
  float const aPosition[3] = {1.0f, 2.0f, 3.0f};
  pContext->AddDirLight(0xFFFFFFFFu, aDirection);
  // This colour has red 0 and the rest full, so the product with the material is 0, 128/255,
  // 64/255. The factor 0.25 then has to show up in three places: the diffuse alpha, the linear and
  // the quadratic attenuation.
  pContext->AddPntLight(0x00FFFFFFu, aPosition, 0.25f);
  pContext->ApplyState();
  struct Case {
    GLenum iLight, iValue;
    // Its length is the number of floats checked: four for a colour, one for an attenuation.
    std::vector<float> aExpected;
  } const aCases[] = {
      {GL_LIGHT0, GL_DIFFUSE, {1.0f, 128.0f / 255.0f, 64.0f / 255.0f, 0.0f}},
      {GL_LIGHT0, GL_LINEAR_ATTENUATION, {0.0f}},
      {GL_LIGHT1, GL_DIFFUSE, {0.0f, 128.0f / 255.0f, 64.0f / 255.0f, 0.25f}},
      {GL_LIGHT1, GL_CONSTANT_ATTENUATION, {1.0f}},
      {GL_LIGHT1, GL_LINEAR_ATTENUATION, {0.25f}},
      {GL_LIGHT1, GL_QUADRATIC_ATTENUATION, {0.25f}},
  };
  for (Case const& oCase : aCases) {
    // Room for four floats, since a diffuse query writes that many.
    GLfloat aValue[4] = {};
    pGetLightfv(oCase.iLight, oCase.iValue, aValue);
    for (size_t i = 0; i < oCase.aExpected.size(); ++i) {
      EXPECT_NEAR(aValue[i], oCase.aExpected[i], 1e-6f) << oCase.iLight << " " << oCase.iValue << " " << i;
    }
  }
  pContext->RemoveAllLights();
  pContext->SetRenderState(Context::kRSLighting, 0);
  // Setting a state changes only the cache; this sends the switched-off lighting to the driver.
  pContext->ApplyState();
}

// Checks each limit alone, with the other values kept small, and through both ways of drawing.
TEST_F(GFXDeviceContextTest, OnlySixteenBitIndicesWithinTheLimitsDrawRanged) {
  ASSERT_TRUE(oCaps.Has(Caps::kRangedDraws));
  unsigned int const iMaxIndices = oCaps.iMaxElementsIndices;
  unsigned int const iMaxVertices = oCaps.iMaxElementsVertices;
  struct Case {
    unsigned char iSize;
    unsigned int iCount, iMin, iMax;
    bool bRanged;
  };
  // The vertex limit is compared with max minus min: from 5, a maximum of 5 plus the limit is
  // still ranged and 6 plus the limit is not. The maximum 0xFFFFFFFF guards the arithmetic:
  // counted as max - min + 1 it would wrap to 0 and pass as a tiny range.
  Case const aCases[] = {
      {2, 3, 0, 2, true},
      {4, 3, 0, 2, false},
      {2, iMaxIndices + 1, 0, 2, false},
      {2, 3, 0, 0xFFFFFFFFu, false},
      {2, 3, 5, 5 + iMaxVertices, true},
      {2, 3, 5, 6 + iMaxVertices, false},
  };
  for (Case const& oCase : aCases) {
    for (bool bBuffer : {true, false}) {
      RecordingGL oGL;
      unsigned short const aIndices[3] = {0, 1, 2};
      // Buffer 9 supplies the indices in one form, memory in the other; the choice of draw call
      // must not depend on which.
      bool bDrawn = bBuffer ? pContext->DrawIndexedPrimitive(GL_TRIANGLES, oCase.iCount, oCase.iSize, 9, oCase.iMin,
                                                             oCase.iMax)
                            : pContext->DrawIndexedPrimitiveUP(GL_TRIANGLES, oCase.iCount, oCase.iSize, aIndices,
                                                               oCase.iMin, oCase.iMax);
      ASSERT_TRUE(bDrawn);
      // Exactly one of the two draw calls goes out, whichever way the case is decided.
      EXPECT_EQ(oGL.CountOf("glDrawRangeElementsEXT"), oCase.bRanged ? 1 : 0) << int(oCase.iSize) << " " << oCase.iMax;
      EXPECT_EQ(oGL.CountOf("glDrawElements"), oCase.bRanged ? 0 : 1);
      if (bBuffer) {
        // The index buffer must be the first one bound, to the element array target.
        EXPECT_EQ(oGL.DetailedCallsFrom("glBindBufferARB").front(),
                  RecordingGL::Call("glBindBufferARB", GL_ELEMENT_ARRAY_BUFFER_ARB, 9));
      }
    }
  }
  EXPECT_FALSE(pContext->DrawIndexedPrimitive(GL_TRIANGLES, 3, 1, 9, 0, 2)) << "indices of 1 byte";
}

// Each name table answers the slot the engine's programs keep the value in (the fragment pipeline
// tags its custom values from 30 and its lights from 6), 0 for a name it lacks, and names each slot
// so that looking the name up again gives the slot back.
TEST(GFXDeviceContextNamesTest, EachNameTableMapsItsNamesToTheirSlotsAndBack) {
  struct Table {
    char const* pName;
    unsigned int (*Index)(char const*);
    char const* (*Name)(unsigned int);
    // Number of slots, so the highest valid one is iCount - 1: 72, 39 and 7.
    unsigned int iCount;
  } const aTables[] = {
      {"vertex parameters", Context::GetVertexProgramParameterIndex, Context::GetVertexProgramParameterName, 73},
      {"fragment parameters", Context::GetFragmentProgramParameterIndex, Context::GetFragmentProgramParameterName, 40},
      {"fragment samplers", Context::GetFragmentProgramSamplerIndex, Context::GetFragmentProgramSamplerName, 8},
  };
  // Slot 0 is both the answer for a missing name and a real slot; for the samplers it is
  // uFPTexture0, so 0 alone does not tell a caller that the name was found.
  struct Case {
    unsigned int iTable;
    char const* pName;
    unsigned int iIndex;
  } const aCases[] = {
      {0, "uVPUnknown", 0},          {0, "uVPModelViewRow0", 1},    {0, "uVPModelMatrixRow1", 12},
      {0, "uVPTexGen1Row0", 14},     {0, "uVPTexGen0Row1", 17},     {0, "uVPTexMod3Row1", 36},
      {0, "uVPHeightFogParams", 37}, {0, "uVPLight0Dir", 41},       {0, "uVPLight5Pos", 64},
      {0, "uVPCustom7", 72},         {0, "uFPCustom0", 0},          {0, "uVPModelViewRow", 0},
      {1, "uFPUnknown", 0},          {1, "uFPFresnel", 5},          {1, "uFPLight0Dir", 6},
      {1, "uFPLight5Color", 23},     {1, "uFPCustom0", 30},         {1, "uFPCustom9", 39},
      {1, "ufpcustom9", 0},          {2, "uFPTexture0", 0},         {2, "uFPTexture7", 7},
      {2, "uFPTexture8", 0},         {2, "", 0},                    {2, nullptr, 0},
  };
  // The rows show the layout and the misses. For the texture generation rows the stage counts
  // faster than the row: stage 1 of row 0 is 14, stage 0 of row 1 is 17. Misses include a name cut
  // short, one in the wrong case, one from the other table, an index past the end, and null.
  for (Case const& c : aCases) {
    Table const& t = aTables[c.iTable];
    // A null name is replaced in the message, as a null char pointer must not be streamed.
    EXPECT_EQ(t.Index(c.pName), c.iIndex) << t.pName << ": " << (c.pName ? c.pName : "(null)");
  }
  for (Table const& t : aTables) {
    SCOPED_TRACE(t.pName);
    for (unsigned int i = 0; i < t.iCount; ++i) {
      // Asserted first because the lookup answers 0 for null, which would hide a missing name at
      // slot 0.
      ASSERT_NE(t.Name(i), nullptr) << i;
      // This also proves the names unique within a table: two slots sharing one name could not
      // both get their own number back.
      EXPECT_EQ(t.Index(t.Name(i)), i) << t.Name(i);
    }
    // One past the last slot answers with the name of slot 0 rather than null.
    EXPECT_STREQ(t.Name(t.iCount), t.Name(0)) << "past the table";
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
