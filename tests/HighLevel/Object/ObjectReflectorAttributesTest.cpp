// The reflector attribute: its record across versions, its render maps, its plane, its box, and
// what a copy carries.

#include "HighLevel/Object/ObjectReflectorAttributes.h"

#include <gtest/gtest.h>

#include "HighLevel/Object/ObjectAttributesTesting.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;
using Testing::F32;
using Testing::Str;
using Testing::U32;

// Objects come from the base fixture's MakeObject, which also lists them in aObjects, so a test
// can get at the one made last through aObjects.back().
class ObjectReflectorAttributesTest : public ObjectTesting::ObjectAttributesTest {
protected:
  // Gives the attributes rather than the object; a test that needs the object goes back through
  // GetObject(). No test here releases what it gets.
  ObjectReflectorAttributes* MakeReflector() {
    ObjectReflectorAttributes* p = MakeObject(Object::kTypeReflector)->GetReflectorAttributes();
    EXPECT_NE(p, nullptr);
    return p;
  }
  // The map is registered under the pack's name followed by pName, while the records below store
  // the bare name. The caller holds a reference and gives it back with Release at the end of the
  // test.
  GFXRenderMap* MakeMap(char const* pName) {
    return static_cast<GFXRenderMap*>(oKernel.GetResourceFactory()->CreatePersistantResource(
        Resource::kTypeRenderMap, oKernel.GetPackName() + pName));
  }
};

TEST_F(ObjectReflectorAttributesTest, RecordAcrossVersions) {
  GFXRenderMap* pMirror = MakeMap("Mirror");
  GFXRenderMap* pWater = MakeMap("Water");
  ASSERT_TRUE(pMirror && pWater);
  // Four different values, so a colour read from the wrong slot shows up. The first is the
  // reflection clear colour, which the cases expect as 0x11223344.
  std::string const sColours = U32(0x11223344) + U32(0x55667788) + U32(0x99AABBCC) + U32(0xDDEEFF00);
  // The version 34 layout in full: the two clip distances, the colours, two floats, the two map
  // names, then the flags and the two height fog levels, with refraction last at -2. The older
  // cases are shorter forms of it.
  std::string const sNewest = F32(300) + F32(200) + sColours + F32(0.25f) + F32(0.5f) + Str("Mirror") +
                              Str("Water") + U32(3) + F32(4) + F32(-2);
  // One stored record and what a fresh reflector must hold after reading it.
  struct Case {
    unsigned char iVersion;
    std::string sRecord;
    // 300 where the record has a single distance, which then counts for both, and 200 where it
    // stores a second one.
    float fRefractionClip;
    // 0x000000FF is what a new reflector already has: records before 32 hold no colours, so it
    // must come through the load unchanged.
    unsigned int iReflectionClear;
    GFXRenderMap* pRefraction;
    // The flags enter the record with version 34; the older cases must leave them at 0.
    unsigned int iFlags;
  } const aCases[] = {
      // Before 28 no refraction map, before 32 the clip distance serves both and the colours stay.
      {27, F32(300) + Str("Mirror"), 300, 0x000000FFu, nullptr, 0},
      {31, F32(300) + Str("Mirror") + Str("Water"), 300, 0x000000FFu, pWater, 0},
      {33, F32(300) + F32(200) + sColours + F32(0.25f) + F32(0.5f) + Str("Mirror") + Str("Water"), 200, 0x11223344u,
       pWater, 0},
      {34, sNewest, 200, 0x11223344u, pWater, 3},
  };
  // A new reflector for each case, so that a field missing from one record shows its default and
  // not the value read by the case before.
  for (Case const& c : aCases) {
    SCOPED_TRACE(int(c.iVersion));
    ObjectReflectorAttributes* pLoaded = MakeReflector();
    File oFile = FileOf(c.sRecord);
    ASSERT_TRUE(pLoaded->Load(oFile, c.iVersion));
    // The load must stop exactly at the record's end. A field too many or too few for the version
    // would put whatever follows in a real file out of step.
    EXPECT_EQ(oFile.GetOffset(), c.sRecord.size());
    EXPECT_FLOAT_EQ(pLoaded->GetReflectionClipMax(), 300.0f);
    EXPECT_FLOAT_EQ(pLoaded->GetRefractionClipMax(), c.fRefractionClip);
    EXPECT_EQ(pLoaded->GetReflectionClearColor().GetR8G8B8A8(), c.iReflectionClear);
    EXPECT_EQ(pLoaded->GetReflectionRenderMap(), pMirror);
    EXPECT_EQ(pLoaded->GetRefractionRenderMap(), c.pRefraction);
    EXPECT_EQ(pLoaded->GetFlags(), c.iFlags);
  }
  // The last object made is the one from the version 34 case. Making another object between the
  // loop and this line would pick the wrong one.
  ObjectReflectorAttributes* pNewest = aObjects.back()->GetReflectorAttributes();
  // Flags 3 is 1 + 2, so both height fog switches are on.
  EXPECT_TRUE(pNewest->GetReflectionUseHeightFog() && pNewest->GetRefractionUseHeightFog());
  EXPECT_FLOAT_EQ(pNewest->GetRefractionHeightFogLevel(), -2.0f);
  File oSaved;
  ASSERT_TRUE(pNewest->Save(oSaved));
  // Saving writes the newest layout, so the version 34 record must come back byte for byte.
  EXPECT_EQ(BytesOf(oSaved), sNewest);
  Array<ResourceRef> aFound;
  // Render maps do not count as textures. This search adds nothing, so the two entries counted
  // below are the two maps.
  EXPECT_FALSE(pNewest->SearchReferencedResources(Resource::kTypeTexture, aFound, false, false));
  EXPECT_TRUE(pNewest->SearchReferencedResources(Resource::kTypeAny, aFound, false, false));
  EXPECT_EQ(aFound.GetCount(), 2u);

  // Each missing map is reported once; the rest still reads and the current maps stay.
  gWarnings.clear();
  File oMissing = FileOf(F32(300) + F32(200) + sColours + F32(0.25f) + F32(0.5f) + Str("Gone") + Str("Lost") + U32(1) +
                         F32(0) + F32(0));
  // Loaded over a reflector that already holds both maps, to show that a name which cannot be
  // found does not empty the slot.
  ASSERT_TRUE(pNewest->Load(oMissing, 34));
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load render map : 'Gone'"), 1);
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load render map : 'Lost'"), 1);
  EXPECT_EQ(pNewest->GetReflectionRenderMap(), pMirror);
  // The flags come after both names in the record, so reading 1 here proves that the load went on
  // past the two failures.
  EXPECT_EQ(pNewest->GetFlags(), 1u);
  pMirror->Release();
  pWater->Release();
}

TEST_F(ObjectReflectorAttributesTest, CopyCarriesMapsColoursFlagsAndHeightFog) {
  GFXRenderMap* pMap = MakeMap("Mirror");
  ObjectReflectorAttributes* pSource = MakeReflector();
  pSource->SetReflectionRenderMap(pMap);
  pSource->SetRefractionClipMax(12.0f);
  // Values that a new reflector would not be expected to have, so that a field the copy forgot
  // stands out.
  pSource->SetRefractionFogColor(GFXColor(0x10203040u));
  pSource->SetReflectionUseHeightFog(true);
  pSource->SetReflectionHeightFogLevel(7.5f);
  pSource->SetRefractionHeightFogLevel(-3.0f);
  ObjectReflectorAttributes* pCopy = MakeReflector();
  // Copy takes the source object, not its attributes.
  ASSERT_TRUE(pCopy->Copy(pSource->GetObject()));
  EXPECT_EQ(pCopy->GetReflectionRenderMap(), pMap);
  EXPECT_FLOAT_EQ(pCopy->GetRefractionClipMax(), 12.0f);
  EXPECT_EQ(pCopy->GetRefractionFogColor().GetR8G8B8A8(), 0x10203040u);
  EXPECT_TRUE(pCopy->GetReflectionUseHeightFog());
  // The switch was set for reflection alone. A copy that mixed up the two flags would fail on this
  // pair of lines.
  EXPECT_FALSE(pCopy->GetRefractionUseHeightFog());
  EXPECT_FLOAT_EQ(pCopy->GetReflectionHeightFogLevel(), 7.5f);
  EXPECT_FLOAT_EQ(pCopy->GetRefractionHeightFogLevel(), -3.0f);
  pMap->Release();
}

TEST_F(ObjectReflectorAttributesTest, PlaneFacesAwayFromTheZAxisAndTheBoxIsTheQuad) {
  ObjectReflectorAttributes* pReflector = MakeReflector();
  Object* pObject = pReflector->GetObject();
  pObject->GetTransform().SetTranslation(Vector3(0, 5, 0), Transform::kSpaceParent);
  pObject->GetTransform().Update();
  Plane oPlane = pReflector->GetPlane();
  // The normal has no y part, so moving the object up by 5 leaves the plane's distance at 0.
  EXPECT_TRUE(oPlane.GetNormal() == Vector3(0, 0, -1));
  EXPECT_FLOAT_EQ(oPlane.GetDistToOrigin(), 0.0f);

  // Laid flat, the quad faces up through its position; its corners are scaled twice.
  pObject->GetTransform().SetRotation(Quaternion().SetAngles(-Math::kHalfPi, 0, 0), Transform::kSpaceParent);
  pObject->GetTransform().SetScale(Vector3(2, 3, 1));
  // The transform is updated after each change and before the plane is read again.
  pObject->GetTransform().Update();
  oPlane = pReflector->GetPlane();
  EXPECT_NEAR(oPlane.GetNormal().y, 1.0f, 1e-5f);
  // The distance has the sign that makes normal · point + distance zero: the plane passes through
  // (0, 5, 0) with normal (0, 1, 0), so 5 + d = 0 and d = -5.
  EXPECT_NEAR(oPlane.GetDistToOrigin(), -5.0f, 1e-5f);
  Box oBox;
  ASSERT_TRUE(pReflector->ComputeBoundingBox(oBox));
  // The quad's corners lie at -1 and 1, so x reaches 1 * 2 * 2 = 4. Its height of 2 now lies along
  // z and gives 2 * 3 * 3 = 18. Being flat, it has no size along y.
  EXPECT_NEAR(oBox.GetMax().x, 4.0f, 1e-4f);
  EXPECT_NEAR(oBox.GetSizeZ(), 18.0f, 1e-4f);
  EXPECT_NEAR(oBox.GetSizeY(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace Veldra::EngineCore
