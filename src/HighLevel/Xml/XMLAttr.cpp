/*
 * Writes an attribute as text by handing it, options included, to XMLWriter.
 */
#include "HighLevel/Xml/XMLAttr.h"

#include "HighLevel/Xml/XMLWriter.h"

namespace Veldra::EngineCore {

String XMLAttr::GetXML(DisplayOptions const* pOptions) const { return XMLWriter::GetXML(*this, pOptions); }

}  // namespace Veldra::EngineCore
