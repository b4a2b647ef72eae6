#pragma once
// The window system's side of OpenGL, through SDL2: pixel formats, rendering contexts, entry points,
// buffer swaps, the swap interval and the window system's extensions. Its forms have the shape of
// the ten window-system entries and of the window-system extension entries of the engine's GL
// function table, which is filled with them: a drawing surface is an OpenGL window of
// Platform::Window and a rendering context an SDL GL context, both passed as opaque pointers.
//
// SDL fixes a window's pixel format when it makes the window, so a format is chosen and set before
// the window exists (SetPixelFormat without a surface sets it for the windows made next), and a
// context shares its objects with the context current when it is made. The window system's
// extensions are answered under their WGL names, from their GLX twins: pixel formats, multisampling,
// swap control and, on a GLX 1.3 display, pixel buffers. A pixel buffer's handle is also its drawing
// surface. GLX cannot bind a pixel buffer as a texture: BindTexImage copies the pixel buffer's
// picture into the texture bound on the active unit instead, so the texture keeps that picture
// until the next bind, and drawing into the pixel buffer meanwhile does not show in it. Render
// textures of rectangles and of depth are never offered.
//
// The GL library is loaded once, with the first OpenGL window or entry point, and stays loaded for
// the life of the process, so that entry points once handed out never dangle; the renderer (Mesa's
// software renderer or a hardware driver) is settled then. Main thread only, as SDL's video calls
// are.

namespace Veldra::Platform {

class GLWindowSystem {
public:
  // What a pixel format asks for. Colour channels are 8 bits each whatever the colour bits say.
  struct PixelFormat {
    unsigned char iColorBits;
    unsigned char iAlphaBits;
    unsigned char iDepthBits;
    unsigned char iStencilBits;
    unsigned char iSamples;  // 0: not multisampled
    bool bDoubleBuffer;
    bool bPixelBuffer = false;  // drawing into pixel buffers rather than windows
  };

  // The attributes ChoosePixelFormatARB reads, by their published numbers.
  enum Attribute : int {
    kAttributeDrawToWindow = 0x2001,
    kAttributeAcceleration = 0x2003,
    kAttributeSupportOpenGL = 0x2010,
    kAttributeDoubleBuffer = 0x2011,
    kAttributeColorBits = 0x2014,
    kAttributeAlphaBits = 0x201B,
    kAttributeDepthBits = 0x2022,
    kAttributeStencilBits = 0x2023,
    kAttributeSampleBuffers = 0x2041,
    kAttributeSamples = 0x2042,
    kFullAcceleration = 0x2027,
    kAttributeDrawToPixelBuffer = 0x202D,
    kAttributeBindToTextureRGBA = 0x2071,
  };

  // The pixel-buffer attributes and answers CreatePbuffer and QueryPbuffer read, by their numbers.
  enum PixelBufferAttribute : int {
    kPixelBufferTextureFormat = 0x2072,
    kPixelBufferTextureTarget = 0x2073,
    kPixelBufferMipmapTexture = 0x2074,
    kPixelBufferTextureRGB = 0x2075,
    kPixelBufferTextureRGBA = 0x2076,
    kPixelBufferNoTexture = 0x2077,
    kPixelBufferTexture2D = 0x207A,
    kPixelBufferLargest = 0x2033,
    kPixelBufferWidth = 0x2034,
    kPixelBufferHeight = 0x2035,
    kPixelBufferLost = 0x2036,
    kPixelBufferFrontLeft = 0x2083,
  };

  // The ten window-system entries --------------------------------------------------------------
  // A format index (from 1) for the description; 0 when there is none or no display.
  static int ChoosePixelFormat(void* hSurface, PixelFormat const* pFormat);
  // Without a surface: the windows made next get the format (true). With one: true when it is an
  // OpenGL window, whose format was fixed when it was made. False for an unknown index.
  static int SetPixelFormat(void* hSurface, int iFormat, PixelFormat const* pFormat);
  // A context for the OpenGL window or pixel buffer, sharing the objects of the current context when
  // there is one; null on failure.
  static void* CreateContext(void* hSurface);
  static int DeleteContext(void* hContext);
  static void* GetCurrentContext();
  static void* GetCurrentSurface();
  // WGL names give this layer's forms, or null for the extensions it does not have; GL names give
  // the library's entry point, or null when it belongs to an extension the current context does not
  // report.
  static void* GetProcAddress(char const* pName);
  // Null surface and context make no context current.
  static int MakeCurrent(void* hSurface, void* hContext);
  // True when the second context was made sharing the first one's objects.
  static int ShareLists(void* hContext, void* hOtherContext);
  static int SwapBuffers(void* hSurface);

  // The window-system extension entries --------------------------------------------------------
  // The window system's extensions under their WGL names, for the current context's display.
  static char const* GetExtensionsString(void* hSurface);
  // At most one format for the attribute list (pairs, zero-terminated; float attributes are not
  // read). A pixel-buffer format (bound as an RGBA texture or not) is found only on a GLX 1.3
  // display; an attribute this layer cannot give (rectangle or depth render textures) finds no
  // format, and a multisampled format is found only when a window can be made with it. False when
  // the list cannot be read.
  static int ChoosePixelFormatARB(void* hSurface, int const* piAttributes, float const* pfAttributes,
                                  unsigned int iMaxFormats, int* piFormats, unsigned int* piFormatCount);
  // Frames between swaps of the current context's window; false when the driver refuses.
  static int SwapInterval(int iInterval);
  // A pixel buffer of a pixel-buffer format on the current context's display; the attributes may
  // ask for an RGBA or RGB 2D texture, or none, without mipmaps. Null when the size is 0 or beyond
  // the display's largest, for another format or attribute, or when the server refuses.
  static void* CreatePbuffer(void* hSurface, int iFormat, int iWidth, int iHeight, int const* piAttributes);
  static int DestroyPbuffer(void* hPixelBuffer);
  static void* GetPbufferSurface(void* hPixelBuffer);
  static int ReleasePbufferSurface(void* hPixelBuffer, void* hSurface);
  // Its width, its height, or whether it was lost (never: GLX keeps its picture).
  static int QueryPbuffer(void* hPixelBuffer, int iAttribute, int* piValue);
  // The front buffer into the texture bound on the active unit: a copy, made with the pixel
  // buffer's own context (a context must have been made on it). Releasing has nothing to undo.
  static int BindTexImage(void* hPixelBuffer, int iBuffer);
  static int ReleaseTexImage(void* hPixelBuffer, int iBuffer);

  // The library and the software renderer -----------------------------------------------------
  // Loads the GL library for the process (the window layer does before its first OpenGL window);
  // false without a display.
  static bool Start();
  // Asks for Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE) while the library is not loaded yet;
  // afterwards the renderer stays what it got then.
  static void AskSoftwareRenderer();
  // Whether the software renderer was asked for when the library was loaded (or, before, whether it
  // is asked now).
  static bool IsSoftwareRendererAsked();

  // Tests: the display's GLX version is read as at most this one (1, 2 takes the pixel buffers
  // away); 0, 0 reads it as the display says.
  static void LimitGLXVersionForTesting(int iMajor, int iMinor);

  // Whether the text lists the name as a whole, space-separated word.
  static bool HasExtensionName(char const* pList, char const* pName);
};

}  // namespace Veldra::Platform
