// The render settings: setter ranges, a new scene's values against a cleared one's, the factors
// from screen size, the texture references and the sky box's faces.

#include "HighLevel/Scene/SceneRenderSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

using Setter = void (SceneRenderSettings::*)(float);
using Getter = float (SceneRenderSettings::*)() const;

// One row drives one float property: the pointers to member functions let a single loop call any
// setter and getter pair, and pName labels the row when it fails.
struct RangeCase {
  char const* pName;
  Setter pSet;
  Getter pGet;
  float fIn;
  float fStored;
};

TEST(SceneRenderSettingsTest, SettersClampToTheirRangeAndOthersStoreAsGiven) {
  // Where fIn and fStored differ, the row shows a bound: 7.0 into the kernel size reads back as
  // 3.0, and 0.5 as 1.0. NAN must land on the lower bound (-1 for contrast, 1 for the kernel), so
  // a clamp whose comparisons let NAN through fails here. The last two rows have no range: -3.0
  // and 5e6 come back untouched.
  RangeCase const aCases[] = {
      {"kernel below", &SceneRenderSettings::SetBloomKernelSize, &SceneRenderSettings::GetBloomKernelSize, 0.5f, 1.0f},
      {"kernel above", &SceneRenderSettings::SetBloomKernelSize, &SceneRenderSettings::GetBloomKernelSize, 7.0f, 3.0f},
      {"exposure", &SceneRenderSettings::SetBloomExposure, &SceneRenderSettings::GetBloomExposure, 3.5f, 3.0f},
      {"contrast below", &SceneRenderSettings::SetContrastMaster, &SceneRenderSettings::GetContrastMaster, -5.0f, -1.0f},
      {"contrast above", &SceneRenderSettings::SetContrastMaster, &SceneRenderSettings::GetContrastMaster, 250.0f, 100.0f},
      {"contrast inside", &SceneRenderSettings::SetContrastMaster, &SceneRenderSettings::GetContrastMaster, 42.0f, 42.0f},
      {"levels red", &SceneRenderSettings::SetLevelsRed, &SceneRenderSettings::GetLevelsRed, 2.5f, 2.0f},
      {"levels master", &SceneRenderSettings::SetLevelsMaster, &SceneRenderSettings::GetLevelsMaster, 1.5f, 1.0f},
      {"saturation", &SceneRenderSettings::SetSaturationBlue, &SceneRenderSettings::GetSaturationBlue, -0.5f, 0.0f},
      {"monochrome", &SceneRenderSettings::SetMonochromeGreen, &SceneRenderSettings::GetMonochromeGreen, 1.5f, 1.0f},
      {"ssao distance", &SceneRenderSettings::SetSSAODistance, &SceneRenderSettings::GetSSAODistance, 2.0f, 1.0f},
      {"outline", &SceneRenderSettings::SetDepthOutlineRed, &SceneRenderSettings::GetDepthOutlineRed, -1.0f, 0.0f},
      {"contrast nan", &SceneRenderSettings::SetContrastMaster, &SceneRenderSettings::GetContrastMaster, NAN, -1.0f},
      {"kernel nan", &SceneRenderSettings::SetBloomKernelSize, &SceneRenderSettings::GetBloomKernelSize, NAN, 1.0f},
      {"fog density", &SceneRenderSettings::SetFogDensity, &SceneRenderSettings::GetFogDensity, -3.0f, -3.0f},
      {"shadow clip", &SceneRenderSettings::SetShadowClipDistance, &SceneRenderSettings::GetShadowClipDistance, 5e6f, 5e6f},
  };
  for (RangeCase const& c : aCases) {
    // A fresh object for each row keeps a value stored by an earlier row from satisfying a later
    // one.
    SceneRenderSettings o;
    (o.*c.pSet)(c.fIn);
    // Exact comparison works because the result is either the input itself or a bound. A stored
    // NAN would fail too, since it equals nothing.
    EXPECT_EQ((o.*c.pGet)(), c.fStored) << c.pName;
  }
}

TEST(SceneRenderSettingsTest, ClearGivesTheClearedColoursAndKeepsContrastSSAOOutlineAndPlacement) {
  SceneRenderSettings o;
  // A new object and a cleared one hold different colours: 0x7F7F7FFF here against 0x808080FF
  // after Clear, and for the background 0x8C80A0FF against 0x8C808CFF. Making the two share one
  // set of values would break this test.
  EXPECT_EQ(o.GetFogColor().GetValue(), 0x7F7F7FFFu);
  EXPECT_EQ(o.GetShadowAmbientColor().GetValue(), 0x7F7F7FFFu);
  EXPECT_EQ(o.GetBackgroundColor().GetValue(), 0x8C80A0FFu);
  EXPECT_TRUE(o.UseDistanceFog());
  EXPECT_FALSE(o.UseHeightFog());
  // Each value set from here to the call of Clear is checked again after it. Contrast, SSAO,
  // outline and the background's placement must survive; the bloom threshold, the distance fog
  // switch and the sky box colour must be reset.
  o.SetContrastMaster(3.0f);
  o.SetSSAOMaster(0.4f);
  o.SetSSAODistance(0.9f);
  o.SetDepthOutlineBlue(0.6f);
  o.SetBackgroundTextureUVOffset(Vector2(0.25f, 0.5f));
  o.SetBackgroundTextureUVScale(Vector2(2.0f, 3.0f));
  o.SetBackgroundTextureWrapU(0);
  o.SetBackgroundTextureFilteringMode(2);
  o.SetBloomThreshold(0.1f);
  o.SetUseDistanceFog(false);
  o.SetSkyBoxColor(GFXColor(0x11223344u));
  // Clear is only a partial reset, so code that reuses a settings object cannot expect it to equal
  // a new one.
  o.Clear();
  EXPECT_EQ(o.GetFogColor().GetValue(), 0x808080FFu);
  EXPECT_EQ(o.GetShadowAmbientColor().GetValue(), 0x808080FFu);
  EXPECT_EQ(o.GetBackgroundColor().GetValue(), 0x8C808CFFu);
  // The sky box colour goes back to 0x7F7F7FFF, not to the 0x808080FF that fog and shadow ambient
  // get.
  EXPECT_EQ(o.GetSkyBoxColor().GetValue(), 0x7F7F7FFFu);
  EXPECT_EQ(o.GetBloomThreshold(), 0.7f);
  EXPECT_TRUE(o.UseDistanceFog());
  // From here on the values are those set before Clear.
  EXPECT_EQ(o.GetContrastMaster(), 3.0f);
  EXPECT_EQ(o.GetSSAOMaster(), 0.4f);
  EXPECT_EQ(o.GetSSAODistance(), 0.9f);
  EXPECT_EQ(o.GetDepthOutlineBlue(), 0.6f);
  EXPECT_EQ(o.GetBackgroundTextureUVOffset().x, 0.25f);
  EXPECT_EQ(o.GetBackgroundTextureUVScale().y, 3.0f);
  EXPECT_EQ(o.GetBackgroundTextureWrapU(), 0);
  EXPECT_EQ(o.GetBackgroundTextureFilteringMode(), 2);
}

TEST(SceneRenderSettingsTest, FactorsFromScreenSizeFadeBetweenTheThresholds) {
  SceneRenderSettings o;
  // The rows fit straight ramps: specular from 0 at 0.02 to 1 at 0.05, normal mapping from 0 at
  // 0.03 to 1 at 0.05. For 0.035 that gives 0.015 / 0.03 = 0.5 and 0.005 / 0.02 = 0.25. Sizes
  // outside a ramp stay at 0 or 1, as 0.01 and 0.06 show.
  struct {
    float fSize, fSpecular, fNormal;
  } const aCases[] = {{0.035f, 0.5f, 0.25f}, {0.04f, 2.0f / 3.0f, 0.5f}, {0.06f, 1.0f, 1.0f},
                      {0.01f, 0.0f, 0.0f},   {0.02f, 0.0f, 0.0f},        {0.03f, 1.0f / 3.0f, 0.0f}};
  for (auto const& c : aCases) {
    // The tolerance is needed because thirds and the differences of such small sizes are not exact
    // in float.
    EXPECT_NEAR(o.GetSpecularLightingFactorFromScreenSize(c.fSize), c.fSpecular, 1e-5f) << c.fSize;
    EXPECT_NEAR(o.GetNormalMappingFactorFromScreenSize(c.fSize), c.fNormal, 1e-5f) << c.fSize;
  }
  // Equal thresholds: no fade band, nothing between.
  o.SetFadeSpecularLightingScreenSize(0.02f);
  // With both thresholds at 0.02, dividing the distance into the band by its width would be 0 / 0,
  // which is NAN. The size on the threshold must count as below it and give exactly 0.
  EXPECT_EQ(o.GetSpecularLightingFactorFromScreenSize(0.02f), 0.0f);
}

// These tests need a kernel and a scene, which the base fixture supplies. The separate name is
// required because GoogleTest does not let TEST and TEST_F share a suite name.
class SceneRenderSettingsTexturesTest : public SceneTesting::SceneTest {};

TEST_F(SceneRenderSettingsTexturesTest, TexturesHoldOneReferenceAndGoWithClear) {
  // The created texture starts with one reference, which belongs to the test; the counts below
  // include it.
  auto* pTexture = static_cast<GFXTexture*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTexture));
  ASSERT_NE(pTexture, nullptr);
  SceneRenderSettings& o = pScene->GetRenderSettings();
  o.SetBackgroundTexture(pTexture);
  // Setting the same texture again must leave the count at 2: the test's reference and one for the
  // background.
  o.SetBackgroundTexture(pTexture);
  EXPECT_EQ(pTexture->GetRefCount(), 2u);
  o.SetSkyBoxTexture(SceneRenderSettings::kSkyBoxPositiveY, pTexture);
  // kSkyBoxFaceCount is one past the last face, so this call must be ignored: the count below is
  // 3, not 4.
  o.SetSkyBoxTexture(SceneRenderSettings::kSkyBoxFaceCount, pTexture);
  EXPECT_EQ(o.GetSkyBoxTexturePositiveY(), pTexture);
  EXPECT_EQ(pTexture->GetRefCount(), 3u);
  // Clearing the scene clears its settings in place, so o can still be read afterwards.
  pScene->Clear();
  EXPECT_EQ(o.GetBackgroundTexture(), nullptr);
  EXPECT_EQ(o.GetSkyBoxTexturePositiveY(), nullptr);
  EXPECT_EQ(pTexture->GetRefCount(), 1u);
  // This gives up the test's own reference, the last one left, so the texture must not be used
  // after it.
  pTexture->Release();
}

// Each face's own setter fills that face alone, read back through its getter and by its number;
// giving the face's texture again keeps one reference, and null lets it go.
TEST_F(SceneRenderSettingsTexturesTest, EachSkyBoxFaceSetterFillsItsFaceAlone) {
  using S = SceneRenderSettings;
  // Each row ties a face's named setter and getter to its number, so two faces swapped in any of
  // the three show up.
  struct {
    char const* pName;
    void (S::*pSet)(GFXTexture*);
    GFXTexture* (S::*pGet)() const;
    unsigned int iFace;
  } const aFaces[] = {
      {"+x", &S::SetSkyBoxTexturePositiveX, &S::GetSkyBoxTexturePositiveX, S::kSkyBoxPositiveX},
      {"-x", &S::SetSkyBoxTextureNegativeX, &S::GetSkyBoxTextureNegativeX, S::kSkyBoxNegativeX},
      {"+y", &S::SetSkyBoxTexturePositiveY, &S::GetSkyBoxTexturePositiveY, S::kSkyBoxPositiveY},
      {"-y", &S::SetSkyBoxTextureNegativeY, &S::GetSkyBoxTextureNegativeY, S::kSkyBoxNegativeY},
      {"+z", &S::SetSkyBoxTexturePositiveZ, &S::GetSkyBoxTexturePositiveZ, S::kSkyBoxPositiveZ},
      {"-z", &S::SetSkyBoxTextureNegativeZ, &S::GetSkyBoxTextureNegativeZ, S::kSkyBoxNegativeZ},
  };
  auto* pTexture =
      static_cast<GFXTexture*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTexture));
  ASSERT_NE(pTexture, nullptr);
  S& o = pScene->GetRenderSettings();
  // Each pass ends by setting null, so the next one starts with all faces empty and the same
  // texture can serve every row.
  for (auto const& c : aFaces) {
    (o.*c.pSet)(pTexture);
    (o.*c.pSet)(pTexture);
    EXPECT_EQ((o.*c.pGet)(), pTexture) << c.pName;
    // Reading all faces by number also catches a setter that writes a neighbour as well as its own
    // face.
    for (unsigned int iFace = 0; iFace < S::kSkyBoxFaceCount; ++iFace) {
      EXPECT_EQ(o.GetSkyBoxTexture(iFace), iFace == c.iFace ? pTexture : nullptr) << c.pName << " " << iFace;
    }
    EXPECT_EQ(pTexture->GetRefCount(), 2u) << c.pName;
    (o.*c.pSet)(nullptr);
    EXPECT_EQ((o.*c.pGet)(), nullptr) << c.pName;
    EXPECT_EQ(pTexture->GetRefCount(), 1u) << c.pName;
  }
  pTexture->Release();
}

// The scene's own names of its render settings reach the one set of values: what a scene setter
// stores (clamped as the settings clamp it) its getter and the settings read back.
TEST_F(SceneRenderSettingsTexturesTest, TheScenesOwnNamesReachItsRenderSettings) {
  // Every value is read back twice, through the scene and through the settings. The rows 3.5 to
  // 3.0 and -1.0 to 0.0 show that the clamping also applies to calls made on the scene.
  struct {
    char const* pName;
    void (Scene::*pSet)(float);
    float (Scene::*pGet)() const;
    float (SceneRenderSettings::*pSettings)() const;
    float fIn;
    float fStored;
  } const aFloats[] = {
      {"fog density", &Scene::SetFogDensity, &Scene::GetFogDensity, &SceneRenderSettings::GetFogDensity, 0.25f, 0.25f},
      {"bloom exposure", &Scene::SetBloomExposure, &Scene::GetBloomExposure, &SceneRenderSettings::GetBloomExposure,
       3.5f, 3.0f},
      {"levels blue", &Scene::SetLevelsBlue, &Scene::GetLevelsBlue, &SceneRenderSettings::GetLevelsBlue, 1.5f, 1.5f},
      {"monochrome red", &Scene::SetMonochromeRed, &Scene::GetMonochromeRed, &SceneRenderSettings::GetMonochromeRed,
       -1.0f, 0.0f},
      {"shadow clip", &Scene::SetShadowClipDistance, &Scene::GetShadowClipDistance,
       &SceneRenderSettings::GetShadowClipDistance, 80.0f, 80.0f},
      {"normal mapping clip", &Scene::SetClipNormalMappingScreenSize, &Scene::GetClipNormalMappingScreenSize,
       &SceneRenderSettings::GetClipNormalMappingScreenSize, 0.125f, 0.125f},
  };
  Scene& oScene = *pScene;
  // Taken once before any setter runs, this reference must see every later change; a copy of the
  // values kept by the scene would not show here.
  SceneRenderSettings const& o = oScene.GetRenderSettings();
  for (auto const& c : aFloats) {
    (oScene.*c.pSet)(c.fIn);
    EXPECT_FLOAT_EQ((oScene.*c.pGet)(), c.fStored) << c.pName;
    EXPECT_FLOAT_EQ((o.*c.pSettings)(), c.fStored) << c.pName;
  }
  pScene->SetBackgroundTextureUVOffset(Vector2(0.5f, 0.25f));
  // The two components differ, so a swap of x and y would be noticed.
  EXPECT_FLOAT_EQ(o.GetBackgroundTextureUVOffset().y, 0.25f);
  pScene->SetAmbientColor(GFXColor(0x11223344u));
  EXPECT_EQ(o.GetAmbientColor(), pScene->GetAmbientColor());
  auto* pTexture =
      static_cast<GFXTexture*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTexture));
  ASSERT_NE(pTexture, nullptr);
  pScene->SetSkyBoxTextureNegativeY(pTexture);
  EXPECT_EQ(o.GetSkyBoxTexture(SceneRenderSettings::kSkyBoxNegativeY), pTexture);
  EXPECT_EQ(pScene->GetSkyBoxTextureNegativeY(), pTexture);
  pScene->SetSkyBoxTextureNegativeY(nullptr);
  // Setting null dropped the face's reference, leaving only the test's own to release.
  EXPECT_EQ(pTexture->GetRefCount(), 1u);
  pTexture->Release();
}

}  // namespace
