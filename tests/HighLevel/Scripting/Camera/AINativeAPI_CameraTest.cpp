// The native callbacks of the `camera` package, and the viewport answers of the `application`
// package, on a real device whose viewport may be turned. Runs on a display (the test command gives
// it a virtual one).

#include <gtest/gtest.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Scripting/NativeCallbackTesting.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderMap.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Graphics/GFXViewport.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;
using NativeTesting::Value;
using NativeTesting::Values;
using NativeTesting::Describe;

// Asks the camera slots and the viewport slots of the application package about a real graphics
// device, and compares the answers with the camera's own attributes, the render target's size or
// fixed values. Play builds what the tests share: a running game, the device, one object with
// camera attributes, one without, and a handle for each. The tests then change the rotation,
// viewport or render map directly and ask again, since a projection question makes the camera's
// matrices anew for the current view. Tests that turn the viewport set it back to 0 at their end.
class AINativeAPI_CameraTest : public ScriptGameTest {
protected:
  void Play() {
    ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeCallbacks.lua"}})));
    ASSERT_NO_FATAL_FAILURE(Open());
    pDevice = oKernel.GetGraphicsDevice();
    // The sides differ on purpose: with a square view, swapped width and height or an inverted
    // ratio would go unnoticed.
    ASSERT_TRUE(pDevice->Init(0, 0, 320, 240, false, false, 0, false, nullptr, false, false));
    ASSERT_NO_FATAL_FAILURE(Start());
    pCamera = AddRuntimeObject();
    // Only this object gets camera attributes. The other stays a valid object that is no camera,
    // for the fallback answers.
    ASSERT_TRUE(pCamera->CreateCameraAttributes());
    pDummy = AddRuntimeObject();
    ASSERT_NO_FATAL_FAILURE(RunFrames(1));
    ASSERT_EQ(gDoneCount, 1) << Report();
    // Plug-ins call while the game runs its frame, when it is the kernel's current game.
    oKernel.SetCurrentGame(pGame);
    hCamera = HandleOf(Handle::kKindObject, pCamera);
    hDummy = HandleOf(Handle::kKindObject, pDummy);
  }

  // Returns the slot's values unchecked, so callers test their number before indexing. The call
  // also leaves the camera with the matrices made for this question, which some tests read
  // afterwards.
  Values Project(Value hObject, Vector3 const& p) {
    return Call(VoxX::kSlot_camera_projectPoint, {hObject, Number(p.x), Number(p.y), Number(p.z)});
  }

  // Set by Play and null until then; the fixture deletes none of them.
  GFXDevice* pDevice = nullptr;
  Object* pCamera = nullptr;
  Object* pDummy = nullptr;
  Value hCamera{}, hDummy{};
};

TEST_F(AINativeAPI_CameraTest, SettingsReadBackAsTheCameraKeepsThem) {
  ASSERT_NO_FATAL_FAILURE(Play());
  struct Row {
    unsigned int iSetter, iGetter;
    // The two differ where a setting is clamped: a motion blur of 2 is kept as 1, a velocity blur
    // of -1 as 0. The distortion frequency has no such lower limit and keeps its -5.
    float fGiven, fKept;
  };
  Row const aRows[] = {
      {VoxX::kSlot_camera_setFieldOfView, VoxX::kSlot_camera_getFieldOfView, 90, 90},
      {VoxX::kSlot_camera_setMinViewDistance, VoxX::kSlot_camera_getMinViewDistance, 0.5f, 0.5f},
      {VoxX::kSlot_camera_setMaxViewDistance, VoxX::kSlot_camera_getMaxViewDistance, 900, 900},
      {VoxX::kSlot_camera_setAspectRatioScale, VoxX::kSlot_camera_getAspectRatioScale, 1.5f, 1.5f},
      {VoxX::kSlot_camera_setMotionBlurFactor, VoxX::kSlot_camera_getMotionBlurFactor, 2, 1},
      {VoxX::kSlot_camera_setVelocityBlurFactor, VoxX::kSlot_camera_getVelocityBlurFactor, -1, 0},
      {VoxX::kSlot_camera_setDepthBlurFactor, VoxX::kSlot_camera_getDepthBlurFactor, 0.25f, 0.25f},
      {VoxX::kSlot_camera_setDepthBlurFocusRangeMin, VoxX::kSlot_camera_getDepthBlurFocusRangeMin, -5, 0},
      {VoxX::kSlot_camera_setDepthBlurFocusRangeMax, VoxX::kSlot_camera_getDepthBlurFocusRangeMax, 40, 40},
      {VoxX::kSlot_camera_setDistortionFactor, VoxX::kSlot_camera_getDistortionFactor, 3, 1},
      {VoxX::kSlot_camera_setDistortionAmplitude, VoxX::kSlot_camera_getDistortionAmplitude, 0.5f, 0.5f},
      {VoxX::kSlot_camera_setDistortionFrequency, VoxX::kSlot_camera_getDistortionFrequency, -5, -5},
      {VoxX::kSlot_camera_setDistortionTiling, VoxX::kSlot_camera_getDistortionTiling, 7, 7},
  };
  for (Row const& oRow : aRows) {
    EXPECT_TRUE(Call(oRow.iSetter, {hCamera, Number(oRow.fGiven)}).empty());
    // An object that is no camera keeps nothing and answers 0 (the aspect scale 1).
    EXPECT_TRUE(Call(oRow.iSetter, {hDummy, Number(oRow.fGiven)}).empty());
    float const fFallback = oRow.iGetter == VoxX::kSlot_camera_getAspectRatioScale ? 1.0f : 0.0f;
    ExpectCases({{oRow.iGetter, {hCamera}, {Number(oRow.fKept)}}, {oRow.iGetter, {hDummy}, {Number(fFallback)}}},
                VoxX::kEngineFunctionNames[oRow.iSetter], 1e-4f);
  }
  // Without a camera the projections still answer three numbers, all zero, so a plug-in can always
  // read three. The point at z -5 lies in the direction a camera looks, so the refusal comes from
  // the object and not from the point.
  ExpectCases({{VoxX::kSlot_camera_projectPoint, {hDummy, Number(1), Number(2), Number(3)}, {Number(0), Number(0), Number(0)}},
               {VoxX::kSlot_camera_unprojectPoint, {hDummy, Number(1), Number(2), Number(3)}, {Number(0), Number(0), Number(0)}},
               {VoxX::kSlot_camera_isPointInFrustum, {hDummy, Number(0), Number(0), Number(-5)}, {Boolean(false)}},
               {VoxX::kSlot_camera_isSphereInFrustum, {hDummy, Number(0), Number(0), Number(-5), Number(1)}, {Boolean(false)}}},
              "no camera");
}

// With the viewport turned a quarter, the projection is turned back to the user's view and the
// unprojection undoes both.
TEST_F(AINativeAPI_CameraTest, ProjectionsFollowTheViewportsTurn) {
  ASSERT_NO_FATAL_FAILURE(Play());
  ObjectCameraAttributes* pAttributes = pCamera->GetCameraAttributes();
  // x and y differ in size and neither is zero, so a swapped axis or a lost sign changes the
  // result. The negative z puts the point in front of the camera.
  Vector3 const oPoint(1.0f, 0.5f, -10.0f);
  for (short iRotation : {0, 90, -90, 180}) {
    pDevice->SetViewportRotation(iRotation);
    // This has to come before the camera is asked directly below, because the slot makes the
    // matrices for the new rotation and ProjectPoint only uses them.
    Values const aProjected = Project(hCamera, oPoint);
    ASSERT_EQ(aProjected.size(), 3u);
    // The camera's own answer with the matrices the callback has just made.
    Vector3 oRaw;
    pAttributes->ProjectPoint(oRaw, oPoint);
    float const a = oRaw.x, b = oRaw.y;
    Vector3 oTurned(a, b, oRaw.z);
    // A raw answer of (0.2, 0.1) becomes (-0.1, 0.2) at 90, (0.1, -0.2) at -90 and (-0.2, -0.1) at
    // 180. Depth is not affected by the turn.
    if (iRotation == 90) oTurned = Vector3(-b, a, oRaw.z);
    if (iRotation == -90) oTurned = Vector3(b, -a, oRaw.z);
    if (iRotation == 180) oTurned = Vector3(-a, -b, oRaw.z);
    std::string const sWhen = "rotation " + std::to_string(iRotation);
    EXPECT_TRUE(Same(aProjected, {Number(oTurned.x), Number(oTurned.y), Number(oTurned.z)}, 1e-5f))
        << sWhen << ": " << Describe(aProjected);
    // Feeds the turned answer straight back, so the slot has to undo the turn before the
    // projection. The tolerance is wider than above because rounding from both directions adds up.
    Values aBack = Call(VoxX::kSlot_camera_unprojectPoint, {hCamera, aProjected[0], aProjected[1], aProjected[2]});
    EXPECT_TRUE(Same(aBack, {Number(oPoint.x), Number(oPoint.y), Number(oPoint.z)}, 1e-3f)) << sWhen << ": " << Describe(aBack);
  }
  pDevice->SetViewportRotation(0);
  // The camera looks along negative z. The sphere at z 1 has its centre behind the camera, but its
  // radius of 2 reaches to z -1 and so into view; the one at z 10 with radius 1 ends at z 9 and
  // stays behind.
  ExpectCases({{VoxX::kSlot_camera_isPointInFrustum, {hCamera, Number(0), Number(0), Number(-10)}, {Boolean(true)}},
               {VoxX::kSlot_camera_isPointInFrustum, {hCamera, Number(0), Number(0), Number(10)}, {Boolean(false)}},
               {VoxX::kSlot_camera_isSphereInFrustum, {hCamera, Number(0), Number(0), Number(1), Number(2)}, {Boolean(true)}},
               {VoxX::kSlot_camera_isSphereInFrustum, {hCamera, Number(0), Number(0), Number(10), Number(1)}, {Boolean(false)}}},
              "frustum");
}

// A view without width leaves the matrices as the last question made them.
TEST_F(AINativeAPI_CameraTest, AViewWithoutWidthKeepsTheLastMatrices) {
  ASSERT_NO_FATAL_FAILURE(Play());
  Vector3 const oPoint(1.0f, 0.5f, -10.0f);
  Values const aBefore = Project(hCamera, oPoint);
  GFXViewport* pViewport = pDevice->GetRenderTarget()->GetViewport();
  float const fWidth = pViewport->fWidth;
  // The proportions are height divided by width, so a width of 0 gives no usable ratio and the
  // matrices are not made again.
  pViewport->fWidth = 0.0f;
  // Half the field of view would move the projected point if the matrices were remade, so an equal
  // answer proves that the old ones were used.
  pCamera->GetCameraAttributes()->SetFov(pCamera->GetCameraAttributes()->GetFov() * 0.5f);
  EXPECT_TRUE(Same(Project(hCamera, oPoint), aBefore));
  pViewport->fWidth = fWidth;
  // With the width back, the same question takes up the new field of view. This also shows that
  // the equality above was not met merely because the change had no effect.
  EXPECT_FALSE(Same(Project(hCamera, oPoint), aBefore, 1e-4f));
}

// Before a question the camera takes the proportions of the view it is asked about: the render
// target's pixels times its viewport's share, or a square for a camera that draws into a render map.
TEST_F(AINativeAPI_CameraTest, QuestionsTakeTheProportionsOfTheViewAsked) {
  ASSERT_NO_FATAL_FAILURE(Play());
  ObjectCameraAttributes* pAttributes = pCamera->GetCameraAttributes();
  auto* pMap = static_cast<GFXRenderMap*>(oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeRenderMap));
  ASSERT_NE(pMap, nullptr);
  GFXRenderTarget* pTarget = pDevice->GetRenderTarget();
  GFXViewport* pViewport = pTarget->GetViewport();
  // A copy of the whole viewport, put back at the end after the rows have overwritten its size.
  GFXViewport const oFull = *pViewport;
  float const fWidth = pTarget->GetWidth(), fHeight = pTarget->GetHeight();
  // With equal sides the full view would have a ratio of 1, the same as a render map, and the rows
  // could not tell them apart.
  ASSERT_NE(fWidth, fHeight);
  struct Row {
    float fViewportWidth, fViewportHeight;
    short iRotation;
    bool bRenderMap;
  };
  Row const aRows[] = {{1.0f, 1.0f, 0, false}, {0.5f, 1.0f, 0, false}, {1.0f, 0.25f, 90, false},
                       {0.5f, 1.0f, 0, true}, {1.0f, 1.0f, -90, true}};
  for (Row const& oRow : aRows) {
    std::string const sWhen = "viewport " + std::to_string(oRow.fViewportWidth) + " x " + std::to_string(oRow.fViewportHeight) +
                              ", rotation " + std::to_string(oRow.iRotation) + (oRow.bRenderMap ? ", render map" : "");
    pViewport->fWidth = oRow.fViewportWidth;
    pViewport->fHeight = oRow.fViewportHeight;
    pDevice->SetViewportRotation(oRow.iRotation);
    pAttributes->SetRenderMap(oRow.bRenderMap ? pMap : nullptr);
    // Other matrices first, so that the question has to make its own.
    pAttributes->ComputeMatrices(3.0f, 0);
    Project(hCamera, Vector3(1.0f, 0.5f, -10.0f));
    // Held as a separate matrix, because the next ComputeMatrices replaces the camera's own before
    // the two are compared.
    Matrix44 const oMade = pAttributes->GetViewProjMatrix();
    // Height over width: a target of 320 by 240 gives 0.75 for the full view, 1.5 at half the
    // width and 0.1875 at a quarter of the height. A render map gives 1 whatever the viewport's
    // share.
    float const fRatio = oRow.bRenderMap ? 1.0f : (fHeight * oRow.fViewportHeight) / (fWidth * oRow.fViewportWidth);
    pAttributes->ComputeMatrices(fRatio, oRow.iRotation);
    for (unsigned char i = 0; i < 16; ++i) {
      EXPECT_FLOAT_EQ(static_cast<float const*>(oMade)[i], static_cast<float const*>(pAttributes->GetViewProjMatrix())[i])
          << sWhen << ", element " << int(i);
    }
  }
  // The camera lets go of the map before it is released, so that it is not left pointing at a
  // released resource.
  pAttributes->SetRenderMap(nullptr);
  pMap->Release();
  *pViewport = oFull;
  pDevice->SetViewportRotation(0);
}

TEST_F(AINativeAPI_CameraTest, TheUsersViewportIsMeasuredAsTheUserSeesIt) {
  ASSERT_NO_FATAL_FAILURE(Play());
  float const fWidth = pDevice->GetRenderTarget()->GetWidth();
  float const fHeight = pDevice->GetRenderTarget()->GetHeight();
  ASSERT_GT(fWidth, 0.0f);
  ASSERT_GT(fHeight, 0.0f);
  // The aspect ratio here is width over height, the inverse of the ratio that ComputeMatrices
  // takes.
  std::vector<Case> const aStraight = {
      {VoxX::kSlot_application_getCurrentUserViewportWidth, {}, {Number(fWidth)}},
      {VoxX::kSlot_application_getCurrentUserViewportHeight, {}, {Number(fHeight)}},
      {VoxX::kSlot_application_getCurrentUserViewportAspectRatio, {}, {Number(fWidth / fHeight)}},
  };
  ExpectCases(aStraight, "rotation 0", 1e-4f);
  // A quarter turn swaps the sides for the user: 320 by 240 is reported as 240 by 320, and the
  // aspect ratio goes from about 1.33 to 0.75. The render target itself keeps its size, so the
  // values measured before still serve.
  pDevice->SetViewportRotation(-90);
  std::vector<Case> const aTurned = {
      {VoxX::kSlot_application_getCurrentUserViewportWidth, {}, {Number(fHeight)}},
      {VoxX::kSlot_application_getCurrentUserViewportHeight, {}, {Number(fWidth)}},
      {VoxX::kSlot_application_getCurrentUserViewportAspectRatio, {}, {Number(fHeight / fWidth)}},
  };
  ExpectCases(aTurned, "rotation -90", 1e-4f);
  pDevice->SetViewportRotation(0);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
