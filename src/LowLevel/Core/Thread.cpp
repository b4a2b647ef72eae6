#include "LowLevel/Core/Thread.h"

#include <cstring>

#include "Platform/SystemThread.h"

namespace Veldra::EngineCore {

Thread::Thread() : bRunning(false), pHandle(nullptr), fPriority(0.0f), aName{} {}

Thread::~Thread() {}

bool Thread::Start() {
  if (IsRunning()) return true;
  return CreateThread();
}

bool Thread::CreateThread() {
  pHandle = Platform::SystemThread::CreateSuspended(&Thread::EntryPoint, this, aName);
  if (!pHandle) return false;
  bRunning.store(true, std::memory_order_release);
  // From here on the body may run and end at any moment, so the answer cannot be read back from the
  // running flag: a body that ended at once still means the start succeeded.
  Platform::SystemThread::Resume(pHandle);
  return true;
}

void Thread::ReleaseHandle() {
  Platform::SystemThread::Close(pHandle);
  pHandle = nullptr;
  bRunning.store(false, std::memory_order_release);
}

void Thread::ExitThread() {
  if (!pHandle) return;
  ReleaseHandle();
  Platform::SystemThread::ExitCurrent(0);
}

unsigned int Thread::EntryPoint(void* pObject) {
  if (!pObject) return 0;
  Thread* pThread = static_cast<Thread*>(pObject);
  unsigned int iExitCode = pThread->Run();
  if (!pThread->pHandle) return iExitCode;
  pThread->ReleaseHandle();
  return 0;
}

void Thread::Signal::Notify() {
  {
    std::lock_guard<std::mutex> oGuard(oLock);
    bNotified = true;
  }
  oCondition.notify_one();
}

void Thread::Signal::Wait() {
  std::unique_lock<std::mutex> oGuard(oLock);
  oCondition.wait(oGuard, [this] { return bNotified; });
  bNotified = false;
}

void Thread::SetName(char const* pName) {
  if (!pName) pName = "";
  std::strncpy(aName, pName, kMaxNameLength);
  aName[kMaxNameLength] = 0;
}

void Thread::SetPriority(float fNewPriority) {
  if (!(fNewPriority > -1.0f)) {
    fPriority = -1.0f;
  } else if (fNewPriority > 1.0f) {
    fPriority = 1.0f;
  } else {
    fPriority = fNewPriority;
  }
}

}  // namespace Veldra::EngineCore
