// The registry of script packages: the 35 packages in their order, and the records of the built
// packages equal to their golden lists (Golden/<package>.txt).

#include "HighLevel/Scripting/AIScriptAPI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/Scripting/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/AIScriptAPI_Camera.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {
namespace {

TEST(AIScriptAPITest, ListsThe35PackagesAlphabeticallyWithCameraBeforeCache) {
  AIScriptAPI oAPI;
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < oAPI.GetPackageCount(); ++i) aNames.push_back(oAPI.GetPackageAt(i)->GetName());
  std::vector<std::string> const aExpected = {
      "ai",     "animation", "application", "camera",  "cache",     "debug",   "dynamics", "group",  "hashtable",
      "hud",    "input",     "light",       "log",     "math",      "mesh",    "microphone", "music", "navigation",
      "network", "object",   "pixelmap",    "projector", "scene",   "sensor",  "server",   "session", "sfx",
      "shape",  "sound",     "string",      "system",  "table",     "user",    "video",    "xml"};
  EXPECT_EQ(aNames, aExpected);
  // A package already listed is not listed again.
  EXPECT_FALSE(oAPI.RegisterPackage(&AIScriptAPI_Camera::oThePackage));
  EXPECT_EQ(oAPI.GetPackageCount(), 35u);
  EXPECT_EQ(oAPI.GetPackageAt(0), &AIScriptAPI_AI::oThePackage);
}

std::string Text(char const* p) { return p ? p : "(null)"; }

// The package's records in the golden files' form.
std::vector<std::string> Records(ScriptAPIPackage const& oPackage) {
  std::vector<std::string> aLines;
  for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) {
    ScriptAPIFunction const& oRecord = *oPackage.GetFunctionAt(i);
    EXPECT_NE(oRecord.pFunction, nullptr) << oRecord.pName;
    aLines.push_back("function " + Text(oRecord.pName) + "|" + Text(oRecord.pResultNames) + "|" +
                     Text(oRecord.pParameterNames) + "|" + Text(oRecord.pDescription) + "|" +
                     std::to_string(oRecord.iDeprecated));
  }
  for (unsigned int i = 0; i < oPackage.GetConstantCount(); ++i) {
    ScriptAPIConstant const& oRecord = *oPackage.GetConstantAt(i);
    float fValue;
    std::memcpy(&fValue, &oRecord.oValue.iBits, sizeof fValue);
    char aValue[32];
    std::snprintf(aValue, sizeof aValue, "%g", static_cast<double>(fValue));
    aLines.push_back("constant " + Text(oRecord.pName) + "|" + std::to_string(oRecord.iType) + "|" + aValue + "|" +
                     std::to_string(oRecord.iDeprecated));
  }
  return aLines;
}

std::vector<std::string> Golden(std::string const& sPackage) {
  std::ifstream oIn(std::string(VOX_SCRIPTING_TEST_DIR) + "/Golden/" + sPackage + ".txt");
  std::vector<std::string> aLines;
  for (std::string sLine; std::getline(oIn, sLine);) {
    if (!sLine.empty() && sLine[0] != '#') aLines.push_back(sLine);
  }
  return aLines;
}

TEST(AIScriptAPITest, TheBuiltPackagesRegisterExactlyTheirGoldenRecords) {
  AIScriptAPI oAPI;
  for (char const* pName : {"ai", "animation", "application", "dynamics", "log", "object", "sound", "music", "math", "string", "table",
                            "hashtable", "debug", "group"}) {
    ScriptAPIPackage const* pPackage = nullptr;
    for (unsigned int i = 0; i < oAPI.GetPackageCount(); ++i) {
      if (std::string(oAPI.GetPackageAt(i)->GetName()) == pName) pPackage = oAPI.GetPackageAt(i);
    }
    ASSERT_NE(pPackage, nullptr) << pName;
    std::vector<std::string> const aGolden = Golden(pName);
    EXPECT_FALSE(aGolden.empty()) << pName;
    EXPECT_EQ(Records(*pPackage), aGolden) << pName;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
