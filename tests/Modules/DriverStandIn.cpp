// Stands in for the GL driver in the check of ThreadSanitizer's suppressions: a library with the
// driver's file name that destroys a mutex of its own while holding it, as the driver was reported to.

#include <pthread.h>
#include <stdlib.h>

extern "C" __attribute__((visibility("default"))) void VoxDriverStandInDestroyHeldMutex() {
  pthread_mutex_t* pMutex = static_cast<pthread_mutex_t*>(calloc(1, sizeof(pthread_mutex_t)));
  if (!pMutex) return;
  pthread_mutex_init(pMutex, nullptr);
  pthread_mutex_lock(pMutex);
  pthread_mutex_destroy(pMutex);
  free(pMutex);
}
