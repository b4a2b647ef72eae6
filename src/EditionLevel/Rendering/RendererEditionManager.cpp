// The editor's overlay manager: its internal meshes and materials, the prepare-draw callbacks, the
// query queues and the order of the editor's pass over a view.

#include "EditionLevel/Rendering/RendererEditionManager.h"

#include <cstring>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// Each colour serves two neighbouring materials: entry 2 colours materials 4 and 5.
constexpr unsigned int kPairColours[9] = {0x800000FFu, 0x008000FFu, 0x000080FFu, 0x808000FFu, 0x008080FFu,
                                          0x804000FFu, 0x800080FFu, 0x808080FFu, 0x404040FFu};

// Takes the pointer by reference and nulls it, so a second release of the same slot does nothing.
template <typename T>
void ReleaseResource(T*& pResource) {
  if (pResource) pResource->Release();
  pResource = nullptr;
}

}  // namespace

RendererEditionManager::RendererEditionManager() {
  // This direction is a starting value. SetupDefaultLight turns the light with the active camera,
  // and keeps the last direction when the scene has none.
  oDefaultLight.iKind = GFXLight::kKindDirectional;
  oDefaultLight.oColor = GFXColor(0xFFFFFFFFu);
  oDefaultLight.oVector = Vector3(0.0f, 0.0f, -1.0f);
  oDefaultLight.fAttenuation = 0.0f;
  CreateInternalResources();
}

RendererEditionManager::~RendererEditionManager() {
  ClearQueries();
  DestroyInternalResources();
}

void RendererEditionManager::CreateInternalResources() {
  ResourceFactory* pFactory = KernelSettings::GetResourceFactory();
  GFXMeshGenerator* g = GFXMeshGenerator::GetInstance();
  for (unsigned int i = 0; i < kMeshCount && pFactory; ++i) {
    // Without a factory the mesh slots stay null and the generator steps below are skipped; the
    // materials are made all the same.
    if (!aMeshes[i]) aMeshes[i] = static_cast<GFXMesh*>(pFactory->CreateTemporaryResource(Resource::kTypeMesh));
  }
  Vector3 const oZero(0.0f, 0.0f, 0.0f);
  Vector3 const oOne(1.0f, 1.0f, 1.0f);
  Vector3 const oZ(0.0f, 0.0f, 1.0f);
  // Meshes 2, 4 and 5 call this twice, once for the shaft and once for the tip, so DrawMesh can
  // draw either part through its subset range.
  auto const Subset = [](GFXMesh* pMesh) { return pMesh ? pMesh->CreateSubset() : nullptr; };
  // A generator given a null subset does nothing, so a subset that cannot be had leaves a hole.
  if (GFXMeshSubset* s = Subset(aMeshes[0])) g->GenerateBox(s, oOne, oZero);
  if (aMeshes[1]) g->GenerateCameraGizmo(aMeshes[1]);
  if (GFXMeshSubset* s = Subset(aMeshes[2])) g->GenerateCylinder(s, 0.05f, 0.7f, oZ, oZero, 8, 2, true, true);
  // The tip's z offset of 0.7 matches the shaft's length, so the two parts meet. Meshes 4 and 5
  // pair 0.8 with 0.8 in the same way; change both numbers together.
  if (GFXMeshSubset* s = Subset(aMeshes[2])) g->GenerateCone(s, 0.8f, 0.3f, oZ, Vector3(0.0f, 0.0f, 0.7f), 6, 1, true);
  if (GFXMeshSubset* s = Subset(aMeshes[3])) g->GenerateSphere(s, oZero, 1.0f, 20);
  if (GFXMeshSubset* s = Subset(aMeshes[4])) g->GenerateCylinder(s, 0.05f, 0.8f, oZ, oZero, 8, 2, true, true);
  if (GFXMeshSubset* s = Subset(aMeshes[4])) g->GenerateBox(s, Vector3(1.5f, 1.5f, 0.15f), Vector3(0.0f, 0.0f, 0.8f));
  if (GFXMeshSubset* s = Subset(aMeshes[5])) g->GenerateCylinder(s, 0.005f, 0.8f, oZ, oZero, 8, 2, true, true);
  if (GFXMeshSubset* s = Subset(aMeshes[5])) g->GenerateSphere(s, Vector3(0.0f, 0.0f, 0.8f), 0.1f, 20);
  if (GFXMeshSubset* s = Subset(aMeshes[6])) g->GenerateCircle(s, 1.0f);
  if (GFXMeshSubset* s = Subset(aMeshes[7])) g->GenerateLine(s, 1.0f);
  if (GFXMeshSubset* s = Subset(aMeshes[8])) g->GenerateCylinder(s, 1.0f, 1.0f, oZ, oZero, 8, 2, true, true);
  if (GFXMeshSubset* s = Subset(aMeshes[9])) g->GenerateCone(s, 1.0f, 1.0f, oZ, oZero, 6, 1, true);
  if (GFXMeshSubset* s = Subset(aMeshes[10])) g->GenerateBox(s, oOne, oZero);
  if (GFXMeshSubset* s = Subset(aMeshes[11])) g->GenerateBoxCorners(s, oOne, oZero);

  GFXColor const oBlack(0x000000FFu);
  for (unsigned int i = 0; i < kMaterialCount; ++i) {
    if (!aMaterials[i]) aMaterials[i] = GFXMaterial::CreateTemporary();
    GFXMaterial* m = aMaterials[i];
    if (!m) continue;
    // The first 18 materials are pairs, the even one lit and the odd one self-lit; those from 18
    // on are black. Material 5 takes colour 5 / 2 = 2 as its emissive and has a black diffuse, so
    // it shows its colour whatever the lights are.
    GFXColor const oColour = i < 18 ? GFXColor(kPairColours[i / 2]) : oBlack;
    bool const bSelfLit = i < 18 && (i & 1) != 0;
    m->SetEmissive(bSelfLit ? oColour : oBlack);
    m->SetDiffuse(bSelfLit || i >= 18 ? oBlack : oColour);
    m->SetSpecular(oBlack);
  }
}

// The nulled slots can be filled again by CreateInternalResources, which creates a mesh or
// material only where the slot is null. The colour vertex buffers are released here too, though
// that method makes none.
void RendererEditionManager::DestroyInternalResources() {
  for (GFXMesh*& pMesh : aMeshes) ReleaseResource(pMesh);
  for (GFXMaterial*& pMaterial : aMaterials) ReleaseResource(pMaterial);
  for (unsigned int i = 0; i < aColorVertexBuffers.GetCount(); ++i) ReleaseResource(aColorVertexBuffers[i]);
  aColorVertexBuffers.RemoveAll();
}

void RendererEditionManager::SetupDefaultLight() {
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  // Draw sets pScene, so this has an effect only once a pass has given the manager a scene.
  if (!pScene || !pDevice) return;
  pDevice->RemoveAllLights();
  if (Object* pCamera = pScene->GetActiveCamera()) {
    Transform const& t = pCamera->GetTransform();
    // Points against the camera's z axis, leaning half as much against x and y so that faces
    // turned different ways are shaded differently. With unrotated axes this is (-0.5, -0.5, -1),
    // about (-0.41, -0.41, -0.82) once normalized.
    Vector3 v = -t.GetZAxis(Transform::kSpaceGlobal) - t.GetXAxis(Transform::kSpaceGlobal) * 0.5f -
                t.GetYAxis(Transform::kSpaceGlobal) * 0.5f;
    oDefaultLight.oVector = v.Normalize();
  }
  oDefaultLight.iKind = GFXLight::kKindDirectional;
  oDefaultLight.oColor = GFXColor(0xFFFFFFFFu);
  pDevice->AddLight(&oDefaultLight);
  // Replaces the ambient colour, so a caller that wants another must set it after this call, as
  // Draw does for the preview object.
  pDevice->SetGlobalAmbient(GFXColor(0x000000FFu));
}

// Scales a size with the distance to the camera, so that under perspective a gizmo looks equally
// large near and far. With a coefficient of 0.5, a size of 0.2 becomes 1 at distance 10 and 2 at
// distance 20. Without a camera or its attributes the size comes back unscaled.
float RendererEditionManager::ComputeGlobalSize(Object const* pCamera, Vector3 const& oPosition, float fSize) {
  if (!pCamera || !pCamera->GetCameraAttributes()) return fSize;
  float const fDistance = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal).DistTo(oPosition);
  return fDistance * pCamera->GetCameraAttributes()->GetCoef2dTo3d() * fSize;
}

// Callbacks --------------------------------------------------------------------------------------

void RendererEditionManager::RegisterPrepareDrawCallback(PrepareDrawCallback pCallback, void* pUser,
                                                         unsigned char iPriority) {
  // The end of the list is the place when no entry has a lower priority.
  unsigned int iAt = aPrepareDrawCallbacks.GetCount();
  for (unsigned int i = 0; i < aPrepareDrawCallbacks.GetCount(); ++i) {
    PrepareDrawCallbackInfo const& e = aPrepareDrawCallbacks[i];
    // A pair of callback and user pointer is held once. Registering it again changes nothing, not
    // even its priority; unregister it first to move it.
    if (e.pCallback == pCallback && e.pUser == pUser) return;
  }
  for (unsigned int i = 0; i < aPrepareDrawCallbacks.GetCount(); ++i) {
    // The strict comparison keeps the list in falling priority and equal priorities in order of
    // registration: in (10, 5, 5) a new 5 goes to index 3 and a 7 to index 1.
    if (aPrepareDrawCallbacks[i].iPriority < iPriority) {
      iAt = i;
      break;
    }
  }
  aPrepareDrawCallbacks.InsertAt(iAt, PrepareDrawCallbackInfo{pCallback, pUser, iPriority});
}

// Both the function and the user pointer must match, so one function can serve several users.
// Registration keeps pairs unique, so the first match is the only one.
void RendererEditionManager::UnregisterPrepareDrawCallback(PrepareDrawCallback pCallback, void* pUser) {
  for (unsigned int i = 0; i < aPrepareDrawCallbacks.GetCount(); ++i) {
    if (aPrepareDrawCallbacks[i].pCallback == pCallback && aPrepareDrawCallbacks[i].pUser == pUser) {
      aPrepareDrawCallbacks.RemoveAt(i);
      return;
    }
  }
}

// Queries ----------------------------------------------------------------------------------------

RendererEditionManager::DrawQuery RendererEditionManager::MakeQuery(unsigned int iKind, GFXColor oColor) {
  DrawQuery q;
  // Zeroing comes before the fields are set. It leaves each slot a plain point and the scene null,
  // so a query method fills in only what its kind uses.
  std::memset(static_cast<void*>(&q), 0, sizeof(q));
  q.iKind = iKind;
  q.oColor = oColor;
  // A zeroed quaternion is no rotation, so the identity is written for the kinds that are given
  // none.
  q.oRotation = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
  return q;
}

// The query methods ignore this result: a query that cannot be stored is simply not drawn.
bool RendererEditionManager::AddQuery(Array<DrawQuery>& aQueue, DrawQuery const& oQuery) {
  return aQueue.Add(oQuery) != Array<DrawQuery>::kInvalidIndex;
}

// Stores the object's ID and scene, not its pointer, so an object deleted before the drawing is
// looked up and not found instead of being read through a stale pointer.
void RendererEditionManager::SetQueryObject(DrawQuery& q, unsigned int iSlot, Object const* pObject) const {
  // Set before the null test, so that a missing object is not mistaken for the zeroed point at the
  // origin.
  q.aObject[iSlot] = true;
  if (!pObject) return;  // resolves to nothing: the query draws nothing
  q.pScene = pObject->GetScene();
  q.aObjectIDs[iSlot] = pObject->GetID();
}

// Turns a slot into a position at drawing time. A slot made from an object therefore follows it if
// it moves after the query, and false means there is no position to draw at.
bool RendererEditionManager::ResolveQueryPoint(DrawQuery const& q, unsigned int iSlot, Vector3& oPoint) const {
  if (!q.aObject[iSlot]) {
    oPoint = q.aPoints[iSlot];
    return true;
  }
  // The scene pointer is only compared: the query may outlive the scene it was made in.
  if (!q.pScene || q.pScene != pScene) return false;
  Object* pObject = pScene->GetObjectWithID(q.aObjectIDs[iSlot]);
  if (!pObject) return false;
  oPoint = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  return true;
}

// Only records the line, with its ends in slots 0 and 1; Draw works through the queue later. The
// overloads below put an object in the slot of the end it replaces.
void RendererEditionManager::QueryDraw3DLine(Vector3 const& a, Vector3 const& b, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryLine, oColor);
  q.aPoints[0] = a;
  q.aPoints[1] = b;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DLine(Vector3 const& a, Object const* pB, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryLine, oColor);
  q.aPoints[0] = a;
  SetQueryObject(q, 1, pB);
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DLine(Object const* pA, Vector3 const& b, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryLine, oColor);
  SetQueryObject(q, 0, pA);
  q.aPoints[1] = b;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DLine(Object const* pA, Object const* pB, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryLine, oColor);
  // Each call overwrites the query's single scene pointer, so after both the scene of pB stands.
  SetQueryObject(q, 0, pA);
  SetQueryObject(q, 1, pB);
  // Both ends must come from the same scene to be found again.
  if (pA && pB && pA->GetScene() != pB->GetScene()) q.pScene = nullptr;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DFace(Vector3 const& a, Vector3 const& b, Vector3 const& c, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryFace, oColor);
  q.aPoints[0] = a;
  q.aPoints[1] = b;
  // The face is the only kind here that fills the third point.
  q.aPoints[2] = c;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DCircle(Vector3 const& oCenter, Vector3 const& oNormal, float fRadius,
                                               GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryCircle, oColor);
  q.aPoints[0] = oCenter;
  q.aPoints[1] = oNormal;
  // Slot 1 holds a direction here, not a position. It is normalized in the query's own copy, as
  // the caller's vector is const.
  q.aPoints[1].Normalize();
  q.fRadius = fRadius;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DCircle(Object const* pCenter, Vector3 const& oNormal, float fRadius,
                                               GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryCircle, oColor);
  // Only the centre follows an object; slot 1 stays a plain value, as the normal is fixed when the
  // query is made.
  SetQueryObject(q, 0, pCenter);
  q.aPoints[1] = oNormal;
  q.aPoints[1].Normalize();
  q.fRadius = fRadius;
  AddQuery(a3DQueries, q);
}

// Slots 0 and 1 hold the two ends, as for a line, and the radius is in world units of the same
// query.
void RendererEditionManager::QueryDraw3DCylinder(Vector3 const& a, Vector3 const& b, float fRadius, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryCylinder, oColor);
  q.aPoints[0] = a;
  q.aPoints[1] = b;
  q.fRadius = fRadius;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DCylinder(Vector3 const& a, Object const* pB, float fRadius, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryCylinder, oColor);
  q.aPoints[0] = a;
  SetQueryObject(q, 1, pB);
  q.fRadius = fRadius;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DCylinder(Object const* pA, Vector3 const& b, float fRadius, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryCylinder, oColor);
  SetQueryObject(q, 0, pA);
  q.aPoints[1] = b;
  q.fRadius = fRadius;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DCylinder(Object const* pA, Object const* pB, float fRadius, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryCylinder, oColor);
  SetQueryObject(q, 0, pA);
  SetQueryObject(q, 1, pB);
  // A query has room for one scene. Clearing it for ends from two scenes makes ResolveQueryPoint
  // fail for both slots, where otherwise the ID of pA would be looked up in the scene of pB.
  if (pA && pB && pA->GetScene() != pB->GetScene()) q.pScene = nullptr;
  q.fRadius = fRadius;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DSphere(Vector3 const& oCenter, float fRadius, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQuerySphere, oColor);
  q.aPoints[0] = oCenter;
  q.fRadius = fRadius;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DSphere(Object const* pCenter, float fRadius, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQuerySphere, oColor);
  SetQueryObject(q, 0, pCenter);
  q.fRadius = fRadius;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DBox(Vector3 const& oCenter, Quaternion const& oRotation, Vector3 const& oSize,
                                            GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryBox, oColor);
  q.aPoints[0] = oCenter;
  // For boxes slot 1 is the size, not a second corner, and the rotation travels in its own field.
  q.aPoints[1] = oSize;
  q.oRotation = oRotation;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DBoxCorners(Vector3 const& oCenter, Quaternion const& oRotation,
                                                   Vector3 const& oSize, GFXColor oColor) {
  // Laid out as the full box is; only the kind tells them apart.
  DrawQuery q = MakeQuery(kQueryBoxCorners, oColor);
  q.aPoints[0] = oCenter;
  q.aPoints[1] = oSize;
  q.oRotation = oRotation;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DAABox(Vector3 const& oMin, Vector3 const& oMax, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryAABox, oColor);
  // The axis-aligned kinds store the two extreme corners instead of centre and size, and keep the
  // identity rotation from MakeQuery.
  q.aPoints[0] = oMin;
  q.aPoints[1] = oMax;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw3DAABoxCorners(Vector3 const& oMin, Vector3 const& oMax, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryAABoxCorners, oColor);
  q.aPoints[0] = oMin;
  q.aPoints[1] = oMax;
  AddQuery(a3DQueries, q);
}

void RendererEditionManager::QueryDraw2DText(char const* pText, Vector2 const& oPosition, float fSize, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryText, oColor);
  // Set first, so that a null text or a failed allocation still leaves a query that GetQueryText
  // answers with an empty string.
  q.iText = kNoText;
  // Copied, since the caller's text may be gone by the frame's drawing, and kept whole however long.
  std::size_t const iSize = pText ? std::strlen(pText) + 1 : 0;
  unsigned int const iAt = aQueryTexts.GetCount();
  // The limit is written as a subtraction because iAt + iSize could wrap in 32 bits. The size
  // includes the terminator: "abc" added at offset 10 takes 10 to 13, and the next text starts at
  // 14.
  if (iSize != 0 && iSize <= 0xFFFFFFFEu - iAt) {
    if (aQueryTexts.AddEmpty(static_cast<unsigned int>(iSize), false) != Array<char>::kInvalidIndex) {
      std::memcpy(&aQueryTexts[iAt], pText, iSize);
      // An offset is kept and not a pointer, since the character array may move when a later text
      // makes it grow.
      q.iText = iAt;
    }
  }
  q.aPoints2D[0] = oPosition;
  // The 2D kinds for texts and values reuse the radius field for the text size.
  q.fRadius = fSize;
  AddQuery(a2DQueries, q);
}

void RendererEditionManager::QueryDraw2DValueFloat(float fValue, Vector2 const& oPosition, float fSize, GFXColor oColor) {
  // The value is stored raw, not as text, so it takes no room in the shared character array. The
  // kind is the only record of which member of oValue was filled, so the two must be changed
  // together.
  DrawQuery q = MakeQuery(kQueryValueFloat, oColor);
  q.oValue.f = fValue;
  q.aPoints2D[0] = oPosition;
  q.fRadius = fSize;
  AddQuery(a2DQueries, q);
}

void RendererEditionManager::QueryDraw2DValueU32(unsigned int iValue, Vector2 const& oPosition, float fSize,
                                                 GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryValueU32, oColor);
  q.oValue.u = iValue;
  q.aPoints2D[0] = oPosition;
  q.fRadius = fSize;
  AddQuery(a2DQueries, q);
}

void RendererEditionManager::QueryDraw2DValueS32(int iValue, Vector2 const& oPosition, float fSize, GFXColor oColor) {
  // Has its own kind so that the sign is kept: -1 taken as unsigned would read 4294967295.
  DrawQuery q = MakeQuery(kQueryValueS32, oColor);
  q.oValue.s = iValue;
  q.aPoints2D[0] = oPosition;
  q.fRadius = fSize;
  AddQuery(a2DQueries, q);
}

void RendererEditionManager::QueryDraw2DValueVector2(Vector2 const& oValue, Vector2 const& oPosition, float fSize,
                                                     GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryValueVector2, oColor);
  // The components go into plain floats, two here and three for a Vector3, with the kind telling
  // how many count.
  q.oValue.v[0] = oValue.x;
  q.oValue.v[1] = oValue.y;
  q.aPoints2D[0] = oPosition;
  q.fRadius = fSize;
  AddQuery(a2DQueries, q);
}

void RendererEditionManager::QueryDraw2DValueVector3(Vector3 const& oValue, Vector2 const& oPosition, float fSize,
                                                     GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryValueVector3, oColor);
  q.oValue.v[0] = oValue.x;
  q.oValue.v[1] = oValue.y;
  q.oValue.v[2] = oValue.z;
  q.aPoints2D[0] = oPosition;
  q.fRadius = fSize;
  AddQuery(a2DQueries, q);
}

void RendererEditionManager::QueryDraw2DRectangle(Vector2 const& a, Vector2 const& b, GFXColor oColor) {
  DrawQuery q = MakeQuery(kQueryRectangle, oColor);
  q.aPoints2D[0] = a;
  q.aPoints2D[1] = b;
  AddQuery(a2DQueries, q);
}

char const* RendererEditionManager::GetQueryText(DrawQuery const& q) const {
  // The kind is tested first because other queries have a zeroed iText, which would otherwise lead
  // to the first text stored. The pointer leads into aQueryTexts, so it must not be kept across
  // another text query or ClearQueries.
  return q.iKind == kQueryText && q.iText < aQueryTexts.GetCount() ? &aQueryTexts[q.iText] : "";
}

// The three arrays are emptied together, since text queries hold offsets into the characters.
void RendererEditionManager::ClearQueries() {
  a3DQueries.RemoveAll(false);
  a2DQueries.RemoveAll(false);
  aQueryTexts.RemoveAll(false);
}

// The editor's pass ------------------------------------------------------------------------------

bool RendererEditionManager::Draw(Scene* pDrawScene, Object* pCamera) {
  // False means there is no renderer or the display mode hides the overlays. A missing device or
  // edition manager also draws nothing, but returns true.
  if (!pRenderer || pRenderer->GetDisplayMode() == Renderer::kDisplayModeNoEditorOverlays) return false;
  GFXDevice* pDevice = pRenderer->GetDevice();
  SceneEditionManager* pEdition = pDrawScene ? pDrawScene->GetEditionManager() : nullptr;
  if (!pDevice || !pEdition) return true;
  // Must be set before anything is drawn: SetupDefaultLight takes its camera from this scene, and
  // ResolveQueryPoint accepts only objects recorded with it.
  pScene = pDrawScene;
  pEdition->ComputeToolScale();
  // The device keeps its state between draws, so masks, overrides, skinning, projectors and fog
  // left by earlier rendering are reset before the overlays.
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, true);
  pDevice->SetMaterialOverriddenOpacity(0.0f, 0.0f);
  pDevice->SetMaterialOverriddenAlphaRef(0.0f, 0.0f);
  pDevice->RemoveAllSkinMatrices();
  pDevice->RemoveAllProjectors();
  pDevice->EnableFog(false);

  DrawColliderObjects(pCamera, pScene);
  DrawReflectorObjects(pCamera, pScene);
  DrawNavMesh(pScene);
  DrawTerrainGizmos(pScene);

  if (Object* pPreview = pEdition->GetTemporaryPreviewObject()) {
    pDevice->SetColorBufferAcces(true);
    // The steps above may have changed the device state, so the preview sets up its own: tested
    // against the depth buffer without writing to it.
    SetDepthTestNoWrite();
    pDevice->RemoveAllSkinMatrices();
    SetupDefaultLight();
    // Comes after SetupDefaultLight, which would set the ambient colour back to black.
    pDevice->SetGlobalAmbient(GFXColor(0x302020FFu));
    DrawColliderObject(pCamera, pPreview);
  }

  DrawCameraObjects(pScene);
  DrawHelperObjects(pScene);
  DrawLightObjects(pScene);
  DrawSensorObjects(pScene);
  DrawGroupObjects(pScene);
  DrawOccluderObjects(pScene);
  DrawSfxObjects(pScene);
  DrawProjectorObjects(pScene);

  unsigned int const iSelected = pEdition->GetSelectedObjectCount();
  for (unsigned int i = 0; i < iSelected; ++i) {
    // The last argument marks the end of the selection: with three objects selected it is true
    // only for index 2.
    if (Object* pObject = pEdition->GetSelectedObjectAt(i)) DrawSelectedObject(pCamera, pObject, i + 1 == iSelected);
  }

  // A callback may register or unregister others: the list is read afresh at each step.
  for (unsigned int i = 0; i < aPrepareDrawCallbacks.GetCount(); ++i) {
    // Copied by value, because a callback that changes the list could leave a reference into it
    // dangling. Callbacks run before the queues are processed, so what they query is drawn in this
    // same pass.
    PrepareDrawCallbackInfo const e = aPrepareDrawCallbacks[i];
    if (e.pCallback) e.pCallback(this, e.pUser);
  }

  DrawSectors(pScene);
  if (pEdition->TestDisplayFilter(0x100000u)) DrawObjectTags(pScene);
  DrawTool(pScene);
  DrawMeasureDistance(pScene);
  DrawPaintTool(pScene);

  // The 2D queries follow the 3D ones, so texts and rectangles are drawn after the shapes of the
  // scene.
  for (unsigned int i = 0; i < a3DQueries.GetCount(); ++i) ProcessDrawQuery(a3DQueries[i]);
  for (unsigned int i = 0; i < a2DQueries.GetCount(); ++i) ProcessDrawQuery(a2DQueries[i]);
  // A query lasts for one pass. Whoever wants a shape in every frame must queue it again each
  // time, for instance from a prepare-draw callback.
  ClearQueries();

  DrawSelectionRectangle(pScene);
  DrawInfoBox(pScene);
  DrawBottomLeftAxis(pScene);
  return true;
}

// Shared drawing steps ---------------------------------------------------------------------------

void RendererEditionManager::SetDepthTestNoWrite() {
  // The renderer is not tested here, so callers must have made sure of it, as Draw does at its
  // start. With depth writes off, overlays are hidden by nearer geometry but do not hide what is
  // drawn later.
  GFXDevice* pDevice = pRenderer->GetDevice();
  pDevice->SetColorBufferAcces(true);
  pDevice->SetDepthBufferAcces(true, false);
}

void RendererEditionManager::DrawMesh(unsigned int iMesh, Matrix44 const& oModel, unsigned int iFirst,
                                      unsigned int iCount) {
  // Draws with whatever material the caller has set, as none is chosen here. A mesh index out of
  // range or an empty slot draws nothing.
  GFXDevice* pDevice = pRenderer ? pRenderer->GetDevice() : nullptr;
  GFXMesh* pMesh = iMesh < kMeshCount ? aMeshes[iMesh] : nullptr;
  if (!pDevice || !pMesh) return;
  // A count of 0 means all subsets from iFirst on; (1, 1) draws only the second. The loop also
  // stops at the real subset count, so a range that is too long is cut.
  unsigned int const iEnd = iCount ? iFirst + iCount : pMesh->GetSubsetCount();
  // The subsets share one model matrix, so its inverse is worked out once, ahead of the loop.
  Matrix44 oInverse = oModel;
  oInverse.Invert();
  for (unsigned int i = iFirst; i < iEnd && i < pMesh->GetSubsetCount(); ++i) {
    GFXMeshSubset* pSubset = pMesh->GetSubsetAt(i);
    pDevice->SetPrimitiveType(static_cast<GFXDevice::PrimitiveType>(pSubset->GetPrimitiveType()));
    pDevice->SetVertexSource(pSubset->GetVB());
    pDevice->SetIndexSource(pSubset->GetIB());
    // Drops the vertex colours an earlier draw may have left bound, which do not belong to this
    // mesh.
    pDevice->SetColorSource(nullptr);
    pDevice->SetModelMatrix(oModel, &oInverse);
    pDevice->Draw(false, false, GFXDevice::kDrawPassAll, 1.0f, 0.0f, 1.0f);
  }
}

void RendererEditionManager::DrawThreeCircles(Vector3 const& oPosition, Vector3 const& oScale,
                                              Quaternion const& oRotation) {
  // Quarter turns (1.5707964 is half of pi) about y and x, and no turn at all. A circle lying in
  // the xy plane thus also appears in the yz and xz planes, outlining a sphere.
  Quaternion aTurns[3];
  aTurns[0].SetAxisAngle(Vector3(0.0f, -1.0f, 0.0f), 1.5707964f);
  aTurns[1].SetAxisAngle(Vector3(1.0f, 0.0f, 0.0f), 1.5707964f);
  aTurns[2] = Quaternion(0.0f, 0.0f, 0.0f, 1.0f);
  for (Quaternion const& q : aTurns) {
    Matrix44 m;
    // Each turn is combined with the caller's rotation, so the three circles tilt as one.
    m.CreateTransfo(oPosition, oRotation * q, oScale);
    DrawMesh(6, m);
  }
}

bool RendererEditionManager::IsSelected(Object const* pObject) const {
  // An object without edition data counts as not selected.
  return pObject && pObject->GetEditionData() && pObject->GetEditionData()->IsSelected();
}

void RendererEditionManager::SetSelectedOpacity(GFXMaterial* pMaterial, Object const* pObject) const {
  // The opacity stays on the material, which other objects may share, so it has to be set again
  // before each object is drawn.
  if (pMaterial) pMaterial->SetOpacity(IsSelected(pObject) ? 1.0f : 0.5f);
}

}  // namespace Veldra::EngineCore
