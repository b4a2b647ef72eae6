// The texture's life on the device: creation from memory with the format adaptation and the mip chain
// made on the CPU, the depth and colour shortcuts, updates, release, and the JPEG decoder's
// collection. The readers of image files and the search by name are in GFXTexture_Files.cpp.
//
// Pixel data is never kept: the work buffer of a creation (a converted or decoded level 0 and the
// levels made from it, at most twice level 0) lives only inside CreateFromMemory.

#include "LowLevel/Graphics/GFXTexture.h"

#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTextureReader.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

using Caps = GFXDevice::Caps;

// The kernel must exist, as its pointer is not tested; the device may be null, which the callers
// check.
GFXDevice* Device() { return Kernel::GetInstance()->GetGraphicsDevice(); }

// Bytes a pixel of a format takes in a work buffer; 0 for the block and unknown formats.
unsigned int WorkTexelSize(unsigned int iFormat) {
  // TexelSizeOf gives 0 for R5G6B5, so its two bytes are supplied here for sizing conversion
  // buffers.
  return iFormat == GFXTexture::kFormatR5G6B5 ? 2 : GFXTexture::TexelSizeOf(iFormat);
}

// The OpenGL back end compresses plain colours handed for a DXT texture while uploading them;
// Direct3D's textures take only their own format.
bool AcceptsPlainDataForCompressedTextures(GFXDevice const& oDevice) {
  return oDevice.GetDriver() == GFXDevice::kDriverOpenGL;
}

// Level i + 1 of the chain halves level i, never below 1.
unsigned int Half(unsigned int n) { return n > 1 ? n / 2 : 1; }

}  // namespace

void GFXTexture::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeTexture, [](Resource*& pResource) {
    GFXTexture* pTexture = nullptr;
    bool bCreated = CreateEmpty(pTexture);
    pResource = pTexture;
    return bCreated;
  });
}

bool GFXTexture::CreateEmpty(GFXTexture*& pTexture) {
  if (NewObject(pTexture)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate texture.");
  return false;
}

// Goes through the factory when it has a creator for textures, and otherwise makes the object
// directly, so it also works before registration. The cast relies on the creator registered for
// kTypeTexture making a GFXTexture.
GFXTexture* GFXTexture::CreateTemporary() {
  ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
  if (pFactory && pFactory->GetResourceCreator(kTypeTexture)) {
    return static_cast<GFXTexture*>(pFactory->CreateTemporaryResource(kTypeTexture));
  }
  GFXTexture* pTexture = nullptr;
  return CreateEmpty(pTexture) ? pTexture : nullptr;
}

GFXTexture::GFXTexture() : Resource(kTypeTexture) {}

GFXTexture::~GFXTexture() { Destroy(); }

void GFXTexture::Release() {
  if (DropReference()) {
    GFXTexture* pSelf = this;
    DeleteObject(pSelf);
  }
}

// 0 means "no size per pixel known": block formats and R5G6B5 end there, and callers that allocate
// or step through pixels must test for it.
unsigned int GFXTexture::TexelSizeOf(unsigned int iAnyFormat) {
  switch (iAnyFormat) {
    case kFormatR8G8B8: case kFormatB8G8R8: case kFormatDepth24: return 3;
    case kFormatR8G8B8A8: case kFormatR8G8B8X8: case kFormatB8G8R8A8: case kFormatB8G8R8X8:
    case kFormatA8R8G8B8: case kFormatX8R8G8B8: case kFormatA8B8G8R8: case kFormatX8B8G8R8:
    case kFormatDepth32: case kFormatDepth24Stencil8: return 4;
    case kFormatDepth16: return 2;
    default: return 0;
  }
}

// The X layouts also take four bytes, but their fourth byte is not alpha. DXT1 counts as opaque,
// in line with PrepareData, which decodes it to three channels.
bool GFXTexture::HasAlphaChannel() const {
  switch (iFormat) {
    case kFormatR8G8B8A8: case kFormatB8G8R8A8: case kFormatA8R8G8B8: case kFormatA8B8G8R8:
    case kFormatDXT3: case kFormatDXT5: case kFormatPVRTC2RGBA: case kFormatPVRTC4RGBA: return true;
    default: return false;
  }
}

// An estimate computed from the description, not asked of the device. Each further level counts a
// quarter of the one before: 256x256 at 4 bytes with 3 levels gives 262144 + 65536 + 16384 =
// 344064. The sums are 64-bit and the result stops at the largest 32-bit value instead of
// wrapping.
unsigned int GFXTexture::ComputeDeviceMemoryUsed() {
  unsigned long long const iTexels = static_cast<unsigned long long>(iWidth) * iHeight;
  unsigned long long iShare = 0;
  switch (iFormat) {
    case kFormatDXT1: iShare = iTexels * 3 / 8; break;
    case kFormatDXT3: case kFormatDXT5: iShare = iTexels * 3 / 4; break;
    default: iShare = iTexels * TexelSizeOf(iFormat); break;
  }
  unsigned long long iTotal = iShare;
  for (unsigned int i = 1; i < iMipMapCount; ++i) {
    iShare >>= 2;
    iTotal += iShare;
  }
  return iTotal > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(iTotal);
}

// The device and size checks come first, so a refusal there leaves the former device texture in
// place. After them the old texture is freed, the description is filled in, and PrepareData may
// still change iFormat before the device creates the texture. A null pData makes storage without
// contents and with a single level.
bool GFXTexture::CreateFromMemory(Format eFormat, Usage eUsage, unsigned short iNewWidth, unsigned short iNewHeight,
                                  void const* pData, unsigned char iNewMipMapCount, bool bAllowCompression,
                                  unsigned int iBorderColor) {
  GFXDevice* pDevice = Device();
  if (!pDevice || !pDevice->IsInitialized()) {
    Log::Warning(kLogCategoryNone, "Graphic device not initialized");
    return false;
  }
  Caps const& oCaps = *pDevice->GetCaps();
  bPowerOfTwo = Math::IsPowerOf2(iNewWidth) && Math::IsPowerOf2(iNewHeight);
  // The device decides which sizes become rectangle textures; these need their own capability and
  // have their own size limit.
  bool const bNewRectangle = pDevice->MakesRectangleTexture(iNewWidth, iNewHeight);
  if (bNewRectangle && !oCaps.Has(Caps::kRectangleTextures)) {
    Log::Warning(kLogCategoryNone, "Graphic device does not support non power of two textures");
    return false;
  }
  unsigned int const iLimit = bNewRectangle ? oCaps.iMaxRectangleTextureSize : oCaps.iMaxTextureSize;
  if (iNewWidth > iLimit || iNewHeight > iLimit) return false;

  // A texture made again does not leave its former self on the device.
  FreeDeviceData();
  iFormat = eFormat;
  iUsage = eUsage;
  iWidth = iNewWidth;
  iHeight = iNewHeight;
  bRectangle = bNewRectangle;
  // Levels past the whole chain would not halve any more.
  unsigned int const iChain = GFXTextureReader::GetMipChainLength(iNewWidth, iNewHeight);
  // A request of 0 means the whole chain. On a chain of 9 levels, requests of 0 and 20 both give
  // 9, and 3 gives 3.
  unsigned int iLevels = iNewMipMapCount == 0 || iNewMipMapCount > iChain ? iChain : iNewMipMapCount;
  // Only a power-of-two texture has a chain, whether the device makes the others 2D or rectangles.
  if (!pData || !bPowerOfTwo || !oCaps.Has(Caps::kMipmaps)) iLevels = 1;
  iMipMapCount = static_cast<unsigned char>(iLevels);

  unsigned char* pWork = nullptr;
  // The layout of the pixels handed over, kept apart from iFormat, the layout of the texture on
  // the device. PrepareData can move one without the other, and the device then converts while
  // uploading.
  unsigned int iDataFormat = eFormat;
  bool bCreated = !pData || PrepareData(*pDevice, pData, bAllowCompression, pWork, iDataFormat);
  if (bCreated) {
    // Render buffers exist for the OpenGL driver alone; with another driver the creation fails and
    // the description is cleared below. No pixels are passed for them.
    if (eUsage == kUsageRenderBuffer) {
      bCreated = pDevice->GetDriver() == GFXDevice::kDriverOpenGL &&
                 pDevice->CreateHardwareRenderBuffer_GL(iDeviceTexture, iFormat, iWidth, iHeight);
    } else {
      bCreated = pDevice->CreateHardwareTexture2D(iDeviceTexture, iFormat, iWidth, iHeight, iMipMapCount, iUsage,
                                                  pWork ? pWork : pData, iDataFormat, iDeviceUpdateBuffer,
                                                  iBorderColor);
    }
  }
  // The work buffer goes whether or not the creation succeeded, so pData and pWork need not
  // outlive this call.
  FreeArray(pWork);
  if (bCreated) return true;
  // The old device texture is already gone, so the description is emptied too; otherwise the size
  // and format would describe a texture that does not exist.
  iUsage = 0;
  iWidth = iHeight = 0;
  bRectangle = false;
  iFormat = kFormatNone;
  iMipMapCount = 0;
  return false;
}

// Chooses the device format in iFormat, leaves converted pixels in pWork with their layout in
// iDataFormat, and adds the mip levels behind them. A null pWork on return means the caller's
// pixels are used as they are. It fails just when the buffer for the mip levels cannot be
// allocated; a failed conversion is no error.
bool GFXTexture::PrepareData(GFXDevice const& oDevice, void const* pData, bool bAllowCompression,
                             unsigned char*& pWork, unsigned int& iDataFormat) {
  Caps const& oCaps = *oDevice.GetCaps();
  unsigned long long const iTexels = static_cast<unsigned long long>(iWidth) * iHeight;
  // Twice level 0 holds any power-of-two chain, even a one-pixel-wide one, where levels shrink by
  // half and not by a quarter: 8x1 needs 8 + 4 + 2 + 1 = 15 pixels of the 16 reserved.
  unsigned int const iCopies = iMipMapCount > 1 ? 2 : 1;
  auto AllocWork = [&](unsigned int iNewFormat) {
    unsigned long long const iBytes = WorkTexelSize(iNewFormat) * iTexels * iCopies;
    // The product is 64-bit, so a large picture is refused rather than given a buffer of a wrapped
    // size. Zero bytes covers a preferred format of unknown pixel size.
    return iBytes != 0 && iBytes <= 0xFFFFFFFFull && AllocArray(static_cast<unsigned int>(iBytes), pWork);
  };
  // Plain colours go to the device's preferred layout, rewritten here when it is another one; with no
  // room for that, the data goes as it is and the device converts while uploading.
  auto AimAtPreferred = [&](unsigned int iPreferred) {
    iFormat = static_cast<unsigned char>(iPreferred);
    if (iPreferred == iDataFormat || !AllocWork(iPreferred)) return;
    if (ImageUtils::Convert(iWidth, iHeight, static_cast<unsigned char const*>(pData),
                            static_cast<ImageUtils::PixelFormat>(iDataFormat), pWork,
                            static_cast<ImageUtils::PixelFormat>(iPreferred))) {
      // The data layout changes only once the conversion has succeeded, since pWork and
      // iDataFormat must describe the same pixels.
      iDataFormat = iPreferred;
    } else {
      FreeArray(pWork);
    }
  };
  bool const bDXT = oCaps.Has(Caps::kCompressedTextures);
  bool const bCompress = bDXT && bAllowCompression && bPowerOfTwo && AcceptsPlainDataForCompressedTextures(oDevice);
  switch (iDataFormat) {
    case kFormatR8G8B8:
      // Just iFormat changes: iDataFormat stays plain, so the levels below are still resampled
      // from plain pixels and the device compresses them during the upload. Opaque colours take
      // DXT1; those with alpha take DXT5.
      if (bCompress) iFormat = kFormatDXT1;
      else AimAtPreferred(oCaps.iPreferred24BitFormat);
      break;
    case kFormatR8G8B8A8:
      if (bCompress) iFormat = kFormatDXT5;
      else AimAtPreferred(oCaps.iPreferred32BitFormat);
      break;
    case kFormatDXT1:
    case kFormatDXT3:
    case kFormatDXT5: {
      // A device that reads the blocks itself gets them untouched, and no mip levels are made from
      // them here.
      if (bDXT) break;
      bool const bOpaque = iDataFormat == kFormatDXT1;
      // DXT1 decodes to 3 bytes a pixel, DXT3 and DXT5 to 4. For a 64x64 DXT1 picture the decoder
      // writes 12288 bytes, while a single level in a 2-byte preferred layout would reserve 8192,
      // so that case is not decoded.
      unsigned int const iPreferred = bOpaque ? oCaps.iPreferred24BitFormat : oCaps.iPreferred32BitFormat;
      unsigned int const iDecoded = bOpaque ? kFormatR8G8B8 : kFormatR8G8B8A8;
      iFormat = static_cast<unsigned char>(iPreferred);
      // The decoded picture must fit before it is turned into the preferred layout in place.
      if (WorkTexelSize(iPreferred) < TexelSizeOf(iDecoded) || !AllocWork(iPreferred)) break;
      bool bDecoded = iDataFormat == kFormatDXT1   ? ImageUtils::DecompressDXT1(iWidth, iHeight, pData, pWork)
                      : iDataFormat == kFormatDXT3 ? ImageUtils::DecompressDXT3(iWidth, iHeight, pData, pWork)
                                                   : ImageUtils::DecompressDXT5(iWidth, iHeight, pData, pWork);
      if (bDecoded && iPreferred != iDecoded) {
        bDecoded = ImageUtils::Convert(iWidth, iHeight, pWork, static_cast<ImageUtils::PixelFormat>(iDecoded), pWork,
                                       static_cast<ImageUtils::PixelFormat>(iPreferred));
      }
      if (bDecoded) iDataFormat = iPreferred;
      else FreeArray(pWork);
      break;
    }
    default: break;
  }

  // The levels below the first, each resampled from the one before and written right behind it.
  if (iMipMapCount <= 1 || iDataFormat >= kFormatDXT1) return true;
  unsigned int const iTexel = TexelSizeOf(iDataFormat);
  if (iTexel == 0) return true;
  // No conversion took place, so level 0 still lies in the caller's memory. It is copied because
  // the levels must follow it in one block, and pData itself must not be written to.
  if (!pWork) {
    unsigned long long const iBytes = iTexels * iTexel * 2;
    if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pWork)) {
      Log::WarningF(kLogCategoryNone, "Could not allocate memory for texture (%dx%d)", int(iWidth), int(iHeight));
      return false;
    }
    std::memcpy(pWork, pData, static_cast<std::size_t>(iTexels * iTexel));
  }
  unsigned char* pLevel = pWork;
  unsigned int w = iWidth, h = iHeight;
  // For 8x4 at 4 bytes a pixel, level 0 fills bytes 0 to 127, the 4x2 level starts at 128, the 2x1
  // level at 160 and the 1x1 level at 168, ending at 172 of the 256 reserved. The offset of the
  // next level uses w and h before they are halved.
  for (unsigned int i = 1; i < iMipMapCount; ++i) {
    unsigned char* pNext = pLevel + static_cast<std::size_t>(w) * h * iTexel;
    ImageUtils::Resample(w, h, iTexel, pLevel, Half(w), Half(h), pNext, 0);
    pLevel = pNext;
    w = Half(w);
    h = Half(h);
  }
  return true;
}

bool GFXTexture::CreateDepth16(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder) {
  return CreateDepth(kFormatDepth16, iNewWidth, iNewHeight, eUsage, oBorder);
}

bool GFXTexture::CreateDepth24(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder) {
  return CreateDepth(kFormatDepth24, iNewWidth, iNewHeight, eUsage, oBorder);
}

bool GFXTexture::CreateDepth32(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder) {
  return CreateDepth(kFormatDepth32, iNewWidth, iNewHeight, eUsage, oBorder);
}

// A static depth texture gets filled contents, while the other usages are created without data.
// The compression flag passed for the static case has no effect, as PrepareData compresses plain
// colours alone.
bool GFXTexture::CreateDepth(Format eDepthFormat, unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage,
                             GFXColor oBorder) {
  if (eUsage != kUsageStatic) {
    if (eUsage > kUsageRenderBuffer) return false;
    return CreateFromMemory(eDepthFormat, eUsage, iNewWidth, iNewHeight, nullptr, 0, false, oBorder.GetR8G8B8A8());
  }
  return CreateFilled(eDepthFormat, iNewWidth, iNewHeight, oBorder, true);
}

bool GFXTexture::CreateColor24(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder,
                               void const* pData, Format eDataFormat, bool bAllowCompression) {
  return CreateColor(false, iNewWidth, iNewHeight, eUsage, oBorder, pData, eDataFormat, bAllowCompression);
}

bool GFXTexture::CreateColor32(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder,
                               void const* pData, Format eDataFormat, bool bAllowCompression) {
  return CreateColor(true, iNewWidth, iNewHeight, eUsage, oBorder, pData, eDataFormat, bAllowCompression);
}

bool GFXTexture::CreateColor(bool bAlpha, unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage,
                             GFXColor oBorder, void const* pData, Format eDataFormat, bool bAllowCompression) {
  unsigned int const iBorder = oBorder.GetR8G8B8A8();
  switch (eUsage) {
    case kUsageStatic:
      // With data, eDataFormat decides the layout and bAlpha plays no part. The level count is 1,
      // so no mip chain is made.
      if (pData) return CreateFromMemory(eDataFormat, eUsage, iNewWidth, iNewHeight, pData, 1, bAllowCompression, iBorder);
      return CreateFilled(bAlpha ? kFormatR8G8B8A8 : kFormatR8G8B8, iNewWidth, iNewHeight, oBorder, bAllowCompression);
    case kUsageDynamic:
    case kUsageRenderTarget: {
      GFXDevice const* pDevice = Device();
      // PrepareData does not run without data, so the preferred layout has to be chosen here. With
      // no device the value stays 0, and CreateFromMemory refuses before using it.
      unsigned int iPreferred = 0;
      if (pDevice) iPreferred = bAlpha ? pDevice->GetCaps()->iPreferred32BitFormat : pDevice->GetCaps()->iPreferred24BitFormat;
      return CreateFromMemory(static_cast<Format>(iPreferred), eUsage, iNewWidth, iNewHeight, nullptr, 0,
                              bAllowCompression, iBorder);
    }
    default: return false;
  }
}

// Fills a temporary buffer with set bits, which gives opaque white for colours and the largest
// stored value for depth. oBorder is passed on as the border colour and does not affect the fill.
bool GFXTexture::CreateFilled(Format eFilledFormat, unsigned short iNewWidth, unsigned short iNewHeight, GFXColor oBorder,
                              bool bAllowCompression) {
  unsigned long long const iBytes = static_cast<unsigned long long>(iNewWidth) * iNewHeight * TexelSizeOf(eFilledFormat);
  unsigned char* pFilled = nullptr;
  if (iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pFilled)) return false;
  if (pFilled) std::memset(pFilled, 0xFF, static_cast<std::size_t>(iBytes));
  bool const bCreated = CreateFromMemory(eFilledFormat, kUsageStatic, iNewWidth, iNewHeight, pFilled, 1,
                                         bAllowCompression, oBorder.GetR8G8B8A8());
  FreeArray(pFilled);
  return bCreated;
}

bool GFXTexture::UpdateData(void const* pData, unsigned short iX, unsigned short iY, unsigned short iUpdateWidth,
                            unsigned short iUpdateHeight) {
  // Depends on the order of the Format values: those outside this run of plain colour layouts are
  // refused. A texture created from plain colours may have become DXT on the device, and is then
  // refused as well.
  if (iFormat < kFormatR8G8B8 || iFormat > kFormatX8B8G8R8) return false;
  GFXDevice* pDevice = Device();
  if (!pDevice) return false;
  // Zero stands for the full size, not for what is left beyond the offset: on a 64-wide texture,
  // iX 16 with width 0 asks for 64 columns. Pair a zero size with an offset of 0.
  if (iUpdateWidth == 0) iUpdateWidth = iWidth;
  if (iUpdateHeight == 0) iUpdateHeight = iHeight;
  // The pixels are declared to be in iFormat, which may be the device's preferred layout and not
  // the one the texture was created from, so callers should look at the current format first.
  return pDevice->UpdateHardwareTexture2D(iDeviceTexture, 0, iX, iY, iUpdateWidth, iUpdateHeight, iWidth, pData, iFormat,
                                          iDeviceUpdateBuffer);
}

// Can be called repeatedly, as a zero handle returns at once. iUsage must still be the one the
// handle was created with, because it selects the destroy call; CreateFromMemory therefore frees
// before it stores the new usage.
void GFXTexture::FreeDeviceData() {
  if (iDeviceTexture == 0) return;
  // A closed device took its objects with it; names from then may belong to others now.
  GFXDevice* pDevice = Device();
  if (pDevice && pDevice->IsInitialized()) {
    if (iUsage == kUsageRenderBuffer) {
      if (pDevice->GetDriver() == GFXDevice::kDriverOpenGL) pDevice->DestroyHardwareRenderBuffer_GL(iDeviceTexture);
    } else {
      pDevice->DestroyHardwareTexture2D(iDeviceTexture, iDeviceUpdateBuffer);
    }
  }
  // The handles are cleared even when the device is closed, so they cannot be used on a device
  // opened later.
  iDeviceTexture = 0;
  iDeviceUpdateBuffer = 0;
}

// The decoder goes first, which waits for its thread; the description is cleared last because
// freeing needs the handle in it.
void GFXTexture::Destroy() {
  DeleteDecompressor();
  FreeDeviceData();
  ResetDescription();
}

// Forgets the handles without destroying anything, so FreeDeviceData has to run first when a
// device texture is held.
void GFXTexture::ResetDescription() {
  iFormat = kFormatNone;
  iMipMapCount = 0;
  iWidth = iHeight = 0;
  iDeviceTexture = 0;
  iDeviceUpdateBuffer = 0;
  bPowerOfTwo = true;
  bRectangle = false;
}

// Takes over a texture made elsewhere: FreeDeviceData will later destroy it according to
// iNewUsage. A handle held before is overwritten, not destroyed, and the format and level count
// stay as they were.
void GFXTexture::SetDeviceTexture(unsigned int iHandle, unsigned char iNewUsage, unsigned short iNewWidth,
                                  unsigned short iNewHeight) {
  iDeviceTexture = iHandle;
  iUsage = iNewUsage;
  iWidth = iNewWidth;
  iHeight = iNewHeight;
  bPowerOfTwo = Math::IsPowerOf2(iNewWidth) && Math::IsPowerOf2(iNewHeight);
  Kernel* pKernel = Kernel::GetInstance();
  GFXDevice const* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  // The kernel and the device may both be missing here. Without a working device to ask, any size
  // that is not a power of two counts as a rectangle.
  bRectangle = pDevice && pDevice->IsInitialized() ? pDevice->MakesRectangleTexture(iNewWidth, iNewHeight) : !bPowerOfTwo;
}

// The JPEG decoder ----------------------------------------------------------------------------------

bool GFXTexture::FinishLoading() {
  // Meant to be polled: false while the thread still decodes, true when nothing is left to wait
  // for. True does not promise a picture, since a failed decode or creation ends the loading as
  // well.
  if (!pJPGDecompressor) return true;
  if (pJPGDecompressor->IsRunning()) return false;
  // The thread has ended: its output is the main thread's now. A decode that failed half-way leaves
  // a half-written picture, which is not shown.
  if (pJPGDecompressor->HasSucceeded()) {
    // The decoder delivers R8G8B8. The level count 0 asks for the whole mip chain, and compression
    // is allowed.
    CreateFromMemory(kFormatR8G8B8, kUsageStatic, static_cast<unsigned short>(pJPGDecompressor->GetWidth()),
                     static_cast<unsigned short>(pJPGDecompressor->GetHeight()), pJPGDecompressor->GetOutput(), 0, true,
                     0);
  } else {
    Log::WarningF(kLogCategoryLoadSave, "Could not load texture '%s'", GetBaseName().GetBuffer());
  }
  // Must come after the output has been read by CreateFromMemory, as the decoder is destroyed
  // here.
  DeleteDecompressor();
  return true;
}

void GFXTexture::DeleteDecompressor() {
  // The decoder's destructor waits for its thread.
  DeleteObject(pJPGDecompressor);
}

}  // namespace Veldra::EngineCore
