#pragma once
// Every image the OpenGL back end hands to the driver or takes from it is tightly packed: each row
// follows the previous one with no padding. OpenGL assumes rows start on 4-byte boundaries unless
// told otherwise, so a row of 3-byte texels whose length is not a multiple of 4 (a 24-bit texture's
// small mip levels, a width that is not a power of two) would be read from the wrong place and past
// the end of the caller's data. Before each transfer the alignment is set to the largest of 8, 4, 2
// and 1 that divides the row's length: tight rows stay exact, and aligned rows keep the driver's
// fast paths. The setting is per context, so it is made at each transfer rather than once.

#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"

namespace Veldra::EngineCore {

// The alignment that describes rows of iRowBytes with no padding between them.
constexpr GLint TightRowAlignment(unsigned long long iRowBytes) {
  return iRowBytes % 8 == 0 ? 8 : iRowBytes % 4 == 0 ? 4 : iRowBytes % 2 == 0 ? 2 : 1;
}

// Describes the rows the next upload reads (GL_UNPACK_ALIGNMENT).
inline void SetUnpackRows(GLFunctionTable const& oGL, unsigned long long iRowBytes) {
  if (oGL.glPixelStorei) oGL.glPixelStorei(GL_UNPACK_ALIGNMENT, TightRowAlignment(iRowBytes));
}

// Describes the rows the next read-back writes (GL_PACK_ALIGNMENT).
inline void SetPackRows(GLFunctionTable const& oGL, unsigned long long iRowBytes) {
  if (oGL.glPixelStorei) oGL.glPixelStorei(GL_PACK_ALIGNMENT, TightRowAlignment(iRowBytes));
}

}  // namespace Veldra::EngineCore
