// The native callbacks of the `network`, `server` and `session` packages, called through the harness
// plug-in's table on the kernel's network record, which the test fills as a host's refresh would:
// the plug-in's own reading of arguments (a number as a name, nil as the empty name, handles of
// another kind), the host operations a plug-in reaches, and the warnings.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/NativeRowsGame.h"
#include "Kernel/KernelNetworkInfos.h"
#include "LowLevel/Core/Crc32.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AINativeAPI_NetworkTest = NativeRowsGame;

// What the spies saw goes into globals because these tests register them without a recorder behind
// the user data. -1 cannot come from an unsigned short, so it stands for "not called". The values
// outlive a test, so a test resets what it is about to check.
int gCreatePort = -1;
int gSearchPort = -1;
void SpyCreateHost(unsigned short iPort, void*) { gCreatePort = iPort; }
void SpySearch(unsigned short iPort, void*) { gSearchPort = iPort; }

// The three texts are joined with '|' so that an empty one still shows: a login of "12" with an
// empty password ends in "|12|".
std::string gAuthenticated;
int gDisconnects = 0;
void SpyAuthenticate(String const& sURL, String const& sLogin, String const& sPassword, void*) {
  gAuthenticated = std::string(sURL.GetBuffer()) + "|" + sLogin.GetBuffer() + "|" + sPassword.GetBuffer();
}
void SpyDisconnect(void*) { ++gDisconnects; }

// A server or session handle carries the Crc32 of the name as its item. The cast through uintptr_t
// widens the 32-bit key to pointer size, and the result is a number in pointer form that must not
// be dereferenced.
void* Key(char const* pName) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(Crc32::Compute(pName))); }

// Plays one game through three stages: no usable host, a host that can create a server, then a
// connected server written straight into the record. The stages build on each other: the server
// "12" listed in the first is still there later, and the warnings counted near the end include one
// from the first.
TEST_F(AINativeAPI_NetworkTest, NetworkServerAndSessionCallbacksOnTheRecord) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe({{"onInit", "NativeLevel.lua"}, {"onPing", "NativeUserEvent_onPing.lua"}},
                                           {{"nCount", AIVariable::kTypeNumber},
                                            {"nNumber", AIVariable::kTypeNumber},
                                            {"sText", AIVariable::kTypeString},
                                            {"bNil", AIVariable::kTypeBoolean},
                                            {"bBoolean", AIVariable::kTypeBoolean},
                                            {"bObject", AIVariable::kTypeBoolean}})));
  Kernel::NetworkInfos& oRecord = *oKernel.GetNetworkInfos();
  // A search operation without its user data is no operation.
  oKernel.SetNetworkSearchLANServerCallback(&SpySearch, nullptr);
  // Rows calls the callbacks from top to bottom and returns a report that is empty when the
  // results match. The columns are function, arguments and expected results, and "h*" accepts a
  // handle without fixing its value. Choosing server 12 lists it under the name "12"; choosing nil
  // then leaves no server current but keeps the entry, so the count stays 1.
  EXPECT_EQ(Rows("network.getStatus | | 0 |\n"
                 "network.searchForServers | 5354 | |\n"
                 "network.getServerCount | | 0 |\n"
                 "network.setCurrentServer | 12 | |\n"
                 "network.getServerNameAt | 0 | \"12\" |\n"
                 "network.getServerNameAt | 1 | \"\" |\n"
                 "network.getCurrentServer | | h* |\n"
                 "network.setCurrentServer | nil | |\n"
                 "network.getCurrentServer | | nil |\n"
                 "network.getServerCount | | 1 |\n"
                 // No server is current: the handle's key 0 is not taken for it.
                 "server.setCurrentSession | nil, \"Lobby\" | |\n",
                 {}),
            "");
  EXPECT_EQ(oRecord.iCurrentSessionID, 0u);
  EXPECT_EQ(oRecord.iCurrentSessionStatus, 0u);
  EXPECT_EQ(gSearchPort, -1);
  // The one warning comes from searchForServers: its operation is registered, but with null user
  // data, so the spy is not reached and its port is still -1.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Networking system not available..."), 1) << Report();
  // Choosing nil also counts as a request: the server's status is 1 although no server is current.
  EXPECT_EQ(oRecord.iCurrentServerStatus, 1u);

  gCreatePort = -1;
  oKernel.SetNetworkCreateHostCallback(&SpyCreateHost, nullptr);
  EXPECT_EQ(Rows("network.createServer | 70000 | |\n"
                 "network.getStatus | | 1 |\n",
                 {}),
            "");
  // The port is cut to 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(gCreatePort, 4464);
  // Creating a server puts the current server's status back from 1 to 0, while the network status
  // read in the row above has become 1.
  EXPECT_EQ(oRecord.iCurrentServerStatus, 0u);
  oKernel.SetNetworkCreateHostCallback(nullptr, nullptr);
  oKernel.SetNetworkSearchLANServerCallback(nullptr, nullptr);

  // "Gamma" is current and connected, with one listed session.
  unsigned int const iGamma = Crc32::Compute("Gamma");
  // The key has to be the Crc32 of the name, since the handle $g below is built from the same key.
  ASSERT_TRUE(oRecord.oServers.AddEmpty(iGamma));
  oRecord.oServers.Get(iGamma)->sName = "Gamma";
  Kernel::SessionInfos oLobby;
  oLobby.sName = "Lobby";
  oLobby.iUserCount = 4;
  ASSERT_TRUE(oRecord.oServers.Get(iGamma)->oSessions.Add(Crc32::Compute("Lobby"), oLobby));
  // The server's functions answer for the current server, so the ID, the status 2 and the ping
  // delays are set together, as a host would report them.
  oRecord.iCurrentServerID = iGamma;
  oRecord.iCurrentServerStatus = 2;
  oRecord.fCurrentServerPing = 0.25f;
  oRecord.fCurrentServerAveragePing = 0.5f;
  // Sessions are listed in ascending order of their keys, not in the order they were added.
  // Session "7" therefore comes before "Lobby" at index 0 if its key is the smaller one, and
  // otherwise takes index 1.
  std::string const sSeven = Crc32::Compute("7") < Crc32::Compute("Lobby") ? "0" : "1";
  // The index 0.7 is cut to 0, while 1 and -1 lie outside the list and give the empty name or 0
  // users. Choosing session 7 adds an entry with no users and makes it current with status 1.
  // Lobby is listed but not current, so its handle gives status 0 and no name, and $s answers the
  // same way once nil has been chosen.
  EXPECT_EQ(Rows("server.getStatus | $g | 2 |\n"
                 "server.getName | $g | \"Gamma\" |\n"
                 "server.getCurrentPingDelay | $g | 0.25 |\n"
                 "server.getAveragePingDelay | $g | 0.5 |\n"
                 "server.getSessionCount | $g | 1 |\n"
                 "server.getSessionNameAt | $g, 0.7 | \"Lobby\" |\n"
                 "server.getSessionUserCountAt | $g, 0 | 4 |\n"
                 "server.getSessionNameAt | $g, 1 | \"\" |\n"
                 "server.getSessionUserCountAt | $g, -1 | 0 |\n"
                 "server.getCurrentSession | $g | nil |\n"
                 // A scene handle with the same item is no server handle.
                 "server.getStatus | $x | 0 |\n"
                 "server.getName | $x | \"\" |\n"
                 "server.setCurrentSession | $x, \"Lobby\" | |\n"
                 "server.setCurrentSession | $old, \"Lobby\" | |\n"
                 "server.getCurrentSession | $g | nil |\n"
                 // A number names the session by its text.
                 "server.setCurrentSession | $g, 7 | |\n"
                 "server.getSessionCount | $g | 2 |\n"
                 "server.getSessionNameAt | $g, " + sSeven + " | \"7\" |\n"
                 "server.getSessionUserCountAt | $g, " + sSeven + " | 0 |\n"
                 "server.getCurrentSession | $g | h* |\n"
                 "session.getStatus | $s | 1 |\n"
                 "session.getName | $s | \"7\" |\n"
                 "session.getStatus | $lobby | 0 |\n"
                 "session.getName | $lobby | \"\" |\n"
                 "session.getStatus | $g | 0 |\n"
                 "server.sendEvent | $g, \"Tester\", \"onPing\", 1, \"two\" | |\n"
                 "server.sendEvent | nil, \"Tester\", \"onPing\", 5 | |\n"
                 "server.setCurrentSession | $g, nil | |\n"
                 "server.getCurrentSession | $g | nil |\n"
                 "session.getStatus | $s | 0 |\n"
                 "session.getStatus | nil | 0 |\n"
                 "session.getName | nil | \"\" |\n",
                 {{"g", H(Handle::kKindServer, Key("Gamma"))},
                  {"x", H(Handle::kKindScene, Key("Gamma"))},
                  {"old", H(Handle::kKindServer, Key("Beta"))},
                  {"s", H(Handle::kKindSession, Key("7"))},
                  {"lobby", H(Handle::kKindSession, Key("Lobby"))}}),
            "");
  // Three refusals: the nil server of the first rows, the scene handle $x, and $old, which is a
  // server handle but not that of the current server. Choosing the nil session on $g is accepted
  // and adds no warning.
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings,
                                   "5:You must connect to a server in order to create or connect to a session"),
            3)
      << Report();
  // Choosing no session clears the ID but leaves the status at 1, just as choosing no server did
  // above.
  EXPECT_EQ(oRecord.iCurrentSessionID, 0u);
  EXPECT_EQ(oRecord.iCurrentSessionStatus, 1u);
  // Through the server the event reaches the game's users, here only this one; none for no server.
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  AIVariable const* pCount = UserInstance()->GetVariable("nCount");
  ASSERT_NE(pCount, nullptr);
  EXPECT_EQ(pCount->GetNumberValue(), 2.0f) << Report();
  // The event sent to the nil server carried 5, so a 1 here shows that its value did not arrive.
  EXPECT_EQ(UserInstance()->GetVariable("nNumber")->GetNumberValue(), 1.0f);
  EXPECT_STREQ(UserInstance()->GetVariable("sText")->GetStringValue().GetBuffer(), "two");
}

// The host's operations get the texts as a plug-in gives them (a number as its text, nil as the
// empty text) and the status they start from; without them, the warning and no change.
TEST_F(AINativeAPI_NetworkTest, TheHostsOperationsGetTheTextsAndSetTheStatus) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Kernel::NetworkInfos& oRecord = *oKernel.GetNetworkInfos();
  // Starting the game may have left warnings of its own; the count of 3 below has to come from the
  // next rows alone.
  KernelTesting::gWarnings.clear();
  EXPECT_EQ(Rows("network.authenticate | \"http://host/\", \"me\", \"pw\" | |\n"
                 "network.disconnect | | |\n"
                 "network.createServer | 5354 | |\n"
                 "network.getStatus | | 0 |\n",
                 {}),
            "");
  EXPECT_EQ(KernelTesting::CountOf(KernelTesting::gWarnings, "0:Networking system not available..."), 3) << Report();

  gAuthenticated.clear();
  gDisconnects = 0;
  gSearchPort = -1;
  // The search operation is not called without user data, so it is given the address of this
  // variable. SpySearch ignores the value.
  int iData = 0;
  oKernel.SetNetworkAuthenticateCallback(&SpyAuthenticate, nullptr);
  oKernel.SetNetworkDisconnectCallback(&SpyDisconnect, nullptr);
  oKernel.SetNetworkSearchLANServerCallback(&SpySearch, &iData);
  EXPECT_EQ(Rows("network.authenticate | \"http://host/\", 12, nil | |\n"
                 "network.getStatus | | 1 |\n"
                 "network.searchForServers | 70000 | |\n"
                 "network.getStatus | | 1 |\n",
                 {}),
            "");
  // The login 12 arrives as the text "12", and nothing after the last '|' means that the nil
  // password arrived as empty text.
  EXPECT_EQ(gAuthenticated, "http://host/|12|");
  EXPECT_EQ(gSearchPort, 4464);
  // The test plays the host and reports a status of 2. SpyDisconnect does no more than count, so
  // the 0 read after the call is written by the engine's side and not by the host operation.
  oRecord.iNetworkStatus = 2;
  EXPECT_EQ(Rows("network.disconnect | | |\nnetwork.getStatus | | 0 |\n", {}), "");
  EXPECT_EQ(gDisconnects, 1);
  // The kernel outlives this function while iData does not, so the operations are taken out before
  // the test returns.
  oKernel.SetNetworkAuthenticateCallback(nullptr, nullptr);
  oKernel.SetNetworkDisconnectCallback(nullptr, nullptr);
  oKernel.SetNetworkSearchLANServerCallback(nullptr, nullptr);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
