#pragma once
// A scene's answers to the particle steps of its objects' effects: its terrain as their ground and
// the static geometry of its collider objects. Scene installs them when the first scene is made.

namespace Veldra::EngineCore {

struct GFXParticleSceneCalls;

extern GFXParticleSceneCalls const kSceneParticleCalls;

}  // namespace Veldra::EngineCore
