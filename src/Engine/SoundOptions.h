#pragma once
// The player's sound and music levels, 0 to 100. A negative level is a muted one that keeps its
// magnitude, so that unmuting (negating again) gives the level back.

namespace Veldra::ClientCore {

class SoundOptions {
public:
  SoundOptions() = default;

  void SetMusicLevel(int iLevel) { iMusicLevel = iLevel; }
  void SetSoundLevel(int iLevel) { iSoundLevel = iLevel; }
  int GetMusicLevel() const { return iMusicLevel; }
  int GetSoundLevel() const { return iSoundLevel; }

private:
  int iMusicLevel = 100;
  int iSoundLevel = 100;
};

}  // namespace Veldra::ClientCore
