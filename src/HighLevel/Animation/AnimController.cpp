#include "HighLevel/Animation/AnimController.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

bool AnimController::Load(File& oFile, unsigned char /*iVersion*/) {
  oFile.BeginReadSection();
  oFile.EndReadSection();
  return false;
}

bool AnimController::Save(File& oFile) const {
  oFile.BeginWriteSection();
  oFile.EndWriteSection();
  return true;
}

bool AnimController::Copy(AnimController const* /*pOther*/) { return true; }

}  // namespace Veldra::EngineCore
