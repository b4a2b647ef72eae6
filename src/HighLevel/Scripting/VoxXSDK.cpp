// The process-wide table of the plug-ins linked into the executable. Filled before the games run,
// from the main thread.

#include "VoxX/VoxXSDK.h"

namespace VoxX {

namespace {

unsigned int sStaticPluginCount = 0;
Plugin* sStaticPlugins[kMaxStaticallyLinkedNativePlugins] = {};
char const* sStaticPluginIdentifiers[kMaxStaticallyLinkedNativePlugins] = {};

}  // namespace

bool AddStaticallyLinkedNativePlugin(Plugin* pPlugin, char const* pIdentifier) {
  if (sStaticPluginCount >= kMaxStaticallyLinkedNativePlugins) return false;
  sStaticPlugins[sStaticPluginCount] = pPlugin;
  sStaticPluginIdentifiers[sStaticPluginCount] = pIdentifier;
  ++sStaticPluginCount;
  return true;
}

unsigned int GetStaticallyLinkedNativePluginCount() { return sStaticPluginCount; }

Plugin* GetStaticallyLinkedNativePluginAt(unsigned int iIndex) {
  return iIndex < sStaticPluginCount ? sStaticPlugins[iIndex] : nullptr;
}

char const* GetStaticallyLinkedNativePluginIdentifierAt(unsigned int iIndex) {
  return iIndex < sStaticPluginCount ? sStaticPluginIdentifiers[iIndex] : nullptr;
}

}  // namespace VoxX
