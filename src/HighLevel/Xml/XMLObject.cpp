#include "HighLevel/Xml/XMLObject.h"

#include <cstring>

#include "HighLevel/Xml/DisplayOptions.h"
#include "HighLevel/Xml/XMLWriter.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

bool XMLObject::CreateFromString(char const* text) {
  if (!text || !*text) return false;
  oDocument.Empty();
  oDocument.SetProgressMaxPosition(static_cast<unsigned int>(std::strlen(text)));
  oDocument.SetProgressPosition(0);
  if (oDocument.Parse(text)) return true;
  oDocument.Empty();
  return false;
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

}  // namespace Veldra::EngineCore
