// The edition manager's state, its copies, its display filter and its layers.

#include "EditionLevel/Scene/SceneEditionManager.h"

#include <algorithm>
#include <iterator>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// The colour of the n-th new layer: four base colours, shifted for every whole four layers so that
// neighbours stay apart.
GFXColor NewLayerColor(unsigned int n) {
  static constexpr unsigned char kBase[4][3] = {{87, 87, 87}, {87, 204, 87}, {87, 87, 204}, {87, 87, 0}};
  unsigned char const* pBase = kBase[n % 4];
  unsigned int const iRound = n / 4;
  GFXColor oColor;
  // Layer 5 takes base colour 1 in round 1: (87, 204 + 35, 87 + 51) = (87, 239, 138). The casts
  // wrap at 256, so layer 9 gets green 274 - 256 = 18. Red stays as it is in the base.
  oColor.Set(pBase[0], static_cast<unsigned char>(pBase[1] + 35 * iRound), static_cast<unsigned char>(pBase[2] + 51 * iRound),
             255);
  return oColor;
}

template <typename T>
void ReleaseAndClear(T*& p) {
  if (p) p->Release();
  // Setting the pointer to null makes a second call harmless, so the reference is given back once.
  p = nullptr;
}

}  // namespace

// A manager starts with one layer, so that objects have a layer to go into.
SceneEditionManager::SceneEditionManager() {
  unsigned short iFirst = 0;
  AddLayer(iFirst);
}

SceneEditionManager::~SceneEditionManager() { ReleaseHeldObjects(); }

// The assignment begins by releasing held objects, so the held pointers must already be null and
// the held lists empty by default when it runs.
SceneEditionManager::SceneEditionManager(SceneEditionManager const& oOther) { *this = oOther; }

SceneEditionManager& SceneEditionManager::operator=(SceneEditionManager const& oOther) {
  // Without this test a self-assignment would release its own objects and then copy pointers to
  // them.
  if (this == &oOther) return *this;
  // The old references are given back before their pointers are overwritten; afterwards nothing
  // would remember them.
  ReleaseHeldObjects();
  // The members are copied one by one, so a member added to the class needs its own line here. One
  // that holds a reference also needs a place in TakeHeldObjects and ReleaseHeldObjects.
  pScene = oOther.pScene;
  pMainObject = oOther.pMainObject;
  pPreviewObject = oOther.pPreviewObject;
  pTemporaryPreviewObject = oOther.pTemporaryPreviewObject;
  iSelectionCursor = oOther.iSelectionCursor;
  aSelectedObjects = oOther.aSelectedObjects;
  aCopyBuffer = oOther.aCopyBuffer;
  aToBeDeletedObjects = oOther.aToBeDeletedObjects;
  aSelectedNavigationNodes = oOther.aSelectedNavigationNodes;
  aSelectedTerrainChunks = oOther.aSelectedTerrainChunks;
  aSelectedTerrainModifiers = oOther.aSelectedTerrainModifiers;
  aSelectedTerrainVegetationLayers = oOther.aSelectedTerrainVegetationLayers;
  aSelectedTerrainMaterialLayers = oOther.aSelectedTerrainMaterialLayers;
  aSelectedTerrainRoadLayers = oOther.aSelectedTerrainRoadLayers;
  aSelectedTerrainRoadPoints = oOther.aSelectedTerrainRoadPoints;
  aSelectedMeshFaces = oOther.aSelectedMeshFaces;
  aLayers = oOther.aLayers;
  iDefaultLayer = oOther.iDefaultLayer;
  pPickedObject = oOther.pPickedObject;
  pPickedMaterial = oOther.pPickedMaterial;
  pPickedParticleSystem = oOther.pPickedParticleSystem;
  oPickedPoint = oOther.oPickedPoint;
  iPickedMeshSubset = oOther.iPickedMeshSubset;
  iPickedMeshFace = oOther.iPickedMeshFace;
  iPickedTerrainChunk = oOther.iPickedTerrainChunk;
  iPickedTerrainRoadPoint = oOther.iPickedTerrainRoadPoint;
  eToolMode = oOther.eToolMode;
  eToolOption = oOther.eToolOption;
  fToolScale = oOther.fToolScale;
  iToolSelectedAxis = oOther.iToolSelectedAxis;
  oMouseRay = oOther.oMouseRay;
  oPreviousMouseRay = oOther.oPreviousMouseRay;
  bToolDisabled = oOther.bToolDisabled;
  bToolInUse = oOther.bToolInUse;
  std::copy(std::begin(oOther.aToolConstraints), std::end(oOther.aToolConstraints), std::begin(aToolConstraints));
  eGroupMode = oOther.eGroupMode;
  eSelectionMode = oOther.eSelectionMode;
  eSelectionFilter = oOther.eSelectionFilter;
  iDisplayFilter = oOther.iDisplayFilter;
  eTranslationAxisMode = oOther.eTranslationAxisMode;
  eTranslationSnapMode = oOther.eTranslationSnapMode;
  oRectangleSelectionStart = oOther.oRectangleSelectionStart;
  oRectangleSelectionEnd = oOther.oRectangleSelectionEnd;
  eMeasureMode = oOther.eMeasureMode;
  oMeasureDistanceStart = oOther.oMeasureDistanceStart;
  oMeasureDistanceEnd = oOther.oMeasureDistanceEnd;
  ePaintMode = oOther.ePaintMode;
  fPaintBrushSize = oOther.fPaintBrushSize;
  oPaintBrushPosition = oOther.oPaintBrushPosition;
  oPaintBrushNormal = oOther.oPaintBrushNormal;
  aPaintBrushInnerCircle = oOther.aPaintBrushInnerCircle;
  aPaintBrushOuterCircle = oOther.aPaintBrushOuterCircle;
  aPaintBrushSplatVertices = oOther.aPaintBrushSplatVertices;
  pPaintBrushSplatVertexBuffer = oOther.pPaintBrushSplatVertexBuffer;
  bSelectionGrayed = oOther.bSelectionGrayed;
  fGridCellSize = oOther.fGridCellSize;
  iGridCellCount = oOther.iGridCellCount;
  sInfoBoxText = oOther.sInfoBoxText;
  oPrelighting = oOther.oPrelighting;
  // Both managers now name what the other holds: each keeps its own reference.
  TakeHeldObjects();
  return *this;
}

// Adds a reference for what the copied members hold: the temporary preview object, the splat
// vertex buffer, the copy buffer and the objects to be deleted. It must match ReleaseHeldObjects
// entry for entry, or objects leak or are freed too early. The selections, the main object and the
// picked items are plain pointers and are not counted.
void SceneEditionManager::TakeHeldObjects() {
  if (pTemporaryPreviewObject) pTemporaryPreviewObject->AddRef();
  if (pPaintBrushSplatVertexBuffer) pPaintBrushSplatVertexBuffer->AddRef();
  for (unsigned int i = 0; i < aCopyBuffer.GetCount(); ++i) aCopyBuffer[i]->AddRef();
  for (unsigned int i = 0; i < aToBeDeletedObjects.GetCount(); ++i) aToBeDeletedObjects[i]->AddRef();
}

// Shared by the destructor, the assignment and Clear. It can run repeatedly, because the pointers
// become null and the copy buffer is emptied after its objects are released.
void SceneEditionManager::ReleaseHeldObjects() {
  ReleaseAndClear(pTemporaryPreviewObject);
  ReleaseAndClear(pPaintBrushSplatVertexBuffer);
  for (unsigned int i = 0; i < aCopyBuffer.GetCount(); ++i) aCopyBuffer[i]->Release();
  aCopyBuffer.RemoveAll();
  ReleaseToBeDeletedObjects();
}

// An object must be flagged visible and so must its parent, if it has one; after that the display
// filter decides by the kinds of attributes it carries.
bool SceneEditionManager::TestObjectVisibility(Object const* pObject) const {
  if (!pObject || (pObject->GetFlags() & Object::kFlagVisible) == 0) return false;
  if (Object const* pParent = pObject->GetParent(); pParent && !pParent->IsVisible()) return false;
  // Keeps the type bits that stand for attribute kinds: a kind count of 4 would give the mask 0xF.
  unsigned int const iKinds = pObject->GetType() & ((1u << Object::kAttributeKindCount) - 1);
  // Kind bit n is matched with filter bit n + 1, so kind bit 1 tests filter bit 2. An object with
  // several kinds is shown as soon as one of them is.
  if ((iDisplayFilter & (iKinds << 1)) != 0) return true;
  // An object with none of these kinds matches nothing above and has a filter bit of its own.
  return iKinds == 0 && (iDisplayFilter & kDisplayDummies) != 0;
}

// Puts the selections, tools, modes and layers back to their starting state. The grid, paint brush
// and info box settings are not reset here.
void SceneEditionManager::Clear() {
  // One layer survives this, and the objects of the removed layers move into it.
  RemoveAllLayers();
  std::fill(std::begin(aToolConstraints), std::end(aToolConstraints), 0);
  ClearObjectSelection(true);
  aSelectedTerrainChunks.RemoveAll();
  aSelectedTerrainModifiers.RemoveAll();
  aSelectedTerrainVegetationLayers.RemoveAll();
  aSelectedTerrainMaterialLayers.RemoveAll();
  aSelectedTerrainRoadLayers.RemoveAll();
  aSelectedTerrainRoadPoints.RemoveAll();
  ReleaseHeldObjects();
  eToolMode = kToolModeNone;
  eToolOption = kToolOptionNone;
  iToolSelectedAxis = 0;
  eTranslationAxisMode = kTranslationAxisGlobal;
  eTranslationSnapMode = kTranslationSnapNone;
  pPickedObject = nullptr;
  pPickedMaterial = nullptr;
  pPickedParticleSystem = nullptr;
  eGroupMode = kGroupModeWholeHierarchy;
  bSelectionGrayed = false;
  bToolDisabled = false;
  bToolInUse = false;
  eSelectionMode = kSelectionModeRootOnClick;
  eSelectionFilter = kSelectionFilterObjects;
  eMeasureMode = kMeasureModeNone;
  iPickedMeshSubset = kNone;
  iPickedTerrainChunk = kNone;
  iDisplayFilter = kDisplayAfterClear;
}

// Makes the manager forget an object that leaves the scene. The copy buffer and the objects to be
// deleted are left alone, since those lists hold their own references.
void SceneEditionManager::OnObjectRemoved(Object* pObject) {
  // Done while the object's edition data still tells which layer lists it. With kNoLayer it leaves
  // that list and joins no other.
  SetObjectLayer(pObject, kNoLayer);
  // Lists of plain pointers must never outlive the object they name; an object put back later comes
  // back unselected, as the list no longer names it.
  if (aSelectedObjects.Contains(pObject)) {
    // Remove takes out one entry per call, so the loop also clears an object that was listed more
    // than once.
    while (aSelectedObjects.Remove(pObject)) {
    }
    // The list has become shorter, so an old cursor could point past its end. The constraints are
    // then worked out again from the objects still selected.
    iSelectionCursor = 0;
    ComputeToolConstraints();
  }
  if (ObjectEditionData* pData = pObject ? pObject->GetEditionData() : nullptr) pData->SetSelected(false, false);
  if (pPreviewObject == pObject) {
    pPreviewObject = nullptr;
    // The selected faces belong to the preview object's mesh and mean nothing without it.
    aSelectedMeshFaces.RemoveAll();
  }
  if (pPickedObject == pObject) pPickedObject = nullptr;
  if (pMainObject == pObject) pMainObject = nullptr;
}

// Layers.

GFXColor SceneEditionManager::CorrectLayerColor(GFXColor const& oColor) {
  // One step can leave a very light colour still too light (white gives 239, lightness 224): the
  // steps repeat until the colour keeps, so that a colour read back from a saved scene is the one
  // saved and never drifts with each save.
  GFXColor oCorrected = oColor;
  for (;;) {
    unsigned int const r = oCorrected.GetR(), g = oCorrected.GetG(), b = oCorrected.GetB();
    unsigned int const iMax = std::max({r, g, b}), iMin = std::min({r, g, b});
    // Lightness on a scale up to 240, from the mean of the largest and smallest channel and
    // rounded: black gives 0, and white (510 * 240 + 256) >> 9 = 239.
    unsigned int const iLightness = ((iMax + iMin) * 240 + 256) >> 9;
    // The loop ends here for every input. White goes to 239, then to 223 with lightness 209; black
    // goes once to 16 with lightness 15. A colour that fails just on its alpha is shifted by 0 and
    // passes the next time round.
    if (oCorrected.GetA() == 255 && iLightness >= 15 && iLightness <= 220) return oCorrected;
    int iShift = 0;
    if (iLightness < 15) iShift = 16;
    if (iLightness > 220) iShift = -16;
    // The casts cannot wrap. A lightness above 220 needs channels of at least 216, so 16 can be
    // taken off, and one below 15 has channels of at most 30.
    oCorrected.Set(static_cast<unsigned char>(int(r) + iShift), static_cast<unsigned char>(int(g) + iShift),
                   static_cast<unsigned char>(int(b) + iShift), 255);
  }
}

String SceneEditionManager::GetLayerName(unsigned short iLayer) const {
  return IsLayer(iLayer) ? aLayers[iLayer].sName : String();
}

bool SceneEditionManager::SetLayerName(unsigned short iLayer, String const& sName) {
  if (!IsLayer(iLayer)) return false;
  aLayers[iLayer].sName = sName;
  return true;
}

GFXColor SceneEditionManager::GetLayerColor(unsigned short iLayer) const {
  if (IsLayer(iLayer)) return aLayers[iLayer].oColor;
  // An index that names no layer, such as kNoLayer, still gives a colour that can be drawn.
  GFXColor oGrey;
  oGrey.Set(128, 128, 128, 255);
  return oGrey;
}

bool SceneEditionManager::SetLayerColor(unsigned short iLayer, GFXColor const& oColor) {
  if (!IsLayer(iLayer)) return false;
  // The stored colour can differ from the one passed in: white is kept as (223, 223, 223).
  aLayers[iLayer].oColor = CorrectLayerColor(oColor);
  return true;
}

unsigned int SceneEditionManager::GetLayerObjectCount(unsigned short iLayer) const {
  return IsLayer(iLayer) ? aLayers[iLayer].aObjects.GetCount() : 0;
}

Object* SceneEditionManager::GetLayerObjectAt(unsigned short iLayer, unsigned int i) const {
  if (!IsLayer(iLayer) || i >= aLayers[iLayer].aObjects.GetCount()) return nullptr;
  return aLayers[iLayer].aObjects[i];
}

bool SceneEditionManager::SetLayerHide(unsigned short iLayer, bool bHide) {
  if (!IsLayer(iLayer)) return false;
  unsigned int& iFlags = aLayers[iLayer].iFlags;
  // Changes the hidden bit alone, so the frozen bit in the same flags is kept.
  iFlags = bHide ? (iFlags | Layer::kFlagHidden) : (iFlags & ~Layer::kFlagHidden);
  return true;
}

bool SceneEditionManager::SetLayerFreeze(unsigned short iLayer, bool bFreeze) {
  if (!IsLayer(iLayer)) return false;
  unsigned int& iFlags = aLayers[iLayer].iFlags;
  iFlags = bFreeze ? (iFlags | Layer::kFlagFrozen) : (iFlags & ~Layer::kFlagFrozen);
  return true;
}

bool SceneEditionManager::GetLayerHide(unsigned short iLayer) const {
  return IsLayer(iLayer) && (aLayers[iLayer].iFlags & Layer::kFlagHidden) != 0;
}

bool SceneEditionManager::GetLayerFreeze(unsigned short iLayer) const {
  return IsLayer(iLayer) && (aLayers[iLayer].iFlags & Layer::kFlagFrozen) != 0;
}

// The new layer goes to the end of the list, so its index is the old count. iNewLayer is written
// on success and left as it was on failure.
bool SceneEditionManager::AddLayer(unsigned short& iNewLayer) {
  // Index 65535 means "no layer": the list stops below it.
  unsigned int const n = aLayers.GetCount();
  if (n >= kNoLayer) return false;
  Layer oLayer;
  oLayer.oColor = NewLayerColor(n);
  if (aLayers.Add(oLayer) == Array<Layer>::kInvalidIndex) return false;
  iNewLayer = static_cast<unsigned short>(n);
  return true;
}

// Each object's edition data repeats the index of its layer. When layers move in the list, the
// copies from the first moved layer on must be written again; objects without edition data are
// passed over.
void SceneEditionManager::RenumberLayerObjects(unsigned int iFirst) {
  for (unsigned int iLayer = iFirst; iLayer < aLayers.GetCount(); ++iLayer) {
    Array<Object*> const& aObjects = aLayers[iLayer].aObjects;
    for (unsigned int i = 0; i < aObjects.GetCount(); ++i) {
      if (ObjectEditionData* pData = aObjects[i]->GetEditionData()) pData->SetLayer(static_cast<unsigned short>(iLayer));
    }
  }
}

void SceneEditionManager::RemoveLayer(unsigned short iLayer) {
  // The default layer takes in the objects of removed layers, so it cannot be removed itself.
  if (iLayer == iDefaultLayer || !IsLayer(iLayer)) return;
  // A default layer set out of range takes nothing: the objects are left in no layer.
  bool const bDefault = IsLayer(iDefaultLayer);
  // This reference points into aLayers and holds for the loop, which adds to another layer's list
  // and never to this one. It must not be used after RemoveAt below.
  Array<Object*> const& aObjects = aLayers[iLayer].aObjects;
  for (unsigned int i = 0; i < aObjects.GetCount(); ++i) {
    Object* pObject = aObjects[i];
    if (ObjectEditionData* pData = pObject->GetEditionData()) pData->SetLayer(bDefault ? iDefaultLayer : kNoLayer);
    if (bDefault) aLayers[iDefaultLayer].aObjects.Add(pObject);
  }
  aLayers.RemoveAt(iLayer);
  // Removing a layer in front of the default one moves the default down: removing layer 1 turns
  // default 3 into 2. The objects moved above still carry 3, and the renumbering that follows
  // gives them 2, so it has to come after this step.
  if (iLayer < iDefaultLayer) --iDefaultLayer;
  RenumberLayerObjects(iLayer);
}

void SceneEditionManager::RemoveAllLayers() {
  // An index out of range would match no layer, and the loop would remove them all; layer 0 is
  // kept instead.
  if (!IsLayer(iDefaultLayer)) iDefaultLayer = 0;
  // Runs from the end so that a removal shifts just the layers already dealt with. With default 2
  // of 4 layers, 3 goes, 2 stays, then 1 and 0 go while RemoveLayer brings the default down to 0.
  for (unsigned int i = aLayers.GetCount(); i-- > 0;) {
    if (i != iDefaultLayer) RemoveLayer(static_cast<unsigned short>(i));
  }
  // Reached with an empty list when there were no layers to begin with, as the loop keeps the
  // default one.
  if (aLayers.IsEmpty()) {
    unsigned short iFirst = 0;
    AddLayer(iFirst);
  }
  iDefaultLayer = 0;
}

void SceneEditionManager::SwapLayers(unsigned short iA, unsigned short iB) {
  if (!IsLayer(iA) || !IsLayer(iB) || iA == iB) return;
  aLayers.Swap(iA, iB);
  // Layers below the smaller index have not moved, so their objects already carry the right
  // number.
  RenumberLayerObjects(std::min(iA, iB));
}

unsigned short SceneEditionManager::GetObjectLayer(Object const* pObject) const {
  ObjectEditionData const* pData = pObject ? pObject->GetEditionData() : nullptr;
  // An object without edition data counts as part of the default layer, while one taken out of its
  // layer reports kNoLayer.
  return pData ? pData->GetLayer() : iDefaultLayer;
}

// Keeps both sides in step: the object is listed by the layer its edition data names, and by no
// other. Layer changes should go through here rather than through the edition data alone.
bool SceneEditionManager::SetObjectLayer(Object* pObject, unsigned short iLayer) {
  ObjectEditionData* pData = pObject ? pObject->GetEditionData() : nullptr;
  if (!pData) return false;
  unsigned short const iCurrent = pData->GetLayer();
  // Leaving early keeps the object's place in the list, which removing and adding it again would
  // move to the end.
  if (iCurrent == iLayer) return true;
  // kNoLayer is not a valid index, so an object without a layer skips the removal, and one being
  // taken out skips the adding.
  if (IsLayer(iCurrent)) aLayers[iCurrent].aObjects.Remove(pObject);
  if (IsLayer(iLayer)) aLayers[iLayer].aObjects.Add(pObject);
  pData->SetLayer(iLayer);
  return true;
}

}  // namespace Veldra::EngineCore
