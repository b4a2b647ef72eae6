/*
 * Works out what the player starts with, or why it cannot start. PrepareStart is the way in: it
 * gathers the settings from files and command line, then has PlanStart test paths on the disk and
 * fill the plan with a root folder, file URIs and a title, or with a problem text. The settings
 * are output as well as input, since PlanStart records a pack it found by itself and may change
 * the mode. The order of its steps matters, as later ones use the root folder and may replace the
 * data pack.
 */
#include "Engine/FrontEndStartPlan.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Engine/FrontEndCommandLine.h"
#include "Engine/FrontEndConfigFile.h"
#include "Engine/FrontEndUsage.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/DebugOutput.h"
#include "Platform/FileSystem.h"
#include "Platform/ParentalControls.h"
#include "Platform/ProgramFile.h"

namespace Veldra::ClientCore::FrontEnd {

using EngineCore::Array;
using EngineCore::String;
using Platform::DebugOutput;
using Platform::FileSystem;

namespace {

// A regular file that can be read.
bool Opens(String const& sPath) {
  std::uint64_t iSize = 0;
  return !sPath.IsEmpty() && FileSystem::GetFileSize(sPath.GetBuffer(), iSize);
}

// The text up to and including its last "\", else its last "/"; empty with neither.
String FolderOf(String const& sPath) {
  // The separator stays in the result so that a file name can be appended directly: "games/x.zpa"
  // gives "games/", and a bare "x.zpa" gives an empty text.
  int iAt = sPath.FindLast("\\");
  if (iAt < 0) iAt = sPath.FindLast("/");
  return iAt < 0 ? String() : sPath.Left(static_cast<unsigned int>(iAt) + 1);
}

String FileURI(String const& sPath) { return String("file://") + sPath; }

bool IsURL(String const& sText) { return sText.Contains(String("://")); }

// Why a path names no pack file: it is not there, or is something else than a file.
char const* WhyNotAFile(String const& sPath) {
  if (!FileSystem::Exists(sPath.GetBuffer())) return "no such file";
  if (FileSystem::IsDirectory(sPath.GetBuffer())) return "is a folder, not a game pack";
  return "is not a file that can be read";
}

// The options panel's pack: beside the current folder, beside the root, in the per-user folder.
bool FindPanelPack(String const& sRootFolder, String& oPath) {
  // The order is the preference: the first place with a readable file wins.
  String const aPlaces[] = {String(kOptionsPackName), sRootFolder + kOptionsPackName,
                            GetUserDataFolder() + "/Morvast/Player/" + kOptionsPackName};
  for (String const& sPlace : aPlaces) {
    if (Opens(sPlace)) {
      oPath = sPlace;
      return true;
    }
  }
  return false;
}

String TitleOf(String const& sURI) {
  int const iBackslash = sURI.FindLast("\\");
  int const iSlash = sURI.FindLast("/");
  int const iAt = iBackslash > iSlash ? iBackslash : iSlash;
  String sTitle = iAt < 0 ? sURI : sURI.Mid(static_cast<unsigned int>(iAt) + 1, String::kToEnd);
  if (sTitle.GetLength() > 4 && sTitle.EndsBy(String(".zpa"))) sTitle = sTitle.Left(sTitle.GetLength() - 4);
  return sTitle;
}

}  // namespace

String FindFirstPackFile(String const& sFolder) {
  std::vector<FileSystem::Entry> aEntries;
  String sFound;
  if (!FileSystem::ListDirectory(sFolder.IsEmpty() ? "." : sFolder.GetBuffer(), aEntries)) return sFound;
  for (FileSystem::Entry const& oEntry : aEntries) {
    String const sName = EngineCore::FromStdString(oEntry.sName);
    // The startup and options packs may lie in the same folder and must not be taken for the game.
    if (oEntry.bDirectory || sName == kStartupPackName || sName == kOptionsPackName) continue;
    if (sName.GetLength() <= 4 || sName.Right(4).Compare(String(".zpa"), false) != 0) continue;
    // Folders list in no particular order: the first by name, so that the choice is always the same.
    if (sFound.IsEmpty() || sName.Compare(sFound, true) < 0) sFound = sName;
  }
  if (!sFound.IsEmpty()) DebugOutput::WriteF("Find file : %s\n", sFound.GetBuffer());
  return sFound;
}

bool PlanStart(FrontEndSettings& o, String const& sProgramFolder, StartPlan& oPlan, int& iExitCode) {
  iExitCode = 0;
  oPlan = StartPlan();
  if (o.bHasPack) {
    // The root stays empty for a bare file name and for a pack that does not open, such as a web
    // address; the program's folder then takes its place.
    if (Opens(o.sPack)) oPlan.sRootFolder = FolderOf(o.sPack);
    if (oPlan.sRootFolder.IsEmpty()) oPlan.sRootFolder = sProgramFolder;
  } else {
    oPlan.sRootFolder = sProgramFolder;
    String const sFound = FindFirstPackFile(oPlan.sRootFolder);
    // The result goes back into the settings, so the steps below and the caller treat a pack that
    // was found like one that was named. It is a name without its folder.
    o.bHasPack = !sFound.IsEmpty();
    o.sPack = sFound;
  }

  if (o.bHasPack) {
    String const sStartup = oPlan.sRootFolder + kStartupPackName;
    if (Opens(sStartup)) oPlan.sStartupURI = FileURI(sStartup);
    String sTried = o.sPack;
    if (Opens(sTried)) {
      oPlan.sDataURI = FileURI(sTried);
    } else {
      // With the root "/opt/p/" and the pack "maze.zpa", this tries "/opt/p/maze.zpa". sTried
      // keeps the path that was tested last, because the search for the configuration below starts
      // from it.
      sTried = oPlan.sRootFolder + o.sPack;
      oPlan.sDataURI = Opens(sTried) ? FileURI(sTried) : o.sPack;
    }
    // A path that names no file is said at once: handed over as it stands, it would be waited for as
    // a download that never comes. A "file://" URI is such a path too.
    if (oPlan.sDataURI == o.sPack && (!IsURL(o.sPack) || o.sPack.BeginsBy("file://"))) {
      String const sPath = EngineCore::FileUtils::WithoutFileScheme(o.sPack);
      if (!Opens(sPath)) {
        oPlan.sProblem.Format("%s: %s", o.sPack.GetBuffer(), WhyNotAFile(sPath));
        iExitCode = kExitFailure;
        return false;
      }
    }
    if (o.bHasConfiguration) {
      oPlan.sConfigURI = o.sConfiguration;
    } else if (sTried.GetLength() > 3) {
      // Three characters are exchanged and the dot stays: "maze.zpa" gives "maze." and then
      // "maze.xml". When that file is not there, the plan simply has no configuration.
      String const sXML = sTried.Left(sTried.GetLength() - 3) + "xml";
      if (Opens(sXML)) oPlan.sConfigURI = FileURI(sXML);
    }
  }

  // A panel mode, or the lack of any pack, puts the panel's pack in the place of the data pack. A
  // startup pack and configuration found above stay in the plan.
  if (o.iMode != FrontEndSettings::kModePlayer || !o.bHasPack) {
    String sPanel;
    if (!FindPanelPack(oPlan.sRootFolder, sPanel)) {
      if (o.bHasPack) {
        oPlan.sProblem.Format("%s: no such file here, beside the player or in the per-user folder", kOptionsPackName);
      } else {
        oPlan.sProblem.Format("%s: no game pack found there (name one on the command line)",
                              oPlan.sRootFolder.IsEmpty() ? "." : oPlan.sRootFolder.GetBuffer());
      }
      iExitCode = kExitFailure;
      return false;
    }
    oPlan.sDataURI = FileURI(sPanel);
    if (!o.bHasPack) o.iMode = FrontEndSettings::kModeOptions;
  }

  if (o.bHasPack) {
    // The check is on the game pack itself, also when a panel has just replaced it in sDataURI.
    String sPackPath = Opens(o.sPack) ? o.sPack : oPlan.sRootFolder + o.sPack;
    if (Platform::ParentalControls::VerifyAccess(sPackPath.GetBuffer()) == Platform::ParentalControls::Answer::kDenied) {
      oPlan.sProblem.Format("%s: access denied by the parental controls", sPackPath.GetBuffer());
      iExitCode = kExitFailure;
      return false;
    }
    DebugOutput::WriteF("root : %s\n", oPlan.sRootFolder.GetBuffer());
    DebugOutput::Write("Loading Pack : ");
    DebugOutput::Write(oPlan.sStartupURI.GetBuffer());
    DebugOutput::Write("\nData Pack : ");
    DebugOutput::Write(oPlan.sDataURI.GetBuffer());
    DebugOutput::Write("\n");
  } else {
    DebugOutput::Write("Option Panel mode\n");
  }
  // Taken from the final data pack, so in a panel mode the title is the name of the panel's pack.
  oPlan.sTitle = TitleOf(oPlan.sDataURI);
  return true;
}

void ReportFailure(char const* pText) {
  std::fprintf(stderr, "VoxClient: %s\n", pText ? pText : "");
  std::fflush(stderr);
}

// The order sets the precedence: defaults, then the configuration files, then the command line
// over both. A working folder given on the command line therefore comes too late to choose a
// configuration file. The answer is kStart when the plan can be carried out, else the exit code: 0
// after a request for help, where the usage goes to stdout, and kExitBadCommandLine for a bad
// option, where it goes to stderr. In those two cases oPlan is not written.
int PrepareStart(int argc, char const* const* argv, FrontEndSettings& oSettings, StartPlan& oPlan) {
  oSettings = FrontEndSettings();
  ReadClientConfigFiles(oSettings);
  Array<String> aTokens;
  ArgumentsToTokens(argc, argv, aTokens);
  String sProblem;
  switch (ParseCommandLineOptions(aTokens, oSettings, &sProblem)) {
    case ParseResult::kShowUsage:
      WriteUsage(stdout);
      std::fflush(stdout);
      return 0;
    case ParseResult::kBadOption:
      ReportFailure(sProblem.GetBuffer());
      WriteUsage(stderr);
      return kExitBadCommandLine;
    case ParseResult::kRun: break;
  }
  std::string sProgramFolder;
  Platform::ProgramFile::GetFolder(sProgramFolder);
  int iExitCode = 0;
  if (PlanStart(oSettings, EngineCore::FromStdString(sProgramFolder), oPlan, iExitCode)) return kStart;
  if (!oPlan.sProblem.IsEmpty()) ReportFailure(oPlan.sProblem.GetBuffer());
  return iExitCode;
}

}  // namespace Veldra::ClientCore::FrontEnd
