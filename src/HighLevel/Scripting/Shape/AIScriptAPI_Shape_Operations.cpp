/*
 * Carries out what the script bindings ask for on an object's shape: its mesh, materials, maps,
 * joints and curves. Bindings pass plain pointers and indices, and most operations here check them
 * and do nothing, or answer an empty value, when something is missing. Resources are found by name
 * through the kernel's factory, handed to the mesh instance and then released, so no reference
 * stays behind. Joint operations work on a Joint that FindJoint has filled, lock the skinning data
 * around each access and mark the object's box as outdated after a write. Curve edits that move
 * points update the object at once.
 */
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape_Operations.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXSkinningData.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ShapeOperations {

namespace {

using Slot = GFXMeshInstance::MapSlot;

// The resource type a map kind is looked up as; unknown outside 1 to 5.
Resource::Type ResourceTypeOfKind(unsigned int iKind) {
  switch (iKind) {
    case GFXMaterial::kMapTypeTexture: return Resource::kTypeTexture;
    case GFXMaterial::kMapTypeTextureClip: return Resource::kTypeTextureClip;
    case GFXMaterial::kMapTypeRenderMap: return Resource::kTypeRenderMap;
    case GFXMaterial::kMapTypeMovie: return Resource::kTypeMovie;
    case GFXMaterial::kMapTypePixelMap: return Resource::kTypePixelMap;
    // An unknown type makes FindMap give up before it asks the factory, so a bad kind behaves like
    // a name that was not found.
    default: return Resource::kTypeUnknown;
  }
}

// SetOverriddenMap is overloaded on the pointer type, so each case casts to the class that selects
// the right overload. The casts are unchecked: iKind must be the same kind pMap was looked up
// with.
void PutMap(GFXMeshInstance* pInstance, unsigned int iSubset, Slot eSlot, unsigned int iKind, Resource* pMap) {
  switch (iKind) {
    case GFXMaterial::kMapTypeTexture: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXTexture*>(pMap)); break;
    case GFXMaterial::kMapTypeTextureClip: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXTextureClip*>(pMap)); break;
    case GFXMaterial::kMapTypeRenderMap: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXRenderMap*>(pMap)); break;
    case GFXMaterial::kMapTypeMovie: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<MOVMovie*>(pMap)); break;
    case GFXMaterial::kMapTypePixelMap: pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXPixelMap*>(pMap)); break;
    default: break;
  }
}

// A map that is found carries a reference that the caller has to release.
Resource* FindMap(String const& sName, unsigned int iKind) {
  Resource::Type const eType = ResourceTypeOfKind(iKind);
  return eType != Resource::kTypeUnknown ? GetNamedResource(eType, sName) : nullptr;
}

Quaternion RotationFromDegrees(Vector3 const& vDegrees) {
  Quaternion q;
  // Angles are negated as well as converted, so 90 degrees becomes about -1.5708 radians.
  // GetJointAngles negates again on the way out, and changing one sign without the other would
  // make scripts read back the opposite angle.
  q.SetAngles(vDegrees.x * -kDegreesToRadians, vDegrees.y * -kDegreesToRadians, vDegrees.z * -kDegreesToRadians);
  return q;
}

// Every joint write goes through here: lock for writing, run the callback, unlock, then mark the
// bounding box as outdated, since a moved joint can change the object's extent. A Joint without
// skinning data, as a failed FindJoint leaves it, is skipped. The callback must not throw, or the
// lock would stay held.
template <typename F>
void WriteJoint(Joint const& oJoint, F fWrite) {
  if (!oJoint.pSkinning) return;
  oJoint.pSkinning->Lock(GFXSkinningData::kLockModeWrite);
  fWrite();
  oJoint.pSkinning->Unlock();
  oJoint.pObject->InvalidateBoundingBox();
}

// Points that move change the object's box at once.
void UpdateObject(Object* pObject) {
  if (pObject) pObject->Update(true);
}

}  // namespace

// The shape --------------------------------------------------------------------------------------

Resource* GetNamedResource(int iType, String const& sName) {
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  // An empty name is never looked up, which lets callers give it the meaning of clearing a
  // material or map. Callers release any result that is not null.
  if (!pFactory || sName.IsEmpty()) return nullptr;
  return pFactory->GetResource(static_cast<Resource::Type>(iType), sName);
}


// The mesh -----------------------------------------------------------------------------------------

unsigned int GetTriangleCount(GFXMeshInstance const* pInstance) {
  GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  unsigned int iCount = 0;
  // The mesh test sits in the loop condition, so a missing instance or mesh ends the loop at once
  // and the count stays 0.
  for (unsigned int i = 0; pMesh && i < pMesh->GetSubsetCount(); ++i) {
    GFXMeshSubset const* pSubset = pMesh->GetSubsetAt(i);
    GFXIndexBuffer const* pIB = pSubset->GetIB(0);
    GFXVertexBuffer const* pVB = pSubset->GetVB();
    // A subset without an index buffer is counted by its vertices, three to a triangle. The
    // division is done per subset, so leftovers are not pooled: subsets of 10 and 8 indices give 3
    // + 2 = 5 triangles, not 6.
    iCount += (pIB ? pIB->GetIndexCount() : (pVB ? pVB->GetVertexCount() : 0u)) / 3u;
  }
  return iCount;
}

unsigned int GetVertexCount(GFXMeshInstance const* pInstance) {
  GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  unsigned int iCount = 0;
  for (unsigned int i = 0; pMesh && i < pMesh->GetSubsetCount(); ++i) {
    // Vertices are summed per subset, and subsets without a vertex buffer add nothing.
    if (GFXVertexBuffer const* pVB = pMesh->GetSubsetAt(i)->GetVB()) iCount += pVB->GetVertexCount();
  }
  return iCount;
}

bool CreateRuntimeMesh(Object* pObject) {
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  // The order matters. The object and factory are tested first, so nothing is created on the
  // object when no mesh could be made. Attributes are created only if the shape bit is missing,
  // and the pointer is then fetched again because the bit alone does not prove that it exists.
  if (!pObject || !pFactory || (!(pObject->GetType() & Object::kTypeShape) && !pObject->CreateAttributes(Object::kTypeShape)) ||
      !pObject->GetShapeAttributes()) {
    return false;
  }
  auto* pMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  if (!pMesh) return false;
  ObjectShapeAttributes* pShape = pObject->GetShapeAttributes();
  bool bMade = true;
  // An existing mesh instance is kept and only its mesh is swapped, and that path always reports
  // success. Only creating a new instance can fail here.
  if (GFXMeshInstance* pInstance = pShape->GetMeshInstance()) pInstance->SetMesh(pMesh);
  else bMade = pShape->CreateMeshInstance(pMesh);
  // Gives up the reference that came with creating the mesh. This happens on the failure path too,
  // so an unused mesh does not linger.
  pMesh->Release();
  return bMade;
}

void EnableFrustumCulling(GFXMeshInstance* pInstance) {
  // Each subset gets its own dynamic index buffer. With a count of 0 the loop does nothing.
  for (unsigned int i = 0, n = GetSubsetCount(pInstance); i < n; ++i) pInstance->CreateRuntimeDynamicIB(i);
}

// Materials and overrides ------------------------------------------------------------------------

void SetSubsetMaterial(GFXMeshInstance* pInstance, unsigned int iSubset, String const& sName) {
  if (!AcceptsSubsetIndex(pInstance, iSubset)) return;
  // An empty name is a request to clear, and it must be caught here because GetNamedResource
  // answers null for it, just as it does for an unknown name.
  if (sName.IsEmpty()) {
    pInstance->SetMaterial(iSubset, nullptr);
    return;
  }
  // If the name is unknown, the subset keeps the material it has.
  if (Resource* pFound = GetNamedResource(Resource::kTypeMaterial, sName)) {
    pInstance->SetMaterial(iSubset, static_cast<GFXMaterial*>(pFound));
    // The lookup's reference is given back only after the instance has received the material;
    // releasing it earlier could destroy the material before it is set.
    pFound->Release();
  }
}

void SetMeshMaterial(GFXMeshInstance* pInstance, String const& sName) {
  unsigned int const iCount = GetSubsetCount(pInstance);
  // Returning early saves loading a material that no subset would use.
  if (iCount == 0) return;
  GFXMaterial* pMaterial = nullptr;
  if (!sName.IsEmpty()) {
    pMaterial = static_cast<GFXMaterial*>(GetNamedResource(Resource::kTypeMaterial, sName));
    // Leaves before the loop, so an unknown name changes no subset. From here on a null pMaterial
    // can only mean that the name was empty and the materials are to be cleared.
    if (!pMaterial) return;
  }
  for (unsigned int i = 0; i < iCount; ++i) pInstance->SetMaterial(i, pMaterial);
  // One lookup gives one reference, however many subsets were set, so there is one release after
  // the loop.
  if (pMaterial) pMaterial->Release();
}

GFXMaterial const* GetSubsetMaterial(GFXMeshInstance const* pInstance, unsigned int iSubset) {
  return pInstance ? pInstance->GetMaterial(iSubset) : nullptr;
}

bool CompareSubsetMaterial(GFXMeshInstance const* pInstance, unsigned int iSubset, char const* pName) {
  GFXMaterial const* pMaterial = GetSubsetMaterial(pInstance, iSubset);
  // A null name is compared as an empty one. Without a material the answer is false whatever the
  // name.
  return pMaterial && pMaterial->GetName() == String(pName ? pName : "");
}

void OverrideMeshColor(GFXMeshInstance* pInstance, ColorSetter pSet, GFXColor oColor) {
  for (unsigned int i = 0, n = GetSubsetCount(pInstance); i < n; ++i) (pInstance->*pSet)(i, oColor);
}

void OverrideSubsetScalar(GFXMeshInstance* pInstance, unsigned int iSubset, ScalarSetter pSet, float fValue, float fFactor) {
  // An index that is not accepted is dropped silently, so scripts get no error for it.
  if (AcceptsSubsetIndex(pInstance, iSubset)) (pInstance->*pSet)(iSubset, fValue, fFactor);
}

// Maps -------------------------------------------------------------------------------------------

void OverrideSubsetMap(GFXMeshInstance* pInstance, unsigned int iSubset, Slot eSlot, String const& sName, unsigned int iKind) {
  if (!AcceptsSubsetIndex(pInstance, iSubset)) return;
  if (sName.IsEmpty()) {
    // The cast is needed to choose an overload, since a bare nullptr would fit all of the pointer
    // types PutMap uses. Passing a null texture clears the slot whatever kind of map was there.
    pInstance->SetOverriddenMap(iSubset, eSlot, static_cast<GFXTexture*>(nullptr));
    return;
  }
  Resource* pMap = FindMap(sName, iKind);
  // An unknown name or kind leaves the present override alone; only an empty name clears it.
  if (!pMap) return;
  PutMap(pInstance, iSubset, eSlot, iKind, pMap);
  pMap->Release();
}

void OverrideMeshMap(GFXMeshInstance* pInstance, Slot eSlot, String const& sName, unsigned int iKind) {
  unsigned int const iCount = GetSubsetCount(pInstance);
  if (iCount == 0) return;
  if (sName.IsEmpty()) {
    // Clearing comes before the lookup, and iKind plays no part in it.
    for (unsigned int i = 0; i < iCount; ++i) pInstance->SetOverriddenMap(i, eSlot, static_cast<GFXTexture*>(nullptr));
    return;
  }
  Resource* pMap = FindMap(sName, iKind);
  if (!pMap) return;
  // All subsets share the one resource found above. The reference from the lookup is held until
  // the loop is done and then released once.
  for (unsigned int i = 0; i < iCount; ++i) PutMap(pInstance, i, eSlot, iKind, pMap);
  pMap->Release();
}

Map GetMaterialMap(GFXMeshInstance const* pInstance, unsigned int iSubset, Slot eSlot) {
  GFXMaterial const* m = GetSubsetMaterial(pInstance, iSubset);
  if (!m) return {};
  // Turns a null pointer into an empty Map, so a kind is never reported without a resource to go
  // with it.
  auto const Of = [](Resource const* p, unsigned int iKind) { return p ? Map{p, iKind} : Map{}; };
  switch (eSlot) {
    case GFXMeshInstance::kMapBase: {
      if (!m->HasBaseMap()) return {};
      // The kind decides which getter holds the resource, so each case must pair the two
      // correctly: callers get only a Resource pointer and rely on the kind to know what it is.
      unsigned int const iKind = m->GetBaseMapType();
      switch (iKind) {
        case GFXMaterial::kMapTypeTextureClip: return Of(m->GetBaseMapClip(), iKind);
        case GFXMaterial::kMapTypeRenderMap: return Of(m->GetBaseRenderMap(), iKind);
        case GFXMaterial::kMapTypeMovie: return Of(m->GetBaseMapMovie(), iKind);
        case GFXMaterial::kMapTypePixelMap: return Of(m->GetBasePixelMap(), iKind);
        // Takes the plain texture kind and also any kind not listed above.
        default: return Of(m->GetBaseMap(0.0f), iKind);
      }
    }
    case GFXMeshInstance::kMapEffect: {
      if (!m->HasEffectMap()) return {};
      unsigned int const iKind = m->GetEffectMapType();
      switch (iKind) {
        case GFXMaterial::kMapTypeTextureClip: return Of(m->GetEffectMapClip(), iKind);
        case GFXMaterial::kMapTypeRenderMap: return Of(m->GetEffectRenderMap(), iKind);
        case GFXMaterial::kMapTypeMovie: return Of(m->GetEffectMapMovie(), iKind);
        case GFXMaterial::kMapTypePixelMap: return Of(m->GetEffectPixelMap(), iKind);
        default: return Of(m->GetEffectMap(0.0f), iKind);
      }
    }
    case GFXMeshInstance::kMapNormal:
      if (!m->HasNormalMap()) return {};
      // The clip is tried first, so a material that has one reports it and not its single texture.
      // The kind is written out here because it follows from which test succeeded.
      if (m->HasNormalMapClip()) return Of(m->GetNormalMapClip(), GFXMaterial::kMapTypeTextureClip);
      return Of(m->GetNormalMap(), GFXMaterial::kMapTypeTexture);
    // The specular slot is handled as the default, so any slot value other than the three above
    // ends up here too.
    default:
      if (!m->HasSpecularMap()) return {};
      if (m->HasSpecularMapClip()) return Of(m->GetSpecularMapClip(), GFXMaterial::kMapTypeTextureClip);
      return Of(m->GetSpecularMap(), GFXMaterial::kMapTypeTexture);
  }
}

Map GetOverrideMap(GFXMeshInstance const* pInstance, unsigned int iSubset, Slot eSlot) {
  Resource const* pMap = pInstance ? pInstance->GetOverriddenMap(iSubset, eSlot) : nullptr;
  // The kind is asked for only when there is a map, so an empty slot gives an empty Map, whatever
  // type the instance would report for it.
  return pMap ? Map{pMap, pInstance->GetOverriddenMapType(iSubset, eSlot)} : Map{};
}

void SetUV(GFXMeshInstance* pInstance, unsigned int iSubset, UVSetter pSet, Vector2 const& v) {
  if (AcceptsSubsetIndex(pInstance, iSubset)) (pInstance->*pSet)(iSubset, v);
}

void SetUVRotation(GFXMeshInstance* pInstance, unsigned int iSubset, UVRotationSetter pSet, float fCenterU, float fCenterV,
                   float fDegrees) {
  // Packs centre and angle into one vector, with the angle in z as radians: 180 degrees is stored
  // as about 3.1416. Unlike joint rotations, the sign is kept.
  if (AcceptsSubsetIndex(pInstance, iSubset)) (pInstance->*pSet)(iSubset, Vector3(fCenterU, fCenterV, fDegrees * kDegreesToRadians));
}

MOVMovie* FindEffectMap0Movie(GFXMeshInstance const* pInstance, unsigned int iSubset) {
  GFXMaterial const* pMaterial = GetSubsetMaterial(pInstance, iSubset);
  // The material is required even when the movie would come from an override, so a subset without
  // a material has no movie to control. This test also covers a null pInstance, which is used on
  // the next line.
  if (!pMaterial) return nullptr;
  // An override that is a movie wins, and the type test is what makes the cast valid. With any
  // other override, or none, the material's own movie is answered.
  if (pInstance->GetOverriddenBaseMapType(iSubset) == GFXMaterial::kMapTypeMovie) {
    return static_cast<MOVMovie*>(pInstance->GetOverriddenBaseMap(iSubset));
  }
  return pMaterial->GetBaseMapMovie();
}

void SetMovieTransparentColor(MOVMovie* pMovie, float r, float g, float b, float fTolerance) {
  if (!pMovie) return;
  // Written as a negated comparison so that a NaN tolerance also switches the key off. A tolerance
  // of exactly 0 leaves it on.
  if (!(fTolerance >= 0.0f)) pMovie->DisableTransparentColorKey();
  else pMovie->EnableTransparentColorKey(GFXColor(r, g, b, fTolerance));
}

// Skeleton ---------------------------------------------------------------------------------------

GFXSkinningData* GetSkinning(GFXMeshInstance const* pInstance) {
  // The one gate to skinning data for the functions below: null covers both a missing instance and
  // a mesh without skinning.
  return pInstance && pInstance->HasSkinningData() ? pInstance->GetSkinningData() : nullptr;
}

char const* GetSkeletonName(GFXMeshInstance const* pInstance) {
  GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  GFXSkeleton const* pSkeleton = pMesh ? pMesh->GetSkeleton() : nullptr;
  // An empty literal stands in when the instance, mesh or skeleton is missing.
  return pSkeleton ? pSkeleton->GetName().GetBuffer() : "";
}

unsigned int GetJointCount(GFXMeshInstance const* pInstance) {
  GFXSkinningData const* pSkinning = GetSkinning(pInstance);
  return pSkinning ? pSkinning->GetJointsCount() : 0u;
}

char const* GetJointNameAt(GFXMeshInstance const* pInstance, unsigned int iJoint) {
  GFXSkinningData const* pSkinning = GetSkinning(pInstance);
  GFXSkeleton const* pSkeleton = pSkinning ? pSkinning->GetSkeleton() : nullptr;
  // Joint indices are one byte wide, so a larger number wraps: 260 reads joint 4. The range test
  // below is made on the wrapped value.
  auto const iLow = static_cast<unsigned char>(iJoint);
  return pSkeleton && iLow < pSkeleton->GetJointsCount() ? pSkeleton->GetJointNameAt(iLow).GetBuffer() : "";
}

bool FindJoint(Object* pObject, char const* pName, Joint& oJoint) {
  // Cleared first, so a failed search cannot leave an earlier joint behind. The null pSkinning it
  // leaves is what the other joint functions test.
  oJoint = Joint();
  GFXSkinningData* pSkinning = GetSkinning(GetInstance(pObject));
  GFXSkeleton const* pSkeleton = pSkinning ? pSkinning->GetSkeleton() : nullptr;
  unsigned char iIndex = 0;
  // The name is resolved in the skeleton, but the index must also be below the skinning data's own
  // joint count, since that is where it will be used.
  if (!pSkeleton || !pSkeleton->GetJointIndex(String(pName ? pName : ""), iIndex) || iIndex >= pSkinning->GetJointsCount()) {
    return false;
  }
  oJoint.pObject = pObject;
  oJoint.pSkinning = pSkinning;
  oJoint.iIndex = iIndex;
  return true;
}

// v is taken by value because the conversion changes it in place. Space 0 is global and 1 is the
// parent's; any other number means the object's own space and needs no conversion, since the
// skinning data stores positions relative to the object.
void OverrideJointTranslation(Joint const& oJoint, Vector3 v, int iSpace, float fFactor) {
  WriteJoint(oJoint, [&] {
    Transform const& oTransform = oJoint.pObject->GetTransform();
    if (iSpace == 0) oTransform.GlobalToLocal(v, true, true, true, true);
    else if (iSpace == 1) oTransform.ParentToLocal(v, true, true, true, true);
    // The factor is clamped here, so bindings can pass on whatever the script gave.
    oJoint.pSkinning->SetJointAbsoluteTranslationOverrideAt(oJoint.iIndex, v, Clamp01(fFactor));
  });
}

// Follows the same space numbers as OverrideJointTranslation. The angles become a quaternion
// before the lock is taken, which keeps the locked part short.
void OverrideJointRotation(Joint const& oJoint, Vector3 const& vDegrees, int iSpace, float fFactor) {
  Quaternion q = RotationFromDegrees(vDegrees);
  WriteJoint(oJoint, [&] {
    Transform const& oTransform = oJoint.pObject->GetTransform();
    if (iSpace == 0) oTransform.GlobalToLocal(q);
    else if (iSpace == 1) oTransform.ParentToLocal(q);
    oJoint.pSkinning->SetJointAbsoluteRotationOverrideAt(oJoint.iIndex, q, Clamp01(fFactor));
  });
}

void SetJointRuntimeTranslation(Joint const& oJoint, Vector3 const& v) {
  // Runtime values are passed on as given, with neither the space conversion nor the factor that
  // the overrides have.
  WriteJoint(oJoint, [&] { oJoint.pSkinning->SetJointRuntimeTranslationAt(oJoint.iIndex, v); });
}

void SetJointRuntimeRotation(Joint const& oJoint, Vector3 const& vDegrees) {
  // Uses the same negated conversion as the override, so both kinds of rotation read degrees in
  // the same sense.
  Quaternion const q = RotationFromDegrees(vDegrees);
  WriteJoint(oJoint, [&] { oJoint.pSkinning->SetJointRuntimeRotationAt(oJoint.iIndex, q); });
}

void SetJointRuntimeScale(Joint const& oJoint, Vector3 const& v) {
  WriteJoint(oJoint, [&] { oJoint.pSkinning->SetJointRuntimeScaleAt(oJoint.iIndex, v); });
}

Vector3 GetJointTranslation(Joint const& oJoint, int iSpace) {
  // WriteJoint's test does not cover reads, so the getters need their own. A joint that was not
  // found reads as the zero vector.
  if (!oJoint.pSkinning) return Vector3(0.0f);
  oJoint.pSkinning->Lock(GFXSkinningData::kLockModeRead);
  Vector3 v = oJoint.pSkinning->GetJointAbsoluteTranslationAt(oJoint.iIndex);
  // Unlocked as soon as the value is copied; the conversion below needs only the object's
  // transform.
  oJoint.pSkinning->Unlock();
  Transform const& oTransform = oJoint.pObject->GetTransform();
  // The reverse of the conversion in OverrideJointTranslation, with the same space numbers, so a
  // position read in one space can be written back in it.
  if (iSpace == 0) oTransform.LocalToGlobal(v, true, true, true, true);
  else if (iSpace == 1) oTransform.LocalToParent(v, true, true, true, true);
  return v;
}

Quaternion GetJointRotation(Joint const& oJoint, int iSpace) {
  if (!oJoint.pSkinning) return Quaternion();
  oJoint.pSkinning->Lock(GFXSkinningData::kLockModeRead);
  Quaternion q = oJoint.pSkinning->GetJointAbsoluteRotationAt(oJoint.iIndex);
  oJoint.pSkinning->Unlock();
  Transform const& oTransform = oJoint.pObject->GetTransform();
  // Applies the same space rule as GetJointTranslation, through the quaternion forms of the
  // conversions.
  if (iSpace == 0) oTransform.LocalToGlobal(q);
  else if (iSpace == 1) oTransform.LocalToParent(q);
  return q;
}

Vector3 GetJointAngles(Joint const& oJoint, int iSpace) {
  Vector3 vAngles(0.0f);
  GetJointRotation(oJoint, iSpace).GetAngles(vAngles);
  // The minus sign undoes the one in RotationFromDegrees, so scripts read angles in the sense they
  // wrote them.
  return vAngles * -kRadiansToDegrees;
}

Vector3 GetJointAxis(Joint const& oJoint, int iSpace, Vector3 const& vUnit) {
  // The unit axis is turned by the inverse of the joint's rotation. Using the rotation itself
  // would turn the axis the other way.
  return GetJointRotation(oJoint, iSpace).GetInverse().TransformVector(vUnit);
}

char const* GetJointParentName(Joint const& oJoint) {
  GFXSkeleton const* pSkeleton = oJoint.pSkinning ? oJoint.pSkinning->GetSkeleton() : nullptr;
  unsigned char iParent = 0;
  // The skeleton names a joint's parent, and that name is looked up to get an index. If it matches
  // no joint, as for a root, the answer is an empty text and iParent is not used.
  bool const bFound = pSkeleton && oJoint.iIndex < pSkeleton->GetJointsCount() &&
                      pSkeleton->GetJointIndex(pSkeleton->GetJointParentAt(oJoint.iIndex), iParent);
  return bFound ? pSkeleton->GetJointNameAt(iParent).GetBuffer() : "";
}

void AddCloneModifier(Object* pObject, Object* pMaster) {
  GFXSkinningData* pControlled = GetSkinning(GetInstance(pObject));
  GFXSkinningData* pDriver = GetSkinning(GetInstance(pMaster));
  // The master's skinning data drives and pObject's is controlled, so the order of the two
  // arguments matters. Both must have skinning data or nothing is linked.
  if (pControlled && pDriver) pDriver->AddControlledInstance(pControlled);
}

// Curves -----------------------------------------------------------------------------------------

bool AddCurve(Object* pObject, unsigned int iType) {
  // As in CreateRuntimeMesh, an object without a shape is given one first, so a script can add
  // curves to an object that has no mesh.
  if (!pObject || (!(pObject->GetType() & Object::kTypeShape) && !pObject->CreateAttributes(Object::kTypeShape)) ||
      !pObject->GetShapeAttributes()) {
    return false;
  }
  GFXCurve* pCurve = pObject->GetShapeAttributes()->AddCurve();
  // Only the low byte of the type is used, so 256 is taken as type 0.
  if (pCurve) pCurve->SetType(static_cast<Curve3::Type>(iType & 0xFFu));
  return pCurve != nullptr;
}

GFXCurve* GetCurve(Object* pObject, unsigned int iCurve, bool bNeedsFlag) {
  ObjectShapeAttributes* pShape = GetShape(pObject);
  // Callers that pass true for bNeedsFlag also require HasCurves(); for the others the index being
  // below the count is enough. The test for pShape must come first, as the rest depends on it.
  if (!pShape || (bNeedsFlag && !pShape->HasCurves()) || iCurve >= pShape->GetCurveCount()) return nullptr;
  return pShape->GetCurveAt(iCurve);
}

void RemoveCurve(Object* pObject, unsigned int iCurve) {
  ObjectShapeAttributes* pShape = GetShape(pObject);
  // Requires HasCurves() as well as a valid index, the same rule GetCurve applies when bNeedsFlag
  // is true.
  if (pShape && pShape->HasCurves() && iCurve < pShape->GetCurveCount()) pShape->RemoveCurveAt(iCurve);
}

unsigned int GetCurveCount(Object* pObject) {
  ObjectShapeAttributes const* pShape = GetShape(pObject);
  return pShape ? pShape->GetCurveCount() : 0u;
}

void AddCurvePoint(Object* pObject, unsigned int iCurve, Vector3 const& v) {
  GFXCurve* pCurve = GetCurve(pObject, iCurve);
  if (!pCurve) return;
  pCurve->AddPoint(v);
  // The new point may lie outside the old box, so the object is updated at once.
  UpdateObject(pObject);
}

void RemoveCurvePoint(Object* pObject, unsigned int iCurve, unsigned int iPoint) {
  GFXCurve* pCurve = GetCurve(pObject, iCurve, true);
  if (!pCurve) return;
  // Only the removal depends on the point index. The update below runs whenever the curve exists.
  if (iPoint < pCurve->GetPointCount()) pCurve->RemovePointAt(iPoint);
  UpdateObject(pObject);
}

unsigned int GetCurvePointCount(Object* pObject, unsigned int iCurve) {
  GFXCurve const* pCurve = GetCurve(pObject, iCurve);
  return pCurve ? pCurve->GetPointCount() : 0u;
}

Vector3 GetCurvePoint(Object* pObject, unsigned int iCurve, unsigned int iPoint) {
  GFXCurve* pCurve = GetCurve(pObject, iCurve);
  return pCurve && iPoint < pCurve->GetPointCount() ? pCurve->GetPointAt(iPoint) : Vector3(0.0f);
}

void SetCurvePoint(Object* pObject, unsigned int iCurve, unsigned int iPoint, Vector3 const& v) {
  GFXCurve* pCurve = GetCurve(pObject, iCurve);
  if (!pCurve || iPoint >= pCurve->GetPointCount()) return;
  // Assigns through what GetPointAt returns, so the point is changed in place and its position in
  // the sequence stays the same.
  pCurve->GetPointAt(iPoint) = v;
  UpdateObject(pObject);
}

void SetCurveColor(Object* pObject, unsigned int iCurve, bool bStart, float r, float g, float b) {
  GFXCurve* pCurve = GetCurve(pObject, iCurve);
  if (!pCurve) return;
  // Starts from the colour the curve already has at that end, so its alpha is kept while the other
  // three components are replaced. Colours do not move points, so no object update follows.
  GFXColor c = bStart ? pCurve->GetStartColor() : pCurve->GetEndColor();
  c.SetRF(r);
  c.SetGF(g);
  c.SetBF(b);
  if (bStart) pCurve->SetStartColor(c);
  else pCurve->SetEndColor(c);
}

void SetCurveOpacity(Object* pObject, unsigned int iCurve, bool bStart, float fOpacity) {
  GFXCurve* pCurve = GetCurve(pObject, iCurve);
  if (!pCurve) return;
  GFXColor c = bStart ? pCurve->GetStartColor() : pCurve->GetEndColor();
  // The counterpart of SetCurveColor: only alpha changes, so colour and opacity can be set in
  // either order.
  c.SetAF(fOpacity);
  if (bStart) pCurve->SetStartColor(c);
  else pCurve->SetEndColor(c);
}

Vector3 GetCurveColor(Object* pObject, unsigned int iCurve, bool bStart) {
  GFXCurve const* pCurve = GetCurve(pObject, iCurve);
  if (!pCurve) return Vector3(0.0f);
  GFXColor const c = bStart ? pCurve->GetStartColor() : pCurve->GetEndColor();
  // Opacity is left out of the result; EvaluateCurve is the operation here that reports it.
  return Vector3(c.GetRF(), c.GetGF(), c.GetBF());
}

void EvaluateCurve(Object* pObject, unsigned int iCurve, float fFactor, float (&aOut)[7]) {
  // Cleared before the curve is looked up, so a missing curve gives seven zeros and the caller
  // never reads unset values.
  for (float& f : aOut) f = 0.0f;
  GFXCurve const* pCurve = GetCurve(pObject, iCurve, true);
  if (!pCurve) return;
  // The same clamped parameter drives position and colour, so values outside 0 to 1 give the
  // curve's ends and the colours are never extrapolated.
  float const t = Clamp01(fFactor);
  Vector3 const v = pCurve->Evaluate(t);
  aOut[0] = v.x;
  aOut[1] = v.y;
  aOut[2] = v.z;
  GFXColor const s = pCurve->GetStartColor(), e = pCurve->GetEndColor();
  float const aStart[4] = {s.GetRF(), s.GetGF(), s.GetBF(), s.GetAF()}, aEnd[4] = {e.GetRF(), e.GetGF(), e.GetBF(), e.GetAF()};
  // Colour and opacity run in a straight line from start to end and fill slots 3 to 6. With
  // opacity 1 at the start and 0 at the end, t = 0.25 gives 1 + 0.25 * (0 - 1) = 0.75.
  for (int i = 0; i < 4; ++i) aOut[3 + i] = aStart[i] + t * (aEnd[i] - aStart[i]);
}

}  // namespace ShapeOperations
