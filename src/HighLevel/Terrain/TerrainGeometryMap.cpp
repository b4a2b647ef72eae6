#include "HighLevel/Terrain/TerrainGeometryMap.h"

#include <cfloat>
#include <cmath>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kStep = 0.01f;  // the height step of 8- and 16-bit records
constexpr TerrainGeometryMap::Element kFlatElement = {0.0f, {0, 127, 0}};

// The rebuilt upward component of a stored normal. x = z = -128 would take the root of a negative
// number; the radicand stops at 0.
signed char RebuildNormalY(signed char x, signed char z) {
  int const iRadicand = 16129 - int(x) * int(x) - int(z) * int(z);
  return static_cast<signed char>(static_cast<int>(std::sqrt(double(iRadicand > 0 ? iRadicand : 0))));
}

// The bilinear corners and weights of a sample at (u, v) over a grid of side iSize.
struct Bilinear {
  unsigned int i0, i1, j0, j1;
  float fu, fv;
  Bilinear(unsigned int iSize, float u, float v) {
    // Fractions outside [0, 1] (or no number) are held at the grid's edges.
    u = u > 0.0f ? (u < 1.0f ? u : 1.0f) : 0.0f;
    v = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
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

}  // namespace

void TerrainGeometryMap::Copy(TerrainGeometryMap const& other) {
  if (&other == this) return;
  iSize = other.iSize;
  iUnitSize = other.iUnitSize;
  iFlags = other.iFlags;
  iReserved = other.iReserved;
  aElements = other.aElements;
}

bool TerrainGeometryMap::SetSize(unsigned char iNewSize) {
  if (iNewSize == iSize) return true;
  aElements.RemoveAll();
  aRelaxedUVs.RemoveAll();
  iSize = 0;
  unsigned int const iCount = unsigned(iNewSize) * iNewSize;
  if (!aElements.Reserve(iCount)) return false;
  for (unsigned int k = 0; k < iCount; ++k) aElements.Add(kFlatElement);
  iSize = iNewSize;
  return true;
}

Vector3 TerrainGeometryMap::GetNormal(unsigned char i, unsigned char j) const {
  if (!iSize) return Vector3(0.0f);
  signed char const* n = aElements[i + iSize * j].aNormal;
  constexpr float kInv = 1.0f / 127.0f;
  return Vector3(n[0] * kInv, n[1] * kInv, n[2] * kInv);
}

void TerrainGeometryMap::SetNormal(unsigned char i, unsigned char j, Vector3 const& vNormal) {
  if (!iSize) return;
  signed char* n = aElements[i + iSize * j].aNormal;
  // Heights that are no number or endless (a damaged file) leave a slope without direction: such
  // a normal is stored pointing up, so the byte conversion never meets a value it cannot hold.
  if (!std::isfinite(vNormal.x) || !std::isfinite(vNormal.y) || !std::isfinite(vNormal.z)) {
    n[0] = 0;
    n[1] = 127;
    n[2] = 0;
    return;
  }
  n[0] = Encode(vNormal.x);
  n[1] = Encode(vNormal.y);
  n[2] = Encode(vNormal.z);
}

Vector2 TerrainGeometryMap::GetRelaxedUV(unsigned char i, unsigned char j) const {
  return aRelaxedUVs.IsEmpty() ? Vector2(0.0f, 0.0f) : aRelaxedUVs[i + iSize * j];
}

void TerrainGeometryMap::SetRelaxedUV(unsigned char i, unsigned char j, Vector2 const& vUV) {
  if (!aRelaxedUVs.IsEmpty()) aRelaxedUVs[i + iSize * j] = vUV;
}

void TerrainGeometryMap::Clear(float fHeight, Vector3 const& vNormal) {
  Element const oValue = {fHeight, {Encode(vNormal.x), Encode(vNormal.y), Encode(vNormal.z)}};
  for (unsigned int k = 0; k < aElements.GetCount(); ++k) aElements[k] = oValue;
}

float TerrainGeometryMap::GetInterpolatedHeight(float u, float v) const {
  if (!iSize) return 0.0f;
  Bilinear const b(iSize, u, v);
  return b.Mix(aElements[b.i0 + iSize * b.j0].fHeight, aElements[b.i1 + iSize * b.j0].fHeight,
               aElements[b.i0 + iSize * b.j1].fHeight, aElements[b.i1 + iSize * b.j1].fHeight);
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
  for (int j = iFirst; j <= iLast; ++j) {
    for (int i = iFirst; i <= iLast; ++i) {
      float const c = aElements[i + n * j].fHeight;
      Vector3 aDirections[9];
      bool aInside[9];
      for (int k = 0; k < 9; ++k) {
        int const dx = kRing[k][0], dz = kRing[k][1];
        int const ni = i + dz, nj = j + dx;
        aInside[k] = ni >= 0 && nj >= 0 && ni < n && nj < n;
        int const ci = ni < 0 ? 0 : (ni >= n ? n - 1 : ni);
        int const cj = nj < 0 ? 0 : (nj >= n ? n - 1 : nj);
        aDirections[k] = Vector3(dx * fUnit, aElements[ci + n * cj].fHeight - c, dz * fUnit).Normalize();
      }
      Vector3 vSum(0.0f);
      for (int k = 0; k < 8; ++k) {
        if (aInside[k] && aInside[k + 1]) vSum += aDirections[k].CrossProduct(aDirections[k + 1]);
      }
      // A slope toward heights that are endless or no number has no direction: such a vertex
      // keeps an upward normal.
      float const fLength = vSum.Length();
      vSum = std::isfinite(fLength) && fLength > 0.0f ? vSum / fLength : Vector3(0.0f, 1.0f, 0.0f);
      SetNormal(static_cast<unsigned char>(i), static_cast<unsigned char>(j), vSum);
    }
  }
}

float TerrainGeometryMap::ComputeMinHeight() const {
  float fMin = FLT_MAX;
  for (unsigned int k = 0; k < aElements.GetCount(); ++k) fMin = aElements[k].fHeight < fMin ? aElements[k].fHeight : fMin;
  return fMin;
}

float TerrainGeometryMap::ComputeMaxHeight() const {
  float fMax = -FLT_MAX;
  for (unsigned int k = 0; k < aElements.GetCount(); ++k) fMax = aElements[k].fHeight > fMax ? aElements[k].fHeight : fMax;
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
    aWork[k].z = aElements[k].fHeight / fUnit;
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
  for (unsigned int k = 0; k < iCount; ++k) aWork[k].z = 1.0f - aElements[k].aNormal[1] * (1.0f / 127.0f);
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
  aElements.RemoveAll();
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
  if (!aElements.Reserve(iWanted)) {
    iSize = 0;
    return false;
  }
  for (unsigned int k = 0; k < iCount; ++k) {
    unsigned int const i = iSize ? k % iSize : 0;
    unsigned int const j = iSize ? k / iSize : 0;
    bool const bNormal = !bBorderOnly || !iSize || IsBorder(i, j);
    if (oFile.GetBytesLeft() < iHeightBytes + (bNormal ? iNormalBytes : 0)) {
      iCount = k;
      break;
    }
    Element e = kFlatElement;
    if (iHeightBytes == 1) {
      unsigned char s = 0;
      oFile >> s;
      e.fHeight = static_cast<float>(double(s) * double(kStep) + double(fBase));
    } else if (iHeightBytes == 2) {
      unsigned short s = 0;
      oFile >> s;
      e.fHeight = static_cast<float>(double(s) * double(kStep) + double(fBase));
    } else {
      oFile >> e.fHeight;
    }
    if (bNormal) {
      if (iVersion == 0) {
        oFile >> e.aNormal[0] >> e.aNormal[1] >> e.aNormal[2];
      } else {
        oFile >> e.aNormal[0] >> e.aNormal[2];
        e.aNormal[1] = RebuildNormalY(e.aNormal[0], e.aNormal[2]);
      }
    }
    if (k < iWanted) aElements.Add(e);
  }
  if (iCount != iWanted || iStored != iWanted) {
    Log::WarningF(kLogCategoryLoadSave, "Terrain geometry map of side %u holds %u vertices instead of %u: resized",
                  unsigned(iSize), unsigned(iStored), iWanted);
    while (aElements.GetCount() < iWanted) aElements.Add(kFlatElement);
  }
  if (bBorderOnly) ComputeNormals(true);
  return true;
}

bool TerrainGeometryMap::Save(File& oFile) {
  oFile << static_cast<unsigned char>(1);
  double const fHundred = std::pow(10.0, 2.0);
  float fLeast = FLT_MAX, fGreatest = -FLT_MAX;
  bool bNumbers = true;  // a height that is no number has no step: the map is then stored as floats
  for (unsigned int k = 0; k < aElements.GetCount(); ++k) {
    double const d = double(aElements[k].fHeight) * 100.0;
    double r = std::floor(d);
    if (d - r > 0.5) r += 1.0;
    float const h = static_cast<float>(r / fHundred);
    aElements[k].fHeight = h;
    if (h != h) bNumbers = false;
    if (h < fLeast) fLeast = h;
    if (h > fGreatest) fGreatest = h;
  }
  iFlags &= ~(kFlagHeights8Bit | kFlagHeights16Bit);
  // Heights are whole hundredths now, but not exactly so in binary: step counts are rounded, where
  // truncating would take 10.37 - 10 for 36.99 steps and lower a height by 0.01 at every save. An
  // empty map has no span: its base stays at the float maximum and it takes the 8-bit form.
  double const fSpan = aElements.IsEmpty() ? 0.0 : std::floor((double(fGreatest) - double(fLeast)) * 100.0 + 0.5);
  if (bNumbers && fSpan < 255.0) {
    iFlags |= kFlagHeights8Bit;
  } else if (bNumbers && fSpan < 65535.0) {
    iFlags |= kFlagHeights16Bit;
  }
  oFile << iSize << iUnitSize << iFlags << iReserved;
  if (iFlags & (kFlagHeights8Bit | kFlagHeights16Bit)) oFile << fLeast;
  oFile << static_cast<unsigned short>(aElements.GetCount());
  bool const bBorderOnly = (iFlags & kFlagBorderNormalsOnly) != 0;
  for (unsigned int k = 0; k < aElements.GetCount(); ++k) {
    Element const& e = aElements[k];
    if (iFlags & (kFlagHeights8Bit | kFlagHeights16Bit)) {
      // Within the span checked above, so the count fits its width.
      unsigned int const iSteps = static_cast<unsigned int>(std::floor((double(e.fHeight) - double(fLeast)) * 100.0 + 0.5));
      if (iFlags & kFlagHeights8Bit) {
        oFile << static_cast<unsigned char>(iSteps);
      } else {
        oFile << static_cast<unsigned short>(iSteps);
      }
    } else {
      oFile << e.fHeight;
    }
    if (!bBorderOnly || IsBorder(k % iSize, k / iSize)) oFile << e.aNormal[0] << e.aNormal[2];
  }
  return true;
}

}  // namespace Veldra::EngineCore
