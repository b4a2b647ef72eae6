/*
 * Keeps a node's placement relative to its parent and derives the global matrix and its inverse
 * from it. The setters change only the local values and raise the dirty flag, so the matrices stay
 * as they were until Update runs. Update first refreshes stale ancestors, then multiplies down
 * from the parent.
 */
#include "HighLevel/Object/Transform.h"

namespace Veldra::EngineCore {

// 0x1F0000 is the sum of the five inheritance switches, 0x10000 to 0x100000, so all of them start
// on.
Transform::Transform()
    : pParent(nullptr), oTranslation(0.0f), oRotation(0.0f, 0.0f, 0.0f, 1.0f), oScale(1.0f), oShear(0.0f), iFlags(0x1F0000), bDirty(true) {
  oGlobalMatrix.SetIdentity();
  oGlobalMatrixInv.SetIdentity();
}

void Transform::SetParent(Transform* pNewParent, bool bKeepGlobal) {
  if (pNewParent == pParent) return;
  if (bKeepGlobal) {
    // Changes still pending in the local values must reach the global matrix first, or the node
    // would keep an outdated placement.
    if (!IsUpToDate()) Update();
    Matrix44 mLocal = oGlobalMatrix;
    if (pNewParent) {
      if (!pNewParent->IsUpToDate()) pNewParent->Update();
      // Update computes parent times local, so the parent's inverse times the global matrix gives
      // the local one back. With unrotated, unscaled nodes, a parent at x = 10 and this node at
      // global x = 12 leave a local x of 2.
      mLocal = pNewParent->GetGlobalMatrixInv() * oGlobalMatrix;
    }
      mLocal.ExtractTransfo(oTranslation, oRotation, oScale, oShear);
  }
  pParent = pNewParent;
  bDirty = true;
}

void Transform::SetTranslation(Vector3 const& vTranslation, Space eSpace) {
  if (eSpace == kSpaceLocal) {
    oTranslation += oRotation.GetConjugate().TransformVector(vTranslation);
  } else if (eSpace == kSpaceGlobal && pParent) {
    oTranslation = pParent->GetGlobalMatrixInv().TransformVector34(vTranslation);
  } else {
    oTranslation = vTranslation;
  }
  bDirty = true;
}

void Transform::SetRotation(Quaternion const& qRotation, Space eSpace) {
  if (eSpace == kSpaceLocal) {
    oRotation = oRotation * qRotation;
  } else if (eSpace == kSpaceGlobal && pParent) {
    Vector3 vTranslation, vScale, vShear;
    Quaternion qParent;
    pParent->GetGlobalMatrix().ExtractTransfo(vTranslation, qParent, vScale, vShear);
    // Negating w instead of x, y and z gives the negated conjugate, which stands for the same
    // rotation as the inverse, so this cancels the parent's rotation.
    oRotation = Quaternion(qParent.x, qParent.y, qParent.z, -qParent.w) * qRotation;
  } else {
    oRotation = qRotation;
  }
  bDirty = true;
}

Vector3 Transform::GetTranslation(Space eSpace) const {
  if (eSpace == kSpaceLocal) return Vector3(0.0f);
  if (eSpace == kSpaceGlobal && pParent) return pParent->GetGlobalMatrix().TransformVector34(oTranslation);
  return oTranslation;
}

void Transform::Update() {
  // Repeated local rotations multiply quaternions and pile up rounding error, so the length is
  // restored before the matrix is built.
  oRotation.Normalize();
  Matrix44 mLocal;
  mLocal.CreateTransfo(oTranslation, oRotation, oScale, oShear);
  if (pParent) {
    if (!pParent->IsUpToDate()) pParent->Update();
    oGlobalMatrix = pParent->GetGlobalMatrix() * mLocal;
  } else {
    oGlobalMatrix = mLocal;
  }
  oGlobalMatrixInv = oGlobalMatrix;
  oGlobalMatrixInv.Invert();
  bDirty = false;
}

}  // namespace Veldra::EngineCore
