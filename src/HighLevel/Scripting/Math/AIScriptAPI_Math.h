#pragma once
// The `math` script package: the engine's single-precision math for scripts. Scalar functions with
// angles in degrees, the two shared random generators, cubic curve segments, ray segments against a
// plane, a sphere or a box, and vector arithmetic on loose numbers. No handles, no state of its own:
// the random states are Math's, shared with the rest of the engine.
//
// No warnings: every argument reads as a number (0 when missing) and invalid arithmetic follows IEEE
// rules, so sqrt of a negative number gives NaN and log of 0 minus infinity.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Math : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Math oThePackage;

  char const* GetName() const override { return "math"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
