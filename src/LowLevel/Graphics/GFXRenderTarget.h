#pragma once
// A surface the device draws into: the window render target that the device makes (its window, its
// device context holding the back end's handles and its size), or an offscreen target whose storage
// is a pixel buffer (which no back end of this platform offers, so Create refuses). Counted, so that
// the device and the kernel can each hold the target they draw into; the last reference destroys the
// window, context, pixel buffer and display mode it owns.
//
// The back-end members come in families: the unsuffixed operation picks the _GL member by the driver
// kind of the device contexts and answers false for any other kind. Main thread only.

#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXViewport.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class GFXDeviceContext;
class GFXPBuffer;
class GFXPixelBuffer;
class GFXTexture;

class GFXRenderTarget : public RefCounter {
public:
  // The full-screen effects a target can run over its image, and the parameters they read.
  enum FSFXType : unsigned int {
    kFSFXBloom = 0,
    kFSFXLevels = 1,
    kFSFXSaturation = 2,
    kFSFXMotionBlur = 3,
    kFSFXMonochrome = 4,
    kFSFXDepthBlur = 5,
    kFSFXSSAO = 6,
    kFSFXDistortion = 7,
    kFSFXDepthOutline = 8,
    kFSFXContrast = 9,
    kFSFXVelocityBlur = 10,
    kFSFXTypeCount = 11,
  };
  // Where each effect finds its parameters; 42 and 43 belong to no effect.
  enum FSFXParameter : unsigned int {
    kFSFXBloomExposure = 0,
    kFSFXBloomThreshold = 1,
    kFSFXBloomKernelSize = 2,  // extra blur iterations, truncated
    kFSFXBloomColoring = 3,
    kFSFXBloomMotionBlur = 4,
    kFSFXLevelsMaster = 5,
    kFSFXLevelsRed = 6,
    kFSFXLevelsGreen = 7,
    kFSFXLevelsBlue = 8,
    kFSFXSaturationMaster = 9,
    kFSFXSaturationRed = 10,
    kFSFXSaturationGreen = 11,
    kFSFXSaturationBlue = 12,
    kFSFXMotionBlurAmount = 13,
    kFSFXMonochromeMaster = 14,
    kFSFXMonochromeRed = 15,
    kFSFXMonochromeGreen = 16,
    kFSFXMonochromeBlue = 17,
    kFSFXDepthBlurAmount = 18,
    kFSFXDepthBlurFocusMin = 19,  // fractions of the near-to-far distance
    kFSFXDepthBlurFocusMax = 20,
    kFSFXDepthBlurNear = 21,
    kFSFXDepthBlurFar = 22,
    kFSFXSSAOMaster = 23,
    kFSFXSSAODistance = 24,
    kFSFXSSAORed = 25,
    kFSFXSSAOGreen = 26,
    kFSFXSSAOBlue = 27,
    kFSFXSSAONear = 28,
    kFSFXSSAOFar = 29,
    kFSFXDistortionAmount = 30,
    kFSFXDistortionAmplitude = 31,
    kFSFXDistortionFrequency = 32,
    kFSFXDistortionTiling = 33,
    kFSFXDepthOutlineMaster = 34,
    kFSFXDepthOutlineDistance = 35,
    kFSFXDepthOutlineRed = 36,
    kFSFXDepthOutlineGreen = 37,
    kFSFXDepthOutlineBlue = 38,
    kFSFXDepthOutlineNear = 39,
    kFSFXDepthOutlineFar = 40,
    kFSFXContrastMaster = 41,
    kFSFXVelocityBlurAmount = 44,
  };
  static constexpr unsigned int kFSFXParameterCount = 45;

  // No window and no context (size 0), viewport (0, 0, 1, 1), windowed, not visible. The device's
  // window creators fill it.
  GFXRenderTarget();
  // Full-screen effects off, then the back end's destroy: context, window (unless it is the host's)
  // and display mode.
  ~GFXRenderTarget() override;
  GFXRenderTarget(GFXRenderTarget const&) = delete;
  GFXRenderTarget& operator=(GFXRenderTarget const&) = delete;

  // The last reference frees the target.
  void Release() override;

  // An offscreen target of the size backed by a pixel buffer, pOut holding its one reference; the
  // position and the two flags are not used. False, pOut untouched, with the warning "Driver
  // doesn't support render targets." (category 0) when the device's capabilities have no pixel-buffer
  // render textures; false with the error "Not enougth memory to allocate render target." (category
  // 0) when the target or its pixel buffer cannot be made.
  static bool Create(unsigned short iX, unsigned short iY, unsigned short iWidth, unsigned short iHeight, bool bFlag1,
                     bool bFlag2, GFXRenderTarget*& pOut);

  // The full-screen effects (GFXRenderTarget_Effects.cpp). EnableFSFXSupport releases every effect
  // image and, when enabled, makes them again at the target's size (a colour copy, a depth copy, the
  // effect framebuffer and the bloom chain of half, quarter and sixteenth images) and decides which
  // effects can run: false, with only Levels and Saturation left, on a device without
  // multitexturing, rectangle or any-size textures, or framebuffer objects, or for a target without
  // a size. EnableFSFX switches an effect on only where it can run; parameters take any value.
  // PrepareFSFX, before the scene, draws a bloom-only frame straight into the effect framebuffer;
  // PerformFSFX, after it, runs the enabled effects in their fixed order, each failing alone. Both
  // answer true.
  bool EnableFSFXSupport(bool bEnable);
  void EnableFSFX(FSFXType eType, bool bEnable) {
    if (eType < kFSFXTypeCount) aFSFXEnabled[eType] = bEnable && aFSFXSupported[eType];
  }
  void SetFSFXParameter(FSFXParameter eParameter, float fValue) {
    if (eParameter < kFSFXParameterCount) aFSFXParameters[eParameter] = fValue;
  }
  bool PrepareFSFX();
  bool PerformFSFX();
  // The effect state bits: 0x01 motion-blur history stale, 0x02 bloom history stale, 0x04 the colour
  // copy holds the current image, 0x08 the depth copy holds the current depth, 0x10 the scene goes
  // into the effect framebuffer.
  enum : unsigned int {
    kFSFXMotionBlurStale = 0x01,
    kFSFXBloomStale = 0x02,
    kFSFXColorCopyCurrent = 0x04,
    kFSFXDepthCopyCurrent = 0x08,
    kFSFXDrawingIntoFramebuffer = 0x10,
  };
  unsigned int GetFSFXStateBits() const { return iFlags; }
  GFXTexture* GetFSFXColorCopy() const { return pColorCopy; }
  GFXTexture* GetFSFXDepthCopy() const { return pDepthCopy; }
  // Stores the window's position (the window itself does not move); true.
  bool Reposition(unsigned short iNewX, unsigned short iNewY);
  // The context's new size, and the window's when it is the device's own; false without a context or
  // when the size is the current one.
  bool Resize(unsigned short iWidth, unsigned short iHeight);
  // Copies the target's image into the texture, then makes the previous render target current again:
  // a texture of the target's size is specified anew from the whole image (depth formats from the
  // depth buffer, colour ones with or without alpha as the format has it); any other size keeps its
  // size and takes the lower-left block both share. The texture stays bound on unit 0 with its target
  // enabled. False for no texture, one with nothing on the device or of neither colour nor depth.
  bool CopyToTexture(GFXTexture* pTexture);
  bool CopyToTexture_GL(GFXTexture* pTexture);
  // Render target 0 stretched into level 0 of the texture (the smaller of both sizes); false when
  // any of the three Direct3D calls fails.
  bool CopyToTexture_D3D(GFXTexture* pTexture);
  // The top-left block of the image read through a system-memory copy, rows at the copy's pitch,
  // bottom row first as OpenGL gives it; x and y are not used. True also when a Direct3D call fails
  // (the buffer is then not written); false for a buffer too small for the block.
  bool CopyToPixelBuffer_D3D(GFXPixelBuffer* pBuffer, unsigned short iX, unsigned short iY, unsigned short iWidth,
                             unsigned short iHeight);
  // Reads the rectangle (from the lower-left corner, clipped to the target) into the buffer, bottom
  // row first, in the buffer's pixel format, then makes the previous render target current again.
  bool CopyToPixelBuffer(GFXPixelBuffer* pBuffer, unsigned short iX, unsigned short iY, unsigned short iWidth,
                         unsigned short iHeight);
  bool CopyToPixelBuffer_GL(GFXPixelBuffer* pBuffer, unsigned short iX, unsigned short iY, unsigned short iWidth,
                            unsigned short iHeight);
  // Releases the pixel buffer of an offscreen target; otherwise the context's rendering context and
  // the context itself, destroys the window unless it is a host's, and restores the desktop's display
  // mode when the target was full screen. Safe on a half-built target.
  void Destroy_GL();
  // The Direct3D 9 target's: its device released with its context, its window destroyed.
  void Destroy_D3D();
  // Resize has stored the new size in the context already, which is all a Direct3D target needs: true.
  bool Resize_D3D(unsigned short, unsigned short) { return true; }

  // The effects: whether a type can run on this target (Levels and Saturation always can) and whether
  // it is on; types past the list answer false. The parameters (0 until set) by index, 0 past them.
  bool SupportFSAA() const { return false; }
  // No back end antialiases a finished frame in a pass of its own: false, and nothing to perform.
  bool EnableFSAASupport(bool) { return false; }
  void PerformFSAA() {}
  bool SupportFSFX() const { return true; }
  bool IsFSFXSupported(unsigned int iType) const { return iType < kFSFXTypeCount && aFSFXSupported[iType]; }
  bool IsFSFXEnabled(unsigned int iType) const { return iType < kFSFXTypeCount && aFSFXEnabled[iType]; }
  float GetFSFXParameter(FSFXParameter eParameter) const {
    return eParameter < kFSFXParameterCount ? aFSFXParameters[eParameter] : 0.0f;
  }
  // The effects' view-projection matrix (identity on construction).
  void SetFSFXViewProjMatrix(Matrix44 const& oMatrix) { oFSFXViewProjMatrix = oMatrix; }
  Matrix44 const& GetFSFXViewProjMatrix() const { return oFSFXViewProjMatrix; }

  // The device context's size, or the pixel buffer's for an offscreen target; 0 without either.
  unsigned short GetWidth() const;
  unsigned short GetHeight() const;
  GFXViewport* GetViewport() { return &oViewport; }
  GFXViewport const* GetViewport() const { return &oViewport; }

  // Window fields, set by the device's window creators and its full-screen switch.
  void* GetWindow() const { return hWindow; }
  void SetWindow(void* hNewWindow) { hWindow = hNewWindow; }
  void* GetWindowParentWindow() const { return hParentWindow; }
  void SetWindowParentWindow(void* hParent) { hParentWindow = hParent; }
  unsigned short GetX() const { return iX; }
  unsigned short GetY() const { return iY; }
  void SetPosition(unsigned short iNewX, unsigned short iNewY) {
    iX = iNewX;
    iY = iNewY;
  }
  // Owned: the target deletes it with itself.
  GFXDeviceContext* GetDeviceContext() const { return pDeviceContext; }
  void SetDeviceContext(GFXDeviceContext* pContext) { pDeviceContext = pContext; }
  bool IsFullScreen() const { return bFullScreen; }
  void SetFullScreen(bool bSet) { bFullScreen = bSet; }
  bool IsVisible() const { return bVisible; }
  void SetVisible(bool bSet) { bVisible = bSet; }
  // The offscreen storage; null for a window target.
  GFXPBuffer* GetPBuffer() const { return pPixelBuffer; }

private:
  GFXViewport oViewport;
  unsigned int iFlags;
  void* hWindow;
  void* hParentWindow;  // the host's window, which the target draws into and never destroys
  unsigned short iX;
  unsigned short iY;
  GFXDeviceContext* pDeviceContext;  // owned
  bool bFullScreen;
  bool bVisible;
  GFXPBuffer* pPixelBuffer;  // owned: an offscreen target's storage
  Matrix44 oFSFXMatrix;  // the effects' own, identity on construction
  Matrix44 oFSFXViewProjMatrix;
  bool aFSFXSupported[kFSFXTypeCount];
  bool aFSFXEnabled[kFSFXTypeCount];
  float aFSFXParameters[kFSFXParameterCount];
  // The effect images, temporary texture resources with one reference each, and the device's
  // objects that draw into them.
  enum : unsigned int { kChainHalf = 0, kChainQuarterA, kChainQuarterB, kChainSixteenthA, kChainSixteenthB, kChainCount };
  Matrix44 oPreviousViewProjMatrix;  // of the last frame that ran velocity blur
  GFXTexture* pColorCopy = nullptr;
  GFXTexture* pDepthCopy = nullptr;
  GFXTexture* pEffectDepth = nullptr;
  unsigned int iEffectFramebuffer = 0;
  GFXTexture* apChain[kChainCount] = {};
  GFXTexture* apChainDepth[3] = {};  // half, quarter, sixteenth
  unsigned int aChainObjects[kChainCount] = {};

  void ReleaseFSFXResources();
  // Copies the image (or depth) into its copy unless the bit says it is current; false when the copy fails.
  bool MakeColorCopyCurrent();
  bool MakeDepthCopyCurrent();
  // One pass into a chain image: false when its object cannot be enabled (the pass is skipped).
  bool BeginChainPass(unsigned int iImage);
  void EndChainPass();
  bool PerformFSFX_MotionBlur();
  bool PerformFSFX_DepthBlur();
  bool PerformFSFX_VelocityBlur();
  bool PerformFSFX_Distortion();
  bool PerformFSFX_Bloom();
  bool PerformFSFX_Bloom_PFP();
  bool PerformFSFX_Bloom_FFP() { return false; }
  bool PerformFSFX_Levels();
  bool PerformFSFX_Saturation();
  bool PerformFSFX_Contrast();
  bool PerformFSFX_Monochrome();
  bool PerformFSFX_SSAO();
  bool PerformFSFX_DepthOutline();
};

}  // namespace Veldra::EngineCore
