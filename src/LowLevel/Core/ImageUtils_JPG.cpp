// The JPEG codec of ImageUtils, over libjpeg and the memory source and destination of
// JPGMemoryWrapper. libjpeg reports errors by its error exit, which jumps back into the function that
// set it up: those functions hold nothing with a destructor, and what they allocate after the jump
// point is kept where the jump cannot lose it.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "External/Jpg/JPGMemoryWrapper.h"
#include "LowLevel/Core/ImageUtils.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kLargestSide = 32768;

// libjpeg's error record first; its error exit jumps back to the coding function.
struct JPGErrorManager {
  jpeg_error_mgr oManager;
  std::jmp_buf oReturn;
};

void JPGErrorExit(j_common_ptr pCodec) {
  std::longjmp(reinterpret_cast<JPGErrorManager*>(pCodec->err)->oReturn, 1);
}

// libjpeg's messages would go to stderr; the caller's false is the report.
void JPGOutputMessage(j_common_ptr) {}

// Coded data that stops before the picture does (a marker, or the end of the file, where blocks
// should follow) would have libjpeg fill the rest with grey and answer success: such a file is
// damaged, and a few hundred bytes could have a picture of hundreds of megabytes made from nothing.
// Other warnings are only counted.
void JPGEmitMessage(j_common_ptr pCodec, int iLevel) {
  if (iLevel >= 0) return;
  if (pCodec->err->msg_code == JWRN_HIT_MARKER || pCodec->err->msg_code == JWRN_JPEG_EOF) JPGErrorExit(pCodec);
  ++pCodec->err->num_warnings;
}

jpeg_error_mgr* SetErrorManager(JPGErrorManager& oErrors) {
  jpeg_std_error(&oErrors.oManager);
  oErrors.oManager.error_exit = JPGErrorExit;
  oErrors.oManager.output_message = JPGOutputMessage;
  oErrors.oManager.emit_message = JPGEmitMessage;
  return &oErrors.oManager;
}

bool EncodeJPG(unsigned int iWidth, unsigned int iHeight, unsigned char const* pPixels, unsigned char* pOutput,
               unsigned int& ioSize, unsigned char iQuality) {
  jpeg_compress_struct oEncoder;
  JPGErrorManager oErrors;
  oEncoder.err = SetErrorManager(oErrors);
  if (setjmp(oErrors.oReturn)) {
    jpeg_destroy_compress(&oEncoder);
    return false;
  }
  jpeg_create_compress(&oEncoder);
  JPGMemoryWrapper::SetDestination(&oEncoder, pOutput, ioSize);
  oEncoder.image_width = iWidth;
  oEncoder.image_height = iHeight;
  oEncoder.input_components = 3;
  oEncoder.in_color_space = JCS_RGB;
  jpeg_set_defaults(&oEncoder);
  jpeg_set_quality(&oEncoder, iQuality, TRUE);
  jpeg_start_compress(&oEncoder, TRUE);
  std::size_t iRowBytes = std::size_t(iWidth) * 3;
  while (oEncoder.next_scanline < oEncoder.image_height) {
    // Last row in memory first: the bottom-up image's top line.
    JSAMPROW pRow = const_cast<JSAMPROW>(pPixels + (iHeight - 1 - oEncoder.next_scanline) * iRowBytes);
    jpeg_write_scanlines(&oEncoder, &pRow, 1);
  }
  jpeg_finish_compress(&oEncoder);
  ioSize = JPGMemoryWrapper::GetWrittenSize(&oEncoder);
  jpeg_destroy_compress(&oEncoder);
  return true;
}

// Sequential Huffman-coded data takes a bit at least for each 8 x 8 block of every component its
// first scan codes (the DC difference's code), so at least the smallest component's block count in
// bits: a file with fewer bytes cannot hold the picture it declares, and is refused before a picture
// of that size is allocated for it. Progressive and arithmetic coding have no such floor.
bool HoldsItsBlocks(jpeg_decompress_struct const& oDecoder, unsigned int iSize) {
  if (oDecoder.arith_code || oDecoder.progressive_mode) return true;
  unsigned long long iFewest = ~0ull;
  for (int i = 0; i < oDecoder.num_components; ++i) {
    jpeg_component_info const& oComponent = oDecoder.comp_info[i];
    unsigned long long const iBlocks =
        static_cast<unsigned long long>(oComponent.width_in_blocks) * oComponent.height_in_blocks;
    if (iBlocks < iFewest) iFewest = iBlocks;
  }
  return oDecoder.num_components <= 0 || (iFewest + 7) / 8 <= iSize;
}

bool ReadJPGHeader(unsigned char const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight) {
  jpeg_decompress_struct oDecoder;
  JPGErrorManager oErrors;
  oDecoder.err = SetErrorManager(oErrors);
  if (setjmp(oErrors.oReturn)) {
    jpeg_destroy_decompress(&oDecoder);
    return false;
  }
  jpeg_create_decompress(&oDecoder);
  JPGMemoryWrapper::SetSource(&oDecoder, pData, iSize);
  jpeg_read_header(&oDecoder, TRUE);
  // Only colour pictures: grey-scale and CMYK files are not taken.
  bool bColour = (oDecoder.jpeg_color_space == JCS_RGB || oDecoder.jpeg_color_space == JCS_YCbCr) &&
                 HoldsItsBlocks(oDecoder, iSize);
  if (bColour) {
    iWidth = oDecoder.image_width;
    iHeight = oDecoder.image_height;
  }
  jpeg_destroy_decompress(&oDecoder);
  return bColour;
}

// rWork is the caller's, so that the block made after the jump point is freed whatever happens.
bool DecodeJPG(unsigned char const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
               unsigned char* pOutput, unsigned char*& rWork) {
  jpeg_decompress_struct oDecoder;
  JPGErrorManager oErrors;
  oDecoder.err = SetErrorManager(oErrors);
  if (setjmp(oErrors.oReturn)) {
    jpeg_destroy_decompress(&oDecoder);
    return false;
  }
  jpeg_create_decompress(&oDecoder);
  JPGMemoryWrapper::SetSource(&oDecoder, pData, iSize);
  jpeg_read_header(&oDecoder, TRUE);
  if (!HoldsItsBlocks(oDecoder, iSize)) {
    jpeg_destroy_decompress(&oDecoder);
    return false;
  }
  // Always three components, whatever the file holds: a row is then exactly 3 x width bytes.
  oDecoder.out_color_space = JCS_RGB;
  jpeg_start_decompress(&oDecoder);
  unsigned int const iImageWidth = oDecoder.output_width;
  unsigned int const iImageHeight = oDecoder.output_height;
  unsigned long long const iImageBytes = static_cast<unsigned long long>(iImageWidth) * iImageHeight * 3;
  unsigned char* pTarget = pOutput;
  if (iImageWidth != iWidth || iImageHeight != iHeight) {
    if (oDecoder.output_components != 3 || iImageBytes == 0 || iImageBytes > 0xFFFFFFFFull ||
        !ImageUtils::IsDecodedSizeAllowed(iImageBytes, nullptr) ||
        !AllocArray(static_cast<unsigned int>(iImageBytes), rWork)) {
      jpeg_destroy_decompress(&oDecoder);
      return false;
    }
    pTarget = rWork;
  } else if (oDecoder.output_components != 3) {
    jpeg_destroy_decompress(&oDecoder);
    return false;
  }
  std::size_t const iRowBytes = std::size_t(iImageWidth) * 3;
  while (oDecoder.output_scanline < iImageHeight) {
    // The picture's top line is the last row of a bottom-up image.
    JSAMPROW pRow = pTarget + (iImageHeight - 1 - oDecoder.output_scanline) * iRowBytes;
    jpeg_read_scanlines(&oDecoder, &pRow, 1);
  }
  jpeg_finish_decompress(&oDecoder);
  jpeg_destroy_decompress(&oDecoder);
  if (pTarget != pOutput) ImageUtils::Resample(iImageWidth, iImageHeight, 3, pTarget, iWidth, iHeight, pOutput, 0);
  return true;
}

}  // namespace

bool ImageUtils::CompressJPG(unsigned int iWidth, unsigned int iHeight, unsigned int iBytesPerPixel,
                             unsigned char const* pPixels, unsigned char* pOutput, unsigned int& ioSize,
                             unsigned char iQuality, bool) {
  if (iBytesPerPixel != 3 || !pPixels || !pOutput || ioSize == 0) return false;
  // Beyond this size JPEG cannot describe the image; libjpeg would refuse it too.
  if (iWidth == 0 || iHeight == 0 || iWidth > JPEG_MAX_DIMENSION || iHeight > JPEG_MAX_DIMENSION) return false;
  return EncodeJPG(iWidth, iHeight, pPixels, pOutput, ioSize, iQuality);
}

bool ImageUtils::ReadHeaderInfosJPG(void const* pData, unsigned int iSize, unsigned int& iWidth, unsigned int& iHeight) {
  unsigned int iFileWidth = 0, iFileHeight = 0;
  if (!pData || iSize == 0 || !ReadJPGHeader(static_cast<unsigned char const*>(pData), iSize, iFileWidth, iFileHeight)) {
    return false;
  }
  // As every header reader: no side whose next power of two a 16-bit size cannot hold.
  if (iFileWidth > kLargestSide || iFileHeight > kLargestSide) return false;
  iWidth = iFileWidth;
  iHeight = iFileHeight;
  return true;
}

bool ImageUtils::DecompressJPG(void const* pData, unsigned int iSize, unsigned int iWidth, unsigned int iHeight,
                               unsigned char* pOutput) {
  if (!pData || !iSize || !iWidth || !iHeight || !pOutput) return false;
  unsigned char* pWork = nullptr;
  bool bDone = DecodeJPG(static_cast<unsigned char const*>(pData), iSize, iWidth, iHeight, pOutput, pWork);
  FreeArray(pWork);
  return bDone;
}

}  // namespace Veldra::EngineCore
