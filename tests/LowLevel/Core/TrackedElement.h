#pragma once
// An element that counts its constructions, destructions and assignments and owns a counted block,
// so that tests can check each element lives exactly once whatever the container does with it.

#include <vector>

#include "LowLevel/Core/Memory.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::Testing {

struct Tracked {
  static inline int sConstructed = 0;
  static inline int sDestroyed = 0;
  static inline int sAssigned = 0;
  // The values of the destroyed elements, in the order of their destruction (-1: empty).
  static inline std::vector<int> sDestroyedValues;
  static void ResetCounts() {
    sConstructed = sDestroyed = sAssigned = 0;
    sDestroyedValues.clear();
  }
  static int Live() { return sConstructed - sDestroyed; }

  Tracked() : pValue(nullptr) { ++sConstructed; }
  explicit Tracked(int v) : pValue(nullptr) {
    ++sConstructed;
    Set(v);
  }
  Tracked(Tracked const& other) : pValue(nullptr) {
    ++sConstructed;
    *this = other;
  }
  ~Tracked() {
    ++sDestroyed;
    sDestroyedValues.push_back(Value());
    EngineCore::FreeArray(pValue);
  }
  Tracked& operator=(Tracked const& other) {
    ++sAssigned;
    if (&other != this) {
      if (other.pValue) Set(*other.pValue);
      else EngineCore::FreeArray(pValue);
    }
    return *this;
  }
  bool operator==(Tracked const& other) const { return Value() == other.Value(); }

  void Set(int v) {
    if (!pValue) EngineCore::AllocArray(1, pValue);
    if (pValue) *pValue = v;
  }
  int Value() const { return pValue ? *pValue : -1; }

  int* pValue;  // owned counted block; null for an empty element
};

// The memory baseline, plus: every Tracked element made during the test is destroyed exactly once.
class TrackedBaselineTest : public MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    Tracked::ResetCounts();
  }
  void TearDown() override {
    EXPECT_EQ(Tracked::Live(), 0) << "every element is destroyed exactly once";
    MemoryBaselineTest::TearDown();
  }
};

}  // namespace Veldra::Testing
