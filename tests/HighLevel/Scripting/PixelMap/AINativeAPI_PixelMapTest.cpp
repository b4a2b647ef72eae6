// The native callbacks of the `pixelmap` package, called through the harness plug-in's table on pixel
// maps of a running game on the test display: pixels written only inside the locked map, the lock
// refused by a texture of another size, the whole buffer handed across by its 64-bit address in both
// directions with the texture read back from the driver, and names of maps that are not loaded.

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/DriverTexels.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using Value = VoxX::AIVariable;

// Exercises the map's callbacks along two paths: text rows, which Run sends with the map's handle
// bound to p, and direct calls through Call, used where a raw 64-bit address has to pass. Outcomes
// are then compared in two places, the map's buffer in memory (Buffer) and the texture held by the
// driver (Texels), because a write reaches the second at unlock. SetUp starts the game, then the
// device, then an 8 by 4 map, and the steps inside a test build on the state left by the ones
// before.
class AINativeAPI_PixelMapTest : public NativeRowsGame {
protected:
  void SetUp() override {
    NativeRowsGame::SetUp();
    ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
    ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    pFactory = oKernel.GetResourceFactory();
    pMap = static_cast<GFXPixelMap*>(pFactory->CreatePersistantResource(Resource::kTypePixelMap, "Canvas"));
    ASSERT_NE(pMap, nullptr);
    ASSERT_TRUE(pMap->Resize(kWidth, kHeight));
    sMap = H(Handle::kKindPixelMap, pMap);
  }
  void TearDown() override {
    // SetUp may have stopped at an assertion before the map existed, hence the null check. The map
    // is released before the base class tears down the game.
    if (pMap) pMap->Release();
    pMap = nullptr;
    NativeRowsGame::TearDown();
  }
  std::string Run(std::string const& sRows) { return Rows(sRows, {{"p", sMap}}); }

  // One call of the plug-in's own table, as its code makes it; the results it wrote.
  std::vector<Value> Call(unsigned int iSlot, std::vector<Value> aArguments) {
    // The plug-in's function turns a slot number into a callback. A missing symbol leaves
    // pCallback null as well, so both cases end in the same failed expectation and an empty
    // result.
    auto pSlot = reinterpret_cast<VoxX::AICallback (*)(unsigned int)>(dlsym(pLibrary, "NativeHarnessSlot"));
    VoxX::AICallback pCallback = pSlot ? pSlot(iSlot) : nullptr;
    EXPECT_NE(pCallback, nullptr);
    if (!pCallback) return {};
    // The callback's parameters carry no game, so the kernel is told which one is current before
    // the call.
    oKernel.SetCurrentGame(pGame);
    Value aResults[4] = {};
    int const iCount = pCallback(static_cast<int>(aArguments.size()), aArguments.data(), aResults);
    return std::vector<Value>(aResults, aResults + (iCount > 0 ? iCount : 0));
  }
  Value MapHandle() const {
    Value o{};
    // The handle's text is one leading character and a decimal number, so h12 becomes 12.
    o.SetHandleValue(static_cast<unsigned int>(std::stoul(sMap.substr(1))));
    return o;
  }
  static Value Address(void const* p) {
    Value o{};
    o.SetType(Value::kTypeHandle);
    // The pointer is stored at full width under the handle type. Passing it through an unsigned
    // int, as MapHandle does with its number, would keep just the low 32 bits.
    o.oValue.iWord = reinterpret_cast<std::uintptr_t>(p);
    return o;
  }
  std::vector<unsigned char> Buffer() const {
    auto const* p = reinterpret_cast<unsigned char const*>(pMap->GetPixels());
    return std::vector<unsigned char>(p, p + kBytes);
  }
  // The texels of level 0 as the driver holds them, R G B A, first row first.
  std::vector<unsigned char> Texels() const {
    return Testing::DriverTexels(pMap->GetTexture());
  }

  static constexpr unsigned short kWidth = 8, kHeight = 4;
  static constexpr std::size_t kBytes = std::size_t(kWidth) * kHeight * 4;
  ResourceFactory* pFactory = nullptr;
  GFXPixelMap* pMap = nullptr;
  std::string sMap;
};

TEST_F(AINativeAPI_PixelMapTest, PixelsAreWrittenOnlyInsideTheLockedMap) {
  // The row that writes 256, -1, 7.9, 9 at x 2.9 lands in column 2 as the bytes 0, 255, 7, 9.
  // Columns run 0 to 7 and rows 0 to 3, so x 8 and y 4 are the first positions outside.
  EXPECT_EQ(Run("pixelmap.getWidth | $p | 8 |\n"
                "pixelmap.getHeight | $p | 4 |\n"
                "# unlocked: nothing is written, the buffer is still read\n"
                "pixelmap.setPixel | $p, 0, 0, 255, 0, 0, 255 | |\n"
                "pixelmap.getPixel | $p, 0, 0 | 0, 0, 0, 0 |\n"
                "pixelmap.lock | $p | true |\n"
                "pixelmap.setPixel | $p, 0, 0, 255, 0, 0, 255 | |\n"
                "pixelmap.getPixel | $p, 0, 0 | 255, 0, 0, 255 |\n"
                "# below 0 is 0; components are the low 8 bits of the whole number\n"
                "pixelmap.setPixel | $p, -5, 3, 1, 2, 3, 4 | |\n"
                "pixelmap.setPixel | $p, 2.9, 0, 256, -1, 7.9, 9 | |\n"
                "pixelmap.getPixel | $p, 2, 0 | 0, 255, 7, 9 |\n"
                "# at the width or height: ignored, read as nils\n"
                "pixelmap.setPixel | $p, 8, 0, 9, 9, 9, 9 | |\n"
                "pixelmap.setPixel | $p, 0, 4, 9, 9, 9, 9 | |\n"
                "pixelmap.getPixel | $p, 8, 0 | nil, nil, nil, nil |\n"
                "pixelmap.getPixel | $p, 0, 4 | nil, nil, nil, nil |\n"
                "# no pen draws nothing; a solid pen draws its colour\n"
                "pixelmap.setPenColor | $p, 10, 20, 30, 40 | |\n"
                "pixelmap.setPenMode | $p, 0 | |\n"
                "pixelmap.drawPoint | $p, 4, 1 | |\n"
                "pixelmap.setPenMode | $p, 1 | |\n"
                "pixelmap.drawPoint | $p, 5, 1 | |\n"
                "pixelmap.getPixel | $p, 5, 1 | 10, 20, 30, 40 |\n"
                "pixelmap.createBrushFromRectangle | $p, \"b\", 0, 0, 2, 1 | true |\n"
                "pixelmap.getBrushCount | $p | 1 |\n"
                "pixelmap.setBrushOrigin | $p, \"b\", 1, 0 | |\n"
                "pixelmap.getBrushOrigin | $p, \"b\" | 1, 0 |\n"
                "pixelmap.getBrushOrigin | $p, \"none\" | nil, nil |\n"
                "pixelmap.destroyBrush | $p, \"b\" | |\n"
                "pixelmap.getBrushCount | $p | 0 |\n"
                "pixelmap.unlock | $p | |\n"),
            "");
  // Starting from zeros makes stray writes show: the point drawn with pen mode 0 at (4, 1) must
  // leave zeros, and a write at x 8 that was not refused would land at byte 32, the start of row
  // 1.
  std::vector<unsigned char> aExpected(kBytes, 0);
  auto Put = [&](unsigned int x, unsigned int y, std::vector<unsigned char> const& a) {
    // Rows follow each other without padding: (5, 1) starts at byte (5 + 1 * 8) * 4 = 52.
    std::memcpy(&aExpected[(x + y * kWidth) * 4], a.data(), 4);
  };
  Put(0, 0, {0xFF, 0x00, 0x00, 0xFF});
  Put(0, 3, {1, 2, 3, 4});
  Put(2, 0, {0, 255, 7, 9});
  Put(5, 1, {10, 20, 30, 40});
  EXPECT_EQ(Buffer(), aExpected) << "only the pixels written inside the map changed";
  EXPECT_EQ(Texels(), aExpected) << "the unlock uploaded them";

  // A texture remade at another size no longer fits the map.
  GFXTexture* pTexture = pMap->GetTexture();
  // The map stays 8 by 4 while its texture becomes 16 by 16, so lock answers false. The write is
  // then dropped as on an unlocked map, while getPixel still reads zeros from the buffer.
  ASSERT_TRUE(pTexture->CreateColor32(16, 16, GFXTexture::kUsageDynamic, GFXColor(0u), nullptr, pTexture->GetFormat(), false));
  EXPECT_EQ(Run("pixelmap.lock | $p | false |\n"
                "pixelmap.setPixel | $p, 1, 1, 9, 9, 9, 9 | |\n"
                "pixelmap.getPixel | $p, 1, 1 | 0, 0, 0, 0 |\n"),
            "");
}

TEST_F(AINativeAPI_PixelMapTest, WholeBuffersCrossByTheirFullAddress) {
  // getPixels: the map's own buffer, whole address, readable for the map's size.
  ASSERT_TRUE(pMap->Lock());
  // Pixel (7, 3) is the last one, at bytes 124 to 127, so reading it back through the address
  // below reaches the very end of the buffer.
  pMap->SetPixel(7, 3, GFXColor(0x11223344u));
  pMap->Unlock();
  std::vector<Value> aGot = Call(VoxX::kSlot_pixelmap_getPixels, {MapHandle()});
  ASSERT_EQ(aGot.size(), 1u);
  EXPECT_EQ(aGot[0].iType, Value::kTypeHandle);
  // Fatal, because the next line reads through this address.
  ASSERT_EQ(aGot[0].oValue.iWord, reinterpret_cast<std::uintptr_t>(pMap->GetPixels()));
  auto const* pRead = reinterpret_cast<unsigned char const*>(static_cast<std::uintptr_t>(aGot[0].oValue.iWord));
  EXPECT_EQ(std::vector<unsigned char>(pRead, pRead + kBytes), Buffer());
  EXPECT_EQ(std::vector<unsigned char>(pRead + kBytes - 4, pRead + kBytes), (std::vector<unsigned char>{0x11, 0x22, 0x33, 0x44}));
  Value oNone{};
  oNone.SetHandleValue(0);
  EXPECT_TRUE(Call(VoxX::kSlot_pixelmap_getPixels, {oNone}).empty()) << "no map, no result";

  // setPixels from the plug-in's own memory, placed above 4 GiB.
  void* pPage = mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pPage, MAP_FAILED);
  // The address must need more than 32 bits, or a callback that cut it short would still pass.
  ASSERT_GT(reinterpret_cast<std::uintptr_t>(pPage), std::uintptr_t(0xFFFFFFFFu));
  auto* pSource = static_cast<unsigned char*>(pPage);
  // Since 7 is odd, the 128 bytes are all different (1, 8, 15 and so on, with 260 wrapping to 4 at
  // i = 37), so shifted or swapped bytes are noticed.
  for (std::size_t i = 0; i < kBytes; ++i) pSource[i] = static_cast<unsigned char>(i * 7 + 1);
  std::vector<unsigned char> const aSource(pSource, pSource + kBytes);
  std::vector<unsigned char> const aBefore = Buffer();
  Call(VoxX::kSlot_pixelmap_setPixels, {MapHandle(), Address(pSource)});
  EXPECT_EQ(Buffer(), aBefore) << "unlocked: nothing copied";
  ASSERT_TRUE(Call(VoxX::kSlot_pixelmap_lock, {MapHandle()})[0].oValue.bBoolean);
  Value oNumber{};
  // The map is locked by now, so the argument's type is what has to stop this copy.
  oNumber.SetNumberValue(1.0f);
  Call(VoxX::kSlot_pixelmap_setPixels, {MapHandle(), oNumber});
  EXPECT_EQ(Buffer(), aBefore) << "a number is no address";
  Call(VoxX::kSlot_pixelmap_setPixels, {MapHandle(), Address(pSource)});
  EXPECT_EQ(Buffer(), aSource);
  Call(VoxX::kSlot_pixelmap_unlock, {MapHandle()});
  EXPECT_EQ(Texels(), aSource) << "the unlock uploaded the copied buffer";

  // Bytes written through getPixels' address alone mark nothing: the unlock uploads none of them.
  ASSERT_TRUE(Call(VoxX::kSlot_pixelmap_lock, {MapHandle()})[0].oValue.bBoolean);
  // The address from the first call is still the map's buffer, as the map has not been resized
  // since.
  std::memset(reinterpret_cast<void*>(static_cast<std::uintptr_t>(aGot[0].oValue.iWord)), 0xAB, kBytes);
  Call(VoxX::kSlot_pixelmap_unlock, {MapHandle()});
  EXPECT_EQ(Buffer(), std::vector<unsigned char>(kBytes, 0xAB));
  // The driver still has the bytes of the last setPixels, while the map's buffer holds 0xAB
  // throughout.
  EXPECT_EQ(Texels(), aSource);
  munmap(pPage, 4096);
}

TEST_F(AINativeAPI_PixelMapTest, OnlyLoadedMapsAreFoundByName) {
  oTemp.MakeFolder("run/Resources/PixelMaps");
  auto* pSaved = static_cast<GFXPixelMap*>(pFactory->CreatePersistantResource(Resource::kTypePixelMap, "Saved"));
  ASSERT_NE(pSaved, nullptr);
  ASSERT_TRUE(pSaved->Resize(2, 2));
  pSaved->SetModified(true);
  // The result is checked after the release, so a failed save does not leave the reference behind.
  bool const bSaved = pSaved->Save();
  pSaved->Release();
  ASSERT_TRUE(bSaved);
  ASSERT_TRUE(std::filesystem::exists(oTemp.Path("run/Resources/PixelMaps/Saved.pmp")));
  // The file is on disk but the map has been released, so the name finds nothing.
  EXPECT_EQ(Run("pixelmap.getResourceHandle | \"Saved\" | nil |\n"), "");
  EXPECT_EQ(pFactory->SearchResource(Resource::kTypePixelMap, "Saved"), nullptr) << "the call loaded nothing";
  // GetResource brings the saved map in, after which the same name gives a handle.
  Resource* pLoaded = pFactory->GetResource(Resource::kTypePixelMap, "Saved");
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(Run("pixelmap.getResourceHandle | \"Saved\" | h* |\n"
                "pixelmap.getResourceHandle | \"Canvas\" | h* |\n"
                "pixelmap.getWidth | $p | 8 |\n"),
            "");
  pLoaded->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
