// The effects of a view: the curves of the visible shapes, then the trails and the particles of the
// visible sfx objects, in the order the display lists sorted them. Effects are blended over the
// scene: they test depth but do not write it, unlit and unfogged.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Rendering/Renderer.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

namespace Veldra::EngineCore {

// Works from aCurveInfos alone; neither parameter is read. True is returned whether or not a curve
// was drawn.
bool Renderer::DrawCurves(Object*, bool) {
  // The empty test runs first, so DrawCurveBegin is not called for a view without curves. When it
  // returns false, DrawCurveEnd is skipped too.
  if (aCurveInfos.IsEmpty() || !pDevice->DrawCurveBegin()) return true;
  for (unsigned int k = 0; k < aCurveInfos.GetCount(); ++k) {
    CurveInfo const& oInfo = aCurveInfos[k];
    Transform const& oTransform = oInfo.pObject->GetTransform();
    pDevice->SetModelMatrix(oTransform.GetGlobalMatrix(), &oTransform.GetGlobalMatrixInv());
    pDevice->DrawCurve(*oInfo.pCurve, false, GetFadeFactor(oInfo.pObject));
  }
  pDevice->DrawCurveEnd();
  return true;
}

// Trails and particles are two separate begin/end blocks under one shared device state, and a
// refused DrawTrailBegin still lets the particles draw.
bool Renderer::DrawSfxObjects(Object*, bool) {
  if (aTrailRenderInfos.IsEmpty() && aParticleRenderInfos.IsEmpty()) return true;
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, false);
  pDevice->EnableFog(false);
  pDevice->SetMaterial(nullptr);
  pDevice->RemoveAllLights();
  pDevice->RemoveAllProjectors();
  Matrix44 oIdentity;
  oIdentity.SetIdentity();
  if (!aTrailRenderInfos.IsEmpty() && pDevice->DrawTrailBegin()) {
    // The identity is its own inverse, so one matrix serves as both arguments.
    pDevice->SetModelMatrix(oIdentity, &oIdentity);
    for (unsigned int k = 0; k < aTrailRenderInfos.GetCount(); ++k) {
      GFXPolygonTrailInstance* pTrail = aTrailRenderInfos[k].GetPolygonTrail();
      pTrail->UpdateRenderingTime();
      pDevice->DrawTrail(pTrail, aTrailRenderInfos[k].fFadeFactor);
    }
    pDevice->DrawTrailEnd();
  }
  if (aParticleRenderInfos.IsEmpty() || !pDevice->DrawParticlesBegin()) return true;
  for (unsigned int k = 0; k < aParticleRenderInfos.GetCount(); ++k) {
    RenderInfo const& oRecord = aParticleRenderInfos[k];
    GFXParticleSystemInstance* E = oRecord.GetParticleEmitter();
    GFXParticleSystem* P = E->GetParticleSystem();
    // An emitter without a particle system is passed over before its rendering time is updated.
    if (!P) continue;
    E->UpdateRenderingTime();
    // The flag that picks the matrix here is also passed to DrawParticles below, so both must come
    // from the same system. Without it the particles are drawn under the identity matrix.
    if (P->UseSystemObjectTransform()) {
      Transform const& oTransform = oRecord.pObject->GetTransform();
      pDevice->SetModelMatrix(oTransform.GetGlobalMatrix(), &oTransform.GetGlobalMatrixInv());
    } else {
      pDevice->SetModelMatrix(oIdentity, &oIdentity);
    }
    // The last argument turns rotation on only above a tiny threshold, so a speed of zero, or a
    // negative one, counts as no rotation.
    pDevice->DrawParticles(E->GetParticleList(), E->GetParticleAliveCount(), P->GetParticleTexture(),
                           P->UseParticleAdditiveBlending(), P->UseSystemObjectTransform(), oRecord.fFadeFactor,
                           P->UseFacingUpParticles(), P->GetParticleRotationSpeed() > 0.000001f);
  }
  pDevice->DrawParticlesEnd();
  return true;
}

}  // namespace Veldra::EngineCore
