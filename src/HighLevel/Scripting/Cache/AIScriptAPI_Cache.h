#pragma once
// The `cache` script package: scripts fetch files by URI into the player's download cache, send
// cached files to a URI, follow, pause, resume and cancel the transfers, remove files or empty the
// cache, and read a cached file's size or image size and its first word. Everything goes through the
// kernel's cache operations, which keep each "filename.ext" name inside the cache and log the
// warnings; the content is read by any name, but one that would reach outside the cache reads nothing.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class File;
class String;

// What the `cache` functions and their native twins share.
namespace CacheOperations {

// Opens a cached file by its name as the file layer finds it; a name that would leave the cache's
// folders opens nothing, and nothing is logged either way.
bool OpenCacheFile(File& oFile, String const& sName, bool bBinaryMode);
// The file's first word, leading blanks skipped; "" when it does not open.
String GetFileContentAsString(String const& sName);

}  // namespace CacheOperations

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
