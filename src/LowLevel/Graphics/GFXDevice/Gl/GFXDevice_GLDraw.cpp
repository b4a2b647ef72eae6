// The OpenGL draw of the device's current vertex and index sources.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore {

void GFXDevice::DrawPrimitives_GL() {
  GFXDeviceContext* pContext = GFXDeviceContext::GetCurrent();
  if (!pContext) return;
  pContext->ApplyState();
  if (!pVertexSource) return;
  static constexpr GLenum kModes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN,
                                      GL_LINES,     GL_LINE_STRIP,      GL_QUADS};
  if (ePrimitiveType >= sizeof(kModes) / sizeof(kModes[0])) {
    Log::Warning(kLogCategoryRendering, "Unsupported Primitive Type");
    return;
  }
  GLenum iMode = kModes[ePrimitiveType];
  if (pIndexSource) {
    unsigned char iIndexSize = pIndexSource->GetIndexSize();
    if (iIndexSize != 2 && iIndexSize != 4) {
      Log::Warning(kLogCategoryRendering, "Bad Index Size");
      return;
    }
    unsigned int iCount = pIndexSource->GetUsableIndexCount();
    if (pIndexSource->GetDeviceBuffer()) {
      pContext->DrawIndexedPrimitive(iMode, iCount, iIndexSize, pIndexSource->GetDeviceBuffer(),
                                     pIndexSource->GetIndexMin(), pIndexSource->GetIndexMax());
    } else if (pIndexSource->GetIndexData()) {
      pContext->DrawIndexedPrimitiveUP(iMode, iCount, iIndexSize, pIndexSource->GetIndexData(),
                                       pIndexSource->GetIndexMin(), pIndexSource->GetIndexMax());
    }
    return;
  }
  // A 2D shape draws only its own vertices of the shared ring. The ranges of the particle, trail,
  // grass and curve passes join here with those passes, and only for their own buffer: any other
  // source drawn while such a pass is open is drawn whole, not by a range of a buffer it is not.
  if (b2DRangeMode && pVertexSource == p2DRenderingBuffer) {
    if (i2DRangeEnd > i2DRangeFirst) pContext->DrawPrimitive(iMode, i2DRangeFirst, i2DRangeEnd - i2DRangeFirst);
    return;
  }
  if (pEffectRangeBuffer && pVertexSource == pEffectRangeBuffer) {
    if (iEffectRangeEnd > iEffectRangeFirst) {
      pContext->DrawPrimitive(iMode, iEffectRangeFirst, iEffectRangeEnd - iEffectRangeFirst);
    }
    return;
  }
  pContext->DrawPrimitive(iMode, 0, pVertexSource->GetUsableVertexCount());
}

}  // namespace Veldra::EngineCore
