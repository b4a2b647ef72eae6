// Fuzz target of the download cache's transfers: the input is a run of steps, as the HTTP client and
// the file layer drive the cache. Each step's first byte picks a file (a plain file, a pack, a
// temporary file and a streamed file) and what happens to it: a request, a run of bytes of the response
// (its length, announced total, end flag and response headers from the input) through the named or
// the pack receive callback, a transport error, upload progress, a pause query, a progress query
// (which hands what waits to the disk), a pause or resume, the file layer opening and reading it, a
// file the engine makes, or its removal. The cache set up once for the run starts every input with
// no entry and an empty folder; the input's first byte chooses the largest download, small enough
// for the steps' bytes to pass it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Cache/CacheEntry.h"
#include "Cache/CacheManager.h"
#include "FuzzSupport.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "Platform/SystemThread.h"

using Veldra::ClientCore::CacheEntry;
using Veldra::ClientCore::CacheManager;
using Veldra::EngineCore::Buffer;
using Veldra::EngineCore::File;
using Veldra::EngineCore::FileManager;
using Veldra::EngineCore::KernelSettings;
using Veldra::EngineCore::String;

namespace {

constexpr std::size_t kMaxInput = 1u << 16;
// Runs longer than this add more of the same rather than new orders of events (each step's bytes
// are at most 4 KiB, so the entries' buffers stay far below their 4.5 MiB capacity).
constexpr int kMaxSteps = 24;

char const* const kNames[4] = {"file.bin", "game.zpa", "temp/answer.txt", "music.ogg"};
unsigned int const kDownloadBounds[4] = {CacheManager::kDefaultMaxDownloadSize, 1, 4096, 65536};
// What the cache folder may hold: the transfers also meet a folder that must make room, or cannot.
unsigned int const kCacheBounds[4] = {CacheManager::kDefaultMaxCacheSize, 1, 4096, 65536};

FileManager* gFiles = nullptr;
CacheManager* gCache = nullptr;

CacheEntry* Entry(char const* pName) {
  auto* pGame = gCache->GetCurrentCacheGameEntry();
  return pGame ? pGame->GetCacheFile(String(pName)) : nullptr;
}

// Lets the file manager's queued writes reach the disk, so that each input starts from the same folder.
void Pump() {
  for (int i = 0; i < 2000; ++i) {
    gFiles->Update();
    bool bBusy = false;
    for (char const* pName : kNames) bBusy = bBusy || gFiles->IsFilePrewriting(gCache->GetCacheFileLocalPath(String(pName)));
    if (!bBusy) return;
    Veldra::Platform::SystemThread::Sleep(1);
  }
}

void Step(Veldra::Fuzzing::InputReader& oInput) {
  std::uint8_t const iStep = oInput.Byte();
  char const* const pName = kNames[iStep & 3];
  switch ((iStep >> 2) % 12) {
    case 0:
      gCache->SendFileRequest(String(pName), String((std::string("http://127.0.0.1/") + pName).c_str()), String(),
                              String(), nullptr, nullptr, nullptr, (iStep & 0x80) != 0);
      break;
    case 1:
    case 2:
    case 3: {
      std::string const sBytes = oInput.Bytes(oInput.Short() % 4096);
      unsigned int const iTotal = oInput.Short() * ((oInput.Byte() & 1) ? 1u : 16u);
      bool const bComplete = (oInput.Byte() & 1) != 0;
      std::string const sHeaders = oInput.Bytes(oInput.Byte() % 96);
      auto pReceive = (iStep & 0x40) ? &CacheManager::ReceivePackFileCallback : &CacheManager::ReceiveNamedFileCallback;
      if (CacheEntry* pEntry = Entry(pName)) {
        pReceive(sBytes.data(), static_cast<int>(sBytes.size()), iTotal, bComplete, String(sHeaders.c_str()), pEntry,
                 gCache);
      }
      break;
    }
    case 4:
      if (CacheEntry* pEntry = Entry(pName)) {
        CacheManager::ReceiveNamedFileCallback(nullptr, (iStep & 0x80) ? -2 : 0, 0, (iStep & 0x40) != 0, String(),
                                               pEntry, gCache);
      }
      break;
    case 5:
      if (CacheEntry* pEntry = Entry(pName)) {
        int const iProgress = (iStep & 0x80) ? -2 : static_cast<int>(oInput.Short());
        CacheManager::SendFileCallback(iProgress, (iStep & 0x40) != 0, pEntry, gCache);
        CacheManager::PauseQueryCallback(pEntry, gCache);
      }
      break;
    case 6:
      gCache->GetCacheFileProgress(String(pName), (iStep & 0x80) != 0);
      gCache->GetSendCacheFileProgress(String(pName));
      break;
    case 7:
      if (iStep & 0x80) gCache->PauseFile(String(pName));
      else gCache->ResumeFile(String(pName));
      break;
    case 8: {
      // The file layer opens the file as a reader of the game would: through the cache's hook, whole
      // or as a stream, and reads it to its end.
      File oFile;
      if (oFile.OpenForLoad(String(pName), true, nullptr, true, (iStep & 0x80) != 0)) {
        unsigned char aBytes[256];
        for (int i = 0; i < 4096 && oFile.GetBytesLeftInFile(); ++i) {
          unsigned int const iLeft = oFile.GetBytesLeftInFile();
          oFile.ReadBuffer(aBytes, 1, iLeft < sizeof(aBytes) ? iLeft : sizeof(aBytes));
        }
        oFile.Close();
      }
      break;
    }
    case 9: {
      Buffer oData;
      std::string const sBytes = oInput.Bytes(oInput.Byte());
      if (!sBytes.empty()) oData.AddData(static_cast<unsigned int>(sBytes.size()), sBytes.data());
      gCache->CreateCacheFile(String(pName), oData);
      break;
    }
    case 10:
      Pump();
      break;
    default:
      gCache->RemoveCacheFile(String(pName));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::string const sRoot = Veldra::Fuzzing::RunFolder();
  setenv("XDG_DATA_HOME", (sRoot + "/data").c_str(), 1);
  KernelSettings::SetWorkPath(String((sRoot + "/app/").c_str()));
  if (!Veldra::EngineCore::NewObject(gFiles)) std::abort();
  KernelSettings::SetFileManager(gFiles);
  if (!Veldra::EngineCore::NewObject(gCache)) std::abort();
  gCache->SetCachePath(String((sRoot + "/cache").c_str()));
  // The file layer's hooks, as the client registers them (without a kernel: no script operations).
  gCache->Init(nullptr, nullptr);
  // Let go before the run's folder goes.
  static struct Teardown {
    ~Teardown() {
      Veldra::EngineCore::DeleteObject(gCache);
      KernelSettings::SetFileManager(nullptr);
      Veldra::EngineCore::DeleteObject(gFiles);
    }
  } oTeardown;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > kMaxInput) return 0;
  gCache->SetGameKey(String(""));
  Veldra::Fuzzing::InputReader oInput{data, size};
  unsigned char const iBounds = oInput.Byte();
  gCache->SetMaxDownloadSize(kDownloadBounds[iBounds & 3]);
  gCache->SetMaxCacheSize(kCacheBounds[(iBounds >> 2) & 3]);
  for (int i = 0; i < kMaxSteps && oInput.n; ++i) Step(oInput);
  Pump();
  // Nothing of this input is left for the next: no entry, no file.
  gCache->SetGameKey(String(""));
  Pump();
  gCache->CleanCache(true);
  return 0;
}
