// The engine's globals: the kernel exists, constructed and not started, before the program's entry
// point; strings work in static initialisation; and a kernel's destruction, started or not, gives
// back everything it holds.

#include "External/LuaMemoryPools.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/KernelSettings.h"

namespace Veldra::EngineCore::KernelTesting {
namespace {

struct KernelSeenBeforeMain {
  bool bConstructed = Kernel::GetInstance()->GetMode() == Kernel::kModePlayer &&
                      Kernel::GetInstance()->GetClientType() == Kernel::kClientTypeStandalone;
  bool bInitialized = Kernel::GetInstance()->IsInitialized();
  String sText = String("made") + " before main";
};
KernelSeenBeforeMain gSeenBeforeMain;

TEST(KernelGlobalsTest, TheKernelAndStringsAreReadyBeforeMain) {
  EXPECT_TRUE(gSeenBeforeMain.bConstructed);
  EXPECT_FALSE(gSeenBeforeMain.bInitialized);
  EXPECT_STREQ(gSeenBeforeMain.sText.GetBuffer(), "made before main");
}

// A kernel of its own, destroyed at the end of the scope as the global one is at exit.
class ScopedKernel : public Kernel {
public:
  ScopedKernel() = default;
  ~ScopedKernel() = default;
};

TEST_F(KernelTest, ADestroyedKernelThatNeverRanOnlyReleasesItsStrings) {
  {
    ScopedKernel oScoped;
    oScoped.SetWorkPath("a work path that needs the heap, longer than sixty-four characters, for sure");
    oScoped.SetAlternativeWorkPath("alt/");
    oScoped.PushPackName("Pack/");
  }
  EXPECT_TRUE(gWarnings.empty());
  KernelSettings::SetWorkPath("");
  KernelSettings::SetAlternativeWorkPath("");
  // The fixture checks that every block went back.
}

TEST_F(KernelTest, AKernelStillRunningAtItsDestructionShutsDownCompletely) {
  {
    ScopedKernel oScoped;
    ASSERT_TRUE(oScoped.Init(Kernel::kModePlayer));
    EXPECT_TRUE(LuaMemoryPools::AreCreated());
  }
  EXPECT_FALSE(LuaMemoryPools::AreCreated());
  EXPECT_EQ(KernelSettings::GetFileManager(), nullptr);
  EXPECT_EQ(KernelSettings::GetResourceFactory(), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::KernelTesting
