/*
 * Sets the starting and cleared values of a scene's look, holds its textures and computes the fade
 * weights for small objects. The constructor and Clear both go through ClearCommon for the values
 * they share. Every texture change, release included, goes through the two texture setters, which
 * keep the reference counts right.
 */
#include "HighLevel/Scene/SceneRenderSettings.h"

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

// The list covers just the members ClearCommon leaves alone, so a new field must be set in one of
// the two. The texture pointers start null because the setters treat the old value as a held
// reference.
SceneRenderSettings::SceneRenderSettings()
    : fContrastMaster(0.0f),
      aSSAO{0.0f, 0.0f, 0.0f, 0.0f, 0.3f},
      aDepthOutline{0.0f, 0.0f, 0.0f, 0.0f, 0.1f},
      pBackgroundTexture(nullptr),
      oBackgroundUVOffset(0.0f, 0.0f),
      oBackgroundUVScale(1.0f, 1.0f),
      iBackgroundWrapU(1),
      iBackgroundWrapV(1),
      iBackgroundFilteringMode(1),
      aSkyBox{} {
  // Must come before the colours below, which it would otherwise overwrite.
  ClearCommon();
  // A new scene's colours, a little darker than a cleared one's.
  oFogColor = GFXColor(0x7F7F7FFFu);
  oShadowAmbientColor = GFXColor(0x7F7F7FFFu);
  oBackgroundColor = GFXColor(0x8C80A0FFu);
}

SceneRenderSettings::~SceneRenderSettings() {
  SetBackgroundTexture(nullptr);
  for (unsigned int i = 0; i < kSkyBoxFaceCount; ++i) SetSkyBoxTexture(i, nullptr);
}

void SceneRenderSettings::Clear() {
  SetBackgroundTexture(nullptr);
  for (unsigned int i = 0; i < kSkyBoxFaceCount; ++i) SetSkyBoxTexture(i, nullptr);
  ClearCommon();
}

// What a new and a cleared scene share; contrast, SSAO, depth outline and the background texture's
// placement are not among them (a cleared scene keeps its own).
void SceneRenderSettings::ClearCommon() {
  fFogDensity = 0.0f;
  oFogColor = GFXColor(0x808080FFu);
  bDistanceFog = true;
  bHeightFog = false;
  fHeightFogLevel = 0.0f;
  fBloomExposure = 0.0f;
  fBloomThreshold = 0.7f;
  fBloomKernelSize = 1.0f;
  fBloomColoring = 0.5f;
  fBloomMotionBlur = 0.25f;
  aLevels[0] = 0.0f;
  aLevels[1] = aLevels[2] = aLevels[3] = 1.0f;
  for (float& f : aSaturation) f = 0.0f;
  aMonochrome[0] = 0.0f;
  aMonochrome[1] = aMonochrome[2] = aMonochrome[3] = 1.0f;
  oAmbientColor = GFXColor(0x808080FFu);
  oShadowAmbientColor = GFXColor(0x808080FFu);
  iShadowAttenuationMode = 0;
  fShadowFadeDistance = 900.0f;
  fShadowClipDistance = 1000.0f;
  oBackgroundColor = GFXColor(0x8C808CFFu);
  oSkyBoxColor = GFXColor(0x7F7F7FFFu);
  fFadeShadow = 0.2f;
  fClipShadow = 0.05f;
  fFadeVisibility = 0.05f;
  fClipVisibility = 0.025f;
  fClipPerPixelLighting = 0.03f;
  fFadeSpecularLighting = 0.05f;
  fClipSpecularLighting = 0.02f;
  fFadeNormalMapping = 0.05f;
  fClipNormalMapping = 0.03f;
}

void SceneRenderSettings::SetBackgroundTexture(GFXTexture* pTexture) { RefCounter::SetHeld(pBackgroundTexture, pTexture); }

void SceneRenderSettings::SetSkyBoxTexture(unsigned int iFace, GFXTexture* pTexture) {
  // The index is unsigned, so a negative face wraps to a large value and is ignored too.
  if (iFace < kSkyBoxFaceCount) RefCounter::SetHeld(aSkyBox[iFace], pTexture);
}

float SceneRenderSettings::FactorFromScreenSize(float s, float fFade, float fClip) {
  if (s > fFade) return 1.0f;
  if (s < fClip) return 0.0f;
  // With fade 0.05 and clip 0.02, a size of 0.035 gives 0.015 / 0.03 = 0.5. If fade lies below
  // clip, the tests above already decide every ordinary size, giving a hard step at fade.
  return (s - fClip) * Math::InvIfNotNull(fFade - fClip);
}

}  // namespace Veldra::EngineCore
