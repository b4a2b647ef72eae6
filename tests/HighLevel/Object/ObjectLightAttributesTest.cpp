// The light attribute: its reach from the scales up the hierarchy, its box, its switches and its
// record across versions, with the adjustments saving makes.

#include "HighLevel/Object/ObjectLightAttributes.h"

#include <gtest/gtest.h>

#include "HighLevel/Object/ObjectAttributesTesting.h"
#include "LowLevel/Core/Box.h"

namespace Veldra::EngineCore {
namespace {

using Testing::F32;
using Testing::U32;

// Exercises a light attribute through a fixture that makes a fresh light object for each test and
// keeps both the object and its attribute at hand. Stored records are built as byte strings,
// wrapped in a file and given to Load with a version number. What Save writes is loaded again to
// show that nothing kept is lost. Further objects come from MakeObject wherever a parent, a copy
// source or an unused light is needed.
class ObjectLightAttributesTest : public ObjectTesting::ObjectAttributesTest {
protected:
  void SetUp() override {
    ObjectAttributesTest::SetUp();
    pObject = MakeObject(Object::kTypeLight);
    pLight = pObject->GetLightAttributes();
    // A fatal failure in SetUp keeps the test body from running, so the tests use pLight without
    // checking it.
    ASSERT_NE(pLight, nullptr);
  }
  bool BoxOf(Box& oBox) const { return pLight->ComputeBoundingBox(oBox); }

  Object* pObject = nullptr;
  ObjectLightAttributes* pLight = nullptr;
};

TEST_F(ObjectLightAttributesTest, APointLightReachesAsFarAsTheScalesUpItsHierarchy) {
  Object* pParent = MakeObject(Object::kTypeGroup);
  pParent->GetTransform().SetScale(Vector3(1.0f, 2.0f, 3.0f));
  pParent->GetTransform().SetTranslation(Vector3(10.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  Attach(pParent, pObject);
  pObject->GetTransform().SetScale(Vector3(2.0f));
  pObject->GetTransform().SetTranslation(Vector3(0.0f, 1.0f, 0.0f), Transform::kSpaceParent);
  pLight->SetType(GFXLight::kKindPoint);
  // The two scales multiply per axis to 2, 4 and 6. The expected reach is 4, so taking the largest
  // or the smallest axis would fail here.
  EXPECT_FLOAT_EQ(pLight->GetRange(), 4.0f);
  Box oBox;
  ASSERT_TRUE(BoxOf(oBox));
  // The box is centred on the global place, since the parent's translation and scale both move the
  // light away from its local (0, 1, 0).
  Vector3 const vPlace = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  EXPECT_TRUE(oBox.GetMin() == vPlace - Vector3(4.0f));
  EXPECT_TRUE(oBox.GetMax() == vPlace + Vector3(4.0f));

  pLight->SetType(GFXLight::kKindDirectional);
  // oBox still holds the point light's box here, so the zero check proves that a refused call
  // clears it.
  EXPECT_FALSE(BoxOf(oBox));
  EXPECT_TRUE(oBox.IsZero());
}

// A change of kind is told to nothing: the hook does nothing, whether called or not.
TEST_F(ObjectLightAttributesTest, OnTypeChangedChangesNothing) {
  pLight->SetType(GFXLight::kKindDirectional);
  pLight->SetColor(GFXColor(0x10203040u));
  pLight->SetActive(true);
  pLight->SetComplexSquareAttenuation(0.75f);
  pLight->OnTypeChanged();
  EXPECT_EQ(pLight->GetType(), GFXLight::kKindDirectional);
  EXPECT_EQ(pLight->GetColor().GetValue(), 0x10203040u);
  // The whole flag word is compared, so a stray flag set by default or by the hook would also
  // fail.
  EXPECT_EQ(pLight->GetFlags(), ObjectLightAttributes::kFlagActive);
  EXPECT_FLOAT_EQ(pLight->GetComplexSquareAttenuation(), 0.75f);
}

TEST_F(ObjectLightAttributesTest, OnlyOneOfParentOnlyAndGroupOnly) {
  pLight->AffectParentOnly();
  // The later call wins: choosing the group has to clear the parent choice made just before.
  pLight->AffectGroupOnly();
  EXPECT_FALSE(pLight->DoAffectParentOnly());
  EXPECT_TRUE(pLight->DoAffectGroupOnly());
  EXPECT_FALSE(pLight->DoAffectAllObjects());
  pLight->AffectAllObjects();
  EXPECT_TRUE(pLight->DoAffectAllObjects());
  pLight->AffectTerrain(false);
  // Skipping terrain is the flag and affecting it is its absence. Equality with this one flag also
  // shows that AffectAllObjects cleared the other two choices.
  EXPECT_EQ(pLight->GetFlags(), ObjectLightAttributes::kFlagSkipsTerrain);
}

TEST_F(ObjectLightAttributesTest, RecordAcrossVersions) {
  // The colour's low byte comes first, so 40 30 20 10 reads back as 0x10203040.
  std::string const sHead = U32(1) + std::string{char(0x40), char(0x30), char(0x20), char(0x10)};
  std::string const sFactors = F32(2.0f) + F32(0.5f);
  // At version 17 the stored 0x21 loses 0x20, complex attenuation, and gains 0x4, active, giving
  // 0x5. At 23 the 0x20 is dropped and nothing is added. At 24 it stays, and two factors follow
  // the flags.
  struct {
    unsigned char iVersion;
    std::string sRecord;
    unsigned int iFlags;
    float fLinear;
  } const aCases[] = {
      // Before 18 every light is active, before 24 none has complex attenuation, whatever is stored.
      {17, sHead + U32(0x21), 0x5, 1.0f},
      {23, sHead + U32(0x20), 0x0, 1.0f},
      {24, sHead + U32(0x24) + sFactors, 0x24, 2.0f},
      {42, sHead + U32(0x4), 0x4, 1.0f},
  };
  for (auto const& c : aCases) {
    SCOPED_TRACE(int(c.iVersion));
    ObjectLightAttributes* pLoaded = MakeObject(Object::kTypeLight)->GetLightAttributes();
    File oFile = FileOf(c.sRecord);
    EXPECT_TRUE(pLoaded->Load(oFile, c.iVersion));
    // Reading must stop exactly at the record's end, which shows that factors are read only when
    // the version and the flag both call for them.
    EXPECT_EQ(oFile.GetOffset(), c.sRecord.size());
    EXPECT_EQ(pLoaded->GetFlags(), c.iFlags);
    EXPECT_EQ(pLoaded->GetType(), GFXLight::kKindPoint);
    EXPECT_EQ(pLoaded->GetColor().GetValue(), 0x10203040u) << "stored alpha, blue, green, red";
    EXPECT_FLOAT_EQ(pLoaded->GetComplexLinearAttenuation(), c.fLinear);
    File oSaved;
    ASSERT_TRUE(pLoaded->Save(oSaved));
    File oAgain = FileOf(BytesOf(oSaved));
    ObjectLightAttributes* pReloaded = MakeObject(Object::kTypeLight)->GetLightAttributes();
    // Saved bytes are read as version 42 whatever version they were loaded from, so adjustments
    // made for old records must survive in the new form.
    pReloaded->Load(oAgain, 42);
    EXPECT_EQ(oAgain.GetOffset(), oAgain.GetLength());
    EXPECT_EQ(pReloaded->GetFlags(), pLoaded->GetFlags());
    EXPECT_FLOAT_EQ(pReloaded->GetComplexSquareAttenuation(), pLoaded->GetComplexSquareAttenuation());
  }

  // Saving a dynamic light drops its complex attenuation in memory too; a static one its shadows.
  pLight->SetDynamic(true);
  pLight->SetUseComplexAttenuation(true);
  File oDynamic;
  ASSERT_TRUE(pLight->Save(oDynamic));
  EXPECT_FALSE(pLight->UseComplexAttenuation());
  // Kind, colour and flags take four bytes each; the two factors would make it 20.
  EXPECT_EQ(oDynamic.GetLength(), 12u) << "no attenuation factors";
  pLight->SetDynamic(false);
  pLight->ProjectDynamicShadows(true);
  File oStatic;
  ASSERT_TRUE(pLight->Save(oStatic));
  EXPECT_FALSE(pLight->DoProjectDynamicShadows());

  // A cut record reads as zeros past its end.
  File oCut = FileOf(sHead.substr(0, 6));
  // Six bytes hold the kind and half the colour, so the flags lie wholly past the end. Load still
  // returns true, and only the file tells that the record was short.
  EXPECT_TRUE(pLight->Load(oCut, 42));
  EXPECT_TRUE(oCut.HasReadPastEnd());
  EXPECT_EQ(pLight->GetFlags(), 0u);
}

TEST_F(ObjectLightAttributesTest, CopyTakesEverythingButTheBaseRange) {
  Object* pSource = MakeObject(Object::kTypeLight);
  ObjectLightAttributes* pOther = pSource->GetLightAttributes();
  pOther->SetType(GFXLight::kKindDirectional);
  pOther->SetColor(GFXColor(0x11223344u));
  pOther->SetActive(true);
  pOther->SetComplexSquareAttenuation(0.9f);
  // Copy takes the source object, not its attribute.
  ASSERT_TRUE(pLight->Copy(pSource));
  EXPECT_EQ(pLight->GetType(), GFXLight::kKindDirectional);
  EXPECT_EQ(pLight->GetColor().GetValue(), 0x11223344u);
  EXPECT_TRUE(pLight->IsActive());
  EXPECT_FLOAT_EQ(pLight->GetComplexSquareAttenuation(), 0.9f);
}

}  // namespace
}  // namespace Veldra::EngineCore
