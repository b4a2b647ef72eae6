#pragma once
// What the network tests share: a clock they move by hand for the HTTP client's time-outs, a record
// of every log line, and a loop that runs frames until something has happened.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LowLevel/Core/Log.h"

namespace Veldra::ClientCore::Testing {

// Milliseconds that only the test advances.
struct TestClock {
  static std::atomic<std::uint64_t>& Value() {
    static std::atomic<std::uint64_t> iNow{1000000};
    return iNow;
  }
  static std::uint64_t Now() { return Value(); }
  static void Advance(unsigned int iMilliseconds) { Value() += iMilliseconds; }
};

// Every log line of every kind while it lives, as "<category>:<text>".
class LogRecorder {
public:
  LogRecorder() {
    Instance() = this;
    EngineCore::Log::SetMessageCallback(&Record);
    EngineCore::Log::SetWarningCallback(&Record);
    EngineCore::Log::SetErrorCallback(&Record);
  }
  ~LogRecorder() {
    EngineCore::Log::SetMessageCallback(nullptr);
    EngineCore::Log::SetWarningCallback(nullptr);
    EngineCore::Log::SetErrorCallback(nullptr);
    Instance() = nullptr;
  }
  LogRecorder(LogRecorder const&) = delete;
  LogRecorder& operator=(LogRecorder const&) = delete;

  std::vector<std::string> Lines() {
    std::lock_guard<std::mutex> oHold(oLock);
    return aLines;
  }
  bool Has(std::string const& sLine) {
    for (std::string const& s : Lines()) {
      if (s == sLine) return true;
    }
    return false;
  }
  // Whether any line holds the text anywhere.
  bool Mentions(std::string const& sText) {
    for (std::string const& s : Lines()) {
      if (s.find(sText) != std::string::npos) return true;
    }
    return false;
  }

private:
  static LogRecorder*& Instance() {
    static LogRecorder* pInstance = nullptr;
    return pInstance;
  }
  static void Record(int iCategory, char const* pText) {
    if (LogRecorder* p = Instance()) {
      std::lock_guard<std::mutex> oHold(p->oLock);
      p->aLines.push_back(std::to_string(iCategory) + ":" + pText);
    }
  }

  std::mutex oLock;
  std::vector<std::string> aLines;
};

// Runs the frame every millisecond until the condition holds or 30 s of real time have passed: a
// loaded machine running sanitized builds can take seconds for a connection to come and go.
inline bool RunFramesUntil(std::function<void()> const& oFrame, std::function<bool()> const& oDone) {
  auto oEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!oDone()) {
    if (std::chrono::steady_clock::now() > oEnd) return false;
    oFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace Veldra::ClientCore::Testing
