// The device's life cycle: construction, Init with the choice of the driver, Shutdown and Reset.

#include "LowLevel/Graphics/GFXDevice.h"

#include <cstdint>
#include <cstring>

#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/SystemUtils.h"
#include "LowLevel/Graphics/GFXDevice/D3d/GFXDeviceD3D_Detection.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GFXDeviceGL_Detection.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {

namespace {

constexpr char const kDashes[] = "--------------------------------------------";
// The array also holds the terminating zero, so 44 dashes make a size of 45.
static_assert(sizeof(kDashes) == 45, "a line of 44 dashes");

void LogDashes() { Log::Message(kLogCategoryRendering, kDashes); }

}  // namespace

// Leaves the device closed and without a driver. The value-initialised capabilities are all zero,
// so Has answers false for each flag until a probe fills them. The light limits start at 3
// directional, 3 point and 6 in all, and failed draws may lower them later.
GFXDevice::GFXDevice()
    : eDriver(kDriverNone),
      oCaps(),
      bInitialized(false),
      pDefaultRenderTarget(nullptr),
      pRenderTarget(nullptr),
      pDummyMaterial(nullptr),
      pDummyTexture(nullptr),
      p2DQuadBuffer(nullptr),
      pNoiseTexture(nullptr),
      pProjectorMaterial(nullptr),
      apProjectorMasks{},
      apProjectorSlots{},
      p2DRenderingBuffer(nullptr),
      pSkinningBuffer(nullptr),
      pParticleBuffer(nullptr),
      pTrailBuffer(nullptr),
      pGrassBuffer(nullptr),
      pCurveBuffer(nullptr),
      oVPUConfig(),
      oFPUConfig(),
      bSkinningNeeded(false),
      bSkinningInProgram(false),
      bShadowNormalAttenuation(false),
      iFramebufferSavedBinding(0),
      iFramebufferEnabled(0),
      iRenderToTextureSavedBinding(0),
      iRenderToTextureEnabled(0),
      iMaxDirLightsPerPass(3),
      iMaxPntLightsPerPass(3),
      iMaxLightsPerPass(6),
      oTileOffset(0.0f, 0.0f),
      oTileScale(1.0f, 1.0f),
      oViewTranslation(0.0f),
      oViewScale(1.0f),
      oViewShear(0.0f),
      pVertexSource(nullptr),
      pColorSource(nullptr),
      pTangentSource(nullptr),
      pIndexSource(nullptr),
      pLightMapSource(nullptr),
      pLightMap(nullptr),
      pMaterial(nullptr),
      aOverriddenColors{GFXColor(0x000000FFu), GFXColor(0x000000FFu), GFXColor(0x000000FFu), GFXColor(0x000000FFu)},
      aOverriddenMapTypes{},
      apOverriddenMaps{},
      aOverriddenValues{},
      oAdditionalBaseUVOffset(0.0f, 0.0f),
      oAdditionalBaseUVScale(1.0f, 1.0f),
      oAdditionalBaseUVRotation(0.0f),
      oAdditionalEffectUVOffset(0.0f, 0.0f),
      oAdditionalEffectUVScale(1.0f, 1.0f),
      oAdditionalEffectUVRotation(0.0f),
      aAdditionalMappingFlags{},
      oGlobalAmbient(0x000000FFu),
      bFogEnabled(false),
      bHeightFogEnabled(false),
      oFogColor(0x000000FFu),
      aFogDensity{0.0f, 0.0f, 1.0f},
      fHeightFogLevel(0.0f),
      bProjectorsEnabled(false),
      ePrimitiveType(kPrimitiveTriangleList),
      fOpacityFactor(1.0f),
      fDepthBias(0.0f),
      fLineWidth(1.0f),
      bWireframe(false),
      bMirrored(false),
      bAdditionalLightPass(false),
      bColorWrite(true),
      bDepthTest(true),
      bDepthWrite(true),
      bStencilTest(false),
      bStencilWrite(false),
      oClearColor(0x000000FFu),
      iTextureAnisotropy(1),
      fTextureMipmapBias(0.0f),
      iViewportRotation(0),
      bUseMultiSampling(false),
      bUseVertexPrograms(false),
      bUseFragmentPrograms(false),
      bVerticalFlip(false),
      bPerPixelLighting(false),
      bLightmapNearestFiltering(false),
      fViewportAspect(1.0f),
      iViewportX(0),
      iViewportY(0),
      iViewportWidth(0),
      iViewportHeight(0),
      oViewportPixelSize(0.0f, 0.0f),
      oViewportPixelSizeInv(0.0f, 0.0f),
      iSwapInterval(1),
      iPassFlags(0),
      pCurrentPBuffer(nullptr),
      pRTTColor(nullptr),
      pRTTDepth(nullptr),
      pFBOColor(nullptr),
      pFBODepth(nullptr),
      fEffectiveOpacity(0.0f),
      bNeedsBlending(false),
      bModelScales(false),
      bColorStream(false),
      fAnimTime(0.0f) {
  // The matrices are missing from the initialiser list, so they get their starting values here.
  // The rotation and axes below, with the zero translation and unit scale above, are the
  // decomposition of this identity view and must agree with it.
  oProjMatrix.SetIdentity();
  oViewMatrix.SetIdentity();
  oViewMatrixInv.SetIdentity();
  oModelMatrix.SetIdentity();
  oModelMatrixInv.SetIdentity();
  for (Matrix44& oShadow : aShadowMatrices) oShadow.SetIdentity();
  oViewRotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
  aViewAxes[0] = Vector3(1.0f, 0.0f, 0.0f);
  aViewAxes[1] = Vector3(0.0f, 1.0f, 0.0f);
  aViewAxes[2] = Vector3(0.0f, 0.0f, 1.0f);
  oAnimTimer.Reset();
}

// Shutdown does nothing on a closed device, so the steps after it also have to clean up when Init
// failed or was never called. After a real shutdown they cover what is left.
GFXDevice::~GFXDevice() {
  if (bInitialized) Shutdown();
  // A device that never opened may still hold what a client set, scratch buffers a draw asked for,
  // and a target that a failed start left current.
  ReleaseFrameReferences(true, true);
  Destroy2DRenderingBuffer();
  // Shutdown does not list the 2D batch among its own steps, so this call is what frees it with
  // the device.
  Destroy2DBatch();
  DestroySkinningBuffer();
  DestroyParticleBuffer();
  DestroyTrailBuffer();
  DestroyGrassBuffer();
  DestroyCurveBuffer();
  SetDefaultFont(nullptr);
  // Both pointers are counted separately. When they name the same window target, each line gives
  // up its own reference.
  RefCounter::SetHeld(pRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
  RefCounter::SetHeld(pDefaultRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
  aDisplayModes.RemoveAll(true);
}

// Software wins over compatibility when both are asked for. OpenGL is also the last resort: with
// the hardware test failed and Direct3D 9 absent the answer is still kDriverOpenGL, never
// kDriverNone, so a missing driver shows up later, as a failed window or back-end start.
GFXDevice::Driver GFXDevice::DetectBestDriver(bool bCompatibility, bool bSoftware) {
  if (bSoftware) return kDriverOpenGL;
  if (bCompatibility) return GFXDeviceD3D::DetectDirect3D9() ? kDriverDirect3D9 : kDriverOpenGL;
  // The argument is true in player mode only, which makes the hardware test apply its vendor rule.
  if (GFXDeviceGL::DetectHardwareOpenGL(KernelSettings::GetMode() == KernelSettings::kModePlayer)) return kDriverOpenGL;
  return GFXDeviceD3D::DetectDirect3D9() ? kDriverDirect3D9 : kDriverOpenGL;
}

// Works in a fixed order: log the machine, choose the driver, make the window, start the back end.
// The answer is bInitialized, which this method never sets itself; the values returned by the
// back-end starts are not looked at.
bool GFXDevice::Init(unsigned short iX, unsigned short iY, unsigned short iWidth, unsigned short iHeight,
                     bool bFullScreen, bool bVisible, unsigned char iMultiSampling, bool bFullScreenEffects,
                     void* hParentWindow, bool bCompatibility, bool bSoftware) {
  LogDashes();
  // The casts matter: sizeof gives a size_t, which is wider than the int that %d reads from a
  // variable argument list.
  Log::MessageF(kLogCategoryRendering, "size of uint8   : %d", int(sizeof(std::uint8_t)));
  Log::MessageF(kLogCategoryRendering, "size of uint16  : %d", int(sizeof(std::uint16_t)));
  Log::MessageF(kLogCategoryRendering, "size of uint32  : %d", int(sizeof(std::uint32_t)));
  Log::MessageF(kLogCategoryRendering, "size of uint64  : %d", int(sizeof(std::uint64_t)));
  // The size this build really has: pointers are 8 bytes here.
  Log::MessageF(kLogCategoryRendering, "size of uintptr : %d", int(sizeof(std::uintptr_t)));
  LogDashes();

  Log::MessageF(kLogCategoryRendering, "Primary display adapter : %s", DetectPrimaryDisplayAdapter());
  char const* pDriverVersion = SystemUtils::GetDeviceVideoDriverVersionString();
  // A null or empty version string logs no line, and neither does a memory size of 0 below.
  if (pDriverVersion && *pDriverVersion) {
    Log::MessageF(kLogCategoryRendering, "Primary display adapter driver infos : %s", pDriverVersion);
  }
  if (unsigned int iMemory = SystemUtils::GetDeviceVideoMemorySize()) {
    Log::MessageF(kLogCategoryRendering, "Primary display adapter memory size : %dMb", int(iMemory));
  }
  DisplayMode oCurrentMode;
  if (DetectCurrentDisplayMode(oCurrentMode)) {
    Log::MessageF(kLogCategoryRendering, "Current display mode : %d x %d", oCurrentMode.iWidth, oCurrentMode.iHeight);
  }
  // The modes go into the member list, not a local one, because GetSupportedDisplayModeAt serves
  // them after Init.
  if (DetectValidDisplayModes(aDisplayModes)) {
    LogDashes();
    Log::Message(kLogCategoryRendering, "Valid display modes :");
    for (unsigned int i = 0; i < aDisplayModes.GetCount(); ++i) {
      // The precision pads the index to two digits, so mode 3 is listed as "03)".
      Log::MessageF(kLogCategoryRendering, "%.2d) %d x %d", int(i), aDisplayModes[i].iWidth, aDisplayModes[i].iHeight);
    }
  }

  // Has to come before the window is made, since window creation depends on the driver. The choice
  // stays in eDriver even if a later step fails.
  eDriver = DetectBestDriver(bCompatibility, bSoftware);

  // Compatibility forces the window to 0 samples: a request for 4 gives a window without
  // multisampling, while the back-end start below still receives the 4 together with the
  // compatibility flag.
  GFXRenderTarget* pWindowTarget =
      CreateWindowRenderTarget(iX, iY, iWidth, iHeight, bFullScreen, bVisible, bCompatibility ? 0 : iMultiSampling,
                               hParentWindow, bSoftware);
  // Leaving here keeps the previous pRenderTarget untouched, as it is replaced only once a new
  // window exists.
  if (!pWindowTarget) {
    Log::Warning(kLogCategoryRendering, "Could not create 3D window");
    return false;
  }
  // The creation's reference is the current render target's.
  RefCounter::SetHeld(pRenderTarget, static_cast<GFXRenderTarget*>(nullptr));
  // Assigned directly, so no second reference is taken. If the back-end start then fails, the
  // target stays here until another Init replaces it or the destructor releases it, because
  // Shutdown returns early on a closed device.
  pRenderTarget = pWindowTarget;

  // Neither start call is passed the new target, so pRenderTarget must already hold it at this
  // point.
  switch (eDriver) {
    case kDriverOpenGL:
      Init_GL(iX, iY, iWidth, iHeight, bFullScreen, bVisible, iMultiSampling, bFullScreenEffects, hParentWindow,
              bCompatibility, bSoftware);
      break;
    case kDriverDirect3D9:
      Init_D3D(iX, iY, iWidth, iHeight, bFullScreen, bVisible, iMultiSampling, bFullScreenEffects, hParentWindow,
               bCompatibility, bSoftware);
      break;
    default: break;
  }

  // Init does not set pDefaultRenderTarget, so a back-end start that opens the device must have
  // set it before this use.
  if (bInitialized) {
    // Whether the effects could be had does not decide the start.
    pDefaultRenderTarget->EnableFSFXSupport(bFullScreenEffects);
    Log::Message(kLogCategoryRendering, "Graphic device initialized !");
  }
  return bInitialized;
}

// Takes things down in reverse dependency: window mode, client state, own resources, programs,
// then the back end. Whatever owns hardware objects must go before the last switch, which closes
// the context those objects live in.
bool GFXDevice::Shutdown() {
  if (!bInitialized) return true;
  Log::Message(kLogCategoryRendering, "Graphic device shutting down...");
  if (GetFullScreenState()) SwitchToWindowed();
  // Done slot by slot here because the Reset below deliberately keeps the overriding maps, whose
  // counted references would otherwise outlive the shutdown.
  for (unsigned int i = 0; i < 4; ++i) SetOverriddenMap(i, nullptr, GFXMaterial::kMapTypeNone);
  SetDefaultFont(nullptr);
  // Lights and skin matrices are the caller's pointers, so these two calls only forget them and
  // free nothing.
  RemoveAllLights();
  RemoveAllSkinMatrices();
  ReleaseDummyTexture();
  ReleaseDummyMaterial();
  ReleaseProjectorMaterial();
  ReleaseNoiseTexture();
  Destroy2DRenderingBuffer();
  // Made by Init rather than on demand, so it is released here along with the dummy texture and
  // material, and the next Init makes it again.
  Destroy2DQuadBuffer();
  DestroySkinningBuffer();
  DestroyParticleBuffer();
  DestroyTrailBuffer();
  DestroyGrassBuffer();
  DestroyCurveBuffer();
  // The effect images go while their context is still current.
  if (pDefaultRenderTarget) pDefaultRenderTarget->EnableFSFXSupport(false);
  // Program ids belong to the context they were made in, so they are deleted before it closes. The
  // emptied maps keep a reopened device from finding stale ids by key.
  DestroyVertexPrograms();
  DestroyFragmentPrograms();
  DestroyLinkedPrograms();
  // Must run while bInitialized is still true, since Reset returns at once on a closed device and
  // the shadow slots would keep their references.
  Reset();
  // A client may have left another target current, so the window's context is brought back for the
  // back end to close.
  SetRenderTarget(pDefaultRenderTarget);
  switch (eDriver) {
    case kDriverOpenGL: return Shutdown_GL();
    case kDriverDirect3D9: return Shutdown_D3D();
    default: return false;
  }
}

// Clears what belongs to a frame while the device stays open. Matrices, fog, overrides and other
// settings are left as they are.
bool GFXDevice::Reset() {
  if (!bInitialized) return true;
  // The first argument keeps the overriding maps, and the second also drops the skin matrices.
  ReleaseFrameReferences(false, true);
  // The shadow slots hold counted references that ReleaseFrameReferences does not cover, so each
  // of the four is emptied through its setters.
  for (unsigned char i = 0; i < 4; ++i) {
    SetShadowPBuffer(i, nullptr);
    SetShadowColorTexture(i, nullptr);
    SetShadowDepthTexture(i, nullptr);
  }
  // The last draw's skinning must not carry over to a draw whose source has no weights.
  bSkinningNeeded = false;
  bSkinningInProgram = false;
  return true;
}

}  // namespace Veldra::EngineCore
