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
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXVertexV1N1T2.h"

namespace Veldra::EngineCore {

class File;
class GFXMaterial;
class GFXParticleSystem;
class GFXVertexBuffer;
class Object;
class Scene;

class SceneEditionManager {
public:
  enum ToolMode : unsigned int { kToolModeNone = 0 };
  enum ToolOption : unsigned int { kToolOptionNone = 0 };
  enum GroupMode : unsigned int { kGroupModeWholeHierarchy = 0, kGroupModeSingleObject = 1 };
  enum SelectionMode : unsigned int { kSelectionModeReplace = 0 };
  enum SelectionFilter : unsigned int { kSelectionFilterObjects = 0, kSelectionFilterMeshFaces = 14 };
  enum DisplayFilter : unsigned int {
    kDisplayDummies = 0x1,
    // Bits 1 to 10: the object kinds, each at its type bit shifted left by one.
    kDisplayAfterLoad = 0x200000,
    kDisplayDefault = 0x2207FF,
    kDisplayAfterClear = 0x2607FF,
  };
  enum TranslationToolAxisMode : unsigned int { kTranslationAxisGlobal = 0 };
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
  Object* GetTemporaryPreviewObject() const { return pTemporaryPreviewObject; }
  Array<Object*> const& GetCopyBuffer() const { return aCopyBuffer; }

  // Modes, filters and the grid.
  void SetGroupMode(GroupMode e) { eGroupMode = e; }
  GroupMode GetGroupMode() const { return eGroupMode; }
  void SetSelectionMode(SelectionMode e) { eSelectionMode = e; }
  SelectionMode GetSelectionMode() const { return eSelectionMode; }
  SelectionFilter GetSelectionFilter() const { return eSelectionFilter; }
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
  // Unselects every object of the scene and empties the object selection.
  void ClearObjectSelection();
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

  bool IsLayer(unsigned short iLayer) const { return iLayer < aLayers.GetCount(); }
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
  SelectionMode eSelectionMode = kSelectionModeReplace;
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
