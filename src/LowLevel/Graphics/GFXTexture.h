#pragma once
// The two-dimensional texture resource (kind 1): found by name like every resource, but with no file
// of its own. Its texels come from an image file found next to its name (PVRTC, ETC1, DDZ, DDS, JPEG
// or TGA) or are handed over in memory by whoever made it; the texture keeps only its description
// and the device's handles, never the pixels. Every creator ends in CreateFromMemory, the one road to
// the device.
//
// A JPEG file decodes on a thread of its own: the texture holds the decoder and sits in the resource
// factory's pending list until FinishLoading sees the thread ended and hands the picture to the
// device. Reloading or destroying a texture whose decoder still runs waits for the thread and deletes
// the decoder. Everything else, the texture's fields included, belongs to the main thread.
//
// Messages: category 3 (Load/Save) for files, category 0 for the device and memory.

#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class GFXDevice;
class GFXTextureImage;
class ResourceFactory;

class GFXTexture : public Resource {
public:
  // Texel layouts, named by their byte order in memory; 1 to 10 are ImageUtils::PixelFormat's.
  enum Format : unsigned char {
    kFormatNone = 0,
    kFormatR8G8B8 = 1,
    kFormatB8G8R8 = 2,
    kFormatR8G8B8A8 = 3,
    kFormatR8G8B8X8 = 4,
    kFormatB8G8R8A8 = 5,
    kFormatB8G8R8X8 = 6,
    kFormatA8R8G8B8 = 7,
    kFormatX8R8G8B8 = 8,
    kFormatA8B8G8R8 = 9,
    kFormatX8B8G8R8 = 10,
    kFormatDXT1 = 11,
    kFormatDXT3 = 12,
    kFormatDXT5 = 13,
    kFormatDepth32 = 14,
    kFormatDepth24 = 15,
    kFormatDepth16 = 16,
    kFormatDepth24Stencil8 = 17,
    kFormatPVRTC2RGB = 18,
    kFormatPVRTC4RGB = 19,
    kFormatPVRTC2RGBA = 20,
    kFormatPVRTC4RGBA = 21,
    kFormatR5G6B5 = 22,
    kFormatETC1 = 23,
  };
  enum Usage : unsigned char {
    kUsageStatic = 0,        // data given at creation
    kUsageDynamic = 1,       // data replaced later with UpdateData
    kUsageRenderTarget = 2,  // rendered into by a framebuffer or render-to-texture object
    kUsageRenderBuffer = 3,  // a depth render buffer, attached but never sampled (OpenGL only)
  };

  // Gives the factory the creation function of textures.
  static void RegisterResourceKind(ResourceFactory& oFactory);
  // A new texture with one reference; false, with the error "Not enougth memory to allocate
  // texture." (category 0), when memory runs out.
  static bool CreateEmpty(GFXTexture*& pTexture);
  // A nameless texture of the kernel's factory's temporary list (made directly when no factory makes
  // textures), or null.
  static GFXTexture* CreateTemporary();

  // Kind 1, static, no size, a power of two, nothing on the device.
  GFXTexture();
  // Waits for a decoder still running, then releases what the device holds.
  ~GFXTexture() override;
  GFXTexture(GFXTexture const&) = delete;
  GFXTexture& operator=(GFXTexture const&) = delete;

  void Release() override;
  // The bytes the device's copy takes: width x height x the texel size (3/8 for DXT1, 3/4 for DXT3
  // and DXT5, 0 for formats it cannot tell), each further level a quarter of the one before.
  unsigned int ComputeDeviceMemoryUsed() override;

  // Files (GFXTexture_Files.cpp) -----------------------------------------------------------------
  // Empties the texture, then looks for the image file of its name: "<work path><name's folder>
  // <root folder><texture folder><base name>", each extension tried under the alternative work path
  // first. Player mode: .pvr, .etc, .ddz, .dds, .jpg, .tga. Editor mode: a .dds newer than the .tga
  // beside it first, then .tga, .jpg, .dds, .ddz. The first file that reads ends the search (a JPEG
  // one still decoding); when none does, the warning "Could not load texture '%s'" with the base name.
  bool Load() override;
  bool Reload() override { return Load(); }
  // Textures are never saved: false.
  bool Save() override { return false; }
  // Collects a finished JPEG decode: false while the thread runs; then the picture goes to the device
  // and the decoder is deleted. A decode that failed leaves the texture empty, with the warning
  // "Could not load texture '%s'" (the base name). True when nothing is pending.
  bool FinishLoading() override;

  // Reads one file, the reader chosen by the path's last three letters in any case: DDZ, DDS, ETC,
  // PVR, TGA, JPG (a decode started counts as read). BMP is refused silently, any other ending with
  // the warning "Unknown texture file format". PVRTC and ETC1 files are refused unopened: no device
  // of this platform takes them.
  bool CreateFromFile(String const& sPath);

  // The device (GFXTexture.cpp) --------------------------------------------------------------------
  // Makes the hardware texture (a render buffer for kUsageRenderBuffer). Null data asks for an empty
  // texture, a mip count of 0 for the whole chain, which is made here from level 0; with compression
  // allowed, plain colours of a power-of-two texture may be kept DXT-compressed, and DXT data is
  // decoded for a device without DXT. False, with "Graphic device not initialized" (category 0)
  // without an open device; with "Graphic device does not support non power of two textures"
  // (category 0) for sides that are not powers of two on a device with neither rectangle nor
  // non-power-of-two textures; silently for a side above the device's limit (these three leave the
  // texture as it was); with "Could not allocate memory for texture (%dx%d)" (category 0) when the
  // levels cannot be made. A creation that fails leaves the texture empty. What the texture held on
  // the device before is released first.
  bool CreateFromMemory(Format eFormat, Usage eUsage, unsigned short iNewWidth, unsigned short iNewHeight,
                        void const* pData, unsigned char iNewMipMapCount, bool bAllowCompression,
                        unsigned int iBorderColor);
  // Depth textures of formats 16, 15 and 14: static ones filled with 0xFF, one level; the other
  // usages without data. False for a usage outside the four.
  bool CreateDepth16(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder);
  bool CreateDepth24(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder);
  bool CreateDepth32(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder);
  // Colour textures. Static: the data in its format with one level, or opaque white (format 1 or 3)
  // without data. Dynamic and render targets: the device's preferred 24 or 32-bit format, no data.
  // False for render buffers and other usages.
  bool CreateColor24(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder,
                     void const* pData, Format eDataFormat, bool bAllowCompression);
  bool CreateColor32(unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder,
                     void const* pData, Format eDataFormat, bool bAllowCompression);
  // Replaces a rectangle of level 0 with data in the texture's format (width and height 0: the
  // texture's). Only formats 1 to 10 can be updated; false at once for the others.
  bool UpdateData(void const* pData, unsigned short iX, unsigned short iY, unsigned short iUpdateWidth,
                  unsigned short iUpdateHeight);
  bool AllocDeviceData() { return true; }
  bool UpdateDeviceData() { return false; }
  // Releases the hardware texture or render buffer.
  void FreeDeviceData();
  // Waits for and deletes a decoder still running, releases the device's objects and empties the
  // description (the usage stays).
  void Destroy();

  // The hardware object a device test made itself, taken as the texture's (format none).
  void SetDeviceTexture(unsigned int iHandle, unsigned char iNewUsage, unsigned short iNewWidth,
                        unsigned short iNewHeight);

  // Queries --------------------------------------------------------------------------------------
  Format GetFormat() const { return static_cast<Format>(iFormat); }
  Usage GetUsage() const { return static_cast<Usage>(iUsage); }
  unsigned short GetWidth() const { return iWidth; }
  unsigned short GetHeight() const { return iHeight; }
  // 1 counts as a power of two, 0 does not.
  bool HasPowerOfTwoSize() const { return bPowerOfTwo; }
  // Made, bound and sampled as a rectangle texture (coordinates in texels, a single level), as the
  // device decided when the texture was made (GFXDevice::MakesRectangleTexture).
  bool IsRectangle() const { return bRectangle; }
  unsigned char GetMipMapCount() const { return iMipMapCount; }
  bool HasMipMaps() const { return iMipMapCount > 1; }
  bool HasColorChannel() const { return (iFormat >= 1 && iFormat <= 13) || iFormat > 17; }
  bool HasAlphaChannel() const;
  bool HasDepthChannel() const { return iFormat >= 14 && iFormat <= 17; }
  // 3, 4 or 2 bytes for the plain and depth formats; 0 for the block-compressed ones.
  unsigned int GetTexelSize() const { return TexelSizeOf(iFormat); }
  unsigned int GetDeviceTexture() const { return iDeviceTexture; }
  unsigned int GetDeviceUpdateBuffer() const { return iDeviceUpdateBuffer; }
  // Whether a JPEG decoder is held, running or waiting to be collected.
  bool IsDecoding() const { return pJPGDecompressor != nullptr; }

  static unsigned int TexelSizeOf(unsigned int iAnyFormat);

private:
  // The readers (GFXTexture_Files.cpp): the file's data to CreateFromMemory, usage static, border 0.
  bool CreateFromFileDDS(String const& sPath);
  bool CreateFromFileDDZ(String const& sPath);
  bool CreateFromFileETC(String const& sPath);
  bool CreateFromFilePVR(String const& sPath);
  bool CreateFromFileTGA(String const& sPath);
  bool CreateFromFileJPG(String const& sPath);
  bool CreateFromFileBMP(String const& sPath);
  bool CreateFromImage(GFXTextureImage const& oImage);
  // The load's search in each mode, with the two candidates stripped of their extension.
  bool LoadPlayerMode(String const& sMain, String const& sAlternative);
  bool LoadEditorMode(String const& sMain, String const& sAlternative);
  // The largest side the readers may hand the device.
  static unsigned int LargestSide();
  // The name after its last "/".
  String GetBaseName() const;
  // Deletes the decoder, waiting for its thread when it still runs.
  void DeleteDecompressor();
  // Format, mips, size and both handles 0, a power of two (the usage stays).
  void ResetDescription();
  // Level 0's data in the format the device takes, and the levels below it. The work buffer, when
  // one was needed, holds the data handed on (the caller frees it).
  bool PrepareData(GFXDevice const& oDevice, void const* pData, bool bAllowCompression, unsigned char*& pWork,
                   unsigned int& iDataFormat);
  // What the depth and colour shortcuts share.
  bool CreateDepth(Format eDepthFormat, unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage,
                   GFXColor oBorder);
  bool CreateColor(bool bAlpha, unsigned short iNewWidth, unsigned short iNewHeight, Usage eUsage, GFXColor oBorder,
                   void const* pData, Format eDataFormat, bool bAllowCompression);
  // A static texture of one level with every byte 0xFF.
  bool CreateFilled(Format eFilledFormat, unsigned short iNewWidth, unsigned short iNewHeight, GFXColor oBorder,
                    bool bAllowCompression);

  unsigned char iFormat = kFormatNone;
  unsigned char iMipMapCount = 0;  // levels on the device; 0 only after a failed creation
  bool bPowerOfTwo = true;
  bool bRectangle = false;
  unsigned char iUsage = kUsageStatic;
  unsigned short iWidth = 0;
  unsigned short iHeight = 0;
  unsigned int iDeviceTexture = 0;       // the hardware texture or render buffer; 0 for none
  unsigned int iDeviceUpdateBuffer = 0;  // OpenGL: a dynamic texture's pixel-unpack buffer
  ImageUtils::JPGDecompressor* pJPGDecompressor = nullptr;  // owned; a decode still to be collected
};

}  // namespace Veldra::EngineCore
