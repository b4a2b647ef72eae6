// The sounds of the tree's HUD sound bank: one channel entry per sound ID, -1 while the sound does
// not play. A channel the table forgets is stopped first, so that no sound (a looping one above all)
// plays on with nothing left to stop it.

#include "HighLevel/Hud/HUDTree.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore {

namespace {

// Plays and controls sounds by their ID in the tree's sound bank, with aChannels mapping each ID
// to a device channel. The table grows on demand through ExtendChannels, and the control methods
// check the bank, the device and the entry before touching a channel. Entries are cleared when a
// sound is stopped, or when ForgetFinishedSounds finds that its channel no longer plays. While the
// device is suspended, neither of the two Forget methods changes the table.
SNDDevice* Device() { return Kernel::GetInstance()->GetSoundDevice(); }

}  // namespace

// The limit bounds the IDs and does not promise a sound for each of them, so PlaySound still tests
// what GetSound returns.
bool HUDTree::HasSound(unsigned int iIndex) const { return pSoundBank && iIndex < pSoundBank->GetSoundIDLimit(); }

bool HUDTree::ExtendChannels(unsigned int i) {
  // The identifiers are the bank file's: one near 2^32 would have the table take 16 GiB.
  unsigned long long const iTable = (static_cast<unsigned long long>(i) + 1) * sizeof(int);
  // The size is checked only when the table must grow. For ID 9 and a table of 4 entries, 40 bytes
  // are checked and six entries of -1 are added.
  if (i >= aChannels.GetCount() &&
      !KernelSettings::IsDecodedSizeAllowed(iTable, kLogCategorySound, "Sound channel table",
                                            pSoundBank ? pSoundBank->GetName().GetBuffer() : nullptr)) {
    return false;
  }
  while (aChannels.GetCount() <= i) {
    if (aChannels.Add(-1) == Array<int>::kInvalidIndex) return false;
  }
  return true;
}

void HUDTree::ForgetChannels() {
  SNDDevice* pDevice = Device();
  // Returns before any change, so the channel numbers are still known after the suspension.
  if (pDevice && pDevice->IsSuspended()) return;
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    if (aChannels[i] >= 0 && pDevice) pDevice->StopChannel(aChannels[i]);
    aChannels[i] = -1;
  }
  aChannels.RemoveAll();
}

void HUDTree::ForgetFinishedSounds() {
  SNDDevice* pDevice = Device();
  if (!pSoundBank || aChannels.IsEmpty() || (pDevice && pDevice->IsSuspended())) return;
  // The channel is queried only on an initialized OpenAL device; with any other, nothing can be
  // playing for the tree and the entries are cleared.
  bool const bPlays = pDevice && pDevice->IsInitialized() && pDevice->GetDriver() == SNDDevice::kDriverOpenAL;
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    if (aChannels[i] < 0) continue;
    if (!bPlays || !pDevice->IsChannelPlaying(aChannels[i])) aChannels[i] = -1;
  }
}

void HUDTree::SetSoundBank(SoundBank* pBank) {
  if (pBank == pSoundBank) return;
  // Must come before the bank is replaced, because the entries are indexed by the old bank's IDs.
  StopAllSounds();
  RefCounter::SetHeld(pSoundBank, pBank);
}

void HUDTree::PlaySound(unsigned int iIndex, float fVolume, bool bLoop) {
  SNDDevice* pDevice = Device();
  if (!HasSound(iIndex) || !pDevice || !ExtendChannels(iIndex)) return;
  SNDSound* pSound = pSoundBank->GetSound(iIndex);
  if (!pSound) return;
  // The reference stays valid because the table has already grown and is not resized below.
  int& iChannel = aChannels[iIndex];
  // An unused entry starts the sound, and a paused one resumes with the new volume and looping. A
  // sound that is already playing is left as it is, without a restart.
  if (iChannel == -1) {
    iChannel = pDevice->PlaySoundA(pSound, fVolume, bLoop, 0.5f, nullptr, 0.0f, 1.0f, 0.0f);
  } else if (pDevice->IsChannelPaused(iChannel)) {
    pDevice->PauseChannel(iChannel, false);
    pDevice->SetSoundChannelVolume(iChannel, fVolume);
    pDevice->SetChannelLooping(iChannel, bLoop);
  }
}

void HUDTree::PauseSound(unsigned int iIndex) {
  SNDDevice* pDevice = Device();
  if (!HasSound(iIndex) || !pDevice || !ExtendChannels(iIndex) || aChannels[iIndex] < 0) return;
  // The entry is kept so that the sound can be resumed, and IsSoundPlaying therefore still returns
  // true for it.
  pDevice->PauseChannel(aChannels[iIndex], true);
}

void HUDTree::ResumeSound(unsigned int iIndex) {
  SNDDevice* pDevice = Device();
  if (!HasSound(iIndex) || !pDevice || !ExtendChannels(iIndex) || aChannels[iIndex] < 0) return;
  pDevice->PauseChannel(aChannels[iIndex], false);
}

void HUDTree::StopSound(unsigned int iIndex) {
  SNDDevice* pDevice = Device();
  if (!HasSound(iIndex) || !pDevice || !ExtendChannels(iIndex) || aChannels[iIndex] < 0) return;
  // The entry is cleared only if the device reports success; otherwise the channel stays known and
  // can be stopped later.
  if (pDevice->StopChannel(aChannels[iIndex])) aChannels[iIndex] = -1;
}

void HUDTree::StopAllSounds() { ForgetChannels(); }

void HUDTree::SetSoundVolume(unsigned int iIndex, float fVolume) {
  SNDDevice* pDevice = Device();
  if (!HasSound(iIndex) || !pDevice || !ExtendChannels(iIndex) || aChannels[iIndex] < 0) return;
  pDevice->SetSoundChannelVolume(aChannels[iIndex], fVolume);
}

float HUDTree::GetSoundPlaybackProgress(unsigned int iIndex) {
  SNDDevice* pDevice = Device();
  // A query does not grow the table: an ID beyond its end has never been played and reports 0.
  if (!HasSound(iIndex) || !pDevice || iIndex >= aChannels.GetCount() || aChannels[iIndex] < 0) return 0.0f;
  return pDevice->GetChannelPlaybackProgress(aChannels[iIndex]);
}

bool HUDTree::IsSoundPlaying(unsigned int iIndex) const {
  // Answers from the table without asking the device, so a sound that has ended counts as playing
  // until ForgetFinishedSounds clears its entry.
  return HasSound(iIndex) && iIndex < aChannels.GetCount() && aChannels[iIndex] >= 0;
}

bool HUDTree::IsSoundPaused(unsigned int iIndex) {
  SNDDevice* pDevice = Device();
  if (!HasSound(iIndex) || !pDevice || iIndex >= aChannels.GetCount() || aChannels[iIndex] < 0) return false;
  return pDevice->IsChannelPaused(aChannels[iIndex]);
}

}  // namespace Veldra::EngineCore
