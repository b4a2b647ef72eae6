#pragma once
// The `shape` script package: for one shape object, scripts read and change how its mesh is drawn
// without touching the shared materials (subset materials, colour, opacity, threshold and intensity
// overrides, map overrides of five kinds, extra texture-coordinate transforms, the effect-map
// movie), read and pose its skeleton, give it a fresh runtime mesh for the `mesh` package to fill,
// and give it coloured curves.
//
// A handle that names no shape, or a shape without a mesh instance, changes nothing and its getters
// answer their defaults; only addCurve and createRuntimeMesh make a shape of another object. A
// per-subset setter ignores an index at or above the larger of the subset count and 256: an index
// past the subsets is kept but not drawn. Nothing is logged.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Shape : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Shape oThePackage;

  char const* GetName() const override { return "shape"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
