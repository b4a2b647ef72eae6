// The device's frame state on a device whose capabilities the test scripts: the limits the
// capabilities put on what is stored, the references sources hold, lights, the view's decomposition
// and the material overrides.

#include "LowLevel/Graphics/GFXDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/ScriptedDevice.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;

using Testing::ScriptedDevice;

// Runs each test on a device whose capabilities can be written through Script(). A test sets a
// capability first and then calls the setter, since the setter limits the value by what the
// capabilities say at that moment.
class GFXDeviceStateTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(NewObject(pDevice));
  }
  // The device goes before the allocator's counters are checked.
  void TearDown() override {
    DeleteObject(pDevice);
    KernelTest::TearDown();
  }

  ScriptedDevice& Device() { return *pDevice; }

  ScriptedDevice* pDevice = nullptr;
};

// The colour is packed with alpha in the lowest byte and red, green and blue above it. The same
// vector is given to every kind of light, so the kind and colour alone decide how a light is
// counted.
GFXLight Light(int iKind, unsigned int iColor) {
  GFXLight oLight;
  oLight.iKind = iKind;
  oLight.oColor = GFXColor(iColor);
  oLight.oVector = Vector3(0.0f, 0.0f, -1.0f);
  oLight.fAttenuation = 0.0f;
  return oLight;
}

TEST_F(GFXDeviceStateTest, FilteringAndProgramsStayWithinTheCapabilities) {
  struct BiasCase {
    float fMax, fAsked, fStored;
  };
  // The bias is held between -fMax and fMax, so a maximum of 0 turns each request into 0. NaN
  // fails ordinary comparisons and would slip through a plain clamp; it has to be stored as 0.
  BiasCase const aBiases[] = {{2.0f, 5.0f, 2.0f}, {2.0f, -5.0f, -2.0f}, {2.0f, 1.5f, 1.5f}, {0.0f, 5.0f, 0.0f},
                              {2.0f, NAN, 0.0f}};
  for (BiasCase const& oCase : aBiases) {
    Device().Script().fMaxMipmapBias = oCase.fMax;
    // The setter reports success even when it stores a smaller value than was asked.
    ASSERT_TRUE(Device().SetTextureMipmapBias(oCase.fAsked));
    EXPECT_EQ(Device().GetTextureMipmapBias(), oCase.fStored) << oCase.fMax << " " << oCase.fAsked;
  }
  struct AnisotropyCase {
    unsigned int iMax, iAsked, iStored;
  };
  AnisotropyCase const aAnisotropies[] = {{8, 16, 8}, {8, 4, 4}, {1, 16, 1}};
  for (AnisotropyCase const& oCase : aAnisotropies) {
    Device().Script().iMaxAnisotropy = oCase.iMax;
    ASSERT_TRUE(Device().SetTextureAnisotropy(oCase.iAsked));
    EXPECT_EQ(Device().GetTextureAnisotropy(), oCase.iStored) << oCase.iMax << " " << oCase.iAsked;
  }

  struct ProgramCase {
    bool bFixedFunction, bPrograms, bAsked, bUsed;
  };
  // Programs are used when they are both asked for and supported. The last row is the exception:
  // without a fixed function there is nothing to fall back on, so they stay in use though the
  // request was to turn them off.
  ProgramCase const aPrograms[] = {
      {true, false, true, false}, {true, true, true, true}, {true, true, false, false}, {false, false, false, true}};
  for (ProgramCase const& oCase : aPrograms) {
    Caps& oCaps = Device().Script();
    oCaps.Set(Caps::kFixedFunction, oCase.bFixedFunction);
    oCaps.Set(Caps::kVertexPrograms, oCase.bPrograms);
    oCaps.Set(Caps::kFragmentPrograms, oCase.bPrograms);
    // The return value is the state now in use, not whether the request was met: asking for off
    // with a fixed function present returns false.
    EXPECT_EQ(Device().EnableVertexPrograms(oCase.bAsked), oCase.bUsed);
    EXPECT_EQ(Device().UseVertexPrograms(), oCase.bUsed);
    EXPECT_EQ(Device().EnableFragmentPrograms(oCase.bAsked), oCase.bUsed);
    // Depends on the program capabilities and not on the switches above: the third row has
    // programs turned off and still gets true, the fourth has them in use and gets false.
    EXPECT_EQ(Device().EnablePerPixelLighting(true), oCase.bPrograms);
  }
}

TEST_F(GFXDeviceStateTest, SourcesHoldOneReferenceWhileTheyAreSet) {
  GFXVertexBuffer* pFirst = nullptr;
  GFXVertexBuffer* pSecond = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 1, pFirst));
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageStatic, 1, pSecond));
  Device().SetVertexSource(pFirst);
  Device().SetVertexSource(pFirst);
  // One reference is the test's from Create, the other the device's. Setting the same buffer again
  // must not add a third.
  EXPECT_EQ(pFirst->GetRefCount(), 2u) << "the same source keeps its one reference";
  Device().SetVertexSource(pSecond);
  Device().SetColorSource(pSecond);
  EXPECT_EQ(pFirst->GetRefCount(), 1u);
  // The test's reference, one for the vertex source and one for the colour source: each slot
  // counts for itself, even with the same buffer.
  EXPECT_EQ(pSecond->GetRefCount(), 3u);
  GFXVertexBuffer* pSource = nullptr;
  // Adds no reference for the caller; otherwise the count after the vertex source is cleared below
  // would be 3 instead of 2.
  Device().GetVertexSource(pSource);
  EXPECT_EQ(pSource, pSecond);
  Device().SetVertexSource(nullptr);
  EXPECT_EQ(pSecond->GetRefCount(), 2u);

  GFXTexture* pMap = nullptr;
  ASSERT_TRUE(NewObject(pMap));
  Device().SetMaterialOverriddenBaseMap(pMap, GFXMaterial::kMapTypeTexture);
  Device().SetLightMap(pMap);
  // The test, the overridden base map and the light map hold one each.
  EXPECT_EQ(pMap->GetRefCount(), 3u);
  Device().ResetMaterialOverrides();
  // The reset drops the override's reference only. The light map is not a material override and
  // keeps its own.
  EXPECT_EQ(pMap->GetRefCount(), 2u);
  EXPECT_EQ(Device().GetMaterialOverriddenMap(0), nullptr);
  EXPECT_EQ(Device().GetMaterialOverriddenMapType(0), GFXMaterial::kMapTypeNone);
  // The test's references go first, so the device is left as the last holder of pMap and pSecond,
  // and deleting it has to free both.
  pMap->Release();
  pFirst->Release();
  pSecond->Release();
  // The device lets go of the colour source and the light map with itself.
  DeleteObject(pDevice);
}

TEST_F(GFXDeviceStateTest, BlackLightsAddNothingAndKind2IsDirectional) {
  std::vector<GFXLight> aLights;
  aLights.push_back(Light(GFXLight::kKindDirectional, 0x000000FFu));  // black, however opaque
  // A single step of red is enough to make a light count.
  aLights.push_back(Light(GFXLight::kKindDirectional, 0x010000FFu));
  // These have an alpha of 0 but are white, so all seven count; alpha plays no part in the test
  // for black. With the kKindNone light below they make 8 point lights.
  for (unsigned int i = 0; i < 7; ++i) aLights.push_back(Light(GFXLight::kKindPoint, 0xFFFFFF00u));
  aLights.push_back(Light(GFXLight::kKindNone, 0x00000100u));  // any kind but 2 is a point light
  for (GFXLight const& oLight : aLights) Device().AddLight(&oLight);
  EXPECT_EQ(Device().GetDirectionalLightCount(), 1u);
  EXPECT_EQ(Device().GetPointLightCount(), 8u);
  Device().RemoveAllLights();
  EXPECT_EQ(Device().GetDirectionalLightCount() + Device().GetPointLightCount(), 0u);
}

TEST_F(GFXDeviceStateTest, TheViewIsDecomposedIntoTheCameraAxesAndPosition) {
  Matrix44 oView;
  oView.CreateTranslation(0.0f, 0.0f, -5.0f);  // a camera at z = 5 looking down -z
  Device().SetViewMatrix(oView);
  // The view matrix moves the world by -5 along z, so the camera position is the opposite, +5.
  EXPECT_TRUE(Device().GetViewTranslation().IsEqualTo(Vector3(0.0f, 0.0f, 5.0f), 1e-6f));
  // Axis 2 points backwards from the camera: it looks down -z, so the axis is +z.
  EXPECT_TRUE(Device().GetViewAxis(2).IsEqualTo(Vector3(0.0f, 0.0f, 1.0f), 1e-6f));
  Matrix44 oInverse;
  Device().GetViewMatrixInv(oInverse);
  EXPECT_TRUE(oInverse.GetTranslation().IsEqualTo(Vector3(0.0f, 0.0f, 5.0f), 1e-6f));

  // A given inverse is taken as it is.
  Matrix44 oModel, oGiven;
  oModel.CreateScale(2.0f, 2.0f, 2.0f);
  // The identity is deliberately not the inverse of a scale by 2, which would hold 0.5. The check
  // below reads the model matrix, which must keep its own 2.
  oGiven.SetIdentity();
  Device().SetModelMatrix(oModel, &oGiven);
  Matrix44 oStored;
  Device().GetModelMatrix(oStored);
  EXPECT_EQ(oStored.GetAt(0, 0), 2.0f);
}

TEST_F(GFXDeviceStateTest, AdditionalMappingIsFlaggedOnlyAwayFromItsNeutralValue) {
  struct Case {
    Vector2 oOffset, oScale;
    float fAngle;
    bool bOffset, bScale, bRotation;
  };
  // Neutral means offset 0, scale 1 and angle 0, and one component away from it is enough. An
  // angle of 0.0000005 still passes as none, while -0.001 is flagged, so the sign does not matter.
  Case const aCases[] = {
      {{0.0f, 0.0f}, {1.0f, 1.0f}, 0.0f, false, false, false},
      {{0.0f, 0.25f}, {1.0f, 2.0f}, 0.0000005f, true, true, false},
      {{0.0f, 0.0f}, {0.999999f, 1.0f}, -0.001f, false, true, true},
  };
  // The cases share one device, so a setter must clear its flag as well as set it: the offset flag
  // raised by the second case has to be gone in the third.
  for (Case const& oCase : aCases) {
    Device().SetMaterialAdditionalEffectMapUVOffset(oCase.oOffset);
    Device().SetMaterialAdditionalEffectMapUVScale(oCase.oScale);
    // Only the third component, the angle, decides the flag: the first case passes 0.5 in the
    // other two and expects none.
    Device().SetMaterialAdditionalEffectMapUVRotation(Vector3(0.5f, 0.5f, oCase.fAngle));
    EXPECT_EQ(Device().IsAdditionalMappingSet(GFXDevice::kEffectOffsetSet), oCase.bOffset);
    EXPECT_EQ(Device().IsAdditionalMappingSet(GFXDevice::kEffectScaleSet), oCase.bScale);
    EXPECT_EQ(Device().IsAdditionalMappingSet(GFXDevice::kEffectRotationSet), oCase.bRotation);
  }
  // Together with the effect scale and rotation flags left by the last case, these give the reset
  // something to clear among flags, weights and colours.
  Device().SetMaterialAdditionalBaseMapUVRotation(Vector3(0.0f, 0.0f, 1.0f));
  Device().SetMaterialOverriddenOpacity(0.5f, 0.25f);
  Device().SetMaterialOverriddenDiffuse(GFXColor(0xFF0000FFu));
  Device().ResetMaterialOverrides();
  for (unsigned int iFlag = GFXDevice::kBaseOffsetSet; iFlag <= GFXDevice::kEffectRotationSet; ++iFlag) {
    EXPECT_FALSE(Device().IsAdditionalMappingSet(static_cast<GFXDevice::AdditionalMappingFlag>(iFlag))) << iFlag;
  }
  EXPECT_EQ(Device().GetMaterialOverriddenWeight(GFXDevice::kOverriddenOpacity), 0.0f);
  EXPECT_EQ(Device().GetMaterialOverriddenColor(2).GetValue(), 0u);

  // The light map's modifier takes a constant wave per non-zero component.
  Device().SetLightMapMappingModifier(Vector2(0.5f, 0.0f), Vector2(0.0f, 2.0f));
  GFXMaterial::TextureMappingModifier const& oModifier = Device().GetLightMapMappingModifier();
  // 0x1 belongs to the U offset and 0x8 to the V scale, the two components that are not zero. The
  // zero ones leave their bits clear, even for scale, where 0 is not the neutral value.
  EXPECT_EQ(oModifier.iWaveFlags, 0x1 | 0x8);
  EXPECT_EQ(oModifier.oOffsetU.GetBase(), 0.5f);
  EXPECT_EQ(oModifier.oScaleV.GetBase(), 2.0f);
  EXPECT_EQ(oModifier.oScaleV.GetShapeType(), Wave::kWaveTypeConstant);
}

}  // namespace
}  // namespace Veldra::EngineCore
