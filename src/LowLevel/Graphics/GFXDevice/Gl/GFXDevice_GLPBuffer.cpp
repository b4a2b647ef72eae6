// OpenGL pixel buffers: offscreen surfaces whose colour buffer is bound as a texture, made through
// the window system's pixel-buffer extension. Here the platform layer answers it with GLX 1.3 pixel
// buffers (those entries of the GL function table stay null without them), and binding copies the
// pixel buffer's picture into the texture, which then keeps it until the next bind.

#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"

namespace Veldra::EngineCore {

namespace {

// The window system's pixel-buffer attributes, by their published numbers.
enum : int {
  kDrawToPBuffer = 0x202D,
  kDoubleBuffer = 0x2011,
  kSupportOpenGL = 0x2010,
  kBindToTextureRGBA = 0x2071,
  kBindToTextureRectangleRGBA = 0x20A1,
  kTextureFormat = 0x2072,
  kTextureTarget = 0x2073,
  kMipmapTexture = 0x2074,
  kTextureRGBA = 0x2076,
  kTexture2D = 0x207A,
  kTextureRectangle = 0x20A2,
  kPBufferLargest = 0x2033,
  kPBufferWidth = 0x2034,
  kPBufferHeight = 0x2035,
  kPBufferLost = 0x2036,
  kFrontLeft = 0x2083,
  kDepthComponent = 0x20A7,
};

// Zero is refused first, since 0 & (0 - 1) is 0 and would pass. A power of two has a single bit
// set: 256 & 255 is 0, while 640 & 639 leaves 512.
bool IsPowerOfTwo(unsigned int iValue) { return iValue && (iValue & (iValue - 1)) == 0; }

// Logs the reason and yields null, so a failing step of the creation can report and return in one
// statement.
void* Refuse(char const* pText) {
  Log::Error(kLogCategoryRendering, pText);
  return nullptr;
}

}  // namespace

// Returns the pixel buffer handle, or null on failure, and hands its device context and GL context
// back through the first two parameters. All three are needed again by DestroyPBuffer_GL.
void* GFXDevice::CreatePBuffer_GL(void*& oSurface, void*& oContext, unsigned short iWidth, unsigned short iHeight,
                                  unsigned int* pTextureName) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // These cases return null without a log entry, unlike the failures further down.
  if (iWidth == 0 || iHeight == 0 || !oGL.wglChoosePixelFormatARB) return nullptr;
  // One odd side is enough to need a rectangle texture: 512 x 256 stays a plain 2D texture, 640 x
  // 512 does not.
  bool bRectangle = !IsPowerOfTwo(iWidth) || !IsPowerOfTwo(iHeight);
  if (bRectangle) {
    if (!oCaps.Has(Caps::kRectangleRenderTextures)) {
      return Refuse("PBuffer creation error : non power of two render targets not supported by the driver.");
    }
    // Starts at 0, so a query that writes nothing makes both size checks refuse.
    GLint iLargest = 0;
    oGL.glGetIntegerv(GL_MAX_RECTANGLE_TEXTURE_SIZE_ARB, &iLargest);
    if (iWidth > iLargest) return Refuse("PBuffer creation error : requested width too big.");
    if (iHeight > iLargest) return Refuse("PBuffer creation error : requested height too big.");
  }
  // The caller's current device picks the pixel format and creates the buffer; its current context
  // is the one the new context shares objects with.
  void* hCurrentSurface = oGL.wglGetCurrentDC();
  void* hCurrentContext = oGL.wglGetCurrentContext();

  int const iBindToTexture = bRectangle ? kBindToTextureRectangleRGBA : kBindToTextureRGBA;
  // Name and value pairs, closed by a zero pair. Double buffering is off, so the picture lies in
  // the front buffer, which is the one BindPBufferTexture_GL asks for.
  int const aAttributes[] = {kDrawToPBuffer, 1, kDoubleBuffer, 0, iBindToTexture, 1, kSupportOpenGL, 1, 0, 0};
  float const aNoFloats[] = {0.0f, 0.0f};
  int iFormat = 0;
  unsigned int iCount = 0;
  if (!oGL.wglChoosePixelFormatARB(hCurrentSurface, aAttributes, aNoFloats, 1, &iFormat, &iCount)) {
    return Refuse("PBuffer creation error : wglChoosePixelFormatARB ( ) failed.");
  }
  // The call can succeed and still match nothing, so the count is tested apart from the result.
  if (iCount == 0) return Refuse("PBuffer creation error : Couldn't find a suitable pixel format.");

  // Has to agree with the bind attribute the pixel format was chosen by, hence the same bRectangle
  // test.
  int const iTextureTarget = bRectangle ? kTextureRectangle : kTexture2D;
  int const aPBufferAttributes[] = {kTextureFormat, kTextureRGBA, kTextureTarget, iTextureTarget, kMipmapTexture, 0,
                                    kPBufferLargest, 0, 0, 0};
  void* hPBuffer = nullptr;
  if (oGL.wglCreatePbufferARB) {
    hPBuffer = oGL.wglCreatePbufferARB(hCurrentSurface, iFormat, iWidth, iHeight, aPBufferAttributes);
  }
  if (!hPBuffer) return Refuse("pbuffer creation error:  wglCreatePbufferARB() failed");
  // What is made up to a later failure goes with it: the caller gets no handle to destroy it by.
  unsigned int iNoTexture = 0;
  oSurface = oGL.wglGetPbufferDCARB ? oGL.wglGetPbufferDCARB(hPBuffer) : nullptr;
  if (!oSurface) {
    // The handles go by reference and come back null, so the caller is not left with a dead
    // surface or context. The zero texture name makes the texture step a no-op.
    DestroyPBuffer_GL(iNoTexture, hPBuffer, oContext, oSurface);
    return Refuse("PBuffer creation error : wglGetPbufferDCARB ( ) failed");
  }
  oContext = oGL.wglCreateContext(oSurface);
  if (!oContext) {
    DestroyPBuffer_GL(iNoTexture, hPBuffer, oContext, oSurface);
    return Refuse("PBuffer creation error : wglCreateContext ( ) failed");
  }
  ReloadShaders();
  if (!oGL.wglShareLists(hCurrentContext, oContext)) {
    DestroyPBuffer_GL(iNoTexture, hPBuffer, oContext, oSurface);
    return Refuse("PBuffer : wglShareLists ( ) failed.");
  }
  int iValue = 0;
  if (oGL.wglQueryPbufferARB) {
    oGL.wglQueryPbufferARB(hPBuffer, kPBufferWidth, &iValue);
    oGL.wglQueryPbufferARB(hPBuffer, kPBufferHeight, &iValue);
  }
  // Made last, so that none of the failure paths above has a texture to give back.
  if (pTextureName) oGL.glGenTextures(1, pTextureName);
  return hPBuffer;
}

// Frees whichever parts exist and nulls the three handles, so that it can also clean up a
// half-made pixel buffer and a second call finds no buffer to destroy.
void GFXDevice::DestroyPBuffer_GL(unsigned int& ioTextureName, void*& ioPBuffer, void*& ioContext, void*& ioSurface) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // Comes before the handle test, so a texture is deleted even when there is no pixel buffer.
  if (ioTextureName != 0 && oGL.glDeleteTextures) oGL.glDeleteTextures(1, &ioTextureName);
  if (!ioPBuffer) return;
  // The order matters: the context was made on the surface, and releasing the surface still needs
  // the pixel buffer handle, so the buffer itself goes last.
  if (ioContext && oGL.wglDeleteContext) oGL.wglDeleteContext(ioContext);
  ioContext = nullptr;
  if (ioSurface && oGL.wglReleasePbufferDCARB) oGL.wglReleasePbufferDCARB(ioPBuffer, ioSurface);
  ioSurface = nullptr;
  if (oGL.wglDestroyPbufferARB) oGL.wglDestroyPbufferARB(ioPBuffer);
  ioPBuffer = nullptr;
}

bool GFXDevice::BindPBufferTexture_GL(void* hPBuffer, unsigned int iTextureName, unsigned char iBuffer, bool bBind) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  int iLost = 0;
  // The loss flag is read only after a query that succeeded. A lost buffer no longer holds its
  // picture, so it is refused before any texture state is touched.
  if (!hPBuffer || !oGL.wglQueryPbufferARB || !oGL.wglQueryPbufferARB(hPBuffer, kPBufferLost, &iLost) || iLost) return false;
  if (oCaps.Has(Caps::kMultitexture) && oGL.glActiveTextureARB) oGL.glActiveTextureARB(GL_TEXTURE0);
  // The bind call further down names no texture: it works on the one bound at that moment, so this
  // has to come first.
  oGL.glBindTexture(GL_TEXTURE_2D, iTextureName);
  bool const bDepth = iBuffer == kPBufferDepth;
  if (!bDepth) {
    // White with zero alpha, for samples that fall on the border; the depth case leaves the border
    // as it is.
    GLfloat const aBorder[] = {1.0f, 1.0f, 1.0f, 0.0f};
    oGL.glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, aBorder);
  }
  // Bind and release take the same arguments, so one pointer serves both. A missing entry point
  // gives false.
  auto pCall = bBind ? oGL.wglBindTexImageARB : oGL.wglReleaseTexImageARB;
  return pCall && pCall(hPBuffer, bDepth ? kDepthComponent : kFrontLeft) != 0;
}

}  // namespace Veldra::EngineCore
