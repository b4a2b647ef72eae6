// The OpenGL back end's part of the device's life cycle and its swap interval.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GFXDeviceGL_Detection.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Heap.h"

namespace Veldra::EngineCore {

namespace {

constexpr char const kDashes[] = "--------------------------------------------";

// The driver's per-frame blocks (a software renderer's run to tens of megabytes a frame) are taken
// from the heap and kept there between frames: given back and faulted in again each frame they cost
// more than drawing does, as much as ten times over.
constexpr unsigned int kHeapBlocksMappedFrom = 4u << 20;
constexpr unsigned int kHeapKeptFree = 64u << 20;

}  // namespace

bool GFXDevice::Init_GL(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char, bool,
                        void*, bool bCompatibility, bool) {
  Log::Message(kLogCategoryRendering, kDashes);
  Log::Message(kLogCategoryRendering, "Using OpenGL device driver");
  Log::Message(kLogCategoryRendering, kDashes);

  GFXDeviceContext* pContext = pRenderTarget ? pRenderTarget->GetDeviceContext() : nullptr;
  if (!pContext || !GFXDeviceGL::ProbeOpenGLCaps(oCaps, pContext->GetSurface(), bCompatibility)) {
    GFXDeviceContext::MakeCurrent(nullptr);
    RefCounter::SetHeld(pRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
    return false;
  }
  Platform::Heap::KeepFreedBlocks(kHeapBlocksMappedFrom, kHeapKeptFree);
  bUseVertexPrograms = oCaps.Has(Caps::kVertexPrograms);
  bUseFragmentPrograms = oCaps.Has(Caps::kFragmentPrograms);
  RefCounter::SetHeld(pDefaultRenderTarget, pRenderTarget);

  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  GLenum iQuality = oCaps.Has(Caps::kHardwareAcceleration) ? GL_NICEST : GL_FASTEST;
  for (GLenum iHint : {GL_PERSPECTIVE_CORRECTION_HINT, GL_POINT_SMOOTH_HINT, GL_LINE_SMOOTH_HINT,
                       GL_POLYGON_SMOOTH_HINT, GL_FOG_HINT}) {
    oGL.glHint(iHint, iQuality);
  }
  oGL.glFlush();
  oGL.glFinish();
  bInitialized = true;

  // A device left open here would look started to everyone while Init answers false: whatever of
  // these fails closes the back end again.
  if (!CreateDummyTexture() || !CreateDummyMaterial() || !Create2DQuadBuffer()) {
    Shutdown();
    return false;
  }
  return true;
}

bool GFXDevice::Shutdown_GL() {
  // What resources did not give back goes with the context it lives in.
  if (GFXDeviceContext::GetCurrent()) DestroyHardwareObjects_GL();
  return ShutdownBackEnd();
}

bool GFXDevice::ShutdownBackEnd() {
  GFXDeviceContext::MakeCurrent(nullptr);
  RefCounter::SetHeld(pRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
  RefCounter::SetHeld(pDefaultRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
  bInitialized = false;
  Log::Message(kLogCategoryRendering, "Graphic device shut down...");
  return true;
}

// Answers whether the interval was set: a window system without swap control, or one that refuses
// the interval, is not reported as having taken it.
bool GFXDevice::SetSwapInterval_GL(int iInterval) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  return oGL.wglSwapIntervalEXT && oGL.wglSwapIntervalEXT(iInterval);
}

}  // namespace Veldra::EngineCore
