// Collider objects as static meshes: built per triangle-list subset with degenerate triangles dropped,
// kept in step with the object and removed when it leaves; bodies land on them and rays hit the nearer.

#include <gtest/gtest.h>

#include "HighLevel/Dynamics/DynamicsTesting.h"
#include "HighLevel/Object/ObjectColliderAttributes.h"
#include "LowLevel/Core/Ray3.h"

namespace Veldra::EngineCore {
namespace {

using DynamicsTesting::kStep;
using DynamicsTesting::SubsetData;

// Builds colliders from flat squares, adds them to the scene and checks the static meshes the
// world makes from them. The tests read the geometry IDs an object lists, its reference count and
// the world's mesh count, or cast rays down and compare distance, height and surface number. Every
// square lies level, so an expected distance is the ray's start height less the square's height.
// Casts share one ray in the world, and the fixture's check confirms that it was put back
// afterwards. The last test drops a simulated box on such a floor.
class SceneDynamicsManagerStaticGeomTest : public DynamicsTesting::DynamicsTest {
protected:
  // The ray the casts share, back at rest.
  void ExpectRayAtRest() {
    Vector3 vOrigin, vDirection;
    // Starts at -1 so that a call which left the length unwritten could not pass for the zero
    // expected below.
    float fLength = -1.0f;
    ASSERT_TRUE(World().GetRay(vOrigin, vDirection, fLength));
    EXPECT_TRUE(vOrigin.IsNull());
    EXPECT_TRUE(vDirection.IsEqualTo(Vector3(0.0f, 0.0f, 1.0f), 1e-6f));
    EXPECT_EQ(fLength, 0.0f);
  }
};

TEST_F(SceneDynamicsManagerStaticGeomTest, DegenerateTrianglesAreDroppedWithOneWarningAndSubsetsGiveAMeshEach) {
  SubsetData oFloor = DynamicsTesting::DynamicsTest::Square(5.0f);
  // Two triangles of zero area: one with two equal corners, one flat along a line.
  oFloor.aVertices.push_back({0.0f, 0.0f, 0.0f});
  oFloor.aVertices.push_back({1.0f, 0.0f, 0.0f});
  oFloor.aVertices.push_back({2.0f, 0.0f, 0.0f});
  // The square's own corners are 0 to 3, so the added vertices are 4, 5 and 6. Triangle 4, 4, 5
  // repeats a corner, and 4, 5, 6 joins x = 0, 1 and 2 on one line.
  oFloor.aIndices.insert(oFloor.aIndices.end(), {4, 4, 5, 4, 5, 6});
  GFXMesh* pMesh = MakeMesh({oFloor, Square(1.0f, 3.0f)});
  unsigned int const iRefs = 1;
  Object* pCollider = AddCollider(pMesh);
  // Both triangles are counted in a single message: the 2 after the colon is the number dropped.
  EXPECT_EQ(Warnings("0:2 null area polygon(s) detected in collision mesh 'Temporary resource' : ignored."), 1)
      << ::testing::PrintToString(KernelTesting::gWarnings);
  ObjectColliderAttributes* pAttributes = pCollider->GetColliderAttributes();
  ASSERT_EQ(pAttributes->GetSceneStaticGeomIDCount(), 2u);
  EXPECT_NE(pAttributes->GetSceneStaticGeomIDAt(0), pAttributes->GetSceneStaticGeomIDAt(1));
  EXPECT_EQ(pCollider->GetRefCount(), iRefs + 2) << "one reference per mesh";
  EXPECT_EQ(World().GetObjectStaticGeomCount(), 2u);

  // Removal gives back the scene's reference and the one held for each mesh. This extra one keeps
  // the object and its attributes readable below: 3 + 1 - 3 leaves 1.
  pCollider->AddRef();
  pScene->RemoveObject(pCollider, true);
  EXPECT_EQ(pAttributes->GetSceneStaticGeomIDCount(), 0u);
  EXPECT_EQ(World().GetObjectStaticGeomCount(), 0u);
  EXPECT_EQ(pCollider->GetRefCount(), 1u);
  pCollider->Release();
}

// Only triangle lists make meshes; the mesh lives in the object's frame with the object's scale baked
// in, and building again replaces the meshes rather than adding to them.
TEST_F(SceneDynamicsManagerStaticGeomTest, ALineSubsetIsSkippedWithAWarningAndTheScaleIsBakedIn) {
  GFXMesh* pMesh = MakeMesh({Square(1.0f, 1.5f), Square(5.0f, 4.0f)});
  // Must come before the collider is added, since adding it is what builds the meshes and gives
  // the warning.
  pMesh->GetSubsetAt(1)->SetPrimitiveType(GFXMeshSubset::kPrimitiveTypeLineList);
  KernelTesting::gWarnings.clear();
  Object* pCollider = AddCollider(pMesh);
  EXPECT_EQ(Warnings("1:Cannot build collision mesh from non triangle mesh primitives"), 1);
  ASSERT_EQ(pCollider->GetColliderAttributes()->GetSceneStaticGeomIDCount(), 1u);
  unsigned int const iRefs = pCollider->GetRefCount();

  pCollider->GetTransform().SetScale(Vector3(2.0f));
  pCollider->Update(true);
  // The second build has to let go of the first mesh and its reference before taking new ones, so
  // the mesh count stays at 1 and the reference count does not move.
  World().CreateObjectStaticGeom(pCollider);
  EXPECT_EQ(World().GetObjectStaticGeomCount(), 1u);
  EXPECT_EQ(pCollider->GetRefCount(), iRefs);
  Object* pHit = nullptr;
  Vector3 vPoint(0.0f), vNormal(0.0f);
  float fDistance = 0.0f;
  unsigned char iSurface = 0;
  // Outside the square as modelled, inside it scaled twice, and twice as high.
  ASSERT_TRUE(World().LaunchRayOnObjectStaticGeom(Ray3(Vector3(1.5f, 10.0f, 1.5f), Vector3(1.5f, -10.0f, 1.5f)), pHit,
                                                  vPoint, vNormal, fDistance, iSurface));
  // The first subset was modelled at height 1.5, and the scale of 2 puts it at 3.
  EXPECT_NEAR(vPoint.y, 3.0f, 1e-4f);
  // The surface number is the subset's index plus one, so subset 0 answers 1.
  EXPECT_EQ(iSurface, 1);
}

TEST_F(SceneDynamicsManagerStaticGeomTest, AColliderWithoutAShapeMeshGetsNoMeshAndAKeyIsListedOnce) {
  Object* pObject = MakeObject(Object::kTypeShape | Object::kTypeCollider);
  ASSERT_TRUE(pScene->AddObject(pObject));
  pObject->Release();
  EXPECT_EQ(pObject->GetColliderAttributes()->GetSceneStaticGeomIDCount(), 0u);
  pObject->GetColliderAttributes()->AddSceneStaticGeomID(7);
  pObject->GetColliderAttributes()->AddSceneStaticGeomID(7);
  EXPECT_EQ(pObject->GetColliderAttributes()->GetSceneStaticGeomIDCount(), 1u);
  // No mesh was built under this ID, so it is taken off the list before the object goes away.
  pObject->GetColliderAttributes()->RemoveSceneStaticGeomID(7);
}

TEST_F(SceneDynamicsManagerStaticGeomTest, RaysHitTheNearerMeshWithItsSurfaceAndLeaveTheRayAtRest) {
  GFXMesh* pMesh = MakeMesh({Square(5.0f), Square(5.0f, 2.0f)});
  Object* pCollider = AddCollider(pMesh, Vector3(0.0f, 1.0f, 0.0f));
  Object* pHit = nullptr;
  Vector3 vPoint(0.0f), vNormal(0.0f);
  float fDistance = 0.0f;
  unsigned char iSurface = 0;
  ASSERT_TRUE(World().LaunchRayOnObjectStaticGeom(Ray3(Vector3(1.0f, 10.0f, 1.0f), Vector3(1.0f, -10.0f, 1.0f)), pHit,
                                                  vPoint, vNormal, fDistance, iSurface));
  EXPECT_EQ(pHit, pCollider);
  // The object stands at y = 1, which puts the squares at 1 and 3. From y = 10 the ray meets the
  // upper one first: 10 - 3 = 7.
  EXPECT_NEAR(fDistance, 7.0f, 1e-4f);
  EXPECT_NEAR(vPoint.y, 3.0f, 1e-4f);
  EXPECT_EQ(iSurface, 2) << "the upper square is the second subset";
  ExpectRayAtRest();

  // Asking for surface 1 passes through the upper square, surface 2, and reaches the lower one at
  // y = 1: 10 - 1 = 9.
  ASSERT_TRUE(World().LaunchRayOnObjectStaticGeomWithSurfaceID(Ray3(Vector3(1.0f, 10.0f, 1.0f), Vector3(1.0f, -10.0f, 1.0f)),
                                                               pHit, vPoint, vNormal, fDistance, 1));
  EXPECT_NEAR(fDistance, 9.0f, 1e-4f);
  ExpectRayAtRest();

  Vector3 vFast(0.0f);
  EXPECT_TRUE(World().LaunchRayOnObjectStaticGeomFast(Vector3(1.0f, 10.0f, 1.0f), Vector3(0.0f, -1.0f, 0.0f), 20.0f, vFast));
  // The sign is dropped, so a vector pointing up or down passes.
  EXPECT_NEAR(std::fabs(vFast.y), 1.0f, 1e-5f);
  ExpectRayAtRest();

  // Short rays and misses: false, the distance holding the ray's length on a miss.
  for (float fLength : {0.0f, 0.000001f}) {
    // Both rays start at the height of the lower square, y = 1, and still report no hit.
    EXPECT_FALSE(World().LaunchRayOnObjectStaticGeom(Ray3(Vector3(1.0f, 1.0f, 1.0f), Vector3(1.0f, 1.0f - fLength, 1.0f)),
                                                     pHit, vPoint, vNormal, fDistance, iSurface));
  }
  // Cleared first, so the 10 checked below must have been written by the miss itself. The ray at x
  // = 20 passes well outside squares reaching 5 from their centre.
  fDistance = 0.0f;
  EXPECT_FALSE(World().LaunchRayOnObjectStaticGeom(Ray3(Vector3(20.0f, 10.0f, 0.0f), Vector3(20.0f, 0.0f, 0.0f)), pHit,
                                                   vPoint, vNormal, fDistance, iSurface));
  EXPECT_NEAR(fDistance, 10.0f, 1e-5f);
  ExpectRayAtRest();

  // The meshes follow the object.
  Place(pCollider, Vector3(0.0f, -1.0f, 0.0f));
  ASSERT_TRUE(World().LaunchRayOnObjectStaticGeom(Ray3(Vector3(1.0f, 10.0f, 1.0f), Vector3(1.0f, -10.0f, 1.0f)), pHit,
                                                  vPoint, vNormal, fDistance, iSurface));
  // With the object at y = -1 the upper square is now at 1, so the distance grows from 7 to 9.
  EXPECT_NEAR(fDistance, 9.0f, 1e-4f);
}

TEST_F(SceneDynamicsManagerStaticGeomTest, ABodyDroppedOnAColliderFloorComesToRestOnIt) {
  AddCollider(MakeMesh({Square(10.0f)}));
  Object* pCrate = AddNew(0);
  Place(pCrate, Vector3(0.0f, 3.0f, 0.0f));
  ASSERT_TRUE(pCrate->CreateDYNController());
  DYNController* p = Dyn(pCrate);
  p->CreateBoxBody(Vector3(1.0f));
  p->EnableDynamics(true);
  p->EnableCollisions(true);
  p->SetMass(10.0f);
  Frame(1.0f / 60.0f, 180);
  // A box with sides of 1 rests with its centre half a side above the floor at y = 0.
  EXPECT_NEAR(Position(pCrate).y, 0.5f, 0.02f);
  EXPECT_LT(p->GetLinearVelocity().Length(), 0.05f);
  // Zero means the last step still found a contact, so the box is lying on the floor and not
  // hovering or bouncing.
  EXPECT_EQ(p->GetLastCollisionTime(), 0.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore
