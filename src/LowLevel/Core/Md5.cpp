#include "LowLevel/Core/Md5.h"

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

// The scheme is MD5 steps and a fixed mixing of password, salt and digest, built here on the steps
// above: the system's crypt library refuses salt characters (":", blanks, bytes past ASCII) that the
// scheme itself takes, and a stored "$1$" text with such a salt must still be reproduced.
char const* Md5::MD5Crypt(char const* password, char const* salt) {
  aCryptResult[0] = 0;
  if (!password || !salt) return aCryptResult;
  static char const kMagic[] = "$1$";
  if (std::strncmp(salt, kMagic, 3) == 0) salt += 3;
  unsigned int iSalt = 0;
  while (iSalt < 8 && salt[iSalt] && salt[iSalt] != '$') ++iSalt;
  auto const* pPassword = reinterpret_cast<unsigned char const*>(password);
  auto const* pSalt = reinterpret_cast<unsigned char const*>(salt);
  std::size_t const iLength = std::strlen(password);
  if (iLength > 0xFFFFFFFFu) return aCryptResult;
  unsigned int const iPassword = static_cast<unsigned int>(iLength);

  MD5_CTX oContext, oAlternate;
  unsigned char aFinal[16];
  MD5Init(&oAlternate);
  MD5Update(&oAlternate, pPassword, iPassword);
  MD5Update(&oAlternate, pSalt, iSalt);
  MD5Update(&oAlternate, pPassword, iPassword);
  MD5Final(aFinal, &oAlternate);

  MD5Init(&oContext);
  MD5Update(&oContext, pPassword, iPassword);
  MD5Update(&oContext, reinterpret_cast<unsigned char const*>(kMagic), 3);
  MD5Update(&oContext, pSalt, iSalt);
  for (unsigned int iLeft = iPassword; iLeft > 0; iLeft -= iLeft > 16 ? 16 : iLeft) {
    MD5Update(&oContext, aFinal, iLeft > 16 ? 16 : iLeft);
  }
  // Each bit of the length, lowest first: a zero byte for a 1, the password's first byte for a 0.
  std::memset(aFinal, 0, sizeof aFinal);
  for (unsigned int i = iPassword; i != 0; i >>= 1) MD5Update(&oContext, (i & 1) ? aFinal : pPassword, 1);
  MD5Final(aFinal, &oContext);

  for (unsigned int i = 0; i < 1000; ++i) {
    MD5Init(&oContext);
    if (i & 1) {
      MD5Update(&oContext, pPassword, iPassword);
    } else {
      MD5Update(&oContext, aFinal, 16);
    }
    if (i % 3) MD5Update(&oContext, pSalt, iSalt);
    if (i % 7) MD5Update(&oContext, pPassword, iPassword);
    if (i & 1) {
      MD5Update(&oContext, aFinal, 16);
    } else {
      MD5Update(&oContext, pPassword, iPassword);
    }
    MD5Final(aFinal, &oContext);
  }

  // "$1$", the salt, "$", then the digest's bytes in the scheme's groups of three, six bits a
  // character, lowest first.
  static char const kAlphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  char* pOut = aCryptResult;
  std::memcpy(pOut, kMagic, 3);
  pOut += 3;
  std::memcpy(pOut, salt, iSalt);
  pOut += iSalt;
  *pOut++ = '$';
  auto const Put = [&pOut](unsigned int iValue, int iCount) {
    for (; iCount > 0; --iCount, iValue >>= 6) *pOut++ = kAlphabet[iValue & 0x3F];
  };
  static unsigned char const kGroups[5][3] = {{0, 6, 12}, {1, 7, 13}, {2, 8, 14}, {3, 9, 15}, {4, 10, 5}};
  for (auto const& aGroup : kGroups) {
    Put(static_cast<unsigned int>(aFinal[aGroup[0]]) << 16 | static_cast<unsigned int>(aFinal[aGroup[1]]) << 8 |
            aFinal[aGroup[2]],
        4);
  }
  Put(aFinal[11], 2);
  *pOut = 0;
  std::memset(aFinal, 0, sizeof aFinal);
  return aCryptResult;
}

}  // namespace Veldra::EngineCore
