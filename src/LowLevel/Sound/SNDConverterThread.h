#pragma once
// "SNDConverterThread": about once a millisecond it advances the clock of every registered sound
// stream, runs its decode or encode pass, and mixes the decoded mono voices into one stereo 16-bit
// buffer that plays on a PCM stream slot of the sound device. The device embeds it; it runs only
// while a stream is registered: the pass that finds the list empty is its last, and the thread then
// closes the slot of its mix.
//
// Ending and restarting: the decision to end and the "active" flag that registration reads are one
// step under the list lock. A registration that finds the thread inactive waits for the ending thread
// to be gone (it no longer takes the list lock) and starts a new one, which registers the mix afresh;
// so a stream registered while the thread ends is always served.
//
// Lock order, never reversed: list lock, then a stream's input lock, then the sound device's lock,
// then a stream's output lock, then the mix output's lock. The thread holds the list lock for a whole
// pass, so registering and unregistering wait for the running pass; it never holds the list lock while
// it calls the device (registering or closing its slot). Mixing reads each stream's output under that
// stream's lock into the thread's own scratch frames and only then appends them under the mix lock,
// since the device takes the mix lock under its own.
//
// The stop flag is an atomic: the destructor sets it and waits for the thread to end.

#include <atomic>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/Thread.h"
#include "LowLevel/Sound/SNDStream.h"

namespace Veldra::EngineCore {

class SNDDevice;

class SNDConverterThread : public Thread {
public:
  // Mixes at 22050 Hz, stereo, until a stream sets the rate; not running. The device plays the mix
  // (null: nothing is registered with a device).
  explicit SNDConverterThread(SNDDevice* pOwner = nullptr);
  // Stops the thread and waits for it in 10 ms steps, then empties the list ("SNDConverterThread::Exit",
  // a debug line).
  ~SNDConverterThread() override;

  // Opens the stream (decode when its task has the decode bit, else encode) and lists it; a mix stream
  // joins the mixer when it is mono, decoding and at the mixer's rate (or the first), and otherwise
  // loses the mix task and plays its output on a PCM slot of its own. Starts the thread when no pass is
  // to come. False when the stream cannot be opened or the thread cannot start.
  bool RegisterStream(SNDStream* pStream);
  // Removes a listed stream (others are ignored) and stops it; a stream playing on a slot of its own
  // leaves the slot, so the device never reads a stream that is gone.
  void UnregisterStream(SNDStream* pStream);
  bool IsStreamRegistered(SNDStream* pStream);

  int GetMixedStreamCount() const { return iMixedCount; }
  unsigned int GetMixFrequency() const { return oMix.iFrequency; }
  // The stereo output the device's slot plays; locked as SNDStream::AudioBuffer says.
  SNDStream::AudioBuffer& GetMixOutput() { return oMix; }

protected:
  unsigned int Run() override;

private:
  friend struct SNDConverterTestAccess;

  // Registration's work without starting the thread.
  bool AddStream(SNDStream* pStream);
  // One pass over the list with dt seconds elapsed; false when the list was empty.
  bool RunPass(float fElapsed);
  void MixPCMStreams();
  SNDDevice* GetPlayingDevice() const;

  SNDDevice* pDevice;  // the owner; not owned
  std::atomic<bool> bStop;
  bool bActive;  // a pass is to come; guarded by the list lock
  Thread::Mutex oListLock;
  Array<SNDStream*> aStreams;  // not owned
  SNDStream::AudioBuffer oMix;
  Array<short> aScratch;  // stereo frames of the pass being mixed; the thread's own
  int iMixedCount;
  float fMixClock;     // seconds since the thread started mixing
  float fMixedUpTo;    // seconds on the mix clock up to which sound was produced
  float fLastMixInterval;
  float fDrift;
};

}  // namespace Veldra::EngineCore
