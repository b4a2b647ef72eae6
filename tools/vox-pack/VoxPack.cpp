// vox-pack: how pack authors make game packs and look inside them, through the engine's own pack
// builder and reader.
//
//   vox-pack build FOLDER OUT.zpa      packs every file under FOLDER, named relative to it ('/')
//   vox-pack list PACK.zpa             one line per entry: size, stored size, compression, name
//   vox-pack extract PACK.zpa FOLDER   writes every entry under FOLDER
//
// The engine's warnings and the reader's refusals go to stderr. Exit status: 0 on success, 1 when
// the pack is refused or anything could not be done, 2 for a command line it does not know.

#include <cstdio>
#include <cstring>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/String.h"
#include "Platform/DebugOutput.h"

using namespace Veldra::EngineCore;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: vox-pack build FOLDER OUT.zpa\n"
               "       vox-pack list PACK.zpa\n"
               "       vox-pack extract PACK.zpa FOLDER\n");
  return 2;
}

void PrintReport(int, char const* pText) { std::fprintf(stderr, "%s\n", pText); }

String WithoutTrailingSlashes(char const* pPath) {
  String sPath(pPath);
  while (sPath.GetLength() > 1 && sPath[sPath.GetLength() - 1] == '/') sPath = sPath.Left(sPath.GetLength() - 1);
  return sPath;
}

int Build(char const* pFolder, char const* pOut) {
  String sFolder = WithoutTrailingSlashes(pFolder);
  if (!FileUtils::DirectoryExists(sFolder)) {
    std::fprintf(stderr, "vox-pack: %s is not a folder\n", pFolder);
    return 1;
  }
  // The builder names the file itself: <folder>/<name>.zpa, or .zpb for the second kind.
  String sOut(pOut);
  bool bSecondKind = sOut.EndsBy(String(".zpb"));
  if (!bSecondKind && !sOut.EndsBy(String(".zpa"))) {
    std::fprintf(stderr, "vox-pack: %s must end with .zpa or .zpb\n", pOut);
    return 2;
  }
  String sOutFolder, sOutName;
  if (!sOut.SplitAfterLastSlash(sOutFolder, sOutName, true)) {
    sOutFolder = ".";
    sOutName = sOut;
  } else if (sOutFolder.IsEmpty()) {
    sOutFolder = "/";
  }
  sOutName = sOutName.Left(sOutName.GetLength() - 4);
  if (sOutName.IsEmpty()) {
    std::fprintf(stderr, "vox-pack: %s has no name before its extension\n", pOut);
    return 2;
  }

  Array<String> aPaths;
  FileUtils::FindFilesInDirectory(FileUtils::kPoolDefault, sFolder, String("*"), true, aPaths);
  PakFile oPak;
  unsigned int iSkip = sFolder == "/" ? 1 : sFolder.GetLength() + 1;
  for (unsigned int i = 0; i < aPaths.GetCount(); ++i) {
    String sName = aPaths[i].Mid(iSkip, String::kToEnd);
    if (!oPak.AddFile(sName, aPaths[i], false)) {
      std::fprintf(stderr, "vox-pack: %s cannot be added: another file's name has the same CRC-32\n",
                   sName.GetBuffer());
      return 1;
    }
  }
  oPak.SetPakFileName(sOutName);
  if (!oPak.BuildPakFile(String(), sOutFolder, bSecondKind, true)) {
    std::fprintf(stderr, "vox-pack: %s was not built\n", pOut);
    return 1;
  }
  return 0;
}

// The pack is loaded as a registration would, without extracting its plug-ins.
bool Load(PakFile& oPak, char const* pPack) {
  if (!oPak.LoadPakFile(String(pPack), nullptr, String(), 0, nullptr)) return false;
  oPak.SetUsePakSystem(true);
  return true;
}

char const* CompressionName(PakFile const& oPak, PakFile::PakFileEntry const& oEntry) {
  if (oEntry.iFlags & PakFile::kFlagShared) return "duplicate";
  if (oEntry.iFlags & PakFile::kFlagStored) return "stored";
  return oPak.GetVersion() < 3 ? "ucl" : "zlib";
}

int List(char const* pPack) {
  PakFile oPak;
  if (!Load(oPak, pPack)) return 1;
  unsigned int iCount = oPak.GetFileCount();
  for (unsigned int i = 0; i < iCount; ++i) {
    PakFile::PakFileEntry const* pEntry = oPak.GetPakFileEntryAt(i);
    std::printf("%u\t%u\t%s\t%s\n", pEntry->iSize, pEntry->iLengthCompress, CompressionName(oPak, *pEntry),
                pEntry->sName.GetBuffer());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int Extract(char const* pPack, char const* pFolder) {
  PakFile oPak;
  if (!Load(oPak, pPack)) return 1;
  String sFolder = WithoutTrailingSlashes(pFolder);
  int iStatus = 0;
  unsigned int iCount = oPak.GetFileCount();
  for (unsigned int i = 0; i < iCount; ++i) {
    String sName = oPak.GetFileNameAt(i);
    if (!FileUtils::IsContainedRelativePath(sName)) {
      std::fprintf(stderr, "vox-pack: %s would be written outside %s: skipped\n", sName.GetBuffer(), pFolder);
      iStatus = 1;
      continue;
    }
    String sTarget = sFolder == "/" ? sFolder + sName : sFolder + "/" + sName;
    Buffer oData;
    unsigned int iSize = 0;
    if (!oPak.OpenFile(sName, oData, iSize, 0, 0)) {
      std::fprintf(stderr, "vox-pack: %s cannot be read\n", sName.GetBuffer());
      iStatus = 1;
      continue;
    }
    if (!FileUtils::CreateDirectoryA(sTarget.TrimAfterLastSlash(true, true)) ||
        !oData.DumpToFile(sTarget.GetBuffer())) {
      std::fprintf(stderr, "vox-pack: %s cannot be written\n", sTarget.GetBuffer());
      iStatus = 1;
    }
  }
  return iStatus;
}

}  // namespace

int main(int argc, char** argv) {
  Veldra::Platform::DebugOutput::SetAlwaysShown(true);
  Crc32::Init();
  Log::Init();
  Log::SetWarningCallback(PrintReport);
  Log::SetErrorCallback(PrintReport);
  if (argc == 4 && std::strcmp(argv[1], "build") == 0) return Build(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "list") == 0) return List(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "extract") == 0) return Extract(argv[2], argv[3]);
  return Usage();
}
