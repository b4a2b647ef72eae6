// Writing the tree back as text: the compact and indented forms, escaping, attributes, the other
// node kinds, and the text content.

#include "HighLevel/Xml/XMLWriter.h"

#include <gtest/gtest.h>

#include <string>

#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/Buffer.h"
#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

using XMLWriterTest = Testing::MemoryBaselineTest;

std::string Str(String const& s) { return std::string(s.GetBuffer(), s.GetLength()); }

constexpr char kSample[] =
    "<?xml version=\"1.0\"?>\n"
    "<!-- catalogue -->\n"
    "<list flag kind='books' size=2>\n"
    "  <book id=\"b1\" title=\"Tom &amp; Jerry\">Cats &lt; dogs</book>\n"
    "  <book id=\"b2\"><note>first</note><note/></book>\n"
    "</list>\n";

TEST_F(XMLWriterTest, WritesTheCompactAndIndentedTexts) {
  XMLObject xml;
  ASSERT_TRUE(xml.CreateFromString(kSample));
  XMLDoc const& doc = xml.GetDocument();

  DisplayOptions compact;
  compact.bPretty = false;
  EXPECT_EQ(Str(doc.GetXML(&compact)),
            "<?xml version=\"1.0\" ?><!-- catalogue --><list flag=\"\" kind=\"books\" size=\"2\" >"
            "<book id=\"b1\" title=\"Tom &amp; Jerry\" >Cats &lt; dogs</book>"
            "<book id=\"b2\" ><note>first</note><note/></book></list>");

  std::string const indented =
      "\r\n"
      "\r\n<?xml version=\"1.0\" ?>"
      "\r\n<!-- catalogue -->"
      "\r\n<list flag=\"\" kind=\"books\" size=\"2\" >"
      "\r\n\t<book id=\"b1\" title=\"Tom &amp; Jerry\" >Cats &lt; dogs</book>"
      "\r\n\t<book id=\"b2\" >"
      "\r\n\t\t<note>first</note>"
      "\r\n\t\t<note/>"
      "\r\n\t</book>"
      "\r\n</list>";
  String dumped;
  ASSERT_TRUE(xml.DumpToString(dumped));
  EXPECT_EQ(Str(dumped), indented);

  // The buffer form appends the same bytes, without a terminator, growing to exactly their size.
  Buffer buffer;
  ASSERT_TRUE(buffer.AddData(3, "abc"));
  ASSERT_TRUE(xml.DumpToBuffer(buffer));
  EXPECT_EQ(buffer.GetAllocSize(), 3 + indented.size());
  EXPECT_EQ(std::string(reinterpret_cast<char const*>(buffer.GetDataAt(0)), buffer.GetDataSize()), "abc" + indented);

  // Without options nothing is escaped; the written text reads back as the same tree.
  EXPECT_EQ(Str(doc.RootElement()->GetChild(0u)->GetXML(nullptr)),
            "<book id=\"b1\" title=\"Tom & Jerry\" >Cats < dogs</book>");
  XMLObject again;
  ASSERT_TRUE(again.CreateFromString(dumped.GetBuffer()));
  String twice;
  ASSERT_TRUE(again.DumpToString(twice));
  EXPECT_EQ(Str(twice), indented);
}

TEST_F(XMLWriterTest, WritesEachKindOfNode) {
  XMLDoc doc;
  XMLNode* root = doc.AppendChild("r");
  XMLNode* cdata = root->AppendChild("#CDATA", "a<b");
  cdata->SetType(XMLNode::kNodeTypeCDATA);
  XMLNode* dtd = root->AppendChild("#DOCTYPE", " x");
  dtd->SetType(XMLNode::kNodeTypeDocType);
  XMLNode* comment = root->AppendChild("#COMMENT");
  comment->SetType(XMLNode::kNodeTypeComment);
  XMLNode* pi = root->AppendChild("go");
  pi->SetType(XMLNode::kNodeTypeProcessingInstruction);
  XMLNode* odd = root->AppendChild("odd", "v");
  odd->SetType(9);  // written as an element
  root->SetValue("tail & end");  // after the children, as the parser never makes it but a caller may

  DisplayOptions options;
  options.iQuote = '\'';
  pi->AppendAttr("k", "it's");
  pi->AppendAttr("e", "");
  EXPECT_EQ(Str(root->GetXML(&options)),
            "\r\n<r>"
            "\r\n\t<![CDATA[a<b]]>"
            "\r\n\t<!DOCTYPE x>"
            "\r\n\t<!---->"
            "\r\n\t<?go k='it&apos;s' e=\"\" ?>"
            "\r\n\t<odd>v</odd>"
            "tail &amp; end"
            "\r\n</r>");
  // The depth of the options is where indentation starts.
  options.iDepth = 2;
  EXPECT_EQ(Str(odd->GetXML(&options)), "\r\n\t\t<odd>v</odd>");
  EXPECT_EQ(options.iDepth, 2u);
}

TEST_F(XMLWriterTest, AttributeTexts) {
  XMLAttr attr;
  EXPECT_EQ(Str(attr.GetXML(nullptr)), "");
  attr.SetName("k");
  EXPECT_EQ(Str(attr.GetXML(nullptr)), "k=\"\" ");
  attr.SetValue("a\"b");
  EXPECT_EQ(Str(attr.GetXML(nullptr)), "k=\"a\"b\" ");
  DisplayOptions options;
  EXPECT_EQ(Str(attr.GetXML(&options)), "k=\"a&quot;b\" ");

  // The edge case of a lone attribute on an empty element.
  XMLNode a("a");
  a.AppendAttr("k", "v");
  EXPECT_EQ(Str(a.GetXML(&DisplayOptions::GetDefault())), "\r\n<a k=\"v\" />");
}

TEST_F(XMLWriterTest, TextContent) {
  XMLObject xml;
  ASSERT_TRUE(xml.CreateFromString("<r>ignored<a>x &amp; y</a><!--c--><![CDATA[<z>]]><b><c>1 &lt; 2</c></b></r>"));
  XMLDoc const& doc = xml.GetDocument();
  XMLNode const* r = doc.RootElement();
  // Children are taken with the default options, so escaped; the CDATA section as stored; comments
  // give nothing; an element with children gives only theirs.
  EXPECT_EQ(Str(r->GetText(nullptr)), "x &amp; y<z>1 &lt; 2");
  // A childless element follows the options given.
  EXPECT_EQ(Str(r->GetChild(0u)->GetText(nullptr)), "x & y");
  EXPECT_EQ(Str(r->GetChildText("a", &DisplayOptions::GetDefault())), "x &amp; y");
  EXPECT_EQ(Str(r->GetChildText("missing", nullptr)), "");
  // A document hands its own options to its children.
  EXPECT_EQ(Str(doc.GetText(nullptr)), "x &amp; y<z>1 &lt; 2");
  XMLNode const* a = r->GetChild(0u);
  XMLDoc single;
  single.AppendChild(*a);
  EXPECT_EQ(Str(single.GetText(nullptr)), "x & y");
}

}  // namespace
}  // namespace Veldra::EngineCore
