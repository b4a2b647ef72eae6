#pragma once
// The desktop's clipboard, plain text only, through SDL's video subsystem (see SDLVideo). Without a
// display there is no clipboard: writing does nothing and reading finds nothing. Main thread only.

#include <string>

namespace Veldra::Platform {

class Clipboard {
public:
  // Offers the text (UTF-8 or plain bytes, up to its terminator) to the other programs of the
  // desktop. False when there is no display or the desktop refuses it.
  static bool SetText(char const* pText);
  // The clipboard's plain text. False, text empty, when there is no display or no text.
  static bool GetText(std::string& oText);
};

}  // namespace Veldra::Platform
