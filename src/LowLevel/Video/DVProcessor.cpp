#include "LowLevel/Video/DVProcessor.h"

namespace Veldra::EngineCore {

DVProcessor::DVProcessor() : bInitialized(false) {}

DVProcessor::~DVProcessor() { Shutdown(); }

bool DVProcessor::Shutdown() {
  bInitialized = false;
  return true;
}

}  // namespace Veldra::EngineCore
