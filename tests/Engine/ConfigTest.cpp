/*
 * Checks how Config turns "key=value" text into records, reads and changes them by key, and writes
 * them back. Tests that need a file write it into a temporary folder and load it, and saved text
 * is compared byte for byte, so order and trimming count. The integer test sets its values
 * directly. The default-file test changes the work path of the shared Kernel, so it needs an empty
 * path at the start and puts one back at the end.
 */
#include "Engine/Config.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Kernel/Kernel.h"
#include "Support/MemoryBaseline.h"
#include "Support/TempFolder.h"

using Veldra::ClientCore::Config;
using Veldra::EngineCore::Kernel;
using Veldra::EngineCore::String;
using Veldra::Testing::TempFolder;

namespace {

class ConfigTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs without its
    // folder.
    ASSERT_TRUE(oFolder.IsValid());
  }

  String PathOf(char const* pName) const { return String(oFolder.Path(pName).c_str()); }
  // The file's records as the configuration writes them back, into "out.cfg".
  std::string Rewritten(std::string const& sText, int& oCount) {
    oFolder.Write("in.cfg", sText);
    // The path given here is the one Save writes to; Load names its own file, so input and output
    // stay apart.
    Config oConfig(false, PathOf("out.cfg"));
    oCount = oConfig.Load(PathOf("in.cfg"));
    EXPECT_EQ(oConfig.Save(), oCount);
    return oFolder.Read("out.cfg");
  }

  TempFolder oFolder;
};

TEST_F(ConfigTest, LinesBecomeTrimmedRecordsInFileOrder) {
  struct Case {
    char const* pWhat;
    // A std::string rather than a pointer, because one row holds zero bytes: its 15 characters
    // would end after "a=1" if read as a C string.
    std::string sText;
    int iCount;
    char const* pSaved;
  } const aCases[] = {
      {"a section header is dropped, spaces trimmed", "a=1\n[section]\n b = 2 \n", 2, "a=1\nb=2\n"},
      {"both duplicates are kept", "k=1\nk=2\n", 2, "k=1\nk=2\n"},
      {"a value keeps every later equals sign", "url=http://host/?a=1&b=2\n", 1, "url=http://host/?a=1&b=2\n"},
      {"a last line without a line feed is dropped", "a=1\nb=2", 1, "a=1\n"},
      {"a carriage return is kept", "a=1\r\n", 1, "a=1\r\n"},
      {"blank lines join the next line and are trimmed away", "\n\n\na=1\n\n", 1, "a=1\n"},
      {"lines without an equals sign are dropped", "junk\n[a=1]\na=1\n", 1, "a=1\n"},
      {"tabs and spaces trimmed at both ends", "\t key \t=\t value with spaces \t\n", 1, "key=value with spaces\n"},
      {"an empty key or value is a record", "=v\nk=\n", 2, "=v\nk=\n"},
      {"a zero byte ends its text", std::string("a=1\0junk\nb\0c=2\n", 15), 2, "a=1\nb=2\n"},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pWhat);
    int iCount = -1;
    EXPECT_EQ(Rewritten(c.sText, iCount), c.pSaved);
    EXPECT_EQ(iCount, c.iCount);
  }
}

// The file gives three records, and "fresh" makes four. Setting "k" to 5 changes the first "k"
// only; the second keeps its 2 and its place, so Save writes all four lines.
TEST_F(ConfigTest, TheFirstOfDuplicateKeysIsReadAndSetAndNewKeysGoLast) {
  oFolder.Write("VoxClient.cfg", "k=1\nother=x\nk=2\n");
  Config oConfig(true, PathOf("VoxClient.cfg"));
  int iValue = 0;
  EXPECT_TRUE(oConfig.GetIntValue("k", iValue));
  EXPECT_EQ(iValue, 1);
  EXPECT_TRUE(oConfig.SetIntValue("k", 5));
  EXPECT_TRUE(oConfig.SetIntValue("fresh", -3));
  EXPECT_TRUE(oConfig.SetStringValue("other", "y"));
  EXPECT_FALSE(oConfig.GetIntValue("K", iValue)) << "keys are compared exactly";
  EXPECT_FALSE(oConfig.GetIntValue("kk", iValue));
  EXPECT_EQ(oConfig.Save(), 4);
  EXPECT_EQ(oFolder.Read("VoxClient.cfg"), "k=5\nother=y\nk=2\nfresh=-3\n");
}

// A number too large for an int is held at the nearest limit: "99999999999" gives INT_MAX rather
// than wrapped digits. "0x10" stops at the "x" and gives 0.
TEST_F(ConfigTest, IntegersAreTheValuesLeadingDecimalNumber) {
  struct Case {
    char const* pValue;
    int iExpected;
  } const aCases[] = {
      {"42", 42}, {"-7", -7}, {"+8", 8}, {"12abc", 12}, {"abc", 0}, {"", 0}, {"0x10", 0},
      {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pValue);
    Config oConfig(false, PathOf("none.cfg"));
    ASSERT_TRUE(oConfig.SetStringValue("key", c.pValue));
    // No row expects 1234, so the rows "abc" and "" show that 0 is really stored and that text
    // without digits still counts as found.
    int iValue = 1234;
    EXPECT_TRUE(oConfig.GetIntValue("key", iValue));
    EXPECT_EQ(iValue, c.iExpected);
  }
}

TEST_F(ConfigTest, SixtyFourRecordsAtMost) {
  std::string sText;
  for (int i = 0; i < 70; ++i) sText += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  oFolder.Write("big.cfg", sText);
  Config oConfig(true, PathOf("big.cfg"));
  EXPECT_EQ(oConfig.GetRecordCount(), 64);
  String sValue("untouched");
  EXPECT_TRUE(oConfig.GetStringValue("k63", sValue));
  EXPECT_STREQ(sValue.GetBuffer(), "63");
  EXPECT_FALSE(oConfig.GetStringValue("k64", sValue)) << "the 65th key is not stored";
  // A failed read leaves the caller's string alone: it still holds "63" from the read before.
  EXPECT_STREQ(sValue.GetBuffer(), "63");
  EXPECT_FALSE(oConfig.SetIntValue("fresh", 1)) << "full";
  EXPECT_TRUE(oConfig.SetIntValue("k0", 100)) << "an existing key still changes";
  EXPECT_EQ(oConfig.GetRecordCount(), 64);
}

TEST_F(ConfigTest, AnUnreadableFileKeepsTheRecordsAndAnEmptyNameReadsAndWritesNothing) {
  oFolder.Write("a.cfg", "a=1\nb=2\n");
  Config oConfig(true, PathOf("a.cfg"));
  ASSERT_EQ(oConfig.GetRecordCount(), 2);
  EXPECT_EQ(oConfig.Load(PathOf("missing.cfg")), 2);
  oFolder.Write("empty.cfg", "");
  EXPECT_EQ(oConfig.Load(PathOf("empty.cfg")), 2);
  // The 0 is not the number of records held; both are still there, as reading "b" shows.
  EXPECT_EQ(oConfig.Load(String()), 0);
  int iValue = 0;
  EXPECT_TRUE(oConfig.GetIntValue("b", iValue));
  EXPECT_EQ(iValue, 2);

  // A file in a folder that does not exist cannot be written; the count is still answered.
  Config oNowhere(false, PathOf("no/such/folder/x.cfg"));
  oNowhere.SetIntValue("a", 1);
  EXPECT_EQ(oNowhere.Save(), 1);
  EXPECT_FALSE(oFolder.Exists("no"));
}

TEST_F(ConfigTest, TheDefaultFileLiesInTheKernelsWorkPath) {
  Kernel& oKernel = *Kernel::GetInstance();
  ASSERT_TRUE(oKernel.GetWorkPath().IsEmpty());
  Config oNone(false, String());
  oNone.SetIntValue("a", 1);
  EXPECT_EQ(oNone.Save(), 0) << "no work path, no file";
  EXPECT_TRUE(Config::GetDefaultConfigFile().IsEmpty());

  oKernel.SetWorkPath((oFolder.Root() + "/").c_str());
  oFolder.Write("VoxClient.cfg", "a=1\n");
  {
    Config oDefault(true, String());
    EXPECT_EQ(Config::GetDefaultConfigFile(), PathOf("VoxClient.cfg"));
    EXPECT_EQ(oDefault.GetRecordCount(), 1);
    oDefault.SetIntValue("b", 2);
    EXPECT_EQ(oDefault.Save(), 2);
  }
  // The checks in the block are EXPECTs, so even when one fails the path is cleared for the tests
  // that follow.
  oKernel.SetWorkPath(String());
  EXPECT_EQ(oFolder.Read("VoxClient.cfg"), "a=1\nb=2\n");
}

}  // namespace
