#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/GameTesting.h"
#include "VoxX/VoxXSDK.h"
#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/SharedLibrary.h"
#include "LowLevel/Core/Sha1.h"
#include "Platform/Process.h"
#include "Support/PackMaker.h"
#include "Support/PluginSigning.h"

using namespace Veldra::EngineCore;
using namespace Veldra::EngineCore::GameTesting;
using Veldra::Testing::Bytes;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;
using Veldra::Testing::TempFolder;

namespace {

using Veldra::Testing::PluginSigning::PluginFolder;
using Veldra::Testing::PluginSigning::ReadAll;
using Veldra::Testing::PluginSigning::Signer;

// The signers of the suite: one certified by the root the tests trust, one by a root nobody trusts.
std::string gTrustedRoot;
Signer gTrusted, gStranger;

// The built test plug-in, copied in as TestPlugin.so unless a test names another library.
PluginFolder TestPluginFolder(PluginFolder oFolder = {}) {
  if (!oFolder.pLibrary) oFolder.pLibrary = VOX_TEST_PLUGIN_PATH;
  return oFolder;
}

class GamePluginsTest : public GameTest {
protected:
  static void SetUpTestSuite() {
    Veldra::Testing::PluginSigning::Keys const& oKeys = Veldra::Testing::PluginSigning::TestKeys();
    gTrustedRoot = oKeys.sTrustedRoot;
    gTrusted = oKeys.oTrusted;
    gStranger = oKeys.oStranger;
  }

  void SetUp() override {
    GameTest::SetUp();
    ASSERT_FALSE(gTrusted.sLeafKey.empty());
    CodeSigning::AddTrustRoot(String(gTrustedRoot.c_str()));
  }
  void TearDown() override {
    CodeSigning::RemoveAllTrustRoots();
    PakFile::SetAllowUnsignedPlugins(false);
    oKernel.SetClientType(Kernel::kClientTypeStandalone);
    GameTest::TearDown();
  }

  // The plug-in folder "Plugins/<name>/" of the work path: the manifest, signed as the folder says,
  // and the built test plug-in as its library.
  void MakePlugin(std::string const& sName, PluginFolder const& oFolder) {
    Veldra::Testing::PluginSigning::WritePluginFolder(oTemp, "", sName, TestPluginFolder(oFolder));
  }

  // The file the system loaded the registered plug-in's library from; empty without one.
  std::string LoadedFile(std::string const& sName) {
    VoxX::Plugin* pPlugin = pGame->GetRegisteredNativePlugin(String(sName.c_str()));
    Dl_info oInfo{};
    if (!pPlugin || !dladdr(pPlugin, &oInfo) || !oInfo.dli_fname) return std::string();
    return oInfo.dli_fname;
  }

  // The exported test function of the library the game loaded for the registered plug-in (found
  // from the plug-in object's address, as the game may have loaded it from anywhere); null without.
  template <typename Function>
  Function LoadedFunction(std::string const& sName, char const* pSymbol) {
    std::string sFile = LoadedFile(sName);
    if (sFile.empty()) return nullptr;
    void* pHandle = dlopen(sFile.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!pHandle) return nullptr;
    void* pFunction = dlsym(pHandle, pSymbol);
    dlclose(pHandle);  // the game's reference keeps it loaded
    return reinterpret_cast<Function>(pFunction);
  }

  // Calls tp.twice(iValue) from the game's script state; the plug-in's count of calls afterwards.
  int CallFromScript(std::string const& sName, float fValue, float& oLastArgument) {
    oKernel.SetCurrentGame(pGame);
    AIVariable oArgument;
    oArgument.Set(fValue);
    bool bCalled = pGame->GetAIStack()->CallFunction(Array<String>(), "tp", "twice", 1, &oArgument);
    oKernel.SetCurrentGame(nullptr);
    if (!bCalled) return -2;
    auto pLastArgument = LoadedFunction<float (*)()>(sName, "TestPluginLastArgument");
    auto pCallCount = LoadedFunction<int (*)()>(sName, "TestPluginCallCount");
    if (!pLastArgument || !pCallCount) return -1;
    oLastArgument = pLastArgument();
    return pCallCount();
  }

  std::string ManifestPath(std::string const& sName) { return oTemp.Path("Plugins/" + sName + "/Manifest.xml"); }

  // Packs the signed plug-in with a game file and the extra files (name in the pack, bytes), and
  // loads the pack with the work path as its plug-in folder: what it extracts lands where the game
  // looks for its plug-ins.
  void PackAndExtract(std::string const& sName, std::vector<std::pair<std::string, std::string>> aExtra) {
    MakePlugin(sName, {});
    for (char const* pFile : {"/Manifest.xml", "/Contents/Linux/TestPlugin.so"}) {
      std::string const sPackName = "Plugins/" + sName + pFile;
      aExtra.emplace_back(sPackName, oTemp.Read(sPackName));
    }
    aExtra.emplace_back("Games/Demo.gam", "game");
    PakFile oBuilder;
    for (auto const& oFile : aExtra) {
      Buffer oData;
      oData.AddData(static_cast<unsigned int>(oFile.second.size()), oFile.second.data());
      ASSERT_TRUE(oBuilder.AddFile(String(oFile.first.c_str()), oData, false));
    }
    std::filesystem::remove_all(oTemp.Path("Plugins"));
    TempFolder oPackFolder;
    oBuilder.SetPakFileName(String("game"));
    ASSERT_TRUE(oBuilder.BuildPakFile(String(), String(oPackFolder.Root().c_str()), false, true));
    PakFile oPak;
    String sFolder((oTemp.Root() + "/").c_str());
    ASSERT_TRUE(oPak.LoadPakFile(String(oPackFolder.Path("game.zpa").c_str()), nullptr, String(), 0, &sFolder));
  }
};

TEST_F(GamePluginsTest, ASignedPluginRegistersItsPackageAndIsReachedFromAScript) {
  MakePlugin("Test", {});
  pGame->AddNativePluginReference("Test");
  pGame->AddNativePluginReference("Test");
  EXPECT_EQ(pGame->GetNativePluginReferenceCount(), 1u);
  // Forcing the plug-ins registers every reference and keeps them until the force is lifted.
  EXPECT_TRUE(pGame->ForceAllNativePluginsToBeLoaded(true));
  EXPECT_TRUE(pGame->IsNativePluginRegistered("Test"));
  ASSERT_NE(pGame->GetRegisteredNativePlugin("Test"), nullptr);
  EXPECT_EQ(Messages("3:Valid certificate found in native plugin manifest file : " + ManifestPath("Test")), 1);
  EXPECT_EQ(Messages("3:Registered native plugin : Test Plugin"), 1);
  // The second registration of the name changes nothing.
  EXPECT_FALSE(pGame->RegisterNativePlugin("Test"));
  EXPECT_TRUE(pGame->IsNativePluginRegistered("Test"));

  float fLast = 0.0f;
  EXPECT_EQ(CallFromScript("Test", 21.0f, fLast), 1);
  EXPECT_EQ(fLast, 21.0f);
  auto pContents = LoadedFunction<char const* (*)()>("Test", "TestPluginContentsDirectory");
  ASSERT_NE(pContents, nullptr);
  EXPECT_EQ(std::string(pContents()), oTemp.Root() + "/Plugins/Test/Contents");

  EXPECT_FALSE(pGame->ForceAllNativePluginsToBeLoaded(false));
  EXPECT_FALSE(pGame->IsNativePluginRegistered("Test"));
  EXPECT_EQ(Messages("3:Unregistered native plugin file : Test Plugin"), 1);
  EXPECT_EQ(pGame->GetAIStack()->GetNativePluginFunction(0), nullptr);
}

// Running the game registers its referenced plug-ins; stopping it (a reset) unregisters them unless
// they are forced loaded.
TEST_F(GamePluginsTest, RunRegistersTheReferencesAndStopUnregistersThemUnlessForced) {
  MakePlugin("Test", {});
  pGame->AddNativePluginReference("Test");
  ASSERT_TRUE(pGame->Run());
  EXPECT_TRUE(pGame->IsNativePluginRegistered("Test"));
  pGame->Stop();
  EXPECT_FALSE(pGame->IsNativePluginRegistered("Test"));

  EXPECT_TRUE(pGame->ForceAllNativePluginsToBeLoaded(true));
  ASSERT_TRUE(pGame->Run());
  pGame->Stop();
  EXPECT_TRUE(pGame->IsNativePluginRegistered("Test"));
  EXPECT_FALSE(pGame->ForceAllNativePluginsToBeLoaded(false));
  EXPECT_FALSE(pGame->IsNativePluginRegistered("Test"));

  // A reference that cannot be registered only warns: the game still runs.
  pGame->AddNativePluginReference("Missing");
  EXPECT_TRUE(pGame->Run());
  EXPECT_TRUE(pGame->IsRunning());
  pGame->Stop();
}

// A signed plug-in inside a game pack is extracted into the game's plug-in folder and loads from
// there: the pack and the folder share one manifest form.
TEST_F(GamePluginsTest, APluginExtractedFromAPackRegisters) {
  ASSERT_NO_FATAL_FAILURE(PackAndExtract("Packed", {}));
  ASSERT_TRUE(oTemp.Exists("Plugins/Packed/Contents/Linux/TestPlugin.so"));

  EXPECT_TRUE(pGame->RegisterNativePlugin("Packed"));
  float fLast = 0.0f;
  EXPECT_EQ(CallFromScript("Packed", 5.0f, fLast), 1);
  EXPECT_EQ(fLast, 5.0f);
}

// The value of the variable in the environment this process was started with; "<unset>" without.
std::string StartupVariable(std::string const& sName) {
  std::string const sAll = ReadAll("/proc/self/environ");
  std::string const sKey = sName + "=";
  for (std::size_t iAt = 0; iAt < sAll.size();) {
    std::size_t iEnd = sAll.find('\0', iAt);
    if (iEnd == std::string::npos) iEnd = sAll.size();
    if (sAll.compare(iAt, sKey.size(), sKey) == 0) return sAll.substr(iAt + sKey.size(), iEnd - iAt - sKey.size());
    iAt = iEnd + 1;
  }
  return "<unset>";
}

// A file that nobody signed, beside a signed plug-in's library (a library the system would take for
// its own), is never written out, and a program started while the plug-in is loaded gets the
// environment the player was started with: nothing of the plug-in's folder, nothing set since.
TEST_F(GamePluginsTest, NothingUnsignedOfALoadedPluginReachesTheDiskOrAStartedProgram) {
  ASSERT_NO_FATAL_FAILURE(
      PackAndExtract("Packed", {{"Plugins/Packed/Contents/Linux/libc.so.6", "not the system's library"}}));
  EXPECT_TRUE(oTemp.Exists("Plugins/Packed/Contents/Linux/TestPlugin.so"));
  EXPECT_FALSE(oTemp.Exists("Plugins/Packed/Contents/Linux/libc.so.6"));
  ASSERT_TRUE(pGame->RegisterNativePlugin("Packed"));

  oTemp.Write("child.sh",
              "#!/bin/sh\nprintf '%s\\n' \"${LD_LIBRARY_PATH-<unset>}\" \"${VOX_SET_SINCE-<unset>}\" > \"$1\"\n");
  ASSERT_EQ(chmod(oTemp.Path("child.sh").c_str(), 0755), 0);
  setenv("VOX_SET_SINCE", "set by the player after its start", 1);
  int iChild =
      Veldra::Platform::Process::Start(oTemp.Path("child.sh").c_str(), oTemp.Path("child.txt").c_str(), nullptr);
  unsetenv("VOX_SET_SINCE");
  ASSERT_GT(iChild, 0);
  int iStatus = 0;
  ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
  EXPECT_EQ(oTemp.Read("child.txt"), StartupVariable("LD_LIBRARY_PATH") + "\n<unset>\n");
}

// Without a checked signature over the library a plug-in is not loaded, whatever the manifest says.
TEST_F(GamePluginsTest, APluginWithoutAValidSignatureIsRefused) {
  struct Case {
    char const* pName;
    PluginFolder oFolder;
    char const* pWarning;
  };
  std::vector<Case> const aCases = {
      {"NoCertificate", {{}, nullptr, nullptr, false}, "No certificate found in native plugin manifest file : "},
      {"Untrusted", {{}, &gStranger, &gStranger, false}, "Invalid certificate found in native plugin manifest file : "},
      {"NotSigned", {{}, &gTrusted, nullptr, false}, "Invalid signature found in native plugin manifest file : "},
      {"OtherKey", {{}, &gTrusted, &gStranger, false}, "Invalid signature found in native plugin manifest file : "},
      {"Tampered", {{}, &gTrusted, &gTrusted, true}, "Invalid signature found in native plugin manifest file : "},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    PluginFolder oFolder = oCase.oFolder;
    oFolder.sPlatforms = PluginFolder().sPlatforms;
    MakePlugin(oCase.pName, oFolder);
    gWarnings.clear();
    EXPECT_FALSE(pGame->RegisterNativePlugin(oCase.pName));
    EXPECT_FALSE(pGame->IsNativePluginRegistered(oCase.pName));
    EXPECT_EQ(Warnings(std::string("3:") + oCase.pWarning + ManifestPath(oCase.pName)), 1);
  }
  float fLast = 0.0f;
  EXPECT_EQ(CallFromScript("Tampered", 1.0f, fLast), -2);
}

// What the digests see, through the digest seam: the size of the library checked, how often it
// was hashed, and the file to put other bytes in once it has been hashed (checked).
unsigned int gLibrarySize = 0;
int gLibraryDigests = 0;
std::string gSwapPath, gSwapBytes;

void WatchLibraryDigests(unsigned int iSize) {
  if (iSize != gLibrarySize) return;
  ++gLibraryDigests;
  if (gSwapPath.empty()) return;
  std::ofstream(gSwapPath, std::ios::binary | std::ios::trunc) << gSwapBytes;
  gSwapPath.clear();
}

// The library loaded is the one whose signature was checked: other bytes written to its file once
// it has been checked are not what runs.
TEST_F(GamePluginsTest, TheLibraryLoadedIsTheOneChecked) {
  MakePlugin("Test", {});
  std::string const sChecked = oTemp.Read("Plugins/Test/Contents/Linux/TestPlugin.so");
  gLibrarySize = static_cast<unsigned int>(sChecked.size());
  gSwapPath = oTemp.Path("Plugins/Test/Contents/Linux/TestPlugin.so");
  gSwapBytes = ReadAll(VOX_THROWING_TEST_PLUGIN_PATH);
  Sha1::SetObserver(&WatchLibraryDigests);
  bool bRegistered = pGame->RegisterNativePlugin("Test");
  Sha1::SetObserver(nullptr);
  ASSERT_TRUE(gSwapPath.empty());
  EXPECT_TRUE(bRegistered);
  float fLast = 0.0f;
  EXPECT_EQ(CallFromScript("Test", 6.0f, fLast), 1);
  std::string sLoaded = LoadedFile("Test");
  ASSERT_FALSE(sLoaded.empty());
  EXPECT_TRUE(ReadAll(sLoaded) == sChecked) << sLoaded;
}

// However often the signed part lists the library, it is read and hashed once.
TEST_F(GamePluginsTest, ALibraryListedManyTimesIsHashedOnce) {
  PluginFolder oFolder;
  oFolder.iSignedCopies = 5000;
  MakePlugin("Repeated", oFolder);
  gLibrarySize = static_cast<unsigned int>(oTemp.Read("Plugins/Repeated/Contents/Linux/TestPlugin.so").size());
  gLibraryDigests = 0;
  Sha1::SetObserver(&WatchLibraryDigests);
  bool bRegistered = pGame->RegisterNativePlugin("Repeated");
  Sha1::SetObserver(nullptr);
  EXPECT_TRUE(bRegistered);
  EXPECT_EQ(gLibraryDigests, 1);
}

// The host may allow unsigned plug-ins in a standalone client; an embedded client never loads one.
TEST_F(GamePluginsTest, AnUnsignedPluginNeedsTheSettingAndAStandaloneClient) {
  MakePlugin("Unsigned", {PluginFolder().sPlatforms, nullptr, nullptr, false});
  PakFile::SetAllowUnsignedPlugins(true);
  oKernel.SetClientType(Kernel::kClientTypeEmbedded);
  EXPECT_FALSE(pGame->RegisterNativePlugin("Unsigned"));
  oKernel.SetClientType(Kernel::kClientTypeStandalone);
  EXPECT_TRUE(pGame->RegisterNativePlugin("Unsigned"));
  EXPECT_EQ(Warnings("3:No certificate found in native plugin manifest file : " + ManifestPath("Unsigned")), 2);
}

// An empty certificate element is no certificate and is not even warned about: the plug-in is
// unsigned, refused in an embedded client and loaded where unsigned plug-ins are allowed.
TEST_F(GamePluginsTest, AnEmptyCertificateCountsAsNoneWithoutAWord) {
  MakePlugin("Blank", {PluginFolder().sPlatforms, nullptr, nullptr, false});
  std::string sManifest = oTemp.Read("Plugins/Blank/Manifest.xml");
  sManifest.insert(sManifest.find("</plugin>"), "<certificate></certificate>");
  oTemp.Write("Plugins/Blank/Manifest.xml", sManifest);
  PakFile::SetAllowUnsignedPlugins(true);
  oKernel.SetClientType(Kernel::kClientTypeEmbedded);
  gWarnings.clear();
  EXPECT_FALSE(pGame->RegisterNativePlugin("Blank"));
  oKernel.SetClientType(Kernel::kClientTypeStandalone);
  EXPECT_TRUE(pGame->RegisterNativePlugin("Blank"));
  EXPECT_EQ(gWarnings, std::vector<std::string>{});
  EXPECT_EQ(Messages("3:Valid certificate found in native plugin manifest file : " + ManifestPath("Blank")), 0);
}

TEST_F(GamePluginsTest, ManifestsWithoutALibraryForThisPlatformAreRefused) {
  struct Case {
    char const* pName;
    std::string sPlatforms;
    char const* pWarning;
  };
  std::vector<Case> const aCases = {
      {"OtherPlatform", "<platform type=\"Windows\"><arch type=\"x86_64\">TestPlugin.so</arch></platform>",
       "No native library file found for this platform in native plugin manifest file : "},
      // Only the first platform of this type counts.
      {"FirstPlatformOnly",
       "<platform type=\"Linux\"><arch type=\"x86_32\">a.so</arch></platform>"
       "<platform type=\"Linux\"><arch type=\"x86_64\">TestPlugin.so</arch></platform>",
       "No native library file found for this architecture in native plugin manifest file : "},
      {"EmptyName", "<platform type=\"Linux\"><arch type=\"x86_64\"></arch></platform>",
       "Empty library file name for this platform/architecture in native plugin manifest file : "},
      {"OutsideFolder", "<platform type=\"Linux\"><arch type=\"x86_64\">../../x.so</arch></platform>",
       "Malformed native plugin manifest file : "},
  };
  for (Case const& oCase : aCases) {
    SCOPED_TRACE(oCase.pName);
    PluginFolder oFolder;
    oFolder.sPlatforms = oCase.sPlatforms;
    MakePlugin(oCase.pName, oFolder);
    EXPECT_FALSE(pGame->RegisterNativePlugin(oCase.pName));
    EXPECT_EQ(Warnings(std::string("3:") + oCase.pWarning + ManifestPath(oCase.pName)), 1);
  }
  oTemp.Write("Plugins/Broken/Manifest.xml", "<manifest><plugin><files/></plugin></manifest>");
  EXPECT_FALSE(pGame->RegisterNativePlugin("Broken"));
  EXPECT_EQ(Warnings("3:Malformed native plugin manifest file : " + ManifestPath("Broken")), 1);
  EXPECT_FALSE(pGame->RegisterNativePlugin("Missing"));
  EXPECT_EQ(Warnings("3:Could not open or parse native plugin manifest file : " + ManifestPath("Missing")), 1);
  // A name that would leave the plug-in folder is not looked up at all.
  EXPECT_FALSE(pGame->RegisterNativePlugin("../Plugins/OtherPlatform"));
  EXPECT_EQ(pGame->GetNativePluginReferenceCount(), 0u);
}

// The process-wide table keeps its entries for good, so each check runs in a child process.
TEST_F(GamePluginsTest, TheStaticallyLinkedTableHoldsAtMost64Entries) {
  EXPECT_EQ(VoxX::GetStaticallyLinkedNativePluginCount(), 0u);
  EXPECT_EQ(VoxX::GetStaticallyLinkedNativePluginAt(0), nullptr);
  EXPECT_EXIT(
      {
        static char const* const kIdentifier = "Linked";
        bool bAll = true;
        for (int i = 0; i < 64; ++i) {
          bAll = VoxX::AddStaticallyLinkedNativePlugin(reinterpret_cast<VoxX::Plugin*>(0x1000 + i), kIdentifier) && bAll;
        }
        bool bOk = bAll && !VoxX::AddStaticallyLinkedNativePlugin(nullptr, kIdentifier) &&
                   VoxX::GetStaticallyLinkedNativePluginCount() == 64 &&
                   VoxX::GetStaticallyLinkedNativePluginAt(63) == reinterpret_cast<VoxX::Plugin*>(0x1000 + 63) &&
                   VoxX::GetStaticallyLinkedNativePluginAt(64) == nullptr &&
                   VoxX::GetStaticallyLinkedNativePluginIdentifierAt(64) == nullptr;
        std::_Exit(bOk ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(GamePluginsTest, StaticallyLinkedPluginsRegisterBeforeTheReferencedOnes) {
  MakePlugin("Test", {});
  pGame->AddNativePluginReference("Test");
  pGame->AddNativePluginReference("Missing");
  EXPECT_EXIT(
      {
        SharedLibrary oLibrary;
        oLibrary.Open(String(VOX_TEST_PLUGIN_PATH));
        auto pGetPlugin = reinterpret_cast<VoxX::GetPluginFunction>(oLibrary.GetSymbol(String("GetPlugin")));
        VoxX::AddStaticallyLinkedNativePlugin(pGetPlugin(), "Linked");
        VoxX::AddStaticallyLinkedNativePlugin(nullptr, nullptr);
        gMessages.clear();
        gWarnings.clear();
        // One referenced plug-in is missing, so not all registered; the others still are.
        bool bForced = pGame->ForceAllNativePluginsToBeLoaded(true);
        bool bOk = !bForced && gMessages.size() >= 2 &&
                   gMessages[0] == "3:Registered statically linked native plugin 0 (Linked)" &&
                   Warnings("3:Failed to register statically linked native plugin 1 : no identifier found.") == 1 &&
                   Warnings("3:Failed to register statically linked native plugin 1 () : no instance found.") == 1 &&
                   Messages("3:Registered native plugin : Test Plugin") == 1 &&
                   !pGame->IsNativePluginRegistered("Missing");
        std::_Exit(bOk ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// A linked-in plug-in built with a newer SDK whose registration throws.
class ThrowingPlugin : public VoxX::Plugin {
public:
  unsigned int GetSDKVersion() const override { return VoxX::kSDKVersion + 1; }
  void SetContentsDirectory(char const* pPath) override { sContents = pPath; }
  VoxX::AIEngineAPI* GetEngineAPI() override { return nullptr; }
  unsigned int GetAIPackageCount() const override { throw 1; }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int) const override { return nullptr; }
  std::string sContents;
};

// A loaded plug-in whose second package throws is not registered, its library is closed, and
// nothing of it stays in the script state: its first package is gone, a Reinit runs, and another
// plug-in registers and runs after it.
TEST_F(GamePluginsTest, ALoadedPluginThatThrowsPartWayLeavesNoTrace) {
  PluginFolder oThrowing;
  oThrowing.pLibrary = VOX_THROWING_TEST_PLUGIN_PATH;
  MakePlugin("Thrower", oThrowing);
  MakePlugin("Test", {});
  EXPECT_FALSE(pGame->RegisterNativePlugin("Thrower"));
  EXPECT_FALSE(pGame->IsNativePluginRegistered("Thrower"));
  EXPECT_EQ(Warnings("3:Could not register native plugin : Test Plugin"), 1);
  AIStack* pStack = pGame->GetAIStack();
  EXPECT_EQ(pStack->GetNativePluginFunction(0), nullptr);
  float fLast = 0.0f;
  EXPECT_EQ(CallFromScript("Test", 1.0f, fLast), -2);
  EXPECT_TRUE(pStack->Reinit());
  EXPECT_EQ(pStack->GetNativePluginFunction(0), nullptr);

  EXPECT_TRUE(pGame->RegisterNativePlugin("Test"));
  EXPECT_EQ(CallFromScript("Test", 3.0f, fLast), 1);
  EXPECT_TRUE(pStack->Reinit());
  EXPECT_EQ(CallFromScript("Test", 4.0f, fLast), 2);
  EXPECT_EQ(fLast, 4.0f);
}

TEST_F(GamePluginsTest, ANewerSDKIsOnlyWarnedAboutAndAThrowingRegistrationIsCaught) {
  EXPECT_EXIT(
      {
        static ThrowingPlugin oPlugin;
        VoxX::AddStaticallyLinkedNativePlugin(&oPlugin, "Thrower");
        gWarnings.clear();
        bool bForced = pGame->ForceAllNativePluginsToBeLoaded(true);
        bool bOk =
            !bForced && oPlugin.sContents == oTemp.Root() + "/Plugins/Thrower/Contents" &&
            Warnings("3:Statically linked native plugin file 0 (Thrower) has been compiled with a more recent SDK "
                     "version") == 1 &&
            Warnings("3:Could not register statically linked native plugin 0 (Thrower)") == 1;
        std::_Exit(bOk ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A linked-in plug-in that throws where it is told: asked for its version, handed its folder, or
// asked for its packages (the last only once bThrow is set).
class FaultyLinkedPlugin : public VoxX::Plugin {
public:
  enum Where { kVersion, kContents, kPackages };
  FaultyLinkedPlugin(Where eWhere, bool bThrow) : eWhere(eWhere), bThrow(bThrow) {}
  unsigned int GetSDKVersion() const override {
    Throw(kVersion);
    return VoxX::kSDKVersion;
  }
  void SetContentsDirectory(char const*) override { Throw(kContents); }
  VoxX::AIEngineAPI* GetEngineAPI() override { return nullptr; }
  unsigned int GetAIPackageCount() const override {
    Throw(kPackages);
    return 0;
  }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int) const override { return nullptr; }

  Where eWhere;
  bool bThrow;

private:
  void Throw(Where eAt) const {
    if (bThrow && eAt == eWhere) throw std::runtime_error("linked-in plug-in failure");
  }
};

// Whatever a linked-in plug-in throws is caught on every registration and on every Reinit of the
// script state: the game runs, the plug-in that threw is not registered, the others are. The
// process-wide table keeps its entries, so this runs in a child process.
bool RunsWithFaultyLinkedPlugins(Game* pGame) {
  static FaultyLinkedPlugin aPlugins[] = {{FaultyLinkedPlugin::kVersion, true},
                                          {FaultyLinkedPlugin::kContents, true},
                                          {FaultyLinkedPlugin::kPackages, true},
                                          {FaultyLinkedPlugin::kPackages, false}};
  for (FaultyLinkedPlugin& oPlugin : aPlugins) VoxX::AddStaticallyLinkedNativePlugin(&oPlugin, "Faulty");
  bool bOk = true;
  for (int iRun = 0; iRun < 2; ++iRun) {
    gWarnings.clear();
    gMessages.clear();
    aPlugins[3].bThrow = false;
    bOk = pGame->Run() && pGame->IsRunning() && bOk;
    for (int i = 0; i < 3; ++i) {
      std::string sWarning = "3:Could not register statically linked native plugin " + std::to_string(i) + " (Faulty)";
      bOk = KernelTesting::CountOf(gWarnings, sWarning) == 1 && bOk;
    }
    bOk = KernelTesting::CountOf(gMessages, "3:Registered statically linked native plugin 3 (Faulty)") == 1 && bOk;
    // The plug-in that registered throws from now on: each Reinit leaves it out and goes on.
    aPlugins[3].bThrow = true;
    for (int i = 0; i < 3; ++i) bOk = pGame->GetAIStack()->Reinit() && bOk;
    bOk = KernelTesting::CountOf(gWarnings, "5:Could not register the script packages of a native plugin") == 3 && bOk;
    pGame->Stop();
  }
  return bOk;
}

TEST_F(GamePluginsTest, ALinkedInPluginThatThrowsIsCaughtOnEveryRegistrationAndReinit) {
  EXPECT_EXIT(std::_Exit(RunsWithFaultyLinkedPlugins(pGame) ? 0 : 1), testing::ExitedWithCode(0), "");
}

}  // namespace
