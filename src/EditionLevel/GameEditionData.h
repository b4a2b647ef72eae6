#pragma once
// What the editor keeps of a game: its test script, an ordered list of command texts. Every game has
// one, in the player too, where it is read with the game file and never used.
//
// Section body (inside the game file's section): u8 version 1, u8 the command count, then each
// command as a string (u32 count and characters). The count is a byte, so a game holds at most 255
// commands: adding one more is refused rather than saved as a count that wrapped.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class File;

class GameEditionData {
public:
  static constexpr unsigned char kVersion = 1;
  static constexpr unsigned int kMaxTestScriptCommandCount = 255;

  bool HasTestScript() const { return !aTestScriptCommands.IsEmpty(); }
  unsigned int GetTestScriptCommandCount() const { return aTestScriptCommands.GetCount(); }
  // The index is the caller's to keep below the count.
  String const& GetTestScriptCommandAt(unsigned int iIndex) const { return aTestScriptCommands[iIndex]; }
  String& GetTestScriptCommandAt(unsigned int iIndex) { return aTestScriptCommands[iIndex]; }
  // False, the list unchanged, when it holds 255 commands already (or, for the insertion, when the
  // index is past the count).
  bool AddTestScriptCommand(String const& sCommand);
  bool InsertTestScriptCommandAt(unsigned int iIndex, String const& sCommand);
  // An index past the count is ignored.
  void RemoveTestScriptCommandAt(unsigned int iIndex);
  void RemoveAllTestScriptCommands() { aTestScriptCommands.RemoveAll(true); }

  // Replaces the list with the commands the body holds (a second load never doubles it), stopping at
  // the end of the caller's section when it holds fewer than its count says. True.
  bool Load(File& oFile);
  bool Save(File& oFile) const;

private:
  Array<String> aTestScriptCommands;
};

}  // namespace Veldra::EngineCore
