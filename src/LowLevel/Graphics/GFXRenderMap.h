#pragma once
// The render map resource (kind 22, "rmp"): an off-screen square image that the renderer draws a
// camera's view into and that materials and HUD elements show like a texture. Its file keeps only the
// size wanted (version 1: the resource header, a reserved u32, the desired width and height as u16);
// the colour texture, the depth render buffer and the device's render-to-texture object are made when
// the renderer fits the map to its frame buffer. Main thread only.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXTexture;
class ResourceFactory;

class GFXRenderMap : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 1;

  // Gives the factory the creation function of render maps.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // 256 x 256 wanted, an empty colour texture of its own, no depth buffer, no render-to-texture
  // object; can be saved.
  GFXRenderMap();
  // Destroys the render-to-texture object and releases both textures.
  ~GFXRenderMap() override;
  GFXRenderMap(GFXRenderMap const&) = delete;
  GFXRenderMap& operator=(GFXRenderMap const&) = delete;

  void Release() override;
  // A render map refers to nothing: false.
  bool SearchReferencedResources(int, Array<ResourceRef>&, bool, bool) override { return false; }
  // The wanted size, as the file gives it; nothing is made. False when the file cannot be opened or
  // its header is not a render map's.
  bool Load() override;
  // Lets go of the device's objects and both textures, then loads.
  bool Reload() override;
  bool Save() override;

  void SetDesiredWidth(unsigned short iWidth) { iDesiredWidth = iWidth; }
  void SetDesiredHeight(unsigned short iHeight) { iDesiredHeight = iHeight; }
  unsigned short GetDesiredWidth() const { return iDesiredWidth; }
  unsigned short GetDesiredHeight() const { return iDesiredHeight; }
  GFXTexture* GetColorTexture() const { return pColorTexture; }
  GFXTexture* GetDepthTexture() const { return pDepthTexture; }
  unsigned int GetRenderToTextureObject() const { return iRenderToTexture; }

  // Fits the map to a frame buffer: each side brought down to a power of two (0 counts as 1), at
  // most the size wanted, the smaller of the two for both. A map of that size already is left alone.
  // A map whose colour texture and depth buffer (four bytes a texel each) would take more than the
  // largest decoded size (KernelSettings) is not made: false, with "Render map too large (...) :
  // '<name>'" (category 3), the map keeping what it has. Otherwise a new colour texture of the
  // device's preferred 32-bit format is made to render into (false when it cannot be), "Resized
  // RenderMap : %dx%d (desired : %dx%d)" logged (category 2), and with framebuffer objects a depth
  // render buffer and, under OpenGL, the render-to-texture object (without either, the map keeps its
  // colour texture alone).
  bool AdjustSizeToFrameBuffer(unsigned short iFrameBufferWidth, unsigned short iFrameBufferHeight);
  bool AdjustSizeToDesiredSize() { return AdjustSizeToFrameBuffer(iDesiredWidth, iDesiredHeight); }

private:
  // False, with the error "Not enougth memory to allocate render map.", when memory runs out.
  static bool Create(GFXRenderMap*& pMap);
  // The render-to-texture object and both textures let go.
  void ReleaseDeviceObjects();
  void ReleaseDepthTexture();

  unsigned int iReserved;  // kept in the file; nothing reads it
  unsigned short iDesiredWidth;
  unsigned short iDesiredHeight;
  GFXTexture* pColorTexture;  // owned: a temporary texture
  GFXTexture* pDepthTexture;  // owned: a temporary texture, or null
  unsigned int iRenderToTexture;  // the device's object; 0 for none
};

}  // namespace Veldra::EngineCore
