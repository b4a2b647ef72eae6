// The window's keyboard and mouse as the input device reads them, from SDL events pushed into the
// queue of a real window (under xvfb-run).

#include "LowLevel/Input/INPDevice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SDLTestWindow.h"

using Veldra::EngineCore::INPDevice;
using Veldra::EngineCore::Vector2;
using Veldra::Testing::SDLTestWindow;

namespace {

// Pushes keyboard, pointer and wheel events at a real SDL window and checks what the device makes
// of them. The fixture focuses the window, attaches it to the device and enables keyboard and
// mouse. Tests then push events, call Update to have them read, and look at the state or drain the
// key events with TakeEvents. Update leaves the state as it stands at the frame's end, while
// BeginInputSteps and NextInputStep replay the same frame one change at a time. Positions run from
// -1 to 1 across the client area, with y pointing up.
class INPDeviceWindowTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(oWindow.Open());
    // Without the focus the device drops keys, buttons and wheel turns, so nearly everything below
    // depends on this.
    ASSERT_TRUE(oWindow.Focus());
    oDevice.SetWindow(oWindow.Get());
    ASSERT_TRUE(oDevice.EnableKeyboardHandling());
    ASSERT_TRUE(oDevice.EnableMouseHandling());
    // Enabling the keyboard on a device with a window also switches the event queue on; TakeEvents
    // relies on it.
    ASSERT_TRUE(oDevice.IsKeyboardEventQueueHandled());
  }

  // Shuts the device down while the window is still open.
  void TearDown() override { oDevice.Shutdown(); }

  // Empties the queue in order. The loop ends because each peek moves on to the next event and the
  // last returns null; the events are copied so that the result does not depend on the queue's
  // storage.
  std::vector<INPDevice::KeyboardEvent> TakeEvents() {
    std::vector<INPDevice::KeyboardEvent> aEvents;
    while (INPDevice::KeyboardEvent const* pEvent = oDevice.PeekNextKeyboardEvent()) aEvents.push_back(*pEvent);
    return aEvents;
  }

  // Declared before the device so that it is destroyed after it.
  SDLTestWindow oWindow;
  INPDevice oDevice;
};

struct KeyPush {
  // The key's physical place, the same on each layout.
  SDL_Scancode eCode;
  // What the layout makes of that key: the key at Q's place is 'a' on a French keyboard.
  SDL_Keycode iSym;
  bool bDown;
  // The UTF-8 text the press types, or null when it types nothing.
  char const* pText;
  bool bRepeat;
};

struct KeyCase {
  char const* pName;
  std::vector<KeyPush> aPushes;
  // All the events the pushes should make, in order; an empty list means none at all.
  std::vector<INPDevice::KeyboardEvent> aExpected;
};

// Expected events read character, key code, then 0x80 for a press or 0 for a release. Typed text
// decides both character and code: the bytes C3 AA decode to 0x00EA, which still names the E key,
// while E2 82 AC decode to 0x20AC, the euro sign with a code of its own. A dead key makes no event
// by itself, neither for its press nor for its release. A release repeats the character its press
// typed, although it carries no text.
KeyCase const kKeyCases[] = {
    {"Home and right Control have fixed codes",
     {{SDL_SCANCODE_HOME, SDLK_HOME, true, nullptr, false},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, true, nullptr, false},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, false, nullptr, false}},
     {{0, INPDevice::kKeyHome, 0x80}, {0, INPDevice::kKeyRControl, 0x80}, {0, INPDevice::kKeyRControl, 0}}},
    {"the keypad's digits have fixed codes and characters",
     {{SDL_SCANCODE_KP_7, SDLK_KP_7, true, "7", false}, {SDL_SCANCODE_KP_0, SDLK_KP_0, true, "0", false}},
     {{'7', INPDevice::kKeyNumpad0 + 7, 0x80}, {'0', INPDevice::kKeyNumpad0, 0x80}}},
    {"the French ampersand key is the ampersand, press and release",
     {{SDL_SCANCODE_1, '&', true, "&", false}, {SDL_SCANCODE_1, '&', false, nullptr, false}},
     {{'&', INPDevice::kKeyAmpersand, 0x80}, {'&', INPDevice::kKeyAmpersand, 0}}},
    {"the same key on a US layout is the digit",
     {{SDL_SCANCODE_1, '1', true, "1", false}},
     {{'1', INPDevice::kKey0 + 1, 0x80}}},
    {"a letter follows the layout's key code",
     {{SDL_SCANCODE_Q, 'a', true, "a", false}, {SDL_SCANCODE_Q, 'a', false, nullptr, false}},
     {{'a', INPDevice::kKeyA, 0x80}, {'a', INPDevice::kKeyA, 0}}},
    {"a dead circumflex then E make one event",
     {{SDL_SCANCODE_LEFTBRACKET, SDLK_CARET, true, nullptr, false},
      {SDL_SCANCODE_LEFTBRACKET, SDLK_CARET, false, nullptr, false},
      {SDL_SCANCODE_E, 'e', true, "\xC3\xAA", false}},
     {{0x00EA, INPDevice::kKeyA + 4, 0x80}}},
    {"a shifted character names its key",
     {{SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true, nullptr, false}, {SDL_SCANCODE_1, '1', true, "!", false}},
     {{0, INPDevice::kKeyLShift, 0x80}, {'!', INPDevice::kKeyExclamation, 0x80}}},
    {"AltGr and E type the euro sign",
     {{SDL_SCANCODE_RALT, SDLK_RALT, true, nullptr, false}, {SDL_SCANCODE_E, 'e', true, "\xE2\x82\xAC", false}},
     {{0, INPDevice::kKeyRAlt, 0x80}, {0x20AC, INPDevice::kKeyEuro, 0x80}}},
    {"a character without a code has none",
     {{SDL_SCANCODE_GRAVE, 0xB2, true, "\xC2\xB2", false}},
     {{0x00B2, INPDevice::kKeyNone, 0x80}}},
    {"a held key's repeats make no event",
     {{SDL_SCANCODE_A, 'a', true, "a", false},
      {SDL_SCANCODE_A, 'a', true, "a", true},
      {SDL_SCANCODE_A, 'a', false, nullptr, false}},
     {{'a', INPDevice::kKeyA, 0x80}, {'a', INPDevice::kKeyA, 0}}},
    {"a key that types nothing and has no code makes no event",
     {{SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, true, nullptr, false},
      {SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY, true, nullptr, false}},
     {}},
};

TEST_F(INPDeviceWindowTest, KeysBecomeEvents) {
  for (KeyCase const& oCase : kKeyCases) {
    SCOPED_TRACE(oCase.pName);
    for (KeyPush const& oPush : oCase.aPushes) oWindow.PushKey(oPush.eCode, oPush.iSym, oPush.bDown, oPush.pText, oPush.bRepeat);
    // One Update reads all the case's pushes, so their events queue up together.
    oDevice.Update();
    std::vector<INPDevice::KeyboardEvent> const aEvents = TakeEvents();
    // Fatal, because the loop below indexes both lists by the same number.
    ASSERT_EQ(aEvents.size(), oCase.aExpected.size());
    for (size_t i = 0; i < aEvents.size(); ++i) {
      EXPECT_EQ(aEvents[i].iCharacter, oCase.aExpected[i].iCharacter) << i;
      EXPECT_EQ(aEvents[i].iKey, oCase.aExpected[i].iKey) << i;
      EXPECT_EQ(aEvents[i].iDown, oCase.aExpected[i].iDown) << i;
    }
    // Every key goes up again before the next case.
    for (KeyPush const& oPush : oCase.aPushes) oWindow.PushKey(oPush.eCode, oPush.iSym, false);
    oDevice.Update();
    // The releases just read have queued events of their own, which would otherwise head the next
    // case's list.
    oDevice.ClearKeyboardEventQueue();
  }
}

// A held key answers to the code of what it typed, not to its place on the keyboard.
TEST_F(INPDeviceWindowTest, AKeyIsDownAsItWasTyped) {
  oWindow.PushKey(SDL_SCANCODE_HOME, SDLK_HOME, true);
  oWindow.PushKey(SDL_SCANCODE_Q, 'a', true, "a");
  oWindow.PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true);
  oWindow.PushKey(SDL_SCANCODE_1, '1', true, "!");
  oWindow.PushKey(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, true);  // held, and named by no code
  oDevice.Update();
  // Caps Lock is held and has no code, yet asking for no code must not find it.
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyNone));
  EXPECT_TRUE(oDevice.IsKeyDown(INPDevice::kKeyHome));
  EXPECT_TRUE(oDevice.IsKeyDown(INPDevice::kKeyA));
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyA + 16));  // Q on this layout types an A
  EXPECT_TRUE(oDevice.IsKeyDown(INPDevice::kKeyExclamation));
  // The key that typed '!' is down as the exclamation mark and not as the digit 1 as well.
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKey0 + 1));
  EXPECT_FALSE(oDevice.IsKeyDown(200));
  // The exclamation mark needs the Shift it was typed with. Keys read as of the last frame.
  oWindow.PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false);
  // The release of Shift is pushed but not yet read, so the answer is still the last frame's.
  EXPECT_TRUE(oDevice.IsKeyDown(INPDevice::kKeyExclamation));
  oDevice.Update();
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyExclamation));
  oWindow.PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true);
  oDevice.Update();
  // Pressing Shift again is enough, since the 1 key has been held all along; no new text is
  // needed.
  EXPECT_TRUE(oDevice.IsKeyDown(INPDevice::kKeyExclamation));
  oWindow.PushKey(SDL_SCANCODE_1, '1', false);
  oWindow.PushKey(SDL_SCANCODE_HOME, SDLK_HOME, false);
  oWindow.PushKey(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, false);
  oDevice.Update();
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyExclamation));
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyHome));
  // A has not been released, so it is the disabling that makes it read as up.
  oDevice.DisableKeyboardHandling();
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyA));
}

// The client area is 320 x 240. Pixel (80, 60) becomes 80/160 - 1 = -0.5 across and 1 - 60/120 =
// 0.5 up.
TEST_F(INPDeviceWindowTest, TheMouseIsReadInTheClientArea) {
  oWindow.PushMotion(80, 60);
  oWindow.PushButton(SDL_BUTTON_LEFT, true, 80, 60);
  oWindow.PushButton(SDL_BUTTON_RIGHT, true, 80, 60);
  oWindow.PushWheel(1.0f);
  oDevice.Update();
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, -0.5f);
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().y, 0.5f);
  EXPECT_TRUE(oDevice.IsMousePosInsideWindow());
  EXPECT_TRUE(oDevice.IsMouseLButtonDown());
  EXPECT_TRUE(oDevice.IsMouseRButtonDown());
  EXPECT_FALSE(oDevice.IsMouseMButtonDown());
  EXPECT_TRUE(oDevice.IsMouseWheelUp());

  // No motion comes before this release, so the new position, (0.5, -0.5), is taken from the
  // button event itself.
  oWindow.PushButton(SDL_BUTTON_LEFT, false, 240, 180);
  // The sign gives the direction: positive is up, negative is down.
  oWindow.PushWheel(-2.0f);
  oDevice.Update();
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, 0.5f);
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().y, -0.5f);
  EXPECT_FALSE(oDevice.IsMouseLButtonDown());
  EXPECT_TRUE(oDevice.IsMouseRButtonDown());
  EXPECT_FALSE(oDevice.IsMouseWheelUp());
  EXPECT_TRUE(oDevice.IsMouseWheelDown());

  // A wheel turn lasts one frame; an Update without a new turn clears it.
  oDevice.Update();
  EXPECT_FALSE(oDevice.IsMouseWheelDown());
  oWindow.PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  oDevice.Update();
  EXPECT_FALSE(oDevice.IsMousePosInsideWindow());
  // Leaving the window changes the inside state but keeps the last position.
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, 0.5f);
}

// A frame's window input read whole shows its end; gone through in steps, each press, release and
// wheel turn in its order, with the pointer where it was and the key's event with its step.
TEST_F(INPDeviceWindowTest, AFramesInputGoesThroughOneEdgeAStep) {
  oWindow.PushKey(SDL_SCANCODE_A, 'a', true, "a");
  oWindow.PushMotion(80, 60);
  oWindow.PushButton(SDL_BUTTON_LEFT, true, 80, 60);
  oWindow.PushKey(SDL_SCANCODE_A, 'a', false);
  oWindow.PushButton(SDL_BUTTON_LEFT, false, 240, 180);
  oWindow.PushWheel(1.0f);
  oWindow.PushMotion(160, 120);
  oDevice.Update();
  // The key and the button both went down and up within the frame, so its end shows neither. The
  // wheel turn, which has no release, still shows.
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyA));
  EXPECT_FALSE(oDevice.IsMouseLButtonDown());
  EXPECT_TRUE(oDevice.IsMouseWheelUp());
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, 0.0f);

  // Seven events make six steps: the first motion is joined to the button press that follows it at
  // the same place, while the last motion, with nothing behind it, is a step of its own.
  ASSERT_EQ(oDevice.BeginInputSteps(), 6u);
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyA)) << "back to the frame's start";
  // The events queued by Update are gone as well; each one comes back with its own step, so none
  // is seen twice.
  EXPECT_EQ(oDevice.PeekNextKeyboardEvent(), nullptr);
  // The state expected after each step. The wheel shows in the fifth step alone, and the sixth
  // moves the pointer back to the centre.
  struct Step {
    bool bKeyA, bLeft, bWheel;
    float x;
    int iEvent;  // the key event the step queues: 1 a press, 0 a release, -1 none
  } const kSteps[] = {
      {true, false, false, 0.0f, 1},   {true, true, false, -0.5f, -1},  {false, true, false, -0.5f, 0},
      {false, false, false, 0.5f, -1}, {false, false, true, 0.5f, -1},  {false, false, false, 0.0f, -1},
  };
  for (Step const& o : kSteps) {
    // The pointer difference is the step's index, which names the failing step.
    SCOPED_TRACE(&o - kSteps);
    oDevice.NextInputStep();
    EXPECT_EQ(oDevice.IsKeyDown(INPDevice::kKeyA), o.bKeyA);
    EXPECT_EQ(oDevice.IsMouseLButtonDown(), o.bLeft);
    EXPECT_EQ(oDevice.IsMouseWheelUp(), o.bWheel);
    EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, o.x);
    std::vector<INPDevice::KeyboardEvent> const aEvents = TakeEvents();
    // Draining the queue at each step shows that a key event comes neither early nor late.
    ASSERT_EQ(aEvents.size(), o.iEvent < 0 ? 0u : 1u);
    if (o.iEvent >= 0) EXPECT_EQ(aEvents[0].iDown, o.iEvent ? 0x80 : 0);
  }
  EXPECT_EQ(oDevice.BeginInputSteps(), 0u) << "once a frame";
  oDevice.Update();
  EXPECT_EQ(oDevice.BeginInputSteps(), 0u) << "a frame without window input has no steps";
}

// The pointer is moved within the client area, as it is read: a position set is the position read
// back once the window's events have been pumped.
TEST_F(INPDeviceWindowTest, APositionSetIsThePositionRead) {
  struct Case {
    short iRotation;
    Vector2 vSet;
    // The position read back, turned with the viewport: at 90 degrees (0.5, 0.25) reads as (-0.25,
    // 0.5). Without rotation it equals the one set.
    Vector2 vRead;
  } const kCases[] = {
      {0, {0.5f, -0.5f}, {0.5f, -0.5f}},
      {0, {-1.0f, 1.0f}, {-1.0f, 1.0f}},
      {0, {0.25f, 0.75f}, {0.25f, 0.75f}},
      {90, {0.5f, 0.25f}, {-0.25f, 0.5f}},
  };
  for (Case const& oCase : kCases) {
    oDevice.SetViewportRotation(oCase.iRotation);
    oDevice.SetMousePos(oCase.vSet);
    // The new position can be read at once, before any event or Update.
    EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, oCase.vRead.x);
    EXPECT_FLOAT_EQ(oDevice.GetMousePos().y, oCase.vRead.y);
    // Moving the pointer goes through the window system, which reports it back later. Pumping for
    // about 100 ms lets that motion arrive so that the next Update reads it.
    for (int i = 0; i < 20; ++i) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    oDevice.Update();
    // One pixel of 320 x 240 is 2/320 wide and 2/240 high.
    EXPECT_NEAR(oDevice.GetMousePos().x, oCase.vRead.x, 2.0f / 320.0f) << oCase.vSet.x;
    EXPECT_NEAR(oDevice.GetMousePos().y, oCase.vRead.y, 2.0f / 240.0f) << oCase.vSet.y;
    // This holds for the corner (-1, 1) too.
    EXPECT_TRUE(oDevice.IsMousePosInsideWindow());
  }
}

// A second window takes the focus, then input is pushed at the first. Its keys, button and wheel
// are ignored, but the pointer's position is still followed.
TEST_F(INPDeviceWindowTest, WithoutFocusOnlyThePositionFollows) {
  SDLTestWindow oOther;
  ASSERT_TRUE(oOther.Open());
  ASSERT_TRUE(oOther.Focus());
  oWindow.PushKey(SDL_SCANCODE_HOME, SDLK_HOME, true);
  oWindow.PushKey(SDL_SCANCODE_A, 'a', true, "a");
  oWindow.PushMotion(80, 60);
  oWindow.PushButton(SDL_BUTTON_LEFT, true, 80, 60);
  oWindow.PushWheel(1.0f);
  oDevice.Update();
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_FALSE(oDevice.IsKeyDown(INPDevice::kKeyHome));
  EXPECT_FALSE(oDevice.IsMouseLButtonDown());
  EXPECT_FALSE(oDevice.IsMouseWheelUp());
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, -0.5f);
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().y, 0.5f);
  // A position set without focus moves nothing.
  oDevice.SetMousePos(Vector2(0.0f, 0.0f));
  // Still the -0.5 from the motion to pixel 80, not the 0 just asked for.
  EXPECT_FLOAT_EQ(oDevice.GetMousePos().x, -0.5f);
  oOther.Close();
}

// SDL events name the window they belong to, and the device takes those of its own. The key makes
// no event, and the motion does not count as a pointer inside this window.
TEST_F(INPDeviceWindowTest, AnotherWindowsEventsAreNotThisOnes) {
  SDLTestWindow oOther;
  ASSERT_TRUE(oOther.Open());
  oOther.PushKey(SDL_SCANCODE_HOME, SDLK_HOME, true);
  oOther.PushMotion(80, 60);
  oDevice.Update();
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_FALSE(oDevice.IsMousePosInsideWindow());
  oOther.Close();
}

}  // namespace
