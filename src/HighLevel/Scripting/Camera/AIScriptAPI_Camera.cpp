/*
 * Connects Lua calls to the attributes of camera objects. A call enters through an entry of
 * kFunctions, ReadCamera turns argument 1 into the camera's attributes or null, and the function
 * then reads or writes one property or asks a projection question. The questions go through
 * CameraOperations, which recomputes the camera's matrices before it uses them, so an answer does
 * not depend on which view last used that camera. Nothing is cached here: the state lies in the
 * camera attributes and in the graphics device.
 */
#include "HighLevel/Scripting/Camera/AIScriptAPI_Camera.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXViewport.h"

namespace Veldra::EngineCore {

AIScriptAPI_Camera AIScriptAPI_Camera::oThePackage;

namespace {

using B = ScriptBinding;
using Camera = ObjectCameraAttributes;

// Without a graphics device the view counts as unrotated. The callers below handle -90, 90 and
// 180; other values take the same path as 0.
short ViewportRotation() {
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  return pDevice ? pDevice->GetViewportRotation() : 0;
}

// The camera's matrices for the view it is asked about: its render map's, else the device's render
// target's as its viewport and rotation give it; left as they are while there is no usable target.
void UpdateCameraMatricesForViewport(Camera& oCamera) {
  // Read before the branch because both ways of computing the matrices need it.
  short const iRotation = ViewportRotation();
  if (oCamera.GetRenderMap()) {
    // A camera with a render map is computed with the fixed ratio 1, whatever the size of the
    // device's current target.
    oCamera.ComputeMatrices(1.0f, iRotation);
    return;
  }
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  GFXRenderTarget const* pTarget = pDevice ? pDevice->GetRenderTarget() : nullptr;
  // Returning here leaves the matrices of the last computation in place, so the question that
  // follows is answered from them.
  if (!pTarget) return;
  float const fWidth = pTarget->GetWidth();
  float const fHeight = pTarget->GetHeight();
  GFXViewport const* pViewport = pTarget->GetViewport();
  // Both widths end up in the divisor below, so a zero or nearly zero one must not get through. A
  // zero target height would give a ratio of 0.
  if (fWidth == 0.0f || fHeight == 0.0f || pViewport->fWidth < 0.001f) return;
  // The ratio is height over width, with the viewport's size as a factor on the target's. A 1280
  // by 720 target with a viewport of 1 by 1 gives 0.5625; a viewport half as wide gives 1.125.
  oCamera.ComputeMatrices((fHeight * pViewport->fHeight) / (fWidth * pViewport->fWidth), iRotation);
}

}  // namespace

namespace CameraOperations {

// The type is a set of flags, so an object that has other type bits beside the camera one still
// passes. A null object gives null, which spares the callers a test of their own.
Camera* GetCamera(Object* pObject) {
  return pObject && (pObject->GetType() & Object::kTypeCamera) ? pObject->GetCameraAttributes() : nullptr;
}

// The viewport's turn is undone, so that x and y run along the screen as the user sees it.
Vector3 ProjectPoint(Camera& oCamera, Vector3 const& oPoint) {
  // Must come before the projection, which works with the matrices stored in the camera.
  UpdateCameraMatricesForViewport(oCamera);
  Vector3 p;
  oCamera.ProjectPoint(p, oPoint);
  // A quarter turn swaps x and y and negates one of them, and a half turn negates both; z is
  // untouched. At 90, a projected (0.5, 0.2) becomes (-0.2, 0.5).
  switch (ViewportRotation()) {
    case -90: return Vector3(p.y, -p.x, p.z);
    case 90: return Vector3(-p.y, p.x, p.z);
    case 180: return Vector3(-p.x, -p.y, p.z);
    default: return p;
  }
}

Vector3 UnprojectPoint(Camera& oCamera, Vector3 const& oPoint) {
  UpdateCameraMatricesForViewport(oCamera);
  Vector3 p = oPoint;
  // The exact inverse of the switch in ProjectPoint, applied before the camera sees the point. At
  // 90, (-0.2, 0.5) goes back to (0.5, 0.2). The two switches must be changed together, or a point
  // no longer survives the round trip.
  switch (ViewportRotation()) {
    case -90: p = Vector3(-p.y, p.x, p.z); break;
    case 90: p = Vector3(p.y, -p.x, p.z); break;
    case 180: p = Vector3(-p.x, -p.y, p.z); break;
    default: break;
  }
  Vector3 oOut;
  oCamera.UnProjectPoint(oOut, p);
  return oOut;
}

bool IsPointInFrustum(Camera& oCamera, Vector3 const& oPoint) {
  UpdateCameraMatricesForViewport(oCamera);
  return oCamera.GetFrustum().IsInside(oPoint);
}

bool IsSphereInFrustum(Camera& oCamera, Vector3 const& oCentre, float fRadius) {
  UpdateCameraMatricesForViewport(oCamera);
  return oCamera.GetFrustum().IntersectFast(Sphere(oCentre, fRadius));
}

}  // namespace CameraOperations

namespace {

// The camera attributes of the object of argument 1 when it has the camera type.
Camera* ReadCamera(lua_State* L) {
  // The cast from the untyped handle relies on asking for the object kind only. GetCamera then
  // deals with null and with objects of other types.
  return CameraOperations::GetCamera(static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject)));
}

// Argument 1 is the object, so the coordinates start at 2. Each is read by its own index, so the
// order in which the compiler evaluates the three reads does not matter.
Vector3 ReadPoint(lua_State* L) { return Vector3(B::ReadNumber(L, 2), B::ReadNumber(L, 3), B::ReadNumber(L, 4)); }

// Setters and getters -------------------------------------------------------------------------------

template <void (Camera::*Set)(float)>
int SetValue(lua_State* L) {
  // The setter is a template argument, so each property gets its own plain function that fits the
  // table. The number is passed on as read, with no clamping here, and is not read at all without
  // a camera.
  if (Camera* pCamera = ReadCamera(L)) (pCamera->*Set)(B::ReadNumber(L, 2));
  return 0;
}

// The counterpart of SetValue for getters. It still pushes one number without a camera, so the
// script gets its result either way. A property whose fallback is not 0 needs a function of its
// own, as GetAspectRatioScale shows.
template <float (Camera::*Get)() const>
int GetValue(lua_State* L) {
  Camera* pCamera = ReadCamera(L);
  return B::PushNumber(L, pCamera ? (pCamera->*Get)() : 0.0f);
}

int SetFieldOfView(lua_State* L) {
  // Kept apart from SetValue only for the unit: 180 from the script is stored as about 3.1416.
  if (Camera* pCamera = ReadCamera(L)) pCamera->SetFov(B::ReadNumber(L, 2) * B::kDegreesToRadians);
  return 0;
}

int GetFieldOfView(lua_State* L) {
  Camera* pCamera = ReadCamera(L);
  return B::PushNumber(L, pCamera ? pCamera->GetFov() * B::kRadiansToDegrees : 0.0f);
}

// Only the fallback differs from GetValue; the matching setter is the shared SetValue.
int GetAspectRatioScale(lua_State* L) {
  Camera* pCamera = ReadCamera(L);
  return B::PushNumber(L, pCamera ? pCamera->GetAspect() : 1.0f);
}

// Projection questions ------------------------------------------------------------------------------

int ProjectPoint(lua_State* L) {
  Camera* pCamera = ReadCamera(L);
  // The point is read only when there is a camera. The fallback vector keeps the result count at
  // three in both cases.
  return B::PushVector(L, pCamera ? CameraOperations::ProjectPoint(*pCamera, ReadPoint(L)) : Vector3(0.0f));
}

int UnprojectPoint(lua_State* L) {
  Camera* pCamera = ReadCamera(L);
  return B::PushVector(L, pCamera ? CameraOperations::UnprojectPoint(*pCamera, ReadPoint(L)) : Vector3(0.0f));
}

int IsPointInFrustum(lua_State* L) {
  Camera* pCamera = ReadCamera(L);
  // The && stops at a null camera, so the dereference on its right is never reached without one.
  B::PushBoolean(L, pCamera && CameraOperations::IsPointInFrustum(*pCamera, ReadPoint(L)));
  return 1;
}

int IsSphereInFrustum(lua_State* L) {
  Camera* pCamera = ReadCamera(L);
  B::PushBoolean(L, pCamera && CameraOperations::IsSphereInFrustum(*pCamera, ReadPoint(L), B::ReadNumber(L, 5)));
  return 1;
}

// Each row holds the script name, the function, the names of its results and the names of its
// arguments. The texts only describe the call: the functions read their arguments by fixed index,
// so a changed argument order has to be made in both places. The count is taken from the array's
// size, so a new row needs no other change here.
ScriptAPIFunction const kFunctions[] = {
    {"setFieldOfView", &SetFieldOfView, "", "hObject, nAngle", "", 0},
    {"getFieldOfView", &GetFieldOfView, "nAngle", "hObject", "", 0},
    {"setMinViewDistance", &SetValue<&Camera::SetClipMin>, "", "hObject, nDistance", "", 0},
    {"getMinViewDistance", &GetValue<&Camera::GetClipMin>, "nDistance", "hObject", "", 0},
    {"setMaxViewDistance", &SetValue<&Camera::SetClipMax>, "", "hObject, nDistance", "", 0},
    {"getMaxViewDistance", &GetValue<&Camera::GetClipMax>, "nDistance", "hObject", "", 0},
    {"projectPoint", &ProjectPoint, "x, y, z", "hObject, x, y, z", "", 0},
    {"unprojectPoint", &UnprojectPoint, "x, y, z", "hObject, x, y, z", "", 0},
    {"isPointInFrustum", &IsPointInFrustum, "bInFrustum", "hObject, x, y, z", "", 0},
    {"isSphereInFrustum", &IsSphereInFrustum, "bInFrustum", "hObject, x, y, z, nRadius", "", 0},
    {"setAspectRatioScale", &SetValue<&Camera::SetAspect>, "", "hObject, nValue", "", 0},
    {"getAspectRatioScale", &GetAspectRatioScale, "nValue", "hObject", "", 0},
    {"setMotionBlurFactor", &SetValue<&Camera::SetMotionBlurAmount>, "", "hObject, nValue", "", 0},
    {"getMotionBlurFactor", &GetValue<&Camera::GetMotionBlurAmount>, "nValue", "hObject", "", 0},
    {"setVelocityBlurFactor", &SetValue<&Camera::SetVelocityBlurAmount>, "", "hObject, nValue", "", 0},
    {"getVelocityBlurFactor", &GetValue<&Camera::GetVelocityBlurAmount>, "nValue", "hObject", "", 0},
    {"setDepthBlurFactor", &SetValue<&Camera::SetDepthBlurAmount>, "", "hObject, nValue", "", 0},
    {"getDepthBlurFactor", &GetValue<&Camera::GetDepthBlurAmount>, "nValue", "hObject", "", 0},
    {"setDepthBlurFocusRangeMin", &SetValue<&Camera::SetDepthBlurFocusMin>, "", "hObject, nValue", "", 0},
    {"getDepthBlurFocusRangeMin", &GetValue<&Camera::GetDepthBlurFocusMin>, "nValue", "hObject", "", 0},
    {"setDepthBlurFocusRangeMax", &SetValue<&Camera::SetDepthBlurFocusMax>, "", "hObject, nValue", "", 0},
    {"getDepthBlurFocusRangeMax", &GetValue<&Camera::GetDepthBlurFocusMax>, "nValue", "hObject", "", 0},
    {"setDistortionFactor", &SetValue<&Camera::SetDistortionAmount>, "", "hObject, nValue", "", 0},
    {"getDistortionFactor", &GetValue<&Camera::GetDistortionAmount>, "nValue", "hObject", "", 0},
    {"setDistortionAmplitude", &SetValue<&Camera::SetDistortionAmplitude>, "", "hObject, nValue", "", 0},
    {"getDistortionAmplitude", &GetValue<&Camera::GetDistortionAmplitude>, "nValue", "hObject", "", 0},
    {"setDistortionFrequency", &SetValue<&Camera::SetDistortionFrequency>, "", "hObject, nValue", "", 0},
    {"getDistortionFrequency", &GetValue<&Camera::GetDistortionFrequency>, "nValue", "hObject", "", 0},
    {"setDistortionTiling", &SetValue<&Camera::SetDistortionTiling>, "", "hObject, nValue", "", 0},
    {"getDistortionTiling", &GetValue<&Camera::GetDistortionTiling>, "nValue", "hObject", "", 0},
};

}  // namespace

unsigned int AIScriptAPI_Camera::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index goes straight into the array, so the caller must keep it below GetFunctionCount():
// with thirty rows, 0 to 29.
ScriptAPIFunction const* AIScriptAPI_Camera::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
