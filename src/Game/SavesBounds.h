#pragma once
// What the games keep in their work folders beside their download caches: their environments and
// player files (screenshots) in "Saves", and the files their scripts write by name into their
// folders. Scripts choose the names and the bytes, so all of it is bounded: a game's saves, its
// screenshots apart (a game that takes pictures must still be able to save its progress), the number
// of a game's files, and the saves of all the player's games together (a pack that runs itself under
// a new name gets a new work folder, never a new bound). Each write is checked before anything
// reaches the disk and refused with a warning past a bound; nothing saved is ever removed for room.
//
// A file counts what it takes on the disk (its blocks: a tiny file takes a whole one), a file about
// to be written its size rounded up to a whole block, and a write that replaces a file counts at its
// new size only. A game's work folder is measured whole but for its download cache and its native
// plug-ins (GameFolders.h).
//
// A save goes to a temporary file first (Buffer::kPartialSuffix, a suffix no game can give a name,
// which refuses "..") and takes its name once whole; a temporary still there at the next save was
// left by a run killed while it wrote, and goes.
//
// Main thread only.

#include <cstdint>

#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

class SavesBounds {
public:
  // The client engine sets the bounds from "VoxClient.cfg": MaxEnvironmentSize, MaxScreenshotsSize
  // and MaxSavesSize, in megabytes.
  static constexpr std::uint64_t kDefaultMaxGameBytes = std::uint64_t(64) << 20;
  static constexpr std::uint64_t kDefaultMaxScreenshotBytes = std::uint64_t(64) << 20;
  static constexpr std::uint64_t kDefaultMaxAllGamesBytes = std::uint64_t(256) << 20;
  // Far above the slots of any game; it also bounds what listing the folder at each save costs.
  static constexpr unsigned int kMostGameFiles = 1000;
  // What a new file is taken to need on the disk, per started block.
  static constexpr std::uint64_t kBlockSize = 4096;

  // The folder holding the games' work folders; empty (the default), only the running game's own
  // folder counts toward the bound of all games.
  void SetGamesFolder(EngineCore::String const& sFolder) { sGamesFolder = sFolder; }
  EngineCore::String const& GetGamesFolder() const { return sGamesFolder; }
  void SetMaxGameBytes(std::uint64_t iBytes) { iMaxGameBytes = iBytes; }
  std::uint64_t GetMaxGameBytes() const { return iMaxGameBytes; }
  void SetMaxScreenshotBytes(std::uint64_t iBytes) { iMaxScreenshotBytes = iBytes; }
  std::uint64_t GetMaxScreenshotBytes() const { return iMaxScreenshotBytes; }
  void SetMaxAllGamesBytes(std::uint64_t iBytes) { iMaxAllGamesBytes = iBytes; }
  std::uint64_t GetMaxAllGamesBytes() const { return iMaxAllGamesBytes; }

  // Whether iBytes written as sPath, a file of the game whose work folder is sWorkFolder, keep every
  // bound. A player file of the saves folder (a name not ending in ".zps") counts as a screenshot.
  // False after a warning (category 102) that names the file (pWhat says what it is), its size and
  // the bound it would pass (no warning for a null pWhat). The interrupted saves' temporaries of the
  // game's folder go first.
  bool Fits(EngineCore::String const& sWorkFolder, EngineCore::String const& sPath, std::uint64_t iBytes,
            char const* pWhat) const;

  // What a game's work folder holds, its cache and plug-ins apart.
  struct Usage {
    std::uint64_t iSaveBytes = 0;
    std::uint64_t iScreenshotBytes = 0;
    unsigned int iFiles = 0;
  };
  // The file whose canonical folder and name are given is left out (the one a write replaces);
  // with bSweep, the temporaries of interrupted saves are deleted and count nothing.
  static void Measure(EngineCore::String const& sWorkFolder, EngineCore::String const& sSkipFolder,
                      EngineCore::String const& sSkipName, bool bSweep, Usage& oUsage);

private:
  EngineCore::String sGamesFolder;
  std::uint64_t iMaxGameBytes = kDefaultMaxGameBytes;
  std::uint64_t iMaxScreenshotBytes = kDefaultMaxScreenshotBytes;
  std::uint64_t iMaxAllGamesBytes = kDefaultMaxAllGamesBytes;
};

}  // namespace Veldra::ClientCore
