#pragma once
// What the dynamics tests share: a scene of a running kernel whose world they step by hand, makers
// of objects with bodies and of collider objects with a mesh of their own, and the library's view of
// a body, read back to check what the controller handed over.

#include <gtest/gtest.h>
#include <ode/ode.h>

#include <vector>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Core/Transform.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::DynamicsTesting {

constexpr float kStep = 1.0f / 120.0f;

// One triangle list: vertex positions and, when not empty, indices.
struct SubsetData {
  std::vector<Vector3> aVertices;
  std::vector<unsigned int> aIndices;
};

class DynamicsTest : public SceneTesting::SceneTest {
protected:
  void TearDown() override {
    for (GFXMesh* p : aMeshes) p->Release();
    aMeshes.clear();
    for (GFXMaterial* p : aMaterials) p->Release();
    aMaterials.clear();
    SceneTest::TearDown();
  }

  SceneDynamicsManager& World() { return *pScene->GetDynamicsManager(); }
  void Frame(float fSeconds, int iCount = 1) {
    for (int i = 0; i < iCount; ++i) World().RunOneFrame(fSeconds);
  }

  static void Place(Object* pObject, Vector3 const& v) {
    pObject->GetTransform().SetTranslation(v, Transform::kSpaceGlobal);
    pObject->Update(true);
  }
  // A dummy object in the scene at v with a sphere body, dynamics and collisions as asked; no damping
  // and mass 1, so that velocities read plainly.
  Object* AddBody(Vector3 const& v, float fRadius = 0.5f, bool bDynamics = true) {
    Object* pObject = AddNew(0);
    Place(pObject, v);
    EXPECT_TRUE(pObject->CreateDYNController());
    DYNController* p = pObject->GetDYNController();
    p->CreateSphereBody(fRadius);
    p->EnableDynamics(bDynamics);
    p->EnableCollisions(true);
    p->SetMass(1.0f);
    p->SetLinearDamping(0.0f, 0.0f, 0.0f);
    p->SetAngularDamping(0.0f, 0.0f, 0.0f);
    return pObject;
  }
  static DYNController* Dyn(Object* pObject) { return pObject->GetDYNController(); }
  static Vector3 Position(Object* pObject) { return pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal); }
  static Vector3 BodyVelocity(Object* pObject) {
    dReal const* v = dBodyGetLinearVel(Dyn(pObject)->GetODEBody());
    return Vector3(float(v[0]), float(v[1]), float(v[2]));
  }

  // A mesh of those subsets, each with a material of the given surface (its index + 1 by default).
  GFXMesh* MakeMesh(std::vector<SubsetData> const& aSubsets) {
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    for (SubsetData const& oData : aSubsets) {
      GFXMeshSubset* pSubset = pMesh->CreateSubset();
      GFXVertexBuffer* pVB = nullptr;
      unsigned int const n = static_cast<unsigned int>(oData.aVertices.size());
      EXPECT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, n, pVB));
      if (pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0)) {
        for (unsigned int k = 0; k < n; ++k) {
          pVB->SetPosition(k, oData.aVertices[k].x, oData.aVertices[k].y, oData.aVertices[k].z);
          pVB->SetNormal(k, 0.0f, 1.0f, 0.0f);
        }
        pVB->Unlock();
      }
      pSubset->SetVB(pVB);
      pVB->Release();
      if (!oData.aIndices.empty()) {
        GFXIndexBuffer* pIB = nullptr;
        unsigned int const m = static_cast<unsigned int>(oData.aIndices.size());
        EXPECT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, m, pIB));
        if (pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
          for (unsigned int k = 0; k < m; ++k) pIB->SetIndex(k, oData.aIndices[k]);
          pIB->Unlock();
        }
        pSubset->SetIB(pIB);
        pIB->Release();
      }
      pSubset->ComputeBoundingBox();
    }
    aMeshes.push_back(pMesh);
    return pMesh;
  }
  // A square of side 2 * fHalf in the XZ plane at height fY, as two triangles.
  static SubsetData Square(float fHalf, float fY = 0.0f) {
    return {{{-fHalf, fY, -fHalf}, {fHalf, fY, -fHalf}, {fHalf, fY, fHalf}, {-fHalf, fY, fHalf}}, {0, 2, 1, 0, 3, 2}};
  }
  // A collider object with a shape of the mesh, placed at v, added to the scene; subset i uses a
  // material of surface i + 1.
  Object* AddCollider(GFXMesh* pMesh, Vector3 const& v = Vector3(0.0f)) {
    Object* pObject = MakeObject(Object::kTypeShape | Object::kTypeCollider);
    Place(pObject, v);
    EXPECT_TRUE(pObject->GetShapeAttributes()->CreateMeshInstance(pMesh));
    GFXMeshInstance* pInstance = pObject->GetShapeAttributes()->GetMeshInstance();
    for (unsigned int i = 0; i < pMesh->GetSubsetCount(); ++i) {
      GFXMaterial* pMaterial = GFXMaterial::CreateTemporary();
      pMaterial->SetSurfaceID(static_cast<unsigned char>(i + 1));
      pInstance->SetMaterial(i, pMaterial);
      aMaterials.push_back(pMaterial);
    }
    EXPECT_TRUE(pScene->AddObject(pObject));
    pObject->Release();
    return pObject;
  }

  std::vector<GFXMesh*> aMeshes;
  std::vector<GFXMaterial*> aMaterials;
};

}  // namespace Veldra::EngineCore::DynamicsTesting
