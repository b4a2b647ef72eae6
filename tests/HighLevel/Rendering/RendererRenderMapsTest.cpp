// Views besides the main one on a hidden window of the test display (Mesa's llvmpipe): a visible
// camera's render map takes its view and a hidden one's keeps what it had; an image larger than the
// target is assembled tile by tile like a single picture, a tile that cannot be drawn fails the
// image, and a buffer that cannot hold the image is refused; under Direct3D 9 the image comes
// through that back end's copy; cube faces and panoramic quarters look their own ways; the scene's
// effects are switched on from its settings; the overlay movie's black; and pixel buffers, refused
// on a display without GLX 1.3.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXPBuffer.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/GLXVersionLimit.h"
#include "Support/RecordingD3D9.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;
using Testing::NearColour;

class RendererRenderMapsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
  }
  void TearDown() override {
    if (pScene) pScene->Release();
    for (GFXMesh* p : aMeshes) p->Release();
    for (GFXMaterial* p : aMaterials) p->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  void Open(unsigned short iWidth, unsigned short iHeight) {
    ASSERT_TRUE(pDevice->Init(0, 0, iWidth, iHeight, false, false, 0, true, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
  }
  Object* Add(unsigned int iType, Vector3 const& oAt) {
    return Testing::AddVisibleObject(oKernel, pScene, iType, oAt, false);
  }
  // A box of the emissive colour.
  Object* Box(Vector3 const& oAt, float fSize, unsigned int iColor) {
    Object* p = Add(Object::kTypeShape, oAt);
    GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    aMeshes.push_back(pMesh);
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(fSize), Vector3(0.0f)));
    pMesh->ComputeBoundingVolumes();
    EXPECT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(pMesh));
    GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
    pMaterial->SetEmissive(GFXColor(iColor));
    pMaterial->SetAmbient(GFXColor(0x000000FFu));
    pMaterial->SetDiffuse(GFXColor(0x000000FFu));
    pMaterial->SetSpecular(GFXColor(0x000000FFu));
    pMaterial->SetOpacity(1.0f);
    aMaterials.push_back(pMaterial);
    p->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pMaterial);
    return p;
  }
  // The middle of the map's image, read through its render-to-texture object.
  unsigned int MapMiddle(GFXRenderMap* pMap) {
    if (!pDevice->EnableRenderToTexture(pMap->GetRenderToTextureObject())) return 0xFFFFFFFFu;
    unsigned int const iPixel = Testing::WindowPixel(pDevice, pMap->GetColorTexture()->GetWidth() / 2,
                                                     pMap->GetColorTexture()->GetHeight() / 2);
    pDevice->DisableRenderToTexture();
    return iPixel;
  }
  static unsigned int PixelOf(GFXPixelBuffer* pBuffer, unsigned int iWidth, unsigned int x, unsigned int y) {
    pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 0);
    unsigned char const* p = pBuffer->GetLockedData(y * iWidth + x);
    unsigned int const i = (unsigned(p[0]) << 16) | (unsigned(p[1]) << 8) | p[2];
    pBuffer->Unlock();
    return i;
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  std::vector<GFXMesh*> aMeshes;
  std::vector<GFXMaterial*> aMaterials;
};

TEST_F(RendererRenderMapsTest, AVisibleCameraDrawsIntoItsRenderMapAndAHiddenOneDoesNot) {
  Open(128, 128);
  pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
  // The map's camera looks at a red box the main camera has behind it.
  Object* pMapCamera = Add(Object::kTypeCamera, Vector3(0.0f, 0.0f, 20.0f));
  Box(Vector3(0.0f, 0.0f, 15.0f), 2.0f, 0xFF0000FFu);
  auto* pMap = static_cast<GFXRenderMap*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeRenderMap));
  ASSERT_NE(pMap, nullptr);
  pMap->SetDesiredWidth(64);
  pMap->SetDesiredHeight(64);
  pMapCamera->GetCameraAttributes()->SetRenderMap(pMap);
  pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x00FF00FFu));
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  ASSERT_NE(pMap->GetColorTexture(), nullptr);
  EXPECT_EQ(pMap->GetColorTexture()->GetWidth(), 64u);
  EXPECT_TRUE(NearColour(MapMiddle(pMap), 0xFF0000u, 8)) << std::hex << MapMiddle(pMap);
  // Hidden: the map keeps what it had, though the box is now green.
  pMapCamera->SetVisible(false);
  aMaterials.back()->SetEmissive(GFXColor(0x00FF00FFu));
  pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x0000FFFFu));
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_TRUE(NearColour(MapMiddle(pMap), 0xFF0000u, 8));
  pMapCamera->SetVisible(true);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_TRUE(NearColour(MapMiddle(pMap), 0x00FF00u, 8)) << std::hex << MapMiddle(pMap);
  pMapCamera->GetCameraAttributes()->SetRenderMap(nullptr);
  pMap->Release();
}

TEST_F(RendererRenderMapsTest, ALargeImageIsDrawnTileByTileLikeASinglePicture) {
  Open(200, 150);
  pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x0000FFFFu));
  pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
  // A red box in the lower left tile of the large image, a green one in the upper middle tile, and a
  // yellow one across four tiles, its centre in the upper left one: the other three show their part.
  Box(Vector3(-3.9f, -2.0f, -10.0f), 1.0f, 0xFF0000FFu);
  Box(Vector3(1.5f, 2.0f, -10.0f), 1.0f, 0x00FF00FFu);
  Box(Vector3(-1.6f, 0.3f, -10.0f), 1.6f, 0xFFFF00FFu);
  // The picture within the target, then 2.5 times as large (3 by 2 tiles, the last ones cut).
  GFXPixelBuffer* pSingle = nullptr;
  GFXPixelBuffer* pLarge = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(192 * 120, GFXPixelBuffer::kPixelFormatRGB, pSingle));
  ASSERT_TRUE(GFXPixelBuffer::Create(480 * 300, GFXPixelBuffer::kPixelFormatRGB, pLarge));
  ASSERT_TRUE(pRenderer->DrawToPixelBuffer(pScene, 192, 120, pSingle));
  ASSERT_TRUE(pRenderer->DrawToPixelBuffer(pScene, 480, 300, pLarge));
  // Where each colour lies, as fractions of the picture, and how much of it there is.
  struct Spot {
    float x = 0, y = 0, fShare = 0;
  };
  auto const Find = [](GFXPixelBuffer* p, unsigned int w, unsigned int h, unsigned int iColor) {
    Spot o;
    unsigned int n = 0;
    for (unsigned int y = 0; y < h; ++y) {
      for (unsigned int x = 0; x < w; ++x) {
        if (!NearColour(PixelOf(p, w, x, y), iColor, 8)) continue;
        o.x += x + 0.5f, o.y += y + 0.5f, ++n;
      }
    }
    if (n) o.x /= n * float(w), o.y /= n * float(h), o.fShare = float(n) / float(w * h);
    return o;
  };
  for (unsigned int iColor : {0xFF0000u, 0x00FF00u, 0xFFFF00u}) {
    Spot const a = Find(pSingle, 192, 120, iColor), b = Find(pLarge, 480, 300, iColor);
    EXPECT_GT(a.fShare, 0.002f) << std::hex << iColor;
    EXPECT_NEAR(a.x, b.x, 0.01f) << std::hex << iColor;
    EXPECT_NEAR(a.y, b.y, 0.01f) << std::hex << iColor;
    EXPECT_NEAR(a.fShare, b.fShare, 0.002f) << std::hex << iColor;
  }
  pSingle->Release();
  pLarge->Release();
}

// Without an active camera no tile can be drawn: the image is not handed back as a success.
TEST_F(RendererRenderMapsTest, ATileThatCannotBeDrawnFailsTheImage) {
  Open(100, 100);
  GFXPixelBuffer* pLarge = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(250 * 120, GFXPixelBuffer::kPixelFormatRGBA, pLarge));
  EXPECT_FALSE(pRenderer->DrawToPixelBuffer(pScene, 250, 120, pLarge));
  pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
  EXPECT_TRUE(pRenderer->DrawToPixelBuffer(pScene, 250, 120, pLarge));
  pLarge->Release();
}

// The image is written into the caller's buffer row by row at its own width, so a buffer that cannot
// hold all of it is refused before anything is drawn and keeps its bytes; a right-sized one gets the
// image. Image sizes are counted in 64 bits: 32768 x 32769 pixels of four bytes would wrap a 32-bit
// byte count to 131,072 bytes, which the small buffer of that case holds; and the largest image asks
// for more than a buffer can have, so its buffer, whose pixels could not be had, holds none.
TEST_F(RendererRenderMapsTest, AnImageIsDrawnOnlyIntoABufferThatHoldsIt) {
  Open(100, 80);
  pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
  pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x3366CCFFu));
  static std::vector<std::string> aErrors;
  aErrors.clear();
  Log::SetErrorCallback([](int iCategory, char const* pText) {
    aErrors.push_back(std::to_string(iCategory) + ":" + pText);
  });
  struct Case {
    char const* pName;
    unsigned short iWidth, iHeight;
    GFXPixelBuffer::PixelFormat eFormat;
    unsigned int iCount;
    bool bDrawn;
  } const aCases[] = {
      {"tiles, right size", 250, 170, GFXPixelBuffer::kPixelFormatRGB, 250 * 170, true},
      {"tiles, one pixel short", 250, 170, GFXPixelBuffer::kPixelFormatRGB, 250 * 170 - 1, false},
      {"tiles, one row short", 250, 170, GFXPixelBuffer::kPixelFormatRGBA, 250 * 169, false},
      {"tiles, byte count wraps", 32768, 32769, GFXPixelBuffer::kPixelFormatRGBA, 32768, false},
      {"tiles, buffer without pixels", 65535, 65535, GFXPixelBuffer::kPixelFormatRGBA, 65535u * 65535u, false},
      {"one pass, one pixel short", 60, 40, GFXPixelBuffer::kPixelFormatRGB, 60 * 40 - 1, false},
  };
  for (Case const& o : aCases) {
    SCOPED_TRACE(o.pName);
    GFXPixelBuffer* pBuffer = nullptr;
    GFXPixelBuffer::Create(o.iCount, o.eFormat, pBuffer);
    ASSERT_NE(pBuffer, nullptr);
    bool const bFilled = pBuffer->Lock(GFXPixelBuffer::kLockModeWrite, 0, 0);
    if (bFilled) {
      std::memset(pBuffer->GetLockedData(0), 0xA5, pBuffer->GetBufferSize());
      pBuffer->Unlock();
    }
    aErrors.clear();
    EXPECT_EQ(pRenderer->DrawToPixelBuffer(pScene, o.iWidth, o.iHeight, pBuffer), o.bDrawn);
    EXPECT_EQ(aErrors.size(), o.bDrawn ? 0u : 1u);
    if (o.bDrawn) {
      // Corners and middle of the image, spread over its tiles: the background everywhere.
      for (unsigned int y : {0u, 85u, 169u}) {
        for (unsigned int x : {0u, 125u, 249u}) {
          EXPECT_TRUE(NearColour(PixelOf(pBuffer, o.iWidth, x, y), 0x3366CCu, 4))
              << std::hex << PixelOf(pBuffer, o.iWidth, x, y) << std::dec << " at " << x << ", " << y;
        }
      }
    } else if (bFilled) {
      ASSERT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 0));
      unsigned char const* p = pBuffer->GetLockedData(0);
      unsigned int const iSize = pBuffer->GetBufferSize();
      EXPECT_EQ(std::count(p, p + iSize, 0xA5), static_cast<long>(iSize)) << "the refused buffer was written";
      pBuffer->Unlock();
    }
    pBuffer->Release();
  }
  Log::SetErrorCallback(nullptr);
}

// Under Direct3D 9 the image comes through that back end's copy, bottom row first, in one pass and
// tile by tile. The recorder's image has blue = x and green = y counted from the top, red 0x80.
TEST_F(RendererRenderMapsTest, UnderDirect3DTheImageIsCopiedThroughThatBackEnd) {
  Testing::RecordingD3D9 oD3D;
  ASSERT_TRUE(pDevice->Init(0, 0, 100, 80, false, false, 0, false, nullptr, true, false));
  ASSERT_EQ(pDevice->GetDriver(), GFXDevice::kDriverDirect3D9);
  pRenderer = oKernel.GetMainRenderer();
  pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pScene, nullptr);
  pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
  struct Spot {
    unsigned int x, y, iColour;
  };
  struct Case {
    char const* pName;
    unsigned short iWidth, iHeight;
    long iCopies;
    std::vector<Spot> aSpots;
  } const aCases[] = {
      {"one pass", 60, 40, 1, {{0, 0, 0x802700u}, {59, 39, 0x80003Bu}, {10, 5, 0x80220Au}}},
      // 3 by 3 tiles of 100 by 80: each tile's rows are the target's, bottom row first.
      {"tiles", 250, 170, 9, {{0, 0, 0x804F00u}, {249, 169, 0x804631u}, {125, 85, 0x804A19u}}},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    GFXPixelBuffer* pBuffer = nullptr;
    ASSERT_TRUE(GFXPixelBuffer::Create(unsigned(c.iWidth) * c.iHeight, GFXPixelBuffer::kPixelFormatRGB, pBuffer));
    long const iBefore = oD3D.CountOf("CreateOffscreenPlainSurface");
    EXPECT_TRUE(pRenderer->DrawToPixelBuffer(pScene, c.iWidth, c.iHeight, pBuffer));
    EXPECT_EQ(oD3D.CountOf("CreateOffscreenPlainSurface") - iBefore, c.iCopies);
    for (Spot const& o : c.aSpots) {
      EXPECT_EQ(PixelOf(pBuffer, c.iWidth, o.x, o.y), o.iColour) << o.x << ", " << o.y;
    }
    pBuffer->Release();
  }
  // The recorder goes with this test: its objects go first.
  pScene->Release();
  pScene = nullptr;
  pDevice->Shutdown();
}

TEST_F(RendererRenderMapsTest, TheScenesSettingsSwitchTheEffectsOn) {
  Open(64, 64);
  pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
  SceneRenderSettings& r = pScene->GetRenderSettings();
  r.SetBackgroundColor(GFXColor(0xC8C8C8FFu));
  r.SetLevelsMaster(1.0f);
  r.SetLevelsRed(0.5f);
  r.SetLevelsGreen(1.0f);
  r.SetLevelsBlue(1.0f);
  r.SetContrastMaster(-0.5f);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
  EXPECT_TRUE(pTarget->IsFSFXEnabled(GFXRenderTarget::kFSFXLevels));
  EXPECT_TRUE(pTarget->IsFSFXEnabled(GFXRenderTarget::kFSFXContrast)) << "a negative contrast counts";
  EXPECT_FALSE(pTarget->IsFSFXEnabled(GFXRenderTarget::kFSFXBloom));
  EXPECT_FLOAT_EQ(pTarget->GetFSFXParameter(GFXRenderTarget::kFSFXContrastMaster), -0.5f);
  r.SetContrastMaster(0.0f);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  EXPECT_TRUE(NearColour(Testing::WindowPixel(pDevice, 32, 32), 0x64C8C8u, 6)) << std::hex
                                                                                << Testing::WindowPixel(pDevice, 32, 32);
}

// A window whose sides are not powers of two has its effect images as rectangle textures, read in
// texels: the bloom's last pass lays the whole frame over the window with the glow added, not one
// texel of it.
TEST_F(RendererRenderMapsTest, ABloomFrameKeepsThePictureOnAWindowOfAnySize) {
  Open(320, 240);
  pScene->SetActiveCamera(Add(Object::kTypeCamera, Vector3(0.0f)));
  SceneRenderSettings& r = pScene->GetRenderSettings();
  r.SetBackgroundColor(GFXColor(0x283C5AFFu));
  Box(Vector3(0.0f, 0.0f, -10.0f), 2.0f, 0xFF0000FFu);
  r.SetBloomThreshold(0.9f);
  for (float fExposure : {0.0f, 0.5f}) {
    r.SetBloomExposure(fExposure);
    ASSERT_TRUE(pRenderer->Draw(pScene, true));
    EXPECT_EQ(pDevice->GetRenderTarget()->IsFSFXEnabled(GFXRenderTarget::kFSFXBloom), fExposure > 0.0f);
    unsigned int const iBox = Testing::WindowPixel(pDevice, 160, 120);
    unsigned int const iCorner = Testing::WindowPixel(pDevice, 10, 10);
    EXPECT_TRUE(NearColour(iBox, 0xFF0000u, 6)) << std::hex << iBox << " exposure " << fExposure;
    EXPECT_TRUE(NearColour(iCorner, 0x283C5Au, 6)) << std::hex << iCorner << " exposure " << fExposure;
  }
}

// The same for the depth blur's last pass: the blurred image and the depth copy are read at their own
// sizes, and a box beyond the focus stays its colour, blurred.
TEST_F(RendererRenderMapsTest, ADepthBlurFrameKeepsThePictureOnAWindowOfAnySize) {
  Open(320, 240);
  Object* pCamera = Add(Object::kTypeCamera, Vector3(0.0f));
  pScene->SetActiveCamera(pCamera);
  pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x283C5AFFu));
  Box(Vector3(0.0f, 0.0f, -10.0f), 2.0f, 0xFF0000FFu);
  ObjectCameraAttributes* pAttributes = pCamera->GetCameraAttributes();
  pAttributes->SetDepthBlurAmount(1.0f);
  pAttributes->SetDepthBlurFocusMin(0.0f);
  pAttributes->SetDepthBlurFocusMax(5.0f);
  ASSERT_TRUE(pRenderer->Draw(pScene, true));
  ASSERT_TRUE(pDevice->GetRenderTarget()->IsFSFXEnabled(GFXRenderTarget::kFSFXDepthBlur));
  unsigned int const iBox = Testing::WindowPixel(pDevice, 160, 120);
  EXPECT_GT(iBox >> 16, 0xC0u) << std::hex << iBox;
  EXPECT_LT(iBox & 0xFFu, 0x40u) << std::hex << iBox;
}

// A box of its own colour 10 units along each axis from the camera: a cube face looks along its axis
// whatever way the camera faced (face 2 opposite face 0, faces 4 and 5 down and up), and the four
// quarters of a panoramic image look along the camera's heading turned by a quarter turn each, its
// pitch dropped. Each view gives the camera back its own rotation and field of view, and the target
// its viewport.
TEST_F(RendererRenderMapsTest, CubeFacesAndPanoramicQuartersLookAlongTheirOwnDirections) {
  Open(128, 64);
  pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x000000FFu));
  Object* pCamera = Add(Object::kTypeCamera, Vector3(0.0f));
  pScene->SetActiveCamera(pCamera);
  unsigned int const kMinusZ = 0xFF0000u, kMinusX = 0x0000FFu, kPlusZ = 0x00FF00u, kPlusX = 0xFFFF00u,
                     kPlusY = 0xFF00FFu, kMinusY = 0x00FFFFu;
  Box(Vector3(0.0f, 0.0f, -10.0f), 2.0f, kMinusZ << 8 | 0xFF);
  Box(Vector3(-10.0f, 0.0f, 0.0f), 2.0f, kMinusX << 8 | 0xFF);
  Box(Vector3(0.0f, 0.0f, 10.0f), 2.0f, kPlusZ << 8 | 0xFF);
  Box(Vector3(10.0f, 0.0f, 0.0f), 2.0f, kPlusX << 8 | 0xFF);
  Box(Vector3(0.0f, 10.0f, 0.0f), 2.0f, kPlusY << 8 | 0xFF);
  Box(Vector3(0.0f, -10.0f, 0.0f), 2.0f, kMinusY << 8 | 0xFF);
  // Turned and tipped: neither kind of view may keep that.
  Quaternion oOwn;
  oOwn.SetAngles(0.3f, 0.5f, 0.0f);
  pCamera->GetTransform().SetRotation(oOwn, Transform::kSpaceGlobal);
  pCamera->Update(true);
  ObjectCameraAttributes* pAttributes = pCamera->GetCameraAttributes();
  float const fFov = pAttributes->GetFov();
  GFXViewport const oViewport(0.0f, 0.0f, 0.5f, 0.5f);
  *pDevice->GetRenderTarget()->GetViewport() = oViewport;
  auto const Restored = [&] {
    Quaternion const q = pCamera->GetTransform().GetRotation(Transform::kSpaceGlobal);
    EXPECT_NEAR(std::fabs(q.x * oOwn.x + q.y * oOwn.y + q.z * oOwn.z + q.w * oOwn.w), 1.0f, 0.0001f);
    EXPECT_EQ(pAttributes->GetFov(), fFov);
    GFXViewport const& o = *pDevice->GetRenderTarget()->GetViewport();
    EXPECT_TRUE(o.fX == 0.0f && o.fY == 0.0f && o.fWidth == 0.5f && o.fHeight == 0.5f);
  };
  unsigned int const aFaces[6] = {kMinusZ, kPlusX, kPlusZ, kMinusX, kMinusY, kPlusY};
  for (unsigned char iFace = 0; iFace < 6; ++iFace) {
    SCOPED_TRACE(int(iFace));
    ASSERT_TRUE(pRenderer->DrawCubeFace(pScene, iFace, true));
    Restored();
    std::vector<unsigned int> const a = Testing::TargetPixels(pDevice->GetRenderTarget(), 128, 64);
    ASSERT_EQ(a.size(), 128u * 64u);
    EXPECT_TRUE(NearColour(a[32 * 128 + 64], aFaces[iFace], 8)) << std::hex << a[32 * 128 + 64];
  }
  EXPECT_FALSE(pRenderer->DrawCubeFace(pScene, 6, true));
  // Tipped only: the heading the quarters turn from is the camera's, here none.
  oOwn.SetAngles(0.3f, 0.0f, 0.0f);
  pCamera->GetTransform().SetRotation(oOwn, Transform::kSpaceGlobal);
  pCamera->Update(true);
  ASSERT_TRUE(pRenderer->DrawPanoramic(pScene, false));
  Restored();
  std::vector<unsigned int> const a = Testing::TargetPixels(pDevice->GetRenderTarget(), 128, 64);
  ASSERT_EQ(a.size(), 128u * 64u);
  unsigned int const aQuarters[4] = {kMinusZ, kPlusX, kPlusZ, kMinusX};
  for (unsigned int b = 0; b < 4; ++b) {
    unsigned int const iPixel = a[32 * 128 + 16 + 32 * b];
    EXPECT_TRUE(NearColour(iPixel, aQuarters[b], 8)) << "quarter " << b << ": " << std::hex << iPixel;
  }
}

TEST_F(RendererRenderMapsTest, TheOverlayMovieIsBlackWithoutAFrame) {
  Open(64, 64);
  pDevice->SetClearColor(GFXColor(0xFFFFFFFFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  pRenderer->DrawOverlayMovie(nullptr);
  EXPECT_EQ(Testing::WindowPixel(pDevice, 10, 50), 0x000000u);
  pDevice->EndScene();
}

TEST_F(RendererRenderMapsTest, PixelBuffersAreRefusedWithTheDriversWarningWithoutGLX13) {
  Testing::GLXVersionLimit oNoPixelBuffers(1, 2);
  Open(64, 64);
  GFXPBuffer* pPBuffer = reinterpret_cast<GFXPBuffer*>(1);
  EXPECT_FALSE(GFXPBuffer::Create(256, 256, false, pPBuffer));
  EXPECT_EQ(pPBuffer, nullptr);
  EXPECT_EQ(CountOf(gWarnings, "0:Driver doesn't support pbuffers."), 1);
}

}  // namespace
}  // namespace Veldra::EngineCore
