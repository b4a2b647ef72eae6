#pragma once
// One piece of an AI model's Lua code (a function, a handler, a state's enter, loop or leave
// callback) as a resource of kind 5: its source text ("<name>.lua", kept in editor mode) and its
// compiled chunk ("<name>.lub", exactly the file's bytes, no resource header). In player mode a
// script without a chunk keeps its text instead, so that the AI stack can compile it.
//
// The text utilities serve the AI model when it duplicates, optimises or analyses its scripts; they
// work on the raw text and know only as much Lua as they say.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class Script : public Resource {
public:
  // Names read by the parameter and local-variable scans are cut to this many characters.
  static constexpr unsigned int kMaxIdentifierLength = 63;
  // Runs collected by FindStringsInByteCode are cut to this many characters.
  static constexpr unsigned int kMaxByteCodeStringLength = 510;

  // Makes the factory create scripts for kind 5.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // An empty script of kind 5 that can be saved; the factory makes them through its creation function.
  Script();
  // Copies have their own text and byte code.
  Script(Script const& other) = default;
  Script& operator=(Script const& other) = default;
  ~Script() override = default;

  void Release() override;
  // Reads the text (editor mode, or player mode without byte code) and the byte code; answers true
  // whether or not either was found.
  bool Load() override;
  bool Reload() override;
  // Writes the text alone to "<name>.lua" and clears the modified flag; the byte code is never
  // written. False with "Could not save script '%s'" (category 3) when the file cannot be opened.
  bool Save() override;

  // Replaces the byte code with the whole content of the file at the path (through the stream, so
  // packs serve it too); false, byte code empty, when the file cannot be opened.
  bool LoadByteCode(String const& sPath);

  // Replaces the text and marks the script modified.
  void SetText(String const& sNewText);
  String const& GetText() const { return sText; }
  bool HasText() const { return !sText.IsEmpty(); }
  void SetByteCode(Buffer const& oNewByteCode) { oByteCode = oNewByteCode; }
  Buffer const& GetByteCode() const { return oByteCode; }
  bool HasByteCode() const { return oByteCode.GetDataSize() != 0; }
  // Whether the bytes are a Lua 5.0 compiled chunk that reads and checks whole.
  static bool IsLoadableChunk(Buffer const& oBytes);

  // Text utilities (Script_Text.cpp) -------------------------------------------------------------
  // Identifier characters are letters, digits and "_"; blanks are tab, line feed, carriage return
  // and space. "The function" is what follows the first "function " of the text, declared on a
  // table as "function Table.name (...)".

  // The code without comments and with blanks reduced: tabs, carriage returns and spaces are
  // dropped, except one space between two identifier characters; line feeds stay; "..." and '...'
  // strings are kept as they are. The text's last character is never examined nor written.
  static String BuildStrippedText(String const& sText);
  String BuildStrippedText() const { return BuildStrippedText(sText); }
  // The table the function is declared on; true when not empty.
  static bool FindFunctionMetatable(String const& sText, String& sTable);
  bool FindFunctionMetatable(String& sTable) const { return FindFunctionMetatable(sText, sTable); }
  // The function's name after the table; true when not empty.
  static bool FindFunctionName(String const& sText, String& sName);
  bool FindFunctionName(String& sName) const { return FindFunctionName(sText, sName); }
  // The parameter names in order (the list is emptied first); true when there is at least one.
  static bool FindFunctionParameters(String const& sText, Array<String>& aNames);
  bool FindFunctionParameters(Array<String>& aNames) const { return FindFunctionParameters(sText, aNames); }
  // The largest number of values any "return" of the text gives back; true when above 0.
  static bool FindFunctionReturns(String const& sText, unsigned int& iCount);
  bool FindFunctionReturns(unsigned int& iCount) const { return FindFunctionReturns(sText, iCount); }
  // The names that "local" declares and the first loop variable of each "for", each listed once
  // (the list is emptied first); true when there is at least one.
  static bool FindLocalVariables(String const& sText, Array<String>& aNames);
  bool FindLocalVariables(Array<String>& aNames) const { return FindLocalVariables(sText, aNames); }
  // In the stripped text: whether only blanks lie between the first ")" and the last "end". False
  // (and bEmpty false) when there is no ")" before an "end".
  static bool FindIfBodyIsEmpty(String const& sText, bool& bEmpty);
  bool FindIfBodyIsEmpty(bool& bEmpty) const { return FindIfBodyIsEmpty(sText, bEmpty); }

  // Rename the function or the table it is declared on in the text; false when the text is empty
  // or has no such piece.
  bool ReplaceFunctionName(String const& sNewName);
  bool ReplaceFunctionMetatable(String const& sNewTable);
  // The offset from iStart of the first occurrence of the text's characters within iLength bytes of
  // the byte code from iStart (the rest when iLength is negative or too large); -1 when iStart lies
  // past the end, the text is empty or does not occur.
  int FindTextInByteCode(String const& sSearched, unsigned int iStart, int iLength) const;
  // Adds (value 0) every zero-ended run of letters and digits in the byte code, other bytes skipped
  // inside a run; a compiled chunk keeps each name it uses that way, so "object.getTranslation"
  // gives "object" and "getTranslation". Answers the table's count.
  unsigned int FindStringsInByteCode(StringHashTable<unsigned int>& oNames) const;
  // The same for a script that has only its text: every run of identifier characters (of at most
  // the same length) is added, strings and comments included. Answers the table's count.
  unsigned int FindIdentifiersInText(StringHashTable<unsigned int>& oNames) const;

private:
  // Logs "Not enougth memory to allocate script" (an error, category 0) when memory runs out.
  static bool Create(Script** ppScript);
  static bool CreateResource(Resource*& pResource);

  // The text from the file at the path; empty when there is none.
  void LoadText(String const& sPath);

  String sText;       // the Lua source; empty in player mode when there is byte code
  Buffer oByteCode;   // the compiled chunk as stored in its file
};

}  // namespace Veldra::EngineCore
