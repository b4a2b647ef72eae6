#pragma once
// What the demo tests share: opening the demo pack the build made on a work folder, and checking a
// picture of its scene by region through the camera it was drawn from: the background in the scene's
// colour, the ground's two colours along a line across it, the still orange cube's face toward
// the sun brighter than its face toward the camera, and the character's shadow on the ground where
// the sun carries its body. Pixels are RGB rows from the bottom.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "HighLevel/Object/ObjectLightAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXLight.h"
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

// The character's shadow on the checker ground, from the scene's own numbers: the sun (the scene's
// shadow-casting directional light, direction d) lays a point of the body h above the character's
// feet on the ground h x (d.x, d.z) / -d.y away from them. Along that line, for the body's heights
// 0.3 to 0.9, ground points within the shadow's width (the body is 0.5 wide and 0.3 deep: under 0.2
// either side) are compared with ground points 0.55 to 0.75 beside it, on cells of the same colour
// and away from cell edges (cells are unit squares with edges on whole numbers); points out of the
// picture or hidden by something coloured are left out.
inline void CheckDemoCharacterShadow(std::vector<unsigned char> const& aPixels, int iWidth, int iHeight,
                                     EngineCore::Object* pCamera) {
  using namespace EngineCore;
  SCOPED_TRACE("the character's shadow on the ground");
  Scene* pScene = pCamera->GetScene();
  ASSERT_NE(pScene, nullptr);
  Object* pCharacter = pScene->GetTaggedObject(String("DemoCharacter"));
  ASSERT_NE(pCharacter, nullptr);
  Object* pSun = nullptr;
  for (unsigned int i = 0; i < pScene->GetObjectCount() && !pSun; ++i) {
    ObjectLightAttributes const* pLight = pScene->GetObjectAt(i)->GetLightAttributes();
    if (pLight && pLight->GetType() == GFXLight::kKindDirectional && pLight->DoProjectDynamicShadows()) {
      pSun = pScene->GetObjectAt(i);
    }
  }
  ASSERT_NE(pSun, nullptr) << "no sun casting shadows";
  Vector3 oLight = -pSun->GetTransform().GetZAxis(Transform::kSpaceGlobal);
  oLight.Normalize();
  ASSERT_LT(oLight.y, -0.1f) << "the sun shines down";
  Vector3 const oFeet = pCharacter->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  Vector3 const oAlong(oLight.x / -oLight.y, 0.0f, oLight.z / -oLight.y);  // a unit of height carries this far
  Vector3 oAcross(-oAlong.z, 0.0f, oAlong.x);
  oAcross.Normalize();
  // The ground's grey where the point shows (-1 out of the picture or where something coloured stands
  // in front of the ground).
  auto const Luma = [&](Vector3 const& oPoint) {
    Vector3 oOut;
    pCamera->GetCameraAttributes()->ProjectPoint(oOut, oPoint);
    int const x = int((oOut.x + 1.0f) * 0.5f * float(iWidth)), y = int((oOut.y + 1.0f) * 0.5f * float(iHeight));
    if (x < 0 || x >= iWidth || y < 0 || y >= iHeight) return -1;
    unsigned char const* p = &aPixels[(size_t(y) * size_t(iWidth) + size_t(x)) * 3];
    if (std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 30) return -1;
    return (p[0] * 3 + p[1] * 6 + p[2]) / 10;
  };
  // The cell's colour (0 or 1), or -1 near its edges.
  auto const Cell = [](Vector3 const& p) {
    float const fx = p.x - std::floor(p.x), fz = p.z - std::floor(p.z);
    if (fx < 0.1f || fx > 0.9f || fz < 0.1f || fz > 0.9f) return -1;
    return int(std::floor(p.x) + std::floor(p.z)) & 1;
  };
  int aSum[2][2] = {}, aCount[2][2] = {};  // [in shadow][cell colour]
  for (float h = 0.3f; h <= 0.91f; h += 0.05f) {
    Vector3 const oCentre(oFeet.x + oAlong.x * h, DemoScene::kGroundY, oFeet.z + oAlong.z * h);
    for (float t : {-0.1f, 0.0f, 0.1f, -0.75f, -0.55f, 0.55f, 0.75f}) {
      Vector3 const oPoint = oCentre + oAcross * t;
      int const c = Cell(oPoint);
      int const l = Luma(oPoint);
      if (c < 0 || l < 0) continue;
      bool const bIn = std::fabs(t) < 0.2f;
      aSum[bIn][c] += l;
      ++aCount[bIn][c];
    }
  }
  ASSERT_TRUE(aCount[0][0] > 0 && aCount[0][1] > 0) << "ground on both colours beside the shadow";
  int const iWhite = aSum[0][1] * aCount[0][0] > aSum[0][0] * aCount[0][1] ? 1 : 0;
  int const iBeside = aSum[0][iWhite] / aCount[0][iWhite];
  ASSERT_GT(iBeside - aSum[0][1 - iWhite] / aCount[0][1 - iWhite], 40) << "the two colours beside the shadow";
  ASSERT_GE(aCount[1][iWhite], 3) << "shadow points on the light cells";
  int const iShadow = aSum[1][iWhite] / aCount[1][iWhite];
  EXPECT_GT(iBeside, iShadow + 20) << "the light cells beside the shadow " << iBeside << ", in it " << iShadow;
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
  CheckDemoCharacterShadow(aPixels, iWidth, iHeight, pCamera);
}

}  // namespace Veldra::Testing
