// The native callbacks of the `dynamics` package that make bodies, set their surfaces and limits,
// push them, read and set their velocities, switch them and read their last collision. Handles
// resolve only to objects; every getter writes its whole result count, with the package's defaults
// when the object does not resolve or has no dynamics controller.

#include "HighLevel/Scripting/Dynamics/AINativeAPI_Dynamics.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Dynamics/AIScriptAPI_Dynamics_Operations.h"
#include "LowLevel/Core/Box.h"

namespace Veldra::EngineCore::NativeDynamics {

namespace {

namespace O = DynamicsOperations;
using C = DYNController;
using Value = VoxX::AIVariable;

// One callback's view of its arguments and results, built on the stack for that call. The readers
// take zero-based argument indices. The writers fill the result slots from 0 and return how many
// they filled, so a callback can return a writer's value directly as its result count.
struct Call {
  // The parameter pResults hides the member of the same name: in the initialiser the outer name is
  // the member and the inner one the parameter.
  Call(int iCount, Value const* pArguments, Value* pResults) : a(iCount, pArguments), pResults(pResults) {}

  // Asking for the object kind alone is what makes the cast valid. The result can be null.
  Object* ObjectAt(unsigned int i) const { return static_cast<Object*>(a.GetHandle(i, Handle::kKindObject)); }
  // Null stands both for a handle that does not resolve and for an object without a controller, so
  // callers need a single test.
  DYNController* ControllerAt(unsigned int i) const { return O::GetController(ObjectAt(i)); }
  // A number as itself without a call: forces and velocities read four of them a call.
  float Float(unsigned int i) const {
    // The tag must be checked before the number is touched. A value of another type goes through
    // GetFloat, which decides how it converts.
    Value const& v = a[i];
    return v.iType == Value::kTypeNumber ? v.oValue.fNumber : a.GetFloat(i);
  }
  // Takes three arguments in a row from i, so VectorAt(4) reads arguments 4, 5 and 6.
  Vector3 VectorAt(unsigned int i) const { return Vector3(Float(i), Float(i + 1), Float(i + 2)); }
  // Spaces where the script twin reads them signed: the same value inside the int range. A number
  // there is truncated without a call, as NativeFloatToUInt32 would.
  int IntegerAt(unsigned int i) const {
    Value const& v = a[i];
    // Casting a float outside the int range is undefined in C++, hence the test first. Both bounds
    // are exclusive, and 2147483648 is the first float too large for an int. NaN fails the
    // comparisons and so also takes the slower path.
    bool const bInRange = v.iType == Value::kTypeNumber && v.oValue.fNumber > -2147483648.0f && v.oValue.fNumber < 2147483648.0f;
    // The direct cast cuts towards zero: 2.9 gives 2 and -1.7 gives -1. On the other path an
    // unsigned 4294967295 becomes -1.
    return bInRange ? static_cast<int>(v.oValue.fNumber) : static_cast<int>(a.GetUInt32(i));
  }

  int Boolean(bool b) const {
    pResults[0].SetBooleanValue(b);
    return 1;
  }
  int Number(float f) const {
    pResults[0].SetNumberValue(f);
    return 1;
  }
  // Needs room for three results. The slots are written in the order x, y, z, which is the order
  // the caller receives them in.
  int Vector(Vector3 const& v) const {
    pResults[0].SetNumberValue(v.x);
    pResults[1].SetNumberValue(v.y);
    pResults[2].SetNumberValue(v.z);
    return 3;
  }
  // Writes the three slots explicitly, so the count of 3 it returns covers no slot left unset.
  int Nils() const {
    pResults[0].SetNil();
    pResults[1].SetNil();
    pResults[2].SetNil();
    return 3;
  }

  NativeArguments a;
  Value* pResults;
};

// Relies on the callback naming its parameters exactly iArgumentCount, pArguments and pResults,
// and declares the local c that the bodies below use.
#define CALL Call const c(iArgumentCount, pArguments, pResults)

// The controller's setter is a template argument, so each property needs only a one-line callback.
// The value is passed on unclamped, and is not read when there is no controller.
template <void (C::*Setter)(float)>
int SetNumber(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (DYNController* p = c.ControllerAt(0)) (p->*Setter)(c.Float(1));
  return 0;
}

// The getter must be a const member returning float. Getters of other types, such as the contact
// count, convert in a callback of their own.
template <float (C::*Getter)() const>
int GetNumber(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  DYNController const* p = c.ControllerAt(0);
  return c.Number(p ? (p->*Getter)() : 0.0f);
}

// The same pattern as SetNumber for on and off switches, with the flag in argument 1.
template <void (C::*Switch)(bool)>
int SetSwitch(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (DYNController* p = c.ControllerAt(0)) (p->*Switch)(c.a.GetBoolean(1));
  return 0;
}

// Serves both forms of a three-axis setting. With bUniform, argument 1 is used for the three axes,
// so 0.5 sets (0.5, 0.5, 0.5); otherwise arguments 1 to 3 give one axis each.
template <void (C::*Setter)(float, float, float)>
int SetTriple(int iArgumentCount, Value const* pArguments, Value* pResults, bool bUniform) {
  CALL;
  DYNController* p = c.ControllerAt(0);
  // Leaves before the numbers are read, as there is nothing to set them on.
  if (!p) return 0;
  if (bUniform) (p->*Setter)(c.Float(1), c.Float(1), c.Float(1));
  else (p->*Setter)(c.Float(1), c.Float(2), c.Float(3));
  return 0;
}

template <Vector3 const& (C::*Getter)() const>
int GetStoredVector(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  DYNController const* p = c.ControllerAt(0);
  // One branch is a reference into the controller and the other a temporary, so the conditional
  // yields a copy. It lives until Vector has written the three numbers.
  return c.Vector(p ? (p->*Getter)() : Vector3(0.0f));
}

// The object first, in its own statement (arguments of one call are read in no set order): its
// loads, one after the other along handle, entry, object and controller, are under way while the
// numbers are read.
template <void (C::*Apply)(Vector3 const&)>
int ApplyVector(int iArgumentCount, Value const* pArguments) {
  // These callbacks have no results, so the results pointer is null and none of the writers of
  // Call may be used here. The arguments are the object, x, y and z at 1 to 3, and the space at 4.
  Call const c(iArgumentCount, pArguments, nullptr);
  Object* const pObject = c.ObjectAt(0);
  O::ApplyVector<Apply>(pObject, c.VectorAt(1), c.IntegerAt(4));
  return 0;
}

template <Vector3 const& (C::*Get)() const>
int GetVector(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Resolved in its own statement first, as in ApplyVector. The space is argument 1 here, since no
  // vector comes before it.
  Object* const pObject = c.ObjectAt(0);
  return c.Vector(O::GetVector<Get>(pObject, c.IntegerAt(1)));
}

// The member pointer picks which vector of the contact is returned, so position and normal share
// one lookup and one way of failing.
int Contact(int iArgumentCount, Value const* pArguments, Value* pResults, Vector3 DYNController::Contact::*pField) {
  CALL;
  DYNController::Contact const* p = O::GetContact(c.ObjectAt(0), c.a.GetUInt32(1));
  // Nils rather than zeros let a script tell a contact that is not there from one at the origin.
  return p ? c.Vector(p->*pField) : c.Nils();
}

}  // namespace

// Bodies -------------------------------------------------------------------------------------------

int GetBodyType(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The lookup takes the object itself, so a missing object or controller is dealt with there and
  // not in this callback.
  unsigned char const iType = O::GetBodyType(c.ObjectAt(0));
  if (iType != DYNController::kBodyTypeNone) return c.Number(iType);
  // One nil and not Nils(), because this getter has a single result.
  pResults[0].SetNil();
  return 1;
}

int CreateSphereBody(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Creation is handed the object and not its controller, so an object that has no controller yet
  // is not turned away here. The boolean tells the script whether it worked.
  return c.Boolean(O::CreateSphereBody(c.ObjectAt(0), c.Float(1)));
}

int CreateBoxBody(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(O::CreateBoxBody(c.ObjectAt(0), c.VectorAt(1)));
}

int CreateCapsuleBody(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Arguments 1 and 2 are passed on in the order given. Argument 3 is a plain integer that
  // AxisFromInteger turns into the axis.
  return c.Boolean(O::CreateCapsuleBody(c.ObjectAt(0), c.Float(1), c.Float(2), O::AxisFromInteger(c.a.GetUInt32(3))));
}

int CreateCompositeBody(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return c.Boolean(O::CreateCompositeBody(c.ObjectAt(0)));
}

int AddCompositeBodySphereGeometry(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Unlike the Create callbacks, this one needs a controller that already exists. Without one the
  // && gives false and the geometry arguments are not read.
  DYNController* p = c.ControllerAt(0);
  // The script order and the controller's order differ: the single number comes first in the
  // arguments, but the vector at 2 to 4 is passed first.
  return c.Boolean(p && p->AddCompositeBodySphereGeom(c.VectorAt(2), c.Float(1)));
}

int AddCompositeBodyBoxGeometry(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  DYNController* p = c.ControllerAt(0);
  // The two vectors change places: arguments 4 to 6 are passed first and arguments 1 to 3 second.
  // Both are plain vectors, so the compiler would not notice a mix-up.
  return c.Boolean(p && p->AddCompositeBodyBoxGeom(c.VectorAt(4), c.VectorAt(1)));
}

int AddCompositeBodyCapsuleGeometry(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  DYNController* p = c.ControllerAt(0);
  // The vector at 4 to 6 is passed first, then the numbers at 1 and 2, then the axis made from
  // argument 3.
  return c.Boolean(p && p->AddCompositeBodyCapsuleGeom(c.VectorAt(4), c.Float(1), c.Float(2), O::AxisFromInteger(c.a.GetUInt32(3))));
}

int FinalizeCompositeBody(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  DYNController* p = c.ControllerAt(0);
  // Gives false without a controller; otherwise the controller's own answer is passed on.
  return c.Boolean(p && p->FinalizeCompositeBody());
}

int DestroyBody(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Object* pObject = c.ObjectAt(0);
  // The object destroys its controller, so the call goes to the object. The test makes this do
  // nothing for an object that has no controller.
  if (pObject && pObject->HasDYNController()) pObject->DestroyDYNController();
  return 0;
}

int SetOffset(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (DYNController* p = c.ControllerAt(0)) p->SetBodyOffset(c.VectorAt(1));
  return 0;
}

int GetOffset(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetStoredVector<&C::GetBodyOffset>(iArgumentCount, pArguments, pResults);
}

// Surfaces, damping and limits ---------------------------------------------------------------------

int SetMass(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetNumber<&C::SetMass>(iArgumentCount, pArguments, pResults);
}
int GetMass(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetMass>(iArgumentCount, pArguments, pResults);
}
int SetFriction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetNumber<&C::SetFriction>(iArgumentCount, pArguments, pResults);
}
int GetFriction(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetFriction>(iArgumentCount, pArguments, pResults);
}
int SetBounce(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetNumber<&C::SetBounce>(iArgumentCount, pArguments, pResults);
}
int GetBounce(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetBounce>(iArgumentCount, pArguments, pResults);
}
int SetBounceThreshold(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetNumber<&C::SetBounceThreshold>(iArgumentCount, pArguments, pResults);
}
int GetBounceThreshold(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetBounceThreshold>(iArgumentCount, pArguments, pResults);
}
int SetLinearDamping(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // True spreads the single argument over the three axes; the Ex form below passes false and reads
  // three numbers for the same controller setter.
  return SetTriple<&C::SetLinearDamping>(iArgumentCount, pArguments, pResults, true);
}
int SetLinearDampingEx(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetTriple<&C::SetLinearDamping>(iArgumentCount, pArguments, pResults, false);
}
int GetLinearDamping(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetStoredVector<&C::GetLinearDamping>(iArgumentCount, pArguments, pResults);
}
int SetAngularDamping(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetTriple<&C::SetAngularDamping>(iArgumentCount, pArguments, pResults, true);
}
int SetAngularDampingEx(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetTriple<&C::SetAngularDamping>(iArgumentCount, pArguments, pResults, false);
}
int GetAngularDamping(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetStoredVector<&C::GetAngularDamping>(iArgumentCount, pArguments, pResults);
}
int SetAngularSpeedLimit(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // What the script calls a speed limit is the controller's velocity limit; there is a single
  // number for the three axes together.
  return SetNumber<&C::SetAngularVelocityLimit>(iArgumentCount, pArguments, pResults);
}
int SetLinearSpeedLimit(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetNumber<&C::SetLinearVelocityLimit>(iArgumentCount, pArguments, pResults);
}

int SetGuardBox(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Arguments 1 to 3 and 4 to 6 form the two vectors of the box, passed on in that order with no
  // sorting here.
  if (DYNController* p = c.ControllerAt(0)) p->SetGuardBox(Box(c.VectorAt(1), c.VectorAt(4)));
  return 0;
}

// Forces and velocities ----------------------------------------------------------------------------

int AddForce(int iArgumentCount, Value const* pArguments, Value*) {
  // Forces and torques go to the Constant methods, while the impulses below go to the Ponctual
  // ones; arguments and handling of the space are the same for both groups.
  return ApplyVector<&C::AddConstantForce>(iArgumentCount, pArguments);
}
int AddTorque(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyVector<&C::AddConstantTorque>(iArgumentCount, pArguments);
}
int AddLinearImpulse(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyVector<&C::AddPonctualForce>(iArgumentCount, pArguments);
}
int AddAngularImpulse(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyVector<&C::AddPonctualTorque>(iArgumentCount, pArguments);
}
int SetAngularVelocity(int iArgumentCount, Value const* pArguments, Value*) {
  // Setting a velocity shares the path of the forces, so it too takes a space in argument 4.
  return ApplyVector<&C::SetAngularVelocity>(iArgumentCount, pArguments);
}
int SetLinearVelocity(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyVector<&C::SetLinearVelocity>(iArgumentCount, pArguments);
}
int GetAngularVelocity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetVector<&C::GetAngularVelocity>(iArgumentCount, pArguments, pResults);
}
int GetLinearVelocity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetVector<&C::GetLinearVelocity>(iArgumentCount, pArguments, pResults);
}

int GetLinearSpeed(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  DYNController const* p = c.ControllerAt(0);
  // The length of the controller's velocity vector: (3, 4, 0) gives 5. No space argument is read,
  // unlike in GetLinearVelocity.
  return c.Number(p ? p->GetLinearVelocity().Length() : 0.0f);
}

// Switches and idling ------------------------------------------------------------------------------

int EnableDynamics(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetSwitch<&C::EnableDynamics>(iArgumentCount, pArguments, pResults);
}
int EnableCollisions(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetSwitch<&C::EnableCollisions>(iArgumentCount, pArguments, pResults);
}
int EnableRotations(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetSwitch<&C::EnableRotations>(iArgumentCount, pArguments, pResults);
}
int EnableGuardBox(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetSwitch<&C::EnableGuardBox>(iArgumentCount, pArguments, pResults);
}
int EnableGravity(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetSwitch<&C::EnableGravity>(iArgumentCount, pArguments, pResults);
}
int EnableAutoIdle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetSwitch<&C::EnableAutoIdle>(iArgumentCount, pArguments, pResults);
}
int SetAutoIdleLinearThreshold(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetNumber<&C::SetAutoIdleLinearThreshold>(iArgumentCount, pArguments, pResults);
}
int SetAutoIdleAngularThreshold(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetNumber<&C::SetAutoIdleAngularThreshold>(iArgumentCount, pArguments, pResults);
}
int SetAutoIdleTime(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return SetNumber<&C::SetAutoIdleTime>(iArgumentCount, pArguments, pResults);
}
int SetIdle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Sets the idle state directly through the same path as the switches; the thresholds and the
  // time above are separate values on the controller.
  return SetSwitch<&C::SetIdle>(iArgumentCount, pArguments, pResults);
}

int IsIdle(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Asks through the object, so the answer for an object without a controller comes from the
  // shared operation and not from a fallback here.
  return c.Boolean(O::IsIdle(c.ObjectAt(0)));
}

// The last collision -------------------------------------------------------------------------------

int GetLastCollisionTime(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetNumber<&C::GetLastCollisionTime>(iArgumentCount, pArguments, pResults);
}

int GetLastCollisionContactCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  DYNController const* p = c.ControllerAt(0);
  // Converted because Number writes a float. It bounds the index of the two callbacks below: a
  // count of 3 allows 0 to 2.
  return c.Number(p ? static_cast<float>(p->GetLastCollisionContactCount()) : 0.0f);
}

// A contact index outside the list (-1 reads as 4294967295) gives three nils, as no controller does.
int GetLastCollisionContactPositionAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return Contact(iArgumentCount, pArguments, pResults, &DYNController::Contact::vPosition);
}

int GetLastCollisionContactNormalAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  // Uses the same lookup as the position, so the same index names the same contact as long as the
  // controller's last collision has not changed between the two calls.
  return Contact(iArgumentCount, pArguments, pResults, &DYNController::Contact::vNormal);
}

}  // namespace Veldra::EngineCore::NativeDynamics
