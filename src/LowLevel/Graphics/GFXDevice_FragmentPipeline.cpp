// The fragment pipeline of a draw: the material, its overrides, the pass's lights and fog turned
// into the FPUConfig of the fragment program key; then either the maps bound on consecutive units
// with the generic fragment program of the key and its parameters, or, without fragment programs,
// the fixed-function combiners of the units programmed for the texture effect type.
//
// The units are bound in the order the generated program samples them: lightmap, base and effect
// (effect first for distortion), normal map, specular map.

#include <cmath>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

bool HasColor(GFXColor oColor) { return oColor.GetR() || oColor.GetG() || oColor.GetB(); }

// The material's colour moved toward the override by the override's alpha.
GFXColor Effective(GFXColor oMaterial, GFXColor oOverride) {
  return oMaterial.FadeToColor(oOverride, oOverride.GetA() / 255.0f);
}

}  // namespace

bool GFXDevice::SetupFPUConfig() {
  FPUConfig& c = oFPUConfig;
  GFXMaterial const* m = pMaterial;
  unsigned int const D = aPassDirLights.GetCount();
  unsigned int const P = aPassPntLights.GetCount();
  bool const bLights = D + P > 0;

  bool bDiffuseLit = false, bSpecularLit = false;
  if (m) {
    bDiffuseLit = bLights && HasColor(Effective(m->GetDiffuse(), aOverriddenColors[2]));
    bSpecularLit = bLights && HasColor(Effective(m->GetSpecular(), aOverriddenColors[3]));
  }
  bool const bBaseMap = apOverriddenMaps[0] || (m && m->HasBaseMap());
  bool bEffectMap = (apOverriddenMaps[1] || (m && m->HasEffectMap())) && oCaps.iTextureUnits > 1;
  bool const bPerPixel = (bDiffuseLit || bSpecularLit) && m && m->UsePerPixelDynLighting() && bPerPixelLighting;
  GFXDeviceContext const* pContext = GFXDeviceContext::GetCurrent();

  c.bSpecular = bSpecularLit;
  c.bSharpLighting = bPerPixel && m->UseSharpDynLighting();
  c.bFog = bFogEnabled && aFogDensity[0] > 0.0f;
  c.bAlphaTest = !oCaps.Has(Caps::kFixedFunction) && pContext &&
                 pContext->GetRenderState(GFXDeviceContext::kRSAlphaTest) != 0;
  c.bSpecularMap = (apOverriddenMaps[3] || (m && m->HasSpecularMap())) && oCaps.iTextureUnits > 2 && bPerPixel &&
                   bSpecularLit;
  c.bNormalMap = (apOverriddenMaps[2] || (m && m->HasNormalMap())) && oCaps.iTextureUnits > 2 && bPerPixel &&
                 pTangentSource;
  c.bSpecularMapBaseUVs = c.bSpecularMap && m && m->SpecularMapUseBaseMapUVs();
  c.bNormalMapBaseUVs = c.bNormalMap && m && m->NormalMapUseBaseMapUVs();
  c.bBaseMapAlphaMode2 = bBaseMap && m && m->GetBaseMapAlphaMode() == GFXMaterial::kTextureAlphaModeMix;
  c.bLightMap = oVPUConfig.bLightMap && pLightMap && pLightMapSource && oCaps.iTextureUnits > 1 && !bAdditionalLightPass;
  // The fixed-function combiners cannot mix by the base's alpha and add an effect map as well.
  if (c.bBaseMapAlphaMode2 && !bUseFragmentPrograms) bEffectMap = false;

  float fEffect = 1.0f;
  if (bEffectMap) {
    fEffect = m ? m->GetTextureEffectParameter(0) : 1.0f;
    float const w = aOverriddenValues[kOverriddenEffectIntensity][1];
    if (w > 0.0f) fEffect = fEffect * (1.0f - w) + aOverriddenValues[kOverriddenEffectIntensity][0] * w;
  }
  float fNormal = 1.0f;
  if (c.bNormalMap) {
    float const w = aOverriddenValues[kOverriddenNormalMapIntensity][1];
    if (w > 0.0f) fNormal = (1.0f - w) + aOverriddenValues[kOverriddenNormalMapIntensity][0] * w;
  }

  unsigned int t = m ? m->GetTextureEffectType() : GFXMaterial::kTextureEffectTypeBaseOnly;
  if (t >= 2 && t <= 9) {
    if (t == GFXMaterial::kTextureEffectTypeVertexAlpha && !bColorStream) t = 1;
    if (!bEffectMap) t = 1;
    if (t == GFXMaterial::kTextureEffectTypeBurst && bAdditionalLightPass) t = 1;
  }
  if (!bBaseMap) t = 0;
  c.iTextureEffect = static_cast<unsigned char>(t);

  c.iDirLights = static_cast<unsigned char>(bPerPixel ? D : 0);
  c.iPntLights = static_cast<unsigned char>(bPerPixel ? P : 0);
  c.bBaseLighting = 1;
  // Only the material's own normal map says whether x comes from alpha; an override does not.
  GFXTexture const* pNormalMap = c.bNormalMap && m ? m->GetNormalMap() : nullptr;
  c.bNormalMapAlpha = pNormalMap && pNormalMap->HasAlphaChannel();
  c.bReserved10 = c.bReserved19 = 0;
  c.bFresnelOpacity = m && m->UseFresnelOpacity();
  c.bFresnelInvOpacity = m && m->UseFresnelInvOpacity();
  c.bFresnelColor = m && m->GetFresnel().GetA() > 0 && !bAdditionalLightPass;
  c.fEffectIntensity = fEffect;
  c.bEffectIntensity = fEffect < 0.999f;
  c.fNormalIntensity = fNormal;
  c.bNormalIntensity = fNormal < 0.999f;
  return true;
}

}  // namespace Veldra::EngineCore
