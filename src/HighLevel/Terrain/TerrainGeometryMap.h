#pragma once
// The height and normal grid of one terrain chunk: size x size vertices, each a float height and a
// normal packed into three signed bytes (component x 127), plus texture coordinates that follow the
// surface once computed. Vertex (i, j) lies at i + size x j; i runs along world Z, j along world X.
// Heights are kept in an array of their own, apart from the normals: height queries, the hot path
// of anything that stands on the ground, then read only the bytes they use.
//
// Record (inside a chunk record): u8 version (1 written, 0 read too), u8 size, u8 unit size, u8 flags,
// u8 reserved, f32 base height when flag bit 0 or 1 is set, u16 vertex count, then per vertex the
// height (u8 or u16 steps of 0.01 above the base, else f32) and the normal (version 0: x, y, z;
// version 1: x, z with y rebuilt upward), only on border vertices when flag bit 3 is set.
// The grid always holds size x size elements: a record whose count differs is padded (height 0,
// normal up) or cut, with a warning, so every accessor and the collision mesh may index by size.

#include <atomic>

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

  TerrainGeometryMap() : iSize(0), iUnitSize(1), iFlags(0), iReserved(0) {}

  // Changes whenever the heights of any map may have moved in memory (a map made, resized, loaded,
  // copied or destroyed): pointers to heights kept while it stays the same are still good.
  static unsigned int GetStorageGeneration() { return iStorageGeneration.load(std::memory_order_relaxed); }
  float const* GetHeightData() const { return aHeights.GetData(); }
  // Copies the header bytes, the heights, the normals and the relaxed UVs.
  TerrainGeometryMap(TerrainGeometryMap const& other) = default;
  TerrainGeometryMap& operator=(TerrainGeometryMap const& other) = default;
  // The header bytes, the heights and the normals only.
  void Copy(TerrainGeometryMap const& other);

  // The same size answers true at once; otherwise the grid is replaced by size^2 vertices of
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
  float GetHeight(unsigned char i, unsigned char j) const { return iSize ? aHeights[i + iSize * j] : 0.0f; }
  void SetHeight(unsigned char i, unsigned char j, float fHeight) {
    if (iSize) aHeights[i + iSize * j] = fHeight;
  }
  Vector3 GetNormal(unsigned char i, unsigned char j) const;
  void SetNormal(unsigned char i, unsigned char j, Vector3 const& vNormal);
  Vector2 GetRelaxedUV(unsigned char i, unsigned char j) const;
  void SetRelaxedUV(unsigned char i, unsigned char j, Vector2 const& vUV);
  void Clear(float fHeight, Vector3 const& vNormal);

  // Bilinear samples at fractions u (first index) and v (second index) of the grid, both in [0, 1].
  // Empty answers: height 0, normal (0, 1, 0), relaxed UV (0, 0).
  // Inline: the height under a point is asked for by everything that stands on the ground. Short of
  // the grid's last row and column the four heights around the point are read directly; a point on
  // them takes the general way.
  float GetInterpolatedHeight(float u, float v) const {
    if (!iSize) return 0.0f;
    float fHeight;
    if (InterpolateInside(aHeights.GetData(), iSize, float(iSize - 1), u, v, fHeight)) return fHeight;
    return GetInterpolatedHeightAtEdge(Clamp01(u), Clamp01(v));
  }
  // The same height over a grid of side iSide (fLast being iSide - 1) given by its first height, when
  // the four heights around the point lie inside the grid; false on its last row or column, and for
  // an empty grid (fLast -1). The side and its last index come precomputed, as a height query keeps
  // them at hand.
  static bool InterpolateInside(float const* pHeights, unsigned int iSide, float fLast, float u, float v,
                                float& fHeight) {
    float const x = fLast * Clamp01(u);
    float const y = fLast * Clamp01(v);
    if (!((x < fLast) & (y < fLast))) return false;
    unsigned int const a = static_cast<unsigned int>(static_cast<int>(x));
    unsigned int const c = static_cast<unsigned int>(static_cast<int>(y));
    float const* h = pHeights + a + std::size_t(iSide) * c;
    float const fu = x - float(int(a)), fv = y - float(int(c));
    fHeight = (h[iSide + 1] * fu + h[iSide] * (1.0f - fu)) * fv + (h[1] * fu + h[0] * (1.0f - fu)) * (1.0f - fv);
    return true;
  }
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
  static void StorageMoved() { iStorageGeneration.fetch_add(1, std::memory_order_relaxed); }
  // Marks every copy, assignment and end of a map, whichever way the map's members are copied.
  struct StorageMark {
    StorageMark() { StorageMoved(); }
    StorageMark(StorageMark const&) { StorageMoved(); }
    StorageMark& operator=(StorageMark const&) {
      StorageMoved();
      return *this;
    }
    ~StorageMark() { StorageMoved(); }
  };
  static inline std::atomic<unsigned int> iStorageGeneration{0};

  // Fractions outside [0, 1] (or no number) are held at the grid's edges.
  static float Clamp01(float f) {
    f = f > 0.0f ? f : 0.0f;
    return f < 1.0f ? f : 1.0f;
  }
  // GetInterpolatedHeight at fractions already held in [0, 1], where a corner lies on the last row
  // or column.
  __attribute__((cold)) float GetInterpolatedHeightAtEdge(float u, float v) const;

  // The bilinear corners and weights of a sample at (u, v) over a grid of side iSize.
  struct Bilinear {
    unsigned int i0, i1, j0, j1;
    float fu, fv;
    Bilinear(unsigned int iSize, float u, float v) {
      u = Clamp01(u);
      v = Clamp01(v);
      unsigned int const iLast = iSize - 1;
      float const x = float(iLast) * u;
      float const y = float(iLast) * v;
      i0 = static_cast<unsigned int>(x);
      if (i0 > iLast) i0 = iLast;
      j0 = static_cast<unsigned int>(y);
      if (j0 > iLast) j0 = iLast;
      i1 = i0 + 1 < iLast ? i0 + 1 : iLast;
      j1 = j0 + 1 < iLast ? j0 + 1 : iLast;
      fu = i0 == i1 ? 1.0f : x - float(i0);
      fv = j0 == j1 ? 1.0f : y - float(j0);
    }
    template <typename T>
    T Mix(T const& s00, T const& s10, T const& s01, T const& s11) const {
      return (s11 * fu + s01 * (1.0f - fu)) * fv + (s10 * fu + s00 * (1.0f - fu)) * (1.0f - fv);
    }
  };

  struct PackedNormal {
    signed char x, y, z;  // each trunc(127 x component)
  };

  // Empties the grid and makes room for iCount vertices; false when the room cannot be had.
  bool ResetGrid(unsigned int iCount);
  bool IsBorder(unsigned int i, unsigned int j) const {
    return i == 0 || j == 0 || i + 1 == iSize || j + 1 == iSize;
  }
  static signed char Encode(float f) {
    f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
    return static_cast<signed char>(static_cast<int>(127.0f * f));
  }

  StorageMark oStorageMark;
  unsigned char iSize;      // vertices per side; 0: empty
  unsigned char iUnitSize;  // world units between neighbouring vertices
  unsigned char iFlags;     // Flags; other bits pass through
  unsigned char iReserved;  // kept, never interpreted
  Array<float, kMemoryCategoryTerrain> aHeights;            // size^2, or empty
  Array<PackedNormal, kMemoryCategoryTerrain> aNormals;     // as many as the heights
  Array<Vector2, kMemoryCategoryTerrain> aRelaxedUVs;  // empty, or size^2 once computed; never stored
};

}  // namespace Veldra::EngineCore
