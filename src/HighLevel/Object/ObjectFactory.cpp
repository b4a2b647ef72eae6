#include "HighLevel/Object/ObjectFactory.h"

#include "LowLevel/Core/Log.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

ObjectFactory::ObjectFactory() { Platform::DebugOutput::Write("Object Factory created\n"); }

ObjectFactory::~ObjectFactory() { Platform::DebugOutput::Write("Object Factory destroyed\n"); }

void ObjectFactory::DumpContent() const {
  Log::Message(kLogCategoryDebug, "========================");
  Log::Message(kLogCategoryDebug, "Dumping Object Factory :");
  Log::Message(kLogCategoryDebug, "========================");
  Log::MessageF(kLogCategoryDebug, "%d Objects :", int(GetObjectCount()));
  Log::Message(kLogCategoryDebug, "========================");
}

}  // namespace Veldra::EngineCore
