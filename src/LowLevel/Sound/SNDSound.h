#pragma once
// The sound resource (kind 12, "snd"): a short sound loaded whole into a sample of the sound device.
// Ogg Vorbis files are decoded here into 16-bit PCM (the OpenAL back end does not take them as they
// are); other files (VAG, WAV, AU) go to the device's sample loader unchanged.
//
// The decoded size comes from the file's own header: it is worked out in 64 bits and capped, so a
// header that claims more than a sound can hold never sizes a buffer by a wrapped count; the decoder
// then writes only within that capacity, and a file that really decodes beyond it is refused.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class SNDSound : public Resource {
public:
  // The most PCM a sound decodes to (bytes): six minutes of 44.1 kHz stereo.
  static constexpr unsigned int kMaxDecodedBytes = 64u << 20;
  // Files above this many bytes draw the "big sound file" warning; they still load.
  static constexpr unsigned int kBigFileBytes = 102400;

  // The room an Ogg Vorbis file's decoding gets from the PCM byte count its header claims (0xFFFFFFFF
  // when it cannot tell): the claim plus 128, worked out in 64 bits and capped at kMaxDecodedBytes.
  static unsigned int ComputeDecodeCapacity(unsigned int iClaimedBytes);

  static void RegisterResourceKind(ResourceFactory& oFactory);
  // Allocates and constructs; false, with "Not enougth memory to allocate sound" (category 0), when
  // memory is short.
  static bool Create(SNDSound*& pSound);

  SNDSound() : Resource(kTypeSound), iSample(0), fLength(0.0f) {}
  // Frees the sample first (while the device plays).
  ~SNDSound() override;
  SNDSound(SNDSound const&) = delete;
  SNDSound& operator=(SNDSound const&) = delete;

  void Release() override;
  // Reads the file and makes the sample. False without a started device, for a file that cannot be
  // opened, and when no sample is made.
  bool Load() override;
  // Frees the sample and loads again.
  bool Reload() override;
  // Sound files are never written.
  bool Save() override {
    SetModified(false);
    return true;
  }
  unsigned int ComputeSystemMemoryUsed() override { return 32; }

  // Hands over a sample made elsewhere (SNDDevice::SampleLoad); the sound frees it.
  void SetSample(unsigned int iNewSample, float fNewLength) {
    iSample = iNewSample;
    fLength = fNewLength;
  }
  // The back end's sample handle (an OpenAL buffer name), 0 when none.
  unsigned int GetSample() const { return iSample; }
  float GetLength() const { return fLength; }

private:
  void FreeSample();

  unsigned int iSample;
  float fLength;  // seconds
};

}  // namespace Veldra::EngineCore
