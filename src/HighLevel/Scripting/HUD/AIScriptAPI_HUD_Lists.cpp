// The `hud` bindings that fill and drive a list: its rows with their per-column texts and icons, its
// columns, its selection and the flags that rule it, the scroll position, and the action run when
// the user changes the selection. None tests the component's kind: every component has the list's
// fields, and other kinds simply do not show them. Indices are 0-based and taken as unsigned 32 bits,
// so a negative index is out of range.

#include <lua.h>

#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;
namespace O = HUDOperations;

template <void (HUDElement::*Enable)(bool)>
int SetListFlag(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) (p->*Enable)(B::ReadBoolean(L, 2));
  return 0;
}

int PushCount(lua_State* L, unsigned int n) {
  B::PushUnsigned(L, n);
  return 1;
}

}  // namespace

// Rows --------------------------------------------------------------------------------------------------
int GetListItemCount(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushCount(L, p ? p->ListGetItemCount() : 0u);
}

int AddListItem(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  unsigned int const iRow = p ? p->ListAddItem(String(B::ReadText(L, 2).GetBuffer()), nullptr) : HUDElement::kInvalidItem;
  if (iRow == HUDElement::kInvalidItem) return B::PushNils(L, 1);
  return PushCount(L, iRow);
}

int RemoveListItemAt(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->ListRemoveItemAt(B::ReadUnsigned(L, 2));
  return 0;
}

int RemoveListAllItems(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->ListRemoveAllItems();
  return 0;
}

int GetListItemTextAt(lua_State* L) {
  B::PushText(L, O::GetListItemTextAt(ReadComponent(L, 1), B::ReadUnsigned(L, 2), B::ReadUnsigned(L, 3)));
  return 1;
}

int SetListItemTextAt(lua_State* L) {
  O::SetListItemTextAt(ReadComponent(L, 1), B::ReadUnsigned(L, 2), B::ReadUnsigned(L, 3), B::ReadText(L, 4).GetBuffer());
  return 0;
}

int GetListItemIconAt(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  unsigned int const iRow = B::ReadUnsigned(L, 2);
  bool const bRow = p && iRow < p->ListGetItemCount();
  return PushResourceName(L, bRow ? p->ListGetItemIconAt(iRow, B::ReadUnsigned(L, 3)) : nullptr);
}

// Scripts have always seen nothing pushed here, whatever the record calls its result.
int SetListItemIconAt(lua_State* L) {
  O::SetListItemIconAt(ReadComponent(L, 1), B::ReadUnsigned(L, 2), B::ReadUnsigned(L, 3), B::ReadText(L, 4).GetBuffer());
  return 0;
}

// Columns -----------------------------------------------------------------------------------------------
int GetListColumnCount(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushCount(L, p ? p->ListGetColumnCount() : 0u);
}

// An invalid handle gives the unsigned -1 as a float, 4294967296, as scripts have always seen it.
int AddListColumn(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushCount(L, p ? p->ListAddColumn() : HUDElement::kInvalidItem);
}

// Columns were never removable; old scripts still call this.
int RemoveListColumnAt(lua_State* L) {
  if (ReadComponent(L, 1)) Log::Error(kLogCategoryScripting, "TODO");
  return 0;
}

int SetListColumnTextAlignmentAt(lua_State* L) {
  O::SetListColumnTextAlignmentAt(ReadComponent(L, 1), B::ReadUnsigned(L, 2), ReadByte(L, 3), ReadByte(L, 4));
  return 0;
}

int SetListColumnWidthAt(lua_State* L) {
  O::SetListColumnWidthAt(ReadComponent(L, 1), B::ReadUnsigned(L, 2), B::ReadNumber(L, 3));
  return 0;
}

// Selection -----------------------------------------------------------------------------------------------
// Selecting by script ignores the selection-disabled flag: that flag only stops the user.
int SelectListItemAt(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->ListSelectItemAt(B::ReadUnsigned(L, 2), B::ReadBoolean(L, 3));
  return 0;
}

int SelectListAllItems(lua_State* L) {
  if (HUDElement* p = ReadComponent(L, 1)) p->ListSelectAllItems(B::ReadBoolean(L, 2));
  return 0;
}

int EnableListSelection(lua_State* L) { return SetListFlag<&HUDElement::ListEnableSelection>(L); }
int EnableListSingleSelection(lua_State* L) { return SetListFlag<&HUDElement::ListEnableSingleSelection>(L); }
int EnableListSingleSelectionToggling(lua_State* L) {
  return SetListFlag<&HUDElement::ListEnableSingleSelectionToggling>(L);
}
int EnableListSmoothScrolling(lua_State* L) { return SetListFlag<&HUDElement::ListEnableSmoothScrolling>(L); }
int EnableListFingerScrolling(lua_State* L) { return SetListFlag<&HUDElement::ListEnableFingerScrolling>(L); }
int EnableListMouseWheelHandling(lua_State* L) { return SetListFlag<&HUDElement::ListEnableMouseScrollWheel>(L); }

int GetListSelectedItemCount(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  return PushCount(L, p ? p->ListGetSelectedItemCount() : 0u);
}

// An invalid handle gives 0 and not -1, as scripts have always seen it.
int GetListSelectedItemAt(lua_State* L) {
  HUDElement* p = ReadComponent(L, 1);
  B::PushInteger(L, p ? p->ListGetSelectedItemAt(B::ReadUnsigned(L, 2)) : 0);
  return 1;
}

int SetListOnSelectionChangedAction(lua_State* L) {
  HUDTree* pTree = nullptr;
  HUDTree* pActionTree = nullptr;
  HUDElement* p = ReadComponent(L, 1, &pTree);
  if (!p) return 0;
  HUDAction* pAction = ReadAction(L, 2, &pActionTree);
  O::SetListOnSelectionChangedAction(p, pTree, pAction, pActionTree);
  return 0;
}

// Scrolling: percent of the scroll range, which is 0 while every row fits ------------------------------
int SetListVerticalScrollPos(lua_State* L) {
  O::SetListVerticalScrollPos(ReadComponent(L, 1), B::ReadNumber(L, 2));
  return 0;
}

int GetListVerticalScrollPos(lua_State* L) {
  B::PushNumber(L, O::GetListVerticalScrollPos(ReadComponent(L, 1)));
  return 1;
}

}  // namespace Veldra::EngineCore::HUDBindings
