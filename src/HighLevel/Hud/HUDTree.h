#pragma once
// One user's 2D interface tree, as far as the game runtime uses one today: a counted object that
// each game player owns and the rendering pass queues for drawing, and as much of the frame's input
// routing as needs no element: the keyboard's and the mouse's edges of the frame and the automatic
// messages to the user's AI. Its elements, templates, actions, timers, cursor, input-event mappings,
// joypads and touches come with the HUD subsystem.

#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class Game;
class GamePlayer;
class INPDevice;

class HUDTree : public RefCounter {
public:
  static constexpr unsigned int kKeyCount = 256;
  static constexpr unsigned int kButtonCount = 3;  // left, right, middle

  HUDTree();
  HUDTree(HUDTree const&) = delete;
  HUDTree& operator=(HUDTree const&) = delete;

  void Release() override;
  // Back to the state of a new run; nothing to reset yet.
  void Reset() {}
  // The frame's input routing, on the tree of the current user of the game whose frame runs: without
  // an initialised input device a warning and nothing else. The keyboard's keys and the mouse's
  // cursor, wheel and three buttons become this frame's edges (pressed, released, moved); then, with
  // a running game, the user's AI instances whose models handle them get, in this order,
  // "onMouseMove" (x, y, dx, dy, pick-ray origin x, y, z, direction x, y, z), "onMouseButtonDown" and
  // "onMouseButtonUp" (button, x, y, ray origin, ray direction) for buttons 0 to 2, "onMouseWheel"
  // (+1 or -1), then "onKeyboardKeyDown" and "onKeyboardKeyUp" (key code) for keys 0 to 255. The
  // cursor is in HUD space: -1 to 1 on both axes, y upwards.
  void UpdateFromInput();
  void SetCursorShape(unsigned int) {}
  void RunOneFrame(float) {}

  // The frame's state, as the routing left it.
  bool IsKeyDown(unsigned char iKey) const { return aKeyDown[iKey] != 0; }
  Vector2 const& GetCursorPosition() const { return vCursor; }
  Vector3 const& GetPickRayOrigin() const { return vRayOrigin; }
  Vector3 const& GetPickRayEnd() const { return vRayEnd; }
  // While the virtual mouse is on, or the mouse is over the window, as of the last routing.
  bool IsCursorInside() const { return bCursorInside; }
  // What the client asks of the tree's cursor and edit elements, answered for a tree that has none
  // yet: the cursor stays visible as the arrow (shape 0), and no edit element asks for a virtual
  // keyboard.
  bool IsCursorVisible() const { return true; }
  unsigned int GetCursorShape() const { return 0; }
  bool IsVirtualKeyboardNeeded() const { return false; }

private:
  void UpdateFromInput_Filters(INPDevice* pDevice);
  void UpdatePickRay(GamePlayer* pPlayer);
  void UpdateFromInput_AutoMapping(Game* pGame, GamePlayer* pPlayer);
  // Sends the handler with its numbers to every AI instance of the user whose model handles it.
  void SendMessage(Game* pGame, GamePlayer* pPlayer, char const* pHandler, unsigned int iCount, float const* aValues);

  bool bKeyboardHandled;
  bool bMouseHandled;
  unsigned char aKeyDown[kKeyCount];
  unsigned char aKeyPressed[kKeyCount];
  unsigned char aKeyReleased[kKeyCount];
  Vector2 vCursor;
  Vector2 vPreviousCursor;
  bool bCursorMoved;
  bool bCursorInside;
  bool bCursorPositionChangedByScript;
  int iWheelStep;
  unsigned char aButtonDown[kButtonCount];
  unsigned char aButtonPressed[kButtonCount];
  unsigned char aButtonReleased[kButtonCount];
  Vector2 aButtonPressPosition[kButtonCount];
  // Under the cursor, from the user's camera: it keeps its last value without one.
  Vector3 vRayOrigin;
  Vector3 vRayEnd;
};

}  // namespace Veldra::EngineCore
