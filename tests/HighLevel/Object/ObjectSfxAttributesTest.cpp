// The effects attribute: its emitters and trails, their box in scene space, the object's box put out
// of date by live particles, copies, the resources listed, and its record across versions, full
// lists and damaged counts included.

#include "HighLevel/Object/ObjectSfxAttributes.h"

#include <gtest/gtest.h>

#include "HighLevel/Object/ObjectAttributesTesting.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Graphics/GFXParticleSystem.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrail.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

// Live particles in a scene-space box, as a running emitter keeps them while its step is away on the
// updater (so that the frame leaves them as they are).
struct GFXParticleSystemInstanceTestAccess {
  static void SetLive(GFXParticleSystemInstance& o, unsigned short iCount, Box const& oParticles) {
    // The list is made first, so that a count is not set on an instance that has no list behind
    // it.
    if (!o.pVisibleList) ASSERT_TRUE(o.CreateParticleList());
    o.iVisibleCount = iCount;
    o.oBoundingBox = oParticles;
    o.SetFlags(GFXParticleSystemInstance::kFlagUpdateRequested);
  }
  // Takes the pretended step and the particles back once a test is done with them, so that the
  // instance does not go on waiting for a step that was not started.
  static void Settle(GFXParticleSystemInstance& o) {
    o.ClearFlags(GFXParticleSystemInstance::kFlagUpdateRequested);
    o.iVisibleCount = 0;
  }
};

namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;
using Testing::F32;
using Testing::Str;

// A four-byte length, lowest byte first, and then the content. The length does not count its own
// four bytes: five bytes of content are stored as 05 00 00 00 and the five bytes.
std::string Section(std::string const& sContent) {
  unsigned int const n = static_cast<unsigned int>(sContent.size());
  return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + sContent;
}
// A stored emitter: a section with version 1, the system's name, its position and its orientation.
std::string Emitter(std::string const& sSystem, float x) {
  // For "Sparks" this makes 43 bytes: 4 for the length, 1 for the version, 10 for the name and 28
  // for seven floats. The damaged record below quotes that number in its warning.
  return Section(char(1) + Str(sSystem) + F32(x) + F32(0) + F32(0) + F32(0) + F32(0) + F32(0) + F32(1));
}
std::string Trail(std::string const& sTrail, float y) {
  // A trail is stored like an emitter, but its floats are two anchor points, here (0, y, 0) and
  // (0, y + 1, 0).
  return Section(char(1) + Str(sTrail) + F32(0) + F32(y) + F32(0) + F32(0) + F32(y + 1.0f) + F32(0));
}

class ObjectSfxAttributesTest : public ObjectTesting::ObjectAttributesTest {
protected:
  // The base fixture goes first, since the kernel and MakeObject come from it.
  void SetUp() override {
    ObjectAttributesTest::SetUp();
    pObject = MakeObject(Object::kTypeSfx);
    pSfx = pObject->GetSfxAttributes();
    ASSERT_NE(pSfx, nullptr);
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    // Registered under the pack's name, while the records name the system as plain "Sparks".
    pSparks = static_cast<GFXParticleSystem*>(
        pFactory->CreatePersistantResource(Resource::kTypeParticleSystem, oKernel.GetPackName() + "Sparks"));
    pRibbon = static_cast<GFXPolygonTrail*>(
        pFactory->CreatePersistantResource(Resource::kTypeTrail, oKernel.GetPackName() + "Ribbon"));
    ASSERT_NE(pSparks, nullptr);
    ASSERT_NE(pRibbon, nullptr);
  }
  // The fixture's references go back before the base takes the kernel down.
  void TearDown() override {
    pRibbon->Release();
    pSparks->Release();
    ObjectAttributesTest::TearDown();
  }

  Object* pObject = nullptr;
  ObjectSfxAttributes* pSfx = nullptr;
  // The fixture's own reference counts as one in the reference counts the tests compare.
  GFXParticleSystem* pSparks = nullptr;
  GFXPolygonTrail* pRibbon = nullptr;
};

TEST_F(ObjectSfxAttributesTest, EmittersAndTrailsFollowTheObject) {
  // An odd starting box, so that a failed call which wrote to it would be seen.
  Box oBox(Vector3(7.0f), Vector3(8.0f));
  EXPECT_FALSE(pSfx->ComputeBoundingBox(oBox));
  EXPECT_TRUE(oBox.GetMin() == Vector3(7.0f)) << "left untouched";

  pObject->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  for (float x : {1.0f, 2.0f, 3.0f}) {
    GFXParticleSystemInstance* pEmitter = pSfx->CreateParticleEmitter(pSparks);
    ASSERT_NE(pEmitter, nullptr);
    // The emitter follows the object through this pointer; its own position stays relative to it.
    EXPECT_EQ(pEmitter->GetEmitterParentTransform(), &pObject->GetTransform());
    pEmitter->SetEmitterPosition(Vector3(x, 0.0f, 0.0f));
  }
  // One reference from the fixture and one from each of the three emitters.
  EXPECT_EQ(pSparks->GetRefCount(), 4u);
  // An emitter without live particles adds its place alone.
  ASSERT_TRUE(pSfx->ComputeBoundingBox(oBox));
  // The object stands at x 10, so the emitters at 1, 2 and 3 span 11 to 13 in the scene.
  EXPECT_TRUE(oBox.GetMin() == Vector3(11.0f, 0.0f, 0.0f));
  EXPECT_TRUE(oBox.GetMax() == Vector3(13.0f, 0.0f, 0.0f));
  GFXPolygonTrailInstance* pTrail = pSfx->CreatePolygonTrail(pRibbon);
  // In the scene this anchor is at (10, -2, 5). It pulls the box's x and y down to 10 and -2 and
  // its z up to 5, while the emitters keep x up to 13.
  pTrail->SetAnchorPosition1(Vector3(0.0f, -2.0f, 5.0f));
  ASSERT_TRUE(pSfx->ComputeBoundingBox(oBox));
  EXPECT_TRUE(oBox.GetMin() == Vector3(10.0f, -2.0f, 0.0f));
  EXPECT_TRUE(oBox.GetMax() == Vector3(13.0f, 0.0f, 5.0f));

  // The later emitters move down by one and keep their order, so an index held from before now
  // means another emitter.
  pSfx->DestroyParticleEmitterAt(0);
  ASSERT_EQ(pSfx->GetParticleEmitterCount(), 2u);
  EXPECT_TRUE(pSfx->GetParticleEmitterAt(0)->GetEmitterPosition() == Vector3(2.0f, 0.0f, 0.0f));
  EXPECT_TRUE(pSfx->GetParticleEmitterAt(1)->GetEmitterPosition() == Vector3(3.0f, 0.0f, 0.0f));
  // Destroying the emitter gave its reference back.
  EXPECT_EQ(pSparks->GetRefCount(), 3u);

  Array<ResourceRef> aFound;
  EXPECT_TRUE(pSfx->SearchReferencedResources(Resource::kTypeAny, aFound, false, false));
  // Two emitters share one system, which is listed once; the ribbon is the second entry.
  EXPECT_EQ(aFound.GetCount(), 2u);
  // The result tells whether something was added, not whether something matched: with both
  // resources listed already, it is false.
  EXPECT_FALSE(pSfx->SearchReferencedResources(Resource::kTypeAny, aFound, false, false));

  // A copy makes its own emitters on the same systems at the same places.
  Object* pCopy = MakeObject(Object::kTypeSfx);
  ObjectSfxAttributes* pCopied = pCopy->GetSfxAttributes();
  // The target starts with an emitter of its own. The count of 2 below, not 3, shows that the copy
  // replaces the list instead of adding to it.
  pCopied->CreateParticleEmitter(nullptr);
  ASSERT_TRUE(pCopied->Copy(pObject));
  ASSERT_EQ(pCopied->GetParticleEmitterCount(), 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    EXPECT_NE(pCopied->GetParticleEmitterAt(i), pSfx->GetParticleEmitterAt(i));
    EXPECT_EQ(pCopied->GetParticleEmitterAt(i)->GetParticleSystem(), pSparks);
    // The new emitters must hang on the copy's transform. Left on the source's, they would follow
    // the wrong object.
    EXPECT_EQ(pCopied->GetParticleEmitterAt(i)->GetEmitterParentTransform(), &pCopy->GetTransform());
    EXPECT_TRUE(pCopied->GetParticleEmitterAt(i)->GetEmitterPosition() ==
                pSfx->GetParticleEmitterAt(i)->GetEmitterPosition());
  }
  ASSERT_EQ(pCopied->GetPolygonTrailCount(), 1u);
  EXPECT_TRUE(pCopied->GetPolygonTrailAt(0)->GetAnchorPosition1() == Vector3(0.0f, -2.0f, 5.0f));
}

TEST_F(ObjectSfxAttributesTest, LiveParticlesPutTheObjectsBoxOutOfDate) {
  GFXParticleSystemInstance* pEmitter = pSfx->CreateParticleEmitter(pSparks);
  ASSERT_NE(pEmitter, nullptr);
  pEmitter->SetEmitterPosition(Vector3(1.0f, 0.0f, 0.0f));
  Box const oParticles(Vector3(0.0f, -3.0f, 0.0f), Vector3(2.0f, 4.0f, 1.0f));
  // The cases differ in the number of live particles alone; the particles' box is the same in
  // both, so without live particles it must be ignored.
  struct {
    char const* sName;
    unsigned short iLive;
    bool bOutOfDate;
    Vector3 vMin, vMax;  // the object's box after its next update
  } const aCases[] = {
      {"no live particle", 0, false, Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
      {"live particles", 3, true, Vector3(0.0f, -3.0f, 0.0f), Vector3(2.0f, 4.0f, 1.0f)},
  };
  for (auto const& c : aCases) {
    // Each case starts with no live particles and a forced update, so the object is up to date and
    // whatever changes next comes from the frame.
    GFXParticleSystemInstanceTestAccess::SetLive(*pEmitter, 0, oParticles);
    pObject->Update(true);
    ASSERT_TRUE(pObject->IsUpToDate(false)) << c.sName;
    GFXParticleSystemInstanceTestAccess::SetLive(*pEmitter, c.iLive, oParticles);
    // The frame is what marks the box out of date. Setting the particles above does not tell the
    // object anything.
    pObject->RunOneFrame(0.02f);
    EXPECT_EQ(!pObject->IsUpToDate(false), c.bOutOfDate) << c.sName;
    // The result speaks of the transform only: it is false here although this same call brings the
    // box up to date.
    EXPECT_FALSE(pObject->Update(false)) << c.sName << ": the transform did not change";
    EXPECT_TRUE(pObject->IsUpToDate(false)) << c.sName;
    // Without live particles the box is the emitter's point, (1, 0, 0). With them it reaches as
    // far as the particles do.
    EXPECT_TRUE(pObject->GetBoundingBox().GetMin() == c.vMin) << c.sName;
    EXPECT_TRUE(pObject->GetBoundingBox().GetMax() == c.vMax) << c.sName;
  }
  // Started again with its object, the emitter lets its particles go (its system starts none).
  ASSERT_EQ(pEmitter->GetParticleAliveCount(), 3u);
  pSparks->SetParticleInitialyAlive(0.0f);
  pObject->Reinit();
  EXPECT_EQ(pEmitter->GetParticleAliveCount(), 0u);
  GFXParticleSystemInstanceTestAccess::Settle(*pEmitter);
}

// An emitter or trail without its resource has no record to keep: it is left out, and what follows
// reads back whole.
TEST_F(ObjectSfxAttributesTest, EffectsWithoutTheirResourceAreNotSaved) {
  // The effects without a resource are made first. Had they been written in some form, the good
  // ones after them would be the ones to suffer.
  pSfx->CreateParticleEmitter(nullptr);
  pSfx->CreateParticleEmitter(pSparks)->SetEmitterPosition(Vector3(5.0f));
  pSfx->CreatePolygonTrail(nullptr);
  pSfx->CreatePolygonTrail(pRibbon);
  File oSaved;
  ASSERT_TRUE(pSfx->Save(oSaved));
  // Cleared after the save, so that the check below is about the load.
  gWarnings.clear();
  File oFile = FileOf(BytesOf(oSaved));
  ObjectSfxAttributes* pLoaded = MakeObject(Object::kTypeSfx)->GetSfxAttributes();
  ASSERT_TRUE(pLoaded->Load(oFile, 42));
  ASSERT_EQ(pLoaded->GetParticleEmitterCount(), 1u);
  EXPECT_TRUE(pLoaded->GetParticleEmitterAt(0)->GetEmitterPosition() == Vector3(5.0f));
  EXPECT_EQ(pLoaded->GetPolygonTrailCount(), 1u);
  // The message is built only when the check fails, that is when there is a first warning to show.
  EXPECT_TRUE(gWarnings.empty()) << gWarnings[0];
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
}

TEST_F(ObjectSfxAttributesTest, RecordAcrossVersions) {
  // One byte for the number of emitters, then that many sections.
  std::string const sTwoEmitters = std::string(1, char(2)) + Emitter("Sparks", 1.0f) + Emitter("Sparks", 2.0f);
  // The damaged counts are caught at different points: 200 emitters cannot fit in 43 bytes, so
  // none is made, while the trail count comes after two good emitters, which stay although the
  // load fails. With "Gone", the load still succeeds and goes on to the emitter that follows.
  struct {
    char const* sName;
    unsigned char iVersion;
    std::string sRecord;
    unsigned int iEmitters, iTrails;
    bool bRead;
    std::string sWarning;
  } const aCases[] = {
      {"before 25 emitters only", 24, sTwoEmitters, 2, 0, true, ""},
      {"trails from 25", 25, sTwoEmitters + char(1) + Trail("Ribbon", 4.0f), 2, 1, true, ""},
      {"an instance that cannot be had is left out", 42,
       std::string(1, char(2)) + Emitter("Gone", 1.0f) + Emitter("Sparks", 2.0f) + char(0), 1, 0, true, ""},
      {"a count beyond the record", 42, std::string(1, char(200)) + Emitter("Sparks", 1.0f), 0, 0, false,
       "3:Damaged effects record: 200 particle emitters in 43 bytes"},
      {"a trail count beyond the record", 42, sTwoEmitters + char(9), 2, 0, false,
       "3:Damaged effects record: 9 trails in 0 bytes"},
  };
  for (auto const& c : aCases) {
    SCOPED_TRACE(c.sName);
    gWarnings.clear();
    ObjectSfxAttributes* pLoaded = MakeObject(Object::kTypeSfx)->GetSfxAttributes();
    File oFile = FileOf(c.sRecord);
    EXPECT_EQ(pLoaded->Load(oFile, c.iVersion), c.bRead);
    EXPECT_EQ(pLoaded->GetParticleEmitterCount(), c.iEmitters);
    EXPECT_EQ(pLoaded->GetPolygonTrailCount(), c.iTrails);
    // A failed load may stop anywhere, so the end position is checked for good records alone.
    if (c.bRead) {
      EXPECT_EQ(oFile.GetOffset(), c.sRecord.size());
    }
    if (!c.sWarning.empty()) {
      EXPECT_EQ(CountOf(gWarnings, c.sWarning), 1) << (gWarnings.empty() ? "" : gWarnings[0]);
    }
    if (c.iEmitters) {
      // The last emitter is checked because in the "Gone" case it is the one that was read after
      // the failure.
      EXPECT_EQ(pLoaded->GetParticleEmitterAt(c.iEmitters - 1)->GetParticleSystem(), pSparks);
      EXPECT_EQ(pLoaded->GetParticleEmitterAt(0)->GetEmitterParentTransform(), &aObjects.back()->GetTransform());
    }
  }
  // Each of the five cases made one object, so the fourth from the end belongs to the second case,
  // the one with a trail. Adding or moving a case means changing this number.
  ObjectSfxAttributes* pWithTrail = aObjects[aObjects.size() - 4]->GetSfxAttributes();
  File oSaved;
  ASSERT_TRUE(pWithTrail->Save(oSaved));
  // The save gives the same bytes as the version 25 record, so for these effects the layout has
  // not changed since.
  EXPECT_EQ(BytesOf(oSaved), aCases[1].sRecord);
}

TEST_F(ObjectSfxAttributesTest, AFullListSavesTheFirst255) {
  // Each emitter's position is its index, so the ones that were kept can be told by place.
  for (unsigned int i = 0; i < 256; ++i) pSfx->CreateParticleEmitter(pSparks)->SetEmitterPosition(Vector3(float(i)));
  File oSaved;
  pSfx->Save(oSaved);
  // The count is a single byte: 256 would be written as 0, hence the limit and the warning.
  EXPECT_EQ(CountOf(gWarnings, "3:Too many particle emitters to save: 256, the first 255 are saved"), 1);
  File oFile = FileOf(BytesOf(oSaved));
  ObjectSfxAttributes* pLoaded = MakeObject(Object::kTypeSfx)->GetSfxAttributes();
  ASSERT_TRUE(pLoaded->Load(oFile, 42));
  ASSERT_EQ(pLoaded->GetParticleEmitterCount(), 255u) << "256 must not wrap to none";
  // Index 254 is the last one kept; the emitter at 255 is the one dropped.
  EXPECT_TRUE(pLoaded->GetParticleEmitterAt(254)->GetEmitterPosition() == Vector3(254.0f));
  // The trails' count follows the emitters. Ending exactly at the file's end shows that the stored
  // count matches the sections written.
  EXPECT_EQ(oFile.GetOffset(), oFile.GetLength());
}

}  // namespace
}  // namespace Veldra::EngineCore
