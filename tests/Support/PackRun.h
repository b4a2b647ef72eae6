#pragma once
// The two steps of the tests that play a pack as a player would: vox-pack builds the temporary
// folder's "src" into a pack, and a started kernel opens it on an empty work folder, "run", so that
// everything it reads comes from the pack. Needs VOX_PACK_PATH, which the test programs that build
// packs define.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/PakFile.h"
#include "Support/TempFolder.h"

namespace Veldra::Testing {

inline ::testing::AssertionResult BuildPack(TempFolder const& oTemp, std::string const& sPack) {
  std::string const sBuild = "'" VOX_PACK_PATH "' build '" + oTemp.Path("src") + "' '" + oTemp.Path(sPack) + "' > '" +
                             oTemp.Path("pack.out") + "' 2>&1";
  int const iStatus = std::system(sBuild.c_str());
  if (WIFEXITED(iStatus) && WEXITSTATUS(iStatus) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << oTemp.Read("pack.out");
}

// With pGameName (holding the folder the game is looked for in) the pack's game is found and its
// name given back.
inline ::testing::AssertionResult OpenPack(EngineCore::Kernel& oKernel, TempFolder const& oTemp, std::string const& sPack,
                                           EngineCore::String* pGameName = nullptr) {
  using namespace EngineCore;
  oTemp.MakeFolder("run");
  std::string const sWork = oTemp.Path("run");
  oKernel.SetWorkPath((sWork + "/").c_str());
  PakFile* pPack = nullptr;
  if (!NewObject(pPack)) return ::testing::AssertionFailure() << "no memory for the pack";
  if (!pPack->LoadPakFile(oTemp.Path(sPack).c_str(), pGameName, pGameName ? "gam" : "", 0, nullptr)) {
    DeleteObject(pPack);
    return ::testing::AssertionFailure() << "the pack " << sPack << " does not load";
  }
  pPack->SetUsePakSystem(true);
  pPack->SetFriendlyName(sWork.c_str());
  if (!oKernel.GetFileManager()->AddPakFile(pPack)) return ::testing::AssertionFailure() << "the file manager refuses the pack";
  return ::testing::AssertionSuccess();
}

}  // namespace Veldra::Testing
