// Scene queries: the free name for a new object and the first mesh a ray segment hits.

#include <gtest/gtest.h>

#include <string>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

class SceneQueriesTest : public SceneTesting::SceneTest {
protected:
  SceneQueriesTest() { eMode = Kernel::kModeEditor; }
  Object* Named(char const* pName) {
    Object* p = AddNew(0);
    p->GetEditionData()->SetName(String(pName));
    return p;
  }
  std::string Generated(char const* pBase) { return pScene->GenerateValidObjectName(String(pBase)).GetBuffer(); }
};

TEST_F(SceneQueriesTest, ANewNameNumbersPastTheLargestInUse) {
  EXPECT_EQ(Generated("Box"), "Box") << "no name begins with it";
  EXPECT_EQ(Generated(""), "New Object");
  Object* pBoxer = Named("Boxer");
  EXPECT_EQ(Generated("Box"), "Box (1)");
  EXPECT_EQ(Generated("box"), "box") << "case counts";
  pScene->RemoveObject(pBoxer, true);
  Named("Box");
  Named("Box (3)");
  Named("Box (x");
  EXPECT_EQ(Generated("Box"), "Box (4)");
  EXPECT_EQ(Generated("Box (3)"), "Box (4)") << "the suffix of the base is cut";
}

TEST_F(SceneQueriesTest, ARayHitsNoMeshPastTheEndOfItsSegment) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  auto* pMesh = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, "Quad"));
  ASSERT_NE(pMesh, nullptr);
  ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateQuad(pMesh));
  pMesh->ComputeBoundingVolumes();
  Object* pShape = AddNew(Object::kTypeShape);
  ASSERT_TRUE(pShape->GetShapeAttributes()->CreateMeshInstance(pMesh));
  pMesh->Release();
  pShape->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, 1.0f), Transform::kSpaceParent);
  pShape->GetTransform().SetScale(Vector3(2.0f));
  pShape->Update(true);

  Object* pHit = nullptr;
  Vector3 vPoint(9.0f), vNormal(9.0f);
  EXPECT_FALSE(pScene->LaunchRay(Object::kTypeShape, Ray3(Vector3(0.1f, 0.3f, 9.0f), Vector3(0.1f, 0.3f, 1.5f)), pHit,
                                 &vPoint, &vNormal))
      << "the segment ends before the quad";
  EXPECT_EQ(pHit, nullptr);
  ASSERT_TRUE(pScene->LaunchRay(Object::kTypeShape, Ray3(Vector3(0.1f, 0.3f, 9.0f), Vector3(0.1f, 0.3f, -9.0f)), pHit,
                                &vPoint, &vNormal));
  EXPECT_EQ(pHit, pShape);
  EXPECT_TRUE(vPoint.IsEqualTo(Vector3(0.1f, 0.3f, 1.0f), 1e-4f));
  EXPECT_TRUE(vNormal.IsEqualTo(Vector3(0.0f, 1.0f, 0.0f), 1e-6f)) << "whatever the surface faces";
}

}  // namespace
}  // namespace Veldra::EngineCore
