// Fuzz target of the font files and of the text a font lays out: the bytes are a font file, loaded
// through a resource factory as a game asks for one (no device: a texture it names cannot be made).
// What loads is saved, loaded again and saved to the same bytes; then the same bytes, taken as a text
// from a script, go through glyph conversion, joined forms, right-to-left order, width and line breaks
// in the font as loaded and as a static Arabic font.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;
char const kFile[] = "Resources/Fonts/Fuzz.fnt";

void LayOut(GFXFont& oFont, std::uint8_t const* data, std::size_t size) {
  Array<unsigned char> aGlyphs;
  unsigned int iCount = 0;
  char const* pText = reinterpret_cast<char const*>(data);
  for (bool bUTF8 : {false, true}) {
    // A byte offset, which UTF-8 conversion turns into a glyph index within the text.
    unsigned short iCursor = size > 0 ? data[0] : 0xFFFF;
    if (!oFont.ConvertTextToGlyphList(aGlyphs, iCount, pText, static_cast<unsigned int>(size), iCursor, bUTF8)) continue;
    if (aGlyphs.GetCount() != iCount + 1 || iCount > size) std::abort();
    if (bUTF8 && oFont.GetFontType() == GFXFont::kFontTypeStatic && iCursor != 0xFFFF && iCursor > iCount) std::abort();
    unsigned char* pGlyphs = aGlyphs.GetData();
    oFont.ConvertGlyphListToCursive(pGlyphs, 0, iCount);
    oFont.ConvertGlyphListToRTL(pGlyphs, 0, iCount);
    oFont.ComputeGlyphListWidth(pGlyphs, bUTF8, 0.1f, 0, iCount);
    bool bOverflow = false;
    unsigned int const iBreaks = oFont.ComputeGlyphListBreaks(pGlyphs, iCount, !bUTF8, 0.05f, 0.2f, 0.1f, 0.7f, bUTF8, bOverflow);
    if (iCount != 0 && iBreaks > iCount) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  KernelSettings::SetWorkPath(String((Veldra::Fuzzing::RunFolder() + "/").c_str()));
  static ResourceFactory oFactory;
  GFXTexture::RegisterResourceKind(oFactory);
  GFXFont::RegisterResourceKind(oFactory);
  KernelSettings::SetResourceFactory(&oFactory);
  gFactory = &oFactory;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput(kFile, data, size);
  auto* pFont = static_cast<GFXFont*>(gFactory->GetResource(Resource::kTypeFont, String("Fuzz")));
  if (pFont) {
    if (!pFont->Save()) std::abort();
    std::string const sSaved = Veldra::Fuzzing::ReadFile(kFile);
    if (!pFont->Reload() || !pFont->Save() || Veldra::Fuzzing::ReadFile(kFile) != sSaved) std::abort();
    LayOut(*pFont, data, size);
    pFont->Release();
  }
  GFXFont* pArabic = nullptr;
  if (!NewObject(pArabic)) return 0;
  pArabic->SetFontType(GFXFont::kFontTypeStatic);
  pArabic->StaticFontSetCodePage(GFXFont::kCodePageArabic);
  LayOut(*pArabic, data, size);
  pArabic->Release();
  return 0;
}
