#include "LowLevel/Core/SharedLibrary.h"

#include "LowLevel/Core/FileUtils.h"
#include "Platform/DynamicLibrary.h"

namespace Veldra::EngineCore {

using Platform::DynamicLibrary;

SharedLibrary::SharedLibrary() : pHandle(nullptr) {}

SharedLibrary::SharedLibrary(SharedLibrary const& other) : pHandle(nullptr) { CopyFrom(other); }

SharedLibrary::~SharedLibrary() { Close(); }

SharedLibrary& SharedLibrary::operator=(SharedLibrary const& other) {
  if (&other != this) {
    Close();
    CopyFrom(other);
  }
  return *this;
}

void SharedLibrary::CopyFrom(SharedLibrary const& other) {
  if (other.pHandle && DynamicLibrary::AddReference(other.pHandle)) pHandle = other.pHandle;
}

bool SharedLibrary::Open(String const& sPath) {
  Close();
  if (sPath.IsEmpty()) {
    pHandle = DynamicLibrary::GetProgramModule();
    return pHandle != nullptr;
  }
  String sFile = sPath;
  FileUtils::ConvertToValidFileName(sFile);
  pHandle = DynamicLibrary::Open(sFile.GetBuffer());
  return pHandle != nullptr;
}

bool SharedLibrary::Open(String const& sPath, Buffer const& oImage) {
  Close();
  if (oImage.GetDataSize() == 0) return false;
  String sFile = sPath;
  FileUtils::ConvertToValidFileName(sFile);
  int iSlash = sFile.FindLastOf("/");
  unsigned int iStart = iSlash >= 0 ? static_cast<unsigned int>(iSlash) + 1 : 0;
  String sName = sFile.Mid(iStart, sFile.GetLength() - iStart);
  pHandle = DynamicLibrary::OpenImage(oImage.GetDataAt(0), oImage.GetDataSize(), sName.GetBuffer());
  return pHandle != nullptr;
}

void SharedLibrary::Close() {
  if (pHandle && pHandle != DynamicLibrary::GetProgramModule()) {
    DynamicLibrary::Close(pHandle);
    pHandle = nullptr;
  }
}

void* SharedLibrary::GetSymbol(String const& sName) const {
  if (!pHandle) return nullptr;
  return DynamicLibrary::GetSymbol(pHandle, sName.GetBuffer());
}

}  // namespace Veldra::EngineCore
