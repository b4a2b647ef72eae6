#pragma once
// An XML document as the engine's loaders, savers and scripts hold it: built from text, written back
// to text with the engine's default display options.

#include "HighLevel/Xml/XMLDoc.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class Buffer;
class File;

class XMLObject {
public:
  XMLObject();
  ~XMLObject() {
    ItemLifetime::End(this);
    oDocument.Empty();
  }
  XMLObject(XMLObject const&) = delete;
  XMLObject& operator=(XMLObject const&) = delete;

  // Empties the document and parses the text into it with the document's default settings; on
  // failure the document is emptied again. False for a null or empty text (document unchanged) and
  // for a failed parse.
  bool CreateFromString(char const* text);
  // Empties the document, reads the file through the stream's usual search and parses it. False for a
  // null path, a file that does not open or is empty, and a failed parse.
  bool CreateFromFile(char const* path);
  // Parses the stream's data, which needs no terminating zero (the text ends at its first zero byte);
  // a stream without data empties the document and answers true.
  bool Load(File& stream);

  // Stored documents (AI values and variables) go through these two, so that a text that does not
  // parse is not lost: CreateFromStoredText is CreateFromString, but on a failed parse the text is
  // kept beside the empty document, and DumpToStoredText gives it back while the document stays
  // empty. A document of the object's own (a parse, a load, Empty, CopyFrom) drops the kept text.
  bool CreateFromStoredText(char const* text);
  bool DumpToStoredText(String& out) const;
  // The source's document (null: an empty one) and the text it keeps.
  void CopyFrom(XMLObject const* pSource);

  bool IsEmpty() const { return !oDocument.HasChildren(); }
  void Empty() {
    oDocument.Empty();
    sUnparsedText.Empty();
  }
  XMLDoc& GetDocument() { return oDocument; }
  XMLDoc const& GetDocument() const { return oDocument; }

  // The document's XML, indented and escaped. False while the document's error flag is set, and when
  // memory runs out.
  bool DumpToString(String& out) const;
  // A number no other document of this run has had, kept for the document's lifetime: names that
  // must not pass from a destroyed document to a new one at the same address are built from it.
  unsigned int GetSerialNumber() const { return iSerialNumber; }

  // Appends the document's XML, without a terminator, growing the buffer to exactly the size needed.
  // False while the error flag is set, and when the buffer cannot grow (buffer unchanged).
  bool DumpToBuffer(Buffer& buffer) const;
  // Writes the document's XML as the file's whole content. False, the file left as it was, while the
  // error flag is set or when the text cannot be made; a file that cannot be written is logged by the
  // stream.
  bool DumpToFile(char const* path) const;
  // DumpToBuffer into the stream's data.
  bool Save(File& stream) const;

private:
  // CreateFromString over `length` characters (the text ends at the first zero byte among them).
  bool CreateFromText(char const* text, unsigned int length);

  XMLDoc oDocument;
  String sUnparsedText;  // a stored text that did not parse; empty otherwise
  unsigned int iSerialNumber;
};

}  // namespace Veldra::EngineCore
