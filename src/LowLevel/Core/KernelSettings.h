#pragma once
// The few kernel fields that the file layer reads: the work path that file names are resolved
// against, the mode (editor or player) and the file manager. The kernel will own them; until it
// exists the host (and the tests) set them here. Set them before the file worker starts: they are
// read without a lock.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class FileManager;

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

private:
  static String& WorkPath();

  static int iMode;
  static FileManager* pFileManager;
};

}  // namespace Veldra::EngineCore
