#pragma once
// Two games of one application in one kernel, for a host's and a client's engines meeting on
// 127.0.0.1: the fixture's game "Game", whose users may carry Hero, and "Guest".

#include <gtest/gtest.h>

#include "HighLevel/AI/AIRuntimeTesting.h"
#include "Support/GameFiles.h"

namespace Veldra::ClientCore::Testing {

class HostAndGuestGamesTest : public EngineCore::AIRuntimeTesting::AIRuntimeTest {
protected:
  void SetUp() override {
    AIRuntimeTest::SetUp();
    pHero = Model("Hero");
    Handler(pHero, "onHit", nullptr, true);
    EngineCore::GameFiles::WriteEmptyGame(oTemp, "Guest");
    pGuest = oKernel.GetGameFactory()->GetGame("Guest");
    ASSERT_NE(pGuest, nullptr);
    // One application: the host takes the client into its session.
    for (EngineCore::Game* p : {pGame, pGuest}) p->SetNetworkID(0x5E55);
  }
  void TearDown() override {
    oKernel.SetCurrentGame(nullptr);
    if (pGuest) pGuest->Release();
    AIRuntimeTest::TearDown();
  }

  EngineCore::AIModel* pHero = nullptr;
  EngineCore::Game* pGuest = nullptr;
};

}  // namespace Veldra::ClientCore::Testing
