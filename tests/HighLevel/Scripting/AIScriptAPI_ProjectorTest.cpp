// The `projector` package in a running game: its records, its defaults for handles that name
// nothing, and its bindings on runtime projector objects with a texture and a movie to project.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "HighLevel/Object/ObjectProjectorAttributes.h"
#include "HighLevel/Scripting/AIScriptAPI_Projector.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_ProjectorTest = ScriptGameTest;

// The package's records in the golden files' form.
std::vector<std::string> Records(ScriptAPIPackage const& oPackage) {
  std::vector<std::string> aLines;
  for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) {
    ScriptAPIFunction const& r = *oPackage.GetFunctionAt(i);
    // Not fatal, so one record without a function is reported by name and the rest are still
    // listed.
    EXPECT_NE(r.pFunction, nullptr) << r.pName;
    aLines.push_back(std::string("function ") + r.pName + "|" + r.pResultNames + "|" + r.pParameterNames + "|" +
                     r.pDescription + "|" + std::to_string(r.iDeprecated));
  }
  for (unsigned int i = 0; i < oPackage.GetConstantCount(); ++i) {
    ScriptAPIConstant const& r = *oPackage.GetConstantAt(i);
    float fValue;
    // Copies the stored bits into a float whatever iType says, so each constant is printed as a
    // number; memcpy avoids reading the field through a pointer of another type.
    std::memcpy(&fValue, &r.oValue.iBits, sizeof fValue);
    char aValue[32];
    // %g drops trailing zeros: 1.0f becomes "1" and 0.5f becomes "0.5", and the golden lines must
    // be written the same way.
    std::snprintf(aValue, sizeof aValue, "%g", static_cast<double>(fValue));
    aLines.push_back(std::string("constant ") + r.pName + "|" + std::to_string(r.iType) + "|" + aValue + "|" +
                     std::to_string(r.iDeprecated));
  }
  return aLines;
}

std::vector<std::string> Golden(char const* pPackage) {
  // A file that can't be opened gives an empty list rather than an error; the comparison with the
  // package's records then fails.
  std::ifstream oIn(std::string(VOX_SCRIPTING_TEST_DIR) + "/Golden/" + pPackage + ".txt");
  std::vector<std::string> aGolden;
  for (std::string sLine; std::getline(oIn, sLine);) {
    // Blank lines and lines starting with # are left out, so a golden file can carry remarks. The
    // order of the remaining lines counts.
    if (!sLine.empty() && sLine[0] != '#') aGolden.push_back(sLine);
  }
  return aGolden;
}

TEST(AIScriptAPI_ProjectorRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(Records(AIScriptAPI_Projector::oThePackage), Golden("projector"));
  // The counts are stated apart from the golden file, so a record dropped from both the package
  // and the file is still noticed.
  EXPECT_EQ(AIScriptAPI_Projector::oThePackage.GetFunctionCount(), 14u);
  EXPECT_EQ(AIScriptAPI_Projector::oThePackage.GetConstantCount(), 5u);
}

TEST_F(AIScriptAPI_ProjectorTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNothing) {
  RunScripts({{{"onInit", "ProjectorDefaults.lua"}}, {}}, 1);
  // Needed beside the empty failure list, which a script that never ran would leave as well.
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_ProjectorTest, ColourFieldOfViewClipsAndMapsOfProjectors) {
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "ProjectorPackage.lua"}}, {}}));
  ASSERT_NO_FATAL_FAILURE(Open());
  ResourceFactory* pFactory = oKernel.GetResourceFactory();
  // Both resources are made before the game starts and before the frame runs, so the script can
  // find them by name.
  Resource* pSlide = pFactory->CreatePersistantResource(Resource::kTypeTexture, "Slide");
  auto* pClip = static_cast<MOVMovie*>(pFactory->CreatePersistantResource(Resource::kTypeMovie, "Clip"));
  ASSERT_TRUE(pSlide && pClip);
  ASSERT_NO_FATAL_FAILURE(Start());
  Object* pProjector = AddRuntimeObject();
  // The object between the two projectors gets no projector attributes, so the scene also holds a
  // runtime object that isn't a projector.
  AddRuntimeObject();
  Object* pOther = AddRuntimeObject();
  // Both calls are checked, since the attributes are dereferenced after the frame.
  for (Object* p : {pProjector, pOther}) ASSERT_TRUE(p->CreateProjectorAttributes() && p->GetProjectorAttributes());
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();

  ObjectProjectorAttributes const* p = pProjector->GetProjectorAttributes();
  EXPECT_EQ(p->GetMapType(), ObjectProjectorAttributes::kMapTexture);
  // The cast brings the texture to the same base type as pSlide, so the two pointers can be
  // compared.
  EXPECT_EQ(static_cast<Resource*>(p->GetMapAsTexture()), pSlide);
  // pauseMapMovie stopped the movie: paused, and rewound at its next frame.
  EXPECT_TRUE(pClip->IsPaused());
  EXPECT_TRUE(pClip->IsStopped());
  // The second projector ends the frame with map type 0 and no map, so what was set on the first
  // did not reach it.
  EXPECT_EQ(pOther->GetProjectorAttributes()->GetMapType(), 0);
  EXPECT_EQ(pOther->GetProjectorAttributes()->GetMapAsUnknown(), nullptr);
  // Gives back the test's own references, only after the last check that reads the clip or
  // compares the texture.
  pClip->Release();
  pSlide->Release();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
