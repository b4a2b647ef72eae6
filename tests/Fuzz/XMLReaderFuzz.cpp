// Fuzz target of the XML documents scripts read: any bytes as the text a script or a server hands to
// xml.createFromString, then what the script package does with the tree it gets: the root element
// written as text with the display options of xml.toString, every child's siblings walked by name,
// the root's branch copied into another document and inserted before its own first child, and
// children removed by an index the input chooses. The parser itself is fuzzed by XMLParserFuzz; this
// one makes the tree operations meet every tree the parser can make.

#include <cstddef>
#include <cstdint>
#include <string>

#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  // The first byte picks the child that goes; the rest is the text.
  unsigned int const iRemoved = data[0];
  std::string const sText(reinterpret_cast<char const*>(data + 1), size - 1);
  XMLObject oDocument;
  oDocument.CreateFromString(sText.c_str());
  XMLDoc& oDoc = oDocument.GetDocument();
  if (!oDoc.HasChildren() && !oDoc.HasValue()) oDoc.AppendChild("xml");
  XMLNode* pRoot = oDoc.RootElement();
  if (!pRoot) return 0;
  String const sWritten = pRoot->GetXML(&DisplayOptions::GetDefault());
  unsigned int iSteps = 0;
  for (XMLNode* pChild = pRoot->FirstChild(); pChild && iSteps <= pRoot->GetChildCount(); ++iSteps) {
    pChild->NextSiblingElement(pChild->GetName().GetBuffer());
    pChild = pChild->NextSiblingElement(nullptr);
  }
  XMLObject oOther;
  XMLNode* pOtherRoot = oOther.GetDocument().AppendChild("other");
  if (pOtherRoot) pOtherRoot->AppendChild(static_cast<XMLNode const&>(*pRoot));
  if (pRoot->GetChildCount() > 0) pRoot->InsertBeforeChild(pRoot->GetChild(0u), static_cast<XMLNode const&>(*pRoot));
  pRoot->RemoveChildAt(iRemoved);
  String sAgain;
  oDocument.DumpToString(sAgain);
  if (pOtherRoot) oOther.DumpToString(sAgain);
  return 0;
}
