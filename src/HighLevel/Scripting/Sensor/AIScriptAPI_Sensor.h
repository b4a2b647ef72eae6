#pragma once
// The `sensor` script package: an AI model gives an object sensors (spheres and boxes in its local
// frame), switches them on and off, tags them with an ID byte and reads and moves their shapes in
// global, parent or local space. The scene tests the active sensors every frame and raises the
// sensor events.
//
// No warnings: an invalid handle, an object without sensors and an index at or past the count give
// the defaults and change nothing. Points cross spaces with every part of the object's transform.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Sensor : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Sensor oThePackage;

  char const* GetName() const override { return "sensor"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
