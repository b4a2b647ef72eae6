// The four map roles of a material and the texture each gives to bind, and the texture-coordinate
// modifiers of the base and effect maps.
//
// A role's kind lives in the flag words (one bit per kind); its resource pointer holds one
// reference. Every change goes through SetMap, which keeps the two in step, and every getter checks
// the resource's own kind before answering it as that class.

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore {

namespace {

// Where a role's kind is recorded: the word (0 the material flags, 1 the second flags) and the bit;
// a mask of 0 means the role cannot hold that kind.
struct KindBit {
  unsigned char iWord;
  unsigned int iMask;
};

// By role, then by GFXMaterial::TextureMapType (1 to 5).
constexpr KindBit kKindBits[4][6] = {
    {{0, 0}, {0, GFXMaterial::kFlagBaseMap}, {0, GFXMaterial::kFlagBaseMapClip}, {0, GFXMaterial::kFlagBaseRenderMap},
     {0, GFXMaterial::kFlagBaseMapMovie}, {1, GFXMaterial::kFlag2BasePixelMap}},
    {{0, 0}, {0, GFXMaterial::kFlagEffectMap}, {0, GFXMaterial::kFlagEffectMapClip},
     {0, GFXMaterial::kFlagEffectRenderMap}, {1, GFXMaterial::kFlag2EffectMapMovie}, {1, GFXMaterial::kFlag2EffectPixelMap}},
    {{0, 0}, {0, GFXMaterial::kFlagNormalMap}, {0, GFXMaterial::kFlagNormalMapClip}, {0, 0}, {0, 0}, {0, 0}},
    {{0, 0}, {0, GFXMaterial::kFlagSpecularMap}, {0, GFXMaterial::kFlagSpecularMapClip}, {0, 0}, {0, 0}, {0, 0}},
};

// The resource kind of each map kind.
constexpr Resource::Type kResourceTypes[6] = {Resource::kTypeUnknown,    Resource::kTypeTexture,
                                              Resource::kTypeTextureClip, Resource::kTypeRenderMap,
                                              Resource::kTypeMovie,       Resource::kTypePixelMap};

bool HasBit(unsigned int iFlags, unsigned int iFlags2, KindBit oBit) {
  return oBit.iMask != 0 && ((oBit.iWord ? iFlags2 : iFlags) & oBit.iMask) != 0;
}

// The resource as the class of its kind; null for null or a resource of another kind.
template <typename T>
T* AsKind(Resource* pResource, Resource::Type eType) {
  return pResource && pResource->GetType() == eType ? static_cast<T*>(pResource) : nullptr;
}

// The frame a movie shows now (its latest picture is uploaded on the way).
GFXTexture* MovieTexture(MOVMovie* pMovie) { return pMovie ? pMovie->GetTexture() : nullptr; }

}  // namespace

bool GFXMaterial::RoleHasKind(unsigned int iFlags, unsigned int iFlags2, Role eRole, TextureMapType eKind) {
  if (eKind < kMapTypeTexture || eKind > kMapTypePixelMap) return false;
  if (!HasBit(iFlags, iFlags2, kKindBits[eRole][eKind])) return false;
  if (eKind != kMapTypeTexture) return true;
  // The texture bit counts only alone: any other kind's bit says what the role holds.
  for (unsigned int iOther = kMapTypeTextureClip; iOther <= kMapTypePixelMap; ++iOther) {
    if (HasBit(iFlags, iFlags2, kKindBits[eRole][iOther])) return false;
  }
  return true;
}

GFXMaterial::TextureMapType GFXMaterial::RoleKind(Role eRole) const {
  // In this order, so that the answer is one kind even for flags that name several.
  for (TextureMapType eKind : {kMapTypeRenderMap, kMapTypePixelMap, kMapTypeTextureClip, kMapTypeMovie}) {
    if (HasBit(iFlags, iFlags2, kKindBits[eRole][eKind])) return eKind;
  }
  return kMapTypeTexture;
}

void GFXMaterial::SetMap(Role eRole, TextureMapType eKind, Resource* pMap) {
  Resource* pHeld = apMaps[eRole];
  if (pMap && pHeld == pMap && RoleHasKind(iFlags, iFlags2, eRole, eKind)) return;
  for (KindBit oBit : kKindBits[eRole]) {
    if (oBit.iWord) {
      iFlags2 &= ~oBit.iMask;
    } else {
      iFlags &= ~oBit.iMask;
    }
  }
  apMaps[eRole] = pMap;
  if (pMap) {
    pMap->AddRef();
    KindBit const oBit = kKindBits[eRole][eKind];
    if (oBit.iWord) {
      iFlags2 |= oBit.iMask;
    } else {
      iFlags |= oBit.iMask;
    }
  }
  // Last, so that a resource going with its last reference finds the material as it stays.
  if (pHeld) pHeld->Release();
}

Resource* GFXMaterial::GetMapOfKind(Role eRole, TextureMapType eKind) const {
  return RoleHasKind(iFlags, iFlags2, eRole, eKind) ? AsKind<Resource>(apMaps[eRole], kResourceTypes[eKind]) : nullptr;
}

void GFXMaterial::SetBaseMap(GFXTexture* pTexture) { SetMap(kRoleBase, kMapTypeTexture, pTexture); }
void GFXMaterial::SetBaseMapClip(GFXTextureClip* pClip) { SetMap(kRoleBase, kMapTypeTextureClip, pClip); }
void GFXMaterial::SetBaseRenderMap(GFXRenderMap* pRenderMap) { SetMap(kRoleBase, kMapTypeRenderMap, pRenderMap); }
void GFXMaterial::SetBasePixelMap(GFXPixelMap* pPixelMap) { SetMap(kRoleBase, kMapTypePixelMap, pPixelMap); }
void GFXMaterial::SetBaseMapMovie(MOVMovie* pMovie) { SetMap(kRoleBase, kMapTypeMovie, pMovie); }
void GFXMaterial::SetEffectMap(GFXTexture* pTexture) { SetMap(kRoleEffect, kMapTypeTexture, pTexture); }
void GFXMaterial::SetEffectMapClip(GFXTextureClip* pClip) { SetMap(kRoleEffect, kMapTypeTextureClip, pClip); }
void GFXMaterial::SetEffectRenderMap(GFXRenderMap* pRenderMap) { SetMap(kRoleEffect, kMapTypeRenderMap, pRenderMap); }
void GFXMaterial::SetEffectPixelMap(GFXPixelMap* pPixelMap) { SetMap(kRoleEffect, kMapTypePixelMap, pPixelMap); }
void GFXMaterial::SetEffectMapMovie(MOVMovie* pMovie) { SetMap(kRoleEffect, kMapTypeMovie, pMovie); }
void GFXMaterial::SetNormalMap(GFXTexture* pTexture) { SetMap(kRoleNormal, kMapTypeTexture, pTexture); }
void GFXMaterial::SetNormalMapClip(GFXTextureClip* pClip) { SetMap(kRoleNormal, kMapTypeTextureClip, pClip); }
void GFXMaterial::SetSpecularMap(GFXTexture* pTexture) { SetMap(kRoleSpecular, kMapTypeTexture, pTexture); }
void GFXMaterial::SetSpecularMapClip(GFXTextureClip* pClip) { SetMap(kRoleSpecular, kMapTypeTextureClip, pClip); }

bool GFXMaterial::HasBaseMap() const {
  return HasFlag(kFlagBaseMap | kFlagBaseMapClip | kFlagBaseRenderMap | kFlagBaseMapMovie) || HasBasePixelMap();
}

bool GFXMaterial::HasEffectMap() const {
  return HasFlag(kFlagEffectMap | kFlagEffectMapClip | kFlagEffectRenderMap) || HasEffectPixelMap() ||
         HasEffectMapMovie();
}

GFXTextureClip* GFXMaterial::GetBaseMapClip() const {
  return static_cast<GFXTextureClip*>(GetMapOfKind(kRoleBase, kMapTypeTextureClip));
}
GFXRenderMap* GFXMaterial::GetBaseRenderMap() const {
  return static_cast<GFXRenderMap*>(GetMapOfKind(kRoleBase, kMapTypeRenderMap));
}
GFXPixelMap* GFXMaterial::GetBasePixelMap() const {
  return static_cast<GFXPixelMap*>(GetMapOfKind(kRoleBase, kMapTypePixelMap));
}
MOVMovie* GFXMaterial::GetBaseMapMovie() const { return static_cast<MOVMovie*>(GetMapOfKind(kRoleBase, kMapTypeMovie)); }
GFXTextureClip* GFXMaterial::GetEffectMapClip() const {
  return static_cast<GFXTextureClip*>(GetMapOfKind(kRoleEffect, kMapTypeTextureClip));
}
GFXRenderMap* GFXMaterial::GetEffectRenderMap() const {
  return static_cast<GFXRenderMap*>(GetMapOfKind(kRoleEffect, kMapTypeRenderMap));
}
GFXPixelMap* GFXMaterial::GetEffectPixelMap() const {
  return static_cast<GFXPixelMap*>(GetMapOfKind(kRoleEffect, kMapTypePixelMap));
}
MOVMovie* GFXMaterial::GetEffectMapMovie() const {
  return static_cast<MOVMovie*>(GetMapOfKind(kRoleEffect, kMapTypeMovie));
}
GFXTextureClip* GFXMaterial::GetNormalMapClip() const {
  return static_cast<GFXTextureClip*>(GetMapOfKind(kRoleNormal, kMapTypeTextureClip));
}
GFXTextureClip* GFXMaterial::GetSpecularMapClip() const {
  return static_cast<GFXTextureClip*>(GetMapOfKind(kRoleSpecular, kMapTypeTextureClip));
}

GFXTexture* GFXMaterial::GetBaseMap(float fTime) const {
  Resource* pMap = apMaps[kRoleBase];
  switch (RoleKind(kRoleBase)) {
    case kMapTypeRenderMap:
      if (GFXRenderMap* pRenderMap = AsKind<GFXRenderMap>(pMap, kTypeRenderMap)) return pRenderMap->GetColorTexture();
      return nullptr;
    case kMapTypePixelMap:
      if (GFXPixelMap* pPixelMap = AsKind<GFXPixelMap>(pMap, kTypePixelMap)) return pPixelMap->GetTexture();
      return nullptr;
    case kMapTypeTextureClip:
      if (GFXTextureClip* pClip = AsKind<GFXTextureClip>(pMap, kTypeTextureClip)) return pClip->GetTextureAtTime(fTime);
      return nullptr;
    case kMapTypeMovie:
      return MovieTexture(AsKind<MOVMovie>(pMap, kTypeMovie));
    default:
      return AsKind<GFXTexture>(pMap, kTypeTexture);
  }
}

GFXTexture* GFXMaterial::GetEffectMap(float fTime) const {
  Resource* pMap = apMaps[kRoleEffect];
  switch (RoleKind(kRoleEffect)) {
    case kMapTypeRenderMap:
      if (GFXRenderMap* pRenderMap = AsKind<GFXRenderMap>(pMap, kTypeRenderMap)) return pRenderMap->GetColorTexture();
      return nullptr;
    case kMapTypePixelMap:
      if (GFXPixelMap* pPixelMap = AsKind<GFXPixelMap>(pMap, kTypePixelMap)) return pPixelMap->GetTexture();
      return nullptr;
    case kMapTypeTextureClip:
      if (GFXTextureClip* pClip = AsKind<GFXTextureClip>(pMap, kTypeTextureClip)) return pClip->GetTextureAtTime(fTime);
      return nullptr;
    case kMapTypeMovie:
      return MovieTexture(AsKind<MOVMovie>(pMap, kTypeMovie));
    default:
      return AsKind<GFXTexture>(pMap, kTypeTexture);
  }
}

GFXTexture* GFXMaterial::GetNormalMap() const {
  Resource* pMap = apMaps[kRoleNormal];
  if (GFXTextureClip* pClip = AsKind<GFXTextureClip>(pMap, kTypeTextureClip)) return pClip->GetTextureAt(0);
  return AsKind<GFXTexture>(pMap, kTypeTexture);
}

GFXTexture* GFXMaterial::GetSpecularMap() const {
  Resource* pMap = apMaps[kRoleSpecular];
  if (GFXTextureClip* pClip = AsKind<GFXTextureClip>(pMap, kTypeTextureClip)) return pClip->GetTextureAt(0);
  return AsKind<GFXTexture>(pMap, kTypeTexture);
}

bool GFXMaterial::CreateModifier(TextureMappingModifier*& pModifier, unsigned int iFlag) {
  if (pModifier) return true;
  if (!NewObject(pModifier)) return false;
  pModifier->oScaleU.SetBase(1.0f);
  pModifier->oScaleV.SetBase(1.0f);
  iFlags |= iFlag;
  return true;
}

void GFXMaterial::DestroyModifier(TextureMappingModifier*& pModifier, unsigned int iFlag) {
  if (!pModifier) return;
  DeleteObject(pModifier);
  pModifier = nullptr;
  iFlags &= ~iFlag;
}

bool GFXMaterial::CreateBaseMapModifier() { return CreateModifier(pBaseMapModifier, kFlagBaseMapModifier); }
bool GFXMaterial::CreateEffectMapModifier() { return CreateModifier(pEffectMapModifier, kFlagEffectMapModifier); }
void GFXMaterial::DestroyBaseMapModifier() { DestroyModifier(pBaseMapModifier, kFlagBaseMapModifier); }
void GFXMaterial::DestroyEffectMapModifier() { DestroyModifier(pEffectMapModifier, kFlagEffectMapModifier); }

}  // namespace Veldra::EngineCore
