#include "HighLevel/Scripting/AIScriptAPI_HUD.h"

#include <lua.h>

#include "HighLevel/AI/Handle.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTree.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

AIScriptAPI_HUD AIScriptAPI_HUD::oThePackage;

namespace {

using B = ScriptBinding;

// hud.newTemplateInstance (hUser, sTemplate, sPrefix): the template, named as the running model
// names its resources, built in the current user's interface under the prefix.
int NewTemplateInstance(lua_State* L) {
  auto* pUser = static_cast<GamePlayer*>(B::ReadHandle(L, 1, Handle::kKindUser));
  if (!pUser || !pUser->IsLocal()) {
    B::PushBoolean(L, false);
    return 1;
  }
  ConstString const sTemplate = B::ReadText(L, 2);
  Game* pGame = B::GetGame();
  GamePlayer* pCurrent = pGame ? pGame->GetCurrentPlayer() : nullptr;
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  if (sTemplate.IsEmpty() || !pCurrent || !pCurrent->GetHUDTree() || !pFactory) {
    B::PushBoolean(L, false);
    return 1;
  }
  Resource* pTemplate =
      pFactory->GetResource(Resource::kTypeHUDTemplate, B::BuildRunningModelResourceName(String(sTemplate.GetBuffer())));
  if (!pTemplate) {
    B::PushBoolean(L, false);
    return 1;
  }
  // Without a prefix the tree refuses the instance.
  char const* pPrefix = B::HasArgument(L, 3) && lua_type(L, 3) == LUA_TSTRING ? lua_tostring(L, 3) : nullptr;
  bool const bDone = pCurrent->GetHUDTree()->InstanciateTemplate(static_cast<HUDTemplate*>(pTemplate), pPrefix);
  pTemplate->Release();
  B::PushBoolean(L, bDone);
  return 1;
}

constexpr ScriptAPIFunction kFunctions[] = {
    {"newTemplateInstance", &NewTemplateInstance, "bOK", "hUser, sTemplate, sPrefix", "", 0},
};

}  // namespace

unsigned int AIScriptAPI_HUD::GetFunctionCount() const { return sizeof(kFunctions) / sizeof(kFunctions[0]); }

ScriptAPIFunction const* AIScriptAPI_HUD::GetFunctionAt(unsigned int iIndex) const { return &kFunctions[iIndex]; }

}  // namespace Veldra::EngineCore
