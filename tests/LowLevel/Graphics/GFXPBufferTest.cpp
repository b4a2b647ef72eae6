// Offscreen render targets in the display's GLX pixel buffers: drawn into through the device, bound
// as a texture (a copy on this platform) and read back, while the window keeps its own picture; the
// sizes and depth the window system cannot give, refused with their messages; and what UnBind
// releases.

#include "LowLevel/Graphics/GFXPBuffer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/GLWindowSystem.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using KernelTesting::gWarnings;
using Testing::NearColour;

std::vector<std::string> gErrors;

class GFXPBufferTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    gErrors.clear();
    Log::SetErrorCallback([](int iCategory, char const* pText) { gErrors.push_back(std::to_string(iCategory) + ":" + pText); });
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 128, 128, false, false, 0, false, nullptr, false, false));
    pWindow = pDevice->GetDefaultRenderTarget();
  }
  void TearDown() override {
    if (pOffscreen) pOffscreen->Release();
    Log::SetErrorCallback(nullptr);
    KernelTest::TearDown();
  }

  // Clears what is current to the colour, then fills the HUD-space rectangles with theirs.
  struct Box {
    Vector2 oFirst, oSecond;
    unsigned int iColor;
  };
  void Paint(unsigned int iClearColor, std::vector<Box> const& aBoxes) {
    pDevice->SetClearColor(GFXColor(iClearColor));
    ASSERT_TRUE(pDevice->BeginScene(true));
    ASSERT_TRUE(pDevice->Draw2DBegin(false));
    for (Box const& oBox : aBoxes) {
      EXPECT_TRUE(pDevice->Draw2DRectangle(oBox.oFirst, oBox.oSecond, 0.0f, true, GFXColor(oBox.iColor), 0, nullptr, 0, 0,
                                           0, 0, 0, 0, 1, 1, 1, 1, 1));
    }
    pDevice->Draw2DEnd();
    pDevice->EndScene();
  }
  // The pixel buffer's texture as 0xRRGGBB values, its first row first.
  static std::vector<unsigned int> Texels(GFXPBuffer* pPBuffer) {
    using GetTexImage = void (*)(GLenum, GLint, GLenum, GLenum, void*);
    auto pGetTexImage = reinterpret_cast<GetTexImage>(Platform::GLWindowSystem::GetProcAddress("glGetTexImage"));
    if (!pGetTexImage) return {};
    std::vector<unsigned char> aBytes(std::size_t(pPBuffer->GetWidth()) * pPBuffer->GetHeight() * 4);
    GLFunctionTable::oTheTable.glBindTexture(GL_TEXTURE_2D, pPBuffer->GetDeviceContext()->GetPBufferTexture());
    pGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, aBytes.data());
    std::vector<unsigned int> aTexels;
    for (std::size_t i = 0; i < aBytes.size(); i += 4) {
      aTexels.push_back((unsigned(aBytes[i]) << 16) | (unsigned(aBytes[i + 1]) << 8) | aBytes[i + 2]);
    }
    return aTexels;
  }

  GFXDevice* pDevice = nullptr;
  GFXRenderTarget* pWindow = nullptr;
  GFXRenderTarget* pOffscreen = nullptr;
};

TEST_F(GFXPBufferTest, AnOffscreenTargetDrawnIntoAndBoundAsATextureGivesItsPicture) {
  Caps const* pCaps = pDevice->GetCaps();
  EXPECT_TRUE(pCaps->Has(Caps::kPBufferRenderTextures)) << "Xvfb's GLX 1.4 has pixel buffers";
  EXPECT_FALSE(pCaps->Has(Caps::kRectangleRenderTextures));
  EXPECT_FALSE(pCaps->Has(Caps::kDepthRenderTextures));
  Paint(0xFFFFFFFFu, {});

  ASSERT_TRUE(GFXRenderTarget::Create(0, 0, 64, 32, false, false, pOffscreen));
  EXPECT_EQ(pOffscreen->GetWidth(), 64);
  EXPECT_EQ(pOffscreen->GetHeight(), 32);
  GFXPBuffer* pPBuffer = pOffscreen->GetPBuffer();
  ASSERT_NE(pPBuffer, nullptr);
  // Red, a green left half, a blue bottom quarter, drawn as the renderer draws into a pixel buffer.
  ASSERT_TRUE(pDevice->EnableRenderToPBuffer(pPBuffer));
  Paint(0xFF0000FFu, {{Vector2(-1.0f, -1.0f), Vector2(0.0f, 1.0f), 0x00FF00FFu},
                      {Vector2(-1.0f, -1.0f), Vector2(1.0f, -0.5f), 0x0000FFFFu}});
  ASSERT_TRUE(pDevice->DisableRenderToPBuffer());
  EXPECT_EQ(GFXDeviceContext::GetCurrent(), pWindow->GetDeviceContext());

  ASSERT_TRUE(pPBuffer->BindColorToTexture());
  EXPECT_TRUE(pPBuffer->IsColorBound());
  std::vector<unsigned int> aTexels = Texels(pPBuffer);
  ASSERT_EQ(aTexels.size(), 64u * 32u);
  // The texture's first row is the picture's bottom one.
  for (unsigned int y = 0; y < 32; ++y) {
    for (unsigned int x = 0; x < 64; ++x) {
      unsigned int iExpected = y < 8 ? 0x0000FFu : x < 32 ? 0x00FF00u : 0xFF0000u;
      ASSERT_TRUE(NearColour(aTexels[y * 64 + x], iExpected)) << x << "," << y << ": " << std::hex << aTexels[y * 64 + x];
    }
  }
  EXPECT_EQ(Testing::WindowPixel(pDevice, 100, 100), 0xFFFFFFu) << "the window keeps its own picture";
  pPBuffer->UnBind();

  // The texture holds what was drawn before the last bind; the target made current draws too.
  ASSERT_TRUE(pDevice->SetRenderTarget(pOffscreen));
  Paint(0xFFFF00FFu, {});
  ASSERT_TRUE(pDevice->SetRenderTarget(pWindow));
  ASSERT_TRUE(pPBuffer->BindColorToTexture());
  EXPECT_EQ(Texels(pPBuffer), std::vector<unsigned int>(64 * 32, 0xFFFF00u));
  pPBuffer->UnBind();
}

TEST_F(GFXPBufferTest, SizesTheWindowSystemCannotGiveAndDepthAreRefusedWithTheirMessages) {
  struct Case {
    unsigned int iWidth, iHeight;
    bool bDepth;
    std::vector<std::string> aErrors;
    std::string sWarning;
  };
  Case const aCases[] = {
      {0, 64, false, {}, "0:Could not create pbuffer."},
      {300, 200, false, {"2:PBuffer creation error : non power of two render targets not supported by the driver."},
       "0:Could not create pbuffer."},
      // Beyond the display's largest pixel buffer.
      {32768, 32768, false, {"2:pbuffer creation error:  wglCreatePbufferARB() failed"}, "0:Could not create pbuffer."},
      {65536, 64, false, {}, "0:Could not create pbuffer."},
      {64, 64, true, {}, "0:Driver doesn't support depth pbuffers."},
  };
  for (Case const& oCase : aCases) {
    gErrors.clear();
    gWarnings.clear();
    GFXPBuffer* pPBuffer = reinterpret_cast<GFXPBuffer*>(pWindow);
    EXPECT_FALSE(GFXPBuffer::Create(oCase.iWidth, oCase.iHeight, oCase.bDepth, pPBuffer)) << oCase.iWidth;
    EXPECT_EQ(pPBuffer, nullptr);
    EXPECT_EQ(gErrors, oCase.aErrors) << oCase.iWidth;
    EXPECT_EQ(gWarnings, std::vector<std::string>{oCase.sWarning}) << oCase.iWidth;
  }
  // Nothing made for them stays behind: a pixel buffer still comes, and draws.
  GFXPBuffer* pPBuffer = nullptr;
  ASSERT_TRUE(GFXPBuffer::Create(8, 8, false, pPBuffer));
  EXPECT_TRUE(pDevice->EnableRenderToPBuffer(pPBuffer));
  EXPECT_TRUE(pDevice->DisableRenderToPBuffer());
  pPBuffer->Release();
}

// A bind gives the texture the border colour (1, 1, 1, 0), whatever it had; a handle the window
// system does not know as a pixel buffer answers false and binds nothing.
TEST_F(GFXPBufferTest, ABindSetsTheBorderColourAndAnUnknownBufferBindsNothing) {
  GFXPBuffer* pPBuffer = nullptr;
  ASSERT_TRUE(GFXPBuffer::Create(64, 64, false, pPBuffer));
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  auto const pGetTexParameterfv =
      reinterpret_cast<void (*)(GLenum, GLenum, GLfloat*)>(oGL.wglGetProcAddress("glGetTexParameterfv"));
  ASSERT_NE(pGetTexParameterfv, nullptr);
  GLuint const iTexture = pPBuffer->GetDeviceContext()->GetPBufferTexture();
  if (oGL.glActiveTextureARB) oGL.glActiveTextureARB(GL_TEXTURE0);
  oGL.glBindTexture(GL_TEXTURE_2D, iTexture);
  GLfloat const aBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  oGL.glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, aBlack);
  oGL.glBindTexture(GL_TEXTURE_2D, 0);

  ASSERT_TRUE(pPBuffer->BindColorToTexture());
  GLfloat aBorder[4] = {};
  pGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, aBorder);
  EXPECT_EQ(std::vector<float>(aBorder, aBorder + 4), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.0f}));
  pPBuffer->UnBind();

  oGL.glBindTexture(GL_TEXTURE_2D, 0);
  int iNotAPixelBuffer = 0;
  EXPECT_FALSE(pDevice->BindPBufferTexture_GL(&iNotAPixelBuffer, iTexture, GFXDevice::kPBufferColor, true));
  GLint iBound = -1;
  oGL.glGetIntegerv(GL_TEXTURE_BINDING_2D, &iBound);
  EXPECT_EQ(iBound, 0);
  pPBuffer->Release();
}

// Each UnBind releases again what the last binds bound, and the release binds the pixel buffer's
// texture on unit 0 as it goes; with nothing bound it touches nothing. No depth buffer is bound here.
TEST_F(GFXPBufferTest, EveryUnBindReleasesWhatTheLastBindsBound) {
  GFXPBuffer* pPBuffer = nullptr;
  ASSERT_TRUE(GFXPBuffer::Create(64, 64, false, pPBuffer));
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  GLint const iTexture = GLint(pPBuffer->GetDeviceContext()->GetPBufferTexture());
  // Unit 0 bound to no texture, then UnBind: the texture bound there afterwards.
  auto const UnBindFromNoTexture = [&] {
    if (oGL.glActiveTextureARB) oGL.glActiveTextureARB(GL_TEXTURE0);
    oGL.glBindTexture(GL_TEXTURE_2D, 0);
    pPBuffer->UnBind();
    GLint iBound = -1;
    oGL.glGetIntegerv(GL_TEXTURE_BINDING_2D, &iBound);
    return iBound;
  };

  EXPECT_FALSE(pPBuffer->BindDepthToTexture()) << "the window system binds no depth buffer";
  EXPECT_FALSE(pPBuffer->IsDepthBound());
  EXPECT_EQ(UnBindFromNoTexture(), 0) << "nothing bound, nothing released";
  ASSERT_TRUE(pPBuffer->BindColorToTexture());
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(UnBindFromNoTexture(), iTexture) << "UnBind " << i;
    EXPECT_TRUE(pPBuffer->IsColorBound()) << "UnBind " << i;
  }
  pPBuffer->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
