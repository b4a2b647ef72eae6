#pragma once
// The registry of script packages, in registration order: the AI stack registers the first one
// (`ai`) whole with every script state and searches the others, in this order, for what each AI
// model's scripts name. The list does not own its packages.

#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class ScriptAPIPackage;

class ScriptAPI {
public:
  ScriptAPI() = default;
  // Copies list the same packages.
  ScriptAPI(ScriptAPI const& other) = default;
  ScriptAPI& operator=(ScriptAPI const& other) = default;
  virtual ~ScriptAPI() = default;

  // Appends the package; false, list unchanged, when it is listed already (or for null).
  bool RegisterPackage(ScriptAPIPackage const* pPackage);

  unsigned int GetPackageCount() const { return aPackages.GetCount(); }
  // For an index below the count; not range-checked.
  ScriptAPIPackage const* GetPackageAt(unsigned int iIndex) const { return aPackages[iIndex]; }

private:
  Array<ScriptAPIPackage const*> aPackages;
};

}  // namespace Veldra::EngineCore
