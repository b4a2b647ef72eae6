/*
 * Turns a resource's kind and name into a file path and opens that file for a concrete kind's Load
 * or Save, with the common header read or written first where asked. Folder and extension come
 * from the kernel's factory, or from its built-in defaults when there is none. A name is checked
 * before it becomes part of a path. A loader opens the file, reads its records and ends with
 * CloseLoadedFile, which tells whether the reads stayed inside the file. The destructor takes the
 * object out of the factory.
 */
#include "LowLevel/Resource/Resource.h"

#include "EditionLevel/EditionData.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Resource/ResourceFileHeader.h"

namespace Veldra::EngineCore {

namespace {

// The array's size counts the closing zero, which is not part of the marker: 11 - 1 = 10
// characters.
constexpr unsigned int kImportMarkerLength = sizeof(Resource::kImportMarker) - 1;
// A save's first room: most resource files are far smaller, and the stream doubles its block for a
// larger one. A block of megabytes for every save costs more to map and clear than the save itself.
constexpr unsigned int kSaveReserve = 65536;

}  // namespace

Resource::Resource(Type eType) : iType(eType), iFlags(0), pEditionData(nullptr) {
  if (KernelSettings::GetMode() == KernelSettings::kModeEditor) NewObject(pEditionData);
}

Resource::Resource(Resource const& other)
    : RefCounter(other), iType(other.iType), sName(other.sName), iFlags(other.iFlags), pEditionData(nullptr) {
  // The pointer must already be null here: CopyEditionData tests it to choose between filling the
  // present record and making a new one.
  CopyEditionData(other);
}

Resource& Resource::operator=(Resource const& other) {
  if (&other == this) return *this;
  RefCounter::operator=(other);
  iType = other.iType;
  sName = other.sName;
  iFlags = other.iFlags;
  CopyEditionData(other);
  return *this;
}

// Two owners of one edition record would free it twice: a copy keeps a record of its own.
void Resource::CopyEditionData(Resource const& other) {
  if (!other.pEditionData) {
    // Reached with a null pointer as well, from the copy constructor. A record this object had is
    // dropped, so that the copy matches a source without one.
    DeleteObject(pEditionData);
    return;
  }
  if (pEditionData) {
    *pEditionData = *other.pEditionData;
  } else {
    NewObject(pEditionData, *other.pEditionData);
  }
}

Resource::~Resource() {
  if (ResourceFactory* pFactory = GetFactory()) {
    // The flag decides which registry is searched, so it has to match how the resource was listed.
    // Either removal compares the pointer, so a copy that took over name and flag leaves the
    // original's entry alone.
    if (IsPersistant()) {
      pFactory->RemovePersistantResource(this);
    } else {
      pFactory->RemoveTemporaryResource(this);
    }
  }
  DeleteObject(pEditionData);
}

ResourceFactory* Resource::GetFactory() { return KernelSettings::GetResourceFactory(); }

String Resource::GetNameForSave() const {
  // For example, "@@ImPOrT@@Hero" has 14 characters, so Mid(10, 4) gives "Hero".
  if (sName.GetLength() >= kImportMarkerLength && sName.BeginsBy(kImportMarker)) {
    return sName.Mid(kImportMarkerLength, sName.GetLength() - kImportMarkerLength);
  }
  return sName;
}

String Resource::ExtractPackName(bool bWithoutSlash) const { return sName.TrimAfterLastSlash(bWithoutSlash, true); }

String Resource::GetKindFolder() const {
  if (ResourceFactory* pFactory = GetFactory()) return pFactory->GetRootDirectory() + pFactory->GetDirectory(iType);
  // Kinds 6 and 7 pass this test without a warning, yet have an empty default folder and so end up
  // in "Unknown/" below, as kind 0 does.
  if (iType < 1 || iType > 24) Log::Warning(kLogCategoryNone, "Unknown resource type");
  String sFolder(ResourceFactory::kDefaultRootDirectory);
  char const* pFolder = ResourceFactory::GetDefaultDirectory(iType);
  return sFolder + (*pFolder ? pFolder : "Unknown/");
}

String Resource::GetKindExtension() const {
  if (ResourceFactory* pFactory = GetFactory()) return pFactory->GetExtension(iType, 0);
  char const* pExtension = ResourceFactory::GetDefaultExtension(iType);
  return String(*pExtension ? pExtension : "xxx");
}

bool Resource::CheckNameStaysInside(String const& sFileName) const {
  if (FileUtils::IsContainedRelativePath(sFileName)) return true;
  Log::Warning(kLogCategoryLoadSave, "Bad resource file name");
  return false;
}

bool Resource::BuildPathForLoad(char const* pExtension, String& sPath) const {
  if (sName.IsEmpty() || !CheckNameStaysInside(sName)) return false;
  String sPrefix, sBaseName;
  // Splits the pack off so that the resource folders go between it and the name: with the default
  // folders a movie "Main/intro" becomes "Main/Resources/Movies/intro.ogg". A name without a
  // slash, or with nothing after it, is used whole behind the folders.
  if (!sName.SplitAfterLastSlash(sPrefix, sBaseName, false) || sBaseName.IsEmpty()) {
    sPrefix.Empty();
    sBaseName = sName;
  }
  String sExtension = pExtension ? String(pExtension) : GetKindExtension();
  String sRelative = sPrefix + GetKindFolder() + sBaseName + "." + sExtension;

  String const& sAlternative = KernelSettings::GetAlternativeWorkPath();
  if (!sAlternative.IsEmpty()) {
    String sAlternativePath = sAlternative + sRelative;
    // The alternative copy wins only when it exists. The work path is handed out untested, so a
    // missing file shows up when it is opened.
    if (FileUtils::FileExists(sAlternativePath)) {
      sPath = sAlternativePath;
      return true;
    }
  }
  sPath = KernelSettings::GetWorkPath() + sRelative;
  return true;
}

bool Resource::OpenForLoad(File& oFile, bool bBinary, char const* pExtension) {
  if (sName.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to load a resource file with an empty name");
    return false;
  }
  String sPath;
  if (!BuildPathForLoad(pExtension, sPath)) return false;

  // Movies play while they are read: only they are streamed.
  if (!oFile.OpenForLoad(sPath, bBinary, nullptr, true, iType == kTypeMovie)) {
    // The stream refuses an empty disk file; an empty resource file is no reason for a message.
    unsigned int iSize = 0;
    if (FileUtils::GetFileSize(sPath, iSize) && iSize == 0) return false;
    Log::WarningF(kLogCategoryLoadSave, "Cannot open resource file '%s' for load", sPath.GetBuffer());
    return false;
  }
  if (oFile.GetLength() == 0) {
    oFile.Close();
    return false;
  }
  return true;
}

bool Resource::OpenForSave(File& oFile, bool bBinary) {
  if (sName.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to save a resource with no file name");
    return false;
  }
  if (!CanBeSaved()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to save a resource that cannot be saved");
    return false;
  }
  String sSaveName = GetNameForSave();
  // Checks the stripped name, since that is what enters the path: "@@ImPOrT@@../x" has no ".."
  // part until the marker is gone.
  if (!CheckNameStaysInside(sSaveName)) return false;
  String sPath = KernelSettings::GetWorkPath() + GetKindFolder() + sSaveName + "." + GetKindExtension();
  return oFile.OpenForSave(sPath, bBinary, kSaveReserve);
}

bool Resource::OpenForLoadAndCheckHeader(File& oFile, unsigned char& iVersion, unsigned char iCurrentVersion) {
  if (!OpenForLoad(oFile, true, nullptr)) return false;
  if (!ResourceFileHeader::Read(oFile, ResourceFileHeader::GetTag(iType), iCurrentVersion, sName.GetBuffer(),
                                iVersion)) {
    oFile.Close();
    return false;
  }
  return true;
}

bool Resource::CloseLoadedFile(File& oFile) {
  // Asked before Close, so that the answer does not hang on what closing does to the stream's
  // state.
  bool const bCut = oFile.HasReadPastEnd();
  oFile.Close();
  if (bCut) Log::WarningF(kLogCategoryLoadSave, "Trying to load corrupted resource file '%s'", sName.GetBuffer());
  return !bCut;
}

bool Resource::OpenForSaveAndSaveHeader(File& oFile, unsigned char iVersion) {
  if (!OpenForSave(oFile, true)) return false;
  ResourceFileHeader::Write(oFile, ResourceFileHeader::GetTag(iType), iVersion);
  return true;
}

bool Resource::LoadEditionData() {
  if (!pEditionData) return false;
  if (!CheckNameStaysInside(sName)) return false;
  return pEditionData->Load(KernelSettings::GetWorkPath() + GetKindFolder() + sName + ".edf");
}

bool Resource::SaveEditionData() {
  if (!pEditionData) return false;
  String sSaveName = GetNameForSave();
  if (!CheckNameStaysInside(sSaveName)) return false;
  String sPath = KernelSettings::GetWorkPath() + GetKindFolder() + sSaveName + ".edf";
  // A record without entries writes no file; an old file is removed instead, or the next
  // LoadEditionData would bring its entries back.
  if (pEditionData->GetEntryCount() != 0) return pEditionData->Save(sPath);
  if (FileUtils::FileExists(sPath)) FileUtils::DeleteFileA(sPath);
  return true;
}

}  // namespace Veldra::EngineCore
