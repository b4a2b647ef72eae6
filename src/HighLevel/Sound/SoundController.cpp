#include "HighLevel/Sound/SoundController.h"

#include "LowLevel/Core/File.h"

namespace Veldra::EngineCore {

bool SoundController::Load(File& oFile, unsigned char /*iVersion*/) {
  oFile.BeginReadSection();
  oFile.EndReadSection();
  return false;
}

bool SoundController::Save(File& oFile) const {
  oFile.BeginWriteSection();
  oFile.EndWriteSection();
  return true;
}

bool SoundController::Copy(SoundController const* /*pOther*/) { return true; }

}  // namespace Veldra::EngineCore
