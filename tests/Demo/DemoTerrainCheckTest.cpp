// The demo's terrain in a played run of the demo check's host: the scene holds the 2 x 2 chunks
// demo/DemoGame.txt describes, its active nodes show the node map streamed from the pack's DDS file,
// its grass layer has visible blades, and the engine's screenshot shows, over the terrain's part of
// the picture, both the pink checker of the surface and the green of the grass.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "Demo/DemoHUDShot.h"
#include "Engine/FrontEndEngineCalls.h"
#include "Engine/FrontEndWindow.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Core/ImageUtils.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::FrontEnd {
namespace {

using EngineCore::Game;
using EngineCore::GamePlayer;
using EngineCore::Object;
using EngineCore::Scene;
using EngineCore::Terrain;
using EngineCore::TerrainChunkTree;
using EngineCore::Vector3;

using namespace DemoHUDShot;

// The surface's pink checker (C864A0 and A05082, lit or in shade): red and blue well over green.
bool Pink(unsigned char const* p) { return p[0] > p[1] + 30 && p[2] > p[1] + 15; }
// The grass's green (7CD23C): green well over red and blue.
bool Grassy(unsigned char const* p) { return p[1] > p[0] + 30 && p[1] > p[2] + 40; }

class DemoTerrainCheckTest : public PlayedDemoTest {};

TEST_F(DemoTerrainCheckTest, TheDemosTerrainAndItsGrassShow) {
  Testing::InChildProcess([&] {
    Testing::UseNullSoundOutput();
    PlayDemo([&](PlayerLoop& oLoop) {
      // Two seconds of play once the scene is up: the node maps stream in one a frame.
      ASSERT_TRUE(PlayScene(oLoop, [](double fPlayed) { return fPlayed > 2.0; }));
      Terrain* pTerrain = TheScene()->GetTerrain();
      ASSERT_NE(pTerrain, nullptr);
      EXPECT_EQ(pTerrain->GetChunkCountInX(), 2u);
      EXPECT_EQ(pTerrain->GetChunkCountInZ(), 2u);
      TerrainChunkTree const& oTree = pTerrain->GetChunkTree();
      ASSERT_GT(oTree.GetActiveNodeCount(), 0u);
      for (unsigned int i = 0; i < oTree.GetActiveNodeCount(); ++i) {
        EXPECT_NE(oTree.GetActiveNodeAlbedoMapAt(i), nullptr) << "active node " << i << " has no node map";
      }
      ASSERT_EQ(pTerrain->GetVegetationLayerCount(), 1u);
      EXPECT_GT(pTerrain->GetVegetationLayerVisibleAnchors(0).GetCount(), 0u);

      Game* pGame = TheGame();
      std::vector<unsigned char> aPixels;
      ASSERT_TRUE(TakeShot(pGame, "DemoTerrain.tga", "VOX_DEMO_TERRAIN_SCREENSHOT", aPixels));
      // The picture's rectangle around the terrain's four mounds (x and z -9 to -3).
      int x0 = kWidth, x1 = 0, y0 = kHeight, y1 = 0;
      for (float x : {-9.0f, -3.0f}) {
        for (float z : {-9.0f, -3.0f}) {
          float h = 0.0f;
          ASSERT_TRUE(pTerrain->GetHeight(x, z, h));
          Vector3 oOut;
          Camera()->GetCameraAttributes()->ProjectPoint(oOut, Vector3(x, h, z));
          int const px = std::clamp(int((oOut.x + 1.0f) * 0.5f * kWidth), 0, kWidth - 1);
          int const py = std::clamp(int((oOut.y + 1.0f) * 0.5f * kHeight), 0, kHeight - 1);
          x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
      }
      ASSERT_LT(x0, x1);
      int iPink = 0, iGrassy = 0, iAll = 0;
      for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
          unsigned char const* p = &aPixels[(std::size_t(y) * kWidth + std::size_t(x)) * 3];
          iPink += Pink(p);
          iGrassy += Grassy(p);
          ++iAll;
        }
      }
      EXPECT_GT(iPink, iAll / 10) << iPink << " pink of " << iAll << " in x " << x0 << "-" << x1 << ", y " << y0 << "-" << y1;
      EXPECT_GT(iGrassy, iAll / 10) << iGrassy << " grassy of " << iAll;
    });
  });
}

}  // namespace
}  // namespace Veldra::ClientCore::FrontEnd
