// The full-screen effects of a render target: the images they need (made at the target's size by
// EnableFSFXSupport), the redirection of a bloom-only frame into the effect framebuffer, and the
// effects' passes in their fixed order.
//
// One colour copy and one depth copy serve every pass of a frame: the state bits say whether they
// hold the frame's current image, so that a later pass reuses a copy an earlier one made. A pass that
// changes the image drawn on the target clears the colour bit, so that the next pass that reads the
// image copies it again rather than starting from a copy that lacks the change.

#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

using Blend = GFXDevice::SfxBlendType;

constexpr GFXTexture::Format kDepthFormat = GFXTexture::kFormatDepth24;

// The device the target draws with: its context's, else the kernel's.
GFXDevice* DeviceOf(GFXDeviceContext const* pContext) {
  // A context without a device falls through to the kernel's, so a caller gets null only when
  // neither has one.
  if (pContext && pContext->GetDevice()) return pContext->GetDevice();
  Kernel* pKernel = Kernel::GetInstance();
  return pKernel ? pKernel->GetGraphicsDevice() : nullptr;
}

// A temporary texture made empty at the size; null when either step fails.
GFXTexture* MakeImage(GFXTexture::Format eFormat, GFXTexture::Usage eUsage, unsigned int iWidth, unsigned int iHeight) {
  // Sizes reach this after a division, so a small target can give zero: a width of 12 divided by
  // 16 is 0, and that image is simply missing.
  if (iWidth == 0 || iHeight == 0) return nullptr;
  GFXTexture* pTexture = GFXTexture::CreateTemporary();
  if (pTexture && !pTexture->CreateFromMemory(eFormat, eUsage, static_cast<unsigned short>(iWidth),
                                              static_cast<unsigned short>(iHeight), nullptr, 1, false, 0)) {
    // A texture that could not be given its storage is released at once, so callers need to check
    // only for null.
    pTexture->Release();
    pTexture = nullptr;
  }
  return pTexture;
}

// Takes the pointer by reference and nulls it, so releasing the same member twice does no harm.
void ReleaseImage(GFXTexture*& pTexture) {
  if (pTexture) pTexture->Release();
  pTexture = nullptr;
}

}  // namespace

// Destroys the device objects first and then the textures attached to them. The ids are zeroed
// even when the device is gone or closed, because other methods take a nonzero id to mean a usable
// object. Every member ends as zero or null, so it can be called again or on a target that has no
// images.
void GFXRenderTarget::ReleaseFSFXResources() {
  GFXDevice* pDevice = DeviceOf(pDeviceContext);
  bool const bOpen = pDevice && pDevice->IsInitialized();
  if (iEffectFramebuffer && bOpen) pDevice->DestroyRenderToFramebufferObject(iEffectFramebuffer);
  iEffectFramebuffer = 0;
  for (unsigned int& iObject : aChainObjects) {
    if (iObject && bOpen) pDevice->DestroyRenderToTextureObject(iObject);
    iObject = 0;
  }
  ReleaseImage(pColorCopy);
  ReleaseImage(pDepthCopy);
  ReleaseImage(pEffectDepth);
  for (GFXTexture*& pImage : apChain) ReleaseImage(pImage);
  for (GFXTexture*& pImage : apChainDepth) ReleaseImage(pImage);
}

// Rebuilds the images and the table of supported effects from scratch. False means that the
// device, its capabilities or the target's size rule the effects out. True does not promise that
// every image was made: an image that failed only switches off the effects that need it, which the
// table at the end records.
bool GFXRenderTarget::EnableFSFXSupport(bool bEnable) {
  iFlags &= ~(kFSFXColorCopyCurrent | kFSFXDepthCopyCurrent);
  // The images that carry over from frame to frame are about to be replaced, so the first motion
  // blur and the first bloom must not blend with what the new ones hold.
  iFlags |= kFSFXMotionBlurStale | kFSFXBloomStale;
  for (unsigned int i = 0; i < kFSFXTypeCount; ++i) {
    // Levels and saturation only draw a flat colour over the target. They need no image, so their
    // entries are left as they are.
    if (i != kFSFXLevels && i != kFSFXSaturation) aFSFXSupported[i] = false;
  }
  GFXDevice* pDevice = DeviceOf(pDeviceContext);
  if (!pDevice) return false;
  GFXDevice::Caps const& oCaps = *pDevice->GetCaps();
  // The images have the size of the target, which is seldom a power of two, so one of the two
  // texture extensions is enough but one is required.
  if (!oCaps.Has(GFXDevice::Caps::kMultitexture) ||
      (!oCaps.Has(GFXDevice::Caps::kRectangleTextures) && !oCaps.Has(GFXDevice::Caps::kNonPowerOfTwoTextures)) ||
      !oCaps.Has(GFXDevice::Caps::kFramebufferObjects)) {
    return false;
  }
  ReleaseFSFXResources();
  if (!pDeviceContext || pDeviceContext->GetWidth() == 0 || pDeviceContext->GetHeight() == 0) return false;
  // By now the old images are released, so switching support off leaves nothing allocated and
  // counts as success.
  if (!bEnable) return true;

  unsigned int const w = pDeviceContext->GetWidth(), h = pDeviceContext->GetHeight();
  auto const eColorFormat = static_cast<GFXTexture::Format>(oCaps.iPreferred32BitFormat);
  bool const bMultiSampling = pDevice->UseMultiSampling();
  // Everything else hangs on the colour copy. If it cannot be made, the rest stays null after the
  // release above, and every effect that needs an image is reported as unsupported.
  pColorCopy = MakeImage(eColorFormat, GFXTexture::kUsageRenderTarget, w, h);
  if (pColorCopy) {
    // With multisampling there is no depth copy, which rules out depth blur, velocity blur, SSAO
    // and the depth outline.
    if (oCaps.Has(GFXDevice::Caps::kDepthTextures) && !bMultiSampling) {
      pDepthCopy = MakeImage(kDepthFormat, GFXTexture::kUsageRenderTarget, w, h);
    }
    if (!bMultiSampling) {
      pEffectDepth = MakeImage(kDepthFormat, GFXTexture::kUsageRenderBuffer, w, h);
      // The framebuffer's colour image is the colour copy itself. A frame drawn into it is
      // therefore already in the copy, and the bloom pass can skip copying the target.
      if (!pEffectDepth || !pDevice->CreateRenderToFramebufferObject(pColorCopy, pEffectDepth, iEffectFramebuffer)) {
        ReleaseImage(pEffectDepth);
        iEffectFramebuffer = 0;
      }
    }
    // Sizes by image index: a 1280 by 720 target gives one image of 640 by 360, two of 320 by 180
    // and two of 80 by 45. The pairs let a blur read one image while it draws into the other.
    unsigned int const aDivisors[kChainCount] = {2, 4, 4, 16, 16};
    // Index into apChainDepth for each image. Two images of the same size share one depth buffer,
    // so this table has to change together with the divisors.
    unsigned int const aDepthOf[kChainCount] = {0, 1, 1, 2, 2};
    for (unsigned int i = 0; i < kChainCount; ++i) {
      apChain[i] = MakeImage(eColorFormat, GFXTexture::kUsageRenderTarget, w / aDivisors[i], h / aDivisors[i]);
    }
    apChainDepth[0] = MakeImage(kDepthFormat, GFXTexture::kUsageRenderBuffer, w / 2, h / 2);
    apChainDepth[1] = MakeImage(kDepthFormat, GFXTexture::kUsageRenderBuffer, w / 4, h / 4);
    apChainDepth[2] = MakeImage(kDepthFormat, GFXTexture::kUsageRenderBuffer, w / 16, h / 16);
    bool bAny = false;
    for (unsigned int i = 0; i < kChainCount; ++i) {
      GFXTexture* pDepth = apChainDepth[aDepthOf[i]];
      if (apChain[i] && pDepth && pDevice->CreateRenderToTextureObject(apChain[i], pDepth, aChainObjects[i])) {
        bAny = true;
      } else {
        // Zero marks the image as one that cannot be drawn into; BeginChainPass refuses it.
        aChainObjects[i] = 0;
      }
    }
    // Without a single usable object no pass could draw into the chain, so its images are freed
    // rather than kept for nothing.
    if (!bAny) {
      for (GFXTexture*& pImage : apChain) ReleaseImage(pImage);
      for (GFXTexture*& pImage : apChainDepth) ReleaseImage(pImage);
    }
  }
  // C stands for the colour copy, D for the depth copy and R for at least one chain object. On a
  // multisampled target D is false, so bloom can still be supported while depth blur is not.
  bool const C = pColorCopy != nullptr, D = pDepthCopy != nullptr;
  bool R = false;
  for (unsigned int iObject : aChainObjects) R = R || iObject != 0;
  aFSFXSupported[kFSFXBloom] = C && R;
  aFSFXSupported[kFSFXMotionBlur] = C;
  aFSFXSupported[kFSFXMonochrome] = C;
  aFSFXSupported[kFSFXContrast] = C;
  aFSFXSupported[kFSFXDistortion] = C;
  aFSFXSupported[kFSFXDepthBlur] = C && D && R;
  aFSFXSupported[kFSFXVelocityBlur] = C && D && R;
  aFSFXSupported[kFSFXSSAO] = D;
  aFSFXSupported[kFSFXDepthOutline] = D;
  return true;
}

// Runs before the frame is drawn and decides where it goes. The four effects that forbid the
// redirection are the ones PerformFSFX runs before bloom: they draw on the target, which would not
// yet hold the frame. Effects that come after bloom do not matter here. The call that binds the
// framebuffer has to stay last in the condition, so that it happens only when all the other tests
// have passed.
bool GFXRenderTarget::PrepareFSFX() {
  GFXDevice* pDevice = DeviceOf(pDeviceContext);
  bool bRedirect = pDevice && Kernel::GetInstance()->GetMode() == Kernel::kModePlayer &&
                   pDevice->UseFragmentPrograms() && !pDevice->UseMultiSampling() && aFSFXEnabled[kFSFXBloom] &&
                   !aFSFXEnabled[kFSFXMotionBlur] && !aFSFXEnabled[kFSFXDepthBlur] &&
                   !aFSFXEnabled[kFSFXVelocityBlur] && !aFSFXEnabled[kFSFXDistortion] &&
                   pDevice->GetDriver() == GFXDevice::kDriverOpenGL && iEffectFramebuffer != 0 &&
                   pDevice->EnableRenderToFramebuffer_GL(iEffectFramebuffer);
  if (bRedirect) {
    // The viewport and the clear must follow the binding, since they have to act on the
    // framebuffer that is now bound.
    pDevice->SetupViewport();
    if (GFXDeviceContext* pCurrent = GFXDeviceContext::GetCurrent()) {
      pCurrent->Clear(true, true, true, pDevice->GetClearColor().GetValue());
    }
    iFlags |= kFSFXDrawingIntoFramebuffer;
  } else {
    // Clearing the bit matters as much as setting it: a bit left from an earlier frame would make
    // bloom skip its copy and use an old image.
    iFlags &= ~kFSFXDrawingIntoFramebuffer;
  }
  return true;
}

// Runs after the frame is drawn. It first ends any redirection, so that the passes draw on the
// target again, but leaves the redirection bit set because the bloom pass still reads it. The
// order of the calls is part of the result: each pass works on the image the passes before it have
// left.
bool GFXRenderTarget::PerformFSFX() {
  GFXDevice* pDevice = pDeviceContext ? pDeviceContext->GetDevice() : nullptr;
  if ((iFlags & kFSFXDrawingIntoFramebuffer) && pDevice && pDevice->GetDriver() == GFXDevice::kDriverOpenGL) {
    pDevice->DisableRenderToFramebuffer_GL();
  }
  if (!pDevice) return true;
  // Both copies date from the frame before. Only the bits are cleared; the colour copy keeps its
  // content, which motion blur reads as its history.
  iFlags &= ~(kFSFXColorCopyCurrent | kFSFXDepthCopyCurrent);
  if (aFSFXEnabled[kFSFXMotionBlur]) {
    PerformFSFX_MotionBlur();
  } else {
    // A frame without motion blur breaks the history. When the effect is enabled again, its first
    // frame must not blend in an image from before the pause.
    iFlags |= kFSFXMotionBlurStale;
  }
  if (aFSFXEnabled[kFSFXDepthBlur]) PerformFSFX_DepthBlur();
  if (aFSFXEnabled[kFSFXVelocityBlur]) PerformFSFX_VelocityBlur();
  if (aFSFXEnabled[kFSFXDistortion]) PerformFSFX_Distortion();
  if (aFSFXEnabled[kFSFXBloom]) {
    if (pDevice->UseFragmentPrograms()) PerformFSFX_Bloom();
  } else {
    iFlags |= kFSFXBloomStale;
  }
  if (aFSFXEnabled[kFSFXLevels]) PerformFSFX_Levels();
  if (aFSFXEnabled[kFSFXSaturation]) PerformFSFX_Saturation();
  if (aFSFXEnabled[kFSFXContrast]) PerformFSFX_Contrast();
  if (aFSFXEnabled[kFSFXMonochrome]) PerformFSFX_Monochrome();
  if (aFSFXEnabled[kFSFXSSAO]) PerformFSFX_SSAO();
  if (aFSFXEnabled[kFSFXDepthOutline]) PerformFSFX_DepthOutline();
  return true;
}

// The bit is set only after a copy that succeeded, so after a failure the next pass that needs the
// image tries again.
bool GFXRenderTarget::MakeColorCopyCurrent() {
  if (iFlags & kFSFXColorCopyCurrent) return true;
  if (!pColorCopy || !CopyToTexture(pColorCopy)) return false;
  iFlags |= kFSFXColorCopyCurrent;
  return true;
}

// The passes never clear the depth bit, because they change only the colour image. One copy
// therefore serves every depth effect of the frame.
bool GFXRenderTarget::MakeDepthCopyCurrent() {
  if (iFlags & kFSFXDepthCopyCurrent) return true;
  if (!pDepthCopy || !CopyToTexture(pDepthCopy)) return false;
  iFlags |= kFSFXDepthCopyCurrent;
  return true;
}

// Redirects drawing into one image of the chain and begins a pass there. Call EndChainPass only
// after a true result; on false nothing is left open.
bool GFXRenderTarget::BeginChainPass(unsigned int iImage) {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  if (!aChainObjects[iImage] || pDevice->GetDriver() != GFXDevice::kDriverOpenGL ||
      !pDevice->EnableRenderToTexture_GL(aChainObjects[iImage])) {
    return false;
  }
  if (pDevice->DrawSfxBegin()) return true;
  // The redirection has already happened at this point, so it must be undone, or later draws would
  // land in the chain image instead of on the target.
  pDevice->DisableRenderToTexture_GL();
  return false;
}

// Undoes BeginChainPass in reverse order: the pass is closed while its image is still bound, then
// the target comes back.
void GFXRenderTarget::EndChainPass() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  pDevice->DrawSfxEnd();
  pDevice->DisableRenderToTexture_GL();
}

// Blends the image kept from the frame before over the new one, then keeps the result for the next
// frame. The kept image already contains older ones, so the trail fades over several frames: at an
// amount of 0.5 the previous frame weighs a quarter and the one before it an eighth.
bool GFXRenderTarget::PerformFSFX_MotionBlur() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  // Checks only that the copy exists. MakeColorCopyCurrent must not be called here, since it would
  // overwrite the history before it is drawn.
  if (!pDevice->UseFragmentPrograms() || !pColorCopy) return false;
  // A stale history is drawn with opacity 0, so it does not show, while the copy below still
  // starts a new history.
  float const fOpacity = (iFlags & kFSFXMotionBlurStale) ? 0.0f : aFSFXParameters[kFSFXMotionBlurAmount];
  if (pDevice->DrawSfxBegin()) {
    pDevice->DrawSfxByPass(pColorCopy, GFXDevice::kSfxBlendAlpha, fOpacity);
    pDevice->DrawSfxEnd();
  }
  // The image as it now stands is the next frame's history.
  if ((iFlags & kFSFXColorCopyCurrent) == 0) {
    // After a failed copy the stale bit is not cleared, so a history that was never filled is not
    // blended in the next frame.
    if (!CopyToTexture(pColorCopy)) return true;
    iFlags |= kFSFXColorCopyCurrent;
  }
  iFlags &= ~kFSFXMotionBlurStale;
  return true;
}

// Builds a small blurred version of the image in the chain and blends it over the sharp one, with
// the depth copy and the near, far and focus parameters passed along to steer the blend.
bool GFXRenderTarget::PerformFSFX_DepthBlur() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  if (!pDevice->UseFragmentPrograms()) return false;
  if (!MakeColorCopyCurrent() || !MakeDepthCopyCurrent()) return false;
  struct Step {
    unsigned int iInto;
    bool bU;
    GFXTexture* pFrom;
  };
  // The blur alternates between the U and V directions, and no step reads the image it draws into.
  // The path is colour copy, half, quarter A, quarter B, quarter A, quarter B. The last step has
  // to end in quarter B, because the blend below reads that one.
  Step const aSteps[] = {{kChainHalf, true, pColorCopy},
                         {kChainQuarterA, false, apChain[kChainHalf]},
                         {kChainQuarterB, true, apChain[kChainQuarterA]},
                         {kChainQuarterA, false, apChain[kChainQuarterB]},
                         {kChainQuarterB, true, apChain[kChainQuarterA]}};
  for (Step const& oStep : aSteps) {
    if (!BeginChainPass(oStep.iInto)) continue;
    if (oStep.bU) {
      pDevice->DrawSfxBlur3U(oStep.pFrom, GFXDevice::kSfxBlendReplace, 1.0f);
    } else {
      pDevice->DrawSfxBlur3V(oStep.pFrom, GFXDevice::kSfxBlendReplace, 1.0f);
    }
    EndChainPass();
  }
  if (pDevice->DrawSfxBegin()) {
    float const* P = aFSFXParameters;
    pDevice->DrawSfxDepthBlend(apChain[kChainQuarterB], GFXDevice::kSfxBlendAlpha, P[kFSFXDepthBlurAmount] * 0.999f,
                               pDepthCopy, P[kFSFXDepthBlurNear], P[kFSFXDepthBlurFar], P[kFSFXDepthBlurFocusMin],
                               P[kFSFXDepthBlurFocusMax]);
    pDevice->DrawSfxEnd();
  }
  iFlags &= ~kFSFXColorCopyCurrent;
  return true;
}

// Passes the depth copy with the inverse of this frame's view-projection matrix and the matrix of
// the last run, so that a pixel's place can be compared between the two views.
bool GFXRenderTarget::PerformFSFX_VelocityBlur() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  if (!pDevice->UseFragmentPrograms()) return false;
  if (!MakeColorCopyCurrent() || !MakeDepthCopyCurrent()) return false;
  // Inverts a local copy, because the member is needed unchanged below as the next run's previous
  // matrix.
  Matrix44 oInverse = oFSFXViewProjMatrix;
  oInverse.Invert();
  if (pDevice->DrawSfxBegin()) {
    pDevice->DrawSfxVelocityBlur(pColorCopy, GFXDevice::kSfxBlendReplace, aFSFXParameters[kFSFXVelocityBlurAmount],
                                 pDepthCopy, oPreviousViewProjMatrix, oInverse);
    pDevice->DrawSfxEnd();
  }
  // Must come after the draw: stored earlier, both matrices would describe the same view and there
  // would be no movement to blur.
  oPreviousViewProjMatrix = oFSFXViewProjMatrix;
  iFlags &= ~kFSFXColorCopyCurrent;
  return true;
}

bool GFXRenderTarget::PerformFSFX_Distortion() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  if (!pDevice->UseFragmentPrograms() || !MakeColorCopyCurrent()) return false;
  if (pDevice->DrawSfxBegin()) {
    float const* P = aFSFXParameters;
    // The amount scales the amplitude, not the opacity: an amplitude of 0.5 with an amount of 0.2
    // passes 0.1, and an amount of 0 passes no amplitude at all.
    pDevice->DrawSfxDistortion(pColorCopy, GFXDevice::kSfxBlendReplace, 1.0f,
                               P[kFSFXDistortionAmplitude] * P[kFSFXDistortionAmount], P[kFSFXDistortionFrequency],
                               P[kFSFXDistortionTiling]);
    pDevice->DrawSfxEnd();
  }
  iFlags &= ~kFSFXColorCopyCurrent;
  return true;
}

bool GFXRenderTarget::PerformFSFX_Bloom() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  return pDevice->UseFragmentPrograms() ? PerformFSFX_Bloom_PFP() : PerformFSFX_Bloom_FFP();
}

// Extracts the bright parts into the half-size image, blurs them at a quarter and a sixteenth of
// the size, gathers both blurs back in the half-size image and draws that together with the colour
// copy on the target.
bool GFXRenderTarget::PerformFSFX_Bloom_PFP() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  // The copy is skipped when the frame was drawn straight into the colour copy or an earlier pass
  // has left it current. In both cases the bit set below is true.
  if ((iFlags & (kFSFXDrawingIntoFramebuffer | kFSFXColorCopyCurrent)) == 0) {
    if (!pColorCopy || !CopyToTexture(pColorCopy)) return false;
  }
  iFlags |= kFSFXColorCopyCurrent;
  // The half-size image still holds the finished glow of the last frame. With a bloom motion blur
  // of 0.3 the new bright parts are drawn at 0.7 and 0.3 of the old glow remains; when stale, 1.0
  // covers the old content completely.
  float const fFeedback = (iFlags & kFSFXBloomStale) ? 1.0f : 1.0f - aFSFXParameters[kFSFXBloomMotionBlur];
  iFlags &= ~kFSFXBloomStale;
  // The fraction is dropped: 3.9 gives three rounds.
  int const n = static_cast<int>(aFSFXParameters[kFSFXBloomKernelSize]);
  float const e = aFSFXParameters[kFSFXBloomExposure];
  GFXTexture* const H = apChain[kChainHalf];
  GFXTexture* const QA = apChain[kChainQuarterA];
  GFXTexture* const QB = apChain[kChainQuarterB];
  GFXTexture* const SA = apChain[kChainSixteenthA];
  GFXTexture* const SB = apChain[kChainSixteenthB];
  auto const Blur = [&](unsigned int iInto, bool bU, GFXTexture* pFrom, Blend eBlend, float fOpacity) {
    if (!BeginChainPass(iInto)) return;
    if (bU) {
      pDevice->DrawSfxBlur3U(pFrom, eBlend, fOpacity);
    } else {
      pDevice->DrawSfxBlur3V(pFrom, eBlend, fOpacity);
    }
    EndChainPass();
  };
  if (BeginChainPass(kChainHalf)) {
    pDevice->DrawSfxHiPass(pColorCopy, GFXDevice::kSfxBlendAlpha, fFeedback, aFSFXParameters[kFSFXBloomThreshold],
                           aFSFXParameters[kFSFXBloomColoring]);
    EndChainPass();
  }
  Blur(kChainQuarterA, true, H, GFXDevice::kSfxBlendReplace, 1.0f);
  Blur(kChainSixteenthA, false, QA, GFXDevice::kSfxBlendReplace, 1.0f);
  // Each round blurs both sizes once, from the A images to the B images in even rounds and back in
  // odd ones, changing direction every time. With n = 3 the rounds write B, A, B, so the result is
  // in B.
  for (int r = 0; r < n; ++r) {
    if (r % 2 == 0) {
      Blur(kChainQuarterB, false, QA, GFXDevice::kSfxBlendReplace, 1.0f);
      Blur(kChainSixteenthB, true, SA, GFXDevice::kSfxBlendReplace, 1.0f);
    } else {
      Blur(kChainQuarterA, true, QB, GFXDevice::kSfxBlendReplace, 1.0f);
      Blur(kChainSixteenthA, false, SB, GFXDevice::kSfxBlendReplace, 1.0f);
    }
  }
  // Tells which pair was written last. With no rounds at all it is still A, filled by the two
  // blurs before the loop.
  bool const bEven = n <= 0 || n % 2 == 0;
  if (BeginChainPass(kChainHalf)) {
    // Each image is blurred here in the direction its last blur did not use, which is why U and V
    // are swapped between the branches. The replacing draw must come first, since it would wipe
    // out the added one. An exposure of 1.5 weights the quarter image by 0.5 and the sixteenth by
    // 0.75.
    if (bEven) {
      pDevice->DrawSfxBlur3V(QA, GFXDevice::kSfxBlendReplace, e / 3.0f);
      pDevice->DrawSfxBlur3U(SA, GFXDevice::kSfxBlendAdd, e * 0.5f);
    } else {
      pDevice->DrawSfxBlur3U(QB, GFXDevice::kSfxBlendReplace, e / 3.0f);
      pDevice->DrawSfxBlur3V(SB, GFXDevice::kSfxBlendAdd, e * 0.5f);
    }
    EndChainPass();
  }
  if (pDevice->DrawSfxBegin()) {
    // Replaces the whole target. After a redirected frame this is also the draw that brings the
    // frame to the target, which until then has not received it.
    pDevice->DrawSfxSaturation(pColorCopy, GFXDevice::kSfxBlendReplace, 1.0f, H, 1.0f);
    pDevice->DrawSfxEnd();
  }
  iFlags &= ~kFSFXColorCopyCurrent;
  return true;
}

bool GFXRenderTarget::PerformFSFX_Levels() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  float const* P = aFSFXParameters;
  float const m = P[kFSFXLevelsMaster];
  // The blend doubles the product, so 0.5 leaves a channel unchanged. The master fades from that
  // neutral value to the channel's level: with a master of 0.5 and red at 1.4 the colour is 0.5 *
  // (0.5 + 0.7) = 0.6, which multiplies red by 1.2. A master of 0 gives 0.5 in all three channels.
  GFXColor const oColor(0.5f * (1.0f - m + m * P[kFSFXLevelsRed]), 0.5f * (1.0f - m + m * P[kFSFXLevelsGreen]),
                        0.5f * (1.0f - m + m * P[kFSFXLevelsBlue]), 1.0f);
  if (pDevice->DrawSfxBegin()) {
    pDevice->DrawSfxColor(oColor, GFXDevice::kSfxBlendModulate2x, 1.0f);
    pDevice->DrawSfxEnd();
  }
  iFlags &= ~kFSFXColorCopyCurrent;
  return true;
}

// Adds one constant colour to the whole image, so it needs neither a copy nor fragment programs. A
// master of 0.5 with red at 0.2 adds 0.1 to red; a master of 0 adds black, which changes no
// colour.
bool GFXRenderTarget::PerformFSFX_Saturation() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  float const* P = aFSFXParameters;
  float const m = P[kFSFXSaturationMaster];
  GFXColor const oColor(m * P[kFSFXSaturationRed], m * P[kFSFXSaturationGreen], m * P[kFSFXSaturationBlue], 1.0f);
  if (pDevice->DrawSfxBegin()) {
    pDevice->DrawSfxColor(oColor, GFXDevice::kSfxBlendAdd, 1.0f);
    pDevice->DrawSfxEnd();
  }
  iFlags &= ~kFSFXColorCopyCurrent;
  return true;
}

bool GFXRenderTarget::PerformFSFX_Contrast() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  // When the copy cannot be made, the pass returns before drawing and leaves the target as it was.
  if (!pDevice->UseFragmentPrograms() || !MakeColorCopyCurrent()) return false;
  if (pDevice->DrawSfxBegin()) {
    pDevice->DrawSfxContrast(pColorCopy, GFXDevice::kSfxBlendReplace, aFSFXParameters[kFSFXContrastMaster]);
    pDevice->DrawSfxEnd();
  }
  iFlags &= ~kFSFXColorCopyCurrent;
  return true;
}

bool GFXRenderTarget::PerformFSFX_Monochrome() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  if (!pDevice->UseFragmentPrograms() || !MakeColorCopyCurrent()) return false;
  if (pDevice->DrawSfxBegin()) {
    float const* P = aFSFXParameters;
    // The master is the opacity of the alpha blend, so values between 0 and 1 mix the monochrome
    // image with the one already on the target. The three colour parameters go to the pass
    // separately.
    pDevice->DrawSfxMonochrome(pColorCopy, GFXDevice::kSfxBlendAlpha, P[kFSFXMonochromeMaster], P[kFSFXMonochromeRed],
                               P[kFSFXMonochromeGreen], P[kFSFXMonochromeBlue]);
    pDevice->DrawSfxEnd();
  }
  iFlags &= ~kFSFXColorCopyCurrent;
  return true;
}

bool GFXRenderTarget::PerformFSFX_SSAO() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  // Asks for the depth copy only. If depth blur or velocity blur made it earlier in the frame, it
  // is reused.
  if (!pDevice->UseFragmentPrograms() || !MakeDepthCopyCurrent()) return false;
  if (pDevice->DrawSfxBegin()) pDevice->DrawSfxEnd();
  return true;
}

bool GFXRenderTarget::PerformFSFX_DepthOutline() {
  GFXDevice* pDevice = pDeviceContext->GetDevice();
  // When the SSAO pass just before has made the depth copy, its bit is still set and no second
  // copy is taken.
  if (!pDevice->UseFragmentPrograms() || !MakeDepthCopyCurrent()) return false;
  if (pDevice->DrawSfxBegin()) pDevice->DrawSfxEnd();
  return true;
}

}  // namespace Veldra::EngineCore
