/*
 * Recognises, lists and normalises folder paths, so that folders can be matched by their canonical
 * spelling. List keeps the directory entries whose names pass IsGameFolderName, while SplitPath
 * passes a path's folder part through Canonical. The functions share no state and hand results
 * back by return value or output parameter.
 */
#include "Cache/GameFolders.h"

#include <string>
#include <vector>

#include "LowLevel/Core/StdString.h"
#include "Platform/FileSystem.h"

namespace Veldra::ClientCore::GameFolders {

using EngineCore::String;

bool IsGameFolderName(String const& sName) {
  if (sName.GetLength() != 8) return false;
  for (unsigned int i = 0; i < 8; ++i) {
    char const c = sName[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// Appends to aFolders without clearing it, so the caller can gather several folders in one array.
void List(String const& sGamesFolder, EngineCore::Array<String>& aFolders) {
  if (sGamesFolder.IsEmpty()) return;
  String sBase = sGamesFolder;
  if (sBase[sBase.GetLength() - 1] != '/') sBase += '/';
  std::vector<Platform::FileSystem::Entry> aEntries;
  if (!Platform::FileSystem::ListDirectory(sBase.GetBuffer(), aEntries)) return;
  for (Platform::FileSystem::Entry const& oEntry : aEntries) {
    // A link could make one game's folder count as another's too.
    if (!oEntry.bDirectory || oEntry.bLink) continue;
    String const sName(oEntry.sName.c_str());
    if (IsGameFolderName(sName)) aFolders.Add(sBase + sName + "/");
  }
}

String Canonical(String const& sFolder) {
  String sCanonical = EngineCore::FromStdString(Platform::FileSystem::GetCanonicalPath(sFolder.GetBuffer()));
  if (!sCanonical.IsEmpty()) return sCanonical;
  sCanonical = sFolder;
  // Stopping at length 1 keeps the root: "/" stays "/", while "a//" becomes "a".
  while (sCanonical.GetLength() > 1 && sCanonical[sCanonical.GetLength() - 1] == '/') {
    sCanonical = sCanonical.Left(sCanonical.GetLength() - 1);
  }
  return sCanonical;
}

void SplitPath(String const& sPath, String& sCanonicalFolder, String& sName) {
  int const iSlash = sPath.FindLast("/");
  if (iSlash < 0) {
    sCanonicalFolder = Canonical(String("."));
    sName = sPath;
    return;
  }
  // A slash at index 0 would leave an empty folder, so "/x" gives "/" and "x".
  sCanonicalFolder = Canonical(iSlash == 0 ? String("/") : sPath.Left(unsigned(iSlash)));
  sName = sPath.Mid(unsigned(iSlash) + 1, String::kToEnd);
}

}  // namespace Veldra::ClientCore::GameFolders
