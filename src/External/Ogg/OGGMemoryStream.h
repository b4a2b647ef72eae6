#pragma once
// An Ogg Vorbis decoder over a file image in memory: libvorbisfile's decoder reading through callbacks
// that copy from the image, so a music streams from the bytes its resource keeps and a sound decodes
// from the bytes just read. The image is not copied: it must outlive the stream (or its Close).

#include <cstddef>
#include <cstdint>

struct OggVorbis_File;

namespace Veldra::EngineCore {

class OGGMemoryStream {
public:
  OGGMemoryStream();
  ~OGGMemoryStream() { Close(); }
  OGGMemoryStream(OGGMemoryStream const&) = delete;
  OGGMemoryStream& operator=(OGGMemoryStream const&) = delete;

  // Opens the decoder over the image, closing a decoder left open first. False, with nothing kept
  // open, when the bytes are not an Ogg Vorbis stream or the decoder's state cannot be allocated.
  bool Open(void const* pData, unsigned int iSize);
  // Fills up to iLength bytes with interleaved signed 16-bit little-endian samples, decoding until
  // the length is reached (whole frames only) or the stream ends. The bytes produced (0 at the end,
  // or when iLength holds less than one frame), or -1 when the decoder is not open or reports an
  // error.
  int ReadPCM(void* pBuffer, int iLength);
  // Back to the start of the stream: false when the stream is not seekable or the seek fails.
  bool Rewind();
  // Clears the decoder; the image is left alone.
  void Close();

  bool IsOpen() const { return pDecoder != nullptr; }
  // A stream over memory knows its length, unless the decoder could not walk its pages.
  bool IsSeekable() const;
  // Of the stream's first link (of the current one when the file is seekable and chained); 0 when
  // not open.
  unsigned int GetChannelCount() const { return iChannelCount; }
  unsigned int GetRate() const { return iRate; }
  // Seconds and samples per channel over every link; 0 when not open or not seekable.
  double GetTotalTime() const;
  long long GetTotalSamples() const;
  // Seconds decoded so far; 0 when not open.
  double GetCurrentTime() const;

private:
  // The callbacks libvorbisfile reads the image through.
  static std::size_t Read(void* pTarget, std::size_t iElementSize, std::size_t iCount, void* pSource);
  static int Seek(void* pSource, std::int64_t iOffset, int iOrigin);
  static int CloseSource(void* pSource);
  static long Tell(void* pSource);

  unsigned char const* pData;  // the image, not owned
  unsigned int iSize;          // bytes of the image
  unsigned int iCursor;        // next byte the decoder reads, at most iSize
  OggVorbis_File* pDecoder;    // engine-allocated; null while closed
  unsigned int iChannelCount;
  unsigned int iRate;
};

}  // namespace Veldra::EngineCore
