#pragma once
// What the cache tests share: a cache manager on a temporary folder with its own file manager, the
// cached file formats written by hand, and a pump that lets the file manager's writes reach the disk.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Cache/CacheManager.h"
#include "Engine/SystemInfo.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/SystemThread.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

namespace Veldra::ClientCore::Testing {

using EngineCore::String;

// The protected checks of the manager, for the tests.
class TestCacheManager : public CacheManager {
public:
  using CacheManager::AddNewFileEntry;
  using CacheManager::IsCacheFileValid;
};

// "VWC2" header and body; iSizeOverride and iEndByte spoil the header on purpose.
inline std::string HTTPCachedFile(int iDay, std::string const& sName, std::string const& sLastModified,
                                  std::string const& sETag, std::string const& sBody, int iSizeOverride = -1,
                                  int iEndByte = 0x0A) {
  std::string sLength = " " + std::to_string(sBody.size());
  std::string sHeader = "VWC2";
  sHeader.append(reinterpret_cast<char const*>(&iDay), 4);
  unsigned short iSize = static_cast<unsigned short>(15 + sName.size() + sLastModified.size() + sETag.size() +
                                                     sLength.size());
  if (iSizeOverride >= 0) iSize = static_cast<unsigned short>(iSizeOverride);
  sHeader.append(reinterpret_cast<char const*>(&iSize), 2);
  for (std::string const* pText : {&sName, &sLastModified, &sETag, static_cast<std::string const*>(&sLength)}) {
    sHeader += char(pText->size());
    sHeader += *pText;
  }
  sHeader += char(iEndByte);
  return sHeader + sBody;
}

class CacheTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(oTemp.IsValid());
    oEnvironment.Set("XDG_DATA_HOME", oTemp.Path("data"));
    oTemp.MakeFolder("app");
    EngineCore::KernelSettings::SetWorkPath((oTemp.Path("app") + "/").c_str());
    ASSERT_TRUE(EngineCore::NewObject(pFiles));
    EngineCore::KernelSettings::SetFileManager(pFiles);
    ASSERT_TRUE(EngineCore::NewObject(pCache));
    pCache->SetCachePath(oTemp.Path("cache").c_str());
    pCache->SetGameKey("");
  }
  void TearDown() override {
    EngineCore::DeleteObject(pCache);
    EngineCore::KernelSettings::SetFileManager(nullptr);
    EngineCore::DeleteObject(pFiles);
    EngineCore::KernelSettings::SetWorkPath("");
  }

  // Lets every queued write reach the disk and hands the records back.
  void Pump() {
    for (int i = 0; i < 5000; ++i) {
      pFiles->Update();
      bool bBusy = false;
      for (unsigned int j = 0; j < pCache->GetCurrentCacheGameEntry()->GetCacheFileCount(); ++j) {
        bBusy = bBusy || pFiles->IsFilePrewriting(pCache->GetCurrentCacheGameEntry()->GetCacheFileAt(j)->GetPath());
      }
      if (!bBusy) return;
      Platform::SystemThread::Sleep(1);
    }
    FAIL() << "the file manager did not write";
  }

  CacheEntry* Entry(char const* pName) { return pCache->GetCurrentCacheGameEntry()->GetCacheFile(pName); }
  std::string CachedPath(char const* pName) { return pCache->GetCacheFileLocalPath(pName).GetBuffer(); }
  std::string ReadAt(std::string const& sPath) {
    return oTemp.Read(sPath.substr(oTemp.Root().size() + 1));
  }

  Veldra::Testing::TempFolder oTemp;
  Veldra::Testing::ScopedEnvironment oEnvironment;
  EngineCore::FileManager* pFiles = nullptr;
  TestCacheManager* pCache = nullptr;
};

}  // namespace Veldra::ClientCore::Testing
