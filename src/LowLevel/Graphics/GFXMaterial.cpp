/*
 * Makes, destroys and queries the material that holds a mesh subset's shading state. Creation ends
 * in Create, reached either through the function registered with the resource factory or directly
 * when no factory can serve the request. Each map role holds one counted resource in apMaps while
 * the flag words record its kind, so maps change through setters that keep both in step. The
 * blending and reference queries read that shared state without altering it.
 */
#include "LowLevel/Graphics/GFXMaterial.h"

#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

void GFXMaterial::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeMaterial, [](Resource*& pResource) {
    GFXMaterial* pMaterial = nullptr;
    bool bCreated = Create(pMaterial);
    pResource = pMaterial;
    return bCreated;
  });
}

bool GFXMaterial::Create(GFXMaterial*& pMaterial) {
  if (NewObject(pMaterial)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate material");
  return false;
}

GFXMaterial* GFXMaterial::CreateTemporary() {
  ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
  // The creator is looked up first, so a kernel whose factory was never given the material kind
  // still gets a material, though no factory then lists it.
  if (pFactory && pFactory->GetResourceCreator(kTypeMaterial)) {
    return static_cast<GFXMaterial*>(pFactory->CreateTemporaryResource(kTypeMaterial));
  }
  GFXMaterial* pMaterial = nullptr;
  return Create(pMaterial) ? pMaterial : nullptr;
}

GFXMaterial::GFXMaterial()
    : Resource(kTypeMaterial),
      iFlags(kFlagDepthWrite),
      iFlags2(kFlag2ZShellForTransparency),
      eTextureAddressingMode(kTextureAddressingModeWrap),
      eTextureFilteringMode(kTextureFilteringModeBilinear),
      eTextureEffectType(kTextureEffectTypeBaseOnly),
      iPriority(127),
      iDepthBias(0),
      iShininess(128),
      iOpacity(255),
      iAlphaRef(0),
      oEmissive(0x000000FFu),
      oAmbient(0x3F3F3FFFu),
      oDiffuse(0x7F7F7FFFu),
      oSpecular(0x000000FFu),
      oFresnel(0u),
      apMaps{},
      pBaseMapModifier(nullptr),
      pEffectMapModifier(nullptr),
      aTextureEffectParameters{1.0f, 1.0f, 1.0f, 1.0f},
      fPreLightingEmissionFactor(1.0f),
      iSurfaceID(0) {
  // This is a flag of the resource base, separate from the material's iFlags.
  SetFlag(kFlagCanBeSaved, true);
}

GFXMaterial::~GFXMaterial() {
  // A null texture empties the role whatever kind it holds, so clips, render maps, pixel maps and
  // movies are released here too.
  SetBaseMap(nullptr);
  SetEffectMap(nullptr);
  SetNormalMap(nullptr);
  SetSpecularMap(nullptr);
  DestroyBaseMapModifier();
  DestroyEffectMapModifier();
}

void GFXMaterial::Release() {
  if (DropReference()) {
    GFXMaterial* pSelf = this;
    DeleteObject(pSelf);
  }
}

void GFXMaterial::SetDepthBias(float fValue) {
  // Written as a negated comparison so that NaN also gives 0; 3.7 is stored as 3 and 12 as 10.
  if (!(fValue > 0.0f)) {
    iDepthBias = 0;
  } else {
    iDepthBias = static_cast<unsigned char>(fValue < 10.0f ? fValue : 10.0f);
  }
}

bool GFXMaterial::UseColorOrAlphaBlending() const {
  if (iOpacity < 255) return true;
  if (HasBaseMap()) {
    // Time 0 lets one texture stand for an animated map, so the answer doesn't vary during
    // playback.
    GFXTexture const* pTexture = GetBaseMap(0.0f);
    if (pTexture && pTexture->HasAlphaChannel() && GetBaseMapAlphaMode() == kTextureAlphaModeBlend) return true;
  }
  return UseAdditiveBlending() || UseFresnelOpacity();
}

bool GFXMaterial::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) {
  bool bAdded = false;
  for (Resource* pMap : apMaps) {
    if (!pMap) continue;
    int const iMapType = pMap->GetType();
    if ((iType == iMapType || iType == kTypeAny) && (!bOnlyModified || pMap->HasBeenModified())) {
      ResourceRef const oRef(static_cast<unsigned char>(iMapType), pMap->GetName());
      // A resource already in the caller's list, or shared by two roles, is not added again and
      // doesn't count towards the result.
      if (!aList.Search(oRef)) {
        aList.Add(oRef);
        bAdded = true;
      }
    }
    // What a clip, render map or movie refers to in turn, whether or not it was listed itself.
    if (iMapType == kTypeTextureClip || iMapType == kTypeRenderMap || iMapType == kTypeMovie) {
      if (pMap->SearchReferencedResources(iType, aList, bOnlyModified, bNested)) bAdded = true;
    }
  }
  return bAdded;
}

}  // namespace Veldra::EngineCore
