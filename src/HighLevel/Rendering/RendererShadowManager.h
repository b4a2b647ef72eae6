#pragma once
// The renderer's dynamic shadows. Each main view registers the shapes that cast and receive shadows
// and the lights that cast them; Draw then turns every light into shadow sources (one per
// directional light, six per point light, one per cube face), draws each source's casters into
// depth maps as seen from the light and draws the shadow term over the receivers through the
// device's shadow passes. A directional light is shadowed with cascaded maps (up to four, each over
// one slice of the camera's view depth) where the device allows them, else with one map warped
// toward the viewer (trapezoidal) when the light comes in at a steep angle; a point light's faces
// with plain perspective maps. Soft shadows gather the shadow term of every source in a half-size
// screen image, blur it and lay it over the receivers.
//
// Settings and buffers in RendererShadowManager.cpp, the frame in RendererShadowManager_Frame.cpp,
// the light matrices in RendererShadowManager_Maps.cpp. Owned by the renderer; main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Clipper.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"
#include "HighLevel/Rendering/RenderInfo.h"

namespace Veldra::EngineCore {

class GFXDevice;
class GFXMaterial;
class GFXTexture;
class Object;
class Renderer;

class RendererShadowManager {
public:
  enum SourceKind : unsigned char { kSourcePointFace = 1, kSourceDirectional = 2 };

  // One shadow source of the frame; records are reused from frame to frame.
  struct ShadowSource {
    unsigned char iKind = 0;
    unsigned char iMapCount = 0;
    float fRange = 0.0f;
    Vector3 oPosition;
    Vector3 oViewPosition;  // in the camera's view space (point faces)
    Quaternion oOrientation;
    Vector3 oDirection;      // global, the light's -Z (directional)
    Vector3 oViewDirection;  // in the camera's view space, normalised (directional)
    Matrix44 aViewMatrices[4];
    Matrix44 aProjMatrices[4];
    Matrix44 aTextureMatrices[4];  // bias x projection x view
    Matrix44 aTrapezoidMatrices[4];
    Frustum aLightFrusta[4];
    Frustum aSliceFrusta[4];
    Vector3 aSliceCorners[4][8];
    Box aSliceBoxes[4];
    float aSplitDistances[4] = {};
    float fCascadeNear = 0.0f;
    float fCascadeFar = 0.0f;
    Frustum oCascadeFrustum;
    bool bTrapezoid = false;  // this source's own warp flag
    Array<unsigned int> aReceiverKeys;
    Array<Object*> aCasters;
  };

  // The defaults: on, maps of 512 texels, 4 cascades, PCF of 4 samples, cascades and soft shadows
  // asked for, clip distance 1000, fade distance 700, clip screen size 0.03. Nothing is made on the
  // device.
  RendererShadowManager();
  // Releases the caster material, the depth maps and the soft-shadow images.
  ~RendererShadowManager();
  RendererShadowManager(RendererShadowManager const&) = delete;
  RendererShadowManager& operator=(RendererShadowManager const&) = delete;

  // Makes the caster material the first time a renderer is given.
  void SetRenderer(Renderer* pOwner);
  Renderer* GetRenderer() const { return pRenderer; }

  // Settings -----------------------------------------------------------------------------------
  void Enable(bool bEnable) { bEnabled = bEnable; }
  bool IsEnabled() const { return bEnabled; }
  // At least 128; limited to 1024 under cascades, or to the device's largest texture, when it takes effect.
  void SetShadowMapSize(unsigned short iSize) { iMapSizeRequested = iSize < 128 ? 128 : iSize; }
  unsigned short GetShadowMapSize() const { return iMapSize; }
  unsigned short GetShadowMapSizeRequested() const { return iMapSizeRequested; }
  // 0 gives 1; above 4 gives 4.
  void SetShadowCascadeCount(unsigned short iCount) {
    iCascadeCountRequested = static_cast<unsigned char>(iCount == 0 ? 1 : (iCount <= 4 ? iCount : 4));
  }
  unsigned char GetShadowCascadeCount() const { return iCascadeCount; }
  unsigned char GetShadowCascadeCountRequested() const { return iCascadeCountRequested; }
  // 8 from 8 up, 4 from 4 to 7, else 0.
  void SetShadowPCFSampleCount(unsigned short iCount) {
    iPCFSampleCount = static_cast<unsigned char>(iCount >= 8 ? 8 : (iCount >= 4 ? 4 : 0));
  }
  unsigned char GetShadowPCFSampleCount() const { return iPCFSampleCount; }
  // The game options' several-buffers, screen-space-blur and constant-sampling switches.
  void EnableCascadedShadows(bool bEnable) { bCascadedRequested = bEnable; }
  bool IsCascadedShadowsRequested() const { return bCascadedRequested; }
  void EnableSoftShadows(bool bEnable) { bSoftRequested = bEnable; }
  bool IsSoftShadowsRequested() const { return bSoftRequested; }
  bool IsSoftShadowsEnabled() const { return bSoftInUse; }
  void EnableFixedResolution(bool bEnable) { bFixedResolution = bEnable; }
  bool IsFixedResolutionEnabled() const { return bFixedResolution; }
  void EnableNormalAttenuation(bool bEnable) { bNormalAttenuation = bEnable; }
  bool IsNormalAttenuationEnabled() const { return bNormalAttenuation; }
  void SetClipScreenSize(float f) { fClipScreenSize = f; }
  void SetClipDistance(float f) { fClipDistance = f; }
  void SetFadeDistance(float f) { fFadeDistance = f; }
  float GetClipScreenSize() const { return fClipScreenSize; }
  float GetClipDistance() const { return fClipDistance; }
  float GetFadeDistance() const { return fFadeDistance; }
  bool SupportDepthShadows() const { return bDepthSupported; }
  bool SupportCascadedShadows() const { return bCascadedSupported; }
  bool SupportSoftShadows() const { return bSoftSupported; }
  bool IsCSMInUse() const { return bCSMInUse; }

  // Capabilities, method and buffers -------------------------------------------------------------
  // What the device allows; false without an open device.
  bool CheckCapabilities();
  // The method of directional lights ("Switching to CSM shadows" / "Switching to TSM shadows"), hard
  // or soft ("Switching to soft shadows" / "Switching to hard shadows"), the map size and cascade
  // count in force; the depth maps are rebuilt when any of them changed. False when the capabilities
  // cannot be had or a buffer cannot be made.
  bool SetupBestShadowingMethod();
  bool CreateShadowBuffers();
  void DestroyShadowBuffers();
  bool CreateShadowBuffer(unsigned char iSource, unsigned char iCascade);
  void DestroyShadowBuffer(unsigned char iSource, unsigned char iCascade);
  bool SetupShadowBuffers();
  bool CreateShadowCasterMaterial();
  void DestroyShadowCasterMaterial();
  bool CreateSoftShadowTextures();
  void DestroySoftShadowTextures();
  bool AdjustSoftShadowTextureSize();
  bool SetupSoftShadowTextures();
  GFXTexture* GetShadowDepthTexture(unsigned int iSlot) const { return apDepthTextures[iSlot & 3]; }
  GFXMaterial* GetCasterMaterial() const { return pCasterMaterial; }

  // The frame ------------------------------------------------------------------------------------
  // No test for duplicates.
  void AddShadowCaster(Object* pObject) { aCasters.Add(pObject); }
  void AddShadowReceiver(Object* pObject) { aReceivers.Add(pObject); }
  void AddShadowLight(Object* pObject) { aLights.Add(pObject); }
  // Empties the lists and the receiver records; no source is in use.
  void Reset();
  // The shadows of the frame seen from the camera; false, drawing nothing, when shadows are off, the
  // device is the software renderer or lacks depth comparison, a list is empty, the method cannot be
  // set up or no source can be prepared; true when every source was drawn.
  bool Draw(Object* pCamera);
  bool BuildShadowLightList() const { return aLights.GetCount() > 0; }
  bool DrawShadows(unsigned char iSource) { return DrawShadowReceivers(iSource); }

  unsigned int GetCasterCount() const { return aCasters.GetCount(); }
  unsigned int GetReceiverCount() const { return aReceivers.GetCount(); }
  unsigned int GetLightCount() const { return aLights.GetCount(); }
  unsigned int GetSourcesInUse() const { return iSourcesInUse; }
  ShadowSource const& GetSource(unsigned int i) const { return aSources[i]; }
  Box const& GetCastersBoundingBox() const { return oCastersBox; }
  Box const& GetReceiversBoundingBox() const { return oReceiversBox; }

  // The bias matrix: clip space -1 to 1 onto texture space 0 to 1.
  static Matrix44 BiasMatrix();
  // The split table's far ends of cascade i of n, as fractions of the range.
  static float SplitFraction(unsigned int n, unsigned int i);
  // The far distances of n cascades over [fNear, fFar]: an even mix of the table and a uniform split,
  // never closer than i + 1 beyond the near distance.
  static void ComputeSplitDistances(unsigned int n, float fNear, float fFar, float* pOut);
  // Whether a directional light at the angle (degrees) from the view direction is warped.
  static bool IsTrapezoidAngle(float fDegrees) { return fDegrees > 25.0f; }
  // The half-widths of the trapezoid's top and base after their clamps.
  static void ClampTrapezoidWidths(float& fTop, float& fBase);
  // The orientation of face 0 to 5 of a point light with the global rotation: looking along the
  // light's -Z, -X, +Z, +X, +Y and -Y.
  static Quaternion PointFaceOrientation(Quaternion const& oLight, unsigned int iFace);

private:
  friend class RendererShadowManagerTestAccess;

  GFXDevice* Device() const;
  // Sources and lists (RendererShadowManager_Frame.cpp).
  bool PrepareShadowSources();
  bool PrepareSource(unsigned char iSource);
  bool BuildShadowCasterList(unsigned char iSource);
  bool IsShadowInsideFrustum(unsigned char iSource, Object* pCaster);
  bool ComputeShadowCastersBoundingBox(unsigned char iSource);
  bool ComputeShadowReceiversBoundingBox();
  void ComputeViewFrustumBoundingBox(unsigned char iSource, unsigned char iMap);
  bool BuildShadowReceiversRenderInfos();
  bool DrawShadowCasters(unsigned char iSource, unsigned char iMap);
  bool DrawShadowCaster(unsigned char iSource, unsigned char iMap, Object* pObject);
  bool DrawShadowReceivers(unsigned char iSource);
  bool DrawShadowReceiver(unsigned char iSource, unsigned int iKey, bool bSoft, bool bDepthOnly);
  void SetupReceiverGeometry(RenderInfo const& oRecord);
  bool PrepareSoftShadows();
  bool ApplySoftShadows();
  // Cascades (RendererShadowManager_Maps.cpp).
  bool CSM_Prepare(unsigned char iSource);
  bool CSM_Draw(unsigned char iSource);
  void CSM_ComputeViewFrustumNearFar(unsigned char iSource);
  void CSM_ComputeSplitDistances(unsigned char iSource);
  bool CSM_ComputeLightMatrices(unsigned char iSource, unsigned char iCascade);
  void CSM_ComputeViewFrustum(unsigned char iSource, unsigned char iCascade);
  void CSM_ComputeViewFrustumPoints(unsigned char iSource, unsigned char iCascade);
  // Single maps.
  bool TSM_ComputeLightMatrices(unsigned char iSource);
  void TSM_ComputeViewFrustumPoints(unsigned char iSource);
  void TSM_ComputeLightPostPerspectiveTrapezoidal(unsigned char iSource, Vector3& t0, Vector3& t1, Vector3& t2,
                                                  Vector3& t3);
  bool TSM_ComputeLightTrapezoidalMatrix(unsigned char iSource);
  bool TSM_Draw(unsigned char iSource);
  // Debug drawings, under bDebugDraw only: lines queued on the renderer's edition manager, which
  // exists in editor mode only (nothing is queued without it).
  void DebugDrawLightFrustum(unsigned char iSource, unsigned char iMap);
  void DebugDrawShadowCastersBoundingBox();
  void DebugDrawTrapezoid(Vector3 const& t0, Vector3 const& t1, Vector3 const& t2, Vector3 const& t3);
  bool PSM_Draw(unsigned char iSource) { return TSM_Draw(iSource); }

  Renderer* pRenderer = nullptr;
  GFXMaterial* pCasterMaterial = nullptr;  // counted
  GFXTexture* apDepthTextures[4] = {};     // counted
  unsigned int aRenderToTexture[4] = {};
  GFXTexture* pSoftA = nullptr;
  GFXTexture* pSoftB = nullptr;
  GFXTexture* pSoftDepth = nullptr;
  unsigned int iSoftObjectA = 0;
  unsigned int iSoftObjectB = 0;
  Object* pCamera = nullptr;
  Array<Object*> aCasters;
  Array<Object*> aReceivers;
  IntegerHashTable<RenderInfo> oReceiverRecords;
  Array<Object*> aLights;
  Array<ShadowSource> aSources;
  unsigned int iSourcesInUse = 0;
  Matrix44 oBiasMatrix;
  float fClipDistance = 1000.0f;
  float fFadeDistance = 700.0f;
  Box oCastersBox;
  Box oReceiversBox;
  float fClipScreenSize = 0.03f;
  Clipper oClipper;
  Array<Vector3> aClipIn;
  Array<Vector3> aClipOut;
  bool bEnabled = true;
  bool bDepthSupported = false;
  bool bCascadedSupported = false;
  bool bSoftSupported = false;
  bool bCascadedRequested = true;
  bool bSoftRequested = true;
  bool bTrapezoidInUse = false;
  bool bCSMInUse = false;
  bool bRenderToTextureActive = false;
  bool bSoftInUse = true;
  bool bFixedResolution = false;
  unsigned char iCascadeCount = 4;
  unsigned char iPCFSampleCount = 4;
  unsigned short iMapSize = 512;
  unsigned short iMapSizeRequested = 512;
  unsigned char iCascadeCountRequested = 4;
  bool bNormalAttenuation = false;
  bool bDebugDraw = false;
};

}  // namespace Veldra::EngineCore
