// The game's test script: the list's limits and its section body (the game file's tests show it in
// place).

#include "EditionLevel/GameEditionData.h"

#include "LowLevel/Core/File.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

class GameEditionDataTest : public Testing::MemoryBaselineTest {};

// The section keeps the count in a byte: a 256th command would come back as none at all.
TEST_F(GameEditionDataTest, The256thCommandIsRefusedAndTheListLeftAsItWas) {
  GameEditionData oScript;
  for (unsigned int i = 0; i < 255; ++i) ASSERT_TRUE(oScript.AddTestScriptCommand(String(int(i))));
  EXPECT_FALSE(oScript.AddTestScriptCommand("one more"));
  EXPECT_FALSE(oScript.InsertTestScriptCommandAt(0, "one more"));
  ASSERT_EQ(oScript.GetTestScriptCommandCount(), 255u);
  EXPECT_EQ(oScript.GetTestScriptCommandAt(0), "0");
  EXPECT_EQ(oScript.GetTestScriptCommandAt(254), "254");

  oScript.RemoveTestScriptCommandAt(0);
  EXPECT_TRUE(oScript.InsertTestScriptCommandAt(0, "first"));
  EXPECT_EQ(oScript.GetTestScriptCommandAt(0), "first");
}

TEST_F(GameEditionDataTest, CommandsAreInsertedAndRemovedInPlace) {
  GameEditionData oScript;
  EXPECT_FALSE(oScript.HasTestScript());
  EXPECT_FALSE(oScript.InsertTestScriptCommandAt(1, "past the end"));
  ASSERT_TRUE(oScript.AddTestScriptCommand("b"));
  ASSERT_TRUE(oScript.InsertTestScriptCommandAt(0, "a"));
  ASSERT_TRUE(oScript.InsertTestScriptCommandAt(2, "c"));
  oScript.RemoveTestScriptCommandAt(7);
  ASSERT_EQ(oScript.GetTestScriptCommandCount(), 3u);
  EXPECT_EQ(oScript.GetTestScriptCommandAt(0), "a");
  EXPECT_EQ(oScript.GetTestScriptCommandAt(2), "c");
  oScript.RemoveTestScriptCommandAt(1);
  EXPECT_EQ(oScript.GetTestScriptCommandAt(1), "c");
  oScript.RemoveAllTestScriptCommands();
  EXPECT_FALSE(oScript.HasTestScript());
}

// A body read into a list that holds commands already replaces them.
TEST_F(GameEditionDataTest, LoadingReplacesTheCommandsHeld) {
  GameEditionData oScript;
  ASSERT_TRUE(oScript.AddTestScriptCommand("old"));
  File oFile;
  GameEditionData oSaved;
  ASSERT_TRUE(oSaved.AddTestScriptCommand("new"));
  ASSERT_TRUE(oSaved.Save(oFile));
  oFile.Goto(0);
  ASSERT_TRUE(oScript.Load(oFile));
  ASSERT_EQ(oScript.GetTestScriptCommandCount(), 1u);
  EXPECT_EQ(oScript.GetTestScriptCommandAt(0), "new");
}

}  // namespace
}  // namespace Veldra::EngineCore
