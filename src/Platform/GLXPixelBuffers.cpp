/*
 * Keeps pixel buffers and their rendering contexts directly through GLX, beside the windows SDL
 * handles. Every operation fetches its entry points through one lazily filled table, and handles
 * are looked up in fixed arrays before use. Control usually runs from choosing a configuration to
 * making a buffer, making a context on it, drawing with both current, and then copying the picture
 * into a texture. The arrays and the record of what is current are plain globals without locks, so
 * all calls belong on one thread. A context must have been made on a buffer before its picture can
 * be copied.
 */
#include "Platform/GLXPixelBuffers.h"

#include <new>

#include <GL/glx.h>
#include <SDL2/SDL.h>

namespace Veldra::Platform::GLXPixelBuffers {

namespace {

// The GLX and GL entry points, from the GL library as every other entry point is.
struct Entries {
  decltype(&glXGetCurrentDisplay) pGetCurrentDisplay;
  decltype(&glXGetCurrentContext) pGetCurrentContext;
  decltype(&glXGetCurrentDrawable) pGetCurrentDrawable;
  decltype(&glXGetCurrentReadDrawable) pGetCurrentReadDrawable;
  decltype(&glXQueryVersion) pQueryVersion;
  decltype(&glXQueryContext) pQueryContext;
  decltype(&glXChooseFBConfig) pChooseFBConfig;
  decltype(&glXGetFBConfigAttrib) pGetFBConfigAttrib;
  decltype(&glXCreatePbuffer) pCreatePbuffer;
  decltype(&glXDestroyPbuffer) pDestroyPbuffer;
  decltype(&glXCreateNewContext) pCreateNewContext;
  decltype(&glXDestroyContext) pDestroyContext;
  decltype(&glXMakeContextCurrent) pMakeContextCurrent;
  decltype(&glGetIntegerv) pGetIntegerv;
  decltype(&glBindTexture) pBindTexture;
  decltype(&glGetTexLevelParameteriv) pGetTexLevelParameteriv;
  decltype(&glCopyTexImage2D) pCopyTexImage2D;
  decltype(&glCopyTexSubImage2D) pCopyTexSubImage2D;
  decltype(&glReadBuffer) pReadBuffer;
  decltype(&glFinish) pFinish;
};

template <typename T>
bool Load(T& oEntry, char const* pName) {
  // The pointer is stored even when it is null, so the result has to be tested before the entry is
  // called.
  oEntry = reinterpret_cast<T>(SDL_GL_GetProcAddress(pName));
  return oEntry != nullptr;
}

// Null until the GL library is loaded and has every entry.
Entries const* GetEntries() {
  static Entries oEntries;
  static bool bLoaded = false;
  // Only a complete table is remembered. After a failure the next call starts the library and
  // loads every entry again, so a caller that got null may succeed later.
  if (bLoaded) return &oEntries;
  if (!GLWindowSystem::Start()) return nullptr;
  Entries& e = oEntries;
  bLoaded = Load(e.pGetCurrentDisplay, "glXGetCurrentDisplay") && Load(e.pGetCurrentContext, "glXGetCurrentContext") &&
            Load(e.pGetCurrentDrawable, "glXGetCurrentDrawable") &&
            Load(e.pGetCurrentReadDrawable, "glXGetCurrentReadDrawable") && Load(e.pQueryVersion, "glXQueryVersion") &&
            Load(e.pQueryContext, "glXQueryContext") && Load(e.pChooseFBConfig, "glXChooseFBConfig") &&
            Load(e.pGetFBConfigAttrib, "glXGetFBConfigAttrib") && Load(e.pCreatePbuffer, "glXCreatePbuffer") &&
            Load(e.pDestroyPbuffer, "glXDestroyPbuffer") && Load(e.pCreateNewContext, "glXCreateNewContext") &&
            Load(e.pDestroyContext, "glXDestroyContext") && Load(e.pMakeContextCurrent, "glXMakeContextCurrent") &&
            Load(e.pGetIntegerv, "glGetIntegerv") && Load(e.pBindTexture, "glBindTexture") &&
            Load(e.pGetTexLevelParameteriv, "glGetTexLevelParameteriv") &&
            Load(e.pCopyTexImage2D, "glCopyTexImage2D") && Load(e.pCopyTexSubImage2D, "glCopyTexSubImage2D") &&
            Load(e.pReadBuffer, "glReadBuffer") && Load(e.pFinish, "glFinish");
  return bLoaded ? &oEntries : nullptr;
}

// The handle given out is the address of this record. The configuration is kept because a context
// made later has to be compatible with the drawable.
struct PixelBuffer {
  Display* pDisplay;
  GLXFBConfig pConfig;
  GLXPbuffer iDrawable;
  int iWidth;
  int iHeight;
  GLXContext pContext;  // the last context made on it, used to copy its picture
};

// The display is stored with the context because the context can outlive the pixel buffer it was
// made on: Destroy leaves this entry alone, and DeleteContext still needs a display.
struct OwnContext {
  GLXContext pContext;
  Display* pDisplay;
};

// A null entry is a free slot. The limit holds for buffers and for contexts separately: with 64 of
// either alive, making a 65th returns null until one is released.
constexpr unsigned int kMaxPixelBuffers = 64;
PixelBuffer* aPixelBuffers[kMaxPixelBuffers];
OwnContext aOwnContexts[kMaxPixelBuffers];
// What MakeCurrent last bound here, or null for both. A context bound by other means does not
// change them, nor does the temporary switch in CopyToBoundTexture.
PixelBuffer* pCurrentPixelBuffer = nullptr;
GLXContext pCurrentContext = nullptr;
int iMajorLimit = 0;
int iMinorLimit = 0;

// Handles are compared, not dereferenced, so a window's handle can be passed in and is simply not
// found.
PixelBuffer* Find(void* hHandle) {
  if (!hHandle) return nullptr;
  for (PixelBuffer* pEntry : aPixelBuffers) {
    if (pEntry == hHandle) return pEntry;
  }
  return nullptr;
}

// X errors of a request (a size the server cannot hold, a context that cannot share) are caught
// here rather than ending the process through Xlib's default handler.
bool bErrorCaught = false;
int CatchError(Display*, XErrorEvent*) {
  bErrorCaught = true;
  return 0;
}

// Runs one request and reports whether it succeeded with no X error. Calls must not be nested,
// since the inner one would clear the flag of the outer one.
template <typename Call>
bool WithoutXErrors(Display* pDisplay, Call oCall) {
  // X errors arrive asynchronously. This first sync delivers those of earlier requests to the
  // previous handler, so they are not blamed on this call.
  XSync(pDisplay, False);
  bErrorCaught = false;
  XErrorHandler pPrevious = XSetErrorHandler(&CatchError);
  bool bDone = oCall();
  // Waits until the server has answered the request; without it, an error could arrive after the
  // previous handler is back.
  XSync(pDisplay, False);
  XSetErrorHandler(pPrevious);
  return bDone && !bErrorCaught;
}

// Configurations belong to a screen, so the current context's screen is used, with the display's
// default screen when there is no context or the query fails.
int CurrentScreen(Entries const& e, Display* pDisplay) {
  int iScreen = 0;
  GLXContext pContext = e.pGetCurrentContext();
  if (!pContext || e.pQueryContext(pDisplay, pContext, GLX_SCREEN, &iScreen) != Success) iScreen = DefaultScreen(pDisplay);
  return iScreen;
}

// The first single-buffered pixel-buffer configuration with 8-bit colour channels and the format's
// depth and stencil. Alpha is not asked for, so the smallest buffer comes first: Mesa's software
// path cannot put the picture of a 32-bit pixel buffer (the server answers BadMatch, after the
// drawing), and a texture copied from one without alpha reads alpha 1.
GLXFBConfig ChooseConfig(Entries const& e, Display* pDisplay, GLWindowSystem::PixelFormat const& oFormat) {
  int const aAttributes[] = {GLX_DRAWABLE_TYPE, GLX_PBUFFER_BIT, GLX_RENDER_TYPE, GLX_RGBA_BIT,
                             GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, GLX_ALPHA_SIZE, 0,
                             GLX_DEPTH_SIZE, oFormat.iDepthBits, GLX_STENCIL_SIZE, oFormat.iStencilBits,
                             GLX_DOUBLEBUFFER, False, None};
  int iCount = 0;
  GLXFBConfig* pConfigs = e.pChooseFBConfig(pDisplay, CurrentScreen(e, pDisplay), aAttributes, &iCount);
  GLXFBConfig pConfig = pConfigs && iCount > 0 ? pConfigs[0] : nullptr;
  // Frees only the returned array; the configuration handle taken from it stays valid.
  if (pConfigs) XFree(pConfigs);
  return pConfig;
}

// Tests width, height and area separately. The area is multiplied in 64 bits: 50000 x 50000 is
// 2,500,000,000, which would overflow an int.
bool FitsConfig(Entries const& e, Display* pDisplay, GLXFBConfig pConfig, int iWidth, int iHeight) {
  int iMaxWidth = 0, iMaxHeight = 0, iMaxPixels = 0;
  e.pGetFBConfigAttrib(pDisplay, pConfig, GLX_MAX_PBUFFER_WIDTH, &iMaxWidth);
  e.pGetFBConfigAttrib(pDisplay, pConfig, GLX_MAX_PBUFFER_HEIGHT, &iMaxHeight);
  e.pGetFBConfigAttrib(pDisplay, pConfig, GLX_MAX_PBUFFER_PIXELS, &iMaxPixels);
  // A limit the server leaves at 0 is not given (Xvfb gives no pixel count); the server's own
  // refusal then stops a size too large.
  return (iMaxWidth <= 0 || iWidth <= iMaxWidth) && (iMaxHeight <= 0 || iHeight <= iMaxHeight) &&
         (iMaxPixels <= 0 || static_cast<long long>(iWidth) * iHeight <= static_cast<long long>(iMaxPixels));
}

// Releases the context and clears both records together, so GetCurrentSurface and
// GetCurrentContext never keep naming something that was released here.
void MakeNothingCurrent(Entries const& e, Display* pDisplay) {
  e.pMakeContextCurrent(pDisplay, None, None, nullptr);
  pCurrentPixelBuffer = nullptr;
  pCurrentContext = nullptr;
}

}  // namespace

// Needs SDL's x11 driver and a current GLX context, because the display is taken from that
// context. With none current the answer is false even on a capable display.
bool IsAvailable() {
  Entries const* e = GetEntries();
  char const* pDriver = SDL_GetCurrentVideoDriver();
  if (!e || !pDriver || SDL_strcmp(pDriver, "x11") != 0) return false;
  Display* pDisplay = e->pGetCurrentDisplay();
  if (!pDisplay || !e->pGetCurrentContext()) return false;
  int iMajor = 0, iMinor = 0;
  if (!e->pQueryVersion(pDisplay, &iMajor, &iMinor)) return false;
  if (iMajorLimit || iMinorLimit) {
    // The limit can only lower the version. With a limit of 1, 2 a display reporting 1.4 is read
    // as 1.2 and fails the test below; one reporting 1.1 stays 1.1.
    if (iMajor > iMajorLimit || (iMajor == iMajorLimit && iMinor > iMinorLimit)) {
      iMajor = iMajorLimit;
      iMinor = iMinorLimit;
    }
  }
  return iMajor > 1 || (iMajor == 1 && iMinor >= 3);
}

// Says only that a configuration exists. Create can still fail on the size, a full table or the
// server's refusal.
bool CanMake(GLWindowSystem::PixelFormat const& oFormat) {
  if (!IsAvailable()) return false;
  Entries const& e = *GetEntries();
  return ChooseConfig(e, e.pGetCurrentDisplay(), oFormat) != nullptr;
}

void* Create(GLWindowSystem::PixelFormat const& oFormat, int iWidth, int iHeight) {
  if (iWidth <= 0 || iHeight <= 0 || !IsAvailable()) return nullptr;
  Entries const& e = *GetEntries();
  Display* pDisplay = e.pGetCurrentDisplay();
  GLXFBConfig pConfig = ChooseConfig(e, pDisplay, oFormat);
  if (!pConfig || !FitsConfig(e, pDisplay, pConfig, iWidth, iHeight)) return nullptr;
  PixelBuffer** ppSlot = nullptr;
  for (PixelBuffer*& pEntry : aPixelBuffers) {
    if (!pEntry) {
      ppSlot = &pEntry;
      break;
    }
  }
  // The slot is found before the server is asked, so a full table leaves no drawable to clean up.
  if (!ppSlot) return nullptr;
  // The picture is kept while other drawables are drawn: the engine draws into it, then copies it.
  int const aAttributes[] = {GLX_PBUFFER_WIDTH, iWidth, GLX_PBUFFER_HEIGHT, iHeight, GLX_PRESERVED_CONTENTS, True,
                             GLX_LARGEST_PBUFFER, False, None};
  GLXPbuffer iDrawable = None;
  bool bMade = WithoutXErrors(pDisplay, [&] {
    iDrawable = e.pCreatePbuffer(pDisplay, pConfig, aAttributes);
    return iDrawable != None;
  });
  PixelBuffer* pPixelBuffer = bMade ? new (std::nothrow) PixelBuffer{pDisplay, pConfig, iDrawable, iWidth, iHeight, nullptr}
                                    : nullptr;
  if (!pPixelBuffer) {
    // GLX can hand back an id although the server refused the request, so the id may name nothing.
    // Destroying it can then raise an X error too, which is caught as well.
    if (iDrawable != None) WithoutXErrors(pDisplay, [&] { e.pDestroyPbuffer(pDisplay, iDrawable); return true; });
    return nullptr;
  }
  *ppSlot = pPixelBuffer;
  return pPixelBuffer;
}

bool Destroy(void* hPixelBuffer) {
  PixelBuffer* pPixelBuffer = Find(hPixelBuffer);
  Entries const* e = GetEntries();
  if (!pPixelBuffer || !e) return false;
  // The buffer is released before its drawable goes, and the record leaves the table before it is
  // deleted, so no later lookup can reach freed memory.
  if (pCurrentPixelBuffer == pPixelBuffer) MakeNothingCurrent(*e, pPixelBuffer->pDisplay);
  for (PixelBuffer*& pEntry : aPixelBuffers) {
    if (pEntry == pPixelBuffer) pEntry = nullptr;
  }
  e->pDestroyPbuffer(pPixelBuffer->pDisplay, pPixelBuffer->iDrawable);
  delete pPixelBuffer;
  return true;
}

bool IsPixelBuffer(void* hHandle) { return Find(hHandle) != nullptr; }

// Gives the size asked for in Create, which is exact because a smaller buffer is not accepted in
// its place. The outputs are untouched when the handle is unknown.
bool GetSize(void* hPixelBuffer, int& oWidth, int& oHeight) {
  PixelBuffer const* pPixelBuffer = Find(hPixelBuffer);
  if (!pPixelBuffer) return false;
  oWidth = pPixelBuffer->iWidth;
  oHeight = pPixelBuffer->iHeight;
  return true;
}

void* CreateContext(void* hPixelBuffer, void* hShared) {
  PixelBuffer* pPixelBuffer = Find(hPixelBuffer);
  Entries const* e = GetEntries();
  if (!pPixelBuffer || !e) return nullptr;
  OwnContext* pSlot = nullptr;
  for (OwnContext& oEntry : aOwnContexts) {
    if (!oEntry.pContext) {
      pSlot = &oEntry;
      break;
    }
  }
  if (!pSlot) return nullptr;
  Display* pDisplay = pPixelBuffer->pDisplay;
  GLXContext pContext = nullptr;
  bool bMade = WithoutXErrors(pDisplay, [&] {
    // A null shared context makes one with objects of its own. The last argument asks for direct
    // rendering.
    pContext = e->pCreateNewContext(pDisplay, pPixelBuffer->pConfig, GLX_RGBA_TYPE, static_cast<GLXContext>(hShared), True);
    return pContext != nullptr;
  });
  if (!bMade) {
    if (pContext) e->pDestroyContext(pDisplay, pContext);
    return nullptr;
  }
  *pSlot = {pContext, pDisplay};
  // A later context on the same buffer takes over as the one used for copying.
  pPixelBuffer->pContext = pContext;
  return pContext;
}

bool OwnsContext(void* hContext) {
  if (!hContext) return false;
  for (OwnContext const& oEntry : aOwnContexts) {
    if (oEntry.pContext == hContext) return true;
  }
  return false;
}

void DeleteContext(void* hContext) {
  Entries const* e = GetEntries();
  if (!e || !hContext) return;
  for (OwnContext& oEntry : aOwnContexts) {
    if (oEntry.pContext != hContext) continue;
    if (pCurrentContext == hContext) MakeNothingCurrent(*e, oEntry.pDisplay);
    // Buffers made with this context forget it, so CopyToBoundTexture refuses them until another
    // context is made on them.
    for (PixelBuffer* pEntry : aPixelBuffers) {
      if (pEntry && pEntry->pContext == hContext) pEntry->pContext = nullptr;
    }
    e->pDestroyContext(oEntry.pDisplay, oEntry.pContext);
    oEntry = {nullptr, nullptr};
  }
}

bool MakeCurrent(void* hPixelBuffer, void* hContext) {
  PixelBuffer* pPixelBuffer = Find(hPixelBuffer);
  Entries const* e = GetEntries();
  if (!pPixelBuffer || !hContext || !e) return false;
  Display* pDisplay = pPixelBuffer->pDisplay;
  GLXContext pContext = static_cast<GLXContext>(hContext);
  bool bDone = WithoutXErrors(pDisplay, [&] {
    return e->pMakeContextCurrent(pDisplay, pPixelBuffer->iDrawable, pPixelBuffer->iDrawable, pContext) != False;
  });
  // After a failure nothing is current: the context that was bound before is not restored.
  if (!bDone) {
    MakeNothingCurrent(*e, pDisplay);
    return false;
  }
  pCurrentPixelBuffer = pPixelBuffer;
  pCurrentContext = pContext;
  return true;
}

// Does nothing unless a pixel buffer is current, so a window's context stays bound. The table is
// certainly loaded here, since MakeCurrent needed it to set the record.
void LetGo() {
  if (pCurrentPixelBuffer) MakeNothingCurrent(*GetEntries(), pCurrentPixelBuffer->pDisplay);
}

void* GetCurrentSurface() { return pCurrentPixelBuffer; }

void* GetCurrentContext() { return pCurrentContext; }

// Reads the texture name from the current context, switches to the buffer's own context, copies
// there and switches back. The name means the same texture in both only when the two contexts
// share objects.
bool CopyToBoundTexture(void* hPixelBuffer) {
  PixelBuffer* pPixelBuffer = Find(hPixelBuffer);
  Entries const* e = GetEntries();
  if (!pPixelBuffer || !pPixelBuffer->pContext || !e) return false;
  GLint iTexture = 0;
  e->pGetIntegerv(GL_TEXTURE_BINDING_2D, &iTexture);
  // The default texture belongs to one context alone: it cannot take another context's picture.
  if (iTexture == 0) return false;

  Display* pPreviousDisplay = e->pGetCurrentDisplay();
  GLXContext pPreviousContext = e->pGetCurrentContext();
  GLXDrawable iPreviousDraw = e->pGetCurrentDrawable();
  GLXDrawable iPreviousRead = e->pGetCurrentReadDrawable();
  Display* pDisplay = pPixelBuffer->pDisplay;
  // When the buffer and its context are already current, the copy runs in place and nothing is
  // switched back.
  bool bSwitch = pPreviousContext != pPixelBuffer->pContext || iPreviousDraw != pPixelBuffer->iDrawable;
  if (bSwitch && !e->pMakeContextCurrent(pDisplay, pPixelBuffer->iDrawable, pPixelBuffer->iDrawable,
                                         pPixelBuffer->pContext)) {
    return false;
  }
  GLint iSavedTexture = 0, iSavedReadBuffer = GL_FRONT;
  // Taken after the switch, so these are the buffer context's own binding and read buffer, put
  // back once the copy is done.
  e->pGetIntegerv(GL_TEXTURE_BINDING_2D, &iSavedTexture);
  e->pGetIntegerv(GL_READ_BUFFER, &iSavedReadBuffer);
  e->pReadBuffer(GL_FRONT);
  e->pBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(iTexture));
  GLint iWidth = 0, iHeight = 0, iFormat = 0;
  e->pGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &iWidth);
  e->pGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &iHeight);
  e->pGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &iFormat);
  // Storage of the right size and format is reused. Otherwise level 0 is defined anew: a 256 x 256
  // buffer copied to a 128 x 128 texture makes it 256 x 256.
  if (iWidth == pPixelBuffer->iWidth && iHeight == pPixelBuffer->iHeight && iFormat == GL_RGBA8) {
    e->pCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, iWidth, iHeight);
  } else {
    e->pCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, pPixelBuffer->iWidth, pPixelBuffer->iHeight, 0);
  }
  e->pBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(iSavedTexture));
  e->pReadBuffer(static_cast<GLenum>(iSavedReadBuffer));
  // The other context sees the new picture only once this one has finished writing it.
  e->pFinish();
  if (bSwitch) {
    if (pPreviousContext) {
      // The draw and read drawables are restored separately, as they may differ.
      e->pMakeContextCurrent(pPreviousDisplay, iPreviousDraw, iPreviousRead, pPreviousContext);
    } else {
      e->pMakeContextCurrent(pDisplay, None, None, nullptr);
    }
    // Binding again in the drawing context picks up what the other context wrote.
    e->pBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(iTexture));
  }
  return true;
}

// Takes effect at the next IsAvailable call; buffers that already exist are not touched.
void LimitVersion(int iMajor, int iMinor) {
  iMajorLimit = iMajor;
  iMinorLimit = iMinor;
}

}  // namespace Veldra::Platform::GLXPixelBuffers
