// The native plug-ins a pack carries, extracted to the disk while the pack loads so that the game can
// load their libraries. A plug-in is the folder "Plugins/<name>/" of the pack with its manifest at
// its top. The manifest's XML ends with "</manifest>", one byte, then the signed part: a u32 count of
// signed files, their name CRCs (u32 each) and the signature, which runs to the manifest's end. The
// signature covers the SHA-1 texts of the manifest up to the signature and of each signed file, one
// after the other, and is checked with the certificate the manifest holds.
//
// Only what stays inside the plug-in's folder is written: names with ".." or a leading '/' are not.

#include <cstring>

#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/PakFile.h"
#include "LowLevel/Core/Sha1.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

namespace {

char const kManifestEnd[] = "</manifest>";
char const kCertificateBegin[] = "<certificate>";
char const kCertificateEnd[] = "</certificate>";
constexpr unsigned int kManifestEndLength = sizeof(kManifestEnd) - 1;
constexpr unsigned int kMostDigestLength = 40;  // Sha1's text: five words of at most 8 digits

unsigned int ReadU32(unsigned char const* p) {
  return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
}

String JoinPath(String const& sFolder, String const& sName) {
  if (sFolder.IsEmpty()) return sName;
  return sFolder[sFolder.GetLength() - 1] == '/' ? sFolder + sName : sFolder + "/" + sName;
}

// The text between the certificate tags of the manifest's XML, blanks removed, within the PEM marker
// lines; empty when the manifest has no certificate.
String FindCertificate(Buffer const& oManifest, unsigned int iXmlEnd) {
  int iBegin = oManifest.FindData(sizeof(kCertificateBegin) - 1, kCertificateBegin, 0);
  if (iBegin < 0) return String();
  unsigned int iBody = unsigned(iBegin) + sizeof(kCertificateBegin) - 1;
  int iEnd = oManifest.FindData(sizeof(kCertificateEnd) - 1, kCertificateEnd, iBody);
  if (iEnd < 0 || unsigned(iEnd) > iXmlEnd) return String();
  String sBody;
  sBody.AddData(unsigned(iEnd) - iBody, reinterpret_cast<char const*>(oManifest.GetDataAt(iBody)));
  sBody.Replace(String(" "), String());
  sBody.Replace(String("\t"), String());
  String sCertificate("-----BEGIN CERTIFICATE-----\n");
  sCertificate += sBody;
  if (sBody.IsEmpty() || sBody[sBody.GetLength() - 1] != '\n') sCertificate += "\n";
  sCertificate += "-----END CERTIFICATE-----";
  return sCertificate;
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
    if (IsPluginAccepted(sManifest, oManifest)) ExtractPluginFiles(sManifest, sFolder);
  }
}

bool PakFile::IsPluginAccepted(String const& sManifest, Buffer const& oManifest) {
  unsigned int iSize = oManifest.GetDataSize();
  unsigned char const* pBytes = oManifest.GetDataAt(0);
  // The marker, the byte behind it and the count must all lie in the manifest.
  int iMarker = oManifest.FindData(kManifestEndLength, kManifestEnd, 0);
  if (iMarker <= 0 || std::uint64_t(iMarker) + kManifestEndLength + 1 + 4 > iSize) {
    Log::Warning(kLogCategoryNone, "Plugin is invalid : cannot find manifest end marker");
    return false;
  }
  unsigned int iCountAt = unsigned(iMarker) + kManifestEndLength + 1;
  unsigned int iSignedCount = ReadU32(pBytes + iCountAt);
  std::uint64_t iSignatureAt = std::uint64_t(iCountAt) + 4 + std::uint64_t(iSignedCount) * 4;
  if (iSignatureAt >= iSize) return false;

  String sCertificate = FindCertificate(oManifest, unsigned(iMarker));
  if (sCertificate.IsEmpty()) {
    if (AreUnsignedPluginsAllowed()) return true;
    Log::WarningF(kLogCategoryNone, "Failed to open plugin : %s is not signed", sManifest.GetBuffer());
    return false;
  }

  // Each signed file is read and hashed once, however often the manifest lists it; one that cannot
  // be read adds nothing, each time it is listed.
  Buffer oDigests;
  std::uint64_t iMostDigestBytes = (std::uint64_t(iSignedCount) + 1) * kMostDigestLength;
  if (iMostDigestBytes <= 0xFFFFFFFFu) oDigests.Reserve(unsigned(iMostDigestBytes));
  String sDigest = Sha1::Compute(unsigned(iSignatureAt), pBytes);
  oDigests.AddData(sDigest.GetLength(), sDigest.GetBuffer());
  IntegerHashTable<String> oFileDigests;
  for (unsigned int i = 0; i < iSignedCount; ++i) {
    unsigned int iKey = ReadU32(pBytes + iCountAt + 4 + 4 * i);
    PakFileEntry const* pSigned = GetPakFileEntry(iKey);
    if (!pSigned) {
      Log::Warning(kLogCategoryNone, "Failed to open plugin : a signed file is missing");
      return false;
    }
    String const* pDigest = oFileDigests.Get(iKey);
    if (!pDigest) {
      Buffer oFile;
      unsigned int iFileSize = 0;
      sDigest = OpenFile(pSigned->sName, oFile, iFileSize, 0, 0) ? Sha1::Compute(oFile.GetDataSize(), oFile.GetDataAt(0))
                                                                 : String();
      oFileDigests.Add(iKey, sDigest);
      pDigest = &sDigest;
    }
    oDigests.AddData(pDigest->GetLength(), pDigest->GetBuffer());
  }
  if (!CodeSigning::ValidateCertificate(sCertificate)) {
    Log::Warning(kLogCategoryNone, "Failed to open plugin : cannot validate certificate.");
    return false;
  }
  Buffer oSignature;
  oSignature.AddData(iSize - unsigned(iSignatureAt), pBytes + iSignatureAt);
  if (!CodeSigning::ValidateSignature(sCertificate, oSignature, oDigests)) {
    Log::Warning(kLogCategoryNone, "Failed to open plugin : cannot validate signature.");
    return false;
  }
  return true;
}

void PakFile::ExtractPluginFiles(String const& sManifest, String const& sFolder) {
  // The plug-in's own folder, separator included, so that "Plugins/A/" never takes "Plugins/AB/".
  String sPrefix = sManifest.TrimAfterLastSlash(false, true);
  Array<String> aNames;
  for (unsigned int i = 0; i < oEntries.GetCount(); ++i) {
    String const& sName = oEntries.GetAt(i)->sName;
    if (sName.BeginsBy(sPrefix)) aNames.Add(sName);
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
