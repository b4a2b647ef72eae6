// The pixel map's resource side: its file, its size and texture, the lock and the upload, pixel
// access, and the export as a texture file. Drawing, brushes and filters are in
// GFXPixelMap_Drawing.cpp.

#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Graphics/GFXPixelMap.h"

#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXPixelMap::RegisterResourceKind(ResourceFactory& oFactory) {
  // The local pointer is needed because Create takes a GFXPixelMap pointer by reference, which the
  // factory's Resource pointer cannot bind to. The result is handed over before the success flag
  // is returned, so both describe the same attempt.
  oFactory.RegisterResourceCreator(kTypePixelMap, [](Resource*& pResource) {
    GFXPixelMap* pMap = nullptr;
    bool bCreated = Create(pMap);
    pResource = pMap;
    return bCreated;
  });
}

bool GFXPixelMap::Create(GFXPixelMap*& pMap) {
  if (NewObject(pMap)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate pixel map.");
  return false;
}

// A new map has no pixels and a dirty rectangle of zeros, which IsDirty reads as clean. It gets
// its pixels from Resize, called directly or through Load.
GFXPixelMap::GFXPixelMap()
    : Resource(kTypePixelMap),
      iReserved(0),
      iWidth(0),
      iHeight(0),
      pTexture(GFXTexture::CreateTemporary()),
      iDirtyMinX(0),
      iDirtyMinY(0),
      iDirtyMaxX(0),
      iDirtyMaxY(0),
      iPenMode(kPenModeSolid),
      iFillMode(kFillModeNone),
      iBlendMode(kBlendModeDecal),
      iFlags(0),
      oPenColor(0xFFFFFFFFu),
      oFillColor(0xFFFFFFFFu) {
  SetFlag(kFlagCanBeSaved, true);
}

GFXPixelMap::~GFXPixelMap() {
  ItemLifetime::End(this);
  // The texture pointer can be null, which is why Resize and TextureFits test it as well.
  if (pTexture) pTexture->Release();
}

void GFXPixelMap::Release() {
  if (DropReference()) {
    GFXPixelMap* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXPixelMap::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned short iNewWidth = 0, iNewHeight = 0;
  // Save writes the same three fields in the same order: 4 bytes reserved, then 2 each for width
  // and height. Changing one side alone breaks reading the files.
  oFile >> iReserved >> iNewWidth >> iNewHeight;
  // The size read is the map's whether or not the device takes it now; a later Resize makes it. A
  // few bytes of file may declare gigabytes of pixels: such a size is kept and nothing made for it.
  iWidth = iNewWidth;
  iHeight = iNewHeight;
  // The product is taken in 64 bits because two 16-bit sides can pass 32 bits: 65535 x 65535 x 4
  // is 17179344900 bytes.
  if (ImageUtils::IsDecodedSizeAllowed(4ull * iNewWidth * iNewHeight, GetName().GetBuffer())) {
    Resize(iNewWidth, iNewHeight);
  }
  // A lock held across a load that could not make the new size would have drawing address the old
  // pixels with the new size.
  if (!TextureFits()) iFlags &= ~kFlagLocked;
  if (!CloseLoadedFile(oFile)) return false;
  SetModified(false);
  return true;
}

bool GFXPixelMap::Reload() {
  // Loading makes the texture again: it needs one of its own, never the one let go.
  if (pTexture) pTexture->Release();
  // The texture object changes here, so a pointer obtained from GetTexture before a reload must be
  // fetched again.
  pTexture = GFXTexture::CreateTemporary();
  return Load();
}

bool GFXPixelMap::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  oFile << iReserved << iWidth << iHeight;
  if (!oFile.Close()) return false;
  // The map counts as saved only once the file has closed without error; a failed close leaves its
  // modified state as it was.
  SetModified(false);
  return true;
}

bool GFXPixelMap::Resize(unsigned short iNewWidth, unsigned short iNewHeight) {
  if (!pTexture) return false;
  // The texture first: the device bounds the size before the pixels take their memory.
  GFXDevice const* pDevice = Kernel::GetInstance()->GetGraphicsDevice();
  // Without a device the preferred format is passed as 0, and the texture's own answer decides
  // whether the resize goes on.
  unsigned int const iPreferred = pDevice ? pDevice->GetCaps()->iPreferred32BitFormat : 0;
  if (!pTexture->CreateFromMemory(static_cast<GFXTexture::Format>(iPreferred), GFXTexture::kUsageDynamic, iNewWidth,
                                  iNewHeight, nullptr, 0, false, 0)) {
    return false;
  }
  unsigned int const iOldCount = aPixels.GetCount();
  // The cast makes the product unsigned, as two promoted shorts would multiply as signed int and
  // could overflow. The largest result, 65535 x 65535 = 4294836225, still fits 32 bits.
  unsigned int const iNewCount = static_cast<unsigned int>(iNewWidth) * iNewHeight;
  if (iNewCount > iOldCount) {
    if (aPixels.AddEmpty(iNewCount - iOldCount, false) == Array<unsigned int>::kInvalidIndex) {
      // A texture of a size the map does not have could not be locked anyway.
      pTexture->Destroy();
      return false;
    }
    // AddEmpty only makes room, so the new tail is cleared here. Pixels already present keep their
    // linear index, not their position: index 4 is (0, 1) in a map 4 wide and (4, 0) once it is 8
    // wide.
    std::memset(aPixels.GetData() + iOldCount, 0, static_cast<std::size_t>(iNewCount - iOldCount) * sizeof(unsigned int));
  } else if (iNewCount < iOldCount) {
    aPixels.RemoveAt(iNewCount, iOldCount - iNewCount);
  }
  iWidth = iNewWidth;
  iHeight = iNewHeight;
  MarkAllDirty();
  // The format is read back from the texture rather than taken from the one asked for, since
  // Unlock must reorder bytes for what was really made.
  switch (pTexture->GetFormat()) {
    case GFXTexture::kFormatB8G8R8: case GFXTexture::kFormatB8G8R8A8: case GFXTexture::kFormatB8G8R8X8:
    case GFXTexture::kFormatA8B8G8R8: case GFXTexture::kFormatX8B8G8R8: iFlags |= kFlagSwapRedBlue; break;
    default: iFlags &= ~kFlagSwapRedBlue; break;
  }
  return true;
}

bool GFXPixelMap::TextureFits() const {
  // The pixel count is compared too because Load can store a size that no pixels were made for.
  // Drawing indexes by width and height, so a lock on such a map would reach outside the array.
  return pTexture && pTexture->GetFormat() != GFXTexture::kFormatNone && pTexture->GetWidth() == iWidth &&
         pTexture->GetHeight() == iHeight && aPixels.GetCount() == static_cast<unsigned int>(iWidth) * iHeight;
}

bool GFXPixelMap::Lock() {
  if (!TextureFits()) return false;
  iFlags |= kFlagLocked;
  return true;
}

void GFXPixelMap::Unlock() {
  // Without the lock nothing is sent and the dirty rectangle stays, so changes marked by Resize
  // wait for the next Lock and Unlock.
  if (!IsLocked()) return;
  if (TextureFits() && IsDirty()) {
    unsigned int const* pUpload = aPixels.GetData();
    if (iFlags & kFlagSwapRedBlue) {
      // The swap is done on a copy, so the map itself stays in R, G, B, A order for drawing and
      // export.
      aWorkPixels = aPixels;
      if (aWorkPixels.GetCount() == aPixels.GetCount()) {
        unsigned char* p = reinterpret_cast<unsigned char*>(aWorkPixels.GetData());
        for (unsigned int i = 0; i < aWorkPixels.GetCount(); ++i, p += 4) {
          // Bytes 0 and 2 trade places while green and alpha stay: 10 20 30 FF becomes 30 20 10
          // FF.
          unsigned char const iFirst = p[0];
          p[0] = p[2];
          p[2] = iFirst;
        }
        pUpload = aWorkPixels.GetData();
      } else {
        pUpload = nullptr;
      }
    }
    // The whole map is sent, however small the dirty rectangle; the rectangle only decides whether
    // to send at all.
    if (pUpload) pTexture->UpdateData(pUpload, 0, 0, iWidth, iHeight);
  }
  // Minima at the far edge and maxima at 0 make an empty rectangle that the first GrowDirty
  // replaces. In a 100 x 50 map, SetPixel at (3, 7) turns (100, 50)-(0, 0) into (3, 7)-(4, 8).
  iDirtyMinX = iWidth;
  iDirtyMinY = iHeight;
  iDirtyMaxX = iDirtyMaxY = 0;
  iFlags &= ~kFlagLocked;
}

// The rectangle counts as clean only when it is empty on both axes.
bool GFXPixelMap::IsDirty() const { return !(iDirtyMinX >= iDirtyMaxX && iDirtyMinY >= iDirtyMaxY); }

void GFXPixelMap::MarkAllDirty() {
  iDirtyMinX = iDirtyMinY = 0;
  iDirtyMaxX = iWidth;
  iDirtyMaxY = iHeight;
}

// Callers pass exclusive maxima no greater than the map's size, so the casts to 16 bits lose
// nothing.
void GFXPixelMap::GrowDirty(unsigned int iMinX, unsigned int iMinY, unsigned int iMaxX, unsigned int iMaxY) {
  if (iMinX < iDirtyMinX) iDirtyMinX = static_cast<unsigned short>(iMinX);
  if (iMinY < iDirtyMinY) iDirtyMinY = static_cast<unsigned short>(iMinY);
  if (iMaxX > iDirtyMaxX) iDirtyMaxX = static_cast<unsigned short>(iMaxX);
  if (iMaxY > iDirtyMaxY) iDirtyMaxY = static_cast<unsigned short>(iMaxY);
}

void GFXPixelMap::GetDirtyRectangle(unsigned short& iMinX, unsigned short& iMinY, unsigned short& iMaxX,
                                    unsigned short& iMaxY) const {
  iMinX = iDirtyMinX;
  iMinY = iDirtyMinY;
  iMaxX = iDirtyMaxX;
  iMaxY = iDirtyMaxY;
}

void GFXPixelMap::SetPixel(unsigned short iX, unsigned short iY, GFXColor oColor) {
  if (!IsLocked() || iX >= iWidth || iY >= iHeight) return;
  aPixels[iX + static_cast<unsigned int>(iY) * iWidth] = oColor.GetA8B8G8R8();
  GrowDirty(iX, iY, iX + 1u, iY + 1u);
}

void GFXPixelMap::SetPixels(unsigned int const* pPixels) {
  if (!IsLocked() || !pPixels || aPixels.IsEmpty()) return;
  // The source must hold as many pixels as the map; its length cannot be checked here.
  std::memcpy(aPixels.GetData(), pPixels, static_cast<std::size_t>(aPixels.GetCount()) * sizeof(unsigned int));
  MarkAllDirty();
}

void GFXPixelMap::SetPixels(unsigned int const* pPixels, unsigned short iSourceWidth, unsigned short iSourceHeight) {
  if (!IsLocked() || !pPixels) return;
  unsigned int const iBlockWidth = iSourceWidth < iWidth ? iSourceWidth : iWidth;
  unsigned int const iBlockHeight = iSourceHeight < iHeight ? iSourceHeight : iHeight;
  for (unsigned int y = 0; y < iBlockHeight; ++y) {
    // Rows are copied singly because the two strides differ. A 100 x 20 source in a 64 x 64 map
    // gives 20 rows of 64 pixels, the source advancing 100 and the map 64 each time.
    std::memcpy(aPixels.GetData() + static_cast<std::size_t>(y) * iWidth, pPixels + static_cast<std::size_t>(y) * iSourceWidth,
                iBlockWidth * sizeof(unsigned int));
  }
  iDirtyMinX = iDirtyMinY = 0;
  iDirtyMaxX = static_cast<unsigned short>(iBlockWidth);
  iDirtyMaxY = static_cast<unsigned short>(iBlockHeight);
}

unsigned short const* GFXPixelMap::GetBrushWidth(String const& sName) const {
  Brush const* pBrush = oBrushes.Get(sName);
  // The pointer leads into the stored brush, not to a copy, so it must not be used after the brush
  // is destroyed.
  return pBrush ? &pBrush->iWidth : nullptr;
}

unsigned short const* GFXPixelMap::GetBrushHeight(String const& sName) const {
  Brush const* pBrush = oBrushes.Get(sName);
  return pBrush ? &pBrush->iHeight : nullptr;
}

unsigned short const* GFXPixelMap::GetBrushOriginX(String const& sName) const {
  Brush const* pBrush = oBrushes.Get(sName);
  return pBrush ? &pBrush->iOriginX : nullptr;
}

unsigned short const* GFXPixelMap::GetBrushOriginY(String const& sName) const {
  Brush const* pBrush = oBrushes.Get(sName);
  return pBrush ? &pBrush->iOriginY : nullptr;
}

// Export -------------------------------------------------------------------------------------------

bool GFXPixelMap::EncodeToTGA(Buffer& oFile) {
  if (!TextureFits()) return false;
  // The flag is set directly because TextureFits has just passed, and Unlock would return at once
  // without it. Unlock then uploads pending changes and also ends a lock the caller already held.
  iFlags |= kFlagLocked;
  // Sized by the encoder's own bound: rows of noisy pixels need a packet header every 128 pixels.
  bool const bEncoded = ImageUtils::AppendTGA(iWidth, iHeight, 4, reinterpret_cast<unsigned char const*>(aPixels.GetData()),
                                              true, false, oFile);
  Unlock();
  return bEncoded;
}

bool GFXPixelMap::EncodeToJPG(Buffer& oFile) {
  if (!TextureFits()) return false;
  iFlags |= kFlagLocked;
  unsigned int const iCount = aPixels.GetCount();
  unsigned char* pRGB = nullptr;
  bool bEncoded = false;
  // Three bytes a pixel must fit a 32-bit count, which allows up to 1431655765 pixels. An empty
  // map fails here and leaves the result false.
  if (iCount && static_cast<unsigned long long>(iCount) * 3 <= 0xFFFFFFFFull && AllocArray(iCount * 3, pRGB)) {
    // The conversion drops alpha, since the JPEG encoder is given three channels.
    bEncoded = ImageUtils::Convert(iWidth, iHeight, reinterpret_cast<unsigned char const*>(aPixels.GetData()),
                                   ImageUtils::kPixelFormatR8G8B8A8, pRGB, ImageUtils::kPixelFormatR8G8B8) &&
               ImageUtils::AppendJPG(iWidth, iHeight, pRGB, 90, oFile);
    FreeArray(pRGB);
  }
  Unlock();
  return bEncoded;
}

bool GFXPixelMap::SaveToTexture(String const& sName, unsigned short, unsigned short) {
  unsigned int const iLength = sName.GetLength();
  // Only a dot followed by exactly three characters counts as an extension. "tree.jpg" is encoded
  // as JPEG, while "tree.jpeg" counts as having none and is written as "tree.jpeg.tga".
  bool const bExtension = iLength >= 4 && sName[iLength - 4] == '.';
  String sExtension("tga");
  if (bExtension) {
    sExtension = sName.Right(3);
    sExtension.ToLower();
  }
  Buffer oFile;
  bool bEncoded = false;
  if (sExtension == "tga") bEncoded = EncodeToTGA(oFile);
  else if (sExtension == "jpg") bEncoded = EncodeToJPG(oFile);
  // Any other three-letter extension ends here too, before a cache file is made.
  if (!bEncoded) return false;

  Kernel* pKernel = Kernel::GetInstance();
  if (!pKernel->CreateCacheFile(bExtension ? sName : sName + ".tga", oFile)) return false;
  // A texture shown under that name takes the new picture.
  String const sTextureName = bExtension ? sName.Left(iLength - 4) : sName;
  // The reload comes after the cache file is written, so that the new picture is there to be read.
  // Its result does not matter: the export has already succeeded, with or without a factory or a
  // loaded texture.
  if (ResourceFactory* pFactory = GetFactory()) {
    if (Resource* pShown = pFactory->SearchResource(kTypeTexture, sTextureName)) {
      ScopedReference oHold(pShown);
      pShown->Reload();
    }
  }
  return true;
}

}  // namespace Veldra::EngineCore
