// The camera attribute: its projection and view numbers, screen sizes of volumes and objects, depth
// values, clamped settings and its record across versions.

#include "HighLevel/Object/ObjectCameraAttributes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "HighLevel/Object/ObjectAttributesTesting.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::CountOf;
using KernelTesting::gWarnings;
using Testing::F32;
using Testing::Str;

// Adds one camera object to the base fixture and keeps pointers to it and to its attributes. Tests
// that need more objects call MakeObject, which also lists them for release.
class ObjectCameraAttributesTest : public ObjectTesting::ObjectAttributesTest {
protected:
  // The base SetUp has to run first, because MakeObject asks the started kernel for its object
  // factory. If the camera attributes are missing, the fatal assert keeps the test body from
  // running on a null pointer.
  void SetUp() override {
    ObjectAttributesTest::SetUp();
    pObject = MakeObject(Object::kTypeCamera);
    pCamera = pObject->GetCameraAttributes();
    ASSERT_NE(pCamera, nullptr);
  }
  // Borrowed: aObjects holds it as well and TearDown releases it, so a test must not.
  Object* pObject = nullptr;
  ObjectCameraAttributes* pCamera = nullptr;
};

// ComputeMatrices takes height over width, 0.75 for a 4:3 viewport, and the display's turn in
// degrees. The default field of view is half the vertical angle: 0.38397244 radians is 22 degrees,
// so top is 0.1 * 0.404 = 0.0404 and right 0.0404 / 0.75 = 0.0539.
TEST_F(ObjectCameraAttributesTest, ProjectionAtAFourToThreeViewport) {
  pCamera->ComputeMatrices(0.75f, 0);
  // The projection's diagonal is near / extent: top 0.1 tan(22 degrees), right top / 0.75.
  float const fTop = pCamera->GetClipMin() / pCamera->GetProjMatrix()[5];
  float const fRight = pCamera->GetClipMin() / pCamera->GetProjMatrix()[0];
  EXPECT_NEAR(fTop, 0.0404f, 0.00005f);
  EXPECT_NEAR(fRight, 0.0539f, 0.00005f);
  // The coefficient is the height of the view at distance 1, here about 0.808. Multiplied by a
  // distance it gives the view's height there, which the screen size test below relies on.
  EXPECT_FLOAT_EQ(pCamera->GetCoef2dTo3d(), 2.0f * std::tan(0.38397244f));

  // A quarter turn of the display swaps the ratio and turns the image; a half turn mirrors both axes.
  Vector3 const vPoint(0.3f, 0.2f, -5.0f);
  Vector3 vStraight, vHalfTurn, vQuarterTurn;
  pCamera->ProjectPoint(vStraight, vPoint);
  pCamera->ComputeMatrices(0.75f, 180);
  pCamera->ProjectPoint(vHalfTurn, vPoint);
  EXPECT_NEAR(vHalfTurn.x, -vStraight.x, 1e-5f);
  EXPECT_NEAR(vHalfTurn.y, -vStraight.y, 1e-5f);
  pCamera->ComputeMatrices(0.75f, 90);
  // A quarter turn moves the horizontal scale off the diagonal, so the length of elements 0 and 1
  // recovers it wherever it lies. With the ratio swapped to 1 / 0.75, right becomes 0.0404 * 0.75
  // = 0.0303.
  EXPECT_NEAR(pCamera->GetClipMin() / std::hypot(pCamera->GetProjMatrix()[0], pCamera->GetProjMatrix()[1]),
              fTop / (1.0f / 0.75f), 0.00005f);
  pCamera->ProjectPoint(vQuarterTurn, vPoint);
  // The vertical angle is unchanged, so the old y, 0.2 / (5 * 0.404) = 0.099, turns up on the x
  // axis. Comparing magnitudes leaves the direction of the turn open.
  EXPECT_NEAR(std::fabs(vQuarterTurn.x), std::fabs(vStraight.y), 1e-4f);
}

TEST_F(ObjectCameraAttributesTest, ViewFollowsTheObjectAndATileShowsPartOfTheView) {
  // A camera turned and placed through a parent still sees the point ahead of it in the centre.
  Object* pParent = MakeObject(Object::kTypeGroup);
  pParent->GetTransform().SetTranslation(Vector3(2.0f, 0.0f, 0.0f), Transform::kSpaceParent);
  pParent->GetTransform().SetRotation(Quaternion().SetAxisAngle(Vector3(0.0f, 1.0f, 0.0f), 0.6f),
                                      Transform::kSpaceParent);
  Attach(pParent, pObject);
  pObject->GetTransform().SetTranslation(Vector3(0.0f, 1.0f, 3.0f), Transform::kSpaceParent);
  // A tilt in local space on top of the parent's turn and offset: a view matrix built from the
  // camera's own parent-relative values alone would miss the centre.
  pObject->GetTransform().Rotate(Vector3(1.0f, 0.0f, 0.0f), 0.3f, Transform::kSpaceLocal);
  pCamera->ComputeMatrices(1.0f, 0);
  Transform const& oPlace = pObject->GetTransform();
  // Seven units along the global viewing direction, which must project to (0, 0) whatever the
  // placement is.
  Vector3 const vAhead =
      oPlace.GetTranslation(Transform::kSpaceGlobal) + oPlace.GetDirection(Transform::kSpaceGlobal) * 7.0f;
  Vector3 vOnScreen;
  pCamera->ProjectPoint(vOnScreen, vAhead);
  EXPECT_NEAR(vOnScreen.x, 0.0f, 1e-4f);
  EXPECT_NEAR(vOnScreen.y, 0.0f, 1e-4f);
  EXPECT_TRUE(pCamera->GetFrustum().IsInside(vAhead));
  Vector3 vBack;
  pCamera->UnProjectPoint(vBack, vOnScreen);
  // The tolerance is wider than for the projection: with the near plane at 0.1, a point 7 away has
  // a depth crowded towards the far end, where float rounding costs more on the way back.
  EXPECT_NEAR(vBack.DistTo(vAhead), 0.0f, 1e-2f);

  // The left half of the full view fills the whole viewport: x in [-1, 0] goes to [-1, 1].
  Vector3 const vLeft = vAhead + oPlace.GetXAxis(Transform::kSpaceGlobal) * -1.0f;
  Vector3 vFull;
  pCamera->ProjectPoint(vFull, vLeft);
  // The tile applies at the next ComputeMatrices. The point one unit to the left lies at x = -1 /
  // (7 * 0.404) = -0.354 in the full view and at 2 * -0.354 + 1 = 0.293 in the tile; y stays, as
  // the tile has the full height.
  pCamera->SetTileMax(Vector2(0.5f, 1.0f));
  pCamera->ComputeMatrices(1.0f, 0);
  Vector3 vTile;
  pCamera->ProjectPoint(vTile, vLeft);
  EXPECT_LT(vFull.x, 0.0f);
  EXPECT_NEAR(vTile.x, 2.0f * vFull.x + 1.0f, 1e-4f);
  EXPECT_NEAR(vTile.y, vFull.y, 1e-4f);
}

TEST_F(ObjectCameraAttributesTest, ScreenSizesAndDepthValues) {
  pCamera->ComputeMatrices(1.0f, 0);
  // Objects without extent of their own are bounded by the unit cube around their place.
  auto fPlaced = [this](Vector3 const& vAt) {
    Object* p = MakeObject(0);
    p->GetTransform().SetTranslation(vAt, Transform::kSpaceParent);
    p->Update(false);
    return p;
  };
  Object const* pAtTen = fPlaced(Vector3(0.0f, 0.0f, -10.0f));
  Object const* pAtCamera = fPlaced(Vector3(0.0f));
  // The view is 10 * 0.808 = 8.08 high at distance 10, the measure the sizes below are fractions
  // of.
  float const fViewAtTen = 10.0f * 2.0f * std::tan(0.38397244f);
  // The sphere's diameter gives 2 / 8.08 = 0.2475 and the unit cube's diagonal 1.732 / 8.08 =
  // 0.214. A box 10 wide exceeds the view and stops at 1. At distance 0, where there is nothing to
  // divide by, the size is 0, as it is for a null object; the cast there picks the overload taking
  // an object.
  struct {
    char const* sName;
    float fSize, fExpected;
  } const aCases[] = {
      {"sphere of radius 1 at 10", pCamera->ComputeScreenSize(Sphere(Vector3(0.0f, 0.0f, -10.0f), 1.0f)), 0.2475f},
      {"sphere at the camera", pCamera->ComputeScreenSize(Sphere(Vector3(0.0f), 1.0f)), 0.0f},
      {"box wider than the view",
       pCamera->ComputeScreenSize(Box(Vector3(-5.0f, -5.0f, -12.0f), Vector3(5.0f, 5.0f, -8.0f))), 1.0f},
      {"object at 10: its box's diagonal", pCamera->ComputeScreenSize(pAtTen), std::sqrt(3.0f) / fViewAtTen},
      {"object at the camera", pCamera->ComputeScreenSize(pAtCamera), 0.0f},
      {"no object", pCamera->ComputeScreenSize(static_cast<Object const*>(nullptr)), 0.0f},
  };
  for (auto const& c : aCases) EXPECT_NEAR(c.fSize, c.fExpected, 0.0001f) << c.sName;

  // No ComputeMatrices follows, so the depth conversions must work from the clip distances as they
  // are set now.
  pCamera->SetClipMin(1.0f);
  pCamera->SetClipMax(100.0f);
  EXPECT_NEAR(pCamera->ComputeDepthBufferValue(1.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(pCamera->ComputeDepthBufferValue(100.0f), 1.0f, 1e-6f);
  // Depth is not linear in distance: near * far / (far - depth * (far - near)) gives 100 / (100 -
  // 49.5) = 1.98 for 0.5, while 0 and 1 give the clip distances themselves.
  EXPECT_NEAR(pCamera->ComputeLinearDepthValue(0.5f), 100.0f / 50.5f, 1e-4f);
  EXPECT_NEAR(pCamera->ComputeLinearDepthValue(0.0f), 1.0f, 1e-6f);
  EXPECT_NEAR(pCamera->ComputeLinearDepthValue(1.0f), 100.0f, 1e-3f);
}

TEST_F(ObjectCameraAttributesTest, EffectSettingsAreClamped) {
  using C = ObjectCameraAttributes;
  // The lambdas capture nothing, so they convert to plain function pointers and one table can hold
  // each setter with its getter.
  struct {
    char const* sName;
    void (*pSet)(C&, float);
    float (*pGet)(C const&);
    float fIn, fStored;
  } const aCases[] = {
      {"motion blur", [](C& c, float f) { c.SetMotionBlurAmount(f); },
       [](C const& c) { return c.GetMotionBlurAmount(); }, 2.0f, 1.0f},
      {"velocity blur", [](C& c, float f) { c.SetVelocityBlurAmount(f); },
       [](C const& c) { return c.GetVelocityBlurAmount(); }, NAN, 0.0f},
      {"depth blur", [](C& c, float f) { c.SetDepthBlurAmount(f); },
       [](C const& c) { return c.GetDepthBlurAmount(); }, 0.4f, 0.4f},
      {"distortion amplitude", [](C& c, float f) { c.SetDistortionAmplitude(f); },
       [](C const& c) { return c.GetDistortionAmplitude(); }, -3.0f, 0.0f},
      {"focus max", [](C& c, float f) { c.SetDepthBlurFocusMax(f); },
       [](C const& c) { return c.GetDepthBlurFocusMax(); }, -5.0f, 0.0f},
      {"focus min", [](C& c, float f) { c.SetDepthBlurFocusMin(f); },
       [](C const& c) { return c.GetDepthBlurFocusMin(); }, 40.0f, 40.0f},
  };
  // All cases run on one camera, in order: focus min is stored as 40 although focus max has just
  // become 0, so neither limits the other. The exact comparison also catches a stored NaN, which
  // equals nothing.
  for (auto const& c : aCases) {
    c.pSet(*pCamera, c.fIn);
    EXPECT_EQ(c.pGet(*pCamera), c.fStored) << c.sName;
  }
  // The factor 3 is limited to 1 and gives the end value 0.6; without the limit it would be 0.2 +
  // 3 * 0.4 = 1.4.
  pCamera->InterpolateFov(0.2f, 0.6f, 3.0f);
  EXPECT_FLOAT_EQ(pCamera->GetFov(), 0.6f);
}

TEST_F(ObjectCameraAttributesTest, RecordAcrossVersions) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  // The resource carries the pack's name in front, while the records say just "Mirror", so loading
  // has to add the pack name to find it.
  auto* pMap = static_cast<GFXRenderMap*>(
      pFactory->CreatePersistantResource(Resource::kTypeRenderMap, oKernel.GetPackName() + "Mirror"));
  ASSERT_NE(pMap, nullptr);
  std::string const sSettings = F32(0.5f) + F32(0.2f) + F32(300.0f);
  std::string const sEffects =
      F32(0.1f) + F32(0.2f) + F32(3.0f) + F32(30.0f) + F32(0.3f) + F32(0.04f) + F32(0.5f) + F32(2.0f);
  // Each form appends to the one before: three settings, the map's name, eight effect values, then
  // the velocity blur. What a version lacks must keep its default, and an empty name means no map.
  struct {
    unsigned char iVersion;
    std::string sRecord;
    float fFov, fFocusMax, fVelocityBlur;
    bool bMap;
  } const aCases[] = {
      {18, "", 0.38397244f, FLT_MAX, 0.0f, false},
      {19, sSettings, 0.5f, FLT_MAX, 0.0f, false},
      {27, sSettings + Str("Mirror"), 0.5f, FLT_MAX, 0.0f, true},
      {36, sSettings + Str("") + sEffects, 0.5f, 30.0f, 0.0f, false},
      {39, sSettings + Str("Mirror") + sEffects + F32(0.7f), 0.5f, 30.0f, 0.7f, true},
  };
  for (auto const& c : aCases) {
    SCOPED_TRACE(int(c.iVersion));
    // A fresh object for each record, so a value left by an earlier case cannot pass for a
    // default.
    Object* pLoaded = MakeObject(Object::kTypeCamera);
    ObjectCameraAttributes* pLoadedCamera = pLoaded->GetCameraAttributes();
    File oFile = FileOf(c.sRecord);
    EXPECT_TRUE(pLoadedCamera->Load(oFile, c.iVersion));
    // Reading must stop exactly at the record's end; a field read for the wrong version would
    // shift the offset or run past the end.
    EXPECT_EQ(oFile.GetOffset(), c.sRecord.size());
    EXPECT_FALSE(oFile.HasReadPastEnd());
    EXPECT_FLOAT_EQ(pLoadedCamera->GetFov(), c.fFov);
    EXPECT_FLOAT_EQ(pLoadedCamera->GetDepthBlurFocusMax(), c.fFocusMax);
    EXPECT_FLOAT_EQ(pLoadedCamera->GetVelocityBlurAmount(), c.fVelocityBlur);
    EXPECT_EQ(pLoadedCamera->GetRenderMap(), c.bMap ? pMap : nullptr);
  }

  // The newest form comes back byte for byte; a copy shares the map and lists it once.
  ObjectCameraAttributes* pNewest = aObjects.back()->GetCameraAttributes();
  File oSaved;
  ASSERT_TRUE(pNewest->Save(oSaved));
  // aObjects.back() is the object of the last case, so the newest form has to stay last in the
  // table, at index 4.
  EXPECT_EQ(BytesOf(oSaved), aCases[4].sRecord);
  ASSERT_TRUE(pObject->Copy(aObjects.back(), false));
  EXPECT_EQ(pCamera->GetRenderMap(), pMap);
  EXPECT_FLOAT_EQ(pCamera->GetDistortionTiling(), 2.0f);
  Array<ResourceRef> aFound;
  // The search returns true when it adds something to the list. The mesh filter matches nothing,
  // the second search adds the map, the third finds it listed already, and the last asks for
  // modified resources, which the map is not.
  EXPECT_FALSE(pCamera->SearchReferencedResources(Resource::kTypeMesh, aFound, false, false));
  EXPECT_TRUE(pCamera->SearchReferencedResources(Resource::kTypeAny, aFound, false, false));
  EXPECT_FALSE(pCamera->SearchReferencedResources(Resource::kTypeRenderMap, aFound, false, false));
  EXPECT_EQ(aFound.GetCount(), 1u);
  EXPECT_FALSE(pCamera->SearchReferencedResources(Resource::kTypeAny, aFound, true, false)) << "not modified";

  // A map that cannot be found is reported and the rest of the record still reads.
  File oMissing = FileOf(sSettings + Str("Nowhere") + sEffects + F32(0.7f));
  // This loads into the camera that holds the map from the copy, so a failed lookup must also drop
  // the old map.
  EXPECT_TRUE(pCamera->Load(oMissing, 39));
  EXPECT_EQ(CountOf(gWarnings, "3:Could not load render map : 'Nowhere'"), 1);
  EXPECT_EQ(pCamera->GetRenderMap(), nullptr);
  EXPECT_FLOAT_EQ(pCamera->GetVelocityBlurAmount(), 0.7f);
  // Gives back what CreatePersistantResource handed out; the cameras that loaded the map are
  // released later, by TearDown.
  pMap->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
