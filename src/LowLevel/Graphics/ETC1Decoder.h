#pragma once
// Software decoding of ETC1 (Ericsson texture compression) blocks: 64 bits for 4 x 4 pixels, read
// most significant byte first. Stateless; runs on the calling thread.

namespace Veldra::EngineCore {

// One block into 4 x 4 pixels of R, G, B: pixel (x, y) of the block, y from the block's first row,
// goes to pOutput + y x iRowStride + x x iPixelStride. Channels are limited to 0 to 255.
void DecodeETC1Block(unsigned char const* pBlock, unsigned char* pOutput, unsigned int iPixelStride,
                     unsigned int iRowStride);

// The image's blocks, ceil(width / 4) a row, into width x height pixels of R, G, B, 255 in the
// blocks' row order; parts of edge blocks outside the image are not written. An image under 4 x 4
// is decoded from one block. The width and height are left as given. Answers the bytes of blocks
// read (8 a block: width x height / 2 for sizes that are multiples of 4); 0 for a null pointer or a
// size of 0. The blocks must all be there.
unsigned int DecompressETC1Image(unsigned char const* pBlocks, unsigned int& iWidth, unsigned int& iHeight,
                                 unsigned char* pOutput);

}  // namespace Veldra::EngineCore
