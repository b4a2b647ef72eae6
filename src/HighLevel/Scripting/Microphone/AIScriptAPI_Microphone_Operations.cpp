/*
 * Holds the microphone rules that scripts and plug-ins share: finding the device and the user
 * through the kernel, rounding a spectrum width, and copying levels or list entries out. No state
 * is kept here; the device holds the width that SetSpectrumWidth gives it, and
 * AppendSpectrumLevels later reads that count back.
 */
#include "HighLevel/Scripting/Microphone/AIScriptAPI_Microphone_Operations.h"

#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore::MicrophoneOperations {

SNDDevice* GetDevice() { return Kernel::GetInstance()->GetSoundDevice(); }

// The game is tested because none may be running; the player it returns may be null too.
GamePlayer* GetCurrentUser() {
  Game* pGame = Kernel::GetInstance()->GetCurrentGame();
  return pGame ? pGame->GetCurrentPlayer() : nullptr;
}

// Powers of two skip the search. For 6, the bounds are 4 and 8, both 2 away, so the tie gives 4; 7
// gives 8.
unsigned int RoundSpectrumWidth(unsigned int w) {
  // Worked out in 64 bits: the power of two above a width past 2^31 does not fit 32.
  unsigned long long iWidth = w;
  if (w == 0 || (w & (w - 1)) != 0) {
    unsigned long long iUpper = 2;
    while (iUpper <= w) iUpper *= 2;
    unsigned int const iLower = w < 3 ? 1u : static_cast<unsigned int>(iUpper / 2);
    // w - lower as an unsigned difference: for 0 the largest value, so 0 goes up to 2.
    iWidth = static_cast<unsigned int>(w - iLower) > iUpper - w ? iUpper : iLower;
  }
  // The cap comes last, so 300 becomes 256, and the cast cannot lose bits.
  return iWidth < SNDDevice::kMaxSpectrumLevels ? static_cast<unsigned int>(iWidth) : SNDDevice::kMaxSpectrumLevels;
}

void SetSpectrumWidth(SNDDevice* pDevice, unsigned int iWidth) {
  if (pDevice) pDevice->SetAudioCaptureSpectrumLevelCount(RoundSpectrumWidth(iWidth));
}

bool AppendSpectrumLevels(SNDDevice* pDevice, Array<AIVariable>* pTable) {
  if (!pDevice || !pDevice->IsAudioCaptureSpectrumAnalyzerEnabled() || !pTable) return false;
  unsigned int const iCount = pDevice->GetAudioCaptureSpectrumLevelCount();
  for (unsigned int i = 0; i < iCount; ++i) {
    // Grows by one item per level; the returned index is where this level goes.
    unsigned int const iIndex = pTable->AddEmpty(1, true);
    if (iIndex == Array<AIVariable>::kInvalidIndex) return false;
    pTable->GetAt(iIndex).Set(pDevice->GetAudioCaptureSpectrumLevelAt(i));
  }
  return true;
}

bool GetDiffusionListUserIDAt(GamePlayer const* pUser, unsigned int iIndex, unsigned int& iUserID) {
  if (!pUser || iIndex >= pUser->GetSoundDiffusionListUserCount()) return false;
  iUserID = pUser->GetSoundDiffusionListUserIDAt(iIndex);
  return true;
}

}  // namespace Veldra::EngineCore::MicrophoneOperations
