#pragma once
// GLX 1.3 pixel buffers behind GLWindowSystem's pixel-buffer forms: offscreen drawables of the
// current context's display, the contexts made on them (sharing objects with the context current
// then) and which of them is current. GLWindowSystem alone calls this; it keeps SDL's idea of the
// current window context apart from a current pixel buffer, which SDL never sees.
//
// GLX has no render-to-texture for pixel buffers, so binding one as a texture copies its picture
// into the texture, with the pixel buffer's context current (both contexts share the texture).
// Main thread only.

#include "Platform/GLWindowSystem.h"

namespace Veldra::Platform::GLXPixelBuffers {

// Whether the current context is a GLX one whose display speaks GLX 1.3 or later.
bool IsAvailable();
// Whether a single-buffered pixel buffer with the format's depth and stencil can be made.
bool CanMake(GLWindowSystem::PixelFormat const& oFormat);
// A pixel buffer of that size on the current context's display: its handle, which is also its
// drawing surface; null when the size is 0 or beyond the display's largest, or the server refuses.
void* Create(GLWindowSystem::PixelFormat const& oFormat, int iWidth, int iHeight);
// False for a handle that is not a live pixel buffer. A pixel buffer current is let go first.
bool Destroy(void* hPixelBuffer);
bool IsPixelBuffer(void* hHandle);
bool GetSize(void* hPixelBuffer, int& oWidth, int& oHeight);

// A context for the pixel buffer sharing hShared's objects (null: none); null on failure.
void* CreateContext(void* hPixelBuffer, void* hShared);
bool OwnsContext(void* hContext);
// Destroys a context made by CreateContext, letting it go first when it is current.
void DeleteContext(void* hContext);

// Makes the pixel buffer and its context current; false when GLX refuses.
bool MakeCurrent(void* hPixelBuffer, void* hContext);
// Makes nothing current when a pixel buffer is; otherwise does nothing.
void LetGo();
// The pixel buffer current and its context; null when none is.
void* GetCurrentSurface();
void* GetCurrentContext();

// Copies the pixel buffer's picture into the 2D texture bound on the current context's active
// unit (its level 0 takes the pixel buffer's size); false without such a texture or a context made
// on the pixel buffer.
bool CopyToBoundTexture(void* hPixelBuffer);

// Tests: the GLX version is read as at most this one; 0, 0 reads it as the display says.
void LimitVersion(int iMajor, int iMinor);

}  // namespace Veldra::Platform::GLXPixelBuffers
