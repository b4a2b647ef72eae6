// Fuzz target of the editor's data: the first byte picks the reader (0: an edition file, ".edf",
// loaded by path; 1: a game's edition section; 2: an object's edition section; 3: a scene's edition
// section, each read from memory as the section its owner opens). What loads is saved, and what was saved must load again and
// save to the same bytes; a section's reader must stay inside its section.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "EditionLevel/EditionData.h"
#include "EditionLevel/GameEditionData.h"
#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "FuzzSupport.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

namespace {

void CheckEditionFile(std::uint8_t const* data, std::size_t size) {
  String sPath(Veldra::Fuzzing::WriteInput("input.edf", data, size).c_str());
  EditionData oData;
  if (!oData.Load(sPath)) {
    if (oData.HasEntries()) std::abort();
    return;
  }
  String sFirst((Veldra::Fuzzing::RunFolder() + "/first.edf").c_str());
  String sSecond((Veldra::Fuzzing::RunFolder() + "/second.edf").c_str());
  EditionData oAgain;
  if (!oData.Save(sFirst) || !oAgain.Load(sFirst) || oAgain.GetEntryCount() != oData.GetEntryCount() ||
      !oAgain.Save(sSecond)) {
    std::abort();
  }
  if (Veldra::Fuzzing::ReadFile("first.edf") != Veldra::Fuzzing::ReadFile("second.edf")) std::abort();
}

std::string Contents(File const& oFile) {
  if (oFile.GetLength() == 0) return std::string();
  return std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetLength());
}

// Reads the bytes as the owner's section (length word, then the body) and checks that the reader
// kept inside it and that what it read saves, loads and saves again the same.
template <typename Record>
void CheckSection(std::uint8_t const* data, std::size_t size) {
  File oFile;
  if (size && !oFile.GetStream().AddData(static_cast<unsigned int>(size), data)) std::abort();
  oFile.Goto(0);
  Record oRecord;
  oFile.BeginReadSection();
  unsigned int const iEnd = oFile.GetOffset() + oFile.GetBytesLeft();
  if (!oRecord.Load(oFile) || oFile.GetOffset() > iEnd) std::abort();
  oFile.EndReadSection();

  File oSaved;
  oSaved.BeginWriteSection();
  oRecord.Save(oSaved);
  oSaved.EndWriteSection();
  oSaved.Goto(0);
  Record oAgain;
  oSaved.BeginReadSection();
  oAgain.Load(oSaved);
  if (oSaved.GetBytesLeft() != 0) std::abort();
  oSaved.EndReadSection();
  File oResaved;
  oResaved.BeginWriteSection();
  oAgain.Save(oResaved);
  oResaved.EndWriteSection();
  if (Contents(oResaved) != Contents(oSaved)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  switch (data[0] % 4) {
    case 0: CheckEditionFile(data + 1, size - 1); break;
    case 1: CheckSection<GameEditionData>(data + 1, size - 1); break;
    case 2: CheckSection<ObjectEditionData>(data + 1, size - 1); break;
    default: CheckSection<SceneEditionManager>(data + 1, size - 1); break;
  }
  return 0;
}
