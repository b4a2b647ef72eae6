/*
 * Finds the name of a user's current scene and carries one event to one of the user's AI models.
 * An Event pushes its name as the first message argument when it is built, the later pushes add
 * values behind it, and Send or Post closes it with the model name. The manager pointer found by
 * the constructor steers all of this: while it is null, the other methods do nothing.
 */
#include "HighLevel/Scripting/User/AIScriptAPI_User_Operations.h"

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore::UserOperations {

String GetSceneName(GamePlayer const* pUser) {
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  // Scene ID 0 means no scene, so a null user takes the same path as a user who is in none.
  unsigned int const iScene = pUser ? pUser->GetCurrentSceneID() : 0u;
  Scene* pScene = pGame && iScene != 0 ? pGame->GetReferencedScene(iScene) : nullptr;
  return pScene ? pScene->GetName() : String();
}

Event::Event(GamePlayer* pUser, char const* pName) : pUser(pUser), pManager(nullptr) {
  Game* pGame = pUser ? Kernel::GetInstance()->GetCurrentGame() : nullptr;
  // A null user leaves pGame null and so pManager too, which means Send and Post never pass on a
  // null pUser.
  pManager = pGame ? pGame->GetMessageManager() : nullptr;
  if (pManager) pManager->PushMessageArgument(pName ? pName : "");
}

// The cast picks the object overload. Nil travels as a null object and keeps its place among the
// values, whereas a null given to PushObject is dropped.
void Event::PushNil() {
  if (pManager) pManager->PushMessageArgument(static_cast<Object*>(nullptr));
}

void Event::PushBoolean(bool b) {
  if (pManager) pManager->PushMessageArgument(b);
}

void Event::PushNumber(float f) {
  if (pManager) pManager->PushMessageArgument(f);
}

void Event::PushText(char const* pText) {
  if (pManager) pManager->PushMessageArgument(pText ? pText : "");
}

void Event::PushObject(Object* pObject) {
  if (!pManager) return;
  // A skipped handle leaves no gap: pushing 1, a null object and 2 gives the model 1 and 2 side by
  // side.
  if (pObject) pManager->PushMessageArgument(pObject);
  else Log::Warning(kLogCategoryScripting, "Unsupported handle argument type : only use object handles");
}

void Event::SkipUnsupported() {
  if (pManager) Log::Warning(kLogCategoryScripting, "Unsupported argument : please contact support (because it should be)");
}

void Event::Send(char const* pModel) {
  if (pManager) pManager->SendAIMessage(pUser, pModel ? pModel : "", MessageManager::kTypeUserEvent);
}

void Event::Post(char const* pModel, float fDelay) {
  if (pManager) pManager->PostAIMessage(pUser, pModel ? pModel : "", MessageManager::kTypeUserEvent, fDelay);
}

}  // namespace Veldra::EngineCore::UserOperations
