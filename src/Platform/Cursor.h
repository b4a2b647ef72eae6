#pragma once
// The system's mouse cursors through SDL2: the standard shapes the client shows over its window and
// the cursor's visibility. A cursor is an opaque pointer. Main thread only; without a video system
// nothing is made and every call does nothing.

namespace Veldra::Platform {

class Cursor {
public:
  enum Shape : int { kShapeArrow = 0, kShapeHand, kShapeIBeam, kShapeCross, kShapeWait };

  // The system cursor of that shape; null without a video system.
  static void* Load(Shape eShape);
  static void Free(void* hCursor);
  // The cursor shown over every window of the process.
  static void Set(void* hCursor);
  static void Show(bool bShow);
  static bool IsShown();
};

}  // namespace Veldra::Platform
