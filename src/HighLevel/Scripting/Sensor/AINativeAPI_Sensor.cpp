// The native callbacks of the `sensor` package. Handles resolve only to objects, and an object
// without sensors in its type has none. An index is truncated and read unsigned, so -1 names no
// sensor; identifiers and shape types keep the low byte of their truncated number. Without the
// sensor setters do nothing and getters answer nil (three nils for points and sizes), but the count
// answers 0 and the active flag false.

#include "HighLevel/Scripting/Sensor/AINativeAPI_Sensor.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "HighLevel/Scripting/Sensor/AIScriptAPI_Sensor_Operations.h"
#include "LowLevel/Core/Sphere.h"

namespace Veldra::EngineCore::NativeSensor {

namespace {

namespace O = SensorOperations;
using Sensors = ObjectSensorAttributes;
using Value = VoxX::AIVariable;

// Reads the object handle once and gives the callbacks below their argument readers and result
// writers. The writers return the number of values they stored, and the callbacks pass that number
// on as their own return value, so the count and the filled slots have to agree.
struct Call {
  Call(int iCount, Value const* pArguments, Value* pResults) : a(iCount, pArguments), pResults(pResults) {
    // Set in the body because it needs `a`, which the initialiser list has built by then. The kind
    // asked for is what makes the cast to Object valid.
    pObject = static_cast<Object*>(a.GetHandle(0, Handle::kKindObject));
  }

  // Native arguments count from 0, so 1 is the second argument, the one the Lua binding finds at
  // stack position 2.
  unsigned int Index() const { return a.GetUInt32(1); }
  // The sensors when argument 1 names one of them.
  Sensors* SensorsAt() const { return O::GetSensorsAt(pObject, Index()); }
  // Takes three arguments in a row: VectorAt(2) uses 2, 3 and 4, which is why the setters that
  // also take a space read it from 5.
  Vector3 VectorAt(unsigned int i) const { return Vector3(a.GetFloat(i), a.GetFloat(i + 1), a.GetFloat(i + 2)); }
  Transform::Space SpaceAt(unsigned int i) const { return ObjectOperations::SpaceFromNumber(a.GetFloat(i)); }

  int Boolean(bool b) const {
    pResults[0].SetBooleanValue(b);
    return 1;
  }
  int Number(float f) const {
    pResults[0].SetNumberValue(f);
    return 1;
  }
  int Nil() const {
    pResults[0].SetNil();
    return 1;
  }
  // The point, or three nils when there was none.
  int Vector(bool bFound, Vector3 const& v) const {
    // The vector is ignored when nothing was found, so a caller's zero start value is not mistaken
    // for a real point. Three slots are filled either way and the result count stays 3.
    if (!bFound) {
      for (int i = 0; i < 3; ++i) pResults[i].SetNil();
      return 3;
    }
    pResults[0].SetNumberValue(v.x);
    pResults[1].SetNumberValue(v.y);
    pResults[2].SetNumberValue(v.z);
    return 3;
  }

  NativeArguments a;
  Value* pResults;
  Object* pObject;
};

// Relies on the callback's parameters having exactly these names. The object is const, so the
// result writers must be const members; they can still write because only the pointer is const,
// not the values behind it.
#define CALL Call const c(iArgumentCount, pArguments, pResults)

}  // namespace

int GetCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Sensors const* p = O::GetSensors(c.pObject);
  // The count travels as a float, which holds whole numbers exactly up to 16777216.
  return c.Number(static_cast<float>(p ? p->GetSensorCount() : 0u));
}

int SetActiveAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // SensorsAt has compared the index with the count before the setter uses it. Index() reads the
  // same argument again and so gives the same number.
  if (Sensors* p = c.SensorsAt()) p->SetSensorActiveAt(c.Index(), c.a.GetBoolean(2));
  return 0;
}

int IsActiveAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Sensors const* p = c.SensorsAt();
  // The null test comes first, so a missing sensor yields false without reaching the attributes.
  return c.Boolean(p && p->IsSensorActiveAt(c.Index()));
}

int SetAllActive(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // There is no index in this call, so the flag is argument 1 and not 2 as in SetActiveAt.
  O::SetAllActive(c.pObject, c.a.GetBoolean(1));
  return 0;
}

int RemoveAll(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  O::RemoveAll(c.pObject);
  return 0;
}

int RemoveAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // The index goes on unchecked because the operation does more than remove one sensor: it also
  // drops the attributes once no sensor is left.
  O::RemoveAt(c.pObject, c.Index());
  return 0;
}

int Add(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // With the low byte kept, 258 arrives as 2, the same shape type as the box constant.
  return c.Boolean(O::Add(c.pObject, c.a.GetUInt8(1)));
}

int GetIDAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Sensors const* p = c.SensorsAt();
  return p ? c.Number(p->GetSensorIDAt(c.Index())) : c.Nil();
}

int SetIDAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  if (Sensors* p = c.SensorsAt()) p->SetSensorIDAt(c.Index(), c.a.GetUInt8(2));
  return 0;
}

int GetShapeTypeAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Sensors const* p = c.SensorsAt();
  return p ? c.Number(p->GetSensorShapeTypeAt(c.Index())) : c.Nil();
}

int SetSphereCenterAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Arguments 2 to 4 are the point and 5 is the space it is given in; the operation converts it to
  // the object's frame before storing it.
  O::SetSphereCenter(c.pObject, c.Index(), c.VectorAt(2), c.SpaceAt(5));
  return 0;
}

int SetSphereRadiusAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  O::SetSphereRadius(c.pObject, c.Index(), c.a.GetFloat(2));
  return 0;
}

int GetSphereCenterAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Vector3 v(0.0f);
  // The operation writes v only when the sensor exists, and bFound tells Vector which case it has.
  bool const bFound = O::GetSphereCenter(c.pObject, c.Index(), c.SpaceAt(2), v);
  return c.Vector(bFound, v);
}

int GetSphereRadiusAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Sensors const* p = c.SensorsAt();
  // The radius is handed out as stored, in local units. Unlike the centre it takes no space
  // argument and does not pass through the object's transform.
  return p ? c.Number(p->GetSensorLocalSphereAt(c.Index()).GetRadius()) : c.Nil();
}

int SetBoxCenterAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  O::SetBoxCenter(c.pObject, c.Index(), c.VectorAt(2), c.SpaceAt(5));
  return 0;
}

int SetBoxSizeAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  O::SetBoxSize(c.pObject, c.Index(), c.VectorAt(2));
  return 0;
}

int GetBoxCenterAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Vector3 v(0.0f);
  bool const bFound = O::GetBoxCenter(c.pObject, c.Index(), c.SpaceAt(2), v);
  return c.Vector(bFound, v);
}

int GetBoxSizeAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  Vector3 v(0.0f);
  // No space is read here: a size stays in local units, whereas GetBoxCenterAt converts its point.
  bool const bFound = O::GetBoxSize(c.pObject, c.Index(), v);
  return c.Vector(bFound, v);
}

}  // namespace Veldra::EngineCore::NativeSensor
