// 2D drawing: the pass that opens and closes it, rectangles, rounded rectangles, ellipses and lines,
// and the full-screen colour fade. Every shape shares the 2D rendering buffer as a ring: a shape's
// vertices go behind the previous shape's under a no-overwrite lock, so the driver may still draw
// the earlier ones, and the ring starts again at vertex 0 under a discarding lock when they do not
// fit. The draw then takes only that shape's range (the range mode of the back end's draw).
//
// Colours: stage 0 multiplies the texture by the colour and doubles it, so textures are drawn at full
// brightness by a mid-grey colour; a device whose stages cannot double gets the colour doubled here.

#include <cmath>
#include <cstring>

#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXFont.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

// Tolerance below which an angle, crop or offset counts as zero, a scale as one, and a side of a
// rounded rectangle as empty.
constexpr float kEpsilon = 0.000001f;
constexpr unsigned int k2DBufferSize = 4096;
constexpr float kPi = 3.14159265358979f;

// Expects lo <= hi. Draw2DRoundRectangle sorts its texture bounds before calling it, because a
// negative texture scale would swap them.
float Clamp(float x, float lo, float hi) { return x < lo ? lo : (x > hi ? hi : x); }

// The colour bytes doubled with saturation, alpha kept.
GFXColor Doubled(GFXColor oColor) {
  // The product is taken in unsigned int, so it cannot wrap before the test: 100 becomes 200,
  // while 128 gives 256 and is held at 255.
  auto Double = [](unsigned int b) { return static_cast<unsigned char>(b * 2 > 255 ? 255 : b * 2); };
  GFXColor oOut;
  oOut.Set(Double(oColor.GetR()), Double(oColor.GetG()), Double(oColor.GetB()), oColor.GetA());
  return oOut;
}

// The box's texture window: visible edges and the texture coordinates at them.
struct TextureWindow {
  // Positions of the edges left after cropping, in the coordinates of the box corners.
  float fLeft, fRight, fBottom, fTop;
  // u at the left and right edge, v at the bottom and top edge, before any scaling to texels.
  float fUL, fUR, fVB, fVT;
};

// Crops are fractions of the box side, each cut from its own edge; note that the top crop comes
// before the bottom one in the parameters. Position and texture coordinate move together, so
// cropping cuts the picture instead of squeezing it. A box from x -1 to 1 with both x crops 0.25,
// offset 0 and scale 1 keeps -0.5 to 0.5 and shows u 0.25 to 0.75.
TextureWindow ComputeWindow(Vector2 const& oFirst, Vector2 const& oSecond, float fCropX0, float fCropX1,
                            float fCropY1, float fCropY0, float fOffsetU, float fOffsetV, float fScaleU, float fScaleV) {
  float const fW = oSecond.x - oFirst.x, fH = oSecond.y - oFirst.y;
  TextureWindow o;
  o.fLeft = oFirst.x + fW * fCropX0;
  o.fRight = oSecond.x - fW * fCropX1;
  o.fBottom = oFirst.y + fH * fCropY0;
  o.fTop = oSecond.y - fH * fCropY1;
  o.fUL = fOffsetU + fScaleU * fCropX0;
  o.fUR = fOffsetU + fScaleU * (1.0f - fCropX1);
  o.fVB = fOffsetV + fScaleV * fCropY0;
  o.fVT = fOffsetV + fScaleV * (1.0f - fCropY1);
  return o;
}

// Textures whose sides are not powers of two are addressed in texels.
Vector2 TexelScale(GFXTexture const* pTexture) {
  // An untextured shape or an ordinary texture keeps coordinates of 0 to 1, so callers can
  // multiply without a test of their own.
  if (!pTexture || !pTexture->IsRectangle()) return Vector2(1.0f, 1.0f);
  return Vector2(static_cast<float>(pTexture->GetWidth()), static_cast<float>(pTexture->GetHeight()));
}

}  // namespace

// Opens the pass by rebuilding the whole cached state from its defaults, so nothing of the 3D
// state set before can reach the shapes. False means that the rendering buffer or the special
// programs could not be had; range mode has not been switched on by then.
bool GFXDevice::Draw2DBegin(bool bKeepUnrotated) {
  // Comes before the cache reset, so the batch still ends under the state it was collected with.
  Draw2DBatchEnd();
  Context* pContext = Context::GetCurrent();
  // Reset also drops the cached matrices, streams and viewport, so the calls below that set these
  // up must stay after it.
  if (pContext) pContext->Reset();
  if (!Check2DRenderingBuffer(k2DBufferSize)) return false;
  RemoveAllLights();

  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  SetViewMatrix(oIdentity);
  Matrix44 oProjection;
  // Shape coordinates run from -1 to 1 on both axes over the whole viewport, whatever its size in
  // pixels. The vertices are written at z 0, in the middle of the depth range.
  oProjection.CreateOrtho(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), -1.0f, 1.0f);
  if (!bKeepUnrotated) {
    float fAngle = 0.0f;
    // The viewport rotation is in degrees and the matrix wants radians, so 90 becomes about
    // 1.5708. A rotation other than these three leaves the projection as it is.
    if (iViewportRotation == -90) fAngle = -kPi / 2.0f;
    else if (iViewportRotation == 90) fAngle = kPi / 2.0f;
    else if (iViewportRotation == 180) fAngle = kPi;
    if (fAngle != 0.0f) oProjection.Rotate(Quaternion().SetAngles(0.0f, 0.0f, fAngle));
  }
  SetProjMatrix(oProjection);

  SetIndexSource(nullptr);
  // Between shapes the ring buffer is the vertex source. Draw2DRectangle swaps in the quad buffer
  // for a moment and must put this one back.
  SetVertexSource(p2DRenderingBuffer);
  SetColorSource(nullptr);
  SetTangentSource(nullptr);
  SetupViewport();
  SetupRS();
  SetupVPU_Streams();
  // Without a context there is no state cache to fill, and the call still reports success.
  if (!pContext) return true;

  pContext->SetRenderState(Context::kRSFillMode, Context::kFillSolid);
  pContext->SetRenderState(Context::kRSShadeMode, Context::kShadeSmooth);
  pContext->SetRenderState(Context::kRSAlphaTest, 0);
  pContext->SetRenderStateF(Context::kRSAlphaRef, 0.0f);
  pContext->SetRenderState(Context::kRSColorWrite, 1);
  // All shapes lie at the same depth and cover each other in call order, so depth is neither
  // tested nor written.
  pContext->SetRenderState(Context::kRSDepthTest, 0);
  pContext->SetRenderState(Context::kRSDepthWrite, 0);
  pContext->SetRenderState(Context::kRSLighting, 0);
  // Ordinary alpha blending to begin with; Setup2DBlending changes it for each shape.
  pContext->SetRenderState(Context::kRSBlending, 1);
  pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
  pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendInvSourceAlpha);
  // A box whose corners are swapped on one axis has reversed winding, and would vanish with
  // culling on.
  pContext->SetRenderState(Context::kRSCulling, 0);
  pContext->SetRenderState(Context::kRSFog, 0);
  pContext->SetRenderState(Context::kRSColorMaterial, 0);
  pContext->SetRenderState(Context::kRSNormalize, 0);
  pContext->SetRenderState(Context::kRSDepthBiasEnable, 0);
  // Smooth lines belong to the pass only; Draw2DEnd turns them off again.
  pContext->SetRenderStateB(Context::kRSBLineSmooth, 1);

  if (!oCaps.Has(Caps::kFixedFunction)) {
    if (eDriver != kDriverOpenGL) return false;
    // The program pair for ordinary textures. Setup2DBlending links program 5 with 49, or with 50
    // for a rectangle texture.
    if (!CreateSpecialVertexProgram_GL(5) || !CreateSpecialFragmentProgram_GL(49)) return false;
  } else if (oCaps.Has(Caps::kTextureCombiners)) {
    // The colour comes from the texture factor, which Setup2DColor fills. Only the colour is
    // doubled: alpha uses the plain product, so an alpha byte of 128 over an opaque texel stays at
    // about 0.5.
    pContext->SetTextureStageState(0, Context::kTSColorOp, Context::kOpModulate2x);
    pContext->SetTextureStageState(0, Context::kTSColorArg1, Context::kSourceTexture);
    pContext->SetTextureStageState(0, Context::kTSColorArg2, Context::kSourceTextureFactor);
    pContext->SetTextureStageState(0, Context::kTSAlphaOp, Context::kOpModulate);
    pContext->SetTextureStageState(0, Context::kTSAlphaArg1, Context::kSourceTexture);
    pContext->SetTextureStageState(0, Context::kTSAlphaArg2, Context::kSourceTextureFactor);
    // Only stage 0 takes part by default; the multiplying blend mode binds stage 1 itself. The
    // loop is held to both the device's units and the size of the stage table.
    for (unsigned int i = 1; i < oCaps.iTextureUnits && i < Context::kMaxStages; ++i) pContext->SetTexture(i, 0, true);
  }
  pContext->SetTextureStageState(0, Context::kTSAddressU, Context::kAddressClamp);
  pContext->SetTextureStageState(0, Context::kTSAddressV, Context::kAddressClamp);
  pContext->SetTextureStageState(0, Context::kTSMinFilter, Context::kMinLinear);
  pContext->SetTextureStageState(0, Context::kTSMagFilter, Context::kMagLinear);
  // Vertices carry their final texture coordinates, already in texels where needed, so neither a
  // matrix nor generated coordinates may alter them.
  pContext->SetTextureStageState(0, Context::kTSTextureMatrix, 0);
  pContext->SetTextureStageState(0, Context::kTSTexCoordGen, Context::kTexGenNone);
  // Set last, after every step that can fail. From here on a draw takes the vertices from
  // i2DRangeFirst to i2DRangeEnd.
  b2DRangeMode = true;
  return true;
}

bool GFXDevice::Draw2DEnd() {
  // The batch must end while the 2D sources, smooth lines and range mode still hold.
  Draw2DBatchEnd();
  if (Context* pContext = Context::GetCurrent()) pContext->SetRenderStateB(Context::kRSBLineSmooth, 0);
  SetIndexSource(nullptr);
  SetVertexSource(nullptr);
  SetColorSource(nullptr);
  SetMaterial(nullptr);
  b2DRangeMode = false;
  PostDrawCleanup();
  return true;
}

// Fades by drawing one rectangle over the whole viewport in blend mode 0, giving colour * factor +
// frame * (1 - factor). A factor whose byte is 255 takes the opaque path of Setup2DBlending, and
// the colour simply replaces the frame. It answers true even when the pass cannot be opened.
bool GFXDevice::BlendColor(GFXColor oColor, float fFactor) {
  if (!Draw2DBegin(false)) return true;
  // Halved because the drawing doubles it again; without this any channel above 127 would
  // saturate.
  oColor *= 0.5f;
  // Alpha is set after the halving, so it holds the factor alone and not a scaled alpha of the
  // colour passed in.
  oColor.Set(oColor.GetR(), oColor.GetG(), oColor.GetB(), Math::FractionToByte(fFactor));
  Draw2DRectangle(Vector2(-1.0f, -1.0f), Vector2(1.0f, 1.0f), 0.0f, true, oColor, 0, nullptr, 0.0f, 0.0f, 0.0f, 0.0f,
                  0.0f, 0.0f, 1.0f, 1.0f, 1, 1, 1);
  Draw2DEnd();
  return true;
}

bool GFXDevice::SetDefaultFont(GFXFont* pFont) {
  RefCounter::SetHeld(pDefaultFont, pFont);
  return true;
}

// Shared steps -----------------------------------------------------------------------------------

Matrix44 GFXDevice::Compute2DModelMatrix(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle,
                                         Matrix44 const& oLocal) const {
  // Without a turn the box needs no matrix of its own, since its vertices are written at their
  // final position.
  if (std::fabs(fAngle) < kEpsilon) return oLocal;
  float const cx = (oFirst.x + oSecond.x) * 0.5f, cy = (oFirst.y + oSecond.y) * 0.5f;
  // Turned in on-screen proportions: x is brought to y's scale by the aspect (height over width).
  float const k = fViewportAspect;
  Matrix44 oToCentre, oSquash, oRotation, oStretch, oBack;
  oToCentre.CreateTranslation(-cx, -cy, 0.0f);
  // Example with an 800 by 600 viewport, k = 0.75: a point 0.3 right of the centre becomes 0.4,
  // and a quarter turn puts it 0.4 above. Both are 120 pixels (0.3 * 400 and 0.4 * 300), so the
  // shape is not distorted.
  oSquash.CreateScale(Math::InvIfNotNull(k), 1.0f, 1.0f);
  oRotation.CreateRotation(Quaternion().SetAngles(0.0f, 0.0f, fAngle));
  oStretch.CreateScale(k, 1.0f, 1.0f);
  oBack.CreateTranslation(cx, cy, 0.0f);
  // The product applies from right to left: the local matrix, centre to the origin, squash, turn,
  // stretch, and back to the centre. Turning before the centre is at the origin would swing the
  // box around the middle of the screen.
  return oBack * oStretch * oRotation * oSquash * oToCentre * oLocal;
}

void GFXDevice::Setup2DTexture(GFXTexture const* pTexture, unsigned char bClampU, unsigned char bClampV,
                               unsigned char bLinear) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return;
  // An untextured shape samples the white dummy texture, so the same stage setup yields its plain
  // colour.
  GFXTexture const* pBound = pTexture ? pTexture : pDummyTexture;
  // The flag is clear for a rectangle texture, which OpenGL binds to a target of its own. With no
  // texture at all, name 0 is bound as two-dimensional.
  pContext->SetTexture(0, pBound ? pBound->GetDeviceTexture() : 0, pBound ? !pBound->IsRectangle() : true);
  pContext->SetTextureStageState(0, Context::kTSAddressU, bClampU ? Context::kAddressClamp : Context::kAddressWrap);
  pContext->SetTextureStageState(0, Context::kTSAddressV, bClampV ? Context::kAddressClamp : Context::kAddressWrap);
  // Neither choice uses mipmaps, so a texture needs only its top level here.
  pContext->SetTextureStageState(0, Context::kTSMinFilter, bLinear ? Context::kMinLinear : Context::kMinNearest);
  pContext->SetTextureStageState(0, Context::kTSMagFilter, bLinear ? Context::kMagLinear : Context::kMagNearest);
}

// Chooses blend factors, stage 1 and, without fixed function, the programs for one shape. With
// bFullSetup clear it stops after the factors and answers true; otherwise false means the program
// pair could not be set up, and the shape must not be drawn.
bool GFXDevice::Setup2DBlending(GFXTexture const* pTexture, bool bFilled, GFXColor oColor, unsigned char iBlendMode,
                                bool bFullSetup) {
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  // Blending can be dropped only when every pixel is opaque. Outlines are excluded because
  // smoothed lines need blending for their partly covered edge pixels.
  if (bFullSetup && iBlendMode == 0 && bFilled && oColor.GetA() == 255 && (!pTexture || !pTexture->HasAlphaChannel())) {
    pContext->SetRenderState(Context::kRSBlending, 0);
    pContext->SetRenderState(Context::kRSAlphaTest, 0);
  } else {
    pContext->SetRenderState(Context::kRSBlending, 1);
    switch (iBlendMode) {
      case 0:
        pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
        pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendInvSourceAlpha);
        break;
      // Multiplies the frame by the shape: a shape value of 0.5 leaves half of the frame, white
      // leaves it unchanged.
      case 1:
        pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendZero);
        pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendSourceColor);
        break;
      // Adds the shape, weighted by its alpha, to the frame, which is kept in full.
      case 2:
        pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
        pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendOne);
        break;
      // An unknown mode keeps the factors set last, by an earlier shape or by Draw2DBegin.
      default: break;
    }
    if (!bFullSetup) return true;  // a line: the factors only
    if (oCaps.Has(Caps::kTextureCombiners)) {
      if (iBlendMode == 1) {
        // Modulation multiplies the frame by the shape: where the texture is transparent the shape
        // must be white, so stage 1 fades the colour to the (white) dummy texture by its alpha.
        pContext->SetTexture(1, pDummyTexture ? pDummyTexture->GetDeviceTexture() : 0, true);
        // The result is current * alpha + white * (1 - alpha). A colour of 0.4 with alpha 0.25
        // gives 0.1 + 0.75 = 0.85, and alpha 0 gives 1, which leaves the frame untouched. Alpha
        // itself passes through unchanged.
        pContext->SetTextureStageState(1, Context::kTSColorOp, Context::kOpInterpolate);
        pContext->SetTextureStageState(1, Context::kTSColorArg1, Context::kSourceCurrent);
        pContext->SetTextureStageState(1, Context::kTSColorArg2, Context::kSourceTexture);
        pContext->SetTextureStageState(1, Context::kTSColorArg0, Context::kSourceCurrent);
        pContext->SetTextureStageState(1, Context::kTSAlphaOp, Context::kOpSelectArg1);
        pContext->SetTextureStageState(1, Context::kTSAlphaArg1, Context::kSourceCurrent);
      } else {
        // Takes off the fade that an earlier multiplying shape may have left on stage 1.
        pContext->SetTexture(1, 0, true);
      }
    }
  }
  if (!oCaps.Has(Caps::kFixedFunction)) {
    bool const bRectangle = pTexture && pTexture->IsRectangle();
    // Rectangle textures need their own fragment program, since their coordinates arrive in
    // texels.
    if (!SetupSpecialLinkedProgram(5, bRectangle ? 50 : 49)) return false;
    pContext->SetVertexProgramParameter(0, 0.0f, 0.0f, 0.0f, 0.0f);
    pContext->SetVertexProgramParameter(1, 1.0f, 1.0f, 1.0f, 1.0f);
  }
  return true;
}

void GFXDevice::Setup2DColor(GFXColor oColor) {
  // Only fixed function with neither combiners nor fragment programs needs this. With combiners
  // stage 0 doubles already, and doing both would quadruple the colour. (64, 100, 200) becomes
  // (128, 200, 255).
  if (oCaps.Has(Caps::kFixedFunction) && !oCaps.Has(Caps::kTextureCombiners) && !oCaps.Has(Caps::kFragmentPrograms)) {
    oColor = Doubled(oColor);
  }
  Context* pContext = Context::GetCurrent();
  if (!pContext) return;
  // The colour goes to several states because the paths read different ones: the combiners take
  // the texture factor, while plain fixed function without lighting takes the current colour.
  pContext->SetRenderState(Context::kRSCurrentColor, oColor.GetValue());
  pContext->SetRenderState(Context::kRSEmissive, oColor.GetValue());
  pContext->SetRenderState(Context::kRSTextureFactor, oColor.GetValue());
}

// Common start of the filled and outlined shapes, to be called before their vertices are locked.
// Vertices are written unrotated; the model matrix set here does the turning. On false the callers
// give up without drawing.
bool GFXDevice::Setup2DShape(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, bool bFilled,
                             GFXColor oColor, unsigned char iBlendMode, GFXTexture const* pTexture,
                             unsigned char bClampU, unsigned char bClampV, unsigned char bLinear) {
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  SetModelMatrix(Compute2DModelMatrix(oFirst, oSecond, fAngle, oIdentity));
  SetupRS_Matrices();
  Setup2DTexture(pTexture, bClampU, bClampV, bLinear);
  if (!Setup2DBlending(pTexture, bFilled, oColor, iBlendMode, true)) return false;
  Setup2DColor(oColor);
  return true;
}

// Finds room for iCount vertices and locks it. iFirst receives the place in the buffer, which the
// caller hands on to Draw2DVertices, while Write2DVertex counts from 0 at the start of the locked
// range. A missing buffer, a count of zero or one larger than the buffer answers false.
bool GFXDevice::Lock2DVertices(unsigned int iCount, unsigned int& iFirst) {
  GFXVertexBuffer* pBuffer = p2DRenderingBuffer;
  if (!pBuffer || iCount == 0 || iCount > pBuffer->GetVertexCount()) return false;
  // The test is strict, so a range that would end exactly at the buffer's end also starts over:
  // with 4096 vertices, 4092 + 4 goes back to vertex 0. i2DRangeEnd moves only in Draw2DVertices,
  // so a failed lock uses up nothing.
  if (i2DRangeEnd + iCount < pBuffer->GetVertexCount()) {
    iFirst = i2DRangeEnd;
    return pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, iFirst, iCount, GFXVertexBuffer::kLockOptionNoOverwrite);
  }
  iFirst = 0;
  return pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, iCount, GFXVertexBuffer::kLockOptionDiscard);
}

// Valid only between Lock2DVertices and Draw2DVertices. Fixed-point buffers take converted values,
// so each caller can work in floats.
void GFXDevice::Write2DVertex(unsigned int i, float x, float y, float u, float v) {
  GFXVertexBuffer* pBuffer = p2DRenderingBuffer;
  if (pBuffer->UseFixedPointValues()) {
    pBuffer->SetPositionFixed(i, fixed32(x), fixed32(y), fixed32(0.0f));
    pBuffer->SetTexCoordFixed(i, 0, fixed32(u), fixed32(v));
  } else {
    pBuffer->SetPosition(i, x, y, 0.0f);
    pBuffer->SetTexCoord(i, 0, u, v);
  }
}

void GFXDevice::Draw2DVertices(unsigned int iFirst, unsigned int iCount, PrimitiveType eType) {
  // The buffer must be unlocked before the device draws from it.
  p2DRenderingBuffer->Unlock();
  i2DRangeFirst = iFirst;
  // Serves twice: as the end of this draw's range and as the first free vertex for the next lock.
  i2DRangeEnd = iFirst + iCount;
  SetPrimitiveType(eType);
  DrawPrimitives();
}

// Shapes -----------------------------------------------------------------------------------------

bool GFXDevice::Draw2DRectangle(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, bool bFilled,
                                GFXColor oColor, unsigned char iBlendMode, GFXTexture const* pTexture, float fCropX0,
                                float fCropX1, float fCropY1, float fCropY0, float fOffsetU, float fOffsetV,
                                float fScaleU, float fScaleV, unsigned char bClampU, unsigned char bClampV,
                                unsigned char bLinear) {
  // True when the unit square of the quad buffer can stand for the box: it covers the full texture
  // from 0 to 1, so any crop, offset, scale or texel addressing rules it out. So does an angle,
  // because that path replaces the turning model matrix.
  bool const bSimple = Math::IsNullEps(fAngle, kEpsilon) && Math::IsNullEps(fCropX0, kEpsilon) &&
                       Math::IsNullEps(fCropX1, kEpsilon) && Math::IsNullEps(fCropY1, kEpsilon) &&
                       Math::IsNullEps(fCropY0, kEpsilon) && Math::IsNullEps(fOffsetU, kEpsilon) &&
                       Math::IsNullEps(fOffsetV, kEpsilon) && Math::IsEqualEps(fScaleU, 1.0f, kEpsilon) &&
                       Math::IsEqualEps(fScaleV, 1.0f, kEpsilon) && (!pTexture || !pTexture->IsRectangle());
  // Only unrotated boxes can join the batch, as it takes finished positions. If the batch refuses,
  // what it holds is flushed first, so earlier rectangles stay beneath this one.
  if (b2DBatching) {
    if (Math::IsNullEps(fAngle, kEpsilon) &&
        Batch2DRectangle(oFirst, oSecond, bFilled, oColor, iBlendMode, pTexture, bSimple && p2DQuadBuffer, fCropX0, fCropX1, fCropY1,
                         fCropY0, fOffsetU, fOffsetV, fScaleU, fScaleV, bClampU, bClampV, bLinear)) {
      return true;
    }
    Draw2DBatchFlush();
  }
  if (!Setup2DShape(oFirst, oSecond, fAngle, bFilled, oColor, iBlendMode, pTexture, bClampU, bClampV, bLinear)) {
    return false;
  }
  // A filled box is a fan of four corners; an outline repeats the first corner as a fifth to close
  // the strip.
  unsigned int const iCount = bFilled ? 4 : 5;
  PrimitiveType const eType = bFilled ? kPrimitiveTriangleFan : kPrimitiveLineStrip;

  if (bSimple && p2DQuadBuffer) {
    // The unit square of the quad buffer scaled onto the box: no vertex is written.
    p2DQuadBuffer->SetUsableVertexCount(iCount);
    // The streams still point at the ring buffer, so they must be set up again for the new source.
    SetVertexSource(p2DQuadBuffer);
    SetupVPU_Streams();
    Matrix44 oBox;
    // Scaling acts before the translation, so (0, 0) lands on oFirst and (1, 1) on oSecond. For x
    // from -0.5 to 0.5 the scale is 1, and 1 * 1 - 0.5 = 0.5.
    oBox.CreateTranslation(oFirst.x, oFirst.y, 0.0f);
    oBox.Scale(oSecond.x - oFirst.x, oSecond.y - oFirst.y, 1.0f);
    SetModelMatrix(oBox);
    // Setup2DShape already sent its own model matrix, so the matrices have to go out again.
    SetupRS_Matrices();
    SetPrimitiveType(eType);
    DrawPrimitives();
    // The other shapes write to the ring buffer without selecting it, so it must be the source
    // again before returning.
    SetVertexSource(p2DRenderingBuffer);
    SetupVPU_Streams();
    return true;
  }

  unsigned int iFirst = 0;
  // A shape that finds no room is left out, yet the call succeeds; only a failed setup answers
  // false.
  if (!Lock2DVertices(iCount, iFirst)) return true;
  TextureWindow const o = ComputeWindow(oFirst, oSecond, fCropX0, fCropX1, fCropY1, fCropY0, fOffsetU, fOffsetV,
                                        fScaleU, fScaleV);
  Vector2 const oTexels = TexelScale(pTexture);
  // Counter-clockwise from the lower left for an upright box. On a rectangle texture 640 texels
  // wide, u 0.5 is written as 320.
  Write2DVertex(0, o.fLeft, o.fBottom, o.fUL * oTexels.x, o.fVB * oTexels.y);
  Write2DVertex(1, o.fRight, o.fBottom, o.fUR * oTexels.x, o.fVB * oTexels.y);
  Write2DVertex(2, o.fRight, o.fTop, o.fUR * oTexels.x, o.fVT * oTexels.y);
  Write2DVertex(3, o.fLeft, o.fTop, o.fUL * oTexels.x, o.fVT * oTexels.y);
  if (!bFilled) Write2DVertex(4, o.fLeft, o.fBottom, o.fUL * oTexels.x, o.fVB * oTexels.y);
  Draw2DVertices(iFirst, iCount, eType);
  return true;
}

// Builds the box as separate triangles or lines and offers it to the batch. The answer is that of
// Batch2DAdd; on false Draw2DRectangle draws the box by itself.
bool GFXDevice::Batch2DRectangle(Vector2 const& oFirst, Vector2 const& oSecond, bool bFilled, GFXColor oColor,
                                 unsigned char iBlendMode, GFXTexture const* pTexture, bool bSimple, float fCropX0,
                                 float fCropX1, float fCropY1, float fCropY0, float fOffsetU, float fOffsetV,
                                 float fScaleU, float fScaleV, unsigned char bClampU, unsigned char bClampV,
                                 unsigned char bLinear) {
  // The corners in the order of the single draw (a fan, or a loop of lines), then the primitive's.
  float aCorners[5][4];
  if (bSimple) {
    // Where the unit square under the box's matrix lands: the origin plus the scaled side, in the
    // float arithmetic of the transform.
    Matrix44 oBox;
    oBox.CreateTranslation(oFirst.x, oFirst.y, 0.0f);
    oBox.Scale(oSecond.x - oFirst.x, oSecond.y - oFirst.y, 1.0f);
    // Elements 0 and 5 hold the scale, 12 and 13 the translation.
    float const* e = oBox;
    float const xl = e[12], xr = e[0] + e[12], yb = e[13], yt = e[5] + e[13];
    float const aSquare[5][4] = {{xl, yb, 0, 0}, {xr, yb, 1, 0}, {xr, yt, 1, 1}, {xl, yt, 0, 1}, {xl, yb, 0, 0}};
    std::memcpy(aCorners, aSquare, sizeof aCorners);
  } else {
    TextureWindow const o = ComputeWindow(oFirst, oSecond, fCropX0, fCropX1, fCropY1, fCropY0, fOffsetU, fOffsetV,
                                          fScaleU, fScaleV);
    Vector2 const t = TexelScale(pTexture);
    float const aWindow[5][4] = {{o.fLeft, o.fBottom, o.fUL * t.x, o.fVB * t.y},
                                 {o.fRight, o.fBottom, o.fUR * t.x, o.fVB * t.y},
                                 {o.fRight, o.fTop, o.fUR * t.x, o.fVT * t.y},
                                 {o.fLeft, o.fTop, o.fUL * t.x, o.fVT * t.y},
                                 {o.fLeft, o.fBottom, o.fUL * t.x, o.fVB * t.y}};
    std::memcpy(aCorners, aWindow, sizeof aCorners);
  }
  // Fans and strips of different boxes cannot be joined in one draw, lists can. The fan 0 1 2 3
  // becomes the triangles 0 1 2 and 0 2 3.
  static constexpr unsigned int kFan[6] = {0, 1, 2, 0, 2, 3};
  // The four sides as pairs of corners; corner 4 repeats corner 0 and closes the outline.
  static constexpr unsigned int kLoop[8] = {0, 1, 1, 2, 2, 3, 3, 4};
  unsigned int const* pOrder = bFilled ? kFan : kLoop;
  unsigned int const iCount = bFilled ? 6 : 8;
  float aVertices[8][4];
  for (unsigned int i = 0; i < iCount; ++i) std::memcpy(aVertices[i], aCorners[pOrder[i]], sizeof aVertices[i]);
  // The same choice as in Setup2DTexture, so a box looks alike whether batched or drawn alone.
  unsigned int const iFilter = bLinear ? Context::kMinLinear : Context::kMinNearest;
  unsigned int const iMagFilter = bLinear ? Context::kMagLinear : Context::kMagNearest;
  return Batch2DAdd(pTexture, oColor, iBlendMode, bFilled, bClampU, bClampV, iFilter, iMagFilter,
                    bFilled ? kPrimitiveTriangleList : kPrimitiveLineList, &aVertices[0][0], iCount, 0.0f, 0.0f);
}


bool GFXDevice::Draw2DRoundRectangle(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, bool bFilled,
                                     GFXColor oColor, unsigned char iBlendMode, GFXTexture const* pTexture,
                                     float fCropX0, float fCropX1, float fCropY1, float fCropY0, float fOffsetU,
                                     float fOffsetV, float fScaleU, float fScaleV, unsigned char bClampU,
                                     unsigned char bClampV, unsigned char bLinear, float fRadius) {
  // This shape is not batched, so waiting rectangles must be drawn before it to keep the order.
  Draw2DBatchFlush();
  float const fW = oSecond.x - oFirst.x, fH = oSecond.y - oFirst.y;
  // An empty or reversed box draws nothing and counts as success. This also keeps the divisions by
  // fW and fH below away from zero.
  if (fW < kEpsilon || fH < kEpsilon) return true;
  if (!Setup2DShape(oFirst, oSecond, fAngle, bFilled, oColor, iBlendMode, pTexture, bClampU, bClampV, bLinear)) {
    return false;
  }

  // Radii in on-screen proportions: k turns a height into the width that looks as long.
  float const k = fViewportAspect;
  float const fHalf = (k * fW < fH ? k * fW : fH) * 0.5f;
  float rx, ry;
  // Either branch limits one radius and derives the other so that rx = k * ry, which makes the
  // corners look round. With k = 0.75 on 800 by 600, ry 0.2 gives rx 0.15, and both are 60 pixels.
  if (fW > fH) {
    ry = fRadius < fHalf ? fRadius : fHalf;
    rx = k * ry;
  } else {
    rx = k * fRadius < fHalf ? k * fRadius : fHalf;
    ry = rx * Math::InvIfNotNull(k);
  }
  // Four arcs of nine points and one closing point make 37; the filled form adds the centre of the
  // fan.
  unsigned int const iCount = bFilled ? 38 : 37;
  unsigned int iFirst = 0;
  if (!Lock2DVertices(iCount, iFirst)) return true;
  TextureWindow const o = ComputeWindow(oFirst, oSecond, fCropX0, fCropX1, fCropY1, fCropY0, fOffsetU, fOffsetV,
                                        fScaleU, fScaleV);
  Vector2 const oTexels = TexelScale(pTexture);
  // A negative texture scale makes the left u the larger one, so the bounds are sorted for Clamp.
  float const fUMin = o.fUL < o.fUR ? o.fUL : o.fUR, fUMax = o.fUL < o.fUR ? o.fUR : o.fUL;
  float const fVMin = o.fVB < o.fVT ? o.fVB : o.fVT, fVMax = o.fVB < o.fVT ? o.fVT : o.fVB;
  unsigned int iVertex = 0;
  // A point's texture coordinates come from where it is in the box before it is clamped into the
  // visible part.
  auto Put = [&](float x, float y) {
    // With the left quarter cropped, offset 0 and scale 1, a point a tenth into the box gets u
    // 0.1, raised to 0.25, just as its x moves to the visible left edge. Cropped points thus
    // collapse onto the edge, and the vertex count stays fixed.
    float const u = Clamp(fOffsetU + fScaleU * (x - oFirst.x) / fW, fUMin, fUMax);
    float const v = Clamp(fOffsetV + fScaleV * (y - oFirst.y) / fH, fVMin, fVMax);
    Write2DVertex(iVertex++, Clamp(x, o.fLeft, o.fRight), Clamp(y, o.fBottom, o.fTop), u * oTexels.x, v * oTexels.y);
  };
  if (bFilled) {
    // The centre is clamped too, so the fan stays inside the visible part even when a crop passes
    // the middle.
    float const cx = Clamp((oFirst.x + oSecond.x) * 0.5f, o.fLeft, o.fRight);
    float const cy = Clamp((oFirst.y + oSecond.y) * 0.5f, o.fBottom, o.fTop);
    float const u = Clamp(fOffsetU + fScaleU * 0.5f, fUMin, fUMax);
    float const v = Clamp(fOffsetV + fScaleV * 0.5f, fVMin, fVMax);
    Write2DVertex(iVertex++, cx, cy, u * oTexels.x, v * oTexels.y);
  }
  struct Arc {
    float cx, cy;
  };
  // Arc centres, inset by the radii: upper right, upper left, lower left, lower right.
  Arc const aArcs[4] = {{oSecond.x - rx, oSecond.y - ry},
                        {oFirst.x + rx, oSecond.y - ry},
                        {oFirst.x + rx, oFirst.y + ry},
                        {oSecond.x - rx, oFirst.y + ry}};
  for (unsigned int iArc = 0; iArc < 4; ++iArc) {
    for (unsigned int i = 0; i <= 8; ++i) {
      // Nine points from 0 to 90 degrees in steps of 11.25.
      float const fTheta = static_cast<float>(i) * kPi / 16.0f;
      // The cosine is taken as the sine a quarter turn further on. As the angle is at most half of
      // pi, the sum ends at about pi, and the wrap can only catch rounding at the last point.
      float fShifted = fTheta + kPi / 2.0f;
      if (fShifted > kPi) fShifted -= 2.0f * kPi;
      float const s = Math::FastSin(fTheta), c = Math::FastSin(fShifted);
      float dx = 0.0f, dy = 0.0f;
      // Turns the first quadrant's (c, s) by one quarter turn per arc. Each arc starts in the
      // direction where the one before ended, and the straight sides arise between their end
      // points.
      switch (iArc) {
        case 0: dx = c, dy = s; break;
        case 1: dx = -s, dy = c; break;
        case 2: dx = -c, dy = -s; break;
        default: dx = s, dy = -c; break;
      }
      Put(aArcs[iArc].cx + dx * rx, aArcs[iArc].cy + dy * ry);
    }
  }
  // Returns to the first point of the first arc, closing both fan and outline.
  Put(oSecond.x, oSecond.y - ry);
  Draw2DVertices(iFirst, iCount, bFilled ? kPrimitiveTriangleFan : kPrimitiveLineStrip);
  return true;
}

bool GFXDevice::Draw2DEllipsoid(Vector2 const& oFirst, Vector2 const& oSecond, float fAngle, bool bFilled,
                                GFXColor oColor, unsigned char iBlendMode, GFXTexture const* pTexture, float,
                                float, float, float, float fOffsetU, float fOffsetV, float fScaleU, float fScaleV,
                                unsigned char bClampU, unsigned char bClampV, unsigned char bLinear) {
  // Drawn at once, so waiting rectangles have to go out first. The unnamed crop parameters have no
  // effect on an ellipse.
  Draw2DBatchFlush();
  if (!Setup2DShape(oFirst, oSecond, fAngle, bFilled, oColor, iBlendMode, pTexture, bClampU, bClampV, bLinear)) {
    return false;
  }

  // The same for both forms: a centre and 33 rim points when filled, or 33 rim points and a
  // repeated first one.
  unsigned int const iCount = 34;
  unsigned int iFirst = 0;
  if (!Lock2DVertices(iCount, iFirst)) return true;
  float const cx = (oFirst.x + oSecond.x) * 0.5f, cy = (oFirst.y + oSecond.y) * 0.5f;
  float const rx = (oSecond.x - oFirst.x) * 0.5f, ry = (oSecond.y - oFirst.y) * 0.5f;
  Vector2 const oTexels = TexelScale(pTexture);
  unsigned int iVertex = 0;
  // One rim point, 32 steps to the full turn. The cosine and sine of -1 to 1 are mapped to 0 to 1
  // for the texture: the rightmost point, c = 1, gets u = offset + scale.
  auto Rim = [&](unsigned int i) {
    float const fTheta = static_cast<float>(i) * kPi / 16.0f;
    float const c = std::cos(fTheta), s = std::sin(fTheta);
    Write2DVertex(iVertex++, c * rx + cx, s * ry + cy, (fOffsetU + fScaleU * (c * 0.5f + 0.5f)) * oTexels.x,
                  (fOffsetV + fScaleV * (s * 0.5f + 0.5f)) * oTexels.y);
  };
  if (bFilled) {
    Write2DVertex(iVertex++, cx, cy, (fOffsetU + fScaleU * 0.5f) * oTexels.x, (fOffsetV + fScaleV * 0.5f) * oTexels.y);
    // Point 32 falls on point 0 again and closes the last triangle of the fan.
    for (unsigned int i = 0; i <= 32; ++i) Rim(i);
  } else {
    for (unsigned int i = 0; i <= 32; ++i) Rim(i);
    Rim(0);
  }
  Draw2DVertices(iFirst, iCount, bFilled ? kPrimitiveTriangleFan : kPrimitiveLineStrip);
  return true;
}

bool GFXDevice::Draw2DLine(Vector2 const& oFrom, Vector2 const& oTo, GFXColor oColor, unsigned char iBlendMode) {
  Draw2DBatchFlush();
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  // Both ends are given in viewport coordinates, so the matrix of an earlier shape must not apply.
  SetModelMatrix(oIdentity);
  SetupRS_Matrices();
  if (Context* pContext = Context::GetCurrent()) {
    // The white dummy texture leaves the line its plain colour; both ends therefore use texture
    // coordinate 0.
    pContext->SetTexture(0, pDummyTexture ? pDummyTexture->GetDeviceTexture() : 0, true);
  }
  // With the last argument false this sets only the blend factors and has no failing path, so its
  // answer is not tested.
  Setup2DBlending(nullptr, false, oColor, iBlendMode, false);
  Setup2DColor(oColor);
  unsigned int iFirst = 0;
  if (!Lock2DVertices(2, iFirst)) return true;
  Write2DVertex(0, oFrom.x, oFrom.y, 0.0f, 0.0f);
  Write2DVertex(1, oTo.x, oTo.y, 0.0f, 0.0f);
  Draw2DVertices(iFirst, 2, kPrimitiveLineList);
  return true;
}

}  // namespace Veldra::EngineCore
