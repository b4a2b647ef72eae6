#pragma once
// The `object` script package: where an object is and how it turns (its transform, in the scene's,
// its parent's or its own space), the events and AI models of its AI controller, its identity, its
// place in the hierarchy, its display switches, its bounding volumes and its controllers' banks.
// Every binding takes the object's handle first and does nothing (or answers its defaults) for a
// handle that names no object.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Object : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Object oThePackage;

  char const* GetName() const override { return "object"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
