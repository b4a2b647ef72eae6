#pragma once
// A rectangle in fractions of its render target (x, y, width, height); a render target's viewport
// starts as the whole target, (0, 0, 1, 1).

namespace Veldra::EngineCore {

class GFXViewport {
public:
  GFXViewport() : fX(0.0f), fY(0.0f), fWidth(0.0f), fHeight(0.0f) {}
  GFXViewport(float fNewX, float fNewY, float fNewWidth, float fNewHeight)
      : fX(fNewX), fY(fNewY), fWidth(fNewWidth), fHeight(fNewHeight) {}

  float fX;
  float fY;
  float fWidth;
  float fHeight;
};

}  // namespace Veldra::EngineCore
