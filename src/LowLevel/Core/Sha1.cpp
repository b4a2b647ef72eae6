/*
 * Hashes a block of memory or a string with OpenSSL and returns the digest as lower-case
 * hexadecimal text, or an empty String on failure. An optional observer hears the size of each
 * request before hashing starts.
 */
#include "LowLevel/Core/Sha1.h"

#include <atomic>
#include <cstdio>

#include <openssl/evp.h>

namespace Veldra::EngineCore {

// Fetched once, as for MD5; kept for the life of the process.
static EVP_MD const* Sha1Algorithm() {
  // A failed fetch is kept as well: every later Compute then returns the empty String.
  static EVP_MD* const pAlgorithm = EVP_MD_fetch(nullptr, "SHA1", nullptr);
  return pAlgorithm;
}

static std::atomic<void (*)(unsigned int)> pObserver{nullptr};

void Sha1::SetObserver(void (*pNewObserver)(unsigned int size)) { pObserver = pNewObserver; }

String Sha1::Compute(String const& sText) { return Compute(sText.GetLength(), sText.GetBuffer()); }

String Sha1::Compute(unsigned int size, void const* data) {
  if (!data) size = 0;
  // Loading the pointer once keeps the test and the call on the same observer if another thread
  // replaces it.
  if (void (*pTold)(unsigned int) = pObserver.load()) pTold(size);
  EVP_MD const* pAlgorithm = Sha1Algorithm();
  unsigned char aDigest[EVP_MAX_MD_SIZE];
  unsigned int iDigestSize = 0;
  if (!pAlgorithm || !EVP_Digest(data ? data : "", size, aDigest, &iDigestSize, pAlgorithm, nullptr) ||
      iDigestSize != 20) {
    return String();
  }
  unsigned int aWords[5];
  for (int i = 0; i < 5; ++i) {
    unsigned char const* p = aDigest + 4 * i;
    aWords[i] = (unsigned int)p[0] << 24 | (unsigned int)p[1] << 16 | (unsigned int)p[2] << 8 | p[3];
  }
  char aText[41];
  std::snprintf(aText, sizeof(aText), "%x%x%x%x%x", aWords[0], aWords[1], aWords[2], aWords[3], aWords[4]);
  return String(aText);
}

}  // namespace Veldra::EngineCore
