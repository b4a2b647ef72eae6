// The renderer object: its managers, its internal resources and its lifetime.

#include "HighLevel/Rendering/Renderer.h"

#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Takes the pointer by reference so that it can be nulled: a second call then does nothing, and
// CreateInternalResources sees the resource as missing.
template <typename T>
void ReleaseResource(T*& pResource) {
  if (pResource) pResource->Release();
  pResource = nullptr;
}

}  // namespace

Renderer::Renderer(GFXDevice* pDevice) : pDevice(pDevice) {
  CreateInternalResources();
  // The mode is tested first, so outside the editor nothing is allocated and the pointer keeps its
  // null default.
  if (Kernel::GetInstance()->GetMode() == Kernel::kModeEditor && NewObject(pEditionManager)) {
    pEditionManager->SetRenderer(this);
  }
  oEffectManager.SetRenderer(this);
  oShadowManager.SetRenderer(this);
  oHUDManager.SetRenderer(this);
  oOcclusionManager.SetRenderer(this);
  oReflectionManager.SetRenderer(this);
}

// Member managers are destroyed after this body, so the internal resources are already released
// and their pointers null when the managers' destructors run.
Renderer::~Renderer() {
  DestroyInternalResources();
  DeleteObject(pEditionManager);
}

// Each resource is made only while its pointer is null, so a repeated call fills in just what is
// missing. The assignment inside each condition also skips the settings when creation fails.
void Renderer::CreateInternalResources() {
  if (!pDefaultMaterial && (pDefaultMaterial = GFXMaterial::CreateTemporary())) {
    // Colours are packed as red, green, blue, alpha from the high byte down, so this is opaque
    // magenta and 0x000000FF below is opaque black.
    pDefaultMaterial->SetEmissive(GFXColor(0xFF00FFFFu));
  }
  if (!pOutlineMaterial && (pOutlineMaterial = GFXMaterial::CreateTemporary())) {
    pOutlineMaterial->SetDiffuse(GFXColor(0x000000FFu));
  }
  if (!pGeometryMaterial) pGeometryMaterial = GFXMaterial::CreateTemporary();
  if (!pTerrainMaterial) pTerrainMaterial = GFXMaterial::CreateTemporary();
  if (!pSkyBoxMaterial && (pSkyBoxMaterial = GFXMaterial::CreateTemporary())) {
    // Only the emissive colour is non-black, so the scene's lights add nothing to the sky.
    pSkyBoxMaterial->SetEmissive(GFXColor(0x7F7F7FFFu));
    pSkyBoxMaterial->SetAmbient(GFXColor(0x000000FFu));
    pSkyBoxMaterial->SetDiffuse(GFXColor(0x000000FFu));
    pSkyBoxMaterial->SetSpecular(GFXColor(0x000000FFu));
    // Clamping keeps texture filtering from wrapping to the opposite edge, which would show as
    // seams where the cube's faces meet.
    pSkyBoxMaterial->SetTextureAddressingMode(GFXMaterial::kTextureAddressingModeClamp);
    pSkyBoxMaterial->SetTextureFilteringMode(GFXMaterial::kTextureFilteringModeLinearNoBias);
    pSkyBoxMaterial->SetTextureEffectType(GFXMaterial::kTextureEffectTypeBaseOnly);
    // The box is small and surrounds the camera; if it wrote depth, it would hide scenery lying
    // beyond its faces.
    pSkyBoxMaterial->SetUseDepthWrite(false);
    pSkyBoxMaterial->SetUseFog(false);
    // The camera looks at the cube from inside, so its faces must not be culled by their winding.
    pSkyBoxMaterial->SetDoubleSided(true);
  }
  if (!pOceanMaterial) pOceanMaterial = GFXMaterial::CreateTemporary();
  if (!pSkyBoxMesh) {
    ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
    // Without a factory or a mesh the pointer stays null and the cube is not generated.
    if (pFactory) pSkyBoxMesh = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
    if (pSkyBoxMesh) GFXMeshGenerator::GetInstance()->GenerateVRCube(pSkyBoxMesh, Vector3(10.0f, 10.0f, 10.0f));
  }
  CreateBatchingBuffers();
}

bool Renderer::CreateBatchingBuffers() {
  GFXDevice::Caps const* pCaps = pDevice ? pDevice->GetCaps() : nullptr;
  // A missing device or missing capabilities count as no reversed layouts. CreateInternalResources
  // ignores the result, so construction goes on when the buffers cannot be made.
  return oBatcher.CreateBuffers(pCaps && pCaps->Has(GFXDevice::Caps::kReversedVertexLayouts));
}

void Renderer::DestroyInternalResources() {
  ReleaseResource(pDefaultMaterial);
  ReleaseResource(pOutlineMaterial);
  ReleaseResource(pGeometryMaterial);
  ReleaseResource(pTerrainMaterial);
  ReleaseResource(pSkyBoxMaterial);
  ReleaseResource(pOceanMaterial);
  ReleaseResource(pSkyBoxMesh);
  DestroyBatchingBuffers();
}

void Renderer::SortRenderInfos(Array<RenderInfo>& aOpaque, Array<RenderInfo>& aTranslucent) const {
  // The material-first order is a capability flag neither back end sets.
  RenderInfo::Sort(aOpaque, RenderInfo::DistanceFirst);
  // Blending needs whatever lies behind a translucent surface to be in the target already, hence
  // far to near within a priority.
  RenderInfo::Sort(aTranslucent, RenderInfo::BackToFront);
}

}  // namespace Veldra::EngineCore
