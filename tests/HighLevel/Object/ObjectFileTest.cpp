/*
 * Checks how objects are written to and read from their binary records, and how a group links and
 * unlinks its sub-objects. The record tests either build a tree, save it, load it and save it
 * again to compare bytes, or write a record by hand, field by field in stream order, to reach old
 * versions and damaged data. In both, the position where reading ended is compared with the
 * record's size, because sub-objects lie one after another in a stream and a wrong length would
 * spoil the next one. References are counted by hand: a parent link holds its child, so releasing
 * the top object frees the tree.
 */
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectSfxAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "ObjectTesting.h"

namespace Veldra::EngineCore {
namespace {

using ObjectTesting::Bytes;
using ObjectTesting::ObjectTest;

// The placement every hand-made record below carries, then an empty model name.
Bytes& Placement(Bytes& b) {
  // Translation, identity rotation as x, y, z, w, and scale: ten floats that follow the
  // transform's switches. Returning b lets the caller chain on what comes next, which in the
  // version 42 records is the shear and in the older ones directly the model name.
  return b.Vec(1.0f, 2.0f, 3.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(1.0f).Vec(2.0f, 2.0f, 2.0f);
}

// Compares each component within 1e-5, for values that may be rounded on the way. Placements
// stored and read back unchanged are compared with == instead.
bool Near(Vector3 const& a, Vector3 const& b) {
  return std::fabs(a.x - b.x) < 1e-5f && std::fabs(a.y - b.y) < 1e-5f && std::fabs(a.z - b.z) < 1e-5f;
}

// Two levels of groups, a leaf with its own shear and a dummy with its settings changed go through
// one save and load. The IDs 10 to 13 tell which object came back where.
TEST_F(ObjectTest, AGroupOfSubObjectsComesBackFromItsRecord) {
  Object* pLeaf = Make(0, 12);
  pLeaf->GetTransform().SetTranslation(Vector3(4.0f, 5.0f, 6.0f), Transform::kSpaceParent);
  pLeaf->GetTransform().SetShear(Vector3(0.25f, 0.0f, 0.0f));
  Object* pInner = Group({pLeaf});
  pInner->SetID(11);
  Object* pDummy = Make(0, 13);
  pDummy->SetVisible(true);
  pDummy->SetUseDistanceClipping(true);
  pDummy->SetDistanceClippingThresholdIn(20.0f);
  pDummy->SetDistanceClippingThresholdOut(30.0f);
  pDummy->SetDistanceClippingFadeTime(2.0f);
  pDummy->SetAutoActivationDistance(7.0f);
  // The controllers are stored behind the object's other data, so they also show that reading
  // found its way past everything before them.
  ASSERT_TRUE(pDummy->CreateDYNController());
  ASSERT_TRUE(pDummy->CreateNAVController());
  // Neither a temporary nor a runtime sub-object is saved.
  Object* pTemporary = Make(0, 14);
  pTemporary->SetTemporary(true);
  // The flag is part of the ID itself, so the object counts as made at run time without a further
  // call.
  Object* pRuntime = Make(0, 15 | Object::kRuntimeIDFlag);
  Object* pTop = Group({pInner, pDummy, pTemporary, pRuntime});
  pTop->SetID(10);
  // The quaternion has unit length, 0.36 + 0.64 = 1, so normalising it on the way would not change
  // it.
  pTop->GetTransform().SetRotation(Quaternion(0.0f, 0.6f, 0.0f, 0.8f), Transform::kSpaceParent);

  std::vector<std::uint8_t> const aSaved = SaveRecord(pTop);
  // The type takes the record's first four bytes, so the version begins at byte 4.
  EXPECT_EQ(aSaved[4], Object::kFileVersion);
  Object* pLoaded = LoadRecord(aSaved);
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(iLastReadEnd, aSaved.size());
  EXPECT_EQ(pLoaded->GetID(), 10u);
  Quaternion const& qRotation = pLoaded->GetTransform().GetRotation(Transform::kSpaceParent);
  EXPECT_TRUE(Near(Vector3(qRotation.x, qRotation.y, qRotation.z), Vector3(0.0f, 0.6f, 0.0f)) &&
              std::fabs(qRotation.w - 0.8f) < 1e-5f);
  // Four children went in; the temporary and the runtime one must be missing, and also not counted
  // in the record, or the loader would look for them.
  ASSERT_EQ(pLoaded->GetChildCount(), 2u);
  Object* pInnerBack = pLoaded->GetChildAt(0);
  Object* pDummyBack = pLoaded->GetChildAt(1);
  EXPECT_EQ(pInnerBack->GetID(), 11u);
  EXPECT_EQ(pInnerBack->GetParent(), pLoaded);
  EXPECT_TRUE(pInnerBack->HasParent());
  ASSERT_EQ(pInnerBack->GetChildCount(), 1u);
  Object* pLeafBack = pInnerBack->GetChildAt(0);
  EXPECT_EQ(pLeafBack->GetID(), 12u);
  EXPECT_TRUE(pLeafBack->GetTransform().GetTranslation(Transform::kSpaceParent) == Vector3(4.0f, 5.0f, 6.0f));
  EXPECT_TRUE(pLeafBack->GetTransform().GetShear() == Vector3(0.25f, 0.0f, 0.0f));
  EXPECT_EQ(pDummyBack->GetID(), 13u);
  EXPECT_EQ(pDummyBack->GetType(), 0u);
  // Reads the object's own flag, as IsVisible also depends on the parents.
  EXPECT_TRUE(pDummyBack->GetFlags() & Object::kFlagVisible);
  EXPECT_TRUE(pDummyBack->UseDistanceClipping());
  EXPECT_EQ(pDummyBack->GetDistanceClippingThresholdIn(), 20.0f);
  EXPECT_EQ(pDummyBack->GetDistanceClippingThresholdOut(), 30.0f);
  EXPECT_EQ(pDummyBack->GetDistanceClippingFadeTime(), 2.0f);
  EXPECT_EQ(pDummyBack->GetAutoActivationDistance(), 7.0f);
  EXPECT_NE(pDummyBack->GetDYNController(), nullptr);
  EXPECT_NE(pDummyBack->GetNAVController(), nullptr);
  // What loads saves to the same bytes.
  EXPECT_EQ(SaveRecord(pLoaded), aSaved);
  pLoaded->Release();
  // The sub-objects, including the two that were not saved, are held by their parent links and go
  // with pTop.
  pTop->Release();
}

// One child for each kind of attribute, with the IDs 21 to 24 in the order they join the group.
// The record names resources instead of holding them, so the loaded objects must end up with the
// very same resource pointers.
TEST_F(ObjectTest, CameraLightShapeAndEffectsComeBackFromTheirGroupsRecord) {
  // The resources the record names, kept by the factory for the test.
  ResourceFactory* pResources = oKernel.GetResourceFactory();
  String const sPack = oKernel.GetPackName();
  auto* pMesh = static_cast<GFXMesh*>(pResources->CreatePersistantResource(Resource::kTypeMesh, sPack + "Quads"));
  auto* pPaint = static_cast<GFXMaterial*>(pResources->CreatePersistantResource(Resource::kTypeMaterial, sPack + "Paint"));
  auto* pMirror = static_cast<GFXRenderMap*>(pResources->CreatePersistantResource(Resource::kTypeRenderMap, sPack + "Mirror"));
  auto* pSparks = static_cast<GFXParticleSystem*>(
      pResources->CreatePersistantResource(Resource::kTypeParticleSystem, sPack + "Sparks"));
  auto* pRibbon = static_cast<GFXPolygonTrail*>(pResources->CreatePersistantResource(Resource::kTypeTrail, sPack + "Ribbon"));
  ASSERT_TRUE(pMesh && pPaint && pMirror && pSparks && pRibbon);
  // Two quads, because the shape below sets a material at index 1 and leaves index 0 without one.
  ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateQuad(pMesh));
  ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateQuad(pMesh));
  pMesh->ComputeBoundingVolumes();

  Object* pCameraObject = Make(Object::kTypeCamera, 21);
  ObjectCameraAttributes* pCamera = pCameraObject->GetCameraAttributes();
  // The values differ from what a new camera has, such as a field of view of 0.384, so a field
  // that was not saved or loaded shows up below.
  pCamera->SetFov(0.5f);
  pCamera->SetClipMin(0.25f);
  pCamera->SetClipMax(300.0f);
  pCamera->SetRenderMap(pMirror);
  pCamera->SetMotionBlurAmount(0.25f);
  pCamera->SetDepthBlurFocusMax(40.0f);
  pCamera->SetDistortionTiling(3.0f);
  pCamera->SetVelocityBlurAmount(0.75f);

  Object* pLightObject = Make(Object::kTypeLight, 22);
  ObjectLightAttributes* pLight = pLightObject->GetLightAttributes();
  pLight->SetType(GFXLight::kKindPoint);
  pLight->SetColor(GFXColor(0x11223344u));
  pLight->SetActive(true);
  pLight->AffectGroupOnly();
  pLight->SetUseComplexAttenuation(true);  // a light that is not dynamic keeps it
  pLight->SetComplexLinearAttenuation(0.5f);
  pLight->SetComplexSquareAttenuation(0.125f);

  Object* pShapeObject = Make(Object::kTypeShape, 23);
  pShapeObject->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, -4.0f), Transform::kSpaceParent);
  ASSERT_TRUE(pShapeObject->GetShapeAttributes()->CreateMeshInstance(pMesh));
  pShapeObject->GetShapeAttributes()->GetMeshInstance()->SetMaterial(1, pPaint);

  Object* pSfxObject = Make(Object::kTypeSfx, 24);
  ObjectSfxAttributes* pSfx = pSfxObject->GetSfxAttributes();
  GFXParticleSystemInstance* pEmitter = pSfx->CreateParticleEmitter(pSparks);
  ASSERT_NE(pEmitter, nullptr);
  pEmitter->SetEmitterPosition(Vector3(1.0f, 2.0f, 3.0f));
  GFXPolygonTrailInstance* pTrail = pSfx->CreatePolygonTrail(pRibbon);
  ASSERT_NE(pTrail, nullptr);
  pTrail->SetAnchorPosition1(Vector3(0.0f, 5.0f, 0.0f));

  Object* pTop = Group({pCameraObject, pLightObject, pShapeObject, pSfxObject});
  pTop->SetID(20);
  std::vector<std::uint8_t> const aSaved = SaveRecord(pTop);
  // The size is tested first so that a short record fails here instead of being read out of
  // bounds. The literal 42 is also the version in the hand-made records further down, so a new
  // version makes this test fail and points to them.
  ASSERT_EQ(aSaved.size() > 4 ? aSaved[4] : 0, 42);
  Object* pLoaded = LoadRecord(aSaved);
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(iLastReadEnd, aSaved.size());
  ASSERT_EQ(pLoaded->GetChildCount(), 4u);

  // Children come back in the order they were added, so the index picks the kind of attribute.
  ObjectCameraAttributes const* pCameraBack = pLoaded->GetChildAt(0)->GetCameraAttributes();
  ASSERT_NE(pCameraBack, nullptr);
  EXPECT_EQ(pLoaded->GetChildAt(0)->GetID(), 21u);
  EXPECT_FLOAT_EQ(pCameraBack->GetFov(), 0.5f);
  EXPECT_FLOAT_EQ(pCameraBack->GetClipMin(), 0.25f);
  EXPECT_FLOAT_EQ(pCameraBack->GetClipMax(), 300.0f);
  EXPECT_EQ(pCameraBack->GetRenderMap(), pMirror);
  EXPECT_FLOAT_EQ(pCameraBack->GetMotionBlurAmount(), 0.25f);
  EXPECT_FLOAT_EQ(pCameraBack->GetDepthBlurFocusMax(), 40.0f);
  EXPECT_FLOAT_EQ(pCameraBack->GetDistortionTiling(), 3.0f);
  EXPECT_FLOAT_EQ(pCameraBack->GetVelocityBlurAmount(), 0.75f);

  ObjectLightAttributes const* pLightBack = pLoaded->GetChildAt(1)->GetLightAttributes();
  ASSERT_NE(pLightBack, nullptr);
  EXPECT_EQ(pLightBack->GetType(), GFXLight::kKindPoint);
  EXPECT_EQ(pLightBack->GetColor().GetValue(), 0x11223344u);
  EXPECT_TRUE(pLightBack->IsActive());
  EXPECT_FALSE(pLightBack->IsDynamic());
  EXPECT_TRUE(pLightBack->DoAffectGroupOnly());
  EXPECT_TRUE(pLightBack->UseComplexAttenuation());
  EXPECT_FLOAT_EQ(pLightBack->GetComplexLinearAttenuation(), 0.5f);
  EXPECT_FLOAT_EQ(pLightBack->GetComplexSquareAttenuation(), 0.125f);

  Object* pShapeBack = pLoaded->GetChildAt(2);
  ObjectShapeAttributes const* pShapeAttributesBack = pShapeBack->GetShapeAttributes();
  ASSERT_NE(pShapeAttributesBack, nullptr);
  ASSERT_NE(pShapeAttributesBack->GetMeshInstance(), nullptr);
  EXPECT_EQ(pShapeAttributesBack->GetMesh(), pMesh);
  // Index 0 had no material of its own and must stay null, so the material at index 1 is stored
  // with its place and not just as the next in a list.
  EXPECT_EQ(pShapeAttributesBack->GetMeshInstance()->GetMaterial(0), nullptr);
  EXPECT_EQ(pShapeAttributesBack->GetMeshInstance()->GetMaterial(1), pPaint);
  EXPECT_TRUE(pShapeBack->GetTransform().GetTranslation(Transform::kSpaceParent) == Vector3(0.0f, 0.0f, -4.0f));

  ObjectSfxAttributes const* pSfxBack = pLoaded->GetChildAt(3)->GetSfxAttributes();
  ASSERT_NE(pSfxBack, nullptr);
  ASSERT_EQ(pSfxBack->GetParticleEmitterCount(), 1u);
  ASSERT_EQ(pSfxBack->GetPolygonTrailCount(), 1u);
  EXPECT_EQ(pSfxBack->GetParticleEmitterAt(0)->GetParticleSystem(), pSparks);
  EXPECT_TRUE(pSfxBack->GetParticleEmitterAt(0)->GetEmitterPosition() == Vector3(1.0f, 2.0f, 3.0f));
  // A transform's address cannot come from a record: the loader has to tie the emitter to the new
  // object's transform, not to the source's.
  EXPECT_EQ(pSfxBack->GetParticleEmitterAt(0)->GetEmitterParentTransform(), &pLoaded->GetChildAt(3)->GetTransform());
  EXPECT_EQ(pSfxBack->GetPolygonTrailAt(0)->GetPolygonTrail(), pRibbon);
  EXPECT_TRUE(pSfxBack->GetPolygonTrailAt(0)->GetAnchorPosition1() == Vector3(0.0f, 5.0f, 0.0f));

  // What loads saves to the same bytes, and nothing named went missing on the way.
  EXPECT_EQ(SaveRecord(pLoaded), aSaved);
  // The message is evaluated when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(KernelTesting::gWarnings.empty()) << KernelTesting::gWarnings.front();
  pLoaded->Release();
  pTop->Release();
  // The pointers have different types, so the list names their common base. They are released
  // after both trees, in the reverse order of their creation.
  for (Resource* p : std::initializer_list<Resource*>{pRibbon, pSparks, pMirror, pPaint, pMesh}) p->Release();
}

// Loads hand-made records of versions 7 to 26 and checks the value that stands in for each field
// they lack. The ID and the placement are the same in all of them.
TEST_F(ObjectTest, OlderRecordsLoadWithWhatTheirVersionLacks) {
  // The floats are the expected clipping distances in and out, the fade time and the
  // auto-activation distance. The two masks hold transform switches that must be on and off after
  // loading; other bits are left out of the comparison.
  struct Case {
    char const* pWhat;
    Bytes oRecord;
    unsigned int iType;
    float fIn, fOut, fFade, fAuto;
    unsigned int iTransformFlagsSet, iTransformFlagsClear;
  };
  // The five bits 16 to 20, all set: what an object gets when its record stores no switches.
  unsigned int const kDefaultSwitches = 0x1F0000;
  std::vector<Case> aCases;
  {
    Bytes b;
    // Version 7 stores a kind number, not a mask of types, and a name behind the flags. It has no
    // distances or switches, so the defaults 100, 125, 0.5 and 100 are expected.
    b.Header(2, 7).U32(21).U32(0).Str("old name");
    Placement(b).Str("").EmptySection().EmptySection();  // edition section, the shape's section
    aCases.push_back({"v7, kind 2 is a shape", b, Object::kTypeShape, 100.0f, 125.0f, 0.5f, 100.0f, kDefaultSwitches, 0});
  }
  {
    Bytes b;
    b.Header(4, 7).U32(21).U32(0).Str("old name");
    Placement(b).Str("").EmptySection();
    aCases.push_back({"v7, kind 4 is a dummy", b, 0, 100.0f, 125.0f, 0.5f, 100.0f, kDefaultSwitches, 0});
  }
  {
    Bytes b;
    // Two of the five switches are stored, 0x30000, and loading must derive a third: 0x80000 comes
    // on while 0x40000 and 0x100000 stay off, 0xB0000 in all.
    b.Header(0, 15).U32(21).U32(0).Str("old name").U32(0x20000 | 0x10000);
    Placement(b).Str("").EmptySection();
    aCases.push_back({"v15, translation follows the parent's rotation as the rotation does", b, 0, 100.0f, 125.0f,
                      0.5f, 100.0f, 0x20000 | 0x10000 | 0x80000, 0x40000 | 0x100000});
  }
  {
    Bytes b;
    // The auto-activation distance 60 comes before the threshold in, 50. The threshold out is not
    // stored and becomes 50 + 5 = 55; the fade time keeps its default of 0.5.
    b.Header(0, 25).U32(21).U32(0).F32(60.0f).F32(50.0f).U32(kDefaultSwitches);
    Placement(b).Str("").EmptySection();
    aCases.push_back({"v25, threshold out is in + 5", b, 0, 50.0f, 55.0f, 0.5f, 60.0f, kDefaultSwitches, 0});
  }
  {
    Bytes b;
    // This version stores the threshold out and the fade time as well. An out of 40 below an in of
    // 50 is replaced by 50 + 5 = 55, while the fade time 3 is taken as it is.
    b.Header(0, 26).U32(21).U32(0).F32(60.0f).F32(50.0f).F32(40.0f).F32(3.0f).U32(kDefaultSwitches);
    Placement(b).Str("").EmptySection();
    aCases.push_back({"v26, threshold out below in becomes in + 5", b, 0, 50.0f, 55.0f, 3.0f, 60.0f,
                      kDefaultSwitches, 0});
  }
  for (Case const& c : aCases) {
    Object* pObject = LoadRecord(c.oRecord.a);
    ASSERT_NE(pObject, nullptr) << c.pWhat;
    // The values could come out right even when too much or too little was read; the end position
    // shows it.
    EXPECT_EQ(iLastReadEnd, c.oRecord.a.size()) << c.pWhat;
    EXPECT_EQ(pObject->GetType(), c.iType) << c.pWhat;
    EXPECT_EQ(pObject->GetID(), 21u) << c.pWhat;
    EXPECT_EQ(pObject->GetDistanceClippingThresholdIn(), c.fIn) << c.pWhat;
    EXPECT_EQ(pObject->GetDistanceClippingThresholdOut(), c.fOut) << c.pWhat;
    EXPECT_EQ(pObject->GetDistanceClippingFadeTime(), c.fFade) << c.pWhat;
    EXPECT_EQ(pObject->GetAutoActivationDistance(), c.fAuto) << c.pWhat;
    unsigned int const iFlags = pObject->GetTransform().GetFlags();
    EXPECT_EQ(iFlags & c.iTransformFlagsSet, c.iTransformFlagsSet) << std::hex << iFlags << " " << c.pWhat;
    EXPECT_EQ(iFlags & c.iTransformFlagsClear, 0u) << std::hex << iFlags << " " << c.pWhat;
    EXPECT_TRUE(pObject->GetTransform().GetTranslation(Transform::kSpaceParent) == Vector3(1.0f, 2.0f, 3.0f)) << c.pWhat;
    EXPECT_TRUE(pObject->GetTransform().GetScale() == Vector3(2.0f, 2.0f, 2.0f)) << c.pWhat;
    pObject->Release();
  }
}

// The transform's parent and update bits are not the record's: a record written by another engine
// with both set loads without them into an object of no parent, and keeps the parent bit of an
// object that has one; the engine writes neither, nor hints that an update would clear.
TEST_F(ObjectTest, TheTransformsParentBitFollowsItsLinkNotTheRecord) {
  Bytes oRecord;
  oRecord.Header(0, Object::kFileVersion).U32(30).U32(0).F32(60.0f).F32(50.0f).F32(55.0f).F32(1.0f);
  // The translation hint is set but the scale hint is not, although the scale is 2. The saved
  // switches must therefore come from the values themselves, not from a copy of what was read.
  oRecord.U32(0x1F0000 | Transform::kFlagHasParent | Transform::kFlagDirty | Transform::kFlagHasTranslation);
  Placement(oRecord).Vec(0.0f, 0.0f, 0.0f).Str("").EmptySection();
  Object* pParentless = Make();
  Object* pChild = Make();
  Object* pGroup = Group({pChild});
  // The same bytes are loaded into both objects, so a difference in the parent bit can come only
  // from the link made by Group.
  for (Object* pObject : {pParentless, pChild}) {
    bool const bHasParent = pObject == pChild;
    SCOPED_TRACE(bHasParent ? "child" : "parentless");
    File oFile;
    ObjectTesting::Fill(oFile, oRecord.a);
    ASSERT_TRUE(pObject->Load(oFile));
    EXPECT_EQ(pObject->GetTransform().HasParent(), bHasParent);
    std::vector<std::uint8_t> const aSaved = SaveRecord(pObject);
    ASSERT_GE(aSaved.size(), 36u);
    // The header takes 8 bytes, the ID and the flags 4 each and the four distances 16, so the
    // switches start at byte 32, lowest byte first. The cast keeps the shift of the top byte out
    // of the sign bit.
    unsigned int const iSavedFlags = aSaved[32] | (aSaved[33] << 8) | (aSaved[34] << 16) | (unsigned(aSaved[35]) << 24);
    // Translation (1, 2, 3) and scale 2: an update keeps those hints and clears the rotation's.
    EXPECT_EQ(iSavedFlags, 0x1F0000u | Transform::kFlagHasTranslation | Transform::kFlagHasScale) << std::hex << iSavedFlags;
  }
  pParentless->Release();
  pGroup->Release();
}

// Every section starts with its length, so a reader that cannot use one, or leaves part of it
// unread, can still jump to its end. A second record right behind the first shows whether the
// stream is left in the right place.
TEST_F(ObjectTest, ASectionNothingCanReadIsSkippedBySize) {
  struct Case {
    char const* pWhat;
    Bytes oFirst;
    bool bFail;  // an allocation fails during the load
    char const* pWarning;
  };
  // A group without sub-objects and with the ID 77, easy to tell from the first record's 5. A
  // stream left a few bytes off would not give both this ID and this type.
  Bytes oSecond;
  oSecond.Header(Object::kTypeGroup, 42).U32(77).U32(0).F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
  Placement(oSecond).Vec(0, 0, 0).Str("").EmptySection().Open().U32(0).Close();

  std::vector<Case> aCases;
  {
    // A dynamics controller that cannot be made: its section still lies in the record.
    Bytes b;
    // The flag announces a controller, and its section holds eight bytes. When the controller
    // cannot be made, nothing reads them, yet they must be passed over.
    b.Header(0, 42).U32(5).U32(Object::kFlagHasDYNController).F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
    Placement(b).Vec(0, 0, 0).Str("").EmptySection().Open().U32(0xDEADBEEF).U32(0xDEADBEEF).Close();
    aCases.push_back({"controller not made", b, true, "3:Unable to create DYNController when loading object ''"});
  }
  {
    // The occluder, whose count claims more than its section holds, and the collider, which stores
    // nothing: each is read up to its section's end, the group's read after them.
    Bytes b;
    b.Header(Object::kTypeOccluder | Object::kTypeGroup | Object::kTypeCollider, 42).U32(5).U32(0);
    b.F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
    Placement(b).Vec(0, 0, 0).Str("").EmptySection();
    // A count of 7 with nothing behind it: the reader must stop at the section's end instead of
    // taking the group's section for the missing entries.
    b.Open().F32(60.0f).F32(1.0f).U32(7).Close();  // the occluder's
    b.Open().U32(0).Close();                        // the group's
    b.Open().U32(1).U32(2).Close();                 // the collider's
    aCases.push_back({"sections read to their ends", b, false, nullptr});
  }
  {
    // Animation and sound controllers: their records are skipped and, without a bank, they go.
    Bytes b;
    // Two flags and two sections, the animation's first and then the sound's. Neither object nor
    // kernel has a bank for them, so the flags must be gone after loading.
    b.Header(0, 42).U32(5).U32(Object::kFlagHasAnimController | Object::kFlagHasSoundController);
    b.F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
    Placement(b).Vec(0, 0, 0).Str("").EmptySection();
    b.Open().Str("Banks/Walk").U32(3).Close().Open().Str("Banks/Steps").Close();
    aCases.push_back({"controllers without a bank", b, false, nullptr});
  }
  // Each first record is followed by a second, as a group's sub-objects lie in one stream. A failed
  // allocation is moved along the load until it hits the controller, as its warning shows.
  for (Case const& c : aCases) {
    bool bChecked = false;
    // Cases without a failure are done in the first round. For the others, iAfter moves the
    // failing allocation further along the load, up to 64 places, and rounds in which it hits
    // something else are not judged.
    for (unsigned int iAfter = 0; iAfter < 64 && !bChecked; ++iAfter) {
      KernelTesting::gWarnings.clear();
      File oFile;
      ObjectTesting::Fill(oFile, Bytes(c.oFirst).Raw(oSecond.a).a);
      // Both objects are made before the failure is armed, so it falls into the load and not into
      // their creation.
      Object* pFirst = Make();
      Object* pSecond = Make();
      if (c.bFail) Memory::FailAllocations(1, iAfter);
      bool const bLoaded = pFirst->Load(oFile);
      // Switched off at once, before the checks below allocate strings or load the second record.
      Memory::FailAllocations(0);
      // Cases that do not fail carry no warning; the first condition is then true and the null
      // text is not looked at.
      if (!c.bFail || Warnings(c.pWarning) == 1) {
        bChecked = true;
        EXPECT_TRUE(bLoaded) << c.pWhat;
        EXPECT_EQ(oFile.GetOffset(), c.oFirst.a.size()) << c.pWhat;
        EXPECT_TRUE(pSecond->Load(oFile)) << c.pWhat;
        EXPECT_EQ(pFirst->GetID(), 5u) << c.pWhat;
        // The flags came in from the record, so they must be cleared when no controller stands
        // behind them, or later code would look for one.
        EXPECT_EQ(pFirst->GetFlags() & Object::kControllerFlags, 0u) << c.pWhat;
        EXPECT_EQ(pSecond->GetID(), 77u) << c.pWhat;
        EXPECT_EQ(pSecond->GetType(), unsigned(Object::kTypeGroup)) << c.pWhat;
        EXPECT_FALSE(oFile.HasReadPastEnd()) << c.pWhat;
        // Occluder and collider are made whatever their sections hold.
        EXPECT_EQ(pFirst->GetType() & Object::kTypeOccluder, unsigned(c.oFirst.a[0] & Object::kTypeOccluder))
            << c.pWhat;
        EXPECT_EQ(pFirst->GetType() & Object::kTypeCollider, unsigned(c.oFirst.a[0] & Object::kTypeCollider))
            << c.pWhat;
      }
      pFirst->Release();
      pSecond->Release();
    }
    // Without this the test would pass unnoticed if none of the 64 places hit the controller.
    EXPECT_TRUE(bChecked) << c.pWhat;
  }
}

// The damage stays local: the object itself still loads, without the sub-objects that cannot be
// read, and reading still ends where the record does.
TEST_F(ObjectTest, DamagedGroupRecordsAreRefused) {
  // A count the section cannot hold.
  Bytes oCount;
  oCount.Header(Object::kTypeGroup, 42).U32(5).U32(0).F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
  // 0x40000000 is 1073741824 sub-objects, while 4 bytes are left behind the count. The count has
  // to be checked against that rest before anything is made for it.
  Placement(oCount).Vec(0, 0, 0).Str("").EmptySection().Open().U32(0x40000000).U32(0).Close();
  Object* pObject = LoadRecord(oCount.a);
  ASSERT_NE(pObject, nullptr);
  EXPECT_EQ(pObject->GetChildCount(), 0u);
  EXPECT_EQ(iLastReadEnd, oCount.a.size());
  EXPECT_EQ(Warnings("3:Group record announces 1073741824 sub-objects but holds 4 bytes"), 1);
  pObject->Release();

  // Groups nested far deeper than any scene: the deepest are left out, with one warning each.
  Bytes oDeep;
  // 20 levels more than allowed, 84 with the limit of 64 that the warning names.
  unsigned int const kLevels = Object::kMaxRecordDepth + 20;
  // Each group but the innermost announces one sub-object and opens the section for it, so the
  // next round writes into that section. The IDs run from 1 at the top.
  for (unsigned int i = 0; i < kLevels; ++i) {
    oDeep.Header(Object::kTypeGroup, 42).U32(i + 1).U32(0).F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
    Placement(oDeep).Vec(0, 0, 0).Str("").EmptySection().Open().U32(i + 1 < kLevels ? 1 : 0);
    if (i + 1 < kLevels) oDeep.Open();
  }
  // Sections close from the inside out. The innermost group has no sub-object section around it
  // until the next round, which makes 84 + 83 = 167 closings, as many as were opened.
  for (unsigned int i = 0; i < kLevels; ++i) {
    if (i > 0) oDeep.Close();  // the sub-object's section
    oDeep.Close();             // the group's section
  }
  pObject = LoadRecord(oDeep.a);
  ASSERT_NE(pObject, nullptr);
  EXPECT_EQ(iLastReadEnd, oDeep.a.size());
  // Counting starts at 1 for the top object and follows the single children down; the last group
  // kept has none, which ends the walk.
  unsigned int iDepth = 1;
  for (Object* p = pObject; p->GetChildCount() == 1; p = p->GetChildAt(0)) ++iDepth;
  EXPECT_EQ(iDepth, Object::kMaxRecordDepth);
  EXPECT_EQ(Warnings("3:Object records nest deeper than 64 levels: the deeper ones are skipped"), 1);
  pObject->Release();
}

// A bad name costs the object its model but not the load. The second half covers good names: one
// that no model has yet, and one that the factory already knows.
TEST_F(ObjectTest, AModelNameMustStayInsideThePack) {
  for (char const* pName : {"../Outside", "/etc/passwd"}) {
    // Cleared for each name, as the count of 1 below is meant for this round alone.
    KernelTesting::gWarnings.clear();
    Bytes b;
    b.Header(0, 42).U32(5).U32(0).F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
    Placement(b).Vec(0, 0, 0).Str(pName).EmptySection();
    Object* pObject = LoadRecord(b.a);
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetModel(), nullptr) << pName;
    EXPECT_EQ(Warnings(std::string("3:Bad object model name ( '") + pName + "' )"), 1) << pName;
    EXPECT_EQ(Models().GetObjectModelCount(), 0u);
    pObject->Release();
  }
  // A model the pack lacks is made empty in the player, under its name.
  Bytes b;
  b.Header(0, 42).U32(5).U32(0).F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
  // The marker in front of the name is not part of it: the model is called "Rock".
  Placement(b).Vec(0, 0, 0).Str("@@ImPOrT@@Rock").EmptySection();
  Object* pObject = LoadRecord(b.a);
  ASSERT_NE(pObject, nullptr);
  ASSERT_NE(pObject->GetModel(), nullptr);
  EXPECT_STREQ(pObject->GetModel()->GetName().GetBuffer(), "Rock");
  // The object holds the sole reference, so releasing the object also empties the factory's list.
  EXPECT_EQ(pObject->GetModel()->GetRefCount(), 1u);
  pObject->Release();
  EXPECT_EQ(Models().GetObjectModelCount(), 0u);

  // A model the factory has is found under the current pack's name and shared, not made again.
  ObjectModel* pShared = Models().CreateObjectModel(0);
  pShared->SetName("Pack/Rock");
  // With this pack name the record's "Rock" is looked up as "Pack/Rock", the name given to the
  // model above.
  oKernel.PushPackName("Pack/");
  Bytes oShared;
  oShared.Header(0, 42).U32(5).U32(0).F32(1).F32(2).F32(3).F32(4).U32(0x1F0000);
  Placement(oShared).Vec(0, 0, 0).Str("Rock").EmptySection();
  pObject = LoadRecord(oShared.a);
  // Taken back before the asserts, since a failing one leaves the test and the pack name would
  // stay in place.
  oKernel.PopPackName();
  ASSERT_NE(pObject, nullptr);
  EXPECT_EQ(pObject->GetModel(), pShared);
  EXPECT_EQ(pShared->GetRefCount(), 2u) << "the creator's and the object's";
  EXPECT_EQ(Models().GetObjectModelCount(), 1u);
  pObject->Release();
  EXPECT_EQ(pShared->GetRefCount(), 1u);
  pShared->Release();
}

// Accepting the owner or one of its ancestors would close the tree into a ring, in which walks
// along parents or children do not end and the links keep each other alive. A refusal must leave
// links, counts and references untouched.
TEST_F(ObjectTest, AGroupRefusesItselfAndItsAncestors) {
  Object* pChild = Make();
  Object* pParent = Group({pChild});
  Object* pTop = Group({pParent});
  // A second reference to the top object, given back by the second of the two releases at the end.
  pTop->AddRef();
  ObjectGroupAttributes* pGroup = pParent->GetGroupAttributes();
  EXPECT_FALSE(pGroup->AddSubObject(pParent, false)) << "the owner itself";
  EXPECT_FALSE(pGroup->AddSubObject(pTop, false)) << "its parent";
  EXPECT_EQ(pParent->GetParent(), pTop);
  EXPECT_EQ(pTop->GetParent(), nullptr);
  EXPECT_EQ(pGroup->GetSubObjectCount(), 1u);
  EXPECT_EQ(pChild->GetRefCount(), 1u) << "held by its parent link";
  // Adding a sub-object again succeeds but changes nothing; a second entry or reference would be
  // one too many when the link is removed.
  EXPECT_TRUE(pGroup->AddSubObject(pChild, false)) << "a sub-object again";
  EXPECT_EQ(pGroup->GetSubObjectCount(), 1u);
  EXPECT_EQ(pChild->GetRefCount(), 1u) << "no second reference for the same link";
  EXPECT_FALSE(pGroup->RemoveSubObject(pTop, false));
  // Moved from one group to another, a sub-object is in the new list only.
  Object* pOther = Make(Object::kTypeGroup);
  // Joining another group takes the object out of its old one, so no separate removal is needed.
  // The old link's reference goes and the new one's comes, which leaves the count at 1.
  EXPECT_TRUE(pOther->GetGroupAttributes()->AddSubObject(pChild, true));
  EXPECT_EQ(pGroup->GetSubObjectCount(), 0u);
  EXPECT_EQ(pChild->GetParent(), pOther);
  EXPECT_EQ(pChild->GetRefCount(), 1u) << "the new link's reference alone";
  pOther->Release();
  pTop->Release();
  pTop->Release();
}

// Letting all sub-objects go at once: each leaves with its parent link, its flag and the link's
// reference, where it stood in the scene or with its parent-relative values taken as the scene's.
TEST_F(ObjectTest, AGroupLetsAllItsSubObjectsGoKeepingTheirPlaceOrNot) {
  struct Case {
    char const* pWhat;
    bool bKeepGlobal;
    Vector3 vLeft, vRight;  // the scene-space places afterwards
  };
  Case const aCases[] = {
      {"keeping the global placement", true, Vector3(11.0f, 2.0f, 3.0f), Vector3(6.0f, 0.0f, 0.0f)},
      {"taking the parent-relative values", false, Vector3(1.0f, 2.0f, 3.0f), Vector3(-4.0f, 0.0f, 0.0f)},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    Object* pLeft = Make();
    Object* pRight = Make();
    pLeft->GetTransform().SetTranslation(Vector3(1.0f, 2.0f, 3.0f), Transform::kSpaceParent);
    pRight->GetTransform().SetTranslation(Vector3(-4.0f, 0.0f, 0.0f), Transform::kSpaceParent);
    // The parent links will hold one reference and the test keeps this one, so the objects can
    // still be examined after the group has let them go.
    for (Object* p : {pLeft, pRight}) p->AddRef();
    Object* pGroup = Group({pLeft, pRight});
    pGroup->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
    // The group moves after its children joined, and the update carries this to them: the left
    // child is now at 10 + 1 = 11 and the right one at 10 - 4 = 6. These are the places kept in
    // the first case; in the second they fall back to 1 and -4.
    pGroup->Update(true);
    EXPECT_TRUE(
        pLeft->GetTransform().GetTranslation(Transform::kSpaceGlobal).IsEqualTo(Vector3(11.0f, 2.0f, 3.0f), 1e-5f));
    EXPECT_EQ(pLeft->GetRefCount(), 2u);

    pGroup->GetGroupAttributes()->RemoveAllSubObjects(c.bKeepGlobal);
    EXPECT_EQ(pGroup->GetGroupAttributes()->GetSubObjectCount(), 0u);
    EXPECT_EQ(pGroup->GetChildCount(), 0u);
    for (auto [pChild, vPlace] : {std::pair(pLeft, c.vLeft), std::pair(pRight, c.vRight)}) {
      // The link is stored in several places, the object's parent, its flag and the transform's
      // parent, and all of them must be undone; a transform that kept its parent would still
      // follow the group.
      EXPECT_EQ(pChild->GetParent(), nullptr);
      EXPECT_FALSE(pChild->HasParent());
      EXPECT_EQ(pChild->GetTransform().GetParent(), nullptr);
      EXPECT_EQ(pChild->GetRefCount(), 1u) << "the link's reference is given back";
      EXPECT_TRUE(pChild->GetTransform().GetTranslation(Transform::kSpaceGlobal).IsEqualTo(vPlace, 1e-5f));
      pChild->Release();
    }
    pGroup->Release();
    // Nothing may be left over from this case, neither a child nor the group; a reference not
    // given back would show here.
    EXPECT_EQ(Factory().GetObjectCount(), 0u);
  }
}

// Hiding a group's sub-objects touches their own flags only: the owner and the deeper objects keep
// theirs, and the deeper objects are hidden through their parent.
TEST_F(ObjectTest, AGroupShowsOrHidesItsDirectSubObjectsOnly) {
  Object* pDeep = Make();
  Object* pInner = Group({pDeep});
  Object* pLeaf = Make();
  Object* pGroup = Group({pInner, pLeaf});
  // All four start visible, so each flag found cleared below was cleared by the group's call.
  for (Object* p : {pDeep, pInner, pLeaf, pGroup}) p->SetVisible(true);
  EXPECT_TRUE(pDeep->IsVisible());
  pGroup->GetGroupAttributes()->SetAllSubObjectsVisible(false);
  EXPECT_FALSE(pInner->GetFlags() & Object::kFlagVisible);
  EXPECT_FALSE(pLeaf->GetFlags() & Object::kFlagVisible);
  EXPECT_TRUE(pDeep->GetFlags() & Object::kFlagVisible) << "a grandchild keeps its flag";
  EXPECT_FALSE(pDeep->IsVisible()) << "and is hidden by its parent";
  EXPECT_TRUE(pGroup->GetFlags() & Object::kFlagVisible);
  // The grandchild's own flag is now off as well, so showing the group's sub-objects again tells a
  // call that stops at them from one that goes deeper.
  pDeep->SetVisible(false);
  pGroup->GetGroupAttributes()->SetAllSubObjectsVisible(true);
  EXPECT_TRUE(pInner->IsVisible());
  EXPECT_TRUE(pLeaf->IsVisible());
  EXPECT_FALSE(pDeep->GetFlags() & Object::kFlagVisible) << "a hidden grandchild stays hidden";
  pGroup->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
