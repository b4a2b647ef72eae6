/*
 * Keeps a table from object ID to lightmap and moves lightmaps between scene files, TGA files,
 * textures and mesh instances. Load and ImportLightmapFromFile check the declared sizes, read the
 * pixels into a temporary block and pass it to AddLightmap, which copies what the editor keeps.
 * Save and ExportLightmapToFile work from those kept pixels. SetScene has to come first, since
 * objects are looked up in that scene: without one AddLightmap fails and RemoveUnusedLightmaps
 * drops every entry.
 */
#include "HighLevel/Scene/SceneLightmapManager.h"

#include <cstdio>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kTGAHeaderSize = 18;
// zlib cannot inflate beyond about 1032 bytes per compressed byte: a block that claims more than
// that is damaged, and its claimed size is not worth allocating.
constexpr unsigned long long kMaxInflateRatio = 1032;

// Null stands for a missing object, an object that is no shape and a shape without attributes
// alike, so callers need a single test.
GFXMeshInstance* GetMeshInstanceOf(Object const* pObject) {
  if (!pObject || !pObject->IsKindOf(Object::kTypeShape) || !pObject->GetShapeAttributes()) return nullptr;
  return pObject->GetShapeAttributes()->GetMeshInstance();
}

}  // namespace

unsigned long long SceneLightmapManager::ComputeDataSize(unsigned int iFormat, unsigned int iWidth,
                                                        unsigned int iHeight) {
  // One side is widened before the product: 65535 x 65535 pixels of 3 bytes are 12884508675 bytes,
  // well past 32 bits.
  unsigned long long const iPixels = static_cast<unsigned long long>(iWidth) * iHeight;
  return iFormat == kFormatRGB24 ? iPixels * 3 : (iFormat == kFormatR5G6B5 ? iPixels * 2 : iPixels);
}

// Leaves the entry in the table with null pointers, so freeing it again does nothing; taking it
// out is the caller's part.
void SceneLightmapManager::FreeEntry(Lightmap& oEntry) {
  if (oEntry.pData) FreeArray(oEntry.pData);
  oEntry.pData = nullptr;
  if (oEntry.pTexture) oEntry.pTexture->Release();
  oEntry.pTexture = nullptr;
}

bool SceneLightmapManager::AddLightmap(unsigned int iObjectID, LightmapFormat eFormat, unsigned short iWidth,
                                       unsigned short iHeight, void const* pPixels) {
  // The old entry goes before anything is checked, so pPixels must not point into its pData, and a
  // call that fails below leaves the object without an entry.
  RemoveLightmap(iObjectID);
  GFXMeshInstance* pInstance = GetMeshInstanceOf(pScene ? pScene->GetObjectWithID(iObjectID) : nullptr);
  if (!pInstance || !pInstance->GetMesh()) return false;
  // The entry is listed with null pointers and filled in place, so RemoveLightmap or Clear can
  // free it whichever later step fails. Failing to make the texture or to keep the pixels still
  // answers true.
  Lightmap const oEmpty = {eFormat, iWidth, iHeight, nullptr, nullptr};
  if (!oLightmaps.Add(iObjectID, oEmpty)) return false;
  Lightmap& oEntry = *oLightmaps.Get(iObjectID);

  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel->GetResourceFactory();
  oEntry.pTexture = pFactory ? static_cast<GFXTexture*>(pFactory->CreateTemporaryResource(Resource::kTypeTexture))
                             : nullptr;
  unsigned int const iPixelCount = static_cast<unsigned int>(iWidth) * iHeight;
  if (oEntry.pTexture && pPixels && iPixelCount && (eFormat == kFormatRGB24 || eFormat == kFormatR5G6B5)) {
    unsigned char const* pRGB = static_cast<unsigned char const*>(pPixels);
    unsigned char* pExpanded = nullptr;
    if (eFormat == kFormatR5G6B5 && AllocArray(iPixelCount * 3, pExpanded)) {
      ImageUtils::DecompressR5G6B5(iWidth, iHeight, 3, static_cast<unsigned short const*>(pPixels), pExpanded);
      pRGB = pExpanded;
    }
    // A 16-bit map goes on only if its expansion was allocated, because the steps below read three
    // bytes a pixel.
    if (eFormat == kFormatRGB24 || pExpanded) {
      GFXDevice* pDevice = pKernel->GetGraphicsDevice();
      unsigned int const iMax = pDevice ? pDevice->GetCaps()->iMaxTextureSize : 0;
      // Each side is limited on its own, so proportions may change: with a limit of 2048, a 4096 x
      // 1024 map becomes 2048 x 1024. A limit of 0, as when there is no device, leaves the size
      // alone.
      unsigned short const iTextureWidth = static_cast<unsigned short>(iWidth <= iMax || !iMax ? iWidth : iMax);
      unsigned short const iTextureHeight = static_cast<unsigned short>(iHeight <= iMax || !iMax ? iHeight : iMax);
      unsigned char* pResampled = nullptr;
      if ((iTextureWidth != iWidth || iTextureHeight != iHeight) &&
          AllocArray(static_cast<unsigned int>(iTextureWidth) * iTextureHeight * 3, pResampled)) {
        ImageUtils::Resample(iWidth, iHeight, 3, pRGB, iTextureWidth, iTextureHeight, pResampled, 0);
      }
      unsigned char const* pTexturePixels = pResampled ? pResampled : pRGB;
      // If the size had to change but the resampling block could not be allocated, pRGB does not
      // match the texture's sides and no picture is made.
      if ((pResampled || (iTextureWidth == iWidth && iTextureHeight == iHeight)) &&
          oEntry.pTexture->CreateColor24(iTextureWidth, iTextureHeight, GFXTexture::kUsageStatic, GFXColor(0u),
                                         pTexturePixels, GFXTexture::kFormatR8G8B8, false)) {
        pInstance->SetLightMapTexture(oEntry.pTexture);
      }
      if (pResampled) FreeArray(pResampled);
    }
    if (pExpanded) FreeArray(pExpanded);
  }
  if (pKernel->GetMode() != Kernel::kModeEditor) return true;
  // The editor keeps the pixels to save and export them.
  unsigned long long const iSize = ComputeDataSize(eFormat, iWidth, iHeight);
  // Copied because the caller keeps ownership of pPixels. If the allocation fails pData stays
  // null, and Save then writes the entry with size 0.
  if (pPixels && iSize && AllocArray(static_cast<unsigned int>(iSize), oEntry.pData)) {
    std::memcpy(oEntry.pData, pPixels, static_cast<std::size_t>(iSize));
  }
  return true;
}

void SceneLightmapManager::RemoveLightmap(unsigned int iObjectID) {
  unsigned int iIndex;
  if (!oLightmaps.GetIndex(iObjectID, iIndex)) return;
  // The table holds plain pointers, so the pixels and the texture reference have to go before the
  // entry that names them.
  FreeEntry(*oLightmaps.GetAt(iIndex));
  oLightmaps.RemoveAt(iIndex);
}

void SceneLightmapManager::Clear() {
  for (unsigned int i = 0; i < oLightmaps.GetCount(); ++i) FreeEntry(*oLightmaps.GetAt(i));
  oLightmaps.RemoveAll(true);
}

// An object keeps its lightmap while it is a shape of the scene whose mesh has lightmap
// coordinates for at least one subset.
void SceneLightmapManager::RemoveUnusedLightmaps() {
  // Runs from the end because RemoveLightmap shifts the later entries down, and those have been
  // examined already.
  for (unsigned int i = oLightmaps.GetCount(); i-- > 0;) {
    unsigned int const iID = *oLightmaps.GetKeyAt(i);
    GFXMeshInstance* pInstance = GetMeshInstanceOf(pScene ? pScene->GetObjectWithID(iID) : nullptr);
    bool bUsed = false;
    if (pInstance && pInstance->GetMesh()) {
      for (unsigned int s = 0; s < pInstance->GetMesh()->GetSubsetCount() && !bUsed; ++s) {
        bUsed = pInstance->GetLightMapVB(s) != nullptr;
      }
    }
    if (!bUsed) RemoveLightmap(iID);
  }
}

bool SceneLightmapManager::Save(File& oFile) {
  // Has to run before the count is written, so that the count matches the entries that follow.
  RemoveUnusedLightmaps();
  oFile << kFileVersion << oLightmaps.GetCount();
  for (unsigned int i = 0; i < oLightmaps.GetCount(); ++i) {
    Lightmap const& oEntry = *oLightmaps.GetAt(i);
    unsigned int const iSize =
        oEntry.pData ? static_cast<unsigned int>(ComputeDataSize(oEntry.eFormat, oEntry.iWidth, oEntry.iHeight)) : 0;
    // The fixed part is 4 + 1 + 2 + 2 + 4 = 13 bytes, the figure Load tests for. With size 0 no
    // block follows it.
    oFile << *oLightmaps.GetKeyAt(i) << static_cast<unsigned char>(oEntry.eFormat) << oEntry.iWidth << oEntry.iHeight
          << iSize;
    if (iSize) oFile.WriteCompressedBuffer(oEntry.pData, 1, iSize);
  }
  return true;
}

bool SceneLightmapManager::Load(File& oFile) {
  // Read only within the section the scene has opened.
  unsigned int const iEnd = oFile.GetCurrentSectionEnd();
  // Five bytes are the version byte and the 4-byte count; a shorter section means no lightmaps.
  // Entries already in the table stay, as nothing here clears them.
  if (oFile.GetOffset() + 5 > iEnd) return true;
  unsigned char iVersion = 0;
  unsigned int iCount = 0;
  oFile >> iVersion >> iCount;
  // An entry's fixed part is 13 bytes: a count the section cannot hold ends with the section.
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() + 13 <= iEnd; ++i) {
    unsigned int iID = 0, iSize = 0;
    unsigned char iFormat = 0;
    unsigned short iWidth = 0, iHeight = 0;
    oFile >> iID >> iFormat >> iWidth >> iHeight >> iSize;
    if (iSize == 0) continue;
    // Cannot wrap below zero: the loop made sure of the 13 bytes just read.
    unsigned int const iLeft = iEnd - oFile.GetOffset();
    // Bytes the entry takes in the file after its size field; a block that runs past the section is
    // damaged, and so is a data size the map's dimensions do not give.
    unsigned int iStored = iSize;
    // A 64 x 32 map of format 0 must claim exactly 6144 bytes.
    bool bFits = iSize == ComputeDataSize(iFormat, iWidth, iHeight);
    if (iVersion >= 2) {
      unsigned int iCompressed = 0;
      // The compressed length is copied out without moving the offset, because
      // ReadCompressedBuffer starts at that length.
      if (iLeft >= 4) std::memcpy(&iCompressed, oFile.GetStream().GetDataAt(oFile.GetOffset()), 4);
      // Subtracting from iLeft avoids a wrap: a length of 0xFFFFFFFE plus 4 would come out as 2
      // and seem to fit.
      bool const bInside = iLeft >= 4 && iCompressed <= iLeft - 4;
      iStored = bInside ? iCompressed + 4 : iLeft;
      // For the 6144 bytes of a 64 x 32 map, 6 compressed bytes pass (6192 at most) and 5 do not
      // (5160).
      bFits = bFits && bInside && iSize <= static_cast<unsigned long long>(iCompressed) * kMaxInflateRatio;
    } else {
      // Before version 2 the pixels are stored uncompressed, so the data size is also the stored
      // size.
      bFits = bFits && iSize <= iLeft;
      if (iStored > iLeft) iStored = iLeft;
    }
    if (!bFits) {
      Log::WarningF(kLogCategoryLoadSave, "Skipping damaged lightmap of object %#.8x", iID);
      // iStored never exceeds iLeft, so this lands on the next entry or on the section's end,
      // where the loop stops.
      oFile.Forward(iStored);
      continue;
    }
    // Whatever its format, the map becomes a picture of R, G, B pixels, which a few compressed bytes
    // may declare by gigabytes.
    char aName[40];
    std::snprintf(aName, sizeof(aName), "lightmap of object %#.8x", iID);
    unsigned char* pData = nullptr;
    if (!ImageUtils::IsDecodedSizeAllowed(3ull * iWidth * iHeight, aName) || !AllocArray(iSize, pData)) {
      oFile.Forward(iStored);
      continue;
    }
    bool bRead = true;
    if (iVersion >= 2) {
      unsigned int const iBlockEnd = oFile.GetOffset() + iStored;
      bRead = oFile.ReadCompressedBuffer(pData, 1, iSize);
      // Moves to the block's recorded end however much the read consumed, so a failed inflate
      // costs this entry only and the next one is still found.
      oFile.Goto(iBlockEnd);
    } else {
      oFile.ReadBuffer(pData, 1, iSize);
    }
    // A format value outside the enum can get this far, at one byte a pixel. AddLightmap then
    // gives the mesh instance no texture, though the editor keeps the bytes.
    if (bRead) AddLightmap(iID, static_cast<LightmapFormat>(iFormat), iWidth, iHeight, pData);
    FreeArray(pData);
  }
  return true;
}

bool SceneLightmapManager::ExportLightmapToFile(unsigned int iObjectID, String const& sPath) const {
  Lightmap const* pEntry = GetLightmap(iObjectID);
  if (!pEntry || !pEntry->pData) return false;
  if (pEntry->eFormat == kFormatRGB24) {
    return ImageUtils::WriteTGA(sPath, pEntry->iWidth, pEntry->iHeight, 3, pEntry->pData, true, false);
  }
  if (pEntry->eFormat != kFormatR5G6B5) return false;
  unsigned char* pRGB = nullptr;
  unsigned int const iPixels = static_cast<unsigned int>(pEntry->iWidth) * pEntry->iHeight;
  // WriteTGA is given three bytes a pixel here too, so 16-bit pixels are expanded into a temporary
  // block first.
  if (!AllocArray(iPixels * 3, pRGB) || !pRGB) return false;
  ImageUtils::DecompressR5G6B5(pEntry->iWidth, pEntry->iHeight, 3, reinterpret_cast<unsigned short const*>(pEntry->pData),
                               pRGB);
  bool const bWritten = ImageUtils::WriteTGA(sPath, pEntry->iWidth, pEntry->iHeight, 3, pRGB, true, false);
  FreeArray(pRGB);
  return bWritten;
}

bool SceneLightmapManager::ImportLightmapFromFile(unsigned int iObjectID, String const& sPath) {
  File oFile;
  if (!oFile.OpenForLoad(sPath, true)) return false;
  Buffer const& oData = oFile.GetStream();
  unsigned int const iLength = oData.GetDataSize();
  // The header's fields are read only from a file that holds the whole header.
  if (iLength < kTGAHeaderSize) return false;
  unsigned char const* p = oData.GetDataAt(0);
  // Byte 16 is the pixel depth in bits; 8-bit and 32-bit pictures give 1 and 4 here and are
  // refused.
  if (p[16] / 8 != 3) return false;
  // TGA stores its sides low byte first: bytes 0x00 0x02 give 512.
  unsigned short const iWidth = static_cast<unsigned short>(p[12] | (p[13] << 8));
  unsigned short const iHeight = static_cast<unsigned short>(p[14] | (p[15] << 8));
  // In 64 bits: three bytes a pixel of two 16-bit sides pass 32.
  unsigned long long const iBytes = 3ull * iWidth * iHeight;
  unsigned char* pRGB = nullptr;
  if (!iBytes || !ImageUtils::IsDecodedSizeAllowed(iBytes, sPath.GetBuffer()) ||
      !AllocArray(static_cast<unsigned int>(iBytes), pRGB)) {
    return false;
  }
  bool bAdded = false;
  // The old lightmap is removed only after the file has decoded, so a damaged file leaves it in
  // place.
  if (ImageUtils::DecompressTGA(p, iLength, iWidth, iHeight, pRGB)) {
    RemoveLightmap(iObjectID);
    bAdded = AddLightmap(iObjectID, kFormatRGB24, iWidth, iHeight, pRGB);
  }
  FreeArray(pRGB);
  return bAdded;
}

}  // namespace Veldra::EngineCore
