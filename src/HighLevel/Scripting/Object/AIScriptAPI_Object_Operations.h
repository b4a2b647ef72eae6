#pragma once
// What the `object` package does to an object, once for both of its callers: the script bindings
// and the native plug-in callbacks read their arguments their own way and then call these, so that a
// plug-in and a script asking the same thing get the same answer. A null object is allowed wherever
// the caller may have found none, and answers the package's defaults.

#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class AIController;
class AIInstance;
class MessageManager;
class Object;

namespace ObjectOperations {

// Degrees to radians and back, in single precision.
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;

// The logged texts of an event value that cannot travel, by sender.
struct EventTexts {
  char const* pHandleError;
  char const* pArgumentError;
};
extern EventTexts const kSendEventTexts;
extern EventTexts const kPostEventTexts;

// Identity -----------------------------------------------------------------------------------------

// "%#.8x" of the object's ID (0x0000002a), or of 0 without an object ("00000000"), into 16 bytes.
void FormatHashCode(Object const* pObject, char (&aText)[16]);
// 0 any controller, 1 AI, 2 animation, 3 dynamics, 4 navigation, 5 sound; any other type none.
bool HasController(Object const* pObject, unsigned int iControllerType);

// Hierarchy ----------------------------------------------------------------------------------------

// The object leaves its parent (which stops being a group when it was its last child), then joins
// the new one, made a group when it is not. A new parent that is the object itself or one of its own
// descendants is refused after the detach: the hierarchy would loop.
void SetParent(Object* pObject, Object* pParent, bool bKeepGlobalTransform);
// Options 0 to 4 (inherit translation, rotation, scale; translation affected by rotation, by scale).
// Scale is inherited only over translation and rotation, rotation only over translation: a change
// that would break this is refused and answers false, as does an unknown option.
bool SetTransformOption(Object* pObject, unsigned int iOption, bool bEnable);
bool GetTransformOption(Object const* pObject, unsigned int iOption);

// Placement ----------------------------------------------------------------------------------------

// A space number truncated toward zero; what no space byte holds becomes 3, which names no space.
// Inline: nearly every placement call reads one.
inline Transform::Space SpaceFromNumber(float fSpace) {
  // Anything above -1 and below 3 truncates to a space (NaN does not).
  return static_cast<Transform::Space>(fSpace > -1.0f && fSpace < 3.0f ? static_cast<unsigned char>(static_cast<int>(fSpace)) : 3);
}
// The space a placement moves or turns in: Transform knows spaces 0, 1 and 2 alone and would store
// into the parent's frame for any other, where scripts and plug-ins move and turn along the object's
// own axes, as in local space. Orbits tell the two apart (nothing happens in another space) and read
// the space with SpaceFromNumber.
inline Transform::Space PlacementSpaceFromNumber(float fSpace) {
  Transform::Space const eSpace = SpaceFromNumber(fSpace);
  return eSpace <= Transform::kSpaceLocal ? eSpace : Transform::kSpaceLocal;
}
// Not above 0 (or not a number) gives 0, 1 or more gives 1.
inline float ClampFactor(float fFactor) { return fFactor > 0.0f ? (fFactor < 1.0f ? fFactor : 1.0f) : 0.0f; }
// Euler degrees cross negated; yaw, pitch and roll positive; an axis-angle turn is counter-clockwise
// about the axis (the engine is handed the negated axis), none for an axis of squared length 1e-6
// or less.
Quaternion EulerRotation(Vector3 const& vDegrees);
Quaternion YawPitchRollRotation(float fYaw, float fPitch, float fRoll);
Quaternion AxisAngleRotation(Vector3 const& vAxis, float fDegrees);
// The Euler angles in degrees as scripts see them (negated).
Vector3 GetEulerDegrees(Transform& oTransform, Transform::Space eSpace);
// The normalised -Z axis: where the object looks.
Vector3 GetDirection(Transform& oTransform, Transform::Space eSpace);
void TranslateTo(Transform& oTransform, Vector3 const& vTarget, Transform::Space eSpace, float fFactor);
void RotateToward(Transform& oTransform, Quaternion const& qTarget, Transform::Space eSpace, float fFactor);
// Orbits the point: only the translation changes; nothing for a space that names none.
void RotateAround(Transform& oTransform, Vector3 const& vPoint, Vector3 const& vDegrees, Transform::Space eSpace);
// The point and up vector are in scene space whatever the space says; a factor that is not a number
// changes nothing (it would turn the orientation into NaNs).
void Target(Transform& oTransform, Vector3 const& vPoint, Vector3 const& vUp, float fFactor, Transform::Space eSpace);
// The vector or point from one space (0 global, 1 parent, 2 local) to another; unchanged without a
// transform, for equal spaces and for a number that names no space.
Vector3 TransformVector(Transform* pTransform, Vector3 v, int iFrom, int iTo);
Vector3 TransformPoint(Transform* pTransform, Vector3 v, int iFrom, int iTo);

// Bounds -------------------------------------------------------------------------------------------

// The object, its bounding volumes brought up to date first; null stays null.
Object* UpdateBounds(Object* pObject);
// Half the stored radius, itself half the box's diagonal: a quarter of the diagonal, the figure
// callers have always been given. 0 without an object.
float GetBoundingSphereRadius(Object* pObject);
// Without an object: the largest float on each axis for the centre and the minimum, the smallest
// positive normal float for the maximum.
Vector3 GetBoundingSphereCenter(Object* pObject);
Vector3 GetBoundingBoxMin(Object* pObject);
Vector3 GetBoundingBoxMax(Object* pObject);
// The distance between the objects' scene-space positions.
float GetDistance(Object const* pObject, Object const* pOther);

// AI models and banks ------------------------------------------------------------------------------

// The AI controller, when the object has one.
AIController* GetAIController(Object const* pObject);
// The instance of the model of that script name.
AIInstance* GetAIInstance(Object const* pObject, String const& sModel);
// The model's resource name takes the running model's namespaces; a controller is made when need
// be. True also for a model the object runs already.
bool AddAIModel(Object* pObject, String const& sModel);
// The first instance whose model's resource name is exactly that name.
void RemoveAIModel(Object* pObject, String const& sModel);
// An empty name takes the controller away (true); otherwise the controller is made when need be and
// given the bank of that name, false when there is none (the controller stays).
bool SetSoundBank(Object* pObject, String const& sBank);
bool SetAnimBank(Object* pObject, String const& sBank);

// Events ---------------------------------------------------------------------------------------------

// The current game's message manager, when there is an object to send to; null otherwise, and the
// caller then pushes no argument.
MessageManager* GetEventManager(Object const* pObject);
// Sends (or posts after fDelay) the message whose arguments the caller has pushed to the object's
// model of that name (a null name is the empty one).
void SendEvent(MessageManager* pManager, Object* pObject, char const* pModel, bool bPosted, float fDelay);

}  // namespace ObjectOperations
}  // namespace Veldra::EngineCore
