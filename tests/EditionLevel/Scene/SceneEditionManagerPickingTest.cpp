// Picking along the mouse ray and selecting by rectangle: the nearest hit wins whatever its kind,
// hits from inside are ignored, the point falls ten units out when nothing is hit, and a rectangle
// selects the same however it was dragged, objects by kind and road points alike.

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "EditionLevel/Scene/SceneEditionTesting.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Terrain/Terrain.h"
#include "HighLevel/Terrain/TerrainChunkTree.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

class SceneEditionManagerPickingTest : public SceneTesting::SceneEditionTest {
protected:
  Object* Placed(unsigned int iType, Vector3 const& oPosition) {
    Object* pObject = AddNew(iType);
    pObject->SetVisible(true);
    pObject->GetTransform().SetTranslation(oPosition, Transform::kSpaceGlobal);
    pObject->Update(true);
    return pObject;
  }
  // A 2 × 2 quad facing +Z at the position.
  Object* QuadAt(Vector3 const& oPosition) {
    auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeMesh, "Quad"));
    EXPECT_TRUE(pMesh && GFXMeshGenerator::GetInstance()->GenerateQuad(pMesh));
    pMesh->ComputeBoundingVolumes();
    Object* pShape = AddNew(Object::kTypeShape);
    pShape->SetVisible(true);
    EXPECT_TRUE(pShape->GetShapeAttributes()->CreateMeshInstance(pMesh));
    pMesh->Release();
    pShape->GetTransform().SetTranslation(oPosition, Transform::kSpaceGlobal);
    pShape->GetTransform().SetScale(Vector3(2.0f));
    pShape->Update(true);
    return pShape;
  }
  Object* CameraAt(Vector3 const& oPosition) {
    Object* pCamera = Placed(Object::kTypeCamera, oPosition);
    pCamera->GetCameraAttributes()->ComputeMatrices(1.0f, 0);
    pScene->SetActiveCamera(pCamera);
    return pCamera;
  }
};

TEST_F(SceneEditionManagerPickingTest, TheNearestHitWinsAndHitsFromInsideAreIgnored) {
  // Down -Z from z = 10: the quad at z = 7 is met at squared distance 9, the group's marker (a sphere
  // of 0.1) at z = 6.1 at squared distance 16.
  Object* pShape = QuadAt(Vector3(0.0f, 0.0f, 7.0f));
  Object* pGroup = Placed(Object::kTypeGroup, Vector3(0.1f, 0.3f, 5.9f));
  pManager->SetMouseRay(Ray3(Vector3(0.1f, 0.3f, 10.0f), Vector3(0.1f, 0.3f, -10.0f)));
  pManager->ComputePickedObject();
  EXPECT_EQ(pManager->GetPickedObject(), pShape);
  EXPECT_TRUE(pManager->GetPickedPoint().IsEqualTo(Vector3(0.1f, 0.3f, 7.0f), 1e-4f));
  EXPECT_NE(pManager->GetPickedMeshSubset(), SceneEditionManager::kNone);

  pGroup->GetTransform().SetTranslation(Vector3(0.1f, 0.3f, 8.1f), Transform::kSpaceGlobal);
  pGroup->Update(true);
  pManager->ComputePickedObject();
  EXPECT_EQ(pManager->GetPickedObject(), pGroup);
  EXPECT_EQ(pManager->GetPickedMeshSubset(), SceneEditionManager::kNone);

  // The ray starting inside the marker: that hit is the camera inside the object, not a pick.
  pGroup->GetTransform().SetTranslation(Vector3(0.1f, 0.3f, 10.0f), Transform::kSpaceGlobal);
  pGroup->Update(true);
  pManager->ComputePickedObject();
  EXPECT_EQ(pManager->GetPickedObject(), pShape);

  // A frozen layer's objects are never picked; the filter picks by kind.
  unsigned short iLayer = 0;
  ASSERT_TRUE(pManager->AddLayer(iLayer));
  ASSERT_TRUE(pManager->SetObjectLayer(pShape, iLayer));
  ASSERT_TRUE(pManager->SetLayerFreeze(iLayer, true));
  pManager->ComputePickedObject();
  EXPECT_EQ(pManager->GetPickedObject(), nullptr);
  ASSERT_TRUE(pManager->SetLayerFreeze(iLayer, false));
  pManager->SetSelectionFilter(SceneEditionManager::SelectionFilter(2));
  pManager->ComputePickedObject();
  EXPECT_EQ(pManager->GetPickedObject(), nullptr) << "groups only, and the group is behind the ray's start";
}

TEST_F(SceneEditionManagerPickingTest, TheGroundRightUnderTheRayStartIsNoPickEither) {
  // One flat chunk at height 0 over X and Z from 0 to 32, its root node active.
  ASSERT_TRUE(pScene->CreateTerrain());
  Terrain& oTerrain = *pScene->GetTerrain();
  TerrainTesting::MakeGrid(oTerrain, 1, 1);
  oTerrain.SetChunkPositionAt(0, Vector3(16.0f, 0.0f, 16.0f));
  oTerrain.GetChunkGeometryMapAt(0).SetUnitSize(4);
  ASSERT_TRUE(oTerrain.RebuildChunkTree());
  oTerrain.GetChunkTree().Update(CameraAt(Vector3(16.0f, 50.0f, 16.0f)));
  ASSERT_GT(oTerrain.GetChunkTree().GetActiveNodeCount(), 0u);

  struct Case {
    float fHeight;  // of the ray's start above the ground, straight down
    unsigned int iChunk;
  };
  for (Case const& c : {Case{3.0f, 0u}, Case{0.06f, 0u}, Case{0.04f, SceneEditionManager::kNone}}) {
    SCOPED_TRACE(c.fHeight);
    pManager->SetMouseRay(Ray3(Vector3(16.0f, c.fHeight, 16.0f), Vector3(16.0f, -10.0f, 16.0f)));
    pManager->ComputePickedObject();
    EXPECT_EQ(pManager->GetPickedObject(), nullptr);
    EXPECT_EQ(pManager->GetPickedTerrainChunk(), c.iChunk);
    if (c.iChunk == 0) {
      EXPECT_TRUE(pManager->GetPickedPoint().IsEqualTo(Vector3(16.0f, 0.0f, 16.0f), 1e-3f));
    }
  }
}

TEST_F(SceneEditionManagerPickingTest, EverySensorShapeIsPickedWithTheSensorFilter) {
  // Two small spheres far up and down widen the object's bounds around the shape under test, which
  // the ray along X through the object meets at its origin. The cylinder is the owner's in the scene:
  // moved off the origin and turned upright, it is still met there.
  struct Case {
    unsigned char iShape;
    char const* sName;
    Vector3 vAt;
    float fTurnAboutX;
  };
  for (Case const& c : {Case{1, "sphere", Vector3(0.0f), 0.0f}, Case{2, "box", Vector3(0.0f), 0.0f},
                        Case{3, "cylinder", Vector3(0.0f), 0.0f},
                        Case{3, "cylinder moved and turned", Vector3(0.0f, 0.0f, 10.0f), 1.5707964f}}) {
    SCOPED_TRACE(c.sName);
    Object* pObject = Placed(Object::kTypeSensor, c.vAt);
    Quaternion qTurn;
    qTurn.SetAxisAngle(Vector3(1.0f, 0.0f, 0.0f), c.fTurnAboutX);
    pObject->GetTransform().SetRotation(qTurn, Transform::kSpaceGlobal);
    ObjectSensorAttributes* pSensors = pObject->GetSensorAttributes();
    ASSERT_NE(pSensors, nullptr);
    unsigned int i = 0;
    for (float y : {-3.0f, 3.0f}) {
      ASSERT_TRUE(pSensors->CreateSensor(i));
      pSensors->SetSensorLocalSphereAt(i, Sphere(Vector3(0.0f, y, 0.0f), 0.1f));
    }
    ASSERT_TRUE(pSensors->CreateSensor(i));
    pSensors->SetSensorShapeTypeAt(i, c.iShape);
    if (c.iShape == 2) pSensors->SetSensorLocalBoxAt(i, Box(Vector3(-0.5f), Vector3(0.5f)));
    else pSensors->SetSensorLocalSphereAt(i, Sphere(Vector3(0.0f), 0.5f));
    pObject->Update(true);
    pManager->SetSelectionFilter(SceneEditionManager::SelectionFilter(6));
    pManager->SetMouseRay(Ray3(c.vAt - Vector3(10.0f, 0.0f, 0.0f), c.vAt + Vector3(10.0f, 0.0f, 0.0f)));
    pManager->ComputePickedObject();
    EXPECT_EQ(pManager->GetPickedObject(), pObject);
    pScene->Clear();
  }
}

TEST_F(SceneEditionManagerPickingTest, WithNothingHitThePointLiesTenUnitsFromTheCamera) {
  CameraAt(Vector3(0.0f, 0.0f, 20.0f));
  pManager->SetMouseRay(Ray3(Vector3(0.0f, 0.0f, 20.0f), Vector3(100.0f, 0.0f, 20.0f)));
  pManager->ComputePickedObject();
  EXPECT_EQ(pManager->GetPickedObject(), nullptr);
  EXPECT_TRUE(pManager->GetPickedPoint().IsEqualTo(Vector3(10.0f, 0.0f, 20.0f), 1e-4f));
}

TEST_F(SceneEditionManagerPickingTest, ARectangleSelectsTheSameWhicheverWayItWasDragged) {
  Object* pCamera = CameraAt(Vector3(0.0f, 0.0f, 10.0f));
  Object* pLeft = Placed(Object::kTypeSfx, Vector3(-1.0f, 0.0f, 0.0f));
  Object* pRight = Placed(Object::kTypeLight, Vector3(1.0f, 0.5f, 0.0f));
  Object* pOutside = Placed(Object::kTypeSfx, Vector3(30.0f, 0.0f, 0.0f));
  Object* pBehind = Placed(Object::kTypeSfx, Vector3(0.0f, 0.0f, 20.0f));
  pManager->SetGroupMode(SceneEditionManager::kGroupModeSingleObject);
  Vector3 oLeft, oRight;
  pCamera->GetCameraAttributes()->ProjectPoint(oLeft, Vector3(-1.0f, 0.0f, 0.0f));
  pCamera->GetCameraAttributes()->ProjectPoint(oRight, Vector3(1.0f, 0.5f, 0.0f));
  Vector2 const oTopLeft(oLeft.x - 0.05f, oRight.y + 0.05f), oBottomRight(oRight.x + 0.05f, oLeft.y - 0.05f);

  for (bool bReversed : {false, true}) {
    SCOPED_TRACE(bReversed);
    pManager->ClearObjectSelection(true);
    pManager->SetRectangleSelectionStart(bReversed ? oBottomRight : oTopLeft);
    pManager->SetRectangleSelectionEnd(bReversed ? oTopLeft : oBottomRight);
    pManager->ToggleInRectangleSelection();
    EXPECT_EQ(pManager->GetSelectedObjectCount(), 2u);
    EXPECT_TRUE(pManager->IsObjectSelected(pLeft));
    EXPECT_TRUE(pManager->IsObjectSelected(pRight));
    EXPECT_FALSE(pManager->IsObjectSelected(pOutside));
    EXPECT_FALSE(pManager->IsObjectSelected(pBehind));
  }
  // By kind: lights only.
  pManager->ClearObjectSelection(true);
  pManager->SetSelectionFilter(SceneEditionManager::SelectionFilter(3));
  pManager->ToggleInRectangleSelection();
  EXPECT_EQ(pManager->GetSelectedObjectCount(), 1u);
  EXPECT_TRUE(pManager->IsObjectSelected(pRight));

  // Road points: each control point inside is toggled by its code, again and again.
  ASSERT_TRUE(pScene->CreateTerrain());
  Terrain& oTerrain = *pScene->GetTerrain();
  unsigned int iLayer = 0, iRoad = 0;
  ASSERT_TRUE(oTerrain.AddRoadLayer(iLayer));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurveAt(iLayer, iRoad));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurvePointAt(iLayer, iRoad, Vector3(30.0f, 0.0f, 0.0f)));
  ASSERT_TRUE(oTerrain.AddRoadLayerCurvePointAt(iLayer, iRoad, Vector3(-1.0f, 0.0f, 0.0f)));
  pManager->SetSelectionFilter(SceneEditionManager::kSelectionFilterTerrainRoadPoints);
  pManager->ToggleInRectangleSelection();
  ASSERT_EQ(pManager->GetSelectedTerrainRoadPointCount(), 1u);
  EXPECT_EQ(pManager->GetSelectedTerrainRoadPointAt(0), SceneEditionManager::EncodeTerrainRoadPoint(iLayer, iRoad, 1));
  pManager->ToggleInRectangleSelection();
  EXPECT_EQ(pManager->GetSelectedTerrainRoadPointCount(), 0u);
}

TEST_F(SceneEditionManagerPickingTest, PickedFacesGoIntoThePreviewAndCanBeCutOut) {
  pManager->SetGroupMode(SceneEditionManager::kGroupModeSingleObject);
  Object* pLight = Placed(Object::kTypeLight, Vector3(0.0f));
  pManager->ToggleObjectSelection(pLight);
  pManager->SetSelectionFilter(SceneEditionManager::kSelectionFilterMeshFaces);
  EXPECT_EQ(pManager->GetTemporaryPreviewObject(), nullptr) << "no shape selected: nothing to preview";
  pManager->SetSelectionFilter(SceneEditionManager::kSelectionFilterObjects);

  Object* pQuad = QuadAt(Vector3(0.0f, 0.0f, 0.0f));
  pManager->ToggleObjectSelection(pQuad);
  pManager->SetSelectionFilter(SceneEditionManager::kSelectionFilterMeshFaces);
  ASSERT_EQ(pManager->GetPreviewObject(), pQuad);
  Object* pPreview = pManager->GetTemporaryPreviewObject();
  ASSERT_NE(pPreview, nullptr);
  GFXVertexBuffer* pPreviewVB = pPreview->GetShapeAttributes()->GetMesh()->GetSubsetAt(0)->GetVB();
  ASSERT_NE(pPreviewVB, nullptr);
  EXPECT_EQ(pPreviewVB->GetUsableVertexCount(), 0u);

  // The quad's two triangles, picked through each half.
  unsigned int aFaces[2];
  Vector3 const aPoints[2] = {Vector3(-0.5f, -0.9f, 0.0f), Vector3(0.5f, 0.9f, 0.0f)};
  for (unsigned int i = 0; i < 2; ++i) {
    pManager->SetMouseRay(Ray3(aPoints[i] + Vector3(0.0f, 0.0f, 5.0f), aPoints[i] - Vector3(0.0f, 0.0f, 5.0f)));
    pManager->ComputePickedObject();
    ASSERT_EQ(pManager->GetPickedObject(), pQuad);
    aFaces[i] = pManager->GetPickedMeshFace();
    pManager->ToggleObjectFaceSelection(pManager->GetPickedMeshSubset(), aFaces[i]);
  }
  ASSERT_NE(aFaces[0], aFaces[1]);
  // Six corners in a buffer first sized for the source's subset (it grew; ASan checks the writes).
  EXPECT_EQ(pPreviewVB->GetUsableVertexCount(), 6u);
  EXPECT_EQ(pManager->GetSelectedMeshFaceCount(), 2u);
  pManager->ToggleObjectFaceSelection(pManager->GetPickedMeshSubset(), aFaces[0]);
  EXPECT_EQ(pPreviewVB->GetUsableVertexCount(), 3u);
  ASSERT_EQ(pManager->GetSelectedMeshFaceCount(), 1u);
  EXPECT_EQ(pManager->GetSelectedMeshFaceAt(0), aFaces[1]);

  GFXMesh* pRest = nullptr;
  GFXMesh* pCut = nullptr;
  ASSERT_TRUE(pManager->ExplodeMeshFromSelection(pRest, pCut, "Rest", "Cut"));
  ASSERT_TRUE(pRest && pCut);
  EXPECT_EQ(pCut->GetSubsetCount(), 1u);
  // The cut mesh holds the picked face, whole (the quad's own points are half the picked ones, as the
  // object is scaled by 2); the rest holds the quad's three other faces.
  auto const HoldsTriangleAround = [](GFXMesh* pMesh, Vector3 const& oPoint) {
    GFXVertexBuffer* pVB = pMesh->GetSubsetAt(0)->GetVB();
    if (!pVB || pVB->GetVertexCount() != 3 || !pVB->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return false;
    float aSides[3];
    for (unsigned int i = 0; i < 3; ++i) {
      float const* a = pVB->GetPosition(i);
      float const* b = pVB->GetPosition((i + 1) % 3);
      aSides[i] = (b[0] - a[0]) * (oPoint.y - a[1]) - (b[1] - a[1]) * (oPoint.x - a[0]);
    }
    pVB->Unlock();
    return (aSides[0] > 0 && aSides[1] > 0 && aSides[2] > 0) || (aSides[0] < 0 && aSides[1] < 0 && aSides[2] < 0);
  };
  EXPECT_TRUE(HoldsTriangleAround(pCut, aPoints[1] * 0.5f));
  EXPECT_FALSE(HoldsTriangleAround(pCut, aPoints[0] * 0.5f));
  GFXMeshSubset* pRestSubset = pRest->GetSubsetAt(0);
  EXPECT_EQ(pRestSubset->HasIB() ? pRestSubset->GetIB()->GetIndexCount() : pRestSubset->GetVB()->GetVertexCount(), 9u);
  pRest->Release();
  pCut->Release();

  // Leaving the face filter lets the preview go.
  pManager->SetSelectionFilter(SceneEditionManager::kSelectionFilterObjects);
  EXPECT_EQ(pManager->GetTemporaryPreviewObject(), nullptr);
  EXPECT_EQ(pManager->GetSelectedMeshFaceCount(), 0u);
}

}  // namespace
}  // namespace Veldra::EngineCore
