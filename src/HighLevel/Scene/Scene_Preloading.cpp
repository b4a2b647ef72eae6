// Preloading: the game fetches the resources a scene's file refers to over several frames before it
// loads the scene, one reference a step. A reference whose kind has one file extension waits until
// the file manager has read its file on the worker thread; the others are fetched at once. The
// scene holds what it fetched until loading ends the preloading, so that the scene's own loaders
// find them ready.
//
// Resources are fetched under the scene's pack prefix followed by the stored name: that is the name
// the scene's loaders ask for, so the held resource is the one they find.

#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileManager.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

bool Scene::StartPreloading() {
  if (IsLoaded()) return false;
  File oFile;
  unsigned char iVersion = 0;
  if (!OpenForLoadAndCheckHeader(oFile, iVersion)) return false;
  aPreloadList.RemoveAll(true);
  if (iVersion > 23) {
    LoadReferencedResources(oFile);
    aPreloaded.Reserve(aPreloadList.GetCount());
  }
  oFile.Close();
  return true;
}

float Scene::StepPreloading() {
  if (aPreloadList.GetCount() == 0) return GetPreloadingStatus();
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel->GetResourceFactory();
  FileManager* pFileManager = pKernel->GetFileManager();
  unsigned int const iLast = aPreloadList.GetCount() - 1;
  ResourceRef const oRef = aPreloadList[iLast];
  pKernel->PushPackName(ExtractPackName(false));
  bool bReady = true;
  if (pFactory && pFileManager && pFactory->GetExtensionCount(oRef.GetType()) == 1) {
    String const sPath = pKernel->GetWorkPath() + pKernel->GetPackName() + pFactory->GetRootDirectory() +
                         pFactory->GetDirectory(oRef.GetType()) + oRef.GetName() + "." +
                         pFactory->GetExtension(oRef.GetType(), 0);
    if (pFileManager->IsFilePreloading(sPath)) {
      bReady = false;
    } else if (!pFileManager->GetPreloadedFile(sPath)) {
      // A file the manager cannot queue is fetched at once rather than waited for forever.
      bReady = !pFileManager->PreloadFile(sPath);
    }
  }
  if (bReady) {
    Resource* pResource =
        pFactory ? pFactory->GetResource(Resource::Type(oRef.GetType()), pKernel->GetPackName() + oRef.GetName())
                 : nullptr;
    if (pResource && aPreloaded.Add(pResource) == Array<Resource*>::kInvalidIndex) pResource->Release();
    aPreloadList.RemoveAt(iLast);
  }
  pKernel->PopPackName();
  return GetPreloadingStatus();
}

void Scene::StopPreloading() {
  for (unsigned int i = 0; i < aPreloaded.GetCount(); ++i) aPreloaded[i]->Release();
  aPreloaded.RemoveAll(true);
  aPreloadList.RemoveAll(true);
}

float Scene::GetPreloadingStatus() const {
  if (IsLoaded() || aPreloadList.GetCount() == 0) return 1.0f;
  float const fHeld = static_cast<float>(aPreloaded.GetCount());
  float const fStatus = fHeld / (fHeld + static_cast<float>(aPreloadList.GetCount()));
  return fStatus < 0.99f ? fStatus : 0.99f;
}

}  // namespace Veldra::EngineCore
