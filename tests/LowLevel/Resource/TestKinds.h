#pragma once
// Stand-in resource kinds for the resource tests: a kind whose file is the resource header and one
// u32 payload, registered with a factory under any kind number, plus a fixture that gives each test
// a kernel factory over a fresh work folder, records the warnings and checks that every block was
// given back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::ResourceTesting {

inline std::vector<std::string> gResourceWarnings;
inline void RecordResourceWarning(int category, char const* text) {
  gResourceWarnings.push_back(std::to_string(category) + ":" + text);
}

class TestKind : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 8;
  static inline int iLoads = 0;
  static inline int iDestroyed = 0;

  explicit TestKind(Type eType) : Resource(eType) {}
  TestKind(TestKind const& other) = default;
  ~TestKind() override {
    ++iDestroyed;
    if (pHeld) pHeld->Release();
  }

  void Release() override {
    if (DropReference()) {
      TestKind* pSelf = this;
      DeleteObject(pSelf);
    }
  }
  bool Load() override {
    ++iLoads;
    File oFile;
    if (!OpenForLoadAndCheckHeader(oFile, iVersion, kCurrentVersion)) return false;
    oFile >> iPayload;
    oFile.Close();
    return true;
  }
  bool Reload() override { return Load(); }
  bool Save() override {
    File oFile;
    if (!OpenForSaveAndSaveHeader(oFile, kCurrentVersion)) return false;
    oFile << iPayload;
    oFile.Close();
    return true;
  }
  bool FinishLoading() override { return bFinished; }

  // The protected members, for the tests.
  using Resource::CheckIntegrity;
  using Resource::OpenForLoad;
  using Resource::OpenForSave;
  using Resource::SetFlag;
  using Resource::SetName;

  unsigned char iVersion = 0;
  unsigned int iPayload = 0;
  bool bFinished = true;
  Resource* pHeld = nullptr;  // a reference this one gives up when it goes
};

template <int kType>
bool CreateTestKind(Resource*& pResource) {
  TestKind* pKind = nullptr;
  NewObject(pKind, static_cast<Resource::Type>(kType));
  pResource = pKind;
  return pKind != nullptr;
}

inline bool FailToCreate(Resource*& pResource) {
  pResource = nullptr;
  return false;
}

// A factory whose protected members the tests reach.
class OpenFactory : public ResourceFactory {
public:
  using ResourceFactory::CreatePersistantResource;
  using ResourceFactory::ReleaseAllResources;
  using ResourceFactory::RemovePendingResource;
};

class ResourceTestBase : public ::Veldra::Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(oTemp.IsValid());
    gResourceWarnings.clear();
    TestKind::iLoads = 0;
    TestKind::iDestroyed = 0;
    Log::SetWarningCallback(&RecordResourceWarning);
    MemoryBaselineTest::SetUp();
    KernelSettings::SetWorkPath((oTemp.Root() + "/").c_str());
    oFactory.emplace();
    KernelSettings::SetResourceFactory(&*oFactory);
    for (int iType : {2, 3, 4, 16}) oFactory->RegisterResourceCreator(static_cast<Resource::Type>(iType), Creator(iType));
  }
  void TearDown() override {
    oFactory.reset();
    KernelSettings::SetResourceFactory(nullptr);
    KernelSettings::SetWorkPath("");
    KernelSettings::SetAlternativeWorkPath("");
    KernelSettings::SetWillShutdown(false);
    KernelSettings::SetMode(KernelSettings::kModePlayer);
    Log::SetWarningCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }

  static ResourceFactory::CreateFunction Creator(int iType) {
    switch (iType) {
      case 2: return &CreateTestKind<2>;
      case 3: return &CreateTestKind<3>;
      case 4: return &CreateTestKind<4>;
      default: return &CreateTestKind<16>;
    }
  }

  // A resource file of the given tag, version and payload, at a path under the work folder.
  void WriteResourceFile(std::string const& sRelative, std::string const& sTag, unsigned char iVersion,
                         unsigned int iPayload = 7) const {
    std::string sBytes;
    unsigned int iTagLength = static_cast<unsigned int>(sTag.size());
    sBytes.append(reinterpret_cast<char const*>(&iTagLength), 4);
    sBytes += sTag;
    sBytes += static_cast<char>(iVersion);
    sBytes.append(reinterpret_cast<char const*>(&iPayload), 4);
    oTemp.Write(sRelative, sBytes);
  }

  bool Warned(std::string const& sText) const {
    for (std::string const& s : gResourceWarnings) {
      if (s == sText) return true;
    }
    return false;
  }

  TestKind* Get(int iType, char const* pName) {
    return static_cast<TestKind*>(oFactory->GetResource(static_cast<Resource::Type>(iType), pName));
  }

  ::Veldra::Testing::TempFolder oTemp;
  std::optional<OpenFactory> oFactory;
};

}  // namespace Veldra::EngineCore::ResourceTesting
