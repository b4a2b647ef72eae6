/*
 * Holds the effect lookups and setters that the Lua and native sfx callbacks share. Requests pass
 * through GetSfx, then through a range check, and only then reach an emitter or trail. Positions
 * and rotations are brought into the object's own space before they are stored.
 */
#include "HighLevel/Scripting/Sfx/AIScriptAPI_Sfx_Operations.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

namespace Veldra::EngineCore::SfxOperations {

namespace {

// Dereferences pObject, so it may be called only after a lookup on that object has succeeded.
Vector3 ToLocal(Object* pObject, Vector3 const& vPoint, Transform::Space eSpace) {
  return ObjectOperations::TransformPoint(&pObject->GetTransform(), vPoint, eSpace, Transform::kSpaceLocal);
}

}  // namespace

// The type bit is tested before the attributes are fetched, and the null test comes before both.
ObjectSfxAttributes* GetSfx(Object const* pObject) {
  return pObject && (pObject->GetType() & Object::kTypeSfx) ? pObject->GetSfxAttributes() : nullptr;
}

unsigned int GetEmitterCount(Object const* pObject) {
  ObjectSfxAttributes const* pSfx = GetSfx(pObject);
  return pSfx ? pSfx->GetParticleEmitterCount() : 0u;
}

unsigned int GetTrailCount(Object const* pObject) {
  ObjectSfxAttributes const* pSfx = GetSfx(pObject);
  return pSfx ? pSfx->GetPolygonTrailCount() : 0u;
}

GFXParticleSystemInstance* GetEmitter(Object const* pObject, unsigned int iIndex) {
  ObjectSfxAttributes* pSfx = GetSfx(pObject);
  // The index must be strictly below the count: with 3 emitters, 2 is the last valid index, and an
  // empty list accepts none.
  return pSfx && iIndex < pSfx->GetParticleEmitterCount() ? pSfx->GetParticleEmitterAt(iIndex) : nullptr;
}

GFXPolygonTrailInstance* GetTrail(Object const* pObject, unsigned int iIndex) {
  ObjectSfxAttributes* pSfx = GetSfx(pObject);
  return pSfx && iIndex < pSfx->GetPolygonTrailCount() ? pSfx->GetPolygonTrailAt(iIndex) : nullptr;
}

void SetEmitterTranslation(Object* pObject, unsigned int iIndex, Vector3 const& vPoint, Transform::Space eSpace) {
  GFXParticleSystemInstance* p = GetEmitter(pObject, iIndex);
  if (p) p->SetEmitterPosition(ToLocal(pObject, vPoint, eSpace));
}

void SetEmitterRotation(Object* pObject, unsigned int iIndex, Vector3 const& vDegrees, Transform::Space eSpace) {
  GFXParticleSystemInstance* p = GetEmitter(pObject, iIndex);
  if (!p) return;
  Quaternion q = ObjectOperations::EulerRotation(vDegrees);
  // Reached only with a non-null object, since the emitter was found through it.
  Transform const& oTransform = pObject->GetTransform();
  // The quaternion is converted in place; for kSpaceLocal neither branch runs and it is stored as
  // built.
  if (eSpace == Transform::kSpaceGlobal) oTransform.GlobalToLocal(q);
  else if (eSpace == Transform::kSpaceParent) oTransform.ParentToLocal(q);
  p->SetEmitterOrientation(q);
}

void SetTrailAnchor(Object* pObject, unsigned int iIndex, unsigned int iAnchor, Vector3 const& vPoint,
                    Transform::Space eSpace) {
  GFXPolygonTrailInstance* p = GetTrail(pObject, iIndex);
  if (!p) return;
  // Any iAnchor other than 0 sets the second anchor.
  if (iAnchor == 0) p->SetAnchorPosition0(ToLocal(pObject, vPoint, eSpace));
  else p->SetAnchorPosition1(ToLocal(pObject, vPoint, eSpace));
}

float GetEmitterFactor(Object const* pObject, unsigned int iIndex, EmitterFactorGetter pGet) {
  GFXParticleSystemInstance const* p = GetEmitter(pObject, iIndex);
  // 1 is the neutral value for a multiplier, so a missing emitter reads as unscaled.
  return p ? (p->*pGet)() : 1.0f;
}

unsigned int GetAliveParticleCount(Object const* pObject, unsigned int iIndex) {
  GFXParticleSystemInstance const* p = GetEmitter(pObject, iIndex);
  return p ? p->GetParticleAliveCount() : 0u;
}

}  // namespace Veldra::EngineCore::SfxOperations
