#pragma once
// The `mesh` script package: scripts add and remove a mesh's subsets, give a subset a fresh vertex
// buffer, lock its vertex and index buffers and read and write positions, normals, texture
// coordinates and index values through the lock, switch buffers between static and dynamic use,
// recompute normals, tangents and bounding volumes, and find a loaded mesh by name.
//
// Indices and counts are the low 32 bits of the number, so a negative one fails every range test. A
// handle, subset, level, vertex or index that resolves to nothing changes nothing and its getters
// answer nil (counts 0, switches false). The accessors work through the lock a script took: on an
// unlocked buffer, or for an element the buffer's layout does not hold (texture sets above 2
// included), they do nothing and read nils. A vertex count whose 32-byte vertices would not fit in
// 32 bits is refused. Nothing is logged here; locking an empty buffer warns from the buffer.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_Mesh : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_Mesh oThePackage;

  char const* GetName() const override { return "mesh"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
