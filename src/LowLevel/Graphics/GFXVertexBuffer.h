#pragma once
// A counted array of interleaved vertices in one of 21 fixed layouts. The vertices always live in
// system memory (one zero-filled counted block); when the device can, it keeps a device copy beside
// them (a buffer object under OpenGL), refreshed with the locked range on every unlock of a write
// lock. Callers lock a range, read or write its vertices through the per-vertex accessors, and
// unlock; the whole-buffer operations take and release their own lock, so they are called on an
// unlocked buffer.
//
// Vertex components are little-endian: position and normal three floats, a texture coordinate set
// two floats (three sets at most), colour four bytes, skinning weights and matrix indices four bytes
// each, tangent four floats. The per-vertex accessors address the locked data plus the vertex index
// times the stride plus the component's offset; none checks that the component exists or that a lock
// is held, so callers test the Has*Infos queries first.
//
// The record kept in mesh and mesh instance files: the marker 0xFFFFFFFF (in the older layout this
// word is the vertex count), the layout version byte 1, the vertex count (u32), the vertex size and
// the format (bytes), then the vertices. Main thread only.

#include "LowLevel/Core/fixed32.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class File;
class Matrix44;

class GFXVertexBuffer : public RefCounter {
public:
  // The layouts, named by their components in order: P position, N normal, C colour, T texture
  // coordinates (T2, T3: two or three sets), S skinning weights and matrix indices. 16 to 19 and 21
  // are the reversed layouts of 6, 1, 15, 5 and 20. A value outside 1 to 21 has no components and
  // a stride of 0.
  enum VertexFormat : unsigned char {
    kVertexFormatNone = 0,
    kVertexFormatPNT = 1,
    kVertexFormatPNTS = 2,
    kVertexFormatColor = 3,
    kVertexFormatTangent = 4,
    kVertexFormatPC = 5,
    kVertexFormatPCT = 6,
    kVertexFormatT = 7,
    kVertexFormatPNCT2 = 8,
    kVertexFormatPNT2 = 9,
    kVertexFormatPNT2S = 10,
    kVertexFormatPNCT3 = 11,
    kVertexFormatPNCTS = 12,
    kVertexFormatPNCT2S = 13,
    kVertexFormatPNCT3S = 14,
    kVertexFormatPNCT = 15,
    kVertexFormatTCP = 16,
    kVertexFormatTNP = 17,
    kVertexFormatTCNP = 18,
    kVertexFormatCP = 19,
    kVertexFormatPT = 20,
    kVertexFormatTP = 21,
    kVertexFormatCount = 22,
  };
  enum Usage : unsigned char { kUsageStatic = 0, kUsageDynamic = 1 };
  enum LockMode : unsigned char { kLockModeNone = 0, kLockModeRead = 1, kLockModeWrite = 2, kLockModeReadWrite = 3 };
  // What the device does with its copy when the locked range is uploaded.
  enum LockOption : unsigned char { kLockOptionNone = 0, kLockOptionDiscard = 1, kLockOptionNoOverwrite = 2 };

  // The stride of a format; 0 outside 1 to 21.
  static unsigned char GetFormatStride(unsigned char iFormat);

  // A zero-filled buffer of the format, usage and vertex count with one reference (and a device copy
  // when the device can make one). False, null, with the error "Not enougth memory to allocate
  // vertex buffer" (category 2) when the buffer cannot be made; false with the buffer in pBuffer
  // (which the caller releases) when its data cannot be, with the error "Not enougth memory to
  // allocate vertex buffer data" (category 2).
  static bool Create(VertexFormat eFormat, Usage eUsage, unsigned int iCount, GFXVertexBuffer*& pBuffer);
  // An empty buffer: no vertices, format 0, stride 0.
  static bool CreateEmpty(GFXVertexBuffer*& pBuffer);

  void Release() override;
  // Frees the vertices, then the device copy.
  ~GFXVertexBuffer() override;
  GFXVertexBuffer(GFXVertexBuffer const&) = delete;
  GFXVertexBuffer& operator=(GFXVertexBuffer const&) = delete;

  // The new count, the vertices both counts share kept and new ones zero; 0 empties the buffer. The
  // new block is made before the old one goes: false, buffer unchanged, when memory runs out.
  bool Resize(unsigned int iNewCount);
  // A new device copy for the usage (filled by the next unlock of a write lock); true at once for the
  // usage the buffer has. False when the device makes none.
  bool ChangeUsage(Usage eUsage);
  // Only 1 to 17 and 6 to 16 exist: every vertex rearranged in place (texture set 0 first, position
  // last). Any other pair, or an empty buffer, answers false and changes nothing.
  bool ChangeVertexFormat(VertexFormat eFormat);

  // The record. Its vertex size becomes the stride: a size above the format's leaves bytes after
  // each vertex's components, kept, drawn over and saved again. A refused record answers false,
  // changes nothing and is passed over (to the stream's end when it runs past it): a vertex size
  // below the format's stride (the older layout's size 4 makes the format 3) warns "Vertex buffer
  // record has a vertex size of %d for format %d", a count whose bytes run past the stream or past
  // 32 bits warns "Vertex buffer record holds more vertices than its data", a format without
  // vertices warns "Could not lock vertex buffer data while attempting to load it" (all category 3).
  // A count of 0 loads an empty buffer.
  bool Load(File& oFile);
  // False for an empty buffer, with the warning "Could not lock vertex buffer data while attempting
  // to save it" (category 2).
  bool Save(File& oFile);

  // Locks iCount vertices from iFirst (0: to the end). A buffer without vertices warns "Locking an
  // empty vertex buffer" (category 1); a buffer without vertices or stride, or a range outside it,
  // answers false. A second lock replaces the first.
  bool Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount, LockOption eOption = kLockOptionNone);
  // Uploads the locked range to the device copy unless the lock was for reading.
  void Unlock();
  // The locked data plus iIndex vertices; null while unlocked.
  unsigned char* GetLockedData(unsigned int iIndex) const {
    return pLockedData ? pLockedData + iIndex * iVertexSize : nullptr;
  }
  // Whole vertices inside the locked range.
  void Copy(unsigned int iTo, unsigned int iFrom);
  void Swap(unsigned int iA, unsigned int iB);
  // Whether two locked vertices are alike: positions within 0.0001, normals and texture coordinates
  // within 0.001, colours and skinning bytes equal, compared by what formats 1 to 3, 5 to 7, 9, 10,
  // 16, 17 and 19 hold; false for every other format.
  bool Compare(unsigned int iA, unsigned int iB) const;

  // Per-vertex accessors (see the header's note).
  float* GetPosition(unsigned int i) const { return Floats(i, aOffsets[kPosition]); }
  void SetPosition(unsigned int i, float x, float y, float z) { Write3(i, aOffsets[kPosition], x, y, z); }
  void SetPosition(unsigned int i, float const* p) { Write3(i, aOffsets[kPosition], p[0], p[1], p[2]); }
  fixed32* GetPositionFixed(unsigned int i) const { return Fixeds(i, aOffsets[kPosition]); }
  void SetPositionFixed(unsigned int i, fixed32 x, fixed32 y, fixed32 z) { Write3X(i, aOffsets[kPosition], x, y, z); }
  void SetPositionFixed(unsigned int i, fixed32 const* p) { Write3X(i, aOffsets[kPosition], p[0], p[1], p[2]); }
  float* GetNormal(unsigned int i) const { return Floats(i, aOffsets[kNormal]); }
  void SetNormal(unsigned int i, float x, float y, float z) { Write3(i, aOffsets[kNormal], x, y, z); }
  void SetNormal(unsigned int i, float const* p) { Write3(i, aOffsets[kNormal], p[0], p[1], p[2]); }
  fixed32* GetNormalFixed(unsigned int i) const { return Fixeds(i, aOffsets[kNormal]); }
  void SetNormalFixed(unsigned int i, fixed32 x, fixed32 y, fixed32 z) { Write3X(i, aOffsets[kNormal], x, y, z); }
  void SetNormalFixed(unsigned int i, fixed32 const* p) { Write3X(i, aOffsets[kNormal], p[0], p[1], p[2]); }
  float* GetTexCoord(unsigned int i, unsigned char iSet) const { return Floats(i, TexCoordOffset(iSet)); }
  void SetTexCoord(unsigned int i, unsigned char iSet, float u, float v);
  void SetTexCoord(unsigned int i, unsigned char iSet, float const* p) { SetTexCoord(i, iSet, p[0], p[1]); }
  fixed32* GetTexCoordFixed(unsigned int i, unsigned char iSet) const { return Fixeds(i, TexCoordOffset(iSet)); }
  void SetTexCoordFixed(unsigned int i, unsigned char iSet, fixed32 u, fixed32 v);
  void SetTexCoordFixed(unsigned int i, unsigned char iSet, fixed32 const* p) { SetTexCoordFixed(i, iSet, p[0], p[1]); }
  // Colour bytes 0 to 3: RGBA puts red, green, blue and alpha there; ABGR stores the colour's value
  // as it is (alpha, blue, green, red); RGB leaves byte 3 and A writes only byte 3.
  void SetColorRGBA(unsigned int i, GFXColor oColor);
  void SetColorABGR(unsigned int i, GFXColor oColor);
  void SetColorRGB(unsigned int i, GFXColor oColor);
  void SetColorA(unsigned int i, GFXColor oColor);
  GFXColor GetColorRGBA(unsigned int i) const;
  GFXColor GetColorABGR(unsigned int i) const;
  void SetTangent(unsigned int i, float x, float y, float z, float w);
  void SetTangent(unsigned int i, float const* p) { SetTangent(i, p[0], p[1], p[2], p[3]); }
  // Slots 0 to 3; the weight of a slot applies to the joint matrix of the same slot.
  unsigned char GetSkinningWeight(unsigned int i, unsigned char iSlot) const { return Byte(i, kWeights, iSlot); }
  void SetSkinningWeight(unsigned int i, unsigned char iSlot, unsigned char w) { SetByteAt(i, kWeights, iSlot, w); }
  unsigned char GetSkinningMatrixIndex(unsigned int i, unsigned char iSlot) const { return Byte(i, kIndices, iSlot); }
  void SetSkinningMatrixIndex(unsigned int i, unsigned char iSlot, unsigned char m) { SetByteAt(i, kIndices, iSlot, m); }
  void SetSkinningWeight0(unsigned int i, unsigned char w) { SetSkinningWeight(i, 0, w); }
  void SetSkinningWeight1(unsigned int i, unsigned char w) { SetSkinningWeight(i, 1, w); }
  void SetSkinningWeight2(unsigned int i, unsigned char w) { SetSkinningWeight(i, 2, w); }
  void SetSkinningWeight3(unsigned int i, unsigned char w) { SetSkinningWeight(i, 3, w); }
  unsigned char GetSkinningWeight0(unsigned int i) const { return GetSkinningWeight(i, 0); }
  unsigned char GetSkinningWeight1(unsigned int i) const { return GetSkinningWeight(i, 1); }
  unsigned char GetSkinningWeight2(unsigned int i) const { return GetSkinningWeight(i, 2); }
  unsigned char GetSkinningWeight3(unsigned int i) const { return GetSkinningWeight(i, 3); }
  void SetSkinningMatrixIndex0(unsigned int i, unsigned char m) { SetSkinningMatrixIndex(i, 0, m); }
  void SetSkinningMatrixIndex1(unsigned int i, unsigned char m) { SetSkinningMatrixIndex(i, 1, m); }
  void SetSkinningMatrixIndex2(unsigned int i, unsigned char m) { SetSkinningMatrixIndex(i, 2, m); }
  void SetSkinningMatrixIndex3(unsigned int i, unsigned char m) { SetSkinningMatrixIndex(i, 3, m); }
  unsigned char GetSkinningMatrixIndex0(unsigned int i) const { return GetSkinningMatrixIndex(i, 0); }
  unsigned char GetSkinningMatrixIndex1(unsigned int i) const { return GetSkinningMatrixIndex(i, 1); }
  unsigned char GetSkinningMatrixIndex2(unsigned int i) const { return GetSkinningMatrixIndex(i, 2); }
  unsigned char GetSkinningMatrixIndex3(unsigned int i) const { return GetSkinningMatrixIndex(i, 3); }

  // Components.
  bool HasPositionInfos() const { return aOffsets[kPosition] != -1; }
  bool HasNormalInfos() const { return aOffsets[kNormal] != -1; }
  bool HasTexCoordInfos(unsigned char iSet) const { return TexCoordOffset(iSet) != -1; }
  bool HasColorInfos() const { return aOffsets[kColor] != -1; }
  bool HasSkinningInfos() const { return aOffsets[kWeights] != -1; }
  bool HasTangentSpaceInfos() const { return aOffsets[kTangent] != -1; }
  signed char GetPositionOffset() const { return aOffsets[kPosition]; }
  signed char GetNormalOffset() const { return aOffsets[kNormal]; }
  signed char GetTexCoordOffset(unsigned char iSet) const { return TexCoordOffset(iSet); }
  signed char GetColorOffset() const { return aOffsets[kColor]; }
  signed char GetWeightOffset() const { return aOffsets[kWeights]; }
  signed char GetMatrixOffset() const { return aOffsets[kIndices]; }
  signed char GetTangentOffset() const { return aOffsets[kTangent]; }

  // Processing (each takes its own lock).
  // Copies iCount vertices of the source from iSourceFirst to iTargetFirst. Equal formats copy whole
  // vertices (with unequal strides, the bytes of the format's own layout); otherwise each component
  // both have (skinning bytes only when both have weights; tangents never), the others kept. With a
  // matrix the copied positions become the matrix applied to the source's as points, the normals as
  // directions (not renormalised). False when either range cannot be locked.
  bool CopyRange(GFXVertexBuffer* pSource, unsigned int iSourceFirst, unsigned int iTargetFirst, unsigned int iCount,
                 Matrix44 const* pMatrix);
  // u becomes 1 - u, v 1 - v, in texture set 0 only.
  void FlipTexCoords(bool bFlipU, bool bFlipV);
  // Each vertex's (weight, matrix index) pairs sorted by weight, largest first, unused slots 0 to 2
  // pointing at matrix 0; the most slots any vertex uses is kept. Logs "Optimizing skinning data..."
  // and "Done (%d)." (category 2).
  void OptimizeSkinningData();
  // The most slots (highest non-zero weight slot + 1) that any vertex uses.
  void CalculateSkinningMaxWeights();
  unsigned char GetSkinningMaxWeights() const { return iSkinningMaxWeights; }
  // Turns the float words of each vertex (positions, normals, texture coordinates; colour and
  // skinning bytes stay) into 16.16 values, truncated toward zero through the engine's float-to-integer
  // conversion, or back. Formats 3, 8, 11 to 15 and 18 to 21 have none; format 4 turns its four
  // tangent words.
  void SetUseFixedPointValues(bool bEnable);
  bool UseFixedPointValues() const { return (iFlags & kFlagFixedPoint) != 0; }
  // Whether any vertex colour has a red, green or blue byte, and whether any has an alpha other than
  // 255; both false without colours.
  void AnalyzeColorValues(bool& bHasColor, bool& bHasAlpha);

  unsigned int GetVertexCount() const { return iVertexCount; }
  unsigned char GetVertexSize() const { return iVertexSize; }
  unsigned int GetBufferSize() const { return iVertexCount * iVertexSize; }
  VertexFormat GetVertexFormat() const { return static_cast<VertexFormat>(iVertexFormat); }
  Usage GetUsage() const { return static_cast<Usage>(iUsage); }
  // The vertices drawing uses: at most the vertex count.
  unsigned int GetUsableVertexCount() const { return iUsableVertexCount; }
  void SetUsableVertexCount(unsigned int n) { iUsableVertexCount = n < iVertexCount ? n : iVertexCount; }
  unsigned char GetLightmapTexCoordIndex() const { return iLightmapTexCoordIndex; }
  void SetLightmapTexCoordIndex(unsigned char iSet) { iLightmapTexCoordIndex = iSet; }
  // The device's handle of the device copy (a 32-bit name, never a pointer); 0 without one.
  // IsSoftware keeps its historical name: it answers true exactly when there is a device copy.
  unsigned int GetDeviceBuffer() const { return iDeviceBuffer; }
  bool IsSoftware() const { return iDeviceBuffer != 0; }
  // The whole system copy, for the device's draws from client memory; null when empty.
  unsigned char const* GetVertexData() const { return pData; }

  // An empty buffer with one reference, for Create; users call Create.
  GFXVertexBuffer();

private:
  enum Component : unsigned char {
    kPosition,
    kNormal,
    kTexCoord0,
    kTexCoord1,
    kTexCoord2,
    kColor,
    kWeights,
    kIndices,
    kTangent,
    kComponentCount
  };
  enum Flag : unsigned char { kFlagFixedPoint = 0x02 };

  // The format's component offsets; the stride is set apart, since a loaded record may be wider.
  void CalculateOffsets();
  bool AllocVertexData();
  void FreeVertexData();
  bool AllocDeviceData();
  void FreeDeviceData();
  bool UpdateDeviceData();
  // Formats whose vertices are sets of whole floats hold no compressed form: these answer false.
  bool CompressVertexData() { return false; }
  bool DecompressVertexData() { return false; }
  bool CompressVertexList() { return false; }
  bool DecompressVertexList() { return false; }

  signed char TexCoordOffset(unsigned char iSet) const { return iSet < 3 ? aOffsets[kTexCoord0 + iSet] : -1; }
  unsigned char* ComponentAt(unsigned int i, signed char iOffset) const {
    return pLockedData + i * iVertexSize + iOffset;
  }
  float* Floats(unsigned int i, signed char iOffset) const { return reinterpret_cast<float*>(ComponentAt(i, iOffset)); }
  fixed32* Fixeds(unsigned int i, signed char iOffset) const {
    return reinterpret_cast<fixed32*>(ComponentAt(i, iOffset));
  }
  void Write3(unsigned int i, signed char iOffset, float x, float y, float z);
  void Write3X(unsigned int i, signed char iOffset, fixed32 x, fixed32 y, fixed32 z);
  unsigned char Byte(unsigned int i, Component eComponent, unsigned char iSlot) const {
    return ComponentAt(i, aOffsets[eComponent])[iSlot];
  }
  void SetByteAt(unsigned int i, Component eComponent, unsigned char iSlot, unsigned char iValue) {
    ComponentAt(i, aOffsets[eComponent])[iSlot] = iValue;
  }

  unsigned int iVertexCount;
  unsigned char iVertexSize;  // stride in bytes
  unsigned char iVertexFormat;
  unsigned char iLockMode;
  unsigned char iUsage;
  unsigned int iUsableVertexCount;
  unsigned char* pData;        // counted block of iVertexCount * iVertexSize bytes; null when empty
  unsigned char* pLockedData;  // pData + iLockOffset while locked, else null
  unsigned char iFlags;
  unsigned char iSkinningMaxWeights;  // 0 to 4
  unsigned int iLockOffset;           // bytes
  unsigned int iLockSize;             // bytes
  unsigned char iLockOption;
  signed char aOffsets[kComponentCount];  // bytes inside a vertex; -1 when absent
  unsigned char iLightmapTexCoordIndex;
  unsigned int iDeviceBuffer;  // the device's name of the device copy; 0 for none
};

}  // namespace Veldra::EngineCore
