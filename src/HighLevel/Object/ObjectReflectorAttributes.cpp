/*
 * Keeps a reflector's two render maps and image settings, moves them to and from a file or another
 * object, and derives its plane and box from the owner's transform. Setters, Load, Copy and the
 * destructor all change the map pointers through SetMap, which keeps the reference counts
 * balanced. Save writes one fixed layout; Load reads the same order and skips the fields an older
 * version lacks, so a new field needs the same place in both and a version test in Load.
 */
#include "HighLevel/Object/ObjectReflectorAttributes.h"

#include "HighLevel/Object/Object.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kMaxNameLength = 1024;

// The named map of the pack with one reference for the caller; null, warned about, when missing.
GFXRenderMap* LoadRenderMap(String const& sName) {
  // An empty name is what Save writes for an absent map, so it gives null without a warning.
  if (sName.IsEmpty()) return nullptr;
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel ? pKernel->GetResourceFactory() : nullptr;
  Resource* pFound = pFactory ? pFactory->GetResource(Resource::kTypeRenderMap, pKernel->GetPackName() + sName) : nullptr;
  if (!pFound) Log::WarningF(kLogCategoryLoadSave, "Could not load render map : '%s'", sName.GetBuffer());
  return static_cast<GFXRenderMap*>(pFound);
}

void SetMap(GFXRenderMap*& pSlot, GFXRenderMap* pMap) {
  // Without this test, setting the map already held could release its last reference before AddRef
  // runs on it.
  if (pMap == pSlot) return;
  if (pSlot) pSlot->Release();
  pSlot = pMap;
  if (pMap) pMap->AddRef();
}

}  // namespace

ObjectReflectorAttributes::~ObjectReflectorAttributes() {
  SetMap(pReflectionMap, nullptr);
  SetMap(pRefractionMap, nullptr);
}

void ObjectReflectorAttributes::SetReflectionRenderMap(GFXRenderMap* pMap) { SetMap(pReflectionMap, pMap); }

void ObjectReflectorAttributes::SetRefractionRenderMap(GFXRenderMap* pMap) { SetMap(pRefractionMap, pMap); }

bool ObjectReflectorAttributes::Load(File& oFile, unsigned char iVersion) {
  oFile >> fReflectionClipMax;
  if (iVersion >= 32) {
    oFile >> fRefractionClipMax;
    oFile >> oReflectionClearColor >> oRefractionClearColor >> oReflectionFogColor >> oRefractionFogColor;
    oFile >> fReflectionFogDensity >> fRefractionFogDensity;
  } else {
    // Older records hold a single clip distance, which then serves both images: a stored 500 gives
    // 500 for each.
    fRefractionClipMax = fReflectionClipMax;
  }
  String sReflection, sRefraction;
  oFile.GetSecureString(sReflection, kMaxNameLength);
  // Before version 28 there is no refraction name to read: the string stays empty, LoadRenderMap
  // gives null and the current refraction map is kept.
  if (iVersion >= 28) oFile.GetSecureString(sRefraction, kMaxNameLength);
  if (iVersion >= 34) oFile >> iFlags >> fReflectionHeightFogLevel >> fRefractionHeightFogLevel;
  if (GFXRenderMap* pMap = LoadRenderMap(sReflection)) {
    SetReflectionRenderMap(pMap);
    // LoadRenderMap handed over one reference and the setter took its own, so the first is given
    // back here.
    pMap->Release();
  }
  if (GFXRenderMap* pMap = LoadRenderMap(sRefraction)) {
    SetRefractionRenderMap(pMap);
    pMap->Release();
  }
  return true;
}

bool ObjectReflectorAttributes::Save(File& oFile) {
  oFile << fReflectionClipMax << fRefractionClipMax;
  oFile << oReflectionClearColor << oRefractionClearColor << oReflectionFogColor << oRefractionFogColor;
  oFile << fReflectionFogDensity << fRefractionFogDensity;
  // An absent map still writes an empty string; leaving it out would shift every field that Load
  // reads after it.
  oFile << (pReflectionMap ? pReflectionMap->GetNameForSave() : String());
  oFile << (pRefractionMap ? pRefractionMap->GetNameForSave() : String());
  oFile << iFlags << fReflectionHeightFogLevel << fRefractionHeightFogLevel;
  return true;
}

bool ObjectReflectorAttributes::Copy(Object const* pSource) {
  ObjectReflectorAttributes const* pOther = pSource ? pSource->GetReflectorAttributes() : nullptr;
  // No source, a source without a reflector or a copy onto itself changes nothing and still counts
  // as success.
  if (!pOther || pOther == this) return true;
  SetReflectionRenderMap(pOther->pReflectionMap);
  SetRefractionRenderMap(pOther->pRefractionMap);
  fReflectionClipMax = pOther->fReflectionClipMax;
  fRefractionClipMax = pOther->fRefractionClipMax;
  oReflectionClearColor = pOther->oReflectionClearColor;
  oRefractionClearColor = pOther->oRefractionClearColor;
  oReflectionFogColor = pOther->oReflectionFogColor;
  oRefractionFogColor = pOther->oRefractionFogColor;
  fReflectionFogDensity = pOther->fReflectionFogDensity;
  fRefractionFogDensity = pOther->fRefractionFogDensity;
  // A copy that lost these would draw its images without the height fog the source asks for.
  iFlags = pOther->iFlags;
  fReflectionHeightFogLevel = pOther->fReflectionHeightFogLevel;
  fRefractionHeightFogLevel = pOther->fRefractionHeightFogLevel;
  return true;
}

bool ObjectReflectorAttributes::SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                                          bool /*bSkipModelObjects*/) const {
  if (iType != Resource::kTypeRenderMap && iType != Resource::kTypeAny) return false;
  // Both calls run before their results are joined; placed inside the || the second would be
  // skipped whenever the first listed its map.
  bool const bReflection = ListResource(pReflectionMap, iType, aFound, bOnlyModified);
  bool const bRefraction = ListResource(pRefractionMap, iType, aFound, bOnlyModified);
  return bReflection || bRefraction;
}

bool ObjectReflectorAttributes::ComputeBoundingBox(Box& oBox) const {
  Object const* pOwner = GetObject();
  if (!pOwner) {
    oBox.Reset();
    return true;
  }
  Transform const& oTransform = pOwner->GetTransform();
  Vector3 const s = oTransform.GetScale();
  for (unsigned int k = 0; k < 4; ++k) {
    // Bit 0 of k picks the sign of x and bit 1 that of y: with a scale of (2, 3), k = 1 gives (2,
    // -3, 0) and k = 2 gives (-2, 3, 0).
    Vector3 c((k & 1) ? s.x : -s.x, (k & 2) ? s.y : -s.y, 0.0f);
    oTransform.LocalToGlobal(c, true, true, true, true);
    if (k == 0) {
      oBox = Box(c, c);
    } else {
      oBox.AddPoint(c);
    }
  }
  return true;
}

Plane ObjectReflectorAttributes::GetPlane() const {
  Object const* pOwner = GetObject();
  if (!pOwner) return Plane(Vector3(0.0f, 0.0f, -1.0f), 0.0f);
  Transform const& oTransform = pOwner->GetTransform();
  bool const bParent = pOwner->HasParent();
  Vector3 const oPosition =
      bParent ? oTransform.ComputeGlobalTranslation() : oTransform.GetTranslation(Transform::kSpaceParent);
  Vector3 oNormal = -(bParent ? oTransform.ComputeGlobalZAxis() : oTransform.GetZAxis(Transform::kSpaceParent));
  oNormal.Normalize();
  // The offset is taken after the normal is made unit length, so it is a true distance: the normal
  // (0, 1, 0) through the position (0, 5, 0) gives -5.
  return Plane(oNormal, -oNormal.DotProduct(oPosition));
}

}  // namespace Veldra::EngineCore
