#include "LowLevel/Core/Md5.h"

#include <crypt.h>

#include <cstddef>
#include <cstring>

// libcrypto's step-wise MD5 is deprecated in favour of its allocated digest contexts; the plain
// context is what lets MD5_CTX stay a value that a caller may drop at any step without a release.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

namespace Veldra::EngineCore {

char Md5::aCryptResult[kCryptResultSize];

String Md5::Compute(String const& sText) {
  MD5_CTX oContext;
  MD5Init(&oContext);
  MD5Update(&oContext, reinterpret_cast<unsigned char const*>(sText.GetBuffer()), sText.GetLength());
  unsigned char aDigest[16];
  MD5Final(aDigest, &oContext);
  char aText[33];
  MD5make_digest_ex(aText, aDigest, 16);
  return String(aText);
}

// The context is copied to and from libcrypto's, word for word.
void Md5::MD5Init(MD5_CTX* context) {
  static_assert(sizeof(::MD5_CTX) == sizeof(MD5_CTX), "MD5_CTX must have libcrypto's layout");
  static_assert(offsetof(::MD5_CTX, Nl) == offsetof(MD5_CTX, count), "bit count after the state");
  static_assert(offsetof(::MD5_CTX, data) == offsetof(MD5_CTX, buffer), "block after the bit count");
  static_assert(offsetof(::MD5_CTX, num) == offsetof(MD5_CTX, fill), "fill after the block");
  ::MD5_CTX oLibrary;
  MD5_Init(&oLibrary);
  std::memcpy(context, &oLibrary, sizeof(oLibrary));
}

void Md5::MD5Update(MD5_CTX* context, unsigned char const* input, unsigned int length) {
  if (!input || !length) return;
  ::MD5_CTX oLibrary;
  std::memcpy(&oLibrary, context, sizeof(oLibrary));
  MD5_Update(&oLibrary, input, length);
  std::memcpy(context, &oLibrary, sizeof(oLibrary));
}

void Md5::MD5Final(unsigned char digest[16], MD5_CTX* context) {
  ::MD5_CTX oLibrary;
  std::memcpy(&oLibrary, context, sizeof(oLibrary));
  MD5_Final(digest, &oLibrary);
  std::memset(context, 0, sizeof(*context));
}

void Md5::MD5make_digest_ex(char* text, unsigned char const* digest, unsigned int count) {
  static char const aDigits[] = "0123456789abcdef";
  for (unsigned int i = 0; i < count; ++i) {
    text[2 * i] = aDigits[digest[i] >> 4];
    text[2 * i + 1] = aDigits[digest[i] & 0x0F];
  }
  text[2 * count] = 0;
}

char const* Md5::MD5Crypt(char const* password, char const* salt) {
  aCryptResult[0] = 0;
  if (!password || !salt) return aCryptResult;
  static char const kMagic[] = "$1$";
  if (std::strncmp(salt, kMagic, 3) == 0) salt += 3;
  // The setting the crypt library reads: the magic, then the salt up to its first "$", 8 at most.
  char aSetting[3 + 8 + 1];
  std::memcpy(aSetting, kMagic, 3);
  unsigned int iSalt = 0;
  while (iSalt < 8 && salt[iSalt] && salt[iSalt] != '$') {
    aSetting[3 + iSalt] = salt[iSalt];
    ++iSalt;
  }
  aSetting[3 + iSalt] = 0;
  // Its work area is large and this call is not reentrant anyway: one for the process.
  static crypt_data oWork;
  std::memset(&oWork, 0, sizeof(oWork));
  char const* pHashed = crypt_rn(password, aSetting, &oWork, sizeof(oWork));
  // A refusal is null, or a text starting with "*" in some of the library's modes.
  if (pHashed && pHashed[0] == '$' && std::strlen(pHashed) < kCryptResultSize) std::strcpy(aCryptResult, pHashed);
  std::memset(&oWork, 0, sizeof(oWork));
  return aCryptResult;
}

}  // namespace Veldra::EngineCore
