#pragma once
// What the `sensor` package does to an object's sensors, once for both of its callers: the script
// bindings and the native plug-in callbacks read their arguments their own way and then call these,
// so that a plug-in and a script asking the same thing get the same answer. A null object is allowed
// wherever the caller may have found none; an object counts as having sensors only when its type
// says so.
//
// No shape type is checked: the sphere calls work on a box sensor and the box calls on a sphere one,
// through the storage they share (the sphere's centre is the box's minimum corner). Points cross
// spaces with every part of the object's transform: 0 global, 1 parent, any other space local.

#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Object;

namespace SensorOperations {

// The object's sensors; null without an object or when its type has no sensors.
ObjectSensorAttributes* GetSensors(Object const* pObject);
// The sensors when the index names one of them (a negative index read unsigned names none); null
// otherwise.
ObjectSensorAttributes* GetSensorsAt(Object const* pObject, unsigned int iIndex);

// Appends a new sensor (active, of the detectable type: the one sensor ray casts consider) with the
// shape type given, giving the object sensor attributes first when it has none. False, and
// no sensor, without an object or when memory runs out.
bool Add(Object* pObject, unsigned char iShapeType);
// Removes the sensor when the index names one; the attributes go when no sensor is left, whatever
// the index.
void RemoveAt(Object* pObject, unsigned int iIndex);
void RemoveAll(Object* pObject);
void SetAllActive(Object* pObject, bool bActive);

// The sphere's centre, the radius kept; the radius, the centre kept.
void SetSphereCenter(Object* pObject, unsigned int iIndex, Vector3 const& vPoint, Transform::Space eSpace);
void SetSphereRadius(Object* pObject, unsigned int iIndex, float fRadius);
// The box moved, its size kept, so that its centre is the point.
void SetBoxCenter(Object* pObject, unsigned int iIndex, Vector3 const& vPoint, Transform::Space eSpace);
// Around the current centre, in local units; a negative size puts the minimum above the maximum.
void SetBoxSize(Object* pObject, unsigned int iIndex, Vector3 const& vSize);
// The centres in the asked space, the box's size in local units; false, the point untouched,
// without the sensor.
bool GetSphereCenter(Object* pObject, unsigned int iIndex, Transform::Space eSpace, Vector3& vPoint);
bool GetBoxCenter(Object* pObject, unsigned int iIndex, Transform::Space eSpace, Vector3& vPoint);
bool GetBoxSize(Object const* pObject, unsigned int iIndex, Vector3& vSize);

}  // namespace SensorOperations
}  // namespace Veldra::EngineCore
