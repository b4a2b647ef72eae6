// What every saver answers when its file cannot be written: the write is logged, the save answers
// false and the resource stays modified, so that an editor or a tool never takes a lost save for a
// done one. Each kind's successful save is shown by its own round-trip tests.

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Xml/XMLObject.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

class ResourceSaversTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    // A work path whose folders do not exist: nothing can be written under it.
    oKernel.SetWorkPath((oTemp.Path("missing") + "/").c_str());
  }

  Testing::TempFolder oTemp;
};

TEST_F(ResourceSaversTest, AResourceWhoseFileCannotBeWrittenAnswersFalseAndStaysModified) {
  Resource::Type const aKinds[] = {
      Resource::kTypeMesh,         Resource::kTypeMaterial,    Resource::kTypeFont,        Resource::kTypeScript,
      Resource::kTypeAIModel,      Resource::kTypeAnimClip,    Resource::kTypeAnimBank,    Resource::kTypeSkeleton,
      Resource::kTypeParticleSystem, Resource::kTypeCursor,    Resource::kTypeTextureClip, Resource::kTypeSoundBank,
      Resource::kTypeHUDTemplate,  Resource::kTypeTrail,       Resource::kTypeTextureCube, Resource::kTypeRenderMap,
      Resource::kTypeHeightMap,    Resource::kTypePixelMap,
  };
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  for (Resource::Type eKind : aKinds) {
    SCOPED_TRACE(testing::Message() << "kind " << int(eKind));
    Resource* pResource = pFactory->CreatePersistantResource(eKind, "Unwritten");
    ASSERT_NE(pResource, nullptr);
    pResource->SetModified(true);
    KernelTesting::gWarnings.clear();
    EXPECT_FALSE(pResource->Save());
    EXPECT_TRUE(pResource->HasBeenModified());
    EXPECT_TRUE(Testing::Contains(KernelTesting::gWarnings, "Could not write file"));
    pResource->Release();
  }
}

TEST_F(ResourceSaversTest, ASceneAGameOrADocumentWhoseFileCannotBeWrittenAnswersFalse) {
  Scene* pScene = oKernel.GetSceneFactory()->CreatePersistantScene("Unwritten");
  ASSERT_NE(pScene, nullptr);
  pScene->SetModified(true);
  EXPECT_FALSE(pScene->Save());
  EXPECT_TRUE(pScene->HasBeenModified());
  pScene->Release();

  Game* pGame = nullptr;
  ASSERT_TRUE(NewObject(pGame));
  pGame->SetName("Unwritten");
  EXPECT_FALSE(pGame->Save());
  pGame->Release();

  XMLObject oDocument;
  ASSERT_TRUE(oDocument.CreateFromString("<a/>"));
  EXPECT_FALSE(oDocument.DumpToFile(oTemp.Path("missing/a.xml").c_str()));
  EXPECT_TRUE(oDocument.DumpToFile(oTemp.Path("a.xml").c_str()));
}

}  // namespace
}  // namespace Veldra::EngineCore
