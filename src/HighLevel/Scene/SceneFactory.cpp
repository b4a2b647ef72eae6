#include "HighLevel/Scene/SceneFactory.h"

#include "LowLevel/Core/Log.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

SceneFactory::SceneFactory() : sRootDirectory(kDefaultRootDirectory) {
  Platform::DebugOutput::Write("Scene Factory created\n");
}

SceneFactory::~SceneFactory() { Platform::DebugOutput::Write("Scene Factory destroyed\n"); }

void SceneFactory::DumpContent() const {
  Log::Message(kLogCategoryNone, "========================");
  Log::Message(kLogCategoryNone, "Dumping Scene Factory :");
  Log::Message(kLogCategoryNone, "========================");
  Log::MessageF(kLogCategoryNone, "Scenes (%d) :", int(GetSceneCount()));
  Log::Message(kLogCategoryNone, "========================");
}

}  // namespace Veldra::EngineCore
