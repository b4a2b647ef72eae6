/*
 * Stands between the kernel and the movie thread: opening a movie goes to the kernel's resource
 * factory, while listing and unlisting one go to the thread object, which does its own locking.
 */
#include "LowLevel/Movie/MOVPlayer.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Movie/MOVMovie.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

MOVPlayer::MOVPlayer() : bInitialized(true) {}

MOVPlayer::~MOVPlayer() { bInitialized = false; }

bool MOVPlayer::Init() {
  bInitialized = true;
  return true;
}

void MOVPlayer::RegisterMovie(MOVMovie* pMovie) {
  if (pMovie) oThread.RegisterMovieAndStart(pMovie);
}

void MOVPlayer::UnregisterMovie(MOVMovie* pMovie) { oThread.UnregisterMovie(pMovie); }

MOVMovie* MOVPlayer::OpenMovie(String const& sName) {
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel->GetResourceFactory();
  if (!pFactory) return nullptr;
  // The unchecked cast relies on the factory looking up and creating by the asked kind only.
  return static_cast<MOVMovie*>(pFactory->GetResource(Resource::kTypeMovie, pKernel->GetPackName() + sName));
}

MOVMovie* MOVPlayer::OpenExternalMovie(String const& sPath) {
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  auto* pMovie = pFactory ? static_cast<MOVMovie*>(pFactory->CreateTemporaryResource(Resource::kTypeMovie)) : nullptr;
  if (pMovie && !pMovie->LoadExternal(sPath)) {
    // Gives back the creation reference; when it is the last, the destructor takes the movie out
    // of the factory's temporary list.
    pMovie->Release();
    return nullptr;
  }
  return pMovie;
}

}  // namespace Veldra::EngineCore
