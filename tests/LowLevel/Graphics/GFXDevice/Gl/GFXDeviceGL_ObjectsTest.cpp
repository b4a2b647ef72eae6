// The OpenGL back end's hardware objects over a recording GL table, on a device whose capabilities the
// test scripts: texture uploads level by level and by format, rectangle textures, discarding buffer
// updates, framebuffer objects and their status, and the bindings enables and disables restore.

#include "LowLevel/Graphics/GFXDevice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Support/RecordingGL.h"
#include "Support/ScriptedDevice.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using Calls = std::vector<std::string>;
using Testing::RecordingGL;

using Testing::ScriptedDevice;

// At namespace scope because the log callback captures nothing. The framebuffer test compares the
// whole list, so it clears this between its cases as well.
std::vector<std::string> gWarnings;

// The device's capabilities are set by hand and no probe is run, so a test decides which paths are
// open. Every GL call lands in the recorder, where its name, arguments and order can be compared.
class GFXDeviceGLObjectsTest : public ::testing::Test {
protected:
  void SetUp() override {
    gWarnings.clear();
    Log::SetWarningCallback([](int, char const* pText) { gWarnings.push_back(pText); });
    // A reference to the device's own capabilities. Tests call Script() again later to switch a
    // flag in mid-test, and the next device call follows the new value.
    Caps& oCaps = oDevice.Script();
    for (unsigned int iFlag : {Caps::kMultitexture, Caps::kMipmaps, Caps::kFramebufferObjects, Caps::kDepthTextures,
                               Caps::kCubeTextures}) {
      oCaps.Set(iFlag, true);
    }
    // The size limits decide refusals: a side of 4096 is turned down later in this file because of
    // the 2048 set here.
    oCaps.iMaxTextureSize = 2048;
    oCaps.iMaxRectangleTextureSize = 2048;
    oCaps.iMaxCubeTextureSize = 512;
  }
  void TearDown() override { Log::SetWarningCallback(nullptr); }

  // A pointer the recorder shows as @offset: it is never read.
  static void const* At(std::uintptr_t iOffset) { return reinterpret_cast<void const*>(iOffset); }

  ScriptedDevice oDevice;
  RecordingGL oGL;
};

// Three levels of a 4 by 1 texture with 3 bytes a texel. Level 0 takes 12 bytes, so level 1 starts
// at 0x100C; that takes 6, so level 2 starts at 0x1012. The height is 1 from the start and must
// stay 1 when halved, not become 0.
TEST_F(GFXDeviceGLObjectsTest, TextureLevelsHalveDownToOneAndFollowEachOtherInTheData) {
  unsigned int iHandle = 0, iSecond = 0;
  ASSERT_TRUE(oDevice.CreateHardwareTexture2D_GL(iHandle, 1, 4, 1, 3, 0, At(0x1000), 1, iSecond, 0));
  EXPECT_EQ(iHandle, 1u);
  EXPECT_EQ(iSecond, 0u);
  // The full sequence is compared, so an extra, missing or moved call fails. The alignment is the
  // largest allowed value that divides the row length: 12 gives 4, 6 gives 2, 3 gives 1. GL's
  // default of 4 would make it skip bytes after the shorter rows.
  Calls const aExpected = {
      RecordingGL::Call("glGenTextures", 1, "*"),
      RecordingGL::Call("glActiveTextureARB", GL_TEXTURE0_ARB),
      RecordingGL::Call("glBindTexture", GL_TEXTURE_2D, 1),
      // Each level's rows are as long as its texels: 12, 6 and 3 bytes.
      RecordingGL::Call("glPixelStorei", GL_UNPACK_ALIGNMENT, 4),
      RecordingGL::Call("glTexImage2D", GL_TEXTURE_2D, 0, GL_RGB, 4, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, At(0x1000)),
      RecordingGL::Call("glPixelStorei", GL_UNPACK_ALIGNMENT, 2),
      RecordingGL::Call("glTexImage2D", GL_TEXTURE_2D, 1, GL_RGB, 2, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, At(0x100C)),
      RecordingGL::Call("glPixelStorei", GL_UNPACK_ALIGNMENT, 1),
      RecordingGL::Call("glTexImage2D", GL_TEXTURE_2D, 2, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, At(0x1012)),
      RecordingGL::Call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST),
      RecordingGL::Call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST),
      RecordingGL::Call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP),
      RecordingGL::Call("glTexParameteri", GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP),
  };
  EXPECT_EQ(oGL.aDetailedCalls, aExpected);
  // A successful creation also enters the name in the device's table, and the destroy call has to
  // take it out again.
  EXPECT_TRUE(oDevice.GetHardwareTextures2D().Search(iHandle));
  oDevice.DestroyHardwareTexture2D_GL(iHandle, 0);
  EXPECT_EQ(oDevice.GetHardwareTextures2D().GetCount(), 0u);
}

TEST_F(GFXDeviceGLObjectsTest, EachFormatUploadsWithItsOwnInternalFormat) {
  struct Case {
    unsigned int iFormat, iDataFormat;
    std::string sUpload;  // the first level's upload; empty when refused
  };
  // The compressed sizes follow from 4 by 4 blocks: 8 by 8 texels are four blocks, which is 32
  // bytes at 8 bytes a block for DXT1 and 64 at 16 bytes for DXT3. The depth row is handed a data
  // pointer, but its upload must get null.
  Case const aCases[] = {
      {3, 3, RecordingGL::Call("glTexImage2D", GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, At(64))},
      {5, 5, RecordingGL::Call("glTexImage2D", GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_BGRA,
                               GL_UNSIGNED_INT_8_8_8_8_REV, At(64))},
      // Plain colours handed for a compressed format are compressed by the driver.
      {11, 1, RecordingGL::Call("glTexImage2D", GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8, 0, GL_RGB,
                                GL_UNSIGNED_BYTE, At(64))},
      {11, 11, RecordingGL::Call("glCompressedTexImage2DARB", GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 8, 8,
                                 0, 32, At(64))},
      {13, 3, RecordingGL::Call("glTexImage2D", GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 8, 8, 0, GL_RGBA,
                                GL_UNSIGNED_BYTE, At(64))},
      {12, 12, RecordingGL::Call("glCompressedTexImage2DARB", GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 8, 8,
                                 0, 64, At(64))},
      {16, 0, RecordingGL::Call("glTexImage2D", GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16_ARB, 8, 8, 0,
                                GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, At(0))},
      {1, 3, ""},  // data of another format
      {7, 7, ""},  // a format this back end does not make
  };
  for (Case const& oCase : aCases) {
    // Emptying the record makes the positions used below count from this row's first call.
    oGL.Clear();
    unsigned int iHandle = 0, iSecond = 0;
    bool bMade = oDevice.CreateHardwareTexture2D_GL(iHandle, oCase.iFormat, 8, 8, 1, 0, At(64), oCase.iDataFormat,
                                                    iSecond, 0);
    // An empty sUpload doubles as the expected refusal, so the two last rows need no separate
    // field.
    EXPECT_EQ(bMade, !oCase.sUpload.empty()) << oCase.iFormat << "/" << oCase.iDataFormat;
    // Calls 0 to 2 make the name, choose the unit and bind. Call 3 is the row alignment for plain
    // texels, which puts the upload at 4; compressed data and the depth texture without data may
    // go straight to the upload at 3. The rfind with position 0 is a test for a prefix.
    if (bMade) {
      // After the bind, and the row alignment for plain texels (8 for rows of 8 texels).
      EXPECT_EQ(oGL.aDetailedCalls[oGL.aDetailedCalls[3].rfind("glPixelStorei", 0) == 0 ? 4 : 3], oCase.sUpload);
      oDevice.DestroyHardwareTexture2D_GL(iHandle, iSecond);
    } else {
      // The name had already been generated when the format was refused, so it must be deleted
      // once and the caller must get 0, not a name that no longer exists.
      EXPECT_EQ(iHandle, 0u);
      EXPECT_EQ(oGL.CountOf("glDeleteTextures"), 1) << "what was made goes again";
    }
    EXPECT_EQ(oDevice.GetHardwareTextures2D().GetCount(), 0u);
  }
}

TEST_F(GFXDeviceGLObjectsTest, SidesThatAreNotPowersOfTwoNeedRectangleTextures) {
  // Both start at 7 so that the 0 expected after the refusal must have been written by the call
  // and cannot be the initial value.
  unsigned int iHandle = 7, iSecond = 7;
  // This refusal comes before any GL call, unlike a refused format, which is noticed only after
  // the name was made.
  EXPECT_FALSE(oDevice.CreateHardwareTexture2D_GL(iHandle, 3, 300, 200, 1, 0, nullptr, 3, iSecond, 0));
  EXPECT_EQ(iHandle, 0u);
  EXPECT_TRUE(oGL.aCalls.empty()) << "nothing is made";

  oDevice.Script().Set(Caps::kRectangleTextures, true);
  // The same size now succeeds, as a rectangle texture. It has a border colour other than 0, so
  // the border parameter is set last; the first test passes 0 and expects no such call.
  ASSERT_TRUE(oDevice.CreateHardwareTexture2D_GL(iHandle, 3, 300, 200, 1, 0, nullptr, 3, iSecond, 0xFF000080u));
  // Counted from the first bind, the upload comes right behind it: with no data given there are no
  // rows to read, so no alignment is set.
  Calls const aRectangle = oGL.DetailedCallsFrom("glBindTexture");
  EXPECT_EQ(aRectangle[0], RecordingGL::Call("glBindTexture", GL_TEXTURE_RECTANGLE_ARB, iHandle));
  EXPECT_EQ(aRectangle[1], RecordingGL::Call("glTexImage2D", GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA, 300, 200, 0,
                                             GL_RGBA, GL_UNSIGNED_BYTE, At(0)));
  EXPECT_EQ(aRectangle.back(), RecordingGL::Call("glTexParameterfv", GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_BORDER_COLOR, "*"));
  // Updated as what it is: bound to the 2D target, it would not bind, and the texture bound there
  // would take the texels.
  oGL.Clear();
  ASSERT_TRUE(oDevice.UpdateHardwareTexture2D_GL(iHandle, 0, 1, 2, 3, 4, 300, At(0x10), 3, 0));
  EXPECT_EQ(oGL.aDetailedCalls, (Calls{RecordingGL::Call("glActiveTextureARB", GL_TEXTURE0_ARB),
                                       RecordingGL::Call("glBindTexture", GL_TEXTURE_RECTANGLE_ARB, iHandle),
                                       RecordingGL::Call("glEnable", GL_TEXTURE_RECTANGLE_ARB),
                                       RecordingGL::Call("glPixelStorei", GL_UNPACK_ALIGNMENT, 4),
                                       RecordingGL::Call("glTexSubImage2D", GL_TEXTURE_RECTANGLE_ARB, 0, 1, 2, 3, 4,
                                                         GL_RGBA, GL_UNSIGNED_BYTE, At(0x10)),
                                       RecordingGL::Call("glDisable", GL_TEXTURE_RECTANGLE_ARB)}));
  oDevice.DestroyHardwareTexture2D_GL(iHandle, iSecond);

  // 1 is a power of two; a mipmap chain needs mipmapped textures; sides past the largest are refused.
  oDevice.Script().Set(Caps::kRectangleTextures, false);
  EXPECT_TRUE(oDevice.CreateHardwareTexture2D_GL(iHandle, 3, 1, 1, 1, 0, nullptr, 3, iSecond, 0));
  oDevice.DestroyHardwareTexture2D_GL(iHandle, iSecond);
  // With mipmaps off, two levels are refused for a 4 by 4 texture that is otherwise acceptable.
  // The next call asks for one level and power-of-two sides, so 4096 against the limit of 2048 is
  // the only ground left.
  oDevice.Script().Set(Caps::kMipmaps, false);
  EXPECT_FALSE(oDevice.CreateHardwareTexture2D_GL(iHandle, 3, 4, 4, 2, 0, nullptr, 3, iSecond, 0));
  EXPECT_FALSE(oDevice.CreateHardwareTexture2D_GL(iHandle, 3, 4096, 4, 1, 0, nullptr, 3, iSecond, 0));
  // A zero side is refused as well, before it can reach the driver.
  EXPECT_FALSE(oDevice.CreateHardwareTexture2D_GL(iHandle, 3, 0, 4, 1, 0, nullptr, 3, iSecond, 0));
}

TEST_F(GFXDeviceGLObjectsTest, ADiscardingUpdateGivesTheBufferANewStoreBeforeWritingTheRange) {
  // The update reads size and usage back from the driver and does not get them from the caller, so
  // the recorder has to answer them. The same two values must reappear in the glBufferDataARB
  // call.
  oGL.oIntegers[GL_BUFFER_SIZE_ARB] = 256;
  oGL.oIntegers[GL_BUFFER_USAGE_ARB] = GL_STREAM_DRAW_ARB;
  unsigned char const aData[32] = {};
  // Writes 32 bytes at offset 16 with the discard argument set. The new store is the full 256
  // bytes, not 48 or 32, so the buffer keeps its size. What lay outside the written range is
  // undefined afterwards, so a caller that discards must not count on it.
  ASSERT_TRUE(oDevice.UpdateHardwareVertexBuffer_GL(5, 16, 32, aData, 1));
  Calls const aExpected = {
      RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, 5),
      RecordingGL::Call("glGetBufferParameterivARB", GL_ARRAY_BUFFER_ARB, GL_BUFFER_SIZE_ARB, "*"),
      RecordingGL::Call("glGetBufferParameterivARB", GL_ARRAY_BUFFER_ARB, GL_BUFFER_USAGE_ARB, "*"),
      RecordingGL::Call("glBufferDataARB", GL_ARRAY_BUFFER_ARB, 256, At(0), GL_STREAM_DRAW_ARB),
      RecordingGL::Call("glBufferSubDataARB", GL_ARRAY_BUFFER_ARB, 16, 32, "*"),
      RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, 0),
  };
  EXPECT_EQ(oGL.aDetailedCalls, aExpected);

  oGL.Clear();
  // Without discard the size and usage are not queried and no new store is made: bind, write,
  // unbind. The bytes outside the range keep their values.
  ASSERT_TRUE(oDevice.UpdateHardwareIndexBuffer_GL(6, 0, 32, aData, 0));
  EXPECT_EQ(oGL.aCalls, (std::vector<std::string>{"glBindBufferARB", "glBufferSubDataARB", "glBindBufferARB"}));
  // Name 0 means no buffer in GL, and null data leaves nothing to copy; both are refused.
  EXPECT_FALSE(oDevice.UpdateHardwareIndexBuffer_GL(0, 0, 32, aData, 0));
  EXPECT_FALSE(oDevice.UpdateHardwareIndexBuffer_GL(6, 0, 32, nullptr, 0));
  // A closed device makes no buffer objects.
  unsigned int iHandle = 9;
  // The capability is switched on first, so the refusal that follows comes from the device being
  // closed and not from a missing feature.
  oDevice.Script().Set(Caps::kHardwareVertexBuffers, true);
  EXPECT_FALSE(oDevice.CreateHardwareVertexBuffer_GL(iHandle, 1, 64, 0));
  EXPECT_EQ(iHandle, 0u);
}

TEST_F(GFXDeviceGLObjectsTest, FramebufferObjectsTakeARenderTargetAndADepthRenderBuffer) {
  GFXTexture oColor, oDepth, oPlain;
  // The usage decides what a texture may be attached as: the render target serves as colour, the
  // render buffer as depth, and the static one is turned down as colour even with a valid depth
  // buffer beside it.
  oColor.SetDeviceTexture(11, GFXTexture::kUsageRenderTarget, 300, 200);
  oDepth.SetDeviceTexture(12, GFXTexture::kUsageRenderBuffer, 300, 200);
  oPlain.SetDeviceTexture(13, GFXTexture::kUsageStatic, 64, 64);
  unsigned int iObject = 99;
  EXPECT_FALSE(oDevice.CreateRenderToFramebufferObject_GL(&oPlain, &oDepth, iObject));
  EXPECT_FALSE(oDevice.CreateRenderToFramebufferObject_GL(&oColor, nullptr, iObject));
  EXPECT_EQ(iObject, 0u);
  // Both refusals come before a framebuffer name is generated, so there is nothing to delete.
  EXPECT_EQ(oGL.CountOf("glGenFramebuffersEXT"), 0);

  // A binding other than 0 tells restoring the earlier one apart from simply going back to the
  // window. The last bind in the expected calls must name 4.
  oGL.oIntegers[GL_FRAMEBUFFER_BINDING_EXT] = 4;
  ASSERT_TRUE(oDevice.CreateRenderToFramebufferObject_GL(&oColor, &oDepth, iObject));
  // The old binding is read before the new object is bound, or it would be lost. Attachments and
  // the draw and read buffers apply to the bound object, so they come after the bind, and the
  // status is checked once both attachments are in place.
  Calls const aExpected = {
      RecordingGL::Call("glGetIntegerv", GL_FRAMEBUFFER_BINDING_EXT, "*"),
      RecordingGL::Call("glGenFramebuffersEXT", 1, "*"),
      RecordingGL::Call("glBindFramebufferEXT", GL_FRAMEBUFFER_EXT, iObject),
      RecordingGL::Call("glDrawBuffer", GL_COLOR_ATTACHMENT0_EXT),
      RecordingGL::Call("glReadBuffer", GL_COLOR_ATTACHMENT0_EXT),
      // 300 by 200 is drawn into as a rectangle texture.
      RecordingGL::Call("glFramebufferTexture2DEXT", GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                        GL_TEXTURE_RECTANGLE_ARB, 11, 0),
      RecordingGL::Call("glFramebufferRenderbufferEXT", GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                        GL_RENDERBUFFER_EXT, 12),
      RecordingGL::Call("glCheckFramebufferStatusEXT", GL_FRAMEBUFFER_EXT),
      RecordingGL::Call("glBindFramebufferEXT", GL_FRAMEBUFFER_EXT, 4),
  };
  EXPECT_EQ(oGL.aDetailedCalls, aExpected);
  EXPECT_EQ(oDevice.GetFramebufferObjectCount(), 1u);

  // An incomplete one is named in a warning and deleted; the binding is put back all the same.
  struct Status {
    GLenum iStatus;
    char const* pWarning;
  };
  // The last value matches none of the status names, so it must take the general message instead
  // of passing without one.
  Status const aStatuses[] = {{GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT, "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT"},
                              {GL_FRAMEBUFFER_UNSUPPORTED_EXT, "GL_FRAMEBUFFER_UNSUPPORTED_EXT"},
                              {0x1234, "GL FBO PROGRAMMING ERROR"}};
  for (Status const& oStatus : aStatuses) {
    oGL.iFramebufferStatus = oStatus.iStatus;
    oGL.Clear();
    // The comparison below is with a list of exactly one warning, so what the row before logged
    // has to go.
    gWarnings.clear();
    unsigned int iFailed = 5;
    EXPECT_FALSE(oDevice.CreateRenderToTextureObject_GL(&oColor, &oDepth, iFailed));
    EXPECT_EQ(iFailed, 0u);
    EXPECT_EQ(gWarnings, std::vector<std::string>{oStatus.pWarning});
    // The delete comes last, after the old binding is back. Deleting a framebuffer that is still
    // bound would make GL fall back to binding 0, and the caller's 4 would be lost.
    EXPECT_EQ(oGL.aCalls.back(), "glDeleteFramebuffersEXT");
    EXPECT_EQ(oGL.aDetailedCalls[oGL.aDetailedCalls.size() - 2], RecordingGL::Call("glBindFramebufferEXT", GL_FRAMEBUFFER_EXT, 4));
  }
  // None of the three failures may leave an entry in the render-to-texture table.
  EXPECT_EQ(oDevice.GetRenderToTextureObjectCount(), 0u);

  // Takes the name by reference and sets it to 0, so the caller is not left holding a deleted
  // name.
  oDevice.DestroyRenderToFramebufferObject_GL(iObject);
  EXPECT_EQ(iObject, 0u);
  EXPECT_EQ(oDevice.GetFramebufferObjectCount(), 0u);
}

TEST_F(GFXDeviceGLObjectsTest, EnablesKeepTheBindingTheirDisablesPutBack) {
  GFXTexture oColor, oDepth, oDepthTexture;
  oColor.SetDeviceTexture(11, GFXTexture::kUsageRenderTarget, 64, 64);
  oDepth.SetDeviceTexture(12, GFXTexture::kUsageRenderBuffer, 64, 64);
  oDepthTexture.SetDeviceTexture(13, GFXTexture::kUsageRenderTarget, 64, 64);
  unsigned int iFramebuffer = 0, iToTexture = 0, iDepthOnly = 0;
  ASSERT_TRUE(oDevice.CreateRenderToFramebufferObject_GL(&oColor, &oDepth, iFramebuffer));
  ASSERT_TRUE(oDevice.CreateRenderToTextureObject_GL(&oColor, &oDepth, iToTexture));
  // No colour texture is given, so the depth has to be a texture that can be read later; its usage
  // is render target, not render buffer as in the two objects above.
  ASSERT_TRUE(oDevice.CreateRenderToTextureObject_GL(nullptr, &oDepthTexture, iDepthOnly));
  EXPECT_FALSE(oDevice.EnableRenderToTexture_GL(0));
  // Framebuffers and render-to-texture objects are kept in separate tables. A name valid in one
  // must not be accepted by the other's enable.
  EXPECT_FALSE(oDevice.EnableRenderToTexture_GL(iFramebuffer)) << "another table's name";

  // A depth texture alone draws no colour.
  oGL.Clear();
  ASSERT_TRUE(oDevice.EnableRenderToTexture_GL(iDepthOnly));
  EXPECT_EQ(oGL.DetailedCallsFrom("glDrawBuffer").front(), RecordingGL::Call("glDrawBuffer", GL_NONE));
  EXPECT_EQ(oDevice.GetRenderToTextureDepthTexture(), &oDepthTexture);
  // Nesting works one way only: a render-to-texture object may be enabled inside a framebuffer, as
  // is done further down, but not a framebuffer while a texture is being rendered to.
  EXPECT_FALSE(oDevice.EnableRenderToFramebuffer_GL(iFramebuffer)) << "while rendering to a texture";

  // Back on the window (binding 0), drawing goes to the back buffer again.
  oGL.Clear();
  ASSERT_TRUE(oDevice.DisableRenderToTexture_GL());
  EXPECT_EQ(oGL.aDetailedCalls, (Calls{RecordingGL::Call("glBindFramebufferEXT", GL_FRAMEBUFFER_EXT, 0),
                                       RecordingGL::Call("glDrawBuffer", GL_BACK),
                                       RecordingGL::Call("glReadBuffer", GL_BACK)}));
  EXPECT_EQ(oDevice.GetRenderToTextureDepthTexture(), nullptr);

  // From inside a framebuffer the render-to-texture object returns to it and its colour attachment.
  ASSERT_TRUE(oDevice.EnableRenderToFramebuffer_GL(iFramebuffer));
  EXPECT_EQ(oDevice.GetFramebufferColorTexture(), &oColor);
  // The recorder answers this query from the scripted value and does not follow the binds, so the
  // test has to say that the framebuffer is now bound. The enable below reads it and keeps it for
  // its disable.
  oGL.oIntegers[GL_FRAMEBUFFER_BINDING_EXT] = static_cast<int>(iFramebuffer);
  ASSERT_TRUE(oDevice.EnableRenderToTexture_GL(iToTexture));
  oGL.Clear();
  // The kept binding is not 0 this time, so the draw buffer must be the colour attachment. GL_BACK
  // belongs to the window and is an error on a framebuffer object.
  ASSERT_TRUE(oDevice.DisableRenderToTexture_GL());
  EXPECT_EQ(oGL.aDetailedCalls[1], RecordingGL::Call("glDrawBuffer", GL_COLOR_ATTACHMENT0_EXT));
  EXPECT_EQ(oGL.aDetailedCalls[0], RecordingGL::Call("glBindFramebufferEXT", GL_FRAMEBUFFER_EXT, iFramebuffer));

  // A failed enable rebinds what it replaced.
  ASSERT_TRUE(oDevice.DisableRenderToFramebuffer_GL());
  EXPECT_EQ(oDevice.GetFramebufferColorTexture(), nullptr);
  // The objects were complete when they were made. Changing the status only now shows that an
  // enable checks again and does not rely on the result from creation.
  oGL.iFramebufferStatus = GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_EXT;
  oGL.Clear();
  // The scripted binding is still iFramebuffer, so that is the value the enable finds and has to
  // bind again when it gives up.
  EXPECT_FALSE(oDevice.EnableRenderToFramebuffer_GL(iFramebuffer));
  EXPECT_EQ(oGL.aDetailedCalls.back(),
            RecordingGL::Call("glBindFramebufferEXT", GL_FRAMEBUFFER_EXT, iFramebuffer));  // the binding it found

  // The destroy call resets the name it is given, so the loop goes over pointers to the variables;
  // a loop over copies would leave the originals unchanged.
  for (unsigned int* pObject : {&iToTexture, &iDepthOnly}) oDevice.DestroyRenderToTextureObject_GL(*pObject);
  oDevice.DestroyRenderToFramebufferObject_GL(iFramebuffer);
  EXPECT_EQ(oDevice.GetFramebufferObjectCount() + oDevice.GetRenderToTextureObjectCount(), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
