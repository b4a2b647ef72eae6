// The frame's input pass: the input device's raw state becomes this frame's edges (keys and buttons
// pressed and released, the cursor moved, joypad and touch changes), then the pointer and the keys
// drive the elements, the focus moves, and the user's AI gets its messages.

#include <cstring>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDAction.h"
#include "HighLevel/Hud/HUDElement.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

void HUDTree::UpdateFromInput() {
  Kernel* pKernel = Kernel::GetInstance();
  INPDevice* pDevice = pKernel->GetInputDevice();
  if (!pDevice || !pDevice->IsInitialized()) {
    Log::Warning(kLogCategoryDebug, "HUDTree::UpdateFromInput ( ) : input device not initialized");
    return;
  }
  // A frame may hold several edges of the same key or button (a quick click at a low frame rate):
  // each step of the frame's input, ending at one edge, gets a pass of its own, so that every press
  // and release reaches the elements and the AI, in the order it came.
  unsigned int const iSteps = pDevice->BeginInputSteps();
  for (unsigned int i = 0; i == 0 || i < iSteps; ++i) {
    if (i < iSteps) pDevice->NextInputStep();
    UpdateFromInput_Pass(pKernel, pDevice, i == 0);
  }
}

void HUDTree::UpdateFromInput_Pass(Kernel* pKernel, INPDevice* pDevice, bool bFirst) {
  if (pFocused && !KeepsFocus(pFocused)) pFocused = nullptr;
  iCursorShape = kCursorShapeDefault;
  UpdateFromInput_Filters(pDevice, bFirst);
  Game* pGame = pKernel->GetCurrentGame();
  GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
  // The pointer and the messages belong to the tree of the running game's current user.
  bool const bRunning = pGame && pGame->IsRunning() && pPlayer && pPlayer->GetHUDTree() == this;
  UpdateFromInput_Common(bRunning ? pGame : nullptr, bRunning ? pPlayer : nullptr);
  bCursorInside = pDevice->IsVirtualMouseHandled() || pDevice->IsMousePosInsideWindow();
  if (pFocused != pPreviouslyFocused) {
    HUDElement* pPrevious = pPreviouslyFocused;
    pPreviouslyFocused = pFocused;
    if (pPrevious) CallAction(pPrevious->GetEventHandlerOnLooseFocus());
    if (pFocused) CallAction(pFocused->GetEventHandlerOnGainFocus());
  }
  if (bRunning) UpdateFromInput_Mapping(pGame, pPlayer);
}

bool HUDTree::KeepsFocus(HUDElement const* pElement) const {
  if (!IsElementValid(pElement) || !pElement->IsFocusable()) return false;
  for (HUDElement const* p = pElement; p; p = p->GetParent()) {
    if (!p->IsActive() || !p->IsVisible() || p->GetOpacity() == 0) return false;
    if (p->GetSize().x == 0.0f && p->GetSize().y == 0.0f) return false;
  }
  return true;
}

void HUDTree::UpdateFromInput_Filters(INPDevice* pDevice, bool bFirst) {
  bKeyboardHandled = pDevice->IsKeyboardHandled();
  if (bKeyboardHandled) {
    for (unsigned int k = 0; k < kKeyCount; ++k) {
      if (pDevice->IsKeyDown(static_cast<unsigned char>(k))) {
        aKeyPressed[k] = !aKeyDown[k];
        aKeyDown[k] = 1;
        aKeyReleased[k] = 0;
      } else {
        aKeyPressed[k] = 0;
        aKeyReleased[k] = aKeyDown[k];
        aKeyDown[k] = 0;
      }
    }
    // Emptied, not freed: the list fills again every frame.
    aKeyEvents.RemoveAll(false);
    bKeyboardEventsHandled = pDevice->IsKeyboardEventQueueHandled();
    if (bKeyboardEventsHandled) {
      while (INPDevice::KeyboardEvent const* pEvent = pDevice->PeekNextKeyboardEvent()) {
        aKeyEvents.Add(KeyEvent{pEvent->iCharacter, pEvent->iKey, pEvent->iDown});
      }
    }
  }

  bMouseHandled = pDevice->IsMouseHandled() || pDevice->IsVirtualMouseHandled();
  if (bMouseHandled) {
    vPreviousCursor = vCursor;
    vCursor = pDevice->GetMousePos();
    bCursorMoved =
        (vCursor.x != vPreviousCursor.x || vCursor.y != vPreviousCursor.y) && !bCursorPositionChangedByScript;
    bCursorPositionChangedByScript = false;
    iWheelStep = pDevice->IsMouseWheelDown() ? -1 : pDevice->IsMouseWheelUp() ? 1 : 0;
    bool const aDown[kButtonCount] = {pDevice->IsMouseLButtonDown(), pDevice->IsMouseRButtonDown(),
                                      pDevice->IsMouseMButtonDown()};
    bool const bOutside = !pDevice->IsVirtualMouseHandled() && !pDevice->IsMousePosInsideWindow();
    for (unsigned int b = 0; b < kButtonCount; ++b) {
      // A press outside the window is not this window's; a release of a button it saw go down is.
      if (!aButtonDown[b] && bOutside) {
        aButtonPressed[b] = 0;
        aButtonReleased[b] = 0;
      } else if (aDown[b]) {
        aButtonPressed[b] = !aButtonDown[b];
        aButtonDown[b] = 1;
        aButtonReleased[b] = 0;
        if (aButtonPressed[b]) aButtonPressPosition[b] = vCursor;
      } else {
        aButtonPressed[b] = 0;
        aButtonReleased[b] = aButtonDown[b];
        aButtonDown[b] = 0;
      }
    }
  }
  // Joypads and touches are read once a frame: the frame's later passes see them unchanged.
  if (bFirst) {
    UpdateFromInput_FiltersJoypads(pDevice);
    UpdateFromInput_FiltersTouch(pDevice);
    return;
  }
  for (JoypadState& o : aJoypads) {
    o.aStickMoved[0] = o.aStickMoved[1] = false;
    o.aSensorChanged[0] = o.aSensorChanged[1] = false;
    o.bIRChanged = false;
    o.iPreviousButtons = o.iButtons;
  }
  bTouchBegan = bTouchEnded = bTouchChanged = false;
}

void HUDTree::UpdateFromInput_FiltersJoypads(INPDevice* pDevice) {
  bJoypadHandled = pDevice->IsJoypadHandled();
  if (!bJoypadHandled) return;
  for (unsigned char i = 0; i < kJoypadCount; ++i) {
    JoypadState& o = aJoypads[i];
    // The flags compare the two reads before this one; the messages carry the newest values.
    for (unsigned int s = 0; s < 2; ++s) {
      o.aStickMoved[s] = o.aSticks[s].x != o.aPreviousSticks[s].x || o.aSticks[s].y != o.aPreviousSticks[s].y;
      o.aSensorChanged[s] = o.aSensors[s].x != o.aPreviousSensors[s].x || o.aSensors[s].y != o.aPreviousSensors[s].y ||
                            o.aSensors[s].z != o.aPreviousSensors[s].z;
    }
    o.bIRChanged = std::memcmp(o.aIRPoints, o.aPreviousIRPoints, sizeof o.aIRPoints) != 0;
    for (unsigned char s = 0; s < 2; ++s) {
      o.aPreviousSticks[s] = o.aSticks[s];
      o.aPreviousSensors[s] = o.aSensors[s];
      o.aSticks[s] = pDevice->GetJoypadStickAxis(i, s);
      o.aSensors[s] = pDevice->GetJoypadAxis(i, s);
    }
    for (unsigned char j = 0; j < 4; ++j) {
      o.aPreviousIRPoints[j] = o.aIRPoints[j];
      o.aIRPoints[j] = pDevice->GetJoypadIRPoint(i, 0, j);
    }
    o.iPreviousButtons = o.iButtons;
    o.iButtons = 0;
    for (unsigned char j = 0; j < 16; ++j) {
      if (pDevice->IsJoypadButtonDown(i, j)) o.iButtons |= 1u << j;
    }
  }
}

void HUDTree::UpdateFromInput_FiltersTouch(INPDevice* pDevice) {
  bTouchHandled = pDevice->IsMultiTouchHandled();
  if (!bTouchHandled) return;
  bool bAnyNow = false, bAnyBefore = false;
  bTouchChanged = false;
  for (unsigned char i = 0; i < kTouchCount; ++i) {
    INPDevice::Touch const* p = pDevice->GetTouchAt(i);
    TouchPoint o;
    if (p) o = TouchPoint{p->iValue, p->iValue2, p->x, p->y};
    aTouches[i] = o;
    bAnyNow = bAnyNow || o.iState != 0;
    bAnyBefore = bAnyBefore || aPreviousTouches[i].iState != 0;
    TouchPoint const& q = aPreviousTouches[i];
    bTouchChanged = bTouchChanged || o.iState != q.iState || o.iState2 != q.iState2 || o.x != q.x || o.y != q.y;
  }
  bTouchBegan = bAnyNow && !bAnyBefore;
  bTouchEnded = bAnyBefore && !bAnyNow;
  for (unsigned int i = 0; i < kTouchCount; ++i) aPreviousTouches[i] = aTouches[i];
}

void HUDTree::UpdateFromInput_Common(Game* pGame, GamePlayer* pPlayer) {
  // The list keeps its block from frame to frame.
  aCallList.RemoveAll(false);
  if (bKeyboardHandled && pFocused) UpdateFromInput_Keys();
  if (bMouseHandled && pGame) UpdateFromInput_Pointer(pPlayer);
  // Copied first: an action called here may call others, which join the running list, not this one.
  for (unsigned int i = 0; i < aCallList.GetCount(); ++i) CallAction(aCallList[i]);
  aCallList.RemoveAll(false);
}

void HUDTree::AddCall(HUDAction* pAction) {
  if (pAction) aCallList.Add(pAction);
}

}  // namespace Veldra::EngineCore
