// The game's 32 option slots and what applying each option does to the graphics device, the main
// renderer's shadow and occlusion managers, the input device and the sound device. The options
// that depend on another (anisotropy, the shadow settings of a quality level) are stored even when
// the device they drive does not exist.

#include <cstring>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Rendering/Renderer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Input/INPDevice.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

namespace {

// kOptionTexturesQuality 0 to 4.
constexpr unsigned int kAnisotropyOfQuality[] = {1, 2, 4, 8, 16};
// kOptionViewportRotation 0 to 3, in degrees.
constexpr short kViewportRotations[] = {0, -90, 180, 90};

// kOptionDynamicShadowsQuality 1 to 5.
struct ShadowQuality {
  // How many cascades the shadow map is split into; ApplyDynamicShadowsQuality also stores it as
  // the buffer count option.
  unsigned short iCascadeCount;
  bool bScreenSpaceBlur;
  unsigned short iPCFSampleCount;
};
// Indexed by quality minus one, since quality 0 switches shadows off and has no row: quality 4
// reads row 3, which is 4 cascades, blur on and 4 PCF samples.
constexpr ShadowQuality kShadowQualities[] = {{3, false, 0}, {3, true, 0}, {4, true, 0}, {4, true, 4}, {4, true, 8}};
constexpr unsigned short kShadowQualityMapSize = 1024;

// Null when there is no main renderer, so callers test the result before using it.
RendererShadowManager* GetShadowManager() {
  Renderer* pRenderer = Kernel::GetInstance()->GetMainRenderer();
  return pRenderer ? pRenderer->GetShadowManager() : nullptr;
}

// Each accepted size fits the unsigned short that the shadow manager is given, so the cast after
// this check loses nothing.
bool IsShadowMapSize(unsigned int iValue) {
  return iValue == 128 || iValue == 256 || iValue == 512 || iValue == 1024 || iValue == 2048 || iValue == 4096;
}

}  // namespace

// The value is stored before any check of its range, so a slot can hold a value that ApplyOption
// ignores: a viewport rotation of 7 stays in the slot while the device keeps its angle. With
// bApply false neither the host nor a device hears of the change.
void Game::SetOption(unsigned int iOption, unsigned int iValue, bool bApply) {
  if (iOption >= kOptionCount) return;
  aOptions[iOption] = iValue;
  if (!bApply) return;
  // The host is told after the slot is written and before the devices change, so a callback that
  // reads the option back finds the new value.
  if (pOptionCallback) pOptionCallback(this, iOption, iValue, pOptionUserData);
  ApplyOption(iOption, iValue);
}

// Works on the value passed in and expects the slot to be stored already. Slots that one option
// sets for another are written straight into aOptions, which raises no option callback for them.
void Game::ApplyOption(unsigned int iOption, unsigned int iValue) {
  Kernel* pKernel = Kernel::GetInstance();
  GFXDevice* pDevice = pKernel->GetGraphicsDevice();
  switch (iOption) {
    case kOptionFullscreen:
      // A host that takes the options decides about the display itself.
      if (pOptionCallback || !pDevice) break;
      // The size comes from the two other slots, so width and height must be stored before this
      // option is applied. Setting them later only stores them, until fullscreen is applied again.
      if (iValue != 0) {
        pDevice->SwitchToFullScreen(static_cast<unsigned short>(aOptions[kOptionFullscreenWidth]),
                                    static_cast<unsigned short>(aOptions[kOptionFullscreenHeight]));
      } else {
        pDevice->SwitchToWindowed();
      }
      break;
    case kOptionTexturesQuality:
      // Quality 3 gives anisotropy 8, and the anisotropy slot follows even without a device. A
      // quality above 4 leaves both as they were.
      if (iValue < 5) {
        if (pDevice) pDevice->SetTextureAnisotropy(kAnisotropyOfQuality[iValue]);
        aOptions[kOptionTexturesAnisotropyLevel] = kAnisotropyOfQuality[iValue];
      }
      break;
    case kOptionDynamicShadowsQuality: ApplyDynamicShadowsQuality(iValue); break;
    case kOptionSwapInterval:
      // 4 is the device's own limit: it is stored and handed to the swap control as the others are.
      if (pDevice && iValue <= 4) pDevice->SetSwapInterval(static_cast<int>(iValue));
      break;
    case kOptionShadersQuality:
      // The levels add up: 0 turns both kinds of program off, 1 allows vertex programs only, 2
      // allows both.
      if (!pDevice || iValue > 2) break;
      pDevice->EnableVertexPrograms(iValue >= 1);
      pDevice->EnableFragmentPrograms(iValue == 2);
      break;
    case kOptionViewportRotation:
      // Picture and input get the same angle, so that they turn together: 1 gives both -90
      // degrees, 3 gives both 90.
      if (iValue > 3) break;
      if (pDevice) pDevice->SetViewportRotation(kViewportRotations[iValue]);
      if (INPDevice* pInput = pKernel->GetInputDevice()) pInput->SetViewportRotation(kViewportRotations[iValue]);
      break;
    case kOptionDynamicShadowsBufferCount:
      if (iValue < 1 || iValue > 4) {
        Log::Warning(kLogCategoryNone, "kOptionDynamicShadowsBufferCount : invalid parameter (use 1, 2, 3 or 4)");
      } else if (RendererShadowManager* pShadows = GetShadowManager()) {
        pShadows->SetShadowCascadeCount(static_cast<unsigned short>(iValue));
        // A single buffer means no cascades: 1 sets the count to 1 and turns cascading off, 3 sets
        // it to 3 and turns it on.
        pShadows->EnableCascadedShadows(iValue > 1);
      }
      break;
    case kOptionDynamicShadowsBufferSize:
      if (!IsShadowMapSize(iValue)) {
        Log::Warning(kLogCategoryNone,
                     "kOptionDynamicShadowsBufferSize : invalid parameter (use 128, 256, 512, 1024, 2048 or 4096)");
      } else if (RendererShadowManager* pShadows = GetShadowManager()) {
        pShadows->SetShadowMapSize(static_cast<unsigned short>(iValue));
      }
      break;
    case kOptionDynamicShadowsScreenSpaceBlur:
      if (RendererShadowManager* pShadows = GetShadowManager()) pShadows->EnableSoftShadows(iValue != 0);
      break;
    case kOptionDynamicShadowsPCFSampleCount:
      // Other counts are ignored without a warning, though SetOption has already stored them.
      if (iValue != 0 && iValue != 4 && iValue != 8) break;
      if (RendererShadowManager* pShadows = GetShadowManager()) {
        pShadows->SetShadowPCFSampleCount(static_cast<unsigned short>(iValue));
      }
      break;
    case kOptionDynamicShadowsConstantSampling:
      if (RendererShadowManager* pShadows = GetShadowManager()) pShadows->EnableFixedResolution(iValue != 0);
      break;
    case kOptionHardwareOcclusion:
      if (Renderer* pRenderer = pKernel->GetMainRenderer()) {
        pRenderer->GetOcclusionManager()->Enable(iValue != 0);
      }
      break;
    case kOptionAudioMasterVolume:
      // The option is a percentage: 75 becomes a volume of 0.75. No upper limit is applied here,
      // so 150 passes on 1.5.
      if (SNDDevice* pSound = pKernel->GetSoundDevice()) pSound->SetMasterVolume(float(iValue) * 0.01f);
      break;
    case kOptionTexturesAnisotropyLevel:
      // Setting the level directly leaves the textures quality slot alone, so the two can differ
      // until a quality is next applied.
      if (pDevice && (iValue == 1 || iValue == 2 || iValue == 4 || iValue == 8 || iValue == 16)) {
        pDevice->SetTextureAnisotropy(iValue);
      }
      break;
    case kOptionTexturesMipmapBias:
      if (pDevice) {
        float fBias;
        // The slot carries the bits of a float, not a number to convert: 0x3F800000 is a bias of
        // 1.0, where a cast would give 1065353216. Copying the bytes also avoids reading an
        // integer through a float pointer, which C++ leaves undefined.
        std::memcpy(&fBias, &iValue, sizeof(fBias));
        pDevice->SetTextureMipmapBias(fBias);
      }
      break;
    default: break;  // stored only
  }
}

// Sets the whole group of shadow options from one level. Applying a single shadow option
// afterwards overrides just that part, until a quality is applied again.
void Game::ApplyDynamicShadowsQuality(unsigned int iValue) {
  RendererShadowManager* pShadows = GetShadowManager();
  // Off touches only the enable switch: the dependent slots keep the values of the last level.
  if (iValue == 0) {
    if (pShadows) pShadows->Enable(false);
    return;
  }
  if (iValue > 5) return;
  ShadowQuality const& oQuality = kShadowQualities[iValue - 1];
  if (pShadows) {
    pShadows->Enable(true);
    pShadows->EnableCascadedShadows(true);
    pShadows->SetShadowCascadeCount(oQuality.iCascadeCount);
    pShadows->EnableSoftShadows(oQuality.bScreenSpaceBlur);
    pShadows->SetShadowPCFSampleCount(oQuality.iPCFSampleCount);
    pShadows->SetShadowMapSize(kShadowQualityMapSize);
  }
  // Outside the test for a manager, so the slots match the level even with no renderer: level 5
  // stores 4 buffers, blur 1, 8 samples and size 1024.
  aOptions[kOptionDynamicShadowsBufferCount] = oQuality.iCascadeCount;
  aOptions[kOptionDynamicShadowsScreenSpaceBlur] = oQuality.bScreenSpaceBlur ? 1 : 0;
  aOptions[kOptionDynamicShadowsPCFSampleCount] = oQuality.iPCFSampleCount;
  aOptions[kOptionDynamicShadowsBufferSize] = kShadowQualityMapSize;
}

}  // namespace Veldra::EngineCore
