#pragma once
// The `navigation` script package: an AI model steers an object over its scene's navigation graph
// through the object's navigation controller (target nodes by number, at random in its cluster or
// nearest to another object; the node nearest to another object as its current node; speed limit,
// acceleration, height offset and path length), and enables, disables and queries the graph's nodes
// through a scene handle. Node numbers are plain numbers from 0; no node is pushed as nil.
//
// No warnings: invalid handles, a missing controller, an object in no scene and node numbers out of
// range give the defaults and change nothing.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Navigation : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Navigation oThePackage;

  char const* GetName() const override { return "navigation"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override { return 0; }
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int) const override { return nullptr; }
};

}  // namespace Veldra::EngineCore
