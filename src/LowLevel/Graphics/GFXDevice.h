#pragma once
// The engine's one render device. The kernel makes it closed at start and keeps it for the whole run;
// Init picks the back end (OpenGL, on the hardware driver or on the software renderer; Direct3D 9
// is absent on this platform), opens the window render target with its device context, probes and
// logs what the back end can do (GetCaps), and Shutdown closes it all again. Between the two the
// device runs frames into its current render target, switches the window between windowed and full
// screen, hands the hardware objects of resources to the back end and answers occlusion queries.
//
// The work that depends on the graphics API is done by families of members sharing an operation's
// name with the suffixes _GL and _D3D; the unsuffixed operation switches on the driver. The OpenGL
// bodies live in GFXDevice/Gl/ and call OpenGL only through the GL function table.
//
// Main thread only; the device, the current device context and the GL function table are
// process-wide state without a lock.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class GFXMaterial;
class GFXPBuffer;
class GFXRenderTarget;
class GFXTexture;
class GFXVertexBuffer;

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
  // The pixel viewport of the current render target from its viewport fractions, stored here and in
  // the current device context.
  void SetupViewport();
  unsigned short GetViewportX() const { return iViewportX; }
  unsigned short GetViewportY() const { return iViewportY; }
  unsigned short GetViewportWidth() const { return iViewportWidth; }
  unsigned short GetViewportHeight() const { return iViewportHeight; }

  // Hardware objects (GFXDevice_Frame.cpp): the back end's member by driver; false or nothing for
  // any other driver.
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
  bool UpdateHardwareTexture2D(unsigned int iHandle, unsigned char iLevel, unsigned short iX, unsigned short iY,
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

  // The OpenGL members the entry points above reach (GFXDevice/Gl/GFXDevice_GLObjects.cpp).
  bool CreateHardwareVertexBuffer_GL(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize, unsigned char iUsage);
  bool UpdateHardwareVertexBuffer_GL(unsigned int iHandle, unsigned int iOffset, unsigned int iSize, void const* pData,
                                     unsigned char iLockOption);
  void DestroyHardwareVertexBuffer_GL(unsigned int iHandle);
  bool CreateHardwareIndexBuffer_GL(unsigned int& oHandle, unsigned char iFormat, unsigned int iSize, unsigned char iUsage);
  bool UpdateHardwareIndexBuffer_GL(unsigned int iHandle, unsigned int iOffset, unsigned int iSize, void const* pData,
                                    unsigned char iLockOption);
  void DestroyHardwareIndexBuffer_GL(unsigned int iHandle);
  bool CreateHardwareRenderBuffer_GL(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                     unsigned short iHeight);
  void DestroyHardwareRenderBuffer_GL(unsigned int iHandle);
  bool CreateHardwareTexture2D_GL(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                  unsigned short iHeight, unsigned char iLevels, unsigned char iUsage, void const* pData,
                                  unsigned int iDataFormat, unsigned int& oSecondHandle, unsigned int iBorderColor);
  bool UpdateHardwareTexture2D_GL(unsigned int iHandle, unsigned char iLevel, unsigned short iX, unsigned short iY,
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

  // OpenGL pixel buffers (GFXDevice/Gl/GFXDevice_GLPBuffer.cpp): the pbuffer handle, with its
  // drawing surface, rendering context and (when asked) texture name; null on failure, after an
  // error line (category 2). The window system of this platform offers no pixel buffers.
  void* CreatePBuffer_GL(void*& oSurface, void*& oContext, unsigned short iWidth, unsigned short iHeight,
                         unsigned int* pTextureName);
  void DestroyPBuffer_GL(unsigned int& ioTextureName, void*& ioPBuffer, void*& ioContext, void*& ioSurface);
  bool BindPBufferTexture_GL(void* hPBuffer, unsigned int iTextureName, bool bBind);

  // Settings kept for drawing -------------------------------------------------------------------
  // Stored as given (Init sets the programs from the capabilities); drawing, when it comes, reads
  // them within what the capabilities allow.
  void EnableVertexPrograms(bool bEnable) { bUseVertexPrograms = bEnable; }
  void EnableFragmentPrograms(bool bEnable) { bUseFragmentPrograms = bEnable; }
  bool UseVertexPrograms() const { return bUseVertexPrograms; }
  bool UseFragmentPrograms() const { return bUseFragmentPrograms; }
  bool UseMultiSampling() const { return bUseMultiSampling; }
  void SetTextureAnisotropy(unsigned int iLevel) { iTextureAnisotropy = iLevel; }
  unsigned int GetTextureAnisotropy() const { return iTextureAnisotropy; }
  void SetTextureMipmapBias(float fBias) { fTextureMipmapBias = fBias; }
  float GetTextureMipmapBias() const { return fTextureMipmapBias; }

protected:
  void DrawPrimitives();
  void DrawPrimitives_GL();

private:
  // The device's own resources (GFXDevice_Auxiliary.cpp).
  bool CreateDummyTexture();
  void ReleaseDummyTexture();
  bool CreateDummyMaterial();
  void ReleaseDummyMaterial();
  bool Create2DQuadBuffer();
  void Destroy2DQuadBuffer();
  // Makes the program caches again for a new context (GFXDevice/Gl/GFXDevice_GLObjects.cpp).
  void ReloadShaders();
  // What Shutdown_GL and Shutdown_D3D both do: no context current, no render target, closed.
  bool ShutdownBackEnd();

  static void OnFocusLoss(void* pDevice);

  // Pass flags: what the device is drawing now.
  enum : unsigned char { kPassInScene = 1 };

  Driver eDriver;
  Caps oCaps;
  bool bInitialized;
  GFXRenderTarget* pDefaultRenderTarget;  // counted
  GFXRenderTarget* pRenderTarget;         // counted: the current one
  GFXMaterial* pDummyMaterial;            // a temporary material resource
  GFXTexture* pDummyTexture;
  GFXVertexBuffer* p2DQuadBuffer;
  Array<DisplayMode> aDisplayModes;  // the 4-byte modes Init found
  GFXColor oClearColor;
  unsigned int iTextureAnisotropy;
  float fTextureMipmapBias;
  short iViewportRotation;
  bool bUseMultiSampling;
  bool bUseVertexPrograms;
  bool bUseFragmentPrograms;
  unsigned short iViewportX;  // pixels of the current render target
  unsigned short iViewportY;
  unsigned short iViewportWidth;
  unsigned short iViewportHeight;
  unsigned char iSwapInterval;
  unsigned char iPassFlags;
  Timer oAnimTimer;
  float fAnimTime;  // seconds, as Swap last read them
};

}  // namespace Veldra::EngineCore
