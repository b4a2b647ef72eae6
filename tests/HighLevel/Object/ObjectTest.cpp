/*
 * Exercises the engine's Object through a running player-mode kernel: kinds, inherited flags,
 * boxes, distance fading, notifications, controllers, edition data, models, copying and deletion
 * marks, with pooling and ID numbering in its factory. The tests build objects with the fixture's
 * Make and Group, change them, and compare what the getters answer with values worked out by hand.
 * Objects are reference counted, so a test releases what it made, and releasing a group also lets
 * go of children that Group has already handed over to it. Allocation counters and forced
 * allocation failures check the memory side. Where the public interface is not enough, a small
 * access class and recorders sharing one global list reach into the object.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SoundBank.h"
#include "ObjectTesting.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {

// Puts recording attributes into an object's slots, to watch the order in which it tells them.
class ObjectTestAccess {
public:
  static void Put(Object& oObject, ObjectGroupAttributes* pGroup, ObjectShapeAttributes* pShape) {
    // The object's own attributes must go first, because the next lines overwrite the slots and
    // would lose them.
    oObject.DestroyAttributes(Object::kTypeAll);
    oObject.pGroupAttributes = pGroup;
    oObject.pShapeAttributes = pShape;
    // The type bits are set by hand to agree with the two slots just filled. The recorders are
    // lent, not handed over: Take has to empty the slots before the object is released.
    oObject.iType = Object::kTypeGroup | Object::kTypeShape;
  }
  // Empties the slots without destroying what they hold.
  static void Take(Object& oObject) {
    oObject.pGroupAttributes = nullptr;
    oObject.pShapeAttributes = nullptr;
    // The type is cleared together with the slots, so that no bit claims an attribute that is no
    // longer there.
    oObject.iType = 0;
  }
  static void SetScene(Object& oObject, Scene* pScene) { oObject.SetScene(pScene); }
  static bool CreateEditionData(Object& oObject) { return oObject.CreateEditionData(); }
  static void DestroyEditionData(Object& oObject) { oObject.DestroyEditionData(); }
};

namespace {

using ObjectTesting::ObjectTest;

// One list for both recorders, so that the order between group and shape is kept and not just the
// order within each. Tests clear it before they start to compare.
std::vector<std::string> gNotified;

struct RecordingGroup : ObjectGroupAttributes {
  void OnObjectModelChanged() override { gNotified.push_back("group:model"); }
  void OnObjectUpdate() override { gNotified.push_back("group:update"); }
  void OnObjectSceneWillChange() override { gNotified.push_back("group:scene-will"); }
  void OnObjectSceneChanged() override { gNotified.push_back("group:scene"); }
  void OnObjectReinit() override { gNotified.push_back("group:reinit"); }
};
struct RecordingShape : ObjectShapeAttributes {
  void OnObjectModelChanged() override { gNotified.push_back("shape:model"); }
  void OnObjectUpdate() override { gNotified.push_back("shape:update"); }
  void OnObjectSceneWillChange() override { gNotified.push_back("shape:scene-will"); }
  void OnObjectSceneChanged() override { gNotified.push_back("shape:scene"); }
  void OnObjectReinit() override { gNotified.push_back("shape:reinit"); }
};

TEST_F(ObjectTest, IsKindOfAnswersForEveryKindOfQuestion) {
  struct Case {
    unsigned int iType, iAsked;
    bool bAnswer;
  };
  // Asking for 0 matches only an object of type 0, and asking for kTypeAll matches even that one.
  // Any other question is true when at least one bit is shared: group and shape asked for shape or
  // camera share the shape bit, while shape asked for group or light shares nothing.
  Case const aCases[] = {
      {0, 0, true},
      {0, Object::kTypeAll, true},
      {0, Object::kTypeGroup, false},
      {Object::kTypeGroup, 0, false},
      {Object::kTypeGroup, Object::kTypeAll, true},
      {Object::kTypeGroup, Object::kTypeGroup, true},
      {Object::kTypeGroup, Object::kTypeShape, false},
      {Object::kTypeGroup | Object::kTypeShape, Object::kTypeShape | Object::kTypeCamera, true},
      {Object::kTypeShape, Object::kTypeGroup | Object::kTypeLight, false},
  };
  for (Case const& c : aCases) {
    Object* pObject = Make(c.iType);
    // Checked first, since the answer below means nothing if the object was made with another
    // type.
    ASSERT_EQ(pObject->GetType(), c.iType);
    EXPECT_EQ(pObject->IsKindOf(c.iAsked), c.bAnswer) << std::hex << c.iType << " asked " << c.iAsked;
    pObject->Release();
  }
}

TEST_F(ObjectTest, VisibilityAndReflectionAreInheritedOcclusionIsNot) {
  Object* pChild = Make();
  Object* pParent = Group({pChild});
  // Both objects get all four flags, so that a false answer from the child later can only come
  // from its parent.
  for (Object* p : {pParent, pChild}) {
    p->SetVisible(true);
    p->SetReflectable(true);
    p->SetRefractable(true);
    p->SetOccludable(true);
  }
  EXPECT_TRUE(pChild->IsVisible() && pChild->IsReflectable() && pChild->IsRefractable() && pChild->IsOccludable());
  // Only the parent is changed from here on. The child's own flags stay set, yet three of its four
  // getters must now answer false.
  pParent->SetVisible(false);
  pParent->SetReflectable(false);
  pParent->SetRefractable(false);
  pParent->SetOccludable(false);
  EXPECT_FALSE(pChild->IsVisible());
  EXPECT_FALSE(pChild->IsReflectable());
  EXPECT_FALSE(pChild->IsRefractable());
  EXPECT_TRUE(pChild->IsOccludable());
  EXPECT_TRUE(pChild->IsParentKindOf(Object::kTypeGroup));
  EXPECT_TRUE(pParent->IsAncestorOf(pChild));
  EXPECT_FALSE(pChild->IsAncestorOf(pParent));
  // An object does not count as its own ancestor.
  EXPECT_FALSE(pChild->IsAncestorOf(pChild));
  pParent->Release();
}

TEST_F(ObjectTest, AnObjectWithoutExtentHasTheUnitCubeAroundItsPlace) {
  Object* pObject = Make();
  pObject->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
  // Update answers whether there was something to bring up to date: true after the move, false on
  // the second call below.
  EXPECT_TRUE(pObject->Update(false));
  Box const& oBox = pObject->GetBoundingBox();
  // The cube has side 1, so each face lies 0.5 from the centre: 1 - 0.5 = 0.5 and 1 + 0.5 = 1.5 on
  // the first axis.
  EXPECT_TRUE(oBox.GetMin() == Vector3(0.5f, 1.5f, 2.5f));
  EXPECT_TRUE(oBox.GetMax() == Vector3(1.5f, 2.5f, 3.5f));
  EXPECT_TRUE(pObject->GetBoundingSphere().GetCenter() == Vector3(1.0f, 2.0f, 3.0f));
  // The sphere goes through the cube's corners, so its radius is half the diagonal, sqrt(3) / 2 or
  // about 0.866.
  EXPECT_NEAR(pObject->GetBoundingSphere().GetRadius(), std::sqrt(3.0f) / 2.0f, 1e-6f);
  // Nothing changed since: no update, no notification.
  EXPECT_FALSE(pObject->Update(false));
  EXPECT_TRUE(pObject->IsUpToDate(true));
  pObject->Release();
}

// A group's box is asked of its children when it is read: a child moved and updated since shows in
// it, whichever of the two is read first, and so does a copy of the moved child.
TEST_F(ObjectTest, BoxesReadAfterAnUpdateShowTheMove) {
  for (bool bChildFirst : {false, true}) {
    Object* pChild = Make();
    Object* pGroup = Group({pChild, Make()});
    pGroup->Update(true);
    // Both children still sit at the origin, so the group's box is the single unit cube. This read
    // also gives the group a box that the move below makes outdated.
    EXPECT_TRUE(pGroup->GetBoundingBox().GetMax() == Vector3(0.5f)) << bChildFirst;
    pChild->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
    EXPECT_TRUE(pGroup->Update(false));
    // Read only in the second pass. In the first pass the group's box is the first to be read
    // after the move.
    if (bChildFirst) EXPECT_TRUE(pChild->GetBoundingBox().GetMin() == Vector3(9.5f, -0.5f, -0.5f));
    EXPECT_TRUE(pGroup->GetBoundingBox().GetMin() == Vector3(-0.5f)) << bChildFirst;
    // The moved child spans 9.5 to 10.5 and the other -0.5 to 0.5, so together they reach from
    // -0.5 to 10.5, with the sphere's centre at 5.
    EXPECT_TRUE(pGroup->GetBoundingBox().GetMax() == Vector3(10.5f, 0.5f, 0.5f)) << bChildFirst;
    EXPECT_TRUE(pGroup->GetBoundingSphere().GetCenter() == Vector3(5.0f, 0.0f, 0.0f)) << bChildFirst;
    EXPECT_TRUE(pChild->GetBoundingSphere().GetCenter() == Vector3(10.0f, 0.0f, 0.0f)) << bChildFirst;
    EXPECT_TRUE(pGroup->IsUpToDate(true));
    pGroup->Release();
  }
  Object* pMoved = Make();
  pMoved->GetTransform().SetTranslation(Vector3(0.0f, 4.0f, 0.0f), Transform::kSpaceParent);
  pMoved->Update(false);
  Object* pCopy = Make();
  pCopy->Copy(pMoved, false);
  // The copy is never updated itself. Its box still has to follow the copied translation: 4 - 0.5
  // = 3.5.
  EXPECT_TRUE(pCopy->GetBoundingBox().GetMin() == Vector3(-0.5f, 3.5f, -0.5f));
  pCopy->Release();
  pMoved->Release();
}

TEST_F(ObjectTest, DistanceClippingFadesBetweenTheThresholds) {
  // Thresholds 100 and 125, fade time 0.5; one step from the cursor given.
  struct Case {
    char const* pWhat;
    float fCursor, fDistance, fNewCursor, fNewOpacity;
  };
  // The cursor's sign is the direction and its size the time spent, up to the fade time. Fading
  // in, opacity is cursor / 0.5, so 0.3 gives 0.6; fading out it is 1 + cursor / 0.5, so -0.3
  // gives 0.4. Changing direction restarts from 0: -0.5 becomes 0.1, and 0.5 becomes -0.1. At 0.45
  // a step of 0.1 would pass the end and is held at 0.5. The last two rows expect opacity 0
  // because setting the cursor does not touch the opacity and the update then changes nothing.
  Case const aCases[] = {
      {"hidden, comes inside", -0.5f, 90.0f, 0.1f, 0.2f},
      {"shown, goes beyond", 0.5f, 130.0f, -0.1f, 0.8f},
      {"fading in, between", 0.2f, 110.0f, 0.3f, 0.6f},
      {"fading out, between", -0.2f, 110.0f, -0.3f, 0.4f},
      {"fading in, reaches the end", 0.45f, 90.0f, 0.5f, 1.0f},
      {"still, between: nothing changes", 0.0f, 110.0f, 0.0f, 0.0f},
      {"shown, inside: nothing changes", 0.5f, 90.0f, 0.5f, 0.0f},
  };
  for (Case const& c : aCases) {
    Object* pObject = Make();
    pObject->SetUseDistanceClipping(true);
    pObject->SetDistanceClippingFadeCursor(c.fCursor);
    pObject->UpdateDistanceClipping(c.fDistance, 0.1f);
    EXPECT_NEAR(pObject->GetDistanceClippingFadeCursor(), c.fNewCursor, 1e-5f) << c.pWhat;
    EXPECT_NEAR(pObject->GetDistanceClippingFadeOpacity(), c.fNewOpacity, 1e-5f) << c.pWhat;
    pObject->Release();
  }
  // Without a fade time the opacity switches at the thresholds only and keeps between them.
  Object* pObject = Make();
  pObject->SetUseDistanceClipping(true);
  pObject->SetDistanceClippingFadeTime(0.0f);
  // Both thresholds are inclusive: exactly 100 shows the object and exactly 125 hides it. The
  // distance 110 comes twice with different answers, since between the thresholds the last state
  // is kept.
  std::vector<std::pair<float, float>> const aSteps = {{100.0f, 1.0f}, {110.0f, 1.0f}, {125.0f, 0.0f}, {110.0f, 0.0f}};
  for (auto const& oStep : aSteps) {
    pObject->UpdateDistanceClipping(oStep.first, 0.1f);
    EXPECT_EQ(pObject->GetDistanceClippingFadeOpacity(), oStep.second) << "at " << oStep.first;
  }
  // Without the flag nothing moves.
  pObject->SetUseDistanceClipping(false);
  pObject->SetDistanceClippingFadeTime(0.5f);
  pObject->SetDistanceClippingFadeCursor(-0.5f);
  // At distance 10 a hidden object would start to fade in, as in the first row of the table, so an
  // unchanged cursor shows that the flag stops the step.
  pObject->UpdateDistanceClipping(10.0f, 0.1f);
  EXPECT_EQ(pObject->GetDistanceClippingFadeCursor(), -0.5f);
  pObject->Release();
}

TEST_F(ObjectTest, AttributesAreToldInTypeBitOrder) {
  Object* pObject = Make();
  gNotified.clear();
  ObjectTestAccess::Put(*pObject, new RecordingGroup, new RecordingShape);
  // Compares and then empties the list, so that each call sees only what was recorded since the
  // one before.
  auto Seen = [](std::vector<std::string> const& aExpected, char const* pWhat) {
    EXPECT_EQ(gNotified, aExpected) << pWhat;
    gNotified.clear();
  };
  // Anything recorded while the object was being set up must not count in the first comparison.
  gNotified.clear();
  ObjectModel* pModel = Models().CreateObjectModel(0);
  pObject->SetModel(pModel);
  Seen({"group:model", "shape:model"}, "model");
  // Detaching is told in the same way as attaching. It comes before the test gives up its own
  // reference to the model.
  pObject->DetachModel();
  Seen({"group:model", "shape:model"}, "model detached");
  pModel->Release();
  pObject->Update(true);
  Seen({"group:update", "shape:update"}, "update");
  pObject->Reinit();
  Seen({"group:reinit", "shape:reinit"}, "reinit");
  Scene* pScene = oKernel.GetSceneFactory()->GetScene(String("Hall"));
  ASSERT_NE(pScene, nullptr);
  ObjectTestAccess::SetScene(*pObject, pScene);
  // The change comes in two rounds: both attributes hear that the scene will change before either
  // hears that it has. Leaving a scene, with null, follows the same pattern.
  Seen({"group:scene-will", "shape:scene-will", "group:scene", "shape:scene"}, "scene");
  ObjectTestAccess::SetScene(*pObject, nullptr);
  Seen({"group:scene-will", "shape:scene-will", "group:scene", "shape:scene"}, "scene left");
  pScene->Release();
  // The slots hold plain heap objects here: they go with plain delete.
  ObjectGroupAttributes* pGroup = pObject->GetGroupAttributes();
  ObjectShapeAttributes* pShape = pObject->GetShapeAttributes();
  ObjectTestAccess::Take(*pObject);
  delete pGroup;
  delete pShape;
  pObject->Release();
}

TEST_F(ObjectTest, TheFactoryLendsItsPoolThenTheHeap) {
  std::vector<Object*> aObjects;
  // Uses up the whole pool, so that the next object has to come from somewhere else.
  for (unsigned int i = 0; i < ObjectFactory::kPoolSize; ++i) aObjects.push_back(Make());
  EXPECT_EQ(Factory().GetObjectCount(), ObjectFactory::kPoolSize);
  // Counts from here on, and gives the net number of blocks: it returns to 0 once the extra object
  // is released.
  Testing::CounterDelta oHeap;
  Object* pExtra = Make();
  ASSERT_NE(pExtra, nullptr);
  EXPECT_GE(oHeap.Count(), 1) << "the 4097th object comes from the heap";
  // The count covers pooled objects only, so the one from the heap does not raise it.
  EXPECT_EQ(Factory().GetObjectCount(), ObjectFactory::kPoolSize);
  pExtra->Release();
  EXPECT_EQ(oHeap.Count(), 0) << "and its memory goes back";
  // A pooled object's slot serves the next object, without allocation.
  Object* pPooled = aObjects.back();
  // Taken out of the list before its release, or the loop at the end would release it a second
  // time.
  aObjects.pop_back();
  pPooled->Release();
  Testing::CounterDelta oNone;
  Object* pAgain = Make();
  // The pool was full, so the slot just given back is the only free one and the same address must
  // return.
  EXPECT_EQ(pAgain, pPooled);
  EXPECT_EQ(oNone.Count(), 0);
  aObjects.push_back(pAgain);
  for (Object* p : aObjects) p->Release();
  EXPECT_EQ(Factory().GetObjectCount(), 0u);
}

// The using declaration makes the numbering method callable from the test. The numbering works on
// objects made by another factory, as it only walks down from the object it is given.
struct NumberingFactory : ObjectFactory {
  using ObjectFactory::RecursivelyAssignID;
};

TEST_F(ObjectTest, IDsAreGivenDepthFirst) {
  Object* aGrandChildren[2] = {Make(), Make()};
  Object* pFirst = Group({aGrandChildren[0]});
  Object* pSecond = Group({aGrandChildren[1]});
  Object* pTop = Group({pFirst, pSecond});
  NumberingFactory oNumbering;
  // The answer is the next free ID: five objects numbered from 10 take 10 to 14 and leave 15. Each
  // child's own subtree is finished before its sibling is numbered, which is why the second group
  // gets 13 and not 12.
  EXPECT_EQ(oNumbering.RecursivelyAssignID(pTop, 10), 15u);
  EXPECT_EQ(pTop->GetID(), 10u);
  EXPECT_EQ(pFirst->GetID(), 11u);
  EXPECT_EQ(aGrandChildren[0]->GetID(), 12u);
  EXPECT_EQ(pSecond->GetID(), 13u);
  EXPECT_EQ(aGrandChildren[1]->GetID(), 14u);
  pTop->Release();
  // A fresh object keeps the ID it was made with; a null source gives nothing, a null model a dummy.
  Object* pFresh = Make(0, 0);
  EXPECT_EQ(pFresh->GetID(), 0u);
  pFresh->Release();
  // The casts choose the overload, since a bare nullptr would fit both pointer types.
  EXPECT_EQ(Factory().CreateObject(static_cast<Object const*>(nullptr), 3), nullptr);
  Object* pDummy = Factory().CreateObject(static_cast<ObjectModel*>(nullptr), 3);
  ASSERT_NE(pDummy, nullptr);
  EXPECT_EQ(pDummy->GetType(), 0u);
  EXPECT_EQ(pDummy->GetID(), 3u);
  pDummy->Release();
}

TEST_F(ObjectTest, AControllerMadeTwiceIsKept) {
  Object* pObject = Make();
  // One row per controller: the member function that makes it, a getter and the flag bit. The
  // getters return void pointers so that unrelated controller classes fit one signature; only
  // their addresses are compared.
  struct Case {
    char const* pName;
    bool (Object::*pCreate)();
    void* (*pGet)(Object const&);
    unsigned int iFlag;
  };
  Case const aCases[] = {
      {"AI", &Object::CreateAIController, [](Object const& o) -> void* { return o.GetAIController(); },
       Object::kFlagHasAIController},
      {"Anim", &Object::CreateAnimController, [](Object const& o) -> void* { return o.GetAnimController(); },
       Object::kFlagHasAnimController},
      {"NAV", &Object::CreateNAVController, [](Object const& o) -> void* { return o.GetNAVController(); },
       Object::kFlagHasNAVController},
      {"DYN", &Object::CreateDYNController, [](Object const& o) -> void* { return o.GetDYNController(); },
       Object::kFlagHasDYNController},
      {"Sound", &Object::CreateSoundController, [](Object const& o) -> void* { return o.GetSoundController(); },
       Object::kFlagHasSoundController},
  };
  for (Case const& c : aCases) {
    ASSERT_TRUE((pObject->*c.pCreate)()) << c.pName;
    void* pFirst = c.pGet(*pObject);
    ASSERT_NE(pFirst, nullptr) << c.pName;
    // Started after the first creation, so that it counts only what the second call allocates.
    Testing::CounterDelta oDelta;
    EXPECT_TRUE((pObject->*c.pCreate)()) << c.pName;
    EXPECT_EQ(c.pGet(*pObject), pFirst) << c.pName;
    EXPECT_EQ(oDelta.Count(), 0) << c.pName << ": a second controller was made";
    EXPECT_TRUE(pObject->GetFlags() & c.iFlag) << c.pName;
  }
  // A controller that cannot be made leaves its flag clear.
  pObject->DestroyDYNController();
  Memory::FailAllocations(1);
  EXPECT_FALSE(pObject->CreateDYNController());
  // Switched off before anything else is checked, so that later allocations work normally.
  Memory::FailAllocations(0);
  EXPECT_FALSE(pObject->HasDYNController());
  pObject->Release();
}

// The editor exports what an object refers to in the order it finds it: the AI models, then the
// animation bank, then the sound bank.
TEST_F(ObjectTest, ReferencedResourcesComeFromTheControllersInTheirOrder) {
  struct Case {
    char const* pName;
    Resource::Type eType;
    void (*pGive)(Object&, Resource*);
  };
  // The rows stand in the order in which the search is expected to list them, so the index serves
  // both for giving and for checking.
  Case const aCases[] = {
      {"Brain", Resource::kTypeAIModel,
       [](Object& o, Resource* p) {
         // A failed ASSERT leaves only this lambda, not the test around it; the later count of
         // three would then catch the loss.
         ASSERT_TRUE(o.CreateAIController());
         ASSERT_NE(o.GetAIController()->AddAIInstance(static_cast<AIModel*>(p)), nullptr);
       }},
      {"Moves", Resource::kTypeAnimBank,
       [](Object& o, Resource* p) {
         ASSERT_TRUE(o.CreateAnimController());
         o.GetAnimController()->SetAnimBank(static_cast<AnimBank*>(p));
       }},
      {"Noises", Resource::kTypeSoundBank,
       [](Object& o, Resource* p) {
         ASSERT_TRUE(o.CreateSoundController());
         o.GetSoundController()->SetSoundBank(static_cast<SoundBank*>(p));
       }},
  };
  Object* pObject = Make();
  // Given in the reverse order, so that the order found is the object's own.
  for (unsigned int i = 3; i-- > 0;) {
    Case const& c = aCases[i];
    Resource* pResource = oKernel.GetResourceFactory()->CreatePersistantResource(c.eType, c.pName);
    ASSERT_NE(pResource, nullptr) << c.pName;
    c.pGive(*pObject, pResource);
    pResource->Release();
  }
  Array<ResourceRef> aFound;
  EXPECT_TRUE(pObject->SearchReferencedResources(Resource::kTypeAny, aFound, false, false));
  ASSERT_EQ(aFound.GetCount(), 3u);
  for (unsigned int i = 0; i < 3; ++i) {
    EXPECT_EQ(aFound[i], ResourceRef(aCases[i].eType, aCases[i].pName)) << aCases[i].pName;
    // Asked for its kind alone, each controller answers its own.
    Array<ResourceRef> aOne;
    // The search runs into an empty array each time, because a resource already in the array is
    // not added again.
    EXPECT_TRUE(pObject->SearchReferencedResources(aCases[i].eType, aOne, false, false)) << aCases[i].pName;
    ASSERT_EQ(aOne.GetCount(), 1u) << aCases[i].pName;
    EXPECT_EQ(aOne[0], aFound[i]) << aCases[i].pName;
  }
  // The answer tells whether something was added, not whether something is referred to: with the
  // three entries already in the array it is false.
  EXPECT_FALSE(pObject->SearchReferencedResources(Resource::kTypeAny, aFound, false, false)) << "all listed already";
  pObject->Release();
}

TEST_F(ObjectTest, CreateModelKeepsAModelTheObjectHas) {
  Object* pObject = Make(Object::kTypeGroup);
  ASSERT_TRUE(pObject->CreateModel());
  ObjectModel* pModel = pObject->GetModel();
  ASSERT_NE(pModel, nullptr);
  // The single reference is the object's own, so releasing the object at the end also frees the
  // model and brings the factory's count to 0.
  EXPECT_EQ(pModel->GetRefCount(), 1u);
  EXPECT_TRUE(pModel->GetDefaultObject()->IsKindOf(Object::kTypeGroup));
  // A second request still answers true, but it only logs a warning: the pointer and the reference
  // count stay as they were.
  EXPECT_TRUE(pObject->CreateModel());
  EXPECT_EQ(pObject->GetModel(), pModel);
  EXPECT_EQ(pModel->GetRefCount(), 1u);
  EXPECT_EQ(Warnings("0:Trying to create a model for object '' that have already a model"), 1);
  EXPECT_EQ(Models().GetObjectModelCount(), 1u);
  pObject->Release();
  EXPECT_EQ(Models().GetObjectModelCount(), 0u);
}

// The player's objects have none, but the record can still be made: it accepts every move, turn and
// scale, and a second one replaces the first without keeping it.
TEST_F(ObjectTest, EditionDataIsMadeAcceptingEveryTransformAndReplacedWhole) {
  Object* pObject = Make();
  ASSERT_EQ(pObject->GetEditionData(), nullptr);
  Testing::CounterDelta oMemory;
  EXPECT_TRUE(ObjectTestAccess::CreateEditionData(*pObject));
  ASSERT_NE(pObject->GetEditionData(), nullptr);
  EXPECT_EQ(pObject->GetEditionData()->GetAcceptFlags(), ObjectEditionData::kAcceptAllTransforms);
  EXPECT_FALSE(pObject->GetEditionData()->ForceUniformScale());
  // What one record costs, kept to compare with the state after the second creation. A record left
  // behind would make the later count larger.
  int const iOneRecord = oMemory.Count();
  // The name marks the first record. Finding the default name again below shows that the second
  // record starts afresh and takes nothing over.
  pObject->GetEditionData()->SetName("Lamp");
  EXPECT_TRUE(ObjectTestAccess::CreateEditionData(*pObject));
  EXPECT_EQ(pObject->GetEditionData()->GetName(), "Unknown");
  EXPECT_EQ(oMemory.Count(), iOneRecord);
  ObjectTestAccess::DestroyEditionData(*pObject);
  EXPECT_EQ(pObject->GetEditionData(), nullptr);
  EXPECT_EQ(oMemory.Count(), 0);
  // Destroying when there is no record is allowed and changes nothing.
  ObjectTestAccess::DestroyEditionData(*pObject);
  EXPECT_EQ(oMemory.Count(), 0);
  pObject->Release();
}

// A copy takes the source's settings, behaviour flags, controllers and attribute kinds; what places it
// (its id, parent, user data) and the controller and parent bits themselves stay its own.
TEST_F(ObjectTest, ACopyTakesSettingsFlagsControllersAndKindsButNotIdentity) {
  Object* pSource = Make(Object::kTypeLight | Object::kTypeCamera, 3);
  pSource->SetVisible(false);
  pSource->SetTemporary(true);
  pSource->SetOccludable(false);
  pSource->SetFrustumAutoActivation(true);
  pSource->SetCanHandleCustomAIEventsWhenInactive(true);
  pSource->SetActive(false);
  pSource->SetAutoActivationDistance(7.0f);
  pSource->SetDistanceClippingThresholdIn(20.0f);
  pSource->SetDistanceClippingThresholdOut(30.0f);
  pSource->SetDistanceClippingFadeTime(2.0f);
  pSource->SetDistanceClippingFadeCursor(-1.0f);
  pSource->GetTransform().SetTranslation(Vector3(4.0f, 5.0f, 6.0f), Transform::kSpaceParent);
  pSource->GetLightAttributes()->SetType(GFXLight::kKindPoint);
  ASSERT_TRUE(pSource->CreateDYNController());
  // The source gets a parent so that its parent bit is set; otherwise the test could not show that
  // the copy leaves this bit out.
  Object* pHolder = Group({});
  ASSERT_TRUE(pHolder->GetGroupAttributes()->AddSubObject(pSource, false));
  // The holder now keeps the source alive, so the pointer stays valid until the holder is released
  // at the end.
  pSource->Release();
  ObjectModel* pModel = Models().CreateObjectModel(0);

  // The copy starts with another kind, another ID, user data and a sound controller. The kind and
  // the controller, which the source lacks, have to disappear, while the ID and user data have to
  // stay.
  Object* pCopy = Make(Object::kTypeShape, 9);
  int iUserData = 0;
  pCopy->SetUserData(&iUserData);
  ASSERT_TRUE(pCopy->CreateSoundController());
  // The source has a model before the first copy, so that the null model expected below comes from
  // the false argument.
  pSource->SetModel(pModel);
  ASSERT_TRUE(pCopy->Copy(pSource, false));
  EXPECT_EQ(pCopy->GetModel(), nullptr) << "the model only when asked";
  EXPECT_EQ(pCopy->GetType(), Object::kTypeLight | Object::kTypeCamera);
  ASSERT_NE(pCopy->GetLightAttributes(), nullptr);
  EXPECT_EQ(pCopy->GetLightAttributes()->GetType(), GFXLight::kKindPoint);
  EXPECT_EQ(pCopy->GetShapeAttributes(), nullptr);
  EXPECT_NE(pCopy->GetDYNController(), nullptr);
  EXPECT_EQ(pCopy->GetSoundController(), nullptr);
  // The parent bit is masked out on the source's side only, so a copy that took it would fail
  // here, and so would a copy that kept its sound controller bit. The dynamics bit is left out on
  // both sides and checked by the next line.
  EXPECT_EQ(pCopy->GetFlags() & ~Object::kFlagHasDYNController,
            pSource->GetFlags() & ~(Object::kFlagHasParent | Object::kFlagHasDYNController));
  EXPECT_TRUE(pCopy->HasDYNController());
  EXPECT_FALSE(pCopy->HasParent());
  EXPECT_FALSE(pCopy->IsActive());
  EXPECT_EQ(pCopy->GetAutoActivationDistance(), 7.0f);
  EXPECT_EQ(pCopy->GetDistanceClippingThresholdIn(), 20.0f);
  EXPECT_EQ(pCopy->GetDistanceClippingThresholdOut(), 30.0f);
  EXPECT_EQ(pCopy->GetDistanceClippingFadeTime(), 2.0f);
  EXPECT_EQ(pCopy->GetDistanceClippingFadeCursor(), -1.0f);
  EXPECT_EQ(pCopy->GetTransform().GetTranslation(Transform::kSpaceParent), Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_EQ(pCopy->GetID(), 9u);
  EXPECT_EQ(pCopy->GetParent(), nullptr);
  EXPECT_EQ(pCopy->GetUserData(), &iUserData);
  EXPECT_EQ(pCopy->GetRefCount(), 1u);

  // The second copy goes onto an object that already matches the source and adds the model, with a
  // reference of its own.
  ASSERT_TRUE(pCopy->Copy(pSource, true));
  EXPECT_EQ(pCopy->GetModel(), pModel);
  EXPECT_EQ(pModel->GetRefCount(), 3u) << "the creator's, the source's and the copy's";
  pCopy->Release();
  pHolder->Release();
  pModel->Release();
}

// An object brought back to its model takes the default object's settings and kinds, keeps its own
// place and fade progress, and is updated.
TEST_F(ObjectTest, UpdateFromModelTakesTheDefaultObjectsSettings) {
  // Starts as a shape while the model's default object is a light, so the kind has to be replaced
  // and not just added to.
  Object* pObject = Make(Object::kTypeShape);
  EXPECT_FALSE(pObject->UpdateFromModel()) << "no model";
  ObjectModel* pModel = Models().CreateObjectModel(Object::kTypeLight);
  Object* pDefault = pModel->GetDefaultObject();
  ASSERT_NE(pDefault, nullptr);
  pDefault->SetUseDistanceClipping(true);
  pDefault->SetAutoActivationDistance(7.0f);
  pDefault->SetDistanceClippingThresholdIn(20.0f);
  pDefault->SetDistanceClippingThresholdOut(30.0f);
  pDefault->SetDistanceClippingFadeTime(2.0f);
  pDefault->SetDistanceClippingFadeCursor(-1.0f);
  pDefault->GetLightAttributes()->SetColor(GFXColor(0x11223344u));
  pObject->SetModel(pModel);
  pObject->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
  // Differs from the default object's -1, so the 0.25 found afterwards shows that the fade
  // progress was kept while the fade time was taken over.
  pObject->SetDistanceClippingFadeCursor(0.25f);
  EXPECT_TRUE(pObject->UpdateFromModel());
  EXPECT_EQ(pObject->GetType(), Object::kTypeLight);
  ASSERT_NE(pObject->GetLightAttributes(), nullptr);
  EXPECT_EQ(pObject->GetLightAttributes()->GetColor(), GFXColor(0x11223344u));
  EXPECT_TRUE(pObject->UseDistanceClipping());
  EXPECT_EQ(pObject->GetAutoActivationDistance(), 7.0f);
  EXPECT_EQ(pObject->GetDistanceClippingThresholdIn(), 20.0f);
  EXPECT_EQ(pObject->GetDistanceClippingThresholdOut(), 30.0f);
  EXPECT_EQ(pObject->GetDistanceClippingFadeTime(), 2.0f);
  EXPECT_EQ(pObject->GetDistanceClippingFadeCursor(), 0.25f);
  EXPECT_EQ(pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal), Vector3(1.0f, 2.0f, 3.0f));
  // No Update is called in this test: UpdateFromModel has to leave the object up to date itself.
  EXPECT_TRUE(pObject->IsUpToDate(true));
  pObject->Release();
  pModel->Release();
}

// An attribute that cannot be made leaves its kind out of the type, and so out of the record, while the
// kinds made beside it are there; asking again later makes it.
TEST_F(ObjectTest, AnAttributeThatCannotBeMadeLeavesItsBitClear) {
  Object* pObject = Make();
  Memory::FailAllocations(1);
  // The camera is made before the light, so the one forced failure hits the camera. The call still
  // answers true, so a caller has to look at the type or the slot to learn which kinds it got.
  EXPECT_TRUE(pObject->CreateAttributes(Object::kTypeCamera | Object::kTypeLight));
  Memory::FailAllocations(0);
  EXPECT_EQ(pObject->GetCameraAttributes(), nullptr);
  ASSERT_NE(pObject->GetLightAttributes(), nullptr);
  EXPECT_EQ(pObject->GetType(), Object::kTypeLight);
  // Saving and loading shows that the record follows the type: the object read back is a light
  // alone.
  Object* pLoaded = LoadRecord(SaveRecord(pObject));
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(pLoaded->GetType(), Object::kTypeLight);
  // The same request again fills in the missing camera, and the type then has both bits.
  EXPECT_TRUE(pObject->CreateAttributes(Object::kTypeCamera | Object::kTypeLight));
  EXPECT_NE(pObject->GetCameraAttributes(), nullptr);
  EXPECT_EQ(pObject->GetType(), Object::kTypeLight | Object::kTypeCamera);
  pLoaded->Release();
  pObject->Release();
}

TEST_F(ObjectTest, ToBeDeletedOnlyMarksRuntimeObjects) {
  Object* pObject = Make(0, 5);
  pObject->SetToBeDeleted(true);
  // The ID lacks the runtime flag, so the request is ignored without an error.
  EXPECT_FALSE(pObject->IsToBeDeleted());
  // The flag is added to the same number, so the runtime bit is the only difference between the
  // two attempts. Marking then also makes the object temporary.
  pObject->SetID(5 | Object::kRuntimeIDFlag);
  pObject->SetToBeDeleted(true);
  EXPECT_TRUE(pObject->IsToBeDeleted());
  EXPECT_TRUE(pObject->IsTemporary());
  pObject->Release();
}

}  // namespace

}  // namespace Veldra::EngineCore
