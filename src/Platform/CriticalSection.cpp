/*
 * Wraps a pthread mutex built in place inside the object's own bytes, which is why the object must
 * stay at one address from constructor to destructor.
 */
#include "Platform/CriticalSection.h"

#include <pthread.h>

namespace Veldra::Platform {

static_assert(sizeof(pthread_mutex_t) <= 40, "CriticalSection storage too small for pthread_mutex_t");

static pthread_mutex_t* Native(unsigned char* storage) {
  return reinterpret_cast<pthread_mutex_t*>(storage);
}

CriticalSection::CriticalSection() {
  pthread_mutexattr_t attr;
  pthread_mutexattr_init(&attr);
  // The default type does not promise that its holder may lock again; nested locks would hang.
  pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(Native(aStorage), &attr);
  pthread_mutexattr_destroy(&attr);
}

CriticalSection::~CriticalSection() { pthread_mutex_destroy(Native(aStorage)); }

void CriticalSection::Enter() { pthread_mutex_lock(Native(aStorage)); }

void CriticalSection::Leave() { pthread_mutex_unlock(Native(aStorage)); }

bool CriticalSection::TryEnter() { return pthread_mutex_trylock(Native(aStorage)) == 0; }

}  // namespace Veldra::Platform
