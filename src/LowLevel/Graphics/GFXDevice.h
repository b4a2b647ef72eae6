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
// name with the suffixes _GL and _D3D; the unsuffixed operation switches on the driver. The OpenGL
// bodies live in GFXDevice/Gl/ and call OpenGL only through the GL function table.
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

class GFXIndexBuffer;
class GFXLight;
class GFXPBuffer;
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
  // (and index buffers for a dynamic one); a discarding update (lock option 1) gives the buffer a new
  // store before writing. Textures with a side that is not a power of two are rectangle textures.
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
  // skin matrices into the skinning buffer, normals too when the pass has lights, behind the previous
  // draw's range or from vertex 0 with a discard when it does not fit. False when the buffer cannot
  // hold the source; a failed lock leaves the buffer as it was and answers true.
  bool SetupVPU_SkinningC(bool bLights);
  // A dynamic buffer (position, normal, colour, texture set 0) of at least that many vertices.
  bool CheckSkinningBuffer(unsigned int iVertexCount);
  GFXVertexBuffer* GetSkinningBuffer() const { return pSkinningBuffer; }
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
  // Materials carry no settings yet: every step takes its no-material form, whatever material is
  // set. SetupRS runs the seven steps in order, then asks for depth comparison less-or-equal.
  bool SetupRS();
  // Projection (flipped vertically when asked), view and model matrices.
  bool SetupRS_Matrices();
  // Line width; wireframe with the depth bias, or solid with the bias when it is not 0.
  bool SetupRS_FillMode();
  // Culling on; the culled face swaps under a mirroring model matrix (negative determinant), under
  // vertical flip and for mirrored draws. Normals are normalised without vertex programs when the
  // model matrix scales.
  bool SetupRS_CullMode();
  // Opacity 1, no blending and no alpha test.
  bool SetupRS_AlphaBlending();
  // Fog with its density and colour (black in additional light passes) when it is enabled with a
  // density above 0 and no height fog without vertex programs.
  bool SetupRS_Fog();
  // With lights: black emissive and ambient, white diffuse and specular, shininess 1; without,
  // flat shading in mid grey.
  bool SetupRS_Material();
  // The pass's lights in the model's object space: directional ones turned by the inverse model
  // matrix and negated (toward the light), point ones placed by it; lighting off without lights.
  bool SetupRS_Lights();
  // The context's nine streams from the vertex, tangent, light-map and colour sources (their device
  // copies when they have one); colour material follows the colour stream.
  bool SetupVPU_Streams();
  // The least of the draw pass: empties the pass's light lists and fills them with the frame's
  // lights from the given first ones, at most 3 directional and 3 point lights and 6 in all.
  void FillPassLights(unsigned int iFirstDirectional, unsigned int iFirstPoint);
  // The flags the draw pass sets for each pass.
  void SetDrawFlags(bool bWireframe, bool bMirrored, bool bAdditionalLightPass, float fOpacityFactor, float fDepthBias,
                    float fLineWidth);
  float GetEffectiveOpacity() const { return fEffectiveOpacity; }
  bool NeedsBlending() const { return bNeedsBlending; }
  bool ModelScales() const { return bModelScales; }
  bool HasColorStream() const { return bColorStream; }

  // Draws the current vertex source (with the index source when there is one) in the current
  // primitive type, after applying the current context's state. "Unsupported Primitive Type" and
  // "Bad Index Size" (warnings, category 2) skip the draw.
  void DrawPrimitives();
  void DrawPrimitives_GL();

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

private:
  // The device's own resources (GFXDevice_Auxiliary.cpp).
  bool CreateDummyTexture();
  void ReleaseDummyTexture();
  bool CreateDummyMaterial();
  void ReleaseDummyMaterial();
  bool Create2DQuadBuffer();
  void Destroy2DQuadBuffer();
  void DestroySkinningBuffer();
  // Makes the program caches again for a new context (GFXDevice/Gl/GFXDevice_GLObjects.cpp).
  void ReloadShaders();
  // What Shutdown_GL and Shutdown_D3D both do: no context current, no render target, closed.
  bool ShutdownBackEnd();
  // Deletes every hardware object still listed (the context is current) and empties the lists.
  void DestroyHardwareObjects_GL();
  // Drops the references of the frame: sources, light map and material; with bOverrides the
  // overriding maps too; the lights; with bSkinMatrices the skin matrices too.
  void ReleaseFrameReferences(bool bOverrides, bool bSkinMatrices);
  bool SetOverriddenColor(unsigned int iIndex, GFXColor oColor);
  bool SetOverriddenValue(unsigned int iIndex, float fValue, float fWeight);
  bool SetOverriddenMap(unsigned int iIndex, Resource* pMap, unsigned char iMapType);
  // The framebuffer status after an attachment or an enable; false after a warning naming it.
  bool CheckFramebufferStatus_GL();
  // The attachments of a framebuffer or render-to-texture object, bound already.
  bool AttachTextures_GL(GFXTexture* pColor, GFXTexture* pDepth);

  static void OnFocusLoss(void* pDevice);

  // Pass flags: what the device is drawing now.
  enum : unsigned char { kPassInScene = 1 };

  Driver eDriver;

protected:
  // Filled by the probe during Init; a derived device (tests) may script it instead.
  Caps oCaps;

private:
  bool bInitialized;
  GFXRenderTarget* pDefaultRenderTarget;  // counted
  GFXRenderTarget* pRenderTarget;         // counted: the current one
  GFXMaterial* pDummyMaterial;            // a temporary material resource
  GFXTexture* pDummyTexture;
  GFXVertexBuffer* p2DQuadBuffer;
  GFXVertexBuffer* pSkinningBuffer = nullptr;  // counted
  unsigned int iSkinningBufferFirst = 0;
  unsigned int iSkinningBufferNext = 0;
  Array<DisplayMode> aDisplayModes;  // the 4-byte modes Init found
  IntegerHashTable<FBOData> oFramebufferObjects;     // by framebuffer name
  IntegerHashTable<FBOData> oRenderToTextureObjects;  // by framebuffer name
  unsigned int iFramebufferSavedBinding;  // the binding an enable replaced
  unsigned int iFramebufferEnabled;       // the enabled object's name; 0 for none
  unsigned int iRenderToTextureSavedBinding;
  unsigned int iRenderToTextureEnabled;
  // Names of the live hardware objects.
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
};

}  // namespace Veldra::EngineCore
