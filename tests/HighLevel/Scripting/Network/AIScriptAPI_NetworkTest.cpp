// The network, server and session packages as scripts call them, on the kernel's network record with
// no network manager behind it: the test plays the host, first absent, then as spy operations, and
// writes what a host's refresh would (a connected server with its sessions and ping delays).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/Network/AIScriptAPI_Network.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/Server/AIScriptAPI_Server.h"
#include "HighLevel/Scripting/Session/AIScriptAPI_Session.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_NetworkTest = ScriptGameTest;

// The text the script is expected to pass to authenticate. The end of the test also searches the
// logs for it, so it has to be a word that would not turn up there by chance.
constexpr char kPassword[] = "Pa55word";

// Takes in what the four host operations receive. A test hands its address over as their user
// data, so one local object holds the results and no globals need resetting. A port of -1 means
// that the operation was not called.
struct HostSpy {
  std::string sURL, sLogin, sPassword;
  int iCreatePort = -1;
  int iSearchPort = -1;
  int iDisconnects = 0;
};

// p is the HostSpy given at registration. It must not be null and has to live until the operation
// is taken out again. The texts are copied, so they can be checked after the call has ended.
void SpyAuthenticate(String const& sURL, String const& sLogin, String const& sPassword, void* p) {
  auto& o = *static_cast<HostSpy*>(p);
  o.sURL = sURL.GetBuffer();
  o.sLogin = sLogin.GetBuffer();
  o.sPassword = sPassword.GetBuffer();
}
void SpyCreateHost(unsigned short iPort, void* p) { static_cast<HostSpy*>(p)->iCreatePort = iPort; }
void SpySearch(unsigned short iPort, void* p) { static_cast<HostSpy*>(p)->iSearchPort = iPort; }
void SpyDisconnect(void* p) { ++static_cast<HostSpy*>(p)->iDisconnects; }

// The two names in ascending order of their keys.
std::pair<std::string, std::string> InKeyOrder(std::string const& a, std::string const& b) {
  // The network lists run in key order, which has nothing to do with the alphabet. Computing the
  // order here saves the tests from fixing an index for a name.
  return Crc32::Compute(a.c_str()) < Crc32::Compute(b.c_str()) ? std::make_pair(a, b) : std::make_pair(b, a);
}

// Looks for the text inside the lines, so it is also found in the middle of a longer message.
bool Mentions(std::vector<std::string> const& aLines, std::string const& sText) {
  for (std::string const& s : aLines) {
    if (s.find(sText) != std::string::npos) return true;
  }
  return false;
}

// Compares the package tables themselves and needs no game. It has a suite name of its own because
// GoogleTest does not allow TEST and TEST_F in the same suite.
TEST(AIScriptAPI_NetworkRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Network::oThePackage), GoldenRecords::Golden("network"));
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Server::oThePackage), GoldenRecords::Golden("server"));
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_Session::oThePackage), GoldenRecords::Golden("session"));
}

// Runs the script twice over. The first part meets no host, so requests end in warnings and the
// servers it names are merely listed. The test then installs the spies, writes a connected server
// into the record and lets the script go on. Values that depend on key order are passed to the
// script through gValues and must be set before the frames that read them.
TEST_F(AIScriptAPI_NetworkTest, RequestsServersAndSessionsThroughTheNetworkRecord) {
  ModelRecipe oRecipe({{"onEnterFrame", "NetworkPackages.lua"}, {"onPing", "NetworkPackages_onPing.lua"}},
                      {{"nStep", AIVariable::kTypeNumber}});
  ASSERT_NO_FATAL_FAILURE(Author(oRecipe));
  ASSERT_NO_FATAL_FAILURE(Open());
  Kernel::NetworkInfos& oRecord = *oKernel.GetNetworkInfos();
  // std::tie assigns both map entries from the returned pair, so the script finds the server with
  // the smaller key under "first".
  std::tie(gValues["first"], gValues["second"]) = InKeyOrder("Alpha", "Beta");
  // The first frames start the game; step 0 has run once the servers are listed.
  for (int i = 0; i < 5 && oRecord.oServers.IsEmpty(); ++i) ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  ASSERT_TRUE(gFailures.empty()) << Report();
  // The count is checked again after the second part. It must still be 4 then, which shows that
  // the requests made with the spies in place do not warn.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Networking system not available..."), 4) << Report();
  EXPECT_EQ(oRecord.iCurrentServerID, 0u);
  EXPECT_EQ(oRecord.iCurrentServerStatus, 1u) << "the empty name still asks the host to leave its server";

  // The host's refresh: "Gamma" current and connected, with two sessions.
  HostSpy oSpy;
  // The four operations share one HostSpy. Its address also serves as the non-null user data
  // without which a search is not carried out.
  oKernel.SetNetworkAuthenticateCallback(&SpyAuthenticate, &oSpy);
  oKernel.SetNetworkCreateHostCallback(&SpyCreateHost, &oSpy);
  oKernel.SetNetworkSearchLANServerCallback(&SpySearch, &oSpy);
  oKernel.SetNetworkDisconnectCallback(&SpyDisconnect, &oSpy);
  unsigned int const iGamma = Crc32::Compute("Gamma");
  ASSERT_TRUE(oRecord.oServers.AddEmpty(iGamma));
  // The entry is filled in place through this reference, and no other server is added while it is
  // in use.
  Kernel::ServerInfos& oGamma = *oRecord.oServers.Get(iGamma);
  oGamma.sName = "Gamma";
  for (auto const& [pName, iUsers] : {std::pair<char const*, unsigned int>{"Lobby", 3}, {"Arena", 5}}) {
    Kernel::SessionInfos oSession;
    oSession.sName = pName;
    oSession.iUserCount = iUsers;
    ASSERT_TRUE(oGamma.oSessions.Add(Crc32::Compute(pName), oSession));
  }
  std::tie(gValues["s0"], gValues["s1"]) = InKeyOrder("Lobby", "Arena");
  // The user counts follow their names into key order: if Lobby comes first, c0 is 3 and c1 is 5,
  // otherwise the two are swapped.
  gValues["c0"] = gValues["s0"] == "Lobby" ? "3" : "5";
  gValues["c1"] = gValues["s0"] == "Lobby" ? "5" : "3";
  unsigned int const iNew = Crc32::Compute("New");
  // The index at which "New" will be listed once the script adds it, found by counting the
  // existing keys below its own. With one of the two below it the index is 1; the possible values
  // are 0, 1 and 2.
  gValues["new"] = std::to_string((iNew > Crc32::Compute("Lobby")) + (iNew > Crc32::Compute("Arena")));
  oRecord.iCurrentServerID = iGamma;
  oRecord.iCurrentServerStatus = 2;
  oRecord.fCurrentServerPing = 0.05f;
  oRecord.fCurrentServerAveragePing = 0.175f;
  ASSERT_NO_FATAL_FAILURE(RunFrames(3));

  // The second step's end, and the event sent through the server.
  EXPECT_EQ(gDoneCount, 2) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Networking system not available..."), 4) << Report();
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings,
                                   "5:You must connect to a server in order to create or connect to a session"),
            2)
      << Report();
  // The refused session choice left the empty one in place.
  EXPECT_EQ(oRecord.iCurrentSessionID, 0u);
  EXPECT_EQ(oRecord.iCurrentSessionStatus, 1u);
  EXPECT_EQ(oSpy.sURL, "http://auth.example/");
  EXPECT_EQ(oSpy.sLogin, "me");
  EXPECT_EQ(oSpy.sPassword, kPassword);
  EXPECT_EQ(oSpy.iCreatePort, 4464) << "70000 keeps its low 16 bits";
  EXPECT_EQ(oSpy.iSearchPort, 5354);
  EXPECT_EQ(oSpy.iDisconnects, 1);
  // The password reaches the host operation but must not appear in messages, warnings or script
  // errors.
  EXPECT_FALSE(Mentions(KernelTesting::gMessages, kPassword) || Mentions(KernelTesting::gWarnings, kPassword) ||
               Mentions(gErrors, kPassword));
  // oSpy is a local object and the kernel outlives this function, so the operations that hold its
  // address are removed first.
  oKernel.SetNetworkAuthenticateCallback(nullptr, nullptr);
  oKernel.SetNetworkCreateHostCallback(nullptr, nullptr);
  oKernel.SetNetworkSearchLANServerCallback(nullptr, nullptr);
  oKernel.SetNetworkDisconnectCallback(nullptr, nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
