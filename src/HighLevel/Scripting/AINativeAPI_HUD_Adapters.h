#pragma once
// What every file of the `hud` native callbacks reads and writes the same way: a user's interface and
// its components, actions and timers from their handles (only handles of their own kind), and the
// plain one-value results.

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Scripting/AINativeValues.h"
#include "HighLevel/Scripting/AIScriptAPI_HUD_Operations.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore::NativeHUD::Adapters {

using Value = VoxX::AIVariable;

inline HUDTree* UserTreeAt(NativeArguments const& a, unsigned int i) {
  return HUDOperations::GetLocalUserTree(static_cast<GamePlayer*>(a.GetHandle(i, Handle::kKindUser)));
}

inline HUDElement* ComponentAt(NativeArguments const& a, unsigned int i, HUDTree** ppTree = nullptr) {
  return HUDOperations::FindComponent(a.GetHandle(i, Handle::kKindHUDComponent), ppTree);
}

inline HUDElement* ComponentOf(int iArgumentCount, Value const* pArguments, HUDTree** ppTree = nullptr) {
  return ComponentAt(NativeArguments(iArgumentCount, pArguments), 0, ppTree);
}

inline HUDAction* ActionAt(NativeArguments const& a, unsigned int i, HUDTree** ppTree = nullptr) {
  return HUDOperations::FindAction(a.GetHandle(i, Handle::kKindHUDAction), ppTree);
}

inline HUDTimer* TimerAt(NativeArguments const& a, unsigned int i, HUDTree** ppTree = nullptr) {
  return HUDOperations::FindTimer(a.GetHandle(i, Handle::kKindHUDTimer), ppTree);
}

inline int Boolean(Value* pResults, bool b) {
  pResults[0].SetBooleanValue(b);
  return 1;
}

inline int Number(Value* pResults, float f) {
  pResults[0].SetNumberValue(f);
  return 1;
}

inline int ResourceName(Value* pResults, Resource const* pResource) {
  SetNativeResultString(pResults[0], pResource ? pResource->GetName().GetBuffer() : "");
  return 1;
}

}  // namespace Veldra::EngineCore::NativeHUD::Adapters
