#pragma once
// The renderer's occlusion culling, as far as the game's options use it today: the switch of the
// hardware occlusion queries. Nothing queries occlusion yet.

namespace Veldra::EngineCore {

class RendererOcclusionManager {
public:
  RendererOcclusionManager() : bHardwareOcclusion(true) {}
  RendererOcclusionManager(RendererOcclusionManager const&) = delete;
  RendererOcclusionManager& operator=(RendererOcclusionManager const&) = delete;

  void SetUseHardwareOcclusion(bool bUse) { bHardwareOcclusion = bUse; }
  bool UsesHardwareOcclusion() const { return bHardwareOcclusion; }

private:
  bool bHardwareOcclusion;
};

}  // namespace Veldra::EngineCore
