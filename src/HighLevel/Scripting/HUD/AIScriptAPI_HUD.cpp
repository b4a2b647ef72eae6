// The `hud` package object with its records and constants in table order, and what every `hud`
// binding shares: the interface of a user, handles checked against the sets of the trees, units.

#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD.h"

#include <lua.h>

#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Bindings.h"
#include "HighLevel/Scripting/HUD/AIScriptAPI_HUD_Operations.h"

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTimer.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptAPIConstant.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

// The single definition of the static package object. Its methods at the end of the file only read
// the two tables, so it needs no setup call before it can be asked for its records. kFunctions is
// constexpr and therefore in place before any constructor of a static object runs, which lets code
// that runs during program start read the function records without depending on the order in which
// source files are initialized. Keep that property if the table's type changes.
AIScriptAPI_HUD AIScriptAPI_HUD::oThePackage;

namespace HUDBindings {

namespace {

using B = ScriptBinding;

}  // namespace

// Goes from a script's user handle to the interface of that user in three steps: the handle at
// stack position i gives a pointer, the pointer is taken as a GamePlayer, and HUDOperations looks
// up the tree. This suits the records whose first argument is hUser, such as getComponentCount or
// newTimer. The outcome of the last step is returned untouched, so a binding has to decide for
// itself what to do when there is no tree.
HUDTree* ReadUserTree(lua_State* L, int i) {
  // The static_cast makes no check at run time. It is justified only by the kind passed to
  // ReadHandle, kKindUser, so the kind and the target type must be changed together; with the kind
  // of a component in its place the line would still compile and would treat an element as a
  // player.
  return HUDOperations::GetLocalUserTree(static_cast<GamePlayer*>(B::ReadHandle(L, i, Handle::kKindUser)));
}

// For bindings that have no user handle to start from. It needs neither the Lua state nor a stack
// index, and simply forwards, which keeps one notion of the current tree for the Lua bindings and
// for other callers of HUDOperations. Ask for it again in each call and do not store the pointer,
// since which tree is current is a matter of the moment.
HUDTree* GetCurrentTree() { return HUDOperations::GetCurrentTree(); }

// A handle carries only a pointer, and a script may keep it long after the element was destroyed.
// That is why the pointer is not used here but goes through a search first; a binding should work
// with the element returned from this function and not with what ReadHandle gives. Through ppTree
// the caller also learns which tree the element belongs to, which it needs when it has to act on
// the tree and not only on the element.
HUDElement* ReadComponent(lua_State* L, int i, HUDTree** ppTree) {
  // Between the two calls nothing follows the pointer: it is only a value to look for. An access
  // to a member placed here, before FindComponent has answered, would touch memory that may
  // already be gone. The kind also keeps a handle of an action or a timer from being searched as a
  // component, and it must match the one used in PushComponent, or components handed to a script
  // would not be found when they come back.
  return HUDOperations::FindComponent(B::ReadHandle(L, i, Handle::kKindHUDComponent), ppTree);
}

// The same scheme for actions. The index i makes it usable at any argument position: in
// setEditOnChangedAction the action comes second, after the component, in beginActionCommand it
// comes first. Where a record takes a component and an action, each is read by its own call, and
// giving each call its own tree variable keeps the two trees apart for comparison. The records
// callAction and stopAction take a user and a tag, so they name an action without a handle.
HUDAction* ReadAction(lua_State* L, int i, HUDTree** ppTree) {
  // The kind here and the finder belong together: kKindHUDAction with FindAction. The pointer that
  // ReadHandle returns converts without a cast in this call, so mixing up the kinds would not
  // necessarily be noticed by the compiler.
  return HUDOperations::FindAction(B::ReadHandle(L, i, Handle::kKindHUDAction), ppTree);
}

// The same scheme for timers. In the table a timer has no tag: newTimer takes only a user, and
// there is a getTimerAt but no lookup by name as for components and actions. The handle is
// therefore how a script holds on to a particular timer, and reading it back correctly matters all
// the more. Indexes from getTimerAt are less suited to that, as they are positions in a list and
// not names.
HUDTimer* ReadTimer(lua_State* L, int i, HUDTree** ppTree) {
  // The pointer is again only looked for and not followed before FindTimer has answered.
  // destroyTimer is the plain case: a script can still hold the handle afterwards and pass it once
  // more, and the search is what stands between that old handle and the timer's memory.
  return HUDOperations::FindTimer(B::ReadHandle(L, i, Handle::kKindHUDTimer), ppTree);
}

// Pushes one value and returns 1, so that a binding can end with return PushComponent(L, p). In
// Lua a C function returns how many of the values on top of the stack are its results, and this
// function's return value is made to be used as that count.
int PushComponent(lua_State* L, HUDElement* pElement) {
  // The kind is stored with the pointer and is what ReadComponent asks for later. The handle
  // refers to the element without owning it: destroying the element does not depend on whether
  // scripts still hold handles to it, hence the search each time a handle is read.
  B::PushHandle(L, Handle::kKindHUDComponent, pElement);
  // Exactly one value was pushed. A binding that pushes more values after this call must add them
  // up itself and can't return this number alone.
  return 1;
}

// The counterpart of ReadAction, used in the same way as PushComponent at the end of a binding,
// for the records that answer an hAction: newAction, getAction and getActionAt.
int PushAction(lua_State* L, HUDAction* pAction) {
  // kKindHUDAction must agree with the kind in ReadAction. A script passes the handle on to
  // records such as setInitialAction or endActionCommand, and those can accept it only if it is
  // read as the kind it was pushed with.
  B::PushHandle(L, Handle::kKindHUDAction, pAction);
  // One handle, one result, whichever action it refers to.
  return 1;
}

// The counterpart of ReadTimer. A new timer's handle should not be dropped by the script, as
// setTimerOnTickAction and setTimerTickTime both take it as their first argument to set the timer
// up.
int PushTimer(lua_State* L, HUDTimer* pTimer) {
  // The kind is again the one that the reader uses; the three pairs of push and read functions
  // differ in nothing but the kind, the type and the finder. A fourth sort of object would need
  // the same three pieces, and a kind of its own.
  B::PushHandle(L, Handle::kKindHUDTimer, pTimer);
  // The count for Lua, as for the other two handles.
  return 1;
}

// Gives a script one colour as four separate numbers, in the order nRed, nGreen, nBlue, nAlpha
// that the colour records list as their results. The channels are pushed as GFXColor answers them,
// with no scaling here, so any change of unit between element and script has to happen before the
// call or not at all. The colour is taken by value, hence nothing done here can alter the
// element's own colour.
int PushByteColor(lua_State* L, GFXColor oColor) {
  // Red has to be pushed first, because Lua hands out results in the order they were pushed: in r,
  // g, b, a = hud.getComponentBackgroundColor(h) the first name gets the value pushed first.
  B::PushNumber(L, oColor.GetR());
  B::PushNumber(L, oColor.GetG());
  B::PushNumber(L, oColor.GetB());
  // Alpha comes last, so a script that only wants the colour can take three values and let Lua
  // drop the fourth.
  B::PushNumber(L, oColor.GetA());
  // Must equal the number of pushes above. Lua takes this many values from the top of the stack,
  // so with 3 the red at the bottom would be left out and a script would receive green, blue and
  // alpha in the places of red, green and blue.
  return 4;
}

// Turns a name given by a script into a resource of the wanted type. There are two answers: the
// resource as the return value and bEmpty through the reference. The second is needed because a
// null pointer alone can't say whether the script gave no name or a name that led to nothing, and
// a setter may want to clear an image in the one case and report a failure in the other. The type
// is the caller's choice, so one function serves fonts, textures and the rest.
Resource* ReadResource(lua_State* L, int i, unsigned int iType, bool& bEmpty) {
  // ReadText's result is a temporary that lives until the end of this statement, so its buffer is
  // valid for as long as FindResource runs and no longer. Taking the buffer into a variable first
  // and calling FindResource in the next statement would leave a dangling pointer if the text owns
  // its characters. Note the changed order: FindResource wants the type first, this function has
  // it after the index. bEmpty is not given a value here but is left to FindResource.
  return HUDOperations::FindResource(iType, B::ReadText(L, i).GetBuffer(), bEmpty);
}

// The way back from a resource to its name, for records such as getLabelFontName or
// getRenderMapName. A script gets a string in either case and can compare it or join it to another
// without testing for nil first. That differs from getComponentTag, whose description promises nil
// for a component without a tag.
int PushResourceName(lua_State* L, Resource const* pResource) {
  // The test must come before GetName, which is called through the pointer. An element without an
  // image or a font is an ordinary case, so null is an expected input here and not an error to be
  // reported.
  if (pResource)
    B::PushText(L, pResource->GetName());
  else
    B::PushText(L, "");
  // Both branches push exactly one text, so a single return serves them. A branch added later has
  // to push one value as well, or the count would take in something else from the stack.
  return 1;
}

}  // namespace HUDBindings

namespace {

// In the order scripts and tools have always seen them; several names share one binding.
constexpr ScriptAPIFunction kFunctions[] = {
    {"checkValidity", &HUDBindings::CheckValidity, "bOK", "hUser", "", 0},
    {"newTemplateInstance", &HUDBindings::NewTemplateInstance, "bOK", "hUser, sTemplate, sPrefix", "", 0},
    {"destroyTemplateInstance", &HUDBindings::DestroyTemplateInstance, "", "hUser, sPrefix", "", 0},
    {"newComponent", &HUDBindings::NewComponent, "hComponent", "hUser, kType, sOptionalTag", "", 0},
    {"newAction", &HUDBindings::NewAction, "hAction", "hUser, sOptionalTag", "", 0},
    {"newTimer", &HUDBindings::NewTimer, "hTimer", "hUser", "", 0},
    {"destroyComponent", &HUDBindings::DestroyComponent, "", "hComponent", "", 0},
    {"destroyAction", &HUDBindings::DestroyAction, "", "hAction", "", 0},
    {"destroyTimer", &HUDBindings::DestroyTimer, "", "hTimer", "", 0},
    {"getComponentCount", &HUDBindings::GetComponentCount, "nCount", "hUser", "", 0},
    {"getActionCount", &HUDBindings::GetActionCount, "nCount", "hUser", "", 0},
    {"getTimerCount", &HUDBindings::GetTimerCount, "nCount", "hUser", "", 0},
    {"getComponentAt", &HUDBindings::GetComponentAt, "hComponent", "hUser, nIndex", "", 0},
    {"getActionAt", &HUDBindings::GetActionAt, "hAction", "hUser, nIndex", "", 0},
    {"getTimerAt", &HUDBindings::GetTimerAt, "hTimer", "hUser, nIndex", "", 0},
    {"setInitialAction", &HUDBindings::SetInitialAction, "", "hUser, hAction", "", 0},
    {"setDefaultFont", &HUDBindings::SetDefaultFont, "bOK", "hUser, sFont", "", 0},
    {"getDefaultFontName", &HUDBindings::GetDefaultFontName, "sFont", "hUser", "", 0},
    {"setDefaultTextShadowColor", &HUDBindings::SetDefaultTextShadowColor, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"getDefaultTextShadowColor", &HUDBindings::GetDefaultTextShadowColor, "nRed, nGreen, nBlue, nAlpha", "hUser", "", 0},
    {"getComponent", &HUDBindings::GetComponent, "hComponent", "hUser, sTag", "", 0},
    {"getAction", &HUDBindings::GetAction, "hAction", "hUser, sTag", "", 0},
    {"setFocus", &HUDBindings::SetFocus, "bOK", "hComponent", "", 0},
    {"setSoundBank", &HUDBindings::SetSoundBank, "bOK", "hUser, sSoundBank", "", 0},
    {"getSoundBankName", &HUDBindings::GetSoundBankName, "sSoundBank", "hUser", "", 0},
    {"playSound", &HUDBindings::PlaySound, "", "hUser, nSoundIndex, nVolume, bLoop", "", 0},
    {"pauseSound", &HUDBindings::PauseSound, "", "hUser, nSoundIndex", "", 0},
    {"resumeSound", &HUDBindings::ResumeSound, "", "hUser, nSoundIndex", "", 0},
    {"stopSound", &HUDBindings::StopSound, "", "hUser, nSoundIndex", "", 0},
    {"stopAllSounds", &HUDBindings::StopAllSounds, "", "hUser", "", 0},
    {"setSoundVolume", &HUDBindings::SetSoundVolume, "", "hUser, nSoundIndex, nVolume", "", 0},
    {"getSoundPlaybackProgress", &HUDBindings::GetSoundPlaybackProgress, "nProgress", "hUser, nSoundIndex", "", 0},
    {"isSoundPlaying", &HUDBindings::IsSoundPlaying, "bPlaying", "hUser, nSoundIndex", "", 0},
    {"isSoundPaused", &HUDBindings::IsSoundPaused, "bPaused", "hUser, nSoundIndex", "", 0},
    {"setCursorVisible", &HUDBindings::SetCursorVisible, "", "hUser, bVisible", "", 0},
    {"setCursorPosition", &HUDBindings::SetCursorPosition, "", "hUser, nPosX, nPosY", "", 0},
    {"getCursorPosition", &HUDBindings::GetCursorPosition, "nPosX, nPosY", "hUser", "", 0},
    {"forceCursorShape", &HUDBindings::ForceCursorShape, "", "hUser, kCursorShape", "", 0},
    {"getComponentType", &HUDBindings::GetComponentType, "kType", "hComponent", "", 0},
    {"setComponentZOrder", &HUDBindings::SetComponentZOrder, "", "hComponent, nZOrder", "", 0},
    {"getComponentZOrder", &HUDBindings::GetComponentZOrder, "nZOrder", "hComponent", "", 0},
    {"setComponentContainer", &HUDBindings::SetComponentContainer, "bOK", "hComponent, hContainer", "", 0},
    {"getComponentContainer", &HUDBindings::GetComponentContainer, "hContainer", "hComponent", "", 0},
    {"setComponentOrigin", &HUDBindings::SetComponentOrigin, "", "hComponent, kOrigin", "", 0},
    {"getComponentOrigin", &HUDBindings::GetComponentOrigin, "kOrigin", "hComponent", "", 0},
    {"setComponentOffscreenOutput", &HUDBindings::SetComponentOffscreenOutput, "bOK", "hComponent, sRenderMap", "", 0},
    {"setComponentPosition", &HUDBindings::SetComponentPosition, "", "hComponent, nPosX, nPosY", "", 0},
    {"getComponentPosition", &HUDBindings::GetComponentPosition, "nPosX, nPosY", "hComponent", "", 0},
    {"setComponentSize", &HUDBindings::SetComponentSize, "", "hComponent, nSizeX, nSizeY", "", 0},
    {"getComponentSize", &HUDBindings::GetComponentSize, "nSizeX, nSizeY", "hComponent", "", 0},
    {"setComponentRotation", &HUDBindings::SetComponentRotation, "", "hComponent, nAngle", "", 0},
    {"getComponentRotation", &HUDBindings::GetComponentRotation, "nAngle", "hComponent", "", 0},
    {"setComponentOpacity", &HUDBindings::SetComponentOpacity, "", "hComponent, nOpacity", "", 0},
    {"getComponentOpacity", &HUDBindings::GetComponentOpacity, "nOpacity", "hComponent", "", 0},
    {"setComponentVisible", &HUDBindings::SetComponentVisible, "", "hComponent, bVisible", "", 0},
    {"setComponentActive", &HUDBindings::SetComponentActive, "", "hComponent, bActive", "", 0},
    {"setComponentBackgroundImage", &HUDBindings::SetComponentBackgroundImage, "bOK", "hComponent, sImageName", "", 0},
    {"getComponentBackgroundImageName", &HUDBindings::GetComponentBackgroundImageName, "sImageName", "hComponent", "", 0},
    {"setComponentBackgroundColor", &HUDBindings::SetComponentBackgroundColor, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"getComponentBackgroundColor", &HUDBindings::GetComponentBackgroundColor, "nRed, nGreen, nBlue, nAlpha", "hComponent", "", 0},
    {"setComponentForegroundColor", &HUDBindings::SetComponentForegroundColor, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"getComponentForegroundColor", &HUDBindings::GetComponentForegroundColor, "nRed, nGreen, nBlue, nAlpha", "hComponent", "", 0},
    {"setComponentBorderColor", &HUDBindings::SetComponentBorderColor, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"getComponentBorderColor", &HUDBindings::GetComponentBorderColor, "nRed, nGreen, nBlue, nAlpha", "hComponent", "", 0},
    {"setComponentFillMode", &HUDBindings::SetComponentFillMode, "", "hComponent, kFillMode", "", 0},
    {"getComponentFillMode", &HUDBindings::GetComponentFillMode, "kFillMode", "hComponent", "", 0},
    {"setComponentBlendMode", &HUDBindings::SetComponentBlendMode, "", "hComponent, kBlendMode", "", 0},
    {"getComponentBlendMode", &HUDBindings::GetComponentBlendMode, "kBlendMode", "hComponent", "", 0},
    {"setComponentShapeType", &HUDBindings::SetComponentShapeType, "", "hComponent, kShapeType", "", 0},
    {"getComponentShapeType", &HUDBindings::GetComponentShapeType, "kShapeType", "hComponent", "", 0},
    {"setComponentShapeRoundRectangleCornerRadius", &HUDBindings::SetComponentShapeRoundRectangleCornerRadius, "", "hComponent, nRadius", "", 0},
    {"getComponentShapeRoundRectangleCornerRadius", &HUDBindings::GetComponentShapeRoundRectangleCornerRadius, "nRadius", "hComponent", "", 0},
    {"setComponentOpacityWaveModifier", &HUDBindings::SetComponentOpacityWaveModifier, "", "hComponent, kWaveType, nWaveBase, nWaveAmplitude, nWavePhase, nWaveFrequency", "", 0},
    {"setComponentAspectInvariant", &HUDBindings::SetComponentAspectInvariant, "", "hComponent, bInvariant", "", 0},
    {"setComponentIgnoredByMouse", &HUDBindings::SetComponentIgnoredByMouse, "", "hComponent, bIgnored", "", 0},
    {"setComponentAdjustedToNearestPixels", &HUDBindings::SetComponentAdjustedToNearestPixels, "", "hComponent, bAdjusted", "", 0},
    {"addComponentEventHandler", &HUDBindings::AddComponentEventHandler, "", "hComponent, kEventType, hAction", "", 0},
    {"getComponentScreenSpaceCenter", &HUDBindings::GetComponentScreenSpaceCenter, "x, y", "hComponent", "", 0},
    {"getComponentScreenSpaceBottomLeftCorner", &HUDBindings::GetComponentScreenSpaceBottomLeftCorner, "x, y", "hComponent", "", 0},
    {"getComponentScreenSpaceTopLeftCorner", &HUDBindings::GetComponentScreenSpaceTopLeftCorner, "x, y", "hComponent", "", 0},
    {"getComponentScreenSpaceBottomRightCorner", &HUDBindings::GetComponentScreenSpaceBottomRightCorner, "x, y", "hComponent", "", 0},
    {"getComponentScreenSpaceTopRightCorner", &HUDBindings::GetComponentScreenSpaceTopRightCorner, "x, y", "hComponent", "", 0},
    {"matchComponentScreenSpaceCenter", &HUDBindings::MatchComponentScreenSpaceCenter, "", "hComponent, hOtherComponent", "", 0},
    {"matchComponentScreenSpaceBottomLeftCorner", &HUDBindings::MatchComponentScreenSpaceBottomLeftCorner, "", "hComponent, hOtherComponent", "", 0},
    {"matchComponentScreenSpaceTopLeftCorner", &HUDBindings::MatchComponentScreenSpaceTopLeftCorner, "", "hComponent, hOtherComponent", "", 0},
    {"matchComponentScreenSpaceBottomRightCorner", &HUDBindings::MatchComponentScreenSpaceBottomRightCorner, "", "hComponent, hOtherComponent", "", 0},
    {"matchComponentScreenSpaceTopRightCorner", &HUDBindings::MatchComponentScreenSpaceTopRightCorner, "", "hComponent, hOtherComponent", "", 0},
    {"setComponentBackgroundImageUVOffset", &HUDBindings::SetComponentBackgroundImageUVOffset, "", "hComponent, nOffsetU, nOffsetV", "", 0},
    {"getComponentBackgroundImageUVOffset", &HUDBindings::GetComponentBackgroundImageUVOffset, "nOffsetU, nOffsetV", "hComponent", "", 0},
    {"setComponentBackgroundImageUVScale", &HUDBindings::SetComponentBackgroundImageUVScale, "", "hComponent, nScaleU, nScaleV", "", 0},
    {"getComponentBackgroundImageUVScale", &HUDBindings::GetComponentBackgroundImageUVScale, "nScaleU, nScaleV", "hComponent", "", 0},
    {"setComponentBackgroundImageAddressingMode", &HUDBindings::SetComponentBackgroundImageAddressingMode, "", "hComponent, kAddressingModeU, kAddressingModeV", "", 0},
    {"getComponentBackgroundImageAddressingMode", &HUDBindings::GetComponentBackgroundImageAddressingMode, "kAddressingModeU, kAddressingModeV", "hComponent", "", 0},
    {"isComponentVisible", &HUDBindings::IsComponentVisible, "bVisible", "hComponent", "", 0},
    {"isComponentActive", &HUDBindings::IsComponentActive, "bActive", "hComponent", "", 0},
    {"getComponentTag", &HUDBindings::GetComponentTag, "sTag", "hComponent", "Call this function to get the component tag. If the component has no tag, the function returns nil.", 0},
    {"setLabelText", &HUDBindings::SetLabelText, "", "hComponent, sText", "", 0},
    {"getLabelText", &HUDBindings::GetLabelText, "sText", "hComponent", "", 0},
    {"setLabelTextHeight", &HUDBindings::SetLabelTextHeight, "", "hComponent, nTextHeight", "", 0},
    {"getLabelTextHeight", &HUDBindings::GetLabelTextHeight, "nTextHeight", "hComponent", "", 0},
    {"setLabelTextLetterSpacing", &HUDBindings::SetLabelTextLetterSpacing, "", "hComponent, nSpacing", "", 0},
    {"getLabelTextLetterSpacing", &HUDBindings::GetLabelTextLetterSpacing, "nSpacing", "hComponent", "", 0},
    {"setLabelTextLineSpacing", &HUDBindings::SetLabelTextLineSpacing, "", "hComponent, nSpacing", "", 0},
    {"getLabelTextLineSpacing", &HUDBindings::GetLabelTextLineSpacing, "nSpacing", "hComponent", "", 0},
    {"setLabelTextAlignment", &HUDBindings::SetLabelTextAlignment, "", "hComponent, kHAlignment, kVAlignment", "", 0},
    {"getLabelTextAlignment", &HUDBindings::GetLabelTextAlignment, "kHAlignment, kVAlignment", "hComponent", "", 0},
    {"setLabelTextCase", &HUDBindings::SetLabelTextCase, "", "hComponent, kCase", "", 0},
    {"getLabelTextCase", &HUDBindings::GetLabelTextCase, "kCase", "hComponent", "", 0},
    {"setLabelTextEncoding", &HUDBindings::SetLabelTextEncoding, "", "hComponent, kEncoding", "", 0},
    {"getLabelTextEncoding", &HUDBindings::GetLabelTextEncoding, "kEncoding", "hComponent", "", 0},
    {"setLabelTextDirection", &HUDBindings::SetLabelTextDirection, "", "hComponent, kDirection", "", 0},
    {"getLabelTextDirection", &HUDBindings::GetLabelTextDirection, "kDirection", "hComponent", "", 0},
    {"setLabelIcon", &HUDBindings::SetLabelIcon, "bOK", "hComponent, sIconName", "", 1},
    {"setLabelFont", &HUDBindings::SetLabelFont, "bOK", "hComponent, sFontName", "", 0},
    {"getLabelFontName", &HUDBindings::GetLabelFontName, "sFontName", "hComponent", "", 0},
    {"enableLabelTextAntialiasing", &HUDBindings::EnableTextAntialiasing, "", "hComponent, bEnable", "", 0},
    {"isLabelTextAntialiasingEnabled", &HUDBindings::IsTextAntialiasingEnabled, "bEnabled", "hComponent", "", 0},
    {"getLabelTextTotalLineCount", &HUDBindings::GetTextTotalLineCount, "nCount", "hComponent", "", 0},
    {"setEditText", &HUDBindings::SetEditText, "", "hComponent, sText", "", 0},
    {"getEditText", &HUDBindings::GetEditText, "sText", "hComponent", "", 0},
    {"setEditTextHeight", &HUDBindings::SetEditTextHeight, "", "hComponent, nTextHeight", "", 0},
    {"getEditTextHeight", &HUDBindings::GetEditTextHeight, "nTextHeight", "hComponent", "", 0},
    {"setEditTextLetterSpacing", &HUDBindings::SetEditTextLetterSpacing, "", "hComponent, nSpacing", "", 0},
    {"getEditTextLetterSpacing", &HUDBindings::GetEditTextLetterSpacing, "nSpacing", "hComponent", "", 0},
    {"setEditTextLineSpacing", &HUDBindings::SetEditTextLineSpacing, "", "hComponent, nSpacing", "", 0},
    {"getEditTextLineSpacing", &HUDBindings::GetEditTextLineSpacing, "nSpacing", "hComponent", "", 0},
    {"setEditTextAlignment", &HUDBindings::SetEditTextAlignment, "", "hComponent, kHAlignment, kVAlignment", "", 0},
    {"getEditTextAlignment", &HUDBindings::GetEditTextAlignment, "kHAlignment, kVAlignment", "hComponent", "", 0},
    {"setEditTextCase", &HUDBindings::SetEditTextCase, "", "hComponent, kCase", "", 0},
    {"getEditTextCase", &HUDBindings::GetEditTextCase, "kCase", "hComponent", "", 0},
    {"setEditTextEncoding", &HUDBindings::SetEditTextEncoding, "", "hComponent, kEncoding", "", 0},
    {"getEditTextEncoding", &HUDBindings::GetEditTextEncoding, "kEncoding", "hComponent", "", 0},
    {"setEditTextDirection", &HUDBindings::SetEditTextDirection, "", "hComponent, kDirection", "", 0},
    {"getEditTextDirection", &HUDBindings::GetEditTextDirection, "kDirection", "hComponent", "", 0},
    {"setEditTextMaxLength", &HUDBindings::SetEditTextMaxLength, "", "hComponent, nLength", "", 0},
    {"getEditTextMaxLength", &HUDBindings::GetEditTextMaxLength, "nLength", "hComponent", "", 0},
    {"setEditFont", &HUDBindings::SetEditFont, "bOK", "hComponent, sFontName", "", 0},
    {"getEditFontName", &HUDBindings::GetEditFontName, "sFontName", "hComponent", "", 0},
    {"setEditOnChangedAction", &HUDBindings::SetEditOnChangedAction, "", "hComponent, hAction", "", 0},
    {"setEditSecure", &HUDBindings::SetEditSecure, "", "hComponent, bSecure", "", 0},
    {"isEditSecure", &HUDBindings::IsEditSecure, "bSecure", "hComponent", "", 0},
    {"enableEditTextAntialiasing", &HUDBindings::EnableTextAntialiasing, "", "hComponent, bEnable", "", 0},
    {"isEditTextAntialiasingEnabled", &HUDBindings::IsTextAntialiasingEnabled, "bEnabled", "hComponent", "", 0},
    {"getEditTextTotalLineCount", &HUDBindings::GetTextTotalLineCount, "nCount", "hComponent", "", 0},
    {"setCheckText", &HUDBindings::SetCheckText, "", "hComponent, sText", "", 0},
    {"getCheckText", &HUDBindings::GetCheckText, "sText", "hComponent", "", 0},
    {"setCheckTextHeight", &HUDBindings::SetCheckTextHeight, "", "hComponent, nTextHeight", "", 0},
    {"getCheckTextHeight", &HUDBindings::GetCheckTextHeight, "nTextHeight", "hComponent", "", 0},
    {"setCheckTextLetterSpacing", &HUDBindings::SetCheckTextLetterSpacing, "", "hComponent, nSpacing", "", 0},
    {"getCheckTextLetterSpacing", &HUDBindings::GetCheckTextLetterSpacing, "nSpacing", "hComponent", "", 0},
    {"setCheckTextLineSpacing", &HUDBindings::SetCheckTextLineSpacing, "", "hComponent, nSpacing", "", 0},
    {"getCheckTextLineSpacing", &HUDBindings::GetCheckTextLineSpacing, "nSpacing", "hComponent", "", 0},
    {"setCheckTextAlignment", &HUDBindings::SetCheckTextAlignment, "", "hComponent, kHAlignment, kVAlignment", "", 0},
    {"getCheckTextAlignment", &HUDBindings::GetCheckTextAlignment, "kHAlignment, kVAlignment", "hComponent", "", 0},
    {"setCheckTextCase", &HUDBindings::SetCheckTextCase, "", "hComponent, kCase", "", 0},
    {"getCheckTextCase", &HUDBindings::GetCheckTextCase, "kCase", "hComponent", "", 0},
    {"setCheckTextEncoding", &HUDBindings::SetCheckTextEncoding, "", "hComponent, kEncoding", "", 0},
    {"getCheckTextEncoding", &HUDBindings::GetCheckTextEncoding, "kEncoding", "hComponent", "", 0},
    {"setCheckTextDirection", &HUDBindings::SetCheckTextDirection, "", "hComponent, kDirection", "", 0},
    {"getCheckTextDirection", &HUDBindings::GetCheckTextDirection, "kDirection", "hComponent", "", 0},
    {"setCheckIcons", &HUDBindings::SetCheckIcons, "bOK", "hComponent, sCheckedIconName, sUncheckedIconName", "", 0},
    {"setCheckFont", &HUDBindings::SetCheckFont, "bOK", "hComponent, sFontName", "", 0},
    {"getCheckFontName", &HUDBindings::GetCheckFontName, "sFontName", "hComponent", "", 0},
    {"setCheckOnCheckedAction", &HUDBindings::SetCheckOnCheckedAction, "", "hComponent, hAction", "", 0},
    {"setCheckOnUncheckedAction", &HUDBindings::SetCheckOnUncheckedAction, "", "hComponent, hAction", "", 0},
    {"getCheckState", &HUDBindings::GetCheckState, "bChecked", "hComponent", "", 0},
    {"setCheckState", &HUDBindings::SetCheckState, "", "hComponent, bChecked", "", 0},
    {"enableCheckTextAntialiasing", &HUDBindings::EnableTextAntialiasing, "", "hComponent, bEnable", "", 0},
    {"isCheckTextAntialiasingEnabled", &HUDBindings::IsTextAntialiasingEnabled, "bEnabled", "hComponent", "", 0},
    {"getCheckTextTotalLineCount", &HUDBindings::GetTextTotalLineCount, "nCount", "hComponent", "", 0},
    {"setButtonText", &HUDBindings::SetButtonText, "", "hComponent, sText", "", 0},
    {"getButtonText", &HUDBindings::GetButtonText, "sText", "hComponent", "", 0},
    {"setButtonTextHeight", &HUDBindings::SetButtonTextHeight, "", "hComponent, nTextHeight", "", 0},
    {"getButtonTextHeight", &HUDBindings::GetButtonTextHeight, "nTextHeight", "hComponent", "", 0},
    {"setButtonTextLetterSpacing", &HUDBindings::SetButtonTextLetterSpacing, "", "hComponent, nSpacing", "", 0},
    {"getButtonTextLetterSpacing", &HUDBindings::GetButtonTextLetterSpacing, "nSpacing", "hComponent", "", 0},
    {"setButtonTextLineSpacing", &HUDBindings::SetButtonTextLineSpacing, "", "hComponent, nSpacing", "", 0},
    {"getButtonTextLineSpacing", &HUDBindings::GetButtonTextLineSpacing, "nSpacing", "hComponent", "", 0},
    {"setButtonTextAlignment", &HUDBindings::SetButtonTextAlignment, "", "hComponent, kHAlignment, kVAlignment", "", 0},
    {"getButtonTextAlignment", &HUDBindings::GetButtonTextAlignment, "kHAlignment, kVAlignment", "hComponent", "", 0},
    {"setButtonTextCase", &HUDBindings::SetButtonTextCase, "", "hComponent, kCase", "", 0},
    {"getButtonTextCase", &HUDBindings::GetButtonTextCase, "kCase", "hComponent", "", 0},
    {"setButtonTextEncoding", &HUDBindings::SetButtonTextEncoding, "", "hComponent, kEncoding", "", 0},
    {"getButtonTextEncoding", &HUDBindings::GetButtonTextEncoding, "kEncoding", "hComponent", "", 0},
    {"setButtonTextDirection", &HUDBindings::SetButtonTextDirection, "", "hComponent, kDirection", "", 0},
    {"getButtonTextDirection", &HUDBindings::GetButtonTextDirection, "kDirection", "hComponent", "", 0},
    {"setButtonFont", &HUDBindings::SetButtonFont, "bOK", "hComponent, sFontName", "", 0},
    {"getButtonFontName", &HUDBindings::GetButtonFontName, "sFontName", "hComponent", "", 0},
    {"setButtonOnClickAction", &HUDBindings::SetButtonOnClickAction, "", "hComponent, hAction", "", 0},
    {"setButtonOnClickedAction", &HUDBindings::SetButtonOnClickedAction, "", "hComponent, hAction", "", 0},
    {"enableButtonTextAntialiasing", &HUDBindings::EnableTextAntialiasing, "", "hComponent, bEnable", "", 0},
    {"isButtonTextAntialiasingEnabled", &HUDBindings::IsTextAntialiasingEnabled, "bEnabled", "hComponent", "", 0},
    {"getButtonTextTotalLineCount", &HUDBindings::GetTextTotalLineCount, "nCount", "hComponent", "", 0},
    {"setMovieClip", &HUDBindings::SetMovieClip, "bOK", "hComponent, sMovieName", "", 0},
    {"setMovieExternalClip", &HUDBindings::SetMovieExternalClip, "bOK", "hComponent, sMoviePath", "", 0},
    {"setMovieOnStopAction", &HUDBindings::SetMovieOnStopAction, "", "hComponent, hAction", "", 1},
    {"getMovieBufferingProgress", &HUDBindings::GetMovieBufferingProgress, "nProgress", "hComponent", "", 0},
    {"getMoviePlaybackProgress", &HUDBindings::GetMoviePlaybackProgress, "nProgress", "hComponent", "", 0},
    {"getMoviePlaybackCursor", &HUDBindings::GetMoviePlaybackCursor, "nCursor", "hComponent", "", 0},
    {"setMovieTransparentColor", &HUDBindings::SetMovieTransparentColor, "", "hComponent, nRed, nGreen, nBlue, nTolerance", "", 0},
    {"playMovie", &HUDBindings::PlayMovie, "", "hComponent", "", 0},
    {"pauseMovie", &HUDBindings::PauseMovie, "", "hComponent", "", 0},
    {"stopMovie", &HUDBindings::StopMovie, "", "hComponent", "", 0},
    {"setRenderMap", &HUDBindings::SetRenderMap, "bOK", "hComponent, sRenderMap", "", 0},
    {"getRenderMapName", &HUDBindings::GetRenderMapName, "sRenderMap", "hComponent", "", 0},
    {"setPixelMap", &HUDBindings::SetPixelMap, "bOK", "hComponent, sPixelMap", "", 0},
    {"getPixelMapName", &HUDBindings::GetPixelMapName, "sPixelMap", "hComponent", "", 0},
    {"getPixelMap", &HUDBindings::GetPixelMap, "hPixelMap", "hComponent", "", 0},
    {"setProgressValue", &HUDBindings::SetProgressValue, "", "hComponent, nValue", "", 0},
    {"getProgressValue", &HUDBindings::GetProgressValue, "nValue", "hComponent", "", 0},
    {"setProgressType", &HUDBindings::SetProgressType, "", "hComponent, kType", "", 0},
    {"getProgressType", &HUDBindings::GetProgressType, "kType", "hComponent", "", 0},
    {"getListItemCount", &HUDBindings::GetListItemCount, "nCount", "hComponent", "", 0},
    {"addListItem", &HUDBindings::AddListItem, "nIndex", "hComponent, sText", "", 0},
    {"removeListItemAt", &HUDBindings::RemoveListItemAt, "", "hComponent, nItem", "", 0},
    {"selectListItemAt", &HUDBindings::SelectListItemAt, "", "hComponent, nItem, bSelect", "", 0},
    {"removeListAllItems", &HUDBindings::RemoveListAllItems, "", "hComponent", "", 0},
    {"selectListAllItems", &HUDBindings::SelectListAllItems, "", "hComponent, bSelect", "", 0},
    {"getListItemTextAt", &HUDBindings::GetListItemTextAt, "sText", "hComponent, nItem, nColumn", "", 0},
    {"getListItemIconAt", &HUDBindings::GetListItemIconAt, "sIcon", "hComponent, nItem, nColumn", "", 1},
    {"setListItemTextAt", &HUDBindings::SetListItemTextAt, "", "hComponent, nItem, nColumn, sText", "", 0},
    {"setListItemIconAt", &HUDBindings::SetListItemIconAt, "bOK", "hComponent, nItem, nColumn, sIcon", "", 0},
    {"setListItemsHeight", &HUDBindings::SetListItemsHeight, "", "hComponent, nHeight", "", 0},
    {"getListItemsHeight", &HUDBindings::GetListItemsHeight, "nHeight", "hComponent", "", 0},
    {"setListItemsBackgroundImage", &HUDBindings::SetListItemsBackgroundImage, "bOK", "hComponent, sImage", "", 0},
    {"getListItemsBackgroundImageName", &HUDBindings::GetListItemsBackgroundImageName, "sImage", "hComponent", "", 0},
    {"setListItemsBackgroundColor", &HUDBindings::SetListItemsBackgroundColor, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"setListItemsBackgroundColorOdd", &HUDBindings::SetListItemsBackgroundColorOdd, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"getListItemsBackgroundColorOdd", &HUDBindings::GetListItemsBackgroundColorOdd, "nRed, nGreen, nBlue, nAlpha", "hComponent", "", 0},
    {"setListItemsBackgroundColorEven", &HUDBindings::SetListItemsBackgroundColorEven, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"getListItemsBackgroundColorEven", &HUDBindings::GetListItemsBackgroundColorEven, "nRed, nGreen, nBlue, nAlpha", "hComponent", "", 0},
    {"setListItemsBackgroundImageSelected", &HUDBindings::SetListItemsBackgroundImageSelected, "bOK", "hComponent, sImage", "", 0},
    {"getListItemsBackgroundImageSelectedName", &HUDBindings::GetListItemsBackgroundImageSelectedName, "sImage", "hComponent", "", 0},
    {"setListItemsBackgroundColorSelected", &HUDBindings::SetListItemsBackgroundColorSelected, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"getListItemsBackgroundColorSelected", &HUDBindings::GetListItemsBackgroundColorSelected, "nRed, nGreen, nBlue, nAlpha", "hComponent", "", 0},
    {"setListItemsForegroundColorSelected", &HUDBindings::SetListItemsForegroundColorSelected, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"getListItemsForegroundColorSelected", &HUDBindings::GetListItemsForegroundColorSelected, "nRed, nGreen, nBlue, nAlpha", "hComponent", "", 0},
    {"setListTextLeftMargin", &HUDBindings::SetListTextLeftMargin, "", "hComponent, nMargin", "", 0},
    {"getListTextLeftMargin", &HUDBindings::GetListTextLeftMargin, "nMargin", "hComponent", "", 0},
    {"setListTextRightMargin", &HUDBindings::SetListTextRightMargin, "", "hComponent, nMargin", "", 0},
    {"getListTextRightMargin", &HUDBindings::GetListTextRightMargin, "nMargin", "hComponent", "", 0},
    {"setListTextHeight", &HUDBindings::SetListTextHeight, "", "hComponent, nHeight", "", 0},
    {"getListTextHeight", &HUDBindings::GetListTextHeight, "nHeight", "hComponent", "", 0},
    {"setListTextLetterSpacing", &HUDBindings::SetListTextLetterSpacing, "", "hComponent, nSpacing", "", 0},
    {"getListTextLetterSpacing", &HUDBindings::GetListTextLetterSpacing, "nSpacing", "hComponent", "", 0},
    {"setListTextLineSpacing", &HUDBindings::SetListTextLineSpacing, "", "hComponent, nSpacing", "", 0},
    {"getListTextLineSpacing", &HUDBindings::GetListTextLineSpacing, "nSpacing", "hComponent", "", 0},
    {"setListTextFont", &HUDBindings::SetListTextFont, "bOK", "hComponent, sFont", "", 0},
    {"getListTextFontName", &HUDBindings::GetListTextFontName, "sFont", "hComponent", "", 0},
    {"setListTextCase", &HUDBindings::SetListTextCase, "", "hComponent, kCase", "", 0},
    {"getListTextCase", &HUDBindings::GetListTextCase, "kCase", "hComponent", "", 0},
    {"setListTextEncoding", &HUDBindings::SetListTextEncoding, "", "hComponent, kEncoding", "", 0},
    {"getListTextEncoding", &HUDBindings::GetListTextEncoding, "kEncoding", "hComponent", "", 0},
    {"setListTextDirection", &HUDBindings::SetListTextDirection, "", "hComponent, kDirection", "", 0},
    {"getListTextDirection", &HUDBindings::GetListTextDirection, "kDirection", "hComponent", "", 0},
    {"enableListTextAntialiasing", &HUDBindings::EnableTextAntialiasing, "", "hComponent, bEnable", "", 0},
    {"isListTextAntialiasingEnabled", &HUDBindings::IsTextAntialiasingEnabled, "bEnabled", "hComponent", "", 0},
    {"setListIconsHeight", &HUDBindings::SetListIconsHeight, "", "hComponent, nHeight", "", 1},
    {"getListColumnCount", &HUDBindings::GetListColumnCount, "nCount", "hComponent", "", 0},
    {"addListColumn", &HUDBindings::AddListColumn, "nIndex", "hComponent", "", 0},
    {"removeListColumnAt", &HUDBindings::RemoveListColumnAt, "", "hComponent, nColumn", "", 1},
    {"setListColumnTextAlignmentAt", &HUDBindings::SetListColumnTextAlignmentAt, "", "hComponent, nColumn, kHAlignment, kVAlignment", "", 0},
    {"setListColumnWidthAt", &HUDBindings::SetListColumnWidthAt, "", "hComponent, nColumn, nWidth", "", 0},
    {"enableListSelection", &HUDBindings::EnableListSelection, "", "hComponent, bEnable", "", 0},
    {"enableListSingleSelection", &HUDBindings::EnableListSingleSelection, "", "hComponent, bEnable", "", 0},
    {"enableListSingleSelectionToggling", &HUDBindings::EnableListSingleSelectionToggling, "", "hComponent, bEnable", "", 0},
    {"enableListSmoothScrolling", &HUDBindings::EnableListSmoothScrolling, "", "hComponent, bEnable", "", 0},
    {"enableListFingerScrolling", &HUDBindings::EnableListFingerScrolling, "", "hComponent, bEnable", "", 0},
    {"enableListMouseWheelHandling", &HUDBindings::EnableListMouseWheelHandling, "", "hComponent, bEnable", "", 0},
    {"getListSelectedItemCount", &HUDBindings::GetListSelectedItemCount, "nCount", "hComponent", "", 0},
    {"getListSelectedItemAt", &HUDBindings::GetListSelectedItemAt, "nItem", "hComponent, nIndex", "", 0},
    {"setListVerticalScrollPos", &HUDBindings::SetListVerticalScrollPos, "", "hComponent, nValue", "", 0},
    {"getListVerticalScrollPos", &HUDBindings::GetListVerticalScrollPos, "nValue", "hComponent", "", 0},
    {"setListVerticalScrollBarWidth", &HUDBindings::SetListVerticalScrollBarWidth, "", "hComponent, nWidth", "", 0},
    {"setListVerticalScrollBarArrowHeight", &HUDBindings::SetListVerticalScrollBarArrowHeight, "", "hComponent, nHeight", "", 0},
    {"setListScrollBarBackgroundColor", &HUDBindings::SetListScrollBarBackgroundColor, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"setListScrollBarForegroundColor", &HUDBindings::SetListScrollBarForegroundColor, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"setListScrollBarArrowColor", &HUDBindings::SetListScrollBarArrowColor, "", "hComponent, nRed, nGreen, nBlue, nAlpha", "", 0},
    {"setListScrollBarBackgroundImages", &HUDBindings::SetListScrollBarBackgroundImages, "bOK", "hComponent, sTop, sMiddle, sBottom", "", 0},
    {"setListScrollBarForegroundImages", &HUDBindings::SetListScrollBarForegroundImages, "bOK", "hComponent, sTop, sMiddle, sBottom", "", 0},
    {"setListScrollBarArrowImages", &HUDBindings::SetListScrollBarArrowImages, "bOK", "hComponent, sTop, sBottom", "", 0},
    {"setListOnSelectionChangedAction", &HUDBindings::SetListOnSelectionChangedAction, "", "hComponent, hAction", "", 0},
    {"setSliderType", &HUDBindings::SetSliderType, "", "hComponent, kType", "", 0},
    {"getSliderType", &HUDBindings::GetSliderType, "kType", "hComponent", "", 0},
    {"setSliderRange", &HUDBindings::SetSliderRange, "", "hComponent, nRangeMin, nRangeMax", "", 0},
    {"getSliderRange", &HUDBindings::GetSliderRange, "nRangeMin, nRangeMax", "hComponent", "", 0},
    {"setSliderValue", &HUDBindings::SetSliderValue, "", "hComponent, nValue", "", 0},
    {"getSliderValue", &HUDBindings::GetSliderValue, "nValue", "hComponent", "", 0},
    {"setSliderThumbImage", &HUDBindings::SetSliderThumbImage, "bOK", "hComponent, sImageName", "", 0},
    {"setSliderOnChangedAction", &HUDBindings::SetSliderOnChangedAction, "bOK", "hComponent, hAction", "", 0},
    {"beginActionCommand", &HUDBindings::BeginActionCommand, "", "hAction, kCommandType", "", 0},
    {"pushActionCommandArgument", &HUDBindings::PushActionCommandArgument, "", "hAction, vArgument", "", 0},
    {"pushActionCommandRuntimeArgument", &HUDBindings::PushActionCommandRuntimeArgument, "", "hAction, kRuntimeArgument", "", 0},
    {"endActionCommand", &HUDBindings::EndActionCommand, "", "hAction", "", 0},
    {"setTimerOnTickAction", &HUDBindings::SetTimerOnTickAction, "", "hTimer, hAction", "", 0},
    {"setTimerTickTime", &HUDBindings::SetTimerTickTime, "", "hTimer, nTime", "", 0},
    {"callAction", &HUDBindings::CallAction, "bOK", "hUser, sActionTag, ...", "", 0},
    {"stopAction", &HUDBindings::StopAction, "", "hUser, sActionTag", "", 0},
    {"pauseAction", &HUDBindings::PauseAction, "", "hUser, sActionTag", "", 0},
    {"resumeAction", &HUDBindings::ResumeAction, "", "hUser, sActionTag", "", 0},
    {"isActionRunning", &HUDBindings::IsActionRunning, "bRunning", "hUser, sActionTag", "", 0},
    {"isActionPaused", &HUDBindings::IsActionPaused, "bPaused", "hUser, sActionTag", "", 0},
    {"stopAllActions", &HUDBindings::StopAllActions, "", "hUser", "", 0},
    {"pauseAllActions", &HUDBindings::PauseAllActions, "", "hUser", "", 0},
    {"resumeAllActions", &HUDBindings::ResumeAllActions, "", "hUser", "", 0},
    {"getUnderCursorComponent", &HUDBindings::GetUnderCursorComponent, "hComponent", "hUser", "", 0},
    {"getUnderCursorListItem", &HUDBindings::GetUnderCursorListItem, "nIndex", "hUser", "", 0},
    {"getFocusedComponent", &HUDBindings::GetFocusedComponent, "hComponent", "hUser", "", 0},
    {"enterModalMode", &HUDBindings::EnterModalMode, "bOK", "hComponent", "", 0},
    {"leaveModalMode", &HUDBindings::LeaveModalMode, "", "hComponent", "", 0},
    {"getComponentAtPoint", &HUDBindings::GetComponentAtPoint, "hComponent", "hUser, nPointX, nPointY", "", 0},
    {"setDefaultOnClickAction", &HUDBindings::SetDefaultOnClickAction, "", "", "Deprecated", 1},
    {"setDefaultOnClickedAction", &HUDBindings::SetDefaultOnClickedAction, "", "", "Deprecated", 1},
    {"setDefaultOnKeyUpAction", &HUDBindings::SetDefaultIgnored, "", "", "Deprecated", 1},
    {"setDefaultOnKeyDownAction", &HUDBindings::SetDefaultIgnored, "", "", "Deprecated", 1},
    {"setDefaultHilightedBackgroundColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setDefaultHilightedForegroundColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setDefaultHilightedBorderColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setDefaultFocusedBackgroundColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setDefaultFocusedForegroundColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setDefaultFocusedBorderColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setDefaultClickedBackgroundColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setDefaultClickedForegroundColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setDefaultClickedBorderColor", &HUDBindings::SetDefaultIgnored, "", "hUser, nRed, nGreen, nBlue, nAlpha", "", 1},
    {"setComponentPositionUnits", &HUDBindings::SetComponentPositionUnits, "", "", "Not already available", 1},
    {"setComponentSizeUnits", &HUDBindings::SetComponentSizeUnits, "", "", "Not already available", 1},
};

// Numbers, stored as the bits of their 32-bit floats. Several command names share a value, and the
// cursor shapes keep their historical order.
ScriptAPIConstant const kConstants[] = {
    {"kComponentTypeContainer", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kComponentTypeButton", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kComponentTypeList", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kComponentTypeLabel", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kComponentTypePicture", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kComponentTypeEdit", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kComponentTypeMovie", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kComponentTypeProgress", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kComponentTypeSlider", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kComponentTypeRenderMap", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kComponentTypePixelMap", ScriptAPIConstant::kTypeNumber, {0x41600000u}, 0},  // 14
    {"kComponentTypeCheck", ScriptAPIConstant::kTypeNumber, {0x41700000u}, 0},  // 15
    {"kAddressingModeClamp", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kAddressingModeRepeat", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kEventTypeKeyUp", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 1},  // 1
    {"kEventTypeKeyDown", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 1},  // 2
    {"kEventTypeKeyRight", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 1},  // 3
    {"kEventTypeKeyLeft", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 1},  // 4
    {"kEventTypeMouseEnter", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kEventTypeMouseLeave", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kEventTypeGainFocus", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kEventTypeLooseFocus", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kCommandTypeSetViewMode", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 1},  // 1
    {"kCommandTypeCallAction", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kCommandTypeSendMetaEvent", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 1},  // 3
    {"kCommandTypeSendMetaEventToObject", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 1},  // 3
    {"kCommandTypeSendEventToObject", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 1},  // 3
    {"kCommandTypeSetVisible", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kCommandTypeSetActive", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kCommandTypeSetFocus", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kCommandTypeSetPosition", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kCommandTypeSetSize", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kCommandTypeSetOpacity", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kCommandTypeInterpolatePosition", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kCommandTypeInterpolateSize", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kCommandTypeInterpolateOpacity", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kCommandTypeSleep", ScriptAPIConstant::kTypeNumber, {0x41500000u}, 0},  // 13
    {"kCommandTypeSetCursorVisible", ScriptAPIConstant::kTypeNumber, {0x41600000u}, 0},  // 14
    {"kCommandTypeStartTimer", ScriptAPIConstant::kTypeNumber, {0x41700000u}, 0},  // 15
    {"kCommandTypePauseTimer", ScriptAPIConstant::kTypeNumber, {0x41800000u}, 0},  // 16
    {"kCommandTypeStopTimer", ScriptAPIConstant::kTypeNumber, {0x41880000u}, 0},  // 17
    {"kCommandTypeSetCursorPosition", ScriptAPIConstant::kTypeNumber, {0x41900000u}, 0},  // 18
    {"kCommandTypePlayMovie", ScriptAPIConstant::kTypeNumber, {0x41980000u}, 0},  // 19
    {"kCommandTypePauseMovie", ScriptAPIConstant::kTypeNumber, {0x41A00000u}, 0},  // 20
    {"kCommandTypeStopMovie", ScriptAPIConstant::kTypeNumber, {0x41A80000u}, 0},  // 21
    {"kCommandTypeInterpolateProgressValue", ScriptAPIConstant::kTypeNumber, {0x41B00000u}, 0},  // 22
    {"kCommandTypeSendEventToUser", ScriptAPIConstant::kTypeNumber, {0x41B80000u}, 0},  // 23
    {"kCommandTypeSendMetaEventToUser", ScriptAPIConstant::kTypeNumber, {0x41B80000u}, 1},  // 23
    {"kCommandTypeStopAction", ScriptAPIConstant::kTypeNumber, {0x41C00000u}, 0},  // 24
    {"kCommandTypePlaySound", ScriptAPIConstant::kTypeNumber, {0x41C80000u}, 0},  // 25
    {"kCommandTypeSetBackgroundColor", ScriptAPIConstant::kTypeNumber, {0x41D00000u}, 0},  // 26
    {"kCommandTypeSetForegroundColor", ScriptAPIConstant::kTypeNumber, {0x41D80000u}, 0},  // 27
    {"kCommandTypeSetBorderColor", ScriptAPIConstant::kTypeNumber, {0x41E00000u}, 0},  // 28
    {"kCommandTypeSetLabelText", ScriptAPIConstant::kTypeNumber, {0x41E80000u}, 0},  // 29
    {"kCommandTypeSetBackgroundImage", ScriptAPIConstant::kTypeNumber, {0x41F00000u}, 0},  // 30
    {"kCommandTypeInterpolateBackgroundColor", ScriptAPIConstant::kTypeNumber, {0x41F80000u}, 0},  // 31
    {"kCommandTypeInterpolateForegroundColor", ScriptAPIConstant::kTypeNumber, {0x42000000u}, 0},  // 32
    {"kCommandTypeInterpolateBorderColor", ScriptAPIConstant::kTypeNumber, {0x42040000u}, 0},  // 33
    {"kCommandTypeSetButtonText", ScriptAPIConstant::kTypeNumber, {0x42080000u}, 0},  // 34
    {"kCommandTypeSetEditText", ScriptAPIConstant::kTypeNumber, {0x420C0000u}, 0},  // 35
    {"kCommandTypeEnterModalMode", ScriptAPIConstant::kTypeNumber, {0x42100000u}, 0},  // 36
    {"kCommandTypeLeaveModalMode", ScriptAPIConstant::kTypeNumber, {0x42140000u}, 0},  // 37
    {"kCommandTypeSetCheckText", ScriptAPIConstant::kTypeNumber, {0x42180000u}, 0},  // 38
    {"kCommandTypeSetCheckState", ScriptAPIConstant::kTypeNumber, {0x421C0000u}, 0},  // 39
    {"kCommandTypeMatchScreenSpaceCenter", ScriptAPIConstant::kTypeNumber, {0x42200000u}, 0},  // 40
    {"kCommandTypeMatchScreenSpaceBottomLeftCorner", ScriptAPIConstant::kTypeNumber, {0x42240000u}, 0},  // 41
    {"kCommandTypeMatchScreenSpaceTopLeftCorner", ScriptAPIConstant::kTypeNumber, {0x42280000u}, 0},  // 42
    {"kCommandTypeMatchScreenSpaceBottomRightCorner", ScriptAPIConstant::kTypeNumber, {0x422C0000u}, 0},  // 43
    {"kCommandTypeMatchScreenSpaceTopRightCorner", ScriptAPIConstant::kTypeNumber, {0x42300000u}, 0},  // 44
    {"kCommandTypeInterpolateWidth", ScriptAPIConstant::kTypeNumber, {0x42340000u}, 0},  // 45
    {"kCommandTypeInterpolateHeight", ScriptAPIConstant::kTypeNumber, {0x42380000u}, 0},  // 46
    {"kCommandTypeSetWidth", ScriptAPIConstant::kTypeNumber, {0x423C0000u}, 0},  // 47
    {"kCommandTypeSetHeight", ScriptAPIConstant::kTypeNumber, {0x42400000u}, 0},  // 48
    {"kCommandTypeMatchScreenSpaceWidth", ScriptAPIConstant::kTypeNumber, {0x42440000u}, 0},  // 49
    {"kCommandTypeMatchScreenSpaceHeight", ScriptAPIConstant::kTypeNumber, {0x42480000u}, 0},  // 50
    {"kCommandTypeCopyEditTextToRegister", ScriptAPIConstant::kTypeNumber, {0x424C0000u}, 0},  // 51
    {"kCommandTypeCopyTagToRegister", ScriptAPIConstant::kTypeNumber, {0x42500000u}, 0},  // 52
    {"kCommandTypeCopyCheckStateToRegister", ScriptAPIConstant::kTypeNumber, {0x42540000u}, 0},  // 53
    {"kCommandTypeCopyListItemTextToRegister", ScriptAPIConstant::kTypeNumber, {0x42580000u}, 0},  // 54
    {"kCommandTypeCopyListLastSelectedItemToRegister", ScriptAPIConstant::kTypeNumber, {0x425C0000u}, 0},  // 55
    {"kCommandTypeCopyProgressValueToRegister", ScriptAPIConstant::kTypeNumber, {0x42600000u}, 0},  // 56
    {"kCommandTypeCopySliderValueToRegister", ScriptAPIConstant::kTypeNumber, {0x42640000u}, 0},  // 57
    {"kCommandTypeSetRotation", ScriptAPIConstant::kTypeNumber, {0x42680000u}, 0},  // 58
    {"kCommandTypeInterpolateRotation", ScriptAPIConstant::kTypeNumber, {0x426C0000u}, 0},  // 59
    {"kCommandTypeSetBackgroundImageUVOffset", ScriptAPIConstant::kTypeNumber, {0x42700000u}, 0},  // 60
    {"kCommandTypeSetBackgroundImageUVScale", ScriptAPIConstant::kTypeNumber, {0x42740000u}, 0},  // 61
    {"kInterpolatorTypeLinear", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kInterpolatorTypePower2", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kInterpolatorTypePower3", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kInterpolatorTypePower4", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kInterpolatorTypeRoot2", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kInterpolatorTypeRoot3", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kInterpolatorTypeRoot4", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kInterpolatorTypeSpring1", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kInterpolatorTypeSpring2", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kInterpolatorTypeSpring3", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kInterpolatorTypeSpring4", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 0},  // 11
    {"kInterpolatorTypeSpring5", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 0},  // 12
    {"kInterpolatorTypeSpring6", ScriptAPIConstant::kTypeNumber, {0x41500000u}, 0},  // 13
    {"kRuntimeValueLastClickedZoneObject", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 1},  // 1
    {"kRuntimeValueLastClickedZoneID", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 1},  // 2
    {"kRuntimeValueLastClickedScreenPointX", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 1},  // 3
    {"kRuntimeValueLastClickedScreenPointY", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 1},  // 4
    {"kRuntimeValueCurrentUserMainObject", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 1},  // 5
    {"kRuntimeValueCurrentUserMainCamera", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kRuntimeValueCallArgument0", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kRuntimeValueCallArgument1", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kRuntimeValueCallArgument2", ScriptAPIConstant::kTypeNumber, {0x41100000u}, 0},  // 9
    {"kRuntimeValueCallArgument3", ScriptAPIConstant::kTypeNumber, {0x41200000u}, 0},  // 10
    {"kRuntimeValueCurrentCursorScreenPointX", ScriptAPIConstant::kTypeNumber, {0x41300000u}, 1},  // 11
    {"kRuntimeValueCurrentCursorScreenPointY", ScriptAPIConstant::kTypeNumber, {0x41400000u}, 1},  // 12
    {"kRuntimeValueCurrentUser", ScriptAPIConstant::kTypeNumber, {0x41500000u}, 0},  // 13
    {"kRuntimeValueRegister0", ScriptAPIConstant::kTypeNumber, {0x41600000u}, 0},  // 14
    {"kRuntimeValueRegister1", ScriptAPIConstant::kTypeNumber, {0x41700000u}, 0},  // 15
    {"kRuntimeValueRegister2", ScriptAPIConstant::kTypeNumber, {0x41800000u}, 0},  // 16
    {"kRuntimeValueRegister3", ScriptAPIConstant::kTypeNumber, {0x41880000u}, 0},  // 17
    {"kFillModeSolid", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kFillModeHorizontalGradient", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 1},  // 1
    {"kFillModeVerticalGradient", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 1},  // 2
    {"kBlendModeDefault", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kBlendModeModulate", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kBlendModeAdd", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kShapeTypeRectangle", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kShapeTypeRoundRectangle", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kShapeTypeEllipsoid", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kUnitTypePercents", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 1},  // 0
    {"kUnitTypePixels", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 1},  // 1
    {"kKeyUp", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kKeyDown", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kKeyRight", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kKeyLeft", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kAlignCenter", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kAlignLeft", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kAlignRight", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kAlignJustify", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kAlignTop", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kCaseVariable", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kCaseFixed", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kEncodingASCII", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kEncodingUTF8", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kDirectionLeftToRight", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kDirectionRightToLeft", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kOriginCenter", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kOriginLeft", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kOriginRight", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kOriginTop", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kOriginBottom", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kOriginTopLeft", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kOriginTopRight", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kOriginBottomLeft", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
    {"kOriginBottomRight", ScriptAPIConstant::kTypeNumber, {0x41000000u}, 0},  // 8
    {"kProgressTypeLeftToRight", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kProgressTypeRightToLeft", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kProgressTypeBottomToTop", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kProgressTypeTopToBottom", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kSliderTypeLeftToRight", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kSliderTypeRightToLeft", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kSliderTypeBottomToTop", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kSliderTypeTopToBottom", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kWaveTypeConstant", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kWaveTypeSinus", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kWaveTypeTriangle", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kWaveTypeSquare", ScriptAPIConstant::kTypeNumber, {0x40400000u}, 0},  // 3
    {"kWaveTypeSawtooth", ScriptAPIConstant::kTypeNumber, {0x40800000u}, 0},  // 4
    {"kWaveTypeSawtoothInv", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kWaveTypeSinusNoise", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kCursorShapeNone", ScriptAPIConstant::kTypeNumber, {0x3F800000u}, 0},  // 1
    {"kCursorShapeDefault", ScriptAPIConstant::kTypeNumber, {0x00000000u}, 0},  // 0
    {"kCursorShapeHandPointing", ScriptAPIConstant::kTypeNumber, {0x40000000u}, 0},  // 2
    {"kCursorShapeWaiting", ScriptAPIConstant::kTypeNumber, {0x40C00000u}, 0},  // 6
    {"kCursorShapeCross", ScriptAPIConstant::kTypeNumber, {0x40A00000u}, 0},  // 5
    {"kCursorShapeIBeam", ScriptAPIConstant::kTypeNumber, {0x40E00000u}, 0},  // 7
};

}  // namespace

// The size comes from the array itself, so a record added to the table is counted without a
// further change. This works only where the array's full type is visible: if kFunctions became a
// pointer, the division would give the size of a pointer over that of a record, a small constant
// that has nothing to do with the table. The table has no closing empty record, so a loop over it
// must stop at this count. The count includes the records marked Deprecated, which keep their
// places in the list.
unsigned int AIScriptAPI_HUD::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

// iIndex is not checked and must be below GetFunctionCount(). Index 0 is checkValidity. The
// pointer leads into a table that exists for the whole run, so it can be kept and must not be
// freed. A position is no lasting identity: a record put in the middle shifts all that follow,
// while one at the end moves none. Nor does the function pointer identify a record, since
// enableLabelTextAntialiasing and enableEditTextAntialiasing both lead to EnableTextAntialiasing.
// The name in the record is what tells them apart.
ScriptAPIFunction const* AIScriptAPI_HUD::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

// Counted like the functions, from the array's own size, and again the only way to know where the
// table ends. The records count and not the different values: kCommandTypeSendMetaEvent,
// kCommandTypeSendMetaEventToObject and kCommandTypeSendEventToObject are three records, though
// all have the value 3.
unsigned int AIScriptAPI_HUD::GetConstantCount() const { return sizeof(kConstants) / sizeof(kConstants[0]); }

// The index is a position, not the constant's value: kCursorShapeNone, value 1, stands before
// kCursorShapeDefault, value 0. A reader must take the bits as a float. 0x41300000 has the
// exponent 130, so a factor of 2 to the power 3, and the fraction 0.375: 1.375 times 8 is 11. For
// the same reason a new record needs the float's bits; a plain 1 in that place would be read as a
// number near 0. As with the functions, iIndex must be below the count and the pointer stays valid
// for the whole run.
ScriptAPIConstant const* AIScriptAPI_HUD::GetConstantAt(unsigned int iIndex) const { return &kConstants[iIndex]; }

}  // namespace Veldra::EngineCore
