#pragma once
// The MD5 digest of a text as 32 lower-case hexadecimal digits (device identifiers, the script
// functions). libcrypto computes the digest (RFC 1321); this class only writes it as text. Reentrant.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class Md5 {
public:
  // The digest of the string's characters, terminator excluded; an empty string has a digest too
  // (d41d8cd98f00b204e9800998ecf8427e). Empty only when libcrypto offers no MD5 or no string buffer
  // can be had.
  static String Compute(String const& sText);

private:
  // Writes `count` bytes as lower-case hexadecimal, two digits a byte, followed by a terminator:
  // `text` takes 2 * count + 1 characters.
  static void MD5make_digest_ex(char* text, unsigned char const* digest, unsigned int count);
};

}  // namespace Veldra::EngineCore
