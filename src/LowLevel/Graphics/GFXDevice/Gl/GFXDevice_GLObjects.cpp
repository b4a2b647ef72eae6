// The OpenGL members that make, fill and destroy the hardware objects of resources: buffer objects,
// render buffers, and 2D and cube textures. Every object made is listed by its 32-bit name, so that
// shutdown can delete what is left; a destroy deletes only a listed name, since a name from before
// a restart may belong to an object of the new context. A dynamic buffer's ring is listed by its
// handle; the ring's other objects go with it.
//
// Texture creation leaves filtering at nearest and wrapping at clamp: the context's stage states set
// the real values on every application.

#include <cstring>

#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLFunctionTable.h"
#include "LowLevel/Graphics/GFXDevice/Gl/GLPixelRows.h"

namespace Veldra::EngineCore {

namespace {

using Caps = GFXDevice::Caps;

// These numbers arrive as plain integers in the create and update calls, and some code below
// compares with the bare values 1, 2, 3 and 5, so a change here must be carried there too.
constexpr unsigned int kFormatR8G8B8 = 1;
constexpr unsigned int kFormatR8G8B8A8 = 3;
constexpr unsigned int kFormatB8G8R8A8 = 5;
constexpr unsigned int kFormatDXT1 = 11;
constexpr unsigned int kFormatDXT3 = 12;
constexpr unsigned int kFormatDXT5 = 13;
constexpr unsigned int kFormatDepth32 = 14;
constexpr unsigned int kFormatDepth24 = 15;
constexpr unsigned int kFormatDepth16 = 16;

// A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64. Zero
// would pass that test, so it is excluded first.
bool IsPowerOfTwo(unsigned int n) { return n != 0 && (n & (n - 1)) == 0; }

// How one level of a texture format is uploaded from data of a data format.
struct Upload {
  // Chooses the upload entry: true hands ready blocks to glCompressedTexImage2DARB, false hands
  // plain texels or no data to glTexImage2D, even where iInternalFormat is a compressed one.
  bool bCompressed;
  GLint iInternalFormat;
  GLenum iFormat;  // of the data (plain uploads)
  GLenum iType;
  bool bData;  // depth textures take none
};

// False for a format this back end does not make, or data of another format.
bool UploadOf(unsigned int iFormat, unsigned int iDataFormat, bool bDepthTextures, Upload& oUpload) {
  switch (iFormat) {
    case kFormatR8G8B8:
      oUpload = {false, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, true};
      return iDataFormat == kFormatR8G8B8;
    case kFormatR8G8B8A8:
      oUpload = {false, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, true};
      return iDataFormat == kFormatR8G8B8A8;
    case kFormatB8G8R8A8:
      // The packed type with reversed order reads each texel as one 32-bit word with blue in the
      // lowest byte, so on a little-endian machine the bytes in memory run B, G, R, A.
      oUpload = {false, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};
      return iDataFormat == kFormatB8G8R8A8;
    case kFormatDXT1:
      // Plain colours handed for a compressed format are compressed by the driver.
      oUpload = {iDataFormat == kFormatDXT1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_RGB, GL_UNSIGNED_BYTE, true};
      return iDataFormat == kFormatDXT1 || iDataFormat == kFormatR8G8B8;
    case kFormatDXT3:
    case kFormatDXT5: {
      GLint iInternal = iFormat == kFormatDXT3 ? GL_COMPRESSED_RGBA_S3TC_DXT3_EXT : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
      oUpload = {iDataFormat == iFormat, iInternal, GL_RGBA, GL_UNSIGNED_BYTE, true};
      return iDataFormat == iFormat || iDataFormat == kFormatR8G8B8A8;
    }
    case kFormatDepth32:
      oUpload = {false, GL_DEPTH_COMPONENT32_ARB, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false};
      return bDepthTextures;
    case kFormatDepth24:
      oUpload = {false, GL_DEPTH_COMPONENT24_ARB, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, false};
      return bDepthTextures;
    case kFormatDepth16:
      oUpload = {false, GL_DEPTH_COMPONENT16_ARB, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, false};
      return bDepthTextures;
    default: return false;
  }
}

// The bytes one level of w by h takes in the data.
unsigned int LevelBytes(unsigned int iFormat, unsigned int iDataFormat, unsigned int w, unsigned int h) {
  // Compressed data comes in blocks of 4 by 4 texels, and a partly covered block is stored whole.
  // An 8 by 8 level has 2 * 2 = 4 blocks, 32 bytes in DXT1 and 64 in DXT3 or DXT5; a 1 by 1 level
  // still takes one block.
  unsigned int iBlocks = ((w + 3) / 4) * ((h + 3) / 4);
  switch (iFormat) {
    // Plain data given for a compressed format is measured as plain texels, 3 bytes each here and
    // 4 for the other two, matching the choices UploadOf accepts.
    case kFormatDXT1: return iDataFormat == kFormatDXT1 ? iBlocks * 8 : w * h * 3;
    case kFormatDXT3:
    case kFormatDXT5: return iDataFormat == iFormat ? iBlocks * 16 : w * h * 4;
    case kFormatR8G8B8:
    case kFormatDepth24: return w * h * 3;
    case kFormatDepth16: return w * h * 2;
    default: return w * h * 4;
  }
}

// Uploads the levels of one image (a 2D texture, or a cube's face) into the bound target.
void UploadLevels(GLFunctionTable const& oGL, GLenum iTarget, Upload const& oUpload, unsigned int iFormat,
                  unsigned int iDataFormat, unsigned int iWidth, unsigned int iHeight, unsigned int iLevels,
                  void const* pData) {
  // Levels lie one after the other in pData, largest first, without gaps. Null data stays null
  // through the loop, so each plain level gets its storage with undefined contents.
  unsigned char const* pLevel = static_cast<unsigned char const*>(pData);
  unsigned int w = iWidth, h = iHeight;
  for (unsigned int iLevel = 0; iLevel < iLevels; ++iLevel) {
    unsigned int iBytes = LevelBytes(iFormat, iDataFormat, w, h);
    void const* pPixels = oUpload.bData ? pLevel : nullptr;
    if (oUpload.bCompressed) {
      if (oGL.glCompressedTexImage2DARB) {
        oGL.glCompressedTexImage2DARB(iTarget, static_cast<GLint>(iLevel), static_cast<GLenum>(oUpload.iInternalFormat),
                                      static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0,
                                      static_cast<GLsizei>(iBytes), pPixels);
      }
    } else {
      // Plain levels are whole rows of texels one after the other (block-compressed data has no rows).
      if (pPixels) SetUnpackRows(oGL, iBytes / h);
      oGL.glTexImage2D(iTarget, static_cast<GLint>(iLevel), oUpload.iInternalFormat, static_cast<GLsizei>(w),
                       static_cast<GLsizei>(h), 0, oUpload.iFormat, oUpload.iType, pPixels);
    }
    if (pLevel) pLevel += iBytes;
    // Each side halves, rounding down, and stops at 1, as GL expects of a mip chain: 8 by 2 is
    // followed by 4 by 1, 2 by 1 and 1 by 1. The floor of 1 also keeps the row division above from
    // dividing by zero.
    w = w > 1 ? w / 2 : 1;
    h = h > 1 ? h / 2 : 1;
  }
}

// GL's default minifying filter uses mipmaps, which would leave a texture of one level incomplete
// and so not sampled. The mipmap filter is therefore chosen only when there is more than one
// level.
void SetNearestAndClamp(GLFunctionTable const& oGL, GLenum iTarget, unsigned int iLevels) {
  oGL.glTexParameteri(iTarget, GL_TEXTURE_MIN_FILTER, iLevels > 1 ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST);
  oGL.glTexParameteri(iTarget, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  oGL.glTexParameteri(iTarget, GL_TEXTURE_WRAP_S, GL_CLAMP);
  oGL.glTexParameteri(iTarget, GL_TEXTURE_WRAP_T, GL_CLAMP);
}

// The bytes a pixel of a data format takes in a pixel-unpack buffer: 3 for formats 1 and 2, 4 for 3
// and 5, 0 for others.
unsigned int UnpackPixelBytes(unsigned int iDataFormat) {
  return iDataFormat == 1 || iDataFormat == 2 ? 3 : (iDataFormat == 3 || iDataFormat == 5 ? 4 : 0);
}

// Deletes a listed name with the deleter and takes it off the list.
template <typename Deleter>
void DeleteListed(Array<unsigned int>& aNames, unsigned int iName, Deleter pDelete) {
  // Removing from the list is also the test: zero, a name never listed or one already destroyed
  // ends here without a GL call, so a repeated destroy cannot hit an object that has since been
  // given the same name.
  if (iName == 0 || !aNames.Remove(iName)) return;
  if (pDelete) pDelete(1, &iName);
}

}  // namespace

bool GFXDevice::CreateHardwareVertexBuffer_GL(unsigned int& oHandle, unsigned char, unsigned int iSize,
                                              unsigned char iUsage) {
  return CreateBufferObject_GL(oHandle, GL_ARRAY_BUFFER_ARB, iSize, iUsage, aHardwareVertexBuffers);
}

bool GFXDevice::CreateHardwareIndexBuffer_GL(unsigned int& oHandle, unsigned char, unsigned int iSize,
                                             unsigned char iUsage) {
  return CreateBufferObject_GL(oHandle, GL_ELEMENT_ARRAY_BUFFER_ARB, iSize, iUsage, aHardwareIndexBuffers);
}

// Makes the store without contents; data arrives later through UpdateBufferObject_GL. iTarget is
// the vertex or index binding point and aHandles the matching list, which the destroy must be
// given again. Usage 1 means a dynamic buffer: it gets the streaming hint and a ring, any other
// usage gets the static hint and no ring.
bool GFXDevice::CreateBufferObject_GL(unsigned int& oHandle, unsigned int iTarget, unsigned int iSize,
                                      unsigned char iUsage, Array<unsigned int>& aHandles) {
  oHandle = 0;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!bInitialized || !oCaps.Has(Caps::kHardwareVertexBuffers) || !oGL.glGenBuffersARB) return false;
  if (iUsage == 1 && !oCaps.Has(Caps::kHardwareIndexBuffers)) return false;
  GLuint iName = 0;
  oGL.glGenBuffersARB(1, &iName);
  if (iName == 0) return false;
  oGL.glBindBufferARB(iTarget, iName);
  oGL.glBufferDataARB(iTarget, iSize, nullptr, iUsage == 1 ? GL_STREAM_DRAW_ARB : GL_STATIC_DRAW_ARB);
  // Unbound again, since a buffer left bound makes GL read later vertex or index pointers as
  // offsets into it.
  oGL.glBindBufferARB(iTarget, 0);
  aHandles.AddIfNotPresent(iName);
  if (iUsage == 1) {
    // Without room for its ring the buffer is discarded as a static one.
    BufferRing const oRing = {{iName}, iSize, 1, 0};
    // GL may hand out a name again after it was deleted, so an entry left under that name is
    // dropped before the new ring is added. The ring starts with the buffer itself as its only
    // object, at position 0.
    oBufferRings.Remove(iName);
    oBufferRings.Add(iName, oRing);
  }
  oHandle = iName;
  return true;
}

// Lock option 1 asks to discard the old contents. For a buffer with a ring that means moving on to
// the next object, otherwise giving the same object a new store; any other option writes into the
// current object as it is. The caller's handle never changes, so draws must ask
// GetCurrentBufferObject_GL which object to bind. The answer true means the commands were issued,
// not that GL accepted the range.
bool GFXDevice::UpdateBufferObject_GL(unsigned int iTarget, unsigned int iHandle, unsigned int iOffset,
                                      unsigned int iSize, void const* pData, unsigned char iLockOption) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iHandle == 0 || !pData || !oGL.glBindBufferARB) return false;
  BufferRing* pRing = oBufferRings.Get(iHandle);
  if (iLockOption == 1 && pRing) {
    unsigned int iNext = pRing->iCurrent + 1u;
    // The ring grows only when the step runs past its last object and there is room for one more.
    // Starting from one object, the first discard has iNext 1 equal to iCount 1, so a second
    // object is made, iCount becomes 2 and the write goes to position 1.
    if (iNext == pRing->iCount && iNext < kBufferRingSize && oGL.glGenBuffersARB) {
      GLuint iName = 0;
      oGL.glGenBuffersARB(1, &iName);
      if (iName != 0) {
        oGL.glBindBufferARB(iTarget, iName);
        oGL.glBufferDataARB(iTarget, pRing->iSize, nullptr, GL_STREAM_DRAW_ARB);
        pRing->aNames[pRing->iCount++] = iName;
      }
    }
    // With the ring full, or no new object to be had, the step goes round to the first object,
    // whose name is the handle.
    if (iNext >= pRing->iCount) iNext = 0;
    // A ring of one (no second object could be made) is discarded as any other buffer.
    if (iNext != pRing->iCurrent) {
      pRing->iCurrent = static_cast<unsigned char>(iNext);
      // The move itself took the place of the discard, so the new store further down is skipped.
      // Bytes outside the written range hold whatever that object had before, so after a discard
      // the caller must not count on the rest of the buffer.
      iLockOption = 0;
    }
  }
  oGL.glBindBufferARB(iTarget, pRing ? pRing->aNames[pRing->iCurrent] : iHandle);
  // A discarding update gives the buffer a new store of the same size and usage before the range is
  // written, so the driver need not wait for draws that still read the old one.
  if (iLockOption == 1 && oGL.glGetBufferParameterivARB) {
    // Size and usage are read back from GL because only the handle is known here. The static usage
    // is the value kept if the query writes nothing.
    GLint iBufferSize = 0, iUsage = GL_STATIC_DRAW_ARB;
    oGL.glGetBufferParameterivARB(iTarget, GL_BUFFER_SIZE_ARB, &iBufferSize);
    oGL.glGetBufferParameterivARB(iTarget, GL_BUFFER_USAGE_ARB, &iUsage);
    oGL.glBufferDataARB(iTarget, iBufferSize, nullptr, static_cast<GLenum>(iUsage));
  }
  oGL.glBufferSubDataARB(iTarget, iOffset, iSize, pData);
  oGL.glBindBufferARB(iTarget, 0);
  return true;
}

// Maps the handle a resource keeps to the object its last update wrote. Buffers without a ring are
// their own object, and with no rings at all the lookup is skipped. The answer can change with
// each discarding update, so it should be asked for at the draw and not kept.
unsigned int GFXDevice::GetCurrentBufferObject_GL(unsigned int iHandle) const {
  if (oBufferRings.IsEmpty()) return iHandle;
  BufferRing const* pRing = oBufferRings.Get(iHandle);
  return pRing ? pRing->aNames[pRing->iCurrent] : iHandle;
}

void GFXDevice::DestroyBufferObject_GL(unsigned int iHandle, Array<unsigned int>& aHandles) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // Checked before the ring is touched: an unlisted handle from before a restart must not take the
  // objects of a ring that now uses the same number.
  if (iHandle == 0 || !aHandles.Search(iHandle)) return;
  if (BufferRing const* pRing = oBufferRings.Get(iHandle)) {
    // Position 0 of the ring is the handle itself, which DeleteListed deletes below, so only the
    // names from position 1 on go here. The entry is removed after that, as pRing points into the
    // table.
    if (pRing->iCount > 1 && oGL.glDeleteBuffersARB) oGL.glDeleteBuffersARB(pRing->iCount - 1, pRing->aNames + 1);
    oBufferRings.Remove(iHandle);
  }
  DeleteListed(aHandles, iHandle, oGL.glDeleteBuffersARB);
}

bool GFXDevice::UpdateHardwareVertexBuffer_GL(unsigned int iHandle, unsigned int iOffset, unsigned int iSize,
                                              void const* pData, unsigned char iLockOption) {
  return UpdateBufferObject_GL(GL_ARRAY_BUFFER_ARB, iHandle, iOffset, iSize, pData, iLockOption);
}

bool GFXDevice::UpdateHardwareIndexBuffer_GL(unsigned int iHandle, unsigned int iOffset, unsigned int iSize,
                                             void const* pData, unsigned char iLockOption) {
  return UpdateBufferObject_GL(GL_ELEMENT_ARRAY_BUFFER_ARB, iHandle, iOffset, iSize, pData, iLockOption);
}

void GFXDevice::DestroyHardwareVertexBuffer_GL(unsigned int iHandle) {
  DestroyBufferObject_GL(iHandle, aHardwareVertexBuffers);
}

void GFXDevice::DestroyHardwareIndexBuffer_GL(unsigned int iHandle) {
  DestroyBufferObject_GL(iHandle, aHardwareIndexBuffers);
}

// Makes depth storage only: a format other than the three depth ones is refused before a name is
// generated. The result is what the framebuffer creators attach as their depth render buffer.
bool GFXDevice::CreateHardwareRenderBuffer_GL(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                              unsigned short iHeight) {
  oHandle = 0;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (!oCaps.Has(Caps::kFramebufferObjects) || !oGL.glGenRenderbuffersEXT) return false;
  GLenum iStorage = iFormat == kFormatDepth32   ? GL_DEPTH_COMPONENT32_ARB
                    : iFormat == kFormatDepth24 ? GL_DEPTH_COMPONENT24_ARB
                    : iFormat == kFormatDepth16 ? GL_DEPTH_COMPONENT16_ARB
                                                : 0;
  if (!iStorage) return false;
  GLuint iName = 0;
  oGL.glGenRenderbuffersEXT(1, &iName);
  if (iName == 0) return false;
  oGL.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, iName);
  oGL.glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, iStorage, iWidth, iHeight);
  oGL.glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  aHardwareRenderBuffers.AddIfNotPresent(iName);
  oHandle = iName;
  return true;
}

void GFXDevice::DestroyHardwareRenderBuffer_GL(unsigned int iHandle) {
  if (!oCaps.Has(Caps::kFramebufferObjects)) return;
  DeleteListed(aHardwareRenderBuffers, iHandle, GLFunctionTable::oTheTable.glDeleteRenderbuffersEXT);
}

// Checks size and levels first, so those refusals create nothing. Later failures undo the name
// they generated, and both handles stay 0 unless the texture is made. The second handle is the
// optional pixel-unpack buffer of a dynamic texture (usage 1), and it may be 0 although the call
// succeeds. Null data gives a texture with storage but undefined contents.
bool GFXDevice::CreateHardwareTexture2D_GL(unsigned int& oHandle, unsigned int iFormat, unsigned short iWidth,
                                           unsigned short iHeight, unsigned char iLevels, unsigned char iUsage,
                                           void const* pData, unsigned int iDataFormat, unsigned int& oSecondHandle,
                                           unsigned int iBorderColor) {
  oHandle = 0;
  oSecondHandle = 0;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iWidth == 0 || iHeight == 0 || iLevels == 0 || (iLevels >= 2 && !oCaps.Has(Caps::kMipmaps))) return false;
  GLenum iTarget = GL_TEXTURE_2D;
  if (MakesRectangleTexture(iWidth, iHeight)) {
    // The rectangle target has no mip levels.
    if (!oCaps.Has(Caps::kRectangleTextures) || iWidth > oCaps.iMaxRectangleTextureSize ||
        iHeight > oCaps.iMaxRectangleTextureSize || iLevels > 1) {
      return false;
    }
    iTarget = GL_TEXTURE_RECTANGLE_ARB;
  } else if (iWidth > oCaps.iMaxTextureSize || iHeight > oCaps.iMaxTextureSize) {
    return false;
  }
  Upload oUpload;
  bool bKnown = UploadOf(iFormat, iDataFormat, oCaps.Has(Caps::kDepthTextures), oUpload);

  GLuint iName = 0;
  oGL.glGenTextures(1, &iName);
  if (iName == 0) return false;
  aHardwareTextures2D.AddIfNotPresent(iName);
  // The update is given only a handle, so the rectangle names are kept in a list of their own to
  // tell it which target to bind.
  if (iTarget == GL_TEXTURE_RECTANGLE_ARB) aRectangleTextures.AddIfNotPresent(iName);
  if (!bKnown) {
    // The name is already listed, so the normal destroy is used: it deletes the texture and takes
    // it off both lists.
    DestroyHardwareTexture2D_GL(iName, 0);
    return false;
  }
  // Binding acts on the active texture unit, so unit 0 is selected first, and whatever was bound
  // there to this target is replaced.
  if (oCaps.Has(Caps::kMultitexture) && oGL.glActiveTextureARB) oGL.glActiveTextureARB(GL_TEXTURE0_ARB);
  oGL.glBindTexture(iTarget, iName);
  UploadLevels(oGL, iTarget, oUpload, iFormat, iDataFormat, iWidth, iHeight, iLevels, pData);
  SetNearestAndClamp(oGL, iTarget, iLevels);
  // The colour is packed with red in the top byte and alpha in the lowest: 0xFF8000FF becomes 1.0,
  // about 0.502, 0.0 and 1.0. A value of 0 needs no call, as transparent black is GL's initial
  // border colour.
  if (iBorderColor != 0) {
    float const aBorder[4] = {static_cast<float>(iBorderColor >> 24) / 255.0f,
                              static_cast<float>((iBorderColor >> 16) & 0xFF) / 255.0f,
                              static_cast<float>((iBorderColor >> 8) & 0xFF) / 255.0f,
                              static_cast<float>(iBorderColor & 0xFF) / 255.0f};
    oGL.glTexParameterfv(iTarget, GL_TEXTURE_BORDER_COLOR, aBorder);
  }
  oHandle = iName;
  // A dynamic texture's updates go through a pixel-unpack buffer; without one they come from memory.
  if (iUsage == 1 && oCaps.Has(Caps::kPixelBufferObjects) && oGL.glGenBuffersARB) {
    GLuint iUnpack = 0;
    oGL.glGenBuffersARB(1, &iUnpack);
    if (iUnpack != 0) {
      oGL.glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, iUnpack);
      oGL.glBufferDataARB(GL_PIXEL_UNPACK_BUFFER_ARB,
                          static_cast<GLsizeiptrARB>(iWidth) * iHeight * UnpackPixelBytes(iDataFormat), nullptr,
                          GL_STREAM_DRAW_ARB);
      // While an unpack buffer is bound, GL takes every pixel pointer as an offset into it, so it
      // must not stay bound for later uploads from memory.
      oGL.glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
      oSecondHandle = iUnpack;
    }
  }
  return true;
}

// Writes a rectangle of texels into an existing level. Only plain data formats 1, 3 and 5 are
// taken; others, the block-compressed ones included, answer false. A zero handle has nothing to
// update and counts as success.
bool GFXDevice::UpdateHardwareTexture2D_GL(unsigned int iHandle, unsigned int iLevel, unsigned short iX,
                                           unsigned short iY, unsigned short iWidth, unsigned short iHeight,
                                           unsigned short, void const* pData, unsigned int iDataFormat,
                                           unsigned int iSecondHandle) {
  if (iHandle == 0) return true;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  // The highest level number is a marker, not a level: it asks for level 0 to be written and the
  // smaller levels to be rebuilt from it.
  bool bGenerate = iLevel == 0xFFFFFFFFu;
  if (bGenerate) iLevel = 0;
  // A rectangle texture does not bind to the 2D target: the texture bound there would take its texels.
  GLenum const iTarget = aRectangleTextures.Search(iHandle) ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
  if (oCaps.Has(Caps::kMultitexture) && oGL.glActiveTextureARB) oGL.glActiveTextureARB(GL_TEXTURE0_ARB);
  oGL.glBindTexture(iTarget, iHandle);
  oGL.glEnable(iTarget);
  GLenum iFormat = iDataFormat == 1 ? GL_RGB : iDataFormat == 3 ? GL_RGBA : iDataFormat == 5 ? GL_BGRA : 0;
  GLenum iType = iDataFormat == 5 ? GL_UNSIGNED_INT_8_8_8_8_REV : GL_UNSIGNED_BYTE;
  if (!iFormat) {
    oGL.glDisable(iTarget);
    return false;
  }
  void const* pPixels = pData;
  bool bUnpack = false;
  if (iSecondHandle && oGL.glMapBufferARB && oGL.glUnmapBufferARB) {
    unsigned int iBytes = static_cast<unsigned int>(iWidth) * UnpackPixelBytes(iDataFormat) * iHeight;
    oGL.glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, iSecondHandle);
    // A new store on each update lets the driver keep the old one for a transfer still under way,
    // so the mapping need not wait for it.
    oGL.glBufferDataARB(GL_PIXEL_UNPACK_BUFFER_ARB, iBytes, nullptr, GL_STREAM_DRAW_ARB);
    void* pMapped = oGL.glMapBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, GL_WRITE_ONLY_ARB);
    if (pMapped && pData) {
      std::memcpy(pMapped, pData, iBytes);
      oGL.glUnmapBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB);
      // With the unpack buffer bound, a null pointer means offset 0 in that buffer, so the upload
      // reads the bytes just copied. The buffer had to be unmapped first, as GL refuses to read
      // from a mapped one.
      pPixels = nullptr;
      bUnpack = true;
    } else {
      // A buffer that cannot be mapped is left out: the texels come from memory.
      if (pMapped) oGL.glUnmapBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB);
      oGL.glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
    }
  }
  // Rebuilding needs driver support and a 2D target, since a rectangle texture has no smaller
  // levels. Where either is lacking, only level 0 is written.
  bool bAutomatic = bGenerate && oCaps.Has(Caps::kMipmapGeneration) && iTarget == GL_TEXTURE_2D;
  if (bAutomatic) oGL.glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_TRUE);
  SetUnpackRows(oGL, static_cast<unsigned long long>(iWidth) * UnpackPixelBytes(iDataFormat));
  oGL.glTexSubImage2D(iTarget, static_cast<GLint>(iLevel), iX, iY, iWidth, iHeight, iFormat, iType, pPixels);
  // Switched off again after the upload; left on, every later write to level 0 would rebuild the
  // smaller levels, even when the caller supplies them itself.
  if (bAutomatic) oGL.glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP_SGIS, GL_FALSE);
  if (bUnpack) oGL.glBindBufferARB(GL_PIXEL_UNPACK_BUFFER_ARB, 0);
  oGL.glDisable(iTarget);
  return true;
}

void GFXDevice::DestroyHardwareTexture2D_GL(unsigned int iHandle, unsigned int iSecondHandle) {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iSecondHandle != 0 && oGL.glDeleteBuffersARB) oGL.glDeleteBuffersARB(1, &iSecondHandle);
  // The unpack buffer above is not in any list, so the caller has to hand back the second handle
  // it was given. The texture name itself goes only if it is listed.
  DeleteListed(aHardwareTextures2D, iHandle, oGL.glDeleteTextures);
  aRectangleTextures.Remove(iHandle);
}

// A cube has six square faces, so one size serves for both sides, and it must be a power of two
// within the driver's limit. pFaces may be null, which gives storage without contents; otherwise
// all six entries are read, and each points to that face's levels one after the other.
bool GFXDevice::CreateHardwareTextureCUBE_GL(unsigned int& oHandle, unsigned int iFormat, unsigned short iSize,
                                             unsigned char iLevels, void const* const* pFaces,
                                             unsigned int iDataFormat) {
  oHandle = 0;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (iSize == 0 || iLevels == 0 || (iLevels >= 2 && !oCaps.Has(Caps::kMipmaps)) || !oCaps.Has(Caps::kCubeTextures) ||
      !IsPowerOfTwo(iSize) || iSize > oCaps.iMaxCubeTextureSize) {
    return false;
  }
  Upload oUpload;
  // B8G8R8A8 is turned down for cubes although UploadOf knows it; the cube update does not take
  // that data format either.
  bool bKnown = iFormat != kFormatB8G8R8A8 && UploadOf(iFormat, iDataFormat, oCaps.Has(Caps::kDepthTextures), oUpload);
  oGL.glEnable(GL_TEXTURE_CUBE_MAP_ARB);
  GLuint iName = 0;
  oGL.glGenTextures(1, &iName);
  if (iName == 0) {
    oGL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    return false;
  }
  aHardwareTexturesCUBE.AddIfNotPresent(iName);
  if (!bKnown) {
    oGL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    DestroyHardwareTextureCUBE_GL(iName);
    return false;
  }
  if (oCaps.Has(Caps::kMultitexture) && oGL.glActiveTextureARB) oGL.glActiveTextureARB(GL_TEXTURE0_ARB);
  oGL.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, iName);
  for (unsigned int iFace = 0; iFace < 6; ++iFace) {
    // The six face targets are consecutive values, so the index adds up to the right one: +X, -X,
    // +Y, -Y, +Z, -Z. The faces in pFaces must come in that order.
    UploadLevels(oGL, GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + iFace, oUpload, iFormat, iDataFormat, iSize, iSize, iLevels,
                 pFaces ? pFaces[iFace] : nullptr);
  }
  SetNearestAndClamp(oGL, GL_TEXTURE_CUBE_MAP_ARB, 1);
  oGL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
  oHandle = iName;
  return true;
}

// Writes the same rectangle of one level into all six faces, always from memory and without
// rebuilding smaller levels. A zero handle counts as success; a data format other than 1 or 3, or
// a null pFaces, answers false.
bool GFXDevice::UpdateHardwareTextureCUBE_GL(unsigned int iHandle, unsigned char iLevel, unsigned short iX,
                                             unsigned short iY, unsigned short iWidth, unsigned short iHeight,
                                             void const* const* pFaces, unsigned int iDataFormat) {
  if (iHandle == 0) return true;
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  if (oCaps.Has(Caps::kMultitexture) && oGL.glActiveTextureARB) oGL.glActiveTextureARB(GL_TEXTURE0_ARB);
  oGL.glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, iHandle);
  oGL.glEnable(GL_TEXTURE_CUBE_MAP_ARB);
  GLenum iFormat = iDataFormat == 1 ? GL_RGB : iDataFormat == 3 ? GL_RGBA : 0;
  if (!iFormat || !pFaces) {
    oGL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
    return false;
  }
  // Set once before the loop, since the rectangle has the same width on each face and so the same
  // row length.
  SetUnpackRows(oGL, static_cast<unsigned long long>(iWidth) * UnpackPixelBytes(iDataFormat));
  for (unsigned int iFace = 0; iFace < 6; ++iFace) {
    oGL.glTexSubImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB + iFace, iLevel, iX, iY, iWidth, iHeight, iFormat,
                        GL_UNSIGNED_BYTE, pFaces[iFace]);
  }
  oGL.glDisable(GL_TEXTURE_CUBE_MAP_ARB);
  return true;
}

void GFXDevice::DestroyHardwareTextureCUBE_GL(unsigned int iHandle) {
  DeleteListed(aHardwareTexturesCUBE, iHandle, GLFunctionTable::oTheTable.glDeleteTextures);
}

// Deletes every object still listed and empties the lists, for Shutdown_GL, which calls it only
// while a context is current: the names mean nothing without their context. The lists are emptied
// even where the delete entry is null, so no old name is left to match an object of a later
// context.
void GFXDevice::DestroyHardwareObjects_GL() {
  GLFunctionTable const& oGL = GLFunctionTable::oTheTable;
  auto DeleteAll = [](Array<unsigned int>& aNames, auto pDelete) {
    if (pDelete && aNames.GetCount()) pDelete(static_cast<GLsizei>(aNames.GetCount()), aNames.GetData());
    aNames.RemoveAll(true);
  };
  // The rings go first, and only their names from position 1 on: each ring's first name is the
  // buffer's handle, which is deleted with the vertex or index list below.
  for (unsigned int i = 0; i < oBufferRings.GetCount(); ++i) {
    BufferRing const* pRing = oBufferRings.GetAt(i);
    if (pRing->iCount > 1 && oGL.glDeleteBuffersARB) oGL.glDeleteBuffersARB(pRing->iCount - 1, pRing->aNames + 1);
  }
  oBufferRings.RemoveAll(true);
  DeleteAll(aHardwareVertexBuffers, oGL.glDeleteBuffersARB);
  DeleteAll(aHardwareIndexBuffers, oGL.glDeleteBuffersARB);
  DeleteAll(aHardwareRenderBuffers, oGL.glDeleteRenderbuffersEXT);
  DeleteAll(aHardwareTextures2D, oGL.glDeleteTextures);
  DeleteAll(aHardwareTexturesCUBE, oGL.glDeleteTextures);
  // Only emptied: the same names were in the 2D texture list and have just been deleted with it.
  aRectangleTextures.RemoveAll(true);
  for (IntegerHashTable<FBOData>* pTable : {&oFramebufferObjects, &oRenderToTextureObjects}) {
    for (unsigned int i = 0; i < pTable->GetCount(); ++i) {
      GLuint iName = *pTable->GetKeyAt(i);
      if (oGL.glDeleteFramebuffersEXT) oGL.glDeleteFramebuffersEXT(1, &iName);
    }
    pTable->RemoveAll(true);
  }
  // The framebuffers are gone, so the saved bindings and enabled handles are cleared directly
  // rather than through the disables, which would bind a saved name that may have been deleted
  // above.
  iFramebufferSavedBinding = iFramebufferEnabled = 0;
  iRenderToTextureSavedBinding = iRenderToTextureEnabled = 0;
  pFBOColor = pFBODepth = pRTTColor = pRTTDepth = nullptr;
}

}  // namespace Veldra::EngineCore
