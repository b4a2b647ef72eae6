#pragma once
// The `session` script package: the current session's status and name. A session handle (from
// server.getCurrentSession) holds a session key; both queries answer only while that key is the
// current session's on a current server, 0 or "" otherwise (NetworkOperations).

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Session : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Session oThePackage;

  char const* GetName() const override { return "session"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
