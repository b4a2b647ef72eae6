// Fuzz target of the AI model file: any bytes as Resources/AIModels/Fuzz.aim, loaded through a
// resource factory as a game asks for a model. A model that loads is saved and loaded again: what
// the engine writes it must read back, with the same members, and save to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Scripting/Script.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;

struct Members {
  unsigned int iVariables, iFunctions, iStates, iHandlers;
  bool operator==(Members const& o) const {
    return iVariables == o.iVariables && iFunctions == o.iFunctions && iStates == o.iStates && iHandlers == o.iHandlers;
  }
};

Members CountMembers(AIModel const& oModel) {
  return {oModel.GetVariablesCount(), oModel.GetFunctionsCount(), oModel.GetStatesCount(), oModel.GetHandlersCount()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  KernelSettings::SetWorkPath(String((Veldra::Fuzzing::RunFolder() + "/").c_str()));
  static ResourceFactory oFactory;
  Script::RegisterResourceKind(oFactory);
  AIModel::RegisterResourceKind(oFactory);
  KernelSettings::SetResourceFactory(&oFactory);
  gFactory = &oFactory;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput("Resources/AIModels/Fuzz.aim", data, size);
  auto* pModel = static_cast<AIModel*>(gFactory->GetResource(Resource::kTypeAIModel, String("Fuzz")));
  if (!pModel) return 0;
  Members oLoaded = CountMembers(*pModel);
  if (!pModel->Save()) std::abort();
  std::string sSaved = Veldra::Fuzzing::ReadFile("Resources/AIModels/Fuzz.aim");
  if (!pModel->Reload() || !(CountMembers(*pModel) == oLoaded) || !pModel->Save() ||
      Veldra::Fuzzing::ReadFile("Resources/AIModels/Fuzz.aim") != sSaved) {
    std::abort();
  }
  pModel->Release();
  return 0;
}
