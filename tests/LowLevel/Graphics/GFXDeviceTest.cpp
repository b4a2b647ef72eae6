// The device's start and stop, its choice of driver, what it finds on Mesa's llvmpipe, its frames
// and occlusion queries, drawn for real in hidden windows on the test display.

#include "LowLevel/Graphics/GFXDevice.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GFXDeviceGL_Detection.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "Platform/Window.h"
#include "Platform/GLWindowSystem.h"
#include "Support/RecordingGL.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using KernelTesting::CountOf;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;

// Each test starts with an initialised kernel but a closed device, so a test picks its own way of
// starting it, through Open or a direct Init. The device may still be open when a test body ends,
// as several tests leave it that way.
class GFXDeviceTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    // The base fixture goes first because oKernel comes from it.
    KernelTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use pDevice
    // without checking it.
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_NE(pDevice, nullptr);
  }

  // A hidden 320 by 240 window of the device's own.
  bool Open(bool bCompatibility = false, bool bSoftware = false) {
    // The 0 after the two flags is the number of samples asked for, and the null pointer is the
    // place of a host's window: without one the device makes its own.
    return pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, bCompatibility, bSoftware);
  }

  // The pixel at (x, y) from the lower-left corner of the current render target, as 0xRRGGBB.
  unsigned int PixelAt(unsigned short iX, unsigned short iY) {
    // The result has no alpha, so a clear colour given as 0xRRGGBBAA, such as 0xFF0000FF, is
    // compared with 0xFF0000.
    return Testing::WindowPixel(pDevice, iX, iY);
  }

  // Borrowed from the kernel; the tests start and shut down the device but do not delete it.
  GFXDevice* pDevice = nullptr;
};

// Takes the device through a whole life: a start, a second start without a shutdown between, a
// shutdown, and a shutdown with nothing left to close.
TEST_F(GFXDeviceTest, AHiddenWindowOpensTheDeviceAndShutdownLeavesNoTarget) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(pDevice->IsInitialized());
  EXPECT_EQ(pDevice->GetDriver(), GFXDevice::kDriverOpenGL);
  // The pointer size line expects 8, so this list holds only for a 64-bit build.
  std::vector<std::string> const aExpected = {
      "2:--------------------------------------------",
      "2:size of uint8   : 1",
      "2:size of uint16  : 2",
      "2:size of uint32  : 4",
      "2:size of uint64  : 8",
      "2:size of uintptr : 8",
      "2:Using OpenGL device driver",
      "2:Created window render target : 320x240",
      "2:Graphic device initialized !",
  };
  // The lines are looked for in any order and may occur more than once; only the closing line has
  // its place checked, just below.
  for (std::string const& sLine : aExpected) EXPECT_GE(CountOf(gMessages, sLine), 1) << sLine;
  EXPECT_EQ(gMessages.back(), "2:Graphic device initialized !");

  GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
  ASSERT_NE(pTarget, nullptr);
  EXPECT_EQ(pTarget, pDevice->GetDefaultRenderTarget());
  EXPECT_EQ(pTarget->GetWidth(), 320);
  EXPECT_EQ(pTarget->GetHeight(), 240);
  EXPECT_FALSE(Platform::Window::IsShown(pTarget->GetWindow()));
  EXPECT_EQ(GFXDeviceContext::GetCurrent(), pTarget->GetDeviceContext());

  // Started again while open, the device replaces its window and keeps one set of its resources (the
  // fixture counts every block).
  ASSERT_TRUE(Open());
  // The target is asked for again because pTarget belongs to the first start and may no longer be
  // valid.
  EXPECT_NE(pDevice->GetDefaultRenderTarget()->GetDeviceContext(), nullptr);
  EXPECT_EQ(pDevice->GetRenderTarget(), pDevice->GetDefaultRenderTarget());

  EXPECT_TRUE(pDevice->Shutdown());
  EXPECT_FALSE(pDevice->IsInitialized());
  EXPECT_EQ(pDevice->GetRenderTarget(), nullptr);
  EXPECT_EQ(pDevice->GetDefaultRenderTarget(), nullptr);
  EXPECT_EQ(GFXDeviceContext::GetCurrent(), nullptr);
  // The messages have not been cleared since the first start, so a count of one also shows that
  // the second start did not log a shutdown of its own.
  EXPECT_EQ(CountOf(gMessages, "2:Graphic device shutting down..."), 1);
  EXPECT_EQ(CountOf(gMessages, "2:Graphic device shut down..."), 1);
  // Cleared so that the empty list below proves that shutting down a closed device succeeds
  // without doing the logged work again.
  gMessages.clear();
  EXPECT_TRUE(pDevice->Shutdown());
  EXPECT_TRUE(gMessages.empty());
}

// Reset drops what the frame held (sources, material, lights, shadow maps) and keeps
// the device open on its window with its own resources; closed, it has nothing to drop.
TEST_F(GFXDeviceTest, ResetDropsTheFramesReferencesAndKeepsTheDeviceOpen) {
  EXPECT_TRUE(pDevice->Reset());
  ASSERT_TRUE(Open());
  GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget();
  GFXVertexBuffer* pVertices = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3, pVertices));
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  GFXTexture* pMap = GFXTexture::CreateTemporary();
  ASSERT_NE(pMaterial, nullptr);
  ASSERT_NE(pMap, nullptr);
  GFXLight oLight;
  // The kind decides which counter the light shows up in, here the directional one read after the
  // reset.
  oLight.iKind = GFXLight::kKindDirectional;
  oLight.oColor = GFXColor(0xFFFFFFFFu);
  pDevice->SetVertexSource(pVertices);
  pDevice->SetMaterial(pMaterial);
  pDevice->SetShadowColorTexture(0, pMap);
  pDevice->AddLight(&oLight);
  // One reference is the test's own from Create and the other is the device's. Without this check
  // the count of 1 after the reset could not show that the device let go of anything.
  ASSERT_EQ(pVertices->GetRefCount(), 2u);

  EXPECT_TRUE(pDevice->Reset());
  // Starts as a non-null pointer, so a null afterwards shows that the getter wrote its answer and
  // did not just leave the argument alone.
  GFXVertexBuffer* pSource = pVertices;
  pDevice->GetVertexSource(pSource);
  EXPECT_EQ(pSource, nullptr);
  EXPECT_EQ(pDevice->GetMaterial(), nullptr);
  EXPECT_EQ(pDevice->GetShadowColorTexture(0), nullptr);
  // Each count is back to the test's own reference, which the Release calls at the end give up.
  EXPECT_EQ(pVertices->GetRefCount(), 1u);
  EXPECT_EQ(pMaterial->GetRefCount(), 1u);
  EXPECT_EQ(pMap->GetRefCount(), 1u);
  EXPECT_EQ(pDevice->GetDirectionalLightCount(), 0u);
  EXPECT_TRUE(pDevice->IsInitialized());
  EXPECT_EQ(pDevice->GetDefaultRenderTarget(), pTarget);
  EXPECT_EQ(pDevice->GetRenderTarget(), pTarget);
  GFXTexture* pDummy = nullptr;
  // The dummy texture is one of the device's own resources, so getting it shows that the reset
  // spared them.
  EXPECT_TRUE(pDevice->GetDummyTexture(pDummy));
  pVertices->Release();
  pMaterial->Release();
  pMap->Release();
}

// Drawing into another target starts from no sources, material, lightmap or lights, while the
// override maps stay; its context becomes current, and no target makes none current.
TEST_F(GFXDeviceTest, AnotherRenderTargetDropsTheDrawsSourcesButKeepsTheOverrideMaps) {
  ASSERT_TRUE(Open());
  GFXRenderTarget* pWindow = pDevice->GetDefaultRenderTarget();
  GFXRenderTarget* pOffscreen = nullptr;
  ASSERT_TRUE(GFXRenderTarget::Create(0, 0, 64, 32, false, false, pOffscreen));
  GFXVertexBuffer* pVertices = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, 3, pVertices));
  GFXTexture* pMap = GFXTexture::CreateTemporary();
  ASSERT_NE(pMap, nullptr);
  GFXLight oLight;
  oLight.iKind = GFXLight::kKindPoint;
  oLight.oColor = GFXColor(0xFFFFFFFFu);
  pDevice->SetVertexSource(pVertices);
  // The same map serves as lightmap and as override, so its reference count tells afterwards which
  // of the two uses survived the switch.
  pDevice->SetLightMap(pMap);
  pDevice->SetMaterialOverriddenBaseMap(pMap, GFXMaterial::kMapTypeTexture);
  pDevice->AddLight(&oLight);

  ASSERT_TRUE(pDevice->SetRenderTarget(pOffscreen));
  EXPECT_EQ(pDevice->GetRenderTarget(), pOffscreen);
  // This shows only that the window's context is no longer current; it does not say which context
  // the offscreen target has.
  EXPECT_NE(GFXDeviceContext::GetCurrent(), pWindow->GetDeviceContext());
  GFXVertexBuffer* pSource = pVertices;
  pDevice->GetVertexSource(pSource);
  EXPECT_EQ(pSource, nullptr);
  EXPECT_EQ(pVertices->GetRefCount(), 1u);
  EXPECT_EQ(pDevice->GetPointLightCount(), 0u);
  EXPECT_EQ(pDevice->GetMaterialOverriddenMap(0), pMap);
  // The test's reference and the override's make 2; a lightmap reference kept across the switch
  // would add a third.
  EXPECT_EQ(pMap->GetRefCount(), 2u) << "held by the override only";

  pDevice->SetRenderTarget(nullptr);
  EXPECT_EQ(GFXDeviceContext::GetCurrent(), nullptr);
  // The default target is remembered apart from the current one, so it can be restored even after
  // the current one was set to null.
  ASSERT_TRUE(pDevice->SetDefaultRenderTarget());
  EXPECT_EQ(GFXDeviceContext::GetCurrent(), pWindow->GetDeviceContext());
  // Switching targets does not clear the overrides, so this one is removed by hand; otherwise the
  // device would still hold the map after the test's Release below.
  pDevice->SetMaterialOverriddenBaseMap(nullptr, GFXMaterial::kMapTypeNone);
  pOffscreen->Release();
  pVertices->Release();
  pMap->Release();
}

// The answer is OpenGL in all four cases, so the cases are told apart by their side effects: the
// Direct3D 9 warning and the making of a window.
TEST_F(GFXDeviceTest, TheDriverChoiceFallsToOpenGLWithoutDirect3D9) {
  struct Case {
    bool bCompatibility;
    bool bSoftware;
    bool bDirect3DTested;
    bool bWindowMade;
  };
  // Software never tests; compatibility tests Direct3D 9 only; otherwise llvmpipe, being neither
  // vendor's driver, fails the player's vendor rule and Direct3D 9 is tested next.
  Case const aCases[] = {{true, true, false, false}, {false, true, false, false}, {true, false, true, false},
                         {false, false, true, true}};
  for (Case const& oCase : aCases) {
    // The warnings and messages are cleared for each case because the counts below are per case:
    // the third and fourth would otherwise add up to 2 warnings.
    gWarnings.clear();
    gMessages.clear();
    unsigned int iWindows = Platform::Window::GetCreatedCount();
    Testing::RecordingGL oGL;
    EXPECT_EQ(GFXDevice::DetectBestDriver(oCase.bCompatibility, oCase.bSoftware), GFXDevice::kDriverOpenGL);
    EXPECT_EQ(CountOf(gWarnings, "2:Direct3D 9 is not available on this system: drawing goes through OpenGL"), oCase.bDirect3DTested ? 1 : 0);
    // Only the last case gets as far as asking the OpenGL driver who made it, and that takes a
    // window. The other three are decided by their flags.
    EXPECT_EQ(Platform::Window::GetCreatedCount() != iWindows, oCase.bWindowMade);
    EXPECT_TRUE(oGL.aCalls.empty()) << "the detection leaves the engine's table alone";
    EXPECT_TRUE(gMessages.empty());
  }
}

TEST_F(GFXDeviceTest, TheDeviceDrawsIntoAHostsWindowAndLeavesItToTheHost) {
  void* hHost = Platform::Window::CreateOpenGLWindow(0, 0, 200, 150);
  ASSERT_NE(hHost, nullptr);
  // The ID is kept because the pointer alone cannot tell whether the window still exists. SDL
  // finds no window for the ID of a destroyed one, so the lookup after the shutdown is a real
  // test.
  Uint32 iHostID = SDL_GetWindowID(static_cast<SDL_Window*>(hHost));
  ASSERT_TRUE(pDevice->Init(0, 0, 200, 150, false, true, 0, false, hHost, false, false));
  GFXRenderTarget* pTarget = pDevice->GetDefaultRenderTarget();
  EXPECT_EQ(pTarget->GetWindow(), hHost);
  // The host's window is used directly, with no child window made inside it, so the window and its
  // parent are the same handle.
  EXPECT_EQ(pTarget->GetWindowParentWindow(), hHost);
  EXPECT_TRUE(Platform::Window::IsShown(hHost));
  pDevice->SetClearColor(GFXColor(0x0000FFFFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  // The last pixel of a 200 by 150 window, in the corner opposite the origin, so the clear must
  // have reached the window's full size.
  EXPECT_EQ(PixelAt(199, 149), 0x0000FFu);
  EXPECT_TRUE(pDevice->EndScene());
  pDevice->Shutdown();
  EXPECT_EQ(SDL_GetWindowFromID(iHostID), hHost) << "the host's window is the host's to destroy";
  // The device has to be shut down before this, since its target draws into the window until then.
  Platform::Window::Destroy(hHost);
}

TEST_F(GFXDeviceTest, MultisamplingIsUsedOnlyWhenTheWindowSystemHasAFormatForIt) {
  unsigned int iWindows = Platform::Window::GetCreatedCount();
  // An unsupported count gives format 0, and the unchanged window count shows that it is turned
  // down before a window is made to try it.
  EXPECT_EQ(GFXDeviceGL::ChooseMultiSamplePixelFormat(3), 0);
  EXPECT_EQ(Platform::Window::GetCreatedCount(), iWindows) << "3 samples are not tried at all";
  ASSERT_TRUE(pDevice->Init(0, 0, 320, 240, false, false, 4, false, nullptr, false, false));
  // True when exactly one of the two lines was logged once, so 4 samples or the fallback to 2 both
  // count. On a system with neither the sum is 0, and the device must then report no
  // multisampling, so the test holds on both kinds of system.
  bool bFound = CountOf(gMessages, "2:Using 4x MultiSampling") + CountOf(gMessages, "2:Using 2x MultiSampling") == 1;
  EXPECT_EQ(pDevice->UseMultiSampling(), bFound);
  pDevice->Shutdown();
  // Without this the lines of the first start would be counted against the second one.
  gMessages.clear();
  ASSERT_TRUE(pDevice->Init(0, 0, 320, 240, false, false, 4, false, nullptr, true, false));
  EXPECT_FALSE(pDevice->UseMultiSampling()) << "compatibility asks for none";
  EXPECT_EQ(CountOf(gMessages, "2:Using 4x MultiSampling") + CountOf(gMessages, "2:Using 2x MultiSampling"), 0);
}

TEST_F(GFXDeviceTest, OnLlvmpipeTheHardwareBranchOffersProgramsFramebuffersAndQueries) {
  ASSERT_TRUE(Open());
  Caps const* pCaps = pDevice->GetCaps();
  EXPECT_GE(pCaps->iVersion, 20u);
  for (unsigned int iFlag : {Caps::kVertexPrograms, Caps::kFragmentPrograms, Caps::kFramebufferObjects,
                             Caps::kOcclusionQueries, Caps::kHardwareAcceleration, Caps::kPBufferRenderTextures}) {
    EXPECT_TRUE(pCaps->Has(iFlag)) << iFlag;
  }
  // These stay off even in the hardware branch, so code that depends on them must not expect them
  // here.
  for (unsigned int iFlag : {Caps::kBumpMapping, Caps::kRectangleRenderTextures, Caps::kDepthRenderTextures}) {
    EXPECT_FALSE(pCaps->Has(iFlag)) << iFlag;
  }
  // The capabilities say what the driver can do; these two say that a fresh start also turns the
  // programs on.
  EXPECT_TRUE(pDevice->UseVertexPrograms());
  EXPECT_TRUE(pDevice->UseFragmentPrograms());
  EXPECT_GT(pCaps->oFragmentProgram.iInstructions, 0u);
  pDevice->Shutdown();

  ASSERT_TRUE(Open(true, false));
  for (unsigned int iFlag : {Caps::kRectangleTextures, Caps::kDepthTextures, Caps::kMultisampleFormats,
                             Caps::kVertexPrograms, Caps::kFragmentPrograms, Caps::kFramebufferObjects,
                             Caps::kOcclusionQueries}) {
    // The capabilities are asked for again after the restart, because each start works them out
    // anew from its flags.
    EXPECT_FALSE(pDevice->GetCaps()->Has(iFlag)) << iFlag;
  }
}

TEST_F(GFXDeviceTest, AskedForTheSoftwareRendererTheDeviceRunsOnItsFixedFunctionsAndItsOwnEntryPoints) {
  // Hardware first, so that the process's renderer stays a hardware one (llvmpipe) and only the
  // table's fills change.
  ASSERT_TRUE(Open());
  pDevice->Shutdown();
  ASSERT_TRUE(Open(false, true));
  Caps const* pCaps = pDevice->GetCaps();
  EXPECT_EQ(pCaps->iVendor, GFXDevice::kVendorSoftware);
  EXPECT_EQ(pCaps->iVersion, 11u);
  EXPECT_EQ(pCaps->iTextureUnits, 2u);
  EXPECT_FALSE(pCaps->Has(Caps::kHardwareAcceleration));
  // This agrees with the table: the query entry points are missing from the list of offered names
  // below, and glGenQueriesARB is filled again only by the later hardware start.
  EXPECT_FALSE(pCaps->Has(Caps::kOcclusionQueries));
  EXPECT_TRUE(GLFunctionTable::IsSoftwareMode());

  std::vector<std::string> aPresent;
  GLFunctionTable const& oTable = GLFunctionTable::oTheTable;
  // Collects the names of the filled extension entries in table order. The entries from
  // kFirstWindowSystemEntry up to kFirstWindowSystemExtensionEntry lie between the two loops and
  // are not looked at.
  for (unsigned int i = GLFunctionTable::kFirstExtensionEntry; i < GLFunctionTable::kFirstWindowSystemEntry; ++i) {
    if (oTable.GetEntry(i)) aPresent.push_back(GLFunctionTable::GetEntryName(i));
  }
  for (unsigned int i = GLFunctionTable::kFirstWindowSystemExtensionEntry; i < GLFunctionTable::kEntryCount; ++i) {
    if (oTable.GetEntry(i)) aPresent.push_back(GLFunctionTable::GetEntryName(i));
  }
  // The comparison is by position, so the names must stand in the table's order. No window system
  // extension is listed, which means that the second loop must find none filled.
  std::vector<std::string> const aOffered = {
      "glActiveTextureARB", "glClientActiveTextureARB", "glBindBufferARB", "glBufferDataARB", "glBufferSubDataARB",
      "glDeleteBuffersARB", "glGenBuffersARB", "glGetBufferSubDataARB", "glIsBufferARB", "glGetBufferParameterivARB",
      "glBindProgramARB", "glDeleteProgramsARB", "glDisableVertexAttribArrayARB", "glEnableVertexAttribArrayARB",
      "glGenProgramsARB", "glGetProgramivARB", "glProgramLocalParameter4fvARB", "glProgramStringARB",
      "glVertexAttribPointerARB", "glCompressedTexImage2DARB", "glBindFramebufferEXT", "glBindRenderbufferEXT",
      "glDeleteFramebuffersEXT", "glDeleteRenderbuffersEXT", "glCheckFramebufferStatusEXT",
      "glFramebufferTexture2DEXT", "glFramebufferRenderbufferEXT", "glGenFramebuffersEXT", "glGenRenderbuffersEXT",
      "glRenderbufferStorageEXT", "glDrawRangeElementsEXT"};
  EXPECT_EQ(aPresent, aOffered);
  // The core entries are filled whichever renderer was asked for; only the extensions depend on
  // it.
  for (unsigned int i = 0; i < GLFunctionTable::kCoreEntryCount; ++i) {
    EXPECT_NE(oTable.GetEntry(i), nullptr) << GLFunctionTable::GetEntryName(i);
  }

  // The next window's fills decide again.
  pDevice->Shutdown();
  ASSERT_TRUE(Open());
  EXPECT_FALSE(GLFunctionTable::IsSoftwareMode());
  // oTable refers to the one shared table, which is refilled in place, so it shows the new start's
  // entries without being fetched again.
  EXPECT_NE(oTable.glGenQueriesARB, nullptr);
  EXPECT_NE(oTable.wglGetExtensionsStringARB, nullptr);
}

TEST_F(GFXDeviceTest, TheSoftwareRendererAskedThroughTheEnvironmentBeforeAnyContextTakesTheSoftwareBranch) {
  Testing::ScopedEnvironment oEnvironment;
  // Set before anything in this test makes a context, because the request counts only if it is
  // there before the process's first one.
  oEnvironment.Set("LIBGL_ALWAYS_SOFTWARE", "1");
  // When an earlier test in the same process has made a context, this test is skipped, so it needs
  // a process of its own to check anything.
  if (!Platform::GLWindowSystem::IsSoftwareRendererAsked()) GTEST_SKIP() << "a context was made earlier in this process";
  EXPECT_EQ(GFXDevice::DetectBestDriver(false, false), GFXDevice::kDriverOpenGL);
  EXPECT_EQ(CountOf(gWarnings, "2:Direct3D 9 is not available on this system: drawing goes through OpenGL"), 1) << "no hardware driver";
  ASSERT_TRUE(Open());
  EXPECT_EQ(pDevice->GetCaps()->iVendor, GFXDevice::kVendorSoftware);
  EXPECT_EQ(pDevice->GetCaps()->iVersion, 11u);
  // The answer must remain the same once the device has made its context.
  EXPECT_TRUE(Platform::GLWindowSystem::IsSoftwareRendererAsked());
}

TEST_F(GFXDeviceTest, AFailedStartLeavesTheDeviceClosedWhateverStepFailed) {
  // Every engine allocation from the n-th on fails, for growing n, until the start succeeds; steps
  // after the back end started (its material and 2D buffer) are among those that fail.
  bool bFailedAfterBackEndStart = false;
  bool bOpened = false;
  // At 0 the very first allocation fails, and each round lets one more through, so the failure
  // moves step by step through the start. The bound of 64 ends the loop should the start never
  // succeed.
  for (unsigned int iAfter = 0; iAfter < 64 && !bOpened; ++iAfter) {
    gMessages.clear();
    // Lets iAfter allocations pass and fails the next million, which in practice means all the
    // rest of the start.
    Memory::FailAllocations(1000000, iAfter);
    bOpened = Open();
    // Turned off right after the attempt, whatever came of it, so that the checks and the next
    // round are not hit by the failures.
    Memory::FailAllocations(0);
    if (bOpened) break;
    EXPECT_FALSE(pDevice->IsInitialized()) << iAfter;
    EXPECT_EQ(pDevice->GetRenderTarget(), nullptr) << iAfter;
    EXPECT_EQ(pDevice->GetDefaultRenderTarget(), nullptr) << iAfter;
    EXPECT_EQ(GFXDeviceContext::GetCurrent(), nullptr) << iAfter;
    // This line in the log means that the back end was already running when the start failed, so
    // the failure must have gone through one full shutdown. Earlier failures need not log one.
    if (CountOf(gMessages, "2:Using OpenGL device driver") == 1) {
      bFailedAfterBackEndStart = true;
      EXPECT_EQ(CountOf(gMessages, "2:Graphic device shut down..."), 1) << iAfter;
    }
  }
  EXPECT_TRUE(bOpened);
  // Guards the loop itself: if no round failed after the back end started, the shutdown check
  // above never ran.
  EXPECT_TRUE(bFailedAfterBackEndStart);
}

TEST_F(GFXDeviceTest, AScenePaintsTheWindowInTheClearColourOnceAndADepthClearKeepsTheColours) {
  ASSERT_TRUE(Open());
  pDevice->SetClearColor(GFXColor(0xFF0000FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  EXPECT_EQ(PixelAt(0, 0), 0xFF0000u);
  // Together with the pixel at the origin this covers opposite corners of the 320 by 240 window.
  EXPECT_EQ(PixelAt(319, 239), 0xFF0000u);

  // Changing the clear colour paints nothing by itself. The green is first seen in the scene
  // opened after the swap.
  pDevice->SetClearColor(GFXColor(0x00FF00FFu));
  // The refused call must not clear either, so the window stays red although the clear colour is
  // now green.
  EXPECT_FALSE(pDevice->BeginScene(true)) << "a scene is open already";
  EXPECT_EQ(PixelAt(160, 120), 0xFF0000u);

  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // A mixed mask is used on purpose: resetting it to all true or all false after the clear would
  // show up in the values read back.
  oGL.glColorMask(GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE);
  EXPECT_TRUE(pDevice->Clear(false, true, false));
  GLboolean aMask[4] = {};
  oGL.glGetBooleanv(GL_COLOR_WRITEMASK, aMask);
  EXPECT_EQ(std::vector<int>(aMask, aMask + 4), (std::vector<int>{GL_TRUE, GL_FALSE, GL_TRUE, GL_FALSE}));
  EXPECT_EQ(PixelAt(160, 120), 0xFF0000u);
  // Restored by hand because the mask is OpenGL state that also limits what later clears can
  // write.
  oGL.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  // A colour clear with its own colour paints, whatever the device's clear colour.
  EXPECT_TRUE(pDevice->Clear(true, false, false, GFXColor(0x0000FFFFu)));
  EXPECT_EQ(PixelAt(160, 120), 0x0000FFu);

  EXPECT_TRUE(pDevice->EndScene());
  EXPECT_FALSE(pDevice->EndScene()) << "no scene is open";
  float const fAnimTime = pDevice->GetAnimTime();
  EXPECT_TRUE(pDevice->Swap());
  EXPECT_GT(pDevice->GetAnimTime(), fAnimTime) << "the swap moves the animation time on";
  ASSERT_TRUE(pDevice->BeginScene(true));
  EXPECT_EQ(PixelAt(160, 120), 0x00FF00u);
  EXPECT_TRUE(pDevice->EndScene());
}

TEST_F(GFXDeviceTest, AQueryAroundATenByTenQuadCountsAHundredSamples) {
  ASSERT_TRUE(Open());
  pDevice->SetSwapInterval(10);
  // An interval of 10 is cut down to 4, not refused.
  EXPECT_EQ(pDevice->GetSwapInterval(), 4);
  {
    // Query 0 stands for no query: the check fails without an OpenGL call and leaves the caller's
    // count at 7. The block ends the recording before the real drawing starts.
    Testing::RecordingGL oGL;
    unsigned int iSamples = 7;
    EXPECT_FALSE(pDevice->CheckOcclusionQuery(0, iSamples));
    EXPECT_EQ(iSamples, 7u);
    EXPECT_TRUE(oGL.aCalls.empty());
  }

  ASSERT_TRUE(pDevice->BeginScene(true));
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  oGL.glMatrixMode(GL_PROJECTION);
  oGL.glLoadIdentity();
  // Makes one unit one pixel of the 320 by 240 window. The quad from 20 to 30 on both axes then
  // covers 10 * 10 = 100 pixel centres, and with no multisampling each gives one sample.
  oGL.glOrtho(0.0, 320.0, 0.0, 240.0, -1.0, 1.0);
  oGL.glMatrixMode(GL_MODELVIEW);
  oGL.glLoadIdentity();
  unsigned int iQuery = 0;
  ASSERT_TRUE(pDevice->CreateOcclusionQuery(iQuery));
  EXPECT_NE(iQuery, 0u);
  ASSERT_TRUE(pDevice->BeginOcclusionQuery(iQuery));
  oGL.glBegin(GL_QUADS);
  oGL.glVertex3f(20.0f, 20.0f, 0.0f);
  oGL.glVertex3f(30.0f, 20.0f, 0.0f);
  oGL.glVertex3f(30.0f, 30.0f, 0.0f);
  oGL.glVertex3f(20.0f, 30.0f, 0.0f);
  oGL.glEnd();
  pDevice->EndOcclusionQuery(iQuery);
  // A query's result may arrive long after its end. Waiting for the driver to finish lets the
  // single check below expect an answer at once.
  oGL.glFinish();
  unsigned int iSamples = 0;
  EXPECT_TRUE(pDevice->CheckOcclusionQuery(iQuery, iSamples));
  EXPECT_EQ(iSamples, 100u);
  pDevice->DestroyOcclusionQuery(iQuery);
  EXPECT_TRUE(pDevice->EndScene());
  EXPECT_FALSE(pDevice->BeginOcclusionQuery(0));
}

TEST_F(GFXDeviceTest, NoPixelBufferOfNoSizeCanBeMadeButBufferObjectsCan) {
  ASSERT_TRUE(Open());
  void* hSurface = nullptr;
  void* hContext = nullptr;
  unsigned int iTexture = 0;
  // A zero width and a zero height are tried separately, and the checks after them show that a
  // refused call leaves the surface, context and texture as they were.
  EXPECT_EQ(pDevice->CreatePBuffer_GL(hSurface, hContext, 0, 256, &iTexture), nullptr);
  EXPECT_EQ(pDevice->CreatePBuffer_GL(hSurface, hContext, 256, 0, &iTexture), nullptr);
  EXPECT_EQ(hSurface, nullptr);
  EXPECT_EQ(hContext, nullptr);
  EXPECT_EQ(iTexture, 0u);
  EXPECT_FALSE(pDevice->BindPBufferTexture_GL(nullptr, 0, GFXDevice::kPBufferColor, true));

  // The device's own 2D quad has a buffer object already.
  unsigned int iBuffers = pDevice->GetHardwareVertexBuffers().GetCount();
  EXPECT_EQ(iBuffers, 1u);
  // An arbitrary starting value, so the check after the call shows that a handle was really
  // written.
  unsigned int iHandle = 12345;
  ASSERT_TRUE(pDevice->CreateHardwareVertexBuffer(iHandle, 1, 64, 0));
  EXPECT_NE(iHandle, 12345u);
  // The device keeps its buffers listed by handle: creating one adds it, destroying it takes it
  // out, and the count returns to the 1 of the device's own quad.
  EXPECT_TRUE(pDevice->GetHardwareVertexBuffers().Search(iHandle));
  pDevice->DestroyHardwareVertexBuffer(iHandle);
  EXPECT_FALSE(pDevice->GetHardwareVertexBuffers().Search(iHandle));
  EXPECT_EQ(pDevice->GetHardwareVertexBuffers().GetCount(), iBuffers);
}

}  // namespace
}  // namespace Veldra::EngineCore
