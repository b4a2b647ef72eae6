#pragma once
// A script package: a global table of bindings and constants offered to AI scripts, described by
// two static arrays of records. Each package exists once, for the whole program; nothing owns it.

namespace Veldra::EngineCore {

struct ScriptAPIConstant;
struct ScriptAPIFunction;

class ScriptAPIPackage {
public:
  virtual ~ScriptAPIPackage() = default;

  // The package's global table name.
  virtual char const* GetName() const = 0;
  virtual unsigned int GetFunctionCount() const = 0;
  virtual unsigned int GetConstantCount() const = 0;
  // For an index below the matching count; not range-checked.
  virtual ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const = 0;
  virtual ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const = 0;
};

}  // namespace Veldra::EngineCore
