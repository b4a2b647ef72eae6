// The Direct3D 9 back end's part of the device's start and stop. Direct3D 9 is absent on this
// platform: its library is reported missing, so its window render target cannot be made and Init
// never chooses it.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/D3d/GFXDeviceD3D_Detection.h"

namespace Veldra::EngineCore {

namespace GFXDeviceD3D {

bool LoadDirect3D9() {
  Log::Warning(kLogCategoryRendering, "Direct3D may not be installed (d3d9.dll not found)");
  return false;
}

bool DetectDirect3D9() { return LoadDirect3D9(); }

}  // namespace GFXDeviceD3D

GFXRenderTarget* GFXDevice::CreateWindowRenderTarget_D3D(unsigned short, unsigned short, unsigned short,
                                                         unsigned short, bool, bool, unsigned char, void*, bool) {
  if (!GFXDeviceD3D::LoadDirect3D9()) {
    Log::Warning(kLogCategoryRendering, "Could not initialize driver core");
    return nullptr;
  }
  return nullptr;
}

// Without a Direct3D 9 window render target there is nothing to start.
bool GFXDevice::Init_D3D(unsigned short, unsigned short, unsigned short, unsigned short, bool, bool, unsigned char,
                         bool, void*, bool, bool) {
  return false;
}

bool GFXDevice::Shutdown_D3D() { return ShutdownBackEnd(); }

}  // namespace Veldra::EngineCore
