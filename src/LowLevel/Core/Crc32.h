#pragma once
// The CRC-32 that keys names everywhere (pack entries, scene references, look-up tables) and checks
// the integrity of packs: the standard reflected CRC-32 of zlib (polynomial 0xEDB88320, register
// starting at 0xFFFFFFFF, result inverted), computed by zlib itself. Reentrant.

namespace Veldra::EngineCore {

class Crc32 {
public:
  // Makes sure zlib's table is ready. The kernel calls it first thing at start-up, on the main thread,
  // before any other thread can compute a CRC.
  static void Init();

  // CRC-32 of `size` bytes; 0 for no bytes or null data.
  static unsigned int Compute(unsigned int size, void const* data);
  // CRC-32 of the characters before the terminating zero; 0 for a null text.
  static unsigned int Compute(char const* text);
};

}  // namespace Veldra::EngineCore
