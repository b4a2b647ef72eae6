#pragma once
// The registry of script packages, in the order they were registered: the order in which AI models
// look for the functions and constants their scripts use. The packages are not owned.

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class ScriptAPIPackage;
class String;

class ScriptAPI {
public:
  ScriptAPI() = default;
  // Copies list the same packages.
  ScriptAPI(ScriptAPI const& other) = default;
  ScriptAPI& operator=(ScriptAPI const& other) = default;
  virtual ~ScriptAPI() = default;

  // Appends the package unless it is listed; true when appended.
  bool RegisterPackage(ScriptAPIPackage* pPackage);

  unsigned int GetPackageCount() const { return aPackages.GetCount(); }
  // Not range-checked: i stays below the count.
  ScriptAPIPackage const* GetPackageAt(unsigned int i) const { return aPackages[i]; }

  // Writes no documentation: true.
  bool BuildHTMLDocumentation(String const&, String const&) { return true; }

private:
  Array<ScriptAPIPackage*> aPackages;
};

}  // namespace Veldra::EngineCore
