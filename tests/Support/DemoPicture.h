#pragma once
// What the demo tests share: opening the demo pack the build made on a work folder, and checking a
// picture of its scene by region through the camera it was drawn from: the background in the scene's
// colour, the ground's two colours along a line across it, and the still orange cube's face toward
// the sun brighter than its face toward the camera. Pixels are RGB rows from the bottom.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/Vector3.h"
#include "Support/DemoSceneBuilder.h"

namespace Veldra::Testing {

// The pack's game, registered with the kernel's file manager and game factory; null, with the
// failure reported, when the pack does not open or holds no game.
inline EngineCore::Game* OpenDemoPack(EngineCore::Kernel& oKernel, std::string const& sPack,
                                      std::string const& sWorkFolder) {
  using namespace EngineCore;
  PakFile* pPack = nullptr;
  if (!NewObject(pPack)) return nullptr;
  String sGame("Games/");
  if (!pPack->LoadPakFile(sPack.c_str(), &sGame, "gam", 0, nullptr)) {
    DeleteObject(pPack);
    ADD_FAILURE() << "the demo pack " << sPack << " does not load";
    return nullptr;
  }
  pPack->SetUsePakSystem(true);
  pPack->SetFriendlyName(sWorkFolder.c_str());
  if (!oKernel.GetFileManager()->AddPakFile(pPack)) {
    ADD_FAILURE() << "the demo pack was not added";
    return nullptr;
  }
  EXPECT_EQ(sGame, "Demo");
  Game* pGame = oKernel.GetGameFactory()->GetGame(sGame);
  if (!pGame) ADD_FAILURE() << "the demo pack holds no game";
  return pGame;
}

inline void CheckDemoPicture(std::vector<unsigned char> const& aPixels, int iWidth, int iHeight,
                             EngineCore::Object* pCamera) {
  using EngineCore::Vector3;
  ASSERT_EQ(aPixels.size(), size_t(iWidth) * size_t(iHeight) * 3);
  ASSERT_NE(pCamera, nullptr);
  auto const At = [&](Vector3 const& oPoint) {
    Vector3 oOut;
    pCamera->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
    int const x = std::clamp(int((oOut.x + 1.0f) * 0.5f * float(iWidth)), 0, iWidth - 1);
    int const y = std::clamp(int((oOut.y + 1.0f) * 0.5f * float(iHeight)), 0, iHeight - 1);
    return &aPixels[(size_t(y) * size_t(iWidth) + size_t(x)) * 3];
  };
  auto const Luma = [](unsigned char const* p) { return (p[0] * 3 + p[1] * 6 + p[2]) / 10; };
  unsigned char const* pSky = &aPixels[(size_t(iHeight - 2) * size_t(iWidth) + size_t(iWidth / 2)) * 3];
  EXPECT_NEAR(pSky[0], 0x28, 3);
  EXPECT_NEAR(pSky[1], 0x3C, 3);
  EXPECT_NEAR(pSky[2], 0x5A, 3);
  int iMin = 255, iMax = 0;
  for (float x = -3.0f; x <= 3.0f; x += 0.25f) {
    int const l = Luma(At(Vector3(x, DemoScene::kGroundY, 2.5f)));
    iMin = std::min(iMin, l);
    iMax = std::max(iMax, l);
  }
  EXPECT_GT(iMax - iMin, 60) << iMin << " to " << iMax;
  Vector3 const oBox(-1.2f, 0.0f, 0.0f);
  int const iLit = Luma(At(oBox + Vector3(0.5f, 0.1f, 0.2f)));
  int const iAway = Luma(At(oBox + Vector3(0.1f, 0.1f, 0.5f)));
  EXPECT_GT(iLit, iAway + 20) << iLit << " against " << iAway;
}

}  // namespace Veldra::Testing
