#pragma once
// The movie resource (kind 16, "ogg"), as far as the game uses one today: a counted resource that
// plays or stops. Ogg Theora decoding comes with the movie player: until then no movie loads, from
// the game's files or from an outside path.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Resource/Resource.h"
#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class MOVMovie : public Resource {
public:
  // Gives the factory the creation function of movies.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // Paused, not stopped.
  MOVMovie() : Resource(kTypeMovie), iState(kStatePaused) {}
  MOVMovie(MOVMovie const&) = delete;
  MOVMovie& operator=(MOVMovie const&) = delete;

  void Release() override;
  // No decoder yet: false.
  bool Load() override { return false; }
  bool Reload() override { return false; }
  bool Save() override { return false; }
  // Opens a movie file outside the game's files; no decoder yet: false.
  bool LoadExternal(String const& sPath) { return false; }

  // Clears the paused bit.
  void Play() { iState &= ~kStatePaused; }
  // Sets the paused and stopped bits.
  void Stop() { iState |= kStatePaused | kStateStopped; }
  bool IsPaused() const { return (iState & kStatePaused) != 0; }
  // Whether the movie plays as an Ogg stream, and how far (1.0 at its end); no decoder yet: never.
  bool IsOGGStream() const { return false; }
  float OGGStreamGetPlaybackProgress() const { return 0.0f; }
  bool IsStopped() const { return (iState & kStateStopped) != 0; }

  // Towards the sound device, which reads the decoded samples under the audio lock and clears them
  // once queued. No decoder yet: a movie has no sound (0 channels, 0 Hz) and none is ever ready.
  bool IsDecodedAudioBufferReady() const { return false; }
  void LockDecodedAudioBuffer() { oAudioLock.Enter(); }
  void UnlockDecodedAudioBuffer() { oAudioLock.Leave(); }
  Array<short> const& GetDecodedAudioBuffer() const { return aDecodedAudio; }
  void ClearDecodedAudioBuffer() { aDecodedAudio.RemoveAll(false); }
  unsigned int GetAudioChannelCount() const { return 0; }
  unsigned int GetAudioFrequency() const { return 0; }

private:
  // False, with the error "Not enougth memory to allocate movie", when memory runs out.
  static bool Create(MOVMovie*& pMovie);

  enum State : unsigned int { kStatePaused = 0x1, kStateStopped = 0x2 };

  unsigned int iState;
  Array<short> aDecodedAudio;  // interleaved samples waiting for the sound device
  Platform::CriticalSection oAudioLock;
};

}  // namespace Veldra::EngineCore
