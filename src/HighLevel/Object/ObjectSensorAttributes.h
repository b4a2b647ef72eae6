#pragma once
// The trigger volumes of an object: spheres and boxes placed in its local frame, each with an ID
// byte the sensor events report and a kind byte. The scene tests the active sensors of kind
// kTypeDetectable of its active objects against each other every frame (Scene_Sensors.cpp) and
// casts rays at them; scripts and native plug-ins edit them through the operations below.
//
// Every sensor keeps both a box (two corners) and a sphere (centre and radius); its shape type says
// which one counts, and the sphere's centre is the box's minimum corner. The per-index accessors do
// not test the index: callers check it against the count.
//
// The record stores the sensors without their active flags: every loaded sensor is active.

#include "HighLevel/Object/ObjectAttributes.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Cylinder.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class ObjectSensorAttributes : public ObjectAttributes {
public:
  enum SensorType : unsigned char { kTypeDetectable = 2 };
  enum ShapeType : unsigned char { kShapeSphere = 1, kShapeBox = 2 };
  enum SensorFlag : unsigned char { kFlagActive = 0x2 };

  struct Sensor {
    unsigned char iFlags = kFlagActive;
    unsigned char iID = 0;
    unsigned char iType = kTypeDetectable;
    unsigned char iShapeType = kShapeSphere;
    Vector3 vMin = Vector3(0.0f);  // the sphere's centre too
    Vector3 vMax = Vector3(0.0f);
    float fRadius = 1.0f;
  };

  ObjectSensorAttributes() = default;
  ObjectSensorAttributes(ObjectSensorAttributes const&) = delete;
  ObjectSensorAttributes& operator=(ObjectSensorAttributes const&) = delete;

  // A count larger than what the section holds is cut to the entries it has room for.
  bool Load(File& oFile, unsigned char iVersion) override;
  bool Save(File& oFile) override;
  // The source's sensors, active flags included.
  bool Copy(Object const* pSource) override;

  unsigned int GetSensorCount() const { return aSensors.GetCount(); }
  // Appends an active sphere of radius 1 at the origin, ID 0; false (index ~0) when memory runs out.
  bool CreateSensor(unsigned int& iIndex);
  // Removes the sensor when the index names one (the later ones move down); the owner is updated
  // in every case.
  void DestroySensorAt(unsigned int iIndex);
  void DestroyAllSensors();

  unsigned char GetSensorIDAt(unsigned int i) const { return aSensors[i].iID; }
  void SetSensorIDAt(unsigned int i, unsigned char iID) { aSensors[i].iID = iID; }
  unsigned char GetSensorTypeAt(unsigned int i) const { return aSensors[i].iType; }
  void SetSensorTypeAt(unsigned int i, unsigned char iType) { aSensors[i].iType = iType; }
  unsigned char GetSensorShapeTypeAt(unsigned int i) const { return aSensors[i].iShapeType; }
  void SetSensorShapeTypeAt(unsigned int i, unsigned char iShape);
  bool IsSensorActiveAt(unsigned int i) const { return (aSensors[i].iFlags & kFlagActive) != 0; }
  void SetSensorActiveAt(unsigned int i, bool bActive);
  Sphere GetSensorLocalSphereAt(unsigned int i) const { return Sphere(aSensors[i].vMin, aSensors[i].fRadius); }
  void SetSensorLocalSphereAt(unsigned int i, Sphere const& oSphere);
  Box GetSensorLocalBoxAt(unsigned int i) const { return Box(aSensors[i].vMin, aSensors[i].vMax); }
  void SetSensorLocalBoxAt(unsigned int i, Box const& oBox);

  // The sphere in scene space: the centre scaled by the owner's own scale, turned by its global
  // rotation and moved by its global translation; the radius times the mean of the scale.
  Sphere GetSensorSphereAt(unsigned int i) const;
  // The local box with both corners scaled by the owner's own scale.
  Box GetSensorLocalBoxScaledAt(unsigned int i) const;
  // The owner's own cylinder, whatever the sensor (the index is not used): along its z axis in the
  // parent's space, centred on its translation there, scale.z long, of radius scale.x. All zeros
  // without an owner.
  Cylinder GetSensorCylinderAt(unsigned int i) const;

  // The scene box of every sensor, active or not; false, the box untouched, when no sensor has a
  // sphere or box shape.
  bool ComputeBoundingBox(Box& oBox) const override;

private:
  void UpdateOwner();

  Array<Sensor> aSensors;
};

}  // namespace Veldra::EngineCore
