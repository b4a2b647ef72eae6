#pragma once
// An offscreen OpenGL pixel buffer with a device context of its own, whose colour (or depth) buffer
// can be bound as a texture; the storage of offscreen render targets. Made through the window
// system's pixel-buffer extension, which the OpenGL back end reports on a GLX 1.3 display; binding
// the colour buffer copies the picture into the texture there, so it shows what was drawn before
// the bind, and the depth buffer is never bound (the device reports no depth render-textures).
// Counted: the last reference unbinds it and destroys its window-system objects. Main thread only.

#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class GFXPBuffer : public RefCounter {
public:
  // The kernel's device's pixel buffer of the size (with a depth buffer when asked), pOut holding its
  // one reference. pOut is null first; false after a warning (category 0) when the device does not
  // offer pixel buffers ("Driver doesn't support pbuffers.") or depth pixel buffers ("Driver
  // doesn't support depth pbuffers."), when memory runs out ("Not enougth memory to allocate
  // pbuffer") or when the window system cannot make it ("Could not create pbuffer.").
  static bool Create(unsigned int iWidth, unsigned int iHeight, bool bDepth, GFXPBuffer*& pOut);

  void Release() override;
  // Unbinds, destroys the window-system objects and empties the context's light lists; a context
  // still current is let go first.
  ~GFXPBuffer() override;
  GFXPBuffer(GFXPBuffer const&) = delete;
  GFXPBuffer& operator=(GFXPBuffer const&) = delete;

  // Bind the colour (depth) buffer to the pixel buffer's texture name; false for a lost pixel
  // buffer or when the window system refuses, as it does every depth bind here. Each answer is kept
  // until that buffer's next bind.
  bool BindColorToTexture();
  bool BindDepthToTexture();
  bool IsColorBound() const { return bColorBound; }
  bool IsDepthBound() const { return bDepthBound; }
  // Releases the bindings the last binds made. The bound flags stay as they are: each UnBind
  // releases again what the last binds bound.
  void UnBind();

  GFXDeviceContext* GetDeviceContext() { return &oContext; }
  unsigned short GetWidth() const { return oContext.GetWidth(); }
  unsigned short GetHeight() const { return oContext.GetHeight(); }

  // An empty pixel buffer with one reference, for Create.
  GFXPBuffer() : bColorBound(false), bDepthBound(false) {}

private:
  // The device's bind (bBind) or release of one of the pixel buffer's buffers as the texture.
  bool BindBuffer(unsigned char iBuffer, bool bBind);

  GFXDeviceContext oContext;  // holds the pixel buffer's handles, texture name and size
  bool bColorBound;
  bool bDepthBound;
};

}  // namespace Veldra::EngineCore
