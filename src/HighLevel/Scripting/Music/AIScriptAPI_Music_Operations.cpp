/*
 * Looks up a scene's music player, turns its playback position into a fraction and hands it the
 * next music by resource name, giving up early when there is no player.
 */
#include "HighLevel/Scripting/Music/AIScriptAPI_Music_Operations.h"

#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDMusic.h"

namespace Veldra::EngineCore::MusicOperations {

SceneSoundManager* GetPlayer(Scene* pScene) { return pScene ? pScene->GetSoundManager() : nullptr; }

float GetPlaybackProgress(SceneSoundManager const* pPlayer) {
  if (!pPlayer) return 0.0f;
  // A cursor of 30 in a music of length 120 gives 30 * 1/120 = 0.25; the clamp holds a cursor past
  // the end at 1.
  return Math::Clamp(pPlayer->GetCurrentMusicPlaybackCursor() * Math::InvIfNotNull(pPlayer->GetCurrentMusicLength()), 0.0f, 1.0f);
}

bool PlayAdditional(SceneSoundManager* pPlayer, ConstString const& sName, float fFadeTime) {
  if (!pPlayer) return false;
  if (sName.IsEmpty()) {
    pPlayer->SetNextMusicAdditional(nullptr, fFadeTime);
    return true;
  }
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  Resource* pMusic = pFactory ? pFactory->GetResource(Resource::kTypeMusic, sName) : nullptr;
  if (!pMusic) return false;
  pPlayer->SetNextMusicAdditional(static_cast<SNDMusic*>(pMusic), fFadeTime);
  // Released only after the hand-over, because the call above still uses the pointer.
  pMusic->Release();
  return true;
}

}  // namespace Veldra::EngineCore::MusicOperations
