// The demo's features in one run of the demo check's host (the C interface with the player's window
// and loop), in a child process whose sound goes through OpenAL Soft's wave-file back end: the
// crates dropped onto the ground lie at rest on it, one on the other, where the screenshot shows
// them in their colours; the skinned character has played its clip once to the end and keeps its arm
// up, in the screenshot too; the walker has walked over the navigation graph to the node at its
// marker and stands there; the scene's music and the speaker's looping sound play, and the samples
// the wave back end wrote are not silent.
//
// The host's frames take the time they take: the run lasts until every motion has ended, and the
// checks allow for the step the frames happened to cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Object/ObjectShapeAttributes.h"
#include "LowLevel/Graphics/GFXCurve.h"
#include "LowLevel/Graphics/GFXMesh.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Sound/SoundController.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXRenderTarget.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "Demo/DemoHUDShot.h"
#include "Support/DemoSceneBuilder.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::Game;
using EngineCore::GamePlayer;
using EngineCore::Kernel;
using EngineCore::Object;
using EngineCore::Scene;
using EngineCore::String;
using EngineCore::Transform;
using EngineCore::Vector3;

using namespace DemoHUDShot;

// Seconds of play: at least the first (sound to write), then until every motion has ended (the crates
// fall for under a second, the clip lasts two, the walk about three of the game's time), at most the
// second, after which the checks say what has not ended.
constexpr double kLeastPlaySeconds = 4.0;
constexpr double kMostPlaySeconds = 90.0;

class DemoFeaturesCheckTest : public PlayedDemoTest {
protected:
  static Object* Tagged(char const* pTag) {
    Scene* pScene = TheScene();
    return pScene ? pScene->GetTaggedObject(pTag) : nullptr;
  }
  static Vector3 Place(Object* pObject) { return pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal); }

  // The crates still, the clip at its end, the walker arrived.
  static bool MotionsEnded() {
    Object* pCharacter = Tagged("DemoCharacter");
    Object* pWalker = Tagged("DemoWalker");
    if (!pCharacter || !pCharacter->GetAnimController() || !pCharacter->GetAnimController()->IsPlaybackFinished(0)) return false;
    if (!pWalker || !pWalker->GetNAVController() || pWalker->GetNAVController()->GetCurrentSpeed() > 0.0f ||
        pWalker->GetNAVController()->GetTargetNode() != EngineCore::SceneNavigationManager::kNone) {
      return false;
    }
    for (char const* pTag : {"DemoCrateLow", "DemoCrateHigh"}) {
      Object* pCrate = Tagged(pTag);
      if (!pCrate || !pCrate->GetDYNController() || pCrate->GetDYNController()->GetLinearVelocity().Length() > 0.01f) return false;
    }
    return true;
  }

  static void CheckCrates(Picture const& oPicture) {
    SCOPED_TRACE("the crates");
    Object* pLow = Tagged("DemoCrateLow");
    Object* pHigh = Tagged("DemoCrateHigh");
    ASSERT_NE(pLow, nullptr);
    ASSERT_NE(pHigh, nullptr);
    // Side 0.6 on the ground at y = -0.5: the lower one's centre at -0.2, the upper one's at 0.4.
    float const fHalf = 0.3f;
    Vector3 const oLow = Place(pLow), oHigh = Place(pHigh);
    EXPECT_NEAR(oLow.y, Testing::DemoScene::kGroundY + fHalf, 0.03f);
    EXPECT_NEAR(oHigh.y, Testing::DemoScene::kGroundY + 3.0f * fHalf, 0.05f);
    EXPECT_NEAR(oHigh.x, oLow.x, fHalf) << "one on the other";
    EXPECT_NEAR(oHigh.z, oLow.z, fHalf) << "one on the other";
    for (Object* pCrate : {pLow, pHigh}) {
      ASSERT_NE(pCrate->GetDYNController(), nullptr);
      EXPECT_LT(pCrate->GetDYNController()->GetLinearVelocity().Length(), 0.05f) << "at rest";
      // The crate's brown (red above green above blue) at its centre's place in the picture.
      unsigned char const* p = oPicture.At(Place(pCrate));
      EXPECT_GT(int(p[0]), int(p[1]) + 10) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
      EXPECT_GT(int(p[1]), int(p[2])) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    }
    // Where the upper crate was dropped: the sky again.
    unsigned char const* pDropped = oPicture.At(Vector3(-2.65f, 2.8f, -1.4f));
    EXPECT_NEAR(pDropped[2], 0x5A, 3);
  }

  // The character's yellow, lit or in shade, set apart from the grey ground, the blue sky and the
  // brown crates.
  static bool Yellow(unsigned char const* p) { return p[0] > p[2] + 40 && p[1] > p[2] + 30 && p[1] * 3 > p[0] * 2; }

  static void CheckCharacter(Picture const& oPicture) {
    SCOPED_TRACE("the character");
    Object* pCharacter = Tagged("DemoCharacter");
    ASSERT_NE(pCharacter, nullptr);
    EngineCore::AnimController* pAnimation = pCharacter->GetAnimController();
    ASSERT_NE(pAnimation, nullptr);
    EXPECT_EQ(pAnimation->GetPlaybackMode(0), unsigned(EngineCore::AnimController::kPlaybackModeOnce));
    EXPECT_TRUE(pAnimation->IsPlaybackFinished(0));
    EXPECT_FLOAT_EQ(pAnimation->GetPlaybackCursor(0), 60.0f) << "stopped at the clip's last key frame";
    // The arm hangs from the shoulder, 0.4 beside the feet and 0.9 above them, in the bind pose; the
    // clip turns it half a turn, up.
    Vector3 const oShoulder = Place(pCharacter) + Vector3(0.4f, 0.9f, 0.0f);
    unsigned char const* pUp = oPicture.At(oShoulder + Vector3(0.0f, 0.5f, 0.0f));
    unsigned char const* pDown = oPicture.At(oShoulder - Vector3(0.0f, 0.5f, 0.0f));
    unsigned char const* pBody = oPicture.At(Place(pCharacter) + Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(Yellow(pBody)) << int(pBody[0]) << " " << int(pBody[1]) << " " << int(pBody[2]);
    EXPECT_TRUE(Yellow(pUp)) << "the arm is up: " << int(pUp[0]) << " " << int(pUp[1]) << " " << int(pUp[2]);
    EXPECT_FALSE(Yellow(pDown)) << "nothing hangs: " << int(pDown[0]) << " " << int(pDown[1]) << " " << int(pDown[2]);
  }

  static void CheckWalker(Picture const& oPicture) {
    SCOPED_TRACE("the walker");
    Object* pWalker = Tagged("DemoWalker");
    Object* pTarget = Tagged("DemoWalkTarget");
    ASSERT_NE(pWalker, nullptr);
    ASSERT_NE(pTarget, nullptr);
    EngineCore::NAVController* pWalk = pWalker->GetNAVController();
    ASSERT_NE(pWalk, nullptr);
    EngineCore::SceneNavigationManager* pGraph = TheScene()->GetNavigationManager();
    ASSERT_GT(pGraph->GetNodeCount(), 0u) << "the scene's graph came with it";
    // The marker stands on a node (the graph's nodes are 0.5 apart, on whole multiples).
    unsigned int const iGoal = pGraph->FindNearestNode(Place(pTarget));
    ASSERT_NE(iGoal, EngineCore::SceneNavigationManager::kNone);
    EXPECT_EQ(pWalk->GetCurrentNode(), iGoal) << "arrived";
    EXPECT_EQ(pWalk->GetTargetNode(), EngineCore::SceneNavigationManager::kNone) << "and done";
    // The frame its step reaches the last node, the walker stays where the frame before put it: short
    // of the marker by less than one step, at most its speed limit over the longest frame the game
    // lets through (a busy machine takes longer frames).
    Vector3 const oOff = Place(pWalker) - Place(pTarget);
    float const fLongestStep = pWalk->GetSpeedLimit() * TheGame()->GetMaxFrameTime();
    EXPECT_LT(oOff.Length(), fLongestStep) << "standing at the marker, off by " << oOff.x << ", " << oOff.y << ", "
                                           << oOff.z;
    EXPECT_LT(pWalk->GetCurrentSpeed(), 0.01f) << "and still";
    // Its purple where it stands.
    unsigned char const* p = oPicture.At(Place(pWalker) + Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_GT(int(p[0]), int(p[1]) + 40) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
    EXPECT_GT(int(p[2]), int(p[1]) + 40) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
  }

  static void CheckSoundsPlay() {
    SCOPED_TRACE("the music and the speaker");
    Object* pSpeaker = Tagged("DemoSpeaker");
    ASSERT_NE(pSpeaker, nullptr);
    ASSERT_NE(pSpeaker->GetSoundController(), nullptr);
    EXPECT_TRUE(pSpeaker->GetSoundController()->IsSoundPlaying(0));
    EngineCore::SceneSoundManager const* pMusic = TheScene()->GetSoundManager();
    ASSERT_NE(pMusic->GetCurrentMusic(), nullptr);
    EXPECT_EQ(pMusic->GetCurrentMusic()->GetName(), String("DemoTune"));
  }

  // Mono 16-bit samples at 44100 Hz: the music's notes and the beeps are loud for most of each
  // second; silence (or a device that never played) stays within a few steps of 0. The wave back end
  // mixes on a thread of its own that falls behind the clock on a loaded machine, so two seconds of
  // the four played are asked for.
  static void CheckWave(std::string const& sWave) {
    SCOPED_TRACE("the written samples");
    std::vector<short> const aSamples = Testing::ReadWaveSamples(sWave);
    ASSERT_GT(aSamples.size(), 44100u * 2) << "seconds of output";
    std::size_t iLoud = 0;
    int iPeak = 0;
    for (short i : aSamples) {
      iPeak = std::max(iPeak, std::abs(int(i)));
      if (std::abs(int(i)) > 300) ++iLoud;
    }
    EXPECT_GT(iPeak, 2000);
    EXPECT_GT(iLoud, aSamples.size() / 10) << "of " << aSamples.size() << " samples";
  }
};

TEST_F(DemoFeaturesCheckTest, TheDemosFeaturesShowInAPlayedRun) {
  std::string const sWave = oTemp.Path("demo.wav");
  Testing::InChildProcess([&] {
    Testing::UseSoundOutput(Testing::WaveOutputConfig(sWave));
    PlayDemo([&](PlayerLoop& oLoop) {

      // Passes until the scene plays, then for the play time.
      ASSERT_TRUE(PlayScene(oLoop, [](double fPlayed) {
        return (fPlayed >= kLeastPlaySeconds && MotionsEnded()) || fPlayed >= kMostPlaySeconds;
      }));

      Picture oPicture;
      oPicture.pCamera = Camera();
      Game* pGame = TheGame();
      ASSERT_TRUE(TakeShot(pGame, "DemoFeatures.tga", "VOX_DEMO_SCREENSHOT", oPicture.aPixels));
      CheckCrates(oPicture);
      CheckCharacter(oPicture);
      CheckWalker(oPicture);
      CheckSoundsPlay();
    });
    // The device closes the wave file at the engine's shutdown, which ends the run.
    if (HasFatalFailure()) return;
    CheckWave(sWave);
  });
}

// The effects: the sky box's sun low on the right of the back face (seen mirrored in the ocean, the
// view reaching no higher than the horizon), the white particles over the left cube, and the green
// ribbon at the anchors of the cube that turns, where it is when the picture is taken. The particles stay where they are born and the ribbon's newest segment follows the
// anchors, so the places are known whatever the frames' times were.
TEST_F(DemoFeaturesCheckTest, TheDemosEffectsShowInAPlayedRun) {
  std::string const sWave = oTemp.Path("effects.wav");
  Testing::InChildProcess([&] {
    Testing::UseSoundOutput(Testing::WaveOutputConfig(sWave));
    PlayDemo([&](PlayerLoop& oLoop) {
      ASSERT_TRUE(PlayScene(oLoop, [](double fPlayed) { return fPlayed >= 2.0; }));
      Picture oPicture;
      oPicture.pCamera = Camera();
      Game* pGame = TheGame();
      ASSERT_TRUE(TakeShot(pGame, "DemoEffects.tga", "VOX_DEMO_EFFECTS_SCREENSHOT", oPicture.aPixels));
      // The sun: the direction (0.466, -0.155, -1) from the camera meets the water where it mirrors the
      // sun's centre, 0.155 above the horizon on the back face.
      Vector3 const oEye = Place(oPicture.pCamera);
      unsigned char const* pSun = oPicture.At(oEye + Vector3(0.466f, -0.155f, -1.0f));
      EXPECT_TRUE(pSun[0] > 200 && pSun[1] > 150 && pSun[2] < 120) << "the sun: " << Text(pSun);
      Object* pEmitter = Tagged("DemoEmitter");
      ASSERT_NE(pEmitter, nullptr);
      unsigned char const* pSparks = oPicture.At(Place(pEmitter));
      EXPECT_TRUE(pSparks[0] > 200 && pSparks[1] > 200 && pSparks[2] > 200) << "the particles: " << Text(pSparks);
      // The ribbon between the anchors (1.2, 0.6, 0) and (1.2, 1.2, 0) of the turning cube.
      Object* pRibbon = Tagged("DemoRibbon");
      ASSERT_NE(pRibbon, nullptr);
      Vector3 oAnchor(1.2f, 0.9f, 0.0f);
      pRibbon->GetTransform().LocalToGlobal(oAnchor, true, true, true, true);
      // The tip follows the anchors from the frame before the picture: near their place, not always on it.
      Vector3 oOut;
      oPicture.pCamera->GetCameraAttributes()->ProjectPoint(oOut, oAnchor);
      int const x0 = int((oOut.x + 1.0f) * 0.5f * float(kWidth)), y0 = int((oOut.y + 1.0f) * 0.5f * float(kHeight));
      int iGreen = 0;
      for (int y = std::max(0, y0 - 8); y <= std::min(kHeight - 1, y0 + 8); ++y) {
        for (int x = std::max(0, x0 - 8); x <= std::min(kWidth - 1, x0 + 8); ++x) {
          unsigned char const* p = &oPicture.aPixels[(size_t(y) * kWidth + size_t(x)) * 3];
          iGreen += p[1] > 180 && p[0] < 100 && p[2] < 180;
        }
      }
      EXPECT_GT(iGreen, 10) << "the ribbon near " << x0 << ", " << y0;
    });
  });
}

// The sun's shadows and the bloom: the wall standing on the pale plate on the right throws its
// shadow on the plate to its left (the sun travels along -X, a little down and toward -Z), which is
// darker there than beside the shadow, toward the camera; the frame's shadows had a source and the
// window's bloom ran.
TEST_F(DemoFeaturesCheckTest, TheSunsShadowFallsOnThePlateAndTheBloomRuns) {
  std::string const sWave = oTemp.Path("shadows.wav");
  Testing::InChildProcess([&] {
    Testing::UseSoundOutput(Testing::WaveOutputConfig(sWave));
    PlayDemo([&](PlayerLoop& oLoop) {
      ASSERT_TRUE(PlayScene(oLoop, [](double) { return true; }));
      // A few frames more: the bloom's first frame has no history.
      for (int iPass = 0; iPass < 10; ++iPass) ASSERT_TRUE(oLoop.RunOnePass());
      Kernel* pKernel = Kernel::GetInstance();
      EXPECT_GT(pKernel->GetMainRenderer()->GetShadowManager()->GetSourcesInUse(), 0u);
      EXPECT_TRUE(pKernel->GetGraphicsDevice()->GetDefaultRenderTarget()->IsFSFXEnabled(
          EngineCore::GFXRenderTarget::kFSFXBloom));
      Picture oPicture;
      oPicture.pCamera = Camera();
      Game* pGame = TheGame();
      ASSERT_TRUE(TakeShot(pGame, "DemoShadows.tga", "VOX_DEMO_SHADOWS_SCREENSHOT", oPicture.aPixels));
      // The plate's top at y = -0.4 spans x 1 to 3.4 and z -8.6 to -5.4; the wall stands at x 3.2, z -7.8
      // to -6.2, 1.2 high.
      auto const Luma = [](unsigned char const* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; };
      int const iShadow = Luma(oPicture.At(Vector3(2.2f, -0.4f, -7.2f)));
      int const iBeside = Luma(oPicture.At(Vector3(2.2f, -0.4f, -5.8f)));
      EXPECT_GT(iBeside, iShadow + 15) << "beside the shadow " << iBeside << ", in it " << iShadow;
    });
  });
}

// What the painter's script changed for single objects: the painter tinted red over its orange
// material, the panel showing the magenta pixel map the script painted, the triangle the script built
// as a runtime mesh in blue, the lamp turned green; and the curve kept in its shape's record, drawn
// from red to yellow. Nothing moves after the script's first frame.
TEST_F(DemoFeaturesCheckTest, TheDemosScriptedLooksShowInAPlayedRun) {
  std::string const sWave = oTemp.Path("looks.wav");
  Testing::InChildProcess([&] {
    Testing::UseSoundOutput(Testing::WaveOutputConfig(sWave));
    PlayDemo([&](PlayerLoop& oLoop) {
      ASSERT_TRUE(PlayScene(oLoop, [](double fPlayed) { return fPlayed >= 1.0; }));
      Picture oPicture;
      oPicture.pCamera = Camera();
      Game* pGame = TheGame();
      ASSERT_TRUE(TakeShot(pGame, "DemoLooks.tga", "VOX_DEMO_LOOKS_SCREENSHOT", oPicture.aPixels));
      // The pixels around a point's place in the picture that pass the test.
      auto const CountNear = [&](Vector3 const& oPoint, int iReach, auto&& fTest) {
        Vector3 oOut;
        oPicture.pCamera->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
        int const x0 = int((oOut.x + 1.0f) * 0.5f * float(kWidth)), y0 = int((oOut.y + 1.0f) * 0.5f * float(kHeight));
        int iCount = 0;
        for (int y = std::max(0, y0 - iReach); y <= std::min(kHeight - 1, y0 + iReach); ++y) {
          for (int x = std::max(0, x0 - iReach); x <= std::min(kWidth - 1, x0 + iReach); ++x) {
            iCount += fTest(&oPicture.aPixels[(size_t(y) * kWidth + size_t(x)) * 3]) ? 1 : 0;
          }
        }
        return iCount;
      };
      // The front faces of the half-size cubes face the camera.
      Object* pPainter = Tagged("DemoPainter");
      Object* pCanvas = Tagged("DemoCanvas");
      Object* pTriangle = Tagged("DemoTriangle");
      Object* pLamp = Tagged("DemoShapeLamp");
      Object* pCurve = Tagged("DemoCurve");
      ASSERT_TRUE(pPainter && pCanvas && pTriangle && pLamp && pCurve);
      unsigned char const* pRed = oPicture.At(Place(pPainter) + Vector3(0.0f, 0.05f, 0.25f));
      EXPECT_TRUE(pRed[0] > 150 && pRed[1] < 80 && pRed[2] < 80) << "the painter: " << Text(pRed);
      unsigned char const* pMagenta = oPicture.At(Place(pCanvas) + Vector3(0.0f, 0.05f, 0.25f));
      EXPECT_TRUE(pMagenta[0] > 150 && pMagenta[2] > 150 && pMagenta[1] < 100) << "the canvas: " << Text(pMagenta);
      // The triangle stands 0.8 high on the panel's place, the cube it replaced gone.
      Vector3 const oInside = Place(pTriangle) + Vector3(0.0f, 0.3f, 0.0f);
      EXPECT_GT(CountNear(oInside, 3, [](unsigned char const* p) { return p[2] > 100 && p[0] < 60 && p[1] < 60; }), 20)
          << "the triangle: " << Text(oPicture.At(oInside)) << " at " << oInside.x << " " << oInside.y << " " << oInside.z;
      EXPECT_EQ(pTriangle->GetShapeAttributes()->GetMesh()->GetSubsetCount(), 1u);
      ASSERT_NE(pLamp->GetLightAttributes(), nullptr);
      EXPECT_EQ(pLamp->GetLightAttributes()->GetColor().GetValue(), 0x00FF00FFu) << "the lamp turned green";
      // The curve came with the scene's record and is drawn: its middle is orange-red.
      ASSERT_EQ(pCurve->GetShapeAttributes()->GetCurveCount(), 1u);
      EXPECT_EQ(pCurve->GetShapeAttributes()->GetCurveAt(0)->GetEndColor().GetValue(), 0xFFFF00FFu);
      unsigned char const* pMiddle = oPicture.At(Vector3(0.0f, 1.6f, 0.8f));
      EXPECT_GE(CountNear(Vector3(0.0f, 1.6f, 0.8f), 4,
                          [](unsigned char const* p) { return p[0] > 180 && p[2] < 90 && p[1] > 60; }),
                3)
          << "the curve, at its middle " << Text(pMiddle);
    });
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
