#pragma once
// Software decoding of PVRTC, the 2- and 4-bit-per-pixel texture compression of PowerVR graphics,
// for when the device cannot take the compressed data. Stateless; runs on the calling thread.
//
// The data is 64-bit words of 8 x 4 (2 bits a pixel) or 4 x 4 pixels (4 bits a pixel) in twiddled
// order, each a 32-bit modulation word and a 32-bit colour word. An image has at least 2 x 2 words:
// a 4 x 4 image at 4 bits a pixel still reads four words, and its output keeps its own size.

namespace Veldra::EngineCore {

// The bytes of PVRTC data an image of this size needs (at least 2 x 2 words); 0 for a width or
// height that is 0 or not a power of two, which the twiddled order cannot address.
unsigned int GetPVRTCDataSize(unsigned int iWidth, unsigned int iHeight, bool b2BitMode);

// Decodes the words into width x height pixels of R, G, B, A bytes, rows in the data's order. False,
// the output untouched, for a size GetPVRTCDataSize refuses or when the work image of an image
// smaller than 2 x 2 words cannot be had. The data must hold GetPVRTCDataSize bytes.
bool DecodePVRTC(unsigned char* pOutput, void const* pData, bool b2BitMode, unsigned int iWidth, unsigned int iHeight);

// The same with the arguments in the order of the image decoders.
bool DecompressPVRTC(void const* pData, bool b2BitMode, unsigned int iWidth, unsigned int iHeight,
                     unsigned char* pOutput);

}  // namespace Veldra::EngineCore
