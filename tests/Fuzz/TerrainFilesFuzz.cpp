// Fuzz target of the terrain files: the first byte picks the reader (0: a scene's terrain section,
// read into a fresh terrain; 1: a height map file, Resources/HeightMaps/Fuzz.hmp). A terrain that
// loads is saved and loaded again, which must read the whole save and give the same chunks,
// modifiers, layers and quadtree; a height map that loads is saved, reloaded and saved to the same bytes.
// A started kernel in editor mode makes the chunk objects.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainHeightMap.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;

void CheckSection(std::uint8_t const* data, std::size_t size) {
  File oFile;
  if (size && !oFile.GetStream().AddData(static_cast<unsigned int>(size), data)) std::abort();
  Terrain oTerrain;
  if (!oTerrain.Load(oFile)) std::abort();
  // Heights on chunk borders are evened out while saving, so the second save is checked for shape.
  File oSaved;
  if (!oTerrain.Save(oSaved)) std::abort();
  oSaved.Goto(0);
  Terrain oAgain;
  if (!oAgain.Load(oSaved) || oSaved.HasReadPastEnd() || oSaved.GetOffset() != oSaved.GetLength()) std::abort();
  if (oAgain.GetChunkCount() != oTerrain.GetChunkCount() ||
      oAgain.GetGeometryModifierCount() != oTerrain.GetGeometryModifierCount() ||
      oAgain.GetMaterialLayerCount() != oTerrain.GetMaterialLayerCount() ||
      oAgain.GetVegetationLayerCount() != oTerrain.GetVegetationLayerCount() ||
      oAgain.GetRoadLayerCount() != oTerrain.GetRoadLayerCount() ||
      oAgain.GetChunkTree().GetNodeCount() != oTerrain.GetChunkTree().GetNodeCount() || oAgain.GetFlags() != oTerrain.GetFlags()) {
    std::abort();
  }
  oAgain.GetChunkTree().GetVertexHeight(oAgain.GetBoundingBox().GetCenter().x, oAgain.GetBoundingBox().GetCenter().z, true);
}

void CheckHeightMap(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput("Resources/HeightMaps/Fuzz.hmp", data, size);
  auto* pMap = static_cast<TerrainHeightMap*>(gFactory->GetResource(Resource::kTypeHeightMap, String("Fuzz")));
  if (!pMap) return;
  pMap->GetInterpolatedValue(0.5f, 0.75f);
  pMap->SetValue(static_cast<unsigned short>(pMap->GetWidth() - 1), static_cast<unsigned short>(pMap->GetHeight() - 1), 1.0f);
  if (!pMap->Save()) std::abort();
  std::string const sSaved = Veldra::Fuzzing::ReadFile("Resources/HeightMaps/Fuzz.hmp");
  if (!pMap->Reload() || !pMap->Save() || Veldra::Fuzzing::ReadFile("Resources/HeightMaps/Fuzz.hmp") != sSaved) std::abort();
  pMap->Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kernel* pKernel = Veldra::Fuzzing::StartEditorKernel();
  gFactory = pKernel->GetResourceFactory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0) {
    CheckSection(data + 1, size - 1);
  } else {
    CheckHeightMap(data + 1, size - 1);
  }
  return 0;
}
