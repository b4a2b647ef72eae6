/*
 * Checks what a cylinder derives from its end points and radius: (1, 2, 3) and (1, 2, 7) lie 4
 * apart along z, so the axis is (0, 0, 1), the squared length 16 and the centre z 5.
 */
#include <gtest/gtest.h>

#include "LowLevel/Core/Cylinder.h"

namespace Veldra::EngineCore {
namespace {

TEST(CylinderTest, AxisLengthAndCentre) {
  Cylinder c(Vector3(1, 2, 3), Vector3(1, 2, 7), 2.0f);
  EXPECT_EQ(c.GetAxis(), Vector3(0, 0, 1));
  EXPECT_EQ(c.GetLength(), 4.0f);
  EXPECT_EQ(c.GetSqrLength(), 16.0f);
  EXPECT_EQ(c.GetCenter(), Vector3(1, 2, 5));
  EXPECT_EQ(c.GetSqrRadius(), 4.0f);
  // Equal end points have no axis.
  c.SetBound2(c.GetBound1());
  EXPECT_EQ(c.GetAxis(), Vector3(0, 0, 0));
  c.Reset();
  EXPECT_EQ(c.GetBound1(), Vector3(0, 0, 0));
  EXPECT_EQ(c.GetRadius(), 0.0f);
  Cylinder standard;
  EXPECT_EQ(standard.GetBound2(), Vector3(0, 0, 0));
}

}  // namespace
}  // namespace Veldra::EngineCore
