// The OpenGL members that make, fill and draw the hardware objects of resources: buffer objects,
// textures, render buffers, framebuffer objects, pixel-buffer rendering and the primitive draw.
// They come with the drawing path; until then no hardware object can be made (every creation
// answers false and leaves the handle as it was), and nothing is drawn.

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {

bool GFXDevice::CreateHardwareVertexBuffer_GL(unsigned int&, unsigned char, unsigned int, unsigned char) { return false; }

bool GFXDevice::UpdateHardwareVertexBuffer_GL(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}

void GFXDevice::DestroyHardwareVertexBuffer_GL(unsigned int) {}

bool GFXDevice::CreateHardwareIndexBuffer_GL(unsigned int&, unsigned char, unsigned int, unsigned char) { return false; }

bool GFXDevice::UpdateHardwareIndexBuffer_GL(unsigned int, unsigned int, unsigned int, void const*, unsigned char) {
  return false;
}

void GFXDevice::DestroyHardwareIndexBuffer_GL(unsigned int) {}

bool GFXDevice::CreateHardwareRenderBuffer_GL(unsigned int&, unsigned int, unsigned short, unsigned short) { return false; }

void GFXDevice::DestroyHardwareRenderBuffer_GL(unsigned int) {}

bool GFXDevice::CreateHardwareTexture2D_GL(unsigned int&, unsigned int, unsigned short, unsigned short, unsigned char,
                                           unsigned char, void const*, unsigned int, unsigned int&, unsigned int) {
  return false;
}

bool GFXDevice::UpdateHardwareTexture2D_GL(unsigned int, unsigned char, unsigned short, unsigned short, unsigned short,
                                           unsigned short, unsigned short, void const*, unsigned int, unsigned int) {
  return false;
}

void GFXDevice::DestroyHardwareTexture2D_GL(unsigned int, unsigned int) {}

bool GFXDevice::CreateHardwareTextureCUBE_GL(unsigned int&, unsigned int, unsigned short, unsigned char,
                                             void const* const*, unsigned int) {
  return false;
}

bool GFXDevice::UpdateHardwareTextureCUBE_GL(unsigned int, unsigned char, unsigned short, unsigned short,
                                             unsigned short, unsigned short, void const* const*, unsigned int) {
  return false;
}

void GFXDevice::DestroyHardwareTextureCUBE_GL(unsigned int) {}

bool GFXDevice::CreateRenderToFramebufferObject_GL(GFXTexture*, GFXTexture*, unsigned int&) { return false; }

bool GFXDevice::EnableRenderToFramebuffer_GL(unsigned int) { return false; }

bool GFXDevice::DisableRenderToFramebuffer_GL() { return false; }

bool GFXDevice::CreateRenderToTextureObject_GL(GFXTexture*, GFXTexture*, unsigned int&) { return false; }

bool GFXDevice::EnableRenderToTexture_GL(unsigned int) { return false; }

bool GFXDevice::DisableRenderToTexture_GL() { return false; }

bool GFXDevice::EnableRenderToPBuffer_GL(GFXPBuffer*) { return false; }

bool GFXDevice::DisableRenderToPBuffer_GL() { return false; }

void GFXDevice::DrawPrimitives_GL() {}

// No program is cached yet, so a new context has nothing to make again.
void GFXDevice::ReloadShaders() {}

}  // namespace Veldra::EngineCore
