#pragma once
// Whether Direct3D 9 can run, and what it can do. This platform has no Direct3D 9 of its own: the
// module answers that its library is missing unless a provider stands in (Platform/Direct3D9.h), so
// players' driver choice falls to OpenGL.

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::Platform::D3D9 {
class Device;
}

namespace Veldra::EngineCore {


namespace GFXDeviceD3D {

// A Direct3D 9 object whose adapter 0 takes an X8R8G8B8 display with an A8R8G8B8 back buffer, full
// screen and windowed. False, after the warning "Direct3D 9 is not available on this system: drawing
// goes through OpenGL" (category 2), when the library is missing.
bool DetectDirect3D9();
// Whether the library can be had; the same warning when it cannot.
bool LoadDirect3D9();
// Whether the D3DX library (the shader assembler) can be had; the warning "Direct3D 9's shader
// assembler is not available on this system" (category 2) when it cannot.
bool LoadD3DX9();
// Fills the record from the device's adapter 0 and logs it; false (record zeroed) when the adapter's
// identifier or caps cannot be read.
bool ProbeDirect3D9Caps(GFXDevice::Caps& oCaps, Platform::D3D9::Device* pDevice);
// Whether DXT1 textures are taken in the current display format.
bool CheckDXT1Support(Platform::D3D9::Device* pDevice);

}  // namespace GFXDeviceD3D

}  // namespace Veldra::EngineCore
