/*
 * Defines the hash table package's static object, which its class only declares.
 */
#include "HighLevel/Scripting/AIScriptAPI_HashTable.h"

namespace Veldra::EngineCore {

AIScriptAPI_HashTable AIScriptAPI_HashTable::oThePackage;

}  // namespace Veldra::EngineCore
