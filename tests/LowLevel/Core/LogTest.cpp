/*
 * Drives the static Log class through a temporary file and through host callbacks, and compares
 * the file's text and the recorded reports with expected values. The fixture points Log at a new
 * file and at a clock that reads a global, so stamps are predictable and a test moves time by
 * assigning that global. Record collects what the callbacks hear in one shared vector. Log's
 * settings outlive a test, so teardown puts them back before it closes the file. The category
 * tests at the end use no fixture and run between Init and Shutdown.
 */
#include "LowLevel/Core/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using Veldra::EngineCore::Log;
using Veldra::Platform::Clock;

namespace {

// The fields run month, day, hour, minute, second: this value is stamped as [03/07 09:05:02].
Clock::LocalTime gFixedTime{3, 7, 9, 5, 2};

// Reads the global at each call, so a test that assigns gFixedTime changes the stamps from then
// on.
void FixedTime(Clock::LocalTime& oTime) { oTime = gFixedTime; }

struct Received {
  // The letter comes from the Record instance that was installed, not from the log, so it tells
  // which callback was called.
  char level;
  int category;
  std::string text;
};

// Guards the appends in Record. The tests read the vector without it, which holds because the
// tests that install callbacks report from their own thread only.
std::mutex gReceivedLock;
std::vector<Received> gReceived;

// A callback is handed only a category and a text, so the level has to be part of the function
// itself: one instance per letter.
template <char Level>
void Record(int category, char const* text) {
  std::lock_guard<std::mutex> guard(gReceivedLock);
  // Copies the text, so the record does not depend on how long the caller keeps its buffer.
  // Building the string needs a non-null pointer, even for a report made with a null text.
  gReceived.push_back({Level, category, text});
}

// Each test gets a fresh log file and the fixed clock; the log is left with no file and no callbacks.
class LogTest : public ::testing::Test {
protected:
  void SetUp() override {
    pFile = std::tmpfile();
    // A failure here leaves SetUp early and skips the test body, but TearDown still runs, which is
    // why it checks pFile before closing.
    ASSERT_NE(pFile, nullptr);
    gFixedTime = {3, 7, 9, 5, 2};
    gReceived.clear();
    Log::SetTimeSource(&FixedTime);
    Log::SetOutputFile(pFile);
  }

  void TearDown() override {
    // Must come before fclose: the log may still write the count of a burst as it lets the file
    // go, and afterwards it must not hold a closed stream.
    Log::SetOutputFile(nullptr);
    Log::SetOutputLimit(Log::kDefaultOutputLimit);
    Log::SetTimeSource(nullptr);
    Log::SetMessageCallback(nullptr);
    Log::SetWarningCallback(nullptr);
    Log::SetErrorCallback(nullptr);
    Log::SetDebugMessageCallback(nullptr);
    Log::SetDebugWarningCallback(nullptr);
    Log::SetDebugErrorCallback(nullptr);
    if (pFile) std::fclose(pFile);
  }

  // Reads the stream itself and asks nothing of Log, so the count of a burst that is still going
  // is not in the result. A test that wants it has to end the burst first.
  std::string Contents() {
    std::fflush(pFile);
    std::rewind(pFile);
    std::string text;
    char aChunk[4096];
    size_t n;
    while ((n = std::fread(aChunk, 1, sizeof(aChunk), pFile)) > 0) text.append(aChunk, n);
    // Puts the position back at the end, so lines logged after this call are appended.
    std::fseek(pFile, 0, SEEK_END);
    return text;
  }

  // Splits at line feeds and drops them; empty lines are kept. "a\nb\n" gives "a" and "b" and
  // leaves start at 4, the size of the text.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string text = Contents();
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the file ends inside a line";
    return lines;
  }

  std::FILE* pFile = nullptr;
};

// The categories 3 and 7 leave no trace in the file; only callbacks get them.
TEST_F(LogTest, EachLevelWritesOneStampedLineWithItsMarker) {
  Log::Message(3, "loading");
  Log::Warning(3, "missing texture");
  Log::Error(7, "no sound device");
  EXPECT_EQ(Contents(),
            "[03/07 09:05:02] ... loading\n"
            "[03/07 09:05:02] !!! missing texture\n"
            "[03/07 09:05:02] XXX no sound device\n");
}

TEST_F(LogTest, StampPrintsEveryFieldWithTwoDigits) {
  struct Case {
    Clock::LocalTime time;
    char const* expected;
  } const cases[] = {
      {{1, 1, 0, 0, 9}, "[01/01 00:00:09] !!! x0"},
      {{12, 31, 23, 59, 59}, "[12/31 23:59:59] !!! x1"},
      {{10, 9, 10, 8, 10}, "[10/09 10:08:10] !!! x2"},
  };
  // Texts of their own: a repeated line would be counted, not written again.
  int n = 0;
  for (Case const& c : cases) {
    gFixedTime = c.time;
    Log::WarningF(0, "x%d", n++);
  }
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i], cases[i].expected);
}

TEST_F(LogTest, CallbacksReceiveCategoryAndBareText) {
  Log::SetMessageCallback(&Record<'m'>);
  Log::SetWarningCallback(&Record<'w'>);
  Log::SetErrorCallback(&Record<'e'>);
  // Installed to show that it is not used: the debug warning below is expected under 'w', and a
  // 'd' in the results would fail the comparison.
  Log::SetDebugWarningCallback(&Record<'d'>);

  Log::Message(1, "hello");
  Log::WarningF(5, "%s has %d frames", "walk", 24);
  Log::Error(116, "lost connection");
  Log::DebugWarning(2, "debug goes to the plain callback");
  Log::DebugErrorF(9, "clip %u", 4u);

  std::vector<std::pair<char, std::string>> got;
  std::vector<int> categories;
  for (Received const& r : gReceived) {
    got.emplace_back(r.level, r.text);
    categories.push_back(r.category);
  }
  EXPECT_EQ(got, (std::vector<std::pair<char, std::string>>{{'m', "hello"},
                                                             {'w', "walk has 24 frames"},
                                                             {'e', "lost connection"},
                                                             {'w', "debug goes to the plain callback"},
                                                             {'e', "clip 4"}}));
  EXPECT_EQ(categories, (std::vector<int>{1, 5, 116, 2, 9}));
  EXPECT_EQ(Lines().size(), 5u);
}

TEST_F(LogTest, PrintIntAndPrintFloatLeaveAnEmptyLineAfterTheValue) {
  Log::SetMessageCallback(&Record<'m'>);
  Log::PrintInt(5, 42);
  Log::PrintFloat(5, 1.5f);
  // The value's text already ends in a line feed, and the log adds its own, hence the empty line.
  // The float is printed with six decimals.
  EXPECT_EQ(Contents(), "[03/07 09:05:02] ... 42\n\n[03/07 09:05:02] ... 1.500000\n\n");
  ASSERT_EQ(gReceived.size(), 2u);
  EXPECT_EQ(gReceived[0].text, "42\n");
}

TEST_F(LogTest, WithoutOutputFileOnlyCallbacksReceiveReports) {
  Log::SetOutputFile(nullptr);
  // No file and no callback is set at this point, so this report reaches nobody.
  Log::Warning(0, "not in the file");
  Log::SetWarningCallback(&Record<'w'>);
  Log::Warning(0, "only to the host");
  Log::SetOutputFile(pFile);
  EXPECT_EQ(Contents(), "");
  ASSERT_EQ(gReceived.size(), 1u);
  EXPECT_EQ(gReceived[0].text, "only to the host");
}

TEST_F(LogTest, NullTextsReportAnEmptyText) {
  Log::SetErrorCallback(&Record<'e'>);
  Log::SetWarningCallback(&Record<'w'>);
  // The two reports use different levels on purpose: at one level the second empty text would be a
  // repeat and would be counted instead of written.
  Log::Error(0, nullptr);
  Log::WarningF(0, nullptr);
  EXPECT_EQ(Contents(), "[03/07 09:05:02] XXX \n[03/07 09:05:02] !!! \n");
  ASSERT_EQ(gReceived.size(), 2u);
  EXPECT_EQ(gReceived[0].text, "");
  EXPECT_EQ(gReceived[1].text, "");
}

TEST_F(LogTest, FormattedTextLongerThanTheBufferIsCut) {
  Log::SetMessageCallback(&Record<'m'>);
  std::string longText(5000, 'a');
  Log::MessageF(0, "%s|end", longText.c_str());
  ASSERT_EQ(gReceived.size(), 1u);
  // One byte of the buffer goes to the terminator, and "|end" is lost. The expectation holds only
  // while kFormatBufferSize is at most 5001, since the text has 5000 letters.
  EXPECT_EQ(gReceived[0].text, std::string(Log::kFormatBufferSize - 1, 'a'));
  EXPECT_EQ(Lines()[0], "[03/07 09:05:02] ... " + std::string(Log::kFormatBufferSize - 1, 'a'));
}

TEST_F(LogTest, LinesFromManyThreadsStayWholeAndKeepTheirTexts) {
  constexpr int kThreads = 8;
  constexpr int kLinesPerThread = 1000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      // Thread and line number make each text unique, so none is taken for a repeat and the file
      // must hold 8 * 1000 lines.
      for (int i = 0; i < kLinesPerThread; ++i) Log::WarningF(t, "thread %d line %d %s", t, i, "padding padding padding");
    });
  }
  for (std::thread& thread : threads) thread.join();

  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), size_t(kThreads * kLinesPerThread));
  std::vector<int> next(kThreads, 0);
  for (std::string const& line : lines) {
    int t = -1, i = -1;
    char aPadding[64] = {};
    // The last field takes the whole rest of the line, up to 63 characters and a terminator, so a
    // piece of another thread's line would show up in aPadding.
    ASSERT_EQ(std::sscanf(line.c_str(), "[03/07 09:05:02] !!! thread %d line %d %63[^\n]", &t, &i, aPadding), 3) << line;
    // Checked with ASSERT because t is used as an index into next.
    ASSERT_TRUE(t >= 0 && t < kThreads) << line;
    // A thread's lines appear in the order it wrote them, each exactly once.
    EXPECT_EQ(i, next[t]) << line;
    next[t] = i + 1;
    EXPECT_STREQ(aPadding, "padding padding padding");
  }
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kLinesPerThread);
}

TEST_F(LogTest, ABurstOfOneLineIsWrittenOnceAndThenCountedWhenItEnds) {
  Log::SetWarningCallback(&Record<'w'>);
  // The first call writes the line and the other 999 are counted; the one after the clock moves
  // makes 1000.
  for (int i = 0; i < 1000; ++i) Log::Warning(116, "QBIN record refused");
  gFixedTime = {3, 7, 9, 6, 0};
  Log::Warning(116, "QBIN record refused");  // the burst's last, which stamps its count
  // The same text at another level is another line.
  Log::Message(116, "QBIN record refused");
  // Repeats are recognised by the finished text: this formatted message equals the plain one
  // before it and is counted as 1 more time.
  Log::MessageF(116, "QBIN record %s", "refused");
  Log::Error(0, "disk full");
  Log::Error(0, "disk full");
  // The frame's end counts a burst still going, and only one; a repeat after it is the line again.
  Log::Warning(0, "y");
  Log::Warning(0, "y");
  Log::Warning(0, "y");
  Log::EndFrame();
  Log::EndFrame();
  Log::Warning(0, "y");
  Log::EndFrame();
  // A burst that is still going when the file is let go is counted in that file.
  Log::Warning(0, "x");
  Log::Warning(0, "x");
  Log::Warning(0, "x");
  Log::SetOutputFile(nullptr);
  Log::SetOutputFile(pFile);

  EXPECT_EQ(Contents(),
            "[03/07 09:05:02] !!! QBIN record refused\n"
            "[03/07 09:06:00] !!! last line repeated 1000 more times\n"
            "[03/07 09:06:00] ... QBIN record refused\n"
            "[03/07 09:06:00] ... last line repeated 1 more time\n"
            "[03/07 09:06:00] XXX disk full\n"
            "[03/07 09:06:00] XXX last line repeated 1 more time\n"
            "[03/07 09:06:00] !!! y\n"
            "[03/07 09:06:00] !!! last line repeated 2 more times\n"
            "[03/07 09:06:00] !!! y\n"
            "[03/07 09:06:00] !!! x\n"
            "[03/07 09:06:00] !!! last line repeated 2 more times\n");
  // The host still hears every report.
  EXPECT_EQ(gReceived.size(), 1008u);
}

TEST_F(LogTest, LongTextsRepeatOnlyWhenTheyAreWhollyTheSame) {
  // Texts past the length the log keeps of the last line differ only at their end.
  std::string const head(3000, 'a');
  Log::Warning(0, (head + "1").c_str());
  Log::Warning(0, (head + "2").c_str());
  Log::Warning(0, (head + "2").c_str());
  // Ends the burst, so that its count is in the file when Lines reads it.
  Log::Warning(0, "end");
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "[03/07 09:05:02] !!! " + head + "2");
  EXPECT_EQ(lines[2], "[03/07 09:05:02] !!! last line repeated 1 more time");
}

TEST_F(LogTest, ARunWritesUpToItsLimitThenOneClosingLine) {
  auto const Line = [](char const* pText) { return "[03/07 09:05:02] !!! " + std::string(pText) + "\n"; };
  std::string const line = Line("line 0");
  std::string const count = Line("last line repeated 2 more times");
  std::string const closing =
      "[03/07 09:05:02] !!! Log size limit reached (%zu bytes): the rest of this run is left out\n";
  struct Case {
    std::size_t iLimit;
    std::vector<char const*> aReports;
    std::string sKept;  // what the file holds before its closing line
    bool bFull;         // the reports fill it to the byte, and nothing was left out yet
  } const cases[] = {
      // Three lines fit exactly at the limit; one byte less and the third is left out.
      {3 * line.size(), {"line 0", "line 1", "line 2"}, line + Line("line 1") + Line("line 2"), true},
      {3 * line.size() - 1, {"line 0", "line 1", "line 2"}, line + Line("line 1"), false},
      // A burst's count is a line as any other: it fits exactly, or it is the one that passes the
      // limit, and then the one closing line stands for it and for all that follows.
      {line.size() + count.size(), {"line 0", "line 0", "line 0", "line 1"}, line + count, false},
      {line.size() + count.size() - 1, {"line 0", "line 0", "line 0", "line 1"}, line, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.iLimit);
    std::FILE* pRun = std::tmpfile();
    ASSERT_NE(pRun, nullptr);
    Log::SetOutputLimit(c.iLimit);
    Log::SetOutputFile(pRun);
    gReceived.clear();
    Log::SetWarningCallback(&Record<'w'>);
    for (char const* pText : c.aReports) Log::Warning(0, pText);
    // Has to be looked at before the next report, which passes the limit and brings the closing
    // line. That line comes on top of the limit.
    if (c.bFull) {
      std::fflush(pRun);
      EXPECT_EQ(std::ftell(pRun), long(c.iLimit));
    }
    for (int i = 3; i < 6; ++i) Log::WarningF(0, "line %d", i);
    // Nor are the counts of later bursts written.
    Log::Warning(0, "line 6");
    Log::Warning(0, "line 6");
    Log::SetOutputFile(pFile);

    char aClosing[256];
    std::snprintf(aClosing, sizeof aClosing, closing.c_str(), c.iLimit);
    std::rewind(pRun);
    std::string text(4096, '\0');
    text.resize(std::fread(&text[0], 1, text.size(), pRun));
    std::fclose(pRun);
    EXPECT_EQ(text, c.sKept + aClosing);
    EXPECT_EQ(gReceived.size(), c.aReports.size() + 5);
    Log::SetWarningCallback(nullptr);
  }
  // Each file is a run of its own: the test's file, set again, is written as before.
  Log::Warning(0, "after");
  EXPECT_EQ(Contents(), "[03/07 09:05:02] !!! after\n");
}

TEST(LogCategoriesTest, FirstRegistrationWinsUntilUnregistered) {
  Log::Init();
  EXPECT_STREQ(Log::GetCategoryName(0), "None");
  EXPECT_FALSE(Log::IsCategoryRegistered(3));

  Log::RegisterCategory(3, "Load/Save");
  // A number already taken keeps its first name until it is unregistered.
  Log::RegisterCategory(3, "Other");
  EXPECT_STREQ(Log::GetCategoryName(3), "Load/Save");

  Log::UnregisterCategory(3);
  EXPECT_FALSE(Log::IsCategoryRegistered(3));
  Log::RegisterCategory(3, "Other");
  EXPECT_STREQ(Log::GetCategoryName(3), "Other");

  Log::Shutdown();
  EXPECT_EQ(Log::GetCategoryName(0), nullptr);
  EXPECT_EQ(Log::GetCategoryName(3), nullptr);
}

TEST(LogCategoriesTest, NumbersOutsideTheTableAreNeverRegistered) {
  Log::Init();
  // The table takes 0 to 255, so 256 is the first number past it; 255 is tried below.
  for (int category : {-1, 256, 100000}) {
    Log::RegisterCategory(category, "Out of range");
    EXPECT_FALSE(Log::IsCategoryRegistered(category)) << category;
    EXPECT_EQ(Log::GetCategoryName(category), nullptr) << category;
    Log::UnregisterCategory(category);
  }
  Log::RegisterCategory(255, "Last");
  EXPECT_STREQ(Log::GetCategoryName(255), "Last");
  Log::Shutdown();
}

}  // namespace
