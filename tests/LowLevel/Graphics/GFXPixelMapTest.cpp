// The pixel map on the device of the test display: its file and size, the lock and the upload, pixel
// access that never writes outside the map, the blend modes, points, lines, rectangles and brushes,
// the filters, and the export as TGA and JPEG texture files through the kernel's cache.

#include "LowLevel/Graphics/GFXPixelMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/DecodedSizeBound.h"
#include "Support/ImageFiles.h"
#include "Support/RecordingGL.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;

// The files the kernel's cache was handed, by path.
struct CacheFile {
  std::string sPath;
  std::vector<unsigned char> aBytes;
};
std::vector<CacheFile> gCache;

// Copies the bytes, so the test can decode them after the call has ended. An empty buffer is not
// asked for its first byte and gives an empty vector.
bool RecordCacheFile(String const& sPath, Buffer const& oData, void*) {
  unsigned char const* p = oData.GetDataSize() ? oData.GetDataAt(0) : nullptr;
  gCache.push_back({sPath.GetBuffer(), std::vector<unsigned char>(p, p + oData.GetDataSize())});
  return true;
}

// A pixel's four bytes R, G, B, A, as the map keeps them.
std::vector<int> BytesOf(unsigned int iPixel) {
  // Reads in memory order through a character pointer, which the language allows for any object. A
  // GFXColor written as 0x11223344 comes out as 0x11, 0x22, 0x33, 0x44, red first.
  unsigned char const* p = reinterpret_cast<unsigned char const*>(&iPixel);
  return {p[0], p[1], p[2], p[3]};
}

class GFXPixelMapTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    gCache.clear();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    oTemp.MakeFolder("work/Resources/PixelMaps");
    pDevice = oKernel.GetGraphicsDevice();
    pFactory = oKernel.GetResourceFactory();
    pMap = static_cast<GFXPixelMap*>(pFactory->CreatePersistantResource(Resource::kTypePixelMap, "Canvas"));
    ASSERT_NE(pMap, nullptr);
  }
  void TearDown() override {
    if (pMap) pMap->Release();
    oKernel.SetCacheCreateFileCallback(nullptr, nullptr);
    KernelTest::TearDown();
  }
  // An open device and a locked map of that size, all black and transparent.
  void OpenAndLock(unsigned short w, unsigned short h) {
    // An ASSERT that fails here leaves just this helper and not the test that called it. Warnings
    // given while the device opens are dropped, so later checks count just what came afterwards.
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    gWarnings.clear();
    ASSERT_TRUE(pMap->Resize(w, h));
    ASSERT_TRUE(pMap->Lock());
  }
  std::vector<int> Pixel(unsigned int x, unsigned int y) const { return BytesOf(pMap->GetPixels()[x + y * pMap->GetWidth()]); }
  // The positions of the pixels that are not 0.
  std::vector<std::pair<unsigned int, unsigned int>> Drawn() const {
    // Goes through the map row by row, so expected lists have to be ordered by y and then x,
    // whatever the order of drawing. A pixel drawn as all zero is not listed.
    std::vector<std::pair<unsigned int, unsigned int>> aDrawn;
    for (unsigned int y = 0; y < pMap->GetHeight(); ++y)
      for (unsigned int x = 0; x < pMap->GetWidth(); ++x)
        if (pMap->GetPixels()[x + y * pMap->GetWidth()] != 0) aDrawn.emplace_back(x, y);
    return aDrawn;
  }

  Testing::TempFolder oTemp;
  GFXDevice* pDevice = nullptr;
  ResourceFactory* pFactory = nullptr;
  GFXPixelMap* pMap = nullptr;
};

TEST_F(GFXPixelMapTest, TheFileKeepsTheSizeAndTheMapNeedsADeviceToBeDrawnOn) {
  EXPECT_FALSE(pMap->Resize(16, 8)) << "no device yet";
  // The tag's length, the tag, version 1, a four-byte 7, then the width 16 and the height 8 in two
  // bytes each. The length 16 is passed because the string holds zeros, where a plain literal
  // would end.
  oTemp.Write("work/Resources/PixelMaps/Canvas.pmp", std::string("\3\0\0\0PMP\1\7\0\0\0\x10\0\x08\0", 16));
  ASSERT_TRUE(pMap->Reload());
  // Reload succeeds and takes the size from the file even without a device; the texture is what is
  // missing, so Lock still fails.
  EXPECT_EQ(pMap->GetWidth(), 16);
  EXPECT_EQ(pMap->GetHeight(), 8);
  EXPECT_FALSE(pMap->Lock()) << "the texture is not made";
  pMap->SetModified(true);
  ASSERT_TRUE(pMap->Save());
  EXPECT_FALSE(pMap->HasBeenModified());
  EXPECT_EQ(oTemp.Read("work/Resources/PixelMaps/Canvas.pmp"), std::string("\3\0\0\0PMP\1\7\0\0\0\x10\0\x08\0", 16));

  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  unsigned int const iLive = pDevice->GetHardwareTextures2D().GetCount();
  // Reloading makes a texture of its own for the map.
  ASSERT_TRUE(pMap->Reload());
  EXPECT_NE(pMap->GetTexture(), nullptr);
  EXPECT_EQ(pMap->GetTexture()->GetWidth(), 16);
  EXPECT_EQ(pMap->GetTexture()->GetUsage(), GFXTexture::kUsageDynamic);
  EXPECT_EQ(pDevice->GetHardwareTextures2D().GetCount(), iLive + 1);
  EXPECT_TRUE(pMap->Lock());
}

TEST_F(GFXPixelMapTest, ResizingZeroesTheNewPixelsAndKeepsTheOld) {
  OpenAndLock(4, 4);
  pMap->SetPixel(0, 0, GFXColor(0x11223344u));
  pMap->Unlock();
  // With the width going from 4 to 32, a pixel's index changes in each row but the first, so
  // growing cannot be a plain copy of the old block.
  ASSERT_TRUE(pMap->Resize(32, 32));
  EXPECT_EQ(Pixel(0, 0), (std::vector<int>{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(Drawn().size(), 1u) << "every pixel added is 0";
  ASSERT_TRUE(pMap->Resize(2, 2));
  EXPECT_EQ(Pixel(0, 0), (std::vector<int>{0x11, 0x22, 0x33, 0x44}));
  unsigned short iMinX, iMinY, iMaxX, iMaxY;
  // The maximum is one past the last pixel, so a whole 2 x 2 map is 0, 0, 2, 2.
  pMap->GetDirtyRectangle(iMinX, iMinY, iMaxX, iMaxY);
  EXPECT_EQ(std::vector<int>({iMinX, iMinY, iMaxX, iMaxY}), (std::vector<int>{0, 0, 2, 2})) << "all of it changed";
}

TEST_F(GFXPixelMapTest, PixelsOutsideTheMapAreNeverWritten) {
  OpenAndLock(16, 16);
  // Index 20 is inside the 256 pixels, so a check of the index alone would let this through; x and
  // y have to be checked each by itself.
  pMap->SetPixel(20, 0, GFXColor(0xFFFFFFFFu));   // would land on (4, 1)
  pMap->SetPixel(0, 16, GFXColor(0xFFFFFFFFu));   // past the last pixel
  pMap->SetPixel(65535, 65535, GFXColor(0xFFFFFFFFu));
  EXPECT_TRUE(Drawn().empty());
  pMap->SetPixel(15, 15, GFXColor(0x01020304u));
  EXPECT_EQ(Pixel(15, 15), (std::vector<int>{1, 2, 3, 4}));
  pMap->Unlock();
  pMap->SetPixel(1, 1, GFXColor(0xFFFFFFFFu));
  EXPECT_EQ(Drawn().size(), 1u) << "not without the lock";
}

// A map reloaded while locked to a size it cannot make keeps that size but not its lock: its pixels
// are still those of the old size.
TEST_F(GFXPixelMapTest, AMapReloadedToASizeItCannotMakeIsNoLongerLocked) {
  OpenAndLock(4, 4);
  oTemp.Write("work/Resources/PixelMaps/Canvas.pmp", std::string("\3\0\0\0PMP\1\0\0\0\0\xFF\xFF\x01\0", 16));
  // The file asks for 65535 x 1 pixels. Reload returns true because the size could be read, so its
  // result does not tell whether the map can be drawn on; Lock does.
  ASSERT_TRUE(pMap->Reload());
  EXPECT_EQ(pMap->GetWidth(), 65535);
  EXPECT_FALSE(pMap->IsLocked());
  // These positions fit the new width but lie past the 16 pixels of the 4 x 4 map, so limiting
  // them to the width would not help: the missing lock is what keeps the writes out.
  pMap->SetPixel(100, 0, GFXColor(0xFFFFFFFFu));
  pMap->DrawPoint(200, 0);
  pMap->DrawLine(0, 0, 300, 0);
  pMap->Unlock();
  EXPECT_FALSE(pMap->Lock());
}

TEST_F(GFXPixelMapTest, EachBlendModeWritesItsOwnWay) {
  OpenAndLock(2, 1);
  struct Case {
    char const* pWhat;
    unsigned char iMode;
    unsigned int iOld, iNew;
    std::vector<int> aResult;
  };
  // Decal moves the old colour towards the new by alpha / 255: 200 + (0 - 200) * 100 / 255 is 200
  // - 78, so 122, with the 78.4 cut toward zero. Multiply gives 0x80 * 0xFF / 255 = 128, and add
  // gives 200 + 100, capped at 255.
  Case const aCases[] = {
      {"decal, half white over black keeps the alpha", GFXPixelMap::kBlendModeDecal, 0x000000FFu, 0xFFFFFF80u,
       {128, 128, 128, 255}},
      {"decal, transparent changes nothing", GFXPixelMap::kBlendModeDecal, 0x10203040u, 0xFFFFFF00u, {16, 32, 48, 64}},
      {"decal, opaque replaces the colour only", GFXPixelMap::kBlendModeDecal, 0x10203040u, 0x80808080u + 0x7F,
       {128, 128, 128, 64}},
      {"decal, darker: the share rounds toward zero", GFXPixelMap::kBlendModeDecal, 0xC8C8C8FFu, 0x00000064u,
       {122, 122, 122, 255}},
      {"replace", GFXPixelMap::kBlendModeReplace, 0x10203040u, 0x01020304u, {1, 2, 3, 4}},
      {"multiply", GFXPixelMap::kBlendModeMultiply, 0xFF80FF00u, 0x80FF00FFu, {128, 128, 0, 0}},
      {"add, capped", GFXPixelMap::kBlendModeAdd, 0xC8640AFFu, 0x64646464u, {255, 200, 110, 255}},
      {"an unknown mode writes nothing", 4, 0x10203040u, 0xFFFFFFFFu, {16, 32, 48, 64}},
  };
  // The brush is set by name before it exists. The name is looked up when a point is drawn, so
  // each round can make "dot" anew and the pen uses the latest.
  pMap->SetPenBrush("dot");
  pMap->SetPenMode(GFXPixelMap::kPenModeBrush);
  for (Case const& oCase : aCases) {
    // A one-pixel brush of the new colour, stamped with an opaque white pen: the blend alone decides.
    pMap->SetBlendMode(GFXPixelMap::kBlendModeReplace);
    // The two pixels of the map have a job each: (0, 0) holds the colour the brush is cut from and
    // (1, 0) the old colour to draw over. Both are written before the mode under test is set.
    pMap->SetPixel(0, 0, GFXColor(oCase.iNew));
    ASSERT_TRUE(pMap->CreateBrushFromRectangle("dot", 0, 0, 0, 0));
    pMap->SetPixel(1, 0, GFXColor(oCase.iOld));
    pMap->SetBlendMode(oCase.iMode);
    pMap->DrawPoint(1, 0);
    EXPECT_EQ(Pixel(1, 0), oCase.aResult) << oCase.pWhat;
  }
  // A solid point replaces whatever the blend mode.
  pMap->SetPenMode(GFXPixelMap::kPenModeSolid);
  pMap->SetPenColor(GFXColor(0x0A0B0C0Du));
  pMap->SetBlendMode(GFXPixelMap::kBlendModeAdd);
  pMap->DrawPoint(1, 0);
  EXPECT_EQ(Pixel(1, 0), (std::vector<int>{10, 11, 12, 13}));
}

TEST_F(GFXPixelMapTest, PointsLinesAndRectanglesLandOnTheirPixels) {
  OpenAndLock(256, 256);
  using Points = std::vector<std::pair<unsigned int, unsigned int>>;
  // DrawPoint limits a position to the map, where SetPixel drops one outside it.
  pMap->DrawPoint(500, 500);
  EXPECT_EQ(Drawn(), (Points{{255, 255}}));
  ASSERT_TRUE(pMap->Resize(8, 8));
  ASSERT_TRUE(pMap->Lock());
  pMap->SetPixels(std::vector<unsigned int>(64, 0).data());
  // A flat line has one pixel per column: y rises by half a pixel a step and is cut down, so x = 1
  // stays on row 0 and x = 3 on row 1.
  pMap->DrawLine(0, 0, 4, 2);
  EXPECT_EQ(Drawn(), (Points{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
  pMap->SetPixels(std::vector<unsigned int>(64, 0).data());
  pMap->DrawLine(6, 7, 5, 0);  // steep, upwards
  EXPECT_EQ(Drawn(), (Points{{5, 0}, {5, 1}, {5, 2}, {5, 3}, {6, 4}, {6, 5}, {6, 6}, {6, 7}}));

  // A half-white outline over black: sides at 128, the corners blended twice.
  pMap->SetPixels(std::vector<unsigned int>(64, 0).data());
  pMap->SetPenColor(GFXColor(0xFFFFFF80u));
  // The corners come in reverse order and still give the same rectangle. A side gets 255 * 128 /
  // 255 = 128; a corner belongs to two sides, and its second blend adds 127 * 128 / 255 = 63,
  // which makes 191.
  pMap->DrawRectangle(5, 4, 1, 1);
  EXPECT_EQ(Pixel(3, 1)[0], 128);
  EXPECT_EQ(Pixel(1, 2)[0], 128);
  for (auto [x, y] : Points{{1, 1}, {5, 1}, {1, 4}, {5, 4}}) EXPECT_EQ(Pixel(x, y)[0], 128 + (128 * 127) / 255) << x << "," << y;
  EXPECT_EQ(Pixel(3, 2)[0], 0) << "no fill";
  pMap->SetFillMode(GFXPixelMap::kFillModeSolid);
  // This is 0x280000FF, an opaque red of 40. The blend keeps the alpha of the pixel drawn over, so
  // 0 is expected below although the fill colour's own alpha is 255.
  pMap->SetFillColor(GFXColor(0x000000FFu + (40u << 24)));
  pMap->SetPenMode(GFXPixelMap::kPenModeNone);
  pMap->SetPixels(std::vector<unsigned int>(64, 0).data());
  pMap->DrawRectangle(2, 2, 200, 3);
  EXPECT_EQ(Pixel(7, 3), (std::vector<int>{40, 0, 0, 0})) << "the corners limited to the map";
  EXPECT_EQ(Pixel(1, 3), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(GFXPixelMapTest, ThePenFormsDrawWhateverThePenModeAndTheDispatchersFollowIt) {
  OpenAndLock(8, 8);
  pMap->SetBlendMode(GFXPixelMap::kBlendModeReplace);
  pMap->SetPixel(0, 0, GFXColor(0xFF0000FFu));
  ASSERT_TRUE(pMap->CreateBrushFromRectangle("dot", 0, 0, 0, 0));
  using Points = std::vector<std::pair<unsigned int, unsigned int>>;
  struct Case {
    char const* pWhat;
    unsigned char iPenMode;
    char const* pPenBrush;
    void (*pDraw)(GFXPixelMap&);
    Points aDrawn;
    std::vector<int> aDirty;  // min x, min y, max x, max y; empty is (8, 8, 0, 0)
  };
  // The maximum is exclusive: the point at (7, 1) gives 7, 1, 8, 2. An unchanged map has its
  // minimum at 8 and its maximum at 0, so whatever pixel comes first can move both.
  Case const aCases[] = {
      {"solid point, limited to the map", GFXPixelMap::kPenModeNone, "",
       [](GFXPixelMap& m) { m.DrawPoint_Solid(500, 1); }, {{7, 1}}, {7, 1, 8, 2}},
      {"brush point", GFXPixelMap::kPenModeNone, "dot", [](GFXPixelMap& m) { m.DrawPoint_Brush(3, 3); }, {{3, 3}},
       {3, 3, 4, 4}},
      {"brush point without a brush of that name", GFXPixelMap::kPenModeSolid, "none",
       [](GFXPixelMap& m) { m.DrawPoint_Brush(3, 3); }, {}, {8, 8, 0, 0}},
      {"solid line, its end limited", GFXPixelMap::kPenModeNone, "",
       [](GFXPixelMap& m) { m.DrawLine_Solid(0, 0, 300, 0); }, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}},
       {0, 0, 8, 1}},
      {"brush line", GFXPixelMap::kPenModeNone, "dot", [](GFXPixelMap& m) { m.DrawLine_Brush(1, 2, 1, 4); },
       {{1, 2}, {1, 3}, {1, 4}}, {1, 2, 2, 5}},
      {"brush line without a pen brush", GFXPixelMap::kPenModeBrush, "",
       [](GFXPixelMap& m) { m.DrawLine_Brush(1, 2, 1, 4); }, {}, {8, 8, 0, 0}},
      {"a line with no pen changes nothing, so nothing is sent", GFXPixelMap::kPenModeNone, "dot",
       [](GFXPixelMap& m) { m.DrawLine(0, 0, 7, 7); }, {}, {8, 8, 0, 0}},
      {"a line with the brush pen goes to the brush form", GFXPixelMap::kPenModeBrush, "dot",
       [](GFXPixelMap& m) { m.DrawLine(5, 6, 6, 6); }, {{5, 6}, {6, 6}}, {5, 6, 7, 7}},
      {"a point with the solid pen goes to the solid form", GFXPixelMap::kPenModeSolid, "dot",
       [](GFXPixelMap& m) { m.DrawPoint(2, 5); }, {{2, 5}}, {2, 5, 3, 6}},
  };
  for (Case const& oCase : aCases) {
    // Clearing counts as a change as well, so it has to be followed by Unlock and Lock; without
    // them the rectangle would take in the whole map and not just what the case draws.
    pMap->SetPixels(std::vector<unsigned int>(64, 0).data());
    pMap->Unlock();  // sends the pixels and forgets the changes
    ASSERT_TRUE(pMap->Lock());
    pMap->SetPenMode(oCase.iPenMode);
    pMap->SetPenBrush(oCase.pPenBrush);
    oCase.pDraw(*pMap);
    EXPECT_EQ(Drawn(), oCase.aDrawn) << oCase.pWhat;
    unsigned short iMinX, iMinY, iMaxX, iMaxY;
    pMap->GetDirtyRectangle(iMinX, iMinY, iMaxX, iMaxY);
    EXPECT_EQ(std::vector<int>({iMinX, iMinY, iMaxX, iMaxY}), oCase.aDirty) << oCase.pWhat;
  }
}

TEST_F(GFXPixelMapTest, BrushesAreCutFromTheMapStampedAndTiled) {
  OpenAndLock(8, 8);
  // The reds are 0x10 and 0x20 in the first row, 0x30 and 0x40 in the second, so one red value is
  // enough to tell which brush pixel landed somewhere.
  for (unsigned int y = 0; y < 2; ++y)
    for (unsigned int x = 0; x < 2; ++x) pMap->SetPixel(x, y, GFXColor(((x + 2 * y + 1) * 0x10u << 24) | 0xFFu));
  EXPECT_FALSE(pMap->CreateBrushFromRectangle("", 0, 0, 1, 1));
  ASSERT_TRUE(pMap->CreateBrushFromRectangle("b", 1, 1, 0, 0));
  EXPECT_EQ(pMap->GetBrushCount(), 1u);
  ASSERT_NE(pMap->GetBrushWidth("b"), nullptr);
  EXPECT_EQ(*pMap->GetBrushWidth("b"), 2);
  EXPECT_EQ(pMap->GetBrushHeight("none"), nullptr);
  // An origin beyond the brush is limited to its last pixel, here (1, 1), on which the stamps
  // below rely.
  pMap->SetBrushOrigin("b", 100, 100);
  EXPECT_EQ(*pMap->GetBrushOriginX("b"), 1);
  EXPECT_EQ(*pMap->GetBrushOriginY("b"), 1);

  // Stamped with its origin on (7, 7), it covers (6, 6) to (7, 7).
  pMap->SetPixels(std::vector<unsigned int>(64, 0).data());
  pMap->SetBlendMode(GFXPixelMap::kBlendModeReplace);
  pMap->SetPenMode(GFXPixelMap::kPenModeBrush);
  pMap->SetPenBrush("b");
  pMap->DrawPoint(7, 7);
  EXPECT_EQ(Pixel(6, 6), (std::vector<int>{0x10, 0, 0, 255}));
  EXPECT_EQ(Pixel(7, 7), (std::vector<int>{0x40, 0, 0, 255}));
  // Stamped past the map, only its first pixel lands, on the last column and row.
  pMap->SetPixels(std::vector<unsigned int>(64, 0).data());
  // The brush's corner is limited and not the point: 500 - 1 is 499, brought back to 7. Had the
  // point been limited to 7 first, the brush would cover (6, 6) to (7, 7) as before.
  pMap->DrawPoint(500, 500);
  EXPECT_EQ(Drawn(), (std::vector<std::pair<unsigned int, unsigned int>>{{7, 7}}));
  EXPECT_EQ(Pixel(7, 7), (std::vector<int>{0x10, 0, 0, 255}));
  // A pen colour other than white tints the brush.
  pMap->SetPenColor(GFXColor(0x808080FFu));
  // Each brush value is multiplied by the pen's: 0x10 * 0x80 / 255 is 8. With the origin (1, 1) on
  // (1, 1), brush pixel (0, 0) lands on (0, 0).
  pMap->DrawPoint(1, 1);
  EXPECT_EQ(Pixel(0, 0)[0], 0x08);
  // Tiled by the fill, shifted by the origin.
  pMap->SetPenMode(GFXPixelMap::kPenModeNone);
  pMap->SetFillMode(GFXPixelMap::kFillModeBrush);
  pMap->SetFillBrush("b");
  // The origin shifts the pattern by one, so (0, 4) takes brush pixel (1, 1), which is 0x40, and
  // the next takes (0, 1), which is 0x30.
  pMap->DrawRectangle(0, 4, 3, 4);
  std::vector<int> aRow;
  for (unsigned int x = 0; x < 4; ++x) aRow.push_back(Pixel(x, 4)[0]);
  EXPECT_EQ(aRow, (std::vector<int>{0x40, 0x30, 0x40, 0x30}));
  pMap->DestroyBrush("b");
  EXPECT_EQ(pMap->GetBrushCount(), 0u);
}

TEST_F(GFXPixelMapTest, BrushesComeFromTextureFilesButNotFromCompressedDDS) {
  OpenAndLock(8, 8);
  Testing::Bytes const aPixels = Testing::Pattern(3, 2, 3);
  Testing::Bytes const aTGA = Testing::MakeTGA(3, 2, 3, aPixels, true, false);
  oTemp.Write("work/Resources/Textures/Stamp.tga", std::string(aTGA.begin(), aTGA.end()));
  ASSERT_TRUE(pMap->CreateBrushFromTexture("s", "Stamp"));
  GFXPixelMap::Brush const* pBrush = pMap->GetBrush("s");
  ASSERT_NE(pBrush, nullptr);
  ASSERT_EQ(pBrush->aPixels.GetCount(), 6u);
  EXPECT_EQ(BytesOf(pBrush->aPixels[4]), (std::vector<int>{aPixels[12], aPixels[13], aPixels[14], 255}));
  EXPECT_FALSE(pMap->CreateBrushFromTexture("t", "Missing"));
  EXPECT_FALSE(pMap->CreateBrushFromTexture("t", "../Stamp"));

  // The .tga is still there, but the .ddz of the same name is preferred, and its failure does not
  // fall back on the .tga.
  oTemp.Write("work/Resources/Textures/Stamp.ddz", "DDZ ");
  EXPECT_FALSE(pMap->CreateBrushFromTexture("s", "Stamp"));
  EXPECT_EQ(CountOf(gWarnings, "0:Could not open file '" + oTemp.Path("work/Resources/Textures/Stamp.ddz") +
                                   "' : unhandled compression type"),
            1);
}

// A header is checked against the fewest bytes its pixels can take before the picture is allocated:
// files that are exactly that small still make brushes.
TEST_F(GFXPixelMapTest, BrushesComeFromTheSmallestFilesThatHoldTheirPixels) {
  OpenAndLock(8, 8);
  // One run-length packet of 128 equal pixels.
  Testing::Bytes const aTGA = Testing::MakeTGA(16, 8, 4, Testing::Bytes(16 * 8 * 4, 0x7F), true, false);
  // 18 bytes of header, one packet byte and one pixel of 4 bytes: 23 bytes for 128 pixels, the
  // longest run a TGA packet can hold.
  ASSERT_EQ(aTGA.size(), 18u + 1u + 4u);
  oTemp.Write("work/Resources/Textures/Run.tga", std::string(aTGA.begin(), aTGA.end()));
  ASSERT_TRUE(pMap->CreateBrushFromTexture("r", "Run"));
  EXPECT_EQ(pMap->GetBrush("r")->aPixels.GetCount(), 128u);
  // One DXT1 block of 8 bytes for 4 x 4 pixels.
  Testing::Bytes const aDDS = Testing::MakeDDS(4, 4, 1, Testing::kDDSDXT1, Testing::Bytes(8, 0x55));
  oTemp.Write("work/Resources/Textures/Block.dds", std::string(aDDS.begin(), aDDS.end()));
  ASSERT_TRUE(pMap->CreateBrushFromTexture("d", "Block"));
  EXPECT_EQ(pMap->GetBrush("d")->aPixels.GetCount(), 16u);
  // A side more than the bytes can hold is refused, and leaves no brush.
  Testing::Bytes aTall = aDDS;
  // Offset 12 holds the height in a DDS file. A 4 x 8 picture needs two blocks, 16 bytes, and the
  // file has just 8.
  Testing::Put32(aTall, 12, 8);
  oTemp.Write("work/Resources/Textures/Tall.dds", std::string(aTall.begin(), aTall.end()));
  EXPECT_FALSE(pMap->CreateBrushFromTexture("t", "Tall"));
  EXPECT_EQ(pMap->GetBrush("t"), nullptr);
}

// Pixels a file declares are made only up to the largest decoded size: a brush from a texture file
// and a map's own size, 16 x 8 pixels of 4 bytes both, at the bound and one byte past it.
TEST_F(GFXPixelMapTest, BrushesAndMapsPastTheLargestDecodedSizeAreRefused) {
  OpenAndLock(8, 8);
  pMap->Unlock();
  Testing::Bytes const aTGA = Testing::MakeTGA(16, 8, 4, Testing::Bytes(16 * 8 * 4, 0x7F), true, false);
  oTemp.Write("work/Resources/Textures/Run.tga", std::string(aTGA.begin(), aTGA.end()));
  oTemp.Write("work/Resources/PixelMaps/Canvas.pmp", std::string("\3\0\0\0PMP\1\7\0\0\0\x10\0\x08\0", 16));
  for (unsigned int iBound : {512u, 511u}) {
    SCOPED_TRACE(iBound);
    Testing::ScopedDecodedSizeBound oBound(iBound);
    gWarnings.clear();
    bool const bAllowed = iBound == 512;
    EXPECT_EQ(pMap->CreateBrushFromTexture("r", "Run"), bAllowed);
    EXPECT_EQ(pMap->GetBrush("r") != nullptr, bAllowed);
    // Without this the brush of the first round would still be found in the second, where making
    // it fails.
    pMap->DestroyBrush("r");
    ASSERT_TRUE(pMap->Reload());
    EXPECT_EQ(pMap->GetWidth() * 100 + pMap->GetHeight(), 1608) << "the size read is kept";
    EXPECT_EQ(pMap->Lock(), bAllowed) << "the texture and the pixels are made";
    pMap->Unlock();
    std::vector<std::string> aExpected;
    if (!bAllowed) {
      aExpected = {"3:Image too large (512 bytes, more than the 511 allowed) : '" +
                       oTemp.Path("work/Resources/Textures/Run.tga") + "'",
                   "3:Image too large (512 bytes, more than the 511 allowed) : 'Canvas'"};
    }
    EXPECT_EQ(gWarnings, aExpected);
  }
}

TEST_F(GFXPixelMapTest, FiltersWorkOnEveryByteAndReachTheTextureAtTheUnlock) {
  OpenAndLock(4, 4);
  pMap->SetPixels(std::vector<unsigned int>(16, 0x64646464u).data());
  pMap->Unlock();
  ASSERT_TRUE(pMap->Lock());
  {
    Testing::RecordingGL oGL;
    pMap->Unlock();
    EXPECT_TRUE(oGL.aCalls.empty()) << "nothing changed, nothing sent";
  }
  ASSERT_TRUE(pMap->Lock());
  pMap->ApplyFilterBox(0);
  pMap->ApplyFilterBox(1);
  std::vector<unsigned int> aPixels(pMap->GetPixels(), pMap->GetPixels() + 16);
  for (unsigned int iPixel : aPixels) EXPECT_EQ(iPixel, aPixels[0]) << "a uniform map stays uniform";
  EXPECT_NEAR(BytesOf(aPixels[0])[3], 100, 1);
  // Equal neighbours cancel out to 0, which leaves nothing around the pixel set next. Index 5 is
  // (1, 1) in a map 4 wide, away from the edges.
  pMap->ApplyFilterLaplace();
  EXPECT_EQ(BytesOf(pMap->GetPixels()[5]), (std::vector<int>{0, 0, 0, 0})) << "no edges";
  pMap->SetPixel(1, 1, GFXColor(0x40404040u));
  // The pixel is 0x40, 64, with zeros around it, so nothing is taken away from its doubled value,
  // 128.
  pMap->ApplyFilterSharpen();
  EXPECT_NEAR(BytesOf(pMap->GetPixels()[5])[0], 128, 1) << "twice the pixel, nothing around it";
  {
    Testing::RecordingGL oGL;
    pMap->Unlock();
    EXPECT_EQ(oGL.CountOf("glTexSubImage2D"), 1);
  }
}

TEST_F(GFXPixelMapTest, ExportsGoToTheCacheAndReloadTheTextureShown) {
  oKernel.SetCacheCreateFileCallback(&RecordCacheFile, nullptr);
  // A noisy map: every row a packet header per 128 pixels more than its pixels.
  OpenAndLock(1024, 64);
  // A fixed start value gives the same noise in each run, and the unsigned product may wrap
  // around. Values that keep changing leave no runs to pack, so a row of 1024 pixels takes 8
  // packets and 4096 + 8 bytes, more than the pixels alone.
  std::vector<unsigned int> aNoise(1024 * 64);
  unsigned int x = 12345;
  for (unsigned int& iPixel : aNoise) iPixel = (x = x * 1103515245u + 12345u);
  pMap->SetPixels(aNoise.data());
  pMap->Unlock();
  // Made under the name exported to, so the export has a texture to reload. The callback records
  // the file and writes nothing to disk, so that reload fails with the warning counted below.
  auto* pShown = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "shot"));
  ASSERT_NE(pShown, nullptr);
  ASSERT_TRUE(pMap->SaveToTexture("shot", 0, 0));
  ASSERT_EQ(gCache.size(), 1u);
  EXPECT_EQ(gCache[0].sPath, "Resources/Textures/shot.tga");
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load texture 'shot'"), 1) << "the texture shown was reloaded";
  std::vector<unsigned char> aDecoded(aNoise.size() * 4);
  ASSERT_TRUE(ImageUtils::DecompressTGA(gCache[0].aBytes.data(), static_cast<unsigned int>(gCache[0].aBytes.size()), 1024,
                                        64, aDecoded.data()));
  EXPECT_EQ(0, std::memcmp(aDecoded.data(), aNoise.data(), aDecoded.size())) << "the pixels, bottom row first";
  EXPECT_FALSE(pMap->IsLocked());
  pShown->Release();

  // The capital extension is accepted and kept in the path. JPEG changes pixel values, so the
  // picture is checked by its header and not by its pixels.
  ASSERT_TRUE(pMap->SaveToTexture("photo.JPG", 0, 0));
  ASSERT_EQ(gCache.size(), 2u);
  EXPECT_EQ(gCache[1].sPath, "Resources/Textures/photo.JPG");
  unsigned int w = 0, h = 0;
  EXPECT_TRUE(ImageUtils::ReadHeaderInfosJPG(gCache[1].aBytes.data(), static_cast<unsigned int>(gCache[1].aBytes.size()), w, h));
  EXPECT_EQ(w, 1024u);
  EXPECT_FALSE(pMap->SaveToTexture("paint.bmp", 0, 0));
  EXPECT_EQ(gCache.size(), 2u);
  oKernel.SetCacheCreateFileCallback(nullptr, nullptr);
  EXPECT_FALSE(pMap->SaveToTexture("shot", 0, 0)) << "no cache";
}

}  // namespace
}  // namespace Veldra::EngineCore
