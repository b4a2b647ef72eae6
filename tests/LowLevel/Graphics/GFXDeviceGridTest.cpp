// The editor's ground grid drawn into the device's curve buffer, on a device whose capabilities the
// test sets: the axes alone, the darker tenth line, and a count larger than the buffer holds.

#include <gtest/gtest.h>

#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "Support/ScriptedDevice.h"

namespace Veldra::EngineCore {
namespace {

using Caps = GFXDevice::Caps;
using VB = GFXVertexBuffer;

class GFXDeviceGridTest : public Testing::ScriptedDeviceTest {
protected:
  // The last draw's vertices: position x, y, z and the colour.
  struct Vertex {
    float x, y, z;
    unsigned int iColour;
  };
  std::vector<Vertex> Vertices() {
    std::vector<Vertex> a;
    VB* pBuffer = pScripted->GetCurveBuffer();
    if (!pBuffer || !pBuffer->Lock(VB::kLockModeRead, pScripted->GetEffectRangeFirst(), Drawn())) return a;
    for (unsigned int i = 0; i < Drawn(); ++i) {
      float const* p = pBuffer->GetPosition(i);
      a.push_back({p[0], p[1], p[2], pBuffer->GetColorRGBA(i).GetValue()});
    }
    pBuffer->Unlock();
    return a;
  }
};

TEST_F(GFXDeviceGridTest, AxesTenthLinesAndMoreLinesThanTheBufferHolds) {
  ASSERT_TRUE(pScripted->DrawGrid(1.0f, 0, true));
  EXPECT_EQ(Drawn(), 10u) << "the axes alone";

  ASSERT_TRUE(pScripted->DrawGrid(2.0f, 10, true));
  std::vector<Vertex> const a = Vertices();
  ASSERT_EQ(a.size(), 170u);
  unsigned int const iLine = GFXColor(0.4f, 0.4f, 0.4f, 1.0f).GetValue();
  unsigned int const iTenth = GFXColor(0.3f, 0.3f, 0.3f, 1.0f).GetValue();
  for (unsigned int i = 0; i < 160; ++i) EXPECT_EQ(a[i].iColour, i < 144 ? iLine : iTenth) << i;
  EXPECT_FLOAT_EQ(a[1].x, 20.0f) << "lines reach count x spacing";
  EXPECT_EQ(a[164].iColour, GFXColor(1.0f, 0.0f, 0.0f, 1.0f).GetValue()) << "x axis red";
  EXPECT_EQ(a[169].iColour, GFXColor(0.0f, 1.0f, 0.0f, 1.0f).GetValue()) << "y axis green";
  EXPECT_FLOAT_EQ(a[169].y, 20.0f);

  // 100 lines would take 1,610 vertices of the 1,024: the 63 that fit are drawn.
  ASSERT_TRUE(pScripted->DrawGrid(1.0f, 100, false));
  EXPECT_EQ(Drawn(), 16u * GFXDevice::kMaxGridLines + 10u);
  EXPECT_LE(pScripted->GetEffectRangeEnd(), pScripted->GetCurveBuffer()->GetVertexCount());
  std::vector<Vertex> const b = Vertices();
  ASSERT_FALSE(b.empty());
  EXPECT_FLOAT_EQ(b[1].x, 63.0f);
  EXPECT_EQ(b.back().iColour, 0u) << "no y axis without axes";
}

}  // namespace
}  // namespace Veldra::EngineCore
