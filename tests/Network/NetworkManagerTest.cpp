#include "Network/NetworkManager.h"

#include <gtest/gtest.h>

#include <string>

#include "Network/QBINMessageBuilder.h"

namespace Veldra::ClientCore {
namespace {

using EngineCore::CommandBuffer;
using EngineCore::String;

TEST(NetworkManagerTest, RelativeAddressesAreCompletedWithTheFirstRootURL) {
  NetworkManager oManager;
  EXPECT_EQ(std::string(oManager.BuildValidUrl("game.zpa", "").GetBuffer()), "game.zpa");
  oManager.SetHTTPRootURLIfEmpty("http://example.org/games/loader.zpa");
  oManager.SetHTTPRootURLIfEmpty("http://other.org/x.zpa");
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
  NetworkManager::BuildHostName("10.0.0.5", sHost, iPort);
  EXPECT_EQ(std::string(sHost.GetBuffer()), "10.0.0.5");
  EXPECT_EQ(iPort, 5354);
  NetworkManager::BuildHostName("srv:7000", sHost, iPort);
  EXPECT_EQ(std::string(sHost.GetBuffer()), "srv");
  EXPECT_EQ(iPort, 7000);
  EXPECT_FALSE(NetworkManager::GetHTTPHostName("http://h:8080/x", sHost, iPort));
  EXPECT_EQ(std::string(sHost.GetBuffer()), "h");
  EXPECT_EQ(iPort, 8080);
  EXPECT_TRUE(NetworkManager::GetHTTPHostName("http://h", sHost, iPort));
  EXPECT_EQ(std::string(sHost.GetBuffer()), "h");
  EXPECT_EQ(iPort, 80);
}

// A user event record: size, kind, target, model, count, handler, then raw argument bytes.
CommandBuffer UserEvent(unsigned char iKind, unsigned int iTarget, char const* pModel, char const* pHandler,
                        std::string const& sArguments, unsigned char iCount) {
  CommandBuffer oFields;
  oFields.Write_uint8(iKind);
  oFields.Write_int32(int(iTarget));
  oFields.Write_string(pModel);
  oFields.Write_uint8(iCount);
  oFields.Write_uint8(9);
  oFields.Write_string(pHandler);
  oFields.AddData(unsigned(sArguments.size()), sArguments.data());
  CommandBuffer oRecord;
  oRecord.Write_int16(short(oFields.GetSize()));
  oRecord.AddData(oFields.GetSize(), oFields.GetDataAt(0));
  return oRecord;
}

TEST(QBINMessageBuilderTest, EventRecordsAreReadWithinTheirBytes) {
  std::string const sArgument("\x08\x00\x00\x80\x3f", 5);  // the float 1
  CommandBuffer oEvent = UserEvent(17, 3, "Hero", "onHit", sArgument, 2);
  oEvent.SetReadCursorPosition(0);
  String sKey;
  unsigned char iCount = 0;
  unsigned int iFirst = QBINMessageBuilder::GetEventName(&oEvent, sKey, iCount);
  EXPECT_EQ(std::string(sKey.GetBuffer()), "HeroonHit");
  EXPECT_EQ(iCount, 2);
  EXPECT_EQ(iFirst, oEvent.GetSize() - 5);
  EXPECT_EQ(oEvent.GetReadCursorPosition(), 0u);
  unsigned int iTarget = 0;
  EXPECT_FALSE(QBINMessageBuilder::IsDistantAIMetaMessage(&oEvent, 3, iTarget));
  EXPECT_TRUE(QBINMessageBuilder::IsDistantAIMetaMessage(&oEvent, 4, iTarget));
  EXPECT_EQ(iTarget, 3u);

  // Cut short anywhere, or with a size field past the bytes, the record is no event.
  for (unsigned int iCut = 0; iCut + 5 < oEvent.GetSize(); ++iCut) {
    CommandBuffer oShort;
    oShort.AddData(iCut, oEvent.GetDataAt(0));
    EXPECT_EQ(QBINMessageBuilder::GetEventName(&oShort, sKey, iCount), 0u) << iCut;
  }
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
