#pragma once
// The MD5 digest of a text as 32 lower-case hexadecimal digits (device identifiers, the script
// functions). libcrypto computes the digest (RFC 1321); this class holds its state, writes the digest
// as text and builds the "$1$" MD5-crypt form on its steps. Reentrant, except MD5Crypt, whose answer
// lives in one buffer of the class.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class Md5 {
public:
  // The digest of the string's characters, terminator excluded; an empty string has a digest too
  // (d41d8cd98f00b204e9800998ecf8427e). Empty only when libcrypto offers no MD5 or no string buffer
  // can be had.
  static String Compute(String const& sText);

private:
  friend class Md5Test;  // the tests reach the digest in steps and the crypt form

  // The digest in steps, a plain value that needs no release: the four state words, the message
  // length in bits (low word first), the block being filled and how many of its bytes are. The words
  // lie as libcrypto's own context holds them.
  struct MD5_CTX {
    unsigned int state[4];
    unsigned int count[2];
    unsigned char buffer[64];
    unsigned int fill;
  };

  static void MD5Init(MD5_CTX* context);
  // A null input or a length of 0 adds nothing.
  static void MD5Update(MD5_CTX* context, unsigned char const* input, unsigned int length);
  // The 16 digest bytes; the context is cleared afterwards (MD5Init again to reuse it).
  static void MD5Final(unsigned char digest[16], MD5_CTX* context);
  // Writes `count` bytes as lower-case hexadecimal, two digits a byte, followed by a terminator:
  // `text` takes 2 * count + 1 characters.
  static void MD5make_digest_ex(char* text, unsigned char const* digest, unsigned int count);
  // The "$1$" MD5-crypt form of the password: "$1$", the salt, "$" and 22 characters of
  // ./0-9A-Za-z. A leading "$1$" of the salt is skipped; the salt is at most 8 characters and ends
  // at a "$"; any other byte belongs to it. The answer is overwritten by the next call. A null
  // password or salt is empty.
  static char const* MD5Crypt(char const* password, char const* salt);

  // "$1$", 8 salt characters, "$", 22 characters and the terminator.
  static constexpr unsigned int kCryptResultSize = 35;
  static char aCryptResult[kCryptResultSize];
};

}  // namespace Veldra::EngineCore
