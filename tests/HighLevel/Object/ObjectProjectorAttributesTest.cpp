// The projector attribute: its clamps, its projection and box, its map's references, and its record
// across versions.

#include "HighLevel/Object/ObjectProjectorAttributes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "HighLevel/Object/ObjectAttributesTesting.h"
#include "LowLevel/Core/Box.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {
namespace {

using Testing::F32;
using Testing::Str;
using Testing::U32;

// Checks a projector from its defaults and setters through to the box and frustum it projects, the
// map it holds and the record it stores. The fixture makes a projector object for each test and
// keeps only the attribute, going back to the object through GetObject when it has to be moved.
// Changes to the placement are followed by an update of the object before the box or frustum is
// read. Map tests create their resources through the kernel's factory and release their own
// references at the end.
class ObjectProjectorAttributesTest : public ObjectTesting::ObjectAttributesTest {
protected:
  void SetUp() override {
    ObjectAttributesTest::SetUp();
    pProjector = MakeObject(Object::kTypeProjector)->GetProjectorAttributes();
    ASSERT_NE(pProjector, nullptr);
  }
  ObjectProjectorAttributes* pProjector = nullptr;
};

TEST_F(ObjectProjectorAttributesTest, DefaultsAndClamps) {
  EXPECT_FLOAT_EQ(pProjector->GetClipMin(), 0.1f);
  // A sixth of pi, or 30 degrees.
  EXPECT_FLOAT_EQ(pProjector->GetPerspFov(), 0.5235988f);
  EXPECT_EQ(pProjector->GetColor().GetR8G8B8A8(), 0x7F7F7FFFu);
  struct {
    // Angles are held between 0.001 and two pi, so 10 falls to about 6.283 and 0 and -3 rise to
    // 0.001. NaN fails every ordered comparison, so its landing on the upper bound depends on how
    // the clamp is written; reordering its comparisons can change that.
    float fIn, fFov;
  } const aFov[] = {{10.0f, Math::kTwoPi}, {0.0f, 0.001f}, {-3.0f, 0.001f}, {NAN, Math::kTwoPi}, {1.0f, 1.0f}};
  for (auto const& c : aFov) {
    pProjector->SetPerspFov(c.fIn);
    EXPECT_FLOAT_EQ(pProjector->GetPerspFov(), c.fFov) << c.fIn;
  }
  pProjector->SetClipMin(0.0f);
  EXPECT_FLOAT_EQ(pProjector->GetClipMin(), 0.001f);
  pProjector->SetClipMax(-5.0f);
  // Only the near distance has a floor; the far one is kept as given, even when negative.
  EXPECT_FLOAT_EQ(pProjector->GetClipMax(), -5.0f);

  pProjector->AffectParentOnly();
  pProjector->AffectGroupOnly();
  EXPECT_FALSE(pProjector->DoAffectParentOnly());
  EXPECT_TRUE(pProjector->DoAffectGroupOnly());
  pProjector->AffectAllObjects();
  pProjector->AffectTerrain(false);
  EXPECT_TRUE(pProjector->DoAffectAllObjects());
  EXPECT_FALSE(pProjector->DoAffectTerrain());
  // One bit is left, the one for skipping terrain, so the parent and group choices leave nothing
  // behind.
  EXPECT_EQ(pProjector->GetFlags(), 0x10u);
}

TEST_F(ObjectProjectorAttributesTest, OrthographicProjectionAndTheFrustumBox) {
  // Size 2 at aspect 1.5 covers (-1.5, -1) to (1.5, 1), from the near to the far distance ahead.
  pProjector->SetOrthographic(true);
  pProjector->SetOrthoSize(2.0f);
  pProjector->SetAspect(1.5f);
  pProjector->SetClipMin(1.0f);
  pProjector->SetClipMax(10.0f);
  Object* pObject = pProjector->GetObject();
  pObject->GetTransform().SetTranslation(Vector3(5, 0, 0), Transform::kSpaceParent);
  // The object moves after the projector's setters ran, so it is updated before the box is read.
  pObject->Update(true);
  Box oBox;
  ASSERT_TRUE(pProjector->ComputeBoundingBox(oBox));
  EXPECT_NEAR(oBox.GetMin().x, 3.5f, 1e-4f);
  EXPECT_NEAR(oBox.GetMax().x, 6.5f, 1e-4f);
  EXPECT_NEAR(oBox.GetMin().y, -1.0f, 1e-4f);
  EXPECT_NEAR(oBox.GetMax().y, 1.0f, 1e-4f);
  // The projector looks along negative z, so the far distance of 10 gives the least z and the near
  // distance of 1 the greatest.
  EXPECT_NEAR(oBox.GetMin().z, -10.0f, 1e-3f);
  EXPECT_NEAR(oBox.GetMax().z, -1.0f, 1e-3f);
  // The side lies at x 6.5: 6.4 falls just inside it and 6.6 just outside, with the depth the same
  // for both.
  EXPECT_TRUE(pProjector->GetFrustum().IsInside(Vector3(6.4f, 0.9f, -5.0f)));
  EXPECT_FALSE(pProjector->GetFrustum().IsInside(Vector3(6.6f, 0.0f, -5.0f)));

  // In perspective the far end is wider than the near one.
  pProjector->SetOrthographic(false);
  pObject->Update(true);
  ASSERT_TRUE(pProjector->ComputeBoundingBox(oBox));
  // The field of view acts as the angle from the axis to the top edge, not as the full opening. At
  // the default angle the far end reaches 10 * tan(0.5236), about 5.77, above the axis; halving
  // the angle first would give about 2.68.
  EXPECT_NEAR(oBox.GetMax().y, 10.0f * std::tan(pProjector->GetPerspFov()), 1e-3f);
}

// Attached to an object already placed, a projector projects from that place at once, before any
// setter or update of its own.
TEST_F(ObjectProjectorAttributesTest, AProjectorMadeOnAPlacedObjectProjectsFromThere) {
  Object* pObject = MakeObject(0);
  pObject->GetTransform().SetTranslation(Vector3(0.0f, 0.0f, 20.0f), Transform::kSpaceParent);
  // The object is placed and updated before the attribute exists, so the projector has to take up
  // the placement when it is created.
  pObject->Update(true);
  ASSERT_TRUE(pObject->CreateProjectorAttributes());
  ObjectProjectorAttributes const* pAttached = pObject->GetProjectorAttributes();
  ASSERT_NE(pAttached, nullptr);
  Box oBox;
  ASSERT_TRUE(pAttached->ComputeBoundingBox(oBox));
  // With the default distances of 0.1 and 50, a projector at z 20 covers z from 19.9 down to -30.
  EXPECT_NEAR(oBox.GetMax().z, 20.0f - 0.1f, 1e-3f);
  EXPECT_NEAR(oBox.GetMin().z, 20.0f - 50.0f, 1e-2f);
  EXPECT_TRUE(pAttached->GetFrustum().IsInside(Vector3(0.0f, 0.0f, 10.0f)));
}

TEST_F(ObjectProjectorAttributesTest, MapReferences) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  auto* pTexture = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "Slide"));
  auto* pMap = static_cast<GFXRenderMap*>(pFactory->CreateTemporaryResource(Resource::kTypeRenderMap));
  ASSERT_TRUE(pTexture && pMap);
  // Counts are compared with this starting value, so the test does not depend on how many
  // references the factory leaves on a new texture.
  unsigned int const iTextureRefs = pTexture->GetRefCount();
  pProjector->SetMapAsTexture(pTexture);
  pProjector->SetMapAsTexture(pTexture);
  // Setting the same map twice must hold one reference, not two.
  EXPECT_EQ(pTexture->GetRefCount(), iTextureRefs + 1);
  EXPECT_EQ(pProjector->GetMapType(), ObjectProjectorAttributes::kMapTexture);
  Array<ResourceRef> aFound;
  // The search answers by type: the texture is found as a texture, and asking for render maps
  // finds nothing.
  EXPECT_TRUE(pProjector->SearchReferencedResources(Resource::kTypeTexture, aFound, false, false));
  EXPECT_FALSE(pProjector->SearchReferencedResources(Resource::kTypeRenderMap, aFound, false, false));
  ObjectProjectorAttributes* pCopy = MakeObject(Object::kTypeProjector)->GetProjectorAttributes();
  ASSERT_TRUE(pCopy->Copy(pProjector->GetObject()));
  EXPECT_EQ(pCopy->GetMapAsTexture(), pTexture);
  // The copy shares the texture and holds a reference of its own.
  EXPECT_EQ(pTexture->GetRefCount(), iTextureRefs + 2);
  pProjector->SetMapAsRenderMap(pMap);
  // Switching to a render map gives up the projector's texture reference; the one left above the
  // start is the copy's.
  EXPECT_EQ(pTexture->GetRefCount(), iTextureRefs + 1);
  EXPECT_EQ(pProjector->GetMapType(), ObjectProjectorAttributes::kMapRenderMap);
  pProjector->SetMapAsUnknown();
  EXPECT_EQ(pProjector->GetMapType(), 0);
  EXPECT_EQ(pProjector->GetMapAsUnknown(), nullptr);
  // These give back the test's own references. The copy still holds the texture at this point.
  pMap->Release();
  pTexture->Release();
}

TEST_F(ObjectProjectorAttributesTest, RecordAcrossVersions) {
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  // Loading looks maps up by name, so the texture has to exist under "Slide" before the cases run.
  auto* pTexture = static_cast<GFXTexture*>(pFactory->CreatePersistantResource(Resource::kTypeTexture, "Slide"));
  ASSERT_NE(pTexture, nullptr);
  // The last two bytes are the blend mode, 2, and the map kind, 1; the map's name follows them.
  // The colour's low byte comes first, so FF 30 20 10 reads back as 0x102030FF.
  std::string const sValues = U32(1) + F32(0.5f) + F32(20) + F32(1.5f) + F32(0.7f) + F32(2) +
                              std::string{char(0xFF), char(0x30), char(0x20), char(0x10)} + char(2) + char(1);
  struct Case {
    char const* pWhat;
    unsigned char iVersion;
    std::string sRecord;
    unsigned char iKind;
    // Whether the load ends up holding the texture. The kind can stay 1 with no map behind it, so
    // a kind alone does not promise a usable pointer.
    bool bMap;
    float fClipMax;
  } const aCases[] = {
      {"before 38 nothing is read", 37, "", 0, false, 50.0f},
      {"a found texture", 38, sValues + Str("Slide"), 1, true, 20.0f},
      {"no name keeps the kind", 38, sValues + Str(""), 1, false, 20.0f},
      {"a missing map keeps the kind", 38, sValues + Str("Nowhere"), 1, false, 20.0f},
  };
  for (Case const& c : aCases) {
    ObjectProjectorAttributes* pLoaded = MakeObject(Object::kTypeProjector)->GetProjectorAttributes();
    File oFile = FileOf(c.sRecord);
    // A missing map is no failure: Load returns true and the other values are kept.
    ASSERT_TRUE(pLoaded->Load(oFile, c.iVersion)) << c.pWhat;
    EXPECT_EQ(oFile.GetOffset(), c.sRecord.size()) << c.pWhat;
    EXPECT_EQ(pLoaded->GetMapType(), c.iKind) << c.pWhat;
    EXPECT_EQ(pLoaded->GetMapAsTexture(), c.bMap ? pTexture : nullptr) << c.pWhat;
    EXPECT_FLOAT_EQ(pLoaded->GetClipMax(), c.fClipMax) << c.pWhat;
    // A version 37 record sets no values, so the checks on stored ones do not apply to it.
    if (c.iVersion < 38) continue;
    EXPECT_EQ(pLoaded->GetColor().GetR8G8B8A8(), 0x102030FFu) << c.pWhat;
    EXPECT_TRUE(pLoaded->IsOrthographic()) << c.pWhat;
    EXPECT_EQ(pLoaded->GetBlendMode(), 2) << c.pWhat;
    if (!c.bMap) continue;
    File oSaved;
    ASSERT_TRUE(pLoaded->Save(oSaved));
    // Byte equality shows that Save writes the same layout, with the map given by its name.
    EXPECT_EQ(BytesOf(oSaved), c.sRecord);
  }
  pTexture->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
