/*
 * Resizes, samples and streams a square grid of bytes whose side and cell array have to change
 * together. SetSize does the allocating, and Load goes through it before reading cells straight
 * into the array. Sampling blends neighbouring cells into a fraction, while Save may empty the
 * very map it is writing.
 */
#include "HighLevel/Terrain/TerrainMaskMap.h"

#include <cmath>

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

bool TerrainMaskMap::SetSize(unsigned char iNewSize) {
  if (iNewSize == iSize) return true;
  aCells.RemoveAll();
  // The side stays 0 until the new cells exist, so a failed allocation leaves a consistent empty
  // map.
  iSize = 0;
  unsigned int const iCount = unsigned(iNewSize) * iNewSize;
  if (iCount && aCells.AddEmpty(iCount, false) == Array<unsigned char>::kInvalidIndex) return false;
  if (iCount) std::memset(aCells.GetData(), 0, iCount);
  iSize = iNewSize;
  return true;
}

void TerrainMaskMap::Clear(unsigned char iValue) {
  if (iSize) std::memset(aCells.GetData(), iValue, aCells.GetCount());
}

float TerrainMaskMap::GetInterpolatedValue(float u, float v) const {
  if (!iSize) return 1.0f;
  unsigned int const iLast = iSize - 1;
  float const fx = float(iSize) * u;
  float const fy = float(iSize) * v;
  unsigned int x0 = static_cast<unsigned int>(std::floor(fx));
  unsigned int y0 = static_cast<unsigned int>(std::floor(fy));
  if (x0 > iLast) x0 = iLast;
  if (y0 > iLast) y0 = iLast;
  unsigned int const x1 = x0 + 1 < iLast ? x0 + 1 : iLast;
  unsigned int const y1 = y0 + 1 < iLast ? y0 + 1 : iLast;
  // With side 4, u = 0.625 gives fx = 2.5, so cells 2 and 3 blend with tx = 0.5. At u = 1, x0 is
  // clamped to 3 and x1 equals it, so the last cell counts alone.
  float const tx = x0 == x1 ? 1.0f : fx - float(x0);
  float const ty = y0 == y1 ? 1.0f : fy - float(y0);
  auto Cell = [&](unsigned int x, unsigned int y) { return float(aCells[x + iSize * y]); };
  return (ty * (tx * Cell(x1, y1) + (1 - tx) * Cell(x0, y1)) + (1 - ty) * (tx * Cell(x1, y0) + (1 - tx) * Cell(x0, y0))) *
         0.003921569f;
}

bool TerrainMaskMap::Load(File& oFile) {
  unsigned char iSide = 0;
  oFile >> iSide;
  if (!SetSize(iSide) || !iSide) return true;
  unsigned int iCount = aCells.GetCount();
  if (iCount > oFile.GetBytesLeft()) iCount = oFile.GetBytesLeft();
  oFile.ReadBuffer(aCells.GetData(), 1, iCount);
  return true;
}

bool TerrainMaskMap::Save(File& oFile) {
  bool bFull = iSize != 0;
  for (unsigned int k = 0; bFull && k < aCells.GetCount(); ++k) bFull = aCells[k] == 255;
  if (bFull) {
    aCells.RemoveAll();
    iSize = 0;
  }
  oFile << iSize;
  if (iSize) oFile.WriteBuffer(aCells.GetData(), 1, aCells.GetCount());
  return true;
}

}  // namespace Veldra::EngineCore
