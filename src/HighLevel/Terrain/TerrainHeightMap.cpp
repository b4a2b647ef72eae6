/*
 * Holds a grid of float heights in one flat array and gives access to it by cell, by smooth
 * sampling and by file. Cell reads and writes both go through IndexOf, which tests a coordinate
 * against the size and against the number of values held. SetSize replaces the values with zeros,
 * while Load puts the file's values after those already held, which is why Reload empties the
 * array first. Save writes the fields in the order Load reads them.
 */
#include "HighLevel/Terrain/TerrainHeightMap.h"

#include <cfloat>
#include <cmath>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void TerrainHeightMap::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeHeightMap, [](Resource*& pResource) {
    TerrainHeightMap* pMap = nullptr;
    bool const bCreated = Create(pMap);
    pResource = pMap;
    return bCreated;
  });
}

bool TerrainHeightMap::Create(TerrainHeightMap*& pMap) {
  if (NewObject(pMap)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate height map.");
  return false;
}

TerrainHeightMap::TerrainHeightMap()
    : Resource(kTypeHeightMap), iWidth(0), iHeight(0), iUnitSize(1), iReserved1(0), iReserved2(0) {
  SetFlag(kFlagCanBeSaved, true);
}

TerrainHeightMap& TerrainHeightMap::operator=(TerrainHeightMap const& other) {
  if (&other == this) return *this;
  Resource::operator=(other);
  iWidth = other.iWidth;
  iHeight = other.iHeight;
  iUnitSize = other.iUnitSize;
  iReserved1 = other.iReserved1;
  iReserved2 = other.iReserved2;
  aValues = other.aValues;
  return *this;
}

void TerrainHeightMap::Release() {
  if (DropReference()) {
    TerrainHeightMap* pSelf = this;
    DeleteObject(pSelf);
  }
}

float TerrainHeightMap::GetValue(unsigned short x, unsigned short y) const {
  unsigned int iIndex = 0;
  return IndexOf(x, y, iIndex) ? aValues[iIndex] : 0.0f;
}

void TerrainHeightMap::SetValue(unsigned short x, unsigned short y, float fValue) {
  unsigned int iIndex = 0;
  if (IndexOf(x, y, iIndex)) aValues[iIndex] = fValue;
}

bool TerrainHeightMap::SetSize(unsigned short iNewWidth, unsigned short iNewHeight) {
  if (iNewWidth == iWidth && iNewHeight == iHeight) return true;
  aValues.RemoveAll();
  // The size stays zero while memory is asked for, so a failure below leaves an empty map instead
  // of a size without values.
  iWidth = iHeight = 0;
  // Without the cast both factors would be promoted to int, which 65535 x 65535 overflows; as
  // unsigned the product 4294836225 still fits.
  unsigned int const iCount = unsigned(iNewWidth) * iNewHeight;
  if (iCount && aValues.AddEmpty(iCount, false) == Array<float>::kInvalidIndex) return false;
  for (unsigned int k = 0; k < iCount; ++k) aValues[k] = 0.0f;
  iWidth = iNewWidth;
  iHeight = iNewHeight;
  return true;
}

void TerrainHeightMap::Clear(float fValue) {
  for (unsigned int k = 0; k < aValues.GetCount(); ++k) aValues[k] = fValue;
}

float TerrainHeightMap::GetInterpolatedValue(float u, float v) const {
  if (IsEmpty()) return 1.0f;
  // IsEmpty tests the sum of the sides, so a 0 x 5 map gets this far and needs the test to keep 0
  // - 1 from wrapping.
  unsigned int const iLastX = iWidth ? iWidth - 1u : 0u;
  unsigned int const iLastY = iHeight ? iHeight - 1u : 0u;
  // The fraction is scaled by the width, not by width - 1: with width 4, u = 0.5 gives x = 2,
  // exactly column 2, and from u = 0.75 on the last column 3 is the answer.
  float const x = float(iWidth) * u;
  float const y = float(iHeight) * v;
  unsigned int x0 = x > 0.0f ? static_cast<unsigned int>(std::floor(x)) : 0u;
  unsigned int y0 = y > 0.0f ? static_cast<unsigned int>(std::floor(y)) : 0u;
  if (x0 > iLastX) x0 = iLastX;
  if (y0 > iLastY) y0 = iLastY;
  unsigned int const x1 = x0 + 1 < iLastX ? x0 + 1 : iLastX;
  unsigned int const y1 = y0 + 1 < iLastY ? y0 + 1 : iLastY;
  // At the last column both neighbours are the same, and the weight of 1 then returns that sample
  // alone.
  float const fx = x0 == x1 ? 1.0f : x - float(x0);
  float const fy = y0 == y1 ? 1.0f : y - float(y0);
  auto V = [&](unsigned int i, unsigned int j) { return GetValue(static_cast<unsigned short>(i), static_cast<unsigned short>(j)); };
  return fy * (V(x1, y1) * fx + V(x0, y1) * (1 - fx)) + (1 - fy) * (V(x1, y0) * fx + V(x0, y0) * (1 - fx));
}

void TerrainHeightMap::FindValueRange(float& fMin, float& fMax) const {
  fMin = FLT_MAX;
  // FLT_MIN would be wrong here: it is the smallest positive normal float, so a map of negative
  // heights would never replace it.
  fMax = -FLT_MAX;
  for (unsigned int k = 0; k < aValues.GetCount(); ++k) {
    if (aValues[k] < fMin) fMin = aValues[k];
    if (aValues[k] > fMax) fMax = aValues[k];
  }
}

bool TerrainHeightMap::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned int iCount = 0;
  oFile >> iWidth >> iHeight >> iUnitSize >> iReserved1 >> iReserved2 >> iCount;
  // Dividing the bytes left, rather than multiplying the count, keeps a huge count from
  // overflowing: 400 bytes left allow at most 100 values of four bytes.
  if (oFile.HasReadPastEnd() || iCount > oFile.GetBytesLeft() / 4) {
    oFile.Close();
    Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
    return false;
  }
  unsigned int const iFirst = aValues.AddEmpty(iCount, false);
  if (iFirst == Array<float>::kInvalidIndex) {
    oFile.Close();
    return false;
  }
  for (unsigned int k = 0; k < iCount; ++k) oFile >> aValues[iFirst + k];
  oFile.Close();
  SetModified(false);
  return true;
}

bool TerrainHeightMap::Reload() {
  aValues.RemoveAll();
  return Load();
}

bool TerrainHeightMap::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << iWidth << iHeight << iUnitSize << iReserved1 << iReserved2 << aValues.GetCount();
  for (unsigned int k = 0; k < aValues.GetCount(); ++k) oFile << aValues[k];
  if (!oFile.Close()) return false;  // a map whose file was not written is not saved
  SetModified(false);
  return true;
}

}  // namespace Veldra::EngineCore
