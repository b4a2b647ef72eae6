#pragma once
// The placement of one scene node, as far as the game runtime uses it today: a translation, a
// rotation and a scale in its parent's space, the parent's transform, and the cached global matrix
// with its inverse, which Update rebuilds. Shear, the inheritance switches and the conversions
// between spaces come with the scene subsystem; a child inherits its parent's whole placement.
//
// Queries of the global matrices answer the last matrices Update computed.

#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class Transform {
public:
  enum Space : unsigned char { kSpaceGlobal = 0, kSpaceParent = 1, kSpaceLocal = 2 };
  enum Flag : unsigned int {
    kFlagHasParent = 0x1,
    kFlagDirty = 0x2,
    kFlagInheritsTranslation = 0x10000,
    kFlagInheritsRotation = 0x20000,
    kFlagInheritsScale = 0x40000,
    kFlagTranslationAffectedByParentRotation = 0x80000,
    kFlagTranslationAffectedByParentScale = 0x100000,
  };

  // No parent, identity placement, dirty.
  Transform();
  Transform(Transform const& other) = default;
  Transform& operator=(Transform const& other) = default;

  // Parent space only: the other spaces need the conversions that come with the scene subsystem.
  void SetTranslation(Vector3 const& vTranslation) {
    oTranslation = vTranslation;
    bDirty = true;
  }
  void SetRotation(Quaternion const& qRotation) {
    oRotation = qRotation;
    bDirty = true;
  }
  void SetScale(Vector3 const& vScale) {
    oScale = vScale;
    bDirty = true;
  }
  // Global space under a parent goes through the parent's last global matrix; local space moves
  // along the own axes.
  void SetTranslation(Vector3 const& vTranslation, Space eSpace);
  void SetRotation(Quaternion const& qRotation, Space eSpace);
  Vector3 GetTranslation(Space eSpace) const;
  void SetShear(Vector3 const& vShear) {
    oShear = vShear;
    bDirty = true;
  }
  Vector3 const& GetShear() const { return oShear; }
  // The parent and dirty bits follow the parent link and the dirty state; the inheritance switches
  // are kept as they are set and are not applied yet.
  unsigned int GetFlags() const { return iFlags | (bDirty ? kFlagDirty : 0u) | (pParent ? kFlagHasParent : 0u); }
  void SetFlags(unsigned int iBits) {
    iFlags |= iBits & ~(kFlagHasParent | kFlagDirty);
    bDirty = true;
  }
  void UnsetFlags(unsigned int iBits) {
    iFlags &= ~iBits;
    bDirty = true;
  }
  Vector3 const& GetTranslation() const { return oTranslation; }
  Quaternion const& GetRotation() const { return oRotation; }
  Vector3 const& GetScale() const { return oScale; }

  // With bKeepGlobal the node keeps its global placement under the new parent (read from the global
  // matrix, so exact for unsheared, positively scaled placements). Nothing when it is the parent.
  void SetParent(Transform* pNewParent, bool bKeepGlobal);
  Transform* GetParent() const { return pParent; }
  bool HasParent() const { return pParent != nullptr; }

  // Rebuilds the global matrix (the parent's, brought up to date first, times the local one) and its
  // inverse.
  void Update();
  bool IsUpToDate() const { return !bDirty && (!pParent || pParent->IsUpToDate()); }
  void Invalidate() { bDirty = true; }
  Matrix44 const& GetGlobalMatrix() const { return oGlobalMatrix; }
  Matrix44 const& GetGlobalMatrixInv() const { return oGlobalMatrixInv; }

private:
  Transform* pParent;  // the parent object's transform; not owned
  Vector3 oTranslation;
  Quaternion oRotation;
  Vector3 oScale;
  Vector3 oShear;
  unsigned int iFlags;  // the inheritance switches
  Matrix44 oGlobalMatrix;
  Matrix44 oGlobalMatrixInv;
  bool bDirty;
};

}  // namespace Veldra::EngineCore
