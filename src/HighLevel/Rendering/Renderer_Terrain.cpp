// The terrain passes of a view: the surface from the chunk tree's active nodes (each its own mesh,
// with its albedo, normal and light maps and its part of them), the roads pass (state only: roads
// are baked into the node maps), and the vegetation layers' visible instances, grass through the
// device's grass drawing and meshes one draw an instance.

#include <cmath>

#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"

namespace Veldra::EngineCore {

namespace {

// Draws the ground and plants of one view through the shared device. A pass first sets its general
// state, then for each terrain node or plant sets the matrix, the lights and projectors that reach
// it and the buffers, and draws. Device state outlives a draw, so the surface pass puts back the
// mapping and light map state it changed, and the vegetation pass drops its lights after each mesh
// layer. The frustum, display mode, fog and reflection or refraction flags are read from the
// renderer and must already suit the view. Every pass answers true, also when there was nothing to
// draw.
Matrix44 Identity() {
  Matrix44 o;
  o.SetIdentity();
  return o;
}

}  // namespace

// The surface is drawn from the maps baked for each node; the camera and main view flag pass
// through unchanged.
bool Renderer::DrawTerrainBase(Object* pCamera, bool bMain) { return DrawTerrainBase_BakedLayers(pCamera, bMain); }

bool Renderer::DrawTerrainBase_TiledLayers(Object*, bool) { return true; }

// Sets up the material once for the display mode, then walks the active nodes, culls them by
// sector and frustum, and rewrites the same material with the maps of each node before drawing its
// subsets. Without a scene, terrain, camera or terrain material it returns before touching the
// device.
bool Renderer::DrawTerrainBase_BakedLayers(Object* pCamera, bool bMain) {
  Terrain* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  if (!pTerrain || !pCamera || !pTerrainMaterial) return true;
  pDevice->SetDepthBufferAcces(true, true);
  // The surface is drawn before the shapes reset the overrides they leave, and the device starts
  // with every colour overridden to black.
  pDevice->ResetMaterialOverrides();
  // L lets nodes use their light maps, D lets them gather dynamic lights. Both are properties of
  // the whole terrain, so they are read once for all nodes.
  bool const L = pTerrain->IsStaticLightingReceiver();
  bool const D = pTerrain->IsDynamicLightingReceiver();
  bool const bNormalShading = eDisplayMode == kDisplayModeNormal || eDisplayMode == kDisplayModeNoEditorOverlays;
  GFXMaterial& M = *pTerrainMaterial;
  // Declared outside the branch that fills it because the device is given its address: the light
  // must live until the last node is drawn.
  GFXLight oEditorLight;
  if (bNormalShading) {
    M.SetUsePerPixelDynLighting(true);
    M.SetPreLightingReceiver(true);
    // The static light comes from the node light maps, never from vertex colours.
    M.SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
    M.SetNormalMapUseBaseMapUVs(true);
    M.SetEmissive(pTerrain->GetMaterialEmissive());
    M.SetAmbient(pTerrain->GetMaterialAmbient());
    M.SetDiffuse(pTerrain->GetMaterialDiffuse());
    M.SetSpecular(pTerrain->GetMaterialSpecular());
    M.SetShininess(0.5f);
    M.SetTextureEffectType(GFXMaterial::kTextureEffectTypeBaseOnly);
    // Each node has its own mesh and maps, so clamping keeps filtering at a map's border from
    // blending in texels of the opposite edge, which would show as seams between nodes.
    M.SetTextureAddressingMode(GFXMaterial::kTextureAddressingModeClamp);
    M.SetTextureFilteringMode(static_cast<GFXMaterial::TextureFilteringMode>(pTerrain->GetTextureFilteringMode()));
  } else {
    // The editor's shading: one grey light from over the camera's shoulder.
    pDevice->RemoveAllLights();
    pDevice->RemoveAllProjectors();
    Transform const& oCamera = pCamera->GetTransform();
    Matrix44 const& m = oCamera.GetGlobalMatrix();
    // The rows of the camera's global matrix serve as its axes. For an unrotated camera they are
    // (1, 0, 0), (0, 1, 0) and (0, 0, 1), so the sum below is (-0.5, -0.5, -1), about (-0.41,
    // -0.41, -0.82) once normalized.
    Vector3 const X(m[0], m[1], m[2]), Y(m[4], m[5], m[6]);
    Vector3 Z(m[8], m[9], m[10]);
    Z.Normalize();
    oEditorLight.iKind = GFXLight::kKindDirectional;
    oEditorLight.oColor = GFXColor(0x808080FFu);
    oEditorLight.oVector = (-Z - X * 0.5f - Y * 0.5f).Normalize();
    oEditorLight.fAttenuation = 0.0f;
    pDevice->AddLight(&oEditorLight);
    pDevice->SetGlobalAmbient(GFXColor(0x404044FFu));
    M.SetUsePerPixelDynLighting(false);
    M.SetPreLightingReceiver(false);
    M.SetEmissive(GFXColor(0x000000FFu));
    M.SetAmbient(GFXColor(0x000000FFu));
    M.SetSpecular(GFXColor(0x000000FFu));
    M.SetDiffuse(GFXColor(0x444444FFu));
    M.SetTextureEffectType(static_cast<GFXMaterial::TextureEffectType>(0));
  }
  pDevice->SetMaterial(pTerrainMaterial);

  SceneSectorManager const* pSectors = pScene->GetSectorManager();
  Vector3 const vEye = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  // Without a sector manager the camera counts as being in no sector, which turns the sector test
  // in the loop off.
  unsigned int const iCameraSector = pSectors ? pSectors->FindSector(vEye) : SceneSectorManager::kNone;
  ObjectCameraAttributes const* pCameraAttributes = pCamera->GetCameraAttributes();
  TerrainChunkTree const& oTree = pTerrain->GetChunkTree();
  for (unsigned int e = 0; e < oTree.GetActiveNodeCount(); ++e) {
    Object* N = oTree.GetActiveNodeObjectAt(e);
    if (!N) continue;
    // A node is skipped only when both it and the camera have a sector and the two cannot see each
    // other. A node or camera outside all sectors gives no ground for culling, so the node goes on
    // to the frustum test.
    if (pSectors && N->GetSector() != SceneSectorManager::kNone && iCameraSector != SceneSectorManager::kNone &&
        !pSectors->AreSectorsMutuallyVisible(iCameraSector, N->GetSector())) {
      continue;
    }
    ObjectShapeAttributes* pShape = N->GetShapeAttributes();
    GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
    GFXMesh* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
    if (!pMesh) continue;
    Vector3 const T = N->GetTransform().GetTranslation(Transform::kSpaceGlobal);
    Box const& oNodeBox = oTree.GetActiveNodeAABBoxAt(e);
    if (!oFrustum.IntersectFast(oNodeBox)) continue;
    // The screen size picks the index buffer for each subset below; without camera attributes it
    // is 0.
    float const S = pCameraAttributes ? pCameraAttributes->ComputeScreenSize(oNodeBox) : 0.0f;
    // A drawn node hides what stands behind it: this frame's queries have an occluder to count against.
    if (bMain) oOcclusionManager.AddOccluder(N);
    // The node is placed by its translation alone, so the inverse is simply the opposite
    // translation and needs no general matrix inversion.
    Matrix44 oModel = Identity();
    oModel.SetTranslation(T);
    Matrix44 oModelInv = Identity();
    oModelInv.SetTranslation(-T);
    pDevice->SetModelMatrix(oModel, &oModelInv);
    // With height fog on, a node takes fog only if its lowest point is under the fog level. At
    // level 10, a node whose box starts at y = 4 is fogged, while one starting at y = 12 has both
    // kinds of fog switched off.
    if (bHeightFog) {
      bool const bFog = fHeightFogLevel > oNodeBox.GetMin().y;
      pDevice->EnableFog(bFog);
      pDevice->EnableHeightFog(bFog);
    } else {
      pDevice->EnableFog(true);
      pDevice->EnableHeightFog(false);
    }
    // Light maps belong to a terrain that receives static light: drawn otherwise, a node's map would
    // also be read without the mapping modifier that places it.
    GFXTexture* pLightMap = L ? oTree.GetActiveNodeLightMapAt(e) : nullptr;
    if (bNormalShading) {
      // Lights and projectors are gathered again for the box of each node. Without the removal,
      // those of the previous node would still be on the device, also for a terrain that takes no
      // dynamic light.
      pDevice->RemoveAllLights();
      if (D) SetupLighting(oNodeBox);
      pDevice->RemoveAllProjectors();
      pDevice->EnableProjectors(SetupProjectors(oNodeBox));
      M.SetBaseMap(oTree.GetActiveNodeAlbedoMapAt(e));
      M.SetNormalMap(oTree.GetActiveNodeNormalMapAt(e));
      // Scale and offset select the part of the maps that the node covers. With scale (0.5, 0.5)
      // and offset (0.5, 0), the horizontal scale is 0.5 away from 1, so the node is not whole and
      // both values go to the device; a scale of 1 gives the neutral values instead.
      Vector2 const& vScale = oTree.GetActiveNodeUVScaleAt(e);
      Vector2 const& vOffset = oTree.GetActiveNodeUVOffsetAt(e);
      // A node showing its own maps whole keeps its coordinates untransformed.
      bool const bWhole = std::fabs(vScale.x - 1.0f) < 0.000001f;
      pDevice->SetMaterialAdditionalBaseMapUVScale(bWhole ? Vector2(1.0f, 1.0f) : vScale);
      pDevice->SetMaterialAdditionalBaseMapUVOffset(bWhole ? Vector2(0.0f, 0.0f) : vOffset);
      // The light map covers the same part as the base map, so it needs the same mapping. The
      // modifier stays on the device until it is reset after the node's subsets.
      if (!bWhole && pLightMap) pDevice->SetLightMapMappingModifier(vOffset, vScale);
      // A node without a light map is not darkened by the one it lacks.
      M.SetPreLightingReceiver(pLightMap != nullptr);
    }
    // Runs in every display mode: per-pixel lighting is kept for main views and for nodes with a
    // normal map, so secondary views such as reflections use the cheaper lighting.
    M.SetUsePerPixelDynLighting(bMain && oTree.GetActiveNodeNormalMapAt(e));
    // Set again for each node, because its maps and flags have changed since the last draw.
    pDevice->SetMaterial(pTerrainMaterial);
    for (unsigned int i = 0; i < pMesh->GetSubsetCount(); ++i) {
      GFXMeshSubset* pSubset = pMesh->GetSubsetAt(i);
      // Tangents are built the first time a subset is drawn with a normal map; later draws find
      // them in place.
      if (M.HasNormalMap() && !pSubset->HasTangentSpace()) pSubset->BuildTangentSpace();
      pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
      pDevice->SetVertexSource(pSubset->GetVB());
      pDevice->SetIndexSource(pInstance->ChooseIB(i, S));
      pDevice->SetColorSource(nullptr);
      pDevice->SetTangentSource(pSubset->GetTangentSpaceVB());
      // The light map reads its coordinates from the subset's own vertex buffer. Source and map
      // are both null for a node without a light map, so nothing of the previous node's remains.
      pDevice->SetLightMapSource(pLightMap ? pSubset->GetVB() : nullptr);
      pDevice->SetLightMap(pLightMap);
      pDevice->Draw(eDisplayMode == kDisplayModeWireframe, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f);
    }
    // A light map is used only when L is set, so this reset covers every node that could have
    // changed the modifier. Without it the next node, if whole, would read its light map through
    // this node's mapping.
    if (L) pDevice->SetLightMapMappingModifier(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
  }
  // Neutral values again, so that materials drawn later are not scaled or shifted by the last
  // node's mapping.
  pDevice->SetMaterialAdditionalBaseMapUVScale(Vector2(1.0f, 1.0f));
  pDevice->SetMaterialAdditionalBaseMapUVOffset(Vector2(0.0f, 0.0f));
  pDevice->SetLightMap(nullptr);
  pDevice->SetLightMapSource(nullptr);
  pDevice->SetTangentSource(nullptr);
  // The terrain material outlives the pass and should not go on pointing to the last node's maps.
  M.SetBaseMap(nullptr);
  M.SetNormalMap(nullptr);
  // The editor light is a local variable, so the device must let go of its address before this
  // method returns.
  if (!bNormalShading) pDevice->RemoveAllLights();
  return true;
}

// Leaves the identity as model matrix, which is its own inverse, and switches on exactly one kind
// of fog. Neither the scene nor the camera is read.
bool Renderer::DrawTerrainRoads(Object*, bool) {
  Matrix44 const oIdentity = Identity();
  pDevice->SetModelMatrix(oIdentity, &oIdentity);
  pDevice->SetDepthBufferAcces(true, true);
  pDevice->EnableFog(!bHeightFog);
  pDevice->EnableHeightFog(bHeightFog);
  return true;
}

// Limits the draw to iMax anchors and takes them from the end of the list. With 100 visible and a
// limit of 30 it returns 30 with iFirst = 70; with 20 visible it returns 20 with iFirst = 0. The
// count never exceeds iVisible, so the subtraction cannot wrap below zero.
unsigned int Renderer::GetVegetationDrawRange(unsigned int iVisible, unsigned int iMax, unsigned int& iFirst) {
  unsigned int const n = iVisible < iMax ? iVisible : iMax;
  iFirst = iVisible - n;
  return n;
}

// Goes through the enabled layers that the current reflection or refraction allows, and draws at
// most each layer's limit of visible anchors. The general device state is set before the terrain
// is looked up, so it is in place even when there is nothing to draw.
bool Renderer::DrawTerrainVegetation(Object* pCamera, bool) {
  Matrix44 const oIdentity = Identity();
  pDevice->SetModelMatrix(oIdentity, &oIdentity);
  pDevice->SetDepthBufferAcces(true, true);
  pDevice->EnableFog(!bHeightFog);
  pDevice->EnableHeightFog(bHeightFog);
  Terrain* pTerrain = pScene ? pScene->GetTerrain() : nullptr;
  if (!pTerrain || pTerrain->GetVegetationLayerCount() == 0) return true;
  // The editor shading of the surface sets a global ambient of its own, so the plants ask for the
  // scene's again.
  pDevice->SetGlobalAmbient(pScene->GetRenderSettings().GetAmbientColor());
  ObjectCameraAttributes const* pCameraAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  for (unsigned int l = 0; l < pTerrain->GetVegetationLayerCount(); ++l) {
    TerrainVegetationLayer const& oLayer = pTerrain->GetVegetationLayerAt(l);
    if (!oLayer.IsEnabled() || (bDrawingReflection && !oLayer.IsReflectable()) ||
        (bDrawingRefraction && !oLayer.IsRefractable())) {
      continue;
    }
    Array<GFXEntityAnchor, 0> const& aVisible = oLayer.GetVisibleAnchors();
    unsigned int iFirst = 0;
    unsigned int const n = GetVegetationDrawRange(aVisible.GetCount(), oLayer.GetMaxVisibleAnchors(), iFirst);
    if (oLayer.iType == TerrainVegetationLayer::kTypeGrass) {
      pDevice->SetDepthBufferAcces(true, true);
      pDevice->SetModelMatrix(oIdentity, &oIdentity);
      // The end call belongs to a begin that succeeded; an empty range still opens and closes the
      // grass drawing but submits nothing.
      if (pDevice->DrawGrassBegin()) {
        if (n > 0) {
          pDevice->DrawGrass(aVisible.GetData() + iFirst, n, oLayer.GetGrassTexture(), oLayer.fGrassAlphaRef,
                             oLayer.fGrassWindAmplitude, oLayer.fGrassWindSpeed, oLayer.iGrassTextureFilteringMode);
        }
        pDevice->DrawGrassEnd();
      }
      continue;
    }
    if (oLayer.iType != TerrainVegetationLayer::kTypeMesh) continue;
    pDevice->SetDepthBufferAcces(true, true);
    // The mesh comes from the default object of the layer's model. If any link of the chain is
    // missing, the layer is skipped.
    Object* pModelObject = oLayer.GetMeshModel() ? oLayer.GetMeshModel()->GetDefaultObject() : nullptr;
    ObjectShapeAttributes* pShape = pModelObject ? pModelObject->GetShapeAttributes() : nullptr;
    GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
    GFXMesh* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
    if (!pMesh) continue;
    Sphere const& oSphere = pMesh->GetBoundingSphere();
    bool const bInterleaved = pDevice->GetCaps()->Has(GFXDevice::Caps::kInterleavedInstanceBuffers);
    for (unsigned int i = 0; i < pMesh->GetSubsetCount(); ++i) {
      GFXMeshSubset* pSubset = pMesh->GetSubsetAt(i);
      // A subset without a material of its own falls back to the default one, and is skipped if
      // that is missing too.
      GFXMaterial* pMaterial = pInstance->GetMaterial(i) ? pInstance->GetMaterial(i) : pDefaultMaterial;
      if (!pMaterial) continue;
      SetupSkinning(pMesh, pInstance, pSubset);
      if (pMaterial->HasNormalMap() && !pSubset->HasTangentSpace()) pSubset->BuildTangentSpace();
      pDevice->SetMaterial(pMaterial);
      // Devices with interleaved instance buffers read the instance's runtime vertices, others the
      // buffer of the shared subset.
      pDevice->SetVertexSource(bInterleaved ? pInstance->GetRuntimeInterleavedVB(i) : pSubset->GetVB());
      pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
      pDevice->SetColorSource(nullptr);
      pDevice->SetTangentSource(nullptr);
      pDevice->SetLightMapSource(nullptr);
      // Counts down from the last anchor to iFirst. With iFirst = 70 and n = 30, the body sees 99
      // first and 70 last. The test comes before the decrement, so iFirst = 0 also ends correctly
      // with an unsigned index, and an empty range runs no pass.
      for (unsigned int a = iFirst + n; a-- > iFirst;) {
        GFXEntityAnchor const& A = aVisible[a];
        Vector3 vAxisX, vAxisY, vAxisZ, vAt;
        A.oMatrix.Get(vAxisX, vAxisY, vAxisZ, vAt);
        Sphere const oPlaced(vAt + oSphere.GetCenter(), oSphere.GetRadius());
        float const S = pCameraAttributes ? pCameraAttributes->ComputeScreenSize(oPlaced) : 0.0f;
        Matrix44 oInverse;
        // Unlike a terrain node, an anchor supplies a whole matrix, so its inverse has to be
        // computed in full.
        oInverse.SetInverse(A.oMatrix);
        pDevice->SetModelMatrix(A.oMatrix, &oInverse);
        // The instance's box for lights and projectors: half its sphere along z, flat across.
        Vector3 const vHalf(0.0f, 0.0f, oPlaced.GetRadius() * 0.5f);
        Box const oReach(oPlaced.GetCenter() - vHalf, oPlaced.GetCenter() + vHalf);
        // Cleared for each plant, so that one out of reach of a light does not keep the light of
        // the plant drawn before it.
        pDevice->RemoveAllLights();
        if (pMaterial->IsDynLightingReceiver()) SetupLighting(oReach);
        pDevice->RemoveAllProjectors();
        pDevice->EnableProjectors(SetupProjectors(oReach));
        pDevice->SetIndexSource(pInstance->ChooseIB(i, S));
        pDevice->Draw(false, false, GFXDevice::kDrawPassAll, pInstance->GetOpacity(), 0.0f, 1.0f);
      }
    }
    // The device points into the light slots, which the passes after this one fill again.
    pDevice->RemoveAllLights();
  }
  return true;
}

}  // namespace Veldra::EngineCore
