#pragma once
// What the `pixelmap` package does to a pixel map, once for both of its callers: the script bindings
// and the native plug-in callbacks read their arguments their own way and then call these, so that a
// plug-in and a script painting the same pixel get the same bytes. A null map is allowed everywhere
// and answers the package's defaults.

#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXColor.h"

namespace Veldra::EngineCore {

class GFXPixelMap;

namespace PixelMapOperations {

// Not above 0 (NaN included) and 2^31 or more give 0; otherwise the low 16 bits of the whole part.
// Inline: callers paint pixel by pixel.
inline unsigned short CoordinateFromNumber(float f) {
  if (!(f > 0.0f) || f >= 2147483648.0f) return 0;
  return static_cast<unsigned short>(static_cast<unsigned int>(static_cast<int>(f)) & 0xFFFFu);
}

// The low 8 bits of the number truncated to 32 bits (saturated, NaN 0): 256 gives 0, -1 gives 255.
inline unsigned char ByteFromNumber(float f) {
  if (f >= 2147483648.0f) return 0xFF;  // saturated at 2^31 - 1
  if (f > -2147483648.0f) return static_cast<unsigned char>(static_cast<int>(f) & 0xFF);
  return 0;  // -2^31 and below saturate to a multiple of 256; NaN is 0
}

// The packed colour R G B A of four numbers.
inline GFXColor ColorFromNumbers(float r, float g, float b, float a) {
  unsigned int const iR = ByteFromNumber(r), iG = ByteFromNumber(g), iB = ByteFromNumber(b), iA = ByteFromNumber(a);
  return GFXColor(iR << 24 | iG << 16 | iB << 8 | iA);
}

// The pixel's bytes R, G, B, A, locked or not; false, leaving them alone, for a position past the
// map, which would read beyond its pixels.
bool GetPixel(GFXPixelMap const* pMap, unsigned short iX, unsigned short iY, unsigned char (&aOut)[4]);
// False without trying for an empty texture name.
bool CreateBrushFromTexture(GFXPixelMap* pMap, String const& sBrush, String const& sTexture);

// A pixel map already loaded under exactly that name, or null: the call never reads a file.
GFXPixelMap* FindLoadedPixelMap(String const& sName);

}  // namespace PixelMapOperations

}  // namespace Veldra::EngineCore
