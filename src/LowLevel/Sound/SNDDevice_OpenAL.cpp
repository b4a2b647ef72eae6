// The OpenAL back end's start and stop, its effect sources and the per-channel source properties.
// Channel i is source i of the sources made at start (at most 64); sources 0 to 7 belong to the stream
// slots and are never handed to effects. OpenAL's own errors are ignored except where a caller needs
// an answer: a property OpenAL refuses simply stays as it was.

#include "LowLevel/Sound/SNDDevice_OpenAL.h"

#include <AL/alut.h>

#include <algorithm>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Math.h"
#include "LowLevel/Sound/SNDSound.h"
#include "Platform/DebugOutput.h"
#include "Platform/SoundLibraryMessages.h"

namespace Veldra::EngineCore {

SNDOpenALState gSNDOpenAL;

namespace {

constexpr float kRelativeRolloff = 0.000001f;  // a roll-off not above this is listener-relative
constexpr float kMinimumPitch = 0.03125f;

char const* OrUnknown(char const* pText) { return pText ? pText : "Unknown"; }
char const* YesNo(bool bFlag) { return bFlag ? "Yes" : "No"; }

bool Loops(ALuint iSource) {
  ALint iLooping = AL_FALSE;
  alGetSourcei(iSource, AL_LOOPING, &iLooping);
  return iLooping == AL_TRUE;
}

ALint StateOf(ALuint iSource) {
  ALint iState = AL_INITIAL;
  alGetSourcei(iSource, AL_SOURCE_STATE, &iState);
  return iState;
}

// The size in bytes of the buffer the source plays, 0 without one.
ALint BufferSizeOf(ALuint iSource) {
  ALint iBuffer = 0;
  alGetSourcei(iSource, AL_BUFFER, &iBuffer);
  ALint iSize = 0;
  if (iBuffer != 0 && alIsBuffer(static_cast<ALuint>(iBuffer))) alGetBufferi(static_cast<ALuint>(iBuffer), AL_SIZE, &iSize);
  return iSize;
}

}  // namespace

unsigned int SNDDevice::OpenAL_GetSourceName(int iChannel) { return SNDOpenALSource(iChannel); }

bool SNDDevice::OpenAL_Init() {
  if (bInitialized) return true;
  Platform::SoundLibraryMessages::Silence();
  if (!alutInit(nullptr, nullptr)) {
    Log::Warning(kLogCategorySound, "OpenAL could not be initialized.");
    return false;
  }
  alGetError();
  ALCcontext* pContext = alcGetCurrentContext();
  ALCdevice* pDevice = pContext ? alcGetContextsDevice(pContext) : nullptr;

  oCaps = Caps();
  oCaps.iBackEndValue = 2;
  oCaps.bCapture = alcIsExtensionPresent(pDevice, "ALC_EXT_CAPTURE") == ALC_TRUE;
  oCaps.bASA = alcIsExtensionPresent(pDevice, "ALC_EXT_ASA") == ALC_TRUE;
  oCaps.bEAX20 = alIsExtensionPresent("EAX2.0") == AL_TRUE;
  oCaps.bEAX30 = alIsExtensionPresent("EAX3.0") == AL_TRUE;
  oCaps.bEAX40 = alIsExtensionPresent("EAX4.0") == AL_TRUE;
  oCaps.bEAX50 = alIsExtensionPresent("EAX5.0") == AL_TRUE;

  char const* const kRule = "--------------------------------------------";
  Log::Message(kLogCategorySound, kRule);
  Log::MessageF(kLogCategorySound, "SND Driver Vendor : %s", OrUnknown(alGetString(AL_VENDOR)));
  Log::MessageF(kLogCategorySound, "SND Driver : %s", OrUnknown(alGetString(AL_RENDERER)));
  Log::MessageF(kLogCategorySound, "SND Driver Version : %s", OrUnknown(alGetString(AL_VERSION)));
  Log::MessageF(kLogCategorySound, "SND Output default specifier : %s",
                OrUnknown(alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER)));
  if (oCaps.bCapture) {
    Log::MessageF(kLogCategorySound, "SND Capture default specifier : %s",
                  OrUnknown(alcGetString(nullptr, ALC_CAPTURE_DEFAULT_DEVICE_SPECIFIER)));
  }
  Log::Message(kLogCategorySound, kRule);
  Log::MessageF(kLogCategorySound, "SND ASA Support : %s", YesNo(oCaps.bASA));
  Log::MessageF(kLogCategorySound, "SND EFX Support : %s", YesNo(oCaps.bEFX));
  Log::MessageF(kLogCategorySound, "SND EAX 2.0 Support : %s", YesNo(oCaps.bEAX20));
  Log::MessageF(kLogCategorySound, "SND EAX 3.0 Support : %s", YesNo(oCaps.bEAX30));
  Log::MessageF(kLogCategorySound, "SND EAX 4.0 Support : %s", YesNo(oCaps.bEAX40));
  Log::MessageF(kLogCategorySound, "SND EAX 5.0 Support : %s", YesNo(oCaps.bEAX50));

  gSNDOpenAL = SNDOpenALState();
  gSNDOpenAL.pContext = pContext;
  gSNDOpenAL.pDevice = pDevice;
  // As many sources as the output allows, up to 64.
  while (gSNDOpenAL.iSourceCount < SNDOpenALState::kMaxSources) {
    ALuint iSource = 0;
    alGenSources(1, &iSource);
    if (alGetError() != AL_NO_ERROR) break;
    gSNDOpenAL.aSources[gSNDOpenAL.iSourceCount++] = iSource;
  }
  return true;
}

// The stream slots still open go with the output: their buffers while the context lives, their records
// and decoders because the next start begins with an empty table. freealut refuses to close on an
// OpenAL error still pending, and errors are left pending wherever the back end ignores them: they
// are cleared first, so that the output really closes and can be opened again.
bool SNDDevice::OpenAL_Shutdown() {
  OpenAL_StopAllChannels();
  {
    Platform::CriticalSectionLock oGuard(oLock);
    for (unsigned int k = 0; k < SNDOpenALState::kSlotCount; ++k) OpenAL_CloseSlot(static_cast<int>(k));
  }
  for (unsigned int i = 0; i < gSNDOpenAL.iSourceCount; ++i) {
    if (alIsSource(gSNDOpenAL.aSources[i])) alDeleteSources(1, &gSNDOpenAL.aSources[i]);
    gSNDOpenAL.aSources[i] = 0;
  }
  gSNDOpenAL.iSourceCount = 0;
  alGetError();
  if (gSNDOpenAL.pDevice) alcGetError(gSNDOpenAL.pDevice);
  Platform::DebugOutput::Write(alutExit() ? "OpenAL shutdown.\n" : "OpenAL could not be shutdown.\n");
  gSNDOpenAL.pContext = nullptr;
  gSNDOpenAL.pDevice = nullptr;
  return true;
}

// ---- Effects ----

int SNDDevice::OpenAL_PlaySound(SNDSound* pSound, float fGain, bool bLoop, float fPriority, float const* pPosition,
                                float fRolloffFactor, float fReferenceDistance, float fOffset) {
  int iChannel = OpenAL_FindFreeEffectSource();
  if (iChannel < 0) return -1;
  ALuint iSource = gSNDOpenAL.aSources[iChannel];
  if (pPosition) {
    alSource3f(iSource, AL_POSITION, pPosition[0], pPosition[1], pPosition[2]);
  } else {
    alSource3f(iSource, AL_POSITION, 0.0f, 0.0f, 0.0f);
  }
  alSourcei(iSource, AL_SOURCE_RELATIVE, fRolloffFactor > kRelativeRolloff ? AL_FALSE : AL_TRUE);
  alSourcef(iSource, AL_ROLLOFF_FACTOR, fRolloffFactor);
  alSourcef(iSource, AL_REFERENCE_DISTANCE, fReferenceDistance);
  alSourcei(iSource, AL_BUFFER, static_cast<ALint>(pSound->GetSample()));
  alSourcei(iSource, AL_LOOPING, bLoop ? AL_TRUE : AL_FALSE);
  alSourcef(iSource, AL_GAIN, fGain);
  alSourcef(iSource, AL_PITCH, 1.0f);
  alSourcef(iSource, AL_SEC_OFFSET, fOffset);
  alSourcePlay(iSource);
  return iChannel;
}

// Free: a valid source that does not loop and has stopped or never played. The search runs from the
// cursor to the last source, then from the first effect source up to the cursor, so effects take
// sources in turn rather than always the lowest.
int SNDDevice::OpenAL_FindFreeEffectSource() {
  unsigned int const iFirst = SNDOpenALState::kFirstEffectSource;
  unsigned int const iCount = gSNDOpenAL.iSourceCount;
  auto IsFree = [](ALuint iSource) {
    if (!alIsSource(iSource) || Loops(iSource)) return false;
    ALint iState = StateOf(iSource);
    return iState == AL_STOPPED || iState == AL_INITIAL;
  };
  auto Take = [iCount](unsigned int i) {
    gSNDOpenAL.iEffectCursor = i + 1 == iCount ? SNDOpenALState::kFirstEffectSource : i;
    return static_cast<int>(i);
  };
  unsigned int const iCursor = gSNDOpenAL.iEffectCursor;
  for (unsigned int i = iCursor; i < iCount; ++i) {
    if (IsFree(gSNDOpenAL.aSources[i])) return Take(i);
  }
  for (unsigned int i = iFirst; i < iCursor && i < iCount; ++i) {
    if (IsFree(gSNDOpenAL.aSources[i])) return Take(i);
  }
  return -1;
}

// ---- Channels ----

bool SNDDevice::OpenAL_IsChannelPlaying(int iChannel) {
  ALuint iSource = SNDOpenALSource(iChannel);
  if (iSource == 0) return false;
  return Loops(iSource) || StateOf(iSource) == AL_PLAYING;
}

bool SNDDevice::OpenAL_IsChannelPaused(int iChannel) {
  ALuint iSource = SNDOpenALSource(iChannel);
  return iSource != 0 && StateOf(iSource) == AL_PAUSED;
}

float SNDDevice::OpenAL_GetChannelPlaybackProgress(int iChannel) {
  if (!OpenAL_IsChannelPlaying(iChannel)) return 0.0f;
  ALuint iSource = SNDOpenALSource(iChannel);
  ALint iOffset = 0;
  alGetSourcei(iSource, AL_BYTE_OFFSET, &iOffset);
  // A source without a buffer has nothing to be a fraction of.
  ALint iSize = BufferSizeOf(iSource);
  if (iSize <= 0) return 0.0f;
  return std::clamp(static_cast<float>(iOffset) / static_cast<float>(iSize), 0.0f, 1.0f);
}

bool SNDDevice::OpenAL_SetChannelPlaybackProgress(int iChannel, float fProgress) {
  if (!OpenAL_IsChannelPlaying(iChannel)) return true;
  ALuint iSource = SNDOpenALSource(iChannel);
  ALint iSize = BufferSizeOf(iSource);
  int iOffset = Math::FloatToInt(static_cast<float>(iSize) * fProgress);
  alSourcei(iSource, AL_BYTE_OFFSET, iOffset < iSize ? iOffset : iSize);
  return true;
}

bool SNDDevice::OpenAL_PauseChannel(int iChannel, bool bPause) {
  ALuint iSource = SNDOpenALSource(iChannel);
  if (iSource == 0) return true;
  if (bPause) {
    alSourcePause(iSource);
  } else {
    alSourcePlay(iSource);
  }
  return true;
}

bool SNDDevice::OpenAL_PauseAllChannels(bool bPause) {
  for (unsigned int i = 0; i < gSNDOpenAL.iSourceCount; ++i) OpenAL_PauseChannel(static_cast<int>(i), bPause);
  return true;
}

// A source with buffers still queued is replaced by a fresh one rather than unqueued buffer by buffer.
bool SNDDevice::OpenAL_StopChannel(int iChannel) {
  if (iChannel < 0 || static_cast<unsigned int>(iChannel) >= gSNDOpenAL.iSourceCount) return true;
  Platform::CriticalSectionLock oGuard(oLock);
  ALuint& iSource = gSNDOpenAL.aSources[iChannel];
  if (alIsSource(iSource)) {
    alSourcei(iSource, AL_LOOPING, AL_FALSE);
    alSourceStop(iSource);
    alSourceRewind(iSource);
    ALint iQueued = 0;
    alGetSourcei(iSource, AL_BUFFERS_QUEUED, &iQueued);
    if (iQueued > 0) {
      alDeleteSources(1, &iSource);
      iSource = 0;
      alGenSources(1, &iSource);
    }
  }
  OpenAL_ResetSlotsOn(iChannel);
  return true;
}

bool SNDDevice::OpenAL_StopAllChannels() {
  Platform::CriticalSectionLock oGuard(oLock);
  for (unsigned int i = 0; i < gSNDOpenAL.iSourceCount; ++i) OpenAL_StopChannel(static_cast<int>(i));
  return true;
}

bool SNDDevice::OpenAL_SetChannelVolume(int iChannel, float fGain) {
  if (ALuint iSource = SNDOpenALSource(iChannel)) alSourcef(iSource, AL_GAIN, fGain);
  return true;
}

bool SNDDevice::OpenAL_SetAllChannelsVolume(float fGain) {
  for (unsigned int i = 0; i < gSNDOpenAL.iSourceCount; ++i) alSourcef(gSNDOpenAL.aSources[i], AL_GAIN, fGain);
  return true;
}

bool SNDDevice::OpenAL_SetChannelPitch(int iChannel, float fPitch) {
  if (ALuint iSource = SNDOpenALSource(iChannel)) alSourcef(iSource, AL_PITCH, fPitch >= kMinimumPitch ? fPitch : kMinimumPitch);
  return true;
}

bool SNDDevice::OpenAL_SetChannelLooping(int iChannel, bool bLoop) {
  if (ALuint iSource = SNDOpenALSource(iChannel)) alSourcei(iSource, AL_LOOPING, bLoop ? AL_TRUE : AL_FALSE);
  return true;
}

bool SNDDevice::OpenAL_SetChannelPosition(int iChannel, Vector3 const& oPosition) {
  if (ALuint iSource = SNDOpenALSource(iChannel)) alSource3f(iSource, AL_POSITION, oPosition.x, oPosition.y, oPosition.z);
  return true;
}

bool SNDDevice::OpenAL_SetChannelRolloffFactor(int iChannel, float fRolloffFactor) {
  if (ALuint iSource = SNDOpenALSource(iChannel)) {
    alSourcef(iSource, AL_ROLLOFF_FACTOR, fRolloffFactor);
    alSourcei(iSource, AL_SOURCE_RELATIVE, fRolloffFactor > kRelativeRolloff ? AL_FALSE : AL_TRUE);
  }
  return true;
}

bool SNDDevice::OpenAL_SetMasterVolume(float fVolume) {
  fMasterVolume = ClampVolume(fVolume);
  alListenerf(AL_GAIN, fMasterVolume);
  return true;
}

bool SNDDevice::OpenAL_Mute(bool bMute) {
  alListenerf(AL_GAIN, bMute ? 0.0f : fMasterVolume);
  return true;
}

}  // namespace Veldra::EngineCore
