// The vertex pipeline of a draw: the device's state turned into the VPUConfig of the vertex program
// key, the choice of where skinning runs, the vertex program's own parameters (height fog, skin
// matrices), the streams, and the generic vertex program of the key made current.
//
// The texture-generation and texture-matrix fields of the record belong to the texture-stage setup,
// which runs before; they are read here, never written.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

// Skin matrices a vertex program can address at most, and the local parameters the generated
// program keeps for itself besides them.
constexpr unsigned int kMaxProgramSkinMatrices = 64;
constexpr unsigned int kProgramOwnParameters = 32;

}  // namespace

bool GFXDevice::SetupVPUConfig() {
  VPUConfig& c = oVPUConfig;
  GFXMaterial const* m = pMaterial;
  unsigned int const D = aPassDirLights.GetCount();
  unsigned int const P = aPassPntLights.GetCount();
  bool const bLights = D + P > 0;
  bool const bShadowPass = (iPassFlags & kPassInShadow) != 0;
  bool const bColors = pColorSource && pColorSource->HasColorInfos();

  c.iDirLights = static_cast<unsigned char>(bLights ? D : 0);
  c.iPntLights = static_cast<unsigned char>(bLights ? P : 0);
  c.bVertexColor = m && m->IsPreLightingReceiver() && m->GetPreLightingType() == GFXMaterial::kPreLightingTypeVertexColors &&
                   !bAdditionalLightPass && !bShadowPass && bColors;
  c.bVertexAlpha = m && m->GetTextureEffectType() == GFXMaterial::kTextureEffectTypeVertexAlpha && bColors;
  c.bPerPixelLighting = bLights && bUseFragmentPrograms && m && m->UsePerPixelDynLighting() && bPerPixelLighting;
  c.bNormalMapping = c.bPerPixelLighting && pTangentSource && (m->HasNormalMap() || apOverriddenMaps[2]);
  c.bLightMap = m && m->IsPreLightingReceiver() && m->GetPreLightingType() == GFXMaterial::kPreLightingTypeLightmap &&
                !bAdditionalLightPass && !bShadowPass && pLightMap && pLightMapSource && oCaps.iTextureUnits > 1;
  // A density that is not a number is not above 0.
  c.bFog = bFogEnabled && aFogDensity[0] > 0.0f;
  c.bHeightFog = c.bFog && bHeightFogEnabled;
  c.bSecondTexCoord = pVertexSource && pVertexSource->HasTexCoordInfos(1);
  c.bOutputNormal = m && (m->UseFresnelOpacity() || (m->GetFresnel().GetA() > 0 && !bAdditionalLightPass));
  c.bShadowPass = bShadowPass;
  c.bShadowNormalAttenuation = bShadowPass && bShadowNormalAttenuation;

  if (!pVertexSource || !pVertexSource->HasSkinningInfos()) {
    c.iSkinWeights = 0;
    bSkinningNeeded = bSkinningInProgram = false;
    return true;
  }
  bSkinningNeeded = true;
  unsigned int const iMatrices = aSkinMatrices.GetCount();
  bSkinningInProgram = bUseVertexPrograms && iMatrices <= kMaxProgramSkinMatrices &&
                       3 * iMatrices + kProgramOwnParameters < oCaps.oVertexProgram.iLocalParameters;
  c.iSkinWeights = bSkinningInProgram ? pVertexSource->GetSkinningMaxWeights() : 0;
  return true;
}

bool GFXDevice::SetupVPU() {
  SetupVPUConfig();
  if (bUseVertexPrograms) return SetupVPU_PFP();
  return SetupVPU_FFP();
}

bool GFXDevice::SetupVPU2() { return bUseVertexPrograms ? SetupVPU2_PFP() : SetupVPU2_FFP(); }

bool GFXDevice::SetupVPU_PFP() {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  if (oVPUConfig.bHeightFog && pContext) {
    // The model matrix's row that a dot product with the object-space position turns into the
    // world height, and the fog's level.
    float const* m = oModelMatrix;
    pContext->SetVertexProgramParameter(0, m[1], m[5], m[9], m[13]);
    pContext->SetVertexProgramParameter(1, fHeightFogLevel, 0.0f, 0.0f, 0.0f);
  }
  if (bSkinningNeeded) {
    if (bSkinningInProgram) {
      SetupVPU_SkinningVP();
    } else if (!SetupVPU_SkinningC(SkinnedNormalsRead())) {
      return false;
    }
  }
  SetupVPU_Streams();
  return true;
}

bool GFXDevice::SetupVPU_FFP() {
  if (bSkinningNeeded && !SetupVPU_SkinningC(SkinnedNormalsRead())) return false;
  SetupVPU_Streams();
  return true;
}

bool GFXDevice::SkinnedNormalsRead() const {
  // A shadow receiver's attenuation reads its normals though the shadow pass has no lights; left
  // unblended they would be whatever the skinning buffer's range last held.
  return oVPUConfig.iDirLights + oVPUConfig.iPntLights > 0 || oVPUConfig.bShadowNormalAttenuation;
}

bool GFXDevice::SetupVPU_SkinningVP() {
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) {
    for (unsigned int i = 0; i < aSkinMatrices.GetCount(); ++i) {
      float const* m = *aSkinMatrices[i];
      for (unsigned int r = 0; r < 3; ++r) {
        pContext->SetVertexProgramParameter(2 + 3 * i + r, m[r], m[r + 4], m[r + 8], m[r + 12]);
      }
    }
  }
  bSkinningInProgram = true;
  return true;
}

bool GFXDevice::SetupVPU2_PFP() {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  unsigned int const iKey = GetGenericVertexProgramID(oVPUConfig);
  VertexProgram const* pProgram = oGenericVertexPrograms.Get(iKey);
  if (!pProgram && CreateGenericVertexProgram(iKey)) pProgram = oGenericVertexPrograms.Get(iKey);
  if (!pProgram) {
    if (pContext) pContext->SetVertexProgram(0);
    return false;
  }
  if (pContext) pContext->SetVertexProgram(pProgram->iDeviceID);
  // No back end here offers linked programs, so their map is never filled.
  if (oCaps.Has(Caps::kLinkedPrograms)) {
    return oGenericLinkedPrograms.Contains(GetLinkedProgramID(iKey, GetGenericFragmentProgramID(oFPUConfig)));
  }
  return true;
}

}  // namespace Veldra::EngineCore
