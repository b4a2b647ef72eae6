// Navigating and editing the tree: counts and searches, sibling steps along recorded positions,
// attribute and child edits, the refusals of nodes that hold a value or would pass the depth bound,
// and deep copies.

#include "HighLevel/Xml/XMLNode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/Log.h"
#include "Support/LogCapture.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

using XMLNodeTest = Testing::MemoryBaselineTest;

std::string Str(String const& s) { return std::string(s.GetBuffer(), s.GetLength()); }
std::string Str(char const* s) { return s ? std::string(s) : std::string("<none>"); }

std::string NamesOf(XMLNode const& node) {
  std::string out;
  for (unsigned int i = 0; i < node.GetChildCount(); ++i) {
    out += Str(node.GetChild(i)->GetName()) + ":" + std::to_string(node.GetChild(i)->GetPosition()) + " ";
  }
  return out;
}

TEST_F(XMLNodeTest, CountsSearchesAndSiblings) {
  XMLObject xml;
  ASSERT_TRUE(xml.CreateFromString("<?p?><!--c--><r><item/><other><item><deep/></item></other><item/><a/></r>"));
  XMLDoc& doc = xml.GetDocument();
  XMLNode* r = doc.RootElement();
  ASSERT_EQ(Str(r->GetName()), "r");  // the first element, after an instruction and a comment
  EXPECT_EQ(r->RootElement(), nullptr);

  EXPECT_EQ(r->GetChildCount(), 4u);
  EXPECT_EQ(r->GetChildCount("item"), 2u);
  EXPECT_EQ(r->GetChildCount(""), 0u);
  EXPECT_EQ(r->GetSubChildCount(), 6u);
  EXPECT_EQ(r->GetChilds("item").GetCount(), 2u);
  EXPECT_EQ(r->GetChilds("item")[1], r->GetChild(2u));

  // Document order: a child before its own children, its children before its later siblings.
  XMLNode* other = r->GetChild("other");
  EXPECT_EQ(r->Find("item"), r->GetChild(0u));
  EXPECT_EQ(r->Find("deep"), other->GetChild(0u)->GetChild(0u));
  EXPECT_EQ(other->Find("item"), other->GetChild(0u));
  EXPECT_EQ(r->Find("missing"), nullptr);
  EXPECT_EQ(r->Find(other), 1);
  EXPECT_EQ(r->Find(r), -1);

  EXPECT_EQ(r->GetChild(4u), nullptr);
  EXPECT_EQ((*r)[3], r->LastChild());
  EXPECT_EQ(r->FirstChildElement(nullptr), r->FirstChild());
  EXPECT_EQ(r->FirstChildElement("a"), r->GetChild(3u));

  XMLNode* first = r->GetChild(0u);
  EXPECT_EQ(first->NextSiblingElement("item"), r->GetChild(2u));
  EXPECT_EQ(first->NextSiblingElement(nullptr), other);
  EXPECT_EQ(r->GetChild(3u)->NextSiblingElement(nullptr), nullptr);
  EXPECT_EQ(r->NextSiblingElement(nullptr), nullptr);  // the document's children are not searched: r's
  XMLNode detached("x");
  EXPECT_EQ(detached.NextSiblingElement(nullptr), nullptr);
}

TEST_F(XMLNodeTest, EditsKeepTheRecordedPositions) {
  XMLNode r("r");
  XMLNode* a = r.AppendChild("a");
  XMLNode* b = r.AppendChild("b");
  XMLNode* c = r.AppendChild("c");
  EXPECT_EQ(NamesOf(r), "a:0 b:1 c:2 ");

  // Replacing puts the new node at the old one's index and frees the old one.
  XMLNode* n = r.ReplaceChild(b, XMLNode::CreateNode("n", nullptr));
  EXPECT_EQ(NamesOf(r), "a:0 n:1 c:2 ");
  EXPECT_EQ(n->Parent(), &r);

  // Removing does not renumber: c keeps position 2 at index 1, and the sibling step follows the
  // recorded position, past the end of the shorter list.
  EXPECT_TRUE(r.RemoveChild(n));
  EXPECT_EQ(NamesOf(r), "a:0 c:2 ");
  EXPECT_EQ(a->NextSiblingElement(nullptr), c);
  EXPECT_EQ(c->NextSiblingElement(nullptr), nullptr);

  // Inserting records the index of insertion; the nodes after it keep theirs.
  XMLNode* before = r.InsertBeforeChild(c, XMLNode::CreateNode("before", nullptr));
  XMLNode* after = r.InsertAfterChild(a, XMLNode::CreateNode("after", nullptr));
  EXPECT_EQ(NamesOf(r), "a:0 after:1 before:1 c:2 ");
  EXPECT_EQ(after->NextSiblingElement(nullptr), before);
  EXPECT_EQ(before->NextSiblingElement(nullptr), before);  // its recorded position says index 1

  // Strangers and bad indexes change nothing.
  XMLNode stranger("s");
  EXPECT_FALSE(r.RemoveChild(&stranger));
  EXPECT_EQ(r.DetachChild(&stranger), nullptr);
  EXPECT_EQ(r.InsertBeforeChild(&stranger, &stranger), nullptr);
  EXPECT_FALSE(r.RemoveChildAt(4));
  EXPECT_EQ(NamesOf(r), "a:0 after:1 before:1 c:2 ");

  XMLNode* taken = r.DetachChild(before);
  ASSERT_EQ(taken, before);
  EXPECT_EQ(taken->Parent(), nullptr);
  EXPECT_TRUE(r.RemoveChildAt(0));
  EXPECT_EQ(NamesOf(r), "after:1 c:2 ");
  EXPECT_EQ(r.AppendChild(taken), taken);
  EXPECT_EQ(NamesOf(r), "after:1 c:2 before:2 ");
}

TEST_F(XMLNodeTest, ReplaceChildWithoutAnOldChildAppends) {
  XMLNode r("r");
  r.AppendChild("a");
  XMLNode* n = r.ReplaceChild(nullptr, XMLNode::CreateNode("n", nullptr));
  EXPECT_EQ(NamesOf(r), "a:0 n:1 ");
  EXPECT_EQ(r.ReplaceChild(n, n), n);  // itself: nothing to free
  EXPECT_EQ(NamesOf(r), "a:0 n:1 ");
}

// A refused node is neither taken nor freed: the caller frees it, and the counters balance.
TEST_F(XMLNodeTest, RefusedNodesStayTheCallers) {
  XMLNode r("r");
  XMLNode stranger("s");
  XMLNode* lost = XMLNode::CreateNode("lost", nullptr);
  EXPECT_EQ(r.ReplaceChild(&stranger, lost), nullptr);
  XMLNode valued("v");
  valued.SetValue("text");
  EXPECT_EQ(valued.AppendChild(lost), lost);
  EXPECT_EQ(valued.GetChildCount(), 0u);
  XMLNode* freed = lost;
  DeleteObject(freed);
}

TEST_F(XMLNodeTest, NodesWithAValueTakeNoChildren) {
  XMLNode v("v");
  v.SetValue("text");
  EXPECT_TRUE(v.HasValue());
  EXPECT_EQ(v.AppendChild("a", "b"), nullptr);
  XMLNode source("s");
  EXPECT_EQ(v.AppendChild(source), &source);
  EXPECT_EQ(v.InsertBeforeChild(nullptr, source), nullptr);
  XMLNode* node = XMLNode::CreateNode("n", nullptr);
  EXPECT_EQ(v.InsertAfterChild(nullptr, node), nullptr);
  EXPECT_EQ(v.AppendChild(node), node);
  EXPECT_EQ(v.GetChildCount(), 0u);
  DeleteObject(node);

  // A value of whitespace only, given as a String, is no value; given as a C string it is.
  XMLNode w("w");
  w.SetValue(String(" \t\r\n"));
  EXPECT_FALSE(w.HasValue());
  EXPECT_NE(w.AppendChild("a", "b"), nullptr);
  XMLNode s("s");
  s.SetValue("  ");
  EXPECT_TRUE(s.HasValue());
  EXPECT_EQ(s.AppendChild("a"), nullptr);
  s.RemoveValue();
  EXPECT_NE(s.AppendChild("a"), nullptr);
}

// Every way to add a node or a branch holds the tree to the depth bound: what lands at the bound is
// taken, one level more is refused with a warning, nothing changed and a node given by pointer left
// to the caller.
TEST_F(XMLNodeTest, NothingIsAddedPastTheDepthBound) {
  constexpr unsigned int kMax = XMLNode::kMaxDepth;
  using Add = XMLNode* (*)(XMLNode* parent, XMLNode* branch);
  struct Case {
    char const* pName;
    unsigned int iHeight;  // of what lands below the parent
    bool bTakesBranch;
    Add add;
  } const cases[] = {
      {"append a new element", 1, false, [](XMLNode* p, XMLNode*) { return p->AppendChild("n", nullptr); }},
      {"append a copy", 2, false, [](XMLNode* p, XMLNode* b) { return p->AppendChild(std::as_const(*b)); }},
      {"insert a copy before", 2, false,
       [](XMLNode* p, XMLNode* b) { return p->InsertBeforeChild(p->FirstChild(), std::as_const(*b)); }},
      {"insert a copy after", 2, false,
       [](XMLNode* p, XMLNode* b) { return p->InsertAfterChild(p->FirstChild(), std::as_const(*b)); }},
      {"replace by a copy", 2, false,
       [](XMLNode* p, XMLNode* b) { return p->ReplaceChild(p->FirstChild(), std::as_const(*b)); }},
      {"append", 2, true, [](XMLNode* p, XMLNode* b) { return p->AppendChild(b); }},
      {"insert before", 2, true, [](XMLNode* p, XMLNode* b) { return p->InsertBeforeChild(p->FirstChild(), b); }},
      {"insert after", 2, true, [](XMLNode* p, XMLNode* b) { return p->InsertAfterChild(p->FirstChild(), b); }},
      {"replace", 2, true, [](XMLNode* p, XMLNode* b) { return p->ReplaceChild(p->FirstChild(), b); }},
  };
  Log::SetWarningCallback(&Testing::RecordWarning);
  for (Case const& c : cases) {
    for (bool bPast : {false, true}) {
      SCOPED_TRACE(std::string(c.pName) + (bPast ? ", one level past" : ", at the bound"));
      Testing::gWarnings.clear();
      XMLDoc doc;
      XMLNode* parent = doc.AppendChild("r");
      while (parent->GetDepth() < kMax - c.iHeight + (bPast ? 1 : 0)) parent = parent->AppendChild("c");
      if (parent->GetDepth() < kMax) ASSERT_NE(parent->AppendChild("x"), nullptr);
      std::string const before = NamesOf(*parent);
      XMLNode* branch = XMLNode::CreateNode("b", nullptr);
      ASSERT_NE(branch->AppendChild("q"), nullptr);

      XMLNode* added = c.add(parent, branch);
      if (bPast) {
        EXPECT_EQ(added, nullptr);
        EXPECT_EQ(NamesOf(*parent), before);
        EXPECT_EQ(Testing::gWarnings,
                  std::vector<std::string>{"XML node not added: the tree would be deeper than 256 levels"});
      } else {
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->Parent(), parent);
        XMLNode const* bottom = added->HasChildren() ? added->FirstChild() : added;
        EXPECT_EQ(bottom->GetDepth(), kMax);
        EXPECT_TRUE(Testing::gWarnings.empty());
      }
      if (bPast || !c.bTakesBranch) DeleteObject(branch);
    }
  }

  // A detached branch is a tree of its own, held to the same bound.
  XMLNode* top = XMLNode::CreateNode("t", nullptr);
  XMLNode* node = top;
  while (node->GetDepth() < kMax) node = node->AppendChild("c");
  EXPECT_EQ(node->AppendChild("c"), nullptr);
  XMLDoc doc;
  EXPECT_EQ(doc.AppendChild(top), top);
  EXPECT_EQ(doc.AppendChild("r")->AppendChild(top), nullptr);
  Log::SetWarningCallback(nullptr);
}

TEST_F(XMLNodeTest, Attributes) {
  XMLNode n("n");
  n.SetValue("own");
  n.AppendAttr("k", "1");
  n.AppendAttr("k", "2");
  n.AppendAttr("e", nullptr);
  n.AppendAttr(nullptr, "unnamed");
  EXPECT_EQ(n.GetAttrCount(), 4u);

  // SetAttribute changes only the first of a name, or appends.
  n.SetAttribute("k", "one");
  EXPECT_EQ(Str(n.GetAttr(0u)->GetValue()), "one");
  EXPECT_EQ(Str(n.GetAttr(1u)->GetValue()), "2");
  EXPECT_EQ(n.GetAttrs("k").GetCount(), 2u);
  n.SetAttribute("i", -42);
  n.SetAttribute("f", 1.5f);
  EXPECT_EQ(Str(n.Attribute("i")), "-42");
  EXPECT_EQ(Str(n.Attribute("f")), "1.500000");

  EXPECT_EQ(Str(n.Attribute("missing")), "<none>");
  EXPECT_EQ(Str(n.Attribute("e")), "");
  EXPECT_EQ(Str(n.Attribute(nullptr)), "own");
  EXPECT_EQ(Str(n.GetAttr("")->GetValue()), "unnamed");
  int i = 7;
  float f = 7.0f;
  EXPECT_EQ(Str(n.Attribute("i", &i)), "-42");
  EXPECT_EQ(i, -42);
  EXPECT_EQ(Str(n.Attribute("f", &f)), "1.500000");
  EXPECT_EQ(f, 1.5f);
  n.Attribute("missing", &i);
  n.Attribute("missing", &f);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(f, 0.0f);

  XMLAttr* second = n.GetAttr(1u);
  EXPECT_EQ(n.DetachAttr(second), second);
  EXPECT_EQ(n.DetachAttr(second), nullptr);
  EXPECT_FALSE(n.RemoveAttr(second));
  EXPECT_EQ(n.AppendAttr(second), second);
  EXPECT_TRUE(n.RemoveAttr(second));
  EXPECT_TRUE(n.RemoveAttrAt(0));
  EXPECT_FALSE(n.RemoveAttrAt(n.GetAttrCount()));
  EXPECT_EQ(Str(n.GetAttr(0u)->GetName()), "e");

  XMLAttr* made = XMLNode::CreateAttr(nullptr, nullptr);
  EXPECT_TRUE(made->IsEmpty());
  XMLAttr copy(*made);
  copy.SetValue("x");
  EXPECT_FALSE(copy.IsEmpty());
  *made = copy;
  EXPECT_EQ(Str(made->GetValue()), "x");
  made->Empty();
  EXPECT_TRUE(made->IsEmpty());
  DeleteObject(made);
}

TEST_F(XMLNodeTest, ChildLookupsByName) {
  XMLObject xml;
  ASSERT_TRUE(xml.CreateFromString("<r><a k='v' e=''>x</a><b/></r>"));
  XMLNode* r = xml.GetDocument().RootElement();
  EXPECT_EQ(Str(r->GetChildValue("a")), "x");
  EXPECT_EQ(Str(r->GetChildValue("b")), "");
  EXPECT_EQ(Str(r->GetChildValue("c")), "<none>");
  EXPECT_EQ(Str(r->GetChildAttrValue("a", "k")), "v");
  EXPECT_EQ(Str(r->GetChildAttrValue("a", "e")), "");
  EXPECT_EQ(Str(r->GetChildAttrValue("a", "z")), "<none>");
  EXPECT_EQ(Str(r->GetChildAttrValue("c", "k")), "<none>");
  EXPECT_EQ(r->GetChildAttr("a", "k"), r->GetChild(0u)->GetAttr(0u));
}

TEST_F(XMLNodeTest, CopiesAreDeepAndIndependent) {
  XMLObject source;
  ASSERT_TRUE(source.CreateFromString("<?p a='1'?><r k='v'><a>x</a><b><c n='1'/></b><!--note--></r>"));
  XMLNode* r = source.GetDocument().RootElement();

  XMLNode target("t");
  XMLNode* copy = target.AppendChild(*r);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, r);
  EXPECT_EQ(copy->Parent(), &target);
  EXPECT_EQ(Str(copy->GetXML(nullptr)), Str(r->GetXML(nullptr)));
  EXPECT_EQ(copy->GetChild(2u)->GetType(), XMLNode::kNodeTypeComment);
  copy->GetChild("b")->GetChild(0u)->SetAttribute("n", "2");
  EXPECT_EQ(Str(r->GetChild("b")->GetChild(0u)->Attribute("n")), "1");

  // Copies into places: before, after, replacing; a node may be copied over its own branch.
  target.InsertBeforeChild(copy, *r->GetChild("a"));
  target.InsertAfterChild(copy, *r->GetChild("b"));
  EXPECT_EQ(NamesOf(target), "a:0 r:0 b:2 ");
  XMLNode* b = target.GetChild(2u);
  XMLNode* inner = target.ReplaceChild(b, *b->GetChild(0u));
  EXPECT_EQ(NamesOf(target), "a:0 r:0 c:2 ");
  EXPECT_EQ(Str(inner->Attribute("n")), "1");

  // A document copy takes every top-level node; copying nothing empties.
  XMLDoc doc;
  ASSERT_TRUE(doc.Copy(&source.GetDocument()));
  EXPECT_EQ(doc.GetChildCount(), 2u);
  EXPECT_EQ(Str(doc.GetXML(nullptr)), Str(source.GetDocument().GetXML(nullptr)));
  EXPECT_TRUE(doc.Copy(&doc));
  EXPECT_EQ(doc.GetChildCount(), 2u);
  EXPECT_TRUE(doc.Copy(nullptr));
  EXPECT_FALSE(doc.HasChildren());
}

TEST_F(XMLNodeTest, CopiesOfNodesWithAValueLeaveTheirChildrenOut) {
  // Mixed content reads as a value and children; a copy keeps the value, which takes no children.
  XMLObject xml;
  ASSERT_TRUE(xml.CreateFromString("<r>text<a/></r>"));
  XMLNode* r = xml.GetDocument().RootElement();
  ASSERT_EQ(r->GetChildCount(), 1u);
  XMLNode holder("h");
  XMLNode* copy = holder.AppendChild(*r);
  EXPECT_EQ(Str(copy->GetValue()), "text");
  EXPECT_EQ(copy->GetChildCount(), 0u);
}

TEST_F(XMLNodeTest, FailedAllocationsAddNothing) {
  XMLNode r("r");
  Memory::FailAllocations(1);
  EXPECT_EQ(r.AppendChild("a"), nullptr);
  EXPECT_EQ(r.GetChildCount(), 0u);
  Memory::FailAllocations(1);
  EXPECT_EQ(r.AppendAttr("k", "v"), nullptr);
  EXPECT_EQ(r.GetAttrCount(), 0u);
  Memory::FailAllocations(0);

  XMLObject source;
  ASSERT_TRUE(source.CreateFromString("<s><a><b/></a><c/></s>"));
  XMLNode* s = source.GetDocument().RootElement();
  for (unsigned int after = 0; after < 12; ++after) {
    SCOPED_TRACE(after);
    Memory::FailAllocations(1, after);
    XMLNode* copy = r.AppendChild(*s);
    Memory::FailAllocations(0);
    if (copy) {
      EXPECT_EQ(Str(copy->GetXML(nullptr)), Str(s->GetXML(nullptr)));
      r.RemoveChild(copy);
    }
    EXPECT_EQ(r.GetChildCount(), 0u);
  }
}

}  // namespace
}  // namespace Veldra::EngineCore
