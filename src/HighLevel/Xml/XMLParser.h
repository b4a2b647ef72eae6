#pragma once
// The engine's tolerant XML reader: elements with attributes and character data, comments, CDATA
// sections, document-type declarations and processing instructions, into the tree of XMLNode. The
// first error of a parse is recorded in its settings record; several malformed inputs fail without
// one.
//
// Nesting is kept on an explicit stack of open elements, never on the call stack. A node that would
// lie deeper than XMLNode::kMaxDepth in its tree fails the parse, with a warning. The text is read
// between two bounds and never past the second; a text given with a length ends at its first zero
// byte, as a C string would. Each node looked for reports its offset in the text as the document's
// progress position.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/CountedBlockSource.h"

namespace Veldra::EngineCore {

class ParseInfo;
class XMLDoc;
class XMLEntityTable;
class XMLNode;
class XMLNodePool;
class String;

class XMLParser {
public:
  // XMLDoc::Parse: the root element into the document, with the comments, declarations and
  // processing instructions around it. Answers the position after the last construct read, or none.
  static char const* ParseDocument(XMLDoc* pDoc, char const* text, char const* end, ParseInfo* pSettings);
  // XMLNode::Load over a C string.
  static char const* LoadNode(XMLNode* pNode, char const* text, XMLDoc* pDoc, ParseInfo* pSettings);

private:
  // What reading the start of a node gave.
  enum class Start {
    kFailed,  // the parse fails
    kDone,    // nothing more to read for it: an empty element, an end tag, a stopped run of comments
    kOpen,    // a start tag was read: its content follows
  };

  XMLParser(XMLDoc* pDoc, ParseInfo* pSettings, char const* text, char const* end);

  // The node and its branch, nesting on `aOpen`; the position after it, or none.
  char const* Load(XMLNode* node, char const* p);
  // Steps up to the end of a start tag. `node` is created (with `parent` as its parent and the
  // parent's type) when it is none and an element starts; on kFailed the caller frees it.
  Start LoadStart(XMLNode*& node, XMLNode* parent, char const*& p);
  // After a child: an end tag closes `node` (kDone, p after it), or the first character data of the
  // node is read (kOpen).
  Start LoadAfterChild(XMLNode* node, char const*& p);
  // Appends a finished child unless it has no name; false when the child ended the text.
  bool AdoptChild(XMLNode* parent, XMLNode* child, char const* after);
  // The document's progress position / the settings' first error.
  void Progress(unsigned int position) const;
  void Error(int code, char const* text, char const* position) const;
  // Frees the unfinished nodes of a failed Load.
  char const* Fail(XMLNode* top, XMLNode* current);
  // Whether a node may be added below one at that depth; a refusal is logged.
  bool AcceptsChildAt(unsigned int depth) const;

  // The attributes of a start tag up to "/" or ">", or of a processing instruction up to `limit`.
  char const* LoadAttributes(XMLNode* node, char const* p, char const* limit, bool bInstruction);
  char const* LoadProcessingInstruction(char const* p);
  char const* LoadComment(XMLNode* parent, char const* p);
  char const* LoadCDATA(XMLNode* parent, char const* p);
  char const* LoadDTD(XMLNode* parent, char const* p);
  // A run of the four constructs above from p (whitespace between them passed over). Comments,
  // CDATA sections and declarations go to `parent` (the document when none); under an element the run
  // stops after the first of them, with `stop` set. Answers the position after the last construct, p
  // when there was none, or none when one had no terminator.
  char const* LoadOtherNodes(XMLNode* parent, bool& stop, char const* p);
  // A comment, CDATA section or declaration at p: a node of that type and name whose value is the
  // text between the prefix and the terminator, appended to `parent` (the document when none).
  char const* LoadMarkup(XMLNode* parent, char const* p, unsigned int prefixLength, char const* terminator,
                         unsigned int type, char const* name);

  // The next "<" outside escapes, or the end.
  char const* SkipToTag(char const* p) const;
  // The terminator's start, compared without case, passing over the escape character; `after` gets
  // the position after it. None when it does not occur.
  char const* FindTerminator(char const* p, char const* terminator, char const*& after) const;
  // Replaces the String by the trimmed text, unescaped when `decode`; false when the String could
  // not get its buffer.
  bool SetText(String& target, char const* begin, char const* end, bool trimSpaces, bool decode) const;
  // The first character data of an element: trimmed, unescaped as the settings say, and left out
  // when it is nothing but whitespace.
  bool SetCharacterData(XMLNode* node, char const* begin, char const* end) const;
  bool AssignText(String& target, char const* begin, char const* end, bool decode) const;
  // A buffer of `length` bytes for a text, as StringManager::GetBuffer would give it with the
  // document's pool as the source, asked of the pool directly where the string manager would make
  // a counted block anyway.
  char* NewTextBuffer(unsigned int length) const;

  XMLDoc* pDoc;
  ParseInfo* pSettings;
  XMLEntityTable const* pEntityTable;
  // For the parser's life, the lists and texts of the nodes it makes come from the document's pool
  // (none when it could not be made: the heap).
  XMLNodePool* pPool;
  CountedBlockSource::Scope oStorage;
  char const* pStart;  // progress positions count from here
  char const* pEnd;    // nothing at or past it is read
  char iEscape;
  Array<XMLNode*> aOpen;  // the elements being read around the current one, outermost first
  unsigned int iDepth;    // the depth of the element whose content is being read (XMLNode::GetDepth)
};

}  // namespace Veldra::EngineCore
