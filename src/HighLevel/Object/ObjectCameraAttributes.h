#pragma once
// What makes an object a camera: the projection settings (field of view, aspect factor, clipping
// distances, an off-axis tile), the matrices and frustum derived from them and from the object's
// placement, the factors between scene and screen sizes, an optional render map the camera draws
// into, and the amounts of the post-render effects the renderer applies for it.
//
// The renderer calls ComputeMatrices before drawing from the camera; the view side follows the
// object's transform on every update. Screen sizes are the share of the view height a thing covers.

#include "HighLevel/Object/ObjectAttributes.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Vector2.h"

namespace Veldra::EngineCore {

class GFXRenderMap;
class Sphere;

class ObjectCameraAttributes : public ObjectAttributes {
public:
  ObjectCameraAttributes();
  // Releases the render map.
  ~ObjectCameraAttributes() override;
  // A copy would share the counted render map and release it twice: cameras copy through Copy.
  ObjectCameraAttributes(ObjectCameraAttributes const&) = delete;
  ObjectCameraAttributes& operator=(ObjectCameraAttributes const&) = delete;

  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  // The projection settings, the render map and the effect amounts; aspect, tile, matrices and
  // frustum come back with the next update.
  bool Copy(Object const* pSource) override;
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                 bool bSkipModelObjects) const override;

  float GetFov() const { return fFov; }
  float GetAspect() const { return fAspect; }
  float GetClipMin() const { return fClipMin; }
  float GetClipMax() const { return fClipMax; }
  Vector2 const& GetTileMin() const { return oTileMin; }
  Vector2 const& GetTileMax() const { return oTileMax; }
  // Plain stores: nothing is recomputed until the next ComputeMatrices.
  void SetFov(float f) { fFov = f; }
  void SetAspect(float f) { fAspect = f; }
  void SetClipMin(float f) { fClipMin = f; }
  void SetClipMax(float f) { fClipMax = f; }
  void SetTileMin(Vector2 const& v) { oTileMin = v; }
  void SetTileMax(Vector2 const& v) { oTileMax = v; }
  // fov = from + (to - from) * t, t clamped to [0, 1].
  void InterpolateFov(float fFrom, float fTo, float t);

  Matrix44 const& GetProjMatrix() const { return oProjMatrix; }
  Matrix44 const& GetViewMatrix() const { return oViewMatrix; }
  Matrix44 const& GetViewInvMatrix() const { return oViewInvMatrix; }
  Matrix44 const& GetViewProjMatrix() const { return oViewProjMatrix; }
  Matrix44 const& GetViewProjInvMatrix() const { return oViewProjInvMatrix; }
  float GetCoef2dTo3d() const { return fCoef2dTo3d; }
  float GetCoef3dTo2d() const { return fCoef3dTo2d; }
  Frustum const& GetFrustum() const { return oFrustum; }

  GFXRenderMap* GetRenderMap() const { return pRenderMap; }
  // Holds one reference of the map.
  void SetRenderMap(GFXRenderMap* pMap);

  // Amounts are clamped to [0, 1] (NaN gives 0); focus distances below or at 0 give 0.
  float GetVelocityBlurAmount() const { return fVelocityBlurAmount; }
  float GetMotionBlurAmount() const { return fMotionBlurAmount; }
  float GetDepthBlurAmount() const { return fDepthBlurAmount; }
  float GetDepthBlurFocusMin() const { return fDepthBlurFocusMin; }
  float GetDepthBlurFocusMax() const { return fDepthBlurFocusMax; }
  float GetDistortionAmount() const { return fDistortionAmount; }
  float GetDistortionAmplitude() const { return fDistortionAmplitude; }
  float GetDistortionFrequency() const { return fDistortionFrequency; }
  float GetDistortionTiling() const { return fDistortionTiling; }
  void SetVelocityBlurAmount(float f);
  void SetMotionBlurAmount(float f);
  void SetDepthBlurAmount(float f);
  void SetDepthBlurFocusMin(float f);
  void SetDepthBlurFocusMax(float f);
  void SetDistortionAmount(float f);
  void SetDistortionAmplitude(float f);
  void SetDistortionFrequency(float f) { fDistortionFrequency = f; }
  void SetDistortionTiling(float f) { fDistortionTiling = f; }

  // fRatio is the viewport's height over its width; iRotation the display's turn in degrees (90,
  // -90 and 180 turn the projection). Rebuilds every matrix, the factors and the frustum.
  void ComputeMatrices(float fRatio, short iRotation);
  // Through the view-projection matrix (or its inverse), divided by w unless w is 0.
  void ProjectPoint(Vector3& oOut, Vector3 const& oPoint) const;
  void UnProjectPoint(Vector3& oOut, Vector3 const& oPoint) const;
  // Clamped to [0, 1]; 0 for a thing at the camera's place.
  float ComputeScreenSize(Sphere const& oSphere) const;
  float ComputeScreenSize(Box const& oBox) const;
  // Through the object's bounding box as it stands; 0 without an object.
  float ComputeScreenSize(Object const* pObject) const;
  // 0 at the near clipping distance, 1 at the far one.
  float ComputeDepthBufferValue(float fDistance) const;
  // The distance of a depth-buffer value: the near distance at 0, the far one at 1.
  float ComputeLinearDepthValue(float fDepth) const;

  // All zeros, true: the object's box does not ask the camera.
  bool ComputeBoundingBox(Box& oBox) const override;

protected:
  void OnObjectUpdate() override;

private:
  float ScreenSizeAt(Vector3 const& oCenter, float fExtent) const;

  float fFov;  // half the vertical view angle, radians
  float fAspect;
  float fClipMin;
  float fClipMax;
  Matrix44 oProjMatrix;
  Matrix44 oViewMatrix;
  Matrix44 oViewInvMatrix;
  Matrix44 oViewProjMatrix;
  Matrix44 oViewProjInvMatrix;
  float fCoef2dTo3d;
  float fCoef3dTo2d;
  Frustum oFrustum;
  GFXRenderMap* pRenderMap;  // counted
  float fVelocityBlurAmount;
  float fMotionBlurAmount;
  float fDepthBlurAmount;
  float fDepthBlurFocusMin;
  float fDepthBlurFocusMax;
  float fDistortionAmount;
  float fDistortionAmplitude;
  float fDistortionFrequency;
  float fDistortionTiling;
  Vector2 oTileMin;
  Vector2 oTileMax;
};

}  // namespace Veldra::EngineCore
