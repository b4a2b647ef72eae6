/*
 * Carries points, orientations and spheres between a node's local frame, its parent's frame and
 * the scene, working from the stored parts and the parent chain instead of the cached global
 * matrix. Going up, a node applies its own parts and then hands the result to the parent; going
 * down, the ancestors are undone first and the node last. Between local and global, the node's
 * inheritance switches decide what the parent contributes.
 */
#include <algorithm>

#include "LowLevel/Core/Transform.h"

namespace Veldra::EngineCore {

void Transform::LocalToParent(Vector3& v, bool t, bool r, bool s, bool sh) const {
  if (!v.IsNull()) {
    if (s && Has(kFlagHasScale)) v *= oScale;
    // x goes first because it needs y as it was before the shear. With shear (0.5, 0, 1), (2, 2,
    // 3) becomes (3, 5, 3); ParentToLocal then takes y back to 2 and, with that y, x back to 2.
    if (sh && Has(kFlagHasShear)) {
      v.x += oShear.x * v.y + oShear.y * v.z;
      v.y += oShear.z * v.z;
    }
    if (r && Has(kFlagHasRotation)) v = RotateLocalToParent(v);
  }
  if (t && Has(kFlagHasTranslation)) v += oTranslation;
}

void Transform::ParentToLocal(Vector3& v, bool t, bool r, bool s, bool sh) const {
  if (t && Has(kFlagHasTranslation)) v -= oTranslation;
  // Turning or shearing cannot change a null vector, and dividing it by a zero scale factor would
  // give NaN.
  if (v.IsNull()) return;
  if (r && Has(kFlagHasRotation)) v = RotateParentToLocal(v);
  // The shear's own inverse, in the reverse order of LocalToParent: y first, then x with the new y.
  if (sh && Has(kFlagHasShear)) {
    v.y -= oShear.z * v.z;
    v.x -= oShear.x * v.y + oShear.y * v.z;
  }
  if (s && Has(kFlagHasScale)) v /= oScale;
}

void Transform::ParentStepToGlobal(Vector3& v, bool t, bool r, bool s, bool sh) const {
  if (!pParent) return;
  bool bInheritsTranslation = t && Has(kFlagInheritsTranslation);
  // The parent may turn and scale only the offset from this node's origin, so the stored
  // translation comes off first and the origin's global position goes on last.
  if (bInheritsTranslation) v -= oTranslation;
  // Without inherited rotation the parent's scale and shear are skipped too.
  if (Has(kFlagInheritsRotation)) pParent->LocalToGlobal(v, false, r, s && Has(kFlagInheritsScale), sh);
  if (bInheritsTranslation) v += GetTranslation(kSpaceGlobal);
}

void Transform::LocalToGlobal(Vector3& v, bool t, bool r, bool s, bool sh) const {
  LocalToParent(v, t, r, s, sh);
  ParentStepToGlobal(v, t, r, s, sh);
}

void Transform::GlobalToLocal(Vector3& v, bool t, bool r, bool s, bool sh) const {
  if (pParent) {
    if (Has(kFlagInheritsScale)) {
      pParent->GlobalToLocal(v, t, r, s, sh);
    } else {
      bool bInheritsTranslation = t && Has(kFlagInheritsTranslation);
      if (bInheritsTranslation) v -= GetTranslation(kSpaceGlobal);
      if (Has(kFlagInheritsRotation)) pParent->GlobalToLocal(v, false, r, false, true);
      if (bInheritsTranslation) v += oTranslation;
    }
  }
  ParentToLocal(v, t, r, s, sh);
}

void Transform::GlobalToParent(Vector3& v, bool t, bool r, bool s, bool sh) const {
  if (pParent) pParent->GlobalToLocal(v, t, r, s, sh);
}

void Transform::ParentToGlobal(Vector3& v, bool t, bool r, bool s, bool sh) const {
  if (pParent) pParent->LocalToGlobal(v, t, r, s, sh);
}

void Transform::LocalToParent(Quaternion& q) const {
  if (Has(kFlagHasRotation)) q = oRotation * q;
}

void Transform::ParentToLocal(Quaternion& q) const {
  if (Has(kFlagHasRotation)) q = oRotation.GetInverse() * q;
}

void Transform::LocalToGlobal(Quaternion& q) const {
  // The child's switch decides the step up: a node that does not inherit rotation still adds its
  // own, then ends the walk.
  for (Transform const* p = this; p; p = p->Has(kFlagInheritsRotation) ? p->pParent : nullptr) {
    if (p->Has(kFlagHasRotation)) q = p->oRotation * q;
  }
}

void Transform::GlobalToLocal(Quaternion& q) const {
  if (pParent && Has(kFlagInheritsRotation)) pParent->GlobalToLocal(q);
  ParentToLocal(q);
}

void Transform::GlobalToParent(Quaternion& q) const {
  if (pParent) pParent->GlobalToLocal(q);
}

void Transform::ParentToGlobal(Quaternion& q) const {
  if (pParent) pParent->LocalToGlobal(q);
}

void Transform::LocalToGlobal(Sphere& oSphere) const {
  Vector3 c = oSphere.GetCenter();
  LocalToParent(c, true, true, true, true);
  ParentStepToGlobal(c, true, true, true, true);
  oSphere.SetCenter(c);
  oSphere.SetRadius(oSphere.GetRadius() * std::max(oScale.x, std::max(oScale.y, oScale.z)));
}

void Transform::GlobalToLocal(Sphere& oSphere) const {
  Vector3 c = oSphere.GetCenter();
  GlobalToLocal(c, true, true, true, true);
  oSphere.SetCenter(c);
  Vector3 r(1.0f);
  r.SetLength(oSphere.GetRadius());
  if (pParent) {
    if (Has(kFlagInheritsScale)) {
      pParent->GlobalToLocal(r, false, false, true, true);
    } else if (Has(kFlagInheritsRotation)) {
      pParent->GlobalToLocal(r, false, false, false, true);
    }
  }
  // A zero radius stays zero even where a scale factor is zero.
  if (!r.IsNull() && Has(kFlagHasScale)) r /= oScale;
  oSphere.SetRadius(r.Length());
}

void Transform::LocalToParent(Sphere& oSphere) const {
  Vector3 c = oSphere.GetCenter();
  LocalToParent(c, true, true, true, true);
  oSphere.SetCenter(c);
  // The radius travels as a diagonal vector of that length, so an uneven scale is averaged: under
  // scale (2, 2, 1) without shear, radius 1.73 is (1, 1, 1), becomes (2, 2, 1) and gives 3.
  Vector3 r(1.0f);
  r.SetLength(oSphere.GetRadius());
  LocalToParent(r, false, true, true, true);
  oSphere.SetRadius(r.Length());
}

void Transform::GlobalToParent(Sphere& oSphere) const {
  if (pParent) pParent->GlobalToLocal(oSphere);
}

void Transform::ParentToGlobal(Sphere& oSphere) const {
  if (pParent) pParent->LocalToGlobal(oSphere);
}

}  // namespace Veldra::EngineCore
