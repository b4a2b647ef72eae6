/*
 * Turns a node with its branch, or a single attribute, into XML or plain text, leaving the tree as
 * it is. Each public call runs one writing template twice, over a counting sink and then over a
 * copying sink, so the measured size is the written size as long as the tree does not change in
 * between. The two tree walkers keep one frame for each open element or document and visit the
 * nodes in document order. A walk fails just when its array of frames cannot grow.
 */
#include "HighLevel/Xml/XMLWriter.h"

#include <cstdint>
#include <cstring>

#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLAttr.h"
#include "HighLevel/Xml/XMLEntityTable.h"
#include "HighLevel/Xml/XMLNode.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

// The two passes of every text: the first measures, the second copies into storage of that size.
class CountSink {
public:
  void Put(char const*, std::size_t n) { iSize += n; }
  void Put(char) { ++iSize; }
  void PutTabs(unsigned int n) { iSize += n; }
  // 64 bits wide, so that a sum of many 32-bit lengths does not wrap before the callers compare it
  // with their 32-bit limits.
  std::uint64_t iSize = 0;
};

// Writes without a bounds check: the block must have the size that a CountSink got from the same
// calls. The block stays the caller's.
class CopySink {
public:
  explicit CopySink(char* out) : pOut(out) {}
  void Put(char const* text, std::size_t n) {
    // memcpy must not be given a null pointer even for zero bytes, so an empty text is left out.
    if (n) std::memcpy(pOut, text, n);
    pOut += n;
  }
  void Put(char c) { *pOut++ = c; }
  void PutTabs(unsigned int n) {
    std::memset(pOut, '\t', n);
    pOut += n;
  }
  char* pOut;
};

// Escaping with one entity table, through a character map made once per text.
class Escaper {
public:
  explicit Escaper(XMLEntityTable const* table) : pTable(table ? table : &XMLEntityTable::GetDefault()) {
    pTable->BuildCharacterMap(aMap);
  }

  template <typename Sink>
  void Put(Sink& out, String const& text) const {
    char const* chars = text.GetBuffer();
    unsigned int count = text.GetLength();
    // Start of the characters not yet written; they go out in one piece when an entity interrupts
    // them. With an entity for "&", the text a&b gives a, then the reference, then b from the Put
    // after the loop.
    unsigned int run = 0;
    for (unsigned int i = 0; i < count; ++i) {
      // The map holds 0 for a byte written as it is, otherwise the entity's index plus one. The
      // cast keeps bytes from 0x80 up from becoming negative indices where char is signed.
      unsigned char k = aMap[static_cast<unsigned char>(chars[i])];
      if (!k) continue;
      out.Put(chars + run, i - run);
      XmlEntity const* entity = pTable->GetEntityAt(k - 1u);
      // Capped at the size of the array, so that a longer stated length cannot make the copy read
      // past the reference.
      out.Put(entity->aReference, entity->iLength < sizeof entity->aReference ? entity->iLength : sizeof entity->aReference);
      run = i + 1;
    }
    out.Put(chars + run, count - run);
  }

private:
  XMLEntityTable const* pTable;
  unsigned char aMap[256];
};

// The options of one writing, resolved: none means compact, unescaped, double quotes.
class Style {
public:
  // Reads the options once, so that both passes format alike. The escaper's map is made even when
  // bEncode is false; PutValue decides whether it is used.
  explicit Style(DisplayOptions const* options)
      : bPretty(options && options->bPretty), bEncode(options && options->bEncodeEntities),
        iQuote(options ? options->iQuote : '"'), iDepth(options ? options->iDepth : 0),
        oEscaper(options ? options->pEntityTable : nullptr) {}

  template <typename Sink>
  void PutValue(Sink& out, String const& text) const {
    if (bEncode) {
      oEscaper.Put(out, text);
    } else {
      out.Put(text.GetBuffer(), text.GetLength());
    }
  }

  template <typename Sink>
  void PutAttribute(Sink& out, XMLAttr const& attr) const {
    // An attribute with just a value is still written, with nothing before the equals sign.
    if (attr.GetName().IsEmpty() && attr.GetValue().IsEmpty()) return;
    out.Put(attr.GetName().GetBuffer(), attr.GetName().GetLength());
    if (attr.GetValue().IsEmpty()) {
      out.Put("=\"\" ", 4);  // whatever the quote option says
      return;
    }
    out.Put('=');
    out.Put(iQuote);
    PutValue(out, attr.GetValue());
    out.Put(iQuote);
    // Every attribute ends with its own space, so a start tag with attributes has one before its
    // closing mark too.
    out.Put(' ');
  }

  template <typename Sink>
  void PutAttributes(Sink& out, XMLNode const& node) const {
    if (node.GetAttrCount() == 0) return;
    out.Put(' ');
    for (unsigned int i = 0; i < node.GetAttrCount(); ++i) PutAttribute(out, *node.GetAttr(i));
  }

  bool bPretty;
  bool bEncode;
  char iQuote;
  unsigned int iDepth;
  Escaper oEscaper;
};

template <typename Sink>
void PutName(Sink& out, XMLNode const& node) {
  out.Put(node.GetName().GetBuffer(), node.GetName().GetLength());
}

template <typename Sink>
void PutLine(Sink& out, unsigned int depth) {
  out.Put("\r\n", 2);
  out.PutTabs(depth);
}

// One open element or document of a walk. iNext is the index of the child to visit next; the node
// is borrowed from the tree.
struct Frame {
  XMLNode const* pNode;
  unsigned int iNext;
  DisplayOptions const* pChildOptions;  // for the text content: the options the children are written with
};

bool Push(Array<Frame>& stack, XMLNode const* node, DisplayOptions const* childOptions) {
  if (stack.Add(Frame{node, 0, childOptions}) != Array<Frame>::kInvalidIndex) return true;
  Log::Warning(kLogCategoryNone, "Not enough memory to write an XML branch");
  return false;
}

// The node and its branch as XML. An element with children is opened when it is reached and closed,
// with its value after the children, once its last child is written.
template <typename Sink>
bool PutXML(Sink& out, XMLNode const& root, Style const& style) {
  Array<Frame> stack;
  // Tabs of the next line; only an element with children adds one for its branch. From depth 0, an
  // element a holding an empty b gives a's start tag without a tab, b after one tab and a's end
  // tag without a tab. The line break comes before each of them, so indented text begins with one.
  unsigned int depth = style.iDepth;
  XMLNode const* node = &root;
  while (node) {
    if (style.bPretty) PutLine(out, depth);
    switch (node->GetType()) {
      case XMLNode::kNodeTypeProcessingInstruction:
        out.Put("<?", 2);
        PutName(out, *node);
        style.PutAttributes(out, *node);
        out.Put("?>", 2);
        break;
      // XML has no escaping inside comments, CDATA sections and declarations, so their values go
      // out untouched whatever the options say.
      case XMLNode::kNodeTypeComment:
        out.Put("<!--", 4);
        out.Put(node->GetValue().GetBuffer(), node->GetValue().GetLength());
        out.Put("-->", 3);
        break;
      case XMLNode::kNodeTypeCDATA:
        out.Put("<![CDATA[", 9);
        out.Put(node->GetValue().GetBuffer(), node->GetValue().GetLength());
        out.Put("]]>", 3);
        break;
      case XMLNode::kNodeTypeDocType:
        out.Put("<!DOCTYPE", 9);
        // Nothing is put between the keyword and the value, so the value must bring its own
        // leading space.
        out.Put(node->GetValue().GetBuffer(), node->GetValue().GetLength());
        out.Put('>');
        break;
      case XMLNode::kNodeTypeDocument:
        // A document has no tag of its own: its children are written at its own depth, and its
        // frame is dropped later without output.
        if (node->HasChildren() && !Push(stack, node, nullptr)) return false;
        break;
      default:
        out.Put('<');
        PutName(out, *node);
        style.PutAttributes(out, *node);
        if (!node->HasValue() && !node->HasChildren()) {
          out.Put("/>", 2);
        } else if (node->HasChildren()) {
          out.Put('>');
          if (style.bPretty) ++depth;
          if (!Push(stack, node, nullptr)) return false;
        } else {
          out.Put('>');
          style.PutValue(out, node->GetValue());
          out.Put("</", 2);
          PutName(out, *node);
          out.Put('>');
        }
        break;
    }

    node = nullptr;
    // Finds the next node: the next child of the innermost frame. A frame with no child left is
    // closed and the one around it tried, so one leaf can close several elements in a row. The
    // walk ends when no frame remains.
    while (!stack.IsEmpty()) {
      Frame& frame = stack.GetLast();
      if (frame.iNext < frame.pNode->GetChildCount()) {
        node = frame.pNode->GetChild(frame.iNext++);
        break;
      }
      // Kept apart because the frame is gone after RemoveLast.
      XMLNode const* done = frame.pNode;
      stack.RemoveLast();
      if (done->GetType() == XMLNode::kNodeTypeDocument) continue;
      style.PutValue(out, done->GetValue());
      // depth is still the children's here, so one less lines the end tag up with the start tag.
      if (style.bPretty) PutLine(out, depth - 1);
      out.Put("</", 2);
      PutName(out, *done);
      out.Put('>');
      if (style.bPretty) --depth;
    }
  }
  return true;
}

// The text content. An element's children are taken with the engine's default options, a document's
// with the options the document itself was given.
template <typename Sink>
bool PutText(Sink& out, XMLNode const& root, DisplayOptions const* options) {
  DisplayOptions const* defaults = &DisplayOptions::GetDefault();
  // One walk can need both escapers: leaf elements directly in a document use the given table,
  // those inside another element the default one.
  Escaper givenEscaper(options ? options->pEntityTable : nullptr);
  Escaper defaultEscaper(defaults->pEntityTable);
  Array<Frame> stack;
  XMLNode const* node = &root;
  DisplayOptions const* nodeOptions = options;
  while (node) {
    switch (node->GetType()) {
      case XMLNode::kNodeTypeElement:
        if (node->HasChildren()) {
          // The element's own value is left out when it has children, whereas PutXML writes it
          // after them.
          if (!Push(stack, node, defaults)) return false;
        } else if (nodeOptions && nodeOptions->bEncodeEntities) {
          (nodeOptions == options ? givenEscaper : defaultEscaper).Put(out, node->GetValue());
        } else {
          out.Put(node->GetValue().GetBuffer(), node->GetValue().GetLength());
        }
        break;
      case XMLNode::kNodeTypeCDATA:
        out.Put(node->GetValue().GetBuffer(), node->GetValue().GetLength());
        break;
      case XMLNode::kNodeTypeDocument:
        if (node->HasChildren() && !Push(stack, node, nodeOptions)) return false;
        break;
      default:
        break;
    }

    node = nullptr;
    while (!stack.IsEmpty()) {
      Frame& frame = stack.GetLast();
      if (frame.iNext < frame.pNode->GetChildCount()) {
        node = frame.pNode->GetChild(frame.iNext++);
        // Taken from the parent's frame again for each child, so a sibling reached after a deeper
        // branch gets the right options back.
        nodeOptions = frame.pChildOptions;
        break;
      }
      stack.RemoveLast();
    }
  }
  return true;
}

// Measures with `write`, then writes into a block of that size and makes the String of it.
template <typename Write>
String Render(Write const& write) {
  CountSink count;
  if (!write(count) || count.iSize == 0) return String();
  // The longest text accepted is 0xFFFFFFFE bytes.
  if (count.iSize >= 0xFFFFFFFFull) {
    Log::Warning(kLogCategoryNone, "XML text too long for a string");
    return String();
  }
  auto size = static_cast<unsigned int>(count.iSize);
  char* block = nullptr;
  if (!AllocArray(size, block)) {
    Log::WarningF(kLogCategoryNone, "Not enough memory to write XML (%u bytes requested)", size);
    return String();
  }
  CopySink copy(block);
  write(copy);
  String text;
  text.AddData(size, block);
  FreeArray(block);
  return text;
}

}  // namespace

String XMLWriter::GetXML(XMLNode const& node, DisplayOptions const* pOptions) {
  Style style(pOptions);
  // The generic lambda is instantiated for each sink type, which lets Render use it for both
  // passes.
  return Render([&](auto& sink) { return PutXML(sink, node, style); });
}

bool XMLWriter::AppendXML(XMLNode const& node, DisplayOptions const* pOptions, Buffer& buffer) {
  Style style(pOptions);
  CountSink count;
  if (!PutXML(count, node, style)) return false;
  unsigned int offset = buffer.GetDataSize();
  // Comparing by subtraction keeps offset + size below from wrapping: a buffer already holding
  // 0xFFFFFFF0 bytes takes at most 15 more.
  if (count.iSize > 0xFFFFFFFFull - offset) {
    Log::Warning(kLogCategoryNone, "XML text too long for a buffer");
    return false;
  }
  auto size = static_cast<unsigned int>(count.iSize);
  // A document without children writes nothing in compact style.
  if (size == 0) return true;
  if (!buffer.Reserve(offset + size) || !buffer.AddData(size, nullptr)) return false;
  // The address is taken after the buffer has grown, since growing may move its data.
  CopySink copy(reinterpret_cast<char*>(buffer.GetDataAt(offset)));
  if (PutXML(copy, node, style)) return true;
  // The second walk allocates its own stack and can fail where the first did not; cutting back to
  // the old size removes the half-written text.
  buffer.SetDataSize(offset);
  return false;
}

String XMLWriter::GetText(XMLNode const& node, DisplayOptions const* pOptions) {
  return Render([&](auto& sink) { return PutText(sink, node, pOptions); });
}

// The result keeps the attribute's trailing space: x with the value 1 gives x="1" and a space.
String XMLWriter::GetXML(XMLAttr const& attr, DisplayOptions const* pOptions) {
  Style style(pOptions);
  return Render([&](auto& sink) {
    style.PutAttribute(sink, attr);
    return true;
  });
}

}  // namespace Veldra::EngineCore
