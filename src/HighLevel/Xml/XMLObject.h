#pragma once
// An XML document as the engine's loaders, savers and scripts hold it: built from text, written back
// to text with the engine's default display options.

#include "HighLevel/Xml/XMLDoc.h"

namespace Veldra::EngineCore {

class Buffer;
class String;

class XMLObject {
public:
  XMLObject() = default;
  ~XMLObject() { oDocument.Empty(); }
  XMLObject(XMLObject const&) = delete;
  XMLObject& operator=(XMLObject const&) = delete;

  // Empties the document and parses the text into it with the document's default settings; on
  // failure the document is emptied again. False for a null or empty text (document unchanged) and
  // for a failed parse.
  bool CreateFromString(char const* text);

  bool IsEmpty() const { return !oDocument.HasChildren(); }
  void Empty() { oDocument.Empty(); }
  XMLDoc& GetDocument() { return oDocument; }
  XMLDoc const& GetDocument() const { return oDocument; }

  // The document's XML, indented and escaped. False while the document's error flag is set, and when
  // memory runs out.
  bool DumpToString(String& out) const;
  // Appends the document's XML, without a terminator, growing the buffer to exactly the size needed.
  // False while the error flag is set, and when the buffer cannot grow (buffer unchanged).
  bool DumpToBuffer(Buffer& buffer) const;

private:
  XMLDoc oDocument;
};

}  // namespace Veldra::EngineCore
