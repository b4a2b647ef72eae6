#include "LowLevel/Core/SharedLibrary.h"

#include <cstring>

#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/DynamicLibrary.h"
#include "Platform/Environment.h"

namespace Veldra::EngineCore {

using Platform::DynamicLibrary;
using Platform::Environment;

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
  if (!other.sFolder.IsEmpty()) {
    sFolder = other.sFolder;
    AddToSearchPath(sFolder);
  }
}

bool SharedLibrary::Open(String const& sPath) {
  Close();
  if (sPath.IsEmpty()) {
    pHandle = DynamicLibrary::GetProgramModule();
    return pHandle != nullptr;
  }
  String sFile = sPath;
  FileUtils::ConvertToValidFileName(sFile);
  TakeFolder(sFile);
  pHandle = DynamicLibrary::Open(sFile.GetBuffer());
  return pHandle != nullptr;
}

bool SharedLibrary::Open(String const& sPath, Buffer const& oImage) {
  Close();
  String sFile = sPath;
  FileUtils::ConvertToValidFileName(sFile);
  String sName = TakeFolder(sFile);
  if (oImage.GetDataSize() == 0) return false;
  pHandle = DynamicLibrary::OpenImage(oImage.GetDataAt(0), oImage.GetDataSize(), sName.GetBuffer());
  return pHandle != nullptr;
}

String SharedLibrary::TakeFolder(String const& sFile) {
  // The folder comes from the converted path: a URL's prefix and escapes name no folder.
  int iSlash = sFile.FindLastOf("/");
  if (iSlash > 0) {
    sFolder = sFile.Left(static_cast<unsigned int>(iSlash));
    AddToSearchPath(sFolder);
  }
  unsigned int iStart = iSlash >= 0 ? static_cast<unsigned int>(iSlash) + 1 : 0;
  return sFile.Mid(iStart, sFile.GetLength() - iStart);
}

void SharedLibrary::Close() {
  if (pHandle && pHandle != DynamicLibrary::GetProgramModule()) {
    DynamicLibrary::Close(pHandle);
    pHandle = nullptr;
  }
  if (!sFolder.IsEmpty()) {
    RemoveFromSearchPath(sFolder);
    sFolder.Empty();
  }
}

void* SharedLibrary::GetSymbol(String const& sName) const {
  if (!pHandle) return nullptr;
  return DynamicLibrary::GetSymbol(pHandle, sName.GetBuffer());
}

void SharedLibrary::AddToSearchPath(String const& sFolder) {
  // A folder holding the separator cannot be one entry of the search path.
  if (sFolder.Contains(DynamicLibrary::kSearchPathSeparator)) return;
  std::string sOld;
  Environment::Get(DynamicLibrary::kSearchPathVariable, sOld);
  String sValue = FromStdString(sOld);
  // No empty entry is ever made: an empty entry would search the current folder.
  if (!sValue.IsEmpty()) sValue += DynamicLibrary::kSearchPathSeparator;
  sValue += sFolder;
  Environment::Set(DynamicLibrary::kSearchPathVariable, sValue.GetBuffer());
}

void SharedLibrary::RemoveFromSearchPath(String const& sFolder) {
  std::string sOld;
  if (!Environment::Get(DynamicLibrary::kSearchPathVariable, sOld)) return;
  String const sValue = FromStdString(sOld);
  char const* pValue = sValue.GetBuffer();
  unsigned int iLength = sValue.GetLength();
  unsigned int iFolderLength = sFolder.GetLength();
  // The last whole entry equal to the folder goes, with the separator in front of it (or behind it
  // when it is the first entry).
  for (unsigned int iEnd = iLength; iEnd >= iFolderLength && iEnd > 0;) {
    unsigned int iBegin = iEnd - iFolderLength;
    bool bWhole = (iBegin == 0 || pValue[iBegin - 1] == DynamicLibrary::kSearchPathSeparator) &&
                  (iEnd == iLength || pValue[iEnd] == DynamicLibrary::kSearchPathSeparator);
    if (bWhole && std::memcmp(pValue + iBegin, sFolder.GetBuffer(), iFolderLength) == 0) {
      unsigned int iCutBegin = iBegin, iCutEnd = iEnd;
      if (iBegin > 0) --iCutBegin;
      else if (iEnd < iLength) ++iCutEnd;
      String sShorter = sValue.Left(iCutBegin) + sValue.Mid(iCutEnd, iLength - iCutEnd);
      if (sShorter.IsEmpty()) Environment::Unset(DynamicLibrary::kSearchPathVariable);
      else Environment::Set(DynamicLibrary::kSearchPathVariable, sShorter.GetBuffer());
      return;
    }
    // Step back to the end of the previous entry.
    while (iEnd > 0 && pValue[iEnd - 1] != DynamicLibrary::kSearchPathSeparator) --iEnd;
    if (iEnd == 0) return;
    --iEnd;
  }
}

}  // namespace Veldra::EngineCore
