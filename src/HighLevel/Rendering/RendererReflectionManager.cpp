/*
 * Draws the mirrored and the seen-through images of reflectors into their render maps. Update
 * gathers the reflectors worth drawing, then hands each usable map to DrawImage, which sets up the
 * manager's one camera afresh for that image and has the renderer draw from it. Two pieces of
 * shared state are borrowed on the way: the renderer's view frustum, which Update loads before its
 * visibility tests and reloads after each reflector, and the render target's viewport, which
 * DrawImage resizes and puts back before returning.
 */
#include "HighLevel/Rendering/RendererReflectionManager.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectReflectorAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

float Smaller(float a, float b) { return a < b ? a : b; }

}  // namespace

RendererReflectionManager::~RendererReflectionManager() {
  if (pCamera) pCamera->Release();
}

bool RendererReflectionManager::Update() {
  Scene* pScene = pRenderer ? pRenderer->GetScene() : nullptr;
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  if (!pScene || !pDevice || !pDevice->IsInitialized()) return true;
  // Drawing a surface's image needs projected texture coordinates.
  if (!pDevice->GetCaps()->Has(GFXDevice::Caps::kTextureProjection)) return true;
  // With these two drivers the images are drawn vertically flipped; DrawImage switches the flip on
  // only for the length of its own scene.
  bool const bFlip = pDevice->GetDriver() == GFXDevice::kDriverDirect3D9 || pDevice->GetDriver() == GFXDevice::kDriverGX;
  Object* pViewer = pScene->GetActiveCamera();
  ObjectCameraAttributes* pViewerLens = pViewer ? pViewer->GetCameraAttributes() : nullptr;
  if (!pViewerLens) return true;
  // The camera is made once and kept for later frames. When the factory gives none, nothing is
  // drawn and the next Update tries again.
  if (!pCamera) {
    ObjectFactory* pFactory = Kernel::GetInstance()->GetObjectFactory();
    pCamera = pFactory ? pFactory->CreateObject(Object::kTypeCamera, 0) : nullptr;
    if (!pCamera || !pCamera->GetCameraAttributes()) return true;
  }
  // Must come before the loop over the reflectors: IsInFrustum there has to test against the
  // viewer's frustum.
  pRenderer->SetViewFrustum(pViewerLens->GetFrustum());
  GFXRenderTarget* T = pDevice->GetRenderTarget();
  if (!T) return true;
  GFXViewport const* pViewport = T->GetViewport();
  // Width over height of the viewport in pixels, since its sizes are fractions of the target: a
  // full viewport on 1920x1080 gives 1.78, one of half the width gives 0.89. A viewport without
  // height counts as square.
  float const fRatio = pViewport->fHeight > 0.0f
                           ? (T->GetWidth() * pViewport->fWidth) / (T->GetHeight() * pViewport->fHeight)
                           : 1.0f;

  aReflectors.RemoveAll(false);
  // The ocean's reflector is not one of the scene's objects: it is drawn whatever the view.
  if (pScene->HasOcean() && pScene->GetOcean().GetReflector()) aReflectors.Add(pScene->GetOcean().GetReflector());
  SceneObjectIterator oIterator(pScene);
  for (Object* p = oIterator.GetFirstObject(Object::kTypeReflector); p; p = oIterator.GetNextObject()) {
    if (!p->IsVisible() || Renderer::IsFadedOut(p) || !pRenderer->IsInFrustum(p)) continue;
    if (pRenderer->GetOcclusionManager()->IsOccluded(p)) continue;
    aReflectors.Add(p);
  }

  Vector3 const oEye = pViewer->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  for (unsigned int i = 0; i < aReflectors.GetCount(); ++i) {
    ObjectReflectorAttributes const* pReflector = aReflectors[i]->GetReflectorAttributes();
    if (!pReflector) continue;
    bool const bInFront = pReflector->GetPlane().ComputePointSide(oEye) == Plane::kSideFront;
    GFXRenderMap* pReflection = pReflector->GetReflectionRenderMap();
    if (bInFront && pReflection && pReflection->GetColorTexture()) {
      DrawImage(pViewer, pReflector, pReflection, false, fRatio, bFlip);
    }
    GFXRenderMap* pRefraction = pReflector->GetRefractionRenderMap();
    if (bInFront && pRefraction && pRefraction->GetColorTexture()) {
      DrawImage(pViewer, pReflector, pRefraction, true, fRatio, bFlip);
    }
    // Puts the viewer's frustum back after this reflector's images, so that the renderer is left
    // with the viewer's view when the loop ends.
    pRenderer->SetViewFrustum(pViewerLens->GetFrustum());
  }
  return true;
}

void RendererReflectionManager::DrawImage(Object* pViewer, ObjectReflectorAttributes const* pReflector,
                                          GFXRenderMap* pMap, bool bRefraction, float fViewRatio, bool bFlip) {
  GFXDevice* pDevice = pRenderer->GetDevice();
  GFXRenderTarget* T = pDevice->GetRenderTarget();
  GFXViewport* pViewport = T->GetViewport();

  // The target: the map itself where the device renders to textures, else the corner of the back
  // buffer the size of the map, copied afterwards.
  bool bRenderToTexture = false;
  if (pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) {
    pMap->AdjustSizeToFrameBuffer(pMap->GetDesiredWidth(), pMap->GetDesiredHeight());
    // When the device refuses the map's object, the flag stays false and the image takes the back
    // buffer route below, copy included.
    bRenderToTexture = pMap->GetColorTexture() && pMap->GetRenderToTextureObject() &&
                       pDevice->EnableRenderToTexture(pMap->GetRenderToTextureObject());
  } else {
    pMap->AdjustSizeToFrameBuffer(T->GetWidth(), T->GetHeight());
  }
  // Fetched only after the size adjustment and checked again, so the sizes below are those of the
  // adjusted texture. Leaving here must still undo the switch to the texture.
  GFXTexture* pColor = pMap->GetColorTexture();
  if (!pColor) {
    if (bRenderToTexture) pDevice->DisableRenderToTexture();
    return;
  }
  float const fSavedWidth = pViewport->fWidth, fSavedHeight = pViewport->fHeight;
  if (bRenderToTexture) {
    pViewport->fWidth = pViewport->fHeight = 1.0f;
  } else {
    // The fraction of the target that the map covers, at most all of it: a map 512 wide on a
    // target 1024 wide gives 0.5.
    pViewport->fWidth = Smaller(1.0f, pColor->GetWidth() * Math::InvIfNotNull(float(T->GetWidth())));
    pViewport->fHeight = Smaller(1.0f, pColor->GetHeight() * Math::InvIfNotNull(float(T->GetHeight())));
  }

  Plane oPlane = pReflector->GetPlane();
  Transform const& oViewer = pViewer->GetTransform();
  Vector3 const oEye = oViewer.GetTranslation(Transform::kSpaceGlobal);
  Transform& oCamera = pCamera->GetTransform();
  if (bRefraction) {
    // Negating both the normal and the distance keeps the same plane but turns it to face the
    // other way, so the clipping keeps the far side of the surface for the refraction and the near
    // side for the reflection.
    oPlane = Plane(-oPlane.GetNormal(), -oPlane.GetDistToOrigin());
    oCamera.SetTranslation(oEye, Transform::kSpaceGlobal);
    oCamera.SetRotation(oViewer.GetRotation(Transform::kSpaceGlobal), Transform::kSpaceGlobal);
  } else {
    Vector3 const n = oPlane.GetNormal();
    float const d = oPlane.ComputePointDistance(oEye);
    // Mirroring the three axes reverses their handedness, which no rotation can express. Negating
    // Y makes them a rotation again, and the direction is negated because a camera looks along its
    // own -Z.
    Vector3 X = oViewer.GetXAxis(Transform::kSpaceGlobal).Reflect(n);
    Vector3 Y = oViewer.GetYAxis(Transform::kSpaceGlobal).Reflect(n);
    Vector3 Z = oViewer.GetDirection(Transform::kSpaceGlobal).Reflect(n);
    X.Normalize();
    Y.Normalize();
    Z.Normalize();
    Quaternion q;
    q.SetAxis(X, -Y, -Z);
    // Twice the distance along the normal lands on the mirror point: with a floor at height 0 and
    // the eye at height 3, d is 3 and the camera stands at -3.
    oCamera.SetTranslation(oEye - n * (2.0f * d), Transform::kSpaceGlobal);
    oCamera.SetRotation(q, Transform::kSpaceGlobal);
  }
  pCamera->Update(true);
  ObjectCameraAttributes* pLens = pCamera->GetCameraAttributes();
  pLens->SetFov(pViewer->GetCameraAttributes()->GetFov());
  // A texture target is filled whole with aspect 1; the back buffer route uses the inverse of the
  // view's ratio, 0.5625 for 16:9.
  pLens->SetAspect(bRenderToTexture ? 1.0f : Math::InvIfNotNull(fViewRatio));
  pLens->SetClipMax(bRefraction ? pReflector->GetRefractionClipMax() : pReflector->GetReflectionClipMax());
  pDevice->SetClearColor(bRefraction ? pReflector->GetRefractionClearColor() : pReflector->GetReflectionClearColor());

  if (pDevice->BeginScene(true)) {
    pDevice->EnableVerticalFlip(bFlip);
    pDevice->SetFogDensity(bRefraction ? pReflector->GetRefractionFogDensity() : pReflector->GetReflectionFogDensity(),
                           pLens->GetClipMin(), pLens->GetClipMax());
    pDevice->SetFogColor(bRefraction ? pReflector->GetRefractionFogColor() : pReflector->GetReflectionFogColor());
    float const fLevel =
        bRefraction ? pReflector->GetRefractionHeightFogLevel() : pReflector->GetReflectionHeightFogLevel();
    pDevice->SetHeightFogLevel(fLevel);
    bool const bHeightFog =
        bRefraction ? pReflector->GetRefractionUseHeightFog() : pReflector->GetReflectionUseHeightFog();
    // The lens holds the map only while the view is drawn. It is cleared afterwards because the
    // camera outlives this image and serves the next one.
    pLens->SetRenderMap(pMap);
    pRenderer->DrawReflectedView(pCamera, oPlane, bRefraction, bHeightFog, fLevel);
    pLens->SetRenderMap(nullptr);
    pDevice->EnableVerticalFlip(false);
    pDevice->EndScene();
    // The copy waits for the end of the scene, when the corner of the back buffer holds the
    // finished image.
    if (!bRenderToTexture) T->CopyToTexture(pColor);
  }
  if (bRenderToTexture) pDevice->DisableRenderToTexture();
  // Reached whether or not the scene began, as the viewport belongs to the render target and later
  // drawing relies on its old size.
  pViewport->fWidth = fSavedWidth;
  pViewport->fHeight = fSavedHeight;
}

}  // namespace Veldra::EngineCore
