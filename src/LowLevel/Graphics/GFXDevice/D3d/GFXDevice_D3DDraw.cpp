// The Direct3D 9 draw of the device's current vertex and index sources, and the context's draw
// calls it ends in. Direct3D has no quads; the fixed-function vertex format comes from the vertex
// layout (layouts without one draw with FVF 0).

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/D3DObjectRegistry.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Platform/Direct3D9.h"

namespace Veldra::EngineCore {

namespace {

namespace D3D9 = Platform::D3D9;

// Maps a vertex layout to Direct3D's fixed-function format bits. The texture flags are not
// independent bits but a count of coordinate sets, so a layout with three sets uses kFVFTex3
// alone. Direct3D reads the parts in a fixed order, position, normal, diffuse, then texture
// coordinates, and the vertices must be stored that way.
unsigned int FVFOfFormat(unsigned char iFormat) {
  switch (iFormat) {
    case GFXVertexBuffer::kVertexFormatPNT: return D3D9::kFVFXYZ | D3D9::kFVFNormal | D3D9::kFVFTex1;
    case GFXVertexBuffer::kVertexFormatColor: return D3D9::kFVFDiffuse;
    case GFXVertexBuffer::kVertexFormatPC: return D3D9::kFVFXYZ | D3D9::kFVFDiffuse;
    case GFXVertexBuffer::kVertexFormatPCT: return D3D9::kFVFXYZ | D3D9::kFVFDiffuse | D3D9::kFVFTex1;
    case GFXVertexBuffer::kVertexFormatPNCT2:
      return D3D9::kFVFXYZ | D3D9::kFVFNormal | D3D9::kFVFDiffuse | D3D9::kFVFTex2;
    case GFXVertexBuffer::kVertexFormatPNCT3:
      return D3D9::kFVFXYZ | D3D9::kFVFNormal | D3D9::kFVFDiffuse | D3D9::kFVFTex3;
    case GFXVertexBuffer::kVertexFormatPNCT:
      return D3D9::kFVFXYZ | D3D9::kFVFNormal | D3D9::kFVFDiffuse | D3D9::kFVFTex1;
    case GFXVertexBuffer::kVertexFormatPT: return D3D9::kFVFXYZ | D3D9::kFVFTex1;
    default: return 0;
  }
}

// Direct3D draws by primitives while the engine counts vertices or indices. Leftovers are dropped:
// 10 in a triangle list give 3 triangles, 7 in a line list give 3 lines. A strip or fan of 6 gives
// 4 triangles. The guards on short strips stop the unsigned subtraction from wrapping to a huge
// count.
unsigned int PrimitiveCount(unsigned int iMode, unsigned int n) {
  switch (iMode) {
    case D3D9::kLineList: return n / 2;
    case D3D9::kLineStrip: return n ? n - 1 : 0;
    case D3D9::kTriangleList: return n / 3;
    case D3D9::kTriangleStrip:
    case D3D9::kTriangleFan: return n >= 2 ? n - 2 : 0;
    default: return n;
  }
}

}  // namespace

// Picks exactly one of four draws, in this order: indexed, the 2D buffer's range, the effect
// pass's range, or the whole source. Each branch returns, so the ranges have no effect once an
// index source is set. The state is applied before the vertex source is checked, so it reaches the
// context even when nothing is drawn.
void GFXDevice::DrawPrimitives_D3D() {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  if (!pContext) return;
  pContext->ApplyState();
  if (!pVertexSource) return;
  // Indexed by ePrimitiveType, so the order must follow that enumeration. The size test below
  // rejects values beyond the table before it is read.
  static constexpr unsigned int kModes[] = {D3D9::kTriangleList, D3D9::kTriangleStrip, D3D9::kTriangleFan,
                                            D3D9::kLineList, D3D9::kLineStrip};
  if (ePrimitiveType >= sizeof(kModes) / sizeof(kModes[0])) {
    Log::Warning(kLogCategoryRendering, "Unsupported Primitive Type");
    return;
  }
  unsigned int iMode = kModes[ePrimitiveType];
  // Skinning on the processor draws the skinned copy.
  GFXVertexBuffer const* pSource =
      bSkinningNeeded && !bSkinningInProgram && pSkinningBuffer ? pSkinningBuffer : pVertexSource;
  if (pIndexSource) {
    unsigned char iIndexSize = pIndexSource->GetIndexSize();
    if (iIndexSize != 2 && iIndexSize != 4) {
      Log::Warning(kLogCategoryRendering, "Bad Index Size");
      return;
    }
    pContext->SetFVF(FVFOfFormat(pSource->GetVertexFormat()));
    unsigned int iMin = pIndexSource->GetIndexMin();
    unsigned int iMax = pIndexSource->GetIndexMax();
    // All bits set means the highest index is not known. The last usable vertex stands in for it:
    // 100 vertices give 99, and an empty source gives 0 instead of wrapping.
    if (iMax == 0xFFFFFFFFu) {
      unsigned int iUsable = pVertexSource->GetUsableVertexCount();
      iMax = iUsable ? iUsable - 1 : 0;
    }
    unsigned int iCount = pIndexSource->GetUsableIndexCount();
    // A device buffer is preferred; indices in memory are the fallback. With neither, the call
    // ends without drawing.
    if (pIndexSource->GetDeviceBuffer()) {
      pContext->DrawIndexedPrimitive(iMode, iCount, iIndexSize, pIndexSource->GetDeviceBuffer(), iMin, iMax);
    } else if (pIndexSource->GetIndexData()) {
      pContext->DrawIndexedPrimitiveUP(iMode, iCount, iIndexSize, pIndexSource->GetIndexData(), iMin, iMax);
    }
    return;
  }
  if (b2DRangeMode && pVertexSource == p2DRenderingBuffer) {
    pContext->SetFVF(FVFOfFormat(p2DRenderingBuffer->GetVertexFormat()));
    // The end is exclusive: a range from 4 to 10 draws 6 vertices starting at vertex 4. An empty
    // or reversed range draws nothing, and the return keeps it from falling through to a draw of
    // the whole buffer.
    if (i2DRangeEnd > i2DRangeFirst) pContext->DrawPrimitive(iMode, i2DRangeFirst, i2DRangeEnd - i2DRangeFirst);
    return;
  }
  // An effect pass's range applies to its own buffer only: any other source is drawn whole.
  if (pEffectRangeBuffer && pVertexSource == pEffectRangeBuffer) {
    pContext->SetFVF(FVFOfFormat(pEffectRangeBuffer->GetVertexFormat()));
    if (iEffectRangeEnd > iEffectRangeFirst) {
      pContext->DrawPrimitive(iMode, iEffectRangeFirst, iEffectRangeEnd - iEffectRangeFirst);
    }
    return;
  }
  pContext->SetFVF(FVFOfFormat(pSource->GetVertexFormat()));
  pContext->DrawPrimitive(iMode, 0, pVertexSource->GetUsableVertexCount());
}

// Binds only the stages that have a program; an identifier of 0 leaves that stage as it is. The
// registry turns the engine's numbers into Direct3D shader objects.
void GFXDeviceContext::EnablePrograms_D3D() {
  if (!pD3DDevice) return;
  if (iVertexProgram) pD3DDevice->SetVertexShader(D3DObjectRegistry::FindVertexShader(iVertexProgram));
  if (iFragmentProgram) pD3DDevice->SetPixelShader(D3DObjectRegistry::FindPixelShader(iFragmentProgram));
}

// Tests the same identifiers as EnablePrograms_D3D, so they must not change between the two calls,
// or a shader would stay bound for later fixed-function draws.
void GFXDeviceContext::DisablePrograms_D3D() {
  if (!pD3DDevice) return;
  if (iVertexProgram) pD3DDevice->SetVertexShader(nullptr);
  if (iFragmentProgram) pD3DDevice->SetPixelShader(nullptr);
}

// Direct3D is given a single stream here, so one engine stream has to supply the address and
// stride of the whole vertex. Position is the usual choice; colour is taken only when it is in use
// and position is not.
GFXDeviceContext::Stream GFXDeviceContext::VertexStream_D3D() const {
  return IsStreamInUse(kStreamPosition) || !IsStreamInUse(kStreamColor) ? kStreamPosition : kStreamColor;
}

bool GFXDeviceContext::DrawIndexed_D3D(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize,
                                       unsigned int iBuffer, void const* pIndices, unsigned int iMinIndex,
                                       unsigned int iMaxIndex) {
  // The range is checked here because the inner call computes the vertex count by unsigned
  // subtraction.
  if (!pD3DDevice || iMaxIndex < iMinIndex) return false;
  EnablePrograms_D3D();
  // The draw proper is a separate method because it has several early returns; this way the
  // programs are unbound after each of them.
  bool bDrawn = DrawIndexedCall_D3D(iMode, iCount, iIndexSize, iBuffer, pIndices, iMinIndex, iMaxIndex);
  DisablePrograms_D3D();
  return bDrawn;
}

bool GFXDeviceContext::DrawIndexedCall_D3D(unsigned int iMode, unsigned int iCount, unsigned char iIndexSize,
                                           unsigned int iBuffer, void const* pIndices, unsigned int iMinIndex,
                                           unsigned int iMaxIndex) {
  Stream eStream = VertexStream_D3D();
  unsigned int iStride = aStreamStrides[eStream];
  // Both ends are included: indices 10 to 25 span 16 vertices.
  unsigned int iVertexCount = iMaxIndex - iMinIndex + 1;
  unsigned int iPrimitives = PrimitiveCount(iMode, iCount);
  unsigned int iIndexFormat = iIndexSize == 2 ? D3D9::kFormatIndex16 : D3D9::kFormatIndex32;
  D3D9::VertexBuffer* pVertices = D3DObjectRegistry::FindVertexBuffer(aStreamBuffers[eStream]);
  // The buffer path needs vertices and indices both in device buffers. Otherwise the draw falls
  // through to the path below, which needs both in memory and fails if either is missing.
  if (pVertices && iBuffer) {
    D3D9::IndexBuffer* pIndexBuffer = D3DObjectRegistry::FindIndexBuffer(iBuffer);
    // The zero stride has to be refused before the division below.
    if (!pIndexBuffer || !iStride) return false;
    pD3DDevice->SetStreamSource(0, pVertices, 0, iStride);
    pD3DDevice->SetIndices(pIndexBuffer);
    pD3DDevice->SetFVF(iFVF);
    // The stream's byte offset becomes a base vertex added to each index: offset 64 with a stride
    // of 32 gives 2. The index size is not passed, since the index buffer carries its own format.
    return pD3DDevice->DrawIndexedPrimitive(iMode, static_cast<int>(aStreamOffsets[eStream] / iStride), iMinIndex,
                                            iVertexCount, 0, iPrimitives) >= 0;
  }
  if (!pIndices || !apStreamData[eStream]) return false;
  pD3DDevice->SetFVF(iFVF);
  // The pointer is to vertex 0 of the stream, not to the lowest index used. Direct3D unbinds
  // stream 0 and the indices after such a call, which is why the buffer path binds both on every
  // draw.
  return pD3DDevice->DrawIndexedPrimitiveUP(iMode, iMinIndex, iVertexCount, iPrimitives, pIndices, iIndexFormat,
                                            static_cast<unsigned char const*>(apStreamData[eStream]) +
                                                aStreamOffsets[eStream],
                                            iStride) >= 0;
}

// Same bracket as DrawIndexed_D3D: the programs are bound only for the length of the draw, whether
// or not it succeeds.
bool GFXDeviceContext::DrawPrimitive_D3D(unsigned int iMode, unsigned int iFirst, unsigned int iCount) {
  if (!pD3DDevice) return false;
  EnablePrograms_D3D();
  bool bDrawn = DrawPrimitiveCall_D3D(iMode, iFirst, iCount);
  DisablePrograms_D3D();
  return bDrawn;
}

bool GFXDeviceContext::DrawPrimitiveCall_D3D(unsigned int iMode, unsigned int iFirst, unsigned int iCount) {
  Stream eStream = VertexStream_D3D();
  unsigned int iStride = aStreamStrides[eStream];
  unsigned int iPrimitives = PrimitiveCount(iMode, iCount);
  // A stream with no buffer in the registry is drawn from memory instead.
  if (D3D9::VertexBuffer* pVertices = D3DObjectRegistry::FindVertexBuffer(aStreamBuffers[eStream])) {
    pD3DDevice->SetStreamSource(0, pVertices, 0, iStride);
    pD3DDevice->SetFVF(iFVF);
    return pD3DDevice->DrawPrimitive(iMode, iFirst, iPrimitives) >= 0;
  }
  if (!apStreamData[eStream]) return false;
  pD3DDevice->SetFVF(iFVF);
  // There is no start vertex argument for memory draws, so the pointer is moved: first vertex 4
  // with a stride of 24 skips 96 bytes. The cast makes the product as wide as a pointer offset.
  return pD3DDevice->DrawPrimitiveUP(iMode, iPrimitives,
                                     static_cast<unsigned char const*>(apStreamData[eStream]) +
                                         static_cast<std::size_t>(iFirst) * iStride,
                                     iStride) >= 0;
}

}  // namespace Veldra::EngineCore
