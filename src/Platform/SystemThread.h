#pragma once
// The platform's threads. A thread is created waiting, so that its creator can store the handle
// before the body runs, and starts its body at Resume. Closing a handle lets the thread run on to its
// end on its own (nothing waits for it); a thread closed before it was resumed never runs its body.

namespace Veldra::Platform {

// Opaque: what the system keeps for one thread until its handle is closed.
struct ThreadHandle;

class SystemThread {
public:
  using EntryFunction = unsigned int (*)(void* pArgument);

  // The system limits thread names to this many characters; longer names are cut.
  static constexpr unsigned int kMaxNameLength = 15;

  // A new thread, waiting to run pEntry(pArgument); null when the system refuses to create it.
  // A non-empty name is given to the system thread (its first 15 characters).
  static ThreadHandle* CreateSuspended(EntryFunction pEntry, void* pArgument, char const* pName);
  // Lets a waiting thread run its body; nothing more once it runs.
  static void Resume(ThreadHandle* pHandle);
  // Gives the handle up; may be called from the thread itself. Null is ignored.
  static void Close(ThreadHandle* pHandle);
  // Ends the calling thread with the exit code; locals of the frames it leaves are destroyed.
  [[noreturn]] static void ExitCurrent(unsigned int iExitCode);
  // Suspends the calling thread for at least the given time.
  static void Sleep(unsigned int iMilliseconds);
};

}  // namespace Veldra::Platform
