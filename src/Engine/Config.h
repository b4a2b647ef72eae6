#pragma once
// The client configuration file "VoxClient.cfg": a flat list of key=value text lines that the front
// end, the options manager and the client engine read and write. At most 64 records are held, in
// file order; keys are compared exactly and a key may appear more than once (the first one is read
// and set, every one is saved).
//
// Reading: lines end with a line feed; a line whose first character is "[" (a section header) and a
// line without "=" are dropped; the key is the text before the first "=", the value the rest, both
// trimmed of spaces, tabs and line feeds (not of carriage returns); lines past the 64th record are
// dropped, and so is a last line that no line feed ends. Writing: "%s=%s\n" per record, in record
// order, line feeds only, so a file once written holds no section, comment or carriage return. A
// zero byte ends the key or value it stands in, as it would end any text.
//
// Main thread only.

#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

class Config {
public:
  static constexpr int kMaxRecords = 64;

  // The file is the given name when it has at least one character, else GetDefaultConfigFile; with
  // bLoad that file is loaded at once.
  Config(bool bLoad, EngineCore::String const& sFileName);
  Config(Config const& other);
  Config& operator=(Config const& other);
  ~Config() = default;

  // The kernel's work path followed by "VoxClient.cfg"; empty while the work path is empty.
  static EngineCore::String GetDefaultConfigFile();

  // Writes "Config::Load : <name>" to the debugger output, then replaces the records with the
  // file's. Answers the record count: 0 for an empty name; the count as it was when the file cannot
  // be read (a missing or empty file). The file name of the configuration does not change.
  int Load(EngineCore::String const& sFileName);
  // Writes every record into the configuration's file, replacing it; answers the record count (also
  // when the file cannot be written), or 0 without writing for an empty file name.
  int Save();

  // The value of the first record with that key; false (value untouched) when there is none.
  bool GetStringValue(EngineCore::String sKey, EngineCore::String& oValue) const;
  // That value's leading decimal integer (an optional sign, then digits; 0 when there are none,
  // limited to the range of int).
  bool GetIntValue(EngineCore::String sKey, int& oValue) const;
  // Replaces the value of the first record with that key, else appends a record; false, nothing
  // changed, when the key is new and the configuration holds 64 records already.
  bool SetStringValue(EngineCore::String sKey, EngineCore::String sValue);
  // The same with the value written "%i".
  bool SetIntValue(EngineCore::String sKey, int iValue);

  int GetRecordCount() const { return iRecordCount; }

private:
  struct Record {
    EngineCore::String sKey;
    EngineCore::String sValue;
  };

  // The index of the first record with that key, or -1.
  int FindRecord(EngineCore::String const& sKey) const;
  // Stores the key and value of one ended line when it is a record and a slot is free.
  void AddLine(char const* pLine, unsigned int iLength);

  EngineCore::String sFileName;
  int iRecordCount;
  Record aRecords[kMaxRecords];
};

}  // namespace Veldra::ClientCore
