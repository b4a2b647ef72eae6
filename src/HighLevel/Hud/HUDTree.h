#pragma once
// One user's 2D interface tree, as far as the game runtime uses one today: a counted object that
// each game player owns and the rendering pass queues for drawing. Its elements, templates, actions,
// timers, cursor and input routing come with the HUD subsystem.

#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class HUDTree : public RefCounter {
public:
  HUDTree() = default;
  HUDTree(HUDTree const&) = delete;
  HUDTree& operator=(HUDTree const&) = delete;

  void Release() override;
  // Back to the state of a new run; nothing to reset yet.
  void Reset() {}
  // The frame's input routing, the cursor shown while an overlay movie plays, and the tree's frame;
  // nothing to route or run yet.
  void UpdateFromInput() {}
  void SetCursorShape(unsigned int) {}
  void RunOneFrame(float) {}
  // What the client asks of the tree's cursor and edit elements, answered for a tree that has none
  // yet: the cursor is not followed inside the window, stays visible as the arrow (shape 0), and no
  // edit element asks for a virtual keyboard.
  bool IsCursorInside() const { return false; }
  bool IsCursorVisible() const { return true; }
  unsigned int GetCursorShape() const { return 0; }
  bool IsVirtualKeyboardNeeded() const { return false; }
};

}  // namespace Veldra::EngineCore
