#pragma once
// The whole-screen effects the renderer applies at the end of each frame: a fade that blends the
// finished frame toward a colour, and a mask that covers bands of the screen. The renderer owns one
// manager for its whole life; the setters belong to the exported interface and the player never
// calls them, so both stay off there.

#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class GFXTexture;
class Object;
class Renderer;
class Scene;

class RendererEffectManager {
public:
  // 0 none, 1 blend toward the fade colour; any other value makes the frame draw nothing at all.
  enum FadeMode : unsigned int { kFadeModeNone = 0, kFadeModeColor = 1 };
  // 0 none, 1 bands at the top and bottom, 2 bands at the left and right.
  enum MaskMode : unsigned int { kMaskModeNone = 0, kMaskModeHorizontal = 1, kMaskModeVertical = 2 };

  // No fade, no mask, fade colour 0 and fade factor 0: a caller that turns the fade on before setting
  // the factor sees the frame unchanged rather than blended by whatever the memory held.
  RendererEffectManager() = default;
  RendererEffectManager(RendererEffectManager const&) = delete;
  RendererEffectManager& operator=(RendererEffectManager const&) = delete;

  // Every setter answers true.
  bool SetRenderer(Renderer* pOwner) {
    pRenderer = pOwner;
    return true;
  }
  bool SetFadeMode(FadeMode eMode) {
    eFadeMode = eMode;
    return true;
  }
  bool SetFadeFactor(float fFactor) {
    fFadeFactor = fFactor;
    return true;
  }
  bool SetFadeColor(GFXColor oColor) {
    oFadeColor = oColor;
    return true;
  }
  bool SetMaskMode(MaskMode eMode) {
    eMaskMode = eMode;
    return true;
  }
  // Kept for the exported interface: nothing of these is stored or used.
  bool SetFadeTexture(GFXTexture*) { return true; }
  bool SetFadeCamera(Object*) { return true; }
  bool SetFadeScene(Scene*) { return true; }
  bool SetMaskFactor(float) { return true; }

  Renderer* GetRenderer() const { return pRenderer; }
  FadeMode GetFadeMode() const { return eFadeMode; }
  MaskMode GetMaskMode() const { return eMaskMode; }
  GFXColor GetFadeColor() const { return oFadeColor; }
  float GetFadeFactor() const { return fFadeFactor; }
  // Whether the frame is drawn at all (fade mode 0 or 1).
  bool AllowsDrawing() const { return eFadeMode == kFadeModeNone || eFadeMode == kFadeModeColor; }

private:
  Renderer* pRenderer = nullptr;  // the owner
  FadeMode eFadeMode = kFadeModeNone;
  MaskMode eMaskMode = kMaskModeNone;
  GFXColor oFadeColor{0u};
  float fFadeFactor = 0.0f;
};

}  // namespace Veldra::EngineCore
