/*
 * Creates font resources and moves them to and from their file, branching on the font type: static
 * kinds carry a texture name and glyph widths, the dynamic kind a counted block of bytes. A font
 * made through the factory starts with no type; Load takes the type and code page from the file's
 * first word, then reads the part that belongs to that type. The texture setter keeps the
 * reference count right, while Load clears the old texture and adopts the reference its look-up
 * returns. The character map belongs to the code page and is rebuilt whenever that changes.
 */
#include "LowLevel/Graphics/GFXFont.h"

#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXFont::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeFont, [](Resource*& pResource) {
    GFXFont* pFont = nullptr;
    bool bCreated = Create(kFontTypeNone, pFont);
    pResource = pFont;
    return bCreated;
  });
}

bool GFXFont::Create(FontType eType, GFXFont*& pFont) {
  if (!NewObject(pFont)) {
    Log::Error(kLogCategoryNone, "Not enougth memory to allocate font");
    return false;
  }
  pFont->iFontType = eType;
  return true;
}

GFXFont::GFXFont() : Resource(kTypeFont), iReserved(0), iFontType(kFontTypeNone), iCodePage(kCodePageWindows1252) {
  std::memset(oStaticPage.aGlyphWidths, 255, sizeof(oStaticPage.aGlyphWidths));
  // Called directly because the code page is already set above, and StaticFontSetCodePage would
  // return early for the same page without building anything.
  BuildCharMap();
  SetFlag(kFlagCanBeSaved, true);
}

GFXFont::~GFXFont() { StaticFontSetTexture(nullptr); }

void GFXFont::Release() {
  if (DropReference()) {
    GFXFont* pSelf = this;
    DeleteObject(pSelf);
  }
}

bool GFXFont::StaticFontSetCodePage(CodePage eCodePage) {
  if (iCodePage == eCodePage) return true;
  // Stored before the rebuild, since BuildCharMap takes no argument and works from this field.
  iCodePage = eCodePage;
  return BuildCharMap();
}

void GFXFont::StaticFontSetTexture(GFXTexture* pTexture) {
  GFXTexture* pOld = oStaticPage.pTexture;
  if (pOld == pTexture) return;
  // The new texture is referenced before the old one is released, so it survives even if the old
  // one held its last other reference.
  if (pTexture) pTexture->AddRef();
  oStaticPage.pTexture = pTexture;
  if (pOld) pOld->Release();
}

unsigned int GFXFont::StaticFontGetGlyphCount() const {
  switch (iFontType) {
    case kFontTypeStatic: return 256;
    case kFontTypeStaticNumeric: return 16;
    default: return 0;
  }
}

void GFXFont::StaticFontSetGlyphWidth(unsigned char iGlyph, float fWidth) {
  // A width of 0.5 is stored as 127 (127.5 truncated) and reads back as about 0.498.
  oStaticPage.aGlyphWidths[iGlyph] = Math::FractionToByte(fWidth);
}

bool GFXFont::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) {
  if (iType != kTypeTexture && iType != kTypeAny) return false;
  GFXTexture* pTexture = oStaticPage.pTexture;
  if (!pTexture) return false;
  bool bAdded = false;
  if (!bOnlyModified || pTexture->HasBeenModified()) {
    ResourceRef const oRef(kTypeTexture, pTexture->GetName());
    // A texture already in the list is not added twice and does not count as added.
    if (!aList.Search(oRef)) {
      aList.Add(oRef);
      bAdded = true;
    }
  }
  // Runs even when the texture itself was skipped as unmodified, and outside the || below, which
  // would otherwise skip it once bAdded is true.
  bool const bNestedAdded = pTexture->SearchReferencedResources(iType, aList, bOnlyModified, bNested);
  return bAdded || bNestedAdded;
}

bool GFXFont::Load() {
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
  unsigned int iTypeWord = 0;
  oFile >> iTypeWord;
  oFile >> iReserved;
  iFontType = static_cast<unsigned char>(iTypeWord & 0xFF);
  // Goes through the setter so that the character map matches the page read. A word of 0x0601
  // gives type 1 and code page 6.
  StaticFontSetCodePage(static_cast<CodePage>((iTypeWord >> 8) & 0xFF));

  if (iFontType == kFontTypeStatic || iFontType == kFontTypeStaticNumeric) {
    String sTextureName;
    oFile >> sTextureName;
    // The old reference has to go here, because the assignment below bypasses the setter and would
    // overwrite it.
    StaticFontSetTexture(nullptr);
    if (sTextureName.IsEmpty()) {
      Log::Warning(kLogCategoryLoadSave, "Null Texture name, discarding it.");
    } else {
      ResourceFactory* pFactory = GetFactory();
      String const& sPackName = Kernel::GetInstance()->GetPackName();
      Resource* pTexture = pFactory ? pFactory->GetResource(kTypeTexture, sPackName + sTextureName) : nullptr;
      if (!pTexture) {
        Log::WarningF(kLogCategoryLoadSave, "Invalid Texture '%s', discarding it.", sTextureName.GetBuffer());
      } else {
        // The look-up's reference becomes the font's.
        oStaticPage.pTexture = static_cast<GFXTexture*>(pTexture);
      }
    }
    if (iVersion > 1) oFile.ReadBuffer(oStaticPage.aGlyphWidths, 1, sizeof(oStaticPage.aGlyphWidths));
  } else if (iFontType == kFontTypeDynamic) {
    unsigned int iSize = 0;
    oFile >> iSize;
    // A count past the file's end is a damaged file, not a large font: nothing is reserved for it.
    if (iSize > oFile.GetBytesLeftInFile()) {
      oFile.Close();
      Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", GetName().GetBuffer());
      return false;
    }
    oDynamicData.Empty(true);
    if (!oDynamicData.AddData(iSize, nullptr)) {
      oFile.Close();
      return false;
    }
    oFile.ReadBuffer(oDynamicData.GetDataAt(0), 1, iSize);
  }
  if (!CloseLoadedFile(oFile)) return false;
  SetModified(false);
  return true;
}

bool GFXFont::Reload() {
  StaticFontSetTexture(nullptr);
  return Load();
}

bool GFXFont::Save() {
  File oFile;
  if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
  // The shift binds tighter than the |, so type 1 with code page 6 is written as 0x0601, the
  // layout Load takes apart.
  oFile << (static_cast<unsigned int>(iFontType) | static_cast<unsigned int>(iCodePage) << 8);
  oFile << iReserved;
  if (iFontType == kFontTypeStatic || iFontType == kFontTypeStaticNumeric) {
    // Without the import marker an editor's names carry: a player looks the texture up by its plain name.
    oFile << (oStaticPage.pTexture ? oStaticPage.pTexture->GetNameForSave() : String());
    oFile.WriteBuffer(oStaticPage.aGlyphWidths, 1, sizeof(oStaticPage.aGlyphWidths));
  } else if (iFontType == kFontTypeDynamic) {
    oFile << oDynamicData.GetDataSize();
    oFile.WriteBuffer(oDynamicData.GetDataAt(0), 1, oDynamicData.GetDataSize());
  }
  if (!oFile.Close()) return false;
  // Reached only after a successful close, so a failed save leaves the modified flag as it was.
  SetModified(false);
  return true;
}

bool GFXFont::DynamicFontImportData(char const* pPath) {
  if (!pPath) return false;
  // Read into a local buffer first, so a file that cannot be read leaves the present data alone.
  // The font type is not changed here, and Save writes these bytes only for a dynamic font.
  Buffer oData;
  if (!oData.LoadFromFile(pPath, 0, 0)) return false;
  oDynamicData = oData;
  return oDynamicData.GetDataSize() == oData.GetDataSize();
}

}  // namespace Veldra::EngineCore
