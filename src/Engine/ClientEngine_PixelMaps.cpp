// The pixel maps a host reaches directly. A handle is the map itself, but the engine answers only
// for handles it gave and still holds: a stale, foreign or forged pointer is never dereferenced.

#include "Engine/ClientEngine.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::ClientCore {

using EngineCore::GFXPixelMap;
using EngineCore::Resource;

GFXPixelMap* ClientEngine::AcquirePixelMapHandle(char const* pName) {
  if (!pName || !pKernel || !pKernel->IsInitialized()) return nullptr;
  EngineCore::ResourceFactory* pFactory = pKernel->GetResourceFactory();
  EngineCore::String const sName(pName);
  if (!pFactory || sName.IsEmpty() || !pFactory->SearchResource(Resource::kTypePixelMap, sName)) return nullptr;
  auto* pMap = static_cast<GFXPixelMap*>(pFactory->GetResource(Resource::kTypePixelMap, sName));
  if (!pMap) return nullptr;
  // One reference per map, however often the host asks for it.
  if (aPixelMapHandles.Contains(pMap)) {
    pMap->Release();
    return pMap;
  }
  if (aPixelMapHandles.Add(pMap) == EngineCore::Array<GFXPixelMap*>::kInvalidIndex) {
    pMap->Release();
    return nullptr;
  }
  return pMap;
}

GFXPixelMap* ClientEngine::FindPixelMapHandle(void const* pHandle) const {
  if (!pHandle) return nullptr;
  for (unsigned int i = 0; i < aPixelMapHandles.GetCount(); ++i) {
    if (aPixelMapHandles[i] == pHandle) return aPixelMapHandles[i];
  }
  return nullptr;
}

void ClientEngine::ReleasePixelMapHandles() {
  for (unsigned int i = 0; i < aPixelMapHandles.GetCount(); ++i) {
    if (aPixelMapHandles[i]->IsLocked()) aPixelMapHandles[i]->Unlock();
    aPixelMapHandles[i]->Release();
  }
  aPixelMapHandles.RemoveAll();
}

}  // namespace Veldra::ClientCore
