#pragma once
// The custom mouse cursor resource (kind 15, "cur"): the kind exists so that packs and authoring
// tools that name cursors keep working, but the engine defines no cursor format. A cursor can be
// made, named, counted and saved (as an empty file); loading always fails, and nothing reads one:
// the visible cursor is the system's, chosen from the HUD tree's cursor shape.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class ResourceFactory;

class HUDCursor : public Resource {
public:
  static void RegisterResourceKind(ResourceFactory& oFactory);
  // Allocates and constructs; false, with an error (category 0), when memory is short.
  static bool Create(HUDCursor*& pCursor);

  HUDCursor() : Resource(kTypeCursor) {}
  HUDCursor(HUDCursor const&) = delete;
  HUDCursor& operator=(HUDCursor const&) = delete;

  void Release() override;
  // Always false: there is no cursor file to read.
  bool Load() override { return false; }
  bool Reload() override { return Load(); }
  // Writes an empty file under the cursor's name; true.
  bool Save() override;

private:
  // Always false: an animated cursor file is not read either.
  bool CreateFromFileANI(String const&) { return false; }
};

}  // namespace Veldra::EngineCore
