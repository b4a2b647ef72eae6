// The native callbacks of the `music` package. hScene resolves only to a scene entry: a handle of
// another kind, or none, leaves the setters without effect and gives 0 or false.

#include "HighLevel/Scripting/Music/AINativeAPI_Music.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/Music/AIScriptAPI_Music_Operations.h"
#include "LowLevel/Core/ConstString.h"

namespace Veldra::EngineCore::NativeMusic {

namespace {

namespace O = MusicOperations;
using Value = VoxX::AIVariable;

struct Call {
  Call(int iCount, Value const* pArguments)
      : a(iCount, pArguments), pPlayer(O::GetPlayer(static_cast<Scene*>(a.GetHandle(0, Handle::kKindScene)))) {}

  NativeArguments a;
  SceneSoundManager* pPlayer;
};

}  // namespace

// An index out of the scene's list, a negative one among them, fades the music out.
int Play(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pPlayer) c.pPlayer->SetNextMusic(c.a.GetUInt32(1), c.a.GetFloat(2));
  return 0;
}

int Stop(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pPlayer) c.pPlayer->SetNextMusicAdditional(nullptr, c.a.GetFloat(1));
  return 0;
}

int SetVolume(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  if (c.pPlayer) c.pPlayer->SetMusicVolume(c.a.GetFloat(1), c.a.GetFloat(2));
  return 0;
}

int GetPlaybackProgress(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  pResults[0].SetNumberValue(O::GetPlaybackProgress(c.pPlayer));
  return 1;
}

int PlayAdditional(int iArgumentCount, Value const* pArguments, Value* pResults) {
  Call const c(iArgumentCount, pArguments);
  pResults[0].SetBooleanValue(O::PlayAdditional(c.pPlayer, ConstString(c.a.GetString(1)), c.a.GetFloat(2)));
  return 1;
}

}  // namespace Veldra::EngineCore::NativeMusic
