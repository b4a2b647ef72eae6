/*
 * Checks SystemInfo's queries against small trees of files written in the shape of Linux's sysfs
 * and proc. The display adapter query is handed its root as an argument, while the processor and
 * memory queries read a folder set beforehand, which the fixture points at its own and gives up
 * after each test. Where a query has to fail, its output mostly starts from a stale value, so that
 * leaving the old value in place fails the test as well.
 */
#include "Platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Support/TempFolder.h"

using Veldra::Platform::SystemInfo;
using Veldra::Testing::TempFolder;

namespace {

TEST(SystemInfoTest, PrimaryDisplayAdapterIsTheBootCardWithItsMemoryAndDriverVersion) {
  TempFolder oTree;
  ASSERT_TRUE(oTree.IsValid());
  oTree.Write("class/drm/card0/device/boot_vga", "0\n");
  oTree.Write("class/drm/card0/device/mem_info_vram_total", "1073741824\n");
  // The boot card is deliberately not card0, so taking the first card found would give 1024 MiB
  // instead of 8192.
  oTree.Write("class/drm/card1/device/boot_vga", "1\n");
  oTree.Write("class/drm/card1/device/mem_info_vram_total", "8589934592\n");
  // A connector's folder sits beside the cards and starts with a card's name, but has no device
  // folder under it.
  oTree.Write("class/drm/card1-DP-1/status", "connected\n");
  oTree.Write("module/gpudrv/version", "535.104.05\n");
  oTree.MakeFolder("bus/pci/drivers/gpudrv");
  // The adapter's driver is known only by the name this link leads to: gpudrv here, which in turn
  // picks module/gpudrv/version.
  std::filesystem::create_directory_symlink(oTree.Path("bus/pci/drivers/gpudrv"), oTree.Path("class/drm/card1/device/driver"));

  SystemInfo::DisplayAdapter oAdapter;
  ASSERT_TRUE(SystemInfo::GetPrimaryDisplayAdapter(oAdapter, oTree.Root().c_str()));
  // 8589934592 bytes / 1048576 = 8192 MiB.
  EXPECT_EQ(oAdapter.iVideoMemoryMiB, 8192u);
  EXPECT_EQ(oAdapter.sDriverVersion, "535.104.05");
}

TEST(SystemInfoTest, WithoutABootCardThereIsNoPrimaryAdapter) {
  TempFolder oTree;
  ASSERT_TRUE(oTree.IsValid());
  oTree.Write("class/drm/card0/device/boot_vga", "0\n");
  oTree.Write("class/drm/card0/device/mem_info_vram_total", "1073741824\n");
  SystemInfo::DisplayAdapter oAdapter;
  oAdapter.iVideoMemoryMiB = 7;
  oAdapter.sDriverVersion = "old";
  EXPECT_FALSE(SystemInfo::GetPrimaryDisplayAdapter(oAdapter, oTree.Root().c_str()));
  EXPECT_EQ(oAdapter.iVideoMemoryMiB, 0u);
  EXPECT_TRUE(oAdapter.sDriverVersion.empty());
  EXPECT_FALSE(SystemInfo::GetPrimaryDisplayAdapter(oAdapter, oTree.Path("missing").c_str()));
}

// Points the layer's cpuinfo and meminfo at a folder of the test's own.
class ProcFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(oProc.IsValid());
    SystemInfo::SetProcFolderForTesting(oProc.Root().c_str());
  }
  // The folder is set through a static call and outlives the fixture, so it is reset for tests
  // that read the machine's own files. GoogleTest runs this even when SetUp failed an assertion.
  void TearDown() override { SystemInfo::SetProcFolderForTesting(nullptr); }

  TempFolder oProc;
};

TEST_F(ProcFilesTest, ProcessorNameAndSpeedComeFromTheProcessorsOwnBlock) {
  // Processor 2 has neither field, but the rest of an overlong flags line of processor 1 reads like
  // a name: only whole lines are fields.
  std::string sFlags = "flags\t\t: ";
  // Pads the line to exactly 511 characters, so a reader taking pieces of that length would find
  // "model name" at the start of the next piece.
  sFlags.append(511 - sFlags.size(), 'x');
  oProc.Write("cpuinfo",
              "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7 CPU @ 2.90GHz\n"
              "cpu MHz\t\t: 2899.598\n\n"
              "processor\t: 1\nmodel name\t:   Second one  \ncpu MHz\t\t: 800.4\n" + sFlags +
              "model name\t: Bogus\n\n"
              "processor\t: 2\n" + sFlags + "model name\t: Bogus\nbogomips\t: 5799.99\n");
  struct Case {
    unsigned int iIndex;
    char const* pName;  // null: none
    // The speed is rounded to the nearest MHz: 2899.598 gives 2900 and 800.4 gives 800.
    unsigned int iMHz;  // 0: none
  } const aCases[] = {
      {0, "Intel(R) Core(TM) i7 CPU @ 2.90GHz", 2900},
      {1, "Second one", 800},
      {2, nullptr, 0},
      {3, nullptr, 0},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.iIndex);
    std::string sName("stale");
    unsigned int iMHz = 7;
    EXPECT_EQ(SystemInfo::GetProcessorName(c.iIndex, sName), c.pName != nullptr);
    EXPECT_EQ(sName, c.pName ? c.pName : "");
    EXPECT_EQ(SystemInfo::GetProcessorSpeed(c.iIndex, iMHz), c.iMHz != 0);
    EXPECT_EQ(iMHz, c.iMHz);
  }
}

TEST_F(ProcFilesTest, TotalMemoryIsMemTotalInBytes) {
  unsigned long long iBytes = 7;
  EXPECT_FALSE(SystemInfo::GetTotalMemory(iBytes)) << "no meminfo";
  EXPECT_EQ(iBytes, 0u);
  oProc.Write("meminfo", "MemFree:         1024 kB\nMemTotal:        2097152 kB\n");
  EXPECT_TRUE(SystemInfo::GetTotalMemory(iBytes));
  // 2097152 kB * 1024 = 2147483648 bytes, one more than a signed 32-bit integer holds.
  EXPECT_EQ(iBytes, 2147483648ull);
  oProc.Write("meminfo", "MemFree:         1024 kB\nMemTotal:   -5 kB\n");
  EXPECT_FALSE(SystemInfo::GetTotalMemory(iBytes));
}

TEST(SystemInfoTest, TheMachinesOwnMeminfoGivesItsMemory) {
  unsigned long long iBytes = 0;
  EXPECT_TRUE(SystemInfo::GetTotalMemory(iBytes));
  EXPECT_GT(iBytes, 0u);
}

}  // namespace
