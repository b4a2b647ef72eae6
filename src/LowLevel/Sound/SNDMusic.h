#pragma once
// The music resource (kind 13, "mus"): an Ogg Vorbis file kept whole in memory and decoded piece by
// piece on a stream slot of the sound device while it plays. The slot is taken at load and held until
// the music goes or reloads, whether or not it plays; with eight slots, at most eight musics, movies
// and PCM streams exist at once.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class SNDMusic : public Resource {
public:
  static void RegisterResourceKind(ResourceFactory& oFactory);
  // Allocates and constructs; false, with an error (category 0), when memory is short.
  static bool Create(SNDMusic*& pMusic);

  SNDMusic() : Resource(kTypeMusic), iStream(0), fLength(0.0f) {}
  // Closes the slot, then lets the image go.
  ~SNDMusic() override;
  SNDMusic(SNDMusic const&) = delete;
  SNDMusic& operator=(SNDMusic const&) = delete;

  void Release() override;
  // Reads the whole file and opens it on a stream slot. False without a started device, for a file
  // that cannot be opened, and when no slot opens it (not Ogg Vorbis, no free slot, device asleep).
  bool Load() override;
  // Closes the slot and loads again.
  bool Reload() override;
  bool Save() override {
    SetModified(false);
    return true;
  }
  unsigned int ComputeSystemMemoryUsed() override { return oImage.GetDataSize() + 32; }

  // Hands over a stream opened elsewhere (SNDDevice::StreamOpen); the music closes it.
  void SetStream(unsigned int iNewStream, float fNewLength) {
    iStream = iNewStream;
    fLength = fNewLength;
  }
  // The back end's stream handle, 0 when none.
  unsigned int GetStream() const { return iStream; }
  float GetLength() const { return fLength; }
  // Seconds into the music where its stream slot decodes; 0 without a stream or a started, awake device.
  float GetCursor() const;

private:
  void CloseStream();

  Buffer oImage;  // the whole file: the slot decodes from it
  unsigned int iStream;
  float fLength;  // seconds
};

}  // namespace Veldra::EngineCore
