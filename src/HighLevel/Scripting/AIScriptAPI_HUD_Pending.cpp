// The bindings whose own files have not come yet: each answers what it answers for a handle that
// names nothing, so that a script calling them sees a quiet failure and never a success.

#include <lua.h>

#include "HighLevel/Scripting/AIScriptAPI_HUD_Bindings.h"

namespace Veldra::EngineCore::HUDBindings {

namespace {

using B = ScriptBinding;

int PushFalse(lua_State* L) {
  B::PushBoolean(L, false);
  return 1;
}

int PushEmptyText(lua_State* L) {
  B::PushText(L, "");
  return 1;
}

int PushNumbers(lua_State* L, float fValue, int n) {
  for (int i = 0; i < n; ++i) B::PushNumber(L, fValue);
  return n;
}

}  // namespace

// List items, columns and selection.
int GetListItemCount(lua_State* L) { return PushZeros(L, 1); }
int AddListItem(lua_State* L) { return PushNils(L, 1); }
int RemoveListItemAt(lua_State*) { return 0; }
int SelectListItemAt(lua_State*) { return 0; }
int RemoveListAllItems(lua_State*) { return 0; }
int SelectListAllItems(lua_State*) { return 0; }
int GetListItemTextAt(lua_State* L) { return PushEmptyText(L); }
int GetListItemIconAt(lua_State* L) { return PushEmptyText(L); }
int SetListItemTextAt(lua_State*) { return 0; }
int SetListItemIconAt(lua_State*) { return 0; }
int GetListColumnCount(lua_State* L) { return PushZeros(L, 1); }
int AddListColumn(lua_State* L) { return PushNumbers(L, 4294967296.0f, 1); }
int RemoveListColumnAt(lua_State*) { return 0; }
int SetListColumnTextAlignmentAt(lua_State*) { return 0; }
int SetListColumnWidthAt(lua_State*) { return 0; }
int EnableListSelection(lua_State*) { return 0; }
int EnableListSingleSelection(lua_State*) { return 0; }
int EnableListSingleSelectionToggling(lua_State*) { return 0; }
int EnableListSmoothScrolling(lua_State*) { return 0; }
int EnableListFingerScrolling(lua_State*) { return 0; }
int EnableListMouseWheelHandling(lua_State*) { return 0; }
int GetListSelectedItemCount(lua_State* L) { return PushZeros(L, 1); }
int GetListSelectedItemAt(lua_State* L) { return PushZeros(L, 1); }
int SetListVerticalScrollPos(lua_State*) { return 0; }
int GetListVerticalScrollPos(lua_State* L) { return PushZeros(L, 1); }
int SetListOnSelectionChangedAction(lua_State*) { return 0; }

// List appearance.
int SetListItemsHeight(lua_State*) { return 0; }
int GetListItemsHeight(lua_State* L) { return PushZeros(L, 1); }
int SetListItemsBackgroundImage(lua_State*) { return 0; }
int GetListItemsBackgroundImageName(lua_State* L) { return PushEmptyText(L); }
int SetListItemsBackgroundColor(lua_State*) { return 0; }
int SetListItemsBackgroundColorOdd(lua_State*) { return 0; }
int GetListItemsBackgroundColorOdd(lua_State* L) { return PushZeros(L, 4); }
int SetListItemsBackgroundColorEven(lua_State*) { return 0; }
int GetListItemsBackgroundColorEven(lua_State* L) { return PushZeros(L, 4); }
int SetListItemsBackgroundImageSelected(lua_State*) { return 0; }
int GetListItemsBackgroundImageSelectedName(lua_State* L) { return PushEmptyText(L); }
int SetListItemsBackgroundColorSelected(lua_State*) { return 0; }
int GetListItemsBackgroundColorSelected(lua_State* L) { return PushZeros(L, 4); }
int SetListItemsForegroundColorSelected(lua_State*) { return 0; }
int GetListItemsForegroundColorSelected(lua_State* L) { return PushZeros(L, 4); }
int SetListTextLeftMargin(lua_State*) { return 0; }
int GetListTextLeftMargin(lua_State* L) { return PushZeros(L, 1); }
int SetListTextRightMargin(lua_State*) { return 0; }
int GetListTextRightMargin(lua_State* L) { return PushZeros(L, 1); }
int SetListTextHeight(lua_State*) { return 0; }
int GetListTextHeight(lua_State* L) { return PushZeros(L, 1); }
int SetListTextLetterSpacing(lua_State*) { return 0; }
int GetListTextLetterSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetListTextLineSpacing(lua_State*) { return 0; }
int GetListTextLineSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetListTextFont(lua_State* L) { return PushFalse(L); }
int GetListTextFontName(lua_State* L) { return PushEmptyText(L); }
int SetListTextCase(lua_State*) { return 0; }
int GetListTextCase(lua_State* L) { return PushZeros(L, 1); }
int SetListTextEncoding(lua_State*) { return 0; }
int GetListTextEncoding(lua_State* L) { return PushZeros(L, 1); }
int SetListTextDirection(lua_State*) { return 0; }
int GetListTextDirection(lua_State* L) { return PushZeros(L, 1); }
int SetListIconsHeight(lua_State*) { return 0; }
int SetListVerticalScrollBarWidth(lua_State*) { return 0; }
int SetListVerticalScrollBarArrowHeight(lua_State*) { return 0; }
int SetListScrollBarBackgroundColor(lua_State*) { return 0; }
int SetListScrollBarForegroundColor(lua_State*) { return 0; }
int SetListScrollBarArrowColor(lua_State*) { return 0; }
int SetListScrollBarBackgroundImages(lua_State* L) { return PushFalse(L); }
int SetListScrollBarForegroundImages(lua_State* L) { return PushFalse(L); }
int SetListScrollBarArrowImages(lua_State* L) { return PushFalse(L); }

}  // namespace Veldra::EngineCore::HUDBindings
