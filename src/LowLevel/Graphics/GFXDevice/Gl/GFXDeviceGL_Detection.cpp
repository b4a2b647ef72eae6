/*
 * Finds out what the OpenGL driver can do and turns it into the flags and limits of a Caps. Two
 * entry points, DetectHardwareOpenGL and ChooseMultiSamplePixelFormat, work on a short-lived
 * hidden window and fetch their functions from that window's own context. ProbeOpenGLCaps instead
 * reads through GLFunctionTable::oTheTable, so the table must be filled and the real context
 * current before it is called. It first switches flags on from vendor and version, then clears
 * those whose extension, entry point or reported limit is absent, and reads the numeric limits
 * that the surviving flags allow. Later steps rely on flags settled by earlier ones, so their
 * order matters.
 */
#include "LowLevel/Graphics/GFXDevice/Gl/GFXDeviceGL_Detection.h"

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "Platform/GLWindowSystem.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore::GFXDeviceGL {

namespace {

using Platform::GLWindowSystem;
using Platform::Window;
using Caps = GFXDevice::Caps;

constexpr char const kDashes[] = "--------------------------------------------";

// The basic format of render windows: 8-bit colour channels, 24 depth bits, 8 stencil bits, double
// buffered.
constexpr GLWindowSystem::PixelFormat kBasicFormat = {32, 0, 24, 8, 0, true};

// A hidden 32 by 32 window with a context of its own, current while it lives; the context that was
// current before is current again when it goes.
class DetectionWindow {
public:
  // The previous surface and context are read in the initialiser list, before the body makes
  // another context current. Each step needs the one before it; a failure returns early with
  // bReady false, and the destructor then frees only what was made.
  DetectionWindow()
      : hPreviousSurface(GLWindowSystem::GetCurrentSurface()),
        hPreviousContext(GLWindowSystem::GetCurrentContext()),
        hWindow(nullptr),
        hContext(nullptr),
        bReady(false) {
    // The pixel format is chosen and set with a null surface, before the window exists, and a
    // format of 0 counts as failure.
    int iFormat = GLWindowSystem::ChoosePixelFormat(nullptr, &kBasicFormat);
    if (!iFormat || !GLWindowSystem::SetPixelFormat(nullptr, iFormat, &kBasicFormat)) return;
    hWindow = Window::CreateOpenGLWindow(0, 0, 32, 32);
    if (!hWindow) return;
    hContext = GLWindowSystem::CreateContext(hWindow);
    // The window counts as ready only once its context is current, since GetString and the
    // extension lookups need a current context.
    bReady = hContext && GLWindowSystem::MakeCurrent(hWindow, hContext);
  }
  // Undoes the constructor in reverse: the context is released before it is deleted, and deleted
  // before its window is destroyed. The earlier context comes back last. If there was none, no
  // context is current afterwards.
  ~DetectionWindow() {
    if (hContext) {
      GLWindowSystem::MakeCurrent(nullptr, nullptr);
      GLWindowSystem::DeleteContext(hContext);
    }
    if (hWindow) Window::Destroy(hWindow);
    if (hPreviousContext) GLWindowSystem::MakeCurrent(hPreviousSurface, hPreviousContext);
  }
  // Copying is forbidden because two objects would each delete the same context and destroy the
  // same window.
  DetectionWindow(DetectionWindow const&) = delete;
  DetectionWindow& operator=(DetectionWindow const&) = delete;

  bool IsReady() const { return bReady; }
  // Null when the window could not be made, so callers test IsReady first.
  void* GetSurface() const { return hWindow; }
  // The string of the context itself, not of the engine's table.
  static char const* GetString(unsigned int iName) {
    using GetStringFunction = unsigned char const* (*)(unsigned int);
    // Looked up on each call, so it works without GLFunctionTable being loaded. It needs this
    // window's context to be current, and gives null when the function is not found.
    auto pGetString = reinterpret_cast<GetStringFunction>(GLWindowSystem::GetProcAddress("glGetString"));
    return pGetString ? reinterpret_cast<char const*>(pGetString(iName)) : nullptr;
  }

private:
  // What was current before the constructor ran; held only to be restored, not owned. The window
  // and context below are owned and are released by the destructor.
  void* hPreviousSurface;
  void* hPreviousContext;
  void* hWindow;
  void* hContext;
  bool bReady;
};

// A case-sensitive substring test that is false when either pointer is null, so driver strings can
// be passed without a check.
bool Contains(char const* pText, char const* pPart) { return pText && pPart && std::strstr(pText, pPart); }

// Reads a string through the engine's table, unlike DetectionWindow::GetString. Null means that
// the entry point is absent or the driver gave no string, and callers must allow for it.
char const* GLString(GLenum iName) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  return oGL.glGetString ? reinterpret_cast<char const*>(oGL.glGetString(iName)) : nullptr;
}

// Yields 0 for a missing entry point, for a name the driver rejects and for a negative answer, so
// 0 reads as "not available" in the limits. There is room for one value only: do not pass a name
// that returns several.
unsigned int GetInteger(GLenum iName) {
  GLint iValue = 0;
  if (GLFunctionTable::oTheTable.glGetIntegerv) GLFunctionTable::oTheTable.glGetIntegerv(iName, &iValue);
  return iValue > 0 ? static_cast<unsigned int>(iValue) : 0u;
}

// Like GetInteger, this holds a single value; the line width range, which has two, is read
// separately in ProbeOpenGLCaps.
float GetFloat(GLenum iName) {
  GLfloat fValue = 0.0f;
  if (GLFunctionTable::oTheTable.glGetFloatv) GLFunctionTable::oTheTable.glGetFloatv(iName, &fValue);
  return fValue;
}

// A float limit as a count; 0 below 1 (and for NaN or what does not fit).
unsigned int FloatToCount(float fValue) {
  // The fraction is dropped, so 16.0 gives 16 and 63.4 gives 63. The upper bound is there because
  // converting a float too large for an unsigned int is undefined behaviour.
  return fValue >= 1.0f && fValue < 4294967040.0f ? static_cast<unsigned int>(fValue) : 0u;
}

unsigned int Min(unsigned int a, unsigned int b) { return a < b ? a : b; }

// Mesa's renderers that rasterise on the processor. Their anisotropic filtering walks every texel of
// a pixel's footprint: a plane seen edge-on toward the horizon makes one frame take seconds, then
// minutes, and the game stops answering. Such a renderer is given plain trilinear filtering.
bool RastersOnTheProcessor(char const* pRenderer) {
  // The renderer string usually carries more than the name, so a substring is enough: "llvmpipe
  // (LLVM, 256 bits)" matches the first entry.
  for (char const* pName : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (Contains(pRenderer, pName)) return true;
  }
  return false;
}

// Maps the vendor string to an engine constant by the first table entry it contains, so "ATI
// Technologies Inc." gives kVendorATI. A null string or one that matches nothing gives
// kVendorUnknown.
unsigned int VendorOf(char const* pVendor) {
  static constexpr struct {
    char const* pText;
    unsigned int iVendor;
  } kVendors[] = {{"NVIDIA", GFXDevice::kVendorNVIDIA},        {"ATI", GFXDevice::kVendorATI},
                  {"Intel", GFXDevice::kVendorIntel},          {"Matrox", GFXDevice::kVendorMatrox},
                  {"Apple", GFXDevice::kVendorApple},          {"Microsoft", GFXDevice::kVendorMicrosoft},
                  {kSoftwareRendererVendor, GFXDevice::kVendorSoftware}, {"S3", GFXDevice::kVendorS3},
                  {"SiS", GFXDevice::kVendorSiS},              {"Imagination", GFXDevice::kVendorImagination}};
  if (!pVendor) return GFXDevice::kVendorUnknown;
  for (auto const& oVendor : kVendors) {
    // Mesa's renderers all say "Mesa": only the software renderer that was asked for is told by it.
    if (oVendor.iVendor == GFXDevice::kVendorSoftware && !GLFunctionTable::IsSoftwareMode()) continue;
    if (Contains(pVendor, oVendor.pText)) return oVendor.iVendor;
  }
  return GFXDevice::kVendorUnknown;
}

// 0 for 1.0, which the engine cannot use.
unsigned int VersionOf(char const* pVersion) {
  // Only the first three characters are compared, so "1.4.0" gives 14 and "2.1.2" gives 21. The
  // string must not be null; ProbeOpenGLCaps checks that before calling.
  static constexpr struct {
    char const* pText;
    unsigned int iVersion;
  } kVersions[] = {{"1.0", 0},  {"1.1", 11}, {"1.2", 12}, {"1.3", 13}, {"1.4", 14}, {"1.5", 15},
                   {"2.0", 20}, {"2.1", 21}, {"3.0", 30}, {"3.1", 31}};
  for (auto const& oVersion : kVersions) {
    if (std::strncmp(pVersion, oVersion.pText, 3) == 0) return oVersion.iVersion;
  }
  // Whatever is not in the table counts as 32, so "3.3.0" and "4.6.0" both end up here.
  // Comparisons such as iVersion >= 14 then treat them as newer than all listed versions.
  return 32;
}

// The target must have room for 64 characters. Longer names are cut to 63, and the last byte is
// written explicitly because strncpy adds no terminator when the source fills the space. A null
// source gives an empty name.
void CopyName(char* pTarget, char const* pSource) {
  std::strncpy(pTarget, pSource ? pSource : "", 63);
  pTarget[63] = '\0';
}

// The flag stays set only when the extension (or, failing it, its other names) is there; every name
// tested is logged.
void RequireExtension(Caps& oCaps, unsigned int iFlag, char const* pName, char const* pOther = nullptr,
                      char const* pThird = nullptr) {
  // The other names are tried only when the ones before them are missing. The flag is cleared on
  // failure but not set on success, so several calls for one flag add up to "all of these", and a
  // flag already off stays off.
  bool bFound = CheckGLExtension(pName) || (pOther && CheckGLExtension(pOther)) || (pThird && CheckGLExtension(pThird));
  if (!bFound) oCaps.Set(iFlag, false);
}

// The same clear-only rule for window system extensions, which are listed per surface and so need
// hSurface.
void RequireWindowSystemExtension(Caps& oCaps, unsigned int iFlag, void* hSurface, char const* pName) {
  if (!CheckWGLExtension(hSurface, pName)) oCaps.Set(iFlag, false);
}

// Sets the starting flags for a hardware driver from its vendor and version; TestExtensions then
// removes what the driver does not list. Both iVendor and iVersion must already be filled in. In
// compatibility mode the more advanced features start off, and because RequireExtension only
// clears, finding their extensions later does not bring them back.
void SetHardwareFlags(Caps& oCaps, bool bCompatibility, char const* pExtensions) {
  unsigned int iVendor = oCaps.iVendor;
  unsigned int iVersion = oCaps.iVersion;
  // True for an ATI driver reporting 1.3 or less (13 < 14), false from 1.4 on. Such drivers lose
  // vertex buffers and ranged draws below, and with vertex buffers also index buffers, in
  // ProbeOpenGLCaps.
  bool bOldATI = iVendor == GFXDevice::kVendorATI && iVersion < 14;
  bool bFull = !bCompatibility;
  static constexpr unsigned int kAlwaysOn[] = {
      Caps::kFixedFunction,   Caps::kMultitexture,      Caps::kHardwareIndexBuffers, Caps::kBGRAPixels,
      Caps::kEdgeClamp,       Caps::kBorderClamp,       Caps::kMirroredRepeat,       Caps::kMipmaps,
      Caps::kMipmapBias,      Caps::kTextureProjection, Caps::kTextureAdd,           Caps::kTextureCombiners,
      Caps::kTextureCrossbar, Caps::kSphereMapping,     Caps::kCubeTextures,         Caps::kReserved33,
      Caps::kSwapControl,     Caps::kQuads,             Caps::kDrawBuffers,          Caps::kHardwareAcceleration,
      Caps::kDisplayModeChanges, Caps::kReserved49};
  for (unsigned int iFlag : kAlwaysOn) oCaps.Set(iFlag, true);
  // These follow bFull: on in a normal start, off as a group in compatibility mode.
  static constexpr unsigned int kOffInCompatibility[] = {
      Caps::kBumpMapping,       Caps::kAnisotropicFiltering, Caps::kRectangleTextures,      Caps::kDepthTextures,
      Caps::kShadowComparison,  Caps::kMultisampleFormats,   Caps::kVertexPrograms,         Caps::kFragmentPrograms,
      Caps::kFragmentProgramShadows, Caps::kFramebufferObjects, Caps::kPixelBufferObjects, Caps::kOcclusionQueries,
      Caps::kProgramParameterBlocks, Caps::kNonPowerOfTwoTextures};
  for (unsigned int iFlag : kOffInCompatibility) oCaps.Set(iFlag, bFull);
  oCaps.Set(Caps::kHardwareVertexBuffers, !bOldATI);
  // Withheld only from S3 drivers reporting 1.1; from 1.2 on S3 is treated like the others.
  oCaps.Set(Caps::kCompressedTextures, !(iVendor == GFXDevice::kVendorS3 && iVersion < 12));
  oCaps.Set(Caps::kMipmapGeneration, iVersion >= 14);
  oCaps.Set(Caps::kRangedDraws, bFull && !bOldATI);
  // Decided by the memory-info extensions in the list, not by iVendor, so a driver whose vendor
  // string says NVIDIA still gets this flag if it lists neither extension.
  oCaps.Set(Caps::kNeitherATINorNVIDIA, !IsTrustedVendorDriver(pExtensions));
}

// Only switches flags on, so it relies on ProbeOpenGLCaps having zeroed the Caps. What is not
// listed stays off, including buffers, programs and anisotropic filtering. No extension test
// follows on this path, so this list is nearly the final result.
void SetSoftwareFlags(Caps& oCaps) {
  static constexpr unsigned int kOn[] = {
      Caps::kFixedFunction, Caps::kMultitexture,    Caps::kEdgeClamp,         Caps::kBorderClamp,
      Caps::kMirroredRepeat, Caps::kMipmaps,        Caps::kTextureProjection, Caps::kTextureAdd,
      Caps::kTextureCombiners, Caps::kTextureCrossbar, Caps::kSphereMapping,  Caps::kCubeTextures,
      Caps::kReserved33,    Caps::kQuads,           Caps::kDisplayModeChanges, Caps::kReserved49};
  for (unsigned int iFlag : kOn) oCaps.Set(iFlag, true);
}

// A driver can list an extension while the table still holds a null function for it, so each
// function needed for pixel buffers is checked as well.
bool HasPixelBufferEntryPoints() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  return oGL.wglChoosePixelFormatARB && oGL.wglCreatePbufferARB && oGL.wglDestroyPbufferARB &&
         oGL.wglGetPbufferDCARB && oGL.wglReleasePbufferDCARB && oGL.wglQueryPbufferARB && oGL.wglBindTexImageARB &&
         oGL.wglReleaseTexImageARB;
}

// Goes through the extensions the engine cares about, logging each test and clearing the flags
// whose extension is missing. It must follow SetHardwareFlags, which gives the flags their
// starting values. Calls whose result is ignored are there just for the log.
void TestExtensions(Caps& oCaps, void* hSurface) {
  Log::Message(kLogCategoryDebug, kDashes);
  Log::Message(kLogCategoryDebug, "GL Extensions :");
  Log::Message(kLogCategoryDebug, kDashes);
  RequireExtension(oCaps, Caps::kMultitexture, "GL_ARB_multitexture");
  RequireExtension(oCaps, Caps::kTextureCombiners, "GL_ARB_texture_env_combine", "GL_EXT_texture_env_combine");
  RequireExtension(oCaps, Caps::kTextureAdd, "GL_ARB_texture_env_add", "GL_EXT_texture_env_add");
  CheckWGLExtension(hSurface, "WGL_ARB_pixel_format");
  RequireExtension(oCaps, Caps::kRangedDraws, "GL_EXT_draw_range_elements");
  RequireExtension(oCaps, Caps::kEdgeClamp, "GL_EXT_texture_edge_clamp", "GL_SGIS_texture_edge_clamp");
  RequireExtension(oCaps, Caps::kBorderClamp, "GL_ARB_texture_border_clamp", "GL_SGIS_texture_border_clamp");
  // Mipmaps are given up together with border clamping, so this has to come after the test above
  // has settled that flag.
  if (!oCaps.Has(Caps::kBorderClamp)) oCaps.Set(Caps::kMipmaps, false);
  RequireExtension(oCaps, Caps::kMirroredRepeat, "GL_ARB_texture_mirrored_repeat", "GL_IBM_texture_mirrored_repeat");
  RequireExtension(oCaps, Caps::kCompressedTextures, "GL_ARB_texture_compression");
  // A second requirement on the same flag: both general compression support and the S3TC formats
  // must be present, since a flag cleared by the first call is not set again here.
  RequireExtension(oCaps, Caps::kCompressedTextures, "GL_EXT_texture_compression_s3tc");
  // BGRA pixels also need two things: this extension, and one of the two packed pixel extensions
  // on the next line.
  RequireExtension(oCaps, Caps::kBGRAPixels, "GL_EXT_bgra");
  RequireExtension(oCaps, Caps::kBGRAPixels, "GL_APPLE_packed_pixels", "GL_EXT_packed_pixels");
  RequireExtension(oCaps, Caps::kCubeTextures, "GL_ARB_texture_cube_map", "GL_EXT_texture_cube_map");
  RequireExtension(oCaps, Caps::kRectangleTextures, "GL_ARB_texture_rectangle", "GL_EXT_texture_rectangle",
                   "GL_NV_texture_rectangle");
  // Any size makes a plain 2D texture with the extension, and on every OpenGL 2.0 driver without it.
  if (!CheckGLExtension("GL_ARB_texture_non_power_of_two") && oCaps.iVersion < 20) {
    oCaps.Set(Caps::kNonPowerOfTwoTextures, false);
  }
  RequireExtension(oCaps, Caps::kMipmapBias, "GL_EXT_texture_lod_bias");
  RequireExtension(oCaps, Caps::kPixelBufferObjects, "GL_ARB_pixel_buffer_object", "GL_EXT_pixel_buffer_object");
  RequireExtension(oCaps, Caps::kHardwareVertexBuffers, "GL_ARB_vertex_buffer_object");
  RequireExtension(oCaps, Caps::kVertexPrograms, "GL_ARB_vertex_program");
  RequireExtension(oCaps, Caps::kFragmentPrograms, "GL_ARB_fragment_program");
  RequireExtension(oCaps, Caps::kProgramParameterBlocks, "GL_EXT_gpu_program_parameters");
  RequireExtension(oCaps, Caps::kDepthTextures, "GL_ARB_depth_texture");
  RequireExtension(oCaps, Caps::kShadowComparison, "GL_ARB_shadow");
  RequireExtension(oCaps, Caps::kFragmentProgramShadows, "GL_ARB_fragment_program_shadow");
  RequireExtension(oCaps, Caps::kMipmapGeneration, "GL_SGIS_generate_mipmap");
  RequireExtension(oCaps, Caps::kFramebufferObjects, "GL_EXT_framebuffer_object");
  CheckGLExtension("GL_EXT_framebuffer_blit");
  RequireExtension(oCaps, Caps::kAnisotropicFiltering, "GL_EXT_texture_filter_anisotropic");
  RequireExtension(oCaps, Caps::kOcclusionQueries, "GL_ARB_occlusion_query");
  RequireExtension(oCaps, Caps::kDrawBuffers, "GL_ARB_draw_buffers");
  RequireWindowSystemExtension(oCaps, Caps::kSwapControl, hSurface, "WGL_EXT_swap_control");
  CheckWGLExtension(hSurface, "WGL_ARB_pixel_format");
  RequireWindowSystemExtension(oCaps, Caps::kMultisampleFormats, hSurface, "WGL_ARB_multisample");
  // Pixel buffers bound as textures come with the window system's two extensions; rectangle and
  // depth render textures are never offered, whatever is found.
  bool const bPixelBuffers = CheckWGLExtension(hSurface, "WGL_ARB_pbuffer");
  // Both results are stored before being combined, so this extension is tested and logged even
  // when the pixel buffer one is missing.
  bool const bRenderTextures = CheckWGLExtension(hSurface, "WGL_ARB_render_texture");
  // Neither list in SetHardwareFlags holds this flag, so it is switched on here, and compatibility
  // mode does not hold it back.
  oCaps.Set(Caps::kPBufferRenderTextures, bPixelBuffers && bRenderTextures && HasPixelBufferEntryPoints());
  CheckWGLExtension(hSurface, "WGL_NV_render_texture_rectangle");
  CheckWGLExtension(hSurface, "WGL_NV_render_depth_texture");
  CheckGLExtension("GL_ARB_texture_float");
  RequireExtension(oCaps, Caps::kTextureCrossbar, "GL_ARB_texture_env_crossbar");
  RequireExtension(oCaps, Caps::kBumpMapping, "GL_ATI_envmap_bumpmap");
  // Written without the "GL_" prefix; it still matches "GL_NVX_gpu_memory_info" because
  // CheckGLExtension searches for a substring.
  CheckGLExtension("NVX_gpu_memory_info");
  CheckGLExtension("GL_ATI_meminfo");
  CheckGLExtension("GL_AMD_performance_monitor");
  Log::Message(kLogCategoryDebug, kDashes);
}

// Must be true before GetProgramValue is used, since that calls glGetProgramivARB without testing
// the pointer. One check serves vertex and fragment programs, which share these functions.
bool HasProgramEntryPoints() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  return oGL.glBindProgramARB && oGL.glDeleteProgramsARB && oGL.glDisableVertexAttribArrayARB &&
         oGL.glEnableVertexAttribArrayARB && oGL.glGenProgramsARB && oGL.glGetProgramivARB &&
         oGL.glProgramLocalParameter4fvARB && oGL.glProgramStringARB && oGL.glVertexAttribPointerARB;
}

// Asks for one limit of a program target; a negative or unanswered query gives 0.
unsigned int GetProgramValue(GLenum iTarget, GLenum iName) {
  GLint iValue = 0;
  GLFunctionTable::oTheTable.glGetProgramivARB(iTarget, iName, &iValue);
  return iValue > 0 ? static_cast<unsigned int>(iValue) : 0u;
}

// The smaller of a limit and its native twin.
unsigned int GetProgramLimit(GLenum iTarget, GLenum iName, GLenum iNativeName) {
  // A program can be accepted within the general limit yet exceed what the hardware runs natively,
  // so the lower one is kept: 1024 instructions with 512 native gives 512.
  return Min(GetProgramValue(iTarget, iName), GetProgramValue(iTarget, iNativeName));
}

// Settles the vertex program flag and its limits. On each early return the limits stay at zero and
// the flag is off, so the two agree.
void ProbeVertexProgramLimits(Caps& oCaps) {
  // Vertex programs are used only together with fragment programs, so a driver offering just one
  // of them gets neither.
  oCaps.Set(Caps::kVertexPrograms, oCaps.Has(Caps::kVertexPrograms) && oCaps.Has(Caps::kFragmentPrograms));
  Caps::VertexProgramLimits& oLimits = oCaps.oVertexProgram;
  oLimits = {};
  if (!oCaps.Has(Caps::kVertexPrograms) || !HasProgramEntryPoints()) {
    oCaps.Set(Caps::kVertexPrograms, false);
    return;
  }
  constexpr GLenum kTarget = GL_VERTEX_PROGRAM_ARB;
  // These four native limits decide whether the hardware runs vertex programs at all; a zero in
  // one of them is enough to turn the feature off.
  unsigned int aNative[] = {GetProgramValue(kTarget, GL_MAX_PROGRAM_NATIVE_INSTRUCTIONS_ARB),
                            GetProgramValue(kTarget, GL_MAX_PROGRAM_NATIVE_TEMPORARIES_ARB),
                            GetProgramValue(kTarget, GL_MAX_PROGRAM_NATIVE_ATTRIBS_ARB),
                            GetProgramValue(kTarget, GL_MAX_PROGRAM_NATIVE_ADDRESS_REGISTERS_ARB)};
  for (unsigned int iNative : aNative) {
    // Old drivers that answer huge native limits run such programs in software.
    if (iNative < 1 || (oCaps.iVersion < 20 && iNative >= 65535)) {
      oCaps.Set(Caps::kVertexPrograms, false);
      return;
    }
  }
  oLimits.iInstructions = GetProgramLimit(kTarget, GL_MAX_PROGRAM_INSTRUCTIONS_ARB, GL_MAX_PROGRAM_NATIVE_INSTRUCTIONS_ARB);
  oLimits.iTemporaries = GetProgramLimit(kTarget, GL_MAX_PROGRAM_TEMPORARIES_ARB, GL_MAX_PROGRAM_NATIVE_TEMPORARIES_ARB);
  oLimits.iParameters = GetProgramLimit(kTarget, GL_MAX_PROGRAM_PARAMETERS_ARB, GL_MAX_PROGRAM_NATIVE_PARAMETERS_ARB);
  oLimits.iAddressRegisters =
      GetProgramLimit(kTarget, GL_MAX_PROGRAM_ADDRESS_REGISTERS_ARB, GL_MAX_PROGRAM_NATIVE_ADDRESS_REGISTERS_ARB);
  oLimits.iAttributes = GetProgramLimit(kTarget, GL_MAX_PROGRAM_ATTRIBS_ARB, GL_MAX_PROGRAM_NATIVE_ATTRIBS_ARB);
  // Local and environment parameters are capped by the total, so iParameters must be filled in
  // first. With 256 local and 96 in total, the result is 96.
  oLimits.iLocalParameters = Min(GetProgramValue(kTarget, GL_MAX_PROGRAM_LOCAL_PARAMETERS_ARB), oLimits.iParameters);
  oLimits.iEnvParameters = Min(GetProgramValue(kTarget, GL_MAX_PROGRAM_ENV_PARAMETERS_ARB), oLimits.iParameters);
}

// Must run after ProbeVertexProgramLimits: if that turned vertex programs off, the test below
// turns fragment programs off too and leaves their limits at zero.
void ProbeFragmentProgramLimits(Caps& oCaps) {
  oCaps.Set(Caps::kFragmentPrograms, oCaps.Has(Caps::kFragmentPrograms) && oCaps.Has(Caps::kVertexPrograms));
  Caps::FragmentProgramLimits& oLimits = oCaps.oFragmentProgram;
  oLimits = {};
  if (!oCaps.Has(Caps::kFragmentPrograms) || !HasProgramEntryPoints()) {
    oCaps.Set(Caps::kFragmentPrograms, false);
    return;
  }
  constexpr GLenum kTarget = GL_FRAGMENT_PROGRAM_ARB;
  oLimits.iInstructions = GetProgramLimit(kTarget, GL_MAX_PROGRAM_INSTRUCTIONS_ARB, GL_MAX_PROGRAM_NATIVE_INSTRUCTIONS_ARB);
  oLimits.iTexInstructions =
      GetProgramLimit(kTarget, GL_MAX_PROGRAM_TEX_INSTRUCTIONS_ARB, GL_MAX_PROGRAM_NATIVE_TEX_INSTRUCTIONS_ARB);
  oLimits.iTexIndirections =
      GetProgramLimit(kTarget, GL_MAX_PROGRAM_TEX_INDIRECTIONS_ARB, GL_MAX_PROGRAM_NATIVE_TEX_INDIRECTIONS_ARB);
  oLimits.iAluInstructions =
      GetProgramLimit(kTarget, GL_MAX_PROGRAM_ALU_INSTRUCTIONS_ARB, GL_MAX_PROGRAM_NATIVE_ALU_INSTRUCTIONS_ARB);
  oLimits.iTemporaries = GetProgramLimit(kTarget, GL_MAX_PROGRAM_TEMPORARIES_ARB, GL_MAX_PROGRAM_NATIVE_TEMPORARIES_ARB);
  oLimits.iParameters = GetProgramLimit(kTarget, GL_MAX_PROGRAM_PARAMETERS_ARB, GL_MAX_PROGRAM_NATIVE_PARAMETERS_ARB);
  oLimits.iAttributes = GetProgramLimit(kTarget, GL_MAX_PROGRAM_ATTRIBS_ARB, GL_MAX_PROGRAM_NATIVE_ATTRIBS_ARB);
  oLimits.iLocalParameters = Min(GetProgramValue(kTarget, GL_MAX_PROGRAM_LOCAL_PARAMETERS_ARB), oLimits.iParameters);
  oLimits.iEnvParameters = Min(GetProgramValue(kTarget, GL_MAX_PROGRAM_ENV_PARAMETERS_ARB), oLimits.iParameters);
  // Texture coordinates and image units are limits of the context, not of the program target, so
  // they are read with GetInteger.
  oLimits.iTextureCoords = GetInteger(GL_MAX_TEXTURE_COORDS_ARB);
  oLimits.iTextureImageUnits = GetInteger(GL_MAX_TEXTURE_IMAGE_UNITS_ARB);
  // A native instruction limit of 0 also lands here, because GetProgramLimit keeps the smaller
  // value.
  if (oLimits.iInstructions == 0) oCaps.Set(Caps::kFragmentPrograms, false);
}

// Keeps occlusion queries only if the extension, its eight functions and a usable counter are all
// there.
void ProbeOcclusionQueries(Caps& oCaps) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  bool bEntries = oGL.glGenQueriesARB && oGL.glDeleteQueriesARB && oGL.glIsQueryARB && oGL.glBeginQueryARB &&
                  oGL.glEndQueryARB && oGL.glGetQueryivARB && oGL.glGetQueryObjectivARB && oGL.glGetQueryObjectuivARB;
  GLint iCounterBits = 0;
  if (oCaps.Has(Caps::kOcclusionQueries) && bEntries) {
    // OpenGL lets a driver accept these queries with a counter of 0 bits, which means that it
    // counts nothing. The value also stays 0 when the query is skipped, so the test below covers
    // both cases.
    oGL.glGetQueryivARB(GL_SAMPLES_PASSED_ARB, GL_QUERY_COUNTER_BITS_ARB, &iCounterBits);
  }
  oCaps.Set(Caps::kOcclusionQueries, oCaps.Has(Caps::kOcclusionQueries) && bEntries && iCounterBits > 0);
}

// Writes the final limits to the log and changes nothing. It is called after the caps of 8 are
// applied, so a driver with 32 image units shows up here as 8.
void LogLimits(Caps const& oCaps) {
  constexpr int kCategory = kLogCategoryRendering;
  // The limits are unsigned while %d expects an int, so each one is converted before it is passed
  // as a variable argument.
  auto Int = [](unsigned int iValue) { return static_cast<int>(iValue); };
  Log::Message(kCategory, "GPU Max Capabilities :");
  Log::Message(kCategory, kDashes);
  Log::MessageF(kCategory, "GPU Max Texture Units : %d ( 4 recommended ).", Int(oCaps.iTextureUnits));
  Log::MessageF(kCategory, "GPU Max Hardware Lights : %d", Int(oCaps.iMaxLights));
  Log::MessageF(kCategory, "GPU Max Draw Buffers : %d", Int(oCaps.iMaxDrawBuffers));
  Log::Message(kCategory, kDashes);
  Log::MessageF(kCategory, "GPU Max Texture Size : %d ( %d rectangles, %d cubemaps )", Int(oCaps.iMaxTextureSize),
                Int(oCaps.iMaxRectangleTextureSize), Int(oCaps.iMaxCubeTextureSize));
  Log::MessageF(kCategory, "GPU Max Texture Anisotropy : %d", Int(oCaps.iMaxAnisotropy));
  Log::MessageF(kCategory, "GPU Max Texture Mipmap Bias : %.2f", double(oCaps.fMaxMipmapBias));
  Log::MessageF(kCategory, "GPU Max Point Size : %d", Int(oCaps.iMaxPointSize));
  Log::MessageF(kCategory, "GPU Min Line Width : %.2f", double(oCaps.fMinLineWidth));
  Log::MessageF(kCategory, "GPU Max Line Width : %.2f", double(oCaps.fMaxLineWidth));
  Log::MessageF(kCategory, "GPU Max Elements Vertices : %d", Int(oCaps.iMaxElementsVertices));
  Log::MessageF(kCategory, "GPU Max Elements Indices : %d", Int(oCaps.iMaxElementsIndices));
  Log::Message(kCategory, kDashes);
  Caps::VertexProgramLimits const& oVertex = oCaps.oVertexProgram;
  Log::MessageF(kCategory, "GPU Max Vertex Program Instructions : %d", Int(oVertex.iInstructions));
  Log::MessageF(kCategory, "GPU Max Vertex Program Temporaries : %d", Int(oVertex.iTemporaries));
  Log::MessageF(kCategory, "GPU Max Vertex Program Parameters : %d ( %d local, %d env )", Int(oVertex.iParameters),
                Int(oVertex.iLocalParameters), Int(oVertex.iEnvParameters));
  Log::MessageF(kCategory, "GPU Max Vertex Program Attributes : %d", Int(oVertex.iAttributes));
  Log::MessageF(kCategory, "GPU Max Vertex Program Address Registers : %d", Int(oVertex.iAddressRegisters));
  Log::Message(kCategory, kDashes);
  Caps::FragmentProgramLimits const& oFragment = oCaps.oFragmentProgram;
  Log::MessageF(kCategory, "GPU Max Fragment Program Instructions : %d", Int(oFragment.iInstructions));
  Log::MessageF(kCategory, "GPU Max Fragment Program TEX Instructions : %d", Int(oFragment.iTexInstructions));
  Log::MessageF(kCategory, "GPU Max Fragment Program TEX Indirections : %d", Int(oFragment.iTexIndirections));
  Log::MessageF(kCategory, "GPU Max Fragment Program ALU Instructions : %d", Int(oFragment.iAluInstructions));
  Log::MessageF(kCategory, "GPU Max Fragment Program Temporaries : %d", Int(oFragment.iTemporaries));
  Log::MessageF(kCategory, "GPU Max Fragment Program Parameters : %d ( %d local, %d env )", Int(oFragment.iParameters),
                Int(oFragment.iLocalParameters), Int(oFragment.iEnvParameters));
  Log::MessageF(kCategory, "GPU Max Fragment Program Attributes : %d", Int(oFragment.iAttributes));
  Log::MessageF(kCategory, "GPU Max Fragment Program Texture Coords : %d", Int(oFragment.iTextureCoords));
  Log::MessageF(kCategory, "GPU Max Fragment Program Image Units : %d", Int(oFragment.iTextureImageUnits));
  Log::Message(kCategory, kDashes);
}

// Clears the bump mapping flag when its functions are missing, and otherwise only logs which
// texture units support it; no unit is stored in the Caps.
void ProbeBumpUnits(Caps& oCaps) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  bool bEntries = oGL.glTexBumpParameterivATI && oGL.glTexBumpParameterfvATI && oGL.glGetTexBumpParameterivATI &&
                  oGL.glGetTexBumpParameterfvATI;
  if (!oCaps.Has(Caps::kBumpMapping)) return;
  if (!bEntries) {
    oCaps.Set(Caps::kBumpMapping, false);
    return;
  }
  GLint iCount = 0;
  oGL.glGetTexBumpParameterivATI(GL_BUMP_NUM_TEX_UNITS_ATI, &iCount);
  // The driver writes iCount values into the 32-entry array below, so a count outside 0 to 31
  // skips the listing. The flag is kept in that case.
  if (iCount < 0 || iCount >= 32) return;
  GLint aUnits[32] = {};
  oGL.glGetTexBumpParameterivATI(GL_BUMP_TEX_UNITS_ATI, aUnits);
  for (GLint i = 0; i < iCount; ++i) {
    // The driver answers with unit names, so subtracting GL_TEXTURE0 gives a plain index:
    // GL_TEXTURE2 is logged as 2.
    Log::MessageF(kLogCategoryRendering, "GPU Bump Unit %d : %d", int(i), int(aUnits[i] - GL_TEXTURE0));
  }
  Log::Message(kLogCategoryRendering, kDashes);
}

}  // namespace

// Goes by two memory-info extensions, either of which is enough, and ignores the vendor string.
// DetectHardwareOpenGL and SetHardwareFlags share this test.
bool IsTrustedVendorDriver(char const* pExtensions) {
  return GLWindowSystem::HasExtensionName(pExtensions, "GL_NVX_gpu_memory_info") ||
         GLWindowSystem::HasExtensionName(pExtensions, "GL_ATI_meminfo");
}

// Decides on a throwaway context whether OpenGL is worth using. It refuses when no context can be
// made, when the software renderer was asked for, and when the driver is Microsoft's or reports
// version 1.0 or none. The caller's context is current again on return.
bool DetectHardwareOpenGL(bool bVendorRule) {
  DetectionWindow oWindow;
  if (!oWindow.IsReady()) return false;
  char const* pVendor = DetectionWindow::GetString(GL_VENDOR);
  char const* pVersion = DetectionWindow::GetString(GL_VERSION);
  // The null test on pVersion must stay ahead of strncmp, which cannot take a null pointer.
  if (GLWindowSystem::IsSoftwareRendererAsked() || Contains(pVendor, "Microsoft") || !pVersion ||
      std::strncmp(pVersion, "1.0", 3) == 0) {
    return false;
  }
  // With bVendorRule the driver must also list one of the memory-info extensions. The string is
  // fetched and examined before oWindow is destroyed, while its context is still current.
  return !bVendorRule || IsTrustedVendorDriver(DetectionWindow::GetString(GL_EXTENSIONS));
}

// Returns a pixel format with the asked number of samples, or with 2 if 4 cannot be had, and 0
// when there is none. Counts other than 2 and 4 give 0 without a window being opened.
int ChooseMultiSamplePixelFormat(unsigned char iSamples) {
  if (iSamples != 2 && iSamples != 4) return 0;
  DetectionWindow oWindow;
  if (!oWindow.IsReady()) return 0;
  // The function is looked up through the current context, so the detection window must exist
  // first. The decltype borrows the signature of the matching GLWindowSystem function for the
  // cast.
  auto pGetExtensions = reinterpret_cast<decltype(&GLWindowSystem::GetExtensionsString)>(
      GLWindowSystem::GetProcAddress("wglGetExtensionsStringARB"));
  if (!pGetExtensions || !Contains(pGetExtensions(oWindow.GetSurface()), "WGL_ARB_multisample")) return 0;
  auto pChoose = reinterpret_cast<decltype(&GLWindowSystem::ChoosePixelFormatARB)>(
      GLWindowSystem::GetProcAddress("wglChoosePixelFormatARB"));
  if (!pChoose) return 0;
  for (int iTried : {int(iSamples), 2}) {
    // Pairs of attribute and value, ended by a zero. Full acceleration is demanded, so a format
    // drawn in software is not accepted as a multisampled one.
    int const aAttributes[] = {GLWindowSystem::kAttributeDrawToWindow, 1, GLWindowSystem::kAttributeSupportOpenGL, 1,
                               GLWindowSystem::kAttributeAcceleration, GLWindowSystem::kFullAcceleration,
                               GLWindowSystem::kAttributeColorBits, 24, GLWindowSystem::kAttributeAlphaBits, 8,
                               GLWindowSystem::kAttributeDepthBits, 24, GLWindowSystem::kAttributeStencilBits, 8,
                               GLWindowSystem::kAttributeDoubleBuffer, 1, GLWindowSystem::kAttributeSampleBuffers, 1,
                               GLWindowSystem::kAttributeSamples, iTried, 0, 0};
    float const aNoFloats[] = {0.0f, 0.0f};
    int iFormat = 0;
    unsigned int iCount = 0;
    // The call can succeed and still report no matching format, so iCount is tested as well before
    // iFormat is used.
    if (pChoose(oWindow.GetSurface(), aAttributes, aNoFloats, 1, &iFormat, &iCount) && iCount >= 1) {
      // Logs the count really obtained: asked for 4 and given 2, it says 2x.
      Log::MessageF(kLogCategoryRendering, "Using %dx MultiSampling", iTried);
      return iFormat;
    }
    // When 2 was asked for, the list holds 2 twice; stopping here avoids repeating the same failed
    // request.
    if (iTried == 2) break;
  }
  return 0;
}

// Searches the driver's extension list for pName as a substring and logs the outcome. It needs a
// current context and a loaded table; without a list, each name counts as not found.
bool CheckGLExtension(char const* pName) {
  char const* pExtensions = GLString(GL_EXTENSIONS);
  bool bFound = pExtensions && pName && std::strstr(pExtensions, pName);
  if (bFound) Log::MessageF(kLogCategoryDebug, "GL Extension Found : %s", pName);
  else Log::WarningF(kLogCategoryDebug, "GL Extension Not Found : %s", pName ? pName : "");
  return bFound;
}

bool CheckWGLExtension(void* hSurface, char const* pName) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // Without this function there is no list to search, so the result is false and nothing is
  // logged.
  if (!oGL.wglGetExtensionsStringARB) return false;
  char const* pExtensions = oGL.wglGetExtensionsStringARB(hSurface);
  bool bFound = pExtensions && pName && std::strstr(pExtensions, pName);
  if (bFound) Log::MessageF(kLogCategoryDebug, "Window System Extension Found : %s", pName);
  else Log::WarningF(kLogCategoryDebug, "Window System Extension Not Found : %s", pName ? pName : "");
  return bFound;
}

// Fills oCaps for the current context. It returns false when the driver reports no version or 1.0;
// by then only the vendor, the names and possibly a zero version are set, so the limits must not
// be used. On success it also switches on the swap interval if it can.
bool ProbeOpenGLCaps(Caps& oCaps, void* hSurface, bool bCompatibility) {
  // Later steps count on this: SetSoftwareFlags only sets flags, and the ranged draw limits are
  // tested for zero even when they were not read.
  std::memset(&oCaps, 0, sizeof(oCaps));
  constexpr int kCategory = kLogCategoryRendering;
  Log::Message(kCategory, kDashes);
  Log::MessageF(kCategory, "Surface R bits : %d", int(GetInteger(GL_RED_BITS)));
  Log::MessageF(kCategory, "Surface G bits : %d", int(GetInteger(GL_GREEN_BITS)));
  Log::MessageF(kCategory, "Surface B bits : %d", int(GetInteger(GL_BLUE_BITS)));
  Log::MessageF(kCategory, "Surface A bits : %d", int(GetInteger(GL_ALPHA_BITS)));
  Log::MessageF(kCategory, "Surface Z bits : %d", int(GetInteger(GL_DEPTH_BITS)));
  Log::Message(kCategory, kDashes);
  char const* pVendor = GLString(GL_VENDOR);
  Log::MessageF(kCategory, "GL Vendor : %s", pVendor ? pVendor : "");
  oCaps.iVendor = VendorOf(pVendor);
  char const* pVersion = GLString(GL_VERSION);
  CopyName(oCaps.sDeviceName, GLString(GL_RENDERER));
  CopyName(oCaps.sDriverName, pVersion);
  Log::MessageF(kCategory, "GL Device : %s", oCaps.sDeviceName);
  Log::MessageF(kCategory, "GL Driver : %s", oCaps.sDriverName);

  // Microsoft's own renderer is handled as software too, and so skips the extension tests.
  bool bSoftware = oCaps.iVendor == GFXDevice::kVendorSoftware || oCaps.iVendor == GFXDevice::kVendorMicrosoft;
  // This check waits until the vendor and device names are logged, so the log still shows which
  // driver was refused. It must precede VersionOf, which reads the string without a test.
  if (!pVersion) return false;
  oCaps.iVersion = VersionOf(pVersion);
  if (oCaps.iVersion == 0) return false;

  if (bSoftware) {
    // A software renderer is treated as 1.1 whatever newer version it reports, in keeping with the
    // short list of flags it gets.
    oCaps.iVersion = 11;
    SetSoftwareFlags(oCaps);
  } else {
    // Order matters: this gives the starting flags from the vendor and version set above, and
    // TestExtensions then clears what is missing.
    SetHardwareFlags(oCaps, bCompatibility, GLString(GL_EXTENSIONS));
    TestExtensions(oCaps, hSurface);
    // Comes after the extension test has settled the flag and before iMaxAnisotropy is read, so
    // that limit becomes 1 for such a renderer.
    if (oCaps.Has(Caps::kAnisotropicFiltering) && RastersOnTheProcessor(oCaps.sDeviceName)) {
      oCaps.Set(Caps::kAnisotropicFiltering, false);
      Log::MessageF(kCategory, "Anisotropic filtering is off: %s rasterises on the processor", oCaps.sDeviceName);
    }
  }

  // Index buffers have no extension test of their own; they go with vertex buffers, whose flag is
  // final by now.
  oCaps.Set(Caps::kHardwareIndexBuffers, oCaps.Has(Caps::kHardwareIndexBuffers) && oCaps.Has(Caps::kHardwareVertexBuffers));
  oCaps.iVertexStreams = 16;
  oCaps.iMaxDrawBuffers = oCaps.Has(Caps::kDrawBuffers) ? GetInteger(GL_MAX_DRAW_BUFFERS_ARB) : 1;
  // A software renderer gets a fixed two units. Hardware without multitexturing gets one, and
  // otherwise the driver is asked.
  if (bSoftware) oCaps.iTextureUnits = 2;
  else oCaps.iTextureUnits = oCaps.Has(Caps::kMultitexture) ? GetInteger(GL_MAX_TEXTURE_UNITS_ARB) : 1;
  oCaps.iMaxLights = GetInteger(GL_MAX_LIGHTS);
  oCaps.iMaxTextureSize = GetInteger(GL_MAX_TEXTURE_SIZE);
  oCaps.iMaxPointSize = FloatToCount(GetFloat(GL_POINT_SIZE_MAX));

  if (oCaps.Has(Caps::kRangedDraws) && GLFunctionTable::oTheTable.glDrawRangeElementsEXT) {
    oCaps.iMaxElementsVertices = GetInteger(GL_MAX_ELEMENTS_VERTICES);
    oCaps.iMaxElementsIndices = GetInteger(GL_MAX_ELEMENTS_INDICES);
  }
  // Either limit at 0, whether unread or reported as such, turns ranged draws off, and both are
  // then zeroed so that flag and limits agree.
  if (oCaps.iMaxElementsVertices == 0 || oCaps.iMaxElementsIndices == 0) {
    oCaps.Set(Caps::kRangedDraws, false);
    oCaps.iMaxElementsVertices = oCaps.iMaxElementsIndices = 0;
  }

  oCaps.iMaxCubeTextureSize = oCaps.Has(Caps::kCubeTextures) ? GetInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB) : 0;
  oCaps.iMaxRectangleTextureSize =
      oCaps.Has(Caps::kRectangleTextures) ? GetInteger(GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB) : 0;
  // Without the feature the limit is 1, meaning no anisotropy, rather than 0.
  oCaps.iMaxAnisotropy =
      oCaps.Has(Caps::kAnisotropicFiltering) ? FloatToCount(GetFloat(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT)) : 1;
  oCaps.fMaxMipmapBias = oCaps.Has(Caps::kMipmapBias) ? GetFloat(GL_MAX_TEXTURE_LOD_BIAS_EXT) : 0.0f;

  // Vertex programs are probed first because the fragment probe depends on the outcome.
  ProbeVertexProgramLimits(oCaps);
  ProbeFragmentProgramLimits(oCaps);
  ProbeOcclusionQueries(oCaps);
  // Must follow the fragment probe, which may have just cleared the flag that shadows in fragment
  // programs depend on.
  oCaps.Set(Caps::kFragmentProgramShadows,
            oCaps.Has(Caps::kFragmentProgramShadows) && oCaps.Has(Caps::kFragmentPrograms));

  // The range is two floats, smallest and largest, so it needs an array and cannot go through
  // GetFloat. Both stay 0 if the function is missing.
  GLfloat aLineWidths[2] = {0.0f, 0.0f};
  if (GLFunctionTable::oTheTable.glGetFloatv) GLFunctionTable::oTheTable.glGetFloatv(GL_LINE_WIDTH_RANGE, aLineWidths);
  oCaps.fMinLineWidth = aLineWidths[0];
  oCaps.fMaxLineWidth = aLineWidths[1];
  oCaps.iPreferred24BitFormat = 1;
  oCaps.iPreferred32BitFormat = 3;
  // The engine is offered at most 8 units, so 32 becomes 8 while 4 stays 4. The same cap applies
  // to image units on the next line.
  oCaps.iTextureUnits = Min(oCaps.iTextureUnits, 8);
  oCaps.oFragmentProgram.iTextureImageUnits = Min(oCaps.oFragmentProgram.iTextureImageUnits, 8);
  oCaps.iReserved = 0;

  LogLimits(oCaps);
  ProbeBumpUnits(oCaps);

  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // An interval of 1 makes buffer swaps wait for the vertical retrace. The flag survives only if
  // the function is there as well as the extension.
  if (oCaps.Has(Caps::kSwapControl) && oGL.wglSwapIntervalEXT) oGL.wglSwapIntervalEXT(1);
  else oCaps.Set(Caps::kSwapControl, false);
  return true;
}

}  // namespace Veldra::EngineCore::GFXDeviceGL
