#pragma once
// The renderer's dynamic shadows, as far as the kernel and the game's options use them today: the
// switch that a rendering failure turns off, and the settings the shadow options choose (cascades,
// map size, filtering). Nothing draws shadows yet.

namespace Veldra::EngineCore {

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
  bool bEnabled;
  bool bSeveralBuffers;
  bool bScreenSpaceBlur;
  bool bConstantSampling;
  unsigned char iPCFSampleCount;
  unsigned short iCascadeCount;
  unsigned short iMapSize;
};

}  // namespace Veldra::EngineCore
