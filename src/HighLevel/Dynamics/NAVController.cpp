#include "HighLevel/Dynamics/NAVController.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

bool NAVController::Load(File& oFile, unsigned char /*iVersion*/) {
  oFile.BeginReadSection();
  oFile.EndReadSection();
  return false;
}

bool NAVController::Save(File& oFile) const {
  oFile.BeginWriteSection();
  oFile.EndWriteSection();
  return true;
}

bool NAVController::Copy(NAVController const* /*pOther*/) { return true; }

}  // namespace Veldra::EngineCore
