/*
 * Forwards static calls to a renderer's members and keeps no state of its own. A test fills the
 * renderer's lists with SetLights or the List calls, runs one set-up, sort or draw step, then
 * reads the outcome through the getters. Those hand out references into the renderer, so what they
 * show changes with the next step. Calls that take a scene lend it to the renderer for that one
 * call and leave the pointer null afterwards, whereas lists filled by hand stay until they are
 * cleared or replaced.
 */
#pragma once
// What the renderer's tests reach inside a renderer: its per-view lists, the steps of a view and a
// subset's set-up, called one at a time.

#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/SceneSectorManager.h"

namespace Veldra::EngineCore {

class RendererTestAccess {
public:
  // Hands the renderer ready-made records and no camera, so a test chooses exactly which records
  // the shape pass finds.
  static bool DrawShapes(Renderer* pRenderer, Array<RenderInfo> const& aOpaque, Array<RenderInfo> const& aTranslucent,
                         bool bMain = false) {
    pRenderer->aOpaqueRenderInfos = aOpaque;
    pRenderer->aTranslucentRenderInfos = aTranslucent;
    bool const bDrawn = pRenderer->DrawShapeObjects(nullptr, bMain);
    // The result is kept first, so both lists are emptied whether the draw succeeded or not;
    // records left here would still point at the test's objects.
    pRenderer->aOpaqueRenderInfos.RemoveAll();
    pRenderer->aTranslucentRenderInfos.RemoveAll();
    return bDrawn;
  }
  // Draws from whatever the renderer's lists hold already, such as the shapes ListShape put there,
  // and unlike the overload above it does not empty them.
  static bool DrawShapes(Renderer* pRenderer, Object* pCamera) { return pRenderer->DrawShapeObjects(pCamera, false); }
  // One draw record's set-up in a view of the scene, as the shape pass makes it before the draw.
  static void SetupRecord(Renderer* pRenderer, Scene* pScene, RenderInfo const& oRecord, bool bHeightFog,
                          float fHeightFogLevel) {
    // The scene and the height fog go in through the renderer's fields, since the step takes
    // neither as an argument.
    pRenderer->pScene = pScene;
    pRenderer->bHeightFog = bHeightFog;
    pRenderer->fHeightFogLevel = fHeightFogLevel;
    Renderer::DrawSources oSources;
    bool bProjectors = false;
    // State is applied only if the set-up accepts the record, because oSources carries the first
    // step's findings to the second. What lands in bProjectors is dropped.
    if (pRenderer->SetupRecord(nullptr, oRecord, oSources, bProjectors)) pRenderer->ApplyRecordState(oRecord, oSources);
    // These go back to fixed values, not to the earlier ones: a scene or fog set before the call
    // is lost.
    pRenderer->pScene = nullptr;
    pRenderer->bHeightFog = false;
    pRenderer->fHeightFogLevel = 0.0f;
  }
  static bool SetupCamera(Renderer* pRenderer, Object* pCamera, Plane const* pClipPlane = nullptr) {
    return pRenderer->SetupCamera(pCamera, pClipPlane);
  }
  static Frustum const& GetFrustum(Renderer const* pRenderer) { return pRenderer->oFrustum; }
  static void SetupModelMatrix(Renderer* pRenderer, Object* pCamera, Object* pObject, GFXMeshInstance* pInstance) {
    pRenderer->SetupModelMatrix(pCamera, pObject, pInstance);
  }
  // The arrays run in parallel, aFades[i] belonging to aLights[i], so both need the same length.
  static void SetLights(Renderer* pRenderer, Array<Object*> const& aLights, Array<float> const& aFades) {
    pRenderer->aLightObjects = aLights;
    pRenderer->aLightFadeFactors = aFades;
  }
  static bool SetupLighting(Renderer* pRenderer, Object* pObject, GFXMeshSubset* pSubset) {
    return pRenderer->SetupLighting(pObject, pSubset);
  }
  static bool SetupLighting(Renderer* pRenderer, Box const& oBox) { return pRenderer->SetupLighting(oBox); }
  static unsigned int GetLightSlotCount(Renderer const* pRenderer) { return pRenderer->iLightSlotCount; }
  // Nothing here checks i against GetLightSlotCount; a slot past the count can still hold a light
  // from an earlier set-up.
  static GFXLight const& GetLightSlot(Renderer const* pRenderer, unsigned int i) { return pRenderer->aLightSlots[i]; }
  // The view's lists as the scene's walk would fill them, then its records.
  static void ClearLists(Renderer* pRenderer) {
    // Lights and projectors are emptied together with their fade factors, which keeps each pair in
    // step. Sfx objects, curves and draw records are left as they are.
    pRenderer->aVisibleShapeObjects.RemoveAll(false);
    pRenderer->aLightObjects.RemoveAll(false);
    pRenderer->aLightFadeFactors.RemoveAll(false);
    pRenderer->aProjectorObjects.RemoveAll(false);
    pRenderer->aProjectorFadeFactors.RemoveAll(false);
  }
  // Offers the shape to the view, which may refuse it; VisibleShapes tells whether it was taken.
  static void ListShape(Renderer* pRenderer, Object* pObject, Vector3 const& oCameraPosition) {
    pRenderer->ListShapeObject(pObject, true, oCameraPosition, SceneSectorManager::kNone);
  }
  static void ListLight(Renderer* pRenderer, Object* pLight) { pRenderer->ListLightObject(pLight); }
  static void ListProjector(Renderer* pRenderer, Object* pProjector) { pRenderer->ListProjectorObject(pProjector); }
  static Array<Object*> const& Projectors(Renderer const* pRenderer) { return pRenderer->aProjectorObjects; }
  static bool SetupProjectors(Renderer* pRenderer, Object* pObject) { return pRenderer->SetupProjectors(pObject, nullptr); }
  static bool SetupProjectors(Renderer* pRenderer, Box const& oBox) { return pRenderer->SetupProjectors(oBox); }
  // A view's camera and lists for the scene, without drawing.
  static bool SetupView(Renderer* pRenderer, Scene* pScene, Object* pCamera, bool bMain) {
    pRenderer->pScene = pScene;
    // The camera comes first, and the lists are built only if it was accepted.
    bool const bDone = pRenderer->SetupCamera(pCamera, nullptr) && pRenderer->SetupDisplayLists(pCamera, bMain);
    pRenderer->pScene = nullptr;
    return bDone;
  }
  // Turns the visible shapes into opaque and translucent records and queues their curves.
  static void SortShapes(Renderer* pRenderer, Object* pCamera) { pRenderer->SortShapeObjects(pCamera); }
  static Array<Object*> const& VisibleShapes(Renderer const* pRenderer) { return pRenderer->aVisibleShapeObjects; }
  static Array<Object*> const& VisibleSfx(Renderer const* pRenderer) { return pRenderer->aVisibleSfxObjects; }
  static Array<Object*> const& Lights(Renderer const* pRenderer) { return pRenderer->aLightObjects; }
  static Array<Renderer::CurveInfo> const& Curves(Renderer const* pRenderer) { return pRenderer->aCurveInfos; }
  // Stays set until it is cleared, so a test switches it off again after listing.
  static void SetDrawingReflection(Renderer* pRenderer, bool b) { pRenderer->bDrawingReflection = b; }
  static void SetDrawingRefraction(Renderer* pRenderer, bool b) { pRenderer->bDrawingRefraction = b; }
  // The ocean pass of a view of the scene, alone.
  static bool DrawOcean(Renderer* pRenderer, Scene* pScene) {
    pRenderer->pScene = pScene;
    bool const bDrawn = pRenderer->DrawOcean(nullptr, true);
    pRenderer->pScene = nullptr;
    return bDrawn;
  }
  static GFXMaterial const* TerrainMaterial(Renderer const* pRenderer) { return pRenderer->pTerrainMaterial; }
  // The vegetation pass of a view of the scene, alone.
  static bool DrawTerrainVegetation(Renderer* pRenderer, Scene* pScene, Object* pCamera) {
    pRenderer->pScene = pScene;
    bool const bDrawn = pRenderer->DrawTerrainVegetation(pCamera, true);
    pRenderer->pScene = nullptr;
    return bDrawn;
  }
};

}  // namespace Veldra::EngineCore
