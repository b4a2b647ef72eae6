#pragma once
// What the scene tests share: a running kernel over a fresh work folder (log recorded, every block
// given back), a scene from the kernel's factory, and makers of the objects a scene holds.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/KernelFixture.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::SceneTesting {

class SceneTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oTemp.IsValid());
    ASSERT_TRUE(oKernel.Init(eMode));
    oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
    pScene = oKernel.GetSceneFactory()->GetScene("Level");
    ASSERT_NE(pScene, nullptr);
  }
  void TearDown() override {
    if (pScene) pScene->Release();
    pScene = nullptr;
    KernelTest::TearDown();
  }

  // An object of the type, not in any scene; the caller releases it.
  Object* MakeObject(unsigned int iType, unsigned int iID = 0) {
    return oKernel.GetObjectFactory()->CreateObject(iType, iID);
  }
  // An object of the type added to the scene under a fresh ID; the scene holds it.
  Object* AddNew(unsigned int iType) {
    Object* pObject = MakeObject(iType);
    EXPECT_TRUE(pScene->AddObject(pObject));
    pObject->Release();
    return pObject;
  }
  long Warnings(std::string const& sText) const { return KernelTesting::CountOf(KernelTesting::gWarnings, sText); }
  long Messages(std::string const& sText) const { return KernelTesting::CountOf(KernelTesting::gMessages, sText); }

  Kernel::Mode eMode = Kernel::kModePlayer;
  Testing::TempFolder oTemp;
  Scene* pScene = nullptr;
};

}  // namespace Veldra::EngineCore::SceneTesting
