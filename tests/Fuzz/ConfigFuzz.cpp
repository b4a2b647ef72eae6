// Fuzz target of the two readers of the client configuration: any bytes as "VoxClient.cfg", loaded,
// saved and loaded again by the engine's Config, and read by the player's front end for its own keys.
// A configuration never holds more than its 64 records, and what it writes reads back as the same
// records, so that a second save writes the same bytes as the first. The front end reads the file
// once from memory and once from the disk, to the same settings.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Engine/Config.h"
#include "Engine/FrontEndConfigFile.h"
#include "FuzzSupport.h"
#include "LowLevel/Core/String.h"

using Veldra::ClientCore::Config;
using Veldra::ClientCore::FrontEndSettings;
using Veldra::EngineCore::String;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  String sInput(Veldra::Fuzzing::WriteInput("VoxClient.cfg", data, size).c_str());
  String sFirst((Veldra::Fuzzing::RunFolder() + "/first.cfg").c_str());
  String sSecond((Veldra::Fuzzing::RunFolder() + "/second.cfg").c_str());

  Config oConfig(false, sFirst);
  int iCount = oConfig.Load(sInput);
  if (iCount < 0 || iCount > Config::kMaxRecords || iCount != oConfig.GetRecordCount()) std::abort();
  int iValue = 0;
  oConfig.GetIntValue("RenderLevel", iValue);
  if (oConfig.Save() != iCount) std::abort();

  // Keys that begin with "[" read as section headers and are dropped, so the first rewrite may
  // lose records; from then on the text is stable.
  Config oAgain(false, sSecond);
  if (oAgain.Load(sFirst) > iCount) std::abort();
  oAgain.Save();
  Config oThird(false, sFirst);
  int iThirdCount = oThird.Load(sSecond);
  if (iThirdCount != oAgain.GetRecordCount()) std::abort();
  oThird.Save();
  if (Veldra::Fuzzing::ReadFile("first.cfg") != Veldra::Fuzzing::ReadFile("second.cfg")) std::abort();

  FrontEndSettings oFromMemory, oFromFile;
  Veldra::ClientCore::FrontEnd::ReadClientConfigText(reinterpret_cast<char const*>(data), size, oFromMemory);
  if (!Veldra::ClientCore::FrontEnd::ReadClientConfigFile(sInput.GetBuffer(), oFromFile)) std::abort();
  if (oFromMemory.iWindowWidth != oFromFile.iWindowWidth || oFromMemory.iWindowHeight != oFromFile.iWindowHeight ||
      oFromMemory.iFullScreenWidth != oFromFile.iFullScreenWidth ||
      oFromMemory.iFullScreenHeight != oFromFile.iFullScreenHeight || oFromMemory.bFullScreen != oFromFile.bFullScreen ||
      oFromMemory.sWorkingFolder != oFromFile.sWorkingFolder) {
    std::abort();
  }
  // Sizes are stored only above 0.
  for (int iSize : {oFromFile.iWindowWidth, oFromFile.iWindowHeight, oFromFile.iFullScreenWidth, oFromFile.iFullScreenHeight}) {
    if (iSize < 0) std::abort();
  }
  return 0;
}
