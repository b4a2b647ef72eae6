// Frames, the render target drawing goes to, its pixel viewport, and the entry points of hardware
// objects and occlusion queries, which pick the back end's member by driver. Direct3D 9 is absent on
// this platform: its members come with its back end, and its driver answers as any other.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {

// Opens and closes scenes, switches the render target, and forwards hardware object calls to the
// member for the current driver. BeginScene and EndScene bracket the draws on the current context:
// BeginScene fails when there is no context or a scene is already open, so scenes do not nest, and
// the two set and clear kPassInScene in iPassFlags. The forwarding methods keep no state of their
// own; they test eDriver and hand their arguments on. A driver with no branch gets false, or no
// action from the void methods. Swap presents the result and moves the animation time on.
bool GFXDevice::BeginScene(bool bClear) {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  if (!pContext || pContext->IsInScene()) return false;
  // The context must accept the scene before kPassInScene is raised, so a failed start leaves
  // iPassFlags as it was.
  if (!pContext->BeginScene()) return false;
  iPassFlags |= kPassInScene;
  SetupViewport();
  if (bClear) pContext->Clear(true, true, true, oClearColor.GetValue());
  // Every scene starts from the default state.
  pContext->Reset();
  pContext->ApplyState();
  return true;
}

// Without a current context this returns false at once and leaves the fog and scene flags alone.
// Otherwise the clean-up runs first and the context's own EndScene comes last, so the programs are
// unbound and the default state applied while the context's scene is still open.
bool GFXDevice::EndScene() {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  if (!pContext) return false;
  // Nothing the scene set for its draws outlives it; fog must be asked for again.
  bFogEnabled = false;
  ReleaseFrameReferences(true, false);
  pContext->SetVertexProgram(0);
  pContext->SetFragmentProgram(0);
  // The cast brings the complement back to one byte; the mask then clears the in-scene bit and
  // keeps the other pass flags.
  iPassFlags &= static_cast<unsigned char>(~kPassInScene);
  pContext->Reset();
  pContext->ApplyState();
  return pContext->EndScene();
}

// Clears with the stored oClearColor after bringing the viewport up to date. Having no current
// context is not an error: nothing is cleared and the result is still true.
bool GFXDevice::Clear(bool bColor, bool bDepth, bool bStencil) {
  SetupViewport();
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) {
    pContext->Clear(bColor, bDepth, bStencil, oClearColor.GetValue());
  }
  return true;
}

// Uses the colour passed in and leaves oClearColor unchanged. Unlike the overload above it does
// not call SetupViewport, so the viewport in force at the call stays.
bool GFXDevice::Clear(bool bColor, bool bDepth, bool bStencil, GFXColor oColor) {
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) {
    pContext->Clear(bColor, bDepth, bStencil, oColor.GetValue());
  }
  return true;
}

// The timer is sampled after presenting, and also when there is no context to present, so
// animation time goes on without one.
bool GFXDevice::Swap() {
  if (GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent()) pContext->Present();
  oAnimTimer.Update();
  fAnimTime = oAnimTimer.GetElapsed();
  return true;
}

// Clamps to 0..4 while the value is still an int, then narrows it: 256 is stored as 4, where a
// bare cast to a byte would give 0, and -1 is stored as 0.
bool GFXDevice::SetSwapInterval(int iInterval) {
  // A negative interval means something else to the swap control (tearing allowed): not asked here.
  iSwapInterval = static_cast<unsigned char>(iInterval < 0 ? 0 : (iInterval > 4 ? 4 : iInterval));
  // The interval is kept in iSwapInterval even when the driver lacks swap control and nothing is
  // passed on. The result below depends on the driver alone, so OpenGL without swap control still
  // answers true.
  if (eDriver == kDriverOpenGL && oCaps.Has(Caps::kSwapControl)) SetSwapInterval_GL(iSwapInterval);
  return eDriver == kDriverOpenGL || eDriver == kDriverDirect3D9;
}

// Holds the new target, lets go of the old one and makes the matching context current. Setting the
// target that is already set returns true early, with no release and no context switch.
bool GFXDevice::SetRenderTarget(GFXRenderTarget* pTarget) {
  if (pTarget == pRenderTarget) return true;
  // Runs before SetHeld, while the old target is still held by pRenderTarget.
  ReleaseFrameReferences(false, true);
  RefCounter::SetHeld(pRenderTarget, pTarget);
  GFXDeviceContext* pContext = nullptr;
  if (pTarget) {
    pContext = pTarget->GetDeviceContext();
    // The target's own context wins; the PBuffer's is asked for only when the target has none. A
    // null target, or one with neither, ends in MakeCurrent(nullptr).
    if (!pContext && pTarget->GetPBuffer()) pContext = pTarget->GetPBuffer()->GetDeviceContext();
  }
  return GFXDeviceContext::MakeCurrent(pContext);
}

// The pattern for the creating and updating calls below: Direct3D 9 returns from its own branch,
// and the && lets the OpenGL member run only when the driver is OpenGL. Any other driver gets
// false and oHandle is not written, so a caller must test the result before using the handle.
bool GFXDevice::CreateHardwareVertexBuffer(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize,
                                           unsigned char iUsage) {
  if (eDriver == kDriverDirect3D9) return CreateHardwareVertexBuffer_D3D(oHandle, iFormat, iSize, iUsage);
  return eDriver == kDriverOpenGL && CreateHardwareVertexBuffer_GL(oHandle, iFormat, iSize, iUsage);
}

// iOffset and iSize go to the back end unchecked here, so the caller must keep the range inside
// the buffer.
bool GFXDevice::UpdateHardwareVertexBuffer(unsigned int iHandle, unsigned int iOffset, unsigned int iSize,
                                           void const* pData, unsigned char iLockOption) {
  if (eDriver == kDriverDirect3D9) return UpdateHardwareVertexBuffer_D3D(iHandle, iOffset, iSize, pData, iLockOption);
  return eDriver == kDriverOpenGL && UpdateHardwareVertexBuffer_GL(iHandle, iOffset, iSize, pData, iLockOption);
}

// eDriver holds one value, so at most one of the two tests passes; with another driver the handle
// is ignored. The handle is passed by value, so the caller's copy keeps its old number and must
// not be used again.
void GFXDevice::DestroyHardwareVertexBuffer(unsigned int iHandle) {
  if (eDriver == kDriverOpenGL) DestroyHardwareVertexBuffer_GL(iHandle);
  if (eDriver == kDriverDirect3D9) DestroyHardwareVertexBuffer_D3D(iHandle);
}

bool GFXDevice::CreateHardwareIndexBuffer(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize,
                                          unsigned char iUsage) {
  if (eDriver == kDriverDirect3D9) return CreateHardwareIndexBuffer_D3D(oHandle, iFormat, iSize, iUsage);
  return eDriver == kDriverOpenGL && CreateHardwareIndexBuffer_GL(oHandle, iFormat, iSize, iUsage);
}

// Takes the same arguments as the vertex buffer update, but the handle must come from
// CreateHardwareIndexBuffer, since the back end members differ.
bool GFXDevice::UpdateHardwareIndexBuffer(unsigned int iHandle, unsigned int iOffset, unsigned int iSize,
                                          void const* pData, unsigned char iLockOption) {
  if (eDriver == kDriverDirect3D9) return UpdateHardwareIndexBuffer_D3D(iHandle, iOffset, iSize, pData, iLockOption);
  return eDriver == kDriverOpenGL && UpdateHardwareIndexBuffer_GL(iHandle, iOffset, iSize, pData, iLockOption);
}

void GFXDevice::DestroyHardwareIndexBuffer(unsigned int iHandle) {
  if (eDriver == kDriverOpenGL) DestroyHardwareIndexBuffer_GL(iHandle);
  if (eDriver == kDriverDirect3D9) DestroyHardwareIndexBuffer_D3D(iHandle);
}

bool GFXDevice::CreateHardwareRenderBuffer(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                           unsigned short iHeight) {
  if (eDriver == kDriverDirect3D9) return CreateHardwareRenderBuffer_D3D(oHandle, iFormat, iWidth, iHeight);
  return eDriver == kDriverOpenGL && CreateHardwareRenderBuffer_GL(oHandle, iFormat, iWidth, iHeight);
}

void GFXDevice::DestroyHardwareRenderBuffer(unsigned int iHandle) {
  if (eDriver == kDriverOpenGL) DestroyHardwareRenderBuffer_GL(iHandle);
  if (eDriver == kDriverDirect3D9) DestroyHardwareRenderBuffer_D3D(iHandle);
}

// Only the OpenGL member receives oSecondHandle. On the Direct3D 9 path it is not written, so the
// caller should give it a value beforehand if it is read later.
bool GFXDevice::CreateHardwareTexture2D(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                        unsigned short iHeight, unsigned char iLevels, unsigned char iUsage,
                                        void const* pData, unsigned int iDataFormat, unsigned int& oSecondHandle,
                                        unsigned int iBorderColor) {
  if (eDriver == kDriverDirect3D9) {
    return CreateHardwareTexture2D_D3D(oHandle, iFormat, iWidth, iHeight, iLevels, iUsage, pData, iDataFormat,
                                       iBorderColor);
  }
  return eDriver == kDriverOpenGL && CreateHardwareTexture2D_GL(oHandle, iFormat, iWidth, iHeight, iLevels, iUsage,
                                                                pData, iDataFormat, oSecondHandle, iBorderColor);
}

// iSecondHandle belongs to the texture made by CreateHardwareTexture2D and is passed on for OpenGL
// alone; Direct3D 9 works from iHandle.
bool GFXDevice::UpdateHardwareTexture2D(unsigned int iHandle, unsigned int iLevel, unsigned short iX, unsigned short iY,
                                        unsigned short iWidth, unsigned short iHeight, unsigned short iFullWidth,
                                        void const* pData, unsigned int iDataFormat, unsigned int iSecondHandle) {
  if (eDriver == kDriverDirect3D9) {
    return UpdateHardwareTexture2D_D3D(iHandle, iLevel, iX, iY, iWidth, iHeight, iFullWidth, pData, iDataFormat);
  }
  return eDriver == kDriverOpenGL && UpdateHardwareTexture2D_GL(iHandle, iLevel, iX, iY, iWidth, iHeight, iFullWidth,
                                                                pData, iDataFormat, iSecondHandle);
}

// Both handles from creation are needed here, because the OpenGL member takes the pair.
void GFXDevice::DestroyHardwareTexture2D(unsigned int iHandle, unsigned int iSecondHandle) {
  if (eDriver == kDriverOpenGL) DestroyHardwareTexture2D_GL(iHandle, iSecondHandle);
  if (eDriver == kDriverDirect3D9) DestroyHardwareTexture2D_D3D(iHandle);
}

// One iSize serves as width and height, as cube faces are square; pFaces is an array of pointers,
// one for each face.
bool GFXDevice::CreateHardwareTextureCUBE(unsigned int& oHandle, unsigned int iFormat, unsigned short iSize,
                                          unsigned char iLevels, void const* const* pFaces, unsigned int iDataFormat) {
  if (eDriver == kDriverDirect3D9) return CreateHardwareTextureCUBE_D3D(oHandle, iFormat, iSize, iLevels, pFaces, iDataFormat);
  return eDriver == kDriverOpenGL && CreateHardwareTextureCUBE_GL(oHandle, iFormat, iSize, iLevels, pFaces, iDataFormat);
}

// Unlike creation, this takes a separate width and height, since the updated rectangle need not be
// square.
bool GFXDevice::UpdateHardwareTextureCUBE(unsigned int iHandle, unsigned char iLevel, unsigned short iX,
                                          unsigned short iY, unsigned short iWidth, unsigned short iHeight,
                                          void const* const* pFaces, unsigned int iDataFormat) {
  if (eDriver == kDriverDirect3D9) return UpdateHardwareTextureCUBE_D3D(iHandle, iLevel, iX, iY, iWidth, iHeight, pFaces, iDataFormat);
  return eDriver == kDriverOpenGL && UpdateHardwareTextureCUBE_GL(iHandle, iLevel, iX, iY, iWidth, iHeight, pFaces, iDataFormat);
}

void GFXDevice::DestroyHardwareTextureCUBE(unsigned int iHandle) {
  if (eDriver == kDriverOpenGL) DestroyHardwareTextureCUBE_GL(iHandle);
  if (eDriver == kDriverDirect3D9) DestroyHardwareTextureCUBE_D3D(iHandle);
}

// Success is possible only with OpenGL. The second OpenGL ES driver gets a cleared handle together
// with false, while the remaining drivers leave oHandle as the caller had it.
bool GFXDevice::CreateRenderToFramebufferObject(GFXTexture* pColor, GFXTexture* pDepth, unsigned int& oHandle) {
  // The second OpenGL ES back end's members clear the handle; Direct3D 9 leaves it.
  if (eDriver == kDriverOpenGLES2) oHandle = 0;
  return eDriver == kDriverOpenGL && CreateRenderToFramebufferObject_GL(pColor, pDepth, oHandle);
}

// The handle is taken by reference, unlike in the buffer and texture destroyers, so that it can be
// zeroed for the second OpenGL ES driver.
void GFXDevice::DestroyRenderToFramebufferObject(unsigned int& ioHandle) {
  if (eDriver == kDriverOpenGL) DestroyRenderToFramebufferObject_GL(ioHandle);
  if (eDriver == kDriverOpenGLES2) ioHandle = 0;
}

// Expects a handle from CreateRenderToFramebufferObject; DisableRenderToFramebuffer takes none, so
// it is the counterpart whichever object was enabled.
bool GFXDevice::EnableRenderToFramebuffer(unsigned int iHandle) {
  if (eDriver == kDriverDirect3D9) return EnableRenderToFramebuffer_D3D(iHandle);
  return eDriver == kDriverOpenGL && EnableRenderToFramebuffer_GL(iHandle);
}

bool GFXDevice::DisableRenderToFramebuffer() { if (eDriver == kDriverDirect3D9) return DisableRenderToFramebuffer_D3D();
  return eDriver == kDriverOpenGL && DisableRenderToFramebuffer_GL(); }

bool GFXDevice::CreateRenderToTextureObject(GFXTexture* pColor, GFXTexture* pDepth, unsigned int& oHandle) {
  // The second OpenGL ES back end's members clear the handle; Direct3D 9 leaves it.
  if (eDriver == kDriverOpenGLES2) oHandle = 0;
  return eDriver == kDriverOpenGL && CreateRenderToTextureObject_GL(pColor, pDepth, oHandle);
}

// Pairs with CreateRenderToTextureObject; the framebuffer objects above have their own destroyer,
// and the two kinds of handle go to different back end members.
void GFXDevice::DestroyRenderToTextureObject(unsigned int& ioHandle) {
  if (eDriver == kDriverOpenGL) DestroyRenderToTextureObject_GL(ioHandle);
  if (eDriver == kDriverOpenGLES2) ioHandle = 0;
}

bool GFXDevice::EnableRenderToTexture(unsigned int iHandle) {
  if (eDriver == kDriverDirect3D9) return EnableRenderToTexture_D3D(iHandle);
  return eDriver == kDriverOpenGL && EnableRenderToTexture_GL(iHandle);
}

bool GFXDevice::DisableRenderToTexture() { if (eDriver == kDriverDirect3D9) return DisableRenderToTexture_D3D();
  return eDriver == kDriverOpenGL && DisableRenderToTexture_GL(); }

bool GFXDevice::EnableRenderToPBuffer(GFXPBuffer* pPBuffer) {
  if (eDriver == kDriverDirect3D9) return EnableRenderToPBuffer_D3D(pPBuffer);
  return eDriver == kDriverOpenGL && EnableRenderToPBuffer_GL(pPBuffer);
}

bool GFXDevice::DisableRenderToPBuffer() { if (eDriver == kDriverDirect3D9) return DisableRenderToPBuffer_D3D();
  return eDriver == kDriverOpenGL && DisableRenderToPBuffer_GL(); }

// Takes no arguments and reports nothing: the back end member draws from what is already set on
// the device, and another driver draws nothing without telling the caller.
void GFXDevice::DrawPrimitives() {
  if (eDriver == kDriverOpenGL) DrawPrimitives_GL();
  if (eDriver == kDriverDirect3D9) DrawPrimitives_D3D();
}

// The capability is tested before the driver, so without occlusion queries no back end is called
// and oHandle stays unwritten. The other query methods do not repeat the test; they rely on a
// handle from a successful call here.
bool GFXDevice::CreateOcclusionQuery(unsigned int& oHandle) {
  if (!oCaps.Has(Caps::kOcclusionQueries)) return false;
  if (eDriver == kDriverDirect3D9) return CreateOcclusionQuery_D3D(oHandle);
  return eDriver == kDriverOpenGL && CreateOcclusionQuery_GL(oHandle);
}

void GFXDevice::DestroyOcclusionQuery(unsigned int iHandle) {
  if (eDriver == kDriverOpenGL) DestroyOcclusionQuery_GL(iHandle);
  if (eDriver == kDriverDirect3D9) DestroyOcclusionQuery_D3D(iHandle);
}

bool GFXDevice::BeginOcclusionQuery(unsigned int iHandle) {
  if (eDriver == kDriverDirect3D9) return BeginOcclusionQuery_D3D(iHandle);
  return eDriver == kDriverOpenGL && BeginOcclusionQuery_GL(iHandle);
}

void GFXDevice::EndOcclusionQuery(unsigned int iHandle) {
  if (eDriver == kDriverOpenGL) EndOcclusionQuery_GL(iHandle);
  if (eDriver == kDriverDirect3D9) EndOcclusionQuery_D3D(iHandle);
}

// With a driver that has no branch the result is false and oVisibleSamples keeps its old value, so
// read the count only after true.
bool GFXDevice::CheckOcclusionQuery(unsigned int iHandle, unsigned int& oVisibleSamples) {
  if (eDriver == kDriverDirect3D9) return CheckOcclusionQuery_D3D(iHandle, oVisibleSamples);
  return eDriver == kDriverOpenGL && CheckOcclusionQuery_GL(iHandle, oVisibleSamples);
}

}  // namespace Veldra::EngineCore
