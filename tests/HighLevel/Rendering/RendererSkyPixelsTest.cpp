// The sky box in a drawn frame on a hidden 64 by 64 window, pixels read back and compared with the
// texels the test gave each face: a camera at the origin turned toward each of the six directions
// sees that direction's face, upright (the texture's u to the right, v upward), tinted by the sky
// colour and doubled on output, from the device's first frame on; a face without a texture is not
// drawn.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Support/SceneObjects.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned short kSide = 64;
constexpr float kQuarterTurn = 1.57079633f;
using Settings = SceneRenderSettings;

// The texel of a face's quadrant (0 lower left, 1 lower right, 2 upper left, 3 upper right): red and
// blue tell the face, green the quadrant, each step well beyond the drivers' rounding.
unsigned int Texel(unsigned int iFace, unsigned int iQuadrant) {
  return ((40u + 36u * iFace) << 16) | ((30u + 50u * iQuadrant) << 8) | (230u - 36u * iFace);
}

class RendererSkyPixelsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, kSide, kSide, false, false, 0, false, nullptr, false, false));
    pRenderer = oKernel.GetMainRenderer();
    pScene = oKernel.GetSceneFactory()->CreateTemporaryScene();
    ASSERT_NE(pScene, nullptr);
    pScene->GetRenderSettings().SetBackgroundColor(GFXColor(0x000000FFu));
    pCamera = Testing::AddVisibleObject(oKernel, pScene, Object::kTypeCamera, Vector3(0.0f), true);
    pScene->SetActiveCamera(pCamera);
    // Each face an 8 by 8 texture of four 4 by 4 quadrants, its first row the texture's v = 0.
    for (unsigned int iFace = 0; iFace < Settings::kSkyBoxFaceCount; ++iFace) {
      std::vector<unsigned char> aTexels;
      for (unsigned int y = 0; y < 8; ++y) {
        for (unsigned int x = 0; x < 8; ++x) {
          unsigned int const t = Texel(iFace, (y / 4) * 2 + x / 4);
          aTexels.insert(aTexels.end(), {static_cast<unsigned char>(t >> 16), static_cast<unsigned char>(t >> 8),
                                         static_cast<unsigned char>(t), 255});
        }
      }
      GFXTexture* pTexture = GFXTexture::CreateTemporary();
      ASSERT_TRUE(pTexture->CreateColor32(8, 8, GFXTexture::kUsageStatic, GFXColor(0u), aTexels.data(),
                                          GFXTexture::kFormatR8G8B8A8, false));
      apFaces[iFace] = pTexture;
    }
  }
  void TearDown() override {
    for (GFXTexture* p : apFaces) {
      if (p) p->Release();
    }
    if (pScene) pScene->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // The frame's picture seen along the camera turned by those angles, as 0xRRGGBB, bottom row first.
  std::vector<unsigned int> Frame(float ax, float ay) {
    pCamera->GetTransform().SetRotation(Quaternion().SetAngles(ax, ay, 0.0f), Transform::kSpaceParent);
    pCamera->Update(true);
    EXPECT_TRUE(pRenderer->Draw(pScene, true));
    std::vector<unsigned int> const a = Testing::TargetPixels(pDevice->GetRenderTarget(), kSide, kSide);
    pDevice->Swap();
    return a;
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  Scene* pScene = nullptr;
  Object* pCamera = nullptr;
  GFXTexture* apFaces[Settings::kSkyBoxFaceCount] = {};
};

struct View {
  char const* pName;
  float ax, ay;  // the camera's turn from looking along -z, about x then y
  Settings::SkyBoxFace eFace;
};
// The camera's turns: a quarter about y looks along +x, a quarter about x looks down along -y with
// -z at the top of the picture, and the opposite turns look along -x and up along +y with +z at the top.
View const kViews[] = {{"-z", 0.0f, 0.0f, Settings::kSkyBoxNegativeZ},
                       {"+x", 0.0f, kQuarterTurn, Settings::kSkyBoxPositiveX},
                       {"+z", 0.0f, 2.0f * kQuarterTurn, Settings::kSkyBoxPositiveZ},
                       {"-x", 0.0f, -kQuarterTurn, Settings::kSkyBoxNegativeX},
                       {"+y", -kQuarterTurn, 0.0f, Settings::kSkyBoxPositiveY},
                       {"-y", kQuarterTurn, 0.0f, Settings::kSkyBoxNegativeY}};

// The texel tinted by the default sky colour (127 of 255) and doubled, as the window stores it.
unsigned int Seen(unsigned int iTexel) {
  unsigned int iPixel = 0;
  for (int s : {16, 8, 0}) iPixel |= unsigned(std::lround(((iTexel >> s) & 0xFF) * 254.0 / 255.0)) << s;
  return iPixel;
}

TEST_F(RendererSkyPixelsTest, EachDirectionShowsItsOwnFaceUpright) {
  for (unsigned int i = 0; i < Settings::kSkyBoxFaceCount; ++i) {
    pScene->GetRenderSettings().SetSkyBoxTexture(i, apFaces[i]);
  }
  ASSERT_EQ(pScene->GetRenderSettings().GetSkyBoxColor().GetValue(), 0x7F7F7FFFu);
  for (View const& oView : kViews) {
    SCOPED_TRACE(oView.pName);
    std::vector<unsigned int> const a = Frame(oView.ax, oView.ay);
    ASSERT_EQ(a.size(), std::size_t(kSide) * kSide);
    // The quadrants' middles, away from the lines between them where the filter mixes texels.
    unsigned int const aAt[4][2] = {{16, 16}, {48, 16}, {16, 48}, {48, 48}};
    for (unsigned int q = 0; q < 4; ++q) {
      unsigned int const iPixel = a[aAt[q][1] * kSide + aAt[q][0]], iExpected = Seen(Texel(oView.eFace, q));
      EXPECT_TRUE(Testing::NearColour(iPixel, iExpected, 3))
          << "quadrant " << q << ": " << std::hex << iPixel << " not " << iExpected;
    }
  }
}

// Only the +y face has a texture: looking up shows it, looking anywhere else shows the background.
TEST_F(RendererSkyPixelsTest, AFaceWithoutATextureIsNotDrawn) {
  pScene->GetRenderSettings().SetSkyBoxTexture(Settings::kSkyBoxPositiveY, apFaces[Settings::kSkyBoxPositiveY]);
  for (View const& oView : kViews) {
    SCOPED_TRACE(oView.pName);
    std::vector<unsigned int> const a = Frame(oView.ax, oView.ay);
    ASSERT_EQ(a.size(), std::size_t(kSide) * kSide);
    unsigned int const iPixel = a[48 * kSide + 48];
    unsigned int const iExpected =
        oView.eFace == Settings::kSkyBoxPositiveY ? Seen(Texel(Settings::kSkyBoxPositiveY, 3)) : 0u;
    EXPECT_TRUE(Testing::NearColour(iPixel, iExpected, 3)) << std::hex << iPixel << " not " << iExpected;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
