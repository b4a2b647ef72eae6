// What a material and its overrides write into the current device context's cache on the device's own
// window (llvmpipe): culling of double-sided materials, blending and alpha testing, the material
// colours, and the texture stages (which texture is bound, its filters and addresses, coordinate
// generation and texture matrices).

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

using Context = GFXDeviceContext;
using Caps = GFXDevice::Caps;

// Checks the device's material setup without drawing: a test changes the material, the overrides
// or the draw flags, calls one of the device's setup methods, and reads back what reached the
// context's cache. SetUp brings up the kernel alone, and Open then initialises the device, so each
// test picks the hardware or the software path itself. Material and device are shared state that
// keeps its values between checks, which is why the case tables write their inputs anew for each
// row and overrides are reset after use. Resources passed through Hold live until TearDown.
class GFXDeviceMaterialSetupTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
  }
  // Has to run before anything uses pContext or pMaterial, which are null until then. It may run
  // again in the same test once the device has been shut down: context and material are then
  // fetched and made anew, while the earlier material stays in aHeld until TearDown.
  void Open(bool bSoftware) {
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, bSoftware));
    pContext = Context::GetCurrent();
    ASSERT_NE(pContext, nullptr);
    pMaterial = Hold(GFXMaterial::CreateTemporary());
    ASSERT_NE(pMaterial, nullptr);
    // The device works from this same object, so later changes through pMaterial take effect at
    // the next setup call without setting the material again.
    ASSERT_TRUE(pDevice->SetMaterial(pMaterial));
    pDevice->SetDepthBufferAcces(true, true);
    // A new device's override colours are opaque black, weighing fully: overrides are set for each
    // draw, as the renderer does.
    pDevice->ResetMaterialOverrides();
  }
  // The order matters: the device first lets go of the material and the overrides, then the held
  // resources are released, and the kernel that owns the device goes down last. The null checks
  // cover a SetUp that failed before it had a device.
  void TearDown() override {
    if (pDevice) pDevice->SetMaterial(nullptr);
    if (pDevice) pDevice->ResetMaterialOverrides();
    for (Resource* pResource : aHeld) pResource->Release();
    KernelTest::TearDown();
  }
  // Takes over the caller's reference: TearDown releases it once, so a held resource must be
  // neither held twice nor released by the test. Null is passed through unrecorded, which leaves
  // the check to the caller.
  template <typename T>
  T* Hold(T* pResource) {
    if (pResource) aHeld.push_back(pResource);
    return pResource;
  }
  // A texture on the device: RGBA or RGB, with its whole mip chain or one level.
  GFXTexture* Texture(unsigned short iWidth, unsigned short iHeight, bool bAlpha, bool bMipmaps) {
    GFXTexture* pTexture = Hold(GFXTexture::CreateTemporary());
    // Four bytes a texel whatever the format, so one buffer serves both: 8 by 8 gives 256 bytes,
    // of which RGB needs 192. In the RGBA case the alpha is 0x80 as well.
    std::vector<unsigned char> aTexels(iWidth * iHeight * 4u, 0x80);
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_TRUE(pTexture->CreateFromMemory(bAlpha ? GFXTexture::kFormatR8G8B8A8 : GFXTexture::kFormatR8G8B8,
                                           GFXTexture::kUsageStatic, iWidth, iHeight, aTexels.data(), bMipmaps ? 0 : 1,
                                           false, 0));
    return pTexture;
  }
  // The cast relies on the factory making the type it is asked for. The clip starts without
  // frames, which the base stage test uses as a case of its own.
  GFXTextureClip* Clip() {
    return Hold(static_cast<GFXTextureClip*>(
        oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTextureClip)));
  }
  unsigned int RS(Context::RenderState eState) const { return pContext->GetRenderState(eState); }
  float RSF(Context::RenderState eState) const { return pContext->GetRenderStateF(eState); }
  // Answers the raw 32 bits of a stage's state; for states that hold a float use TSF.
  unsigned int TS(unsigned int iStage, Context::StageState eState) const {
    return pContext->GetStage(iStage).aStates[eState];
  }
  // Reinterprets the stored bits instead of converting the number: 0.5 is kept as 0x3F000000,
  // which a plain conversion would turn into 1056964608. Copying the bytes avoids reading an
  // integer through a float pointer.
  float TSF(unsigned int iStage, Context::StageState eState) const {
    float f;
    std::memcpy(&f, &pContext->GetStage(iStage).aStates[eState], 4);
    return f;
  }

  // Belongs to the kernel, so the fixture never releases it.
  GFXDevice* pDevice = nullptr;
  Context* pContext = nullptr;
  // Also listed in aHeld, which is what releases it.
  GFXMaterial* pMaterial = nullptr;
  // One reference for each entry, given back in TearDown.
  std::vector<Resource*> aHeld;
};

// Of the four combinations only a double-sided material in an unmirrored draw turns culling off
// (0); mirroring turns it on again even for a double-sided one.
TEST_F(GFXDeviceMaterialSetupTest, ADoubleSidedMaterialIsCulledOnlyInMirroredDraws) {
  Open(false);
  struct Case {
    bool bDoubleSided, bMirrored;
    unsigned int iCulling;
  };
  for (Case oCase : {Case{false, false, 1}, Case{true, false, 0}, Case{true, true, 1}, Case{false, true, 1}}) {
    pMaterial->SetDoubleSided(oCase.bDoubleSided);
    // The setup call reads the mirrored flag that is stored here, so the flags have to come first.
    pDevice->SetDrawFlags(false, oCase.bMirrored, false, 1.0f, 0.0f, 1.0f);
    pDevice->SetupRS_CullMode();
    EXPECT_EQ(RS(Context::kRSCulling), oCase.iCulling) << oCase.bDoubleSided << " " << oCase.bMirrored;
  }
}

// Runs a table of inputs through SetupRS_AlphaBlending and checks the blend factors, the alpha
// test, the depth writes and the device's own answers together, since they are decided from the
// same inputs. Overrides and a missing material follow after the table.
TEST_F(GFXDeviceMaterialSetupTest, BlendingFollowsOpacityTextureAlphaAndPasses) {
  Open(false);
  GFXTexture* pAlpha = Texture(8, 8, true, false);
  GFXTexture* pOpaque = Texture(8, 8, false, false);
  ASSERT_TRUE(pAlpha->HasAlphaChannel());
  ASSERT_FALSE(pOpaque->HasAlphaChannel());
  // The factors each kind stands for, source then destination: kAlpha is source alpha and its
  // inverse, kAlphaAdd is source alpha and one, kAdd is one and one.
  enum Blend { kOff, kAlpha, kAlphaAdd, kAdd };
  // Inputs come first, up to fAlphaRef, and the expected results after them.
  struct Case {
    char const* pWhat;
    float fOpacity;
    GFXTexture* pBase;
    unsigned char iAlphaMode;
    bool bAdditive, bFresnel, bDepthWrite, bLightPass;
    float fOpacityFactor, fAlphaRef;
    Blend eBlend;
    // NeedsBlending is not the same as the blending state: plain additive drawing and a light pass
    // both blend in the context while NeedsBlending stays false. Likewise bDepthWrites is the
    // result and bDepthWrite the material's wish, which a light pass overrules.
    bool bAlphaTest, bNeedsBlending, bDepthWrites;
    // An opacity of 0.5 comes back as 127 / 255, about 0.498, as 0.5 * 255 = 127.5 is cut to 127.
    // The draw's factor is not cut this way: 1.0 times 0.5 gives exactly 0.5.
    float fEffectiveOpacity;
  };
  // In these rows a draw that needs blending is alpha tested as well when it writes depth or has a
  // reference above zero. With depth writes off, a reference of 0 drops the test and 0.2 keeps it.
  // Alpha mode 1 tests without blending, and additive drawing at full opacity does neither test
  // nor weigh by alpha.
  Case const aCases[] = {
      {"opacity 1 does not blend", 1.0f, nullptr, 0, false, false, true, false, 1.0f, 0.0f, kOff, false, false, true, 1.0f},
      {"an opaque texture does not blend", 1.0f, pOpaque, 0, false, false, true, false, 1.0f, 0.0f, kOff, false, false, true,
       1.0f},
      {"a texture with alpha blends", 1.0f, pAlpha, 0, false, false, true, false, 1.0f, 0.0f, kAlpha, true, true, true, 1.0f},
      {"alpha mode 1 tests instead", 1.0f, pAlpha, 1, false, false, true, false, 1.0f, 0.5f, kOff, true, false, true, 1.0f},
      {"alpha mode 3 neither", 1.0f, pAlpha, 3, false, false, true, false, 1.0f, 0.0f, kOff, false, false, true, 1.0f},
      {"fresnel opacity blends", 1.0f, nullptr, 0, false, true, true, false, 1.0f, 0.0f, kAlpha, true, true, true, 1.0f},
      {"lowered opacity blends and tests", 0.5f, nullptr, 0, false, false, true, false, 1.0f, 0.0f, kAlpha, true, true,
       true, 127.0f / 255.0f},
      {"no test without depth writes or reference", 0.5f, nullptr, 0, false, false, false, false, 1.0f, 0.0f, kAlpha, false,
       true, false, 127.0f / 255.0f},
      {"a reference keeps the test", 0.5f, nullptr, 0, false, false, false, false, 1.0f, 0.2f, kAlpha, true, true, false,
       127.0f / 255.0f},
      {"the draw's factor lowers the opacity", 1.0f, nullptr, 0, false, false, true, false, 0.5f, 0.0f, kAlpha, true, true,
       true, 0.5f},
      {"additive at opacity 1 adds", 1.0f, nullptr, 0, true, false, true, false, 1.0f, 0.0f, kAdd, false, false, true, 1.0f},
      {"additive and blended adds by alpha", 0.5f, nullptr, 0, true, false, true, false, 1.0f, 0.0f, kAlphaAdd, true, true,
       true, 127.0f / 255.0f},
      {"a light pass adds and never writes depth", 1.0f, nullptr, 0, false, false, true, true, 1.0f, 0.0f, kAlphaAdd, false,
       false, false, 1.0f},
  };
  // Each row sets the whole group of inputs again, so no row depends on the one before it.
  for (Case const& oCase : aCases) {
    pMaterial->SetOpacity(oCase.fOpacity);
    pMaterial->SetBaseMap(oCase.pBase);
    pMaterial->SetBaseMapAlphaMode(static_cast<GFXMaterial::TextureAlphaMode>(oCase.iAlphaMode));
    pMaterial->SetUseAdditiveBlending(oCase.bAdditive);
    pMaterial->SetUseFresnelOpacity(oCase.bFresnel);
    pMaterial->SetUseDepthWrite(oCase.bDepthWrite);
    pMaterial->SetAlphaRef(oCase.fAlphaRef);
    pDevice->SetDrawFlags(false, false, oCase.bLightPass, oCase.fOpacityFactor, 0.0f, 1.0f);
    ASSERT_TRUE(pDevice->SetupRS_AlphaBlending());
    EXPECT_FLOAT_EQ(pDevice->GetEffectiveOpacity(), oCase.fEffectiveOpacity) << oCase.pWhat;
    EXPECT_EQ(pDevice->NeedsBlending(), oCase.bNeedsBlending) << oCase.pWhat;
    EXPECT_EQ(RS(Context::kRSDepthWrite), oCase.bDepthWrites ? 1u : 0u) << oCase.pWhat;
    EXPECT_EQ(RS(Context::kRSBlending), oCase.eBlend == kOff ? 0u : 1u) << oCase.pWhat;
    // The factors are compared only while blending is on, as they have no effect otherwise.
    if (oCase.eBlend != kOff) {
      unsigned int const iSource = oCase.eBlend == kAdd ? Context::kBlendOne : Context::kBlendSourceAlpha;
      unsigned int const iDest = oCase.eBlend == kAlpha ? Context::kBlendInvSourceAlpha : Context::kBlendOne;
      EXPECT_EQ(RS(Context::kRSSourceBlend), iSource) << oCase.pWhat;
      EXPECT_EQ(RS(Context::kRSDestBlend), iDest) << oCase.pWhat;
    }
    EXPECT_EQ(RS(Context::kRSAlphaTest), oCase.bAlphaTest ? 1u : 0u) << oCase.pWhat;
    if (oCase.bAlphaTest) {
      // Greater, not greater or equal: with a reference of 0 a fully transparent pixel is dropped
      // and the faintest visible one passes.
      EXPECT_EQ(RS(Context::kRSAlphaFunc), Context::kCompareGreater) << oCase.pWhat;
      // Compared with the material's own answer and not the table's number, so the check does not
      // depend on how precisely the material keeps its reference.
      EXPECT_FLOAT_EQ(RSF(Context::kRSAlphaRef), pMaterial->GetAlphaRef()) << oCase.pWhat;
    }
  }

  // Overrides: the opacity moves toward its value by its weight, the reference likewise, and an
  // overriding base map decides the texture's alpha.
  pDevice->SetDrawFlags(false, false, false, 1.0f, 0.0f, 1.0f);
  // States the starting point for the override checks, so that they do not lean on the table's
  // last row. Alpha mode, additive blending and fresnel opacity are still as that row left them:
  // 0, off and off.
  pMaterial->SetBaseMap(nullptr);
  pMaterial->SetUseDepthWrite(true);
  pMaterial->SetOpacity(1.0f);
  pMaterial->SetAlphaRef(0.0f);
  // Half weight moves each value half of the way: the opacity from 1.0 toward 0.2 ends at 0.6, the
  // reference from 0.0 toward 0.8 at 0.4.
  pDevice->SetMaterialOverriddenOpacity(0.2f, 0.5f);
  pDevice->SetMaterialOverriddenAlphaRef(0.8f, 0.5f);
  pDevice->SetupRS_AlphaBlending();
  EXPECT_FLOAT_EQ(pDevice->GetEffectiveOpacity(), 0.6f);
  EXPECT_FLOAT_EQ(RSF(Context::kRSAlphaRef), 0.4f);
  // Without this reset the lowered opacity would ask for blending by itself, and the next check
  // would not show that the overriding texture's alpha does.
  pDevice->ResetMaterialOverrides();
  pDevice->SetMaterialOverriddenBaseMap(pAlpha, GFXMaterial::kMapTypeTexture);
  pDevice->SetupRS_AlphaBlending();
  EXPECT_TRUE(pDevice->NeedsBlending()) << "the overriding texture's alpha";
  pDevice->ResetMaterialOverrides();

  // Without a material nothing blends and depth writes stay as they were.
  pDevice->SetMaterial(nullptr);
  pDevice->SetupRS_AlphaBlending();
  EXPECT_EQ(pDevice->GetEffectiveOpacity(), 1.0f);
  EXPECT_EQ(RS(Context::kRSBlending), 0u);
  EXPECT_EQ(RS(Context::kRSAlphaTest), 0u);
}

// Follows the material's colours into the cache with a light in the pass and without one. The
// difference to watch is the current colour: the diffuse colour when lit, the emissive one when
// not.
TEST_F(GFXDeviceMaterialSetupTest, MaterialColoursGoToTheLightingStates) {
  Open(false);
  ASSERT_TRUE(pDevice->GetCaps()->Has(Caps::kTextureCombiners)) << "colours are not doubled here";
  GFXLight oLight;
  oLight.iKind = 2;
  oLight.oColor = GFXColor(0xFFFFFFFFu);
  oLight.oVector = Vector3(0.0f, 0.0f, -1.0f);
  oLight.fAttenuation = 0.0f;
  pMaterial->SetEmissive(GFXColor(0x10203040u));
  pMaterial->SetAmbient(GFXColor(0xFF8000FFu));
  pMaterial->SetDiffuse(GFXColor(0x40404040u));
  pMaterial->SetSpecular(GFXColor(0x11223344u));
  pDevice->SetGlobalAmbient(GFXColor(0x80FF00FFu));
  // Emissive plus ambient times the global ambient, channel by channel, capped at 255.
  GFXColor oExpected = GFXColor(0x10203040u);
  // Built with GFXColor's own operators, so the expectation rounds as they do. For red, 0xFF times
  // 0x80 as fractions of 255 is 0x80, and with the emissive 0x10 that makes about 0x90.
  oExpected += GFXColor(0xFF8000FFu) * GFXColor(0x80FF00FFu);

  // Adding the light is not enough: FillPassLights puts it into the pass, and SetupRS_Material
  // looks at the pass to choose the lit colours.
  pDevice->AddLight(&oLight);
  pDevice->FillPassLights(0, 0);
  struct Case {
    float fShininess;
    unsigned int iExponent;
  };
  // The three points fit a shininess kept in 8 bits, scaled by 128, cut to a whole number and
  // raised to at least 1: 0.5 is kept as 127, and 127 / 255 * 128 = 63.7 gives 63, not 64.
  for (Case oCase : {Case{0.0f, 1}, Case{1.0f, 128}, Case{0.5f, 63}}) {
    pMaterial->SetShininess(oCase.fShininess);
    pDevice->SetupRS_Material();
    EXPECT_EQ(RS(Context::kRSShininess), oCase.iExponent) << oCase.fShininess;
  }
  EXPECT_EQ(RS(Context::kRSEmissive), oExpected.GetValue());
  // Zero because the ambient product is already part of the emissive colour; passing it here too
  // would count it twice.
  EXPECT_EQ(RS(Context::kRSAmbient), 0u);
  EXPECT_EQ(RS(Context::kRSDiffuse), 0x40404040u);
  EXPECT_EQ(RS(Context::kRSSpecular), 0x11223344u);
  EXPECT_EQ(RS(Context::kRSCurrentColor), 0x40404040u);
  EXPECT_EQ(RS(Context::kRSShadeMode), Context::kShadeSmooth);

  // An override's alpha is its weight: fully weighted, its colour replaces the material's.
  pDevice->SetMaterialOverriddenDiffuse(GFXColor(0x00FF00FFu));
  pDevice->SetupRS_Material();
  // The alpha is replaced along with the colour: 0xFF from the override, not the material's 0x40.
  EXPECT_EQ(RS(Context::kRSDiffuse), 0x00FF00FFu);
  pDevice->ResetMaterialOverrides();

  // A pre-lit receiver with vertex colours takes no emissive light.
  pMaterial->SetPreLightingReceiver(true);
  GFXVertexBuffer* pColors = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(static_cast<GFXVertexBuffer::VertexFormat>(5), GFXVertexBuffer::kUsageStatic, 3,
                                      pColors));
  pDevice->SetColorSource(pColors);
  pDevice->SetupRS_Material();
  EXPECT_EQ(RS(Context::kRSEmissive), 0u);
  // The device gives up the buffer before the test releases it; vertex buffers made in these tests
  // do not go through Hold.
  pDevice->SetColorSource(nullptr);
  pColors->Release();
  pMaterial->SetPreLightingReceiver(false);

  // Unlit: the emissive light is the colour drawn.
  pDevice->RemoveAllLights();
  // The pass has to be filled again after the lights are removed, so that the next setup sees it
  // empty.
  pDevice->FillPassLights(0, 0);
  pDevice->SetupRS_Material();
  EXPECT_EQ(RS(Context::kRSEmissive), oExpected.GetValue());
  EXPECT_EQ(RS(Context::kRSCurrentColor), oExpected.GetValue());
  EXPECT_EQ(RS(Context::kRSShadeMode), Context::kShadeSmooth);
}

// A pipeline with neither combiners nor fragment programs cannot double what it draws: the emissive
// (and, lit, the diffuse) colour comes doubled, each channel capped at 255, alpha as it is.
TEST_F(GFXDeviceMaterialSetupTest, WithoutCombinersTheMaterialColoursComeDoubled) {
  // Opened for the context and the material only. The device under test is the second one below.
  Open(false);
  // Derives from the device to reach its capabilities and switch them off. This device is never
  // initialised with a window; its setup writes into the context that Open made current, so RS
  // still reads the results.
  class PlainDevice : public GFXDevice {
  public:
    PlainDevice() {
      oCaps.Set(Caps::kTextureCombiners, false);
      oCaps.Set(Caps::kFragmentPrograms, false);
    }
  };
  PlainDevice oPlain;
  ASSERT_TRUE(oPlain.SetMaterial(pMaterial));
  oPlain.ResetMaterialOverrides();
  // A black global ambient cancels the ambient term and leaves the emissive colour alone in the
  // expected value.
  oPlain.SetGlobalAmbient(GFXColor(0u));
  pMaterial->SetEmissive(GFXColor(0x7F8010C0u));
  pMaterial->SetDiffuse(GFXColor(0x40FF8180u));
  oPlain.SetupRS_Material();
  // Channel by channel: 0x7F doubles to 0xFE, 0x80 would be 0x100 and is capped at 0xFF, 0x10
  // becomes 0x20, and the alpha 0xC0 is kept.
  EXPECT_EQ(RS(Context::kRSEmissive), 0xFEFF20C0u);
  EXPECT_EQ(RS(Context::kRSCurrentColor), 0xFEFF20C0u);

  GFXLight oLight;
  oLight.iKind = 2;
  oLight.oColor = GFXColor(0xFFFFFFFFu);
  oLight.oVector = Vector3(0.0f, 0.0f, -1.0f);
  oLight.fAttenuation = 0.0f;
  oPlain.AddLight(&oLight);
  oPlain.FillPassLights(0, 0);
  oPlain.SetupRS_Material();
  EXPECT_EQ(RS(Context::kRSEmissive), 0xFEFF20C0u);
  // Now lit, so the diffuse colour is doubled too: 0x40 becomes 0x80, 0xFF and 0x81 are both
  // capped at 0xFF, and the alpha stays 0x80.
  EXPECT_EQ(RS(Context::kRSDiffuse), 0x80FFFF80u);
  EXPECT_EQ(RS(Context::kRSCurrentColor), 0x80FFFF80u);
  // The light was declared after the device and is destroyed before it, and the material belongs
  // to the fixture, so the device lets go of both while they still exist.
  oPlain.RemoveAllLights();
  oPlain.SetMaterial(nullptr);
}

// Checks which vertex streams SetupVPU_Streams opens when all sources are present, so that the
// material and the pass alone decide.
TEST_F(GFXDeviceMaterialSetupTest, LightMapCoordinatesAndColoursFollowTheMaterialsPreLighting) {
  Open(false);
  GFXVertexBuffer* pVertices = nullptr;
  GFXVertexBuffer* pLightMapUVs = nullptr;
  GFXVertexBuffer* pColours = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3, pVertices));
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT2, GFXVertexBuffer::kUsageStatic, 3, pLightMapUVs));
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageStatic, 3, pColours));
  // The light map's coordinates are the second set of this buffer, index 1; the offset check below
  // would fail if the first set were streamed.
  pLightMapUVs->SetLightmapTexCoordIndex(1);
  pDevice->SetVertexSource(pVertices);
  pDevice->SetLightMapSource(pLightMapUVs);
  pDevice->SetLightMap(Texture(8, 8, false, false));
  pDevice->SetColorSource(pColours);
  pDevice->EnableVertexPrograms(false);

  struct Case {
    char const* pWhat;
    bool bReceiver;
    unsigned char iPreLighting;
    bool bVertexAlpha, bLightPass;
    bool bLightMapUVs, bColours;
  };
  // Light map coordinates need a receiver, the lightmap type and a pass that is not a light pass.
  // Colours are more lenient: they stay on for a material that is no receiver, and go off in a
  // light pass or when vertex alpha is used without pre-lighting.
  Case const aCases[] = {
      {"a light-mapped receiver", true, GFXMaterial::kPreLightingTypeLightmap, false, false, true, true},
      {"not in a light pass", true, GFXMaterial::kPreLightingTypeLightmap, false, true, false, false},
      {"a vertex-lit receiver", true, GFXMaterial::kPreLightingTypeVertexColors, false, false, false, true},
      {"not a receiver", false, GFXMaterial::kPreLightingTypeLightmap, false, false, false, true},
      {"vertex alpha without pre-lighting takes no colours", false, 1, true, false, false, false},
      {"vertex alpha on a receiver does", true, 1, true, false, false, true},
  };
  for (Case const& oCase : aCases) {
    pMaterial->SetPreLightingReceiver(oCase.bReceiver);
    pMaterial->SetPreLightingType(oCase.iPreLighting);
    pMaterial->SetTextureEffectType(oCase.bVertexAlpha ? GFXMaterial::kTextureEffectTypeVertexAlpha
                                                       : GFXMaterial::kTextureEffectTypeBaseOnly);
    pDevice->SetDrawFlags(false, false, oCase.bLightPass, 1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(pDevice->SetupVPU_Streams());
    EXPECT_EQ(pContext->IsStreamInUse(Context::kStreamTexCoord2), oCase.bLightMapUVs) << oCase.pWhat;
    if (oCase.bLightMapUVs) {
      EXPECT_EQ(pContext->GetStreamOffset(Context::kStreamTexCoord2),
                static_cast<unsigned int>(pLightMapUVs->GetTexCoordOffset(1))) << oCase.pWhat;
    }
    EXPECT_EQ(pContext->IsStreamInUse(Context::kStreamColor), oCase.bColours) << oCase.pWhat;
    EXPECT_EQ(pDevice->HasColorStream(), oCase.bColours) << oCase.pWhat;
  }
  // The device drops its sources before the buffers are released. The light map texture is held by
  // the fixture and goes in TearDown.
  pDevice->SetVertexSource(nullptr);
  pDevice->SetLightMapSource(nullptr);
  pDevice->SetLightMap(nullptr);
  pDevice->SetColorSource(nullptr);
  pVertices->Release();
  pLightMapUVs->Release();
  pColours->Release();
}

// Follows the choice of the base map: the override first, then the material's texture or clip, and
// the dummy when neither gives a texture.
TEST_F(GFXDeviceMaterialSetupTest, TheBaseStageBindsTheOverrideTheMaterialsMapOrTheDummy) {
  Open(false);
  GFXTexture* pDummy = nullptr;
  ASSERT_TRUE(pDevice->GetDummyTexture(pDummy));
  GFXTexture* pPlain = Texture(8, 8, false, true);
  GFXTexture* pFrame = Texture(4, 4, false, false);
  GFXTexture* pAnySize = Texture(12, 8, false, false);
  // Made where the device takes no other sides than powers of two as a 2D texture.
  auto& oCaps = *const_cast<GFXDevice::Caps*>(pDevice->GetCaps());
  // The capability is off just while the next texture is made. That texture stays a rectangle
  // after it is switched on again, so it differs from pAnySize, of the same 12 by 8 size, only by
  // when it was created.
  oCaps.Set(GFXDevice::Caps::kNonPowerOfTwoTextures, false);
  GFXTexture* pRectangle = Texture(12, 8, false, false);
  oCaps.Set(GFXDevice::Caps::kNonPowerOfTwoTextures, true);
  GFXTextureClip* pEmpty = Clip();
  GFXTextureClip* pFrames = Clip();
  ASSERT_TRUE(pFrames->AddTexture(pFrame));

  // At most one of pMaterialTexture and pMaterialClip is set in a row; pBound is the texture whose
  // device name the stage should hold.
  struct Case {
    char const* pWhat;
    Resource* pOverride;
    unsigned char iOverrideKind;
    GFXTexture* pMaterialTexture;
    GFXTextureClip* pMaterialClip;
    GFXTexture* pBound;
    bool b2D;
  };
  Case const aCases[] = {
      {"no map: the dummy", nullptr, 0, nullptr, nullptr, pDummy, true},
      {"the material's texture", nullptr, 0, pPlain, nullptr, pPlain, true},
      {"a clip's frame", nullptr, 0, nullptr, pFrames, pFrame, true},
      {"a clip without frames: the dummy", nullptr, 0, nullptr, pEmpty, pDummy, true},
      {"an override wins", pFrame, GFXMaterial::kMapTypeTexture, pPlain, nullptr, pFrame, true},
      {"an overriding clip without frames falls back to the material's", pEmpty, GFXMaterial::kMapTypeTextureClip, pPlain,
       nullptr, pPlain, true},
      {"a texture of another size than powers of two is 2D where any size is", nullptr, 0, pAnySize, nullptr, pAnySize,
       true},
      {"and a rectangle where not", nullptr, 0, pRectangle, nullptr, pRectangle, false},
  };
  for (Case const& oCase : aCases) {
    // A row without an override passes null, which also clears the override of the row before.
    pDevice->SetMaterialOverriddenBaseMap(oCase.pOverride, oCase.iOverrideKind);
    if (oCase.pMaterialClip) {
      pMaterial->SetBaseMapClip(oCase.pMaterialClip);
    } else {
      pMaterial->SetBaseMap(oCase.pMaterialTexture);
    }
    ASSERT_TRUE(pDevice->SetupBaseTexture(1));
    EXPECT_EQ(pContext->GetStage(1).iTexture, oCase.pBound->GetDeviceTexture()) << oCase.pWhat;
    EXPECT_EQ(pContext->GetStage(1).b2D != 0, oCase.b2D) << oCase.pWhat;
    EXPECT_EQ(TS(1, Context::kTSTexCoordGen), Context::kTexGenNone) << oCase.pWhat;
    // No modifier and neutral UVs move nothing; only a rectangle's coordinates are scaled to texels.
    EXPECT_EQ(TS(1, Context::kTSTextureMatrix), oCase.b2D ? 0u : 1u) << oCase.pWhat;
    EXPECT_EQ(pDevice->HasStageTextureMatrix(1), !oCase.b2D) << oCase.pWhat;
  }
  pDevice->ResetMaterialOverrides();
  pMaterial->SetBaseMap(nullptr);
}

// Runs the same checks on a hardware and on a software device, opened one after the other within
// one test.
TEST_F(GFXDeviceMaterialSetupTest, FiltersFollowTheMaterialAndTheRendererCanFilter) {
  struct Case {
    bool bSoftware;
    unsigned char iMode;
    bool bMipmaps;
    // For anisotropy, 1 means that exact value, while 4 stands for whatever the device reports
    // after being asked for 4.
    unsigned int iMin, iMag, iAnisotropy;
    bool bBias;
  };
  // Modes 3 and 4 ignore the mip chain even of a mipmapped texture and so take no bias. Mode 1
  // without a chain falls back to the plain linear filter.
  Case const aCases[] = {
      {false, 0, true, Context::kMinNearestMipNearest, Context::kMagNearest, 1, true},
      {false, 1, true, Context::kMinLinearMipNearest, Context::kMagLinear, 4, true},
      {false, 1, false, Context::kMinLinear, Context::kMagLinear, 4, true},
      {false, 2, true, Context::kMinLinearMipLinear, Context::kMagLinear, 4, true},
      {false, 3, true, Context::kMinNearest, Context::kMagNearest, 1, false},
      {false, 4, true, Context::kMinLinear, Context::kMagLinear, 4, false},
      // The software renderer samples the nearest texel (of the nearest mip level when there are some).
      {true, 1, true, Context::kMinNearestMipNearest, Context::kMagNearest, 4, true},
      {true, 2, false, Context::kMinNearest, Context::kMagNearest, 4, true},
      {true, 4, true, Context::kMinNearest, Context::kMagNearest, 4, false},
  };
  for (bool bSoftware : {false, true}) {
    Open(bSoftware);
    ASSERT_EQ(pDevice->GetCaps()->Has(Caps::kHardwareAcceleration), !bSoftware);
    pDevice->SetTextureMipmapBias(0.5f);
    pDevice->SetTextureAnisotropy(4);
    // Read back instead of assumed, since the device may settle on another value than the one
    // requested.
    unsigned int const iAnisotropy = pDevice->GetTextureAnisotropy();
    float const fBias = pDevice->GetTextureMipmapBias();
    GFXTexture* pMipmapped = Texture(8, 8, false, true);
    GFXTexture* pSingle = Texture(8, 8, false, false);
    // Without a real chain the mipmapped rows would not test what they claim to.
    ASSERT_GT(pMipmapped->GetMipMapCount(), 1);
    for (Case const& oCase : aCases) {
      if (oCase.bSoftware != bSoftware) continue;
      pMaterial->SetTextureFilteringMode(static_cast<GFXMaterial::TextureFilteringMode>(oCase.iMode));
      pMaterial->SetBaseMap(oCase.bMipmaps ? pMipmapped : pSingle);
      ASSERT_TRUE(pDevice->SetupBaseTexture(0));
      EXPECT_EQ(TS(0, Context::kTSMinFilter), oCase.iMin) << bSoftware << " mode " << int(oCase.iMode);
      EXPECT_EQ(TS(0, Context::kTSMagFilter), oCase.iMag) << bSoftware << " mode " << int(oCase.iMode);
      EXPECT_EQ(TS(0, Context::kTSMaxAnisotropy), oCase.iAnisotropy == 1 ? 1u : iAnisotropy) << int(oCase.iMode);
      EXPECT_EQ(TSF(0, Context::kTSMipmapBias), oCase.bBias ? fBias : 0.0f) << int(oCase.iMode);
    }
    // Addressing by the material's mode; the normal map samples its mip chain smoothly whatever the mode.
    struct AddressCase {
      unsigned char iMode;
      unsigned int iAddress;
    };
    for (AddressCase oCase : {AddressCase{1, Context::kAddressClamp}, AddressCase{2, Context::kAddressMirror},
                              AddressCase{0, Context::kAddressWrap}}) {
      pMaterial->SetTextureAddressingMode(static_cast<GFXMaterial::TextureAddressingMode>(oCase.iMode));
      pDevice->SetupBaseTexture(0);
      EXPECT_EQ(TS(0, Context::kTSAddressU), oCase.iAddress);
      EXPECT_EQ(TS(0, Context::kTSAddressV), oCase.iAddress);
    }
    // Nearest is chosen on purpose: linear filters on the normal stage then cannot come from the
    // material's mode. The expectation is the same on the software device.
    pMaterial->SetTextureFilteringMode(GFXMaterial::kTextureFilteringModeNearest);
    pMaterial->SetNormalMap(pMipmapped);
    pDevice->SetupNormalTexture(2);
    EXPECT_EQ(TS(2, Context::kTSMinFilter), Context::kMinLinearMipLinear);
    EXPECT_EQ(TS(2, Context::kTSMagFilter), Context::kMagLinear);
    pMaterial->SetBaseMap(nullptr);
    pMaterial->SetNormalMap(nullptr);
    // The material is unbound before the device shuts down, because the next round opens the
    // device again with a new material.
    pDevice->SetMaterial(nullptr);
    pDevice->Shutdown();
  }
}

TEST_F(GFXDeviceMaterialSetupTest, ModifiersGenerateCoordinatesAndMoveThemByTheirWaves) {
  Open(false);
  pMaterial->SetBaseMap(Texture(8, 8, false, false));
  ASSERT_TRUE(pMaterial->CreateBaseMapModifier());
  // The modifier is edited in place, and each SetupBaseTexture call picks up its current fields.
  GFXMaterial::TextureMappingModifier* pModifier = pMaterial->GetBaseMapModifier();

  struct Case {
    unsigned char iType;
    unsigned int iGeneration;
    unsigned char iCoords;
  };
  // Types 2 and 7 share object-linear generation and the same count; what tells them apart is not
  // checked here.
  for (Case oCase : {Case{0, Context::kTexGenNone, 0}, Case{1, Context::kTexGenSphereMap, 1},
                     Case{2, Context::kTexGenObjectLinear, 2}, Case{7, Context::kTexGenObjectLinear, 2},
                     Case{5, Context::kTexGenEyeLinear, 3}}) {
    pModifier->iMappingType = oCase.iType;
    ASSERT_TRUE(pDevice->SetupBaseTexture(0));
    EXPECT_EQ(TS(0, Context::kTSTexCoordGen), oCase.iGeneration) << int(oCase.iType);
    EXPECT_EQ(pDevice->GetStageGeneratedCoordCount(0), oCase.iCoords) << int(oCase.iType);
  }
  // Object-space planes: type 7 projects on Y and Z, whatever the model matrix.
  Matrix44 oModel;
  // A scale other than 1 is needed to tell object space from world space: with an identity model
  // both would give the same planes.
  oModel.CreateScale(2.0f, 2.0f, 2.0f);
  pDevice->SetModelMatrix(oModel);
  pModifier->iMappingType = 7;
  pDevice->SetupBaseTexture(0);
  // A reference into the stage, so the checks after the later setup calls see the new planes. The
  // first index picks the generated coordinate, the second the component of the position: [0][1]
  // is Y feeding the first coordinate, [1][2] is Z feeding the second.
  float const(&aPlanes)[4][4] = pContext->GetStage(0).aTexGenPlanes;
  EXPECT_EQ(aPlanes[0][1], 1.0f);
  EXPECT_EQ(aPlanes[1][2], 1.0f);
  // World-space planes take the model into account: type 3 sees object Y scaled by 2.
  pModifier->iMappingType = 3;
  pDevice->SetupBaseTexture(0);
  // The coordinate is now twice the object's Y: a vertex at Y 0.5 gets 1.0, its place in the
  // world.
  EXPECT_EQ(aPlanes[0][1], 2.0f);
  EXPECT_EQ(aPlanes[1][2], 2.0f);
  // Back to identity, so that the scale does not reach the checks below.
  oModel.SetIdentity();
  pDevice->SetModelMatrix(oModel);

  // A constant wave on the U offset and the instance's scale make a texture matrix.
  pModifier->iMappingType = 0;
  pModifier->iWaveFlags = GFXMaterial::kWaveFlagOffsetU;
  pModifier->oOffsetU.SetBase(0.25f);
  pDevice->SetMaterialAdditionalBaseMapUVScale(Vector2(2.0f, 3.0f));
  pDevice->SetupBaseTexture(0);
  EXPECT_EQ(TS(0, Context::kTSTextureMatrix), 1u);
  EXPECT_TRUE(pDevice->HasStageTextureMatrix(0));
  Matrix44 const& oMatrix = pContext->GetStage(0).oTextureMatrix;
  // Scales sit on the diagonal and offsets in column 3, so u becomes 2u + 0.25: 0.5 gives 1.25.
  // The offset is not scaled with the coordinate, or 0.5 would stand in column 3.
  EXPECT_FLOAT_EQ(oMatrix.GetAt(0, 0), 2.0f);
  EXPECT_FLOAT_EQ(oMatrix.GetAt(1, 1), 3.0f);
  EXPECT_FLOAT_EQ(oMatrix.GetAt(0, 3), 0.25f);
  EXPECT_FLOAT_EQ(oMatrix.GetAt(1, 3), 0.0f);

  // Neutral again: no texture matrix.
  pModifier->iWaveFlags = 0;
  pDevice->SetMaterialAdditionalBaseMapUVScale(Vector2(1.0f, 1.0f));
  pDevice->SetupBaseTexture(0);
  EXPECT_EQ(TS(0, Context::kTSTextureMatrix), 0u);
  EXPECT_FALSE(pDevice->HasStageTextureMatrix(0));
  pDevice->ResetMaterialOverrides();
}

TEST_F(GFXDeviceMaterialSetupTest, TheDummyNoiseAndLightMapStagesHaveFixedSettings) {
  Open(false);
  GFXTexture* pLightMap = Texture(8, 8, false, false);
  pDevice->SetLightMap(pLightMap);
  // Both settings are tried on the same stage, so the second round also shows that the filters are
  // rewritten and not left from the first.
  for (bool bNearest : {true, false}) {
    pDevice->EnableLightmapNearestFiltering(bNearest);
    ASSERT_TRUE(pDevice->SetupLightMapTexture(3));
    EXPECT_EQ(pContext->GetStage(3).iTexture, pLightMap->GetDeviceTexture());
    EXPECT_EQ(TS(3, Context::kTSAddressU), Context::kAddressClamp);
    EXPECT_EQ(TS(3, Context::kTSMinFilter), bNearest ? Context::kMinNearest : Context::kMinLinear);
    EXPECT_EQ(TS(3, Context::kTSMagFilter), bNearest ? Context::kMagNearest : Context::kMagLinear);
    EXPECT_EQ(TS(3, Context::kTSTextureMatrix), 0u);
  }
  pDevice->SetLightMapMappingModifier(Vector2(0.5f, 0.0f), Vector2(0.0f, 0.0f));
  pDevice->SetupLightMapTexture(3);
  EXPECT_EQ(TS(3, Context::kTSTextureMatrix), 1u);
  // The first vector shifts the coordinates: its 0.5 comes out as the U offset in column 3.
  EXPECT_FLOAT_EQ(pContext->GetStage(3).oTextureMatrix.GetAt(0, 3), 0.5f);
  pDevice->SetLightMap(nullptr);

  GFXTexture* pDummy = nullptr;
  ASSERT_TRUE(pDevice->GetDummyTexture(pDummy));
  ASSERT_TRUE(pDevice->SetupDummyTexture(4));
  EXPECT_EQ(pContext->GetStage(4).iTexture, pDummy->GetDeviceTexture());
  EXPECT_EQ(TS(4, Context::kTSAddressU), Context::kAddressWrap);
  EXPECT_EQ(TS(4, Context::kTSMinFilter), Context::kMinNearest);
  EXPECT_EQ(TS(4, Context::kTSMagFilter), Context::kMagNearest);

  // The noise texture is made on first use, then bound wrapped and nearest with no coordinate
  // transform, whatever the stage held before.
  pDevice->SetupLightMapTexture(5);
  // The light map's shift of 0.5 has not been reset by now, so a texture matrix left on this stage
  // would make the last check fail.
  ASSERT_TRUE(pDevice->SetupNoiseTexture(5));
  ASSERT_NE(pDevice->GetNoiseTexture(), nullptr);
  EXPECT_EQ(pContext->GetStage(5).iTexture, pDevice->GetNoiseTexture()->GetDeviceTexture());
  EXPECT_EQ(TS(5, Context::kTSAddressU), Context::kAddressWrap);
  EXPECT_EQ(TS(5, Context::kTSAddressV), Context::kAddressWrap);
  EXPECT_EQ(TS(5, Context::kTSMinFilter), Context::kMinNearest);
  EXPECT_EQ(TS(5, Context::kTSMagFilter), Context::kMagNearest);
  EXPECT_EQ(TS(5, Context::kTSTexCoordGen), Context::kTexGenNone);
  EXPECT_EQ(TS(5, Context::kTSTextureMatrix), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
