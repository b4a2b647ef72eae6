/*
 * Keeps an object's placement relative to an optional parent as translation, rotation, scale and
 * shear, and derives a global matrix and its inverse from them. Setters bring their argument into
 * the parent's frame, change the fields and mark the object dirty; the matrices lag behind until
 * Update, which first refreshes stale ancestors. The "has" flags are hints that let conversions
 * skip neutral parts: changes raise them generously and Update works them out exactly. The
 * "inherits" and "affected by" flags choose which parts of the parent act on the object.
 */
#include "LowLevel/Core/Transform.h"

#include <algorithm>

namespace Veldra::EngineCore {

namespace {

float Clamp01(float f) { return f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }

}  // namespace

Transform::Transform()
    : iFlags(kDefaultFlags),
      pParent(nullptr),
      oTranslation(0.0f),
      oRotation(0.0f, 0.0f, 0.0f, 1.0f),
      oScale(1.0f),
      oShear(0.0f) {
  // Identity is what the neutral fields above would produce, so matrices and fields agree from the
  // start.
  oGlobalMatrix.SetIdentity();
  oGlobalMatrixInv.SetIdentity();
}

// Setters mark only their own object, not its children, so a pending change further up is found by
// walking the chain to the root.
bool Transform::IsUpToDate() const {
  for (Transform const* p = this; p; p = p->pParent) {
    if (p->Has(kFlagDirty)) return false;
  }
  return true;
}

bool Transform::HasTranslation(Space eSpace) const {
  switch (eSpace) {
    case kSpaceGlobal:
      return Has(kFlagHasTranslation) || !pParent || pParent->HasTranslation(kSpaceGlobal);
    case kSpaceParent:
      return Has(kFlagHasTranslation);
    default:
      return false;
  }
}

bool Transform::HasRotation(Space eSpace) const {
  switch (eSpace) {
    case kSpaceGlobal:
      return Has(kFlagHasRotation) || !pParent || pParent->HasRotation(kSpaceGlobal);
    case kSpaceParent:
      return Has(kFlagHasRotation);
    default:
      return false;
  }
}

Vector3 Transform::GetTranslation(Space eSpace) const {
  switch (eSpace) {
    case kSpaceGlobal:
      return ComputeGlobalTranslation();
    case kSpaceParent:
      return oTranslation;
    default:
      // Seen from its own frame an object sits at the origin, just as GetRotation answers the
      // neutral quaternion for local space.
      return Vector3(0.0f);
  }
}

Quaternion Transform::GetRotation(Space eSpace) const {
  switch (eSpace) {
    case kSpaceGlobal:
      return ComputeGlobalRotation();
    case kSpaceParent:
      return oRotation;
    default:
      return Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
  }
}

Vector3 Transform::ComputeGlobalTranslation() const {
  Vector3 v = oTranslation;
  // Without inheritance the stored translation already is the global one. Otherwise this object's
  // own flags, not the parent's, decide whether the parent's rotation and scale act on it.
  if (pParent && Has(kFlagInheritsTranslation)) {
    pParent->LocalToGlobal(v, true, Has(kFlagTranslationAffectedByParentRotation),
                           Has(kFlagTranslationAffectedByParentScale), true);
  }
  return v;
}

Quaternion Transform::ComputeGlobalRotation() const {
  Quaternion q = oRotation;
  if (pParent && Has(kFlagInheritsRotation)) pParent->LocalToGlobal(q);
  return q;
}

Vector3 Transform::ComputeGlobalAxis(Vector3 v) const {
  if (Has(kFlagHasShear)) {
    // x must come first because it needs y before the shear changes it. With oShear (0.5, 0, 0)
    // the axis (0, 1, 0) becomes (0.5, 1, 0).
    v.x += oShear.x * v.y + oShear.y * v.z;
    v.y += oShear.z * v.z;
  }
  if (Has(kFlagHasRotation)) v = RotateLocalToParent(v);
  // An axis is a direction, so the parent's translation is left out, and so is its scale.
  if (pParent && Has(kFlagInheritsRotation)) pParent->LocalToGlobal(v, false, true, false, true);
  return v;
}

Vector3 Transform::GetXAxis(Space eSpace) const {
  if (eSpace == kSpaceGlobal) return ComputeGlobalXAxis();
  Vector3 v(1.0f, 0.0f, 0.0f);
  return (eSpace == kSpaceParent && Has(kFlagHasRotation)) ? RotateLocalToParent(v) : v;
}

Vector3 Transform::GetYAxis(Space eSpace) const {
  if (eSpace == kSpaceGlobal) return ComputeGlobalYAxis();
  Vector3 v(0.0f, 1.0f, 0.0f);
  return (eSpace == kSpaceParent && Has(kFlagHasRotation)) ? RotateLocalToParent(v) : v;
}

Vector3 Transform::GetZAxis(Space eSpace) const {
  if (eSpace == kSpaceGlobal) return ComputeGlobalZAxis();
  Vector3 v(0.0f, 0.0f, 1.0f);
  return (eSpace == kSpaceParent && Has(kFlagHasRotation)) ? RotateLocalToParent(v) : v;
}

// Forward is the negative Z axis; Target relies on the same convention when it builds its
// rotation.
Vector3 Transform::GetDirection(Space eSpace) const { return -GetZAxis(eSpace).Normalize(); }

float Transform::GetGlobalUniformScale() const {
  // The mean stands in for a scale that differs by axis: (1, 2, 3) counts as 2, and under a parent
  // of 0.5 the result is 1.
  float f = (oScale.x + oScale.y + oScale.z) / 3.0f;
  if (pParent && Has(kFlagInheritsScale)) f *= pParent->GetGlobalUniformScale();
  return f;
}

void Transform::SetTranslation(Vector3 const& v, Space eSpace) {
  // A position in the object's own frame can only mean an offset from where it is now, so this
  // case moves instead of placing.
  if (eSpace == kSpaceLocal) {
    Translate(v, kSpaceLocal);
    return;
  }
  oTranslation = v;
  if (eSpace == kSpaceGlobal && pParent && Has(kFlagInheritsTranslation)) {
    pParent->GlobalToLocal(oTranslation, true, true, true, true);
  }
  // The hint is raised even for a null vector; that costs a conversion some work but never a wrong
  // skip, and Update lowers it again.
  iFlags |= kFlagDirty | kFlagHasTranslation;
}

void Transform::Translate(Vector3 const& v, Space eSpace) {
  if (eSpace == kSpaceGlobal && pParent) {
    Vector3 vMove = v;
    // A move is a difference between two points, so the parent's translation must not be
    // subtracted from it.
    pParent->GlobalToLocal(vMove, false, Has(kFlagTranslationAffectedByParentRotation),
                           Has(kFlagTranslationAffectedByParentScale), true);
    oTranslation += vMove;
  } else if (eSpace == kSpaceLocal) {
    oTranslation += RotateLocalToParent(v);
  } else {
    oTranslation += v;
  }
  iFlags |= kFlagDirty | kFlagHasTranslation;
}

void Transform::SetRotation(Quaternion const& q, Space eSpace) {
  if (eSpace == kSpaceLocal) {
    // Multiplying on the right turns about the object's own axes, on the left about the parent's;
    // Rotate uses both orders for that reason.
    oRotation = oRotation * q;
  } else {
    oRotation = q;
    if (eSpace == kSpaceGlobal && pParent && Has(kFlagInheritsRotation)) pParent->GlobalToLocal(oRotation);
  }
  iFlags |= kFlagDirty | kFlagHasRotation;
}

void Transform::Rotate(Quaternion const& q, Space eSpace) {
  if (eSpace == kSpaceLocal) {
    oRotation = oRotation * q;
  } else if (eSpace == kSpaceGlobal && pParent && Has(kFlagInheritsRotation)) {
    // A turn is not an orientation: carried into the parent's frame it is conjugated by the parent's
    // global orientation, not only undone by it, or even a null turn would drop the parent's.
    Quaternion qParent = q;
    pParent->GlobalToLocal(qParent);
    qParent = qParent * pParent->GetRotation(kSpaceGlobal);
    oRotation = qParent * oRotation;
  } else {
    oRotation = q * oRotation;
  }
  iFlags |= kFlagDirty | kFlagHasRotation;
}

void Transform::Rotate(Vector3 const& vAxis, float fAngle, Space eSpace) {
  Quaternion q;
  q.SetAxisAngle(vAxis, fAngle);
  Rotate(q, eSpace);
}

void Transform::Rotate(Vector3 const& vAngles, Space eSpace) {
  Quaternion q;
  q.SetAngles(vAngles);
  Rotate(q, eSpace);
}

// Moves the position around the pivot and leaves the orientation alone. eSpace applies to the turn
// only: vPivot is used as it stands against oTranslation, thus in the parent's frame. With pivot
// (1, 0, 0), translation (3, 0, 0) and a half turn about Z, the offset (2, 0, 0) becomes (-2, 0,
// 0) and the new translation is (-1, 0, 0).
void Transform::RotateAround(Vector3 const& vPivot, Quaternion const& q, Space eSpace) {
  Quaternion qApplied = q;
  switch (eSpace) {
    case kSpaceGlobal:
      if (pParent) {
        // Carried from the scene's frame into the parent's, the way back of the local case below:
        // conjugated the local way, the turn went round the other way under a turned parent.
        Quaternion p = pParent->GetRotation(kSpaceGlobal);
        qApplied = p.GetInverse() * q * p;
      }
      break;
    case kSpaceParent:
      break;
    case kSpaceLocal:
      // Conjugating by the object's own rotation expresses a turn given about its axes in the
      // parent's frame, where the translation lives.
      qApplied = oRotation * q * oRotation.GetInverse();
      break;
    default:
      // An unknown space changes nothing, and the object is not marked dirty.
      return;
  }
  oTranslation = vPivot + qApplied.TransformVector(oTranslation - vPivot);
  iFlags |= kFlagDirty | kFlagHasTranslation;
}

void Transform::RotateAround(Vector3 const& vPivot, Vector3 const& vAxis, float fAngle, Space eSpace) {
  Quaternion q;
  q.SetAxisAngle(vAxis, fAngle);
  RotateAround(vPivot, q, eSpace);
}

void Transform::RotateAround(Vector3 const& vPivot, Vector3 const& vAngles, Space eSpace) {
  Quaternion q;
  q.SetAngles(vAngles);
  RotateAround(vPivot, q, eSpace);
}

void Transform::SetScale(Vector3 const& v) {
  oScale = v;
  iFlags |= kFlagDirty | kFlagHasScale;
}

void Transform::Scale(Vector3 const& v) {
  oScale *= v;
  iFlags |= kFlagDirty | kFlagHasScale;
}

void Transform::ResetScale() {
  oScale.Set(1.0f, 1.0f, 1.0f);
  // The scale hint is not lowered here; Update does that when it compares the scale with 1.
  iFlags |= kFlagDirty;
}

void Transform::SetShear(Vector3 const& v) {
  oShear = v;
  iFlags |= kFlagDirty | kFlagHasShear;
}

void Transform::Shear(Vector3 const& v) {
  oShear += v;
  iFlags |= kFlagDirty | kFlagHasShear;
}

void Transform::ResetShear() {
  oShear.SetNull();
  iFlags |= kFlagDirty;
}

void Transform::InterpolateTranslation(Vector3 const& a, Vector3 const& b, Space eSpace, float f) {
  // The factor is clamped, so 1.5 lands on b and nothing is extrapolated. Since the result goes
  // through SetTranslation, local space adds the blended vector as a move; InterpolateRotation
  // likewise adds a turn.
  SetTranslation(a + (b - a) * Clamp01(f), eSpace);
}

void Transform::InterpolateRotation(Quaternion const& a, Quaternion const& b, Space eSpace, float f) {
  Quaternion q;
  q.Slerp(a, b, Clamp01(f));
  SetRotation(q, eSpace);
}

void Transform::InterpolateScale(Vector3 const& a, Vector3 const& b, float f) {
  oScale = a + (b - a) * Clamp01(f);
  iFlags |= kFlagDirty | kFlagHasScale;
}

// Turns the object so that its negative Z axis points at vPoint, which is compared with the global
// position whatever space is passed. Nothing changes when the point coincides with the object, the
// up vector is null or the factor is negative.
void Transform::Target(Vector3 const& vPoint, Vector3 const& vUp, float fFactor, Space /*eSpace*/) {
  Vector3 p = pParent ? ComputeGlobalTranslation() : oTranslation;
  if (p == vPoint || vUp.IsNull() || fFactor < 0.0f) return;
  Vector3 u = vUp;
  u.Normalize();
  Vector3 d = vPoint - p;
  d.Normalize();
  // Builds a perpendicular frame around the line of sight; y is derived anew because vUp need not
  // be at right angles to d. With d (0, 0, -1) and up (0, 1, 0), x is (1, 0, 0), y is (0, 1, 0)
  // and -d is (0, 0, 1), the neutral rotation.
  Vector3 x = d.CrossProduct(u).Normalize();
  Vector3 y = x.CrossProduct(d).Normalize();
  Quaternion q;
  q.SetAxis(x, y, -d);
  if (fFactor < 1.0f) {
    // The aim is copied because Slerp writes its result into q. A factor of 0 keeps the present
    // global rotation, and 1 or more takes the aim directly.
    Quaternion qAim = q;
    q.Slerp(GetRotation(kSpaceGlobal), qAim, fFactor);
  }
  // Everything above was worked out in global space, but oRotation is stored relative to the
  // parent.
  if (pParent && Has(kFlagInheritsRotation)) pParent->GlobalToLocal(q);
  oRotation = q;
  iFlags |= kFlagDirty | kFlagHasRotation;
}

void Transform::Update() {
  // Repeated products in the setters let the quaternion's length drift, and the matrices need a
  // pure rotation.
  oRotation.Normalize();
  // The hints are rebuilt before any matrix, since the shear hint picks the matrix routine below.
  iFlags &= ~(kFlagHasTranslation | kFlagHasRotation | kFlagHasScale | kFlagHasShear);
  if (!oTranslation.IsNull()) iFlags |= kFlagHasTranslation;
  if (!oRotation.IsNeutral()) iFlags |= kFlagHasRotation;
  // A scale within 0.001 of 1 counts as none for the hint, though the matrix still receives the
  // exact values.
  if (!oScale.IsEqualTo(Vector3(1.0f), 0.001f)) iFlags |= kFlagHasScale;
  if (!oShear.IsNull()) iFlags |= kFlagHasShear;
  // Most objects carry no shear, and their matrices skip its pass.
  auto fPlace = [this](Matrix44& m, Vector3 const& vTranslation, Quaternion const& qRotation) {
    if (Has(kFlagHasShear)) {
      m.CreateTransfo(vTranslation, qRotation, oScale, oShear);
    } else {
      m.CreateTransfo(vTranslation, qRotation, oScale);
    }
  };

  if (!pParent) {
    fPlace(oGlobalMatrix, oTranslation, oRotation);
  } else {
    // The parent's global matrix is read below, so it has to be current; the call recurses up to
    // the highest stale ancestor.
    if (!pParent->IsUpToDate()) pParent->Update();
    if (Has(kFlagInheritsScale)) {
      Matrix44 oLocal;
      fPlace(oLocal, oTranslation, oRotation);
      oGlobalMatrix.SetProduct(pParent->oGlobalMatrix, oLocal);
      unsigned int const iBoth = kFlagTranslationAffectedByParentRotation | kFlagTranslationAffectedByParentScale;
      // The product applies the parent's rotation and scale to the position in full. If either is
      // switched off for the translation, the position is computed separately and put in its
      // place.
      if ((iFlags & iBoth) != iBoth) oGlobalMatrix.SetTranslation(ComputeGlobalTranslation());
    } else {
      // A matrix product would bring in the parent's scale, so the matrix is assembled from a
      // global rotation and position with the object's own scale.
      Quaternion qRotation = Has(kFlagInheritsRotation) ? GetRotation(kSpaceGlobal) : oRotation;
      Vector3 vTranslation = Has(kFlagInheritsTranslation) ? ComputeGlobalTranslation() : oTranslation;
      fPlace(oGlobalMatrix, vTranslation, qRotation);
    }
  }
  oGlobalMatrixInv = oGlobalMatrix;
  oGlobalMatrixInv.Invert();
  // Cleared last, once both matrices match the fields.
  iFlags &= ~kFlagDirty;
}

// With bKeepGlobal the fields are rewritten so that the object stays put in the scene; without it
// they are kept and take on their meaning under the new parent. The new parent must not be this
// object or one of its descendants, because walks up the chain end only at a null parent.
void Transform::SetParent(Transform* pNewParent, bool bKeepGlobal) {
  if (pNewParent == pParent) return;
  if (bKeepGlobal) {
    // The global matrix is about to be taken apart, so it must reflect the present fields and the
    // old parent.
    if (!IsUpToDate()) Update();
    // This turns the fields into global values. Without an old parent they are global already, and
    // both cases continue from there into the new parent's frame.
    if (pParent) oGlobalMatrix.ExtractTransfo(oTranslation, oRotation, oScale, oShear);
    if (pNewParent) {
      pNewParent->GlobalToLocal(oTranslation, true, true, true, true);
      pNewParent->GlobalToLocal(oRotation);
      pNewParent->GlobalToLocal(oScale, false, false, true, true);
      pNewParent->GlobalToLocal(oShear, false, false, true, true);
    }
    // The fields changed behind the hints: the conversions must not skip them until Update.
    iFlags |= kFlagHasTranslation | kFlagHasRotation | kFlagHasScale | kFlagHasShear;
  }
  pParent = pNewParent;
  // The dirty mark is set even when the placement was kept, so the next Update rebuilds the
  // matrices through the new parent.
  iFlags = (pNewParent ? (iFlags | kFlagHasParent) : (iFlags & ~kFlagHasParent)) | kFlagDirty;
}

}  // namespace Veldra::EngineCore
