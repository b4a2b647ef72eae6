// The HUD pass's queues, its frame, the full-screen test and the offscreen outputs.

#include "HighLevel/Rendering/RendererHUDManager.h"

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Rendering/Renderer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

// Collects HUD trees and texts and draws them together in one 2D pass. DrawTree and DrawTextA fill
// two queues that hold a reference on each tree and font. IsEntireScreenCovered and
// DrawOffscreenOutputs read the tree queue without changing it, so they have to run before Draw,
// which submits the texts, then the trees, and empties both queues. Reset and the destructor empty
// them too.
RendererHUDManager::RendererHUDManager()
    : pRenderer(nullptr), fAspectRatio(1.0f), fAspectRatioInv(1.0f), bCaretTimerStarted(false) {}

RendererHUDManager::~RendererHUDManager() { Reset(); }

void RendererHUDManager::DrawTree(HUDTree* pTree) {
  // A frame that ends before the HUD pass (no target, a fade that draws nothing) leaves its queue
  // for the next: a tree queued already is not queued again, so frames that draw nothing neither
  // pile references up nor draw a HUD twice.
  if (!pTree || aTrees.Contains(pTree)) return;
  // The reference is taken only once the tree is in the array, so each entry matches exactly one
  // Release in ReleaseQueues.
  if (aTrees.Add(pTree) != Array<HUDTree*>::kInvalidIndex) pTree->AddRef();
}

// Unlike trees, texts are not checked for duplicates: the same text queued twice is drawn twice.
// The font may be null.
void RendererHUDManager::DrawTextA(Vector2 const& vMin, Vector2 const& vMax, String const& sText, GFXFont* pFont,
                                   unsigned char iHAlign) {
  DrawTextQuery oQuery;
  oQuery.sText = sText;
  oQuery.vMin = vMin;
  oQuery.vMax = vMax;
  oQuery.iHAlign = iHAlign;
  oQuery.pFont = pFont;
  // A query that could not be stored must not take a font reference, since no entry would remain
  // to release it.
  if (aTexts.Add(oQuery) == Array<DrawTextQuery>::kInvalidIndex) return;
  if (pFont) pFont->AddRef();
}

void RendererHUDManager::ReleaseQueues() {
  // The references are dropped before each array is emptied, because its entries are the only
  // record of what is held.
  for (unsigned int i = 0; i < aTexts.GetCount(); ++i) {
    if (aTexts[i].pFont) aTexts[i].pFont->Release();
  }
  aTexts.RemoveAll();
  for (unsigned int i = 0; i < aTrees.GetCount(); ++i) aTrees[i]->Release();
  aTrees.RemoveAll();
}

void RendererHUDManager::Reset() { ReleaseQueues(); }

// The full-screen test -----------------------------------------------------------------------------

bool RendererHUDManager::IsEntireScreenCovered() const {
  // Answers true only if a single top-level element covers the screen by itself; two halves side
  // by side do not count, and child elements are not examined.
  for (unsigned int t = 0; t < aTrees.GetCount(); ++t) {
    HUDTree const* pTree = aTrees[t];
    for (unsigned int i = 0; i < pTree->GetTopLevelElementCount(); ++i) {
      HUDElement const* e = pTree->GetTopLevelElementAt(i);
      if (!e->IsVisible() || e->GetShapeType() != HUDElement::kShapeRectangle || e->GetOpacity() != 255 ||
          e->GetBackgroundColor().GetA() != 255) {
        continue;
      }
      // An image with an alpha channel could let the scene show through, even over an opaque
      // background colour.
      if (e->GetBackgroundImage() && e->GetBackgroundImage()->HasAlphaChannel()) continue;
      // Both can change what is finally drawn from the stored opacity or size, so such an element
      // is not counted as covering.
      if (e->GetOpacityWaveMod() || e->IsAspectInvariant()) continue;
      Vector2 const& p = e->GetPosition();
      Vector2 const& s = e->GetSize();
      // The screen runs from -1 to 1 on both axes, so covering it takes a size of 2, less a small
      // tolerance for rounding.
      if (s.x < 1.999f || s.y < 1.999f) continue;
      // The position is taken as the centre whatever the origin, as the drawing's callers expect.
      if (p.x - s.x * 0.5f <= -0.999f && p.x + s.x * 0.5f >= 0.999f && p.y - s.y * 0.5f <= -0.999f &&
          p.y + s.y * 0.5f >= 0.999f) {
        return true;
      }
    }
  }
  return false;
}

// The frame ----------------------------------------------------------------------------------------

void RendererHUDManager::DrawQueuedTexts(GFXDevice* pDevice) {
  for (unsigned int i = 0; i < aTexts.GetCount(); ++i) {
    DrawTextQuery const& q = aTexts[i];
    Vector2 const vShift(0.003f, -0.006f);
    // Each text is submitted twice, the shadow first so that the text itself lies over it. A box
    // from (0, 0) to (0.5, 0.1) has its shadow from (0.003, -0.006) to (0.503, 0.094).
    for (int iPass = 0; iPass < 2; ++iPass) {
      bool const bShadow = iPass == 0;
      Vector2 const vMin = bShadow ? q.vMin + vShift : q.vMin;
      Vector2 const vMax = bShadow ? q.vMax + vShift : q.vMax;
      pDevice->Draw2DText(vMin, vMax, 0.0f, q.sText.GetBuffer(), false, false, q.pFont,
                          GFXColor(bShadow ? 0x000000C0u : 0xFFFFFFFFu), 0, 1.0f, q.iHAlign, HUDElement::kAlignCenter,
                          false, 0.0f, 0.05f, HUDElement::kNone16, GFXColor(0u), HUDElement::kNone16, HUDElement::kNone16,
                          0.0f, 0.0f, 0.0f, 0.0f, true, false, nullptr);
    }
  }
}

bool RendererHUDManager::Draw() {
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  // Leaving here keeps the queues and their references for a later call.
  if (!pDevice) return true;
  // The 2D pass may replace the device's matrices, so they are saved here and put back at the end.
  Matrix44 oView, oViewInv, oModel;
  pDevice->GetViewMatrix(oView);
  pDevice->GetViewMatrixInv(oViewInv);
  pDevice->GetModelMatrix(oModel);
  if (GFXRenderTarget const* pTarget = Kernel::GetInstance()->GetMainRenderTarget()) {
    float w = float(pTarget->GetWidth());
    float h = float(pTarget->GetHeight());
    // A quarter turn exchanges the sides: an 800 by 480 target then has the ratio 480 / 800 = 0.6.
    // Without a main target the previous ratio stays, 1 at the start.
    if (pDevice->GetViewportRotation() == 90 || pDevice->GetViewportRotation() == -90) std::swap(w, h);
    fAspectRatio = w * Math::InvIfNotNull(h);
    fAspectRatioInv = Math::InvIfNotNull(fAspectRatio);
  }
  if (pDevice->Draw2DBegin(false)) {
    pDevice->SetColorBufferAcces(true);
    pDevice->SetDepthBufferAcces(false, false);
    pDevice->RemoveAllSkinMatrices();
    // Elements rarely overlap: their shapes and texts are gathered and drawn a batch at a time.
    pDevice->Draw2DBatchBegin();
    DrawQueuedTexts(pDevice);
    for (unsigned int t = 0; t < aTrees.GetCount(); ++t) {
      HUDTree const* pTree = aTrees[t];
      for (unsigned int i = 0; i < pTree->GetTopLevelElementCount(); ++i) {
        HUDElement const* e = pTree->GetTopLevelElementAt(i);
        if (e->IsVisible() && e->GetOpacity() != 0) DrawTreeElement(e, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 1.0f);
      }
    }
    pDevice->Draw2DEnd();
  }
  // Emptied even when the 2D pass could not begin, so that the same entries do not come back in
  // the next frame.
  ReleaseQueues();
  pDevice->SetViewMatrix(oView, &oViewInv);
  pDevice->SetModelMatrix(oModel);
  return true;
}

// Offscreen outputs --------------------------------------------------------------------------------

bool RendererHUDManager::DrawOffscreenOutputs() {
  // Leaves the queue filled, since Draw still needs the same trees.
  for (unsigned int t = 0; t < aTrees.GetCount(); ++t) DrawTreeOffscreenOutputs(aTrees[t]);
  return true;
}

void RendererHUDManager::DrawTreeOffscreenOutputs(HUDTree* pTree) {
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  GFXRenderTarget* pTarget = pDevice ? pDevice->GetRenderTarget() : nullptr;
  if (!pTree || !pTarget) return;
  for (unsigned int o = 0; o < pTree->GetOffscreenOutputCount(); ++o) {
    HUDOutput const* pOutput = pTree->GetOffscreenOutputAt(o);
    GFXRenderMap* pMap = pOutput->pRenderMap;
    if (!pMap || !pMap->GetColorTexture()) continue;
    // An output is drawn either straight into its texture through an OpenGL framebuffer object or,
    // when that is not possible, into the current render target and copied from there. The second
    // way overwrites part of that target.
    bool bDirect = false;
    bool const bGL = pDevice->GetDriver() == GFXDevice::kDriverOpenGL;
    if (bGL && pDevice->GetCaps()->Has(GFXDevice::Caps::kFramebufferObjects)) {
      pMap->AdjustSizeToFrameBuffer(pMap->GetDesiredWidth(), pMap->GetDesiredHeight());
      // Checked after the resize, which may have changed the map's textures.
      if (pMap->GetColorTexture() && pMap->GetDepthTexture() && pMap->GetRenderToTextureObject() != 0) {
        bDirect = pDevice->EnableRenderToTexture_GL(pMap->GetRenderToTextureObject());
      }
    }
    if (!bDirect) pMap->AdjustSizeToFrameBuffer(pTarget->GetWidth(), pTarget->GetHeight());
    GFXTexture* pColor = pMap->GetColorTexture();
    if (!pColor) continue;
    GFXViewport* pViewport = pTarget->GetViewport();
    // The viewport belongs to the render target and is changed in place, so a copy is kept to
    // restore it after this output.
    GFXViewport const oSaved = *pViewport;
    if (bDirect) {
      pViewport->fWidth = pViewport->fHeight = 1.0f;
    } else {
      // The viewport takes the part of the target that the texture can hold: a 512 wide texture on
      // a 1,024 wide target gives 0.5. Ratios above 1 are cut to 1, and a target side of 0 gives 1
      // instead of a division by zero.
      float const fw = pTarget->GetWidth() ? float(pColor->GetWidth()) / float(pTarget->GetWidth()) : 1.0f;
      float const fh = pTarget->GetHeight() ? float(pColor->GetHeight()) / float(pTarget->GetHeight()) : 1.0f;
      pViewport->fWidth = fw < 1.0f ? fw : 1.0f;
      pViewport->fHeight = fh < 1.0f ? fh : 1.0f;
    }
    if (pDevice->BeginScene(false)) {
      if (pDevice->Draw2DBegin(true)) {
        pDevice->SetDepthBufferAcces(false, false);
        // Direct3D's images run top row first: flipped, the map reads as OpenGL's does.
        if (pDevice->GetDriver() == GFXDevice::kDriverDirect3D9) pDevice->EnableVerticalFlip(true);
        pDevice->SetupViewport();
        // Whatever the area held before must not show behind the elements.
        if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) pContext->Clear(true, false, false, 0u);
        pDevice->Draw2DBatchBegin();
        for (unsigned int i = 0; i < pOutput->aElements.GetCount(); ++i) {
          HUDElement const* e = pOutput->aElements[i];
          if (e->IsVisible() && e->GetOpacity() != 0) DrawTreeElement(e, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f), 1.0f);
        }
        // The gathered shapes are drawn before the flip goes.
        pDevice->Draw2DBatchEnd();
        pDevice->EnableVerticalFlip(false);
        pDevice->Draw2DEnd();
      }
      pDevice->EndScene();
    }
    // The copy has to wait until the scene has ended, when the output is complete in the target.
    if (bDirect) {
      pDevice->DisableRenderToTexture_GL();
    } else if (bGL) {
      pTarget->CopyToTexture_GL(pColor);
    } else {
      pTarget->CopyToTexture(pColor);
    }
    *pViewport = oSaved;
    // Applies the restored viewport to the device; otherwise later drawing would stay within this
    // output's area.
    pDevice->SetupViewport();
  }
}

}  // namespace Veldra::EngineCore
