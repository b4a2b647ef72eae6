// The window system's side of OpenGL on the test display: the window-system extensions under their
// WGL names, entry points only for the extensions the context has, pixel formats the layer can and
// cannot give, shared contexts, the software renderer asked for before the first context, and GLX
// pixel buffers drawn into and copied into a texture.

#include "Platform/GLWindowSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Window.h"
#include "Support/ScopedEnvironment.h"

namespace Veldra::Platform {
namespace {

// Exercises GLWindowSystem against a real display, from choosing a pixel format to reading back
// copied pixels. The base fixture gives a test its own format, window and current context, made in
// that order and taken down in reverse. The pixel-buffer fixture adds a buffer with a surface and
// a context that shares objects with the window's, so a texture made in one can be checked from
// the other. The current context is the state these tests share and keep switching: most calls act
// on it, so each switch matters to the lines after it. The renderer and name tests stand outside
// the fixtures, the first because a context made in SetUp would come before its question.
constexpr GLWindowSystem::PixelFormat kBasicFormat = {32, 0, 24, 8, 0, true};

// A hidden OpenGL window with a current context.
class GLWindowSystemTest : public ::testing::Test {
protected:
  // The format is settled with a null window before any window exists; CreateOpenGLWindow takes no
  // format argument, so the choice has to come first. A failed ASSERT leaves SetUp early, and the
  // test body is then skipped while TearDown still runs, which is why the handles start as null.
  void SetUp() override {
    int iFormat = GLWindowSystem::ChoosePixelFormat(nullptr, &kBasicFormat);
    ASSERT_NE(iFormat, 0);
    ASSERT_TRUE(GLWindowSystem::SetPixelFormat(nullptr, iFormat, &kBasicFormat));
    hWindow = Window::CreateOpenGLWindow(0, 0, 64, 64);
    ASSERT_NE(hWindow, nullptr);
    hContext = GLWindowSystem::CreateContext(hWindow);
    ASSERT_NE(hContext, nullptr);
    ASSERT_TRUE(GLWindowSystem::MakeCurrent(hWindow, hContext));
  }
  void TearDown() override {
    // Nothing may be current when the context goes, and the context goes before the window it was
    // made on.
    GLWindowSystem::MakeCurrent(nullptr, nullptr);
    if (hContext) GLWindowSystem::DeleteContext(hContext);
    Window::Destroy(hWindow);
  }

  void* hWindow = nullptr;
  void* hContext = nullptr;
};

TEST_F(GLWindowSystemTest, TheWindowSystemsExtensionsHaveTheirWGLNamesAndPixelBuffersNeedGLX13) {
  std::string sExtensions = GLWindowSystem::GetExtensionsString(hWindow);
  // Xvfb's GLX 1.4 has fbconfigs, multisampling and pixel buffers.
  for (char const* pName : {"WGL_ARB_extensions_string", "WGL_ARB_pixel_format", "WGL_ARB_multisample",
                            "WGL_ARB_pbuffer", "WGL_ARB_render_texture"}) {
    EXPECT_TRUE(GLWindowSystem::HasExtensionName(sExtensions.c_str(), pName)) << pName;
  }
  // A plain substring search is used here because "GLX_" is a prefix, not a whole name: a single
  // GLX name left untranslated anywhere in the list would fail it.
  for (char const* pName : {"WGL_NV_render_texture_rectangle", "WGL_NV_render_depth_texture", "GLX_"}) {
    EXPECT_EQ(sExtensions.find(pName), std::string::npos) << pName;
  }
  // The limit is static state that would outlive this test. The list and the entry point are both
  // read while it holds, and it is lifted with 0, 0 before anything is checked, so no assertion
  // can leave it in place.
  GLWindowSystem::LimitGLXVersionForTesting(1, 2);
  sExtensions = GLWindowSystem::GetExtensionsString(hWindow);
  bool bOffered = GLWindowSystem::GetProcAddress("wglCreatePbufferARB") != nullptr;
  GLWindowSystem::LimitGLXVersionForTesting(0, 0);
  EXPECT_EQ(sExtensions.find("WGL_ARB_pbuffer"), std::string::npos) << "GLX 1.2 has no pixel buffers";
  EXPECT_EQ(sExtensions.find("WGL_ARB_render_texture"), std::string::npos);
  EXPECT_FALSE(bOffered);
  // Swap control depends on the display, so neither outcome is fixed: the entry point must be
  // there exactly when the list names the extension.
  bool bSwapControl = GLWindowSystem::HasExtensionName(sExtensions.c_str(), "WGL_EXT_swap_control");
  EXPECT_EQ(GLWindowSystem::GetProcAddress("wglSwapIntervalEXT") != nullptr, bSwapControl);
}

TEST_F(GLWindowSystemTest, EntryPointsAreHandedOutOnlyForWhatTheContextHas) {
  struct Case {
    // Compared for equality with bPresent, so an entry point handed out without its extension
    // fails just as a missing one does.
    char const* pName;
    bool bPresent;
  };
  // llvmpipe has occlusion queries and framebuffer objects, but not ATI's bump mapping.
  Case const aCases[] = {{"glClear", true},
                         {"glGenQueriesARB", true},
                         {"glBindFramebufferEXT", true},
                         {"glTexBumpParameterivATI", false},
                         {"wglGetExtensionsStringARB", true},
                         {"wglChoosePixelFormatARB", true},
                         {"wglCreatePbufferARB", true},
                         {"wglBindTexImageARB", true},
                         {"wglSomethingElse", false}};
  for (Case const& oCase : aCases) {
    EXPECT_EQ(GLWindowSystem::GetProcAddress(oCase.pName) != nullptr, oCase.bPresent) << oCase.pName;
  }
  // The same name was answered in the table above; only the loss of the current context makes it
  // null now.
  GLWindowSystem::MakeCurrent(nullptr, nullptr);
  EXPECT_EQ(GLWindowSystem::GetCurrentContext(), nullptr);
  EXPECT_EQ(GLWindowSystem::GetProcAddress("glGenQueriesARB"), nullptr) << "no context, no extension";
}

TEST_F(GLWindowSystemTest, APixelFormatIsFoundOnlyForWhatAWindowCanBeMadeWith) {
  struct Case {
    // Key and value pairs, ended by a pair of zeros. bForWindows is read only when a format was
    // found, so in the rows that expect 0 it has no effect.
    std::vector<int> aAttributes;
    unsigned int iFound;
    bool bForWindows;
  };
  using G = GLWindowSystem;
  // The second row finds a format, yet a window must refuse it. The fifth asks for texture binding
  // without asking for a pixel buffer and finds none, and the last explicitly asks for a format
  // that does not draw to windows.
  Case const aCases[] = {
      {{G::kAttributeDrawToWindow, 1, G::kAttributeSupportOpenGL, 1, G::kAttributeDepthBits, 24, 0, 0}, 1, true},
      {{G::kAttributeDrawToPixelBuffer, 1, G::kAttributeBindToTextureRGBA, 1, G::kAttributeSupportOpenGL, 1, 0, 0}, 1,
       false},
      {{G::kAttributeDrawToPixelBuffer, 1, 0x20A1 /* bind to a rectangle texture */, 1, 0, 0}, 0, false},
      {{G::kAttributeDrawToPixelBuffer, 1, G::kAttributeSampleBuffers, 1, G::kAttributeSamples, 4, 0, 0}, 0, false},
      {{G::kAttributeSupportOpenGL, 1, G::kAttributeBindToTextureRGBA, 1, 0, 0}, 0, true},
      {{G::kAttributeDrawToWindow, 0, 0, 0}, 0, true},
  };
  for (Case const& oCase : aCases) {
    int iFormat = 0;
    // Starts at a count no row expects, so a call that never writes it is noticed. Finding nothing
    // is still a successful call: it returns true with a count of 0.
    unsigned int iCount = 99;
    EXPECT_TRUE(G::ChoosePixelFormatARB(hWindow, oCase.aAttributes.data(), nullptr, 1, &iFormat, &iCount));
    EXPECT_EQ(iCount, oCase.iFound) << oCase.aAttributes[0] << " " << oCase.aAttributes[2];
    if (iCount) {
      EXPECT_EQ(G::SetPixelFormat(hWindow, iFormat, nullptr), oCase.bForWindows ? 1 : 0) << "a window takes no pixel-buffer format";
    }
  }
  EXPECT_EQ(G::GetCurrentContext(), hContext) << "trying a format leaves the current context current";
  EXPECT_FALSE(G::SetPixelFormat(nullptr, 999, nullptr));
}

TEST_F(GLWindowSystemTest, AContextMadeWhileAnotherIsCurrentSharesItsObjects) {
  // SetUp left hContext current, and that alone makes the new context share with it; no call here
  // asks for sharing.
  void* hShared = GLWindowSystem::CreateContext(hWindow);
  ASSERT_NE(hShared, nullptr);
  // ShareLists takes the source first and the sharing context second. The pair in the order it was
  // made is accepted, and the reverse is refused.
  EXPECT_TRUE(GLWindowSystem::ShareLists(hContext, hShared));
  EXPECT_FALSE(GLWindowSystem::ShareLists(hShared, hContext));
  ASSERT_TRUE(GLWindowSystem::MakeCurrent(hWindow, hShared));
  EXPECT_EQ(GLWindowSystem::GetCurrentContext(), hShared);
  EXPECT_EQ(GLWindowSystem::GetCurrentSurface(), hWindow);
  // The window's context is made current again first, so the context deleted next is not the one
  // in use.
  ASSERT_TRUE(GLWindowSystem::MakeCurrent(hWindow, hContext));
  EXPECT_TRUE(GLWindowSystem::DeleteContext(hShared));
}

// A 16 by 8 pixel buffer of the display, with a context sharing the window context's objects, and
// the GL calls that draw into it and read a texture back.
class GLWindowSystemPixelBufferTest : public GLWindowSystemTest {
protected:
  // Width and height differ, so swapping them anywhere would show in the queried sizes or in the
  // texels.
  static constexpr int kWidth = 16;
  static constexpr int kHeight = 8;
  using G = GLWindowSystem;

  // The order is fixed: the format makes the buffer, the buffer gives the surface, and the context
  // is made on the surface. The window's context stays current throughout, which makes the new
  // context share its objects and gives GetProcAddress a context to answer for.
  void SetUp() override {
    GLWindowSystemTest::SetUp();
    int const aAttributes[] = {G::kAttributeDrawToPixelBuffer, 1, G::kAttributeBindToTextureRGBA, 1, 0, 0};
    unsigned int iCount = 0;
    ASSERT_TRUE(G::ChoosePixelFormatARB(hWindow, aAttributes, nullptr, 1, &iFormat, &iCount));
    ASSERT_EQ(iCount, 1u);
    hPixelBuffer = G::CreatePbuffer(hWindow, iFormat, kWidth, kHeight, kTextureAttributes);
    ASSERT_NE(hPixelBuffer, nullptr);
    hSurface = G::GetPbufferSurface(hPixelBuffer);
    ASSERT_NE(hSurface, nullptr);
    hPixelBufferContext = G::CreateContext(hSurface);
    ASSERT_NE(hPixelBufferContext, nullptr);
    Load(pClearColor, "glClearColor");
    Load(pClear, "glClear");
    Load(pEnable, "glEnable");
    Load(pDisable, "glDisable");
    Load(pScissor, "glScissor");
    Load(pGenTextures, "glGenTextures");
    Load(pDeleteTextures, "glDeleteTextures");
    Load(pBindTexture, "glBindTexture");
    Load(pGetTexImage, "glGetTexImage");
    Load(pGetTexLevelParameteriv, "glGetTexLevelParameteriv");
    Load(pFinish, "glFinish");
  }
  // The window's context is made current first, so neither the buffer's surface nor its context is
  // in use when they go. A test that has already removed one of them sets its handle to null, and
  // it is skipped here. The surface is released before its buffer, and the base fixture comes last
  // because its window and context are still needed until then.
  void TearDown() override {
    G::MakeCurrent(hWindow, hContext);
    if (hPixelBufferContext) G::DeleteContext(hPixelBufferContext);
    if (hPixelBuffer) {
      G::ReleasePbufferSurface(hPixelBuffer, hSurface);
      G::DestroyPbuffer(hPixelBuffer);
    }
    GLWindowSystemTest::TearDown();
  }

  // T is deduced from the member passed in, so the cast always gives the signature declared there.
  // A null entry ends only this call, but as a fatal failure within SetUp it keeps the test body
  // from running.
  template <typename T>
  static void Load(T& oEntry, char const* pName) {
    oEntry = reinterpret_cast<T>(G::GetProcAddress(pName));
    ASSERT_NE(oEntry, nullptr) << pName;
  }
  // Fills the rectangle (x, y from the lower-left corner) of what is current with the colour.
  void Fill(int x, int y, int iWidth, int iHeight, float r, float g, float b) {
    // glClear respects the scissor box, so a rectangle can be painted without any geometry or
    // viewport. The test is switched off again so that it does not confine later clears in the
    // same context. A later Fill simply overwrites an earlier one where they overlap.
    pEnable(GL_SCISSOR_TEST);
    pScissor(x, y, iWidth, iHeight);
    pClearColor(r, g, b, 1.0f);
    pClear(GL_COLOR_BUFFER_BIT);
    pDisable(GL_SCISSOR_TEST);
  }
  // The texture's level 0 as 0xRRGGBB values, its first row first.
  std::vector<unsigned int> Texels(unsigned int iTexture) {
    // The texture stays bound in the current context afterwards. If it has no level 0, both sizes
    // are 0, nothing is read and the result is empty.
    pBindTexture(GL_TEXTURE_2D, iTexture);
    GLint iWidth = 0, iHeight = 0;
    pGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &iWidth);
    pGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &iHeight);
    // Four bytes a texel also keep each row a multiple of GL's default pack alignment of 4, so
    // there is no padding. A 16 by 8 texture gives 512 bytes and 128 values.
    std::vector<unsigned char> aBytes(std::size_t(iWidth) * iHeight * 4);
    if (!aBytes.empty()) pGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, aBytes.data());
    std::vector<unsigned int> aTexels;
    // Alpha is dropped. The bytes 0, 255, 0, 255 become 0x00FF00, whatever the byte order of the
    // machine.
    for (std::size_t i = 0; i < aBytes.size(); i += 4) {
      aTexels.push_back((unsigned(aBytes[i]) << 16) | (unsigned(aBytes[i + 1]) << 8) | aBytes[i + 2]);
    }
    return aTexels;
  }

  // Pairs ended by two zeros, like the format attributes. With kPixelBufferLargest at 0 an
  // oversized request is refused rather than shrunk, which the refusal test relies on.
  static constexpr int kTextureAttributes[] = {G::kPixelBufferTextureFormat, G::kPixelBufferTextureRGBA,
                                               G::kPixelBufferTextureTarget, G::kPixelBufferTexture2D,
                                               G::kPixelBufferMipmapTexture, 0, G::kPixelBufferLargest, 0, 0, 0};
  int iFormat = 0;
  void* hPixelBuffer = nullptr;
  void* hSurface = nullptr;
  void* hPixelBufferContext = nullptr;
  // Filled by Load in SetUp. Each call acts on whichever context is current at that moment, so the
  // same pointers serve the window and the pixel buffer.
  void (*pClearColor)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
  void (*pClear)(GLbitfield) = nullptr;
  void (*pEnable)(GLenum) = nullptr;
  void (*pDisable)(GLenum) = nullptr;
  void (*pScissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
  void (*pGenTextures)(GLsizei, GLuint*) = nullptr;
  void (*pDeleteTextures)(GLsizei, GLuint const*) = nullptr;
  void (*pBindTexture)(GLenum, GLuint) = nullptr;
  void (*pGetTexImage)(GLenum, GLint, GLenum, GLenum, void*) = nullptr;
  void (*pGetTexLevelParameteriv)(GLenum, GLint, GLenum, GLint*) = nullptr;
  void (*pFinish)() = nullptr;
};

TEST_F(GLWindowSystemPixelBufferTest, WhatIsDrawnIntoAPixelBufferIsCopiedIntoTheTextureBoundOnBinding) {
  EXPECT_TRUE(G::ShareLists(hContext, hPixelBufferContext));
  int iValue = -1;
  // The unary plus turns each constant into a plain arithmetic value, so that the pairs come out
  // as one type, as the braced list requires.
  for (auto [iAttribute, iExpected] : {std::pair{+G::kPixelBufferWidth, kWidth}, std::pair{+G::kPixelBufferHeight, kHeight},
                                       std::pair{+G::kPixelBufferLost, 0}}) {
    EXPECT_TRUE(G::QueryPbuffer(hPixelBuffer, iAttribute, &iValue)) << iAttribute;
    EXPECT_EQ(iValue, iExpected) << iAttribute;
  }
  GLuint iTexture = 0;
  pGenTextures(1, &iTexture);

  // Red, a green left half and a blue bottom row: the texture's first row is the bottom one.
  ASSERT_TRUE(G::MakeCurrent(hSurface, hPixelBufferContext));
  EXPECT_EQ(G::GetCurrentContext(), hPixelBufferContext);
  EXPECT_EQ(G::GetCurrentSurface(), hSurface);
  // The order of the fills makes the picture: green covers the left half of the red, then blue
  // covers the bottom row of both.
  Fill(0, 0, kWidth, kHeight, 1, 0, 0);
  Fill(0, 0, kWidth / 2, kHeight, 0, 1, 0);
  Fill(0, 0, kWidth, 1, 0, 0, 1);
  ASSERT_TRUE(G::MakeCurrent(hWindow, hContext));
  EXPECT_EQ(G::GetCurrentContext(), hContext);
  EXPECT_EQ(G::GetCurrentSurface(), hWindow);
  // The window's own picture is the window's.
  Fill(0, 0, 64, 64, 1, 1, 1);

  // BindTexImage copies into the texture bound at the time of the call, so this binding has to
  // come first.
  pBindTexture(GL_TEXTURE_2D, iTexture);
  ASSERT_TRUE(G::BindTexImage(hPixelBuffer, G::kPixelBufferFrontLeft));
  EXPECT_EQ(G::GetCurrentContext(), hContext) << "the window's context is current again";
  std::vector<unsigned int> aTexels = Texels(iTexture);
  // Fatal, because the loop below indexes the vector by these sizes.
  ASSERT_EQ(aTexels.size(), std::size_t(kWidth * kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The row is tested first because blue was painted last: (3, 0) is blue, (3, 5) is green and
      // (12, 5) is red.
      unsigned int iExpected = y == 0 ? 0x0000FFu : x < kWidth / 2 ? 0x00FF00u : 0xFF0000u;
      ASSERT_EQ(aTexels[y * kWidth + x], iExpected) << x << "," << y;
    }
  }
  EXPECT_TRUE(G::ReleaseTexImage(hPixelBuffer, G::kPixelBufferFrontLeft));

  // Drawn again, bound again: the texture follows.
  ASSERT_TRUE(G::MakeCurrent(hSurface, hPixelBufferContext));
  Fill(0, 0, kWidth, kHeight, 1, 1, 0);
  ASSERT_TRUE(G::MakeCurrent(hWindow, hContext));
  pBindTexture(GL_TEXTURE_2D, iTexture);
  ASSERT_TRUE(G::BindTexImage(hPixelBuffer, G::kPixelBufferFrontLeft));
  // All 128 texels are compared, so one left over from the first picture fails it.
  EXPECT_EQ(Texels(iTexture), std::vector<unsigned int>(kWidth * kHeight, 0xFFFF00u));

  // Bound while the pixel buffer itself is current, the copy needs no other context.
  ASSERT_TRUE(G::MakeCurrent(hSurface, hPixelBufferContext));
  Fill(0, 0, kWidth, kHeight, 0, 1, 1);
  // Objects are shared between the contexts, but bindings are not: the texture has to be bound
  // again in the pixel buffer's context.
  pBindTexture(GL_TEXTURE_2D, iTexture);
  ASSERT_TRUE(G::BindTexImage(hPixelBuffer, G::kPixelBufferFrontLeft));
  EXPECT_EQ(G::GetCurrentContext(), hPixelBufferContext);
  // Read back through the window's context, which shows that the copy reached the shared texture
  // itself.
  ASSERT_TRUE(G::MakeCurrent(hWindow, hContext));
  EXPECT_EQ(Texels(iTexture), std::vector<unsigned int>(kWidth * kHeight, 0x00FFFFu));
  pDeleteTextures(1, &iTexture);
}

TEST_F(GLWindowSystemPixelBufferTest, WhatCannotBeMadeOrBoundIsRefused) {
  int iWindowFormat = G::ChoosePixelFormat(nullptr, &kBasicFormat);
  // These two lists name only the attribute that must be refused.
  int const aMipmaps[] = {G::kPixelBufferMipmapTexture, 1, 0, 0};
  int const aRectangle[] = {G::kPixelBufferTextureTarget, 0x20A2 /* a rectangle texture */, 0, 0};
  struct Case {
    char const* pWhat;
    int iFormat, iWidth, iHeight;
    int const* piAttributes;
  };
  Case const aCases[] = {
      {"no width", iFormat, 0, 8, kTextureAttributes},
      {"no height", iFormat, 8, 0, kTextureAttributes},
      {"beyond the display's largest", iFormat, 1 << 20, 1 << 20, kTextureAttributes},
      {"a window format", iWindowFormat, 8, 8, kTextureAttributes},
      {"an unknown format", 999, 8, 8, kTextureAttributes},
      {"mipmaps", iFormat, 8, 8, aMipmaps},
      {"a rectangle texture", iFormat, 8, 8, aRectangle},
  };
  for (Case const& oCase : aCases) {
    // A refusal is a null handle, so there is nothing to destroy after a row that passes.
    EXPECT_EQ(G::CreatePbuffer(hWindow, oCase.iFormat, oCase.iWidth, oCase.iHeight, oCase.piAttributes), nullptr)
        << oCase.pWhat;
  }
  // Nothing bound on the active unit: the default texture is not shared.
  pBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_FALSE(G::BindTexImage(hPixelBuffer, G::kPixelBufferFrontLeft));
  GLuint iTexture = 0;
  pGenTextures(1, &iTexture);
  pBindTexture(GL_TEXTURE_2D, iTexture);
  EXPECT_FALSE(G::BindTexImage(hPixelBuffer, 0x2085 /* the back buffer: there is none */));
  EXPECT_FALSE(G::BindTexImage(hWindow, G::kPixelBufferFrontLeft)) << "a window is no pixel buffer";
  // A null context succeeds even with a surface given: it releases whatever was current.
  EXPECT_TRUE(G::MakeCurrent(hSurface, nullptr));
  EXPECT_EQ(G::GetCurrentContext(), nullptr) << "no context makes nothing current";
  ASSERT_TRUE(G::MakeCurrent(hWindow, hContext));

  // A pixel buffer current when destroyed is let go; its handle then answers nothing.
  ASSERT_TRUE(G::MakeCurrent(hSurface, hPixelBufferContext));
  EXPECT_TRUE(G::DeleteContext(hPixelBufferContext));
  // Cleared so that TearDown does not delete the context a second time.
  hPixelBufferContext = nullptr;
  EXPECT_EQ(G::GetCurrentContext(), nullptr);
  // The handle is still valid here and a texture can be bound; what is gone is the context through
  // which the buffer's pixels would be read.
  EXPECT_FALSE(G::BindTexImage(hPixelBuffer, G::kPixelBufferFrontLeft)) << "no context made on it remains";
  EXPECT_TRUE(G::DestroyPbuffer(hPixelBuffer));
  int iValue = 0;
  EXPECT_FALSE(G::QueryPbuffer(hPixelBuffer, G::kPixelBufferWidth, &iValue));
  EXPECT_FALSE(G::DestroyPbuffer(hPixelBuffer));
  EXPECT_EQ(G::GetPbufferSurface(hPixelBuffer), nullptr);
  hPixelBuffer = nullptr;
  // The texture outlives the pixel buffer's context because the window's context shares it, but
  // deleting it needs a current context.
  ASSERT_TRUE(G::MakeCurrent(hWindow, hContext));
  pDeleteTextures(1, &iTexture);
}

TEST(GLWindowSystemRendererTest, TheSoftwareRendererAskedForBeforeTheFirstContextStaysAsked) {
  // The first context of the process decides: one made by an earlier test of a whole-program run
  // already has (ctest gives each test a process of its own).
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "an earlier test of this process started the video";
  Testing::ScopedEnvironment oEnvironment;
  // A value inherited from the surrounding run would otherwise make the first expectation fail.
  oEnvironment.Unset("LIBGL_ALWAYS_SOFTWARE");
  EXPECT_FALSE(GLWindowSystem::IsSoftwareRendererAsked());
  GLWindowSystem::AskSoftwareRenderer();
  EXPECT_TRUE(GLWindowSystem::IsSoftwareRendererAsked());
  void* hWindow = Window::CreateOpenGLWindow(0, 0, 16, 16);
  ASSERT_NE(hWindow, nullptr);
  void* hContext = GLWindowSystem::CreateContext(hWindow);
  ASSERT_NE(hContext, nullptr);
  // The first context decided; the environment no longer does.
  oEnvironment.Unset("LIBGL_ALWAYS_SOFTWARE");
  EXPECT_TRUE(GLWindowSystem::IsSoftwareRendererAsked());
  GLWindowSystem::DeleteContext(hContext);
  Window::Destroy(hWindow);
}

TEST(GLWindowSystemNamesTest, AnExtensionNameIsAWholeWordOfTheList) {
  struct Case {
    char const* pList;
    char const* pName;
    bool bFound;
  };
  // A match must be bounded by spaces or the ends of the list. In the second row the name is
  // followed by an underscore, and in the third it begins at index 5, just after one, so both are
  // refused. "C" is found although no space follows it. An empty or null list holds nothing, and
  // an empty name is never found.
  Case const aCases[] = {{"GL_ARB_shadow GL_ARB_shadow_ambient", "GL_ARB_shadow", true},
                         {"GL_ARB_shadow_ambient", "GL_ARB_shadow", false},
                         {"GL_X_ARB_shadow", "ARB_shadow", false},
                         {"A B C", "C", true},
                         {"", "A", false},
                         {nullptr, "A", false},
                         {"A", "", false}};
  for (Case const& oCase : aCases) {
    EXPECT_EQ(GLWindowSystem::HasExtensionName(oCase.pList, oCase.pName), oCase.bFound)
        << (oCase.pList ? oCase.pList : "null") << " / " << oCase.pName;
  }
}

}  // namespace
}  // namespace Veldra::Platform
