#pragma once
// The per-target state of the graphics device: the back end's handles of one window render target or
// pixel buffer (its drawing surface and rendering context), its size, its scene flag and its pixel
// viewport. One context is current for the whole process at a time; every operation on "the current
// context" reads that global, and the dispatching operations switch on the driver kind that the
// window creators set (1 OpenGL, 4 Direct3D 9).
//
// Making a context current, opening and closing a scene, presenting and clearing go through here;
// the cache of render states that the draw calls apply lazily is kept here too as it grows.
// Main thread only.

namespace Veldra::EngineCore {

class GFXDevice;

class GFXDeviceContext {
public:
  // No device, no handles, no scene, state at its defaults.
  GFXDeviceContext();
  GFXDeviceContext(GFXDeviceContext const&) = delete;
  GFXDeviceContext& operator=(GFXDeviceContext const&) = delete;

  // The cached state back to its defaults, touching no API.
  void Reset();
  // Sends the cached state to the active back end (nothing without an owning device).
  void ApplyState();
  void ApplyState_GL();

  // The current context (null for none) and the driver kind of all contexts.
  static GFXDeviceContext* GetCurrent() { return pCurrent; }
  static int GetDriverKind() { return iDriverKind; }
  static void SetDriverKind(int iKind) { iDriverKind = iKind; }
  // Leaves the current context at its defaults and makes this one (or none) current; true at once
  // when it is current already. False for another driver kind, or when the back end refuses (the
  // context is then recorded as current, its state not applied).
  static bool MakeCurrent(GFXDeviceContext* pContext);
  static bool MakeCurrent_GL(GFXDeviceContext* pContext);

  // False when a scene is open already (begin) or none is open (end).
  bool BeginScene();
  bool EndScene();
  bool IsInScene() const { return (iSceneFlags & kSceneOpen) != 0; }
  // Shows the back buffer; false for another driver kind.
  bool Present();
  bool Present_GL();
  // Clears the viewport's buffers named by the flags with the packed colour (0xRRGGBBAA), depth 1,
  // leaving the write masks as they were; false for another driver kind.
  bool Clear(bool bColor, bool bDepth, bool bStencil, unsigned int iColor);
  bool Clear_GL(bool bColor, bool bDepth, bool bStencil, unsigned int iColor);
  // Waits for the back end to finish (true) or only hands it the work.
  bool Flush(bool bWait);
  bool Flush_GL(bool bWait);

  void SetDevice(GFXDevice* pOwner) { pDevice = pOwner; }
  GFXDevice* GetDevice() const { return pDevice; }
  // The OpenGL rendering context and the drawing surface (the window, or the pixel buffer's).
  void SetGLContext(void* hContext) { hGLContext = hContext; }
  void* GetGLContext() const { return hGLContext; }
  void SetSurface(void* hNewSurface) { hSurface = hNewSurface; }
  void* GetSurface() const { return hSurface; }
  void SetSize(unsigned short iNewWidth, unsigned short iNewHeight) {
    iWidth = iNewWidth;
    iHeight = iNewHeight;
  }
  unsigned short GetWidth() const { return iWidth; }
  unsigned short GetHeight() const { return iHeight; }
  // In pixels; a viewport of no size is not sent.
  void SetViewport(unsigned int iX, unsigned int iY, unsigned int iWidth, unsigned int iHeight);
  unsigned int GetViewportX() const { return iViewportX; }
  unsigned int GetViewportY() const { return iViewportY; }
  unsigned int GetViewportWidth() const { return iViewportWidth; }
  unsigned int GetViewportHeight() const { return iViewportHeight; }

private:
  enum : unsigned int { kSceneOpen = 1 };

  static GFXDeviceContext* pCurrent;
  static int iDriverKind;

  GFXDevice* pDevice;  // not owned
  void* hGLContext;
  void* hSurface;
  unsigned short iWidth;
  unsigned short iHeight;
  unsigned int iSceneFlags;
  unsigned int iViewportX;
  unsigned int iViewportY;
  unsigned int iViewportWidth;
  unsigned int iViewportHeight;
};

}  // namespace Veldra::EngineCore
