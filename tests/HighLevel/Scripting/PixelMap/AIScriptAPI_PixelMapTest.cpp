// The `pixelmap` package in a running game: Scripts/PixelMapPackage.lua finds a loaded pixel map by
// name, writes only while it is locked, reads bytes back, draws in the blend modes with pens, fills and
// brushes, and exports the map through the cache, which the test reads back with the engine's TGA
// reader. The package's table of records is checked against its golden list.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/PixelMap/AIScriptAPI_PixelMap.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelMap.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_PixelMapTest = ScriptGameTest;

struct CacheFile {
  std::string sPath;
  std::vector<unsigned char> aBytes;
};
std::vector<CacheFile> gCacheFiles;

bool RecordCacheFile(String const& sPath, Buffer const& oData, void*) {
  unsigned char const* p = oData.GetDataSize() ? oData.GetDataAt(0) : nullptr;
  gCacheFiles.push_back({sPath.GetBuffer(), std::vector<unsigned char>(p, p + oData.GetDataSize())});
  return true;
}

TEST(AIScriptAPI_PixelMapRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_PixelMap::oThePackage), GoldenRecords::Golden("pixelmap"));
}

TEST_F(AIScriptAPI_PixelMapTest, PixelMapsArePaintedAndSavedByTheirScripts) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "PixelMapPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(oKernel.GetGraphicsDevice()->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  gCacheFiles.clear();
  oKernel.SetCacheCreateFileCallback(&RecordCacheFile, nullptr);
  auto* pMap = static_cast<GFXPixelMap*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypePixelMap, "Canvas"));
  ASSERT_NE(pMap, nullptr);
  ASSERT_TRUE(pMap->Resize(4480, 8));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  oKernel.SetCacheCreateFileCallback(nullptr, nullptr);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  ASSERT_EQ(gCacheFiles.size(), 1u) << "only the TGA export reached the cache";
  EXPECT_EQ(gCacheFiles[0].sPath, "Resources/Textures/shot.tga");
  std::vector<unsigned char> aDecoded(4480u * 8u * 4u);
  ASSERT_TRUE(ImageUtils::DecompressTGA(gCacheFiles[0].aBytes.data(), static_cast<unsigned int>(gCacheFiles[0].aBytes.size()),
                                        4480, 8, aDecoded.data()));
  EXPECT_EQ(0, std::memcmp(aDecoded.data(), pMap->GetPixels(), aDecoded.size())) << "the map's pixels, read back";
  EXPECT_FALSE(pMap->IsLocked()) << "the export unlocks the map";
  pMap->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
