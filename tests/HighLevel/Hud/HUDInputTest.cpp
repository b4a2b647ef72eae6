// HUD input routing in a running game, driven by SDL events pushed into the window of the engine's
// graphics device (under xvfb-run): a template saved by the engine and packed is instantiated in the
// current user's tree; clicks, Return, typing (every character key's byte in an ASCII box), a slider
// drag and a modal element act on it, and the user's AI models get their input handlers,
// automatically or through a forwarding mapping.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDInputTesting.h"
#include "Support/TexturedQuad.h"

namespace Veldra::EngineCore {
namespace {

using HUDInputTest = HUDInputTesting::HUDInputTest;

TEST_F(HUDInputTest, AClickRunsOnClickThenOnClickedAndReturnClicksTheFocusedButton) {
  ASSERT_NE(Element("ok"), nullptr);
  PushMotion(-0.5f, 0.5f);
  Frames(1);
  PushButton(true, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "click") << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), Element("ok"));
  EXPECT_TRUE(Logged("Tester onMouseButtonDown 0 -0.5 0.5")) << Log();
  PushButton(false, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "clicked");
  // The label's background went from blue to green (the device doubles colours).
  EXPECT_TRUE(Testing::NearColour(PixelAt(0.5f, 0.5f), 0x00FF00u, 24)) << std::hex << PixelAt(0.5f, 0.5f);

  Element("status")->SetText(String("waiting"));
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
  Frames(1);
  EXPECT_EQ(Text("status"), "clicked") << "Return clicks the focused button";
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
  Frames(1);
}

// At a low frame rate a quick click falls between two frames whole: the button still gets its press
// and its release, and the AI both handlers, in that order.
TEST_F(HUDInputTest, AClickWithinOneFrameIsAClick) {
  PushMotion(-0.5f, 0.5f);
  PushButton(true, -0.5f, 0.5f);
  PushButton(false, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "clicked") << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), Element("ok"));
  EXPECT_EQ(pTree->GetPressedElement(), nullptr);
  std::vector<std::string> const aExpected = {"onMouseMove", "onMouseButtonDown 0 -0.5 0.5",
                                              "onMouseButtonUp 0 -0.5 0.5"};
  EXPECT_EQ(Handled("Tester"), aExpected) << Log();
  EXPECT_TRUE(Testing::NearColour(PixelAt(0.5f, 0.5f), 0x00FF00u, 24)) << std::hex << PixelAt(0.5f, 0.5f);

  // A press and release beside the button, then one on it: the default action for the first, a click
  // for the second, all in one frame.
  pTree->SetDefaultOnClickAction(pTree->GetActionFromTag("ui.default"));
  Element("status")->SetText(String(""));
  KernelTesting::gMessages.clear();
  PushButton(true, 0.0f, 0.75f);
  PushButton(false, 0.0f, 0.75f);
  PushButton(true, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "click") << Log();
  std::vector<std::string> const aBoth = {"onMouseMove", "onMouseButtonDown 0 0 0.75", "onMouseButtonUp 0 0 0.75",
                                          "onMouseMove", "onMouseButtonDown 0 -0.5 0.5"};
  EXPECT_EQ(Handled("Tester"), aBoth) << Log();
  PushButton(false, -0.5f, 0.5f);
  Frames(1);
  EXPECT_EQ(Text("status"), "clicked") << Log();
}

// Keys pressed and released between two frames, several at once: every edge reaches the handlers in
// the next frame, in the order it came; and the text typed goes into the box that the click before it
// (in the same frame) focused.
TEST_F(HUDInputTest, EveryKeyAndButtonOfAFrameReachesTheHandlersInOrder) {
  PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, true, " ");
  PushKey(SDL_SCANCODE_SPACE, SDLK_SPACE, false);
  Frames(1);
  EXPECT_EQ(Handled("Tester"), (std::vector<std::string>{"onKeyboardKeyDown 36", "onKeyboardKeyUp 36"})) << Log();
  EXPECT_TRUE(Logged("Other onKeyboardKeyDown 36")) << Log();

  KernelTesting::gMessages.clear();
  PushKey(SDL_SCANCODE_A, SDLK_a, true, "a");
  PushKey(SDL_SCANCODE_B, SDLK_b, true, "b");
  PushKey(SDL_SCANCODE_A, SDLK_a, false);
  PushMotion(-0.5f, 0.0f);
  PushButton(true, -0.5f, 0.0f);
  PushButton(false, -0.5f, 0.0f);
  PushKey(SDL_SCANCODE_C, SDLK_c, true, "c");
  PushKey(SDL_SCANCODE_B, SDLK_b, false);
  PushKey(SDL_SCANCODE_C, SDLK_c, false);
  PushKey(SDL_SCANCODE_A, SDLK_a, true, "a");
  PushKey(SDL_SCANCODE_A, SDLK_a, false);
  Frames(1);
  std::vector<std::string> const aExpected = {
      "onKeyboardKeyDown 0", "onKeyboardKeyDown 1", "onKeyboardKeyUp 0",
      "onMouseMove", "onMouseButtonDown 0 -0.5 0", "onMouseButtonUp 0 -0.5 0",
      "onKeyboardKeyDown 2", "onKeyboardKeyUp 1", "onKeyboardKeyUp 2",
      "onKeyboardKeyDown 0", "onKeyboardKeyUp 0",
  };
  EXPECT_EQ(Handled("Tester"), aExpected) << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), Element("ascii"));
  EXPECT_EQ(Text("ascii"), "ca") << "only what was typed once the box had the focus";
  // Nothing is left over for the next frame.
  KernelTesting::gMessages.clear();
  Frames(2);
  EXPECT_TRUE(Handled("Tester").empty()) << Log();
}

TEST_F(HUDInputTest, TypingFillsTheFocusedEditBoxByItsEncoding) {
  Click(-0.5f, 0.0f);
  ASSERT_EQ(pTree->GetFocusedElement(), Element("ascii"));
  PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true);
  Frames(1);
  Type(SDL_SCANCODE_A, SDLK_a, "A");
  PushKey(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false);
  Frames(1);
  Type(SDL_SCANCODE_B, SDLK_b, "b");
  EXPECT_EQ(Text("ascii"), "Ab");

  Click(0.5f, 0.0f);
  ASSERT_EQ(pTree->GetFocusedElement(), Element("utf"));
  Type(SDL_SCANCODE_E, SDLK_e, "\xC3\xA9");
  EXPECT_EQ(Text("utf"), "\xC3\xA9");
  Type(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, nullptr);
  EXPECT_EQ(Text("utf"), "") << "Backspace takes the whole sequence";
  EXPECT_EQ(Text("ascii"), "Ab");
}

// The keys named by a character, 77 to 111 and 114, each type one byte into an ASCII box: the
// character itself, or its Windows-1252 byte for the euro sign and the accented letters (typed
// here as the UTF-8 text a layout gives).
TEST_F(HUDInputTest, EveryCharacterKeyTypesItsOwnByteIntoAnAsciiBox) {
  Click(-0.5f, 0.0f);
  ASSERT_EQ(pTree->GetFocusedElement(), Element("ascii"));
  struct {
    char const* pTyped;
    unsigned char iByte;
  } const aKeys[] = {
      {",", 0x2C}, {"!", 0x21}, {":", 0x3A}, {";", 0x3B}, {"<", 0x3C}, {"=", 0x3D}, {">", 0x3E},
      {"?", 0x3F}, {"@", 0x40}, {"[", 0x5B}, {"]", 0x5D}, {"{", 0x7B}, {"}", 0x7D}, {"(", 0x28},
      {")", 0x29}, {"_", 0x5F}, {".", 0x2E}, {"#", 0x23}, {"/", 0x2F}, {"\\", 0x5C}, {"$", 0x24},
      {"\xE2\x82\xAC", 0x80}, {"&", 0x26}, {"-", 0x2D}, {"+", 0x2B}, {"*", 0x2A}, {"'", 0x27},
      {"`", 0x60}, {"\"", 0x22}, {"|", 0x7C}, {"\xC3\xA8", 0xE8}, {"\xC3\xA9", 0xE9},
      {"\xC3\xA0", 0xE0}, {"\xC3\xA7", 0xE7}, {"\xC3\xB9", 0xF9}, {"%", 0x25},
  };
  std::string sExpected;
  for (auto const& oKey : aKeys) {
    SCOPED_TRACE(oKey.pTyped);
    Type(SDL_SCANCODE_SLASH, SDLK_SLASH, oKey.pTyped);
    sExpected += static_cast<char>(oKey.iByte);
    ASSERT_EQ(Text("ascii"), sExpected);
  }
}

TEST_F(HUDInputTest, DraggingTheSliderFollowsTheCursorAndEndsOffIt) {
  HUDElement* pSlider = Element("slide");
  // Beside the thumb (which stands at the start): the value jumps to the cursor.
  PushMotion(-0.2f, -0.5f);
  Frames(1);
  PushButton(true, -0.2f, -0.5f);
  Frames(1);
  short const iPressed = pSlider->SliderGetValue();
  EXPECT_GT(iPressed, 5);
  EXPECT_LT(iPressed, 40);
  PushMotion(0.3f, -0.5f);
  Frames(1);
  short const iDragged = pSlider->SliderGetValue();
  EXPECT_GT(iDragged, 60);
  EXPECT_LT(iDragged, 95);
  PushMotion(0.3f, 0.9f);  // off the slider, still held: the drag goes on
  Frames(1);
  EXPECT_EQ(pSlider->SliderGetValue(), iDragged);
  PushMotion(0.9f, 0.9f);
  Frames(1);
  EXPECT_EQ(pSlider->SliderGetValue(), 100);
  PushButton(false, 0.9f, 0.9f);
  Frames(1);
  PushMotion(-0.9f, -0.5f);
  Frames(1);
  EXPECT_EQ(pSlider->SliderGetValue(), 100) << "released: the drag is over";
}

TEST_F(HUDInputTest, APressOutsideTheModalElementRunsTheDefaultOnClickAction) {
  pTree->SetDefaultOnClickAction(pTree->GetActionFromTag("ui.default"));
  // The label is hit but takes no focus: the press is the tree's.
  Click(0.5f, 0.5f);
  EXPECT_EQ(Text("status"), "default") << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr);
  Element("status")->SetText(String(""));
  ASSERT_TRUE(pTree->EnterModalLoop(Element("slide")));
  Click(-0.5f, 0.5f);
  EXPECT_EQ(Text("status"), "default") << Log();
  EXPECT_EQ(pTree->GetFocusedElement(), nullptr);
}

TEST_F(HUDInputTest, KeysReachEveryModelUntilAMappingSendsThemToOne) {
  Type(SDL_SCANCODE_SPACE, SDLK_SPACE, " ");
  EXPECT_TRUE(Logged("Tester onKeyboardKeyDown 36")) << Log();
  EXPECT_TRUE(Logged("Other onKeyboardKeyDown 36")) << Log();
  KernelTesting::gMessages.clear();
  pTree->ForwardInputEvent(HUDTree::kEventTypeKeyboardKeyDown, INPDevice::kKeySpace, HUDTree::kCurrentUser, String("Tester"));
  Type(SDL_SCANCODE_SPACE, SDLK_SPACE, " ");
  Type(SDL_SCANCODE_Z, SDLK_z, "z");
  EXPECT_TRUE(Logged("Tester onKeyboardKeyDown 36")) << Log();
  EXPECT_FALSE(Logged("Other onKeyboardKeyDown")) << Log();
  EXPECT_FALSE(Logged("Tester onKeyboardKeyDown 25")) << "no mapping for Z";
}

TEST_F(HUDInputTest, AScriptPlacingTheCursorCausesNoMouseMove) {
  PushMotion(-0.2f, -0.2f);
  Frames(2);
  EXPECT_TRUE(Logged("Tester onMouseMove")) << Log();
  KernelTesting::gMessages.clear();
  ASSERT_TRUE(pTree->CallActionWithTag("ui.warp"));
  Frames(3);
  EXPECT_FALSE(Logged("Tester onMouseMove")) << Log();
  EXPECT_NEAR(pTree->GetCursorPosition().x, 0.5f, 0.02f);
}

// The pointer's runtime values as an action reads them: the first button's press point times 1000,
// the cursor as it stands, in the HUD frame.
TEST_F(HUDInputTest, PointerRuntimeValuesReadThePressTimesAThousandAndTheCursorAsItIs) {
  PushMotion(0.5f, -0.25f);
  Frames(1);
  Press(true);
  Press(false);
  MoveTo(-0.5f, 0.5f);
  Vector2 const vPress = pTree->GetButtonPressPosition(0);
  Vector2 const vCursor = pTree->GetCursorPosition();
  ASSERT_NEAR(vPress.x, 0.5f, 0.02f);
  ASSERT_NEAR(vPress.y, -0.25f, 0.02f);
  ASSERT_NEAR(vCursor.x, -0.5f, 0.02f);
  ASSERT_NEAR(vCursor.y, 0.5f, 0.02f);
  HUDAction* pTarget = pTree->CreateAction(nullptr);
  HUDAction* pCaller = pTree->CreateAction(nullptr);
  ASSERT_TRUE(pTarget && pCaller);
  pCaller->BeginCommand(HUDAction::kCommandTypeCallAction);
  pCaller->PushCommandArgument(HUDAction::kArgumentTypePointer, reinterpret_cast<std::uintptr_t>(pTarget));
  pCaller->PushCommandArgument(HUDAction::kArgumentTypeBoolean, 0);
  for (unsigned char i : {HUDAction::kRuntimeValueLastClickedScreenPointX, HUDAction::kRuntimeValueLastClickedScreenPointY,
                          HUDAction::kRuntimeValueCurrentCursorScreenPointX,
                          HUDAction::kRuntimeValueCurrentCursorScreenPointY}) {
    pCaller->PushCommandRuntimeArgument(i);
  }
  pCaller->EndCommand();
  pCaller->RunOneFrame(0.0f);
  ASSERT_EQ(pTarget->GetCallArgumentCount(), 4);
  EXPECT_FLOAT_EQ(pTarget->CallArgumentGet_Number(0), vPress.x * 1000.0f);
  EXPECT_FLOAT_EQ(pTarget->CallArgumentGet_Number(1), vPress.y * 1000.0f);
  EXPECT_FLOAT_EQ(pTarget->CallArgumentGet_Number(2), vCursor.x);
  EXPECT_FLOAT_EQ(pTarget->CallArgumentGet_Number(3), vCursor.y);
}
}  // namespace
}  // namespace Veldra::EngineCore
