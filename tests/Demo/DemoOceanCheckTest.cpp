// The demo's water, mirror, projector and occluder in a played run of the demo check's host: the
// scene has its ocean, whose reflection shows the sky's colour beyond the ground and the sun
// mirrored where the view sees it; the floor mirror shows the cyan cube standing on it, in front of
// the cube's foot; the projector lights the middle of the dark plate under it green and leaves the
// plate's edge dark; and the small box behind the occluding wall has been culled by its hardware
// queries. Places are the ones demo/DemoGame.txt gives.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Rendering/Renderer.h"
#include "HighLevel/Rendering/RendererOcclusionManager.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "Demo/DemoHUDShot.h"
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
using EngineCore::Vector3;

using namespace DemoHUDShot;

class DemoOceanCheckTest : public PlayedDemoTest {};

TEST_F(DemoOceanCheckTest, TheWaterMirrorProjectorAndOccluderShowInAPlayedRun) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    PlayDemo([&](PlayerLoop& oLoop) {
      // Two seconds and eight passes of play once the scene runs (a minute at most): the mirror's
      // image and the occlusion answers come a frame or more after what they show, and the box is
      // culled only after four answers, however slowly a loaded machine draws the frames.
      using Clock = std::chrono::steady_clock;
      Clock::time_point const oStart = Clock::now();
      Clock::time_point oPlaying;
      bool bPlaying = false;
      int iPlayed = 0;
      for (int iPass = 0;; ++iPass) {
        ASSERT_TRUE(oLoop.RunOnePass()) << "the loop ended at pass " << iPass;
        Clock::time_point const oNow = Clock::now();
        Game* pGame = TheGame();
        if (!bPlaying && pGame && pGame->GetCurrentPlayerScene()) {
          bPlaying = true;
          oPlaying = oNow;
        }
        iPlayed += bPlaying;
        if (bPlaying && oNow - oPlaying > std::chrono::seconds(2) && iPlayed >= 8) break;
        if (oNow - oStart > std::chrono::seconds(60)) break;
      }
      ASSERT_TRUE(bPlaying) << "the demo's scene never played";
      Game* pGame = TheGame();
      Scene* pScene = pGame->GetCurrentPlayerScene();
      EXPECT_TRUE(pScene->HasOcean());
      EXPECT_FLOAT_EQ(pScene->GetOcean().GetWavesMeanHeight(), -0.7f);

      // The box behind the wall: queried, answered nothing four times in a row, and culled.
      Object* pHidden = pScene->GetTaggedObject("DemoHidden");
      ASSERT_NE(pHidden, nullptr);
      EngineCore::RendererOcclusionManager* pOcclusion = Kernel::GetInstance()->GetMainRenderer()->GetOcclusionManager();
      EXPECT_TRUE(pOcclusion->IsOccluded(pHidden));

      Picture oPicture;
      oPicture.pCamera = pGame->GetCurrentPlayer()->GetActiveCamera();
      ASSERT_NE(oPicture.pCamera, nullptr);
      ASSERT_TRUE(TakeShot(pGame, "DemoOcean.tga", "VOX_DEMO_OCEAN_SCREENSHOT", oPicture.aPixels));
      Vector3 const oEye = oPicture.pCamera->GetTransform().GetTranslation(EngineCore::Transform::kSpaceGlobal);
      {
        SCOPED_TRACE("the ocean");
        // Ahead beyond the ground, right of the movie, the view meets the water, which shows all of
        // its reflection: the sky's colour (the sky box's back face), not the water's own (184860).
        unsigned char const* pSky = oPicture.At(oEye + Vector3(0.15f, -0.05f, -1.0f));
        EXPECT_TRUE(Near(pSky, 0x283C5A, 12)) << Text(pSky);
        // The sun stands 0.155 above the horizon on the right of the back face: its mirror image lies
        // as far below it.
        unsigned char const* pSun = oPicture.At(oEye + Vector3(0.466f, -0.155f, -1.0f));
        EXPECT_TRUE(pSun[0] > 200 && pSun[1] > 150 && pSun[2] < 120) << Text(pSun);
      }
      {
        SCOPED_TRACE("the mirror");
        // The cube (side 0.3, its foot on the pane at y = -0.48, its front face at z = 2.4) seen
        // mirrored: the line to its mirror image's middle crosses the pane a little nearer the camera.
        float const fPane = -0.48f, fFront = 2.4f, fMiddle = 0.15f;
        float const t = (oEye.y - fPane) / (oEye.y - fPane + fMiddle);
        Vector3 const oOnPane(oEye.x + t * (-1.3f - oEye.x), fPane, oEye.z + t * (fFront - oEye.z));
        unsigned char const* pMirrored = oPicture.At(oOnPane);
        EXPECT_TRUE(pMirrored[2] > 100 && pMirrored[1] > 80 && pMirrored[0] < 50) << Text(pMirrored);
      }
      {
        SCOPED_TRACE("the projector");
        // The plate (0.9 by 0.7, dark grey, from x = 0.85 to 1.75) under the projector 1.5 above
        // its middle, whose square image of 10 degrees stays well inside it.
        unsigned char const* pLit = oPicture.At(Vector3(1.3f, -0.48f, 2.45f));
        unsigned char const* pEdge = oPicture.At(Vector3(1.7f, -0.48f, 2.45f));
        EXPECT_TRUE(pLit[1] > 150 && pLit[1] > pLit[0] + 80 && pLit[1] > pLit[2] + 80) << Text(pLit);
        EXPECT_TRUE(pEdge[1] < 90) << Text(pEdge);
      }
    });
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
