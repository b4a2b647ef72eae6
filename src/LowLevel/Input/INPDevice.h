#pragma once
// The engine's one input device: the state the HUD and the scripts read each frame (mouse, a virtual
// mouse scripts can drive, the keyboard's event queue and key-down test, up to four joypads, a table
// of touches), assembled once per game frame by Update from what the host injected and what the
// system reported. INPDevice.cpp holds the state and the order of a frame; INPDevice_System.cpp,
// INPDevice_Window.cpp, INPDevice_Keyboard.cpp and INPDevice_Joypad.cpp read the window's keyboard and
// mouse and the joysticks through SDL (src/Platform/), and a Wiimote as joypad 0 (INPWiimote.h).
//
// The window's input of a frame is also kept as it came, so that a reader who needs every edge in its
// order (the HUD's routing) can go through the frame again in steps, each ending at one press, release
// or wheel turn: see BeginInputSteps.
//
// Positions are normalised window coordinates: x from -1 at the left edge to +1 at the right, y from
// +1 at the top to -1 at the bottom. Main thread only.

#include "LowLevel/Core/Queue.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "Platform/SDLInput.h"
#include "Platform/SDLJoystick.h"

namespace Veldra::EngineCore {

class INPDevice {
public:
  enum Key : unsigned char {
    kKeyA = 0,  // the letters A to Z are 0 to 25
    kKeyZ = 25,
    kKeyLControl = 26, kKeyRControl, kKeyLShift, kKeyRShift,
    kKeyUp = 30, kKeyDown, kKeyRight, kKeyLeft,
    kKeyEscape = 34, kKeyReturn, kKeySpace,
    kKeyPageUp = 37, kKeyPageDown, kKeyHome, kKeyEnd, kKeyInsert, kKeyDelete,
    kKeyTab = 43,
    kKeyF1 = 44,  // F1 to F12 are 44 to 55
    kKeyF12 = 55,
    kKey0 = 56,  // the main keyboard's digits are 56 to 65
    kKey9 = 65,
    kKeyNumpad0 = 66,  // the keypad's digits are 66 to 75
    kKeyNumpad9 = 75,
    kKeyBackspace = 76,
    // 77 to 111 and 114: keys named by the character they type (see INPDevice_Keyboard.cpp).
    kKeyComma = 77, kKeyExclamation, kKeyColon, kKeySemicolon, kKeyLess, kKeyEquals, kKeyGreater,
    kKeyQuestion, kKeyAt, kKeyLeftBracket, kKeyRightBracket, kKeyLeftBrace, kKeyRightBrace,
    kKeyLeftParenthesis, kKeyRightParenthesis, kKeyUnderscore, kKeyPeriod, kKeyHash, kKeySlash,
    kKeyBackslash, kKeyDollar, kKeyEuro, kKeyAmpersand, kKeyMinus, kKeyPlus, kKeyAsterisk,
    kKeyApostrophe, kKeyGrave, kKeyQuote, kKeyBar, kKeyEGrave, kKeyEAcute, kKeyAGrave, kKeyCCedilla,
    kKeyUGrave = 111,
    kKeyLAlt = 112, kKeyRAlt, kKeyPercent,
    kKeyNone = 255,  // 115 to 255 name no key
  };

  enum JoypadType : unsigned char { kJoypadTypeNone = 0, kJoypadTypeStandard = 1, kJoypadTypeWiimote = 2 };

  struct KeyboardEvent {
    unsigned short iCharacter;  // UTF-16 character the key produced, 0 when none
    unsigned char iKey;         // a Key, 255 when the key has no code
    unsigned char iDown;        // 0x80 pressed, 0 released
  };

  struct MouseEvent {
    enum Kind : unsigned char { kMove = 0, kButtonDown = 1, kButtonUp = 2, kWheel = 3 };
    unsigned char iKind;
    unsigned char iButton;  // bit number 0 to 2 (kinds 1 and 2)
    float fValue0;          // x of a move
    float fValue1;          // y of a move, delta of a wheel turn
  };

  struct Touch {
    unsigned char iValue;   // non-zero while the touch is active
    unsigned char iValue2;  // kept for the host, read by nobody
    float x, y;
  };

  struct Caps {};

  static constexpr unsigned int kJoypadCount = 4;
  static constexpr unsigned int kTouchCount = 8;
  static constexpr unsigned int kQueueCapacity = 64;

  // Clears every field, makes both 64-event queues and runs Init.
  INPDevice();
  // Shutdown when initialised.
  ~INPDevice();
  INPDevice(INPDevice const&) = delete;
  INPDevice& operator=(INPDevice const&) = delete;

  // Life cycle and window. Init empties the joypad slots once; it always answers true: the joysticks'
  // support starts only when joypads are handled. Shutdown closes every device and answers true; a
  // second one closes nothing twice.
  bool Init();
  bool Shutdown();
  bool IsInitialized() const { return bInitialized; }
  // The SDL_Window whose input counts, null for none; the window must outlive its handling.
  void SetWindow(void* pWindow);
  void* GetWindow() const { return oSystem.GetWindow(); }
  void SetWindowRect(unsigned short, unsigned short, unsigned short, unsigned short) {}
  // Recorded for the host; the device's own focus flag stays true and input follows SDL's keyboard
  // focus.
  void SetFocus(bool bFocus) { bHostFocus = bFocus; }
  bool HasFocus() const { return bHasFocus; }
  // Degrees: 0, 90, -90 or 180; injected and set positions turn with it.
  void SetViewportRotation(short iDegrees) { iViewportRotation = iDegrees; }
  short GetViewportRotation() const { return iViewportRotation; }
  Caps const& GetCaps() const { return oCaps; }
  // Empties the keyboard event queue; answers false.
  bool Reset();

  // Handling. Keyboard and mouse need a window first (without one they count as handled and deliver
  // no events); joypads answer false without a window or without SDL's joystick support.
  bool EnableKeyboardHandling();
  void DisableKeyboardHandling();
  bool EnableMouseHandling();
  void DisableMouseHandling();
  bool EnableJoypadHandling();
  void DisableJoypadHandling();
  bool EnableMultiTouchHandling() { return false; }
  void DisableMultiTouchHandling() {}
  bool EnableVirtualMouseHandling();
  void DisableVirtualMouseHandling() { bVirtualMouseHandled = false; }
  void EnableKeyboardEventQueueHandling() { bKeyboardEventQueueHandled = true; }
  void DisableKeyboardEventQueueHandling() { bKeyboardEventQueueHandled = false; }
  bool IsMouseHandled() const { return bMouseHandled; }
  bool IsKeyboardHandled() const { return bKeyboardHandled; }
  bool IsKeyboardEventQueueHandled() const { return bKeyboardEventQueueHandled; }
  bool IsJoypadHandled() const { return bJoypadHandled; }
  bool IsMultiTouchHandled() const { return bMultiTouchHandled; }
  bool IsVirtualMouseHandled() const { return bVirtualMouseHandled; }

  // One game frame of input: wheel flags cleared, the system read, then the injected mouse events
  // applied up to and including the first button change. The state answered afterwards is the one
  // at the end of the frame's window input.
  void Update();

  // The frame's window input in steps, for the one reader per frame that wants each key, button and
  // wheel edge on its own and in order. BeginInputSteps answers the count of steps (0 when the frame
  // brought no window input, and for a second call in the same frame: nothing changes then); when
  // there are some, the keyboard, pointer and wheel state go back to where the frame began and the
  // window's keyboard events of the frame leave the queue. Each NextInputStep then applies the
  // frame's window input up to and including its next press, release or wheel turn (moves before
  // it included): the state reads as it was just after that edge, the wheel flags tell that step's
  // turn only, and the keyboard event it made, if any, is queued. After the last step the state is
  // the frame's end state again.
  unsigned int BeginInputSteps();
  void NextInputStep();

  // Mouse: the virtual mouse's values while it is handled.
  Vector2 GetMousePos() const { return bVirtualMouseHandled ? vVirtualMousePos : vMousePos; }
  bool IsMouseLButtonDown() const { return (MouseButtons() & 1) != 0; }
  bool IsMouseRButtonDown() const { return (MouseButtons() & 2) != 0; }
  bool IsMouseMButtonDown() const { return (MouseButtons() & 4) != 0; }
  bool IsMouseWheelUp() const { return bMouseHasWheel && bWheelUp; }
  bool IsMouseWheelDown() const { return bMouseHasWheel && bWheelDown; }
  bool IsMousePosInsideWindow() const { return bVirtualMouseHandled || bMouseInsideWindow; }
  // Moves the pointer (mouse handled, window focused) and takes the position at once.
  void SetMousePos(Vector2 const& vPosition);
  void SetVirtualMousePos(Vector2 const& vPosition) { vVirtualMousePos = vPosition; }
  // Buttons past bit 7 change nothing.
  void SetVirtualMouseButtonState(unsigned char iButton, bool bDown);
  // Injection from a host; queued and applied by Update. Nothing is queued into a full queue.
  void ExternalSetMousePos(Vector2 const& vPosition);
  void ExternalSetMouseButtonState(unsigned char iButton, bool bDown);
  void ExternalSetMouseWheelDelta(float fDelta);
  void ExternalSetMouseInsideWindow(bool bInside) { bMouseInsideWindow = bInside; }

  // Keyboard.
  bool IsKeyDown(unsigned char iKey) const;
  // False for null or a full queue, else queues a copy.
  bool PushKeyboardEvent(KeyboardEvent const* pEvent);
  // The oldest event, moved into a field that stays valid until the next call; null while queue
  // handling is off or the queue is empty.
  KeyboardEvent const* PeekNextKeyboardEvent();
  void ClearKeyboardEventQueue() { oKeyboardEvents.Empty(); }
  void ExternalSetKeyState(unsigned char iKey, bool bDown) { aKeyStates[iKey] = bDown ? 0x80 : 0; }
  void ExternalSetKeyState(unsigned short, char const*, bool) {}

  // Joypads 0 to 3. Out-of-range joypads, buttons and points answer neutral values.
  bool IsJoypadButtonDown(unsigned char iJoypad, unsigned char iButton) const;
  // Stick 0 for 0, stick 1 for any other number.
  Vector2 GetJoypadStickAxis(unsigned char iJoypad, unsigned char iStick) const;
  // Motion axis 0 for 0, 1 for any other value; (0, 0, 1) at rest.
  Vector3 GetJoypadAxis(unsigned char iJoypad, unsigned char iAxis) const;
  // Infrared point 0 to 3 as (x, y, size); size -1 means none.
  Vector3 GetJoypadIRPoint(unsigned char iJoypad, unsigned char iIgnored, unsigned char iPoint) const;
  unsigned char GetJoypadType(unsigned char iJoypad) const;
  // False when the joypad cannot rumble; a new magnitude is sent at the next Update.
  bool SetForceFeedbackMagnitude(unsigned char iJoypad, float fMagnitude);
  // The motion and infrared sensors of a Wiimote in joypad 0 while joypads are handled; nothing for
  // any other joypad.
  void EnableJoypadMotionSensors(unsigned char iJoypad, bool bEnable);
  void EnableJoypadIRMotionSensors(unsigned char iJoypad, bool bEnable);
  void ExternalSetJoypadAxis(unsigned char, unsigned char, Vector3 const&) {}

  // Touches 0 to 7; past them a zero record, and setting changes nothing.
  Touch const* GetTouchAt(unsigned char iIndex) const;
  void ExternalSetTouchState(unsigned char iIndex, unsigned char iValue2, unsigned char iValue, Vector2 const& vPosition);

private:
  friend struct INPDeviceTestAccess;

  struct ForceFeedback {
    bool bAvailable;
    float fMagnitude;
    bool bChanged;
  };

  // One joypad as the system reported it last frame.
  struct JoypadSlot {
    Platform::SDLJoystick oDevice;
    unsigned int iAxesMask;  // bit 0x1 X, 0x2 Y, 0x4 Z, 0x8 Rx, 0x10 Ry, 0x20 Rz, 0x40 slider
    Vector2 vStick0, vStick1;
    unsigned short iButtons;
    Vector3 vMotion0, vMotion1;
    Vector3 aIRPoints[4];
  };

  // One item of the window's input of a frame, and the keyboard event it made when it made one.
  struct WindowInput {
    Platform::SDLInput::Item oItem;
    KeyboardEvent oEvent;
    bool bEvent;
  };
  // The window half of the state, as a frame's steps go back to it and forward again.
  struct WindowState {
    bool aScanCodeDown[256];
    unsigned char iMouseButtons;
    Vector2 vMousePos;
    bool bMouseInsideWindow;
  };

  unsigned char MouseButtons() const { return bVirtualMouseHandled ? iVirtualMouseButtons : iMouseButtons; }
  Vector2 Rotate(Vector2 const& v) const;
  void ApplyMouseEvents();
  static void ResetSlot(JoypadSlot& oSlot);

  // The system half.
  void Update_SystemSpecific();
  void UpdateJoypads();
  // Slot 0 from the Wiimote's published values, and its rumble.
  void UpdateWiimote();
  // Takes the window's input since the last frame and applies all of it.
  void UpdateWindowInput();
  // Applies one item; true when it ends a step (a key, a button, a wheel turn, the focus lost).
  bool ApplyWindowInput(WindowInput const& oInput, bool bFocus);
  void SaveWindowState(WindowState& oState) const;
  void LoadWindowState(WindowState const& oState);
  // The window's keyboard, pointer and buttons forgotten (a new window).
  void ForgetWindowState();
  unsigned char GetModifiers() const;
  bool ConnectWiimote();
  bool IsWiimoteConnected() const;
  // The scan-code translation: false when the item makes no event.
  bool TranslateKeyItem(Platform::SDLInput::KeyItem const& oItem, KeyboardEvent& oEvent);

  Caps oCaps;
  bool bInitialized;
  bool bMouseHandled;
  bool bKeyboardHandled;
  bool bKeyboardEventQueueHandled;
  bool bJoypadHandled;
  bool bMultiTouchHandled;
  bool bVirtualMouseHandled;
  bool bMouseInsideWindow;
  bool bHasFocus;
  bool bHostFocus;
  bool bMouseHasWheel;
  bool bWheelUp, bWheelDown;
  Touch aTouches[kTouchCount];
  ForceFeedback aForceFeedback[kJoypadCount];
  unsigned char aKeyStates[256];
  Queue<KeyboardEvent> oKeyboardEvents;
  KeyboardEvent oCurrentKeyboardEvent;
  short iViewportRotation;  // degrees
  Vector2 vMousePos, vVirtualMousePos;
  unsigned char iMouseButtons, iVirtualMouseButtons;  // bit 0 left, 1 right, 2 middle
  Queue<MouseEvent> oMouseEvents;

  // The system half: the window's keyboard and mouse, the joysticks (and the Wiimote in slot 0, whose
  // slot then holds no joystick).
  Platform::SDLInput oSystem;
  bool bJoysticksStarted;
  JoypadSlot aSlots[kJoypadCount];
  // By scan code: the key and character its last press made (for its release) and the modifiers it
  // was made with (for IsKeyDown); 255 and 0 when the press made no event.
  unsigned char aScanCodeKeys[256];
  unsigned short aScanCodeCharacters[256];
  unsigned char aScanCodeModifiers[256];
  // By scan code: down as of the window input applied so far.
  bool aScanCodeDown[256];
  // The frame's window input and where its steps stand.
  WindowInput aWindowInput[Platform::SDLInput::kMaxItems];
  unsigned int iWindowInputCount;
  unsigned int iWindowInputNext;
  unsigned int iWindowEventsQueued;  // keyboard events the frame's window input put in the queue
  bool bWindowStepsReady;            // Update took input that no steps have gone through yet
  WindowState oFrameStart, oFrameEnd;
};

}  // namespace Veldra::EngineCore
