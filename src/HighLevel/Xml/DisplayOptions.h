#pragma once
// How a node is written as text: indented on lines of its own or compact, with or without escaping,
// and the quote around attribute values. The engine's defaults are indented, escaped and in double
// quotes; they are constant, and every writer that uses them works on its own copy.

#include "HighLevel/Xml/XMLEntityTable.h"

namespace Veldra::EngineCore {

class DisplayOptions {
public:
  DisplayOptions()
      : bPretty(true), bEncodeEntities(true), iQuote('"'), pEntityTable(&XMLEntityTable::GetDefault()), iDepth(0) {}

  static DisplayOptions const& GetDefault() {
    static DisplayOptions const oDefault;
    return oDefault;
  }

  bool bPretty;                        // each node on a new line ("\r\n"), indented by one tab per level
  bool bEncodeEntities;                // escape attribute values and element values
  char iQuote;                         // around attribute values that are not empty
  XMLEntityTable const* pEntityTable;  // none: the engine's table
  unsigned int iDepth;                 // indentation of the node being written
};

}  // namespace Veldra::EngineCore
