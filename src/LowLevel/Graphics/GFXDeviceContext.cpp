// The state cache itself and the dispatch of the back-end operations by driver kind.

#include "LowLevel/Graphics/GFXDeviceContext.h"

#include <cstring>

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

GFXDeviceContext* GFXDeviceContext::pCurrent = nullptr;
// Shared by all contexts, so one back end serves the whole process. While it is kDriverNone, the
// dispatching methods below return false or do nothing.
int GFXDeviceContext::iDriverKind = GFXDevice::kDriverNone;
unsigned int GFXDeviceContext::iProgramGeneration = 0;

namespace {

// By render state; floats as their bits (0x3F800000 is 1.0); the current colour (24) is kept.
constexpr unsigned int kRenderStateResetValues[GFXDeviceContext::kRenderStateCount] = {
    0, 4,  5,  0, 11, 0,  0,  1,          0, 0, 0, 0, 0x000000FF, 0,          0, 0,
    0, 0, 0, 14, 13, 8, 10, 0, 0, 0x3F800000, 0, 0, 0x000000FF, 0, 64, 0x000000FF,
};
// Indexed by StageState. ResetStage copies the array over a stage's states as one block, so the
// order here has to follow the enumeration; float states are held as their bits, as in the render
// states.
constexpr unsigned int kStageStateResetValues[GFXDeviceContext::kStageStateCount] = {
    15, 4, 7, 7, 7, 7, 15, 4, 7, 7, 7, 7, 31, 19, 19, 23, 29, 1, 0 /* 0.0f */, 0, 0,
};

// Program parameters and samplers by the names a back end that binds them by name would use; the
// index of a name is the slot the engine's programs keep it in.
char const* const kVertexParameterNames[] = {
    "uVPUnknown", "uVPModelViewRow0", "uVPModelViewRow1", "uVPModelViewRow2", "uVPModelViewRow3",
    "uVPModelViewITRow0", "uVPModelViewITRow1", "uVPModelViewITRow2", "uVPModelViewProjRow0", "uVPModelViewProjRow1",
    "uVPModelViewProjRow2", "uVPModelViewProjRow3", "uVPModelMatrixRow1", "uVPTexGen0Row0", "uVPTexGen1Row0",
    "uVPTexGen2Row0", "uVPTexGen3Row0", "uVPTexGen0Row1", "uVPTexGen1Row1", "uVPTexGen2Row1", "uVPTexGen3Row1",
    "uVPTexGen0Row2", "uVPTexGen1Row2", "uVPTexGen2Row2", "uVPTexGen3Row2", "uVPTexGen0Row3", "uVPTexGen1Row3",
    "uVPTexGen2Row3", "uVPTexGen3Row3", "uVPTexMod0Row0", "uVPTexMod1Row0", "uVPTexMod2Row0", "uVPTexMod3Row0",
    "uVPTexMod0Row1", "uVPTexMod1Row1", "uVPTexMod2Row1", "uVPTexMod3Row1", "uVPHeightFogParams", "uVPEmissive",
    "uVPShininess", "uVPSpecular", "uVPLight0Dir", "uVPLight1Dir", "uVPLight2Dir", "uVPLight3Dir", "uVPLight4Dir",
    "uVPLight5Dir", "uVPLight0Half", "uVPLight1Half", "uVPLight2Half", "uVPLight3Half", "uVPLight4Half",
    "uVPLight5Half", "uVPLight0Color", "uVPLight1Color", "uVPLight2Color", "uVPLight3Color", "uVPLight4Color",
    "uVPLight5Color", "uVPLight0Pos", "uVPLight1Pos", "uVPLight2Pos", "uVPLight3Pos", "uVPLight4Pos", "uVPLight5Pos",
    "uVPCustom0", "uVPCustom1", "uVPCustom2", "uVPCustom3", "uVPCustom4", "uVPCustom5", "uVPCustom6", "uVPCustom7",
};
// Position is meaning here: uFPCustom0 is slot 30 because thirty names stand before it. Inserting
// a name in the middle would shift the slots of those after it.
char const* const kFragmentParameterNames[] = {
    "uFPUnknown", "uFPEffectParams", "uFPFogParams", "uFPAlphaParams", "uFPSpecular", "uFPFresnel", "uFPLight0Dir",
    "uFPLight1Dir", "uFPLight2Dir", "uFPLight3Dir", "uFPLight4Dir", "uFPLight5Dir", "uFPLight0Half", "uFPLight1Half",
    "uFPLight2Half", "uFPLight3Half", "uFPLight4Half", "uFPLight5Half", "uFPLight0Color", "uFPLight1Color",
    "uFPLight2Color", "uFPLight3Color", "uFPLight4Color", "uFPLight5Color", "uFPLight0Pos", "uFPLight1Pos",
    "uFPLight2Pos", "uFPLight3Pos", "uFPLight4Pos", "uFPLight5Pos", "uFPCustom0", "uFPCustom1", "uFPCustom2",
    "uFPCustom3", "uFPCustom4", "uFPCustom5", "uFPCustom6", "uFPCustom7", "uFPCustom8", "uFPCustom9",
};
// Unlike the two parameter lists, this one has no "Unknown" name at slot 0, so a failed lookup
// gives the same index as uFPTexture0.
char const* const kFragmentSamplerNames[] = {
    "uFPTexture0", "uFPTexture1", "uFPTexture2", "uFPTexture3", "uFPTexture4", "uFPTexture5", "uFPTexture6",
    "uFPTexture7",
};

// A linear search whose array length is deduced from the argument, so the lists can grow without a
// separate count. A null or unlisted name gives 0, which in the parameter lists is the "Unknown"
// slot; "uFPFogParams" gives 2.
template <unsigned int N>
unsigned int IndexOfName(char const* const (&aNames)[N], char const* pName) {
  if (!pName) return 0;
  for (unsigned int i = 0; i < N; ++i) {
    if (std::strcmp(aNames[i], pName) == 0) return i;
  }
  return 0;
}

// An index past the end falls back to the first name instead of reading outside the array: index 8
// in the list of eight samplers gives "uFPTexture0".
template <unsigned int N>
char const* NameAt(char const* const (&aNames)[N], unsigned int iIndex) {
  return aNames[iIndex < N ? iIndex : 0];
}

// Copies the bits without converting the number, so 1.0f becomes 0x3F800000 and not 1. Going
// through memcpy avoids reading a float through an integer pointer, which the language does not
// allow.
unsigned int FloatBits(float f) {
  unsigned int iBits;
  std::memcpy(&iBits, &f, 4);
  return iBits;
}

}  // namespace

GFXDeviceContext::GFXDeviceContext()
    : pDevice(nullptr),
      hGLContext(nullptr),
      hPBuffer(nullptr),
      hSurface(nullptr),
      iWidth(0),
      iHeight(0),
      iPBufferTexture(0),
      iSceneFlags(0),
      iVertexProgram(0),
      iVertexParameterFirst(-1),
      iVertexParameterEnd(0),
      aVertexParameterMask{},
      iFragmentProgram(0),
      iFragmentParameterFirst(-1),
      iFragmentParameterEnd(0),
      aFragmentParameterMask{},
      iBoundVertexProgram(kUnknownProgram),
      iBoundFragmentProgram(kUnknownProgram),
      iBoundGeneration(0),
      aVertexSentMask{},
      aFragmentSentMask{},
      iStageRefreshCount(0),
      apStreamData{},
      aStreamBuffers{},
      aStreamStrides{},
      aStreamOffsets{},
      iDirtyA(0),
      iDirtyB(0),
      aRenderStates{},
      aRenderStatesB{},
      aStages{},
      aVertexParameters{},
      aFragmentParameters{},
      aVertexSent{},
      aFragmentSent{},
      aFragmentParameterTags{},
      iViewportX(0),
      iViewportY(0),
      iViewportWidth(0),
      iViewportHeight(0) {
  // All stages are prepared here because the Reset below reaches none of them: pDevice is still
  // null, so its stage count is 0. The dirty bits that ResetStage sets are cleared again, which
  // leaves a stage unmarked until one of its states changes or a later Reset covers it.
  for (TextureStage& oStage : aStages) {
    oStage.oTextureMatrix.SetIdentity();
    ResetStage(oStage);
    oStage.iDirty = 0;
  }
  Reset();
}

// Restores the texture binding and the stage states, and marks all the states dirty. The texture
// matrix, the texture generation planes and the bump matrix are left as they were.
void GFXDeviceContext::ResetStage(TextureStage& oStage) {
  oStage.iTexture = 0;
  // No texture counts as a 2D one, so that the unbinding every application does never names a
  // rectangle target a device may lack.
  oStage.b2D = 1;
  oStage.bCube = 0;
  std::memcpy(oStage.aStates, kStageStateResetValues, sizeof(oStage.aStates));
  oStage.iDirty = 0xFFFFFFFFu;
}

// Returns the cached state to its defaults and marks it as changed, so that nothing relies on what
// was set before. The device, the surfaces and the stored program parameter values are not
// touched; only the record of which parameters were written is emptied.
void GFXDeviceContext::Reset() {
  oProjection.SetIdentity();
  oView.SetIdentity();
  oModel.SetIdentity();
  SetViewport(0, 0, 0, 0);
  iVertexProgram = 0;
  iFragmentProgram = 0;
  // A first index of -1 with an end of 0 stands for an empty range. The parameter setters test for
  // the negative value to recognise the first write.
  iVertexParameterFirst = -1;
  iVertexParameterEnd = 0;
  std::memset(aVertexParameterMask, 0, sizeof(aVertexParameterMask));
  iFragmentParameterFirst = -1;
  iFragmentParameterEnd = 0;
  std::memset(aFragmentParameterMask, 0, sizeof(aFragmentParameterMask));
  // Whoever resets the context may have changed OpenGL's program state behind it.
  iBoundVertexProgram = kUnknownProgram;
  iBoundFragmentProgram = kUnknownProgram;
  std::memset(aVertexSentMask, 0, sizeof(aVertexSentMask));
  aFragmentSentMask[0] = 0;
  // Without a device there are no units and so no stages to refresh. The count is capped at
  // kMaxStages because it bounds the loop over aStages below; SetTexture and SetTextureStageState
  // can raise it again later.
  unsigned int iUnits = pDevice ? pDevice->GetCaps()->iTextureUnits : 0;
  iStageRefreshCount = iUnits < kMaxStages ? iUnits : kMaxStages;
  ClearStreams();
  for (unsigned int i = 0; i < kRenderStateCount; ++i) {
    // The current colour keeps its value through a reset, although its dirty bit may be set along
    // with the others below.
    if (i != kRSCurrentColor) aRenderStates[i] = kRenderStateResetValues[i];
  }
  aRenderStatesB[kRSBLineSmooth] = 0;
  // Set in full, without comparing old and new values, so a state that already held its default is
  // marked as well.
  iDirtyA = 0xFFFFFFFFu;
  iDirtyB = 0xFFFFFFFFu;
  // Must follow the computation of iStageRefreshCount above. Stages from that count upwards keep
  // their texture and states.
  for (unsigned int i = 0; i < iStageRefreshCount; ++i) ResetStage(aStages[i]);
  RemoveAllLights();
}

// The range check has to come first because eState indexes the array. Setting the value already
// held returns early and marks nothing, so repeated calls with the same value add no work.
void GFXDeviceContext::SetRenderState(RenderState eState, unsigned int iValue) {
  if (eState >= kRenderStateCount || aRenderStates[eState] == iValue) return;
  aRenderStates[eState] = iValue;
  MarkRenderState(eState);
}

// The comparison with the cached value is made on bits: 0.0 and -0.0 count as different, although
// they compare equal as floats.
void GFXDeviceContext::SetRenderStateF(RenderState eState, float fValue) { SetRenderState(eState, FloatBits(fValue)); }

// Reads back the bits that SetRenderStateF stored. There is no range check here, so eState must be
// below kRenderStateCount, and the state has to be one that holds a float.
float GFXDeviceContext::GetRenderStateF(RenderState eState) const {
  float f;
  std::memcpy(&f, &aRenderStates[eState], 4);
  return f;
}

// A second set of states with its own array and its own dirty word, in which state n has bit n:
// changing state 2 sets the value 4.
void GFXDeviceContext::SetRenderStateB(RenderStateB eState, unsigned int iValue) {
  if (eState >= kRenderStateBCount || aRenderStatesB[eState] == iValue) return;
  aRenderStatesB[eState] = iValue;
  iDirtyB |= 1u << eState;
}

// Only the texture name is compared, so a repeated name returns before b2D is looked at. A change
// also clears bCube, so a cube map's flag has to be set after this call. No dirty bit is set for a
// texture, but the refresh count grows to take in the stage: stage 2 raises a count of 0 to 3.
void GFXDeviceContext::SetTexture(unsigned int iStage, unsigned int iTexture, bool b2D) {
  if (iStage >= kMaxStages || aStages[iStage].iTexture == iTexture) return;
  aStages[iStage].iTexture = iTexture;
  aStages[iStage].b2D = b2D ? 1 : 0;
  aStages[iStage].bCube = 0;
  if (iStageRefreshCount < iStage + 1) iStageRefreshCount = iStage + 1;
}

// Each stage has its own dirty word with one bit per state, so changing state 3 sets the value 8
// in that stage alone. The refresh count only grows here, so setting a low stage does not drop a
// higher one.
void GFXDeviceContext::SetTextureStageState(unsigned int iStage, StageState eState, unsigned int iValue) {
  if (iStage >= kMaxStages || eState >= kStageStateCount || aStages[iStage].aStates[eState] == iValue) return;
  aStages[iStage].aStates[eState] = iValue;
  aStages[iStage].iDirty |= 1u << eState;
  if (iStageRefreshCount < iStage + 1) iStageRefreshCount = iStage + 1;
}

void GFXDeviceContext::SetTextureStageStateF(unsigned int iStage, StageState eState, float fValue) {
  SetTextureStageState(iStage, eState, FloatBits(fValue));
}

// Stored without a comparison, a dirty bit or a change to the refresh count, unlike the stage
// states. A stage out of range is ignored.
void GFXDeviceContext::SetTextureMatrix(unsigned int iStage, Matrix44 const& oMatrix) {
  if (iStage < kMaxStages) aStages[iStage].oTextureMatrix = oMatrix;
}

// The size is taken from the member because an array parameter is really a pointer, whose sizeof
// would be that of the pointer. The planes are copied, so the caller's array may go away after the
// call.
void GFXDeviceContext::SetTexGenPlanes(unsigned int iStage, float const aPlanes[4][4]) {
  if (iStage < kMaxStages) std::memcpy(aStages[iStage].aTexGenPlanes, aPlanes, sizeof(aStages[iStage].aTexGenPlanes));
}

void GFXDeviceContext::SetBumpMatrix(unsigned int iStage, float const aMatrix[4]) {
  if (iStage < kMaxStages) std::memcpy(aStages[iStage].aBumpMatrix, aMatrix, sizeof(aStages[iStage].aBumpMatrix));
}

// Sources the stream from the caller's memory. Only the pointer is kept, so the data has to stay
// valid until the last draw that uses it. The buffer name is zeroed so that a stream never has two
// sources at once.
void GFXDeviceContext::SetStream(Stream eStream, void const* pData, unsigned int iStride, unsigned int iOffset) {
  if (eStream >= kStreamCount) return;
  apStreamData[eStream] = pData;
  aStreamBuffers[eStream] = 0;
  aStreamStrides[eStream] = iStride;
  aStreamOffsets[eStream] = iOffset;
}

// The counterpart of SetStream for a buffer object: the client pointer is dropped, and the offset
// is kept by itself instead of being turned into an address.
void GFXDeviceContext::SetStreamBuffer(Stream eStream, unsigned int iBuffer, unsigned int iStride,
                                       unsigned int iOffset) {
  if (eStream >= kStreamCount) return;
  apStreamData[eStream] = nullptr;
  aStreamBuffers[eStream] = iBuffer;
  aStreamStrides[eStream] = iStride;
  aStreamOffsets[eStream] = iOffset;
}

// With neither a pointer nor a buffer, a stream has no source. Reset relies on this to let go of
// pointers to callers' memory.
void GFXDeviceContext::ClearStreams() {
  for (unsigned int i = 0; i < kStreamCount; ++i) {
    apStreamData[i] = nullptr;
    aStreamBuffers[i] = 0;
    aStreamStrides[i] = 0;
    aStreamOffsets[i] = 0;
  }
}

// Records the value and two views of what was written: a half-open range from first to end, and
// one bit per parameter in 64-bit words. Writing 5 and then 9 gives the range 5 to 10 with only
// bits 5 and 9 set, so the gap can be told apart. Index 70 is bit 6 of word 1. An equal value is
// marked too, since nothing is compared here.
void GFXDeviceContext::SetVertexProgramParameter(unsigned int iIndex, float x, float y, float z, float w) {
  if (iIndex >= kVertexParameterCount) return;
  float* p = aVertexParameters[iIndex];
  p[0] = x, p[1] = y, p[2] = z, p[3] = w;
  int i = static_cast<int>(iIndex);
  if (iVertexParameterFirst < 0 || i < iVertexParameterFirst) iVertexParameterFirst = i;
  if (i + 1 > iVertexParameterEnd) iVertexParameterEnd = i + 1;
  aVertexParameterMask[iIndex / 64] |= 1ull << (iIndex % 64);
}

// Works like the vertex version, with a tag kept beside each value and a mask of 32-bit words:
// index 35 is bit 3 of word 1. Using the vertex divisor of 64 here would mark the wrong bit.
void GFXDeviceContext::SetFragmentProgramParameter(unsigned int iIndex, unsigned char iTag, float x, float y, float z,
                                                   float w) {
  if (iIndex >= kFragmentParameterCount) return;
  float* p = aFragmentParameters[iIndex];
  p[0] = x, p[1] = y, p[2] = z, p[3] = w;
  aFragmentParameterTags[iIndex] = iTag;
  int i = static_cast<int>(iIndex);
  if (iFragmentParameterFirst < 0 || i < iFragmentParameterFirst) iFragmentParameterFirst = i;
  if (i + 1 > iFragmentParameterEnd) iFragmentParameterEnd = i + 1;
  aFragmentParameterMask[iIndex / 32] |= 1u << (iIndex % 32);
}

// The direction is copied into the light, so the caller's array is not needed afterwards. Lights
// gather from call to call until RemoveAllLights or Reset; nothing here looks for one already
// added.
void GFXDeviceContext::AddDirLight(unsigned int iColor, float const aDirection[3]) {
  DirLight oLight = {iColor, {aDirection[0], aDirection[1], aDirection[2]}};
  aDirLights.Add(oLight);
}

void GFXDeviceContext::AddPntLight(unsigned int iColor, float const aPosition[3], float fAttenuation) {
  PntLight oLight = {iColor, {aPosition[0], aPosition[1], aPosition[2]}, fAttenuation};
  aPntLights.Add(oLight);
}

// Empties both kinds together. Reset ends with this call, so lights have to be added after a reset
// and not before it.
void GFXDeviceContext::RemoveAllLights() {
  aDirLights.RemoveAll(false);
  aPntLights.RemoveAll(false);
}

// Only records the rectangle; no driver call is made and no dirty bit is set. Reset uses it with
// zeros, so a viewport has to be set again after a reset.
void GFXDeviceContext::SetViewport(unsigned int iX, unsigned int iY, unsigned int iNewWidth, unsigned int iNewHeight) {
  iViewportX = iX;
  iViewportY = iY;
  iViewportWidth = iNewWidth;
  iViewportHeight = iNewHeight;
}

// The choice rests on the process-wide driver kind and not on the context passed in. With neither
// back end chosen the result is false.
bool GFXDeviceContext::MakeCurrent(GFXDeviceContext* pContext) {
  if (iDriverKind == GFXDevice::kDriverOpenGL) return MakeCurrent_GL(pContext);
  if (iDriverKind == GFXDevice::kDriverDirect3D9) return MakeCurrent_D3D(pContext);
  return false;
}

// Scenes do not nest: a second call before EndScene gives false. Direct3D 9 has a scene call of
// its own, so that back end takes over entirely; for OpenGL, which has no such call, opening a
// scene only sets the kSceneOpen bit.
bool GFXDeviceContext::BeginScene() {
  if (!IsInScene() && iDriverKind == GFXDevice::kDriverDirect3D9) return BeginScene_D3D();
  if (IsInScene() || iDriverKind != GFXDevice::kDriverOpenGL) return false;
  iSceneFlags |= kSceneOpen;
  return true;
}

// Mirrors BeginScene and gives false when no scene is open. Only the kSceneOpen bit is cleared, so
// other bits in iSceneFlags survive.
bool GFXDeviceContext::EndScene() {
  if (IsInScene() && iDriverKind == GFXDevice::kDriverDirect3D9) return EndScene_D3D();
  if (!IsInScene() || iDriverKind != GFXDevice::kDriverOpenGL) return false;
  iSceneFlags &= ~kSceneOpen;
  return true;
}

// The && makes the OpenGL call run only for that driver, and gives false when there is no driver.
// The clear and draw methods below use the same form.
bool GFXDeviceContext::Present() {
  if (iDriverKind == GFXDevice::kDriverDirect3D9) return Present_D3D();
  return iDriverKind == GFXDevice::kDriverOpenGL && Present_GL();
}

bool GFXDeviceContext::Clear(bool bColor, bool bDepth, bool bStencil, unsigned int iColor) {
  if (iDriverKind == GFXDevice::kDriverDirect3D9) return Clear_D3D(bColor, bDepth, bStencil, iColor);
  return iDriverKind == GFXDevice::kDriverOpenGL && Clear_GL(bColor, bDepth, bStencil, iColor);
}

// Only the OpenGL back end has a flush. With Direct3D 9 this does nothing and gives false, which
// therefore need not mean that a driver call failed.
bool GFXDeviceContext::Flush(bool bWait) { return iDriverKind == GFXDevice::kDriverOpenGL && Flush_GL(bWait); }

void GFXDeviceContext::ApplyState() {
  if (iDriverKind == GFXDevice::kDriverOpenGL) ApplyState_GL();
  if (iDriverKind == GFXDevice::kDriverDirect3D9) ApplyState_D3D();
}

// Draws with indices held in a buffer object. It shares the back-end function with
// DrawIndexedPrimitiveUP, and the null index pointer passed here tells that the indices come from
// iBuffer.
bool GFXDeviceContext::DrawIndexedPrimitive(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize,
                                            unsigned int iBuffer, unsigned int iMinIndex, unsigned int iMaxIndex) {
  if (iDriverKind == GFXDevice::kDriverDirect3D9) {
    return DrawIndexed_D3D(iMode, iCount, iIndexSize, iBuffer, nullptr, iMinIndex, iMaxIndex);
  }
  return iDriverKind == GFXDevice::kDriverOpenGL &&
         DrawIndexed_GL(iMode, iCount, iIndexSize, iBuffer, nullptr, iMinIndex, iMaxIndex);
}

// The same draw with indices in the caller's memory: buffer 0 goes together with the pointer, so
// the back end is given one index source and not two.
bool GFXDeviceContext::DrawIndexedPrimitiveUP(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize,
                                              void const* pIndices, unsigned int iMinIndex, unsigned int iMaxIndex) {
  if (iDriverKind == GFXDevice::kDriverDirect3D9) {
    return DrawIndexed_D3D(iMode, iCount, iIndexSize, 0, pIndices, iMinIndex, iMaxIndex);
  }
  return iDriverKind == GFXDevice::kDriverOpenGL &&
         DrawIndexed_GL(iMode, iCount, iIndexSize, 0, pIndices, iMinIndex, iMaxIndex);
}

bool GFXDeviceContext::DrawPrimitive(unsigned int iMode, unsigned int iFirst, unsigned int iCount) {
  if (iDriverKind == GFXDevice::kDriverDirect3D9) return DrawPrimitive_D3D(iMode, iFirst, iCount);
  return iDriverKind == GFXDevice::kDriverOpenGL && DrawPrimitive_GL(iMode, iFirst, iCount);
}

// Does nothing under Direct3D 9, as does DisableStreams; code that runs on both back ends cannot
// count on either call having an effect there.
void GFXDeviceContext::SetupStreams() {
  if (iDriverKind == GFXDevice::kDriverOpenGL) SetupStreams_GL();
}

void GFXDeviceContext::DisableStreams() {
  if (iDriverKind == GFXDevice::kDriverOpenGL) DisableStreams_GL();
}

void GFXDeviceContext::EnablePrograms() {
  if (iDriverKind == GFXDevice::kDriverOpenGL) EnablePrograms_GL();
  if (iDriverKind == GFXDevice::kDriverDirect3D9) EnablePrograms_D3D();
}

void GFXDeviceContext::DisablePrograms() {
  if (iDriverKind == GFXDevice::kDriverOpenGL) DisablePrograms_GL();
  if (iDriverKind == GFXDevice::kDriverDirect3D9) DisablePrograms_D3D();
}

// The result 0 means either "uVPUnknown" or a name that was not found, so a caller can treat 0 as
// no parameter.
unsigned int GFXDeviceContext::GetVertexProgramParameterIndex(char const* pName) {
  return IndexOfName(kVertexParameterNames, pName);
}

// The inverse of the lookup above for listed names; an index out of range gives "uVPUnknown" and
// not null, so the result can be used as a string without a check.
char const* GFXDeviceContext::GetVertexProgramParameterName(unsigned int iIndex) {
  return NameAt(kVertexParameterNames, iIndex);
}

unsigned int GFXDeviceContext::GetFragmentProgramParameterIndex(char const* pName) {
  return IndexOfName(kFragmentParameterNames, pName);
}

char const* GFXDeviceContext::GetFragmentProgramParameterName(unsigned int iIndex) {
  return NameAt(kFragmentParameterNames, iIndex);
}

// A result of 0 does not show whether the name was found, since uFPTexture0 itself is at 0.
// Comparing the name returned for that index with the one asked for tells the two cases apart.
unsigned int GFXDeviceContext::GetFragmentProgramSamplerIndex(char const* pName) {
  return IndexOfName(kFragmentSamplerNames, pName);
}

char const* GFXDeviceContext::GetFragmentProgramSamplerName(unsigned int iIndex) {
  return NameAt(kFragmentSamplerNames, iIndex);
}

}  // namespace Veldra::EngineCore
