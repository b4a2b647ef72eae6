#pragma once
// What the game tests share: a running kernel over a fresh work folder with one game from the
// kernel's factory (log recorded, every block given back), and makers of the AI models, object
// models, scenes and objects a game works with.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/GameFiles.h"
#include "Support/SceneFiles.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::GameTesting {

class GameTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oTemp.IsValid());
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
    GameFiles::WriteEmptyGame(oTemp, "Game");
    pGame = oKernel.GetGameFactory()->GetGame("Game");
    ASSERT_NE(pGame, nullptr);
  }
  void TearDown() override {
    if (pGame) pGame->Release();
    pGame = nullptr;
    KernelTest::TearDown();
  }

  // A registered AI model; the caller releases it.
  AIModel* MakeAIModel(char const* pName) {
    return static_cast<AIModel*>(oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, pName));
  }
  // A listed object model whose default object has the type; the caller releases it.
  ObjectModel* MakeObjectModel(char const* pName, unsigned int iType) {
    ObjectModel* pModel = oKernel.GetObjectModelFactory()->CreateObjectModel(iType);
    if (pModel) pModel->SetName(pName);
    return pModel;
  }
  // The scene referenced by the game, its file written first when asked (so that it loads).
  Scene* ReferenceScene(char const* pName, unsigned int iFlags = 0, bool bWithFile = true) {
    if (bWithFile) oTemp.Write(std::string("Scenes/") + pName + ".scn", SceneFiles::EmptyScene());
    pGame->AddReferencedScene(pName, iFlags);
    return pGame->GetReferencedScene(String(pName));
  }
  // A scene object of the type; the caller releases it.
  Object* MakeObject(unsigned int iType, unsigned int iID = 0) {
    return oKernel.GetObjectFactory()->CreateObject(iType, iID);
  }
  long Messages(std::string const& sText) const { return KernelTesting::CountOf(KernelTesting::gMessages, sText); }
  long Warnings(std::string const& sText) const { return KernelTesting::CountOf(KernelTesting::gWarnings, sText); }

  Testing::TempFolder oTemp;
  Game* pGame = nullptr;
};

}  // namespace Veldra::EngineCore::GameTesting
