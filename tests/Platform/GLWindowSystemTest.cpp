// The window system's side of OpenGL on the test display: the window-system extensions under their
// WGL names, entry points only for the extensions the context has, pixel formats the layer can and
// cannot give, shared contexts, and the software renderer asked for before the first context.

#include "Platform/GLWindowSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Window.h"
#include "Support/ScopedEnvironment.h"

namespace Veldra::Platform {
namespace {

constexpr GLWindowSystem::PixelFormat kBasicFormat = {32, 0, 24, 8, 0, true};

// A hidden OpenGL window with a current context.
class GLWindowSystemTest : public ::testing::Test {
protected:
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
    GLWindowSystem::MakeCurrent(nullptr, nullptr);
    if (hContext) GLWindowSystem::DeleteContext(hContext);
    Window::Destroy(hWindow);
  }

  void* hWindow = nullptr;
  void* hContext = nullptr;
};

TEST_F(GLWindowSystemTest, TheWindowSystemsExtensionsHaveTheirWGLNamesAndNeverPixelBuffers) {
  std::string sExtensions = GLWindowSystem::GetExtensionsString(hWindow);
  // Xvfb's GLX has fbconfigs and multisampling.
  for (char const* pName : {"WGL_ARB_extensions_string", "WGL_ARB_pixel_format", "WGL_ARB_multisample"}) {
    EXPECT_TRUE(GLWindowSystem::HasExtensionName(sExtensions.c_str(), pName)) << pName;
  }
  for (char const* pName : {"WGL_ARB_pbuffer", "WGL_ARB_render_texture", "WGL_NV_render_texture_rectangle",
                            "WGL_NV_render_depth_texture", "GLX_"}) {
    EXPECT_EQ(sExtensions.find(pName), std::string::npos) << pName;
  }
  bool bSwapControl = GLWindowSystem::HasExtensionName(sExtensions.c_str(), "WGL_EXT_swap_control");
  EXPECT_EQ(GLWindowSystem::GetProcAddress("wglSwapIntervalEXT") != nullptr, bSwapControl);
}

TEST_F(GLWindowSystemTest, EntryPointsAreHandedOutOnlyForWhatTheContextHas) {
  struct Case {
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
                         {"wglCreatePbufferARB", false},
                         {"wglBindTexImageARB", false},
                         {"wglSomethingElse", false}};
  for (Case const& oCase : aCases) {
    EXPECT_EQ(GLWindowSystem::GetProcAddress(oCase.pName) != nullptr, oCase.bPresent) << oCase.pName;
  }
  GLWindowSystem::MakeCurrent(nullptr, nullptr);
  EXPECT_EQ(GLWindowSystem::GetCurrentContext(), nullptr);
  EXPECT_EQ(GLWindowSystem::GetProcAddress("glGenQueriesARB"), nullptr) << "no context, no extension";
}

TEST_F(GLWindowSystemTest, APixelFormatIsFoundOnlyForWhatAWindowCanBeMadeWith) {
  struct Case {
    std::vector<int> aAttributes;
    unsigned int iFound;
  };
  using G = GLWindowSystem;
  Case const aCases[] = {
      {{G::kAttributeDrawToWindow, 1, G::kAttributeSupportOpenGL, 1, G::kAttributeDepthBits, 24, 0, 0}, 1},
      {{G::kAttributeDrawToWindow, 1, 0x202D /* draw to a pixel buffer */, 1, 0, 0}, 0},
      {{G::kAttributeSupportOpenGL, 1, 0x2071 /* bind to a texture */, 1, 0, 0}, 0},
      {{G::kAttributeDrawToWindow, 0, 0, 0}, 0},
  };
  for (Case const& oCase : aCases) {
    int iFormat = 0;
    unsigned int iCount = 99;
    EXPECT_TRUE(G::ChoosePixelFormatARB(hWindow, oCase.aAttributes.data(), nullptr, 1, &iFormat, &iCount));
    EXPECT_EQ(iCount, oCase.iFound) << oCase.aAttributes[2];
    if (iCount) EXPECT_TRUE(G::SetPixelFormat(hWindow, iFormat, nullptr));
  }
  EXPECT_EQ(G::GetCurrentContext(), hContext) << "trying a format leaves the current context current";
  EXPECT_FALSE(G::SetPixelFormat(nullptr, 999, nullptr));
}

TEST_F(GLWindowSystemTest, AContextMadeWhileAnotherIsCurrentSharesItsObjects) {
  void* hShared = GLWindowSystem::CreateContext(hWindow);
  ASSERT_NE(hShared, nullptr);
  EXPECT_TRUE(GLWindowSystem::ShareLists(hContext, hShared));
  EXPECT_FALSE(GLWindowSystem::ShareLists(hShared, hContext));
  ASSERT_TRUE(GLWindowSystem::MakeCurrent(hWindow, hShared));
  EXPECT_EQ(GLWindowSystem::GetCurrentContext(), hShared);
  EXPECT_EQ(GLWindowSystem::GetCurrentSurface(), hWindow);
  ASSERT_TRUE(GLWindowSystem::MakeCurrent(hWindow, hContext));
  EXPECT_TRUE(GLWindowSystem::DeleteContext(hShared));
}

TEST(GLWindowSystemRendererTest, TheSoftwareRendererAskedForBeforeTheFirstContextStaysAsked) {
  // The first context of the process decides: one made by an earlier test of a whole-program run
  // already has (ctest gives each test a process of its own).
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "an earlier test of this process started the video";
  Testing::ScopedEnvironment oEnvironment;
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
