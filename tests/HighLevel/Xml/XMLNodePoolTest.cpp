// Nodes and attributes made by a parse come from the document's own storage: each still counts as an
// engine allocation, each still ends its lifetime when freed, and nodes that leave the document (or
// outlive it) stay usable and go back where they came from.

#include "HighLevel/Xml/XMLNodePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

using XMLNodePoolTest = Testing::MemoryBaselineTest;
using Testing::CounterDelta;

std::string Str(String const& s) { return std::string(s.GetBuffer(), s.GetLength()); }

std::vector<void const*> gEnded;
void RecordEnd(void const* pItem) { gEnded.push_back(pItem); }

// Listens to ItemLifetime for the test's span, as the handle tables do while a handle names something.
struct EndListener {
  EndListener() {
    gEnded.clear();
    ItemLifetime::SetListener(&RecordEnd);
    ItemLifetime::AddNamed(1);
  }
  ~EndListener() {
    ItemLifetime::RemoveNamed(1);
    ItemLifetime::SetListener(nullptr);
  }
  bool Ended(void const* pItem) const {
    for (void const* p : gEnded) {
      if (p == pItem) return true;
    }
    return false;
  }
};

TEST_F(XMLNodePoolTest, EveryParsedNodeAndAttributeIsCountedAsItsOwnBlock) {
  XMLObject xml;
  // Names of one character sit in the warmed string pool, which the counters see as one block.
  ASSERT_TRUE(xml.CreateFromString("<r><a/><b k=\"v\"/></r>"));
  XMLNode* r = xml.GetDocument().RootElement();
  ASSERT_NE(r, nullptr);
  XMLNode* b = r->GetChild(1u);

  CounterDelta attr;
  ASSERT_TRUE(b->RemoveAttrAt(0));
  EXPECT_EQ(attr.Count(), -1);
  EXPECT_EQ(attr.Size(), -int(sizeof(XMLAttr)));

  CounterDelta node;
  ASSERT_TRUE(r->RemoveChildAt(0));
  EXPECT_EQ(node.Count(), -1);
  EXPECT_EQ(node.Size(), -int(sizeof(XMLNode)));
}

TEST_F(XMLNodePoolTest, FreedNodesEndTheirLifetimeInALiveAndInAGoingDocument) {
  EndListener listener;
  auto* xml = new XMLObject;
  ASSERT_TRUE(xml->CreateFromString("<r><a x='1'><deep/></a><b/></r>"));
  XMLNode* r = xml->GetDocument().RootElement();
  XMLNode* a = r->GetChild(0u);
  XMLNode* deep = a->GetChild(0u);
  XMLAttr* x = a->GetAttr(0u);
  XMLNode* b = r->GetChild(1u);

  ASSERT_TRUE(r->RemoveChild(a));
  EXPECT_TRUE(listener.Ended(a));
  EXPECT_TRUE(listener.Ended(deep));
  EXPECT_TRUE(listener.Ended(x));
  EXPECT_FALSE(listener.Ended(b));

  delete xml;
  EXPECT_TRUE(listener.Ended(r));
  EXPECT_TRUE(listener.Ended(b));
}

TEST_F(XMLNodePoolTest, NodesTakenOutOfADocumentOutliveItAndMoveToAnother) {
  XMLNode* taken = nullptr;
  {
    XMLObject xml;
    ASSERT_TRUE(xml.CreateFromString("<r><keep n='1'><leaf>text</leaf></keep><drop/></r>"));
    XMLNode* r = xml.GetDocument().RootElement();
    taken = r->DetachChild(r->GetChild(0u));
    ASSERT_NE(taken, nullptr);
  }
  // The document is gone; the node and its branch still read, grow and shrink.
  EXPECT_EQ(Str(taken->GetXML(nullptr)), "<keep n=\"1\" ><leaf>text</leaf></keep>");
  ASSERT_NE(taken->AppendChild("added"), nullptr);
  EXPECT_TRUE(taken->RemoveChildAt(0));

  XMLObject other;
  ASSERT_TRUE(other.CreateFromString("<o/>"));
  XMLNode* o = other.GetDocument().RootElement();
  ASSERT_EQ(o->AppendChild(taken), taken);
  EXPECT_EQ(Str(other.GetDocument().GetXML(nullptr)), "<o><keep n=\"1\" ><added/></keep></o>");
  // Emptying the new document frees the moved node into the storage of the document it came from.
  other.Empty();
  EXPECT_TRUE(other.IsEmpty());
}

TEST_F(XMLNodePoolTest, ReparsingADocumentReusesNothingThatIsStillOut) {
  XMLObject xml;
  ASSERT_TRUE(xml.CreateFromString("<r><a/></r>"));
  XMLNode* a = xml.GetDocument().RootElement()->DetachChild(xml.GetDocument().RootElement()->GetChild(0u));
  ASSERT_NE(a, nullptr);
  // A new parse empties the document; its nodes must not land where the detached one still lives.
  ASSERT_TRUE(xml.CreateFromString("<s><b/><c/><d/></s>"));
  a->SetName("still-a");
  EXPECT_EQ(Str(xml.GetDocument().GetXML(nullptr)), "<s><b/><c/><d/></s>");
  EXPECT_EQ(Str(a->GetName()), "still-a");
  DeleteObject(a);
}

TEST_F(XMLNodePoolTest, TextsOfAParseLiveInTheDocumentPoolAndOutliveIt) {
  std::string const text(100, 't');  // too long for the string pools
  XMLNode* taken = nullptr;
  XMLNodePool* pool = nullptr;
  {
    XMLObject xml;
    ASSERT_TRUE(xml.CreateFromString(("<r><a>" + text + "</a></r>").c_str()));
    pool = xml.GetDocument().GetNodePool();
    ASSERT_NE(pool, nullptr);
    XMLNode* r = xml.GetDocument().RootElement();
    taken = r->DetachChild(r->GetChild(0u));
    ASSERT_NE(taken, nullptr);
  }
  // The pool lives on with the branch taken out of its document, and so does the text.
  EXPECT_EQ(Str(taken->GetValue()), text);
  unsigned int out = pool->GetBlockCount();
  CounterDelta value;
  taken->RemoveValue();
  EXPECT_EQ(pool->GetBlockCount(), out - 1) << "the text goes back to the document's pool";
  EXPECT_EQ(value.Count(), -1);
  EXPECT_EQ(value.Size(), -int(text.size() + 1 + 4)) << "counted as a heap block of the text would be";
  DeleteObject(taken);
}

TEST_F(XMLNodePoolTest, AGoingDocumentLetsItsPoolGoWholeYetCountsAndEndsAsIfEachWasFreed) {
  // Blocks of every origin in one tree: texts and lists of the pool, texts of the string pools,
  // nodes, attributes, texts and lists made after the parse (heap), a node of another document.
  std::string const longText(100, 'v');
  CounterDelta whole;
  XMLObject other;
  ASSERT_TRUE(other.CreateFromString(("<o><moved k='" + longText + "'/></o>").c_str()));
  XMLNode* o = other.GetDocument().RootElement();
  XMLNode* moved = o->DetachChild(o->GetChild(0u));
  ASSERT_NE(moved, nullptr);

  EndListener listener;
  auto* xml = new XMLObject;
  ASSERT_TRUE(xml->CreateFromString(("<r><kept x='" + longText + "'><leaf>" + longText + "</leaf></kept>" + "<a n='" +
                                     longText + "' s='1'>" + longText + "</a><b><c/></b></r>")
                                        .c_str()));
  XMLNode* r = xml->GetDocument().RootElement();
  XMLNode* kept = r->DetachChild(r->GetChild(0u));
  XMLNode* a = r->GetChild(0u);
  XMLNode* b = r->GetChild(1u);
  XMLNode* c = b->GetChild(0u);
  XMLAttr* n = a->GetAttr(0u);
  ASSERT_TRUE(kept && a && b && c && n);
  XMLNode* made = r->AppendChild("made-after");
  XMLAttr* set = a->SetAttribute("set-after", "1");
  c->SetValue(("changed " + longText).c_str());
  ASSERT_EQ(b->AppendChild(moved), moved);
  ASSERT_TRUE(made && set);

  delete xml;
  for (void const* item : {static_cast<void const*>(r), static_cast<void const*>(a), static_cast<void const*>(b),
                           static_cast<void const*>(c), static_cast<void const*>(n), static_cast<void const*>(made),
                           static_cast<void const*>(set), static_cast<void const*>(moved)}) {
    EXPECT_TRUE(listener.Ended(item)) << item;
  }
  EXPECT_FALSE(listener.Ended(kept));
  // The branch taken out lives on in the pool's storage, which nothing else reuses.
  EXPECT_EQ(Str(kept->GetXML(nullptr)), "<kept x=\"" + longText + "\" ><leaf>" + longText + "</leaf></kept>");
  DeleteObject(kept);
  // The moved node went back to the storage of the document it came from, which is still whole.
  EXPECT_EQ(Str(other.GetDocument().GetXML(nullptr)), "<o/>");
  other.Empty();
  EXPECT_EQ(whole.Count(), 0);
  EXPECT_EQ(whole.Size(), 0);
}

TEST_F(XMLNodePoolTest, NodesMadeOutsideAParseComeFromTheHeap) {
  // No pool is current here: a node made and freed on its own touches no document.
  CounterDelta delta;
  XMLNode* node = XMLNode::CreateNode("n", nullptr);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(delta.Count(), 1);
  EXPECT_EQ(delta.Size(), int(sizeof(XMLNode)));
  DeleteObject(node);
  EXPECT_EQ(delta.Count(), 0);
}

}  // namespace
}  // namespace Veldra::EngineCore
