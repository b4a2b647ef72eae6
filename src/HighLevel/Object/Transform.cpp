#include "HighLevel/Object/Transform.h"

namespace Veldra::EngineCore {

Transform::Transform()
    : pParent(nullptr), oTranslation(0.0f), oRotation(0.0f, 0.0f, 0.0f, 1.0f), oScale(1.0f), bDirty(true) {
  oGlobalMatrix.SetIdentity();
  oGlobalMatrixInv.SetIdentity();
}

void Transform::SetParent(Transform* pNewParent, bool bKeepGlobal) {
  if (pNewParent == pParent) return;
  if (bKeepGlobal) {
    if (!IsUpToDate()) Update();
    Matrix44 mLocal = oGlobalMatrix;
    if (pNewParent) {
      if (!pNewParent->IsUpToDate()) pNewParent->Update();
      mLocal = pNewParent->GetGlobalMatrixInv() * oGlobalMatrix;
    }
    Vector3 vShear;
    mLocal.ExtractTransfo(oTranslation, oRotation, oScale, vShear);
  }
  pParent = pNewParent;
  bDirty = true;
}

void Transform::Update() {
  oRotation.Normalize();
  Matrix44 mLocal;
  mLocal.CreateTransfo(oTranslation, oRotation, oScale);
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
