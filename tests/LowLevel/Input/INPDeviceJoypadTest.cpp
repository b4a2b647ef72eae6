// Joypads read from SDL's virtual joysticks: axes into sticks, buttons, the four slots, rumble.

#include "LowLevel/Input/INPDevice.h"

#include <gtest/gtest.h>

#include <vector>

#include "LowLevel/Core/Log.h"
#include "SDLTestWindow.h"
#include "Support/LogCapture.h"

using Veldra::EngineCore::INPDevice;
using Veldra::EngineCore::Log;
using Veldra::Testing::SDLTestWindow;

namespace {

// Drives the input device through SDL's virtual joysticks and checks what it reports back. A test
// attaches its joysticks, enables joypad handling, moves axes or buttons through the SDL handles,
// calls Update and then reads the device. Rumble travels the other way: a magnitude set on the
// device reaches RecordRumble, which writes it into the Rumbles handed over as user data. Log
// messages land in a list outside the fixture, so each set-up clears it before the test reads it.
struct Rumbles {
  int iCalls = 0;
  Uint16 iLow = 0, iHigh = 0;
};

// SDL calls this through the descriptor's Rumble pointer, so the signature and calling convention
// must match. Attach sets the user data in the same branch as this function, so the cast gets a
// real Rumbles. Returning 0 tells SDL that the rumble worked.
int SDLCALL RecordRumble(void* pUserData, Uint16 iLow, Uint16 iHigh) {
  Rumbles* pRumbles = static_cast<Rumbles*>(pUserData);
  ++pRumbles->iCalls;
  pRumbles->iLow = iLow;
  pRumbles->iHigh = iHigh;
  return 0;
}

class INPDeviceJoypadTest : public testing::Test {
protected:
  // A failed ASSERT here skips the test's body, but TearDown still runs.
  void SetUp() override {
    // SDL, like the classic joystick interface in the foreground, reads joysticks only while one of
    // the program's windows has the focus.
    ASSERT_TRUE(oWindow.Open());
    ASSERT_TRUE(oWindow.Focus());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    ASSERT_EQ(SDL_NumJoysticks(), 0) << "the tests number their own joysticks from 0";
    // The window has to be attached before joypad handling is enabled; without one the device
    // refuses with a warning.
    oDevice.SetWindow(oWindow.Get());
    Log::SetMessageCallback(Veldra::Testing::RecordMessage);
    // Messages left by an earlier test would upset the count of detected joypads.
    Veldra::Testing::gMessages.clear();
  }

  // The device shuts down first, while its joysticks still exist. Detaching index 0 until none is
  // left works because the remaining joysticks move down by one each time.
  void TearDown() override {
    oDevice.Shutdown();
    for (SDL_Joystick* pStick : aSticks) SDL_JoystickClose(pStick);
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    // The callback belongs to the log, not to the fixture, and would otherwise stay installed
    // after this test.
    Log::SetMessageCallback(nullptr);
  }

  // Attaches a virtual joystick and keeps a handle to move its axes and buttons.
  SDL_Joystick* Attach(SDL_JoystickType eType, int iAxes, Rumbles* pRumbles = nullptr) {
    SDL_VirtualJoystickDesc oDesc;
    // Zeroing leaves the callbacks not set below null, so SDL skips them instead of calling stray
    // pointers.
    SDL_zero(oDesc);
    oDesc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    oDesc.type = static_cast<Uint16>(eType);
    oDesc.naxes = static_cast<Uint16>(iAxes);
    oDesc.nbuttons = 16;
    oDesc.name = "virtual test pad";
    // Without a recorder the joystick has no rumble callback; the rumble test uses such a pad to
    // see a magnitude refused.
    if (pRumbles) {
      oDesc.userdata = pRumbles;
      oDesc.Rumble = RecordRumble;
    }
    int iIndex = SDL_JoystickAttachVirtualEx(&oDesc);
    // A fatal ASSERT can stand only in a function returning void, so failures here are EXPECTs.
    EXPECT_GE(iIndex, 0) << SDL_GetError();
    SDL_Joystick* pStick = SDL_JoystickOpen(iIndex);
    EXPECT_NE(pStick, nullptr) << SDL_GetError();
    // The list keeps the order of attachment, so aSticks[0] is the first pad a test attached.
    aSticks.push_back(pStick);
    return pStick;
  }

  // Members are destroyed in reverse order, so the device goes before the window it points to.
  SDLTestWindow oWindow;
  INPDevice oDevice;
  std::vector<SDL_Joystick*> aSticks;
};

struct StickCase {
  char const* pName;
  SDL_JoystickType eType;
  int iAxes;
  // One raw value for each axis, in SDL's order, over the range -32768 to 32767.
  std::vector<Sint16> aValues;
  // Expected x and y, with y negated so that up is positive: a raw Y of 32767 gives -1, and -16384
  // gives 0.5.
  float aStick0[2];
  float aStick1[2];
};

// SDL orders a plain joystick's axes X, Y, Z, Rx, Ry, Rz, slider; a game controller has X/Y and Z/Rz.
StickCase const kStickCases[] = {
    {"a game controller drives stick 1 from Z and the negated Rz", SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
     {16384, -16384, 32767, -32768, 0, 0}, {0.5f, 0.5f}, {1.0f, 1.0f}},
    {"axes X, Y, Z, Rx, Ry drive stick 1 from Rx and the negated Ry", SDL_JOYSTICK_TYPE_UNKNOWN, 5,
     {0, 32767, 100, -16384, 16384}, {0.0f, -1.0f}, {-0.5f, -0.5f}},
    {"seven axes drive stick 1 from Rz and the negated slider", SDL_JOYSTICK_TYPE_UNKNOWN, 7,
     {-32768, 0, 0, 0, 0, 16384, -32768}, {-1.0f, 0.0f}, {0.5f, 1.0f}},
    {"four axes leave stick 1 at rest", SDL_JOYSTICK_TYPE_UNKNOWN, 4, {0, 0, 32767, 32767}, {0.0f, 0.0f},
     {0.0f, 0.0f}},
};

TEST_F(INPDeviceJoypadTest, AxesDriveTheSticks) {
  for (StickCase const& oCase : kStickCases) {
    SCOPED_TRACE(oCase.pName);
    SDL_Joystick* pStick = Attach(oCase.eType, oCase.iAxes);
    // Enabled after the joystick is attached, since with none present the call returns false.
    ASSERT_TRUE(oDevice.EnableJoypadHandling());
    for (size_t i = 0; i < oCase.aValues.size(); ++i) SDL_JoystickSetVirtualAxis(pStick, int(i), oCase.aValues[i]);
    SDL_JoystickSetVirtualButton(pStick, 3, SDL_PRESSED);
    // The calls above change the virtual joystick; the device takes the new values over in Update.
    oDevice.Update();
    // Within the 1/1024 steps of the joystick's range.
    EXPECT_NEAR(oDevice.GetJoypadStickAxis(0, 0).x, oCase.aStick0[0], 0.002f);
    EXPECT_NEAR(oDevice.GetJoypadStickAxis(0, 0).y, oCase.aStick0[1], 0.002f);
    EXPECT_NEAR(oDevice.GetJoypadStickAxis(0, 1).x, oCase.aStick1[0], 0.002f);
    EXPECT_NEAR(oDevice.GetJoypadStickAxis(0, 1).y, oCase.aStick1[1], 0.002f);
    // Any stick number past 0 names the second stick.
    for (unsigned char iStick : {2, 255}) {
      // The cast prints the stick number as a number rather than as a character.
      EXPECT_NEAR(oDevice.GetJoypadStickAxis(0, iStick).x, oCase.aStick1[0], 0.002f) << int(iStick);
      EXPECT_NEAR(oDevice.GetJoypadStickAxis(0, iStick).y, oCase.aStick1[1], 0.002f) << int(iStick);
    }
    EXPECT_TRUE(oDevice.IsJoypadButtonDown(0, 3));
    EXPECT_FALSE(oDevice.IsJoypadButtonDown(0, 2));
    // A z of 1 is the axis at rest, the same answer a missing joypad gives.
    EXPECT_EQ(oDevice.GetJoypadAxis(0, 0).z, 1.0f);
    EXPECT_EQ(oDevice.GetJoypadType(0), INPDevice::kJoypadTypeStandard);
    oDevice.DisableJoypadHandling();
    EXPECT_EQ(oDevice.GetJoypadType(0), INPDevice::kJoypadTypeNone);
    EXPECT_TRUE(oDevice.GetJoypadStickAxis(0, 0).IsNull());
    // Closed by hand and dropped from the list so that TearDown does not close it again. Detaching
    // then frees index 0 for the next case.
    SDL_JoystickClose(pStick);
    aSticks.clear();
    SDL_JoystickDetachVirtual(0);
  }
}

TEST_F(INPDeviceJoypadTest, AFifthJoystickIsIgnored) {
  std::vector<SDL_Joystick*> aPads;
  for (int i = 0; i < 5; ++i) aPads.push_back(Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2));
  ASSERT_TRUE(oDevice.EnableJoypadHandling());
  // Enabling twice succeeds and detects nothing anew, as the count of four messages below shows.
  EXPECT_TRUE(oDevice.EnableJoypadHandling());
  for (unsigned char i = 0; i < 4; ++i) EXPECT_EQ(oDevice.GetJoypadType(i), INPDevice::kJoypadTypeStandard) << int(i);
  EXPECT_EQ(oDevice.GetJoypadType(4), INPDevice::kJoypadTypeNone);
  int iDetected = 0;
  // rfind from position 0 tests for the prefix, and the comparison adds 0 or 1.
  for (std::string const& s : Veldra::Testing::gMessages) iDetected += s.rfind("Joypad device ", 0) == 0;
  EXPECT_EQ(iDetected, 4);
  EXPECT_TRUE(Veldra::Testing::Contains(Veldra::Testing::gMessages, "Joypad device 3 detected : virtual test pad"));
  // Each joypad reads its own joystick.
  SDL_JoystickSetVirtualAxis(aPads[2], 0, 32767);
  // The fifth joystick moves as well, so a slot wrongly bound to it would read 1.
  SDL_JoystickSetVirtualAxis(aPads[4], 0, 32767);
  oDevice.Update();
  for (unsigned char i = 0; i < 4; ++i) EXPECT_EQ(oDevice.GetJoypadStickAxis(i, 0).x, i == 2 ? 1.0f : 0.0f) << int(i);
}

// Setting a magnitude stores it, and Update sends it if it differs from the last one sent. The
// recorder's count shows which updates reached the joystick.
TEST_F(INPDeviceJoypadTest, ANewMagnitudeRumblesOnceAtTheNextUpdate) {
  Rumbles oRumbles;
  Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, &oRumbles);
  Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 2);
  ASSERT_TRUE(oDevice.EnableJoypadHandling());
  EXPECT_FALSE(oDevice.SetForceFeedbackMagnitude(1, 0.6f));  // no rumble there

  EXPECT_TRUE(oDevice.SetForceFeedbackMagnitude(0, 0.6f));
  EXPECT_EQ(oRumbles.iCalls, 0);
  oDevice.Update();
  EXPECT_EQ(oRumbles.iCalls, 1);
  EXPECT_EQ(oRumbles.iLow, Uint16(0.6f * 65535.0f));
  EXPECT_EQ(oRumbles.iHigh, oRumbles.iLow);

  // SDL itself drops a repeat of the strength it sent last; the rumble is stopped behind the device's
  // back so that a second send of the same magnitude would reach the joystick.
  SDL_JoystickRumble(aSticks[0], 0, 0, 0);
  // The direct stop goes through the same recorder, so it counts as the second call.
  EXPECT_EQ(oRumbles.iCalls, 2);
  EXPECT_TRUE(oDevice.SetForceFeedbackMagnitude(0, 0.6f));
  oDevice.Update();
  EXPECT_EQ(oRumbles.iCalls, 2);

  // The sign is dropped and the size limited to 1, so -2 rumbles at full strength, 65535.
  EXPECT_TRUE(oDevice.SetForceFeedbackMagnitude(0, -2.0f));
  oDevice.Update();
  EXPECT_EQ(oRumbles.iCalls, 3);
  EXPECT_EQ(oRumbles.iLow, 65535);
  // Zero is a new magnitude too and is sent, which stops the rumble.
  EXPECT_TRUE(oDevice.SetForceFeedbackMagnitude(0, 0.0f));
  oDevice.Update();
  EXPECT_EQ(oRumbles.iCalls, 4);
  EXPECT_EQ(oRumbles.iLow, 0);
}

TEST_F(INPDeviceJoypadTest, NoJoystickNoJoypads) {
  EXPECT_FALSE(oDevice.EnableJoypadHandling());
  EXPECT_FALSE(oDevice.IsJoypadHandled());
  EXPECT_EQ(oDevice.GetJoypadType(0), INPDevice::kJoypadTypeNone);
  INPDevice oWithoutWindow;
  Log::SetWarningCallback(Veldra::Testing::RecordWarning);
  // SetUp clears the messages but not the warnings.
  Veldra::Testing::gWarnings.clear();
  EXPECT_FALSE(oWithoutWindow.EnableJoypadHandling());
  Log::SetWarningCallback(nullptr);
  EXPECT_TRUE(Veldra::Testing::Contains(Veldra::Testing::gWarnings, "window must be attached first"));
}

}  // namespace
