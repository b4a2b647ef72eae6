// The frame's input edges of the keyboard and the mouse, the pick ray under the cursor and the
// automatic messages to the user's AI.

#include "HighLevel/Hud/HUDTree.h"

#include <algorithm>
#include <cstring>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIHandler.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectCameraAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

namespace {

// The message kind of a user's AI messages.
constexpr unsigned char kUserMessage = 0x11;

}  // namespace

void HUDTree::UpdateFromInput() {
  Kernel* pKernel = Kernel::GetInstance();
  INPDevice* pDevice = pKernel->GetInputDevice();
  if (!pDevice || !pDevice->IsInitialized()) {
    Log::Warning(kLogCategoryDebug, "HUDTree::UpdateFromInput ( ) : input device not initialized");
    return;
  }
  UpdateFromInput_Filters(pDevice);
  bCursorInside = pDevice->IsVirtualMouseHandled() || pDevice->IsMousePosInsideWindow();
  Game* pGame = pKernel->GetCurrentGame();
  GamePlayer* pPlayer = pGame ? pGame->GetCurrentPlayer() : nullptr;
  if (!pGame || !pGame->IsRunning() || !pPlayer || pPlayer->GetHUDTree() != this) return;
  if (bMouseHandled) UpdatePickRay(pPlayer);
  UpdateFromInput_AutoMapping(pGame, pPlayer);
}

void HUDTree::UpdateFromInput_Filters(INPDevice* pDevice) {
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
    // Text input goes to edit boxes, which come with the elements: the frame's events are taken, so
    // that the device's queue never fills.
    if (pDevice->IsKeyboardEventQueueHandled()) {
      while (pDevice->PeekNextKeyboardEvent()) {
      }
    }
  }

  bMouseHandled = pDevice->IsMouseHandled() || pDevice->IsVirtualMouseHandled();
  if (!bMouseHandled) return;
  vPreviousCursor = vCursor;
  vCursor = pDevice->GetMousePos();
  bCursorMoved = (vCursor.x != vPreviousCursor.x || vCursor.y != vPreviousCursor.y) && !bCursorPositionChangedByScript;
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

void HUDTree::UpdatePickRay(GamePlayer* pPlayer) {
  Object* pCamera = pPlayer->GetActiveCamera();
  ObjectCameraAttributes* pAttributes = pCamera ? pCamera->GetCameraAttributes() : nullptr;
  if (!pAttributes) return;
  float x = std::clamp(vCursor.x, -1.0f, 1.0f);
  float y = std::clamp(vCursor.y, -1.0f, 1.0f);
  INPDevice const* pDevice = Kernel::GetInstance()->GetInputDevice();
  switch (pDevice ? pDevice->GetViewportRotation() : 0) {
    case 90: std::swap(x, y), y = -y; break;
    case -90: std::swap(x, y), x = -x; break;
    case 180: x = -x, y = -y; break;
    default: break;
  }
  float const fClipMin = pAttributes->GetClipMin();
  Vector3 vPoint;
  pAttributes->UnProjectPoint(vPoint, Vector3(x, y, -fClipMin));
  Vector3 const vEye = pCamera->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  Vector3 vDirection = vPoint - vEye;
  vDirection.Normalize();
  vRayOrigin = vEye + vDirection * fClipMin;
  vRayEnd = vRayOrigin + vDirection * 100.0f;
}

void HUDTree::SendMessage(Game* pGame, GamePlayer* pPlayer, char const* pHandler, unsigned int iCount,
                          float const* aValues) {
  AIController* pController = pPlayer->GetAIController();
  MessageManager* pMessages = pGame->GetMessageManager();
  if (!pController || !pMessages) return;
  String const sHandler(pHandler);
  for (unsigned int i = 0; i < pController->GetAIInstanceCount(); ++i) {
    AIInstance* pInstance = pController->GetAIInstanceAt(i);
    AIModel* pModel = pInstance ? pInstance->GetModel() : nullptr;
    if (!pModel || !pInstance->IsEnabled()) continue;
    // Only a handler of the engine's own events with a body is raised.
    AIHandler const* pFound = pModel->GetHandler(sHandler);
    if (!pFound || pFound->IsCustom() || pFound->IsEmpty()) continue;
    pMessages->PushMessageArgument(pHandler);
    for (unsigned int j = 0; j < iCount; ++j) pMessages->PushMessageArgument(aValues[j]);
    pMessages->SendAIMessage(pPlayer, pInstance->GetModel()->GetLuaName().GetBuffer(), kUserMessage);
  }
}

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
      if (aButtonPressed[b]) SendMessage(pGame, pPlayer, "onMouseButtonDown", 9, aButton);
      if (aButtonReleased[b]) SendMessage(pGame, pPlayer, "onMouseButtonUp", 9, aButton);
    }
    if (iWheelStep != 0) {
      float const fStep = float(iWheelStep);
      SendMessage(pGame, pPlayer, "onMouseWheel", 1, &fStep);
    }
  }
  if (!bKeyboardHandled) return;
  for (unsigned int k = 0; k < kKeyCount; ++k) {
    float const fKey = float(k);
    if (aKeyPressed[k]) SendMessage(pGame, pPlayer, "onKeyboardKeyDown", 1, &fKey);
    if (aKeyReleased[k]) SendMessage(pGame, pPlayer, "onKeyboardKeyUp", 1, &fKey);
  }
}

}  // namespace Veldra::EngineCore
