// The `xml` package in a running game: its records, its defaults for handles that name nothing, the
// tree of a parsed document (reading, writing as text, insertion places, copies between documents,
// handles of destroyed nodes, the depth bound), and the exchange of documents through a cache the
// test plays.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "HighLevel/AI/AIVariable.h"
#include "HighLevel/Scripting/GoldenRecords.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Scripting/XML/AIScriptAPI_XML.h"
#include "LowLevel/Core/Buffer.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using AIScriptAPI_XMLTest = ScriptGameTest;

// Runs Lua handlers in a game whose model has two XML variables, xDoc and xOther, and judges them
// from outside: the done count must be one, and the lists of failures and errors empty. All three
// are needed, since a script that stops early may leave both lists empty. The exchange test goes
// further and hooks the cache functions below into the kernel before the first frame; they share
// gCache and log their calls in order, so the test can compare the whole conversation.
ModelRecipe::Variables const kDocuments = {{"xDoc", AIVariable::kTypeXML}, {"xOther", AIVariable::kTypeXML}};

// Needs no game, hence the plain TEST: the package's own table is compared with the stored
// records.
TEST(AIScriptAPI_XMLRecordsTest, TheRecordsAreTheGoldenOnes) {
  EXPECT_EQ(GoldenRecords::Records(AIScriptAPI_XML::oThePackage), GoldenRecords::Golden("xml"));
}

TEST_F(AIScriptAPI_XMLTest, EveryRecordAnswersItsDefaultsForAHandleThatNamesNothing) {
  RunScripts({{{"onInit", "XMLDefaults.lua"}}, kDocuments}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_XMLTest, TheTreeIsReadWrittenAndChangedAndHandlesOfDestroyedNodesNameNothing) {
  // The expected layout: a line break before each element and before the closing tag of one with
  // child elements, one tab per level, a space after the last attribute, and &, < and " escaped.
  // An element without content closes itself, as c1 does, and a text stays on its element's line,
  // as in c2. It is set before the run because the handler runs on init.
  gValues["golden"] =
      "\r\n<root a=\"1&amp;2\" b=\"q&quot;\" >"
      "\r\n\t<c1/>"
      "\r\n\t<c2>x &lt; y</c2>"
      "\r\n\t<c3>"
      "\r\n\t\t<d/>"
      "\r\n\t</c3>"
      "\r\n</root>";
  RunScripts({{{"onInit", "XMLTree.lua"}}, kDocuments}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
}

TEST_F(AIScriptAPI_XMLTest, TreesBuiltOrReadByScriptsStopAtTheDepthBound) {
  RunScripts({{{"onInit", "XMLDepth.lua"}}, kDocuments}, 1);
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  std::vector<std::string> aRefusals;
  // Other warnings are passed over, but the refusals are compared whole and in order: three
  // additions, then one text. They are warnings, not script errors, which is why gErrors stays
  // empty.
  for (std::string const& sWarning : KernelTesting::gWarnings) {
    if (sWarning.find("deeper than 256 levels") != std::string::npos) aRefusals.push_back(sWarning);
  }
  EXPECT_EQ(aRefusals, (std::vector<std::string>{"0:XML node not added: the tree would be deeper than 256 levels",
                                                 "0:XML node not added: the tree would be deeper than 256 levels",
                                                 "0:XML node not added: the tree would be deeper than 256 levels",
                                                 "0:XML text refused: it nests deeper than 256 levels"}));
}

// The host's cache as the test plays it: files are kept by name, an empty file made for a receive is
// answered at once with the next reply text, written where the file layer finds it.
struct FakeCache {
  std::string sRunFolder;
  // Used up from the front, one for each file created empty.
  std::vector<std::string> aReplies;
  // Keyed by path, so a file created again replaces its content instead of adding an entry.
  std::map<std::string, std::string> oFiles;
  std::vector<std::string> aCalls;
};
FakeCache* gCache = nullptr;

bool CreateFile(String const& sPath, Buffer const& oData, void*) {
  std::string sData(reinterpret_cast<char const*>(oData.GetDataAt(0)), oData.GetDataSize());
  // Files created with content take no reply, so a send in between does not shift which receive
  // gets which. With no reply left, the file stays empty.
  if (oData.GetDataSize() == 0 && !gCache->aReplies.empty()) {
    sData = gCache->aReplies.front();
    gCache->aReplies.erase(gCache->aReplies.begin());
  }
  gCache->oFiles[sPath.GetBuffer()] = sData;
  std::ofstream(gCache->sRunFolder + "/" + sPath.GetBuffer(), std::ios::binary) << sData;
  gCache->aCalls.push_back(std::string("create ") + sPath.GetBuffer());
  return true;
}

// Logs the content held under the path instead of the path, so the test sees the text that would
// leave.
bool SendFile(String const& sPath, String const& sURI, void*) {
  gCache->aCalls.push_back(std::string("send ") + sURI.GetBuffer() + " " + gCache->oFiles[sPath.GetBuffer()]);
  return true;
}

void AddFile(String const&, String const& sURI, String const& sHeader, bool bStream, void*) {
  gCache->aCalls.push_back(std::string("add ") + sURI.GetBuffer() + " [" + sHeader.GetBuffer() + "] " +
                           (bStream ? "stream" : "whole"));
}

// count() adds no entry, whereas operator[] would: merely asking would then turn a missing file
// into an arrived one and upset the number of files checked at the end.
float Status(String const& sPath, void*) { return gCache->oFiles.count(sPath.GetBuffer()) ? 1.0f : -1.0f; }

TEST_F(AIScriptAPI_XMLTest, DocumentsGoAndComeThroughTheCacheAndABrokenReplyGivesMinus3) {
  // Author, Open and RunFrames are called one by one because the callbacks have to be hooked
  // between opening the game and the first frame, which runs the script.
  ASSERT_NO_FATAL_FAILURE(Author({{{"onInit", "XMLExchange.lua"}}, kDocuments}));
  ASSERT_NO_FATAL_FAILURE(Open());
  FakeCache oCache;
  oCache.sRunFolder = oTemp.Path("run");
  // In the order of the receives: a well-formed reply, then one whose inner element is never
  // closed.
  oCache.aReplies = {"<reply n=\"2\"/>", "<reply><broken></reply>"};
  gCache = &oCache;
  oTemp.MakeFolder("run/temp");
  oKernel.SetCacheCreateFileCallback(&CreateFile, nullptr);
  oKernel.SetCacheSendFileCallback(&SendFile, nullptr);
  oKernel.SetCacheAddFileCallback(&AddFile, nullptr);
  oKernel.SetCacheGetFileStatusCallback(&Status, nullptr);
  oKernel.SetCacheGetFileSendStatusCallback(&Status, nullptr);
  ASSERT_NO_FATAL_FAILURE(RunFrames(1));
  gCache = nullptr;
  EXPECT_EQ(gDoneCount, 1) << Report();
  EXPECT_TRUE(gFailures.empty()) << Report();
  EXPECT_TRUE(gErrors.empty()) << Report();
  // Each document has a cache file of its own, inside the cache's temp folder.
  ASSERT_EQ(oCache.oFiles.size(), 2u);
  // Skips the seven characters of "create " to leave the path.
  std::string const sFirst = oCache.aCalls.at(0).substr(7);
  // Longer than folder and extension together, so there is a name between them.
  ASSERT_GT(sFirst.size(), std::string("temp/.xml").size()) << sFirst;
  EXPECT_EQ(sFirst.rfind("temp/", 0), 0u) << sFirst;
  EXPECT_EQ(sFirst.substr(sFirst.size() - 4), ".xml") << sFirst;
  // The first document is written and sent, then the same file is created again for its receive.
  // The second document's file name cannot be known beforehand, so entry 4 is taken from the log;
  // that it is another file follows from the two entries in oFiles.
  std::vector<std::string> const aCalls = {
      "create " + sFirst,
      "send http://127.0.0.1:9/post \r\n\r\n<msg to=\"a\" >hi</msg>",
      "create " + sFirst,
      "add http://127.0.0.1:9/get [] whole",
      oCache.aCalls.at(4),
      "add http://127.0.0.1:9/broken [X-Test: 1] whole",
  };
  EXPECT_EQ(oCache.aCalls, aCalls);
  std::vector<std::string> aParseWarnings;
  for (std::string const& sWarning : KernelTesting::gWarnings) {
    if (sWarning.rfind("102:", 0) == 0) aParseWarnings.push_back(sWarning);
  }
  // The parser's own description of what it met.
  ASSERT_EQ(aParseWarnings.size(), 1u) << Report();
  EXPECT_EQ(aParseWarnings[0].rfind("102:Parse XML failed : ", 0), 0u) << Report();
  EXPECT_GT(aParseWarnings[0].size(), std::string("102:Parse XML failed : ").size());
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
