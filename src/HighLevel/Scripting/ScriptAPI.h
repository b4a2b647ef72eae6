#pragma once
// The registry of script packages that every game's script state draws its API from. The kernel
// owns the one instance (an AIScriptAPI); the script API subsystem gives it its packages.

namespace Veldra::EngineCore {

class ScriptAPI {
public:
  ScriptAPI() = default;
  virtual ~ScriptAPI() = default;
  ScriptAPI(ScriptAPI const&) = delete;
  ScriptAPI& operator=(ScriptAPI const&) = delete;

  unsigned int GetPackageCount() const { return 0; }
};

}  // namespace Veldra::EngineCore
