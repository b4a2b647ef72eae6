// Fuzz target of the scene file: any bytes as Scenes/Fuzz.scn, preloaded (its list of referenced
// resources read and fetched step by step), then loaded by a scene of a started kernel, which reads
// every section: the render settings, the objects, the camera, the tags and the managers' data. A
// scene that loads is saved; the saved file must load and save to the same bytes.
//
// The run holds the largest decoded size to 16 MiB. The player's own bound lets a scene have an ocean
// of 1024 x 1024 vertices (about 80 MB), which is the game's to ask but takes seconds to build under
// the sanitizers' instrumentation, twice an input; at 16 MiB an ocean of 256 is made and a larger one
// takes the refusal, which is what a fuzz input should reach.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/String.h"

using namespace Veldra::EngineCore;

namespace {

constexpr unsigned int kMaxPreloadSteps = 64;
constexpr unsigned int kLargestDecodedSize = 16u << 20;

// What Scene::Save writes, through the scene's own writer, into a file that starts small and grows
// as it is written: the editor's save reserves 64 MiB up front, and under AddressSanitizer every
// block above 128 KiB is mapped and unmapped on its own, which for 64 MiB costs about a third of a
// second and held the target to about one input a second.
constexpr unsigned int kSaveReserve = 64u * 1024u;

bool SaveScene(Scene& oScene, std::string const& sPath) {
  if (!oScene.CheckIntegrity(true)) return false;
  File oFile;
  if (!oFile.OpenForSave(String(sPath.c_str()), true, kSaveReserve)) return false;
  oFile << String(Scene::kFileTag) << Scene::kFileVersion;
  oScene.Save(oFile);
  return oFile.Close();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Veldra::Fuzzing::StartEditorKernel();
  KernelSettings::SetLargestDecodedSize(kLargestDecodedSize);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::string const sPath = Veldra::Fuzzing::WriteInput("Scenes/Fuzz.scn", data, size);
  SceneFactory* pFactory = Kernel::GetInstance()->GetSceneFactory();
  if (Scene* pScene = pFactory->GetScene(String("Fuzz"))) {
    if (pScene->StartPreloading()) {
      for (unsigned int i = 0; i < kMaxPreloadSteps && pScene->IsPreloading(); ++i) pScene->StepPreloading();
      pScene->StopPreloading();
    }
    pScene->Release();
  }
  // Last, as it writes over the input: a scene that loads is saved, and what it saved must load into
  // a scene that saves the same bytes again.
  std::string sSaved;
  for (int iPass = 0; iPass < 2; ++iPass) {
    Scene* pScene = pFactory->GetScene(String("Fuzz"));
    if (!pScene) return 0;
    bool const bLoaded = pScene->Load() && SaveScene(*pScene, sPath);
    pScene->Release();
    if (!bLoaded) {
      if (iPass == 1) std::abort();
      return 0;
    }
    std::string sBytes = Veldra::Fuzzing::ReadFile("Scenes/Fuzz.scn");
    if (iPass == 1 && sBytes != sSaved) std::abort();
    sSaved = sBytes;
  }
  return 0;
}
