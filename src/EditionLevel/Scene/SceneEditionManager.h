#pragma once
// What the authoring tools keep per scene in editor mode: the selections, what lies under the mouse,
// the transform, measure and paint tools' state, the display and selection filters, the editor layers
// objects are grouped in, the prelighting settings and the grid. The scene makes one only in editor
// mode and keeps it in the last section of its file.
//
// Layer invariant: an object listed in layer i has i as the layer of its edition data; an object whose
// layer is 65535 or out of range is in no list.
//
// Section body, little-endian (colour words' bytes run alpha, blue, green, red):
//   u8 version (8 written) · u32 selection filter (14 written as 0) · u32 display filter (bit 21 forced on
//   when read) · [v1+] u32 grid cell count, f32 grid cell size · [v2+] f32 clip distance, colour
//   skylight, u8 use ambient occlusion, u16 quality, f32 surface offset, f32 distance, u8 × 7 (distance
//   attenuation, lightmap resolution, compression, subsampling, use quantizer, quantizer decimals, use
//   blur) · [v3+] f32 lightmap surface offset · [v4+] f32 ambient occlusion amount · [v7+] f32 × 2
//   terrain ambient occlusion amount and distance · [v5+] u16 default layer, u16 layer count, layers
//   (name, colour, u32 flags, u32 count, u32 object IDs) · [v8+] u8 use backface ray casting.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXVertexV1N1T2.h"

namespace Veldra::EngineCore {

class File;
class GFXMaterial;
class GFXMesh;
class GFXParticleSystem;
class GFXVertexBuffer;
class Object;
class Scene;

class SceneEditionManager {
public:
  enum ToolMode : unsigned int { kToolModeNone = 0, kToolModeTranslation = 1, kToolModeRotation = 2, kToolModeScale = 3 };
  enum ToolOption : unsigned int { kToolOptionNone = 0, kToolOptionWorldAxes = 1 };
  enum GroupMode : unsigned int { kGroupModeWholeHierarchy = 0, kGroupModeSingleObject = 1 };
  enum SelectionMode : unsigned int { kSelectionModeRootOnClick = 0, kSelectionModeMembersIgnored = 1 };
  enum SelectionFilter : unsigned int {
    kSelectionFilterObjects = 0,
    kSelectionFilterNavigationNodes = 10,
    kSelectionFilterTerrainChunks = 12,
    kSelectionFilterTerrainRoadPoints = 13,
    kSelectionFilterMeshFaces = 14,
    kSelectionFilterProjectors = 15,
  };
  enum DisplayFilter : unsigned int {
    kDisplayDummies = 0x1,
    // Bits 1 to 10: the object kinds, each at its type bit shifted left by one.
    kDisplayAfterLoad = 0x200000,
    kDisplayDefault = 0x2207FF,
    kDisplayAfterClear = 0x2607FF,
  };
  enum TranslationToolAxisMode : unsigned int { kTranslationAxisGlobal = 0, kTranslationAxisObject = 1 };
  enum TranslationToolSnapMode : unsigned int { kTranslationSnapNone = 0 };
  enum MeasureMode : unsigned int { kMeasureModeNone = 0 };
  enum PaintMode : unsigned int { kPaintModeNone = 0 };

  static constexpr unsigned char kVersion = 8;
  static constexpr unsigned short kNoLayer = 0xFFFF;
  static constexpr unsigned int kNone = 0xFFFFFFFFu;

  struct Layer {
    enum Flag : unsigned int { kFlagHidden = 0x1, kFlagFrozen = 0x2 };
    String sName;
    GFXColor oColor;
    unsigned int iFlags = 0;
    Array<Object*> aObjects;
  };

  SceneEditionManager();
  ~SceneEditionManager();
  SceneEditionManager(SceneEditionManager const& oOther);
  SceneEditionManager& operator=(SceneEditionManager const& oOther);

  void SetScene(Scene* pNewScene) { pScene = pNewScene; }
  Scene* GetScene() const { return pScene; }
  void SetMainObject(Object* pObject) { pMainObject = pObject; }
  Object* GetMainObject() const { return pMainObject; }
  Object* GetPreviewObject() const { return pPreviewObject; }
  // The copy that shows the picked faces; null unless a preview object is set.
  Object* GetTemporaryPreviewObject() const;
  Array<Object*> const& GetCopyBuffer() const { return aCopyBuffer; }

  // Modes, filters and the grid.
  void SetGroupMode(GroupMode e) { eGroupMode = e; }
  GroupMode GetGroupMode() const { return eGroupMode; }
  void SetSelectionMode(SelectionMode e) { eSelectionMode = e; }
  SelectionMode GetSelectionMode() const { return eSelectionMode; }
  SelectionFilter GetSelectionFilter() const { return eSelectionFilter; }
  // Entering the mesh-face filter previews the first selected shape; other filters drop the object
  // selection's bits; every change clears the navigation nodes' flags.
  void SetSelectionFilter(SelectionFilter eFilter);
  void SetTemporaryPreviewObject(Object* pObject);
  // A face of the picked subset of the preview object goes into the preview's mesh, or out of it.
  void ToggleObjectFaceSelection(unsigned int iSubset, unsigned int iFace);
  unsigned int GetSelectedMeshFaceCount() const { return aSelectedMeshFaces.GetCount(); }
  unsigned int GetSelectedMeshFaceAt(unsigned int i) const { return aSelectedMeshFaces[i]; }
  // Splits the picked subset's triangles into two new persistent meshes under the names: the others
  // in the first, the selected ones in the second; each output holds a reference for the caller. The
  // source subset loses its index buffer. True when the second mesh got its vertices.
  bool ExplodeMeshFromSelection(GFXMesh*& pFirst, GFXMesh*& pSecond, String const& sFirstName, String const& sSecondName);
  void SetTranslationToolAxisMode(TranslationToolAxisMode e) { eTranslationAxisMode = e; }
  TranslationToolAxisMode GetTranslationToolAxisMode() const { return eTranslationAxisMode; }
  void SetTranslationToolSnapMode(TranslationToolSnapMode e) { eTranslationSnapMode = e; }
  TranslationToolSnapMode GetTranslationToolSnapMode() const { return eTranslationSnapMode; }
  void SetGridCellSize(float f) { fGridCellSize = f; }
  float GetGridCellSize() const { return fGridCellSize; }
  void SetGridCellCount(unsigned int i) { iGridCellCount = i; }
  unsigned int GetGridCellCount() const { return iGridCellCount; }
  void SetInfoBoxText(String const& s) { sInfoBoxText = s; }
  String const& GetInfoBoxText() const { return sInfoBoxText; }
  void SetSelectionGrayed(bool b) { bSelectionGrayed = b; }
  bool IsSelectionGrayed() const { return bSelectionGrayed; }
  float GetToolScale() const { return fToolScale; }
  unsigned char GetToolSelectedAxis() const { return iToolSelectedAxis; }

  void SetDisplayFilter(unsigned int iBits) { iDisplayFilter = iBits; }
  void AddDisplayFilter(unsigned int iBits) { iDisplayFilter |= iBits; }
  void RemoveDisplayFilter(unsigned int iBits) { iDisplayFilter &= ~iBits; }
  bool TestDisplayFilter(unsigned int iBits) const { return (iDisplayFilter & iBits) != 0; }
  unsigned int GetDisplayFilter() const { return iDisplayFilter; }
  // Hidden objects and children of hidden parents are not shown; otherwise an object shows when the
  // filter has any of its kinds, and one of no kind when dummies are shown.
  bool TestObjectVisibility(Object const* pObject) const;

  // What lies under the mouse.
  Object* GetPickedObject() const { return pPickedObject; }
  GFXMaterial* GetPickedMaterial() const { return pPickedMaterial; }
  GFXParticleSystem* GetPickedParticleSystem() const { return pPickedParticleSystem; }
  Vector3 const& GetPickedPoint() const { return oPickedPoint; }
  unsigned int GetPickedMeshSubset() const { return iPickedMeshSubset; }
  unsigned int GetPickedMeshFace() const { return iPickedMeshFace; }
  unsigned int GetPickedTerrainChunk() const { return iPickedTerrainChunk; }
  // Along the mouse ray, the nearest object the filter lets through (by its marker's shape for the
  // kinds without geometry), else the terrain; hits nearer than 0.05 are the camera inside a shape.
  void ComputePickedObject();
  bool SearchCollidingObjectsInFrustum(unsigned int iType, Ray3 const& oRay, Array<Object*>& aFound) const;
  // The rectangle's corners are in the active camera's projected coordinates, in either order.
  void SetRectangleSelectionStart(Vector2 const& v) { oRectangleSelectionStart = v; }
  Vector2 const& GetRectangleSelectionStart() const { return oRectangleSelectionStart; }
  void SetRectangleSelectionEnd(Vector2 const& v) { oRectangleSelectionEnd = v; }
  Vector2 const& GetRectangleSelectionEnd() const { return oRectangleSelectionEnd; }
  void ToggleInRectangleSelection();

  // Layers. Out-of-range indexes answer the defaults named below and change nothing.
  unsigned short GetLayerCount() const { return static_cast<unsigned short>(aLayers.GetCount()); }
  String GetLayerName(unsigned short iLayer) const;  // "" out of range
  bool SetLayerName(unsigned short iLayer, String const& sName);
  GFXColor GetLayerColor(unsigned short iLayer) const;  // grey (128, 128, 128, 255) out of range
  bool SetLayerColor(unsigned short iLayer, GFXColor const& oColor);
  unsigned int GetLayerObjectCount(unsigned short iLayer) const;
  Object* GetLayerObjectAt(unsigned short iLayer, unsigned int i) const;
  bool SetLayerHide(unsigned short iLayer, bool bHide);
  bool SetLayerFreeze(unsigned short iLayer, bool bFreeze);
  bool GetLayerHide(unsigned short iLayer) const;
  bool GetLayerFreeze(unsigned short iLayer) const;
  void SetDefaultLayer(unsigned short iLayer) { iDefaultLayer = iLayer; }
  unsigned short GetDefaultLayer() const { return iDefaultLayer; }
  bool AddLayer(unsigned short& iNewLayer);
  void RemoveLayer(unsigned short iLayer);
  void RemoveAllLayers();
  void SwapLayers(unsigned short iA, unsigned short iB);
  unsigned short GetObjectLayer(Object const* pObject) const;
  bool SetObjectLayer(Object* pObject, unsigned short iLayer);
  // The scene lets go of an object: it leaves its layer and every list that names it.
  void OnObjectRemoved(Object* pObject);

  // The colour a layer keeps for the one asked: fully opaque, and never so dark or so light that the
  // tint it gives disappears.
  static GFXColor CorrectLayerColor(GFXColor const& oColor);

  void Clear();

  // Object selection. The list keeps selection order (the tools act on its last entry); an object's
  // edition data mirrors it in state bits 0 (selected) and 1 (selected through a group).
  void ToggleObjectSelection(Object* pObject);
  void SetGroupSelected(Object* pGroup, bool bSelected);
  // Empties the list; clears the bits of every object of the scene, or of the listed ones only.
  void ClearObjectSelection(bool bWholeScene);
  // After a load: the list from the objects whose records say they are selected.
  void RebuildObjectSelectionFromScene();
  bool IsObjectSelected(Object const* pObject) const;
  unsigned int GetSelectedObjectCount() const { return aSelectedObjects.GetCount(); }
  Object* GetSelectedObjectAt(unsigned int i) const { return i < aSelectedObjects.GetCount() ? aSelectedObjects[i] : nullptr; }
  // Type 2147483647 counts all, 0 the objects of no kind, others those sharing a kind bit.
  unsigned int SearchSelectedObjectCount(unsigned int iType) const;
  bool AreAllSelectedObjectsOfClass(unsigned int iType) const;
  // 0 none, 1 one, 2 a selected group holds every other selected object, 3 several, 4 the main object
  // is selected, 5 a group is selected.
  bool IsSelectionMatchingPattern(unsigned int iPattern) const;
  Object* GetFirstSelectedObject(unsigned int iType, bool bSkipChildren) const;
  Object* GetLastSelectedObject(unsigned int iType, bool bSkipChildren) const;
  Object* GetNextSelectedObject(Object const* pObject, unsigned int iType, bool bSkipChildren);
  void BackupObjectSelection();
  void ClearObjectSelectionBackup();
  bool ComputeSelectionBoundingSphere(Sphere& oSphere) const;

  // Terrain and navigation selections.
  void SetTerrainChunkSelected(unsigned int iChunk, bool bSelected, bool bAppend);
  void ToggleTerrainChunkSelection(unsigned int iChunk);
  bool IsTerrainChunkSelected(unsigned int iChunk) const { return aSelectedTerrainChunks.Contains(iChunk); }
  bool IsPointInASelectedTerrainChunk(Vector3 const& oPoint) const;
  void ClearTerrainChunkSelection() { aSelectedTerrainChunks.RemoveAll(); }
  unsigned int GetSelectedTerrainChunkCount() const { return aSelectedTerrainChunks.GetCount(); }
  unsigned int GetSelectedTerrainChunkAt(unsigned int i) const { return aSelectedTerrainChunks[i]; }
  void SetTerrainModifierSelected(unsigned int i, bool b) { SetIndexSelected(aSelectedTerrainModifiers, i, b); }
  void ClearTerrainModifierSelection() { aSelectedTerrainModifiers.RemoveAll(); }
  unsigned int GetSelectedTerrainModifierCount() const { return aSelectedTerrainModifiers.GetCount(); }
  unsigned int GetSelectedTerrainModifierAt(unsigned int i) const { return aSelectedTerrainModifiers[i]; }
  void SetTerrainVegetationLayerSelected(unsigned int i, bool b) { SetIndexSelected(aSelectedTerrainVegetationLayers, i, b); }
  void ClearTerrainVegetationLayerSelection() { aSelectedTerrainVegetationLayers.RemoveAll(); }
  unsigned int GetSelectedTerrainVegetationLayerCount() const { return aSelectedTerrainVegetationLayers.GetCount(); }
  unsigned int GetSelectedTerrainVegetationLayerAt(unsigned int i) const { return aSelectedTerrainVegetationLayers[i]; }
  void SetTerrainMaterialLayerSelected(unsigned int i, bool b) { SetIndexSelected(aSelectedTerrainMaterialLayers, i, b); }
  void ClearTerrainMaterialLayerSelection() { aSelectedTerrainMaterialLayers.RemoveAll(); }
  unsigned int GetSelectedTerrainMaterialLayerCount() const { return aSelectedTerrainMaterialLayers.GetCount(); }
  unsigned int GetSelectedTerrainMaterialLayerAt(unsigned int i) const { return aSelectedTerrainMaterialLayers[i]; }
  void SetTerrainRoadLayerSelected(unsigned int i, bool b) { SetIndexSelected(aSelectedTerrainRoadLayers, i, b); }
  void ClearTerrainRoadLayerSelection() { aSelectedTerrainRoadLayers.RemoveAll(); }
  unsigned int GetSelectedTerrainRoadLayerCount() const { return aSelectedTerrainRoadLayers.GetCount(); }
  unsigned int GetSelectedTerrainRoadLayerAt(unsigned int i) const { return aSelectedTerrainRoadLayers[i]; }
  // Road points by code: layer in bits 20-31, road in bits 8-19, control point in bits 0-7. Points
  // whose indexes do not fit have no code (kNone) and cannot be selected.
  static unsigned int EncodeTerrainRoadPoint(unsigned int iLayer, unsigned int iRoad, unsigned int iPoint);
  static void DecodeTerrainRoadPoint(unsigned int iCode, unsigned int& iLayer, unsigned int& iRoad, unsigned int& iPoint);
  void SetTerrainRoadPointSelected(unsigned int iCode, bool b);
  void ToggleTerrainRoadPointSelection(unsigned int iCode);
  void ClearTerrainRoadPointSelection() { aSelectedTerrainRoadPoints.RemoveAll(); }
  unsigned int GetSelectedTerrainRoadPointCount() const { return aSelectedTerrainRoadPoints.GetCount(); }
  unsigned int GetSelectedTerrainRoadPointAt(unsigned int i) const { return aSelectedTerrainRoadPoints[i]; }
  unsigned int GetLastSelectedTerrainRoadPoint() const;
  Vector3 GetLastSelectedTerrainRoadPointPosition() const;
  Vector3 GetSelectedTerrainRoadPointPositionAt(unsigned int i) const;
  void DeleteSelectedTerrainRoadPoints();
  void ClearNavigationNodeSelection();
  unsigned int GetSelectedNavigationNodeCount() const { return aSelectedNavigationNodes.GetCount(); }
  unsigned int GetSelectedNavigationNodeAt(unsigned int i) const { return aSelectedNavigationNodes[i]; }

  // Transform tools: the gizmo acts on the last selected object, else on the last selected road point.
  void SetToolMode(ToolMode e);
  ToolMode GetToolMode() const { return eToolMode; }
  void SetToolOption(ToolOption e);
  ToolOption GetToolOption() const { return eToolOption; }
  void SetToolDisabled(bool b) { bToolDisabled = b; }
  bool IsToolDisabled() const { return bToolDisabled; }
  void StartToolUsage() { bToolInUse = true; }
  void StopToolUsage() { bToolInUse = false; }
  bool IsToolInUse() const { return bToolInUse; }
  void ComputeToolAxisOnMouseRay();
  bool IsAxisEnabled(unsigned char iAxis) const;
  // Whether the selection allows each move, in the order translation, rotation, scale; each x, y, z.
  bool GetToolConstraint(unsigned int i) const { return i < 9 && aToolConstraints[i] != 0; }
  void ComputeToolScale();
  void SetMouseRay(Ray3 const& oRay);
  Ray3 const& GetMouseRay() const { return oMouseRay; }
  Ray3 const& GetPreviousMouseRay() const { return oPreviousMouseRay; }
  Vector3 ComputeTranslationVector(Ray3 const& oFrom, Ray3 const& oTo) const;
  Quaternion ComputeRotationQuaternion(Ray3 const& oFrom, Ray3 const& oTo, Vector3 const& oUnused) const;
  Vector3 ComputeScaleVector(Ray3 const& oFrom, Ray3 const& oTo, Vector3 const& oUniformDirection) const;
  Vector3 ComputeGravityVector(Ray3 const& oFrom, Ray3 const& oTo) const;

  // Measure and paint brush: stored for the tools.
  void SetMeasureMode(MeasureMode e) { eMeasureMode = e; }
  MeasureMode GetMeasureMode() const { return eMeasureMode; }
  void SetMeasureDistanceStart(Vector3 const& v) { oMeasureDistanceStart = v; }
  Vector3 const& GetMeasureDistanceStart() const { return oMeasureDistanceStart; }
  void SetMeasureDistanceEnd(Vector3 const& v) { oMeasureDistanceEnd = v; }
  Vector3 const& GetMeasureDistanceEnd() const { return oMeasureDistanceEnd; }
  void SetPaintMode(PaintMode e) { ePaintMode = e; }
  PaintMode GetPaintMode() const { return ePaintMode; }
  void SetPaintBrushSize(float f) { fPaintBrushSize = f; }
  float GetPaintBrushSize() const { return fPaintBrushSize; }
  void SetPaintBrushPosition(Vector3 const& v) { oPaintBrushPosition = v; }
  Vector3 const& GetPaintBrushPosition() const { return oPaintBrushPosition; }
  void SetPaintBrushNormal(Vector3 const& v) { oPaintBrushNormal = v; }
  Vector3 const& GetPaintBrushNormal() const { return oPaintBrushNormal; }
  void AddPaintBrushOuterCircleVertex(Vector3 const& v) { aPaintBrushOuterCircle.Add(v); }
  void ClearPaintBrushOuterCircleVertices() { aPaintBrushOuterCircle.RemoveAll(); }
  unsigned int GetPaintBrushOuterCircleVertexCount() const { return aPaintBrushOuterCircle.GetCount(); }
  Vector3 const& GetPaintBrushOuterCircleVertexAt(unsigned int i) const { return aPaintBrushOuterCircle[i]; }
  void AddPaintBrushInnerCircleVertex(Vector3 const& v) { aPaintBrushInnerCircle.Add(v); }
  void ClearPaintBrushInnerCircleVertices() { aPaintBrushInnerCircle.RemoveAll(); }
  unsigned int GetPaintBrushInnerCircleVertexCount() const { return aPaintBrushInnerCircle.GetCount(); }
  Vector3 const& GetPaintBrushInnerCircleVertexAt(unsigned int i) const { return aPaintBrushInnerCircle[i]; }
  void ComputePaintBrushSplatVB(Vector2 const& oFirstCorner, Vector2 const& oSecondCorner, float fSize);
  Array<GFXVertexV1N1T2> const& GetPaintBrushSplatVertices() const { return aPaintBrushSplatVertices; }
  GFXVertexBuffer* GetPaintBrushSplatVB() const { return pPaintBrushSplatVertexBuffer; }

  // Deletion the editor can undo: the manager keeps the objects it took out of the scene.
  bool SetObjectAsToBeDeleted(Object* pObject);
  Object* RestoreLastToBeDeletedObject();
  // Gives back the references of the objects kept for a possible restore.
  void ReleaseToBeDeletedObjects();

  bool Load(File& oFile);
  bool Save(File& oFile) const;

  // Prelighting settings: stored for the tools; the engine does not use them itself.
  float GetPrelightingClipDistance() const { return oPrelighting.fClipDistance; }
  void SetPrelightingClipDistance(float f) { oPrelighting.fClipDistance = f; }
  GFXColor GetPrelightingSkylightColor() const { return oPrelighting.oSkylightColor; }
  void SetPrelightingSkylightColor(GFXColor const& c) { oPrelighting.oSkylightColor = c; }
  bool GetPrelightingUseBackfaceRayCasting() const { return oPrelighting.bUseBackfaceRayCasting; }
  void SetPrelightingUseBackfaceRayCasting(bool b) { oPrelighting.bUseBackfaceRayCasting = b; }
  bool GetPrelightingUseAmbientOcclusion() const { return oPrelighting.bUseAmbientOcclusion; }
  void SetPrelightingUseAmbientOcclusion(bool b) { oPrelighting.bUseAmbientOcclusion = b; }
  unsigned short GetPrelightingAmbientOcclusionQuality() const { return oPrelighting.iAmbientOcclusionQuality; }
  void SetPrelightingAmbientOcclusionQuality(unsigned short i) { oPrelighting.iAmbientOcclusionQuality = i; }
  float GetPrelightingAmbientOcclusionSurfaceOffset() const { return oPrelighting.fAmbientOcclusionSurfaceOffset; }
  void SetPrelightingAmbientOcclusionSurfaceOffset(float f) { oPrelighting.fAmbientOcclusionSurfaceOffset = f; }
  float GetPrelightingAmbientOcclusionAmount() const { return oPrelighting.fAmbientOcclusionAmount; }
  void SetPrelightingAmbientOcclusionAmount(float f) { oPrelighting.fAmbientOcclusionAmount = f; }
  float GetPrelightingAmbientOcclusionDistance() const { return oPrelighting.fAmbientOcclusionDistance; }
  void SetPrelightingAmbientOcclusionDistance(float f) { oPrelighting.fAmbientOcclusionDistance = f; }
  bool GetPrelightingAmbientOcclusionUseDistanceAttenuation() const { return oPrelighting.bUseDistanceAttenuation; }
  void SetPrelightingAmbientOcclusionUseDistanceAttenuation(bool b) { oPrelighting.bUseDistanceAttenuation = b; }
  unsigned char GetPrelightingLightmapResolution() const { return oPrelighting.iLightmapResolution; }
  void SetPrelightingLightmapResolution(unsigned char i) { oPrelighting.iLightmapResolution = i; }
  unsigned char GetPrelightingLightmapCompression() const { return oPrelighting.iLightmapCompression; }
  void SetPrelightingLightmapCompression(unsigned char i) { oPrelighting.iLightmapCompression = i; }
  unsigned char GetPrelightingLightmapSubsampling() const { return oPrelighting.iLightmapSubsampling; }
  void SetPrelightingLightmapSubsampling(unsigned char i) { oPrelighting.iLightmapSubsampling = i; }
  bool GetPrelightingLightmapUseQuantizer() const { return oPrelighting.bLightmapUseQuantizer; }
  void SetPrelightingLightmapUseQuantizer(bool b) { oPrelighting.bLightmapUseQuantizer = b; }
  unsigned char GetPrelightingLightmapQuantizerDecimals() const { return oPrelighting.iLightmapQuantizerDecimals; }
  void SetPrelightingLightmapQuantizerDecimals(unsigned char i) { oPrelighting.iLightmapQuantizerDecimals = i; }
  bool GetPrelightingLightmapUseBlur() const { return oPrelighting.bLightmapUseBlur; }
  void SetPrelightingLightmapUseBlur(bool b) { oPrelighting.bLightmapUseBlur = b; }
  float GetPrelightingLightmapSurfaceOffset() const { return oPrelighting.fLightmapSurfaceOffset; }
  void SetPrelightingLightmapSurfaceOffset(float f) { oPrelighting.fLightmapSurfaceOffset = f; }
  float GetTerrainPrelightingAmbientOcclusionAmount() const { return oPrelighting.fTerrainAmbientOcclusionAmount; }
  void SetTerrainPrelightingAmbientOcclusionAmount(float f) { oPrelighting.fTerrainAmbientOcclusionAmount = f; }
  float GetTerrainPrelightingAmbientOcclusionDistance() const { return oPrelighting.fTerrainAmbientOcclusionDistance; }
  void SetTerrainPrelightingAmbientOcclusionDistance(float f) { oPrelighting.fTerrainAmbientOcclusionDistance = f; }

private:
  struct Prelighting {
    float fClipDistance = 10.0f;
    GFXColor oSkylightColor;
    bool bUseBackfaceRayCasting = true;
    bool bUseAmbientOcclusion = false;
    unsigned short iAmbientOcclusionQuality = 50;
    float fAmbientOcclusionSurfaceOffset = 0.01f;
    float fAmbientOcclusionAmount = 0.5f;
    float fAmbientOcclusionDistance = 10.0f;
    bool bUseDistanceAttenuation = false;
    unsigned char iLightmapResolution = 5;
    unsigned char iLightmapCompression = 1;
    unsigned char iLightmapSubsampling = 2;
    bool bLightmapUseQuantizer = true;
    unsigned char iLightmapQuantizerDecimals = 3;
    bool bLightmapUseBlur = false;
    float fLightmapSurfaceOffset = 0.01f;
    float fTerrainAmbientOcclusionAmount = 0.0f;
    float fTerrainAmbientOcclusionDistance = 10.0f;
  };

  static void SetIndexSelected(Array<unsigned int>& aList, unsigned int i, bool bSelected);
  bool IsLayer(unsigned short iLayer) const { return iLayer < aLayers.GetCount(); }
  bool MatchesType(Object const* pObject, unsigned int iType, bool bSkipChildren) const;
  bool IsOnFrozenLayer(Object const* pObject) const;
  // The squared distance at which the mouse ray meets the object as the filter sees it, or the
  // largest float.
  float ComputeObjectHitDistance(Object const* pObject) const;
  bool GetRoadPointPosition(unsigned int iCode, Vector3& oPosition) const;
  Object* GetReferenceObject() const { return aSelectedObjects.IsEmpty() ? nullptr : aSelectedObjects.GetLast(); }
  void ResetToolConstraints(bool bAllowed);
  void ComputeToolConstraints();
  void UpdateToolConstraints(Object const* pObject);
  void ComputeToolSelectedAxis();
  // The selected axis's gizmo direction in world space for the tools' vectors.
  Vector3 GetSelectedObjectAxis(Object const* pObject) const;
  // Every object of the layers from iFirst on takes its layer's index.
  void RenumberLayerObjects(unsigned int iFirst);
  void ReleaseHeldObjects();
  void TakeHeldObjects();
  bool LoadLayer(File& oFile, unsigned short iLayer);

  Scene* pScene = nullptr;
  Object* pMainObject = nullptr;
  Object* pPreviewObject = nullptr;
  Object* pTemporaryPreviewObject = nullptr;  // one reference
  unsigned int iSelectionCursor = 0;
  Array<Object*> aSelectedObjects;
  Array<Object*> aCopyBuffer;  // one reference each
  Array<Object*> aToBeDeletedObjects;  // one reference each
  Array<unsigned int> aSelectedNavigationNodes;
  Array<unsigned int> aSelectedTerrainChunks;
  Array<unsigned int> aSelectedTerrainModifiers;
  Array<unsigned int> aSelectedTerrainVegetationLayers;
  Array<unsigned int> aSelectedTerrainMaterialLayers;
  Array<unsigned int> aSelectedTerrainRoadLayers;
  Array<unsigned int> aSelectedTerrainRoadPoints;
  Array<unsigned int> aSelectedMeshFaces;
  Array<Layer> aLayers;
  unsigned short iDefaultLayer = 0;
  Object* pPickedObject = nullptr;
  GFXMaterial* pPickedMaterial = nullptr;
  GFXParticleSystem* pPickedParticleSystem = nullptr;
  Vector3 oPickedPoint{0.0f};
  unsigned int iPickedMeshSubset = kNone;
  unsigned int iPickedMeshFace = kNone;
  unsigned int iPickedTerrainChunk = kNone;
  unsigned int iPickedTerrainRoadPoint = kNone;
  ToolMode eToolMode = kToolModeNone;
  ToolOption eToolOption = kToolOptionNone;
  float fToolScale = 0.0f;  // set by the tools before use
  unsigned char iToolSelectedAxis = 0;
  Ray3 oMouseRay;
  Ray3 oPreviousMouseRay;
  bool bToolDisabled = false;
  bool bToolInUse = false;
  unsigned char aToolConstraints[9] = {};  // translation, rotation, scale; each x, y, z
  GroupMode eGroupMode = kGroupModeWholeHierarchy;
  SelectionMode eSelectionMode = kSelectionModeRootOnClick;
  SelectionFilter eSelectionFilter = kSelectionFilterObjects;
  unsigned int iDisplayFilter = kDisplayDefault;
  TranslationToolAxisMode eTranslationAxisMode = kTranslationAxisGlobal;
  TranslationToolSnapMode eTranslationSnapMode = kTranslationSnapNone;
  Vector2 oRectangleSelectionStart{0.0f, 0.0f};
  Vector2 oRectangleSelectionEnd{0.0f, 0.0f};
  MeasureMode eMeasureMode = kMeasureModeNone;
  Vector3 oMeasureDistanceStart{0.0f};
  Vector3 oMeasureDistanceEnd{0.0f};
  PaintMode ePaintMode = kPaintModeNone;
  float fPaintBrushSize = 1.0f;
  Vector3 oPaintBrushPosition{0.0f};
  Vector3 oPaintBrushNormal{0.0f, 1.0f, 0.0f};
  Array<Vector3> aPaintBrushInnerCircle;
  Array<Vector3> aPaintBrushOuterCircle;
  Array<GFXVertexV1N1T2> aPaintBrushSplatVertices;
  GFXVertexBuffer* pPaintBrushSplatVertexBuffer = nullptr;  // one reference
  bool bSelectionGrayed = false;
  float fGridCellSize = 1.0f;
  unsigned int iGridCellCount = 20;
  String sInfoBoxText;
  Prelighting oPrelighting;
};

}  // namespace Veldra::EngineCore
