#pragma once
// The engine's one render device. The kernel makes it closed at start and keeps it for the whole run;
// Init picks the back end (OpenGL, on the hardware driver or on the software renderer; Direct3D 9
// is absent on this platform), opens the window render target with its device context, probes and
// logs what the back end can do (GetCaps), and Shutdown closes it all again. Between the two the
// device runs frames into its current render target, switches the window between windowed and full
// screen, keeps the frame state drawing clients set, turns it into render states and streams of the
// current device context and draws, hands the hardware objects of resources to the back end and
// answers occlusion queries.
//
// The work that depends on the graphics API is done by families of members sharing an operation's
// name with the suffixes _GL and _D3D (and _GLES, _GLES2, _GX and _GU for back ends this platform
// never chooses, which answer fixed values); the unsuffixed operation switches on the driver. The
// OpenGL bodies live in GFXDevice/Gl/ and call OpenGL only through the GL function table.
//
// Main thread only; the device, the current device context and the GL function table are
// process-wide state without a lock.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Graphics/GFXMaterial.h"

namespace Veldra::EngineCore {

class GFXCurve;
class GFXFont;
class GFXIndexBuffer;
class GFXLight;
class GFXPBuffer;
class GFXPolygonTrailInstance;
struct GFXEntityAnchor;
struct GFXParticle;
class GFXRenderTarget;
class GFXTexture;
class GFXVertexBuffer;
class Resource;

class GFXDevice {
public:
  enum Driver : int {
    kDriverNone = 0,
    kDriverOpenGL = 1,
    kDriverOpenGLES = 2,
    kDriverOpenGLES2 = 3,
    kDriverDirect3D9 = 4,
    kDriverGX = 5,
    kDriverGU = 6,
  };

  // Who made the driver, as the capability probe reads it.
  enum Vendor : unsigned int {
    kVendorUnknown = 0,
    kVendorApple = 1,
    kVendorATI = 2,
    kVendorSoftware = 3,
    kVendorIntel = 4,
    kVendorMatrox = 5,
    kVendorMicrosoft = 6,
    kVendorNVIDIA = 7,
    kVendorS3 = 8,
    kVendorSiS = 9,
    kVendorImagination = 10,
  };

  // What the back end can do: zeroed, then filled by one probe during Init; nothing changes it
  // afterwards.
  struct Caps {
    // The capability flags by their numbers (1 to 58); the numbers not named are reserved.
    enum Flag : unsigned int {
      kFixedFunction = 1,
      kMultitexture = 2,
      kHardwareVertexBuffers = 3,
      kHardwareIndexBuffers = 4,
      kCompressedTextures = 5,
      kBGRAPixels = 10,
      kEdgeClamp = 11,
      kBorderClamp = 12,
      kMirroredRepeat = 13,
      kMipmaps = 14,
      kMipmapBias = 15,
      kMipmapGeneration = 16,
      kTextureProjection = 17,
      kTextureAdd = 18,
      kTextureCombiners = 19,
      kTextureCrossbar = 21,
      kBumpMapping = 22,
      kAnisotropicFiltering = 23,
      kSphereMapping = 24,
      kCubeTextures = 25,
      kRectangleTextures = 26,
      kRectangleRenderTextures = 27,
      kNonPowerOfTwoTextures = 28,
      kPBufferRenderTextures = 29,
      kDepthRenderTextures = 30,
      kDepthTextures = 31,
      kShadowComparison = 32,
      kReserved33 = 33,
      kMultisampleFormats = 34,
      kSwapControl = 35,
      kVertexPrograms = 36,
      kFragmentPrograms = 37,
      kFragmentProgramShadows = 38,
      kFramebufferObjects = 39,
      kQuads = 40,
      kRangedDraws = 42,
      kPixelBufferObjects = 43,
      kOcclusionQueries = 44,
      kProgramParameterBlocks = 45,
      kDrawBuffers = 46,
      kHardwareAcceleration = 47,
      kDisplayModeChanges = 48,
      kReserved49 = 49,
      kInterleavedInstanceBuffers = 51,
      kReversedVertexLayouts = 52,
      kNeitherATINorNVIDIA = 54,
      kBGRAVertexColors = 56,
      kLinkedPrograms = 58,
    };
    static constexpr unsigned int kFlagCount = 58;

    bool Has(unsigned int iFlag) const { return iFlag >= 1 && iFlag <= kFlagCount && aFlags[iFlag - 1] != 0; }
    void Set(unsigned int iFlag, bool bValue) {
      if (iFlag >= 1 && iFlag <= kFlagCount) aFlags[iFlag - 1] = bValue ? 1 : 0;
    }

    unsigned int iVendor;
    unsigned int iVersion;  // 11 for 1.1 ... 31 for 3.1, 32 for anything later; 90 for Direct3D 9
    unsigned int iTextureUnits;  // at most 8
    unsigned int iReserved;
    unsigned int iMaxTextureSize;
    unsigned int iMaxRectangleTextureSize;
    unsigned int iMaxCubeTextureSize;
    unsigned int iMaxPointSize;
    float fMinLineWidth;
    float fMaxLineWidth;
    unsigned int iMaxLights;
    unsigned int iMaxElementsVertices;  // of ranged draws; 0 without them
    unsigned int iMaxElementsIndices;
    unsigned int iMaxDrawBuffers;
    unsigned int iVertexStreams;
    struct VertexProgramLimits {
      unsigned int iInstructions;
      unsigned int iTemporaries;
      unsigned int iParameters;
      unsigned int iLocalParameters;
      unsigned int iEnvParameters;
      unsigned int iAddressRegisters;
      unsigned int iAttributes;
    } oVertexProgram;
    struct FragmentProgramLimits {
      unsigned int iInstructions;
      unsigned int iTexInstructions;
      unsigned int iTexIndirections;
      unsigned int iAluInstructions;
      unsigned int iTemporaries;
      unsigned int iParameters;
      unsigned int iLocalParameters;
      unsigned int iEnvParameters;
      unsigned int iAttributes;
      unsigned int iTextureCoords;
      unsigned int iTextureImageUnits;  // at most 8
    } oFragmentProgram;
    unsigned int iMaxAnisotropy;
    float fMaxMipmapBias;
    unsigned int iPreferred24BitFormat;  // a GFXTexture format
    unsigned int iPreferred32BitFormat;
    unsigned char aFlags[kFlagCount];
    char sDeviceName[64];
    char sDriverName[64];
  };

  struct DisplayMode {
    unsigned short iWidth;
    unsigned short iHeight;
    bool operator==(DisplayMode const& other) const { return iWidth == other.iWidth && iHeight == other.iHeight; }
  };

  enum PrimitiveType : unsigned int {
    kPrimitiveTriangleList = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveTriangleFan = 2,
    kPrimitiveLineList = 3,
    kPrimitiveLineStrip = 4,
    kPrimitiveQuads = 5,
  };

  // One texture projector of the frame.
  struct GFXProjector {
    Matrix44 oView;
    Matrix44 oProjection;
    float fNear;
    float fFar;
    GFXColor oColor;
    unsigned char iBlendMode;  // 0 to 3
    unsigned char iMapType;    // a GFXMaterial::TextureMapType
    Resource* pMap;            // not counted
  };

  // The textures of a framebuffer or render-to-texture object.
  struct FBOData {
    GFXTexture* pColor;  // may be null
    GFXTexture* pDepth;  // may be null
  };

  // The material values a draw can override, each as (value, weight): the drawn value is the
  // material's * (1 - weight) + value * weight.
  enum OverriddenValue : unsigned int {
    kOverriddenEffectIntensity = 0,
    kOverriddenOpacity = 1,
    kOverriddenAlphaRef = 2,
    kOverriddenNormalMapIntensity = 3,
  };

  // Closed, driver 0, no render target, swap interval 1, anisotropy 1, no rotation, opaque black
  // clear colour.
  GFXDevice();
  // Shuts the device down when it is open.
  ~GFXDevice();
  // Nothing copies the device: each holds window, context and counted resources of its own.
  GFXDevice(GFXDevice const&) = delete;
  GFXDevice& operator=(GFXDevice const&) = delete;

  // Life cycle (GFXDevice.cpp) ----------------------------------------------------------------
  // Opens the device: logs the start banner, the display adapter and the display modes, picks the
  // driver, creates the window render target (x and y are kept, the window starts at the desktop's
  // corner; with a parent, the parent is the window), runs the back end's start and logs "Graphic
  // device initialized !". Multisampling is the sample count asked for (0, 2 or 4; 0 with
  // compatibility); full-screen effects are asked of the target; compatibility asks for Direct3D 9
  // first and a reduced OpenGL feature set; software forces the software renderer. False, with the
  // warning "Could not create 3D window" (category 2) when there is no window, and false, closed,
  // whenever a step fails (the driver stays chosen).
  bool Init(unsigned short iX, unsigned short iY, unsigned short iWidth, unsigned short iHeight, bool bFullScreen,
            bool bVisible, unsigned char iMultiSampling, bool bFullScreenEffects, void* hParentWindow,
            bool bCompatibility, bool bSoftware);
  bool IsInitialized() const { return bInitialized; }
  // Leaves full screen, releases what the device holds and closes the back end, logging "Graphic
  // device shutting down..." and "Graphic device shut down..."; true at once, silent, when closed.
  bool Shutdown();
  // Drops the per-frame references; true (at once when closed).
  bool Reset();
  // The driver Init would choose, starting nothing: software gives OpenGL; compatibility asks for
  // Direct3D 9 first; otherwise OpenGL when the hardware driver passes its test (the vendor rule in
  // player mode), else Direct3D 9 when present, else OpenGL.
  static Driver DetectBestDriver(bool bCompatibility, bool bSoftware);
  Driver GetDriver() const { return eDriver; }
  Caps const* GetCaps() const { return &oCaps; }
  // Whether a texture of these sides is a rectangle texture here, the one answer that texture
  // creation, the back ends, every binding and the choice of programs follow: only when a side is
  // not a power of two (1 counts as one, 0 does not) and the device cannot take any size as a 2D
  // texture (flag 28). A rectangle texture has one level and is sampled with coordinates in texels.
  bool MakesRectangleTexture(unsigned int iWidth, unsigned int iHeight) const;

  // Back-end parts of the life cycle: the OpenGL ones in GFXDevice/Gl/, the Direct3D 9 ones answer
  // false on this platform.
  bool Init_GL(unsigned short iX, unsigned short iY, unsigned short iWidth, unsigned short iHeight, bool bFullScreen,
               bool bVisible, unsigned char iMultiSampling, bool bFullScreenEffects, void* hParentWindow,
               bool bCompatibility, bool bSoftware);
  bool Init_D3D(unsigned short iX, unsigned short iY, unsigned short iWidth, unsigned short iHeight, bool bFullScreen,
                bool bVisible, unsigned char iMultiSampling, bool bFullScreenEffects, void* hParentWindow,
                bool bCompatibility, bool bSoftware);
  bool Shutdown_GL();
  bool Shutdown_D3D();

  // Display modes, windows and full screen (GFXDevice_Display.cpp) ------------------------------
  // The display's current size; false (0, 0) when it cannot be read.
  static bool DetectCurrentDisplayMode(DisplayMode& oMode);
  // Every size the display offers at 4 bytes a pixel, each once, by width then height; false when
  // there is none.
  static bool DetectValidDisplayModes(Array<DisplayMode>& aModes);
  // The primary display's name, or "Unknown".
  static char const* DetectPrimaryDisplayAdapter();
  // The modes Init found.
  unsigned int GetSupportedDisplayModeCount() const { return aDisplayModes.GetCount(); }
  DisplayMode const& GetSupportedDisplayModeAt(unsigned int iIndex) const { return aDisplayModes[iIndex]; }
  // A window render target (null on failure, or for a driver without windows); see Init.
  GFXRenderTarget* CreateWindowRenderTarget(unsigned short iX, unsigned short iY, unsigned short iWidth,
                                            unsigned short iHeight, bool bFullScreen, bool bVisible,
                                            unsigned char iMultiSampling, void* hParentWindow, bool bSoftware);
  GFXRenderTarget* CreateWindowRenderTarget_GL(unsigned short iX, unsigned short iY, unsigned short iWidth,
                                               unsigned short iHeight, bool bFullScreen, bool bVisible,
                                               unsigned char iMultiSampling, void* hParentWindow, bool bSoftware);
  GFXRenderTarget* CreateWindowRenderTarget_D3D(unsigned short iX, unsigned short iY, unsigned short iWidth,
                                                unsigned short iHeight, bool bFullScreen, bool bVisible,
                                                unsigned char iMultiSampling, void* hParentWindow, bool bSoftware);
  // The default render target's window covers the screen at that size (0: the desktop's size, with
  // no change of display mode; another size changes the mode when the display offers it, else the
  // desktop's size is used). True at once when already full screen; false without a window.
  bool SwitchToFullScreen(unsigned short iWidth, unsigned short iHeight);
  // Back to the window as it was; true at once when not full screen, false without a window.
  bool SwitchToWindowed();
  bool GetFullScreenState() const;
  // Degrees: 0, 90, 180 or -90.
  void SetViewportRotation(short iDegrees) { iViewportRotation = iDegrees; }
  short GetViewportRotation() const { return iViewportRotation; }

  // Frames and render targets (GFXDevice_Frame.cpp) -------------------------------------------
  // Opens a scene on the current device context (clearing colour, depth and stencil with the clear
  // colour when asked); false when one is open already or there is no context.
  bool BeginScene(bool bClear);
  // Closes it; false when none is open.
  bool EndScene();
  // Clears the current render target's viewport with the clear colour; true.
  bool Clear(bool bColor, bool bDepth, bool bStencil);
  // Clears with the colour, without setting the viewport up; true.
  bool Clear(bool bColor, bool bDepth, bool bStencil, GFXColor oColor);
  // Presents the current device context and moves the animation time on; true.
  bool Swap();
  // Stores the smaller of the interval and 4 and hands it to the swap control when the back end has
  // it; true for OpenGL and Direct3D 9.
  bool SetSwapInterval(int iInterval);
  bool SetSwapInterval_GL(int iInterval);
  int GetSwapInterval() const { return iSwapInterval; }
  float GetAnimTime() const { return fAnimTime; }
  void SetClearColor(GFXColor oColor) { oClearColor = oColor; }
  GFXColor GetClearColor() const { return oClearColor; }
  // Makes the target's device context current, holding one reference of the target and giving up
  // the previous one; true at once when it is current already. Null leaves no context current.
  bool SetRenderTarget(GFXRenderTarget* pTarget);
  GFXRenderTarget* GetRenderTarget() const { return pRenderTarget; }
  GFXRenderTarget* GetDefaultRenderTarget() const { return pDefaultRenderTarget; }
  bool SetDefaultRenderTarget() { return SetRenderTarget(pDefaultRenderTarget); }
  // The pixel viewport of where drawing goes (GFXDevice_Viewport.cpp): the enabled render-to-texture
  // object's texture, the enabled framebuffer object's, the pixel buffer drawn into, else the window
  // render target; the window target's viewport fractions applied to that size, stored here and in
  // the current device context with the pixel size and the aspect (height over width; 1 below 0.01,
  // inverted for a viewport turned by 90 degrees).
  void SetupViewport();
  unsigned short GetViewportX() const { return iViewportX; }
  unsigned short GetViewportY() const { return iViewportY; }
  unsigned short GetViewportWidth() const { return iViewportWidth; }
  unsigned short GetViewportHeight() const { return iViewportHeight; }

  // Hardware objects (GFXDevice_Frame.cpp): the back end's member by driver; false or nothing for
  // any other driver. Handles are the back end's 32-bit names, 0 for none; a failed creation leaves
  // 0 in the handle. Textures take a GFXTexture format (1 RGB, 3 RGBA, 5 BGRA, 11 to 13 DXT1, 3 and
  // 5, 14 to 16 depth 32, 24 and 16 bits) and the format of the data given; a sized level chain
  // follows level 0 in the data. A texture update at level 0xFFFFFFFF fills level 0 and has the
  // driver make the others.
  bool CreateHardwareVertexBuffer(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize, unsigned char iUsage);
  bool UpdateHardwareVertexBuffer(unsigned int iHandle, unsigned int iOffset, unsigned int iSize, void const* pData,
                                  unsigned char iLockOption);
  void DestroyHardwareVertexBuffer(unsigned int iHandle);
  bool CreateHardwareIndexBuffer(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize, unsigned char iUsage);
  bool UpdateHardwareIndexBuffer(unsigned int iHandle, unsigned int iOffset, unsigned int iSize, void const* pData,
                                 unsigned char iLockOption);
  void DestroyHardwareIndexBuffer(unsigned int iHandle);
  bool CreateHardwareRenderBuffer(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth, unsigned short iHeight);
  void DestroyHardwareRenderBuffer(unsigned int iHandle);
  bool CreateHardwareTexture2D(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth, unsigned short iHeight,
                               unsigned char iLevels, unsigned char iUsage, void const* pData, unsigned int iDataFormat,
                               unsigned int& oSecondHandle, unsigned int iBorderColor);
  bool UpdateHardwareTexture2D(unsigned int iHandle, unsigned int iLevel, unsigned short iX, unsigned short iY,
                               unsigned short iWidth, unsigned short iHeight, unsigned short iFullWidth, void const* pData,
                               unsigned int iDataFormat, unsigned int iSecondHandle);
  void DestroyHardwareTexture2D(unsigned int iHandle, unsigned int iSecondHandle);
  bool CreateHardwareTextureCUBE(unsigned int& oHandle, unsigned int iFormat, unsigned short iSize, unsigned char iLevels,
                                 void const* const* pFaces, unsigned int iDataFormat);
  bool UpdateHardwareTextureCUBE(unsigned int iHandle, unsigned char iLevel, unsigned short iX, unsigned short iY,
                                 unsigned short iWidth, unsigned short iHeight, void const* const* pFaces,
                                 unsigned int iDataFormat);
  void DestroyHardwareTextureCUBE(unsigned int iHandle);
  bool CreateRenderToFramebufferObject(GFXTexture* pColor, GFXTexture* pDepth, unsigned int& oHandle);
  void DestroyRenderToFramebufferObject(unsigned int& ioHandle);
  bool EnableRenderToFramebuffer(unsigned int iHandle);
  bool DisableRenderToFramebuffer();
  bool CreateRenderToTextureObject(GFXTexture* pColor, GFXTexture* pDepth, unsigned int& oHandle);
  void DestroyRenderToTextureObject(unsigned int& ioHandle);
  bool EnableRenderToTexture(unsigned int iHandle);
  bool DisableRenderToTexture();
  bool EnableRenderToPBuffer(GFXPBuffer* pPBuffer);
  bool DisableRenderToPBuffer();

  // The OpenGL members the entry points above reach (GFXDevice/Gl/GFXDevice_GLObjects.cpp and
  // GFXDevice_GLFramebuffers.cpp). Buffer objects need an open device with hardware vertex buffers
  // (and index buffers for a dynamic one). A dynamic buffer is a ring of up to kBufferRingSize
  // objects of its size, the handle being the first: a discarding update (lock option 1) moves on
  // to the next one (made at its first turn) and writes there, so that the driver neither
  // allocates a fresh store nor waits for draws still reading the one before; draws bind the
  // current one (GetCurrentBufferObject_GL). A discarding update of another buffer gives it a new
  // store before writing. Textures are rectangle textures as MakesRectangleTexture answers.
  // Framebuffer objects take a colour texture of usage 2 and a depth render buffer of usage 3;
  // render-to-texture objects the same, or a depth texture of usage 2 alone; a failed status is
  // named in a warning (category 2). Enabling keeps the framebuffer binding it replaces, which the
  // disable restores; a framebuffer object cannot be enabled while a render-to-texture one is.
  bool CreateHardwareVertexBuffer_GL(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize, unsigned char iUsage);
  bool UpdateHardwareVertexBuffer_GL(unsigned int iHandle, unsigned int iOffset, unsigned int iSize, void const* pData,
                                     unsigned char iLockOption);
  void DestroyHardwareVertexBuffer_GL(unsigned int iHandle);
  bool CreateHardwareIndexBuffer_GL(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize, unsigned char iUsage);
  bool UpdateHardwareIndexBuffer_GL(unsigned int iHandle, unsigned int iOffset, unsigned int iSize, void const* pData,
                                    unsigned char iLockOption);
  void DestroyHardwareIndexBuffer_GL(unsigned int iHandle);
  // A buffer object of the size on the target (array or element array), kept in the handle list.
  bool CreateBufferObject_GL(unsigned int& oHandle, unsigned int iTarget, unsigned int iSize, unsigned char iUsage,
                             Array<unsigned int>& aHandles);
  bool UpdateBufferObject_GL(unsigned int iTarget, unsigned int iHandle, unsigned int iOffset, unsigned int iSize,
                             void const* pData, unsigned char iLockOption);
  // Deletes a listed handle's object, and the rest of its ring.
  void DestroyBufferObject_GL(unsigned int iHandle, Array<unsigned int>& aHandles);
  // The object a buffer's draws read now: the current one of its ring, else the handle itself.
  unsigned int GetCurrentBufferObject_GL(unsigned int iHandle) const;
  bool CreateHardwareRenderBuffer_GL(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                     unsigned short iHeight);
  void DestroyHardwareRenderBuffer_GL(unsigned int iHandle);
  bool CreateHardwareTexture2D_GL(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                  unsigned short iHeight, unsigned char iLevels, unsigned char iUsage, void const* pData,
                                  unsigned int iDataFormat, unsigned int& oSecondHandle, unsigned int iBorderColor);
  bool UpdateHardwareTexture2D_GL(unsigned int iHandle, unsigned int iLevel, unsigned short iX, unsigned short iY,
                                  unsigned short iWidth, unsigned short iHeight, unsigned short iFullWidth,
                                  void const* pData, unsigned int iDataFormat, unsigned int iSecondHandle);
  void DestroyHardwareTexture2D_GL(unsigned int iHandle, unsigned int iSecondHandle);
  bool CreateHardwareTextureCUBE_GL(unsigned int& oHandle, unsigned int iFormat, unsigned short iSize,
                                    unsigned char iLevels, void const* const* pFaces, unsigned int iDataFormat);
  bool UpdateHardwareTextureCUBE_GL(unsigned int iHandle, unsigned char iLevel, unsigned short iX, unsigned short iY,
                                    unsigned short iWidth, unsigned short iHeight, void const* const* pFaces,
                                    unsigned int iDataFormat);
  void DestroyHardwareTextureCUBE_GL(unsigned int iHandle);
  bool CreateRenderToFramebufferObject_GL(GFXTexture* pColor, GFXTexture* pDepth, unsigned int& oHandle);
  void DestroyRenderToFramebufferObject_GL(unsigned int& ioHandle);
  bool EnableRenderToFramebuffer_GL(unsigned int iHandle);
  bool DisableRenderToFramebuffer_GL();
  bool CreateRenderToTextureObject_GL(GFXTexture* pColor, GFXTexture* pDepth, unsigned int& oHandle);
  void DestroyRenderToTextureObject_GL(unsigned int& ioHandle);
  bool EnableRenderToTexture_GL(unsigned int iHandle);
  bool DisableRenderToTexture_GL();
  bool EnableRenderToPBuffer_GL(GFXPBuffer* pPBuffer);
  bool DisableRenderToPBuffer_GL();

  // The Direct3D 9 members (GFXDevice/D3d/GFXDevice_D3DObjects.cpp). Handles are numbers of the
  // back end's object table, never the interfaces themselves. Buffers need hardware vertex buffers
  // (flag 3), which the Direct3D probe leaves clear: their data then stay in system memory. Textures
  // take formats 5, 6, 11 to 13 (with data of the same format) and 14 to 17 (without data); sides
  // that make a rectangle texture need flag 26, which the probe also leaves clear.
  // A texture whose data cannot be uploaded is released again: false with the handle 0.
  bool CreateHardwareVertexBuffer_D3D(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize,
                                      unsigned char iUsage);
  bool UpdateHardwareVertexBuffer_D3D(unsigned int iHandle, unsigned int iOffset, unsigned int iSize, void const* pData,
                                      unsigned char iLockOption);
  void DestroyHardwareVertexBuffer_D3D(unsigned int iHandle);
  bool CreateHardwareIndexBuffer_D3D(unsigned int& oHandle, unsigned char iIndexSize, unsigned int iSize,
                                     unsigned char iUsage);
  bool UpdateHardwareIndexBuffer_D3D(unsigned int iHandle, unsigned int iOffset, unsigned int iSize, void const* pData,
                                     unsigned char iLockOption);
  void DestroyHardwareIndexBuffer_D3D(unsigned int iHandle);
  bool CreateHardwareTexture2D_D3D(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                   unsigned short iHeight, unsigned char iLevels, unsigned char iUsage, void const* pData,
                                   unsigned int iDataFormat, unsigned int iBorderColor);
  // Only formats 5 and 6 are copied, rows at the locked level's pitch; true whatever happens.
  bool UpdateHardwareTexture2D_D3D(unsigned int iHandle, unsigned int iLevel, unsigned short iX, unsigned short iY,
                                   unsigned short iWidth, unsigned short iHeight, unsigned short iFullWidth,
                                   void const* pData, unsigned int iDataFormat);
  void DestroyHardwareTexture2D_D3D(unsigned int iHandle);
  // What this back end does not have answers fixed values.
  bool CreateHardwareRenderBuffer_D3D(unsigned int&, unsigned int, unsigned short, unsigned short) { return false; }
  void DestroyHardwareRenderBuffer_D3D(unsigned int) {}
  bool CreateHardwareTextureCUBE_D3D(unsigned int&, unsigned int, unsigned short, unsigned char, void const* const*,
                                     unsigned int) {
    return false;
  }
  bool UpdateHardwareTextureCUBE_D3D(unsigned int, unsigned char, unsigned short, unsigned short, unsigned short,
                                     unsigned short, void const* const*, unsigned int) {
    return true;
  }
  void DestroyHardwareTextureCUBE_D3D(unsigned int iHandle) {
    if (iHandle) aHardwareTexturesCUBE.Remove(iHandle);
  }
  bool EnableRenderToFramebuffer_D3D(unsigned int) { return false; }
  bool DisableRenderToFramebuffer_D3D() { return false; }
  bool EnableRenderToTexture_D3D(unsigned int) { return false; }
  bool DisableRenderToTexture_D3D() { return false; }
  bool EnableRenderToPBuffer_D3D(GFXPBuffer*) { return false; }
  bool DisableRenderToPBuffer_D3D() { return false; }
  // Nothing changes on the Direct3D device; the device keeps the value.
  bool SetSwapInterval_D3D(int) { return true; }

  // Occlusion queries (handles: 0 is none). Creating one needs the occlusion-query capability;
  // checking answers false until the result is available.
  bool CreateOcclusionQuery(unsigned int& oHandle);
  void DestroyOcclusionQuery(unsigned int iHandle);
  bool BeginOcclusionQuery(unsigned int iHandle);
  void EndOcclusionQuery(unsigned int iHandle);
  bool CheckOcclusionQuery(unsigned int iHandle, unsigned int& oVisibleSamples);
  bool CreateOcclusionQuery_GL(unsigned int& oHandle);
  void DestroyOcclusionQuery_GL(unsigned int iHandle);
  bool BeginOcclusionQuery_GL(unsigned int iHandle);
  void EndOcclusionQuery_GL(unsigned int iHandle);
  bool CheckOcclusionQuery_GL(unsigned int iHandle, unsigned int& oVisibleSamples);
  // Direct3D 9 (GFXDevice/D3d/GFXDevice_D3DQueries.cpp): query objects of the current target's device.
  bool CreateOcclusionQuery_D3D(unsigned int& oHandle);
  void DestroyOcclusionQuery_D3D(unsigned int iHandle);
  bool BeginOcclusionQuery_D3D(unsigned int iHandle);
  void EndOcclusionQuery_D3D(unsigned int iHandle);
  bool CheckOcclusionQuery_D3D(unsigned int iHandle, unsigned int& oVisibleSamples);

  // OpenGL pixel buffers (GFXDevice/Gl/GFXDevice_GLPBuffer.cpp): the pbuffer handle, with its
  // drawing surface, rendering context and (when asked) texture name; null on failure, after an
  // error line (category 2). Here they are GLX 1.3 pixel buffers, and a colour bind copies the
  // picture into the texture (Platform::GLWindowSystem), which refuses depth binds.
  enum PBufferBuffer : unsigned char { kPBufferColor, kPBufferDepth };
  void* CreatePBuffer_GL(void*& oSurface, void*& oContext, unsigned short iWidth, unsigned short iHeight,
                         unsigned int* pTextureName);
  void DestroyPBuffer_GL(unsigned int& ioTextureName, void*& ioPBuffer, void*& ioContext, void*& ioSurface);
  // Binds (releases) the pbuffer's colour or depth buffer as the texture name on unit 0; false when
  // the pbuffer is lost or the window system refuses.
  bool BindPBufferTexture_GL(void* hPBuffer, unsigned int iTextureName, unsigned char iBuffer, bool bBind);

  // Frame state (GFXDevice_State.cpp) ---------------------------------------------------------
  // The device only stores what clients set; drawing reads it. Sources, the light map, the material
  // and the overriding maps are held with a reference while stored (setting the stored one changes
  // nothing, null clears the slot); lights, skin matrices and projector maps are the caller's
  // pointers, valid until the frame is drawn. The sources, the light map, the material, the
  // overriding maps and the lights are dropped at the end of each scene; the rest persists.
  // The model matrix with its inverse (computed when none is given).
  bool SetModelMatrix(Matrix44 const& oMatrix, Matrix44 const* pInverse = nullptr);
  void GetModelMatrix(Matrix44& oOut) const { oOut = oModelMatrix; }
  // The view matrix, its inverse and its decomposition into the camera's translation, rotation and
  // axes.
  bool SetViewMatrix(Matrix44 const& oMatrix, Matrix44 const* pInverse = nullptr);
  void GetViewMatrix(Matrix44& oOut) const { oOut = oViewMatrix; }
  void GetViewMatrixInv(Matrix44& oOut) const { oOut = oViewMatrixInv; }
  bool SetProjMatrix(Matrix44 const& oMatrix);
  void GetProjMatrix(Matrix44& oOut) const { oOut = oProjMatrix; }
  // Slots 0 to 3; others are ignored.
  bool SetShadowMatrix(unsigned char iIndex, Matrix44 const& oMatrix);
  void GetShadowMatrix(unsigned char iIndex, Matrix44& oOut) const { oOut = aShadowMatrices[iIndex & 3]; }
  bool SetTileOffsetAndScale(Vector2 const& oOffset, Vector2 const& oScale);
  bool AddSkinMatrix(Matrix44 const* pMatrix);
  bool RemoveAllSkinMatrices();
  // Processor skinning (GFXDevice_Skinning.cpp): every vertex of the vertex source blended with the
  // skin matrices into the skinning buffer, normals too when the draw reads them (bLights: the pass
  // has lights, or a shadow receiver is attenuated by its normal), behind the previous draw's range or
  // from vertex 0 with a discard when it does not fit. False when the buffer cannot hold the source; a
  // failed lock leaves the buffer as it was and answers true.
  bool SetupVPU_SkinningC(bool bLights);
  // The range the last skinning wrote: its first vertex and the next free one.
  unsigned int GetSkinningBufferFirst() const { return iSkinningBufferFirst; }
  unsigned int GetSkinningBufferNext() const { return iSkinningBufferNext; }
  Vector3 const& GetViewTranslation() const { return oViewTranslation; }
  Vector3 const& GetViewAxis(unsigned int iAxis) const { return aViewAxes[iAxis < 3 ? iAxis : 0]; }

  bool SetVertexSource(GFXVertexBuffer* pBuffer);
  bool SetColorSource(GFXVertexBuffer* pBuffer);
  bool SetTangentSource(GFXVertexBuffer* pBuffer);
  bool SetIndexSource(GFXIndexBuffer* pBuffer);
  bool SetLightMapSource(GFXVertexBuffer* pBuffer);
  bool SetLightMap(GFXTexture* pTexture);
  bool SetMaterial(GFXMaterial* pNewMaterial);
  void GetVertexSource(GFXVertexBuffer*& pOut) const { pOut = pVertexSource; }
  void GetColorSource(GFXVertexBuffer*& pOut) const { pOut = pColorSource; }
  void GetTangentSource(GFXVertexBuffer*& pOut) const { pOut = pTangentSource; }
  void GetIndexSource(GFXIndexBuffer*& pOut) const { pOut = pIndexSource; }
  void GetLightMapSource(GFXVertexBuffer*& pOut) const { pOut = pLightMapSource; }
  GFXTexture* GetLightMap() const { return pLightMap; }
  GFXMaterial* GetMaterial() const { return pMaterial; }
  // Each non-zero component sets its entry of the light map's modifier (a constant wave of that
  // value) and its flag; zero components leave their entries and clear their flags.
  bool SetLightMapMappingModifier(Vector2 const& oOffset, Vector2 const& oScale);
  GFXMaterial::TextureMappingModifier const& GetLightMapMappingModifier() const { return oLightMapModifier; }

  // Overrides of the material: a colour's alpha is its weight.
  bool SetMaterialOverriddenEmissive(GFXColor oColor) { return SetOverriddenColor(0, oColor); }
  bool SetMaterialOverriddenAmbient(GFXColor oColor) { return SetOverriddenColor(1, oColor); }
  bool SetMaterialOverriddenDiffuse(GFXColor oColor) { return SetOverriddenColor(2, oColor); }
  bool SetMaterialOverriddenSpecular(GFXColor oColor) { return SetOverriddenColor(3, oColor); }
  GFXColor GetMaterialOverriddenColor(unsigned int iIndex) const { return aOverriddenColors[iIndex & 3]; }
  bool SetMaterialOverriddenEffectIntensity(float fValue, float fWeight) {
    return SetOverriddenValue(kOverriddenEffectIntensity, fValue, fWeight);
  }
  bool SetMaterialOverriddenOpacity(float fValue, float fWeight) {
    return SetOverriddenValue(kOverriddenOpacity, fValue, fWeight);
  }
  bool SetMaterialOverriddenAlphaRef(float fValue, float fWeight) {
    return SetOverriddenValue(kOverriddenAlphaRef, fValue, fWeight);
  }
  bool SetMaterialOverriddenNormalMapIntensity(float fValue, float fWeight) {
    return SetOverriddenValue(kOverriddenNormalMapIntensity, fValue, fWeight);
  }
  // The value and the weight of an override.
  float GetMaterialOverriddenValue(OverriddenValue eValue) const { return aOverriddenValues[eValue & 3][0]; }
  float GetMaterialOverriddenWeight(OverriddenValue eValue) const { return aOverriddenValues[eValue & 3][1]; }
  // Map overrides (base, effect, normal, specular) with their GFXMaterial::TextureMapType.
  bool SetMaterialOverriddenBaseMap(Resource* pMap, unsigned char iMapType) { return SetOverriddenMap(0, pMap, iMapType); }
  bool SetMaterialOverriddenEffectMap(Resource* pMap, unsigned char iMapType) {
    return SetOverriddenMap(1, pMap, iMapType);
  }
  bool SetMaterialOverriddenNormalMap(Resource* pMap, unsigned char iMapType) {
    return SetOverriddenMap(2, pMap, iMapType);
  }
  bool SetMaterialOverriddenSpecularMap(Resource* pMap, unsigned char iMapType) {
    return SetOverriddenMap(3, pMap, iMapType);
  }
  Resource* GetMaterialOverriddenMap(unsigned int iIndex) const { return apOverriddenMaps[iIndex & 3]; }
  unsigned char GetMaterialOverriddenMapType(unsigned int iIndex) const { return aOverriddenMapTypes[iIndex & 3]; }
  // Additional mapping of the base and effect maps; each flag says the value is not the neutral one
  // (offset (0, 0), scale exactly (1, 1), a rotation angle (z) below 1e-6).
  bool SetMaterialAdditionalBaseMapUVOffset(Vector2 const& oOffset);
  bool SetMaterialAdditionalBaseMapUVScale(Vector2 const& oScale);
  bool SetMaterialAdditionalBaseMapUVRotation(Vector3 const& oRotation);
  bool SetMaterialAdditionalEffectMapUVOffset(Vector2 const& oOffset);
  bool SetMaterialAdditionalEffectMapUVScale(Vector2 const& oScale);
  bool SetMaterialAdditionalEffectMapUVRotation(Vector3 const& oRotation);
  enum AdditionalMappingFlag : unsigned int {
    kBaseOffsetSet = 0,
    kBaseScaleSet = 1,
    kBaseRotationSet = 2,
    kEffectOffsetSet = 3,
    kEffectScaleSet = 4,
    kEffectRotationSet = 5,
  };
  bool IsAdditionalMappingSet(AdditionalMappingFlag eFlag) const { return aAdditionalMappingFlags[eFlag] != 0; }
  // Colours to transparent black, maps released, values and weights 0, additional mapping neutral.
  bool ResetMaterialOverrides();
  bool BackupMaterialOverrides() { return true; }
  bool RestoreMaterialOverrides() { return true; }

  // A light whose red, green and blue are all 0 adds nothing; kind 2 joins the directional lights,
  // any other kind the point lights.
  bool AddLight(GFXLight const* pLight);
  bool RemoveAllLights();
  unsigned int GetDirectionalLightCount() const { return aDirLights.GetCount(); }
  unsigned int GetPointLightCount() const { return aPntLights.GetCount(); }
  bool SetGlobalAmbient(GFXColor oColor);
  GFXColor GetGlobalAmbient() const { return oGlobalAmbient; }
  // Nothing when the list cannot grow.
  bool AddProjector(Matrix44 const& oView, Matrix44 const& oProjection, float fNear, float fFar,
                    unsigned char iMapType, Resource* pMap, GFXColor oColor, unsigned char iBlendMode);
  bool RemoveAllProjectors();
  bool EnableProjectors(bool bEnable);
  unsigned int GetProjectorCount() const { return aProjectors.GetCount(); }

  bool EnableFog(bool bEnable);
  bool EnableHeightFog(bool bEnable);
  bool IsFogEnabled() const { return bFogEnabled; }
  bool IsHeightFogEnabled() const { return bHeightFogEnabled; }
  bool SetFogDensity(float fDensity, float fValue2, float fValue3);
  bool SetFogColor(GFXColor oColor);
  bool SetHeightFogLevel(float fLevel);

  // Asking for programs gives them when the capabilities have them; asking for none still uses them
  // on a device without a fixed-function pipeline. Each answers what is now used.
  bool EnableVertexPrograms(bool bEnable);
  bool EnableFragmentPrograms(bool bEnable);
  // Only with fragment programs.
  bool EnablePerPixelLighting(bool bEnable);
  bool EnableVerticalFlip(bool bEnable) { return bVerticalFlip = bEnable; }
  bool EnableLightmapNearestFiltering(bool bEnable) { return bLightmapNearestFiltering = bEnable; }
  bool UseVertexPrograms() const { return bUseVertexPrograms; }
  bool UseFragmentPrograms() const { return bUseFragmentPrograms; }
  bool UsePerPixelLighting() const { return bPerPixelLighting; }
  bool UseVerticalFlip() const { return bVerticalFlip; }
  bool UseLightmapNearestFiltering() const { return bLightmapNearestFiltering; }
  bool UseMultiSampling() const { return bUseMultiSampling; }
  // At most the capabilities' largest anisotropy.
  bool SetTextureAnisotropy(unsigned int iLevel);
  void GetTextureAnisotropy(unsigned int& iOut) const { iOut = iTextureAnisotropy; }
  unsigned int GetTextureAnisotropy() const { return iTextureAnisotropy; }
  // Within plus or minus the capabilities' largest bias (0 without level-of-detail bias).
  bool SetTextureMipmapBias(float fBias);
  void GetTextureMipmapBias(float& fOut) const { fOut = fTextureMipmapBias; }
  float GetTextureMipmapBias() const { return fTextureMipmapBias; }
  bool SetPrimitiveType(PrimitiveType eType);
  void GetPrimitiveType(PrimitiveType& eOut) const { eOut = ePrimitiveType; }
  // Stored here and handed to the current device context, which marks a render state dirty only
  // when its value changes.
  bool SetColorBufferAcces(bool bWrite);
  bool SetDepthBufferAcces(bool bTest, bool bWrite);
  bool SetStencilBufferAcces(bool bTest, bool bWrite);
  // The pixel size of the viewport SetupViewport computed (1/width, 1/height; 0 for no size) and
  // its inverse (width, height).
  Vector2 const& GetViewportPixelSize() const { return oViewportPixelSize; }
  Vector2 const& GetViewportPixelSizeInv() const { return oViewportPixelSizeInv; }
  float GetViewportAspect() const { return fViewportAspect; }

  // Render-state setup (GFXDevice_RenderStates.cpp) -------------------------------------------
  // Each writes the current device context's cache only (nothing without one) and answers true.
  // SetupRS runs the seven steps in order, then asks for depth comparison less-or-equal.
  bool SetupRS();
  // Projection (flipped vertically when asked), view and model matrices.
  bool SetupRS_Matrices();
  // Line width; wireframe with the depth bias, or solid with the bias when it is not 0.
  bool SetupRS_FillMode();
  // Culling on (off for a double-sided material outside a mirrored draw); the culled face swaps
  // under a mirroring model matrix (negative determinant), under vertical flip and for mirrored
  // draws. Normals are normalised without vertex programs when the model matrix scales.
  bool SetupRS_CullMode();
  // Depth writes, the effective opacity (the material's, moved toward the opacity override, times
  // the draw's factor), whether the draw blends, and the blending and alpha test that follow from
  // it; light passes and additive materials add. Without a material: opacity 1, no blending and no
  // alpha test.
  bool SetupRS_AlphaBlending();
  // Fog with its density and colour (black in additional light passes) when it is enabled with a
  // density above 0 and no height fog without vertex programs.
  bool SetupRS_Fog();
  // The material's colours moved toward their overrides: with lights, emissive (plus ambient times
  // the global ambient, none for pre-lit receivers with their colours or light map), diffuse,
  // specular and shininess; without, the emissive as the current colour. Doubled with saturation on
  // a pipeline that has neither combiners nor fragment programs. Without a material: with lights,
  // black emissive and ambient, white diffuse and specular, shininess 1; without, flat mid grey.
  bool SetupRS_Material();
  // The pass's lights in the model's object space: directional ones turned by the inverse model
  // matrix and negated (toward the light), point ones placed by it; lighting off without lights.
  bool SetupRS_Lights();
  // The context's nine streams from the vertex, tangent, light-map and colour sources (their device
  // copies when they have one), the skin weights and matrix indices when the vertex program skins;
  // colour material follows the colour stream.
  bool SetupVPU_Streams();
  // Empties the pass's light lists and fills them with the frame's lights from the given first ones,
  // within the per-pass limits (directional, point and in all).
  void FillPassLights(unsigned int iFirstDirectional, unsigned int iFirstPoint);
  // The flags the draw pass sets for each pass.
  void SetDrawFlags(bool bWireframe, bool bMirrored, bool bAdditionalLightPass, float fOpacityFactor, float fDepthBias,
                    float fLineWidth);
  float GetEffectiveOpacity() const { return fEffectiveOpacity; }

  // Texture stages (GFXDevice_TextureStages.cpp) ----------------------------------------------
  // Each binds one texture on the stage of the current device context and sets its stage states;
  // true. The map stages bind the override's texture, else the material's map's, else the dummy
  // texture; base and effect then apply the material's modifier and the additional UV values.
  bool SetupBaseTexture(unsigned int iStage);
  bool SetupEffectTexture(unsigned int iStage);
  bool SetupSpecularTexture(unsigned int iStage);
  bool SetupNormalTexture(unsigned int iStage);
  // The dummy texture, wrapped and nearest.
  bool SetupDummyTexture(unsigned int iStage);
  // The light map, clamped, nearest or linear, moved by the light map's modifier.
  bool SetupLightMapTexture(unsigned int iStage);
  // The noise texture, made when missing, wrapped and nearest; false when it cannot be made.
  bool SetupNoiseTexture(unsigned int iStage);
  // Address modes and filters from the material's modes (unchanged without a material); the
  // software renderer samples the nearest texel.
  bool SetupTextureFilteringAndAddressing(GFXMaterial const* pStageMaterial, unsigned int iStage, bool bNoMipmaps);
  // Coordinate generation by the modifier's mapping type, then a texture matrix from its waves and
  // the offset, scale and rotation (centre in x and y, angle in z); no matrix when all are neutral.
  bool SetupTextureMappingModifier(GFXMaterial::TextureMappingModifier const* pModifier, Vector2 const& oOffset,
                                   Vector2 const& oScale, Vector3 const& oRotation, unsigned int iStage);
  // What the stage setup left for the program setup: coordinates generated (0 to 3) and whether a
  // texture matrix applies.
  unsigned char GetStageGeneratedCoordCount(unsigned int iStage) const { return aStageGeneratedCoords[iStage & 7]; }
  bool HasStageTextureMatrix(unsigned int iStage) const { return aStageTextureMatrix[iStage & 7] != 0; }
  bool NeedsBlending() const { return bNeedsBlending; }
  bool ModelScales() const { return bModelScales; }
  bool HasColorStream() const { return bColorStream; }

  // Main draw (GFXDevice_Draw.cpp) ----------------------------------------------------------------
  // What a draw is for, as the renderer names it: 15 for every normal draw, 1 for the depth-only
  // shell. The draw does the same work for each.
  enum DrawPass : unsigned int { kDrawPassDepthOnly = 1, kDrawPassAll = 15 };
  // Draws the current sources with the current material, its overrides and the model matrix under
  // the frame's lights: one pass per batch of lights (at most the per-pass limits, 3 directional, 3
  // point and 6 in all at first), every pass after the first adding its lights only; a vertex-lit
  // pre-lit receiver drawn without vertex programs first shows its vertex colours unlit. The line
  // width is clamped to the device's range; the depth bias is negated (and moved one further for
  // added passes). True when drawn or when there is nothing to draw (no vertex source, no material,
  // an opacity not above 1e-6); false for wireframe on OpenGL ES, or when the programs cannot be set
  // up even with one light per pass. A failed setup lowers the limits for the rest of the device's
  // life, one step per failure with a warning (category 2), and draws again. Then, outside
  // wireframe draws and when projectors are enabled and the device can project textures, each
  // projector of the frame draws the geometry once more with the projector material: its map
  // projected through the projector's mask, tinted by its colour, blended by its blend kind (0
  // alpha, 1 multiply, 2 add, 3 multiply by twice); the material comes back and its overrides are
  // reset afterwards.
  bool Draw(bool bWireframe, bool bMirrored, DrawPass ePass, float fOpacityFactor, float fDepthBias, float fLineWidth);
  // Resets what one draw call set up: the programs and their configurations, colour material, the
  // skinning, scale and colour-stream flags, blending and the effective opacity.
  void PostDrawCleanup();
  unsigned int GetMaxDirLightsPerPass() const { return iMaxDirLightsPerPass; }
  unsigned int GetMaxPntLightsPerPass() const { return iMaxPntLightsPerPass; }
  unsigned int GetMaxLightsPerPass() const { return iMaxLightsPerPass; }
  // Nothing of the kind is drawn on this platform: false.
  bool DrawBatteryIcon();
  bool DrawProfilerStatistics();

  // Draws the current vertex source (with the index source when there is one) in the current
  // primitive type, after applying the current context's state. "Unsupported Primitive Type" and
  // "Bad Index Size" (warnings, category 2) skip the draw.
  void DrawPrimitives();
  void DrawPrimitives_GL();
  // The Direct3D 9 draw (GFXDevice/D3d/GFXDevice_D3DDraw.cpp): quads and index sizes other than 2
  // and 4 are warned about and not drawn; an unset highest index stands for the last usable vertex.
  void DrawPrimitives_D3D();

  // The live hardware objects of each kind the back end made and has not destroyed.
  Array<unsigned int> const& GetHardwareVertexBuffers() const { return aHardwareVertexBuffers; }
  Array<unsigned int> const& GetHardwareIndexBuffers() const { return aHardwareIndexBuffers; }
  Array<unsigned int> const& GetHardwareRenderBuffers() const { return aHardwareRenderBuffers; }
  Array<unsigned int> const& GetHardwareTextures2D() const { return aHardwareTextures2D; }
  Array<unsigned int> const& GetHardwareTexturesCUBE() const { return aHardwareTexturesCUBE; }
  unsigned int GetFramebufferObjectCount() const { return oFramebufferObjects.GetCount(); }
  unsigned int GetRenderToTextureObjectCount() const { return oRenderToTextureObjects.GetCount(); }
  // What the enabled framebuffer or render-to-texture object, or the pixel buffer being drawn
  // into, draws into; null when none.
  GFXTexture* GetFramebufferColorTexture() const { return pFBOColor; }
  GFXTexture* GetRenderToTextureColorTexture() const { return pRTTColor; }
  GFXTexture* GetRenderToTextureDepthTexture() const { return pRTTDepth; }
  GFXPBuffer* GetCurrentPBuffer() const { return pCurrentPBuffer; }
  // The texture drawn where a map is missing (8 by 8, opaque white), made by Init; whether there is one.
  bool GetDummyTexture(GFXTexture*& pOut) const {
    pOut = pDummyTexture;
    return pDummyTexture != nullptr;
  }

  // Auxiliary resources and scratch buffers (GFXDevice_Auxiliary.cpp) ---------------------------
  // Temporary resources of the device's own, released by Shutdown. The dummy material and the 2D
  // quad buffer are made by Init; the projector material and its masks and the noise texture when
  // first asked for; each scratch buffer by its Check with the vertex count a draw needs. A Check
  // makes the buffer or grows it (never shrinks it) and answers whether it now holds that many
  // vertices; the particle and grass buffers get the texture coordinates of their quads once, when
  // vertices are added. Creates and Checks answer false when a buffer or resource cannot be had.
  GFXMaterial* GetDummyMaterial() const { return pDummyMaterial; }
  GFXVertexBuffer* Get2DQuadBuffer() const { return p2DQuadBuffer; }
  GFXTexture* GetNoiseTexture() const { return pNoiseTexture; }
  GFXMaterial* GetProjectorMaterial() const { return pProjectorMaterial; }
  // 0: the full mask, 1: the half-intensity one.
  GFXTexture* GetProjectorMask(unsigned int iIndex) const { return apProjectorMasks[iIndex & 1]; }
  GFXVertexBuffer* Get2DRenderingBuffer() const { return p2DRenderingBuffer; }
  GFXVertexBuffer* GetSkinningBuffer() const { return pSkinningBuffer; }
  GFXVertexBuffer* GetParticleBuffer() const { return pParticleBuffer; }
  GFXVertexBuffer* GetTrailBuffer() const { return pTrailBuffer; }
  GFXVertexBuffer* GetGrassBuffer() const { return pGrassBuffer; }
  GFXVertexBuffer* GetCurveBuffer() const { return pCurveBuffer; }
  bool CheckProjectorMaterial();
  // The masks are made first; the answer is true even when the material itself cannot be had.
  bool CreateProjectorMaterial();
  void ReleaseProjectorMaterial();
  bool CheckNoiseTexture();
  // 64 by 64 texels (c, s, c, s): c and s the cosine and sine of a random angle, scaled to bytes.
  bool CreateNoiseTexture();
  void ReleaseNoiseTexture();
  bool Check2DRenderingBuffer(unsigned int iCount);
  bool Create2DRenderingBuffer(unsigned int iCount);
  void Destroy2DRenderingBuffer();
  bool CheckSkinningBuffer(unsigned int iCount);
  bool CreateSkinningBuffer(unsigned int iCount);
  void DestroySkinningBuffer();
  bool CheckParticleBuffer(unsigned int iCount);
  bool CreateParticleBuffer(unsigned int iCount);
  // Writes the texture coordinates of every whole quad of the range ((0, 0), (1, 0), (1, 1), (0, 1),
  // and (0, 0), (1, 1) for six-vertex quads); false when the range cannot be locked.
  bool InitParticleBufferRange(unsigned int iFirst, unsigned int iCount);
  void DestroyParticleBuffer();
  bool CheckTrailBuffer(unsigned int iCount);
  bool CreateTrailBuffer(unsigned int iCount);
  void DestroyTrailBuffer();
  bool CheckGrassBuffer(unsigned int iCount);
  bool CreateGrassBuffer(unsigned int iCount);
  bool InitGrassBufferRange(unsigned int iFirst, unsigned int iCount);
  void DestroyGrassBuffer();
  bool CheckCurveBuffer(unsigned int iCount);
  bool CreateCurveBuffer(unsigned int iCount);
  void DestroyCurveBuffer();
  // The curves' and the grid's shared start (GFXDevice_Curves.cpp): the curve buffer, made when
  // missing, as the only source, drawn untextured, unlit, unculled and unfogged with the depth test
  // on; false when the buffer cannot be made. Blending is the caller's.
  bool SetupCurveBufferLines();

  // Vertex pipeline (GFXDevice_VertexPipeline.cpp) -------------------------------------------
  // Before each draw: the VPUConfig of the current state and whether skinning is needed and runs in
  // the vertex program (at most 64 matrices, three rows each plus 32 more parameters within the
  // driver's local parameters), then the program's height-fog and skinning parameters and the
  // streams, then the generic vertex program of the key. Skinning the program does not take runs on
  // the processor, and always without vertex programs, where the fixed pipeline draws. SetupVPU,
  // SetupVPU_PFP and SetupVPU_FFP answer false when the skinning buffer cannot hold the source;
  // SetupVPU2_PFP when the program cannot be had (the context's vertex program is then 0).
  bool SetupVPUConfig();
  bool SetupVPU();
  bool SetupVPU2();
  bool SetupVPU_PFP();
  bool SetupVPU2_PFP();
  bool SetupVPU_FFP();
  bool SetupVPU2_FFP() { return true; }
  // Skin matrix i's three rows in local parameters 2 + 3i to 4 + 3i.
  bool SetupVPU_SkinningVP();
  // Whether the draw of the current VPUConfig reads the normals processor skinning would blend.
  bool SkinnedNormalsRead() const;
  bool IsSkinningNeeded() const { return bSkinningNeeded; }
  bool IsSkinningInProgram() const { return bSkinningInProgram; }
  // Whether the shadow receiving of shadow passes attenuates by the normal.
  void SetShadowNormalAttenuation(bool bEnable) { bShadowNormalAttenuation = bEnable; }

  // Fragment pipeline (GFXDevice_FragmentPipeline.cpp) ---------------------------------------
  // After the vertex pipeline: the FPUConfig of the material, its overrides, the pass's lights and
  // fog (the effect and normal-map intensities with their overrides; a texture effect type whose
  // maps or streams are missing falls back to base only, and to none without a base map).
  bool SetupFPUConfig();
  // The config, then the programmable or the fixed-function form; false when the fragment program
  // of the key cannot be had.
  bool SetupFPU();
  // The maps bound on consecutive units, the generic fragment program of the key and its
  // parameters: opacity, intensities, fog, specular, fresnel, then the per-pixel lights in eye space.
  bool SetupFPU_PFP();
  // The units' combiners for the texture effect type (falling back to the base map alone where the
  // units cannot do it, which rewrites the config's type to 1); the units after them switched off.
  bool SetupFPU_FFP();

  // Programs (GFXDevice_Programs.cpp, the texts in GFXDevice_ProgramText*.cpp, the OpenGL bodies in
  // GFXDevice/Gl/GFXDevice_GLPrograms.cpp) ------------------------------------------------------
  // Each draw's vertex and fragment pipeline settings pack into one 32-bit key each; a key is
  // generated as ARB program text, compiled on its first use and kept by key until ReloadShaders.
  // Special programs are a fixed catalogue of hand-written texts, by number (OpenGL only). The
  // maps, the generators' text buffers and the device ids are main-thread state of the context
  // current when they were made.
  struct VPUConfig {
    unsigned char iSkinWeights;  // 0 to 4
    unsigned char iDirLights;    // 0 to 3
    unsigned char iPntLights;    // 0 to 3
    unsigned char bVertexColor;
    unsigned char bVertexAlpha;
    unsigned char bPerPixelLighting;
    unsigned char bNormalMapping;
    unsigned char bLightMap;
    unsigned char bFog;
    unsigned char bHeightFog;
    unsigned char bSecondTexCoord;
    unsigned char bOutputNormal;
    unsigned char bShadowPass;
    unsigned char bShadowNormalAttenuation;
    unsigned char aTexGen[4];     // per unit: 0 none, 1 sphere map, 2 object-linear, 3 eye-linear
    unsigned char aTexMatrix[4];  // per unit: a texture matrix applies
  };
  struct FPUConfig {
    unsigned char iDirLights;  // lit per pixel, 0 to 3
    unsigned char iPntLights;
    unsigned char iTextureEffect;  // 0 no base map, 1 base map alone, 2 to 9 base and effect combined
    unsigned char bBaseLighting;
    unsigned char bFog;
    unsigned char bAlphaTest;
    unsigned char bSpecularMap;
    unsigned char bNormalMap;
    unsigned char bNormalMapAlpha;
    unsigned char bLightMap;
    unsigned char bReserved10;
    unsigned char bSharpLighting;
    unsigned char bSpecular;
    unsigned char bNormalMapBaseUVs;
    unsigned char bSpecularMapBaseUVs;
    unsigned char bBaseMapAlphaMode2;
    unsigned char bFresnelOpacity;
    unsigned char bFresnelColor;
    unsigned char bFresnelInvOpacity;
    unsigned char bReserved19;
    unsigned char bEffectIntensity;
    unsigned char bNormalIntensity;
    // Bit u: unit u holds a rectangle texture, read in texels. Units 0 to 4 (lightmap, base,
    // effect, normal and specular maps at most).
    unsigned char iRectangleUnits;
    float fEffectIntensity;  // not in the key: program parameters
    float fNormalIntensity;
  };
  struct VertexProgram {
    unsigned int iDeviceID;  // the program name; 0 none
    unsigned short iInstructions;
    unsigned short iParameters;
    unsigned short iAttributes;
    unsigned short iTemporaries;
    unsigned short iMatrices;  // skinning matrices the program can address
    unsigned short iLength;
  };
  // A special fragment program that failed keeps this id until the maps are flushed.
  static constexpr unsigned int kFailedProgram = 0xFFFFFFFFu;
  struct FragmentProgram {
    unsigned int iDeviceID;
    unsigned short iTexInstructions;
    unsigned short iAluInstructions;
    unsigned short iTexIndirections;
    unsigned short iParameters;
    unsigned short iAttributes;
    unsigned short iTemporaries;
    unsigned short iLength;
  };
  // No back end of this platform makes one; the maps stay empty.
  struct LinkedProgram {
    unsigned int iDeviceID;
    int aVertexLocations[8];
    int aFragmentLocations[8];
    int aSharedLocations[8];
  };

  VPUConfig& GetVPUConfig() { return oVPUConfig; }
  FPUConfig& GetFPUConfig() { return oFPUConfig; }
  // The keys; 0 when the device has no programs of the kind.
  unsigned int GetGenericVertexProgramID(VPUConfig const& oConfig) const;
  unsigned int GetGenericFragmentProgramID(FPUConfig const& oConfig) const;
  // The vertex key in the low 32 bits, the fragment key in the high ones.
  static unsigned long long GetLinkedProgramID(unsigned int iVertex, unsigned int iFragment) {
    return iVertex | (static_cast<unsigned long long>(iFragment) << 32);
  }
  // The device id kept for a key or number; 0 when absent. Nothing is made.
  unsigned int GetGenericVertexProgramDeviceID(unsigned int iKey) const;
  unsigned int GetSpecialVertexProgramDeviceID(unsigned int iNumber) const;
  unsigned int GetGenericFragmentProgramDeviceID(unsigned int iKey) const;
  unsigned int GetSpecialFragmentProgramDeviceID(unsigned int iNumber) const;
  unsigned int GetGenericLinkedProgramDeviceID(unsigned long long iKey) const;
  unsigned int GetSpecialLinkedProgramDeviceID(unsigned long long iKey) const;
  VertexProgram const* FindGenericVertexProgram(unsigned int iKey) const;
  FragmentProgram const* FindGenericFragmentProgram(unsigned int iKey) const;
  unsigned int GetGenericVertexProgramCount() const { return oGenericVertexPrograms.GetCount(); }
  unsigned int GetGenericFragmentProgramCount() const { return oGenericFragmentPrograms.GetCount(); }
  unsigned int GetSpecialVertexProgramCount() const { return oSpecialVertexPrograms.GetCount(); }
  unsigned int GetSpecialFragmentProgramCount() const { return oSpecialFragmentPrograms.GetCount(); }
  // Generate, compile and keep the program of a key or number, by driver. A generic key that fails
  // is not kept (the next draw tries again); a special fragment program that fails is kept as
  // failed and not tried again until the maps are flushed.
  bool CreateGenericVertexProgram(unsigned int iKey);
  bool CreateSpecialVertexProgram(unsigned int iNumber);
  bool CreateGenericFragmentProgram(unsigned int iKey);
  bool CreateSpecialFragmentProgram(unsigned int iNumber);
  bool CreateGenericVertexProgram_GL(unsigned int iKey);
  bool CreateSpecialVertexProgram_GL(unsigned int iNumber);
  bool CreateGenericFragmentProgram_GL(unsigned int iKey);
  bool CreateSpecialFragmentProgram_GL(unsigned int iNumber);
  // Compile a text into the record (statistics from the driver); false after the driver's message
  // in a warning ("Vertex Program Compilation error (%#.8x) : \"%s\" (line %d)", category 1; the
  // fragment twin in category 2, which also refuses a program above the native limits).
  bool CompileVertexProgram(VertexProgram& oProgram, char const* pText);
  bool CompileFragmentProgram(FragmentProgram& oProgram, char const* pText);
  bool CompileVertexProgram_GL(VertexProgram& oProgram, char const* pText);
  bool CompileFragmentProgram_GL(FragmentProgram& oProgram, char const* pText);
  bool DestroyVertexProgram(unsigned int iDeviceID);
  bool DestroyFragmentProgram(unsigned int iDeviceID);
  bool DestroyVertexProgram_GL(unsigned int iDeviceID);
  bool DestroyFragmentProgram_GL(unsigned int iDeviceID);
  // The Direct3D 9 members (GFXDevice/D3d/GFXDevice_D3DPrograms.cpp): the ARB text translated to
  // vs_2_0 or ps_2_0, assembled with D3DX and made a shader of the current target's device; the
  // device id is the shader's number in the back end's object table. A text that cannot be
  // translated, assembled or made into a shader is warned about (category 2) and nothing is kept.
  bool CreateGenericVertexProgram_D3D(unsigned int iKey);
  bool CreateGenericFragmentProgram_D3D(unsigned int iKey);
  bool CompileVertexProgram_D3D(VertexProgram& oProgram, char const* pText);
  bool CompileFragmentProgram_D3D(FragmentProgram& oProgram, char const* pText);
  bool DestroyVertexProgram_D3D(unsigned int iDeviceID);
  bool DestroyFragmentProgram_D3D(unsigned int iDeviceID);
  // The vs_2_0 or ps_2_0 text of an ARB program (GFXD3DProgramTranslator); null when it cannot be
  // translated.
  char const* TranslateProgramString_ARB_to_VSPS(char const* pText) const;
  // Delete every kept program (failed ones have nothing to delete) and empty the maps.
  void DestroyVertexPrograms();
  void DestroyFragmentPrograms();
  void DestroyLinkedPrograms();
  bool CreateGenericLinkedProgram(unsigned long long iKey);
  bool CreateSpecialLinkedProgram(unsigned long long iKey);
  bool DestroyLinkedProgram(unsigned int iDeviceID);
  // Flushes every program: each is made again, in the context then current, at its next use.
  bool ReloadShaders();
  // Makes the special pair the current device context's programs, creating them when missing;
  // false (with the failing kind's program cleared in the context) when either cannot be had.
  bool SetupSpecialLinkedProgram(unsigned int iVertexNumber, unsigned int iFragmentNumber);
  // The program texts, in one buffer per generator, valid until its next call. iMatrices (may be
  // null) receives the skinning matrices the vertex program addresses. useNRM normalises with NRM.
  char const* GenGenericVertexProgramString_ARBVP(unsigned int iKey, unsigned short* pMatrices, bool bUseNRM) const;
  char const* GenGenericFragmentProgramString_ARBFP(unsigned int iKey, bool bUseNRM) const;
  // The catalogue: the empty text past its end; null for a fragment entry the device cannot run.
  char const* GenSpecialVertexProgramString_ARBVP(unsigned int iNumber) const;
  char const* GenSpecialFragmentProgramString_ARBFP(unsigned int iNumber) const;
  // 2D drawing (GFXDevice_2D.cpp; text in GFXDevice_2DText.cpp) -------------------------------
  // Flat shapes and text over the 3D view, in the square from (-1, -1) to (1, 1) (x right, y up)
  // mapped onto the viewport. A pass opens with Draw2DBegin and closes with Draw2DEnd; each shape
  // takes its box's lower-left and upper-right corners and writes its vertices behind the last
  // shape's in the 2D rendering buffer, starting again at vertex 0 (discarding what the driver
  // holds) when they do not fit. Colours are doubled by texture stage 0 (or here, on a device that
  // cannot) so that textures show at full brightness. Blend modes: 0 alpha blending (off for an
  // opaque filled shape without an alpha texture), 1 modulate, 2 add. A null texture is the dummy
  // texture; texture parameters crop the box on each side (fractions of the box: x0 side, x1 side,
  // y1 side, y0 side), offset and scale its texture coordinates, and choose clamping in u and v and
  // linear filtering.
  //
  // Opens a pass: default context state, the 2D rendering buffer as vertex source, an orthographic
  // projection (turned with the viewport unless bKeepUnrotated), no lights, no depth, alpha blending.
  // False when the buffer cannot be had or a device without a fixed-function pipeline has no 2D
  // programs.
  bool Draw2DBegin(bool bKeepUnrotated);
  bool Draw2DEnd();
  // Shapes answer true even when they draw nothing (a degenerate box, a lock that fails); false only
  // when a device without a fixed-function pipeline cannot set its programs up. Angles are radians
  // about the box centre, in on-screen proportions.
  bool Draw2DRectangle(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, bool bFilled, GFXColor oColor,
                       unsigned char iBlendMode, GFXTexture const* pTexture, float fCropX0, float fCropX1,
                       float fCropY1, float fCropY0, float fOffsetU, float fOffsetV, float fScaleU, float fScaleV,
                       unsigned char bClampU, unsigned char bClampV, unsigned char bLinear);
  // Corners of the radius (a fraction of the box height; at most half the shorter side on screen).
  bool Draw2DRoundRectangle(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, bool bFilled,
                            GFXColor oColor, unsigned char iBlendMode, GFXTexture const* pTexture, float fCropX0,
                            float fCropX1, float fCropY1, float fCropY0, float fOffsetU, float fOffsetV, float fScaleU,
                            float fScaleV, unsigned char bClampU, unsigned char bClampV, unsigned char bLinear,
                            float fRadius);
  // The ellipse filling the box, in 32 segments; the crops are not used.
  bool Draw2DEllipsoid(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, bool bFilled, GFXColor oColor,
                       unsigned char iBlendMode, GFXTexture const* pTexture, float fCropX0, float fCropX1,
                       float fCropY1, float fCropY0, float fOffsetU, float fOffsetV, float fScaleU, float fScaleV,
                       unsigned char bClampU, unsigned char bClampV, unsigned char bLinear);
  bool Draw2DLine(Vector2 const& oFrom, Vector2 const& oTo, GFXColor oColor, unsigned char iBlendMode);
  // Lays the text out in the box with the font (null: the default font) and draws its visible glyphs
  // in one batch: fTextHeight is a fraction of the box height; horizontal alignment 0 centre, 1 left,
  // 2 right, 3 justify; vertical alignment 0 centre, else top; letter spacing in glyph widths, line
  // spacing a fraction of the box height; the cursor a glyph index (0xFFFF none), drawn as a line in
  // its colour; the clips cut fractions of the box height from its top and bottom. Arguments 18 to
  // 21 and 25, 26 are not used. False when there is no font, the font has no texture, or a device
  // without a fixed-function pipeline cannot set its programs up; a null text draws nothing.
  bool Draw2DText(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, char const* pText, bool bUTF8,
                  bool bRightToLeft, GFXFont* pFont, GFXColor oColor, unsigned char iBlendMode, float fTextHeight,
                  unsigned char iHAlign, unsigned char iVAlign, bool bFixedPitch, float fLetterSpacing,
                  float fLineSpacing, unsigned short iCursor, GFXColor oCursorColor, unsigned short iUnused18,
                  unsigned short iUnused19, float fUnused20, float fUnused21, float fTopClip, float fBottomClip,
                  bool bMipmapFiltering, bool bUnused25, GFXVertexBuffer* pUnused26);
  // Gathering (GFXDevice_2DBatch.cpp): from Draw2DBatchBegin to Draw2DBatchEnd or the end of the
  // pass, rectangles and texts without an angle are gathered into batches of the same state and drawn
  // at the next flush, in an order that gives the picture drawing them one by one would. Any other
  // 2D draw flushes first; so does a caller that draws by other means in between.
  void Draw2DBatchBegin();
  void Draw2DBatchEnd();
  void Draw2DBatchFlush();
  bool Is2DBatching() const { return b2DBatching; }
  // Fades the whole view to the colour by the factor (0 to 1): one opaque-blended full-screen
  // rectangle in its own 2D pass; true.
  bool BlendColor(GFXColor oColor, float fFactor);
  // The font of texts drawn without one; one reference held.
  bool SetDefaultFont(GFXFont* pFont);
  GFXFont* GetDefaultFont() const { return pDefaultFont; }
  // Whether draws from the 2D rendering buffer take only the last shape's vertices, and that range.
  bool Is2DRangeModeOn() const { return b2DRangeMode; }
  unsigned int Get2DRangeFirst() const { return i2DRangeFirst; }
  unsigned int Get2DRangeEnd() const { return i2DRangeEnd; }

  // Full-screen effect passes (GFXDevice_Effects.cpp) -----------------------------------------------
  // A chain opens with DrawSfxBegin (no lights, orthographic matrices, the 2D quad buffer stretched
  // over the viewport, no depth, no blending, every stage empty and clamped) and closes with
  // DrawSfxEnd. Each pass draws the quad once through a special program pair, reading its texture on
  // stage 0 (and a second on stage 1); a texture whose sides are not powers of two is read through
  // the rectangle variant of the program. A pass answers false and draws nothing for a null
  // texture, when programs are off, or when its programs cannot be had. How a pass meets the
  // destination, by its blend type and factor: below 1, 0 scales the source by its alpha, 1 blends
  // by alpha; at 1 or above both replace; 2 multiplies, 3 multiplies by twice the source and 4 adds
  // the source weighted by its alpha, whatever the factor.
  enum SfxBlendType : unsigned int {
    kSfxBlendReplace = 0,
    kSfxBlendAlpha = 1,
    kSfxBlendModulate = 2,
    kSfxBlendModulate2x = 3,
    kSfxBlendAdd = 4,
  };
  bool DrawSfxBegin();
  bool DrawSfxEnd();
  bool DrawSfxMonochrome(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fRed, float fGreen,
                         float fBlue);
  bool DrawSfxContrast(GFXTexture* pTexture, SfxBlendType eBlend, float fContrast);
  bool DrawSfxLuminance(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity);
  bool DrawSfxSaturation(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, GFXTexture* pTexture2,
                         float fWeight);
  // Seven taps 0.75, 1.75 and 2.75 texels to each side, weighted 0.05, 0.1, 0.2, 0.3, 0.2, 0.1, 0.05.
  bool DrawSfxBlur3U(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity);
  bool DrawSfxBlur3V(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity);
  // Without programs it draws through the stage operations that are current.
  bool DrawSfxByPass(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity);
  // The image mixed with its blurred copy by the depth's distance from the focus.
  bool DrawSfxDepthBlend(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, GFXTexture* pDepth, float fNear,
                         float fFar, float fRange, float fFocus);
  // OpenGL only, and only for two rectangle textures.
  bool DrawSfxVelocityBlur(GFXTexture* pTexture, SfxBlendType eBlend, float fStrength, GFXTexture* pDepth,
                           Matrix44 const& oFirst, Matrix44 const& oSecond);
  // OpenGL only; amount kept within 0 to 1, speed 0 to 10 and frequency 0.1 to 1000.
  bool DrawSfxDistortion(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fAmount, float fSpeed,
                         float fFrequency);
  bool DrawSfxHiPass(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fThreshold, float fSaturation);
  // The colour scaled by the factor over the whole viewport; with programs, or with the fixed pipeline.
  bool DrawSfxColor(GFXColor oColor, SfxBlendType eBlend, float fFactor);
  // Nothing of these is drawn: the first two answer false, the Sobel passes true.
  bool DrawSfxSSAO(GFXColor, SfxBlendType, float, float, GFXTexture*, float, float) { return false; }
  bool DrawSfxDepthOutline(GFXColor, SfxBlendType, float, float, GFXTexture*, float, float) { return false; }
  bool DrawSfxSobelU(GFXTexture*, SfxBlendType, float) { return true; }
  bool DrawSfxSobelV(GFXTexture*, SfxBlendType, float) { return true; }
  bool IsInEffectPass() const { return (iPassFlags & kPassInEffect) != 0; }

  // Shadow passes (GFXDevice_Shadows.cpp) ---------------------------------------------------------
  // Four shadow slots, each holding a pixel buffer, a depth map or a colour map (counted while
  // stored); the slots in use run from slot 0 to the first empty one. Receivers are drawn a second
  // time between DrawShadowBegin and DrawShadowEnd, multiplying what is on screen by the shadow
  // term: the shadow ambient colour where a map hides the light, white elsewhere, faded to white
  // between the fade and the clip distance. Several depth slots are the cascades of one light, each
  // covering eye depths up to its split distance. Setters answer true.
  bool SetShadowAmbient(GFXColor oColor) {
    oShadowAmbient = oColor;
    return true;
  }
  GFXColor GetShadowAmbient() const { return oShadowAmbient; }
  bool SetShadowFadeDistance(float f) {
    fShadowFadeDistance = f;
    return true;
  }
  bool SetShadowClipDistance(float f) {
    fShadowClipDistance = f;
    return true;
  }
  bool SetShadowPCFScale(float f) {
    fShadowPCFScale = f;
    return true;
  }
  // 4 or 8 samples filter; any other count filters nothing.
  bool SetShadowPCFSamples(unsigned char i) {
    iShadowPCFSamples = i;
    return true;
  }
  bool SetShadowSplitDistance(unsigned char iSlot, float f) {
    afShadowSplitDistances[iSlot & 3] = f;
    return true;
  }
  float GetShadowSplitDistance(unsigned char iSlot) const { return afShadowSplitDistances[iSlot & 3]; }
  bool SetShadowPBuffer(unsigned char iSlot, GFXPBuffer* pPBuffer);
  bool SetShadowColorTexture(unsigned char iSlot, GFXTexture* pTexture);
  bool SetShadowDepthTexture(unsigned char iSlot, GFXTexture* pTexture);
  GFXPBuffer* GetShadowPBuffer(unsigned char iSlot) const { return apShadowPBuffers[iSlot & 3]; }
  GFXTexture* GetShadowColorTexture(unsigned char iSlot) const { return apShadowColorTextures[iSlot & 3]; }
  GFXTexture* GetShadowDepthTexture(unsigned char iSlot) const { return apShadowDepthTextures[iSlot & 3]; }
  bool ReleaseShadowPBuffer(unsigned char iSlot);
  unsigned int GetShadowSlotsInUse() const;
  // The receiver passes. DrawShadow draws the current sources of one receiver under the current
  // model matrix with every slot in use (or, bWithoutMaps, with none: the depth of the soft-shadow
  // gathering); a receiver is drawn only under the device's fog. The direction (directional light)
  // or the position and range (light with a position) are in eye space. Each answers true, but the
  // begin of a soft-shadow pass without colour map 0.
  bool DrawShadowBegin();
  bool DrawShadow(bool bWithoutMaps, Vector3 const* pDirection, Vector3 const* pPosition, float fRange);
  bool DrawShadowEnd();
  bool DrawSoftShadowBegin();
  bool DrawSoftShadow();
  bool DrawSoftShadowEnd();
  bool IsInShadowPass() const { return (iPassFlags & kPassInShadow) != 0; }
  // The special fragment program DrawShadow chose for its last receiver; 0 for none.
  unsigned int GetLastShadowProgram() const { return iLastShadowProgram; }
  // Effects (GFXDevice_Particles.cpp, GFXDevice_Trails.cpp, GFXDevice_Curves.cpp). Each kind is drawn
  // in a Begin, any number of draws, End pass; the draws append to the kind's scratch buffer as a
  // ring (restarting at vertex 0 with a discarding lock when a draw does not fit) and issue one draw
  // of their own range. Begin answers false when the buffer or the special program cannot be had; the
  // draws always answer true (nothing is drawn for an empty list or a failed lock).
  // Particles: camera-facing quads (or quads lying in XZ), 4 vertices each with quads, else 6; at most
  // 65536 vertices a draw, the particles beyond them left out.
  bool DrawParticlesBegin();
  bool DrawParticles(GFXParticle const* pParticles, unsigned int iCount, GFXTexture* pTexture, bool bAdditive,
                     bool bObjectSpace, float fOpacity, bool bFacingUp, bool bRotating);
  bool DrawParticlesEnd();
  // Trails: one strip per run of living segments, oldest to newest; the 2048-vertex buffer takes the
  // newest 1023 segments of a longer trail.
  bool DrawTrailBegin();
  bool DrawTrail(GFXPolygonTrailInstance const* pTrail, float fOpacity);
  bool DrawTrailEnd();
  // Curves: one line strip each, coloured from the start to the end colour; a curve longer than the
  // 1024-vertex buffer is drawn in several strips.
  bool DrawCurveBegin();
  bool DrawCurve(GFXCurve const& oCurve, bool bAdditive, float fOpacity);
  bool DrawCurveEnd();
  // The editor's ground grid (GFXDevice_Grid.cpp): count half-lines of the spacing in each quarter of
  // the plane y = 0 and the axes from the origin, coloured (red x, green y, blue z with bAxes). Counts
  // above kMaxGridLines are drawn as kMaxGridLines, the most the curve buffer holds. False when the
  // curve buffer cannot be made.
  static constexpr unsigned int kMaxGridLines = 63;
  bool DrawGrid(float fSpacing, unsigned int iCount, bool bAxes);
  // Points of one colour as dots of iSize pixels (GFXDevice_Points.cpp), x, y and z read from the
  // first 12 bytes of each iStride-byte record, under the current matrices and depth test. False on a
  // back end without OpenGL's immediate mode.
  bool DrawPoints(void const* pFirst, unsigned int iCount, unsigned int iStride, GFXColor oColor, unsigned int iSize);
  // The ocean mesh the caller bound, mixing the reflection map with its vertex colours by their
  // alpha (GFXDevice_Ocean.cpp). True.
  bool DrawOcean(GFXColor oReflectionColor, GFXTexture* pReflectionMap, GFXTexture* pRefractionMap,
                 GFXTexture* pNormalMap, float fNormalMapTiling, GFXTexture* pFoamMap, float fFoamMapTiling,
                 float fWavesAmplitude, float fReflectionNoiseScale, float fRefractionNoiseScale, float fFresnelPower,
                 float fFresnelBias, float fFullReflectionDistance, bool bWireframe);
  // Grass (GFXDevice_Grass.cpp): one upright unit quad per anchor, placed by the anchor's matrix and
  // coloured by its colour, in batches of the 65536-vertex grass buffer (16384 quads, or 10922 as
  // triangle pairs). With an amplitude the top edge sways: in special vertex program 0 when vertex
  // programs are in use, else on the CPU. Begin answers false when the buffer cannot be had.
  bool DrawGrassBegin();
  bool DrawGrass(GFXEntityAnchor const* pAnchors, unsigned int iCount, GFXTexture* pTexture, float fAlphaRef,
                 float fWindAmplitude, float fWindSpeed, unsigned char iFilteringMode);
  bool DrawGrassEnd();
  // The CPU's sway of the two top corners (2 and 3) of a quad already placed in the world.
  static void ApplyGrassWind(Vector3& vCorner2, Vector3& vCorner3, float fAmplitude, float fTime);
  unsigned int GetGrassNextVertex() const { return iGrassNextVertex; }
  unsigned int GetGrassBatchCount() const { return iGrassBatchCount; }
  // The range the last effect draw took of its buffer (first vertex, one past the last).
  unsigned int GetEffectRangeFirst() const { return iEffectRangeFirst; }
  unsigned int GetEffectRangeEnd() const { return iEffectRangeEnd; }

  // The back ends this platform never chooses, suffixes _GLES, _GLES2, _GX and _GU
  // (GFXDevice_AbsentBackEnds.cpp): each family of back-end members has one for each of them, with
  // the arguments of the OpenGL member (_GLES, _GLES2) or of the Direct3D 9 one (_GX, _GU). They
  // answer false, null or nothing and touch no argument, except the _GLES2 framebuffer and
  // render-to-texture objects, which write 0 to their handle. No back end here links programs, so
  // those members answer false under every API, and Direct3D 9 makes no special programs. The
  // unsuffixed operations give the same answers for these drivers without calling them.
  void DrawPrimitives_GLES();
  void DrawPrimitives_GLES2();
  void DrawPrimitives_GX();
  void DrawPrimitives_GU();
  bool CreateRenderToFramebufferObject_GLES(GFXTexture*, GFXTexture*, unsigned int&);
  bool CreateRenderToFramebufferObject_GLES2(GFXTexture*, GFXTexture*, unsigned int&);
  void DestroyRenderToFramebufferObject_GLES(unsigned int&);
  void DestroyRenderToFramebufferObject_GLES2(unsigned int&);
  bool EnableRenderToFramebuffer_GLES(unsigned int);
  bool EnableRenderToFramebuffer_GLES2(unsigned int);
  bool EnableRenderToFramebuffer_GX(unsigned int);
  bool EnableRenderToFramebuffer_GU(unsigned int);
  bool DisableRenderToFramebuffer_GLES();
  bool DisableRenderToFramebuffer_GLES2();
  bool DisableRenderToFramebuffer_GX();
  bool DisableRenderToFramebuffer_GU();
  bool CreateRenderToTextureObject_GLES2(GFXTexture*, GFXTexture*, unsigned int&);
  void DestroyRenderToTextureObject_GLES2(unsigned int&);
  bool EnableRenderToTexture_GLES(unsigned int);
  bool EnableRenderToTexture_GLES2(unsigned int);
  bool EnableRenderToTexture_GX(unsigned int);
  bool EnableRenderToTexture_GU(unsigned int);
  bool DisableRenderToTexture_GLES();
  bool DisableRenderToTexture_GLES2();
  bool DisableRenderToTexture_GX();
  bool DisableRenderToTexture_GU();
  bool EnableRenderToPBuffer_GLES(GFXPBuffer*);
  bool EnableRenderToPBuffer_GLES2(GFXPBuffer*);
  bool EnableRenderToPBuffer_GX(GFXPBuffer*);
  bool EnableRenderToPBuffer_GU(GFXPBuffer*);
  bool DisableRenderToPBuffer_GLES();
  bool DisableRenderToPBuffer_GLES2();
  bool DisableRenderToPBuffer_GX();
  bool DisableRenderToPBuffer_GU();
  bool CreateHardwareVertexBuffer_GLES(unsigned int&, unsigned char, unsigned int, unsigned char);
  bool CreateHardwareVertexBuffer_GLES2(unsigned int&, unsigned char, unsigned int, unsigned char);
  bool CreateHardwareVertexBuffer_GX(unsigned int&, unsigned char, unsigned int, unsigned char);
  bool CreateHardwareVertexBuffer_GU(unsigned int&, unsigned char, unsigned int, unsigned char);
  bool UpdateHardwareVertexBuffer_GLES(unsigned int, unsigned int, unsigned int, void const*, unsigned char);
  bool UpdateHardwareVertexBuffer_GLES2(unsigned int, unsigned int, unsigned int, void const*, unsigned char);
  bool UpdateHardwareVertexBuffer_GX(unsigned int, unsigned int, unsigned int, void const*, unsigned char);
  bool UpdateHardwareVertexBuffer_GU(unsigned int, unsigned int, unsigned int, void const*, unsigned char);
  void DestroyHardwareVertexBuffer_GLES(unsigned int);
  void DestroyHardwareVertexBuffer_GLES2(unsigned int);
  void DestroyHardwareVertexBuffer_GX(unsigned int);
  void DestroyHardwareVertexBuffer_GU(unsigned int);
  bool CreateHardwareIndexBuffer_GLES(unsigned int&, unsigned char, unsigned int, unsigned char);
  bool CreateHardwareIndexBuffer_GLES2(unsigned int&, unsigned char, unsigned int, unsigned char);
  bool CreateHardwareIndexBuffer_GX(unsigned int&, unsigned char, unsigned int, unsigned char);
  bool CreateHardwareIndexBuffer_GU(unsigned int&, unsigned char, unsigned int, unsigned char);
  bool UpdateHardwareIndexBuffer_GLES(unsigned int, unsigned int, unsigned int, void const*, unsigned char);
  bool UpdateHardwareIndexBuffer_GLES2(unsigned int, unsigned int, unsigned int, void const*, unsigned char);
  bool UpdateHardwareIndexBuffer_GX(unsigned int, unsigned int, unsigned int, void const*, unsigned char);
  bool UpdateHardwareIndexBuffer_GU(unsigned int, unsigned int, unsigned int, void const*, unsigned char);
  void DestroyHardwareIndexBuffer_GLES(unsigned int);
  void DestroyHardwareIndexBuffer_GLES2(unsigned int);
  void DestroyHardwareIndexBuffer_GX(unsigned int);
  void DestroyHardwareIndexBuffer_GU(unsigned int);
  bool CreateHardwareRenderBuffer_GLES(unsigned int&, unsigned int, unsigned short, unsigned short);
  bool CreateHardwareRenderBuffer_GLES2(unsigned int&, unsigned int, unsigned short, unsigned short);
  bool CreateHardwareRenderBuffer_GX(unsigned int&, unsigned int, unsigned short, unsigned short);
  bool CreateHardwareRenderBuffer_GU(unsigned int&, unsigned int, unsigned short, unsigned short);
  void DestroyHardwareRenderBuffer_GLES(unsigned int);
  void DestroyHardwareRenderBuffer_GLES2(unsigned int);
  void DestroyHardwareRenderBuffer_GX(unsigned int);
  void DestroyHardwareRenderBuffer_GU(unsigned int);
  bool CreateHardwareTexture2D_GLES(unsigned int&, unsigned int, unsigned short, unsigned short, unsigned char,
                                    unsigned char, void const*, unsigned int, unsigned int&, unsigned int);
  bool CreateHardwareTexture2D_GLES2(unsigned int&, unsigned int, unsigned short, unsigned short, unsigned char,
                                     unsigned char, void const*, unsigned int, unsigned int&, unsigned int);
  bool CreateHardwareTexture2D_GX(unsigned int&, unsigned int, unsigned short, unsigned short, unsigned char,
                                  unsigned char, void const*, unsigned int, unsigned int);
  bool CreateHardwareTexture2D_GU(unsigned int&, unsigned int, unsigned short, unsigned short, unsigned char,
                                  unsigned char, void const*, unsigned int, unsigned int);
  bool UpdateHardwareTexture2D_GLES(unsigned int, unsigned int, unsigned short, unsigned short, unsigned short,
                                    unsigned short, unsigned short, void const*, unsigned int, unsigned int);
  bool UpdateHardwareTexture2D_GLES2(unsigned int, unsigned int, unsigned short, unsigned short, unsigned short,
                                     unsigned short, unsigned short, void const*, unsigned int, unsigned int);
  bool UpdateHardwareTexture2D_GX(unsigned int, unsigned int, unsigned short, unsigned short, unsigned short,
                                  unsigned short, unsigned short, void const*, unsigned int);
  bool UpdateHardwareTexture2D_GU(unsigned int, unsigned int, unsigned short, unsigned short, unsigned short,
                                  unsigned short, unsigned short, void const*, unsigned int);
  void DestroyHardwareTexture2D_GLES(unsigned int, unsigned int);
  void DestroyHardwareTexture2D_GLES2(unsigned int, unsigned int);
  void DestroyHardwareTexture2D_GX(unsigned int);
  void DestroyHardwareTexture2D_GU(unsigned int);
  bool CreateHardwareTextureCUBE_GLES(unsigned int&, unsigned int, unsigned short, unsigned char, void const* const*,
                                      unsigned int);
  bool CreateHardwareTextureCUBE_GLES2(unsigned int&, unsigned int, unsigned short, unsigned char, void const* const*,
                                       unsigned int);
  bool CreateHardwareTextureCUBE_GX(unsigned int&, unsigned int, unsigned short, unsigned char, void const* const*,
                                    unsigned int);
  bool CreateHardwareTextureCUBE_GU(unsigned int&, unsigned int, unsigned short, unsigned char, void const* const*,
                                    unsigned int);
  bool UpdateHardwareTextureCUBE_GLES(unsigned int, unsigned char, unsigned short, unsigned short, unsigned short,
                                      unsigned short, void const* const*, unsigned int);
  bool UpdateHardwareTextureCUBE_GLES2(unsigned int, unsigned char, unsigned short, unsigned short, unsigned short,
                                       unsigned short, void const* const*, unsigned int);
  bool UpdateHardwareTextureCUBE_GX(unsigned int, unsigned char, unsigned short, unsigned short, unsigned short,
                                    unsigned short, void const* const*, unsigned int);
  bool UpdateHardwareTextureCUBE_GU(unsigned int, unsigned char, unsigned short, unsigned short, unsigned short,
                                    unsigned short, void const* const*, unsigned int);
  void DestroyHardwareTextureCUBE_GLES(unsigned int);
  void DestroyHardwareTextureCUBE_GLES2(unsigned int);
  void DestroyHardwareTextureCUBE_GX(unsigned int);
  void DestroyHardwareTextureCUBE_GU(unsigned int);
  bool SetSwapInterval_GLES(int);
  bool SetSwapInterval_GLES2(int);
  bool SetSwapInterval_GX(int);
  bool SetSwapInterval_GU(int);

  bool Init_GLES(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char, bool,
                 void*, bool, bool);
  bool Init_GLES2(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char, bool,
                  void*, bool, bool);
  bool Init_GX(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char, bool, void*,
               bool, bool);
  bool Init_GU(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char, bool, void*,
               bool, bool);
  bool Shutdown_GLES();
  bool Shutdown_GLES2();
  bool Shutdown_GX();
  bool Shutdown_GU();
  GFXRenderTarget* CreateWindowRenderTarget_GLES(unsigned short, unsigned short, unsigned short, unsigned short, bool,
                                                 bool, unsigned char, void*, bool);
  GFXRenderTarget* CreateWindowRenderTarget_GLES2(unsigned short, unsigned short, unsigned short, unsigned short,
                                                  bool, bool, unsigned char, void*, bool);
  GFXRenderTarget* CreateWindowRenderTarget_GX(unsigned short, unsigned short, unsigned short, unsigned short, bool,
                                               bool, unsigned char, void*, bool);
  GFXRenderTarget* CreateWindowRenderTarget_GU(unsigned short, unsigned short, unsigned short, unsigned short, bool,
                                               bool, unsigned char, void*, bool);
  bool CreateOcclusionQuery_GLES(unsigned int&);
  bool CreateOcclusionQuery_GLES2(unsigned int&);
  bool CreateOcclusionQuery_GX(unsigned int&);
  bool CreateOcclusionQuery_GU(unsigned int&);
  void DestroyOcclusionQuery_GLES(unsigned int);
  void DestroyOcclusionQuery_GLES2(unsigned int);
  void DestroyOcclusionQuery_GX(unsigned int);
  void DestroyOcclusionQuery_GU(unsigned int);
  bool BeginOcclusionQuery_GLES(unsigned int);
  bool BeginOcclusionQuery_GLES2(unsigned int);
  bool BeginOcclusionQuery_GX(unsigned int);
  bool BeginOcclusionQuery_GU(unsigned int);
  void EndOcclusionQuery_GLES(unsigned int);
  void EndOcclusionQuery_GLES2(unsigned int);
  void EndOcclusionQuery_GX(unsigned int);
  void EndOcclusionQuery_GU(unsigned int);
  bool CheckOcclusionQuery_GLES(unsigned int, unsigned int&);
  bool CheckOcclusionQuery_GLES2(unsigned int, unsigned int&);
  bool CheckOcclusionQuery_GX(unsigned int, unsigned int&);
  bool CheckOcclusionQuery_GU(unsigned int, unsigned int&);
  bool CompileVertexProgram_GLES(VertexProgram&, char const*);
  bool CompileVertexProgram_GLES2(VertexProgram&, char const*);
  bool CompileVertexProgram_GX(VertexProgram&, char const*);
  bool CompileVertexProgram_GU(VertexProgram&, char const*);
  bool CompileFragmentProgram_GLES(FragmentProgram&, char const*);
  bool CompileFragmentProgram_GLES2(FragmentProgram&, char const*);
  bool CompileFragmentProgram_GX(FragmentProgram&, char const*);
  bool CompileFragmentProgram_GU(FragmentProgram&, char const*);
  bool CreateGenericVertexProgram_GLES(unsigned int);
  bool CreateGenericVertexProgram_GLES2(unsigned int);
  bool CreateGenericVertexProgram_GX(unsigned int);
  bool CreateGenericVertexProgram_GU(unsigned int);
  bool CreateGenericFragmentProgram_GLES(unsigned int);
  bool CreateGenericFragmentProgram_GLES2(unsigned int);
  bool CreateGenericFragmentProgram_GX(unsigned int);
  bool CreateGenericFragmentProgram_GU(unsigned int);
  bool CreateSpecialVertexProgram_GLES(unsigned int);
  bool CreateSpecialVertexProgram_GLES2(unsigned int);
  bool CreateSpecialVertexProgram_D3D(unsigned int);
  bool CreateSpecialVertexProgram_GX(unsigned int);
  bool CreateSpecialVertexProgram_GU(unsigned int);
  bool CreateSpecialFragmentProgram_GLES(unsigned int);
  bool CreateSpecialFragmentProgram_GLES2(unsigned int);
  bool CreateSpecialFragmentProgram_D3D(unsigned int);
  bool CreateSpecialFragmentProgram_GX(unsigned int);
  bool CreateSpecialFragmentProgram_GU(unsigned int);
  bool DestroyVertexProgram_GLES(unsigned int);
  bool DestroyVertexProgram_GLES2(unsigned int);
  bool DestroyVertexProgram_GX(unsigned int);
  bool DestroyVertexProgram_GU(unsigned int);
  bool DestroyFragmentProgram_GLES(unsigned int);
  bool DestroyFragmentProgram_GLES2(unsigned int);
  bool DestroyFragmentProgram_GX(unsigned int);
  bool DestroyFragmentProgram_GU(unsigned int);
  bool CreateGenericLinkedProgram_GL(unsigned long long);
  bool CreateGenericLinkedProgram_GLES(unsigned long long);
  bool CreateGenericLinkedProgram_GLES2(unsigned long long);
  bool CreateGenericLinkedProgram_D3D(unsigned long long);
  bool CreateGenericLinkedProgram_GX(unsigned long long);
  bool CreateGenericLinkedProgram_GU(unsigned long long);
  bool CreateSpecialLinkedProgram_GL(unsigned long long);
  bool CreateSpecialLinkedProgram_GLES(unsigned long long);
  bool CreateSpecialLinkedProgram_GLES2(unsigned long long);
  bool CreateSpecialLinkedProgram_D3D(unsigned long long);
  bool CreateSpecialLinkedProgram_GX(unsigned long long);
  bool CreateSpecialLinkedProgram_GU(unsigned long long);
  bool DestroyLinkedProgram_GL(unsigned int);
  bool DestroyLinkedProgram_GLES(unsigned int);
  bool DestroyLinkedProgram_GLES2(unsigned int);
  bool DestroyLinkedProgram_D3D(unsigned int);
  bool DestroyLinkedProgram_GX(unsigned int);
  bool DestroyLinkedProgram_GU(unsigned int);
  bool DrawBatteryIcon_GU();

private:
  // Issues the draw of [iFirst, iEnd) of the bound effect buffer as the primitive type.
  void DrawEffectRange(GFXVertexBuffer* pBuffer, unsigned int iFirst, unsigned int iEnd, PrimitiveType eType);
  // The colour as the device's vertex colours keep it.
  void WriteEffectColor(GFXVertexBuffer* pBuffer, unsigned int i, GFXColor oColor) const;
  // The state particle and trail passes share: the scratch buffer as vertex and colour source,
  // alpha blending over a read-only depth test without lighting, culling or fog, the texture
  // modulating the vertex colour on stage 0 (or the special program), with the pass's own shading,
  // V addressing and minifying filter. False when the special program cannot be had.
  bool BeginEffectPass(GFXVertexBuffer* pBuffer, unsigned int iShadeMode, unsigned int iAddressV, unsigned int iMinFilter);

  // The device's own resources (GFXDevice_Auxiliary.cpp).
  bool CreateDummyTexture();
  void ReleaseDummyTexture();
  bool CreateDummyMaterial();
  void ReleaseDummyMaterial();
  bool Create2DQuadBuffer();
  void Destroy2DQuadBuffer();
  // 2D shapes' shared steps (GFXDevice_2D.cpp). The model matrix that turns a box's points by the
  // angle about its centre, in on-screen proportions, after oLocal.
  Matrix44 Compute2DModelMatrix(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, Matrix44 const& oLocal) const;
  // Binds the texture (or the dummy one) to stage 0 with its addressing and filters.
  void Setup2DTexture(GFXTexture const* pTexture, unsigned char bClampU, unsigned char bClampV, unsigned char bLinear);
  // Blending by blend mode; with bFullSetup (every shape but the line) also off for an opaque filled
  // shape, stage 1 for modulation and the programs of a device without a fixed-function pipeline;
  // false when those cannot be set up.
  bool Setup2DBlending(GFXTexture const* pTexture, bool bFilled, GFXColor oColor, unsigned char iBlendMode,
                       bool bFullSetup);
  // The colour doubled where no stage can double it, made the context's current colour, emissive
  // colour and texture factor.
  void Setup2DColor(GFXColor oColor);
  // A box's shape: its turned model matrix, texture, blending and colour; false as Setup2DBlending.
  bool Setup2DShape(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, bool bFilled, GFXColor oColor,
                    unsigned char iBlendMode, GFXTexture const* pTexture, unsigned char bClampU,
                    unsigned char bClampV, unsigned char bLinear);
  // Takes a shape's vertices (x, y, u, v each; positions moved by the offset) into the batch of its
  // state; false when gathering is off or they could not be taken (the caller draws them).
  struct Batch2DState;
  bool Batch2DAdd(GFXTexture const* pTexture, GFXColor oColor, unsigned char iBlendMode, bool bFilled,
                  unsigned char bClampU, unsigned char bClampV, unsigned int iMinFilter, unsigned int iMagFilter,
                  PrimitiveType eType, float const* pVertices, unsigned int iVertexCount, float fOffsetX,
                  float fOffsetY);
  // A rectangle without an angle into its batch, its vertices as its single draw writes them.
  bool Batch2DRectangle(Vector2 const& oFirst, Vector2 const& oSecond, bool bFilled, GFXColor oColor,
                        unsigned char iBlendMode, GFXTexture const* pTexture, bool bSimple, float fCropX0,
                        float fCropX1, float fCropY1, float fCropY0, float fOffsetU, float fOffsetV, float fScaleU,
                        float fScaleV, unsigned char bClampU, unsigned char bClampV, unsigned char bLinear);
  // Room for that many floats, reused from shape to shape; null when there is none.
  float* Batch2DScratch(unsigned int iFloats);
  void Destroy2DBatch();
  // Locks n vertices of the ring; false when the lock fails.
  bool Lock2DVertices(unsigned int iCount, unsigned int& iFirst);
  // Unlocks, sets the range and draws it.
  void Draw2DVertices(unsigned int iFirst, unsigned int iCount, PrimitiveType eType);
  void Write2DVertex(unsigned int i, float x, float y, float u, float v);
  // What Shutdown_GL and Shutdown_D3D both do: no context current, no render target, closed.
  bool ShutdownBackEnd();
  // Deletes every hardware object still listed (the context is current) and empties the lists.
  void DestroyHardwareObjects_GL();
  void DestroyHardwareObjects_D3D();
  // Drops the references of the frame: sources, light map and material; with bOverrides the
  // overriding maps too; the lights; with bSkinMatrices the skin matrices too.
  void ReleaseFrameReferences(bool bOverrides, bool bSkinMatrices);
  bool SetOverriddenColor(unsigned int iIndex, GFXColor oColor);
  bool SetOverriddenValue(unsigned int iIndex, float fValue, float fWeight);
  bool SetOverriddenMap(unsigned int iIndex, Resource* pMap, unsigned char iMapType);
  // The framebuffer status after an attachment or an enable; false after a warning naming it.
  bool CheckFramebufferStatus_GL();
  // Binds an object of either kind with iBuffer (a GL enum) to draw and read, keeping the binding it
  // replaces in ioSavedBinding; an incomplete object gets that binding back, and false with 0 kept.
  bool BindFramebufferObject_GL(unsigned int iHandle, unsigned int iBuffer, unsigned int& ioSavedBinding);
  // Role 0 base, 1 effect, 2 normal, 3 specular.
  bool SetupMapTexture(unsigned int iStage, unsigned int iRole);
  void ResetStageOutputs(unsigned int iStage);
  // A rectangle texture is read in texels: the stage's coordinates, once moved as its modifier says,
  // are scaled by the texture's sides. Nothing for a 2D texture.
  void ScaleStageToTexels(unsigned int iStage, GFXTexture const* pTexture);
  // The attachments of a framebuffer or render-to-texture object, bound already.
  bool AttachTextures_GL(GFXTexture* pColor, GFXTexture* pDepth);
  // The effect passes' shared steps (GFXDevice_Effects.cpp): the blend rule, and one program pass
  // through the quad with its parameters set.
  void SetupSfxBlending(SfxBlendType eBlend, float fFactor);
  // The shadow passes' shared steps: the receiver render states, one slot's stage, the vertex
  // pipeline of a receiver (false: skip it) and its culled face.
  void SetupShadowRenderStates();
  bool SetupShadowPBuffer(unsigned int iSlot, unsigned int iStage);
  bool SetupShadowColorTexture(unsigned int iSlot, unsigned int iStage);
  bool SetupShadowDepthTexture(unsigned int iSlot, unsigned int iStage);
  bool SetupShadowVertexPipeline();
  // The texts of special fragment programs 30 to 43 (GFXDevice_ProgramTextShadow.cpp).
  char const* GenShadowFragmentProgramString_ARBFP(unsigned int iNumber) const;
  void SetupShadowCulling();
  struct SfxPass;
  bool DrawSfxProgramPass(SfxPass const& oPass);

  // The main draw's steps: one try at the current light limits; the pipeline of one pass; one step
  // down of the limits (false when they are all 1).
  enum DrawResult { kDrawSkipped, kDrawDone, kDrawFailed };
  DrawResult DrawLightPasses(bool bWireframe, bool bMirrored, float fOpacityFactor, float fDepthBias,
                             float fLineWidth);
  bool SetupPassPipeline();
  bool LowerLightLimits();
  // One more pass per texture projector of the frame when projectors are enabled, the device can
  // project textures and the draw is not wireframe (GFXDevice_DrawProjectors.cpp); true.
  bool DrawProjectors(float fDepthBias);
  static void OnFocusLoss(void* pDevice);

  // Pass flags: what the device is drawing now.
  enum : unsigned char { kPassInScene = 1, kPassInShadow = 4, kPassInEffect = 0x80 };

protected:
  // Chosen by Init; a derived device (tests) may set a back end this platform never chooses.
  Driver eDriver;
  // Filled by the probe during Init; a derived device (tests) may script it instead.
  Caps oCaps;

private:
  bool bInitialized;
  GFXRenderTarget* pDefaultRenderTarget;  // counted
  GFXRenderTarget* pRenderTarget;         // counted: the current one
  GFXMaterial* pDummyMaterial;            // a temporary material resource
  GFXTexture* pDummyTexture;
  GFXVertexBuffer* p2DQuadBuffer;
  GFXTexture* pNoiseTexture;
  GFXMaterial* pProjectorMaterial;
  GFXTexture* apProjectorMasks[2];  // full, half intensity
  GFXTexture* apProjectorSlots[2];  // released with the masks
  GFXVertexBuffer* p2DRenderingBuffer;
  GFXVertexBuffer* pSkinningBuffer;
  // The range processor skinning last wrote: its first vertex and the next free one.
  unsigned int iSkinningBufferFirst = 0;
  unsigned int iSkinningBufferNext = 0;
  GFXVertexBuffer* pParticleBuffer;
  GFXVertexBuffer* pTrailBuffer;
  GFXVertexBuffer* pGrassBuffer;
  GFXVertexBuffer* pCurveBuffer;
  IntegerHashTable<VertexProgram> oGenericVertexPrograms;  // by key
  IntegerHashTable<VertexProgram> oSpecialVertexPrograms;  // by catalogue number
  IntegerHashTable<FragmentProgram> oGenericFragmentPrograms;
  IntegerHashTable<FragmentProgram> oSpecialFragmentPrograms;
  IntegerHashTable64<LinkedProgram> oGenericLinkedPrograms;
  IntegerHashTable64<LinkedProgram> oSpecialLinkedPrograms;
  VPUConfig oVPUConfig;
  FPUConfig oFPUConfig;
  bool bSkinningNeeded;
  bool bSkinningInProgram;
  bool bShadowNormalAttenuation;
  GFXFont* pDefaultFont = nullptr;  // counted
  bool b2DRangeMode = false;        // while a 2D pass is open
  unsigned int i2DRangeFirst = 0;   // the last 2D shape's vertices in the 2D rendering buffer
  unsigned int i2DRangeEnd = 0;
  Batch2DState* p2DBatch = nullptr;  // owned; made at the first gathering
  bool b2DBatching = false;
  // The effect draw in progress: its buffer and range, which the back end's draw takes instead of the
  // whole buffer; and the ring cursor (next free vertex) of each effect buffer.
  GFXVertexBuffer const* pEffectRangeBuffer = nullptr;
  unsigned int iEffectRangeFirst = 0;
  unsigned int iEffectRangeEnd = 0;
  unsigned int iParticleNextVertex = 0;
  unsigned int iTrailNextVertex = 0;
  unsigned int iCurveNextVertex = 0;
  unsigned int iGrassNextVertex = 0;
  unsigned int iGrassBatchCount = 0;  // batches drawn since the last DrawGrassBegin
  bool bGrassInProgress = false;
  bool bParticlesInProgress = false;
  bool bTrailsInProgress = false;
  bool bCurvesInProgress = false;
  Array<unsigned char> aTextGlyphs;  // 2D text's glyph list, reused; only grows
  Array<DisplayMode> aDisplayModes;  // the 4-byte modes Init found
  IntegerHashTable<FBOData> oFramebufferObjects;     // by framebuffer name
  IntegerHashTable<FBOData> oRenderToTextureObjects;  // by framebuffer name
  unsigned int iFramebufferSavedBinding;  // the binding an enable replaced
  unsigned int iFramebufferEnabled;       // the enabled object's name; 0 for none
  unsigned int iRenderToTextureSavedBinding;
  unsigned int iRenderToTextureEnabled;
  // The objects a dynamic buffer takes in turn (the handle is aNames[0]); iCount made so far.
  static constexpr unsigned char kBufferRingSize = 4;
  struct BufferRing {
    unsigned int aNames[kBufferRingSize];
    unsigned int iSize;  // bytes, of each
    unsigned char iCount;
    unsigned char iCurrent;
  };
  IntegerHashTable<BufferRing> oBufferRings;  // by handle
  // Names of the live hardware objects (a ring's by its handle only).
  Array<unsigned int> aHardwareVertexBuffers;
  Array<unsigned int> aHardwareIndexBuffers;
  Array<unsigned int> aHardwareRenderBuffers;
  Array<unsigned int> aHardwareTextures2D;
  Array<unsigned int> aHardwareTexturesCUBE;
  Array<unsigned int> aRectangleTextures;  // those of the 2D textures made for the rectangle target
  unsigned int iMaxDirLightsPerPass;
  unsigned int iMaxPntLightsPerPass;
  unsigned int iMaxLightsPerPass;

  // The frame state.
  Vector2 oTileOffset;
  Vector2 oTileScale;
  Matrix44 oProjMatrix;
  Matrix44 oViewMatrix;
  Matrix44 oViewMatrixInv;
  Matrix44 oModelMatrix;
  Matrix44 oModelMatrixInv;
  Matrix44 aShadowMatrices[4];
  Array<Matrix44 const*> aSkinMatrices;  // the caller's
  Vector3 oViewTranslation;
  Quaternion oViewRotation;
  Vector3 oViewScale;
  Vector3 oViewShear;
  Vector3 aViewAxes[3];
  GFXVertexBuffer* pVertexSource;  // counted, as every source
  GFXVertexBuffer* pColorSource;
  GFXVertexBuffer* pTangentSource;
  GFXIndexBuffer* pIndexSource;
  GFXVertexBuffer* pLightMapSource;
  GFXTexture* pLightMap;
  GFXMaterial::TextureMappingModifier oLightMapModifier;
  GFXMaterial* pMaterial;  // counted
  GFXColor aOverriddenColors[4];  // emissive, ambient, diffuse, specular
  unsigned char aOverriddenMapTypes[4];
  Resource* apOverriddenMaps[4];  // counted: base, effect, normal, specular
  float aOverriddenValues[4][2];  // (value, weight) by OverriddenValue
  Vector2 oAdditionalBaseUVOffset;
  Vector2 oAdditionalBaseUVScale;
  Vector3 oAdditionalBaseUVRotation;
  Vector2 oAdditionalEffectUVOffset;
  Vector2 oAdditionalEffectUVScale;
  Vector3 oAdditionalEffectUVRotation;
  unsigned char aAdditionalMappingFlags[6];
  GFXColor oGlobalAmbient;
  bool bFogEnabled;
  bool bHeightFogEnabled;
  GFXColor oFogColor;
  float aFogDensity[3];
  float fHeightFogLevel;
  Array<GFXLight const*> aDirLights;  // the frame's, the caller's records
  Array<GFXLight const*> aPntLights;
  Array<GFXLight const*> aPassDirLights;  // the current pass's
  Array<GFXLight const*> aPassPntLights;
  Array<GFXProjector> aProjectors;
  bool bProjectorsEnabled;
  PrimitiveType ePrimitiveType;
  float fOpacityFactor;
  float fDepthBias;
  float fLineWidth;
  bool bWireframe;
  bool bMirrored;
  bool bAdditionalLightPass;
  bool bColorWrite;
  bool bDepthTest;
  bool bDepthWrite;
  bool bStencilTest;
  bool bStencilWrite;
  GFXColor oClearColor;
  unsigned int iTextureAnisotropy;
  float fTextureMipmapBias;
  short iViewportRotation;
  bool bUseMultiSampling;
  bool bUseVertexPrograms;
  bool bUseFragmentPrograms;
  bool bVerticalFlip;
  bool bPerPixelLighting;
  bool bLightmapNearestFiltering;
  float fViewportAspect;
  unsigned short iViewportX;  // pixels of the current render target
  unsigned short iViewportY;
  unsigned short iViewportWidth;
  unsigned short iViewportHeight;
  Vector2 oViewportPixelSize;
  Vector2 oViewportPixelSizeInv;
  unsigned char iSwapInterval;
  unsigned char iPassFlags;
  GFXPBuffer* pCurrentPBuffer;  // while drawing into a pixel buffer
  GFXTexture* pRTTColor;        // the enabled render-to-texture object's textures
  GFXTexture* pRTTDepth;
  GFXTexture* pFBOColor;  // the enabled framebuffer object's textures
  GFXTexture* pFBODepth;
  // What the render-state setup leaves for the draw pass.
  float fEffectiveOpacity;
  bool bNeedsBlending;
  bool bModelScales;
  bool bColorStream;
  Timer oAnimTimer;
  float fAnimTime;  // seconds, as Swap last read them
  // What the texture-stage setup leaves for the program setup, per stage.
  unsigned char aStageGeneratedCoords[8] = {};
  unsigned char aStageTextureMatrix[8] = {};
  // The shadow slots and settings.
  GFXTexture* apShadowColorTextures[4] = {};  // counted
  GFXTexture* apShadowDepthTextures[4] = {};  // counted
  GFXPBuffer* apShadowPBuffers[4] = {};       // counted
  bool abShadowPBufferBound[4] = {};
  float afShadowSplitDistances[4] = {3.402823466e+38f, 3.402823466e+38f, 3.402823466e+38f, 3.402823466e+38f};
  float fShadowClipDistance = 3.402823466e+38f;
  float fShadowFadeDistance = 3.402823466e+38f;
  float fShadowPCFScale = 0.5f;
  unsigned char iShadowPCFSamples = 8;
  GFXColor oShadowAmbient{0x888888FFu};
  Matrix44 oSoftShadowMatrix;
  unsigned int iLastShadowProgram = 0;
};

}  // namespace Veldra::EngineCore
