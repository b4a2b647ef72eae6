#pragma once
// What the `microphone` package does, once for both of its callers: the script bindings and the
// native plug-in callbacks read their arguments their own way and then call these, so that a plug-in
// and a script asking the same thing get the same answer. A null device or user is allowed wherever
// the caller may have found none: setters do nothing, getters answer false.

#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/Array.h"

namespace Veldra::EngineCore {

class GamePlayer;
class SNDDevice;

namespace MicrophoneOperations {

// The kernel's sound device.
SNDDevice* GetDevice();
// The current user of the current game; null without either.
GamePlayer* GetCurrentUser();

// The spectrum width setSpectrumWidth stores for w: the nearer power of two (a tie goes to the lower
// one, 0 gives 2), at most 256.
unsigned int RoundSpectrumWidth(unsigned int w);
void SetSpectrumWidth(SNDDevice* pDevice, unsigned int iWidth);
// With the analyser on, appends the device's levels (level 0 first) after the table's items: true.
// False, the table untouched, with the analyser off or without a table; false also when the table
// cannot grow, with the levels appended so far kept.
bool AppendSpectrumLevels(SNDDevice* pDevice, Array<AIVariable>* pTable);
// True and the identifier at the 0-based index of the user's diffusion list; false past its count
// (a negative index read as unsigned among them) or without a user.
bool GetDiffusionListUserIDAt(GamePlayer const* pUser, unsigned int iIndex, unsigned int& iUserID);

}  // namespace MicrophoneOperations
}  // namespace Veldra::EngineCore
