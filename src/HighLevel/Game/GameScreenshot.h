#pragma once
// What becomes of a captured screenshot: the image read from the main render target is resized when
// asked, turned upright against the viewport's rotation, encoded as a BMP, JPEG or TGA file by the
// name's extension, and handed either to the host (the game's user file save callback) or to the
// kernel's cache, where a loaded texture of the same name is reloaded from it. The game checks its
// current user and captures the image; everything after the capture is here.

#include <cstdint>

namespace Veldra::EngineCore {

class Buffer;
class GFXPixelBuffer;
class String;

class GameScreenshot {
public:
  // Where the encoded file goes, bound by the game to its current user and to the kernel.
  struct Output {
    // The game's user file save callback with its current user; null when the host set none.
    bool (*pSaveUserFile)(void* pContext, String const& sName, Buffer const& oData);
    // Kernel::CreateCacheFile; null when there is no kernel cache.
    bool (*pCreateCacheFile)(void* pContext, String const& sName, Buffer const& oData);
    void* pContext;
  };

  // Saves the captured image, iSourceWidth x iSourceHeight pixels with the bottom row first:
  // - resized to iWidth x iHeight when both are given and both differ from the captured size;
  // - turned a quarter against a viewport rotation of 90 or -90 degrees (width and height then
  //   exchange), or half a turn for 180;
  // - encoded by the name's extension when its fourth character from the end is a dot ("bmp",
  //   "jpg", "tga" in any case), else as "tga" for the cache; any other format fails;
  // - to the cache: under the name, or the name and ".tga" when it has no extension; when that file
  //   is made, a texture already known under the name without its extension is reloaded, and the
  //   answer is whether the file was made. Otherwise the answer is the user file callback's.
  // False without a user file callback, also for the cache, and for a capture whose width or height
  // is 0. The captured image is the caller's: it is changed (turned) but not released.
  static bool Save(GFXPixelBuffer* pImage, std::uint16_t iSourceWidth, std::uint16_t iSourceHeight,
                   String const& sName, bool bToCache, std::uint16_t iWidth, std::uint16_t iHeight,
                   int iViewportRotation, Output const& oOutput);

private:
  // The format of the name, lowered, as Save says; false when the name gives none.
  static bool GetFormat(String const& sName, bool bToCache, char (&aFormat)[4]);
  // Each appends one complete file of the image to the buffer and answers whether it did.
  static bool WriteBMP(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile);
  static bool WriteJPG(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile);
  static bool WriteTGA(GFXPixelBuffer* pImage, unsigned int iWidth, unsigned int iHeight, Buffer& oFile);
  // Hands the bytes to the cache and reloads the texture of the resource name; whether the file
  // was made.
  static bool SaveToCache(String const& sFileName, String const& sResourceName, Buffer const& oFile,
                          Output const& oOutput);
};

}  // namespace Veldra::EngineCore
