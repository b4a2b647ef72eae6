#pragma once
// One user's 2D interface: a counted tree that owns every HUD element, action and timer its user's
// scripts, templates and plug-ins make, finds them by tag (one tag table each, so a tag may name one
// element, one action and one timer), keeps the top-level elements sorted by z-order, runs the called
// actions and the timers once a frame, plays the sounds of its HUD sound bank, redirects top-level
// elements into render maps and keeps the focus, modal stack and cursor the input routing and the
// drawing read.
//
// Membership of an item in its set is what makes it valid. When an item goes, every reference the
// tree's elements, timers and default actions hold to it goes too, so that a later item that happens
// to take the same address is never mistaken for it.
//
// Files: HUDTree.cpp (items, actions, timers, frame), HUDTree_Elements.cpp (top-level list, z-order,
// focus, outputs, validity), HUDTree_Sound.cpp, HUDTree_Template.cpp (template instances), and the
// input routing: HUDTree_Input.cpp (the frame's pass and its edges), HUDTree_InputPointer.cpp (hit
// test, clicks, hover, drags, cursor shape), HUDTree_InputKeys.cpp (key handlers, typing) and
// HUDTree_InputMessages.cpp (the messages to the user's AI, mapped or automatic).

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/PointerHashTable.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Core/Vector2.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/RefCounter.h"

namespace Veldra::EngineCore {

class Game;
class GamePlayer;
class GFXFont;
class GFXRenderMap;
class HUDAction;
class HUDElement;
class HUDTemplate;
class HUDTimer;
class INPDevice;
class Kernel;
class SoundBank;

// The top-level elements redirected into one render map. The output holds a reference on the map
// and none on its elements.
struct HUDOutput {
  GFXRenderMap* pRenderMap = nullptr;
  Array<HUDElement*> aElements;
};

class HUDTree : public RefCounter {
public:
  static constexpr unsigned int kKeyCount = 256;
  static constexpr unsigned int kButtonCount = 3;  // left, right, middle

  enum CursorShapeType : unsigned char {
    kCursorShapeDefault = 0,
    kCursorShapeNone = 1,  // as the forced shape: not forced
    kCursorShapeHandPointing = 2,
    kCursorShapeCross = 5,
    kCursorShapeWaiting = 6,
    kCursorShapeIBeam = 7,
  };
  enum Direction : unsigned char { kDirectionUp = 0, kDirectionDown = 1, kDirectionRight = 2, kDirectionLeft = 3 };
  // Which region of an element lies under the cursor.
  enum SubElement : unsigned char {
    kSubElementNone = 0,
    kSubElementListItems = 1,
    kSubElementListScrollThumb = 2,
    kSubElementListScrollUp = 3,
    kSubElementListScrollDown = 4,
    kSubElementSliderThumb = 5,
  };
  enum InputEventType : unsigned char {
    kEventTypeMouseMove = 0,
    kEventTypeMouseButtonDown = 1,
    kEventTypeMouseButtonUp = 2,
    kEventTypeKeyboardKeyDown = 4,
    kEventTypeKeyboardKeyUp = 5,
    kEventTypeJoypadStickMove = 6,
    kEventTypeJoypadButtonDown = 7,
    kEventTypeJoypadButtonUp = 8,
  };
  enum InputDestination : unsigned int { kCurrentUserMainCamera = 0, kCurrentUserMainObject = 1, kCurrentUser = 255 };
  struct InputEventMapping {
    unsigned int iTypeAndFilter = 0;  // type in the top 8 bits, filter in the low 24
    unsigned int iDestination = 0;
    String sAIModel;
  };

  HUDTree();
  ~HUDTree() override;
  HUDTree(HUDTree const&) = delete;
  HUDTree& operator=(HUDTree const&) = delete;

  void Release() override;
  // Empties the tree: outputs, elements, actions, timers, mappings, interaction state, default font
  // and actions, and the sound bank (its channels stopped).
  void Reset();

  // Items ------------------------------------------------------------------------------------------
  // Null, with a warning (category 0), when the tag is in use or memory is short. A null tag makes an
  // untagged item; an empty tag is a tag like any other.
  HUDElement* CreateElement(unsigned char iType, char const* pTag);
  HUDAction* CreateAction(char const* pTag);
  HUDTimer* CreateTimer(char const* pTag);
  HUDElement* GetElementFromTag(char const* pTag) const;
  HUDAction* GetActionFromTag(char const* pTag) const;
  HUDTimer* GetTimerFromTag(char const* pTag) const;
  // The element's tag; "" for an empty tag, null for an untagged element.
  char const* GetElementTag(HUDElement const* pElement) const;
  char const* GetActionTag(HUDAction const* pAction) const;
  char const* GetTimerTag(HUDTimer const* pTimer) const;
  // Items not in their set are ignored. An element takes its subtree with it.
  void DestroyElement(HUDElement* pElement);
  void DestroyAction(HUDAction* pAction);
  void DestroyTimer(HUDTimer* pTimer);
  bool IsElementValid(HUDElement const* p) const { return p && oElements.Contains(p); }
  // Counts the elements destroyed so far: an address found valid stays valid while it is unchanged.
  unsigned int GetElementGeneration() const { return iElementGeneration; }
  bool IsActionValid(HUDAction const* p) const { return p && oActions.Contains(p); }
  bool IsTimerValid(HUDTimer const* p) const { return p && oTimers.Contains(p); }
  // The user whose interface this is, set by the user while it holds the tree: null for a tree no
  // user holds (one the renderer still draws after its user went, or one made on its own). Each item
  // keeps its tree, so this tells whose interface a live item is in without a search.
  void SetUser(GamePlayer* p) { pUser = p; }
  GamePlayer* GetUser() const { return pUser; }
  unsigned int GetElementCount() const { return oElements.GetCount(); }
  HUDElement* GetElementAt(unsigned int i) const { return *oElements.GetAt(i); }
  unsigned int GetActionCount() const { return oActions.GetCount(); }
  HUDAction* GetActionAt(unsigned int i) const { return *oActions.GetAt(i); }
  unsigned int GetTimerCount() const { return oTimers.GetCount(); }
  HUDTimer* GetTimerAt(unsigned int i) const { return *oTimers.GetAt(i); }
  unsigned int GetTopLevelElementCount() const { return aTopLevel.GetCount(); }
  HUDElement* GetTopLevelElementAt(unsigned int i) const { return aTopLevel[i]; }

  // Templates (HUDTree_Template.cpp) ---------------------------------------------------------------
  // Builds the template's items under "<name>.<item name>"; false only for a null argument.
  bool InstanciateTemplate(HUDTemplate const* pTemplate, char const* pInstanceName);
  // Destroys every element, action and timer whose tag begins with "<name>.".
  void DestroyTemplateInstance(char const* pInstanceName);

  // Offscreen outputs ------------------------------------------------------------------------------
  // The output of that render map, made when missing; null when the factory has no such map.
  HUDOutput* CreateOffscreenOutput(String const& sName);
  void DestroyOffscreenOutput(String const& sName);
  void DestroyOffscreenOutputAt(unsigned int i);
  void DestroyAllOffscreenOutputs();
  HUDOutput* GetOffscreenOutput(String const& sName) const;
  unsigned int GetOffscreenOutputCount() const { return oOutputs.GetCount(); }
  HUDOutput* GetOffscreenOutputAt(unsigned int i) const { return *oOutputs.GetAt(i); }
  // Redirects a top-level element into the named output, or with an empty name back to the
  // top-level list (an output left empty is destroyed). False for an element inside a container.
  bool SetElementOffscreenOutput(HUDElement* pElement, String const& sName);

  // Actions, timers, frame -------------------------------------------------------------------------
  // False for a null, foreign or running action.
  bool CallAction(HUDAction* pAction);
  bool CallActionWithTag(char const* pTag) { return CallAction(GetActionFromTag(pTag)); }
  // With bAtNextTurn the action leaves at its next turn in RunOneFrame; else at once.
  void StopAction(HUDAction* pAction, bool bAtNextTurn);
  void StopActionWithTag(char const* pTag, bool bAtNextTurn) { StopAction(GetActionFromTag(pTag), bAtNextTurn); }
  void StopAllActions(bool bAtNextTurn);
  void PauseAllActions();
  void ResumeAllActions();
  bool IsActionRunning(HUDAction const* pAction) const;
  void SetInitialAction(HUDAction* pAction) { CallAction(pAction); }
  // Viewport, finished sounds, timers, running actions; advances the animation time; true.
  bool RunOneFrame(float fDeltaTime);
  // Logs (category 1) each dangling reference; false when there was one. Changes nothing.
  bool CheckValidity() const;
  unsigned int GetRunningActionCount() const { return aRunning.GetCount(); }
  HUDAction* GetRunningActionAt(unsigned int i) const { return aRunning[i]; }

  // Sounds of the HUD sound bank (HUDTree_Sound.cpp): the index is a sound ID of the bank ----------
  void SetSoundBank(SoundBank* pBank);
  SoundBank* GetSoundBank() const { return pSoundBank; }
  void PlaySound(unsigned int iIndex, float fVolume, bool bLoop);
  void PauseSound(unsigned int iIndex);
  void ResumeSound(unsigned int iIndex);
  void StopSound(unsigned int iIndex);
  // Stops every channel the table holds (a looping sound would play on otherwise), then empties it.
  void StopAllSounds();
  void SetSoundVolume(unsigned int iIndex, float fVolume);
  float GetSoundPlaybackProgress(unsigned int iIndex);
  bool IsSoundPlaying(unsigned int iIndex) const;
  bool IsSoundPaused(unsigned int iIndex);
  unsigned int GetSoundChannelCount() const { return aChannels.GetCount(); }
  int GetSoundChannelAt(unsigned int i) const { return aChannels[i]; }

  // Focus, modal loop, cursor, defaults ------------------------------------------------------------
  // False, the focus kept, for an element that cannot take it; null or a foreign element clears it.
  bool SetFocusedElement(HUDElement* pElement);
  HUDElement* GetFocusedElement() const { return pFocused; }
  bool EnterModalLoop(HUDElement* pElement);
  bool LeaveModalLoop(HUDElement* pElement);
  HUDElement* GetModalElement() const { return aModalStack.IsEmpty() ? nullptr : aModalStack.GetLast(); }
  HUDElement* GetHilightedElement() const { return pHilighted; }
  HUDElement* GetClickedElement() const { return pClicked; }
  HUDElement* GetUnderCursorElement() const { return pUnderCursor; }
  // The region of that element under the cursor (HUDTree::SubElement) and its parameter: the list
  // row for kSubElementListItems, -1 for none.
  unsigned char GetUnderCursorSubElement() const { return iUnderCursorSub; }
  int GetUnderCursorSubElementParam() const { return iUnderCursorParam; }
  HUDElement* FindNextFocusableElement(HUDElement const* pFrom, unsigned char iDirection) const;
  bool IsVirtualKeyboardNeeded() const;
  void SetCursorVisible(bool b) { bCursorVisible = b; }
  bool IsCursorVisible() const { return bCursorVisible; }
  void SetCursorPosition(Vector2 const& v);
  bool HasCursorPositionBeenChangedByScript() const { return bCursorPositionChangedByScript; }
  void SetCursorShape(unsigned char i) { iCursorShape = i; }
  unsigned char GetCursorShape() const { return iCursorShape; }
  void ForceCursorShape(unsigned char i) { iForcedCursorShape = i; }
  unsigned char GetForcedCursorShape() const { return iForcedCursorShape; }
  void SetDefaultFont(GFXFont* pFont);
  GFXFont* GetDefaultFont() const { return pDefaultFont; }
  void SetDefaultTextShadowColor(GFXColor c) { oDefaultTextShadowColor = c; }
  GFXColor GetDefaultTextShadowColor() const { return oDefaultTextShadowColor; }
  void SetDefaultOnClickAction(HUDAction* p) { pDefaultOnClick = p; }
  HUDAction* GetDefaultOnClickAction() const { return pDefaultOnClick; }
  void SetDefaultOnClickedAction(HUDAction* p) { pDefaultOnClicked = p; }
  HUDAction* GetDefaultOnClickedAction() const { return pDefaultOnClicked; }
  // Seconds of frames run since the start or the last reset: opacity waves are evaluated at it.
  float GetAnimTime() const { return fAnimTime; }
  void UpdateCurrentViewportInfos();
  float GetCurrentViewportAspectRatio() const { return fAspectRatio; }
  float GetCurrentViewportAspectRatioInv() const { return fAspectRatioInv; }

  // Kept sorted by z-order, then earlier position, then address.
  void SortElementsByZOrder();
  void SortChildElementsByZOrder(HUDElement* pContainer);

  // For the elements' own operations: the top-level list and the focus field.
  void RemoveTopLevelElement(HUDElement* pElement) { aTopLevel.Remove(pElement); }
  void AddTopLevelElement(HUDElement* pElement) {
    aTopLevel.AddIfNotPresent(pElement);
    bTopLevelSorted = false;
  }
  void ForgetFocusOf(HUDElement const* pElement) {
    if (pFocused == pElement) pFocused = nullptr;
  }

  // Input: the frame's routing, on the tree of the current user of the game whose frame runs;
  // without an initialised input device a warning and nothing else. The keyboard, the mouse, joypads
  // and touches become this frame's edges (pressed, released, moved, changed); the focused element
  // takes its keys and typing; with a running game the pointer drives the elements under it (hover,
  // clicks, list and slider drags, the modal element, the default click actions); focus changes call
  // their actions; and the user's AI gets its input messages ("onMouseMove", "onMouseButtonDown",
  // "onKeyboardKeyDown"...), automatically or as the forwarding mappings say. The cursor is in HUD
  // space: -1 to 1 on both axes, y upwards. The routing makes a pass for each step of the frame's
  // window input (INPDevice::BeginInputSteps), so every press and release of the frame counts, in
  // the order it came, however many of them one frame holds.
  void UpdateFromInput();
  bool IsKeyDown(unsigned char iKey) const { return aKeyDown[iKey] != 0; }
  // From the first mapping on, the user's input messages go only where the mappings send them (the
  // AI model of the user, its main object or its main camera). Only Reset removes them.
  void ForwardInputEvent(unsigned char iType, unsigned int iFilter, unsigned int iDestination, String const& sAIModel);
  unsigned int GetInputEventMappingCount() const { return aMappings.GetCount(); }
  // Null past the count.
  InputEventMapping const* GetInputEventMappingAt(unsigned int i) const {
    return i < aMappings.GetCount() ? &aMappings[i] : nullptr;
  }
  // The element that takes the pointer at the point (HUD space), with the region of it there and the
  // list row (-1 for none).
  HUDElement* FindUnderCursorElement(Vector2 const& vPoint, unsigned char& iSubElement, int& iParam) const;
  HUDElement* FindUnderCoordElement(Vector2 const& vPoint) const;
  bool FindUnderCursorNavPoint() const { return false; }
  HUDElement* GetPressedElement() const { return pPressed; }
  Vector2 const& GetCursorPosition() const { return vCursor; }
  // Where the button last went down (HUD space).
  Vector2 const& GetButtonPressPosition(unsigned int iButton) const { return aButtonPressPosition[iButton]; }
  Vector3 const& GetPickRayOrigin() const { return vRayOrigin; }
  Vector3 const& GetPickRayEnd() const { return vRayEnd; }
  // While the virtual mouse is on, or the mouse is over the window, as of the last routing.
  bool IsCursorInside() const { return bCursorInside; }

private:
  static constexpr unsigned int kJoypadCount = 4;
  static constexpr unsigned int kTouchCount = 8;
  static inline Vector3 const kSensorAtRest{0.0f, 0.0f, 1.0f};
  static inline Vector3 const kNoIRPoint{0.0f, 0.0f, -1.0f};
  struct KeyEvent {
    unsigned short iCharacter;
    unsigned char iKey;
    unsigned char iDown;
  };
  // Before the first read a joypad stands at rest, as the device answers for one it does not have
  // (sticks centred, sensors at (0, 0, 1), no infrared point): one found at rest has not moved.
  struct JoypadState {
    Vector2 aSticks[2] = {Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f)};
    Vector2 aPreviousSticks[2] = {Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f)};
    Vector3 aSensors[2] = {kSensorAtRest, kSensorAtRest};
    Vector3 aPreviousSensors[2] = {kSensorAtRest, kSensorAtRest};
    Vector3 aIRPoints[4] = {kNoIRPoint, kNoIRPoint, kNoIRPoint, kNoIRPoint};
    Vector3 aPreviousIRPoints[4] = {kNoIRPoint, kNoIRPoint, kNoIRPoint, kNoIRPoint};
    unsigned int iButtons = 0;
    unsigned int iPreviousButtons = 0;
    bool aStickMoved[2] = {false, false};
    bool aSensorChanged[2] = {false, false};
    bool bIRChanged = false;
  };
  struct TouchPoint {
    unsigned char iState = 0;
    unsigned char iState2 = 0;
    float x = 0.0f;
    float y = 0.0f;
  };

  // One pass of the routing over one step of the frame's input; the first reads joypads and touches.
  void UpdateFromInput_Pass(Kernel* pKernel, INPDevice* pDevice, bool bFirst);
  void UpdateFromInput_Filters(INPDevice* pDevice, bool bFirst);
  void UpdateFromInput_FiltersJoypads(INPDevice* pDevice);
  void UpdateFromInput_FiltersTouch(INPDevice* pDevice);
  void UpdateFromInput_Common(Game* pGame, GamePlayer* pPlayer);
  void UpdateFromInput_Keys();
  void UpdateFromInput_Text(HUDElement* pEdit);
  void TypeKey(HUDElement* pEdit, unsigned char iKey, unsigned short iCharacter, bool bWithEvents);
  void UpdateFromInput_Pointer(GamePlayer* pPlayer);
  void UpdatePickRay(GamePlayer* pPlayer);
  bool IsInteractive(HUDElement const* pElement) const;
  bool KeepsFocus(HUDElement const* pElement) const;
  void UpdateCursorShape(bool bInteractive);
  void RunPointerOverInteractive(HUDElement* pElement);
  void RunPointerOverNothing();
  void ListFingerScroll(HUDElement* pList);
  void ListDragThumb(HUDElement* pList);
  void SliderDrag(HUDElement* pSlider);
  void AddCall(HUDAction* pAction);
  // The child under a point of the container's parent frame; the container itself when none is.
  HUDElement* FindUnderCursorChild(Vector2 const& vPoint, HUDElement* pContainer, float fFactor) const;
  // The point (HUD space) in the element's own frame (-1..1 across it), through its parents' frames;
  // fFactor comes in as 1, the tree frame's aspect factor, and leaves as the element's.
  Vector2 FindElementSpaceMousePos(Vector2 const& vPoint, HUDElement const* pElement, float& fFactor) const;
  // The candidate's rectangle in its parent's frame; false when the point is outside it.
  bool HitsElement(HUDElement const* pElement, Vector2 const& vPoint, float fFactor) const;
  unsigned char FindUnderCursorSubElement(HUDElement const* pElement, Vector2 const& vGlobal) const;
  int FindUnderCursorListItem(HUDElement const* pElement, Vector2 const& vGlobal) const;
  void UpdateFromInput_Mapping(Game* pGame, GamePlayer* pPlayer);
  void UpdateFromInput_AutoMapping(Game* pGame, GamePlayer* pPlayer);
  // Sends the handler with its numbers to every AI instance of the user whose model handles it.
  void SendMessage(Game* pGame, GamePlayer* pPlayer, char const* pHandler, unsigned int iCount, float const* aValues);
  void SortList(Array<HUDElement*>& aList);
  // The channel table reaches index i; false when it cannot grow, or would take more than the
  // largest decoded size (KernelSettings warns, naming the bank).
  bool ExtendChannels(unsigned int i);
  bool HasSound(unsigned int iIndex) const;
  // Stops every held channel and empties the table (the device not suspended).
  void ForgetChannels();
  // Frees the entries of channels that no longer play.
  void ForgetFinishedSounds();
  template <typename T>
  static char const* FindTag(StringHashTable<T*> const& oTable, T const* p);
  template <typename T>
  static void RemoveTag(StringHashTable<T*>& oTable, T const* p);

  StringHashTable<HUDElement*> oElementTags;
  StringHashTable<HUDAction*> oActionTags;
  StringHashTable<HUDTimer*> oTimerTags;
  PointerHashTable<HUDElement*> oElements;
  PointerHashTable<HUDAction*> oActions;
  PointerHashTable<HUDTimer*> oTimers;
  Array<HUDElement*> aModalStack;
  Array<HUDElement*> aTopLevel;
  bool bTopLevelSorted = false;  // aTopLevel in ascending z order since it was last sorted
  Array<HUDAction*> aRunning;
  Array<HUDAction*> aPendingStop;
  unsigned int iPass;  // counts the frames' action passes
  unsigned int iElementGeneration;
  GamePlayer* pUser = nullptr;  // not counted
  StringHashTable<HUDOutput*> oOutputs;  // by render-map name, each owned
  HUDElement* pHilighted;
  HUDElement* pPreviouslyFocused;
  HUDElement* pFocused;
  HUDElement* pClicked;
  HUDElement* pPressed;
  HUDElement* pUnderCursor;
  unsigned char iCursorShape;
  unsigned char iForcedCursorShape;
  bool bCursorVisible;
  float fAspectRatio;
  float fAspectRatioInv;
  float fAnimTime;
  GFXFont* pDefaultFont;  // counted
  GFXColor oDefaultTextShadowColor;
  SoundBank* pSoundBank;  // counted
  Array<int> aChannels;   // by sound ID: a channel of the sound device or -1
  HUDAction* pDefaultOnClick;
  HUDAction* pDefaultOnClicked;

  // Input state of the frame.
  bool bKeyboardHandled;
  bool bMouseHandled;
  unsigned char aKeyDown[kKeyCount];
  unsigned char aKeyPressed[kKeyCount];
  unsigned char aKeyReleased[kKeyCount];
  Vector2 vCursor;
  Vector2 vPreviousCursor;
  bool bCursorMoved;
  bool bCursorInside;
  bool bCursorPositionChangedByScript;
  int iWheelStep;
  unsigned char aButtonDown[kButtonCount];
  unsigned char aButtonPressed[kButtonCount];
  unsigned char aButtonReleased[kButtonCount];
  Vector2 aButtonPressPosition[kButtonCount];
  bool bKeyboardEventsHandled;
  bool bJoypadHandled;
  bool bTouchHandled;
  Array<KeyEvent> aKeyEvents;  // the frame's keyboard events
  JoypadState aJoypads[kJoypadCount];
  TouchPoint aTouches[kTouchCount];
  TouchPoint aPreviousTouches[kTouchCount];
  bool bTouchBegan;
  bool bTouchChanged;
  bool bTouchEnded;
  Array<HUDAction*> aCallList;  // the frame's actions to call, in order
  Array<InputEventMapping> aMappings;
  unsigned char iUnderCursorSub;
  int iUnderCursorParam;
  unsigned char iPressedSub;
  float fDragReference;
  // Under the cursor, from the user's camera: it keeps its last value without one.
  Vector3 vRayOrigin;
  Vector3 vRayEnd;
};

}  // namespace Veldra::EngineCore
