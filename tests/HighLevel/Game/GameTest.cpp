#include "HighLevel/Game/Game.h"

#include <gtest/gtest.h>

#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/GameFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

class GameTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oTemp.IsValid());
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
  }

  Testing::TempFolder oTemp;
};

// A game's AI stack lives in the kernel's script pools and holds the kernel's `ai` package; a model
// that reloads is forgotten by the first game's stack.
TEST_F(GameTest, AGamesStackUsesTheKernelsPoolsAndAPIAndForgetsReloadedModels) {
  unsigned int iBefore = LuaMemoryPools::GetBlocksInUse(96);
  Game* pGame = oKernel.GetGameFactory()->GetGame("Game");
  ASSERT_NE(pGame, nullptr);
  AIStack* pStack = pGame->GetAIStack();
  ASSERT_NE(pStack, nullptr);
  EXPECT_GT(LuaMemoryPools::GetBlocksInUse(96), iBefore);
  EXPECT_EQ(pStack->GetLoadedScriptAPI(), oKernel.GetAIScriptAPI());
  EXPECT_TRUE(KernelTesting::CountOf(KernelTesting::gMessages, "5:Unregistered All AIModels") > 0);

  auto* pModel = static_cast<AIModel*>(
      oKernel.GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Hero"));
  ASSERT_NE(pModel, nullptr);
  ASSERT_TRUE(pStack->RegisterAIModel(pModel));
  pModel->Reload();
  EXPECT_FALSE(pStack->IsAIModelRegistered(pModel));
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gMessages, "5:Unregistered AIModel 'Hero'"), 1);
  pModel->Release();
  pGame->Release();
  EXPECT_EQ(LuaMemoryPools::GetBlocksInUse(96), iBefore);
}

}  // namespace
}  // namespace Veldra::EngineCore
