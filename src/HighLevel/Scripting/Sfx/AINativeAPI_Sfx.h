#pragma once
// The native callbacks of the `sfx` package: each reads its plug-in values, calls the operation its
// script twin calls (AIScriptAPI_Sfx_Operations.h) and writes its results. Setting an emitter's
// initial speed factor has no callback; nor have the deprecated position and orientation setters.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore::NativeSfx {

#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
// Emitters
VOX_NATIVE_CALLBACK(GetParticleEmitterCount);
VOX_NATIVE_CALLBACK(StartParticleEmitterAt);
VOX_NATIVE_CALLBACK(StartAllParticleEmitters);
VOX_NATIVE_CALLBACK(StopParticleEmitterAt);
VOX_NATIVE_CALLBACK(StopAllParticleEmitters);
VOX_NATIVE_CALLBACK(PauseParticleEmitterAt);
VOX_NATIVE_CALLBACK(PauseAllParticleEmitters);
VOX_NATIVE_CALLBACK(SetParticleEmitterTranslationAt);
VOX_NATIVE_CALLBACK(SetParticleEmitterRotationAt);
VOX_NATIVE_CALLBACK(SetParticleEmitterUniformScaleAt);
VOX_NATIVE_CALLBACK(SetParticleEmitterGenerationRateAt);
VOX_NATIVE_CALLBACK(SetParticleEmitterLifeTimeFactorAt);
VOX_NATIVE_CALLBACK(GetParticleEmitterUniformScaleAt);
VOX_NATIVE_CALLBACK(GetParticleEmitterGenerationRateAt);
VOX_NATIVE_CALLBACK(GetParticleEmitterLifeTimeFactorAt);
VOX_NATIVE_CALLBACK(GetParticleEmitterInitialSpeedFactorAt);
VOX_NATIVE_CALLBACK(GetParticleEmitterAliveParticleCountAt);
// Trails
VOX_NATIVE_CALLBACK(GetTrailCount);
VOX_NATIVE_CALLBACK(SetTrailAnchor0At);
VOX_NATIVE_CALLBACK(SetTrailAnchor1At);
VOX_NATIVE_CALLBACK(StartTrailAt);
VOX_NATIVE_CALLBACK(PauseTrailAt);
VOX_NATIVE_CALLBACK(StopTrailAt);
VOX_NATIVE_CALLBACK(StartAllTrails);
VOX_NATIVE_CALLBACK(PauseAllTrails);
VOX_NATIVE_CALLBACK(StopAllTrails);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeSfx
