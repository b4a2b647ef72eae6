// The OpenGL framebuffer objects: render-to-framebuffer objects (a colour texture and a depth render
// buffer) and render-to-texture objects (a colour texture with a depth render buffer, or a depth
// texture alone), each recorded with its textures under its name; and the rendering into a pixel
// buffer's own context. Creation always puts the previous framebuffer binding back; an enable keeps
// the binding it replaced, which the disable restores.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

using Caps = GFXDevice::Caps;

// The context that was current before rendering into a pixel buffer began.
GFXDeviceContext* pContextBeforePBuffer = nullptr;

// The target has to match the one the texture was created on, because glFramebufferTexture2DEXT
// refuses a rectangle texture named through GL_TEXTURE_2D and the attachment would stay empty.
GLenum TextureTargetOf(GFXTexture const* pTexture) {
  return pTexture->IsRectangle() ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
}

// Asks GL itself rather than the device's own record, so a binding made elsewhere is saved and
// restored too. 0 means the window's own framebuffer.
GLuint CurrentFramebuffer(GLFunctionTable const& oGL) {
  GLint iBinding = 0;
  oGL.glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &iBinding);
  return static_cast<GLuint>(iBinding);
}

// Extension entries are null when the driver lacks them. Both creators test this before anything
// is recorded, and the enables and destroys act only on recorded names, so they call the entries
// without testing again.
bool HasFramebufferEntries(GLFunctionTable const& oGL) {
  return oGL.glGenFramebuffersEXT && oGL.glBindFramebufferEXT && oGL.glDeleteFramebuffersEXT &&
         oGL.glCheckFramebufferStatusEXT && oGL.glFramebufferTexture2DEXT && oGL.glFramebufferRenderbufferEXT;
}

// A framebuffer object made for the record: bound while fAttach attaches its textures, the previous
// binding put back after, then recorded under its name in oTable. Its name, or 0 when any step fails
// (the name is then deleted).
template <typename Table, typename Record, typename Attach>
GLuint NewFramebufferObject(GLFunctionTable const& oGL, Table& oTable, Record const& oRecord, Attach fAttach) {
  // Read before the new object is bound, since afterwards the earlier binding could no longer be
  // asked for.
  GLuint iSaved = CurrentFramebuffer(oGL);
  GLuint iName = 0;
  oGL.glGenFramebuffersEXT(1, &iName);
  if (iName == 0) return 0;
  oGL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, iName);
  // The callback works on whatever framebuffer is bound, so it has to run between the two binds.
  // It also returns the completeness check, which GL makes on the bound object.
  bool bComplete = fAttach();
  // The old binding comes back before a failed object is deleted. Deleting a bound framebuffer
  // makes GL fall back to binding 0, which would lose an object that was enabled around this
  // creation.
  oGL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, iSaved);
  // The record is added only for a complete object, and a table that cannot take it counts as a
  // failure as well: an unrecorded name could not be enabled or destroyed later.
  if (!bComplete || !oTable.Add(iName, oRecord)) {
    oGL.glDeleteFramebuffersEXT(1, &iName);
    return 0;
  }
  return iName;
}

}  // namespace

// Judges the framebuffer bound at the moment of the call, so callers bind first. Anything but
// complete is logged as a warning and answered with false; a status not listed in the switch,
// including the 0 GL returns on an error, gets the general text.
bool GFXDevice::CheckFramebufferStatus_GL() {
  GLenum iStatus = GLFunctionTable::oTheTable.glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
  char const* pText = nullptr;
  switch (iStatus) {
    case GL_FRAMEBUFFER_COMPLETE_EXT: return true;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT: pText = "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT:
      pText = "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT";
      break;
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT: pText = "GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT: pText = "GL_FRAMEBUFFER_INCOMPLETE_FORMATS_EXT"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT: pText = "GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER_EXT"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT: pText = "GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER_EXT"; break;
    case GL_FRAMEBUFFER_UNSUPPORTED_EXT: pText = "GL_FRAMEBUFFER_UNSUPPORTED_EXT"; break;
    default: pText = "GL FBO PROGRAMMING ERROR"; break;
  }
  Log::Warning(kLogCategoryRendering, pText);
  return false;
}

// Fills the bound framebuffer and answers whether it is complete. With a colour texture, pDepth
// must be a render buffer; without one, pDepth must be a texture. Neither is tested here: both
// creators check the usages and that pDepth is set before they pass this as the attach step.
bool GFXDevice::AttachTextures_GL(GFXTexture* pColor, GFXTexture* pDepth) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (pColor) {
    oGL.glDrawBuffer(GL_COLOR_ATTACHMENT0_EXT);
    oGL.glReadBuffer(GL_COLOR_ATTACHMENT0_EXT);
    oGL.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, TextureTargetOf(pColor),
                                  pColor->GetDeviceTexture(), 0);
    // A render buffer's device name belongs to a separate GL name space from textures, hence the
    // render buffer entry here and the texture entry in the branch for depth alone.
    oGL.glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                     pDepth->GetDeviceTexture());
  } else {
    // With no colour image attached, drawing and reading must be switched off: a buffer that names
    // an empty attachment makes the object incomplete under the EXT rules.
    oGL.glDrawBuffer(GL_NONE);
    oGL.glReadBuffer(GL_NONE);
    oGL.glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, TextureTargetOf(pDepth),
                                  pDepth->GetDeviceTexture(), 0);
  }
  return CheckFramebufferStatus_GL();
}

// Needs both images: a colour render target and a depth render buffer. The handle is zeroed first,
// so every refusal leaves the caller with 0, and a nonzero handle always has its record in
// oFramebufferObjects.
bool GFXDevice::CreateRenderToFramebufferObject_GL(GFXTexture* pColor, GFXTexture* pDepth, unsigned int& oHandle) {
  oHandle = 0;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!oCaps.Has(Caps::kFramebufferObjects) || !HasFramebufferEntries(oGL)) return false;
  if (!pColor || !pDepth || pColor->GetUsage() != GFXTexture::kUsageRenderTarget ||
      pDepth->GetUsage() != GFXTexture::kUsageRenderBuffer) {
    return false;
  }
  oHandle = NewFramebufferObject(oGL, oFramebufferObjects, FBOData{pColor, pDepth},
                                 [&] { return AttachTextures_GL(pColor, pDepth); });
  return oHandle != 0;
}

// Differs from the render-to-framebuffer creator in accepting a null pColor, and in recording into
// its own table. A handle from one table is therefore not found by the enable or destroy of the
// other kind.
bool GFXDevice::CreateRenderToTextureObject_GL(GFXTexture* pColor, GFXTexture* pDepth, unsigned int& oHandle) {
  oHandle = 0;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!oCaps.Has(Caps::kFramebufferObjects) || !HasFramebufferEntries(oGL) || !pDepth) return false;
  // Colour goes with a depth render buffer; a depth texture alone is rendered into as a texture.
  bool bAccepted = pColor ? pColor->GetUsage() == GFXTexture::kUsageRenderTarget &&
                                pDepth->GetUsage() == GFXTexture::kUsageRenderBuffer
                          : pDepth->GetUsage() == GFXTexture::kUsageRenderTarget;
  if (!bAccepted) return false;
  oHandle = NewFramebufferObject(oGL, oRenderToTextureObjects, FBOData{pColor, pDepth},
                                 [&] { return AttachTextures_GL(pColor, pDepth); });
  return oHandle != 0;
}

// The caller's handle is zeroed even when the name was not recorded, so a second destroy through
// the same variable does nothing.
void GFXDevice::DestroyRenderToFramebufferObject_GL(unsigned int& ioHandle) {
  if (ioHandle == 0) return;
  // Only a recorded name is ours to delete; the enabled one stops being drawn into first.
  if (oFramebufferObjects.Contains(ioHandle)) {
    // The disable comes before the deletion so that the saved binding is restored; GL would
    // otherwise drop to binding 0 and the device would still hold the deleted name as enabled.
    if (iFramebufferEnabled == ioHandle) DisableRenderToFramebuffer_GL();
    GLuint iName = ioHandle;
    GLFunctionTable::oTheTable.glDeleteFramebuffersEXT(1, &iName);
    oFramebufferObjects.Remove(ioHandle);
  }
  ioHandle = 0;
}

void GFXDevice::DestroyRenderToTextureObject_GL(unsigned int& ioHandle) {
  if (ioHandle == 0) return;
  if (oRenderToTextureObjects.Contains(ioHandle)) {
    if (iRenderToTextureEnabled == ioHandle) DisableRenderToTexture_GL();
    GLuint iName = ioHandle;
    GLFunctionTable::oTheTable.glDeleteFramebuffersEXT(1, &iName);
    oRenderToTextureObjects.Remove(ioHandle);
  }
  ioHandle = 0;
}

// Shared by both enables. On success ioSavedBinding holds the binding to go back to; on an
// incomplete object the old binding is put back at once and ioSavedBinding becomes 0. iBuffer is
// the colour attachment, or GL_NONE for an object with depth alone.
bool GFXDevice::BindFramebufferObject_GL(unsigned int iHandle, unsigned int iBuffer, unsigned int& ioSavedBinding) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  ioSavedBinding = CurrentFramebuffer(oGL);
  oGL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, iHandle);
  oGL.glDrawBuffer(iBuffer);
  oGL.glReadBuffer(iBuffer);
  if (CheckFramebufferStatus_GL()) return true;
  oGL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, ioSavedBinding);
  ioSavedBinding = 0;
  return false;
}

bool GFXDevice::EnableRenderToFramebuffer_GL(unsigned int iHandle) {
  FBOData const* pObject = iHandle ? oFramebufferObjects.Get(iHandle) : nullptr;
  // Refused while rendering to a texture: the two kinds nest in one order only, with the
  // framebuffer object outside and the texture object inside.
  if (!pObject || iRenderToTextureEnabled != 0) return false;
  // The device's fields are set only after the bind succeeded, so a failed enable does not name
  // the new object as enabled.
  if (!BindFramebufferObject_GL(iHandle, GL_COLOR_ATTACHMENT0_EXT, iFramebufferSavedBinding)) return false;
  pFBOColor = pObject->pColor;
  pFBODepth = pObject->pDepth;
  iFramebufferEnabled = iHandle;
  return true;
}

// Harmless when nothing is enabled: the binding is left alone, the fields are cleared again and
// the answer is still true.
bool GFXDevice::DisableRenderToFramebuffer_GL() {
  if (oCaps.Has(Caps::kFramebufferObjects) && iFramebufferEnabled != 0) {
    GLFunctionTable::oTheTable.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, iFramebufferSavedBinding);
    iFramebufferSavedBinding = 0;
  }
  pFBOColor = nullptr;
  pFBODepth = nullptr;
  iFramebufferEnabled = 0;
  return true;
}

// May be called while a framebuffer object is enabled. With object 3 enabled and texture object 5
// then enabled, the saved binding is 3, and the disable returns to 3 rather than to the window.
bool GFXDevice::EnableRenderToTexture_GL(unsigned int iHandle) {
  FBOData const* pObject = iHandle ? oRenderToTextureObjects.Get(iHandle) : nullptr;
  if (!pObject) return false;
  GLenum iBuffer = pObject->pColor ? GL_COLOR_ATTACHMENT0_EXT : GL_NONE;
  if (!BindFramebufferObject_GL(iHandle, iBuffer, iRenderToTextureSavedBinding)) return false;
  pRTTColor = pObject->pColor;
  pRTTDepth = pObject->pDepth;
  iRenderToTextureEnabled = iHandle;
  return true;
}

bool GFXDevice::DisableRenderToTexture_GL() {
  if (oCaps.Has(Caps::kFramebufferObjects) && iRenderToTextureEnabled != 0) {
    GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
    oGL.glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, iRenderToTextureSavedBinding);
    // Back on the window, drawing goes to its back buffer again.
    GLenum iBuffer = iRenderToTextureSavedBinding != 0 ? GL_COLOR_ATTACHMENT0_EXT : GL_BACK;
    oGL.glDrawBuffer(iBuffer);
    oGL.glReadBuffer(iBuffer);
  }
  iRenderToTextureSavedBinding = 0;
  pRTTColor = nullptr;
  pRTTDepth = nullptr;
  iRenderToTextureEnabled = 0;
  return true;
}

// One context is remembered, so each enable needs its disable before the next one; a second enable
// would replace the remembered context with the pixel buffer's. On failure both pointers are
// cleared, and a disable after that has no context to switch to.
bool GFXDevice::EnableRenderToPBuffer_GL(GFXPBuffer* pPBuffer) {
  pContextBeforePBuffer = GFXDeviceContext::GetCurrent();
  pCurrentPBuffer = pPBuffer;
  if (pPBuffer && GFXDeviceContext::GetDriverKind() == kDriverOpenGL &&
      GFXDeviceContext::MakeCurrent(pPBuffer->GetDeviceContext())) {
    return true;
  }
  pCurrentPBuffer = nullptr;
  pContextBeforePBuffer = nullptr;
  return false;
}

bool GFXDevice::DisableRenderToPBuffer_GL() {
  // With no context remembered there is nothing to switch back to, and that counts as done. The
  // pointers are cleared even if the switch fails, so a repeated call does not try again.
  bool bDone = !pContextBeforePBuffer || GFXDeviceContext::MakeCurrent(pContextBeforePBuffer);
  pCurrentPBuffer = nullptr;
  pContextBeforePBuffer = nullptr;
  return bDone;
}

}  // namespace Veldra::EngineCore
