/*
 * Decodes or encodes registered sound streams on a worker thread and blends mono PCM voices of one
 * rate into the stereo buffer oMix; a voice that cannot join asks for a device slot of its own.
 * Registering a stream starts the worker when it is idle, and each pass advances the stream
 * clocks, runs the codecs and then mixes, until an empty list ends the worker. oListLock guards
 * the list, the mixed voice count and bActive, and is held for a whole pass. Buffer locks are
 * taken inside it, but device slot calls stay outside.
 */
#include "LowLevel/Sound/SNDConverterThread.h"

#include <cstring>

#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

namespace {

constexpr float kGainEpsilon = 0.000001f;
// Voices whose loudest sample stays at or below this are consumed but left out of the mix.
constexpr unsigned int kSilentPeak = 256;
// Seconds without any voice data after which the missed sound becomes a skip.
constexpr float kLateLimit = 0.2f;

}  // namespace

// The worker is not started here but by the first RegisterStream. The rate of 22050 gives way to
// that of the first voice that joins the mix.
SNDConverterThread::SNDConverterThread(SNDDevice* pOwner)
    : pDevice(pOwner),
      bStop(false),
      bActive(false),
      iMixedCount(0),
      fMixClock(0.0f),
      fMixedUpTo(0.0f),
      fLastMixInterval(0.0f),
      fDrift(0.0f) {
  SetName("SNDConverterThread");
  oMix.iFrequency = 22050;
  oMix.iChannelCount = 2;
}

SNDConverterThread::~SNDConverterThread() {
  // The wait must come before the list lock is taken: a pass in progress needs that lock to finish
  // and get back to the bStop test.
  bStop.store(true, std::memory_order_release);
  while (IsRunning()) Platform::SystemThread::Sleep(10);
  Thread::MutexLock oGuard(oListLock);
  for (unsigned int i = 0; i < aStreams.GetCount(); ++i) aStreams[i]->SetConverter(nullptr);
  aStreams.RemoveAll(true);
  bActive = false;
  Log::DebugMessage(kLogCategoryNone, "SNDConverterThread::Exit");
}

SNDDevice* SNDConverterThread::GetPlayingDevice() const {
  return pDevice && pDevice->IsInitialized() && !pDevice->IsSuspended() &&
                 pDevice->GetDriver() == SNDDevice::kDriverOpenAL
             ? pDevice
             : nullptr;
}

bool SNDConverterThread::AddStream(SNDStream* pStream) {
  if (!pStream) return false;
  unsigned int const iTask = pStream->GetTask();
  bool bOpened = false;
  if (iTask & SNDStream::kTaskDecode) {
    bOpened = pStream->OpenStreamForDecode(nullptr, true);
  } else if (iTask & SNDStream::kTaskEncode) {
    bOpened = pStream->OpenStreamForEncode(nullptr, true);
  }
  if (!bOpened) return false;

  bool bPlaysAlone = false;
  {
    Thread::MutexLock oGuard(oListLock);
    // A stream already listed counts as success, without raising the mixed count or asking for a
    // second slot.
    if (aStreams.Contains(pStream)) return true;
    if (pStream->GetTask() & SNDStream::kTaskMix) {
      unsigned int const iCodec = pStream->GetCodec();
      // The first voice sets the rate of the mix and later ones must match it. With a 44100 voice
      // mixed, a 22050 one plays alone.
      bool const bJoins = (iCodec == SNDStream::kCodecADPCM || iCodec == SNDStream::kCodecRawPCM) &&
                          pStream->GetAudioChannelCount() == 1 &&
                          (iMixedCount == 0 || pStream->GetAudioFrequency() == oMix.iFrequency);
      if (bJoins) {
        oMix.iFrequency = static_cast<unsigned short>(pStream->GetAudioFrequency());
        // Frames left from an earlier mix may have another rate, so they are discarded. The
        // reserve holds half a second: at 22050 that is 44100 bytes, at 4 bytes per stereo frame.
        if (iMixedCount == 0) {
          oMix.Lock();
          oMix.oBuffer.Empty(false);
          oMix.oBuffer.Reserve(2u * oMix.iFrequency);
          oMix.Unlock();
        }
        ++iMixedCount;
      } else {
        // The mix bit must agree with iMixedCount: UnregisterStream lowers the count for a stream
        // that has the bit, and the mixer picks its voices by it.
        pStream->SetTask(pStream->GetTask() & ~unsigned(SNDStream::kTaskMix));
        bPlaysAlone = true;
      }
    }
    if (aStreams.Add(pStream) == Array<SNDStream*>::kInvalidIndex) {
      if (pStream->GetTask() & SNDStream::kTaskMix) --iMixedCount;
      return false;
    }
    pStream->SetConverter(this);
  }
  // The device lock comes after the list lock is let go: the device never waits under it.
  if (bPlaysAlone) {
    SNDDevice* pPlaying = GetPlayingDevice();
    pStream->SetOutputOnSlot(pPlaying && pPlaying->RegisterPCMStream(&pStream->GetOutputAudioBuffer()));
  }
  return true;
}

bool SNDConverterThread::RegisterStream(SNDStream* pStream) {
  if (!AddStream(pStream)) return false;
  Thread::MutexLock oGuard(oListLock);
  if (bActive) return true;
  // A thread that found the list empty takes no more passes and never takes the list lock again: it
  // is only left to close its slot and return.
  while (IsRunning()) Platform::SystemThread::Sleep(1);
  // Cleared before Start, because Run tests it before its first pass and would return at once.
  bStop.store(false, std::memory_order_release);
  bActive = Start();
  return bActive;
}

void SNDConverterThread::UnregisterStream(SNDStream* pStream) {
  {
    // Since a pass holds this lock from start to end, the worker no longer touches the stream once
    // it is out of the list. The slot and ReallyStop can then be dealt with outside the lock.
    Thread::MutexLock oGuard(oListLock);
    unsigned int iIndex = 0;
    if (!pStream || !aStreams.Search(pStream, iIndex)) return;
    aStreams.RemoveAt(iIndex);
    pStream->SetConverter(nullptr);
    if (pStream->GetTask() & SNDStream::kTaskMix) --iMixedCount;
  }
  if (pStream->IsOutputOnSlot()) {
    if (pDevice) pDevice->UnregisterPCMStream(&pStream->GetOutputAudioBuffer());
    pStream->SetOutputOnSlot(false);
  }
  pStream->ReallyStop();
}

bool SNDConverterThread::IsStreamRegistered(SNDStream* pStream) {
  Thread::MutexLock oGuard(oListLock);
  return aStreams.Contains(pStream);
}

unsigned int SNDConverterThread::Run() {
  if (SNDDevice* pPlaying = GetPlayingDevice()) pPlaying->RegisterPCMStream(&oMix);
  Timer oPassTimer;
  oPassTimer.Reset();
  while (!bStop.load(std::memory_order_acquire)) {
    oPassTimer.Update();
    float const fElapsed = oPassTimer.GetElapsed();
    // The timer restarts before the pass, so the time spent in the pass and in the sleep counts
    // towards the next one.
    oPassTimer.Reset();
    RunPass(fElapsed);
    Platform::SystemThread::Sleep(1);
  }
  // Also while suspended: the slot must not outlive the thread that fills it.
  if (pDevice) pDevice->UnregisterPCMStream(&oMix);
  return 0;
}

bool SNDConverterThread::RunPass(float fElapsed) {
  Thread::MutexLock oGuard(oListLock);
  if (aStreams.IsEmpty()) {
    // Both flags change under the list lock, so RegisterStream either finds the worker active with
    // its stream already listed, or finds it finished and starts it again.
    bStop.store(true, std::memory_order_release);
    bActive = false;
    return false;
  }
  for (unsigned int i = 0; i < aStreams.GetCount(); ++i) {
    SNDStream* pStream = aStreams[i];
    pStream->AdvanceClock(fElapsed);
    unsigned int const iTask = pStream->GetTask();
    if (iTask & SNDStream::kTaskDecode) {
      pStream->BufferAndDecodeAudio();
    } else if ((iTask & SNDStream::kTaskEncode) && pStream->GetCodec() == SNDStream::kCodecADPCM) {
      pStream->BufferAndEncodeAudio();
    }
  }
  // The mix clock stands still while no voice is mixed, so idle time does not become sound that is
  // due.
  if (iMixedCount > 0) {
    fMixClock += fElapsed;
    MixPCMStreams();
  }
  return true;
}

// Sizes in bytes of 16-bit samples. The mixer waits until every voice has as much as the elapsed time
// asks for, then mixes what they all hold; a voice that stays silent long enough turns the missed
// time into a skip, so its late sound is dropped instead of delaying the others.
void SNDConverterThread::MixPCMStreams() {
  // Samples owed since the last mix. At 22050, 0.05 seconds gives 1102.5, cut to 1102 samples or
  // 2204 bytes. The result is negative while the last mix still runs ahead of the clock, and the
  // upper bound of 2^30 keeps the doubling within 32 bits.
  double const fDue = (static_cast<double>(fMixClock) - fMixedUpTo + fDrift) * oMix.iFrequency;
  if (!(fDue >= 0.0 && fDue < 1073741824.0)) return;
  unsigned int const iDueBytes = 2u * static_cast<unsigned int>(fDue);

  unsigned int q = 0;
  bool bAnyTakesPart = false;
  // Cleared for the whole list, as the blending loop below goes by this flag alone.
  for (unsigned int i = 0; i < aStreams.GetCount(); ++i) aStreams[i]->SetMixedThisPass(false);
  for (unsigned int i = 0; i < aStreams.GetCount(); ++i) {
    SNDStream* pStream = aStreams[i];
    if (!(pStream->GetTask() & SNDStream::kTaskMix)) continue;
    if (!pStream->IsOutputAudioBufferReady()) continue;
    if (!(pStream->GetLeftGain() > kGainEpsilon || pStream->GetRightGain() > kGainEpsilon)) continue;
    pStream->LockOutputAudioBuffer();
    unsigned int const iSize = pStream->GetOutputAudioBuffer().oBuffer.GetDataSize();
    unsigned int const iSkip = pStream->GetOutputSkip();
    // A skip larger than the data held gives 0 here instead of wrapping to a huge size.
    unsigned int const iAvailable = iSize > iSkip ? iSize - iSkip : 0;
    if (iAvailable > 0) {
      // The smallest amount held by a voice taking part, quiet ones included: 4000 and 3000 bytes
      // give 3000.
      q = bAnyTakesPart && q < iAvailable ? q : iAvailable;
      bAnyTakesPart = true;
      if (pStream->GetPeakLevel() > kSilentPeak) pStream->SetMixedThisPass(true);
    }
    pStream->UnlockOutputAudioBuffer();
  }

  if (!bAnyTakesPart) {
    // Returning without moving fMixedUpTo lets the debt grow from pass to pass. Past the limit,
    // say at 0.25 seconds and 22050, 11024 bytes are added to the skip of each mixed voice that
    // has decoded; one that has not keeps its beginning.
    if (fMixClock - fMixedUpTo + fDrift <= kLateLimit) return;
    for (unsigned int i = 0; i < aStreams.GetCount(); ++i) {
      SNDStream* pStream = aStreams[i];
      if (!(pStream->GetTask() & SNDStream::kTaskMix) || !pStream->HasDecoded()) continue;
      pStream->LockOutputAudioBuffer();
      std::uint64_t const iDrop = std::uint64_t(iDueBytes) + pStream->GetOutputSkip();
      pStream->ClearOutputAudioBuffer(iDrop < 0xFFFFFFFFull ? static_cast<unsigned int>(iDrop) : 0xFFFFFFFFu);
      pStream->UnlockOutputAudioBuffer();
    }
    fMixedUpTo = fMixClock;
    return;
  }
  // Too little is held, so nothing is consumed and the time due is counted afresh from now.
  if (q < iDueBytes) {
    fDrift = 0.0f;
    fMixedUpTo = fMixClock;
    return;
  }

  unsigned int const iFrames = q / 2;
  aScratch.RemoveAll(false);
  // Out of memory leaves the voices and the clocks as they were, so a later pass can try again.
  if (aScratch.AddEmpty(2 * iFrames, false) == Array<short>::kInvalidIndex) return;
  short* pFrames = aScratch.GetData();
  std::memset(pFrames, 0, std::size_t(iFrames) * 4);

  float const fInterval = fMixClock - fMixedUpTo;
  if (fLastMixInterval > 0.0f && 2.0f * fLastMixInterval < fInterval + fDrift) fDrift += fInterval - fLastMixInterval;
  fLastMixInterval = fInterval;
  // The mix now reaches past the clock by the length just taken: 4410 bytes at 22050 is 0.1
  // seconds.
  fMixedUpTo = fMixClock + static_cast<float>(static_cast<double>(q) / (oMix.iFrequency * 2.0));

  bool bFirst = true;
  for (unsigned int i = 0; i < aStreams.GetCount(); ++i) {
    SNDStream* pStream = aStreams[i];
    if (!pStream->IsMixedThisPass()) continue;
    int const iLeftGain = pStream->GetLeftGain();
    int const iRightGain = pStream->GetRightGain();
    pStream->LockOutputAudioBuffer();
    Buffer const& oData = pStream->GetOutputAudioBuffer().oBuffer;
    // Rounded down to an even offset so that reading starts on a whole 16-bit sample.
    unsigned int const iStart = pStream->GetOutputSkip() & ~1u;
    // The stream held at least q bytes past its skip when it was measured, and only this thread
    // takes from it; checked again all the same.
    unsigned int const iHeld = oData.GetDataSize() > iStart ? (oData.GetDataSize() - iStart) / 2 : 0;
    unsigned int const iCount = iHeld < iFrames ? iHeld : iFrames;
    unsigned char const* pIn = oData.GetDataAt(iStart);
    for (unsigned int k = 0; k < iCount; ++k) {
      short h;
      std::memcpy(&h, pIn + 2 * k, 2);
      // Gains are 16.16 fixed point, with 65536 as full volume: a gain of 32768 turns a sample of
      // 1000 into 500. The product is 64 bits wide so that it cannot overflow before the shift.
      int const l = iLeftGain >= 65536 ? h : static_cast<int>((static_cast<long long>(iLeftGain) * h) >> 16);
      int const r = iRightGain >= 65536 ? h : static_cast<int>((static_cast<long long>(iRightGain) * h) >> 16);
      short* pFrame = pFrames + 2 * k;
      // The first voice is written as it is and later ones are blended over it. If no voice is
      // loud enough, the zeroed frames go out as silence of the same length.
      if (bFirst) {
        pFrame[0] = static_cast<short>(l);
        pFrame[1] = static_cast<short>(r);
      } else if (h != 0) {
        int const ol = pFrame[0];
        int const orr = pFrame[1];
        pFrame[0] = static_cast<short>(ol + l - ((l * ol) >> 16));
        pFrame[1] = static_cast<short>(orr + r - ((r * orr) >> 16));
      }
    }
    pStream->UnlockOutputAudioBuffer();
    bFirst = false;
  }
  // Voices left out for being quiet or without gain lose the same q bytes, which keeps them in
  // step with the ones heard. The old skip is added, since those bytes precede the part just
  // mixed, and the sum is capped at the 32-bit maximum.
  for (unsigned int i = 0; i < aStreams.GetCount(); ++i) {
    SNDStream* pStream = aStreams[i];
    if (!(pStream->GetTask() & SNDStream::kTaskMix)) continue;
    pStream->LockOutputAudioBuffer();
    std::uint64_t const iDrop = std::uint64_t(q) + pStream->GetOutputSkip();
    pStream->ClearOutputAudioBuffer(iDrop < 0xFFFFFFFFull ? static_cast<unsigned int>(iDrop) : 0xFFFFFFFFu);
    pStream->UnlockOutputAudioBuffer();
  }
  oMix.Lock();
  oMix.oBuffer.AddData(iFrames * 4, pFrames);
  oMix.Unlock();
}

}  // namespace Veldra::EngineCore
