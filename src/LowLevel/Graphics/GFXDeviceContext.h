#pragma once
// The per-target state cache of the graphics device. Every window render target and every pixel
// buffer owns one: it holds the back end's handles of that target (its drawing surface and rendering
// context) and a shadow copy of every render state, texture-stage state, vertex stream, program and
// program parameter that the next draw wants. The device's setup code only writes here: a value
// that differs from the cached one is stored and marked dirty. Just before each draw, and whenever a
// context becomes current, the state application of the active back end sends the dirty values and
// clears their marks; a few values are sent on every application (see ApplyState_GL).
//
// One context is current for the whole process at a time; every operation on "the current context"
// reads that global, and the dispatching operations switch on the driver kind that the window
// creators set (1 OpenGL; the Direct3D 9 bodies come with that back end, and until then its kind,
// like every other, makes them answer false or do nothing). Leaving a context resets its cache and
// applies the defaults, entering one does the same, so the API always starts from the defaults after
// a switch.
//
// Packed colours here are 0xRRGGBBAA; a byte reads as the byte * 0.003921568859368563. Main thread
// only; the current-context global is not locked.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Matrix44.h"

namespace Veldra::Platform::D3D9 {
class Device;
}

namespace Veldra::EngineCore {


class GFXDevice;

class GFXDeviceContext {
public:
  // Render states, by their dirty bit in word A; value after Reset in brackets. Booleans are 0 or 1,
  // floats are kept as their bits (SetRenderStateF).
  enum RenderState : unsigned int {
    kRSBlending = 0,         // [0]
    kRSSourceBlend = 1,      // [4] a BlendFactor
    kRSDestBlend = 2,        // [5]
    kRSAlphaTest = 3,        // [0]
    kRSAlphaFunc = 4,        // [11] a Comparison
    kRSAlphaRef = 5,         // [0.0] float, 0 to 1
    kRSColorMaterial = 6,    // [0] the vertex colour drives the ambient and diffuse material
    kRSColorWrite = 7,       // [1]
    kRSCulling = 8,          // [0]
    kRSDepthTest = 9,        // [0]
    kRSDepthWrite = 10,      // [0]
    kRSFog = 11,             // [0]
    kRSFogColor = 12,        // [0x000000FF] packed
    kRSFogDensity = 13,      // [0.0] float
    kRSLighting = 14,        // [0]
    kRSNormalize = 15,       // [0]
    kRSDepthBiasEnable = 16, // [0]
    kRSStencilTest = 17,     // [0] cached only: no back end sends it
    kRSStencilWrite = 18,    // [0] cached only
    kRSShadeMode = 19,       // [14] a ShadeMode
    kRSCullFace = 20,        // [13] a Face
    kRSFillMode = 21,        // [8] a FillMode
    kRSDepthFunc = 22,       // [10] a Comparison
    kRSDepthBias = 23,       // [0.0] float
    kRSCurrentColor = 24,    // packed; Reset keeps it
    kRSLineWidth = 25,       // [1.0] float
    kRSEmissive = 26,        // [0] packed
    kRSAmbient = 27,         // [0] packed
    kRSDiffuse = 28,         // [0x000000FF] packed
    kRSSpecular = 29,        // [0] packed
    kRSShininess = 30,       // [64] integer
    kRSTextureFactor = 31,   // [0x000000FF] packed constant colour of the texture stages
    kRenderStateCount = 32,
  };
  // The render states of word B.
  enum RenderStateB : unsigned int {
    kRSBLineSmooth = 0,  // [0]
    kRSBFogValue2 = 1,   // cached only: the device's second fog value; Reset keeps it
    kRSBFogValue3 = 2,   // cached only
    kRenderStateBCount = 3,
  };
  enum BlendFactor : unsigned int {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSourceColor = 2,
    kBlendDestColor = 3,
    kBlendSourceAlpha = 4,
    kBlendInvSourceAlpha = 5,
    kBlendInvSourceColor = 6,
  };
  enum FillMode : unsigned int { kFillPoint = 7, kFillSolid = 8, kFillWireframe = 9 };
  enum Comparison : unsigned int { kCompareLessEqual = 10, kCompareGreater = 11 };
  enum Face : unsigned int { kFaceFront = 12, kFaceBack = 13 };
  enum ShadeMode : unsigned int { kShadeFlat = 14, kShadeSmooth = 15 };

  // Texture-stage states, by their dirty bit in the stage's mask; value after Reset in brackets.
  // States 0, 5, 6 and 11 exist and are applied by no back end.
  enum StageState : unsigned int {
    kTSColorOp = 1,          // [4] a StageOp
    kTSColorArg1 = 2,        // [7] a StageSource
    kTSColorArg2 = 3,        // [7]
    kTSColorArg0 = 4,        // [7] the interpolation factor
    kTSAlphaOp = 7,          // [4]
    kTSAlphaArg1 = 8,        // [7]
    kTSAlphaArg2 = 9,        // [7]
    kTSAlphaArg0 = 10,       // [7]
    kTSTexCoordGen = 12,     // [31] a TexCoordGen
    kTSAddressU = 13,        // [19] an Address
    kTSAddressV = 14,        // [19]
    kTSMinFilter = 15,       // [23] a MinFilter
    kTSMagFilter = 16,       // [29] a MagFilter
    kTSMaxAnisotropy = 17,   // [1]
    kTSMipmapBias = 18,      // [0.0] float
    kTSTextureMatrix = 19,   // [0] the stage's texture matrix applies
    kTSDepthCompare = 20,    // [0] shadow-map comparison
    kStageStateCount = 21,
  };
  enum StageOp : unsigned int {
    kOpModulate = 0,
    kOpModulate2x = 1,
    kOpAdd = 2,
    kOpInterpolate = 3,
    kOpSelectArg1 = 4,
    kOpBumpEnvMap = 5,
  };
  enum StageSource : unsigned int {
    kSourceDiffuse = 6,
    kSourceCurrent = 7,
    kSourceTextureFactor = 8,
    kSourceTexture = 9,
    kSourceTexture0 = 10,
    kSourceTexture1 = 11,
  };
  enum Address : unsigned int { kAddressWrap = 19, kAddressMirror = 20, kAddressClamp = 21, kAddressBorder = 22 };
  enum MinFilter : unsigned int {
    kMinNearest = 23,
    kMinNearestMipNearest = 24,
    kMinNearestMipLinear = 25,
    kMinLinear = 26,
    kMinLinearMipNearest = 27,
    kMinLinearMipLinear = 28,
  };
  enum MagFilter : unsigned int { kMagNearest = 29, kMagLinear = 30 };
  enum TexCoordGen : unsigned int {
    kTexGenNone = 31,
    kTexGenSphereMap = 32,
    kTexGenObjectLinear = 35,
    kTexGenEyeLinear = 36,
  };

  // The nine vertex streams.
  enum Stream : unsigned int {
    kStreamPosition = 0,     // 3 floats
    kStreamNormal = 1,       // 3 floats
    kStreamColor = 2,        // 4 bytes
    kStreamTexCoord0 = 3,    // 2 floats each
    kStreamTexCoord1 = 4,
    kStreamTexCoord2 = 5,    // the light-map coordinates
    kStreamSkinWeights = 6,  // 4 bytes, normalised
    kStreamSkinIndices = 7,  // 4 bytes
    kStreamTangent = 8,      // 4 floats
    kStreamCount = 9,
  };

  static constexpr unsigned int kMaxStages = 8;
  static constexpr unsigned int kVertexParameterCount = 256;
  static constexpr unsigned int kFragmentParameterCount = 64;

  struct DirLight {
    unsigned int iColor;  // packed
    float aDirection[3];
  };
  struct PntLight {
    unsigned int iColor;  // packed
    float aPosition[3];
    float fAttenuation;
  };

  struct TextureStage {
    unsigned int iTexture;  // the hardware texture's name; 0 for none
    unsigned char b2D;      // clear: a rectangle (non-power-of-two) texture
    unsigned char bCube;    // with b2D: a cube texture
    float aTexGenPlanes[4][4];  // S, T, R, Q
    Matrix44 oTextureMatrix;
    float aBumpMatrix[4];  // row-major 00, 01, 10, 11
    unsigned int iDirty;   // bit i: state i
    unsigned int aStates[kStageStateCount];
  };

  // No device, no handles, no scene, nothing dirty, then Reset.
  GFXDeviceContext();
  GFXDeviceContext(GFXDeviceContext const&) = delete;
  GFXDeviceContext& operator=(GFXDeviceContext const&) = delete;

  // The cached state back to its defaults, touching no API: identity matrices, viewport 0, no
  // programs, no streams, every render state at its reset value (the current colour and the two
  // cached fog values kept) and dirty, each stage below the device's texture-unit count (at most 8)
  // without texture and at its reset values, all dirty; both light lists emptied.
  void Reset();

  // Render states: a value that differs is stored and marked dirty.
  void SetRenderState(RenderState eState, unsigned int iValue);
  void SetRenderStateF(RenderState eState, float fValue);
  void SetRenderStateB(RenderStateB eState, unsigned int iValue);
  unsigned int GetRenderState(RenderState eState) const { return aRenderStates[eState]; }
  float GetRenderStateF(RenderState eState) const;
  unsigned int GetRenderStateB(RenderStateB eState) const { return aRenderStatesB[eState]; }
  unsigned int GetDirtyRenderStates() const { return iDirtyA; }
  unsigned int GetDirtyRenderStatesB() const { return iDirtyB; }

  // Texture stages (0 to 7; others are ignored). Binding another texture stores it with its
  // two-dimensional flag and clears the cube flag; a stage state that differs is stored and marked.
  // Both raise the number of stages the next application visits to cover the stage.
  void SetTexture(unsigned int iStage, unsigned int iTexture, bool b2D);
  void SetTextureStageState(unsigned int iStage, StageState eState, unsigned int iValue);
  void SetTextureStageStateF(unsigned int iStage, StageState eState, float fValue);
  // Copied into the stage; the callers mark the matching stage states.
  void SetTextureMatrix(unsigned int iStage, Matrix44 const& oMatrix);
  void SetTexGenPlanes(unsigned int iStage, float const aPlanes[4][4]);
  void SetBumpMatrix(unsigned int iStage, float const aMatrix[4]);
  TextureStage const& GetStage(unsigned int iStage) const { return aStages[iStage < kMaxStages ? iStage : 0]; }
  unsigned int GetStageRefreshCount() const { return iStageRefreshCount; }

  // Vertex streams: a slot is in use when it has a pointer or a buffer. With a buffer the data
  // address is the offset inside it; without, the pointer plus the offset. Each setter clears the
  // other form of the slot.
  void SetStream(Stream eStream, void const* pData, unsigned int iStride, unsigned int iOffset);
  void SetStreamBuffer(Stream eStream, unsigned int iBuffer, unsigned int iStride, unsigned int iOffset);
  void ClearStreams();
  bool IsStreamInUse(Stream eStream) const { return apStreamData[eStream] || aStreamBuffers[eStream]; }
  void const* GetStreamData(Stream eStream) const { return apStreamData[eStream]; }
  unsigned int GetStreamBuffer(Stream eStream) const { return aStreamBuffers[eStream]; }
  unsigned int GetStreamStride(Stream eStream) const { return aStreamStrides[eStream]; }
  unsigned int GetStreamOffset(Stream eStream) const { return aStreamOffsets[eStream]; }

  // Programs: 0 is the fixed-function pipeline. A parameter is stored, its index joins the dirty
  // range and its dirty bit is set; a fragment parameter also keeps the tag the fragment pipeline
  // gives it (not sent). Indices past the tables are ignored.
  void SetVertexProgram(unsigned int iProgram) { iVertexProgram = iProgram; }
  void SetFragmentProgram(unsigned int iProgram) { iFragmentProgram = iProgram; }
  unsigned int GetVertexProgram() const { return iVertexProgram; }
  unsigned int GetFragmentProgram() const { return iFragmentProgram; }
  void SetVertexProgramParameter(unsigned int iIndex, float x, float y, float z, float w);
  void SetFragmentProgramParameter(unsigned int iIndex, unsigned char iTag, float x, float y, float z, float w);
  // The four values stored at an index (index 0 for one past the table).
  float const* GetVertexProgramParameter(unsigned int iIndex) const {
    return aVertexParameters[iIndex < kVertexParameterCount ? iIndex : 0];
  }
  float const* GetFragmentProgramParameter(unsigned int iIndex) const {
    return aFragmentParameters[iIndex < kFragmentParameterCount ? iIndex : 0];
  }

  // The names of the vertex-program parameters (73), fragment-program parameters (40) and
  // fragment-program samplers (8), for back ends that address them by name. A lookup compares byte
  // for byte and answers the index of the first equal name, 0 for an unknown name or none; an index
  // past a table answers the name at 0.
  static unsigned int GetVertexProgramParameterIndex(char const* pName);
  static char const* GetVertexProgramParameterName(unsigned int iIndex);
  static unsigned int GetFragmentProgramParameterIndex(char const* pName);
  static char const* GetFragmentProgramParameterName(unsigned int iIndex);
  static unsigned int GetFragmentProgramSamplerIndex(char const* pName);
  static char const* GetFragmentProgramSamplerName(unsigned int iIndex);

  // Lights in object space, in pass order.
  void AddDirLight(unsigned int iColor, float const aDirection[3]);
  void AddPntLight(unsigned int iColor, float const aPosition[3], float fAttenuation);
  // Counts to 0, storage kept.
  void RemoveAllLights();
  Array<DirLight> const& GetDirLights() const { return aDirLights; }
  Array<PntLight> const& GetPntLights() const { return aPntLights; }

  void SetProjectionMatrix(Matrix44 const& oMatrix) { oProjection = oMatrix; }
  void SetViewMatrix(Matrix44 const& oMatrix) { oView = oMatrix; }
  void SetModelMatrix(Matrix44 const& oMatrix) { oModel = oMatrix; }
  Matrix44 const& GetProjectionMatrix() const { return oProjection; }
  Matrix44 const& GetViewMatrix() const { return oView; }
  Matrix44 const& GetModelMatrix() const { return oModel; }
  // In pixels; a viewport of no size is not sent.
  void SetViewport(unsigned int iX, unsigned int iY, unsigned int iWidth, unsigned int iHeight);
  unsigned int GetViewportX() const { return iViewportX; }
  unsigned int GetViewportY() const { return iViewportY; }
  unsigned int GetViewportWidth() const { return iViewportWidth; }
  unsigned int GetViewportHeight() const { return iViewportHeight; }

  // The current context (null for none) and the driver kind of all contexts.
  static GFXDeviceContext* GetCurrent() { return pCurrent; }
  static int GetDriverKind() { return iDriverKind; }
  static void SetDriverKind(int iKind) { iDriverKind = iKind; }

  // Operations of the active back end; for another driver kind they answer false or do nothing.
  // Makes this context (or none) current, leaving the current one at its defaults (reset, applied,
  // flushed); true at once when it is current already. False when the window system refuses (the
  // context is then recorded as current, its state not applied).
  static bool MakeCurrent(GFXDeviceContext* pContext);
  static bool MakeCurrent_GL(GFXDeviceContext* pContext);
  static bool MakeCurrent_D3D(GFXDeviceContext* pContext);
  // False when a scene is open already (begin) or none is open (end).
  bool BeginScene();
  bool EndScene();
  bool IsInScene() const { return (iSceneFlags & kSceneOpen) != 0; }
  // Shows the back buffer.
  bool Present();
  bool Present_GL();
  bool Present_D3D();
  bool BeginScene_D3D();
  bool EndScene_D3D();
  bool Clear_D3D(bool bColor, bool bDepth, bool bStencil, unsigned int iColor);
  void ApplyState_D3D();
  // Clears the viewport's buffers named by the flags with the packed colour, depth 1, leaving the
  // write masks as they were.
  bool Clear(bool bColor, bool bDepth, bool bStencil, unsigned int iColor);
  bool Clear_GL(bool bColor, bool bDepth, bool bStencil, unsigned int iColor);
  // Waits for the back end to finish (true) or only hands it the work.
  bool Flush(bool bWait);
  bool Flush_GL(bool bWait);
  // Sends the viewport and matrices, the dirty render states, the colours, the lights and the
  // texture stages (nothing without an owning device).
  void ApplyState();
  void ApplyState_GL();
  // Draws with the streams and programs bound for the call and unbound after it. The indexed forms
  // draw iCount indices of iIndexSize bytes (2 or 4) from the hardware index buffer or from memory;
  // 16-bit indices within the device's limits use a ranged draw.
  bool DrawIndexedPrimitive(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize, unsigned int iBuffer,
                            unsigned int iMinIndex, unsigned int iMaxIndex);
  bool DrawIndexedPrimitiveUP(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize, void const* pIndices,
                              unsigned int iMinIndex, unsigned int iMaxIndex);
  bool DrawPrimitive(unsigned int iMode, unsigned int iFirst, unsigned int iCount);
  void SetupStreams();
  void DisableStreams();
  void EnablePrograms();
  void DisablePrograms();
  // Programs were made or deleted: what every context believes it has bound, and the parameters
  // those programs were sent, may no longer hold, so the next draw binds and sends them again.
  static void ForgetBoundPrograms() { ++iProgramGeneration; }
  // A program binding the context does not know.
  static constexpr unsigned int kUnknownProgram = 0xFFFFFFFFu;
  // Logs "OpenGL error : %#.8x" (a warning, category 2) when an OpenGL error is pending.
  static void CheckError_GL();

  void SetDevice(GFXDevice* pOwner) { pDevice = pOwner; }
  GFXDevice* GetDevice() const { return pDevice; }
  // The OpenGL rendering context and the drawing surface (the window, or the pixel buffer's).
  void SetGLContext(void* hContext) { hGLContext = hContext; }
  void* GetGLContext() const { return hGLContext; }
  // The Direct3D 9 device of the target (GFXDevice/D3d/); the context holds its one reference from
  // creation, which ReleaseD3DDevice gives back.
  void SetD3DDevice(Platform::D3D9::Device* pNewDevice) { pD3DDevice = pNewDevice; }
  Platform::D3D9::Device* GetD3DDevice() const { return pD3DDevice; }
  void ReleaseD3DDevice();
  // The flexible vertex format the next Direct3D draw declares.
  void SetFVF(unsigned int iNewFVF) { iFVF = iNewFVF; }
  unsigned int GetFVF() const { return iFVF; }
  void SetSurface(void* hNewSurface) { hSurface = hNewSurface; }
  void* GetSurface() const { return hSurface; }
  // A pixel buffer's window-system handle and the texture name that takes its colour buffer.
  void SetPBuffer(void* hNewPBuffer) { hPBuffer = hNewPBuffer; }
  void* GetPBuffer() const { return hPBuffer; }
  void SetPBufferTexture(unsigned int iName) { iPBufferTexture = iName; }
  unsigned int GetPBufferTexture() const { return iPBufferTexture; }
  void SetSize(unsigned short iNewWidth, unsigned short iNewHeight) {
    iWidth = iNewWidth;
    iHeight = iNewHeight;
  }
  unsigned short GetWidth() const { return iWidth; }
  unsigned short GetHeight() const { return iHeight; }

private:
  enum : unsigned int { kSceneOpen = 1 };

  // The GL halves of the draws and of the stream and program binding.
  bool DrawIndexed_GL(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize, unsigned int iBuffer,
                      void const* pIndices, unsigned int iMinIndex, unsigned int iMaxIndex);
  bool DrawPrimitive_GL(unsigned int iMode, unsigned int iFirst, unsigned int iCount);
  // The Direct3D 9 draws: iMode is a Direct3D primitive type, the vertices are those of the
  // position slot (the colour slot for a format without positions).
  bool DrawIndexed_D3D(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize, unsigned int iBuffer,
                       void const* pIndices, unsigned int iMinIndex, unsigned int iMaxIndex);
  bool DrawPrimitive_D3D(unsigned int iMode, unsigned int iFirst, unsigned int iCount);
  bool DrawIndexedCall_D3D(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize, unsigned int iBuffer,
                           void const* pIndices, unsigned int iMinIndex, unsigned int iMaxIndex);
  bool DrawPrimitiveCall_D3D(unsigned int iMode, unsigned int iFirst, unsigned int iCount);
  Stream VertexStream_D3D() const;
  // The bound shaders set before a Direct3D draw and taken off after it.
  void EnablePrograms_D3D();
  void DisablePrograms_D3D();
  // The stage's coordinate set as a Direct3D texture-coordinate index (the same choice as OpenGL's).
  unsigned int TexCoordIndex_D3D(unsigned int iStage) const;
  void ApplyRenderStates_D3D();
  void ApplyLights_D3D();
  void ApplyTextureStages_D3D();
  void SetupStreams_GL();
  void DisableStreams_GL();
  void EnablePrograms_GL();
  void DisablePrograms_GL();
  void ApplyRenderStates_GL();
  void ApplyColorsAndLights_GL();
  void ApplyTextureStages_GL();
  // The texture-coordinate set stage iStage reads; kStreamCount for none.
  Stream TexCoordStreamOfStage(unsigned int iStage) const;
  // The number of stages that take texture coordinates: up to the first stage without texture.
  unsigned int TexturedStageCount() const;
  void ResetStage(TextureStage& oStage);
  void MarkRenderState(unsigned int iState) { iDirtyA |= 1u << iState; }

  static GFXDeviceContext* pCurrent;
  static int iDriverKind;
  static unsigned int iProgramGeneration;

  GFXDevice* pDevice;  // not owned; its capabilities decide what is sent
  void* hGLContext;
  Platform::D3D9::Device* pD3DDevice = nullptr;
  unsigned int iFVF = 0;
  void* hPBuffer;
  void* hSurface;
  unsigned short iWidth;
  unsigned short iHeight;
  unsigned int iPBufferTexture;
  unsigned int iSceneFlags;
  unsigned int iVertexProgram;
  int iVertexParameterFirst;  // -1 when none is dirty
  int iVertexParameterEnd;
  unsigned long long aVertexParameterMask[4];
  unsigned int iFragmentProgram;
  int iFragmentParameterFirst;
  int iFragmentParameterEnd;
  unsigned int aFragmentParameterMask[2];
  // What the GL context holds, so that consecutive draws with one program pair send nothing again:
  // a draw leaves its programs bound, and rebinding them or resending equal parameters costs a
  // software driver a full revalidation per draw. kUnknownProgram after anything that may have changed
  // the binding behind the context; the sent values count only where their mask bit is set.
  unsigned int iBoundVertexProgram;
  unsigned int iBoundFragmentProgram;
  unsigned int iBoundGeneration;
  unsigned long long aVertexSentMask[4];
  unsigned long long aFragmentSentMask[1];
  unsigned int iStageRefreshCount;  // 0 to 8
  void const* apStreamData[kStreamCount];
  unsigned int aStreamBuffers[kStreamCount];
  unsigned int aStreamStrides[kStreamCount];
  unsigned int aStreamOffsets[kStreamCount];
  unsigned int iDirtyA;
  unsigned int iDirtyB;
  unsigned int aRenderStates[kRenderStateCount];
  unsigned int aRenderStatesB[kRenderStateBCount];
  TextureStage aStages[kMaxStages];
  float aVertexParameters[kVertexParameterCount][4];
  float aFragmentParameters[kFragmentParameterCount][4];
  float aVertexSent[kVertexParameterCount][4];
  float aFragmentSent[kFragmentParameterCount][4];
  unsigned char aFragmentParameterTags[kFragmentParameterCount];
  Array<DirLight> aDirLights;
  Array<PntLight> aPntLights;
  Matrix44 oProjection;
  Matrix44 oView;
  Matrix44 oModel;
  unsigned int iViewportX;
  unsigned int iViewportY;
  unsigned int iViewportWidth;
  unsigned int iViewportHeight;
};

}  // namespace Veldra::EngineCore
