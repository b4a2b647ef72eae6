// Full-screen effect passes: the chain's fixed state, the blend rule and the passes, each one quad
// from the 2D quad buffer drawn through a special program pair. Every pass of a chain starts from
// the geometry and matrices DrawSfxBegin set; a pass changes only programs, parameters, bound
// textures, blending and, for the colour pass, the colour states. Nothing is allocated per pass.

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

// A pass tags its parameter i with 30 + i, so the four slots of SfxPass take 30 to 33 and the ten
// parameters of the velocity blur take 30 to 39.
constexpr unsigned char kCustomTag = 30;  // the name index of "uFPCustom0"; the others follow
constexpr float kTwoPi = 6.2831855f;

// The lower bound is tested first and wins if the bounds cross. A NaN fails both comparisons and
// comes back unchanged.
float Clamp(float x, float lo, float hi) { return x <= lo ? lo : (x >= hi ? hi : x); }

}  // namespace

// What one program pass sets: its programs (the fragment one as its 2D number), its parameters and
// how it blends. A pass reads one image and blends by the factor it is given; its fragment
// parameters are set in turn from the first.
struct GFXDevice::SfxPass {
  // The image may be null here: DrawSfxProgramPass tests it. A method that reads the image's size
  // beforehand has to test it itself.
  SfxPass(GFXTexture* pImage, unsigned int iFragment, SfxBlendType eBlendType, float fBlendFactor)
      : pTexture(pImage), iFragmentProgram(iFragment), eBlend(eBlendType), fFactor(fBlendFactor) {}
  // Stores parameter i, which must be below 4 as nothing checks it. The count grows to the highest
  // index set plus one, so a slot skipped on the way is still sent, as zeros.
  void Fragment(unsigned int i, float x, float y, float z, float w) {
    float* p = aFragment[i];
    p[0] = x, p[1] = y, p[2] = z, p[3] = w;
    if (iFragmentCount < i + 1) iFragmentCount = i + 1;
  }
  // Vertex parameter 1 is (1, 1, 1, 1) rather than the usual coordinate scale.
  void UnitVertexScale() {
    // Passes with two images use this, since one vertex scale could not fit two images of
    // different sizes. They hand both sizes to the fragment program instead.
    bScaleVertex1 = false;
    for (float& f : aVertex[1]) f = 1.0f;
  }

  GFXTexture* pTexture = nullptr;
  // Null for a pass with one image; otherwise it is bound on unit 1 for the length of the draw.
  GFXTexture* pTexture2 = nullptr;
  // The blurs replace this with 1 or 2; the other passes built on this struct keep 5.
  unsigned int iVertexProgram = 5;
  // The number for 2D images. DrawSfxProgramPass adds 1 or 2 for rectangle images, so the numbers
  // just above it must belong to the same effect.
  unsigned int iFragmentProgram = 0;
  float aVertex[2][4] = {};
  bool bScaleVertex1 = true;  // vertex parameter 1 is the usual coordinate scale
  float aFragment[4][4] = {};
  unsigned int iFragmentCount = 0;
  SfxBlendType eBlend = kSfxBlendReplace;
  // Only compared with 1 in SetupSfxBlending to see whether blending can be off. The fragment
  // program gets its opacity separately, through a parameter.
  float fFactor = 1.0f;
};

// Puts the device into the fixed state that the passes rely on, and marks the chain as open until
// DrawSfxEnd. The passes set none of this again, so one drawn outside the pair would use whatever
// matrices and streams the last draw left.
bool GFXDevice::DrawSfxBegin() {
  Context* pContext = Context::GetCurrent();
  if (pContext) pContext->Reset();
  RemoveAllLights();

  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  SetViewMatrix(oIdentity, &oIdentity);
  Matrix44 oProjection;
  // With identity view and this projection, x and y in world space are already viewport
  // coordinates from -1 to 1.
  oProjection.CreateOrtho(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), -1.0f, 1.0f);
  SetProjMatrix(oProjection);
  // The unit square of the quad covers the viewport.
  Matrix44 oModel;
  // A quad corner at 0 lands at 0 * 2 - 1 = -1 and one at 1 lands at 1 * 2 - 1 = 1. The zero scale
  // flattens z, and elements 12 and 13 are the translation.
  oModel.CreateScale(2.0f, 2.0f, 0.0f);
  oModel[12] = -1.0f;
  oModel[13] = -1.0f;
  SetModelMatrix(oModel, &oIdentity);

  SetIndexSource(nullptr);
  SetVertexSource(p2DQuadBuffer);
  // Four vertices make the one quad that each pass draws as a triangle fan.
  if (p2DQuadBuffer) p2DQuadBuffer->SetUsableVertexCount(4);
  SetColorSource(nullptr);
  SetTangentSource(nullptr);
  SetupViewport();
  SetupRS();
  SetupVPU_Streams();

  // These states come after the viewport, render state and stream setup, so that the values
  // written here are the ones standing when the first pass draws.
  if (pContext) {
    pContext->SetRenderState(Context::kRSFillMode, Context::kFillSolid);
    pContext->SetRenderState(Context::kRSShadeMode, Context::kShadeSmooth);
    pContext->SetRenderState(Context::kRSAlphaTest, 0);
    pContext->SetRenderState(Context::kRSColorWrite, 1);
    pContext->SetRenderState(Context::kRSDepthTest, 0);
    pContext->SetRenderState(Context::kRSDepthWrite, 0);
    pContext->SetRenderState(Context::kRSLighting, 0);
    // Blending starts off, with the usual alpha factors in place. Each pass then makes its own
    // choice through SetupSfxBlending.
    pContext->SetRenderState(Context::kRSBlending, 0);
    pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
    pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendInvSourceAlpha);
    pContext->SetRenderState(Context::kRSCulling, 0);
    pContext->SetRenderState(Context::kRSFog, 0);
    pContext->SetRenderState(Context::kRSColorMaterial, 0);
    pContext->SetRenderState(Context::kRSNormalize, 0);
    pContext->SetRenderState(Context::kRSDepthBiasEnable, 0);
    // The device may report more units than the context keeps stages for, so the smaller count
    // bounds the loop.
    unsigned int const iUnits = oCaps.iTextureUnits < Context::kMaxStages ? oCaps.iTextureUnits : Context::kMaxStages;
    for (unsigned int i = 0; i < iUnits; ++i) {
      pContext->SetTexture(i, 0, true);
      // Clamping matters to passes that sample beside the pixel: at the image's border the outer
      // blur taps fall up to 2.75 texels outside, and would otherwise wrap round to the opposite
      // edge.
      pContext->SetTextureStageState(i, Context::kTSAddressU, Context::kAddressClamp);
      pContext->SetTextureStageState(i, Context::kTSAddressV, Context::kAddressClamp);
      // Linear filtering lets a tap between two texel centres return a mix of both, which the
      // fractional blur offsets depend on.
      pContext->SetTextureStageState(i, Context::kTSMinFilter, Context::kMinLinear);
      pContext->SetTextureStageState(i, Context::kTSMagFilter, Context::kMagLinear);
      pContext->SetTextureStageState(i, Context::kTSTextureMatrix, 0);
      pContext->SetTextureStageState(i, Context::kTSTexCoordGen, Context::kTexGenNone);
    }
  }
  iPassFlags |= kPassInEffect;
  return true;
}

// Closes the chain: drops the sources and the material, then cleans up. The effect flag is cleared
// last, so it is still set while PostDrawCleanup runs.
bool GFXDevice::DrawSfxEnd() {
  SetIndexSource(nullptr);
  SetVertexSource(nullptr);
  SetColorSource(nullptr);
  SetMaterial(nullptr);
  PostDrawCleanup();
  iPassFlags &= static_cast<unsigned char>(~kPassInEffect);
  return true;
}

// Turns a blend type into source and destination factors. The factor argument never reaches the
// blend unit: where source alpha is used, the weight is the alpha the pass outputs. Without a
// context nothing happens.
void GFXDevice::SetupSfxBlending(SfxBlendType eBlend, float fFactor) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return;
  unsigned int iSource = 0, iDest = 0;
  switch (eBlend) {
    case kSfxBlendReplace:
    case kSfxBlendAlpha:
      // At full strength both types simply overwrite the target, so blending is switched off.
      // Below that, with alpha 0.5, source 0.8 and target 0.4, replace gives 0.4 + 0 = 0.4 and
      // alpha gives 0.4 + 0.2 = 0.6.
      if (fFactor >= 1.0f) {
        pContext->SetRenderState(Context::kRSBlending, 0);
        return;
      }
      iSource = Context::kBlendSourceAlpha;
      iDest = eBlend == kSfxBlendReplace ? Context::kBlendZero : Context::kBlendInvSourceAlpha;
      break;
    // Source times zero plus target times source is the plain product of the two. The source alpha
    // has no part in it.
    case kSfxBlendModulate:
      iSource = Context::kBlendZero;
      iDest = Context::kBlendSourceColor;
      break;
    // The product is counted once from each side: source * target + target * source. A source of
    // 0.5 therefore leaves the target as it was, and brighter values lighten it.
    case kSfxBlendModulate2x:
      iSource = Context::kBlendDestColor;
      iDest = Context::kBlendSourceColor;
      break;
    case kSfxBlendAdd:
      iSource = Context::kBlendSourceAlpha;
      iDest = Context::kBlendOne;
      break;
    // An unknown type leaves blending as the previous pass set it.
    default: return;
  }
  pContext->SetRenderState(Context::kRSBlending, 1);
  pContext->SetRenderState(Context::kRSSourceBlend, iSource);
  pContext->SetRenderState(Context::kRSDestBlend, iDest);
}

namespace {

// Whether the effect programs read the texture as a 2D texture rather than a rectangle one. A
// texture of any size is made 2D on a device that takes such sizes, so it is also bound as 2D there:
// its own power-of-two flag would send it to the rectangle target it was never made for.
bool IsSfx2D(GFXTexture const* pTexture) { return !pTexture->IsRectangle(); }

// The seven-tap blur along one side, U (vertex program 1) or V (2): the taps' offsets in texels of
// that side, or in texture coordinates for a 2D texture, and their weights.
template <typename Pass>
void SetBlur3Taps(Pass& oPass, unsigned int iVertexProgram, float fSide, bool b2D, float fOpacity) {
  oPass.iVertexProgram = iVertexProgram;
  // A 2D texture is addressed from 0 to 1, so one texel is 1 / side: on a side of 256 the first
  // offset is 0.75 / 256, about 0.0029. A rectangle texture is addressed in texels and needs no
  // scaling.
  float const c = b2D ? Math::InvIfNotNull(fSide) : 1.0f;
  oPass.aVertex[0][0] = 0.75f * c;
  oPass.aVertex[0][1] = 1.75f * c;
  oPass.aVertex[0][2] = 2.75f * c;
  // One centre tap and three mirrored pairs: 0.3 + 2 * (0.2 + 0.1 + 0.05) = 1, so the blur keeps
  // the image's overall brightness. Change one weight and the others must make up for it.
  oPass.Fragment(0, 0.3f, 0.2f, 0.1f, 0.05f);
  oPass.Fragment(1, fOpacity, fOpacity, fOpacity, fOpacity);
}

}  // namespace

// Draws one pass from its description: picks the program variant, sends the parameters, binds the
// images, sets blending and draws the quad. It returns false before touching any state if the
// image is null or either kind of program is disabled.
bool GFXDevice::DrawSfxProgramPass(SfxPass const& oPass) {
  if (!oPass.pTexture) return false;
  if (!bUseVertexPrograms || !bUseFragmentPrograms) return false;
  bool const b2D = IsSfx2D(oPass.pTexture);
  // A missing second image counts as 2D, so it adds nothing to the program number.
  bool const b2D2 = !oPass.pTexture2 || IsSfx2D(oPass.pTexture2);
  // Each effect has one program per combination of texture targets. For saturation, base 16, two
  // 2D images give 16, a rectangle first image 17, a rectangle second image 18 and two rectangles
  // 19.
  unsigned int const iFragment = oPass.iFragmentProgram + (b2D ? 0 : 1) + (b2D2 ? 0 : 2);
  if (!SetupSpecialLinkedProgram(oPass.iVertexProgram, iFragment)) return false;

  Context* pContext = Context::GetCurrent();
  if (pContext) {
    // The quad's coordinates run from 0 to 1. A rectangle image of 640 by 480 needs them stretched
    // to 640 and 480, while a 2D image takes them as they are.
    float const aScale[4] = {b2D ? 1.0f : static_cast<float>(oPass.pTexture->GetWidth()),
                             b2D ? 1.0f : static_cast<float>(oPass.pTexture->GetHeight()), 1.0f, 1.0f};
    float const* p0 = oPass.aVertex[0];
    float const* p1 = oPass.bScaleVertex1 ? aScale : oPass.aVertex[1];
    pContext->SetVertexProgramParameter(0, p0[0], p0[1], p0[2], p0[3]);
    pContext->SetVertexProgramParameter(1, p1[0], p1[1], p1[2], p1[3]);
    // Only the parameters the pass has set are sent; higher ones keep the values of an earlier
    // pass.
    for (unsigned int i = 0; i < oPass.iFragmentCount; ++i) {
      float const* p = oPass.aFragment[i];
      pContext->SetFragmentProgramParameter(i, static_cast<unsigned char>(kCustomTag + i), p[0], p[1], p[2], p[3]);
    }
    pContext->SetTexture(0, oPass.pTexture->GetDeviceTexture(), !oPass.pTexture->IsRectangle());
    if (oPass.pTexture2) {
      pContext->SetTexture(1, oPass.pTexture2->GetDeviceTexture(), !oPass.pTexture2->IsRectangle());
    }
  }
  // Blending is set for each pass, as the pass before may have left it on with other factors.
  SetupSfxBlending(oPass.eBlend, oPass.fFactor);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives();
  // Unit 1 is released so that a following pass with one image does not inherit it. Unit 0 stays
  // bound until a later pass replaces it or clears it.
  if (oPass.pTexture2 && pContext) pContext->SetTexture(1, 0, true);
  return true;
}

// The tint goes in xyz and the opacity in w, the slot that most passes here use for the output's
// strength.
bool GFXDevice::DrawSfxMonochrome(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fRed, float fGreen,
                                  float fBlue) {
  SfxPass oPass(pTexture, 2, eBlend, fOpacity);
  oPass.Fragment(0, fRed, fGreen, fBlue, fOpacity);
  return DrawSfxProgramPass(oPass);
}

// The contrast doubles as the blend factor, so from 1 upwards the replace and alpha types draw
// with blending off.
bool GFXDevice::DrawSfxContrast(GFXTexture* pTexture, SfxBlendType eBlend, float fContrast) {
  SfxPass oPass(pTexture, 4, eBlend, fContrast);
  oPass.Fragment(0, 0.5f, 0.5f, 0.5f, 0.5f);
  oPass.Fragment(1, fContrast, fContrast, fContrast, fContrast);
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxLuminance(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity) {
  SfxPass oPass(pTexture, 0, eBlend, fOpacity);
  // The three weights sum to 1, so weighting a grey pixel by them returns its own level; green
  // counts most and blue least.
  oPass.Fragment(0, 0.299f, 0.587f, 0.114f, fOpacity);
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxSaturation(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, GFXTexture* pTexture2,
                                  float fWeight) {
  // Both images are tested here because their sizes are read below, before DrawSfxProgramPass does
  // its own test.
  if (!pTexture || !pTexture2) return false;
  SfxPass oPass(pTexture, 16, eBlend, fOpacity);
  oPass.pTexture2 = pTexture2;
  oPass.UnitVertexScale();
  oPass.Fragment(0, fWeight, fWeight, fWeight, fOpacity);
  oPass.Fragment(1, static_cast<float>(pTexture->GetWidth()), static_cast<float>(pTexture->GetHeight()),
                 static_cast<float>(pTexture2->GetWidth()), static_cast<float>(pTexture2->GetHeight()));
  return DrawSfxProgramPass(oPass);
}

// Blurs along the width only. A blur in both directions is this pass and DrawSfxBlur3V in turn,
// the second reading the result of the first: 14 samples a pixel in place of 49.
bool GFXDevice::DrawSfxBlur3U(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity) {
  if (!pTexture) return false;
  SfxPass oPass(pTexture, 6, eBlend, fOpacity);
  SetBlur3Taps(oPass, 1, static_cast<float>(pTexture->GetWidth()), IsSfx2D(pTexture), fOpacity);
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxBlur3V(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity) {
  if (!pTexture) return false;
  SfxPass oPass(pTexture, 6, eBlend, fOpacity);
  // The taps step along V, so their texel size comes from the height.
  SetBlur3Taps(oPass, 2, static_cast<float>(pTexture->GetHeight()), IsSfx2D(pTexture), fOpacity);
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxDepthBlend(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, GFXTexture* pDepth,
                                  float fNear, float fFar, float fRange, float fFocus) {
  if (!pTexture || !pDepth) return false;
  SfxPass oPass(pTexture, 20, eBlend, fOpacity);
  oPass.pTexture2 = pDepth;
  oPass.UnitVertexScale();
  oPass.Fragment(0, Math::InvIfNotNull(fRange), fRange, 0.0f, fOpacity);
  // The product 2f(1 - f) is 0.5 at a focus of 0.5, which gives an inverse of 2, and falls to zero
  // at a focus of 0 or 1, which is why the inverse is the guarded one.
  oPass.Fragment(1, Math::InvIfNotNull(2.0f * fFocus * (1.0f - fFocus)), fFocus, 1.0f, fOpacity);
  oPass.Fragment(2, static_cast<float>(pTexture->GetWidth()), static_cast<float>(pTexture->GetHeight()),
                 static_cast<float>(pDepth->GetWidth()), static_cast<float>(pDepth->GetHeight()));
  // A zero near or far clip would put infinities in the program's depth scale; it reads as 0.
  float const fNearFar = fNear * fFar;
  // This equals 1 / far - 1 / near. For near 1 and far 100 it is -99 / 100 = -0.99; then 1 / near
  // plus this scale times a depth of 1 gives 0.01, which is 1 / far.
  float const fDepthScale = Math::Abs(fNearFar) < Math::kEpsilon ? 0.0f : -(fFar - fNear) / fNearFar;
  oPass.Fragment(3, Math::InvIfNotNull(fNear), fDepthScale, Math::InvIfNotNull(fFar - fNear), 0.0f);
  return DrawSfxProgramPass(oPass);
}

bool GFXDevice::DrawSfxHiPass(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fThreshold,
                              float fSaturation) {
  SfxPass oPass(pTexture, 14, eBlend, fOpacity);
  oPass.Fragment(0, fThreshold, fThreshold, fThreshold, fOpacity);
  oPass.Fragment(1, 0.299f, 0.587f, 0.114f, fSaturation);
  return DrawSfxProgramPass(oPass);
}

// Unlike the other image passes, this one still draws on a device without programs, so the image
// test has to come before either path is chosen.
bool GFXDevice::DrawSfxByPass(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity) {
  if (!pTexture) return false;
  SfxPass oPass(pTexture, 12, eBlend, fOpacity);
  oPass.Fragment(0, 0.0f, 0.0f, 0.0f, fOpacity);
  if (bUseVertexPrograms && bUseFragmentPrograms) return DrawSfxProgramPass(oPass);
  // Without programs the image is drawn as it is; the parameters are still the pass's, for the
  // programs a later pass of the chain may bind.
  if (Context* pContext = Context::GetCurrent()) {
    bool const b2D = IsSfx2D(pTexture);
    pContext->SetVertexProgramParameter(0, 0.0f, 0.0f, 0.0f, 0.0f);
    // The same scale that DrawSfxProgramPass would send: 1 for a 2D image, the size in texels for
    // a rectangle one.
    pContext->SetVertexProgramParameter(1, b2D ? 1.0f : static_cast<float>(pTexture->GetWidth()),
                                        b2D ? 1.0f : static_cast<float>(pTexture->GetHeight()), 1.0f, 1.0f);
    pContext->SetFragmentProgramParameter(0, kCustomTag, 0.0f, 0.0f, 0.0f, fOpacity);
    pContext->SetTexture(0, pTexture->GetDeviceTexture(), !pTexture->IsRectangle());
  }
  SetupSfxBlending(eBlend, fOpacity);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives();
  return true;
}

// Fills the target with one colour and reads no image. The program path fails if the pair cannot
// be set up; otherwise the colour is drawn from the render states.
bool GFXDevice::DrawSfxColor(GFXColor oColor, SfxBlendType eBlend, float fFactor) {
  Context* pContext = Context::GetCurrent();
  if (bUseVertexPrograms && bUseFragmentPrograms) {
    if (!SetupSpecialLinkedProgram(5, 51)) return false;
    if (pContext) {
      pContext->SetVertexProgramParameter(0, 0.0f, 0.0f, 0.0f, 0.0f);
      pContext->SetVertexProgramParameter(1, 1.0f, 1.0f, 1.0f, 1.0f);
    }
  } else if (oCaps.Has(Caps::kTextureCombiners) && pContext) {
    // Unbinds programs left by an earlier draw, so that the fixed pipeline produces the colour.
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(0);
  }
  // The factor is already multiplied into the colour here, besides deciding below whether blending
  // may be switched off.
  GFXColor const oScaled = oColor * fFactor;
  if (pContext) {
    pContext->SetRenderState(Context::kRSCurrentColor, oScaled.GetValue());
    pContext->SetRenderState(Context::kRSEmissive, oScaled.GetValue());
    // Without this the image of the previous pass would still be bound on unit 0 during a plain
    // colour fill.
    pContext->SetTexture(0, 0, true);
  }
  SetupSfxBlending(eBlend, fFactor);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives();
  return true;
}

// Runs under OpenGL only and bypasses SfxPass, whose four slots cannot hold the ten parameters
// needed: the sizes, the constants and two matrices of four rows each.
bool GFXDevice::DrawSfxVelocityBlur(GFXTexture* pTexture, SfxBlendType eBlend, float fStrength, GFXTexture* pDepth,
                                    Matrix44 const& oFirst, Matrix44 const& oSecond) {
  if (eDriver != kDriverOpenGL || !pTexture || !pDepth) return false;
  // Numbers 24 to 27, chosen by the two texture targets in the same way as in DrawSfxProgramPass.
  unsigned int const iNumber = 24 + (IsSfx2D(pTexture) ? 0 : 1) + (IsSfx2D(pDepth) ? 0 : 2);
  if (!CreateSpecialFragmentProgram_GL(iNumber)) return false;
  Context* pContext = Context::GetCurrent();
  if (pContext) {
    // No vertex program is bound: the fixed vertex stage runs with the fragment program.
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(GetSpecialFragmentProgramDeviceID(iNumber));
    pContext->SetFragmentProgramParameter(0, kCustomTag, static_cast<float>(pTexture->GetWidth()),
                                          static_cast<float>(pTexture->GetHeight()),
                                          static_cast<float>(pDepth->GetWidth()),
                                          static_cast<float>(pDepth->GetHeight()));
    pContext->SetFragmentProgramParameter(1, kCustomTag + 1, fStrength * 0.5f / 7.0f, 0.5f, 1.0f, 2.0f);
    float const* m = oFirst;
    float const* n = oSecond;
    // Elements i, 4 + i, 8 + i and 12 + i form row i of a matrix stored by columns, so the program
    // can transform a point with four dot products. The first matrix fills parameters 2 to 5, the
    // second 6 to 9.
    for (unsigned int i = 0; i < 4; ++i) {
      pContext->SetFragmentProgramParameter(2 + i, static_cast<unsigned char>(kCustomTag + 2 + i), m[i], m[4 + i],
                                            m[8 + i], m[12 + i]);
      pContext->SetFragmentProgramParameter(6 + i, static_cast<unsigned char>(kCustomTag + 6 + i), n[i], n[4 + i],
                                            n[8 + i], n[12 + i]);
    }
    pContext->SetTexture(0, pTexture->GetDeviceTexture(), !pTexture->IsRectangle());
    pContext->SetTexture(1, pDepth->GetDeviceTexture(), !pDepth->IsRectangle());
  }
  // A constant factor of 1 means the replace and alpha types always overwrite; the strength acts
  // only inside the program.
  SetupSfxBlending(eBlend, 1.0f);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives_GL();
  if (pContext) pContext->SetTexture(1, 0, true);
  return true;
}

// Also limited to OpenGL. It distorts one image with a wave that moves with the device's animation
// time, using program 28 for a 2D image and 29 for a rectangle one.
bool GFXDevice::DrawSfxDistortion(GFXTexture* pTexture, SfxBlendType eBlend, float fOpacity, float fAmount,
                                  float fSpeed, float fFrequency) {
  if (eDriver != kDriverOpenGL || !pTexture) return false;
  bool const b2D = IsSfx2D(pTexture);
  unsigned int const iNumber = b2D ? 28 : 29;
  if (!CreateSpecialFragmentProgram_GL(iNumber)) return false;
  // Out-of-range arguments are pulled in rather than refused. The frequency keeps a floor of 0.1,
  // so it can be neither zero nor negative.
  fAmount = Clamp(fAmount, 0.0f, 1.0f);
  fSpeed = Clamp(fSpeed, 0.0f, 10.0f);
  fFrequency = Clamp(fFrequency, 0.1f, 1000.0f);
  Context* pContext = Context::GetCurrent();
  if (pContext) {
    pContext->SetVertexProgram(0);
    pContext->SetFragmentProgram(GetSpecialFragmentProgramDeviceID(iNumber));
    // The third value is a phase in radians, so the speed counts full turns per unit of fAnimTime:
    // at time 0.25 and speed 2 it is half a turn, about 3.14.
    pContext->SetFragmentProgramParameter(0, kCustomTag, fFrequency, fFrequency, fAnimTime * fSpeed * kTwoPi, fAmount);
    pContext->SetFragmentProgramParameter(1, kCustomTag + 1, 2.0f, -1.0f, 1.0f, 5.0f);
    pContext->SetFragmentProgramParameter(2, kCustomTag + 2, static_cast<float>(pTexture->GetWidth()),
                                          static_cast<float>(pTexture->GetHeight()), 0.0f, 0.0f);
    pContext->SetTexture(0, pTexture->GetDeviceTexture(), !pTexture->IsRectangle());
  }
  SetupSfxBlending(eBlend, fOpacity);
  SetPrimitiveType(kPrimitiveTriangleFan);
  DrawPrimitives_GL();
  // This pass binds nothing on unit 1, so it only has to clear a texture that was there before.
  if (pContext && pContext->GetStage(1).iTexture != 0) pContext->SetTexture(1, 0, true);
  return true;
}

}  // namespace Veldra::EngineCore
