/*
 * Plays the sounds of one sound bank on behalf of an object and remembers on which device channel
 * each of them runs. The table aChannels is indexed by the bank's sound identifier and holds -1
 * where no channel is assigned. PlaySoundA fills an entry, the other commands and the queries look
 * the channel up there, and StopSound, RunOneFrame and Reinit set it back to -1. With distance
 * attenuation on, channels are also given the object's position, at the start and on each object
 * update. The bank is held by reference count, and it is saved and loaded together with the
 * attenuation settings.
 */
#include "HighLevel/Sound/SoundController.h"

#include "HighLevel/Object/Object.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"

namespace Veldra::EngineCore {

namespace {

// The object record version from which the section carries the attenuation settings.
constexpr unsigned char kAttenuationVersion = 42;

SNDDevice* GetDevice() { return Kernel::GetInstance()->GetSoundDevice(); }

}  // namespace

SoundController::SoundController()
    : pObject(nullptr), pSoundBank(nullptr), iFlags(0), fReferenceDistance(1.0f), fRolloffFactor(1.0f) {}

SoundController::~SoundController() {
  // Gives back the reference that SetSoundBank took. No channel is stopped here.
  if (pSoundBank) pSoundBank->Release();
}

// Makes sure aChannels has an entry for iID, growing the table if needed. On false the entry may
// not exist, so the caller must not index with iID.
bool SoundController::CoverChannel(unsigned int iID) {
  if (iID < aChannels.GetCount()) return true;
  // The identifiers are the bank file's: one near 2^32 would have the table take 16 GiB.
  unsigned long long const iTable = (static_cast<unsigned long long>(iID) + 1) * sizeof(int);
  if (!KernelSettings::IsDecodedSizeAllowed(iTable, kLogCategorySound, "Sound channel table",
                                            pSoundBank ? pSoundBank->GetName().GetBuffer() : nullptr)) {
    return false;
  }
  unsigned long long const iMore = static_cast<unsigned long long>(iID) + 1 - aChannels.GetCount();
  // Only identifier 0xFFFFFFFF on an empty table gets here: it needs 2^32 entries, which the cast
  // below would turn into 0.
  if (iMore > 0xFFFFFFFFull) return false;
  unsigned int const iFirst = aChannels.AddEmpty(static_cast<unsigned int>(iMore), false);
  if (iFirst == Array<int>::kInvalidIndex) return false;
  // New entries are not usable before this. With 4 entries and identifier 9, iMore is 6: entries 4
  // to 9 become -1, while 0 to 3 keep their channels.
  for (unsigned int i = iFirst; i < aChannels.GetCount(); ++i) aChannels[i] = -1;
  return true;
}

bool SoundController::CanAct(unsigned int iID) {
  // The order matters: the table grows only for an identifier below the bank's limit. After true,
  // aChannels[iID] may be indexed, which the commands below rely on.
  return pSoundBank && iID < pSoundBank->GetSoundIDLimit() && CoverChannel(iID);
}

int SoundController::GetSoundChannel(unsigned int iID) const {
  // Reads without growing the table, so the const queries can use it; an identifier beyond the
  // table simply has no channel.
  return iID < aChannels.GetCount() ? aChannels[iID] : -1;
}

bool SoundController::GetObjectPosition(float aPosition[3]) const {
  // On false aPosition is left as it was, so a caller needs a default of its own or must test the
  // result.
  if (!pObject) return false;
  Vector3 const v = pObject->GetTransform().GetTranslation(Transform::kSpaceGlobal);
  aPosition[0] = v.x;
  aPosition[1] = v.y;
  aPosition[2] = v.z;
  return true;
}

// Starts a sound that has no channel, or resumes it if its channel is paused. A sound already
// playing is left alone, so one identifier has at most one channel here.
void SoundController::PlaySoundA(unsigned int iID, float fVolume, bool bLoop, float fPriority) {
  if (!CanAct(iID)) return;
  SNDSound* pSound = pSoundBank->GetSound(iID);
  SNDDevice* pDevice = GetDevice();
  if (!pSound || !pDevice) return;
  // A reference into the table: the device's answer is stored straight in the entry. It stays
  // valid because CanAct has already done any growing.
  int& iChannel = aChannels[iID];
  if (iChannel == -1) {
    if (UseDistanceAttenuation()) {
      float aPosition[3] = {0.0f, 0.0f, 0.0f};
      // The result is not tested: without an object the sound is placed at the zeros set above.
      GetObjectPosition(aPosition);
      iChannel = pDevice->PlaySoundA(pSound, fVolume, bLoop, fPriority, aPosition, fRolloffFactor, fReferenceDistance,
                                     0.0f);
    } else {
      // No position and a rolloff of 0, so the distance settings of this controller play no part.
      iChannel = pDevice->PlaySoundA(pSound, fVolume, bLoop, fPriority, nullptr, 0.0f, 1.0f, 0.0f);
    }
    return;
  }
  // A channel that is not paused keeps its volume and looping: a second play at 0.5 does not
  // change one running at 1.0. An ended sound also holds its entry until RunOneFrame frees it.
  if (!pDevice->IsChannelPaused(iChannel)) return;
  pDevice->PauseChannel(iChannel, false);
  // Resuming takes over the new volume and looping, but fPriority is used only when a channel is
  // started.
  pDevice->SetSoundChannelVolume(iChannel, fVolume);
  pDevice->SetChannelLooping(iChannel, bLoop);
  float aPosition[3];
  if (UseDistanceAttenuation() && GetObjectPosition(aPosition)) {
    pDevice->SetChannelPosition(iChannel, Vector3(aPosition[0], aPosition[1], aPosition[2]));
  }
}

void SoundController::PauseSound(unsigned int iID) {
  SNDDevice* pDevice = GetDevice();
  // CanAct has to come first, as it is what makes aChannels[iID] a valid entry.
  if (CanAct(iID) && aChannels[iID] != -1 && pDevice) pDevice->PauseChannel(aChannels[iID], true);
}

void SoundController::ResumeSound(unsigned int iID) {
  SNDDevice* pDevice = GetDevice();
  if (CanAct(iID) && aChannels[iID] != -1 && pDevice) pDevice->PauseChannel(aChannels[iID], false);
}

void SoundController::StopSound(unsigned int iID) {
  if (!CanAct(iID) || aChannels[iID] == -1) return;
  if (SNDDevice* pDevice = GetDevice()) pDevice->StopChannel(aChannels[iID]);
  // Cleared even without a device, so the next PlaySoundA starts the sound anew instead of
  // resuming it.
  aChannels[iID] = -1;
}

void SoundController::SetSoundVolume(unsigned int iID, float fVolume) {
  SNDDevice* pDevice = GetDevice();
  if (CanAct(iID) && aChannels[iID] != -1 && pDevice) pDevice->SetSoundChannelVolume(aChannels[iID], fVolume);
}

void SoundController::SetSoundPitch(unsigned int iID, float fPitch) {
  SNDDevice* pDevice = GetDevice();
  if (CanAct(iID) && aChannels[iID] != -1 && pDevice) pDevice->SetChannelPitch(aChannels[iID], fPitch);
}

void SoundController::SetSoundPlaybackProgress(unsigned int iID, float fProgress) {
  SNDDevice* pDevice = GetDevice();
  if (CanAct(iID) && aChannels[iID] >= 0 && pDevice) pDevice->SetChannelPlaybackProgress(aChannels[iID], fProgress);
}

bool SoundController::IsSoundPlaying(unsigned int iID) const {
  SNDDevice* pDevice = GetDevice();
  // GetSoundChannel checks the range first, so aChannels[iID] is read only for an existing entry.
  return pSoundBank && GetSoundChannel(iID) >= 0 && pDevice && pDevice->IsChannelPlaying(aChannels[iID]);
}

bool SoundController::IsSoundPaused(unsigned int iID) const {
  SNDDevice* pDevice = GetDevice();
  return pSoundBank && GetSoundChannel(iID) >= 0 && pDevice && pDevice->IsChannelPaused(aChannels[iID]);
}

float SoundController::GetSoundPlaybackProgress(unsigned int iID) const {
  SNDDevice* pDevice = GetDevice();
  return pSoundBank && GetSoundChannel(iID) >= 0 && pDevice ? pDevice->GetChannelPlaybackProgress(aChannels[iID])
                                                            : 0.0f;
}

void SoundController::SetSoundBank(SoundBank* pBank) {
  if (pBank == pSoundBank) return;
  // The new bank is referenced before the old one is released. Null is allowed and leaves the
  // controller without a bank.
  if (pBank) pBank->AddRef();
  if (pSoundBank) pSoundBank->Release();
  pSoundBank = pBank;
}

void SoundController::EnableDistanceAttenuation(bool bEnable) {
  // Touches one bit only; other bits of iFlags, which Load may have read, are kept.
  iFlags = bEnable ? (iFlags | kFlagDistanceAttenuation) : (iFlags & ~unsigned(kFlagDistanceAttenuation));
}

bool SoundController::RunOneFrame(float /*fElapsedSeconds*/) {
  if (!pSoundBank || !pObject) return true;
  SNDDevice* pDevice = GetDevice();
  bool const bPlaying = pDevice && pDevice->IsInitialized() && !pDevice->IsSuspended() &&
                        pDevice->GetDriver() == SNDDevice::kDriverOpenAL;
  // A paused channel is still the sound's: its source is not handed to another play, and resuming
  // it plays on from where it stood.
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    int const iChannel = aChannels[i];
    if (iChannel == -1) continue;
    // Without a running OpenAL device every entry is freed; otherwise only those whose channel is
    // neither playing nor paused.
    if (!bPlaying || !(pDevice->OpenAL_IsChannelPlaying(iChannel) || pDevice->OpenAL_IsChannelPaused(iChannel))) {
      aChannels[i] = -1;
    }
  }
  return true;
}

void SoundController::OnObjectUpdate() {
  if (!UseDistanceAttenuation()) return;
  SNDDevice* pDevice = GetDevice();
  float aPosition[3];
  if (!pDevice || !GetObjectPosition(aPosition)) return;
  Vector3 const vPosition(aPosition[0], aPosition[1], aPosition[2]);
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    // Channels not reported as playing are skipped; PlaySoundA sets the position itself when it
    // resumes one.
    if (aChannels[i] >= 0 && pDevice->IsChannelPlaying(aChannels[i])) pDevice->SetChannelPosition(aChannels[i], vPosition);
  }
}

bool SoundController::Reinit() {
  SNDDevice* pDevice = GetDevice();
  // With no awake device the channels are only forgotten, not stopped.
  bool const bAwake = pDevice && pDevice->IsInitialized() && !pDevice->IsSuspended();
  for (unsigned int i = 0; i < aChannels.GetCount(); ++i) {
    if (aChannels[i] == -1) continue;
    if (bAwake && aChannels[i] >= 0 && pDevice->GetDriver() == SNDDevice::kDriverOpenAL) {
      pDevice->OpenAL_StopChannel(aChannels[i]);
    }
    aChannels[i] = -1;
  }
  return true;
}

bool SoundController::Copy(SoundController const* pOther) {
  if (!pOther) return false;
  // Shares the bank and takes the settings. Channels and object are not copied, and of the flags
  // only the attenuation bit is.
  SetSoundBank(pOther->pSoundBank);
  EnableDistanceAttenuation(pOther->UseDistanceAttenuation());
  fReferenceDistance = pOther->fReferenceDistance;
  fRolloffFactor = pOther->fRolloffFactor;
  return true;
}

bool SoundController::Load(File& oFile, unsigned char iVersion) {
  SetSoundBank(nullptr);
  oFile.BeginReadSection();
  // Within the section: a name never lends the next section's bytes.
  unsigned int const iEnd = oFile.GetCurrentSectionEnd();
  String sName;
  // The test keeps the unsigned subtraction from wrapping. With 20 bytes left in the section the
  // limit passed is 16; with fewer than 4 nothing is read and the name stays empty.
  if (oFile.GetOffset() + 4 <= iEnd) oFile.GetSecureString(sName, iEnd - oFile.GetOffset() - 4);
  if (!sName.IsEmpty()) {
    Kernel* pKernel = Kernel::GetInstance();
    ResourceFactory* pFactory = pKernel->GetResourceFactory();
    Resource* pBank = pFactory ? pFactory->GetResource(Resource::kTypeSoundBank, pKernel->GetPackName() + sName) : nullptr;
    if (pBank) {
      SetSoundBank(static_cast<SoundBank*>(pBank));
      // SetSoundBank took a reference of its own, so the one from GetResource is given back. A
      // bank that is not found leaves none set, and Load still returns true.
      pBank->Release();
    }
  }
  // The 12 bytes are the flags and two floats of 4 bytes each. An older or shorter record leaves
  // all three at their present values.
  if (iVersion >= kAttenuationVersion && oFile.GetOffset() + 12 <= iEnd) {
    oFile >> iFlags >> fReferenceDistance >> fRolloffFactor;
  }
  oFile.EndReadSection();
  return true;
}

bool SoundController::Save(File& oFile) const {
  oFile.BeginWriteSection();
  if (pSoundBank) {
    oFile << pSoundBank->GetNameForSave();
  } else {
    // An empty name keeps the fields in place, and Load reads it as no bank. The order written
    // here must stay the one Load reads.
    oFile << String();
  }
  oFile << iFlags << fReferenceDistance << fRolloffFactor;
  oFile.EndWriteSection();
  return true;
}

// Returns true only if the list grew: a reference already in it, or one that could not be added,
// does not count.
bool SoundController::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) const {
  if (!pSoundBank) return false;
  bool bAdded = false;
  if ((iType == Resource::kTypeSoundBank || iType == Resource::kTypeAny) &&
      (!bOnlyModified || pSoundBank->HasBeenModified())) {
    ResourceRef const oRef(Resource::kTypeSoundBank, pSoundBank->GetName());
    if (!aList.Contains(oRef) && aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex) bAdded = true;
  }
  // Runs whatever iType is and even if the bank itself was not listed, so the resources the bank
  // refers to are searched as well.
  if (pSoundBank->SearchReferencedResources(iType, aList, bOnlyModified, true)) bAdded = true;
  return bAdded;
}

}  // namespace Veldra::EngineCore
