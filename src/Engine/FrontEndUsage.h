#pragma once
// The player's usage text, printed for "-?" and "--help".

#include <cstdio>

namespace Veldra::ClientCore::FrontEnd {

inline constexpr char kProgramName[] = "VoxEngine";
inline constexpr char kStartupPackName[] = "VoxStartup.zpa";
inline constexpr char kOptionsPackName[] = "VoxOptions.zpa";

void WriteUsage(std::FILE* pOut);

}  // namespace Veldra::ClientCore::FrontEnd
