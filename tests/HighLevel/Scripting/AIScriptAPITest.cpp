// The registry of script packages: the 35 packages in their order, and the records of the built
// packages equal to their golden lists (Golden/<package>.txt).

#include "HighLevel/Scripting/AIScriptAPI.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Scripting/AI/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/Camera/AIScriptAPI_Camera.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {
namespace {

// Checks the registry of script packages from three sides: the names and order it lists, what its
// documentation calls leave behind, and the records of fourteen named packages. Each test builds
// its own AIScriptAPI and walks it with GetPackageCount and GetPackageAt, while the packages
// themselves are static objects such as AIScriptAPI_AI::oThePackage. The last test finds a package
// by name in the registry, then compares what Records reads from it with what Golden gives for
// that name.
TEST(AIScriptAPITest, ListsThe35PackagesAlphabeticallyWithCameraBeforeCache) {
  AIScriptAPI oAPI;
  std::vector<std::string> aNames;
  for (unsigned int i = 0; i < oAPI.GetPackageCount(); ++i) aNames.push_back(oAPI.GetPackageAt(i)->GetName());
  // The vectors are compared element by element, so a package that moves, is missing or appears
  // twice fails as surely as a wrong name.
  std::vector<std::string> const aExpected = {
      "ai",     "animation", "application", "camera",  "cache",     "debug",   "dynamics", "group",  "hashtable",
      "hud",    "input",     "light",       "log",     "math",      "mesh",    "microphone", "music", "navigation",
      "network", "object",   "pixelmap",    "projector", "scene",   "sensor",  "server",   "session", "sfx",
      "shape",  "sound",     "string",      "system",  "table",     "user",    "video",    "xml"};
  EXPECT_EQ(aNames, aExpected);
  // A package already listed is not listed again.
  EXPECT_FALSE(oAPI.RegisterPackage(&AIScriptAPI_Camera::oThePackage));
  EXPECT_EQ(oAPI.GetPackageCount(), 35u);
  // Compares addresses: the registry hands out the static package object itself, not a copy.
  EXPECT_EQ(oAPI.GetPackageAt(0), &AIScriptAPI_AI::oThePackage);
}

// Documentation is not built: the registry answers true and the packages write nothing, and neither
// changes the list.
TEST(AIScriptAPITest, DocumentationBuildsNothing) {
  AIScriptAPI oAPI;
  EXPECT_TRUE(oAPI.BuildHTMLDocumentation(String("Docs/"), String("index.html")));
  // Starts with text so that a package which clears, replaces or appends to the page is noticed.
  String sPage("kept");
  for (unsigned int i = 0; i < oAPI.GetPackageCount(); ++i) oAPI.GetPackageAt(i)->BuildHTMLDocumentation(sPage);
  EXPECT_EQ(sPage, "kept");
  EXPECT_EQ(oAPI.GetPackageCount(), 35u);
}

using GoldenRecords::Golden;
using GoldenRecords::Records;

TEST(AIScriptAPITest, TheBuiltPackagesRegisterExactlyTheirGoldenRecords) {
  AIScriptAPI oAPI;
  for (char const* pName : {"ai", "animation", "application", "dynamics", "log", "object", "sound", "music", "math", "string", "table",
                            "hashtable", "debug", "group"}) {
    ScriptAPIPackage const* pPackage = nullptr;
    for (unsigned int i = 0; i < oAPI.GetPackageCount(); ++i) {
      // The std::string makes this a comparison of characters; two char pointers would compare
      // addresses.
      if (std::string(oAPI.GetPackageAt(i)->GetName()) == pName) pPackage = oAPI.GetPackageAt(i);
    }
    // Must be fatal, because the package is dereferenced below.
    ASSERT_NE(pPackage, nullptr) << pName;
    std::vector<std::string> const aGolden = Golden(pName);
    // An empty golden list would equal a package without records, and the comparison below would
    // then pass without checking anything.
    EXPECT_FALSE(aGolden.empty()) << pName;
    EXPECT_EQ(Records(*pPackage), aGolden) << pName;
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
