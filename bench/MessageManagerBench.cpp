// AI messages through a game's queue: pushing a handler name and two arguments, queueing the record
// and delivering it to an object's AI instance whose handler does nothing (the receiver's lookup,
// the arguments' conversion and the call into the script state). A second case posts the same
// message with a delay and moves it through the delayed queue first. The queues keep their room
// between passes.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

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
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

// A current game of a running kernel whose loaded scene holds object 7, whose AI controller has an
// instance of Bench. The scene's file lies in a folder of its own, removed at the end.
struct QueueSetup {
  std::filesystem::path oFolder;
  ScriptAPI oAPI;
  Game* pGame = nullptr;
  AIModel* pModel = nullptr;
  Object* pObject = nullptr;

  QueueSetup() {
    oFolder = std::filesystem::temp_directory_path() / ("vox-bench-messages-" + std::to_string(::getpid()));
    std::filesystem::create_directories(oFolder / "Scenes");
    std::ofstream(oFolder / "Scenes" / "Bench.scn") << "scene";
    Kernel* pKernel = Kernel::GetInstance();
    pKernel->Init(Kernel::kModePlayer);
    pKernel->SetWorkPath((oFolder.string() + "/").c_str());
    oAPI.RegisterPackage(&AIScriptAPI_AI::oThePackage);
    pGame = pKernel->GetGameFactory()->GetGame("Bench");
    pGame->GetAIStack()->LoadScriptAPI(&oAPI);
    pKernel->SetCurrentGame(pGame);
    pModel = static_cast<AIModel*>(
        pKernel->GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Bench"));
    // The handler's script is made by the model (its save fails quietly: there is no resources folder).
    pModel->AddHandler("onEvent", "", true, "", "");
    pModel->GetHandler(String("onEvent"))->GetScript()->SetText("function Bench.onEvent(a, b) end");
    pGame->AddReferencedScene("Bench", 0);
    Scene* pScene = pGame->GetReferencedScene(String("Bench"));
    pScene->Load();
    pObject = pKernel->GetObjectFactory()->CreateObject(0u, 7);
    pObject->SetActive(true);
    pObject->CreateAIController();
    pScene->AddObject(pObject, false);
    pObject->GetAIController()->AddAIInstance(pModel);
  }
  ~QueueSetup() {
    Kernel* pKernel = Kernel::GetInstance();
    pObject->Release();
    pKernel->SetCurrentGame(nullptr);
    pGame->Release();
    pModel->Release();
    pKernel->Shutdown();
    std::error_code oError;
    std::filesystem::remove_all(oFolder, oError);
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
    oMessages.SendAIMessage(oSetup.pObject, "Bench", MessageManager::kTypeObjectEvent);
    oMessages.FlushAIMessages();
  }
  oState.SetItemsProcessed(oState.iterations());
}

void PostThenDeliver(benchmark::State& oState) {
  QueueSetup oSetup;
  MessageManager& oMessages = *oSetup.pGame->GetMessageManager();
  for (auto _ : oState) {
    oSetup.Push();
    oMessages.PostAIMessage(oSetup.pObject, "Bench", MessageManager::kTypeObjectEvent, 0.0f);
    oMessages.UpdateAIPendingMessages(0.03f);
    oMessages.FlushAIMessages();
  }
  oState.SetItemsProcessed(oState.iterations());
}

}  // namespace

BENCHMARK(SendAndDeliver);
BENCHMARK(PostThenDeliver);
