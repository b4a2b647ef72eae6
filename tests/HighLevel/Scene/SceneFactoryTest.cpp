// The scene factory: finding scenes by name, persistent and temporary scenes, their IDs and the
// host's callbacks.

#include "HighLevel/Scene/SceneFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Scene/SceneTesting.h"
#include "LowLevel/Core/Crc32.h"

using namespace Veldra::EngineCore;

namespace {

class SceneFactoryTest : public SceneTesting::SceneTest {
protected:
  SceneFactory& Factory() { return *oKernel.GetSceneFactory(); }
};

TEST_F(SceneFactoryTest, GetSceneAnswersTheListedSceneWithOneMoreReference) {
  Scene* pAgain = Factory().GetScene("Level");
  EXPECT_EQ(pAgain, pScene);
  EXPECT_EQ(pScene->GetRefCount(), 2u);
  EXPECT_EQ(Factory().GetScenesCount(), 1u);
  EXPECT_EQ(Factory().GetSceneAt(0), pScene);
  EXPECT_EQ(pScene->GetID(), Crc32::Compute("Level"));
  EXPECT_TRUE(pScene->IsPersistant());
  pAgain->Release();
  EXPECT_EQ(Factory().CreatePersistantScene("Level"), nullptr) << "the name is taken";
  EXPECT_EQ(Factory().GetScenesCount(), 1u);

  // The empty name is a name like any other: made once, listed, then found.
  Scene* pUnnamed = Factory().GetScene("");
  ASSERT_NE(pUnnamed, nullptr);
  EXPECT_TRUE(pUnnamed->IsPersistant());
  EXPECT_EQ(pUnnamed->GetID(), Crc32::Compute(""));
  EXPECT_EQ(Factory().GetScenesCount(), 2u);
  Scene* pFound = Factory().GetScene(String());
  EXPECT_EQ(pFound, pUnnamed);
  EXPECT_EQ(pUnnamed->GetRefCount(), 2u);
  Factory().DumpContent();
  EXPECT_EQ(Messages("0:    -> 'Unknown' (2)"), 1);
  pFound->Release();
  pUnnamed->Release();
  EXPECT_EQ(Factory().GetScenesCount(), 1u);
}

TEST_F(SceneFactoryTest, TemporaryScenesHaveNoIDAndStayUnlistedWhenMadePersistent) {
  Scene* pTemporary = Factory().CreateTemporaryScene();
  ASSERT_NE(pTemporary, nullptr);
  EXPECT_EQ(pTemporary->GetID(), 0u);
  EXPECT_FALSE(pTemporary->IsPersistant());
  EXPECT_FALSE(pTemporary->SetPersistant("Level")) << "a listed scene has the name";
  EXPECT_TRUE(pTemporary->SetPersistant("Attic"));
  EXPECT_EQ(pTemporary->GetID(), Crc32::Compute("Attic"));
  EXPECT_TRUE(pTemporary->IsPersistant());
  Scene* pFound = Factory().GetScene("Attic");
  EXPECT_NE(pFound, pTemporary);
  pFound->Release();
  pTemporary->Release();
  EXPECT_EQ(Factory().GetScenesCount(), 1u) << "a released scene leaves the list";
}

TEST_F(SceneFactoryTest, ClearCallsTheUnloadedCallbackAndDropsThePersistentFlag) {
  std::vector<std::string> aCalls;
  Factory().SetSceneUnloadedCallback(
      [](String const& sName, void* p) { static_cast<std::vector<std::string>*>(p)->push_back(sName.GetBuffer()); },
      &aCalls);
  pScene->Clear();
  EXPECT_EQ(aCalls, std::vector<std::string>{"Level"});
  EXPECT_FALSE(pScene->IsPersistant());
  EXPECT_EQ(pScene->GetID(), Crc32::Compute("Level")) << "name and ID stay";
  Factory().SetSceneUnloadedCallback(nullptr, nullptr);
}

// The kernel draws a scene of its own on the main render target: a cleared scene is drawn no more,
// while clearing another scene leaves it.
TEST_F(SceneFactoryTest, ClearForgetsTheKernelsSceneToRenderOnlyWhenItIsThatScene) {
  Scene* pOther = Factory().CreateTemporaryScene();
  ASSERT_NE(pOther, nullptr);
  oKernel.SetSceneToRenderOnMainRenderTarget(pScene);
  pOther->Clear();
  EXPECT_EQ(oKernel.GetSceneToRenderOnMainRenderTarget(), pScene);
  pScene->Clear();
  EXPECT_EQ(oKernel.GetSceneToRenderOnMainRenderTarget(), nullptr);
  pOther->Release();
}

TEST_F(SceneFactoryTest, DumpNamesEachSceneWithItsReferences) {
  Scene* pTemporary = Factory().CreateTemporaryScene();
  Factory().DumpContent();
  EXPECT_EQ(Messages("0:Scenes (1) :"), 1);
  EXPECT_EQ(Messages("0:    -> 'Level' (1)"), 1);
  pTemporary->Release();
}

// A scene leaves the list only with its last reference: asking to remove them all keeps every one.
TEST_F(SceneFactoryTest, RemoveAllScenesKeepsEveryListedScene) {
  struct Probe : SceneFactory {
    using SceneFactory::RemoveAllScenes;
  } oProbe;
  Scene* pListed = oProbe.CreatePersistantScene("Attic");
  ASSERT_NE(pListed, nullptr);
  oProbe.RemoveAllScenes();
  EXPECT_EQ(oProbe.GetScenesCount(), 1u);
  EXPECT_EQ(oProbe.GetSceneAt(0), pListed);
  EXPECT_EQ(pListed->GetRefCount(), 1u);
  pListed->Release();
}

}  // namespace
