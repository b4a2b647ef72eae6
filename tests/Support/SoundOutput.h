#pragma once
// The sound output tests run against: OpenAL Soft with its null back end, its wave-file back end (to
// read back what was played) or no usable back end at all, chosen by an alsoft.conf that the test
// writes and ALSOFT_CONF names. OpenAL Soft reads its configuration once per process, at its first
// call, so:
//   - InChildProcess runs a test body in a forked child that has not touched OpenAL yet, where the
//     body picks its own output (UseSoundOutput) before starting a device; the parent never does.
//   - A test program that only ever wants the null output may call UseNullSoundOutput in-process.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Veldra::Testing {

// Mono 16-bit output at 44100 Hz with nothing OpenAL Soft would add of its own (dither, limiter), so
// that a sample played at gain g comes out as g times itself.
inline std::string NullOutputConfig(unsigned int iSources = 0) {
  std::string s = "[general]\ndrivers = null\n";
  if (iSources != 0) s += "sources = " + std::to_string(iSources) + "\n";
  return s;
}
inline std::string WaveOutputConfig(std::string const& sFile) {
  return "[general]\ndrivers = wave\nchannels = mono\nfrequency = 44100\nsample-type = int16\n"
         "output-limiter = false\ndither = false\nhrtf = false\n[wave]\nfile = " + sFile + "\n";
}
// A driver name OpenAL Soft does not have: no output opens.
inline std::string NoOutputConfig() { return "[general]\ndrivers = none-at-all\n"; }

// The configuration file of a process: OpenAL reads it at its first device call, so it stays until
// the process ends (a test child's is removed by its parent).
inline std::string SoundOutputConfigPath(pid_t iProcess) {
  char const* pBase = getenv("TMPDIR");
  return std::string(pBase && *pBase ? pBase : "/tmp") + "/vox-alsoft-" + std::to_string(iProcess) + ".conf";
}

// Points OpenAL at the configuration. Only effective before the process's first OpenAL call.
inline void UseSoundOutput(std::string const& sConfig) {
  static std::string sPath;
  if (sPath.empty()) std::atexit([] { std::remove(sPath.c_str()); });
  sPath = SoundOutputConfigPath(getpid());
  std::ofstream(sPath, std::ios::binary | std::ios::trunc) << sConfig;
  setenv("ALSOFT_CONF", sPath.c_str(), 1);
}
inline void UseNullSoundOutput() { UseSoundOutput(NullOutputConfig()); }

// Runs the body in a forked child and expects it to end without a failure; the child's failures are
// printed by the child as they happen. Under AddressSanitizer the child also checks for leaks.
inline void InChildProcess(std::function<void()> const& fBody) {
  std::fflush(stdout);
  std::fflush(stderr);
  pid_t iChild = fork();
  ASSERT_GE(iChild, 0) << "fork failed";
  if (iChild == 0) {
    // Only the child's own failures count: the parent may have recorded some before the fork.
    auto FailedParts = [] {
      ::testing::TestResult const* pResult = ::testing::UnitTest::GetInstance()->current_test_info()->result();
      int iFailed = 0;
      for (int i = 0; i < pResult->total_part_count(); ++i) iFailed += pResult->GetTestPartResult(i).failed() ? 1 : 0;
      return iFailed;
    };
    int const iFailedBefore = FailedParts();
    fBody();
    bool bFailed = FailedParts() != iFailedBefore;
#if defined(__SANITIZE_ADDRESS__)
    if (__lsan_do_recoverable_leak_check() != 0) bFailed = true;
#endif
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(bFailed ? 1 : 0);
  }
  int iStatus = 0;
  ASSERT_EQ(waitpid(iChild, &iStatus, 0), iChild);
  std::remove(SoundOutputConfigPath(iChild).c_str());
  EXPECT_TRUE(WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) << "the child process failed (status " << iStatus << ")";
}

// The 16-bit samples of a WAV file's data chunk (the wave back end writes WAVE_FORMAT_EXTENSIBLE);
// empty when the file cannot be read.
inline std::vector<short> ReadWaveSamples(std::string const& sPath) {
  std::ifstream in(sPath, std::ios::binary);
  std::string sFile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<short> aSamples;
  if (sFile.size() < 12 || sFile.compare(0, 4, "RIFF") != 0 || sFile.compare(8, 4, "WAVE") != 0) return aSamples;
  std::size_t i = 12;
  while (i + 8 <= sFile.size()) {
    std::uint32_t iChunk = 0;
    std::memcpy(&iChunk, sFile.data() + i + 4, 4);
    if (sFile.compare(i, 4, "data") == 0) {
      std::size_t iBytes = std::min<std::size_t>(iChunk, sFile.size() - i - 8);
      aSamples.resize(iBytes / 2);
      std::memcpy(aSamples.data(), sFile.data() + i + 8, aSamples.size() * 2);
      return aSamples;
    }
    i += 8 + iChunk + (iChunk & 1);
  }
  return aSamples;
}

}  // namespace Veldra::Testing
