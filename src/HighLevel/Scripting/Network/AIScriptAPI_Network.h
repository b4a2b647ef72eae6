#pragma once
// The `network` script package: scripts authenticate, host a server on this machine, search the
// local network for servers, list the known servers and choose the current one. The bindings do no
// networking: they hand requests to the host's network operations and read and write the kernel's
// network record, which the host refreshes once a frame (NetworkOperations). No binding raises a
// script error; a request the host cannot serve warns "Networking system not available..." (category
// 0).

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Network : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Network oThePackage;

  char const* GetName() const override { return "network"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
