#pragma once
// The `pixelmap` script package: scripts find a loaded pixel map by name, lock it, write and read
// pixels, draw points, lines and rectangles with the map's pen and fill (solid colours or named
// brushes) in its blend mode, unlock it so that its texture shows the change, and export it as a
// texture file in the cache.
//
// Colours are whole bytes 0 to 255 (the low 8 bits of the number, no scaling); positions the low 16
// bits of the number, 0 for anything not above 0. Texts are taken as they are, without the running
// model's namespaces. A handle that names no pixel map changes nothing and its getters answer nil
// (the brush count 0). Pixel reads and writes outside the map do nothing: a read answers four nils.

#include "HighLevel/Scripting/ScriptAPIPackage.h"

namespace Veldra::EngineCore {

class AIScriptAPI_PixelMap : public ScriptAPIPackage {
public:
  // The package object: one for the whole program.
  static AIScriptAPI_PixelMap oThePackage;

  char const* GetName() const override { return "pixelmap"; }
  unsigned int GetFunctionCount() const override;
  unsigned int GetConstantCount() const override;
  ScriptAPIFunction const* GetFunctionAt(unsigned int iIndex) const override;
  ScriptAPIConstant const* GetConstantAt(unsigned int iIndex) const override;
};

}  // namespace Veldra::EngineCore
