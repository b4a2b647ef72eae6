#pragma once
// A scene's music: the playlist the scene file keeps, the one music heard at a time on a music
// channel of the sound device, the cross-fade from it to the next music asked for, and the volume
// ramp. The scene runs it once a scene frame, paused or not.
//
// Counted: each playlist entry, the playing music and the next music hold one reference each (the
// same music may hold several). Outside a cross-fade the next music is the playing music. Channels
// are the device's numbers, -1 for none. Main thread only.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class File;
class Scene;
class SNDDevice;
class SNDMusic;

class SceneSoundManager {
public:
  // Version byte of the scene file's sound section.
  static constexpr unsigned char kFileVersion = 1;

  // No music, volume 0 ramping to 1 over half a second.
  SceneSoundManager();
  // Lets every music go; channels are left to the device.
  ~SceneSoundManager();
  SceneSoundManager(SceneSoundManager const&) = delete;
  SceneSoundManager& operator=(SceneSoundManager const&) = delete;

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }

  // The volume ramp, then the cross-fade (or, without one, the playing channel's volume).
  void RunOneFrame(float fElapsedSeconds);

  // The playlist's music at that index to SetNextMusicAdditional; an index out of the list (-1
  // among them) fades to silence.
  void SetNextMusic(unsigned int iIndex, float fFadeTime);
  // Starts the music (or silence, for null) at volume 0 on a new channel and cross-fades to it over
  // the time. The music already asked for changes nothing; a next music still fading in is stopped
  // at once unless it shares the playing channel.
  void SetNextMusicAdditional(SNDMusic* pMusic, float fFadeTime);
  // The music heard now; the non-constant one answers the music asked for (they differ only while a
  // cross-fade runs).
  SNDMusic const* GetCurrentMusic() const { return pPlayingMusic; }
  SNDMusic* GetCurrentMusic() { return pNextMusic; }
  // Seconds; 0 without a playing music.
  float GetCurrentMusicLength() const;
  float GetCurrentMusicPlaybackCursor() const;
  // Musics cannot be moved in yet: nothing happens.
  void SetCurrentMusicPlaybackCursor(float) {}

  // The volume goes to the target over the time; 0 applies it at the next frame.
  void SetMusicVolume(float fTarget, float fTime);
  float GetMusicVolume() const { return fVolume; }

  // The playlist ------------------------------------------------------------------------------------
  unsigned int GetReferencedMusicCount() const { return aMusics.GetCount(); }
  // Null out of range.
  SNDMusic* GetReferencedMusicAt(unsigned int iIndex) const {
    return iIndex < aMusics.GetCount() ? aMusics[iIndex] : nullptr;
  }
  // Appends a music not yet listed, with a reference; null changes nothing.
  void AddReferencedMusic(SNDMusic* pMusic);
  void RemoveReferencedMusic(SNDMusic* pMusic);
  void RemoveReferencedMusicAt(unsigned int iIndex);
  // Lets the playing and next musics and the playlist go; the channels keep what they play.
  void RemoveAllReferencedMusics();
  void Clear() { RemoveAllReferencedMusics(); }
  // Lets the playing and next musics go and puts playback back to a new scene's; the playlist stays.
  void Reinit();
  // The other's playlist in place of this one (RemoveAllReferencedMusics first), each music with a
  // reference of this manager's own. Null, or this manager itself, changes nothing.
  void Copy(SceneSoundManager const* pOther);

  // Analysing the music's spectrum comes with the music issue: 0.
  void EnableMusicSpectrumAnalyzer(bool) {}
  float GetMusicSpectrumAnalyzerValue(unsigned int) const { return 0.0f; }

  // The scene file's sound section (without its size): the version, the count and the names. A name
  // that cannot be fetched is skipped; the count never reads beyond the section. True.
  bool Load(File& oFile);
  bool Save(File& oFile) const;
  // Appends {music, name} for each listed music (kind music or any; with bOnlyModified only modified
  // ones) unless the list holds it, then what the music itself refers to. True when anything was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) const;

private:
  static SNDDevice* GetSoundDevice();
  void ResetPlayback();

  Scene* pScene;  // not counted
  Array<SNDMusic*> aMusics;  // counted
  SNDMusic* pPlayingMusic;   // counted
  int iPlayingChannel;
  SNDMusic* pNextMusic;  // counted
  int iNextChannel;
  float fCrossFadeTime;     // seconds
  float fCrossFadeElapsed;  // seconds
  float fVolume;            // 0 to 1
  float fTargetVolume;
  float fVolumeRampTime;  // seconds left
};

}  // namespace Veldra::EngineCore
