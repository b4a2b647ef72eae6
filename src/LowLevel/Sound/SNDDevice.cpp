#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

SNDDevice::SNDDevice() : bInitialized(false), fMasterVolume(1.0f), iAudioCaptureFrequency(11025) {}

SNDDevice::~SNDDevice() = default;

bool SNDDevice::Shutdown() {
  bInitialized = false;
  return true;
}

}  // namespace Veldra::EngineCore
