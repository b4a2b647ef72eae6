// Fuzz target of the download cache's header check: any bytes as a cached file, checked the way the
// cache reads a file it finds in its folder (the clean-up's validity check, the HTTP and engine
// header readers) and the way it compares a response's headers with the ones it keeps. A header the
// reader accepts must lie wholly within the bytes and be one the validity check accepts as well.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Cache/CacheManager.h"
#include "FuzzSupport.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

namespace {

using Veldra::ClientCore::CacheEntry;
using Veldra::ClientCore::CacheManager;
using Veldra::EngineCore::String;

class OpenCacheManager : public CacheManager {
public:
  using CacheManager::IsCacheFileValid;
};

void Quiet(int, char const*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  // Made once, on a data home of the run's own: its construction cleans the cache folder there.
  static OpenCacheManager* pManager = [] {
    setenv("XDG_DATA_HOME", Veldra::Fuzzing::RunFolder().c_str(), 1);
    Veldra::EngineCore::Log::SetMessageCallback(&Quiet);
    Veldra::EngineCore::Log::SetWarningCallback(&Quiet);
    OpenCacheManager* p = nullptr;
    if (!Veldra::EngineCore::NewObject(p)) std::abort();
    return p;
  }();
  String sPath(Veldra::Fuzzing::WriteInput("cache/f", data, size).c_str());
  if (size >= 8) {
    int iDay = 0;
    std::memcpy(&iDay, data + 4, 4);
    if (iDay >= 0 && iDay <= 365) pManager->SetToday(iDay);
  }
  bool bValid = pManager->IsCacheFileValid(sPath);

  CacheEntry oEntry;
  oEntry.SetPath(sPath);
  bool bHTTP = oEntry.LoadCacheHTTPHeader(sPath);
  if (bHTTP) {
    unsigned int iSize = oEntry.GetHeaderSize();
    if (iSize < CacheEntry::kHTTPHeaderFixedSize || iSize > CacheEntry::kMaxHTTPHeaderSize || iSize > size) std::abort();
    if (data[iSize - 1] != 0x0A || std::memcmp(data, "VWC2", 4) != 0) std::abort();
    // Stamped today, a header the reader takes is one the clean-up keeps. (The reader keeps only the
    // stamp's low 16 bits; the clean-up judges the whole stamp.)
    int iStamp = 0;
    std::memcpy(&iStamp, data + 4, 4);
    if (!bValid && iStamp == pManager->GetToday()) std::abort();
  }
  CacheEntry oEngine;
  bool bEngine = oEngine.LoadCacheEngineHeader(sPath);
  if (bEngine != (size >= 4 && std::memcmp(data, "VEC2", 4) == 0)) std::abort();
  if (bEngine && !bValid) std::abort();

  // The same bytes as a response's headers, against what the file's header kept.
  String sHeaders;
  sHeaders.AddData(unsigned(size), reinterpret_cast<char const*>(data));
  oEntry.CheckCacheHeader(sHeaders);
  return 0;
}
