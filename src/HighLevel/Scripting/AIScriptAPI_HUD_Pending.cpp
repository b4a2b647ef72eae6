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

// Component geometry (AIScriptAPI_HUD_Geometry.cpp).
int SetComponentZOrder(lua_State*) { return 0; }
int GetComponentZOrder(lua_State* L) { return PushNils(L, 1); }
int SetComponentOrigin(lua_State*) { return 0; }
int GetComponentOrigin(lua_State* L) { return PushZeros(L, 1); }
int SetComponentOffscreenOutput(lua_State* L) { return PushFalse(L); }
int SetComponentPosition(lua_State*) { return 0; }
int GetComponentPosition(lua_State* L) { return PushNumbers(L, 50.0f, 2); }
int SetComponentSize(lua_State*) { return 0; }
int GetComponentSize(lua_State* L) { return PushZeros(L, 2); }
int SetComponentRotation(lua_State*) { return 0; }
int GetComponentRotation(lua_State* L) { return PushZeros(L, 1); }
int SetComponentAspectInvariant(lua_State*) { return 0; }
int SetComponentIgnoredByMouse(lua_State*) { return 0; }
int SetComponentAdjustedToNearestPixels(lua_State*) { return 0; }
int GetComponentScreenSpaceCenter(lua_State* L) { return PushNils(L, 2); }
int GetComponentScreenSpaceBottomLeftCorner(lua_State* L) { return PushNils(L, 2); }
int GetComponentScreenSpaceTopLeftCorner(lua_State* L) { return PushNils(L, 2); }
int GetComponentScreenSpaceBottomRightCorner(lua_State* L) { return PushNils(L, 2); }
int GetComponentScreenSpaceTopRightCorner(lua_State* L) { return PushNils(L, 2); }
int MatchComponentScreenSpaceCenter(lua_State*) { return 0; }
int MatchComponentScreenSpaceBottomLeftCorner(lua_State*) { return 0; }
int MatchComponentScreenSpaceTopLeftCorner(lua_State*) { return 0; }
int MatchComponentScreenSpaceBottomRightCorner(lua_State*) { return 0; }
int MatchComponentScreenSpaceTopRightCorner(lua_State*) { return 0; }
int SetComponentPositionUnits(lua_State*) { return 0; }
int SetComponentSizeUnits(lua_State*) { return 0; }

// Component appearance (AIScriptAPI_HUD_Appearance.cpp).
int SetComponentOpacity(lua_State*) { return 0; }
int GetComponentOpacity(lua_State* L) { return PushZeros(L, 1); }
int SetComponentBackgroundImage(lua_State* L) { return PushFalse(L); }
int GetComponentBackgroundImageName(lua_State* L) { return PushEmptyText(L); }
int SetComponentBackgroundColor(lua_State*) { return 0; }
int GetComponentBackgroundColor(lua_State* L) { return PushZeros(L, 4); }
int SetComponentForegroundColor(lua_State*) { return 0; }
int GetComponentForegroundColor(lua_State* L) { return PushZeros(L, 4); }
int SetComponentBorderColor(lua_State*) { return 0; }
int GetComponentBorderColor(lua_State* L) { return PushZeros(L, 4); }
int SetComponentFillMode(lua_State*) { return 0; }
int GetComponentFillMode(lua_State* L) { return PushZeros(L, 1); }
int SetComponentBlendMode(lua_State*) { return 0; }
int GetComponentBlendMode(lua_State* L) { return PushZeros(L, 1); }
int SetComponentShapeType(lua_State*) { return 0; }
int GetComponentShapeType(lua_State* L) { return PushZeros(L, 1); }
int SetComponentShapeRoundRectangleCornerRadius(lua_State*) { return 0; }
int GetComponentShapeRoundRectangleCornerRadius(lua_State* L) { return PushZeros(L, 1); }
int SetComponentOpacityWaveModifier(lua_State*) { return 0; }
int SetComponentBackgroundImageUVOffset(lua_State*) { return 0; }
int GetComponentBackgroundImageUVOffset(lua_State* L) { return PushNumbers(L, 1.0f, 2); }
int SetComponentBackgroundImageUVScale(lua_State*) { return 0; }
int GetComponentBackgroundImageUVScale(lua_State* L) { return PushNumbers(L, 1.0f, 2); }
int SetComponentBackgroundImageAddressingMode(lua_State*) { return 0; }
int GetComponentBackgroundImageAddressingMode(lua_State* L) { return PushZeros(L, 2); }

// Text components (AIScriptAPI_HUD_Text.cpp).
int SetLabelText(lua_State*) { return 0; }
int GetLabelText(lua_State* L) { return PushEmptyText(L); }
int SetLabelTextHeight(lua_State*) { return 0; }
int GetLabelTextHeight(lua_State* L) { return PushZeros(L, 1); }
int SetLabelTextLetterSpacing(lua_State*) { return 0; }
int GetLabelTextLetterSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetLabelTextLineSpacing(lua_State*) { return 0; }
int GetLabelTextLineSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetLabelTextAlignment(lua_State*) { return 0; }
int GetLabelTextAlignment(lua_State* L) { return PushZeros(L, 2); }
int SetLabelTextCase(lua_State*) { return 0; }
int GetLabelTextCase(lua_State* L) { return PushZeros(L, 1); }
int SetLabelTextEncoding(lua_State*) { return 0; }
int GetLabelTextEncoding(lua_State* L) { return PushZeros(L, 1); }
int SetLabelTextDirection(lua_State*) { return 0; }
int GetLabelTextDirection(lua_State* L) { return PushZeros(L, 1); }
int SetLabelIcon(lua_State* L) { return PushFalse(L); }
int SetLabelFont(lua_State* L) { return PushFalse(L); }
int GetLabelFontName(lua_State* L) { return PushEmptyText(L); }
int EnableTextAntialiasing(lua_State*) { return 0; }
int IsTextAntialiasingEnabled(lua_State* L) { return PushFalse(L); }
int GetTextTotalLineCount(lua_State* L) { return PushZeros(L, 1); }
int SetEditText(lua_State*) { return 0; }
int GetEditText(lua_State* L) { return PushEmptyText(L); }
int SetEditTextHeight(lua_State*) { return 0; }
int GetEditTextHeight(lua_State* L) { return PushZeros(L, 1); }
int SetEditTextLetterSpacing(lua_State*) { return 0; }
int GetEditTextLetterSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetEditTextLineSpacing(lua_State*) { return 0; }
int GetEditTextLineSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetEditTextAlignment(lua_State*) { return 0; }
int GetEditTextAlignment(lua_State* L) { return PushZeros(L, 2); }
int SetEditTextCase(lua_State*) { return 0; }
int GetEditTextCase(lua_State* L) { return PushZeros(L, 1); }
int SetEditTextEncoding(lua_State*) { return 0; }
int GetEditTextEncoding(lua_State* L) { return PushZeros(L, 1); }
int SetEditTextDirection(lua_State*) { return 0; }
int GetEditTextDirection(lua_State* L) { return PushZeros(L, 1); }
int SetEditTextMaxLength(lua_State*) { return 0; }
int GetEditTextMaxLength(lua_State* L) { return PushZeros(L, 1); }
int SetEditFont(lua_State* L) { return PushFalse(L); }
int GetEditFontName(lua_State* L) { return PushEmptyText(L); }
int SetEditOnChangedAction(lua_State*) { return 0; }
int SetEditSecure(lua_State*) { return 0; }
int IsEditSecure(lua_State* L) { return PushFalse(L); }
int SetCheckText(lua_State*) { return 0; }
int GetCheckText(lua_State* L) { return PushEmptyText(L); }
int SetCheckTextHeight(lua_State*) { return 0; }
int GetCheckTextHeight(lua_State* L) { return PushZeros(L, 1); }
int SetCheckTextLetterSpacing(lua_State*) { return 0; }
int GetCheckTextLetterSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetCheckTextLineSpacing(lua_State*) { return 0; }
int GetCheckTextLineSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetCheckTextAlignment(lua_State*) { return 0; }
int GetCheckTextAlignment(lua_State* L) { return PushZeros(L, 2); }
int SetCheckTextCase(lua_State*) { return 0; }
int GetCheckTextCase(lua_State* L) { return PushZeros(L, 1); }
int SetCheckTextEncoding(lua_State*) { return 0; }
int GetCheckTextEncoding(lua_State* L) { return PushZeros(L, 1); }
int SetCheckTextDirection(lua_State*) { return 0; }
int GetCheckTextDirection(lua_State* L) { return PushZeros(L, 1); }
int SetCheckIcons(lua_State* L) { return PushFalse(L); }
int SetCheckFont(lua_State* L) { return PushFalse(L); }
int GetCheckFontName(lua_State* L) { return PushEmptyText(L); }
int SetCheckOnCheckedAction(lua_State*) { return 0; }
int SetCheckOnUncheckedAction(lua_State*) { return 0; }
int GetCheckState(lua_State* L) { return PushFalse(L); }
int SetCheckState(lua_State*) { return 0; }
int SetButtonText(lua_State*) { return 0; }
int GetButtonText(lua_State* L) { return PushEmptyText(L); }
int SetButtonTextHeight(lua_State*) { return 0; }
int GetButtonTextHeight(lua_State* L) { return PushZeros(L, 1); }
int SetButtonTextLetterSpacing(lua_State*) { return 0; }
int GetButtonTextLetterSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetButtonTextLineSpacing(lua_State*) { return 0; }
int GetButtonTextLineSpacing(lua_State* L) { return PushZeros(L, 1); }
int SetButtonTextAlignment(lua_State*) { return 0; }
int GetButtonTextAlignment(lua_State* L) { return PushZeros(L, 2); }
int SetButtonTextCase(lua_State*) { return 0; }
int GetButtonTextCase(lua_State* L) { return PushZeros(L, 1); }
int SetButtonTextEncoding(lua_State*) { return 0; }
int GetButtonTextEncoding(lua_State* L) { return PushZeros(L, 1); }
int SetButtonTextDirection(lua_State*) { return 0; }
int GetButtonTextDirection(lua_State* L) { return PushZeros(L, 1); }
int SetButtonFont(lua_State* L) { return PushFalse(L); }
int GetButtonFontName(lua_State* L) { return PushEmptyText(L); }
int SetButtonOnClickAction(lua_State*) { return 0; }
int SetButtonOnClickedAction(lua_State*) { return 0; }

// Actions, timers and user queries.
int BeginActionCommand(lua_State*) { return 0; }
int PushActionCommandArgument(lua_State*) { return 0; }
int PushActionCommandRuntimeArgument(lua_State*) { return 0; }
int EndActionCommand(lua_State*) { return 0; }
int SetTimerOnTickAction(lua_State*) { return 0; }
int SetTimerTickTime(lua_State*) { return 0; }
int CallAction(lua_State* L) { return PushFalse(L); }
int StopAction(lua_State*) { return 0; }
int PauseAction(lua_State*) { return 0; }
int ResumeAction(lua_State*) { return 0; }
int IsActionRunning(lua_State* L) { return PushFalse(L); }
int IsActionPaused(lua_State* L) { return PushFalse(L); }
int StopAllActions(lua_State*) { return 0; }
int PauseAllActions(lua_State*) { return 0; }
int ResumeAllActions(lua_State*) { return 0; }
int GetUnderCursorComponent(lua_State* L) { return PushNils(L, 1); }
int GetUnderCursorListItem(lua_State* L) { return PushNils(L, 1); }
int GetFocusedComponent(lua_State* L) { return PushNils(L, 1); }
int EnterModalMode(lua_State* L) { return PushFalse(L); }
int LeaveModalMode(lua_State*) { return 0; }
int GetComponentAtPoint(lua_State* L) { return PushNils(L, 1); }
int SetDefaultOnClickAction(lua_State*) { return 0; }
int SetDefaultOnClickedAction(lua_State*) { return 0; }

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

// Movie, map, progress and slider components.
int SetMovieClip(lua_State* L) { return PushFalse(L); }
int SetMovieExternalClip(lua_State* L) { return PushFalse(L); }
int SetMovieOnStopAction(lua_State*) { return 0; }
int GetMovieBufferingProgress(lua_State* L) { return PushZeros(L, 1); }
int GetMoviePlaybackProgress(lua_State* L) { return PushZeros(L, 1); }
int GetMoviePlaybackCursor(lua_State* L) { return PushZeros(L, 1); }
int SetMovieTransparentColor(lua_State*) { return 0; }
int PlayMovie(lua_State*) { return 0; }
int PauseMovie(lua_State*) { return 0; }
int StopMovie(lua_State*) { return 0; }
int SetRenderMap(lua_State*) { return 0; }
int GetRenderMapName(lua_State* L) { return PushEmptyText(L); }
int SetPixelMap(lua_State*) { return 0; }
int GetPixelMapName(lua_State* L) { return PushEmptyText(L); }
int GetPixelMap(lua_State* L) { return PushNils(L, 1); }
int SetProgressValue(lua_State*) { return 0; }
int GetProgressValue(lua_State* L) { return PushZeros(L, 1); }
int SetProgressType(lua_State*) { return 0; }
int GetProgressType(lua_State* L) { return PushZeros(L, 1); }
int SetSliderType(lua_State*) { return 0; }
int GetSliderType(lua_State* L) { return PushZeros(L, 1); }
int SetSliderRange(lua_State*) { return 0; }
int GetSliderRange(lua_State* L) { return PushNils(L, 2); }
int SetSliderValue(lua_State*) { return 0; }
int GetSliderValue(lua_State* L) { return PushZeros(L, 1); }
int SetSliderThumbImage(lua_State* L) { return PushFalse(L); }
int SetSliderOnChangedAction(lua_State*) { return 0; }

}  // namespace Veldra::EngineCore::HUDBindings
