#pragma once
// Turns stored bytes back into data: the UCL NRV2B decoder for packs of format versions below 3, and
// zlib's one-call compression and decompression (zlib streams with header and checksum) for everything
// newer. Packing with UCL is no longer offered.
//
// Every function takes the source bytes and their length, the target and its length: the target length
// goes in as the room in the target and comes out as the number of bytes written. No function ever
// writes past that room or reads past the source; truncated or corrupt input is a failure. Results
// only: callers log their own messages (CompressUCL alone warns). Reentrant.

namespace Veldra::EngineCore {

class Compressor {
public:
  // Decodes an NRV2B stream (UCL's checked 8-bit decoder). True only when the stream ended with its
  // end marker and used up the whole source. On every outcome the target length is the number of
  // bytes written so far. Also false when the scratch copy of the source cannot be had.
  static bool DecompressUCL(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                            unsigned int& targetLength);
  // Writes nothing and leaves the target length as it is; warns (category 0) and answers false.
  static bool CompressUCL(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                          unsigned int& targetLength);
  // zlib's uncompress; true when zlib reports success. A target too small, a truncated or a corrupt
  // stream fail; the target length is then what zlib wrote.
  static bool DecompressZLIB(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                             unsigned int& targetLength);
  // Fills the target with the first bytes a zlib stream inflates to and reads the stream to its end,
  // dropping the bytes past the target: true when the target is full and the stream ends well (its
  // checksum too). A stream that ends short of the target, is cut or corrupt fails; the target length
  // is then what was written.
  static bool DecompressZLIBPrefix(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                                   unsigned int& targetLength);
  // zlib's compress2 at level 9; true when zlib reports success (false for a target too small).
  static bool CompressZLIB(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                           unsigned int& targetLength);
};

}  // namespace Veldra::EngineCore
