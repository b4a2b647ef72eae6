// The native plug-ins a pack carries, extracted to the disk while the pack loads so that the game can
// load their libraries. A plug-in is the folder "Plugins/<name>/" of the pack with its manifest at
// its top (PluginManifest.h tells its layout). Its signed files are looked for in the pack, so a
// signed plug-in is accepted only when every file its signature covers is the pack's.
//
// Of a signed plug-in only the manifest and the files its signature covers are written: anything
// else in its folder was checked by nobody, and on the disk beside the library it would pass for
// part of it. An unsigned plug-in, when allowed at all, is written whole. Only what stays inside the
// plug-in's folder is written: names with ".." or a leading '/' are not.

#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/PluginManifest.h"
#include "LowLevel/Core/Sha1.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

namespace {

String JoinPath(String const& sFolder, String const& sName) {
  if (sFolder.IsEmpty()) return sName;
  return sFolder[sFolder.GetLength() - 1] == '/' ? sFolder + sName : sFolder + "/" + sName;
}

}  // namespace

void PakFile::ExtractPlugins(Array<String> const& aManifests, String const& sFolder) {
  for (unsigned int i = 0; i < aManifests.GetCount(); ++i) {
    String const& sManifest = aManifests[i];
    Buffer oManifest;
    unsigned int iSize = 0;
    if (!OpenFile(sManifest, oManifest, iSize, 0, 0)) {
      Log::WarningF(kLogCategoryNone, "Native plugin : failed to open %s", sManifest.GetBuffer());
      continue;
    }
    IntegerHashTable<String> oSigned;
    bool bSigned = false;
    if (IsPluginAccepted(sManifest, oManifest, oSigned, bSigned)) {
      ExtractPluginFiles(sManifest, sFolder, bSigned ? &oSigned : nullptr);
    }
  }
}

bool PakFile::IsPluginAccepted(String const& sManifest, Buffer const& oManifest, IntegerHashTable<String>& oSigned,
                               bool& bSigned) {
  bSigned = false;
  PluginManifest const oReader(oManifest);
  if (oReader.GetLayout() == PluginManifest::kNoEndMarker) {
    Log::Warning(kLogCategoryNone, "Plugin is invalid : cannot find manifest end marker");
    return false;
  }
  if (oReader.GetLayout() != PluginManifest::kSigned) return false;

  String sBody;
  if (!oReader.FindCertificateBody(sBody)) {
    if (AreUnsignedPluginsAllowed()) return true;
    Log::WarningF(kLogCategoryNone, "Failed to open plugin : %s is not signed", sManifest.GetBuffer());
    return false;
  }
  String const sCertificate = PluginManifest::MakeCertificate(sBody);

  // Each signed file is read and hashed once, however often the manifest lists it; one that cannot
  // be read adds nothing, each time it is listed. The table, by the CRC of the file's name, is the
  // set of files the signature covers.
  Buffer oDigests;
  oReader.StartDigests(oDigests);
  for (unsigned int i = 0; i < oReader.GetSignedFileCount(); ++i) {
    unsigned int iKey = oReader.GetSignedFileCrcAt(i);
    PakFileEntry const* pSigned = GetPakFileEntry(iKey);
    if (!pSigned) {
      Log::Warning(kLogCategoryNone, "Failed to open plugin : a signed file is missing");
      return false;
    }
    String const* pDigest = oSigned.Get(iKey);
    String sDigest;
    if (!pDigest) {
      Buffer oFile;
      unsigned int iFileSize = 0;
      sDigest = OpenFile(pSigned->sName, oFile, iFileSize, 0, 0) ? Sha1::Compute(oFile.GetDataSize(), oFile.GetDataAt(0))
                                                                 : String();
      oSigned.Add(iKey, sDigest);
      pDigest = &sDigest;
    }
    oDigests.AddData(pDigest->GetLength(), pDigest->GetBuffer());
  }
  if (!CodeSigning::ValidateCertificate(sCertificate)) {
    Log::Warning(kLogCategoryNone, "Failed to open plugin : cannot validate certificate.");
    return false;
  }
  if (!oReader.IsSignatureValid(sCertificate, oDigests)) {
    Log::Warning(kLogCategoryNone, "Failed to open plugin : cannot validate signature.");
    return false;
  }
  bSigned = true;
  return true;
}

void PakFile::ExtractPluginFiles(String const& sManifest, String const& sFolder,
                                 IntegerHashTable<String> const* pSigned) {
  // The plug-in's own folder, separator included, so that "Plugins/A/" never takes "Plugins/AB/".
  String sPrefix = sManifest.TrimAfterLastSlash(false, true);
  Array<String> aNames;
  for (unsigned int i = 0; i < oEntries.GetCount(); ++i) {
    String const& sName = oEntries.GetAt(i)->sName;
    if (!sName.BeginsBy(sPrefix)) continue;
    // The map is keyed by the CRC of the name, as the signature lists its files.
    bool bCovered = !pSigned || sName == sManifest || pSigned->Get(*oEntries.GetKeyAt(i)) != nullptr;
    if (bCovered) aNames.Add(sName);
  }
  for (unsigned int i = 0; i < aNames.GetCount(); ++i) {
    String const& sName = aNames[i];
    String sTarget = JoinPath(sFolder, sName);
    Buffer oData;
    unsigned int iSize = 0;
    bool bWritten = FileUtils::IsContainedRelativePath(sName) && OpenFile(sName, oData, iSize, 0, 0) &&
                    FileUtils::CreateDirectoryA(sTarget.TrimAfterLastSlash(true, true)) &&
                    oData.DumpToFile(Platform::FileSystem::ResolvePath(sTarget.GetBuffer()).c_str());
    if (bWritten) Log::MessageF(kLogCategoryNone, "Native plugin : Extract %s", sTarget.GetBuffer());
    else Log::WarningF(kLogCategoryNone, "Native plugin : Failed to extract %s", sTarget.GetBuffer());
    oEntries.Remove(Crc32::Compute(sName.GetLength(), sName.GetBuffer()));
  }
}

}  // namespace Veldra::EngineCore
