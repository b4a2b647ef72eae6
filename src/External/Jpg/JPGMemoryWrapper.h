#pragma once
// The memory source and destination through which libjpeg decodes from and encodes into a caller's
// buffer. Neither goes past its buffer: a decoder that asks for more bytes than the source holds, or
// an encoder whose image does not fit, ends through its error exit (no data is invented, the buffer
// is never grown), and the decoding or encoding function answers false.

struct jpeg_compress_struct;
struct jpeg_decompress_struct;

namespace Veldra::EngineCore {

class JPGMemoryWrapper {
public:
  // Makes the buffer of iCapacity bytes the encoder's destination. The destination's record is
  // taken from the encoder's own memory pool and goes with it.
  static void SetDestination(jpeg_compress_struct* pEncoder, unsigned char* pBuffer, unsigned int iCapacity);
  // The bytes the encoder has written into the buffer so far (all of them once it has finished).
  static unsigned int GetWrittenSize(jpeg_compress_struct const* pEncoder);
  // Makes the iSize bytes the decoder's source, all available at once; skipping stops at their end.
  // The record comes from the decoder's pool, as the destination's does.
  static void SetSource(jpeg_decompress_struct* pDecoder, unsigned char const* pData, unsigned int iSize);
};

}  // namespace Veldra::EngineCore
