/*
 * Relays an object's scene events to the dynamics manager of the scene it is in at that moment. A
 * scene change has two steps whose order matters: removal goes through the old scene while it is
 * still set, then creation goes through the new one. The key list drives the updates and also
 * tells whether there is anything to remove.
 */
#include "HighLevel/Object/ObjectColliderAttributes.h"

#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "LowLevel/Core/Box.h"

namespace Veldra::EngineCore {

namespace {

// Looked up on every call because the scene can change; null when the object, its scene or the
// manager is absent, which callers treat as nothing to do.
SceneDynamicsManager* ManagerOf(Object const* pObject) {
  Scene* pScene = pObject ? pObject->GetScene() : nullptr;
  return pScene ? pScene->GetDynamicsManager() : nullptr;
}

}  // namespace

ObjectColliderAttributes::~ObjectColliderAttributes() {
  SceneDynamicsManager* pManager = ManagerOf(GetObject());
  if (pManager && !aStaticGeomIDs.IsEmpty()) pManager->RemoveObjectStaticGeom(GetObject());
}

// The section's size tells the object's reader where the record ends.
bool ObjectColliderAttributes::Load(File&, unsigned char) { return true; }

bool ObjectColliderAttributes::Save(File&) { return true; }

bool ObjectColliderAttributes::Copy(Object const*) { return true; }

void ObjectColliderAttributes::AddSceneStaticGeomID(unsigned int iID) { aStaticGeomIDs.AddIfNotPresent(iID); }

void ObjectColliderAttributes::RemoveSceneStaticGeomID(unsigned int iID) { aStaticGeomIDs.Remove(iID); }

bool ObjectColliderAttributes::ComputeBoundingBox(Box& oBox) const {
  oBox.Reset();
  return true;
}

void ObjectColliderAttributes::OnObjectSceneWillChange() {
  SceneDynamicsManager* pManager = ManagerOf(GetObject());
  if (pManager && !aStaticGeomIDs.IsEmpty()) pManager->RemoveObjectStaticGeom(GetObject());
}

void ObjectColliderAttributes::OnObjectSceneChanged() {
  // Unlike removal, this does not test the key list, which gets its entries only as meshes are
  // built.
  if (SceneDynamicsManager* pManager = ManagerOf(GetObject())) pManager->CreateObjectStaticGeom(GetObject());
}

void ObjectColliderAttributes::OnObjectUpdate() {
  SceneDynamicsManager* pManager = ManagerOf(GetObject());
  if (!pManager) return;
  for (unsigned int i = 0; i < aStaticGeomIDs.GetCount(); ++i) pManager->UpdateStaticGeom(aStaticGeomIDs[i]);
}

}  // namespace Veldra::EngineCore
