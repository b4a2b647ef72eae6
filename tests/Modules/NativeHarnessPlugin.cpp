// The native-API harness: a plug-in built with the SDK headers only, as a plug-in author builds one.
// Its engine-function table starts with a sentinel in every slot and records every (identifier,
// callback) pair the engine registers, in order. Its script package `napi` runs rows of calls
// through the table from inside a running game:
//
//   napi.run ( sRows ) -> nFailures, sReport
//   napi.countFilledSlots ( ) -> the number of slots the engine filled
//   napi.listEmptySlots ( ) -> the numbers of the slots it left empty, ascending, separated by " "
//
// One row per line, four fields separated by "|": the slot's name ("package.function"), the
// arguments, the expected results and the tolerance of numbers (0 when empty). Values are separated
// by ",": nil, true, false, a number, a text in double quotes (no comma or quote inside), hN for the
// handle number N, or h* (expected only) for any handle but 0. Lines that are empty or start with #
// are skipped. Each failing row adds a line to the report naming its row number and slot.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VoxX/VoxXSDK.h"

namespace {

int Sentinel(int, VoxX::AIVariable const*, VoxX::AIVariable*) { return -1; }

struct Registration {
  unsigned int iIdentifier;
  VoxX::AICallback pCallback;
};

class RecordingTable : public VoxX::AIEngineAPI {
public:
  RecordingTable() { Reset(); }
  void RegisterCallback(unsigned int iIdentifier, VoxX::AICallback pCallback) override {
    aRecord.push_back({iIdentifier, pCallback});
    int iSlot = VoxX::FindEngineFunctionSlot(iIdentifier);
    if (iSlot >= 0) aSlots[iSlot] = pCallback;
  }
  void Reset() {
    aRecord.clear();
    for (VoxX::AICallback& pSlot : aSlots) pSlot = &Sentinel;
  }
  VoxX::AICallback GetCallback(unsigned int iSlot) const { return iSlot < VoxX::kEngineFunctionCount ? aSlots[iSlot] : nullptr; }

  std::vector<Registration> aRecord;

private:
  VoxX::AICallback aSlots[VoxX::kEngineFunctionCount];
};

RecordingTable gTable;
std::string gReport;
std::vector<std::string> gTexts;  // the texts of the row being run

std::string Trim(std::string const& s) {
  std::size_t iFirst = s.find_first_not_of(" \t\r");
  if (iFirst == std::string::npos) return std::string();
  return s.substr(iFirst, s.find_last_not_of(" \t\r") - iFirst + 1);
}

std::vector<std::string> Split(std::string const& s, char cSeparator) {
  std::vector<std::string> aParts;
  std::size_t iStart = 0;
  for (;;) {
    std::size_t iAt = s.find(cSeparator, iStart);
    aParts.push_back(Trim(s.substr(iStart, iAt == std::string::npos ? std::string::npos : iAt - iStart)));
    if (iAt == std::string::npos) return aParts;
    iStart = iAt + 1;
  }
}

// The whole text as a number, the same whatever locale the process has set.
bool ReadNumber(std::string const& sText, float& fNumber) {
  char const* pEnd = sText.data() + sText.size();
  std::from_chars_result const oRead = std::from_chars(sText.data(), pEnd, fNumber);
  return !sText.empty() && oRead.ec == std::errc() && oRead.ptr == pEnd;
}

// A value of a row; bAny for "h*". False when the text is not a value.
bool Parse(std::string const& sText, VoxX::AIVariable& oValue, bool& bAny) {
  bAny = false;
  oValue = {};
  if (sText == "nil") {
    oValue.SetNil();
  } else if (sText == "true" || sText == "false") {
    oValue.SetBooleanValue(sText == "true");
  } else if (sText.size() >= 2 && sText.front() == '"' && sText.back() == '"') {
    gTexts.push_back(sText.substr(1, sText.size() - 2));
    oValue.SetStringValue(nullptr);  // pointed at below, once gTexts stops moving
  } else if (sText == "h*") {
    oValue.SetHandleValue(0);
    bAny = true;
  } else if (sText.size() > 1 && sText[0] == 'h') {
    oValue.SetHandleValue(static_cast<unsigned int>(std::strtoul(sText.c_str() + 1, nullptr, 10)));
  } else {
    float fNumber = 0.0f;
    if (!ReadNumber(sText, fNumber)) return false;
    oValue.SetNumberValue(fNumber);
  }
  return true;
}

std::string Describe(VoxX::AIVariable const& oValue) {
  char aText[64];
  switch (oValue.iType) {
    case VoxX::AIVariable::kTypeNil: return "nil";
    case VoxX::AIVariable::kTypeBoolean: return oValue.oValue.bBoolean ? "true" : "false";
    case VoxX::AIVariable::kTypeNumber:
      std::snprintf(aText, sizeof aText, "%.9g", static_cast<double>(oValue.oValue.fNumber));
      return aText;
    case VoxX::AIVariable::kTypeString:
      return oValue.oValue.pString ? "\"" + std::string(oValue.oValue.pString) + "\"" : "a null text";
    case VoxX::AIVariable::kTypeHandle: return "h" + std::to_string(oValue.oValue.iHandle);
    default: return "type " + std::to_string(oValue.iType);
  }
}

bool Matches(VoxX::AIVariable const& oActual, VoxX::AIVariable const& oExpected, bool bAny, float fTolerance) {
  if (oActual.iType != oExpected.iType) return false;
  switch (oExpected.iType) {
    case VoxX::AIVariable::kTypeNil: return true;
    case VoxX::AIVariable::kTypeBoolean: return (oActual.oValue.bBoolean != 0) == (oExpected.oValue.bBoolean != 0);
    case VoxX::AIVariable::kTypeNumber: {
      float fA = oActual.oValue.fNumber, fE = oExpected.oValue.fNumber;
      return fA == fE || (std::isnan(fA) && std::isnan(fE)) || std::fabs(fA - fE) <= fTolerance;
    }
    case VoxX::AIVariable::kTypeString:
      return oActual.oValue.pString && std::strcmp(oActual.oValue.pString, oExpected.oValue.pString) == 0;
    default: return bAny ? oActual.oValue.iHandle != 0 : oActual.oValue.iHandle == oExpected.oValue.iHandle;
  }
}

int FindSlot(std::string const& sName) {
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    if (sName == VoxX::kEngineFunctionNames[i]) return static_cast<int>(i);
  }
  return -1;
}

// Runs one row; the reason it fails, or "" when it passes.
std::string RunRow(std::vector<std::string> const& aFields) {
  if (aFields.size() != 4) return "not four fields";
  int iSlot = FindSlot(aFields[0]);
  if (iSlot < 0) return "no engine function has this name";
  VoxX::AICallback pCallback = gTable.GetCallback(static_cast<unsigned int>(iSlot));
  if (pCallback == &Sentinel) return "the slot was never filled";
  if (!pCallback) return "the slot is empty";
  gTexts.clear();
  std::vector<VoxX::AIVariable> aArguments, aExpected;
  std::vector<bool> aAny;
  for (int iList = 1; iList <= 2; ++iList) {
    if (aFields[iList].empty()) continue;
    for (std::string const& sValue : Split(aFields[iList], ',')) {
      VoxX::AIVariable oValue;
      bool bAny = false;
      if (!Parse(sValue, oValue, bAny)) return "cannot read the value " + sValue;
      (iList == 1 ? aArguments : aExpected).push_back(oValue);
      if (iList == 2) aAny.push_back(bAny);
    }
  }
  // Texts point into gTexts, in the order they were read.
  unsigned int iText = 0;
  for (std::vector<VoxX::AIVariable>* pList : {&aArguments, &aExpected}) {
    for (VoxX::AIVariable& oValue : *pList) {
      if (oValue.iType == VoxX::AIVariable::kTypeString) oValue.SetStringValue(gTexts[iText++].c_str());
    }
  }
  float fTolerance = 0.0f;
  if (!aFields[3].empty() && !ReadNumber(aFields[3], fTolerance)) return "cannot read the tolerance " + aFields[3];
  VoxX::AIVariable aResults[32] = {};
  int iResults = pCallback(static_cast<int>(aArguments.size()), aArguments.data(), aResults);
  if (iResults < 0 || iResults > 32) return "returned " + std::to_string(iResults) + " results";
  if (static_cast<std::size_t>(iResults) != aExpected.size()) {
    return "expected " + std::to_string(aExpected.size()) + " results, got " + std::to_string(iResults);
  }
  for (std::size_t i = 0; i < aExpected.size(); ++i) {
    if (!Matches(aResults[i], aExpected[i], aAny[i], fTolerance)) {
      return "result " + std::to_string(i + 1) + ": expected " + (aAny[i] ? "a handle" : Describe(aExpected[i])) + ", got " +
             Describe(aResults[i]);
    }
  }
  return std::string();
}

int Run(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults) {
  gReport.clear();
  int iFailures = 0;
  std::string sRows = iArgumentCount >= 1 && pArguments[0].IsString() && pArguments[0].oValue.pString ? pArguments[0].oValue.pString : "";
  std::vector<std::string> aLines = Split(sRows, '\n');
  for (std::size_t iLine = 0; iLine < aLines.size(); ++iLine) {
    if (aLines[iLine].empty() || aLines[iLine][0] == '#') continue;
    std::vector<std::string> aFields = Split(aLines[iLine], '|');
    std::string sFailure = RunRow(aFields);
    if (sFailure.empty()) continue;
    ++iFailures;
    gReport += "row " + std::to_string(iLine + 1) + " (" + aFields[0] + "): " + sFailure + "\n";
  }
  pResults[0].SetNumberValue(iFailures);
  pResults[1].SetStringValue(gReport.c_str());
  return 2;
}

int CountFilledSlots(int, VoxX::AIVariable const*, VoxX::AIVariable* pResults) {
  int iFilled = 0;
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) iFilled += gTable.GetCallback(i) != &Sentinel;
  pResults[0].SetNumberValue(iFilled);
  return 1;
}

int ListEmptySlots(int, VoxX::AIVariable const*, VoxX::AIVariable* pResults) {
  static std::string sEmpty;
  sEmpty.clear();
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    if (gTable.GetCallback(i) == &Sentinel) sEmpty += (sEmpty.empty() ? "" : " ") + std::to_string(i);
  }
  pResults[0].SetStringValue(sEmpty.c_str());
  return 1;
}

class Package : public VoxX::AIPackage {
public:
  char const* GetName() const override { return "napi"; }
  unsigned int GetFunctionCount() const override { return 3; }
  unsigned int GetConstantCount() const override { return 0; }
  VoxX::AIFunction const* GetFunctionAt(unsigned int iIndex) const override { return iIndex < 3 ? &aFunctions[iIndex] : nullptr; }
  VoxX::AIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }

private:
  VoxX::AIFunction aFunctions[3] = {{"run", &Run}, {"countFilledSlots", &CountFilledSlots}, {"listEmptySlots", &ListEmptySlots}};
};

class HarnessPlugin : public VoxX::Plugin {
public:
  unsigned int GetSDKVersion() const override { return VoxX::kSDKVersion; }
  void SetContentsDirectory(char const*) override {}
  VoxX::AIEngineAPI* GetEngineAPI() override { return &gTable; }
  unsigned int GetAIPackageCount() const override { return 1; }
  VoxX::AIPackage const* GetAIPackageAt(unsigned int iIndex) const override { return iIndex == 0 ? &oPackage : nullptr; }

private:
  Package oPackage;
};

HarnessPlugin gPlugin;

}  // namespace

#define VOX_EXPORT extern "C" __attribute__((visibility("default")))

VOX_EXPORT VoxX::Plugin* GetPlugin() { return &gPlugin; }
// The recording table, to fill directly; its record and slots are read back below.
VOX_EXPORT VoxX::AIEngineAPI* NativeHarnessTable() { return &gTable; }
VOX_EXPORT void NativeHarnessReset() { gTable.Reset(); }
VOX_EXPORT unsigned int NativeHarnessRecordCount() { return static_cast<unsigned int>(gTable.aRecord.size()); }
VOX_EXPORT unsigned int NativeHarnessRecordedIdentifier(unsigned int i) { return i < gTable.aRecord.size() ? gTable.aRecord[i].iIdentifier : 0; }
VOX_EXPORT VoxX::AICallback NativeHarnessRecordedCallback(unsigned int i) { return i < gTable.aRecord.size() ? gTable.aRecord[i].pCallback : nullptr; }
VOX_EXPORT VoxX::AICallback NativeHarnessSlot(unsigned int iSlot) { return gTable.GetCallback(iSlot); }
VOX_EXPORT VoxX::AICallback NativeHarnessSentinel() { return &Sentinel; }
