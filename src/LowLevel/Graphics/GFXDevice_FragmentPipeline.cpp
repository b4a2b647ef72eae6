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

// Alpha is ignored: a colour counts as soon as one of its three channels is above zero.
bool HasColor(GFXColor oColor) { return oColor.GetR() || oColor.GetG() || oColor.GetB(); }

// The material's colour moved toward the override by the override's alpha.
GFXColor Effective(GFXColor oMaterial, GFXColor oOverride) {
  // Alpha 0 gives a fraction of 0, which keeps the material's colour, alpha 51 gives 0.2, and
  // alpha 255 gives 1, the full override.
  return oMaterial.FadeToColor(oOverride, oOverride.GetA() / 255.0f);
}

}  // namespace

// Decides what the draw needs from its fragment stage and writes it into oFPUConfig. It reads
// oVPUConfig.bLightMap, so the vertex side must already have settled that flag for this draw. It
// always returns true.
bool GFXDevice::SetupFPUConfig() {
  FPUConfig& c = oFPUConfig;
  GFXMaterial const* m = pMaterial;
  unsigned int const D = aPassDirLights.GetCount();
  unsigned int const P = aPassPntLights.GetCount();
  bool const bLights = D + P > 0;

  bool bDiffuseLit = false, bSpecularLit = false;
  if (m) {
    // A lit term counts only if the pass has lights and the colour, after its override, is not
    // black. Without a material both stay false, which rules out per-pixel lighting too.
    bDiffuseLit = bLights && HasColor(Effective(m->GetDiffuse(), aOverriddenColors[2]));
    bSpecularLit = bLights && HasColor(Effective(m->GetSpecular(), aOverriddenColors[3]));
  }
  // The override slots are 0 base, 1 effect, 2 normal and 3 specular. An override provides a map
  // even if the material has none, or if there is no material.
  bool const bBaseMap = apOverriddenMaps[0] || (m && m->HasBaseMap());
  bool bEffectMap = (apOverriddenMaps[1] || (m && m->HasEffectMap())) && oCaps.iTextureUnits > 1;
  // Per-pixel lighting needs a lit term, a material that asks for it and the device switch. It
  // implies a material, so the code below may use m without a test wherever bPerPixel holds.
  bool const bPerPixel = (bDiffuseLit || bSpecularLit) && m && m->UsePerPixelDynLighting() && bPerPixelLighting;
  GFXDeviceContext const* pContext = GFXDeviceContext::GetCurrent();

  c.bSpecular = bSpecularLit;
  c.bSharpLighting = bPerPixel && m->UseSharpDynLighting();
  c.bFog = bFogEnabled && aFogDensity[0] > 0.0f;
  // The test enters the key only on a device without the fixed-function capability, where the
  // fragment program has to do it itself.
  c.bAlphaTest = !oCaps.Has(Caps::kFixedFunction) && pContext &&
                 pContext->GetRenderState(GFXDeviceContext::kRSAlphaTest) != 0;
  // Normal and specular maps are of use only to per-pixel lighting and need more than two units.
  // The specular map also needs a specular term, the normal map a tangent stream.
  c.bSpecularMap = (apOverriddenMaps[3] || (m && m->HasSpecularMap())) && oCaps.iTextureUnits > 2 && bPerPixel &&
                   bSpecularLit;
  c.bNormalMap = (apOverriddenMaps[2] || (m && m->HasNormalMap())) && oCaps.iTextureUnits > 2 && bPerPixel &&
                 pTangentSource;
  c.bSpecularMapBaseUVs = c.bSpecularMap && m && m->SpecularMapUseBaseMapUVs();
  c.bNormalMapBaseUVs = c.bNormalMap && m && m->NormalMapUseBaseMapUVs();
  c.bBaseMapAlphaMode2 = bBaseMap && m && m->GetBaseMapAlphaMode() == GFXMaterial::kTextureAlphaModeMix;
  // The light map needs its texture, its coordinate stream and the vertex side's consent.
  // Additional light passes leave it out, so that it does not count once more for each of them.
  c.bLightMap = oVPUConfig.bLightMap && pLightMap && pLightMapSource && oCaps.iTextureUnits > 1 && !bAdditionalLightPass;
  // The fixed-function combiners cannot mix by the base's alpha and add an effect map as well.
  if (c.bBaseMapAlphaMode2 && !bUseFragmentPrograms) bEffectMap = false;

  float fEffect = 1.0f;
  if (bEffectMap) {
    fEffect = m ? m->GetTextureEffectParameter(0) : 1.0f;
    float const w = aOverriddenValues[kOverriddenEffectIntensity][1];
    // Slot 0 of an override is its value and slot 1 its weight. An intensity of 1 overridden by
    // 0.2 at weight 0.5 becomes 1 * 0.5 + 0.2 * 0.5 = 0.6.
    if (w > 0.0f) fEffect = fEffect * (1.0f - w) + aOverriddenValues[kOverriddenEffectIntensity][0] * w;
  }
  float fNormal = 1.0f;
  if (c.bNormalMap) {
    float const w = aOverriddenValues[kOverriddenNormalMapIntensity][1];
    // The material gives no intensity of its own here, so the blend starts from 1: a value of 0.4
    // at weight 0.25 gives 0.75 + 0.1 = 0.85.
    if (w > 0.0f) fNormal = (1.0f - w) + aOverriddenValues[kOverriddenNormalMapIntensity][0] * w;
  }

  unsigned int t = m ? m->GetTextureEffectType() : GFXMaterial::kTextureEffectTypeBaseOnly;
  // Types 2 to 9 combine the base with an effect map. One that lacks its effect map or its vertex
  // colours, or that is not meant for this pass, drops to 1, the base alone.
  if (t >= 2 && t <= 9) {
    if (t == GFXMaterial::kTextureEffectTypeVertexAlpha && !bColorStream) t = 1;
    if (!bEffectMap) t = 1;
    if (t == GFXMaterial::kTextureEffectTypeBurst && bAdditionalLightPass) t = 1;
  }
  // This comes last and overrides the choices above: without a base map an effect map is not drawn
  // either.
  if (!bBaseMap) t = 0;
  c.iTextureEffect = static_cast<unsigned char>(t);

  // The light counts enter the key only for per-pixel lighting. Otherwise they are 0, and neither
  // the program nor its parameters carry any lights.
  c.iDirLights = static_cast<unsigned char>(bPerPixel ? D : 0);
  c.iPntLights = static_cast<unsigned char>(bPerPixel ? P : 0);
  c.bBaseLighting = 1;
  // Only the material's own normal map says whether x comes from alpha; an override does not.
  GFXTexture const* pNormalMap = c.bNormalMap && m ? m->GetNormalMap() : nullptr;
  c.bNormalMapAlpha = pNormalMap && pNormalMap->HasAlphaChannel();
  c.bReserved10 = c.bReserved19 = 0;
  c.bFresnelOpacity = m && m->UseFresnelOpacity();
  c.bFresnelInvOpacity = m && m->UseFresnelInvOpacity();
  // A fresnel colour with zero alpha counts as none, and additional light passes leave it out.
  c.bFresnelColor = m && m->GetFresnel().GetA() > 0 && !bAdditionalLightPass;
  c.fEffectIntensity = fEffect;
  // An intensity within a thousandth of 1 is treated as full, so such draws share the program that
  // has no scaling step. The same holds for the normal map below.
  c.bEffectIntensity = fEffect < 0.999f;
  c.fNormalIntensity = fNormal;
  c.bNormalIntensity = fNormal < 0.999f;
  c.iRectangleUnits = 0;  // known once the units are bound
  return true;
}

// Runs the whole fragment side of a draw. The order is fixed: the configuration decides which maps
// are bound, and binding them produces the coordinate settings copied into oVPUConfig at the end.
// The vertex key can therefore be built only after this method.
bool GFXDevice::SetupFPU() {
  SetupFPUConfig();
  // What the stage setup generates is read by the vertex key of this draw only.
  for (unsigned int u = 0; u < GFXDeviceContext::kMaxStages; ++u) ResetStageOutputs(u);
  // The result is kept rather than returned at once, so the vertex configuration is filled in even
  // when the fragment setup fails.
  bool const bDone = bUseFragmentPrograms ? SetupFPU_PFP() : SetupFPU_FFP();
  // The vertex program generates and moves the coordinates of the first four units as the stage
  // setup left them.
  for (unsigned int k = 0; k < 4; ++k) {
    oVPUConfig.aTexGen[k] = GetStageGeneratedCoordCount(k);
    oVPUConfig.aTexMatrix[k] = HasStageTextureMatrix(k) ? 1 : 0;
  }
  return bDone;
}

// Binds the maps the configuration asks for, finds or creates the matching program and sends its
// parameters. It returns false only if no program can be had for the key.
bool GFXDevice::SetupFPU_PFP() {
  FPUConfig& c = oFPUConfig;
  // The next free unit. It advances whether or not a map could be bound, so each later map stays
  // on the unit where the program expects it.
  unsigned int u = 0;
  if (c.bLightMap) SetupLightMapTexture(u++);
  switch (c.iTextureEffect) {
    case 0: break;
    case 1: SetupBaseTexture(u++); break;
    // Type 5 is the distortion: the effect map has to be sampled first, as its result shifts the
    // coordinates of the base.
    case 5:
      SetupEffectTexture(u++);
      SetupBaseTexture(u++);
      break;
    default:
      // A type above 9 binds neither a base nor an effect map.
      if (c.iTextureEffect <= 9) {
        SetupBaseTexture(u++);
        SetupEffectTexture(u++);
      }
      break;
  }
  if (c.bNormalMap) SetupNormalTexture(u++);
  if (c.bSpecularMap) SetupSpecularTexture(u++);

  // A rectangle texture is sampled by another target than a 2D one: its own program.
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  c.iRectangleUnits = 0;
  // Bit k stands for unit k: a rectangle texture on unit 1 alone gives the value 2. Five units
  // cover the fullest case of light, base, effect, normal and specular map. The key is made only
  // after this loop because it includes these bits.
  for (unsigned int k = 0; pContext && k < u && k < 5; ++k) {
    GFXDeviceContext::TextureStage const& oStage = pContext->GetStage(k);
    if (oStage.iTexture && !oStage.b2D) c.iRectangleUnits |= static_cast<unsigned char>(1u << k);
  }
  unsigned int const iKey = GetGenericFragmentProgramID(c);
  FragmentProgram const* pProgram = oGenericFragmentPrograms.Get(iKey);
  // Programs are created on first use and kept under their key. After creating one, the table is
  // asked again, so a program that did not get into it counts as a failure.
  if (!pProgram && CreateGenericFragmentProgram(iKey)) pProgram = oGenericFragmentPrograms.Get(iKey);
  if (!pProgram) return false;
  if (!pContext) return true;
  pContext->SetFragmentProgram(pProgram->iDeviceID);

  // The tags tell the parameters apart in the context: 0 opacity, 1 intensities, 2 fog, 3
  // specular, 4 fresnel, then the lights.
  GFXMaterial const* m = pMaterial;
  pContext->SetFragmentProgramParameter(0, 0, 0.0f, 0.0f, 0.0f, fEffectiveOpacity);
  // The intensity is sent together with its negative and a 1.
  pContext->SetFragmentProgramParameter(1, 1, c.fEffectIntensity, -c.fEffectIntensity, 1.0f, c.fNormalIntensity);
  pContext->SetFragmentProgramParameter(2, 2, oFogColor.GetRF(), oFogColor.GetGF(), oFogColor.GetBF(),
                                        aFogDensity[0] * 1.442695f);
  // Read back from the render state and not from the material, so the program uses the colour that
  // the state setup of this draw has settled on. The diffuse colour below is read the same way.
  GFXColor const oSpecular(pContext->GetRenderState(GFXDeviceContext::kRSSpecular));
  // Scales the material's shininess to an exponent: 0.25 becomes 32. Values below 1, including
  // that of a missing material, are raised to 1 when sent.
  float const fShininess = m ? m->GetShininess() * 128.0f : 0.0f;
  pContext->SetFragmentProgramParameter(3, 3, oSpecular.GetRF(), oSpecular.GetGF(), oSpecular.GetBF(),
                                        fShininess > 1.0f ? fShininess : 1.0f);
  GFXColor const oFresnel = m ? m->GetFresnel() : GFXColor(0u);
  pContext->SetFragmentProgramParameter(4, 4, oFresnel.GetRF(), oFresnel.GetGF(), oFresnel.GetBF(), oFresnel.GetAF());

  if (c.iDirLights + c.iPntLights > 0) {
    GFXColor const oDiffuse(pContext->GetRenderState(GFXDeviceContext::kRSDiffuse));
    float const* v = oViewMatrix;
    // Multiplies one channel of the light by the same channel of the diffuse colour, so the
    // program receives the finished product and needs no separate diffuse parameter.
    auto Lit = [&oDiffuse](GFXColor oLight, unsigned int iChannel) {
      float const aLight[3] = {oLight.GetRF(), oLight.GetGF(), oLight.GetBF()};
      float const aDiffuse[3] = {oDiffuse.GetRF(), oDiffuse.GetGF(), oDiffuse.GetBF()};
      return aLight[iChannel] * aDiffuse[iChannel];
    };
    unsigned int const D = c.iDirLights;
    // The count in the key fixes the parameter layout; the second test keeps the loop inside the
    // list of lights.
    for (unsigned int i = 0; i < D && i < aPassDirLights.GetCount(); ++i) {
      GFXLight const* pLight = aPassDirLights[i];
      Vector3 const& d = pLight->oVector;
      // Into eye space by the view's 3x3 part, pointing toward the light.
      Vector3 L(-(v[0] * d.x + v[4] * d.y + v[8] * d.z), -(v[1] * d.x + v[5] * d.y + v[9] * d.z),
                -(v[2] * d.x + v[6] * d.y + v[10] * d.z));
      float fLength = std::sqrt(L.x * L.x + L.y * L.y + L.z * L.z);
      // A zero vector is left as it is, since normalising it would divide by zero.
      if (fLength > 0.0f) L = Vector3(L.x / fLength, L.y / fLength, L.z / fLength);
      // The half vector between the light and a viewer taken to lie along +z in eye space. A light
      // along (1, 0, 0) gives (0.707, 0, 0.707); one along (0, 0, -1) cancels to zero and stays
      // zero.
      Vector3 H(L.x, L.y, L.z + 1.0f);
      fLength = std::sqrt(H.x * H.x + H.y * H.y + H.z * H.z);
      if (fLength > 0.0f) H = Vector3(H.x / fLength, H.y / fLength, H.z / fLength);
      // Each directional light takes three parameters: direction, half vector and colour. The
      // first uses 5 to 7, the second 8 to 10.
      unsigned char const iTag = static_cast<unsigned char>(5 + 3 * i);
      pContext->SetFragmentProgramParameter(5 + 3 * i, iTag, L.x, L.y, L.z, 0.0f);
      pContext->SetFragmentProgramParameter(6 + 3 * i, iTag + 1, H.x, H.y, H.z, 0.0f);
      pContext->SetFragmentProgramParameter(7 + 3 * i, iTag + 2, Lit(pLight->oColor, 0), Lit(pLight->oColor, 1),
                                            Lit(pLight->oColor, 2), 0.0f);
    }
    for (unsigned int j = 0; j < c.iPntLights && j < aPassPntLights.GetCount(); ++j) {
      GFXLight const* pLight = aPassPntLights[j];
      Vector3 const& p = pLight->oVector;
      // A point light is a position, so unlike a direction it also takes the view's translation
      // from elements 12 to 14.
      float const x = v[0] * p.x + v[4] * p.y + v[8] * p.z + v[12];
      float const y = v[1] * p.x + v[5] * p.y + v[9] * p.z + v[13];
      float const z = v[2] * p.x + v[6] * p.y + v[10] * p.z + v[14];
      float const r = pLight->fAttenuation;
      // Point lights follow the directional ones and take two parameters each. With two
      // directional lights the first point light is at 5 + 6 = 11, the next at 13. Program and
      // code must agree on this layout.
      unsigned int const iIndex = 5 + 3 * D + 2 * j;
      pContext->SetFragmentProgramParameter(iIndex, static_cast<unsigned char>(iIndex), x, y, z, r);
      pContext->SetFragmentProgramParameter(iIndex + 1, static_cast<unsigned char>(iIndex + 1), Lit(pLight->oColor, 0),
                                            Lit(pLight->oColor, 1), Lit(pLight->oColor, 2), r);
    }
  }
  return true;
}

namespace {

using Context = GFXDeviceContext;

// One unit's combiner: the operation and its sources for colour and alpha. An interpolation takes
// source 0 where the alpha of source 2 is 1.
struct Combiner {
  // The sources are listed in the order Arg1, Arg2, Arg0. An operation with fewer inputs ignores
  // the rest, which the tables fill by repeating a source.
  unsigned int iColorOp, aColor[3];
  unsigned int iAlphaOp, aAlpha[3];
};

// Writes all eight combiner states of the unit, so nothing from an earlier draw can remain in it.
void Program(Context* pContext, unsigned int iStage, Combiner const& o) {
  pContext->SetTextureStageState(iStage, Context::kTSColorOp, o.iColorOp);
  pContext->SetTextureStageState(iStage, Context::kTSColorArg1, o.aColor[0]);
  pContext->SetTextureStageState(iStage, Context::kTSColorArg2, o.aColor[1]);
  pContext->SetTextureStageState(iStage, Context::kTSColorArg0, o.aColor[2]);
  pContext->SetTextureStageState(iStage, Context::kTSAlphaOp, o.iAlphaOp);
  pContext->SetTextureStageState(iStage, Context::kTSAlphaArg1, o.aAlpha[0]);
  pContext->SetTextureStageState(iStage, Context::kTSAlphaArg2, o.aAlpha[1]);
  pContext->SetTextureStageState(iStage, Context::kTSAlphaArg0, o.aAlpha[2]);
}

constexpr unsigned int kPrimary = Context::kSourceDiffuse;
constexpr unsigned int kPrevious = Context::kSourceCurrent;
constexpr unsigned int kConstant = Context::kSourceTextureFactor;
constexpr unsigned int kTexture = Context::kSourceTexture;
constexpr unsigned int kTexture0 = Context::kSourceTexture0;
constexpr unsigned int kTexture1 = Context::kSourceTexture1;
constexpr unsigned int kModulate = Context::kOpModulate;
constexpr unsigned int kModulate2x = Context::kOpModulate2x;
constexpr unsigned int kAdd = Context::kOpAdd;
constexpr unsigned int kInterpolate = Context::kOpInterpolate;
constexpr unsigned int kReplace = Context::kOpSelectArg1;
constexpr unsigned int kBump = Context::kOpBumpEnvMap;

}  // namespace

// The fixed-function form of the texture effect types, on as many units as the device has; a type
// the units cannot do falls back to the base map alone.
bool GFXDevice::SetupFPU_FFP() {
  FPUConfig& c = oFPUConfig;
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  // The opacity is clamped before it becomes a byte, as a value outside 0 to 1 would not fit: 0.5
  // gives 127. The combiners below read this constant only in their alpha sources.
  float fOpacity = fEffectiveOpacity < 0.0f ? 0.0f : (fEffectiveOpacity > 1.0f ? 1.0f : fEffectiveOpacity);
  pContext->SetRenderState(Context::kRSTextureFactor, static_cast<unsigned int>(fOpacity * 255.0f));

  unsigned int iNext = 0;  // the first unit not programmed
  // Without combiners there is nothing to program: the base map goes on unit 0, and effects and
  // light map are left out.
  if (!oCaps.Has(Caps::kTextureCombiners)) {
    if (c.iTextureEffect != 0 && SetupBaseTexture(0)) iNext = 1;
  } else {
    unsigned int const iUnits = oCaps.iTextureUnits;
    bool const bAddition = oCaps.Has(Caps::kTextureAdd);
    // With the crossbar a unit can read the texture of another one, which saves types 3, 4, 6 and
    // 7 a third unit.
    bool const bCrossbar = oCaps.Has(Caps::kTextureCrossbar);
    // The colour is doubled, so a vertex colour of 0.5 shows the texture unchanged and brighter
    // ones can lift it above that. Only the first unit reads the vertex colour; later ones
    // continue from the previous result.
    Combiner const oBaseFirst = {kModulate2x, {kPrimary, kTexture, kTexture}, kModulate, {kConstant, kTexture, kTexture}};
    Combiner const oBaseLater = {kModulate2x, {kPrevious, kTexture, kTexture}, kModulate, {kConstant, kTexture, kTexture}};
    Combiner const oReplaceTexture = {kReplace, {kTexture, kTexture, kTexture}, kReplace, {kTexture, kTexture, kTexture}};
    // For a last unit that needs no image of its own: it applies the lighting and the opacity to
    // what the units before it have mixed.
    Combiner const oLitDummy = {kModulate2x, {kPrevious, kPrimary, kPrimary}, kModulate, {kPrevious, kConstant, kConstant}};
    unsigned int u = 0;
    // Binds and programs one unit; false (nothing programmed) when the texture cannot be bound.
    auto Unit = [&](bool (GFXDevice::*pBind)(unsigned int), Combiner const& o) {
      // The unit number advances only on success, so the next map takes the same unit and leaves
      // no gap in the chain.
      if (!(this->*pBind)(u)) return false;
      Program(pContext, u++, o);
      return true;
    };
    auto LightMapUnit = [&]() {
      // The light map is added to the vertex colour before the base multiplies it. Without the add
      // operation it is skipped, and BaseUnit then sees unit 0 and takes its first-unit form.
      if (c.bLightMap && bAddition) {
        Unit(&GFXDevice::SetupLightMapTexture,
             {kAdd, {kPrimary, kTexture, kTexture}, kReplace, {kPrimary, kPrimary, kPrimary}});
      }
    };
    auto BaseUnit = [&](bool (GFXDevice::*pBind)(unsigned int)) {
      return Unit(pBind, u == 0 ? oBaseFirst : oBaseLater);
    };
    bool bDone = false;
    // Runs at most twice: a type that cannot be done calls FallBack, and type 1, which it selects,
    // never falls back itself.
    while (!bDone) {
      bDone = true;
      u = 0;
      unsigned int const t = c.iTextureEffect;
      auto FallBack = [&]() {
        // This changes the stored configuration and not a local copy, so the draw is recorded as
        // base only from here on.
        c.iTextureEffect = 1;
        bDone = false;
      };
      switch (t) {
        // With no base map a dummy texture still occupies a unit, so that the doubling and the
        // opacity are applied as for a textured draw.
        case 0:
          LightMapUnit();
          BaseUnit(&GFXDevice::SetupDummyTexture);
          break;
        case 1:
          LightMapUnit();
          BaseUnit(&GFXDevice::SetupBaseTexture);
          break;
        // The doubling is left to the last unit. With light 0.5, base 0.8 and effect 0.5 the units
        // give 0.4 and then 0.4 * 0.5 * 2 = 0.4. A light map takes one more unit, hence the test
        // for three.
        case 2: {
          Combiner const oEffect = {kModulate2x, {kPrevious, kTexture, kTexture}, kReplace, {kPrevious, kPrevious, kPrevious}};
          if (c.bLightMap) {
            if (iUnits < 3) {
              FallBack();
              break;
            }
            LightMapUnit();
            Unit(&GFXDevice::SetupBaseTexture,
                 {kModulate, {kPrevious, kTexture, kTexture}, kModulate, {kConstant, kTexture, kTexture}});
          } else {
            Unit(&GFXDevice::SetupBaseTexture,
                 {kModulate, {kPrimary, kTexture, kTexture}, kModulate, {kConstant, kTexture, kTexture}});
          }
          Unit(&GFXDevice::SetupEffectTexture, oEffect);
          break;
        }
        case 3:
        case 4:
          // The crossbar form names textures 0 and 1 directly, and a light map on unit 0 would
          // shift both. Here the light map is kept and the effect dropped.
          if (c.bLightMap) {
            FallBack();
          } else if (bCrossbar) {
            // Type 3 mixes by the vertex alpha, where 1 shows the base and 0 the effect. Type 4
            // mixes by the effect map's own alpha, where 1 shows the effect.
            Combiner const oBase = t == 3 ? Combiner{kInterpolate, {kTexture0, kTexture1, kPrimary}, kReplace, {kTexture0, kTexture0, kTexture0}}
                                          : Combiner{kInterpolate, {kTexture1, kTexture0, kTexture1}, kReplace, {kTexture0, kTexture0, kTexture0}};
            Unit(&GFXDevice::SetupBaseTexture, oBase);
            Unit(&GFXDevice::SetupEffectTexture,
                 {kModulate2x, {kPrevious, kPrimary, kPrimary}, kModulate, {kPrevious, kConstant, kConstant}});
          } else if (iUnits >= 3) {
            Unit(&GFXDevice::SetupBaseTexture, oReplaceTexture);
            Combiner const oEffect = t == 3 ? Combiner{kInterpolate, {kPrevious, kTexture, kPrimary}, kReplace, {kPrevious, kPrevious, kPrevious}}
                                            : Combiner{kInterpolate, {kTexture, kPrevious, kTexture}, kReplace, {kPrevious, kPrevious, kPrevious}};
            Unit(&GFXDevice::SetupEffectTexture, oEffect);
            Unit(&GFXDevice::SetupDummyTexture, oLitDummy);
          } else {
            FallBack();
          }
          break;
        case 5:
          // Three units are needed: one to carry the lit colour, one for the bump map and one for
          // the base.
          if (!oCaps.Has(Caps::kBumpMapping) || iUnits < 3) {
            FallBack();
            break;
          }
          if (c.bLightMap && bAddition) {
            LightMapUnit();
          } else {
            Unit(&GFXDevice::SetupDummyTexture,
                 {kReplace, {kPrimary, kPrimary, kPrimary}, kReplace, {kConstant, kConstant, kConstant}});
          }
          {
            // The effect map is the bump map: under Direct3D it shifts the coordinates of the unit
            // after it, under OpenGL those of the unit before it, so the base map goes on the other
            // side. Its matrix scales the shift by the effect intensity.
            bool const bD3D = eDriver == kDriverDirect3D9;
            float const k = pMaterial ? pMaterial->GetTextureEffectParameter(0) : 1.0f;
            // The signs depend on the driver. For k = 0.5 the matrix is (0.5, 0.5, -0.5, -0.5)
            // under Direct3D and (0.5, -0.5, -0.5, 0.5) under OpenGL.
            float const aMatrix[4] = {k, bD3D ? k : -k, -k, bD3D ? -k : k};
            auto BumpUnit = [&]() {
              // Unit advances u, so the stage number is saved first; otherwise the matrix would go
              // to the unit after the bump map.
              unsigned int const iStage = u;
              if (Unit(&GFXDevice::SetupEffectTexture,
                       {kBump, {kTexture, kPrevious, kPrevious}, kReplace, {kPrevious, kPrevious, kPrevious}})) {
                pContext->SetBumpMatrix(iStage, aMatrix);
              }
            };
            if (bD3D) BumpUnit();
            Unit(&GFXDevice::SetupBaseTexture,
                 {kModulate2x, {kPrevious, kTexture, kTexture}, kModulate, {kTexture, kPrevious, kPrevious}});
            if (!bD3D) BumpUnit();
          }
          break;
        case 6:
        case 7:
          // Both types add the effect to the base and then apply the light to the sum. They need
          // the add operation, and like types 3 and 4 they give way to a light map.
          if (c.bLightMap || !bAddition) {
            FallBack();
          } else if (bCrossbar) {
            Unit(&GFXDevice::SetupBaseTexture, {kAdd, {kTexture0, kTexture1, kTexture1}, kReplace, {kTexture0, kTexture0, kTexture0}});
            Unit(&GFXDevice::SetupEffectTexture,
                 {kModulate2x, {kPrevious, kPrimary, kPrimary}, kModulate, {kPrevious, kConstant, kConstant}});
          } else if (iUnits >= 3) {
            Unit(&GFXDevice::SetupBaseTexture, oReplaceTexture);
            Unit(&GFXDevice::SetupEffectTexture, {kAdd, {kTexture, kPrevious, kPrevious}, kReplace, {kPrevious, kPrevious, kPrevious}});
            Unit(&GFXDevice::SetupDummyTexture, oLitDummy);
          } else {
            FallBack();
          }
          break;
        case 8:
        case 9:
          if (c.bLightMap) {
            if (iUnits < 3) {
              FallBack();
              break;
            }
            LightMapUnit();
          }
          // Type 8 keeps the base's colour and only multiplies alpha: opacity 0.5, base alpha 1
          // and effect alpha 0.5 leave 0.25. Type 9 does the same to alpha but also mixes colour
          // by the previous alpha, showing the base at 1 and the effect at 0.
          BaseUnit(&GFXDevice::SetupBaseTexture);
          Unit(&GFXDevice::SetupEffectTexture,
               t == 8 ? Combiner{kReplace, {kPrevious, kPrevious, kPrevious}, kModulate, {kPrevious, kTexture, kTexture}}
                      : Combiner{kInterpolate, {kPrevious, kTexture, kPrevious}, kModulate, {kPrevious, kTexture, kTexture}});
          break;
        default:
          // No unit is programmed for such a type, so u stays 0 and the loop at the end clears the
          // textures of all units.
          Log::Warning(kLogCategoryRendering, "FFP : Material texture combinaison not currently supported");
          break;
      }
    }
    iNext = u;
  }
  // Units beyond the last one programmed may still hold textures of an earlier draw, and the fixed
  // pipeline would go on applying them.
  for (unsigned int u = iNext; u < oCaps.iTextureUnits && u < Context::kMaxStages; ++u) pContext->SetTexture(u, 0, true);
  return true;
}

}  // namespace Veldra::EngineCore
