#pragma once
// The renderer's dynamic shadows, as far as the kernel uses them today: the switch that a rendering
// failure turns off.

namespace Veldra::EngineCore {

class RendererShadowManager {
public:
  RendererShadowManager() : bEnabled(true) {}
  RendererShadowManager(RendererShadowManager const&) = delete;
  RendererShadowManager& operator=(RendererShadowManager const&) = delete;

  void Enable(bool bEnable) { bEnabled = bEnable; }
  bool IsEnabled() const { return bEnabled; }

private:
  bool bEnabled;
};

}  // namespace Veldra::EngineCore
