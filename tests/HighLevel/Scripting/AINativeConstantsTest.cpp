// The SDK's constant tables: one per package with script constants, each entry a number equal to
// the script constant of the same name, deprecated constants left out.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <map>
#include <string>

#include "HighLevel/Scripting/AIScriptAPI.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore {
namespace {

TEST(AINativeConstantsTest, NineteenTablesOfNumbers) {
  std::map<std::string, unsigned int> const aCounts = {
      {"animation", 5}, {"application", 36}, {"cache", 3},   {"dynamics", 6},   {"hud", 152},  {"input", 99},   {"light", 2},
      {"math", 3},      {"mesh", 3},         {"network", 6}, {"object", 24},    {"pixelmap", 8}, {"projector", 5}, {"scene", 11},
      {"sensor", 2},    {"server", 3},       {"session", 3}, {"shape", 10},     {"system", 57},
  };
  std::map<std::string, unsigned int> aSeen;
  for (VoxX::AIConstantTable const& oTable : VoxX::kAIConstantTables) {
    aSeen[oTable.pPackage] = oTable.iCount;
    for (unsigned int i = 0; i < oTable.iCount; ++i) {
      EXPECT_EQ(oTable.pEntries[i].iType, VoxX::AIVariable::kTypeNumber) << oTable.pNames[i];
      EXPECT_EQ(std::strncmp(oTable.pNames[i], "k", 1), 0) << oTable.pNames[i];
    }
  }
  EXPECT_EQ(aSeen, aCounts);
  EXPECT_EQ(VoxX::math::kInfinity.oValue.fNumber, FLT_MAX);
  EXPECT_EQ(VoxX::math::kPi.oValue.fNumber, 3.1415927f);
  EXPECT_EQ(VoxX::math::kEpsilon.oValue.fNumber, 0.000001f);
  EXPECT_EQ(VoxX::object::kTypeShape.oValue.fNumber, 16.0f);
  EXPECT_EQ(VoxX::hud::kCursorShapeIBeam.oValue.fNumber, 7.0f);
  EXPECT_EQ(VoxX::object::kControllerTypeAny.oValue.fNumber, 0.0f);
}

// Each table holds its script package's constants, without the deprecated ones, each with the value
// of the script constant of its name; checked for every package whose script constants are built.
TEST(AINativeConstantsTest, EachEntryEqualsTheScriptConstantOfItsName) {
  AIScriptAPI oAPI;
  unsigned int iCompared = 0;
  for (VoxX::AIConstantTable const& oTable : VoxX::kAIConstantTables) {
    ScriptAPIPackage const* pPackage = nullptr;
    for (unsigned int p = 0; p < oAPI.GetPackageCount(); ++p) {
      if (std::strcmp(oAPI.GetPackageAt(p)->GetName(), oTable.pPackage) == 0) pPackage = oAPI.GetPackageAt(p);
    }
    ASSERT_NE(pPackage, nullptr) << oTable.pPackage;
    if (pPackage->GetConstantCount() == 0) continue;  // a package without constants
    std::map<std::string, float> aScript;
    for (unsigned int c = 0; c < pPackage->GetConstantCount(); ++c) {
      ScriptAPIConstant const* pConstant = pPackage->GetConstantAt(c);
      if (pConstant->iDeprecated) continue;
      ASSERT_EQ(pConstant->iType, ScriptAPIConstant::kTypeNumber) << pConstant->pName;
      float fScript;
      std::memcpy(&fScript, &pConstant->oValue.iBits, sizeof fScript);
      aScript[pConstant->pName] = fScript;
    }
    std::map<std::string, float> aNative;
    for (unsigned int i = 0; i < oTable.iCount; ++i) aNative[oTable.pNames[i]] = oTable.pEntries[i].oValue.fNumber;
    EXPECT_EQ(aNative, aScript) << oTable.pPackage;
    ++iCompared;
  }
  EXPECT_GE(iCompared, 2u);  // application and object at least
}

}  // namespace
}  // namespace Veldra::EngineCore
