#pragma once
// What the OpenGL back end finds out before and right after it starts: whether the installed driver
// may be used as a hardware driver, a multisampled pixel format, the extensions, and the capability
// record that the probe fills. Only the detection calls OpenGL directly, on a small hidden window of
// its own; the probe and the extension tests go through the GL function table.
//
// Where a rule trusts the drivers of the two vendors ATI and NVIDIA, it is decided here from the
// extensions the context reports: those drivers report their own memory-information extensions
// (GL_NVX_gpu_memory_info, GL_ATI_meminfo), and a capability gated on them follows its own
// extension. Mesa's llvmpipe counts as a hardware driver unless the software renderer was asked for.

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore::GFXDeviceGL {

// The GL_VENDOR text of the software renderer, recognised while the table is in software mode.
constexpr char const kSoftwareRendererVendor[] = "Mesa";

// False when the detection window or its context cannot be made, when the software renderer was
// asked for, for Microsoft's generic driver and for OpenGL 1.0; with the vendor rule also unless the
// driver is one of the trusted vendors'. The context current before is current again afterwards.
bool DetectHardwareOpenGL(bool bVendorRule);
// A pixel format with 2 or 4 samples (4 falls back to 2), logging "Using %dx MultiSampling"
// (category 2); 0 for other counts (at once) and when the window system has none.
int ChooseMultiSamplePixelFormat(unsigned char iSamples);
// Whether the context's extension text contains the name, logged as "GL Extension Found : %s" (a
// message) or "GL Extension Not Found : %s" (a warning), category 1. A plain substring test.
bool CheckGLExtension(char const* pName);
// The same over the window system's extension text (GLX's, under the names the engine asks by),
// "Window System Extension Found : %s" and "Window System Extension Not Found : %s"; false at once
// without wglGetExtensionsStringARB.
bool CheckWGLExtension(void* hSurface, char const* pName);
// Whether the driver is one of the two vendors' that the vendor rule trusts.
bool IsTrustedVendorDriver(char const* pExtensions);
// Zeroes and fills the record for the current context, logging the surface, the driver, the
// extensions and the limits. False for OpenGL 1.0 (and without a version text).
bool ProbeOpenGLCaps(GFXDevice::Caps& oCaps, void* hSurface, bool bCompatibility);

}  // namespace Veldra::EngineCore::GFXDeviceGL
