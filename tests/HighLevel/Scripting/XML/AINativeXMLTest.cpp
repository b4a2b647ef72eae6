// The native callbacks of `xml` in a running game, called through the slots of a table the engine
// filled, with handles of the game's table: insertion places, emptying, a branch never copied under
// itself, and the exchange through a cache the test plays, where each document keeps a cache file no
// later document inherits.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "HighLevel/AI/AIStack.h"
#include "HighLevel/AI/Handle.h"
#include "HighLevel/Scripting/NativeCalls.h"
#include "HighLevel/Scripting/ScriptGameTesting.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/Buffer.h"

namespace Veldra::EngineCore::ScriptTesting {
namespace {

using namespace NativeTesting;

// Calls the script callbacks straight from C++, so arguments go in and results come back as lists
// of AIVariable. SetUp brings up a game whose model has no handlers. A test then wraps an
// XMLObject it owns in a temporary handle, walks from the document to its root and on to children
// through the slots, and compares trees by the names of their children. The last test also hooks
// the cache functions near the end into the kernel; they share gCache, which has to be set before
// any of them runs.
class AINativeXMLTest : public ScriptGameTest {
protected:
  // A fatal failure inside a helper only leaves that helper, so each step is wrapped to end SetUp
  // there too. The game is made current last, once pGame exists; the calls in the tests name no
  // game themselves.
  void SetUp() override {
    ScriptGameTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(Author(ModelRecipe::Handlers{}));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Start());
    oKernel.SetCurrentGame(pGame);
  }
  // The handle refers to the caller's object itself and does not own it: one test empties a
  // document through its handle and then reads the change from the XMLObject.
  VoxX::AIVariable NewHandle(unsigned int iKind, void* pItem) {
    return HandleValue(pGame->GetAIStack()->CreateTemporaryHandle(iKind, pItem));
  }
  // Anything but exactly one non-null string gives the marker text, so a comparison with "" passes
  // only when the callback really answered an empty text, not nil or nothing.
  static std::string TextOf(std::vector<VoxX::AIVariable> const& a) {
    return a.size() == 1 && a[0].IsString() && a[0].oValue.pString ? a[0].oValue.pString : "(not one text)";
  }
  std::string NameOf(VoxX::AIVariable const& oElement) { return TextOf(Call(Slot("xml.getElementName"), {oElement})); }
  // The names of the element's children, in order.
  std::string ChildNames(VoxX::AIVariable const& oElement) {
    std::string s;
    // The count comes back as a script number, hence the cast. Each position from 0 is asked anew,
    // so the result shows the tree as it is now, such as "first,c0,c1", or "" for no children.
    float const fCount = Call(Slot("xml.getElementChildCount"), {oElement})[0].oValue.fNumber;
    for (int i = 0; i < static_cast<int>(fCount); ++i) {
      s += (i ? "," : "") + NameOf(Call(Slot("xml.getElementChildAt"), {oElement, Number(static_cast<float>(i))})[0]);
    }
    return s;
  }
};

// Index 0 puts the new child in front; a higher index puts it after the child now at that index.
// With first,c0,c1 the index 2 names c1, so "last" lands behind it.
TEST_F(AINativeXMLTest, InsertionGoesBeforeTheFirstChildOrAfterTheOneNamed) {
  XMLObject oDocument;
  ASSERT_TRUE(oDocument.CreateFromString("<r><c0/><c1/></r>"));
  VoxX::AIVariable const d = NewHandle(Handle::kKindXMLObject, &oDocument);
  VoxX::AIVariable const r = Call(Slot("xml.getRootElement"), {d})[0];
  EXPECT_EQ(NameOf(Call(Slot("xml.insertElementChildAt"), {r, Number(0), Text("first"), Text("")})[0]), "first");
  EXPECT_EQ(ChildNames(r), "first,c0,c1");
  EXPECT_EQ(NameOf(Call(Slot("xml.insertElementChildAt"), {r, Number(2), Text("last"), Text("")})[0]), "last");
  EXPECT_EQ(ChildNames(r), "first,c0,c1,last");
  // The four children hold the indices 0 to 3, so 4 names no child and nothing is added.
  EXPECT_TRUE(Call(Slot("xml.insertElementChildAt"), {r, Number(4), Text("no"), Text("")})[0].IsNil());
  VoxX::AIVariable const c0 = Call(Slot("xml.getElementChildAt"), {r, Number(1)})[0];
  // Even index 0 needs a child to stand before: c0 has none, so the answer is nil and c0 stays
  // empty.
  EXPECT_TRUE(Call(Slot("xml.insertElementChildAt"), {c0, Number(0), Text("no"), Text("")})[0].IsNil());
  EXPECT_EQ(ChildNames(r), "first,c0,c1,last");
  EXPECT_TRUE(Call(Slot("xml.getElementChildAt"), {r, Number(4)})[0].IsNil());
  // An element given by handle, after the index, is placed as a new one is.
  VoxX::AIVariable const c1 = Call(Slot("xml.getElementChildAt"), {r, Number(2)})[0];
  // The original c1 keeps its place and the list grows to five names, so the element given is
  // copied, not moved.
  EXPECT_EQ(NameOf(Call(Slot("xml.insertElementChildElementAt"), {r, Number(0), c1})[0]), "c1");
  EXPECT_EQ(ChildNames(r), "c1,first,c0,c1,last");
}

TEST_F(AINativeXMLTest, ABranchIsNeverCopiedUnderItselfAndEmptyLeavesAnXmlRoot) {
  XMLObject oDocument;
  ASSERT_TRUE(oDocument.CreateFromString("<r><a><b/></a></r>"));
  VoxX::AIVariable const d = NewHandle(Handle::kKindXMLObject, &oDocument);
  VoxX::AIVariable const r = Call(Slot("xml.getRootElement"), {d})[0];
  VoxX::AIVariable const a = Call(Slot("xml.getElementFirstChild"), {r})[0];
  VoxX::AIVariable const b = Call(Slot("xml.getElementFirstChild"), {a})[0];
  // The whole branch is kept as text because ChildNames shows one level only; a partial copy left
  // deeper down by a refused call would show here.
  std::string const sBefore = TextOf(Call(Slot("xml.toString"), {r}));
  // Here b lies two levels below r, so taking r would put the branch inside itself. The next two
  // calls try an element under itself, and the insertion callback with the parent.
  EXPECT_TRUE(Call(Slot("xml.appendElementChildElement"), {b, r})[0].IsNil());
  EXPECT_TRUE(Call(Slot("xml.appendElementChildElement"), {a, a})[0].IsNil());
  EXPECT_TRUE(Call(Slot("xml.insertElementChildElementAt"), {a, Number(0), r})[0].IsNil());
  EXPECT_EQ(TextOf(Call(Slot("xml.toString"), {r})), sBefore);
  // A copy of a branch elsewhere is taken.
  EXPECT_EQ(NameOf(Call(Slot("xml.appendElementChildElement"), {b, Call(Slot("xml.appendElementChild"), {r, Text("s"), Text("")})[0]})[0]), "s");
  EXPECT_EQ(ChildNames(b), "s");

  Call(Slot("xml.empty"), {d});
  // The root is asked for again because r named an element of the tree that was just emptied.
  VoxX::AIVariable const x = Call(Slot("xml.getRootElement"), {d})[0];
  EXPECT_EQ(NameOf(x), "xml");
  // Counted on the XMLObject itself, so a node left beside the new root would be seen even though
  // no handle leads to it.
  EXPECT_EQ(oDocument.GetDocument().GetChildCount(), 1u);
  EXPECT_EQ(ChildNames(x), "");
  // The root does sit in the document, but the document is not handed out as a parent element.
  EXPECT_TRUE(Call(Slot("xml.getElementParent"), {x})[0].IsNil());
}

TEST_F(AINativeXMLTest, NamesValuesAttributesAndSiblingsAreReadAndEditedAndRemovedNodesLoseTheirHandles) {
  XMLObject oDocument;
  // Two children are named "a" with "b" between them. Once the first is renamed, a search for "a"
  // starting from it has to pass over b to reach the other.
  ASSERT_TRUE(oDocument.CreateFromString("<r><a x=\"1\" y=\"2\">v</a><b/><a/></r>"));
  VoxX::AIVariable const d = NewHandle(Handle::kKindXMLObject, &oDocument);
  VoxX::AIVariable const r = Call(Slot("xml.getRootElement"), {d})[0];
  VoxX::AIVariable const a = Call(Slot("xml.getElementFirstChildWithName"), {r, Text("a")})[0];
  EXPECT_EQ(TextOf(Call(Slot("xml.getElementValue"), {a})), "v");
  Call(Slot("xml.setElementValue"), {a, Text("w")});
  Call(Slot("xml.setElementName"), {a, Text("e")});
  EXPECT_EQ(NameOf(a), "e");
  EXPECT_EQ(TextOf(Call(Slot("xml.getElementValue"), {a})), "w");
  // A nil name matches whatever comes first, here the renamed element.
  EXPECT_EQ(NameOf(Call(Slot("xml.getElementFirstChildWithName"), {r, Nil()})[0]), "e");
  EXPECT_TRUE(Call(Slot("xml.getElementFirstChildWithName"), {r, Text("zz")})[0].IsNil());
  EXPECT_EQ(NameOf(Call(Slot("xml.getElementNextSibling"), {a})[0]), "b");
  VoxX::AIVariable const a2 = Call(Slot("xml.getElementNextSiblingWithName"), {a, Text("a")})[0];
  EXPECT_EQ(NameOf(Call(Slot("xml.getElementParent"), {a2})[0]), "r");

  // Attributes.
  EXPECT_EQ(Call(Slot("xml.getElementAttributeCount"), {a})[0].oValue.fNumber, 2.0f);
  EXPECT_EQ(TextOf(Call(Slot("xml.getAttributeName"), {Call(Slot("xml.getElementAttributeAt"), {a, Number(1)})[0]})), "y");
  VoxX::AIVariable const x = Call(Slot("xml.getElementAttributeWithName"), {a, Text("x")})[0];
  EXPECT_EQ(TextOf(Call(Slot("xml.getAttributeValue"), {x})), "1");
  // The attributes go from x=1, y=2 to z=9, y=2 and, with the appended one, z, y, n. Index 1 then
  // removes y and the handle removes n, which leaves z alone.
  Call(Slot("xml.setAttributeValue"), {x, Text("9")});
  Call(Slot("xml.setAttributeName"), {x, Text("z")});
  VoxX::AIVariable const n = Call(Slot("xml.appendElementAttribute"), {a, Text("n"), Text("3")})[0];
  Call(Slot("xml.removeElementAttributeAt"), {a, Number(1)});
  Call(Slot("xml.removeElementAttribute"), {a, n});
  EXPECT_EQ(Call(Slot("xml.getElementAttributeCount"), {a})[0].oValue.fNumber, 1.0f);
  EXPECT_EQ(TextOf(Call(Slot("xml.getAttributeName"), {n})), "");  // gone with its attribute
  EXPECT_NE(TextOf(Call(Slot("xml.toString"), {a})).find("<e z=\"9\""), std::string::npos) << TextOf(Call(Slot("xml.toString"), {a}));

  // Removals, by handle and by position.
  VoxX::AIVariable const b = Call(Slot("xml.getElementChildAt"), {r, Number(1)})[0];
  // The children are e, b, a. Removing b shifts the last one to index 1, so the later removal at
  // index 0 takes e, the element that the handle a still names.
  Call(Slot("xml.removeElementChild"), {r, b});
  EXPECT_EQ(ChildNames(r), "e,a");
  EXPECT_EQ(NameOf(b), "");
  Call(Slot("xml.removeElementChildAt"), {r, Number(0)});
  EXPECT_EQ(ChildNames(r), "a");
  EXPECT_EQ(NameOf(a), "");
  // This attribute was never removed itself; it went with its element, and its handle answers an
  // empty text all the same.
  EXPECT_EQ(TextOf(Call(Slot("xml.getAttributeValue"), {x})), "");

  // The document already held a tree: the new text replaces it, and the same document handle goes
  // on working.
  EXPECT_TRUE(Call(Slot("xml.createFromString"), {d, Text("<q/>")})[0].oValue.bBoolean);
  EXPECT_EQ(NameOf(Call(Slot("xml.getRootElement"), {d})[0]), "q");
  EXPECT_FALSE(Call(Slot("xml.createFromString"), {HandleValue(0), Text("<q/>")})[0].oValue.bBoolean);
}

// The host's cache as the test plays it: an empty file made for a receive is answered at once with
// the reply text, written where the file layer finds it.
struct FakeCache {
  // The callbacks get relative paths, which are joined to the run folder. The reply text is the
  // content given to files created empty.
  std::string sRunFolder, sReply;
  // Logs in call order: created paths, then "address path" for each send, then "address|header"
  // for each receive.
  std::vector<std::string> aCreated, aSent, aAdded;
};
// The callbacks are plain functions registered with a null user pointer, so they reach the test's
// cache through this.
FakeCache* gCache = nullptr;

// Data that is not empty, as for a document being sent, is written unchanged; empty data is
// replaced by the reply.
bool CreateFile(String const& sPath, Buffer const& oData, void*) {
  std::string sData(reinterpret_cast<char const*>(oData.GetDataAt(0)), oData.GetDataSize());
  if (sData.empty()) sData = gCache->sReply;
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the callback returns. Binary mode keeps line ends as given.
  std::ofstream(gCache->sRunFolder + "/" + sPath.GetBuffer(), std::ios::binary) << sData;
  gCache->aCreated.push_back(sPath.GetBuffer());
  return true;
}
bool SendFile(String const& sPath, String const& sURI, void*) {
  gCache->aSent.push_back(std::string(sURI.GetBuffer()) + " " + sPath.GetBuffer());
  return true;
}
// A String may have a null buffer, from which a std::string must not be built, so it is logged as
// an empty text.
void AddFile(String const&, String const& sURI, String const& sHeader, bool, void*) {
  gCache->aAdded.push_back(std::string(sURI.GetBuffer() ? sURI.GetBuffer() : "") + "|" +
                           (sHeader.GetBuffer() ? sHeader.GetBuffer() : ""));
}
// Serves both the receive and the send status: 1 once a path was created, -1 for any other, so a
// transfer counts as finished as soon as its file exists.
float Status(String const& sPath, void*) {
  for (std::string const& sName : gCache->aCreated) {
    if (sName == sPath.GetBuffer()) return 1.0f;
  }
  return -1.0f;
}

// The reply closes "reply" while "broken" is still open. The cache reports the file as arrived, so
// the -3 can come only from parsing it.
TEST_F(AINativeXMLTest, AMalformedReplyGivesMinus3AndALaterDocumentNeverInheritsACacheFile) {
  FakeCache oCache;
  oCache.sRunFolder = oTemp.Path("run");
  oCache.sReply = "<reply><broken></reply>";
  gCache = &oCache;
  // The kernel keeps its cache callbacks past this test: later tests of the same process must not
  // reach this one's cache once it is gone, whichever way the test ends.
  struct Unhook {
    Kernel& k;
    // Declared after oCache and before the first hook, so it runs before the cache is destroyed,
    // also when an ASSERT returns early.
    ~Unhook() {
      k.SetCacheCreateFileCallback(nullptr, nullptr);
      k.SetCacheAddFileCallback(nullptr, nullptr);
      k.SetCacheGetFileStatusCallback(nullptr, nullptr);
      k.SetCacheSendFileCallback(nullptr, nullptr);
      k.SetCacheGetFileSendStatusCallback(nullptr, nullptr);
      gCache = nullptr;
    }
  } oUnhook{oKernel};
  // Opening an output stream does not create folders, so this one has to exist before the first
  // file is made.
  oTemp.MakeFolder("run/temp");
  oKernel.SetCacheCreateFileCallback(&CreateFile, nullptr);
  oKernel.SetCacheAddFileCallback(&AddFile, nullptr);
  oKernel.SetCacheGetFileStatusCallback(&Status, nullptr);
  oKernel.SetCacheSendFileCallback(&SendFile, nullptr);
  oKernel.SetCacheGetFileSendStatusCallback(&Status, nullptr);

  auto pFirst = std::make_unique<XMLObject>();
  VoxX::AIVariable const d = NewHandle(Handle::kKindXMLObject, pFirst.get());
  EXPECT_TRUE(Call(Slot("xml.receive"), {d, Text("http://127.0.0.1:9/get")})[0].oValue.bBoolean);
  // Cleared between the receive and the status call, so the single warning counted below shows
  // that the parse happens when the status is asked.
  KernelTesting::gWarnings.clear();
  EXPECT_EQ(Call(Slot("xml.getReceiveStatus"), {d})[0].oValue.fNumber, -3.0f);
  ASSERT_EQ(KernelTesting::gWarnings.size(), 1u);
  EXPECT_EQ(KernelTesting::gWarnings[0].rfind("102:Parse XML failed : ", 0), 0u) << KernelTesting::gWarnings[0];

  // Made where the first one was, or elsewhere: its own file, with no status yet.
  pFirst.reset();
  // Both documents live on the heap so that the first can be destroyed midway and the second may
  // get the same address.
  auto pSecond = std::make_unique<XMLObject>();
  VoxX::AIVariable const e = NewHandle(Handle::kKindXMLObject, pSecond.get());
  EXPECT_EQ(Call(Slot("xml.getReceiveStatus"), {e})[0].oValue.fNumber, -1.0f);
  EXPECT_TRUE(Call(Slot("xml.receive"), {e, Text("http://127.0.0.1:9/get"), Text("X-Test: 1")})[0].oValue.bBoolean);
  ASSERT_EQ(oCache.aCreated.size(), 2u);
  EXPECT_NE(oCache.aCreated[0], oCache.aCreated[1]);
  // The address and the header reach the host; without a third argument the header is empty.
  EXPECT_EQ(oCache.aAdded, (std::vector<std::string>{"http://127.0.0.1:9/get|", "http://127.0.0.1:9/get|X-Test: 1"}));
  // A document goes out from its own file.
  EXPECT_TRUE(Call(Slot("xml.send"), {e, Text("http://127.0.0.1:9/post")})[0].oValue.bBoolean);
  // The path sent is the one its receive created, so a document uses one cache file in both
  // directions.
  EXPECT_EQ(oCache.aSent, std::vector<std::string>{"http://127.0.0.1:9/post " + oCache.aCreated[1]});
  EXPECT_EQ(Call(Slot("xml.getSendStatus"), {e})[0].oValue.fNumber, 1.0f);
  EXPECT_EQ(Call(Slot("xml.getReceiveStatus"), {HandleValue(0)})[0].oValue.fNumber, -1.0f);
}

}  // namespace
}  // namespace Veldra::EngineCore::ScriptTesting
