// The native callbacks of the `log` package, called through the harness plug-in's table in a running
// game: lines joined from mixed values, a lone text kept whole, a long line cut to the formatter's
// buffer, a handle that names nothing skipped, and an object shown by its editor name when it has one.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HighLevel/AI/Handle.h"
#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scripting/NativeRowsGame.h"

namespace Veldra::EngineCore {

// Gives an object the edition data the editor gives every object.
class ObjectTestAccess {
public:
  static bool CreateEditionData(Object& oObject) { return oObject.CreateEditionData(); }
};

}  // namespace Veldra::EngineCore

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AINativeAPI_LogTest = NativeRowsGame;

TEST_F(AINativeAPI_LogTest, LogLinesJoinTheirValuesAndStayInsideTheBuffer) {
  ASSERT_NO_FATAL_FAILURE(Play(ModelRecipe(ModelRecipe::Handlers{{"onInit", "NativeLevel.lua"}})));
  Object* pObject = AddRuntimeObject();
  GamePlayer* pUser = pGame->GetCurrentPlayer();
  char aID[16], aUser[32];
  std::snprintf(aID, sizeof aID, "%#.8x", pObject->GetID());
  std::snprintf(aUser, sizeof aUser, "%p", static_cast<void*>(pUser));
  std::string const sLone(3000, 'q');
  std::string const x(600, 'x'), y(600, 'y'), z(600, 'z'), w(600, 'w');
  EXPECT_EQ(Rows("log.message | 1, \"a\", true, nil | |\n"
                 "log.message | 1.5 | |\n"
                 "log.message | \"" + sLone + "\" | |\n"
                 "log.warning | \"" + x + "\", \"" + y + "\", \"" + z + "\", \"" + w + "\", 7 | |\n"
                 "log.error | \"<\", h999, $o, $u, \">\" | |\n"
                 "log.message | | |\n",
                 {{"o", H(Handle::kKindObject, pObject)}, {"u", H(Handle::kKindUser, pUser)}}),
            "");
  using KernelTesting::CountOf;
  EXPECT_EQ(CountOf(KernelTesting::gMessages, "5:1atruenil"), 1) << Report();
  EXPECT_EQ(CountOf(KernelTesting::gMessages, "5:1.5"), 1) << Report();
  EXPECT_EQ(CountOf(KernelTesting::gMessages, "5:" + sLone), 1) << "a lone text is logged whole";
  EXPECT_EQ(CountOf(KernelTesting::gMessages, "5:"), 1) << "no value logs an empty line";
  // Each text gives 512 characters; the line stops at 2,047 of them.
  std::string const sCut = x.substr(0, 512) + y.substr(0, 512) + z.substr(0, 512) + w.substr(0, 511);
  EXPECT_EQ(CountOf(KernelTesting::gWarnings, "5:" + sCut), 1);
  // The handle that names no entry adds nothing.
  EXPECT_EQ(CountOf(gErrors, std::string("5:<") + aID + aUser + ">"), 1) << Report();

  // With edition data, as the editor gives every object, the editor name stands for the object, whole
  // even past the 512 characters of a text.
  Object* pNamed = AddRuntimeObject();
  ASSERT_TRUE(ObjectTestAccess::CreateEditionData(*pNamed));
  std::string const sName(600, 'n');
  pNamed->GetEditionData()->SetName(String(sName.c_str()));
  EXPECT_EQ(Rows("log.message | \"[\", $n, \"]\" | |\n", {{"n", H(Handle::kKindObject, pNamed)}}), "");
  EXPECT_EQ(CountOf(KernelTesting::gMessages, "5:[" + sName + "]"), 1) << Report();
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
