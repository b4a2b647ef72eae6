// The scene's ocean, drawn once per view of display modes 0 and 3 after the opaque shapes: its mesh
// moved to the ocean's origin, through the device's ocean set-up with the reflector's images and
// the scene's ocean settings. Reflection and refraction images never show the ocean itself.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

GFXTexture* ColourTextureOf(GFXRenderMap* pMap) { return pMap ? pMap->GetColorTexture() : nullptr; }

}  // namespace

bool Renderer::DrawOcean(Object* /*pCamera*/, bool /*bMain*/) {
  if (!pScene || !pScene->HasOcean() || bDrawingReflection || bDrawingRefraction) return true;
  SceneOcean const& o = pScene->GetOcean();
  GFXMesh* pMesh = o.GetMeshInstance()->GetMesh();
  if (!pMesh) return true;
  pDevice->SetDepthBufferAcces(true, true);
  pDevice->RemoveAllSkinMatrices();
  pDevice->EnableFog(false);
  pDevice->RemoveAllLights();
  pDevice->RemoveAllProjectors();
  Matrix44 oModel, oModelInv;
  oModel.CreateTranslation(o.GetOrigin());
  oModelInv.CreateTranslation(-o.GetOrigin());
  pDevice->SetModelMatrix(oModel, &oModelInv);
  if (pOceanMaterial) {
    pOceanMaterial->SetTextureEffectType(static_cast<GFXMaterial::TextureEffectType>(0));
    pOceanMaterial->SetEmissive(GFXColor(0x000000FFu));
    pOceanMaterial->SetAmbient(GFXColor(0x000000FFu));
    pOceanMaterial->SetDiffuse(GFXColor(0x808080FFu));
    pOceanMaterial->SetSpecular(GFXColor(0x808080FFu));
    pOceanMaterial->SetUseDepthWrite(true);
    pOceanMaterial->SetPreLightingReceiver(true);
    pOceanMaterial->SetPreLightingType(GFXMaterial::kPreLightingTypeVertexColors);
    pOceanMaterial->SetBaseMapAlphaMode(static_cast<GFXMaterial::TextureAlphaMode>(3));
  }
  pDevice->SetMaterial(pOceanMaterial);

  Object* pReflector = o.GetReflector();
  ObjectReflectorAttributes const* pAttributes = pReflector ? pReflector->GetReflectorAttributes() : nullptr;
  GFXTexture* pReflection = pAttributes ? ColourTextureOf(pAttributes->GetReflectionRenderMap()) : nullptr;
  GFXTexture* pRefraction = pAttributes ? ColourTextureOf(pAttributes->GetRefractionRenderMap()) : nullptr;
  for (unsigned int i = 0; i < pMesh->GetSubsetCount(); ++i) {
    GFXMeshSubset* pSubset = pMesh->GetSubsetAt(i);
    SetupSkinning(pMesh, o.GetMeshInstance(), pSubset);
    pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
    GFXVertexBuffer* pVB = pSubset->GetVB();
    pDevice->SetVertexSource(pVB);
    // The coarsest level whose threshold is still above one.
    GFXIndexBuffer* pIB = pSubset->GetIB();
    for (unsigned int k = 0; k < pSubset->GetLODCount() && pSubset->GetLODScreenSize(k) > 1.0f; ++k) {
      pIB = pSubset->GetIB(k + 1);
    }
    pDevice->SetIndexSource(pIB);
    pDevice->SetColorSource(pVB && pVB->HasColorInfos() ? pVB : nullptr);
    pDevice->SetTangentSource(nullptr);
    pDevice->SetLightMapSource(nullptr);
    pDevice->DrawOcean(o.GetReflectionColor(), pReflection, pRefraction, o.GetNormalMap(), o.GetNormalMapTiling(),
                       o.GetFoamMap(), o.GetFoamMapTiling(), o.GetWavesAmplitude(), o.GetReflectionNoiseScale(),
                       o.GetRefractionNoiseScale(), o.GetFresnelPower(), o.GetFresnelBias(),
                       o.GetFullReflectionDistance(), false);
  }
  // Marked seen as every drawn mesh is: what animates a mesh skips those not drawn lately.
  if (Timer const* pTimer = Kernel::GetInstance()->GetMainTimer()) {
    o.GetMeshInstance()->SetLastRenderTime(pTimer->GetElapsed());
  }
  pDevice->SetMaterial(nullptr);
  return true;
}

}  // namespace Veldra::EngineCore
