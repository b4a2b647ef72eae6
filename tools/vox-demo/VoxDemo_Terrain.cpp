// The scene's terrain: "terrainmap NAME SIDE CELL RRGGBB RRGGBB", a checker node map written as the
// uncompressed DDS file Resources/Textures/NAME.dds (the terrain streams its node maps from such
// files); "terrain X Z COLUMNS ROWS SIDE HILL MAP", chunks of SIDE units (a whole number to 32, a
// sample a unit) from the corner (X, Z) along +X and +Z, each a mound rising HILL above the ground, every node
// showing the node map MAP, lit by the scene's dynamic lights; and "grass TEXTURE SPACING WIDTH
// HEIGHT", a grass layer of that texture with a blade every SPACING units over every chunk, each
// blade WIDTH wide and HEIGHT tall, standing on the surface; "terrainshadows", which makes the
// terrain cast the shadows of the lights that cast them and receive them.

#include "VoxDemo.h"

#include <cmath>
#include <fstream>

#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/DemoSceneBuilder.h"
#include "Support/ImageFiles.h"

namespace VoxDemo {
namespace {

namespace Demo = Veldra::Testing::DemoScene;

// The surface's height at a place of a chunk, u and v its fractions across the chunk: a mound in
// the middle up to HILL above the ground's height, its foot a little under the ground all round,
// so that the ground hides the terrain where both lie and the chunks meet at one height.
float Height(float fHill, float u, float v) {
  float const s = std::sin(3.14159265f * u) * std::sin(3.14159265f * v);
  return Demo::kGroundY - 0.05f + (fHill + 0.05f) * s * s;
}

bool TerrainMapLine(Build& oBuild, Line const& oLine) {
  float a[2];
  unsigned int iLight = 0, iDark = 0;
  if (oLine.Size() != 6 || !Numbers(oLine, 2, 2, a) || !Colour(oLine[4], iLight) || !Colour(oLine[5], iDark) ||
      !(a[0] >= 4.0f && a[0] <= 1024.0f) || !(a[1] >= 1.0f)) {
    return oBuild.Bad(oLine, "terrainmap NAME SIDE CELL RRGGBB RRGGBB (a side of 4 to 1024)");
  }
  unsigned int const iSide = static_cast<unsigned int>(a[0]);
  std::vector<unsigned char> aTexels = Demo::CheckerTexels(iSide, static_cast<unsigned int>(a[1]), iLight, iDark);
  // The file stores blue, green, red.
  for (std::size_t i = 0; i + 2 < aTexels.size(); i += 3) std::swap(aTexels[i], aTexels[i + 2]);
  Veldra::Testing::Bytes const aFile = Veldra::Testing::MakeDDS(iSide, iSide, 1, Veldra::Testing::kDDSRGB, aTexels);
  if (!oBuild.Folder("Resources/Textures")) return false;
  fs::path const oPath = oBuild.oOut / "Resources/Textures" / (oLine[1] + ".dds");
  std::ofstream oFile(oPath, std::ios::binary);
  return (oFile.write(reinterpret_cast<char const*>(aFile.data()), std::streamsize(aFile.size())) && oFile.flush()) ||
         oBuild.Bad(oLine, ("cannot write " + oPath.string()).c_str());
}

bool TerrainLine(Build& oBuild, Line const& oLine) {
  float a[6];
  if (oLine.Size() != 8 || !Numbers(oLine, 1, 6, a) || !(a[2] >= 1.0f && a[2] <= 16.0f) ||
      !(a[3] >= 1.0f && a[3] <= 16.0f) || !(a[4] >= 1.0f && a[4] <= 32.0f) || a[4] != std::floor(a[4]) ||
      !(a[5] >= 0.0f)) {
    return oBuild.Bad(oLine, "terrain X Z COLUMNS ROWS SIDE HILL MAP (1 to 16 columns and rows, a whole side to 32)");
  }
  Scene* pScene = oBuild.pScene;
  if (!pScene->CreateTerrain()) return oBuild.Bad(oLine, "the terrain is not made");
  Terrain& oTerrain = *pScene->GetTerrain();
  // Node meshes step along whole units: a chunk's mesh has a cell a unit, up to 16 cells.
  oTerrain.SetChunkSize(static_cast<unsigned char>(a[4] < 16.0f ? a[4] : 16.0f));
  oTerrain.SetDynamicLightingReceiver(true);
  unsigned int const iColumns = static_cast<unsigned int>(a[2]), iRows = static_cast<unsigned int>(a[3]);
  float const fSide = a[4], fHill = a[5];
  // A sample a unit: the normals are worked out over whole units.
  unsigned char const iSamples = static_cast<unsigned char>(fSide + 1.0f);
  for (unsigned int r = 0; r < iRows; ++r) {
    for (unsigned int c = 0; c < iColumns; ++c) {
      unsigned int iChunk = 0;
      if (!oTerrain.AddChunk(iChunk) || !oTerrain.GetChunkGeometryMapAt(iChunk).SetSize(iSamples)) {
        return oBuild.Bad(oLine, "a chunk is not made");
      }
      TerrainGeometryMap& oMap = oTerrain.GetChunkGeometryMapAt(iChunk);
      float const x0 = a[0] + float(c) * fSide, z0 = a[1] + float(r) * fSide;
      // Sample (i, j) lies i steps along Z and j along X from the chunk's corner.
      for (unsigned char j = 0; j < iSamples; ++j) {
        for (unsigned char i = 0; i < iSamples; ++i) oMap.SetHeight(i, j, Height(fHill, j / fSide, i / fSide));
      }
      oMap.ComputeNormals(false);
      Vector3 const vMin(x0, oMap.ComputeMinHeight(), z0), vMax(x0 + fSide, oMap.ComputeMaxHeight(), z0 + fSide);
      oTerrain.SetChunkBoundingBoxAt(iChunk, Box(vMin, vMax));
      // Heights are the scene's own: the chunk stands at height 0.
      oTerrain.SetChunkPositionAt(iChunk, Vector3(x0 + fSide * 0.5f, 0.0f, z0 + fSide * 0.5f));
      oTerrain.SetChunkAlbedoMapNameAt(iChunk, String(oLine[7].c_str()));
    }
  }
  if (!oTerrain.RebuildChunkTree()) return oBuild.Bad(oLine, "the chunk tree is not built");
  TerrainChunkTree& oTree = oTerrain.GetChunkTree();
  // Every node names the one file (the chunks' nodes take their chunk's name): the tree loads it
  // once, as nodes share files of equal CRC, and each node shows it whole.
  for (unsigned int i = 0; i < oTree.GetNodeCount(); ++i) {
    oTree.SetNodeMapNameAt(i, TerrainChunkTree::kMapAlbedo, String(oLine[7].c_str()));
  }
  return true;
}

bool GrassLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 5 || !Numbers(oLine, 2, 3, a) || !(a[0] >= 0.25f) || !(a[1] > 0.0f) || !(a[2] > 0.0f)) {
    return oBuild.Bad(oLine, "grass TEXTURE SPACING WIDTH HEIGHT (a spacing of 0.25 or more)");
  }
  Terrain* pTerrain = oBuild.pScene->GetTerrain();
  if (!pTerrain) return oBuild.Bad(oLine, "the scene has no terrain (a \"terrain\" line before it)");
  auto* pTexture = static_cast<GFXTexture*>(oBuild.pFactory->GetResource(Resource::kTypeTexture, oLine[1].c_str()));
  if (!pTexture) return oBuild.Bad(oLine, "no such texture");
  unsigned int iLayer = 0;
  bool const bAdded = pTerrain->AddVegetationLayer(iLayer);
  if (bAdded) {
    pTerrain->SetVegetationLayerTypeAt(iLayer, TerrainVegetationLayer::kTypeGrass);
    pTerrain->SetVegetationLayerGrassTextureAt(iLayer, pTexture);
    pTerrain->SetVegetationLayerGrassSizeAt(iLayer, Vector2(a[1], a[2]));
    pTerrain->SetVegetationLayerGrassViewDistanceAt(iLayer, 200.0f);
  }
  pTexture->Release();
  if (!bAdded) return oBuild.Bad(oLine, "the layer is not made");
  float const fSpacing = a[0];
  for (unsigned int c = 0; c < pTerrain->GetChunkCount(); ++c) {
    if (!pTerrain->AddChunkVegetationLayerInfluence(c, iLayer)) return oBuild.Bad(oLine, "the layer is not given its chunks");
    Box const& oBox = pTerrain->GetChunkBoundingBoxAt(c);
    Vector3 const vCentre = pTerrain->GetChunkPositionAt(c);
    // Blades stand at the centres of cells of the spacing's size, their places relative to the chunk.
    for (float z = oBox.GetMin().z + fSpacing * 0.5f; z < oBox.GetMax().z; z += fSpacing) {
      for (float x = oBox.GetMin().x + fSpacing * 0.5f; x < oBox.GetMax().x; x += fSpacing) {
        float h = 0.0f;
        if (!pTerrain->GetHeight(x, z, h)) continue;
        Vector3 const vAt = Vector3(x, h, z) - vCentre;
        if (!pTerrain->AddChunkVegetationAnchor(c, iLayer, vAt, Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1), 1.0f,
                                                GFXColor(0xFFFFFFFFu))) {
          return oBuild.Bad(oLine, "a blade is not placed");
        }
      }
    }
  }
  return true;
}

bool TerrainShadowsLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() != 1) return oBuild.Bad(oLine, "terrainshadows");
  Terrain* pTerrain = oBuild.pScene->GetTerrain();
  if (!pTerrain) return oBuild.Bad(oLine, "the scene has no terrain (a \"terrain\" line before it)");
  pTerrain->SetDynamicShadowCaster(true);
  pTerrain->SetDynamicShadowReceiver(true);
  return true;
}

LineKinds::Registration const oKinds({
    {"terrainmap", Phase::kResources, &TerrainMapLine},
    {"terrain", Phase::kScene, &TerrainLine},
    {"grass", Phase::kScene, &GrassLine},
    {"terrainshadows", Phase::kScene, &TerrainShadowsLine},
});

}  // namespace
}  // namespace VoxDemo
