// Reading text into the tree: the shape of what is read, the recorded errors of malformed texts,
// the tolerant corners, bounded reading of texts without a terminator, and the bound of nesting.
// Every test checks that the allocation counters come back: failed parses free what they had built.

#include "HighLevel/Xml/XMLParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"
#include "Support/LogCapture.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

using XMLParserTest = Testing::MemoryBaselineTest;

std::string Str(String const& s) { return std::string(s.GetBuffer(), s.GetLength()); }
std::string Str(char const* s) { return s ? std::string(s) : std::string("<none>"); }

std::string AttrsOf(XMLNode const& node) {
  std::string out;
  for (unsigned int i = 0; i < node.GetAttrCount(); ++i) {
    out += Str(node.GetAttr(i)->GetName()) + "=" + Str(node.GetAttr(i)->GetValue()) + ";";
  }
  return out;
}

constexpr char kSample[] =
    "<?xml version=\"1.0\"?>\n"
    "<!-- catalogue -->\n"
    "<list flag kind='books' size=2>\n"
    "  <book id=\"b1\" title=\"Tom &amp; Jerry\">Cats &lt; dogs</book>\n"
    "  <book id=\"b2\"><note>first</note><!--n--><note/></book>\n"
    "</list>\n";

TEST_F(XMLParserTest, ReadsInstructionsCommentsElementsAttributesTextAndEntities) {
  XMLObject xml;
  ASSERT_TRUE(xml.CreateFromString(kSample));
  XMLDoc& doc = xml.GetDocument();
  ASSERT_EQ(doc.GetChildCount(), 3u);

  XMLNode* pi = doc.GetChild(0u);
  EXPECT_EQ(pi->GetType(), XMLNode::kNodeTypeProcessingInstruction);
  EXPECT_EQ(Str(pi->GetName()), "xml");
  EXPECT_EQ(AttrsOf(*pi), "version=1.0;");

  XMLNode* comment = doc.GetChild(1u);
  EXPECT_EQ(comment->GetType(), XMLNode::kNodeTypeComment);
  EXPECT_EQ(Str(comment->GetName()), "#COMMENT");
  EXPECT_EQ(Str(comment->GetValue()), " catalogue ");

  XMLNode* list = doc.RootElement();
  ASSERT_EQ(list, doc.GetChild(2u));
  EXPECT_EQ(Str(list->GetName()), "list");
  EXPECT_EQ(AttrsOf(*list), "flag=;kind=books;size=2;");
  EXPECT_FALSE(list->HasValue());  // whitespace between children is no value
  ASSERT_EQ(list->GetChildCount(), 2u);

  XMLNode* b1 = list->GetChild(0u);
  EXPECT_EQ(AttrsOf(*b1), "id=b1;title=Tom & Jerry;");
  EXPECT_EQ(Str(b1->GetValue()), "Cats < dogs");
  EXPECT_EQ(b1->Parent(), list);
  EXPECT_EQ(b1->GetType(), XMLNode::kNodeTypeElement);

  // A comment inside an element becomes its child, in its place among the elements.
  XMLNode* b2 = list->GetChild(1u);
  ASSERT_EQ(b2->GetChildCount(), 3u);
  EXPECT_EQ(Str(b2->GetChild(0u)->GetValue()), "first");
  EXPECT_EQ(Str(b2->GetChild(1u)->GetName()), "#COMMENT");
  EXPECT_EQ(Str(b2->GetChild(2u)->GetName()), "note");
  EXPECT_FALSE(b2->GetChild(2u)->HasValue());
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(b2->GetChild(i)->GetPosition(), i);
  EXPECT_FALSE(doc.Error());
}

TEST_F(XMLParserTest, ParseAnswersThePositionAfterTheLastConstructAndLeavesTheRest) {
  char const text[] = "<a/>  <!--tail-->  <b/>";
  XMLDoc doc;
  char const* end = doc.Parse(text);
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(std::string(end), "  <b/>");  // a second root element is not read
  ASSERT_EQ(doc.GetChildCount(), 2u);
  EXPECT_EQ(Str(doc.GetChild(1u)->GetValue()), "tail");
}

TEST_F(XMLParserTest, InstructionsInsideElementsGoToTheDocument) {
  XMLDoc doc;
  ASSERT_NE(doc.Parse("<a><?pi x='1'?><b/><?pj?></a>"), nullptr);
  ASSERT_EQ(doc.GetChildCount(), 3u);
  EXPECT_EQ(Str(doc.GetChild(0u)->GetName()), "pi");
  EXPECT_EQ(AttrsOf(*doc.GetChild(0u)), "x=1;");
  EXPECT_EQ(Str(doc.GetChild(1u)->GetName()), "pj");
  XMLNode* a = doc.RootElement();
  ASSERT_EQ(a->GetChildCount(), 1u);
  EXPECT_EQ(Str(a->GetChild(0u)->GetName()), "b");
}

TEST_F(XMLParserTest, ReadsTheOtherConstructsInEitherCase) {
  XMLDoc doc;
  ASSERT_NE(doc.Parse("<!doctype html><r><![cdata[\n <x> & \n]]><![CDATA[b]]></r>"), nullptr);
  XMLNode* dtd = doc.GetChild(0u);
  EXPECT_EQ(dtd->GetType(), XMLNode::kNodeTypeDocType);
  EXPECT_EQ(Str(dtd->GetName()), "#DOCTYPE");
  EXPECT_EQ(Str(dtd->GetValue()), " html");
  XMLNode* r = doc.RootElement();
  ASSERT_EQ(r->GetChildCount(), 2u);
  EXPECT_EQ(r->GetChild(0u)->GetType(), XMLNode::kNodeTypeCDATA);
  EXPECT_EQ(Str(r->GetChild(0u)->GetValue()), " <x> & ");  // line breaks off the ends, not unescaped
  EXPECT_EQ(Str(r->GetChild(1u)->GetValue()), "b");
}

TEST_F(XMLParserTest, TextRulesOfValuesAndTheEscapeCharacter) {
  XMLDoc doc;
  ASSERT_NE(doc.Parse("<r a='\t x \n' b=\"q\\\"q\" c=\"   \" d=x&amp;y><t>\n a\\<b \n</t><u>x<v/>y</u>"
                      "<w> <!--c--></w><m><!-- a -\\-> b --></m></r>"),
            nullptr);
  XMLNode* r = doc.RootElement();
  EXPECT_EQ(AttrsOf(*r), "a= x ;b=q\\\"q;c=;d=x&y;");
  EXPECT_EQ(Str(r->GetChildValue("t")), " a\\<b ");
  EXPECT_EQ(Str(r->GetChildValue("u")), "x");  // only the first run of text is the value
  EXPECT_EQ(Str(r->GetChildValue("w")), "");
  // The escape character inside a candidate terminator is passed over: the comment ends there.
  EXPECT_EQ(Str(r->GetChild("m")->GetChild(0u)->GetValue()), " a ");

  // Trimming spaces and keeping entities are settings.
  ParseInfo settings;
  settings.bTrimSpaces = true;
  settings.bDecodeEntities = false;
  XMLDoc other;
  ASSERT_NE(other.Parse("<r a='  x &amp; y  ' b=x&lt;y>  t &lt; \n</r>", &settings), nullptr);
  EXPECT_EQ(AttrsOf(*other.RootElement()), "a=x &amp; y;b=x&lt;y;");
  EXPECT_EQ(Str(other.RootElement()->GetValue()), "t &lt;");
}

TEST_F(XMLParserTest, TheTextBeforeATagEndsAtItsFirstUnescapedBracketWhateverItsLength) {
  // Runs of every length around the points where the scan of a run changes its way: the escape
  // character and the bracket it protects at either side of a 16-byte step.
  for (std::size_t length : {0u, 1u, 14u, 15u, 16u, 17u, 30u, 31u, 40u}) {
    for (bool escaped : {false, true}) {
      std::string const text = "v" + std::string(length, 'a') + (escaped ? "\\<b" : "");
      XMLDoc doc;
      ASSERT_NE(doc.Parse(("<r><t>" + text + "</t></r>").c_str()), nullptr) << text;
      EXPECT_EQ(Str(doc.RootElement()->GetChildValue("t")), text);
    }
  }
}

TEST_F(XMLParserTest, EndTagsMayCarrySpacesBeforeTheirBracket) {
  XMLDoc doc;
  ASSERT_NE(doc.Parse("<r><a>x</a  >y</ r >"), nullptr);
  EXPECT_EQ(Str(doc.RootElement()->GetValue()), "y");
  EXPECT_EQ(Str(doc.RootElement()->GetChildValue("a")), "x");
}

struct Malformed {
  char const* pText;
  int iCode;
  char const* pMessage;
};

TEST_F(XMLParserTest, MalformedTextsFailWithTheirErrorCodeAndText) {
  Malformed const cases[] = {
      {"<a/ >", 2, "Element must be closed."},
      {"<a>text", 2, " not closed "},
      {"<a><b>x</b>y", 2, "it must be closed "},
      {"<a>x</a", 2, "not closed "},
      {"<a><b></a></b>", 3, "not wel-formed."},
      {"<a b", 4, "attribute has error "},
      // An unquoted value may end an instruction: the parse goes on to the element and its error.
      {"<?p k=v?><a/ >", 2, "Element must be closed."},
      // Failures that record nothing.
      {"<a b=\"x", 0, "no error occurs"},
      {"<a b=x", 0, "no error occurs"},
      {"<a", 0, "no error occurs"},
      {"<a><!-- open", 0, "no error occurs"},
      {"<?xml version='1.0'", 0, "no error occurs"},
      {"<a><b/>", 0, "no error occurs"},
      {"just text", 0, "no error occurs"},
      {"<!--only a comment-->", 0, "no error occurs"},
      {"</a>", 0, "no error occurs"},
  };
  for (Malformed const& c : cases) {
    SCOPED_TRACE(c.pText);
    XMLObject xml;
    EXPECT_FALSE(xml.CreateFromString(c.pText));
    EXPECT_TRUE(xml.IsEmpty());
    XMLDoc const& doc = xml.GetDocument();
    EXPECT_EQ(doc.Error(), c.iCode != 0);
    EXPECT_EQ(doc.ErrorId(), c.iCode);
    EXPECT_STREQ(doc.ErrorDesc(), c.pMessage);
    EXPECT_EQ(doc.ErrorRow(), 0);
    EXPECT_EQ(doc.ErrorCol(), 0);
  }
}

TEST_F(XMLParserTest, TheFirstErrorIsKeptUntilCleared) {
  XMLObject xml;
  XMLDoc& doc = xml.GetDocument();
  char const text[] = "<a></b>";
  EXPECT_FALSE(xml.CreateFromString(text));
  EXPECT_EQ(doc.GetParseInfo().pErrorPosition, text + 3);
  EXPECT_FALSE(xml.CreateFromString("<a b"));
  EXPECT_EQ(doc.ErrorId(), 3);
  EXPECT_TRUE(xml.CreateFromString("<a/>"));
  EXPECT_TRUE(doc.Error());
  EXPECT_STREQ(doc.ErrorDesc(), "not wel-formed.");
  String out;
  EXPECT_FALSE(xml.DumpToString(out));
  doc.ClearError();
  EXPECT_FALSE(doc.Error());
  EXPECT_EQ(doc.ErrorId(), 0);
  EXPECT_STREQ(doc.ErrorDesc(), "no error occurs");
  EXPECT_TRUE(xml.DumpToString(out));
}

TEST_F(XMLParserTest, LenientSettingsPassOverStrayEndTags) {
  ParseInfo settings;
  settings.bLenient = true;
  XMLDoc doc;
  ASSERT_NE(doc.Parse("<a><b>x</c></b><d/></a>", &settings), nullptr);
  XMLNode* a = doc.RootElement();
  ASSERT_EQ(a->GetChildCount(), 2u);
  EXPECT_EQ(Str(a->GetChild(0u)->GetValue()), "x");
  EXPECT_EQ(Str(a->GetChild(1u)->GetName()), "d");
  EXPECT_FALSE(settings.bError);
  EXPECT_FALSE(doc.Error());
}

TEST_F(XMLParserTest, NodesAppendedBeforeAFailureStayUntilTheObjectEmptiesThem) {
  XMLDoc doc;
  EXPECT_EQ(doc.Parse("<?a?><!--c--><r><?b?><x>"), nullptr);
  ASSERT_EQ(doc.GetChildCount(), 3u);
  EXPECT_EQ(Str(doc.GetChild(2u)->GetName()), "b");
  doc.Empty();
  EXPECT_FALSE(doc.HasChildren());
}

TEST_F(XMLParserTest, TextsWithALengthAreReadOnlyUpToIt) {
  // Each text ends exactly where its block does, so reading a byte past it is caught.
  std::vector<std::string> const texts = {"<a>x &am", "<a k='&lt", "<a>\\", "<a k=\"\\", "<!--x-\\", "<a>x</a>", "<a>&lt;"};
  for (std::string const& text : texts) {
    SCOPED_TRACE(text);
    Buffer block;
    ASSERT_TRUE(block.AddData(static_cast<unsigned int>(text.size()), text.data()));
    block.FreeExtra();
    XMLDoc doc;
    char const* data = reinterpret_cast<char const*>(block.GetDataAt(0));
    char const* end = doc.Parse(data, block.GetDataSize());
    if (text == "<a>x</a>") {
      EXPECT_EQ(end, data + text.size());
      EXPECT_EQ(Str(doc.RootElement()->GetValue()), "x");
    } else {
      EXPECT_EQ(end, nullptr);
    }
  }
  // A zero byte ends the text as it would end a C string.
  char const withZero[] = "<a/>\0<b/>";
  XMLDoc doc;
  EXPECT_EQ(doc.Parse(withZero, sizeof withZero - 1), withZero + 4);
}

TEST_F(XMLParserTest, LoadReadsOneElementIntoAnExistingNode) {
  XMLDoc doc;
  XMLNode* holder = doc.AppendChild("holder");
  XMLNode* node = holder->AppendChild("old");
  node->AppendAttr("stale", "1");
  // A comment run under an element ends the load before any element; it joins the node's parent.
  char const text[] = "<!--c--><n k='v'>t</n>";
  char const* p = node->Load(text, &doc, nullptr);
  ASSERT_EQ(p, text + 8);
  EXPECT_EQ(Str(holder->GetChild(1u)->GetValue()), "c");
  p = node->Load(p, &doc, nullptr);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*p, '\0');
  EXPECT_EQ(Str(node->GetName()), "n");
  EXPECT_EQ(AttrsOf(*node), "k=v;");
  EXPECT_EQ(Str(node->GetValue()), "t");
}

std::string Nested(unsigned int depth, char const* inner) {
  std::string text;
  text.reserve(depth * 8 + 16);
  for (unsigned int i = 0; i < depth; ++i) text += "<a>";
  text += inner;
  for (unsigned int i = 0; i < depth; ++i) text += "</a>";
  return text;
}

std::string Repeated(char const* element, unsigned int count) {
  std::string text;
  for (unsigned int i = 0; i < count; ++i) text += element;
  return text;
}

// Texts at the depth bound are read, written indented, read again and copied; one node past it, of
// whatever kind, refuses the text with a warning and frees what was built.
TEST_F(XMLParserTest, NestingIsReadUpToTheDepthBoundAndRefusedPastIt) {
  constexpr unsigned int kMax = XMLNode::kMaxDepth;
  struct Case {
    std::string sText;
    bool bRead;
  } const cases[] = {
      {Nested(kMax - 1, "<b k='1'>x</b>"), true},
      {Nested(kMax, "<b>x</b>"), false},
      {Nested(kMax, "<b/>"), false},
      {Nested(kMax - 1, "<!--c-->"), true},
      {Nested(kMax, "<!--c-->"), false},
      {Nested(kMax, "<![CDATA[c]]>"), false},
      // What is no node below the deepest element, or goes to the document, passes.
      {Nested(kMax, "x"), true},
      {Nested(kMax, "<?p k='1'?>"), true},
      // Each end tag gives its level back: elements side by side, more of them than the bound,
      // below the root and at the deepest level that holds elements.
      {Nested(1, Repeated("<b>x</b>", kMax + 1).c_str()), true},
      {Nested(kMax - 1, Repeated("<b k='1'></b>", kMax + 1).c_str()), true},
  };
  Log::SetWarningCallback(&Testing::RecordWarning);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.sText.substr(kMax * 3 - 6, 40));
    Testing::gWarnings.clear();
    XMLObject xml;
    ASSERT_EQ(xml.CreateFromString(c.sText.c_str()), c.bRead);
    std::vector<std::string> const refused = {"XML text refused: it nests deeper than 256 levels"};
    EXPECT_EQ(Testing::gWarnings, c.bRead ? std::vector<std::string>{} : refused);
    if (!c.bRead) {
      EXPECT_TRUE(xml.IsEmpty());
      continue;
    }
    String indented;
    ASSERT_TRUE(xml.DumpToString(indented));
    XMLObject again;
    ASSERT_TRUE(again.CreateFromString(indented.GetBuffer()));
    EXPECT_EQ(again.GetDocument().GetSubChildCount(), xml.GetDocument().GetSubChildCount());
    XMLDoc copy;
    ASSERT_TRUE(copy.Copy(&xml.GetDocument()));
    EXPECT_EQ(copy.GetSubChildCount(), xml.GetDocument().GetSubChildCount());
  }

  // A node loaded in place counts the tree it stands in.
  XMLDoc doc;
  XMLNode* node = doc.AppendChild("a");
  for (unsigned int depth = 1; depth < kMax; ++depth) node = node->AppendChild("a");
  ASSERT_EQ(node->GetDepth(), kMax);
  Testing::gWarnings.clear();
  EXPECT_NE(node->Load("<n>t</n>", &doc, nullptr), nullptr);
  EXPECT_EQ(node->Load("<n><m/></n>", &doc, nullptr), nullptr);
  EXPECT_EQ(Testing::gWarnings.size(), 1u);
  Log::SetWarningCallback(nullptr);

  // A failure deep inside frees the unfinished branch.
  XMLObject broken;
  EXPECT_FALSE(broken.CreateFromString(Nested(kMax - 1, "<b k='1'>x</c>").c_str()));
  EXPECT_EQ(broken.GetDocument().ErrorId(), 3);
}

}  // namespace
}  // namespace Veldra::EngineCore
