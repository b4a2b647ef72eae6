// Scene copy and model export: objects renumbered in the source's order, groups copied once with
// their children and tags, an empty terrain for a terrain, the music playlist, the ocean and
// settings; the models made of one object, of several, and the refusals; a shape's lightmap and its
// coordinates.

#include <gtest/gtest.h>

#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneLightmapManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDMusic.h"

namespace Veldra::EngineCore {
namespace {

using SceneCopyTest = SceneTesting::SceneTest;

// The editor keeps lightmaps' pixels, which a copy takes.
class SceneCopyEditorTest : public SceneTesting::SceneTest {
protected:
  SceneCopyEditorTest() { eMode = Kernel::kModeEditor; }
};

TEST_F(SceneCopyTest, ObjectsAreRenumberedAndGroupsCopiedOnceWithTheirTags) {
  // Source IDs with gaps: a dummy 7, a group 20 holding children 21 and 22 (22 tagged), a camera 30.
  Object* pDummy = MakeObject(0, 7);
  Object* pGroup = MakeObject(Object::kTypeGroup, 20);
  Object* pChild = MakeObject(0, 21);
  Object* pTagged = MakeObject(Object::kTypeSensor, 22);
  Object* pCamera = MakeObject(Object::kTypeCamera, 30);
  pGroup->GetGroupAttributes()->AddSubObject(pChild, false);
  pGroup->GetGroupAttributes()->AddSubObject(pTagged, false);
  for (Object* p : {pDummy, pGroup, pCamera}) ASSERT_TRUE(pScene->RestoreObject(p));
  for (Object* p : {pDummy, pGroup, pChild, pTagged, pCamera}) p->Release();
  ASSERT_TRUE(pScene->AddObjectTag("door", 22));
  ASSERT_TRUE(pScene->AddObjectTag("box", 7));
  ASSERT_TRUE(pScene->CreateTerrain());
  pScene->GetRenderSettings().SetFogDensity(0.25f);
  pScene->GetOcean().SetWavesAmplitude(4.0f);
  ASSERT_TRUE(pScene->CreateOcean(8, 1.0f, 4.0f));
  SNDMusic* aMusics[2] = {};
  for (unsigned int i = 0; i < 2; ++i) {
    aMusics[i] = static_cast<SNDMusic*>(
        oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeMusic, i ? "Wind" : "Rain"));
    ASSERT_NE(aMusics[i], nullptr);
    pScene->GetSoundManager()->AddReferencedMusic(aMusics[i]);
  }

  Scene* pCopy = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pCopy, nullptr);
  EXPECT_TRUE(pCopy->Copy(*pScene));
  ASSERT_EQ(pCopy->GetObjectCount(), 5u) << "the children are not visited on their own";
  // IDs from 1 in the source's order, a group's children right after it.
  unsigned int const aTypes[5] = {0, Object::kTypeGroup, 0, Object::kTypeSensor, Object::kTypeCamera};
  for (unsigned int i = 0; i < 5; ++i) {
    Object* p = pCopy->GetObjectWithID(i + 1);
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->GetType(), aTypes[i]) << i;
  }
  EXPECT_EQ(pCopy->GetObjectWithID(2)->GetChildCount(), 2u);
  EXPECT_EQ(pCopy->GetObjectWithID(4)->GetParent(), pCopy->GetObjectWithID(2));
  EXPECT_EQ(pCopy->GetTaggedObject("door"), pCopy->GetObjectWithID(4));
  EXPECT_EQ(pCopy->GetTaggedObject("box"), pCopy->GetObjectWithID(1));
  ASSERT_NE(pCopy->GetTerrain(), nullptr);
  EXPECT_FLOAT_EQ(pCopy->GetRenderSettings().GetFogDensity(), 0.25f);
  EXPECT_TRUE(pCopy->HasOcean());
  EXPECT_FLOAT_EQ(pCopy->GetOcean().GetWavesAmplitude(), 4.0f);
  EXPECT_EQ(pCopy->GetActiveCamera(), nullptr);
  // The playlist in its order, each music held by the copy as well.
  SceneSoundManager const* pSounds = pCopy->GetSoundManager();
  ASSERT_EQ(pSounds->GetReferencedMusicCount(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_EQ(pSounds->GetReferencedMusicAt(i), aMusics[i]) << i;
    EXPECT_EQ(aMusics[i]->GetRefCount(), 3u) << i;
  }
  pCopy->Release();
  for (SNDMusic* pMusic : aMusics) {
    EXPECT_EQ(pMusic->GetRefCount(), 2u);
    pMusic->Release();
  }
}

// A shape's lightmap goes with its copy, and so do its lightmap coordinates, also from a buffer
// loaded with a wider stride than its format's.
TEST_F(SceneCopyEditorTest, AShapesLightmapCoordinatesGoWithItsCopy) {
  Object* pShape = AddNew(Object::kTypeShape);
  auto* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
  ASSERT_NE(pMesh, nullptr);
  pMesh->CreateSubset();
  ASSERT_TRUE(pShape->GetShapeAttributes()->CreateMeshInstance(pMesh));
  pMesh->Release();
  // Two vertices of format 7 (u, v) stored 12 bytes apart.
  std::string sRecord = std::string("\xFF\xFF\xFF\xFF\x01\x02\0\0\0\x0C\x07", 11);
  for (float f : {0.25f, 0.5f, -1.0f, 0.75f, 1.0f, -1.0f}) sRecord.append(reinterpret_cast<char const*>(&f), 4);
  File oFile;
  oFile.GetStream().AddData(static_cast<unsigned int>(sRecord.size()), sRecord.data());
  GFXVertexBuffer* pCoordinates = nullptr;
  ASSERT_TRUE(GFXVertexBuffer::CreateEmpty(pCoordinates));
  ASSERT_TRUE(pCoordinates->Load(oFile));
  pShape->GetShapeAttributes()->GetMeshInstance()->SetLightMapVB(0, pCoordinates);
  pCoordinates->Release();
  unsigned char const aPixels[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  SceneLightmapManager* pLightmaps = pScene->GetLightmapManager();
  ASSERT_TRUE(pLightmaps->AddLightmap(pShape->GetID(), SceneLightmapManager::kFormatRGB24, 2, 2, aPixels));

  Scene* pCopy = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pCopy, nullptr);
  EXPECT_TRUE(pCopy->Copy(*pScene));
  Object* pCopied = pCopy->GetObjectWithID(1);
  GFXMeshInstance* pInstance = pCopied ? pCopied->GetShapeAttributes()->GetMeshInstance() : nullptr;
  GFXVertexBuffer* pCopiedCoordinates = pInstance ? pInstance->GetLightMapVB(0) : nullptr;
  EXPECT_NE(pCopy->GetLightmapManager()->GetLightmap(1), nullptr);
  EXPECT_NE(pCopiedCoordinates, nullptr);
  if (pCopiedCoordinates && pCopiedCoordinates->Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) {
    EXPECT_EQ(pCopiedCoordinates->GetTexCoord(1, 0)[0], 0.75f);
    EXPECT_EQ(pCopiedCoordinates->GetTexCoord(1, 0)[1], 1.0f);
    pCopiedCoordinates->Unlock();
  }
  pCopy->Release();
}

TEST_F(SceneCopyTest, ObjectModelsOfTheScene) {
  EXPECT_EQ(pScene->CreateObjectModel(), nullptr);
  EXPECT_EQ(Warnings("1:Cannot create an empty object model"), 1);

  // One object: its own new model.
  Object* pOnly = AddNew(Object::kTypeSensor);
  ObjectModel* pModel = pScene->CreateObjectModel();
  ASSERT_NE(pModel, nullptr);
  EXPECT_EQ(pOnly->GetModel(), pModel);
  pModel->Release();
  // A second time it has one already.
  EXPECT_EQ(pScene->CreateObjectModel(), nullptr);
  EXPECT_EQ(Warnings("1:Cannot create an object model for an object that already have one"), 1);

  // Several: a group model holding copies of them (the scene keeps its own); temporary objects stay
  // out.
  AddNew(Object::kTypeCamera);
  AddNew(0)->SetTemporary(true);
  ObjectModel* pGroupModel = pScene->CreateObjectModel();
  ASSERT_NE(pGroupModel, nullptr);
  ASSERT_NE(pGroupModel->GetDefaultObject(), nullptr);
  EXPECT_EQ(pGroupModel->GetDefaultObject()->GetChildCount(), 2u);
  EXPECT_EQ(pScene->GetObjectCount(), 3u);
  EXPECT_EQ(pOnly->GetScene(), pScene);
  pGroupModel->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
