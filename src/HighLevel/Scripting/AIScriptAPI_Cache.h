#pragma once
// The `cache` script package: scripts fetch files by URI into the player's download cache, send
// cached files to a URI, follow, pause, resume and cancel the transfers, remove files or empty the
// cache, and read a cached file's size or image size and its first word. Everything goes through the
// kernel's cache operations, which keep each "filename.ext" name inside the cache and log the
// warnings; a name that would reach outside it reads nothing either.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Cache : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Cache oThePackage;

  char const* GetName() const override { return "cache"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
