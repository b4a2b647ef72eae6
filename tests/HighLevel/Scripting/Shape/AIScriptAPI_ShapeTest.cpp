// The `shape` package in a running game: Scripts/ShapePackage.lua reads and poses a skinned shape of
// three joints and two subsets, overrides its materials' colours and maps for that object only (a
// movie, a texture clip, a pixel map and a texture), moves its texture coordinates, controls its
// movie, gives a dummy coloured curves and another object a runtime mesh. Indices at or past the
// subset count are ignored. The package's table of records is checked against its golden
// list.

#include <gtest/gtest.h>

#include <set>

#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/Shape/AIScriptAPI_Shape.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXIndexBuffer.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Graphics/GFXSkinningData.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXTextureClip.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Movie/MOVMovie.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

class AIScriptAPI_ShapeTest : public ScriptGameTest {
protected:
  void TearDown() override {
    for (Resource* p : aHeld) p->Release();
    aHeld.clear();
    ScriptGameTest::TearDown();
  }
  template <typename T>
  T* Make(Resource::Type eType, char const* pName) {
    auto* p = static_cast<T*>(oKernel.GetResourceFactory()->CreatePersistantResource(eType, pName));
    EXPECT_NE(p, nullptr) << pName;
    if (p) aHeld.push_back(p);
    return p;
  }
  // A subset of that many vertices, with that many 16-bit indices when there are any.
  static void AddSubset(GFXMesh* pMesh, unsigned int iVertices, unsigned int iIndices) {
    GFXMeshSubset* pSubset = pMesh->CreateSubset();
    GFXVertexBuffer* pVB = nullptr;
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kUsageStatic, iVertices, pVB));
    ASSERT_TRUE(pVB->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int i = 0; i < iVertices; ++i) pVB->SetPosition(i, float(i % 2), float(i / 2 % 2), 0.0f);
    pVB->Unlock();
    pSubset->SetVB(pVB);
    pVB->Release();
    if (iIndices == 0) return;
    GFXIndexBuffer* pIB = nullptr;
    ASSERT_TRUE(GFXIndexBuffer::Create(2, GFXIndexBuffer::kUsageStatic, iIndices, pIB));
    ASSERT_TRUE(pIB->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0));
    unsigned int const aQuad[6] = {0, 1, 2, 1, 3, 2};
    for (unsigned int i = 0; i < iIndices; ++i) pIB->SetIndex(i, aQuad[i % 6]);
    pIB->Unlock();
    pSubset->SetIB(pIB);
    pIB->Release();
  }
  Object* AddShape(GFXMesh* pMesh) {
    Object* pObject = AddRuntimeObject();
    EXPECT_TRUE(pObject->CreateShapeAttributes());
    if (pMesh) EXPECT_TRUE(pObject->GetShapeAttributes()->CreateMeshInstance(pMesh));
    return pObject;
  }

  std::vector<Resource*> aHeld;
};

TEST(AIScriptAPI_ShapeRecordsTest, TheRecordsAreTheGoldenOnes) {
  AIScriptAPI_Shape const& oPackage = AIScriptAPI_Shape::oThePackage;
  EXPECT_EQ(GoldenRecords::Records(oPackage), GoldenRecords::Golden("shape"));
  std::set<ScriptAPIFunction::Binding> oBindings;
  for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) oBindings.insert(oPackage.GetFunctionAt(i)->pFunction);
  EXPECT_EQ(oBindings.size(), 103u) << "setSkeletonJointScale shares setSkeletonJointCustomScale's binding";
}

TEST_F(AIScriptAPI_ShapeTest, ShapesAnswerTheirScripts) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "ShapePackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_NO_FATAL_FAILURE(Start());
  auto* pBones = Make<GFXSkeleton>(Resource::kTypeSkeleton, "Bones");
  ASSERT_NE(pBones, nullptr);
  // Joints are kept in the order of their keys: found by name.
  for (char const* pJoint : {"root", "arm", "hand"}) ASSERT_TRUE(pBones->AddEmptyJoint(pJoint));
  unsigned char iRoot = 0, iArm = 0, iHand = 0;
  ASSERT_TRUE(pBones->GetJointIndex(String("root"), iRoot));
  ASSERT_TRUE(pBones->GetJointIndex(String("arm"), iArm));
  ASSERT_TRUE(pBones->GetJointIndex(String("hand"), iHand));
  pBones->SetJointParent(iRoot, GFXSkeleton::kNoParent);
  pBones->SetJointParent(iArm, String("root"));
  pBones->SetJointParent(iHand, String("arm"));
  pBones->SetJointRelativeTranslationAt(iArm, Vector3(0.0f, 1.0f, 0.0f));
  pBones->SetJointRelativeTranslationAt(iHand, Vector3(0.0f, 1.0f, 0.0f));
  for (unsigned char i = 0; i < 3; ++i) gValues["joint" + std::to_string(i)] = pBones->GetJointNameAt(i).GetBuffer();
  auto* pBody = Make<GFXMesh>(Resource::kTypeMesh, "Body");
  ASSERT_NO_FATAL_FAILURE(AddSubset(pBody, 4, 6));
  ASSERT_NO_FATAL_FAILURE(AddSubset(pBody, 8, 0));
  pBody->SetSkeleton(pBones);
  auto* pFlat = Make<GFXMesh>(Resource::kTypeMesh, "Flat");
  ASSERT_NO_FATAL_FAILURE(AddSubset(pFlat, 4, 6));
  auto* pClip = Make<MOVMovie>(Resource::kTypeMovie, "Clip");
  auto* pRipples = Make<GFXTextureClip>(Resource::kTypeTextureClip, "Ripples");
  ASSERT_NE(Make<GFXTexture>(Resource::kTypeTexture, "Stone"), nullptr);
  ASSERT_NE(Make<GFXPixelMap>(Resource::kTypePixelMap, "Canvas"), nullptr);
  auto* pRed = Make<GFXMaterial>(Resource::kTypeMaterial, "Red");
  pRed->SetEmissive(GFXColor(0x993300FFu));
  pRed->SetBaseMapMovie(pClip);
  auto* pPlain = Make<GFXMaterial>(Resource::kTypeMaterial, "Plain");
  pPlain->SetNormalMapClip(pRipples);

  Object* pObject = AddShape(pBody);
  pObject->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pObject->Update(true);
  GFXMeshInstance* pInstance = pObject->GetShapeAttributes()->GetMeshInstance();
  ASSERT_TRUE(pInstance->HasSkinningData());
  pInstance->SetMaterial(0, pRed);
  pInstance->SetMaterial(1, pPlain);
  Object* pDummy = AddRuntimeObject();
  AddShape(nullptr);
  Object* pTwin = AddShape(pBody);
  Object* pFlatObject = AddShape(pFlat);
  pFlatObject->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pPlain);
  Object* pSpare = AddShape(pBody);
  pSpare->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pRed);

  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  // Per-subset tables grow no further than the mesh's two subsets.
  EXPECT_EQ(pInstance->GetOverridesCount(), 2u);
  // Curve types keep their low 8 bits: 260 is 4 and 3.7 is 3.
  ObjectShapeAttributes const* pCurves = pDummy->GetShapeAttributes();
  ASSERT_NE(pCurves, nullptr);
  EXPECT_TRUE(pDummy->GetType() & Object::kTypeShape);
  ASSERT_EQ(pCurves->GetCurveCount(), 2u);
  EXPECT_EQ(pCurves->GetCurveAt(0)->GetType(), 4);
  EXPECT_EQ(pCurves->GetCurveAt(1)->GetType(), 3);
  // The twin follows the master's skeleton; the uniform scale multiplies the hand's.
  GFXSkinningData const* pTwinBones = pTwin->GetShapeAttributes()->GetMeshInstance()->GetSkinningData();
  EXPECT_NEAR(pTwinBones->GetJointAbsoluteTranslationAt(iRoot).z, 6.0f, 1e-5f);
  EXPECT_NEAR(pInstance->GetSkinningData()->GetJointAbsoluteScaleAt(iHand).x, 3.0f, 1e-5f);
  EXPECT_TRUE(pClip->IsPaused());
  EXPECT_TRUE(pFlatObject->GetShapeAttributes()->GetMeshInstance()->HasRuntimeDynamicIB(0)) << "culling on with false";
  // A runtime mesh in place of a skinned one: the skeleton goes, the materials stay.
  GFXMeshInstance const* pSpareInstance = pSpare->GetShapeAttributes()->GetMeshInstance();
  EXPECT_NE(pSpareInstance->GetMesh(), pBody);
  EXPECT_FALSE(pSpareInstance->HasSkinningData());
  EXPECT_EQ(pSpareInstance->GetMaterial(0), pRed);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
