#pragma once
// What the `sfx` package does to an object's particle emitters and trails, once for both of its
// callers: the script bindings and the native plug-in callbacks read their arguments their own way
// and then call these, so that a plug-in and a script asking the same thing get the same answer. A
// null object is allowed wherever the caller may have found none; an object counts as having
// effects only when its type says so.

#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class GFXParticleSystemInstance;
class GFXPolygonTrailInstance;
class Object;

namespace SfxOperations {

// The object's effects; null without an object or when its type has no effects.
ObjectSfxAttributes* GetSfx(Object const* pObject);
// 0 without effects.
unsigned int GetEmitterCount(Object const* pObject);
unsigned int GetTrailCount(Object const* pObject);
// The emitter or trail at the index; null without effects and at or past the count (a negative
// index read unsigned is past it).
GFXParticleSystemInstance* GetEmitter(Object const* pObject, unsigned int iIndex);
GFXPolygonTrailInstance* GetTrail(Object const* pObject, unsigned int iIndex);

// f on every emitter or trail of the object, in order; nothing without effects.
template <typename F>
void ForEachEmitter(Object const* pObject, F f) {
  if (ObjectSfxAttributes* pSfx = GetSfx(pObject)) {
    for (unsigned int i = 0; i < pSfx->GetParticleEmitterCount(); ++i) f(pSfx->GetParticleEmitterAt(i));
  }
}
template <typename F>
void ForEachTrail(Object const* pObject, F f) {
  if (ObjectSfxAttributes* pSfx = GetSfx(pObject)) {
    for (unsigned int i = 0; i < pSfx->GetPolygonTrailCount(); ++i) f(pSfx->GetPolygonTrailAt(i));
  }
}

// Emitters and anchors live in the object's own space: a point given in global or parent space is
// brought there with every part of the object's transform, one in any other space is taken as
// local. Nothing happens without the emitter or trail.
void SetEmitterTranslation(Object* pObject, unsigned int iIndex, Vector3 const& vPoint, Transform::Space eSpace);
// Euler angles in degrees, negated as for objects, the turn brought into the object's space.
void SetEmitterRotation(Object* pObject, unsigned int iIndex, Vector3 const& vDegrees, Transform::Space eSpace);
// Anchor 0 or 1 (any other number is 1).
void SetTrailAnchor(Object* pObject, unsigned int iIndex, unsigned int iAnchor, Vector3 const& vPoint,
                    Transform::Space eSpace);

// One of the emitter's factors (scale, generation rate, life time, initial speed); 1 without the
// emitter.
using EmitterFactorGetter = float (GFXParticleSystemInstance::*)() const;
float GetEmitterFactor(Object const* pObject, unsigned int iIndex, EmitterFactorGetter pGet);
// 0 without the emitter.
unsigned int GetAliveParticleCount(Object const* pObject, unsigned int iIndex);

}  // namespace SfxOperations
}  // namespace Veldra::EngineCore
