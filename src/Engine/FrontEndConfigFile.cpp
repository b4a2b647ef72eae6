/*
 * Reads configuration text into the front end settings, one line at a time. ReadClientConfigFiles
 * chooses the files, ReadClientConfigFile loads one whole, ReadClientConfigText cuts it into lines
 * and ReadLine stores what a known key says. All of them write to the same settings, so a later
 * line or file replaces what an earlier one set.
 */
#include "Engine/FrontEndConfigFile.h"

#include <cstdio>
#include <string>

#include "Engine/FrontEndCommandLine.h"

namespace Veldra::ClientCore::FrontEnd {

using EngineCore::String;

namespace {

void ReadLine(std::string const& sLine, FrontEndSettings& o) {
  std::string const sText = sLine.substr(0, sLine.find('\0'));
  std::size_t const iEquals = sText.find('=');
  if (sText.empty() || sText[0] == '[' || iEquals == std::string::npos) return;
  std::string const sKey = sText.substr(0, iEquals);
  String const sValue(sText.c_str() + iEquals + 1);
  if (sKey == "Fullscreen") {
    // Any value but "1" turns full screen off, whereas a size that is not above 0 leaves the
    // earlier size in place.
    o.bFullScreen = sValue == "1";
    return;
  }
  int* const pSize = sKey == "WindowResWidth"    ? &o.iWindowWidth
                     : sKey == "WindowResHeight" ? &o.iWindowHeight
                     : sKey == "ResWidth"        ? &o.iFullScreenWidth
                     : sKey == "ResHeight"       ? &o.iFullScreenHeight
                                                 : nullptr;
  if (pSize) {
    int const iValue = DecimalInteger(sValue.GetBuffer());
    if (iValue > 0) *pSize = iValue;
  } else if (sKey == "WorkingDirectory") {
    o.sWorkingFolder = sValue;
  } else if (sKey == "UserWorkingDirectory") {
    // Nothing is put between the two, so the value has to begin with "/" to name a folder inside
    // the data folder.
    o.sWorkingFolder = GetUserDataFolder() + sValue;
  }
}

}  // namespace

void ReadClientConfigText(char const* pBytes, std::size_t iSize, FrontEndSettings& oSettings) {
  std::string sLine;
  for (std::size_t i = 0; i < iSize; ++i) {
    if (pBytes[i] == '\n' && !sLine.empty()) {
      ReadLine(sLine, oSettings);
      sLine.clear();
    } else {
      sLine += pBytes[i];
    }
  }
}

// A file that opens counts as read, empty or not: the search stops at it.
bool ReadClientConfigFile(char const* pPath, FrontEndSettings& oSettings) {
  std::FILE* pFile = pPath ? std::fopen(pPath, "rb") : nullptr;
  if (!pFile) return false;
  std::string sBytes;
  char aChunk[4096];
  for (std::size_t n; (n = std::fread(aChunk, 1, sizeof(aChunk), pFile)) > 0;) sBytes.append(aChunk, n);
  std::fclose(pFile);
  ReadClientConfigText(sBytes.data(), sBytes.size(), oSettings);
  return true;
}

void ReadClientConfigFiles(FrontEndSettings& oSettings) {
  if (!ReadClientConfigFile((String("./") + kConfigFileName).GetBuffer(), oSettings)) {
    ReadClientConfigFile((GetUserDataFolder() + "/Morvast/Player/" + kConfigFileName).GetBuffer(), oSettings);
  }
  // Without a working folder there is no second file (it would be one at the root of the disk).
  if (!oSettings.sWorkingFolder.IsEmpty()) {
    // The folder may come from the file just read. If this file names yet another working folder,
    // that one is stored but no third file is looked for.
    ReadClientConfigFile((oSettings.sWorkingFolder + "/" + kConfigFileName).GetBuffer(), oSettings);
  }
}

}  // namespace Veldra::ClientCore::FrontEnd
