#pragma once
// The front end's table of engine calls filled with the engine's C interface, for the player and for
// any host that runs the front end's loop over the real engine.

#include "Engine/FrontEndWindow.h"
#include "Engine/VoxClient.h"

namespace Veldra::ClientCore::FrontEnd {

inline EngineCalls VoxClientEngineCalls() {
  return EngineCalls{&VoxClient_Init,           &VoxClient_SetFullscreen,      &VoxClient_IsFullScreen,
                     &VoxClient_SetGraphicContainer, &VoxClient_SetInputContainer, &VoxClient_SetClientType,
                     &VoxClient_SetOption,      &VoxClient_LoadPack,           &VoxClient_DisplayOption,
                     &VoxClient_DisplayAbout,   &VoxClient_RunOneFrame,        &VoxClient_Pause,
                     &VoxClient_Stopped,        &VoxClient_Shutdown,           &VoxClient_GetLoadFailure};
}

}  // namespace Veldra::ClientCore::FrontEnd
