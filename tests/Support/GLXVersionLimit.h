#pragma once
// The display's GLX version read as at most the one given while the guard lives (1, 2 takes the
// pixel buffers away); devices opened meanwhile see that version.

#include "Platform/GLWindowSystem.h"

namespace Veldra::Testing {

class GLXVersionLimit {
public:
  GLXVersionLimit(int iMajor, int iMinor) { Platform::GLWindowSystem::LimitGLXVersionForTesting(iMajor, iMinor); }
  ~GLXVersionLimit() { Platform::GLWindowSystem::LimitGLXVersionForTesting(0, 0); }
  GLXVersionLimit(GLXVersionLimit const&) = delete;
  GLXVersionLimit& operator=(GLXVersionLimit const&) = delete;
};

}  // namespace Veldra::Testing
