// AI messages through a game's queue: pushing a handler name and two arguments, queueing the record
// and delivering it to an object's AI instance whose handler does nothing (the receiver's lookup,
// the arguments' conversion and the call into the script state). A second case posts the same
// message with a delay and moves it through the delayed queue first. The queues keep their room
// between passes.

#include <benchmark/benchmark.h>

#include "External/LuaMemoryPools.h"
#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

// A current game whose scene holds object 7, whose AI controller has an instance of Bench.
struct QueueSetup {
  ResourceFactory oFactory;
  ScriptAPI oAPI;
  Game* pGame = nullptr;
  AIModel* pModel = nullptr;
  Scene oScene;
  Object oObject;

  QueueSetup() {
    LuaMemoryPools::Create();
    KernelSettings::SetResourceFactory(&oFactory);
    Script::RegisterResourceKind(oFactory);
    AIModel::RegisterResourceKind(oFactory);
    oAPI.RegisterPackage(&AIScriptAPI_AI::oThePackage);
    NewObject(pGame);
    pGame->GetAIStack()->LoadScriptAPI(&oAPI);
    Kernel::GetInstance()->SetCurrentGame(pGame);
    pModel = static_cast<AIModel*>(oFactory.CreatePersistantResource(Resource::kTypeAIModel, "Bench"));
    // The handler's script is made by the model (its save fails quietly without a work folder).
    pModel->AddHandler("onEvent", "", true, "", "");
    pModel->GetHandler(String("onEvent"))->GetScript()->SetText("function Bench.onEvent(a, b) end");
    oScene.SetID(100);
    pGame->AddReferencedScene(&oScene);
    oObject.SetID(7);
    oObject.SetState(Object::kStateActive, true);
    oObject.CreateAIController();
    oScene.AddObject(&oObject);
    oObject.GetAIController()->AddAIInstance(pModel);
  }
  ~QueueSetup() {
    oObject.DestroyAIController();
    pModel->Release();
    Kernel::GetInstance()->SetCurrentGame(nullptr);
    pGame->Release();
    KernelSettings::SetResourceFactory(nullptr);
    LuaMemoryPools::Destroy();
  }

  void Push() {
    MessageManager& oMessages = *pGame->GetMessageManager();
    oMessages.PushMessageArgument("onEvent");
    oMessages.PushMessageArgument(1.0f);
    oMessages.PushMessageArgument(true);
  }
};

void SendAndDeliver(benchmark::State& oState) {
  QueueSetup oSetup;
  MessageManager& oMessages = *oSetup.pGame->GetMessageManager();
  for (auto _ : oState) {
    oSetup.Push();
    oMessages.SendAIMessage(&oSetup.oObject, "Bench", MessageManager::kTypeObjectEvent);
    oMessages.FlushAIMessages();
  }
  oState.SetItemsProcessed(oState.iterations());
}

void PostThenDeliver(benchmark::State& oState) {
  QueueSetup oSetup;
  MessageManager& oMessages = *oSetup.pGame->GetMessageManager();
  for (auto _ : oState) {
    oSetup.Push();
    oMessages.PostAIMessage(&oSetup.oObject, "Bench", MessageManager::kTypeObjectEvent, 0.0f);
    oMessages.UpdateAIPendingMessages(0.03f);
    oMessages.FlushAIMessages();
  }
  oState.SetItemsProcessed(oState.iterations());
}

}  // namespace

BENCHMARK(SendAndDeliver);
BENCHMARK(PostThenDeliver);
