#pragma once
// One script package: a global table of the script state (such as "object" or "scene") whose fields are
// the package's functions and constants. Each package is one object that lives as long as the program
// and answers its static records by index.

namespace Veldra::EngineCore {

class String;
struct ScriptAPIConstant;
struct ScriptAPIFunction;

class ScriptAPIPackage {
public:
  ScriptAPIPackage() = default;
  // Packages carry no state: copies copy nothing.
  ScriptAPIPackage(ScriptAPIPackage const&) {}
  ScriptAPIPackage& operator=(ScriptAPIPackage const&) { return *this; }
  virtual ~ScriptAPIPackage() = default;

  // The package's table name in the script state.
  virtual char const* GetName() const = 0;
  virtual char const* GetDescription() const { return ""; }
  virtual unsigned int GetFunctionCount() const = 0;
  virtual unsigned int GetConstantCount() const = 0;
  // Not range-checked: i stays below the matching count.
  virtual ScriptAPIFunction const* GetFunctionAt(unsigned int i) const = 0;
  virtual ScriptAPIConstant const* GetConstantAt(unsigned int i) const = 0;

  // Writes nothing into the text.
  void BuildHTMLDocumentation(String&) const {}
};

}  // namespace Veldra::EngineCore
