// The OpenAL back end's eight stream slots and its frame update. A slot streams an Ogg Vorbis image, a
// movie's sound or a producer's PCM buffer through a ring of 64 OpenAL buffers queued on its own
// source (slot k, source k, handle k + 1). Each update unqueues what was played and refills at most
// two buffers per slot, so a slow decode costs a frame little and the ring bounds latency and memory.
// Every change to and walk of the slot table holds the device lock.

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Sound/SNDDevice_OpenAL.h"
#include "LowLevel/Sound/SNDMusic.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kRingSize = SNDStreamSlot::kRingSize;
constexpr unsigned int kRefillsPerUpdate = 2;
constexpr ALCsizei kCaptureBufferSamples = 16384;

// The slot behind a 1-based handle, or null.
SNDStreamSlot* SlotOf(unsigned int iHandle) {
  return iHandle >= 1 && iHandle <= SNDOpenALState::kSlotCount ? gSNDOpenAL.aSlots[iHandle - 1] : nullptr;
}

// A stream source: at the listener, never attenuated, never looping, with no static buffer.
void PrepareStreamSource(ALuint iSource) {
  alSourcei(iSource, AL_SOURCE_RELATIVE, AL_TRUE);
  alSourcef(iSource, AL_ROLLOFF_FACTOR, 0.0f);
  alSourcei(iSource, AL_BUFFER, 0);
  alSourcei(iSource, AL_LOOPING, AL_FALSE);
}

}  // namespace

int SNDDevice::OpenAL_FindFreeSlot() {
  for (unsigned int k = 0; k < SNDOpenALState::kSlotCount; ++k) {
    if (!gSNDOpenAL.aSlots[k]) return static_cast<int>(k);
  }
  return -1;
}

bool SNDDevice::OpenAL_CreateSlot(int k, SNDStream::AudioBuffer* pProducer, MOVMovie* pMovie) {
  SNDStreamSlot* pSlot = nullptr;
  if (!NewObject(pSlot)) return false;
  pSlot->pProducer = pProducer;
  pSlot->pMovie = pMovie;
  gSNDOpenAL.aSlots[k] = pSlot;
  return true;
}

void SNDDevice::OpenAL_CloseSlot(int k) {
  SNDStreamSlot* pSlot = gSNDOpenAL.aSlots[k];
  if (!pSlot) return;
  if (pSlot->iSource >= 0) OpenAL_StopChannel(pSlot->iSource);
  alDeleteBuffers(static_cast<ALsizei>(kRingSize), pSlot->aRing);
  if (!pSlot->pMovie) pSlot->oDecoder.Close();
  DeleteObject(pSlot);
  gSNDOpenAL.aSlots[k] = nullptr;
}

void SNDDevice::OpenAL_ResetSlotsOn(int iChannel) {
  for (SNDStreamSlot* pSlot : gSNDOpenAL.aSlots) {
    if (!pSlot || pSlot->iSource != iChannel) continue;
    pSlot->iSource = -1;
    pSlot->iWriteIndex = 0;
    pSlot->iQueued = 0;
    if (pSlot->oDecoder.IsOpen()) pSlot->oDecoder.Rewind();
  }
}

void SNDDevice::OpenAL_StartSlotPaused(int k) {
  SNDStreamSlot* pSlot = gSNDOpenAL.aSlots[k];
  pSlot->iSource = k;
  ALuint iSource = SNDOpenALSource(k);
  PrepareStreamSource(iSource);
  alSourcef(iSource, AL_GAIN, 1.0f);
  alSourcef(iSource, AL_PITCH, 1.0f);
  alSourcePlay(iSource);
  alSourcePause(iSource);
}

bool SNDDevice::OpenAL_FillStreamBuffer(SNDStreamSlot& oSlot, unsigned int iBuffer) {
  if (SNDStream::AudioBuffer* pProducer = oSlot.pProducer) {
    // The converter thread appends to the buffer under its lock: its size is read under it too.
    pProducer->Lock();
    bool bFilled = false;
    if (pProducer->oBuffer.GetDataSize() != 0 && (pProducer->iChannelCount == 1 || pProducer->iChannelCount == 2)) {
      alBufferData(iBuffer, pProducer->iChannelCount == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                   pProducer->oBuffer.GetDataAt(0), static_cast<ALsizei>(pProducer->oBuffer.GetDataSize()),
                   pProducer->iFrequency);
      pProducer->oBuffer.SetDataSize(0);
      bFilled = true;
    }
    pProducer->Unlock();
    return bFilled;
  }

  if (MOVMovie* pMovie = oSlot.pMovie) {
    if (!pMovie->IsOGGStream() || !pMovie->IsDecodedAudioBufferReady()) return false;
    pMovie->LockDecodedAudioBuffer();
    bool bFilled = false;
    Array<short> const& aSamples = pMovie->GetDecodedAudioBuffer();
    if (!aSamples.IsEmpty()) {
      unsigned int const iChannels = pMovie->GetAudioChannelCount();
      if (iChannels > 2) {
        Log::Warning(kLogCategoryNone, "Too many audio channels (1 or 2 supported)");
      } else {
        alBufferData(iBuffer, iChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, aSamples.GetData(),
                     static_cast<ALsizei>(aSamples.GetCount() * 2), static_cast<ALsizei>(pMovie->GetAudioFrequency()));
        pMovie->ClearDecodedAudioBuffer();
        bFilled = true;
      }
    }
    pMovie->UnlockDecodedAudioBuffer();
    return bFilled;
  }

  unsigned char aPiece[SNDOpenALState::kStreamPieceSize];
  int iRead = oSlot.oDecoder.ReadPCM(aPiece, static_cast<int>(sizeof(aPiece)));
  // A music whose end fell exactly on a piece boundary is found at its end only now: it starts again
  // here rather than stopping.
  if (iRead == 0 && oSlot.oDecoder.Rewind()) iRead = oSlot.oDecoder.ReadPCM(aPiece, static_cast<int>(sizeof(aPiece)));
  if (iRead <= 0) return false;
  alBufferData(iBuffer, oSlot.oDecoder.GetChannelCount() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, aPiece, iRead,
               static_cast<ALsizei>(oSlot.oDecoder.GetRate()));
  // A music repeats: at its end the decoder starts again for the next piece.
  if (static_cast<unsigned int>(iRead) < sizeof(aPiece)) oSlot.oDecoder.Rewind();
  return true;
}

// ---- Ogg streams ----

bool SNDDevice::OpenAL_StreamOpen(unsigned int& iHandle, void const* pData, unsigned int iSize) {
  if (!pData || iSize <= 3 || std::memcmp(pData, "OggS", 4) != 0) return false;
  Platform::CriticalSectionLock oGuard(oLock);
  int k = OpenAL_FindFreeSlot();
  if (k < 0 || !OpenAL_CreateSlot(k, nullptr, nullptr)) return false;
  SNDStreamSlot* pSlot = gSNDOpenAL.aSlots[k];
  if (!pSlot->oDecoder.Open(pData, iSize)) {
    DeleteObject(pSlot);
    gSNDOpenAL.aSlots[k] = nullptr;
    return false;
  }
  alGenBuffers(static_cast<ALsizei>(kRingSize), pSlot->aRing);
  pSlot->iSource = -1;
  iHandle = static_cast<unsigned int>(k) + 1;
  return true;
}

bool SNDDevice::OpenAL_StreamClose(unsigned int iHandle) {
  Platform::CriticalSectionLock oGuard(oLock);
  if (!SlotOf(iHandle)) return false;
  OpenAL_CloseSlot(static_cast<int>(iHandle) - 1);
  return true;
}

float SNDDevice::OpenAL_StreamGetLength(unsigned int iHandle) {
  SNDStreamSlot* pSlot = SlotOf(iHandle);
  return pSlot ? static_cast<float>(pSlot->oDecoder.GetTotalTime()) : 0.0f;
}

float SNDDevice::OpenAL_StreamGetCursor(unsigned int iHandle) {
  SNDStreamSlot* pSlot = SlotOf(iHandle);
  return pSlot && pSlot->oDecoder.IsSeekable() ? static_cast<float>(pSlot->oDecoder.GetCurrentTime()) : 0.0f;
}

// The ring is filled before the source is set up, so the music starts with as much queued as the
// decoder could give at once.
int SNDDevice::OpenAL_PlayMusic(SNDMusic* pMusic, float fGain, bool bLoop, float fPitch) {
  Platform::CriticalSectionLock oGuard(oLock);
  unsigned int const iHandle = pMusic->GetStream();
  SNDStreamSlot* pSlot = SlotOf(iHandle);
  if (!pSlot) return -1;
  int const iChannel = static_cast<int>(iHandle) - 1;
  pSlot->iSource = iChannel;
  pSlot->iWriteIndex = 0;
  pSlot->iQueued = 0;
  unsigned int iFilled = 0;
  while (iFilled < kRingSize && OpenAL_FillStreamBuffer(*pSlot, pSlot->aRing[iFilled])) ++iFilled;
  ALuint iSource = SNDOpenALSource(iChannel);
  PrepareStreamSource(iSource);
  if (iFilled != 0) alSourceQueueBuffers(iSource, static_cast<ALsizei>(iFilled), pSlot->aRing);
  pSlot->iWriteIndex = static_cast<int>(iFilled % kRingSize);
  pSlot->iQueued = static_cast<int>(iFilled);
  alSourcef(iSource, AL_GAIN, fGain);
  alSourcef(iSource, AL_PITCH, 1.0f);
  alSourcePlay(iSource);
  return iChannel;
}

// ---- Movie and PCM slots ----

bool SNDDevice::OpenAL_RegisterMovie(MOVMovie* pMovie) {
  if (pMovie->GetAudioChannelCount() == 0 || pMovie->GetAudioFrequency() == 0) return false;
  Platform::CriticalSectionLock oGuard(oLock);
  int k = OpenAL_FindFreeSlot();
  if (k < 0 || !OpenAL_CreateSlot(k, nullptr, pMovie)) return false;
  alGenBuffers(static_cast<ALsizei>(kRingSize), gSNDOpenAL.aSlots[k]->aRing);
  OpenAL_StartSlotPaused(k);
  return true;
}

bool SNDDevice::OpenAL_RegisterPCMStream(SNDStream::AudioBuffer* pBuffer) {
  if (!pBuffer) return false;
  Platform::CriticalSectionLock oGuard(oLock);
  int k = OpenAL_FindFreeSlot();
  if (k < 0 || !OpenAL_CreateSlot(k, pBuffer, nullptr)) return false;
  alGenBuffers(static_cast<ALsizei>(kRingSize), gSNDOpenAL.aSlots[k]->aRing);
  OpenAL_StartSlotPaused(k);
  return true;
}

bool SNDDevice::OpenAL_UnregisterMovie(MOVMovie* pMovie) {
  Platform::CriticalSectionLock oGuard(oLock);
  for (unsigned int k = 0; k < SNDOpenALState::kSlotCount; ++k) {
    if (gSNDOpenAL.aSlots[k] && gSNDOpenAL.aSlots[k]->pMovie == pMovie) OpenAL_CloseSlot(static_cast<int>(k));
  }
  return true;
}

bool SNDDevice::OpenAL_UnregisterPCMStream(SNDStream::AudioBuffer* pBuffer) {
  Platform::CriticalSectionLock oGuard(oLock);
  for (unsigned int k = 0; k < SNDOpenALState::kSlotCount; ++k) {
    if (gSNDOpenAL.aSlots[k] && gSNDOpenAL.aSlots[k]->pProducer == pBuffer) OpenAL_CloseSlot(static_cast<int>(k));
  }
  return true;
}

float SNDDevice::OpenAL_GetMovieQueuedTime(MOVMovie* pMovie) {
  Platform::CriticalSectionLock oGuard(oLock);
  for (SNDStreamSlot* pSlot : gSNDOpenAL.aSlots) {
    if (!pSlot || pSlot->pMovie != pMovie) continue;
    bool const bSound = pMovie->IsOGGStream();
    unsigned int const iChannels = bSound ? pMovie->GetAudioChannelCount() : 0;
    unsigned int const iRate = bSound ? pMovie->GetAudioFrequency() : 0;
    if (iChannels == 0 || iRate == 0) return 0.0f;
    return static_cast<float>(pSlot->iQueued) * static_cast<float>(SNDOpenALState::kStreamPieceSize) /
           (static_cast<float>(iChannels) * static_cast<float>(iRate) * 2.0f);
  }
  return 0.0f;
}

// ---- Frame update ----

// Capture is polled last.
bool SNDDevice::OpenAL_Update(Vector3 const& oPosition, Vector3 const& oForward, Vector3 const& oUp) {
  alListener3f(AL_POSITION, oPosition.x, oPosition.y, oPosition.z);
  ALfloat const aOrientation[6] = {oForward.x, oForward.y, oForward.z, oUp.x, oUp.y, oUp.z};
  alListenerfv(AL_ORIENTATION, aOrientation);

  Platform::CriticalSectionLock oGuard(oLock);
  for (SNDStreamSlot* pSlot : gSNDOpenAL.aSlots) {
    if (!pSlot || pSlot->iSource < 0) continue;
    ALuint iSource = SNDOpenALSource(pSlot->iSource);
    ALint iProcessed = 0;
    alGetSourcei(iSource, AL_BUFFERS_PROCESSED, &iProcessed);
    for (ALint i = 0; i < iProcessed; ++i) {
      ALuint iDone = 0;
      alSourceUnqueueBuffers(iSource, 1, &iDone);
    }
    ALint iQueued = 0;
    alGetSourcei(iSource, AL_BUFFERS_QUEUED, &iQueued);
    if (iQueued < static_cast<ALint>(kRingSize)) {
      unsigned int const iRoom = kRingSize - static_cast<unsigned int>(iQueued);
      unsigned int const iTries = iRoom < kRefillsPerUpdate ? iRoom : kRefillsPerUpdate;
      for (unsigned int i = 0; i < iTries; ++i) {
        ALuint iBuffer = pSlot->aRing[pSlot->iWriteIndex];
        if (!OpenAL_FillStreamBuffer(*pSlot, iBuffer)) continue;
        alSourceQueueBuffers(iSource, 1, &iBuffer);
        pSlot->iWriteIndex = (pSlot->iWriteIndex + 1) % static_cast<int>(kRingSize);
      }
    }
    alGetSourcei(iSource, AL_BUFFERS_QUEUED, &iQueued);
    if (pSlot->pMovie && pSlot->pMovie->IsPaused()) {
      alSourcePause(iSource);
    } else {
      ALint iState = AL_INITIAL;
      alGetSourcei(iSource, AL_SOURCE_STATE, &iState);
      ALint iLooping = AL_FALSE;
      alGetSourcei(iSource, AL_LOOPING, &iLooping);
      if (iLooping != AL_TRUE && iState != AL_PLAYING && iQueued > 0) alSourcePlay(iSource);
    }
    pSlot->iQueued = iQueued;
  }
  if (gSNDOpenAL.pCaptureDevice) OpenAL_PollAudioCapture();
  return true;
}

// ---- Capture device ----

bool SNDDevice::OpenAL_EnableAudioCapture(bool bEnable) {
  if (!oCaps.bCapture) return false;
  if (gSNDOpenAL.pCaptureDevice) {
    alcCaptureStop(gSNDOpenAL.pCaptureDevice);
    alcCaptureCloseDevice(gSNDOpenAL.pCaptureDevice);
    gSNDOpenAL.pCaptureDevice = nullptr;
  }
  if (!bEnable) return true;
  char const* pName = alcGetString(nullptr, ALC_CAPTURE_DEFAULT_DEVICE_SPECIFIER);
  ALCdevice* pCapture = alcCaptureOpenDevice(pName, iAudioCaptureFrequency, AL_FORMAT_MONO16, kCaptureBufferSamples);
  if (!pCapture) {
    for (unsigned int iRate : {44100u, 22050u, 11025u, 8000u, 5000u}) {
      pCapture = alcCaptureOpenDevice(pName, iRate, AL_FORMAT_MONO16, kCaptureBufferSamples);
      if (pCapture) {
        iAudioCaptureFrequency = iRate;
        break;
      }
    }
  }
  if (!pCapture) return false;
  gSNDOpenAL.pCaptureDevice = pCapture;
  alcCaptureStart(pCapture);
  return true;
}

// A poll takes at most the capture ring's size: what a device claims beyond it (a source that is not
// paced by a clock can claim millions) waits for the next poll rather than growing the scratch.
void SNDDevice::OpenAL_PollAudioCapture() {
  ALCint iReady = 0;
  alcGetIntegerv(gSNDOpenAL.pCaptureDevice, ALC_CAPTURE_SAMPLES, 1, &iReady);
  if (iReady <= 0) return;
  if (iReady > kCaptureBufferSamples) iReady = kCaptureBufferSamples;
  unsigned int const iBytes = static_cast<unsigned int>(iReady) * 2;
  oCaptureScratch.Empty(false);
  if (!oCaptureScratch.AddData(iBytes, nullptr)) return;
  alcCaptureSamples(gSNDOpenAL.pCaptureDevice, oCaptureScratch.GetDataAt(0), iReady);
  ProcessCapturedSamples(oCaptureScratch.GetDataAt(0), iBytes);
  oCaptureScratch.Empty(false);
}

}  // namespace Veldra::EngineCore
