// The OpenGL members of the render target: copying its image into a texture, reading it into pixel
// buffers and destroying what it owns.

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLPixelRows.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Platform/Display.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {

namespace {

GLenum GLFormatOf(GFXPixelBuffer::PixelFormat eFormat) {
  switch (eFormat) {
    case GFXPixelBuffer::kPixelFormatRGB: return GL_RGB;
    case GFXPixelBuffer::kPixelFormatRGBA: return GL_RGBA;
    case GFXPixelBuffer::kPixelFormatBGR: return GL_BGR;
    case GFXPixelBuffer::kPixelFormatBGRA: return GL_BGRA;
  }
  return 0;
}

}  // namespace

bool GFXRenderTarget::CopyToTexture_GL(GFXTexture* pTexture) {
  GFXDevice* pDevice = pDeviceContext ? pDeviceContext->GetDevice() : nullptr;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // No texture, or one with nothing on the device yet: there is nowhere to copy to, and binding name
  // 0 would copy into the default texture instead.
  if (!pDevice || !pTexture || pTexture->GetDeviceTexture() == 0 || !oGL.glCopyTexImage2D) return false;

  GFXRenderTarget* pPrevious = pDevice->GetRenderTarget();
  if (pPrevious) pPrevious->AddRef();
  pDevice->SetRenderTarget(this);
  if (oGL.glActiveTextureARB) oGL.glActiveTextureARB(GL_TEXTURE0_ARB);
  bool const b2D = !pTexture->IsRectangle();
  GLenum const iTarget = b2D ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
  oGL.glDisable(b2D ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D);
  oGL.glEnable(iTarget);
  oGL.glBindTexture(iTarget, pTexture->GetDeviceTexture());
  // The context learns what unit 0 holds now, so that its next application does not leave the copy
  // sampled by a draw that binds nothing.
  pDeviceContext->SetTexture(0, pTexture->GetDeviceTexture(), b2D);
  unsigned int const iTargetWidth = GetWidth(), iTargetHeight = GetHeight();
  if (pTexture->GetWidth() == iTargetWidth && pTexture->GetHeight() == iTargetHeight) {
    GLenum const iInternal = pTexture->HasDepthChannel()   ? GL_DEPTH_COMPONENT
                             : pTexture->HasAlphaChannel() ? GL_RGBA
                             : pTexture->HasColorChannel() ? GL_RGB
                                                           : 0;
    if (iInternal) {
      oGL.glCopyTexImage2D(iTarget, 0, iInternal, 0, 0, static_cast<GLsizei>(iTargetWidth),
                           static_cast<GLsizei>(iTargetHeight), 0);
    }
  } else {
    unsigned int const iWidth = pTexture->GetWidth() < iTargetWidth ? pTexture->GetWidth() : iTargetWidth;
    unsigned int const iHeight = pTexture->GetHeight() < iTargetHeight ? pTexture->GetHeight() : iTargetHeight;
    oGL.glCopyTexSubImage2D(iTarget, 0, 0, 0, 0, 0, static_cast<GLsizei>(iWidth), static_cast<GLsizei>(iHeight));
  }
  pDevice->SetRenderTarget(pPrevious);
  if (pPrevious) pPrevious->Release();
  return true;
}

bool GFXRenderTarget::CopyToPixelBuffer_GL(GFXPixelBuffer* pBuffer, unsigned short iX, unsigned short iY,
                                           unsigned short iWidth, unsigned short iHeight) {
  GFXDevice* pDevice = pDeviceContext ? pDeviceContext->GetDevice() : nullptr;
  GLenum iFormat = pBuffer ? GLFormatOf(pBuffer->GetPixelFormat()) : 0;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!pDevice || !iFormat || !oGL.glReadPixels) return false;

  // A rectangle starting outside the target reads nothing, rather than a size that wrapped around.
  unsigned int iTargetWidth = GetWidth();
  unsigned int iTargetHeight = GetHeight();
  unsigned int iReadWidth = iX < iTargetWidth ? iTargetWidth - iX : 0;
  unsigned int iReadHeight = iY < iTargetHeight ? iTargetHeight - iY : 0;
  if (iWidth < iReadWidth) iReadWidth = iWidth;
  if (iHeight < iReadHeight) iReadHeight = iHeight;
  // The buffer must hold every pixel read: a smaller one would be written past its end.
  if (static_cast<unsigned long long>(iReadWidth) * iReadHeight > pBuffer->GetPixelCount()) return false;

  // The previous target is held across the switch, so that making this one current cannot free it.
  GFXRenderTarget* pPrevious = pDevice->GetRenderTarget();
  if (pPrevious) pPrevious->AddRef();
  pDevice->SetRenderTarget(this);
  if (iReadWidth && iReadHeight && pBuffer->Lock(GFXPixelBuffer::kLockModeWrite, 0, 0)) {
    unsigned int const iPixelBytes = iFormat == GL_RGB || iFormat == GL_BGR ? 3 : 4;
    SetPackRows(oGL, static_cast<unsigned long long>(iReadWidth) * iPixelBytes);
    oGL.glReadPixels(iX, iY, static_cast<GLsizei>(iReadWidth), static_cast<GLsizei>(iReadHeight), iFormat,
                     GL_UNSIGNED_BYTE, pBuffer->GetLockedData(0));
    pBuffer->Unlock();
  }
  pDevice->SetRenderTarget(pPrevious);
  if (pPrevious) pPrevious->Release();
  return true;
}

void GFXRenderTarget::Destroy_GL() {
  if (pPixelBuffer) {
    pPixelBuffer->Release();
    pPixelBuffer = nullptr;
  } else if (pDeviceContext) {
    // A context that is still current is let go first, so that the current one never dangles.
    if (GFXDeviceContext::GetCurrent() == pDeviceContext) GFXDeviceContext::MakeCurrent(nullptr);
    GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
    if (pDeviceContext->GetGLContext() && oGL.wglDeleteContext) oGL.wglDeleteContext(pDeviceContext->GetGLContext());
    pDeviceContext->SetGLContext(nullptr);
    pDeviceContext->SetSurface(nullptr);
    DeleteObject(pDeviceContext);
  }
  if (hWindow && !hParentWindow) {
    // A full-screen window takes its display mode with it.
    Platform::Window::Destroy(hWindow);
    hWindow = nullptr;
  }
  if (bFullScreen) {
    if (hWindow) Platform::Display::LeaveFullScreenMode(hWindow);
    Platform::Window::ShowCursor(true);
  }
}

}  // namespace Veldra::EngineCore
