#pragma once
// The editor-only record kept beside a resource: named texts that the editor attaches to it, stored
// in the ".edf" file next to the resource file. Only made in editor mode.
//
// File form: the resource header with the tag "EDF" and version 1, u32 the entry count, then each
// entry as two strings in the stream's form: its name, then its text.

#include "LowLevel/Core/StringHashTable.h"

namespace Veldra::EngineCore {

class EditionData {
public:
  static constexpr unsigned char kVersion = 1;

  EditionData() = default;
  EditionData(EditionData const& other) = default;
  EditionData& operator=(EditionData const& other) = default;
  virtual ~EditionData() = default;

  // Replaces the entries with the file's. False (entries unchanged) when the file cannot be opened
  // or its header is refused.
  bool Load(String const& sPath);
  // Writes every entry after the header. False when the file cannot be opened for writing.
  bool Save(String const& sPath) const;

  unsigned int GetEntryCount() const { return oEntries.GetCount(); }
  StringHashTable<String>& GetEntries() { return oEntries; }
  StringHashTable<String> const& GetEntries() const { return oEntries; }

private:
  StringHashTable<String> oEntries;
};

}  // namespace Veldra::EngineCore
