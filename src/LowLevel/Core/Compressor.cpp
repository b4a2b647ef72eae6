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
