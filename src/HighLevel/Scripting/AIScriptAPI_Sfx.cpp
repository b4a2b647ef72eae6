/*
 * Lets Lua scripts control the particle emitters and polygon trails of an object: play, pause and
 * stop them, place them, and scale or query emitters. A call arrives through a row of kFunctions,
 * and ReadEmitter or ReadTrail turns arguments 1 and 2 into an instance, or null when the object,
 * its effects or the index do not fit. Setters then do nothing, while getters push a fixed
 * default. Positions and rotations are handed to the instances in the object's own space, so calls
 * with a space argument convert them first. The "All" calls go through ForEachEmitter and
 * ForEachTrail instead of an index.
 */
#include "HighLevel/Scripting/AIScriptAPI_Sfx.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Object/Transform.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

namespace Veldra::EngineCore {

AIScriptAPI_Sfx AIScriptAPI_Sfx::oThePackage;

namespace {

using B = ScriptBinding;

// Returns the object only when it has the effects type bit and its attributes exist. Whenever
// ReadSfx, ReadEmitter or ReadTrail succeeds, this therefore succeeds for the same call, and the
// placing functions rely on that when they use its result untested.
Object* ReadObject(lua_State* L) {
  auto* pObject = static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject));
  return pObject && (pObject->GetType() & Object::kTypeSfx) && pObject->GetSfxAttributes() ? pObject : nullptr;
}

ObjectSfxAttributes* ReadSfx(lua_State* L) {
  Object* pObject = ReadObject(L);
  return pObject ? pObject->GetSfxAttributes() : nullptr;
}

GFXParticleSystemInstance* ReadEmitter(lua_State* L) {
  ObjectSfxAttributes* pSfx = ReadSfx(L);
  unsigned int const i = B::ReadUnsigned(L, 2);
  // The null test must stay in front of the count. Valid indices run from 0 to count - 1, so an
  // object without emitters gives null for any index.
  return pSfx && i < pSfx->GetParticleEmitterCount() ? pSfx->GetParticleEmitterAt(i) : nullptr;
}

GFXPolygonTrailInstance* ReadTrail(lua_State* L) {
  ObjectSfxAttributes* pSfx = ReadSfx(L);
  unsigned int const i = B::ReadUnsigned(L, 2);
  // Trails have their own count and numbering: index 0 here is the first trail, whatever emitters
  // the object has.
  return pSfx && i < pSfx->GetPolygonTrailCount() ? pSfx->GetPolygonTrailAt(i) : nullptr;
}

// Arguments 3 to 5 as a point of the space of argument 6 (0 scene, 1 parent, anything else the
// object's own), brought into the object's space.
Vector3 ReadLocalPoint(lua_State* L, Object const* pObject) {
  Vector3 v(B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5));
  int const iSpace = B::ReadInteger(L, 6);
  Transform const& oTransform = pObject->GetTransform();
  // At most one of the two conversions runs, as iSpace is not changed between them. Each works on
  // v in place, and for any other value v is returned as read.
  if (iSpace == 0) oTransform.GlobalToLocal(v, true, true, true, true);
  if (iSpace == 1) oTransform.ParentToLocal(v, true, true, true, true);
  return v;
}

// Arguments 3 to 5 as Euler angles in degrees, turned the script interface's way.
Quaternion ReadRotation(lua_State* L) {
  Quaternion q;
  // The factor is minus pi / 180, giving radians with the sign reversed: 90 degrees becomes about
  // -1.5708.
  q.SetAngles(B::ReadNumber(L, 3) * -0.017453292f, B::ReadNumber(L, 4) * -0.017453292f,
              B::ReadNumber(L, 5) * -0.017453292f);
  return q;
}

// Runs f on each emitter in index order, and not at all when the object has no effects. The count
// is read again on every pass, so f should not add or remove emitters.
template <typename F>
void ForEachEmitter(lua_State* L, F f) {
  if (ObjectSfxAttributes* pSfx = ReadSfx(L)) {
    for (unsigned int i = 0; i < pSfx->GetParticleEmitterCount(); ++i) f(pSfx->GetParticleEmitterAt(i));
  }
}

// The same walk for trails, with the same limit on what f may do.
template <typename F>
void ForEachTrail(lua_State* L, F f) {
  if (ObjectSfxAttributes* pSfx = ReadSfx(L)) {
    for (unsigned int i = 0; i < pSfx->GetPolygonTrailCount(); ++i) f(pSfx->GetPolygonTrailAt(i));
  }
}

// Zero stands both for an object without effects and for effects that hold no emitter.
int GetParticleEmitterCount(lua_State* L) {
  ObjectSfxAttributes const* pSfx = ReadSfx(L);
  B::PushUnsigned(L, pSfx ? pSfx->GetParticleEmitterCount() : 0u);
  return 1;
}

int GetTrailCount(lua_State* L) {
  ObjectSfxAttributes const* pSfx = ReadSfx(L);
  B::PushUnsigned(L, pSfx ? pSfx->GetPolygonTrailCount() : 0u);
  return 1;
}

// Also serves the script name playParticleEmitterAt, so a change here affects both names.
int StartParticleEmitterAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->Play();
  return 0;
}
int StartAllParticleEmitters(lua_State* L) {
  ForEachEmitter(L, [](GFXParticleSystemInstance* p) { p->Play(); });
  return 0;
}
int PauseParticleEmitterAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->Pause();
  return 0;
}
int PauseAllParticleEmitters(lua_State* L) {
  ForEachEmitter(L, [](GFXParticleSystemInstance* p) { p->Pause(); });
  return 0;
}
int StopParticleEmitterAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->Stop();
  return 0;
}
int StopAllParticleEmitters(lua_State* L) {
  ForEachEmitter(L, [](GFXParticleSystemInstance* p) { p->Stop(); });
  return 0;
}
int StartTrailAt(lua_State* L) {
  if (GFXPolygonTrailInstance* p = ReadTrail(L)) p->Play();
  return 0;
}
int StartAllTrails(lua_State* L) {
  ForEachTrail(L, [](GFXPolygonTrailInstance* p) { p->Play(); });
  return 0;
}
int PauseTrailAt(lua_State* L) {
  if (GFXPolygonTrailInstance* p = ReadTrail(L)) p->Pause();
  return 0;
}
int PauseAllTrails(lua_State* L) {
  ForEachTrail(L, [](GFXPolygonTrailInstance* p) { p->Pause(); });
  return 0;
}
int StopTrailAt(lua_State* L) {
  if (GFXPolygonTrailInstance* p = ReadTrail(L)) p->Stop();
  return 0;
}
int StopAllTrails(lua_State* L) {
  ForEachTrail(L, [](GFXPolygonTrailInstance* p) { p->Stop(); });
  return 0;
}

// The point is converted with the object's transform at the time of the call. A script that wants
// the emitter to stay at a scene position while the object moves has to call again.
int SetParticleEmitterTranslationAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->SetEmitterPosition(ReadLocalPoint(L, ReadObject(L)));
  return 0;
}

// The angles become a quaternion first, because the change of space is applied to the whole
// rotation and not to single angles. Space 0 converts from the scene, 1 from the parent, and
// anything else leaves the rotation local.
int SetParticleEmitterRotationAt(lua_State* L) {
  GFXParticleSystemInstance* p = ReadEmitter(L);
  if (!p) return 0;
  Quaternion q = ReadRotation(L);
  int const iSpace = B::ReadInteger(L, 6);
  // ReadObject cannot be null here, as the emitter was found through the same object.
  Transform const& oTransform = ReadObject(L)->GetTransform();
  if (iSpace == 0) oTransform.GlobalToLocal(q);
  if (iSpace == 1) oTransform.ParentToLocal(q);
  p->SetEmitterOrientation(q);
  return 0;
}

// Takes the point as already local and has no space argument. It sets the same position as
// SetParticleEmitterTranslationAt does with a space other than 0 and 1.
int SetParticleEmitterPositionAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) {
    p->SetEmitterPosition(Vector3(B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5)));
  }
  return 0;
}

// The local counterpart of SetParticleEmitterRotationAt: same angles and sign, but no change of
// space.
int SetParticleEmitterOrientationAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->SetEmitterOrientation(ReadRotation(L));
  return 0;
}

// Converts like an emitter translation. Each call sets one anchor, so moving both ends of a trail
// takes this and SetTrailAnchor1At.
int SetTrailAnchor0At(lua_State* L) {
  if (GFXPolygonTrailInstance* p = ReadTrail(L)) p->SetAnchorPosition0(ReadLocalPoint(L, ReadObject(L)));
  return 0;
}

int SetTrailAnchor1At(lua_State* L) {
  if (GFXPolygonTrailInstance* p = ReadTrail(L)) p->SetAnchorPosition1(ReadLocalPoint(L, ReadObject(L)));
  return 0;
}

// This and the three setters below pass argument 3 on as given, with no limit applied here to zero
// or negative values.
int SetParticleEmitterUniformScaleAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->SetEmitterScaleFactor(B::ReadNumber(L, 3));
  return 0;
}
int SetParticleEmitterGenerationRateAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->SetEmitterGenerationRate(B::ReadNumber(L, 3));
  return 0;
}
int SetParticleEmitterLifeTimeFactorAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->SetEmitterLifeTimeFactor(B::ReadNumber(L, 3));
  return 0;
}
int SetParticleEmitterInitialSpeedFactorAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->SetEmitterInitialSpeedFactor(B::ReadNumber(L, 3));
  return 0;
}
// A missing emitter reads as 1 here and in the next three getters, so a script cannot tell it from
// an emitter whose value really is 1. The count from getParticleEmitterCount settles which it is.
int GetParticleEmitterUniformScaleAt(lua_State* L) {
  GFXParticleSystemInstance const* p = ReadEmitter(L);
  B::PushNumber(L, p ? p->GetEmitterScaleFactor() : 1.0f);
  return 1;
}
int GetParticleEmitterGenerationRateAt(lua_State* L) {
  GFXParticleSystemInstance const* p = ReadEmitter(L);
  B::PushNumber(L, p ? p->GetEmitterGenerationRate() : 1.0f);
  return 1;
}
int GetParticleEmitterLifeTimeFactorAt(lua_State* L) {
  GFXParticleSystemInstance const* p = ReadEmitter(L);
  B::PushNumber(L, p ? p->GetEmitterLifeTimeFactor() : 1.0f);
  return 1;
}
int GetParticleEmitterInitialSpeedFactorAt(lua_State* L) {
  GFXParticleSystemInstance const* p = ReadEmitter(L);
  B::PushNumber(L, p ? p->GetEmitterInitialSpeedFactor() : 1.0f);
  return 1;
}
// Unlike the factor getters, this answers 0 without an emitter, the same as for one with no living
// particles.
int GetParticleEmitterAliveParticleCountAt(lua_State* L) {
  GFXParticleSystemInstance const* p = ReadEmitter(L);
  B::PushUnsigned(L, p ? p->GetParticleAliveCount() : 0u);
  return 1;
}

// Each row joins a script name to its binding and names the results and arguments. A binding reads
// its arguments by position, so the listed order has to match its stack indices. Two names may
// share one binding, as the last row does.
constexpr ScriptAPIFunction kFunctions[] = {
    {"getParticleEmitterCount", &GetParticleEmitterCount, "nCount", "hObject", "", 0},
    {"startParticleEmitterAt", &StartParticleEmitterAt, "", "hObject, nIndex", "", 0},
    {"startAllParticleEmitters", &StartAllParticleEmitters, "", "hObject", "", 0},
    {"stopParticleEmitterAt", &StopParticleEmitterAt, "", "hObject, nIndex", "", 0},
    {"stopAllParticleEmitters", &StopAllParticleEmitters, "", "hObject", "", 0},
    {"pauseParticleEmitterAt", &PauseParticleEmitterAt, "", "hObject, nIndex", "", 0},
    {"pauseAllParticleEmitters", &PauseAllParticleEmitters, "", "hObject", "", 0},
    {"setParticleEmitterTranslationAt", &SetParticleEmitterTranslationAt, "", "hObject, nIndex, x, y, z, kSpace", "", 0},
    {"setParticleEmitterRotationAt", &SetParticleEmitterRotationAt, "", "hObject, nIndex, x, y, z, kSpace", "", 0},
    {"setParticleEmitterUniformScaleAt", &SetParticleEmitterUniformScaleAt, "", "hObject, nIndex, nScale", "", 0},
    {"setParticleEmitterGenerationRateAt", &SetParticleEmitterGenerationRateAt, "", "hObject, nIndex, nRate", "", 0},
    {"setParticleEmitterLifeTimeFactorAt", &SetParticleEmitterLifeTimeFactorAt, "", "hObject, nIndex, nFactor", "", 0},
    {"setParticleEmitterInitialSpeedFactorAt", &SetParticleEmitterInitialSpeedFactorAt, "", "hObject, nIndex, nFactor", "", 0},
    {"getParticleEmitterUniformScaleAt", &GetParticleEmitterUniformScaleAt, "nScale", "hObject, nIndex", "", 0},
    {"getParticleEmitterGenerationRateAt", &GetParticleEmitterGenerationRateAt, "nRate", "hObject, nIndex", "", 0},
    {"getParticleEmitterLifeTimeFactorAt", &GetParticleEmitterLifeTimeFactorAt, "nFactor", "hObject, nIndex", "", 0},
    {"getParticleEmitterInitialSpeedFactorAt", &GetParticleEmitterInitialSpeedFactorAt, "nFactor", "hObject, nIndex", "", 0},
    {"getParticleEmitterAliveParticleCountAt", &GetParticleEmitterAliveParticleCountAt, "nCount", "hObject, nIndex", "", 0},
    {"getTrailCount", &GetTrailCount, "nCount", "hObject", "", 0},
    {"setTrailAnchor0At", &SetTrailAnchor0At, "", "hObject, nIndex, x, y, z, kSpace", "", 0},
    {"setTrailAnchor1At", &SetTrailAnchor1At, "", "hObject, nIndex, x, y, z, kSpace", "", 0},
    {"startTrailAt", &StartTrailAt, "", "hObject, nIndex", "", 0},
    {"pauseTrailAt", &PauseTrailAt, "", "hObject, nIndex", "", 0},
    {"stopTrailAt", &StopTrailAt, "", "hObject, nIndex", "", 0},
    {"startAllTrails", &StartAllTrails, "", "hObject", "", 0},
    {"pauseAllTrails", &PauseAllTrails, "", "hObject", "", 0},
    {"stopAllTrails", &StopAllTrails, "", "hObject", "", 0},
    {"setParticleEmitterPositionAt", &SetParticleEmitterPositionAt, "", "hObject, nIndex, x, y, z", "", 1},
    {"setParticleEmitterOrientationAt", &SetParticleEmitterOrientationAt, "", "hObject, nIndex, x, y, z", "", 1},
    {"playParticleEmitterAt", &StartParticleEmitterAt, "", "hObject, nIndex", "", 1},
};

}  // namespace

// Derived from the table, so a new row is counted without a change here.
unsigned int AIScriptAPI_Sfx::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
// The index must be below GetFunctionCount(), as it is not checked. The pointer leads into the
// static table, so it stays valid and must not be freed.
ScriptAPIFunction const* AIScriptAPI_Sfx::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
