// The heap policy toward big freed blocks: under glibc a block under the mapping limit comes from
// the heap and, freed, stays at its top; the sanitizers' allocator keeps its own policy and says so.
// The advice for large pages leaves a block's bytes as they are, and a block holding no whole large
// page gets none.

#include "Platform/Heap.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace Veldra::Platform {
namespace {

TEST(HeapTest, AFreedBlockUnderTheMappingLimitStaysWithTheProgram) {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_FALSE(Heap::KeepFreedBlocks(4u << 20, 64u << 20));
#else
  ASSERT_TRUE(Heap::KeepFreedBlocks(4u << 20, 64u << 20));
  std::size_t const iMappedBefore = mallinfo2().hblkhd;
  std::size_t const iBytes = 2u << 20;
  void* p = std::malloc(iBytes);
  ASSERT_NE(p, nullptr);
  std::memset(p, 1, iBytes);
  EXPECT_EQ(mallinfo2().hblkhd, iMappedBefore) << "no mapping of its own";
  std::free(p);
  EXPECT_GE(mallinfo2().keepcost, iBytes) << "kept at the heap's top";
#endif
}

TEST(HeapTest, LargePageAdviceKeepsTheBytes) {
  std::size_t const iBytes = 6u << 20;
  auto* p = static_cast<unsigned char*>(std::malloc(iBytes));
  ASSERT_NE(p, nullptr);
  for (std::size_t i = 0; i < iBytes; i += 4096) p[i] = static_cast<unsigned char>(i >> 12);
  Heap::PreferLargePages(p, iBytes);  // whether the system takes it is the system's
  bool bKept = true;
  for (std::size_t i = 0; i < iBytes; i += 4096) bKept = bKept && p[i] == static_cast<unsigned char>(i >> 12);
  EXPECT_TRUE(bKept);
  EXPECT_FALSE(Heap::PreferLargePages(p, 4096)) << "no whole large page";
  EXPECT_FALSE(Heap::PreferLargePages(nullptr, iBytes));
  std::free(p);
}

}  // namespace
}  // namespace Veldra::Platform
