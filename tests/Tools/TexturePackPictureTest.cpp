// A picture through the whole road: a Targa written by the engine's image writer, packed by vox-pack,
// found by name in the pack as a texture, drawn on a quad bound through the device context, and read
// back from the window of the test display (Mesa's llvmpipe) with its texels within 2.
//
// Plain colours of a power-of-two texture are kept DXT1-compressed on this device, so the picture is
// made of 4 x 4 blocks of one colour each, every colour one that 5:6:5 holds exactly.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXPixelBuffer.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/PackRun.h"
#include "Support/TempFolder.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

constexpr unsigned int kSide = 32;

// R, G, B of the block at (bx, by): channels a 5:6:5 colour expands to.
std::vector<unsigned char> BlockPicture() {
  std::vector<unsigned char> aPixels(kSide * kSide * 3);
  auto Expand5 = [](unsigned int v) { return static_cast<unsigned char>((v << 3) | (v >> 2)); };
  auto Expand6 = [](unsigned int v) { return static_cast<unsigned char>((v << 2) | (v >> 4)); };
  for (unsigned int y = 0; y < kSide; ++y) {
    for (unsigned int x = 0; x < kSide; ++x) {
      unsigned int const bx = x / 4, by = y / 4;
      unsigned char* p = &aPixels[(y * kSide + x) * 3];
      p[0] = Expand5((bx * 4 + by) & 31);
      p[1] = Expand6((by * 8 + bx * 3) & 63);
      p[2] = Expand5((31 - bx * 3 - by) & 31);
    }
  }
  return aPixels;
}

class TexturePackPictureTest : public KernelTesting::KernelTest {
protected:
  Testing::TempFolder oTemp;
};

TEST_F(TexturePackPictureTest, ATargaPackedByVoxPackIsDrawnWithItsTexels) {
  std::vector<unsigned char> const aPicture = BlockPicture();
  oTemp.MakeFolder("src/Resources/Textures");
  ASSERT_TRUE(ImageUtils::WriteTGA(oTemp.Path("src/Resources/Textures/Wall.tga").c_str(), kSide, kSide, 3, aPicture.data(),
                                   true, false));
  ASSERT_TRUE(Testing::BuildPack(oTemp, "Wall.zpa"));

  // The player: an empty work folder, the texture from the pack.
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  ASSERT_TRUE(Testing::OpenPack(oKernel, oTemp, "Wall.zpa"));

  GFXDevice* pDevice = oKernel.GetGraphicsDevice();
  ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  auto* pTexture = static_cast<GFXTexture*>(oKernel.GetResourceFactory()->GetResource(Resource::kTypeTexture, "Wall"));
  ASSERT_NE(pTexture, nullptr);
  EXPECT_EQ(pTexture->GetWidth(), kSide);
  EXPECT_EQ(pTexture->GetFormat(), GFXTexture::kFormatDXT1) << "kept compressed on the device";

  pDevice->SetClearColor(GFXColor(0x404040FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  // The lower-left quarter of the 64 x 64 window: one texel a pixel.
  ASSERT_TRUE(Testing::DrawTexturedQuad(pDevice, pTexture, -1.0f, -1.0f, 0.0f, 0.0f));
  GFXPixelBuffer* pBuffer = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(kSide * kSide, GFXPixelBuffer::kPixelFormatRGB, pBuffer));
  ASSERT_TRUE(pDevice->GetRenderTarget()->CopyToPixelBuffer(pBuffer, 0, 0, kSide, kSide));
  ASSERT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 0));
  unsigned char const* pRead = pBuffer->GetLockedData(0);
  unsigned int iWrong = 0;
  for (unsigned int i = 0; i < kSide * kSide; ++i) {
    unsigned int const iWant = (aPicture[i * 3] << 16) | (aPicture[i * 3 + 1] << 8) | aPicture[i * 3 + 2];
    unsigned int const iGot = (pRead[i * 3] << 16) | (pRead[i * 3 + 1] << 8) | pRead[i * 3 + 2];
    if (!Testing::NearColour(iGot, iWant) && iWrong++ < 5) {
      ADD_FAILURE() << "texel " << i % kSide << "," << i / kSide << ": " << std::hex << iGot << " for " << iWant;
    }
  }
  EXPECT_EQ(iWrong, 0u);
  pBuffer->Unlock();
  pBuffer->Release();
  EXPECT_TRUE(Testing::NearColour(Testing::WindowPixel(pDevice, 48, 48), 0x404040u)) << "outside the quad";
  EXPECT_TRUE(pDevice->EndScene());
  pTexture->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
