#pragma once
// The one road of the OpenGL back end into OpenGL and the window system: 158 entry points in four
// groups (81 of OpenGL 1.1, 47 of OpenGL extensions, 10 of the window system, 10 of the window
// system's extensions), filled when an OpenGL window render target is made. A null entry is not
// available. The window-system entries hold the platform layer's forms (Platform::GLWindowSystem),
// which keep the shape of their WGL and GDI namesakes with opaque surfaces and contexts.
//
// The table is process-wide and is filled for the hardware driver or for the software renderer; the
// last fill decides the mode for the whole process. Tests put recording functions in its entries.
// Main thread only.

#include <GL/gl.h>

#include "Platform/GLWindowSystem.h"

namespace Veldra::EngineCore {

// The OpenGL 1.1 entries, in table order.
#define VOX_GL_CORE_ENTRIES(X)                                                                                \
  X(glAlphaFunc) X(glArrayElement) X(glBegin) X(glBindTexture) X(glBlendFunc) X(glClear) X(glClearColor)      \
  X(glClearDepth) X(glClearStencil) X(glColor4f) X(glColor4ub) X(glColorMask) X(glColorMaterial)              \
  X(glColorPointer) X(glCopyTexSubImage2D) X(glCopyTexImage2D) X(glCullFace) X(glDeleteTextures)              \
  X(glDepthFunc) X(glDepthMask) X(glDisable) X(glDisableClientState) X(glDrawArrays) X(glDrawBuffer)          \
  X(glDrawElements) X(glEnable) X(glEnableClientState) X(glEnd) X(glFinish) X(glFlush) X(glFogf) X(glFogfv)   \
  X(glGenTextures) X(glGetBooleanv) X(glGetError) X(glGetFloatv) X(glGetIntegerv) X(glGetTexLevelParameteriv) \
  X(glGetTexLevelParameterfv) X(glGetString) X(glHint) X(glIsEnabled) X(glLightf) X(glLightfv)                \
  X(glLightModelfv) X(glLightModeli) X(glLineWidth) X(glLoadIdentity) X(glLoadMatrixf) X(glMaterialfv)        \
  X(glMateriali) X(glMultMatrixf) X(glMatrixMode) X(glNormalPointer) X(glOrtho) X(glPixelStorei)              \
  X(glPointSize) X(glPolygonMode) X(glPolygonOffset) X(glPopAttrib) X(glPopMatrix) X(glPushAttrib)            \
  X(glPushMatrix) X(glReadBuffer) X(glReadPixels) X(glStencilMask) X(glShadeModel) X(glTexCoordPointer)       \
  X(glTexEnvf) X(glTexEnvfv) X(glTexEnvi) X(glTexEnviv) X(glTexGenfv) X(glTexGeni) X(glTexImage2D)            \
  X(glTexParameterfv) X(glTexParameteri) X(glTexSubImage2D) X(glVertex3f) X(glVertexPointer) X(glViewport)

// The OpenGL extension entries, in table order, with their function types.
#define VOX_GL_EXTENSION_ENTRIES(X)                                                                           \
  X(glActiveTextureARB, PFNGLACTIVETEXTUREARBPROC)                                                            \
  X(glClientActiveTextureARB, PFNGLCLIENTACTIVETEXTUREARBPROC)                                                \
  X(glBindBufferARB, PFNGLBINDBUFFERARBPROC)                                                                  \
  X(glBufferDataARB, PFNGLBUFFERDATAARBPROC)                                                                  \
  X(glBufferSubDataARB, PFNGLBUFFERSUBDATAARBPROC)                                                            \
  X(glDeleteBuffersARB, PFNGLDELETEBUFFERSARBPROC)                                                            \
  X(glGenBuffersARB, PFNGLGENBUFFERSARBPROC)                                                                  \
  X(glGetBufferSubDataARB, PFNGLGETBUFFERSUBDATAARBPROC)                                                      \
  X(glIsBufferARB, PFNGLISBUFFERARBPROC)                                                                      \
  X(glMapBufferARB, PFNGLMAPBUFFERARBPROC)                                                                    \
  X(glUnmapBufferARB, PFNGLUNMAPBUFFERARBPROC)                                                                \
  X(glGetBufferParameterivARB, PFNGLGETBUFFERPARAMETERIVARBPROC)                                              \
  X(glBindProgramARB, PFNGLBINDPROGRAMARBPROC)                                                                \
  X(glDeleteProgramsARB, PFNGLDELETEPROGRAMSARBPROC)                                                          \
  X(glDisableVertexAttribArrayARB, PFNGLDISABLEVERTEXATTRIBARRAYARBPROC)                                      \
  X(glEnableVertexAttribArrayARB, PFNGLENABLEVERTEXATTRIBARRAYARBPROC)                                        \
  X(glGenProgramsARB, PFNGLGENPROGRAMSARBPROC)                                                                \
  X(glGetProgramivARB, PFNGLGETPROGRAMIVARBPROC)                                                              \
  X(glProgramLocalParameter4fvARB, PFNGLPROGRAMLOCALPARAMETER4FVARBPROC)                                      \
  X(glProgramStringARB, PFNGLPROGRAMSTRINGARBPROC)                                                            \
  X(glVertexAttribPointerARB, PFNGLVERTEXATTRIBPOINTERARBPROC)                                                \
  X(glCompressedTexImage2DARB, PFNGLCOMPRESSEDTEXIMAGE2DARBPROC)                                              \
  X(glBindFramebufferEXT, PFNGLBINDFRAMEBUFFEREXTPROC)                                                        \
  X(glBindRenderbufferEXT, PFNGLBINDRENDERBUFFEREXTPROC)                                                      \
  X(glDeleteFramebuffersEXT, PFNGLDELETEFRAMEBUFFERSEXTPROC)                                                  \
  X(glDeleteRenderbuffersEXT, PFNGLDELETERENDERBUFFERSEXTPROC)                                                \
  X(glCheckFramebufferStatusEXT, PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC)                                          \
  X(glFramebufferTexture2DEXT, PFNGLFRAMEBUFFERTEXTURE2DEXTPROC)                                              \
  X(glFramebufferRenderbufferEXT, PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC)                                        \
  X(glGenFramebuffersEXT, PFNGLGENFRAMEBUFFERSEXTPROC)                                                        \
  X(glGenRenderbuffersEXT, PFNGLGENRENDERBUFFERSEXTPROC)                                                      \
  X(glRenderbufferStorageEXT, PFNGLRENDERBUFFERSTORAGEEXTPROC)                                                \
  X(glDrawRangeElementsEXT, PFNGLDRAWRANGEELEMENTSEXTPROC)                                                    \
  X(glTexBumpParameterivATI, PFNGLTEXBUMPPARAMETERIVATIPROC)                                                  \
  X(glTexBumpParameterfvATI, PFNGLTEXBUMPPARAMETERFVATIPROC)                                                  \
  X(glGetTexBumpParameterivATI, PFNGLGETTEXBUMPPARAMETERIVATIPROC)                                            \
  X(glGetTexBumpParameterfvATI, PFNGLGETTEXBUMPPARAMETERFVATIPROC)                                            \
  X(glGenQueriesARB, PFNGLGENQUERIESARBPROC)                                                                  \
  X(glDeleteQueriesARB, PFNGLDELETEQUERIESARBPROC)                                                            \
  X(glIsQueryARB, PFNGLISQUERYARBPROC)                                                                        \
  X(glBeginQueryARB, PFNGLBEGINQUERYARBPROC)                                                                  \
  X(glEndQueryARB, PFNGLENDQUERYARBPROC)                                                                      \
  X(glGetQueryivARB, PFNGLGETQUERYIVARBPROC)                                                                  \
  X(glGetQueryObjectivARB, PFNGLGETQUERYOBJECTIVARBPROC)                                                      \
  X(glGetQueryObjectuivARB, PFNGLGETQUERYOBJECTUIVARBPROC)                                                    \
  X(glProgramEnvParameters4fvEXT, PFNGLPROGRAMENVPARAMETERS4FVEXTPROC)                                        \
  X(glProgramLocalParameters4fvEXT, PFNGLPROGRAMLOCALPARAMETERS4FVEXTPROC)

// The window-system entries, in table order, with their function types.
#define VOX_GL_WINDOW_SYSTEM_ENTRIES(X)                                                                       \
  X(wglCreateContext, decltype(&::Veldra::Platform::GLWindowSystem::CreateContext))                           \
  X(wglDeleteContext, decltype(&::Veldra::Platform::GLWindowSystem::DeleteContext))                           \
  X(wglGetCurrentContext, decltype(&::Veldra::Platform::GLWindowSystem::GetCurrentContext))                   \
  X(wglGetCurrentDC, decltype(&::Veldra::Platform::GLWindowSystem::GetCurrentSurface))                        \
  X(wglGetProcAddress, decltype(&::Veldra::Platform::GLWindowSystem::GetProcAddress))                         \
  X(wglMakeCurrent, decltype(&::Veldra::Platform::GLWindowSystem::MakeCurrent))                               \
  X(wglShareLists, decltype(&::Veldra::Platform::GLWindowSystem::ShareLists))                                 \
  X(SwapBuffers, decltype(&::Veldra::Platform::GLWindowSystem::SwapBuffers))                                  \
  X(ChoosePixelFormat, decltype(&::Veldra::Platform::GLWindowSystem::ChoosePixelFormat))                      \
  X(SetPixelFormat, decltype(&::Veldra::Platform::GLWindowSystem::SetPixelFormat))

// The window-system extension entries' own function types (pixel buffers are opaque pointers).
namespace GLWindowSystemTypes {
using BindTexImage = int (*)(void* hPBuffer, int iBuffer);
using CreatePbuffer = void* (*)(void* hSurface, int iFormat, int iWidth, int iHeight, int const* piAttributes);
using DestroyPbuffer = int (*)(void* hPBuffer);
using GetPbufferDC = void* (*)(void* hPBuffer);
using QueryPbuffer = int (*)(void* hPBuffer, int iAttribute, int* piValue);
using ReleasePbufferDC = int (*)(void* hPBuffer, void* hSurface);
}  // namespace GLWindowSystemTypes

// The window-system extension entries, in table order, with their function types.
#define VOX_GL_WINDOW_SYSTEM_EXTENSION_ENTRIES(X)                                                             \
  X(wglBindTexImageARB, ::Veldra::EngineCore::GLWindowSystemTypes::BindTexImage)                              \
  X(wglChoosePixelFormatARB, decltype(&::Veldra::Platform::GLWindowSystem::ChoosePixelFormatARB))             \
  X(wglCreatePbufferARB, ::Veldra::EngineCore::GLWindowSystemTypes::CreatePbuffer)                            \
  X(wglDestroyPbufferARB, ::Veldra::EngineCore::GLWindowSystemTypes::DestroyPbuffer)                          \
  X(wglGetExtensionsStringARB, decltype(&::Veldra::Platform::GLWindowSystem::GetExtensionsString))            \
  X(wglGetPbufferDCARB, ::Veldra::EngineCore::GLWindowSystemTypes::GetPbufferDC)                              \
  X(wglQueryPbufferARB, ::Veldra::EngineCore::GLWindowSystemTypes::QueryPbuffer)                              \
  X(wglReleasePbufferDCARB, ::Veldra::EngineCore::GLWindowSystemTypes::ReleasePbufferDC)                      \
  X(wglReleaseTexImageARB, ::Veldra::EngineCore::GLWindowSystemTypes::BindTexImage)                           \
  X(wglSwapIntervalEXT, decltype(&::Veldra::Platform::GLWindowSystem::SwapInterval))

struct GLFunctionTable {
  static constexpr unsigned int kCoreEntryCount = 81;
  static constexpr unsigned int kExtensionEntryCount = 47;
  static constexpr unsigned int kWindowSystemEntryCount = 10;
  static constexpr unsigned int kWindowSystemExtensionEntryCount = 10;
  static constexpr unsigned int kEntryCount =
      kCoreEntryCount + kExtensionEntryCount + kWindowSystemEntryCount + kWindowSystemExtensionEntryCount;
  // Where each group starts in table order.
  static constexpr unsigned int kFirstExtensionEntry = kCoreEntryCount;
  static constexpr unsigned int kFirstWindowSystemEntry = kFirstExtensionEntry + kExtensionEntryCount;
  static constexpr unsigned int kFirstWindowSystemExtensionEntry = kFirstWindowSystemEntry + kWindowSystemEntryCount;

  // The process's table.
  static GLFunctionTable oTheTable;

  // Empties groups 1 and 3 and fills them: OpenGL 1.1 from the GL library, the window system from
  // the platform layer. Without hardware the software renderer is asked for (it runs when no context
  // has been made yet) and the table is in software mode. True.
  static bool FillCoreEntryPoints(bool bHardware);
  // Empties groups 2 and 4 and fills them through the table's own wglGetProcAddress (a context must
  // be current): with hardware every entry by its name, a name the context does not know staying
  // null; without, only the 31 entries the software renderer offers (multitexturing, buffer objects
  // without mapping, ARB programs, compressed textures, framebuffer objects, ranged draws). True.
  static bool FillExtensionEntryPoints(bool bHardware);
  // Whether the last fill was for the software renderer.
  static bool IsSoftwareMode() { return bSoftwareMode; }
  static void SetSoftwareMode(bool bSoftware) { bSoftwareMode = bSoftware; }

  // Any entry by its position in table order, and its name.
  static char const* GetEntryName(unsigned int iIndex);
  void* GetEntry(unsigned int iIndex) const;
  void SetEntry(unsigned int iIndex, void* pFunction);
  // The position of the named entry; false when the table has none of that name.
  static bool FindEntry(char const* pName, unsigned int& oIndex);

#define VOX_GL_MEMBER_1(name) decltype(&::name) name;
#define VOX_GL_MEMBER_2(name, type) type name;
  VOX_GL_CORE_ENTRIES(VOX_GL_MEMBER_1)
  VOX_GL_EXTENSION_ENTRIES(VOX_GL_MEMBER_2)
  VOX_GL_WINDOW_SYSTEM_ENTRIES(VOX_GL_MEMBER_2)
  VOX_GL_WINDOW_SYSTEM_EXTENSION_ENTRIES(VOX_GL_MEMBER_2)
#undef VOX_GL_MEMBER_1
#undef VOX_GL_MEMBER_2

private:
  static bool bSoftwareMode;
};

}  // namespace Veldra::EngineCore
