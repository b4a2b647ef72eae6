#include "HighLevel/Terrain/TerrainGeometryMap.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kStep = 0.01f;  // the height step of 8- and 16-bit records

// The rebuilt upward component of a stored normal. x = z = -128 would take the root of a negative
// number; the radicand stops at 0.
signed char RebuildNormalY(signed char x, signed char z) {
  int const iRadicand = 16129 - int(x) * int(x) - int(z) * int(z);
  return static_cast<signed char>(static_cast<int>(std::sqrt(double(iRadicand > 0 ? iRadicand : 0))));
}

// The ring of an interior vertex in plain floats, the same operations as Vector3's Normalize,
// CrossProduct and +=, inlined: a chunk load computes up to 64009 such rings.
struct Ray {
  float x, y, z;
};

inline __attribute__((always_inline)) Ray Towards(float x, float y, float z) {
  float const s = x * x + y * y + z * z;
  float const f = s > 1e-10f ? 1.0f / std::sqrt(s) : 0.0f;
  return Ray{x * f, y * f, z * f};
}

inline __attribute__((always_inline)) void AddCross(Ray& vSum, Ray const& a, Ray const& b) {
  vSum.x = vSum.x + (a.y * b.z - a.z * b.y);
  vSum.y = vSum.y + (a.z * b.x - a.x * b.z);
  vSum.z = vSum.z + (a.x * b.y - a.y * b.x);
}

}  // namespace

void TerrainGeometryMap::Copy(TerrainGeometryMap const& other) {
  if (&other == this) return;
  iSize = other.iSize;
  iUnitSize = other.iUnitSize;
  iFlags = other.iFlags;
  iReserved = other.iReserved;
  StorageMoved();
  aHeights = other.aHeights;
  aNormals = other.aNormals;
}

bool TerrainGeometryMap::ResetGrid(unsigned int iCount) {
  StorageMoved();
  aHeights.RemoveAll();
  aNormals.RemoveAll();
  return aHeights.Reserve(iCount) && aNormals.Reserve(iCount);
}

bool TerrainGeometryMap::SetSize(unsigned char iNewSize) {
  if (iNewSize == iSize) return true;
  aRelaxedUVs.RemoveAll();
  iSize = 0;
  unsigned int const iCount = unsigned(iNewSize) * iNewSize;
  if (!ResetGrid(iCount)) {
    ResetGrid(0);
    return false;
  }
  for (unsigned int k = 0; k < iCount; ++k) {
    aHeights.Add(0.0f);
    aNormals.Add(PackedNormal{0, 127, 0});
  }
  iSize = iNewSize;
  return true;
}

Vector3 TerrainGeometryMap::GetNormal(unsigned char i, unsigned char j) const {
  if (!iSize) return Vector3(0.0f);
  PackedNormal const& n = aNormals[i + iSize * j];
  constexpr float kInv = 1.0f / 127.0f;
  return Vector3(n.x * kInv, n.y * kInv, n.z * kInv);
}

void TerrainGeometryMap::SetNormal(unsigned char i, unsigned char j, Vector3 const& vNormal) {
  if (!iSize) return;
  PackedNormal& n = aNormals[i + iSize * j];
  // Heights that are no number or endless (a damaged file) leave a slope without direction: such
  // a normal is stored pointing up, so the byte conversion never meets a value it cannot hold.
  if (!std::isfinite(vNormal.x) || !std::isfinite(vNormal.y) || !std::isfinite(vNormal.z)) {
    n = PackedNormal{0, 127, 0};
    return;
  }
  n = PackedNormal{Encode(vNormal.x), Encode(vNormal.y), Encode(vNormal.z)};
}

Vector2 TerrainGeometryMap::GetRelaxedUV(unsigned char i, unsigned char j) const {
  return aRelaxedUVs.IsEmpty() ? Vector2(0.0f, 0.0f) : aRelaxedUVs[i + iSize * j];
}

void TerrainGeometryMap::SetRelaxedUV(unsigned char i, unsigned char j, Vector2 const& vUV) {
  if (!aRelaxedUVs.IsEmpty()) aRelaxedUVs[i + iSize * j] = vUV;
}

void TerrainGeometryMap::Clear(float fHeight, Vector3 const& vNormal) {
  PackedNormal const oNormal = {Encode(vNormal.x), Encode(vNormal.y), Encode(vNormal.z)};
  for (unsigned int k = 0; k < aHeights.GetCount(); ++k) {
    aHeights[k] = fHeight;
    aNormals[k] = oNormal;
  }
}

float TerrainGeometryMap::GetInterpolatedHeightAtEdge(float u, float v) const {
  Bilinear const b(iSize, u, v);
  return b.Mix(aHeights[b.i0 + iSize * b.j0], aHeights[b.i1 + iSize * b.j0], aHeights[b.i0 + iSize * b.j1],
               aHeights[b.i1 + iSize * b.j1]);
}

Vector3 TerrainGeometryMap::GetInterpolatedNormal(float u, float v) const {
  if (!iSize) return Vector3(0.0f, 1.0f, 0.0f);
  Bilinear const b(iSize, u, v);
  Vector3 n = b.Mix(GetNormal(b.i0, b.j0), GetNormal(b.i1, b.j0), GetNormal(b.i0, b.j1), GetNormal(b.i1, b.j1));
  return n.Normalize();
}

Vector2 TerrainGeometryMap::GetInterpolatedRelaxedUV(float u, float v) const {
  if (!iSize || aRelaxedUVs.IsEmpty()) return Vector2(0.0f, 0.0f);
  Bilinear const b(iSize, u, v);
  return b.Mix(aRelaxedUVs[b.i0 + iSize * b.j0], aRelaxedUVs[b.i1 + iSize * b.j0], aRelaxedUVs[b.i0 + iSize * b.j1],
               aRelaxedUVs[b.i1 + iSize * b.j1]);
}

void TerrainGeometryMap::ComputeNormals(bool bInteriorOnly) {
  // (dx, dz): dx steps the second index, dz the first; the ring closes on its first neighbour.
  static constexpr int kRing[9][2] = {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
  int const n = iSize;
  int const iFirst = bInteriorOnly ? 1 : 0;
  int const iLast = bInteriorOnly ? n - 2 : n - 1;
  float const fUnit = float(iUnitSize);
  float const* pHeights = aHeights.GetData();
  // A slope toward heights that are endless or no number (a damaged file) sums to no number: such a
  // vertex keeps an upward normal rather than bytes converted from no number. A vertex with no slope
  // around it to measure (no neighbour, a unit size of 0, a neighbour too far up) gets a zero normal.
  auto Store = [this](int i, int j, Vector3 vSum) {
    bool const bFinite = std::isfinite(vSum.x) && std::isfinite(vSum.y) && std::isfinite(vSum.z);
    vSum = bFinite ? vSum.Normalize() : Vector3(0.0f, 1.0f, 0.0f);
    SetNormal(static_cast<unsigned char>(i), static_cast<unsigned char>(j), vSum);
  };
  // A vertex on the grid's edge has only the neighbours inside it.
  auto Edge = [&](int i, int j) {
    float const c = pHeights[i + n * j];
    Vector3 aDirections[9];
    bool aInside[9];
    for (int k = 0; k < 9; ++k) {
      int const dx = kRing[k][0], dz = kRing[k][1];
      int const ni = i + dz, nj = j + dx;
      aInside[k] = ni >= 0 && nj >= 0 && ni < n && nj < n;
      int const ci = ni < 0 ? 0 : (ni >= n ? n - 1 : ni);
      int const cj = nj < 0 ? 0 : (nj >= n ? n - 1 : nj);
      aDirections[k] = Vector3(dx * fUnit, pHeights[ci + n * cj] - c, dz * fUnit).Normalize();
    }
    Vector3 vSum(0.0f);
    for (int k = 0; k < 8; ++k) {
      if (aInside[k] && aInside[k + 1]) vSum += aDirections[k].CrossProduct(aDirections[k + 1]);
    }
    Store(i, j, vSum);
  };
  // Any other vertex has the whole ring: written out, with no bounds to check.
  auto Inside = [&](int i, int j) {
    float const* h = pHeights + i + n * j;
    float const c = *h;
    Ray const d0 = Towards(-fUnit, h[-n] - c, 0.0f), d1 = Towards(-fUnit, h[1 - n] - c, fUnit);
    Ray const d2 = Towards(0.0f, h[1] - c, fUnit), d3 = Towards(fUnit, h[1 + n] - c, fUnit);
    Ray const d4 = Towards(fUnit, h[n] - c, 0.0f), d5 = Towards(fUnit, h[n - 1] - c, -fUnit);
    Ray const d6 = Towards(0.0f, h[-1] - c, -fUnit), d7 = Towards(-fUnit, h[-1 - n] - c, -fUnit);
    Ray vSum = {0.0f, 0.0f, 0.0f};
    AddCross(vSum, d0, d1);
    AddCross(vSum, d1, d2);
    AddCross(vSum, d2, d3);
    AddCross(vSum, d3, d4);
    AddCross(vSum, d4, d5);
    AddCross(vSum, d5, d6);
    AddCross(vSum, d6, d7);
    AddCross(vSum, d7, d0);
    Store(i, j, Vector3(vSum.x, vSum.y, vSum.z));
  };
  for (int j = iFirst; j <= iLast; ++j) {
    if (j == 0 || j == n - 1) {
      for (int i = iFirst; i <= iLast; ++i) Edge(i, j);
      continue;
    }
    if (iFirst == 0) Edge(0, j);
    for (int i = 1; i < n - 1; ++i) Inside(i, j);
    if (iLast == n - 1 && n > 1) Edge(n - 1, j);
  }
}

float TerrainGeometryMap::ComputeMinHeight() const {
  float fMin = FLT_MAX;
  for (unsigned int k = 0; k < aHeights.GetCount(); ++k) fMin = aHeights[k] < fMin ? aHeights[k] : fMin;
  return fMin;
}

float TerrainGeometryMap::ComputeMaxHeight() const {
  float fMax = -FLT_MAX;
  for (unsigned int k = 0; k < aHeights.GetCount(); ++k) fMax = aHeights[k] > fMax ? aHeights[k] : fMax;
  return fMax;
}

void TerrainGeometryMap::ComputeRelaxedUVs(unsigned short iPassCount) {
  unsigned int const n = iSize;
  unsigned int const iCount = n * n;
  aRelaxedUVs.RemoveAll();
  if (!iCount || !aRelaxedUVs.Reserve(iCount)) return;
  aRelaxedUVs.AddEmpty(iCount, true);
  Array<Vector3, kMemoryCategoryTerrain> aWork, aNext;  // (U, V, W) per vertex
  if (!aWork.Reserve(iCount) || !aNext.Reserve(iCount)) {
    aRelaxedUVs.RemoveAll();
    return;
  }
  aWork.AddEmpty(iCount, true);
  float const fUnit = float(iUnitSize);
  float fLeast = 9999.0f;
  for (unsigned int k = 0; k < iCount; ++k) {
    aWork[k].z = aHeights[k] / fUnit;
    if (aWork[k].z < fLeast) fLeast = aWork[k].z;
  }
  for (unsigned int k = 0; k < iCount; ++k) aWork[k].z -= fLeast;
  auto W = [&](unsigned int i, unsigned int j) { return aWork[i + n * j].z; };
  auto Segment = [](float a, float b) { return std::sqrt((b - a) * (b - a) + 1.0f); };
  for (unsigned int j = 0; j < n; ++j) {
    for (unsigned int i = 0; i < n; ++i) {
      float fRowTo = 0, fRowAll = 0, fColTo = 0, fColAll = 0;
      for (unsigned int k = 1; k < n; ++k) {
        float const r = Segment(W(k - 1, j), W(k, j));
        float const c = Segment(W(i, k - 1), W(i, k));
        fRowAll += r;
        fColAll += c;
        if (k <= i) fRowTo += r;
        if (k <= j) fColTo += c;
      }
      aWork[i + n * j].x = fRowAll > 0 ? fRowTo / fRowAll : 0.0f;
      aWork[i + n * j].y = fColAll > 0 ? fColTo / fColAll : 0.0f;
    }
  }
  for (unsigned int k = 0; k < iCount; ++k) aWork[k].z = 1.0f - aNormals[k].y * (1.0f / 127.0f);
  for (unsigned int iPass = 0; iPass < iPassCount && n > 2; ++iPass) {
    aNext = aWork;
    for (unsigned int j = 1; j + 1 < n; ++j) {
      for (unsigned int i = 1; i + 1 < n; ++i) {
        Vector3 const& l = aWork[(i - 1) + n * j];
        Vector3 const& r = aWork[(i + 1) + n * j];
        Vector3 const& d = aWork[i + n * (j - 1)];
        Vector3 const& u = aWork[i + n * (j + 1)];
        Vector3 const& c = aWork[i + n * j];
        float du = r.z - l.z;
        du *= std::fabs(du);
        float dv = u.z - d.z;
        dv *= std::fabs(dv);
        Vector3& o = aNext[i + n * j];
        o.x = (((1 - du) * l.x + (1 + du) * r.x) * 0.5f + 2 * c.x) / 3;
        o.y = (((1 + dv) * u.y + (1 - dv) * d.y) * 0.5f + 2 * c.y) / 3;
        o.z = (((1 + du) * r.z + (1 - du) * l.z + (1 - dv) * d.z + (1 + dv) * u.z) * 0.25f + 2 * c.z) / 3;
      }
    }
    aWork = aNext;
  }
  auto Clamp01 = [](float f) { return !(f > 0.0f) ? 0.0f : (f >= 1.0f ? 1.0f : f); };
  for (unsigned int k = 0; k < iCount; ++k) aRelaxedUVs[k] = Vector2(Clamp01(aWork[k].x), Clamp01(aWork[k].y));
}

bool TerrainGeometryMap::Load(File& oFile) {
  unsigned char iVersion = 0;
  oFile >> iVersion >> iSize >> iUnitSize >> iFlags >> iReserved;
  ResetGrid(0);
  aRelaxedUVs.RemoveAll();
  float fBase = 0.0f;
  unsigned int iHeightBytes = 4;
  if (iFlags & kFlagHeights8Bit) {
    iHeightBytes = 1;
  } else if (iFlags & kFlagHeights16Bit) {
    iHeightBytes = 2;
  }
  if (iHeightBytes != 4) oFile >> fBase;
  unsigned short iStored = 0;
  oFile >> iStored;
  unsigned int const iNormalBytes = iVersion == 0 ? 3 : 2;
  bool const bBorderOnly = (iFlags & kFlagBorderNormalsOnly) != 0;
  // Every vertex takes its height at least: a count beyond that is a damaged record.
  unsigned int iCount = iStored;
  if (iCount > oFile.GetBytesLeft() / iHeightBytes) iCount = oFile.GetBytesLeft() / iHeightBytes;
  unsigned int const iWanted = unsigned(iSize) * iSize;
  if (!ResetGrid(iWanted)) {
    ResetGrid(0);
    iSize = 0;
    return false;
  }
  // The vertices whose whole record the bytes hold are measured first, whole rows at a time, then
  // decoded straight from the file's data: a chunk holds up to 65025 vertices, too many for a
  // stream call per value.
  unsigned int const iLeft = oFile.GetBytesLeft();
  unsigned int iBytes = 0;
  {
    unsigned int k = 0, j = 0;
    if (iSize) {
      for (; k + iSize <= iCount; k += iSize, ++j) {
        unsigned int const iNormals = bBorderOnly && j > 0 && j + 1 != iSize ? (iSize > 1 ? 2u : 1u) : iSize;
        unsigned int const iRowBytes = iSize * iHeightBytes + iNormals * iNormalBytes;
        if (iLeft - iBytes < iRowBytes) break;
        iBytes += iRowBytes;
      }
    }
    for (unsigned int i = 0; k < iCount; ++k) {
      bool const bNormal = !bBorderOnly || !iSize || IsBorder(i, j);
      unsigned int const iVertexBytes = iHeightBytes + (bNormal ? iNormalBytes : 0);
      if (iLeft - iBytes < iVertexBytes) {
        iCount = k;
        break;
      }
      iBytes += iVertexBytes;
      if (iSize && ++i == iSize) {
        i = 0;
        ++j;
      }
    }
  }
  unsigned char const* p = oFile.GetStream().GetDataAt(oFile.GetOffset());
  unsigned int const iKept = iCount < iWanted ? iCount : iWanted;
  aHeights.AddEmpty(iKept, false);
  aNormals.AddEmpty(iKept, false);
  {
    float* pHeight = aHeights.GetData();
    PackedNormal* pNormal = aNormals.GetData();
    unsigned int i = 0, j = 0;
    for (unsigned int k = 0; k < iKept; ++k) {
      bool const bNormal = !bBorderOnly || !iSize || IsBorder(i, j);
      if (iHeightBytes == 1) {
        pHeight[k] = static_cast<float>(double(p[0]) * double(kStep) + double(fBase));
      } else if (iHeightBytes == 2) {
        unsigned short s;
        std::memcpy(&s, p, 2);
        pHeight[k] = static_cast<float>(double(s) * double(kStep) + double(fBase));
      } else {
        std::memcpy(&pHeight[k], p, 4);
      }
      p += iHeightBytes;
      PackedNormal oNormal = {0, 127, 0};
      if (bNormal) {
        if (iVersion == 0) {
          oNormal = PackedNormal{static_cast<signed char>(p[0]), static_cast<signed char>(p[1]),
                                 static_cast<signed char>(p[2])};
        } else {
          oNormal.x = static_cast<signed char>(p[0]);
          oNormal.z = static_cast<signed char>(p[1]);
          oNormal.y = RebuildNormalY(oNormal.x, oNormal.z);
        }
        p += iNormalBytes;
      }
      pNormal[k] = oNormal;
      if (iSize && ++i == iSize) {
        i = 0;
        ++j;
      }
    }
  }
  oFile.Forward(iBytes);
  if (iCount != iWanted || iStored != iWanted) {
    Log::WarningF(kLogCategoryLoadSave, "Terrain geometry map of side %u holds %u vertices instead of %u: resized",
                  unsigned(iSize), unsigned(iStored), iWanted);
    unsigned int const iFirst = aHeights.GetCount();
    aHeights.AddEmpty(iWanted - iFirst, false);
    aNormals.AddEmpty(iWanted - iFirst, false);
    for (unsigned int k = iFirst; k < iWanted; ++k) {
      aHeights[k] = 0.0f;
      aNormals[k] = PackedNormal{0, 127, 0};
    }
  }
  if (bBorderOnly) ComputeNormals(true);
  return true;
}

bool TerrainGeometryMap::Save(File& oFile) {
  oFile << static_cast<unsigned char>(1);
  double const fHundred = std::pow(10.0, 2.0);
  float fLeast = FLT_MAX, fGreatest = -FLT_MAX;
  bool bNumbers = true;  // a height that is no number has no step: the map is then stored as floats
  for (unsigned int k = 0; k < aHeights.GetCount(); ++k) {
    double const d = double(aHeights[k]) * 100.0;
    double r = std::floor(d);
    if (d - r > 0.5) r += 1.0;
    float const h = static_cast<float>(r / fHundred);
    aHeights[k] = h;
    if (h != h) bNumbers = false;
    if (h < fLeast) fLeast = h;
    if (h > fGreatest) fGreatest = h;
  }
  iFlags &= ~(kFlagHeights8Bit | kFlagHeights16Bit);
  // Heights are whole hundredths now, but not exactly so in binary: step counts are rounded, where
  // truncating would take 10.37 - 10 for 36.99 steps and lower a height by 0.01 at every save. An
  // empty map has no span: its base stays at the float maximum and it takes the 8-bit form.
  double const fSpan = aHeights.IsEmpty() ? 0.0 : std::floor((double(fGreatest) - double(fLeast)) * 100.0 + 0.5);
  if (bNumbers && fSpan < 255.0) {
    iFlags |= kFlagHeights8Bit;
  } else if (bNumbers && fSpan < 65535.0) {
    iFlags |= kFlagHeights16Bit;
  }
  oFile << iSize << iUnitSize << iFlags << iReserved;
  if (iFlags & (kFlagHeights8Bit | kFlagHeights16Bit)) oFile << fLeast;
  oFile << static_cast<unsigned short>(aHeights.GetCount());
  // The vertex records are encoded in memory a row at a time and written as one block each, in the
  // stream's own byte order (that of the values it writes): a chunk holds up to 65025 vertices, too
  // many for a stream call per value.
  bool const bBorderOnly = (iFlags & kFlagBorderNormalsOnly) != 0;
  unsigned int const iHeightBytes = (iFlags & kFlagHeights8Bit) ? 1 : ((iFlags & kFlagHeights16Bit) ? 2 : 4);
  unsigned int const iCount = aHeights.GetCount();
  unsigned char aRow[256 * 6];  // a row of at most 255 vertices of a 4-byte height and a normal
  unsigned char* p = aRow;
  unsigned int i = 0, j = 0;
  for (unsigned int k = 0; k < iCount; ++k) {
    float const fHeight = aHeights[k];
    if (iHeightBytes == 4) {
      std::memcpy(p, &fHeight, 4);
    } else {
      // Within the span checked above, so the count fits its width.
      unsigned int const iSteps = static_cast<unsigned int>(std::floor((double(fHeight) - double(fLeast)) * 100.0 + 0.5));
      if (iHeightBytes == 1) {
        p[0] = static_cast<unsigned char>(iSteps);
      } else {
        unsigned short const s = static_cast<unsigned short>(iSteps);
        std::memcpy(p, &s, 2);
      }
    }
    p += iHeightBytes;
    if (!bBorderOnly || IsBorder(i, j)) {
      p[0] = static_cast<unsigned char>(aNormals[k].x);
      p[1] = static_cast<unsigned char>(aNormals[k].z);
      p += 2;
    }
    if (++i == iSize || p - aRow > static_cast<long>(sizeof(aRow)) - 6) {
      if (i == iSize) {
        i = 0;
        ++j;
      }
      oFile.WriteBuffer(aRow, 1, static_cast<unsigned int>(p - aRow));
      p = aRow;
    }
  }
  oFile.WriteBuffer(aRow, 1, static_cast<unsigned int>(p - aRow));
  return true;
}

}  // namespace Veldra::EngineCore
