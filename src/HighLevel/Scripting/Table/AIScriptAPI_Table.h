#pragma once
// The `table` script package: scripts read, write, insert, remove, search, reverse, shuffle and
// reserve the elements of an AI variable's table (a 0-based list of values) through a table handle.
// It never creates or destroys a list. Indexes and counts are read as unsigned 32-bit numbers, so a
// negative index is out of range.
//
// No warnings: a handle that names no table and an index out of range give the defaults and change
// nothing.

#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class AIVariable;

class AIScriptAPI_Table : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Table oThePackage;

  char const* GetName() const override { return "table"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

// The operations the package shares with the native callbacks of `table`.
namespace TableOperations {

// Each position in turn is exchanged with one drawn from the engine's shared generator, which the
// shuffle advances by one step per element.
void Shuffle(Array<AIVariable>& oList);

}  // namespace TableOperations

}  // namespace Veldra::EngineCore
