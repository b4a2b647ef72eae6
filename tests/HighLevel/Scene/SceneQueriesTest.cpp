// Scene queries: counts and lists by kind, volume searches, names (searched, generated and rebuilt),
// the referenced resources narrowed by name, the sphere around the scene, the first mesh a ray
// segment hits, and the distance clipping a camera cut snaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/SceneTesting.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

// Builds small scenes of named objects in an editor-mode kernel and checks what the scene answers
// to searches by type, volume, name, ray and sensor ID. Named and At create and place objects,
// AddScene combines them into a seven-object scene shared by several tests, and NameOf and NamesOf
// turn results back into text to compare with hand-written expectations. Names live in the
// objects' edition data, which the helpers read without a check. An object must be updated after
// it is moved, because the volume searches work on its bounding sphere. Tests that hold their own
// references to resources, models or objects release them once the scene has its own or no longer
// needs them.
class SceneQueriesTest : public SceneTesting::SceneTest {
protected:
  // GoogleTest runs the constructor before SetUp, so the mode is already chosen when the fixture's
  // set-up starts.
  SceneQueriesTest() { eMode = Kernel::kModeEditor; }
  // Type 0 makes a dummy, the kind the tests use for objects with nothing to draw.
  Object* Named(char const* pName, unsigned int iType = 0) {
    Object* p = AddNew(iType);
    p->GetEditionData()->SetName(String(pName));
    return p;
  }
  std::string Generated(char const* pBase) { return pScene->GenerateValidObjectName(String(pBase)).GetBuffer(); }
  // Places the object relative to its parent and updates it at once, so that bounding volumes read
  // right afterwards match the new place. Returning the object lets calls be chained around Named
  // or AddNew.
  Object* At(Object* p, Vector3 const& oPlace) {
    p->GetTransform().SetTranslation(oPlace, Transform::kSpaceParent);
    p->Update(true);
    return p;
  }
  static std::string NameOf(Object const* p) { return p->GetEditionData()->GetName().GetBuffer(); }
  // A set forgets order and repeats, so a test that cares about an object being listed twice has
  // to check the count separately. The list must hold no null, since each entry is dereferenced.
  static std::set<std::string> NamesOf(Array<Object*> const& a) {
    std::set<std::string> s;
    for (unsigned int i = 0; i < a.GetCount(); ++i) s.insert(NameOf(a[i]));
    return s;
  }

  // A camera, two shapes (the second temporary), a group away from them holding a shape, a dummy and
  // a runtime dummy; named after what they are.
  void AddScene() {
    Named("Camera", Object::kTypeCamera);
    At(Named("Stone_Wall", Object::kTypeShape), Vector3(0.0f));
    At(Named("Brick", Object::kTypeShape), Vector3(10.0f, 0.0f, 0.0f))->SetTemporary(true);
    Object* pGroup = At(Named("Group", Object::kTypeGroup), Vector3(100.0f, 0.0f, 0.0f));
    // The inner shape comes from MakeObject and not from AddNew, so it reaches the scene only
    // through its group. The reference held here is released once the group has taken its own, and
    // the pointer stays usable through the group.
    Object* pInner = MakeObject(Object::kTypeShape);
    pInner->GetEditionData()->SetName(String("Inner"));
    // A failed ASSERT in a helper returns from the helper alone; the calling test would go on with
    // a partly built scene.
    ASSERT_TRUE(pGroup->GetGroupAttributes()->AddSubObject(pInner));
    pInner->Release();
    // Zero is relative to the group, which stands at x = 100, so this shape stays out of reach of
    // the volume searches made around x = 10.
    At(pInner, Vector3(0.0f));
    At(Named("stone"), Vector3(0.0f));
    // The top bit of the ID marks a runtime object. It is counted as temporary although
    // SetTemporary is never called on it, which is why the type filter 0 expects one temporary
    // object.
    Object* pRuntime = MakeObject(0, 0x80000005u);
    pRuntime->GetEditionData()->SetName(String("Runtime"));
    ASSERT_TRUE(pScene->AddObject(pRuntime));
    pRuntime->Release();
    // Shares its place with Brick, so a sphere around one also meets the other.
    At(pRuntime, Vector3(10.0f, 0.0f, 0.0f));
  }
};

TEST_F(SceneQueriesTest, ANewNameNumbersPastTheLargestInUse) {
  EXPECT_EQ(Generated("Box"), "Box") << "no name begins with it";
  EXPECT_EQ(Generated(""), "New Object");
  // Any name that merely begins with the base is enough to force a number: with only Boxer
  // present, Box becomes "Box (1)" although no object is called Box.
  Object* pBoxer = Named("Boxer");
  EXPECT_EQ(Generated("Box"), "Box (1)");
  EXPECT_EQ(Generated("box"), "box") << "case counts";
  pScene->RemoveObject(pBoxer, true);
  Named("Box");
  Named("Box (3)");
  // An unfinished suffix gives no number. Among Box, "Box (3)" and "Box (x" the largest number is
  // 3, so the next name is "Box (4)".
  Named("Box (x");
  EXPECT_EQ(Generated("Box"), "Box (4)");
  // Gives the same answer as the call before it: generating a name does not reserve it, and only
  // naming an object with it would make the next number 5.
  EXPECT_EQ(Generated("Box (3)"), "Box (4)") << "the suffix of the base is cut";
}

TEST_F(SceneQueriesTest, CountsAndListsFollowTheTypeFilter) {
  AddScene();
  // An object is saveable when it is neither temporary nor inside a group. For all types that is 7
  // - 2 (Brick, Runtime) - 1 (Inner) = 4; for shapes and cameras together, 4 - 1 - 1 = 2. Filter 0
  // selects the dummies alone, not everything.
  struct {
    unsigned int iTypes;
    unsigned int iCount, iTemporary, iInGroup, iSaveable;
    std::set<std::string> aAll;
  } const aCases[] = {
      {Object::kTypeAll, 7, 2, 1, 4, {"Camera", "Stone_Wall", "Brick", "Group", "Inner", "stone", "Runtime"}},
      {Object::kTypeShape, 3, 1, 1, 1, {"Stone_Wall", "Brick", "Inner"}},
      {0, 2, 1, 0, 1, {"stone", "Runtime"}},
      {Object::kTypeShape | Object::kTypeCamera, 4, 1, 1, 2, {"Camera", "Stone_Wall", "Brick", "Inner"}},
      {Object::kTypeLight, 0, 0, 0, 0, {}},
  };
  for (auto const& c : aCases) {
    EXPECT_EQ(pScene->ContainsObjectsOfType(c.iTypes), c.iCount != 0) << c.iTypes;
    EXPECT_EQ(pScene->SearchObjectCount(c.iTypes), c.iCount) << c.iTypes;
    EXPECT_EQ(pScene->SearchTemporaryObjectCount(c.iTypes), c.iTemporary) << c.iTypes;
    EXPECT_EQ(pScene->SearchInGroupObjectCount(c.iTypes), c.iInGroup) << c.iTypes;
    EXPECT_EQ(pScene->SearchSaveableObjectCount(c.iTypes), c.iSaveable) << c.iTypes;
    Array<Object*> aFound;
    // A null entry is put in first to show that the search appends and does not clear the list. It
    // also shows that the answer tells whether something was found, not whether the list is empty:
    // for lights the list still holds one entry, yet the answer is false.
    aFound.Add(nullptr);
    EXPECT_EQ(pScene->SearchAllObjects(c.iTypes, aFound), c.iCount != 0) << c.iTypes;
    ASSERT_EQ(aFound.GetCount(), c.iCount + 1) << "appended to what the list held: " << c.iTypes;
    // The null has to go before NamesOf, which would dereference it.
    aFound.RemoveAt(0);
    EXPECT_EQ(NamesOf(aFound), c.aAll) << c.iTypes;
  }
}

TEST_F(SceneQueriesTest, VolumeSearchesAppendWhatTheyMeet) {
  AddScene();
  // Spheres around the second shape: one touching the first shape's sphere does not meet it.
  Object const* pWall = pScene->SearchObjectWithName(Object::kTypeShape, String("Stone_Wall"), true);
  Object const* pBrick = pScene->SearchObjectWithName(Object::kTypeShape, String("Brick"), true);
  Vector3 const& oAt = pBrick->GetBoundingSphere().GetCenter();
  // Distance between the two centres less the wall's radius: a sphere of this radius around Brick
  // just reaches the wall's sphere. Contact alone does not count as a meeting, while 0.01 more
  // brings in both the wall and the dummy standing at the same place.
  float const fTouch = (pWall->GetBoundingSphere().GetCenter() - oAt).Length() - pWall->GetBoundingSphere().GetRadius();
  struct {
    float fRadius;
    std::set<std::string> aMet;
  } const aSpheres[] = {{1.0f, {"Brick", "Runtime"}},
                        {fTouch, {"Brick", "Runtime"}},
                        {fTouch + 0.01f, {"Stone_Wall", "Brick", "stone", "Runtime"}}};
  for (auto const& c : aSpheres) {
    Array<Object*> aFound;
    EXPECT_TRUE(pScene->SearchCollidingObjects(Object::kTypeAll, Sphere(oAt, c.fRadius), aFound));
    std::set<std::string> aMet = NamesOf(aFound);
    // The camera is taken out of the comparison, so whether its own sphere is met is left open
    // here.
    aMet.erase("Camera");
    EXPECT_EQ(aMet, c.aMet) << c.fRadius;
  }
  Array<Object*> aFound;
  // This overload takes an object in place of a sphere. The wall, 10 units away, is not met.
  EXPECT_TRUE(pScene->SearchCollidingObjects(Object::kTypeShape, *pBrick, aFound));
  EXPECT_EQ(NamesOf(aFound), (std::set<std::string>{"Brick"})) << "the object meets itself";
  EXPECT_FALSE(pScene->SearchCollidingObjects(Object::kTypeLight, *pBrick, aFound));

  // A frustum that sees no shape still answers that shapes were there to test.
  Object* pCamera = pScene->SearchObjectWithName(Object::kTypeCamera, String("Camera"), true);
  ASSERT_NE(pCamera, nullptr);
  pCamera->GetCameraAttributes()->ComputeMatrices(1.0f, 0);
  // From z = -50 the shapes at z = 0 are behind the camera, and from z = 30 they are in front of
  // it. Inner, at x = 100, falls outside the view in both cases.
  for (float z : {-50.0f, 30.0f}) {
    At(pCamera, Vector3(0.0f, 0.0f, z));
    // The frustum comes from the camera's last computed matrices, so they must be computed again
    // after each move.
    pCamera->GetCameraAttributes()->ComputeMatrices(1.0f, 0);
    Array<Object*> aSeen;
    EXPECT_TRUE(pScene->SearchAllObjectsInFrustum(Object::kTypeShape, pCamera->GetCameraAttributes()->GetFrustum(), aSeen))
        << z;
    std::set<std::string> const aExpected = z < 0.0f ? std::set<std::string>{} : std::set<std::string>{"Stone_Wall", "Brick"};
    EXPECT_EQ(NamesOf(aSeen), aExpected) << z;
  }
  Array<Object*> aNone;
  EXPECT_FALSE(pScene->SearchAllObjectsInFrustum(Object::kTypeLight, pCamera->GetCameraAttributes()->GetFrustum(), aNone));
}

TEST_F(SceneQueriesTest, NamesAreFoundWithOrWithoutCaseAndRebuiltNumbered) {
  AddScene();
  Array<Object*> aFound;
  EXPECT_TRUE(pScene->SearchObjectsWitchNameContains(Object::kTypeAll, String("STONE"), aFound, false));
  EXPECT_EQ(NamesOf(aFound), (std::set<std::string>{"Stone_Wall", "stone"}));
  // The name searches append too, so the list is emptied before the next result is compared.
  aFound.RemoveAll();
  // The text sits in the middle of Stone_Wall, so a match on the beginning of names would not find
  // it.
  EXPECT_TRUE(pScene->SearchObjectsWitchNameContains(Object::kTypeAll, String("one_"), aFound, true));
  EXPECT_EQ(NamesOf(aFound), (std::set<std::string>{"Stone_Wall"}));
  // An empty text matches nothing here, rather than every name.
  EXPECT_FALSE(pScene->SearchObjectsWitchNameContains(Object::kTypeAll, String(""), aFound, false));
  EXPECT_EQ(pScene->SearchObjectWithName(Object::kTypeAll, String("STONE"), true), nullptr);
  // The whole name has to match, even when case is ignored: Stone_Wall was added earlier and
  // begins with the same letters, but the dummy is the one returned.
  Object* pStone = pScene->SearchObjectWithName(Object::kTypeAll, String("STONE"), false);
  ASSERT_NE(pStone, nullptr);
  EXPECT_EQ(NameOf(pStone), "stone");
  EXPECT_EQ(pScene->SearchObjectWithName(Object::kTypeShape, String("stone"), true), nullptr) << "not a shape";

  // Each named object ends up numbered, past the numbers its name already shares.
  pScene->RemoveAllObjects();
  // The rebuilt names follow the order of the objects in the scene. Lamp is numbered as well,
  // although nothing else shares its name.
  for (char const* pName : {"Box", "Box", "Lamp"}) Named(pName);
  pScene->RebuildObjectsNames();
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) aNames.push_back(NameOf(pScene->GetObjectAt(i)));
  EXPECT_EQ(aNames, (std::vector<std::string>{"Box (1)", "Box (2)", "Lamp (1)"}));
}

// The scene refers to one texture; what the list held before is narrowed with it, in any order.
TEST_F(SceneQueriesTest, ReferencedResourcesNarrowedByNameKeepThoseWithoutOne) {
  Array<ResourceRef> aList;
  EXPECT_FALSE(pScene->SearchReferencedResourcesWitchNameContains(Object::kTypeAll, Resource::kTypeAny, String("stone"),
                                                                  aList, false))
      << "the scene refers to nothing";
  Resource* pTexture = oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeTexture, "Cobblestone");
  ASSERT_NE(pTexture, nullptr);
  pScene->GetRenderSettings().SetBackgroundTexture(static_cast<GFXTexture*>(pTexture));
  auto const Names = [](Array<ResourceRef> const& a) {
    std::vector<std::string> v;
    // An empty name is written as "" without reading its buffer.
    for (unsigned int i = 0; i < a.GetCount(); ++i) v.push_back(a[i].GetName().IsEmpty() ? "" : a[i].GetName().GetBuffer());
    return v;
  };
  // Each case starts from the same five held entries, to which the search adds Cobblestone before
  // narrowing. The nameless entry survives every filter. With "stone" as a beginning, Cobblestone
  // itself is dropped but the answer is still true. An empty text answers false and narrows
  // nothing, yet the texture has been added all the same.
  struct {
    char const* pText;
    bool bBeginsWith, bCaseSensitive, bAnswer;
    std::vector<std::string> aKept;
  } const aCases[] = {
      {"stone", false, false, true, {"Stone_Wall", "", "Cobblestone"}},
      {"stone", false, true, true, {"", "Cobblestone"}},
      {"stone", true, false, true, {"Stone_Wall", ""}},
      {"", false, false, false, {"Brick", "Brick", "Stone_Wall", "", "Brick", "Cobblestone"}},
  };
  for (auto const& c : aCases) {
    aList.RemoveAll();
    // Two Bricks stand side by side and one is last, so a removal that skips the entry after a
    // removed one would leave a Brick behind.
    for (char const* pName : {"Brick", "Brick", "Stone_Wall", "", "Brick"}) {
      aList.Add(ResourceRef(Resource::kTypeTexture, String(pName)));
    }
    bool const bAnswer =
        c.bBeginsWith ? pScene->SearchReferencedResourcesWitchNameBeginsWith(Object::kTypeAll, Resource::kTypeAny,
                                                                           String(c.pText), aList, c.bCaseSensitive)
                      : pScene->SearchReferencedResourcesWitchNameContains(Object::kTypeAll, Resource::kTypeAny,
                                                                         String(c.pText), aList, c.bCaseSensitive);
    EXPECT_EQ(bAnswer, c.bAnswer) << c.pText;
    EXPECT_EQ(Names(aList), c.aKept) << c.pText << " " << c.bBeginsWith << c.bCaseSensitive;
  }
  // The scene lets go of the texture before the test gives up its own reference.
  pScene->GetRenderSettings().SetBackgroundTexture(nullptr);
  pTexture->Release();
}

// Objects made from models: the models are listed unless only the terrain's are asked for, narrowed
// by name, and name their objects when the names are rebuilt.
TEST_F(SceneQueriesTest, ReferencedModelsAndTheNamesTheyGive) {
  std::vector<ObjectModel*> aModels;
  for (char const* pName : {"Tree", "Rock"}) {
    ObjectModel* pModel = oKernel.GetObjectModelFactory()->CreateObjectModel(Object::kTypeShape);
    ASSERT_NE(pModel, nullptr);
    pModel->SetName(pName);
    // The test keeps its reference to each model until the end, because the objects made from them
    // and the lists are still read below.
    aModels.push_back(pModel);
    ASSERT_NE(pScene->CreateObject(pModel), nullptr);
  }
  auto const Names = [](Array<ObjectModel*> const& a) {
    std::vector<std::string> v;
    for (unsigned int i = 0; i < a.GetCount(); ++i) v.push_back(a[i]->GetName().GetBuffer());
    return v;
  };
  Array<ObjectModel*> aList;
  EXPECT_FALSE(pScene->SearchReferencedObjectModels(Object::kTypeAll, aList, true)) << "only the terrain's: none";
  EXPECT_TRUE(pScene->SearchReferencedObjectModels(Object::kTypeAll, aList, false));
  EXPECT_EQ(Names(aList), (std::vector<std::string>{"Tree", "Rock"}));
  aList.RemoveAll();
  // With case ignored, "tr" begins Tree but not Rock.
  EXPECT_TRUE(pScene->SearchReferencedObjectModelsWitchNameBeginsWith(Object::kTypeAll, String("tr"), aList, false));
  EXPECT_EQ(Names(aList), (std::vector<std::string>{"Tree"}));

  // The objects were never given names of their own, so each takes its model's name with a number:
  // "Tree (1)" and "Rock (1)".
  pScene->RebuildObjectsNames();
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < pScene->GetObjectCount(); ++i) aNames.push_back(NameOf(pScene->GetObjectAt(i)));
  EXPECT_EQ(aNames, (std::vector<std::string>{"Tree (1)", "Rock (1)"}));
  // The objects go before the models they were made from.
  pScene->RemoveAllObjects();
  for (ObjectModel* p : aModels) p->Release();
}

// The sphere starts at the mean of the matching objects' centres and grows over each of them.
TEST_F(SceneQueriesTest, TheBoundingSphereCoversTheMatchingObjects) {
  AddScene();
  Object* pCamera = pScene->SearchObjectWithName(Object::kTypeCamera, String("Camera"), true);
  At(pCamera, Vector3(0.0f, 0.0f, 30.0f));
  pScene->SetActiveCamera(pCamera);
  // Works out the expected sphere separately: a zero radius at the mean of the centres, then
  // extended over each object's sphere. Without objects it returns a default sphere, which also
  // avoids dividing by zero.
  auto const Around = [](std::vector<Object*> const& aObjects) {
    if (aObjects.empty()) return Sphere();
    Vector3 oSum(0.0f);
    for (Object* p : aObjects) oSum += p->GetBoundingSphere().GetCenter();
    Sphere oSphere(oSum / float(aObjects.size()), 0.0f);
    for (Object* p : aObjects) oSphere.Extend(p->GetBoundingSphere());
    return oSphere;
  };
  std::vector<Object*> aDummies;
  for (char const* pName : {"stone", "Runtime"}) aDummies.push_back(pScene->SearchObjectWithName(0, String(pName), true));
  // With the exclude flag set the scene's one camera, made active above, is left out, and the
  // answer is the same as for a type with no objects at all.
  struct {
    unsigned int iTypes;
    bool bExcludeCamera;
    std::vector<Object*> aIn;
  } const aCases[] = {
      {0, false, aDummies},
      {Object::kTypeCamera, false, {pCamera}},
      {Object::kTypeCamera, true, {}},
      {Object::kTypeLight, false, {}},
  };
  for (auto const& c : aCases) {
    Sphere const oSphere = pScene->ComputeBoundingSphere(c.iTypes, c.bExcludeCamera);
    Sphere const oExpected = Around(c.aIn);
    EXPECT_TRUE(oSphere.GetCenter().IsEqualTo(oExpected.GetCenter(), 1e-5f)) << c.iTypes << " " << c.bExcludeCamera;
    EXPECT_NEAR(oSphere.GetRadius(), oExpected.GetRadius(), 1e-5f) << c.iTypes << " " << c.bExcludeCamera;
  }
  EXPECT_GT(pScene->ComputeBoundingSphere(0, false).GetRadius(), 5.0f) << "the two dummies stand 10 apart";
}

// Objects of each kind, each clipping in beyond its distance to the near camera and out before its
// distance to the far one, fading over 5 seconds. A cut gives the kinds that are drawn the fade of
// where the new camera stands at once.
TEST_F(SceneQueriesTest, ACameraCutSnapsTheDistanceClippingOfWhatIsDrawn) {
  struct {
    unsigned int iType;
    bool bDrawn;
  } const aKinds[] = {{Object::kTypeShape, true},  {Object::kTypeLight, true},     {Object::kTypeGroup, true},
                      {Object::kTypeSfx, true},    {Object::kTypeReflector, true}, {Object::kTypeProjector, true},
                      {0, false},                  {Object::kTypeSensor, false}};
  std::vector<Object*> aObjects;
  for (auto const& c : aKinds) aObjects.push_back(At(AddNew(c.iType), Vector3(0.0f)));
  Object* pNear = At(AddNew(Object::kTypeCamera), Vector3(0.0f, 0.0f, 5.0f));
  Object* pFar = At(AddNew(Object::kTypeCamera), Vector3(0.0f, 0.0f, 10000.0f));
  for (Object* p : aObjects) {
    Vector3 const& oCentre = p->GetBoundingSphere().GetCenter();
    float const fNear = (oCentre - pNear->GetTransform().GetTranslation(Transform::kSpaceGlobal)).Length();
    float const fFar = (oCentre - pFar->GetTransform().GetTranslation(Transform::kSpaceGlobal)).Length();
    // Keeps the in threshold below the out threshold with room to spare. For an object centred on
    // the origin the distances are 5 and 10000, giving thresholds of 6 and 9999.
    ASSERT_LT(fNear + 2.0f, fFar - 2.0f);
    p->SetUseDistanceClipping(true);
    p->SetDistanceClippingThresholdIn(fNear + 1.0f);
    p->SetDistanceClippingThresholdOut(fFar - 1.0f);
    p->SetDistanceClippingFadeTime(5.0f);
  }
  // Near, far, near again, so that the snap is seen in both directions. No frame runs between the
  // cut and the reading, so a fade spread over its 5 seconds could not have reached 0 or 1 yet.
  for (Object* pCamera : {pNear, pFar, pNear}) {
    pScene->SetActiveCamera(pCamera);
    float const fSeen = pCamera == pNear ? 1.0f : 0.0f;
    for (unsigned int i = 0; i < aObjects.size(); ++i) {
      // Kinds that are not drawn are passed over by the cut and stay at 0 even in front of the
      // near camera.
      float const fExpected = aKinds[i].bDrawn ? fSeen : 0.0f;
      EXPECT_EQ(aObjects[i]->GetDistanceClippingFadeOpacity(), fExpected)
          << aKinds[i].iType << (pCamera == pNear ? " near" : " far");
    }
  }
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
  // Puts the quad in the plane z = 1; the scale widens it without moving that plane. The first
  // segment stops at z = 1.5, half a unit short, and the second runs on to z = -9 and crosses it
  // at (0.1, 0.3, 1).
  pShape->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, 1.0f), Transform::kSpaceParent);
  pShape->GetTransform().SetScale(Vector3(2.0f));
  pShape->Update(true);

  Object* pHit = nullptr;
  // Filled with 9 so that a hit which left them unwritten would fail the comparisons below.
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

// Sensor picks: the nearest active detectable sensor the segment meets, a box sensor met in its
// owner's frame, and the ID filters.
TEST_F(SceneQueriesTest, ARayPicksTheNearestSensorItMeetsAmongTheIDsAsked) {
  auto AddSensor = [&](Vector3 const& vPlace, unsigned char iID, bool bBox) {
    Object* p = AddNew(Object::kTypeSensor);
    ObjectSensorAttributes* pSensors = p->GetSensorAttributes();
    unsigned int i = 0;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns the
    // object.
    EXPECT_TRUE(pSensors->CreateSensor(i));
    pSensors->SetSensorIDAt(i, iID);
    if (bBox) {
      pSensors->SetSensorShapeTypeAt(i, ObjectSensorAttributes::kShapeBox);
      // Below its owner: the ray meets it only once carried into the owner's frame.
      pSensors->SetSensorLocalBoxAt(i, Box(Vector3(-1.0f, -6.0f, -1.0f), Vector3(1.0f, -4.0f, 1.0f)));
    }
    At(p, vPlace)->SetActive(true);
    return p;
  };
  Object* pSphere = AddSensor(Vector3(10.0f, 0.0f, 0.0f), 3, false);
  // The owner is at y = 5 and its box spans y -6 to -4 in its own frame, so in the scene the box
  // spans y -1 to 1 and x 19 to 21, across the ray along y = 0.
  Object* pBox = AddSensor(Vector3(20.0f, 5.0f, 0.0f), 7, true);
  Ray3 const oRay(Vector3(0.0f), Vector3(30.0f, 0.0f, 0.0f));
  Object* pHit = nullptr;
  float fDistance = 0.0f;
  unsigned char iID = 0;
  ASSERT_TRUE(pScene->GetFirstHitSensorObject(oRay, pHit, fDistance, iID));
  EXPECT_EQ(pHit, pSphere);
  EXPECT_EQ(iID, 3);
  // Kept aside because the next pick overwrites fDistance.
  float const fSphereDistance = fDistance;
  // Asking for ID 7 passes over the nearer sensor, whose ID is 3. The range 5 to 9 below does the
  // same.
  ASSERT_TRUE(pScene->GetFirstHitSensorObjectWithID(oRay, pHit, fDistance, 7));
  EXPECT_EQ(pHit, pBox);
  EXPECT_GT(fDistance, fSphereDistance);
  ASSERT_TRUE(pScene->GetFirstHitSensorObjectWithIDInRange(oRay, pHit, fDistance, iID, 5, 9));
  EXPECT_EQ(pHit, pBox);
  EXPECT_EQ(iID, 7);
  // A range whose first bound is above its last holds no ID. The failed pick resets its outputs
  // instead of leaving the previous hit in them: no object, ID 0 and the largest float as
  // distance.
  EXPECT_FALSE(pScene->GetFirstHitSensorObjectWithIDInRange(oRay, pHit, fDistance, iID, 9, 5));
  EXPECT_EQ(pHit, nullptr);
  EXPECT_EQ(iID, 0);
  EXPECT_EQ(fDistance, 3.4028235e38f);

  // Out of reach: an inactive object, a sensor of another kind, what lies past the segment's end.
  pSphere->SetActive(false);
  ASSERT_TRUE(pScene->GetFirstHitSensorObject(oRay, pHit, fDistance, iID));
  EXPECT_EQ(pHit, pBox);
  pSphere->SetActive(true);
  pSphere->GetSensorAttributes()->SetSensorTypeAt(0, 1);
  ASSERT_TRUE(pScene->GetFirstHitSensorObject(oRay, pHit, fDistance, iID));
  EXPECT_EQ(pHit, pBox);
  // Makes the first sensor detectable again, so that the last pick can fail only because the
  // segment ends at x = 5, short of both sensors.
  pSphere->GetSensorAttributes()->SetSensorTypeAt(0, ObjectSensorAttributes::kTypeDetectable);
  EXPECT_FALSE(pScene->GetFirstHitSensorObject(Ray3(Vector3(0.0f), Vector3(5.0f, 0.0f, 0.0f)), pHit, fDistance, iID));
}

}  // namespace
}  // namespace Veldra::EngineCore
