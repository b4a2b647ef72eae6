#include "LowLevel/Core/Log.h"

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

void Log::Report(Callback pCallback, char const* marker, int category, char const* text) {
  if (!text) text = "";
  if (pCallback) pCallback(category, text);

  Platform::CriticalSectionLock oGuard(LogLock());
  if (!pOutputFile) return;
  Platform::Clock::LocalTime oTime;
  TimeSource pSource = pTimeSource.load(std::memory_order_acquire);
  if (pSource) {
    pSource(oTime);
  } else {
    Platform::Clock::GetLocalTime(oTime);
  }
  std::fprintf(pOutputFile, "[%.2d/%.2d %.2d:%.2d:%.2d] %s %s\n", oTime.iMonth, oTime.iDay, oTime.iHour,
               oTime.iMinute, oTime.iSecond, marker, text);
  std::fflush(pOutputFile);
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
  pOutputFile = pFile;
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
