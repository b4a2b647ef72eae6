// The window render target: its size and position, reading its image into pixel buffers in each
// byte order, clipped to the target and never past the end of the buffer, and copying it into
// textures; offscreen targets, refused on a display without GLX 1.3 pixel buffers, and drawing into
// a pixel buffer's context.

#include "LowLevel/Graphics/GFXRenderTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "Support/GLXVersionLimit.h"
#include "Support/RecordingGL.h"
#include "Platform/Display.h"
#include "Platform/Window.h"

#include <SDL2/SDL.h>

namespace Veldra::EngineCore {
namespace {

// Every test starts with a player-mode kernel and a device drawing on a 320 by 240 window, and the
// clipped corners and copied blocks expected below follow from that size. Tests drive the target
// through the device and compare what it reports with what the pixels, the window system or the
// recorded GL calls say. For reads, MakeBuffer and BytesOf frame the call under test: one fills
// the buffer with a known byte, the other copies out what the target left there. A test that shuts
// the device down must fetch pTarget again after the next Init.
class GFXRenderTargetTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, false, false));
    pTarget = pDevice->GetDefaultRenderTarget();
  }

  // A buffer of the pixels with every byte 0xAB.
  GFXPixelBuffer* MakeBuffer(unsigned int iPixels, GFXPixelBuffer::PixelFormat eFormat) {
    GFXPixelBuffer* pBuffer = nullptr;
    if (!GFXPixelBuffer::Create(iPixels, eFormat, pBuffer)) return nullptr;
    pBuffer->Lock(GFXPixelBuffer::kLockModeWrite, 0, 0);
    // The fill byte occurs in none of the clear colours used for reads, so a byte the target did
    // not write can be told from one it did.
    for (unsigned int i = 0; i < pBuffer->GetBufferSize(); ++i) pBuffer->GetLockedData(0)[i] = 0xAB;
    pBuffer->Unlock();
    return pBuffer;
  }
  // The bytes are copied out while the lock is held, so the result stays valid after Unlock and
  // after the buffer is released. As ints they compare directly with the expected lists and print
  // as plain numbers.
  static std::vector<int> BytesOf(GFXPixelBuffer* pBuffer) {
    pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 0);
    std::vector<int> aBytes(pBuffer->GetLockedData(0), pBuffer->GetLockedData(0) + pBuffer->GetBufferSize());
    pBuffer->Unlock();
    return aBytes;
  }

  // Both pointers are borrowed from the kernel and the device, so tests do not release them.
  GFXDevice* pDevice = nullptr;
  GFXRenderTarget* pTarget = nullptr;
};

TEST_F(GFXRenderTargetTest, TheImageIsReadInTheBuffersByteOrder) {
  // The colour is packed with red in the top byte and alpha in the lowest: red 0xFF, green 0x80,
  // blue 0x00. The three channels differ, so a swapped order cannot pass unnoticed.
  pDevice->SetClearColor(GFXColor(0xFF8000FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  struct Case {
    GFXPixelBuffer::PixelFormat eFormat;
    std::vector<int> aColor;
  };
  Case const aCases[] = {{GFXPixelBuffer::kPixelFormatRGB, {0xFF, 0x80, 0x00}},
                         {GFXPixelBuffer::kPixelFormatRGBA, {0xFF, 0x80, 0x00}},
                         {GFXPixelBuffer::kPixelFormatBGR, {0x00, 0x80, 0xFF}},
                         {GFXPixelBuffer::kPixelFormatBGRA, {0x00, 0x80, 0xFF}}};
  for (Case const& oCase : aCases) {
    GFXPixelBuffer* pBuffer = MakeBuffer(1, oCase.eFormat);
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_TRUE(pTarget->CopyToPixelBuffer(pBuffer, 5, 5, 1, 1));
    std::vector<int> aBytes = BytesOf(pBuffer);
    // Only the first three bytes are compared, which leaves out the alpha byte of the four-byte
    // formats.
    EXPECT_EQ(std::vector<int>(aBytes.begin(), aBytes.begin() + 3), oCase.aColor) << oCase.eFormat;
    pBuffer->Release();
  }
  EXPECT_EQ(pDevice->GetRenderTarget(), pTarget) << "the current target is current again";
  EXPECT_TRUE(pDevice->EndScene());
}

TEST_F(GFXRenderTargetTest, AReadIsClippedToTheTargetAndRefusedWhenTheBufferIsTooSmall) {
  // 0x0A, 0x14 and 0x1E are the 10, 20, 30 expected in each pixel that was read.
  pDevice->SetClearColor(GFXColor(0x0A141EFFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  // iPixels is the capacity of the buffer, bRead the expected return value, and iPixelsWritten how
  // many pixels at the front of the buffer must hold the window's colour.
  struct Case {
    unsigned short iX, iY, iWidth, iHeight;
    unsigned int iPixels;
    bool bRead;
    unsigned int iPixelsWritten;
  };
  // The corner starts 4 short of each edge (320 - 316 and 240 - 236), so 16 of the 64 pixels asked
  // for remain. An area clipped to nothing still returns true; false is for the buffer that is too
  // small. The y of 65535 also catches a sum kept in 16 bits: 65535 + 8 would wrap to 7 and seem
  // to lie inside.
  Case const aCases[] = {
      {0, 0, 2, 2, 4, true, 4},          // inside
      {316, 236, 8, 8, 64, true, 16},    // the 4 by 4 corner that lies inside
      {400, 10, 8, 8, 64, true, 0},      // starts past the right edge: nothing to read
      {10, 65535, 8, 8, 64, true, 0},    // past the top
      {0, 0, 320, 240, 10, false, 0},    // a buffer of 10 pixels cannot take the image
  };
  for (Case const& oCase : aCases) {
    GFXPixelBuffer* pBuffer = MakeBuffer(oCase.iPixels, GFXPixelBuffer::kPixelFormatRGB);
    ASSERT_NE(pBuffer, nullptr);
    EXPECT_EQ(pTarget->CopyToPixelBuffer(pBuffer, oCase.iX, oCase.iY, oCase.iWidth, oCase.iHeight), oCase.bRead)
        << oCase.iX << "," << oCase.iY;
    std::vector<int> aBytes = BytesOf(pBuffer);
    // Clipped rows are expected packed together from the start of the buffer, not spaced by the
    // width asked for: the 4 by 4 corner fills pixels 0 to 15, and pixels 16 to 63 must keep the
    // fill byte.
    for (unsigned int i = 0; i < oCase.iPixels; ++i) {
      std::vector<int> aPixel(aBytes.begin() + i * 3, aBytes.begin() + i * 3 + 3);
      std::vector<int> aExpected = i < oCase.iPixelsWritten ? std::vector<int>{10, 20, 30} : std::vector<int>{0xAB, 0xAB, 0xAB};
      ASSERT_EQ(aPixel, aExpected) << oCase.iX << "," << oCase.iY << " pixel " << i;
    }
    pBuffer->Release();
  }
  EXPECT_TRUE(pDevice->EndScene());
}

TEST_F(GFXRenderTargetTest, AResizeChangesTheContextAndTheDevicesOwnWindow) {
  // False here means that nothing changed, not that a resize was tried and failed.
  EXPECT_FALSE(pTarget->Resize(320, 240)) << "the size it has";
  ASSERT_TRUE(pTarget->Resize(200, 100));
  EXPECT_EQ(pTarget->GetWidth(), 200);
  EXPECT_EQ(pTarget->GetHeight(), 100);
  Platform::Window::Rect oRect;
  // The rectangle is asked of the window itself, so a target that only updated its own numbers
  // would fail here.
  ASSERT_TRUE(Platform::Window::GetRect(pTarget->GetWindow(), oRect));
  EXPECT_EQ(oRect.iWidth, 200);
  EXPECT_EQ(oRect.iHeight, 100);
  EXPECT_TRUE(pTarget->Reposition(15, 25));
  EXPECT_EQ(pTarget->GetX(), 15);
  EXPECT_EQ(pTarget->GetY(), 25);

  // A target that no device made has no context: no size, nothing to read.
  GFXRenderTarget* pBare = nullptr;
  ASSERT_TRUE(NewObject(pBare));
  EXPECT_EQ(pBare->GetWidth(), 0);
  EXPECT_FALSE(pBare->Resize(10, 10));
  GFXPixelBuffer* pBuffer = MakeBuffer(1, GFXPixelBuffer::kPixelFormatRGB);
  EXPECT_FALSE(pBare->CopyToPixelBuffer(pBuffer, 0, 0, 1, 1));
  pBuffer->Release();
  // Success is reported although the position stays at 0, so the return value does not say that
  // anything moved.
  EXPECT_TRUE(pBare->Reposition(3, 4));
  EXPECT_EQ(pBare->GetX(), 0) << "no window to place";
  // Of the effects, Levels and Saturation can always run; none is on.
  for (unsigned int iType = 0; iType <= GFXRenderTarget::kFSFXTypeCount; ++iType) {
    // The loop also reaches the count itself, one past the last effect, where both questions must
    // answer false.
    bool bAlways = iType == GFXRenderTarget::kFSFXLevels || iType == GFXRenderTarget::kFSFXSaturation;
    EXPECT_EQ(pBare->IsFSFXSupported(iType), bAlways) << iType;
    EXPECT_FALSE(pBare->IsFSFXEnabled(iType)) << iType;
  }
  EXPECT_TRUE(pBare->SupportFSFX());
  EXPECT_FALSE(pBare->SupportFSAA());
  EXPECT_TRUE(pBare->GetFSFXViewProjMatrix().IsIdentity44());
  pBare->Release();
}

// A full-screen target gives the display and the cursor back when it goes, whether the window was
// its own (destroyed with it) or a host's (left to the host, out of full screen).
TEST_F(GFXRenderTargetTest, AFullScreenTargetGivesTheDisplayAndTheCursorBackWhenItGoes) {
  // Kept so that each pass can make this context current again once its full-screen target has
  // been released.
  GFXDeviceContext* pDefault = GFXDeviceContext::GetCurrent();
  void* hHost = Platform::Window::CreateOpenGLWindow(0, 0, 64, 64);
  ASSERT_NE(hHost, nullptr);
  Uint32 const iHostID = SDL_GetWindowID(static_cast<SDL_Window*>(hHost));
  // The cast gives both list elements the type void*; a plain nullptr has a type of its own and
  // the list would not compile.
  for (void* hParent : {static_cast<void*>(nullptr), hHost}) {
    SCOPED_TRACE(hParent ? "a host's window" : "its own window");
    GFXRenderTarget* pFull = pDevice->CreateWindowRenderTarget_GL(0, 0, 1280, 1024, true, false, 0, hParent, false);
    ASSERT_NE(pFull, nullptr);
    ASSERT_TRUE(pFull->IsFullScreen());
    void* hWindow = pFull->GetWindow();
    // The ID is taken while the window exists. After the release the pointer may be dangling, and
    // looking up the ID tells whether the window is still there without touching it.
    Uint32 const iWindowID = SDL_GetWindowID(static_cast<SDL_Window*>(hWindow));
    // In the host's case the test puts the window into full screen itself, so that the release has
    // a mode to leave.
    if (hParent) ASSERT_TRUE(Platform::Display::EnterFullScreenMode(hHost, 1280, 1024));
    ASSERT_NE(SDL_GetWindowFlags(static_cast<SDL_Window*>(hWindow)) & SDL_WINDOW_FULLSCREEN, 0u);
    // The cursor is hidden first, so that finding it shown after the release proves the release
    // did it. SDL_QUERY reads the state without changing it.
    Platform::Window::ShowCursor(false);
    ASSERT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    pFull->Release();
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    if (hParent) {
      EXPECT_EQ(SDL_GetWindowFromID(iHostID), hHost) << "the host's window is the host's to destroy";
      EXPECT_EQ(SDL_GetWindowFlags(static_cast<SDL_Window*>(hHost)) & SDL_WINDOW_FULLSCREEN, 0u);
    } else {
      EXPECT_NE(hWindow, hHost);
      EXPECT_EQ(SDL_GetWindowFromID(iWindowID), nullptr) << "its own window goes with it";
    }
    GFXDeviceContext::MakeCurrent(pDefault);
  }
  Platform::Window::Destroy(hHost);

  // An offscreen target gives back what it was marked as holding as well.
  GFXRenderTarget* pOffscreen = nullptr;
  ASSERT_TRUE(GFXRenderTarget::Create(0, 0, 64, 32, false, false, pOffscreen));
  // Only the mark is set and no window enters full screen, so the returning cursor is what shows
  // that the release acted on it.
  pOffscreen->SetFullScreen(true);
  Platform::Window::ShowCursor(false);
  pOffscreen->Release();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(GFXRenderTargetTest, EffectParametersAreKeptByNameAndNoFrameIsAntialiasedInAPassOfItsOwn) {
  GFXRenderTarget* pBare = nullptr;
  ASSERT_TRUE(NewObject(pBare));
  struct Case {
    GFXRenderTarget::FSFXParameter eParameter;
    float fValue;
  };
  // A negative value and values far above 1 are included: parameters must come back exactly as
  // set, without clamping.
  Case const aCases[] = {{GFXRenderTarget::kFSFXBloomExposure, 0.5f},  {GFXRenderTarget::kFSFXLevelsBlue, -2.0f},
                         {GFXRenderTarget::kFSFXDepthBlurFar, 900.0f}, {GFXRenderTarget::kFSFXContrastMaster, 3.0f},
                         {GFXRenderTarget::kFSFXVelocityBlurAmount, 0.25f}};
  for (Case const& oCase : aCases) EXPECT_EQ(pBare->GetFSFXParameter(oCase.eParameter), 0.0f) << oCase.eParameter;
  // All values are set before any is read back, so two parameters sharing one slot would show up
  // as a wrong value.
  for (Case const& oCase : aCases) pBare->SetFSFXParameter(oCase.eParameter, oCase.fValue);
  for (Case const& oCase : aCases) {
    EXPECT_EQ(pBare->GetFSFXParameter(oCase.eParameter), oCase.fValue) << oCase.eParameter;
  }
  // The count is the first value past the list. Setting it must store nothing, and reading it must
  // give 0 rather than the 7 just passed in.
  auto const ePast = static_cast<GFXRenderTarget::FSFXParameter>(GFXRenderTarget::kFSFXParameterCount);
  pBare->SetFSFXParameter(ePast, 7.0f);
  EXPECT_EQ(pBare->GetFSFXParameter(ePast), 0.0f) << "past the list";

  EXPECT_FALSE(pBare->EnableFSAASupport(true));
  EXPECT_FALSE(pBare->SupportFSAA());
  // This target has no device or context, so the call must return without needing either.
  pBare->PerformFSAA();
  EXPECT_TRUE(pBare->Resize_D3D(10, 10));
  EXPECT_EQ(pBare->GetWidth(), 0) << "the size is Resize's to store";
  pBare->Release();
}

TEST_F(GFXRenderTargetTest, OffscreenTargetsAndPixelBuffersAreRefusedWithoutPixelBufferSupport) {
  pDevice->Shutdown();
  // The limit is in place before the second Init, so that the device finds its capabilities under
  // GLX 1.2. It stays in force to the end of the test, covering both Create calls.
  Testing::GLXVersionLimit oNoPixelBuffers(1, 2);
  ASSERT_TRUE(pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, false, false));
  pTarget = pDevice->GetDefaultRenderTarget();
  ASSERT_FALSE(pDevice->GetCaps()->Has(GFXDevice::Caps::kPBufferRenderTextures));
  // Emptied here so that the exact comparison at the end sees only the warnings of the two refused
  // calls.
  KernelTesting::gWarnings.clear();
  // Starting from a non-null pointer shows whether a refused Create touches its output: this one
  // must leave it alone.
  GFXRenderTarget* pOffscreen = pTarget;
  EXPECT_FALSE(GFXRenderTarget::Create(0, 0, 256, 256, false, false, pOffscreen));
  EXPECT_EQ(pOffscreen, pTarget) << "left as it was";
  // The cast only supplies some non-null value, which is not dereferenced. Unlike the render
  // target's Create, this one must set its output to null when it refuses.
  GFXPBuffer* pPBuffer = reinterpret_cast<GFXPBuffer*>(pTarget);
  EXPECT_FALSE(GFXPBuffer::Create(256, 256, false, pPBuffer));
  EXPECT_EQ(pPBuffer, nullptr);
  EXPECT_EQ(KernelTesting::gWarnings, (std::vector<std::string>{"0:Driver doesn't support render targets.",
                                                                "0:Driver doesn't support pbuffers."}));
}

TEST_F(GFXRenderTargetTest, DrawingIntoAPixelBufferMakesItsContextCurrentUntilItEnds) {
  // A pixel buffer whose context draws on the window's surface stands for one the window system made.
  GFXPBuffer* pPBuffer = nullptr;
  ASSERT_TRUE(NewObject(pPBuffer));
  GFXDeviceContext* pWindowContext = pTarget->GetDeviceContext();
  GFXDeviceContext* pContext = pPBuffer->GetDeviceContext();
  // The context shares the window's surface and GL context, so it can be made current without a
  // real pixel buffer. Its 32 by 16 size differs from the window's, so the viewport check below
  // shows which context the size came from.
  pContext->SetDevice(pDevice);
  pContext->SetSurface(pWindowContext->GetSurface());
  pContext->SetGLContext(pWindowContext->GetGLContext());
  pContext->SetSize(32, 16);
  EXPECT_EQ(pPBuffer->GetWidth(), 32);

  ASSERT_TRUE(pDevice->EnableRenderToPBuffer(pPBuffer));
  EXPECT_EQ(pDevice->GetCurrentPBuffer(), pPBuffer);
  EXPECT_EQ(GFXDeviceContext::GetCurrent(), pContext);
  pDevice->SetupViewport();
  EXPECT_EQ(pDevice->GetViewportWidth(), 32);
  EXPECT_EQ(pDevice->GetViewportHeight(), 16);
  ASSERT_TRUE(pDevice->DisableRenderToPBuffer());
  EXPECT_EQ(GFXDeviceContext::GetCurrent(), pWindowContext);
  EXPECT_EQ(pDevice->GetCurrentPBuffer(), nullptr);

  // A refused call must leave the window's context current, not half switch away from it.
  EXPECT_FALSE(pDevice->EnableRenderToPBuffer(nullptr));
  EXPECT_EQ(GFXDeviceContext::GetCurrent(), pWindowContext);
  EXPECT_TRUE(pDevice->DisableRenderToPBuffer()) << "nothing to go back to";
  pPBuffer->Release();
}

TEST_F(GFXRenderTargetTest, TheImageIsCopiedIntoATextureWholeOrAsTheBlockBothShare) {
  // Textures to render into, so that a framebuffer object can read them back.
  std::vector<GFXTexture*> aTextures;
  // Each texture is also stored in aTextures, which is what releases it at the end. bAlpha picks
  // between the 32-bit and 24-bit colour formats and is ignored for depth.
  auto Make = [&](bool bDepth, unsigned short iWidth, unsigned short iHeight, bool bAlpha) {
    GFXTexture* pTexture = GFXTexture::CreateTemporary();
    aTextures.push_back(pTexture);
    bool const bMade = bDepth ? pTexture->CreateDepth24(iWidth, iHeight, GFXTexture::kUsageRenderTarget, GFXColor(0u))
                       : bAlpha ? pTexture->CreateColor32(iWidth, iHeight, GFXTexture::kUsageRenderTarget, GFXColor(0u),
                                                          nullptr, GFXTexture::kFormatNone, false)
                                : pTexture->CreateColor24(iWidth, iHeight, GFXTexture::kUsageRenderTarget, GFXColor(0u),
                                                          nullptr, GFXTexture::kFormatNone, false);
    EXPECT_TRUE(bMade);
    return pTexture;
  };
  struct Case {
    GFXTexture* pTexture;
    std::string sCopy;
  };
  using Testing::RecordingGL;
  // Where any size makes a 2D texture a window-sized one is 2D; made where none does, a rectangle.
  auto& oCaps = *const_cast<GFXDevice::Caps*>(pDevice->GetCaps());
  ASSERT_TRUE(oCaps.Has(GFXDevice::Caps::kNonPowerOfTwoTextures));
  GFXTexture* pAnySize = Make(false, 320, 240, true);
  // Switched off only while the two rectangle textures are made. The kind is fixed at creation, so
  // they are still copied as rectangles below, after the capability is back on.
  oCaps.Set(GFXDevice::Caps::kNonPowerOfTwoTextures, false);
  GFXTexture* pRectangle = Make(false, 320, 240, false);
  GFXTexture* pDepthRectangle = Make(true, 320, 240, false);
  oCaps.Set(GFXDevice::Caps::kNonPowerOfTwoTextures, true);
  // A texture of the window's size has its whole image redefined by glCopyTexImage2D, in the
  // format matching its kind. Any other size keeps its storage and receives the smaller extent in
  // each direction: 512 by 128 against 320 by 240 gives 320 by 128.
  Case const aCases[] = {
      {pAnySize, RecordingGL::Call("glCopyTexImage2D", GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 320, 240, 0)},
      {pRectangle, RecordingGL::Call("glCopyTexImage2D", GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGB, 0, 0, 320, 240, 0)},
      {pDepthRectangle,
       RecordingGL::Call("glCopyTexImage2D", GL_TEXTURE_RECTANGLE_ARB, 0, GL_DEPTH_COMPONENT, 0, 0, 320, 240, 0)},
      {Make(false, 64, 64, false), RecordingGL::Call("glCopyTexSubImage2D", GL_TEXTURE_2D, 0, 0, 0, 0, 0, 64, 64)},
      {Make(false, 512, 128, true), RecordingGL::Call("glCopyTexSubImage2D", GL_TEXTURE_2D, 0, 0, 0, 0, 0, 320, 128)},
  };
  {
    // The recording table lives only in this block, so the copy further down goes to the real GL
    // functions again.
    RecordingGL oGL;
    for (Case const& oCase : aCases) {
      oGL.Clear();
      EXPECT_TRUE(pTarget->CopyToTexture(oCase.pTexture));
      // The text before the bracket is the function's name, such as glCopyTexSubImage2D; the first
      // entry found for it must then match the whole call with its arguments.
      std::vector<std::string> const aCopies = oGL.DetailedCallsFrom(oCase.sCopy.substr(0, oCase.sCopy.find('(')));
      ASSERT_FALSE(aCopies.empty());
      EXPECT_EQ(aCopies.front(), oCase.sCopy);
      EXPECT_EQ(pTarget->GetDeviceContext()->GetStage(0).iTexture, oCase.pTexture->GetDeviceTexture())
          << "the context knows what unit 0 holds";
    }
    EXPECT_FALSE(pTarget->CopyToTexture(nullptr));
    GFXTexture* pEmpty = GFXTexture::CreateTemporary();
    EXPECT_FALSE(pTarget->CopyToTexture(pEmpty)) << "nothing on the device to copy into";
    pEmpty->Release();
  }

  // For real: the lower-left block of the cleared window, read back through a framebuffer object.
  pDevice->SetClearColor(GFXColor(0x0A141EFFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  // This index relies on the order of the table above: entry 3 is the 64 by 64 colour texture, and
  // the depth texture below is given the same size to go with it.
  GFXTexture* pColor = aCases[3].pTexture;
  ASSERT_TRUE(pTarget->CopyToTexture(pColor));
  EXPECT_EQ(pDevice->GetRenderTarget(), pTarget);
  GFXTexture* pDepth = GFXTexture::CreateTemporary();
  ASSERT_TRUE(pDepth->CreateDepth24(64, 64, GFXTexture::kUsageRenderBuffer, GFXColor(0u)));
  unsigned int iObject = 0;
  ASSERT_TRUE(pDevice->CreateRenderToTextureObject(pColor, pDepth, iObject));
  // The window holds the same colour as the texture, so the read proves the copy only if it comes
  // from the framebuffer object enabled here.
  ASSERT_TRUE(pDevice->EnableRenderToTexture(iObject));
  unsigned char aPixel[3] = {};
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  oGL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // The point (40, 30) lies within the 64 by 64 block. With a pack alignment of 1, its three bytes
  // fit the array without padding.
  oGL.glReadPixels(40, 30, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, aPixel);
  EXPECT_EQ(std::vector<int>(aPixel, aPixel + 3), (std::vector<int>{10, 20, 30}));
  ASSERT_TRUE(pDevice->DisableRenderToTexture());
  // The object goes after drawing has left it and before the two textures attached to it are
  // released.
  pDevice->DestroyRenderToTextureObject(iObject);
  EXPECT_TRUE(pDevice->EndScene());
  // This texture was not made through Make, so it is not in the list and needs its own release.
  pDepth->Release();
  for (GFXTexture* pTexture : aTextures) pTexture->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
