// The `scene` bindings that tune a scene as a whole: the full-screen colour effects (clamped to their
// ranges, a value that is not a number to the lower bound), the screen sizes under which per-pixel
// lighting, normal mapping and specular lighting are dropped or faded, the shadow distances (stored
// as given), the physics world's step and iterations, and the pause.
//
// The physics step must stay above 0: a step of 0 or less would make the next physics update step
// without end, so the manager refuses it and keeps the step it has.

#include <lua.h>

#include <cfloat>

#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Bindings.h"
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Operations.h"
#include "HighLevel/Scripting/ScriptBinding.h"

namespace Veldra::EngineCore::SceneBindings {

namespace {

using B = ScriptBinding;
using Settings = SceneRenderSettings;

// Null when argument 1 resolves to no scene. The settings live in the scene and only their address
// is handed out, so the bindings use the pointer within the one call and keep nothing.
Settings* ReadSettings(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  return pScene ? &pScene->GetRenderSettings() : nullptr;
}

// The settings clamp; a value that is not a number goes to the lower bound.
float ReadClamped(lua_State* L, int i) { return SceneOperations::ClampableSetting(B::ReadNumber(L, i)); }

// Red, green, blue, then the master.
template <void (Settings::*Master)(float), void (Settings::*Red)(float), void (Settings::*Green)(float),
          void (Settings::*Blue)(float)>
int SetFour(lua_State* L) {
  // The script's argument order and the template's order differ: arguments 2 to 4 are red, green
  // and blue and 5 is the master, while the template names the master first. With 0.1, 0.2, 0.3, 1
  // after the scene, the master setter gets 1 and the red one 0.1. All four setters have the same
  // type, so a swapped pair would still compile.
  if (Settings* p = ReadSettings(L)) {
    (p->*Master)(ReadClamped(L, 5));
    (p->*Red)(ReadClamped(L, 2));
    (p->*Green)(ReadClamped(L, 3));
    (p->*Blue)(ReadClamped(L, 4));
  }
  return 0;
}

// Pushes in the order SetFour reads, master last, so a script can hand the four results straight
// back after the scene. Without a scene it still gets four numbers, all zero, which keeps a
// multiple assignment free of nils.
template <float (Settings::*Master)() const, float (Settings::*Red)() const, float (Settings::*Green)() const,
          float (Settings::*Blue)() const>
int GetFour(lua_State* L) {
  Settings* p = ReadSettings(L);
  if (!p) return B::PushZeros(L, 4);
  B::PushNumber(L, (p->*Red)());
  B::PushNumber(L, (p->*Green)());
  B::PushNumber(L, (p->*Blue)());
  B::PushNumber(L, (p->*Master)());
  return 4;
}

// The setter is a template argument, so each instance keeps the plain lua_State signature of a
// binding. NaN arrives at the setter as -FLT_MAX, which its clamp raises to the lower bound.
template <void (Settings::*Set)(float)>
int SetOne(lua_State* L) {
  if (Settings* p = ReadSettings(L)) (p->*Set)(ReadClamped(L, 2));
  return 0;
}

// Stored as given.
template <void (Settings::*Set)(float)>
int SetPlain(lua_State* L) {
  // ReadNumber's value skips ClampableSetting here, so NaN is not replaced. A setter that relies
  // on its clamp belongs with SetOne instead.
  if (Settings* p = ReadSettings(L)) (p->*Set)(B::ReadNumber(L, 2));
  return 0;
}

// fDefault is what the script reads when there is no scene: 0 for the effects and screen sizes,
// FLT_MAX for the shadow distances. PushNumber's return value serves as the binding's result
// count.
template <float (Settings::*Get)() const>
int GetOne(lua_State* L, float fDefault) {
  Settings* p = ReadSettings(L);
  return B::PushNumber(L, p ? (p->*Get)() : fDefault);
}

// Null either without a scene or when the scene has no manager; the callers treat both alike with
// one test.
SceneDynamicsManager* ReadDynamics(lua_State* L) {
  Scene* pScene = ReadScene(L, 1);
  return pScene ? pScene->GetDynamicsManager() : nullptr;
}

}  // namespace

int SetColorLevels(lua_State* L) {
  return SetFour<&Settings::SetLevelsMaster, &Settings::SetLevelsRed, &Settings::SetLevelsGreen, &Settings::SetLevelsBlue>(L);
}
int GetColorLevels(lua_State* L) {
  return GetFour<&Settings::GetLevelsMaster, &Settings::GetLevelsRed, &Settings::GetLevelsGreen, &Settings::GetLevelsBlue>(L);
}
int SetColorSaturation(lua_State* L) {
  return SetFour<&Settings::SetSaturationMaster, &Settings::SetSaturationRed, &Settings::SetSaturationGreen,
                 &Settings::SetSaturationBlue>(L);
}
int GetColorSaturation(lua_State* L) {
  return GetFour<&Settings::GetSaturationMaster, &Settings::GetSaturationRed, &Settings::GetSaturationGreen,
                 &Settings::GetSaturationBlue>(L);
}
// Contrast goes through its master alone, so it takes one number where levels and saturation take
// four.
int SetColorContrast(lua_State* L) { return SetOne<&Settings::SetContrastMaster>(L); }
int GetColorContrast(lua_State* L) { return GetOne<&Settings::GetContrastMaster>(L, 0.0f); }
int SetMonochromeFilter(lua_State* L) {
  return SetFour<&Settings::SetMonochromeMaster, &Settings::SetMonochromeRed, &Settings::SetMonochromeGreen,
                 &Settings::SetMonochromeBlue>(L);
}
int GetMonochromeFilter(lua_State* L) {
  return GetFour<&Settings::GetMonochromeMaster, &Settings::GetMonochromeRed, &Settings::GetMonochromeGreen,
                 &Settings::GetMonochromeBlue>(L);
}
// The script's intensity is the settings' exposure; the getter below reads the same value back.
int SetBloomIntensity(lua_State* L) { return SetOne<&Settings::SetBloomExposure>(L); }
int GetBloomIntensity(lua_State* L) { return GetOne<&Settings::GetBloomExposure>(L, 0.0f); }
int SetBloomThreshold(lua_State* L) { return SetOne<&Settings::SetBloomThreshold>(L); }
int GetBloomThreshold(lua_State* L) { return GetOne<&Settings::GetBloomThreshold>(L, 0.0f); }
int SetBloomColoring(lua_State* L) { return SetOne<&Settings::SetBloomColoring>(L); }
int GetBloomColoring(lua_State* L) { return GetOne<&Settings::GetBloomColoring>(L, 0.0f); }
int SetBloomMotionBlurFactor(lua_State* L) { return SetOne<&Settings::SetBloomMotionBlur>(L); }
int GetBloomMotionBlurFactor(lua_State* L) { return GetOne<&Settings::GetBloomMotionBlur>(L, 0.0f); }

// The script's "min screen size" is the settings' clip size, and its "fade screen size" the fade
// size. These setters use SetPlain, so a getter can return a value that no range has limited.
int SetPerPixelLightingMinScreenSize(lua_State* L) { return SetPlain<&Settings::SetClipPerPixelLightingScreenSize>(L); }
int GetPerPixelLightingMinScreenSize(lua_State* L) { return GetOne<&Settings::GetClipPerPixelLightingScreenSize>(L, 0.0f); }
int SetNormalMappingMinScreenSize(lua_State* L) { return SetPlain<&Settings::SetClipNormalMappingScreenSize>(L); }
int GetNormalMappingMinScreenSize(lua_State* L) { return GetOne<&Settings::GetClipNormalMappingScreenSize>(L, 0.0f); }
int SetNormalMappingFadeScreenSize(lua_State* L) { return SetPlain<&Settings::SetFadeNormalMappingScreenSize>(L); }
int GetNormalMappingFadeScreenSize(lua_State* L) { return GetOne<&Settings::GetFadeNormalMappingScreenSize>(L, 0.0f); }
int SetSpecularLightingMinScreenSize(lua_State* L) { return SetPlain<&Settings::SetClipSpecularLightingScreenSize>(L); }
int GetSpecularLightingMinScreenSize(lua_State* L) {
  return GetOne<&Settings::GetClipSpecularLightingScreenSize>(L, 0.0f);
}
int SetSpecularLightingFadeScreenSize(lua_State* L) { return SetPlain<&Settings::SetFadeSpecularLightingScreenSize>(L); }
int GetSpecularLightingFadeScreenSize(lua_State* L) {
  return GetOne<&Settings::GetFadeSpecularLightingScreenSize>(L, 0.0f);
}
int SetDynamicShadowsFadeDistance(lua_State* L) { return SetPlain<&Settings::SetShadowFadeDistance>(L); }
// Without a scene the answer is the largest float, which reads as shadows that never fade; 0 would
// read as a fade starting at once.
int GetDynamicShadowsFadeDistance(lua_State* L) { return GetOne<&Settings::GetShadowFadeDistance>(L, FLT_MAX); }
// The script's maximum distance is the settings' clip distance, held apart from the fade distance:
// setting one here does not adjust the other.
int SetDynamicShadowsMaxDistance(lua_State* L) { return SetPlain<&Settings::SetShadowClipDistance>(L); }
int GetDynamicShadowsMaxDistance(lua_State* L) { return GetOne<&Settings::GetShadowClipDistance>(L, FLT_MAX); }

int SetDynamicsTimeStep(lua_State* L) {
  // A refused step gives the script no result or error; GetDynamicsTimeStep shows which step is in
  // force.
  if (SceneDynamicsManager* p = ReadDynamics(L)) p->SetFixedTimeStep(B::ReadNumber(L, 2));
  return 0;
}

int GetDynamicsTimeStep(lua_State* L) {
  SceneDynamicsManager* p = ReadDynamics(L);
  // Falls back to the manager's own default constant, so the script gets a number even without a
  // physics world.
  return B::PushNumber(L, p ? p->GetFixedTimeStep() : SceneDynamicsManager::kDefaultTimeStep);
}

// Truncated, taken as unsigned: negative counts are large ones, and become 100.
int SetDynamicsIterationsPerStep(lua_State* L) {
  // The upper limit is applied behind this call, not here: -1 is passed on as a huge unsigned
  // count.
  if (SceneDynamicsManager* p = ReadDynamics(L)) p->SetIterationsPerStep(B::ReadUnsigned(L, 2));
  return 0;
}

int GetDynamicsIterationsPerStep(lua_State* L) {
  SceneDynamicsManager* p = ReadDynamics(L);
  B::PushUnsigned(L, p ? p->GetIterationsPerStep() : SceneDynamicsManager::kDefaultIterations);
  return 1;
}

int SetPaused(lua_State* L) {
  // Pausing acts on the scene itself, not on its settings or physics manager, and argument 2 is
  // read only once the scene is found.
  if (Scene* pScene = ReadScene(L, 1)) pScene->SetPaused(B::ReadBoolean(L, 2));
  return 0;
}

}  // namespace Veldra::EngineCore::SceneBindings
