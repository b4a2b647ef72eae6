// The texture resource on the device of the test display (Mesa's llvmpipe), in both branches: creation
// from memory with its mip chain, rectangle textures, compression and the software branch's refusal of
// sides that are not powers of two; the depth and colour shortcuts; updates; the image files found by
// name in both kernel modes; and JPEG textures decoding on their thread, collected, reloaded or
// destroyed mid-decode, or failing.

#include "LowLevel/Graphics/GFXTexture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "EditionLevel/EditionData.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/ImageFiles.h"
#include "Support/RecordingGL.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using KernelTesting::CountOf;
using KernelTesting::gWarnings;
using Testing::Bytes;

// Drives texture creation, loading and updating on a real device and checks the state each call
// leaves. Every test starts with a player-mode kernel whose work path is the temp folder's "work"
// and must open the device itself in the branch it needs. Make and Get hand out textures and
// record them in aHeld, which TearDown empties, so no test releases one. Expectations on gWarnings
// count from Open, which clears that list. Files must be written before the Get or CreateFromFile
// that reads them, and JPEG textures also need CollectPending before their size can be checked.
class GFXTextureTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oTemp.IsValid());
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    // The tests write their files to "work/Resources/Textures/" in the temp folder and load them
    // by bare name through this path.
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    // Both pointers belong to the kernel; the fixture only borrows them and never releases them.
    pDevice = oKernel.GetGraphicsDevice();
    pFactory = oKernel.GetResourceFactory();
  }
  void TearDown() override {
    // One Release for each texture recorded, before the base teardown runs. Pointers got from
    // SearchResource or GetDummyTexture are not recorded, so they get no Release here.
    for (GFXTexture* pTexture : aHeld) pTexture->Release();
    // The mode is a static setting that outlives the fixture, and the file search test leaves it
    // on editor. Without this line the next test in the process could start in the wrong mode.
    KernelSettings::SetMode(KernelSettings::kModePlayer);
    KernelTest::TearDown();
  }

  // The device's start logs what the display lacks: the texture's own warnings are kept apart.
  bool Open(bool bSoftware) {
    // The result is kept before the warnings are cleared, so callers can still assert on it.
    bool bOpen = pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, bSoftware);
    gWarnings.clear();
    return bOpen;
  }

  // A new, empty texture that has no name in the factory. The fixture holds its reference, so the
  // caller must not release it. A null is returned but not recorded, which keeps the loop in
  // TearDown free of null checks.
  GFXTexture* Make() {
    GFXTexture* pTexture = GFXTexture::CreateTemporary();
    if (pTexture) aHeld.push_back(pTexture);
    return pTexture;
  }
  // A texture of the factory, loaded by name; null when it did not load.
  GFXTexture* Get(char const* pName) {
    auto* pTexture = static_cast<GFXTexture*>(pFactory->GetResource(Resource::kTypeTexture, pName));
    if (pTexture) aHeld.push_back(pTexture);
    return pTexture;
  }
  // Flushes the pending list until nothing is pending (a decode of the sizes here takes milliseconds).
  bool CollectPending() {
    // Each flush returns how many resources are still pending. The sleep gives the decoding
    // threads time between flushes, and the cap of 2000 rounds of 5 ms makes a stuck decode give
    // up after about 10 seconds instead of hanging the run.
    for (int i = 0; i < 2000 && pFactory->FlushPendingResources() != 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked again because the loop also ends when its rounds run out; that case must come back as
    // false.
    return pFactory->GetPendingResourceCount() == 0;
  }
  // The path is relative to the temp folder, not to the work path. The string is built from a pair
  // of iterators so that zero bytes inside the image data are kept.
  void WriteFile(std::string const& sRelative, Bytes const& aBytes) {
    oTemp.Write(sRelative, std::string(aBytes.begin(), aBytes.end()));
  }
  // The folder is made first because the JPEG writer is given a plain path. A failing ASSERT in
  // here only leaves this helper: the calling test goes on and fails later, when it looks for the
  // file.
  void WriteJPG(std::string const& sRelative, unsigned int w, unsigned int h) {
    oTemp.MakeFolder(std::filesystem::path(sRelative).parent_path().string());
    Bytes const aPixels = Testing::Pattern(w, h, 3);
    ASSERT_TRUE(ImageUtils::WriteJPG(oTemp.Path(sRelative).c_str(), w, h, 3, aPixels.data(), 90, false));
  }

  Testing::TempFolder oTemp;
  GFXDevice* pDevice = nullptr;
  ResourceFactory* pFactory = nullptr;
  // Kept in order of creation. Some tests pick a texture by its position, from the front or
  // counted from the back, so an extra Make or Get between can change which one they pick.
  std::vector<GFXTexture*> aHeld;
};

// Each row of the table makes its own texture and compares what the device ended up with. The
// first row's texture is then made again, refused and emptied, so the later steps depend on the
// state left by the earlier ones.
TEST_F(GFXTextureTest, CreationFromMemoryMakesTheChainKeepsRectanglesWholeAndCompressesWhenAllowed) {
  ASSERT_TRUE(Open(false));
  Caps const& oCaps = *pDevice->GetCaps();
  ASSERT_TRUE(oCaps.Has(Caps::kRectangleTextures) && oCaps.Has(Caps::kCompressedTextures) && oCaps.Has(Caps::kMipmaps))
      << "llvmpipe's hardware branch";
  // One buffer serves every row, so it must cover the largest: 300 x 256 x 4 is 307200 bytes, and
  // 256 x 256 in four channels needs 262144.
  Bytes const aPixels = Testing::Pattern(300, 256, 4);
  struct Case {
    char const* pWhat;
    GFXTexture::Format eFormat;
    unsigned short iWidth, iHeight;
    bool bData;
    // The number of levels asked for. 0 means the whole chain when there is data and both sides
    // are powers of two; a number above the chain's length is cut down, as 12 becomes 3 for 4 x 4.
    unsigned char iLevels;
    bool bCompress;
    // The format expected after creation, which differs from eFormat only where compression was
    // asked for and the size allows it.
    GFXTexture::Format eOnDevice;
    // The longer side decides the length of a whole chain: 256 x 128 halves from 256 down to 1 in
    // 9 levels, and 1 x 64 takes 7.
    unsigned int iMipMaps;
    bool bPowerOfTwo;
    // Bytes summed over the levels: 4 x 4 in four channels is 64 + 16 + 4 = 84, while 300 x 200 in
    // three channels has one level of 180000.
    unsigned int iMemory;
    bool bRectangle = false;  // made where the device cannot take any size as a 2D texture
  };
  Case const aCases[] = {
      {"256 x 128, the whole chain", GFXTexture::kFormatR8G8B8A8, 256, 128, true, 0, false, GFXTexture::kFormatR8G8B8A8,
       9, true, 131072 + 32768 + 8192 + 2048 + 512 + 128 + 32 + 8 + 2},
      // Each level a quarter of the one before, down to 4 bytes for 1 x 1.
      {"256 x 256, nine levels", GFXTexture::kFormatR8G8B8A8, 256, 256, true, 9, false, GFXTexture::kFormatR8G8B8A8, 9,
       true, 262144 + 65536 + 16384 + 4096 + 1024 + 256 + 64 + 16 + 4},
      {"more levels than the chain has", GFXTexture::kFormatR8G8B8A8, 4, 4, true, 12, false,
       GFXTexture::kFormatR8G8B8A8, 3, true, 64 + 16 + 4},
      {"300 x 200: a rectangle, one level", GFXTexture::kFormatR8G8B8A8, 300, 200, true, 0, false,
       GFXTexture::kFormatR8G8B8A8, 1, false, 240000, true},
      {"300 x 200 where any size is 2D: still one level", GFXTexture::kFormatR8G8B8A8, 300, 200, true, 0, false,
       GFXTexture::kFormatR8G8B8A8, 1, false, 240000},
      {"a side of 1 is a power of two", GFXTexture::kFormatR8G8B8A8, 1, 64, true, 0, false, GFXTexture::kFormatR8G8B8A8,
       7, true, 256 + 64 + 16 + 4 + 1 + 0 + 0},
      {"no data, one level", GFXTexture::kFormatR8G8B8A8, 64, 64, false, 0, false, GFXTexture::kFormatR8G8B8A8, 1, true,
       16384},
      {"colours kept as DXT1", GFXTexture::kFormatR8G8B8, 64, 64, true, 1, true, GFXTexture::kFormatDXT1, 1, true, 1536},
      {"colours with alpha kept as DXT5", GFXTexture::kFormatR8G8B8A8, 64, 64, true, 1, true, GFXTexture::kFormatDXT5, 1,
       true, 3072},
      {"a rectangle is not compressed", GFXTexture::kFormatR8G8B8, 300, 200, true, 1, true, GFXTexture::kFormatR8G8B8, 1,
       false, 180000, true},
      {"nor another size where any size is 2D", GFXTexture::kFormatR8G8B8, 300, 200, true, 1, true,
       GFXTexture::kFormatR8G8B8, 1, false, 180000},
  };
  // These are the device's own capabilities, not a copy, so a flag changed here changes how the
  // next creation behaves. The last row expects no rectangle, so the loop ends with the flag set
  // again, as the device reported it.
  Caps& oAnySize = *const_cast<Caps*>(pDevice->GetCaps());
  // Rows that expect a 2D texture of 300 x 200 need a device that really takes such sizes; setting
  // the flag on one that does not would prove nothing.
  ASSERT_TRUE(oAnySize.Has(Caps::kNonPowerOfTwoTextures));
  for (Case const& oCase : aCases) {
    // Must come before the creation, which chooses between a rectangle and a 2D texture by this
    // flag. The same 300 x 200 data appears with the flag off and on.
    oAnySize.Set(Caps::kNonPowerOfTwoTextures, !oCase.bRectangle);
    GFXTexture* pTexture = Make();
    ASSERT_NE(pTexture, nullptr);
    ASSERT_TRUE(pTexture->CreateFromMemory(oCase.eFormat, GFXTexture::kUsageStatic, oCase.iWidth, oCase.iHeight,
                                           oCase.bData ? aPixels.data() : nullptr, oCase.iLevels, oCase.bCompress, 0))
        << oCase.pWhat;
    EXPECT_EQ(pTexture->GetFormat(), oCase.eOnDevice) << oCase.pWhat;
    EXPECT_EQ(pTexture->GetMipMapCount(), oCase.iMipMaps) << oCase.pWhat;
    EXPECT_EQ(pTexture->HasPowerOfTwoSize(), oCase.bPowerOfTwo) << oCase.pWhat;
    EXPECT_EQ(pTexture->IsRectangle(), oCase.bRectangle) << oCase.pWhat;
    EXPECT_EQ(pTexture->ComputeDeviceMemoryUsed(), oCase.iMemory) << oCase.pWhat;
    // Rectangle textures are listed among the 2D ones too, so the check holds for every row.
    EXPECT_TRUE(pDevice->GetHardwareTextures2D().Search(pTexture->GetDeviceTexture())) << oCase.pWhat;
  }
  EXPECT_TRUE(gWarnings.empty());

  // Made again, a texture leaves nothing of its former self on the device.
  GFXTexture* pTexture = aHeld.front();
  unsigned int const iFormer = pTexture->GetDeviceTexture();
  unsigned int const iLive = pDevice->GetHardwareTextures2D().GetCount();
  ASSERT_TRUE(pTexture->CreateFromMemory(GFXTexture::kFormatR8G8B8A8, GFXTexture::kUsageStatic, 8, 8, nullptr, 0, false, 0));
  // The old name has gone while the count is unchanged: one texture was removed and one added.
  EXPECT_FALSE(pDevice->GetHardwareTextures2D().Search(iFormer));
  EXPECT_EQ(pDevice->GetHardwareTextures2D().GetCount(), iLive);

  // A side above the device's largest is refused silently and the texture kept as it was; a creation
  // the device refuses leaves the texture empty.
  unsigned int const iTooLarge = oCaps.iMaxTextureSize * 2;
  // Sides are passed as unsigned short. If twice the limit did not fit, the cast below would wrap,
  // 65536 becoming 0 for example, and a different refusal would be tested.
  ASSERT_LE(iTooLarge, 65535u);
  EXPECT_FALSE(pTexture->CreateFromMemory(GFXTexture::kFormatR8G8B8A8, GFXTexture::kUsageStatic,
                                          static_cast<unsigned short>(iTooLarge), 1, nullptr, 0, false, 0));
  // 8 is the width from the creation just above, which the refused call must not touch.
  EXPECT_EQ(pTexture->GetWidth(), 8);
  EXPECT_NE(pTexture->GetDeviceTexture(), 0u);
  EXPECT_TRUE(gWarnings.empty());
  // Two ways to be refused: a width of 0 in a plain format, then a valid 64 x 64 in a PVRTC
  // format. The first pass already empties the texture, so the second checks that a refusal leaves
  // an empty one empty.
  for (unsigned short iWidth : {0, 64}) {
    EXPECT_FALSE(pTexture->CreateFromMemory(iWidth ? GFXTexture::kFormatPVRTC4RGB : GFXTexture::kFormatR8G8B8A8,
                                            GFXTexture::kUsageStatic, iWidth, 64, nullptr, 0, false, 0));
    EXPECT_EQ(pTexture->GetFormat(), GFXTexture::kFormatNone);
    EXPECT_EQ(pTexture->GetWidth(), 0);
    EXPECT_EQ(pTexture->GetMipMapCount(), 0);
    EXPECT_EQ(pTexture->GetDeviceTexture(), 0u);
  }
}

// A single texture goes through all the steps, so each creation also replaces the result of the
// one before.
TEST_F(GFXTextureTest, TheSoftwareBranchRefusesRectanglesWithItsWarningAndDecodesDXT) {
  ASSERT_TRUE(Open(true));
  GFXTexture* pTexture = Make();
  // Gives the texture a size of its own first, so that the refusal that follows has something to
  // leave alone.
  ASSERT_TRUE(pTexture->CreateFromMemory(GFXTexture::kFormatR8G8B8A8, GFXTexture::kUsageStatic, 16, 16, nullptr, 0,
                                         false, 0));
  EXPECT_FALSE(pTexture->CreateFromMemory(GFXTexture::kFormatR8G8B8A8, GFXTexture::kUsageStatic, 300, 200, nullptr, 0,
                                          false, 0));
  // Compares the whole list, so a second warning, or one from the successful creation before,
  // fails as well.
  EXPECT_EQ(gWarnings, std::vector<std::string>{"0:Graphic device does not support non power of two textures"});
  EXPECT_EQ(pTexture->GetWidth(), 16) << "left as it was";

  // Without DXT on the device, blocks become the plain layout; plain colours stay plain.
  Bytes const aBlocks = Testing::Pattern(16, 16, 4);  // enough for 16 x 16 pixels in any of the formats
  struct Case {
    GFXTexture::Format eData, eOnDevice;
  };
  for (Case oCase : {Case{GFXTexture::kFormatDXT1, GFXTexture::kFormatR8G8B8},
                     Case{GFXTexture::kFormatDXT5, GFXTexture::kFormatR8G8B8A8},
                     Case{GFXTexture::kFormatR8G8B8, GFXTexture::kFormatR8G8B8}}) {
    // Compression is asked for in every case, the plain one included, to show that the request is
    // ignored here. The 0 asks for the whole chain, which for 16 x 16 is 16, 8, 4, 2, 1: five
    // levels.
    ASSERT_TRUE(pTexture->CreateFromMemory(oCase.eData, GFXTexture::kUsageStatic, 16, 16, aBlocks.data(), 0, true, 0));
    EXPECT_EQ(pTexture->GetFormat(), oCase.eOnDevice) << int(oCase.eData);
    EXPECT_EQ(pTexture->GetMipMapCount(), 5) << "levels made from the decoded picture";
  }
}

TEST_F(GFXTextureTest, ShortcutsMakeDepthAndColourTexturesAndTheDeviceItsWhiteDummy) {
  // Has to run before Open: the refusal needs a device that is not initialized yet, and Open would
  // clear the warning it leaves.
  GFXTexture* pClosed = Make();
  EXPECT_FALSE(pClosed->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), nullptr, GFXTexture::kFormatNone, false));
  EXPECT_EQ(gWarnings, std::vector<std::string>{"0:Graphic device not initialized"});

  ASSERT_TRUE(Open(false));
  GFXTexture* pDummy = nullptr;
  // The device hands out its own texture here. It is not recorded in aHeld, so the test does not
  // release it.
  ASSERT_TRUE(pDevice->GetDummyTexture(pDummy));
  EXPECT_EQ(pDummy->GetFormat(), GFXTexture::kFormatR8G8B8A8);
  EXPECT_EQ(pDummy->GetWidth(), 8);
  EXPECT_EQ(pDummy->GetHeight(), 8);
  EXPECT_EQ(pDummy->GetMipMapCount(), 1);

  struct Case {
    char const* pWhat;
    // The depth shortcuts share one signature, so a pointer to member lets a single loop call them
    // all.
    bool (GFXTexture::*pCreate)(unsigned short, unsigned short, GFXTexture::Usage, GFXColor);
    GFXTexture::Usage eUsage;
    // Also the expected answer of HasDepthChannel: what is made here is a depth texture, and a
    // refused one stays empty and has no depth.
    bool bMade;
    GFXTexture::Format eFormat;
  };
  Case const aCases[] = {
      {"static depth 16", &GFXTexture::CreateDepth16, GFXTexture::kUsageStatic, true, GFXTexture::kFormatDepth16},
      {"depth 24 to render into", &GFXTexture::CreateDepth24, GFXTexture::kUsageRenderTarget, true,
       GFXTexture::kFormatDepth24},
      {"depth 24 render buffer", &GFXTexture::CreateDepth24, GFXTexture::kUsageRenderBuffer, true,
       GFXTexture::kFormatDepth24},
      {"depth 32 of no usage", &GFXTexture::CreateDepth32, static_cast<GFXTexture::Usage>(4), false,
       GFXTexture::kFormatNone},
  };
  for (Case const& oCase : aCases) {
    GFXTexture* pTexture = Make();
    EXPECT_EQ((pTexture->*oCase.pCreate)(32, 32, oCase.eUsage, GFXColor(0u)), oCase.bMade) << oCase.pWhat;
    EXPECT_EQ(pTexture->GetFormat(), oCase.eFormat) << oCase.pWhat;
    EXPECT_EQ(pTexture->HasDepthChannel(), oCase.bMade) << oCase.pWhat;
  }
  // Counts back from the end: pClosed is at 0 and the four rows are at 1 to 4, so with five
  // textures held this is index 3, the render buffer. A row added after it would shift the choice.
  GFXTexture* pBuffer = aHeld[aHeld.size() - 2];
  EXPECT_EQ(pBuffer->GetUsage(), GFXTexture::kUsageRenderBuffer);
  EXPECT_TRUE(pDevice->GetHardwareRenderBuffers().Search(pBuffer->GetDeviceTexture()));
  // Only the device's side is freed; the object stays in aHeld and is released with the others.
  // The count of 0 that follows also shows that no other row left a render buffer behind.
  pBuffer->FreeDeviceData();
  EXPECT_EQ(pDevice->GetHardwareRenderBuffers().GetCount(), 0u);

  GFXTexture* pColor = Make();
  // A colour texture cannot be a render buffer, unlike the depth ones above. The same object is
  // then created with another usage, so the refusal must leave it usable.
  EXPECT_FALSE(pColor->CreateColor24(16, 16, GFXTexture::kUsageRenderBuffer, GFXColor(0u), nullptr,
                                     GFXTexture::kFormatNone, false));
  ASSERT_TRUE(pColor->CreateColor24(16, 16, GFXTexture::kUsageDynamic, GFXColor(0u), nullptr, GFXTexture::kFormatNone,
                                    false));
  // With kFormatNone as the wanted format, the layout comes from the device's preferred one for 24
  // bits.
  EXPECT_EQ(pColor->GetFormat(), pDevice->GetCaps()->iPreferred24BitFormat);
  EXPECT_NE(pColor->GetDeviceUpdateBuffer(), 0u) << "a dynamic texture's unpack buffer";
}

TEST_F(GFXTextureTest, OnlyPlainTexturesUpdateAndSizesOfZeroMeanTheWholeLevel) {
  ASSERT_TRUE(Open(false));
  GFXTexture* pPlain = Make();
  GFXTexture* pBlocks = Make();
  // 32 x 16 x 4 is 2048 bytes, enough for the plain texture and more than the DXT1 blocks of the
  // same size need.
  Bytes const aPixels = Testing::Pattern(32, 16, 4);
  ASSERT_TRUE(pPlain->CreateFromMemory(GFXTexture::kFormatR8G8B8A8, GFXTexture::kUsageStatic, 32, 16, aPixels.data(), 1,
                                       false, 0));
  ASSERT_TRUE(pBlocks->CreateFromMemory(GFXTexture::kFormatDXT1, GFXTexture::kUsageStatic, 32, 16, aPixels.data(), 1,
                                        false, 0));
  // Created after both textures, so that it sees only the calls made by the updates.
  Testing::RecordingGL oGL;
  EXPECT_FALSE(pBlocks->UpdateData(aPixels.data(), 0, 0, 0, 0));
  // The refusal comes before anything reaches GL, not as an error from it.
  EXPECT_TRUE(oGL.aCalls.empty());
  EXPECT_TRUE(pPlain->UpdateData(aPixels.data(), 0, 0, 0, 0));
  // The zero width and height passed in arrive at GL as 32 and 16, the full size of level 0.
  EXPECT_EQ(oGL.DetailedCallsFrom("glTexSubImage2D").front(),
            Testing::RecordingGL::Call("glTexSubImage2D", GL_TEXTURE_2D, 0, 0, 0, 32, 16, GL_RGBA, GL_UNSIGNED_BYTE, "*"));
}

// The search by name. Each file has a size of its own, which tells which one was read.
TEST_F(GFXTextureTest, FilesAreFoundInTheirOrderUnderBothWorkPathsInEachMode) {
  ASSERT_TRUE(Open(false));
  oKernel.SetAlternativeWorkPath((oTemp.Path("alt") + "/").c_str());
  // The side in pixels is what the tests recognise a file by, so files competing for one name need
  // different sides.
  auto DDS = [&](std::string const& sPath, unsigned int iSide, bool bDDZ) {
    WriteFile(sPath, Testing::MakeDDS(iSide, iSide, 1, Testing::kDDSRGBA, Testing::Pattern(iSide, iSide, 4), bDDZ));
  };
  auto TGA = [&](std::string const& sPath, unsigned int iSide) {
    WriteFile(sPath, Testing::MakeTGA(iSide, iSide, 3, Testing::Pattern(iSide, iSide, 3), false, false));
  };
  // Starts with a slash so that it can follow a work path or a folder inside one, as "work/Pack"
  // below.
  char const* const kTextures = "/Resources/Textures/";
  // Player mode: compressed DDS before DDS, and for each the alternative path first.
  DDS(std::string("work") + kTextures + "Both.dds", 8, false);
  DDS(std::string("alt") + kTextures + "Both.dds", 16, false);
  DDS(std::string("work") + kTextures + "Packed.dds", 8, false);
  DDS(std::string("work") + kTextures + "Packed.ddz", 32, true);
  TGA(std::string("work") + kTextures + "Packed.tga", 64);
  TGA(std::string("work/Pack") + kTextures + "Inside.tga", 4);
  struct Case {
    char const* pName;
    unsigned short iSide;
  };
  // "Both" gives 16, the file under the alternative path, and "Packed" gives 32, the compressed
  // file, over the plain DDS of 8 and the Targa of 64. In "Pack/Inside" the part before the slash
  // is a folder that comes ahead of "/Resources/Textures/"; only a Targa lies there, so player
  // mode falls back to that format.
  for (Case oCase : {Case{"Both", 16}, Case{"Packed", 32}, Case{"Pack/Inside", 4}}) {
    GFXTexture* pTexture = Get(oCase.pName);
    ASSERT_NE(pTexture, nullptr) << oCase.pName;
    EXPECT_EQ(pTexture->GetWidth(), oCase.iSide) << oCase.pName;
  }
  EXPECT_EQ(Get("Missing"), nullptr);
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load texture 'Missing'"), 1);

  // Editor mode: Targa first, unless a DDS beside it is newer.
  KernelSettings::SetMode(KernelSettings::kModeEditor);
  oKernel.SetAlternativeWorkPath("");
  TGA(std::string("work") + kTextures + "Old.tga", 8);
  DDS(std::string("work") + kTextures + "Old.dds", 16, false);
  TGA(std::string("work") + kTextures + "New.tga", 8);
  DDS(std::string("work") + kTextures + "New.dds", 16, false);
  // The files are written within moments of each other, too close to rely on their times. Setting
  // one of each pair back by two hours fixes which is newer: "Old" keeps its Targa of 8, "New"
  // takes its DDS of 16.
  auto const oNow = std::filesystem::file_time_type::clock::now();
  std::filesystem::last_write_time(oTemp.Path(std::string("work") + kTextures + "Old.dds"), oNow - std::chrono::hours(2));
  std::filesystem::last_write_time(oTemp.Path(std::string("work") + kTextures + "New.tga"), oNow - std::chrono::hours(2));
  EditionData oNotes;
  ASSERT_TRUE(oNotes.AddEntry("artist") && oNotes.SetEntryValueAsString("artist", "Ann"));
  // Must be saved before "New" is loaded below, since its entries are read along with the texture.
  ASSERT_TRUE(oNotes.Save(oTemp.Path(std::string("work") + kTextures + "New.edf").c_str()));
  for (Case oCase : {Case{"Old", 8}, Case{"New", 16}}) {
    GFXTexture* pTexture = Get(oCase.pName);
    ASSERT_NE(pTexture, nullptr) << oCase.pName;
    EXPECT_EQ(pTexture->GetWidth(), oCase.iSide) << oCase.pName;
  }
  // The editor reads a texture's edition file after the texture.
  GFXTexture* pNew = static_cast<GFXTexture*>(pFactory->SearchResource(Resource::kTypeTexture, "New"));
  ASSERT_NE(pNew, nullptr);
  ASSERT_NE(pNew->GetEditionData(), nullptr);
  String sArtist;
  EXPECT_TRUE(pNew->GetEditionData()->GetEntryValueAsString("artist", sArtist));
  EXPECT_EQ(sArtist, "Ann");
  GFXTexture* pPacked = static_cast<GFXTexture*>(pFactory->SearchResource(Resource::kTypeTexture, "Packed"));
  ASSERT_NE(pPacked, nullptr);
  // "Packed" was loaded as 32 wide in player mode. Reload searches for its file again under the
  // mode now set, and its Targa was written after both DDS files, so neither counts as newer.
  ASSERT_TRUE(pPacked->Reload());
  EXPECT_EQ(pPacked->GetWidth(), 64) << "the Targa before either DDS";
}

TEST_F(GFXTextureTest, FilesChooseTheirReaderByTheirEnding) {
  ASSERT_TRUE(Open(false));
  // Files that would each warn if they were read.
  for (char const* pName : {"a.pvr", "a.etc", "a.bmp", "a.xyz"}) oTemp.Write(pName, "not an image at all, long enough to be read as one");
  GFXTexture* pTexture = Make();
  // "a.BMP" was written only in lower case, so its silent refusal rests on the ending and not on
  // the contents.
  for (char const* pName : {"a.pvr", "a.etc", "a.bmp", "a.BMP"}) {
    EXPECT_FALSE(pTexture->CreateFromFile(oTemp.Path(pName).c_str())) << pName;
  }
  EXPECT_TRUE(gWarnings.empty()) << "PVRTC and ETC1 files are not opened, BMP files refused silently";
  EXPECT_FALSE(pTexture->CreateFromFile(oTemp.Path("a.xyz").c_str()));
  // Two characters cannot hold an ending with its dot. It still counts as an unknown format and
  // gives the second of the two warnings.
  EXPECT_FALSE(pTexture->CreateFromFile("ga"));
  EXPECT_EQ(CountOf(gWarnings, "3:Unknown texture file format"), 2);

  // A Targa of 100 x 60 becomes 128 x 64, in either case of its ending.
  WriteFile("b.TGA", Testing::MakeTGA(100, 60, 4, Testing::Pattern(100, 60, 4), true, true));
  ASSERT_TRUE(pTexture->CreateFromFile(oTemp.Path("b.TGA").c_str()));
  // Each side goes up to the next power of two, 100 to 128 and 60 to 64, although this device
  // takes other sizes as well.
  EXPECT_EQ(pTexture->GetWidth(), 128);
  EXPECT_EQ(pTexture->GetHeight(), 64);
  EXPECT_EQ(CountOf(gWarnings, "3:Bad texture size (100x60) : '" + oTemp.Path("b.TGA") + "'"), 1);
}

TEST_F(GFXTextureTest, AJpegTextureIsPendingUntilItsDecodeIsCollected) {
  ASSERT_TRUE(Open(false));
  WriteJPG("work/Resources/Textures/Photo.jpg", 300, 200);
  GFXTexture* pTexture = Get("Photo");
  // The load already counts as successful while the picture is still being decoded, so a pointer
  // from Get says nothing yet about the picture.
  ASSERT_NE(pTexture, nullptr);
  // These checks must come before the first flush, because the flush is what collects the decode
  // and creates the device texture.
  EXPECT_TRUE(pTexture->IsDecoding());
  EXPECT_EQ(pTexture->GetWidth(), 0) << "nothing on the device before the pending pass";
  EXPECT_EQ(pFactory->GetPendingResourceCount(), 1u);
  ASSERT_TRUE(CollectPending());
  EXPECT_FALSE(pTexture->IsDecoding());
  // Again the next power of two and not the nearest: 300 becomes 512, not 256, and 200 becomes
  // 256.
  EXPECT_EQ(pTexture->GetWidth(), 512);
  EXPECT_EQ(pTexture->GetHeight(), 256);
  EXPECT_NE(pTexture->GetDeviceTexture(), 0u);
  EXPECT_TRUE(gWarnings.empty());
}

TEST_F(GFXTextureTest, AJpegDecodeThatFailsLeavesTheTextureEmptyWithItsWarning) {
  ASSERT_TRUE(Open(false));
  // Lies outside the work path and serves only as the source of the cut file.
  WriteJPG("whole.jpg", 64, 64);
  std::string const sWhole = oTemp.Read("whole.jpg");
  // The header is at the start of the file, so the first half keeps it and loses part of the
  // picture data.
  std::string const sCut = sWhole.substr(0, sWhole.size() / 2);
  unsigned int w = 0, h = 0;
  // Guards the case being tested: with an unreadable header the load could fail for another reason
  // than the decode.
  ASSERT_TRUE(ImageUtils::ReadHeaderInfosJPG(sCut.data(), static_cast<unsigned int>(sCut.size()), w, h))
      << "the header reads, the picture does not";
  oTemp.Write("work/Resources/Textures/Cut.jpg", sCut);
  GFXTexture* pTexture = Get("Cut");
  // Not null even for a broken picture: the failure shows only when the decode is collected, as a
  // warning and an empty texture.
  ASSERT_NE(pTexture, nullptr);
  ASSERT_TRUE(CollectPending());
  EXPECT_EQ(pTexture->GetFormat(), GFXTexture::kFormatNone);
  EXPECT_EQ(pTexture->GetDeviceTexture(), 0u);
  EXPECT_EQ(gWarnings, std::vector<std::string>{"3:Could not load texture 'Cut'"});
}

// Reloading or destroying while the thread decodes waits for it and deletes the decoder (the
// destructor destroys the same way): the fixture's allocation counters and the sanitizers see anything
// left behind or freed too soon.
TEST_F(GFXTextureTest, AJpegTextureReloadedOrDestroyedMidDecodeLeavesNothingBehind) {
  ASSERT_TRUE(Open(false));
  // Large enough that the decode is probably still running when Reload follows at once.
  WriteJPG("work/Resources/Textures/Large.jpg", 1024, 1024);
  GFXTexture* pTexture = Get("Large");
  ASSERT_NE(pTexture, nullptr);
  ASSERT_TRUE(pTexture->Reload());
  EXPECT_TRUE(pTexture->IsDecoding());
  // Get and Reload each started a decode, yet the texture stands in the pending list a single
  // time.
  EXPECT_EQ(pFactory->GetPendingResourceCount(), 1u) << "pending once";
  // Empties the texture but not the object, which aHeld still refers to, so it can be queried
  // afterwards and is released in TearDown.
  pTexture->Destroy();
  EXPECT_FALSE(pTexture->IsDecoding());
  EXPECT_EQ(pTexture->GetWidth(), 0);
  // Flushing after Destroy shows that the pending pass copes with a texture whose decode is gone
  // and does not bring the picture back.
  ASSERT_TRUE(CollectPending());
  EXPECT_EQ(pTexture->GetWidth(), 0) << "nothing left to collect";
}

}  // namespace
}  // namespace Veldra::EngineCore
