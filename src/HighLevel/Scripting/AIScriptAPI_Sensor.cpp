/*
 * Lets Lua scripts count, add, remove, switch and reshape the sensors of an object. A call arrives
 * through a row of kFunctions, finds the object from argument 1 and usually a sensor index from
 * argument 2, then works on the object's ObjectSensorAttributes. Add makes those attributes when
 * they are missing, and the removing calls drop them once no sensor is left. Shapes are held in
 * the object's own frame, so centres are converted on the way in and out, while radii and sizes
 * pass unconverted. Without a matching sensor, setters do nothing and getters answer nil, zero or
 * false.
 */
#include "HighLevel/Scripting/AIScriptAPI_Sensor.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Object/Transform.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Sphere.h"

namespace Veldra::EngineCore {

AIScriptAPI_Sensor AIScriptAPI_Sensor::oThePackage;

namespace {

using B = ScriptBinding;
using Sensors = ObjectSensorAttributes;

Object* ReadObject(lua_State* L, int i) { return static_cast<Object*>(B::ReadHandle(L, i, Handle::kKindObject)); }

// The sensors of the object of argument 1; null without them.
Sensors* ReadSensors(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  // The null test comes first and the type test second, so one null result covers both a missing
  // object and an object without sensors.
  return pObject && pObject->IsKindOf(Object::kTypeSensor) ? pObject->GetSensorAttributes() : nullptr;
}

// The sensors and the index of argument 2 when it names a sensor.
Sensors* ReadSensorAt(lua_State* L, unsigned int& iIndex) {
  Sensors* p = ReadSensors(L);
  // The index is written even when null is returned, so callers must go by the pointer. With 3
  // sensors, index 2 passes and index 3 gives null.
  iIndex = B::ReadUnsigned(L, 2);
  return p && iIndex < p->GetSensorCount() ? p : nullptr;
}

// 0 global, 1 parent, anything else the object's own frame.
Transform::Space ReadSpace(lua_State* L, int i) {
  int const iSpace = B::ReadInteger(L, i);
  return iSpace == 0 ? Transform::kSpaceGlobal : (iSpace == 1 ? Transform::kSpaceParent : Transform::kSpaceLocal);
}

// The transform changes v in place, which is why it is taken by value. A point already in the
// object's own frame comes back as it was. The object must not be null.
Vector3 ToLocal(Object const* pObject, Vector3 v, Transform::Space eSpace) {
  Transform const& o = pObject->GetTransform();
  if (eSpace == Transform::kSpaceGlobal) o.GlobalToLocal(v, true, true, true, true);
  else if (eSpace == Transform::kSpaceParent) o.ParentToLocal(v, true, true, true, true);
  return v;
}

// The reverse of ToLocal: the getters use it to hand a stored centre back in the space the script
// asks for.
Vector3 FromLocal(Object const* pObject, Vector3 v, Transform::Space eSpace) {
  Transform const& o = pObject->GetTransform();
  if (eSpace == Transform::kSpaceGlobal) o.LocalToGlobal(v, true, true, true, true);
  else if (eSpace == Transform::kSpaceParent) o.LocalToParent(v, true, true, true, true);
  return v;
}

Vector3 ReadVector(lua_State* L, int i) { return Vector3(B::ReadNumber(L, i), B::ReadNumber(L, i + 1), B::ReadNumber(L, i + 2)); }

// Lua receives the values in the order they are pushed, and the returned 3 tells it how many there
// are.
int PushVector(lua_State* L, Vector3 const& v) {
  B::PushNumber(L, v.x);
  B::PushNumber(L, v.y);
  B::PushNumber(L, v.z);
  return 3;
}

// Lets a failed getter return as many values as a successful one, so a script that unpacks three
// results gets three nils.
int PushNils(lua_State* L, int n) {
  for (int i = 0; i < n; ++i) B::PushNil(L);
  return n;
}

int GetCount(lua_State* L) {
  Sensors* p = ReadSensors(L);
  B::PushUnsigned(L, p ? p->GetSensorCount() : 0u);
  return 1;
}

int SetActiveAt(lua_State* L) {
  unsigned int i = 0;
  if (Sensors* p = ReadSensorAt(L, i)) p->SetSensorActiveAt(i, B::ReadBoolean(L, 3));
  return 0;
}

// False stands both for an inactive sensor and for one that does not exist.
int IsActiveAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  B::PushBoolean(L, p && p->IsSensorActiveAt(i));
  return 1;
}

// There is no index here, so the flag is argument 2 and not 3 as in SetActiveAt.
int SetAllActive(lua_State* L) {
  Sensors* p = ReadSensors(L);
  if (!p) return 0;
  bool const bActive = B::ReadBoolean(L, 2);
  for (unsigned int i = 0; i < p->GetSensorCount(); ++i) p->SetSensorActiveAt(i, bActive);
  return 0;
}

int RemoveAll(lua_State* L) {
  if (Sensors* p = ReadSensors(L)) {
    // The sensors go before the attributes that hold them. The owner is reached through p, so p
    // must not be used after DestroyAttributes.
    p->DestroyAllSensors();
    p->GetObject()->DestroyAttributes(Object::kTypeSensor);
  }
  return 0;
}

// Also an index past the end lets go of attributes that hold no sensor.
int RemoveAt(lua_State* L) {
  Sensors* p = ReadSensors(L);
  if (!p) return 0;
  unsigned int const i = B::ReadUnsigned(L, 2);
  if (i < p->GetSensorCount()) p->DestroySensorAt(i);
  // The count is read again after the removal: with one sensor and index 0 it falls from 1 to 0,
  // and the attributes go too.
  if (p->GetSensorCount() == 0) p->GetObject()->DestroyAttributes(Object::kTypeSensor);
  return 0;
}

// The shape type is kept as given, also when it names no shape.
int Add(lua_State* L) {
  Object* pObject = ReadObject(L, 1);
  bool bOK = false;
  if (pObject) {
    // Only the low 8 bits survive the cast, so 257 is stored as 1.
    unsigned char const iShape = static_cast<unsigned char>(B::ReadInteger(L, 2));
    if (!pObject->IsKindOf(Object::kTypeSensor)) pObject->CreateSensorAttributes();
    // The type is tested again because creating the attributes may have failed; the script then
    // gets false.
    Sensors* p = pObject->IsKindOf(Object::kTypeSensor) ? pObject->GetSensorAttributes() : nullptr;
    unsigned int iIndex = 0;
    if (p && p->CreateSensor(iIndex)) {
      p->SetSensorShapeTypeAt(iIndex, iShape);
      bOK = true;
    }
  }
  B::PushBoolean(L, bOK);
  return 1;
}

int GetIDAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return PushNils(L, 1);
  B::PushUnsigned(L, p->GetSensorIDAt(i));
  return 1;
}

// The ID is cut to one byte: 255 stays 255, 256 becomes 0 and 300 becomes 44.
int SetIDAt(lua_State* L) {
  unsigned int i = 0;
  if (Sensors* p = ReadSensorAt(L, i)) p->SetSensorIDAt(i, static_cast<unsigned char>(B::ReadInteger(L, 3)));
  return 0;
}

int GetShapeTypeAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return PushNils(L, 1);
  B::PushUnsigned(L, p->GetSensorShapeTypeAt(i));
  return 1;
}

int SetSphereCenterAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return 0;
  // Argument 6 names the space of the point in arguments 3 to 5. The sphere is replaced as a
  // whole, so the old radius is read back and passed on.
  Vector3 const vCentre = ToLocal(p->GetObject(), ReadVector(L, 3), ReadSpace(L, 6));
  p->SetSensorLocalSphereAt(i, Sphere(vCentre, p->GetSensorLocalSphereAt(i).GetRadius()));
  return 0;
}

// Keeps the centre and takes the radius in the object's local units, without any conversion.
int SetSphereRadiusAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (p) p->SetSensorLocalSphereAt(i, Sphere(p->GetSensorLocalSphereAt(i).GetCenter(), B::ReadNumber(L, 3)));
  return 0;
}

int GetSphereCenterAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return PushNils(L, 3);
  return PushVector(L, FromLocal(p->GetObject(), p->GetSensorLocalSphereAt(i).GetCenter(), ReadSpace(L, 3)));
}

int GetSphereRadiusAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return PushNils(L, 1);
  B::PushNumber(L, p->GetSensorLocalSphereAt(i).GetRadius());
  return 1;
}

// The box keeps its size and is centred on the point.
int SetBoxCenterAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return 0;
  Vector3 const vCentre = ToLocal(p->GetObject(), ReadVector(L, 3), ReadSpace(L, 6));
  Box const oBox = p->GetSensorLocalBoxAt(i);
  // Both corners move by the same offset, which keeps the size: a box from 0 to 2 on x has its
  // centre at 1, so a new centre of 5 moves it by 4, to 4 to 6.
  Vector3 const vMove = vCentre - oBox.GetCenter();
  p->SetSensorLocalBoxAt(i, Box(oBox.GetMin() + vMove, oBox.GetMax() + vMove));
  return 0;
}

// Around the current centre, in local units; negative sizes put the minimum corner above the maximum.
int SetBoxSizeAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return 0;
  Vector3 const vCentre = p->GetSensorLocalBoxAt(i).GetCenter();
  // Half the size goes to each side: size 4 around centre 1 gives -1 to 3.
  Vector3 const vHalf = ReadVector(L, 3) * 0.5f;
  p->SetSensorLocalBoxAt(i, Box(vCentre - vHalf, vCentre + vHalf));
  return 0;
}

int GetBoxCenterAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return PushNils(L, 3);
  return PushVector(L, FromLocal(p->GetObject(), p->GetSensorLocalBoxAt(i).GetCenter(), ReadSpace(L, 3)));
}

// The size is in local units, as SetBoxSizeAt takes it, so there is no space argument.
int GetBoxSizeAt(lua_State* L) {
  unsigned int i = 0;
  Sensors* p = ReadSensorAt(L, i);
  if (!p) return PushNils(L, 3);
  return PushVector(L, p->GetSensorLocalBoxAt(i).GetSize());
}

// Each row pairs the script's name for a function with its C++ binding, followed by the names of
// its results and arguments. The argument order must match the stack indices the binding reads.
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
// Stops the build when a row is added or lost without this number being changed too.
static_assert(sizeof(kFunctions) / sizeof(kFunctions[0]) == 18);

// Values are given as the bit patterns of floats, so a new constant needs its float encoding and
// not the plain integer.
ScriptAPIConstant const kConstants[] = {
    {"kShapeTypeBox", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},     // 2
    {"kShapeTypeSphere", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
};

}  // namespace

unsigned int AIScriptAPI_Sensor::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

unsigned int AIScriptAPI_Sensor::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is not checked: it must be below GetFunctionCount().
ScriptAPIFunction const* AIScriptAPI_Sensor::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

ScriptAPIConstant const* AIScriptAPI_Sensor::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
