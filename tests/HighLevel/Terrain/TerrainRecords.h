#pragma once
// Hand-made terrain records for the terrain tests: bytes of the geometry map, mask map and height
// map forms, and the byte image of a File.

#include <string>

#include "LowLevel/Core/File.h"
#include "Support/MeshRecords.h"

namespace Veldra::EngineCore::TerrainTesting {

using Testing::F32;
using Testing::Header;
using Testing::Str;
using Testing::U32;

inline std::string U8(unsigned int v) { return std::string(1, char(v)); }
inline std::string U16(unsigned int v) { return std::string{char(v), char(v >> 8)}; }

inline std::string BytesOf(File const& oFile) {
  return std::string(reinterpret_cast<char const*>(oFile.GetStream().GetDataAt(0)), oFile.GetLength());
}

// A stream holding the bytes, cursor at 0.
inline void Fill(File& oFile, std::string const& sBytes) {
  if (!sBytes.empty()) oFile.GetStream().AddData(static_cast<unsigned int>(sBytes.size()), sBytes.data());
}

}  // namespace Veldra::EngineCore::TerrainTesting
