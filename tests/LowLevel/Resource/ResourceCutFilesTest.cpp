// A resource file cut short is refused, never taken for a whole one: each kind's saver writes a file,
// and every shorter prefix of it is loaded. A loader that read zeros for the missing fields and
// answered true would let an editor save the damage over the file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "HighLevel/Animation/AnimChannel.h"
#include "HighLevel/Animation/AnimClip.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "Kernel/KernelFixture.h"
#include "LowLevel/Graphics/GFXSkeleton.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore {
namespace {

// Records inside records for the kinds that have them, so that cuts fall inside those too.
void Fill(Resource* pResource) {
  switch (pResource->GetType()) {
    case Resource::kTypeSkeleton: {
      auto* pSkeleton = static_cast<GFXSkeleton*>(pResource);
      pSkeleton->AddEmptyJoint("Root");
      pSkeleton->AddEmptyJoint("Arm");
      unsigned char iArm = 0;
      if (pSkeleton->GetJointIndex(String("Arm"), iArm)) pSkeleton->SetJointParent(iArm, String("Root"));
      break;
    }
    case Resource::kTypeAnimClip: {
      auto* pClip = static_cast<AnimClip*>(pResource);
      pClip->AddChannel(7, "Arm");
      AnimChannel* pChannel = pClip->GetChannel(7);
      pChannel->AddTrack(AnimTrack::kTypeTranslation);
      pChannel->GetTrack(AnimTrack::kTypeTranslation)->GetCurve().AddKey(0, Vector3(1, 2, 3));
      pChannel->GetTrack(AnimTrack::kTypeTranslation)->GetCurve().AddKey(10, Vector3(4, 5, 6));
      break;
    }
    case Resource::kTypeHUDTemplate: {
      auto* pTemplate = static_cast<HUDTemplate*>(pResource);
      pTemplate->CreateElement("Panel", 1);
      pTemplate->CreateAction("Go")->aCommands.Add("command");
      pTemplate->CreateTimer("Tick")->iTickTime = 5;
      break;
    }
    default:
      break;
  }
}

class ResourceCutFilesTest : public KernelTesting::KernelTest {
protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
  }

  // The file the saver wrote for a new resource of the kind, and where files of the kind go.
  bool SaveOne(Resource::Type eKind, std::string& sBytes, std::string& sFolder, std::string& sExtension) {
    ResourceFactory* pFactory = oKernel.GetResourceFactory();
    Resource* pResource = pFactory->CreatePersistantResource(eKind, "Whole");
    if (!pResource) return false;
    oTemp.MakeFolder(std::string(ResourceFactory::kDefaultRootDirectory) + ResourceFactory::GetDefaultDirectory(eKind));
    Fill(pResource);
    bool const bSaved = pResource->Save();
    pResource->Release();
    if (!bSaved) return false;
    std::string sWhole;
    for (auto const& oEntry : std::filesystem::recursive_directory_iterator(oTemp.Root())) {
      if (oEntry.path().stem() == "Whole") sWhole = oEntry.path().string();
    }
    std::filesystem::path const oWhole(sWhole);
    std::ifstream oIn(sWhole, std::ios::binary);
    sBytes.assign(std::istreambuf_iterator<char>(oIn), std::istreambuf_iterator<char>());
    sFolder = oWhole.parent_path().string() + "/";
    sExtension = oWhole.extension().string();
    std::filesystem::remove(oWhole);
    return !sBytes.empty();
  }

  Testing::TempFolder oTemp;
};

TEST_F(ResourceCutFilesTest, EveryCutOfASavedFileIsRefused) {
  Resource::Type const aKinds[] = {
      Resource::kTypeMaterial,    Resource::kTypeFont,      Resource::kTypeParticleSystem, Resource::kTypeTrail,
      Resource::kTypeRenderMap,   Resource::kTypePixelMap,  Resource::kTypeTextureClip,    Resource::kTypeSkeleton,
      Resource::kTypeAnimClip,    Resource::kTypeAnimBank,  Resource::kTypeSoundBank,      Resource::kTypeHUDTemplate,
      Resource::kTypeMesh,        Resource::kTypeHeightMap, Resource::kTypeAIModel,      Resource::kTypeTextureCube,
  };
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  for (Resource::Type eKind : aKinds) {
    SCOPED_TRACE(testing::Message() << "kind " << int(eKind));
    std::string sBytes, sFolder, sExtension;
    ASSERT_TRUE(SaveOne(eKind, sBytes, sFolder, sExtension));
    // The whole file loads: the cuts below fail for being cut, not for being unreadable.
    {
      std::ofstream oOut(sFolder + "Full" + sExtension, std::ios::binary);
      oOut << sBytes;
    }
    KernelTesting::gWarnings.clear();
    Resource* pWhole = pFactory->GetResource(eKind, "Full");
    ASSERT_NE(pWhole, nullptr) << testing::PrintToString(KernelTesting::gWarnings);
    pWhole->Release();
    for (std::size_t n = 0; n < sBytes.size(); ++n) {
      std::string const sName = "Cut" + std::to_string(n);
      {
        std::ofstream oOut(sFolder + sName + sExtension, std::ios::binary);
        oOut.write(sBytes.data(), std::streamsize(n));
      }
      KernelTesting::gWarnings.clear();
      Resource* pCut = pFactory->GetResource(eKind, sName.c_str());
      EXPECT_EQ(pCut, nullptr) << "a cut to " << n << " of " << sBytes.size() << " bytes loaded";
      if (pCut) pCut->Release();
    }
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
