// Points drawn as dots in a hidden 64 by 64 window (Mesa's llvmpipe), read back: each point of the
// caller's records becomes a dot of the colour and size asked, whatever the records' stride, and
// nothing is drawn between them.

#include <gtest/gtest.h>

#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using Testing::NearColour;
using Testing::WindowPixel;

class GFXDevicePointsTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    Matrix44 oIdentity;
    oIdentity.SetIdentity();
    pDevice->SetViewMatrix(oIdentity);
    pDevice->SetProjMatrix(oIdentity);
    pDevice->SetModelMatrix(oIdentity, &oIdentity);
  }
  void TearDown() override {
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  GFXDevice* pDevice = nullptr;
};

TEST_F(GFXDevicePointsTest, EachRecordBecomesADotOfTheColourAndSize) {
  // Two points at the middles of pixels (16, 16) and (48, 48). The records' fourth
  // float (with a stride of 16) is not a coordinate: a large value would put a point elsewhere.
  struct {
    char const* pName;
    unsigned int iStride;
    unsigned int iSize;
  } const aCases[] = {
      {"packed points, one pixel", 12, 1},
      {"16-byte records, dots of 5", 16, 5},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    std::vector<float> aRecords;
    for (float f : {16.5f / 32.0f - 1.0f, 48.5f / 32.0f - 1.0f}) {
      aRecords.insert(aRecords.end(), {f, f, 0.0f});
      if (oCase.iStride == 16) aRecords.push_back(1000.0f);
    }
    pDevice->SetClearColor(GFXColor(0x000000FFu));
    ASSERT_TRUE(pDevice->BeginScene(true));
    EXPECT_TRUE(pDevice->DrawPoints(aRecords.data(), 2, oCase.iStride, GFXColor(0x00FF00FFu), oCase.iSize));
    for (unsigned short c : {16, 48}) {
      unsigned int const iPixel = WindowPixel(pDevice, c, c);
      EXPECT_TRUE(NearColour(iPixel, 0x00FF00u, 3)) << c << ": " << std::hex << iPixel;
    }
    // Two pixels from the middle: inside a dot of 5, outside a dot of 1.
    unsigned int const iNear = WindowPixel(pDevice, 18, 16);
    EXPECT_TRUE(NearColour(iNear, oCase.iSize >= 5 ? 0x00FF00u : 0u, 3)) << std::hex << iNear;
    unsigned int const iBetween = WindowPixel(pDevice, 32, 32);
    EXPECT_TRUE(NearColour(iBetween, 0u, 3)) << std::hex << iBetween;
    pDevice->EndScene();
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
