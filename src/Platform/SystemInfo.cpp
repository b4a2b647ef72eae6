#include "Platform/SystemInfo.h"

#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/utsname.h>

namespace Veldra::Platform {

// The files read here are one short line (or a few for os-release); anything longer is cut there.
static constexpr unsigned int kTextFileLimit = 4096;

// Where cpuinfo and meminfo are read; tests point it at a folder of their own.
static char const* sProcFolder = "/proc";

// Reads at most limit - 1 bytes of the file as text, stopping at a zero byte. False when the file
// cannot be opened or is empty.
static bool ReadTextFile(char const* pPath, char* pText, unsigned int iLimit) {
  pText[0] = 0;
  FILE* pFile = fopen(pPath, "rb");
  if (!pFile) return false;
  size_t count = fread(pText, 1, iLimit - 1, pFile);
  fclose(pFile);
  pText[count] = 0;
  return pText[0] != 0;
}

// The text without leading and trailing whitespace, in place.
static char* Trim(char* pText) {
  while (*pText == ' ' || *pText == '\t' || *pText == '\n' || *pText == '\r') ++pText;
  size_t length = strlen(pText);
  while (length && (pText[length - 1] == ' ' || pText[length - 1] == '\t' || pText[length - 1] == '\n' ||
                    pText[length - 1] == '\r')) {
    pText[--length] = 0;
  }
  return pText;
}

// The first line of the file without its surrounding whitespace; false when that is empty.
static bool ReadFirstLine(char const* pPath, std::string& oText) {
  oText.clear();
  char aText[256];
  if (!ReadTextFile(pPath, aText, sizeof(aText))) return false;
  char* pLine = Trim(aText);
  if (char* pEnd = strchr(pLine, '\n')) *pEnd = 0;
  oText = Trim(pLine);
  return !oText.empty();
}

// The value of one variable of an os-release file: a shell assignment whose value may be quoted
// with double or single quotes, with backslash escapes inside double quotes.
static bool FindOsReleaseValue(char* pText, char const* pName, std::string& oValue) {
  size_t nameLength = strlen(pName);
  for (char* pLine = pText; pLine && *pLine;) {
    char* pNext = strchr(pLine, '\n');
    if (pNext) *pNext++ = 0;
    while (*pLine == ' ' || *pLine == '\t') ++pLine;
    if (strncmp(pLine, pName, nameLength) == 0 && pLine[nameLength] == '=') {
      char const* pIn = pLine + nameLength + 1;
      char aValue[512];
      unsigned int length = 0;
      char quote = (*pIn == '"' || *pIn == '\'') ? *pIn++ : 0;
      for (; *pIn && length + 1 < sizeof(aValue); ++pIn) {
        if (quote && *pIn == quote) break;
        if (!quote && (*pIn == ' ' || *pIn == '\t' || *pIn == '\r')) break;
        if (quote != '\'' && *pIn == '\\' && pIn[1]) ++pIn;
        aValue[length++] = *pIn;
      }
      aValue[length] = 0;
      oValue = aValue;
      // A later line would be a repeated assignment; os-release files have none, so the first wins.
      return !oValue.empty();
    }
    pLine = pNext;
  }
  return false;
}

// Calls oVisit (key, value) for each "key : value" line of the file under the proc folder, both
// trimmed, until it answers true. The fields read here are short: a longer line (cpuinfo's flags) is
// passed over whole. False when the file cannot be opened or no line was taken.
template <typename Visitor>
static bool VisitProcFields(char const* pName, Visitor oVisit) {
  char aPath[1024];
  if (snprintf(aPath, sizeof(aPath), "%s/%s", sProcFolder, pName) >= int(sizeof(aPath))) return false;
  FILE* pFile = fopen(aPath, "rb");
  if (!pFile) return false;
  bool bTaken = false;
  char aLine[512];
  while (!bTaken && fgets(aLine, sizeof(aLine), pFile)) {
    size_t length = strlen(aLine);
    if ((length == 0 || aLine[length - 1] != '\n') && !feof(pFile)) {
      int c;
      while ((c = fgetc(pFile)) != EOF && c != '\n') {
      }
      continue;
    }
    char* pColon = strchr(aLine, ':');
    if (!pColon) continue;
    *pColon = 0;
    bTaken = oVisit(Trim(aLine), Trim(pColon + 1));
  }
  fclose(pFile);
  return bTaken;
}

// The value of the field in the block of the processor numbered iIndex ("processor : N" opens each
// block); false when that block has no such field or an empty one.
static bool FindProcessorField(unsigned int iIndex, char const* pField, char* pValue, unsigned int iLimit) {
  pValue[0] = 0;
  bool bInBlock = false;
  return VisitProcFields("cpuinfo", [&](char const* pKey, char const* pText) {
    if (strcmp(pKey, "processor") == 0) {
      char* pEnd;
      unsigned long number = strtoul(pText, &pEnd, 10);
      bInBlock = pEnd != pText && *pEnd == 0 && *pText != '-' && number == iIndex;
      return false;
    }
    if (!bInBlock || strcmp(pKey, pField) != 0 || !*pText) return false;
    snprintf(pValue, iLimit, "%s", pText);
    return true;
  });
}

bool SystemInfo::GetKernelVersion(unsigned int& oMajor, unsigned int& oMinor, unsigned int& oPatch) {
  oMajor = oMinor = oPatch = 0;
  utsname oName;
  if (uname(&oName) != 0) return false;
  unsigned int* aParts[3] = {&oMajor, &oMinor, &oPatch};
  char const* p = oName.release;
  for (unsigned int i = 0; i < 3; ++i) {
    if (*p < '0' || *p > '9') break;
    unsigned long value = strtoul(p, const_cast<char**>(&p), 10);
    *aParts[i] = value > 0xFFFFFFFFul ? 0xFFFFFFFFu : static_cast<unsigned int>(value);
    if (*p != '.') break;
    ++p;
  }
  return true;
}

bool SystemInfo::GetSystemName(std::string& oName) {
  oName.clear();
  char aText[kTextFileLimit];
  // os-release lives in /etc, or only in /usr/lib on systems whose /etc carries no copy.
  if (ReadTextFile("/etc/os-release", aText, sizeof(aText)) ||
      ReadTextFile("/usr/lib/os-release", aText, sizeof(aText))) {
    char aCopy[kTextFileLimit];
    memcpy(aCopy, aText, sizeof(aText));
    if (FindOsReleaseValue(aText, "PRETTY_NAME", oName) || FindOsReleaseValue(aCopy, "NAME", oName)) return true;
  }
  utsname oSystem;
  if (uname(&oSystem) != 0 || !oSystem.sysname[0]) return false;
  oName = oSystem.sysname;
  return true;
}

bool SystemInfo::GetMachineId(std::string& oId) {
  // systemd writes "uninitialized" while the first boot has not set the identifier yet.
  if (ReadFirstLine("/etc/machine-id", oId) && oId != "uninitialized") return true;
  if (ReadFirstLine("/var/lib/dbus/machine-id", oId)) return true;
  oId.clear();
  return false;
}

bool SystemInfo::GetProductName(std::string& oName) {
  return ReadFirstLine("/sys/class/dmi/id/product_name", oName);
}

bool SystemInfo::GetHostName(std::string& oName) {
  oName.clear();
  utsname oSystem;
  if (uname(&oSystem) != 0) return false;
  oName = oSystem.nodename;
  return !oName.empty();
}

bool SystemInfo::GetLocaleLanguage(std::string& oLanguage) {
  oLanguage.clear();
  // The order in which the C library decides the locale of messages; an empty value counts as unset.
  static char const* const aNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  char const* pLocale = nullptr;
  for (char const* pName : aNames) {
    char const* pValue = getenv(pName);
    if (pValue && *pValue) {
      pLocale = pValue;
      break;
    }
  }
  if (!pLocale) return false;
  char aLanguage[16];
  unsigned int length = 0;
  for (char const* p = pLocale; *p && *p != '_' && *p != '.' && *p != '@' && length + 1 < sizeof(aLanguage); ++p) {
    char c = *p;
    aLanguage[length++] = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
  }
  aLanguage[length] = 0;
  if (length == 0 || strcmp(aLanguage, "c") == 0 || strcmp(aLanguage, "posix") == 0) return false;
  oLanguage = aLanguage;
  return true;
}

bool SystemInfo::GetPrimaryDisplayAdapter(DisplayAdapter& oAdapter, char const* pDeviceTreeFolder) {
  oAdapter.iVideoMemoryMiB = 0;
  oAdapter.sDriverVersion.clear();
  if (!pDeviceTreeFolder) return false;
  char aPath[1024];
  snprintf(aPath, sizeof(aPath), "%s/class/drm", pDeviceTreeFolder);
  DIR* pFolder = opendir(aPath);
  if (!pFolder) return false;
  // The cards in name order, so that the answer does not depend on the order of the folder.
  char aPrimary[256] = "";
  while (dirent* pEntry = readdir(pFolder)) {
    char const* pName = pEntry->d_name;
    // "card0" is a card, "card0-HDMI-A-1" one of its connectors.
    if (strncmp(pName, "card", 4) != 0 || !pName[4] || strchr(pName, '-')) continue;
    std::string sFlag;
    snprintf(aPath, sizeof(aPath), "%s/class/drm/%s/device/boot_vga", pDeviceTreeFolder, pName);
    if (!ReadFirstLine(aPath, sFlag) || sFlag != "1") continue;
    if (!aPrimary[0] || strcmp(pName, aPrimary) < 0) snprintf(aPrimary, sizeof(aPrimary), "%s", pName);
  }
  closedir(pFolder);
  if (!aPrimary[0]) return false;

  std::string sText;
  // Drivers that tell the size of the adapter's own memory (amdgpu) give it in bytes.
  snprintf(aPath, sizeof(aPath), "%s/class/drm/%s/device/mem_info_vram_total", pDeviceTreeFolder, aPrimary);
  if (ReadFirstLine(aPath, sText)) {
    unsigned long long bytes = strtoull(sText.c_str(), nullptr, 10);
    unsigned long long mebibytes = bytes >> 20;
    oAdapter.iVideoMemoryMiB = mebibytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(mebibytes);
  }
  // The driver is the module the device is bound to; modules built outside the kernel carry a version.
  snprintf(aPath, sizeof(aPath), "%s/class/drm/%s/device/driver", pDeviceTreeFolder, aPrimary);
  char* pTarget = realpath(aPath, nullptr);
  if (pTarget) {
    char const* pDriver = strrchr(pTarget, '/');
    pDriver = pDriver ? pDriver + 1 : pTarget;
    snprintf(aPath, sizeof(aPath), "%s/module/%s/version", pDeviceTreeFolder, pDriver);
    free(pTarget);
    if (ReadFirstLine(aPath, sText)) oAdapter.sDriverVersion = sText;
  }
  return true;
}

bool SystemInfo::GetProcessorName(unsigned int iIndex, std::string& oName) {
  oName.clear();
  char aName[256];
  if (!FindProcessorField(iIndex, "model name", aName, sizeof(aName))) return false;
  oName = aName;
  return true;
}

bool SystemInfo::GetProcessorSpeed(unsigned int iIndex, unsigned int& oMHz) {
  oMHz = 0;
  char aSpeed[64];
  if (!FindProcessorField(iIndex, "cpu MHz", aSpeed, sizeof(aSpeed))) return false;
  char* pEnd;
  double speed = strtod(aSpeed, &pEnd);
  if (pEnd == aSpeed || !(speed >= 0.0 && speed < 4294967295.0)) return false;
  oMHz = static_cast<unsigned int>(speed + 0.5);
  return true;
}

bool SystemInfo::GetTotalMemory(unsigned long long& oBytes) {
  oBytes = 0;
  return VisitProcFields("meminfo", [&](char const* pKey, char const* pText) {
    if (strcmp(pKey, "MemTotal") != 0) return false;
    char* pEnd;
    unsigned long long amount = strtoull(pText, &pEnd, 10);
    if (pEnd == pText || *pText == '-') return false;
    while (*pEnd == ' ' || *pEnd == '\t') ++pEnd;
    // The kernel gives kibibytes and says "kB"; a bare number would be bytes.
    unsigned long long unit = (pEnd[0] == 'k' && pEnd[1] == 'B') ? 1024ull : 1ull;
    if (amount > ~0ull / unit) return false;
    oBytes = amount * unit;
    return true;
  });
}

void SystemInfo::SetProcFolderForTesting(char const* pFolder) { sProcFolder = pFolder ? pFolder : "/proc"; }

}  // namespace Veldra::Platform
