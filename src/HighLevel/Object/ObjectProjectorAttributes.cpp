/*
 * Keeps a projector's settings, its map and the matrix and frustum derived from them. A change to
 * the projection goes through ProjectionChanged, which rebuilds both and marks the owner's box out
 * of date; a mere move of the owner sets up the frustum alone. The map is one untyped pointer plus
 * a kind, and the two must change together, because the kind decides both the cast and whether a
 * reference is released.
 */
#include "HighLevel/Object/ObjectProjectorAttributes.h"

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kMaxNameLength = 1024;

// The kinds whose map is counted, looked up and saved by name; 0 and values above 5, which a
// record may contain, are treated as no map.
bool IsMapKind(unsigned char iKind) { return iKind >= 1 && iKind <= 5; }

}  // namespace

// The matrix is an identity until a setter, Load or an owner change calls UpdateProjectionMatrix.
ObjectProjectorAttributes::ObjectProjectorAttributes() { oProjection.SetIdentity(); }

ObjectProjectorAttributes::~ObjectProjectorAttributes() { SetMapAsUnknown(); }

int ObjectProjectorAttributes::GetResourceTypeOfMap(unsigned char iKind) {
  switch (iKind) {
    case kMapTexture: return Resource::kTypeTexture;
    case kMapTextureClip: return Resource::kTypeTextureClip;
    case kMapRenderMap: return Resource::kTypeRenderMap;
    case kMapMovie: return Resource::kTypeMovie;
    case kMapPixelMap: return Resource::kTypePixelMap;
    default: return Resource::kTypeUnknown;
  }
}

// The typed setters all end here. Passing the current map returns at once, leaving its kind and
// reference count alone; passing null leaves no map and kind 0.
void ObjectProjectorAttributes::SetMap(Resource* pNew, unsigned char iKind) {
  if (pNew == pMap) return;
  // Must run while iMapType still describes the old map, as the kind tells whether a reference is
  // held.
  if (pMap && IsMapKind(iMapType)) pMap->Release();
  pMap = nullptr;
  iMapType = kMapNone;
  if (!pNew) return;
  pMap = pNew;
  iMapType = iKind;
  pNew->AddRef();
}

void ObjectProjectorAttributes::SetMapAsTexture(GFXTexture* pNew) { SetMap(pNew, kMapTexture); }
void ObjectProjectorAttributes::SetMapAsTextureClip(GFXTextureClip* pNew) { SetMap(pNew, kMapTextureClip); }
void ObjectProjectorAttributes::SetMapAsRenderMap(GFXRenderMap* pNew) { SetMap(pNew, kMapRenderMap); }
void ObjectProjectorAttributes::SetMapAsMovie(MOVMovie* pNew) { SetMap(pNew, kMapMovie); }
void ObjectProjectorAttributes::SetMapAsPixelMap(GFXPixelMap* pNew) { SetMap(pNew, kMapPixelMap); }

void ObjectProjectorAttributes::SetMapAsUnknown() {
  if (pMap && IsMapKind(iMapType)) pMap->Release();
  pMap = nullptr;
  iMapType = kMapNone;
}

GFXTexture* ObjectProjectorAttributes::GetMapAsTexture() const { return static_cast<GFXTexture*>(pMap); }
GFXTextureClip* ObjectProjectorAttributes::GetMapAsTextureClip() const { return static_cast<GFXTextureClip*>(pMap); }
GFXRenderMap* ObjectProjectorAttributes::GetMapAsRenderMap() const { return static_cast<GFXRenderMap*>(pMap); }
MOVMovie* ObjectProjectorAttributes::GetMapAsMovie() const { return static_cast<MOVMovie*>(pMap); }
GFXPixelMap* ObjectProjectorAttributes::GetMapAsPixelMap() const { return static_cast<GFXPixelMap*>(pMap); }

void ObjectProjectorAttributes::SetMapOfType(Resource* pResource, unsigned char iKind) {
  switch (iKind) {
    case kMapTexture: SetMapAsTexture(static_cast<GFXTexture*>(pResource)); break;
    case kMapTextureClip: SetMapAsTextureClip(static_cast<GFXTextureClip*>(pResource)); break;
    case kMapRenderMap: SetMapAsRenderMap(static_cast<GFXRenderMap*>(pResource)); break;
    case kMapMovie: SetMapAsMovie(static_cast<MOVMovie*>(pResource)); break;
    case kMapPixelMap: SetMapAsPixelMap(static_cast<GFXPixelMap*>(pResource)); break;
    // An unknown kind keeps the current map rather than clearing it.
    default: break;
  }
}

bool ObjectProjectorAttributes::Load(File& oFile, unsigned char iVersion) {
  if (iVersion < 38) return true;
  // The old map goes before iMapType is overwritten by the read below; afterwards the kind would
  // no longer tell whether its reference is to be released.
  SetMapAsUnknown();
  unsigned char aColor[4] = {0, 0, 0, 0};
  String sName;
  oFile >> iFlags >> fClipMin >> fClipMax >> fAspect >> fFov >> fOrthoSize;
  // Read as single bytes and packed below with the last one on top: FF 7F 7F 7F gives 0x7F7F7FFF,
  // the default colour.
  oFile.ReadBuffer(aColor, 1, 4);
  oFile >> iBlendMode >> iMapType;
  oFile.GetSecureString(sName, kMaxNameLength);
  // Stored alpha, blue, green, red.
  oColor = GFXColor(static_cast<unsigned int>(aColor[3]) << 24 | static_cast<unsigned int>(aColor[2]) << 16 |
                    static_cast<unsigned int>(aColor[1]) << 8 | aColor[0]);
  // With no name or a kind outside 1 to 5 there is nothing to look up, and pMap stays null from
  // the release above.
  if (!sName.IsEmpty() && IsMapKind(iMapType)) {
    ResourceFactory* pFactory = Kernel::GetInstance() ? Kernel::GetInstance()->GetResourceFactory() : nullptr;
    Resource* pFound = pFactory ? pFactory->GetResource(static_cast<Resource::Type>(GetResourceTypeOfMap(iMapType)), sName)
                                : nullptr;
    // The lookup's reference becomes the projector's.
    if (pFound) pMap = pFound;
  }
  // Matrix and frustum are not in the record, so they are rebuilt from the values just read.
  UpdateProjectionMatrix();
  return true;
}

bool ObjectProjectorAttributes::Save(File& oFile) {
  oFile << iFlags << fClipMin << fClipMax << fAspect << fFov << fOrthoSize;
  unsigned char const aColor[4] = {oColor.GetA(), oColor.GetB(), oColor.GetG(), oColor.GetR()};
  oFile.WriteBuffer(aColor, 1, 4);
  oFile << iBlendMode << iMapType;
  // A string is written even without a map, an empty one, so that the record keeps the fields Load
  // expects.
  oFile << ((pMap && IsMapKind(iMapType)) ? pMap->GetNameForSave() : String());
  return true;
}

bool ObjectProjectorAttributes::Copy(Object const* pSource) {
  ObjectProjectorAttributes const* pOther = pSource ? pSource->GetProjectorAttributes() : nullptr;
  if (!pOther || pOther == this) return true;
  fClipMin = pOther->fClipMin;
  fClipMax = pOther->fClipMax;
  fAspect = pOther->fAspect;
  fFov = pOther->fFov;
  fOrthoSize = pOther->fOrthoSize;
  oColor = pOther->oColor;
  iBlendMode = pOther->iBlendMode;
  iFlags = pOther->iFlags;
  oProjection = pOther->oProjection;
  // This frustum was computed at the source's placement; OnObjectUpdate sets it up again from this
  // owner's.
  oFrustum = pOther->oFrustum;
  if (pOther->pMap && IsMapKind(pOther->iMapType)) {
    // Goes through the setter so that this projector takes a reference of its own on the shared
    // map.
    SetMapOfType(pOther->pMap, pOther->iMapType);
  } else {
    SetMapAsUnknown();
  }
  return true;
}

bool ObjectProjectorAttributes::SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                                          bool bSkipModelObjects) const {
  // False means that nothing was added, not that the search failed; a map already listed gives
  // false too.
  if (!pMap || !IsMapKind(iMapType)) return false;
  int const iOwnType = GetResourceTypeOfMap(iMapType);
  bool bAdded = false;
  if ((iType == iOwnType || iType == Resource::kTypeAny) && (!bOnlyModified || pMap->HasBeenModified())) {
    ResourceRef const oRef(static_cast<unsigned char>(iOwnType), pMap->GetName());
    // Searched first so that a map shared by several projectors is listed once.
    if (!aFound.Search(oRef)) bAdded = aFound.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
  }
  // The map is asked even when its own type does not match, since it may refer to resources that
  // do.
  if (pMap->SearchReferencedResources(iType, aFound, bOnlyModified, bSkipModelObjects)) bAdded = true;
  return bAdded;
}

void ObjectProjectorAttributes::ProjectionChanged() {
  UpdateProjectionMatrix();
  // The owner's box can include the frustum's corners, so it is stale once the projection changes.
  if (Object* pOwner = GetObject()) pOwner->InvalidateBoundingBox();
}

void ObjectProjectorAttributes::SetOrthographic(bool b) {
  SetFlag(kFlagOrthographic, b);
  ProjectionChanged();
}

void ObjectProjectorAttributes::SetClipMin(float f) {
  // Written so that NaN fails the comparison and gives the minimum; 0 and negative values also
  // become 0.001.
  fClipMin = f > kMinClip ? f : kMinClip;
  ProjectionChanged();
}

void ObjectProjectorAttributes::SetClipMax(float f) {
  fClipMax = f;
  ProjectionChanged();
}

void ObjectProjectorAttributes::SetAspect(float f) {
  fAspect = f;
  ProjectionChanged();
}

void ObjectProjectorAttributes::SetPerspFov(float f) {
  // The negated test also catches NaN, which compares false with everything. So 7 and NaN give 2
  // pi, and 0 gives 0.001.
  if (!(f < Math::kTwoPi)) {
    fFov = Math::kTwoPi;
  } else {
    fFov = f > kMinFov ? f : kMinFov;
  }
  ProjectionChanged();
}

void ObjectProjectorAttributes::SetOrthoSize(float f) {
  fOrthoSize = f;
  ProjectionChanged();
}

void ObjectProjectorAttributes::UpdateProjectionMatrix() {
  if (IsOrthographic()) {
    // The size is the full height and the aspect widens it: size 2 with aspect 1.5 spans (-1.5,-1)
    // to (1.5,1).
    float const h = fOrthoSize * 0.5f;
    float const w = h * fAspect;
    oProjection.CreateOrtho(Vector2(-w, -h), Vector2(w, h), fClipMin, fClipMax);
  } else {
    // The aspect multiplies the angle itself: 1.5 times the default 0.5236 gives about 0.785
    // radians across.
    oProjection.CreatePersp(fAspect * fFov, fFov, fClipMin, fClipMax);
  }
  Object const* pOwner = GetObject();
  Matrix44 oView;
  if (pOwner) {
    // The inverse of the owner's global matrix serves as the view, which places the frustum in
    // scene space. Without an owner the identity leaves it in the projector's own frame.
    oView = pOwner->GetTransform().GetGlobalMatrixInv();
  } else {
    oView.SetIdentity();
  }
  oFrustum.Setup(oView, oProjection);
}

void ObjectProjectorAttributes::OnObjectUpdate() {
  // Only the placement is refreshed here; the projection matrix depends on the settings alone and
  // stays valid.
  if (Object const* pOwner = GetObject()) oFrustum.Setup(pOwner->GetTransform().GetGlobalMatrixInv(), oProjection);
}

void ObjectProjectorAttributes::OnObjectChanged() {
  if (GetObject()) UpdateProjectionMatrix();
}

bool ObjectProjectorAttributes::ComputeBoundingBox(Box& oBox) const {
  // Planes 0 and 1 bound x, 2 and 3 bound y, 4 is the far plane and 5 the near one.
  bool bFirst = true;
  // Each k takes one plane of every pair, and the three meet in a corner: k = 5 uses planes 4, 2
  // and 0.
  for (unsigned int k = 0; k < 8; ++k) {
    Vector3 p;
    Plane const& oDepth = oFrustum.GetPlane((k & 1) ? 4 : 5);
    Plane const& oHeight = oFrustum.GetPlane((k & 2) ? 3 : 2);
    Plane const& oWidth = oFrustum.GetPlane((k & 4) ? 0 : 1);
    // Planes without a common point give no corner and are skipped, so the box covers those that
    // exist.
    if (!oDepth.ComputeIntersectionPoint(oHeight, oWidth, p)) continue;
    if (bFirst) {
      oBox = Box(p, p);
      bFirst = false;
    } else {
      oBox.AddPoint(p);
    }
  }
  // With no corner at all the box is reset, yet the result is still true.
  if (bFirst) oBox.Reset();
  return true;
}

}  // namespace Veldra::EngineCore
