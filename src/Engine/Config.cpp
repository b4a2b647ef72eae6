/*
 * Keeps the client's settings as key and value texts in a fixed array and moves them between
 * memory and a file. Load cuts the file's bytes into lines and AddLine turns the usable ones into
 * records; getters and setters find a record through FindRecord, and Save writes the records back
 * as text. iRecordCount ties these together: slots below it are live and a new record goes into
 * the slot it names. The setters change memory only, so a change reaches the file when Save is
 * called.
 */
#include "Engine/Config.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/FileUtils.h"
#include "Platform/DebugOutput.h"

namespace Veldra::ClientCore {

using EngineCore::Buffer;
using EngineCore::FileUtils;
using EngineCore::String;
using Platform::DebugOutput;

namespace {

bool IsTrimmed(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The bytes [pBegin, pEnd) as a text: cut at a zero byte, then trimmed at both ends.
String TrimmedText(char const* pBegin, char const* pEnd) {
  // The cut comes before the trimming, so blanks in front of a zero byte go too: "ab \0c" is cut
  // to "ab " and then trimmed to "ab".
  if (char const* pZero = static_cast<char const*>(std::memchr(pBegin, 0, std::size_t(pEnd - pBegin)))) pEnd = pZero;
  while (pBegin < pEnd && IsTrimmed(*pBegin)) ++pBegin;
  while (pEnd > pBegin && IsTrimmed(pEnd[-1])) --pEnd;
  String sText;
  if (pEnd > pBegin) sText.AddData(static_cast<unsigned int>(pEnd - pBegin), pBegin);
  return sText;
}

}  // namespace

// The count has to be 0 before Load runs, because Load first empties that many slots. Load's
// answer is dropped here, so a file that cannot be read leaves a configuration without records.
Config::Config(bool bLoad, String const& sName) : iRecordCount(0) {
  sFileName = sName.GetLength() >= 1 ? sName : GetDefaultConfigFile();
  if (bLoad) Load(sFileName);
}

Config::Config(Config const& other) : sFileName(other.sFileName), iRecordCount(other.iRecordCount) {
  for (int i = 0; i < kMaxRecords; ++i) aRecords[i] = other.aRecords[i];
}

Config& Config::operator=(Config const& other) {
  if (this == &other) return *this;
  sFileName = other.sFileName;
  iRecordCount = other.iRecordCount;
  for (int i = 0; i < kMaxRecords; ++i) aRecords[i] = other.aRecords[i];
  return *this;
}

String Config::GetDefaultConfigFile() {
  String const& sWorkPath = EngineCore::Kernel::GetInstance()->GetWorkPath();
  if (sWorkPath.IsEmpty()) return String();
  return sWorkPath + "VoxClient.cfg";
}

int Config::Load(String const& sName) {
  DebugOutput::Write("Config::Load : ");
  DebugOutput::Write(sName.GetBuffer());
  DebugOutput::Write("\n");
  if (sName.IsEmpty()) return 0;
  Buffer oBytes;
  // Reading comes before clearing, so a failed read leaves the present records as they were.
  if (!FileUtils::LoadFileBuffer(FileUtils::kPoolDefault, sName, oBytes)) return iRecordCount;

  // AddLine overwrites just the slots it fills; without this loop, slots past a shorter file's
  // count would hold on to their old texts.
  for (int i = 0; i < iRecordCount; ++i) {
    aRecords[i].sKey.Empty();
    aRecords[i].sValue.Empty();
  }
  iRecordCount = 0;
  char const* pBytes = reinterpret_cast<char const*>(oBytes.GetDataAt(0));
  unsigned int iSize = oBytes.GetDataSize();
  // A line is always one run of the file's bytes: a line feed that meets an empty line becomes that
  // line's first character (the trim drops it later), any other one ends the line.
  unsigned int iStart = 0;
  unsigned int iLength = 0;
  for (unsigned int i = 0; i < iSize; ++i) {
    if (pBytes[i] != '\n' || iLength == 0) {
      if (iLength == 0) iStart = i;
      ++iLength;
      continue;
    }
    AddLine(pBytes + iStart, iLength);
    iLength = 0;
  }
  // Whatever follows the last line feed is not a line.
  return iRecordCount;
}

void Config::AddLine(char const* pLine, unsigned int iLength) {
  // Load passes at least one byte, so pLine[0] can be read.
  if (pLine[0] == '[' || iRecordCount >= kMaxRecords) return;
  char const* pEnd = pLine + iLength;
  // No zero byte marks the line's end, so iLength bounds the search. In "url=a=b" the first sign
  // counts: key "url", value "a=b".
  char const* pEquals = static_cast<char const*>(std::memchr(pLine, '=', iLength));
  if (!pEquals) return;
  Record& oRecord = aRecords[iRecordCount++];
  oRecord.sKey = TrimmedText(pLine, pEquals);
  oRecord.sValue = TrimmedText(pEquals + 1, pEnd);
}

int Config::Save() {
  if (sFileName.IsEmpty()) return 0;
  Buffer oText;
  for (int i = 0; i < iRecordCount; ++i) {
    String const& sKey = aRecords[i].sKey;
    String const& sValue = aRecords[i].sValue;
    oText.AddData(sKey.GetLength(), sKey.GetBuffer());
    oText.AddData(1, "=");
    oText.AddData(sValue.GetLength(), sValue.GetBuffer());
    oText.AddData(1, "\n");
  }
  FileUtils::SaveFileBuffer(FileUtils::kPoolDefault, sFileName, oText);
  return iRecordCount;
}

int Config::FindRecord(String const& sKey) const {
  for (int i = 0; i < iRecordCount; ++i) {
    if (aRecords[i].sKey == sKey) return i;
  }
  return -1;
}

bool Config::GetStringValue(String sKey, String& oValue) const {
  int iIndex = FindRecord(sKey);
  if (iIndex < 0) return false;
  oValue = aRecords[iIndex].sValue;
  return true;
}

bool Config::GetIntValue(String sKey, int& oValue) const {
  int iIndex = FindRecord(sKey);
  if (iIndex < 0) return false;
  // strtol saturates instead of overflowing; its range is then brought to int's.
  long value = std::strtol(aRecords[iIndex].sValue.GetBuffer(), nullptr, 10);
  // "3000000000" gives 2147483647. Where long is no wider than int, strtol has already stopped at
  // the limit and both tests are false.
  oValue = value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
  return true;
}

bool Config::SetStringValue(String sKey, String sValue) {
  int iIndex = FindRecord(sKey);
  if (iIndex < 0) {
    // Only a new key needs a free slot; a full configuration still takes new values for keys it
    // holds.
    if (iRecordCount >= kMaxRecords) return false;
    iIndex = iRecordCount++;
    aRecords[iIndex].sKey = sKey;
  }
  aRecords[iIndex].sValue = sValue;
  return true;
}

bool Config::SetIntValue(String sKey, int iValue) {
  String sValue;
  sValue.Format("%i", iValue);
  return SetStringValue(sKey, sValue);
}

}  // namespace Veldra::ClientCore
