// Path finding on open grids with walls, 64 x 64 and 256 x 256 nodes, against a plain A* written here
// over the same graph in the same run: a binary heap (std::priority_queue) with stale entries skipped,
// the same step costs (10 straight, 14 diagonal), the same Manhattan estimate and the same stop when
// the goal is first reached. Both search the same pairs of nodes. The engine decreases keys by a
// linear search of its open list, which costs more as the open list grows on the larger grid.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <queue>
#include <random>
#include <utility>
#include <vector>

#include "HighLevel/Scene/NavigationTesting.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Log.h"
#include "SideBySide.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kNone = SceneNavigationManager::kNone;
constexpr int kPairs = 16;

void Quiet(int, char const*) {}

// The plain search, over the graph's links copied into flat arrays once.
class PlainAStar {
public:
  explicit PlainAStar(SceneNavigationManager const& oGraph) : n(oGraph.GetNodeCount()) {
    aLinks.resize(std::size_t(n) * 8);
    aX.resize(n);
    aZ.resize(n);
    aDisabled.resize(n);
    for (unsigned int i = 0; i < n; ++i) {
      for (unsigned int d = 0; d < 8; ++d) aLinks[std::size_t(i) * 8 + d] = oGraph.GetNodeConnectedNodeIndex(i, d);
      aX[i] = oGraph.GetNodePositionAt(i).x;
      aZ[i] = oGraph.GetNodePositionAt(i).z;
      aDisabled[i] = oGraph.IsNodeDisabledAt(i);
    }
    aG.resize(n);
    aParent.resize(n);
    aSeen.resize(n, 0);
    aClosed.resize(n, 0);
  }

  bool FindPath(unsigned int iStart, unsigned int iGoal, std::vector<unsigned int>& aPath) {
    if (iStart == iGoal) return true;
    ++iSearch;
    using Entry = std::pair<float, unsigned int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> oOpen;
    aG[iStart] = 0.0f;
    aParent[iStart] = kNone;
    aSeen[iStart] = iSearch;
    oOpen.emplace(0.0f, iStart);
    bool bFound = false;
    while (!oOpen.empty() && !bFound) {
      unsigned int const c = oOpen.top().second;
      oOpen.pop();
      if (aClosed[c] == iSearch) continue;
      aClosed[c] = iSearch;
      for (unsigned int d = 0; d < 8; ++d) {
        unsigned int const m = aLinks[std::size_t(c) * 8 + d];
        if (m == kNone || aClosed[m] == iSearch || aDisabled[m]) continue;
        float const g = aG[c] + (d < 4 ? 10.0f : 14.0f);
        if (aSeen[m] == iSearch && aG[m] <= g) continue;
        aSeen[m] = iSearch;
        aG[m] = g;
        aParent[m] = c;
        float const h = (std::fabs(aX[m] - aX[iGoal]) + std::fabs(aZ[m] - aZ[iGoal])) * 10.0f;
        oOpen.emplace(g + h, m);
        if (m == iGoal) bFound = true;
      }
    }
    if (!bFound) return false;
    for (unsigned int i = iGoal; i != kNone; i = aParent[i]) aPath.push_back(i);
    return true;
  }

private:
  unsigned int n;
  std::vector<unsigned int> aLinks;
  std::vector<float> aX, aZ, aG;
  std::vector<unsigned char> aDisabled;
  std::vector<unsigned int> aParent, aSeen, aClosed;
  unsigned int iSearch = 0;
};

struct Setup {
  SceneNavigationManager oGraph;
  std::unique_ptr<PlainAStar> pPlain;
  std::vector<std::pair<unsigned int, unsigned int>> aPairs;

  explicit Setup(unsigned int iSide) {
    Log::SetMessageCallback(&Quiet);
    NavigationTesting::LoadGraph(oGraph, NavigationTesting::Grid(iSide, iSide));
    Log::SetMessageCallback(nullptr);
    // Walls across two thirds of the grid, alternately from either side, so paths wind.
    for (unsigned int iWall = 1; iWall < 4; ++iWall) {
      unsigned int const x = iWall * iSide / 4;
      for (unsigned int k = 0; k < iSide * 2 / 3; ++k) {
        unsigned int const z = iWall % 2 ? k : iSide - 1 - k;
        oGraph.SetNodeDisabledAt(x * iSide + z, true);
      }
    }
    pPlain = std::make_unique<PlainAStar>(oGraph);
    std::mt19937 oRandom(5);
    while (aPairs.size() < kPairs) {
      unsigned int const a = oRandom() % oGraph.GetNodeCount();
      unsigned int const b = oRandom() % oGraph.GetNodeCount();
      if (!oGraph.IsNodeDisabledAt(a) && !oGraph.IsNodeDisabledAt(b) && a != b) aPairs.emplace_back(a, b);
    }
  }
};

void FindPath(benchmark::State& oState, unsigned int iSide) {
  static Setup* pSetups[2] = {nullptr, nullptr};
  Setup*& pSetup = pSetups[iSide > 64];
  if (!pSetup) pSetup = new Setup(iSide);
  Setup& s = *pSetup;
  SceneNavigationManager::Path aEngine;
  std::vector<unsigned int> aPlain;
  std::size_t iEngineLength = 0, iPlainLength = 0;
  Veldra::Bench::SideBySide(
      oState,
      [&] {
        bool bAll = true;
        for (auto const& p : s.aPairs) {
          aEngine.RemoveAll(false);
          bAll = s.oGraph.FindPath(p.first, p.second, aEngine) && bAll;
          iEngineLength += aEngine.GetCount();
        }
        return bAll;
      },
      [&] {
        bool bAll = true;
        for (auto const& p : s.aPairs) {
          aPlain.clear();
          bAll = s.pPlain->FindPath(p.first, p.second, aPlain) && bAll;
          iPlainLength += aPlain.size();
        }
        return bAll;
      });
  oState.counters["path nodes engine/baseline"] = iPlainLength ? double(iEngineLength) / double(iPlainLength) : 0.0;
}

void FindPath64(benchmark::State& oState) { FindPath(oState, 64); }
void FindPath256(benchmark::State& oState) { FindPath(oState, 256); }

}  // namespace

// Goal: at least 0.8x the plain search's speed (time engine/baseline at most 1.25) on 64 x 64.
BENCHMARK(FindPath64)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindPath256)->Unit(benchmark::kMillisecond);
