/*
 * Holds one DynamicLibrary handle per object. Both ways of opening close the old handle first,
 * convert a copy of the path, and pass on its folder so that needed libraries are looked for
 * there. Copying takes a further reference on the same library, which the copy's own Close() gives
 * back.
 */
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
  // The handle is stored only once its reference is counted, because this object's Close() will
  // give one back.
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
  String const sFolder = GetFolder(sFile);
  pHandle = DynamicLibrary::Open(sFile.GetBuffer(), sFolder.GetBuffer());
  return pHandle != nullptr;
}

bool SharedLibrary::Open(String const& sPath, Buffer const& oImage) {
  Close();
  // Tested before GetDataAt(0) is called, as an empty image has no first byte to point at.
  if (oImage.GetDataSize() == 0) return false;
  String sFile = sPath;
  FileUtils::ConvertToValidFileName(sFile);
  String const sFolder = GetFolder(sFile);
  String const sName = GetFileName(sFile);
  pHandle =
      DynamicLibrary::OpenImage(oImage.GetDataAt(0), oImage.GetDataSize(), sName.GetBuffer(), sFolder.GetBuffer());
  return pHandle != nullptr;
}

// A name at the root keeps its "/" as its folder.
String SharedLibrary::GetFolder(String const& sFile) {
  int const iSlash = sFile.FindLastOf("/");
  if (iSlash < 0) return String();
  return iSlash == 0 ? String("/") : sFile.Mid(0, static_cast<unsigned int>(iSlash));
}

String SharedLibrary::GetFileName(String const& sFile) {
  int const iSlash = sFile.FindLastOf("/");
  // Without a slash the whole name is kept; "/a/b.so" has its last slash at 2, so the name starts
  // at 3.
  unsigned int const iStart = iSlash >= 0 ? static_cast<unsigned int>(iSlash) + 1 : 0;
  return sFile.Mid(iStart, sFile.GetLength() - iStart);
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
