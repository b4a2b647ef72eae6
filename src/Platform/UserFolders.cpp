#include "Platform/UserFolders.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace Veldra::Platform {

// Longer values are not paths this engine could use; they are refused rather than cut.
static constexpr unsigned int kPathLimit = 4096;

// The value as the shell would give it (a value from the file) or as it is (one from the
// environment): quotes removed and backslash escapes resolved for the file's, a leading "$HOME"
// replaced by the home folder for both. False for a value that is not then an absolute path.
static bool ExpandUserDirValue(char const* pValue, bool bShellQuoted, char const* pHome, char* pPath) {
  char aText[kPathLimit];
  unsigned int length = 0;
  char quote = (bShellQuoted && (*pValue == '"' || *pValue == '\'')) ? *pValue++ : 0;
  for (; *pValue; ++pValue) {
    if (bShellQuoted) {
      if (quote && *pValue == quote) break;
      if (!quote && (*pValue == ' ' || *pValue == '\t' || *pValue == '\r' || *pValue == '\n')) break;
      if (quote != '\'' && *pValue == '\\' && pValue[1]) ++pValue;
    }
    if (length + 1 >= sizeof(aText)) return false;
    aText[length++] = *pValue;
  }
  aText[length] = 0;
  if (strncmp(aText, "$HOME", 5) == 0 && (aText[5] == '/' || aText[5] == 0)) {
    if (!pHome || pHome[0] != '/') return false;
    if (snprintf(pPath, kPathLimit, "%s%s", pHome, aText + 5) >= int(kPathLimit)) return false;
  } else {
    memcpy(pPath, aText, length + 1);
  }
  if (pPath[0] != '/') return false;
  size_t pathLength = strlen(pPath);
  while (pathLength > 1 && pPath[pathLength - 1] == '/') pPath[--pathLength] = 0;
  return true;
}

// The variable's value in the user-dirs file, or false when the file does not set it.
static bool ReadUserDirsFile(char const* pName, char const* pHome, char* pPath) {
  char aFile[kPathLimit];
  char const* pConfig = getenv("XDG_CONFIG_HOME");
  int written;
  // The XDG base directory rules ignore a relative XDG_CONFIG_HOME.
  if (pConfig && pConfig[0] == '/') written = snprintf(aFile, sizeof(aFile), "%s/user-dirs.dirs", pConfig);
  else if (pHome && pHome[0] == '/') written = snprintf(aFile, sizeof(aFile), "%s/.config/user-dirs.dirs", pHome);
  else return false;
  if (written >= int(sizeof(aFile))) return false;

  FILE* pFile = fopen(aFile, "rb");
  if (!pFile) return false;
  size_t nameLength = strlen(pName);
  bool bFound = false;
  char aLine[kPathLimit];
  // The file is sourced by the shell: a later assignment wins over an earlier one.
  while (fgets(aLine, sizeof(aLine), pFile)) {
    char const* p = aLine;
    while (*p == ' ' || *p == '\t') ++p;
    if (strncmp(p, pName, nameLength) != 0 || p[nameLength] != '=') continue;
    char aCandidate[kPathLimit];
    if (ExpandUserDirValue(p + nameLength + 1, true, pHome, aCandidate)) {
      memcpy(pPath, aCandidate, strlen(aCandidate) + 1);
      bFound = true;
    }
  }
  fclose(pFile);
  return bFound;
}

bool UserFolders::GetHome(std::string& oPath) {
  oPath.clear();
  char const* pHome = getenv("HOME");
  if (!pHome || !*pHome) return false;
  oPath = pHome;
  return true;
}

bool UserFolders::GetDataHome(std::string& oPath) {
  oPath.clear();
  char const* pData = getenv("XDG_DATA_HOME");
  char const* pHome = getenv("HOME");
  bool bFromHome = !(pData && pData[0] == '/');
  char const* pBase = bFromHome ? pHome : pData;
  if (!pBase || pBase[0] != '/') return false;
  size_t length = strlen(pBase);
  while (length > 1 && pBase[length - 1] == '/') --length;
  if (length == 1) length = 0;  // the root: its own slash starts the rest
  char aPath[kPathLimit];
  int written = snprintf(aPath, sizeof(aPath), "%.*s%s", int(length), pBase, bFromHome ? "/.local/share" : "");
  if (written >= int(sizeof(aPath))) return false;
  if (!aPath[0]) snprintf(aPath, sizeof(aPath), "/");
  oPath = aPath;
  return true;
}

bool UserFolders::GetDocuments(std::string& oPath) { return GetUserDir("XDG_DOCUMENTS_DIR", oPath); }

bool UserFolders::GetPictures(std::string& oPath) { return GetUserDir("XDG_PICTURES_DIR", oPath); }

bool UserFolders::GetUserDir(char const* pName, std::string& oPath) {
  char const* pHome = getenv("HOME");
  char aPath[kPathLimit];
  if (ReadUserDirsFile(pName, pHome, aPath)) {
    oPath = aPath;
    return true;
  }
  char const* pValue = getenv(pName);
  if (pValue && *pValue && ExpandUserDirValue(pValue, false, pHome, aPath)) {
    oPath = aPath;
    return true;
  }
  if (pHome && pHome[0] == '/' && strlen(pHome) < sizeof(aPath)) {
    memcpy(aPath, pHome, strlen(pHome) + 1);
    size_t length = strlen(aPath);
    while (length > 1 && aPath[length - 1] == '/') aPath[--length] = 0;
    oPath = aPath;
    return true;
  }
  return false;
}

}  // namespace Veldra::Platform
