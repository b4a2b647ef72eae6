// The native callbacks of the `object` package. Handles resolve only to entries of the kind asked
// for: a scene handle given as an object is no object. Every getter writes its whole result count,
// with the package's defaults when the object does not resolve.

#include "HighLevel/Scripting/Object/AINativeAPI_Object.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore::NativeObject {

namespace {

namespace O = ObjectOperations;
using Value = VoxX::AIVariable;

// The arguments and results of one callback. The readers take argument positions counted from 0.
// The writers fill pResults from slot 0 and return how many values they wrote, so a callback can
// end with the writer's call as its own return value. The caller's result array needs room for
// three values wherever Vector is used.
struct Call {
  Call(int iCount, Value const* pArguments, Value* pResults) : a(iCount, pArguments), pResults(pResults) {}

  // The cast is right because the kind asked for is kKindObject; the two must be changed together.
  // Null when the handle does not resolve.
  Object* ObjectAt(unsigned int i) const { return static_cast<Object*>(a.GetHandle(i, Handle::kKindObject)); }
  // Points into the object, so it is good for no longer than the object itself; null when there is
  // no object.
  Transform* TransformAt(unsigned int i) const {
    Object* pObject = ObjectAt(i);
    return pObject ? &pObject->GetTransform() : nullptr;
  }
  // A number as itself without a call: placement reads four of them a call.
  float Float(unsigned int i) const {
    // A value of another type is left to GetFloat to convert.
    Value const& v = a[i];
    return v.iType == Value::kTypeNumber ? v.oValue.fNumber : a.GetFloat(i);
  }
  // Uses up three arguments, so what follows starts at i + 3: VectorAt(1) reads 1, 2 and 3, and
  // the space is then argument 4.
  Vector3 VectorAt(unsigned int i) const { return Vector3(Float(i), Float(i + 1), Float(i + 2)); }
  // The shared reading of a space number for getters and placement. RotateAround, TransformVector
  // and TransformPoint do not use it.
  Transform::Space SpaceAt(unsigned int i) const { return O::PlacementSpaceFromNumber(Float(i)); }
  // Integers where the script twin reads them signed: the same value inside the int range.
  int IntegerAt(unsigned int i) const { return static_cast<int>(a.GetUInt32(i)); }
  String TextAt(unsigned int i) const { return String(a.GetString(i)); }

  int Boolean(bool b) const {
    pResults[0].SetBooleanValue(b);
    return 1;
  }
  int Number(float f) const {
    pResults[0].SetNumberValue(f);
    return 1;
  }
  int Text(char const* p) const {
    SetNativeResultString(pResults[0], p);
    return 1;
  }
  // Shares its name with the Handle type. Handle::kKindObject in ObjectAt still finds the type,
  // since a name before :: is looked up among types and namespaces and not among functions.
  int Handle(unsigned int iKind, void* pItem) const {
    SetNativeResultHandle(pResults[0], iKind, pItem);
    return 1;
  }
  // Writes slots 0 to 2 in the order x, y, z.
  int Vector(Vector3 const& v) const {
    pResults[0].SetNumberValue(v.x);
    pResults[1].SetNumberValue(v.y);
    pResults[2].SetNumberValue(v.z);
    return 3;
  }

  // Read directly by callbacks for booleans and unsigned numbers, which have no reader above.
  NativeArguments a;
  Value* pResults;
};

// Declares c from parameters that must be named exactly iArgumentCount, pArguments and pResults.
// SendEvent and PostEvent leave their result array unnamed, which is why QueueEvent builds its own
// NativeArguments.
#define CALL Call const c(iArgumentCount, pArguments, pResults)

// The answer of the vector getters for an unresolved object, except for the scale, and the target
// of ResetTranslation.
Vector3 const kZero(0.0f, 0.0f, 0.0f);

// Serves both event callbacks, whose arguments differ by the delay. A sent event has object,
// model, event name, then values from 3; a posted one has object, delay, model, event name, then
// values from 4.
int QueueEvent(int iArgumentCount, Value const* pArguments, bool bPosted) {
  NativeArguments const a(iArgumentCount, pArguments);
  Object* pObject = static_cast<Object*>(a.GetHandle(0, Handle::kKindObject));
  MessageManager* pManager = O::GetEventManager(pObject);
  // Tested before the first push, so giving up here leaves no arguments behind on the manager.
  if (!pManager) return 0;
  O::EventTexts const& oTexts = bPosted ? O::kPostEventTexts : O::kSendEventTexts;
  // Position of the model name. The event name follows at iModel + 1 and the values start at
  // iModel + 2: 1 + 2 = 3 when sent, 2 + 2 = 4 when posted.
  unsigned int const iModel = bPosted ? 2 : 1;
  // The event's name has to be the first argument pushed, the values come after it, and the send
  // comes last because it goes out with what has been pushed.
  pManager->PushMessageArgument(a.GetString(iModel + 1));
  PushNativeEventValues(pManager, iArgumentCount, pArguments, iModel + 2, oTexts.pHandleError, oTexts.pArgumentError, false);
  // Argument 1 is read as the delay for a posted event alone; in a sent event that position holds
  // the model name.
  O::SendEvent(pManager, pObject, a.GetString(iModel), bPosted, bPosted ? a.GetFloat(1) : 0.0f);
  return 0;
}

}  // namespace

// Pushes the arguments from iFirst on, by their own types. One that cannot be sent is logged and
// left out, and the loop goes on: the values 5, a table handle and "a" push 5 and "a" and log
// pHandleText once. The caller must have pushed the event's name before, and chooses by bAsWarning
// how a refusal is logged.
void PushNativeEventValues(MessageManager* pManager, int iArgumentCount, Value const* pArguments, unsigned int iFirst,
                           char const* pHandleText, char const* pArgumentText, bool bAsWarning) {
  NativeArguments const a(iArgumentCount, pArguments);
  for (unsigned int i = iFirst; i < a.GetCount(); ++i) {
    char const* pError = nullptr;
    switch (a[i].GetType()) {
      // The cast chooses the Object* overload, which a bare nullptr could not do by itself; nil
      // thus travels as a null object.
      case Value::kTypeNil: pManager->PushMessageArgument(static_cast<Object*>(nullptr)); break;
      case Value::kTypeBoolean: pManager->PushMessageArgument(a.GetBoolean(i)); break;
      case Value::kTypeNumber: pManager->PushMessageArgument(a.GetFloat(i)); break;
      case Value::kTypeString: pManager->PushMessageArgument(a.GetString(i)); break;
      case Value::kTypeHandle:
        // Objects are the one kind of handle that can be sent. A handle of another kind, or one
        // that no longer resolves, comes back null and takes the handle text.
        if (auto* pObject = static_cast<Object*>(a.GetHandle(i, Handle::kKindObject))) pManager->PushMessageArgument(pObject);
        else pError = pHandleText;
        break;
      // Types without a case above have no matching push and take the argument text.
      default: pError = pArgumentText; break;
    }
    // Null means that the value was pushed and there is nothing to log.
    if (!pError) continue;
    if (bAsWarning) Log::Warning(kLogCategoryScripting, pError);
    else Log::Error(kLogCategoryScripting, pError);
  }
}

// Identity -----------------------------------------------------------------------------------------

int GetHashCode(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Local to this call: the formatted text and its terminator must fit 16 characters, and
  // SetNativeResultString must be done with the pointer before the callback returns.
  char aText[16];
  O::FormatHashCode(c.ObjectAt(0), aText);
  return c.Text(aText);
}

int IsEqualTo(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Compares the resolved objects and not the handles, so two different handles to one object are
  // equal. Two that resolve to nothing are null against null and give true as well.
  return c.Boolean(c.ObjectAt(0) == c.ObjectAt(1));
}

int IsKindOf(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  return c.Boolean(pObject && pObject->IsKindOf(c.a.GetUInt32(1)));
}

int HasController(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The object is passed on untested, here and in other callbacks that hand ObjectAt or
  // TransformAt straight to an O:: function. Such a function must therefore accept null and choose
  // the answer for it.
  return c.Boolean(O::HasController(c.ObjectAt(0), c.a.GetUInt32(1)));
}

// An object in no scene still gives a scene handle, one that names nothing: plug-ins tell "no object"
// (nil) from "no scene" by it.
int GetScene(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  if (!pObject) return c.Handle(Handle::kKindScene, nullptr);
  AIStack* pStack = AIStack::GetCurrentGameStack();
  // Creates the handle directly, even for a null scene, because c.Handle with null is the "no
  // object" answer given above. Without a current game stack no handle can be made, and the result
  // is kInvalidHandle.
  pResults[0].SetHandleValue(pStack ? pStack->CreateTemporaryHandle(Handle::kKindScene, pObject->GetScene())
                                    : AIStack::kInvalidHandle);
  return 1;
}

int GetParent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  // HasParent is asked before GetParent; an object without a parent and an unresolved one give the
  // same answer.
  return c.Handle(Handle::kKindObject, pObject && pObject->HasParent() ? pObject->GetParent() : nullptr);
}

int SetParent(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  O::SetParent(c.ObjectAt(0), c.ObjectAt(1), c.a.GetBoolean(2));
  return 0;
}

int GetModelName(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  ObjectModel* pModel = pObject ? pObject->GetModel() : nullptr;
  // An object without a model and an unresolved object both read as "".
  return c.Text(pModel ? pModel->GetName().GetBuffer() : "");
}

// Display ----------------------------------------------------------------------------------------------

int EnableDistanceClipping(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The setters in this group test the object first: for an unresolved handle they change nothing,
  // and they return 0 as they write no result.
  if (Object* pObject = c.ObjectAt(0)) pObject->SetUseDistanceClipping(c.a.GetBoolean(1));
  return 0;
}

int SetDistanceClippingThresholds(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Object* pObject = c.ObjectAt(0)) {
    pObject->SetDistanceClippingThresholdIn(c.Float(1));
    pObject->SetDistanceClippingThresholdOut(c.Float(2));
  }
  return 0;
}

int SetDistanceClippingFadeTime(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Object* pObject = c.ObjectAt(0)) pObject->SetDistanceClippingFadeTime(c.Float(1));
  return 0;
}

int SetCanBeReflected(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Object* pObject = c.ObjectAt(0)) pObject->SetReflectable(c.a.GetBoolean(1));
  return 0;
}

int SetCanBeRefracted(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Object* pObject = c.ObjectAt(0)) pObject->SetRefractable(c.a.GetBoolean(1));
  return 0;
}

int CanBeReflected(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  // The test of pObject comes first and guards the call, so an unresolved object reads as false;
  // the other yes-or-no getters here work the same way.
  return c.Boolean(pObject && pObject->IsReflectable());
}

int CanBeRefracted(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  return c.Boolean(pObject && pObject->IsRefractable());
}

int IsActive(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  return c.Boolean(pObject && pObject->IsActive());
}

int SetVisible(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Object* pObject = c.ObjectAt(0)) pObject->SetVisible(c.a.GetBoolean(1));
  return 0;
}

int IsVisible(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  return c.Boolean(pObject && pObject->IsVisible());
}

// Events -------------------------------------------------------------------------------------------

int SendEvent(int iArgumentCount, Value const* pArguments, Value*) { return QueueEvent(iArgumentCount, pArguments, false); }
int PostEvent(int iArgumentCount, Value const* pArguments, Value*) { return QueueEvent(iArgumentCount, pArguments, true); }

// Transform options and getters --------------------------------------------------------------------

int SetTransformOption(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(O::SetTransformOption(c.ObjectAt(0), c.a.GetUInt32(1), c.a.GetBoolean(2)));
}

int GetTransformOption(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(O::GetTransformOption(c.ObjectAt(0), c.a.GetUInt32(1)));
}

int GetTranslation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  // For an unresolved object the space argument is not read, and three zeros are written so that
  // the result count stays 3.
  return c.Vector(pTransform ? pTransform->GetTranslation(c.SpaceAt(1)) : kZero);
}

int GetRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  // The angles are in degrees, one each for x, y and z.
  return c.Vector(pTransform ? O::GetEulerDegrees(*pTransform, c.SpaceAt(1)) : kZero);
}

int GetScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  // Takes no space argument. The default is 1 on each axis, the scale that changes nothing, where
  // the other vector getters give zeros.
  return c.Vector(pTransform ? pTransform->GetScale() : Vector3(1.0f, 1.0f, 1.0f));
}

int GetDirection(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  return c.Vector(pTransform ? O::GetDirection(*pTransform, c.SpaceAt(1)) : kZero);
}

int GetXAxis(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  return c.Vector(pTransform ? pTransform->GetXAxis(c.SpaceAt(1)) : kZero);
}

int GetYAxis(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  return c.Vector(pTransform ? pTransform->GetYAxis(c.SpaceAt(1)) : kZero);
}

int GetZAxis(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  return c.Vector(pTransform ? pTransform->GetZAxis(c.SpaceAt(1)) : kZero);
}

// Translation and rotation -------------------------------------------------------------------------

int ResetTranslation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Zero is meant in the space of argument 1, so the place the object ends up at depends on that
  // space.
  if (Transform* pTransform = c.TransformAt(0)) pTransform->SetTranslation(kZero, c.SpaceAt(1));
  return 0;
}

int MatchTranslation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  Transform* pOther = c.TransformAt(1);
  if (!pTransform || !pOther) return 0;
  // Read once and used for both the read and the write below. Coordinates taken in one space and
  // set in another would put the object somewhere else than its model.
  Transform::Space const eSpace = c.SpaceAt(2);
  pTransform->SetTranslation(pOther->GetTranslation(eSpace), eSpace);
  return 0;
}

int SetTranslation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Arguments 1 to 3 are the vector and 4 is the space; Translate reads the same layout.
  if (Transform* pTransform = c.TransformAt(0)) pTransform->SetTranslation(c.VectorAt(1), c.SpaceAt(4));
  return 0;
}

int Translate(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) pTransform->Translate(c.VectorAt(1), c.SpaceAt(4));
  return 0;
}

int TranslateTo(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Laid out like SetTranslation, with one more number after the space, as argument 5.
  if (Transform* pTransform = c.TransformAt(0)) O::TranslateTo(*pTransform, c.VectorAt(1), c.SpaceAt(4), c.Float(5));
  return 0;
}

int ResetRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The identity rotation, with w written last.
  if (Transform* pTransform = c.TransformAt(0)) pTransform->SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f), c.SpaceAt(1));
  return 0;
}

int MatchRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Transform* pTransform = c.TransformAt(0);
  Transform* pOther = c.TransformAt(1);
  if (!pTransform || !pOther) return 0;
  Transform::Space const eSpace = c.SpaceAt(2);
  // Passes the rotation on as GetRotation gives it, with no detour through Euler angles, and in
  // one space as MatchTranslation does.
  pTransform->SetRotation(pOther->GetRotation(eSpace), eSpace);
  return 0;
}

namespace {

// These three helpers turn arguments into a rotation for the set, rotate and rotate-to callbacks,
// so that a form is read the same way in all three. They differ in how many arguments they use up,
// and the positions after them depend on it.
Quaternion EulerAt(Call const& c, unsigned int i) { return O::EulerRotation(c.VectorAt(i)); }
// Three separate numbers in the order yaw, pitch, roll, not a vector in the order x, y, z.
Quaternion YawPitchRollAt(Call const& c, unsigned int i) { return O::YawPitchRollRotation(c.Float(i), c.Float(i + 1), c.Float(i + 2)); }
// Uses four arguments, the axis at i to i + 2 and the angle at i + 3. Started at 1 it ends at 4,
// so the space moves from 4 to 5.
Quaternion AxisAngleAt(Call const& c, unsigned int i) { return O::AxisAngleRotation(c.VectorAt(i), c.Float(i + 3)); }

}  // namespace

int SetRotation(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) pTransform->SetRotation(EulerAt(c, 1), c.SpaceAt(4));
  return 0;
}

int SetRotationYPR(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) pTransform->SetRotation(YawPitchRollAt(c, 1), c.SpaceAt(4));
  return 0;
}

int SetRotationAxisAngle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The space is argument 5 here, one later than in SetRotation and SetRotationYPR, because the
  // angle takes 4.
  if (Transform* pTransform = c.TransformAt(0)) pTransform->SetRotation(AxisAngleAt(c, 1), c.SpaceAt(5));
  return 0;
}

int Rotate(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) pTransform->Rotate(EulerAt(c, 1), c.SpaceAt(4));
  return 0;
}

int RotateYPR(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) pTransform->Rotate(YawPitchRollAt(c, 1), c.SpaceAt(4));
  return 0;
}

int RotateAxisAngle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) pTransform->Rotate(AxisAngleAt(c, 1), c.SpaceAt(5));
  return 0;
}

int RotateTo(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Arguments 1 to 3 are the angles, 4 the space and 5 the number handed to RotateToward.
  if (Transform* pTransform = c.TransformAt(0)) O::RotateToward(*pTransform, EulerAt(c, 1), c.SpaceAt(4), c.Float(5));
  return 0;
}

int RotateToYPR(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) O::RotateToward(*pTransform, YawPitchRollAt(c, 1), c.SpaceAt(4), c.Float(5));
  return 0;
}

int RotateToAxisAngle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The angle at 4 shifts both the space and the last number by one, to 5 and 6.
  if (Transform* pTransform = c.TransformAt(0)) O::RotateToward(*pTransform, AxisAngleAt(c, 1), c.SpaceAt(5), c.Float(6));
  return 0;
}

int RotateAround(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Two vectors lie back to back, at 1 to 3 and 4 to 6, which makes the space argument 7.
  if (Transform* pTransform = c.TransformAt(0)) {
    // An orbit in a space that names none changes nothing, so it reads the space as it stands.
    O::RotateAround(*pTransform, c.VectorAt(1), c.VectorAt(4), O::SpaceFromNumber(c.Float(7)));
  }
  return 0;
}

int LookAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) {
    // The up direction is fixed to +y. O::Target takes the number before the space, while the
    // arguments hold them the other way round, the space at 4 and the number at 5.
    O::Target(*pTransform, c.VectorAt(1), Vector3(0.0f, 1.0f, 0.0f), c.Float(5), c.SpaceAt(4));
  }
  return 0;
}

int LookAtWithUp(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The up vector at 4 to 6 pushes the space to 7 and the number to 8, three later than in LookAt.
  if (Transform* pTransform = c.TransformAt(0)) O::Target(*pTransform, c.VectorAt(1), c.VectorAt(4), c.Float(8), c.SpaceAt(7));
  return 0;
}

int SetUniformScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  float const fScale = c.Float(1);
  // One number for three axes: 2 sets (2, 2, 2).
  if (Transform* pTransform = c.TransformAt(0)) pTransform->SetScale(Vector3(fScale, fScale, fScale));
  return 0;
}

int SetScale(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Transform* pTransform = c.TransformAt(0)) pTransform->SetScale(c.VectorAt(1));
  return 0;
}

int TransformVector(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The two spaces go on as plain integers and not through SpaceAt, so it is up to
  // O::TransformVector to interpret them. It gets a null transform for an unresolved object, and
  // its answer is written as three numbers either way.
  return c.Vector(O::TransformVector(c.TransformAt(0), c.VectorAt(1), c.IntegerAt(4), c.IntegerAt(5)));
}

int TransformPoint(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Vector(O::TransformPoint(c.TransformAt(0), c.VectorAt(1), c.IntegerAt(4), c.IntegerAt(5)));
}

// Distance and bounds ------------------------------------------------------------------------------

int GetDistanceToObject(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  Object* pOther = c.ObjectAt(1);
  // Needs both objects. Otherwise the result is nil and not 0, so that 0 remains a real distance;
  // one value is written in either case.
  if (pObject && pOther) return c.Number(O::GetDistance(pObject, pOther));
  pResults[0].SetNil();
  return 1;
}

int GetBoundingSphereRadius(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The four bounds getters write what the O:: function returns, so their default for an
  // unresolved object is chosen there and not here.
  return c.Number(O::GetBoundingSphereRadius(c.ObjectAt(0)));
}

int GetBoundingSphereCenter(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Vector(O::GetBoundingSphereCenter(c.ObjectAt(0)));
}

int GetBoundingBoxMin(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Vector(O::GetBoundingBoxMin(c.ObjectAt(0)));
}

int GetBoundingBoxMax(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Vector(O::GetBoundingBoxMax(c.ObjectAt(0)));
}

// AI models and banks ------------------------------------------------------------------------------

int AddAIModel(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The text is copied into a String for the call; removing a model, below, reports nothing back.
  return c.Boolean(O::AddAIModel(c.ObjectAt(0), c.TextAt(1)));
}

int RemoveAIModel(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  O::RemoveAIModel(c.ObjectAt(0), c.TextAt(1));
  return 0;
}

int GetAIModelCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  AIController* pController = O::GetAIController(c.ObjectAt(0));
  // Results hold numbers as floats, hence the cast; a float is exact for counts up to 16777216. No
  // controller counts as 0.
  return c.Number(static_cast<float>(pController ? pController->GetAIInstanceCount() : 0u));
}

int GetAIModelNameAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  AIController* pController = O::GetAIController(c.ObjectAt(0));
  unsigned int const iIndex = c.a.GetUInt32(1);
  // The index is checked against the count before the lookup: with 2 instances, 0 and 1 are looked
  // up and 2 gives "".
  AIInstance* pInstance = pController && iIndex < pController->GetAIInstanceCount() ? pController->GetAIInstanceAt(iIndex) : nullptr;
  return c.Text(pInstance && pInstance->GetModel() ? pInstance->GetModel()->GetName().GetBuffer() : "");
}

int HasAIModel(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(O::GetAIInstance(c.ObjectAt(0), c.TextAt(1)) != nullptr);
}

int HasAIEventHandler(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  AIInstance* pInstance = O::GetAIInstance(c.ObjectAt(0), c.TextAt(1));
  // The handler's name in argument 2 is read only once the instance and its model are known to
  // exist.
  return c.Boolean(pInstance && pInstance->GetModel() && pInstance->GetModel()->HasHandler(c.TextAt(2)));
}

// The variable by its type; the handle of a table, hash table or XML value names the variable's own,
// so that changes through it change the variable.
int GetAIVariable(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  AIInstance* pInstance = O::GetAIInstance(c.ObjectAt(0), c.TextAt(1));
  // This is the engine's own AIVariable, not the Value that results are written to. The two have
  // separate type constants, which must not be mixed up in the switch below.
  AIVariable const* pVariable = pInstance ? pInstance->GetVariable(c.TextAt(2)) : nullptr;
  // No object, no such model on it and no such variable give the same nil.
  if (!pVariable) {
    pResults[0].SetNil();
    return 1;
  }
  // Numbers, strings and booleans are written as values. The other four types are written as
  // handles, whose kind must match the pointer passed with it, since resolving a handle casts by
  // its kind.
  switch (pVariable->GetType()) {
    case AIVariable::kTypeNumber: return c.Number(pVariable->GetNumberValue());
    case AIVariable::kTypeString: return c.Text(pVariable->GetStringValue().GetBuffer());
    case AIVariable::kTypeBoolean: return c.Boolean(pVariable->GetBooleanValue());
    case AIVariable::kTypeTable: return c.Handle(Handle::kKindTable, pVariable->GetTableValue());
    case AIVariable::kTypeObject: return c.Handle(Handle::kKindObject, pVariable->GetObjectValue());
    case AIVariable::kTypeHashTable: return c.Handle(Handle::kKindHashTable, pVariable->GetHashTableValue());
    case AIVariable::kTypeXML: return c.Handle(Handle::kKindXMLObject, pVariable->GetXMLValue());
    default: pResults[0].SetNil(); return 1;
  }
}

int GetAIState(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  AIInstance* pInstance = O::GetAIInstance(c.ObjectAt(0), c.TextAt(1));
  // Without an instance a null text is handed on, where other callbacks here pass "", so
  // SetNativeResultString has to accept null.
  return c.Text(pInstance ? pInstance->GetCurrentStateName() : nullptr);
}

int SetSoundBank(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Unlike the display setters this writes a result, one boolean from the O:: function, for an
  // unresolved object too; SetAnimBank does the same.
  return c.Boolean(O::SetSoundBank(c.ObjectAt(0), c.TextAt(1)));
}

int SetAnimBank(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(O::SetAnimBank(c.ObjectAt(0), c.TextAt(1)));
}

}  // namespace Veldra::EngineCore::NativeObject
