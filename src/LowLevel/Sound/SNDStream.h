#pragma once
// Sound produced and consumed piecewise. Today only the producer's side of a PCM stream slot
// stands: the buffer a producer fills and the sound device plays (SNDDevice::RegisterPCMStream).
// The streams themselves, their ADPCM codec and the converter thread that runs them come later.

#include "LowLevel/Core/Buffer.h"
#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {

class SNDStream {
public:
  // 16-bit PCM at iFrequency with iChannelCount interleaved channels. The producer appends under the
  // lock; the sound device takes the whole data as one piece under the same lock and sets the data
  // size back to 0.
  struct AudioBuffer {
    void Lock() { oLock.Enter(); }
    void Unlock() { oLock.Leave(); }

    Buffer oBuffer;
    unsigned short iFrequency = 0;  // Hz
    unsigned char iChannelCount = 0;
    unsigned char iSpare = 0;
    Platform::CriticalSection oLock;
  };
};

}  // namespace Veldra::EngineCore
