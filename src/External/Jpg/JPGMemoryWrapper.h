#pragma once
// The memory destination through which libjpeg encodes into a caller's buffer. The buffer is never
// grown: an image that does not fit ends the encode through the encoder's error exit, so nothing is
// written past the buffer and the encoder answers false.

struct jpeg_compress_struct;

namespace Veldra::EngineCore {

class JPGMemoryWrapper {
public:
  // Makes the buffer of iCapacity bytes the encoder's destination. The destination's record is
  // taken from the encoder's own memory pool and goes with it.
  static void SetDestination(jpeg_compress_struct* pEncoder, unsigned char* pBuffer, unsigned int iCapacity);
  // The bytes the encoder has written into the buffer so far (all of them once it has finished).
  static unsigned int GetWrittenSize(jpeg_compress_struct const* pEncoder);
};

}  // namespace Veldra::EngineCore
