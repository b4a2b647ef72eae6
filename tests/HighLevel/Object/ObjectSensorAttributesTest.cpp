// Sensor attributes: new sensors, the record (active on load, old versions' names, damaged counts),
// copies, the world sphere and the scene box under scale and rotation, and the owner's cylinder.

#include <gtest/gtest.h>

#include <cstring>

#include "HighLevel/Object/ObjectAttributesTesting.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "LowLevel/Core/Quaternion.h"

namespace Veldra::EngineCore {
namespace {

using S = ObjectSensorAttributes;

class ObjectSensorAttributesTest : public ObjectTesting::ObjectAttributesTest {
protected:
  // A null result would crash the tests at their first use, so the kind is checked here, where the
  // object is made.
  S* MakeSensors() {
    Object* p = MakeObject(Object::kTypeSensor);
    EXPECT_TRUE(p->IsKindOf(Object::kTypeSensor));
    return p->GetSensorAttributes();
  }
};

// Little-endian bytes of the record.
struct Bytes {
  std::string s;
  // Each writer returns the object itself, so a whole record can be written as one chained
  // expression in file order.
  Bytes& U8(unsigned char v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& U32(unsigned int v) {
    // The lowest byte goes out first, whatever the byte order of the machine: 0x01020304 becomes
    // 04 03 02 01.
    for (int i = 0; i < 4; ++i) U8(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
  Bytes& F32(float f) {
    unsigned int v;
    // Copies the bit pattern; a cast would convert the number instead. 1.0f is 0x3F800000 and is
    // stored as 00 00 80 3F.
    std::memcpy(&v, &f, 4);
    return U32(v);
  }
  // A four-byte length, then the characters without a terminator: "bb" takes six bytes, 02 00 00
  // 00 62 62.
  Bytes& Str(char const* p) {
    U32(static_cast<unsigned int>(std::strlen(p)));
    s += p;
    return *this;
  }
  // One stored sensor, 32 bytes long: four single bytes, then seven floats with the radius last.
  // Old versions put names after it, which the caller adds with Str.
  Bytes& Entry(unsigned char iFlags, unsigned char iID, unsigned char iShape, float fRadius) {
    U8(iFlags).U8(iID).U8(2).U8(iShape);
    for (int i = 0; i < 3; ++i) F32(-1.0f);
    for (int i = 0; i < 3; ++i) F32(1.0f);
    return F32(fRadius);
  }
};

TEST_F(ObjectSensorAttributesTest, ANewSensorIsAnActiveUnitSphereAtTheOrigin) {
  S* p = MakeSensors();
  // Starts at a value that cannot be right, so the check below proves that CreateSensor wrote the
  // index.
  unsigned int iIndex = 99;
  ASSERT_TRUE(p->CreateSensor(iIndex));
  EXPECT_EQ(iIndex, 0u);
  EXPECT_TRUE(p->IsSensorActiveAt(0));
  EXPECT_EQ(p->GetSensorIDAt(0), 0);
  EXPECT_EQ(p->GetSensorTypeAt(0), S::kTypeDetectable);
  EXPECT_EQ(p->GetSensorShapeTypeAt(0), S::kShapeSphere);
  EXPECT_EQ(p->GetSensorLocalSphereAt(0).GetRadius(), 1.0f);
  EXPECT_TRUE(p->GetSensorLocalBoxAt(0).IsZero());
  // The object's box follows its sensors.
  Box const& oBox = p->GetObject()->GetBoundingBox();
  EXPECT_TRUE(oBox.GetMin().IsEqualTo(Vector3(-1.0f), 1e-6f));
  EXPECT_TRUE(oBox.GetMax().IsEqualTo(Vector3(1.0f), 1e-6f));
  // Past the end nothing goes.
  p->DestroySensorAt(5);
  EXPECT_EQ(p->GetSensorCount(), 1u);
}

TEST_F(ObjectSensorAttributesTest, SavedInactiveLoadsActiveCopiedInactiveStaysInactive) {
  S* p = MakeSensors();
  unsigned int i = 0;
  ASSERT_TRUE(p->CreateSensor(i));
  // Two sensors, so that the changes made to sensor 1 can be told from the defaults kept by sensor
  // 0.
  ASSERT_TRUE(p->CreateSensor(i));
  p->SetSensorIDAt(1, 9);
  p->SetSensorShapeTypeAt(1, S::kShapeBox);
  p->SetSensorLocalBoxAt(1, Box(Vector3(-1.0f, -2.0f, -3.0f), Vector3(1.0f, 2.0f, 3.0f)));
  // Loading and copying part ways here: the load below must bring this sensor back active, while
  // the copy keeps it inactive.
  p->SetSensorActiveAt(1, false);
  File oSaved;
  ASSERT_TRUE(p->Save(oSaved));
  // The saved bytes go into a file of their own, which is read from the start.
  File oIn = FileOf(BytesOf(oSaved));
  S* pLoaded = MakeSensors();
  ASSERT_TRUE(pLoaded->Load(oIn, Object::kFileVersion));
  EXPECT_FALSE(oIn.HasReadPastEnd());
  // An assertion that stops the test, since the lines below read index 1.
  ASSERT_EQ(pLoaded->GetSensorCount(), 2u);
  EXPECT_TRUE(pLoaded->IsSensorActiveAt(1));
  EXPECT_EQ(pLoaded->GetSensorIDAt(1), 9);
  EXPECT_EQ(pLoaded->GetSensorShapeTypeAt(1), S::kShapeBox);
  EXPECT_TRUE(pLoaded->GetSensorLocalBoxAt(1).GetMax().IsEqualTo(Vector3(1.0f, 2.0f, 3.0f), 1e-6f));

  // The target is made with type 0, so the copy itself has to give it sensor attributes.
  Object* pCopy = MakeObject(0);
  ASSERT_TRUE(pCopy->Copy(p->GetObject(), false));
  ASSERT_NE(pCopy->GetSensorAttributes(), nullptr);
  EXPECT_FALSE(pCopy->GetSensorAttributes()->IsSensorActiveAt(1));
}

TEST_F(ObjectSensorAttributesTest, OldRecordsNameTheirSensorsAndDamagedCountsStopAtTheData) {
  // A record, the version to read it as, and the number of sensors that must come out of it.
  struct Case {
    char const* pWhat;
    unsigned char iVersion;
    Bytes oRecord;
    unsigned int iCount;
  };
  // In the old versions the names must be read past, or the next entry would start inside a
  // string. In the damaged records a whole entry counts and the rest is dropped: the huge count
  // has 32 bytes behind it, which make one sensor, and the cut entry ends after two of its 32
  // bytes.
  Case aCases[] = {
      {"version 15: one name each", 15, Bytes().U32(2).Entry(0, 1, 1, 2.0f).Str("a").Entry(0, 2, 2, 3.0f).Str("bb"), 2},
      {"version 12: two names each", 12, Bytes().U32(1).Entry(0, 1, 1, 2.0f).Str("a").Str("b"), 1},
      {"a count past the data", 42, Bytes().U32(0xFFFFFFF0u).Entry(0, 1, 1, 2.0f), 1},
      {"a cut entry", 42, Bytes().U32(2).Entry(0, 1, 1, 2.0f).U8(0).U8(5), 1},
  };
  for (Case const& c : aCases) {
    File oIn = FileOf(c.oRecord.s);
    S* p = MakeSensors();
    // The damaged records also load with success; the damage shows in the number of sensors alone.
    EXPECT_TRUE(p->Load(oIn, c.iVersion)) << c.pWhat;
    ASSERT_EQ(p->GetSensorCount(), c.iCount) << c.pWhat;
    EXPECT_EQ(p->GetSensorIDAt(0), 1) << c.pWhat;
    // Each entry above is written with flags 0, yet its sensor comes back active.
    EXPECT_TRUE(p->IsSensorActiveAt(0)) << c.pWhat;
    EXPECT_EQ(p->GetSensorLocalSphereAt(0).GetRadius(), 2.0f) << c.pWhat;
    // The second entry is reached by way of the first one's name. A radius of 3 shows that "a" was
    // read past to the byte.
    if (c.iCount == 2) EXPECT_EQ(p->GetSensorLocalSphereAt(1).GetRadius(), 3.0f) << c.pWhat;
  }
}

TEST_F(ObjectSensorAttributesTest, ScaleAndRotationReachTheWorldSphereAndTheSceneBox) {
  S* p = MakeSensors();
  Object* pObject = p->GetObject();
  unsigned int i = 0;
  ASSERT_TRUE(p->CreateSensor(i));
  ASSERT_TRUE(p->CreateSensor(i));
  p->SetSensorLocalSphereAt(0, Sphere(Vector3(1.0f, 0.0f, 0.0f), 1.5f));
  p->SetSensorShapeTypeAt(1, S::kShapeBox);
  p->SetSensorLocalBoxAt(1, Box(Vector3(-1.0f, -2.0f, -3.0f), Vector3(1.0f, 2.0f, 3.0f)));
  Transform& t = pObject->GetTransform();
  t.SetTranslation(Vector3(5.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  t.SetScale(Vector3(2.0f));
  // Brings the world transform up to date before the sphere is asked for in world space.
  pObject->Update(true);
  Sphere const oSphere = p->GetSensorSphereAt(0);
  EXPECT_EQ(oSphere.GetRadius(), 3.0f) << "scale 2 doubles the radius";
  // The centre is scaled and then moved: 1 * 2 + 5 = 7.
  EXPECT_TRUE(oSphere.GetCenter().IsEqualTo(Vector3(7.0f, 0.0f, 0.0f), 1e-5f));
  // This box stays in the object's frame. It takes the scale, (1, 2, 3) * 2 = (2, 4, 6), but not
  // the move of 5 along x.
  Box const oScaled = p->GetSensorLocalBoxScaledAt(1);
  EXPECT_TRUE(oScaled.GetMax().IsEqualTo(Vector3(2.0f, 4.0f, 6.0f), 1e-6f));

  // A quarter turn about Y: the scaled box's x and z extents swap in the scene.
  Quaternion q;
  q.SetAxisAngle(Vector3(0.0f, 1.0f, 0.0f), 1.5707964f);
  t.SetRotation(q, Transform::kSpaceParent);
  pObject->Update(true);
  // Left in, the sphere would spoil the numbers below: its centre has turned to 2 along z from the
  // object and its radius is 3, so it would reach 5 where the box reaches 2.
  p->SetSensorShapeTypeAt(0, 0);  // no shape: it gives no box
  Box const& oBox = pObject->GetBoundingBox();
  // Half extents (2, 4, 6) become (6, 4, 2) after the turn, which makes the size (12, 8, 4).
  EXPECT_TRUE(oBox.GetSize().IsEqualTo(Vector3(12.0f, 8.0f, 4.0f), 1e-4f));
  EXPECT_TRUE(oBox.GetCenter().IsEqualTo(Vector3(5.0f, 0.0f, 0.0f), 1e-4f));

  p->SetSensorShapeTypeAt(1, 0);
  Box oUntouched(Vector3(1.0f), Vector3(2.0f));
  // With no shape left there is nothing to bound: the call says so and must not write to the
  // caller's box.
  EXPECT_FALSE(p->ComputeBoundingBox(oUntouched));
  EXPECT_EQ(oUntouched.GetMin().x, 1.0f);
}

// The cylinder is the owner's, in its parent's frame: a group moved away does not move it, and every
// index, a sensor's or not, answers the same.
TEST_F(ObjectSensorAttributesTest, TheCylinderFollowsTheOwnerInItsParentsFrame) {
  Object* pGroup = MakeObject(Object::kTypeGroup);
  pGroup->GetTransform().SetTranslation(Vector3(0.0f, 10.0f, 0.0f), Transform::kSpaceGlobal);
  S* p = MakeSensors();
  Object* pObject = p->GetObject();
  // Attached before the object's own transform is set, so the translation below is measured from
  // the group.
  Attach(pGroup, pObject);
  Transform& t = pObject->GetTransform();
  t.SetTranslation(Vector3(5.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  t.SetScale(Vector3(3.0f, 1.0f, 4.0f));
  Quaternion q;
  q.SetAxisAngle(Vector3(0.0f, 1.0f, 0.0f), 1.5707964f);  // z turns to -x
  t.SetRotation(q, Transform::kSpaceParent);
  pGroup->Update(true);
  unsigned int i = 0;
  ASSERT_TRUE(p->CreateSensor(i));
  // 0 is the one sensor there is; 7 names none.
  for (unsigned int iIndex : {0u, 7u}) {
    SCOPED_TRACE(iIndex);
    Cylinder const o = p->GetSensorCylinderAt(iIndex);
    // The cylinder is centred on (5, 0, 0) and 4 long, the z scale, so its ends lie 2 to either
    // side. With z turned to -x, the first bound is the -z end at 7 and the second the +z end at
    // 3. The group's 10 along y must not appear.
    EXPECT_TRUE(o.GetBound1().IsEqualTo(Vector3(7.0f, 0.0f, 0.0f), 1e-5f));
    EXPECT_TRUE(o.GetBound2().IsEqualTo(Vector3(3.0f, 0.0f, 0.0f), 1e-5f));
    // The radius is the x scale.
    EXPECT_EQ(o.GetRadius(), 3.0f);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
