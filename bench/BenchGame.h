#pragma once
// What a benchmark needs to run a game: a fresh folder that becomes the kernel's work path (removed
// with everything in it at the end), a game file in it written by the engine's own saver, so that
// the game factory loads a real game, and the script packages' bindings by name.

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Scripting/ScriptAPIFunction.h"
#include "HighLevel/Scripting/ScriptAPIPackage.h"
#include "Kernel/Kernel.h"

namespace Veldra::Bench {

class BenchFolder {
public:
  BenchFolder() {
    char const* pBase = getenv("TMPDIR");
    std::string sPattern = std::string(pBase && *pBase ? pBase : "/tmp") + "/vox-bench-XXXXXX";
    if (mkdtemp(sPattern.data())) sRoot = sPattern;
  }
  ~BenchFolder() {
    if (sRoot.empty()) return;
    std::error_code oError;
    std::filesystem::remove_all(sRoot, oError);
  }
  BenchFolder(BenchFolder const&) = delete;
  BenchFolder& operator=(BenchFolder const&) = delete;

  bool IsValid() const { return !sRoot.empty(); }
  std::string const& Root() const { return sRoot; }
  // The kernel's work path, with its closing slash.
  std::string WorkPath() const { return sRoot + "/"; }

private:
  std::string sRoot;
};

// Saves a new game of that name in the kernel's work path and answers it loaded through the kernel's
// game factory (the caller's reference); null when either step fails.
inline EngineCore::Game* LoadSavedGame(char const* pName) {
  using namespace EngineCore;
  Kernel* pKernel = Kernel::GetInstance();
  std::error_code oError;
  std::filesystem::create_directories(
      std::string(pKernel->GetWorkPath().GetBuffer()) + pKernel->GetGameFactory()->GetRootDirectory().GetBuffer(), oError);
  Game* pNew = nullptr;
  if (!NewObject(pNew)) return nullptr;
  pNew->SetName(pName);
  bool bSaved = pNew->Save();
  pNew->Release();
  return bSaved ? pKernel->GetGameFactory()->GetGame(pName) : nullptr;
}

// The package's binding of that name; null when it has none.
inline EngineCore::ScriptAPIFunction::Binding FindBinding(EngineCore::ScriptAPIPackage const& oPackage,
                                                         char const* pName) {
  for (unsigned int i = 0; i < oPackage.GetFunctionCount(); ++i) {
    if (std::strcmp(oPackage.GetFunctionAt(i)->pName, pName) == 0) return oPackage.GetFunctionAt(i)->pFunction;
  }
  return nullptr;
}

}  // namespace Veldra::Bench
