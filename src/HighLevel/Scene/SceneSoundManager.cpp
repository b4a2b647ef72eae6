/*
 * Plays a scene's music and keeps the list of musics the scene refers to. Playback has two slots,
 * the playing music and the next one: SetNextMusic starts the next at volume zero on its own
 * channel, and RunOneFrame, called with the elapsed time, moves the overall volume to its target
 * and cross-fades until the next music takes over both slots. The list and each slot hold their
 * own reference to a music, so every path that empties one must release it. Load and Save keep
 * only the list, by name.
 */
#include "HighLevel/Scene/SceneSoundManager.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "LowLevel/Sound/SNDMusic.h"

namespace Veldra::EngineCore {

namespace {

// Serves both as the smallest volume gap worth closing and as the shortest ramp time to divide by.
constexpr float kVolumeEpsilon = 1e-6f;

// Takes the slot by reference and nulls it, so a second call on the same slot does nothing.
void ReleaseMusic(SNDMusic*& pMusic) {
  if (pMusic) pMusic->Release();
  pMusic = nullptr;
}

}  // namespace

SceneSoundManager::SceneSoundManager()
    : pScene(nullptr), pPlayingMusic(nullptr), pNextMusic(nullptr) {
  ResetPlayback();
}

SceneSoundManager::~SceneSoundManager() { RemoveAllReferencedMusics(); }

SNDDevice* SceneSoundManager::GetSoundDevice() { return Kernel::GetInstance()->GetSoundDevice(); }

// A new scene fades its music in from silence to full volume over half a second.
void SceneSoundManager::ResetPlayback() {
  // -1 stands for no channel. Nothing is released here, so both music slots must already be empty.
  iPlayingChannel = -1;
  iNextChannel = -1;
  fCrossFadeTime = 0.5f;
  fCrossFadeElapsed = 0.0f;
  fVolume = 0.0f;
  fTargetVolume = 1.0f;
  fVolumeRampTime = 0.5f;
}

void SceneSoundManager::RunOneFrame(float fElapsedSeconds) {
  if (Math::Abs(fVolume - fTargetVolume) >= kVolumeEpsilon) {
    if (fVolumeRampTime > kVolumeEpsilon) {
      // Dividing the remaining gap by the remaining time gives a straight ramp: from 0 to 1 in 0.5
      // s with frames of 0.1 s, the steps are 0.1 * 1 / 0.5 = 0.2, then 0.1 * 0.8 / 0.4 = 0.2.
      fVolume = Math::Clamp(fVolume + fElapsedSeconds * (fTargetVolume - fVolume) / fVolumeRampTime, 0.0f, 1.0f);
      fVolumeRampTime = fVolumeRampTime - fElapsedSeconds > 0.0f ? fVolumeRampTime - fElapsedSeconds : 0.0f;
    } else {
      fVolume = fTargetVolume;
    }
  }
  SNDDevice* pDevice = GetSoundDevice();
  // Equal slots mean no cross-fade is running; both being null is silence.
  if (pNextMusic == pPlayingMusic) {
    if (iPlayingChannel != -1 && pDevice) pDevice->SetMusicChannelVolume(iPlayingChannel, fVolume);
    return;
  }
  if (fCrossFadeTime <= fCrossFadeElapsed) {
    // The next music (or silence) now fills both slots.
    if (iPlayingChannel != -1 && pDevice) pDevice->StopChannel(iPlayingChannel);
    // Both slots now hold the same music, and each needs its own reference.
    if (pNextMusic) pNextMusic->AddRef();
    ReleaseMusic(pPlayingMusic);
    pPlayingMusic = pNextMusic;
    iPlayingChannel = iNextChannel;
    iNextChannel = -1;
    fCrossFadeTime = 0.0f;
    fCrossFadeElapsed = fElapsedSeconds;
    return;
  }
  // With a fade of 0.5 s and frames of 0.25 s, t is 0, then 0.5, and the third frame makes the
  // switch above. A fade time of 0 switches on the first frame.
  float const t = fCrossFadeElapsed * Math::InvIfNotNull(fCrossFadeTime);
  if (pDevice) {
    if (iPlayingChannel != -1) pDevice->SetMusicChannelVolume(iPlayingChannel, (1.0f - t) * fVolume);
    if (iNextChannel != -1) pDevice->SetMusicChannelVolume(iNextChannel, t * fVolume);
  }
  fCrossFadeElapsed += fElapsedSeconds;
}

void SceneSoundManager::SetNextMusic(unsigned int iIndex, float fFadeTime) {
  SetNextMusicAdditional(GetReferencedMusicAt(iIndex), fFadeTime);
}

void SceneSoundManager::SetNextMusicAdditional(SNDMusic* pMusic, float fFadeTime) {
  // Asking again for the music already coming or playing does not restart it.
  if (pMusic == pNextMusic) return;
  SNDDevice* pDevice = GetSoundDevice();
  if (iNextChannel != -1 && iNextChannel != iPlayingChannel && pDevice) pDevice->StopChannel(iNextChannel);
  ReleaseMusic(pNextMusic);
  fCrossFadeTime = fFadeTime;
  fCrossFadeElapsed = 0.0f;
  iNextChannel = -1;
  // A null music leaves the next slot empty, so the playing one fades out to silence.
  if (!pMusic) return;
  pMusic->AddRef();
  pNextMusic = pMusic;
  if (pDevice) iNextChannel = pDevice->PlayMusic(pMusic, 0.0f, true, 1.0f);
}

// During a cross-fade this still tells of the outgoing music.
float SceneSoundManager::GetCurrentMusicLength() const { return pPlayingMusic ? pPlayingMusic->GetLength() : 0.0f; }

float SceneSoundManager::GetCurrentMusicPlaybackCursor() const {
  return pPlayingMusic ? pPlayingMusic->GetCursor() : 0.0f;
}

void SceneSoundManager::SetMusicVolume(float fTarget, float fTime) {
  // Takes effect in RunOneFrame; a time of 0 jumps to the target on the next frame.
  fTargetVolume = fTarget;
  fVolumeRampTime = fTime;
}

void SceneSoundManager::AddReferencedMusic(SNDMusic* pMusic) {
  if (!pMusic || aMusics.Contains(pMusic)) return;
  // The reference is taken only if the list accepted the music, so each entry owns exactly one.
  if (aMusics.Add(pMusic) != Array<SNDMusic*>::kInvalidIndex) pMusic->AddRef();
}

void SceneSoundManager::RemoveReferencedMusic(SNDMusic* pMusic) {
  unsigned int iIndex;
  if (aMusics.Search(pMusic, iIndex)) RemoveReferencedMusicAt(iIndex);
}

void SceneSoundManager::RemoveReferencedMusicAt(unsigned int iIndex) {
  if (iIndex >= aMusics.GetCount() || !aMusics[iIndex]) return;
  // The pointer is saved first because the entry is gone before the release. A music in a playback
  // slot lives on through that slot's reference.
  SNDMusic* pMusic = aMusics[iIndex];
  aMusics.RemoveAt(iIndex);
  pMusic->Release();
}

void SceneSoundManager::RemoveAllReferencedMusics() {
  ReleaseMusic(pPlayingMusic);
  ReleaseMusic(pNextMusic);
  for (unsigned int i = 0; i < aMusics.GetCount(); ++i) aMusics[i]->Release();
  aMusics.RemoveAll(true);
}

void SceneSoundManager::Reinit() {
  // Unlike RemoveAllReferencedMusics, this keeps the list and only resets playback.
  ReleaseMusic(pPlayingMusic);
  ReleaseMusic(pNextMusic);
  ResetPlayback();
}

void SceneSoundManager::Copy(SceneSoundManager const* pOther) {
  // Emptying this list first would release the very musics about to be copied.
  if (!pOther || pOther == this) return;
  RemoveAllReferencedMusics();
  for (unsigned int i = 0; i < pOther->aMusics.GetCount(); ++i) AddReferencedMusic(pOther->aMusics[i]);
}

bool SceneSoundManager::Load(File& oFile) {
  // Read only within the section the scene has opened: a count never lends the next section's bytes.
  unsigned int const iEnd = oFile.GetCurrentSectionEnd();
  // The version byte and the four-byte count take 5 bytes; a shorter section holds no list.
  if (oFile.GetOffset() + 5 > iEnd) return true;
  unsigned char iVersion = 0;
  unsigned int iCount = 0;
  oFile >> iVersion >> iCount;
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel->GetResourceFactory();
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() + 4 <= iEnd; ++i) {
    String sName;
    // The loop condition leaves at least 4 bytes, so the limit cannot wrap below zero.
    oFile.GetSecureString(sName, iEnd - oFile.GetOffset() - 4);
    if (sName.IsEmpty() || !pFactory) continue;
    Resource* pMusic = pFactory->GetResource(Resource::kTypeMusic, pKernel->GetPackName() + sName);
    if (!pMusic) continue;
    AddReferencedMusic(static_cast<SNDMusic*>(pMusic));
    // Gives back the reference from the factory; the list has taken its own, unless the music was
    // already in it.
    pMusic->Release();
  }
  return true;
}

bool SceneSoundManager::Save(File& oFile) const {
  oFile << kFileVersion << aMusics.GetCount();
  for (unsigned int i = 0; i < aMusics.GetCount(); ++i) oFile << aMusics[i]->GetNameForSave();
  return true;
}

bool SceneSoundManager::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified) const {
  bool bAdded = false;
  for (unsigned int i = 0; i < aMusics.GetCount(); ++i) {
    SNDMusic* pMusic = aMusics[i];
    if ((iType == Resource::kTypeMusic || iType == Resource::kTypeAny) &&
        (!bOnlyModified || pMusic->HasBeenModified())) {
      ResourceRef const oRef(Resource::kTypeMusic, pMusic->GetName());
      if (!aList.Contains(oRef) && aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex) bAdded = true;
    }
    // Asked for every type, since a music may itself refer to resources of the wanted one.
    if (pMusic->SearchReferencedResources(iType, aList, bOnlyModified, true)) bAdded = true;
  }
  return bAdded;
}

}  // namespace Veldra::EngineCore
