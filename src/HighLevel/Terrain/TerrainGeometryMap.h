#pragma once
// The height and normal grid of one terrain chunk: size x size vertices, each a float height and a
// normal packed into three signed bytes (component x 127), plus texture coordinates that follow the
// surface once computed. Element (i, j) lies at i + size x j; i runs along world Z, j along world X.
//
// Record (inside a chunk record): u8 version (1 written, 0 read too), u8 size, u8 unit size, u8 flags,
// u8 reserved, f32 base height when flag bit 0 or 1 is set, u16 vertex count, then per vertex the
// height (u8 or u16 steps of 0.01 above the base, else f32) and the normal (version 0: x, y, z;
// version 1: x, z with y rebuilt upward), only on border vertices when flag bit 3 is set.
// The grid always holds size x size elements: a record whose count differs is padded (height 0,
// normal up) or cut, with a warning, so every accessor and the collision mesh may index by size.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"

namespace Veldra::EngineCore {

class File;

class TerrainGeometryMap {
public:
  enum Flags : unsigned char {
    kFlagHeights8Bit = 0x01,
    kFlagHeights16Bit = 0x02,
    kFlagBorderNormalsOnly = 0x08,  // interior normals are computed at loading time
  };

  struct Element {
    float fHeight;
    signed char aNormal[3];  // x, y, z, each trunc(127 x component)
  };

  TerrainGeometryMap() : iSize(0), iUnitSize(1), iFlags(0), iReserved(0) {}
  // Copies the header bytes, the elements and the relaxed UVs.
  TerrainGeometryMap(TerrainGeometryMap const& other) = default;
  TerrainGeometryMap& operator=(TerrainGeometryMap const& other) = default;
  // The header bytes and the elements only.
  void Copy(TerrainGeometryMap const& other);

  // The same size answers true at once; otherwise the elements are replaced by size^2 elements of
  // height 0 and an upward normal. False, the map left empty, when the room cannot be had.
  bool SetSize(unsigned char iNewSize);
  bool SetUnitSize(unsigned char iNewUnitSize) {
    iUnitSize = iNewUnitSize;
    return true;
  }

  bool IsEmpty() const { return iSize == 0; }
  unsigned char GetSize() const { return iSize; }
  unsigned char GetUnitSize() const { return iUnitSize; }
  unsigned char GetFlags() const { return iFlags; }
  unsigned char GetReserved() const { return iReserved; }

  // Indices must be below the size; an empty map answers 0, (0, 0, 0), (0, 0) and ignores setters.
  float GetHeight(unsigned char i, unsigned char j) const { return iSize ? aElements[i + iSize * j].fHeight : 0.0f; }
  void SetHeight(unsigned char i, unsigned char j, float fHeight) {
    if (iSize) aElements[i + iSize * j].fHeight = fHeight;
  }
  Vector3 GetNormal(unsigned char i, unsigned char j) const;
  void SetNormal(unsigned char i, unsigned char j, Vector3 const& vNormal);
  Vector2 GetRelaxedUV(unsigned char i, unsigned char j) const;
  void SetRelaxedUV(unsigned char i, unsigned char j, Vector2 const& vUV);
  void Clear(float fHeight, Vector3 const& vNormal);

  // Bilinear samples at fractions u (first index) and v (second index) of the grid, both in [0, 1].
  // Empty answers: height 0, normal (0, 1, 0), relaxed UV (0, 0).
  float GetInterpolatedHeight(float u, float v) const;
  Vector3 GetInterpolatedNormal(float u, float v) const;
  Vector2 GetInterpolatedRelaxedUV(float u, float v) const;

  void ComputeNormals(bool bInteriorOnly);
  // 3.4028235e38 for an empty grid.
  float ComputeMinHeight() const;
  // -3.4028235e38 for an empty grid.
  float ComputeMaxHeight() const;
  void ComputeRelaxedUVs(unsigned short iPassCount);

  bool ComputeNormalsAtLoadingTime() const { return (iFlags & kFlagBorderNormalsOnly) != 0; }
  void SetComputeNormalsAtLoadingTime(bool bSet) {
    iFlags = bSet ? (iFlags | kFlagBorderNormalsOnly) : (iFlags & ~kFlagBorderNormalsOnly);
  }

  // Replaces the map with the record at the cursor. A vertex count beyond the bytes left is cut to
  // what they hold; a count other than size^2 is padded or cut, with a warning (category 3). False
  // only when the room for the elements cannot be had.
  bool Load(File& oFile);
  // Snaps every height to a multiple of 0.01 in place first, so a saved and a reloaded map agree.
  bool Save(File& oFile);

private:
  bool IsBorder(unsigned int i, unsigned int j) const {
    return i == 0 || j == 0 || i + 1 == iSize || j + 1 == iSize;
  }
  static signed char Encode(float f) {
    f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
    return static_cast<signed char>(static_cast<int>(127.0f * f));
  }

  unsigned char iSize;      // vertices per side; 0: empty
  unsigned char iUnitSize;  // world units between neighbouring vertices
  unsigned char iFlags;     // Flags; other bits pass through
  unsigned char iReserved;  // kept, never interpreted
  Array<Element, kMemoryCategoryTerrain> aElements;
  Array<Vector2, kMemoryCategoryTerrain> aRelaxedUVs;  // empty, or size^2 once computed; never stored
};

}  // namespace Veldra::EngineCore
