#pragma once
// The renderer's dynamic shadows, as far as the kernel, the game's options and the views use them
// before shadows are built: the switch that a rendering failure turns off, the settings the shadow
// options choose (cascades, map size, filtering), and the casters, receivers and lights each view
// registers. Nothing keeps them and nothing draws shadows yet.

namespace Veldra::EngineCore {

class Object;
class Renderer;

class RendererShadowManager {
public:
  // On, one buffer, one cascade, a map of 1024, no blur, no PCF, no constant sampling.
  RendererShadowManager()
      : bEnabled(true),
        bSeveralBuffers(false),
        bScreenSpaceBlur(false),
        bConstantSampling(false),
        iPCFSampleCount(0),
        iCascadeCount(1),
        iMapSize(1024) {}
  RendererShadowManager(RendererShadowManager const&) = delete;
  RendererShadowManager& operator=(RendererShadowManager const&) = delete;

  void SetRenderer(Renderer* pOwner) { pRenderer = pOwner; }
  Renderer* GetRenderer() const { return pRenderer; }
  // What the views register, and the shadow pass of a main view.
  void AddShadowCaster(Object*) {}
  void AddShadowReceiver(Object*) {}
  void AddShadowLight(Object*) {}
  void EnableNormalAttenuation(bool) {}
  void Draw(Object*) {}

  void Enable(bool bEnable) { bEnabled = bEnable; }
  bool IsEnabled() const { return bEnabled; }
  void SetUseSeveralBuffers(bool bUse) { bSeveralBuffers = bUse; }
  bool UsesSeveralBuffers() const { return bSeveralBuffers; }
  void SetUseScreenSpaceBlur(bool bUse) { bScreenSpaceBlur = bUse; }
  bool UsesScreenSpaceBlur() const { return bScreenSpaceBlur; }
  void SetUseConstantSampling(bool bUse) { bConstantSampling = bUse; }
  bool UsesConstantSampling() const { return bConstantSampling; }
  void SetShadowPCFSampleCount(unsigned short iCount) { iPCFSampleCount = static_cast<unsigned char>(iCount); }
  unsigned char GetShadowPCFSampleCount() const { return iPCFSampleCount; }
  void SetShadowCascadeCount(unsigned short iCount) { iCascadeCount = iCount; }
  unsigned short GetShadowCascadeCount() const { return iCascadeCount; }
  void SetShadowMapSize(unsigned short iSize) { iMapSize = iSize; }
  unsigned short GetShadowMapSize() const { return iMapSize; }

private:
  Renderer* pRenderer = nullptr;  // the owner
  bool bEnabled;
  bool bSeveralBuffers;
  bool bScreenSpaceBlur;
  bool bConstantSampling;
  unsigned char iPCFSampleCount;
  unsigned short iCascadeCount;
  unsigned short iMapSize;
};

}  // namespace Veldra::EngineCore
