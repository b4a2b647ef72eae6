// The OpenGL window render target: a window of the device's own (or the host's), its pixel format,
// its rendering context and the GL function table filled for it.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GFXDeviceGL_Detection.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Display.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {

namespace {

using Platform::GLWindowSystem;
using Platform::Window;

// RGBA with 8-bit channels, 24 depth bits, 8 stencil bits, no alpha, double buffered.
constexpr GLWindowSystem::PixelFormat kBasicFormat = {32, 0, 24, 8, 0, true};

constexpr char const kDashes[] = "--------------------------------------------";

// Failures answer null without a message of their own: Init says that the window could not be made.
GFXRenderTarget* Fail(GFXRenderTarget* pTarget) {
  if (pTarget) pTarget->Release();
  return nullptr;
}

}  // namespace

GFXRenderTarget* GFXDevice::CreateWindowRenderTarget_GL(unsigned short iX, unsigned short iY, unsigned short iWidth,
                                                        unsigned short iHeight, bool bFullScreen, bool bVisible,
                                                        unsigned char iMultiSampling, void* hParentWindow,
                                                        bool bSoftware) {
  bool bHardware = !bSoftware && GFXDeviceGL::DetectHardwareOpenGL(false);
  int iMultiSampleFormat = bHardware ? GFXDeviceGL::ChooseMultiSamplePixelFormat(iMultiSampling) : 0;

  GFXRenderTarget* pTarget = nullptr;
  GFXDeviceContext* pContext = nullptr;
  if (!NewObject(pTarget)) return nullptr;
  if (!NewObject(pContext)) return Fail(pTarget);
  pTarget->SetDeviceContext(pContext);
  pContext->SetDevice(this);
  pContext->SetSize(iWidth, iHeight);
  pTarget->SetPosition(iX, iY);
  GFXDeviceContext::SetDriverKind(kDriverOpenGL);
  pTarget->SetFullScreen(bFullScreen);
  pTarget->SetVisible(bVisible);
  pTarget->SetWindowParentWindow(hParentWindow);

  // The window takes its pixel format when it is made: the table and the format come first.
  GLFunctionTable::FillCoreEntryPoints(bHardware);
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  int iFormat = iMultiSampleFormat ? iMultiSampleFormat : oGL.ChoosePixelFormat(hParentWindow, &kBasicFormat);
  if (!iFormat || !oGL.SetPixelFormat(hParentWindow, iFormat, &kBasicFormat)) return Fail(pTarget);
  void* hWindow = hParentWindow;
  if (!hWindow) {
    hWindow = Window::CreateOpenGLWindow(0, 0, iWidth, iHeight);
    if (!hWindow) return Fail(pTarget);
    pTarget->SetWindow(hWindow);
    if (bFullScreen && !Platform::Display::EnterFullScreenMode(hWindow, iWidth, iHeight)) return Fail(pTarget);
  } else {
    pTarget->SetWindow(hWindow);
  }

  pContext->SetSurface(hWindow);
  void* hGLContext = oGL.wglCreateContext(hWindow);
  if (!hGLContext) return Fail(pTarget);
  pContext->SetGLContext(hGLContext);
  if (!oGL.wglMakeCurrent(hWindow, hGLContext)) return Fail(pTarget);
  GLFunctionTable::FillExtensionEntryPoints(bHardware);
  if (!GFXDeviceContext::MakeCurrent(pContext)) return Fail(pTarget);

  if (bVisible) {
    Window::Show(hWindow, true);
    Window::Activate(hWindow);
  } else {
    Window::Show(hWindow, false);
  }
  // A window made again without it does not keep the last window's multisampling.
  bUseMultiSampling = iMultiSampleFormat != 0;
  if (bUseMultiSampling) oGL.glEnable(GL_MULTISAMPLE_ARB);
  Log::Message(kLogCategoryRendering, kDashes);
  Log::MessageF(kLogCategoryRendering, "Created window render target : %dx%d", iWidth, iHeight);
  return pTarget;
}

}  // namespace Veldra::EngineCore
