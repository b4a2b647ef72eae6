/*
 * Turns the functions and constants that a package registers into lines of text, and reads the
 * expected lines from a file, so that a test can compare two lists of strings. Records writes
 * functions first and constants after them, each in the package's own order, so a reordered
 * package differs from its golden list too.
 */
#pragma once
// A package's records in the form of the golden lists (Golden/<package>.txt): "function name|
// results|parameters|description|deprecated" lines, then "constant name|type|value|deprecated".

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore::GoldenRecords {

// A null pointer gets a visible text, which keeps it apart from an empty string; building a
// std::string from null is undefined.
inline std::string Text(char const* p) { return p ? p : "(null)"; }

inline std::vector<std::string> Records(ScriptAPIPackage const& oPackage) {
  std::vector<std::string> aLines;
  for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) {
    ScriptAPIFunction const& oRecord = *oPackage.GetFunctionAt(i);
    EXPECT_NE(oRecord.pFunction, nullptr) << Text(oRecord.pName);
    aLines.push_back("function " + Text(oRecord.pName) + "|" + Text(oRecord.pResultNames) + "|" +
                     Text(oRecord.pParameterNames) + "|" + Text(oRecord.pDescription) + "|" +
                     std::to_string(oRecord.iDeprecated));
  }
  for (unsigned int i = 0; i < oPackage.GetConstantCount(); ++i) {
    ScriptAPIConstant const& oRecord = *oPackage.GetConstantAt(i);
    float fValue;
    // The value's bits are copied and read as a float whatever the type number says.
    std::memcpy(&fValue, &oRecord.oValue.iBits, sizeof fValue);
    char aValue[32];
    // Six significant digits: 0.0174532924 is written as 0.0174533.
    std::snprintf(aValue, sizeof aValue, "%g", static_cast<double>(fValue));
    aLines.push_back("constant " + Text(oRecord.pName) + "|" + std::to_string(oRecord.iType) + "|" + aValue + "|" +
                     std::to_string(oRecord.iDeprecated));
  }
  return aLines;
}

inline std::vector<std::string> Golden(std::string const& sPackage) {
  std::ifstream oIn(std::string(VOX_SCRIPTING_TEST_DIR) + "/Golden/" + sPackage + ".txt");
  std::vector<std::string> aLines;
  for (std::string sLine; std::getline(oIn, sLine);) {
    // Blank lines and lines starting with # are left out, so a golden file can carry notes.
    if (!sLine.empty() && sLine[0] != '#') aLines.push_back(sLine);
  }
  return aLines;
}

}  // namespace Veldra::EngineCore::GoldenRecords
