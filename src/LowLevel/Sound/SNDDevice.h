#pragma once
// The sound device, as far as the kernel and the game drive it today: made at kernel start, not
// started (the host starts it when it loads a pack), shut down and destroyed at shut-down, its
// master volume, and the microphone recording that a user's voice is diffused from. It opens no
// sound output or capture yet, so a kernel starts without a sound card and nothing is recorded.

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Vector3.h"
#include "Platform/CriticalSection.h"

namespace Veldra::EngineCore {

class SNDDevice {
public:
  // Not started, master volume 1, not recording, capture at 11025 Hz.
  SNDDevice();
  ~SNDDevice();
  SNDDevice(SNDDevice const&) = delete;
  SNDDevice& operator=(SNDDevice const&) = delete;

  // Marks the device not started; true.
  bool Shutdown();
  bool IsInitialized() const { return bInitialized; }
  // When a game starts: nothing plays yet.
  void Reset() {}
  // Each game frame: where the listener is and where it looks; kept for the output to come.
  void Update(Vector3 const& oPosition, Vector3 const& oForward, Vector3 const& oUp) {
    oListenerPosition = oPosition;
    oListenerForward = oForward;
    oListenerUp = oUp;
  }
  Vector3 const& GetListenerPosition() const { return oListenerPosition; }
  Vector3 const& GetListenerForward() const { return oListenerForward; }
  Vector3 const& GetListenerUp() const { return oListenerUp; }

  // Clamped to 0 to 1 (a NaN gives 0); the output that will apply it comes with the back end.
  void SetMasterVolume(float fVolume) { fMasterVolume = fVolume > 0.0f ? (fVolume < 1.0f ? fVolume : 1.0f) : 0.0f; }
  float GetMasterVolume() const { return fMasterVolume; }

  // Recording for a stream: capture runs and hands its sound to a recording stream, whose output
  // the user's voice diffusion takes. Never, while there is no capture.
  bool IsRecordingForStream() const { return false; }
  unsigned int GetAudioCaptureFrequency() const { return iAudioCaptureFrequency; }
  // The recording's output: taken under its lock (which the capture side also takes), read, then
  // emptied.
  void LockRecordingBuffer() { oRecordingLock.Enter(); }
  Buffer const& GetRecordingBuffer() const { return oRecordingBuffer; }
  void ClearRecordingBuffer() { oRecordingBuffer.Empty(); }
  void UnlockRecordingBuffer() { oRecordingLock.Leave(); }

private:
  bool bInitialized;
  float fMasterVolume;
  unsigned int iAudioCaptureFrequency;
  Buffer oRecordingBuffer;
  Vector3 oListenerPosition{0.0f, 0.0f, 0.0f};
  Vector3 oListenerForward{0.0f, 0.0f, -1.0f};
  Vector3 oListenerUp{0.0f, 1.0f, 0.0f};
  Platform::CriticalSection oRecordingLock;
};

}  // namespace Veldra::EngineCore
