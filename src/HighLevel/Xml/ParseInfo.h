#pragma once
// The settings of one parse and the first error it met. A document keeps a default record that its
// parses use unless they are given another; the error stays recorded, also across later successful
// parses, until the owner clears it.

#include "HighLevel/Xml/XMLEntityTable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class ParseInfo {
public:
  // The error codes.
  enum : int {
    kErrorNone = 0,
    kErrorNotClosed = 2,      // an element or a run of character data without its end
    kErrorMismatchedEnd = 3,  // an end tag naming another element
    kErrorAttribute = 4,      // an attribute name that runs to the end of the text
  };

  ParseInfo()
      : bTrimSpaces(false), bDecodeEntities(true), pEntityTable(&XMLEntityTable::GetDefault()), iEscapeChar('\\'),
        bLenient(false), iReserved(0), bError(false), pErrorPosition(nullptr), iErrorCode(kErrorNone),
        sErrorText("no error occurs") {}

  // Records an error unless one is recorded already: the first error of a parse wins.
  void SetError(int code, char const* text, char const* position) {
    if (bError) return;
    bError = true;
    pErrorPosition = position;
    iErrorCode = code;
    sErrorText = text;
  }
  void ClearError() {
    bError = false;
    pErrorPosition = nullptr;
    iErrorCode = kErrorNone;
    sErrorText = "no error occurs";
  }

  bool bTrimSpaces;                    // also strip leading and trailing spaces of values and text
  bool bDecodeEntities;                // unescape attribute values and character data
  XMLEntityTable const* pEntityTable;  // none: the engine's table
  char iEscapeChar;                    // passes over the next character in text and quoted values
  bool bLenient;                       // pass over an end tag that names another element
  unsigned int iReserved;
  bool bError;
  char const* pErrorPosition;  // where the failing construct began, in the parsed text
  int iErrorCode;
  String sErrorText;
};

}  // namespace Veldra::EngineCore
