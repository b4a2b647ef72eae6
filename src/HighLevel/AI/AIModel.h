#pragma once
// An AI model resource (kind 8), as far as the kernel holds one today: the model of the last script
// error, kept by a counted reference. The AI subsystem gives it its content and its creation.

#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class AIModel : public Resource {
protected:
  AIModel() : Resource(kTypeAIModel) {}
};

}  // namespace Veldra::EngineCore
