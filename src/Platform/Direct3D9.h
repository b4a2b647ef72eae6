#pragma once
// The engine's own declarations of the Direct3D 9 interfaces its second back end calls: only the
// methods, structures and constants that back end uses, with the values it relies on. There is no
// Direct3D 9 on this platform: the module reports the library absent unless a provider is installed
// (the tests install a recording one), so players always get OpenGL.
//
// Results are the API's: 0 or above succeeds, below 0 fails. Every interface holds one reference
// from its creation; Release drops it. Main thread only.

namespace Veldra::Platform::D3D9 {

enum : long { kOK = 0, kFail = -1, kNotAvailable = -2005530518 };  // D3DERR_NOTAVAILABLE

constexpr unsigned int MakeFourCC(char a, char b, char c, char d) {
  return static_cast<unsigned int>(static_cast<unsigned char>(a)) |
         (static_cast<unsigned int>(static_cast<unsigned char>(b)) << 8) |
         (static_cast<unsigned int>(static_cast<unsigned char>(c)) << 16) |
         (static_cast<unsigned int>(static_cast<unsigned char>(d)) << 24);
}

// Surface and buffer formats.
enum Format : unsigned int {
  kFormatA8R8G8B8 = 21,
  kFormatX8R8G8B8 = 22,
  kFormatD32 = 71,
  kFormatD24S8 = 75,
  kFormatD24X8 = 77,
  kFormatD16 = 80,
  kFormatIndex16 = 101,
  kFormatIndex32 = 102,
  kFormatDXT1 = MakeFourCC('D', 'X', 'T', '1'),
  kFormatDXT3 = MakeFourCC('D', 'X', 'T', '3'),
  kFormatDXT5 = MakeFourCC('D', 'X', 'T', '5'),
};

enum PrimitiveType : unsigned int {
  kLineList = 2,
  kLineStrip = 3,
  kTriangleList = 4,
  kTriangleStrip = 5,
  kTriangleFan = 6,
};

// Flexible vertex format bits.
enum : unsigned int {
  kFVFXYZ = 0x002,
  kFVFNormal = 0x010,
  kFVFDiffuse = 0x040,
  kFVFTex1 = 0x100,
  kFVFTex2 = 0x200,
  kFVFTex3 = 0x300,
};

enum : unsigned int {
  kUsageRenderTarget = 0x1,
  kUsageWriteOnly = 0x8,
  kUsageDynamic = 0x200,
};
enum Pool : unsigned int { kPoolDefault = 0, kPoolManaged = 1, kPoolSystemMem = 2 };
enum : unsigned int { kLockReadOnly = 0x10, kLockNoOverwrite = 0x1000, kLockDiscard = 0x2000 };

enum DeviceType : unsigned int { kDeviceHAL = 1 };
enum ResourceType : unsigned int { kResourceTexture = 3 };
enum QueryType : unsigned int { kQueryOcclusion = 9 };
enum : unsigned int { kIssueEnd = 1, kIssueBegin = 2, kGetDataFlush = 1 };
enum SwapEffect : unsigned int { kSwapEffectCopy = 3 };
enum : unsigned int { kPresentIntervalDefault = 0 };
enum : unsigned int { kSDKVersion = 32 };

// Device creation behaviour.
enum : unsigned int {
  kCreateFPUPreserve = 0x02,
  kCreatePureDevice = 0x10,
  kCreateSoftwareVertexProcessing = 0x20,
  kCreateHardwareVertexProcessing = 0x40,
  kCreateMixedVertexProcessing = 0x80,
};

// The capability bits the probe reads.
enum : unsigned int {
  kTextureCapsMipmap = 0x4000,
  kTextureCapsCubemap = 0x800,
  kAddressCapsMirror = 0x2,
  kAddressCapsClamp = 0x4,
  kAddressCapsBorder = 0x8,
  kRasterCapsMipmapLODBias = 0x2000,
  kRasterCapsAnisotropy = 0x20000,
  kTextureOpCapsModulate = 0x8,
  kTextureOpCapsAdd = 0x40,
  kTextureOpCapsBumpEnvMap = 0x200000,
  kVertexProcessingCapsTexGenSphereMap = 0x100,
};

// Render states, texture-stage states and sampler states the context sends, with their values.
enum RenderState : unsigned int {
  kRSZEnable = 7,
  kRSFillMode = 8,
  kRSShadeMode = 9,
  kRSZWriteEnable = 14,
  kRSAlphaTestEnable = 15,
  kRSSrcBlend = 19,
  kRSDestBlend = 20,
  kRSCullMode = 22,
  kRSZFunc = 23,
  kRSAlphaRef = 24,
  kRSAlphaFunc = 25,
  kRSAlphaBlendEnable = 27,
  kRSFogEnable = 28,
  kRSSpecularEnable = 29,
  kRSFogColor = 34,
  kRSFogTableMode = 35,
  kRSFogDensity = 38,
  kRSTextureFactor = 60,
  kRSLighting = 137,
  kRSAmbient = 139,
  kRSColorVertex = 141,
  kRSLocalViewer = 142,
  kRSNormalizeNormals = 143,
  kRSDiffuseMaterialSource = 145,
  kRSSpecularMaterialSource = 146,
  kRSAmbientMaterialSource = 147,
  kRSEmissiveMaterialSource = 148,
  kRSColorWriteEnable = 168,
  kRSSlopeScaleDepthBias = 175,
  kRSAntialiasedLineEnable = 176,
};
enum : unsigned int {
  kBlendZero = 1,
  kBlendOne = 2,
  kBlendSrcColor = 3,
  kBlendInvSrcColor = 4,
  kBlendSrcAlpha = 5,
  kBlendInvSrcAlpha = 6,
  kBlendDestColor = 9,
  kCmpLessEqual = 4,
  kCmpGreater = 5,
  kCullNone = 1,
  kCullCW = 2,
  kCullCCW = 3,
  kFillPoint = 1,
  kFillWireframe = 2,
  kFillSolid = 3,
  kShadeFlat = 1,
  kShadeGouraud = 2,
  kFogExp2 = 2,
  kMaterialSourceMaterial = 0,
  kMaterialSourceColor1 = 1,
};
enum TextureStageState : unsigned int {
  kTSSColorOp = 1,
  kTSSColorArg1 = 2,
  kTSSColorArg2 = 3,
  kTSSAlphaOp = 4,
  kTSSAlphaArg1 = 5,
  kTSSAlphaArg2 = 6,
  kTSSBumpEnvMat00 = 7,
  kTSSBumpEnvMat01 = 8,
  kTSSBumpEnvMat10 = 9,
  kTSSBumpEnvMat11 = 10,
  kTSSTexCoordIndex = 11,
  kTSSTextureTransformFlags = 24,
  kTSSColorArg0 = 26,
  kTSSAlphaArg0 = 27,
};
enum : unsigned int {
  kTOPDisable = 1,
  kTOPSelectArg1 = 2,
  kTOPModulate = 4,
  kTOPModulate2x = 5,
  kTOPAdd = 7,
  kTOPBumpEnvMap = 22,
  kTOPLerp = 26,
  kTADiffuse = 0,
  kTACurrent = 1,
  kTATexture = 2,
  kTATFactor = 3,
  kTAAlphaReplicate = 0x20,
  kTCICameraSpaceNormal = 0x10000,
  kTCICameraSpacePosition = 0x20000,
  kTTFFCount2 = 2,
  kTTFFCount3 = 3,
  kTTFFProjected = 256,
};
enum SamplerState : unsigned int {
  kSampAddressU = 1,
  kSampAddressV = 2,
  kSampMagFilter = 5,
  kSampMinFilter = 6,
  kSampMipFilter = 7,
  kSampMaxAnisotropy = 10,
};
enum : unsigned int {
  kAddressWrap = 1,
  kAddressMirror = 2,
  kAddressClamp = 3,
  kAddressBorder = 4,
  kFilterNone = 0,
  kFilterPoint = 1,
  kFilterLinear = 2,
};
enum TransformState : unsigned int { kTSView = 2, kTSProjection = 3, kTSTexture0 = 16, kTSWorld = 256 };
enum : unsigned int { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };
enum LightType : unsigned int { kLightPoint = 1, kLightDirectional = 3 };

struct Viewport {
  unsigned int iX;
  unsigned int iY;
  unsigned int iWidth;
  unsigned int iHeight;
  float fMinZ;
  float fMaxZ;
};

struct ColorValue {
  float r, g, b, a;
};

struct Material {
  ColorValue oDiffuse;
  ColorValue oAmbient;
  ColorValue oSpecular;
  ColorValue oEmissive;
  float fPower;
};

struct Light {
  unsigned int iType;
  ColorValue oDiffuse;
  ColorValue oSpecular;
  ColorValue oAmbient;
  float aPosition[3];
  float aDirection[3];
  float fRange;
  float fFalloff;
  float fAttenuation0;
  float fAttenuation1;
  float fAttenuation2;
  float fTheta;
  float fPhi;
};

struct Rect {
  long iLeft;
  long iTop;
  long iRight;
  long iBottom;
};

// The fields of a surface's description the back end reads.
struct SurfaceDesc {
  unsigned int iFormat;
  unsigned int iWidth;
  unsigned int iHeight;
};

struct DisplayMode {
  unsigned int iWidth;
  unsigned int iHeight;
  unsigned int iRefreshRate;
  unsigned int iFormat;
};

struct AdapterIdentifier {
  char sDriver[512];
  char sDescription[512];
};

// The fields of D3DCAPS9 the probe reads.
struct Caps {
  unsigned int iTextureCaps;
  unsigned int iTextureAddressCaps;
  unsigned int iRasterCaps;
  unsigned int iTextureOpCaps;
  unsigned int iVertexProcessingCaps;
  unsigned int iMaxTextureWidth;
  unsigned int iMaxTextureHeight;
  unsigned int iMaxAnisotropy;
  unsigned int iMaxSimultaneousTextures;
  unsigned int iMaxActiveLights;
  float fMaxPointSize;
  unsigned int iMaxStreams;
  unsigned int iVertexShaderVersion;  // 0xFFFEmmnn
  unsigned int iMaxVertexShaderConst;
  unsigned int iPixelShaderVersion;   // 0xFFFFmmnn
};

struct PresentParameters {
  unsigned int iBackBufferWidth;
  unsigned int iBackBufferHeight;
  unsigned int iBackBufferFormat;
  unsigned int iBackBufferCount;
  unsigned int iMultiSampleType;
  unsigned int iSwapEffect;
  void* hDeviceWindow;
  bool bWindowed;
  bool bEnableAutoDepthStencil;
  unsigned int iAutoDepthStencilFormat;
  unsigned int iFlags;
  unsigned int iFullScreenRefreshRate;
  unsigned int iPresentationInterval;
};

struct LockedRect {
  int iPitch;
  void* pBits;
};

class Unknown {
public:
  virtual unsigned long Release() = 0;

protected:
  virtual ~Unknown() = default;
};

class VertexBuffer : public Unknown {
public:
  virtual long Lock(unsigned int iOffset, unsigned int iSize, void** ppData, unsigned int iFlags) = 0;
  virtual long Unlock() = 0;
};

class IndexBuffer : public Unknown {
public:
  virtual long Lock(unsigned int iOffset, unsigned int iSize, void** ppData, unsigned int iFlags) = 0;
  virtual long Unlock() = 0;
};

class Surface : public Unknown {
public:
  virtual long GetDesc(SurfaceDesc* pDesc) = 0;
  // Null rectangle: the whole surface.
  virtual long LockRect(LockedRect* pRect, Rect const* pArea, unsigned int iFlags) = 0;
  virtual long UnlockRect() = 0;
};

class Texture : public Unknown {
public:
  virtual long GetSurfaceLevel(unsigned int iLevel, Surface** ppSurface) = 0;
  virtual long LockRect(unsigned int iLevel, LockedRect* pRect, unsigned int iFlags) = 0;
  virtual long UnlockRect(unsigned int iLevel) = 0;
};

class Query : public Unknown {
public:
  virtual long Issue(unsigned int iFlags) = 0;
  // kOK with the data, 1 (S_FALSE) while it is not ready, below 0 on failure.
  virtual long GetData(void* pData, unsigned int iSize, unsigned int iFlags) = 0;
};

// A block of bytes D3DX hands back (assembled code, error text).
class Buffer : public Unknown {
public:
  virtual void const* GetBufferPointer() = 0;
  virtual unsigned int GetBufferSize() = 0;
};
class VertexShader : public Unknown {};
class PixelShader : public Unknown {};

class Direct3D;

class Device : public Unknown {
public:
  // Adds a reference to the Direct3D object it was made by.
  virtual long GetDirect3D(Direct3D** ppObject) = 0;
  virtual long CreateVertexBuffer(unsigned int iLength, unsigned int iUsage, unsigned int iFVF, unsigned int iPool,
                                  VertexBuffer** ppBuffer) = 0;
  virtual long CreateIndexBuffer(unsigned int iLength, unsigned int iUsage, unsigned int iFormat, unsigned int iPool,
                                 IndexBuffer** ppBuffer) = 0;
  virtual long CreateTexture(unsigned int iWidth, unsigned int iHeight, unsigned int iLevels, unsigned int iUsage,
                             unsigned int iFormat, unsigned int iPool, Texture** ppTexture) = 0;
  virtual long CreateQuery(unsigned int iType, Query** ppQuery) = 0;
  virtual long CreateVertexShader(unsigned int const* pFunction, VertexShader** ppShader) = 0;
  virtual long CreatePixelShader(unsigned int const* pFunction, PixelShader** ppShader) = 0;
  virtual long SetFVF(unsigned int iFVF) = 0;
  virtual long SetStreamSource(unsigned int iStream, VertexBuffer* pBuffer, unsigned int iOffset,
                               unsigned int iStride) = 0;
  virtual long SetIndices(IndexBuffer* pBuffer) = 0;
  virtual long DrawPrimitive(unsigned int iType, unsigned int iFirstVertex, unsigned int iPrimitiveCount) = 0;
  virtual long DrawPrimitiveUP(unsigned int iType, unsigned int iPrimitiveCount, void const* pVertices,
                               unsigned int iStride) = 0;
  virtual long DrawIndexedPrimitive(unsigned int iType, int iBaseVertex, unsigned int iMinIndex,
                                    unsigned int iVertexCount, unsigned int iFirstIndex,
                                    unsigned int iPrimitiveCount) = 0;
  virtual long DrawIndexedPrimitiveUP(unsigned int iType, unsigned int iMinIndex, unsigned int iVertexCount,
                                      unsigned int iPrimitiveCount, void const* pIndices, unsigned int iIndexFormat,
                                      void const* pVertices, unsigned int iStride) = 0;
  virtual long BeginScene() = 0;
  virtual long EndScene() = 0;
  // Null rectangles: the whole back buffer and window.
  virtual long Present(Rect const* pSource, Rect const* pDestination, void* hOverrideWindow, void const* pDirty) = 0;
  virtual long Clear(unsigned int iRectCount, Rect const* pRects, unsigned int iFlags, unsigned int iColor, float fZ,
                     unsigned int iStencil) = 0;
  virtual long SetViewport(Viewport const* pViewport) = 0;
  // The matrix as 16 floats, rows of the Direct3D convention (the engine's element order).
  virtual long SetTransform(unsigned int iState, float const* pMatrix) = 0;
  virtual long SetRenderState(unsigned int iState, unsigned int iValue) = 0;
  virtual long SetMaterial(Material const* pMaterial) = 0;
  virtual long SetLight(unsigned int iIndex, Light const* pLight) = 0;
  virtual long LightEnable(unsigned int iIndex, bool bEnable) = 0;
  virtual long SetTexture(unsigned int iStage, Texture* pTexture) = 0;
  virtual long SetTextureStageState(unsigned int iStage, unsigned int iState, unsigned int iValue) = 0;
  virtual long SetSamplerState(unsigned int iSampler, unsigned int iState, unsigned int iValue) = 0;
  virtual long SetVertexShader(VertexShader* pShader) = 0;
  virtual long SetPixelShader(PixelShader* pShader) = 0;
  // Adds a reference to the surface.
  virtual long GetRenderTarget(unsigned int iIndex, Surface** ppSurface) = 0;
  virtual long CreateOffscreenPlainSurface(unsigned int iWidth, unsigned int iHeight, unsigned int iFormat,
                                          unsigned int iPool, Surface** ppSurface, void* hShared) = 0;
  // The render target's image copied into a system-memory surface of its size and format.
  virtual long GetRenderTargetData(Surface* pRenderTarget, Surface* pDestination) = 0;
  virtual long StretchRect(Surface* pSource, Rect const* pSourceRect, Surface* pDestination,
                           Rect const* pDestinationRect, unsigned int iFilter) = 0;
};

class Direct3D : public Unknown {
public:
  virtual long CheckDeviceType(unsigned int iAdapter, unsigned int iDeviceType, unsigned int iDisplayFormat,
                               unsigned int iBackBufferFormat, bool bWindowed) = 0;
  virtual long CheckDeviceFormat(unsigned int iAdapter, unsigned int iDeviceType, unsigned int iAdapterFormat,
                                 unsigned int iUsage, unsigned int iResourceType, unsigned int iFormat) = 0;
  virtual long GetAdapterDisplayMode(unsigned int iAdapter, DisplayMode* pMode) = 0;
  virtual long GetAdapterIdentifier(unsigned int iAdapter, unsigned int iFlags, AdapterIdentifier* pIdentifier) = 0;
  virtual long GetDeviceCaps(unsigned int iAdapter, unsigned int iDeviceType, Caps* pCaps) = 0;
  virtual long CreateDevice(unsigned int iAdapter, unsigned int iDeviceType, void* hFocusWindow,
                            unsigned int iBehaviorFlags, PresentParameters* pParameters, Device** ppDevice) = 0;
};

// What stands in for the system's Direct3D 9 and D3DX 9 libraries. Production has none.
class Provider {
public:
  virtual ~Provider() = default;
  // Direct3DCreate9: a new object holding one reference, or null.
  virtual Direct3D* Create(unsigned int iSDKVersion) = 0;
  // Whether the D3DX library is there.
  virtual bool HasAssembler() = 0;
  // D3DXAssembleShader: the code, or the error text; each buffer holding one reference.
  virtual long AssembleShader(char const* pText, unsigned int iLength, Buffer** ppShader, Buffer** ppErrors) = 0;
};

// Loading the library: false (absent) unless a provider is installed.
bool LoadLibrary();
// Null when not loaded.
Direct3D* Create(unsigned int iSDKVersion);
// Loading D3DX: false (absent) unless the provider has it.
bool LoadAssembler();
// Fails when not loaded.
long AssembleShader(char const* pText, unsigned int iLength, Buffer** ppShader, Buffer** ppErrors);
// The tests' provider; null puts back the absent library. Not owned.
void InstallProvider(Provider* pProvider);

}  // namespace Veldra::Platform::D3D9
