#pragma once
// The `server` script package: the current multiplayer server's status, name, ping delays and
// sessions, and the choice of the current session. A server handle (from network.getCurrentServer)
// holds a server key; every query answers only while that key is the current server's, its default
// (0, "" or nil) otherwise (NetworkOperations). No binding raises a script error.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Server : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Server oThePackage;

  char const* GetName() const override { return "server"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
