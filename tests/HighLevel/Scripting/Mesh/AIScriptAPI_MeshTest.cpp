// The `mesh` package in a running game: Scripts/MeshPackage.lua finds a loaded mesh by name, counts
// its subsets, levels, vertices and indices, switches buffer use, reads and writes through locks (and
// not without one, nor for elements the layout lacks), refuses vertex counts too large for 32 bits,
// then builds a runtime mesh vertex by vertex and recomputes its normals flat, smoothed and
// averaged. Scripts/MeshBounds_onRun.lua brings a mesh's bounds up to date under a shape of the
// user's scene that draws it. The package's table of records is checked against its golden list.

#include <gtest/gtest.h>

#include <algorithm>

#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/Mesh/AIScriptAPI_Mesh.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_MeshTest = ScriptGameTest;

GFXIndexBuffer* MakeIB(std::vector<unsigned int> const& aIndices) {
  GFXIndexBuffer* pIB = nullptr;
  EXPECT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, unsigned(aIndices.size()), pIB));
  EXPECT_TRUE(pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < aIndices.size(); ++i) pIB->SetIndex(i, aIndices[i]);
  pIB->Unlock();
  return pIB;
}

GFXVertexBuffer* MakeVB(GFXVertexBuffer::VertexFormat eFormat, std::vector<Vector3> const& aPoints) {
  GFXVertexBuffer* pVB = nullptr;
  EXPECT_TRUE(GFXVertexBuffer::Create(eFormat, GFXVertexBuffer::kUsageStatic, unsigned(aPoints.size()), pVB));
  EXPECT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int i = 0; i < aPoints.size(); ++i) pVB->SetPosition(i, aPoints[i].x, aPoints[i].y, aPoints[i].z);
  pVB->Unlock();
  return pVB;
}

TEST(AIScriptAPI_MeshRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Mesh::oThePackage), GoldenRecords::Golden("mesh"));
}

TEST_F(AIScriptAPI_MeshTest, MeshesAreEditedVertexByVertexThroughTheirLocks) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "MeshPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeMesh, "Grid"));
  ASSERT_NE(pMesh, nullptr);
  GFXMeshSubset* pFirst = pMesh->CreateSubset();
  GFXVertexBuffer* pVB = MakeVB(GFXVertexBuffer::kVertexFormatPNT, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  GFXIndexBuffer* pIB = MakeIB({0, 1, 2, 0, 2, 3});
  GFXIndexBuffer* pLOD = MakeIB({0, 1, 2});
  pFirst->SetVB(pVB);
  pFirst->SetIB(pIB);
  pFirst->AddLOD(pLOD, 0.5f);
  for (RefCounter* p : std::vector<RefCounter*>{pVB, pIB, pLOD}) p->Release();
  pVB = MakeVB(GFXVertexBuffer::kVertexFormatPC, {{0, 0, 0}, {1, 1, 1}});
  pMesh->CreateSubset()->SetVB(pVB);
  pVB->Release();
  AddRuntimeObject();
  KernelTesting::gWarnings.clear();
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  auto const& aWarnings = KernelTesting::gWarnings;
  EXPECT_EQ(std::count_if(aWarnings.begin(), aWarnings.end(),
                          [](std::string const& s) { return s.find("Locking an empty vertex buffer") != std::string::npos; }),
            1)
      << Report();
  pMesh->Release();
}

// The shapes of the user's scene that draw the mesh take its new bounds: their boxes, which they keep
// until told, are worked out again.
TEST_F(AIScriptAPI_MeshTest, NewBoundsReachTheShapesOfTheCurrentSceneThatDrawTheMesh) {
  ModelRecipe oRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}, {"onRun", "MeshBounds_onRun.lua"}});
  oRecipe.aScenes = {"Level"};
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  Scene* pScene = pGame->GetCurrentPlayerScene();
  ASSERT_NE(pScene, nullptr) << Report();

  auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeMesh, "Grid"));
  ASSERT_NE(pMesh, nullptr);
  GFXVertexBuffer* pVB = MakeVB(GFXVertexBuffer::kVertexFormatPNT, {{0, 0, 0}, {2, 3, 4}, {1, 1, 1}});
  pMesh->CreateSubset()->SetVB(pVB);
  pVB->Release();
  Object* pShape = oKernel.GetObjectFactory()->CreateObject(Object::kTypeShape, 0u);
  ASSERT_NE(pShape, nullptr);
  ASSERT_TRUE(pShape->GetShapeAttributes()->CreateMeshInstance(pMesh));
  pShape->Update(true);
  ASSERT_TRUE(pScene->AddObject(pShape));
  pShape->Release();
  auto* pOtherMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
  ASSERT_NE(pOtherMesh, nullptr);
  Object* pOther = oKernel.GetObjectFactory()->CreateObject(Object::kTypeShape, 0u);
  ASSERT_NE(pOther, nullptr);
  ASSERT_TRUE(pOther->GetShapeAttributes()->CreateMeshInstance(pOtherMesh));
  pOtherMesh->Release();
  pOther->Update(true);
  ASSERT_TRUE(pScene->AddObject(pOther));
  pOther->Release();
  (void)pOther->GetBoundingBox();
  ASSERT_FALSE(pShape->GetBoundingBox().GetMax() == Vector3(2, 3, 4)) << "the mesh's bounds are not worked out yet";

  MessageManager* pMessages = pGame->GetMessageManager();
  pMessages->PushMessageArgument("onRun");
  ASSERT_TRUE(pMessages->SendAIMessage(pGame->GetCurrentPlayer(), "Tester", MessageManager::kTypeUserEvent));
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(pMesh->GetBoundingBox().GetMin() == Vector3(0, 0, 0));
  EXPECT_TRUE(pMesh->GetBoundingBox().GetMax() == Vector3(2, 3, 4));
  // Told, and worked out again at its next update, as the scene's frame does for its objects.
  EXPECT_FALSE(pShape->IsUpToDate(false));
  EXPECT_TRUE(pOther->IsUpToDate(false)) << "a shape of another mesh";
  pShape->Update(false);
  Box const& oBox = pShape->GetBoundingBox();
  EXPECT_TRUE(oBox.GetMin() == Vector3(0, 0, 0)) << oBox.GetMin().x << ", " << oBox.GetMin().y << ", " << oBox.GetMin().z;
  EXPECT_TRUE(oBox.GetMax() == Vector3(2, 3, 4)) << oBox.GetMax().x << ", " << oBox.GetMax().y << ", " << oBox.GetMax().z;
  pMesh->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
