#pragma once
// The `dynamics` script package: a rigid body for an object (sphere, box, capsule or a composite of
// them), its mass and surface, forces, impulses and velocities in a chosen space, speed limits, the
// guard box, the switches and idling, the contacts of the last collision, and the joints between
// bodies (AIScriptAPI_Dynamics_Joints.cpp). Every binding works on the object's dynamics controller:
// the body-creating ones make it when the object has none, the others do nothing (or answer their
// defaults) without one. Angular velocities are radians per second; joint angles are degrees.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Dynamics : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Dynamics oThePackage;

  char const* GetName() const override { return "dynamics"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
