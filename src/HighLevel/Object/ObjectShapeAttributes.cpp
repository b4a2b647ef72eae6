/*
 * Keeps an object's drawable geometry, a mesh instance and a list of curves, and loads, saves,
 * ray-tests and measures it. The flags byte links these jobs: making or destroying the instance
 * and adding a curve change it, Save trims it to what is present, and Load follows it to know
 * which parts the record holds. Ray tests run in the mesh's local space and their distances are
 * turned back into scene space; the box is built locally and then carried through the object's
 * transform.
 */
#include "HighLevel/Object/ObjectShapeAttributes.h"

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXSkinningData.h"

namespace Veldra::EngineCore {

ObjectShapeAttributes::~ObjectShapeAttributes() {
  DestroyMeshInstance();
  aCurves.RemoveAll();
}

bool ObjectShapeAttributes::Load(File& oFile, unsigned char iVersion) {
  if (oFile.GetBytesLeft() == 0) return true;
  // From version 29 the byte read replaces the flags whole. For an older record, flags of 0x4
  // become 0x2, so an instance is read below and no curves are.
  if (iVersion >= 29) {
    oFile >> iFlags;
  } else {
    // Older records always carry a mesh instance and know no curves.
    iFlags = static_cast<unsigned char>((iFlags & ~kFlagHasCurves) | kFlagHasMeshInstance);
  }
  bool bLoaded = true;
  if (!(iFlags & kFlagHasMeshInstance)) {
    // The record has no instance: the shape ends without one, as it was saved.
    DeleteObject(pMeshInstance);
  } else if (!CreateMeshInstance(nullptr)) {
    // The instance's bytes are still unread here; Object::LoadAttributes closes the section by its
    // size, so the next kind is not read from them.
    return false;
  } else if (!pMeshInstance->Load(oFile, iVersion)) {
    DestroyMeshInstance();
    Log::Warning(kLogCategoryLoadSave, "Could not load mesh instance data");
    bLoaded = false;
  }
  // The curves follow the instance's data directly, so they are read only if that was read without
  // failure: otherwise the position in the record cannot be relied on.
  if (bLoaded && (iFlags & kFlagHasCurves) && oFile.GetBytesLeft() > 0) LoadCurves(oFile);
  return bLoaded;
}

// The curves' section: their count, then per curve its type, start and end colours, point count and
// points. Records written before curves were kept end before it and load without curves. Counts are
// held to what the section can hold, so that a damaged record asks for no more than its bytes.
void ObjectShapeAttributes::LoadCurves(File& oFile) {
  aCurves.RemoveAll();
  oFile.BeginReadSection();
  unsigned int iCount = 0;
  oFile >> iCount;
  constexpr unsigned int kCurveHeaderSize = 1 + 4 + 4 + 4;
  constexpr unsigned int kPointSize = 3 * 4;
  // With 25 bytes left after a count of 1000, one curve is made: its header takes 13, its one
  // point the other 12, and no second header fits.
  for (unsigned int i = 0; i < iCount && oFile.GetBytesLeft() >= kCurveHeaderSize; ++i) {
    unsigned char iType = 0;
    GFXColor oStart, oEnd;
    unsigned int iPoints = 0;
    oFile >> iType >> oStart >> oEnd >> iPoints;
    GFXCurve* pCurve = AddCurve();
    if (!pCurve) break;
    pCurve->SetType(static_cast<Curve3::Type>(iType));
    pCurve->SetStartColor(oStart);
    pCurve->SetEndColor(oEnd);
    for (unsigned int k = 0; k < iPoints && oFile.GetBytesLeft() >= kPointSize; ++k) {
      Vector3 v(0.0f);
      oFile >> v;
      if (!pCurve->AddPoint(v)) break;
    }
  }
  oFile.EndReadSection();
}

bool ObjectShapeAttributes::Save(File& oFile) {
  // The flags must match what follows them, because Load decides from them alone whether to read
  // an instance.
  if (!pMeshInstance) iFlags &= ~kFlagHasMeshInstance;
  if (aCurves.IsEmpty()) iFlags &= ~kFlagHasCurves;
  oFile << iFlags;
  if ((iFlags & kFlagHasMeshInstance) && !pMeshInstance->Save(oFile)) {
    Log::Warning(kLogCategoryLoadSave, "Could not save mesh instance data");
    return false;
  }
  if (iFlags & kFlagHasCurves) SaveCurves(oFile);
  return true;
}

void ObjectShapeAttributes::SaveCurves(File& oFile) const {
  oFile.BeginWriteSection();
  oFile << aCurves.GetCount();
  for (unsigned int i = 0; i < aCurves.GetCount(); ++i) {
    GFXCurve const& oCurve = aCurves[i];
    // Order and widths must stay those LoadCurves reads: its header size of 13 counts one byte for
    // the type and four each for the two colours and the point count.
    oFile << static_cast<unsigned char>(oCurve.GetType()) << oCurve.GetStartColor() << oCurve.GetEndColor()
          << oCurve.GetPointCount();
    for (unsigned int k = 0; k < oCurve.GetPointCount(); ++k) oFile << oCurve.GetPointAt(k);
  }
  oFile.EndWriteSection();
}

bool ObjectShapeAttributes::Copy(Object const* pSource) {
  ObjectShapeAttributes const* pOther = pSource ? pSource->GetShapeAttributes() : nullptr;
  // Having nothing to copy counts as success; false is left for an instance that cannot be made or
  // copied.
  if (!pOther || pOther == this || !pOther->pMeshInstance) return true;
  if (!pMeshInstance) {
    if (!NewObject(pMeshInstance)) return false;
    iFlags |= kFlagHasMeshInstance;
  }
  return pMeshInstance->Copy(pOther->pMeshInstance);
}

bool ObjectShapeAttributes::SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                                      bool /*bSkipModelObjects*/) const {
  GFXMesh* pMesh = GetMesh();
  // Null here means no instance or an instance without a mesh, so past this check pMeshInstance
  // can be used.
  if (!pMesh) return false;
  bool bAdded = ListResource(pMesh, iType, aFound, bOnlyModified);
  if (pMesh->HasSkeleton() && ListResource(pMesh->GetSkeleton(), iType, aFound, bOnlyModified)) bAdded = true;
  for (unsigned int i = 0; i < pMesh->GetSubsetCount(); ++i) {
    GFXMaterial* pMaterial = pMeshInstance->GetMaterial(i);
    if (!pMaterial) continue;
    if (ListResource(pMaterial, iType, aFound, bOnlyModified)) bAdded = true;
    if (pMaterial->SearchReferencedResources(iType, aFound, bOnlyModified, false)) bAdded = true;
  }
  return bAdded;
}

GFXMesh* ObjectShapeAttributes::GetMesh() const { return pMeshInstance ? pMeshInstance->GetMesh() : nullptr; }

bool ObjectShapeAttributes::CreateMeshInstance(GFXMesh* pMesh) {
  // The old instance goes first, so when memory runs out the shape is left with none and its flag
  // clear. Load passes a null mesh and lets the new instance read its own data.
  DestroyMeshInstance();
  if (!NewObject(pMeshInstance)) return false;
  pMeshInstance->SetMesh(pMesh);
  iFlags |= kFlagHasMeshInstance;
  return true;
}

void ObjectShapeAttributes::DestroyMeshInstance() {
  if (!pMeshInstance) return;
  DeleteObject(pMeshInstance);
  iFlags &= ~kFlagHasMeshInstance;
}

void ObjectShapeAttributes::ResetMeshInstance() {
  if (!pMeshInstance) return;
  pMeshInstance->ClearColorVBs();
  pMeshInstance->ClearMaterials();
  // Setting the mesh sets the skinning data up again: without a mesh, none.
  pMeshInstance->SetMesh(nullptr);
}

GFXCurve* ObjectShapeAttributes::AddCurve() {
  unsigned int const iIndex = aCurves.AddEmpty(1, true);
  if (iIndex == Array<GFXCurve>::kInvalidIndex) return nullptr;
  iFlags |= kFlagHasCurves;
  // The curve lives inside the list, so the pointer must not be kept across RemoveCurveAt, which
  // moves later curves down.
  return &aCurves[iIndex];
}

void ObjectShapeAttributes::RemoveCurveAt(unsigned int iIndex) { aCurves.RemoveAt(iIndex); }

bool ObjectShapeAttributes::SearchIntersectingMeshSubsets(Ray3 const& oRay, Array<unsigned int>& aSubsets,
                                                          Array<float>* pSquaredDistances,
                                                          Array<unsigned int>* pTriangles) const {
  GFXMesh const* pMesh = GetMesh();
  Object const* pObject = GetObject();
  if (!pMesh || !pObject) return false;
  Matrix44 const& oToGlobal = pObject->GetTransform().GetGlobalMatrix();
  Matrix44 const& oToLocal = pObject->GetTransform().GetGlobalMatrixInv();
  Ray3 const oLocalRay(oToLocal.TransformVector34(oRay.GetOrigin()), oToLocal.TransformVector34(oRay.GetEndPoint()));
  // Distances already in the caller's array belong to earlier searches and must not be converted a
  // second time.
  unsigned int const iFirstNew = pSquaredDistances ? pSquaredDistances->GetCount() : 0;
  if (!pMesh->SearchIntersectingSubsets(oLocalRay, aSubsets, pSquaredDistances, pTriangles)) return false;
  if (pSquaredDistances) {
    Vector3 const vDirection = oLocalRay.GetDirection();
    for (unsigned int i = iFirstNew; i < pSquaredDistances->GetCount(); ++i) {
      float& fDistance = (*pSquaredDistances)[i];
      // The mesh reports squared local distances, which scaling makes differ from scene ones. With
      // an object scaled by 2 at the origin and a ray from (10,0,0) towards it, the local start is
      // (5,0,0); a hit at 16 lies 4 along, at (1,0,0), which is (2,0,0) in the scene, so 64 is
      // stored. This needs a direction of length one.
      Vector3 const vLocalHit = oLocalRay.GetOrigin() + vDirection * std::sqrt(fDistance);
      fDistance = oRay.GetOrigin().SqrDistTo(oToGlobal.TransformVector34(vLocalHit));
    }
  }
  return true;
}

bool ObjectShapeAttributes::SearchNearestIntersectingMeshSubset(Ray3 const& oRay, unsigned int& iSubset,
                                                                float* pSquaredDistance,
                                                                unsigned int* pTriangle) const {
  Array<unsigned int> aSubsets, aTriangles;
  Array<float> aDistances;
  if (!SearchIntersectingMeshSubsets(oRay, aSubsets, &aDistances, &aTriangles)) return false;
  if (aSubsets.IsEmpty() || aDistances.GetCount() != aSubsets.GetCount()) return false;
  unsigned int iBest = 0;
  for (unsigned int i = 1; i < aDistances.GetCount(); ++i) {
    // Strictly less keeps the first of equal hits: distances 9, 4, 4 choose index 1. The same
    // index then picks the subset and triangle, so the three arrays must stay in step.
    if (aDistances[i] < aDistances[iBest]) iBest = i;
  }
  iSubset = aSubsets[iBest];
  if (pSquaredDistance) *pSquaredDistance = aDistances[iBest];
  if (pTriangle) *pTriangle = iBest < aTriangles.GetCount() ? aTriangles[iBest] : 0;
  return true;
}

bool ObjectShapeAttributes::ComputeBoundingBox(Box& oBox) const {
  Box oLocal;
  bool bHasExtent = false;
  if (GFXMesh const* pMesh = GetMesh()) {
    oLocal = pMesh->GetBoundingBox();
    bHasExtent = true;
    GFXSkinningData const* pSkinning = pMeshInstance->HasSkinningData() ? pMeshInstance->GetSkinningData() : nullptr;
    // An all-zero joints box is left out, as adding it would stretch the box to the local origin.
    if (pSkinning && !pSkinning->GetJointsBoundingBox().IsZero()) oLocal.AddBox(pSkinning->GetJointsBoundingBox());
  }
  for (unsigned int i = 0; i < aCurves.GetCount(); ++i) {
    Box const& oCurveBox = aCurves[i].GetBoundingBox();
    if (bHasExtent) {
      oLocal.AddBox(oCurveBox);
    } else {
      oLocal = oCurveBox;
      bHasExtent = true;
    }
  }
  if (!bHasExtent) {
    oBox.Reset();
    return false;
  }
  Object const* pObject = GetObject();
  Vector3 const& a = oLocal.GetMin();
  Vector3 const& b = oLocal.GetMax();
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick each corner: 5 takes the largest x, the smallest y and the largest z. All
    // eight are needed because rotation can make any of them the outermost: a square from -1 to 1
    // turned by 45 degrees reaches about 1.414.
    Vector3 vCorner((i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z);
    if (pObject) pObject->GetTransform().LocalToGlobal(vCorner, true, true, true, true);
    if (i == 0) {
      oBox = Box(vCorner, vCorner);
    } else {
      oBox.AddPoint(vCorner);
    }
  }
  return true;
}

void ObjectShapeAttributes::OnObjectReinit() {
  // Only the skinning pose is reset; the mesh, materials and curves stay as they are.
  if (pMeshInstance && pMeshInstance->HasSkinningData() && pMeshInstance->GetSkinningData()) {
    pMeshInstance->GetSkinningData()->SetInitialPose();
  }
}

}  // namespace Veldra::EngineCore
