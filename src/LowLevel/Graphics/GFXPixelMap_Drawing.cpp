// The pixel map's drawing: the blend modes, points, lines and rectangles with the pen and the fill,
// brushes made from the map or from texture files, and the convolution filters. Everything works on
// the pixels in memory; Unlock sends them to the texture.

#include <cmath>
#include <cstring>

#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/KernelSettings.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXPixelMap.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// A colour in the map's layout (bytes R, G, B, A in memory) and back.
unsigned int ToPixel(GFXColor oColor) {
  unsigned char const aBytes[4] = {oColor.GetR(), oColor.GetG(), oColor.GetB(), oColor.GetA()};
  unsigned int iPixel;
  std::memcpy(&iPixel, aBytes, 4);
  return iPixel;
}

GFXColor FromPixel(unsigned int iPixel) {
  unsigned char aBytes[4];
  std::memcpy(aBytes, &iPixel, 4);
  // The packed colour holds red in the top byte and alpha in the lowest. The casts come before the
  // shifts because a byte promotes to int, and 255 << 24 does not fit a 32-bit int.
  return GFXColor((unsigned(aBytes[0]) << 24) | (unsigned(aBytes[1]) << 16) | (unsigned(aBytes[2]) << 8) | aBytes[3]);
}

constexpr unsigned int kOpaqueWhite = 0xFFFFFFFFu;

// Zero counts as +1. The line walks can afford that: an axis with no distance adds nothing to the
// error term, so its step is not taken.
int Step(int iDelta) { return iDelta < 0 ? -1 : 1; }

// iLast is the last valid index, not a count. The sign is tested before the cast, which would turn
// -1 into a huge value and so into the far edge instead of 0.
unsigned int Clamp(int iValue, unsigned int iLast) {
  return iValue < 0 ? 0 : (static_cast<unsigned int>(iValue) > iLast ? iLast : static_cast<unsigned int>(iValue));
}

}  // namespace

// Blending ------------------------------------------------------------------------------------------

void GFXPixelMap::BlendPixel(unsigned int iX, unsigned int iY, GFXColor oColor) {
  // No bounds test and no dirty mark here: callers pass a position inside the map and call
  // GrowDirty themselves.
  unsigned int& iPixel = aPixels[iX + iY * iWidth];
  switch (iBlendMode) {
    case kBlendModeDecal: {
      int const a = oColor.GetA();
      if (a == 0) return;
      GFXColor const oOld = FromPixel(iPixel);
      if (a == 255) {
        iPixel = ToPixel(GFXColor((oColor.GetR8G8B8A8() & 0xFFFFFF00u) | oOld.GetA()));
        return;
      }
      // Moves a channel a/255 of the way to the new value, truncating toward zero: with a = 128,
      // 100 toward 200 gives 100 + 12800 / 255 = 150. The result stays between the two values, so
      // the shifts cannot spill into a neighbouring channel.
      auto Mix = [a](int iOld, int iNew) { return static_cast<unsigned int>(iOld + (a * (iNew - iOld)) / 255); };
      iPixel = ToPixel(GFXColor((Mix(oOld.GetR(), oColor.GetR()) << 24) | (Mix(oOld.GetG(), oColor.GetG()) << 16) |
                                (Mix(oOld.GetB(), oColor.GetB()) << 8) | oOld.GetA()));
      return;
    }
    case kBlendModeReplace: iPixel = ToPixel(oColor); return;
    case kBlendModeMultiply: iPixel = ToPixel(FromPixel(iPixel) * oColor); return;
    case kBlendModeAdd: iPixel = ToPixel(FromPixel(iPixel) + oColor); return;
    default: return;
  }
}

// Brushes -------------------------------------------------------------------------------------------

GFXPixelMap::Brush* GFXPixelMap::MakeBrush(String const& sName) {
  // A known name gives back its existing brush, old pixels and size included, so the caller must
  // refill these or destroy the brush.
  Brush* pBrush = oBrushes.Get(sName);
  if (!pBrush) {
    if (!oBrushes.AddEmpty(sName)) return nullptr;
    pBrush = oBrushes.Get(sName);
  }
  if (!pBrush) return nullptr;
  // Reset for a reused brush too: an origin set earlier could lie outside the new picture.
  pBrush->iOriginX = pBrush->iOriginY = 0;
  return pBrush;
}

bool GFXPixelMap::CreateBrushFromRectangle(String const& sName, unsigned short iX0, unsigned short iY0,
                                           unsigned short iX1, unsigned short iY1) {
  // The count test also rules out a map with a zero side, whose product could not equal a count
  // above zero; iWidth - 1u and iHeight - 1u below rely on that.
  if (sName.IsEmpty() || aPixels.IsEmpty() || aPixels.GetCount() != static_cast<unsigned int>(iWidth) * iHeight) return false;
  // Corners may come in either order and both ends are included: iX0 = 10 and iX1 = 3 give columns
  // 3 to 10, so w = 8.
  unsigned int const iLeft = Clamp(iX0 < iX1 ? iX0 : iX1, iWidth - 1u), iRight = Clamp(iX0 < iX1 ? iX1 : iX0, iWidth - 1u);
  unsigned int const iTop = Clamp(iY0 < iY1 ? iY0 : iY1, iHeight - 1u), iBottom = Clamp(iY0 < iY1 ? iY1 : iY0, iHeight - 1u);
  unsigned int const w = iRight - iLeft + 1, h = iBottom - iTop + 1;
  Brush* pBrush = MakeBrush(sName);
  if (!pBrush) return false;
  pBrush->aPixels.RemoveAll(false);
  if (pBrush->aPixels.AddEmpty(w * h, false) == Array<unsigned int>::kInvalidIndex) {
    // A reused brush still has its old width and height, and StampBrush would index the emptied
    // array by them, so the entry goes altogether.
    DestroyBrush(sName);
    return false;
  }
  for (unsigned int j = 0; j < h; ++j) {
    std::memcpy(pBrush->aPixels.GetData() + j * w, aPixels.GetData() + iLeft + (iTop + j) * iWidth, w * sizeof(unsigned int));
  }
  pBrush->iWidth = static_cast<unsigned short>(w);
  pBrush->iHeight = static_cast<unsigned short>(h);
  return true;
}

bool GFXPixelMap::CreateBrushFromTexture(String const& sName, String const& sTextureName) {
  // Found as a texture is, under the work path alone.
  String sPrefix, sBase;
  if (!sTextureName.SplitAfterLastSlash(sPrefix, sBase, false)) sBase = sTextureName;
  if (!sTextureName.IsEmpty() && !FileUtils::IsContainedRelativePath(sTextureName)) return false;
  ResourceFactory const* pFactory = KernelSettings::GetResourceFactory();
  String const sPath = KernelSettings::GetWorkPath() + sPrefix +
                       (pFactory ? pFactory->GetRootDirectory() : String(ResourceFactory::kDefaultRootDirectory)) +
                       (pFactory ? pFactory->GetDirectory(kTypeTexture)
                                 : String(ResourceFactory::GetDefaultDirectory(kTypeTexture))) +
                       sBase;
  bool const bPlayer = KernelSettings::GetMode() == KernelSettings::kModePlayer;
  static char const* const kPlayerOrder[] = {"ddz", "dds", "pvr", "jpg", "tga"};
  static char const* const kEditorOrder[] = {"tga", "jpg", "dds", "ddz"};
  char const* const* pOrder = bPlayer ? kPlayerOrder : kEditorOrder;
  unsigned int const iKinds = bPlayer ? 5 : 4;
  File oFile;
  String sFound, sKind;
  // The first file that opens settles the kind. A failure to read or decode it later does not send
  // the search on to the next extension.
  for (unsigned int i = 0; i < iKinds && sFound.IsEmpty(); ++i) {
    String const sCandidate = sPath + "." + pOrder[i];
    if (!oFile.OpenForLoad(sCandidate)) continue;
    sFound = sCandidate;
    sKind = pOrder[i];
  }
  if (sFound.IsEmpty()) return false;
  if (sKind == "ddz") {
    oFile.Close();
    Log::WarningF(kLogCategoryNone, "Could not open file '%s' : unhandled compression type", sFound.GetBuffer());
    return false;
  }

  // pData points into the stream of oFile, so the file stays open until the decoder has finished.
  unsigned char const* pData = oFile.GetStream().GetDataAt(0);
  unsigned int const iSize = oFile.GetLength();
  unsigned int w = 0, h = 0, iPixelSize = 0;
  bool bHeader = false;
  if (sKind == "dds") bHeader = ImageUtils::ReadHeaderInfosDDS(pData, iSize, w, h, iPixelSize);
  else if (sKind == "pvr") bHeader = ImageUtils::ReadHeaderInfosPVR(pData, iSize, w, h, iPixelSize);
  else if (sKind == "jpg") bHeader = ImageUtils::ReadHeaderInfosJPG(pData, iSize, w, h), iPixelSize = 3;
  else bHeader = ImageUtils::ReadHeaderInfosTGA(pData, iSize, w, h, iPixelSize);
  // A brush's sides are 16-bit; the decoded picture is held whole before it is copied.
  unsigned long long const iBytes = static_cast<unsigned long long>(w) * h * iPixelSize;
  // The fewest bytes that can hold the pixels the header declares (its header, then DXT1 blocks of
  // 4 x 4 pixels for a DDS, full run-length packets for a TGA): a file that claims a picture of
  // gigabytes in a few bytes is refused before the picture is allocated, as its decoding would be.
  unsigned long long const iPixels = static_cast<unsigned long long>(w) * h;
  unsigned long long iLeast = 0;
  // A 5 x 5 DDS rounds up to 2 x 2 blocks of 8 bytes: 128 + 32 = 160. A TGA of 256 pixels at 4
  // bytes needs two packets of 5 bytes: 18 + 10 = 28. Other kinds keep 0, which refuses nothing.
  if (sKind == "dds") iLeast = 128 + ((w + 3ull) / 4) * ((h + 3ull) / 4) * 8;
  else if (sKind == "tga") iLeast = 18 + (iPixels + 127) / 128 * (1ull + iPixelSize);
  // The brush keeps 4 bytes a pixel, at least the decoded picture's.
  unsigned char* pImage = nullptr;
  // The order matters: the sides are limited before iBytes is looked at, since its product could
  // wrap for huge sides, and AllocArray comes last, so a refusal by an earlier test has nothing to
  // free.
  if (!bHeader || w == 0 || h == 0 || w > 65535 || h > 65535 || (iPixelSize != 3 && iPixelSize != 4) ||
      iBytes > 0x7FFFFFFFull || iLeast > iSize || !ImageUtils::IsDecodedSizeAllowed(iPixels * 4, sFound.GetBuffer()) ||
      !AllocArray(static_cast<unsigned int>(iBytes), pImage)) {
    oFile.Close();
    return false;
  }
  bool bDecoded = false;
  if (sKind == "dds") bDecoded = ImageUtils::DecompressDDS(pData, iSize, w, h, pImage);
  else if (sKind == "pvr") bDecoded = ImageUtils::DecompressPVR(pData, iSize, w, h, pImage);
  else if (sKind == "jpg") bDecoded = ImageUtils::DecompressJPG(pData, iSize, w, h, pImage);
  else bDecoded = ImageUtils::DecompressTGA(pData, iSize, w, h, pImage);
  oFile.Close();

  // The brush is looked up only after a good decode, so a file that fails to decode leaves an
  // older brush of the same name as it was.
  Brush* pBrush = bDecoded ? MakeBrush(sName) : nullptr;
  bool bMade = pBrush != nullptr;
  if (bMade) {
    pBrush->aPixels.RemoveAll(false);
    bMade = pBrush->aPixels.AddEmpty(w * h, false) != Array<unsigned int>::kInvalidIndex;
  }
  if (bMade) {
    unsigned char* pPixels = reinterpret_cast<unsigned char*>(pBrush->aPixels.GetData());
    if (iPixelSize == 3) {
      ImageUtils::Convert(w, h, pImage, ImageUtils::kPixelFormatR8G8B8, pPixels, ImageUtils::kPixelFormatR8G8B8A8);
    } else {
      std::memcpy(pPixels, pImage, static_cast<std::size_t>(iBytes));
    }
    pBrush->iWidth = static_cast<unsigned short>(w);
    pBrush->iHeight = static_cast<unsigned short>(h);
  } else if (pBrush) {
    DestroyBrush(sName);
  }
  FreeArray(pImage);
  return bMade;
}

// The pen and the fill look their brush up by name at each draw, so once it is destroyed those
// draws put down nothing instead of using a dangling pointer.
void GFXPixelMap::DestroyBrush(String const& sName) { oBrushes.Remove(sName); }

void GFXPixelMap::SetBrushOrigin(String const& sName, unsigned short iX, unsigned short iY) {
  Brush* pBrush = oBrushes.Get(sName);
  if (!pBrush || pBrush->iWidth == 0 || pBrush->iHeight == 0) return;
  // Held inside the brush: 20 on a brush 8 wide becomes 7. Making the brush again puts the origin
  // back to 0, so this call comes after it.
  pBrush->iOriginX = iX < pBrush->iWidth ? iX : static_cast<unsigned short>(pBrush->iWidth - 1);
  pBrush->iOriginY = iY < pBrush->iHeight ? iY : static_cast<unsigned short>(pBrush->iHeight - 1);
}

void GFXPixelMap::StampBrush(Brush const& oBrush, int iX, int iY) {
  if (oBrush.iWidth == 0 || oBrush.iHeight == 0) return;
  int const iLeft = iX - oBrush.iOriginX, iTop = iY - oBrush.iOriginY;
  int const iLastX = iWidth - 1, iLastY = iHeight - 1;
  int const iFirstColumn = iLeft < iLastX ? (iLeft > 0 ? iLeft : 0) : iLastX;
  int const iEndColumn = iLeft + oBrush.iWidth - 1 < iLastX ? iLeft + oBrush.iWidth - 1 : iLastX;
  int const iFirstRow = iTop < iLastY ? (iTop > 0 ? iTop : 0) : iLastY;
  int const iEndRow = iTop + oBrush.iHeight - 1 < iLastY ? iTop + oBrush.iHeight - 1 : iLastY;
  // A stamp that ends left of column 0 or above row 0 leaves here, with nothing drawn or marked.
  if (iFirstColumn > iEndColumn || iFirstRow > iEndRow) return;
  // Skips the part of the brush cut off at the left or top. Origin 4 stamped at iX = 1 with width
  // 8: iLeft is -3, and map columns 0 to 4 take brush columns 3 to 7.
  int const iBrushX = iLeft < 0 ? -iLeft : 0, iBrushY = iTop < 0 ? -iTop : 0;
  // The pen colour tints the brush's pixels, unless it is opaque white, when the multiply is
  // skipped.
  bool const bPlain = oPenColor.GetR8G8B8A8() == kOpaqueWhite;
  for (int y = iFirstRow; y <= iEndRow; ++y) {
    for (int x = iFirstColumn; x <= iEndColumn; ++x) {
      GFXColor const oPixel = FromPixel(oBrush.aPixels[(iBrushX + x - iFirstColumn) + (iBrushY + y - iFirstRow) * oBrush.iWidth]);
      BlendPixel(x, y, bPlain ? oPixel : oPenColor * oPixel);
    }
  }
  GrowDirty(iFirstColumn, iFirstRow, iEndColumn + 1u, iEndRow + 1u);
}

// Points, lines, rectangles -------------------------------------------------------------------------

void GFXPixelMap::DrawPoint(unsigned short iX, unsigned short iY) {
  if (!IsLocked()) return;
  if (iPenMode == kPenModeSolid) {
    DrawPoint_Solid(iX, iY);
  } else if (iPenMode == kPenModeBrush) {
    DrawPoint_Brush(iX, iY);
  }
}

void GFXPixelMap::DrawPoint_Solid(unsigned short iX, unsigned short iY) {
  if (aPixels.IsEmpty()) return;
  unsigned int const x = iX < iWidth ? iX : iWidth - 1u, y = iY < iHeight ? iY : iHeight - 1u;
  // Written directly, so the blend mode does not apply to a solid point, while a solid line goes
  // through BlendPixel.
  aPixels[x + y * iWidth] = ToPixel(oPenColor);
  GrowDirty(x, y, x + 1, y + 1);
}

void GFXPixelMap::DrawPoint_Brush(unsigned short iX, unsigned short iY) {
  if (aPixels.IsEmpty()) return;
  // Stamped where it is asked: the stamp itself keeps to the map.
  if (Brush const* pBrush = sPenBrush.IsEmpty() ? nullptr : oBrushes.Get(sPenBrush)) StampBrush(*pBrush, iX, iY);
}

void GFXPixelMap::DrawLine(unsigned short iX0, unsigned short iY0, unsigned short iX1, unsigned short iY1) {
  if (!IsLocked()) return;
  if (iPenMode == kPenModeSolid) {
    DrawLine_Solid(iX0, iY0, iX1, iY1);
  } else if (iPenMode == kPenModeBrush) {
    DrawLine_Brush(iX0, iY0, iX1, iY1);
  }
}

void GFXPixelMap::DrawLine_Solid(unsigned short iX0, unsigned short iY0, unsigned short iX1, unsigned short iY1) {
  if (aPixels.IsEmpty()) return;
  unsigned int const iLastX = iWidth - 1u, iLastY = iHeight - 1u;
  // Each end is clamped by itself: a line that runs off the map can change its slope instead of
  // being cut at the edge.
  int const x0 = iX0 < iLastX ? iX0 : iLastX, y0 = iY0 < iLastY ? iY0 : iLastY;
  int const x1 = iX1 < iLastX ? iX1 : iLastX, y1 = iY1 < iLastY ? iY1 : iLastY;
  GrowDirty(x0 < x1 ? x0 : x1, y0 < y1 ? y0 : y1, (x0 < x1 ? x1 : x0) + 1u, (y0 < y1 ? y1 : y0) + 1u);
  int const dx = std::abs(x1 - x0), dy = std::abs(y1 - y0), sx = Step(x1 - x0), sy = Step(y1 - y0);
  // Integer Bresenham walk along the longer axis: e gathers twice the shorter distance, and
  // passing the longer one causes a step aside. From (0,0) to (4,2), e is 4 at x = 1, no step; at
  // x = 2 it is 8 > 4, so y becomes 1 and e returns to 0.
  int x = x0, y = y0, e = 0;
  for (;;) {
    BlendPixel(x, y, oPenColor);
    if (dx < dy) {
      // Tested after drawing, so both ends are drawn and a line of no length still gives one
      // pixel.
      if (y == y1) break;
      e += 2 * dx;
      if (e > dy) x += sx;
      y += sy;
      if (e > dy) e -= 2 * dy;
    } else {
      if (x == x1) break;
      x += sx;
      e += 2 * dy;
      if (e > dx) {
        y += sy;
        e -= 2 * dx;
      }
    }
  }
}

void GFXPixelMap::DrawLine_Brush(unsigned short iX0, unsigned short iY0, unsigned short iX1, unsigned short iY1) {
  if (aPixels.IsEmpty()) return;
  Brush const* pBrush = sPenBrush.IsEmpty() ? nullptr : oBrushes.Get(sPenBrush);
  if (!pBrush) return;
  // Each stamp widens the changed rectangle by what it covers.
  unsigned int const iLastX = iWidth - 1u, iLastY = iHeight - 1u;
  DrawBrushLine(*pBrush, iX0 < iLastX ? iX0 : iLastX, iY0 < iLastY ? iY0 : iLastY, iX1 < iLastX ? iX1 : iLastX,
                iY1 < iLastY ? iY1 : iLastY);
}

void GFXPixelMap::DrawBrushLine(Brush const& oBrush, unsigned int iX0, unsigned int iY0, unsigned int iX1,
                                unsigned int iY1) {
  int const x0 = static_cast<int>(iX0), y0 = static_cast<int>(iY0), x1 = static_cast<int>(iX1), y1 = static_cast<int>(iY1);
  int const dx = std::abs(x1 - x0), dy = std::abs(y1 - y0), sx = Step(x1 - x0), sy = Step(y1 - y0);
  int x = x0, y = y0, e = 0;
  // Same walk as DrawLine_Solid, with the first stamp before the loop and each turn stamping the
  // next position. Wide stamps overlap along the line, so a pixel can be blended several times.
  StampBrush(oBrush, x, y);
  if (dx < dy) {
    while (y != y1) {
      e += 2 * dx;
      if (e > dy) x += sx;
      StampBrush(oBrush, x, y + sy);
      y += sy;
      if (e > dy) e -= 2 * dy;
    }
  } else {
    while (x != x1) {
      e += 2 * dy;
      if (e > dx) y += sy;
      StampBrush(oBrush, x + sx, y);
      x += sx;
      if (e > dx) e -= 2 * dx;
    }
  }
}

void GFXPixelMap::DrawRectangle(unsigned short iX0, unsigned short iY0, unsigned short iX1, unsigned short iY1) {
  if (!IsLocked() || aPixels.IsEmpty()) return;
  unsigned int const iLastX = iWidth - 1u, iLastY = iHeight - 1u;
  unsigned int const iLeft = Clamp(iX0 < iX1 ? iX0 : iX1, iLastX), iRight = Clamp(iX0 < iX1 ? iX1 : iX0, iLastX);
  unsigned int const iTop = Clamp(iY0 < iY1 ? iY0 : iY1, iLastY), iBottom = Clamp(iY0 < iY1 ? iY1 : iY0, iLastY);
  // Covers the fill and a solid outline. A brush outline can reach past this, and StampBrush then
  // widens the area itself.
  GrowDirty(iLeft, iTop, iRight + 1, iBottom + 1);

  if (iFillMode == kFillModeSolid) {
    for (unsigned int y = iTop; y <= iBottom; ++y) {
      for (unsigned int x = iLeft; x <= iRight; ++x) BlendPixel(x, y, oFillColor);
    }
  } else if (iFillMode == kFillModeBrush) {
    Brush const* pBrush = sFillBrush.IsEmpty() ? nullptr : oBrushes.Get(sFillBrush);
    if (pBrush && pBrush->iWidth && pBrush->iHeight) {
      for (unsigned int y = iTop; y <= iBottom; ++y) {
        for (unsigned int x = iLeft; x <= iRight; ++x) {
          // The pattern is laid from the map's corner, not the rectangle's, so neighbouring
          // rectangles continue it. With origin 3 and width 8, x = 10 reads brush column 13 % 8 =
          // 5.
          unsigned int const bx = (x + pBrush->iOriginX) % pBrush->iWidth, by = (y + pBrush->iOriginY) % pBrush->iHeight;
          BlendPixel(x, y, FromPixel(pBrush->aPixels[bx + by * pBrush->iWidth]) * oFillColor);
        }
      }
    }
  }

  // The outline is blended over the fill, so it must come after it.
  if (iPenMode == kPenModeSolid) {
    for (unsigned int y : {iTop, iBottom}) {
      for (unsigned int x = iLeft; x <= iRight; ++x) BlendPixel(x, y, oPenColor);
    }
    // The corners again: each side is drawn whole.
    for (unsigned int y = iTop; y <= iBottom; ++y) {
      BlendPixel(iLeft, y, oPenColor);
      BlendPixel(iRight, y, oPenColor);
    }
  } else if (iPenMode == kPenModeBrush) {
    if (Brush const* pBrush = sPenBrush.IsEmpty() ? nullptr : oBrushes.Get(sPenBrush)) {
      DrawBrushLine(*pBrush, iLeft, iTop, iLeft, iBottom);
      DrawBrushLine(*pBrush, iLeft, iBottom, iRight, iBottom);
      DrawBrushLine(*pBrush, iRight, iBottom, iRight, iTop);
      DrawBrushLine(*pBrush, iRight, iTop, iLeft, iTop);
    }
  }
}

// Filters -------------------------------------------------------------------------------------------

void GFXPixelMap::ApplyCustomKernel(unsigned short iRadius, float const* pWeights) {
  if (!IsLocked() || !pWeights || aPixels.IsEmpty()) return;
  // The sums read this copy: reading the pixels being written would feed filtered values into the
  // neighbours still to come.
  aWorkPixels = aPixels;
  if (aWorkPixels.GetCount() != aPixels.GetCount()) return;
  // pWeights must hold iSide * iSide floats, row after row: 9 for radius 1, 25 for radius 2.
  unsigned int const iSide = 2u * iRadius + 1;
  unsigned char const* pCopy = reinterpret_cast<unsigned char const*>(aWorkPixels.GetData());
  unsigned char* pOut = reinterpret_cast<unsigned char*>(aPixels.GetData());
  int const iLastX = iWidth - 1, iLastY = iHeight - 1;
  for (int y = 0; y <= iLastY; ++y) {
    for (int x = 0; x <= iLastX; ++x) {
      float aSums[4] = {0.0f, 0.0f, 0.0f, 0.0f};
      for (unsigned int j = 0; j < iSide; ++j) {
        // Samples beyond an edge repeat the edge pixel, so the weights keep their full sum there:
        // at y = 0 with radius 1 the rows read are 0, 0, 1.
        int const sy = static_cast<int>(Clamp(y - iRadius + static_cast<int>(j), iLastY));
        for (unsigned int i = 0; i < iSide; ++i) {
          int const sx = static_cast<int>(Clamp(x - iRadius + static_cast<int>(i), iLastX));
          float const fWeight = pWeights[j * iSide + i];
          unsigned char const* pSource = pCopy + (static_cast<std::size_t>(sy) * iWidth + sx) * 4;
          for (unsigned int c = 0; c < 4; ++c) aSums[c] += fWeight * pSource[c] / 255.0f;
        }
      }
      unsigned char* pTarget = pOut + (static_cast<std::size_t>(y) * iWidth + x) * 4;
      for (unsigned int c = 0; c < 4; ++c) {
        float const fSum = aSums[c];
        // Limited before the cast, since a float outside the byte's range has no defined
        // conversion. The floor rounds down: 0.5 gives 127.
        pTarget[c] = fSum <= 0.0f ? 0 : fSum >= 1.0f ? 255 : static_cast<unsigned char>(std::floor(fSum * 255.0f));
      }
    }
  }
  MarkAllDirty();
}

void GFXPixelMap::ApplyFilterBox(unsigned short iRadius) {
  if (iRadius == 0 || !IsLocked()) return;
  // 64 bits, as radius 65535 would mean 131071 * 131071 weights, too many for 32. The limit below
  // lets through radius 16383 at most, with 32767 * 32767 = 1073676289.
  unsigned long long const iSide = 2ull * iRadius + 1;
  unsigned long long const iCount = iSide * iSide;
  // The kernel of a radius too large to hold is not made.
  aKernel.RemoveAll(false);
  if (iCount > 0x3FFFFFFFull || aKernel.AddEmpty(static_cast<unsigned int>(iCount), false) == Array<float>::kInvalidIndex) {
    return;
  }
  // Equal weights that add up to 1 keep the overall brightness: radius 1 gives nine of 1/9.
  float const fWeight = 1.0f / static_cast<float>(iCount);
  for (unsigned int i = 0; i < aKernel.GetCount(); ++i) aKernel[i] = fWeight;
  ApplyCustomKernel(iRadius, aKernel.GetData());
}

void GFXPixelMap::ApplyFilterLaplace() {
  // The weights add up to 0, so an even area comes out as 0 in all four channels, alpha included;
  // negative sums are cut to 0.
  static float const kWeights[9] = {-1, -1, -1, -1, 8, -1, -1, -1, -1};
  ApplyCustomKernel(1, kWeights);
}

void GFXPixelMap::ApplyFilterSharpen() {
  // The weights add up to 1, so an even area keeps its level while differences grow: a pixel of
  // 100 among neighbours of 80 goes to about 200 - 80 = 120.
  static float const kWeights[9] = {-0.125f, -0.125f, -0.125f, -0.125f, 2.0f, -0.125f, -0.125f, -0.125f, -0.125f};
  ApplyCustomKernel(1, kWeights);
}

}  // namespace Veldra::EngineCore
