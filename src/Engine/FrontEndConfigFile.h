#pragma once
// The few keys of "VoxClient.cfg" that the front end reads on its own, before the engine exists (the
// engine reads the same file for the rest, Config): window and full-screen sizes, full screen and the
// working folder. The front end's reader keeps the player's long-standing quirks: keys and values are
// not trimmed ("Fullscreen=1 " is not full screen), a line feed met at the start of a line belongs to
// that line (so the key after a blank line begins with a line feed and matches nothing), and a last
// line that no line feed ends is not read. A zero byte ends the line's text where it stands.

#include <cstddef>

#include "Engine/FrontEndSettings.h"
#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore::FrontEnd {

inline constexpr char kConfigFileName[] = "VoxClient.cfg";

// Reads the keys of a configuration text into the settings:
//   Fullscreen              full screen when the value is exactly "1"
//   WindowResWidth/Height   the window's size, ResWidth/ResHeight the full screen's, each stored only
//                           when its integer is above 0
//   WorkingDirectory        the working folder
//   UserWorkingDirectory    the per-user data folder followed directly by the value
void ReadClientConfigText(char const* pBytes, std::size_t iSize, FrontEndSettings& oSettings);

// The same from a file; false when it cannot be read.
bool ReadClientConfigFile(char const* pPath, FrontEndSettings& oSettings);

// The files in the player's order: "./VoxClient.cfg", else the per-user player folder's
// (<data folder>/Morvast/Player/VoxClient.cfg); then, over what they set, the working folder's.
void ReadClientConfigFiles(FrontEndSettings& oSettings);

}  // namespace Veldra::ClientCore::FrontEnd
