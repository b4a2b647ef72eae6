// The vertex buffer's storage: the layouts, creation and growth, the lock and its upload to the
// device copy, and the record of mesh files.

#include "LowLevel/Graphics/GFXVertexBuffer.h"

#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

namespace {

// Stands where the older record has its vertex count, so this one value can never be read as a
// count.
constexpr unsigned int kCurrentLayoutMarker = 0xFFFFFFFF;
// Load reads this byte but does not branch on it; a record of another shape would need a test
// there.
constexpr unsigned char kLayoutVersion = 1;

// Offsets are in bytes from the start of the vertex. They must stay below 128 to fit a signed
// char; the largest in the table is 56.
struct Layout {
  unsigned char iStride;
  // Position, normal, texture sets 0 to 2, colour, weights, matrix indices, tangent; -1 when absent.
  signed char aOffsets[9];
};

// The row number is the format code, which mesh files store, so rows must not be moved. The stride
// is the sum of the parts: row 8 has position 12, normal 12, colour 4 and two texture sets of 8
// each, 44 in all.
constexpr Layout kLayouts[GFXVertexBuffer::kVertexFormatCount] = {
    {0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}},   //
    {32, {0, 12, 24, -1, -1, -1, -1, -1, -1}},   // 1
    {40, {0, 12, 24, -1, -1, -1, 32, 36, -1}},   // 2
    {4, {-1, -1, -1, -1, -1, 0, -1, -1, -1}},    // 3
    {16, {-1, -1, -1, -1, -1, -1, -1, -1, 0}},   // 4
    {16, {0, -1, -1, -1, -1, 12, -1, -1, -1}},   // 5
    {24, {0, -1, 16, -1, -1, 12, -1, -1, -1}},   // 6
    {8, {-1, -1, 0, -1, -1, -1, -1, -1, -1}},    // 7
    {44, {0, 12, 28, 36, -1, 24, -1, -1, -1}},   // 8
    {40, {0, 12, 24, 32, -1, -1, -1, -1, -1}},   // 9
    {48, {0, 12, 24, 32, -1, -1, 40, 44, -1}},   // 10
    {52, {0, 12, 28, 36, 44, 24, -1, -1, -1}},   // 11
    {44, {0, 12, 28, -1, -1, 24, 36, 40, -1}},   // 12
    {52, {0, 12, 28, 36, -1, 24, 44, 48, -1}},   // 13
    {60, {0, 12, 28, 36, 44, 24, 52, 56, -1}},   // 14
    {36, {0, 12, 28, -1, -1, 24, -1, -1, -1}},   // 15
    {24, {12, -1, 0, -1, -1, 8, -1, -1, -1}},    // 16
    {32, {20, 8, 0, -1, -1, -1, -1, -1, -1}},    // 17
    {36, {24, 12, 0, -1, -1, 8, -1, -1, -1}},    // 18
    {16, {4, -1, -1, -1, -1, 0, -1, -1, -1}},    // 19
    {20, {0, -1, 12, -1, -1, -1, -1, -1, -1}},   // 20
    {20, {8, -1, 0, -1, -1, -1, -1, -1, -1}},    // 21
};

// A code past the table gets row 0, with stride 0 and no components, instead of a read beyond the
// array.
Layout const& LayoutOf(unsigned char iFormat) {
  return kLayouts[iFormat < GFXVertexBuffer::kVertexFormatCount ? iFormat : 0];
}

GFXDevice* Device() { return Kernel::GetInstance()->GetGraphicsDevice(); }

}  // namespace

unsigned char GFXVertexBuffer::GetFormatStride(unsigned char iFormat) { return LayoutOf(iFormat).iStride; }

// A new buffer has no storage, and its vertex size of 0 makes Lock refuse. Device handle 0 stands
// for "no device copy" throughout.
GFXVertexBuffer::GFXVertexBuffer()
    : iVertexCount(0),
      iVertexSize(0),
      iVertexFormat(kVertexFormatNone),
      iLockMode(kLockModeNone),
      iUsage(kUsageStatic),
      iUsableVertexCount(0),
      pData(nullptr),
      pLockedData(nullptr),
      iFlags(0),
      iSkinningMaxWeights(4),
      iLockOffset(0),
      iLockSize(0),
      iLockOption(kLockOptionNone),
      aOffsets{-1, -1, -1, -1, -1, -1, -1, -1, -1},
      iLightmapTexCoordIndex(0),
      iDeviceBuffer(0) {}

GFXVertexBuffer::~GFXVertexBuffer() { FreeVertexData(); }

// The object deletes itself when DropReference answers true, so nothing may touch a member after
// that.
void GFXVertexBuffer::Release() {
  if (DropReference()) {
    GFXVertexBuffer* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXVertexBuffer::CreateEmpty(GFXVertexBuffer*& pBuffer) {
  if (NewObject(pBuffer)) return true;
  Log::Error(kLogCategoryRendering, "Not enougth memory to allocate vertex buffer");
  return false;
}

// When only the data cannot be allocated, the answer is false but pBuffer still holds the new,
// empty object, which remains the caller's to release.
bool GFXVertexBuffer::Create(VertexFormat eFormat, Usage eUsage, unsigned int iCount, GFXVertexBuffer*& pBuffer) {
  if (!CreateEmpty(pBuffer)) return false;
  pBuffer->iVertexCount = iCount;
  pBuffer->iUsableVertexCount = iCount;
  pBuffer->iVertexFormat = eFormat < kVertexFormatCount ? eFormat : kVertexFormatNone;
  pBuffer->iUsage = eUsage;
  // The size and the count must both be set before AllocVertexData, which multiplies them.
  pBuffer->iVertexSize = GetFormatStride(pBuffer->iVertexFormat);
  pBuffer->CalculateOffsets();
  if (pBuffer->AllocVertexData()) return true;
  // Without its data the buffer is left empty, so that no lock reaches past a missing block.
  pBuffer->iVertexCount = 0;
  pBuffer->iUsableVertexCount = 0;
  return false;
}

void GFXVertexBuffer::CalculateOffsets() { std::memcpy(aOffsets, LayoutOf(iVertexFormat).aOffsets, sizeof(aOffsets)); }

bool GFXVertexBuffer::AllocVertexData() {
  // The product is taken in 64 bits, since in 32 it could wrap to a small block: 100,000,000
  // vertices of 44 bytes are 4,400,000,000 bytes, which would wrap to 105,032,704.
  unsigned long long iBytes = static_cast<unsigned long long>(iVertexCount) * iVertexSize;
  if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pData)) {
    Log::Error(kLogCategoryRendering, "Not enougth memory to allocate vertex buffer data");
    return false;
  }
  if (pData) std::memset(pData, 0, static_cast<std::size_t>(iBytes));
  // A buffer without a device copy still works from its system copy.
  AllocDeviceData();
  return true;
}

// Drops both copies and ends any lock, but leaves the counts, format and vertex size alone: a
// caller that goes on using the buffer sets the counts itself.
void GFXVertexBuffer::FreeVertexData() {
  pLockedData = nullptr;
  iLockMode = kLockModeNone;
  FreeArray(pData);
  FreeDeviceData();
}

// Makes the device storage without handing it any vertices; those arrive through UpdateDeviceData.
// An existing handle would be overwritten, so callers free the old one first.
bool GFXVertexBuffer::AllocDeviceData() {
  GFXDevice* pDevice = Device();
  unsigned int iBytes = GetBufferSize();
  if (!pDevice || iBytes == 0) return false;
  unsigned int iHandle = 0;
  if (!pDevice->CreateHardwareVertexBuffer(iHandle, iVertexFormat, iBytes, iUsage)) return false;
  iDeviceBuffer = iHandle;
  return true;
}

void GFXVertexBuffer::FreeDeviceData() {
  if (iDeviceBuffer == 0) return;
  if (GFXDevice* pDevice = Device()) pDevice->DestroyHardwareVertexBuffer(iDeviceBuffer);
  // Cleared even when the device is already gone, so the handle is not used again.
  iDeviceBuffer = 0;
}

// Sends just the locked range, so it has to run while the lock's fields are still set.
bool GFXVertexBuffer::UpdateDeviceData() {
  GFXDevice* pDevice = Device();
  if (iDeviceBuffer == 0 || !pDevice) return false;
  return pDevice->UpdateHardwareVertexBuffer(iDeviceBuffer, iLockOffset, iLockSize, pLockedData, iLockOption);
}

bool GFXVertexBuffer::Resize(unsigned int iNewCount) {
  if (iNewCount == iVertexCount) return true;
  // Format and vertex size survive, so the buffer can grow again later.
  if (iNewCount == 0) {
    FreeVertexData();
    iVertexCount = 0;
    iUsableVertexCount = 0;
    return true;
  }
  // The new block is made before the old one goes: a failed growth answers false and keeps every
  // vertex, where freeing first would lose them and still claim the new count.
  unsigned long long iBytes = static_cast<unsigned long long>(iNewCount) * iVertexSize;
  unsigned char* pNewData = nullptr;
  if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pNewData)) {
    Log::Error(kLogCategoryRendering, "Not enougth memory to allocate vertex buffer data");
    return false;
  }
  // Growing 100 vertices of 32 bytes to 150 keeps 3200 bytes and clears the other 1600; shrinking
  // to 60 keeps 1920 and clears none. The product cannot overflow, as the smaller count is at most
  // the one checked above.
  unsigned int iKept = (iNewCount < iVertexCount ? iNewCount : iVertexCount) * iVertexSize;
  if (pNewData) {
    // A buffer that was empty may have no old block, so nothing is copied from it.
    if (iKept) std::memcpy(pNewData, pData, iKept);
    std::memset(pNewData + iKept, 0, static_cast<std::size_t>(iBytes) - iKept);
  }
  FreeVertexData();
  pData = pNewData;
  iVertexCount = iNewCount;
  iUsableVertexCount = iNewCount;
  // The new device copy takes every vertex.
  if (AllocDeviceData() && Lock(kLockModeWrite, 0, 0)) Unlock();
  return true;
}

// The new usage is set before the device copy is made again, because AllocDeviceData passes it on.
// It is kept even when the answer is false, as it is without a device or for an empty buffer.
bool GFXVertexBuffer::ChangeUsage(Usage eUsage) {
  if (eUsage == iUsage) return true;
  FreeDeviceData();
  iUsage = eUsage;
  return AllocDeviceData();
}

bool GFXVertexBuffer::Lock(LockMode eMode, unsigned int iFirst, unsigned int iCount, LockOption eOption) {
  if (iVertexCount == 0) Log::Warning(kLogCategoryDebug, "Locking an empty vertex buffer");
  // A count of 0 means "to the end": in 100 vertices of 32 bytes, a lock from vertex 40 covers 60,
  // at offset 1280 with a size of 1920. A start at or past the end leaves the count 0, which is
  // refused below.
  if (iCount == 0 && iFirst < iVertexCount) iCount = iVertexCount - iFirst;
  // A range past the end would let every accessor write outside the block.
  if (!pData || iVertexSize == 0 || iCount == 0 || static_cast<unsigned long long>(iFirst) + iCount > iVertexCount) {
    // The null pointer marks the lock as refused, so an Unlock that follows uploads nothing.
    pLockedData = nullptr;
    return false;
  }
  iLockOffset = iFirst * iVertexSize;
  iLockSize = iCount * iVertexSize;
  iLockMode = eMode;
  iLockOption = eOption;
  pLockedData = pData + iLockOffset;
  return true;
}

// The upload comes first because it needs the range, option and pointer that are cleared after it.
// Its result is not passed on.
void GFXVertexBuffer::Unlock() {
  if (pLockedData && iLockMode != kLockModeRead) UpdateDeviceData();
  iLockMode = kLockModeNone;
  iLockOption = kLockOptionNone;
  pLockedData = nullptr;
  iLockOffset = 0;
  iLockSize = 0;
}

// Reads a record of either layout: marker, version and count, or the count alone, followed by
// vertex size, format and the vertices.
bool GFXVertexBuffer::Load(File& oFile) {
  unsigned int iMarker = 0;
  unsigned char iLayoutVersion = 0;
  unsigned int iCount = 0;
  unsigned char iSize = 0;
  unsigned char iFormat = 0;
  oFile >> iMarker;
  bool bCurrentLayout = iMarker == kCurrentLayoutMarker;
  if (bCurrentLayout) {
    oFile >> iLayoutVersion >> iCount;
  } else {
    iCount = iMarker;
  }
  oFile >> iSize >> iFormat;
  // The older layout knew one colour-only layout and did not always say so.
  if (!bCurrentLayout && iSize == 4) iFormat = kVertexFormatColor;

  // Every check comes before the buffer changes: a refused record leaves it as it was, and is passed
  // over so that what follows it reads from its own place (a cut record: from the stream's end). A
  // size below the stride would let the accessors reach past each vertex; a larger one is a wider
  // stride, in whole four-byte words so that every vertex's components stay aligned.
  unsigned long long const iBytes = static_cast<unsigned long long>(iCount) * iSize;
  unsigned int const iLeft = oFile.GetBytesLeftInFile();
  // Comparing with the bytes left also bounds the allocation further down: a false count cannot
  // ask for more memory than the file has data.
  if (iBytes > 0xFFFFFFFFull || iBytes > iLeft) {
    Log::Warning(kLogCategoryLoadSave, "Vertex buffer record holds more vertices than its data");
    oFile.Forward(iLeft);
    return false;
  }
  // Format 1 has a stride of 32, so a size of 36 is accepted, 28 is too small and 34 is not a
  // whole number of words.
  if (iSize < GetFormatStride(iFormat) || iSize % 4 != 0) {
    Log::WarningF(kLogCategoryLoadSave, "Vertex buffer record has a vertex size of %d for format %d", int(iSize),
                  int(iFormat));
    oFile.Forward(static_cast<unsigned int>(iBytes));
    return false;
  }
  // A size of 0 gets this far only with a format whose stride is 0; vertices without bytes could
  // not be locked.
  if (iCount != 0 && iBytes == 0) {
    Log::Warning(kLogCategoryLoadSave, "Could not lock vertex buffer data while attempting to load it");
    return false;
  }

  FreeVertexData();
  iVertexCount = iCount;
  iUsableVertexCount = iCount;
  iVertexFormat = iFormat;
  // The size comes from the record, not the table, so wider vertices keep their spacing while the
  // components stay at the table's offsets.
  iVertexSize = iSize;
  iFlags = 0;  // the record holds floats, whatever the buffer held before
  CalculateOffsets();
  // An empty record is valid and leaves the buffer without storage.
  if (iCount == 0) return true;
  if (!AllocVertexData()) {
    iVertexCount = 0;
    iUsableVertexCount = 0;
    return false;
  }
  if (!Lock(kLockModeWrite, 0, 0)) {
    Log::Warning(kLogCategoryLoadSave, "Could not lock vertex buffer data while attempting to load it");
    return false;
  }
  // The vertices go into the system copy, and Unlock then sends them to the device.
  oFile.ReadBuffer(pLockedData, 1, iLockSize);
  Unlock();
  CalculateSkinningMaxWeights();

  GFXDevice* pDevice = Device();
  // On such devices the two layouts with a reversed twin are converted after loading. Colour alone
  // has nothing to reverse; any other format keeps its order and only gives the warning.
  if (pDevice && pDevice->GetCaps()->Has(GFXDevice::Caps::kReversedVertexLayouts)) {
    if (iVertexFormat == kVertexFormatPNT) {
      ChangeVertexFormat(kVertexFormatTNP);
    } else if (iVertexFormat == kVertexFormatPCT) {
      ChangeVertexFormat(kVertexFormatTCP);
    } else if (iVertexFormat != kVertexFormatColor) {
      Log::Warning(kLogCategoryLoadSave, "Could not find suitable reversed vertex format");
    }
  }
  return true;
}

// The read mode keeps Unlock from uploading unchanged data. An empty buffer cannot be locked, so
// it answers false before anything is written.
bool GFXVertexBuffer::Save(File& oFile) {
  if (!Lock(kLockModeRead, 0, 0)) {
    Log::Warning(kLogCategoryRendering, "Could not lock vertex buffer data while attempting to save it");
    return false;
  }
  // Same order as Load reads. Vertex size and format must stay one byte wide, since Load takes
  // each as an unsigned char.
  oFile << kCurrentLayoutMarker << kLayoutVersion << iVertexCount << iVertexSize << iVertexFormat;
  oFile.WriteBuffer(pLockedData, 1, iLockSize);
  Unlock();
  return true;
}

// Moves a whole vertex, bytes beyond the known components included; memmove allows both indices to
// be the same.
void GFXVertexBuffer::Copy(unsigned int iTo, unsigned int iFrom) {
  std::memmove(GetLockedData(iTo), GetLockedData(iFrom), iVertexSize);
}

void GFXVertexBuffer::Swap(unsigned int iA, unsigned int iB) {
  // Large enough for any vertex: the size comes from a one-byte stride or a one-byte field of the
  // record, so it is at most 255.
  unsigned char aScratch[256];
  std::memcpy(aScratch, GetLockedData(iA), iVertexSize);
  std::memmove(GetLockedData(iA), GetLockedData(iB), iVertexSize);
  std::memcpy(GetLockedData(iB), aScratch, iVertexSize);
}

// The offset must belong to a component the format has; -1 is not tested for here.
void GFXVertexBuffer::Write3(unsigned int i, signed char iOffset, float x, float y, float z) {
  float* p = Floats(i, iOffset);
  p[0] = x;
  p[1] = y;
  p[2] = z;
}

// Stores the fixed-point values as they are, without conversion, so they must be read back as
// fixed-point too.
void GFXVertexBuffer::Write3X(unsigned int i, signed char iOffset, fixed32 x, fixed32 y, fixed32 z) {
  fixed32* p = Fixeds(i, iOffset);
  p[0] = x;
  p[1] = y;
  p[2] = z;
}

void GFXVertexBuffer::SetTexCoord(unsigned int i, unsigned char iSet, float u, float v) {
  float* p = GetTexCoord(i, iSet);
  p[0] = u;
  p[1] = v;
}

void GFXVertexBuffer::SetTexCoordFixed(unsigned int i, unsigned char iSet, fixed32 u, fixed32 v) {
  fixed32* p = GetTexCoordFixed(i, iSet);
  p[0] = u;
  p[1] = v;
}

// Writes the bytes in the order R, G, B, A whatever the packing of GFXColor; GetColorRGBA reads
// them back the same way.
void GFXVertexBuffer::SetColorRGBA(unsigned int i, GFXColor oColor) {
  unsigned char* p = ComponentAt(i, aOffsets[kColor]);
  p[0] = oColor.GetR();
  p[1] = oColor.GetG();
  p[2] = oColor.GetB();
  p[3] = oColor.GetA();
}

// Copies the packed value as it stands, so the byte order in memory is the packing's own. Read it
// back with GetColorABGR, not with the RGBA form.
void GFXVertexBuffer::SetColorABGR(unsigned int i, GFXColor oColor) {
  unsigned int iValue = oColor.GetValue();
  std::memcpy(ComponentAt(i, aOffsets[kColor]), &iValue, 4);
}

// Leaves the fourth byte alone, so the vertex keeps its alpha; SetColorA is the counterpart that
// changes nothing else.
void GFXVertexBuffer::SetColorRGB(unsigned int i, GFXColor oColor) {
  unsigned char* p = ComponentAt(i, aOffsets[kColor]);
  p[0] = oColor.GetR();
  p[1] = oColor.GetG();
  p[2] = oColor.GetB();
}

void GFXVertexBuffer::SetColorA(unsigned int i, GFXColor oColor) { ComponentAt(i, aOffsets[kColor])[3] = oColor.GetA(); }

GFXColor GFXVertexBuffer::GetColorRGBA(unsigned int i) const {
  unsigned char const* p = ComponentAt(i, aOffsets[kColor]);
  GFXColor oColor;
  oColor.Set(p[0], p[1], p[2], p[3]);
  return oColor;
}

GFXColor GFXVertexBuffer::GetColorABGR(unsigned int i) const {
  unsigned int iValue = 0;
  std::memcpy(&iValue, ComponentAt(i, aOffsets[kColor]), 4);
  return GFXColor(iValue);
}

// Needs 16 bytes at the tangent's offset; in the table only format 4 has one.
void GFXVertexBuffer::SetTangent(unsigned int i, float x, float y, float z, float w) {
  float* p = Floats(i, aOffsets[kTangent]);
  p[0] = x;
  p[1] = y;
  p[2] = z;
  p[3] = w;
}

}  // namespace Veldra::EngineCore
