/*
 * Turns a camera's settings and its object's global placement into matrices, a frustum and
 * screen-size factors, and stores the settings in the object record. ComputeMatrices builds the
 * projection and then runs OnObjectUpdate, which rebuilds what depends on the view. The object's
 * own updates enter at that second step and reuse the last projection, so a changed setting
 * reaches the projection only through ComputeMatrices. Point projection and screen sizes read the
 * cached results, while the depth conversions read the clipping distances directly.
 */
#include "HighLevel/Object/ObjectCameraAttributes.h"

#include <cfloat>
#include <cmath>

#include "HighLevel/Object/Object.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Above 0 and at most 1; NaN is not above 0.
float ClampAmount(float f) { return f > 0.0f ? (f < 1.0f ? f : 1.0f) : 0.0f; }
float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
// A camera without an owner is measured from the scene origin.
Vector3 GlobalTranslationOf(Object const* pObject) {
  return pObject ? pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal) : Vector3(0.0f);
}

}  // namespace

ObjectCameraAttributes::ObjectCameraAttributes()
    : fFov(0.38397244f),
      fAspect(1.0f),
      fClipMin(0.1f),
      fClipMax(1000.0f),
      fCoef2dTo3d(2.0f),
      fCoef3dTo2d(2.0f),
      pRenderMap(nullptr),
      fVelocityBlurAmount(0.0f),
      fMotionBlurAmount(0.0f),
      fDepthBlurAmount(0.0f),
      fDepthBlurFocusMin(0.0f),
      fDepthBlurFocusMax(FLT_MAX),
      fDistortionAmount(0.0f),
      fDistortionAmplitude(0.01f),
      fDistortionFrequency(0.15f),
      fDistortionTiling(1.0f),
      oTileMin(0.0f, 0.0f),
      oTileMax(1.0f, 1.0f) {
  // Identity gives the matrix getters and the point projections defined values before the first
  // ComputeMatrices.
  for (Matrix44* m : {&oProjMatrix, &oViewMatrix, &oViewInvMatrix, &oViewProjMatrix, &oViewProjInvMatrix}) {
    m->SetIdentity();
  }
}

ObjectCameraAttributes::~ObjectCameraAttributes() { SetRenderMap(nullptr); }

// Reads in the order Save writes, each group gated by the record's version. Fields an older record
// lacks keep their current values: a version 30 record sets the view settings and the render map,
// but leaves every effect amount as it was.
bool ObjectCameraAttributes::Load(File& oFile, unsigned char iVersion) {
  if (iVersion >= 19) oFile >> fFov >> fClipMin >> fClipMax;
  if (iVersion >= 27) {
    String sName;
    oFile >> sName;
    GFXRenderMap* pMap = nullptr;
    if (!sName.IsEmpty()) {
      ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
      Resource* pFound =
          pFactory ? pFactory->GetResource(Resource::kTypeRenderMap, Kernel::GetInstance()->GetPackName() + sName)
                   : nullptr;
      pMap = static_cast<GFXRenderMap*>(pFound);
      if (!pMap) Log::WarningF(kLogCategoryLoadSave, "Could not load render map : '%s'", sName.GetBuffer());
    }
    // Also runs with null, so a record that names no map, or one that cannot be found, drops the
    // map held before.
    SetRenderMap(pMap);
    if (pMap) pMap->Release();  // the camera holds its own reference
  }
  if (iVersion >= 36) {
    oFile >> fMotionBlurAmount >> fDepthBlurAmount >> fDepthBlurFocusMin >> fDepthBlurFocusMax;
    oFile >> fDistortionAmount >> fDistortionAmplitude >> fDistortionFrequency >> fDistortionTiling;
  }
  if (iVersion >= 39) oFile >> fVelocityBlurAmount;
  return true;
}

bool ObjectCameraAttributes::Save(File& oFile) {
  oFile << fFov << fClipMin << fClipMax;
  // A name is written even without a map, because Load reads one at this place before the effect
  // amounts.
  oFile << (pRenderMap ? pRenderMap->GetNameForSave() : String());
  oFile << fMotionBlurAmount << fDepthBlurAmount << fDepthBlurFocusMin << fDepthBlurFocusMax;
  oFile << fDistortionAmount << fDistortionAmplitude << fDistortionFrequency << fDistortionTiling;
  oFile << fVelocityBlurAmount;
  return true;
}

bool ObjectCameraAttributes::Copy(Object const* pSource) {
  ObjectCameraAttributes const* pOther = pSource ? pSource->GetCameraAttributes() : nullptr;
  // A source without camera attributes, or this very camera, counts as success and changes
  // nothing.
  if (!pOther || pOther == this) return true;
  fFov = pOther->fFov;
  fClipMin = pOther->fClipMin;
  fClipMax = pOther->fClipMax;
  // Goes through the setter so that this camera takes its own reference; both cameras then share
  // one map, and each releases it once.
  SetRenderMap(pOther->pRenderMap);
  fVelocityBlurAmount = pOther->fVelocityBlurAmount;
  fMotionBlurAmount = pOther->fMotionBlurAmount;
  fDepthBlurAmount = pOther->fDepthBlurAmount;
  fDepthBlurFocusMin = pOther->fDepthBlurFocusMin;
  fDepthBlurFocusMax = pOther->fDepthBlurFocusMax;
  fDistortionAmount = pOther->fDistortionAmount;
  fDistortionAmplitude = pOther->fDistortionAmplitude;
  fDistortionFrequency = pOther->fDistortionFrequency;
  fDistortionTiling = pOther->fDistortionTiling;
  return true;
}

bool ObjectCameraAttributes::SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                                       bool /*bSkipModelObjects*/) const {
  return ListResource(pRenderMap, iType, aFound, bOnlyModified);
}

// With t = 0.25, going from 0.4 to 0.8 gives 0.5; t = 1.5 is clamped and gives 0.8.
void ObjectCameraAttributes::InterpolateFov(float fFrom, float fTo, float t) {
  fFov = fFrom + (fTo - fFrom) * Clamp01(t);
}

void ObjectCameraAttributes::SetRenderMap(GFXRenderMap* pMap) {
  // Needed for more than speed: the old map is released before the new one is referenced, so
  // setting the same map again could destroy it if this were its last reference.
  if (pMap == pRenderMap) return;
  if (pRenderMap) pRenderMap->Release();
  pRenderMap = pMap;
  if (pMap) pMap->AddRef();
}

void ObjectCameraAttributes::SetVelocityBlurAmount(float f) { fVelocityBlurAmount = ClampAmount(f); }
void ObjectCameraAttributes::SetMotionBlurAmount(float f) { fMotionBlurAmount = ClampAmount(f); }
void ObjectCameraAttributes::SetDepthBlurAmount(float f) { fDepthBlurAmount = ClampAmount(f); }
// NaN fails the comparison as well and gives 0.
void ObjectCameraAttributes::SetDepthBlurFocusMin(float f) { fDepthBlurFocusMin = f > 0.0f ? f : 0.0f; }
void ObjectCameraAttributes::SetDepthBlurFocusMax(float f) { fDepthBlurFocusMax = f > 0.0f ? f : 0.0f; }
void ObjectCameraAttributes::SetDistortionAmount(float f) { fDistortionAmount = ClampAmount(f); }
void ObjectCameraAttributes::SetDistortionAmplitude(float f) { fDistortionAmplitude = ClampAmount(f); }

void ObjectCameraAttributes::ComputeMatrices(float fRatio, short iRotation) {
  bool const bQuarterTurn = iRotation == 90 || iRotation == -90;
  // A quarter turn swaps the viewport's width and height, so the ratio is inverted. With aspect 1
  // and fov 0.4, a ratio of 0.5 becomes 2 and the horizontal term 0.8 instead of 0.2. A ratio of 0
  // stays 0 rather than being divided by.
  if (bQuarterTurn) fRatio = fRatio != 0.0f ? 1.0f / fRatio : 0.0f;
  // The horizontal term of the projection: its extent is top * fov / (aspect * fov * ratio).
  float const fHorizontal = fAspect * fFov * fRatio;
  // The tolerance lets a tile that covers the whole view up to rounding take the plain projection.
  bool const bFullView = oTileMin.IsEqualTo(Vector2(0.0f, 0.0f), 0.000001f) &&
                         oTileMax.IsEqualTo(Vector2(1.0f, 1.0f), 0.000001f);
  if (bFullView) {
    oProjMatrix.CreatePersp(fHorizontal, fFov, fClipMin, fClipMax);
  } else {
    oProjMatrix.CreatePerspTile(fHorizontal, fFov, fClipMin, fClipMax, oTileMin.x, oTileMin.y, oTileMax.x,
                                oTileMax.y);
  }
  // Any other rotation value leaves the projection unturned.
  if (bQuarterTurn || iRotation == 180) {
    float const fAngle = iRotation == 90 ? Math::kPi / 2.0f : (iRotation == -90 ? -Math::kPi / 2.0f : Math::kPi);
    Quaternion q;
    q.SetAngles(0.0f, 0.0f, fAngle);
    Matrix44 oTurn;
    oTurn.CreateRotation(q);
    // The turn multiplies from the left, the side the projection takes relative to the view in
    // oViewProjMatrix, so it acts after projection: the image turns while the view matrix stays as
    // it is.
    oProjMatrix = oTurn * oProjMatrix;
  }
  // Must come last, since the combined matrices and the frustum are built from the finished
  // projection.
  OnObjectUpdate();
}

void ObjectCameraAttributes::OnObjectUpdate() {
  // Without an owner the last view matrix stays, and everything below is still rebuilt from it.
  if (Object const* pObject = GetObject()) {
    Transform const& oTransform = pObject->GetTransform();
    Quaternion const r = oTransform.GetRotation(Transform::kSpaceGlobal);
    Vector3 const t = oTransform.GetTranslation(Transform::kSpaceGlobal);
    // The inverse of the camera's global placement, with the object's own scale.
    oViewMatrix.CreateTransfo(-r.TransformVector(t), r.GetInverse());
    oViewMatrix.Scale(oTransform.GetScale());
  }
  // Invert works in place, so each inverse starts as a copy of its matrix.
  oViewInvMatrix = oViewMatrix;
  oViewInvMatrix.Invert();
  oViewProjMatrix = oProjMatrix * oViewMatrix;
  oViewProjInvMatrix = oViewProjMatrix;
  oViewProjInvMatrix.Invert();
  // fFov is half the view angle, so this is the view's height at distance 1. At 0.7854 radians the
  // tangent is about 1: the height is 2 and the opposite factor 0.5.
  fCoef2dTo3d = 2.0f * std::tan(fFov);
  fCoef3dTo2d = Math::InvIfNotNull(fCoef2dTo3d);
  oFrustum.Setup(oViewMatrix, oProjMatrix);
}

bool ObjectCameraAttributes::ComputeBoundingBox(Box& oBox) const {
  oBox.Reset();
  return true;
}

void ObjectCameraAttributes::ProjectPoint(Vector3& oOut, Vector3 const& oPoint) const {
  oOut = oViewProjMatrix.TransformVector44(oPoint);
}

void ObjectCameraAttributes::UnProjectPoint(Vector3& oOut, Vector3 const& oPoint) const {
  oOut = oViewProjInvMatrix.TransformVector44(oPoint);
}

// Divides the extent by the view's height at that distance. With fCoef3dTo2d at 0.5, an extent of
// 2 at distance 10 gives 2 * 0.1 * 0.5 = 0.1, a tenth of the view. The distance is the straight
// line to the centre, so turning the camera does not change the result.
float ObjectCameraAttributes::ScreenSizeAt(Vector3 const& oCenter, float fExtent) const {
  float const fDistance = GlobalTranslationOf(GetObject()).DistTo(oCenter);
  float const fSize = fExtent * Math::InvIfNotNull(fDistance) * fCoef3dTo2d;
  return fSize > 0.0f ? (fSize < 1.0f ? fSize : 1.0f) : 0.0f;
}

float ObjectCameraAttributes::ComputeScreenSize(Sphere const& oSphere) const {
  return ScreenSizeAt(oSphere.GetCenter(), 2.0f * oSphere.GetRadius());
}

// The diagonal serves as the diameter, so a box gives the same size as the sphere through its
// corners: a 2 by 2 by 1 box counts as 3.
float ObjectCameraAttributes::ComputeScreenSize(Box const& oBox) const {
  return ScreenSizeAt(oBox.GetCenter(), oBox.GetDiagonalLength());
}

float ObjectCameraAttributes::ComputeScreenSize(Object const* pObject) const {
  return pObject ? ComputeScreenSize(pObject->GetBoundingBox()) : 0.0f;
}

// The clipping distances must differ, as their difference is a divisor. With near 1 and far 5,
// distance 2 gives 1.25 - 5 / 4 / 2 = 0.625; depth is not linear in distance.
float ObjectCameraAttributes::ComputeDepthBufferValue(float fDistance) const {
  float const n = fClipMin, f = fClipMax;
  return f / (f - n) + (f * n / (n - f)) * Math::InvIfNotNull(fDistance);
}

// Undoes ComputeDepthBufferValue for the same clipping distances: with near 1 and far 5, a depth
// of 0.625 gives 5 / (5 - 4 * 0.625) = 2.
float ObjectCameraAttributes::ComputeLinearDepthValue(float fDepth) const {
  float const n = fClipMin, f = fClipMax;
  return f * n * Math::InvIfNotNull(f - (f - n) * fDepth);
}

}  // namespace Veldra::EngineCore
