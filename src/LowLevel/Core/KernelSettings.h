#pragma once
// The few kernel fields that the file layer, the resources and the AI values read: the work paths
// that file names are resolved against, the mode (editor or player), the file manager, the resource
// factory, the will-shut-down flag and the current game's object look-up. The kernel owns them and
// keeps them set here (Kernel::Init, Kernel::SetWorkPath, Kernel::Shutdown...); tests of the layers
// below the kernel set them directly. Set them before the file worker starts: they are read without
// a lock.

#include <atomic>

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class AIModel;
class FileManager;
class Object;
class ResourceFactory;

class KernelSettings {
public:
  enum Mode : int { kModeEditor = 0, kModePlayer = 1 };

  // The folder, ending with "/", that file names are resolved against; empty at start. The packs are
  // given the same path.
  static String const& GetWorkPath();
  static void SetWorkPath(String const& sPath);
  // kModePlayer at start.
  static int GetMode() { return iMode; }
  static void SetMode(int iNewMode) { iMode = iNewMode; }
  // The one file manager, or null; not owned here.
  static FileManager* GetFileManager() { return pFileManager; }
  static void SetFileManager(FileManager* pManager) { pFileManager = pManager; }

  // A second folder, ending with "/", where a resource file is looked for first; empty at start.
  static String const& GetAlternativeWorkPath();
  static void SetAlternativeWorkPath(String const& sPath);
  static bool HasAlternativeWorkPath() { return !GetAlternativeWorkPath().IsEmpty(); }
  // The kernel's resource factory, or null; not owned here. A factory that is destroyed while it is
  // the kernel's takes itself out.
  static ResourceFactory* GetResourceFactory() { return pResourceFactory; }
  static void SetResourceFactory(ResourceFactory* pFactory) { pResourceFactory = pFactory; }
  // Set when the host announces the shut-down; new resource loads are refused from then on.
  static bool WillShutdown() { return bWillShutdown; }
  static void SetWillShutdown(bool bSet) { bWillShutdown = bSet; }

  // The most bytes one pack entry may take once unpacked, one picture once decoded, and anything
  // else sized by a number a file declares rather than by the bytes it holds (an ocean's grid, a
  // movie's pictures, a render map, the channels of a sound bank's identifiers): the readers refuse
  // larger ones before they allocate anything for them. The player sets it to its largest
  // download (MaxDownloadSize=, whose default this is too); a pack or a picture brings far fewer
  // bytes than it may declare. Any thread may read it at any time.
  static constexpr unsigned int kDefaultLargestDecodedSize = 256u << 20;
  static unsigned int GetLargestDecodedSize() { return iLargestDecodedSize.load(std::memory_order_relaxed); }
  static void SetLargestDecodedSize(unsigned int iBytes) {
    iLargestDecodedSize.store(iBytes, std::memory_order_relaxed);
  }
  // Whether iBytes, what a file's sizes or counts make something take, are within the largest
  // decoded size. Otherwise warns "%s too large (%llu bytes, more than the %u allowed) : '%s'" (pWhat,
  // then pName, empty when null) in iLogCategory and answers false: the caller then makes nothing.
  static bool IsDecodedSizeAllowed(unsigned long long iBytes, int iLogCategory, char const* pWhat, char const* pName);

  // What the AI values ask of the current game and of its objects, installed by the game runtime
  // when it exists. With no functions installed no game is current: every look-up finds nothing.
  struct ObjectAccess {
    // The current game's object of that ID (and, for an ID without bit 31, that scene), or null.
    Object* (*pFindObject)(unsigned int iObjectID, unsigned int iSceneID);
    // The object's own ID.
    unsigned int (*pGetObjectID)(Object const* pObject);
    // The ID of the object's scene; false when the object is in no scene.
    bool (*pGetObjectSceneID)(Object const* pObject, unsigned int& iSceneID);
  };
  static ObjectAccess const& GetObjectAccess() { return oObjectAccess; }
  static void SetObjectAccess(ObjectAccess const& oAccess) { oObjectAccess = oAccess; }

  // What a reloading AI model asks of the game runtime, installed by it when it exists: the first
  // game's AI stack forgets the model, so that its script table is built again on next use. Null
  // while no game exists.
  using AIModelUnregisterFunction = void (*)(AIModel* pModel);
  static AIModelUnregisterFunction GetAIModelUnregisterFunction() { return pAIModelUnregister; }
  static void SetAIModelUnregisterFunction(AIModelUnregisterFunction pFunction) { pAIModelUnregister = pFunction; }

private:
  static String& WorkPath();
  static String& AlternativeWorkPath();

  static int iMode;
  static FileManager* pFileManager;
  static ResourceFactory* pResourceFactory;
  static bool bWillShutdown;
  static ObjectAccess oObjectAccess;
  static AIModelUnregisterFunction pAIModelUnregister;
  static inline std::atomic<unsigned int> iLargestDecodedSize{kDefaultLargestDecodedSize};
};

}  // namespace Veldra::EngineCore
