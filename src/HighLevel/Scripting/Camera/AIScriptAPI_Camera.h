#pragma once
// The `camera` script package: the projection (field of view in degrees, near and far distances,
// aspect scale) and post-effect amounts of camera objects, and projection questions: where a point
// falls in the view, which point lies behind a view position, and whether a point or a sphere lies
// in the camera's frustum. Before each question the camera's matrices follow the graphics device's
// render target and viewport rotation.
//
// An object without the camera type gives 0 (1 for the aspect scale), three zeros or false, and its
// setters do nothing. Nothing is logged.

#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Object;
class ObjectCameraAttributes;

// The projection questions of the `camera` functions and of their native twins: each first brings
// the camera's matrices to the current view, then answers in the user's view coordinates.
namespace CameraOperations {

// The object's camera attributes when it has the camera type; null otherwise.
ObjectCameraAttributes* GetCamera(Object* pObject);
Vector3 ProjectPoint(ObjectCameraAttributes& oCamera, Vector3 const& oPoint);
Vector3 UnprojectPoint(ObjectCameraAttributes& oCamera, Vector3 const& oPoint);
bool IsPointInFrustum(ObjectCameraAttributes& oCamera, Vector3 const& oPoint);
// A sphere that only reaches into the frustum counts.
bool IsSphereInFrustum(ObjectCameraAttributes& oCamera, Vector3 const& oCentre, float fRadius);

}  // namespace CameraOperations

class AIScriptAPI_Camera : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Camera oThePackage;

  char const* GetName() const override { return "camera"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
