// The frame's input as messages to the user's AI: every model of the user that handles an event
// gets it (automatic messages), or, once the user forwards input events, each mapping sends its
// event to one model of the user, of its main object or of its main camera.

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIHandler.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Object/Object.h"

namespace Veldra::EngineCore {

namespace {

// Turns the frame's input state, already gathered in the tree's members, into AI messages with a
// handler name and float arguments. UpdateFromInput_Mapping is the entry: with an empty mapping
// table it hands over to UpdateFromInput_AutoMapping, which raises events through SendMessage,
// while a filled table is walked entry by entry. Both paths ask Handles before pushing anything,
// and both push the handler name first, then the values, then send. The pushed arguments belong to
// the send that follows, so nothing may come between them.
constexpr unsigned char kObjectMessage = 0x01;
constexpr unsigned char kUserMessage = 0x11;

// Only a handler of the engine's own events with a body is raised, on an enabled instance.
bool Handles(AIInstance const* pInstance, String const& sHandler) {
  // A null instance also gives a null model, so the next line can call IsEnabled without testing
  // the instance again.
  AIModel const* pModel = pInstance ? pInstance->GetModel() : nullptr;
  if (!pModel || !pInstance->IsEnabled()) return false;
  AIHandler const* pFound = pModel->GetHandler(sHandler);
  return pFound && !pFound->IsCustom() && !pFound->IsEmpty();
}

}  // namespace

// Appends one entry and looks for no earlier equal one, so forwarding the same event twice sends
// it twice. The first entry also ends automatic messages, because UpdateFromInput_Mapping uses
// them only while the table is empty.
void HUDTree::ForwardInputEvent(unsigned char iType, unsigned int iFilter, unsigned int iDestination,
                                String const& sAIModel) {
  InputEventMapping oMapping;
  // The type takes the top 8 bits and the filter the low 24: type 5 with filter 30 gives
  // 0x0500001E. Higher filter bits are cut off so that they cannot alter the type.
  oMapping.iTypeAndFilter = (unsigned int)iType << 24 | (iFilter & 0xFFFFFFu);
  oMapping.iDestination = iDestination;
  oMapping.sAIModel = sAIModel;
  aMappings.Add(oMapping);
}

// Offers one event to each AI instance of the player in turn. The argument list is built anew for
// each receiver, since every send needs its own name and values.
void HUDTree::SendMessage(Game* pGame, GamePlayer* pPlayer, char const* pHandler, unsigned int iCount,
                          float const* aValues) {
  AIController* pController = pPlayer->GetAIController();
  MessageManager* pMessages = pGame->GetMessageManager();
  if (!pController || !pMessages || pController->GetAIInstanceCount() == 0) return;
  String const sHandler(pHandler);
  for (unsigned int i = 0; i < pController->GetAIInstanceCount(); ++i) {
    AIInstance* pInstance = pController->GetAIInstanceAt(i);
    if (!Handles(pInstance, sHandler)) continue;
    pMessages->PushMessageArgument(pHandler);
    for (unsigned int j = 0; j < iCount; ++j) pMessages->PushMessageArgument(aValues[j]);
    // Handles has already returned true for this instance, so its model is known not to be null
    // here.
    pMessages->SendAIMessage(pPlayer, pInstance->GetModel()->GetLuaName().GetBuffer(), kUserMessage);
  }
}

void HUDTree::UpdateFromInput_Mapping(Game* pGame, GamePlayer* pPlayer) {
  if (aMappings.IsEmpty()) {
    UpdateFromInput_AutoMapping(pGame, pPlayer);
    return;
  }
  MessageManager* pMessages = pGame->GetMessageManager();
  if (!pMessages) return;
  // The pick ray is kept as two points, while the handlers get an origin and a unit direction, so
  // the direction is worked out once for all mappings.
  Vector3 vDirection = vRayEnd - vRayOrigin;
  vDirection.Normalize();
  JoypadState const& oPad = aJoypads[0];
  for (unsigned int m = 0; m < aMappings.GetCount(); ++m) {
    InputEventMapping const& o = aMappings[m];
    unsigned int const iType = o.iTypeAndFilter >> 24;
    unsigned int const iFilter = o.iTypeAndFilter & 0xFFFFFFu;
    // These three go together: the target is an untyped pointer, so the kind must be changed
    // whenever the target is. A destination that matches no branch leaves the controller null, and
    // the mapping is skipped below.
    void* pTarget = nullptr;
    AIController* pController = nullptr;
    unsigned char iKind = kObjectMessage;
    if (o.iDestination == kCurrentUser) {
      pTarget = pPlayer;
      pController = pPlayer->GetAIController();
      iKind = kUserMessage;
    } else if (o.iDestination == kCurrentUserMainCamera || o.iDestination == kCurrentUserMainObject) {
      Object* pObject = o.iDestination == kCurrentUserMainCamera ? pPlayer->GetMainCamera() : pPlayer->GetMainObject();
      if (!pObject || !pObject->HasAIController()) continue;
      pTarget = pObject;
      pController = pObject->GetAIController();
    }
    AIInstance* pInstance = pController ? pController->GetAIInstance(o.sAIModel) : nullptr;
    if (!pInstance || iType > kEventTypeJoypadButtonUp) continue;

    char const* pHandler = nullptr;
    // Ten is the largest argument count, reached by onMouseMove with four cursor values and the
    // six of the ray. A longer event needs a larger array.
    float aValues[10];
    unsigned int n = 0;
    auto ray = [&] {
      for (float f : {vRayOrigin.x, vRayOrigin.y, vRayOrigin.z, vDirection.x, vDirection.y, vDirection.z}) aValues[n++] = f;
    };
    switch (iType) {
      case kEventTypeMouseMove:
        // Inside this switch, continue goes on to the next mapping, so an event that did not
        // happen this frame never reaches the sending code below.
        if (!bMouseHandled || !bCursorMoved) continue;
        pHandler = "onMouseMove";
        for (float f : {vCursor.x, vCursor.y, vCursor.x - vPreviousCursor.x, vCursor.y - vPreviousCursor.y}) aValues[n++] = f;
        ray();
        break;
      case kEventTypeMouseButtonDown:
      case kEventTypeMouseButtonUp:
        // Mappings look at the first mouse button only, which is why the first argument is a
        // constant 0. The filter is not read for mouse events.
        if (!bMouseHandled || !(iType == kEventTypeMouseButtonDown ? aButtonPressed[0] : aButtonReleased[0])) continue;
        pHandler = iType == kEventTypeMouseButtonDown ? "onMouseButtonDown" : "onMouseButtonUp";
        for (float f : {0.0f, vCursor.x, vCursor.y}) aValues[n++] = f;
        ray();
        break;
      case kEventTypeKeyboardKeyDown:
      case kEventTypeKeyboardKeyUp:
        // The filter is the key index here, and the range test must come before it is used on the
        // key arrays.
        if (!bKeyboardHandled || iFilter >= kKeyCount) continue;
        if (!(iType == kEventTypeKeyboardKeyDown ? aKeyPressed[iFilter] : aKeyReleased[iFilter])) continue;
        pHandler = iType == kEventTypeKeyboardKeyDown ? "onKeyboardKeyDown" : "onKeyboardKeyUp";
        aValues[n++] = float(iFilter);
        break;
      case kEventTypeJoypadStickMove:
        // The filter picks the stick, 0 or 1. The leading 0 among the arguments is the joypad
        // index, as only the first joypad serves mappings.
        if (!bJoypadHandled || iFilter > 1 || !oPad.aStickMoved[iFilter]) continue;
        pHandler = "onJoypadStickMove";
        for (float f : {0.0f, float(iFilter), oPad.aSticks[iFilter].x, oPad.aSticks[iFilter].y}) aValues[n++] = f;
        break;
      case kEventTypeJoypadButtonDown:
      case kEventTypeJoypadButtonUp: {
        if (!bJoypadHandled || iFilter > 15) continue;
        // Down and up are edges between two frames' button masks. With filter 2, masks of 0b0101
        // now and 0b0001 before give bNow true and bBefore false, which is a press; a button held
        // through both frames sends nothing.
        bool const bNow = (oPad.iButtons >> iFilter) & 1u;
        bool const bBefore = (oPad.iPreviousButtons >> iFilter) & 1u;
        if (iType == kEventTypeJoypadButtonDown ? !(bNow && !bBefore) : !(!bNow && bBefore)) continue;
        pHandler = iType == kEventTypeJoypadButtonDown ? "onJoypadButtonDown" : "onJoypadButtonUp";
        for (float f : {0.0f, float(iFilter)}) aValues[n++] = f;
        break;
      }
      default: continue;  // 3 is accepted and never matches
    }
    if (!Handles(pInstance, String(pHandler))) continue;
    pMessages->PushMessageArgument(pHandler);
    // Only the first n values were written by the chosen case, so n and not the array's size
    // bounds the loop.
    for (unsigned int j = 0; j < n; ++j) pMessages->PushMessageArgument(aValues[j]);
    pMessages->SendAIMessage(pTarget, o.sAIModel.GetBuffer(), iKind);
  }
}

// Goes through the devices in a fixed order: mouse, joypads, keyboard, touch. Each block depends
// on its own handled flag, so a device without it sends nothing even if its state changed.
void HUDTree::UpdateFromInput_AutoMapping(Game* pGame, GamePlayer* pPlayer) {
  if (bMouseHandled) {
    Vector3 vDirection = vRayEnd - vRayOrigin;
    vDirection.Normalize();
    float const aRay[6] = {vRayOrigin.x, vRayOrigin.y, vRayOrigin.z, vDirection.x, vDirection.y, vDirection.z};
    if (bCursorMoved) {
      float const aMove[10] = {vCursor.x, vCursor.y, vCursor.x - vPreviousCursor.x, vCursor.y - vPreviousCursor.y,
                               aRay[0],   aRay[1],   aRay[2],                       aRay[3],
                               aRay[4],   aRay[5]};
      SendMessage(pGame, pPlayer, "onMouseMove", 10, aMove);
    }
    for (unsigned int b = 0; b < kButtonCount; ++b) {
      float const aButton[9] = {float(b), vCursor.x, vCursor.y, aRay[0], aRay[1], aRay[2], aRay[3], aRay[4], aRay[5]};
      // Press and release are tested separately, so a button with both flags set in one frame
      // sends down and then up.
      if (aButtonPressed[b]) SendMessage(pGame, pPlayer, "onMouseButtonDown", 9, aButton);
      if (aButtonReleased[b]) SendMessage(pGame, pPlayer, "onMouseButtonUp", 9, aButton);
    }
    if (iWheelStep != 0) {
      float const fStep = float(iWheelStep);
      SendMessage(pGame, pPlayer, "onMouseWheel", 1, &fStep);
    }
  }
  if (bJoypadHandled) {
    for (unsigned int j = 0; j < kJoypadCount; ++j) {
      JoypadState const& o = aJoypads[j];
      for (unsigned int s = 0; s < 2; ++s) {
        float const aStick[4] = {float(j), float(s), o.aSticks[s].x, o.aSticks[s].y};
        if (o.aStickMoved[s]) SendMessage(pGame, pPlayer, "onJoypadStickMove", 4, aStick);
      }
      for (unsigned int s = 0; s < 2; ++s) {
        float const aSensor[5] = {float(j), float(s), o.aSensors[s].x, o.aSensors[s].y, o.aSensors[s].z};
        if (o.aSensorChanged[s]) SendMessage(pGame, pPlayer, "onJoypadMove", 5, aSensor);
      }
      if (o.bIRChanged) {
        // The layout is the joypad, a 0, then four points of three values. Point p starts at index
        // 2 + 3 * p, so the last one fills 11 to 13 and the array is exactly full.
        float aIR[14] = {float(j), 0.0f};
        for (unsigned int p = 0; p < 4; ++p) {
          aIR[2 + 3 * p] = o.aIRPoints[p].x;
          aIR[3 + 3 * p] = o.aIRPoints[p].y;
          aIR[4 + 3 * p] = o.aIRPoints[p].z;
        }
        SendMessage(pGame, pPlayer, "onJoypadIRMove", 14, aIR);
      }
      for (unsigned int b = 0; b < 16; ++b) {
        // The same edge test as for mappings, but over each joypad and all 16 bits, with the real
        // joypad index as first argument.
        bool const bNow = (o.iButtons >> b) & 1u;
        bool const bBefore = (o.iPreviousButtons >> b) & 1u;
        float const aButton[2] = {float(j), float(b)};
        if (bNow && !bBefore) SendMessage(pGame, pPlayer, "onJoypadButtonDown", 2, aButton);
        if (!bNow && bBefore) SendMessage(pGame, pPlayer, "onJoypadButtonUp", 2, aButton);
      }
    }
  }
  if (bKeyboardHandled) {
    for (unsigned int k = 0; k < kKeyCount; ++k) {
      float const fKey = float(k);
      if (aKeyPressed[k]) SendMessage(pGame, pPlayer, "onKeyboardKeyDown", 1, &fKey);
      if (aKeyReleased[k]) SendMessage(pGame, pPlayer, "onKeyboardKeyUp", 1, &fKey);
    }
  }
  if (bTouchHandled) {
    // Five touches of three values each, sent whole even if one touch changed; touch 4 fills 12 to
    // 14.
    float aChange[15];
    for (unsigned int t = 0; t < 5; ++t) {
      aChange[3 * t] = float(aTouches[t].iState);
      aChange[3 * t + 1] = aTouches[t].x;
      aChange[3 * t + 2] = aTouches[t].y;
    }
    // The order lets a script see a sequence as begin, changes, end: the last positions go out
    // before the end, and the begin goes out before the first positions. The branches exclude one
    // another, and an ended sequence is tested first.
    if (bTouchEnded) {
      SendMessage(pGame, pPlayer, "onTouchSequenceChange", 15, aChange);
      // With a count of 0 the value loop in SendMessage does not run, so the null array is never
      // read.
      SendMessage(pGame, pPlayer, "onTouchSequenceEnd", 0, nullptr);
    } else if (bTouchBegan) {
      SendMessage(pGame, pPlayer, "onTouchSequenceBegin", 0, nullptr);
      SendMessage(pGame, pPlayer, "onTouchSequenceChange", 15, aChange);
    } else if (bTouchChanged) {
      SendMessage(pGame, pPlayer, "onTouchSequenceChange", 15, aChange);
    }
  }
}

}  // namespace Veldra::EngineCore
