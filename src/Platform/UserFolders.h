#pragma once
// The folders of the user the engine runs for: the home folder, and the documents and pictures
// folders the desktop names in the XDG user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, by default
// ~/.config/user-dirs.dirs). Paths use '/' and carry no trailing slash; nothing is created.

#include "LowLevel/Core/String.h"

namespace Veldra::Platform {

class UserFolders {
public:
  // $HOME; false (empty) when it is not set.
  static bool GetHome(EngineCore::String& oPath);
  // As the desktop's xdg-user-dir tool answers them: the user-dirs file's XDG_DOCUMENTS_DIR or
  // XDG_PICTURES_DIR, else the environment variable of that name, else the home folder. False (path
  // untouched) when none of them gives an absolute path.
  static bool GetDocuments(EngineCore::String& oPath);
  static bool GetPictures(EngineCore::String& oPath);

private:
  static bool GetUserDir(char const* pName, EngineCore::String& oPath);
};

}  // namespace Veldra::Platform
