#pragma once
// The look of a level as the renderer reads it every frame: fog, the full-screen colour effects,
// ambient and shadow colours, the background and the skybox, and the screen sizes at which effects
// fade out on small objects. A scene owns one; the scene file stores it section by section.
//
// Setters with a range clamp to it; loading from a file stores values as read. Clear puts the
// values a cleared scene has, which differ from a new scene's for a few colours, and leaves the
// contrast, SSAO, depth outline and background texture placement as they were. Textures are held
// with one reference each.

#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class GFXTexture;

class SceneRenderSettings {
public:
  enum SkyBoxFace : unsigned int {
    kSkyBoxNegativeX = 0,
    kSkyBoxNegativeY,
    kSkyBoxNegativeZ,
    kSkyBoxPositiveX,
    kSkyBoxPositiveY,
    kSkyBoxPositiveZ,
    kSkyBoxFaceCount,
  };

  // The values of a new scene.
  SceneRenderSettings();
  // Releases the textures.
  ~SceneRenderSettings();
  SceneRenderSettings(SceneRenderSettings const&) = delete;
  SceneRenderSettings& operator=(SceneRenderSettings const&) = delete;

  // The values of a cleared scene; the textures are released.
  void Clear();

  // Fog ------------------------------------------------------------------------------------------
  float GetFogDensity() const { return fFogDensity; }
  void SetFogDensity(float f) { fFogDensity = f; }
  GFXColor GetFogColor() const { return oFogColor; }
  void SetFogColor(GFXColor o) { oFogColor = o; }
  bool UseDistanceFog() const { return bDistanceFog; }
  void SetUseDistanceFog(bool b) { bDistanceFog = b; }
  bool UseHeightFog() const { return bHeightFog; }
  void SetUseHeightFog(bool b) { bHeightFog = b; }
  float GetHeightFogLevel() const { return fHeightFogLevel; }
  void SetHeightFogLevel(float f) { fHeightFogLevel = f; }

  // Full-screen effects ----------------------------------------------------------------------------
  float GetBloomExposure() const { return fBloomExposure; }
  void SetBloomExposure(float f) { fBloomExposure = Clamp(f, 0.0f, 3.0f); }
  float GetBloomThreshold() const { return fBloomThreshold; }
  void SetBloomThreshold(float f) { fBloomThreshold = Clamp(f, 0.0f, 1.0f); }
  float GetBloomKernelSize() const { return fBloomKernelSize; }
  void SetBloomKernelSize(float f) { fBloomKernelSize = Clamp(f, 1.0f, 3.0f); }
  float GetBloomColoring() const { return fBloomColoring; }
  void SetBloomColoring(float f) { fBloomColoring = Clamp(f, 0.0f, 1.0f); }
  float GetBloomMotionBlur() const { return fBloomMotionBlur; }
  void SetBloomMotionBlur(float f) { fBloomMotionBlur = Clamp(f, 0.0f, 1.0f); }

  float GetLevelsMaster() const { return aLevels[0]; }
  float GetLevelsRed() const { return aLevels[1]; }
  float GetLevelsGreen() const { return aLevels[2]; }
  float GetLevelsBlue() const { return aLevels[3]; }
  void SetLevelsMaster(float f) { aLevels[0] = Clamp(f, 0.0f, 1.0f); }
  void SetLevelsRed(float f) { aLevels[1] = Clamp(f, 0.0f, 2.0f); }
  void SetLevelsGreen(float f) { aLevels[2] = Clamp(f, 0.0f, 2.0f); }
  void SetLevelsBlue(float f) { aLevels[3] = Clamp(f, 0.0f, 2.0f); }

  float GetSaturationMaster() const { return aSaturation[0]; }
  float GetSaturationRed() const { return aSaturation[1]; }
  float GetSaturationGreen() const { return aSaturation[2]; }
  float GetSaturationBlue() const { return aSaturation[3]; }
  void SetSaturationMaster(float f) { aSaturation[0] = Clamp(f, 0.0f, 1.0f); }
  void SetSaturationRed(float f) { aSaturation[1] = Clamp(f, 0.0f, 1.0f); }
  void SetSaturationGreen(float f) { aSaturation[2] = Clamp(f, 0.0f, 1.0f); }
  void SetSaturationBlue(float f) { aSaturation[3] = Clamp(f, 0.0f, 1.0f); }

  float GetContrastMaster() const { return fContrastMaster; }
  void SetContrastMaster(float f) { fContrastMaster = Clamp(f, -1.0f, 100.0f); }

  float GetMonochromeMaster() const { return aMonochrome[0]; }
  float GetMonochromeRed() const { return aMonochrome[1]; }
  float GetMonochromeGreen() const { return aMonochrome[2]; }
  float GetMonochromeBlue() const { return aMonochrome[3]; }
  void SetMonochromeMaster(float f) { aMonochrome[0] = Clamp(f, 0.0f, 1.0f); }
  void SetMonochromeRed(float f) { aMonochrome[1] = Clamp(f, 0.0f, 1.0f); }
  void SetMonochromeGreen(float f) { aMonochrome[2] = Clamp(f, 0.0f, 1.0f); }
  void SetMonochromeBlue(float f) { aMonochrome[3] = Clamp(f, 0.0f, 1.0f); }

  // Master, red, green, blue, distance.
  float GetSSAOMaster() const { return aSSAO[0]; }
  float GetSSAORed() const { return aSSAO[1]; }
  float GetSSAOGreen() const { return aSSAO[2]; }
  float GetSSAOBlue() const { return aSSAO[3]; }
  float GetSSAODistance() const { return aSSAO[4]; }
  void SetSSAOMaster(float f) { aSSAO[0] = Clamp(f, 0.0f, 1.0f); }
  void SetSSAORed(float f) { aSSAO[1] = Clamp(f, 0.0f, 1.0f); }
  void SetSSAOGreen(float f) { aSSAO[2] = Clamp(f, 0.0f, 1.0f); }
  void SetSSAOBlue(float f) { aSSAO[3] = Clamp(f, 0.0f, 1.0f); }
  void SetSSAODistance(float f) { aSSAO[4] = Clamp(f, 0.0f, 1.0f); }

  float GetDepthOutlineMaster() const { return aDepthOutline[0]; }
  float GetDepthOutlineRed() const { return aDepthOutline[1]; }
  float GetDepthOutlineGreen() const { return aDepthOutline[2]; }
  float GetDepthOutlineBlue() const { return aDepthOutline[3]; }
  float GetDepthOutlineDistance() const { return aDepthOutline[4]; }
  void SetDepthOutlineMaster(float f) { aDepthOutline[0] = Clamp(f, 0.0f, 1.0f); }
  void SetDepthOutlineRed(float f) { aDepthOutline[1] = Clamp(f, 0.0f, 1.0f); }
  void SetDepthOutlineGreen(float f) { aDepthOutline[2] = Clamp(f, 0.0f, 1.0f); }
  void SetDepthOutlineBlue(float f) { aDepthOutline[3] = Clamp(f, 0.0f, 1.0f); }
  void SetDepthOutlineDistance(float f) { aDepthOutline[4] = Clamp(f, 0.0f, 1.0f); }

  // Lighting and shadow ------------------------------------------------------------------------------
  GFXColor GetAmbientColor() const { return oAmbientColor; }
  void SetAmbientColor(GFXColor o) { oAmbientColor = o; }
  GFXColor GetShadowAmbientColor() const { return oShadowAmbientColor; }
  void SetShadowAmbientColor(GFXColor o) { oShadowAmbientColor = o; }
  unsigned char GetShadowAttenuationMode() const { return iShadowAttenuationMode; }
  void SetShadowAttenuationMode(unsigned char i) { iShadowAttenuationMode = i; }
  float GetShadowFadeDistance() const { return fShadowFadeDistance; }
  void SetShadowFadeDistance(float f) { fShadowFadeDistance = f; }
  float GetShadowClipDistance() const { return fShadowClipDistance; }
  void SetShadowClipDistance(float f) { fShadowClipDistance = f; }

  // Background and skybox --------------------------------------------------------------------------
  GFXColor GetBackgroundColor() const { return oBackgroundColor; }
  void SetBackgroundColor(GFXColor o) { oBackgroundColor = o; }
  GFXTexture* GetBackgroundTexture() const { return pBackgroundTexture; }
  // Keeps one reference of the texture (null allowed); the texture already set changes nothing.
  void SetBackgroundTexture(GFXTexture* pTexture);
  Vector2 const& GetBackgroundTextureUVOffset() const { return oBackgroundUVOffset; }
  void SetBackgroundTextureUVOffset(Vector2 const& o) { oBackgroundUVOffset = o; }
  Vector2 const& GetBackgroundTextureUVScale() const { return oBackgroundUVScale; }
  void SetBackgroundTextureUVScale(Vector2 const& o) { oBackgroundUVScale = o; }
  unsigned char GetBackgroundTextureWrapU() const { return iBackgroundWrapU; }
  void SetBackgroundTextureWrapU(unsigned char i) { iBackgroundWrapU = i; }
  unsigned char GetBackgroundTextureWrapV() const { return iBackgroundWrapV; }
  void SetBackgroundTextureWrapV(unsigned char i) { iBackgroundWrapV = i; }
  unsigned char GetBackgroundTextureFilteringMode() const { return iBackgroundFilteringMode; }
  void SetBackgroundTextureFilteringMode(unsigned char i) { iBackgroundFilteringMode = i; }

  GFXColor GetSkyBoxColor() const { return oSkyBoxColor; }
  void SetSkyBoxColor(GFXColor o) { oSkyBoxColor = o; }
  // The face's texture, null for a face out of range.
  GFXTexture* GetSkyBoxTexture(unsigned int iFace) const { return iFace < kSkyBoxFaceCount ? aSkyBox[iFace] : nullptr; }
  // As SetBackgroundTexture; a face out of range does nothing.
  void SetSkyBoxTexture(unsigned int iFace, GFXTexture* pTexture);
  GFXTexture* GetSkyBoxTexturePositiveX() const { return aSkyBox[kSkyBoxPositiveX]; }
  GFXTexture* GetSkyBoxTextureNegativeX() const { return aSkyBox[kSkyBoxNegativeX]; }
  GFXTexture* GetSkyBoxTexturePositiveY() const { return aSkyBox[kSkyBoxPositiveY]; }
  GFXTexture* GetSkyBoxTextureNegativeY() const { return aSkyBox[kSkyBoxNegativeY]; }
  GFXTexture* GetSkyBoxTexturePositiveZ() const { return aSkyBox[kSkyBoxPositiveZ]; }
  GFXTexture* GetSkyBoxTextureNegativeZ() const { return aSkyBox[kSkyBoxNegativeZ]; }
  void SetSkyBoxTexturePositiveX(GFXTexture* pTexture) { SetSkyBoxTexture(kSkyBoxPositiveX, pTexture); }
  void SetSkyBoxTextureNegativeX(GFXTexture* pTexture) { SetSkyBoxTexture(kSkyBoxNegativeX, pTexture); }
  void SetSkyBoxTexturePositiveY(GFXTexture* pTexture) { SetSkyBoxTexture(kSkyBoxPositiveY, pTexture); }
  void SetSkyBoxTextureNegativeY(GFXTexture* pTexture) { SetSkyBoxTexture(kSkyBoxNegativeY, pTexture); }
  void SetSkyBoxTexturePositiveZ(GFXTexture* pTexture) { SetSkyBoxTexture(kSkyBoxPositiveZ, pTexture); }
  void SetSkyBoxTextureNegativeZ(GFXTexture* pTexture) { SetSkyBoxTexture(kSkyBoxNegativeZ, pTexture); }

  // Screen-size thresholds ---------------------------------------------------------------------------
  // The fraction of the view an object's bounds cover, under which the renderer fades an effect
  // (fade) and drops it (clip).
  float GetFadeShadowScreenSize() const { return fFadeShadow; }
  void SetFadeShadowScreenSize(float f) { fFadeShadow = f; }
  float GetClipShadowScreenSize() const { return fClipShadow; }
  void SetClipShadowScreenSize(float f) { fClipShadow = f; }
  float GetFadeVisibilityScreenSize() const { return fFadeVisibility; }
  void SetFadeVisibilityScreenSize(float f) { fFadeVisibility = f; }
  float GetClipVisibilityScreenSize() const { return fClipVisibility; }
  void SetClipVisibilityScreenSize(float f) { fClipVisibility = f; }
  float GetClipPerPixelLightingScreenSize() const { return fClipPerPixelLighting; }
  void SetClipPerPixelLightingScreenSize(float f) { fClipPerPixelLighting = f; }
  float GetFadeSpecularLightingScreenSize() const { return fFadeSpecularLighting; }
  void SetFadeSpecularLightingScreenSize(float f) { fFadeSpecularLighting = f; }
  float GetClipSpecularLightingScreenSize() const { return fClipSpecularLighting; }
  void SetClipSpecularLightingScreenSize(float f) { fClipSpecularLighting = f; }
  float GetFadeNormalMappingScreenSize() const { return fFadeNormalMapping; }
  void SetFadeNormalMappingScreenSize(float f) { fFadeNormalMapping = f; }
  float GetClipNormalMappingScreenSize() const { return fClipNormalMapping; }
  void SetClipNormalMappingScreenSize(float f) { fClipNormalMapping = f; }

  // The weight of the effect for an object of screen size s: 1 above the fade size, 0 below the clip
  // size, linear between (0 when the two sizes are equal).
  float GetSpecularLightingFactorFromScreenSize(float s) const {
    return FactorFromScreenSize(s, fFadeSpecularLighting, fClipSpecularLighting);
  }
  float GetNormalMappingFactorFromScreenSize(float s) const {
    return FactorFromScreenSize(s, fFadeNormalMapping, fClipNormalMapping);
  }

private:
  friend class Scene;  // the scene file stores values as read, without the ranges

  // The lower bound for a value not above it, the upper bound for a value not below it: a NaN from a
  // script's arithmetic stores the floor, not a NaN for the effects to draw with.
  static float Clamp(float v, float fMin, float fMax) { return !(v > fMin) ? fMin : (!(v < fMax) ? fMax : v); }
  static float FactorFromScreenSize(float s, float fFade, float fClip);
  void ClearCommon();

  float fFogDensity;
  GFXColor oFogColor;
  bool bDistanceFog;
  bool bHeightFog;
  float fHeightFogLevel;
  float fBloomExposure;
  float fBloomThreshold;
  float fBloomKernelSize;
  float fBloomColoring;
  float fBloomMotionBlur;
  float aLevels[4];      // master, red, green, blue
  float aSaturation[4];  // master, red, green, blue
  float fContrastMaster;
  float aMonochrome[4];    // master, red, green, blue
  float aSSAO[5];          // master, red, green, blue, distance
  float aDepthOutline[5];  // master, red, green, blue, distance
  GFXColor oAmbientColor;
  GFXColor oShadowAmbientColor;
  unsigned char iShadowAttenuationMode;
  float fShadowFadeDistance;
  float fShadowClipDistance;
  GFXColor oBackgroundColor;
  GFXTexture* pBackgroundTexture;  // counted
  Vector2 oBackgroundUVOffset;
  Vector2 oBackgroundUVScale;
  unsigned char iBackgroundWrapU;
  unsigned char iBackgroundWrapV;
  unsigned char iBackgroundFilteringMode;
  GFXColor oSkyBoxColor;
  GFXTexture* aSkyBox[kSkyBoxFaceCount];  // counted
  float fFadeShadow;
  float fClipShadow;
  float fFadeVisibility;
  float fClipVisibility;
  float fClipPerPixelLighting;
  float fFadeSpecularLighting;
  float fClipSpecularLighting;
  float fFadeNormalMapping;
  float fClipNormalMapping;
};

}  // namespace Veldra::EngineCore
