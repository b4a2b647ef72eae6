// The full-screen effects of a main view: each effect of the current render target is switched on
// when the scene's or the camera's settings call for it (and the target can run it) and given its
// parameters in the same step, then the target may draw the scene into its effect framebuffer.

#include <initializer_list>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"

namespace Veldra::EngineCore {

namespace {

// Amounts at or below this count as off, so zero, negative values and rounding residue do not
// start an effect. The depth blur also uses it as the tolerance around the clip distances.
constexpr float kThreshold = 0.000001f;

using Target = GFXRenderTarget;

// Switches the effect on when its condition holds and the target runs it; true when it is on.
bool Switch(Target* T, Target::FSFXType eType, bool bCondition) {
  bool const bOn = bCondition && T->IsFSFXSupported(eType);
  // Called for a false condition too, which turns off an effect left on by an earlier frame or
  // camera.
  T->EnableFSFX(eType, bOn);
  return bCondition;
}

// An effect's parameters lie side by side from its first.
void Parameters(Target* T, Target::FSFXParameter eFirst, std::initializer_list<float> aValues) {
  // Values go to consecutive enumerators: three values fill eFirst, eFirst + 1 and eFirst + 2.
  // Each list below must therefore follow the order of the enum, and reordering either one sends
  // values to the wrong parameters.
  unsigned int i = eFirst;
  for (float f : aValues) T->SetFSFXParameter(static_cast<Target::FSFXParameter>(i++), f);
}

}  // namespace

// The view's Draw calls this after SetupCamera, so the camera's matrices are current, and before
// the view's passes. Every path answers true, and Draw ignores the answer.
bool Renderer::PrepareFSFX(Object* pCamera) {
  Target* T = pDevice->GetRenderTarget();
  // Leaving here touches no switch, so the target's effects stay as they were.
  if (!T || !pScene || !pCamera || !pCamera->GetCameraAttributes()) return true;
  SceneRenderSettings const& r = pScene->GetRenderSettings();
  ObjectCameraAttributes const* c = pCamera->GetCameraAttributes();
  float const fNear = c->GetClipMin(), fFar = c->GetClipMax();

  if (Switch(T, Target::kFSFXLevels, r.GetLevelsMaster() > kThreshold)) {
    Parameters(T, Target::kFSFXLevelsMaster,
               {r.GetLevelsMaster(), r.GetLevelsRed(), r.GetLevelsGreen(), r.GetLevelsBlue()});
  }
  if (Switch(T, Target::kFSFXSaturation, r.GetSaturationMaster() > kThreshold)) {
    Parameters(T, Target::kFSFXSaturationMaster,
               {r.GetSaturationMaster(), r.GetSaturationRed(), r.GetSaturationGreen(), r.GetSaturationBlue()});
  }
  // A focus range that covers the whole clip range leaves nothing to blur. With clips 1 and 101, a
  // focus of 0 to 200 keeps the effect off, while 26 to 51 allows it.
  bool const bFocusCut = c->GetDepthBlurFocusMin() > fNear + kThreshold || c->GetDepthBlurFocusMax() < fFar - kThreshold;
  if (Switch(T, Target::kFSFXDepthBlur, c->GetDepthBlurAmount() > kThreshold && bFocusCut)) {
    float const fSpan = fFar - fNear;
    // Both focus distances are held at least 0.01 beyond the near clip; neither is limited at the
    // far clip.
    float const fMin = c->GetDepthBlurFocusMin() > fNear + 0.01f ? c->GetDepthBlurFocusMin() : fNear + 0.01f;
    float const fMax = c->GetDepthBlurFocusMax() > fNear + 0.01f ? c->GetDepthBlurFocusMax() : fNear + 0.01f;
    // Focus distances become fractions of the clip range: with clips 1 and 101, a focus of 26 to
    // 51 gives 0.25 and 0.5. Equal clips give 0 instead of a division by zero.
    Parameters(T, Target::kFSFXDepthBlurAmount,
               {c->GetDepthBlurAmount(), fSpan != 0.0f ? (fMin - fNear) / fSpan : 0.0f,
                fSpan != 0.0f ? (fMax - fNear) / fSpan : 0.0f, fNear, fFar});
  }
  if (Switch(T, Target::kFSFXDistortion, c->GetDistortionAmount() > kThreshold)) {
    Parameters(T, Target::kFSFXDistortionAmount, {c->GetDistortionAmount(), c->GetDistortionAmplitude(),
                                                  c->GetDistortionFrequency(), c->GetDistortionTiling()});
  }
  if (Switch(T, Target::kFSFXVelocityBlur, c->GetVelocityBlurAmount() > kThreshold)) {
    T->SetFSFXParameter(Target::kFSFXVelocityBlurAmount, c->GetVelocityBlurAmount());
    T->SetFSFXViewProjMatrix(c->GetViewProjMatrix());
  }
  if (Switch(T, Target::kFSFXMotionBlur, c->GetMotionBlurAmount() > kThreshold)) {
    T->SetFSFXParameter(Target::kFSFXMotionBlurAmount, c->GetMotionBlurAmount());
  }
  // A bloom threshold of practically one switches the effect off, whatever the exposure.
  if (Switch(T, Target::kFSFXBloom, r.GetBloomExposure() > kThreshold && r.GetBloomThreshold() < 0.999999f)) {
    Parameters(T, Target::kFSFXBloomExposure, {r.GetBloomExposure(), r.GetBloomThreshold(), r.GetBloomKernelSize(),
                                               r.GetBloomColoring(), r.GetBloomMotionBlur()});
  }
  if (Switch(T, Target::kFSFXMonochrome, r.GetMonochromeMaster() > kThreshold)) {
    Parameters(T, Target::kFSFXMonochromeMaster,
               {r.GetMonochromeMaster(), r.GetMonochromeRed(), r.GetMonochromeGreen(), r.GetMonochromeBlue()});
  }
  float const fContrast = r.GetContrastMaster();
  // Contrast is signed, so its magnitude decides: -0.3 switches the effect on and is passed on as
  // -0.3.
  if (Switch(T, Target::kFSFXContrast, (fContrast < 0.0f ? -fContrast : fContrast) > kThreshold)) {
    T->SetFSFXParameter(Target::kFSFXContrastMaster, fContrast);
  }
  if (Switch(T, Target::kFSFXSSAO, r.GetSSAOMaster() > kThreshold)) {
    Parameters(T, Target::kFSFXSSAOMaster, {r.GetSSAOMaster(), r.GetSSAODistance(), r.GetSSAORed(), r.GetSSAOGreen(),
                                            r.GetSSAOBlue(), fNear, fFar});
  }
  if (Switch(T, Target::kFSFXDepthOutline, r.GetDepthOutlineMaster() > kThreshold)) {
    Parameters(T, Target::kFSFXDepthOutlineMaster,
               {r.GetDepthOutlineMaster(), r.GetDepthOutlineDistance(), r.GetDepthOutlineRed(),
                r.GetDepthOutlineGreen(), r.GetDepthOutlineBlue(), fNear, fFar});
  }
  // Comes last, once every switch and parameter is set. The view's Draw later calls PerformFSFX on
  // the same target, after the scene's passes.
  T->PrepareFSFX();
  return true;
}

}  // namespace Veldra::EngineCore
