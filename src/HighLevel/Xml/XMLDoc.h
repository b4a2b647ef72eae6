#pragma once
// An XML document: the node of the document type whose children are the top-level nodes (processing
// instructions, comments, declarations and the root element), with the default settings its parses
// use and the first parse error they recorded. A parse reports its progress through the document's
// ProgressData: the position is the offset in the text of the node being read. The nodes its parses
// and copies make come from a pool of the document's own (XMLNodePool).

#include "HighLevel/Xml/ParseInfo.h"
#include "HighLevel/Xml/XMLNode.h"
#include "LowLevel/Core/ProgressData.h"

namespace Veldra::EngineCore {

class XMLNodePool;

class XMLDoc : public ProgressData, public XMLNode {
public:
  XMLDoc();
  explicit XMLDoc(char const* name);
  virtual ~XMLDoc();
  XMLDoc(XMLDoc const&) = delete;
  XMLDoc& operator=(XMLDoc const&) = delete;

  // Removes and frees every node of the document, and lets go of the storage they came from.
  void Empty();
  // Parses one document from the C string into this node: the root element, and the comments,
  // declarations and processing instructions before and after it (text after them is not read).
  // Settings none means the document's own. Answers the position after the parsed text, or none on
  // failure; nodes appended before the failure stay.
  char const* Parse(char const* text, ParseInfo* pSettings = nullptr);
  // The same over `length` characters that need no terminator; the text ends at the first zero byte
  // among them, as a C string would.
  char const* Parse(char const* text, unsigned int length, ParseInfo* pSettings = nullptr);

  // XMLNode's, not ProgressData's.
  using XMLNode::GetText;

  // The first child of the element type, or none.
  XMLNode* RootElement() const;
  // Empties this document, then copies the other's nodes deeply; none leaves it empty. False when
  // memory ran out (the document is then empty).
  bool Copy(XMLDoc const* other);

  // The error state of the default settings: set by the first error of a parse that used them, kept
  // until ClearError.
  bool Error() const { return oParseInfo.bError; }
  int ErrorId() const { return oParseInfo.iErrorCode; }
  char const* ErrorDesc() const { return oParseInfo.sErrorText.GetBuffer(); }
  int ErrorRow() const { return 0; }
  int ErrorCol() const { return 0; }
  void ClearError() { oParseInfo.ClearError(); }
  ParseInfo& GetParseInfo() { return oParseInfo; }
  ParseInfo const& GetParseInfo() const { return oParseInfo; }
  // Where the nodes of this document's parses and copies are made: made at first use, none when
  // memory runs out (the nodes then come from the heap).
  XMLNodePool* GetNodePool();

private:
  ParseInfo oParseInfo;
  XMLNodePool* pNodePool;
};

}  // namespace Veldra::EngineCore
