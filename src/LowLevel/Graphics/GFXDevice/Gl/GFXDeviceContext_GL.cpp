// The OpenGL bodies of the device context: making it current, presenting, clearing, flushing and
// applying its state, all through the GL function table.

#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"

namespace Veldra::EngineCore {

bool GFXDeviceContext::MakeCurrent_GL(GFXDeviceContext* pContext) {
  if (pContext == pCurrent) return true;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // The context left behind keeps the API at its defaults, so that whoever makes it current again
  // starts from them.
  if (pCurrent) {
    pCurrent->Reset();
    pCurrent->ApplyState_GL();
    if (oGL.glFlush) oGL.glFlush();
  }
  pCurrent = pContext;
  if (!oGL.wglMakeCurrent) return false;
  if (!pContext) {
    oGL.wglMakeCurrent(nullptr, nullptr);
    return true;
  }
  if (!oGL.wglMakeCurrent(pContext->hSurface, pContext->hGLContext)) return false;
  pContext->Reset();
  pContext->ApplyState_GL();
  return true;
}

// The render states, matrices, lights and texture stages join the viewport here as the state cache
// grows; the viewport is what clearing and presenting rely on today.
void GFXDeviceContext::ApplyState_GL() {
  if (!pDevice) return;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iViewportWidth && iViewportHeight && oGL.glViewport) {
    oGL.glViewport(static_cast<GLint>(iViewportX), static_cast<GLint>(iViewportY), static_cast<GLsizei>(iViewportWidth),
                   static_cast<GLsizei>(iViewportHeight));
  }
}

bool GFXDeviceContext::Present_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (hSurface && oGL.SwapBuffers) oGL.SwapBuffers(hSurface);
  return true;
}

bool GFXDeviceContext::Clear_GL(bool bColor, bool bDepth, bool bStencil, unsigned int iColor) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!oGL.glClear) return false;
  if (iViewportWidth && iViewportHeight) {
    oGL.glViewport(static_cast<GLint>(iViewportX), static_cast<GLint>(iViewportY), static_cast<GLsizei>(iViewportWidth),
                   static_cast<GLsizei>(iViewportHeight));
  }
  GLbitfield iMask = (bColor ? GL_COLOR_BUFFER_BIT : 0u) | (bDepth ? GL_DEPTH_BUFFER_BIT : 0u) |
                     (bStencil ? GL_STENCIL_BUFFER_BIT : 0u);
  // The write masks are opened only for the buffers cleared, and put back by the attribute stack.
  oGL.glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLboolean bColorWrite = bColor ? GL_TRUE : GL_FALSE;
  oGL.glColorMask(bColorWrite, bColorWrite, bColorWrite, bColorWrite);
  oGL.glDepthMask(bDepth ? GL_TRUE : GL_FALSE);
  constexpr float kByte = 1.0f / 255.0f;
  oGL.glClearColor(static_cast<float>((iColor >> 24) & 0xFF) * kByte, static_cast<float>((iColor >> 16) & 0xFF) * kByte,
                   static_cast<float>((iColor >> 8) & 0xFF) * kByte, static_cast<float>(iColor & 0xFF) * kByte);
  oGL.glClearDepth(1.0);
  oGL.glClear(iMask);
  oGL.glPopAttrib();
  return true;
}

bool GFXDeviceContext::Flush_GL(bool bWait) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (bWait && oGL.glFinish) oGL.glFinish();
  else if (!bWait && oGL.glFlush) oGL.glFlush();
  return true;
}

}  // namespace Veldra::EngineCore
