// The native callbacks of the `sfx` package. Handles resolve only to objects, and an object without
// effects in its type has none. An index is truncated and read unsigned, so -1 names no emitter and
// no trail. Without the emitter or trail setters do nothing, the factor getters answer 1 and the
// counts 0.

#include "HighLevel/Scripting/Sfx/AINativeAPI_Sfx.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Object/AIScriptAPI_Object_Operations.h"
#include "HighLevel/Scripting/Sfx/AIScriptAPI_Sfx_Operations.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

namespace Veldra::EngineCore::NativeSfx {

namespace {

namespace O = SfxOperations;
using Value = VoxX::AIVariable;
using Emitter = GFXParticleSystemInstance;
using Trail = GFXPolygonTrailInstance;

// The decoded arguments of one callback. The object is resolved once, on construction; the other
// values are read when their accessor is called, so a callback touches only the positions it uses.
// Positions count from 0: object, index, then the values from 2 on.
struct Call {
  Call(int iCount, Value const* pArguments) : a(iCount, pArguments) {
    // Asking for the object kind is what justifies the cast to Object. The pointer may be null,
    // and the SfxOperations functions accept that.
    pObject = static_cast<Object*>(a.GetHandle(0, Handle::kKindObject));
  }

  unsigned int Index() const { return a.GetUInt32(1); }
  // Null when the object is null or has no effects, or when the index is past the list, so callers
  // must test the result.
  Emitter* EmitterAt() const { return O::GetEmitter(pObject, Index()); }
  Trail* TrailAt() const { return O::GetTrail(pObject, Index()); }
  // Positions 2 to 4 hold x, y and z; the rotation setter uses the same three as angles.
  Vector3 Point() const { return Vector3(a.GetFloat(2), a.GetFloat(3), a.GetFloat(4)); }
  // Position 5 follows the three coordinates, so this fits only callbacks that take both a point
  // and a space.
  Transform::Space Space() const { return ObjectOperations::SpaceFromNumber(a.GetFloat(5)); }

  // Built before the constructor body runs, which is needed because the body reads the object
  // handle through it.
  NativeArguments a;
  Object* pObject;
};

// Expects parameters named exactly iArgumentCount and pArguments in the enclosing function, and
// declares the local c there.
#define CALL Call const c(iArgumentCount, pArguments)

// The method is a template argument, so each instance is a plain function for one fixed Emitter
// method. It returns 0 because it writes no result.
template <void (Emitter::*Apply)()>
int ApplyToEmitter(int iArgumentCount, Value const* pArguments) {
  CALL;
  if (Emitter* p = c.EmitterAt()) (p->*Apply)();
  return 0;
}

// The form without an index: the method runs on each emitter that ForEachEmitter visits, and
// argument 1 is not read.
template <void (Emitter::*Apply)()>
int ApplyToEmitters(int iArgumentCount, Value const* pArguments) {
  CALL;
  // The lambda needs no capture, since Apply is a compile-time constant.
  O::ForEachEmitter(c.pObject, [](Emitter* p) { (p->*Apply)(); });
  return 0;
}

// The trail counterpart of ApplyToEmitter; a separate template is needed because the member
// pointer belongs to another class.
template <void (Trail::*Apply)()>
int ApplyToTrail(int iArgumentCount, Value const* pArguments) {
  CALL;
  if (Trail* p = c.TrailAt()) (p->*Apply)();
  return 0;
}

template <void (Trail::*Apply)()>
int ApplyToTrails(int iArgumentCount, Value const* pArguments) {
  CALL;
  O::ForEachTrail(c.pObject, [](Trail* p) { (p->*Apply)(); });
  return 0;
}

// For setters taking one float, found at position 2, right after the index. The value is read only
// once the emitter is known to exist.
template <void (Emitter::*Set)(float)>
int SetFactor(int iArgumentCount, Value const* pArguments) {
  CALL;
  if (Emitter* p = c.EmitterAt()) (p->*Set)(c.a.GetFloat(2));
  return 0;
}

// The null case is left to GetEmitterFactor, so a result is written even when there is no emitter.
template <float (Emitter::*Get)() const>
int GetFactor(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return PutNumber(pResults, O::GetEmitterFactor(c.pObject, c.Index(), Get));
}

}  // namespace

// Emitters -------------------------------------------------------------------------------------------

int GetParticleEmitterCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  // Plug-in numbers are written as floats, which hold whole counts exactly up to 16777216.
  return PutNumber(pResults, static_cast<float>(O::GetEmitterCount(c.pObject)));
}

// The results parameter is unnamed because nothing is written to it; the signature must still
// match the other callbacks.
int StartParticleEmitterAt(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToEmitter<&Emitter::Play>(iArgumentCount, pArguments);
}

int StartAllParticleEmitters(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToEmitters<&Emitter::Play>(iArgumentCount, pArguments);
}

int StopParticleEmitterAt(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToEmitter<&Emitter::Stop>(iArgumentCount, pArguments);
}

int StopAllParticleEmitters(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToEmitters<&Emitter::Stop>(iArgumentCount, pArguments);
}

int PauseParticleEmitterAt(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToEmitter<&Emitter::Pause>(iArgumentCount, pArguments);
}

int PauseAllParticleEmitters(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToEmitters<&Emitter::Pause>(iArgumentCount, pArguments);
}

// Expects six values: object, index, x, y, z and space. The lookup and the change of space both
// happen in SfxOperations, shared with the Lua binding.
int SetParticleEmitterTranslationAt(int iArgumentCount, Value const* pArguments, Value*) {
  CALL;
  O::SetEmitterTranslation(c.pObject, c.Index(), c.Point(), c.Space());
  return 0;
}

// Point() supplies the three Euler angles here, not a position.
int SetParticleEmitterRotationAt(int iArgumentCount, Value const* pArguments, Value*) {
  CALL;
  O::SetEmitterRotation(c.pObject, c.Index(), c.Point(), c.Space());
  return 0;
}

int SetParticleEmitterUniformScaleAt(int iArgumentCount, Value const* pArguments, Value*) {
  return SetFactor<&Emitter::SetEmitterScaleFactor>(iArgumentCount, pArguments);
}

int SetParticleEmitterGenerationRateAt(int iArgumentCount, Value const* pArguments, Value*) {
  return SetFactor<&Emitter::SetEmitterGenerationRate>(iArgumentCount, pArguments);
}

int SetParticleEmitterLifeTimeFactorAt(int iArgumentCount, Value const* pArguments, Value*) {
  return SetFactor<&Emitter::SetEmitterLifeTimeFactor>(iArgumentCount, pArguments);
}

int GetParticleEmitterUniformScaleAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFactor<&Emitter::GetEmitterScaleFactor>(iArgumentCount, pArguments, pResults);
}

int GetParticleEmitterGenerationRateAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFactor<&Emitter::GetEmitterGenerationRate>(iArgumentCount, pArguments, pResults);
}

int GetParticleEmitterLifeTimeFactorAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFactor<&Emitter::GetEmitterLifeTimeFactor>(iArgumentCount, pArguments, pResults);
}

int GetParticleEmitterInitialSpeedFactorAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  return GetFactor<&Emitter::GetEmitterInitialSpeedFactor>(iArgumentCount, pArguments, pResults);
}

// Not built on GetFactor, because the count is an unsigned integer and its default is 0, not 1.
int GetParticleEmitterAliveParticleCountAt(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return PutNumber(pResults, static_cast<float>(O::GetAliveParticleCount(c.pObject, c.Index())));
}

// Trails ---------------------------------------------------------------------------------------------

int GetTrailCount(int iArgumentCount, Value const* pArguments, Value* pResults) {
  CALL;
  return PutNumber(pResults, static_cast<float>(O::GetTrailCount(c.pObject)));
}

// The literal 0 picks the first anchor; SetTrailAnchor1At differs only in passing 1.
int SetTrailAnchor0At(int iArgumentCount, Value const* pArguments, Value*) {
  CALL;
  O::SetTrailAnchor(c.pObject, c.Index(), 0, c.Point(), c.Space());
  return 0;
}

int SetTrailAnchor1At(int iArgumentCount, Value const* pArguments, Value*) {
  CALL;
  O::SetTrailAnchor(c.pObject, c.Index(), 1, c.Point(), c.Space());
  return 0;
}

int StartTrailAt(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToTrail<&Trail::Play>(iArgumentCount, pArguments);
}

int PauseTrailAt(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToTrail<&Trail::Pause>(iArgumentCount, pArguments);
}

int StopTrailAt(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToTrail<&Trail::Stop>(iArgumentCount, pArguments);
}

// Goes through the trail list only, so the object's emitters are left as they are.
int StartAllTrails(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToTrails<&Trail::Play>(iArgumentCount, pArguments);
}

int PauseAllTrails(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToTrails<&Trail::Pause>(iArgumentCount, pArguments);
}

int StopAllTrails(int iArgumentCount, Value const* pArguments, Value*) {
  return ApplyToTrails<&Trail::Stop>(iArgumentCount, pArguments);
}

}  // namespace Veldra::EngineCore::NativeSfx
