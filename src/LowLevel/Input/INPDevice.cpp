#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

INPDevice::INPDevice() : bInitialized(false), iViewportRotation(0) { Init(); }

INPDevice::~INPDevice() {
  if (bInitialized) Shutdown();
}

bool INPDevice::Init() {
  bInitialized = true;
  return true;
}

void INPDevice::Shutdown() { bInitialized = false; }

}  // namespace Veldra::EngineCore
