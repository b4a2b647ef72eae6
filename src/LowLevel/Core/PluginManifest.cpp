/*
 * Splits a plug-in manifest into its XML, CRC list and signature, and checks that signature. The
 * constructor finds the offsets once and the other members rely on them. To verify, a caller takes
 * the certificate body, wraps it as PEM, starts the digests, appends one per signed file and
 * passes certificate and digests to IsSignatureValid.
 */
#include "LowLevel/Core/PluginManifest.h"

#include <cstdint>

#include "LowLevel/Core/CodeSigning.h"
#include "LowLevel/Core/Sha1.h"

namespace Veldra::EngineCore {

namespace {

char const kManifestEnd[] = "</manifest>";
char const kCertificateBegin[] = "<certificate>";
char const kCertificateEnd[] = "</certificate>";
constexpr unsigned int kManifestEndLength = sizeof(kManifestEnd) - 1;
constexpr unsigned int kMostDigestLength = 40;  // Sha1's text: five words of at most 8 digits

// Little-endian, byte by byte, so p needs no alignment but must have four readable bytes.
unsigned int ReadU32(unsigned char const* p) {
  return unsigned(p[0]) | unsigned(p[1]) << 8 | unsigned(p[2]) << 16 | unsigned(p[3]) << 24;
}

}  // namespace

PluginManifest::PluginManifest(Buffer const& oManifest) : oBytes(oManifest) {
  std::uint64_t iSize = oBytes.GetDataSize();
  iMarker = oBytes.FindData(kManifestEndLength, kManifestEnd, 0);
  // The marker, the byte behind it and the count must all lie in the file.
  std::uint64_t iCount = std::uint64_t(iMarker) + kManifestEndLength + 1;
  if (iMarker <= 0 || iCount + 4 > iSize) return;
  unsigned int iCountValue = ReadU32(oBytes.GetDataAt(unsigned(iCount)));
  // The 64-bit sum keeps a huge count from wrapping to a small offset. With the marker at 100, the
  // count lies at 112 and two CRCs put the signature at 124.
  std::uint64_t iSignature = iCount + 4 + std::uint64_t(iCountValue) * 4;
  eLayout = kNoSignature;
  if (iSignature >= iSize) return;
  iCountAt = unsigned(iCount);
  iSignedCount = iCountValue;
  iSignatureAt = unsigned(iSignature);
  eLayout = kSigned;
}

String PluginManifest::GetXml() const {
  unsigned int iLength = iMarker >= 0 ? unsigned(iMarker) + kManifestEndLength : oBytes.GetDataSize();
  String sXml;
  if (iLength) sXml.AddData(iLength, reinterpret_cast<char const*>(oBytes.GetDataAt(0)));
  return sXml;
}

unsigned int PluginManifest::GetSignedFileCrcAt(unsigned int iIndex) const {
  // An index past the end gives 0, which a stored CRC may also be, so the count is what tells them
  // apart.
  return iIndex < iSignedCount ? ReadU32(oBytes.GetDataAt(iCountAt + 4 + 4 * iIndex)) : 0;
}

bool PluginManifest::FindCertificateBody(String& sBody) const {
  int iBegin = oBytes.FindData(sizeof(kCertificateBegin) - 1, kCertificateBegin, 0);
  if (iBegin < 0 || iMarker < 0) return false;
  unsigned int iBody = unsigned(iBegin) + sizeof(kCertificateBegin) - 1;
  int iEnd = oBytes.FindData(sizeof(kCertificateEnd) - 1, kCertificateEnd, iBody);
  // An opening tag behind the marker fails here too, since its closing tag lies further on still.
  if (iEnd < 0 || iEnd > iMarker) return false;
  sBody.Empty();
  if (unsigned(iEnd) > iBody) sBody.AddData(unsigned(iEnd) - iBody, reinterpret_cast<char const*>(oBytes.GetDataAt(iBody)));
  return true;
}

String PluginManifest::MakeCertificate(String const& sBody) {
  String sBase64 = sBody;
  sBase64.Replace(String(" "), String());
  sBase64.Replace(String("\t"), String());
  sBase64.Replace(String("\r"), String());
  sBase64.Replace(String("\n"), String());
  String sCertificate("-----BEGIN CERTIFICATE-----\n");
  sCertificate += sBase64;
  sCertificate += "\n-----END CERTIFICATE-----";
  return sCertificate;
}

void PluginManifest::StartDigests(Buffer& oDigests) const {
  oDigests.Empty();
  std::uint64_t iMostDigestBytes = (std::uint64_t(iSignedCount) + 1) * kMostDigestLength;
  if (iMostDigestBytes <= 0xFFFFFFFFu) oDigests.Reserve(unsigned(iMostDigestBytes));
  // The signed bytes take in the count and the CRCs and stop just before the signature.
  unsigned int iSigned = eLayout == kSigned ? iSignatureAt : oBytes.GetDataSize();
  String sDigest = Sha1::Compute(iSigned, oBytes.GetDataAt(0));
  oDigests.AddData(sDigest.GetLength(), sDigest.GetBuffer());
}

bool PluginManifest::IsSignatureValid(String const& sCertificate, Buffer const& oDigests) const {
  // Without this test iSignatureAt could be 0, and the whole file would be taken as the signature.
  if (eLayout != kSigned) return false;
  Buffer oSignature;
  oSignature.AddData(oBytes.GetDataSize() - iSignatureAt, oBytes.GetDataAt(iSignatureAt));
  return CodeSigning::ValidateSignature(sCertificate, oSignature, oDigests);
}

}  // namespace Veldra::EngineCore
