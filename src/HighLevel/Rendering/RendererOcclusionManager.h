#pragma once
// The renderer's occlusion culling, as far as the game's options and the display lists use it before
// the hardware queries are built: the switch of the hardware occlusion queries, and the calls each
// main view makes. No query is issued yet, so nothing is ever occluded.

namespace Veldra::EngineCore {

class Object;
class Renderer;

class RendererOcclusionManager {
public:
  RendererOcclusionManager() : bHardwareOcclusion(true) {}
  RendererOcclusionManager(RendererOcclusionManager const&) = delete;
  RendererOcclusionManager& operator=(RendererOcclusionManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }
  void SetUseHardwareOcclusion(bool bUse) { bHardwareOcclusion = bUse; }
  bool UsesHardwareOcclusion() const { return bHardwareOcclusion; }

  // A main view's steps: the results of the previous frame's queries, the objects to query, the
  // occluders met, the queries drawn once the occluders are down.
  void CollectResults() {}
  void AddQuery(Object*) {}
  void AddOccluder() {}
  void SubmitQueries() {}
  bool IsOccluded(Object const*) const { return false; }

private:
  Renderer* pRenderer = nullptr;  // the owner
  bool bHardwareOcclusion;
};

}  // namespace Veldra::EngineCore
