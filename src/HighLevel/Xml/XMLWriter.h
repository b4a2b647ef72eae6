#pragma once
// Writes nodes and attributes as XML text: compact, or indented with "\r\n" and one tab per level,
// escaping attribute values and element values when the options ask for it.
//
// The tree is walked with an explicit stack of open elements, so any depth is written without deep
// recursion. Each text is first measured, then written once into storage of exactly its size.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class Buffer;
class DisplayOptions;
class XMLAttr;
class XMLNode;

class XMLWriter {
public:
  // The node and its branch as XML; without options compact and unescaped. An empty String when
  // memory runs out.
  static String GetXML(XMLNode const& node, DisplayOptions const* pOptions);
  // Appends the node's XML to the buffer, without a terminator, growing it to exactly the size
  // needed; false (buffer unchanged) when memory runs out or the text would not fit 32 bits.
  static bool AppendXML(XMLNode const& node, DisplayOptions const* pOptions, Buffer& buffer);
  // The node's text content (XMLNode::GetText).
  static String GetText(XMLNode const& node, DisplayOptions const* pOptions);
  // One attribute (XMLAttr::GetXML).
  static String GetXML(XMLAttr const& attr, DisplayOptions const* pOptions);
};

}  // namespace Veldra::EngineCore
