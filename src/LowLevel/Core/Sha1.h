#pragma once
// The SHA-1 digest as the engine writes it: the five 32-bit digest words one after the other, each in
// lower-case hexadecimal WITHOUT leading zeros ("%x"), so a word below 0x10000000 gives fewer than 8
// digits and the text may be shorter than 40. The signed plug-ins of packs are signed over this form,
// so it must not be "corrected". libcrypto computes the digest (FIPS 180-1). Reentrant.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class Sha1 {
public:
  // The digest of the string's characters, terminator excluded.
  static String Compute(String const& sText);
  // The digest of `size` bytes (null data counts as no bytes). Empty only when libcrypto offers no
  // SHA-1 or no string buffer can be had; a 32-bit size never reaches SHA-1's length limit.
  static String Compute(unsigned int size, void const* data);

  // Test seam: the observer (null: none) is told the size of every digest computed from then on, so
  // that a test can count the digests of a check or act between a check and what follows it.
  static void SetObserver(void (*pObserver)(unsigned int size));
};

}  // namespace Veldra::EngineCore
