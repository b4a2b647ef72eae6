#pragma once
// The height map resource (kind 23, "hmp", tag "HMP"): a rectangular grid of float values, value
// (x, y) at x + width x y, with a unit size, used by terrain geometry modifiers and tools.
//
// File (after the resource header, version 0): u16 width, u16 height, u16 unit size, u8 reserved 1,
// u8 reserved 2, u32 value count (normally width x height), then the values as f32. The count need
// not be width x height, so values are only ever read or written where the map holds them: a read
// elsewhere answers 0 and a write elsewhere changes nothing.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class TerrainHeightMap : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 0;

  // Gives the factory the creation function of height maps.
  static void RegisterResourceKind(ResourceFactory& oFactory);
  // False, with "Not enougth memory to allocate height map." (category 0), when memory runs out.
  static bool Create(TerrainHeightMap*& pMap);

  TerrainHeightMap();
  ~TerrainHeightMap() override = default;
  TerrainHeightMap(TerrainHeightMap const&) = delete;
  TerrainHeightMap& operator=(TerrainHeightMap const& other);

  void Release() override;
  // Appends the file's values to those held (Reload empties them first). False when the file cannot
  // be opened, its header is refused, or its value count runs past the file.
  bool Load() override;
  bool Reload() override;
  bool Save() override;

  bool IsEmpty() const { return iWidth + iHeight == 0; }
  unsigned short GetWidth() const { return iWidth; }
  unsigned short GetHeight() const { return iHeight; }
  unsigned short GetUnitSize() const { return iUnitSize; }
  unsigned int GetValueCount() const { return aValues.GetCount(); }

  float GetValue(unsigned short x, unsigned short y) const;
  void SetValue(unsigned short x, unsigned short y, float fValue);
  // The same size answers true at once; otherwise width x height values of 0. False, the map left
  // empty, when the room cannot be had.
  bool SetSize(unsigned short iNewWidth, unsigned short iNewHeight);
  bool SetUnitSize(unsigned short iNewUnitSize) {
    iUnitSize = iNewUnitSize;
    return true;
  }
  void Clear(float fValue);
  // Bilinear sample at fractions u (along x) and v (along y); 1 for an empty map.
  float GetInterpolatedValue(float u, float v) const;
  // 3.4028235e38 and -3.4028235e38 when there are no values.
  void FindValueRange(float& fMin, float& fMax) const;

private:
  // The index of (x, y), or false when the values held do not reach it.
  bool IndexOf(unsigned int x, unsigned int y, unsigned int& iIndex) const {
    if (x >= iWidth || y >= iHeight) return false;
    iIndex = x + unsigned(iWidth) * y;
    return iIndex < aValues.GetCount();
  }

  unsigned short iWidth;
  unsigned short iHeight;
  unsigned short iUnitSize;
  unsigned char iReserved1;  // kept, never interpreted
  unsigned char iReserved2;
  Array<float, kMemoryCategoryTerrain> aValues;
};

}  // namespace Veldra::EngineCore
