// The input state without a window: what the host injects, the queues, the virtual mouse, and the
// numbers scripts pass.

#include "LowLevel/Input/INPDevice.h"

#include <gtest/gtest.h>

#include <functional>

using Veldra::EngineCore::INPDevice;
using Veldra::EngineCore::Vector2;
using Veldra::EngineCore::Vector3;

namespace {

// Checks the device's state when it is fed by direct calls alone. Each StateCase pairs a name with
// a function that injects input, calls Update where the state needs it, and reads the getters.
// Mouse moves and button changes queue up and are taken over frame by frame, while key events wait
// in a queue of their own until they are fetched. The single test at the end runs the table with a
// new device for each case, so no state carries over.
struct StateCase {
  char const* pName;
  std::function<void(INPDevice&)> fCheck;
};

void ExpectPos(INPDevice const& oDevice, float x, float y) {
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, x);
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().y, y);
}

// Each index gives a different character and key, so the order of events can be checked; 0x80
// marks a press. Index 2 gives 'c' and key 2.
INPDevice::KeyboardEvent KeyEvent(unsigned int i) {
  return INPDevice::KeyboardEvent{static_cast<unsigned short>('a' + i), static_cast<unsigned char>(i), 0x80};
}

// An ASSERT inside one of these functions leaves that function alone, so the cases after it still
// run.
StateCase const kStateCases[] = {
    {"a press and its release queued together are each seen for a frame",
     [](INPDevice& o) {
       o.ExternalSetMouseButtonState(0, true);
       o.ExternalSetMouseButtonState(0, false);
       // One Update takes one button change. If it took both, the press would vanish before anyone
       // could read it.
       o.Update();
       EXPECT_TRUE(o.IsMouseLButtonDown());
       o.Update();
       EXPECT_FALSE(o.IsMouseLButtonDown());
     }},
    {"moves behind a button change wait for the next frame",
     [](INPDevice& o) {
       for (float x : {0.1f, 0.2f, 0.3f}) o.ExternalSetMousePos(Vector2(x, 0.0f));
       o.ExternalSetMouseButtonState(1, true);
       for (float x : {0.4f, 0.5f}) o.ExternalSetMousePos(Vector2(x, 0.0f));
       // This frame takes the moves up to 0.3 and the button change, then stops. The moves to 0.4
       // and 0.5 are left for the next Update, which ends at 0.5.
       o.Update();
       ExpectPos(o, 0.3f, 0.0f);
       EXPECT_TRUE(o.IsMouseRButtonDown());
       o.Update();
       ExpectPos(o, 0.5f, 0.0f);
     }},
    {"the 65th keyboard event is lost and the 64 others come in order",
     [](INPDevice& o) {
       // Without this PeekNextKeyboardEvent returns null even when events are queued.
       o.EnableKeyboardEventQueueHandling();
       for (unsigned int i = 0; i < 64; ++i) {
         INPDevice::KeyboardEvent const oEvent = KeyEvent(i);
         ASSERT_TRUE(o.PushKeyboardEvent(&oEvent));
       }
       INPDevice::KeyboardEvent const oLost = KeyEvent(64);
       EXPECT_FALSE(o.PushKeyboardEvent(&oLost));
       EXPECT_FALSE(o.PushKeyboardEvent(nullptr));
       o.Update();
       for (unsigned int i = 0; i < 64; ++i) {
         // Despite its name the call moves on: each one hands out the next event, and null once
         // the queue is empty.
         INPDevice::KeyboardEvent const* pEvent = o.PeekNextKeyboardEvent();
         ASSERT_NE(pEvent, nullptr);
         EXPECT_EQ(pEvent->iKey, i);
         EXPECT_EQ(pEvent->iCharacter, 'a' + i);
       }
       EXPECT_EQ(o.PeekNextKeyboardEvent(), nullptr);
     }},
    {"no event is handed out while the queue is not handled",
     [](INPDevice& o) {
       INPDevice::KeyboardEvent const oEvent = KeyEvent(1);
       // The push is accepted while handling is off; the event is kept and comes out once handling
       // is enabled, without an Update.
       EXPECT_TRUE(o.PushKeyboardEvent(&oEvent));
       EXPECT_EQ(o.PeekNextKeyboardEvent(), nullptr);
       o.EnableKeyboardEventQueueHandling();
       EXPECT_NE(o.PeekNextKeyboardEvent(), nullptr);
     }},
    {"injected positions and touches turn with the viewport",
     [](INPDevice& o) {
       short const aRotations[] = {90, -90, 180, 45};
       // What (0.5, 0.25) becomes: 90 degrees gives (-y, x), -90 gives (y, -x) and 180 gives (-x,
       // -y). An angle such as 45, which is no quarter turn, leaves the point as it is.
       Vector2 const aStored[] = {{-0.25f, 0.5f}, {0.25f, -0.5f}, {-0.5f, -0.25f}, {0.5f, 0.25f}};
       for (unsigned int i = 0; i < 4; ++i) {
         o.SetViewportRotation(aRotations[i]);
         o.ExternalSetMousePos(Vector2(0.5f, 0.25f));
         // Touch 3 gets 7 and 1, which are read back in the other order: 1 as iValue and 7 as
         // iValue2.
         o.ExternalSetTouchState(3, 7, 1, Vector2(0.5f, 0.25f));
         o.Update();
         ExpectPos(o, aStored[i].x, aStored[i].y);
         EXPECT_FLOAT_EQ(o.GetTouchAt(3)->x, aStored[i].x);
         EXPECT_FLOAT_EQ(o.GetTouchAt(3)->y, aStored[i].y);
         EXPECT_EQ(o.GetTouchAt(3)->iValue, 1);
         EXPECT_EQ(o.GetTouchAt(3)->iValue2, 7);
       }
     }},
    {"a position past the edges is outside the window",
     [](INPDevice& o) {
       // The edges themselves, -1 and 1, count as inside. The inside state follows the injected
       // position at once, before any Update.
       o.ExternalSetMousePos(Vector2(1.0f, -1.0f));
       EXPECT_TRUE(o.IsMousePosInsideWindow());
       o.ExternalSetMousePos(Vector2(1.5f, 0.0f));
       EXPECT_FALSE(o.IsMousePosInsideWindow());
       // The explicit call overrides what the last position, 1.5, had decided.
       o.ExternalSetMouseInsideWindow(true);
       EXPECT_TRUE(o.IsMousePosInsideWindow());
     }},
    {"the virtual mouse stands in for the mouse while handled",
     [](INPDevice& o) {
       // The real mouse is outside with its left button held, so each answer below tells which
       // mouse was read.
       o.ExternalSetMousePos(Vector2(2.0f, 0.0f));
       o.ExternalSetMouseButtonState(0, true);
       o.Update();
       EXPECT_TRUE(o.EnableVirtualMouseHandling());
       // The virtual mouse's position and buttons take effect at once, with no Update.
       o.SetVirtualMousePos(Vector2(-0.5f, 0.75f));
       o.SetVirtualMouseButtonState(2, true);
       o.SetVirtualMouseButtonState(200, true);  // no such bit: nothing
       ExpectPos(o, -0.5f, 0.75f);
       EXPECT_TRUE(o.IsMousePosInsideWindow());
       EXPECT_FALSE(o.IsMouseLButtonDown());
       EXPECT_TRUE(o.IsMouseMButtonDown());
       EXPECT_FALSE(o.IsMouseRButtonDown());
       // The real mouse's state was kept meanwhile and shows again unchanged.
       o.DisableVirtualMouseHandling();
       ExpectPos(o, 2.0f, 0.0f);
       EXPECT_FALSE(o.IsMousePosInsideWindow());
       EXPECT_TRUE(o.IsMouseLButtonDown());
     }},
    {"a mouse without a wheel never turns it",
     [](INPDevice& o) {
       o.ExternalSetMouseWheelDelta(1.0f);
       // The injected turn has been dropped, so neither direction shows even after the Update.
       o.Update();
       EXPECT_FALSE(o.IsMouseWheelUp());
       EXPECT_FALSE(o.IsMouseWheelDown());
     }},
    {"without a window nothing is handled but the keyboard and the mouse",
     [](INPDevice& o) {
       EXPECT_TRUE(o.EnableKeyboardHandling());
       EXPECT_TRUE(o.EnableMouseHandling());
       EXPECT_FALSE(o.EnableJoypadHandling());
       EXPECT_TRUE(o.IsKeyboardHandled());
       // Without a window, enabling the keyboard does not switch its event queue on.
       EXPECT_FALSE(o.IsKeyboardEventQueueHandled());
       EXPECT_FALSE(o.IsJoypadHandled());
       EXPECT_FALSE(o.EnableMultiTouchHandling());
       EXPECT_FALSE(o.IsKeyDown(INPDevice::kKeyA));
       EXPECT_FALSE(o.IsKeyDown(200));
       EXPECT_FALSE(o.SetForceFeedbackMagnitude(0, 0.5f));
       EXPECT_EQ(o.GetJoypadType(0), INPDevice::kJoypadTypeNone);
       // A device without a window counts as having the focus.
       EXPECT_TRUE(o.HasFocus());
       EXPECT_FALSE(o.Reset());
     }},
    {"joypads, sticks, buttons, points and touches out of range answer neutral values",
     [](INPDevice& o) {
       // Touches run from 0 to 7. Writes to 8 and 255 are dropped, and reading past the end gives
       // a neutral touch rather than null.
       o.ExternalSetTouchState(7, 2, 1, Vector2(0.5f, 0.5f));
       o.ExternalSetTouchState(8, 2, 1, Vector2(0.5f, 0.5f));
       o.ExternalSetTouchState(255, 2, 1, Vector2(0.5f, 0.5f));
       for (unsigned char iTouch : {8, 9, 255}) {
         INPDevice::Touch const* pTouch = o.GetTouchAt(iTouch);
         ASSERT_NE(pTouch, nullptr);
         EXPECT_EQ(pTouch->iValue, 0);
         EXPECT_EQ(pTouch->x, 0.0f);
       }
       EXPECT_EQ(o.GetTouchAt(7)->iValue, 1);
       // Joypads run from 0 to 3, so 4 is the first number out of range.
       for (unsigned char iJoypad : {4, 5, 255}) {
         EXPECT_FALSE(o.IsJoypadButtonDown(iJoypad, 0));
         EXPECT_TRUE(o.GetJoypadStickAxis(iJoypad, 0).IsNull());
         Vector3 const vAxis = o.GetJoypadAxis(iJoypad, 0);
         EXPECT_EQ(vAxis.z, 1.0f);
         // A z of -1 marks a point that is not there, whereas the axis at rest has a z of 1.
         EXPECT_EQ(o.GetJoypadIRPoint(iJoypad, 0, 0).z, -1.0f);
         EXPECT_EQ(o.GetJoypadType(iJoypad), INPDevice::kJoypadTypeNone);
         EXPECT_FALSE(o.SetForceFeedbackMagnitude(iJoypad, 1.0f));
       }
       // Buttons run from 0 to 15.
       EXPECT_FALSE(o.IsJoypadButtonDown(0, 16));
       EXPECT_FALSE(o.IsJoypadButtonDown(0, 255));
       EXPECT_TRUE(o.GetJoypadStickAxis(0, 2).IsNull());
       EXPECT_EQ(o.GetJoypadIRPoint(0, 0, 4).z, -1.0f);
       EXPECT_EQ(o.GetJoypadIRPoint(0, 0, 255).z, -1.0f);
       // A mouse button past the set's bits changes nothing and holds the frame's share like any other.
       o.ExternalSetMouseButtonState(40, true);
       o.ExternalSetMousePos(Vector2(0.5f, 0.5f));
       o.Update();
       EXPECT_FALSE(o.IsMouseLButtonDown() || o.IsMouseRButtonDown() || o.IsMouseMButtonDown());
       // The change of button 40 used up this frame, so the move queued behind it has not been
       // taken and the pointer is still at its start.
       ExpectPos(o, 0.0f, 0.0f);
     }},
};

// The trace adds the case's name to each failure, including those reported from inside ExpectPos.
TEST(INPDeviceTest, EdgeCasesOfTheState) {
  for (StateCase const& oCase : kStateCases) {
    SCOPED_TRACE(oCase.pName);
    INPDevice oDevice;
    // The constructor alone makes the device ready; no further call is needed.
    EXPECT_TRUE(oDevice.IsInitialized());
    oCase.fCheck(oDevice);
  }
}

}  // namespace
