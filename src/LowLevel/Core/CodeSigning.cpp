/*
 * Keeps a list of root certificates as PEM texts and uses libcrypto to check certificates and
 * signatures. AddTrustRootsFromFolder passes the text of each file it can load to AddTrustRoot,
 * which rewrites every certificate in one form before it joins the list. ValidateCertificate
 * parses that list into a new store on each call; ValidateSignature never looks at it, so a caller
 * needs both answers to tie data to a trusted signer. The list has no lock, so changing it must
 * not overlap with a validation.
 */
#include "LowLevel/Core/CodeSigning.h"

#include <cstring>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "Platform/FileSystem.h"

namespace Veldra::EngineCore {

static char const kBeginMarker[] = "-----BEGIN CERTIFICATE-----";
static char const kEndMarker[] = "-----END CERTIFICATE-----";

// Made on first use, so that it is destroyed before the string manager its texts came from.
static Array<String>& TrustRoots() {
  static Array<String> aRoots;
  return aRoots;
}

// The marker lines: the text starts with the begin marker and a line end, and ends with the end
// marker, optionally followed by line ends.
static bool HasMarkerLines(String const& sCertificate) {
  char const* text = sCertificate.GetBuffer();
  unsigned int length = sCertificate.GetLength();
  unsigned int beginLength = sizeof(kBeginMarker) - 1;
  unsigned int endLength = sizeof(kEndMarker) - 1;
  if (length <= beginLength || std::memcmp(text, kBeginMarker, beginLength) != 0) return false;
  if (text[beginLength] != '\n' && text[beginLength] != '\r') return false;
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  // The shortest text to pass is 27 + 1 + 25 = 53 characters; the length test also keeps the
  // subtraction from reaching in front of the text.
  return length >= beginLength + 1 + endLength && std::memcmp(text + length - endLength, kEndMarker, endLength) == 0;
}

// Parses the first PEM certificate of the text; null when there is none. libcrypto's error queue is
// left empty either way.
static X509* ReadCertificate(String const& sCertificate) {
  // The length is passed on as an int, and libcrypto takes a negative one to mean a
  // zero-terminated text, hence the limit.
  if (sCertificate.IsEmpty() || sCertificate.GetLength() > 0x7FFFFFFFu) return nullptr;
  BIO* pSource = BIO_new_mem_buf(sCertificate.GetBuffer(), static_cast<int>(sCertificate.GetLength()));
  X509* pCertificate = pSource ? PEM_read_bio_X509(pSource, nullptr, nullptr, nullptr) : nullptr;
  BIO_free(pSource);
  ERR_clear_error();
  return pCertificate;
}

bool CodeSigning::ValidateCertificate(String const& sCertificate) {
  if (!HasMarkerLines(sCertificate)) return false;
  X509* pCertificate = ReadCertificate(sCertificate);
  if (!pCertificate) return false;

  bool bValid = false;
  X509_STORE* pStore = X509_STORE_new();
  X509_STORE_CTX* pContext = X509_STORE_CTX_new();
  if (pStore && pContext) {
    Array<String> const& aRoots = TrustRoots();
    for (unsigned int i = 0; i < aRoots.GetCount(); ++i) {
      X509* pRoot = ReadCertificate(aRoots[i]);
      // A root that does not parse is passed over; the others still count.
      if (!pRoot) continue;
      X509_STORE_add_cert(pStore, pRoot);  // the store takes its own reference
      X509_free(pRoot);
    }
    if (X509_STORE_CTX_init(pContext, pStore, pCertificate, nullptr) == 1) {
      // The result can be negative on an error, so only exactly 1 counts as verified.
      bValid = X509_verify_cert(pContext) == 1;
      if (!bValid) {
        Log::Warning(kLogCategoryDebug, X509_verify_cert_error_string(X509_STORE_CTX_get_error(pContext)));
      }
    }
  }
  // The context refers to the store and the certificate without owning them, so it is freed first.
  X509_STORE_CTX_free(pContext);
  X509_STORE_free(pStore);
  X509_free(pCertificate);
  ERR_clear_error();
  return bValid;
}

bool CodeSigning::ValidateSignature(String const& sCertificate, Buffer const& oSignature,
                                    Buffer const& oSignedData) {
  if (oSignature.GetDataSize() == 0 || oSignedData.GetDataSize() == 0) return false;
  X509* pCertificate = ReadCertificate(sCertificate);
  if (!pCertificate) return false;

  bool bValid = false;
  EVP_PKEY* pKey = X509_get0_pubkey(pCertificate);  // owned by the certificate
  EVP_MD_CTX* pContext = EVP_MD_CTX_new();
  if (pKey && pContext &&
      EVP_DigestVerifyInit_ex(pContext, nullptr, "SHA1", nullptr, nullptr, pKey, nullptr) == 1) {
    // Zero means a mismatch and other values an error; both are refused.
    bValid = EVP_DigestVerify(pContext, oSignature.GetDataAt(0), oSignature.GetDataSize(), oSignedData.GetDataAt(0),
                              oSignedData.GetDataSize()) == 1;
  }
  EVP_MD_CTX_free(pContext);
  X509_free(pCertificate);
  ERR_clear_error();
  return bValid;
}

unsigned int CodeSigning::AddTrustRoot(String const& sCertificate) {
  if (sCertificate.IsEmpty() || sCertificate.GetLength() > 0x7FFFFFFFu) return 0;
  unsigned int iAdded = 0;
  BIO* pSource = BIO_new_mem_buf(sCertificate.GetBuffer(), static_cast<int>(sCertificate.GetLength()));
  BIO* pText = BIO_new(BIO_s_mem());
  // Each root is kept as libcrypto writes it back, so that the same root from two files or with other
  // line ends is one text.
  while (pSource && pText) {
    X509* pRoot = PEM_read_bio_X509(pSource, nullptr, nullptr, nullptr);
    // Null marks the end of the text as well as a bad certificate. Roots added before it stay: if
    // the second of three is bad, the answer is 1.
    if (!pRoot) break;
    char* pBytes = nullptr;
    long iLength = 0;
    // pBytes points into the memory of pText, so it is good only until the reset below.
    if (PEM_write_bio_X509(pText, pRoot) == 1 && (iLength = BIO_get_mem_data(pText, &pBytes)) > 0) {
      String sRoot;
      sRoot.AddData(static_cast<unsigned int>(iLength), pBytes);
      if (!TrustRoots().Contains(sRoot)) {
        TrustRoots().Add(sRoot);
        ++iAdded;
      }
    }
    // Without this the next root's text would begin with the previous root.
    BIO_reset(pText);
    X509_free(pRoot);
  }
  BIO_free(pText);
  BIO_free(pSource);
  ERR_clear_error();
  return iAdded;
}

unsigned int CodeSigning::AddTrustRootsFromFolder(String const& sFolder) {
  if (sFolder.IsEmpty()) return 0;
  String sPrefix = sFolder;
  if (!sPrefix.EndsBy(String("/"))) sPrefix += '/';
  Array<String> aNames;
  FileUtils::FindFiles(sPrefix + "*.pem", aNames);
  unsigned int iAdded = 0;
  for (unsigned int i = 0; i < aNames.GetCount(); ++i) {
    Buffer oFile;
    String sPath = sPrefix + aNames[i];
    if (!oFile.LoadFromFile(Platform::FileSystem::ResolvePath(sPath.GetBuffer()).c_str(), 0, 0)) continue;
    String sText;
    // An empty file leaves sText empty, for which AddTrustRoot answers 0.
    if (oFile.GetDataSize() > 0) sText.AddData(oFile.GetDataSize(), reinterpret_cast<char const*>(oFile.GetDataAt(0)));
    iAdded += AddTrustRoot(sText);
  }
  return iAdded;
}

unsigned int CodeSigning::GetTrustRootCount() { return TrustRoots().GetCount(); }

void CodeSigning::RemoveAllTrustRoots() { TrustRoots().RemoveAll(true); }


}  // namespace Veldra::EngineCore
