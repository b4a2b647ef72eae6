#pragma once
// Byte builders of the graphics records the mesh tests hand-make: little-endian numbers, strings,
// vertex and index buffer records, and a resource header.

#include <cstring>
#include <string>
#include <vector>

namespace Veldra::Testing {

inline std::string U32(unsigned int v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
inline std::string F32(float f) {
  unsigned int v;
  std::memcpy(&v, &f, 4);
  return U32(v);
}
inline std::string Str(std::string const& s) { return U32(static_cast<unsigned int>(s.size())) + s; }
inline std::string Header(char const* pTag, unsigned char iVersion) { return Str(pTag) + char(iVersion); }

// A vertex buffer record of format 1 (position, normal, texture set 0) holding the positions, with
// the normal (0, 0, 1) and texture coordinates (x, y).
inline std::string PNTRecord(std::vector<std::vector<float>> const& aPositions) {
  std::string s = U32(0xFFFFFFFF) + char(1) + U32(static_cast<unsigned int>(aPositions.size())) + char(32) + char(1);
  for (auto const& p : aPositions) s += F32(p[0]) + F32(p[1]) + F32(p[2]) + F32(0) + F32(0) + F32(1) + F32(p[0]) + F32(p[1]);
  return s;
}
// A tangent buffer record (format 4) of that many vertices.
inline std::string TangentRecord(unsigned int n) {
  std::string s = U32(0xFFFFFFFF) + char(1) + U32(n) + char(16) + char(4);
  for (unsigned int i = 0; i < n; ++i) s += F32(1) + F32(0) + F32(0) + F32(1);
  return s;
}
inline std::string IndexRecord(std::vector<unsigned int> const& aIndices, unsigned char iSize = 2) {
  std::string s = U32(0xFFFFFFFF) + char(1) + U32(static_cast<unsigned int>(aIndices.size())) + char(iSize);
  for (unsigned int i : aIndices) s += iSize == 2 ? std::string{char(i), char(i >> 8)} : U32(i);
  return s;
}

}  // namespace Veldra::Testing
