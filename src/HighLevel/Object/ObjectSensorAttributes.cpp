/*
 * Stores an object's sensors by value in one array, reads and writes them as fixed-size entries,
 * and turns their local volumes into scene volumes through the owner's transform. Creating or
 * destroying a sensor, or changing its shape or volume, ends in UpdateOwner, because the owner's
 * box is built from these volumes by ComputeBoundingBox. Load and Save have to agree on the entry
 * layout, four bytes followed by seven floats, which kEntrySize also states.
 */
#include "HighLevel/Object/ObjectSensorAttributes.h"

#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore {

namespace {

// Four bytes, seven floats.
constexpr unsigned int kEntrySize = 4 + 7 * 4;
// Old records name each sensor; nothing of the names is kept.
constexpr unsigned int kMaxObsoleteNameLength = 1024;

// The owner's own scale.
Vector3 OwnScale(Object const* pOwner) { return pOwner ? pOwner->GetTransform().GetScale() : Vector3(1.0f); }

Vector3 Scaled(Vector3 const& v, Vector3 const& s) { return Vector3(v.x * s.x, v.y * s.y, v.z * s.z); }

}  // namespace

bool ObjectSensorAttributes::Load(File& oFile, unsigned char iVersion) {
  aSensors.RemoveAll(true);
  unsigned int iCount = 0;
  oFile >> iCount;
  // A damaged count cannot make the reader reserve or loop past what the section holds.
  unsigned int const iRoom = oFile.GetBytesLeft() / kEntrySize;
  // With 100 bytes left, a count of 1000 becomes 100 / 32 = 3. Entries that carry names take more
  // than 32 bytes, so the loop also tests for reading past the end.
  if (iCount > iRoom) iCount = iRoom;
  for (unsigned int i = 0; i < iCount && !oFile.HasReadPastEnd(); ++i) {
    Sensor oSensor;
    unsigned char iStoredFlags = 0;
    oFile >> iStoredFlags >> oSensor.iID >> oSensor.iType >> oSensor.iShapeType;
    oFile >> oSensor.vMin >> oSensor.vMax >> oSensor.fRadius;
    // The names must be read to reach the next entry even though they are dropped; version 12
    // stores two for each sensor.
    if (iVersion < 16) {
      String sObsolete;
      oFile.GetSecureString(sObsolete, kMaxObsoleteNameLength);
      if (iVersion == 12) oFile.GetSecureString(sObsolete, kMaxObsoleteNameLength);
    }
    // An entry cut short is dropped whole; the sensors read before it stay and the load still
    // succeeds.
    if (oFile.HasReadPastEnd()) break;
    // Stored flags are not trusted: a loaded sensor is active.
    oSensor.iFlags = kFlagActive;
    if (aSensors.Add(oSensor) == Array<Sensor>::kInvalidIndex) break;
  }
  return true;
}

bool ObjectSensorAttributes::Save(File& oFile) {
  oFile << aSensors.GetCount();
  for (unsigned int i = 0; i < aSensors.GetCount(); ++i) {
    Sensor const& o = aSensors[i];
    // The flags are written as 0: a loaded sensor is active whatever was saved.
    unsigned char const aBytes[4] = {0, o.iID, o.iType, o.iShapeType};
    oFile.WriteBuffer(aBytes, 1, 4);
    oFile << o.vMin << o.vMax << o.fRadius;
  }
  return true;
}

bool ObjectSensorAttributes::Copy(Object const* pSource) {
  // The list is emptied before the source is looked at, so a null source or one without sensor
  // attributes leaves no sensors, and the result is still true.
  aSensors.RemoveAll(false);
  ObjectSensorAttributes const* pOther = pSource ? pSource->GetSensorAttributes() : nullptr;
  if (!pOther || pOther == this) return true;
  for (unsigned int i = 0; i < pOther->aSensors.GetCount(); ++i) aSensors.Add(pOther->aSensors[i]);
  return true;
}

bool ObjectSensorAttributes::CreateSensor(unsigned int& iIndex) {
  iIndex = aSensors.Add(Sensor());
  if (iIndex == Array<Sensor>::kInvalidIndex) return false;
  // The object's box and sector take the new sensor in at once, as they let a removed one go.
  UpdateOwner();
  return true;
}

void ObjectSensorAttributes::DestroySensorAt(unsigned int iIndex) {
  if (iIndex < aSensors.GetCount()) aSensors.RemoveAt(iIndex);
  UpdateOwner();
}

// Each removal updates the owner, so five sensors cost five updates and an empty list costs none.
void ObjectSensorAttributes::DestroyAllSensors() {
  while (aSensors.GetCount() != 0) DestroySensorAt(0);
}

// This only picks which stored volume counts; the corners and the radius keep their values. A
// shape that is neither sphere nor box leaves the sensor out of the owner's box.
void ObjectSensorAttributes::SetSensorShapeTypeAt(unsigned int i, unsigned char iShape) {
  aSensors[i].iShapeType = iShape;
  UpdateOwner();
}

// No owner update is needed: ComputeBoundingBox counts inactive sensors too, so the flag does not
// change the box.
void ObjectSensorAttributes::SetSensorActiveAt(unsigned int i, bool bActive) {
  unsigned char& iFlags = aSensors[i].iFlags;
  iFlags = bActive ? (iFlags | kFlagActive) : (iFlags & ~kFlagActive);
}

void ObjectSensorAttributes::SetSensorLocalSphereAt(unsigned int i, Sphere const& oSphere) {
  // This also moves the minimum corner of the sensor's box, so a sensor switched back to a box
  // needs its box set again.
  aSensors[i].vMin = oSphere.GetCenter();
  aSensors[i].fRadius = oSphere.GetRadius();
  UpdateOwner();
}

void ObjectSensorAttributes::SetSensorLocalBoxAt(unsigned int i, Box const& oBox) {
  aSensors[i].vMin = oBox.GetMin();
  aSensors[i].vMax = oBox.GetMax();
  UpdateOwner();
}

Sphere ObjectSensorAttributes::GetSensorSphereAt(unsigned int i) const {
  Sensor const& o = aSensors[i];
  Object const* pOwner = GetObject();
  if (!pOwner) return Sphere(o.vMin, o.fRadius);
  Transform const& oTransform = pOwner->GetTransform();
  Vector3 const s = oTransform.GetScale();
  Quaternion const qRotation = oTransform.GetRotation(Transform::kSpaceGlobal);
  Vector3 const vCentre = oTransform.GetTranslation(Transform::kSpaceGlobal) +
                          qRotation.GetInverse().TransformVector(Scaled(o.vMin, s));
  // A scale of (1, 2, 3) turns a radius of 2 into 2 * 6 / 3 = 4; under an uneven scale the volume
  // stays a sphere.
  return Sphere(vCentre, o.fRadius * (s.x + s.y + s.z) / 3.0f);
}

Cylinder ObjectSensorAttributes::GetSensorCylinderAt(unsigned int) const {
  Object const* pOwner = GetObject();
  if (!pOwner) return Cylinder();
  Transform const& oTransform = pOwner->GetTransform();
  Vector3 const s = oTransform.GetScale();
  Vector3 vAxis = oTransform.GetZAxis(Transform::kSpaceParent);
  vAxis.Normalize();
  Vector3 const vCentre = oTransform.GetTranslation(Transform::kSpaceParent);
  // The axis has unit length here, so scale.z alone sets the length: a scale.z of 10 puts the two
  // ends 5 away from the centre.
  Vector3 const vHalf = vAxis * (s.z * 0.5f);
  return Cylinder(vCentre - vHalf, vCentre + vHalf, s.x);
}

Box ObjectSensorAttributes::GetSensorLocalBoxScaledAt(unsigned int i) const {
  Vector3 const s = OwnScale(GetObject());
  return Box(Scaled(aSensors[i].vMin, s), Scaled(aSensors[i].vMax, s));
}

bool ObjectSensorAttributes::ComputeBoundingBox(Box& oBox) const {
  Object const* pOwner = GetObject();
  if (!pOwner) return false;
  Transform const& oTransform = pOwner->GetTransform();
  Transform const* pParent = oTransform.GetParent();
  bool const bThroughParent = pParent && oTransform.InheritsRotation();
  // Shear and rotation without scale, carried to the scene through the parent's turn.
  auto Turn = [&](Vector3 v) {
    // Scale stays out because GetSensorLocalBoxScaledAt has already applied it; it would otherwise
    // count twice.
    oTransform.LocalToParent(v, false, true, false, true);
    if (bThroughParent) pParent->LocalToGlobal(v, false, true, false, true);
    return v;
  };
  Vector3 vOrigin(0.0f);
  // The local origin with everything applied is the owner's place in the scene, to which the
  // turned offsets below are added.
  oTransform.LocalToGlobal(vOrigin, true, true, true, true);
  bool bAnswered = false;
  for (unsigned int i = 0; i < aSensors.GetCount(); ++i) {
    Box oPart;
    if (aSensors[i].iShapeType == kShapeSphere) {
      Sphere const oSphere = GetSensorSphereAt(i);
      Vector3 const vRadius(oSphere.GetRadius());
      oPart = Box(oSphere.GetCenter() - vRadius, oSphere.GetCenter() + vRadius);
    } else if (aSensors[i].iShapeType == kShapeBox) {
      Box const oLocal = GetSensorLocalBoxScaledAt(i);
      Vector3 const vCentre = vOrigin + Turn(oLocal.GetCenter());
      Vector3 const e = (oLocal.GetMax() - oLocal.GetMin()) * 0.5f;
      oPart = Box(vCentre, vCentre);
      for (int c = 0; c < 8; ++c) {
        // The three bits of c pick the signs of x, y and z, so c = 5 gives (e.x, -e.y, e.z). All
        // eight corners are needed, since after a turn any of them may be the outermost on an
        // axis.
        Vector3 const vCorner((c & 1) ? e.x : -e.x, (c & 2) ? e.y : -e.y, (c & 4) ? e.z : -e.z);
        oPart.AddPoint(vCentre + Turn(vCorner));
      }
    } else {
      continue;
    }
    if (!bAnswered) {
      oBox = oPart;
      bAnswered = true;
    } else {
      oBox.AddBox(oPart);
    }
  }
  return bAnswered;
}

void ObjectSensorAttributes::UpdateOwner() {
  if (Object* pOwner = GetObject()) pOwner->Update(true);
}

}  // namespace Veldra::EngineCore
