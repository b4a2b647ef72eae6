// Fuzz target of the serialisation stream and the game file: any bytes as Games/Fuzz.gam, read as a
// run of the stream's typed reads, each chosen by a byte of the input, in binary and in text mode, so
// that every read of the stream meets damaged data; then loaded by a new game of a started kernel
// (which reads AI values, sections and strings through the stream). A game that loads is saved; the
// saved file must load and save to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "HighLevel/Game/Game.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Core/Wave.h"
#include "LowLevel/Graphics/GFXColor.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kMaxReads = 256;

// One read chosen by the selector; the values are dropped, only the reading matters.
void ReadOne(File& oFile, unsigned char iSelector) {
  switch (iSelector % 20) {
    case 0: { unsigned char v; oFile >> v; break; }
    case 1: { signed char v; oFile >> v; break; }
    case 2: { unsigned short v; oFile >> v; break; }
    case 3: { short v; oFile >> v; break; }
    case 4: { unsigned int v; oFile >> v; break; }
    case 5: { int v; oFile >> v; break; }
    case 6: { float v; oFile >> v; break; }
    case 7: { String v; oFile >> v; break; }
    case 8: { String v; oFile.GetSecureString(v, iSelector); break; }
    case 9: { Vector2 v; oFile >> v; break; }
    case 10: { Vector3 v; oFile >> v; break; }
    case 11: { Quaternion v; oFile >> v; break; }
    case 12: { GFXColor v; oFile >> v; break; }
    case 13: { Wave v; oFile >> v; break; }
    case 14: { FileUtils::FileTime v; oFile >> v; break; }
    case 15: { unsigned char a[64]; oFile.ReadBuffer(a, 1 + iSelector % 4, iSelector % 16); break; }
    case 16: { unsigned char a[256]; oFile.ReadCompressedBuffer(a, 1, 1 + iSelector); break; }
    case 17: oFile.BeginReadSection(); break;
    case 18: oFile.EndReadSection(); break;
    default: oFile.Forward(iSelector % 8).Backward(iSelector % 3); break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Veldra::Fuzzing::StartEditorKernel();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  String sPath(Veldra::Fuzzing::WriteInput("Games/Fuzz.gam", data, size).c_str());
  for (bool bBinary : {true, false}) {
    File oFile;
    if (!oFile.OpenForLoad(sPath, bBinary, " \n<>", true)) continue;
    for (unsigned int i = 0; i < kMaxReads && i < size; ++i) ReadOne(oFile, data[i]);
    oFile.Close();
  }
  // Last, as it writes over the input: a game that loads is saved, and what it saved must load into
  // a game that saves the same bytes again.
  std::string sSaved;
  for (int iPass = 0; iPass < 2; ++iPass) {
    Game* pGame = nullptr;
    if (!NewObject(pGame)) return 0;
    pGame->SetName(String("Fuzz"));
    bool bLoaded = pGame->Load() && pGame->Save();
    pGame->Release();
    if (!bLoaded) {
      if (iPass == 1) std::abort();
      return 0;
    }
    std::string sBytes = Veldra::Fuzzing::ReadFile("Games/Fuzz.gam");
    if (iPass == 1 && sBytes != sSaved) std::abort();
    sSaved = sBytes;
  }
  return 0;
}
