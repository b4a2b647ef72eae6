// The device's shadow passes on a hidden 64 by 64 window of the test display (Mesa's llvmpipe): the
// slots in use, the receiving program a receiver is drawn with by the slots, the filtering and the
// normal attenuation, receivers drawn only under fog, the soft-shadow pass that needs its map, and
// the pictures of a receiver skinned on the processor, read back.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/RefCounter.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

class GFXDeviceShadowsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    for (GFXTexture*& p : apMaps) {
      p = GFXTexture::CreateTemporary();
      ASSERT_TRUE(p->CreateFromMemory(GFXTexture::kFormatDepth16, GFXTexture::kUsageRenderTarget, 256, 256, nullptr, 1,
                                      false, 0xFF000000u));
    }
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3, pTriangle));
    if (pTriangle->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int i = 0; i < 3; ++i) {
        pTriangle->SetPosition(i, float(i & 1), float(i >> 1), -2.0f);
        pTriangle->SetNormal(i, 0.0f, 0.0f, 1.0f);
      }
      pTriangle->Unlock();
    }
  }
  void TearDown() override {
    if (pDevice) pDevice->Reset();
    for (GFXTexture* p : apMaps) {
      if (p) p->Release();
    }
    if (pTriangle) pTriangle->Release();
    for (RefCounter* p : aHeld) p->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // The program one receiver is drawn with under fog, with the first n slots holding depth maps.
  unsigned int ProgramFor(unsigned int n, bool bPosition, float fScale, unsigned char iSamples, bool bAttenuation) {
    for (unsigned char i = 0; i < 4; ++i) pDevice->SetShadowDepthTexture(i, i < n ? apMaps[i] : nullptr);
    pDevice->SetShadowPCFScale(fScale);
    pDevice->SetShadowPCFSamples(iSamples);
    pDevice->SetShadowNormalAttenuation(bAttenuation);
    pDevice->SetFogDensity(0.01f, 1.0f, 100.0f);
    pDevice->EnableFog(true);
    pDevice->SetVertexSource(pTriangle);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
    EXPECT_TRUE(pDevice->DrawShadowBegin());
    EXPECT_TRUE(pDevice->IsInShadowPass());
    Vector3 const oDirection(0.0f, -1.0f, 0.0f), oPosition(0.0f, 3.0f, -2.0f);
    EXPECT_TRUE(bPosition ? pDevice->DrawShadow(false, nullptr, &oPosition, 10.0f)
                          : pDevice->DrawShadow(false, &oDirection, nullptr, -1.0f));
    EXPECT_TRUE(pDevice->DrawShadowEnd());
    EXPECT_FALSE(pDevice->IsInShadowPass());
    return pDevice->GetLastShadowProgram();
  }

  template <typename T>
  T* Held(T* pObject) {
    if (pObject) aHeld.push_back(pObject);
    return pObject;
  }
  // A strip of iQuads quads side by side, fWidth across and fHeight high around the origin, facing +z,
  // every vertex wholly on joint iJoint; null when it cannot be made.
  GFXVertexBuffer* SkinnedStrip(unsigned int iQuads, float fWidth, float fHeight, unsigned char iJoint) {
    GFXVertexBuffer* pStrip = nullptr;
    unsigned int const n = 2 * (iQuads + 1);
    if (!GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNTS, GFXVertexBuffer::kUsageStatic, n, pStrip)) {
      return nullptr;
    }
    Held(pStrip);
    if (!pStrip->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) return nullptr;
    for (unsigned int i = 0; i < n; ++i) {
      // Upper vertex first, so that the strip's triangles turn counter-clockwise.
      pStrip->SetPosition(i, fWidth * (float(i / 2) / float(iQuads) - 0.5f), (i % 2) ? -0.5f * fHeight : 0.5f * fHeight,
                          0.0f);
      pStrip->SetNormal(i, 0.0f, 0.0f, 1.0f);
      pStrip->SetTexCoord(i, 0, 0.5f, 0.5f);
      pStrip->SetSkinningWeight(i, 0, 255);
      pStrip->SetSkinningMatrixIndex(i, 0, iJoint);
    }
    pStrip->Unlock();
    pStrip->CalculateSkinningMaxWeights();
    return pStrip;
  }

  GFXDevice* pDevice = nullptr;
  GFXTexture* apMaps[4] = {};
  GFXVertexBuffer* pTriangle = nullptr;
  std::vector<RefCounter*> aHeld;
};

TEST_F(GFXDeviceShadowsTest, TheSlotsInUseRunToTheFirstEmptyOne) {
  pDevice->SetShadowDepthTexture(0, apMaps[0]);
  pDevice->SetShadowDepthTexture(2, apMaps[2]);
  EXPECT_EQ(pDevice->GetShadowSlotsInUse(), 1u);
  pDevice->SetShadowColorTexture(1, apMaps[1]);
  EXPECT_EQ(pDevice->GetShadowSlotsInUse(), 3u);
  // A skinned source set up for a draw: Reset forgets its skinning with the shadow slots.
  Matrix44 oJoint;
  oJoint.SetIdentity();
  pDevice->SetVertexSource(SkinnedStrip(1, 1.0f, 1.0f, 0));
  pDevice->AddSkinMatrix(&oJoint);
  ASSERT_TRUE(pDevice->SetupVPUConfig());
  ASSERT_TRUE(pDevice->IsSkinningNeeded());
  pDevice->Reset();
  EXPECT_EQ(pDevice->GetShadowSlotsInUse(), 0u);
  EXPECT_EQ(pDevice->GetShadowDepthTexture(0), nullptr);
  EXPECT_FALSE(pDevice->IsSkinningNeeded());
  EXPECT_FALSE(pDevice->IsSkinningInProgram());
}

TEST_F(GFXDeviceShadowsTest, AReceiverIsDrawnWithTheProgramOfItsSlotsAndFiltering) {
  ASSERT_TRUE(pDevice->UseFragmentPrograms());
  ASSERT_TRUE(pDevice->GetCaps()->Has(GFXDevice::Caps::kFragmentProgramShadows));
  ASSERT_TRUE(pDevice->BeginScene(true));
  struct Case {
    unsigned int iSlots;
    bool bPosition;
    float fScale;
    unsigned char iSamples;
    unsigned int iProgram;
  };
  Case const aCases[] = {
      {1, false, 0.5f, 8, 30}, {1, true, 0.5f, 8, 31}, {2, false, 0.5f, 8, 32}, {3, false, 0.5f, 8, 33},
      {4, false, 0.5f, 8, 36}, {4, false, 0.5f, 4, 35}, {4, false, 0.0f, 8, 34}, {4, false, 0.5f, 0, 34},
  };
  for (bool bAttenuation : {false, true}) {
    for (Case const& c : aCases) {
      EXPECT_EQ(ProgramFor(c.iSlots, c.bPosition, c.fScale, c.iSamples, bAttenuation), c.iProgram + (bAttenuation ? 7 : 0))
          << c.iSlots << " slots, position " << c.bPosition << ", samples " << int(c.iSamples) << ", attenuation "
          << bAttenuation;
    }
  }
  // Without fog nothing is drawn.
  pDevice->EnableFog(false);
  ASSERT_TRUE(pDevice->DrawShadowBegin());
  Vector3 const oDirection(0.0f, -1.0f, 0.0f);
  EXPECT_TRUE(pDevice->DrawShadow(false, &oDirection, nullptr, -1.0f));
  EXPECT_EQ(pDevice->GetLastShadowProgram(), 34u + 7u) << "unchanged: the receiver was skipped";
  pDevice->DrawShadowEnd();
  EXPECT_TRUE(pDevice->EndScene());
}

TEST_F(GFXDeviceShadowsTest, TheSoftShadowPassNeedsItsColourMapAndTheEndStopsComparing) {
  EXPECT_FALSE(pDevice->DrawSoftShadowBegin());
  EXPECT_FALSE(pDevice->IsInShadowPass());
  pDevice->SetShadowDepthTexture(0, apMaps[0]);
  ASSERT_TRUE(pDevice->DrawShadowBegin());
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  EXPECT_EQ(pContext->GetStage(0).aStates[GFXDeviceContext::kTSDepthCompare], 1u);
  pDevice->DrawShadowEnd();
  EXPECT_EQ(pContext->GetStage(0).aStates[GFXDeviceContext::kTSDepthCompare], 0u);
}

// A receiver hanging on more joints than a vertex program can address is skinned on the processor
// for its shadow too, with programs and without, in the shadow-map pass and in the soft-shadow pass:
// its shadow falls where its joint puts it, never where the skinning buffer's last range (another
// mesh, skinned by the frame's main draw just before) lies. The light looks down -z through the
// window's own frame; its depth map holds an occluder at depth 0.25 over the left half and nothing
// over the right one, so that the receiver, at depth 0.5, is shadowed on its left half only. The soft
// pass reads the same shadow term from its screen-space map. The buffer's normals are left pointing
// sideways beforehand, as an earlier mesh may leave them, so that the normal attenuation, under which
// a receiver facing the light keeps its whole shadow, must read the receiver's own.
TEST_F(GFXDeviceShadowsTest, AReceiverOnMoreJointsThanAProgramTakesIsShadowedWhereItsJointPutsIt) {
  using Testing::NearColour;
  using Testing::WindowPixel;
  constexpr unsigned int kBackground = 0xC8A064u;
  constexpr unsigned int kAmbient = 0x80u;  // each channel of the shadow ambient colour
  constexpr unsigned int kJoints = 66;
  std::vector<Matrix44> aJoints(kJoints);
  for (Matrix44& m : aJoints) m.SetIdentity();
  Vector3 const oOtherAt(-0.6f, 0.5f, 0.0f), oReceiverAt(0.0f, -0.5f, 0.0f);
  aJoints[kJoints - 2].CreateTranslation(oOtherAt.x, oOtherAt.y, oOtherAt.z);
  aJoints[kJoints - 1].CreateTranslation(oReceiverAt.x, oReceiverAt.y, oReceiverAt.z);
  // The receiver has more vertices than the other mesh, whose range it would overrun.
  GFXVertexBuffer* pOther = SkinnedStrip(1, 0.3f, 0.3f, kJoints - 2);
  GFXVertexBuffer* pReceiver = SkinnedStrip(2, 0.8f, 0.3f, kJoints - 1);
  ASSERT_TRUE(pOther && pReceiver);
  GFXMaterial* pMaterial = Held(GFXMaterial::CreateTemporary());
  pMaterial->SetEmissive(GFXColor(0x404040FFu));
  pMaterial->SetOpacity(1.0f);

  // The light: window coordinates to the map's 0 to 1, depth included.
  Matrix44 oLight;
  oLight.SetIdentity();
  oLight[0] = oLight[5] = oLight[10] = oLight[12] = oLight[13] = oLight[14] = 0.5f;
  std::vector<unsigned short> aDepths(256 * 256);
  for (unsigned int i = 0; i < aDepths.size(); ++i) aDepths[i] = i % 256 < 128 ? 0x4000 : 0xFFFF;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  oGL.glActiveTextureARB(GL_TEXTURE0_ARB);
  oGL.glBindTexture(GL_TEXTURE_2D, apMaps[0]->GetDeviceTexture());
  oGL.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 256, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, aDepths.data());
  oGL.glBindTexture(GL_TEXTURE_2D, 0);
  // The soft pass's map: the shadow ambient colour on the left half, white on the right.
  std::vector<unsigned char> aTerm;
  for (unsigned int i = 0; i < 16 * 16; ++i) aTerm.insert(aTerm.end(), 3, i % 16 < 8 ? kAmbient : 255);
  GFXTexture* pSoftMap = Held(GFXTexture::CreateTemporary());
  ASSERT_TRUE(pSoftMap->CreateFromMemory(GFXTexture::kFormatR8G8B8, GFXTexture::kUsageStatic, 16, 16, aTerm.data(), 1,
                                         false, 0));

  auto At = [](Vector3 const& p, float dx) {
    return std::pair<unsigned short, unsigned short>((p.x + dx + 1.0f) * 32.0f, (p.y + 1.0f) * 32.0f);
  };
  unsigned int iShadowed = 0;
  for (int k = 0; k < 3; ++k) iShadowed |= ((kBackground >> (8 * k) & 0xFF) * kAmbient / 255) << (8 * k);

  struct Case {
    char const* pName;
    bool bPrograms, bAttenuation, bSoft;
  };
  for (Case const& c : {Case{"shadow map, programs", true, false, false},
                        Case{"shadow map, programs, normal attenuation", true, true, false},
                        Case{"soft shadow, programs", true, false, true}, Case{"shadow map, fixed", false, false, false},
                        Case{"soft shadow, fixed", false, false, true}}) {
    SCOPED_TRACE(c.pName);
    ASSERT_EQ(pDevice->EnableVertexPrograms(c.bPrograms), c.bPrograms);
    ASSERT_EQ(pDevice->EnableFragmentPrograms(c.bPrograms), c.bPrograms);
    ASSERT_TRUE(pDevice->CheckSkinningBuffer(64));
    GFXVertexBuffer* pRing = pDevice->GetSkinningBuffer();
    ASSERT_TRUE(pRing->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < pRing->GetVertexCount(); ++i) pRing->SetNormal(i, 1.0f, 0.0f, 0.0f);
    pRing->Unlock();

    pDevice->SetClearColor(GFXColor((kBackground << 8) | 0xFF));
    ASSERT_TRUE(pDevice->BeginScene(true));
    Matrix44 oIdentity;
    oIdentity.SetIdentity();
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetModelMatrix(oIdentity);
    for (Matrix44 const& m : aJoints) pDevice->AddSkinMatrix(&m);
    pDevice->RemoveAllLights();
    pDevice->EnableFog(false);
    pDevice->SetIndexSource(nullptr);
    pDevice->SetColorSource(nullptr);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);

    // The frame's main draw of the other mesh fills the skinning buffer's last range.
    pDevice->SetVertexSource(pOther);
    pDevice->SetMaterial(pMaterial);
    pDevice->ResetMaterialOverrides();
    EXPECT_TRUE(pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f));
    EXPECT_FALSE(pDevice->IsSkinningInProgram());
    auto const oOther = At(oOtherAt, 0.0f);
    unsigned int const iOther = WindowPixel(pDevice, oOther.first, oOther.second);
    ASSERT_FALSE(NearColour(iOther, kBackground, 3)) << "the other mesh shows";

    // The receiver's shadow, under the white fog the shadow manager sets.
    pDevice->SetFogColor(GFXColor(0xFFFFFFFFu));
    pDevice->SetFogDensity(0.001f, 1.0f, 100.0f);
    pDevice->EnableFog(true);
    pDevice->SetShadowAmbient(GFXColor((kAmbient << 24) | (kAmbient << 16) | (kAmbient << 8) | 0xFF));
    pDevice->SetShadowFadeDistance(100.0f);
    pDevice->SetShadowClipDistance(200.0f);
    pDevice->SetShadowNormalAttenuation(c.bAttenuation);
    pDevice->SetMaterial(nullptr);
    pDevice->SetVertexSource(pReceiver);
    if (c.bSoft) {
      pDevice->SetShadowDepthTexture(0, nullptr);
      pDevice->SetShadowColorTexture(0, pSoftMap);
      ASSERT_TRUE(pDevice->DrawSoftShadowBegin());
      EXPECT_TRUE(pDevice->DrawSoftShadow());
      pDevice->DrawSoftShadowEnd();
      pDevice->SetShadowColorTexture(0, nullptr);
    } else {
      pDevice->SetShadowDepthTexture(0, apMaps[0]);
      pDevice->SetShadowMatrix(0, oLight);
      ASSERT_TRUE(pDevice->DrawShadowBegin());
      Vector3 const oDirection(0.0f, 0.0f, -1.0f);
      EXPECT_TRUE(pDevice->DrawShadow(false, &oDirection, nullptr, -1.0f));
      pDevice->DrawShadowEnd();
      if (c.bPrograms) {
        EXPECT_EQ(pDevice->GetLastShadowProgram(), c.bAttenuation ? 37u : 30u);
      }
      pDevice->SetShadowDepthTexture(0, nullptr);
    }

    struct Probe {
      std::pair<unsigned short, unsigned short> o;
      unsigned int iColor;
      char const* pWhat;
    };
    for (Probe const& o : {Probe{At(oReceiverAt, -0.2f), iShadowed, "the receiver's shadowed half"},
                           Probe{At(oReceiverAt, 0.2f), kBackground, "the receiver's lit half"},
                           Probe{At(Vector3(0.0f), -0.2f), kBackground, "where the receiver rests unskinned"},
                           Probe{oOther, iOther, "the other mesh"}}) {
      unsigned int const iPixel = WindowPixel(pDevice, o.o.first, o.o.second);
      EXPECT_TRUE(NearColour(iPixel, o.iColor, 3)) << o.pWhat << ": " << std::hex << iPixel << " for " << o.iColor;
    }
    EXPECT_TRUE(pDevice->EndScene());
    pDevice->RemoveAllSkinMatrices();
  }
}

// The receiver states multiply what is on screen and fog it (the device's fog colour and first
// density) whatever the device's fog switch says, since receivers are drawn only under its fog; the
// receiving program finds the shadow ambient, the split, fade and filter values and the light's
// direction or position in its parameters.
TEST_F(GFXDeviceShadowsTest, ReceiversMultiplyWhatIsOnScreenUnderFogAndTheirProgramGetsItsSettings) {
  using Context = GFXDeviceContext;
  ASSERT_TRUE(pDevice->UseFragmentPrograms());
  ASSERT_TRUE(pDevice->BeginScene(true));
  Context* pContext = Context::GetCurrent();
  pDevice->SetFogColor(GFXColor(0xFFFFFFFFu));
  pDevice->SetFogDensity(0.25f, 1.0f, 100.0f);
  pDevice->EnableFog(false);
  pDevice->SetShadowDepthTexture(0, apMaps[0]);
  ASSERT_TRUE(pDevice->DrawShadowBegin());
  struct State {
    Context::RenderState eState;
    unsigned int iValue;
  };
  State const aStates[] = {{Context::kRSFillMode, Context::kFillSolid},  {Context::kRSDepthBiasEnable, 1},
                           {Context::kRSCulling, 1},                     {Context::kRSNormalize, 0},
                           {Context::kRSBlending, 1},                    {Context::kRSSourceBlend, Context::kBlendZero},
                           {Context::kRSDestBlend, Context::kBlendSourceColor}, {Context::kRSAlphaTest, 0},
                           {Context::kRSDepthWrite, 0},                  {Context::kRSFog, 1},
                           {Context::kRSFogColor, 0xFFFFFFFFu},          {Context::kRSLighting, 0},
                           {Context::kRSShadeMode, Context::kShadeFlat}, {Context::kRSCurrentColor, 0x000000FFu}};
  for (State const& o : aStates) EXPECT_EQ(pContext->GetRenderState(o.eState), o.iValue) << "render state " << o.eState;
  EXPECT_FLOAT_EQ(pContext->GetRenderStateF(Context::kRSDepthBias), -1.0f);
  EXPECT_FLOAT_EQ(pContext->GetRenderStateF(Context::kRSFogDensity), 0.25f);
  EXPECT_FLOAT_EQ(pContext->GetRenderStateF(Context::kRSAlphaRef), 0.0f);
  pDevice->DrawShadowEnd();

  auto const Parameter = [pContext](unsigned int i) {
    float const* p = pContext->GetFragmentProgramParameter(i);
    return std::vector<float>(p, p + 4);
  };
  auto const Near = [](std::vector<float> const& a, std::vector<float> const& b) {
    for (size_t i = 0; i < 4; ++i) {
      if (std::fabs(a[i] - b[i]) > 1e-6f) return false;
    }
    return true;
  };
  pDevice->SetShadowAmbient(GFXColor(0x336699FFu));
  for (unsigned char i = 0; i < 4; ++i) pDevice->SetShadowSplitDistance(i, float(i + 1));
  pDevice->SetShadowFadeDistance(10.0f);
  pDevice->SetShadowClipDistance(30.0f);
  // Four depth maps of 256 texels filtered with 8 samples, attenuated by a light looking down.
  ASSERT_EQ(ProgramFor(4, false, 0.5f, 8, true), 43u);
  std::vector<float> const aAmbient = {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f};
  EXPECT_TRUE(Near(Parameter(0), aAmbient));
  EXPECT_TRUE(Near(Parameter(1), {1.0f, 2.0f, 3.0f, 4.0f}));
  EXPECT_TRUE(Near(Parameter(2), {10.0f, 1.0f / 20.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(Parameter(3), {0.5f / 256.0f, 2.0f, -1.0f, 1.0f / 256.0f}));
  float const aOffsets[4][4] = {{1, 1, 0, 0}, {-1, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0}};
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(Parameter(4 + i), std::vector<float>(aOffsets[i], aOffsets[i] + 4))) << "offset " << i;
  }
  EXPECT_TRUE(Near(Parameter(8), {0.0f, 1.0f, 0.0f, 0.0f})) << "the light direction, negated";
  // One map of a light with a position: the fade values first, then where the light is and how far
  // it reaches; no fade range gives no fade factor.
  pDevice->SetShadowClipDistance(10.0f);
  ASSERT_EQ(ProgramFor(1, true, 0.5f, 8, false), 31u);
  EXPECT_TRUE(Near(Parameter(0), aAmbient));
  EXPECT_TRUE(Near(Parameter(1), {10.0f, 0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Near(Parameter(2), {0.0f, 3.0f, -2.0f, 10.0f}));
  EXPECT_TRUE(pDevice->EndScene());
}

// Receivers drawn into the soft-shadow map need no map: without maps a receiver is drawn, with no
// fragment program, even when no slot is in use; a receiver that needs maps is skipped without them
// (the program a skipped receiver would have bound stays bound).
TEST_F(GFXDeviceShadowsTest, WithoutMapsAReceiverIsDrawnWithNoProgramEvenWithNoSlotInUse) {
  pDevice->SetFogDensity(0.01f, 1.0f, 100.0f);
  pDevice->EnableFog(true);
  ASSERT_TRUE(pDevice->BeginScene(true));
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  struct Case {
    bool bMap, bWithoutMaps, bDrawn;
  };
  Case const aCases[] = {{false, false, false}, {false, true, true}, {true, true, true}};
  for (Case const& c : aCases) {
    SCOPED_TRACE(std::string(c.bMap ? "a map" : "no map") + (c.bWithoutMaps ? ", without maps" : ""));
    pDevice->SetShadowDepthTexture(0, c.bMap ? apMaps[0] : nullptr);
    pDevice->SetVertexSource(pTriangle);
    pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
    ASSERT_TRUE(pDevice->DrawShadowBegin());
    pContext->SetFragmentProgram(99);
    EXPECT_TRUE(pDevice->DrawShadow(c.bWithoutMaps, nullptr, nullptr, -1.0f));
    EXPECT_EQ(pContext->GetFragmentProgram(), c.bDrawn ? 0u : 99u);
    EXPECT_TRUE(pDevice->DrawShadowEnd());
  }
  EXPECT_TRUE(pDevice->EndScene());
}

// A pixel-buffer slot is bound as its texture for the pass: its picture on the slot's stage, plus the
// shadow ambient colour (opaque) from the texture factor; the slot holds its own reference.
TEST_F(GFXDeviceShadowsTest, APixelBufferSlotIsBoundForThePassAndLiftedByTheAmbient) {
  using Context = GFXDeviceContext;
  GFXPBuffer* pPBuffer = nullptr;
  ASSERT_TRUE(GFXPBuffer::Create(64, 64, false, pPBuffer));
  Held(pPBuffer);
  pDevice->SetShadowPBuffer(0, pPBuffer);
  EXPECT_EQ(pPBuffer->GetRefCount(), 2u);
  EXPECT_EQ(pDevice->GetShadowSlotsInUse(), 1u);
  pDevice->SetShadowAmbient(GFXColor(0x20406000u));
  ASSERT_TRUE(pDevice->DrawShadowBegin());
  EXPECT_TRUE(pPBuffer->IsColorBound());
  Context* pContext = Context::GetCurrent();
  Context::TextureStage const& oStage = pContext->GetStage(0);
  EXPECT_EQ(oStage.iTexture, pPBuffer->GetDeviceContext()->GetPBufferTexture());
  EXPECT_EQ(pContext->GetRenderState(Context::kRSTextureFactor), 0x204060FFu);
  struct Expected {
    Context::StageState eState;
    unsigned int iValue;
  };
  Expected const aExpected[] = {{Context::kTSAddressU, Context::kAddressBorder},
                                {Context::kTSAddressV, Context::kAddressBorder},
                                {Context::kTSMinFilter, Context::kMinLinear},
                                {Context::kTSTexCoordGen, Context::kTexGenEyeLinear},
                                {Context::kTSColorOp, Context::kOpAdd},
                                {Context::kTSColorArg1, Context::kSourceTexture},
                                {Context::kTSColorArg2, Context::kSourceTextureFactor},
                                {Context::kTSAlphaArg1, Context::kSourceTexture}};
  for (Expected const& o : aExpected) EXPECT_EQ(oStage.aStates[o.eState], o.iValue) << "stage state " << o.eState;
  EXPECT_EQ(pContext->GetStage(1).iTexture, 0u);
  EXPECT_TRUE(pDevice->DrawShadowEnd());
  pDevice->Reset();
  EXPECT_EQ(pPBuffer->GetRefCount(), 1u);
}

}  // namespace
}  // namespace Veldra::EngineCore
