#pragma once
// What the `music` package does to a scene's music player, once for both of its callers: the script
// bindings and the native plug-in callbacks read their arguments their own way and then call these,
// so that a plug-in and a script asking the same thing get the same answer. A null scene or player
// is allowed wherever the caller may have found none: setters do nothing, getters answer 0 or false.

namespace Veldra::EngineCore {

class ConstString;
class Scene;
class SceneSoundManager;

namespace MusicOperations {

SceneSoundManager* GetPlayer(Scene* pScene);
// How far the music heard now has played, from 0 to 1; 0 without one (none before the first
// cross-fade has ended) and for a music shorter than a microsecond.
float GetPlaybackProgress(SceneSoundManager const* pPlayer);
// The name is a resource name as it stands: no model namespace is put in front. An empty name fades
// the music out: true. Otherwise the music resource of that name becomes the next music: true, or
// false when none is found. False without a player.
bool PlayAdditional(SceneSoundManager* pPlayer, ConstString const& sName, float fFadeTime);

}  // namespace MusicOperations
}  // namespace Veldra::EngineCore
