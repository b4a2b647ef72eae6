// The interface as a whole and its items: templates, creating, finding, counting and destroying
// components, actions and timers, and each component's kind, tag, container, flags, focus and event
// handlers.

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

int PushFalse(lua_State* L) {
  B::PushBoolean(L, false);
  return 1;
}

int PushCount(lua_State* L, HUDTree const* pTree, unsigned int (HUDTree::*Count)() const) {
  B::PushUnsigned(L, pTree ? (pTree->*Count)() : 0u);
  return 1;
}

// The entry of argument 2 as an index below the count; false for a negative or too large one.
bool ReadIndex(lua_State* L, unsigned int iCount, unsigned int& iIndex) {
  int const i = B::ReadInteger(L, 2);
  if (i < 0 || static_cast<unsigned int>(i) >= iCount) return false;
  iIndex = static_cast<unsigned int>(i);
  return true;
}

}  // namespace

int CheckValidity(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  B::PushBoolean(L, pTree && pTree->CheckValidity());
  return 1;
}

// The template is named as the running model names its resources and built in the current user's
// interface, once the given user is found local.
int NewTemplateInstance(lua_State* L) {
  auto* pUser = static_cast<GamePlayer*>(B::ReadHandle(L, 1, Handle::kKindUser));
  HUDTree* pTree = GetCurrentTree();
  if (!pUser || !pUser->IsLocal() || !pTree) return PushFalse(L);
  bool bEmpty = false;
  Resource* pTemplate = ReadResource(L, 2, Resource::kTypeHUDTemplate, bEmpty);
  if (!pTemplate) return PushFalse(L);
  // A number names the instance by its text, as destroyTemplateInstance reads it; without a prefix
  // the tree refuses the instance.
  ConstString const sPrefix = B::ReadText(L, 3);
  bool const bDone = pTree->InstanciateTemplate(static_cast<HUDTemplate*>(pTemplate), sPrefix.GetBuffer());
  pTemplate->Release();
  B::PushBoolean(L, bDone);
  return 1;
}

int DestroyTemplateInstance(lua_State* L) {
  HUDTree* pTree = ReadUserTree(L, 1);
  ConstString const sPrefix = B::ReadText(L, 2);
  if (pTree && sPrefix.GetBuffer()) pTree->DestroyTemplateInstance(sPrefix.GetBuffer());
  return 0;
}

// The tag is read from a third argument only; the empty text is a tag like any other.
int NewComponent(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  if (!pTree) return B::PushNils(L, 1);
  auto const iType = static_cast<unsigned char>(B::ReadUnsigned(L, 2) & 0xFFu);
  ConstString const sTag = B::HasArgument(L, 3) ? B::ReadText(L, 3) : ConstString(nullptr);
  return PushComponent(L, pTree->CreateElement(iType, sTag.GetBuffer()));
}

// Old scripts pass a third argument to make an untagged action: the tag counts only in a call of
// exactly two.
int NewAction(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  if (!pTree) return B::PushNils(L, 1);
  ConstString const sTag = lua_gettop(L) == 2 ? B::ReadText(L, 2) : ConstString(nullptr);
  return PushAction(L, pTree->CreateAction(sTag.GetBuffer()));
}

int NewTimer(lua_State* L) {
  HUDTree* pTree = GetCurrentTree();
  return PushTimer(L, pTree ? pTree->CreateTimer(nullptr) : nullptr);
}

// Through the current user's interface only: an item of another interface stays.
int DestroyComponent(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDElement* pElement = ReadComponent(L, 1, &pTree);
  if (pElement && pTree == GetCurrentTree()) pTree->DestroyElement(pElement);
  return 0;
}

int DestroyAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = ReadAction(L, 1, &pTree);
  if (pAction && pTree == GetCurrentTree()) pTree->DestroyAction(pAction);
  return 0;
}

int DestroyTimer(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDTimer* pTimer = ReadTimer(L, 1, &pTree);
  if (pTimer && pTree == GetCurrentTree()) pTree->DestroyTimer(pTimer);
  return 0;
}

int GetComponentCount(lua_State* L) { return PushCount(L, ReadUserTree(L, 1), &HUDTree::GetElementCount); }

int GetActionCount(lua_State* L) { return PushCount(L, ReadUserTree(L, 1), &HUDTree::GetActionCount); }

int GetTimerCount(lua_State* L) { return PushCount(L, ReadUserTree(L, 1), &HUDTree::GetTimerCount); }

int GetComponentAt(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  unsigned int i = 0;
  if (!pTree || !ReadIndex(L, pTree->GetElementCount(), i)) return B::PushNils(L, 1);
  return PushComponent(L, pTree->GetElementAt(i));
}

int GetActionAt(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  unsigned int i = 0;
  if (!pTree || !ReadIndex(L, pTree->GetActionCount(), i)) return B::PushNils(L, 1);
  return PushAction(L, pTree->GetActionAt(i));
}

int GetTimerAt(lua_State* L) {
  HUDTree const* pTree = ReadUserTree(L, 1);
  unsigned int i = 0;
  if (!pTree || !ReadIndex(L, pTree->GetTimerCount(), i)) return B::PushNils(L, 1);
  return PushTimer(L, pTree->GetTimerAt(i));
}

// Starts the action at once; one already running goes on undisturbed.
int SetInitialAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDAction* pAction = ReadAction(L, 2, &pTree);
  if (pAction && pTree == GetCurrentTree()) pTree->SetInitialAction(pAction);
  return 0;
}

int GetComponent(lua_State* L) {
  HUDTree const* pTree = GetCurrentTree();
  ConstString const sTag = B::ReadText(L, 2);
  if (!pTree || !sTag.GetBuffer()) return B::PushNils(L, 1);
  return PushComponent(L, pTree->GetElementFromTag(sTag.GetBuffer()));
}

int GetAction(lua_State* L) {
  HUDTree const* pTree = GetCurrentTree();
  ConstString const sTag = B::ReadText(L, 2);
  if (!pTree || !sTag.GetBuffer()) return B::PushNils(L, 1);
  return PushAction(L, pTree->GetActionFromTag(sTag.GetBuffer()));
}

int GetComponentType(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  if (!pElement) return B::PushNils(L, 1);
  B::PushInteger(L, pElement->GetType());
  return 1;
}

int GetComponentTag(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDElement const* pElement = ReadComponent(L, 1, &pTree);
  char const* pTag = pElement ? pTree->GetElementTag(pElement) : nullptr;
  if (!pTag) return B::PushNils(L, 1);
  B::PushText(L, pTag);
  return 1;
}

int SetComponentContainer(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDTree* pContainerTree = nullptr;
  HUDElement* pElement = ReadComponent(L, 1, &pTree);
  HUDElement* pContainer = ReadComponent(L, 2, &pContainerTree);
  B::PushBoolean(L, HUDOperations::SetComponentContainer(pElement, pTree, pContainer, pContainerTree));
  return 1;
}

int GetComponentContainer(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  return PushComponent(L, pElement ? pElement->GetParent() : nullptr);
}

// Hiding or deactivating the focused component leaves its interface without focus.
int SetComponentVisible(lua_State* L) {
  if (HUDElement* pElement = ReadComponent(L, 1)) pElement->SetVisible(B::ReadBoolean(L, 2));
  return 0;
}

int SetComponentActive(lua_State* L) {
  if (HUDElement* pElement = ReadComponent(L, 1)) pElement->SetActive(B::ReadBoolean(L, 2));
  return 0;
}

int IsComponentVisible(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  B::PushBoolean(L, pElement && pElement->IsVisible());
  return 1;
}

int IsComponentActive(lua_State* L) {
  HUDElement const* pElement = ReadComponent(L, 1);
  B::PushBoolean(L, pElement && pElement->IsActive());
  return 1;
}

int SetFocus(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDElement* pElement = ReadComponent(L, 1, &pTree);
  B::PushBoolean(L, pElement && pTree->SetFocusedElement(pElement));
  return 1;
}

int AddComponentEventHandler(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDElement* pElement = ReadComponent(L, 1, &pTree);
  if (!pElement) return 0;
  HUDTree* pActionTree = nullptr;
  HUDAction* pAction = ReadAction(L, 3, &pActionTree);
  HUDOperations::SetComponentEventHandler(pElement, pTree, B::ReadInteger(L, 2), pAction, pActionTree);
  return 0;
}

int SetDefaultIgnored(lua_State*) { return 0; }

}  // namespace Veldra::EngineCore::HUDBindings
