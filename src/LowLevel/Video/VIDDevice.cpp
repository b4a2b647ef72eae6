#include "LowLevel/Video/VIDDevice.h"

namespace Veldra::EngineCore {

VIDDevice::VIDDevice() : bInitialized(true) {}

VIDDevice::~VIDDevice() { CaptureStop(); }

}  // namespace Veldra::EngineCore
