/*
 * Checks what the system reports about the user and the machine: language, local time, folders,
 * device, kernel version and clipboard. Where an answer follows the environment, a test sets or
 * clears every variable that could decide it and then asks, since the machine's own settings would
 * otherwise leak in. Language and folder answers change as soon as the variables do, while the
 * device identifier stays at one address. The other expected values are read separately from the
 * system, through calls such as uname, gethostname and sysconf, and tests that need a machine
 * identifier or a display are skipped without one.
 */
#include "LowLevel/Core/SystemUtils.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Support/MemoryBaseline.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

using Veldra::EngineCore::String;
using Veldra::EngineCore::SystemUtils;
using Veldra::Testing::ScopedEnvironment;
using Veldra::Testing::TempFolder;

namespace {

using SystemUtilsTest = Veldra::Testing::MemoryBaselineTest;

TEST_F(SystemUtilsTest, LanguageComesFromTheLocaleThatMessagesFollow) {
  struct Case {
    char const* pLang;
    // In these rows the letters before any '_', '.' or '@' decide, in either case, so "FR_fr" is
    // French. Several codes may share one language: nb and nn are both Norwegian, sr and hr both
    // Serbo-Croatian.
    SystemUtils::Language eLanguage;
  } const aCases[] = {
      {"fr_FR.UTF-8", SystemUtils::kLanguageFrench},
      {"en_US.UTF-8", SystemUtils::kLanguageEnglish},
      {"en", SystemUtils::kLanguageEnglish},
      {"zh_CN.GB18030", SystemUtils::kLanguageChinese},
      {"de_DE@euro", SystemUtils::kLanguageGerman},
      {"ja_JP.eucJP", SystemUtils::kLanguageJapanese},
      {"nb_NO.UTF-8", SystemUtils::kLanguageNorwegian},
      {"nn_NO", SystemUtils::kLanguageNorwegian},
      {"sr_RS@latin", SystemUtils::kLanguageSerboCroatian},
      {"hr_HR", SystemUtils::kLanguageSerboCroatian},
      {"pt_BR", SystemUtils::kLanguagePortuguese},
      {"id_ID", SystemUtils::kLanguageIndonesian},
      {"rm_CH", SystemUtils::kLanguageRomansh},
      {"he_IL", SystemUtils::kLanguageHebrew},
      {"ur_PK", SystemUtils::kLanguageUrdu},
      {"sq_AL", SystemUtils::kLanguageAlbanian},
      {"FR_fr", SystemUtils::kLanguageFrench},
      // Vietnamese is outside the list (its system identifier 0x2A maps to nothing).
      {"vi_VN", SystemUtils::kLanguageUnknown},
      {"C", SystemUtils::kLanguageUnknown},
      {"C.UTF-8", SystemUtils::kLanguageUnknown},
      {"POSIX", SystemUtils::kLanguageUnknown},
      {"", SystemUtils::kLanguageUnknown},
  };
  ScopedEnvironment oEnvironment;
  // Both variables outrank LANG and would hide the value each row sets.
  oEnvironment.Unset("LC_ALL");
  oEnvironment.Unset("LC_MESSAGES");
  for (auto const& c : aCases) {
    oEnvironment.Set("LANG", c.pLang);
    EXPECT_EQ(SystemUtils::GetLanguage(), c.eLanguage) << "LANG=" << c.pLang;
  }
  oEnvironment.Unset("LANG");
  EXPECT_EQ(SystemUtils::GetLanguage(), SystemUtils::kLanguageUnknown);
}

TEST_F(SystemUtilsTest, LanguageTakesLcAllThenLcMessagesThenLang) {
  ScopedEnvironment oEnvironment;
  oEnvironment.Set("LANG", "fr_FR.UTF-8");
  oEnvironment.Set("LC_MESSAGES", "it_IT.UTF-8");
  // Each variable names a different language, so the answer shows which one was read.
  oEnvironment.Set("LC_ALL", "de_DE.UTF-8");
  EXPECT_EQ(SystemUtils::GetLanguage(), SystemUtils::kLanguageGerman);
  // An empty value counts as unset.
  oEnvironment.Set("LC_ALL", "");
  EXPECT_EQ(SystemUtils::GetLanguage(), SystemUtils::kLanguageItalian);
  oEnvironment.Unset("LC_MESSAGES");
  EXPECT_EQ(SystemUtils::GetLanguage(), SystemUtils::kLanguageFrench);
}

TEST_F(SystemUtilsTest, LocalTimeCountsYearsFrom1900AndMonthsFromZero) {
  ScopedEnvironment oEnvironment;
  // With a zero offset local time equals UTC, so gmtime_r can supply the expected fields.
  oEnvironment.Set("TZ", "UTC0");
  // Retried when the second turns between the two readings.
  for (int iTry = 0; iTry < 5; ++iTry) {
    time_t before = time(nullptr);
    SystemUtils::LocalTime oTime;
    ASSERT_TRUE(SystemUtils::GetLocalTime(oTime));
    time_t after = time(nullptr);
    // The reading was taken between the two clock calls. Only when both show the same second is it
    // certain to belong to that second.
    if (before != after) continue;
    tm expected;
    gmtime_r(&before, &expected);
    EXPECT_EQ(oTime.iYear, expected.tm_year);
    EXPECT_EQ(oTime.iMonth, expected.tm_mon);
    EXPECT_EQ(oTime.iDayOfWeek, expected.tm_wday);
    EXPECT_EQ(oTime.iDay, expected.tm_mday);
    EXPECT_EQ(oTime.iHour, expected.tm_hour);
    EXPECT_EQ(oTime.iMinute, expected.tm_min);
    EXPECT_EQ(oTime.iSecond, expected.tm_sec);
    // Expected to be 0 at whatever moment the test runs, so the field carries no fraction of a
    // second.
    EXPECT_EQ(oTime.iMilliseconds, 0);
    // Counted from 1900, 126 is the year 2026; a machine whose clock is set earlier fails here.
    EXPECT_GE(oTime.iYear, 126);
    return;
  }
  FAIL() << "the clock never held one second long enough";
}

TEST_F(SystemUtilsTest, DocumentsAndPicturesFollowTheUserDirsFile) {
  TempFolder oFolder;
  ASSERT_TRUE(oFolder.IsValid());
  ScopedEnvironment oEnvironment;
  oEnvironment.Set("HOME", oFolder.Path("home"));
  oEnvironment.Set("XDG_CONFIG_HOME", oFolder.Path("config"));
  // Cleared so that only the file can supply the two folders.
  oEnvironment.Unset("XDG_DOCUMENTS_DIR");
  oEnvironment.Unset("XDG_PICTURES_DIR");
  // After C++ unescaping the file holds \" around Documents. The reader has to expand $HOME and
  // drop those backslashes, which gives My "Documents" with plain quotes.
  oFolder.Write("config/user-dirs.dirs",
                "# written by xdg-user-dirs-update\n"
                "XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Documents\\\"\"\n"
                "XDG_PICTURES_DIR=\"/srv/pictures/\"\n"
                "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
  String sPath;
  ASSERT_TRUE(SystemUtils::GetCurrentUserDocumentsDirectory(sPath));
  EXPECT_EQ(std::string(sPath.GetBuffer()), oFolder.Path("home") + "/My \"Documents\"");
  // The file is sourced: its last assignment holds.
  ASSERT_TRUE(SystemUtils::GetCurrentUserPicturesDirectory(sPath));
  EXPECT_EQ(std::string(sPath.GetBuffer()), oFolder.Path("home") + "/Pictures");
  ASSERT_TRUE(SystemUtils::GetCurrentUserHomeDirectory(sPath));
  EXPECT_EQ(std::string(sPath.GetBuffer()), oFolder.Path("home"));
}

TEST_F(SystemUtilsTest, FoldersWithoutAUserDirsFileComeFromTheEnvironmentThenHome) {
  TempFolder oFolder;
  ASSERT_TRUE(oFolder.IsValid());
  ScopedEnvironment oEnvironment;
  oEnvironment.Set("HOME", oFolder.Path("home"));
  // Names a folder without a user-dirs file, so the lookup moves on to the variables.
  oEnvironment.Set("XDG_CONFIG_HOME", oFolder.Path("no-config"));
  oEnvironment.Set("XDG_DOCUMENTS_DIR", "/data/documents");
  oEnvironment.Unset("XDG_PICTURES_DIR");
  String sPath;
  ASSERT_TRUE(SystemUtils::GetCurrentUserDocumentsDirectory(sPath));
  EXPECT_STREQ(sPath.GetBuffer(), "/data/documents");
  ASSERT_TRUE(SystemUtils::GetCurrentUserPicturesDirectory(sPath));
  // The fallback is the home folder itself, with no Pictures folder added to it.
  EXPECT_EQ(std::string(sPath.GetBuffer()), oFolder.Path("home"));

  // With no home either, no folder can be named: false, the string unchanged.
  oEnvironment.Unset("HOME");
  oEnvironment.Unset("XDG_CONFIG_HOME");
  oEnvironment.Unset("XDG_DOCUMENTS_DIR");
  sPath = "unchanged";
  EXPECT_FALSE(SystemUtils::GetCurrentUserDocumentsDirectory(sPath));
  EXPECT_STREQ(sPath.GetBuffer(), "unchanged");
  // Unlike the folder queries, this one returns true without a home and empties the string, so a
  // caller has to look at the text and not just at the result.
  EXPECT_TRUE(SystemUtils::GetCurrentUserHomeDirectory(sPath));
  EXPECT_TRUE(sPath.IsEmpty());
}

// Stops at the first character outside 0-9 and a-f, so capital digits fail. Empty text passes
// because the loop never runs, which is why the caller checks the length as well.
bool IsLowerCaseHex(char const* pText) {
  for (; *pText; ++pText) {
    if (!((*pText >= '0' && *pText <= '9') || (*pText >= 'a' && *pText <= 'f'))) return false;
  }
  return true;
}

TEST_F(SystemUtilsTest, DeviceIdentifierIsThirtyTwoHexDigitsAndTheSameInAnotherProcess) {
  if (access("/etc/machine-id", R_OK) != 0 && access("/var/lib/dbus/machine-id", R_OK) != 0) {
    GTEST_SKIP() << "this machine has no machine identifier";
  }
  // A child process works the identifier out on its own before this one has asked.
  int aPipe[2];
  ASSERT_EQ(pipe(aPipe), 0);
  // Forked before this test asks for the identifier, since a child inherits the parent's memory
  // and would otherwise just repeat an answer already worked out there.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char const* pId = SystemUtils::GetDeviceUniqueIdentifier();
    ssize_t written = write(aPipe[1], pId, std::strlen(pId));
    // _exit leaves at once, so the child neither runs the remaining tests nor flushes output
    // buffers copied from the parent.
    _exit(written >= 0 ? 0 : 1);
  }
  // While the parent held its own write end open, read could not see the end of the pipe and would
  // wait forever if the child died without writing.
  close(aPipe[1]);
  // The child sends no terminator. The zeroed array, read one byte short of its size, provides it.
  char aChild[64] = {};
  ssize_t count = read(aPipe[0], aChild, sizeof(aChild) - 1);
  close(aPipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_GT(count, 0);

  char const* pId = SystemUtils::GetDeviceUniqueIdentifier();
  EXPECT_EQ(std::strlen(pId), 32u);
  EXPECT_TRUE(IsLowerCaseHex(pId)) << pId;
  EXPECT_STREQ(pId, aChild);
  // Compares addresses, not text: a repeated call has to return the same buffer.
  EXPECT_EQ(SystemUtils::GetDeviceUniqueIdentifier(), pId);

  // The digest does not give the machine's own identifier away.
  char aMachineId[64] = {};
  // If only the D-Bus file exists, the array stays empty and the comparison below is left out.
  if (FILE* pFile = std::fopen("/etc/machine-id", "r")) {
    if (!std::fgets(aMachineId, sizeof(aMachineId), pFile)) aMachineId[0] = 0;
    std::fclose(pFile);
  }
  // A newline left at the end would make the texts differ in any case, and the check would prove
  // nothing.
  aMachineId[std::strcspn(aMachineId, "\n")] = 0;
  if (aMachineId[0]) {
    EXPECT_STRNE(pId, aMachineId);
  }
}

TEST_F(SystemUtilsTest, VersionIsTheRunningKernels) {
  utsname oName;
  ASSERT_EQ(uname(&oName), 0);
  unsigned int aExpected[3] = {0, 0, 0};
  // Parsing stops at the first part that does not fit, so a release such as "6.8.0-45" gives 6, 8
  // and 0, and a missing number stays 0.
  std::sscanf(oName.release, "%u.%u.%u", &aExpected[0], &aExpected[1], &aExpected[2]);
  // The starting value 99 makes an output that was never written show up.
  std::uint32_t iMajor = 99, iMinor = 99, iThird = 99;
  ASSERT_TRUE(SystemUtils::GetVersion(iMajor, iMinor, iThird));
  EXPECT_EQ(iMajor, aExpected[0]);
  EXPECT_EQ(iMinor, aExpected[1]);
  EXPECT_EQ(iThird, aExpected[2]);

  char const* pName = SystemUtils::GetVersionString();
  ASSERT_NE(pName, nullptr);
  EXPECT_NE(pName[0], 0);
}

TEST_F(SystemUtilsTest, DeviceTextsAreNeverNullAndTheNameIsTheHostName) {
  char aHost[256] = {};
  // Passing one byte less than the size keeps the last zero in place, so even a cut-off name is
  // terminated.
  gethostname(aHost, sizeof(aHost) - 1);
  EXPECT_STREQ(SystemUtils::GetDeviceName(), aHost);
  EXPECT_NE(SystemUtils::GetDeviceModel(), nullptr);
  EXPECT_NE(SystemUtils::GetDeviceVideoDriverVersionString(), nullptr);
  // Counts the processors now online, which can be fewer than the machine has.
  EXPECT_EQ(SystemUtils::GetDeviceProcessorCount(), static_cast<unsigned int>(sysconf(_SC_NPROCESSORS_ONLN)));
}

TEST_F(SystemUtilsTest, WithoutADisplayTheClipboardIsEmptyAndTheWakeLockDoesNothing) {
  ScopedEnvironment oEnvironment;
  oEnvironment.Unset("DISPLAY");
  oEnvironment.Unset("WAYLAND_DISPLAY");
  SystemUtils::SetWakeLock(true);
  SystemUtils::SetWakeLock(false);
  SystemUtils::SetClipboardText(String("copied"));
  // Starts with text so that the failed read can be seen to clear the string, not leave it as it
  // was.
  String sText("stale");
  EXPECT_FALSE(SystemUtils::GetClipboardText(sText));
  EXPECT_TRUE(sText.IsEmpty());
}

TEST_F(SystemUtilsTest, WithADisplayTheClipboardKeepsTheLastNonEmptyText) {
  char const* pDisplay = getenv("DISPLAY");
  char const* pWayland = getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  if (!((pDisplay && *pDisplay) || (pWayland && *pWayland))) GTEST_SKIP() << "this run has no display";
  SystemUtils::SetClipboardText(String("copied text"));
  // Setting an empty text must leave the earlier one in place, so this call cannot be used to
  // clear the clipboard.
  SystemUtils::SetClipboardText(String());
  String sText;
  ASSERT_TRUE(SystemUtils::GetClipboardText(sText));
  EXPECT_STREQ(sText.GetBuffer(), "copied text");
}

}  // namespace
