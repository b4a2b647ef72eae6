#include "LowLevel/Core/Compressor.h"

#include <cstring>

#include <ucl/ucl.h>
#include <zlib.h>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

// UCL's checked decoder bounds every write, but its bit reader can fetch the byte just behind the
// source before it notices that the source is used up (such a fetch only ever leads to a failure).
// It therefore decodes a copy of the source followed by one spare byte, so that fetch stays inside
// memory we own.
bool Compressor::DecompressUCL(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                               unsigned int& targetLength) {
  static bool const bReady = ucl_init() == UCL_E_OK;
  if (!bReady || (!source && sourceLength) || (!target && targetLength) || sourceLength == 0xFFFFFFFFu) {
    targetLength = 0;
    return false;
  }
  unsigned char* pPadded = nullptr;
  if (!AllocArray(sourceLength + 1, pPadded)) {
    targetLength = 0;
    return false;
  }
  if (sourceLength) std::memcpy(pPadded, source, sourceLength);
  pPadded[sourceLength] = 0;

  ucl_uint iWritten = targetLength;
  int result = ucl_nrv2b_decompress_safe_8(pPadded, sourceLength, target, &iWritten, nullptr);
  FreeArray(pPadded);
  targetLength = iWritten <= targetLength ? iWritten : targetLength;
  return result == UCL_E_OK;
}

bool Compressor::CompressUCL(unsigned char const*, unsigned int, unsigned char*, unsigned int&) {
  Log::Warning(kLogCategoryNone, "UCL compression not supported anymore, use ZLIB instead...");
  return false;
}

bool Compressor::DecompressZLIB(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                                unsigned int& targetLength) {
  if ((!source && sourceLength) || (!target && targetLength)) {
    targetLength = 0;
    return false;
  }
  uLongf iWritten = targetLength;
  int result = uncompress(target, &iWritten, source, sourceLength);
  targetLength = static_cast<unsigned int>(iWritten <= targetLength ? iWritten : targetLength);
  return result == Z_OK;
}

bool Compressor::DecompressZLIBPrefix(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                                      unsigned int& targetLength) {
  z_stream oStream = {};
  if ((!source && sourceLength) || (!target && targetLength) || inflateInit(&oStream) != Z_OK) {
    targetLength = 0;
    return false;
  }
  oStream.next_in = const_cast<Bytef*>(source);
  oStream.avail_in = sourceLength;
  oStream.next_out = target;
  oStream.avail_out = targetLength;
  int result = inflate(&oStream, Z_FINISH);
  bool const bFull = oStream.avail_out == 0;
  targetLength -= oStream.avail_out;
  // The rest of a longer stream goes through a scratch block, only to be checked to its end.
  unsigned char aRest[4096];
  while (bFull && result == Z_BUF_ERROR && oStream.avail_in > 0) {
    oStream.next_out = aRest;
    oStream.avail_out = sizeof(aRest);
    result = inflate(&oStream, Z_FINISH);
    if (result == Z_BUF_ERROR && oStream.avail_out != 0) break;
  }
  inflateEnd(&oStream);
  return bFull && result == Z_STREAM_END;
}

bool Compressor::CompressZLIB(unsigned char const* source, unsigned int sourceLength, unsigned char* target,
                              unsigned int& targetLength) {
  if ((!source && sourceLength) || (!target && targetLength)) {
    targetLength = 0;
    return false;
  }
  uLongf iWritten = targetLength;
  int result = compress2(target, &iWritten, source, sourceLength, 9);
  targetLength = static_cast<unsigned int>(iWritten <= targetLength ? iWritten : targetLength);
  return result == Z_OK;
}

}  // namespace Veldra::EngineCore
