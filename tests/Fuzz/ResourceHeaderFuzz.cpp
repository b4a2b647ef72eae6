// Fuzz target of the resource file header: any bytes read as the header of every kind that has one,
// and loaded as the edition data kept beside a resource (the header, then its typed entries). Edition
// data that loads is saved and loaded again, and must come back with the same entries.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "EditionLevel/EditionData.h"
#include "FuzzSupport.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/ResourceFileHeader.h"

using namespace Veldra::EngineCore;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  String sPath(Veldra::Fuzzing::WriteInput("header.edf", data, size).c_str());
  File oFile;
  if (!oFile.OpenForLoad(sPath, true)) return 0;
  for (int iType = 0; iType <= 25; ++iType) {
    unsigned char iVersion = 0;
    ResourceFileHeader::Read(oFile.Goto(0), ResourceFileHeader::GetTag(iType), 8, "fuzz", iVersion);
  }
  oFile.Close();
  EditionData oData;
  if (!oData.Load(sPath)) return 0;
  String sCopy((Veldra::Fuzzing::RunFolder() + "/copy.edf").c_str());
  EditionData oAgain;
  if (!oData.Save(sCopy) || !oAgain.Load(sCopy) || oAgain.GetEntryCount() != oData.GetEntryCount()) std::abort();
  for (unsigned int i = 0; i < oData.GetEntryCount(); ++i) {
    if (oAgain.GetEntryType(*oData.GetEntryNameAt(i)) != oData.GetEntryTypeAt(i)) std::abort();
  }
  return 0;
}
