#pragma once
// The kernel's own engine-function table: made empty at kernel start, filled by the first game with
// the engine's native callbacks, destroyed at shut-down. It is handed to no plug-in; each plug-in
// has a table of its own, filled the same way.

#include "VoxX/VoxXSDK.h"

namespace Veldra::EngineCore {

class AINativeAPI : public VoxX::AIEngineAPI {
public:
  AINativeAPI() = default;
  // Forgets the table as the one registered last, so that a later table made at the same address
  // is filled again.
  ~AINativeAPI() override;
  AINativeAPI(AINativeAPI const&) = delete;
  AINativeAPI& operator=(AINativeAPI const&) = delete;

  // An identifier that names no engine function changes nothing.
  void RegisterCallback(unsigned int iIdentifier, VoxX::AICallback pCallback) override;
  // Null for an empty slot and past the table.
  VoxX::AICallback GetCallback(unsigned int iSlot) const {
    return iSlot < VoxX::kEngineFunctionCount ? aSlots[iSlot] : nullptr;
  }

private:
  VoxX::AICallback aSlots[VoxX::kEngineFunctionCount] = {};
};

}  // namespace Veldra::EngineCore
