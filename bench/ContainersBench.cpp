// The engine's containers and string buffers against the standard library, in the same run: array
// appends against std::vector (printed as a ratio), counted blocks against malloc/free (a ratio),
// sorted-map look-ups against std::map, string-buffer requests against malloc/free.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Core/StringManager.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kElements = 10000;

// A small record of the kind the engine keeps in its lists.
struct Record {
  float aPosition[3];
  unsigned int iFlags;
};

// Both sides of a comparison build their values here, so they append identical data. In a Record
// the index becomes the first coordinate as well as the flags: element 7 is {{7, 1, 2}, 7}.
template <typename T>
T Element(unsigned int i) {
  // This has to be if constexpr: the return not chosen is discarded at compile time, while a plain
  // if would have to compile both returns for each T.
  if constexpr (std::is_same_v<T, Record>) return Record{{float(i), 1.0f, 2.0f}, i};
  else return T(i);
}

// 10,000 appends one at a time into a new array, against std::vector's push_back.
template <typename T>
void BM_AppendAgainstStdVector(benchmark::State& state) {
  Veldra::Bench::SideBySide(
      state,
      [] {
        // The container is created inside the lambda, so a run pays for growth from empty and for
        // the destructor too.
        Array<T> a;
        for (unsigned int i = 0; i < kElements; ++i) a.Add(Element<T>(i));
        // Nothing reads the elements afterwards; handing the pointer to DoNotOptimize keeps the
        // compiler from dropping the work.
        benchmark::DoNotOptimize(a.GetData());
        return a.GetCount() == kElements;
      },
      [] {
        std::vector<T> v;
        for (unsigned int i = 0; i < kElements; ++i) v.push_back(Element<T>(i));
        benchmark::DoNotOptimize(v.data());
        return v.size() == kElements;
      });
  state.SetItemsProcessed(int64_t(state.iterations()) * kElements);
}
BENCHMARK_TEMPLATE(BM_AppendAgainstStdVector, unsigned int);
BENCHMARK_TEMPLATE(BM_AppendAgainstStdVector, Record);

// 1,000 counted blocks allocated and released (the engine's counters kept), against bare malloc
// and free of the same sizes.
void BM_CountedBlockAgainstMalloc(benchmark::State& state) {
  constexpr unsigned int kPairs = 1000;
  Veldra::Bench::SideBySide(
      state,
      [] {
        for (unsigned int i = 0; i < kPairs; ++i) {
          char* p = nullptr;
          // Sizes cycle from 16 to 79 elements: i = 0 asks for 16, i = 63 for 79 and i = 64 for 16
          // again.
          if (!AllocArray(16 + i % 64, p)) return false;
          benchmark::DoNotOptimize(p);
          FreeArray(p);
        }
        return true;
      },
      [] {
        for (unsigned int i = 0; i < kPairs; ++i) {
          // Four bytes more than the count given to AllocArray at the same i, so 20 to 83 bytes.
          void* p = std::malloc(16 + i % 64 + 4);
          if (!p) return false;
          // Without this the compiler may remove a malloc and free pair whose block is never used.
          benchmark::DoNotOptimize(p);
          std::free(p);
        }
        return true;
      });
  state.SetItemsProcessed(int64_t(state.iterations()) * kPairs);
}
BENCHMARK(BM_CountedBlockAgainstMalloc);

// A linear congruential generator with a fixed seed, so both integer look-up benchmarks get the
// same keys for the same n. The arithmetic wraps modulo 2^32, and with this multiplier and odd
// increment no key repeats before 2^32 draws.
std::vector<unsigned int> LookupKeys(int n) {
  std::vector<unsigned int> keys;
  unsigned int x = 12345;
  for (int i = 0; i < n; ++i) keys.push_back(x = x * 1103515245u + 12345u);
  return keys;
}

void BM_IntegerHashTableLookup(benchmark::State& state) {
  auto keys = LookupKeys(int(state.range(0)));
  IntegerHashTable<unsigned int> table;
  for (unsigned int k : keys) table.Add(k, k);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Get(keys[i]));
    // Wraps by comparison, which spares the timed loop a division. The keys looked up were all
    // inserted, so only hits are measured.
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_IntegerHashTableLookup)->Arg(64)->Arg(4096);

void BM_StdMapLookup(benchmark::State& state) {
  auto keys = LookupKeys(int(state.range(0)));
  std::map<unsigned int, unsigned int> table;
  for (unsigned int k : keys) table.emplace(k, k);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.find(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_StdMapLookup)->Arg(64)->Arg(4096);

// Gives n distinct names, since 7919 shares no factor with 100000 and n stays far below that. The
// product is taken before the remainder: i = 13 gives 102947, then 2947, hence
// "Object_2947_mesh0". At the largest n used, 4096, the product still fits an int.
std::vector<std::string> Names(int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "Object_%d_mesh%d", i * 7919 % 100000, i % 13);
    names.push_back(name);
  }
  return names;
}

void BM_StringHashTableLookup(benchmark::State& state) {
  auto names = Names(int(state.range(0)));
  StringHashTable<unsigned int> table;
  std::vector<String> keys;
  // The String keys are made before the timed loop, so only the look-up is measured, not the
  // conversion from C text.
  for (auto const& n : names) keys.emplace_back(n.c_str());
  for (unsigned int i = 0; i < keys.size(); ++i) table.Add(keys[i], i);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Get(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_StringHashTableLookup)->Arg(64)->Arg(4096);

void BM_StdMapStringLookup(benchmark::State& state) {
  auto names = Names(int(state.range(0)));
  std::map<std::string, unsigned int> table;
  for (unsigned int i = 0; i < names.size(); ++i) table.emplace(names[i], i);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.find(names[i]));
    if (++i == names.size()) i = 0;
  }
}
BENCHMARK(BM_StdMapStringLookup)->Arg(64)->Arg(4096);

// Each pass gives back the buffer it took, with the same size it asked for, so this loop holds one
// buffer at a time. The sizes are those of BM_MallocFree, so the two can be read side by side.
void BM_StringManagerGetRelease(benchmark::State& state) {
  StringManager& m = StringManager::oTheStringManager;
  unsigned int size = static_cast<unsigned int>(state.range(0));
  for (auto _ : state) {
    char* p = m.GetBuffer(size);
    benchmark::DoNotOptimize(p);
    m.ReleaseBuffer(size, p);
  }
}
BENCHMARK(BM_StringManagerGetRelease)->Arg(12)->Arg(48)->Arg(200);

void BM_MallocFree(benchmark::State& state) {
  std::size_t size = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    void* p = std::malloc(size);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}
BENCHMARK(BM_MallocFree)->Arg(12)->Arg(48)->Arg(200);

}  // namespace
