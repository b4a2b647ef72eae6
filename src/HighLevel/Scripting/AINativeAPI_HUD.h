/*
 * Gives plug-ins' calls on a user's interface one common shape: an argument count, a read-only
 * array of arguments and a writable array for results. A call carries nothing else, so a callback
 * learns what it is to act on from its arguments and answers through the results array. The
 * definitions are spread over several sources, named above their groups, and the sources share the
 * resource lookup declared ahead of the callbacks. As every signature is the same, the compiler
 * cannot notice when one callback is put in another's place.
 */
#pragma once
// The native callbacks of the `hud` package for a user's interface as a whole: validity, templates,
// creating, counting, finding and destroying components, actions and timers, defaults, sounds and the
// cursor; the three text callbacks every text kind shares; the properties every kind of component
// has; and the text components' own. Each adapts the operation its script twin uses.

#include "VoxX/VoxXValue.h"

namespace Veldra::EngineCore {
// Declaring these two is enough here, where they appear only by reference and by pointer. A source
// that reads the arguments or releases the resource needs their full definitions.
class NativeArguments;
class Resource;
}  // namespace Veldra::EngineCore

namespace Veldra::EngineCore::NativeHUD {

// The resource argument i names, as the running model names its resources; the lookup's reference
// is the caller's to release. Null with bEmpty set for no name or an empty one (AINativeAPI_HUD.cpp).
Resource* NamedResourceAt(NativeArguments const& a, unsigned int i, unsigned int iType, bool& bEmpty);

// Expands to a plain declaration. With identical parameters overloading cannot separate two
// callbacks, so each name must be unique in the namespace, which is why the text setters carry
// their component kind. The macro is removed again at the end of the header, as the collections
// header does with its own macro of this name.
#define VOX_NATIVE_CALLBACK(name) int name(int iArgumentCount, VoxX::AIVariable const* pArguments, VoxX::AIVariable* pResults)
VOX_NATIVE_CALLBACK(CheckValidity);
// Template instances have just this pair, while components, actions and timers each also have a
// count and an access by index.
VOX_NATIVE_CALLBACK(NewTemplateInstance);
VOX_NATIVE_CALLBACK(DestroyTemplateInstance);
VOX_NATIVE_CALLBACK(NewComponent);
VOX_NATIVE_CALLBACK(NewAction);
VOX_NATIVE_CALLBACK(NewTimer);
VOX_NATIVE_CALLBACK(DestroyComponent);
VOX_NATIVE_CALLBACK(DestroyAction);
VOX_NATIVE_CALLBACK(DestroyTimer);
VOX_NATIVE_CALLBACK(GetComponentCount);
VOX_NATIVE_CALLBACK(GetActionCount);
VOX_NATIVE_CALLBACK(GetTimerCount);
VOX_NATIVE_CALLBACK(GetComponentAt);
VOX_NATIVE_CALLBACK(GetActionAt);
VOX_NATIVE_CALLBACK(GetTimerAt);
VOX_NATIVE_CALLBACK(SetInitialAction);
VOX_NATIVE_CALLBACK(SetDefaultFont);
VOX_NATIVE_CALLBACK(GetDefaultFontName);
VOX_NATIVE_CALLBACK(SetDefaultTextShadowColor);
VOX_NATIVE_CALLBACK(GetDefaultTextShadowColor);
// Components and actions have this lookup beside the access by index; timers have no counterpart
// here.
VOX_NATIVE_CALLBACK(GetComponent);
VOX_NATIVE_CALLBACK(GetAction);
VOX_NATIVE_CALLBACK(SetFocus);
VOX_NATIVE_CALLBACK(SetSoundBank);
VOX_NATIVE_CALLBACK(GetSoundBankName);
VOX_NATIVE_CALLBACK(PlaySound);
VOX_NATIVE_CALLBACK(PauseSound);
VOX_NATIVE_CALLBACK(ResumeSound);
VOX_NATIVE_CALLBACK(StopSound);
VOX_NATIVE_CALLBACK(StopAllSounds);
VOX_NATIVE_CALLBACK(SetSoundVolume);
VOX_NATIVE_CALLBACK(GetSoundPlaybackProgress);
VOX_NATIVE_CALLBACK(IsSoundPlaying);
VOX_NATIVE_CALLBACK(IsSoundPaused);
VOX_NATIVE_CALLBACK(SetCursorVisible);
VOX_NATIVE_CALLBACK(SetCursorPosition);
VOX_NATIVE_CALLBACK(GetCursorPosition);
VOX_NATIVE_CALLBACK(ForceCursorShape);
// Each serves the label, edit, check, button (and, but the line count, list) names of its slots.
VOX_NATIVE_CALLBACK(EnableTextAntialiasing);
// Nothing in the signature tells which slot a call came through, so a callback serving several
// kinds can learn the kind only from its arguments. One that must act differently by slot needs a
// function of its own.
VOX_NATIVE_CALLBACK(IsTextAntialiasingEnabled);
VOX_NATIVE_CALLBACK(GetTextTotalLineCount);
// Properties every kind of component has (AINativeAPI_HUD_Properties.cpp).
VOX_NATIVE_CALLBACK(GetComponentType);
VOX_NATIVE_CALLBACK(SetComponentZOrder);
VOX_NATIVE_CALLBACK(GetComponentZOrder);
VOX_NATIVE_CALLBACK(SetComponentContainer);
VOX_NATIVE_CALLBACK(GetComponentContainer);
VOX_NATIVE_CALLBACK(SetComponentOrigin);
VOX_NATIVE_CALLBACK(GetComponentOrigin);
// Has no getter among these declarations, unlike the origin before it and the position after it.
VOX_NATIVE_CALLBACK(SetComponentOffscreenOutput);
VOX_NATIVE_CALLBACK(SetComponentPosition);
VOX_NATIVE_CALLBACK(GetComponentPosition);
VOX_NATIVE_CALLBACK(SetComponentSize);
VOX_NATIVE_CALLBACK(GetComponentSize);
VOX_NATIVE_CALLBACK(SetComponentRotation);
VOX_NATIVE_CALLBACK(GetComponentRotation);
VOX_NATIVE_CALLBACK(SetComponentOpacity);
VOX_NATIVE_CALLBACK(GetComponentOpacity);
// The readers for this setter and the next stand apart from them, as IsComponentVisible and
// IsComponentActive near the end of this group.
VOX_NATIVE_CALLBACK(SetComponentVisible);
VOX_NATIVE_CALLBACK(SetComponentActive);
VOX_NATIVE_CALLBACK(SetComponentBackgroundImage);
VOX_NATIVE_CALLBACK(GetComponentBackgroundImageName);
VOX_NATIVE_CALLBACK(SetComponentBackgroundColor);
VOX_NATIVE_CALLBACK(GetComponentBackgroundColor);
VOX_NATIVE_CALLBACK(SetComponentForegroundColor);
VOX_NATIVE_CALLBACK(GetComponentForegroundColor);
VOX_NATIVE_CALLBACK(SetComponentBorderColor);
VOX_NATIVE_CALLBACK(GetComponentBorderColor);
VOX_NATIVE_CALLBACK(SetComponentFillMode);
VOX_NATIVE_CALLBACK(GetComponentFillMode);
VOX_NATIVE_CALLBACK(SetComponentBlendMode);
VOX_NATIVE_CALLBACK(GetComponentBlendMode);
VOX_NATIVE_CALLBACK(SetComponentShapeType);
VOX_NATIVE_CALLBACK(GetComponentShapeType);
VOX_NATIVE_CALLBACK(SetComponentShapeRoundRectangleCornerRadius);
VOX_NATIVE_CALLBACK(GetComponentShapeRoundRectangleCornerRadius);
// This setter and the three after it have no getters here, so a plug-in that needs the value later
// has to remember what it set.
VOX_NATIVE_CALLBACK(SetComponentOpacityWaveModifier);
VOX_NATIVE_CALLBACK(SetComponentAspectInvariant);
VOX_NATIVE_CALLBACK(SetComponentIgnoredByMouse);
VOX_NATIVE_CALLBACK(SetComponentAdjustedToNearestPixels);
VOX_NATIVE_CALLBACK(AddComponentEventHandler);
// The five getters and the five Match callbacks below name the same points in the same order:
// centre, bottom left, top left, bottom right, top right. Keeping the two runs parallel makes a
// missing or swapped corner easy to see.
VOX_NATIVE_CALLBACK(GetComponentScreenSpaceCenter);
VOX_NATIVE_CALLBACK(GetComponentScreenSpaceBottomLeftCorner);
VOX_NATIVE_CALLBACK(GetComponentScreenSpaceTopLeftCorner);
VOX_NATIVE_CALLBACK(GetComponentScreenSpaceBottomRightCorner);
VOX_NATIVE_CALLBACK(GetComponentScreenSpaceTopRightCorner);
VOX_NATIVE_CALLBACK(MatchComponentScreenSpaceCenter);
VOX_NATIVE_CALLBACK(MatchComponentScreenSpaceBottomLeftCorner);
VOX_NATIVE_CALLBACK(MatchComponentScreenSpaceTopLeftCorner);
VOX_NATIVE_CALLBACK(MatchComponentScreenSpaceBottomRightCorner);
VOX_NATIVE_CALLBACK(MatchComponentScreenSpaceTopRightCorner);
VOX_NATIVE_CALLBACK(SetComponentBackgroundImageUVOffset);
VOX_NATIVE_CALLBACK(GetComponentBackgroundImageUVOffset);
VOX_NATIVE_CALLBACK(SetComponentBackgroundImageUVScale);
VOX_NATIVE_CALLBACK(GetComponentBackgroundImageUVScale);
VOX_NATIVE_CALLBACK(SetComponentBackgroundImageAddressingMode);
VOX_NATIVE_CALLBACK(GetComponentBackgroundImageAddressingMode);
VOX_NATIVE_CALLBACK(IsComponentVisible);
VOX_NATIVE_CALLBACK(IsComponentActive);
VOX_NATIVE_CALLBACK(GetComponentTag);
// Labels, edit boxes, check boxes and buttons (AINativeAPI_HUD_Texts.cpp); the antialiasing and line
// count slots of each kind are served by the three shared callbacks above.
VOX_NATIVE_CALLBACK(SetLabelText);
// The label has nine setter and getter pairs, from the text to the font. Edit, check and button
// repeat all nine, so a text property added for one kind usually means a declaration for each of
// the four.
VOX_NATIVE_CALLBACK(GetLabelText);
VOX_NATIVE_CALLBACK(SetLabelTextHeight);
VOX_NATIVE_CALLBACK(GetLabelTextHeight);
VOX_NATIVE_CALLBACK(SetLabelTextLetterSpacing);
VOX_NATIVE_CALLBACK(GetLabelTextLetterSpacing);
VOX_NATIVE_CALLBACK(SetLabelTextLineSpacing);
VOX_NATIVE_CALLBACK(GetLabelTextLineSpacing);
VOX_NATIVE_CALLBACK(SetLabelTextAlignment);
VOX_NATIVE_CALLBACK(GetLabelTextAlignment);
VOX_NATIVE_CALLBACK(SetLabelTextCase);
VOX_NATIVE_CALLBACK(GetLabelTextCase);
VOX_NATIVE_CALLBACK(SetLabelTextEncoding);
VOX_NATIVE_CALLBACK(GetLabelTextEncoding);
VOX_NATIVE_CALLBACK(SetLabelTextDirection);
VOX_NATIVE_CALLBACK(GetLabelTextDirection);
VOX_NATIVE_CALLBACK(SetLabelFont);
VOX_NATIVE_CALLBACK(GetLabelFontName);
VOX_NATIVE_CALLBACK(SetEditText);
VOX_NATIVE_CALLBACK(GetEditText);
VOX_NATIVE_CALLBACK(SetEditTextHeight);
VOX_NATIVE_CALLBACK(GetEditTextHeight);
VOX_NATIVE_CALLBACK(SetEditTextLetterSpacing);
VOX_NATIVE_CALLBACK(GetEditTextLetterSpacing);
VOX_NATIVE_CALLBACK(SetEditTextLineSpacing);
VOX_NATIVE_CALLBACK(GetEditTextLineSpacing);
VOX_NATIVE_CALLBACK(SetEditTextAlignment);
VOX_NATIVE_CALLBACK(GetEditTextAlignment);
VOX_NATIVE_CALLBACK(SetEditTextCase);
VOX_NATIVE_CALLBACK(GetEditTextCase);
VOX_NATIVE_CALLBACK(SetEditTextEncoding);
VOX_NATIVE_CALLBACK(GetEditTextEncoding);
VOX_NATIVE_CALLBACK(SetEditTextDirection);
VOX_NATIVE_CALLBACK(GetEditTextDirection);
// The maximum length is declared for edit boxes alone; it stands between the shared text pairs and
// the font pair.
VOX_NATIVE_CALLBACK(SetEditTextMaxLength);
VOX_NATIVE_CALLBACK(GetEditTextMaxLength);
VOX_NATIVE_CALLBACK(SetEditFont);
VOX_NATIVE_CALLBACK(GetEditFontName);
VOX_NATIVE_CALLBACK(SetEditOnChangedAction);
VOX_NATIVE_CALLBACK(SetEditSecure);
VOX_NATIVE_CALLBACK(IsEditSecure);
VOX_NATIVE_CALLBACK(SetCheckText);
VOX_NATIVE_CALLBACK(GetCheckText);
VOX_NATIVE_CALLBACK(SetCheckTextHeight);
VOX_NATIVE_CALLBACK(GetCheckTextHeight);
VOX_NATIVE_CALLBACK(SetCheckTextLetterSpacing);
VOX_NATIVE_CALLBACK(GetCheckTextLetterSpacing);
VOX_NATIVE_CALLBACK(SetCheckTextLineSpacing);
VOX_NATIVE_CALLBACK(GetCheckTextLineSpacing);
VOX_NATIVE_CALLBACK(SetCheckTextAlignment);
VOX_NATIVE_CALLBACK(GetCheckTextAlignment);
VOX_NATIVE_CALLBACK(SetCheckTextCase);
VOX_NATIVE_CALLBACK(GetCheckTextCase);
VOX_NATIVE_CALLBACK(SetCheckTextEncoding);
VOX_NATIVE_CALLBACK(GetCheckTextEncoding);
VOX_NATIVE_CALLBACK(SetCheckTextDirection);
VOX_NATIVE_CALLBACK(GetCheckTextDirection);
// Belongs to check boxes alone and has no getter here. The two action setters below have none
// either, while the state can be both read and set.
VOX_NATIVE_CALLBACK(SetCheckIcons);
VOX_NATIVE_CALLBACK(SetCheckFont);
VOX_NATIVE_CALLBACK(GetCheckFontName);
VOX_NATIVE_CALLBACK(SetCheckOnCheckedAction);
VOX_NATIVE_CALLBACK(SetCheckOnUncheckedAction);
VOX_NATIVE_CALLBACK(GetCheckState);
VOX_NATIVE_CALLBACK(SetCheckState);
VOX_NATIVE_CALLBACK(SetButtonText);
VOX_NATIVE_CALLBACK(GetButtonText);
VOX_NATIVE_CALLBACK(SetButtonTextHeight);
VOX_NATIVE_CALLBACK(GetButtonTextHeight);
VOX_NATIVE_CALLBACK(SetButtonTextLetterSpacing);
VOX_NATIVE_CALLBACK(GetButtonTextLetterSpacing);
VOX_NATIVE_CALLBACK(SetButtonTextLineSpacing);
VOX_NATIVE_CALLBACK(GetButtonTextLineSpacing);
VOX_NATIVE_CALLBACK(SetButtonTextAlignment);
VOX_NATIVE_CALLBACK(GetButtonTextAlignment);
VOX_NATIVE_CALLBACK(SetButtonTextCase);
VOX_NATIVE_CALLBACK(GetButtonTextCase);
VOX_NATIVE_CALLBACK(SetButtonTextEncoding);
VOX_NATIVE_CALLBACK(GetButtonTextEncoding);
VOX_NATIVE_CALLBACK(SetButtonTextDirection);
VOX_NATIVE_CALLBACK(GetButtonTextDirection);
VOX_NATIVE_CALLBACK(SetButtonFont);
VOX_NATIVE_CALLBACK(GetButtonFontName);
// This callback and the next differ by two letters and are separate. Exchanging them would still
// compile, so check the exact name wherever either is used.
VOX_NATIVE_CALLBACK(SetButtonOnClickAction);
VOX_NATIVE_CALLBACK(SetButtonOnClickedAction);
// Action programs, timers, actions by tag, focus, modal stack and pointing
// (AINativeAPI_HUD_Actions.cpp).
VOX_NATIVE_CALLBACK(BeginActionCommand);
// The plain and the runtime argument have separate callbacks with the same signature, so a mix-up
// between them is not caught at build time.
VOX_NATIVE_CALLBACK(PushActionCommandArgument);
VOX_NATIVE_CALLBACK(PushActionCommandRuntimeArgument);
VOX_NATIVE_CALLBACK(EndActionCommand);
// Timers are created, counted and destroyed by callbacks of the first group; these two set them up
// and have no getters here.
VOX_NATIVE_CALLBACK(SetTimerOnTickAction);
VOX_NATIVE_CALLBACK(SetTimerTickTime);
VOX_NATIVE_CALLBACK(CallAction);
// Stopping, pausing and resuming each have a form for one action and a form for all of them below;
// CallAction has no such twin.
VOX_NATIVE_CALLBACK(StopAction);
VOX_NATIVE_CALLBACK(PauseAction);
VOX_NATIVE_CALLBACK(ResumeAction);
VOX_NATIVE_CALLBACK(StopAllActions);
VOX_NATIVE_CALLBACK(PauseAllActions);
VOX_NATIVE_CALLBACK(ResumeAllActions);
VOX_NATIVE_CALLBACK(IsActionRunning);
VOX_NATIVE_CALLBACK(IsActionPaused);
VOX_NATIVE_CALLBACK(GetUnderCursorComponent);
VOX_NATIVE_CALLBACK(GetUnderCursorListItem);
VOX_NATIVE_CALLBACK(GetFocusedComponent);
VOX_NATIVE_CALLBACK(EnterModalMode);
VOX_NATIVE_CALLBACK(LeaveModalMode);
VOX_NATIVE_CALLBACK(GetComponentAtPoint);
#undef VOX_NATIVE_CALLBACK

}  // namespace Veldra::EngineCore::NativeHUD
