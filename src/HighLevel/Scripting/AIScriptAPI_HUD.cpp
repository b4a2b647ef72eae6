/*
 * Supplies the helpers that HUD bindings share and the one function that this package lists
 * itself, which builds a HUD template for a script. A handle to an element, action or timer is
 * accepted only after a user's HUD tree confirms that it holds that pointer, because a script can
 * keep a handle longer than the item lives. The push helpers return how many values they pushed,
 * so a binding can return their result directly.
 */
#include "HighLevel/Scripting/AIScriptAPI_HUD.h"

#include <lua.h>

#include "HighLevel/Scripting/AIScriptAPI_HUD_Bindings.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

AIScriptAPI_HUD AIScriptAPI_HUD::oThePackage;

namespace HUDBindings {

namespace {

using B = ScriptBinding;

// The tree of the game's users whose set holds the item, the current user's tried first; the item is
// only compared, never read.
template <typename T, bool (HUDTree::*IsValid)(T const*) const>
T* FindItem(void* pItem, HUDTree** ppTree) {
  // Cleared before any early return, so on failure the caller finds a null tree. Callers that do
  // not need the tree may pass null.
  if (ppTree) *ppTree = nullptr;
  if (!pItem) return nullptr;
  Game* pGame = B::GetGame();
  if (!pGame) return nullptr;
  auto* p = static_cast<T*>(pItem);
  GamePlayer* pCurrent = pGame->GetCurrentPlayer();
  HUDTree* pTree = pCurrent ? pCurrent->GetHUDTree() : nullptr;
  if (!pTree || !(pTree->*IsValid)(p)) {
    pTree = nullptr;
    // Reached only when the current user's tree does not hold the item; the loop ends at the first
    // tree that does.
    for (unsigned int i = 0; i < pGame->GetPlayerCount() && !pTree; ++i) {
      GamePlayer* pPlayer = pGame->GetPlayerAt(i);
      HUDTree* pOther = pPlayer ? pPlayer->GetHUDTree() : nullptr;
      if (pOther && (pOther->*IsValid)(p)) pTree = pOther;
    }
    if (!pTree) return nullptr;
  }
  if (ppTree) *ppTree = pTree;
  return p;
}

}  // namespace

// A user that is not local gives null, as does a missing one, so bindings built on this reach only
// the interfaces of local users.
HUDTree* ReadUserTree(lua_State* L, int i) {
  auto* pUser = static_cast<GamePlayer*>(B::ReadHandle(L, i, Handle::kKindUser));
  return pUser && pUser->IsLocal() ? pUser->GetHUDTree() : nullptr;
}

HUDTree* GetCurrentTree() {
  Game* pGame = B::GetGame();
  GamePlayer* pCurrent = pGame ? pGame->GetCurrentPlayer() : nullptr;
  return pCurrent ? pCurrent->GetHUDTree() : nullptr;
}

// The kind in the handle and the validity check must name the same type: the kind makes the cast
// in FindItem right, and the check proves that the item still exists. The action and timer readers
// follow the same pairing.
HUDElement* ReadComponent(lua_State* L, int i, HUDTree** ppTree) {
  return FindItem<HUDElement, &HUDTree::IsElementValid>(B::ReadHandle(L, i, Handle::kKindHUDComponent), ppTree);
}

HUDAction* ReadAction(lua_State* L, int i, HUDTree** ppTree) {
  return FindItem<HUDAction, &HUDTree::IsActionValid>(B::ReadHandle(L, i, Handle::kKindHUDAction), ppTree);
}

HUDTimer* ReadTimer(lua_State* L, int i, HUDTree** ppTree) {
  return FindItem<HUDTimer, &HUDTree::IsTimerValid>(B::ReadHandle(L, i, Handle::kKindHUDTimer), ppTree);
}

int PushComponent(lua_State* L, HUDElement* pElement) {
  B::PushHandle(L, Handle::kKindHUDComponent, pElement);
  return 1;
}

int PushAction(lua_State* L, HUDAction* pAction) {
  B::PushHandle(L, Handle::kKindHUDAction, pAction);
  return 1;
}

int PushTimer(lua_State* L, HUDTimer* pTimer) {
  B::PushHandle(L, Handle::kKindHUDTimer, pTimer);
  return 1;
}

// Lets a binding with several results fail with the same number of values as on success: return
// PushNils(L, 3) gives the script three nils.
int PushNils(lua_State* L, int n) {
  for (int i = 0; i < n; ++i) B::PushNil(L);
  return n;
}

int PushZeros(lua_State* L, int n) {
  for (int i = 0; i < n; ++i) B::PushNumber(L, 0.0f);
  return n;
}

// The script receives four separate results in the order red, green, blue, alpha, with no scaling
// applied here.
int PushByteColor(lua_State* L, GFXColor oColor) {
  B::PushNumber(L, oColor.GetR());
  B::PushNumber(L, oColor.GetG());
  B::PushNumber(L, oColor.GetB());
  B::PushNumber(L, oColor.GetA());
  return 4;
}

Resource* ReadResource(lua_State* L, int i, unsigned int iType, bool& bEmpty) {
  ConstString const sName = B::ReadText(L, i);
  // Set before any exit, so the caller can tell an empty name from a name that was not found; both
  // return null.
  bEmpty = sName.IsEmpty();
  if (bEmpty) return nullptr;
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  if (!pFactory) return nullptr;
  // The result should be treated as holding a reference for the caller, as NewTemplateInstance
  // does when it releases what the factory gave it.
  return pFactory->GetResource(static_cast<Resource::Type>(iType),
                               B::BuildRunningModelResourceName(String(sName.GetBuffer())));
}

int PushResourceName(lua_State* L, Resource const* pResource) {
  if (pResource)
    B::PushText(L, pResource->GetName());
  else
    B::PushText(L, "");
  return 1;
}

}  // namespace HUDBindings

namespace {

using B = ScriptBinding;

// hud.newTemplateInstance (hUser, sTemplate, sPrefix): the template, named as the running model
// names its resources, built in the current user's interface under the prefix.
int NewTemplateInstance(lua_State* L) {
  auto* pUser = static_cast<GamePlayer*>(B::ReadHandle(L, 1, Handle::kKindUser));
  // The user argument only has to be a local user; the tree that receives the instance is the
  // current user's, found below.
  if (!pUser || !pUser->IsLocal()) {
    B::PushBoolean(L, false);
    return 1;
  }
  ConstString const sTemplate = B::ReadText(L, 2);
  Game* pGame = B::GetGame();
  GamePlayer* pCurrent = pGame ? pGame->GetCurrentPlayer() : nullptr;
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  // Everything else that can be missing is tested before the template is fetched, so none of these
  // exits has a resource to release.
  if (sTemplate.IsEmpty() || !pCurrent || !pCurrent->GetHUDTree() || !pFactory) {
    B::PushBoolean(L, false);
    return 1;
  }
  Resource* pTemplate =
      pFactory->GetResource(Resource::kTypeHUDTemplate, B::BuildRunningModelResourceName(String(sTemplate.GetBuffer())));
  if (!pTemplate) {
    B::PushBoolean(L, false);
    return 1;
  }
  // Without a prefix the tree refuses the instance.
  char const* pPrefix = B::HasArgument(L, 3) && lua_type(L, 3) == LUA_TSTRING ? lua_tostring(L, 3) : nullptr;
  // The prefix is null unless argument 3 is a real Lua string; a number is not converted. The
  // characters belong to Lua and stay valid while the argument is on the stack, which covers this
  // call.
  bool const bDone = pCurrent->GetHUDTree()->InstanciateTemplate(static_cast<HUDTemplate*>(pTemplate), pPrefix);
  // Done whether or not the instance was built, to give back the reference taken by GetResource.
  pTemplate->Release();
  B::PushBoolean(L, bDone);
  return 1;
}

constexpr ScriptAPIFunction kFunctions[] = {
    {"newTemplateInstance", &NewTemplateInstance, "bOK", "hUser, sTemplate, sPrefix", "", 0},
};

}  // namespace

unsigned int AIScriptAPI_HUD::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// The index must be below GetFunctionCount(), here 1, as it is not checked.
ScriptAPIFunction const* AIScriptAPI_HUD::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
