#include "Platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>

namespace Veldra::Platform {

static void* ProgramModule() {
  // dlopen of null always answers the same handle; it is asked once and never closed.
  static void* const pProgram = dlopen(nullptr, RTLD_NOW);
  return pProgram;
}

ModuleHandle* DynamicLibrary::Open(char const* pPath) {
  if (!pPath || !*pPath) return nullptr;
  return static_cast<ModuleHandle*>(dlopen(pPath, RTLD_NOW | RTLD_LOCAL));
}

ModuleHandle* DynamicLibrary::GetProgramModule() { return static_cast<ModuleHandle*>(ProgramModule()); }

bool DynamicLibrary::AddReference(ModuleHandle* pHandle) {
  if (!pHandle) return false;
  if (pHandle == ProgramModule()) return true;
  link_map* pMap = nullptr;
  if (dlinfo(pHandle, RTLD_DI_LINKMAP, &pMap) != 0 || !pMap || !pMap->l_name) return false;
  // Opening a loaded library again by its own file name gives the same handle one more reference.
  void* pAgain = dlopen(pMap->l_name, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (pAgain == pHandle) return true;
  if (pAgain) dlclose(pAgain);
  return false;
}

void DynamicLibrary::Close(ModuleHandle* pHandle) {
  if (!pHandle || pHandle == ProgramModule()) return;
  dlclose(pHandle);
}

void* DynamicLibrary::GetSymbol(ModuleHandle* pHandle, char const* pName) {
  if (!pHandle || !pName) return nullptr;
  return dlsym(pHandle, pName);
}

}  // namespace Veldra::Platform
