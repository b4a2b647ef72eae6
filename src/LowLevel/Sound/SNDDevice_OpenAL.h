#pragma once
// The OpenAL back end's process-wide state, shared by its files (SNDDevice_OpenAL*.cpp) and by no
// one else: OpenAL's types stay behind this header.

#include <AL/al.h>
#include <AL/alc.h>

#include "External/Ogg/OGGMemoryStream.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

// One open stream slot, owned by the slot table. It plays a producer's PCM buffer, a movie's sound or
// an Ogg Vorbis image (through its decoder), never two of them.
struct SNDStreamSlot {
  static constexpr unsigned int kRingSize = 64;

  SNDStream::AudioBuffer* pProducer = nullptr;  // not owned
  MOVMovie* pMovie = nullptr;                   // not owned
  OGGMemoryStream oDecoder;                     // open only for an Ogg slot
  ALuint aRing[kRingSize] = {};                 // buffers, filled and queued in ring order
  int iWriteIndex = 0;                          // next ring buffer to fill
  int iSource = -1;                             // the channel it plays on; -1 while not playing
  int iQueued = 0;                              // buffers queued on the source at the last update
};

struct SNDOpenALState {
  static constexpr unsigned int kMaxSources = 64;
  static constexpr unsigned int kSlotCount = 8;
  static constexpr unsigned int kFirstEffectSource = 8;
  // One decode of an Ogg slot, in bytes; also what a queued movie buffer is counted as.
  static constexpr unsigned int kStreamPieceSize = 16384;

  unsigned int iSourceCount = 0;  // sources made at start; source i serves channel i
  ALuint aSources[kMaxSources] = {};
  unsigned int iEffectCursor = kFirstEffectSource;  // where the search for a free effect source starts
  SNDStreamSlot* aSlots[kSlotCount] = {};           // slot k has handle k + 1 and plays on source k
  ALCcontext* pContext = nullptr;
  ALCdevice* pDevice = nullptr;
  ALCdevice* pCaptureDevice = nullptr;  // null while capture is closed
};

extern SNDOpenALState gSNDOpenAL;

// The source behind a channel; 0 (no source) for a channel outside the sources made.
inline ALuint SNDOpenALSource(int iChannel) {
  return iChannel >= 0 && static_cast<unsigned int>(iChannel) < gSNDOpenAL.iSourceCount ? gSNDOpenAL.aSources[iChannel] : 0;
}

}  // namespace Veldra::EngineCore
