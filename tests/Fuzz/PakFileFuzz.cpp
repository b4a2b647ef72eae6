// Fuzz target of the pack reader: any bytes as a pack file, loaded as the client loads one (its game
// name found, its native plug-ins extracted, unsigned ones allowed so that extraction is reached),
// then every entry read whole, in ranges and through the file worker's fixed buffers. The check
// without loading must answer as the load does.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "FuzzSupport.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

namespace {

// The file worker's buffers, as it keeps them for the life of the process.
Buffer* gScratch = nullptr;
Buffer* gWorkerTarget = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  PakFile::SetWorkPath(String((Veldra::Fuzzing::RunFolder() + "/").c_str()));
  PakFile::SetAllowUnsignedPlugins(true);
  static Buffer oScratch, oWorkerTarget;
  if (!oScratch.Reserve(PakFile::kStaticBufferSize) || !oWorkerTarget.Reserve(PakFile::kStaticBufferSize)) std::abort();
  gScratch = &oScratch;
  gWorkerTarget = &oWorkerTarget;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  String sPath(Veldra::Fuzzing::WriteInput("pack.zpa", data, size).c_str());
  std::string const sExtracted = Veldra::Fuzzing::RunFolder() + "/extracted";
  {
    PakFile oPak;
    String sGame("Games/");
    String sPlugins(sExtracted.c_str());
    bool bLoaded = oPak.LoadPakFile(sPath, &sGame, String("gam"), 0, &sPlugins);
    if (PakFile::IsValid(sPath, 0) != bLoaded) std::abort();
    oPak.SetUsePakSystem(true);
    for (unsigned int i = 0; i < oPak.GetFileCount(); ++i) {
      String sName = oPak.GetFileNameAt(i);
      Buffer oTarget;
      unsigned int iSize = 0;
      oPak.OpenFile(sName, oTarget, iSize, 0, 0);
      oPak.OpenFile(sName, oTarget, iSize, 0, 5000);
      oPak.OpenFile(sName, oTarget, iSize, 4097, 5000);
      oPak.GetCRCFile(sName);
      if (sName.GetLength() < 1024) {
        oPak.StaticOpenFile(PakFile::StaticName(sName.GetBuffer()), *gWorkerTarget, *gScratch, 0, 0);
        oPak.StaticOpenFile(PakFile::StaticName(sName.GetBuffer()), *gWorkerTarget, *gScratch, 4097, 5000);
      }
    }
  }
  std::error_code oError;
  std::filesystem::remove_all(sExtracted, oError);
  return 0;
}
