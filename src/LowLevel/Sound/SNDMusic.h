#pragma once
// The music resource (kind 13, "mus"), as far as the sound device plays one today: the 1-based
// handle of the stream slot that decodes it. Reading music files, and keeping their image for the
// slot, come with the sound resources; until then no music loads, and whoever opened a stream with
// SNDDevice::StreamOpen hands its handle over with SetStream and closes it.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class SNDMusic : public Resource {
public:
  // Gives the factory the creation function of musics.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  SNDMusic() : Resource(kTypeMusic), iStream(0), fLength(0.0f) {}
  SNDMusic(SNDMusic const&) = delete;
  SNDMusic& operator=(SNDMusic const&) = delete;

  void Release() override;
  // No music file reader yet: false.
  bool Load() override { return false; }
  bool Reload() override { return false; }
  bool Save() override {
    SetModified(false);
    return true;
  }

  void SetStream(unsigned int iNewStream, float fNewLength) {
    iStream = iNewStream;
    fLength = fNewLength;
  }
  // The back end's stream handle, 0 when none.
  unsigned int GetStream() const { return iStream; }
  float GetLength() const { return fLength; }
  // Seconds into the music where its stream slot decodes; 0 without a stream or a started device.
  float GetCursor() const;

private:
  unsigned int iStream;
  float fLength;  // seconds
};

}  // namespace Veldra::EngineCore
