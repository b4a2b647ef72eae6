#include "Engine/SystemInfo.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <regex>
#include <string>

#include "Platform/SystemInfo.h"
#include "Support/MemoryBaseline.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

using Veldra::ClientCore::SystemInfo;
using Veldra::EngineCore::String;
using Veldra::Testing::ScopedEnvironment;
using Veldra::Testing::TempFolder;

namespace {

class SystemInfoTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    ASSERT_TRUE(oFolder.IsValid());
  }
  void TearDown() override {
    Veldra::Platform::SystemInfo::SetProcFolderForTesting(nullptr);
    MemoryBaselineTest::TearDown();
  }

  TempFolder oFolder;
  ScopedEnvironment oEnvironment;
};

std::string Crc(std::string const& sText) {
  char aHex[9];
  std::snprintf(aHex, sizeof(aHex), "%.8lx",
                crc32(0L, reinterpret_cast<Bytef const*>(sText.data()), static_cast<uInt>(sText.size())));
  return aHex;
}

TEST_F(SystemInfoTest, KeyFileNamesAreTheCrcsOfTheNamesHalves) {
  struct Case {
    char const* pName;
    std::string sExpected;
  } const aCases[] = {
      {"", "00000000000000001"},
      {"a", Crc("a") + "000000001"},
      {"ab", Crc("a") + Crc("b") + "1"},
      {"abcde", Crc("ab") + Crc("cde") + "1"},
      {"http://host/game.zpa", Crc("http://hos") + Crc("t/game.zpa") + "1"},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pName);
    String sFileName = SystemInfo::ComputeKeyFileName(c.pName);
    EXPECT_EQ(std::string(sFileName.GetBuffer()), c.sExpected);
    EXPECT_EQ(sFileName.GetLength(), 17u);
  }
}

TEST_F(SystemInfoTest, ProxyTextsGiveTheSocksEntryOrTheSingleProxy) {
  struct Case {
    char const* pText;
    char const* pHost;  // null: left alone
    int iPort;
  } const aCases[] = {
      {"proxy.example:8080", "proxy.example", 8080},
      {"http=web:80;socks=sockshost:1080;ftp=files:21", "sockshost", 1080},
      {"socks=sockshost:1080", "sockshost", 1080},
      {"http=web:80;socks=abcd:1081", "abcd", 1081},
      {"http=web:80;socks=ab:1080;ftp=filehost:21", nullptr, 0},
      {"http=web:80;ftp=files:21", nullptr, 0},
      {"cachehost", "cachehost", SystemInfo::kDefaultProxyPort},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pText);
    String sHost("previous");
    int iPort = 99;
    EXPECT_TRUE(SystemInfo::ParseProxyServer(c.pText, &sHost, &iPort));
    EXPECT_STREQ(sHost.GetBuffer(), c.pHost ? c.pHost : "previous");
    EXPECT_EQ(iPort, c.pHost ? c.iPort : 99);
  }
}

TEST_F(SystemInfoTest, TheProxyComesFromTheEnvironment) {
  struct Case {
    char const* pAllProxy;
    char const* pUpperAllProxy;
    char const* pHttpProxy;
    char const* pUpperHttpProxy;
    char const* pHost;  // null: no proxy
    int iPort;
  } const aCases[] = {
      {"socks5://user:secret@gate.example:1080", nullptr, "http://cache.lan:3129/", nullptr, "gate.example", 1080},
      {nullptr, "socks5h://gate.example:1081", nullptr, nullptr, "gate.example", 1081},
      {"", "SOCKS4://gate.example:1082/", nullptr, nullptr, "gate.example", 1082},
      {"http://ignored.example:1", nullptr, "http://cache.lan:3129/path?q", nullptr, "cache.lan", 3129},
      {nullptr, nullptr, "cache.lan", nullptr, "cache.lan", SystemInfo::kDefaultProxyPort},
      {nullptr, nullptr, nullptr, "http://upper.example:8080", nullptr, 0},
      {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(std::string(c.pAllProxy ? c.pAllProxy : "-") + " " + (c.pHttpProxy ? c.pHttpProxy : "-"));
    char const* aNames[] = {"all_proxy", "ALL_PROXY", "http_proxy", "HTTP_PROXY"};
    char const* aValues[] = {c.pAllProxy, c.pUpperAllProxy, c.pHttpProxy, c.pUpperHttpProxy};
    for (int i = 0; i < 4; ++i) {
      if (aValues[i]) oEnvironment.Set(aNames[i], aValues[i]);
      else oEnvironment.Unset(aNames[i]);
    }
    String sHost("previous");
    int iPort = 99;
    EXPECT_EQ(SystemInfo::GetProxySettings(&sHost, &iPort), c.pHost != nullptr);
    EXPECT_STREQ(sHost.GetBuffer(), c.pHost ? c.pHost : "previous");
    EXPECT_EQ(iPort, c.pHost ? c.iPort : 99);
  }
}

TEST_F(SystemInfoTest, PlayerAndWorkFoldersLieInTheUsersDataHome) {
  oEnvironment.Set("XDG_DATA_HOME", oFolder.Root());
  EXPECT_EQ(std::string(SystemInfo::GetEngineDirectory().GetBuffer()), oFolder.Root() + "/Morvast/Player/");
  EXPECT_EQ(std::string(SystemInfo::GetWorkDirectory().GetBuffer()), oFolder.Root() + "/Morvast/");
  oEnvironment.Unset("XDG_DATA_HOME");
  oEnvironment.Set("HOME", "/home/ann");
  EXPECT_STREQ(SystemInfo::GetEngineDirectory().GetBuffer(), "/home/ann/.local/share/Morvast/Player/");
  oEnvironment.Unset("HOME");
  EXPECT_TRUE(SystemInfo::GetEngineDirectory().IsEmpty()) << "never a folder at the root";
  EXPECT_TRUE(SystemInfo::GetWorkDirectory().IsEmpty());
}

TEST_F(SystemInfoTest, ReportTextsSayNotAvailableWhenTheSystemDoesNotTell) {
  Veldra::Platform::SystemInfo::SetProcFolderForTesting(oFolder.Root().c_str());
  oFolder.Write("cpuinfo", "processor\t: 0\nvendor_id\t: Unknown\n");
  oFolder.Write("meminfo", "MemFree:  1024 kB\n");
  EXPECT_STREQ(SystemInfo::GetProcessorType(0).GetBuffer(), "N/A");
  EXPECT_STREQ(SystemInfo::GetProcessorSpeed(0).GetBuffer(), "N/A");
  EXPECT_STREQ(SystemInfo::GetTotalRAM().GetBuffer(), "N/A");

  oFolder.Write("cpuinfo", "processor\t: 0\nmodel name\t: Fast Chip\ncpu MHz\t\t: 2899.6\n");
  oFolder.Write("meminfo", "MemTotal:  2097152 kB\n");
  EXPECT_STREQ(SystemInfo::GetProcessorType(0).GetBuffer(), "Fast Chip");
  EXPECT_STREQ(SystemInfo::GetProcessorSpeed(0).GetBuffer(), "2900 MHz");
  EXPECT_STREQ(SystemInfo::GetProcessorType(1).GetBuffer(), "N/A");
  EXPECT_STREQ(SystemInfo::GetTotalRAM().GetBuffer(), "2048MB");
  oFolder.Write("meminfo", "MemTotal:  2097153 kB\n");
  EXPECT_STREQ(SystemInfo::GetTotalRAM().GetBuffer(), "2049MB") << "rounded up";

  EXPECT_GE(SystemInfo::GetNumberOfProcessors(), 1u);
  EXPECT_FALSE(SystemInfo::GetOSVersion().IsEmpty());
  // With a display the current mode, without one "N/A".
  std::string sDisplay = SystemInfo::GetDisplaySettings().GetBuffer();
  std::regex const oMode("[1-9][0-9]* x [1-9][0-9]*, [0-9]+ bits( [1-9][0-9]*htz)?");
  EXPECT_TRUE(sDisplay == "N/A" || std::regex_match(sDisplay, oMode)) << sDisplay;
  // A rate the display does not tell is left out, never printed as 0.
  EXPECT_STREQ(SystemInfo::FormatDisplayMode(1280, 1024, 32, 60).GetBuffer(), "1280 x 1024, 32 bits 60htz");
  EXPECT_STREQ(SystemInfo::FormatDisplayMode(1280, 1024, 24, 0).GetBuffer(), "1280 x 1024, 24 bits");
}

TEST_F(SystemInfoTest, TheApplicationKeyIsCopiedAndAnEmptyOneUnsetsIt) {
  String sKey("0000abcd/");
  EXPECT_TRUE(SystemInfo::SetAppKey(sKey));
  sKey = "changed";
  EXPECT_STREQ(SystemInfo::GetAppKey().GetBuffer(), "0000abcd/");
  EXPECT_TRUE(SystemInfo::SetAppKey(String()));
  EXPECT_TRUE(SystemInfo::GetAppKey().IsEmpty());
}

TEST_F(SystemInfoTest, TheRegistryHasNoKeyAndTouchesNothing) {
  int iValue = 17;
  String sValue("kept");
  EXPECT_NE(SystemInfo::GetIntRegKey(SystemInfo::kRegistryCurrentUser, "Control Panel", "Flags", iValue), 0);
  EXPECT_NE(SystemInfo::GetStringRegKey(SystemInfo::kRegistryLocalMachine, "HARDWARE", "Name", sValue), 0);
  EXPECT_NE(SystemInfo::WriteIntRegKey(SystemInfo::kRegistryCurrentUser, "Control Panel", "Flags", 1), 0);
  EXPECT_NE(SystemInfo::WriteStringRegKey(SystemInfo::kRegistryCurrentUser, "Control Panel", "Name", "x"), 0);
  EXPECT_EQ(iValue, 17);
  EXPECT_STREQ(sValue.GetBuffer(), "kept");
}

}  // namespace
