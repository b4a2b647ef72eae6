// The passes behind and in front of everything: the scene's background texture stretched over the
// target (main views only), the sky box around the camera, drawn first without depth so that the
// scene covers it, and once a frame after the HUD the effect manager's mask bands.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"

namespace Veldra::EngineCore {

namespace {

// The scene's face drawn by each subset of the sky box cube.
constexpr SceneRenderSettings::SkyBoxFace kSubsetFaces[6] = {
    SceneRenderSettings::kSkyBoxNegativeZ, SceneRenderSettings::kSkyBoxPositiveX, SceneRenderSettings::kSkyBoxPositiveZ,
    SceneRenderSettings::kSkyBoxNegativeX, SceneRenderSettings::kSkyBoxPositiveY, SceneRenderSettings::kSkyBoxNegativeY};

}  // namespace

bool Renderer::DrawBackgroundTexture(Object*) {
  SceneRenderSettings const& oSettings = pScene->GetRenderSettings();
  GFXTexture* pTexture = oSettings.GetBackgroundTexture();
  if (!pTexture) return false;
  Matrix44 oView, oViewInv, oProj;
  pDevice->GetViewMatrix(oView);
  pDevice->GetViewMatrixInv(oViewInv);
  pDevice->GetProjMatrix(oProj);
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(false, false);
  if (pDevice->Draw2DBegin(false)) {
    Vector2 const& oOffset = oSettings.GetBackgroundTextureUVOffset();
    Vector2 const& oScale = oSettings.GetBackgroundTextureUVScale();
    pDevice->Draw2DRectangle(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), 0.0f, true, GFXColor(0x808080FFu), 0, pTexture,
                             0.0f, 0.0f, 0.0f, 0.0f, oOffset.x, oOffset.y, oScale.x, oScale.y,
                             oSettings.GetBackgroundTextureWrapU(), oSettings.GetBackgroundTextureWrapV(),
                             oSettings.GetBackgroundTextureFilteringMode());
    pDevice->Draw2DEnd();
  }
  pDevice->SetViewMatrix(oView, &oViewInv);
  pDevice->SetProjMatrix(oProj);
  return true;
}

bool Renderer::DrawSkyBox(Object* pCamera) {
  SceneRenderSettings const& oSettings = pScene->GetRenderSettings();
  bool bAny = false;
  for (SceneRenderSettings::SkyBoxFace eFace : kSubsetFaces) bAny = bAny || oSettings.GetSkyBoxTexture(eFace);
  if (!bAny) return false;
  if (!pSkyBoxMesh || !pSkyBoxMaterial || pSkyBoxMesh->GetSubsetCount() < 6) return true;

  Matrix44 oSavedProj;
  pDevice->GetProjMatrix(oSavedProj);
  // The camera's plain projection: a reflection's oblique near plane must not cut the sky.
  pDevice->SetProjMatrix(pCamera->GetCameraAttributes()->GetProjMatrix());
  Matrix44 oModel, oModelInv;
  oModel.CreateTranslation(pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal));
  oModelInv.SetInverse(oModel);
  pDevice->SetModelMatrix(oModel, &oModelInv);
  pSkyBoxMaterial->SetEmissive(oSettings.GetSkyBoxColor());
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(false, false);
  pDevice->SetColorSource(nullptr);
  pDevice->SetTangentSource(nullptr);
  pDevice->SetLightMapSource(nullptr);
  pDevice->SetLightMap(nullptr);
  pDevice->EnableFog(pSkyBoxMaterial->UseFog());
  // The sky takes its own colour, not the overrides another draw left, nor a new device's, whose
  // opaque black emissive at full weight would draw the first frame's sky black.
  pDevice->ResetMaterialOverrides();
  for (unsigned int j = 0; j < 6; ++j) {
    GFXTexture* pTexture = oSettings.GetSkyBoxTexture(kSubsetFaces[j]);
    if (!pTexture) continue;
    GFXMeshSubset* pSubset = pSkyBoxMesh->GetSubsetAt(j);
    pSkyBoxMaterial->SetBaseMap(pTexture);
    pDevice->SetMaterial(pSkyBoxMaterial);
    pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
    pDevice->SetVertexSource(pSubset->GetVB());
    pDevice->SetIndexSource(pSubset->GetIB());
    pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f);
  }
  pDevice->SetMaterial(nullptr);
  pDevice->SetProjMatrix(oSavedProj);
  return true;
}

bool Renderer::DrawMask() {
  RendererEffectManager::MaskMode const eMode = oEffectManager.GetMaskMode();
  if (!pDevice->Draw2DBegin(false)) return true;
  GFXColor const oBlack(0x000000FFu);
  auto fBand = [&](Vector2 const& a, Vector2 const& b) {
    pDevice->Draw2DRectangle(a, b, 0.0f, true, oBlack, 0, nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1, 1,
                             1);
  };
  if (eMode == RendererEffectManager::kMaskModeHorizontal) {
    fBand(Vector2(-1.0f, 0.8f), Vector2(1.0f, 1.0f));
    fBand(Vector2(-1.0f, -1.0f), Vector2(1.0f, -0.8f));
  } else if (eMode == RendererEffectManager::kMaskModeVertical) {
    fBand(Vector2(-1.0f, -1.0f), Vector2(-0.8f, 1.0f));
    fBand(Vector2(0.8f, -1.0f), Vector2(1.0f, 1.0f));
  }
  pDevice->Draw2DEnd();
  return true;
}

}  // namespace Veldra::EngineCore
