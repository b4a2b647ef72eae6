#pragma once
// The sound resource (kind 12, "snd"), as far as the sound device plays one today: the back end's
// sample and its length. Reading sound files and making their samples come with the sound
// resources; until then no sound loads, and whoever made a sample with SNDDevice::SampleLoad hands
// it over with SetSample and frees it.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class SNDSound : public Resource {
public:
  SNDSound() : Resource(kTypeSound), iSample(0), fLength(0.0f) {}
  SNDSound(SNDSound const&) = delete;
  SNDSound& operator=(SNDSound const&) = delete;

  void Release() override;
  // No sound file reader yet: false.
  bool Load() override { return false; }
  bool Reload() override { return false; }
  // Sound files are never written.
  bool Save() override {
    SetModified(false);
    return true;
  }

  void SetSample(unsigned int iNewSample, float fNewLength) {
    iSample = iNewSample;
    fLength = fNewLength;
  }
  // The back end's sample handle (an OpenAL buffer name), 0 when none.
  unsigned int GetSample() const { return iSample; }
  float GetLength() const { return fLength; }

private:
  unsigned int iSample;
  float fLength;  // seconds
};

}  // namespace Veldra::EngineCore
