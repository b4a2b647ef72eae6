#include "HighLevel/Xml/XMLParser.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "HighLevel/Xml/ParseInfo.h"
#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLDoc.h"
#include "HighLevel/Xml/XMLEntityTable.h"
#include "HighLevel/Xml/XMLNode.h"
#include "HighLevel/Xml/XMLNodePool.h"
#include "LowLevel/Core/CountedBlockSource.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/StringManager.h"

namespace Veldra::EngineCore {

namespace {

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsLineSpace(char c) { return c == '\t' || c == '\r' || c == '\n'; }

// The characters that end a tag's name, looked up in one load per character of the name.
struct NameEnds {
  bool aEnds[256] = {};
  constexpr NameEnds() {
    for (unsigned char c : {' ', '/', '>', '\t', '\r', '\n'}) aEnds[c] = true;
  }
};
constexpr NameEnds kNameEnds;
bool IsNameEnd(char c) { return kNameEnds.aEnds[static_cast<unsigned char>(c)]; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char const* SkipWhitespace(char const* p, char const* end) {
  while (p < end && IsWhitespace(*p)) ++p;
  return p;
}

// Whether the text at p begins with the prefix, letters compared without case.
bool BeginsWith(char const* p, char const* end, char const* prefix) {
  for (; *prefix; ++prefix, ++p) {
    if (p == end || Upper(*p) != Upper(*prefix)) return false;
  }
  return true;
}

// An end tag's name against its element's: names are short, so a plain loop beats the library call.
bool SameText(String const& name, char const* begin, char const* end) {
  auto n = static_cast<unsigned int>(end - begin);
  if (name.GetLength() != n) return false;
  char const* text = name.GetBuffer();
  for (unsigned int i = 0; i < n; ++i) {
    if (text[i] != begin[i]) return false;
  }
  return true;
}

// [begin, end) with the text rules applied: tabs and line breaks off both ends, a text of spaces
// only made empty, and the spaces off both ends too when `trimSpaces`. Inline: every name and text
// of a parse passes here.
inline __attribute__((always_inline)) void TrimText(char const*& begin, char const*& end, bool trimSpaces) {
  while (begin < end && IsLineSpace(*begin)) ++begin;
  while (end > begin && IsLineSpace(end[-1])) --end;
  char const* c = begin;
  while (c < end && *c == ' ') ++c;
  if (c == end) {
    end = begin;
    return;
  }
  if (trimSpaces) {
    begin = c;
    while (end[-1] == ' ') --end;
  }
}

// The first of the two characters in [p, end), or end. The runs between tags are mostly a few dozen
// bytes: sixteen are compared at once against both, where one library scan for each would pass over
// the run twice and cost a call each.
char const* FindEither(char const* p, char const* end, char a, char b) {
#if defined(__SSE2__)
  __m128i const wantA = _mm_set1_epi8(a);
  __m128i const wantB = _mm_set1_epi8(b);
  while (end - p >= 16) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
    int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, wantA), _mm_cmpeq_epi8(chunk, wantB)));
    if (found) return p + __builtin_ctz(static_cast<unsigned int>(found));
    p += 16;
  }
#endif
  for (; p < end; ++p) {
    if (*p == a || *p == b) return p;
  }
  return end;
}

}  // namespace

XMLParser::XMLParser(XMLDoc* doc, ParseInfo* settings, char const* text, char const* end)
    : pDoc(doc), pSettings(settings),
      pEntityTable(settings->pEntityTable ? settings->pEntityTable : &XMLEntityTable::GetDefault()),
      pPool(doc->GetNodePool()), oStorage(pPool), pStart(text), pEnd(end), iEscape(settings->iEscapeChar),
      iDepth(0) {}

char const* XMLParser::ParseDocument(XMLDoc* doc, char const* text, char const* end, ParseInfo* settings) {
  if (!doc || !text) return nullptr;
  if (!settings) settings = &doc->GetParseInfo();
  XMLNodePool::Scope scope(doc->GetNodePool());
  XMLParser parser(doc, settings, text, end);
  XMLNode* documentNode = doc;
  XMLNode* root = nullptr;
  if (!NewObject(root)) return nullptr;
  root->pParent = documentNode;
  char const* p = parser.Load(root, text);
  // A text that holds only an end tag gives no element, and no document.
  if (!p || root->GetName().IsEmpty() || !documentNode->AttachChild(root, documentNode->aChildren.GetCount())) {
    DeleteObject(root);
    return nullptr;
  }
  bool stop;
  p = parser.LoadOtherNodes(documentNode, stop, p);
  parser.Progress(doc->GetProgressMaxPosition());
  return p;
}

char const* XMLParser::LoadNode(XMLNode* node, char const* text, XMLDoc* doc, ParseInfo* settings) {
  if (!node || !text || !doc) return nullptr;
  if (!settings) settings = &doc->GetParseInfo();
  XMLNodePool::Scope scope(doc->GetNodePool());
  XMLParser parser(doc, settings, text, text + std::strlen(text));
  return parser.Load(node, text);
}

// --- Elements --------------------------------------------------------------------------------------

char const* XMLParser::Load(XMLNode* top, char const* p) {
  top->Close();
  XMLNode* current = top;
  Start start = LoadStart(current, top->pParent, p);
  if (start == Start::kFailed) return nullptr;
  if (start == Start::kDone) return p;

  // `current` is the element whose content is being read; aOpen holds the elements around it, top
  // first. None of them but `top` is attached yet: a child joins its parent once it is complete.
  aOpen.RemoveAll(false);
  iDepth = top->GetDepth();
  for (;;) {
    char const* after = pEnd;  // where `current` ends, once it does
    bool closed = p == pEnd;   // the text ends inside it; its parent will refuse it
    if (!closed) {
      XMLNode* child = nullptr;
      char const* q = p;
      start = LoadStart(child, current, q);
      // An element was read when a child was made: it must still fit below `current`.
      if (start == Start::kFailed || (child && !AcceptsChildAt(iDepth))) {
        DeleteObject(child);
        return Fail(top, current);
      }
      if (start == Start::kOpen) {
        if (aOpen.Add(current) == Array<XMLNode*>::kInvalidIndex) {
          DeleteObject(child);
          return Fail(top, current);
        }
        current = child;
        ++iDepth;
        p = q;
        continue;
      }
      if (!AdoptChild(current, child, q)) return Fail(top, current);
      p = q;
      start = LoadAfterChild(current, p);
      if (start == Start::kFailed) return Fail(top, current);
      closed = start == Start::kDone;
      after = p;
    }
    // Close as many elements as end here: each finished one joins its parent, which then reads on.
    while (closed) {
      if (current == top) return after;
      XMLNode* child = current;
      current = aOpen.GetLast();
      aOpen.RemoveLast();
      --iDepth;
      if (!AdoptChild(current, child, after)) return Fail(top, current);
      p = after;
      start = LoadAfterChild(current, p);
      if (start == Start::kFailed) return Fail(top, current);
      closed = start == Start::kDone;
      after = p;
    }
  }
}

char const* XMLParser::Fail(XMLNode* top, XMLNode* current) {
  if (current != top) DeleteObject(current);
  for (unsigned int i = 0; i < aOpen.GetCount(); ++i) {
    if (aOpen[i] != top) DeleteObject(aOpen[i]);
  }
  aOpen.RemoveAll(false);
  return nullptr;
}

bool XMLParser::AcceptsChildAt(unsigned int depth) const {
  if (depth < XMLNode::kMaxDepth) return true;
  // The log's callbacks are code beyond the document too.
  CountedBlockSource::Scope heap(nullptr);
  Log::WarningF(kLogCategoryNone, "XML text refused: it nests deeper than %u levels", XMLNode::kMaxDepth);
  return false;
}

XMLParser::Start XMLParser::LoadStart(XMLNode*& node, XMLNode* parent, char const*& p) {
  Progress(static_cast<unsigned int>(p - pStart));
  // Text before the tag is passed over, and so are the comments, declarations and processing
  // instructions in front of it. Inside an element a run of them may end the node (kDone, no node);
  // otherwise the run is followed by the element, or by an end tag for the caller.
  for (;;) {
    p = SkipToTag(p);
    if (p == pEnd) return Start::kFailed;
    if (p + 1 < pEnd && p[1] == '/') return Start::kDone;
    if (p + 1 < pEnd && p[1] != '?' && p[1] != '!') break;  // an element: no other construct first
    bool stop = false;
    char const* q = LoadOtherNodes(parent, stop, p);
    if (!q) return Start::kFailed;
    if (stop) {
      p = q;
      return Start::kDone;
    }
    if (q == p) break;
    p = q;
  }

  char const* tag = p;
  char const* nameEnd = p + 1;
  while (nameEnd < pEnd && !IsNameEnd(*nameEnd)) ++nameEnd;
  if (nameEnd == pEnd) return Start::kFailed;
  if (!node) {
    if (!NewObject(node)) return Start::kFailed;
    node->pParent = parent;
    node->SetType(parent ? parent->GetType() : XMLNode::kNodeTypeElement);
  }
  // Every character that the text rules would trim ends a name: it is stored as it stands.
  if (!AssignText(node->sName, p + 1, nameEnd, false)) return Start::kFailed;

  p = LoadAttributes(node, nameEnd, pEnd, false);
  if (!p) return Start::kFailed;
  if (*p == '/') {
    if (p + 1 < pEnd && p[1] == '>') {
      p += 2;
      return Start::kDone;
    }
    Error(ParseInfo::kErrorNotClosed, "Element must be closed.", tag);
    return Start::kFailed;
  }
  ++p;  // the '>'
  if (!node->HasValue()) {
    char const* text = p;
    p = SkipToTag(p);
    if (p == pEnd) {
      Error(ParseInfo::kErrorNotClosed, " not closed ", tag);
      return Start::kFailed;
    }
    if (!SetCharacterData(node, text, p)) return Start::kFailed;
  }
  return Start::kOpen;
}

bool XMLParser::AdoptChild(XMLNode* parent, XMLNode* child, char const* after) {
  if (after == pEnd || !child || child->GetName().IsEmpty()) {
    DeleteObject(child);
    return after != pEnd;
  }
  if (parent->AttachChild(child, parent->aChildren.GetCount())) return true;
  DeleteObject(child);
  return false;
}

// The progress callback and the error record are the parse's only ways out to code and records
// beyond the document: what they make comes from the heap, as it may go to another thread.
void XMLParser::Progress(unsigned int position) const {
  if (!pDoc->HasProgressCallBack()) {
    pDoc->SetProgressPosition(position);
    return;
  }
  CountedBlockSource::Scope heap(nullptr);
  pDoc->SetProgressPosition(position);
}

void XMLParser::Error(int code, char const* text, char const* position) const {
  CountedBlockSource::Scope heap(nullptr);
  pSettings->SetError(code, text, position);
}

XMLParser::Start XMLParser::LoadAfterChild(XMLNode* node, char const*& p) {
  if (p + 1 < pEnd && p[0] == '<' && p[1] == '/') {
    char const* tag = p;
    char const* name = p + 2;
    while (name < pEnd && *name == ' ') ++name;
    char const* nameEnd = name;
    while (nameEnd < pEnd && *nameEnd != ' ' && *nameEnd != '>') ++nameEnd;
    if (nameEnd == pEnd) {
      Error(ParseInfo::kErrorNotClosed, "not closed ", tag);
      return Start::kFailed;
    }
    char const* begin = name;
    char const* end = nameEnd;
    TrimText(begin, end, false);
    if (SameText(node->sName, begin, end)) {
      p = nameEnd + 1;
      // "</name >" is a whole end tag: the spaces and the '>' after the name belong to it.
      if (*nameEnd == ' ') {
        char const* close = SkipWhitespace(p, pEnd);
        if (close < pEnd && *close == '>') p = close + 1;
      }
      return Start::kDone;
    }
    if (pSettings->bLenient) {
      p = nameEnd + 1;
      return Start::kOpen;
    }
    Error(ParseInfo::kErrorMismatchedEnd, "not wel-formed.", tag);
    return Start::kFailed;
  }
  // Only the first run of character data becomes the value; later runs are passed over when the
  // next child is looked for.
  if (p < pEnd && !node->HasValue() && *p != '<') {
    char const* text = p;
    p = SkipToTag(p);
    if (p == pEnd) {
      Error(ParseInfo::kErrorNotClosed, "it must be closed ", text);
      return Start::kFailed;
    }
    if (!SetCharacterData(node, text, p)) return Start::kFailed;
  }
  return Start::kOpen;
}

char const* XMLParser::LoadAttributes(XMLNode* node, char const* p, char const* limit, bool bInstruction) {
  // In a processing instruction, reaching the limit ends the attributes; in a tag, the text's end is
  // a failure.
  char const* const atLimit = bInstruction ? limit : nullptr;
  for (;;) {
    p = SkipWhitespace(p, limit);
    if (p == limit) return atLimit;
    if (*p == '/' || *p == '>') return p;

    char const* name = p;
    while (p < limit && *p != ' ' && *p != '=') ++p;
    if (p == limit && !bInstruction) {
      Error(ParseInfo::kErrorAttribute, "attribute has error ", name);
      return nullptr;
    }
    XMLAttr* attr = nullptr;
    if (!NewObject(attr)) return nullptr;
    if (node->aAttributes.Add(attr) == Array<XMLAttr*>::kInvalidIndex) {
      DeleteObject(attr);
      return nullptr;
    }
    if (!SetText(attr->GetName(), name, p, false, false)) return nullptr;

    p = SkipWhitespace(p, limit);
    if (p == limit) return atLimit;
    if (*p != '=') continue;
    p = SkipWhitespace(p + 1, limit);
    if (p == limit) return atLimit;

    char const* value;
    if (*p == '"' || *p == '\'') {
      char quote = *p++;
      value = p;
      while (p < limit && *p != quote) {
        if (*p == iEscape && ++p == limit) break;
        ++p;
      }
      if (!SetText(attr->GetValue(), value, p, pSettings->bTrimSpaces, pSettings->bDecodeEntities)) return nullptr;
      if (p == limit) return atLimit;
      ++p;  // the closing quote
      if (p == limit) return atLimit;
    } else {
      // The escape character does not protect the end of an unquoted value.
      value = p;
      while (p < limit && *p != ' ' && *p != '>') ++p;
      if (p == limit && !bInstruction) return nullptr;
      if (!SetText(attr->GetValue(), value, p, pSettings->bTrimSpaces, pSettings->bDecodeEntities)) return nullptr;
      if (p == limit) return atLimit;
    }
  }
}

// --- Comments, CDATA sections, declarations, processing instructions -------------------------------

char const* XMLParser::LoadOtherNodes(XMLNode* parent, bool& stop, char const* p) {
  stop = false;
  bool underElement = parent && parent->GetType() != XMLNode::kNodeTypeDocument;
  char const* last = p;
  for (;;) {
    char const* q = SkipWhitespace(last, pEnd);
    if (pEnd - q < 2 || *q != '<') return last;
    char const* after;
    if (q[1] == '?') {
      after = LoadProcessingInstruction(q);
      if (!after) return nullptr;
      last = after;
      continue;  // processing instructions never end a run
    }
    if (BeginsWith(q, pEnd, "<!--")) {
      after = LoadComment(parent, q);
    } else if (BeginsWith(q, pEnd, "<![CDATA[")) {
      after = LoadCDATA(parent, q);
    } else if (BeginsWith(q, pEnd, "<!DOCTYPE")) {
      after = LoadDTD(parent, q);
    } else {
      return last;
    }
    if (!after) return nullptr;
    last = after;
    if (underElement) {
      stop = true;
      return last;
    }
  }
}

char const* XMLParser::LoadProcessingInstruction(char const* p) {
  char const* after;
  char const* close = FindTerminator(p + 2, "?>", after);
  if (!close) return nullptr;
  char const* name = p + 2;
  char const* nameEnd = name;
  while (nameEnd < close && *nameEnd != ' ' && *nameEnd != '?' && *nameEnd != '>') ++nameEnd;
  XMLNode* node = nullptr;
  if (!NewObject(node)) return nullptr;
  node->SetType(XMLNode::kNodeTypeProcessingInstruction);
  XMLNode* documentNode = pDoc;
  if (!SetText(node->sName, name, nameEnd, false, false) || !LoadAttributes(node, nameEnd, close, true) ||
      !documentNode->AttachChild(node, documentNode->aChildren.GetCount())) {
    DeleteObject(node);
    return nullptr;
  }
  return after;
}

char const* XMLParser::LoadComment(XMLNode* parent, char const* p) {
  return LoadMarkup(parent, p, 4, "-->", XMLNode::kNodeTypeComment, "#COMMENT");
}

char const* XMLParser::LoadCDATA(XMLNode* parent, char const* p) {
  return LoadMarkup(parent, p, 9, "]]>", XMLNode::kNodeTypeCDATA, "#CDATA");
}

char const* XMLParser::LoadDTD(XMLNode* parent, char const* p) {
  return LoadMarkup(parent, p, 9, ">", XMLNode::kNodeTypeDocType, "#DOCTYPE");
}

char const* XMLParser::LoadMarkup(XMLNode* parent, char const* p, unsigned int prefixLength, char const* terminator,
                                  unsigned int type, char const* name) {
  char const* after;
  char const* text = p + prefixLength;
  char const* close = FindTerminator(text, terminator, after);
  if (!close) return nullptr;
  XMLNode* target = parent ? parent : pDoc;
  if (!AcceptsChildAt(target->GetDepth())) return nullptr;
  XMLNode* node = nullptr;
  if (!NewObject(node, name)) return nullptr;
  node->SetType(type);
  if (node->GetName().IsEmpty() || !SetText(node->sValue, text, close, false, false) ||
      !target->AttachChild(node, target->aChildren.GetCount())) {
    DeleteObject(node);
    return nullptr;
  }
  return after;
}

// --- Text ------------------------------------------------------------------------------------------

char const* XMLParser::SkipToTag(char const* p) const {
  // An escape character passes over the character after it, a '<' included.
  for (;;) {
    p = FindEither(p, pEnd, '<', iEscape);
    if (p == pEnd || *p == '<') return p;
    if (++p == pEnd) return pEnd;
    ++p;
  }
}

char const* XMLParser::FindTerminator(char const* p, char const* terminator, char const*& after) const {
  for (; p < pEnd; ++p) {
    if (*p == iEscape || Upper(*p) != Upper(*terminator)) continue;
    char const* q = p + 1;
    char const* t = terminator + 1;
    while (*t && q < pEnd) {
      if (*q == iEscape) {
        ++q;
        continue;
      }
      if (Upper(*q) != Upper(*t)) break;
      ++q;
      ++t;
    }
    if (!*t) {
      after = q;
      return p;
    }
  }
  return nullptr;
}


bool XMLParser::SetText(String& target, char const* begin, char const* end, bool trimSpaces, bool decode) const {
  TrimText(begin, end, trimSpaces);
  return AssignText(target, begin, end, decode);
}

bool XMLParser::SetCharacterData(XMLNode* node, char const* begin, char const* end) const {
  TrimText(begin, end, pSettings->bTrimSpaces);
  // As SetValue of a String: a text of nothing but whitespace leaves the value empty.
  char const* c = begin;
  while (c < end && IsWhitespace(*c)) ++c;
  if (c == end) return true;
  return AssignText(node->sValue, begin, end, pSettings->bDecodeEntities);
}

bool XMLParser::AssignText(String& target, char const* begin, char const* end, bool decode) const {
  // The texts of a new node are empty: no call for them.
  if (target.GetStoredLength() != 0) target.Empty();
  auto count = static_cast<unsigned int>(end - begin);
  if (count == 0) return true;
  // The parse fails rather than lose a text that could not get its buffer.
  char* buffer = count + 1 != 0 ? NewTextBuffer(count + 1) : nullptr;
  if (!buffer) return false;
  std::memcpy(buffer, begin, count);
  buffer[count] = 0;
  target.Adopt(buffer, count + 1);
  if (decode && std::memchr(begin, '&', count)) {
    // Unescaping only shortens the text, so it runs in place in the String's own buffer.
    unsigned int length = target.GetLength();
    unsigned int kept = pEntityTable->Unescape(const_cast<char*>(target.GetBuffer()), length);
    target.RemoveData(kept, length - kept);
  }
  return true;
}

char* XMLParser::NewTextBuffer(unsigned int length) const {
  StringManager* manager = StringManager::GetInstance();
  if (pPool && length <= XMLNodePool::kLargestBlockBytes - CountedBlock::kHeaderBytes &&
      !manager->MayServeFromPool(length)) {
    return pPool->TakeBytes(length);
  }
  return manager->GetBuffer(length);
}

}  // namespace Veldra::EngineCore
