#pragma once
// What the graphics device asks of the running game when the display changes under it: the device
// sits below the games, so the kernel, which holds them, answers for them.

namespace Veldra::EngineCore::KernelDisplay {

// Has the first game turn its full-screen option off, so that a host that takes the option hears
// of it; false, nothing done, when no game runs.
bool SwitchGameToWindowed();

}  // namespace Veldra::EngineCore::KernelDisplay
