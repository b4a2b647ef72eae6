#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

SNDDevice::SNDDevice() : bInitialized(false) {}

SNDDevice::~SNDDevice() = default;

bool SNDDevice::Shutdown() {
  bInitialized = false;
  return true;
}

}  // namespace Veldra::EngineCore
