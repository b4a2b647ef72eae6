// The font resource: its file (version 2 written and read back, version 1 without widths, missing
// textures discarded with their warnings, dynamic data kept whole and damaged counts refused), its
// texture reference, its glyph widths, the references it reports and the import of dynamic data.

#include "LowLevel/Graphics/GFXFont.h"

#include <gtest/gtest.h>

#include <string>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;

// Checks the font as a stored resource against files put together byte by byte, lowest byte first,
// so the format itself is tested and not just that writer and reader agree. After the header come
// a word with type and code page, a second word, and what the type asks for: texture name and
// widths, or a count and its data. The fixture runs a kernel on a temporary work folder and holds
// a texture and a font registered by name. Warnings gather in gWarnings, which is cleared before a
// load whose warnings are examined.
std::string U32(unsigned int v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
// The length goes in front and no zero is added, so an empty name is four zero bytes.
std::string Str(std::string const& s) { return U32(static_cast<unsigned int>(s.size())) + s; }
std::string Header(unsigned char iVersion) { return Str("FNT") + char(iVersion); }
// Consecutive bytes that wrap after 255: with a first value of 3, entry 9 is 12 and entry 253 is
// 0.
std::string Widths(unsigned char iFirst) {
  std::string s;
  for (unsigned int i = 0; i < 256; ++i) s += char(iFirst + i);
  return s;
}

class GFXFontTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    // Fonts are saved and loaded under Resources/Fonts below this path, so the folder is made
    // before a test writes there.
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/Fonts");
    pFactory = oKernel.GetResourceFactory();
    // Registered by name: a font's look-up finds it without loading it.
    pTexture = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "glyphs"));
    ASSERT_NE(pTexture, nullptr);
    pFont = static_cast<GFXFont*>(pFactory->CreatePersistantResource(Resource::kTypeFont, "Label"));
    ASSERT_NE(pFont, nullptr);
  }
  void TearDown() override {
    // TearDown runs even when an assertion ends SetUp early, so either pointer can still be null.
    // Both references are given back before the base class tears down.
    if (pFont) pFont->Release();
    if (pTexture) pTexture->Release();
    KernelTest::TearDown();
  }
  // Loads a file written under its own name; null when it does not load.
  GFXFont* LoadFile(std::string const& sName, std::string const& sFile) {
    // The file carries the name that is asked for on the next line. The caller owns the reference
    // it gets and has to release it.
    oTemp.Write("work/Resources/Fonts/" + sName + ".fnt", sFile);
    return static_cast<GFXFont*>(pFactory->GetResource(Resource::kTypeFont, sName.c_str()));
  }

  Testing::TempFolder oTemp;
  ResourceFactory* pFactory = nullptr;
  GFXTexture* pTexture = nullptr;
  GFXFont* pFont = nullptr;
};

TEST_F(GFXFontTest, ANewFontIsEmptyWithFullCells) {
  EXPECT_EQ(pFont->GetFontType(), GFXFont::kFontTypeNone);
  EXPECT_EQ(pFont->StaticFontGetCodePage(), GFXFont::kCodePageWindows1252);
  EXPECT_EQ(pFont->StaticFontGetTexture(), nullptr);
  EXPECT_FLOAT_EQ(pFont->StaticFontGetGlyphWidth(0), 1.0f);
  EXPECT_FLOAT_EQ(pFont->StaticFontGetGlyphWidth(255), 1.0f);
  EXPECT_TRUE(pFont->CanBeSaved());
  EXPECT_TRUE(GFXFont::Init());
}

TEST_F(GFXFontTest, GlyphWidthsAreBytesOfACell) {
  struct Case {
    float fWidth;
    unsigned char iByte;
  };
  // The width is clamped to 0 to 1 and cut, not rounded: 0.5 x 255 is 127.5 and is stored as 127,
  // so it reads back as 127/255 and not 0.5.
  for (Case oCase : {Case{0.5f, 127}, Case{1.0f, 255}, Case{2.0f, 255}, Case{-1.0f, 0}, Case{0.2f, 51}}) {
    pFont->StaticFontSetGlyphWidth(7, oCase.fWidth);
    EXPECT_EQ(pFont->StaticFontGetGlyphWidthByte(7), oCase.iByte) << oCase.fWidth;
    EXPECT_FLOAT_EQ(pFont->StaticFontGetGlyphWidth(7), oCase.iByte / 255.0f);
  }
}

TEST_F(GFXFontTest, TheFontHoldsOneReferenceOfItsTexture) {
  unsigned int const iCount = pTexture->GetRefCount();
  pFont->StaticFontSetTexture(pTexture);
  // Setting the same texture again must not add a second reference.
  pFont->StaticFontSetTexture(pTexture);
  EXPECT_EQ(pTexture->GetRefCount(), iCount + 1);
  pFont->StaticFontSetTexture(nullptr);
  EXPECT_EQ(pTexture->GetRefCount(), iCount);
  pFont->StaticFontSetTexture(pTexture);
  EXPECT_FALSE(pFont->Reload()) << "no file: the texture is let go all the same";
  EXPECT_EQ(pTexture->GetRefCount(), iCount);
}

TEST_F(GFXFontTest, VersionTwoKeepsTypeCodePageTextureAndWidths) {
  pFont->SetFontType(GFXFont::kFontTypeStatic);
  ASSERT_TRUE(pFont->StaticFontSetCodePage(GFXFont::kCodePageGreek));
  pFont->StaticFontSetTexture(pTexture);
  // The remainder is taken in integers before the division, as % and / bind from the left. Entry 9
  // becomes 12/255 and is stored as 12, the same run as Widths(3).
  for (unsigned int i = 0; i < 256; ++i) pFont->StaticFontSetGlyphWidth(static_cast<unsigned char>(i), (i + 3) % 256 / 255.0f);
  pFont->SetModified(true);
  ASSERT_TRUE(pFont->Save());
  EXPECT_FALSE(pFont->HasBeenModified());
  std::string const sSaved = oTemp.Read("work/Resources/Fonts/Label.fnt");
  // 0x0701 is the static type, 1, in the low byte and the Greek page, 7, above it.
  EXPECT_EQ(sSaved, Header(2) + U32(0x0701) + U32(0) + Str("glyphs") + Widths(3));

  unsigned int const iCount = pTexture->GetRefCount();
  // Page and width are changed in memory, so the old values checked below have to come from the
  // file.
  ASSERT_TRUE(pFont->StaticFontSetCodePage(GFXFont::kCodePageWindows1252));
  pFont->StaticFontSetGlyphWidth(9, 0.0f);
  ASSERT_TRUE(pFont->Reload());
  EXPECT_EQ(pFont->GetFontType(), GFXFont::kFontTypeStatic);
  EXPECT_EQ(pFont->StaticFontGetCodePage(), GFXFont::kCodePageGreek);
  EXPECT_EQ(pFont->StaticFontGetGlyphIndexFromCharCode(0x03A9), 0xD9) << "the character map follows the page";
  EXPECT_EQ(pFont->StaticFontGetTexture(), pTexture);
  EXPECT_EQ(pTexture->GetRefCount(), iCount) << "exactly one reference, after the reload as before";
  EXPECT_EQ(pFont->StaticFontGetGlyphWidthByte(9), 12);
  ASSERT_TRUE(pFont->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/Fonts/Label.fnt"), sSaved);

  // An editor's imported texture is saved by the name a player finds it under.
  auto* pImported = static_cast<GFXTexture*>(
      pFactory->CreatePersistantResource(Resource::kTypeTexture, String(Resource::kImportMarker) + "glyphs"));
  ASSERT_NE(pImported, nullptr);
  pFont->StaticFontSetTexture(pImported);
  // The font holds a reference of its own, so the test can drop the one it got from the factory.
  pImported->Release();
  ASSERT_TRUE(pFont->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/Fonts/Label.fnt"), sSaved);

  // A numeric font without a texture, and a font of no type.
  pFont->SetFontType(GFXFont::kFontTypeStaticNumeric);
  pFont->StaticFontSetTexture(nullptr);
  ASSERT_TRUE(pFont->Save());
  // The numeric type shows as 2 in the low byte, and a missing texture is written as an empty
  // name.
  EXPECT_EQ(oTemp.Read("work/Resources/Fonts/Label.fnt"), Header(2) + U32(0x0702) + U32(0) + Str("") + Widths(3));
  pFont->SetFontType(GFXFont::kFontTypeNone);
  ASSERT_TRUE(pFont->Save());
  // With no type the file ends after the second word, without name or widths.
  EXPECT_EQ(oTemp.Read("work/Resources/Fonts/Label.fnt"), Header(2) + U32(0x0700) + U32(0));
}

TEST_F(GFXFontTest, FilesLoadWhatTheyHold) {
  struct Case {
    char const* pWhat;
    std::string sFile;
    bool bTexture;
    // Entry 5 tells the sources apart: 5 when read from Widths(0), 255 when version 1 leaves the
    // full cell.
    unsigned char iWidth5;
    // Null means that no warning at all may appear.
    char const* pWarning;
  };
  // In the last two cases the texture name leads nowhere, yet the font still loads and keeps the
  // widths that follow the name.
  Case const aCases[] = {
      {"version 1 has no widths", Header(1) + U32(0x0001) + U32(7) + Str("glyphs"), true, 255, nullptr},
      {"version 2", Header(2) + U32(0x0001) + U32(7) + Str("glyphs") + Widths(0), true, 5, nullptr},
      {"no texture name", Header(2) + U32(0x0001) + U32(0) + Str("") + Widths(0), false, 5,
       "3:Null Texture name, discarding it."},
      {"a texture that is not there", Header(2) + U32(0x0002) + U32(0) + Str("gone") + Widths(0), false, 5,
       "3:Invalid Texture 'gone', discarding it."},
  };
  for (unsigned int i = 0; i < sizeof(aCases) / sizeof(aCases[0]); ++i) {
    Case const& oCase = aCases[i];
    gWarnings.clear();
    GFXFont* pLoaded = LoadFile("Case" + std::to_string(i), oCase.sFile);
    ASSERT_NE(pLoaded, nullptr) << oCase.pWhat;
    EXPECT_EQ(pLoaded->StaticFontGetTexture() != nullptr, oCase.bTexture) << oCase.pWhat;
    EXPECT_EQ(pLoaded->StaticFontGetGlyphWidthByte(5), oCase.iWidth5) << oCase.pWhat;
    if (oCase.pWarning) EXPECT_EQ(CountOf(gWarnings, oCase.pWarning), 1) << oCase.pWhat;
    else EXPECT_TRUE(gWarnings.empty()) << oCase.pWhat << ": " << (gWarnings.empty() ? "" : gWarnings[0]);
    pLoaded->Release();
  }
  // A file cut inside its widths is refused, not read with zeros for the widths it lacks.
  gWarnings.clear();
  // Two of the 256 widths are there. The result is null, so there is nothing to release.
  EXPECT_EQ(LoadFile("Cut", Header(2) + U32(0x0001) + U32(0) + Str("glyphs") + "\x01\x02"), nullptr);
  EXPECT_EQ(CountOf(gWarnings, "3:Trying to load corrupted resource file 'Cut'"), 1);
}

TEST_F(GFXFontTest, DynamicFontsKeepTheirDataWhole) {
  // The length is given because the data starts with a zero byte, and the literal is split because
  // d is a hex digit that would join the escape.
  std::string const sData("\0font\xFF" "data", 10);
  GFXFont* pLoaded = LoadFile("Dynamic", Header(2) + U32(0x0003) + U32(0) + U32(10) + sData);
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(pLoaded->GetFontType(), GFXFont::kFontTypeDynamic);
  Buffer const& oData = pLoaded->DynamicFontGetData();
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(oData.GetDataAt(0)), oData.GetDataSize()), sData);
  EXPECT_FALSE(pLoaded->DynamicFontFaceOpen());
  EXPECT_FALSE(pLoaded->DynamicFontGenerateGlyph('a'));
  // Saving must write the ten bytes back unchanged even though no face could be opened from them.
  ASSERT_TRUE(pLoaded->Save());
  EXPECT_EQ(oTemp.Read("work/Resources/Fonts/Dynamic.fnt"), Header(2) + U32(0x0003) + U32(0) + U32(10) + sData);

  // Imported from any file.
  oTemp.Write("face.ttf", "new face");
  EXPECT_TRUE(pLoaded->DynamicFontImportData(oTemp.Path("face.ttf").c_str()));
  // The import replaces the ten bytes held before with the 8 of the new file.
  EXPECT_EQ(pLoaded->DynamicFontGetData().GetDataSize(), 8u);
  EXPECT_FALSE(pLoaded->DynamicFontImportData(oTemp.Path("none.ttf").c_str()));
  EXPECT_FALSE(pLoaded->DynamicFontImportData(nullptr));
  pLoaded->Release();

  // A count past the end of the file is refused rather than reserved.
  gWarnings.clear();
  // The count claims 0x7FFFFFFF bytes where three follow.
  EXPECT_EQ(LoadFile("Damaged", Header(2) + U32(0x0003) + U32(0) + U32(0x7FFFFFFF) + "abc"), nullptr);
  EXPECT_EQ(CountOf(gWarnings, "3:Trying to load corrupted resource file 'Damaged'"), 1);
}

TEST_F(GFXFontTest, ItReportsItsTextureForTexturesAndEveryKind) {
  // One list serves the whole test, because the last call relies on the entry added before it.
  Array<ResourceRef> aList;
  EXPECT_FALSE(pFont->SearchReferencedResources(Resource::kTypeAny, aList, false, true)) << "no texture";
  pFont->StaticFontSetTexture(pTexture);
  EXPECT_FALSE(pFont->SearchReferencedResources(Resource::kTypeMesh, aList, false, true));
  // With the first flag true the texture is reported only once it is modified, as the same call
  // shows after SetModified.
  EXPECT_FALSE(pFont->SearchReferencedResources(Resource::kTypeTexture, aList, true, true)) << "not modified";
  pTexture->SetModified(true);
  EXPECT_TRUE(pFont->SearchReferencedResources(Resource::kTypeTexture, aList, true, true));
  ASSERT_EQ(aList.GetCount(), 1u);
  EXPECT_TRUE(aList[0] == ResourceRef(Resource::kTypeTexture, "glyphs"));
  EXPECT_FALSE(pFont->SearchReferencedResources(Resource::kTypeAny, aList, false, true)) << "listed already";
}

}  // namespace
}  // namespace Veldra::EngineCore
