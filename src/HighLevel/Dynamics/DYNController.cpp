#include "HighLevel/Dynamics/DYNController.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

bool DYNController::Load(File& oFile, unsigned char /*iVersion*/) {
  oFile.BeginReadSection();
  oFile.EndReadSection();
  return false;
}

bool DYNController::Save(File& oFile) const {
  oFile.BeginWriteSection();
  oFile.EndWriteSection();
  return true;
}

bool DYNController::Copy(DYNController const* /*pOther*/) { return true; }

}  // namespace Veldra::EngineCore
