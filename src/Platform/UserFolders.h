#pragma once
// The folders of the user the engine runs for: the home folder, the user's data folder of the XDG
// base directories, and the documents and pictures folders the desktop names in the XDG user-dirs
// file ($XDG_CONFIG_HOME/user-dirs.dirs, by default ~/.config/user-dirs.dirs). Paths use '/' and
// carry no trailing slash; nothing is created.

#include <string>

namespace Veldra::Platform {

class UserFolders {
public:
  // $HOME; false (empty) when it is not set.
  static bool GetHome(std::string& oPath);
  // Where the user's application data lives: $XDG_DATA_HOME when it is an absolute path, else
  // $HOME/.local/share (the XDG base directory rules ignore a relative value). False (empty) when
  // neither gives an absolute path.
  static bool GetDataHome(std::string& oPath);
  // As the desktop's xdg-user-dir tool answers them: the user-dirs file's XDG_DOCUMENTS_DIR or
  // XDG_PICTURES_DIR, else the environment variable of that name, else the home folder. False (path
  // untouched) when none of them gives an absolute path.
  static bool GetDocuments(std::string& oPath);
  static bool GetPictures(std::string& oPath);

private:
  static bool GetUserDir(char const* pName, std::string& oPath);
};

}  // namespace Veldra::Platform
