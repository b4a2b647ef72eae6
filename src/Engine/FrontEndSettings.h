#pragma once
// What the player's front end decides before it starts the engine: the window sizes and quality
// levels that the configuration file and the command line set, the pack to run and the mode. Passed
// to the engine as plain texts and integers.

#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

struct FrontEndSettings {
  enum Mode : int { kModePlayer = 0, kModeOptions = 1, kModeAbout = 2 };

  // Window and full-screen sizes; 0 leaves the choice to the window code and the engine.
  int iWindowWidth = 0;
  int iWindowHeight = 0;
  int iFullScreenWidth = 0;
  int iFullScreenHeight = 0;
  bool bFullScreen = true;
  int iForceFailsafe = 0;
  int iAntialiasLevel = 0;
  int iShadowLevel = 0;
  int iPostRenderEffectsLevel = 0;
  int iReflectionLevel = 0;
  EngineCore::String sWorkingFolder;
  bool bHasConfiguration = false;
  EngineCore::String sConfiguration;  // a path or a URI, as given
  bool bHasPack = false;
  EngineCore::String sPack;  // a path or a URI, as given
  int iMode = kModePlayer;
};

}  // namespace Veldra::ClientCore
