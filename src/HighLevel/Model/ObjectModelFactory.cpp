#include "HighLevel/Model/ObjectModelFactory.h"

#include "LowLevel/Core/Log.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

ObjectModelFactory::ObjectModelFactory() : sRootDirectory(kDefaultRootDirectory) {
  Platform::DebugOutput::Write("Object Model Factory created\n");
}

ObjectModelFactory::~ObjectModelFactory() { Platform::DebugOutput::Write("Object Model Factory destroyed\n"); }

void ObjectModelFactory::DumpContent() const {
  Log::Message(kLogCategoryNone, "==============================");
  Log::Message(kLogCategoryNone, "Dumping Object Model Factory :");
  Log::Message(kLogCategoryNone, "==============================");
  Log::Message(kLogCategoryNone, "==============================");
}

}  // namespace Veldra::EngineCore
