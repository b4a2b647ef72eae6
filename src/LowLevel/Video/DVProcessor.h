#pragma once
// The camera motion-zone processor, as far as the kernel drives it today: made at kernel start (not
// started), shut down and destroyed at shut-down. It processes no image yet and runs no thread.

namespace Veldra::EngineCore {

class DVProcessor {
public:
  // Not started.
  DVProcessor();
  ~DVProcessor();
  DVProcessor(DVProcessor const&) = delete;
  DVProcessor& operator=(DVProcessor const&) = delete;

  // Marks the processor not started; true.
  bool Shutdown();
  bool IsInitialized() const { return bInitialized; }
  // What a game's start, pause and stop ask of it; it processes nothing yet.
  void Reset() {}
  void Pause(bool) {}

private:
  bool bInitialized;
};

}  // namespace Veldra::EngineCore
