// Gizmos for the objects that have no geometry of their own, and the marks of selected objects:
// bounds, rigid bodies and sound ranges. Each either draws an internal mesh with an internal
// material at once or queues lines and shapes for the end of the pass.

#include <cmath>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Rendering/RendererEditionManager.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectOccluderAttributes.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Frustum.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXSkinningData.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"

namespace Veldra::EngineCore {

namespace {

// The identity rotation, for gizmos drawn as three circles: a range or radius that is equal in all
// directions needs no turn.
Quaternion const kNoTurn(0.0f, 0.0f, 0.0f, 1.0f);

// Applies the object's whole global matrix, translation included, so it fits points only. A
// direction passed through it would also be moved; the hinge axes in DrawObjectRigidBody subtract
// the transformed origin for that reason.
Vector3 ObjectToGlobal(Object const* pObject, Vector3 const& p) {
  return pObject->GetTransform().GetGlobalMatrix().TransformVector34(p);
}

}  // namespace

// Ring 0 lies at the reference distance d0, and each further ring adds 1.25 / k. With d0 = 2, k =
// 0.5 and i = 4 the step is 2.5, the radius 12 and the opacity 2 / (2 + 10 * 0.5), about 0.29. The
// step's 1 / k cancels the rolloff in the denominator, so for a non-zero k the opacities depend on
// d0 and i alone, and a change of rolloff only spreads or tightens the rings.
void RendererEditionManager::ComputeSoundAttenuationRing(float d0, float k, unsigned int i, float& r,
                                                         float& fOpacity) {
  float const fStep = Math::InvIfNotNull(k) * 10.0f * 0.125f;
  r = d0 + static_cast<float>(i) * fStep;
  // A reference distance of 0 would make the first ring 0 / 0: it shows at full opacity.
  float const fDenominator = d0 + (r - d0) * k;
  // Dividing only above 1e-6 also covers a negative or nearly zero denominator, so the opacity
  // handed to the material stays finite.
  fOpacity = fDenominator > 1e-6f ? d0 / fDenominator : 1.0f;
}

// The lower limit matters close to the camera, where a size that is constant on screen shrinks
// towards zero and the box would vanish.
float RendererEditionManager::ComputeHelperSize(Object const* pCamera, Vector3 const& oPosition) {
  float const fSize = ComputeGlobalSize(pCamera, oPosition, 0.015f);
  return fSize < 0.001f ? 0.001f : fSize;
}

// Reads the member pScene, not a parameter, so it works only while a Draw has set it. The active
// camera is left out because the view is taken from inside it, and its own gizmo would sit around
// the eye.
bool RendererEditionManager::IsDrawable(Object const* pObject) const {
  return pObject->IsVisible() && pObject != pScene->GetActiveCamera() && pRenderer->IsInFrustum(pObject);
}

// Shared loop behind most of the object gizmos: iFilter is the display filter bit that must be on,
// iType selects the objects and pDraw draws one of them. False means that the pass was skipped,
// for want of a scene or edition manager or because the filter is off. True says nothing about
// whether an object was drawn.
bool RendererEditionManager::DrawObjectsOfType(Scene* pDrawScene, unsigned int iFilter, unsigned int iType,
                                               void (RendererEditionManager::*pDraw)(Object*)) {
  SceneEditionManager* pEdition = pDrawScene ? pDrawScene->GetEditionManager() : nullptr;
  if (!pEdition || !pEdition->TestDisplayFilter(iFilter)) return false;
  GFXDevice* pDevice = pRenderer->GetDevice();
  // Set once for the whole loop, so a per-object method that changes the depth state has to leave
  // it fit for the next object.
  SetDepthTestNoWrite();
  // The internal meshes are rigid, so skin matrices left by an earlier skinned object must not
  // apply to them.
  pDevice->RemoveAllSkinMatrices();
  SceneObjectIterator it(pDrawScene);
  for (Object* pObject = it.GetFirstObject(iType); pObject; pObject = it.GetNextObject()) {
    // The loop walks pDrawScene while IsDrawable compares with the camera of the member pScene, so
    // both have to be the same scene for the active camera to be left out.
    if (IsDrawable(pObject)) (this->*pDraw)(pObject);
  }
  return true;
}

bool RendererEditionManager::DrawCameraObjects(Scene* s) {
  return DrawObjectsOfType(s, 0x2, Object::kTypeCamera, &RendererEditionManager::DrawCameraObject);
}
bool RendererEditionManager::DrawHelperObjects(Scene* s) {
  return DrawObjectsOfType(s, 0x1, 0, &RendererEditionManager::DrawHelperObject);
}
bool RendererEditionManager::DrawLightObjects(Scene* s) {
  return DrawObjectsOfType(s, 0x8, Object::kTypeLight, &RendererEditionManager::DrawLightObject);
}
bool RendererEditionManager::DrawSensorObjects(Scene* s) {
  return DrawObjectsOfType(s, 0x40, Object::kTypeSensor, &RendererEditionManager::DrawSensorObject);
}
bool RendererEditionManager::DrawGroupObjects(Scene* s) {
  return DrawObjectsOfType(s, 0x4, Object::kTypeGroup, &RendererEditionManager::DrawGroupObject);
}
bool RendererEditionManager::DrawOccluderObjects(Scene* s) {
  return DrawObjectsOfType(s, 0x80, Object::kTypeOccluder, &RendererEditionManager::DrawOccluderObject);
}
bool RendererEditionManager::DrawSfxObjects(Scene* s) {
  return DrawObjectsOfType(s, 0x10, Object::kTypeSfx, &RendererEditionManager::DrawSfxObject);
}
bool RendererEditionManager::DrawSoundObjects(Scene*) { return true; }
bool RendererEditionManager::DrawProjectorObjects(Scene* s) {
  return DrawObjectsOfType(s, 0x400, Object::kTypeProjector, &RendererEditionManager::DrawProjectorObject);
}

// Has its own loop instead of using DrawObjectsOfType because DrawColliderObject also needs the
// camera, and because the colliders' geometry is drawn under the default light and an ambient
// colour set here.
bool RendererEditionManager::DrawColliderObjects(Object* pCamera, Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene ? pDrawScene->GetEditionManager() : nullptr;
  if (!pEdition || !pEdition->TestDisplayFilter(0x100)) return false;
  GFXDevice* pDevice = pRenderer->GetDevice();
  SetDepthTestNoWrite();
  pDevice->RemoveAllSkinMatrices();
  SetupDefaultLight();
  // The ambient colour is device state and is not put back here, so a later pass that depends on
  // it has to set its own.
  pDevice->SetGlobalAmbient(GFXColor(0x302020FFu));
  SceneObjectIterator it(pDrawScene);
  for (Object* pObject = it.GetFirstObject(Object::kTypeCollider); pObject; pObject = it.GetNextObject()) {
    if (IsDrawable(pObject)) DrawColliderObject(pCamera, pObject);
  }
  return true;
}

bool RendererEditionManager::DrawReflectorObjects(Object*, Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene ? pDrawScene->GetEditionManager() : nullptr;
  if (!pEdition || !pEdition->TestDisplayFilter(0x200)) return false;
  GFXDevice* pDevice = pRenderer->GetDevice();
  SetDepthTestNoWrite();
  pDevice->RemoveAllSkinMatrices();
  SetupDefaultLight();
  pDevice->SetGlobalAmbient(GFXColor(0x202030FFu));
  SceneObjectIterator it(pDrawScene);
  for (Object* pObject = it.GetFirstObject(Object::kTypeReflector); pObject; pObject = it.GetNextObject()) {
    if (IsDrawable(pObject)) DrawReflectorObject(pObject);
  }
  return true;
}

// Per object -------------------------------------------------------------------------------------

void RendererEditionManager::DrawCameraObject(Object* pObject) {
  GFXDevice* pDevice = pRenderer->GetDevice();
  Transform const& t = pObject->GetTransform();
  Matrix44 m;
  m.CreateTransfo(t.GetTranslation(Transform::kSpaceGlobal), t.GetRotation(Transform::kSpaceGlobal));
  m.Scale(0.5f);
  pDevice->RemoveAllLights();
  // A selected camera is drawn opaque in self-lit dark grey, any other in black at half opacity.
  // The two cases use different materials, so only the black one needs its opacity and depth
  // writing changed.
  bool const bSelected = IsSelected(pObject);
  GFXMaterial* pMaterial = aMaterials[bSelected ? 17 : 18];
  if (!pMaterial) return;
  if (!bSelected) {
    pMaterial->SetOpacity(0.5f);
    // A half transparent body that wrote depth would hide what is drawn behind it later.
    pMaterial->SetUseDepthWrite(false);
  }
  pDevice->SetMaterial(pMaterial);
  DrawMesh(1, m);
  // Internal materials are shared by all gizmos, so both settings go back to their defaults. For a
  // selected camera this changes nothing.
  pMaterial->SetUseDepthWrite(true);
  pMaterial->SetOpacity(1.0f);
}

void RendererEditionManager::DrawHelperObject(Object* pObject) {
  GFXDevice* pDevice = pRenderer->GetDevice();
  Transform const& t = pObject->GetTransform();
  Vector3 const p = t.GetTranslation(Transform::kSpaceGlobal);
  // The size is computed for each helper from its distance to the active camera, so near and far
  // helpers look equally large.
  float const fSize = ComputeHelperSize(pScene->GetActiveCamera(), p);
  Matrix44 m;
  m.CreateTransfo(p, t.GetRotation(Transform::kSpaceGlobal));
  m.Scale(fSize);
  pDevice->RemoveAllLights();
  SetSelectedOpacity(aMaterials[7], pObject);
  pDevice->SetMaterial(aMaterials[7]);
  DrawMesh(0, m);
  // The opacity set for this object must not leak into the next gizmo drawn with the same olive
  // material.
  if (aMaterials[7]) aMaterials[7]->SetOpacity(1.0f);
}

void RendererEditionManager::DrawLightObject(Object* pObject) {
  ObjectLightAttributes const* pLight = pObject->GetLightAttributes();
  if (!pLight) return;
  GFXDevice* pDevice = pRenderer->GetDevice();
  Transform const& t = pObject->GetTransform();
  Vector3 const p = t.GetTranslation(Transform::kSpaceGlobal);
  Quaternion const q = t.GetRotation(Transform::kSpaceGlobal);
  pDevice->RemoveAllLights();
  // Dynamic lights show in olive and the others in brown, both self-lit, since the device's lights
  // have just been removed.
  GFXMaterial* pMaterial = aMaterials[pLight->IsDynamic() ? 7 : 11];
  SetSelectedOpacity(pMaterial, pObject);
  pDevice->SetMaterial(pMaterial);
  Matrix44 m;
  if (pLight->GetType() == GFXLight::kKindPoint) {
    float const r = pLight->GetRange();
    // The circles show the light's true range, while the small sphere below has a fixed size and
    // only marks the position.
    DrawThreeCircles(p, Vector3(r, r, r), kNoTurn);
    m.CreateTranslation(p);
    m.Scale(0.2f);
    DrawMesh(3, m);
  } else if (pLight->GetType() == GFXLight::kKindDirectional) {
    m.CreateTransfo(p, q);
    // The negative Z scale makes the shaft run along the light's local -Z. Its 0.7 is also the
    // offset of the cone below: change both together, or the head parts from the shaft.
    m.Scale(0.1f, 0.1f, -0.7f);
    DrawMesh(8, m);
    m.CreateTransfo(p + q.TransformVector(Vector3(0.0f, 0.0f, -0.7f)), q);
    m.Scale(0.2f, 0.2f, -0.3f);
    DrawMesh(9, m);
  }
  if (pMaterial) pMaterial->SetOpacity(1.0f);
}

void RendererEditionManager::DrawSensorObject(Object* pObject) {
  ObjectSensorAttributes const* pSensors = pObject->GetSensorAttributes();
  if (!pSensors) return;
  GFXDevice* pDevice = pRenderer->GetDevice();
  GFXMaterial* pMaterial = aMaterials[13];
  if (!pMaterial) return;
  Transform const& t = pObject->GetTransform();
  Quaternion const q = t.GetRotation(Transform::kSpaceGlobal);
  bool const bSelected = IsSelected(pObject);
  // The sensors share one material, and its opacity changes from step to step. Each branch sets
  // the value it needs before it draws a mesh, and the line after the loop restores 1.
  for (unsigned int i = 0; i < pSensors->GetSensorCount(); ++i) {
    unsigned char const iShape = pSensors->GetSensorShapeTypeAt(i);
    Matrix44 m;
    if (iShape == 1) {
      SetDepthTestNoWrite();
      pDevice->RemoveAllLights();
      SetSelectedOpacity(pMaterial, pObject);
      pDevice->SetMaterial(pMaterial);
      Sphere const oSphere = pSensors->GetSensorSphereAt(i);
      float const r = oSphere.GetRadius();
      // The sphere is used as the attributes return it, without the object's transform, unlike the
      // local box in the next branch.
      DrawThreeCircles(oSphere.GetCenter(), Vector3(r, r, r), kNoTurn);
      if (pSensors->IsSensorActiveAt(i)) {
        // An active sensor is also filled. The circles are drawn first because this lowers the
        // opacity of the material they use.
        pMaterial->SetOpacity(0.25f);
        m.CreateTranslation(oSphere.GetCenter());
        m.Scale(r);
        DrawMesh(3, m);
      }
    } else if (iShape == 2) {
      Box const oBox = pSensors->GetSensorLocalBoxScaledAt(i);
      Vector3 const c = oBox.GetCenter();
      Vector3 const h = (oBox.GetMax() - oBox.GetMin()) * 0.5f;
      Vector3 aCorners[8];
      for (unsigned int k = 0; k < 8; ++k) {
        // Bits 0, 1 and 2 of k choose the sign on x, y and z, the order QueueBoxEdges needs.
        // Corner 5 (binary 101) is at +h.x, -h.y, +h.z from the centre.
        Vector3 const s((k & 1) ? h.x : -h.x, (k & 2) ? h.y : -h.y, (k & 4) ? h.z : -h.z);
        aCorners[k] = c + s;
        // Each corner is converted by itself, so the edges follow an object that is turned. The
        // fill's centre below goes through the same call with the same flags, which keeps fill and
        // edges together.
        t.LocalToGlobal(aCorners[k], true, true, false, true);
      }
      // The edges are only queued and appear at the end of the pass, whereas the fill of an active
      // box is drawn at once.
      QueueBoxEdges(aCorners, GFXColor(bSelected ? 0xFF00FFFFu : 0xFF00FF80u));
      if (pSensors->IsSensorActiveAt(i)) {
        pMaterial->SetOpacity(0.25f);
        pDevice->SetMaterial(pMaterial);
        Vector3 oCentre = c;
        t.LocalToGlobal(oCentre, true, true, false, true);
        m.CreateTransfo(oCentre, q);
        m.Scale(oBox.GetMax() - oBox.GetMin());
        DrawMesh(10, m);
      }
    } else if (iShape == 3) {
      Vector3 const& s = t.GetScale();
      Vector3 z = t.GetZAxis(Transform::kSpaceGlobal);
      SetSelectedOpacity(pMaterial, pObject);
      pDevice->SetMaterial(pMaterial);
      // The cylinder is placed half the object's Z scale along its global Z axis, and its section
      // takes the X scale both ways, so the Y scale plays no part. A scale of (0.1, 5, 4) shifts
      // it by 2 and gives a section of 0.1 by 0.1.
      m.CreateTransfo(t.GetTranslation(Transform::kSpaceGlobal) + z * (s.z * 0.5f), q);
      m.Scale(s.x, s.x, -s.z);
      DrawMesh(8, m);
    } else {
      // Leaves the loop, not the method, so the shared opacity is still restored below. Sensors
      // after one of another shape are not drawn.
      break;
    }
  }
  pMaterial->SetOpacity(1.0f);
}

void RendererEditionManager::DrawGroupObject(Object* pObject) {
  GFXDevice* pDevice = pRenderer->GetDevice();
  GFXMaterial* pMaterial = aMaterials[3];
  if (!pMaterial) return;
  Vector3 const p = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  SetDepthTestNoWrite();
  pDevice->RemoveAllLights();
  SetSelectedOpacity(pMaterial, pObject);
  pDevice->SetMaterial(pMaterial);
  // The circles carry the selection's opacity; the sphere inside them is filled at a fixed 0.25,
  // selected or not. The radius of 0.1 is in scene units, so a group looks smaller from further
  // away.
  DrawThreeCircles(p, Vector3(0.1f, 0.1f, 0.1f), kNoTurn);
  pMaterial->SetOpacity(0.25f);
  Matrix44 m;
  m.CreateTranslation(p);
  m.Scale(0.1f);
  DrawMesh(3, m);
  pMaterial->SetOpacity(1.0f);
}

void RendererEditionManager::DrawOccluderObject(Object* pObject) {
  ObjectOccluderAttributes const* pOccluder = pObject->GetOccluderAttributes();
  if (!pOccluder) return;
  Matrix44 const& m = pObject->GetTransform().GetGlobalMatrix();
  GFXColor const oColour(IsSelected(pObject) ? 0xFF00FFFFu : 0x640064FFu);
  // Every triangle queues its three sides without looking for shared ones: 12 triangles give 36
  // lines, with an edge between two triangles queued twice.
  for (unsigned int i = 0; i < pOccluder->GetTriangleCount(); ++i) {
    Vector3 const a = m.TransformVector34(pOccluder->GetTrianglePoint0(i));
    Vector3 const b = m.TransformVector34(pOccluder->GetTrianglePoint1(i));
    Vector3 const c = m.TransformVector34(pOccluder->GetTrianglePoint2(i));
    QueryDraw3DLine(a, b, oColour);
    QueryDraw3DLine(b, c, oColour);
    QueryDraw3DLine(c, a, oColour);
  }
}

void RendererEditionManager::DrawColliderObject(Object* pCamera, Object* pObject) {
  // A collider is shown by its real geometry, so the renderer draws it and no internal mesh or
  // material is involved.
  pRenderer->DrawShapeObjectGeometry(pCamera, pObject, GFXColor(0x804040FFu), false, false, true, false, false, 3.0f,
                                     nullptr);
}

void RendererEditionManager::DrawReflectorObject(Object* pObject) {
  Transform const& t = pObject->GetTransform();
  float const sx = t.GetScale().x;
  float const sy = t.GetScale().y;
  Vector3 const p[4] = {ObjectToGlobal(pObject, Vector3(-sx, -sy, 0.0f)), ObjectToGlobal(pObject, Vector3(-sx, sy, 0.0f)),
                        ObjectToGlobal(pObject, Vector3(sx, sy, 0.0f)), ObjectToGlobal(pObject, Vector3(sx, -sy, 0.0f))};
  GFXColor const oColour(IsSelected(pObject) ? 0x2020FFFFu : 0x2020FF80u);
  // The modulo closes the outline by joining corner 3 to corner 0. The corners must therefore stay
  // listed in order around the rectangle, or the lines would cross it.
  for (unsigned int i = 0; i < 4; ++i) QueryDraw3DLine(p[i], p[(i + 1) % 4], oColour);
}

void RendererEditionManager::DrawSfxObject(Object* pObject) {
  ObjectSfxAttributes* pSfx = pObject->GetSfxAttributes();
  GFXMaterial* pMaterial = aMaterials[5];
  if (!pSfx || !pMaterial) return;
  GFXDevice* pDevice = pRenderer->GetDevice();
  Transform const& t = pObject->GetTransform();
  Quaternion const oRotation = t.GetRotation(Transform::kSpaceGlobal);
  Vector3 const& oScale = t.GetScale();
  bool const bSelected = IsSelected(pObject);
  // Run again before every emitter and trail, so each starts from the same material, depth and
  // light state whatever the previous drawing left.
  auto const Begin = [&]() {
    pDevice->SetMaterial(pMaterial);
    SetDepthTestNoWrite();
    pDevice->RemoveAllLights();
  };
  for (unsigned int i = 0; i < pSfx->GetParticleEmitterCount(); ++i) {
    GFXParticleSystemInstance const* pEmitter = pSfx->GetParticleEmitterAt(i);
    GFXParticleSystem const* pSystem = pEmitter ? pEmitter->GetParticleSystem() : nullptr;
    // An empty slot or an emitter without a system is skipped before any state is touched, so
    // there is nothing to restore.
    if (!pSystem) continue;
    Begin();
    Vector3 const p = ObjectToGlobal(pObject, pEmitter->GetEmitterPosition());
    pMaterial->SetOpacity(bSelected ? 1.0f : 127.5f / 255.0f);
    // Marks every emitter, whatever its type. For a type not handled in the switch this is the
    // whole gizmo.
    DrawThreeCircles(p, Vector3(0.1f, 0.1f, 0.1f), kNoTurn);
    Quaternion const q = pEmitter->GetEmitterOrientation() * oRotation;
    Matrix44 m;
    switch (static_cast<unsigned int>(pSystem->GetEmitterType())) {
      case 1: {
        // Scales the opacity set just above instead of replacing it, so the cone keeps the
        // selection's effect: 0.25 when selected, 0.125 when not.
        pMaterial->SetOpacity(pMaterial->GetOpacity() * 0.25f);
        // Parameter 0 is taken as an angle in radians, and its tangent is the cone's radius at a
        // height of 1. An angle of 0.785 gives about 1. Towards a right angle the tangent
        // explodes, 1.57 giving more than 1200, hence the limit of 100.
        float fRadius = std::tan(pSystem->GetEmitterParam(0));
        if (fRadius > 100.0f) fRadius = 100.0f;
        m.CreateTransfo(p + q.TransformVector(Vector3(0.0f, 0.0f, -1.0f)), q);
        m.Scale(fRadius, fRadius, 1.0f);
        DrawMesh(9, m);
        break;
      }
      case 4: {
        float const r = pSystem->GetEmitterParam(1);
        DrawThreeCircles(p, Vector3(r * oScale.x, r * oScale.y, r * oScale.z), kNoTurn);
        break;
      }
      // Both types show one circle of radius parameter 1, turned with the emitter and stretched by
      // the object's scale on each axis.
      case 2:
      case 3: {
        float const r = pSystem->GetEmitterParam(1);
        m.CreateTransfo(p, q);
        m.Scale(r * oScale.x, r * oScale.y, r * oScale.z);
        DrawMesh(6, m);
        break;
      }
      default: break;
    }
    pMaterial->SetOpacity(1.0f);
  }
  for (unsigned int i = 0; i < pSfx->GetPolygonTrailCount(); ++i) {
    GFXPolygonTrailInstance const* pTrail = pSfx->GetPolygonTrailAt(i);
    if (!pTrail) continue;
    Begin();
    Vector3 const a = ObjectToGlobal(pObject, pTrail->GetAnchorPosition0());
    Vector3 const b = ObjectToGlobal(pObject, pTrail->GetAnchorPosition1());
    pMaterial->SetOpacity(bSelected ? 1.0f : 127.5f / 255.0f);
    Matrix44 m;
    m.CreateTranslation(a);
    // Scaling by the difference carries the line's far end from a to b, which relies on a unit
    // line that runs from the origin to (1, 1, 1). With a = (1, 0, 0) and b = (1, 2, 0) the scale
    // is (0, 2, 0), and the far end lands on (1, 2, 0).
    m.Scale(b - a);
    DrawMesh(7, m);
    pMaterial->SetOpacity(1.0f);
  }
}

void RendererEditionManager::DrawSoundObject(Object*) {}
void RendererEditionManager::DrawObjectAxis(Object*) {}

void RendererEditionManager::DrawProjectorObject(Object* pObject) {
  ObjectProjectorAttributes const* pProjector = pObject->GetProjectorAttributes();
  if (!pProjector) return;
  Frustum const& f = pProjector->GetFrustum();
  // Corners: near (0 to 3) then far (4 to 7), each bottom-right, bottom-left, top-left, top-right.
  Vector3 aCorners[8];
  // Pairs of side planes that meet at each corner: 0 is right, 1 left, 2 bottom and 3 top.
  // Together with the depth plane, 5 for near and 4 for far, each pair fixes one point. Corner 6
  // is where planes 4, 3 and 1 meet, the far top-left.
  unsigned char const aSides[4][2] = {{2, 0}, {2, 1}, {3, 1}, {3, 0}};
  for (unsigned int k = 0; k < 8; ++k) {
    Plane const& oDepth = f.GetPlane(k < 4 ? 5 : 4);
    // Planes that do not meet in one point give no corner. All eight are computed before the first
    // line is queued, so a degenerate frustum shows nothing at all, not a part of its outline.
    if (!oDepth.ComputeIntersectionPoint(f.GetPlane(aSides[k % 4][0]), f.GetPlane(aSides[k % 4][1]), aCorners[k])) {
      return;
    }
  }
  GFXColor const oColour(IsSelected(pObject) ? 0x20FF20FFu : 0x20FF2080u);
  Vector3 const p = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  for (unsigned int k = 0; k < 4; ++k) QueryDraw3DLine(p, (p + aCorners[k]) * 0.5f, oColour);
  // These three loops queue the 12 edges: the near ring, the far ring, then the sides between
  // them. They rely on near and far corners being listed in the same order, so that k and 4 + k
  // lie on the same side edge.
  for (unsigned int k = 0; k < 4; ++k) QueryDraw3DLine(aCorners[k], aCorners[(k + 1) % 4], oColour);
  for (unsigned int k = 0; k < 4; ++k) QueryDraw3DLine(aCorners[4 + k], aCorners[4 + (k + 1) % 4], oColour);
  for (unsigned int k = 0; k < 4; ++k) QueryDraw3DLine(aCorners[k], aCorners[4 + k], oColour);
}

// Selected objects -------------------------------------------------------------------------------

void RendererEditionManager::DrawSelectedObject(Object* pCamera, Object* pObject, bool bLast) {
  SceneEditionManager* pEdition = pScene->GetEditionManager();
  if (pObject->GetType() & Object::kTypeShape) {
    // A grayed selection overrides the rest. Otherwise the object passed as last gets its own
    // colour and the others white.
    unsigned int const iColour = pEdition->IsSelectionGrayed() ? 0x44444444u : (bLast ? 0x218851FFu : 0xFFFFFFFFu);
    pRenderer->DrawShapeObjectGeometry(pCamera, pObject, GFXColor(iColour), true, false, false, false, false, 3.0f,
                                       nullptr);
  }
  if (pEdition->TestDisplayFilter(0x8000)) {
    DrawObjectBoundingSphere(pObject);
    DrawObjectBoundingBoxes(pObject);
  }
  // DrawObjectSkeleton tests the two bits again one at a time: 0x2000 shows the links between
  // joints, 0x4000 the names and axes.
  if (pEdition->TestDisplayFilter(0x2000 | 0x4000)) DrawObjectSkeleton(pObject);
  DrawObjectRigidBody(pObject);
  DrawObject3DSoundAttenuation(pObject);
}

void RendererEditionManager::DrawObjectBoundingSphere(Object* pObject) {
  Sphere const& oSphere = pObject->GetBoundingSphere();
  // A radius of practically zero would draw only a dot, so such an object gets no circles.
  if (oSphere.GetRadius() < 1e-6f || !aMaterials[5]) return;
  GFXDevice* pDevice = pRenderer->GetDevice();
  SetDepthTestNoWrite();
  pDevice->RemoveAllLights();
  aMaterials[5]->SetOpacity(1.0f);
  pDevice->SetMaterial(aMaterials[5]);
  float const r = oSphere.GetRadius();
  // The sphere, like the box in DrawObjectBoundingBoxes, is drawn with no object transform
  // applied, so both must already be in global space.
  DrawThreeCircles(oSphere.GetCenter(), Vector3(r, r, r), kNoTurn);
}

void RendererEditionManager::QueueBoxEdges(Vector3 const* c, GFXColor oColour) {
  // Corner k has x from bit 0, y from bit 1 and z from bit 2: edges join corners one bit apart.
  for (unsigned int k = 0; k < 8; ++k) {
    for (unsigned int iBit = 1; iBit < 8; iBit <<= 1) {
      // Queues an edge only from the end whose bit is clear, so each of the 12 is queued once.
      // Corner 3 (binary 011) has just bit 2 clear and joins only corner 7.
      if (!(k & iBit)) QueryDraw3DLine(c[k], c[k | iBit], oColour);
    }
  }
}

void RendererEditionManager::DrawObjectBoundingBoxes(Object* pObject) {
  Box const& b = pObject->GetBoundingBox();
  Vector3 aCorners[8];
  for (unsigned int k = 0; k < 8; ++k) {
    // Takes max where the bit is set and min where it is clear: corner 6 (binary 110) is min x,
    // max y, max z. The result follows the global axes and does not turn with the object.
    aCorners[k] = Vector3((k & 1) ? b.GetMax().x : b.GetMin().x, (k & 2) ? b.GetMax().y : b.GetMin().y,
                          (k & 4) ? b.GetMax().z : b.GetMin().z);
  }
  QueueBoxEdges(aCorners, GFXColor(0x008080FFu));
}

void RendererEditionManager::DrawObjectSkeleton(Object* pObject) {
  SceneEditionManager* pEdition = pScene->GetEditionManager();
  ObjectShapeAttributes const* pShape = pObject->GetShapeAttributes();
  GFXMeshInstance const* pInstance = pShape ? pShape->GetMeshInstance() : nullptr;
  GFXSkinningData* pSkinning = pInstance ? pInstance->GetSkinningData() : nullptr;
  GFXMesh const* pMesh = pInstance ? pInstance->GetMesh() : nullptr;
  GFXSkeleton const* pSkeleton = pMesh ? pMesh->GetSkeleton() : nullptr;
  // All the ways out come before the lock below, so no return can leave the skinning data locked.
  if (!pEdition->TestObjectVisibility(pObject) || !pSkinning || !pSkeleton) return;
  Object* pCamera = pScene->GetActiveCamera();
  ObjectCameraAttributes const* pAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  Matrix44 const& oGlobal = pObject->GetTransform().GetGlobalMatrix();
  bool const bLinks = pEdition->TestDisplayFilter(0x2000);
  // Attributes exist only if there is an active camera, so bNames also guards the later uses of
  // pCamera and pAttributes.
  bool const bNames = pEdition->TestDisplayFilter(0x4000) && pAttributes;
  // Held for the whole loop because every step reads joint transforms. The loop uses continue and
  // no return; a return added to it would have to unlock first.
  pSkinning->Lock(GFXSkinningData::kLockModeRead);
  for (unsigned int j = 0; j < pSkinning->GetJointsCount(); ++j) {
    unsigned char const i = static_cast<unsigned char>(j);
    Vector3 const oPosition = oGlobal.TransformVector34(pSkinning->GetJointAbsoluteTranslationAt(i));
    unsigned char const iParent = pSkinning->GetJointParentIndexAt(i);
    // Parent 255 marks a joint without parent, which gets no link. The second test keeps any other
    // index within the joints that exist.
    if (bLinks && iParent != 255 && iParent < pSkinning->GetJointsCount()) {
      QueryDraw3DLine(oPosition, oGlobal.TransformVector34(pSkinning->GetJointAbsoluteTranslationAt(iParent)),
                      GFXColor(1.0f, 0.0f, 1.0f, 1.0f));
    }
    // Everything below, the axes as well as the name, is skipped for a joint outside the view or
    // when names are off. Links are queued above, so they do not depend on it.
    if (!bNames || !pAttributes->GetFrustum().IsInside(oPosition, 0.0f)) continue;
    Vector3 oProjected;
    pAttributes->ProjectPoint(oProjected, oPosition);
    // The name comes from the mesh's skeleton and the joint from the skinning data, two objects
    // with their own counts, so the index is checked again.
    if (i < pSkeleton->GetJointsCount()) {
      QueryDraw2DText(pSkeleton->GetJointNameAt(i).GetBuffer(), Vector2(oProjected.x, oProjected.y), 0.025f,
                      GFXColor(0xFFFFFFFFu));
    }
    Matrix44 oJoint;
    // The 0.05 only gives the joint's matrix a size; it has no effect on the axes, which are
    // normalized below.
    oJoint.CreateTransfo(pSkinning->GetJointAbsoluteTranslationAt(i), pSkinning->GetJointAbsoluteRotationAt(i), 0.05f);
    oJoint = oGlobal * oJoint;
    Vector3 const oOrigin = oJoint.TransformVector34(Vector3(0.0f, 0.0f, 0.0f));
    float const fLength = ComputeGlobalSize(pCamera, oPosition, 0.1f);
    Vector3 const aUnits[3] = {Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, 0.0f, 1.0f)};
    for (unsigned int a = 0; a < 3; ++a) {
      // The difference of two transformed points drops the translation, and normalizing drops both
      // the 0.05 and the object's scale. What is left is the direction, drawn with a length that
      // stays constant on screen.
      Vector3 d = oJoint.TransformVector34(aUnits[a]) - oOrigin;
      d.Normalize();
      // Red, green and blue stand for the joint's X, Y and Z axes.
      QueryDraw3DLine(oOrigin, oOrigin + d * fLength,
                      GFXColor(a == 0 ? 1.0f : 0.0f, a == 1 ? 1.0f : 0.0f, a == 2 ? 1.0f : 0.0f, 1.0f));
    }
  }
  pSkinning->Unlock();
}

void RendererEditionManager::DrawObjectRigidBody(Object* pObject) {
  DYNController const* pBody = (pObject->GetFlags() & Object::kFlagHasDYNController) ? pObject->GetDYNController() : nullptr;
  if (!pBody) return;
  GFXColor const oColour(pBody->IsIdle() ? 0xFF404088u : 0x40FF4088u);
  Quaternion const q = pObject->GetTransform().GetRotation(Transform::kSpaceGlobal);
  // One geometry at its offset in the object's space: a sphere, a box or a capsule.
  auto const Geometry = [&](unsigned int iKind, Vector3 const& oOffset, float fRadius, Vector3 const& oSize,
                            float fLength, unsigned int iAxis) {
    // The offset is in the object's space and the matrix takes it to global space. The box is then
    // turned by q, the object's global rotation.
    Vector3 const c = ObjectToGlobal(pObject, oOffset);
    switch (iKind) {
      case 1: QueryDraw3DSphere(c, fRadius, oColour); break;
      case 2:
        QueryDraw3DBox(c, q, oSize, oColour);
        QueryDraw3DBoxCorners(c, q, oSize, oColour);
        break;
      case 3: {
        // The capsule is a cylinder between two cap centres with a sphere on each, so its total
        // length is fLength plus twice the radius. Length 2, radius 0.5 and axis 1 without offset
        // give centres at y = -1 and y = 1 and a total of 3 before the object's transform.
        Vector3 oHalf(0.0f, 0.0f, 0.0f);
        (iAxis == 0 ? oHalf.x : (iAxis == 1 ? oHalf.y : oHalf.z)) = fLength * 0.5f;
        Vector3 const a = ObjectToGlobal(pObject, oOffset - oHalf);
        Vector3 const b = ObjectToGlobal(pObject, oOffset + oHalf);
        QueryDraw3DCylinder(a, b, fRadius, oColour);
        QueryDraw3DSphere(a, fRadius, oColour);
        QueryDraw3DSphere(b, fRadius, oColour);
        break;
      }
      default: break;
    }
  };
  // Types 1 to 3 have the same meaning as the geometry kinds of the lambda. Type 4 is a composite
  // whose parts each bring their own kind, so one lambda serves both.
  unsigned int const iType = pBody->GetBodyType();
  if (iType == 1) {
    Geometry(1, pBody->GetBodyOffset(), pBody->GetSphereBodyRadius(), Vector3(0.0f), 0.0f, 0);
  } else if (iType == 2) {
    Geometry(2, pBody->GetBodyOffset(), 0.0f, pBody->GetBoxBodySize(), 0.0f, 0);
  } else if (iType == 3) {
    Geometry(3, pBody->GetBodyOffset(), pBody->GetCapsuleBodyRadius(), Vector3(0.0f), pBody->GetCapsuleBodyLength(),
             pBody->GetCapsuleBodyAxis());
  } else if (iType == 4) {
    for (unsigned int i = 0; i < pBody->GetCompositeBodyGeomCount(); ++i) {
      unsigned int const iKind = pBody->GetCompositeBodyGeomTypeAt(i);
      // Each getter is called only for the kind it belongs to, and the values that do not apply
      // are passed as zero, which the lambda ignores.
      float const fRadius = iKind == 1 ? pBody->GetCompositeBodySphereGeomRadiusAt(i)
                                       : (iKind == 3 ? pBody->GetCompositeBodyCapsuleGeomRadiusAt(i) : 0.0f);
      Geometry(iKind, pBody->GetCompositeBodyGeomOffsetAt(i), fRadius,
               iKind == 2 ? pBody->GetCompositeBodyBoxGeomSizeAt(i) : Vector3(0.0f),
               iKind == 3 ? pBody->GetCompositeBodyCapsuleGeomLengthAt(i) : 0.0f,
               iKind == 3 ? pBody->GetCompositeBodyCapsuleGeomAxisAt(i) : 0);
    }
  }
  GFXColor const oJointColour(0x40FF40FFu);
  Vector3 const oPosition = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  Matrix44 const& oGlobal = pObject->GetTransform().GetGlobalMatrix();
  for (unsigned int i = 0; i < pBody->GetJointCount(); ++i) {
    unsigned int const iKind = pBody->GetJointTypeAt(i);
    if (iKind == DYNController::kJointTypeBall) {
      Vector3 const oAnchor = ObjectToGlobal(pObject, pBody->GetBallJointAnchorAt(i));
      QueryDraw3DLine(oPosition, oAnchor, oJointColour);
      // A joint may have no other object; then only the line from this object to the anchor is
      // shown.
      if (Object const* pOther = pBody->GetJointOtherObjectAt(i)) {
        QueryDraw3DLine(oAnchor, pOther->GetTransform().GetTranslation(Transform::kSpaceGlobal), oJointColour);
      }
    } else if (iKind == DYNController::kJointTypeHinge2) {
      // Half the diagonal of the bounding box makes the mark fit the object. A diagonal of 6 gives
      // s = 3, an anchor sphere of radius 0.15 and axis lines of length 1 for unit axes.
      float const s = pObject->GetBoundingBox().GetDiagonalLength() * 0.5f;
      Vector3 const oAnchor = ObjectToGlobal(pObject, pBody->GetHinge2JointAnchorAt(i));
      QueryDraw3DSphere(oAnchor, s / 20.0f, oJointColour);
      // Directions turn with the object but do not move with it.
      Vector3 const aAxes[2] = {pBody->GetHinge2JointAxis1At(i), pBody->GetHinge2JointAxis2At(i)};
      for (Vector3 const& oAxis : aAxes) {
        // Subtracting the transformed origin cancels the translation that TransformVector34 adds.
        // Any scale in the matrix remains, so the line's length follows it.
        Vector3 const d = oGlobal.TransformVector34(oAxis) - oGlobal.TransformVector34(Vector3(0.0f));
        QueryDraw3DLine(oAnchor, oAnchor + d * (s / 3.0f), oJointColour);
      }
    }
  }
}

void RendererEditionManager::DrawObject3DSoundAttenuation(Object* pObject) {
  SoundController const* pSound =
      (pObject->GetFlags() & Object::kFlagHasSoundController) ? pObject->GetSoundController() : nullptr;
  GFXMaterial* pMaterial = aMaterials[9];
  // Without distance attenuation the sound has no range to show, so no rings are drawn.
  if (!pSound || !pSound->UseDistanceAttenuation() || !pMaterial) return;
  GFXDevice* pDevice = pRenderer->GetDevice();
  SetDepthTestNoWrite();
  pDevice->RemoveAllLights();
  pDevice->SetMaterial(pMaterial);
  Vector3 const p = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  for (unsigned int i = 0; i < 8; ++i) {
    float r, fOpacity;
    ComputeSoundAttenuationRing(pSound->GetAttenuationReferenceDistance(), pSound->GetAttenuationRolloffFactor(), i, r,
                                fOpacity);
    // Set before each ring, so the circles fade outwards as the gain drops: with a reference
    // distance of 1, ring 0 has opacity 1 and ring 4 has 1 / 6.
    pMaterial->SetOpacity(fOpacity);
    DrawThreeCircles(p, Vector3(r, r, r), kNoTurn);
  }
  pMaterial->SetOpacity(1.0f);
}

// Puts each tag's text at the projected centre of its object's bounding box. False means that the
// scene, its edition manager or a camera to project with is missing; a scene without tags still
// gives true.
bool RendererEditionManager::DrawObjectTags(Scene* pDrawScene) {
  SceneEditionManager* pEdition = pDrawScene ? pDrawScene->GetEditionManager() : nullptr;
  Object* pCamera = pDrawScene ? pDrawScene->GetActiveCamera() : nullptr;
  ObjectCameraAttributes const* pAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  if (!pEdition || !pAttributes) return false;
  for (unsigned int i = 0; i < pDrawScene->GetTaggedObjectCount(); ++i) {
    Object* pObject = pDrawScene->GetTaggedObjectAt(i);
    // Objects and tags are matched by index, so an empty or hidden entry is passed over without
    // shifting those after it.
    if (!pObject || !pEdition->TestObjectVisibility(pObject)) continue;
    Vector3 const c = pObject->GetBoundingBox().GetCenter();
    // Has to come before the projection: a point behind the camera can also project to coordinates
    // on the screen, and its tag would show in the wrong place.
    if (!pAttributes->GetFrustum().IsInside(c, 0.0f)) continue;
    Vector3 const p = pAttributes->GetViewProjMatrix().TransformVector44(c);
    QueryDraw2DText(pDrawScene->GetObjectTagAt(i).GetBuffer(), Vector2(p.x, p.y), 0.025f, GFXColor(0xFFFFFFFFu));
  }
  return true;
}

}  // namespace Veldra::EngineCore
