/*
 * Binds the `music` functions to Lua. A binding turns its first argument into a scene, takes that
 * scene's SceneSoundManager and passes the remaining arguments to it or to MusicOperations.
 * Without a player the setters do nothing. The deprecated functions stay callable but do not touch
 * the music.
 */
#include "HighLevel/Scripting/Music/AIScriptAPI_Music.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Scripting/Music/AIScriptAPI_Music_Operations.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

AIScriptAPI_Music AIScriptAPI_Music::oThePackage;

namespace {

namespace O = MusicOperations;
using B = ScriptBinding;

// The cast relies on kKindScene being the kind asked for. A null scene is passed on to GetPlayer,
// so the bindings test only the player.
Scene* ReadScene(lua_State* L) { return static_cast<Scene*>(B::ReadHandle(L, 1, Handle::kKindScene)); }
SceneSoundManager* ReadPlayer(lua_State* L) { return O::GetPlayer(ReadScene(L)); }

// An index past the scene's musics (-1 among them) fades the music out.
int Play(lua_State* L) {
  if (SceneSoundManager* p = ReadPlayer(L)) p->SetNextMusic(B::ReadUnsigned(L, 2), B::ReadNumber(L, 3));
  return 0;
}

// Only logs a warning, and only for a valid scene; the music plays on and nFadeTime is not read.
int Pause(lua_State* L) {
  if (ReadScene(L)) Log::WarningF(kLogCategoryScripting, "music.pause : not yet implemented");
  return 0;
}

// A null music means nothing follows, so the current one fades out over the given time.
int Stop(lua_State* L) {
  if (SceneSoundManager* p = ReadPlayer(L)) p->SetNextMusicAdditional(nullptr, B::ReadNumber(L, 2));
  return 0;
}

int SetVolume(lua_State* L) {
  if (SceneSoundManager* p = ReadPlayer(L)) p->SetMusicVolume(B::ReadNumber(L, 2), B::ReadNumber(L, 3));
  return 0;
}

int GetPlaybackProgress(lua_State* L) {
  B::PushNumber(L, O::GetPlaybackProgress(ReadPlayer(L)));
  return 1;
}

int PlayAdditional(lua_State* L) {
  B::PushBoolean(L, O::PlayAdditional(ReadPlayer(L), B::ReadText(L, 2), B::ReadNumber(L, 3)));
  return 1;
}

// Does nothing, but its table row keeps old scripts from calling a nil value.
int EnableSpectrumAnalyzer(lua_State*) { return 0; }

// Pushes 0 so that a script doing arithmetic on the result gets a number, not nil.
int GetSpectrumLevel(lua_State* L) {
  B::PushNumber(L, 0.0f);
  return 1;
}

// The closing 1 marks the three deprecated functions: pause, enableSpectrumAnalyzer and
// getSpectrumLevel.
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

ScriptAPIFunction const* AIScriptAPI_Music::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
