// A host's frame against the kernel's: VoxClient_RunOneFrame (cursor, network, file manager, the
// loading state machine, the game manager and one kernel frame) against Kernel::RunOneFrame alone,
// on the same running game drawn into the same 320 by 240 window. The goal is a client frame at
// 0.9 of the kernel frame's speed or better: a "time engine/baseline" of 1.11 or below.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchGame.h"
#include "Engine/ClientEngine.h"
#include "Engine/VoxClient.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/PakFile.h"
#include "SideBySide.h"
#include "Support/GameFiles.h"

namespace {

using namespace Veldra;

// A pack holding the smallest game, built by the engine's pack builder.
bool BuildDemoPack(std::string const& sFolder) {
  EngineCore::PakFile oBuilder;
  std::string const sGame = EngineCore::GameFiles::EmptyGame();
  EngineCore::Buffer oData;
  oData.AddData(static_cast<unsigned int>(sGame.size()), sGame.data());
  if (!oBuilder.AddFile(EngineCore::String("Games/Demo.gam"), oData, false)) return false;
  oBuilder.SetPakFileName(EngineCore::String("Demo"));
  return oBuilder.BuildPakFile(EngineCore::String(), EngineCore::String(sFolder.c_str()), false, false);
}

void BM_ClientFrameAgainstKernelFrame(benchmark::State& oState) {
  Bench::BenchFolder oFolder;
  std::string const sRoot = oFolder.WorkPath() + "root/";
  if (!oFolder.IsValid() || !VoxClient_Init(sRoot.c_str())) {
    oState.SkipWithError("the engine does not start");
    VoxClient_Shutdown();
    return;
  }
  VoxClient_SetGraphicContainer(nullptr, 0, 0, 320, 240);
  VoxClient_SetInputContainer(nullptr, 0, 0, 320, 240);
  VoxClient_SetFullscreen(false);
  VoxClient_SetClientType(VOXCLIENT_TYPE_PLAYER);
  std::string const sPack = oFolder.Root() + "/Demo.zpa";
  if (!BuildDemoPack(oFolder.Root())) {
    oState.SkipWithError("the pack cannot be built");
    VoxClient_Shutdown();
    return;
  }
  VoxClient_LoadPack(nullptr, sPack.c_str(), nullptr);
  for (int i = 0; i < 3 && ClientCore::ClientEngine::GetInstance()->GetState() != ClientCore::ClientEngine::kStateRunGame; ++i) {
    VoxClient_RunOneFrame();
  }
  if (ClientCore::ClientEngine::GetInstance()->GetState() != ClientCore::ClientEngine::kStateRunGame) {
    oState.SkipWithError("the game does not run");
    VoxClient_Shutdown();
    return;
  }
  EngineCore::Kernel* pKernel = EngineCore::Kernel::GetInstance();
  constexpr int kFrames = 20;
  Bench::SideBySide(
      oState,
      [] {
        bool bRan = true;
        for (int i = 0; i < kFrames; ++i) bRan = VoxClient_RunOneFrame() && bRan;
        return bRan;
      },
      [pKernel] {
        bool bRan = true;
        for (int i = 0; i < kFrames; ++i) bRan = pKernel->RunOneFrame() && bRan;
        return bRan;
      });
  oState.SetItemsProcessed(oState.iterations() * kFrames);
  VoxClient_Shutdown();
}
BENCHMARK(BM_ClientFrameAgainstKernelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
