// Fuzz target of the player-environment readers: any bytes as a ".zps" save file (header, zlib
// stream, binary table or environment XML), and the same bytes as an environment XML text and as an
// uncompressed binary table, each read into a table of variables as a load does.

#include <cstddef>
#include <cstdint>

#include "Game/GameManager.h"
#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/StringHashTable.h"

using namespace Veldra::EngineCore;
using Veldra::ClientCore::GameManager;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  Buffer oBytes;
  if (size) oBytes.AddData(static_cast<unsigned int>(size), data);
  StringHashTable<AIVariable> oFromFile;
  GameManager::ReadEnvironmentFile(oBytes, oFromFile);
  StringHashTable<AIVariable> oFromXML;
  GameManager::ReadEnvironmentXML(oBytes, oFromXML);
  StringHashTable<AIVariable> oFromTable;
  GameManager::ReadEnvironmentTable(oBytes, oFromTable);
  return 0;
}
