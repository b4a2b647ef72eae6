#include "LowLevel/Core/Md5.h"

#include <openssl/evp.h>

namespace Veldra::EngineCore {

// Fetched once: an implicit fetch on every digest costs more than hashing a short text. Kept for the
// life of the process.
static EVP_MD const* Md5Algorithm() {
  static EVP_MD* const pAlgorithm = EVP_MD_fetch(nullptr, "MD5", nullptr);
  return pAlgorithm;
}

String Md5::Compute(String const& sText) {
  EVP_MD const* pAlgorithm = Md5Algorithm();
  unsigned char aDigest[EVP_MAX_MD_SIZE];
  unsigned int iDigestSize = 0;
  if (!pAlgorithm ||
      !EVP_Digest(sText.GetBuffer(), sText.GetLength(), aDigest, &iDigestSize, pAlgorithm, nullptr) ||
      iDigestSize != 16) {
    return String();
  }
  char aText[33];
  MD5make_digest_ex(aText, aDigest, 16);
  return String(aText);
}

void Md5::MD5make_digest_ex(char* text, unsigned char const* digest, unsigned int count) {
  static char const aDigits[] = "0123456789abcdef";
  for (unsigned int i = 0; i < count; ++i) {
    text[2 * i] = aDigits[digest[i] >> 4];
    text[2 * i + 1] = aDigits[digest[i] & 0x0F];
  }
  text[2 * count] = 0;
}

}  // namespace Veldra::EngineCore
