/*
 * Finds, creates, removes and edits an object's sensors for both the script and the native
 * callers. The calls start from GetSensors or GetSensorsAt, whose null result stands for a missing
 * object, missing sensors or, in the second, an index out of range. Shapes are stored in the
 * object's local frame, so points are converted on the way in and out while sizes and radii are
 * not. Edits read the stored shape, change one part and write the whole shape back.
 */
#include "HighLevel/Scripting/Sensor/AIScriptAPI_Sensor_Operations.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Sphere.h"

namespace Veldra::EngineCore::SensorOperations {

namespace {

using Sensors = ObjectSensorAttributes;

// Dereferences the object, so callers first get a non-null result from GetSensorsAt, which implies
// a non-null object.
Vector3 ToLocal(Object* pObject, Vector3 const& v, Transform::Space eSpace) {
  return ObjectOperations::TransformPoint(&pObject->GetTransform(), v, eSpace, Transform::kSpaceLocal);
}

Vector3 FromLocal(Object* pObject, Vector3 const& v, Transform::Space eSpace) {
  return ObjectOperations::TransformPoint(&pObject->GetTransform(), v, Transform::kSpaceLocal, eSpace);
}

}  // namespace

Sensors* GetSensors(Object const* pObject) {
  // The type bit decides, and the attributes are asked for only when it is set.
  return pObject && (pObject->GetType() & Object::kTypeSensor) ? pObject->GetSensorAttributes() : nullptr;
}

Sensors* GetSensorsAt(Object const* pObject, unsigned int iIndex) {
  Sensors* p = GetSensors(pObject);
  // With 3 sensors the indexes 0 to 2 pass; -1 read unsigned is 4294967295 and fails, so no
  // separate test for negatives is needed.
  return p && iIndex < p->GetSensorCount() ? p : nullptr;
}

bool Add(Object* pObject, unsigned char iShapeType) {
  if (!pObject) return false;
  // Attributes are created only when there are none, so sensors already present stay as they are.
  if (!GetSensors(pObject) && !pObject->CreateAttributes(Object::kTypeSensor)) return false;
  Sensors* p = GetSensors(pObject);
  unsigned int iIndex = 0;
  // Fetched and tested again because the attributes may have been created just above. CreateSensor
  // reports the new sensor's index, which the shape type below needs.
  if (!p || !p->CreateSensor(iIndex)) return false;
  p->SetSensorShapeTypeAt(iIndex, iShapeType);
  return true;
}

void RemoveAt(Object* pObject, unsigned int iIndex) {
  Sensors* p = GetSensors(pObject);
  if (!p) return;
  p->DestroySensorAt(iIndex);
  // Has to follow the removal, since the count tested is the one left over. p must not be used
  // after this.
  if (p->GetSensorCount() == 0) pObject->DestroyAttributes(Object::kTypeSensor);
}

void RemoveAll(Object* pObject) {
  if (Sensors* p = GetSensors(pObject)) {
    p->DestroyAllSensors();
    pObject->DestroyAttributes(Object::kTypeSensor);
  }
}

void SetAllActive(Object* pObject, bool bActive) {
  if (Sensors* p = GetSensors(pObject)) {
    for (unsigned int i = 0; i < p->GetSensorCount(); ++i) p->SetSensorActiveAt(i, bActive);
  }
}

void SetSphereCenter(Object* pObject, unsigned int iIndex, Vector3 const& vPoint, Transform::Space eSpace) {
  Sensors* p = GetSensorsAt(pObject, iIndex);
  if (!p) return;
  // The setter replaces the whole sphere, so the radius is read first and written back with the
  // new centre.
  float const fRadius = p->GetSensorLocalSphereAt(iIndex).GetRadius();
  p->SetSensorLocalSphereAt(iIndex, Sphere(ToLocal(pObject, vPoint, eSpace), fRadius));
}

void SetSphereRadius(Object* pObject, unsigned int iIndex, float fRadius) {
  if (Sensors* p = GetSensorsAt(pObject, iIndex)) {
    p->SetSensorLocalSphereAt(iIndex, Sphere(p->GetSensorLocalSphereAt(iIndex).GetCenter(), fRadius));
  }
}

void SetBoxCenter(Object* pObject, unsigned int iIndex, Vector3 const& vPoint, Transform::Space eSpace) {
  Sensors* p = GetSensorsAt(pObject, iIndex);
  if (!p) return;
  Box const oBox = p->GetSensorLocalBoxAt(iIndex);
  // Both corners shift by the same amount, which keeps the size. A box from (0,0,0) to (2,4,2) has
  // its centre at (1,2,1); a local target of (5,2,1) gives a move of (4,0,0) and a box from
  // (4,0,0) to (6,4,2).
  Vector3 const vMove = ToLocal(pObject, vPoint, eSpace) - oBox.GetCenter();
  p->SetSensorLocalBoxAt(iIndex, Box(oBox.GetMin() + vMove, oBox.GetMax() + vMove));
}

void SetBoxSize(Object* pObject, unsigned int iIndex, Vector3 const& vSize) {
  Sensors* p = GetSensorsAt(pObject, iIndex);
  if (!p) return;
  Vector3 const vCentre = p->GetSensorLocalBoxAt(iIndex).GetCenter();
  // On one axis, centre 1 and size 4 give a half of 2 and corners -1 and 3. Size -4 gives corners
  // 3 and -1, as nothing here reorders them.
  Vector3 const vHalf = vSize * 0.5f;
  p->SetSensorLocalBoxAt(iIndex, Box(vCentre - vHalf, vCentre + vHalf));
}

bool GetSphereCenter(Object* pObject, unsigned int iIndex, Transform::Space eSpace, Vector3& vPoint) {
  Sensors const* p = GetSensorsAt(pObject, iIndex);
  // The output is assigned only for an existing sensor; otherwise it keeps the caller's value.
  if (p) vPoint = FromLocal(pObject, p->GetSensorLocalSphereAt(iIndex).GetCenter(), eSpace);
  return p != nullptr;
}

bool GetBoxCenter(Object* pObject, unsigned int iIndex, Transform::Space eSpace, Vector3& vPoint) {
  Sensors const* p = GetSensorsAt(pObject, iIndex);
  if (p) vPoint = FromLocal(pObject, p->GetSensorLocalBoxAt(iIndex).GetCenter(), eSpace);
  return p != nullptr;
}

bool GetBoxSize(Object const* pObject, unsigned int iIndex, Vector3& vSize) {
  Sensors const* p = GetSensorsAt(pObject, iIndex);
  if (p) vSize = p->GetSensorLocalBoxAt(iIndex).GetSize();
  return p != nullptr;
}

}  // namespace Veldra::EngineCore::SensorOperations
