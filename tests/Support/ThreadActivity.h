#pragma once
// What this process's threads of one name did over a while, read from /proc: the processor time they
// used and how often they went to sleep of their own accord. A worker that polls sleeps hundreds of
// times a second however loaded the machine is; one that waits for a signal hardly ever does.

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace Veldra::Testing {

struct ThreadActivity {
  unsigned int iThreads = 0;        // threads of that name alive at both ends of the while
  double fCpuSeconds = 0.0;         // user and system time they used
  unsigned long iVoluntarySleeps = 0;
};

namespace ThreadActivityDetail {

struct Sample {
  double fCpuSeconds = 0.0;
  unsigned long iVoluntarySleeps = 0;
};

// The system keeps the first 15 characters of a thread's name.
inline std::map<std::string, Sample> SampleThreads(std::string const& sName) {
  std::string const sShort = sName.substr(0, 15);
  std::map<std::string, Sample> aSamples;
  DIR* pTasks = opendir("/proc/self/task");
  if (!pTasks) return aSamples;
  double const fTick = 1.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  while (dirent* pEntry = readdir(pTasks)) {
    std::string const sTid = pEntry->d_name;
    if (sTid.empty() || sTid[0] == '.') continue;
    std::string const sDir = "/proc/self/task/" + sTid + "/";
    std::string sComm;
    std::getline(std::ifstream(sDir + "comm"), sComm);
    if (sComm != sShort) continue;
    Sample oSample;
    std::string sStat;
    std::getline(std::ifstream(sDir + "stat"), sStat);
    std::size_t const iEnd = sStat.rfind(')');
    if (iEnd == std::string::npos) continue;
    // After the name: state, then fields 4 to 13, then utime and stime (fields 14 and 15).
    std::istringstream oFields(sStat.substr(iEnd + 2));
    std::string sSkip;
    for (int i = 3; i <= 13; ++i) oFields >> sSkip;
    unsigned long iUser = 0, iSystem = 0;
    oFields >> iUser >> iSystem;
    oSample.fCpuSeconds = static_cast<double>(iUser + iSystem) * fTick;
    std::ifstream oStatus(sDir + "status");
    for (std::string sLine; std::getline(oStatus, sLine);) {
      if (sLine.rfind("voluntary_ctxt_switches:", 0) == 0) {
        oSample.iVoluntarySleeps = std::strtoul(sLine.c_str() + 24, nullptr, 10);
      }
    }
    aSamples[sTid] = oSample;
  }
  closedir(pTasks);
  return aSamples;
}

}  // namespace ThreadActivityDetail

// Watches the threads of that name for the given while (the calling thread sleeps meanwhile).
inline ThreadActivity WatchThreads(std::string const& sName, std::chrono::milliseconds oWhile) {
  auto const aBefore = ThreadActivityDetail::SampleThreads(sName);
  std::this_thread::sleep_for(oWhile);
  auto const aAfter = ThreadActivityDetail::SampleThreads(sName);
  ThreadActivity oActivity;
  for (auto const& [sTid, oEnd] : aAfter) {
    auto const it = aBefore.find(sTid);
    if (it == aBefore.end()) continue;
    ++oActivity.iThreads;
    oActivity.fCpuSeconds += oEnd.fCpuSeconds - it->second.fCpuSeconds;
    oActivity.iVoluntarySleeps += oEnd.iVoluntarySleeps - it->second.iVoluntarySleeps;
  }
  return oActivity;
}

}  // namespace Veldra::Testing
