// The Direct3D 9 back end's hardware vertex buffers, index buffers and 2D textures. Every object is
// made on the Direct3D device of the current render target's context and handed out as a number of
// the back end's object table; the device's lists hold those numbers.

#include <cstring>

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Direct3D9.h"

namespace Veldra::EngineCore {

namespace {

namespace D3D9 = Platform::D3D9;

// GFXTexture formats this back end makes.
enum : unsigned int {
  kTextureB8G8R8A8 = 5,
  kTextureB8G8R8X8 = 6,
  kTextureDXT1 = 11,
  kTextureDXT3 = 12,
  kTextureDXT5 = 13,
  kTextureDepth32 = 14,
  kTextureDepth24 = 15,
  kTextureDepth16 = 16,
  kTextureDepth24Stencil8 = 17,
};

// Options other than 1 and 2 give a plain lock, which may wait until the GPU has finished with the
// buffer. Direct3D 9 accepts the discard and no-overwrite flags on dynamic buffers, so options 1
// and 2 belong with buffers made under usage 1 of BufferUsage.
unsigned int LockFlags(unsigned char iLockOption) {
  if (iLockOption == 1) return D3D9::kLockDiscard;
  if (iLockOption == 2) return D3D9::kLockNoOverwrite;
  return 0;
}

// Usage flags and pool of a buffer; false for usages buffers do not take.
bool BufferUsage(unsigned char iUsage, unsigned int& oFlags, unsigned int& oPool) {
  // Managed buffers outlive a device reset because the runtime keeps a system-memory copy of them.
  // Write-only means the contents are not to be read back through a lock.
  if (iUsage == 0) {
    oFlags = D3D9::kUsageWriteOnly;
    oPool = D3D9::kPoolManaged;
    return true;
  }
  // Default-pool buffers have no such copy, and Direct3D 9 refuses to reset a device while one of
  // them is alive, so they must be released before a reset.
  if (iUsage == 1) {
    oFlags = D3D9::kUsageWriteOnly | D3D9::kUsageDynamic;
    oPool = D3D9::kPoolDefault;
    return true;
  }
  return false;
}

// Fills in the creation flags and the pool, and leaves both untouched when it answers false. Usage
// 2 makes a texture that can be drawn into; Direct3D 9 does not allow the managed pool for that or
// for dynamic textures, hence the default pool in both cases.
bool TextureUsage(unsigned char iUsage, unsigned int& oFlags, unsigned int& oPool) {
  switch (iUsage) {
    case 0: oFlags = 0, oPool = D3D9::kPoolManaged; return true;
    case 1: oFlags = D3D9::kUsageDynamic, oPool = D3D9::kPoolDefault; return true;
    case 2: oFlags = D3D9::kUsageRenderTarget, oPool = D3D9::kPoolDefault; return true;
    default: return false;
  }
}

bool TextureFormat(unsigned int iFormat, unsigned int& oFormat) {
  switch (iFormat) {
    // Direct3D names channels from the highest bits of a little-endian 32-bit word, while the
    // texture enumeration names them from the first byte in memory. A8R8G8B8 therefore lies in
    // memory as B, G, R, A, and no bytes need swapping on upload.
    case kTextureB8G8R8A8: oFormat = D3D9::kFormatA8R8G8B8; return true;
    case kTextureB8G8R8X8: oFormat = D3D9::kFormatX8R8G8B8; return true;
    case kTextureDXT1: oFormat = D3D9::kFormatDXT1; return true;
    case kTextureDXT3: oFormat = D3D9::kFormatDXT3; return true;
    case kTextureDXT5: oFormat = D3D9::kFormatDXT5; return true;
    case kTextureDepth32: oFormat = D3D9::kFormatD32; return true;
    case kTextureDepth24: oFormat = D3D9::kFormatD24X8; return true;
    case kTextureDepth16: oFormat = D3D9::kFormatD16; return true;
    case kTextureDepth24Stencil8: oFormat = D3D9::kFormatD24S8; return true;
    default: return false;
  }
}

// The bytes of one level of that size taken from data of the data format; 0 for a pair not uploaded.
unsigned long long LevelBytes(unsigned int iFormat, unsigned int iDataFormat, unsigned int w, unsigned int h) {
  // Compressed formats store blocks of 4 by 4 pixels, and a partly covered block still takes a
  // whole one, hence the rounding up. A 5 by 3 level has 2 * 1 blocks: 16 bytes in DXT1, 32 in
  // DXT3 or DXT5.
  unsigned long long iBlocks = static_cast<unsigned long long>((w + 3) / 4) * ((h + 3) / 4);
  switch (iFormat) {
    case kTextureB8G8R8A8:
    case kTextureB8G8R8X8: return static_cast<unsigned long long>(w) * h * 4;
    // Compressed data is copied as it stands, so it must already have the texture's own format. A
    // mismatch gives 0, which CreateHardwareTexture2D_D3D treats as a failed upload.
    case kTextureDXT1: return iDataFormat == kTextureDXT1 ? iBlocks * 8 : 0;
    case kTextureDXT3: return iDataFormat == kTextureDXT3 ? iBlocks * 16 : 0;
    case kTextureDXT5: return iDataFormat == kTextureDXT5 ? iBlocks * 16 : 0;
    default: return 0;
  }
}

// Copies bytes into a vertex or index buffer through its lock.
template <typename Buffer>
bool WriteThroughLock(Buffer* pBuffer, unsigned int iOffset, unsigned int iSize, void const* pData,
                      unsigned char iLockOption) {
  if (!pBuffer || !pData) return false;
  void* pLocked = nullptr;
  // Direct3D reports failure as a negative result, so the test is for less than zero rather than
  // for not zero. Past this line the buffer is locked, and the Unlock below must be reached.
  if (pBuffer->Lock(iOffset, iSize, &pLocked, LockFlags(iLockOption)) < 0 || !pLocked) return false;
  std::memcpy(pLocked, pData, iSize);
  pBuffer->Unlock();
  return true;
}

}  // namespace

namespace {

// A missing target or a target without a context gives null, and the creating methods then answer
// false.
D3D9::Device* CurrentD3DDevice(GFXRenderTarget* pTarget) {
  GFXDeviceContext* pContext = pTarget ? pTarget->GetDeviceContext() : nullptr;
  return pContext ? pContext->GetD3DDevice() : nullptr;
}

// Makes a buffer of that usage on the target's device through fCreate(pDevice, iFlags, iPool, &pBuffer),
// then files it in the object table under eKind and its number in aList; a table that cannot take it
// lets the buffer go. oHandle is set only on success.
template <typename Buffer, typename List, typename Create>
bool CreateRegisteredBuffer(GFXRenderTarget* pTarget, unsigned char iUsage, D3DObjectRegistry::Kind eKind, List& aList,
                            unsigned int& oHandle, Create fCreate) {
  unsigned int iFlags = 0, iPool = 0;
  D3D9::Device* pDevice = CurrentD3DDevice(pTarget);
  if (!pDevice || !BufferUsage(iUsage, iFlags, iPool)) return false;
  Buffer* pBuffer = nullptr;
  if (fCreate(pDevice, iFlags, iPool, &pBuffer) < 0 || !pBuffer) return false;
  unsigned int iHandle = D3DObjectRegistry::Add(eKind, pBuffer);
  if (!iHandle) {
    pBuffer->Release();
    return false;
  }
  oHandle = iHandle;
  // DestroyHardwareObjects_D3D walks this list, so a buffer missing from it would outlive that
  // call.
  aList.AddIfNotPresent(iHandle);
  return true;
}

}  // namespace

bool GFXDevice::CreateHardwareVertexBuffer_D3D(unsigned int& oHandle, unsigned char, unsigned int iSize,
                                               unsigned char iUsage) {
  // Cleared first, so that a caller reusing a variable finds 0 in it after a failure and not an
  // old number.
  oHandle = 0;
  if (!IsInitialized() || !oCaps.Has(Caps::kHardwareVertexBuffers)) return false;
  return CreateRegisteredBuffer<D3D9::VertexBuffer>(
      GetRenderTarget(), iUsage, D3DObjectRegistry::kKindVertexBuffer, aHardwareVertexBuffers, oHandle,
      [iSize](D3D9::Device* pDevice, unsigned int iFlags, unsigned int iPool, D3D9::VertexBuffer** ppBuffer) {
        // The 0 is the fixed vertex format: the buffer is made without one and holds plain bytes
        // as far as Direct3D is concerned.
        return pDevice->CreateVertexBuffer(iSize, iFlags, 0, iPool, ppBuffer);
      });
}

// Offset and size are in bytes. If the number finds no vertex buffer, the null pointer is caught
// in WriteThroughLock and the answer is false.
bool GFXDevice::UpdateHardwareVertexBuffer_D3D(unsigned int iHandle, unsigned int iOffset, unsigned int iSize,
                                               void const* pData, unsigned char iLockOption) {
  return WriteThroughLock(D3DObjectRegistry::FindVertexBuffer(iHandle), iOffset, iSize, pData, iLockOption);
}

void GFXDevice::DestroyHardwareVertexBuffer_D3D(unsigned int iHandle) {
  if (!iHandle) return;
  D3DObjectRegistry::Release(iHandle);
  // The number has to leave the list as well as the table, or DestroyHardwareObjects_D3D would
  // release the same number again.
  aHardwareVertexBuffers.Remove(iHandle);
}

bool GFXDevice::CreateHardwareIndexBuffer_D3D(unsigned int& oHandle, unsigned char iIndexSize, unsigned int iSize,
                                              unsigned char iUsage) {
  oHandle = 0;
  // Index buffers are gated by the same flag as vertex buffers.
  if (!IsInitialized() || !oCaps.Has(Caps::kHardwareVertexBuffers)) return false;
  // Two bytes give 16-bit indices; any other size, not just 4, gives 32-bit ones. The format
  // belongs to the buffer from its creation and is not passed again on updates.
  unsigned int iFormat = iIndexSize == 2 ? D3D9::kFormatIndex16 : D3D9::kFormatIndex32;
  return CreateRegisteredBuffer<D3D9::IndexBuffer>(
      GetRenderTarget(), iUsage, D3DObjectRegistry::kKindIndexBuffer, aHardwareIndexBuffers, oHandle,
      [iSize, iFormat](D3D9::Device* pDevice, unsigned int iFlags, unsigned int iPool, D3D9::IndexBuffer** ppBuffer) {
        return pDevice->CreateIndexBuffer(iSize, iFlags, iFormat, iPool, ppBuffer);
      });
}

bool GFXDevice::UpdateHardwareIndexBuffer_D3D(unsigned int iHandle, unsigned int iOffset, unsigned int iSize,
                                              void const* pData, unsigned char iLockOption) {
  return WriteThroughLock(D3DObjectRegistry::FindIndexBuffer(iHandle), iOffset, iSize, pData, iLockOption);
}

void GFXDevice::DestroyHardwareIndexBuffer_D3D(unsigned int iHandle) {
  if (!iHandle) return;
  D3DObjectRegistry::Release(iHandle);
  aHardwareIndexBuffers.Remove(iHandle);
}

// Checks the size against the device's limits, makes the texture, files it in the object table and
// then fills its levels from one run of data, the largest level first. The number is listed and
// handed out last, so no failure leaves it in aHardwareTextures2D. With a null pData the texture
// is made and its contents are left unset.
bool GFXDevice::CreateHardwareTexture2D_D3D(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                            unsigned short iHeight, unsigned char iLevels, unsigned char iUsage,
                                            void const* pData, unsigned int iDataFormat, unsigned int) {
  if (!iWidth || !iHeight || !iLevels) return false;
  if (iLevels > 1 && !oCaps.Has(Caps::kMipmaps)) return false;
  // Sizes that make a rectangle texture need their own capability and have their own limit; the
  // others are measured against the ordinary maximum.
  if (!MakesRectangleTexture(iWidth, iHeight)) {
    if (iWidth > oCaps.iMaxTextureSize || iHeight > oCaps.iMaxTextureSize) return false;
  } else if (!oCaps.Has(Caps::kRectangleTextures) || iWidth > oCaps.iMaxRectangleTextureSize ||
             iHeight > oCaps.iMaxRectangleTextureSize) {
    return false;
  }
  unsigned int iD3DFormat = 0, iFlags = 0, iPool = 0;
  if (!TextureFormat(iFormat, iD3DFormat) || !TextureUsage(iUsage, iFlags, iPool)) return false;
  D3D9::Device* pDevice = CurrentD3DDevice(GetRenderTarget());
  if (!pDevice) return false;
  D3D9::Texture* pTexture = nullptr;
  if (pDevice->CreateTexture(iWidth, iHeight, iLevels, iFlags, iD3DFormat, iPool, &pTexture) < 0 || !pTexture) {
    return false;
  }
  unsigned int iHandle = D3DObjectRegistry::Add(D3DObjectRegistry::kKindTexture, pTexture);
  if (!iHandle) {
    // With 0 from Add there is no number through which the texture could be released later, so it
    // has to be let go here.
    pTexture->Release();
    return false;
  }
  if (pData) {
    unsigned char const* pSource = static_cast<unsigned char const*>(pData);
    unsigned int w = iWidth, h = iHeight;
    for (unsigned int iLevel = 0; iLevel < iLevels; ++iLevel) {
      // Halving rounds down, so the shorter side reaches 0 first, while a Direct3D level is at
      // least 1 by 1. A 4 by 1 texture with three levels goes 4 by 1, 2 by 1, 1 by 1, and at four
      // bytes a pixel takes 16 + 8 + 4 = 28 bytes of source.
      if (!w) w = 1;
      if (!h) h = 1;
      D3D9::LockedRect oRect = {};
      bool bUploaded = false;
      // Direct3D 9 does not lock default-pool textures unless they are dynamic. Usage 2 together
      // with pData therefore fails here, and the texture is dropped again below.
      if (pTexture->LockRect(iLevel, &oRect, 0) >= 0 && oRect.pBits) {
        unsigned long long iBytes = LevelBytes(iFormat, iDataFormat, w, h);
        if (iBytes) {
          std::memcpy(oRect.pBits, pSource, static_cast<std::size_t>(iBytes));
          pSource += iBytes;
          bUploaded = true;
        }
        pTexture->UnlockRect(iLevel);
      }
      // A texture left half filled would be drawn with garbage and forgotten by its owner, who
      // takes false for nothing made: it goes again, and nothing of it stays listed.
      if (!bUploaded) {
        D3DObjectRegistry::Release(iHandle);
        oHandle = 0;
        return false;
      }
      w /= 2;
      h /= 2;
    }
  }
  oHandle = iHandle;
  aHardwareTextures2D.AddIfNotPresent(iHandle);
  return true;
}

// Replaces a block of one level from four-byte pixels. pData is the whole image, iFullWidth pixels
// to a row, and not just the block: iX and iY shift the source as well as the target. The result
// is true on every path, so it does not tell whether pixels were written.
bool GFXDevice::UpdateHardwareTexture2D_D3D(unsigned int iHandle, unsigned int iLevel, unsigned short iX,
                                            unsigned short iY, unsigned short iWidth, unsigned short iHeight,
                                            unsigned short iFullWidth, void const* pData, unsigned int iDataFormat) {
  D3D9::Texture* pTexture = D3DObjectRegistry::FindTexture(iHandle);
  if (!pTexture) return true;
  // The all-ones level number stands for the base level.
  if (iLevel == 0xFFFFFFFFu) iLevel = 0;
  D3D9::LockedRect oRect = {};
  if (pTexture->LockRect(iLevel, &oRect, 0) < 0 || !oRect.pBits) return true;
  if (pData && (iDataFormat == kTextureB8G8R8A8 || iDataFormat == kTextureB8G8R8X8)) {
    unsigned char const* pSource = static_cast<unsigned char const*>(pData);
    unsigned char* pTarget = static_cast<unsigned char*>(oRect.pBits);
    for (unsigned int r = iY; r < static_cast<unsigned int>(iY) + iHeight; ++r) {
      // Rows go one by one because the locked level's pitch may be wider than its pixels. With iX
      // 8, iY 2 and iFullWidth 64, the first source byte is (2 * 64 + 8) * 4 = 544 and the first
      // target byte is 2 * iPitch + 32.
      std::memcpy(pTarget + static_cast<std::size_t>(r) * static_cast<std::size_t>(oRect.iPitch) + iX * 4u,
                  pSource + (static_cast<std::size_t>(r) * iFullWidth + iX) * 4u, iWidth * 4u);
    }
  }
  pTexture->UnlockRect(iLevel);
  return true;
}

void GFXDevice::DestroyHardwareTexture2D_D3D(unsigned int iHandle) {
  if (!iHandle) return;
  D3DObjectRegistry::Release(iHandle);
  aHardwareTextures2D.Remove(iHandle);
}

// The lists are emptied after the loops, because the loops read from them the numbers to release.
void GFXDevice::DestroyHardwareObjects_D3D() {
  for (unsigned int i = 0; i < aHardwareVertexBuffers.GetCount(); ++i) D3DObjectRegistry::Release(aHardwareVertexBuffers[i]);
  for (unsigned int i = 0; i < aHardwareIndexBuffers.GetCount(); ++i) D3DObjectRegistry::Release(aHardwareIndexBuffers[i]);
  for (unsigned int i = 0; i < aHardwareTextures2D.GetCount(); ++i) D3DObjectRegistry::Release(aHardwareTextures2D[i]);
  aHardwareVertexBuffers.RemoveAll(true);
  aHardwareIndexBuffers.RemoveAll(true);
  aHardwareTextures2D.RemoveAll(true);
  aHardwareTexturesCUBE.RemoveAll(true);
}

}  // namespace Veldra::EngineCore
