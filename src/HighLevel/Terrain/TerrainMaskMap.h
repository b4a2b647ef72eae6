#pragma once
// How strongly a layer or a geometry modifier applies over one chunk: a square grid of bytes, 0 none
// and 255 full. The empty map (side 0) stands for full coverage everywhere, and saving turns a map
// that is full everywhere into the empty one, so a fully covered chunk costs one byte.
//
// Record: u8 side, then side x side cells row by row (cell (x, y) is byte y x side + x).

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class File;

class TerrainMaskMap {
public:
  TerrainMaskMap() : iSize(0) {}

  // A side equal to the current one changes nothing; otherwise side x side zero cells. False, the
  // map left empty, when the room cannot be had.
  bool SetSize(unsigned char iNewSize);
  bool IsEmpty() const { return iSize == 0; }
  unsigned char GetSize() const { return iSize; }

  // x and y below the side. The empty map answers 255 and ignores writes.
  unsigned char GetValue(unsigned char x, unsigned char y) const { return iSize ? aCells[x + iSize * y] : 255; }
  void SetValue(unsigned char x, unsigned char y, unsigned char iValue) {
    if (iSize) aCells[x + iSize * y] = iValue;
  }
  void Clear(unsigned char iValue);
  // The coverage in [0, 1] at (u, v) of the chunk's unit square, u along the columns; 1 when empty.
  float GetInterpolatedValue(float u, float v) const;

  // A record cut short fills the cells it holds; the rest stay 0.
  bool Load(File& oFile);
  bool Save(File& oFile);

private:
  unsigned char iSize;
  Array<unsigned char, kMemoryCategoryTerrain> aCells;
};

}  // namespace Veldra::EngineCore
