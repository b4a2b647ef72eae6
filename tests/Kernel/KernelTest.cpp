// Kernel start-up and shut-down: the engine parts and their order, what the kernel sets for the file layer
// and the resources, the wait for pending resources, failed allocations, and starting again.

#include "Kernel/Kernel.h"

#include <gmock/gmock.h>

#include "External/LuaMemoryPools.h"
#include "External/Ode/ODELibrary.h"
#include "HighLevel/Scripting/Script.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/DebugOutputCapture.h"

namespace Veldra::EngineCore::KernelTesting {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The debugger-output lines a call writes, in order.
template <typename Call>
std::vector<std::string> DebugLinesOf(Call call) {
  Veldra::Testing::CaptureDebugOutput();
  call();
  std::string sOutput = Veldra::Testing::TakeDebugOutput();
  std::vector<std::string> aLines;
  size_t iStart = 0;
  for (size_t iEnd; (iEnd = sOutput.find('\n', iStart)) != std::string::npos; iStart = iEnd + 1) {
    aLines.push_back(sOutput.substr(iStart, iEnd - iStart));
  }
  return aLines;
}

// A resource whose decoding finishes at the given poll (never with 0).
class SlowResource : public Resource {
public:
  explicit SlowResource(int iFinishAtPoll) : Resource(kTypeTexture), iFinishAtPoll(iFinishAtPoll) {}
  void Release() override {
    if (DropReference()) {
      SlowResource* pSelf = this;
      DeleteObject(pSelf);
    }
  }
  bool Load() override { return true; }
  bool Reload() override { return true; }
  bool Save() override { return false; }
  bool FinishLoading() override { return ++iPolls == iFinishAtPoll; }

  int iFinishAtPoll;
  int iPolls = 0;
};

std::vector<bool> PartsPresent(Kernel& oKernel) {
  return {oKernel.GetMainTimer() != nullptr,          oKernel.GetObjectFactory() != nullptr,
          oKernel.GetObjectModelFactory() != nullptr, oKernel.GetResourceFactory() != nullptr,
          oKernel.GetSceneFactory() != nullptr,       oKernel.GetGameFactory() != nullptr,
          oKernel.GetGraphicsDevice() != nullptr,     oKernel.GetInputDevice() != nullptr,
          oKernel.GetSoundDevice() != nullptr,        oKernel.GetMoviePlayer() != nullptr,
          oKernel.GetVideoDevice() != nullptr,        oKernel.GetDVProcessor() != nullptr,
          oKernel.GetWebBrowser() != nullptr,         oKernel.GetParticleSystemUpdater() != nullptr,
          oKernel.GetAIScriptAPI() != nullptr,        oKernel.GetAINativeAPI() != nullptr,
          oKernel.GetFileManager() != nullptr,        oKernel.GetLocationManager() != nullptr,
          oKernel.GetLocalization() != nullptr,       oKernel.GetNetworkInfos() != nullptr};
}

TEST_F(KernelTest, InitCreatesEveryPartInOrderAndShutdownDestroysThemInOrder) {
  std::vector<std::string> aStart = DebugLinesOf([&] { EXPECT_TRUE(oKernel.Init(Kernel::kModePlayer)); });
  EXPECT_THAT(aStart, ElementsAre("Object Factory created", "Object Model Factory created",
                                  "Resource Factory created", "Scene Factory created", "Game Factory created",
                                  "VoxKernel initialized (X86)"));
  EXPECT_TRUE(oKernel.IsInitialized());
  EXPECT_EQ(oKernel.GetMode(), Kernel::kModePlayer);
  EXPECT_EQ(std::vector<bool>(20, true), PartsPresent(oKernel));
  ASSERT_FALSE(gMessages.empty());
  EXPECT_THAT(gMessages.back(), HasSubstr("1:VoxKernel initialized (memory used: "));
  EXPECT_TRUE(LuaMemoryPools::AreCreated());

  // What the file layer, the resources and the scripts read.
  EXPECT_EQ(KernelSettings::GetMode(), KernelSettings::kModePlayer);
  EXPECT_EQ(KernelSettings::GetFileManager(), oKernel.GetFileManager());
  EXPECT_EQ(KernelSettings::GetResourceFactory(), oKernel.GetResourceFactory());
  EXPECT_NE(oKernel.GetResourceFactory()->GetResourceCreator(Resource::kTypeScript), nullptr);

  gMessages.clear();
  std::vector<std::string> aStop = DebugLinesOf([&] { oKernel.Shutdown(); });
  EXPECT_THAT(aStop, ElementsAre("Game Factory destroyed", "Object Factory destroyed", "Object Model Factory destroyed",
                                 "Resource Factory destroyed", "Scene Factory destroyed", "VIDDeviceThread::Exit",
                                 "Kernel destroyed"));
  // The factories' dumps, in the shut-down's order.
  std::vector<std::string> aDumps;
  for (std::string const& sMessage : gMessages) {
    if (sMessage.find("Dumping ") != std::string::npos) aDumps.push_back(sMessage);
  }
  EXPECT_THAT(aDumps, ElementsAre("0:Dumping Game Factory :", "1:Dumping Object Factory :",
                                  "0:Dumping Object Model Factory :", "1:Dumping Resource Factory :",
                                  "0:Dumping Scene Factory :"));

  EXPECT_FALSE(oKernel.IsInitialized());
  EXPECT_FALSE(oKernel.WillShutdown());
  EXPECT_EQ(std::vector<bool>(20, false), PartsPresent(oKernel));
  EXPECT_EQ(oKernel.GetCurrentGame(), nullptr);
  EXPECT_EQ(oKernel.GetMainRenderTarget(), nullptr);
  EXPECT_EQ(oKernel.GetMainRenderer(), nullptr);
  EXPECT_EQ(oKernel.GetLastAIErrorScript(), nullptr);
  EXPECT_FALSE(LuaMemoryPools::AreCreated());
  EXPECT_EQ(KernelSettings::GetFileManager(), nullptr);
  EXPECT_EQ(KernelSettings::GetResourceFactory(), nullptr);
  for (int iCategory : {0, 1, 2, 9, 116}) EXPECT_EQ(Log::GetCategoryName(iCategory), nullptr) << iCategory;
  // The fixture checks that the counters are back where they were before Init.
}

TEST_F(KernelTest, InitNamesTheLogCategories) {
  Log::Init();
  Log::RegisterCategory(3, "Left over");
  oKernel.Init(Kernel::kModePlayer);
  std::vector<std::pair<int, char const*>> const kNames = {
      {0, "None"},  {1, "Debug"}, {2, "Rendering"}, {3, "Load/Save"}, {4, "Import/Export"}, {5, "Scripting"},
      {6, "Game"},  {7, "Sound"}, {8, "HUD"},       {9, "Animation"}, {116, "Network"}};
  for (auto const& [iCategory, pName] : kNames) {
    ASSERT_NE(Log::GetCategoryName(iCategory), nullptr) << iCategory;
    EXPECT_STREQ(Log::GetCategoryName(iCategory), pName);
  }
  for (int iCategory : {10, 102, 110, 115, 255}) EXPECT_EQ(Log::GetCategoryName(iCategory), nullptr) << iCategory;
}

TEST_F(KernelTest, SecondInitKeepsTheFirstModeAndShutdownTwiceDoesNothing) {
  oKernel.Shutdown();  // never started: nothing
  EXPECT_FALSE(oKernel.IsInitialized());
  EXPECT_TRUE(oKernel.Init(Kernel::kModeEditor));
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  EXPECT_TRUE(oKernel.Init(Kernel::kModePlayer));
  EXPECT_EQ(oKernel.GetMode(), Kernel::kModeEditor);
  EXPECT_EQ(KernelSettings::GetMode(), KernelSettings::kModeEditor);
  EXPECT_EQ(oKernel.GetResourceFactory(), pFactory);
  oKernel.Shutdown();
  gMessages.clear();
  oKernel.Shutdown();
  EXPECT_TRUE(gMessages.empty());
  KernelSettings::SetMode(KernelSettings::kModePlayer);
}

TEST_F(KernelTest, InitAfterShutdownStartsEveryPartAnew) {
  oKernel.Init(Kernel::kModePlayer);
  oKernel.Shutdown();
  gMessages.clear();
  EXPECT_TRUE(oKernel.Init(Kernel::kModePlayer));
  EXPECT_EQ(std::vector<bool>(20, true), PartsPresent(oKernel));
  EXPECT_TRUE(LuaMemoryPools::AreCreated());
  ASSERT_FALSE(gMessages.empty());
  EXPECT_THAT(gMessages.back(), HasSubstr("VoxKernel initialized (memory used: "));
}

TEST_F(KernelTest, WorkPathsAreTheKernelsAndReachTheFileLayer) {
  oKernel.SetAlternativeWorkPath("alt/");
  oKernel.Init(Kernel::kModePlayer);
  oKernel.SetWorkPath("data/");
  oKernel.PushPackName("Pack/");
  EXPECT_STREQ(KernelSettings::GetWorkPath().GetBuffer(), "data/");
  EXPECT_STREQ(KernelSettings::GetAlternativeWorkPath().GetBuffer(), "alt/");
  oKernel.Shutdown();
  // The work path and the pack names go with the engine parts; the alternative path stays.
  EXPECT_TRUE(oKernel.GetWorkPath().IsEmpty());
  EXPECT_TRUE(KernelSettings::GetWorkPath().IsEmpty());
  EXPECT_TRUE(oKernel.GetPackName().IsEmpty());
  EXPECT_STREQ(oKernel.GetAlternativeWorkPath().GetBuffer(), "alt/");
  EXPECT_STREQ(KernelSettings::GetAlternativeWorkPath().GetBuffer(), "alt/");
}

TEST_F(KernelTest, WillShutdownReachesTheResourcesUntilShutdownEnds) {
  oKernel.Init(Kernel::kModePlayer);
  EXPECT_FALSE(oKernel.WillShutdown());
  oKernel.SetWillShutdown();
  EXPECT_TRUE(oKernel.WillShutdown());
  EXPECT_TRUE(KernelSettings::WillShutdown());
  EXPECT_EQ(oKernel.GetResourceFactory()->GetResource(Resource::kTypeScript, "Any"), nullptr);
  EXPECT_EQ(CountOf(gWarnings, "3:Cancelled resource loading because engine will shutdown"), 1);
  oKernel.Shutdown();
  EXPECT_FALSE(oKernel.WillShutdown());
  EXPECT_FALSE(KernelSettings::WillShutdown());
}

TEST_F(KernelTest, ShutdownPollsPendingResourcesUntilTheyFinish) {
  oKernel.Init(Kernel::kModePlayer);
  SlowResource* pResource = nullptr;
  ASSERT_TRUE(NewObject(pResource, 4));
  oKernel.GetResourceFactory()->AddPendingResource(pResource);
  oKernel.Shutdown();
  // Three polls answered "not yet" (each followed by a 100 ms sleep), the fourth finished it.
  EXPECT_EQ(pResource->iPolls, 4);
  EXPECT_EQ(pResource->GetRefCount(), 1u);
  EXPECT_TRUE(gWarnings.empty());
  pResource->Release();
}

TEST_F(KernelTest, ShutdownStopsWaitingForAResourceThatNeverFinishes) {
  oKernel.Init(Kernel::kModePlayer);
  oKernel.SetShutdownWaitLimit(300);
  SlowResource* pResource = nullptr;
  ASSERT_TRUE(NewObject(pResource, 0));
  oKernel.GetResourceFactory()->AddPendingResource(pResource);
  oKernel.Shutdown();
  EXPECT_FALSE(oKernel.IsInitialized());
  EXPECT_EQ(pResource->iPolls, 4);  // at 0, 100, 200 and 300 ms
  EXPECT_EQ(CountOf(gWarnings, "3:Kernel::Shutdown ( ) : 1 resource(s) still loading after 300 ms, "
                               "shutting down without them"),
            1);
  // Left to its loader: the pending entry's reference and the creator's are still there.
  EXPECT_EQ(pResource->GetRefCount(), 2u);
  pResource->Release();
  pResource->Release();
}

// Whichever allocation fails, the kernel starts with that part missing, runs frames, and shuts
// down giving back everything it took. The physics library does not survive a failed allocation
// of its own start, so it is started beforehand (the kernel's start then only counts it once more).
TEST_F(KernelTest, EveryFailedAllocationOfTheStartIsSurvived) {
  ASSERT_TRUE(ODELibrary::Init());
  ::Veldra::Testing::CounterDelta oDelta;
  oKernel.Init(Kernel::kModePlayer);
  int iAllocations = oDelta.Count();
  oKernel.Shutdown();
  ASSERT_GT(iAllocations, 20);
  // Init also takes blocks it gives back before it ends: twice the blocks it keeps covers them.
  for (int iAfter = 0; iAfter < 2 * iAllocations; ++iAfter) {
    Memory::FailAllocations(1, unsigned(iAfter));
    EXPECT_TRUE(oKernel.Init(Kernel::kModePlayer)) << iAfter;
    Memory::FailAllocations(0);
    EXPECT_TRUE(oKernel.RunOneFrame()) << iAfter;
    oKernel.Shutdown();
  }
  ODELibrary::Close();
}

}  // namespace
}  // namespace Veldra::EngineCore::KernelTesting
