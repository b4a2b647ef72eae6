#pragma once
// From the settings to what the engine is told: the pack to run (the one named, else the first pack
// beside the program), the folder it lies in, the optional startup pack beside it, the pack's URI or
// the options panel's pack, the configuration URI (the one named, else an ".xml" beside the pack) and
// the window's title.

#include "Engine/FrontEndSettings.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore::FrontEnd {

struct StartPlan {
  EngineCore::String sRootFolder;    // ends in a separator
  EngineCore::String sStartupURI;    // empty without a startup pack
  EngineCore::String sDataURI;       // the game pack, or the panel pack in the panel modes
  EngineCore::String sConfigURI;     // empty without one
  EngineCore::String sTitle;
  EngineCore::String sProblem;       // why the start ends before the engine, when it does
};

// The name (not the path) of the first pack in the folder, in name order: a file named "*.zpa" (in
// any letter case) longer than four characters, other than the startup and options packs. Empty when
// there is none.
EngineCore::String FindFirstPackFile(EngineCore::String const& sFolder);

// Fills the plan, and may change the settings' pack and mode (no pack: the options panel). The
// program folder ends in "/". False when the start ends here, with iExitCode 1 and the plan's problem
// naming the path and the reason: a pack named by its path that is not a file there (missing, a
// folder), no pack and no options pack, the panel pack nowhere to be found, or the system denying
// access to the pack. A pack named by a URL is left to the engine.
bool PlanStart(FrontEndSettings& oSettings, EngineCore::String const& sProgramFolder, StartPlan& oPlan, int& iExitCode);

// Says why the player cannot go on: one line on standard error, "VoxClient: " and the text (which
// names the path and the reason).
void ReportFailure(char const* pText);

// Everything before the engine starts, in the player's order: the configuration files, then the
// command line over them (argv[1] on), the usage text on standard output for "-?" and "--help", then
// the plan. Answers kStart when the engine is to be started, else the process's exit code: 0 after
// the usage text; kExitBadCommandLine for an option it does not know or without its value, with one
// line saying so and the usage text on standard error; kExitFailure when PlanStart ends the start,
// with one line on standard error naming the path and the reason.
inline constexpr int kStart = -1;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadCommandLine = 2;
int PrepareStart(int argc, char const* const* argv, FrontEndSettings& oSettings, StartPlan& oPlan);

}  // namespace Veldra::ClientCore::FrontEnd
