// What scripts reach through the kernel's cache operations: local files are read only from the
// pack folder and the work path, and written only inside the work path.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "Cache/CacheManager.h"
#include "Cache/CacheTestSupport.h"
#include "Game/SavesBounds.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "Network/NetworkTestSupport.h"

namespace Veldra::ClientCore::Testing {
namespace {

using EngineCore::Kernel;

class CacheScriptRequestTest : public CacheTest {
protected:
  void SetUp() override {
    CacheTest::SetUp();
    pCache->Init(nullptr, &Kernel::oTheKernel);
    oTemp.Write("outside/secret.txt", "secret");
    oTemp.Write("app/mine.txt", "mine");
    oTemp.Write("app2/sibling.txt", "sibling");
  }
  Kernel& TheKernel() { return Kernel::oTheKernel; }
  // A local file is preloaded once its status is asked: the status reads 0.99 until it is.
  float Status(char const* pName) {
    float fStatus = TheKernel().GetCacheFileStatus(pName);
    for (int i = 0; i < 5000 && fStatus == 0.99f; ++i) {
      pFiles->Update();
      Platform::SystemThread::Sleep(1);
      fStatus = TheKernel().GetCacheFileStatus(pName);
    }
    return fStatus;
  }
  std::string URL(std::string const& sRelative) { return "file://" + oTemp.Path(sRelative); }
};

TEST_F(CacheScriptRequestTest, LocalFilesAreReadOnlyFromTheApplicationFolders) {
  struct Case {
    char const* pName;
    std::string sURL;
    float fStatus;
  } const aCases[] = {
      {"mine.txt", URL("app/mine.txt"), 1.0f},
      {"mine2.txt", "mine.txt", 1.0f},
      {"secret.txt", URL("outside/secret.txt"), -1.0f},
      {"secret2.txt", URL("app/../outside/secret.txt"), -1.0f},
      {"temp/secret.txt", URL("outside/secret.txt"), -1.0f},
      {"sibling.txt", URL("app2/sibling.txt"), -1.0f},
      {"sibling2.txt", URL("app/../app2/sibling.txt"), -1.0f},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    TheKernel().AddCacheFile(oCase.pName, oCase.sURL.c_str(), "", false);
    EXPECT_FLOAT_EQ(Status(oCase.pName), oCase.fStatus);
  }
  // A name that is itself a local file reads like one.
  std::string sOutsideName = URL("outside/secret.txt");
  EXPECT_FLOAT_EQ(Status(sOutsideName.c_str()), -1.0f);
  std::string sInsideName = URL("app/mine.txt");
  EXPECT_FLOAT_EQ(Status(sInsideName.c_str()), 1.0f);

  // The edge of the work folder, for reading and writing alike: the folder itself and what lies in
  // it, never a sibling whose name begins with the folder's, nor what "../" reaches.
  struct Edge {
    char const* pPath;
    bool bInside;
  } const aEdges[] = {
      {"app/mine.txt", true},          {"app", true},
      {"app/", true},                  {"app2", false},
      {"app2/sibling.txt", false},     {"app/../app2/sibling.txt", false},
      {"app/../outside/secret.txt", false},
  };
  for (Edge const& e : aEdges) {
    for (bool bWrite : {false, true}) {
      SCOPED_TRACE(std::string(e.pPath) + (bWrite ? " written" : " read"));
      EXPECT_EQ(pCache->CheckScriptName(URL(e.pPath).c_str(), bWrite), e.bInside);
    }
  }
}

TEST_F(CacheScriptRequestTest, FilesAreWrittenOnlyInsideTheWorkPath) {
  EngineCore::Buffer oData;
  oData.AddData(4, "data");
  EXPECT_FALSE(TheKernel().CreateCacheFile(URL("outside/made.txt").c_str(), oData));
  EXPECT_FALSE(oTemp.Exists("outside/made.txt"));
  EXPECT_TRUE(TheKernel().CreateCacheFile(URL("app/made.txt").c_str(), oData));
  EXPECT_EQ(oTemp.Read("app/made.txt"), "VEC2data");

  ASSERT_TRUE(TheKernel().CreateCacheFile("save.dat", oData));
  EXPECT_FALSE(TheKernel().SendCacheFile("save.dat", URL("outside/copy.dat").c_str()));
  EXPECT_FALSE(oTemp.Exists("outside/copy.dat"));
  EXPECT_TRUE(TheKernel().SendCacheFile("save.dat", URL("app/copy.dat").c_str()));
  EXPECT_EQ(oTemp.Read("app/copy.dat"), "data");

  // Downloads land where their name points: only inside the work path.
  TheKernel().AddCacheFile(URL("outside/fetched.bin").c_str(), "http://127.0.0.1/fetched.bin", "", false);
  EXPECT_EQ(Entry(URL("outside/fetched.bin").c_str()), nullptr);
  TheKernel().AddCacheFile(URL("app/fetched.bin").c_str(), "http://127.0.0.1/fetched.bin", "", false);
  EXPECT_NE(Entry(URL("app/fetched.bin").c_str()), nullptr);
}

// Every byte a script makes the player write outside the cache counts against the saves' bounds,
// before any of it is written: an engine file, a copy and a download under "file://" names, each at
// the bound and one past. Nothing is written into the game's plug-ins, nor under the name of the
// engine's own temporaries.
TEST_F(CacheScriptRequestTest, ScriptFilesOutsideTheCacheCountAgainstTheSaves) {
  SavesBounds oBounds;
  pCache->SetSavesBounds(&oBounds);
  oTemp.MakeFolder("app/Saves");
  oTemp.MakeFolder("app/Plugins");
  auto const Data = [](unsigned int iBytes) {
    EngineCore::Buffer oData;
    oData.AddData(iBytes, std::string(iBytes, 'd').data());
    return oData;
  };
  // In the cache folder: the cache's size, not the saves', bounds it.
  ASSERT_TRUE(TheKernel().CreateCacheFile("save.dat", Data(5000)));
  auto const Saved = [&] {
    SavesBounds::Usage oUsage;
    SavesBounds::Measure(String(oTemp.Path("app").c_str()), String(), String(), false, oUsage);
    return oUsage.iSaveBytes;
  };
  std::string const sFetched = URL("app/fetched.bin");
  struct Case {
    char const* pWhat;
    char const* pFile;
    std::function<bool()> oWrite;
  } const aCases[] = {
      {"an engine file", "app/made.bin",
       [&] { return TheKernel().CreateCacheFile(URL("app/made.bin").c_str(), Data(4996)); }},
      {"a copy", "app/Saves/copy.zps",
       [&] { return TheKernel().SendCacheFile("save.dat", URL("app/Saves/copy.zps").c_str()); }},
      {"a download", "app/fetched.bin",
       [&] {
         TheKernel().AddCacheFile(sFetched.c_str(), "http://127.0.0.1/fetched.bin", "", false);
         int const iAnswer = CacheManager::ReceiveNamedFileCallback(std::string(5000, 'f').data(), 5000, 5000, true,
                                                                    "Content-Length: 5000\r\n",
                                                                    Entry(sFetched.c_str()), pCache);
         Pump();
         return iAnswer == 0;
       }},
  };
  for (Case const& c : aCases) {
    for (unsigned int iPast : {0u, 1u}) {
      SCOPED_TRACE(std::string(c.pWhat) + (iPast ? ", one byte past" : ", at the bound"));
      oBounds.SetMaxGameBytes(Saved() + 2 * SavesBounds::kBlockSize - iPast);
      LogRecorder oLog;
      EXPECT_EQ(c.oWrite(), iPast == 0);
      EXPECT_EQ(oTemp.Exists(c.pFile), iPast == 0);
      EXPECT_EQ(oLog.Mentions("the game's saves would take more than"), iPast == 1);
      std::filesystem::remove(oTemp.Path(c.pFile));
    }
  }
  oBounds.SetMaxGameBytes(SavesBounds::kDefaultMaxGameBytes);
  EXPECT_FALSE(TheKernel().CreateCacheFile(URL("app/Plugins/lib.bin").c_str(), Data(10)));
  EXPECT_FALSE(TheKernel().SendCacheFile("save.dat", URL("app/Plugins/lib.bin").c_str()));
  EXPECT_FALSE(oTemp.Exists("app/Plugins/lib.bin"));
  std::string const sPartial = "app/Saves/slot.zps" + std::string(EngineCore::Buffer::kPartialSuffix);
  EXPECT_FALSE(TheKernel().SendCacheFile("save.dat", URL(sPartial).c_str()));
  EXPECT_FALSE(oTemp.Exists(sPartial));
  pCache->SetSavesBounds(nullptr);
}

}  // namespace
}  // namespace Veldra::ClientCore::Testing
