// Scene copy and model export, for tools: a scene made a duplicate of another one (objects with
// their tags and lightmaps, terrain, managers, settings and ocean), and the scene's objects packed
// into one object model.
//
// Copied objects take fresh IDs from this scene's counter in the source's ID order. Not copied: the
// source's name, ID and flags, its players, its active camera, its terrain's data, and the music its
// sound manager is playing (the playlist is copied).

#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneLightmapManager.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

// Fills this scene from another one by cloning its parentless objects one at a time, then leaves
// the rest to the managers' own copies and a transfer setting by setting. A clone joins the scene
// before its contents are copied, because tags and lightmaps are stored by object ID and it gets
// its ID here on joining. Original and clone are then walked side by side, and light-map data
// passes only between mesh instances that really have a mesh. The model export leaves the scene's
// membership alone: a lone object yields its own new model, several are cloned into a group model.
GFXMeshInstance* MeshInstanceOf(Object const* pObject) {
  ObjectShapeAttributes* pShape = pObject->GetShapeAttributes();
  GFXMeshInstance* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  return pInstance && pInstance->GetMesh() ? pInstance : nullptr;
}

// Each subset's light-map vertex buffer duplicated into the copy's instance.
void CopyLightMapBuffers(GFXMeshInstance const* pFrom, GFXMeshInstance* pTo) {
  // The two meshes may differ in subset count, so the pairs stop at the smaller one: 3 subsets
  // against 2 copies buffers 0 and 1. A subset whose source buffer is missing or empty is passed
  // over, and the target keeps what it has there.
  unsigned int const nFrom = pFrom->GetMesh()->GetSubsetCount();
  unsigned int const nTo = pTo->GetMesh()->GetSubsetCount();
  for (unsigned int i = 0; i < nFrom && i < nTo; ++i) {
    GFXVertexBuffer* pSource = pFrom->GetLightMapVB(i);
    if (!pSource || pSource->GetVertexCount() == 0) continue;
    GFXVertexBuffer* pCopy = nullptr;
    // The reference from Create belongs to this loop. After a failure, whatever pCopy holds is let
    // go and the next subset is tried; after a success the instance keeps its own reference and
    // the one here is dropped at the end. A copy that could not be filled is not given to the
    // instance.
    if (!GFXVertexBuffer::Create(static_cast<GFXVertexBuffer::VertexFormat>(pSource->GetVertexFormat()),
                                 GFXVertexBuffer::kUsageStatic, pSource->GetVertexCount(), pCopy)) {
      if (pCopy) pCopy->Release();
      continue;
    }
    // Vertex by vertex: a buffer loaded from a file may be wider than the copy made for its format.
    if (pCopy->CopyRange(pSource, 0, 0, pSource->GetVertexCount(), nullptr)) pTo->SetLightMapVB(i, pCopy);
    pCopy->Release();
  }
}

}  // namespace

// Handles one pair of objects, then their children pair by pair, matched by index because the IDs
// differ between the scenes. The clone's children must already exist and be numbered in this
// scene, so this runs after Object::Copy.
void Scene::CopyTagsAndLightmaps(Scene const& oSource, Object const* pFrom, Object* pTo) {
  if (String const* pTag = oSource.GetObjectTag(pFrom)) AddObjectTag(*pTag, pTo->GetID());
  SceneLightmapManager const* pSourceMaps = oSource.GetLightmapManager();
  GFXMeshInstance* pFromInstance = MeshInstanceOf(pFrom);
  GFXMeshInstance* pToInstance = MeshInstanceOf(pTo);
  // The map is looked up under the original's ID and stored under the clone's. The vertex buffers
  // follow only once this scene's manager has accepted the map, so a clone does not get light-map
  // buffers here without a map to go with them.
  SceneLightmapManager::Lightmap const* pMap =
      pSourceMaps && pFromInstance && pToInstance ? pSourceMaps->GetLightmap(pFrom->GetID()) : nullptr;
  if (pMap && pMap->pData && pLightmapManager &&
      pLightmapManager->AddLightmap(pTo->GetID(), pMap->eFormat, pMap->iWidth, pMap->iHeight, pMap->pData)) {
    CopyLightMapBuffers(pFromInstance, pToInstance);
  }
  if (!pFrom->GetGroupAttributes() || !pTo->GetGroupAttributes()) return;
  // The smaller count bounds the walk: with 5 children against 4, it stops after index 3 and the
  // fifth original gets no partner.
  unsigned int const n = pFrom->GetChildCount() < pTo->GetChildCount() ? pFrom->GetChildCount() : pTo->GetChildCount();
  for (unsigned int i = 0; i < n; ++i) CopyTagsAndLightmaps(oSource, pFrom->GetChildAt(i), pTo->GetChildAt(i));
}

// Replaces whatever the scene held. An object that cannot be created or added is skipped and the
// result is still true, so the return value does not tell whether the copy is complete.
bool Scene::Copy(Scene const& oSource) {
  StopPreloading();
  Clear();
  ObjectFactory* pFactory = GetObjectFactory();
  for (unsigned int i = 0; i < oSource.GetObjectCount() && pFactory; ++i) {
    Object const* pFrom = oSource.GetObjectAt(i);
    // Sub-objects come along with their group's Copy; cloning them here too would give the scene a
    // second, parentless set.
    if (pFrom->HasParent()) continue;
    Object* pTo = pFactory->CreateObject(pFrom->GetType(), 0);
    if (!pTo) continue;
    // After the Release only the scene's reference keeps the clone alive, which is why pTo is used
    // further only when the add succeeded.
    bool const bAdded = AddObject(pTo, true);
    pTo->Release();
    if (!bAdded) continue;
    // A group's copied sub-objects join this scene as they are attached, numbered after it.
    pTo->Copy(pFrom, true);
    CopyTagsAndLightmaps(oSource, pFrom, pTo);
    pTo->Update(true);
  }
  if (oSource.GetTerrain()) CreateTerrain();
  if (pNavigationManager && oSource.GetNavigationManager()) pNavigationManager->Copy(oSource.GetNavigationManager());
  // The sound manager's Copy accepts null and then changes nothing, so the source's manager needs
  // no test here, unlike the navigation and sector managers.
  if (pSoundManager) pSoundManager->Copy(oSource.GetSoundManager());
  if (pSectorManager && oSource.GetSectorManager()) pSectorManager->Copy(oSource.GetSectorManager());

  // Each setting is carried by its own line, so a setting added to SceneRenderSettings reaches the
  // copy only when a line for it is added here.
  SceneRenderSettings const& s = oSource.GetRenderSettings();
  SceneRenderSettings& r = oRenderSettings;
  r.SetFogDensity(s.GetFogDensity());
  r.SetFogColor(s.GetFogColor());
  r.SetUseDistanceFog(s.UseDistanceFog());
  r.SetUseHeightFog(s.UseHeightFog());
  r.SetHeightFogLevel(s.GetHeightFogLevel());
  r.SetBloomExposure(s.GetBloomExposure());
  r.SetBloomThreshold(s.GetBloomThreshold());
  r.SetBloomKernelSize(s.GetBloomKernelSize());
  r.SetBloomColoring(s.GetBloomColoring());
  r.SetBloomMotionBlur(s.GetBloomMotionBlur());
  r.SetLevelsMaster(s.GetLevelsMaster());
  r.SetLevelsRed(s.GetLevelsRed());
  r.SetLevelsGreen(s.GetLevelsGreen());
  r.SetLevelsBlue(s.GetLevelsBlue());
  r.SetSaturationMaster(s.GetSaturationMaster());
  r.SetSaturationRed(s.GetSaturationRed());
  r.SetSaturationGreen(s.GetSaturationGreen());
  r.SetSaturationBlue(s.GetSaturationBlue());
  r.SetMonochromeMaster(s.GetMonochromeMaster());
  r.SetMonochromeRed(s.GetMonochromeRed());
  r.SetMonochromeGreen(s.GetMonochromeGreen());
  r.SetMonochromeBlue(s.GetMonochromeBlue());
  r.SetContrastMaster(s.GetContrastMaster());
  r.SetSSAOMaster(s.GetSSAOMaster());
  r.SetSSAORed(s.GetSSAORed());
  r.SetSSAOGreen(s.GetSSAOGreen());
  r.SetSSAOBlue(s.GetSSAOBlue());
  r.SetSSAODistance(s.GetSSAODistance());
  r.SetDepthOutlineMaster(s.GetDepthOutlineMaster());
  r.SetDepthOutlineRed(s.GetDepthOutlineRed());
  r.SetDepthOutlineGreen(s.GetDepthOutlineGreen());
  r.SetDepthOutlineBlue(s.GetDepthOutlineBlue());
  r.SetDepthOutlineDistance(s.GetDepthOutlineDistance());
  r.SetAmbientColor(s.GetAmbientColor());
  r.SetShadowAmbientColor(s.GetShadowAmbientColor());
  r.SetShadowFadeDistance(s.GetShadowFadeDistance());
  r.SetShadowClipDistance(s.GetShadowClipDistance());
  r.SetShadowAttenuationMode(s.GetShadowAttenuationMode());
  r.SetBackgroundColor(s.GetBackgroundColor());
  r.SetBackgroundTexture(s.GetBackgroundTexture());
  r.SetBackgroundTextureUVOffset(s.GetBackgroundTextureUVOffset());
  r.SetBackgroundTextureUVScale(s.GetBackgroundTextureUVScale());
  r.SetBackgroundTextureWrapU(s.GetBackgroundTextureWrapU());
  r.SetBackgroundTextureWrapV(s.GetBackgroundTextureWrapV());
  r.SetBackgroundTextureFilteringMode(s.GetBackgroundTextureFilteringMode());
  r.SetSkyBoxColor(s.GetSkyBoxColor());
  for (unsigned int iFace = 0; iFace < SceneRenderSettings::kSkyBoxFaceCount; ++iFace) {
    r.SetSkyBoxTexture(iFace, s.GetSkyBoxTexture(iFace));
  }
  oOcean.CopySettings(oSource.GetOcean());
  r.SetFadeShadowScreenSize(s.GetFadeShadowScreenSize());
  r.SetClipShadowScreenSize(s.GetClipShadowScreenSize());
  r.SetFadeVisibilityScreenSize(s.GetFadeVisibilityScreenSize());
  r.SetClipVisibilityScreenSize(s.GetClipVisibilityScreenSize());
  r.SetClipPerPixelLightingScreenSize(s.GetClipPerPixelLightingScreenSize());
  r.SetFadeSpecularLightingScreenSize(s.GetFadeSpecularLightingScreenSize());
  r.SetClipSpecularLightingScreenSize(s.GetClipSpecularLightingScreenSize());
  r.SetFadeNormalMappingScreenSize(s.GetFadeNormalMappingScreenSize());
  r.SetClipNormalMappingScreenSize(s.GetClipNormalMappingScreenSize());
  return true;
}

// Gives the caller one reference to the model, to be released by the caller, or null when there is
// nothing to pack or a model cannot be made.
ObjectModel* Scene::CreateObjectModel() const {
  Array<Object*> aTop;
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    // Sub-objects are left out because their group brings them along. The list holds plain
    // pointers, which is enough as the scene keeps the objects during the call.
    if (pObject->IsTemporary() || pObject->IsEditionSpecific() || pObject->HasParent()) continue;
    aTop.Add(pObject);
  }
  if (aTop.IsEmpty()) {
    Log::Warning(kLogCategoryDebug, "Cannot create an empty object model");
    return nullptr;
  }
  // A lone object is not wrapped in a group: CreateModel works on the scene's own object, which
  // has a model afterwards. The AddRef makes the caller's reference separate from the object's.
  if (aTop.GetCount() == 1) {
    Object* pObject = aTop[0];
    if (pObject->HasModel()) {
      Log::Warning(kLogCategoryDebug, "Cannot create an object model for an object that already have one");
      return nullptr;
    }
    if (!pObject->CreateModel() || !pObject->GetModel()) return nullptr;
    pObject->GetModel()->AddRef();
    return pObject->GetModel();
  }
  ObjectModelFactory* pFactory = GetObjectModelFactory();
  ObjectModel* pModel = pFactory ? pFactory->CreateObjectModel(Object::kTypeGroup) : nullptr;
  Object* pDefault = pModel ? pModel->GetDefaultObject() : nullptr;
  if (!pDefault || !pDefault->GetGroupAttributes()) {
    if (pModel) pModel->Release();
    Log::Warning(kLogCategoryDebug, "Cannot create object model : unknown reason");
    return nullptr;
  }
  // The model holds copies: attaching the objects themselves would take them out of this scene.
  ObjectFactory* pObjects = GetObjectFactory();
  // Each copy is handed to the group and the creation reference dropped. A copy that cannot be
  // made is left out while the others still go in.
  for (unsigned int i = 0; i < aTop.GetCount() && pObjects; ++i) {
    Object* pCopy = pObjects->CreateObject(aTop[i], 0);
    if (!pCopy) continue;
    pDefault->GetGroupAttributes()->AddSubObject(pCopy, true);
    pCopy->Release();
  }
  return pModel;
}

}  // namespace Veldra::EngineCore
