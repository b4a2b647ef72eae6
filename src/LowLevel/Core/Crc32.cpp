#include "LowLevel/Core/Crc32.h"

#include <cstring>

#include <zlib.h>

namespace Veldra::EngineCore {

void Crc32::Init() {
  // Builds the table in a zlib compiled with a dynamic one; a no-op for the usual static table.
  get_crc_table();
}

unsigned int Crc32::Compute(unsigned int size, void const* data) {
  if (!data || size == 0) return 0;
  return static_cast<unsigned int>(crc32(0, static_cast<Bytef const*>(data), size));
}

unsigned int Crc32::Compute(char const* text) {
  if (!text) return 0;
  return static_cast<unsigned int>(crc32_z(0, reinterpret_cast<Bytef const*>(text), std::strlen(text)));
}

}  // namespace Veldra::EngineCore
