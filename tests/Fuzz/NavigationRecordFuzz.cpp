// Fuzz target of the navigation record a scene file carries: any bytes loaded as the record, as the
// scene's navigation section hands it over. Whatever loads is queried and searched over (nearest
// nodes, nearest points, random nodes, normals, paths), then saved and loaded again, and must save
// back byte for byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "HighLevel/Scene/SceneNavigationManager.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"

using namespace Veldra::EngineCore;

namespace {

void Quiet(int, char const*) {}

void Walk(SceneNavigationManager& oGraph) {
  unsigned int const n = oGraph.GetNodeCount();
  for (float f : {-1.0f, 0.0f, 0.5f, 3.0f, 1e6f}) {
    Vector3 const vPoint(f, f * 0.5f, -f);
    oGraph.FindNearestNode(vPoint);
    Vector3 vOnLink;
    oGraph.FindNearestPoint(vPoint, vOnLink);
    for (unsigned int c = 0; c <= oGraph.GetClusterCount() && c < 4; ++c) {
      oGraph.FindNearestNodeInCluster(vPoint, c);
      oGraph.FindRandomNodeInCluster(c);
    }
  }
  oGraph.FindRandomNode();
  for (unsigned int i = 0; i < n && i < 64; ++i) {
    oGraph.GetNodeNormalVector(i);
    for (unsigned int d = 0; d < 8; ++d) oGraph.GetNodeConnectedNode(i, d);
  }
  if (n > 0) {
    SceneNavigationManager::Path aPath;
    oGraph.FindPath(0, n - 1, aPath);
    oGraph.FindPath(n - 1, n / 2, aPath);
    for (unsigned int i = 0; i < aPath.GetCount(); ++i) {
      if (aPath[i] >= n) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // Rebuilding old records costs two column lengths a node: bounded inputs keep each run short.
  if (size > (1u << 16)) return 0;
  Log::SetMessageCallback(&Quiet);
  Log::SetWarningCallback(&Quiet);
  File oFile;
  if (size && !oFile.GetStream().AddData(static_cast<unsigned int>(size), data)) return 0;
  SceneNavigationManager oGraph;
  if (!oGraph.Load(oFile)) std::abort();
  Walk(oGraph);

  File oSaved;
  oGraph.Save(oSaved);
  oSaved.Goto(0);
  SceneNavigationManager oAgain;
  oAgain.Load(oSaved);
  File oResaved;
  oAgain.Save(oResaved);
  if (oResaved.GetLength() != oSaved.GetLength() ||
      std::memcmp(oResaved.GetStream().GetDataAt(0), oSaved.GetStream().GetDataAt(0), oSaved.GetLength()) != 0) {
    std::abort();
  }
  Log::SetMessageCallback(nullptr);
  Log::SetWarningCallback(nullptr);
  return 0;
}
