/*
 * Lets scripts steer the music of a scene: choose the next piece, by index or by resource name,
 * fade it out, set its volume and read its progress. The bindings that act turn the scene handle
 * into that scene's sound manager and pass the request on with a fade time; if there is no manager
 * they do nothing or answer 0 or false. Pausing and spectrum analysis are only placeholders.
 */
#include "HighLevel/Scripting/AIScriptAPI_Music.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDMusic.h"

namespace Veldra::EngineCore {

AIScriptAPI_Music AIScriptAPI_Music::oThePackage;

namespace {

using B = ScriptBinding;

Scene* ReadScene(lua_State* L) { return static_cast<Scene*>(B::ReadHandle(L, 1, Handle::kKindScene)); }

// Null covers both a bad scene handle and a scene without a sound manager.
SceneSoundManager* ReadPlayer(lua_State* L) {
  Scene* pScene = ReadScene(L);
  return pScene ? pScene->GetSoundManager() : nullptr;
}

// An index past the scene's musics (-1 among them) fades the music out.
int Play(lua_State* L) {
  if (SceneSoundManager* p = ReadPlayer(L)) p->SetNextMusic(B::ReadUnsigned(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int Pause(lua_State* L) {
  // The fade time is not read and the music plays on; the warning appears only when the handle
  // names a scene.
  if (ReadScene(L)) Log::WarningF(kLogCategoryScripting, "music.pause : not yet implemented");
  return 0;
}

int Stop(lua_State* L) {
  // A null additional music is the request to stop, the same one playAdditional makes for an empty
  // name.
  if (SceneSoundManager* p = ReadPlayer(L)) p->SetNextMusicAdditional(nullptr, B::ReadNumber(L, 2));
  return 0;
}

int SetVolume(lua_State* L) {
  if (SceneSoundManager* p = ReadPlayer(L)) p->SetMusicVolume(B::ReadNumber(L, 2), B::ReadNumber(L, 3));
  return 0;
}

// Of the music heard now: none before the first cross-fade has ended.
int GetPlaybackProgress(lua_State* L) {
  SceneSoundManager* p = ReadPlayer(L);
  float fProgress = 0.0f;
  // A cursor at 30 in a music of length 120 gives 0.25.
  if (p) fProgress = Math::Clamp(p->GetCurrentMusicPlaybackCursor() * Math::InvIfNotNull(p->GetCurrentMusicLength()),
                                 0.0f, 1.0f);
  B::PushNumber(L, fProgress);
  return 1;
}

// The name is a resource name as it stands: no model namespace is put in front.
int PlayAdditional(lua_State* L) {
  SceneSoundManager* p = ReadPlayer(L);
  if (!p) {
    B::PushBoolean(L, false);
    return 1;
  }
  ConstString const sName = B::ReadText(L, 2);
  float const fFadeTime = B::ReadNumber(L, 3);
  if (sName.IsEmpty()) {
    p->SetNextMusicAdditional(nullptr, fFadeTime);
    B::PushBoolean(L, true);
    return 1;
  }
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  Resource* pMusic = pFactory ? pFactory->GetResource(Resource::kTypeMusic, sName) : nullptr;
  if (pMusic) {
    p->SetNextMusicAdditional(static_cast<SNDMusic*>(pMusic), fFadeTime);
    // GetResource gave this call a reference, and it is dropped once the sound manager has been
    // handed the music.
    pMusic->Release();
  }
  // After the release the pointer is only compared with null, not followed.
  B::PushBoolean(L, pMusic != nullptr);
  return 1;
}

int EnableSpectrumAnalyzer(lua_State*) { return 0; }

// Pushes a constant 0 so that scripts still receive a number.
int GetSpectrumLevel(lua_State* L) {
  B::PushNumber(L, 0.0f);
  return 1;
}

// The last field is 1 for pause and the two spectrum entries, the functions with no effect on the
// sound.
constexpr ScriptAPIFunction kFunctions[] = {
    {"play", &Play, "", "hScene, nMusicIndex, nFadeTime", "", 0},
    {"pause", &Pause, "", "hScene, nFadeTime", "", 1},
    {"stop", &Stop, "", "hScene, nFadeTime", "", 0},
    {"setVolume", &SetVolume, "", "hScene, nVolume, nFadeTime", "", 0},
    {"getPlaybackProgress", &GetPlaybackProgress, "nValue", "hScene", "", 0},
    {"playAdditional", &PlayAdditional, "bOK", "hScene, nMusicName, nFadeTime", "", 0},
    {"enableSpectrumAnalyzer", &EnableSpectrumAnalyzer, "", "hScene, bEnable", "", 1},
    {"getSpectrumLevel", &GetSpectrumLevel, "nValue", "hScene, nFrequency", "", 1},
};

}  // namespace

unsigned int AIScriptAPI_Music::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index must be below GetFunctionCount; it is not checked here.
ScriptAPIFunction const* AIScriptAPI_Music::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
