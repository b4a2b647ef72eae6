// The shape attribute: its box from mesh and curves in scene space, its ray search, the resources it
// lists, copies, an instance reset, and its record across versions.

#include "HighLevel/Object/ObjectShapeAttributes.h"

#include <gtest/gtest.h>

#include "HighLevel/Object/ObjectAttributesTesting.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Ray3.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXVertexBuffer.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;

// Each coordinate is checked by itself, so a failure names the axis. The tolerance leaves room for
// rounding in the transforms.
void ExpectNear(Vector3 const& got, Vector3 const& expected) {
  EXPECT_NEAR(got.x, expected.x, 1e-4f);
  EXPECT_NEAR(got.y, expected.y, 1e-4f);
  EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

class ObjectShapeAttributesTest : public ObjectTesting::ObjectAttributesTest {
protected:
  void SetUp() override {
    ObjectAttributesTest::SetUp();
    pObject = MakeObject(Object::kTypeShape);
    pShape = pObject->GetShapeAttributes();
    ASSERT_NE(pShape, nullptr);
    // Two unit quads in the XY plane, one over the other: every ray through one hits both.
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    pMesh = static_cast<GFXMesh*>(pFactory->CreatePersistantResource(Resource::kTypeMesh, "Quads"));
    // Called twice on the same mesh, which gives it two subsets; the tests rely on there being a
    // subset 1.
    ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateQuad(pMesh));
    ASSERT_TRUE(GFXMeshGenerator::GetInstance()->GenerateQuad(pMesh));
    // Done after both quads are in, since the shape's box and the ray search build on the mesh.
    pMesh->ComputeBoundingVolumes();
    pMaterial = static_cast<GFXMaterial*>(pFactory->CreatePersistantResource(Resource::kTypeMaterial, "Paint"));
  }
  void TearDown() override {
    pMaterial->Release();
    pMesh->Release();
    ObjectAttributesTest::TearDown();
  }

  Object* pObject = nullptr;
  ObjectShapeAttributes* pShape = nullptr;
  GFXMesh* pMesh = nullptr;
  GFXMaterial* pMaterial = nullptr;
};

TEST_F(ObjectShapeAttributesTest, BoxOfTheMeshAndTheCurvesInSceneSpace) {
  Box oBox(Vector3(1.0f), Vector3(2.0f));
  EXPECT_FALSE(pShape->ComputeBoundingBox(oBox)) << "neither mesh nor curves";
  // A failed call sets the caller's box to zero here; it does not keep the 1 to 2 it came with.
  EXPECT_TRUE(oBox.IsZero());

  // Curves alone, at negative coordinates: their box exactly, moved with the object.
  pObject->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, 10.0f), Transform::kSpaceParent);
  GFXCurve* pCurve = pShape->AddCurve();
  ASSERT_NE(pCurve, nullptr);
  pCurve->AddPoint(Vector3(-3.0f, -2.0f, -1.0f));
  pCurve->AddPoint(Vector3(-2.0f, -1.5f, -4.0f));
  // A curve with a single point still widens the box: it is the one that reaches x -5.
  pShape->AddCurve()->AddPoint(Vector3(-5.0f, -1.0f, -2.0f));
  EXPECT_TRUE(pShape->HasCurves());
  ASSERT_TRUE(pShape->ComputeBoundingBox(oBox));
  // The points span -4 to -1 along z, and the object stands at z 10, hence 6 to 9. With no
  // coordinate above 0 in x and y, a box that wrongly started at the origin would show a maximum
  // of 0.
  ExpectNear(oBox.GetMin(), Vector3(-5.0f, -2.0f, 6.0f));
  ExpectNear(oBox.GetMax(), Vector3(-2.0f, -1.0f, 9.0f));
  // The second curve moves down to index 0, so the same call further down removes it as well.
  pShape->RemoveCurveAt(0);
  EXPECT_EQ(pShape->GetCurveCount(), 1u);
  EXPECT_TRUE(pShape->GetCurveAt(0)->GetPointAt(0) == Vector3(-5.0f, -1.0f, -2.0f));

  // The mesh's corners are turned and scaled: a quarter turn about z lays the quad's x along y.
  pShape->RemoveCurveAt(0);
  // With the curves gone, what follows measures the mesh alone.
  ASSERT_TRUE(pShape->CreateMeshInstance(pMesh));
  pObject->GetTransform().SetScale(Vector3(4.0f, 2.0f, 1.0f));
  pObject->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(0.0f, 0.0f, 1.0f), 1.5707963f),
                                      Transform::kSpaceParent);
  ASSERT_TRUE(pShape->ComputeBoundingBox(oBox));
  Box const& oLocal = pMesh->GetBoundingBox();
  // The scale comes before the turn: the mesh's x is stretched by 4 and then laid along y. The
  // other way round, y would get the factor 2. The sizes are taken from the mesh's own box, so the
  // test does not depend on the generator's dimensions.
  EXPECT_NEAR(oBox.GetSizeY(), 4.0f * oLocal.GetSizeX(), 1e-4f);
  EXPECT_NEAR(oBox.GetSizeX(), 2.0f * oLocal.GetSizeY(), 1e-4f);
  EXPECT_NEAR(oBox.GetCenter().z, 10.0f, 1e-4f);
}

TEST_F(ObjectShapeAttributesTest, ARayFindsTheSubsetsWithSceneDistances) {
  ASSERT_TRUE(pShape->CreateMeshInstance(pMesh));
  unsigned int iSubset = 99;
  // Given by two points, from z 9 down to z -9. The x and y lie off the quad's middle.
  Ray3 const oRay(Vector3(0.1f, 0.3f, 9.0f), Vector3(0.1f, 0.3f, -9.0f));
  pObject->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, 1.0f), Transform::kSpaceParent);
  pObject->GetTransform().SetScale(Vector3(2.0f));
  // The move and the scale must have reached the world transform before the ray is tried against
  // the mesh.
  pObject->Update(true);

  // Filled side by side: the same index means the same hit in each of the three.
  Array<unsigned int> aSubsets, aTriangles;
  Array<float> aDistances;
  ASSERT_TRUE(pShape->SearchIntersectingMeshSubsets(oRay, aSubsets, &aDistances, &aTriangles));
  ASSERT_EQ(aSubsets.GetCount(), 2u);
  EXPECT_EQ(aDistances.GetCount(), 2u);
  // Distances are squared: 8 units from z 9 to z 1 give 64. Measured in the mesh's own frame,
  // where the scale of 2 is undone, it would be 4 * 4 = 16.
  EXPECT_NEAR(aDistances[0], 64.0f, 1e-3f) << "from z 9 to the quad at z 1, in scene units";
  float fDistance = 0.0f;
  unsigned int iTriangle = 99;
  ASSERT_TRUE(pShape->SearchNearestIntersectingMeshSubset(oRay, iSubset, &fDistance, &iTriangle));
  // Both quads are equally far, so a later hit replaces the best one only when it is nearer.
  EXPECT_EQ(iSubset, 0u) << "equal distances: the first found";
  EXPECT_NEAR(fDistance, 64.0f, 1e-3f);
  EXPECT_EQ(iTriangle, aTriangles[0]);

  // This ray passes beside both quads. The distance and the triangle may be left out by passing
  // null.
  EXPECT_FALSE(pShape->SearchNearestIntersectingMeshSubset(Ray3(Vector3(5.0f, 5.0f, 9.0f), Vector3(5.0f, 5.0f, -9.0f)),
                                                           iSubset, nullptr, nullptr));
  pShape->DestroyMeshInstance();
  // Without an instance there is no mesh to search, and the answer is simply false.
  EXPECT_FALSE(pShape->SearchIntersectingMeshSubsets(oRay, aSubsets, nullptr, nullptr));
}

TEST_F(ObjectShapeAttributesTest, ResourcesAndCopies) {
  ASSERT_TRUE(pShape->CreateMeshInstance(pMesh));
  // The material is set on the second subset and nothing on the first, so the list holds one mesh
  // and one material.
  pShape->GetMeshInstance()->SetMaterial(1, pMaterial);
  Array<ResourceRef> aFound;
  EXPECT_TRUE(pShape->SearchReferencedResources(Resource::kTypeAny, aFound, false, false));
  ASSERT_EQ(aFound.GetCount(), 2u);
  // The mesh is listed before the materials.
  EXPECT_TRUE(aFound[0] == ResourceRef(Resource::kTypeMesh, "Quads"));
  EXPECT_TRUE(aFound[1] == ResourceRef(Resource::kTypeMaterial, "Paint"));
  EXPECT_FALSE(pShape->SearchReferencedResources(Resource::kTypeAny, aFound, false, false)) << "listed already";

  // A copy gets its own instance on the same mesh; a source without one leaves the copy as it is.
  Object* pCopy = MakeObject(Object::kTypeShape);
  ASSERT_TRUE(pCopy->GetShapeAttributes()->Copy(pObject));
  GFXMeshInstance const* pCopied = pCopy->GetShapeAttributes()->GetMeshInstance();
  ASSERT_NE(pCopied, nullptr);
  // Sharing the source's instance would let a change to one object show on the other.
  EXPECT_NE(pCopied, pShape->GetMeshInstance());
  EXPECT_EQ(pCopied->GetMesh(), pMesh);
  EXPECT_EQ(pCopied->GetMaterial(1), pMaterial);
  Object* pEmpty = MakeObject(Object::kTypeShape);
  ASSERT_TRUE(pCopy->GetShapeAttributes()->Copy(pEmpty));
  // The same pointer as before: copying from a shape without an instance neither destroys nor
  // remakes the one already there.
  EXPECT_EQ(pCopy->GetShapeAttributes()->GetMeshInstance(), pCopied);
}

// A reset empties the instance and gives back what it held; the shape keeps the instance.
TEST_F(ObjectShapeAttributesTest, AResetInstanceHoldsNothing) {
  pShape->ResetMeshInstance();  // none yet: nothing to do
  EXPECT_EQ(pShape->GetMeshInstance(), nullptr);
  ASSERT_TRUE(pShape->CreateMeshInstance(pMesh));
  GFXMeshInstance* pInstance = pShape->GetMeshInstance();
  pInstance->SetMaterial(1, pMaterial);
  GFXVertexBuffer* pColors = nullptr;
  // The test holds one reference from this call and gives it back itself at the end.
  ASSERT_TRUE(GFXVertexBuffer::Create(GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kUsageStatic, 4, pColors));
  pInstance->SetColorVB(0, pColors);
  // Taken while the instance still holds the mesh and the material, so the reset must bring each
  // count down by exactly one.
  unsigned int const iMeshCount = pMesh->GetRefCount(), iMaterialCount = pMaterial->GetRefCount();

  pShape->ResetMeshInstance();
  EXPECT_EQ(pShape->GetMeshInstance(), pInstance);
  // The flag says that there is an instance, even an empty one; it is no sign of a mesh.
  EXPECT_TRUE(pShape->GetFlags() & ObjectShapeAttributes::kFlagHasMeshInstance);
  EXPECT_EQ(pShape->GetMesh(), nullptr);
  EXPECT_EQ(pInstance->GetMaterial(1), nullptr);
  EXPECT_FALSE(pInstance->HasColorVBs());
  EXPECT_EQ(pMesh->GetRefCount(), iMeshCount - 1);
  EXPECT_EQ(pMaterial->GetRefCount(), iMaterialCount - 1);
  // What is left is the test's own reference.
  EXPECT_EQ(pColors->GetRefCount(), 1u);
  pColors->Release();
  Box oBox;
  EXPECT_FALSE(pShape->ComputeBoundingBox(oBox)) << "no mesh to bound";
}

TEST_F(ObjectShapeAttributesTest, RecordAcrossVersions) {
  ASSERT_TRUE(pShape->CreateMeshInstance(pMesh));
  File oInstanceOnly;
  ASSERT_TRUE(pShape->Save(oInstanceOnly));
  // Saved before there are curves, the record is the flags byte and the instance. Without that
  // first byte, the rest can be put into records of other versions.
  std::string const sInstance = BytesOf(oInstanceOnly).substr(1);
  GFXCurve* pCurve = pShape->AddCurve();
  pCurve->SetType(Curve3::kCurveTypeBezier);
  pCurve->SetStartColor(GFXColor(0xFF000080u));
  pCurve->SetEndColor(GFXColor(0x00FF00FFu));
  pCurve->AddPoint(Vector3(1.0f, 2.0f, 3.0f));
  pCurve->AddPoint(Vector3(-4.0f, 5.0f, -6.0f));
  // A curve without points, to show that it is kept and comes back empty instead of being dropped.
  pShape->AddCurve();
  File oSaved;
  ASSERT_TRUE(pShape->Save(oSaved));
  std::string const sRecord = BytesOf(oSaved);
  ASSERT_FALSE(sRecord.empty());
  // 0x2 for the instance and 0x4 for the curves.
  EXPECT_EQ(sRecord[0], char(0x6));
  EXPECT_EQ(sRecord.substr(1, sInstance.size()), sInstance) << "the curves follow the instance";

  // The cases cover the two ways flags and content can part: the flag for curves may be set with
  // no curves behind it, and a version 28 record has no flags byte, so the flag 0x2 has to come
  // from the load itself.
  struct {
    unsigned char iVersion;
    std::string sRecord;
    bool bInstance;
    unsigned char iFlags;
    unsigned int iCurves;
  } const aCases[] = {
      {42, "", false, 0x0, 0},                     // an empty section changes nothing
      {42, std::string(1, char(0x0)), false, 0x0, 0},
      {42, sRecord, true, 0x6, 2},                 // saved with curves: they come back
      {42, char(0x6) + sInstance, true, 0x6, 0},   // written before curves were kept: the flag alone
      {28, sInstance, true, 0x2, 0},               // before 29 an instance always follows, no flags byte
  };
  for (auto const& c : aCases) {
    SCOPED_TRACE(testing::Message() << int(c.iVersion) << " of " << c.sRecord.size() << " bytes");
    ObjectShapeAttributes* pLoaded = MakeObject(Object::kTypeShape)->GetShapeAttributes();
    File oFile = FileOf(c.sRecord);
    EXPECT_TRUE(pLoaded->Load(oFile, c.iVersion));
    // Also holds for the record whose flag promises curves: the load ends at the last byte and
    // does not report an error.
    EXPECT_EQ(oFile.GetOffset(), c.sRecord.size());
    EXPECT_EQ(pLoaded->GetFlags(), c.iFlags);
    EXPECT_EQ(pLoaded->GetCurveCount(), c.iCurves);
    EXPECT_EQ(pLoaded->GetMesh(), c.bInstance ? pMesh : nullptr);
    // The checks below are for the full record, the one case with two curves.
    if (c.iCurves != 2) continue;
    GFXCurve const* pBack = pLoaded->GetCurveAt(0);
    EXPECT_EQ(pBack->GetType(), Curve3::kCurveTypeBezier);
    EXPECT_EQ(pBack->GetStartColor().GetValue(), 0xFF000080u);
    EXPECT_EQ(pBack->GetEndColor().GetValue(), 0x00FF00FFu);
    ASSERT_EQ(pBack->GetPointCount(), 2u);
    EXPECT_TRUE(pBack->GetPointAt(1) == Vector3(-4.0f, 5.0f, -6.0f));
    // The smallest of each coordinate over (1, 2, 3) and (-4, 5, -6). It equals neither point, so
    // a box made from one of them alone would fail.
    EXPECT_TRUE(pBack->GetBoundingBox().GetMin() == Vector3(-4.0f, 2.0f, -6.0f)) << "the box is made again";
    EXPECT_EQ(pLoaded->GetCurveAt(1)->GetPointCount(), 0u);
  }

  // Saving without curves clears their flag; without an instance, the instance flag.
  ObjectShapeAttributes* pReloaded = aObjects.back()->GetShapeAttributes();
  File oAgain;
  ASSERT_TRUE(pReloaded->Save(oAgain));
  EXPECT_EQ(BytesOf(oAgain)[0], char(0x2));
  pReloaded->DestroyMeshInstance();
  File oBare;
  ASSERT_TRUE(pReloaded->Save(oBare));
  // With no instance and no curves, the whole record is one zero byte.
  EXPECT_EQ(BytesOf(oBare), std::string(1, char(0x0)));
  // Holds for the loads above together, the empty section included.
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load mesh instance data"), 0);

  // A curve section that claims more curves and points than it holds loads what it holds.
  std::string sDamaged = sRecord;
  // The curve count sits four bytes into what follows the instance; the 1 is for the flags byte.
  std::size_t const iCountAt = 1 + sInstance.size() + 4;
  // Lowest byte first this reads 0x7FFFFFFF, over two thousand million curves, with two actually
  // there.
  sDamaged.replace(iCountAt, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  ObjectShapeAttributes* pDamaged = MakeObject(Object::kTypeShape)->GetShapeAttributes();
  File oDamaged = FileOf(sDamaged);
  // The load succeeds with the two curves that are there; the stored count must not be taken at
  // its word.
  EXPECT_TRUE(pDamaged->Load(oDamaged, 42));
  EXPECT_EQ(pDamaged->GetCurveCount(), 2u);
}

}  // namespace
}  // namespace Veldra::EngineCore
