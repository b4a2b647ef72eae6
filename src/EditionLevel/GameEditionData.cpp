/*
 * Edits an ordered list of command texts and streams it as a version byte, a count byte and the
 * strings. Both ways of adding stop at 255 entries, which is what lets Save narrow the count to a
 * byte.
 */
#include "EditionLevel/GameEditionData.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

bool GameEditionData::AddTestScriptCommand(String const& sCommand) {
  if (aTestScriptCommands.GetCount() >= kMaxTestScriptCommandCount) return false;
  return aTestScriptCommands.Add(sCommand) != Array<String>::kInvalidIndex;
}

bool GameEditionData::InsertTestScriptCommandAt(unsigned int iIndex, String const& sCommand) {
  if (aTestScriptCommands.GetCount() >= kMaxTestScriptCommandCount || iIndex > aTestScriptCommands.GetCount()) {
    return false;
  }
  return aTestScriptCommands.InsertAt(iIndex, sCommand);
}

void GameEditionData::RemoveTestScriptCommandAt(unsigned int iIndex) {
  if (iIndex < aTestScriptCommands.GetCount()) aTestScriptCommands.RemoveAt(iIndex);
}

bool GameEditionData::Load(File& oFile) {
  Array<String> aRead;
  if (oFile.GetBytesLeft() >= 2) {
    unsigned char iVersion = 0;
    unsigned char iCount = 0;
    oFile >> iVersion >> iCount;
    for (unsigned int i = 0; i < iCount && oFile.GetBytesLeft() >= 4; ++i) {
      unsigned int iLength = 0;
      oFile >> iLength;
      if (iLength > oFile.GetBytesLeft()) break;
      // The length was read only to check it against the bytes left. Stepping back its four bytes
      // lets GetSecureString read the string from its count on.
      oFile.Backward(4);
      String sCommand;
      oFile.GetSecureString(sCommand, iLength);
      aRead.Add(sCommand);
    }
  }
  // Runs for a body under two bytes too, so such a body empties the list.
  aTestScriptCommands = aRead;
  return true;
}

bool GameEditionData::Save(File& oFile) const {
  oFile << kVersion << static_cast<unsigned char>(aTestScriptCommands.GetCount());
  for (unsigned int i = 0; i < aTestScriptCommands.GetCount(); ++i) oFile << aTestScriptCommands[i];
  return true;
}

}  // namespace Veldra::EngineCore
