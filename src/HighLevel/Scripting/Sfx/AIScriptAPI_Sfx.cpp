/*
 * Lets Lua scripts control an object's particle emitters and polygon trails. A binding reads its
 * arguments by fixed position (object, index, then values) and either calls the effect instance
 * directly or goes through SfxOperations, which does the lookups, the range checks and the change
 * of space. Lookups that fail yield null or a default, so the bindings need no error path. No
 * state is kept between calls. Scripts see the bindings through kFunctions, where two names may
 * share one function.
 */
#include "HighLevel/Scripting/Sfx/AIScriptAPI_Sfx.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Scripting/Sfx/AIScriptAPI_Sfx_Operations.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

namespace Veldra::EngineCore {

AIScriptAPI_Sfx AIScriptAPI_Sfx::oThePackage;

namespace {

using B = ScriptBinding;
namespace O = SfxOperations;
using Emitter = GFXParticleSystemInstance;

// May return null; the functions in SfxOperations that receive the result test for it.
Object* ReadObject(lua_State* L) { return static_cast<Object*>(B::ReadHandle(L, 1, Handle::kKindObject)); }

// Null for a bad handle, an object without effects or an index past the list, so each caller tests
// the result before using it. Index -1 is read as unsigned, which no count exceeds.
GFXParticleSystemInstance* ReadEmitter(lua_State* L) { return O::GetEmitter(ReadObject(L), B::ReadUnsigned(L, 2)); }

GFXPolygonTrailInstance* ReadTrail(lua_State* L) { return O::GetTrail(ReadObject(L), B::ReadUnsigned(L, 2)); }

// Arguments 3 to 5. Each is read by its own position, so the order in which the compiler evaluates
// the three reads does not matter.
Vector3 ReadVector(lua_State* L) { return Vector3(B::ReadNumber(L, 3), B::ReadNumber(L, 4), B::ReadNumber(L, 5)); }

// Argument 6: 0 scene, 1 parent, anything else the object's own space.
Transform::Space ReadSpace(lua_State* L) {
  // Two values are singled out and the rest share one branch: 0 gives kSpaceGlobal, 1 gives
  // kSpaceParent, while 2, 7 or -1 all give kSpaceLocal.
  int const iSpace = B::ReadInteger(L, 6);
  return iSpace == 0 ? Transform::kSpaceGlobal : (iSpace == 1 ? Transform::kSpaceParent : Transform::kSpaceLocal);
}

// Adds only the reading of argument 1 to the SfxOperations loop of the same name. The O:: prefix
// inside is what selects that loop.
template <typename F>
void ForEachEmitter(lua_State* L, F f) {
  O::ForEachEmitter(ReadObject(L), f);
}

template <typename F>
void ForEachTrail(lua_State* L, F f) {
  O::ForEachTrail(ReadObject(L), f);
}

// Pushes 0 for an object without effects, so a script can loop over the count without testing for
// them first.
int GetParticleEmitterCount(lua_State* L) {
  B::PushUnsigned(L, O::GetEmitterCount(ReadObject(L)));
  return 1;
}

int GetTrailCount(lua_State* L) {
  B::PushUnsigned(L, O::GetTrailCount(ReadObject(L)));
  return 1;
}

// Also serves the script name playParticleEmitterAt, so a change here affects both names.
int StartParticleEmitterAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->Play();
  return 0;
}
// No index is read; the callback receives pointers from the loop and calls Play on them without a
// null test.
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
// Index 0 here is the first trail, not the first emitter: the two lists are numbered separately.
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

// The object and index go to the operation unresolved, because it needs the object's transform as
// well as the emitter to convert the point.
int SetParticleEmitterTranslationAt(lua_State* L) {
  O::SetEmitterTranslation(ReadObject(L), B::ReadUnsigned(L, 2), ReadVector(L), ReadSpace(L));
  return 0;
}

// ReadVector supplies Euler angles here; the operation turns them into a quaternion before it
// changes the space.
int SetParticleEmitterRotationAt(lua_State* L) {
  O::SetEmitterRotation(ReadObject(L), B::ReadUnsigned(L, 2), ReadVector(L), ReadSpace(L));
  return 0;
}

// The deprecated forms take the values as they are, in the object's space.
int SetParticleEmitterPositionAt(lua_State* L) {
  O::SetEmitterTranslation(ReadObject(L), B::ReadUnsigned(L, 2), ReadVector(L), Transform::kSpaceLocal);
  return 0;
}

// With kSpaceLocal the operation skips both space conversions, so only the step from angles to
// quaternion remains. Argument 6 is not read.
int SetParticleEmitterOrientationAt(lua_State* L) {
  O::SetEmitterRotation(ReadObject(L), B::ReadUnsigned(L, 2), ReadVector(L), Transform::kSpaceLocal);
  return 0;
}

// Anchors 0 and 1 are the two fixed points of a trail; the number is chosen by the script
// function's name and is not an argument.
int SetTrailAnchor0At(lua_State* L) {
  O::SetTrailAnchor(ReadObject(L), B::ReadUnsigned(L, 2), 0, ReadVector(L), ReadSpace(L));
  return 0;
}

int SetTrailAnchor1At(lua_State* L) {
  O::SetTrailAnchor(ReadObject(L), B::ReadUnsigned(L, 2), 1, ReadVector(L), ReadSpace(L));
  return 0;
}

// The value is argument 3, directly after the index, and is passed on without clamping. It is read
// only if the emitter exists.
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
// Follows the pattern of the three setters above; this one has no native callback, so it is
// reachable from Lua alone.
int SetParticleEmitterInitialSpeedFactorAt(lua_State* L) {
  if (GFXParticleSystemInstance* p = ReadEmitter(L)) p->SetEmitterInitialSpeedFactor(B::ReadNumber(L, 3));
  return 0;
}
// Argument 2's emitter factor, or 1 without the emitter.
int PushFactor(lua_State* L, O::EmitterFactorGetter pGet) {
  // The getter is passed as a member pointer, so the lookup and the default are written once for
  // all four factors.
  B::PushNumber(L, O::GetEmitterFactor(ReadObject(L), B::ReadUnsigned(L, 2), pGet));
  return 1;
}
// The pointer must name a const method of Emitter that takes nothing and returns float, or it will
// not convert to EmitterFactorGetter.
int GetParticleEmitterUniformScaleAt(lua_State* L) { return PushFactor(L, &Emitter::GetEmitterScaleFactor); }
int GetParticleEmitterGenerationRateAt(lua_State* L) { return PushFactor(L, &Emitter::GetEmitterGenerationRate); }
int GetParticleEmitterLifeTimeFactorAt(lua_State* L) { return PushFactor(L, &Emitter::GetEmitterLifeTimeFactor); }
int GetParticleEmitterInitialSpeedFactorAt(lua_State* L) {
  return PushFactor(L, &Emitter::GetEmitterInitialSpeedFactor);
}
// Kept apart from PushFactor because it returns an unsigned count whose default is 0.
int GetParticleEmitterAliveParticleCountAt(lua_State* L) {
  B::PushUnsigned(L, O::GetAliveParticleCount(ReadObject(L), B::ReadUnsigned(L, 2)));
  return 1;
}

// Each row ties a script name to its function, followed by the result and parameter names as text.
// That text is not checked against the code, so it must be edited along with the argument
// positions a binding reads. The last field is 1 on the two deprecated setters and on
// playParticleEmitterAt, an alias of startParticleEmitterAt, and 0 elsewhere.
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

// Computed from the array, so adding or removing a row needs no change here.
unsigned int AIScriptAPI_Sfx::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }
// Unchecked: iIndex must be below GetFunctionCount(). The row lives as long as the program.
ScriptAPIFunction const* AIScriptAPI_Sfx::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
