// The vertex and fragment pipeline settings a draw's state gives: where skinning runs, fog, pre-lit
// colours and lightmaps across passes, per-pixel lighting, the normal map's and fresnel's settings,
// texture effect fallbacks and the effect intensity with its override. A device whose capabilities
// the test writes stands in; nothing is drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/ScriptedDevice.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;

using Testing::ScriptedDevice;

// Each test sets state on a scripted device, runs SetupVPUConfig or SetupFPUConfig, and reads the
// resulting configuration back. The helpers hand out buffers, materials and textures that the
// fixture keeps listed and releases in TearDown, so a test must not release them itself.
class GFXDevicePipelineTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    // This device is separate from the kernel's own graphics device, which only the normal map
    // test initialises, for a texture that needs real data.
    ASSERT_TRUE(NewObject(pDevice));
    Caps& oCaps = pDevice->Script();
    for (unsigned int iFlag : {Caps::kFixedFunction, Caps::kMultitexture, Caps::kVertexPrograms, Caps::kFragmentPrograms}) {
      oCaps.Set(iFlag, true);
    }
    oCaps.iTextureUnits = 4;
    // With 3 parameters a matrix and 32 besides, 64 matrices take 3 x 64 + 32 = 224, so 256 leaves
    // room for the largest set a program may skin.
    oCaps.oVertexProgram.iLocalParameters = 256;
    pDevice->EnableVertexPrograms(true);
    pDevice->EnableFragmentPrograms(true);
    pDevice->EnablePerPixelLighting(true);
    // A device starts with opaque black colour overrides, which a draw's client resets.
    pDevice->ResetMaterialOverrides();
    oLight.iKind = GFXLight::kKindDirectional;
    oLight.oVector = Vector3(0.0f, 0.0f, -1.0f);
    oLight.fAttenuation = 0.0f;
    oLight.oColor = GFXColor(0xFFFFFFFFu);
    oIdentity.SetIdentity();
  }
  // Teardown runs backwards through SetUp: the listed buffers and resources go first, then the
  // device, and the kernel they were all created under goes last.
  void TearDown() override {
    for (GFXVertexBuffer* pBuffer : aBuffers) pBuffer->Release();
    for (Resource* pResource : aResources) pResource->Release();
    DeleteObject(pDevice);
    KernelTest::TearDown();
  }

  // The three vertices stay unwritten, since the tests bind these buffers for their format alone.
  // The check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns
  // a value.
  GFXVertexBuffer* Buffer(GFXVertexBuffer::VertexFormat eFormat) {
    GFXVertexBuffer* pBuffer = nullptr;
    EXPECT_TRUE(GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, 3, pBuffer));
    aBuffers.push_back(pBuffer);
    return pBuffer;
  }
  // A skinned source whose vertices use the given number of weights.
  GFXVertexBuffer* SkinnedSource(unsigned char iWeights) {
    GFXVertexBuffer* pBuffer = Buffer(GFXVertexBuffer::kVertexFormatPNTS);
    pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0);
    // Only vertex 0 gets weights, in slots 0 to iWeights - 1. That is enough for the whole buffer
    // to report that many, because the count taken after the unlock is a maximum.
    for (unsigned char s = 0; s < iWeights; ++s) pBuffer->SetSkinningWeight(0, s, 60);
    pBuffer->Unlock();
    pBuffer->CalculateSkinningMaxWeights();
    return pBuffer;
  }
  GFXMaterial* Material() {
    GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
    aResources.push_back(pMaterial);
    return pMaterial;
  }
  // The texture is empty, with no image behind it. It counts as a bound map but not as one with an
  // alpha channel, and the normal map test relies on that difference.
  GFXTexture* Texture() {
    GFXTexture* pTexture = nullptr;
    EXPECT_TRUE(GFXTexture::CreateEmpty(pTexture));
    aResources.push_back(pTexture);
    return pTexture;
  }
  // The old lights are removed first so that iCount is the exact number and not an addition. The
  // same light object is added each time, and two entries of it still count as two directional
  // lights. The pass is filled last, from the finished list; Lights(0) leaves it empty.
  void Lights(unsigned int iCount) {
    pDevice->RemoveAllLights();
    for (unsigned int i = 0; i < iCount; ++i) pDevice->AddLight(&oLight);
    pDevice->FillPassLights(0, 0);
  }

  ScriptedDevice* pDevice = nullptr;
  GFXLight oLight;
  Matrix44 oIdentity;
  std::vector<GFXVertexBuffer*> aBuffers;
  // Materials and textures share this list through their base class, so one loop releases both.
  std::vector<Resource*> aResources;
};

TEST_F(GFXDevicePipelineTest, SkinningRunsInTheProgramOnlyWhenItsMatricesFitTheParameters) {
  struct Case {
    unsigned int iLocalParameters, iMatrices;
    bool bVertexPrograms, bInProgram;
  };
  // Two limits must both hold: 3 x matrices + 32 below the parameter count, and at most 64
  // matrices. In the fourth row 3 x 65 + 32 = 227 is far below 1024, so only the cap of 64 keeps
  // skinning out of the program.
  Case const aCases[] = {
      {224, 63, true, true},     // 3 x 63 + 32 = 221 < 224
      {224, 64, true, false},    // 224 is not below 224
      {1024, 64, true, true},    //
      {1024, 65, true, false},   // never more than 64
      {1024, 10, false, false},  // no vertex programs
  };
  pDevice->SetVertexSource(SkinnedSource(3));
  for (Case const& oCase : aCases) {
    // The capability is rewritten on the live device; the next SetupVPUConfig has to pick it up
    // without a new initialisation.
    pDevice->Script().oVertexProgram.iLocalParameters = oCase.iLocalParameters;
    pDevice->EnableVertexPrograms(oCase.bVertexPrograms);
    // Without this the matrices of earlier rows would add up, and the second row would have 63 +
    // 64 = 127 instead of 64.
    pDevice->RemoveAllSkinMatrices();
    for (unsigned int i = 0; i < oCase.iMatrices; ++i) pDevice->AddSkinMatrix(&oIdentity);
    ASSERT_TRUE(pDevice->SetupVPUConfig());
    // Skinning is needed in every row, even where the program cannot do it. Need and place are
    // separate answers, and the program's weight count is 0 when the work is done elsewhere.
    EXPECT_TRUE(pDevice->IsSkinningNeeded());
    EXPECT_EQ(pDevice->IsSkinningInProgram(), oCase.bInProgram) << oCase.iLocalParameters << " " << oCase.iMatrices;
    EXPECT_EQ(pDevice->GetVPUConfig().iSkinWeights, oCase.bInProgram ? 3 : 0);
  }
  // A source without weights never asks for skinning, whatever the matrices.
  pDevice->SetVertexSource(Buffer(GFXVertexBuffer::kVertexFormatPNT));
  // The ten matrices of the last row are still set, so the missing weights alone make the answer
  // false.
  ASSERT_TRUE(pDevice->SetupVPUConfig());
  EXPECT_FALSE(pDevice->IsSkinningNeeded());
  EXPECT_EQ(pDevice->GetVPUConfig().iSkinWeights, 0);
  pDevice->RemoveAllSkinMatrices();
}

TEST_F(GFXDevicePipelineTest, FogNeedsADensityAndAPreLitMaterialLosesItsColoursAndLightmapInLaterPasses) {
  pDevice->SetVertexSource(Buffer(GFXVertexBuffer::kVertexFormatPNT2));
  // The reference stays valid across setups, so each check below reads the values of the latest
  // SetupVPUConfig.
  GFXDevice::VPUConfig const& c = pDevice->GetVPUConfig();
  struct FogCase {
    bool bFog, bHeight;
    float fDensity;
    bool bFogSet, bHeightSet;
  };
  // Height fog is a variant of fog and stays off when fog itself is off, as the third row shows. A
  // density of 0 or NAN counts as no fog, while 0.01 is already enough.
  FogCase const aFog[] = {{true, false, 0.0f, false, false},   {true, true, 0.5f, true, true},
                          {false, true, 0.5f, false, false},   {true, false, NAN, false, false},
                          {true, false, 0.01f, true, false}};
  for (FogCase const& oCase : aFog) {
    pDevice->EnableFog(oCase.bFog);
    pDevice->EnableHeightFog(oCase.bHeight);
    pDevice->SetFogDensity(oCase.fDensity, 0.0f, 1.0f);
    pDevice->SetupVPUConfig();
    EXPECT_EQ(c.bFog, oCase.bFogSet) << oCase.fDensity;
    EXPECT_EQ(c.bHeightFog, oCase.bHeightSet) << oCase.fDensity;
  }
  EXPECT_EQ(c.bSecondTexCoord, 1);

  GFXMaterial* pMaterial = Material();
  pMaterial->SetPreLightingReceiver(true);
  pDevice->SetMaterial(pMaterial);
  // The colour stream, the lightmap and its coordinates stay bound through the whole loop, so only
  // the pre-lighting type and the pass can change the flags.
  pDevice->SetColorSource(Buffer(GFXVertexBuffer::kVertexFormatColor));
  pDevice->SetLightMap(Texture());
  pDevice->SetLightMapSource(Buffer(GFXVertexBuffer::kVertexFormatPNT));
  for (bool bAdditional : {false, true}) {
    // The third argument marks an additional pass. It is the only one that differs between the two
    // rounds.
    pDevice->SetDrawFlags(false, false, bAdditional, 1.0f, 0.0f, 1.0f);
    pMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeVertexColors);
    pDevice->SetupVPUConfig();
    EXPECT_EQ(c.bVertexColor, !bAdditional);
    // The lightmap is bound here too, but a material pre-lit by vertex colours does not use it;
    // the lightmap type below ignores the colour stream in the same way.
    EXPECT_EQ(c.bLightMap, 0);
    pMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
    pDevice->SetupVPUConfig();
    EXPECT_EQ(c.bVertexColor, 0);
    EXPECT_EQ(c.bLightMap, !bAdditional);
    // The fragment configuration must reach the same answer about the lightmap as the vertex
    // configuration, in both passes.
    pDevice->SetupFPUConfig();
    EXPECT_EQ(pDevice->GetFPUConfig().bLightMap, !bAdditional);
  }
}

TEST_F(GFXDevicePipelineTest, PerPixelLightingNeedsFragmentProgramsAndALitColour) {
  GFXMaterial* pMaterial = Material();
  pMaterial->SetUsePerPixelDynLighting(true);
  pMaterial->SetNormalMap(Texture());
  pDevice->SetMaterial(pMaterial);
  pDevice->SetVertexSource(Buffer(GFXVertexBuffer::kVertexFormatPNT));
  pDevice->SetTangentSource(Buffer(GFXVertexBuffer::kVertexFormatTangent));
  // Both configurations have to report these two lights: the vertex side and the fragment side
  // each keep their own count.
  Lights(2);
  GFXDevice::VPUConfig const& v = pDevice->GetVPUConfig();
  GFXDevice::FPUConfig const& f = pDevice->GetFPUConfig();
  pDevice->SetupVPUConfig();
  pDevice->SetupFPUConfig();
  EXPECT_EQ(v.iDirLights, 2);
  EXPECT_EQ(v.bPerPixelLighting, 1);
  EXPECT_EQ(v.bNormalMapping, 1);
  EXPECT_EQ(f.iDirLights, 2);
  EXPECT_EQ(f.bNormalMap, 1);

  // Black diffuse and specular light nothing, so nothing is lit per pixel.
  pMaterial->SetDiffuse(GFXColor(0x000000FFu));
  // Both colours have to be black for the lighting to drop out. The FF is alpha and does not count
  // as light.
  pMaterial->SetSpecular(GFXColor(0x000000FFu));
  pDevice->SetupFPUConfig();
  // The two lights are still on the device; the configuration leaves them out, and the normal map
  // with them, since it has nothing to light.
  EXPECT_EQ(f.iDirLights, 0);
  EXPECT_EQ(f.bNormalMap, 0);
  // ...unless an override brings a colour back.
  pDevice->SetMaterialOverriddenDiffuse(GFXColor(0xFF0000FFu));
  pDevice->SetupFPUConfig();
  EXPECT_EQ(f.iDirLights, 2);
  // The override replaces the diffuse colour only. The specular colour is still black, so the
  // lights come back without a specular term.
  EXPECT_EQ(f.bSpecular, 0);

  // The material, the override, the lights and the tangents still ask for per-pixel lighting, so
  // the missing fragment programs alone switch it off on the vertex side.
  pDevice->Script().Set(Caps::kFragmentPrograms, false);
  pDevice->EnableFragmentPrograms(false);
  pDevice->SetupVPUConfig();
  EXPECT_EQ(v.bPerPixelLighting, 0);
  EXPECT_EQ(v.bNormalMapping, 0);
  Lights(0);
}

// The normal map's settings: its intensity override fades from 1 by its weight, and only the
// material's own map says whether x is stored in alpha. Fresnel colour and the normal it needs belong
// to the first pass; fresnel opacity and its normal to every pass.
TEST_F(GFXDevicePipelineTest, NormalMapAndFresnelSettingsFollowTheMaterialTheOverridesAndThePass) {
  GFXMaterial* pMaterial = Material();
  pMaterial->SetUsePerPixelDynLighting(true);
  // A texture with an alpha channel has its data on the kernel's device.
  GFXDevice* pKernelDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pKernelDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  GFXTexture* pWithAlpha = nullptr;
  ASSERT_TRUE(GFXTexture::CreateEmpty(pWithAlpha));
  // The alpha of 255 is fully opaque, yet the texture counts as having an alpha channel, which the
  // assertion below confirms before the tests build on it.
  unsigned char const aTexel[4] = {128, 128, 255, 255};
  ASSERT_TRUE(pWithAlpha->CreateColor32(1, 1, GFXTexture::kUsageStatic, GFXColor(0u), aTexel,
                                        GFXTexture::kFormatR8G8B8A8, false));
  ASSERT_TRUE(pWithAlpha->HasAlphaChannel());
  pMaterial->SetNormalMap(pWithAlpha);
  pDevice->SetMaterial(pMaterial);
  pDevice->SetVertexSource(Buffer(GFXVertexBuffer::kVertexFormatPNT));
  pDevice->SetTangentSource(Buffer(GFXVertexBuffer::kVertexFormatTangent));
  Lights(1);
  GFXDevice::VPUConfig const& v = pDevice->GetVPUConfig();
  GFXDevice::FPUConfig const& f = pDevice->GetFPUConfig();

  struct Intensity {
    float fValue, fWeight, fExpected;
    unsigned char bFlag;
  };
  // The result is 1 + (value - 1) x weight: a value of 0 at weight 0.5 gives 0.5, and 0.2 at
  // weight 0 leaves 1. The flag is set only when the result differs from 1, so the program need
  // not scale by 1.
  for (Intensity const& oCase : {Intensity{0.5f, 1.0f, 0.5f, 1}, Intensity{0.0f, 0.5f, 0.5f, 1},
                                 Intensity{1.0f, 0.5f, 1.0f, 0}, Intensity{0.2f, 0.0f, 1.0f, 0}}) {
    pDevice->SetMaterialOverriddenNormalMapIntensity(oCase.fValue, oCase.fWeight);
    pDevice->SetupFPUConfig();
    ASSERT_EQ(f.bNormalMap, 1);
    EXPECT_FLOAT_EQ(f.fNormalIntensity, oCase.fExpected) << oCase.fValue << " " << oCase.fWeight;
    EXPECT_EQ(f.bNormalIntensity, oCase.bFlag) << oCase.fValue << " " << oCase.fWeight;
  }
  EXPECT_EQ(f.bNormalMapAlpha, 1);
  // An override with alpha over a material map without: the material's map decides.
  pMaterial->SetNormalMap(Texture());
  pDevice->SetMaterialOverriddenNormalMap(pWithAlpha, GFXMaterial::kMapTypeTexture);
  pDevice->SetupFPUConfig();
  EXPECT_EQ(f.bNormalMap, 1);
  EXPECT_EQ(f.bNormalMapAlpha, 0);
  // The override is taken away again, so that the fresnel cases run on the material's own map.
  pDevice->SetMaterialOverriddenNormalMap(nullptr, GFXMaterial::kMapTypeNone);

  struct Fresnel {
    unsigned int iColor;
    bool bOpacity, bAdditional;
    unsigned char bColorSet, bOutputNormal;
  };
  // The colour's alpha is its strength: 0x80 switches it on, and 0x00 switches it off although the
  // colour is white. In the last row opacity alone asks for the normal, in an additional pass and
  // with no fresnel colour.
  for (Fresnel const& oCase : {Fresnel{0xFFFFFF80u, false, false, 1, 1}, Fresnel{0xFFFFFF80u, false, true, 0, 0},
                               Fresnel{0xFFFFFF00u, false, false, 0, 0}, Fresnel{0xFFFFFF00u, true, true, 0, 1}}) {
    pMaterial->SetFresnel(GFXColor(oCase.iColor));
    pMaterial->SetUseFresnelOpacity(oCase.bOpacity);
    pDevice->SetDrawFlags(false, false, oCase.bAdditional, 1.0f, 0.0f, 1.0f);
    pDevice->SetupVPUConfig();
    pDevice->SetupFPUConfig();
    EXPECT_EQ(f.bFresnelColor, oCase.bColorSet) << std::hex << oCase.iColor << oCase.bOpacity << oCase.bAdditional;
    EXPECT_EQ(f.bFresnelOpacity, oCase.bOpacity ? 1 : 0);
    EXPECT_EQ(v.bOutputNormal, oCase.bOutputNormal) << std::hex << oCase.iColor << oCase.bOpacity << oCase.bAdditional;
  }
  pDevice->SetDrawFlags(false, false, false, 1.0f, 0.0f, 1.0f);
  Lights(0);
  // This texture was created outside the helpers, so it is released by hand, and before the
  // kernel's device that holds its data shuts down.
  pWithAlpha->Release();
  pKernelDevice->Shutdown();
}

TEST_F(GFXDevicePipelineTest, TheTextureEffectFallsBackWhenItsMapsOrStreamsAreMissing) {
  GFXMaterial* pMaterial = Material();
  pDevice->SetMaterial(pMaterial);
  GFXDevice::FPUConfig const& f = pDevice->GetFPUConfig();
  struct Case {
    GFXMaterial::TextureEffectType eType;
    bool bBase, bEffect;
    unsigned char iExpected;
  };
  // A missing effect map or colour stream falls back to the base map alone, 1. A missing base map
  // gives 0, even when an effect map is there.
  Case const aCases[] = {
      {GFXMaterial::kTextureEffectTypeModulate, true, true, 2},
      {GFXMaterial::kTextureEffectTypeModulate, true, false, 1},
      {GFXMaterial::kTextureEffectTypeModulate, false, true, 0},
      {GFXMaterial::kTextureEffectTypeVertexAlpha, true, true, 1},  // no colour stream bound
      {GFXMaterial::kTextureEffectTypeBurst, true, true, 7},
      {GFXMaterial::kTextureEffectTypeBaseOnly, false, false, 0},
  };
  for (Case const& oCase : aCases) {
    pMaterial->SetTextureEffectType(oCase.eType);
    // Passing null clears the map left by the row before, so each row sees just the maps it names.
    pMaterial->SetBaseMap(oCase.bBase ? Texture() : nullptr);
    pMaterial->SetEffectMap(oCase.bEffect ? Texture() : nullptr);
    pDevice->SetupFPUConfig();
    EXPECT_EQ(f.iTextureEffect, oCase.iExpected) << int(oCase.eType) << oCase.bBase << oCase.bEffect;
  }
  // Burst needs the first pass.
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeBurst);
  pMaterial->SetBaseMap(Texture());
  pMaterial->SetEffectMap(Texture());
  pDevice->SetDrawFlags(false, false, true, 1.0f, 0.0f, 1.0f);
  pDevice->SetupFPUConfig();
  // Both maps are present, so the additional pass alone brings burst down from 7 to 1.
  EXPECT_EQ(f.iTextureEffect, 1);
  pDevice->SetDrawFlags(false, false, false, 1.0f, 0.0f, 1.0f);

  // The effect intensity with its override, and the flag that the program must scale by it.
  struct Intensity {
    float fMaterial, fValue, fWeight, fExpected;
    unsigned char bFlag;
  };
  // The override blends from the material's value by its weight: 0.5 + (1 - 0.5) x 0.5 = 0.75. The
  // last row keeps 0.9995 as it is but leaves the flag clear, because a value that close to 1
  // counts as no scaling.
  Intensity const aIntensities[] = {
      {1.0f, 0.5f, 1.0f, 0.5f, 1}, {1.0f, 0.0f, 0.0f, 1.0f, 0}, {0.5f, 1.0f, 0.5f, 0.75f, 1}, {0.9995f, 0.0f, 0.0f, 0.9995f, 0}};
  // The base and effect maps set for burst are still on the material, so modulate runs without a
  // fallback.
  pMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeModulate);
  for (Intensity const& oCase : aIntensities) {
    // Parameter 0 of the texture effect is the material's own intensity, which the override starts
    // from.
    pMaterial->SetTextureEffectParameter(0, oCase.fMaterial);
    pDevice->SetMaterialOverriddenEffectIntensity(oCase.fValue, oCase.fWeight);
    pDevice->SetupFPUConfig();
    EXPECT_FLOAT_EQ(f.fEffectIntensity, oCase.fExpected) << oCase.fMaterial << " " << oCase.fWeight;
    EXPECT_EQ(f.bEffectIntensity, oCase.bFlag) << oCase.fMaterial << " " << oCase.fWeight;
  }
  pDevice->SetMaterialOverriddenEffectIntensity(0.0f, 0.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore
