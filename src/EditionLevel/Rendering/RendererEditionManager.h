#pragma once
// What the editor shows over a rendered view: object gizmos, the manipulation tools, the grid and
// overlays, and the lines, shapes and texts any engine code queues for the next frame. The renderer
// makes one in editor mode only; player mode has none, so callers check that it exists.
//
// Queries wait in two queues (3D, then 2D) until the end of the next Draw, and the renderer empties
// both at the end of every frame, so that a frame that draws no overlays (display mode 3, a scene
// without edition manager) does not let them pile up. Emptying keeps the storage. A query keeps no
// pointer of its caller: texts are copied whole, objects are found again by scene and ID when drawn,
// and a query whose object is gone draws nothing.
//
// Internal meshes: 0 helper box, 1 camera, 2 arrow (shaft, head), 3 sphere, 4 scale handle (shaft,
// block), 5 rotation handle (stem, ball), 6 circle, 7 unit line, 8 cylinder, 9 cone, 10 box, 11 box
// corners. Materials 0 to 17 are nine colours, each lit (even) and self-lit (odd): red, green, blue,
// olive, teal, brown, purple, grey, dark grey; 18 is black and 19 takes each query's colour.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXLight.h"

namespace Veldra::EngineCore {

class GFXMaterial;
class GFXMesh;
class GFXVertexBuffer;
class Object;
class Renderer;
class Scene;
class SceneEditionManager;
class Terrain;
class TerrainMaskMap;

class RendererEditionManager {
public:
  enum QueryKind : unsigned int {
    kQueryLine = 0,
    kQueryFace = 1,
    kQueryCircle = 2,
    kQuerySphere = 3,
    kQueryCylinder = 4,
    kQueryBox = 5,
    kQueryBoxCorners = 6,
    kQueryAABox = 7,
    kQueryAABoxCorners = 8,
    kQueryRectangle = 9,
    kQueryText = 10,
    kQueryValueFloat = 11,
    kQueryValueU32 = 12,
    kQueryValueS32 = 13,
    kQueryValueVector2 = 14,
    kQueryValueVector3 = 15,
  };
  static constexpr unsigned int kMeshCount = 12;
  static constexpr unsigned int kMaterialCount = 20;

  // One queued drawing. Points stand for themselves unless the matching object ID is set
  // (bObject), in which case the object's global translation at drawing time is used.
  struct DrawQuery {
    unsigned int iKind;
    GFXColor oColor;
    Vector3 aPoints[3];     // line/cylinder ends, face corners, centres; box centre and size
    Quaternion oRotation;   // box
    Scene* pScene;          // the objects' scene, compared only
    unsigned int aObjectIDs[2];
    bool aObject[2];
    float fRadius;          // and the 2D size
    Vector2 aPoints2D[2];   // rectangle corners; text position
    union {
      float f;
      unsigned int u;
      int s;
      float v[3];
    } oValue;
    unsigned int iText;     // text: where its copy starts in the queued texts, kNoText for none
  };
  static constexpr unsigned int kNoText = 0xFFFFFFFF;

  using PrepareDrawCallback = void (*)(RendererEditionManager*, void*);
  struct PrepareDrawCallbackInfo {
    PrepareDrawCallback pCallback;
    void* pUser;
    unsigned char iPriority;
  };

  RendererEditionManager();
  ~RendererEditionManager();
  RendererEditionManager(RendererEditionManager const&) = delete;
  RendererEditionManager& operator=(RendererEditionManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }

  // Ordered by decreasing priority, equal priorities in registration order; a callback already
  // registered with the same user pointer is not added again.
  void RegisterPrepareDrawCallback(PrepareDrawCallback pCallback, void* pUser, unsigned char iPriority);
  void UnregisterPrepareDrawCallback(PrepareDrawCallback pCallback, void* pUser);
  unsigned int GetPrepareDrawCallbackCount() const { return aPrepareDrawCallbacks.GetCount(); }
  PrepareDrawCallbackInfo const& GetPrepareDrawCallbackAt(unsigned int i) const { return aPrepareDrawCallbacks[i]; }

  // Queries: each appends one record and draws nothing; a queue that cannot grow drops it.
  void QueryDraw3DLine(Vector3 const& a, Vector3 const& b, GFXColor oColor);
  void QueryDraw3DLine(Vector3 const& a, Object const* pB, GFXColor oColor);
  void QueryDraw3DLine(Object const* pA, Vector3 const& b, GFXColor oColor);
  void QueryDraw3DLine(Object const* pA, Object const* pB, GFXColor oColor);
  void QueryDraw3DFace(Vector3 const& a, Vector3 const& b, Vector3 const& c, GFXColor oColor);
  void QueryDraw3DCircle(Vector3 const& oCenter, Vector3 const& oNormal, float fRadius, GFXColor oColor);
  void QueryDraw3DCircle(Object const* pCenter, Vector3 const& oNormal, float fRadius, GFXColor oColor);
  void QueryDraw3DCylinder(Vector3 const& a, Vector3 const& b, float fRadius, GFXColor oColor);
  void QueryDraw3DCylinder(Vector3 const& a, Object const* pB, float fRadius, GFXColor oColor);
  void QueryDraw3DCylinder(Object const* pA, Vector3 const& b, float fRadius, GFXColor oColor);
  void QueryDraw3DCylinder(Object const* pA, Object const* pB, float fRadius, GFXColor oColor);
  void QueryDraw3DSphere(Vector3 const& oCenter, float fRadius, GFXColor oColor);
  void QueryDraw3DSphere(Object const* pCenter, float fRadius, GFXColor oColor);
  void QueryDraw3DBox(Vector3 const& oCenter, Quaternion const& oRotation, Vector3 const& oSize, GFXColor oColor);
  void QueryDraw3DBoxCorners(Vector3 const& oCenter, Quaternion const& oRotation, Vector3 const& oSize,
                             GFXColor oColor);
  void QueryDraw3DAABox(Vector3 const& oMin, Vector3 const& oMax, GFXColor oColor);
  void QueryDraw3DAABoxCorners(Vector3 const& oMin, Vector3 const& oMax, GFXColor oColor);
  // Positions and sizes in the device's 2D coordinates (-1 to 1 on both axes).
  void QueryDraw2DText(char const* pText, Vector2 const& oPosition, float fSize, GFXColor oColor);
  void QueryDraw2DValueFloat(float fValue, Vector2 const& oPosition, float fSize, GFXColor oColor);
  void QueryDraw2DValueU32(unsigned int iValue, Vector2 const& oPosition, float fSize, GFXColor oColor);
  void QueryDraw2DValueS32(int iValue, Vector2 const& oPosition, float fSize, GFXColor oColor);
  void QueryDraw2DValueVector2(Vector2 const& oValue, Vector2 const& oPosition, float fSize, GFXColor oColor);
  void QueryDraw2DValueVector3(Vector3 const& oValue, Vector2 const& oPosition, float fSize, GFXColor oColor);
  void QueryDraw2DRectangle(Vector2 const& a, Vector2 const& b, GFXColor oColor);

  unsigned int GetQuery3DCount() const { return a3DQueries.GetCount(); }
  unsigned int GetQuery2DCount() const { return a2DQueries.GetCount(); }
  DrawQuery const& GetQuery3DAt(unsigned int i) const { return a3DQueries[i]; }
  DrawQuery const& GetQuery2DAt(unsigned int i) const { return a2DQueries[i]; }
  // The whole text a text query was given, copied when it was queued; "" for any other query.
  char const* GetQueryText(DrawQuery const& oQuery) const;
  // Empties both queues, keeping their storage; the renderer calls it at the end of each frame.
  void ClearQueries();

  // The editor's pass of a main view: false, drawing nothing, in display mode 3. Needs the scene's
  // edition manager.
  bool Draw(Scene* pScene, Object* pCamera);
  // The ground grid, drawn before the scene's passes.
  bool DrawGrid(Scene* pScene);

  // What a value or text query shows, cut to the buffer.
  void FormatQueryText(DrawQuery const& oQuery, char* pBuffer, unsigned int iSize) const;
  // The up vector of a look-at along the direction: one that is not parallel to it.
  static Vector3 ComputeUpVector(Vector3 const& oDirection);
  // A size that keeps a constant size on screen at the position, seen from the camera.
  static float ComputeGlobalSize(Object const* pCamera, Vector3 const& oPosition, float fSize);
  // Ring i (0 to 7) of a sound's distance attenuation: its radius, and its opacity, the gain the
  // inverse-distance model gives there.
  static void ComputeSoundAttenuationRing(float fReference, float fRolloff, unsigned int i, float& fRadius,
                                          float& fOpacity);
  // The helper box's side at the position: constant on screen, at least 0.001.
  static float ComputeHelperSize(Object const* pCamera, Vector3 const& oPosition);
  // The material of a tool handle's head on axis 1 (X), 2 (Y) or 3 (Z): dark grey when disabled,
  // olive when selected (or all three are, axis 4), else red, green or blue.
  static unsigned int ChooseHandleMaterial(unsigned char iHandleAxis, unsigned char iSelectedAxis, bool bEnabled);

  GFXMesh* GetInternalMesh(unsigned int i) const { return i < kMeshCount ? aMeshes[i] : nullptr; }
  GFXMaterial* GetInternalMaterial(unsigned int i) const { return i < kMaterialCount ? aMaterials[i] : nullptr; }

private:
  friend class RendererEditionManagerTestAccess;

  void CreateInternalResources();
  void DestroyInternalResources();
  void SetupDefaultLight();
  void ProcessDrawQuery(DrawQuery const& oQuery);
  bool AddQuery(Array<DrawQuery>& aQueue, DrawQuery const& oQuery);
  static DrawQuery MakeQuery(unsigned int iKind, GFXColor oColor);
  void SetQueryObject(DrawQuery& oQuery, unsigned int iSlot, Object const* pObject) const;
  // The query point, or its object's global translation; false when the object is gone.
  bool ResolveQueryPoint(DrawQuery const& oQuery, unsigned int iSlot, Vector3& oPoint) const;
  // Binds and draws the subsets of an internal mesh from iFirst, iCount of them (all for 0).
  void DrawMesh(unsigned int iMesh, Matrix44 const& oModel, unsigned int iFirst = 0, unsigned int iCount = 0);
  void DrawThreeCircles(Vector3 const& oPosition, Vector3 const& oScale, Quaternion const& oRotation);
  void SetDepthTestNoWrite();
  bool IsSelected(Object const* pObject) const;
  void SetSelectedOpacity(GFXMaterial* pMaterial, Object const* pObject) const;
  bool IsDrawable(Object const* pObject) const;
  void QueueBoxEdges(Vector3 const* aCorners, GFXColor oColor);

  // Object gizmos.
  bool DrawObjectsOfType(Scene* pScene, unsigned int iFilter, unsigned int iType, void (RendererEditionManager::*pDraw)(Object*));
  bool DrawCameraObjects(Scene* pScene);
  bool DrawHelperObjects(Scene* pScene);
  bool DrawLightObjects(Scene* pScene);
  bool DrawSensorObjects(Scene* pScene);
  bool DrawGroupObjects(Scene* pScene);
  bool DrawOccluderObjects(Scene* pScene);
  bool DrawColliderObjects(Object* pCamera, Scene* pScene);
  bool DrawReflectorObjects(Object* pCamera, Scene* pScene);
  bool DrawSfxObjects(Scene* pScene);
  bool DrawSoundObjects(Scene* pScene);
  bool DrawProjectorObjects(Scene* pScene);
  bool DrawObjectTags(Scene* pScene);
  void DrawCameraObject(Object* pObject);
  void DrawHelperObject(Object* pObject);
  void DrawLightObject(Object* pObject);
  void DrawSensorObject(Object* pObject);
  void DrawGroupObject(Object* pObject);
  void DrawOccluderObject(Object* pObject);
  void DrawColliderObject(Object* pCamera, Object* pObject);
  void DrawReflectorObject(Object* pObject);
  void DrawSfxObject(Object* pObject);
  void DrawSoundObject(Object* pObject);
  void DrawProjectorObject(Object* pObject);
  void DrawObjectAxis(Object* pObject);
  void DrawSelectedObject(Object* pCamera, Object* pObject, bool bLast);
  void DrawObjectBoundingSphere(Object* pObject);
  void DrawObjectBoundingBoxes(Object* pObject);
  void DrawObjectRigidBody(Object* pObject);
  void DrawObject3DSoundAttenuation(Object* pObject);
  void DrawObjectSkeleton(Object* pObject);

  // Tools and overlays.
  bool DrawTool(Scene* pScene);
  bool DrawTranslationTool(Vector3 const& oPosition, Quaternion const& oRotation, float fScale, unsigned char iAxis,
                           bool bX, bool bY, bool bZ);
  bool DrawRotationTool(Vector3 const& oPosition, Quaternion const& oRotation, float fScale, unsigned char iAxis,
                        bool bX, bool bY, bool bZ);
  bool DrawScaleTool(Vector3 const& oPosition, Quaternion const& oRotation, float fScale, unsigned char iAxis,
                     bool bX, bool bY, bool bZ);
  bool DrawGravityTool(Vector3 const& oPosition, Quaternion const& oRotation, float fScale, unsigned char iAxis,
                       bool bX, bool bY, bool bZ);
  void DrawToolHandles(unsigned int iMesh, Vector3 const& oPosition, Quaternion const& oRotation, Vector3 const& oScale,
                       unsigned char iAxis, bool const* aEnabled, bool bSkipY);
  bool DrawBottomLeftAxis(Scene* pScene);
  bool DrawSectors(Scene* pScene);
  bool DrawNavMesh(Scene* pScene);
  bool DrawObjectNavPath(Object* pObject, Scene* pScene);
  bool DrawTerrainGizmos(Scene* pScene);
  bool DrawTerrainRoads(Terrain const& oTerrain, SceneEditionManager const& oEdition);
  bool DrawTerrainMaskPreview(Terrain const& oTerrain, SceneEditionManager const& oEdition);
  // Writes the mask's grey levels into the colour buffer of a chunk of the size: one vertex for each
  // block of texels, the block's last texel kept. Other sizes write nothing.
  static void FillMaskColors(TerrainMaskMap const& oMask, unsigned int iChunkSize, GFXVertexBuffer* pBuffer);
  bool DrawSelectionRectangle(Scene* pScene);
  bool DrawMeasureDistance(Scene* pScene);
  bool DrawPaintTool(Scene* pScene);
  bool DrawInfoBox(Scene* pScene);

  Renderer* pRenderer = nullptr;  // the owner
  Scene* pScene = nullptr;        // of the current Draw
  GFXMesh* aMeshes[kMeshCount] = {};
  GFXMaterial* aMaterials[kMaterialCount] = {};
  Array<GFXVertexBuffer*> aColorVertexBuffers;  // one per mask drawn in a frame
  GFXLight oDefaultLight;
  Array<DrawQuery> a3DQueries;
  Array<DrawQuery> a2DQueries;
  // The texts of the queued text queries, each whole with its NUL, one after another; emptied with
  // the queues. Queries hold offsets, so the store may move as it grows.
  Array<char> aQueryTexts;
  Array<PrepareDrawCallbackInfo> aPrepareDrawCallbacks;
};

}  // namespace Veldra::EngineCore
