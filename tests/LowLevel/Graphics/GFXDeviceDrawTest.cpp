// The device drawing for real in a hidden 64 by 64 window on the test display (Mesa's llvmpipe),
// pictures read back and compared within a tolerance: a vertex-coloured triangle and a lit quad drawn
// from the device's own buffers through the render-state setup, the streams and the OpenGL draw, on
// buffer objects and on client arrays (the software branch); the draw's refusals; the live objects
// the back end keeps; a framebuffer object drawn into and read; and the ring a dynamic buffer's
// discarding writes go round.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDeviceContext.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXLight.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/RecordingGL.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;

// Pixels as PixelAt returns them, 0xRRGGBB without alpha. Colours given to the device carry alpha
// in the low byte instead, so a clear to 0x404040FF reads back as kGrey.
constexpr unsigned int kGrey = 0x404040u;
constexpr unsigned int kBlue = 0x0000FFu;
constexpr unsigned int kWhite = 0xFFFFFFu;
constexpr unsigned int kBlack = 0x000000u;

// Opens a device per test, builds small buffers, draws them through Draw and reads single pixels
// back. Objects put in aHeld belong to the fixture; what a test creates without Held it must
// release itself.
class GFXDeviceDrawTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
  }
  void TearDown() override {
    // The held objects go before the kernel is torn down, because the device they were made with
    // belongs to it.
    for (RefCounter* pObject : aHeld) pObject->Release();
    KernelTest::TearDown();
  }

  // The last argument picks the software branch, where buffers get no device object and are drawn
  // from client memory.
  bool Open(bool bSoftware) { return pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, bSoftware); }

  // A blue triangle in the lower-left quarter, counter-clockwise.
  GFXVertexBuffer* Triangle() {
    // In window pixels the triangle spans about 3 to 29 both ways, since a coordinate c falls at
    // (c + 1) * 32: -0.9 gives 3.2 and -0.1 gives 28.8.
    GFXVertexBuffer* pBuffer = Held(MakeVertices(GFXVertexBuffer::kVertexFormatPCT, 3));
    if (pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      pBuffer->SetPosition(0, -0.9f, -0.9f, 0.0f);
      pBuffer->SetPosition(1, -0.1f, -0.9f, 0.0f);
      pBuffer->SetPosition(2, -0.5f, -0.1f, 0.0f);
      for (unsigned int i = 0; i < 3; ++i) pBuffer->SetColorRGBA(i, GFXColor(0x0000FFFFu));
      pBuffer->Unlock();
    }
    return pBuffer;
  }
  // A square in the upper-right quarter facing the viewer, and its two triangles.
  GFXVertexBuffer* Quad() {
    // The format has no colour, so what the quad shows depends on the lights. Its normals point
    // along +z, toward the viewer, and its sides run from pixel 35.2 to 60.8.
    GFXVertexBuffer* pBuffer = Held(MakeVertices(GFXVertexBuffer::kVertexFormatPNT, 4));
    float const aCorners[4][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
    if (pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int i = 0; i < 4; ++i) {
        pBuffer->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
        pBuffer->SetNormal(i, 0.0f, 0.0f, 1.0f);
      }
      pBuffer->Unlock();
    }
    return pBuffer;
  }
  GFXIndexBuffer* QuadIndices() {
    GFXIndexBuffer* pBuffer = nullptr;
    EXPECT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, 6, pBuffer));
    aHeld.push_back(pBuffer);
    // Both triangles run counter-clockwise, like the one in Triangle, so that culling treats them
    // alike.
    unsigned int const aIndices[6] = {0, 1, 2, 0, 2, 3};
    if (pBuffer->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int i = 0; i < 6; ++i) pBuffer->SetIndex(i, aIndices[i]);
      pBuffer->Unlock();
    }
    return pBuffer;
  }
  // The caller owns the buffer returned: either pass it to Held or release it in the test, not
  // both.
  GFXVertexBuffer* MakeVertices(GFXVertexBuffer::VertexFormat eFormat, unsigned int iCount) {
    GFXVertexBuffer* pBuffer = nullptr;
    EXPECT_TRUE(GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, iCount, pBuffer));
    return pBuffer;
  }
  // Hands the caller's reference to the fixture and returns the same pointer, so it can wrap a
  // creation in place.
  template <typename T>
  T* Held(T* pObject) {
    aHeld.push_back(pObject);
    return pObject;
  }

  // What the draw pass does for one draw: the viewport, the pass's lights, the render states, the
  // streams and the draw.
  void Draw(GFXVertexBuffer* pVertices, GFXVertexBuffer* pColours, GFXIndexBuffer* pIndices, Matrix44 const& oModel) {
    // All three sources are set on each call, nulls included, so nothing stays from the draw
    // before. Without a colour source the vertices have no colour of their own, and without
    // indices they are drawn in buffer order.
    pDevice->SetVertexSource(pVertices);
    pDevice->SetColorSource(pColours);
    pDevice->SetIndexSource(pIndices);
    pDevice->SetModelMatrix(oModel);
    pDevice->SetupViewport();
    // Lights are gathered here, so AddLight and RemoveAllLights have to come before Draw to count
    // for it.
    pDevice->FillPassLights(0, 0);
    // A failed ASSERT leaves this helper and not the test, so the pixel checks after the call
    // still run and report.
    ASSERT_TRUE(pDevice->SetupRS());
    ASSERT_TRUE(pDevice->SetupVPU_Streams());
    pDevice->DrawPrimitives_GL();
  }

  // The pixel at (x, y) from the lower-left corner of the window, as 0xRRGGBB.
  unsigned int PixelAt(unsigned short iX, unsigned short iY) {
    return Testing::WindowPixel(pDevice, iX, iY);
  }
  // Every channel within 2 of the expected one.
  static bool Near(unsigned int iPixel, unsigned int iExpected) {
    // Blue, green and red are compared apart and as signed numbers, because an unsigned difference
    // would wrap below zero. Against 0x404040, 0x424040 passes and 0x434040 does not.
    for (int iShift : {0, 8, 16}) {
      if (std::abs(int((iPixel >> iShift) & 0xFF) - int((iExpected >> iShift) & 0xFF)) > 2) return false;
    }
    return true;
  }
  void ExpectPixel(unsigned short iX, unsigned short iY, unsigned int iExpected, char const* pWhat) {
    unsigned int iPixel = PixelAt(iX, iY);
    EXPECT_TRUE(Near(iPixel, iExpected)) << pWhat << " at " << iX << "," << iY << ": " << std::hex << iPixel;
  }

  GFXDevice* pDevice = nullptr;
  std::vector<RefCounter*> aHeld;
};

GFXLight WhiteLight(Vector3 const& oDirection) {
  GFXLight oLight;
  oLight.iKind = GFXLight::kKindDirectional;
  // The vector is the way the light travels: (0, 0, -1) falls on a face whose normal is +z, and
  // (0, 0, 1) comes from behind it.
  oLight.oVector = oDirection;
  oLight.fAttenuation = 0.0f;
  oLight.oColor = GFXColor(0xFFFFFFFFu);
  return oLight;
}

TEST_F(GFXDeviceDrawTest, ATriangleAndALitQuadAreDrawnFromBufferObjectsAndFromClientArrays) {
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  Matrix44 oMirror;
  oMirror.CreateScale(-1.0f, 1.0f, 1.0f);
  GFXLight const oFront = WhiteLight(Vector3(0.0f, 0.0f, -1.0f));
  GFXLight const oBehind = WhiteLight(Vector3(0.0f, 0.0f, 1.0f));
  // Hardware first, so that the process's renderer stays llvmpipe and only the table's fills change.
  for (bool bSoftware : {false, true}) {
    SCOPED_TRACE(bSoftware ? "client arrays" : "buffer objects");
    ASSERT_TRUE(Open(bSoftware));
    GFXVertexBuffer* pTriangle = Triangle();
    GFXVertexBuffer* pQuad = Quad();
    GFXIndexBuffer* pIndices = QuadIndices();
    // The handle tells the branches apart: nonzero with buffer objects, zero with client arrays.
    // The pictures below must be the same for both.
    EXPECT_EQ(pTriangle->GetDeviceBuffer() != 0, !bSoftware);
    EXPECT_EQ(pIndices->GetDeviceBuffer() != 0, !bSoftware);

    pDevice->SetClearColor(GFXColor(0x404040FFu));
    ASSERT_TRUE(pDevice->BeginScene(true));
    Draw(pTriangle, pTriangle, nullptr, oIdentity);
    // Added after the triangle is drawn, so the triangle shows its plain vertex colour and the
    // quad is lit.
    pDevice->AddLight(&oFront);
    Draw(pQuad, nullptr, pIndices, oIdentity);
    // The points keep clear of edges: (16, 12) is inside the triangle and (48, 48) in the middle
    // of the quad, while (33, 33) lies just short of the quad's corner at 35.2.
    ExpectPixel(16, 12, kBlue, "the triangle");
    ExpectPixel(48, 48, kWhite, "the quad lit from the front");
    ExpectPixel(0, 63, kGrey, "the background");
    ExpectPixel(63, 0, kGrey, "the background");
    ExpectPixel(33, 33, kGrey, "outside the quad");

    // A mirroring model matrix turns the winding over: the other face is culled, the quad still shows.
    Draw(pQuad, nullptr, pIndices, oMirror);
    // Mirrored, the quad spans x from -0.9 to -0.1, which is pixels 3.2 to 28.8, so its middle
    // moves from column 48 to column 16.
    ExpectPixel(16, 48, kWhite, "the mirrored quad");

    // The front light has to go first, or the quad would still come out white.
    pDevice->RemoveAllLights();
    pDevice->AddLight(&oBehind);
    Draw(pQuad, nullptr, pIndices, oIdentity);
    // This draw lands on the white quad at the same place and depth, so black also proves that it
    // was drawn and not rejected.
    ExpectPixel(48, 48, kBlack, "the quad lit from behind");
    EXPECT_TRUE(pDevice->EndScene());
    // Closed before the next turn opens the device the other way. The buffers themselves stay in
    // aHeld until TearDown.
    pDevice->Shutdown();
  }
}

TEST_F(GFXDeviceDrawTest, UnknownPrimitivesAndIndexSizesAreNotDrawn) {
  ASSERT_TRUE(Open(false));
  GFXVertexBuffer* pQuad = Quad();
  pDevice->SetClearColor(GFXColor(0x404040FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  // A value outside the primitive types the draw handles. The states and streams are still set up
  // without error; the draw step is what refuses, with a warning.
  pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(7));
  Draw(pQuad, nullptr, QuadIndices(), Matrix44().SetIdentity());
  EXPECT_EQ(CountOf(gWarnings, "2:Unsupported Primitive Type"), 1);

  GFXIndexBuffer* pBytes = nullptr;
  // One-byte indices can be created but not drawn. The buffer is left unfilled, as its contents
  // are not reached.
  ASSERT_TRUE(GFXIndexBuffer::Create(1, GFXIndexBuffer::kUsageStatic, 6, pBytes));
  aHeld.push_back(pBytes);
  // Back to a valid primitive, so that the index size is the one thing wrong in the next draw.
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleList);
  Draw(pQuad, nullptr, pBytes, Matrix44().SetIdentity());
  EXPECT_EQ(CountOf(gWarnings, "2:Bad Index Size"), 1);
  // Read after both refused draws, so one check covers them both.
  ExpectPixel(48, 48, kGrey, "nothing drawn");

  // A strip of the four corners in zigzag order draws the quad without indices.
  GFXVertexBuffer* pStrip = Held(MakeVertices(GFXVertexBuffer::kVertexFormatPNT, 4));
  ASSERT_TRUE(pStrip->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  // The last two corners are swapped compared with Quad, because a strip builds its triangles from
  // 0 1 2 and then 1 2 3; in the quad's order they would not fill the square.
  float const aCorners[4][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}};
  for (unsigned int i = 0; i < 4; ++i) pStrip->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
  pStrip->Unlock();
  pDevice->SetPrimitiveType(GFXDevice::kPrimitiveTriangleStrip);
  Draw(pStrip, nullptr, nullptr, Matrix44().SetIdentity());
  // No light and no colour source give 0x808080, which differs from the 0x404040 background, so
  // the strip is seen to be drawn.
  ExpectPixel(48, 48, 0x808080u, "the unlit strip in grey");
  EXPECT_TRUE(pDevice->EndScene());
}

TEST_F(GFXDeviceDrawTest, TheBackEndListsWhatItMadeUntilItIsDestroyedOrTheDeviceCloses) {
  ASSERT_TRUE(Open(false));
  struct Kind {
    char const* pName;
    // A reference to the device's own list and not a copy, so each later GetCount shows the list
    // as it is then.
    Array<unsigned int> const& aLive;
  };
  Kind const aKinds[] = {{"vertex buffers", pDevice->GetHardwareVertexBuffers()},
                         {"index buffers", pDevice->GetHardwareIndexBuffers()},
                         {"render buffers", pDevice->GetHardwareRenderBuffers()},
                         {"2D textures", pDevice->GetHardwareTextures2D()},
                         {"cube textures", pDevice->GetHardwareTexturesCUBE()}};
  // The device may hold objects of its own after opening, so the checks compare with these counts
  // and not with zero.
  std::vector<unsigned int> aBefore;
  for (Kind const& oKind : aKinds) aBefore.push_back(oKind.aLive.GetCount());

  // Not put in aHeld, since the test releases it itself to watch the list shrink.
  GFXVertexBuffer* pVertices = MakeVertices(GFXVertexBuffer::kVertexFormatPNT, 8);
  GFXIndexBuffer* pIndices = nullptr;
  ASSERT_TRUE(GFXIndexBuffer::Create(4, GFXIndexBuffer::kUsageDynamic, 8, pIndices));
  unsigned int iRender = 0, iTexture = 0, iUnpack = 0, iCube = 0;
  ASSERT_TRUE(pDevice->CreateHardwareRenderBuffer(iRender, 15, 32, 32));
  ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iTexture, 3, 32, 32, 6, 1, nullptr, 3, iUnpack, 0));
  EXPECT_NE(iUnpack, 0u) << "a dynamic texture's pixel-unpack buffer";
  unsigned char aFace[16 * 16 * 3] = {};
  // The six faces may share one block of texels, because this test looks at the lists and not at a
  // picture.
  void const* aFaces[6] = {aFace, aFace, aFace, aFace, aFace, aFace};
  ASSERT_TRUE(pDevice->CreateHardwareTextureCUBE(iCube, 1, 16, 1, aFaces, 1));
  for (unsigned int i = 0; i < 5; ++i) EXPECT_EQ(aKinds[i].aLive.GetCount(), aBefore[i] + 1) << aKinds[i].pName;

  unsigned char aTexels[32 * 32 * 4] = {};
  EXPECT_TRUE(pDevice->UpdateHardwareTexture2D(iTexture, 0xFFFFFFFFu, 0, 0, 32, 32, 32, aTexels, 3, iUnpack));
  EXPECT_TRUE(pDevice->UpdateHardwareTextureCUBE(iCube, 0, 0, 0, 16, 16, aFaces, 1));
  // The same update with 5 in place of 1 as the last argument is refused.
  EXPECT_FALSE(pDevice->UpdateHardwareTextureCUBE(iCube, 0, 0, 0, 16, 16, aFaces, 5));

  pVertices->Release();
  pIndices->Release();
  pDevice->DestroyHardwareRenderBuffer(iRender);
  // The texture's pixel-unpack buffer is handed back along with it.
  pDevice->DestroyHardwareTexture2D(iTexture, iUnpack);
  pDevice->DestroyHardwareTextureCUBE(iCube);
  for (unsigned int i = 0; i < 5; ++i) EXPECT_EQ(aKinds[i].aLive.GetCount(), aBefore[i]) << aKinds[i].pName;

  // Whatever is left goes with the device's context.
  GFXVertexBuffer* pLeft = MakeVertices(GFXVertexBuffer::kVertexFormatPNT, 8);
  ASSERT_NE(pLeft->GetDeviceBuffer(), 0u);
  pDevice->Shutdown();
  // Zero and not the earlier counts: closing also removes what the device had made for itself.
  for (Kind const& oKind : aKinds) EXPECT_EQ(oKind.aLive.GetCount(), 0u) << oKind.pName;
  // The buffer object outlives its device and is released after the close.
  pLeft->Release();
}

TEST_F(GFXDeviceDrawTest, AFramebufferObjectIsDrawnIntoInsteadOfTheWindow) {
  ASSERT_TRUE(Open(false));
  unsigned int iColor = 0, iUnpack = 0, iDepth = 0, iObject = 0;
  ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iColor, 3, 16, 16, 1, 2, nullptr, 3, iUnpack, 0));
  ASSERT_TRUE(pDevice->CreateHardwareRenderBuffer(iDepth, 16, 16, 16));
  GFXTexture* pColor = nullptr;
  GFXTexture* pDepth = nullptr;
  ASSERT_TRUE(NewObject(pColor) && NewObject(pDepth));
  aHeld.push_back(pColor);
  aHeld.push_back(pDepth);
  // The framebuffer call takes texture objects, so the raw handles are wrapped in two of them,
  // each with the usage that tells a colour texture from a depth render buffer.
  pColor->SetDeviceTexture(iColor, GFXTexture::kUsageRenderTarget, 16, 16);
  pDepth->SetDeviceTexture(iDepth, GFXTexture::kUsageRenderBuffer, 16, 16);
  ASSERT_TRUE(pDevice->CreateRenderToFramebufferObject(pColor, pDepth, iObject));

  pDevice->SetClearColor(GFXColor(0x404040FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  ASSERT_TRUE(pDevice->EnableRenderToFramebuffer(iObject));
  // Red here against the window's grey, so a pixel read from either shows which of them a clear
  // reached.
  pDevice->Clear(true, true, false, GFXColor(0xFF0000FFu));
  // Set up after the framebuffer is enabled, so that it follows the 16-wide target and not the
  // 64-wide window.
  pDevice->SetupViewport();
  EXPECT_EQ(pDevice->GetViewportWidth(), 16);
  unsigned char aPixel[3] = {};
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  oGL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // glReadPixels reads whatever framebuffer is bound, so this has to come before rendering to it
  // is disabled.
  oGL.glReadPixels(8, 8, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, aPixel);
  EXPECT_EQ(std::vector<int>(aPixel, aPixel + 3), (std::vector<int>{255, 0, 0}));
  ASSERT_TRUE(pDevice->DisableRenderToFramebuffer());
  // The window kept its grey, so the red clear did not reach it.
  ExpectPixel(8, 8, kGrey, "the window");
  EXPECT_TRUE(pDevice->EndScene());
  pDevice->DestroyRenderToFramebufferObject(iObject);
  EXPECT_EQ(pDevice->GetFramebufferObjectCount(), 0u);
}

TEST_F(GFXDeviceDrawTest, BuffersUploadTheLockedRangeOnEachUnlockOfAWrite) {
  ASSERT_TRUE(Open(false));
  GFXVertexBuffer* pVertices = Held(MakeVertices(GFXVertexBuffer::kVertexFormatPNT, 4));
  GFXIndexBuffer* pIndices = QuadIndices();
  unsigned int const iVertexBuffer = pVertices->GetDeviceBuffer();
  unsigned int const iIndexBuffer = pIndices->GetDeviceBuffer();
  ASSERT_NE(iVertexBuffer, 0u);
  ASSERT_NE(iIndexBuffer, 0u);
  {
    // Kept in a block of its own, so that the recorder is gone before the contents are read back
    // below.
    Testing::RecordingGL oGL;
    ASSERT_TRUE(pVertices->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
    pVertices->Unlock();
    EXPECT_TRUE(oGL.aCalls.empty()) << "a read lock uploads nothing";
    // A PNT vertex takes 32 bytes, so two vertices from vertex 1 upload 64 bytes at offset 32.
    ASSERT_TRUE(pVertices->Lock(GFXVertexBuffer::kLockModeWrite, 1, 2));
    pVertices->Unlock();
    // Indices here take 2 bytes, so three from index 2 upload 6 bytes at offset 4. A read-write
    // lock uploads just as a write lock does.
    ASSERT_TRUE(pIndices->Lock(GFXIndexBuffer::kLockModeReadWrite, 2, 3));
    pIndices->Unlock();
    // Each upload ends by binding 0. With a buffer left bound, OpenGL would take later client
    // pointers as offsets into it.
    EXPECT_EQ(oGL.aDetailedCalls,
              (std::vector<std::string>{
                  Testing::RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, iVertexBuffer),
                  Testing::RecordingGL::Call("glBufferSubDataARB", GL_ARRAY_BUFFER_ARB, 32, 64, "*"),
                  Testing::RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, 0),
                  Testing::RecordingGL::Call("glBindBufferARB", GL_ELEMENT_ARRAY_BUFFER_ARB, iIndexBuffer),
                  Testing::RecordingGL::Call("glBufferSubDataARB", GL_ELEMENT_ARRAY_BUFFER_ARB, 4, 6, "*"),
                  Testing::RecordingGL::Call("glBindBufferARB", GL_ELEMENT_ARRAY_BUFFER_ARB, 0)}));
  }

  // The device copy holds what was written.
  ASSERT_TRUE(pVertices->Lock(GFXVertexBuffer::kLockModeWrite, 3, 1));
  // Indices count from the start of the locked range, so 0 is vertex 3 here and its position is
  // read back at byte 3 * 32 = 96.
  pVertices->SetPosition(0, 1.0f, 2.0f, 3.0f);
  pVertices->Unlock();
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  float aPosition[3] = {};
  oGL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, iVertexBuffer);
  oGL.glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 3 * 32, sizeof(aPosition), aPosition);
  oGL.glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
  EXPECT_EQ(std::vector<float>(aPosition, aPosition + 3), (std::vector<float>{1.0f, 2.0f, 3.0f}));

  // Another usage takes another device copy in place of the old one.
  unsigned int const iLive = pDevice->GetHardwareVertexBuffers().GetCount();
  // The count must stay the same: the new object is added to the list and the old one taken off
  // it.
  ASSERT_TRUE(pVertices->ChangeUsage(GFXVertexBuffer::kUsageDynamic));
  EXPECT_NE(pVertices->GetDeviceBuffer(), 0u);
  EXPECT_TRUE(pDevice->GetHardwareVertexBuffers().Search(pVertices->GetDeviceBuffer()));
  EXPECT_EQ(pDevice->GetHardwareVertexBuffers().GetCount(), iLive);
}

TEST_F(GFXDeviceDrawTest, ADynamicBufferTakesTheNextObjectOfItsRingAtEachDiscardAndIsDrawnFromThatOne) {
  ASSERT_TRUE(Open(false));
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  unsigned int const iListedBefore = pDevice->GetHardwareVertexBuffers().GetCount();
  // Four corners of a square in the upper-right quarter; the indices pick one half of it.
  GFXVertexBuffer* pVertices = nullptr;
  GFXIndexBuffer* pIndices = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPCT, GFXVertexBuffer::kUsageDynamic, 4, pVertices));
  ASSERT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageDynamic, 3, pIndices));
  // The vertex buffer is not held, because the test releases it at the end to see its ring
  // deleted.
  aHeld.push_back(pIndices);
  // The handle stays the buffer's name for good, while GetCurrentBufferObject_GL tells which
  // object of the ring stands behind it at the moment.
  unsigned int const iVertexHandle = pVertices->GetDeviceBuffer();
  unsigned int const iIndexHandle = pIndices->GetDeviceBuffer();
  ASSERT_NE(iVertexHandle, 0u);
  ASSERT_NE(iIndexHandle, 0u);
  EXPECT_EQ(pDevice->GetHardwareVertexBuffers().GetCount(), iListedBefore + 1);

  // Each turn rewrites the buffers (the first plainly, the others discarding) in a colour of its own
  // and with one half or the other, then draws: the draw shows that turn's write alone.
  struct Turn {
    unsigned int iColor;
    bool bLowerHalf;  // indices 0 1 2 (below the diagonal), else 0 2 3
  };
  // Six turns: four to visit each object of the ring once and two more to see it start over.
  // Neighbouring turns differ in colour and half, so a draw from a stale object would show.
  Turn const aTurns[] = {{0x0000FFFFu, true}, {0xFF0000FFu, false}, {0x00FF00FFu, true},
                         {0xFFFF00FFu, false}, {0xFF00FFFFu, true}, {0x00FFFFFFu, false}};
  float const aCorners[4][2] = {{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
  std::vector<unsigned int> aVertexNames, aIndexNames;
  pDevice->SetClearColor(GFXColor(0x404040FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  for (unsigned int t = 0; t < sizeof(aTurns) / sizeof(aTurns[0]); ++t) {
    SCOPED_TRACE(t);
    auto const eVertexOption = t == 0 ? GFXVertexBuffer::kLockOptionNone : GFXVertexBuffer::kLockOptionDiscard;
    auto const eIndexOption = t == 0 ? GFXIndexBuffer::kLockOptionNone : GFXIndexBuffer::kLockOptionDiscard;
    // Each turn writes the whole buffer. An unlock uploads just the locked range, and once the
    // ring has gone round, the next object still holds an earlier turn's data.
    ASSERT_TRUE(pVertices->Lock(GFXVertexBuffer::kLockModeWrite, 0, 4, eVertexOption));
    for (unsigned int i = 0; i < 4; ++i) {
      pVertices->SetPosition(i, aCorners[i][0], aCorners[i][1], 0.0f);
      pVertices->SetColorRGBA(i, GFXColor(aTurns[t].iColor));
    }
    pVertices->Unlock();
    ASSERT_TRUE(pIndices->Lock(GFXIndexBuffer::kLockModeWrite, 0, 3, eIndexOption));
    unsigned int const aHalf[3] = {0, aTurns[t].bLowerHalf ? 1u : 2u, aTurns[t].bLowerHalf ? 2u : 3u};
    for (unsigned int i = 0; i < 3; ++i) pIndices->SetIndex(i, aHalf[i]);
    pIndices->Unlock();
    aVertexNames.push_back(pDevice->GetCurrentBufferObject_GL(iVertexHandle));
    aIndexNames.push_back(pDevice->GetCurrentBufferObject_GL(iIndexHandle));

    // Wipes the previous turn's half, which would otherwise still fill the side this turn leaves
    // empty.
    pDevice->Clear(true, true, false);
    Draw(pVertices, pVertices, pIndices, Matrix44().SetIdentity());
    // Drops the alpha byte to match the pixels read back: 0xFF0000FF becomes 0xFF0000.
    unsigned int const iRGB = aTurns[t].iColor >> 8;
    // The diagonal runs up from the square's lower-left corner, so (54, 40), further right than
    // up, is in the half of 0 1 2, and (40, 54) is in that of 0 2 3.
    ExpectPixel(54, 40, aTurns[t].bLowerHalf ? iRGB : kGrey, "below the diagonal");
    ExpectPixel(40, 54, aTurns[t].bLowerHalf ? kGrey : iRGB, "above the diagonal");
  }
  EXPECT_TRUE(pDevice->EndScene());

  // The plain write stays in the handle's object; the discards go round four objects.
  EXPECT_EQ(aVertexNames[0], iVertexHandle);
  EXPECT_EQ(aIndexNames[0], iIndexHandle);
  for (std::vector<unsigned int> const* pNames : {&aVertexNames, &aIndexNames}) {
    std::vector<unsigned int> const& a = *pNames;
    // The first four names must be live buffers and differ from one another; the fifth and sixth
    // turns then repeat the first two.
    for (unsigned int i = 0; i < 4; ++i) {
      EXPECT_TRUE(oGL.glIsBufferARB(a[i]));
      for (unsigned int j = 0; j < i; ++j) EXPECT_NE(a[i], a[j]);
    }
    EXPECT_EQ(a[4], a[0]);
    EXPECT_EQ(a[5], a[1]);
  }
  EXPECT_EQ(pDevice->GetHardwareVertexBuffers().GetCount(), iListedBefore + 1) << "a ring is listed by its handle";

  // Once the ring is made, a discard neither makes an object nor gives one a new store.
  {
    Testing::RecordingGL oRecorder;
    // The seventh write. The last turn left the ring on its second object, so this discard moves
    // to the third, aVertexNames[2]. A PCT vertex takes 24 bytes, hence 48 bytes at offset 24.
    ASSERT_TRUE(pVertices->Lock(GFXVertexBuffer::kLockModeWrite, 1, 2, GFXVertexBuffer::kLockOptionDiscard));
    pVertices->Unlock();
    unsigned int const iNext = pDevice->GetCurrentBufferObject_GL(iVertexHandle);
    EXPECT_EQ(iNext, aVertexNames[2]);
    EXPECT_EQ(oRecorder.aDetailedCalls,
              (std::vector<std::string>{Testing::RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, iNext),
                                        Testing::RecordingGL::Call("glBufferSubDataARB", GL_ARRAY_BUFFER_ARB, 24, 48, "*"),
                                        Testing::RecordingGL::Call("glBindBufferARB", GL_ARRAY_BUFFER_ARB, 0)}));
  }

  // The whole ring goes with its buffer.
  pVertices->Release();
  // The release deletes the four objects and not just the one in use or the one whose name is the
  // handle.
  for (unsigned int i = 0; i < 4; ++i) EXPECT_FALSE(oGL.glIsBufferARB(aVertexNames[i]));
  EXPECT_EQ(pDevice->GetHardwareVertexBuffers().GetCount(), iListedBefore);
}

TEST_F(GFXDeviceDrawTest, BuffersMadeBeforeARestartWhileOpenLiveOnBesideTheNewOnes) {
  ASSERT_TRUE(Open(false));
  // Left out of aHeld, as the test releases it after the restart.
  GFXVertexBuffer* pOld = MakeVertices(GFXVertexBuffer::kVertexFormatPNT, 4);
  unsigned int const iOld = pOld->GetDeviceBuffer();
  ASSERT_NE(iOld, 0u);
  // Started again while open: the new context shares the old one's objects, so names stay apart.
  ASSERT_TRUE(Open(false));
  GFXVertexBuffer* pNew = Held(MakeVertices(GFXVertexBuffer::kVertexFormatPNT, 4));
  unsigned int const iNew = pNew->GetDeviceBuffer();
  ASSERT_NE(iNew, 0u);
  // If the contexts did not share objects, the new one could give out the old number again, and
  // releasing the old buffer would then delete the new buffer's object.
  EXPECT_NE(iNew, iOld);
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  EXPECT_TRUE(oGL.glIsBufferARB(iOld));
  // Released under the new context, the old buffer still deletes its own object, and the checks
  // below show the new one untouched.
  pOld->Release();
  EXPECT_FALSE(oGL.glIsBufferARB(iOld));
  EXPECT_TRUE(pDevice->GetHardwareVertexBuffers().Search(iNew));
  EXPECT_TRUE(oGL.glIsBufferARB(iNew));
}

}  // namespace
}  // namespace Veldra::EngineCore
