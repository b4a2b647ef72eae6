// The editor's transform tools: which moves a selection allows, the gizmo axis under the mouse, the
// vectors a mouse move makes, the drop onto the ground, and deletions taken back in turn.

#include <cmath>
#include <vector>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "EditionLevel/Scene/SceneEditionManager.h"
#include "EditionLevel/Scene/SceneEditionTesting.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

using SEM = SceneEditionManager;

class SceneEditionManagerToolsTest : public SceneTesting::SceneEditionTest {
protected:
  void SetUp() override {
    SceneEditionTest::SetUp();
    if (HasFatalFailure()) return;
    pManager->SetGroupMode(SEM::kGroupModeSingleObject);
  }
  // A ray from far along +Z through the point, as a camera looking down -Z sees it.
  static Ray3 RayThrough(Vector3 const& oPoint) { return Ray3(oPoint + Vector3(0.0f, 0.0f, 20.0f), oPoint - Vector3(0.0f, 0.0f, 20.0f)); }
  Object* SelectedAt(Vector3 const& oPosition) {
    Object* pObject = AddNew(Object::kTypeSfx);
    pObject->GetTransform().SetTranslation(oPosition, Transform::kSpaceGlobal);
    pManager->ToggleObjectSelection(pObject);
    return pObject;
  }
  // The translation tool's X axis picked on the object selected at (3, 10, 0), then the mouse
  // dragged from x = 3 to x = 7 at its height: the move the gravity mode makes of it.
  Vector3 GravityDragFromThreeToSeven() {
    pManager->SetToolMode(SEM::kToolModeTranslation);
    pManager->SetMouseRay(RayThrough(Vector3(4.5f, 10.05f, 0.0f)));
    pManager->ComputeToolAxisOnMouseRay();
    EXPECT_EQ(pManager->GetToolSelectedAxis(), 1);
    Ray3 const oFrom(Vector3(3.0f, 10.0f, 20.0f), Vector3(3.0f, 10.0f, -20.0f));
    Ray3 const oTo(Vector3(3.0f, 10.0f, 20.0f), Vector3(7.0f, 10.0f, -20.0f));
    return pManager->ComputeGravityVector(oFrom, oTo);
  }
  std::vector<bool> Constraints() const {
    std::vector<bool> a;
    for (unsigned int i = 0; i < 9; ++i) a.push_back(pManager->GetToolConstraint(i));
    return a;
  }
};

TEST_F(SceneEditionManagerToolsTest, ConstraintsFollowWhatEverySelectedObjectAccepts) {
  pManager->SetToolMode(SEM::kToolModeRotation);
  EXPECT_EQ(Constraints(), std::vector<bool>(9, true));

  Object* pFirst = SelectedAt(Vector3(0.0f));
  Object* pSecond = AddNew(Object::kTypeShape);
  pSecond->GetEditionData()->SetAcceptRotationY(false);
  pManager->ToggleObjectSelection(pSecond);
  std::vector<bool> aExpected(9, true);
  aExpected[4] = false;
  EXPECT_EQ(Constraints(), aExpected);

  // The Y ring under the mouse stays unselected: the second object, the one the tools act on, sits at
  // the origin, and its gizmo is an eighth of the mouse ray's distance large.
  EXPECT_EQ(pManager->GetLastSelectedObject(0x7FFFFFFF, false), pSecond);
  EXPECT_EQ(pFirst->GetTransform().GetTranslation(Transform::kSpaceGlobal).SqrLength(), 0.0f);
  pManager->SetMouseRay(RayThrough(Vector3(0.0f, 0.8f, 0.0f)));
  pManager->ComputeToolAxisOnMouseRay();
  EXPECT_NEAR(pManager->GetToolScale(), 2.5f, 0.01f);
  EXPECT_EQ(pManager->GetToolSelectedAxis(), 0);
  EXPECT_FALSE(pManager->IsAxisEnabled(2));
  EXPECT_TRUE(pManager->IsAxisEnabled(1));

  pManager->SetToolDisabled(true);
  EXPECT_FALSE(pManager->IsAxisEnabled(1));

  // The scene's main object selected: only scaling, whatever the objects accept.
  pManager->SetMainObject(pFirst);
  pManager->SetToolMode(SEM::kToolModeScale);
  std::vector<bool> aScaleOnly(9, false);
  aScaleOnly[6] = aScaleOnly[7] = aScaleOnly[8] = true;
  EXPECT_EQ(Constraints(), aScaleOnly);
}

// With no object selected the translation tool moves the last selected road point, along the world
// axes whatever the axis mode.
TEST_F(SceneEditionManagerToolsTest, WithoutObjectsTheTranslationToolMovesTheLastRoadPoint) {
  ASSERT_TRUE(pScene->CreateTerrain());
  Terrain& oTerrain = *pScene->GetTerrain();
  unsigned int iLayer = 0, iRoad = 0;
  ASSERT_TRUE(oTerrain.AddRoadLayer(iLayer));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(iLayer, iRoad));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurvePointAt(iLayer, iRoad, Vector3(0.0f)));
  pManager->SetTerrainRoadPointSelected(SEM::EncodeTerrainRoadPoint(iLayer, iRoad, 0), true);
  pManager->SetTranslationToolAxisMode(SEM::kTranslationAxisObject);
  pManager->SetToolMode(SEM::kToolModeTranslation);
  pManager->SetMouseRay(RayThrough(Vector3(1.5f, 0.05f, 0.0f)));
  pManager->ComputeToolAxisOnMouseRay();
  EXPECT_NEAR(pManager->GetToolScale(), 2.5f, 0.01f);
  ASSERT_EQ(pManager->GetToolSelectedAxis(), 1);
  Ray3 const oFrom(Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 0.0f, -20.0f));
  Ray3 const oTo(Vector3(0.0f, 0.0f, 20.0f), Vector3(4.0f, 0.0f, -20.0f));
  Vector3 const oMove = pManager->ComputeTranslationVector(oFrom, oTo);
  EXPECT_FLOAT_EQ(oMove.x, 2.0f);
  EXPECT_EQ(oMove.y, 0.0f);
  EXPECT_EQ(oMove.z, 0.0f);
  // The rotation tool has nothing to turn without an object.
  pManager->SetToolMode(SEM::kToolModeRotation);
  pManager->ComputeToolAxisOnMouseRay();
  EXPECT_EQ(pManager->GetToolSelectedAxis(), 0);
}

TEST_F(SceneEditionManagerToolsTest, TheGizmoAxisUnderTheMouseAndTheVectorsAMoveMakes) {
  Object* pObject = SelectedAt(Vector3(0.0f));
  pManager->SetToolMode(SEM::kToolModeTranslation);
  // Gizmo 2.5 units large: the X arm runs from the origin to (2.5, 0, 0).
  pManager->SetMouseRay(RayThrough(Vector3(1.5f, 0.05f, 0.0f)));
  pManager->ComputeToolAxisOnMouseRay();
  ASSERT_EQ(pManager->GetToolSelectedAxis(), 1);
  pManager->StartToolUsage();
  EXPECT_TRUE(pManager->IsAxisEnabled(1));
  EXPECT_FALSE(pManager->IsAxisEnabled(2));
  pManager->StopToolUsage();

  // The end points move 4 along +X on a 40-long ray whose origin lies 20 from the pivot: 2 along X.
  Ray3 const oFrom(Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 0.0f, -20.0f));
  Ray3 const oTo(Vector3(0.0f, 0.0f, 20.0f), Vector3(4.0f, 0.0f, -20.0f));
  Vector3 const oMove = pManager->ComputeTranslationVector(oFrom, oTo);
  EXPECT_FLOAT_EQ(oMove.x, 2.0f);
  EXPECT_EQ(oMove.y, 0.0f);
  EXPECT_NEAR(pManager->ComputeTranslationVector(oTo, oFrom).x, -2.0f, 0.02f);
  // A ray of no length measures nothing.
  Ray3 const oPoint(Vector3(1.0f), Vector3(1.0f));
  EXPECT_EQ(pManager->ComputeTranslationVector(oPoint, oTo).SqrLength(), 0.0f);
  EXPECT_EQ(pManager->ComputeGravityVector(oPoint, oTo).SqrLength(), 0.0f);

  // World axes: the Y arm can never be taken.
  pManager->SetToolOption(SEM::kToolOptionWorldAxes);
  pManager->SetMouseRay(RayThrough(Vector3(0.05f, 1.5f, 0.0f)));
  pManager->ComputeToolAxisOnMouseRay();
  EXPECT_EQ(pManager->GetToolSelectedAxis(), 0);

  // An object that scales only uniformly turns an X pick into all three; no component drops below 0.1.
  pManager->SetToolOption(SEM::kToolOptionNone);
  pObject->GetEditionData()->SetForceUniformScale(true);
  pManager->SetToolMode(SEM::kToolModeScale);
  pManager->SetMouseRay(RayThrough(Vector3(1.5f, 0.05f, 0.0f)));
  pManager->ComputeToolAxisOnMouseRay();
  ASSERT_EQ(pManager->GetToolSelectedAxis(), 4);
  Ray3 const oFar(Vector3(0.0f, 0.0f, 20.0f), Vector3(-400.0f, 0.0f, -20.0f));
  Vector3 const oShrink = pManager->ComputeScaleVector(oFrom, oFar, Vector3(1.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(oShrink.x, 0.1f);
  EXPECT_EQ(oShrink.x, oShrink.y);
  EXPECT_EQ(oShrink.y, oShrink.z);
}

TEST_F(SceneEditionManagerToolsTest, GravityOverEmptySpaceMovesAlongTheAxisAndLeavesTheHeight) {
  SelectedAt(Vector3(3.0f, 10.0f, 0.0f));
  Vector3 const oDrop = GravityDragFromThreeToSeven();
  EXPECT_FLOAT_EQ(oDrop.x, 2.0f);
  EXPECT_EQ(oDrop.y, 0.0f);
  EXPECT_EQ(oDrop.z, 0.0f);
}

// A turn about the picked axis measures the move five units along each ray; moving back turns back.
TEST_F(SceneEditionManagerToolsTest, ARotationTurnsAboutThePickedAxisByTheMovesLengthAndSide) {
  SelectedAt(Vector3(0.0f));
  pManager->SetToolMode(SEM::kToolModeRotation);
  pManager->SetMouseRay(RayThrough(Vector3(1.5f, 0.05f, 0.0f)));
  pManager->ComputeToolAxisOnMouseRay();
  ASSERT_EQ(pManager->GetToolSelectedAxis(), 1);
  Ray3 const oFrom(Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 0.0f, -20.0f));
  Ray3 const oTo(Vector3(0.0f, 0.0f, 20.0f), Vector3(0.0f, 4.0f, -20.0f));
  float const fAngle = (oFrom.GetOrigin() + oFrom.GetDirection() * 5.0f).DistTo(oTo.GetOrigin() + oTo.GetDirection() * 5.0f);
  Quaternion oExpected;
  oExpected.SetAxisAngle(Vector3(1.0f, 0.0f, 0.0f), fAngle);
  EXPECT_TRUE(pManager->ComputeRotationQuaternion(oFrom, oTo, Vector3(0.0f)).IsEqualTo(oExpected, 1e-5f));
  oExpected.SetAxisAngle(Vector3(1.0f, 0.0f, 0.0f), -fAngle);
  EXPECT_TRUE(pManager->ComputeRotationQuaternion(oTo, oFrom, Vector3(0.0f)).IsEqualTo(oExpected, 1e-5f));
}

// Dropped over a box, the object comes to rest with its bottom on the box's top.
TEST_F(SceneEditionManagerToolsTest, GravityOverAShapePutsTheObjectOnIt) {
  Object* pBox = AddNew(Object::kTypeShape);
  auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeMesh, "Box"));
  ASSERT_NE(pMesh, nullptr);
  GFXMeshSubset* pSubset = pMesh->CreateSubset();
  ASSERT_TRUE(pSubset && GFXMeshGenerator::GetInstance()->GenerateBox(pSubset, Vector3(2.0f), Vector3(0.0f)));
  pMesh->ComputeBoundingVolumes();
  ASSERT_TRUE(pBox->GetShapeAttributes()->CreateMeshInstance(pMesh));
  pMesh->Release();
  pBox->GetTransform().SetTranslation(Vector3(5.0f, 0.0f, 0.0f), Transform::kSpaceGlobal);
  pBox->Update(true);

  Object* pObject = SelectedAt(Vector3(3.0f, 10.0f, 0.0f));
  pObject->Update(true);
  Vector3 const oDrop = GravityDragFromThreeToSeven();
  EXPECT_FLOAT_EQ(oDrop.x, 2.0f);
  float const fHalfHeight = pObject->GetBoundingBox().GetSize().y * 0.5f;
  float const fBottom = pObject->GetBoundingBox().GetCenter().y - fHalfHeight;
  EXPECT_NEAR(fBottom + oDrop.y, 1.0f, 1e-3f) << "the box's top";
  EXPECT_EQ(oDrop.z, 0.0f);
}

TEST_F(SceneEditionManagerToolsTest, DeletedObjectsComeBackLastFirst) {
  Object* pFirst = AddNew(Object::kTypeShape);
  Object* pSecond = AddNew(Object::kTypeLight);
  pManager->ToggleObjectSelection(pSecond);
  ASSERT_TRUE(pManager->SetObjectAsToBeDeleted(pFirst));
  ASSERT_TRUE(pManager->SetObjectAsToBeDeleted(pSecond));
  EXPECT_EQ(pScene->GetObjectCount(), 0u);
  EXPECT_EQ(pManager->GetSelectedObjectCount(), 0u);
  EXPECT_EQ(pManager->RestoreLastToBeDeletedObject(), pSecond);
  EXPECT_EQ(pManager->RestoreLastToBeDeletedObject(), pFirst);
  EXPECT_EQ(pManager->RestoreLastToBeDeletedObject(), nullptr);
  EXPECT_EQ(pScene->GetObjectCount(), 2u);
  EXPECT_FALSE(pManager->IsObjectSelected(pSecond));
  // Objects still held at the end go with the manager.
  ASSERT_TRUE(pManager->SetObjectAsToBeDeleted(pFirst));
}

}  // namespace
}  // namespace Veldra::EngineCore
