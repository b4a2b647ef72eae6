// The Direct3D 9 module of this platform: the library is absent, so loading fails, unless a test
// has put its own provider in place.

#include "Platform/Direct3D9.h"

namespace Veldra::Platform::D3D9 {

namespace {

Provider* pInstalledProvider = nullptr;

}  // namespace

bool LoadLibrary() { return pInstalledProvider != nullptr; }

Direct3D* Create(unsigned int iSDKVersion) {
  return pInstalledProvider ? pInstalledProvider->Create(iSDKVersion) : nullptr;
}

void InstallProvider(Provider* pProvider) { pInstalledProvider = pProvider; }

}  // namespace Veldra::Platform::D3D9
