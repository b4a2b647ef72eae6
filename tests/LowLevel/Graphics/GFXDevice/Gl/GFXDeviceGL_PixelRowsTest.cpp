// Rows of 3-byte texels whose length is not a multiple of 4 on llvmpipe: every level of a 24-bit
// texture made, updated and drawn (each level drawn at its own size), and an odd-width region read
// back, hold the texels the test wrote.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "Platform/GLWindowSystem.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

// A texel of its own for every level, column and row, in a given generation of the picture.
unsigned int TexelAt(unsigned int iLevel, unsigned int x, unsigned int y, unsigned int iGeneration) {
  return ((16 + 32 * x) << 16) | ((16 + 28 * y) << 8) | (20 + 50 * iLevel + 100 * iGeneration);
}

// The levels of a w by h image, halved down to 1, packed one after the other, 3 bytes a texel.
std::vector<unsigned char> Levels(unsigned int w, unsigned int h, unsigned int iLevels, unsigned int iGeneration) {
  std::vector<unsigned char> aBytes;
  for (unsigned int iLevel = 0; iLevel < iLevels; ++iLevel) {
    for (unsigned int y = 0; y < h; ++y) {
      for (unsigned int x = 0; x < w; ++x) {
        unsigned int const iTexel = TexelAt(iLevel, x, y, iGeneration);
        aBytes.insert(aBytes.end(), {static_cast<unsigned char>(iTexel >> 16), static_cast<unsigned char>(iTexel >> 8),
                                     static_cast<unsigned char>(iTexel)});
      }
    }
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  return aBytes;
}

class GFXDeviceGLPixelRowsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_NE(pDevice, nullptr);
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
  }

  // The texels of one level as the driver holds them, as 0xRRGGBB, first row first; read as RGBA so
  // that the reading itself needs no row alignment.
  static std::vector<unsigned int> DriverLevel(GLenum iBinding, GLenum iTarget, unsigned int iHandle,
                                               unsigned int iLevel, unsigned int w, unsigned int h) {
    using GetTexImage = void (*)(GLenum, GLint, GLenum, GLenum, void*);
    auto pGetTexImage = reinterpret_cast<GetTexImage>(Platform::GLWindowSystem::GetProcAddress("glGetTexImage"));
    if (!pGetTexImage) return {};
    std::vector<unsigned char> aRGBA(std::size_t(w) * h * 4);
    GLFunctionTable::oTheTable.glBindTexture(iBinding, iHandle);
    pGetTexImage(iTarget, static_cast<GLint>(iLevel), GL_RGBA, GL_UNSIGNED_BYTE, aRGBA.data());
    GLFunctionTable::oTheTable.glBindTexture(iBinding, 0);
    std::vector<unsigned int> aTexels;
    for (std::size_t i = 0; i < aRGBA.size(); i += 4) {
      aTexels.push_back((unsigned(aRGBA[i]) << 16) | (unsigned(aRGBA[i + 1]) << 8) | aRGBA[i + 2]);
    }
    return aTexels;
  }

  static std::vector<unsigned int> Expected(unsigned int iLevel, unsigned int w, unsigned int h, unsigned int iGeneration) {
    std::vector<unsigned int> aTexels;
    for (unsigned int y = 0; y < h; ++y) {
      for (unsigned int x = 0; x < w; ++x) aTexels.push_back(TexelAt(iLevel, x, y, iGeneration));
    }
    return aTexels;
  }

  GFXDevice* pDevice = nullptr;
};

TEST_F(GFXDeviceGLPixelRowsTest, TwentyFourBitRowsOfAnyLengthReachTheDriverAndComeBackWhole) {
  struct Case {
    unsigned short iWidth, iHeight;
    unsigned char iLevels;
    bool bCube;
  };
  Case const aCases[] = {
      {3, 3, 1, false},  // rectangle texture, rows of 9 bytes
      {5, 2, 1, false},  // rectangle texture, rows of 15 bytes
      {4, 4, 3, false},  // the 2x2 level has rows of 6 bytes, the 1x1 one of 3
      {2, 8, 4, false},  // every level's rows are 6 or 3 bytes
      {2, 2, 2, true},   // each cube face's rows are 6 bytes, then 3
      {6, 4, 3, false},  // rows of 18, 9 and 3 bytes, a 2D texture where any size makes one
  };
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(::testing::Message() << oCase.iWidth << "x" << oCase.iHeight << (oCase.bCube ? " cube" : ""));
    bool const bRectangle = pDevice->MakesRectangleTexture(oCase.iWidth, oCase.iHeight);
    GLenum const iBinding = oCase.bCube ? GL_TEXTURE_CUBE_MAP_ARB : bRectangle ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
    // Each image exactly as long as its texels, so that a read past its end lands outside the block.
    std::vector<unsigned char> const aData = Levels(oCase.iWidth, oCase.iHeight, oCase.iLevels, 0);
    std::vector<unsigned char> const aUpdate = Levels(oCase.iWidth, oCase.iHeight, 1, 1);
    unsigned int iHandle = 0, iSecond = 0;
    if (oCase.bCube) {
      void const* const aFaces[6] = {aData.data(), aData.data(), aData.data(), aData.data(), aData.data(), aData.data()};
      ASSERT_TRUE(pDevice->CreateHardwareTextureCUBE(iHandle, 1, oCase.iWidth, oCase.iLevels, aFaces, 1));
    } else {
      ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iHandle, 1, oCase.iWidth, oCase.iHeight, oCase.iLevels, 0,
                                                   aData.data(), 1, iSecond, 0));
    }
    GLenum const iFirstTarget = oCase.bCube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB : iBinding;
    unsigned int w = oCase.iWidth, h = oCase.iHeight;
    for (unsigned int iLevel = 0; iLevel < oCase.iLevels; ++iLevel) {
      EXPECT_EQ(DriverLevel(iBinding, iFirstTarget, iHandle, iLevel, w, h), Expected(iLevel, w, h, 0)) << "level " << iLevel;
      w = w > 1 ? w / 2 : 1;
      h = h > 1 ? h / 2 : 1;
    }

    // An update of the whole first level, as render and pixel maps make.
    if (oCase.bCube) {
      void const* const aFaces[6] = {aUpdate.data(), aUpdate.data(), aUpdate.data(),
                                     aUpdate.data(), aUpdate.data(), aUpdate.data()};
      ASSERT_TRUE(pDevice->UpdateHardwareTextureCUBE(iHandle, 0, 0, 0, oCase.iWidth, oCase.iHeight, aFaces, 1));
    } else {
      ASSERT_TRUE(pDevice->UpdateHardwareTexture2D(iHandle, 0, 0, 0, oCase.iWidth, oCase.iHeight, oCase.iWidth,
                                                   aUpdate.data(), 1, iSecond));
    }
    GLenum const iLastTarget = oCase.bCube ? GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB : iBinding;
    EXPECT_EQ(DriverLevel(iBinding, iLastTarget, iHandle, 0, oCase.iWidth, oCase.iHeight),
              Expected(0, oCase.iWidth, oCase.iHeight, 1))
        << "updated";
    if (oCase.bCube) {
      pDevice->DestroyHardwareTextureCUBE(iHandle);
    } else {
      pDevice->DestroyHardwareTexture2D(iHandle, iSecond);
    }
    EXPECT_EQ(oGL.glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  // A 2x4 texture (rows of 6 bytes) drawn texel for pixel at the window's lower-left corner on grey,
  // and read back 5 pixels wide (rows of 15 bytes), after a read-back of another width.
  std::vector<unsigned char> const aPicture = Levels(2, 4, 1, 0);
  GFXTexture* pTexture = GFXTexture::CreateTemporary();
  ASSERT_NE(pTexture, nullptr);
  ASSERT_TRUE(pTexture->CreateFromMemory(GFXTexture::kFormatR8G8B8, GFXTexture::kUsageStatic, 2, 4, aPicture.data(), 1,
                                         false, 0));
  pDevice->SetClearColor(GFXColor(0x404040FFu));
  ASSERT_TRUE(pDevice->BeginScene(true));
  float const fPixel = 2.0f / 64.0f;
  EXPECT_TRUE(Testing::DrawTexturedQuad(pDevice, pTexture, -1.0f, -1.0f, -1.0f + 2 * fPixel, -1.0f + 4 * fPixel));
  std::vector<unsigned int> aExpected;
  for (unsigned int y = 0; y < 4; ++y) {
    for (unsigned int x = 0; x < 5; ++x) aExpected.push_back(x < 2 ? TexelAt(0, x, y, 0) : 0x404040u);
  }
  EXPECT_EQ(Testing::TargetPixels(pDevice->GetRenderTarget(), 8, 3).size(), 24u);
  EXPECT_EQ(Testing::TargetPixels(pDevice->GetRenderTarget(), 5, 4), aExpected);
  EXPECT_TRUE(pDevice->EndScene());
  pTexture->Release();
}

TEST_F(GFXDeviceGLPixelRowsTest, EachLevelOfA24BitTextureOfAnySidesDrawsItsOwnTexels) {
  // 6x4, 3x2 and 1x1 levels: rows of 18, 9 and 3 bytes. Drawn texel for pixel, then at half and at a
  // sixth of the size, nearest texel of the nearest level, on grey at the window's lower-left corner.
  ASSERT_FALSE(pDevice->MakesRectangleTexture(6, 4)) << "llvmpipe takes any size as a 2D texture";
  std::vector<unsigned char> const aData = Levels(6, 4, 3, 0);
  unsigned int iHandle = 0, iSecond = 0;
  ASSERT_TRUE(pDevice->CreateHardwareTexture2D(iHandle, 1, 6, 4, 3, 0, aData.data(), 1, iSecond, 0));
  GFXTexture* pTexture = GFXTexture::CreateTemporary();
  ASSERT_NE(pTexture, nullptr);
  pTexture->SetDeviceTexture(iHandle, GFXTexture::kUsageStatic, 6, 4);
  ASSERT_FALSE(pTexture->IsRectangle());
  pDevice->SetClearColor(GFXColor(0x404040FFu));
  float const fPixel = 2.0f / 64.0f;
  unsigned int w = 6, h = 4;
  for (unsigned int iLevel = 0; iLevel < 3; ++iLevel) {
    ASSERT_TRUE(pDevice->BeginScene(true));
    EXPECT_TRUE(Testing::DrawTexturedQuad(pDevice, pTexture, -1.0f, -1.0f, -1.0f + w * fPixel, -1.0f + h * fPixel,
                                          GFXDeviceContext::kMinNearestMipNearest));
    std::vector<unsigned int> aExpected;
    for (unsigned int y = 0; y < h + 1; ++y) {
      for (unsigned int x = 0; x < w + 1; ++x) aExpected.push_back(x < w && y < h ? TexelAt(iLevel, x, y, 0) : 0x404040u);
    }
    EXPECT_EQ(Testing::TargetPixels(pDevice->GetRenderTarget(), w + 1, h + 1), aExpected) << "level " << iLevel;
    EXPECT_TRUE(pDevice->EndScene());
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
  pTexture->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
