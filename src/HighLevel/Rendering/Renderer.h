#pragma once
// The frame drawer: draws one frame of a scene from its active camera into the device's current
// render target (Renderer_Frame.cpp), one view at a time: camera, fog and lights (Renderer_Setup.cpp),
// the lists of what the view shows, sorted into draw records (Renderer_DisplayLists.cpp), the shape
// pass with its geometry batches (Renderer_Shapes.cpp, RendererGeometryBatcher), and the other passes,
// each in a file of its own named below (render maps, shadows, effects, sky, terrain, curves and
// particles, ocean). It owns its managers (effects, shadows, HUD, occlusion, reflection, and in editor
// mode the editor's overlays), a few internal materials and meshes, the per-view lists and the draw
// records; the kernel owns one renderer. The managers draw through the public operations below, not
// through its fields.
//
// Main thread only, inside the kernel's frame; no locks.

#include "HighLevel/Rendering/RenderInfo.h"
#include "HighLevel/Rendering/RendererEffectManager.h"
#include "HighLevel/Rendering/RendererGeometryBatcher.h"
#include "HighLevel/Rendering/RendererHUDManager.h"
#include "HighLevel/Rendering/RendererOcclusionManager.h"
#include "HighLevel/Rendering/RendererReflectionManager.h"
#include "HighLevel/Rendering/RendererShadowManager.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXLight.h"

namespace Veldra::EngineCore {

class GFXCurve;
class GFXDevice;
class GFXIndexBuffer;
class GFXMaterial;
class GFXMesh;
class GFXMeshInstance;
class GFXMeshSubset;
class GFXPixelBuffer;
class GFXTexture;
class GFXVertexBuffer;
class MOVMovie;
class Object;
class Plane;
class RendererEditionManager;
class Scene;
class Transform;
class Vector3;

class Renderer {
public:
  enum DisplayMode : unsigned int {
    kDisplayModeNormal = 0,
    kDisplayModeWireframe = 1,  // shapes as wireframes in their layer colours, unlit
    kDisplayModeSolid = 2,      // shapes solid in their layer colours under one head light
    kDisplayModeNoEditorOverlays = 3,  // normal drawing without the editor's grid and overlays
  };
  // The most lights handed to the device for one subset.
  static constexpr unsigned int kMaxLightSlots = 32;
  // A curve of a shape object, queued for the curve pass.
  struct CurveInfo {
    Object* pObject = nullptr;
    GFXCurve* pCurve = nullptr;
  };

  // Over the kernel's open device: the internal materials, the sky box mesh and the batch buffers
  // (each left missing when it cannot be made), the managers, and the editor's overlays in editor
  // mode only.
  explicit Renderer(GFXDevice* pDevice);
  // Releases the internal resources and the batch buffers; the managers go with the renderer.
  ~Renderer();
  Renderer(Renderer const&) = delete;
  Renderer& operator=(Renderer const&) = delete;

  // One frame of the scene (or of none: the target is then cleared to the default clear colour and
  // only the HUD, mask and fade are drawn). bClear clears colour, depth and stencil as the scene
  // begins. False when nothing could be drawn: the kernel shuts down, or there is no current render
  // target or it is empty. True otherwise, also when the fade mode suppresses the frame or the scene
  // cannot begin (nothing is drawn then), and when the scene has no active camera (after the warning
  // "Renderer::Draw ( ) failed : no active camera found", category 1).
  bool Draw(Scene* pScene, bool bClear);
  // Draws the movie's current frame over the whole target, letterboxed or pillarboxed over black;
  // black alone without a movie or a frame.
  void DrawOverlayMovie(MOVMovie* pMovie);
  // Special views of the scene's active camera (Renderer_RenderMaps.cpp), each restoring what it
  // changed: four quarter views side by side (cleared before the first); one face 0 to 5 of a cube
  // around the camera; the region (x0, y0)-(x1, y1) of the view stretched over the target; an image
  // of any size read into the pixel buffer, drawn tile by tile when larger than the target. False
  // when the frame cannot be drawn; the pixel buffer's image is false when a copy fails or a tile
  // cannot be drawn, the tiles drawn so far kept, and false before anything is drawn, with an error
  // logged, when the buffer holds fewer pixels than the image.
  bool DrawPanoramic(Scene* pScene, bool bClear);
  bool DrawCubeFace(Scene* pScene, unsigned char iFace, bool bClear);
  bool DrawTile(Scene* pScene, float x0, float y0, float x1, float y1, bool bClear);
  bool DrawToPixelBuffer(Scene* pScene, unsigned short iWidth, unsigned short iHeight, GFXPixelBuffer* pBuffer);

  void SetDefaultClearColor(GFXColor oColor) { oDefaultClearColor = oColor; }
  GFXColor GetDefaultClearColor() const { return oDefaultClearColor; }
  // Any value is kept; a mode other than 0 to 3 makes the shape pass draw nothing.
  void SetDisplayMode(DisplayMode eMode) { eDisplayMode = eMode; }
  DisplayMode GetDisplayMode() const { return eDisplayMode; }

  GFXDevice* GetDevice() const { return pDevice; }
  // Null in player mode.
  RendererEditionManager* GetEditionManager() const { return pEditionManager; }
  RendererEffectManager* GetEffectManager() { return &oEffectManager; }
  RendererShadowManager* GetShadowManager() { return &oShadowManager; }
  RendererReflectionManager* GetReflectionManager() { return &oReflectionManager; }
  RendererHUDManager* GetHUDManager() { return &oHUDManager; }
  RendererOcclusionManager* GetOcclusionManager() { return &oOcclusionManager; }

  // The internal resources (null when they could not be made) and the batcher.
  GFXMaterial* GetDefaultMaterial() const { return pDefaultMaterial; }
  GFXMaterial* GetOutlineMaterial() const { return pOutlineMaterial; }
  GFXMaterial* GetGeometryMaterial() const { return pGeometryMaterial; }
  GFXMesh* GetSkyBoxMesh() const { return pSkyBoxMesh; }
  GFXMaterial* GetSkyBoxMaterial() const { return pSkyBoxMaterial; }
  RendererGeometryBatcher& GetGeometryBatcher() { return oBatcher; }

  // Which of a layer's visible vegetation instances are drawn: the last min(visible, maximum), the
  // nearest chunks' ones; answers the count and sets the first.
  static unsigned int GetVegetationDrawRange(unsigned int iVisible, unsigned int iMax, unsigned int& iFirst);
  // The draw records of the last view, in their sorted order.
  Array<RenderInfo> const& GetOpaqueRenderInfos() const { return aOpaqueRenderInfos; }
  Array<RenderInfo> const& GetTranslucentRenderInfos() const { return aTranslucentRenderInfos; }
  // Sorts the records as the view does: opaque ones distance first (material first on a device that
  // asks for it), translucent ones back to front.
  void SortRenderInfos(Array<RenderInfo>& aOpaque, Array<RenderInfo>& aTranslucent) const;

  // What the managers draw with inside a view: the shadow manager its casters and receivers, the
  // reflection manager the mirrored and refracted views, the editor its colliders, selections and
  // mask previews as geometry.
  // The scene of the frame being drawn, or of the last one drawn; not counted, null before the first.
  Scene* GetScene() const { return pScene; }
  // The frustum the visibility tests below use; each view sets its camera's.
  void SetViewFrustum(Frustum const& oViewFrustum) { oFrustum = oViewFrustum; }
  // The object's bounding sphere and then its box meet the view's frustum; the subset's box, carried
  // to global space by the transform, does (its centre first).
  bool IsInFrustum(Object const* pObject) const;
  bool IsInFrustum(GFXMeshSubset const* pSubset, Transform const& oTransform) const;
  // The distance-clipping fade opacity of the object or of its nearest ancestor that clips by
  // distance, 1 when none does; faded out when one of them has faded below 0.000001.
  static float GetFadeFactor(Object const* pObject);
  static bool IsFadedOut(Object const* pObject);
  // The skinning matrices of the joints that move the subset (none for an unskinned one).
  void SetupSkinning(GFXMesh const* pMesh, GFXMeshInstance const* pInstance, GFXMeshSubset const* pSubset);
  // Every subset of the object's mesh in the colour (its alpha the opacity), through the geometry
  // material: emissive when unlit, diffuse when lit; the vertex colours with bUseColorBuffer (the
  // buffer given, else the instance's). True.
  bool DrawShapeObjectGeometry(Object* pCamera, Object* pObject, GFXColor oColour, bool bWireframe,
                               bool bUseColorBuffer, bool bLit, bool bHalveScreenSize, bool bDepthWrite,
                               float fDepthBias, GFXVertexBuffer* pColorVB);
  // The editor's helpers over the view (Renderer_Frame.cpp): the edition manager's drawing of the
  // scene's gizmos; false when the renderer or the scene has no edition manager (the player).
  bool DrawEditionHelpers(Object* pCamera);
  // One reflected (refracted) view of the scene from the mirrored camera, the plane its oblique near
  // plane: the device's fog as the caller set it, the height fog as given, and neither the objects
  // that are not reflectable (refractable) nor the ocean. The view's state is cleared after.
  void DrawReflectedView(Object* pCamera, Plane const& oPlane, bool bRefraction, bool bHeightFogOn,
                         float fHeightFog);

private:
  friend class RendererTestAccess;

  // The view sequence: one view of pScene from the camera; the clip plane (may be null) becomes an
  // oblique near plane. False when the camera cannot be set up: nothing of the view is drawn.
  bool Draw(Object* pCamera, Plane const* pClipPlane);
  void CreateInternalResources();
  void DestroyInternalResources();

  // Camera and fog (Renderer_Setup.cpp).
  bool SetupCamera(Object* pCamera, Plane const* pClipPlane);
  // The camera's matrices for the current target's viewport, as SetupCamera makes them; false when
  // the object is no camera or the viewport is empty.
  bool ComputeCameraMatrices(Object* pCamera);
  bool SetupFog(Object* pCamera);
  // Per subset: the dynamic lights that reach it (at most 32, in list order) and the projectors that
  // fall on it (true when at least one was handed over), after the caller emptied the device's lists.
  bool SetupLighting(Object* pObject, GFXMeshSubset* pSubset);
  bool SetupProjectors(Object* pObject, GFXMeshSubset* pSubset);
  // Per terrain node or vegetation instance: the lights and the projectors that affect the terrain
  // and reach the global box, as above.
  bool SetupLighting(Box const& oBox);
  bool SetupProjectors(Box const& oBox);
  // The listed light's colour times its fade factor; false when that is black.
  bool GetLightColour(unsigned int iLight, GFXColor& oColor) const;
  // Fill the next light slot and hand it to the device; nothing once the slots are full.
  void AddPointLight(Vector3 const& oPosition, float fRange, GFXColor oColor);
  void AddDirectionalLight(Object* pLight, GFXColor oColor);
  // Hands the listed projector to the device when its box and frustum reach the global box.
  bool AddProjectorReaching(unsigned int iProjector, Box const& oBox);
  // Whether a point light farther than its range from the subset's centre stands beyond one face
  // plane of the subset's box by more than its range.
  bool IsBeyondSubsetFaces(Object* pObject, GFXMeshSubset* pSubset, Vector3 const& oLight, float fRange) const;
  // The object's global matrix, or a billboard matrix turned toward the camera.
  void SetupModelMatrix(Object* pCamera, Object* pObject, GFXMeshInstance* pInstance);

  // The passes of the frame.
  // Every visible camera's render map drawn (Renderer_RenderMaps.cpp); the shadow manager's lists
  // emptied, its distances set and the terrain's drawn nodes added as its flags say
  // (Renderer_Shadows.cpp); the render target's effects switched on or off and given their
  // parameters from the scene and the camera (Renderer_Effects.cpp).
  bool PrepareRenderMaps();
  bool PrepareShadows(Object* pCamera);
  bool PrepareFSFX(Object* pCamera);
  // Background, sky box and mask bands (Renderer_Sky.cpp). The background texture over the whole
  // target (false without one); the sky box around the camera with the camera's own projection, each
  // face that has a texture (false without any); the effect manager's bands over the top and bottom
  // (mode 1) or left and right (mode 2) tenth of the view.
  bool DrawBackgroundTexture(Object* pCamera);
  bool DrawSkyBox(Object* pCamera);
  bool DrawMask();
  // The terrain (Renderer_Terrain.cpp): the surface from the tree's active nodes (the main view
  // runs the terrain's per-frame update first), the roads' state, and the vegetation layers' last
  // visible instances up to each layer's maximum. Each answers true.
  bool DrawTerrainBase(Object* pCamera, bool bMain);
  bool DrawTerrainBase_BakedLayers(Object* pCamera, bool bMain);
  bool DrawTerrainBase_TiledLayers(Object* pCamera, bool bMain);
  bool DrawTerrainRoads(Object* pCamera, bool bMain);
  bool DrawTerrainVegetation(Object* pCamera, bool bMain);
  // Curves, trails and particles (Renderer_Sfx.cpp): the curves of the visible shapes in their
  // objects' space, faded with them; the trails, then the particles, of the sorted sfx records.
  bool DrawCurves(Object* pCamera, bool bMain);
  bool DrawSfxObjects(Object* pCamera, bool bMain);
  // The scene's ocean mesh through the device's ocean set-up (Renderer_Ocean.cpp); nothing without an
  // ocean or while a reflection or refraction image is drawn. True.
  bool DrawOcean(Object* pCamera, bool bMain);

  // Display lists (Renderer_DisplayLists.cpp).
  bool SetupDisplayLists(Object* pCamera, bool bMain);
  // Skipped by a reflection (refraction) view: not reflectable (refractable), itself or an ancestor.
  bool IsGated(Object const* pObject) const;
  // Whether the visibility set of the object's sector says the camera's sector cannot see it; never
  // when either lies outside the sectors (SceneSectorManager::kNone).
  bool IsSectorHidden(Object const* pObject, unsigned int iCameraSector) const;
  // One shape or light of the scene's walk: listed when the view shows it (or can be lit by it),
  // with the occlusion queries and shadow registrations of a main view.
  void ListShapeObject(Object* pObject, bool bMain, Vector3 const& oCameraPosition, unsigned int iCameraSector);
  void ListLightObject(Object* pLight);
  void ListProjectorObject(Object* pProjector);
  // An occludable object whose box leaves the camera outside and can pass samples (queries of the
  // main view).
  static bool IsQueryable(Object const* pObject, Vector3 const& oCameraPosition);
  void ListSfxObject(Object* pObject, bool bMain, Vector3 const& oCameraPosition, unsigned int iCameraSector);
  // The draw records of the visible shapes, one per drawable subset, sorted, and their curves.
  void SortShapeObjects(Object* pCamera);
  void SortSfxObjects(Object* pCamera);

  // Shapes (Renderer_Shapes.cpp).
  // What one draw of the shape pass draws from.
  struct DrawSources {
    GFXVertexBuffer* pVB = nullptr;
    GFXIndexBuffer* pIB = nullptr;
    GFXVertexBuffer* pColorVB = nullptr;
    GFXVertexBuffer* pTangentVB = nullptr;
    GFXVertexBuffer* pLightMapVB = nullptr;
    GFXTexture* pLightMap = nullptr;
  };
  enum BatchStep { kDrawAlone, kDrawBatch, kAppendedToBatch };
  // False for a display mode other than 0 to 3 (nothing drawn).
  bool DrawShapeObjects(Object* pCamera, bool bMain);
  // Display modes 1 (wireframe, unlit) and 2 (solid under a white head light): every visible shape
  // in one colour.
  void DrawShapeObjectsInLayerColours(Object* pCamera, bool bLit);
  // One sorted list of draw records; the opaque list submits the occlusion queries once its
  // occluders are down.
  void DrawShapeRecords(Object* pCamera, Array<RenderInfo> const& aRecords, bool bTranslucent, bool bMain,
                        bool& bQueriesSubmitted);
  // Steps 1 to 8 of a record: the device's matrices, skinning, lights, projectors and fog, and the
  // sources it would draw alone. False when the record has nothing to draw.
  bool SetupRecord(Object* pCamera, RenderInfo const& oRecord, DrawSources& oSources, bool& bProjectors);
  // Whether the record is appended to the open batch, drawn with it, or drawn alone; draws the open
  // batch first when the record would not fit in it.
  BatchStep BatchRecord(Object* pCamera, Array<RenderInfo> const& aRecords, unsigned int k, bool bTranslucent,
                        bool bProjectors, DrawSources const& oSources);
  // The batch's buffers as the sources of record k, under an identity model matrix.
  DrawSources BatchSources(RenderInfo const& oRecord);
  // The rest of the record's state: normal-map and specular fading, per-pixel lighting, primitive
  // type, sources, material, overrides and additional mapping.
  void ApplyRecordState(RenderInfo const& oRecord, DrawSources oSources);
  // The draws of one record (depth shell, colour, outline) from what ApplyRecordState set.
  void DrawRecord(RenderInfo const& oRecord, bool bTranslucent, GFXVertexBuffer const* pDrawnVB, bool bProjectors);
  void SubmitOcclusionQueries();
  void CleanUpShapePass();

  GFXDevice* pDevice;  // the kernel's; not owned
  Scene* pScene = nullptr;  // the scene of the frame being drawn; not counted
  RendererEditionManager* pEditionManager = nullptr;  // owned; editor mode only
  RendererEffectManager oEffectManager;
  RendererShadowManager oShadowManager;
  RendererReflectionManager oReflectionManager;
  RendererHUDManager oHUDManager;
  RendererOcclusionManager oOcclusionManager;
  Frustum oFrustum;  // of the camera being drawn
  // Counted temporary resources; null when they could not be made.
  GFXMaterial* pDefaultMaterial = nullptr;   // for subsets that have none: opaque magenta
  GFXMaterial* pOutlineMaterial = nullptr;
  GFXMaterial* pGeometryMaterial = nullptr;  // set up on each use by DrawShapeObjectGeometry
  GFXMaterial* pTerrainMaterial = nullptr;
  GFXMesh* pSkyBoxMesh = nullptr;
  GFXMaterial* pSkyBoxMaterial = nullptr;
  GFXMaterial* pOceanMaterial = nullptr;
  // Per-view lists: emptied (capacity kept) and filled by every view.
  Array<Object*> aVisibleShapeObjects;
  Array<Object*> aVisibleSfxObjects;
  Array<Object*> aLightObjects;
  Array<float> aLightFadeFactors;  // one per light object, at the same index
  Array<Object*> aProjectorObjects;
  Array<float> aProjectorFadeFactors;
  Array<RenderInfo> aOpaqueRenderInfos;
  Array<RenderInfo> aTranslucentRenderInfos;
  Array<RenderInfo> aParticleRenderInfos;
  Array<RenderInfo> aTrailRenderInfos;
  Array<CurveInfo> aCurveInfos;
  RendererGeometryBatcher oBatcher;
  DisplayMode eDisplayMode = kDisplayModeNormal;
  // The lights of the subset being drawn: the device keeps pointers to these until it is drawn.
  GFXLight aLightSlots[kMaxLightSlots];
  unsigned int iLightSlotCount = 0;
  GFXColor oDefaultClearColor{0x000000FFu};
  bool bBatchOpen = false;
  // Set around a reflected or refracted view (DrawReflectedView).
  bool bDrawingReflection = false;
  bool bDrawingRefraction = false;
  bool bFogDisabled = false;
  // The scene's height fog, copied by SetupFog.
  bool bHeightFog = false;
  float fHeightFogLevel = 0.0f;
};

}  // namespace Veldra::EngineCore
