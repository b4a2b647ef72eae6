#pragma once
// The `hashtable` script package: scripts read and write the entries of an AI variable's hash table
// (text keys, kept in the key order, to values) through a hash-table handle. A number key is its
// text, so 1 and "1" are one key; an entry's index is its key's rank, so adding or removing a key
// moves the indexes of the keys after it.
//
// No warnings: a handle that names no hash table gives the defaults (true for isEmpty, -1 for
// getIndex) and changes nothing.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_HashTable : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_HashTable oThePackage;

  char const* GetName() const override { return "hashtable"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
