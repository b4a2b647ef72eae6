// The kernel's engine-function table, and the build-time proof that the identifiers the SDK header
// publishes can be searched: a repeated identifier, or one that is out of order, stops the build here
// (tools/napi/CheckEngineFunctions.cpp also checks them against the data file and their names).

#include "HighLevel/Scripting/AINativeAPI.h"

#include "HighLevel/AI/AIStack.h"

namespace Veldra::EngineCore {

namespace {

constexpr bool KeysAscendAndMatchTheirSlots() {
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    VoxX::EngineFunctionKey const& oKey = VoxX::kEngineFunctionKeys[i];
    if (i > 0 && VoxX::kEngineFunctionKeys[i - 1].iIdentifier >= oKey.iIdentifier) return false;
    if (oKey.iSlot >= VoxX::kEngineFunctionCount) return false;
    if (VoxX::kEngineFunctionIdentifiers[oKey.iSlot] != oKey.iIdentifier) return false;
  }
  return true;
}
static_assert(KeysAscendAndMatchTheirSlots(), "engine-function identifiers repeat or do not match their slots");

constexpr bool EverySlotIsFound() {
  for (unsigned int i = 0; i < VoxX::kEngineFunctionCount; ++i) {
    if (VoxX::FindEngineFunctionSlot(VoxX::kEngineFunctionIdentifiers[i]) != static_cast<int>(i)) return false;
  }
  return true;
}
static_assert(EverySlotIsFound(), "an engine-function identifier does not lead back to its slot");

}  // namespace

AINativeAPI::~AINativeAPI() { AIStack::ForgetNativeAPI(this); }

void AINativeAPI::RegisterCallback(unsigned int iIdentifier, VoxX::AICallback pCallback) {
  int iSlot = VoxX::FindEngineFunctionSlot(iIdentifier);
  if (iSlot >= 0) aSlots[iSlot] = pCallback;
}

}  // namespace Veldra::EngineCore
