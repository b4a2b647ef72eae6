// AI messages through a game's queue: pushing a handler name and two arguments, queueing the record
// and delivering it to an object's AI instance whose handler does nothing (the receiver's lookup,
// the arguments' conversion and the call into the script state). A second case posts the same
// message with a delay and moves it through the delayed queue first. The queues keep their room
// between passes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "BenchGame.h"

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIHandler.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/AI/AIStack.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scripting/AI/AIScriptAPI_AI.h"
#include "HighLevel/Scripting/Script.h"
#include "HighLevel/Scripting/ScriptAPI.h"
#include "Kernel/Kernel.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "Support/SceneFiles.h"

using namespace Veldra::EngineCore;

namespace {

// A current game of a running kernel whose loaded scene holds object 7, whose AI controller has an
// instance of Bench. The game and the scene's files lie in a folder of their own, removed at the end.
// Each step is checked: a benchmark whose set-up failed is skipped with the step that failed.
struct QueueSetup {
  Veldra::Bench::BenchFolder oFolder;
  ScriptAPI oAPI;
  bool bKernel = false;
  Game* pGame = nullptr;
  AIModel* pModel = nullptr;
  Object* pObject = nullptr;
  char const* pFailure = nullptr;

  QueueSetup() { pFailure = Build(); }

  char const* Build() {
    if (!oFolder.IsValid()) return "no work folder";
    std::filesystem::create_directories(oFolder.Root() + "/Scenes");
    std::ofstream(oFolder.Root() + "/Scenes/Bench.scn", std::ios::binary) << SceneFiles::EmptyScene();
    Kernel* pKernel = Kernel::GetInstance();
    if (!(bKernel = pKernel->Init(Kernel::kModePlayer))) return "the kernel did not start";
    pKernel->SetWorkPath(oFolder.WorkPath().c_str());
    oAPI.RegisterPackage(&AIScriptAPI_AI::oThePackage);
    if (!(pGame = Veldra::Bench::LoadSavedGame("Bench"))) return "the saved game did not load";
    pGame->GetAIStack()->LoadScriptAPI(&oAPI);
    pKernel->SetCurrentGame(pGame);
    pModel = static_cast<AIModel*>(
        pKernel->GetResourceFactory()->CreatePersistantResource(Resource::kTypeAIModel, "Bench"));
    if (!pModel) return "no AI model";
    // The handler's script is made by the model (its save fails quietly: there is no resources folder).
    pModel->AddHandler("onEvent", "", true, "", "");
    AIHandler* pHandler = pModel->GetHandler(String("onEvent"));
    if (!pHandler || !pHandler->GetScript()) return "no handler";
    pHandler->GetScript()->SetText("function Bench.onEvent(a, b) end");
    pGame->AddReferencedScene("Bench", 0);
    Scene* pScene = pGame->GetReferencedScene(String("Bench"));
    if (!pScene || !pScene->Load()) return "the scene did not load";
    if (!(pObject = pKernel->GetObjectFactory()->CreateObject(0u, 7))) return "no object";
    pObject->SetActive(true);
    pObject->CreateAIController();
    pScene->RestoreObject(pObject);
    if (!pObject->GetAIController() || !pObject->GetAIController()->AddAIInstance(pModel)) return "no AI instance";
    return nullptr;
  }
  ~QueueSetup() {
    Kernel* pKernel = Kernel::GetInstance();
    if (pObject) pObject->Release();
    pKernel->SetCurrentGame(nullptr);
    if (pGame) pGame->Release();
    if (pModel) pModel->Release();
    if (bKernel) pKernel->Shutdown();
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
  if (oSetup.pFailure) {
    oState.SkipWithError(oSetup.pFailure);
    return;
  }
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
  if (oSetup.pFailure) {
    oState.SkipWithError(oSetup.pFailure);
    return;
  }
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
