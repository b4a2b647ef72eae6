/*
 * Decides whether one more file may be written into a game's work folder. Fits sweeps and measures
 * the running game's folder, then adds the other games' folders for the common total, and compares
 * file count and bytes with the bounds. Measure sets up a Walk, which WalkFolder carries by
 * reference down the tree, adding into the caller's Usage. Folder comparisons go through
 * GameFolders::Canonical, so two spellings of one folder have to come out equal there.
 */
#include "Game/SavesBounds.h"

#include <string>
#include <vector>

#include "Cache/GameFolders.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "Platform/FileSystem.h"

namespace Veldra::ClientCore {

using EngineCore::String;

namespace {

constexpr int kLogCategoryHTTP = 102;
// Folders below a game's folder are walked this deep at most (the engine makes none past "Saves").
constexpr unsigned int kMostDepth = 8;

bool IsEnvironmentName(String const& sName) { return sName.EndsBy(String(".zps")); }

bool IsPartialName(String const& sName) { return sName.EndsBy(String(EngineCore::Buffer::kPartialSuffix)); }

// Rounds up by adding one byte less than a block before dividing: 1 gives 4096, 4096 stays 4096,
// 4097 gives 8192, and 0 stays 0.
std::uint64_t WholeBlocks(std::uint64_t iBytes) {
  return (iBytes + SavesBounds::kBlockSize - 1) / SavesBounds::kBlockSize * SavesBounds::kBlockSize;
}

struct Walk {
  String sSkipFolder;
  String sSkipName;
  String sSavesFolder;  // canonical
  bool bSweep = false;
  SavesBounds::Usage* pUsage = nullptr;
};

void WalkFolder(Walk& oWalk, String const& sFolder, unsigned int iDepth) {
  std::vector<Platform::FileSystem::Entry> aEntries;
  // A folder that cannot be listed adds nothing, and the walk goes on with its siblings.
  if (!Platform::FileSystem::ListDirectory(sFolder.GetBuffer(), aEntries)) return;
  String const sCanonical = GameFolders::Canonical(sFolder);
  bool const bSaves = sCanonical == oWalk.sSavesFolder;
  for (Platform::FileSystem::Entry const& oEntry : aEntries) {
    String const sName(oEntry.sName.c_str());
    if (oEntry.bDirectory) {
      // The cache has a bound of its own, and the plug-ins are the pack's, not the game's.
      bool const bOwnBound =
          iDepth == 0 && (sName == GameFolders::kCacheFolder || sName == GameFolders::kPluginsFolder);
      // Links are not followed, so the walk cannot leave the tree or circle in it. The depth limit
      // also bounds the recursion.
      if (!bOwnBound && !oEntry.bLink && iDepth < kMostDepth) WalkFolder(oWalk, sFolder + sName + "/", iDepth + 1);
      continue;
    }
    // The file about to be replaced is passed over before anything is counted, since Fits adds its
    // new size separately.
    if (sCanonical == oWalk.sSkipFolder && sName == oWalk.sSkipName) continue;
    if (oWalk.bSweep && (iDepth == 0 || bSaves) && IsPartialName(sName)) {
      EngineCore::FileUtils::DeleteFileA(sFolder + sName);
      // Existence is what decides: a temporary that could not be deleted still takes room, so it
      // falls through and is counted.
      if (!EngineCore::FileUtils::FileExists(sFolder + sName)) continue;
    }
    ++oWalk.pUsage->iFiles;
    if (bSaves && !IsEnvironmentName(sName)) oWalk.pUsage->iScreenshotBytes += oEntry.iDiskBytes;
    else oWalk.pUsage->iSaveBytes += oEntry.iDiskBytes;
  }
}

String WithSlash(String const& sFolder) {
  // The empty test comes first, because the length is unsigned and taking 1 from 0 would wrap.
  if (sFolder.IsEmpty() || sFolder[sFolder.GetLength() - 1] == '/') return sFolder;
  return sFolder + "/";
}

}  // namespace

// Adds to oUsage without clearing it, which is how Fits sums several games into one total.
void SavesBounds::Measure(String const& sWorkFolder, String const& sSkipFolder, String const& sSkipName, bool bSweep,
                          Usage& oUsage) {
  if (sWorkFolder.IsEmpty()) return;
  Walk oWalk;
  oWalk.sSkipFolder = sSkipFolder;
  oWalk.sSkipName = sSkipName;
  oWalk.sSavesFolder = GameFolders::Canonical(WithSlash(sWorkFolder) + GameFolders::kSavesFolder);
  oWalk.bSweep = bSweep;
  oWalk.pUsage = &oUsage;
  WalkFolder(oWalk, WithSlash(sWorkFolder), 0);
}

bool SavesBounds::Fits(String const& sWorkFolder, String const& sPath, std::uint64_t iBytes, char const* pWhat) const {
  String sFolder, sName;
  GameFolders::SplitPath(sPath, sFolder, sName);
  String const sWork = WithSlash(sWorkFolder);
  bool const bScreenshot =
      sFolder == GameFolders::Canonical(sWork + GameFolders::kSavesFolder) && !IsEnvironmentName(sName);
  std::uint64_t const iNeeded = WholeBlocks(iBytes);

  Usage oGame;
  Measure(sWork, sFolder, sName, true, oGame);
  // Starting from the running game's figures keeps the replaced file out of the common total too.
  Usage oAll = oGame;
  String const sOwn = GameFolders::Canonical(sWork);
  EngineCore::Array<String> aGames;
  GameFolders::List(sGamesFolder, aGames);
  for (unsigned int i = 0; i < aGames.GetCount(); ++i) {
    // The running game is already in oAll, so its folder is left out here. Other games are
    // measured without a sweep.
    if (GameFolders::Canonical(aGames[i]) != sOwn) Measure(aGames[i], String(), String(), false, oAll);
  }

  // The new file is the extra one: with 999 others it makes 1000 and passes, with 1000 others it
  // is refused.
  if (oGame.iFiles + 1 > kMostGameFiles) {
    if (!pWhat) return false;
    EngineCore::Log::WarningF(kLogCategoryHTTP,
                              "Refused local %s %s (%llu bytes) : the game's saves would be more than %u files.",
                              pWhat, sPath.GetBuffer(), static_cast<unsigned long long>(iBytes), kMostGameFiles);
    return false;
  }
  char const* pWhose = nullptr;
  char const* pKey = nullptr;
  std::uint64_t iBound = 0;
  // Reaching a bound exactly is allowed. With 67104768 bytes of screenshots under the default
  // 67108864, one more byte needs 4096 and fits, while 4097 bytes need 8192 and do not. The game's
  // own bound is tested before the common one, so it is the one named when both are passed.
  if (bScreenshot && oGame.iScreenshotBytes + iNeeded > iMaxScreenshotBytes) {
    pWhose = "the game's screenshots";
    pKey = "MaxScreenshotsSize";
    iBound = iMaxScreenshotBytes;
  } else if (!bScreenshot && oGame.iSaveBytes + iNeeded > iMaxGameBytes) {
    pWhose = "the game's saves";
    pKey = "MaxEnvironmentSize";
    iBound = iMaxGameBytes;
  } else if (oAll.iSaveBytes + oAll.iScreenshotBytes + iNeeded > iMaxAllGamesBytes) {
    pWhose = "the saves of all games";
    pKey = "MaxSavesSize";
    iBound = iMaxAllGamesBytes;
  }
  if (!pWhose) return true;
  if (!pWhat) return false;
  EngineCore::Log::WarningF(kLogCategoryHTTP,
                            "Refused local %s %s (%llu bytes) : %s would take more than %llu bytes (%s in "
                            "VoxClient.cfg).",
                            pWhat, sPath.GetBuffer(), static_cast<unsigned long long>(iBytes), pWhose,
                            static_cast<unsigned long long>(iBound), pKey);
  return false;
}

}  // namespace Veldra::ClientCore
