// Fuzz target of the vertex and index buffer records that mesh files carry: any bytes loaded as a
// vertex buffer record followed by an index buffer record, as a mesh subset keeps them, and as an index
// buffer record alone. Whatever loads is walked through every accessor of its layout, saved and loaded
// again, and must come back byte for byte; the whole-buffer operations then run over it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "LowLevel/Core/File.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

using namespace Veldra::EngineCore;

namespace {

void LoadStream(File& oFile, std::uint8_t const* data, std::size_t size) {
  if (size && !oFile.GetStream().AddData(static_cast<unsigned int>(size), data)) std::abort();
}

template <typename T>
void CheckRoundTrip(T& oBuffer) {
  File oSaved;
  if (!oBuffer.Save(oSaved)) return;
  T* pAgain = nullptr;
  if (!T::CreateEmpty(pAgain)) std::abort();
  oSaved.Goto(0);
  if (!pAgain->Load(oSaved)) std::abort();
  File oResaved;
  if (!pAgain->Save(oResaved) || oResaved.GetLength() != oSaved.GetLength() ||
      std::memcmp(oResaved.GetStream().GetDataAt(0), oSaved.GetStream().GetDataAt(0), oSaved.GetLength()) != 0) {
    std::abort();
  }
  pAgain->Release();
}

void Walk(GFXVertexBuffer& oBuffer) {
  if (!oBuffer.Lock(GFXVertexBuffer::kLockModeReadWrite, 0, 0)) return;
  float fSum = 0.0f;
  for (unsigned int i = 0; i < oBuffer.GetVertexCount(); ++i) {
    if (oBuffer.HasPositionInfos()) fSum += oBuffer.GetPosition(i)[2];
    if (oBuffer.HasNormalInfos()) fSum += oBuffer.GetNormal(i)[2];
    for (unsigned char iSet = 0; iSet < 3; ++iSet) {
      if (oBuffer.HasTexCoordInfos(iSet)) fSum += oBuffer.GetTexCoord(i, iSet)[1];
    }
    if (oBuffer.HasColorInfos()) fSum += oBuffer.GetColorRGBA(i).GetAF();
    if (oBuffer.HasSkinningInfos()) fSum += oBuffer.GetSkinningWeight(i, 3) + oBuffer.GetSkinningMatrixIndex(i, 3);
    if (oBuffer.HasTangentSpaceInfos()) oBuffer.SetTangent(i, 0.0f, 0.0f, 0.0f, fSum);
    if (i > 0) oBuffer.Compare(i - 1, i);
  }
  oBuffer.Unlock();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  File oFile;
  LoadStream(oFile, data, size);

  GFXVertexBuffer* pVertices = nullptr;
  GFXIndexBuffer* pIndices = nullptr;
  if (!GFXVertexBuffer::CreateEmpty(pVertices) || !GFXIndexBuffer::CreateEmpty(pIndices)) std::abort();
  if (pVertices->Load(oFile)) {
    Walk(*pVertices);
    CheckRoundTrip(*pVertices);
    bool bColor = false, bAlpha = false;
    pVertices->AnalyzeColorValues(bColor, bAlpha);
    pVertices->OptimizeSkinningData();
    pVertices->FlipTexCoords(true, true);
    pVertices->SetUseFixedPointValues(true);
    pVertices->SetUseFixedPointValues(false);
    pVertices->ChangeVertexFormat(GFXVertexBuffer::kVertexFormatTNP);
    if (pIndices->Load(oFile)) {
      CheckRoundTrip(*pIndices);
      pIndices->Optimize();
      CheckRoundTrip(*pIndices);
    }
  }
  GFXIndexBuffer* pAlone = nullptr;
  if (!GFXIndexBuffer::CreateEmpty(pAlone)) std::abort();
  oFile.Goto(0);
  if (pAlone->Load(oFile)) {
    CheckRoundTrip(*pAlone);
    unsigned int iOffset = 1;
    pAlone->CopyRange(pAlone, 0, pAlone->GetIndexCount() / 2, pAlone->GetIndexCount() / 2, &iOffset);
  }
  pAlone->Release();
  pIndices->Release();
  pVertices->Release();
  return 0;
}
