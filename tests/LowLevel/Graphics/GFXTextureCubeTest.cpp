// The texture cube: a kind whose file is its header alone, loaded and saved like any resource.

#include "LowLevel/Graphics/GFXTextureCube.h"

#include <gtest/gtest.h>

#include <string>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

using KernelTesting::gWarnings;

class GFXTextureCubeTest : public KernelTesting::KernelTest {
protected:
  Testing::TempFolder oTemp;
};

TEST_F(GFXTextureCubeTest, ItsFileIsTheHeaderAloneAndNewerVersionsLoad) {
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
  oTemp.MakeFolder("work/Resources/TextureCubes");
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  auto* pCube = static_cast<GFXTextureCube*>(pFactory->CreatePersistantResource(Resource::kTypeTextureCube, "Sky"));
  ASSERT_NE(pCube, nullptr);
  EXPECT_TRUE(pCube->CanBeSaved());
  // Set by hand so that the check after the save shows that saving clears it.
  pCube->SetModified(true);
  ASSERT_TRUE(pCube->Save());
  EXPECT_FALSE(pCube->HasBeenModified());
  // Eight bytes in all: the tag's length 3 in four bytes, lowest first, then TCM and the version
  // 1. The size is passed because the literal holds zero bytes.
  EXPECT_EQ(oTemp.Read("work/Resources/TextureCubes/Sky.tcm"), std::string("\3\0\0\0TCM\1", 8));
  ASSERT_TRUE(pCube->Reload());
  Array<ResourceRef> aList;
  EXPECT_FALSE(pCube->SearchReferencedResources(Resource::kTypeAny, aList, false, true));
  EXPECT_FALSE(pCube->CreateNormalizationCubemap(64, GFXTextureCube::kUsageStatic));
  pCube->Release();

  oTemp.Write("work/Resources/TextureCubes/Later.tcm", std::string("\3\0\0\0TCM\2", 8));
  Resource* pLater = pFactory->GetResource(Resource::kTypeTextureCube, "Later");
  ASSERT_NE(pLater, nullptr);
  // The whole list is compared, so the save and the reload above must not have warned either. The
  // later version, 2 instead of 1, gives one warning and the cube still loads.
  EXPECT_EQ(gWarnings, std::vector<std::string>{
                           "3:Trying to load resource file 'Later' which has been saved in a more recent format"});
  pLater->Release();
  // The same layout and version with another kind's tag: the load gives null, so there is nothing
  // to release.
  oTemp.Write("work/Resources/TextureCubes/Other.tcm", std::string("\3\0\0\0RMP\1", 8));
  EXPECT_EQ(pFactory->GetResource(Resource::kTypeTextureCube, "Other"), nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore
