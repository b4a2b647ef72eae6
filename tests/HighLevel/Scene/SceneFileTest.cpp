// The scene file: what the engine saves loads and saves back to the same bytes, the resources it
// lists for preloading, hand-made files of older versions load with a cleared scene's values where
// they hold nothing, old files are brought forward only by the editor, damaged files load what they
// can, what a load leaves the camera seeing, and preloading.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneFileTesting.h"
#include "HighLevel/Scene/SceneLightmapManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "HighLevel/Terrain/TerrainTesting.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDMusic.h"

using namespace Veldra::EngineCore;
using namespace Veldra::EngineCore::SceneFileTesting;

namespace {

// Saves scenes to a temporary folder, loads them back and compares both the restored state and the
// raw bytes. Other tests write hand-made files, whole, old, cut or damaged, and load those. The
// fixture holds one texture and two musics that exist in the factory by name, so a file naming
// them can be resolved without resource files on disk. Objects are replaced by a reload, so tests
// note IDs or tags beforehand and look the objects up again. A scene already loaded is not read
// again, which is why loops clear it before each load.
class SceneFileTest : public SceneTesting::SceneTest {
protected:
  // The base fixture goes first because the kernel's resource factory is needed to make the named
  // resources.
  void SetUp() override {
    SceneTest::SetUp();
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    pSky = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Sky");
    pRain = pFactory->CreatePersistantResource(Resource::kTypeMusic, "Rain");
    pWind = pFactory->CreatePersistantResource(Resource::kTypeMusic, "Wind");
    ASSERT_TRUE(pSky && pRain && pWind);
    oTemp.MakeFolder("Scenes");
  }
  // The scene is cleared before the fixture drops its own references, so that it no longer holds
  // the resources, and the kernel is taken down last. The null checks cover a set-up that stopped
  // halfway.
  void TearDown() override {
    if (pScene) pScene->Clear();
    for (Resource* p : {pSky, pRain, pWind}) {
      if (p) p->Release();
    }
    SceneTest::TearDown();
  }
  std::string SceneBytes() const { return oTemp.Read("Scenes/Level.scn"); }
  // The file manager keeps what it read: the new bytes must not be answered from there.
  void WriteScene(std::string const& sBytes, std::string const& sFile = "Scenes/Level.scn") {
    oTemp.Write(sFile, sBytes);
    oKernel.GetFileManager()->InvalidateEntry(String(oTemp.Path(sFile).c_str()));
  }

  // Each holds one reference from set-up to tear-down. Tests that check counts include it: a
  // resource also held by the scene stands at 2.
  Resource* pSky = nullptr;
  Resource* pRain = nullptr;
  Resource* pWind = nullptr;
};

class SceneFileEditorTest : public SceneFileTest {
protected:
  // Set in the constructor because the test framework runs it before SetUp, so the mode is in
  // place when the base fixture starts.
  SceneFileEditorTest() { eMode = Kernel::kModeEditor; }
};

TEST_F(SceneFileTest, ASavedSceneLoadsAndSavesBackToTheSameBytes) {
  SceneRenderSettings& r = pScene->GetRenderSettings();
  r.SetFogDensity(0.125f);
  r.SetUseHeightFog(true);
  r.SetHeightFogLevel(-3.0f);
  r.SetBloomExposure(2.0f);
  r.SetContrastMaster(5.0f);
  r.SetSSAODistance(0.75f);
  r.SetDepthOutlineGreen(0.5f);
  r.SetBackgroundTexture(static_cast<GFXTexture*>(pSky));
  r.SetBackgroundTextureUVScale(Vector2(2.0f, 0.5f));
  r.SetSkyBoxTexture(SceneRenderSettings::kSkyBoxNegativeZ, static_cast<GFXTexture*>(pSky));
  r.SetShadowAttenuationMode(2);
  r.SetClipNormalMappingScreenSize(0.01f);
  // Wind goes in before Rain so that the check after the reload can tell the order of adding from
  // an alphabetical one.
  pScene->GetSoundManager()->AddReferencedMusic(static_cast<SNDMusic*>(pWind));
  pScene->GetSoundManager()->AddReferencedMusic(static_cast<SNDMusic*>(pRain));
  ASSERT_TRUE(pScene->Save());
  EXPECT_EQ(Messages("3:Saved scene 'Level' ( 0 objects )"), 1);
  std::string const sSaved = SceneBytes();
  // The header is eight bytes: seven for the tag string and one for the version. The list of
  // resources to preload begins at byte 8.
  ASSERT_EQ(sSaved.substr(0, 8), Str("SCN") + U8(34));

  ASSERT_TRUE(pScene->Reload());
  EXPECT_TRUE(pScene->IsLoaded());
  EXPECT_EQ(r.GetFogDensity(), 0.125f);
  EXPECT_TRUE(r.UseHeightFog());
  EXPECT_EQ(r.GetHeightFogLevel(), -3.0f);
  EXPECT_EQ(r.GetBackgroundTexture(), pSky);
  EXPECT_EQ(r.GetSkyBoxTextureNegativeZ(), pSky);
  // A face on the same axis that was not set must stay empty, which would show a mix-up of the two
  // directions.
  EXPECT_EQ(r.GetSkyBoxTexturePositiveZ(), nullptr);
  EXPECT_EQ(r.GetShadowAttenuationMode(), 2);
  ASSERT_EQ(pScene->GetSoundManager()->GetReferencedMusicCount(), 2u);
  EXPECT_EQ(pScene->GetSoundManager()->GetReferencedMusicAt(0), pWind);
  ASSERT_TRUE(pScene->Save());
  EXPECT_EQ(SceneBytes(), sSaved);
}

// What a save lists for preloading: the objects', musics', sky's and ocean's resources, each once, in
// that order, without the terrain's; the terrain's come only when asked for.
TEST_F(SceneFileTest, TheSavedListHoldsTheSkyAndTheOceanButNotTheTerrain) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  std::vector<Resource*> aTextures;
  // Makes a named texture and remembers it, so that the references taken here can all be given
  // back at the end of the test.
  auto const Texture = [&](char const* pName) {
    aTextures.push_back(pFactory->CreatePersistantResource(Resource::kTypeTexture, pName));
    return static_cast<GFXTexture*>(aTextures.back());
  };
  using S = SceneRenderSettings;
  SceneRenderSettings& r = pScene->GetRenderSettings();
  r.SetBackgroundTexture(Texture("Back"));
  r.SetSkyBoxTexture(S::kSkyBoxPositiveZ, Texture("Up"));
  r.SetSkyBoxTexture(S::kSkyBoxNegativeX, Texture("West"));
  // Sky is put on two faces so that the list has a duplicate to leave out.
  r.SetSkyBoxTexture(S::kSkyBoxPositiveX, static_cast<GFXTexture*>(pSky));
  r.SetSkyBoxTexture(S::kSkyBoxNegativeZ, static_cast<GFXTexture*>(pSky));
  // Set before the ocean is created, and still expected in the list afterwards.
  pScene->GetOcean().SetFoamMap(Texture("Foam"));
  ASSERT_TRUE(pScene->CreateOcean(4, 1.0f, 4.0f));
  pScene->GetSoundManager()->AddReferencedMusic(static_cast<SNDMusic*>(pRain));
  ASSERT_TRUE(pScene->CreateTerrain());
  // The terrain's named maps are those of the nodes below its root: those of a grid of chunks.
  TerrainTesting::MakeGrid(*pScene->GetTerrain(), 2, 2);
  // All four chunks name the same map, so Ground must appear once and not four times.
  for (unsigned int i = 0; i < 4; ++i) pScene->GetTerrain()->SetChunkAlbedoMapNameAt(i, String("Ground"));
  // The maps are looked for in the tree's nodes, so the tree is rebuilt after the names were given
  // to the chunks.
  ASSERT_TRUE(pScene->GetTerrain()->RebuildChunkTree());
  for (Resource* p : aTextures) ASSERT_NE(p, nullptr);

  // Spells out the list as the file holds it: the number of entries, then a type byte and a name
  // for each.
  auto const Entries = [](std::vector<std::pair<unsigned int, std::string>> const& a) {
    std::string s = U32(static_cast<std::uint32_t>(a.size()));
    for (auto const& e : a) s += U8(e.first) + Str(e.second);
    return s;
  };
  ASSERT_TRUE(pScene->Save());
  // 13 marks a music and 1 a texture. The faces come in the order of the sky's slots and not in
  // the order they were set: Up was set first but follows West and Sky. Ground is absent because a
  // save leaves the terrain out.
  std::string const sList = Section(Entries({{13, "Rain"}, {1, "Back"}, {1, "West"}, {1, "Sky"}, {1, "Up"}, {1, "Foam"}}));
  EXPECT_EQ(SceneBytes().substr(8, sList.size()), sList);

  // The first case includes the terrain, which puts Ground between the sky and the ocean's Foam.
  // The second asks for textures without the terrain, so both Rain and Ground drop out.
  struct {
    int iType;
    bool bSkipTerrain;
    std::vector<std::string> aNames;
  } const aCases[] = {
      {Resource::kTypeAny, false, {"Rain", "Back", "West", "Sky", "Up", "Ground", "Foam"}},
      {Resource::kTypeTexture, true, {"Back", "West", "Sky", "Up", "Foam"}},
      {Resource::kTypeMusic, false, {"Rain"}},
  };
  for (auto const& c : aCases) {
    Array<ResourceRef> aList;
    EXPECT_TRUE(pScene->SearchReferencedResources(Object::kTypeAll, c.iType, aList, false, true, c.bSkipTerrain));
    std::vector<std::string> aNames;
    for (unsigned int i = 0; i < aList.GetCount(); ++i) aNames.push_back(aList[i].GetName().GetBuffer());
    EXPECT_EQ(aNames, c.aNames) << c.iType;
  }
  // The scene lets go of the textures before the test gives up its own references to them.
  pScene->Clear();
  for (Resource* p : aTextures) p->Release();
}

// What the file names but cannot be had is left out: textures no file holds, each with a warning,
// and an active camera that is no camera. A loaded scene is not read again, and a scene without a
// name has no file.
TEST_F(SceneFileTest, WhatTheFileNamesButCannotBeHadIsLeftOut) {
  Resource* pGone = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTexture, "Gone");
  ASSERT_NE(pGone, nullptr);
  using S = SceneRenderSettings;
  SceneRenderSettings& r = pScene->GetRenderSettings();
  r.SetBackgroundTexture(static_cast<GFXTexture*>(pGone));
  r.SetSkyBoxTexture(S::kSkyBoxNegativeY, static_cast<GFXTexture*>(pGone));
  r.SetSkyBoxTexture(S::kSkyBoxPositiveZ, static_cast<GFXTexture*>(pGone));
  r.SetSkyBoxTexture(S::kSkyBoxPositiveX, static_cast<GFXTexture*>(pSky));
  // An object of type 0 lacks the camera bit. It is saved and comes back as the scene's one
  // object, but the reload must not make it the active camera.
  pScene->SetActiveCamera(AddNew(0));
  ASSERT_TRUE(pScene->Save());
  // Made in memory only: once the scene lets it go, nothing can give it back.
  pGone->Release();
  ASSERT_TRUE(pScene->Reload());
  EXPECT_EQ(Warnings("3:Could not load texture"), 1);
  EXPECT_EQ(Warnings("3:Could not load skybox texture"), 2);
  EXPECT_EQ(r.GetBackgroundTexture(), nullptr);
  EXPECT_EQ(r.GetSkyBoxTextureNegativeY(), nullptr);
  EXPECT_EQ(r.GetSkyBoxTexturePositiveZ(), nullptr);
  EXPECT_EQ(r.GetSkyBoxTexturePositiveX(), pSky);
  EXPECT_EQ(pScene->GetObjectCount(), 1u);
  EXPECT_EQ(pScene->GetActiveCamera(), nullptr);

  // Loading again answers true and gives a warning. The object count staying at 1 shows that the
  // file's record was not added a second time.
  EXPECT_TRUE(pScene->Load());
  EXPECT_EQ(Warnings("3:Scene already loaded..."), 1);
  EXPECT_EQ(pScene->GetObjectCount(), 1u);

  // A temporary scene starts without a name, so loading, saving and preloading have no path to
  // work with and all answer false.
  Scene* pUnnamed = oKernel.GetSceneFactory()->CreateTemporaryScene();
  ASSERT_NE(pUnnamed, nullptr);
  EXPECT_FALSE(pUnnamed->Load());
  EXPECT_EQ(Warnings("3:Trying to load a scene file an empty file name"), 1);
  EXPECT_FALSE(pUnnamed->Save());
  EXPECT_EQ(Warnings("3:Trying to save a scene file an empty file name"), 1);
  EXPECT_FALSE(pUnnamed->StartPreloading());
  pUnnamed->Release();
}

// A clipped light 5 units before the saved camera: loaded, it is seen at once, not faded in.
TEST_F(SceneFileTest, ALoadedSceneShowsWhatTheCameraSeesWithoutAFade) {
  Object* pCamera = AddNew(Object::kTypeCamera);
  Object* pLight = AddNew(Object::kTypeLight);
  pLight->SetUseDistanceClipping(true);
  // At 5 units the light is well inside the threshold of 10, so it should be visible. With a fade
  // time of 5, an opacity of exactly 1 straight after the load shows that no fade was started.
  pLight->SetDistanceClippingThresholdIn(10.0f);
  pLight->SetDistanceClippingThresholdOut(20.0f);
  pLight->SetDistanceClippingFadeTime(5.0f);
  pLight->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, -5.0f), Transform::kSpaceParent);
  pLight->Update(true);
  pScene->SetActiveCamera(pCamera);
  // Noted now because the reload replaces the objects and the old pointer must not be used after
  // it.
  unsigned int const iLight = pLight->GetID();
  ASSERT_TRUE(pScene->Save());
  ASSERT_TRUE(pScene->Reload());
  ASSERT_NE(pScene->GetActiveCamera(), nullptr);
  Object* pLoaded = pScene->GetObjectWithID(iLight);
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(pLoaded->GetDistanceClippingFadeOpacity(), 1.0f);
}

TEST_F(SceneFileTest, ObjectsTagsAndTheCameraComeBackAndWhatIsNotTheScenesStaysOut) {
  Object* pGroup = AddNew(Object::kTypeGroup);
  Object* pChild = MakeObject(Object::kTypeShape);
  // The group takes its own reference to the child, so the test's can be released on the next
  // line.
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild));
  pChild->Release();
  Object* pDoor = AddNew(0);
  pDoor->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
  pDoor->SetAutoActivationDistance(12.0f);
  Object* pCamera = AddNew(Object::kTypeCamera);
  pScene->SetActiveCamera(pCamera);
  Object* pTemporary = AddNew(0);
  pTemporary->SetTemporary(true);
  // The flag in its ID marks this object as made at run time. Like the temporary one above, it
  // must be missing from the saved file, which leaves 4 of the 6 objects.
  Object* pRuntime = MakeObject(0, Object::kRuntimeIDFlag | 1);
  ASSERT_TRUE(pScene->AddObject(pRuntime));
  pRuntime->Release();
  ASSERT_TRUE(pScene->AddObjectTag("door", pDoor->GetID()));
  // Two tags for the same object: after the reload both must lead to one door and not to two
  // copies.
  ASSERT_TRUE(pScene->AddObjectTag("exit", pDoor->GetID()));
  ASSERT_TRUE(pScene->AddObjectTag("lens", pCamera->GetID()));
  ASSERT_TRUE(pScene->Save());
  EXPECT_EQ(Messages("3:Saved scene 'Level' ( 4 objects )"), 1) << "the group, its sub-object, the door and the camera";
  unsigned int const iGroupID = pGroup->GetID();
  std::string const sSaved = SceneBytes();

  ASSERT_TRUE(pScene->Reload());
  EXPECT_EQ(pScene->GetObjectCount(), 4u) << "the group, its sub-object, the door and the camera";
  Object* pLoadedDoor = pScene->GetTaggedObject("exit");
  ASSERT_NE(pLoadedDoor, nullptr);
  EXPECT_EQ(pScene->GetTaggedObject("door"), pLoadedDoor);
  EXPECT_EQ(pLoadedDoor->GetAutoActivationDistance(), 12.0f);
  EXPECT_EQ(pLoadedDoor->GetTransform().GetTranslation(Transform::kSpaceParent).z, 3.0f);
  ASSERT_NE(pScene->GetActiveCamera(), nullptr);
  EXPECT_EQ(pScene->GetActiveCamera(), pScene->GetTaggedObject("lens"));
  Object* pLoadedGroup = pScene->GetObjectWithID(iGroupID);
  ASSERT_NE(pLoadedGroup, nullptr);
  ASSERT_EQ(pLoadedGroup->GetChildCount(), 1u);
  // Sub-objects are loaded as part of their group's record, so their link to the scene is checked
  // separately.
  EXPECT_EQ(pLoadedGroup->GetChildAt(0)->GetScene(), pScene);
  // The object records keep their transforms' update state: a scene that was loaded saves the
  // same bytes every time.
  ASSERT_TRUE(pScene->Save());
  std::string const sLoadedSaved = SceneBytes();
  // Against the first save, made before any load, only the size is compared. The next round, from
  // one loaded scene to another, must match byte for byte.
  EXPECT_EQ(sLoadedSaved.size(), sSaved.size());
  ASSERT_TRUE(pScene->Reload());
  ASSERT_TRUE(pScene->Save());
  EXPECT_EQ(SceneBytes(), sLoadedSaved);
}

// A group holding a shape of two subsets, both with lightmap coordinates, of which only the first
// is drawn with the lightmap; saving lets go of the coordinates no material draws, and what it wrote
// comes back and saves to the same bytes, though the first save was made before any update of the
// objects.
TEST_F(SceneFileEditorTest, ASceneWithALightmapLoadsAndSavesBackToTheSameBytes) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  auto* pMesh = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, "Wall"));
  auto* pLit = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Lit"));
  auto* pPlain = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Plain"));
  ASSERT_TRUE(pMesh && pLit && pPlain);
  // Subset 0 gets this material and is drawn with the lightmap. The plain material for subset 1 is
  // left without these settings, which is what makes its coordinates disposable.
  pLit->SetPreLightingReceiver(true);
  pLit->SetPreLightingType(GFXMaterial::kPreLightingTypeLightmap);
  pMesh->CreateSubset();
  pMesh->CreateSubset();

  Object* pGroup = AddNew(Object::kTypeGroup);
  pGroup->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  // 0.6 and 0.8 give a rotation of unit length, 0.36 + 0.64 = 1.
  pGroup->GetTransform().SetRotation(Quaternion(0.0f, 0.6f, 0.0f, 0.8f), Transform::kSpaceParent);
  Object* pShape = MakeObject(Object::kTypeShape);
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pShape, false));
  pShape->Release();
  pShape->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
  ASSERT_TRUE(pShape->GetShapeAttributes()->CreateMeshInstance(pMesh));
  GFXMeshInstance* pInstance = pShape->GetShapeAttributes()->GetMeshInstance();
  pInstance->SetMaterial(0, pLit);
  pInstance->SetMaterial(1, pPlain);
  GFXVertexBuffer* aCoordinates[2] = {nullptr, nullptr};
  for (unsigned int i = 0; i < 2; ++i) {
    ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatT, GFXVertexBuffer::kUsageStatic, 4, aCoordinates[i]));
    // The coordinates are written between the lock and the unlock, before the buffer is given to
    // the instance. Vertex 3, for example, gets 0.75 and 0.25.
    ASSERT_TRUE(aCoordinates[i]->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    for (unsigned int v = 0; v < 4; ++v) aCoordinates[i]->SetTexCoord(v, 0, 0.25f * v, 1.0f - 0.25f * v);
    aCoordinates[i]->Unlock();
    pInstance->SetLightMapVB(i, aCoordinates[i]);
    // The instance keeps its own reference. After the save the second buffer may be gone, so below
    // only the first pointer is compared with what the instance holds.
    aCoordinates[i]->Release();
  }
  // Two by two pixels of three bytes each make the 12 bytes compared after the reload.
  unsigned char const aPixels[12] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
  SceneLightmapManager* pLightmaps = pScene->GetLightmapManager();
  ASSERT_TRUE(pLightmaps->AddLightmap(pShape->GetID(), SceneLightmapManager::kFormatRGB24, 2, 2, aPixels));
  Object* pCamera = AddNew(Object::kTypeCamera);
  pScene->SetActiveCamera(pCamera);
  ASSERT_TRUE(pScene->AddObjectTag("wall", pShape->GetID()));
  pScene->GetSoundManager()->AddReferencedMusic(static_cast<SNDMusic*>(pRain));
  // The IDs are taken before the reload, after which the group, the shape and its mesh instance
  // are new objects.
  unsigned int const iGroupID = pGroup->GetID();
  unsigned int const iShapeID = pShape->GetID();

  ASSERT_TRUE(pScene->Save());
  std::string const sSaved = SceneBytes();
  EXPECT_EQ(pInstance->GetLightMapVB(0), aCoordinates[0]) << "a save changes nothing it saves";
  EXPECT_EQ(pInstance->GetLightMapVB(1), nullptr) << "its material draws no lightmap";
  EXPECT_EQ(pLightmaps->GetLightmapCount(), 1u);

  ASSERT_TRUE(pScene->Reload());
  Object* pLoadedGroup = pScene->GetObjectWithID(iGroupID);
  Object* pLoadedShape = pScene->GetTaggedObject("wall");
  ASSERT_TRUE(pLoadedGroup && pLoadedShape);
  EXPECT_EQ(pLoadedShape->GetID(), iShapeID);
  EXPECT_EQ(pLoadedShape->GetParent(), pLoadedGroup);
  // The group stands at the top while the shape's transform hangs from it, so the reload has to
  // restore the link between transforms as well as the one between objects.
  EXPECT_FALSE(pLoadedGroup->GetTransform().HasParent());
  EXPECT_TRUE(pLoadedShape->GetTransform().HasParent());
  EXPECT_NE(pScene->GetActiveCamera(), nullptr);
  GFXMeshInstance* pLoadedInstance = pLoadedShape->GetShapeAttributes()->GetMeshInstance();
  ASSERT_NE(pLoadedInstance, nullptr);
  EXPECT_EQ(pLoadedInstance->GetMesh(), pMesh);
  ASSERT_NE(pLoadedInstance->GetLightMapVB(0), nullptr);
  EXPECT_EQ(pLoadedInstance->GetLightMapVB(0)->GetVertexCount(), 4u);
  EXPECT_EQ(pLoadedInstance->GetLightMapVB(1), nullptr) << "its material draws no lightmap";
  SceneLightmapManager::Lightmap const* pEntry = pLightmaps->GetLightmap(iShapeID);
  ASSERT_NE(pEntry, nullptr);
  ASSERT_NE(pEntry->pData, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(pEntry->pData), 12),
            std::string(reinterpret_cast<char const*>(aPixels), 12));
  ASSERT_TRUE(pScene->Save());
  EXPECT_EQ(SceneBytes(), sSaved);

  // Clearing lets the shape go first, so the mesh and the materials are no longer used by the
  // scene when the test releases them.
  pScene->Clear();
  pMesh->Release();
  pLit->Release();
  pPlain->Release();
}

// A save leaves temporary objects out, and with them what names them: the active camera, tags and
// edition layers. A reload then finds nothing missing, and saves the same bytes again.
TEST_F(SceneFileEditorTest, WhatNamesAnObjectASaveLeavesOutIsLeftOutWithIt) {
  SceneEditionManager* pEdition = pScene->GetEditionManager();
  ASSERT_NE(pEdition, nullptr);
  Object* pCamera = AddNew(Object::kTypeCamera);
  pCamera->SetTemporary(true);
  pScene->SetActiveCamera(pCamera);
  Object* pKept = AddNew(0);
  Object* pGroup = AddNew(Object::kTypeGroup);
  Object* pChild = MakeObject(0);
  ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild, false));
  pChild->Release();
  // The group stays and only its child is temporary, so the child must be left out of a record
  // that is itself saved.
  pChild->SetTemporary(true);
  // This object is not marked temporary. It is left out because the group around it is, and its
  // tag, "deep", has to go with it.
  Object* pInTemporaryGroup = MakeObject(0);
  Object* pTemporaryGroup = AddNew(Object::kTypeGroup);
  ASSERT_TRUE(pTemporaryGroup->GetGroupAttributes()->AddSubObject(pInTemporaryGroup, false));
  pInTemporaryGroup->Release();
  pTemporaryGroup->SetTemporary(true);
  unsigned short iLayer = 0;
  ASSERT_TRUE(pEdition->AddLayer(iLayer));
  // Of these four objects only the kept one is saved, so the layer must hold exactly 1 after the
  // reload.
  for (Object* pObject : {pCamera, pKept, pChild, pInTemporaryGroup}) ASSERT_TRUE(pEdition->SetObjectLayer(pObject, iLayer));
  ASSERT_TRUE(pScene->AddObjectTag("kept", pKept->GetID()));
  ASSERT_TRUE(pScene->AddObjectTag("lens", pCamera->GetID()));
  ASSERT_TRUE(pScene->AddObjectTag("child", pChild->GetID()));
  ASSERT_TRUE(pScene->AddObjectTag("deep", pInTemporaryGroup->GetID()));
  unsigned int const iKeptID = pKept->GetID();

  ASSERT_TRUE(pScene->Save());
  std::string const sSaved = SceneBytes();
  ASSERT_TRUE(pScene->Reload());
  EXPECT_EQ(pScene->GetActiveCamera(), nullptr);
  ASSERT_NE(pScene->GetTaggedObject("kept"), nullptr);
  EXPECT_EQ(pScene->GetTaggedObject("kept")->GetID(), iKeptID);
  for (char const* pTag : {"lens", "child", "deep"}) EXPECT_EQ(pScene->GetTaggedObject(pTag), nullptr) << pTag;
  // Asked for again instead of relying on the pointer from before the reload.
  pEdition = pScene->GetEditionManager();
  ASSERT_EQ(pEdition->GetLayerObjectCount(iLayer), 1u);
  EXPECT_EQ(pEdition->GetLayerObjectAt(iLayer, 0)->GetID(), iKeptID);
  ASSERT_TRUE(pScene->Save());
  EXPECT_EQ(SceneBytes(), sSaved);
}

TEST_F(SceneFileTest, ARecordWhoseIDIsTakenIsAddedUnderANewOne) {
  // Two records of ID 3, and a camera ID naming an object without the camera bit.
  Object* pRecorded = MakeObject(0, 3);
  File oOut;
  ASSERT_TRUE(oOut.OpenForSave(String(oTemp.Path("record.bin").c_str())));
  pRecorded->Save(oOut);
  // Closed before reading back, so that the whole record is in the file.
  oOut.Close();
  pRecorded->Release();
  std::string const sRecord = oTemp.Read("record.bin");
  // The objects part is a count followed by one section for each record, here the same record
  // twice. The last argument is the active camera's ID, 3.
  WriteScene(HandMadeScene(34, {}, U32(2) + Section(sRecord) + Section(sRecord), 3));
  ASSERT_TRUE(pScene->Load());
  EXPECT_EQ(pScene->GetObjectCount(), 2u);
  EXPECT_NE(pScene->GetObjectWithID(3), nullptr);
  // The first record keeps 3, the second moves to the next free number, 4, and an object made
  // afterwards gets 5.
  EXPECT_NE(pScene->GetObjectWithID(4), nullptr);
  EXPECT_EQ(Warnings("3:Changed ID of object '' to 0x00000004"), 1);
  EXPECT_EQ(pScene->GetActiveCamera(), nullptr) << "object 3 is no camera";
  EXPECT_EQ(pScene->CreateObject(0u)->GetID(), 5u) << "the counter went past the IDs read";
}

// A group record one of whose sub-objects cannot keep its ID goes in whole under fresh IDs: no object
// is listed twice, so none is saved twice, and what the scene saves loads back the same.
TEST_F(SceneFileTest, AGroupWhoseSubObjectCannotKeepItsIDIsAddedWholeUnderNewOnes) {
  // Turns an object into the bytes of its record by way of a file. It takes over the caller's
  // reference and releases it, so the object must not be used after the call.
  auto RecordOf = [&](Object* pObject) {
    File oOut;
    EXPECT_TRUE(oOut.OpenForSave(String(oTemp.Path("record.bin").c_str())));
    pObject->Save(oOut);
    oOut.Close();
    pObject->Release();
    return oTemp.Read("record.bin");
  };
  // The child is released once the group holds it, and the group itself is released by the record
  // helper, so nothing made here outlives the call.
  auto GroupRecord = [&](unsigned int iGroupID, unsigned int iChildID) {
    Object* pGroup = MakeObject(Object::kTypeGroup, iGroupID);
    Object* pChild = MakeObject(0, iChildID);
    EXPECT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pChild, false));
    pChild->Release();
    return RecordOf(pGroup);
  };
  struct Case {
    char const* pWhy;
    std::string sObjects;
  };
  // In the first case group and child are both 1, a clash inside a single record. In the second,
  // object 3 is read first, so the child of group 5 finds its ID already in use.
  Case const aCases[] = {
      {"the sub-object has the group's ID", U32(1) + Section(GroupRecord(1, 1))},
      {"an earlier record took the sub-object's ID", U32(2) + Section(RecordOf(MakeObject(0, 3))) + Section(GroupRecord(5, 3))},
  };
  for (Case const& c : aCases) {
    pScene->Clear();
    KernelTesting::gWarnings.clear();
    WriteScene(HandMadeScene(34, {}, c.sObjects, 0xFFFFFFFFu));
    ASSERT_TRUE(pScene->Load()) << c.pWhy;
    EXPECT_EQ(Warnings("0:Could not add group object sub objects"), 1) << c.pWhy;
    unsigned int iGroups = 0;
    for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) {
      Object const* pObject = pScene->GetObjectAt(i);
      // Looking up each listed object's ID must give that same object. Two objects sharing an ID,
      // or one listed under an old ID, would fail here.
      EXPECT_EQ(pScene->GetObjectWithID(pObject->GetID()), pObject) << c.pWhy << ": listed under another ID";
      if (pObject->GetType() & Object::kTypeGroup) {
        ++iGroups;
        ASSERT_EQ(pObject->GetChildCount(), 1u) << c.pWhy;
        EXPECT_EQ(pObject->GetChildAt(0)->GetParent(), pObject) << c.pWhy;
      }
    }
    // Exactly one group shows that the failed first attempt left nothing behind when the group
    // went in under new IDs.
    EXPECT_EQ(iGroups, 1u) << c.pWhy;
    ASSERT_TRUE(pScene->Save()) << c.pWhy;
    std::string const sSaved = SceneBytes();
    ASSERT_TRUE(pScene->Reload()) << c.pWhy;
    ASSERT_TRUE(pScene->Save()) << c.pWhy;
    EXPECT_TRUE(SceneBytes() == sSaved) << c.pWhy;
  }
}

TEST_F(SceneFileTest, OlderVersionsLoadWithTheValuesOfAClearedSceneWhereTheyHoldNothing) {
  // The versions stand on both sides of each change tested below: 10 and 11 for the background
  // texture, 11 and 15 for the bloom colouring, 20 and 22 for the fog, 22 and 23 for the texture
  // scale.
  for (unsigned char v : {6, 10, 11, 15, 19, 20, 22, 23, 34}) {
    SCOPED_TRACE(static_cast<int>(v));
    pScene->Clear();
    WriteScene(HandMadeScene(v));
    ASSERT_TRUE(pScene->Load());
    SceneRenderSettings const& r = pScene->GetRenderSettings();
    EXPECT_EQ(r.GetFogDensity(), kFogDensity);
    EXPECT_EQ(r.GetFogColor().GetValue(), kFogColor);
    // Version 20 comes back with distance fog and a height level of 0, version 22 with height fog
    // at level 5.
    EXPECT_EQ(r.UseDistanceFog(), v < 21);
    EXPECT_EQ(r.UseHeightFog(), v >= 21);
    EXPECT_EQ(r.GetHeightFogLevel(), v >= 21 ? 5.0f : 0.0f);
    EXPECT_EQ(r.GetAmbientColor().GetValue(), kAmbient);
    EXPECT_EQ(r.GetBackgroundColor().GetValue(), kBackground);
    EXPECT_EQ(r.GetBackgroundTexture(), v >= 11 ? pSky : nullptr);
    EXPECT_EQ(r.GetBackgroundTextureUVScale().y, v >= 23 ? 4.0f : 1.0f);
    // Up to version 18 the file has no sky box colour, so the value on the right is the one a
    // cleared scene has.
    EXPECT_EQ(r.GetSkyBoxColor().GetValue(), v > 18 ? kSkyBox : 0x7F7F7FFFu);
    EXPECT_EQ(r.GetShadowAmbientColor().GetValue(), kShadow);
    EXPECT_EQ(r.GetBloomColoring(), v >= 15 ? 0.3f : 0.5f);
    EXPECT_EQ(r.GetLevelsMaster(), v > 16 ? 0.5f : 0.0f);
    // The musics are read after the settings. If an older version took too many or too few bytes
    // for its settings, this count would be wrong.
    EXPECT_EQ(pScene->GetSoundManager()->GetReferencedMusicCount(), v > 8 ? 1u : 0u) << "the sections after stay in place";
  }
}

TEST_F(SceneFileTest, ThePlayerLoadsAnOldFileWithoutWritingIt) {
  std::string const sOld = HandMadeScene(6);
  WriteScene(sOld);
  ASSERT_TRUE(pScene->Load());
  // The whole file is compared, not just the version byte, so any write during the load would
  // show.
  EXPECT_EQ(SceneBytes(), sOld);
  EXPECT_EQ(Messages("3:No edition data found"), 1);
}

TEST_F(SceneFileEditorTest, TheEditorBringsAnOldFileToTheCurrentVersion) {
  WriteScene(HandMadeScene(6));
  ASSERT_TRUE(pScene->Load());
  // The test makes no call to save: loading in editor mode has itself rewritten the version 6 file
  // as version 34.
  EXPECT_EQ(SceneBytes().substr(0, 8), Str("SCN") + U8(34));
  // The scene and its file agree after the rewrite, so no change is left waiting to be saved.
  EXPECT_FALSE(pScene->HasBeenModified());
}

TEST_F(SceneFileTest, AFileThatIsNotASceneLeavesTheSceneClearedAndNotLoaded) {
  struct {
    char const* pName;
    std::string sBytes;
    char const* pWarning;
  } const aCases[] = {
      {"tag", Str("GAM") + U8(34), "3:Trying to load scene file '%s' with a bad magic number"},
      {"no version", Str("SCN"), "3:Trying to load scene file '%s' without a version"},
  };
  for (auto const& c : aCases) {
    // A value that a cleared scene does not have, so the 0 checked after the failed load proves
    // that the scene was cleared.
    pScene->GetRenderSettings().SetFogDensity(9.0f);
    WriteScene(c.sBytes);
    KernelTesting::gWarnings.clear();
    EXPECT_FALSE(pScene->Load()) << c.pName;
    EXPECT_FALSE(pScene->IsLoaded());
    EXPECT_EQ(pScene->GetRenderSettings().GetFogDensity(), 0.0f) << c.pName;
    std::string sWarning = c.pWarning;
    // The warning contains the full path, which is known only once the temporary folder exists.
    sWarning.replace(sWarning.find("%s"), 2, oTemp.Root() + "/Scenes/Level.scn");
    EXPECT_EQ(Warnings(sWarning), 1) << c.pName;
  }
  // An empty file has not even a tag, and the load must fail in the same way.
  WriteScene("");
  EXPECT_FALSE(pScene->Load());
}

TEST_F(SceneFileTest, ANewerVersionIsReadAsTheCurrentOneAfterAWarning) {
  std::string sBytes = HandMadeScene(34);
  // Byte 7 is the version, right after the seven bytes of the tag. The rest of the file is still
  // laid out as version 34.
  sBytes[7] = 40;
  WriteScene(sBytes);
  ASSERT_TRUE(pScene->Load());
  EXPECT_EQ(pScene->GetRenderSettings().GetShadowAmbientColor().GetValue(), kShadow);
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "3:Trying to load file '" + oTemp.Root() +
                                                                 "/Scenes/Level.scn' which has been saved in a more recent format..."),
            1);
}

TEST_F(SceneFileTest, EveryCutOfAFileLoadsWhatItHolds) {
  std::string const sWhole = HandMadeScene(34, {{13, "Rain"}});
  // Starts at 8 because a file without its whole header is refused. Beyond that, every third
  // length is tried, and each cut must still count as a successful load.
  for (std::size_t n = 8; n < sWhole.size(); n += 3) {
    pScene->Clear();
    WriteScene(sWhole.substr(0, n));
    EXPECT_TRUE(pScene->Load()) << n;
  }
  // Sections claiming more than the file holds.
  std::string sDamaged = sWhole;
  // Overwrites every eleventh byte from 8 on, where the list's section begins, and leaves the
  // header intact so that the load gets as far as the damaged sections.
  for (std::size_t i = 8; i + 4 < sDamaged.size(); i += 11) sDamaged[i] = '\xFF';
  pScene->Clear();
  WriteScene(sDamaged);
  EXPECT_TRUE(pScene->Load());
}

TEST_F(SceneFileTest, PreloadingHoldsTheListedResourcesAndNeverReportsDoneWhileOneWaits) {
  oTemp.Write("Resources/Musics/Rain.mus", "music");
  // Rain has a file to read, Sky and Wind exist in the factory without one, and Nowhere is
  // neither. The preloading has to come to an end with all four.
  WriteScene(HandMadeScene(34, {{1, "Sky"}, {13, "Rain"}, {13, "Wind"}, {1, "Nowhere"}}));
  EXPECT_TRUE(pScene->StartPreloading());
  EXPECT_EQ(pScene->GetPreloadingStatus(), 0.0f);
  // One step a frame; the file manager hands over what its worker read at each frame.
  for (unsigned int iFrame = 0; pScene->IsPreloading() && iFrame < 20000; ++iFrame) {
    float const fStatus = pScene->StepPreloading();
    if (pScene->IsPreloading()) {
      // While anything is still waiting the status stops at 0.99, so 1 can be taken to mean that
      // the preloading is over.
      EXPECT_LE(fStatus, 0.99f);
    }
    oKernel.GetFileManager()->Update();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_FALSE(pScene->IsPreloading());
  EXPECT_EQ(pScene->GetPreloadingStatus(), 1.0f);
  // One reference is the fixture's and the other the preloading's, which lasts beyond its end so
  // that the resource is still there for the load.
  EXPECT_EQ(pSky->GetRefCount(), 2u) << "held by the preloading";
  EXPECT_EQ(pRain->GetRefCount(), 2u);
  ASSERT_TRUE(pScene->Load());
  EXPECT_EQ(pSky->GetRefCount(), 2u) << "now held by the background only";
  // The load ended the preloading's hold, and this scene does not use Wind, so only the fixture's
  // reference is left.
  EXPECT_EQ(pWind->GetRefCount(), 1u);
  EXPECT_FALSE(pScene->StartPreloading()) << "the scene is loaded";
}

TEST_F(SceneFileTest, AScenesPackPrefixLeadsItsPathAndItsResourceNames) {
  // The part of the name up to the slash is the pack. It leads the scene's path,
  // Demo/Scenes/Level.scn, and is put before the resource names found in the file.
  Scene* pPacked = oKernel.GetSceneFactory()->GetScene("Demo/Level");
  Resource* pPackedSky = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTexture, "Demo/Sky");
  WriteScene(HandMadeScene(34, {{1, "Sky"}}), "Demo/Scenes/Level.scn");
  EXPECT_EQ(pPacked->ExtractPackName(false).GetBuffer(), std::string("Demo/"));
  // Passing true leaves the slash off. A scene without a pack gives an empty name, as the next
  // check shows.
  EXPECT_EQ(pPacked->ExtractPackName(true).GetBuffer(), std::string("Demo"));
  EXPECT_TRUE(pScene->ExtractPackName(false).IsEmpty());
  ASSERT_TRUE(pPacked->StartPreloading());
  pPacked->StepPreloading();
  EXPECT_EQ(pPackedSky->GetRefCount(), 2u) << "held under the name the scene's loaders ask for";
  ASSERT_TRUE(pPacked->Load());
  // The file says just Sky, and the fixture has a texture of that very name. Getting the other one
  // shows that the prefix was applied.
  EXPECT_EQ(pPacked->GetRenderSettings().GetBackgroundTexture(), pPackedSky);
  pPacked->Release();
  pPackedSky->Release();
}

}  // namespace
