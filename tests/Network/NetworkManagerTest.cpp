/*
 * Exercises the network manager and the event record reader in one process, with no peer to
 * connect to. Most of the checks call one function with fixed input and compare the text, port or
 * flag it gives back. The frame order test instead drives a manager through two frames, planting a
 * message in its session input and watching the server state from an HTTP callback. The event
 * tests build records byte by byte, then read them whole, cut short and with a false size.
 */
#include "Network/NetworkManager.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Game/GameManager.h"
#include "LowLevel/Core/Memory.h"
#include "Network/NetworkTestSupport.h"
#include "Network/QBINMessageBuilder.h"
#include "Network/QBINTestPeer.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::CommandBuffer;
using EngineCore::String;

// A connection that cannot be made asks the host's wake-up callback, with its user data, and goes by
// its answer; without one the answer is no.
TEST(NetworkManagerTest, ANewManagerAnswersWakeUpsWithTheCallbackItIsGiven) {
  // The pools are warmed before the counters are sampled, so that strings the pools keep do not
  // show up as memory the manager failed to give back.
  Veldra::Testing::WarmStringPools();
  Veldra::Testing::CounterDelta oMemory;
  NetworkManager* pManager = NetworkManager::GetNewNetworkManager();
  ASSERT_NE(pManager, nullptr);
  EXPECT_EQ(pManager->GetClientType(), 0);
  EXPECT_EQ(pManager->GetSocksPort(), 1080);
  EXPECT_FALSE(pManager->WakeUpConnection());
  struct Host {
    bool bAnswer;
    int iCalls;
  };
  // The lambda captures nothing, so it converts to a plain function pointer; the answer and the
  // call count travel through the user data pointer instead.
  auto const pAsk = [](void* pUser) {
    Host* pHost = static_cast<Host*>(pUser);
    ++pHost->iCalls;
    return pHost->bAnswer;
  };
  for (bool bAnswer : {true, false}) {
    Host oHost{bAnswer, 0};
    pManager->SetNetwork_WakeUpConnectionCallback(pAsk, &oHost);
    EXPECT_EQ(pManager->WakeUpConnection(), bAnswer);
    EXPECT_EQ(oHost.iCalls, 1);
  }
  // A null callback puts the manager back to answering no, which also ends its use of the loop's
  // Host objects, gone by now.
  pManager->SetNetwork_WakeUpConnectionCallback(nullptr, nullptr);
  EXPECT_FALSE(pManager->WakeUpConnection());
  EngineCore::DeleteObject(pManager);
  EXPECT_EQ(pManager, nullptr);
  EXPECT_EQ(oMemory.Count(), 0);
  EXPECT_EQ(oMemory.Size(), 0);
}

// A root is an http URL cut after its last slash. The IfEmpty setter only fills an empty root,
// while the plain setter replaces one already there.
TEST(NetworkManagerTest, RelativeAddressesAreCompletedWithTheFirstRootURL) {
  NetworkManager oManager;
  // With neither a root nor a base there is nothing to complete the address with, so it comes back
  // unchanged.
  EXPECT_EQ(std::string(oManager.BuildValidUrl("game.zpa", "").GetBuffer()), "game.zpa");
  {
    Testing::LogRecorder oLog;
    // A local pack's path (or any address that is not an http URL) gives no root, and leaves the
    // first http URL to give it.
    for (char const* pLocal : {"/tmp/games/loader.zpa", "file:///tmp/games/loader.zpa", "loader.zpa"}) {
      oManager.SetHTTPRootURLIfEmpty(pLocal);
      oManager.SetHTTPRootURL(pLocal);
      EXPECT_STREQ(oManager.GetHTTPRootURL().GetBuffer(), "") << pLocal;
    }
    EXPECT_TRUE(oLog.Lines().empty());
    // The scheme is recognised whatever its case, and the root keeps the spelling it was given.
    oManager.SetHTTPRootURLIfEmpty("HTTP://example.org/games/loader.zpa");
    EXPECT_TRUE(oLog.Has("0:change Source Page to HTTP://example.org/games/ "));
  }
  oManager.SetHTTPRootURLIfEmpty("http://other.org/x.zpa");
  EXPECT_STREQ(oManager.GetHTTPRootURL().GetBuffer(), "HTTP://example.org/games/");
  oManager.SetHTTPRootURL("http://example.org/games/loader.zpa");
  EXPECT_EQ(std::string(oManager.GetHTTPRootURL().GetBuffer()), "http://example.org/games/");
  struct Case {
    char const* pURL;
    char const* pBase;
    char const* pExpected;
  };
  for (Case const& c : {Case{"game.zpa", "", "http://example.org/games/game.zpa"},
                        Case{"/img/a.png", "http://abcd/game/index.html", "http://abcd/img/a.png"},
                        Case{"a.png", "http://abcd/game/", "http://abcd/game/a.png"},
                        Case{"/top.zpa", "", "http://example.org/top.zpa"},
                        Case{"https://cdn.org/a.zpa", "", "https://cdn.org/a.zpa"},
                        Case{"file:///tmp/a.zpa", "", "file:///tmp/a.zpa"}}) {
    EXPECT_EQ(std::string(oManager.BuildValidUrl(c.pURL, c.pBase).GetBuffer()), c.pExpected) << c.pURL;
  }
}

TEST(NetworkManagerTest, HostNamesAndPortsAreSplitFromAddressesAndURLs) {
  String sHost;
  int iPort = 0;
  // An address without a port gets 5354. Both outputs are overwritten by each call, so the
  // variables can be reused.
  NetworkManager::BuildHostName("10.0.0.5", sHost, iPort);
  EXPECT_EQ(std::string(sHost.GetBuffer()), "10.0.0.5");
  EXPECT_EQ(iPort, 5354);
  NetworkManager::BuildHostName("srv:7000", sHost, iPort);
  EXPECT_EQ(std::string(sHost.GetBuffer()), "srv");
  EXPECT_EQ(iPort, 7000);
  // The result tells whether the port was defaulted: false here, where the URL names 8080, and
  // true below, where 80 is filled in.
  EXPECT_FALSE(NetworkManager::GetHTTPHostName("http://h:8080/x", sHost, iPort));
  EXPECT_EQ(std::string(sHost.GetBuffer()), "h");
  EXPECT_EQ(iPort, 8080);
  EXPECT_TRUE(NetworkManager::GetHTTPHostName("http://h", sHost, iPort));
  EXPECT_EQ(std::string(sHost.GetBuffer()), "h");
  EXPECT_EQ(iPort, 80);
}

TEST(NetworkManagerTest, AHostedGameIsGivenAPrivateAddressOfTheHostNameAndTheLastOneWins) {
  auto const Address = [](unsigned char a, unsigned char b, unsigned char c, unsigned char d) {
    std::uint32_t iAddress = 0;
    unsigned char const aBytes[4] = {a, b, c, d};
    std::memcpy(&iAddress, aBytes, 4);
    return iAddress;
  };
  struct Case {
    std::vector<std::uint32_t> aAddresses;
    char const* pExpected;
  };
  Case const aCases[] = {
      {{}, ""},
      {{Address(127, 0, 0, 1)}, "box"},
      {{Address(192, 0, 2, 2), Address(8, 8, 8, 8)}, "box"},
      {{Address(10, 1, 2, 3)}, "10.1.2.3"},
      {{Address(172, 16, 0, 1), Address(203, 0, 113, 9)}, "172.16.0.1"},
      {{Address(172, 31, 255, 254)}, "172.31.255.254"},
      {{Address(172, 15, 0, 1), Address(172, 32, 0, 1)}, "box"},
      {{Address(192, 168, 0, 7), Address(10, 0, 0, 5), Address(192, 168, 1, 9)}, "192.168.1.9"},
      {{Address(192, 168, 2, 5), Address(192, 169, 1, 1), Address(11, 0, 0, 1)}, "box"},
      {{Address(10, 0, 0, 5), Address(192, 0, 2, 2)}, "10.0.0.5"},
  };
  for (Case const& c : aCases) {
    String const sChosen = NetworkManager::ChooseCurrentIP(
        "box", c.aAddresses.data(), static_cast<unsigned int>(c.aAddresses.size()));
    EXPECT_STREQ(sChosen.GetBuffer(), c.pExpected) << c.aAddresses.size();
  }
  // On this machine: its host name, or one of that name's own addresses in a private range; never
  // the address of some interface the name does not give (a public or bridge one).
  char aName[256] = {};
  // One byte is held back so that the zeroed array stays terminated even if the name is cut to
  // fit.
  ASSERT_EQ(gethostname(aName, sizeof(aName) - 1), 0);
  std::string const sAnswer = NetworkManager::GetCurrentIP().GetBuffer();
  if (sAnswer != aName) {
    addrinfo oHints{};
    oHints.ai_family = AF_INET;
    addrinfo* pList = nullptr;
    ASSERT_EQ(getaddrinfo(aName, nullptr, &oHints, &pList), 0) << sAnswer;
    bool bOwn = false;
    for (addrinfo* p = pList; p; p = p->ai_next) {
      char aText[16];
      inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in const*>(p->ai_addr)->sin_addr, aText, sizeof(aText));
      bOwn = bOwn || sAnswer == aText;
    }
    freeaddrinfo(pList);
    EXPECT_TRUE(bOwn) << sAnswer << " is no address of " << aName;
    EXPECT_TRUE(sAnswer.rfind("10.", 0) == 0 || sAnswer.rfind("172.", 0) == 0 || sAnswer.rfind("192.168.", 0) == 0)
        << sAnswer;
  }
}

// A frame's session input is applied before the HTTP callbacks of that frame run: what they see of
// the server is what the frame brought.
TEST(NetworkManagerTest, TheSessionFrameRunsBeforeTheHTTPFrame) {
  // The HTTP callbacks take no user data, so the test's variables reach them through statics.
  // These sit inside functions because a local class cannot have static data members.
  struct Host {
    static int*& SeenState() {
      static int* p = nullptr;
      return p;
    }
    static NetworkManager*& Manager() {
      static NetworkManager* p = nullptr;
      return p;
    }
    static bool Get(int, char const*, char const*) { return true; }
    static bool Post(int, char const*, char const*, unsigned long, bool, char const*) { return true; }
    // Samples the server state at the moment the HTTP frame asks for progress, which is what
    // reveals the order of the two frames.
    static bool Progress(int, unsigned int*, unsigned int*, bool*, char**, char**) {
      *SeenState() = Manager()->GetNetworkInfo()->iCurrentServerState;
      return true;
    }
  };
  GameManager oGame;
  NetworkManager oManager;
  oManager.Init(nullptr, &oGame);
  HTTPConnectionManager& oHTTP = *oManager.GetHTTPConnectionManager();
  int iSeen = -1;
  Host::SeenState() = &iSeen;
  Host::Manager() = &oManager;
  oHTTP.SetHTTPGetCallback(&Host::Get, false);
  oHTTP.SetHTTPPostCallback(&Host::Post, false);
  oHTTP.SetHTTPProgressCallback(&Host::Progress);
  ASSERT_TRUE(oHTTP.SendGetMessage("http://h/x", String(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
  oManager.RunOneFrame();  // starts the request on the host's transport
  ASSERT_EQ(oHTTP.GetRequestInProgressCount(), 1u);
  // Connected is the state the refusal must clear. If the HTTP frame ran first, Progress would
  // still see it and the check for kStateNone would fail.
  oManager.GetNetworkInfo()->iCurrentServerState = NetworkInfos::kStateConnected;
  // The refusal goes straight into the local request's system input, so it is already waiting when
  // the next frame starts and no socket is involved.
  std::string const sRefused = Testing::QBINBytes('S', 9, QBINMessageBuilder::kCommandConnectionRefused, "");
  oManager.GetQBINConnectionManager()->GetLocalBufferRequest()->GetSystemInput().AddData(
      static_cast<unsigned int>(sRefused.size()), sRefused.data());
  oManager.RunOneFrame();
  EXPECT_EQ(iSeen, NetworkInfos::kStateNone);
  // Reset comes before the statics are cleared, since Progress dereferences both pointers without
  // checking them.
  oHTTP.Reset(false);
  Host::SeenState() = nullptr;
  Host::Manager() = nullptr;
}

// A user event record: size, kind, target, model, count, handler, then raw argument bytes.
CommandBuffer UserEvent(unsigned char iKind, unsigned int iTarget, char const* pModel, char const* pHandler,
                        std::string const& sArguments, unsigned char iCount) {
  // The fields are built apart because their size must be written ahead of them. The handler
  // counts as the first argument, so iCount is 1 for a handler alone and 2 with one argument after
  // it.
  CommandBuffer oFields;
  oFields.Write_uint8(iKind);
  oFields.Write_int32(int(iTarget));
  oFields.Write_string(pModel);
  oFields.Write_uint8(iCount);
  oFields.Write_uint8(9);
  oFields.Write_string(pHandler);
  oFields.AddData(unsigned(sArguments.size()), sArguments.data());
  CommandBuffer oRecord;
  // The size covers the fields only, not its own two bytes.
  oRecord.Write_int16(short(oFields.GetSize()));
  oRecord.AddData(oFields.GetSize(), oFields.GetDataAt(0));
  return oRecord;
}

TEST(QBINMessageBuilderTest, EventRecordsAreReadWithinTheirBytes) {
  // The explicit length is needed because the bytes contain zeros; without it the string would end
  // after the first byte.
  std::string const sArgument("\x08\x00\x00\x80\x3f", 5);  // the float 1
  CommandBuffer oEvent = UserEvent(17, 3, "Hero", "onHit", sArgument, 2);
  oEvent.SetReadCursorPosition(0);
  String sKey;
  unsigned char iCount = 0;
  unsigned int iFirst = QBINMessageBuilder::GetEventName(&oEvent, sKey, iCount);
  EXPECT_EQ(std::string(sKey.GetBuffer()), "HeroonHit");
  EXPECT_EQ(iCount, 2);
  // The returned offset is where the arguments after the handler begin, here the last five bytes.
  // As it is never 0 for a real event, 0 can mean failure.
  EXPECT_EQ(iFirst, oEvent.GetSize() - 5);
  // The read cursor is put back, so looking up the name does not consume the record.
  EXPECT_EQ(oEvent.GetReadCursorPosition(), 0u);
  unsigned int iTarget = 0;
  EXPECT_FALSE(QBINMessageBuilder::IsDistantAIMetaMessage(&oEvent, 3, iTarget));
  EXPECT_EQ(iTarget, 0u) << "an event for the local user leaves the id alone";
  EXPECT_TRUE(QBINMessageBuilder::IsDistantAIMetaMessage(&oEvent, 4, iTarget));
  EXPECT_EQ(iTarget, 3u);
  // A scene record always leaves, to its scene; other kinds stay.
  CommandBuffer oScene = UserEvent(34, 12, "Hero", "onHit", "", 1);
  // The id passed equals the scene's, 12, and the record still leaves: a scene target is not
  // compared with the local user.
  EXPECT_TRUE(QBINMessageBuilder::IsDistantAIMetaMessage(&oScene, 12, iTarget));
  EXPECT_EQ(iTarget, 12u);
  CommandBuffer oOther = UserEvent(1, 3, "Hero", "onHit", "", 1);
  // Target 3 differs from user 4, so only the kind keeps this record here, and iTarget still holds
  // the 12 of the previous call.
  EXPECT_FALSE(QBINMessageBuilder::IsDistantAIMetaMessage(&oOther, 4, iTarget));
  EXPECT_EQ(iTarget, 12u);

  // Cut short anywhere, or with a size field past the bytes, the record is no event.
  for (unsigned int iCut = 0; iCut + 5 < oEvent.GetSize(); ++iCut) {
    // The longest cut keeps size - 6 bytes, so at least one byte before the argument is missing
    // each time. Losing only argument bytes is not tried.
    CommandBuffer oShort;
    oShort.AddData(iCut, oEvent.GetDataAt(0));
    EXPECT_EQ(QBINMessageBuilder::GetEventName(&oShort, sKey, iCount), 0u) << iCut;
  }
  // The size field claims 65535 bytes while the data ends inside the handler, so the reader has to
  // go by the bytes really held.
  CommandBuffer oLying = oEvent;
  unsigned short iHuge = 0xFFFF;
  oLying.WriteDataAt(2, &iHuge, 0);
  oLying.SetDataSize(oEvent.GetSize() - 6);
  EXPECT_EQ(QBINMessageBuilder::GetEventName(&oLying, sKey, iCount), 0u);
  // Other kinds have no event name.
  CommandBuffer oObject = UserEvent(1, 3, "Hero", "onHit", "", 1);
  EXPECT_EQ(QBINMessageBuilder::GetEventName(&oObject, sKey, iCount), 0u);
}

}  // namespace
}  // namespace Veldra::ClientCore
