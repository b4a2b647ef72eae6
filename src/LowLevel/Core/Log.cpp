#include "LowLevel/Core/Log.h"

#include <cstring>
#include <new>

#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {

std::FILE* Log::pOutputFile = nullptr;
std::atomic<Log::Callback> Log::pMessageCallback{nullptr};
std::atomic<Log::Callback> Log::pWarningCallback{nullptr};
std::atomic<Log::Callback> Log::pErrorCallback{nullptr};
std::atomic<Log::Callback> Log::pDebugMessageCallback{nullptr};
std::atomic<Log::Callback> Log::pDebugWarningCallback{nullptr};
std::atomic<Log::Callback> Log::pDebugErrorCallback{nullptr};
std::atomic<Log::TimeSource> Log::pTimeSource{nullptr};
char const* Log::aCategoryNames[Log::kCategoryCount] = {};

// Made on first use and never destroyed, so that reports from static constructors and destructors of
// other files find it alive.
static Platform::CriticalSection& LogLock() {
  alignas(Platform::CriticalSection) static unsigned char aStorage[sizeof(Platform::CriticalSection)];
  static Platform::CriticalSection* pLock = ::new (static_cast<void*>(aStorage)) Platform::CriticalSection;
  return *pLock;
}

namespace {

// What the output file's run has written so far, and the line it may be repeating. Guarded by the
// log's lock; constant-initialised, so reports from other files' static constructors find it ready.
struct Run {
  std::uint64_t iLimit = Log::kDefaultOutputLimit;
  std::uint64_t iWritten = 0;  // bytes of lines, the closing line excepted
  bool bFull = false;          // the closing line is written: nothing more goes to this file
  // The last line written: its marker (one of the three static texts), the length and digest of its
  // whole text, and the text up to the buffer's size (the digest stands for the rest).
  char const* pLastMarker = nullptr;
  std::size_t iLastLength = 0;
  std::uint64_t iLastDigest = 0;
  char aLastText[Log::kFormatBufferSize] = {};
  // Reports of that same line since it was written, not yet told in the file.
  std::uint64_t iRepeats = 0;
  Platform::Clock::LocalTime oRepeatTime = {};
};
Run gRun;

// FNV-1a, 64 bits: the check of a repeat must not wait for the CRC tables the kernel fills.
std::uint64_t Digest(char const* text, std::size_t length) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(text[i]);
    hash *= 1099511628211ull;
  }
  return hash;
}

bool RepeatsLastLine(char const* marker, char const* text, std::size_t length, std::uint64_t digest) {
  if (!gRun.pLastMarker || gRun.iLastLength != length || gRun.iLastDigest != digest) return false;
  if (std::strcmp(gRun.pLastMarker, marker) != 0) return false;
  std::size_t const kept = length < sizeof gRun.aLastText ? length : sizeof gRun.aLastText;
  return std::memcmp(gRun.aLastText, text, kept) == 0;
}

// One stamped line, or, when it would take the run past its limit, the closing line in its place.
void WriteLine(std::FILE* pFile, Platform::Clock::LocalTime const& oTime, char const* marker, char const* text,
               std::size_t length) {
  if (gRun.bFull) return;
  char aStamp[80];
  int stamp = std::snprintf(aStamp, sizeof aStamp, "[%.2d/%.2d %.2d:%.2d:%.2d] %s ", oTime.iMonth, oTime.iDay,
                            oTime.iHour, oTime.iMinute, oTime.iSecond, marker);
  if (stamp < 0) return;
  if (static_cast<std::size_t>(stamp) >= sizeof aStamp) stamp = sizeof aStamp - 1;
  std::uint64_t const line = std::uint64_t(stamp) + length + 1;
  if (gRun.iWritten > gRun.iLimit || line > gRun.iLimit - gRun.iWritten) {
    gRun.bFull = true;
    std::fprintf(pFile,
                 "[%.2d/%.2d %.2d:%.2d:%.2d] !!! Log size limit reached (%llu bytes): the rest of this run is left "
                 "out\n",
                 oTime.iMonth, oTime.iDay, oTime.iHour, oTime.iMinute, oTime.iSecond,
                 static_cast<unsigned long long>(gRun.iLimit));
    std::fflush(pFile);
    return;
  }
  std::fwrite(aStamp, 1, static_cast<std::size_t>(stamp), pFile);
  std::fwrite(text, 1, length, pFile);
  std::fputc('\n', pFile);
  std::fflush(pFile);
  gRun.iWritten += line;
}

// The count of a burst, once it has ended: one line with the burst's marker.
void WriteRepeats(std::FILE* pFile) {
  if (gRun.iRepeats == 0) return;
  char aText[64];
  int length = std::snprintf(aText, sizeof aText, "last line repeated %llu more time%s",
                             static_cast<unsigned long long>(gRun.iRepeats), gRun.iRepeats == 1 ? "" : "s");
  gRun.iRepeats = 0;
  if (length > 0) WriteLine(pFile, gRun.oRepeatTime, gRun.pLastMarker, aText, static_cast<std::size_t>(length));
}

}  // namespace

void Log::Report(Callback pCallback, char const* marker, int category, char const* text) {
  if (!text) text = "";
  if (pCallback) pCallback(category, text);

  Platform::CriticalSectionLock oGuard(LogLock());
  if (!pOutputFile || gRun.bFull) return;
  Platform::Clock::LocalTime oTime;
  TimeSource pSource = pTimeSource.load(std::memory_order_acquire);
  if (pSource) {
    pSource(oTime);
  } else {
    Platform::Clock::GetLocalTime(oTime);
  }
  std::size_t const length = std::strlen(text);
  std::uint64_t const digest = Digest(text, length);
  if (RepeatsLastLine(marker, text, length, digest)) {
    ++gRun.iRepeats;
    gRun.oRepeatTime = oTime;
    return;
  }
  WriteRepeats(pOutputFile);
  WriteLine(pOutputFile, oTime, marker, text, length);
  gRun.pLastMarker = marker;
  gRun.iLastLength = length;
  gRun.iLastDigest = digest;
  std::size_t const kept = length < sizeof gRun.aLastText ? length : sizeof gRun.aLastText;
  std::memcpy(gRun.aLastText, text, kept);
}

void Log::ReportV(Callback pCallback, char const* marker, int category, char const* format, va_list args) {
  char aText[kFormatBufferSize];
  aText[0] = 0;
  if (format) std::vsnprintf(aText, sizeof(aText), format, args);
  Report(pCallback, marker, category, aText);
}

void Log::Message(int category, char const* text) { Report(pMessageCallback.load(), "...", category, text); }
void Log::Warning(int category, char const* text) { Report(pWarningCallback.load(), "!!!", category, text); }
void Log::Error(int category, char const* text) { Report(pErrorCallback.load(), "XXX", category, text); }

void Log::MessageF(int category, char const* format, ...) {
  va_list args;
  va_start(args, format);
  ReportV(pMessageCallback.load(), "...", category, format, args);
  va_end(args);
}

void Log::WarningF(int category, char const* format, ...) {
  va_list args;
  va_start(args, format);
  ReportV(pWarningCallback.load(), "!!!", category, format, args);
  va_end(args);
}

void Log::ErrorF(int category, char const* format, ...) {
  va_list args;
  va_start(args, format);
  ReportV(pErrorCallback.load(), "XXX", category, format, args);
  va_end(args);
}

void Log::DebugMessageF(int category, char const* format, ...) {
  va_list args;
  va_start(args, format);
  ReportV(pMessageCallback.load(), "...", category, format, args);
  va_end(args);
}

void Log::DebugWarningF(int category, char const* format, ...) {
  va_list args;
  va_start(args, format);
  ReportV(pWarningCallback.load(), "!!!", category, format, args);
  va_end(args);
}

void Log::DebugErrorF(int category, char const* format, ...) {
  va_list args;
  va_start(args, format);
  ReportV(pErrorCallback.load(), "XXX", category, format, args);
  va_end(args);
}

void Log::PrintInt(int category, int value) { MessageF(category, "%d\n", value); }
void Log::PrintFloat(int category, float value) { MessageF(category, "%f\n", static_cast<double>(value)); }

void Log::SetOutputFile(std::FILE* pFile) {
  Platform::CriticalSectionLock oGuard(LogLock());
  if (pFile == pOutputFile) return;
  // The old file gets the count of a burst it saw begin; the new one starts a run of its own.
  if (pOutputFile) WriteRepeats(pOutputFile);
  std::uint64_t const limit = gRun.iLimit;
  gRun = Run();
  gRun.iLimit = limit;
  pOutputFile = pFile;
}

void Log::SetOutputLimit(std::uint64_t iBytes) {
  Platform::CriticalSectionLock oGuard(LogLock());
  gRun.iLimit = iBytes;
}

// The count now follows the line: a later repeat is a burst of its own, led by the line again, so that
// each count stands right after the line it counts.
void Log::EndFrame() {
  Platform::CriticalSectionLock oGuard(LogLock());
  if (!pOutputFile || gRun.iRepeats == 0) return;
  WriteRepeats(pOutputFile);
  gRun.pLastMarker = nullptr;
}

void Log::SetMessageCallback(Callback pCallback) { pMessageCallback.store(pCallback); }
void Log::SetWarningCallback(Callback pCallback) { pWarningCallback.store(pCallback); }
void Log::SetErrorCallback(Callback pCallback) { pErrorCallback.store(pCallback); }
void Log::SetDebugMessageCallback(Callback pCallback) { pDebugMessageCallback.store(pCallback); }
void Log::SetDebugWarningCallback(Callback pCallback) { pDebugWarningCallback.store(pCallback); }
void Log::SetDebugErrorCallback(Callback pCallback) { pDebugErrorCallback.store(pCallback); }
void Log::SetTimeSource(TimeSource pSource) { pTimeSource.store(pSource, std::memory_order_release); }

void Log::Init() {
  Platform::CriticalSectionLock oGuard(LogLock());
  for (char const*& name : aCategoryNames) name = nullptr;
  aCategoryNames[0] = "None";
}

void Log::Shutdown() {
  Platform::CriticalSectionLock oGuard(LogLock());
  for (char const*& name : aCategoryNames) name = nullptr;
}

void Log::RegisterCategory(int category, char const* name) {
  if (!IsValidCategory(category)) return;
  Platform::CriticalSectionLock oGuard(LogLock());
  if (!aCategoryNames[category]) aCategoryNames[category] = name;
}

void Log::UnregisterCategory(int category) {
  if (!IsValidCategory(category)) return;
  Platform::CriticalSectionLock oGuard(LogLock());
  aCategoryNames[category] = nullptr;
}

bool Log::IsCategoryRegistered(int category) { return GetCategoryName(category) != nullptr; }

char const* Log::GetCategoryName(int category) {
  if (!IsValidCategory(category)) return nullptr;
  Platform::CriticalSectionLock oGuard(LogLock());
  return aCategoryNames[category];
}

}  // namespace Veldra::EngineCore
