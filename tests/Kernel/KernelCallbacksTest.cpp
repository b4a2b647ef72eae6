// The kernel's host callbacks and forwarders, the cache-path rules, the pack-name stack, the network
// status and the last script error.

#include <functional>

#include "HighLevel/Scripting/Script.h"
#include "Kernel/KernelFixture.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::KernelTesting {
namespace {

// What the host's callbacks were handed, one line per call.
std::vector<std::string> gCalls;
float gStatus = 0.0f;
bool gAnswer = true;

// Turns the engine's string into a std::string, so that the recorders below can join the parts
// with + and the tests can compare whole lines.
std::string Text(String const& s) { return s.GetBuffer(); }

// Records one add request. The header stands in brackets so that an empty one still shows as "[]",
// and an empty path leaves two spaces after "add", which is how a pack installation appears in the
// expected lines.
void AddFile(String const& sPath, String const& sURI, String const& sHeader, bool bStream, void*) {
  gCalls.push_back("add " + Text(sPath) + " " + Text(sURI) + " [" + Text(sHeader) + "] " + (bStream ? "stream" : "whole"));
}
// Stands in for the host's cache in both directions: the recorded line shows which path the kernel
// asked about, and gStatus steers what the kernel decides from the answer.
float FileStatus(String const& sPath, void*) {
  gCalls.push_back("status " + Text(sPath));
  return gStatus;
}
bool DeleteFile(String const& sPath, void*) {
  gCalls.push_back("delete " + Text(sPath));
  return gAnswer;
}

// Starts the kernel in player mode with the recorders' shared state reset, and takes the host
// callbacks away again. The recorders are plain functions without a test object, so their state
// lives in globals that would otherwise carry over from one test to the next.
class KernelCallbacksTest : public KernelTest {
protected:
  void SetUp() override {
    // Goes first: the base takes the allocator's counters and hooks the log, so that what Init
    // allocates and reports already counts towards this test.
    KernelTest::SetUp();
    gCalls.clear();
    gStatus = 0.0f;
    gAnswer = true;
    oKernel.Init(Kernel::kModePlayer);
  }
  void TearDown() override {
    // Some callbacks were registered with the address of a test's local variable as their user
    // pointer. That variable is gone by now, so the callbacks are removed before the base class
    // shuts the kernel down.
    Kernel& k = oKernel;
    k.ClearCacheCallbacks();
    k.SetPackLaunchCallback(nullptr, nullptr);
    k.SetOpenURLCallback(nullptr, nullptr);
    k.SetNetworkCreateHostCallback(nullptr, nullptr);
    k.SetNetworkSearchLANServerCallback(nullptr, nullptr);
    k.SetNetworkAuthenticateCallback(nullptr, nullptr);
    k.SetNetworkDisconnectCallback(nullptr, nullptr);
    k.SetRefreshEditorUICallback(nullptr);
    k.SetSetEditorProgressCallback(nullptr);
    k.SetDebugAIStackCallback(nullptr, nullptr);
    KernelTest::TearDown();
  }
};

// Runs every forwarder in a table while no callback is set. Each row gives the one warning
// expected, or none, and the answer the caller must get in place of the host's.
TEST_F(KernelCallbacksTest, EachForwarderWithoutItsCallbackGivesItsWarningAndNeutralAnswer) {
  // The texts are in the form RecordWarning stores them: the log category's number, a colon, then
  // the message.
  char const kCache[] = "0:Cache system not available...";
  char const kPack[] = "0:Pack install system not available...";
  char const kURL[] = "0:OpenURL system not available...";
  char const kNetwork[] = "0:Networking system not available...";
  Kernel& k = oKernel;
  Buffer oData;
  struct Case {
    char const* pForwarder;
    // Calls the forwarder and gives its result as text, so that void, bool and float results fit
    // one table: false becomes "0", -1.0f becomes "-1.000000", and a void call gives "".
    std::function<std::string()> call;
    char const* pWarning;  // null: none
    std::string sAnswer;
  };
  // The lambdas hold k and oData by reference, so the table may not outlive this test's body.
  std::vector<Case> const kCases = {
      {"AddCacheFile", [&] { k.AddCacheFile("Pic.jpg", "http://host/Pic.jpg", "", true); return ""; }, nullptr, ""},
      {"PauseCacheFileReceive", [&] { k.PauseCacheFileReceive("Pic.jpg"); return ""; }, kCache, ""},
      {"ResumeCacheFileReceive", [&] { k.ResumeCacheFileReceive("Pic.jpg"); return ""; }, kCache, ""},
      {"GetCacheFileStatus", [&] { return std::to_string(k.GetCacheFileStatus("Pic.jpg")); }, kCache, "-1.000000"},
      {"GetCacheFileSendStatus", [&] { return std::to_string(k.GetCacheFileSendStatus("Pic.jpg")); }, kCache,
       "-1.000000"},
      // The status warns; the delete that follows answers false without a message.
      {"CancelCacheFileReceive", [&] { k.CancelCacheFileReceive("Pic.jpg"); return ""; }, kCache, ""},
      {"CreateCacheFile", [&] { return std::to_string(k.CreateCacheFile("Pic.jpg", oData)); }, nullptr, "0"},
      {"DeleteCacheFile", [&] { return std::to_string(k.DeleteCacheFile("Pic.jpg")); }, nullptr, "0"},
      {"SendCacheFile", [&] { return std::to_string(k.SendCacheFile("Pic.jpg", "http://host/")); }, nullptr, "0"},
      {"ClearCache", [&] { k.ClearCache(); return ""; }, nullptr, ""},
      {"Install", [&] { k.Install("http://host/Game.zpa"); return ""; }, kPack, ""},
      {"IsInstalled", [&] { return std::to_string(k.IsInstalled("http://host/Game.zpa")); }, kPack, "0"},
      {"GetInstallationStatus", [&] { return std::to_string(k.GetInstallationStatus("http://host/Game.zpa")); },
       kPack, "0.000000"},
      {"Launch", [&] { return std::to_string(k.Launch("http://host/Game.zpa", "none")); }, kPack, "0"},
      {"OpenURL", [&] { k.OpenURL("http://host/", "_blank"); return ""; }, kURL, ""},
      {"NetworkAuthenticate", [&] { k.NetworkAuthenticate("http://host/", "me", "secret"); return ""; }, kNetwork, ""},
      {"NetworkDisconnect", [&] { k.NetworkDisconnect(); return ""; }, kNetwork, ""},
      {"NetworkCreateHost", [&] { k.NetworkCreateHost(5354); return ""; }, kNetwork, ""},
      {"NetworkSearchLANServer", [&] { k.NetworkSearchLANServer(5354); return ""; }, kNetwork, ""},
      {"RefreshEditorUI", [&] { k.RefreshEditorUI(); return ""; }, nullptr, ""},
      {"SetEditorProgress", [&] { k.SetEditorProgress(0.5f); return ""; }, nullptr, ""},
      {"DebugAIStack", [&] { k.DebugAIStack("stack", nullptr); return ""; }, nullptr, ""},
      {"IsDebugAIStackActive", [&] { return std::to_string(k.IsDebugAIStackActive()); }, nullptr, "0"},
  };
  for (Case const& oCase : kCases) {
    gWarnings.clear();
    EXPECT_EQ(oCase.call(), oCase.sAnswer) << oCase.pForwarder;
    if (oCase.pWarning) {
      // The whole list is compared, so a second warning from the same call fails the case as well
      // as a missing one.
      EXPECT_EQ(gWarnings, std::vector<std::string>{oCase.pWarning}) << oCase.pForwarder;
    } else {
      EXPECT_TRUE(gWarnings.empty()) << oCase.pForwarder;
    }
  }
  // Without a callback the network forwarders leave the status at 0: a failed attempt to connect
  // or to host must not look like a connection.
  EXPECT_EQ(k.GetNetworkInfos()->iNetworkStatus, 0u);
}

// Uses the status callback as a probe, since it is handed the path the kernel made from the name.
// A refused name never reaches it and shows up as a warning instead.
TEST_F(KernelCallbacksTest, CacheFileNamesBecomeThePathsOfTheirKinds) {
  oKernel.SetCacheGetFileStatusCallback(&FileStatus, nullptr);
  struct Case {
    char const* pName;
    char const* pPath;  // null: refused as an invalid name
  };
  // The extension picks the folder whatever its case, while the name keeps its own spelling and
  // subfolder: "Pack/Pic.JPG" becomes "Resources/Textures/Pack/Pic.JPG". An extension of no known
  // kind leaves the name as it is. "Picjpg" is long enough but has no dot before its last three
  // characters, so it is refused.
  Case const kCases[] = {
      {"a.png", "a.png"},  // five characters, "." fourth from the end; no kind has "png"
      {"A.PNG", "A.PNG"},
      {"Data.xyz", "Data.xyz"},
      {"Game.zpa", "Game.zpa"},
      {"Level.scn", "Scenes/Level.scn"},
      {"Hero.mdo", "Models/Hero.mdo"},
      {"Pic.jpg", "Resources/Textures/Pic.jpg"},
      {"Pack/Pic.JPG", "Resources/Textures/Pack/Pic.JPG"},
      {"Clip.ogg", "Resources/Movies/Clip.ogg"},
      {"Brain.aim", "Resources/AIModels/Brain.aim"},
      {".png", nullptr},
      {"png", nullptr},
      {"", nullptr},
      {"Picjpg", nullptr},
      // The host's cache keeps files under the path it is given: a name may not leave it.
      {"../Pic.jpg", nullptr},
      {"Pack/../../Pic.jpg", nullptr},
      {"/etc/Pic.jpg", nullptr},
  };
  for (Case const& oCase : kCases) {
    gCalls.clear();
    gWarnings.clear();
    // gStatus is still 0 from SetUp, so 0 means that the callback was asked and -1 that the kernel
    // answered by itself.
    float fStatus = oKernel.GetCacheFileStatus(oCase.pName);
    if (oCase.pPath) {
      EXPECT_EQ(gCalls, std::vector<std::string>{std::string("status ") + oCase.pPath}) << oCase.pName;
      EXPECT_TRUE(gWarnings.empty()) << oCase.pName;
      EXPECT_EQ(fStatus, 0.0f);
    } else {
      EXPECT_TRUE(gCalls.empty()) << oCase.pName;
      // An invalid name is reported under category 1, unlike the category 0 of a missing callback,
      // and is quoted exactly as it was passed in.
      EXPECT_EQ(gWarnings, std::vector<std::string>{std::string("1:Cache : invalid file name ( '") + oCase.pName +
                                                    "' ) : format must be 'filename.ext'"});
      EXPECT_EQ(fStatus, -1.0f) << oCase.pName;
    }
  }
}

// The stream flag reaches the host only when the caller asks for it and the file is a movie: the
// picture is asked for as a stream and still arrives as "whole".
TEST_F(KernelCallbacksTest, OnlyMoviesAreAddedAsStreams) {
  oKernel.SetCacheAddFileCallback(&AddFile, nullptr);
  oKernel.AddCacheFile("Clip.ogg", "http://host/Clip.ogg", "Range: x", true);
  oKernel.AddCacheFile("Pic.jpg", "http://host/Pic.jpg", "", true);
  oKernel.AddCacheFile("Clip.ogg", "http://host/Clip.ogg", "", false);
  // Refused as a name, so the callback is not called and the expected list has no line for it.
  oKernel.AddCacheFile("bad", "http://host/bad", "", true);
  // An installation goes through the same add callback, with an empty path and header and never as
  // a stream; the address alone identifies the pack.
  oKernel.Install("http://host/Game.zpa");
  EXPECT_EQ(gCalls, (std::vector<std::string>{
                        "add Resources/Movies/Clip.ogg http://host/Clip.ogg [Range: x] stream",
                        "add Resources/Textures/Pic.jpg http://host/Pic.jpg [] whole",
                        "add Resources/Movies/Clip.ogg http://host/Clip.ogg [] whole",
                        "add  http://host/Game.zpa [] whole",
                    }));
}

// Cancelling asks for the status first. At 0.5 the delete follows; at 1.0 the file is complete and
// stays, so the second call adds only a status line.
TEST_F(KernelCallbacksTest, CancellingDeletesOnlyAnIncompleteFile) {
  oKernel.SetCacheGetFileStatusCallback(&FileStatus, nullptr);
  oKernel.SetCacheDeleteFileCallback(&DeleteFile, nullptr);
  gStatus = 0.5f;
  oKernel.CancelCacheFileReceive("Pic.jpg");
  gStatus = 1.0f;
  oKernel.CancelCacheFileReceive("Pic.jpg");
  EXPECT_EQ(gCalls, (std::vector<std::string>{"status Resources/Textures/Pic.jpg", "delete Resources/Textures/Pic.jpg",
                                              "status Resources/Textures/Pic.jpg"}));
}

TEST_F(KernelCallbacksTest, APackIsInstalledOnlyWhenItsStatusReachesOne) {
  oKernel.SetCacheGetFileStatusCallback(&FileStatus, nullptr);
  // Just below one, so that rounding or a tolerance in the comparison would be noticed.
  gStatus = 0.999f;
  EXPECT_FALSE(oKernel.IsInstalled("http://host/Game.zpa"));
  EXPECT_FLOAT_EQ(oKernel.GetInstallationStatus("http://host/Game.zpa"), 0.999f);
  gStatus = 1.0f;
  EXPECT_TRUE(oKernel.IsInstalled("http://host/Game.zpa"));
  // The pack's address is handed over as it is, not made a cache path.
  EXPECT_EQ(gCalls.back(), "status http://host/Game.zpa");
}

TEST_F(KernelCallbacksTest, NetworkForwardersSetTheStatusAndTheSearchNeedsAUserPointer) {
  // The callbacks are plain function pointers, so they are static members that capture nothing and
  // write to gCalls.
  struct Host {
    static void Authenticate(String const& sURL, String const& sLogin, String const& sPassword, void*) {
      gCalls.push_back("auth " + Text(sURL) + " " + Text(sLogin) + " " + Text(sPassword));
    }
    static void Disconnect(void*) { gCalls.push_back("disconnect"); }
    static void CreateHost(unsigned short iPort, void*) { gCalls.push_back("host " + std::to_string(iPort)); }
    static void Search(unsigned short iPort, void*) { gCalls.push_back("search " + std::to_string(iPort)); }
  };
  // Only its address matters here: a user pointer that is not null.
  int iUser = 0;
  // Fetched once and read after each call, so the kernel must go on updating this same object and
  // not replace it.
  Kernel::NetworkInfos* pInfos = oKernel.GetNetworkInfos();
  oKernel.SetNetworkAuthenticateCallback(&Host::Authenticate, nullptr);
  oKernel.SetNetworkDisconnectCallback(&Host::Disconnect, nullptr);
  oKernel.SetNetworkCreateHostCallback(&Host::CreateHost, nullptr);
  oKernel.NetworkAuthenticate("http://host/", "me", "pw");
  // The callback returns nothing, so the forwarder sets the status itself as soon as it has called
  // the host.
  EXPECT_EQ(pInfos->iNetworkStatus, 1u);
  oKernel.NetworkDisconnect();
  EXPECT_EQ(pInfos->iNetworkStatus, 0u);
  oKernel.NetworkCreateHost(5354);
  EXPECT_EQ(pInfos->iNetworkStatus, 1u);

  // With a null user pointer the search counts as not available: it warns and does not call the
  // host, which is why "search 5354" appears only once in the final list although the search is
  // started twice.
  oKernel.SetNetworkSearchLANServerCallback(&Host::Search, nullptr);
  oKernel.NetworkSearchLANServer(5354);
  EXPECT_EQ(gWarnings, std::vector<std::string>{"0:Networking system not available..."});
  oKernel.SetNetworkSearchLANServerCallback(&Host::Search, &iUser);
  oKernel.NetworkSearchLANServer(5354);
  EXPECT_EQ(pInfos->iNetworkStatus, 1u);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"auth http://host/ me pw", "disconnect", "host 5354", "search 5354"}));
}

TEST_F(KernelCallbacksTest, HostCallbacksReceiveTheirArgumentsAndUserPointers) {
  struct Host {
    static void OpenURL(String const& sURL, String const& sTarget, void* pUser) {
      // Reads the number behind the user pointer, so the "7" in the expected line proves that the
      // pointer came through unchanged.
      gCalls.push_back("url " + Text(sURL) + " " + Text(sTarget) + " " + std::to_string(*static_cast<int*>(pUser)));
    }
    static bool Launch(String const& sPack, String const& sConfig, void*) {
      gCalls.push_back("launch " + Text(sPack) + " " + Text(sConfig));
      return true;
    }
    static bool Create(String const& sPath, Buffer const& oData, void*) {
      // Records the size instead of the content, enough to show that the caller's buffer arrived.
      gCalls.push_back("create " + Text(sPath) + " " + std::to_string(oData.GetDataSize()));
      return true;
    }
    static bool Send(String const& sPath, String const& sURI, void*) {
      gCalls.push_back("send " + Text(sPath) + " " + Text(sURI));
      return true;
    }
    static void Clear(void*) { gCalls.push_back("clear"); }
    static void Refresh() { gCalls.push_back("refresh"); }
    static void Progress(float fProgress) { gCalls.push_back("progress " + std::to_string(fProgress)); }
    static void Debug(String const& sText, AIInstance const*, void*) { gCalls.push_back("debug " + Text(sText)); }
  };
  int iUser = 7;
  Buffer oData;
  // Three bytes, without the literal's closing zero, hence the 3 in the expected "create" line.
  oData.AddData(3, "abc");
  oKernel.SetOpenURLCallback(&Host::OpenURL, &iUser);
  oKernel.SetPackLaunchCallback(&Host::Launch, nullptr);
  oKernel.SetCacheCreateFileCallback(&Host::Create, nullptr);
  oKernel.SetCacheSendFileCallback(&Host::Send, nullptr);
  oKernel.SetCacheClearCallback(&Host::Clear, nullptr);
  oKernel.SetRefreshEditorUICallback(&Host::Refresh);
  oKernel.SetSetEditorProgressCallback(&Host::Progress);
  oKernel.SetDebugAIStackCallback(&Host::Debug, nullptr);

  oKernel.OpenURL("http://host/", "_blank");
  EXPECT_TRUE(oKernel.Launch("Game.zpa", "none"));
  EXPECT_TRUE(oKernel.CreateCacheFile("Level.scn", oData));
  // The host's callback would answer true; false shows that the name was refused before it was
  // called, and the expected list has a single "create" line.
  EXPECT_FALSE(oKernel.CreateCacheFile("..", oData));
  EXPECT_TRUE(oKernel.SendCacheFile("Data.xyz", "http://host/up"));
  oKernel.ClearCache();
  oKernel.RefreshEditorUI();
  oKernel.SetEditorProgress(0.25f);
  // Active simply means that a callback is set: the same question answers false in the table test,
  // where there is none.
  EXPECT_TRUE(oKernel.IsDebugAIStackActive());
  oKernel.DebugAIStack("stack", nullptr);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"url http://host/ _blank 7", "launch Game.zpa none",
                                              "create Scenes/Level.scn 3", "send Data.xyz http://host/up", "clear",
                                              "refresh", "progress 0.250000", "debug stack"}));
}

// Properties are read from the files under the work path and not asked of the host, so no cache
// callback is set here. A property that can't be read answers false and leaves the caller's value
// alone.
TEST_F(KernelCallbacksTest, CacheFilePropertiesReadTheSizeOrNothing) {
  ::Veldra::Testing::TempFolder oTemp;
  oTemp.Write("Data.xyz", "twelve bytes");
  oKernel.SetWorkPath((oTemp.Root() + "/").c_str());
  // No size or dimension can be negative, so a value still at -5 shows that nothing was written to
  // it.
  float fValue = -5.0f;
  EXPECT_TRUE(oKernel.GetCacheFileProperty("Data.xyz", Kernel::kFilePropertySize, fValue));
  EXPECT_EQ(fValue, 12.0f);
  fValue = -5.0f;
  EXPECT_FALSE(oKernel.GetCacheFileProperty("Missing.xyz", Kernel::kFilePropertySize, fValue));
  // The file exists and its size was just read, so each false here is due to the property asked
  // for.
  for (int iProperty : {0, 3, 4, 5, 7}) {
    EXPECT_FALSE(oKernel.GetCacheFileProperty("Data.xyz", Kernel::FileProperty(iProperty), fValue)) << iProperty;
  }
  // Only textures have a width and a height.
  EXPECT_FALSE(oKernel.GetCacheFileProperty("Data.xyz", Kernel::kFilePropertyWidth, fValue));
  EXPECT_FALSE(oKernel.GetCacheFileProperty("Pic.png", Kernel::kFilePropertyHeight, fValue));
  // Checked once for all the failed calls since the value was last reset: none of them may have
  // touched it.
  EXPECT_EQ(fValue, -5.0f);
  // Read from the texture folder's file by its kind's header reader.
  std::vector<unsigned char> aPixels(40 * 30 * 3, 99);
  // The folder has to exist before the two image writers are given paths inside it.
  oTemp.MakeFolder("Resources/Textures");
  ASSERT_TRUE(ImageUtils::WriteTGA(String((oTemp.Root() + "/Resources/Textures/Pic.tga").c_str()), 40, 30, 3,
                                   aPixels.data(), true, false));
  // Reuses the start of the same buffer: 24 * 16 * 3 = 1152 of its 3600 bytes.
  ASSERT_TRUE(ImageUtils::WriteJPG(String((oTemp.Root() + "/Resources/Textures/Pic.jpg").c_str()), 24, 16, 3,
                                   aPixels.data(), 90, false));
  // A bare DDS header, the four-character tag and 124 bytes after it, with no pixels behind it. It
  // is enough because only the header is read for the dimensions.
  std::string sDDS(128, '\0');
  sDDS.replace(0, 4, "DDS ");
  // In a DDS header the height comes before the width, at bytes 12 and 16, both little-endian.
  // Values below 128 fit the first byte, so this is 64 wide and 8 high.
  sDDS[12] = 8, sDDS[16] = 64;
  oTemp.Write("Resources/Textures/Pic.dds", sDDS);
  // The same header under another tag: the dimensions stay in the same places, so both files must
  // give 64 by 8.
  sDDS.replace(0, 4, "DDZ ");
  oTemp.Write("Resources/Textures/Pic.ddz", sDDS);
  struct Case {
    char const* pName;
    // Width and height differ in every row, so a reader that swapped them would fail.
    float fWidth, fHeight;
  } const kCases[] = {{"Pic.tga", 40, 30}, {"Pic.jpg", 24, 16}, {"Pic.dds", 64, 8}, {"Pic.ddz", 64, 8}};
  for (Case const& c : kCases) {
    EXPECT_TRUE(oKernel.GetCacheFileProperty(c.pName, Kernel::kFilePropertyWidth, fValue)) << c.pName;
    EXPECT_EQ(fValue, c.fWidth) << c.pName;
    EXPECT_TRUE(oKernel.GetCacheFileProperty(c.pName, Kernel::kFilePropertyHeight, fValue)) << c.pName;
    EXPECT_EQ(fValue, c.fHeight) << c.pName;
  }
  EXPECT_FALSE(oKernel.GetCacheFileProperty("Missing.tga", Kernel::kFilePropertyWidth, fValue));
  // A missing file or an unsuitable property is an ordinary answer and stays silent; only the
  // invalid name below is reported.
  EXPECT_TRUE(gWarnings.empty());
  EXPECT_FALSE(oKernel.GetCacheFileProperty("../Data.xyz", Kernel::kFilePropertySize, fValue));
  EXPECT_EQ(gWarnings.size(), 1u);
}

TEST_F(KernelCallbacksTest, PackNamesStackUp) {
  EXPECT_TRUE(oKernel.GetPackName().IsEmpty());
  oKernel.PushPackName("A/");
  oKernel.PushPackName("B/");
  EXPECT_STREQ(oKernel.GetPackName().GetBuffer(), "B/");
  oKernel.PopPackName();
  EXPECT_STREQ(oKernel.GetPackName().GetBuffer(), "A/");
  oKernel.PopPackName();
  EXPECT_TRUE(oKernel.GetPackName().IsEmpty());
  // One pop more than there were pushes: it must do nothing, and the name stays empty.
  oKernel.PopPackName();
  EXPECT_TRUE(oKernel.GetPackName().IsEmpty());
}

TEST_F(KernelCallbacksTest, TheLastErrorScriptIsHeldByOneReference) {
  // The new resource comes with one reference, which belongs to this test until the Release below.
  Resource* pResource = oKernel.GetResourceFactory()->CreateTemporaryResource(Resource::kTypeScript);
  ASSERT_NE(pResource, nullptr);
  Script* pScript = static_cast<Script*>(pResource);
  oKernel.SetLastAIErrorScriptLine(12);
  oKernel.SetLastAIErrorScript(pScript);
  // The test's reference and the kernel's own.
  EXPECT_EQ(pScript->GetRefCount(), 2u);
  // From here on pScript is valid only because the kernel still holds it.
  pScript->Release();
  // Stored again while the kernel holds the only reference: the count stays, the script lives.
  oKernel.SetLastAIErrorScript(pScript);
  // If the setter released the old script before taking the new one, the count would go from 1 to
  // 0 and destroy the very script being stored.
  EXPECT_EQ(pScript->GetRefCount(), 1u);
  EXPECT_EQ(oKernel.GetLastAIErrorScript(), pScript);
  EXPECT_EQ(oKernel.GetLastAIErrorScriptLine(), 12u);
  // Gives up the last reference, so pScript must not be used after this; the checks below ask only
  // the kernel.
  oKernel.Shutdown();
  EXPECT_EQ(oKernel.GetLastAIErrorScript(), nullptr);
  EXPECT_EQ(oKernel.GetLastAIErrorScriptLine(), 0u);
  // The fixture's counters show that Shutdown gave the script back.
}

}  // namespace
}  // namespace Veldra::EngineCore::KernelTesting
