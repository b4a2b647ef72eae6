#pragma once
// The placement of one scene node: a translation, a rotation, a scale and a shear relative to an
// optional parent transform, five switches saying which parts of the parent's placement it
// inherits, and the cached global matrix with its inverse, which Update rebuilds lazily.
//
// Every operation takes a space: global (the scene), parent (the parent's local frame, or the scene
// without a parent) or local (the node's own frame). The global queries walk the parent chain and
// are exact at any time; GetGlobalMatrix answers the last matrix Update computed.
//
// Conventions: a local vector is carried into parent space by turning it with (x, y, z, -w) of the
// rotation, the way Matrix44::CreateTransfo turns it; a parent-space vector into local space with the
// rotation itself. Orientations compose with Quaternion::operator* (a * b is the Hamilton product
// b.a): the parent-space orientation of a local one q is rotation * q.
//
// The hint bits (translation, rotation, scale, shear) are set by every setter without looking at the
// value and recomputed exactly by Update; the conversions apply a part only while its hint is set.

#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Transform {
public:
  enum Space : unsigned char { kSpaceGlobal = 0, kSpaceParent = 1, kSpaceLocal = 2 };
  enum Flag : unsigned int {
    kFlagHasParent = 0x1,
    kFlagDirty = 0x2,
    kFlagHasTranslation = 0x4,
    kFlagHasRotation = 0x8,
    kFlagHasScale = 0x10,
    kFlagHasShear = 0x20,
    kFlagInheritsTranslation = 0x10000,
    kFlagInheritsRotation = 0x20000,
    kFlagInheritsScale = 0x40000,
    kFlagTranslationAffectedByParentRotation = 0x80000,
    kFlagTranslationAffectedByParentScale = 0x100000,
  };
  // Dirty, no parent, every inheritance switch on.
  static constexpr unsigned int kDefaultFlags = 0x1F0002;

  // No parent, identity placement, dirty.
  Transform();
  // Every field is copied, the parent pointer included.
  Transform(Transform const& other) = default;
  Transform& operator=(Transform const& other) = default;

  unsigned int GetFlags() const { return iFlags; }
  void SetFlags(unsigned int iBits) { iFlags |= iBits; }
  void UnsetFlags(unsigned int iBits) { iFlags &= ~iBits; }
  Transform* GetParent() const { return pParent; }
  bool HasParent() const { return Has(kFlagHasParent); }
  bool HasScale() const { return Has(kFlagHasScale); }
  bool HasShear() const { return Has(kFlagHasShear); }
  Vector3 const& GetScale() const { return oScale; }
  Vector3 const& GetShear() const { return oShear; }

  bool InheritsTranslation() const { return Has(kFlagInheritsTranslation); }
  bool InheritsRotation() const { return Has(kFlagInheritsRotation); }
  bool InheritsScale() const { return Has(kFlagInheritsScale); }
  bool IsTranslationAffectedByParentRotation() const { return Has(kFlagTranslationAffectedByParentRotation); }
  bool IsTranslationAffectedByParentScale() const { return Has(kFlagTranslationAffectedByParentScale); }
  void SetInheritsTranslation(bool b) { SetSwitch(kFlagInheritsTranslation, b); }
  void SetInheritsRotation(bool b) { SetSwitch(kFlagInheritsRotation, b); }
  void SetInheritsScale(bool b) { SetSwitch(kFlagInheritsScale, b); }
  void SetTranslationAffectedByParentRotation(bool b) { SetSwitch(kFlagTranslationAffectedByParentRotation, b); }
  void SetTranslationAffectedByParentScale(bool b) { SetSwitch(kFlagTranslationAffectedByParentScale, b); }

  void Invalidate() { iFlags |= kFlagDirty; }
  // Not dirty, and the parents up the chain neither.
  bool IsUpToDate() const;
  Matrix44 const& GetGlobalMatrix() const { return oGlobalMatrix; }
  Matrix44 const& GetGlobalMatrixInv() const { return oGlobalMatrixInv; }

  // Queries by space.
  bool HasTranslation(Space eSpace) const;
  bool HasRotation(Space eSpace) const;
  Vector3 GetTranslation(Space eSpace) const;
  Quaternion GetRotation(Space eSpace) const;
  // Not normalised and without scale; the global and parent axes carry the shear.
  Vector3 GetXAxis(Space eSpace) const;
  Vector3 GetYAxis(Space eSpace) const;
  Vector3 GetZAxis(Space eSpace) const;
  // Minus the normalised z axis.
  Vector3 GetDirection(Space eSpace) const;
  // The mean of the own scale, times the parent's when the scale is inherited.
  float GetGlobalUniformScale() const;

  // Setters: each marks the transform dirty.
  void SetTranslation(Vector3 const& v, Space eSpace);
  void SetTranslation(float x, float y, float z, Space eSpace) { SetTranslation(Vector3(x, y, z), eSpace); }
  void ResetTranslation(Space eSpace) { SetTranslation(Vector3(0.0f), eSpace); }
  // In local space the move is turned but not scaled.
  void Translate(Vector3 const& v, Space eSpace);
  void Translate(float x, float y, float z, Space eSpace) { Translate(Vector3(x, y, z), eSpace); }
  void SetRotation(Quaternion const& q, Space eSpace);
  void ResetRotation(Space eSpace) { SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f), eSpace); }
  void Rotate(Quaternion const& q, Space eSpace);
  void Rotate(Vector3 const& vAxis, float fAngle, Space eSpace);
  void Rotate(Vector3 const& vAngles, Space eSpace);
  void Rotate(float x, float y, float z, Space eSpace) { Rotate(Vector3(x, y, z), eSpace); }
  // Moves the translation around the pivot (in the stored translation's coordinates); the
  // orientation stays.
  void RotateAround(Vector3 const& vPivot, Quaternion const& q, Space eSpace);
  void RotateAround(Vector3 const& vPivot, Vector3 const& vAxis, float fAngle, Space eSpace);
  void RotateAround(Vector3 const& vPivot, Vector3 const& vAngles, Space eSpace);
  void RotateAround(Vector3 const& vPivot, float x, float y, float z, Space eSpace) {
    RotateAround(vPivot, Vector3(x, y, z), eSpace);
  }
  void SetScale(Vector3 const& v);
  void Scale(Vector3 const& v);
  void Scale(float x, float y, float z) { Scale(Vector3(x, y, z)); }
  void ResetScale();
  void SetShear(Vector3 const& v);
  void Shear(Vector3 const& v);
  void Shear(float x, float y, float z) { Shear(Vector3(x, y, z)); }
  void ResetShear();

  // f is clamped to [0, 1] first.
  void InterpolateTranslation(Vector3 const& a, Vector3 const& b, Space eSpace, float f);
  void InterpolateRotation(Quaternion const& a, Quaternion const& b, Space eSpace, float f);
  void InterpolateScale(Vector3 const& a, Vector3 const& b, float f);

  // Turns the node toward a global point, all the way from factor 1, half-way (slerp) at 0.5.
  // Nothing when the point is where the node is, the up vector is zero or the factor negative.
  // Always global: the space is ignored.
  void Target(Vector3 const& vPoint, Vector3 const& vUp, float fFactor, Space eSpace);

  // Conversions in place. The four switches say which parts apply: translation, rotation, scale,
  // shear. The inverse conversions undo the shear as well, so that a round trip is exact.
  void LocalToParent(Vector3& v, bool t, bool r, bool s, bool sh) const;
  void ParentToLocal(Vector3& v, bool t, bool r, bool s, bool sh) const;
  void LocalToGlobal(Vector3& v, bool t, bool r, bool s, bool sh) const;
  void GlobalToLocal(Vector3& v, bool t, bool r, bool s, bool sh) const;
  void GlobalToParent(Vector3& v, bool t, bool r, bool s, bool sh) const;
  void ParentToGlobal(Vector3& v, bool t, bool r, bool s, bool sh) const;
  void LocalToParent(Quaternion& q) const;
  void ParentToLocal(Quaternion& q) const;
  void LocalToGlobal(Quaternion& q) const;
  void GlobalToLocal(Quaternion& q) const;
  void GlobalToParent(Quaternion& q) const;
  void ParentToGlobal(Quaternion& q) const;
  // The global radius takes the largest own scale factor only, not the parents'.
  void LocalToGlobal(Sphere& oSphere) const;
  void GlobalToLocal(Sphere& oSphere) const;
  void LocalToParent(Sphere& oSphere) const;
  void GlobalToParent(Sphere& oSphere) const;
  void ParentToGlobal(Sphere& oSphere) const;

  Vector3 ComputeGlobalTranslation() const;
  Quaternion ComputeGlobalRotation() const;
  Vector3 ComputeGlobalXAxis() const { return ComputeGlobalAxis(Vector3(1.0f, 0.0f, 0.0f)); }
  Vector3 ComputeGlobalYAxis() const { return ComputeGlobalAxis(Vector3(0.0f, 1.0f, 0.0f)); }
  Vector3 ComputeGlobalZAxis() const { return ComputeGlobalAxis(Vector3(0.0f, 0.0f, 1.0f)); }

  // Rebuilds the global matrix (bringing the parents up to date first) and its inverse, normalises
  // the rotation and recomputes the hint bits.
  void Update();
  // With bKeepGlobal the node keeps its global placement under the new parent (exact for unsheared
  // placements under unscaled parents). Nothing when it is the parent already.
  void SetParent(Transform* pNewParent, bool bKeepGlobal);

private:
  bool Has(unsigned int iBit) const { return (iFlags & iBit) != 0; }
  void SetSwitch(unsigned int iBit, bool bOn) { iFlags = (bOn ? (iFlags | iBit) : (iFlags & ~iBit)) | kFlagDirty; }
  // The turn of a local vector into parent space, and back.
  Vector3 RotateLocalToParent(Vector3 const& v) const { return oRotation.GetInverse().TransformVector(v); }
  Vector3 RotateParentToLocal(Vector3 const& v) const { return oRotation.TransformVector(v); }
  Vector3 ComputeGlobalAxis(Vector3 v) const;
  // What LocalToGlobal does above this node: v is in this node's parent space.
  void ParentStepToGlobal(Vector3& v, bool t, bool r, bool s, bool sh) const;

  unsigned int iFlags;
  Transform* pParent;  // not owned
  Vector3 oTranslation;
  Quaternion oRotation;
  Vector3 oScale;
  Vector3 oShear;  // x: x by y, y: x by z, z: y by z
  Matrix44 oGlobalMatrix;
  Matrix44 oGlobalMatrixInv;
};

}  // namespace Veldra::EngineCore
