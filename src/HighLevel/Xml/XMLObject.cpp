#include "HighLevel/Xml/XMLObject.h"

#include <atomic>
#include <cstring>

#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLWriter.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

namespace {

// Documents may be made by loading threads too.
std::atomic<unsigned int> iLastSerialNumber{0};

}  // namespace

XMLObject::XMLObject() : iSerialNumber(++iLastSerialNumber) {}

bool XMLObject::CreateFromString(char const* text) {
  if (!text) return false;
  return CreateFromText(text, static_cast<unsigned int>(std::strlen(text)));
}

bool XMLObject::CreateFromText(char const* text, unsigned int length) {
  if (length == 0 || !*text) return false;
  Empty();
  auto* zero = static_cast<char const*>(std::memchr(text, 0, length));
  if (zero) length = static_cast<unsigned int>(zero - text);
  oDocument.SetProgressMaxPosition(length);
  oDocument.SetProgressPosition(0);
  if (oDocument.Parse(text, length)) return true;
  oDocument.Empty();
  return false;
}

bool XMLObject::CreateFromFile(char const* path) {
  if (!path) return false;
  Empty();
  File stream;
  if (!stream.OpenForLoad(String(path), false)) return false;
  Buffer const& data = stream.GetStream();
  if (data.GetDataSize() == 0) return false;
  oDocument.SetProgressMaxPosition(stream.GetFileSize());
  // Parsed where the stream holds it: the text needs no copy, and no terminator.
  return CreateFromText(reinterpret_cast<char const*>(data.GetDataAt(0)), data.GetDataSize());
}

bool XMLObject::Load(File& stream) {
  Buffer const& data = stream.GetStream();
  if (data.GetDataSize() == 0) {
    Empty();
    return true;
  }
  return CreateFromText(reinterpret_cast<char const*>(data.GetDataAt(0)), data.GetDataSize());
}

bool XMLObject::CreateFromStoredText(char const* text) {
  if (CreateFromString(text)) return true;
  if (text && *text && !oDocument.HasChildren()) sUnparsedText = text;
  return false;
}

bool XMLObject::DumpToStoredText(String& out) const {
  if (!sUnparsedText.IsEmpty() && !oDocument.HasChildren()) {
    out = sUnparsedText;
    return true;
  }
  return DumpToString(out);
}

void XMLObject::CopyFrom(XMLObject const* pSource) {
  if (pSource == this) return;
  oDocument.Copy(pSource ? &pSource->oDocument : nullptr);
  sUnparsedText = pSource ? pSource->sUnparsedText : String();
}

bool XMLObject::DumpToString(String& out) const {
  if (oDocument.Error()) return false;
  DisplayOptions options = DisplayOptions::GetDefault();
  // Even an empty document writes its line break, so an empty text means memory ran out.
  out = XMLWriter::GetXML(oDocument, &options);
  return !out.IsEmpty();
}

bool XMLObject::DumpToBuffer(Buffer& buffer) const {
  if (oDocument.Error()) return false;
  DisplayOptions options = DisplayOptions::GetDefault();
  return XMLWriter::AppendXML(oDocument, &options, buffer);
}

bool XMLObject::DumpToFile(char const* path) const {
  if (!path) return false;
  // The text is made first, so that a document that cannot be written leaves the file as it was
  // instead of emptying it.
  Buffer text;
  if (!DumpToBuffer(text)) return false;
  File stream;
  stream.OpenForSave(String(path), false, 1048576);
  stream.WriteBuffer(text.GetDataAt(0), 1, text.GetDataSize());
  return stream.Close();
}

bool XMLObject::Save(File& stream) const { return DumpToBuffer(stream.GetStream()); }

}  // namespace Veldra::EngineCore
