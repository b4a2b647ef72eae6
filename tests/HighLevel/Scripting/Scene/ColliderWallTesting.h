#pragma once
// The wall that the scene package's ray casts hit, in the script and the plug-in tests alike: a quad
// collider facing +Z at z = 5, twice its mesh's size, its material of surface 7.

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {

// The wall, added to the scene, which keeps it; null when it could not be made.
inline Object* AddColliderWall(Kernel& oKernel, Scene* pScene) {
  auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
  if (!pMesh) return nullptr;
  bool const bQuad = GFXMeshGenerator::GetInstance()->GenerateQuad(pMesh);
  pMesh->ComputeBoundingVolumes();
  Object* pWall = bQuad ? oKernel.GetObjectFactory()->CreateObject(Object::kTypeShape | Object::kTypeCollider, 0u) : nullptr;
  bool const bMade = pWall && pWall->GetShapeAttributes()->CreateMeshInstance(pMesh);
  pMesh->Release();
  if (!bMade) {
    if (pWall) pWall->Release();
    return nullptr;
  }
  GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
  pMaterial->SetSurfaceID(7);
  pWall->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pMaterial);
  pMaterial->Release();
  pWall->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, 5.0f), Transform::kSpaceParent);
  pWall->GetTransform().SetScale(Vector3(2.0f));
  pWall->Update(true);
  bool const bAdded = pScene->AddObject(pWall);
  pWall->Release();
  return bAdded ? pWall : nullptr;
}

}  // namespace Veldra::EngineCore::ScriptTesting
