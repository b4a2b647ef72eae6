// A view's set-up and lists with real objects on a hidden 64 by 64 window: the camera refused for a
// viewport of no width or height; the lights a subset gets (the first 32, none black, parent-only and
// group-only reach, a directional light's direction, a point light beyond a face of a thin box) and
// those a terrain box gets; a clip plane's oblique projection under each back end; a billboard's
// model matrix; which shapes and lights a view lists and how their records sort (hidden ancestors,
// faded ones, a reflection's gate, occluders first, curves without a mesh); and display mode 1's
// wireframes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererTestAccess.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Core/Plane.h"
#include "LowLevel/Core/Quaternion.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXMaterial.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "LowLevel/Graphics/GFXMeshGenerator.h"
#include "LowLevel/Graphics/GFXMeshInstance.h"
#include "LowLevel/Graphics/GFXMeshSubset.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/RecordingD3D9.h"
#include "Support/RecordingGL.h"

namespace Veldra::EngineCore {
namespace {

using Access = RendererTestAccess;
// A quarter turn in radians, the unit SetAngles takes.
constexpr float kHalfPi = 1.57079633f;

// Brings up a player-mode kernel with its device and main renderer, one camera at the origin and
// one shared material. Objects and meshes made through the helpers are recorded in two vectors and
// released by TearDown, so a test must not release them itself.
class RendererViewTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pDevice = oKernel.GetGraphicsDevice();
    // The second last argument picks the back end: false gives OpenGL here, and the clip plane
    // test passes true for Direct3D 9.
    ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, false, false));
    pDevice->EnableVertexPrograms(false);
    pDevice->EnableFragmentPrograms(false);
    pRenderer = oKernel.GetMainRenderer();
    ASSERT_NE(pRenderer, nullptr);
    pMaterial = GFXMaterial::CreateTemporary();
    // Fully opaque, so that a shape with this material lands among the translucent records only
    // through its fade, which the sorting test relies on.
    pMaterial->SetOpacity(1.0f);
    pCamera = Make(Object::kTypeCamera);
    ASSERT_NE(pCamera->GetCameraAttributes(), nullptr);
    // Sets the frustum against which shapes, point lights and projectors are later listed; the
    // tests that list objects by hand do not set the camera up again.
    ASSERT_TRUE(Access::SetupCamera(pRenderer, pCamera));
  }
  void TearDown() override {
    // Children first: a parent's release lets its children go.
    for (auto it = aObjects.rbegin(); it != aObjects.rend(); ++it) (*it)->Release();
    // Meshes go after the objects whose instances use them, then the material, and the device
    // shuts down once these graphics resources have been let go.
    for (GFXMesh* p : aMeshes) p->Release();
    // TearDown also runs when an assertion in SetUp has failed, and then the material or the
    // device may still be null.
    if (pMaterial) pMaterial->Release();
    if (pDevice) pDevice->Shutdown();
    KernelTest::TearDown();
  }
  // Creates a visible object, hangs it under the parent if there is one, places it and updates it.
  // The number given to the factory is one more than the objects made so far, 1 for the fixture's
  // camera and 2 for the next, so no two objects of a test share it.
  Object* Make(unsigned int iType, Vector3 const& oAt = Vector3(0.0f), Object* pParent = nullptr) {
    Object* p = oKernel.GetObjectFactory()->CreateObject(iType, unsigned(aObjects.size() + 1));
    aObjects.push_back(p);
    p->SetVisible(true);
    if (pParent) {
      // Any object can serve as a parent, since one without group attributes gets them here.
      if (!pParent->GetGroupAttributes()) pParent->CreateGroupAttributes();
      pParent->GetGroupAttributes()->AddSubObject(p, false);
    }
    // The position is relative to the parent: a child at 0 under a group at z -5 stands at z -5.
    // The update that follows starts from the parent, on which the child's global place depends.
    p->GetTransform().SetTranslation(oAt, Transform::kSpaceParent);
    (pParent ? pParent : p)->Update(true);
    return p;
  }
  // A shape whose mesh is one box of that size, with the fixture's material.
  Object* Shape(Vector3 const& oAt, Vector3 const& oSize = Vector3(1.0f), Object* pParent = nullptr) {
    Object* p = Make(Object::kTypeShape | Object::kTypeGroup, oAt, pParent);
    GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
    // Recorded at once, so that TearDown releases the mesh even if a later step here fails.
    aMeshes.push_back(pMesh);
    EXPECT_TRUE(GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), oSize, Vector3(0.0f)));
    // The mesh's bounds come from its generated geometry, so they are computed after the box
    // exists and before the object takes the mesh.
    pMesh->ComputeBoundingVolumes();
    EXPECT_TRUE(p->GetShapeAttributes()->CreateMeshInstance(pMesh));
    p->GetShapeAttributes()->GetMeshInstance()->SetMaterial(0, pMaterial);
    // Make updated the object before it had a mesh. This second update brings the mesh's bounds
    // into the object's box, against which the view, the lights and the projectors are tested.
    p->Update(true);
    return p;
  }
  Object* Light(GFXLight::Kind eKind, GFXColor oColor, Vector3 const& oAt = Vector3(0.0f), Object* pParent = nullptr) {
    Object* p = Make(Object::kTypeLight, oAt, pParent);
    ObjectLightAttributes* pLight = p->GetLightAttributes();
    pLight->SetType(eKind);
    pLight->SetColor(oColor);
    // A view leaves out lights that are not dynamic, so the helper turns this on and a test that
    // wants a static light turns it off.
    pLight->SetDynamic(true);
    pLight->SetActive(true);
    return p;
  }
  // A grey point light whose scale gives its range.
  Object* PointLight(Vector3 const& oAt, float fRange) {
    Object* p = Light(GFXLight::kKindPoint, GFXColor(0x808080FFu), oAt);
    // A scale of 3 means a range of 3 and, in the light slot, an attenuation of 1/3. The light was
    // already updated in Make, so the new scale needs another update to take effect.
    p->GetTransform().SetScale(Vector3(fRange));
    p->Update(true);
    return p;
  }
  // The lights the subset of the shape gets from the list, each faded by its factor.
  unsigned int LightsFor(Object* pShape, std::vector<Object*> const& aLights, std::vector<float> aFades = {}) {
    // The lists go straight into the renderer, past the view's own choice, so it does not matter
    // here whether a light is in the frustum. What is tested is only which of the given lights
    // reach the subset.
    Array<Object*> aList;
    Array<float> aFactors;
    for (size_t i = 0; i < aLights.size(); ++i) {
      aList.Add(aLights[i]);
      // Lights without a factor of their own count as unfaded, so most callers can leave the fades
      // out.
      aFactors.Add(i < aFades.size() ? aFades[i] : 1.0f);
    }
    Access::SetLights(pRenderer, aList, aFactors);
    // Lights from an earlier call would otherwise add to the device's counts compared below.
    pDevice->RemoveAllLights();
    GFXMeshSubset* pSubset = pShape->GetShapeAttributes()->GetMeshInstance()->GetMesh()->GetSubsetAt(0);
    // True is expected even when no light reaches the shape; the slot count tells how many did.
    EXPECT_TRUE(Access::SetupLighting(pRenderer, pShape, pSubset));
    // Each slot must have reached the device as a directional or a point light, so the two counts
    // add up to the number of slots.
    EXPECT_EQ(pDevice->GetDirectionalLightCount() + pDevice->GetPointLightCount(), Access::GetLightSlotCount(pRenderer));
    return Access::GetLightSlotCount(pRenderer);
  }
  // Sets an opacity by way of distance clipping. With a fade time of 1 the last argument of the
  // update comes out as the opacity: 0.99 gives a draw record a fade factor of 0.99, and 0 takes
  // the object and what hangs under it out of a view's lists.
  static void Fade(Object* pObject, float fOpacity) {
    pObject->SetUseDistanceClipping(true);
    pObject->SetDistanceClippingFadeTime(1.0f);
    pObject->SetDistanceClippingThresholdIn(1000.0f);
    pObject->SetDistanceClippingThresholdOut(2000.0f);
    pObject->UpdateDistanceClipping(0.0f, fOpacity);
  }

  GFXDevice* pDevice = nullptr;
  Renderer* pRenderer = nullptr;
  GFXMaterial* pMaterial = nullptr;
  Object* pCamera = nullptr;
  // In order of creation. A parent has to exist before Make can attach a child to it, so it stands
  // earlier here, and TearDown's backward walk meets the children first.
  std::vector<Object*> aObjects;
  std::vector<GFXMesh*> aMeshes;
};

TEST_F(RendererViewTest, ACameraNeedsAViewportWithWidthAndHeight) {
  GFXViewport* pViewport = pDevice->GetRenderTarget()->GetViewport();
  // A copy by value, because the loop writes into the render target's own viewport. It is put back
  // afterwards, so that the last two refusals come from the camera argument and not from the
  // viewport's size.
  GFXViewport const oWhole = *pViewport;
  // One side of 0 is enough for a refusal. The limit lies between 0.0009, refused even beside a
  // height of 1, and 0.001, accepted for both sides at once.
  struct {
    float fWidth, fHeight;
    bool bSetUp;
  } const aCases[] = {{1.0f, 1.0f, true}, {0.0f, 1.0f, false}, {1.0f, 0.0f, false}, {0.0009f, 1.0f, false},
                      {0.001f, 0.001f, true}};
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(std::to_string(oCase.fWidth) + " x " + std::to_string(oCase.fHeight));
    pViewport->fWidth = oCase.fWidth;
    pViewport->fHeight = oCase.fHeight;
    EXPECT_EQ(Access::SetupCamera(pRenderer, pCamera), oCase.bSetUp);
  }
  *pViewport = oWhole;
  // A plain shape carries no camera attributes, and is refused just as a null camera is.
  Object* pNoCamera = Make(Object::kTypeShape);
  EXPECT_FALSE(Access::SetupCamera(pRenderer, pNoCamera));
  EXPECT_FALSE(Access::SetupCamera(pRenderer, nullptr));
}

// A billboard keeps only its object's position and scale, its parent's uniform scale included, and
// not its rotation: a point billboard's Z axis runs from the camera through it, one turning about its
// axis keeps the object's own Y axis; without either option the object's own matrix applies.
TEST_F(RendererViewTest, ABillboardKeepsItsObjectsPositionAndScaleAndFacesTheCamera) {
  Object* pParent = Make(Object::kTypeGroup);
  pParent->GetTransform().SetScale(Vector3(2.0f));
  // Level with the camera: a point billboard's X and Y axes are then not shortened (they are not
  // normalised when the camera's Y axis leans toward the object).
  Object* pShape = Shape(Vector3(3.0f, 0.0f, -5.0f), Vector3(1.0f), pParent);
  // Without inheritance the parent's scale would not reach the shape. With it, 2 times 1.5 gives
  // the 3 that each axis row of the model matrix has to measure below.
  pShape->GetTransform().SetInheritsScale(true);
  pShape->GetTransform().SetScale(Vector3(1.5f));
  Quaternion q;
  // A quarter turn about Z lays the object's Y axis along the X direction. Only then can the test
  // tell a billboard that keeps the object's Y axis from one that takes the camera's.
  q.SetAngles(0.0f, 0.0f, kHalfPi);
  pShape->GetTransform().SetRotation(q, Transform::kSpaceParent);
  pParent->Update(true);
  GFXMeshInstance* pInstance = pShape->GetShapeAttributes()->GetMeshInstance();
  Transform const& oTransform = pShape->GetTransform();
  Vector3 const P = oTransform.GetTranslation(Transform::kSpaceGlobal);
  Vector3 oToShape = P - pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  oToShape.Normalize();
  Vector3 oOwnY = oTransform.GetYAxis(Transform::kSpaceGlobal);
  oOwnY.Normalize();
  ASSERT_LT(std::fabs(oOwnY.y), 0.01f) << "the rotation turns the object's Y axis away from the camera's";
  // The matrix is read by rows of four: rows 0 to 2 hold the axes, scaled, and row 3 the position,
  // which is elements 12, 13 and 14.
  auto const Row = [](Matrix44 const& m, unsigned int i) {
    float const* e = m;
    return Vector3(e[4 * i], e[4 * i + 1], e[4 * i + 2]);
  };
  auto const Near = [](Vector3 const& a, Vector3 const& b) { return (a - b).Length() < 0.001f; };
  struct {
    GFXMeshInstance::RenderOption eOption;
    unsigned int iRow;  // the axis that must point as asked
    Vector3 oAxis;
  } const aCases[] = {{GFXMeshInstance::kRenderOptionBillboardPoint, 2, oToShape},
                      {GFXMeshInstance::kRenderOptionBillboardAxis, 1, oOwnY}};
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.iRow);
    // The option is on for this one set-up only, so the next case runs with its own option alone
    // and the final check with neither.
    pInstance->SetRenderOption(oCase.eOption, true);
    Access::SetupModelMatrix(pRenderer, pCamera, pShape, pInstance);
    pInstance->SetRenderOption(oCase.eOption, false);
    Matrix44 m;
    pDevice->GetModelMatrix(m);
    EXPECT_TRUE(Near(Row(m, 3), P));
    for (unsigned int i = 0; i < 3; ++i) EXPECT_NEAR(Row(m, i).Length(), 3.0f, 0.001f) << "row " << i;
    Vector3 oAxis = Row(m, oCase.iRow);
    // The row is 3 long because of the scale, so it is normalised before its direction is compared
    // with a unit vector.
    oAxis.Normalize();
    EXPECT_TRUE(Near(oAxis, oCase.oAxis));
  }
  // Both options are off by now, so all four rows have to match the object's global matrix,
  // rotation included.
  Access::SetupModelMatrix(pRenderer, pCamera, pShape, pInstance);
  Matrix44 m;
  pDevice->GetModelMatrix(m);
  for (unsigned int i = 0; i < 4; ++i) {
    EXPECT_TRUE(Near(Row(m, i), Row(oTransform.GetGlobalMatrix(), i))) << "row " << i;
  }
}

// A clip plane becomes the near plane of the device's projection, the camera's frustum staying its
// own; under Direct3D 9, whose depth runs from 0, the oblique matrix's element 14 is raised by 1 and
// element 6 negated when it is negative. Without a plane the camera's projection is used as it is.
TEST_F(RendererViewTest, AClipPlaneMakesTheProjectionObliqueForEachBackEnd) {
  Plane const oPlane(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f));
  // Sets the camera up afresh and reads the projection back from the device, so the comparison
  // covers what the device was really given.
  auto const Projection = [this](Plane const* pPlane) {
    EXPECT_TRUE(Access::SetupCamera(pRenderer, pCamera, pPlane));
    Matrix44 m;
    pDevice->GetProjMatrix(m);
    return m;
  };
  auto const Expect = [](Matrix44 const& a, Matrix44 const& b) {
    float const* x = a;
    float const* y = b;
    for (unsigned int i = 0; i < 16; ++i) EXPECT_NEAR(x[i], y[i], 0.0001f) << "element " << i;
  };
  for (bool bDirect3D : {false, true}) {
    SCOPED_TRACE(bDirect3D ? "Direct3D 9" : "OpenGL");
    // Declared outside the if so that the recorder lives for the whole pass and is still there
    // when the device shuts down at its end.
    std::unique_ptr<Testing::RecordingD3D9> pD3D;
    if (bDirect3D) {
      // SetUp left the device running on OpenGL, so it is shut down before it starts again on the
      // other back end, with the recorder already in place.
      pDevice->Shutdown();
      pD3D = std::make_unique<Testing::RecordingD3D9>();
      ASSERT_TRUE(pDevice->Init(0, 0, 64, 64, false, false, 0, false, nullptr, true, false));
      ASSERT_EQ(pDevice->GetDriver(), GFXDevice::kDriverDirect3D9);
    }
    ObjectCameraAttributes const* pAttributes = pCamera->GetCameraAttributes();
    Expect(Projection(nullptr), pAttributes->GetProjMatrix());
    Matrix44 oOblique;
    // The expected matrix uses the same CreateOblique call, so this checks how the renderer feeds,
    // corrects and multiplies it, and not the oblique formula itself.
    oOblique.CreateOblique(pAttributes->GetViewProjMatrix(), oPlane);
    // Points into oOblique, so the corrections below change the matrix that is multiplied
    // afterwards.
    float* e = oOblique;
    ASSERT_LT(e[14], 0.0f) << "a plane for which Direct3D's correction applies";
    if (bDirect3D) {
      e[14] += 1.0f;
      e[6] = -e[6];
    }
    Expect(Projection(&oPlane), oOblique * pAttributes->GetProjMatrix());
    // Compared byte for byte: the renderer's frustum has to equal the camera's exactly, with no
    // trace of the clip plane that went into the projection.
    EXPECT_EQ(std::memcmp(&Access::GetFrustum(pRenderer), &pAttributes->GetFrustum(), sizeof(Frustum)), 0)
        << "the camera's own frustum";
    if (bDirect3D) pDevice->Shutdown();
  }
}

TEST_F(RendererViewTest, ASubsetGetsTheFirstThirtyTwoLightsThatReachIt) {
  Object* pShape = Shape(Vector3(0.0f, 0.0f, -5.0f));
  std::vector<Object*> aForty;
  for (unsigned int i = 0; i < 40; ++i) {
    // The red component marks the light: the first is 0x010000FF and the fortieth 0x280000FF.
    // Counting starts at 1 because a light of red 0 would be black and get no slot.
    aForty.push_back(Light(GFXLight::kKindDirectional, GFXColor(((i + 1) << 24) | 0xFFu)));
  }
  EXPECT_EQ(LightsFor(pShape, aForty), 32u);
  EXPECT_EQ(pDevice->GetDirectionalLightCount(), 32u);
  // Slots 0 to 31 hold red 1 to 32, which shows that the list's order is kept and that its last
  // eight lights are the ones dropped.
  for (unsigned int i = 0; i < 32; ++i) EXPECT_EQ(Access::GetLightSlot(pRenderer, i).oColor.GetR(), i + 1);

  Object* pWhite = Light(GFXLight::kKindDirectional, GFXColor(0xFFFFFFFFu));
  Object* pBlack = Light(GFXLight::kKindDirectional, GFXColor(0x000000FFu));
  Object* pSkipsObjects = Light(GFXLight::kKindDirectional, GFXColor(0xFFFFFFFFu));
  pSkipsObjects->GetLightAttributes()->AffectObjects(false);
  // Lights that add nothing, whether black or faded to 0, must not use up any of the 32 slots. An
  // empty fade list means a factor of 1.
  struct {
    char const* pName;
    std::vector<Object*> aLights;
    std::vector<float> aFades;
    unsigned int iCount;
  } const aCases[] = {
      {"a black light, whatever its alpha", {pBlack}, {}, 0},
      {"a white light faded to nothing", {pWhite}, {0.0f}, 0},
      {"a light that does not light objects", {pSkipsObjects}, {}, 0},
      {"a white light", {pWhite}, {}, 1},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    EXPECT_EQ(LightsFor(pShape, oCase.aLights, oCase.aFades), oCase.iCount);
  }
  // The white light was the last case, so slot 0 is its own: a factor of 1 leaves the colour
  // unchanged, alpha included.
  EXPECT_EQ(Access::GetLightSlot(pRenderer, 0).oColor.GetValue(), 0xFFFFFFFFu);
}

TEST_F(RendererViewTest, ParentOnlyAndGroupOnlyLightsReachTheirOwnObjects) {
  // The tree is one line of four: the group, the shape, its child and its grandchild. One light
  // hangs under the shape and the other under the group, so each light's parent decides whom it
  // may reach.
  Object* pGroup = Make(Object::kTypeGroup, Vector3(0.0f, 0.0f, -5.0f));
  Object* pShape = Shape(Vector3(0.0f), Vector3(1.0f), pGroup);
  Object* pChild = Shape(Vector3(0.0f), Vector3(1.0f), pShape);
  Object* pGrandChild = Shape(Vector3(0.0f), Vector3(1.0f), pChild);
  Object* pParentOnly = Light(GFXLight::kKindDirectional, GFXColor(0xFFFFFFFFu), Vector3(0.0f), pShape);
  pParentOnly->GetLightAttributes()->AffectParentOnly();
  Object* pGroupOnly = Light(GFXLight::kKindDirectional, GFXColor(0xFFFFFFFFu), Vector3(0.0f), pGroup);
  pGroupOnly->GetLightAttributes()->AffectGroupOnly();
  // The group itself is a shape too, to show that a group-only light leaves it out.
  GFXMesh* pMesh = static_cast<GFXMesh*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeMesh));
  aMeshes.push_back(pMesh);
  GFXMeshGenerator::GetInstance()->GenerateBox(pMesh->CreateSubset(), Vector3(1.0f), Vector3(0.0f));
  pGroup->CreateShapeAttributes();
  // LightsFor takes the subset from the object's mesh instance, so the group needs one even for
  // the case where it gets no light.
  pGroup->GetShapeAttributes()->CreateMeshInstance(pMesh);
  struct {
    char const* pName;
    Object* pLight;
    Object* pLit;
    unsigned int iCount;
  } const aCases[] = {
      {"parent-only: the parent", pParentOnly, pShape, 1},
      {"parent-only: not the parent's child", pParentOnly, pChild, 0},
      {"group-only: a child of the group", pGroupOnly, pShape, 1},
      {"group-only: deeper in the group", pGroupOnly, pGrandChild, 1},
      {"group-only: not the group itself", pGroupOnly, pGroup, 0},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    EXPECT_EQ(LightsFor(oCase.pLit, {oCase.pLight}), oCase.iCount);
  }
}

// A view lists the projectors that can lend something (seen, with a map and some alpha); a shape
// gets those whose box and frustum meet its box and that light objects, a terrain box (the same box)
// those that meet it and light the terrain.
TEST_F(RendererViewTest, AViewListsTheProjectorsThatShowAndAShapeOrATerrainBoxGetsThoseThatReachIt) {
  // The texture is never given an image; these cases depend only on whether a projector has a map.
  GFXTexture* pMap = static_cast<GFXTexture*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeTexture));
  ASSERT_NE(pMap, nullptr);
  auto const Projector = [&](Vector3 const& oAt) {
    Object* p = Make(Object::kTypeProjector, oAt);
    ObjectProjectorAttributes* a = p->GetProjectorAttributes();
    a->SetColor(GFXColor(0xFF0000FFu));
    // A depth of 10 is far less than the 55 between the shape at z -5 and the projector at z -60,
    // so that one cannot reach the shape.
    a->SetClipMax(10.0f);
    a->SetMapAsTexture(pMap);
    // Make's update came before these settings, so another one is needed for the projector's
    // bounds to follow them.
    p->Update(true);
    return p;
  };
  Object* pShape = Shape(Vector3(0.0f, 0.0f, -5.0f));
  Object* pOn = Projector(Vector3(0.0f, 0.0f, -5.0f));
  Object* pNoMap = Projector(Vector3(0.0f, 0.0f, -5.0f));
  pNoMap->GetProjectorAttributes()->SetMapAsTexture(nullptr);
  Object* pClear = Projector(Vector3(0.0f, 0.0f, -5.0f));
  // Still red, but with the last byte, the alpha, at 0 instead of 0xFF.
  pClear->GetProjectorAttributes()->SetColor(GFXColor(0xFF000000u));
  Object* pHidden = Projector(Vector3(0.0f, 0.0f, -5.0f));
  pHidden->SetVisible(false);
  Object* pFaded = Projector(Vector3(0.0f, 0.0f, -5.0f));
  Fade(pFaded, 0.0f);
  // The camera looks down negative Z from the origin, so z 50 is behind it while z -60 is in
  // front.
  Object* pBehind = Projector(Vector3(0.0f, 0.0f, 50.0f));
  Object* pFar = Projector(Vector3(0.0f, 0.0f, -60.0f));
  Object* pNotObjects = Projector(Vector3(0.0f, 0.0f, -5.0f));
  pNotObjects->GetProjectorAttributes()->AffectObjects(false);
  Object* pNotTerrain = Projector(Vector3(0.0f, 0.0f, -5.0f));
  pNotTerrain->GetProjectorAttributes()->AffectTerrain(false);
  // Parent-only is an object's choice: a terrain box has no parent to be.
  Object* pParentOnly = Projector(Vector3(0.0f, 0.0f, -5.0f));
  pParentOnly->GetProjectorAttributes()->AffectParentOnly();
  // The three answers are the view's list, the shape and the terrain box. The set-up reads only
  // the view's list, so a projector that is not listed reaches neither. The flags for objects,
  // terrain and parent play no part in the listing, which is why those projectors are listed and
  // refused later.
  struct {
    char const* pName;
    Object* pProjector;
    bool bListed;
    bool bReaches;
    bool bReachesBox;
  } const aCases[] = {
      {"a projector on the shape", pOn, true, true, true},
      {"one without a map", pNoMap, false, false, false},
      {"one of alpha 0", pClear, false, false, false},
      {"a hidden one", pHidden, false, false, false},
      {"a faded-out one", pFaded, false, false, false},
      {"one behind the viewer", pBehind, false, false, false},
      {"one in view but far from the shape", pFar, true, false, false},
      {"one that lights no objects", pNotObjects, true, false, true},
      {"one that lights no terrain", pNotTerrain, true, true, false},
      {"one that lights its parent only", pParentOnly, true, false, true},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    Access::ClearLists(pRenderer);
    Access::ListProjector(pRenderer, oCase.pProjector);
    ASSERT_EQ(Access::Projectors(pRenderer).GetCount(), oCase.bListed ? 1u : 0u);
    // Removed before each of the two set-ups, so that the count after it belongs to that call
    // alone. Unlike the lighting set-up, this one returns false when nothing reaches the target.
    pDevice->RemoveAllProjectors();
    EXPECT_EQ(Access::SetupProjectors(pRenderer, pShape), oCase.bReaches);
    EXPECT_EQ(pDevice->GetProjectorCount(), oCase.bReaches ? 1u : 0u);
    pDevice->RemoveAllProjectors();
    EXPECT_EQ(Access::SetupProjectors(pRenderer, pShape->GetBoundingBox()), oCase.bReachesBox);
    EXPECT_EQ(pDevice->GetProjectorCount(), oCase.bReachesBox ? 1u : 0u);
  }
  pDevice->RemoveAllProjectors();
  pMap->Release();
}

TEST_F(RendererViewTest, LightsArePlacedAndPointLightsReachBySphereAndFaces) {
  Object* pUp = Light(GFXLight::kKindDirectional, GFXColor(0xFFFFFFFFu));
  // Turned so that its Z axis points up: it shines down.
  pUp->GetTransform().SetRotation(Quaternion().SetAngles(kHalfPi, 0.0f, 0.0f), Transform::kSpaceParent);
  pUp->Update(true);
  ASSERT_GT(pUp->GetTransform().GetZAxis(Transform::kSpaceGlobal).y, 0.99f);
  Object* pShape = Shape(Vector3(0.0f, 0.0f, -5.0f));
  ASSERT_EQ(LightsFor(pShape, {pUp}), 1u);
  // A directional light's slot holds the direction in which it shines, the reverse of its Z axis:
  // an axis of (0, 1, 0) gives (0, -1, 0).
  Vector3 const oDown = Access::GetLightSlot(pRenderer, 0).oVector;
  EXPECT_NEAR(oDown.x, 0.0f, 1e-5f);
  EXPECT_NEAR(oDown.y, -1.0f, 1e-5f);
  EXPECT_NEAR(oDown.z, 0.0f, 1e-5f);

  // A rod 10 long in x and 0.2 thick: its bounding sphere reaches far above it.
  Object* pRod = Shape(Vector3(0.0f, 0.0f, -5.0f), Vector3(10.0f, 0.2f, 0.2f));
  // The rod's sphere has a radius of about 5 and its top face is at y 0.1. A light at y 2.1 with
  // range 1 is inside the sphere's reach but ends at 1.1, above the face. At y 0.6 it passes the
  // face, though the rod's centre is about 3.06 away, beyond its range. With range 3 at y 2.1 even
  // the centre is covered.
  struct {
    char const* pName;
    Object* pLight;
    unsigned int iCount;
  } const aCases[] = {
      {"beyond the sphere", PointLight(Vector3(0.0f, 20.0f, -5.0f), 1.0f), 0},
      {"inside the sphere's reach, 2 above the rod's top face, range 1",
       PointLight(Vector3(0.0f, 2.1f, -5.0f), 1.0f), 0},
      {"inside the sphere's reach, 0.5 above the rod's top face, range 1",
       PointLight(Vector3(3.0f, 0.6f, -5.0f), 1.0f), 1},
      {"range covering the centre", PointLight(Vector3(0.0f, 2.1f, -5.0f), 3.0f), 1},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    EXPECT_EQ(LightsFor(pRod, {oCase.pLight}), oCase.iCount);
  }
  // Index 3 is the light at y 2.1 with range 3, so reordering the table would break the checks
  // below. For a point light the attenuation is 1 over the range and the slot's vector is its
  // position.
  Object* pRanged = aCases[3].pLight;
  ASSERT_EQ(LightsFor(pRod, {pRanged}), 1u);
  EXPECT_NEAR(Access::GetLightSlot(pRenderer, 0).fAttenuation, 1.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(Access::GetLightSlot(pRenderer, 0).oVector.y, 2.1f, 1e-5f);
}

// A terrain box (the shape's box) gets the lights that light the terrain, whatever they say of
// objects, parents and groups: a directional light always, a point light when its range reaches the
// box, touching included.
TEST_F(RendererViewTest, ATerrainBoxGetsTheLightsThatLightTheTerrainAndReachIt) {
  Object* pShape = Shape(Vector3(0.0f, 0.0f, -5.0f));
  Box const& oBox = pShape->GetBoundingBox();
  // The two point light cases depend on this top face: from y 1.5 a range of 1 ends at 0.5 and
  // touches it, while from 1.5001 it ends at 0.5001 and misses.
  ASSERT_FLOAT_EQ(oBox.GetMax().y, 0.5f);
  // Takes a plain function pointer, so the lambdas in the table may not capture anything.
  auto const Directional = [&](void (*fFlags)(ObjectLightAttributes*)) {
    Object* p = Light(GFXLight::kKindDirectional, GFXColor(0xFFFFFFFFu));
    fFlags(p->GetLightAttributes());
    return p;
  };
  struct {
    char const* pName;
    Object* pLight;
    unsigned int iCount;
  } const aCases[] = {
      {"a light for everything", Directional([](ObjectLightAttributes*) {}), 1},
      {"a light for the terrain only", Directional([](ObjectLightAttributes* a) { a->AffectObjects(false); }), 1},
      {"a light for objects only", Directional([](ObjectLightAttributes* a) { a->AffectTerrain(false); }), 0},
      {"a light for its parent only", Directional([](ObjectLightAttributes* a) { a->AffectParentOnly(); }), 1},
      {"a light for its group only", Directional([](ObjectLightAttributes* a) { a->AffectGroupOnly(); }), 1},
      {"a black light", Light(GFXLight::kKindDirectional, GFXColor(0x000000FFu)), 0},
      {"a point light whose range ends on the box", PointLight(Vector3(0.0f, 1.5f, -5.0f), 1.0f), 1},
      {"a point light whose range ends short of it", PointLight(Vector3(0.0f, 1.5001f, -5.0f), 1.0f), 0},
  };
  for (auto const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    // LightsFor works on a shape's mesh subset, so for a box the parallel lists are filled here by
    // hand, with the same clearing of the device beforehand.
    Array<Object*> aList;
    Array<float> aFactors;
    aList.Add(oCase.pLight);
    aFactors.Add(1.0f);
    Access::SetLights(pRenderer, aList, aFactors);
    pDevice->RemoveAllLights();
    EXPECT_TRUE(Access::SetupLighting(pRenderer, oBox));
    EXPECT_EQ(Access::GetLightSlotCount(pRenderer), oCase.iCount);
    EXPECT_EQ(pDevice->GetDirectionalLightCount() + pDevice->GetPointLightCount(), oCase.iCount);
  }
  // The last case lit nothing and left the slots alone, so slot 0 still holds the light before it:
  // y 1.5 and, for a range of 1, an attenuation of 1. The tolerance is tight enough to tell 1.5
  // from 1.5001.
  EXPECT_NEAR(Access::GetLightSlot(pRenderer, 0).oVector.y, 1.5f, 1e-6f);
  EXPECT_NEAR(Access::GetLightSlot(pRenderer, 0).fAttenuation, 1.0f, 1e-6f);
  pDevice->RemoveAllLights();
}

TEST_F(RendererViewTest, AViewListsWhatItShowsAndSortsItsRecords) {
  Vector3 const oEye(0.0f);
  Object* pNear = Shape(Vector3(0.0f, 0.0f, -4.0f));
  Object* pFar = Shape(Vector3(0.5f, 0.0f, -8.0f));
  // The parent is hidden after its child has been made, and the child stays visible itself, so
  // only a look at its ancestors can keep it out of the list.
  Object* pHiddenParent = Make(Object::kTypeGroup, Vector3(0.0f, 0.0f, -5.0f));
  Object* pUnderHidden = Shape(Vector3(0.0f), Vector3(1.0f), pHiddenParent);
  pHiddenParent->SetVisible(false);
  // Two levels on purpose: the nearer parent has full opacity and only the grandparent is faded to
  // 0, so a check that stopped at the first parent would let the shape through.
  Object* pClippedGrandParent = Make(Object::kTypeGroup, Vector3(0.0f, 0.0f, -5.0f));
  Object* pShownParent = Make(Object::kTypeGroup, Vector3(0.0f), pClippedGrandParent);
  Object* pUnderClipped = Shape(Vector3(0.0f), Vector3(1.0f), pShownParent);
  Fade(pClippedGrandParent, 0.0f);
  Fade(pShownParent, 1.0f);
  Object* pBehind = Shape(Vector3(0.0f, 0.0f, 5.0f));
  Object* pCurvesOnly = Make(Object::kTypeShape, Vector3(0.0f, 0.0f, -3.0f));
  // A curve and no mesh instance, so the shape yields an entry for its curve but no draw record.
  pCurvesOnly->GetShapeAttributes()->AddCurve();
  pCurvesOnly->Update(true);

  Access::ClearLists(pRenderer);
  // The view keeps shapes in the order they are offered, and the comparison below depends on that
  // order.
  for (Object* p : {pNear, pFar, pUnderHidden, pUnderClipped, pBehind}) Access::ListShape(pRenderer, p, oEye);
  std::vector<Object*> aListed;
  for (unsigned int i = 0; i < Access::VisibleShapes(pRenderer).GetCount(); ++i) {
    aListed.push_back(Access::VisibleShapes(pRenderer)[i]);
  }
  EXPECT_EQ(aListed, (std::vector<Object*>{pNear, pFar})) << "not under a hidden parent, a faded grandparent, behind";

  {
    SCOPED_TRACE("a reflection view skips what is not reflectable, through its parent");
    Object* pGroup = Make(Object::kTypeGroup, Vector3(0.0f, 0.0f, -5.0f));
    Object* pInGroup = Shape(Vector3(0.0f), Vector3(1.0f), pGroup);
    // Only the group is marked; the shape under it keeps its own setting.
    pGroup->SetReflectable(false);
    Access::ClearLists(pRenderer);
    // The flag is consulted while shapes are listed, so it is on for these two calls only. The
    // near shape shows that a reflection view does not simply refuse everything.
    Access::SetDrawingReflection(pRenderer, true);
    Access::ListShape(pRenderer, pInGroup, oEye);
    Access::ListShape(pRenderer, pNear, oEye);
    Access::SetDrawingReflection(pRenderer, false);
    ASSERT_EQ(Access::VisibleShapes(pRenderer).GetCount(), 1u);
    EXPECT_EQ(Access::VisibleShapes(pRenderer)[0], pNear);
  }

  // Records: the near shape an occluder, the far one faded to 0.99.
  Access::ClearLists(pRenderer);
  Fade(pFar, 0.99f);
  for (Object* p : {pFar, pNear, pCurvesOnly}) Access::ListShape(pRenderer, p, oEye);
  Object* pOccluder = Shape(Vector3(0.0f, 0.5f, -9.0f));
  // This shape is offered last and stands farthest away, at z -9 against -4 for the near one, so
  // neither the listing order nor nearness can put it first; its priority has to.
  pOccluder->GetShapeAttributes()->GetMeshInstance()->SetRenderOption(GFXMeshInstance::kRenderOptionSortPriority, true);
  Access::ListShape(pRenderer, pOccluder, oEye);
  // One call makes all three results checked below: the opaque records, the translucent records
  // and the curves.
  Access::SortShapes(pRenderer, pCamera);
  Array<RenderInfo> const& aOpaque = pRenderer->GetOpaqueRenderInfos();
  Array<RenderInfo> const& aTranslucent = pRenderer->GetTranslucentRenderInfos();
  ASSERT_EQ(aOpaque.GetCount(), 2u);
  EXPECT_EQ(aOpaque[0].pObject, pOccluder) << "occluders first, though farthest";
  EXPECT_EQ(aOpaque[0].iPriority, RenderInfo::kOccluderPriority);
  EXPECT_EQ(aOpaque[1].pObject, pNear);
  EXPECT_EQ(aOpaque[1].fFadeFactor, 1.0f);
  ASSERT_EQ(aTranslucent.GetCount(), 1u);
  EXPECT_EQ(aTranslucent[0].pObject, pFar) << "a fade of 0.99 makes an opaque instance translucent";
  EXPECT_NEAR(aTranslucent[0].fFadeFactor, 0.99f, 1e-6f);
  ASSERT_EQ(Access::Curves(pRenderer).GetCount(), 1u) << "a shape without a mesh still queues its curves";
  EXPECT_EQ(Access::Curves(pRenderer)[0].pObject, pCurvesOnly);

  // Lights: a directional one anywhere, a point light only inside the frustum.
  Object* pSun = Light(GFXLight::kKindDirectional, GFXColor(0xFFFFFFFFu), Vector3(0.0f, 0.0f, 50.0f));
  Object* pLamp = Light(GFXLight::kKindPoint, GFXColor(0xFFFFFFFFu), Vector3(0.0f, 0.0f, -5.0f));
  Object* pLampBehind = Light(GFXLight::kKindPoint, GFXColor(0xFFFFFFFFu), Vector3(0.0f, 0.0f, 50.0f));
  // Directional like the sun, so its missing dynamic flag is the only reason for it to be left
  // out.
  Object* pStatic = Light(GFXLight::kKindDirectional, GFXColor(0xFFFFFFFFu));
  pStatic->GetLightAttributes()->SetDynamic(false);
  for (Object* p : {pSun, pLamp, pLampBehind, pStatic}) Access::ListLight(pRenderer, p);
  // The lists were cleared before the records were made and no light has been offered since, so
  // these two are from the loop above, in its order.
  ASSERT_EQ(Access::Lights(pRenderer).GetCount(), 2u);
  EXPECT_EQ(Access::Lights(pRenderer)[0], pSun);
  EXPECT_EQ(Access::Lights(pRenderer)[1], pLamp);
}

TEST_F(RendererViewTest, DisplayModeOneDrawsEveryVisibleShapeAsAWireframe) {
  Object* pA = Shape(Vector3(0.0f, 0.0f, -4.0f));
  Object* pB = Shape(Vector3(1.0f, 0.0f, -6.0f));
  Access::ClearLists(pRenderer);
  Access::ListShape(pRenderer, pA, Vector3(0.0f));
  Access::ListShape(pRenderer, pB, Vector3(0.0f));
  // The mode belongs to the renderer and not to one draw, so it is set back to normal at the end
  // of the test.
  pRenderer->SetDisplayMode(Renderer::kDisplayModeWireframe);
  ASSERT_TRUE(pDevice->BeginScene(true));
  // Created after BeginScene, so the recorder holds only calls made from here on and the scene's
  // opening is not counted.
  Testing::RecordingGL oGL;
  // No SortShapes comes before this: the pass starts from the visible shapes that ListShape left
  // in the renderer.
  EXPECT_TRUE(Access::DrawShapes(pRenderer, pCamera));
  pDevice->EndScene();
  // A draw may go through any of these four entry points, so their sum is compared: two shapes of
  // one subset each make 2.
  long iDraws = oGL.CountOf("glDrawElements") + oGL.CountOf("glDrawRangeElements") +
                oGL.CountOf("glDrawRangeElementsEXT") + oGL.CountOf("glDrawArrays");
  EXPECT_EQ(iDraws, 2);
  // Builds the text of this exact call, arguments included, so a polygon mode set to anything but
  // lines would not match.
  std::string const sLines = Testing::RecordingGL::Call("glPolygonMode", GL_FRONT_AND_BACK, GL_LINE);
  EXPECT_NE(std::find(oGL.aDetailedCalls.begin(), oGL.aDetailedCalls.end(), sLines), oGL.aDetailedCalls.end());
  // The value reads as red 25, green 25, blue 51 and alpha 255, a dark blue.
  EXPECT_EQ(pRenderer->GetGeometryMaterial()->GetEmissive().GetValue(), 0x191933FFu) << "unlit: the colour is emissive";
  pRenderer->SetDisplayMode(Renderer::kDisplayModeNormal);
}

}  // namespace
}  // namespace Veldra::EngineCore
