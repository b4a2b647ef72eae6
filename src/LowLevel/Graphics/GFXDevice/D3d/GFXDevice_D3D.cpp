// The Direct3D 9 back end's part of the device's start and stop: the test of the library, the
// window render target with its Direct3D device, the capability probe, and the fixed answers of the
// members this back end does not have (framebuffer objects, render-to-texture, pixel buffers).

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/GFXDeviceD3D_Detection.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Direct3D9.h"
#include "Platform/Display.h"
#include "Platform/Window.h"

namespace Veldra::EngineCore {

namespace {

namespace D3D9 = Platform::D3D9;
using Caps = GFXDevice::Caps;

constexpr char const kDashes[] = "--------------------------------------------";

// Drops one reference, if there is one, and clears the caller's pointer through the reference
// parameter, so a second call on the same variable does nothing.
void ReleaseObject(D3D9::Unknown*& pObject) {
  if (pObject) pObject->Release();
  pObject = nullptr;
}

char const* YesNo(bool b) { return b ? "Yes" : "No"; }

// Shared way out of CreateWindowRenderTarget_D3D. It gives up the caller's reference to the
// half-built target and returns a null of the right type, so each failing step can be a single
// return statement. A null message fails without a log line, and a null target is accepted.
GFXRenderTarget* Fail(GFXRenderTarget* pTarget, char const* pWarning) {
  if (pTarget) pTarget->Release();
  if (pWarning) Log::Warning(kLogCategoryRendering, pWarning);
  return nullptr;
}

}  // namespace

namespace GFXDeviceD3D {

// Asks for the library again on each call, so DetectDirect3D9 and CreateWindowRenderTarget_D3D can
// both start with it without relying on each other. Each failed call logs the warning again.
bool LoadDirect3D9() {
  if (D3D9::LoadLibrary()) return true;
  Log::Warning(kLogCategoryRendering, "Direct3D 9 is not available on this system: drawing goes through OpenGL");
  return false;
}

// Kept apart from LoadDirect3D9 because the two failures weigh differently: without the library no
// target is made, while without the assembler CreateWindowRenderTarget_D3D only warns and goes on.
bool LoadD3DX9() {
  if (D3D9::LoadAssembler()) return true;
  Log::Warning(kLogCategoryRendering, "Direct3D 9's shader assembler is not available on this system");
  return false;
}

// Works on a temporary Direct3D object and creates no device or window, so it can run before a
// driver has been chosen.
bool DetectDirect3D9() {
  if (!LoadDirect3D9()) return false;
  D3D9::Direct3D* pObject = D3D9::Create(D3D9::kSDKVersion);
  if (!pObject) return false;
  // Direct3D results are signed codes in which negative means failure, hence the tests against 0
  // throughout this back end. The last argument is the windowed flag: full screen is asked first,
  // and windowed only if that passes.
  bool bResult = pObject->CheckDeviceType(0, D3D9::kDeviceHAL, D3D9::kFormatX8R8G8B8, D3D9::kFormatA8R8G8B8, false) >= 0 &&
                 pObject->CheckDeviceType(0, D3D9::kDeviceHAL, D3D9::kFormatX8R8G8B8, D3D9::kFormatA8R8G8B8, true) >= 0;
  // Reached whichever way the two checks went, so the temporary object is given back on success
  // and on refusal alike.
  pObject->Release();
  return bResult;
}

// Reaches the Direct3D object through the device rather than creating another one. GetDirect3D
// adds a reference, which must be released here once the checks are done. A null device or a
// failed lookup counts as no support.
bool CheckDXT1Support(D3D9::Device* pDevice) {
  D3D9::Direct3D* pObject = nullptr;
  if (!pDevice || pDevice->GetDirect3D(&pObject) < 0 || !pObject) return false;
  D3D9::DisplayMode oMode = {};
  // The display mode has to be read first because its format is an input to the texture check. If
  // the read fails, the && skips the check and the answer is no.
  bool bResult = pObject->GetAdapterDisplayMode(0, &oMode) >= 0 &&
                 pObject->CheckDeviceFormat(0, D3D9::kDeviceHAL, oMode.iFormat, 0, D3D9::kResourceTexture,
                                            D3D9::kFormatDXT1) >= 0;
  pObject->Release();
  return bResult;
}

// Works in three stages: read the adapter's identifier and caps, translate them into the engine's
// record, then log the result. Both reads finish before any field is filled, so a failed probe
// leaves nothing but zeros. Init_D3D calls it once the render target has its device, since the
// DXT1 and occlusion query answers need a live one.
bool ProbeDirect3D9Caps(Caps& oCaps, D3D9::Device* pDevice) {
  // Fields not assigned below keep this zero, and the capability flags not set below stay off, so
  // the record never carries values from an earlier probe.
  std::memset(&oCaps, 0, sizeof(oCaps));
  Log::Message(kLogCategoryRendering, kDashes);
  D3D9::Direct3D* pObject = nullptr;
  if (!pDevice || pDevice->GetDirect3D(&pObject) < 0 || !pObject) return false;
  D3D9::AdapterIdentifier oIdentifier = {};
  D3D9::Caps oD3DCaps = {};
  if (pObject->GetAdapterIdentifier(0, 0, &oIdentifier) < 0 ||
      pObject->GetDeviceCaps(0, D3D9::kDeviceHAL, &oD3DCaps) < 0) {
    // GetDirect3D added a reference above, so this early exit has to return it just as the normal
    // end does.
    pObject->Release();
    return false;
  }
  // The interface's texts are not trusted to end.
  oIdentifier.sDriver[sizeof(oIdentifier.sDriver) - 1] = 0;
  oIdentifier.sDescription[sizeof(oIdentifier.sDescription) - 1] = 0;
  Log::Message(kLogCategoryRendering, "D3D Vendor : Microsoft");
  Log::MessageF(kLogCategoryRendering, "D3D Device : %s", oIdentifier.sDescription);
  Log::MessageF(kLogCategoryRendering, "D3D Driver : %s", oIdentifier.sDriver);

  oCaps.iVendor = GFXDevice::kVendorMicrosoft;
  oCaps.iVersion = 90;
  // Capped at 8 units: a card reporting 16 gives 8, one reporting 4 gives 4.
  oCaps.iTextureUnits = oD3DCaps.iMaxSimultaneousTextures < 8 ? oD3DCaps.iMaxSimultaneousTextures : 8;
  // The engine keeps one size for both sides, so the smaller limit is taken. A limit of 4096 by
  // 2048 becomes 2048, which is valid in either direction.
  oCaps.iMaxTextureSize = oD3DCaps.iMaxTextureWidth < oD3DCaps.iMaxTextureHeight ? oD3DCaps.iMaxTextureWidth
                                                                                 : oD3DCaps.iMaxTextureHeight;
  oCaps.iMaxRectangleTextureSize = 0;
  // The Direct3D 9 caps have no separate limit for cube faces, so the two-dimensional limit is
  // reused.
  oCaps.iMaxCubeTextureSize = oCaps.iMaxTextureSize;
  int iPointSize = Math::FloatToInt(oD3DCaps.fMaxPointSize);
  // The field is unsigned. A negative size cast directly would turn into a huge limit, so anything
  // below 1 becomes 0.
  oCaps.iMaxPointSize = iPointSize > 0 ? static_cast<unsigned int>(iPointSize) : 0;
  oCaps.fMinLineWidth = 1.0f;
  oCaps.fMaxLineWidth = 1.0f;
  oCaps.iMaxLights = oD3DCaps.iMaxActiveLights;
  // A fixed answer, as are the line widths above: none of them is read from the device's caps.
  oCaps.iMaxDrawBuffers = 1;
  oCaps.iVertexStreams = oD3DCaps.iMaxStreams;
  oCaps.iMaxAnisotropy = oD3DCaps.iMaxAnisotropy;
  oCaps.iPreferred24BitFormat = 6;  // B8G8R8X8
  oCaps.iPreferred32BitFormat = 5;  // B8G8R8A8

  // The flags set to plain true are fixed for this back end; the others test one bit of the
  // matching caps word. Adding a flag means choosing between the two, since a flag left out reads
  // as unsupported.
  oCaps.Set(Caps::kFixedFunction, true);
  oCaps.Set(Caps::kMultitexture, true);
  // Takes and releases its own reference to the Direct3D object, so pObject here stays valid for
  // the rest of the probe.
  oCaps.Set(Caps::kCompressedTextures, CheckDXT1Support(pDevice));
  oCaps.Set(Caps::kBGRAPixels, true);
  oCaps.Set(Caps::kEdgeClamp, (oD3DCaps.iTextureAddressCaps & D3D9::kAddressCapsClamp) != 0);
  oCaps.Set(Caps::kBorderClamp, (oD3DCaps.iTextureAddressCaps & D3D9::kAddressCapsBorder) != 0);
  oCaps.Set(Caps::kMirroredRepeat, (oD3DCaps.iTextureAddressCaps & D3D9::kAddressCapsMirror) != 0);
  oCaps.Set(Caps::kMipmaps, (oD3DCaps.iTextureCaps & D3D9::kTextureCapsMipmap) != 0);
  oCaps.Set(Caps::kMipmapBias, (oD3DCaps.iRasterCaps & D3D9::kRasterCapsMipmapLODBias) != 0);
  oCaps.Set(Caps::kTextureProjection, true);
  oCaps.Set(Caps::kTextureAdd, (oD3DCaps.iTextureOpCaps & D3D9::kTextureOpCapsAdd) != 0);
  oCaps.Set(Caps::kTextureCombiners, (oD3DCaps.iTextureOpCaps & D3D9::kTextureOpCapsModulate) != 0);
  oCaps.Set(Caps::kBumpMapping, (oD3DCaps.iTextureOpCaps & D3D9::kTextureOpCapsBumpEnvMap) != 0);
  oCaps.Set(Caps::kAnisotropicFiltering, (oD3DCaps.iRasterCaps & D3D9::kRasterCapsAnisotropy) != 0);
  oCaps.Set(Caps::kSphereMapping, (oD3DCaps.iVertexProcessingCaps & D3D9::kVertexProcessingCapsTexGenSphereMap) != 0);
  oCaps.Set(Caps::kCubeTextures, (oD3DCaps.iTextureCaps & D3D9::kTextureCapsCubemap) != 0);
  oCaps.Set(Caps::kReserved33, true);
  D3D9::Query* pQuery = nullptr;
  // The query is made only to see whether it can be, and is released at once. Only the "not
  // available" code counts as lack of support; another failure, such as a shortage of memory,
  // still leaves the flag on.
  long iQueryResult = pDevice->CreateQuery(D3D9::kQueryOcclusion, &pQuery);
  if (pQuery) pQuery->Release();
  oCaps.Set(Caps::kOcclusionQueries, iQueryResult != D3D9::kNotAvailable);
  oCaps.Set(Caps::kHardwareAcceleration, true);
  oCaps.Set(Caps::kInterleavedInstanceBuffers, true);
  oCaps.Set(Caps::kNeitherATINorNVIDIA, true);
  oCaps.Set(Caps::kBGRAVertexColors, true);
  std::strncpy(oCaps.sDeviceName, oIdentifier.sDriver, 62);
  std::strncpy(oCaps.sDriverName, "Microsoft DirectX 9.0", 63);

  Log::Message(kLogCategoryRendering, kDashes);
  Log::Message(kLogCategoryRendering, "GPU Max Capabilities :");
  Log::Message(kLogCategoryRendering, kDashes);
  Log::MessageF(kLogCategoryRendering, "GPU Max Texture Units : %d ( 4 recommended ).", int(oCaps.iTextureUnits));
  Log::MessageF(kLogCategoryRendering, "GPU Max Hardware Lights : %d", int(oCaps.iMaxLights));
  Log::Message(kLogCategoryRendering, kDashes);
  Log::MessageF(kLogCategoryRendering, "GPU Max Texture Size : %d ( %d rectangles, %d cubemaps )",
                int(oCaps.iMaxTextureSize), int(oCaps.iMaxRectangleTextureSize), int(oCaps.iMaxCubeTextureSize));
  Log::MessageF(kLogCategoryRendering, "GPU Max Point Size : %d", int(oCaps.iMaxPointSize));
  Log::MessageF(kLogCategoryRendering, "GPU Min Line Width : %.2f", double(oCaps.fMinLineWidth));
  Log::MessageF(kLogCategoryRendering, "GPU Max Line Width : %.2f", double(oCaps.fMaxLineWidth));
  // Nothing above assigns the two element limits, so both lines print the 0 left by the memset.
  Log::MessageF(kLogCategoryRendering, "GPU Max Elements Vertices : %d", int(oCaps.iMaxElementsVertices));
  Log::MessageF(kLogCategoryRendering, "GPU Max Elements Indices : %d", int(oCaps.iMaxElementsIndices));
  Log::MessageF(kLogCategoryRendering, "GPU Max Vertex Streams : %d", int(oCaps.iVertexStreams));
  Log::Message(kLogCategoryRendering, kDashes);
  Log::MessageF(kLogCategoryRendering, "GPU Conformant SphereMap support : %s", YesNo(oCaps.Has(Caps::kSphereMapping)));
  Log::MessageF(kLogCategoryRendering, "GPU Occlusion Query support : %s", YesNo(oCaps.Has(Caps::kOcclusionQueries)));
  Log::MessageF(kLogCategoryRendering, "GPU Edge Clamp support : %s", YesNo(oCaps.Has(Caps::kEdgeClamp)));
  Log::MessageF(kLogCategoryRendering, "GPU Border Clamp support : %s", YesNo(oCaps.Has(Caps::kBorderClamp)));
  Log::Message(kLogCategoryRendering, kDashes);
  // A Direct3D shader version keeps the major number in bits 8 to 15 and the minor number in bits
  // 0 to 7, with a type marker above them. For 0xFFFE0300 the shift and masks give 3 and 0, logged
  // as 3.0.
  Log::MessageF(kLogCategoryRendering, "GPU Max Vertex Shader Version : %d.%d",
                int((oD3DCaps.iVertexShaderVersion >> 8) & 0xFF), int(oD3DCaps.iVertexShaderVersion & 0xFF));
  Log::MessageF(kLogCategoryRendering, "GPU Max Vertex Shader Constants : %d", int(oD3DCaps.iMaxVertexShaderConst));
  Log::Message(kLogCategoryRendering, kDashes);
  Log::MessageF(kLogCategoryRendering, "GPU Max Pixel Shader Version : %d.%d",
                int((oD3DCaps.iPixelShaderVersion >> 8) & 0xFF), int(oD3DCaps.iPixelShaderVersion & 0xFF));
  Log::Message(kLogCategoryRendering, kDashes);
  pObject->Release();
  return true;
}

}  // namespace GFXDeviceD3D

// Builds the target in dependent steps: target and context, window, display mode, Direct3D object,
// device, then making the context current. Every failure after the first allocation goes through
// Fail, so the caller gets either a complete target or null. The unnamed parameters are ignored by
// this back end.
GFXRenderTarget* GFXDevice::CreateWindowRenderTarget_D3D(unsigned short iX, unsigned short iY, unsigned short iWidth,
                                                         unsigned short iHeight, bool bFullScreen, bool bVisible,
                                                         unsigned char, void* hParentWindow, bool) {
  GFXRenderTarget* pTarget = nullptr;
  GFXDeviceContext* pContext = nullptr;
  if (!NewObject(pTarget)) return nullptr;
  if (!NewObject(pContext)) return Fail(pTarget, nullptr);
  pTarget->SetDeviceContext(pContext);
  pContext->SetDevice(this);
  pContext->SetSize(iWidth, iHeight);
  pTarget->SetPosition(iX, iY);
  GFXDeviceContext::SetDriverKind(kDriverDirect3D9);
  pTarget->SetFullScreen(bFullScreen);
  pTarget->SetVisible(bVisible);
  pTarget->SetWindowParentWindow(hParentWindow);
  void* hWindow = hParentWindow;
  // A window passed in by the caller is drawn into directly; one is created only when none was
  // given. The distinction matters again below, where only a window created here may switch the
  // display to full screen.
  if (!hWindow) {
    hWindow = Platform::Window::CreateOpenGLWindow(0, 0, iWidth, iHeight);
    if (!hWindow) return Fail(pTarget, nullptr);
  }
  pTarget->SetWindow(hWindow);
  // A window of its own goes full screen at its size; the display changes only once there is a window
  // to show on it, and the target owns it by then, so a failure takes it away again.
  if (!hParentWindow && bFullScreen && !Platform::Display::EnterFullScreenMode(hWindow, iWidth, iHeight)) {
    return Fail(pTarget, "Could not change display settings");
  }

  // LoadDirect3D9 logs its own warning, so a missing library leaves two lines in the log: the
  // cause, then the step that failed because of it.
  if (!GFXDeviceD3D::LoadDirect3D9()) return Fail(pTarget, "Could not initialize driver core");
  if (!GFXDeviceD3D::LoadD3DX9()) Log::Warning(kLogCategoryRendering, "Could not initialize driver extensions");
  D3D9::Direct3D* pObject = D3D9::Create(D3D9::kSDKVersion);
  if (!pObject) return Fail(pTarget, "Could not initialize D3D");
  D3D9::DisplayMode oMode = {};
  // Read after the possible switch to full screen above, so that the mode describes the display as
  // it is now. The back buffer takes its size from it.
  if (pObject->GetAdapterDisplayMode(0, &oMode) < 0) {
    pObject->Release();
    return Fail(pTarget, "Could not get adapter display mode");
  }
  D3D9::PresentParameters oParameters = {};
  // The back buffer has the size of the display, not of the window. An 800 by 600 window on a 1920
  // by 1080 desktop gets a 1920 by 1080 back buffer, which Direct3D scales to the window when
  // presenting.
  oParameters.iBackBufferWidth = oMode.iWidth;
  oParameters.iBackBufferHeight = oMode.iHeight;
  oParameters.iBackBufferFormat = D3D9::kFormatA8R8G8B8;
  oParameters.iBackBufferCount = 1;
  oParameters.iSwapEffect = D3D9::kSwapEffectCopy;
  oParameters.hDeviceWindow = hWindow;
  oParameters.bWindowed = !bFullScreen;
  oParameters.bEnableAutoDepthStencil = true;
  oParameters.iAutoDepthStencilFormat = D3D9::kFormatD24S8;
  oParameters.iPresentationInterval = D3D9::kPresentIntervalDefault;

  struct Behaviour {
    unsigned int iFlags;
    char const* pMessage;
  };
  // Tried from top to bottom, from the fastest kind of device to the most widely supported, so the
  // order matters. A pure device is valid only together with hardware vertex processing, which is
  // why those two flags share an entry.
  static constexpr Behaviour kBehaviours[] = {
      {D3D9::kCreateHardwareVertexProcessing | D3D9::kCreatePureDevice, "Created a pure hardware D3D device"},
      {D3D9::kCreateMixedVertexProcessing, "Created a mixed D3D device"},
      {D3D9::kCreateSoftwareVertexProcessing, "Created a software D3D device"},
  };
  D3D9::Device* pD3DDevice = nullptr;
  for (Behaviour const& oBehaviour : kBehaviours) {
    // CreateDevice may write to the parameters it is given, so each attempt starts from a new copy
    // and a failed one cannot affect the next.
    D3D9::PresentParameters oTry = oParameters;
    // By default Direct3D 9 lowers the calling thread's floating-point unit to single precision.
    // The preserve flag is added to every attempt so that double arithmetic elsewhere in the
    // program keeps its precision.
    if (pObject->CreateDevice(0, D3D9::kDeviceHAL, hWindow, oBehaviour.iFlags | D3D9::kCreateFPUPreserve, &oTry,
                              &pD3DDevice) >= 0 &&
        pD3DDevice) {
      Log::Message(kLogCategoryRendering, oBehaviour.pMessage);
      break;
    }
    pD3DDevice = nullptr;
  }
  // The device keeps its own reference to the object it was made by.
  pObject->Release();
  if (!pD3DDevice) return Fail(pTarget, "Could not create D3D device");
  pContext->SetD3DDevice(pD3DDevice);
  if (!GFXDeviceContext::MakeCurrent(pContext)) return Fail(pTarget, "Could not set D3D context");
  Platform::Window::Show(hWindow, bVisible);
  Log::Message(kLogCategoryRendering, kDashes);
  Log::MessageF(kLogCategoryRendering, "Created window render target : %dx%d", iWidth, iHeight);
  return pTarget;
}

// Expects pRenderTarget to be set already; the window and display arguments are ignored here
// because the target was built from them. It probes the device, records the target as the default
// one, then creates the helper resources.
bool GFXDevice::Init_D3D(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char,
                         bool, void*, bool, bool) {
  Log::Message(kLogCategoryRendering, kDashes);
  Log::Message(kLogCategoryRendering, "Using Direct3D device driver");
  Log::Message(kLogCategoryRendering, kDashes);

  GFXDeviceContext* pContext = pRenderTarget ? pRenderTarget->GetDeviceContext() : nullptr;
  if (!pContext || !GFXDeviceD3D::ProbeDirect3D9Caps(oCaps, pContext->GetD3DDevice())) {
    // Nothing has been initialised yet, so the undoing is done by hand: first no context is
    // current, then the target is let go.
    GFXDeviceContext::MakeCurrent(nullptr);
    RefCounter::SetHeld(pRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
    return false;
  }
  // The probe sets neither program flag, so with this back end both members become false.
  bUseVertexPrograms = oCaps.Has(Caps::kVertexPrograms);
  bUseFragmentPrograms = oCaps.Has(Caps::kFragmentPrograms);
  RefCounter::SetHeld(pDefaultRenderTarget, pRenderTarget);
  // Set before the helper resources are made, so a failure among them goes through the full
  // Shutdown instead of the short undoing above. The || chain stops at the first one that fails.
  bInitialized = true;
  if (!CreateDummyTexture() || !CreateDummyMaterial() || !Create2DQuadBuffer()) {
    Shutdown();
    return false;
  }
  return true;
}

bool GFXDevice::Shutdown_D3D() {
  // What resources did not give back goes before the device it was made on.
  DestroyHardwareObjects_D3D();
  return ShutdownBackEnd();
}

}  // namespace Veldra::EngineCore
