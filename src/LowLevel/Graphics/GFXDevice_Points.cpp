// Points drawn as screen-sized dots of one colour, straight from the caller's memory through
// OpenGL's immediate mode: the editor's markers, too few to be worth a vertex buffer. Other back ends
// have no immediate mode and draw nothing.

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"

namespace Veldra::EngineCore {

namespace {

using Context = GFXDeviceContext;

}  // namespace

bool GFXDevice::DrawPoints(void const* pFirst, unsigned int iCount, unsigned int iStride, GFXColor oColor,
                           unsigned int iSize) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!oGL.glBegin || !oGL.glEnd || !oGL.glVertex3f || !oGL.glPointSize) return false;
  SetupViewport();
  SetupRS();
  Context* pContext = Context::GetCurrent();
  if (!pContext) return true;
  for (unsigned int i = 0; i < oCaps.iTextureUnits && i < Context::kMaxStages; ++i) pContext->SetTexture(i, 0, true);
  pContext->SetRenderState(Context::kRSDepthTest, 1);
  pContext->SetRenderState(Context::kRSLighting, 0);
  pContext->SetRenderState(Context::kRSBlending, 0);
  pContext->SetRenderState(Context::kRSCulling, 0);
  pContext->SetRenderState(Context::kRSFog, 0);
  pContext->SetRenderState(Context::kRSCurrentColor, oColor.GetValue());
  pContext->ApplyState();
  oGL.glPointSize(static_cast<GLfloat>(iSize));
  oGL.glBegin(GL_POINTS);
  unsigned char const* p = static_cast<unsigned char const*>(pFirst);
  for (unsigned int i = 0; p && i < iCount; ++i, p += iStride) {
    float const* v = reinterpret_cast<float const*>(p);
    oGL.glVertex3f(v[0], v[1], v[2]);
  }
  oGL.glEnd();
  oGL.glPointSize(1.0f);
  return true;
}

}  // namespace Veldra::EngineCore
