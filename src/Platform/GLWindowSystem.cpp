/*
 * Offers window-system OpenGL calls in the shape of the WGL interface, carried out by SDL for
 * windows and by GLXPixelBuffers for off-screen pixel buffers. A format is first entered in a
 * table and known by its index; SetPixelFormat then makes it the one for windows created next, and
 * CreatePbuffer takes it for a pixel buffer. CreateContext and MakeCurrent tell the two kinds of
 * surface apart by asking GLXPixelBuffers. GetProcAddress hands out this class's own functions for
 * WGL names and the library's for the rest, limited by what the current context reports. The
 * tables and flags are shared by the whole process and have no locking.
 */
#include "Platform/GLWindowSystem.h"

#include <stdlib.h>
#include <string.h>

#include <SDL2/SDL.h>

#include "Platform/GLXPixelBuffers.h"
#include "Platform/SDLVideo.h"
#include "Platform/Window.h"

namespace Veldra::Platform {

namespace {

constexpr unsigned int kGLExtensions = 0x1F03;  // GL_EXTENSIONS
constexpr int kGLXScreen = 0x800C;              // GLX_SCREEN

// The formats chosen so far; an index is the position plus 1.
constexpr unsigned int kMaxFormats = 16;
// Entries are only ever added, so an index once handed out keeps naming the same format.
GLWindowSystem::PixelFormat aFormats[kMaxFormats];
unsigned int iFormatCount = 0;

// The contexts made here and the context each shares its objects with (null: none).
struct SharedContext {
  // Null marks a free slot, which RecordContext may fill.
  void* hContext;
  void* hSharedWith;
};
// With every slot taken a new context goes unrecorded, and ShareLists then answers 0 for it.
constexpr unsigned int kMaxContexts = 64;
SharedContext aContexts[kMaxContexts];

// Set once by Start and never cleared; from then on the renderer choice is fixed too.
bool bLibraryLoaded = false;
// Highest GLX version to report; both at 0 means no limit.
int iGLXMajorLimit = 0;
int iGLXMinorLimit = 0;
bool bSoftwareRenderer = false;  // settled when the library is loaded

// The entries that belong to an extension: a context that does not report it does not have them.
struct ExtensionEntry {
  char const* pName;
  char const* pExtension;
  // Null when the entry belongs to a single extension; otherwise either of the two is enough.
  char const* pOtherExtension;
};
constexpr char const kBufferObjects[] = "GL_ARB_vertex_buffer_object";
constexpr char const kVertexPrograms[] = "GL_ARB_vertex_program";
constexpr char const kFragmentPrograms[] = "GL_ARB_fragment_program";
constexpr char const kFramebufferObjects[] = "GL_EXT_framebuffer_object";
constexpr char const kBumpMapping[] = "GL_ATI_envmap_bumpmap";
constexpr char const kOcclusionQueries[] = "GL_ARB_occlusion_query";
constexpr char const kProgramParameters[] = "GL_EXT_gpu_program_parameters";
// A name missing from this table is not checked against the context's extensions: GetProcAddress
// passes it straight to the library.
constexpr ExtensionEntry kExtensionEntries[] = {
    {"glActiveTextureARB", "GL_ARB_multitexture", nullptr},
    {"glClientActiveTextureARB", "GL_ARB_multitexture", nullptr},
    {"glBindBufferARB", kBufferObjects, nullptr},
    {"glBufferDataARB", kBufferObjects, nullptr},
    {"glBufferSubDataARB", kBufferObjects, nullptr},
    {"glDeleteBuffersARB", kBufferObjects, nullptr},
    {"glGenBuffersARB", kBufferObjects, nullptr},
    {"glGetBufferSubDataARB", kBufferObjects, nullptr},
    {"glIsBufferARB", kBufferObjects, nullptr},
    {"glMapBufferARB", kBufferObjects, nullptr},
    {"glUnmapBufferARB", kBufferObjects, nullptr},
    {"glGetBufferParameterivARB", kBufferObjects, nullptr},
    {"glBindProgramARB", kVertexPrograms, kFragmentPrograms},
    {"glDeleteProgramsARB", kVertexPrograms, kFragmentPrograms},
    {"glDisableVertexAttribArrayARB", kVertexPrograms, kFragmentPrograms},
    {"glEnableVertexAttribArrayARB", kVertexPrograms, kFragmentPrograms},
    {"glGenProgramsARB", kVertexPrograms, kFragmentPrograms},
    {"glGetProgramivARB", kVertexPrograms, kFragmentPrograms},
    {"glProgramLocalParameter4fvARB", kVertexPrograms, kFragmentPrograms},
    {"glProgramStringARB", kVertexPrograms, kFragmentPrograms},
    {"glVertexAttribPointerARB", kVertexPrograms, kFragmentPrograms},
    {"glCompressedTexImage2DARB", "GL_ARB_texture_compression", nullptr},
    {"glBindFramebufferEXT", kFramebufferObjects, nullptr},
    {"glBindRenderbufferEXT", kFramebufferObjects, nullptr},
    {"glDeleteFramebuffersEXT", kFramebufferObjects, nullptr},
    {"glDeleteRenderbuffersEXT", kFramebufferObjects, nullptr},
    {"glCheckFramebufferStatusEXT", kFramebufferObjects, nullptr},
    {"glFramebufferTexture2DEXT", kFramebufferObjects, nullptr},
    {"glFramebufferRenderbufferEXT", kFramebufferObjects, nullptr},
    {"glGenFramebuffersEXT", kFramebufferObjects, nullptr},
    {"glGenRenderbuffersEXT", kFramebufferObjects, nullptr},
    {"glRenderbufferStorageEXT", kFramebufferObjects, nullptr},
    {"glDrawRangeElementsEXT", "GL_EXT_draw_range_elements", nullptr},
    {"glTexBumpParameterivATI", kBumpMapping, nullptr},
    {"glTexBumpParameterfvATI", kBumpMapping, nullptr},
    {"glGetTexBumpParameterivATI", kBumpMapping, nullptr},
    {"glGetTexBumpParameterfvATI", kBumpMapping, nullptr},
    {"glGenQueriesARB", kOcclusionQueries, nullptr},
    {"glDeleteQueriesARB", kOcclusionQueries, nullptr},
    {"glIsQueryARB", kOcclusionQueries, nullptr},
    {"glBeginQueryARB", kOcclusionQueries, nullptr},
    {"glEndQueryARB", kOcclusionQueries, nullptr},
    {"glGetQueryivARB", kOcclusionQueries, nullptr},
    {"glGetQueryObjectivARB", kOcclusionQueries, nullptr},
    {"glGetQueryObjectuivARB", kOcclusionQueries, nullptr},
    {"glProgramEnvParameters4fvEXT", kProgramParameters, nullptr},
    {"glProgramLocalParameters4fvEXT", kProgramParameters, nullptr},
};

// Unset, empty, "0" and "false" mean no; any other value means yes. The comparison is exact, so
// "False" counts as yes.
bool AsksSoftwareNow() {
  char const* pValue = getenv("LIBGL_ALWAYS_SOFTWARE");
  return pValue && *pValue && strcmp(pValue, "0") != 0 && strcmp(pValue, "false") != 0;
}

// Loads the library on first use, so callers need not call Start themselves.
void* LibraryProc(char const* pName) { return GLWindowSystem::Start() ? SDL_GL_GetProcAddress(pName) : nullptr; }

char const* CurrentGLExtensions() {
  // glGetString needs a current context. Without one the answer is null, which HasExtensionName
  // treats as an empty list.
  if (!SDL_GL_GetCurrentContext()) return nullptr;
  using GetString = unsigned char const* (*)(unsigned int);
  auto pGetString = reinterpret_cast<GetString>(LibraryProc("glGetString"));
  return pGetString ? reinterpret_cast<char const*>(pGetString(kGLExtensions)) : nullptr;
}

// SDL keeps these attributes for the whole process and reads them when a window or context is
// made, so this has to run before the creation it is meant for. The colour channels are requested
// at 8 bits each, whatever iColorBits says.
void ApplyFormat(GLWindowSystem::PixelFormat const& oFormat) {
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, oFormat.iAlphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, oFormat.iDepthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, oFormat.iStencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, oFormat.bDoubleBuffer ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, oFormat.iSamples ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, oFormat.iSamples);
  // The engine draws with the fixed-function pipeline and ARB programs.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// The format the windows made next get; the basic one until a format is set.
GLWindowSystem::PixelFormat oWindowFormat = {32, 0, 24, 8, 0, true};

// A format already in the table gets its earlier index back, so repeated requests use no more
// room. The third distinct format is stored at position 2 and answered as 3; 0 means the table is
// full.
int AddFormat(GLWindowSystem::PixelFormat const& oFormat) {
  for (unsigned int i = 0; i < iFormatCount; ++i) {
    if (memcmp(&aFormats[i], &oFormat, sizeof(oFormat)) == 0) return static_cast<int>(i + 1);
  }
  if (iFormatCount == kMaxFormats) return 0;
  aFormats[iFormatCount] = oFormat;
  return static_cast<int>(++iFormatCount);
}

// Whether a window and a context can be made with the format, tried on a small hidden window.
bool CanMakeWindowWith(GLWindowSystem::PixelFormat const& oFormat) {
  // Making the trial context replaces the current one, so the caller's window and context are
  // noted here and put back at the end.
  SDL_Window* pPreviousWindow = SDL_GL_GetCurrentWindow();
  SDL_GLContext pPreviousContext = SDL_GL_GetCurrentContext();
  ApplyFormat(oFormat);
  bool bMade = false;
  if (void* hWindow = Window::CreateOpenGLWindow(0, 0, 1, 1)) {
    SDL_GLContext pContext = SDL_GL_CreateContext(static_cast<SDL_Window*>(hWindow));
    if (pContext) {
      bMade = true;
      // The context goes before the window it was made for.
      SDL_GL_DeleteContext(pContext);
    }
    Window::Destroy(hWindow);
  }
  // The trial changed SDL's process-wide attributes; without this, the next window would be made
  // with the trial format rather than the chosen one.
  ApplyFormat(oWindowFormat);
  SDL_GL_MakeCurrent(pPreviousWindow, pPreviousContext);
  return bMade;
}

// The GLX extensions and version of the current context's display; false when the context is not a
// GLX one (Wayland, or SDL's X11 driver on EGL).
bool GetGLXExtensions(char const*& oExtensions, int& oMajor, int& oMinor) {
  char const* pDriver = SDL_GetCurrentVideoDriver();
  // Checked before any GLX call: on another driver, or with EGL forced, the current context is not
  // a GLX object and must not be passed to GLX functions.
  if (!pDriver || strcmp(pDriver, "x11") != 0 || SDL_GetHintBoolean("SDL_VIDEO_X11_FORCE_EGL", SDL_FALSE)) return false;
  void* hContext = SDL_GL_GetCurrentContext();
  if (!hContext) return false;
  using GetCurrentContext = void* (*)();
  using GetCurrentDisplay = void* (*)();
  using QueryContext = int (*)(void*, void*, int, int*);
  using QueryExtensionsString = char const* (*)(void*, int);
  using QueryVersion = int (*)(void*, int*, int*);
  auto pGetCurrentContext = reinterpret_cast<GetCurrentContext>(LibraryProc("glXGetCurrentContext"));
  auto pGetCurrentDisplay = reinterpret_cast<GetCurrentDisplay>(LibraryProc("glXGetCurrentDisplay"));
  auto pQueryContext = reinterpret_cast<QueryContext>(LibraryProc("glXQueryContext"));
  auto pQueryExtensions = reinterpret_cast<QueryExtensionsString>(LibraryProc("glXQueryExtensionsString"));
  auto pQueryVersion = reinterpret_cast<QueryVersion>(LibraryProc("glXQueryVersion"));
  // All five entry points are required, so the calls below need no checks of their own.
  if (!pGetCurrentContext || !pGetCurrentDisplay || !pQueryContext || !pQueryExtensions || !pQueryVersion) return false;
  // SDL's context is the GLX context itself when SDL drives GLX.
  if (pGetCurrentContext() != hContext) return false;
  void* pDisplay = pGetCurrentDisplay();
  int iScreen = 0;
  // glXQueryContext answers 0 for success, unlike glXQueryVersion below, which answers 0 for
  // failure.
  if (!pDisplay || pQueryContext(pDisplay, hContext, kGLXScreen, &iScreen) != 0) return false;
  oExtensions = pQueryExtensions(pDisplay, iScreen);
  if (!pQueryVersion(pDisplay, &oMajor, &oMinor)) oMajor = oMinor = 0;
  // Only lowers the version: with a limit of 1.2, a display at 1.4 is reported as 1.2, while one
  // at 1.1 stays 1.1.
  if ((iGLXMajorLimit || iGLXMinorLimit) &&
      (oMajor > iGLXMajorLimit || (oMajor == iGLXMajorLimit && oMinor > iGLXMinorLimit))) {
    oMajor = iGLXMajorLimit;
    oMinor = iGLXMinorLimit;
  }
  return oExtensions != nullptr;
}

bool HasPixelFormatChoice(char const* pGLX, int iMajor, int iMinor) {
  // Choosing among framebuffer configurations is part of GLX from 1.3 on; an older version needs
  // the extension. So 1.4 passes by number alone, and 1.2 only with the extension listed.
  return (iMajor > 1 || (iMajor == 1 && iMinor >= 3)) || GLWindowSystem::HasExtensionName(pGLX, "GLX_SGIX_fbconfig");
}

bool HasMultisampling(char const* pGLX) {
  return GLWindowSystem::HasExtensionName(pGLX, "GLX_ARB_multisample") ||
         GLWindowSystem::HasExtensionName(pGLX, "GLX_SGIS_multisample");
}

bool HasSwapControl(char const* pGLX) {
  // Any one of the three is enough.
  return GLWindowSystem::HasExtensionName(pGLX, "GLX_EXT_swap_control") ||
         GLWindowSystem::HasExtensionName(pGLX, "GLX_MESA_swap_control") ||
         GLWindowSystem::HasExtensionName(pGLX, "GLX_SGI_swap_control");
}

}  // namespace

bool GLWindowSystem::Start() {
  // Makes repeated calls cheap. After a failed attempt the flag is still false, so the next call
  // tries again.
  if (bLibraryLoaded) return true;
  if (!SDLVideo::Start()) return false;
  // Loading the library opens the window system's OpenGL on the display, and Mesa picks its
  // renderer then, once for the process.
  bSoftwareRenderer = AsksSoftwareNow();
  // Never unloaded: SDL unloads the library with the last OpenGL window otherwise, and the entry
  // points handed out would dangle.
  bLibraryLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
  return bLibraryLoaded;
}

// Finds a name only as a whole word of the space-separated list. Looking for "GL_EXT_texture" in
// "GL_EXT_texture3D GL_EXT_texture", the first hit is followed by '3' and rejected, and the second
// ends the list and counts. A null list or name, or an empty name, gives false, which callers rely
// on.
bool GLWindowSystem::HasExtensionName(char const* pList, char const* pName) {
  if (!pList || !pName || !*pName) return false;
  size_t iLength = strlen(pName);
  for (char const* p = strstr(pList, pName); p; p = strstr(p + 1, pName)) {
    // The order of the tests matters: the character before p may be read only when p is not the
    // start of the list.
    bool bStarts = p == pList || p[-1] == ' ';
    bool bEnds = p[iLength] == '\0' || p[iLength] == ' ';
    if (bStarts && bEnds) return true;
  }
  return false;
}

// Records the format without trying it on the display, unlike ChoosePixelFormatARB. An answer of 0
// means no format: a null argument, no video, or a full table.
int GLWindowSystem::ChoosePixelFormat(void*, PixelFormat const* pFormat) {
  if (!pFormat || !SDLVideo::Start()) return 0;
  return AddFormat(*pFormat);
}

int GLWindowSystem::SetPixelFormat(void* hSurface, int iFormat, PixelFormat const*) {
  // Indices run from 1 to iFormatCount: with two formats recorded, 1 and 2 are accepted, 0 and 3
  // refused.
  if (iFormat < 1 || static_cast<unsigned int>(iFormat) > iFormatCount) return 0;
  // A pixel-buffer format is for CreatePbuffer alone.
  if (aFormats[iFormat - 1].bPixelBuffer) return 0;
  // A window's format is settled when it is made, so for an existing surface this only confirms
  // that it can carry OpenGL. With a null surface the format is stored for windows made
  // afterwards, which means this call has to come before their creation.
  if (hSurface) return Window::IsOpenGLWindow(hSurface) ? 1 : 0;
  oWindowFormat = aFormats[iFormat - 1];
  ApplyFormat(oWindowFormat);
  return 1;
}

namespace {

// Records which context the new one shares its objects with, for ShareLists.
void RecordContext(void* hContext, void* hShared) {
  // Takes the first free slot, including those DeleteContext has emptied.
  for (SharedContext& oEntry : aContexts) {
    if (!oEntry.hContext) {
      oEntry = {hContext, hShared};
      break;
    }
  }
}

}  // namespace

// The new context shares its objects with whichever context is current at this moment, so the
// caller chooses the sharing by what it makes current beforehand. That pair is recorded for
// ShareLists to answer from later.
void* GLWindowSystem::CreateContext(void* hSurface) {
  if (!hSurface || !Start()) return nullptr;
  if (GLXPixelBuffers::IsPixelBuffer(hSurface)) {
    // Asks this class rather than SDL, so that a context current on another pixel buffer is found
    // as well.
    void* hShared = GetCurrentContext();
    void* hContext = GLXPixelBuffers::CreateContext(hSurface, hShared);
    if (hContext) RecordContext(hContext, hShared);
    return hContext;
  }
  void* hShared = SDL_GL_GetCurrentContext();
  // SDL takes the sharing partner from the current context, and only while this attribute is set.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, hShared ? 1 : 0);
  void* hContext = SDL_GL_CreateContext(static_cast<SDL_Window*>(hSurface));
  // Reset at once, also when creation failed, because the attribute would otherwise apply to every
  // later context.
  SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
  if (!hContext) return nullptr;
  RecordContext(hContext, hShared);
  return hContext;
}

int GLWindowSystem::DeleteContext(void* hContext) {
  if (!hContext) return 0;
  // Clears the context's own record and each mention of it as a partner. A later context could be
  // given the same address, and ShareLists would then take it for the deleted one.
  for (SharedContext& oEntry : aContexts) {
    if (oEntry.hContext == hContext) oEntry = {nullptr, nullptr};
    if (oEntry.hSharedWith == hContext) oEntry.hSharedWith = nullptr;
  }
  // The context has to be deleted by the side that made it.
  if (GLXPixelBuffers::OwnsContext(hContext)) GLXPixelBuffers::DeleteContext(hContext);
  else SDL_GL_DeleteContext(hContext);
  return 1;
}

void* GLWindowSystem::GetCurrentContext() {
  // Pixel buffers are asked first because SDL knows nothing of a context made current on one;
  // SDL's answer counts only when there is none.
  if (void* hContext = GLXPixelBuffers::GetCurrentContext()) return hContext;
  return SDL_GL_GetCurrentContext();
}

void* GLWindowSystem::GetCurrentSurface() {
  if (void* hSurface = GLXPixelBuffers::GetCurrentSurface()) return hSurface;
  return SDL_GL_GetCurrentWindow();
}

// Names starting with "wgl" are settled here and never reach the library. Each of them, except the
// extension query itself, is handed out only while its extension is listed for the current
// context, so the answer can change with that context.
void* GLWindowSystem::GetProcAddress(char const* pName) {
  if (!pName) return nullptr;
  if (strncmp(pName, "wgl", 3) == 0) {
    // Given without conditions, since a caller needs it to learn which extensions there are.
    if (strcmp(pName, "wglGetExtensionsStringARB") == 0) return reinterpret_cast<void*>(&GetExtensionsString);
    char const* pExtensions = GetExtensionsString(nullptr);
    if (strcmp(pName, "wglChoosePixelFormatARB") == 0 && HasExtensionName(pExtensions, "WGL_ARB_pixel_format")) {
      return reinterpret_cast<void*>(&ChoosePixelFormatARB);
    }
    if (strcmp(pName, "wglSwapIntervalEXT") == 0 && HasExtensionName(pExtensions, "WGL_EXT_swap_control")) {
      return reinterpret_cast<void*>(&SwapInterval);
    }
    // Ties the name asked for to the extension that must be listed and to the function that serves
    // it.
    struct Form {
      char const* pName;
      char const* pExtension;
      void* pFunction;
    };
    Form const aForms[] = {
        {"wglCreatePbufferARB", "WGL_ARB_pbuffer", reinterpret_cast<void*>(&CreatePbuffer)},
        {"wglDestroyPbufferARB", "WGL_ARB_pbuffer", reinterpret_cast<void*>(&DestroyPbuffer)},
        {"wglGetPbufferDCARB", "WGL_ARB_pbuffer", reinterpret_cast<void*>(&GetPbufferSurface)},
        {"wglReleasePbufferDCARB", "WGL_ARB_pbuffer", reinterpret_cast<void*>(&ReleasePbufferSurface)},
        {"wglQueryPbufferARB", "WGL_ARB_pbuffer", reinterpret_cast<void*>(&QueryPbuffer)},
        {"wglBindTexImageARB", "WGL_ARB_render_texture", reinterpret_cast<void*>(&BindTexImage)},
        {"wglReleaseTexImageARB", "WGL_ARB_render_texture", reinterpret_cast<void*>(&ReleaseTexImage)},
    };
    for (Form const& oForm : aForms) {
      // A known name whose extension is not listed gives null, the same answer as an unknown name.
      if (strcmp(pName, oForm.pName) == 0) return HasExtensionName(pExtensions, oForm.pExtension) ? oForm.pFunction : nullptr;
    }
    return nullptr;
  }
  // GLX hands out an entry point for any name at all: the context's extensions tell the real ones.
  for (ExtensionEntry const& oEntry : kExtensionEntries) {
    if (strcmp(oEntry.pName, pName) != 0) continue;
    char const* pExtensions = CurrentGLExtensions();
    // Either extension will do: glBindProgramARB is handed out when only GL_ARB_fragment_program
    // is reported. A null second extension never matches. With no current context neither test can
    // pass, so names in the table give null.
    if (!HasExtensionName(pExtensions, oEntry.pExtension) && !HasExtensionName(pExtensions, oEntry.pOtherExtension)) {
      return nullptr;
    }
    break;
  }
  return LibraryProc(pName);
}

// Moves between two owners of the current context, SDL and GLXPixelBuffers, and has the one give
// up its context before the other takes over. A null context releases whatever is current,
// whatever the surface.
int GLWindowSystem::MakeCurrent(void* hSurface, void* hContext) {
  if (hContext && GLXPixelBuffers::IsPixelBuffer(hSurface)) {
    // SDL never learns of the pixel buffer: it forgets its window's context, so that making that
    // context current again later is not taken for a call with nothing to do.
    if (SDL_Window* pWindow = SDL_GL_GetCurrentWindow(); pWindow && SDL_GL_GetCurrentContext()) {
      SDL_GL_MakeCurrent(pWindow, nullptr);
    }
    return GLXPixelBuffers::MakeCurrent(hSurface, hContext) ? 1 : 0;
  }
  // GetCurrentContext and GetCurrentSurface ask the pixel buffers first, so these must let go
  // before a window's context takes over.
  GLXPixelBuffers::LetGo();
  if (!hContext) {
    // SDL wants a window even to let go; without one nothing is current anyway.
    SDL_Window* pWindow = SDL_GL_GetCurrentWindow();
    return !pWindow || SDL_GL_MakeCurrent(pWindow, nullptr) == 0 ? 1 : 0;
  }
  if (!hSurface) return 0;
  return SDL_GL_MakeCurrent(static_cast<SDL_Window*>(hSurface), hContext) == 0 ? 1 : 0;
}

// Changes nothing, because sharing is settled when a context is made; it only reports whether
// hOtherContext was created sharing with hContext. If A was current when B was made, ShareLists(A,
// B) gives 1 and ShareLists(B, A) gives 0.
int GLWindowSystem::ShareLists(void* hContext, void* hOtherContext) {
  if (!hContext || !hOtherContext) return 0;
  for (SharedContext const& oEntry : aContexts) {
    if (oEntry.hContext == hOtherContext) return oEntry.hSharedWith == hContext ? 1 : 0;
  }
  return 0;
}

int GLWindowSystem::SwapBuffers(void* hSurface) {
  if (!hSurface) return 0;
  // SDL reports no result for a swap, so 1 says only that there was a surface to pass on.
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(hSurface));
  return 1;
}

char const* GLWindowSystem::GetExtensionsString(void*) {
  // Built again for each current context: the display may differ.
  static char sExtensions[160];
  // The longest result is 25 + 21 + 20 + 21 + 39 = 126 characters, which fits the 160 with its
  // terminator; a new name must be counted in. The buffer is shared, so a returned pointer shows
  // the text of the latest call.
  strcpy(sExtensions, "WGL_ARB_extensions_string");
  char const* pGLX = nullptr;
  int iMajor = 0, iMinor = 0;
  // Without a GLX context only the first name is listed, and GetProcAddress then refuses the other
  // WGL functions.
  if (GetGLXExtensions(pGLX, iMajor, iMinor)) {
    if (HasPixelFormatChoice(pGLX, iMajor, iMinor)) strcat(sExtensions, " WGL_ARB_pixel_format");
    if (HasMultisampling(pGLX)) strcat(sExtensions, " WGL_ARB_multisample");
    if (HasSwapControl(pGLX)) strcat(sExtensions, " WGL_EXT_swap_control");
    if (GLXPixelBuffers::IsAvailable()) strcat(sExtensions, " WGL_ARB_pbuffer WGL_ARB_render_texture");
  }
  return sExtensions;
}

// Answers 0 only for unusable arguments. A request that cannot be met is still a successful call,
// returning 1 with a count of 0, so callers have to look at the count. At most one format is
// returned, however many there is room for.
int GLWindowSystem::ChoosePixelFormatARB(void*, int const* piAttributes, float const*, unsigned int iMaxFormats,
                                         int* piFormats, unsigned int* piFormatCount) {
  if (!piFormatCount || (iMaxFormats && !piFormats)) return 0;
  *piFormatCount = 0;
  // What holds for attributes the caller leaves out: 32 colour bits, no alpha, 24 depth and 8
  // stencil bits, no samples, double buffering.
  PixelFormat oFormat = {32, 0, 24, 8, 0, true};
  bool bPossible = true;
  bool bSampleBuffers = false;
  bool bBoundAsTexture = false;
  unsigned char iSamples = 0;
  // The list is pairs of attribute and value, ended by an attribute of 0; a null list asks for the
  // defaults.
  for (int const* p = piAttributes; p && p[0] != 0; p += 2) {
    int iValue = p[1];
    switch (p[0]) {
      case kAttributeDrawToWindow:
      case kAttributeSupportOpenGL: bPossible = bPossible && iValue != 0; break;
      // Anything less than full acceleration is turned down, even if the caller would accept it.
      case kAttributeAcceleration: bPossible = bPossible && iValue == kFullAcceleration; break;
      case kAttributeDoubleBuffer: oFormat.bDoubleBuffer = iValue != 0; break;
      case kAttributeColorBits: oFormat.iColorBits = static_cast<unsigned char>(iValue); break;
      case kAttributeAlphaBits: oFormat.iAlphaBits = static_cast<unsigned char>(iValue); break;
      case kAttributeDepthBits: oFormat.iDepthBits = static_cast<unsigned char>(iValue); break;
      case kAttributeStencilBits: oFormat.iStencilBits = static_cast<unsigned char>(iValue); break;
      case kAttributeSampleBuffers: bSampleBuffers = iValue != 0; break;
      case kAttributeSamples: iSamples = static_cast<unsigned char>(iValue); break;
      case kAttributeDrawToPixelBuffer: oFormat.bPixelBuffer = iValue != 0; break;
      case kAttributeBindToTextureRGBA: bBoundAsTexture = iValue != 0; break;
      // Rectangle and depth render textures: nothing here can give them.
      default: bPossible = bPossible && iValue == 0; break;
    }
  }
  // Settled after the loop because the two attributes may come in either order. A sample count of
  // 4 without sample buffers asked for gives 0 samples.
  oFormat.iSamples = bSampleBuffers ? iSamples : 0;
  // A pixel buffer is bound as a texture by a copy, which a multisampled one cannot give.
  if (oFormat.bPixelBuffer) bPossible = bPossible && oFormat.iSamples == 0;
  else bPossible = bPossible && !bBoundAsTexture;
  if (!bPossible || iMaxFormats == 0) return 1;
  // The format is tried before it is recorded, so one that fails takes no place in the table. For
  // a window this means making and destroying a real one, which is costly to repeat.
  if (oFormat.bPixelBuffer ? !GLXPixelBuffers::CanMake(oFormat) : !CanMakeWindowWith(oFormat)) return 1;
  int iFormat = AddFormat(oFormat);
  // The table is full: reported as no match rather than as an error.
  if (iFormat == 0) return 1;
  piFormats[0] = iFormat;
  *piFormatCount = 1;
  return 1;
}

// Turns SDL's 0 for success into the 1 that WGL callers expect; an interval the driver refuses
// gives 0.
int GLWindowSystem::SwapInterval(int iInterval) { return SDL_GL_SetSwapInterval(iInterval) == 0 ? 1 : 0; }

void* GLWindowSystem::CreatePbuffer(void*, int iFormat, int iWidth, int iHeight, int const* piAttributes) {
  // The reverse of the rule in SetPixelFormat: only a format asked for with the pixel-buffer
  // attribute is accepted here.
  if (iFormat < 1 || static_cast<unsigned int>(iFormat) > iFormatCount || !aFormats[iFormat - 1].bPixelBuffer) {
    return nullptr;
  }
  // The attributes are only checked, not passed on. One that is unknown, or has a value that
  // cannot be met, fails the call instead of being silently dropped.
  for (int const* p = piAttributes; p && p[0] != 0; p += 2) {
    int iValue = p[1];
    bool bKnown = true;
    switch (p[0]) {
      case kPixelBufferTextureFormat:
        bKnown = iValue == kPixelBufferTextureRGBA || iValue == kPixelBufferTextureRGB || iValue == kPixelBufferNoTexture;
        break;
      case kPixelBufferTextureTarget: bKnown = iValue == kPixelBufferTexture2D || iValue == kPixelBufferNoTexture; break;
      // Mipmapped textures are refused; asking for none explicitly is accepted.
      case kPixelBufferMipmapTexture: bKnown = iValue == 0; break;
      // Never a smaller pixel buffer than asked for: the size is the texture's.
      case kPixelBufferLargest: bKnown = iValue == 0; break;
      default: bKnown = false; break;
    }
    if (!bKnown) return nullptr;
  }
  return GLXPixelBuffers::Create(aFormats[iFormat - 1], iWidth, iHeight);
}

int GLWindowSystem::DestroyPbuffer(void* hPixelBuffer) { return GLXPixelBuffers::Destroy(hPixelBuffer) ? 1 : 0; }

// A pixel buffer is its own drawing surface, so the same handle goes back. That is how
// CreateContext and MakeCurrent can recognise it when it arrives as a surface.
void* GLWindowSystem::GetPbufferSurface(void* hPixelBuffer) {
  return GLXPixelBuffers::IsPixelBuffer(hPixelBuffer) ? hPixelBuffer : nullptr;
}

int GLWindowSystem::ReleasePbufferSurface(void* hPixelBuffer, void* hSurface) {
  // Nothing was acquired, so nothing is freed; the call only checks that the surface belongs to
  // this pixel buffer.
  return hSurface == hPixelBuffer && GLXPixelBuffers::IsPixelBuffer(hPixelBuffer) ? 1 : 0;
}

// For an unknown handle or attribute the answer is 0 and *piValue is left as it was.
int GLWindowSystem::QueryPbuffer(void* hPixelBuffer, int iAttribute, int* piValue) {
  int iWidth = 0, iHeight = 0;
  if (!piValue || !GLXPixelBuffers::GetSize(hPixelBuffer, iWidth, iHeight)) return 0;
  switch (iAttribute) {
    case kPixelBufferWidth: *piValue = iWidth; return 1;
    case kPixelBufferHeight: *piValue = iHeight; return 1;
    // A pixel buffer is never reported as lost, so callers are not told to recreate one.
    case kPixelBufferLost: *piValue = 0; return 1;
    default: return 0;
  }
}

// Binding is a copy into the texture bound at the time, so the right texture must be bound first,
// and later drawing into the pixel buffer shows there only after another call.
int GLWindowSystem::BindTexImage(void* hPixelBuffer, int iBuffer) {
  return iBuffer == kPixelBufferFrontLeft && GLXPixelBuffers::CopyToBoundTexture(hPixelBuffer) ? 1 : 0;
}

int GLWindowSystem::ReleaseTexImage(void* hPixelBuffer, int iBuffer) {
  // The texture holds a copy, so there is no tie to undo; only the arguments are checked.
  return iBuffer == kPixelBufferFrontLeft && GLXPixelBuffers::IsPixelBuffer(hPixelBuffer) ? 1 : 0;
}

// The limit has to reach both places that judge the GLX version: the extension list built here and
// the pixel buffers. Zeros remove it here.
void GLWindowSystem::LimitGLXVersionForTesting(int iMajor, int iMinor) {
  iGLXMajorLimit = iMajor;
  iGLXMinorLimit = iMinor;
  GLXPixelBuffers::LimitVersion(iMajor, iMinor);
}

void GLWindowSystem::AskSoftwareRenderer() {
  // Works only before Start has loaded the library, since the variable is read at that point;
  // afterwards the call does nothing. A value already set is replaced.
  if (!bLibraryLoaded) setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

// Once the library is loaded, the answer is the choice noted then, so later changes to the
// environment do not alter it.
bool GLWindowSystem::IsSoftwareRendererAsked() { return bLibraryLoaded ? bSoftwareRenderer : AsksSoftwareNow(); }

}  // namespace Veldra::Platform
