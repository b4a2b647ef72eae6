// The members of the back ends this platform never chooses: every one answers false, null or
// nothing and leaves its arguments alone, but for the _GLES2 framebuffer and render-to-texture
// objects, which write 0 to their handle; program linking answers false under every API.

#include <gtest/gtest.h>

#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {
namespace {

// Every family's member of one suffix, with handles preset to 42 that must stay so. The texture
// members, whose arguments differ between the OpenGL-like back ends and the others, are called apart.
#define VOX_CHECK_FAMILIES(API)                                                        \
  {                                                                                                       \
    GFXDevice& d = oDevice;                                                                               \
    unsigned int h = 42, iSamples = 7;                                                                    \
    GFXDevice::VertexProgram oVertex{};                                                                   \
    GFXDevice::FragmentProgram oFragment{};                                                               \
    void const* aFaces[6] = {};                                                                           \
    d.DrawPrimitives##API();                                                                              \
    EXPECT_FALSE(d.EnableRenderToFramebuffer##API(1)) << #API;                                            \
    EXPECT_FALSE(d.DisableRenderToFramebuffer##API()) << #API;                                            \
    EXPECT_FALSE(d.EnableRenderToTexture##API(1)) << #API;                                                \
    EXPECT_FALSE(d.DisableRenderToTexture##API()) << #API;                                                \
    EXPECT_FALSE(d.EnableRenderToPBuffer##API(nullptr)) << #API;                                          \
    EXPECT_FALSE(d.DisableRenderToPBuffer##API()) << #API;                                                \
    EXPECT_FALSE(d.CreateHardwareVertexBuffer##API(h, 1, 64, 0)) << #API;                                 \
    EXPECT_FALSE(d.UpdateHardwareVertexBuffer##API(1, 0, 4, aFaces, 0)) << #API;                          \
    d.DestroyHardwareVertexBuffer##API(1);                                                                \
    EXPECT_FALSE(d.CreateHardwareIndexBuffer##API(h, 2, 64, 0)) << #API;                                  \
    EXPECT_FALSE(d.UpdateHardwareIndexBuffer##API(1, 0, 4, aFaces, 0)) << #API;                           \
    d.DestroyHardwareIndexBuffer##API(1);                                                                 \
    EXPECT_FALSE(d.CreateHardwareRenderBuffer##API(h, 0, 16, 16)) << #API;                                \
    d.DestroyHardwareRenderBuffer##API(1);                                                                \
    EXPECT_FALSE(d.CreateHardwareTextureCUBE##API(h, 5, 16, 1, aFaces, 5)) << #API;                       \
    EXPECT_FALSE(d.UpdateHardwareTextureCUBE##API(1, 0, 0, 0, 1, 1, aFaces, 5)) << #API;                  \
    d.DestroyHardwareTextureCUBE##API(1);                                                                 \
    EXPECT_FALSE(d.SetSwapInterval##API(1)) << #API;                                                      \
    EXPECT_FALSE(d.Init##API(0, 0, 64, 64, false, false, 0, false, nullptr, false, false)) << #API;       \
    EXPECT_FALSE(d.Shutdown##API()) << #API;                                                              \
    EXPECT_EQ(d.CreateWindowRenderTarget##API(0, 0, 64, 64, false, false, 0, nullptr, false), nullptr);   \
    EXPECT_FALSE(d.CreateOcclusionQuery##API(h)) << #API;                                                 \
    d.DestroyOcclusionQuery##API(1);                                                                      \
    EXPECT_FALSE(d.BeginOcclusionQuery##API(1)) << #API;                                                  \
    d.EndOcclusionQuery##API(1);                                                                          \
    EXPECT_FALSE(d.CheckOcclusionQuery##API(1, iSamples)) << #API;                                        \
    EXPECT_FALSE(d.CompileVertexProgram##API(oVertex, "!!ARBvp1.0\nEND")) << #API;                        \
    EXPECT_FALSE(d.CompileFragmentProgram##API(oFragment, "!!ARBfp1.0\nEND")) << #API;                    \
    EXPECT_FALSE(d.CreateGenericVertexProgram##API(0)) << #API;                                           \
    EXPECT_FALSE(d.CreateGenericFragmentProgram##API(0)) << #API;                                         \
    EXPECT_FALSE(d.CreateSpecialVertexProgram##API(4)) << #API;                                           \
    EXPECT_FALSE(d.CreateSpecialFragmentProgram##API(51)) << #API;                                        \
    EXPECT_FALSE(d.DestroyVertexProgram##API(1)) << #API;                                                 \
    EXPECT_FALSE(d.DestroyFragmentProgram##API(1)) << #API;                                               \
    EXPECT_EQ(h, 42u) << #API;                                                                            \
    EXPECT_EQ(iSamples, 7u) << #API;                                                                      \
    EXPECT_EQ(oVertex.iDeviceID, 0u) << #API;                                                             \
    EXPECT_EQ(oFragment.iDeviceID, 0u) << #API;                                                           \
  }

// The device is only constructed here: no kernel, window or context is set up, and the Init
// members called through the macro are expected to refuse. Each answer therefore has to come from
// the member itself, not from a device that was opened. The checks are EXPECTs, so one wrong
// answer does not hide the ones after it.
TEST(GFXDeviceAbsentBackEndsTest, EveryMemberAnswersItsFixedValueAndLeavesItsArguments) {
  GFXDevice oDevice;
  // Passed to the _GLES and _GLES2 texture creators as an extra argument and checked once after
  // the texture calls. It is preset to a value other than 0 so that a member clearing it would
  // show.
  unsigned int iSecond = 42;
  // The suffix is pasted onto each member name, so it must be written out literally and cannot
  // come from a loop or a variable. Each expansion is a block of its own with fresh locals, so a
  // handle changed under one suffix cannot upset the next. The device is shared: later families
  // run after the earlier ones' Init and Shutdown calls.
  VOX_CHECK_FAMILIES(_GLES)
  VOX_CHECK_FAMILIES(_GLES2)
  VOX_CHECK_FAMILIES(_GX)
  VOX_CHECK_FAMILIES(_GU)
  unsigned char const aTexels[64] = {};
  // Needed beside the macro's own handle, which ends with its block. The four creators below share
  // this one without a reset; since each must leave it alone, a single check afterwards covers
  // them, though it would not tell which one wrote to it.
  unsigned int iHandle = 42;
  EXPECT_FALSE(oDevice.CreateHardwareTexture2D_GLES(iHandle, 5, 4, 4, 1, 0, aTexels, 5, iSecond, 0));
  EXPECT_FALSE(oDevice.CreateHardwareTexture2D_GLES2(iHandle, 5, 4, 4, 1, 0, aTexels, 5, iSecond, 0));
  // The _GX and _GU creators take no second handle, one of the signature differences that keep the
  // texture members out of the macro.
  EXPECT_FALSE(oDevice.CreateHardwareTexture2D_GX(iHandle, 5, 4, 4, 1, 0, aTexels, 5, 0));
  EXPECT_FALSE(oDevice.CreateHardwareTexture2D_GU(iHandle, 5, 4, 4, 1, 0, aTexels, 5, 0));
  // The updates get real texel data and a literal handle, so the false is not owed to a null
  // pointer. The _GLES pair again takes one argument more than the _GX and _GU pair.
  EXPECT_FALSE(oDevice.UpdateHardwareTexture2D_GLES(1, 0, 0, 0, 1, 1, 1, aTexels, 5, 2));
  EXPECT_FALSE(oDevice.UpdateHardwareTexture2D_GLES2(1, 0, 0, 0, 1, 1, 1, aTexels, 5, 2));
  EXPECT_FALSE(oDevice.UpdateHardwareTexture2D_GX(1, 0, 0, 0, 1, 1, 1, aTexels, 5));
  EXPECT_FALSE(oDevice.UpdateHardwareTexture2D_GU(1, 0, 0, 0, 1, 1, 1, aTexels, 5));
  // These calls have no result to check; the test asks only that they return on handles that no
  // creator here handed out.
  oDevice.DestroyHardwareTexture2D_GLES(1, 2);
  oDevice.DestroyHardwareTexture2D_GLES2(1, 2);
  oDevice.DestroyHardwareTexture2D_GX(1);
  oDevice.DestroyHardwareTexture2D_GU(1);
  // Only the creators were given these variables, as the updates and destroyers got literals, so a
  // changed value here points to one of the four creators.
  EXPECT_EQ(iHandle, 42u);
  EXPECT_EQ(iSecond, 42u);

  // Framebuffer and render-to-texture objects: _GLES2 leaves 0 in the handle, _GLES nothing.
  iHandle = 42;
  EXPECT_FALSE(oDevice.CreateRenderToFramebufferObject_GLES(nullptr, nullptr, iHandle));
  // Given the variable and not a literal, so that the check below covers the creator and the
  // destroyer together: a write by either would change the 42.
  oDevice.DestroyRenderToFramebufferObject_GLES(iHandle);
  EXPECT_EQ(iHandle, 42u);
  // The handle still holds 42 from the _GLES calls, so the 0 expected next can only have been
  // written by this call.
  EXPECT_FALSE(oDevice.CreateRenderToFramebufferObject_GLES2(nullptr, nullptr, iHandle));
  EXPECT_EQ(iHandle, 0u);
  // Both pointers must have the same type for the list to be deduced, so a destroyer whose
  // parameter differed from the other's would stop this from compiling.
  for (auto pDestroy :
       {&GFXDevice::DestroyRenderToFramebufferObject_GLES2, &GFXDevice::DestroyRenderToTextureObject_GLES2}) {
    // Set again in each round: the creator above and the first round both leave 0, and without the
    // reset a destroyer that wrote nothing would still pass.
    iHandle = 42;
    (oDevice.*pDestroy)(iHandle);
    EXPECT_EQ(iHandle, 0u);
  }
  // The loop ends with the handle at 0, so it is preset once more before the creator is tried.
  iHandle = 42;
  EXPECT_FALSE(oDevice.CreateRenderToTextureObject_GLES2(nullptr, nullptr, iHandle));
  EXPECT_EQ(iHandle, 0u);

  // No back end links programs, OpenGL and Direct3D 9 included; Direct3D 9 makes no special ones.
  using Link = bool (GFXDevice::*)(unsigned long long);
  // Two kinds of program, generic and special, under six suffixes make twelve members. _GL and
  // _D3D are named by hand because the macro is expanded only for the other four.
  for (Link pLink : {&GFXDevice::CreateGenericLinkedProgram_GL, &GFXDevice::CreateGenericLinkedProgram_GLES,
                     &GFXDevice::CreateGenericLinkedProgram_GLES2, &GFXDevice::CreateGenericLinkedProgram_D3D,
                     &GFXDevice::CreateGenericLinkedProgram_GX, &GFXDevice::CreateGenericLinkedProgram_GU,
                     &GFXDevice::CreateSpecialLinkedProgram_GL, &GFXDevice::CreateSpecialLinkedProgram_GLES,
                     &GFXDevice::CreateSpecialLinkedProgram_GLES2, &GFXDevice::CreateSpecialLinkedProgram_D3D,
                     &GFXDevice::CreateSpecialLinkedProgram_GX, &GFXDevice::CreateSpecialLinkedProgram_GU}) {
    // The ID is built from 4 and 51, the same numbers the macro gives the special vertex and
    // fragment creators. The generic members receive it too, since all twelve share one signature.
    EXPECT_FALSE((oDevice.*pLink)(GFXDevice::GetLinkedProgramID(4, 51)));
  }
  using Unlink = bool (GFXDevice::*)(unsigned int);
  // Destroying takes an unsigned int where linking takes an unsigned long long, so these six need
  // a pointer type and a loop of their own.
  for (Unlink pUnlink : {&GFXDevice::DestroyLinkedProgram_GL, &GFXDevice::DestroyLinkedProgram_GLES,
                         &GFXDevice::DestroyLinkedProgram_GLES2, &GFXDevice::DestroyLinkedProgram_D3D,
                         &GFXDevice::DestroyLinkedProgram_GX, &GFXDevice::DestroyLinkedProgram_GU}) {
    // No link above succeeded, so 1 names no program made in this test.
    EXPECT_FALSE((oDevice.*pUnlink)(1));
  }
  // Called by hand, because inside the macro the name would have to exist under each of the four
  // suffixes.
  EXPECT_FALSE(oDevice.DrawBatteryIcon_GU());
  // The same arguments as in the macro, which is not expanded for _D3D. Only the special creators
  // are held to false here; nothing is checked about the generic ones under this suffix.
  EXPECT_FALSE(oDevice.CreateSpecialVertexProgram_D3D(4));
  EXPECT_FALSE(oDevice.CreateSpecialFragmentProgram_D3D(51));
}

#undef VOX_CHECK_FAMILIES

}  // namespace
}  // namespace Veldra::EngineCore
