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

bool LoadAssembler() { return pInstalledProvider && pInstalledProvider->HasAssembler(); }

long AssembleShader(char const* pText, unsigned int iLength, Buffer** ppShader, Buffer** ppErrors) {
  if (!LoadAssembler()) return kFail;
  return pInstalledProvider->AssembleShader(pText, iLength, ppShader, ppErrors);
}

void InstallProvider(Provider* pProvider) { pInstalledProvider = pProvider; }

}  // namespace Veldra::Platform::D3D9
