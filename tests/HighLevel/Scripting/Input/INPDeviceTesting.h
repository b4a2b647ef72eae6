#pragma once
// The input device's state that the `input` package changes and nothing public shows, read and set
// by the script and native tests alike, and by the HUD's input tests.

#include "LowLevel/Input/INPDevice.h"

namespace Veldra::EngineCore {

struct INPDeviceTestAccess {
  static void SetRumble(INPDevice& o, float fMagnitude) {
    for (auto& oFeedback : o.aForceFeedback) oFeedback = {true, fMagnitude, false};
  }
  static float Magnitude(INPDevice const& o, unsigned int iJoypad) { return o.aForceFeedback[iJoypad].fMagnitude; }
  static unsigned char VirtualButtons(INPDevice const& o) { return o.iVirtualMouseButtons; }
  // No device here handles touches: set as one that did.
  static void SetMultiTouchHandled(INPDevice& o, bool b) { o.bMultiTouchHandled = b; }
};

}  // namespace Veldra::EngineCore
