#pragma once
// Whether Direct3D 9 can run. This platform has no Direct3D 9: the tests answer that its library is
// missing, so the driver choice always falls to OpenGL.

namespace Veldra::EngineCore::GFXDeviceD3D {

// False, after the warning "Direct3D may not be installed (d3d9.dll not found)" (category 2).
bool DetectDirect3D9();
// The same: no Direct3D 9 entry point can be had.
bool LoadDirect3D9();

}  // namespace Veldra::EngineCore::GFXDeviceD3D
