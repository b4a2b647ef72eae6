// Shadow passes: the shadow slots and settings, and the receivers drawn a second time so that the
// shadow term multiplies what is on screen. A slot's map is read on the texture stage of its number
// at a projective coordinate: the stage's texture matrix (the slot's shadow matrix, which takes a
// receiver's object space to the map) applied to coordinates generated from the object position.
// The generation planes are given again for every receiver, so that they follow its model matrix.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

// DrawShadow counts up from this tag, reaching 37 when it sends four sampling offsets, so the
// custom tags have to stay consecutive.
constexpr unsigned char kCustomTag = 30;  // "uFPCustom0"; the others follow
constexpr unsigned char kLightDirTag = 6;  // "uFPLight0Dir"

// Coordinates generated from the position: identity planes, given under the receiver's model-view,
// give its object-space position.
constexpr float kIdentityPlanes[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

// Marks a stage state for sending again even when its value is unchanged.
void Resend(Context* pContext, unsigned int iStage, Context::StageState eState, unsigned int iValue,
            unsigned int iOther) {
  // The other value goes in first so that the context sees a change, and the wanted value is the
  // one left standing. iOther therefore has to differ from iValue, as 0 does from 1 for the
  // texture matrix.
  pContext->SetTextureStageState(iStage, eState, iOther);
  pContext->SetTextureStageState(iStage, eState, iValue);
}

// The later stages lose their textures.
void UnbindFrom(Context* pContext, unsigned int iFirst, unsigned int iUnits) {
  // Both limits apply, so a caller on the last stage can pass iStage + 1 and nothing happens.
  for (unsigned int i = iFirst; i < iUnits && i < Context::kMaxStages; ++i) pContext->SetTexture(i, 0, true);
}

// A slot's image on its stage: nothing is read outside it (the border), filtered as asked.
void BindSlotImage(Context* pContext, unsigned int iStage, unsigned int iTexture, bool bPowerOfTwo, bool bLinear) {
  pContext->SetTexture(iStage, iTexture, bPowerOfTwo);
  pContext->SetTextureStageState(iStage, Context::kTSAddressU, Context::kAddressBorder);
  pContext->SetTextureStageState(iStage, Context::kTSAddressV, Context::kAddressBorder);
  pContext->SetTextureStageState(iStage, Context::kTSMinFilter, bLinear ? Context::kMinLinear : Context::kMinNearest);
  pContext->SetTextureStageState(iStage, Context::kTSMagFilter, bLinear ? Context::kMagLinear : Context::kMagNearest);
}

// The stage's coordinates generated from the position (see kIdentityPlanes).
void GenerateFromPosition(Context* pContext, unsigned int iStage) {
  // OpenGL multiplies eye planes by the inverse of the model-view matrix in force when they are
  // given. With identity planes that inverse cancels the receiver's own transform, which is why
  // the planes must be given again after each change of model matrix.
  pContext->SetTexGenPlanes(iStage, kIdentityPlanes);
  pContext->SetTextureStageState(iStage, Context::kTSTexCoordGen, Context::kTexGenEyeLinear);
}

// The stage's colour is the texture's; its alpha the source's.
void SelectTexture(Context* pContext, unsigned int iStage, unsigned int iAlphaSource) {
  pContext->SetTextureStageState(iStage, Context::kTSColorOp, Context::kOpSelectArg1);
  pContext->SetTextureStageState(iStage, Context::kTSColorArg1, Context::kSourceTexture);
  pContext->SetTextureStageState(iStage, Context::kTSAlphaOp, Context::kOpSelectArg1);
  pContext->SetTextureStageState(iStage, Context::kTSAlphaArg1, iAlphaSource);
}

// The stage adds the shadow ambient colour, opaque, to its first argument: shadowed black lifted to
// the ambient colour.
void AddAmbient(Context* pContext, unsigned int iStage, unsigned int iArgument, GFXColor oAmbient) {
  oAmbient.Set(oAmbient.GetR(), oAmbient.GetG(), oAmbient.GetB(), 255);
  // The texture factor is one render state for the whole context, not one per stage, so every
  // stage that adds it gets the same colour.
  pContext->SetRenderState(Context::kRSTextureFactor, oAmbient.GetValue());
  // With an ambient level of 64, a black texel becomes 64 and keeps about a quarter of the screen
  // colour, while a white one saturates at 255 and leaves the screen as it was.
  pContext->SetTextureStageState(iStage, Context::kTSColorOp, Context::kOpAdd);
  pContext->SetTextureStageState(iStage, Context::kTSColorArg1, iArgument);
  pContext->SetTextureStageState(iStage, Context::kTSColorArg2, Context::kSourceTextureFactor);
  pContext->SetTextureStageState(iStage, Context::kTSAlphaOp, Context::kOpSelectArg1);
  pContext->SetTextureStageState(iStage, Context::kTSAlphaArg1, iArgument);
}

}  // namespace

// The slot number wraps at four, so 5 means slot 1. Replace a buffer that is still bound only
// after ReleaseShadowPBuffer or DrawShadowEnd: both unbind whatever the slot holds at that moment.
bool GFXDevice::SetShadowPBuffer(unsigned char iSlot, GFXPBuffer* pPBuffer) {
  RefCounter::SetHeld(apShadowPBuffers[iSlot & 3], pPBuffer);
  return true;
}

bool GFXDevice::SetShadowColorTexture(unsigned char iSlot, GFXTexture* pTexture) {
  RefCounter::SetHeld(apShadowColorTextures[iSlot & 3], pTexture);
  return true;
}

bool GFXDevice::SetShadowDepthTexture(unsigned char iSlot, GFXTexture* pTexture) {
  RefCounter::SetHeld(apShadowDepthTextures[iSlot & 3], pTexture);
  return true;
}

// Unbinds the buffer from its texture but leaves it in the slot. Clearing the flag keeps
// DrawShadowEnd from unbinding it a second time.
bool GFXDevice::ReleaseShadowPBuffer(unsigned char iSlot) {
  iSlot &= 3;
  if (apShadowPBuffers[iSlot] && abShadowPBufferBound[iSlot]) {
    apShadowPBuffers[iSlot]->UnBind();
    abShadowPBufferBound[iSlot] = false;
  }
  return true;
}

// Counts filled slots from slot 0 up to the first empty one. With slots 0 and 2 filled the result
// is 1 and slot 2 is not drawn, so slots must be filled without gaps.
unsigned int GFXDevice::GetShadowSlotsInUse() const {
  unsigned int n = 0;
  while (n < 4 && (apShadowPBuffers[n] || apShadowDepthTextures[n] || apShadowColorTextures[n])) ++n;
  return n;
}

// The states common to both kinds of shadow pass. The model matrix and the cull face are left out
// because they change with each receiver, and the texture stages are set up by the callers
// afterwards.
void GFXDevice::SetupShadowRenderStates() {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return;
  pContext->Reset();
  SetupViewport();
  pContext->SetProjectionMatrix(oProjMatrix);
  pContext->SetViewMatrix(oViewMatrix);
  pContext->SetRenderState(Context::kRSFillMode, Context::kFillSolid);
  pContext->SetRenderState(Context::kRSDepthBiasEnable, 1);
  // The receiver is drawn again at the depth it already has on screen. The negative bias pulls it
  // toward the viewer, so that rounding does not make parts of it fail the depth test.
  pContext->SetRenderStateF(Context::kRSDepthBias, -1.0f);
  pContext->SetRenderState(Context::kRSCulling, 1);
  pContext->SetRenderState(Context::kRSNormalize, 0);
  // The drawn colour multiplies what is on screen.
  pContext->SetRenderState(Context::kRSBlending, 1);
  // The result is source times zero plus screen times source: a drawn value of 0.25 turns a screen
  // value of 200 into 50, white changes nothing and black blackens.
  pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendZero);
  pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendSourceColor);
  pContext->SetRenderState(Context::kRSAlphaTest, 0);
  pContext->SetRenderStateF(Context::kRSAlphaRef, 0.0f);
  pContext->SetRenderState(Context::kRSDepthWrite, 0);
  pContext->SetRenderState(Context::kRSFog, 1);
  pContext->SetRenderStateF(Context::kRSFogDensity, aFogDensity[0]);
  // Fog acts on the drawn colour before the multiplication, so a distant receiver multiplies the
  // screen by something close to this colour. White would leave it unchanged there.
  pContext->SetRenderState(Context::kRSFogColor, oFogColor.GetValue());
  pContext->SetRenderState(Context::kRSLighting, 0);
  pContext->SetRenderState(Context::kRSShadeMode, Context::kShadeFlat);
  // Opaque black, with alpha in the low byte. Stages that take their alpha from the diffuse source
  // get 255 from it.
  pContext->SetRenderState(Context::kRSCurrentColor, 0x000000FFu);
}

bool GFXDevice::SetupShadowPBuffer(unsigned int iSlot, unsigned int iStage) {
  GFXPBuffer* pPBuffer = apShadowPBuffers[iSlot];
  bool const bBound = pPBuffer->BindColorToTexture();
  // Recorded before any return, so that the end of the pass unbinds exactly the buffers whose
  // binding succeeded. On failure the stage is left as it was.
  abShadowPBufferBound[iSlot] = bBound;
  if (!bBound) return false;
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  BindSlotImage(pContext, iStage, pPBuffer->GetDeviceContext()->GetPBufferTexture(), true, true);
  GenerateFromPosition(pContext, iStage);
  AddAmbient(pContext, iStage, Context::kSourceTexture, oShadowAmbient);
  UnbindFrom(pContext, iStage + 1, oCaps.iTextureUnits);
  return true;
}

bool GFXDevice::SetupShadowColorTexture(unsigned int iSlot, unsigned int iStage) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  GFXTexture* pTexture = apShadowColorTextures[iSlot];
  BindSlotImage(pContext, iStage, pTexture->GetDeviceTexture(), !pTexture->IsRectangle(), true);
  GenerateFromPosition(pContext, iStage);
  SelectTexture(pContext, iStage, Context::kSourceDiffuse);
  UnbindFrom(pContext, iStage + 1, oCaps.iTextureUnits);
  return true;
}

// Sets up a depth map, read unfiltered. With the fixed pipeline the stage itself compares depths
// and yields the shadow term, and a following stage, if there is one, adds the ambient colour.
// Without it the map is only bound, and the comparison is left to a fragment program.
bool GFXDevice::SetupShadowDepthTexture(unsigned int iSlot, unsigned int iStage) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  GFXTexture* pTexture = apShadowDepthTextures[iSlot];
  BindSlotImage(pContext, iStage, pTexture->GetDeviceTexture(), !pTexture->IsRectangle(), false);
  // Averaged depths belong to no surface: 0.2 and 0.8 would be compared as 0.5. Anisotropic
  // filtering is therefore off, as linear filtering is.
  pContext->SetTextureStageState(iStage, Context::kTSMaxAnisotropy, 1);
  unsigned int iLast = iStage;
  if (oCaps.Has(Caps::kFixedFunction)) {
    pContext->SetTextureStageState(iStage, Context::kTSDepthCompare, 1);
    GenerateFromPosition(pContext, iStage);
    SelectTexture(pContext, iStage, Context::kSourceDiffuse);
    // On the last stage there is no room for the addition, and the fixed pipeline's shadow stays
    // black.
    if (iStage + 1 < oCaps.iTextureUnits && iStage + 1 < Context::kMaxStages) {
      // The next stage lifts the shadowed black to the ambient colour.
      unsigned int const n = iStage + 1;
      GFXTexture* pDummy = pDummyTexture;
      // Neither argument of this stage reads the texture, but OpenGL skips a stage that has none
      // enabled, and the addition with it.
      pContext->SetTexture(n, pDummy ? pDummy->GetDeviceTexture() : 0, true);
      AddAmbient(pContext, n, Context::kSourceCurrent, oShadowAmbient);
      pContext->SetTextureStageState(n, Context::kTSAddressU, Context::kAddressClamp);
      pContext->SetTextureStageState(n, Context::kTSAddressV, Context::kAddressClamp);
      pContext->SetTextureStageState(n, Context::kTSMinFilter, Context::kMinNearest);
      pContext->SetTextureStageState(n, Context::kTSMagFilter, Context::kMagNearest);
      pContext->SetTextureStageState(n, Context::kTSTexCoordGen, Context::kTexGenNone);
      iLast = n;
    }
  }
  UnbindFrom(pContext, iLast + 1, oCaps.iTextureUnits);
  return true;
}

bool GFXDevice::DrawShadowBegin() {
  SetupShadowRenderStates();
  unsigned int const n = GetShadowSlotsInUse();
  // Ascending order matters. Each setup clears the stages above its own, and a depth slot may also
  // take the next stage for the ambient colour; the following slot then claims that stage. In
  // descending order the earlier work would be wiped. A pixel buffer takes precedence over a depth
  // texture, and that over a colour texture.
  for (unsigned int i = 0; i < n; ++i) {
    if (apShadowPBuffers[i]) {
      SetupShadowPBuffer(i, i);
    } else if (apShadowDepthTextures[i]) {
      SetupShadowDepthTexture(i, i);
    } else {
      SetupShadowColorTexture(i, i);
    }
  }
  iPassFlags |= kPassInShadow;
  return true;
}

// A mirroring model matrix reverses the winding, so the other face is culled: a scale of (-1, 1,
// 1) has determinant -1 and culls front faces.
void GFXDevice::SetupShadowCulling() {
  if (Context* pContext = Context::GetCurrent()) {
    pContext->SetRenderState(Context::kRSCullFace,
                             oModelMatrix.Determinant33() < 0.0f ? Context::kFaceFront : Context::kFaceBack);
  }
}

// Callers fill in the texture generation and matrix fields of oVPUConfig first. When this returns
// false they skip the receiver, yet still report success.
bool GFXDevice::SetupShadowVertexPipeline() {
  // The receiver's own skinned vertices: skinning the program cannot take runs on the processor here
  // as in the main draw, or the streams would read the skinning buffer's last range, another mesh's.
  if (!SetupVPU() || !SetupVPU2()) return false;
  // Receivers are drawn only under the device's fog, whose colour the receiver states use.
  return oVPUConfig.bFog != 0;
}

// Draws one receiver between DrawShadowBegin and DrawShadowEnd. It points each slot's stage at
// this receiver, picks a special fragment program by slot count and sampling settings, writes that
// program's parameters and draws. A skipped receiver also returns true, so the result does not
// tell whether anything was drawn.
bool GFXDevice::DrawShadow(bool bWithoutMaps, Vector3 const* pDirection, Vector3 const* pPosition, float fRange) {
  Context* pContext = Context::GetCurrent();
  if (pContext) pContext->SetModelMatrix(oModelMatrix);
  unsigned int const n = GetShadowSlotsInUse();
  for (unsigned int k = 0; k < n; ++k) {
    if (pContext) {
      pContext->SetTextureMatrix(k, aShadowMatrices[k]);
      // The values are the same for every receiver, so without a forced resend the new matrix and
      // generation planes could go unsent.
      Resend(pContext, k, Context::kTSTextureMatrix, 1, 0);
      Resend(pContext, k, Context::kTSTexCoordGen, Context::kTexGenEyeLinear, Context::kTexGenNone);
    }
    // In the vertex program key these two fields fill three bits from bit 9 + 3k, so slot 1
    // contributes 0x7000.
    oVPUConfig.aTexGen[k] = 3;
    oVPUConfig.aTexMatrix[k] = 1;
  }
  if (n == 0 && !bWithoutMaps) return true;
  SetupShadowCulling();
  if (!SetupShadowVertexPipeline()) return true;

  iLastShadowProgram = 0;
  if (bUseFragmentPrograms && !bWithoutMaps && n > 0) {
    GFXTexture const* pDepth0 = apShadowDepthTextures[0];
    // The sampling step in texture coordinates: a scale of 1 on a map 1024 wide gives about
    // 0.00098. Without a depth map in slot 0 it is 0, which rules out programs 35 and 36 below.
    float const fTexel = pDepth0 && pDepth0->GetWidth() ? fShadowPCFScale / static_cast<float>(pDepth0->GetWidth()) : 0.0f;
    // Each program from 30 to 36 has its normal-attenuating counterpart seven numbers higher.
    unsigned int const iAttenuation = bShadowNormalAttenuation ? 7 : 0;
    unsigned int iProgram = 0;
    if (n == 4) {
      // The creation is part of the test: if the eight-sample program is refused, the choice falls
      // to 35. With attenuation on, 43 is tried first and 42 is the fallback.
      if (fTexel > 1e-10f && iShadowPCFSamples == 8 && CreateSpecialFragmentProgram(36 + iAttenuation)) {
        iProgram = 36;
      } else if (fTexel > 1e-10f && (iShadowPCFSamples == 8 || iShadowPCFSamples == 4)) {
        iProgram = 35;
      } else {
        iProgram = 34;
      }
    } else if (n >= 2) {
      // Two slots give 32 and three give 33.
      iProgram = 30 + n;
    } else {
      iProgram = pPosition && fRange > 0.0f ? 31 : 30;
    }
    iProgram += iAttenuation;
    // The parameter layout depends on the program without its attenuation offset, so the tests
    // below use this number.
    unsigned int const iBase = iProgram - iAttenuation;
    if (pContext) {
      float const r = oShadowAmbient.GetR() / 255.0f, g = oShadowAmbient.GetG() / 255.0f,
                  b = oShadowAmbient.GetB() / 255.0f;
      pContext->SetFragmentProgramParameter(0, kCustomTag, r, g, b, 1.0f);
      float const fGap = fShadowClipDistance - fShadowFadeDistance;
      // The fade start and the reciprocal of the fade length: distances of 80 and 100 give 80 and
      // 0.05. Equal distances give 0 instead of a division by zero.
      float const fFade[4] = {fShadowFadeDistance, fGap != 0.0f ? 1.0f / fGap : 0.0f, 0.0f, 0.0f};
      unsigned int iLast = 1;
      // Programs for several slots take the split distances in register 1, which moves the fade to
      // register 2. iLast follows the last register used, because the light direction goes right
      // after it.
      if (iBase >= 32) {
        float const* s = afShadowSplitDistances;
        pContext->SetFragmentProgramParameter(1, kCustomTag + 1, s[0], s[1], s[2], s[3]);
        pContext->SetFragmentProgramParameter(2, kCustomTag + 2, fFade[0], fFade[1], fFade[2], fFade[3]);
        iLast = 2;
      } else {
        pContext->SetFragmentProgramParameter(1, kCustomTag + 1, fFade[0], fFade[1], fFade[2], fFade[3]);
        if (iBase == 31 && pPosition) {
          pContext->SetFragmentProgramParameter(2, kCustomTag + 2, pPosition->x, pPosition->y, pPosition->z, fRange);
          iLast = 2;
        }
      }
      if (iBase == 35 || iBase == 36) {
        float const fWidth = pDepth0 ? static_cast<float>(pDepth0->GetWidth()) : 0.0f;
        pContext->SetFragmentProgramParameter(3, kCustomTag + 3, fTexel, 2.0f, -1.0f, Math::InvIfNotNull(fWidth));
        static constexpr float kOffsets[4][4] = {{1, 1, 0, 0}, {-1, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0}};
        unsigned int const iOffsets = iBase == 36 ? 4 : 2;
        for (unsigned int i = 0; i < iOffsets; ++i) {
          pContext->SetFragmentProgramParameter(4 + i, static_cast<unsigned char>(kCustomTag + 4 + i), kOffsets[i][0],
                                                kOffsets[i][1], kOffsets[i][2], kOffsets[i][3]);
        }
        // Two offsets end at register 5 and four at register 7, so the light direction lands in 6
        // or 8.
        iLast = 3 + iOffsets;
      }
      if (iAttenuation && iBase != 31 && pDirection) {
        pContext->SetFragmentProgramParameter(iLast + 1, kLightDirTag, -pDirection->x, -pDirection->y, -pDirection->z,
                                              0.0f);
      }
    }
    unsigned int iID = 0;
    if (CreateSpecialFragmentProgram(iProgram)) iID = GetSpecialFragmentProgramDeviceID(iProgram);
    // A refused program can still be in the map under kFailedProgram, so the id is checked as
    // well. On failure iLastShadowProgram stays 0 and no fragment program is bound.
    if (iID != 0 && iID != kFailedProgram) iLastShadowProgram = iProgram;
    if (pContext) pContext->SetFragmentProgram(iLastShadowProgram ? iID : 0);
  } else if (pContext) {
    pContext->SetFragmentProgram(0);
  }
  DrawPrimitives();
  PostDrawCleanup();
  return true;
}

// Tests what the slots hold now, so they must not be changed between DrawShadowBegin and this
// call. Depth comparison is switched off so that later draws can read ordinary textures on these
// stages.
bool GFXDevice::DrawShadowEnd() {
  Context* pContext = Context::GetCurrent();
  for (unsigned int i = 0; i < 4; ++i) {
    if (apShadowPBuffers[i]) {
      if (abShadowPBufferBound[i]) apShadowPBuffers[i]->UnBind();
      abShadowPBufferBound[i] = false;
    } else if (apShadowDepthTextures[i] && pContext) {
      pContext->SetTextureStageState(i, Context::kTSDepthCompare, 0);
    }
  }
  iPassFlags &= static_cast<unsigned char>(~kPassInShadow);
  return true;
}

// Prepares a pass that reads one screen-space shadow image, the colour texture of slot 0. Without
// that texture it returns false before changing any state.
bool GFXDevice::DrawSoftShadowBegin() {
  GFXTexture* pTexture = apShadowColorTextures[0];
  if (!pTexture) return false;
  Matrix44 oBias;
  oBias.SetIdentity();
  if (!pTexture->IsRectangle()) {
    // Maps clip coordinates from -1..1 to 0..1: -1 * 0.5 + 0.5 is 0, and 1 * 0.5 + 0.5 is 1.
    oBias[0] = oBias[5] = oBias[12] = oBias[13] = 0.5f;
  } else {
    // Rectangle textures are addressed in texels. A quarter of the width as both scale and offset
    // spans half the target: for 1024 the factor is 256, and -1..1 becomes 0..512.
    float const w = pRenderTarget ? pRenderTarget->GetWidth() * 0.25f : 0.0f;
    float const h = pRenderTarget ? pRenderTarget->GetHeight() * 0.25f : 0.0f;
    oBias[0] = oBias[12] = w;
    oBias[5] = oBias[13] = h;
  }
  // The camera part is fixed here for the whole pass, and DrawSoftShadow appends each receiver's
  // model matrix. The view and projection must therefore not change before the pass ends.
  oSoftShadowMatrix = oBias * oProjMatrix * oViewMatrix;
  SetupShadowRenderStates();
  if (Context* pContext = Context::GetCurrent()) {
    pContext->SetTexture(0, pTexture->GetDeviceTexture(), !pTexture->IsRectangle());
    pContext->SetTextureStageState(0, Context::kTSAddressU, Context::kAddressClamp);
    pContext->SetTextureStageState(0, Context::kTSAddressV, Context::kAddressClamp);
    pContext->SetTextureStageState(0, Context::kTSMinFilter, Context::kMinLinear);
    pContext->SetTextureStageState(0, Context::kTSMagFilter, Context::kMagLinear);
    GenerateFromPosition(pContext, 0);
    SelectTexture(pContext, 0, Context::kSourceDiffuse);
    UnbindFrom(pContext, 1, oCaps.iTextureUnits);
  }
  iPassFlags |= kPassInShadow;
  return true;
}

// Draws one receiver with the image set up by DrawSoftShadowBegin. The combined matrix takes
// object space straight to the receiver's place on screen, so each pixel reads the shadow image at
// its own position.
bool GFXDevice::DrawSoftShadow() {
  Context* pContext = Context::GetCurrent();
  if (pContext) {
    pContext->SetModelMatrix(oModelMatrix);
    pContext->SetTextureMatrix(0, oSoftShadowMatrix * oModelMatrix);
    Resend(pContext, 0, Context::kTSTextureMatrix, 1, 0);
    Resend(pContext, 0, Context::kTSTexCoordGen, Context::kTexGenEyeLinear, Context::kTexGenNone);
  }
  oVPUConfig.aTexGen[0] = 3;
  oVPUConfig.aTexMatrix[0] = 1;
  SetupShadowCulling();
  if (!SetupShadowVertexPipeline()) return true;
  if (pContext) pContext->SetFragmentProgram(0);
  DrawPrimitives();
  PostDrawCleanup();
  return true;
}

bool GFXDevice::DrawSoftShadowEnd() {
  iPassFlags &= static_cast<unsigned char>(~kPassInShadow);
  return true;
}

}  // namespace Veldra::EngineCore
