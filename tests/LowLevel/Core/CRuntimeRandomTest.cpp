/*
 * Pins the generator to known draws for seeds 1 and 0, and shows that its state belongs to the
 * thread: a new thread starts as if seeded with 1.
 */
#include <gtest/gtest.h>

#include <thread>

#include "LowLevel/Core/CRuntimeRandom.h"

namespace Veldra::EngineCore {
namespace {

TEST(CRuntimeRandomTest, ReproducesTheRuntimeSequence) {
  // The first draws of that runtime after seeding with 1, and with 0.
  CRuntimeRandom::Seed(1);
  int const fromOne[] = {41, 18467, 6334, 26500, 19169};
  for (int v : fromOne) EXPECT_EQ(CRuntimeRandom::Next(), v);
  CRuntimeRandom::Seed(0);
  int const fromZero[] = {38, 7719, 21238, 2437, 8855};
  for (int v : fromZero) EXPECT_EQ(CRuntimeRandom::Next(), v);
}

TEST(CRuntimeRandomTest, EveryThreadStartsFromSeedOne) {
  CRuntimeRandom::Seed(0);
  int first = -1;
  std::thread([&first] { first = CRuntimeRandom::Next(); }).join();
  EXPECT_EQ(first, 41);
  // The other thread's draw did not advance this one, which still gives its first value for seed
  // 0.
  EXPECT_EQ(CRuntimeRandom::Next(), 38);
}

}  // namespace
}  // namespace Veldra::EngineCore
