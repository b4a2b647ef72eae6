// Grass drawing: each anchor becomes the unit quad (-0.5, 0, 0) (0.5, 0, 0) (0.5, 1, 0) (-0.5, 1, 0)
// placed by its matrix, in batches of the grass scratch buffer used as a ring (texture coordinates
// were written once, when the buffer was made, with the texture's first row at the ground). With a
// wind amplitude the top corners sway: special vertex program 0 does it when vertex programs are
// in use, the CPU otherwise.

#include <cmath>
#include <cstddef>
#include <cstring>

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXEntityAnchor.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;
using VB = GFXVertexBuffer;

// Draws grass in three steps that must come in order: DrawGrassBegin makes sure of the scratch
// buffer and sets the render states, DrawGrass fills and draws batches, and DrawGrassEnd lets go
// of the vertex sources. DrawGrass writes the vertices into a locked range, through WriteBlades
// for the float layout or its own lambda for fixed point, and draws each batch right after
// unlocking. The calls share pGrassBuffer and iGrassNextVertex, the ring position, which carries
// over from batch to batch. This constant is the size asked of CheckGrassBuffer.
constexpr unsigned int kGrassBufferSize = 65536;

// The unit quad's corners by the anchor's matrix, summed in the order Matrix44::TransformVector34
// sums them (x, then y, then the translation; the zero terms add nothing), so the blades land on the
// very same floats while the pass does two additions a corner instead of a whole transform.
inline float Corner(float fAcross, float fUp, float fAt) { return (fAcross + fUp) + fAt; }

// Elements 0 to 2 are the matrix's x axis, 4 to 6 its y axis and 12 to 14 the translation; the z
// axis is not read because the quad has z = 0. With unit axes and a translation of (10, 0, 5) the
// corners are (9.5, 0, 5), (10.5, 0, 5), (10.5, 1, 5) and (9.5, 1, 5).
inline void PlaceBlade(Matrix44 const& oMatrix, Vector3 (&C)[4]) {
  float const* e = oMatrix;
  float const hx = e[0] * 0.5f, hy = e[1] * 0.5f, hz = e[2] * 0.5f;
  float const lx = e[0] * -0.5f, ly = e[1] * -0.5f, lz = e[2] * -0.5f;
  C[0] = Vector3(lx + e[12], ly + e[13], lz + e[14]);
  C[1] = Vector3(hx + e[12], hy + e[13], hz + e[14]);
  C[2] = Vector3(Corner(hx, e[4], e[12]), Corner(hy, e[5], e[13]), Corner(hz, e[6], e[14]));
  C[3] = Vector3(Corner(lx, e[4], e[12]), Corner(ly, e[5], e[13]), Corner(lz, e[6], e[14]));
}

// The float layout's vertices written straight into the locked range: the anchor's colour bytes are
// made once for its four (or six) corners, and the texture coordinates stay as they were written.
void WriteBlades(GFXVertexBuffer* pBuffer, GFXEntityAnchor const* pAnchors, unsigned int n, unsigned int k,
                 bool bSwapped, bool bCPUWind, float fWindAmplitude, float fTime) {
  unsigned char* const pBase = pBuffer->GetLockedData(0);
  std::size_t const iStride = pBuffer->GetVertexSize();
  std::ptrdiff_t const iPosition = pBuffer->GetPositionOffset();
  std::ptrdiff_t const iColor = pBuffer->GetColorOffset();
  // Serves both vertex counts: the first four entries walk round the quad, and all six give the
  // triangles 0-1-2 and 3-0-2. The fixed-point path in DrawGrass writes the same order.
  static unsigned int const aCorners[6] = {0, 1, 2, 3, 0, 2};
  for (unsigned int j = 0; j < n; ++j) {
    GFXEntityAnchor const& A = pAnchors[j];
    Vector3 C[4];
    PlaceBlade(A.oMatrix, C);
    if (bCPUWind) GFXDevice::ApplyGrassWind(C[2], C[3], fWindAmplitude, fTime);
    GFXColor const c = A.oColor;
    // Red and blue change places when the vertex colours are stored as BGRA; green and alpha keep
    // their positions.
    unsigned char const aBytes[4] = {bSwapped ? c.GetB() : c.GetR(), c.GetG(), bSwapped ? c.GetR() : c.GetB(),
                                     c.GetA()};
    // Offsets count from the start of the locked range, not of the buffer: with six vertices a
    // blade, blade 2 begins at vertex 12 of the range.
    unsigned char* pVertex = pBase + std::size_t(j) * k * iStride;
    for (unsigned int v = 0; v < k; ++v, pVertex += iStride) {
      float const aPosition[3] = {C[aCorners[v]].x, C[aCorners[v]].y, C[aCorners[v]].z};
      std::memcpy(pVertex + iPosition, aPosition, sizeof aPosition);
      std::memcpy(pVertex + iColor, aBytes, sizeof aBytes);
    }
  }
}

}  // namespace

// Returns false when the buffer cannot be had, before any source is set or bGrassInProgress
// raised. The grass states are set after SetupRS, so that nothing it sets can replace them.
bool GFXDevice::DrawGrassBegin() {
  Context* pContext = Context::GetCurrent();
  if (pContext) pContext->Reset();
  if (!CheckGrassBuffer(kGrassBufferSize)) return false;
  SetIndexSource(nullptr);
  SetTangentSource(nullptr);
  SetVertexSource(pGrassBuffer);
  SetColorSource(pGrassBuffer);
  SetupViewport();
  SetupRS();
  SetupVPU_Streams();
  if (pContext) {
    pContext->SetRenderState(Context::kRSFillMode, Context::kFillSolid);
    pContext->SetRenderState(Context::kRSDepthTest, 1);
    pContext->SetRenderState(Context::kRSDepthWrite, 1);
    pContext->SetRenderState(Context::kRSLighting, 0);
    // Alpha testing works beside blending because depth writes are on: a rejected fragment writes
    // no depth, so the empty parts of a blade do not hide the grass behind it.
    pContext->SetRenderState(Context::kRSAlphaTest, 1);
    pContext->SetRenderState(Context::kRSBlending, 1);
    pContext->SetRenderState(Context::kRSSourceBlend, Context::kBlendSourceAlpha);
    pContext->SetRenderState(Context::kRSDestBlend, Context::kBlendInvSourceAlpha);
    pContext->SetRenderState(Context::kRSCulling, 0);
    // Flat shading loses nothing, as the corners of a blade share one colour.
    pContext->SetRenderState(Context::kRSShadeMode, Context::kShadeFlat);
    pContext->SetRenderState(Context::kRSNormalize, 0);
    pContext->SetRenderState(Context::kRSDepthBiasEnable, 0);
    if (oCaps.Has(Caps::kTextureCombiners)) {
      pContext->SetTextureStageState(0, Context::kTSColorOp, Context::kOpModulate);
      pContext->SetTextureStageState(0, Context::kTSColorArg1, Context::kSourceTexture);
      pContext->SetTextureStageState(0, Context::kTSColorArg2, Context::kSourceDiffuse);
      pContext->SetTextureStageState(0, Context::kTSAlphaOp, Context::kOpModulate);
      pContext->SetTextureStageState(0, Context::kTSAlphaArg1, Context::kSourceTexture);
      pContext->SetTextureStageState(0, Context::kTSAlphaArg2, Context::kSourceDiffuse);
      // Units above stage 0 are emptied so that a texture left there cannot mix into the blades.
      for (unsigned int i = 1; i < oCaps.iTextureUnits && i < Context::kMaxStages; ++i) pContext->SetTexture(i, 0, true);
    }
    // Clamping keeps filtering at the quad's edges from blending in texels of the opposite edge,
    // such as the ground row at the tips.
    pContext->SetTextureStageState(0, Context::kTSAddressU, Context::kAddressClamp);
    pContext->SetTextureStageState(0, Context::kTSAddressV, Context::kAddressClamp);
    pContext->SetTextureStageState(0, Context::kTSMinFilter, Context::kMinLinearMipNearest);
    pContext->SetTextureStageState(0, Context::kTSMagFilter, Context::kMagLinear);
    pContext->SetTextureStageState(0, Context::kTSTextureMatrix, 0);
    pContext->SetTextureStageState(0, Context::kTSTexCoordGen, Context::kTexGenNone);
  }
  // Only the batch count restarts; iGrassNextVertex is not touched here.
  iGrassBatchCount = 0;
  bGrassInProgress = true;
  return true;
}

// Each offset is added equally to x, y and z and never exceeds the amplitude in size. With
// amplitude 0.2, a corner at x = z = 0 and time pi/4, it is 0.2 * 0.7071 * 0.7071, about 0.1. Sine
// and cosine trade places between the corners, so they do not move as one.
void GFXDevice::ApplyGrassWind(Vector3& vCorner2, Vector3& vCorner3, float fAmplitude, float fTime) {
  float const d2 = fAmplitude * std::cos(vCorner2.x + fTime) * std::sin(vCorner2.z + fTime);
  float const d3 = fAmplitude * std::sin(vCorner3.x + fTime) * std::cos(vCorner3.z + fTime);
  vCorner2 += Vector3(d2, d2, d2);
  vCorner3 += Vector3(d3, d3, d3);
}

// Having nothing to draw counts as success: null anchors, a zero count or no buffer return true
// before any state changes.
bool GFXDevice::DrawGrass(GFXEntityAnchor const* pAnchors, unsigned int iCount, GFXTexture* pTexture, float fAlphaRef,
                          float fWindAmplitude, float fWindSpeed, unsigned char iFilteringMode) {
  GFXVertexBuffer* pBuffer = pGrassBuffer;
  if (!pAnchors || iCount == 0 || !pBuffer) return true;
  Context* pContext = Context::GetCurrent();
  SetupRS_Matrices();
  if (pContext) {
    // Without a texture the white dummy one: the blades show their colour alone.
    GFXTexture const* pBound = pTexture ? pTexture : pDummyTexture;
    pContext->SetTexture(0, pBound ? pBound->GetDeviceTexture() : 0, true);
    pContext->SetRenderStateF(Context::kRSAlphaRef, fAlphaRef);
    struct Filters {
      unsigned int iMin, iMag;
    };
    static Filters const aFilters[5] = {{Context::kMinNearestMipNearest, Context::kMagNearest},
                                        {Context::kMinLinearMipNearest, Context::kMagLinear},
                                        {Context::kMinLinearMipLinear, Context::kMagLinear},
                                        {Context::kMinNearest, Context::kMagNearest},
                                        {Context::kMinLinear, Context::kMagLinear}};
    // A mode of 5 or more would read past the table, so it leaves the filters already set.
    if (iFilteringMode < 5) {
      pContext->SetTextureStageState(0, Context::kTSMinFilter, aFilters[iFilteringMode].iMin);
      pContext->SetTextureStageState(0, Context::kTSMagFilter, aFilters[iFilteringMode].iMag);
    }
  }
  unsigned int const k = oCaps.Has(Caps::kQuads) ? 4 : 6;
  unsigned int const iCapacity = pBuffer->GetVertexCount();
  // Whole blades only: a capacity of 65536 vertices holds 16384 blades as quads, or 10922 as
  // triangle pairs with 4 vertices left over.
  unsigned int const iPerBatch = iCapacity / k;
  if (iPerBatch == 0) return true;
  float const t = GetAnimTime() * fWindSpeed;
  bool const bWind = fWindAmplitude > 0.0f;
  bool const bGPUWind = bWind && bUseVertexPrograms;
  bool const bCPUWind = bWind && !bUseVertexPrograms;
  bool const bFixed = pBuffer->UseFixedPointValues();
  auto Write = [&](unsigned int i, Vector3 const& p, GFXColor c) {
    if (bFixed) {
      pBuffer->SetPositionFixed(i, fixed32(p.x), fixed32(p.y), fixed32(p.z));
    } else {
      pBuffer->SetPosition(i, p.x, p.y, p.z);
    }
    WriteEffectColor(pBuffer, i, c);
  };
  for (unsigned int iDone = 0; iDone < iCount;) {
    unsigned int const n = iCount - iDone < iPerBatch ? iCount - iDone : iPerBatch;
    unsigned int iStart = iGrassNextVertex;
    bool bLocked;
    // Appends while the batch ends short of the capacity, promising not to touch vertices that
    // earlier draws may still read. With capacity 65536 and a start of 65000, 400 vertices fit,
    // but 536 would end exactly at the capacity and go to the other branch.
    if (iStart + n * k < iCapacity) {
      bLocked = pBuffer->Lock(VB::kLockModeWrite, iStart, n * k, VB::kLockOptionNoOverwrite);
    } else {
      iStart = 0;
      // Starting again at 0 would overwrite vertices still in use, so the old contents are
      // discarded instead.
      bLocked = pBuffer->Lock(VB::kLockModeWrite, 0, n * k, VB::kLockOptionDiscard);
    }
    if (bLocked) {
      if (bFixed) {
        for (unsigned int j = 0; j < n; ++j) {
          GFXEntityAnchor const& A = pAnchors[iDone + j];
          Vector3 C[4];
          PlaceBlade(A.oMatrix, C);
          if (bCPUWind) ApplyGrassWind(C[2], C[3], fWindAmplitude, t);
          unsigned int const v = j * k;
          for (int c = 0; c < 4; ++c) Write(v + c, C[c], A.oColor);
          if (k == 6) {
            Write(v + 4, C[0], A.oColor);
            Write(v + 5, C[2], A.oColor);
          }
        }
      } else {
        WriteBlades(pBuffer, pAnchors + iDone, n, k, oCaps.Has(Caps::kBGRAVertexColors), bCPUWind, fWindAmplitude, t);
      }
      pBuffer->Unlock();
      iGrassNextVertex = iStart + n * k;
      bool bProgram = false;
      if (bGPUWind && pContext) {
        VertexProgram const* pProgram = oSpecialVertexPrograms.Get(0);
        // The program is made on first need. If that fails, the batch is still drawn, but without
        // sway, because the CPU wind was not applied.
        if (!pProgram && CreateSpecialVertexProgram(0)) pProgram = oSpecialVertexPrograms.Get(0);
        if (pProgram) {
          // Passes the same time and amplitude that ApplyGrassWind would get on the CPU.
          pContext->SetVertexProgramParameter(0, t, fWindAmplitude, 0.0f, 1.0f);
          pContext->SetVertexProgramParameter(1, 1.0f, -0.16161616f, 0.0083333002f, -0.00019841f);
          pContext->SetVertexProgramParameter(2, -0.5f, 0.041666664f, -0.0013888889f, 0.000024801587f);
          pContext->SetVertexProgram(pProgram->iDeviceID);
          bProgram = true;
        }
      }
      if (!bProgram && pContext) pContext->SetVertexProgram(0);
      ++iGrassBatchCount;
      DrawEffectRange(pBuffer, iStart, iStart + n * k, k == 4 ? kPrimitiveQuads : kPrimitiveTriangleList);
    }
    // Advances even when the lock failed, so that batch is skipped and the loop still ends.
    iDone += n;
  }
  return true;
}

// Unbinds the wind program, which DrawGrass leaves set after its last batch, so that later draws
// do not run through it.
bool GFXDevice::DrawGrassEnd() {
  if (Context* pContext = Context::GetCurrent()) pContext->SetVertexProgram(0);
  SetVertexSource(nullptr);
  SetColorSource(nullptr);
  pEffectRangeBuffer = nullptr;
  bGrassInProgress = false;
  return true;
}

}  // namespace Veldra::EngineCore
