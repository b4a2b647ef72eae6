#pragma once
// The pixel map resource (kind 24, "pmp"): an RGBA image in memory that scripts, plug-ins and the
// host draw into, shown through a dynamic texture of its own. It offers pixel access, named brushes,
// points, lines and rectangles drawn with a pen and a fill in four blend modes, convolution filters,
// and export as a TGA or JPEG texture file. Changes are made between Lock and Unlock; Unlock sends
// the pixels to the texture when anything changed. Main thread only.
//
// Pixel (x, y) is at x + y * width; each pixel is four bytes R, G, B, A in memory (a GFXColor with its
// bytes the other way round). Positions outside the map are limited to its last row and column by the
// drawing operations and ignored by SetPixel.
//
// File (version 1): the resource header, a reserved u32, the width and height as u16. The pixels are
// not stored.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Graphics/GFXColor.h"
#include "LowLevel/Resource/Resource.h"

namespace Veldra::EngineCore {

class Buffer;
class GFXTexture;
class ResourceFactory;

class GFXPixelMap : public Resource {
public:
  static constexpr unsigned char kCurrentVersion = 1;

  enum PenMode : unsigned char { kPenModeNone = 0, kPenModeSolid = 1, kPenModeBrush = 2 };
  enum FillMode : unsigned char { kFillModeNone = 0, kFillModeSolid = 1, kFillModeBrush = 2 };
  // 2 multiplies the colours, 3 adds them (capped at 255).
  enum BlendMode : unsigned char { kBlendModeDecal = 0, kBlendModeReplace = 1, kBlendModeMultiply = 2, kBlendModeAdd = 3 };

  // A named stamp; its origin (the pixel that lands on the drawing position) lies inside it.
  struct Brush {
    unsigned int iReserved = 0;
    unsigned short iWidth = 0;
    unsigned short iHeight = 0;
    unsigned short iOriginX = 0;
    unsigned short iOriginY = 0;
    Array<unsigned int> aPixels;  // width x height, row after row, in the map's layout
  };

  // Gives the factory the creation function of pixel maps.
  static void RegisterResourceKind(ResourceFactory& oFactory);

  // Size 0, pen solid, fill none, blend decal, both colours opaque white, a temporary texture of its
  // own; can be saved.
  GFXPixelMap();
  ~GFXPixelMap() override;
  GFXPixelMap(GFXPixelMap const&) = delete;
  GFXPixelMap& operator=(GFXPixelMap const&) = delete;

  void Release() override;
  // A pixel map refers to nothing: false.
  bool SearchReferencedResources(int, Array<ResourceRef>&, bool, bool) override { return false; }
  // The size, then Resize to it (whose answer does not decide the load) unless its pixels would pass
  // the largest decoded size (ImageUtils::IsDecodedSizeAllowed warns). False when the file cannot be
  // opened or its header is not a pixel map's.
  bool Load() override;
  // A fresh texture in place of the old one, then Load.
  bool Reload() override;
  bool Save() override;

  // The texture made again in the device's preferred 32-bit format (dynamic, no data), the whole map
  // marked changed and the pixels made exactly width x height (those added are 0). False, nothing
  // changed, when the texture cannot be made; false with the texture emptied when the pixels cannot
  // have their memory.
  bool Resize(unsigned short iNewWidth, unsigned short iNewHeight);
  // Only while the texture has a format and the map's size.
  bool Lock();
  // Sends the pixels to the texture when something changed (and the texture still fits), then
  // forgets the changes and unlocks.
  void Unlock();
  bool IsLocked() const { return (iFlags & kFlagLocked) != 0; }

  // Pixels: each of these needs the lock, else it does nothing. A position outside the map changes
  // nothing. SetPixels takes width x height pixels; its second form a block of the source (rows
  // iSourceWidth apart) into the top-left corner, as much as the map holds.
  unsigned int* GetPixels() { return aPixels.GetData(); }
  unsigned int const* GetPixels() const { return aPixels.GetData(); }
  void SetPixel(unsigned short iX, unsigned short iY, GFXColor oColor);
  void SetPixels(unsigned int const* pPixels);
  void SetPixels(unsigned int const* pPixels, unsigned short iSourceWidth, unsigned short iSourceHeight);

  // Settings, stored as given.
  void SetPenColor(GFXColor oColor) { oPenColor = oColor; }
  void SetPenMode(unsigned char iMode) { iPenMode = iMode; }
  void SetPenBrush(String const& sName) { sPenBrush = sName; }
  void SetFillColor(GFXColor oColor) { oFillColor = oColor; }
  void SetFillMode(unsigned char iMode) { iFillMode = iMode; }
  void SetFillBrush(String const& sName) { sFillBrush = sName; }
  void SetBlendMode(unsigned char iMode) { iBlendMode = iMode; }

  unsigned short GetWidth() const { return iWidth; }
  unsigned short GetHeight() const { return iHeight; }
  GFXTexture* GetTexture() const { return pTexture; }
  unsigned int GetBrushCount() const { return oBrushes.GetCount(); }
  // The named brush's field, or null when there is no such brush.
  unsigned short const* GetBrushWidth(String const& sName) const;
  unsigned short const* GetBrushHeight(String const& sName) const;
  unsigned short const* GetBrushOriginX(String const& sName) const;
  unsigned short const* GetBrushOriginY(String const& sName) const;
  Brush const* GetBrush(String const& sName) const { return oBrushes.Get(sName); }
  // The changed rectangle since the last upload (maxima exclusive).
  void GetDirtyRectangle(unsigned short& iMinX, unsigned short& iMinY, unsigned short& iMaxX, unsigned short& iMaxY) const;

  // Brushes (GFXPixelMap_Drawing.cpp) ------------------------------------------------------------
  // Made or replaced by name, origin (0, 0). From a rectangle of the map (corners in any order,
  // limited to the map): false for an empty name or an empty map. From a texture file found as a
  // texture is, decoded here: false when no file opens, it cannot be decoded or its brush would pass
  // the largest decoded size (ImageUtils::IsDecodedSizeAllowed warns); a DDZ file, which is not
  // decoded here, draws "Could not open file '%s' : unhandled compression type" (category 0).
  bool CreateBrushFromRectangle(String const& sName, unsigned short iX0, unsigned short iY0, unsigned short iX1,
                                unsigned short iY1);
  bool CreateBrushFromTexture(String const& sName, String const& sTextureName);
  void DestroyBrush(String const& sName);
  // Limited to the brush's last column and row.
  void SetBrushOrigin(String const& sName, unsigned short iX, unsigned short iY);

  // Drawing, with the lock: a point with the pen (a solid pen replaces the pixel whatever the blend
  // mode), a line with the pen, a rectangle filled with the fill and outlined with the pen.
  void DrawPoint(unsigned short iX, unsigned short iY);
  void DrawLine(unsigned short iX0, unsigned short iY0, unsigned short iX1, unsigned short iY1);
  void DrawRectangle(unsigned short iX0, unsigned short iY0, unsigned short iX1, unsigned short iY1);
  // The pen's two forms that DrawPoint and DrawLine choose by the pen mode: they read neither the mode
  // nor the lock. The brush forms draw nothing when the pen brush names no brush.
  void DrawPoint_Solid(unsigned short iX, unsigned short iY);
  void DrawPoint_Brush(unsigned short iX, unsigned short iY);
  void DrawLine_Solid(unsigned short iX0, unsigned short iY0, unsigned short iX1, unsigned short iY1);
  void DrawLine_Brush(unsigned short iX0, unsigned short iY0, unsigned short iX1, unsigned short iY1);

  // Filters, with the lock: each byte of each pixel the weighted sum of its neighbours' (edges
  // repeated), (2 x radius + 1)^2 weights in rows; the alpha byte too. The box filter of radius 0,
  // Gaussian, median and Sobel do nothing.
  void ApplyCustomKernel(unsigned short iRadius, float const* pWeights);
  void ApplyFilterBox(unsigned short iRadius);
  void ApplyFilterLaplace();
  void ApplyFilterSharpen();
  void ApplyFilterGaussian() {}
  void ApplyFilterMedian() {}
  void ApplyFilterSobel() {}

  // Exports the pixels as a texture file through the kernel's cache (Kernel::CreateCacheFile) under
  // the name, ".tga" added when it has no extension; "tga" and "jpg" (quality 90) only. A texture
  // loaded under the name without its extension is reloaded. False when the map cannot be encoded,
  // else the cache's answer. The width and height are not used.
  bool SaveToTexture(String const& sName, unsigned short iUnusedWidth, unsigned short iUnusedHeight);

private:
  enum : unsigned char {
    kFlagSwapRedBlue = 0x1,  // the texture's byte order has blue first
    kFlagLocked = 0x2,
  };

  // False, with the error "Not enougth memory to allocate pixel map.", when memory runs out.
  static bool Create(GFXPixelMap*& pMap);

  // The pixel at (x, y) written with the colour in the blend mode.
  void BlendPixel(unsigned int iX, unsigned int iY, GFXColor oColor);
  void StampBrush(Brush const& oBrush, int iX, int iY);
  void DrawBrushLine(Brush const& oBrush, unsigned int iX0, unsigned int iY0, unsigned int iX1, unsigned int iY1);
  void GrowDirty(unsigned int iMinX, unsigned int iMinY, unsigned int iMaxX, unsigned int iMaxY);
  void MarkAllDirty();
  bool IsDirty() const;
  // The texture has a format and the map's size.
  bool TextureFits() const;
  // The encoded file appended; the lock taken for the encoding and Unlock called after it.
  bool EncodeToTGA(Buffer& oFile);
  bool EncodeToJPG(Buffer& oFile);
  Brush* MakeBrush(String const& sName);

  unsigned int iReserved;  // kept in the file; nothing reads it
  unsigned short iWidth;
  unsigned short iHeight;
  GFXTexture* pTexture;  // owned: a temporary texture
  Array<unsigned int> aPixels;
  unsigned short iDirtyMinX, iDirtyMinY, iDirtyMaxX, iDirtyMaxY;  // maxima exclusive
  unsigned char iPenMode;
  unsigned char iFillMode;
  unsigned char iBlendMode;
  unsigned char iFlags;
  GFXColor oPenColor;
  GFXColor oFillColor;
  String sPenBrush;
  String sFillBrush;
  StringHashTable<Brush> oBrushes;
  Array<unsigned int> aWorkPixels;  // filters' copy, and uploads that reorder bytes
  Array<float> aKernel;
};

}  // namespace Veldra::EngineCore
