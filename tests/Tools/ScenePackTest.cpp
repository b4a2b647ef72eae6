// A scene through the whole road: saved by the engine, packed by vox-pack, and loaded by a player
// whose work folder is empty, through the file manager from the pack.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "Support/PackRun.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

class ScenePackTest : public KernelTesting::KernelTest {
protected:
  Testing::TempFolder oTemp;
};

TEST_F(ScenePackTest, ASceneSavedByTheEngineAndPackedByVoxPackLoadsFromThePack) {
  // The author's side: the scene saved into the folder that becomes the pack.
  oTemp.MakeFolder("src/Scenes");
  ASSERT_TRUE(oKernel.Init(Kernel::kModeEditor));
  oKernel.SetWorkPath((oTemp.Path("src") + "/").c_str());
  Scene* pScene = oKernel.GetSceneFactory()->GetScene("Level");
  ASSERT_NE(pScene, nullptr);
  pScene->GetRenderSettings().SetFogDensity(0.375f);
  pScene->GetRenderSettings().SetAmbientColor(GFXColor(0x20406080u));
  ASSERT_TRUE(pScene->Save());
  pScene->Release();
  oKernel.Shutdown();

  ASSERT_TRUE(Testing::BuildPack(oTemp, "Level.zpa"));

  // The player's side: nothing on the disk but the pack.
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  ASSERT_TRUE(Testing::OpenPack(oKernel, oTemp, "Level.zpa"));

  pScene = oKernel.GetSceneFactory()->GetScene("Level");
  ASSERT_NE(pScene, nullptr);
  ASSERT_TRUE(pScene->Load());
  EXPECT_EQ(pScene->GetRenderSettings().GetFogDensity(), 0.375f);
  EXPECT_EQ(pScene->GetRenderSettings().GetAmbientColor().GetValue(), 0x20406080u);
  EXPECT_FALSE(oTemp.Exists("run/Scenes/Level.scn")) << "read from the pack, not the disk";
  pScene->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore
