#pragma once
// The two-dimensional texture resource (kind 1), as far as the device reads one today: its usage,
// its size, whether both sides are powers of two, and the device's name of the hardware texture (or
// render buffer) that holds its texels. Whoever makes the hardware object fills these; the image
// readers, the creation from memory and the texture's own upload and release come with the texture
// resource, and until then a texture loads from no file.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXTexture : public Resource {
public:
  enum Usage : unsigned char {
    kUsageStatic = 0,
    kUsageDynamic = 1,
    kUsageRenderTarget = 2,  // rendered into by a framebuffer or render-to-texture object
    kUsageRenderBuffer = 3,  // a depth render buffer, attached but never sampled
  };

  // Kind 1, static, no size, a power of two, nothing on the device.
  GFXTexture() : Resource(kTypeTexture) {}
  GFXTexture(GFXTexture const&) = delete;
  GFXTexture& operator=(GFXTexture const&) = delete;

  void Release() override;
  // Texture files are not read yet: false.
  bool Load() override { return false; }
  bool Reload() override { return false; }
  bool Save() override { return false; }

  // The hardware object the texture stands for, as its maker made it.
  void SetDeviceTexture(unsigned int iHandle, unsigned char iNewUsage, unsigned short iNewWidth,
                        unsigned short iNewHeight);
  unsigned int GetDeviceTexture() const { return iDeviceTexture; }
  Usage GetUsage() const { return static_cast<Usage>(iUsage); }
  unsigned short GetWidth() const { return iWidth; }
  unsigned short GetHeight() const { return iHeight; }
  bool HasPowerOfTwoSize() const { return bPowerOfTwo; }

private:
  unsigned char iUsage = kUsageStatic;
  bool bPowerOfTwo = true;
  unsigned short iWidth = 0;
  unsigned short iHeight = 0;
  unsigned int iDeviceTexture = 0;  // the device's 32-bit name; 0 for nothing on the device
};

}  // namespace Veldra::EngineCore
