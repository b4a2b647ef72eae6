/*
 * Resolves an object to its controller, one of its layers or a clip of its bank. Each lookup
 * builds on GetController and passes null along, so callers need to test only the final pointer.
 */
#include "HighLevel/Scripting/Animation/AIScriptAPI_Animation_Operations.h"

#include "HighLevel/Animation/AnimBank.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Object/Object.h"

namespace Veldra::EngineCore::AnimationOperations {

AnimController* GetController(Object const* pObject) {
  return pObject && pObject->HasAnimController() ? pObject->GetAnimController() : nullptr;
}

AnimController* GetControllerForLayer(Object const* pObject, unsigned char iLayer) {
  // The range is tested first, so a bad layer gives null even for an object that has a controller.
  return iLayer < AnimController::kPlaybackChannelCount ? GetController(pObject) : nullptr;
}

void MatchPlaybackCursor(Object const* pObject, unsigned char iLayer, unsigned char iOther) {
  AnimController* pController = GetControllerForLayer(pObject, iLayer);
  if (pController && iOther < AnimController::kPlaybackChannelCount) {
    // Only the cursor value is copied once; the layers are not linked afterwards.
    pController->SetPlaybackCursor(iLayer, pController->GetPlaybackCursor(iOther));
  }
}

AnimClip const* GetClip(Object const* pObject, unsigned char iClip) {
  AnimController const* pController = GetController(pObject);
  AnimBank const* pBank = pController ? pController->GetAnimBank() : nullptr;
  return pBank ? pBank->GetClip(iClip) : nullptr;
}

}  // namespace Veldra::EngineCore::AnimationOperations
