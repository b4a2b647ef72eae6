// The render-state setup on the device's own window (llvmpipe): what the frame state writes into the
// current device context's cache for culling, fill, fog, material colours, lights and streams, the
// viewport of each destination, and what the end of a scene drops.

#include <gtest/gtest.h>

#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {
namespace {

using Context = GFXDeviceContext;

// Brings up a kernel in player mode with a 64 by 64 device, then drives the device through its
// setters and checks what its setup calls leave behind. A test puts frame state on the device,
// runs the matching setup method, and reads the result back from the cached values of the context
// or from the device's getters. The setters alone are mostly not enough: a changed matrix, flag or
// viewport shows up once the setup call has run. The fixture keeps one device and one context
// pointer per test, and both are valid only after the initialisation has succeeded.
class GFXDeviceRenderStatesTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    // Fetched after Init, which must have left a context current. The pointer is kept for the
    // whole test, so a test that made another context current would still be reading this one.
    pContext = Context::GetCurrent();
    ASSERT_NE(pContext, nullptr);
  }

  // A pure scale. A negative factor on one axis mirrors the model and so reverses the winding of
  // its triangles, which the culling cases rely on.
  static Matrix44 Scale(float x, float y, float z) {
    Matrix44 m;
    m.CreateScale(x, y, z);
    return m;
  }

  GFXDevice* pDevice = nullptr;
  Context* pContext = nullptr;
};

// A white light of the given kind. The one vector serves as the direction of a directional light
// and as the position of a point light.
GFXLight Light(int iKind, Vector3 const& oVector, float fAttenuation = 0.0f) {
  GFXLight oLight;
  oLight.iKind = iKind;
  oLight.oVector = oVector;
  oLight.fAttenuation = fAttenuation;
  oLight.oColor = GFXColor(0xFFFFFFFFu);
  return oLight;
}

TEST_F(GFXDeviceRenderStatesTest, TheCulledFaceFollowsTheWindingOfWhatIsDrawn) {
  struct Case {
    float fScaleX;
    bool bFlip, bMirrored;
    unsigned int iFace;
  };
  // The negative scale, the vertical flip and the mirrored flag each swap the culled face, and two
  // swaps cancel out: scale -1 alone culls the front, scale -1 with the flip culls the back again.
  Case const aCases[] = {
      {1.0f, false, false, Context::kFaceBack},  {-1.0f, false, false, Context::kFaceFront},
      {-1.0f, true, false, Context::kFaceBack},  {1.0f, true, false, Context::kFaceFront},
      {1.0f, false, true, Context::kFaceFront},  {-1.0f, false, true, Context::kFaceBack},
  };
  for (Case const& oCase : aCases) {
    pDevice->SetModelMatrix(Scale(oCase.fScaleX, 1.0f, 1.0f));
    pDevice->EnableVerticalFlip(oCase.bFlip);
    // The flags are, in order, wireframe, mirrored and additional pass; of the numbers, the fifth
    // argument is the depth bias and the last the line width.
    pDevice->SetDrawFlags(false, oCase.bMirrored, false, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(pDevice->SetupRS_CullMode());
    EXPECT_EQ(pContext->GetRenderState(Context::kRSCulling), 1u);
    EXPECT_EQ(pContext->GetRenderState(Context::kRSCullFace), oCase.iFace)
        << oCase.fScaleX << " " << oCase.bFlip << " " << oCase.bMirrored;
  }
  // Flip and mirroring are put back, so that the cases below vary nothing but the scale and the
  // vertex program switch.
  pDevice->EnableVerticalFlip(false);
  pDevice->SetDrawFlags(false, false, false, 1.0f, 0.0f, 1.0f);

  // Normals are normalised by the fixed pipeline when the model scales.
  struct ScaleCase {
    float fScale;
    bool bVertexPrograms, bNormalize;
  };
  // Scale 2 turns normalising on for the fixed pipeline, but leaves it off when vertex programs
  // are enabled; scale 1 does not need it.
  ScaleCase const aScales[] = {{1.0f, false, false}, {2.0f, false, true}, {2.0f, true, false}};
  for (ScaleCase const& oCase : aScales) {
    // The call returns the resulting state of the switch. The assertion stops the test if programs
    // could not be enabled, as the third case would then check the fixed pipeline instead.
    ASSERT_EQ(pDevice->EnableVertexPrograms(oCase.bVertexPrograms), oCase.bVertexPrograms);
    pDevice->SetModelMatrix(Scale(oCase.fScale, oCase.fScale, oCase.fScale));
    pDevice->SetupRS_CullMode();
    EXPECT_EQ(pDevice->ModelScales(), oCase.fScale != 1.0f);
    EXPECT_EQ(pContext->GetRenderState(Context::kRSNormalize), oCase.bNormalize ? 1u : 0u) << oCase.fScale;
  }
}

TEST_F(GFXDeviceRenderStatesTest, WireframeAlwaysTakesTheDepthBiasAndSolidOnlyANonZeroOne) {
  struct Case {
    bool bWireframe;
    float fBias;
    unsigned int iFill, iBiasOn;
    float fBiasStored;
  };
  // A solid bias of 0.0000005 counts as zero: the switch stays off and the stored bias reads 0.
  // Wireframe has the switch on even with a bias of exactly 0, and -2.5 is stored unchanged.
  Case const aCases[] = {{true, 0.0f, Context::kFillWireframe, 1, 0.0f},
                         {false, 0.0000005f, Context::kFillSolid, 0, 0.0f},
                         {false, -2.5f, Context::kFillSolid, 1, -2.5f}};
  for (Case const& oCase : aCases) {
    pDevice->SetDrawFlags(oCase.bWireframe, false, false, 1.0f, oCase.fBias, 3.0f);
    pDevice->SetupRS_FillMode();
    EXPECT_EQ(pContext->GetRenderState(Context::kRSFillMode), oCase.iFill);
    EXPECT_EQ(pContext->GetRenderState(Context::kRSDepthBiasEnable), oCase.iBiasOn);
    EXPECT_EQ(pContext->GetRenderStateF(Context::kRSDepthBias), oCase.fBiasStored);
    EXPECT_EQ(pContext->GetRenderStateF(Context::kRSLineWidth), 3.0f);
  }
}

TEST_F(GFXDeviceRenderStatesTest, FogNeedsADensityAndNoHeightFogWithoutVertexPrograms) {
  struct Case {
    bool bEnabled;
    float fDensity;
    bool bHeight, bVertexPrograms, bAdditionalPass, bFog;
    unsigned int iColor;
  };
  // Height fog turns fog off without vertex programs and leaves it on with them. In an additional
  // pass the fog stays on but turns opaque black: such a pass adds its light to the picture, so a
  // coloured fog would be added a second time.
  Case const aCases[] = {
      {true, 0.5f, false, false, false, true, 0x336699FFu}, {false, 0.5f, false, false, false, false, 0},
      {true, 0.0f, false, false, false, false, 0},          {true, 0.5f, true, false, false, false, 0},
      {true, 0.5f, true, true, false, true, 0x336699FFu},   {true, 0.5f, false, false, true, true, 0x000000FFu},
  };
  pDevice->SetFogColor(GFXColor(0x336699FFu));
  for (Case const& oCase : aCases) {
    pDevice->EnableFog(oCase.bEnabled);
    pDevice->SetFogDensity(oCase.fDensity, 2.0f, 3.0f);
    pDevice->EnableHeightFog(oCase.bHeight);
    pDevice->EnableVertexPrograms(oCase.bVertexPrograms);
    pDevice->SetDrawFlags(false, false, oCase.bAdditionalPass, 1.0f, 0.0f, 1.0f);
    // Clears the colour left by the previous case. An expected 0 then shows that the setup leaves
    // the fog colour alone when fog is off.
    pContext->SetRenderState(Context::kRSFogColor, 0);
    pDevice->SetupRS_Fog();
    EXPECT_EQ(pContext->GetRenderState(Context::kRSFog), oCase.bFog ? 1u : 0u);
    EXPECT_EQ(pContext->GetRenderState(Context::kRSFogColor), oCase.iColor);
    if (oCase.bFog) {
      EXPECT_EQ(pContext->GetRenderStateF(Context::kRSFogDensity), 0.5f);
      // The second fog value is compared as float bits: 2.0 has sign 0, exponent 127 + 1 = 128 and
      // an empty mantissa, which gives 0x40000000.
      EXPECT_EQ(pContext->GetRenderStateB(Context::kRSBFogValue2), 0x40000000u);  // 2.0
    }
  }
}

TEST_F(GFXDeviceRenderStatesTest, WithoutMaterialLightsMakeAWhiteSurfaceAndNoLightsAFlatGreyOne) {
  // Neither a material nor a light has been set here, so this checks the defaults: opaque,
  // unblended, unlit, in one constant colour.
  pDevice->SetupRS();
  EXPECT_EQ(pContext->GetRenderState(Context::kRSLighting), 0u);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSShadeMode), Context::kShadeFlat);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSCurrentColor), 0x808080FFu);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSBlending), 0u);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSAlphaTest), 0u);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSDepthFunc), Context::kCompareLessEqual);
  EXPECT_EQ(pDevice->GetEffectiveOpacity(), 1.0f);
  EXPECT_FALSE(pDevice->NeedsBlending());

  // The model doubles and moves by 10 along x: lights are taken into its own space.
  Matrix44 oModel = Scale(2.0f, 2.0f, 2.0f);
  // Replaces the translation and must keep the scale, since the expected light position further
  // down depends on both.
  oModel.SetTranslation(10.0f, 0.0f, 0.0f);
  pDevice->SetModelMatrix(oModel);
  std::vector<GFXLight> aLights = {Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, -1.0f))};
  for (unsigned int i = 0; i < 7; ++i) aLights.push_back(Light(GFXLight::kKindPoint, Vector3(12.0f, 0.0f, 0.0f), 0.25f));
  // Addresses are taken only once the vector has stopped growing, because a push_back could move
  // the lights and leave the earlier pointers dangling.
  for (GFXLight const& oLight : aLights) pDevice->AddLight(&oLight);
  struct Pass {
    unsigned int iFirstPoint, iDirectional, iPoint;
  };
  // Three point lights a pass at most, six lights in all.
  Pass const aPasses[] = {{0, 1, 3}, {3, 1, 3}, {6, 1, 1}};
  // The seven point lights are split into passes starting at 0, 3 and 6, which hold 3, 3 and 7 - 6
  // = 1 of them. The directional light is filled in again for all three passes.
  for (Pass const& oPass : aPasses) {
    pDevice->FillPassLights(0, oPass.iFirstPoint);
    pDevice->SetupRS();
    EXPECT_EQ(pContext->GetDirLights().GetCount(), oPass.iDirectional);
    EXPECT_EQ(pContext->GetPntLights().GetCount(), oPass.iPoint);
  }
  // From here on the state is that of the last pass, with one directional and one point light.
  EXPECT_EQ(pContext->GetRenderState(Context::kRSLighting), 1u);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSShadeMode), Context::kShadeSmooth);
  // Emissive and ambient are opaque black and diffuse and specular white, so the surface shows
  // just what the lights give it.
  EXPECT_EQ(pContext->GetRenderState(Context::kRSEmissive), 0x000000FFu);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSAmbient), 0x000000FFu);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSDiffuse), 0xFFFFFFFFu);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSSpecular), 0xFFFFFFFFu);
  EXPECT_EQ(pContext->GetRenderState(Context::kRSShininess), 1u);
  // The direction (0, 0, -1) is negated to point at the light and then halved by the inverse of
  // the model's scale of 2. Its length is not brought back to 1.
  Context::DirLight const& oDirectional = pContext->GetDirLights()[0];
  EXPECT_TRUE(Vector3(oDirectional.aDirection).IsEqualTo(Vector3(0.0f, 0.0f, 0.5f), 1e-6f)) << "toward the light";
  // World x = 12 becomes (12 - 10) / 2 = 1 in model space, while the attenuation is passed on
  // unscaled.
  Context::PntLight const& oPoint = pContext->GetPntLights()[0];
  EXPECT_TRUE(Vector3(oPoint.aPosition).IsEqualTo(Vector3(1.0f, 0.0f, 0.0f), 1e-6f));
  EXPECT_EQ(oPoint.fAttenuation, 0.25f);
  EXPECT_EQ(oPoint.iColor, 0xFFFFFFFFu);
  // The lights live in this test's vector, so they are taken off the device before the vector goes
  // away.
  pDevice->RemoveAllLights();
}

TEST_F(GFXDeviceRenderStatesTest, StreamsComeFromTheSourcesDeviceCopiesAndColoursDriveTheMaterial) {
  GFXVertexBuffer* pVertices = nullptr;
  GFXVertexBuffer* pColours = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNCT2, GFXVertexBuffer::kUsageStatic, 3, pVertices));
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageStatic, 3, pColours));
  // Must not be 0, or the buffer comparisons below could pass by comparing 0 with 0.
  ASSERT_NE(pVertices->GetDeviceBuffer(), 0u) << "llvmpipe has buffer objects";
  pDevice->SetVertexSource(pVertices);
  pDevice->SetColorSource(pColours);
  pDevice->EnableVertexPrograms(false);
  ASSERT_TRUE(pDevice->SetupVPU_Streams());
  struct Slot {
    Context::Stream eStream;
    unsigned int iOffset;
  };
  // The offsets follow from the vertex layout: position 12 bytes, normal 12, colour 4, then two
  // texture coordinate pairs of 8 each, 44 in all. The colour at offset 24 is missing here because
  // the separate colour source supplies that stream.
  Slot const aSlots[] = {{Context::kStreamPosition, 0}, {Context::kStreamNormal, 12},
                         {Context::kStreamTexCoord0, 28}, {Context::kStreamTexCoord1, 36}};
  for (Slot const& oSlot : aSlots) {
    EXPECT_EQ(pContext->GetStreamBuffer(oSlot.eStream), pVertices->GetDeviceBuffer()) << oSlot.eStream;
    EXPECT_EQ(pContext->GetStreamStride(oSlot.eStream), 44u);
    EXPECT_EQ(pContext->GetStreamOffset(oSlot.eStream), oSlot.iOffset);
  }
  // The colour source wins over the colours that the vertices carry themselves, hence the stride
  // of 4 instead of 44.
  EXPECT_EQ(pContext->GetStreamBuffer(Context::kStreamColor), pColours->GetDeviceBuffer());
  EXPECT_EQ(pContext->GetStreamStride(Context::kStreamColor), 4u);
  EXPECT_FALSE(pContext->IsStreamInUse(Context::kStreamTexCoord2));
  EXPECT_TRUE(pDevice->HasColorStream());
  EXPECT_EQ(pContext->GetRenderState(Context::kRSColorMaterial), 1u);

  // An additional light pass adds light only: the fixed pipeline leaves the colours out.
  pDevice->SetDrawFlags(false, false, true, 1.0f, 0.0f, 1.0f);
  pDevice->SetupVPU_Streams();
  // Neither the colour source nor the vertices' own colours may be bound here, although both are
  // still available.
  EXPECT_FALSE(pContext->IsStreamInUse(Context::kStreamColor));
  EXPECT_EQ(pContext->GetRenderState(Context::kRSColorMaterial), 0u);

  pDevice->SetVertexSource(nullptr);
  // The state is already 0 at this point, so it is set to 1 by hand to show that the setup clears
  // it even when there is no vertex source.
  pContext->SetRenderState(Context::kRSColorMaterial, 1);
  pDevice->SetupVPU_Streams();
  EXPECT_FALSE(pContext->IsStreamInUse(Context::kStreamPosition));
  EXPECT_EQ(pContext->GetRenderState(Context::kRSColorMaterial), 0u);
  pVertices->Release();
  pColours->Release();
}

TEST_F(GFXDeviceRenderStatesTest, TheViewportIsAFractionOfTheDestination) {
  // The test writes through the target's own viewport, so a change takes effect at the next
  // SetupViewport.
  GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget();
  *pTarget->GetViewport() = GFXViewport(0.5f, 0.0f, 0.5f, 1.0f);
  struct Case {
    short iRotation;
    float fAspect;
  };
  // The aspect is height over width: 64 / 32 = 2 at 0 and 180 degrees, inverted to 0.5 at 90. The
  // rotation changes neither the rectangle nor the pixel size.
  for (Case const& oCase : {Case{0, 2.0f}, Case{90, 0.5f}, Case{180, 2.0f}}) {
    pDevice->SetViewportRotation(oCase.iRotation);
    pDevice->SetupViewport();
    EXPECT_EQ(pContext->GetViewportX(), 32u);
    EXPECT_EQ(pContext->GetViewportWidth(), 32u);
    EXPECT_EQ(pContext->GetViewportHeight(), 64u);
    // The pixel size is the reciprocal of the size in pixels, and its inverse is the pixel count
    // itself.
    EXPECT_EQ(pDevice->GetViewportPixelSize().x, 1.0f / 32.0f);
    EXPECT_EQ(pDevice->GetViewportPixelSizeInv().y, 64.0f);
    EXPECT_FLOAT_EQ(pDevice->GetViewportAspect(), oCase.fAspect) << oCase.iRotation;
  }
  *pTarget->GetViewport() = GFXViewport(0.0f, 0.0f, 1.0f, 0.0f);
  pDevice->SetupViewport();
  // A height of zero gives a pixel size of 0 and an aspect of 1 instead of a division by zero.
  EXPECT_EQ(pDevice->GetViewportPixelSize().y, 0.0f) << "no height";
  EXPECT_EQ(pDevice->GetViewportAspect(), 1.0f);

  // A render-to-texture object's colour texture is the destination while it is enabled.
  *pTarget->GetViewport() = GFXViewport(0.0f, 0.0f, 0.5f, 1.0f);
  unsigned int iColor = 0, iUnpack = 0, iDepth = 0, iObject = 0;
  ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iColor, 3, 16, 8, 1, 2, nullptr, 3, iUnpack, 0));
  ASSERT_TRUE(pDevice->CreateHardwareRenderBuffer(iDepth, 16, 16, 8));
  GFXTexture* pColor = nullptr;
  GFXTexture* pDepth = nullptr;
  ASSERT_TRUE(NewObject(pColor) && NewObject(pDepth));
  pColor->SetDeviceTexture(iColor, GFXTexture::kUsageRenderTarget, 16, 8);
  pDepth->SetDeviceTexture(iDepth, GFXTexture::kUsageRenderBuffer, 16, 8);
  ASSERT_TRUE(pDevice->CreateRenderToTextureObject(pColor, pDepth, iObject));
  ASSERT_TRUE(pDevice->EnableRenderToTexture(iObject));
  pDevice->SetupViewport();
  // The default target's fractions apply to the 16 by 8 texture: half of 16 is 8, and the full
  // height is 8. After disabling, the same half is taken of the 64 pixel window again, giving 32.
  EXPECT_EQ(pContext->GetViewportWidth(), 8u);
  EXPECT_EQ(pContext->GetViewportHeight(), 8u);
  EXPECT_TRUE(pDevice->DisableRenderToTexture());
  pDevice->SetupViewport();
  EXPECT_EQ(pContext->GetViewportWidth(), 32u);
  // The object is destroyed before the depth buffer and texture attached to it, and the call
  // resets the handle to 0.
  pDevice->DestroyRenderToTextureObject(iObject);
  EXPECT_EQ(iObject, 0u);
  pDevice->DestroyHardwareRenderBuffer(iDepth);
  pDevice->DestroyHardwareTexture2D(iColor, iUnpack);
  pColor->Release();
  pDepth->Release();
}

TEST_F(GFXDeviceRenderStatesTest, TheEndOfASceneDropsWhatItsDrawsSet) {
  GFXVertexBuffer* pVertices = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3, pVertices));
  GFXTexture* pMap = nullptr;
  ASSERT_TRUE(NewObject(pMap));
  GFXLight const oLight = Light(GFXLight::kKindDirectional, Vector3(0.0f, 0.0f, -1.0f));
  Matrix44 const oModel = Scale(3.0f, 3.0f, 3.0f);
  ASSERT_TRUE(pDevice->BeginScene(true));
  pDevice->SetVertexSource(pVertices);
  pDevice->SetMaterialOverriddenBaseMap(pMap, GFXMaterial::kMapTypeTexture);
  pDevice->AddLight(&oLight);
  pDevice->EnableFog(true);
  pDevice->SetModelMatrix(oModel);
  // Making the current target current again drops nothing.
  ASSERT_TRUE(pDevice->SetRenderTarget(pDevice->GetRenderTarget()));
  GFXVertexBuffer* pSource = nullptr;
  pDevice->GetVertexSource(pSource);
  EXPECT_EQ(pSource, pVertices);
  ASSERT_TRUE(pDevice->EndScene());
  pDevice->GetVertexSource(pSource);
  EXPECT_EQ(pSource, nullptr);
  // The remaining reference is the test's own. The device has given up what it held, and
  // GetVertexSource has left no extra reference behind for the caller to release.
  EXPECT_EQ(pVertices->GetRefCount(), 1u);
  EXPECT_EQ(pMap->GetRefCount(), 1u);
  EXPECT_EQ(pDevice->GetDirectionalLightCount(), 0u);
  // The model matrix outlives the scene, so a draw in the next scene that sets none uses this one.
  Matrix44 oKept;
  pDevice->GetModelMatrix(oKept);
  EXPECT_EQ(oKept.GetAt(1, 1), 3.0f) << "matrices persist";
  pDevice->SetupRS_Fog();
  EXPECT_EQ(pContext->GetRenderState(Context::kRSFog), 0u) << "fog must be asked for again";
  pVertices->Release();
  pMap->Release();
}

// The buffer-access switches go to the current context as they are set; the context marks a state
// that a back end sends only when its value changes (the stencil states are only kept).
TEST_F(GFXDeviceRenderStatesTest, BufferAccessReachesTheCurrentContextAndMarksOnlyWhatChanges) {
  // One bit per render state, at the position of its enumerator. The stencil states are left out
  // because the marks are checked only for states a back end sends.
  unsigned int const iSent =
      (1u << Context::kRSColorWrite) | (1u << Context::kRSDepthTest) | (1u << Context::kRSDepthWrite);
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(false, false);
  pDevice->SetStencilBufferAcces(false, false);
  // Applying the state clears the marks made by these starting values, so that the marks read
  // later come from the changes below alone.
  pContext->ApplyState();
  ASSERT_EQ(pContext->GetDirtyRenderStates() & iSent, 0u);
  pDevice->SetColorBufferAcces(false);
  pDevice->SetDepthBufferAcces(true, false);
  pDevice->SetStencilBufferAcces(false, true);
  struct Expected {
    Context::RenderState eState;
    unsigned int iValue;
  };
  Expected const aExpected[] = {{Context::kRSColorWrite, 0}, {Context::kRSDepthTest, 1}, {Context::kRSDepthWrite, 0},
                                {Context::kRSStencilTest, 0}, {Context::kRSStencilWrite, 1}};
  for (Expected const& o : aExpected) EXPECT_EQ(pContext->GetRenderState(o.eState), o.iValue) << o.eState;
  // Depth write was already off and is set to off again, so it stays unmarked; colour write went
  // from 1 to 0 and depth test from 0 to 1.
  EXPECT_EQ(pContext->GetDirtyRenderStates() & iSent, (1u << Context::kRSColorWrite) | (1u << Context::kRSDepthTest));
  pContext->ApplyState();
  pDevice->SetColorBufferAcces(false);
  pDevice->SetDepthBufferAcces(true, false);
  EXPECT_EQ(pContext->GetDirtyRenderStates() & iSent, 0u) << "the same values again are not sent again";
}

}  // namespace
}  // namespace Veldra::EngineCore
