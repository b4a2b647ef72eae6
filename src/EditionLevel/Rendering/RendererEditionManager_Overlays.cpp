// Scene-wide overlays: the sectors, the navigation graph's nodes and the paths of navigating objects.

#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"

namespace Veldra::EngineCore {

// Picks what to show by priority: the sectors of selected terrain chunks, else every childless
// sector when nothing is selected, else the sectors of the selected objects. A false return comes
// before any device or material state is touched.
bool RendererEditionManager::DrawSectors(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene->GetEditionManager();
  SceneSectorManager const* pSectors = pDrawScene->GetSectorManager();
  GFXMaterial* pMaterial = aMaterials[3];
  if (!pSectors || !pMaterial || !pEdition->TestDisplayFilter(0x80000)) return false;
  GFXDevice* pDevice = pRenderer->GetDevice();
  SetDepthTestNoWrite();
  pMaterial->SetOpacity(0.2f);
  pMaterial->SetDoubleSided(true);
  pMaterial->SetUseDepthWrite(false);
  pDevice->SetMaterial(pMaterial);
  pDevice->EnableFog(false);
  pDevice->RemoveAllLights();
  pDevice->RemoveAllSkinMatrices();
  auto const DrawSector = [&](unsigned int i) {
    // This bound check lets callers pass an object's sector index unchecked; an index past the end
    // simply draws nothing.
    if (i >= pSectors->GetSectorsCount()) return;  // outside any sector
    Box const& b = pSectors->GetSectorBoundingBox(i);
    Matrix44 m;
    // The box becomes a centre and full extents: corners (0,0,0) and (10,4,6) give a centre of
    // (5,2,3) and a scale of (10,4,6).
    m.CreateTranslation(b.GetCenter());
    m.Scale(b.GetMax() - b.GetMin());
    DrawMesh(10, m);
  };
  unsigned int const iSelected = pEdition->GetSelectedObjectCount();
  Terrain const* pTerrain = pDrawScene->GetTerrain();
  // Selected chunks win over selected objects: while any chunk is selected, the object selection
  // is not looked at.
  if (pEdition->GetSelectedTerrainChunkCount() != 0) {
    for (unsigned int i = 0; i < pEdition->GetSelectedTerrainChunkCount(); ++i) {
      unsigned int const iChunk = pEdition->GetSelectedTerrainChunkAt(i);
      // A missing terrain or a chunk index past the current count gives null, and that entry is
      // skipped.
      Object const* pChunk = pTerrain && iChunk < pTerrain->GetChunkCount() ? pTerrain->GetChunkObjectAt(iChunk) : nullptr;
      if (pChunk) DrawSector(pChunk->GetSector());
    }
  } else if (iSelected == 0) {
    for (unsigned int i = 0; i < pSectors->GetSectorsCount(); ++i) {
      // Only leaves are drawn, so a parent's translucent box does not tint the boxes of its
      // children.
      if (!pSectors->DoSectorHasChildren(i)) DrawSector(i);
    }
  } else {
    for (unsigned int i = 0; i < iSelected; ++i) {
      Object* pObject = pEdition->GetSelectedObjectAt(i);
      if (pObject) DrawSector(pObject->GetSector());
    }
  }
  // DrawNavMesh uses this same material, so the opacity, culling and depth-write changes must be
  // undone before returning.
  pMaterial->SetOpacity(1.0f);
  pMaterial->SetDoubleSided(false);
  pMaterial->SetUseDepthWrite(true);
  return true;
}

bool RendererEditionManager::DrawNavMesh(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene->GetEditionManager();
  SceneNavigationManager const* pGraph = pDrawScene->GetNavigationManager();
  if (!pGraph || !pEdition->TestDisplayFilter(0x1000)) return false;
  GFXDevice* pDevice = pRenderer->GetDevice();
  SetDepthTestNoWrite();
  pDevice->SetMaterial(aMaterials[3]);
  pDevice->EnableFog(false);
  pDevice->RemoveAllLights();
  pDevice->RemoveAllSkinMatrices();
  if (aMeshes[10] && aMeshes[10]->GetSubsetCount()) {
    pDevice->SetVertexSource(aMeshes[10]->GetSubsetAt(0)->GetVB());
    pDevice->SetIndexSource(aMeshes[10]->GetSubsetAt(0)->GetIB());
  }
  // Node positions are handed to DrawPoints as stored, so no earlier object's model matrix may
  // remain set.
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  pDevice->SetModelMatrix(oIdentity, &oIdentity);
  // A node's 32-bit flags: its 16 flag bits, then the editor's selection byte (0x10000 selected).
  auto const Flags = [&](unsigned int i) {
    return static_cast<unsigned int>(pGraph->GetNodeFlagsAt(i)) | (pGraph->IsNodeSelectedAt(i) ? 0x10000u : 0u);
  };
  // A node belongs to a pass when none of its iClear bits and all of its iSet bits are present.
  struct Pass {
    unsigned int iClear, iSet, iColour, iSize;
  };
  // The masks put each node in exactly one pass. Selection wins, then 0x100, then 0x200, and bit
  // 0x1 splits the rest between the last two. For example, flags 0x301 match only the second pass,
  // because the later ones all reject 0x100. A new pass must keep the masks disjoint or nodes will
  // be drawn twice.
  Pass const aPasses[5] = {{0u, 0x10000u, 0xFF0000FFu, 5},
                           {0x10000u, 0x100u, 0xFF00FFFFu, 7},
                           {0x10100u, 0x200u, 0x404040FFu, 3},
                           {0x10301u, 0u, 0xFFFF00FFu, 3},
                           {0x10300u, 0x1u, 0x00FF00FFu, 5}};
  // Points go out in groups from a fixed stack array, so 150 nodes in one pass become draws of 64,
  // 64 and 22.
  constexpr unsigned int kBatch = 64;
  Vector3 aBatch[kBatch];
  for (Pass const& oPass : aPasses) {
    unsigned int n = 0;
    for (unsigned int i = 0; i < pGraph->GetNodeCount(); ++i) {
      unsigned int const f = Flags(i);
      if ((f & oPass.iClear) != 0 || (f & oPass.iSet) != oPass.iSet) continue;
      aBatch[n++] = pGraph->GetNodePositionAt(i);
      // Flushing as soon as the array fills keeps the next write to aBatch in bounds.
      if (n == kBatch) {
        pDevice->DrawPoints(aBatch, n, 12, GFXColor(oPass.iColour), oPass.iSize);
        n = 0;
      }
    }
    // Sends the partial last group; n is 0 here when the pass matched nothing or an exact multiple
    // of 64.
    if (n) pDevice->DrawPoints(aBatch, n, 12, GFXColor(oPass.iColour), oPass.iSize);
  }
  SceneObjectIterator it(pDrawScene);
  for (Object* pObject = it.GetFirstObjectWithNAVController(Object::kTypeAll); pObject; pObject = it.GetNextObject()) {
    // The result is ignored, so an object without a drawable path does not stop the others.
    DrawObjectNavPath(pObject, pDrawScene);
  }
  return true;
}

// Draws the path as a smoothed curve through its nodes. A path of zero or one node draws nothing
// yet still returns true.
bool RendererEditionManager::DrawObjectNavPath(Object* pObject, Scene* pDrawScene) {
  SceneNavigationManager const* pGraph = pDrawScene->GetNavigationManager();
  NAVController const* pNav =
      (pObject->GetFlags() & Object::kFlagHasNAVController) ? pObject->GetNAVController() : nullptr;
  if (!pGraph || !pNav) return false;
  unsigned int const n = pNav->GetCurrentPathNodeCount();
  // A path may outlive a rebuilt graph: nodes it names that are gone end the drawing.
  for (unsigned int i = 0; i < n; ++i) {
    // The whole path is checked before the first line is drawn, so a stale path never appears in
    // part, and Node below can index without checks.
    if (pNav->GetCurrentPathNodeAt(i) >= pGraph->GetNodeCount()) return false;
  }
  auto const Node = [&](unsigned int i) { return pGraph->GetNodePositionAt(pNav->GetCurrentPathNodeAt(i)); };
  GFXColor const oColour(1.0f, 0.0f, 1.0f, 1.0f);
  // Writing i + 1 < n rather than i < n - 1 matters because n is unsigned and would wrap for an
  // empty path.
  for (unsigned int i = 0; i + 1 < n; ++i) {
    // The curve from a to b also needs a neighbour on each side, so the end nodes are repeated.
    // With four nodes, the first span uses 0,0,1,2 and the last uses 1,2,3,3.
    Vector3 const p = Node(i == 0 ? 0 : i - 1);
    Vector3 const a = Node(i);
    Vector3 const b = Node(i + 1);
    Vector3 const c = Node(i + 2 < n ? i + 2 : i + 1);
    auto const At = [&](float t) {
      // Only x and z follow the spline; height is interpolated linearly, so it stays between the
      // heights of a and b.
      return Vector3(Math::EvaluateCatmullRom(p.x, a.x, b.x, c.x, t), a.y + t * (b.y - a.y),
                     Math::EvaluateCatmullRom(p.z, a.z, b.z, c.z, t));
    };
    // Each span becomes five chords at t steps of 0.2, so four nodes give three spans and 15
    // lines.
    for (unsigned int k = 0; k < 5; ++k) QueryDraw3DLine(At(0.2f * float(k)), At(0.2f * float(k + 1)), oColour);
  }
  return true;
}

}  // namespace Veldra::EngineCore
