#include "Platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Support/TempFolder.h"

using Veldra::Platform::SystemInfo;
using Veldra::Testing::TempFolder;

namespace {

TEST(SystemInfoTest, PrimaryDisplayAdapterIsTheBootCardWithItsMemoryAndDriverVersion) {
  TempFolder oTree;
  ASSERT_TRUE(oTree.IsValid());
  oTree.Write("class/drm/card0/device/boot_vga", "0\n");
  oTree.Write("class/drm/card0/device/mem_info_vram_total", "1073741824\n");
  oTree.Write("class/drm/card1/device/boot_vga", "1\n");
  oTree.Write("class/drm/card1/device/mem_info_vram_total", "8589934592\n");
  oTree.Write("class/drm/card1-DP-1/status", "connected\n");
  oTree.Write("module/gpudrv/version", "535.104.05\n");
  oTree.MakeFolder("bus/pci/drivers/gpudrv");
  std::filesystem::create_directory_symlink(oTree.Path("bus/pci/drivers/gpudrv"), oTree.Path("class/drm/card1/device/driver"));

  SystemInfo::DisplayAdapter oAdapter;
  ASSERT_TRUE(SystemInfo::GetPrimaryDisplayAdapter(oAdapter, oTree.Root().c_str()));
  EXPECT_EQ(oAdapter.iVideoMemoryMiB, 8192u);
  EXPECT_STREQ(oAdapter.sDriverVersion.GetBuffer(), "535.104.05");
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
  EXPECT_TRUE(oAdapter.sDriverVersion.IsEmpty());
  EXPECT_FALSE(SystemInfo::GetPrimaryDisplayAdapter(oAdapter, oTree.Path("missing").c_str()));
}

}  // namespace
