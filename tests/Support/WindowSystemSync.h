#pragma once
// A round trip to the window system the SDL window lives on: every event the server had sent the
// process before the call is then in SDL's reach (the next SDL_PumpEvents reads it). Nothing but a
// pump on window systems without such a trip.

namespace Veldra::Testing {

void SyncWithWindowSystem(void* hWindow);

}  // namespace Veldra::Testing
