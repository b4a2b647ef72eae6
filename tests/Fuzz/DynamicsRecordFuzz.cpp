// Fuzz target of the dynamics controller's record: the first byte is the object record's version, the
// rest the controller's section. Whatever loads must save, load again and save the same bytes; its
// body is then made in a world and stepped, so that no value a record can hold reaches the physics
// library as one it stops the program on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "External/Ode/ODELibrary.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "LowLevel/Core/File.h"

using namespace Veldra::EngineCore;

namespace {

void Save(DYNController const& o, File& oFile) {
  if (!o.Save(oFile)) std::abort();
  oFile.Goto(0);
}

bool SameBytes(File const& a, File const& b) {
  return a.GetLength() == b.GetLength() &&
         (a.GetLength() == 0 || std::memcmp(a.GetStream().GetDataAt(0), b.GetStream().GetDataAt(0), a.GetLength()) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  static bool bLibrary = ODELibrary::Init();
  if (!bLibrary) std::abort();
  File oFile;
  if (size > 1 && !oFile.GetStream().AddData(static_cast<unsigned int>(size - 1), data + 1)) std::abort();
  oFile.Goto(0);

  DYNController oLoaded;
  if (!oLoaded.Load(oFile, data[0])) std::abort();
  File oSaved, oResaved;
  Save(oLoaded, oSaved);
  DYNController oAgain;
  if (!oAgain.Load(oSaved, 42)) std::abort();
  Save(oAgain, oResaved);
  oSaved.Goto(0);
  if (!SameBytes(oSaved, oResaved)) std::abort();

  // Made and stepped with every switch on.
  SceneDynamicsManager oWorld;
  if (oWorld.GetODEWorld()) {
    oLoaded.EnableDynamics(true);
    oLoaded.EnableCollisions(true);
    oLoaded.EnableGuardBox(true);
    oLoaded.CreateODEBody(oWorld.GetODEWorld(), oWorld.GetODESpace());
    oLoaded.UpdateBeforeODE();
    oLoaded.AddPonctualForce(Vector3(1.0f, 2.0f, 3.0f));
    oLoaded.StepBeforeODE(SceneDynamicsManager::kDefaultTimeStep);
    oLoaded.StepAfterODE(SceneDynamicsManager::kDefaultTimeStep);
    oLoaded.UpdateAfterODE(0.5f);
    oLoaded.DestroyBody();
  }
  return 0;
}
