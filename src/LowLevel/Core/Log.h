#pragma once
// The engine's one reporting channel. A report has a level (message, warning, error), a category
// number and a text. It goes to the level's callback, with the bare text, and then, when an output
// file is set, becomes one line of the log file: "[MM/DD hh:mm:ss] ... text" ("!!!" for a warning,
// "XXX" for an error), flushed at once. Reporting never fails; write errors are ignored.
//
// Any thread may report. Callbacks run on the reporting thread, outside any lock. File lines are
// written under one lock, so lines of different threads never mix, and once SetOutputFile returns no
// report still uses the previous file. The formatting forms expand into a 2,048-byte buffer of their
// own call, so concurrent reports keep their texts; a longer text is cut to 2,047 characters.
//
// The owner of the file opens and closes it; Log only writes and flushes.
//
// What reaches the file is bounded, so that a flood of reports (a peer or a script that makes one per
// record it sends) cannot fill the disk:
// - A line that repeats the one before it (same marker, same text) is not written again; when another
//   line comes, or the file is changed, one line with the same marker tells how many repeats there
//   were: "last line repeated N more times" ("time" for one), stamped with the time of the last
//   repeat. The first line of each burst is therefore always written at once. The frame's end writes
//   the count of a burst still going as well (EndFrame), so that a process dying in the middle of one
//   leaves a log complete up to its last report; a repeat after that count writes the line again.
// - A run (from SetOutputFile to the next) writes at most the output limit in bytes of lines. The
//   first line that would pass it is left out, and so is everything after it; one closing line in its
//   place says so. That line is the only thing past the limit.
// The callbacks are not bounded: each still receives every report, as the host installed them to.

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "Platform/Clock.h"

namespace Veldra::EngineCore {

// The categories the engine reports under; the kernel names them at start-up.
enum LogCategory : int {
  kLogCategoryNone = 0,
  kLogCategoryDebug = 1,
  kLogCategoryRendering = 2,
  kLogCategoryLoadSave = 3,
  kLogCategoryImportExport = 4,
  kLogCategoryScripting = 5,
  kLogCategoryGame = 6,
  kLogCategorySound = 7,
  kLogCategoryHUD = 8,
  kLogCategoryAnimation = 9,
  kLogCategoryNetwork = 116,
};

class Log {
public:
  using Callback = void (*)(int category, char const* text);
  // Where file lines take their time from; the local clock unless a test sets another.
  using TimeSource = void (*)(Platform::Clock::LocalTime& oTime);

  static constexpr unsigned int kFormatBufferSize = 2048;
  // The bytes of lines a run writes at most: far more than a day's play logs.
  static constexpr std::uint64_t kDefaultOutputLimit = std::uint64_t(32) << 20;
  static constexpr int kCategoryCount = 256;

  Log& operator=(Log const&) { return *this; }

  // A null text reports an empty text.
  static void Message(int category, char const* text);
  static void Warning(int category, char const* text);
  static void Error(int category, char const* text);
  static void MessageF(int category, char const* format, ...) __attribute__((format(printf, 2, 3)));
  static void WarningF(int category, char const* format, ...) __attribute__((format(printf, 2, 3)));
  static void ErrorF(int category, char const* format, ...) __attribute__((format(printf, 2, 3)));

  // The debug forms report exactly as the plain ones, through the plain callbacks.
  static void DebugMessage(int category, char const* text) { Message(category, text); }
  static void DebugWarning(int category, char const* text) { Warning(category, text); }
  static void DebugError(int category, char const* text) { Error(category, text); }
  static void DebugMessageF(int category, char const* format, ...) __attribute__((format(printf, 2, 3)));
  static void DebugWarningF(int category, char const* format, ...) __attribute__((format(printf, 2, 3)));
  static void DebugErrorF(int category, char const* format, ...) __attribute__((format(printf, 2, 3)));

  // Messages of the value and a line end ("%d\n", "%f\n"), so the file shows an empty line after it.
  static void PrintInt(int category, int value);
  static void PrintFloat(int category, float value);
  static void Clear() {}

  // The stream every file line goes to, or null for none.
  static void SetOutputFile(std::FILE* pFile);
  static void SetMessageCallback(Callback pCallback);
  static void SetWarningCallback(Callback pCallback);
  static void SetErrorCallback(Callback pCallback);
  // Recorded for the host; nothing calls them.
  static void SetDebugMessageCallback(Callback pCallback);
  static void SetDebugWarningCallback(Callback pCallback);
  static void SetDebugErrorCallback(Callback pCallback);
  // Null restores the local clock.
  static void SetTimeSource(TimeSource pSource);
  // The bound of a run's lines (kDefaultOutputLimit until set); it applies to what is written after.
  static void SetOutputLimit(std::uint64_t iBytes);
  // Writes the count of a burst still going; the kernel calls it at the end of each frame.
  static void EndFrame();

  // The category table: 0 to 255, each a name or none. Numbers outside it are never registered and
  // have no name. Names are not copied: the owner keeps them alive.
  static void Init();
  static void Shutdown();
  // Only an empty entry takes the name: the first registration of a number wins.
  static void RegisterCategory(int category, char const* name);
  static void UnregisterCategory(int category);
  static bool IsCategoryRegistered(int category);
  static char const* GetCategoryName(int category);

private:
  static void Report(Callback pCallback, char const* marker, int category, char const* text);
  static void ReportV(Callback pCallback, char const* marker, int category, char const* format, va_list args);
  static bool IsValidCategory(int category) { return category >= 0 && category < kCategoryCount; }

  // Read and replaced only under the log's lock.
  static std::FILE* pOutputFile;
  static std::atomic<Callback> pMessageCallback;
  static std::atomic<Callback> pWarningCallback;
  static std::atomic<Callback> pErrorCallback;
  static std::atomic<Callback> pDebugMessageCallback;
  static std::atomic<Callback> pDebugWarningCallback;
  static std::atomic<Callback> pDebugErrorCallback;
  static std::atomic<TimeSource> pTimeSource;
  static char const* aCategoryNames[kCategoryCount];
};

}  // namespace Veldra::EngineCore
