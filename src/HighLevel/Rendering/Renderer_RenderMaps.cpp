// Views drawn besides the main one: the render maps of the scene's visible cameras, drawn before the
// frame begins; the special views of the active camera (four quarter views, a cube face, a tile of
// the view, an image of any size assembled tile by tile into a pixel buffer); the reflected and
// refracted views the reflection manager draws into its surfaces' maps; and the overlay movie shown
// instead of the scene. Each restores the viewport, camera and device state it changes.
//
// An image drawn in tiles answers false when a tile cannot be drawn, rather than handing back an
// image with a hole in it as a success. Each tile shows the region of the view that falls on its
// pixels of the image, so the image is the view at the image's size whatever the target's size.

#include <cmath>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kPi = 3.14159265358979f;

float Smaller(float a, float b) { return a < b ? a : b; }

// Whether the buffer has room for every pixel of an image of the size, counted in 64 bits so that a
// huge image cannot wrap to a size a small buffer holds. A buffer's pixels take at most 4 GiB, and a
// buffer whose pixels could not be had holds none whatever its count.
bool HoldsImage(GFXPixelBuffer* pBuffer, unsigned short iWidth, unsigned short iHeight, unsigned int iPixelSize) {
  unsigned long long const iPixels = static_cast<unsigned long long>(iWidth) * iHeight;
  if (iPixels == 0) return true;
  if (iPixels > pBuffer->GetPixelCount() || iPixels * iPixelSize > 0xFFFFFFFFull) return false;
  if (!pBuffer->Lock(GFXPixelBuffer::kLockModeWrite, 0, 0)) return false;
  pBuffer->Unlock();
  return true;
}

// The drawn image, bottom row first, by the device's back end; none for a back end without a copy.
bool CopyImage(GFXDevice const* pDevice, GFXRenderTarget* T, GFXPixelBuffer* pBuffer, unsigned short iWidth,
               unsigned short iHeight) {
  switch (pDevice->GetDriver()) {
    case GFXDevice::kDriverOpenGL: return T->CopyToPixelBuffer_GL(pBuffer, 0, 0, iWidth, iHeight);
    case GFXDevice::kDriverDirect3D9: return T->CopyToPixelBuffer_D3D(pBuffer, 0, 0, iWidth, iHeight);
    default: return false;
  }
}

}  // namespace

bool Renderer::PrepareRenderMaps() {
  if (!pScene || !pDevice || !pDevice->IsInitialized()) return true;
  GFXRenderTarget* T = pDevice->GetRenderTarget();
  if (!T) return true;
  bool const bFlip = pDevice->GetDriver() == GFXDevice::kDriverDirect3D9 || pDevice->GetDriver() == GFXDevice::kDriverGX;
  SceneObjectIterator oIterator(pScene);
  for (Object* C = oIterator.GetFirstObject(Object::kTypeCamera); C; C = oIterator.GetNextObject()) {
    ObjectCameraAttributes* pAttributes = C->GetCameraAttributes();
    GFXRenderMap* R = pAttributes ? pAttributes->GetRenderMap() : nullptr;
    if (!R || !C->IsVisible() || !R->GetColorTexture()) continue;
    R->AdjustSizeToFrameBuffer(T->GetWidth(), T->GetHeight());
    bool const bRenderToTexture = R->GetDepthTexture() && R->GetColorTexture() &&
                                  pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects) &&
                                  pDevice->EnableRenderToTexture(R->GetRenderToTextureObject());
    GFXViewport& oViewport = *T->GetViewport();
    float const fSavedWidth = oViewport.fWidth, fSavedHeight = oViewport.fHeight;
    float const fSavedAspect = pAttributes->GetAspect();
    if (bRenderToTexture) {
      oViewport.fWidth = oViewport.fHeight = 1.0f;
      pAttributes->SetAspect(T->GetWidth() * fSavedAspect * Math::InvIfNotNull(static_cast<float>(T->GetHeight())));
    } else {
      GFXTexture const* pColor = R->GetColorTexture();
      oViewport.fWidth = Smaller(1.0f, pColor->GetWidth() * Math::InvIfNotNull(static_cast<float>(T->GetWidth())));
      oViewport.fHeight = Smaller(1.0f, pColor->GetHeight() * Math::InvIfNotNull(static_cast<float>(T->GetHeight())));
    }
    if (pDevice->BeginScene(true)) {
      pDevice->EnableVerticalFlip(bFlip);
      Draw(C, nullptr);
      pDevice->EnableVerticalFlip(false);
      pDevice->EndScene();
      if (!bRenderToTexture) T->CopyToTexture(R->GetColorTexture());
    }
    if (bRenderToTexture && pDevice->GetDriver() == GFXDevice::kDriverOpenGL) pDevice->DisableRenderToTexture_GL();
    oViewport.fWidth = fSavedWidth;
    oViewport.fHeight = fSavedHeight;
    pAttributes->SetAspect(fSavedAspect);
  }
  return true;
}

void Renderer::DrawReflectedView(Object* pCamera, Plane const& oPlane, bool bRefraction, bool bHeightFogOn,
                                 float fHeightFog) {
  bHeightFog = bHeightFogOn;
  fHeightFogLevel = fHeightFog;
  (bRefraction ? bDrawingRefraction : bDrawingReflection) = true;
  // The caller gave the device the surface's own fog.
  bFogDisabled = true;
  Draw(pCamera, &oPlane);
  bDrawingReflection = false;
  bDrawingRefraction = false;
  bFogDisabled = false;
}

bool Renderer::DrawPanoramic(Scene* pFrameScene, bool) {
  Object* C = pFrameScene ? pFrameScene->GetActiveCamera() : nullptr;
  GFXRenderTarget* T = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!C || !C->GetCameraAttributes() || !T) return false;
  ObjectCameraAttributes* pAttributes = C->GetCameraAttributes();
  GFXViewport const oSaved = *T->GetViewport();
  Transform& oTransform = C->GetTransform();
  Quaternion const R0 = oTransform.GetRotation(Transform::kSpaceGlobal);
  float const fFov = pAttributes->GetFov();
  Quaternion Y = R0;
  Y.x = 0.0f;
  Y.z = 0.0f;
  Y.Normalize();
  bool bAny = false;
  for (unsigned int b = 0; b < 4; ++b) {
    *T->GetViewport() = GFXViewport(0.25f * b, 0.0f, 0.25f, 1.0f);
    Quaternion q;
    q.SetAngles(0.0f, b * kPi / 2.0f, 0.0f);
    q *= Y;
    oTransform.SetRotation(q, Transform::kSpaceGlobal);
    pAttributes->SetFov(std::atan(4.0f * T->GetHeight() * Math::InvIfNotNull(static_cast<float>(T->GetWidth()))));
    bAny = Draw(pFrameScene, b == 0) || bAny;
  }
  oTransform.SetRotation(R0, Transform::kSpaceGlobal);
  pAttributes->SetFov(fFov);
  *T->GetViewport() = oSaved;
  return bAny;
}

bool Renderer::DrawCubeFace(Scene* pFrameScene, unsigned char iFace, bool bClear) {
  Object* C = pFrameScene ? pFrameScene->GetActiveCamera() : nullptr;
  GFXRenderTarget* T = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!C || !C->GetCameraAttributes() || !T || iFace > 5) return false;
  ObjectCameraAttributes* pAttributes = C->GetCameraAttributes();
  GFXViewport const oSaved = *T->GetViewport();
  Transform& oTransform = C->GetTransform();
  Quaternion const R0 = oTransform.GetRotation(Transform::kSpaceGlobal);
  float const fFov = pAttributes->GetFov();
  *T->GetViewport() = GFXViewport(0.0f, 0.0f, 1.0f, 1.0f);
  static constexpr float kAngles[6][2] = {{0, 0}, {0, kPi / 2}, {0, kPi}, {0, -kPi / 2}, {kPi / 2, 0}, {-kPi / 2, 0}};
  Quaternion q;
  q.SetAngles(kAngles[iFace][0], kAngles[iFace][1], 0.0f);
  oTransform.SetRotation(q, Transform::kSpaceGlobal);
  pAttributes->SetFov(0.7853982f);
  bool const bDrawn = Draw(pFrameScene, bClear);
  oTransform.SetRotation(R0, Transform::kSpaceGlobal);
  pAttributes->SetFov(fFov);
  *T->GetViewport() = oSaved;
  return bDrawn;
}

bool Renderer::DrawTile(Scene* pFrameScene, float x0, float y0, float x1, float y1, bool bClear) {
  Object* C = pFrameScene ? pFrameScene->GetActiveCamera() : nullptr;
  GFXRenderTarget* T = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!C || !C->GetCameraAttributes() || !T) return false;
  ObjectCameraAttributes* pAttributes = C->GetCameraAttributes();
  GFXViewport const oSaved = *T->GetViewport();
  pDevice->SetTileOffsetAndScale(Vector2(x0, y0), Vector2(x1 - x0, y1 - y0));
  *T->GetViewport() = GFXViewport(0.0f, 0.0f, 1.0f, 1.0f);
  pAttributes->SetTileMin(Vector2(x0, y0));
  pAttributes->SetTileMax(Vector2(x1, y1));
  bool const bDrawn = Draw(pFrameScene, bClear);
  pAttributes->SetTileMin(Vector2(0.0f, 0.0f));
  pAttributes->SetTileMax(Vector2(1.0f, 1.0f));
  *T->GetViewport() = oSaved;
  pDevice->SetTileOffsetAndScale(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
  return bDrawn;
}

bool Renderer::DrawToPixelBuffer(Scene* pFrameScene, unsigned short iWidth, unsigned short iHeight,
                                 GFXPixelBuffer* pBuffer) {
  GFXRenderTarget* T = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!T || !pBuffer) return false;
  unsigned short const W = T->GetWidth(), H = T->GetHeight();
  // A target without pixels draws nothing, and would make the tile count infinite.
  if (!W || !H) return false;
  GFXPixelBuffer::PixelFormat const eFormat = pBuffer->GetPixelFormat();
  unsigned int const iPixelSize =
      (eFormat == GFXPixelBuffer::kPixelFormatRGB || eFormat == GFXPixelBuffer::kPixelFormatBGR) ? 3 : 4;
  if (!HoldsImage(pBuffer, iWidth, iHeight, iPixelSize)) {
    Log::ErrorF(kLogCategoryRendering,
                "Renderer::DrawToPixelBuffer ( ) failed : a pixel buffer of %u pixels cannot hold a %ux%u image",
                pBuffer->GetPixelCount(), unsigned(iWidth), unsigned(iHeight));
    return false;
  }
  GFXViewport const oSaved = *T->GetViewport();
  bool bResult = false;
  if (iWidth <= W && iHeight <= H) {
    *T->GetViewport() = GFXViewport(0.0f, 0.0f, iWidth * Math::InvIfNotNull(float(W)), iHeight * Math::InvIfNotNull(float(H)));
    if (Draw(pFrameScene, true)) bResult = CopyImage(pDevice, T, pBuffer, iWidth, iHeight);
    *T->GetViewport() = oSaved;
    return bResult;
  }
  auto const Tiles = [](unsigned short iSize, unsigned short iTarget) {
    return static_cast<unsigned short>(Math::GetNearestInteger(float(iSize) / float(iTarget) + 0.5f));
  };
  unsigned short const nx = Tiles(iWidth, W), ny = Tiles(iHeight, H);
  GFXPixelBuffer* pTile = nullptr;
  if (!GFXPixelBuffer::Create(static_cast<unsigned int>(W) * H, eFormat, pTile)) return false;
  *T->GetViewport() = GFXViewport(0.0f, 0.0f, 1.0f, 1.0f);
  // Each tile fills the target, but the view keeps the image's proportions.
  Object* C = pFrameScene ? pFrameScene->GetActiveCamera() : nullptr;
  ObjectCameraAttributes* pAttributes = C ? C->GetCameraAttributes() : nullptr;
  float const fSavedAspect = pAttributes ? pAttributes->GetAspect() : 0.0f;
  if (pAttributes) pAttributes->SetAspect(fSavedAspect * (float(iHeight) * W) / (float(iWidth) * H));
  bResult = true;
  for (unsigned int tx = 0; tx < nx && bResult; ++tx) {
    for (unsigned int ty = 0; ty < ny && bResult; ++ty) {
      if (pFrameScene && pFrameScene->GetRenderSettings().GetBloomExposure() > 0.000001f) {
        // Every tile starts with fresh bloom history.
        T->EnableFSFXSupport(false);
        T->EnableFSFXSupport(true);
      }
      // The tile's part of the view in the image's own pixels, so that an image whose size is not a
      // multiple of the target's shows the whole view unstretched; the last tiles reach past it.
      float const fx = float(W) / float(iWidth), fy = float(H) / float(iHeight);
      // A tile that cannot be drawn would leave a hole in an image answered as good.
      if (!DrawTile(pFrameScene, tx * fx, ty * fy, (tx + 1) * fx, (ty + 1) * fy, true)) {
        bResult = false;
        break;
      }
      if (!CopyImage(pDevice, T, pTile, W, H)) {
        bResult = false;
      }
      if (pBuffer->Lock(GFXPixelBuffer::kLockModeWrite, 0, 0)) {
        if (pTile->Lock(GFXPixelBuffer::kLockModeRead, 0, 0)) {
          unsigned char* pTo = pBuffer->GetLockedData(0);
          unsigned char const* pFrom = pTile->GetLockedData(0);
          for (unsigned int r = 0; r < H; ++r) {
            unsigned int const Y = ty * H + r;
            if (Y >= iHeight) break;
            for (unsigned int c = 0; c < W; ++c) {
              unsigned int const X = tx * W + c;
              if (X >= iWidth) break;
              for (unsigned int k = 0; k < iPixelSize; ++k) {
                pTo[(static_cast<size_t>(Y) * iWidth + X) * iPixelSize + k] = pFrom[(static_cast<size_t>(r) * W + c) * iPixelSize + k];
              }
            }
          }
          pTile->Unlock();
        }
        pBuffer->Unlock();
      }
    }
  }
  pTile->Release();
  if (pAttributes) pAttributes->SetAspect(fSavedAspect);
  *T->GetViewport() = oSaved;
  return bResult;
}

void Renderer::DrawOverlayMovie(MOVMovie* pMovie) {
  GFXRenderTarget* T = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!T) return;
  GFXViewport const oSaved = *T->GetViewport();
  *T->GetViewport() = GFXViewport(0.0f, 0.0f, 1.0f, 1.0f);
  if (pDevice->Draw2DBegin(false)) {
    pDevice->SetColorBufferAcces(true);
    pDevice->SetDepthBufferAcces(false, false);
    pDevice->Draw2DRectangle(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), 0.0f, true, GFXColor(0x000000FFu), 0, nullptr,
                             0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1);
    GFXTexture* pTexture = pMovie ? pMovie->GetTexture() : nullptr;
    if (pTexture && pTexture->GetWidth() && pTexture->GetHeight() && pMovie->GetHeight() && T->GetHeight()) {
      float const su = float(pMovie->GetWidth()) / pTexture->GetWidth();
      float const sv = float(pMovie->GetHeight()) / pTexture->GetHeight();
      float const e = float(pMovie->GetWidth()) / pMovie->GetHeight();
      float const a = float(T->GetWidth()) / T->GetHeight();
      float sx = 1.0f, sy = 1.0f;
      if (a < e) sy = a / e;
      if (a > e) sx = e / a;
      pDevice->Draw2DRectangle(Vector2(-sx, -sy), Vector2(sx, sy), 0.0f, true, GFXColor(0x7F7F7FFFu), 0, pTexture, 0,
                               0, 0, 0, 0, 0, su, sv, 1, 1, 1);
    }
    pDevice->Draw2DEnd();
  }
  *T->GetViewport() = oSaved;
}

}  // namespace Veldra::EngineCore
