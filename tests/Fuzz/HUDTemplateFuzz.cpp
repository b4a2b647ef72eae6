// Fuzz target of HUD template files (Resources/HUD/Fuzz.hud): what loads is instantiated twice in a
// HUD tree (the second time under the same name), run for a frame and destroyed; then it is saved,
// loaded again and saved to the same bytes. A started kernel in editor mode reads the file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "HighLevel/Hud/HUDTemplate.h"
#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;

void Instantiate(HUDTemplate const* pTemplate) {
  HUDTree* pTree = nullptr;
  if (!NewObject(pTree)) std::abort();
  if (!pTree->InstanciateTemplate(pTemplate, "f") || !pTree->InstanciateTemplate(pTemplate, "f")) std::abort();
  pTree->InstanciateTemplate(pTemplate, "g");
  pTree->RunOneFrame(0.5f);
  pTree->CheckValidity();
  pTree->DestroyTemplateInstance("f");
  pTree->RunOneFrame(0.5f);
  pTree->Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFactory = Veldra::Fuzzing::StartEditorKernel()->GetResourceFactory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput("Resources/HUD/Fuzz.hud", data, size);
  auto* pTemplate = static_cast<HUDTemplate*>(gFactory->GetResource(Resource::kTypeHUDTemplate, String("Fuzz")));
  if (!pTemplate) return 0;
  Instantiate(pTemplate);
  if (!pTemplate->Save()) std::abort();
  std::string const sSaved = Veldra::Fuzzing::ReadFile("Resources/HUD/Fuzz.hud");
  if (!pTemplate->Reload() || !pTemplate->Save() || Veldra::Fuzzing::ReadFile("Resources/HUD/Fuzz.hud") != sSaved) {
    std::abort();
  }
  pTemplate->Release();
  return 0;
}
