/*
 * Exposes the sensor operations to Lua and describes them to the engine as a package. The bindings
 * take the object from stack position 1 and, where one sensor is meant, its index from position 2.
 * They then either call SensorOperations or use the sensors that ReadSensorAt has already checked.
 * Results are pushed on the Lua stack and the returned number tells Lua how many there are;
 * setters return 0. Two tables tie the script names to these functions and constants, and the
 * package class hands out their entries by index.
 */
#include "HighLevel/Scripting/Sensor/AIScriptAPI_Sensor.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/Sensor/AIScriptAPI_Sensor_Operations.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore {

AIScriptAPI_Sensor AIScriptAPI_Sensor::oThePackage;

namespace {

using B = ScriptBinding;
using Sensors = ObjectSensorAttributes;
namespace O = SensorOperations;

// The handle is resolved for the object kind, which is what makes the cast valid. The result may
// be null; the operations accept that, so the bindings pass it on untested.
Object* ReadObject(lua_State* L) { return static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject)); }

// The sensors and the index of argument 2 when it names a sensor.
Sensors* ReadSensorAt(lua_State* L, unsigned int& iIndex) {
  // Written even when the result is null, so a caller must test the pointer before using the
  // index. A negative number read as unsigned becomes a very large index and fails the comparison
  // with the count.
  iIndex = B::ReadUnsigned(L, 2);
  return O::GetSensorsAt(ReadObject(L), iIndex);
}

// 0 global, 1 parent, anything else the object's own frame.
Transform::Space ReadSpace(lua_State* L, int i) {
  int const iSpace = B::ReadInteger(L, i);
  // For example, 0 gives global, 1 gives parent, and 2, 7 or -1 all give local, so an unknown
  // number is not an error.
  return iSpace == 0 ? Transform::kSpaceGlobal : (iSpace == 1 ? Transform::kSpaceParent : Transform::kSpaceLocal);
}

int GetCount(lua_State* L) {
  Sensors* p = O::GetSensors(ReadObject(L));
  // Null sensors count as 0 here, while the getters for a single sensor answer nil.
  B::PushUnsigned(L, p ? p->GetSensorCount() : 0u);
  return 1;
}

int SetActiveAt(lua_State* L) {
  unsigned int i = 0;
  // Argument 3 is read only once the sensor is known to exist; otherwise the call ends without a
  // change.
  if (Sensors* p = ReadSensorAt(L, i)) p->SetSensorActiveAt(i, B::ReadBoolean(L, 3));
  return 0;
}

int IsActiveAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  // The && keeps the attributes from being used when p is null, and the script then gets false
  // rather than nil.
  B::PushBoolean(L, p && p->IsSensorActiveAt(i));
  return 1;
}

int SetAllActive(lua_State* L) {
  O::SetAllActive(ReadObject(L), B::ReadBoolean(L, 2));
  return 0;
}

int RemoveAll(lua_State* L) {
  O::RemoveAll(ReadObject(L));
  return 0;
}

int RemoveAt(lua_State* L) {
  O::RemoveAt(ReadObject(L), B::ReadUnsigned(L, 2));
  return 0;
}

// The shape type is kept as given, also when it names no shape.
int Add(lua_State* L) {
  // The cast keeps the low byte, so 257 becomes 1, the sphere constant. The pushed flag is the
  // script's way to learn that no sensor was made.
  B::PushBoolean(L, O::Add(ReadObject(L), static_cast<unsigned char>(B::ReadUnsigned(L, 2))));
  return 1;
}

int GetIDAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  // PushNils supplies the return value here, so the script receives one nil in place of the ID.
  if (!p) return B::PushNils(L, 1);
  B::PushUnsigned(L, p->GetSensorIDAt(i));
  return 1;
}

int SetIDAt(lua_State* L) {
  unsigned int i = 0;
  // IDs are one byte wide: 256 is stored as 0 and 300 as 44.
  if (Sensors* p = ReadSensorAt(L, i)) p->SetSensorIDAt(i, static_cast<unsigned char>(B::ReadUnsigned(L, 3)));
  return 0;
}

int GetShapeTypeAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return B::PushNils(L, 1);
  B::PushUnsigned(L, p->GetSensorShapeTypeAt(i));
  return 1;
}

int SetSphereCenterAt(lua_State* L) {
  // The point takes positions 3 to 5, which puts the space at 6. The reads use fixed positions, so
  // the order in which the compiler evaluates these arguments does not matter.
  O::SetSphereCenter(ReadObject(L), B::ReadUnsigned(L, 2), B::ReadVector(L, 3), ReadSpace(L, 6));
  return 0;
}

int SetSphereRadiusAt(lua_State* L) {
  O::SetSphereRadius(ReadObject(L), B::ReadUnsigned(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int GetSphereCenterAt(lua_State* L) {
  Vector3 v(0.0f);
  // Three nils match the three coordinates of the success case, so a script assigning x, y, z gets
  // the same number of values either way.
  if (!O::GetSphereCenter(ReadObject(L), B::ReadUnsigned(L, 2), ReadSpace(L, 3), v)) return B::PushNils(L, 3);
  return B::PushVector(L, v);
}

int GetSphereRadiusAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return B::PushNils(L, 1);
  // Local units, as stored: the object's transform is not applied to the radius.
  B::PushNumber(L, p->GetSensorLocalSphereAt(i).GetRadius());
  return 1;
}

int SetBoxCenterAt(lua_State* L) {
  O::SetBoxCenter(ReadObject(L), B::ReadUnsigned(L, 2), B::ReadVector(L, 3), ReadSpace(L, 6));
  return 0;
}

int SetBoxSizeAt(lua_State* L) {
  O::SetBoxSize(ReadObject(L), B::ReadUnsigned(L, 2), B::ReadVector(L, 3));
  return 0;
}

int GetBoxCenterAt(lua_State* L) {
  Vector3 v(0.0f);
  if (!O::GetBoxCenter(ReadObject(L), B::ReadUnsigned(L, 2), ReadSpace(L, 3), v)) return B::PushNils(L, 3);
  return B::PushVector(L, v);
}

int GetBoxSizeAt(lua_State* L) {
  Vector3 v(0.0f);
  if (!O::GetBoxSize(ReadObject(L), B::ReadUnsigned(L, 2), v)) return B::PushNils(L, 3);
  return B::PushVector(L, v);
}

// An entry holds the script name, the C function, then the result names and the argument names.
// The argument names follow the stack positions read by the binding, so both must change together.
ScriptAPIFunction const kFunctions[] = {
    {"getCount", &GetCount, "nCount", "hObject", "", 0},
    {"setActiveAt", &SetActiveAt, "", "hObject, nIndex, bActive", "", 0},
    {"isActiveAt", &IsActiveAt, "bActive", "hObject, nIndex", "", 0},
    {"setAllActive", &SetAllActive, "", "hObject, bActive", "", 0},
    {"removeAll", &RemoveAll, "", "hObject", "", 0},
    {"removeAt", &RemoveAt, "", "hObject, nIndex", "", 0},
    {"add", &Add, "bOK", "hObject, kShapeType", "", 0},
    {"getIDAt", &GetIDAt, "nID", "hObject, nIndex", "", 0},
    {"setIDAt", &SetIDAt, "", "hObject, nIndex, nID", "", 0},
    {"getShapeTypeAt", &GetShapeTypeAt, "kShapeType", "hObject, nIndex", "", 0},
    {"setSphereCenterAt", &SetSphereCenterAt, "", "hObject, nIndex, x, y, z, kSpace", "", 0},
    {"setSphereRadiusAt", &SetSphereRadiusAt, "", "hObject, nIndex, nRadius", "", 0},
    {"getSphereCenterAt", &GetSphereCenterAt, "x, y, z", "hObject, nIndex, kSpace", "", 0},
    {"getSphereRadiusAt", &GetSphereRadiusAt, "nRadius", "hObject, nIndex", "", 0},
    {"setBoxCenterAt", &SetBoxCenterAt, "", "hObject, nIndex, x, y, z, kSpace", "", 0},
    {"setBoxSizeAt", &SetBoxSizeAt, "", "hObject, nIndex, sx, sy, sz", "", 0},
    {"getBoxCenterAt", &GetBoxCenterAt, "x, y, z", "hObject, nIndex, kSpace", "", 0},
    {"getBoxSizeAt", &GetBoxSizeAt, "sx, sy, sz", "hObject, nIndex", "", 0},
};
// Stops the build when an entry is added or dropped without updating the number.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 18);

// The values are given as the bits of 32-bit floats. 0x40000000 has exponent field 128 and no
// fraction, so 2^(128-127) = 2; 0x3F800000 has 127, so 2^0 = 1. These are the numbers `add` takes
// as its shape type.
ScriptAPIConstant const kConstants[] = {
    {"kShapeTypeBox", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},     // 2
    {"kShapeTypeSphere", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
};

}  // namespace

// Computed from the table, so it follows any change to the entries.
unsigned int AIScriptAPI_Sensor::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

unsigned int AIScriptAPI_Sensor::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is used as it comes: the caller must keep it below GetFunctionCount(). The pointer
// refers to the static table and is not to be freed.
ScriptAPIFunction const* AIScriptAPI_Sensor::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

ScriptAPIConstant const* AIScriptAPI_Sensor::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
