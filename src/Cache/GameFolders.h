#pragma once
// The player's data on the disk, as the bounds on it measure it: one work folder per game in the
// games' folder (the client's application base), named "%.8x" after the game's key, holding the
// game's download cache ("Cache"), its saves ("Saves") and its native plug-ins ("Plugins"); and the
// player's own folder (settings, log), with the cache of the packs fetched before any game.
//
// Folders are compared by their canonical form, so that two spellings of one folder (a "./" more,
// a link) are never counted twice nor taken for two games.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore::GameFolders {

inline constexpr char kCacheFolder[] = "Cache";
inline constexpr char kSavesFolder[] = "Saves";
inline constexpr char kPluginsFolder[] = "Plugins";

// Eight hexadecimal digits: the name of a game's work folder.
bool IsGameFolderName(EngineCore::String const& sName);
// The work folders of the games' folder, each spelled as the folder followed by its name and "/".
// Nothing for an empty or missing folder.
void List(EngineCore::String const& sGamesFolder, EngineCore::Array<EngineCore::String>& aFolders);
// The folder's canonical path, without a trailing "/"; a folder that does not exist yet keeps its
// spelling (without the trailing "/"), so that it still compares equal to itself.
EngineCore::String Canonical(EngineCore::String const& sFolder);
// The path split at its last "/" into its folder (canonical, as above) and its name.
void SplitPath(EngineCore::String const& sPath, EngineCore::String& sCanonicalFolder, EngineCore::String& sName);

}  // namespace Veldra::ClientCore::GameFolders
