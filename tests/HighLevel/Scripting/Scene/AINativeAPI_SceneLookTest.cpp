// The native callbacks of the `scene` package's look, called through the harness plug-in's table
// on the user's scene of a running game: colours through their bytes, the clamped effects, the
// sky box, background and foam textures by name, and the ocean's surface colour with and without
// its reflector, under a device.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AINativeAPI_SceneLookTest = NativeRowsGame;

// Each test starts the same one-handler level from this recipe, then sends text rows that set
// values on the scene and read them back, and expects an empty report. Since a getter's answer can
// differ from what is stored, the tests also look at the render settings, the ocean or its
// reflector directly. Settings carry over from row to row, so the order of the rows matters. The
// last test alone brings up a device, and shuts it down after releasing its textures.
ModelRecipe Level() { return ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}}); }

TEST_F(AINativeAPI_SceneLookTest, ColoursGoThroughTheirBytesAndTheBackgroundKeepsItsOpacity) {
  ASSERT_NO_FATAL_FAILURE(Play(Level()));
  // A component is scaled by 255 and cut to a whole byte: 0.25 gives 63.75, stored as 63 and read
  // back as 63 / 255 = 0.24705882. In the fog row nan is stored as 0 and 0.9 becomes 229.
  std::string const sReport = Rows(
      // 0.5 is the byte 127; above 1 and below 0 are held to the bytes' range.
      "scene.setAmbientColor | $s, 1, 0.5, 0 | |\n"
      "scene.getAmbientColor | $s | 1, 0.49803924560546875, 0 |\n"
      "scene.setShadowAmbientColor | $s, 1.2, -0.3, 0.5 | |\n"
      "scene.getShadowAmbientColor | $s | 1, 0, 0.49803924560546875 |\n"
      "scene.setSkyBoxColor | $s, 0, 0.2, 1 | |\n"
      "scene.getSkyBoxColor | $s | 0, 0.2, 1 | 0.000001\n"
      "scene.setFogColor | $s, nan, 0.1, 0.9 | |\n"
      "scene.getFogColor | $s | 0, 0.098039217, 0.89803922 | 0.000001\n"
      "scene.setOceanUnderwaterFogColor | $s, 0.25, 0.5, 0.75 | |\n"
      "scene.getOceanUnderwaterFogColor | $s | 0.24705882, 0.49803924560546875, 0.74901962 | 0.000001\n"
      // Colour and opacity each write their own channels.
      "scene.setBackgroundOpacity | $s, 0.5 | |\n"
      "scene.setBackgroundColor | $s, 1, 1, 1 | |\n"
      "scene.getBackgroundOpacity | $s | 0.49803924560546875 |\n"
      "scene.getBackgroundColor | $s | 1, 1, 1 |\n"
      "scene.setBackgroundColor | $s, 0, 0, 0 | |\n"
      "scene.setBackgroundOpacity | $s, 1 | |\n"
      "scene.getBackgroundOpacity | $s | 1 |\n"
      "scene.getBackgroundColor | $s | 0, 0, 0 |\n",
      {{"s", H(Handle::kKindScene, pScene)}});
  EXPECT_EQ(sReport, "");
  // The value is packed red, green, blue, alpha from the high byte down: 1, 0.5, 0 gives FF, 7F,
  // 00, followed by FF for the alpha.
  SceneRenderSettings const& r = pScene->GetRenderSettings();
  // The other colours are opaque whatever they were.
  EXPECT_EQ(r.GetAmbientColor().GetValue(), 0xFF7F00FFu);
  // Here 1.2 is held to FF, -0.3 to 00, and 0.5 becomes 7F.
  EXPECT_EQ(r.GetShadowAmbientColor().GetValue(), 0xFF007FFFu);
  EXPECT_EQ(r.GetFogColor().GetA(), 255);
  EXPECT_EQ(r.GetSkyBoxColor().GetA(), 255);
  EXPECT_EQ(pScene->GetOcean().GetUnderwaterFogColor().GetA(), 255);
  // The colour was set to black while the opacity stood at 0.5, then the opacity alone was raised
  // to 1, so FF sits in the alpha byte and nowhere else.
  EXPECT_EQ(r.GetBackgroundColor().GetValue(), 0x000000FFu);
}

TEST_F(AINativeAPI_SceneLookTest, EffectsHoldToTheirRangesAndThresholdsAreStoredAsGiven) {
  ASSERT_NO_FATAL_FAILURE(Play(Level()));
  // Clamped values end at the nearest bound, and nan ends at the lower one: 0 for the bloom
  // colouring, -1 for the contrast. A contrast of 40 is kept, and so is a fog density of -2. The
  // background texture's modes, offset and scale are written here but checked below through the
  // render settings.
  std::string const sReport = Rows(
      "scene.setBloomThreshold | $s, 2 | |\nscene.getBloomThreshold | $s | 1 |\n"
      "scene.setBloomIntensity | $s, 5 | |\nscene.getBloomIntensity | $s | 3 |\n"
      "scene.setBloomColoring | $s, nan | |\nscene.getBloomColoring | $s | 0 |\n"
      "scene.setBloomMotionBlurFactor | $s, 0.25 | |\nscene.getBloomMotionBlurFactor | $s | 0.25 |\n"
      "scene.setColorContrast | $s, -4 | |\nscene.getColorContrast | $s | -1 |\n"
      "scene.setColorContrast | $s, nan | |\nscene.getColorContrast | $s | -1 |\n"
      "scene.setColorContrast | $s, 40 | |\nscene.getColorContrast | $s | 40 |\n"
      // Levels: the colours in 0..2, the master in 0..1; read back red, green, blue, master.
      "scene.setColorLevels | $s, 3, 0.5, nan, 2 | |\nscene.getColorLevels | $s | 2, 0.5, 0, 1 |\n"
      "scene.setColorSaturation | $s, 3, 0.5, -1, 0.75 | |\nscene.getColorSaturation | $s | 1, 0.5, 0, 0.75 |\n"
      "scene.setMonochromeFilter | $s, 0.1, 0.2, 0.3, 0.4 | |\nscene.getMonochromeFilter | $s | 0.1, 0.2, 0.3, 0.4 |\n"
      "scene.setFogDensity | $s, -2 | |\nscene.getFogDensity | $s | -2 |\n"
      "scene.setPerPixelLightingMinScreenSize | $s, -1 | |\nscene.getPerPixelLightingMinScreenSize | $s | -1 |\n"
      "scene.setNormalMappingMinScreenSize | $s, 0.1 | |\nscene.getNormalMappingMinScreenSize | $s | 0.1 |\n"
      "scene.setNormalMappingFadeScreenSize | $s, 0.2 | |\nscene.getNormalMappingFadeScreenSize | $s | 0.2 |\n"
      "scene.setSpecularLightingMinScreenSize | $s, 0.3 | |\nscene.getSpecularLightingMinScreenSize | $s | 0.3 |\n"
      "scene.setSpecularLightingFadeScreenSize | $s, 0.4 | |\nscene.getSpecularLightingFadeScreenSize | $s | 0.4 |\n"
      "scene.setDynamicShadowsFadeDistance | $s, 7 | |\nscene.getDynamicShadowsFadeDistance | $s | 7 |\n"
      "scene.setDynamicShadowsMaxDistance | $s, -5 | |\nscene.getDynamicShadowsMaxDistance | $s | -5 |\n"
      // Ocean settings are kept without an ocean; the surface colour distance needs one.
      "scene.setOceanWavesAmplitude | $s, 4 | |\nscene.getOceanWavesAmplitude | $s | 4 |\n"
      "scene.setOceanWavesFrequency | $s, 0.5 | |\nscene.getOceanWavesFrequency | $s | 0.5 |\n"
      "scene.setOceanFresnelBias | $s, 0.3 | |\nscene.getOceanFresnelBias | $s | 0.3 |\n"
      "scene.setOceanReflectorBias | $s, -1 | |\nscene.getOceanReflectorBias | $s | -1 |\n"
      "scene.setOceanWavesMeanHeight | $s, -6 | |\nscene.getOceanWavesMeanHeight | $s | -6 |\n"
      "scene.setOceanUnderwaterFogDensity | $s, 0.7 | |\nscene.getOceanUnderwaterFogDensity | $s | 0.7 |\n"
      "scene.setOceanFoamMapTiling | $s, 8 | |\nscene.getOceanFoamMapTiling | $s | 8 |\n"
      "scene.setOceanNormalMapTiling | $s, 9 | |\nscene.getOceanNormalMapTiling | $s | 9 |\n"
      "scene.setOceanReflectionNoiseScale | $s, 0.125 | |\nscene.getOceanReflectionNoiseScale | $s | 0.125 |\n"
      "scene.setOceanRefractionNoiseScale | $s, 0.375 | |\nscene.getOceanRefractionNoiseScale | $s | 0.375 |\n"
      "scene.setOceanFresnelPower | $s, 11 | |\nscene.getOceanFresnelPower | $s | 11 |\n"
      "scene.setOceanSurfaceColorMaxDistance | $s, 50 | |\nscene.getOceanSurfaceColorMaxDistance | $s | 0 |\n"
      "scene.getOceanHeight | $s, 1, 2 | 0 |\nscene.getOceanNormal | $s, 1, 2 | 0, 1, 0 |\n"
      // Modes keep their low 8 bits.
      "scene.setBackgroundTextureAddressingMode | $s, 257, 0 | |\n"
      "scene.setBackgroundTextureFilteringMode | $s, 514 | |\n"
      "scene.setBackgroundTextureUVOffset | $s, 0.5, -0.5 | |\n"
      "scene.setBackgroundTextureUVScale | $s, 2, 3 | |\n",
      {{"s", H(Handle::kKindScene, pScene)}});
  EXPECT_EQ(sReport, "");
  SceneRenderSettings const& r = pScene->GetRenderSettings();
  // 257 is 256 + 1, so its low 8 bits are 1; 514 is 512 + 2, which leaves 2 for the filtering
  // mode.
  EXPECT_EQ(r.GetBackgroundTextureWrapU(), 1);
  EXPECT_EQ(r.GetBackgroundTextureWrapV(), 0);
  EXPECT_EQ(r.GetBackgroundTextureFilteringMode(), 2);
  EXPECT_EQ(r.GetBackgroundTextureUVOffset().x, 0.5f);
  EXPECT_EQ(r.GetBackgroundTextureUVOffset().y, -0.5f);
  EXPECT_EQ(r.GetBackgroundTextureUVScale().x, 2.0f);
  EXPECT_EQ(r.GetBackgroundTextureUVScale().y, 3.0f);
  // The getter's 0 is its answer without an ocean, not the stored value, so the ocean is asked
  // directly: the 50 from the row must not be there.
  EXPECT_EQ(pScene->GetOcean().GetFullReflectionDistance(), 1000.0f) << "no ocean: the distance was not written";
}

// An object handle is no scene: the fallbacks, and nothing written.
TEST_F(AINativeAPI_SceneLookTest, AHandleOfAnotherKindIsNoScene) {
  ASSERT_NO_FATAL_FAILURE(Play(Level()));
  // The handle names a live object, so it is the kind that makes the calls fall back, not a dead
  // handle.
  Object* pObject = AddRuntimeObject();
  // Kept for the comparison below, so the test does not depend on what the default colour is.
  GFXColor const oBefore = pScene->GetRenderSettings().GetAmbientColor();
  // The fallbacks differ by getter: colours and levels give zeros, the opacity gives 1, the shadow
  // distance the largest float, and the ocean normal points straight up.
  std::string const sReport = Rows(
      "scene.setAmbientColor | $o, 0.2, 0.2, 0.2 | |\n"
      "scene.getAmbientColor | $o | 0, 0, 0 |\n"
      "scene.getBackgroundOpacity | $o | 1 |\n"
      "scene.getColorLevels | $o | 0, 0, 0, 0 |\n"
      "scene.getDynamicShadowsMaxDistance | $o | 3.4028235e38 |\n"
      "scene.getOceanNormal | $o, 0, 0 | 0, 1, 0 |\n"
      "scene.createOcean | $o, 8, 1, 4 | false |\n",
      {{"o", H(Handle::kKindObject, pObject)}});
  EXPECT_EQ(sReport, "");
  // Had the row been applied, 0.2 would have stored the byte 51 in each colour channel.
  EXPECT_EQ(pScene->GetRenderSettings().GetAmbientColor(), oBefore);
  EXPECT_FALSE(pScene->HasOcean());
}

// Under a device: textures found by name, the faces in the order front, right, back, left, top,
// bottom, and the ocean's surface colour, which needs the reflector an ocean brings.
TEST_F(AINativeAPI_SceneLookTest, SkyBoxFacesTexturesByNameAndTheOceansSurfaceColour) {
  ASSERT_NO_FATAL_FAILURE(Play(Level()));
  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  // The test holds the references returned here until the releases at its end.
  Resource* pSky = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Sky");
  Resource* pBack = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Back");
  ASSERT_TRUE(pSky && pBack);
  std::string const s = H(Handle::kKindScene, pScene);
  SceneRenderSettings& r = pScene->GetRenderSettings();
  using R = SceneRenderSettings;

  // Pairs the face number a script passes with the slot of the render settings that must receive
  // it.
  struct Face {
    int iFace;
    unsigned int iSlot;
  };
  for (Face const& o : {Face{0, R::kSkyBoxNegativeZ}, Face{1, R::kSkyBoxPositiveX}, Face{2, R::kSkyBoxPositiveZ},
                        Face{3, R::kSkyBoxNegativeX}, Face{4, R::kSkyBoxPositiveY}, Face{5, R::kSkyBoxNegativeY}}) {
    std::string const sFace = std::to_string(o.iFace);
    EXPECT_EQ(Rows("scene.setSkyBoxFaceMap | $s, " + sFace + ", \"Sky\" | |\n", {{"s", s}}), "");
    // Looks at all the slots, so a texture that also lands in a second one is caught. This relies
    // on the previous round having cleared its face.
    for (unsigned int i = 0; i < R::kSkyBoxFaceCount; ++i) {
      EXPECT_EQ(r.GetSkyBoxTexture(i), i == o.iSlot ? pSky : nullptr) << "face " << o.iFace << ", slot " << i;
    }
    EXPECT_EQ(Rows("scene.setSkyBoxFaceMap | $s, " + sFace + ", \"\" | |\n", {{"s", s}}), "");
    EXPECT_EQ(r.GetSkyBoxTexture(o.iSlot), nullptr);
  }
  // Past bottom nothing changes; a name that finds nothing clears the face.
  EXPECT_EQ(Rows("scene.setSkyBoxFaceMap | $s, 0, \"Sky\" | |\nscene.setSkyBoxFaceMap | $s, 6, \"Back\" | |\n"
                 "scene.setSkyBoxFaceMap | $s, 262, \"Back\" | |\n",
                 {{"s", s}}),
            "");
  EXPECT_EQ(r.GetSkyBoxTextureNegativeZ(), pSky);
  // The last face is 5, so 6 is one past it, and 262 is 256 + 6, which is still 6 when cut to 8
  // bits. Neither may put Back in a slot.
  for (unsigned int i = 0; i < R::kSkyBoxFaceCount; ++i) EXPECT_NE(r.GetSkyBoxTexture(i), pBack) << i;
  EXPECT_EQ(Rows("scene.setSkyBoxFaceMap | $s, 0, \"Missing\" | |\n", {{"s", s}}), "");
  // An unknown name clears a sky box face, unlike the background texture below, which stays.
  EXPECT_EQ(r.GetSkyBoxTextureNegativeZ(), nullptr);

  // The background keeps its texture for a name that finds nothing, and drops it for "".
  EXPECT_EQ(Rows("scene.setBackgroundTexture | $s, \"Back\" | |\nscene.setBackgroundTexture | $s, \"Missing\" | |\n",
                 {{"s", s}}),
            "");
  EXPECT_EQ(r.GetBackgroundTexture(), pBack);
  EXPECT_EQ(Rows("scene.setBackgroundTexture | $s, \"\" | |\n", {{"s", s}}), "");
  EXPECT_EQ(r.GetBackgroundTexture(), nullptr);
  // The foam map goes for a name that finds nothing.
  EXPECT_EQ(Rows("scene.setOceanFoamMap | $s, \"Sky\" | |\n", {{"s", s}}), "");
  EXPECT_EQ(pScene->GetOcean().GetFoamMap(), pSky);
  EXPECT_EQ(Rows("scene.setOceanFoamMap | $s, \"Missing\" | |\n", {{"s", s}}), "");
  EXPECT_EQ(pScene->GetOcean().GetFoamMap(), nullptr);

  // No ocean, so no reflector: the surface colour and its factor are left alone and read as zeros.
  SceneOcean& oOcean = pScene->GetOcean();
  // Zeros from the getter do not prove that nothing was stored, so the stored colour is kept for
  // comparison.
  GFXColor const oReflection = oOcean.GetReflectionColor();
  EXPECT_EQ(Rows("scene.setOceanSurfaceColor | $s, 0, 0.5, 1 | |\nscene.getOceanSurfaceColor | $s | 0, 0, 0 |\n"
                 "scene.setOceanSurfaceColorFactor | $s, 0.2 | |\nscene.getOceanSurfaceColorFactor | $s | 0 |\n",
                 {{"s", s}}),
            "");
  EXPECT_EQ(oOcean.GetReflectionColor(), oReflection);

  // An ocean (grid 65568 is 32 in its low 16 bits) brings the reflector, which takes the colour.
  EXPECT_EQ(Rows("scene.createOcean | $s, 65568, 1, 4 | true |\n"
                 "scene.setOceanSurfaceColorFactor | $s, 0.2 | |\n"
                 "scene.setOceanSurfaceColor | $s, 0, 0.5, 1 | |\n"
                 "scene.getOceanSurfaceColor | $s | 0, 0.49803924560546875, 1 |\n"
                 "scene.getOceanSurfaceColorFactor | $s | 0.2 | 0.000001\n"
                 "scene.setOceanSurfaceColorFactor | $s, 7 | |\n"
                 "scene.getOceanSurfaceColorFactor | $s | 1 |\n"
                 "scene.setOceanSurfaceColorMaxDistance | $s, 50 | |\n"
                 "scene.getOceanSurfaceColorMaxDistance | $s | 50 |\n"
                 "scene.setOceanUnderwaterFogDensity | $s, 0.125 | |\n"
                 "scene.setOceanUnderwaterFogColor | $s, 1, 0, 0 | |\n"
                 "scene.setOceanWavesMeanHeight | $s, 3 | |\n"
                 // Still waves stand at their mean height.
                 "scene.getOceanHeight | $s, 1, 2 | 3 |\n",
                 {{"s", s}}),
            "");
  // Fatal, since the lines below follow the ocean's reflector pointer.
  ASSERT_TRUE(pScene->HasOcean());
  EXPECT_EQ(oOcean.GetGridSize(), 32);
  ObjectReflectorAttributes const* pReflector = oOcean.GetReflector()->GetReflectorAttributes();
  // Blue 1 and green 0.5 are FF and 7F. The factor was set before the colour and still read 0.2
  // after it, so setting the colour leaves the factor alone.
  EXPECT_EQ(oOcean.GetReflectionColor().GetValue(), 0x007FFFFFu);
  // The reflector has a clear colour of its own, which must match the one in the ocean.
  EXPECT_EQ(pReflector->GetReflectionClearColor(), oOcean.GetReflectionColor());
  // The red set as underwater fog colour serves the refraction twice, as its clear colour and as
  // its fog colour.
  EXPECT_EQ(pReflector->GetRefractionClearColor().GetValue(), 0xFF0000FFu);
  EXPECT_EQ(pReflector->GetRefractionFogColor().GetValue(), 0xFF0000FFu);
  // 0.125 is exact in binary, so a plain comparison holds.
  EXPECT_EQ(pReflector->GetRefractionFogDensity(), 0.125f);
  // With the ocean gone the getter falls back to zeros, although a colour was set before.
  EXPECT_EQ(Rows("scene.destroyOcean | $s | |\nscene.getOceanSurfaceColor | $s | 0, 0, 0 |\n", {{"s", s}}), "");
  EXPECT_FALSE(pScene->HasOcean());

  // Both are already null if the checks above held. Clearing them again keeps the background and
  // the front face off the textures about to be released, even after a failed expectation.
  r.SetBackgroundTexture(nullptr);
  r.SetSkyBoxTexture(R::kSkyBoxNegativeZ, nullptr);
  pBack->Release();
  pSky->Release();
  // Comes last, after the textures made under the device have been released.
  pDevice->Shutdown();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
