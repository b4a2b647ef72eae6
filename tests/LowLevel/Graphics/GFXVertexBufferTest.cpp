// The vertex buffer without a device: its 21 layouts and their record, older and refused records,
// locking, the per-vertex accessors and the whole-buffer operations.

#include "LowLevel/Graphics/GFXVertexBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Matrix44.h"
#include "LowLevel/Graphics/GFXDevice.h"

namespace Veldra::EngineCore {
namespace {

using Bytes = std::vector<unsigned char>;
using KernelTesting::CountOf;
using KernelTesting::gMessages;
using KernelTesting::gWarnings;

// Fixture that owns the vertex buffers its tests create and turns saved records and vertex data
// into plain byte vectors, so that results can be compared byte for byte.
class GFXVertexBufferTest : public KernelTesting::KernelTest {
protected:
  // Buffers are released before the base fixture is torn down, so they go while what that fixture
  // set up is still in place. Tests must therefore not release a buffer they got from Make or
  // MakeEmpty themselves.
  void TearDown() override {
    for (GFXVertexBuffer* pBuffer : aBuffers) pBuffer->Release();
    KernelTest::TearDown();
  }

  // The format is a plain number so that a test can loop over the formats; the cast turns it back
  // into the enum that Create takes.
  GFXVertexBuffer* Make(unsigned char iFormat, unsigned int iCount) {
    GFXVertexBuffer* pBuffer = nullptr;
    EXPECT_TRUE(GFXVertexBuffer::Create(static_cast<GFXVertexBuffer::VertexFormat>(iFormat),
                                        GFXVertexBuffer::kUsageStatic, iCount, pBuffer));
    aBuffers.push_back(pBuffer);
    return pBuffer;
  }
  // A buffer with nothing to lock yet, used mostly as the target of a load.
  GFXVertexBuffer* MakeEmpty() {
    GFXVertexBuffer* pBuffer = nullptr;
    EXPECT_TRUE(GFXVertexBuffer::CreateEmpty(pBuffer));
    aBuffers.push_back(pBuffer);
    return pBuffer;
  }

  // The bytes are copied out because the File and its stream end with this function.
  static Bytes Saved(GFXVertexBuffer& oBuffer) {
    File oFile;
    EXPECT_TRUE(oBuffer.Save(oFile));
    Buffer const& oData = oFile.GetStream();
    return Bytes(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
  }
  // A fresh File per call means that the load starts at the first byte given. An empty vector may
  // have a null data pointer, so AddData is skipped for it and the load sees an empty stream.
  static bool LoadInto(GFXVertexBuffer& oBuffer, Bytes const& aBytes) {
    File oFile;
    if (!aBytes.empty()) oFile.GetStream().AddData(static_cast<unsigned int>(aBytes.size()), aBytes.data());
    return oBuffer.Load(oFile);
  }
  // A first vertex of 0 and a count of 0 lock the whole buffer. GetLockedData at the vertex count
  // is then the address one past the last vertex, which ends the copied range. A failed lock gives
  // an empty vector, so comparing the result with non-empty bytes also catches that failure.
  static Bytes Vertices(GFXVertexBuffer& oBuffer) {
    if (!oBuffer.Lock(GFXVertexBuffer::kLockModeRead, 0, 0)) return {};
    Bytes aBytes(oBuffer.GetLockedData(0), oBuffer.GetLockedData(oBuffer.GetVertexCount()));
    oBuffer.Unlock();
    return aBytes;
  }
  // A record header: the current layout unless bOlder.
  static Bytes Header(bool bOlder, unsigned int iCount, unsigned char iSize, unsigned char iFormat) {
    Bytes aBytes;
    // Writes the low byte first: 0x08000000 becomes 00 00 00 08.
    auto Word = [&aBytes](unsigned int v) {
      for (int i = 0; i < 4; ++i) aBytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    // The older header is 6 bytes: count, size, format. The current one is 11: a word of ones, a
    // byte of 1, count, size, format. The word of ones stands where the older form has its count,
    // which is what tells the two apart.
    if (bOlder) {
      Word(iCount);
    } else {
      Word(0xFFFFFFFF);
      aBytes.push_back(1);
      Word(iCount);
    }
    // Size and format end both forms, so a test can find the size at the second byte from the end
    // without knowing which form it holds.
    aBytes.push_back(iSize);
    aBytes.push_back(iFormat);
    return aBytes;
  }

  // Holds one reference for each buffer made through the fixture, given back in TearDown.
  std::vector<GFXVertexBuffer*> aBuffers;
};

// Goes through the formats one by one: checks stride and offsets, fills three vertices, saves
// them, loads the record into an empty buffer and saves that again. Comparing both the vertices
// and the second record shows a change made on either side of the trip.
TEST_F(GFXVertexBufferTest, EveryLayoutPlacesItsComponentsAndItsRecordLoadsBackByteForByte) {
  // An offset of -1 means that the layout does not have the component.
  struct Layout {
    unsigned char iStride;
    // Position, normal, texture sets 0 to 2, colour, weights, matrix indices, tangent.
    std::vector<int> aOffsets;
  };
  // Entry n describes format n + 1. The offsets can be checked against the stride: format 14 ends
  // with its matrix indices at 56, and their 4 bytes bring it to 60.
  Layout const aLayouts[] = {
      {32, {0, 12, 24, -1, -1, -1, -1, -1, -1}}, {40, {0, 12, 24, -1, -1, -1, 32, 36, -1}},
      {4, {-1, -1, -1, -1, -1, 0, -1, -1, -1}},  {16, {-1, -1, -1, -1, -1, -1, -1, -1, 0}},
      {16, {0, -1, -1, -1, -1, 12, -1, -1, -1}}, {24, {0, -1, 16, -1, -1, 12, -1, -1, -1}},
      {8, {-1, -1, 0, -1, -1, -1, -1, -1, -1}},  {44, {0, 12, 28, 36, -1, 24, -1, -1, -1}},
      {40, {0, 12, 24, 32, -1, -1, -1, -1, -1}}, {48, {0, 12, 24, 32, -1, -1, 40, 44, -1}},
      {52, {0, 12, 28, 36, 44, 24, -1, -1, -1}}, {44, {0, 12, 28, -1, -1, 24, 36, 40, -1}},
      {52, {0, 12, 28, 36, -1, 24, 44, 48, -1}}, {60, {0, 12, 28, 36, 44, 24, 52, 56, -1}},
      {36, {0, 12, 28, -1, -1, 24, -1, -1, -1}}, {24, {12, -1, 0, -1, -1, 8, -1, -1, -1}},
      {32, {20, 8, 0, -1, -1, -1, -1, -1, -1}},  {36, {24, 12, 0, -1, -1, 8, -1, -1, -1}},
      {16, {4, -1, -1, -1, -1, 0, -1, -1, -1}},  {20, {0, -1, 12, -1, -1, -1, -1, -1, -1}},
      {20, {8, -1, 0, -1, -1, -1, -1, -1, -1}},
  };
  // Formats start at 1; 0 has no layout, and a record that names it is refused in a later test.
  for (unsigned char iFormat = 1; iFormat <= 21; ++iFormat) {
    Layout const& oLayout = aLayouts[iFormat - 1];
    GFXVertexBuffer* pBuffer = Make(iFormat, 3);
    EXPECT_EQ(pBuffer->GetVertexSize(), oLayout.iStride) << int(iFormat);
    // The order must follow that of the table's offsets, since the two vectors are compared as a
    // whole.
    std::vector<int> aOffsets = {pBuffer->GetPositionOffset(), pBuffer->GetNormalOffset(),
                                 pBuffer->GetTexCoordOffset(0), pBuffer->GetTexCoordOffset(1),
                                 pBuffer->GetTexCoordOffset(2), pBuffer->GetColorOffset(),
                                 pBuffer->GetWeightOffset(),    pBuffer->GetMatrixOffset(),
                                 pBuffer->GetTangentOffset()};
    EXPECT_EQ(aOffsets, oLayout.aOffsets) << int(iFormat);

    // Skinning weights kept below 4 slots so that the load's recount is visible.
    ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    // 37 is odd, so the pattern does not repeat within 256 bytes. The largest buffer here is 3 *
    // 60 = 180 bytes, so no two bytes of one buffer are equal and a misplaced byte shows. Adding
    // the format makes the pattern differ from one format to the next.
    for (unsigned int i = 0; i < pBuffer->GetBufferSize(); ++i) pBuffer->GetLockedData(0)[i] = (i * 37 + iFormat) & 0xFF;
    // This must follow the fill, which would otherwise leave arbitrary weights in the slots. Slots
    // 0 to 2 get 1 and slot 3 gets 0.
    if (pBuffer->HasSkinningInfos()) {
      for (unsigned int v = 0; v < 3; ++v) {
        for (unsigned char iSlot = 0; iSlot < 4; ++iSlot) pBuffer->SetSkinningWeight(v, iSlot, iSlot < 3 ? 1 : 0);
      }
    }
    pBuffer->Unlock();
    Bytes aRecord = Saved(*pBuffer);
    // 11 header bytes and then the vertices without padding: format 3 gives 11 + 3 * 4 = 23.
    EXPECT_EQ(aRecord.size(), 11u + 3u * oLayout.iStride);

    GFXVertexBuffer* pLoaded = MakeEmpty();
    ASSERT_TRUE(LoadInto(*pLoaded, aRecord)) << int(iFormat);
    EXPECT_EQ(pLoaded->GetVertexFormat(), iFormat);
    EXPECT_EQ(pLoaded->GetVertexCount(), 3u);
    EXPECT_EQ(pLoaded->GetUsableVertexCount(), 3u);
    EXPECT_EQ(Vertices(*pLoaded), Vertices(*pBuffer)) << int(iFormat);
    EXPECT_EQ(Saved(*pLoaded), aRecord) << int(iFormat);
    // The load counts the weight slots in use: slot 3 is 0 throughout, so skinned layouts give 3.
    // Layouts without weights report 4.
    EXPECT_EQ(pLoaded->GetSkinningMaxWeights(), pBuffer->HasSkinningInfos() ? 3 : 4) << int(iFormat);
  }
  // Checked once after the loop, so a warning from any of the 21 rounds fails the test.
  EXPECT_TRUE(gWarnings.empty());
}

// Vertex size 4 is treated differently in the two forms: an older record with it is read as
// colours, while a current one naming format 1 is refused, as the next test shows.
TEST_F(GFXVertexBufferTest, OlderRecordsTakeTheirCountFromTheFirstWordAndSize4MeansColours) {
  struct Case {
    Bytes aHeader;
    unsigned char iFormat;
  };
  // In the first case the format byte is 9, whose own stride is 40, yet the buffer must end up as
  // format 3.
  Case const aCases[] = {
      {Header(true, 2, 4, 9), 3},     // colour-only, whatever the format byte says
      {Header(true, 2, 32, 1), 1},    // the format byte counts for other sizes
      {Header(false, 2, 4, 3), 3},
  };
  for (Case const& oCase : aCases) {
    Bytes aRecord = oCase.aHeader;
    // The size is the last byte but one in either header form.
    unsigned int iSize = oCase.aHeader[oCase.aHeader.size() - 2];
    for (unsigned int i = 0; i < 2 * iSize; ++i) aRecord.push_back(static_cast<unsigned char>(i));
    GFXVertexBuffer* pBuffer = MakeEmpty();
    ASSERT_TRUE(LoadInto(*pBuffer, aRecord));
    EXPECT_EQ(pBuffer->GetVertexFormat(), oCase.iFormat);
    EXPECT_EQ(pBuffer->GetVertexCount(), 2u);
    // The vertices are the last 2 * iSize bytes of the record, whichever header precedes them.
    EXPECT_EQ(Vertices(*pBuffer), Bytes(aRecord.end() - 2 * iSize, aRecord.end()));
  }
}

// One buffer goes through all the refused records in turn, so a trace left by one of them would
// also show in the cases after it.
TEST_F(GFXVertexBufferTest, ARefusedRecordAnswersFalseAndLeavesTheBufferAsItWas) {
  struct Case {
    Bytes aRecord;
    char const* pWarning;
  };
  // 64 bytes, exactly two vertices at format 1's stride of 32.
  Bytes aTwoVertices(64, 0x11);
  auto With = [](Bytes a, Bytes const& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Three vertices of 32 need 96 bytes where 64 are held. 0x08000000 * 32 is 2^32, which is 0 in
  // 32-bit arithmetic and would pass a size check done there. The size is checked even when the
  // count is 0. Formats 0 and 200 have no layout; with a size of 0 they get past the size check
  // and fail at the lock.
  Case const aCases[] = {
      // A size below the stride would let the accessors read past each vertex.
      {With(Header(false, 2, 4, 1), aTwoVertices), "3:Vertex buffer record has a vertex size of 4 for format 1"},
      {With(Header(false, 2, 16, 1), aTwoVertices), "3:Vertex buffer record has a vertex size of 16 for format 1"},
      {With(Header(true, 2, 31, 1), aTwoVertices), "3:Vertex buffer record has a vertex size of 31 for format 1"},
      {With(Header(false, 0, 8, 1), {}), "3:Vertex buffer record has a vertex size of 8 for format 1"},
      // Counts whose bytes the stream does not hold, or that do not fit 32 bits, are not allocated.
      {With(Header(false, 3, 32, 1), aTwoVertices), "3:Vertex buffer record holds more vertices than its data"},
      {With(Header(false, 0x08000000, 32, 1), aTwoVertices), "3:Vertex buffer record holds more vertices than its data"},
      {Header(false, 0xFFFFFFF0u, 60, 14), "3:Vertex buffer record holds more vertices than its data"},
      {With(Header(false, 2, 0, 0), aTwoVertices), "3:Could not lock vertex buffer data while attempting to load it"},
      {With(Header(false, 2, 0, 200), aTwoVertices), "3:Could not lock vertex buffer data while attempting to load it"},
  };
  // The format differs from the one in each refused record, so a load that set the format before
  // refusing would be noticed. Two vertices of 16 bytes make the 32 that are filled.
  GFXVertexBuffer* pBuffer = Make(GFXVertexBuffer::kVertexFormatPC, 2);
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  std::memset(pBuffer->GetLockedData(0), 0x5A, 32);
  pBuffer->Unlock();
  Bytes const aBefore = Vertices(*pBuffer);
  for (Case const& oCase : aCases) {
    // Cleared for each case because the whole list is compared: a refusal must give exactly one
    // warning.
    gWarnings.clear();
    EXPECT_FALSE(LoadInto(*pBuffer, oCase.aRecord)) << oCase.pWarning;
    EXPECT_EQ(gWarnings, std::vector<std::string>{oCase.pWarning});
    EXPECT_EQ(pBuffer->GetVertexFormat(), GFXVertexBuffer::kVertexFormatPC);
    EXPECT_EQ(Vertices(*pBuffer), aBefore);
  }

  // A count of 0 loads an empty buffer without reading vertices; such a buffer cannot be saved.
  gWarnings.clear();
  // Unlike the refusals, this load replaces what the buffer held: both its count and its format
  // change.
  EXPECT_TRUE(LoadInto(*pBuffer, Header(false, 0, 32, 1)));
  EXPECT_EQ(pBuffer->GetVertexCount(), 0u);
  EXPECT_EQ(pBuffer->GetVertexFormat(), GFXVertexBuffer::kVertexFormatPNT);
  File oFile;
  // Saving has to lock first, and that fails before anything is written, so the file stays empty.
  // The lock's own warning comes first, then the one from Save.
  EXPECT_FALSE(pBuffer->Save(oFile));
  EXPECT_EQ(oFile.GetLength(), 0u);
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"1:Locking an empty vertex buffer",
                                                 "2:Could not lock vertex buffer data while attempting to save it"}));
}

// A record wider than its format keeps its stride: each vertex's components where the format puts
// them, the bytes after them carried along by every whole-buffer operation.
TEST_F(GFXVertexBufferTest, AWiderRecordKeepsItsStride) {
  // The size of 40 is the format's 32 bytes plus 8 more. This older header takes 6 bytes, which is
  // the offset used below to reach the vertices.
  Bytes aRecord = Header(true, 2, 40, GFXVertexBuffer::kVertexFormatPNT);
  for (unsigned int v = 0; v < 2; ++v) {
    // The first and last floats vary with the vertex: vertex 1 has position x = 2 and second
    // texture coordinate 9, so reading it at a stride of 32 instead of 40 would give other values.
    float const aFloats[8] = {1.0f + v, 2, 3, 4, 5, 6, 7, 8.0f + v};
    unsigned char const* p = reinterpret_cast<unsigned char const*>(aFloats);
    aRecord.insert(aRecord.end(), p, p + 32);
    // The trailing bytes are 0xA0 for vertex 0 and 0xA1 for vertex 1, so a mix-up between vertices
    // shows too.
    aRecord.insert(aRecord.end(), 8, static_cast<unsigned char>(0xA0 + v));
  }
  GFXVertexBuffer* pWide = MakeEmpty();
  ASSERT_TRUE(LoadInto(*pWide, aRecord));
  EXPECT_TRUE(gWarnings.empty());
  EXPECT_EQ(pWide->GetVertexSize(), 40);
  EXPECT_EQ(pWide->GetBufferSize(), 80u);
  EXPECT_EQ(pWide->GetTexCoordOffset(0), 24);
  ASSERT_TRUE(pWide->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(pWide->GetPosition(1)[0], 2.0f);
  EXPECT_EQ(pWide->GetTexCoord(1, 0)[1], 9.0f);
  pWide->Unlock();
  Bytes aSaved = Saved(*pWide);
  // The record came in with the older header and goes out with the current one, hence 6 bytes
  // skipped on one side and 11 on the other. The vertices must be the same, trailing bytes
  // included.
  EXPECT_EQ(Bytes(aSaved.begin() + 11, aSaved.end()), Bytes(aRecord.begin() + 6, aRecord.end()));

  // Copies between the wide buffer and one of the format's own stride take the components.
  GFXVertexBuffer* pNarrow = Make(GFXVertexBuffer::kVertexFormatPNT, 2);
  // Both buffers have the same format but strides of 40 and 32, so equal formats alone are not
  // enough for copying whole vertices in one block.
  ASSERT_TRUE(pNarrow->CopyRange(pWide, 0, 0, 2, nullptr));
  ASSERT_TRUE(pNarrow->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  EXPECT_EQ(pNarrow->GetPosition(1)[0], 2.0f);
  EXPECT_EQ(pNarrow->GetTexCoord(1, 0)[1], 9.0f);
  pNarrow->SetPosition(1, -1.0f, 0.0f, 0.0f);
  pNarrow->Unlock();
  // Copies vertex 1 back over vertex 1 after its position was changed in the narrow buffer.
  ASSERT_TRUE(pWide->CopyRange(pNarrow, 1, 1, 1, nullptr));
  Bytes aVertices = Vertices(*pWide);
  // Vertex 1 starts at 40 and its components end at 40 + 32 = 72, so the last 8 bytes are its
  // trailing ones.
  EXPECT_EQ(Bytes(aVertices.begin() + 72, aVertices.end()), Bytes(8, 0xA1)) << "the bytes after the layout stay";
  ASSERT_TRUE(pWide->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(pWide->GetPosition(1)[0], -1.0f);
  pWide->Unlock();

  // The reversed layout moves the components only.
  ASSERT_TRUE(pWide->ChangeVertexFormat(GFXVertexBuffer::kVertexFormatTNP));
  aVertices = Vertices(*pWide);
  std::vector<float> aFloats(8);
  std::memcpy(aFloats.data(), aVertices.data() + 40, 32);
  EXPECT_EQ(aFloats, (std::vector<float>{7, 9, 4, 5, 6, -1, 0, 0}));
  EXPECT_EQ(Bytes(aVertices.begin() + 32, aVertices.begin() + 40), Bytes(8, 0xA0));
  EXPECT_EQ(Bytes(aVertices.begin() + 72, aVertices.end()), Bytes(8, 0xA1));

  // A record refused for its size (below the stride, or wider by other than whole four-byte words,
  // which would leave the components unaligned) is passed over: the next one reads.
  for (unsigned short iSize : {16, 34}) {
    SCOPED_TRACE(iSize);
    Bytes aTwo = Header(false, 2, iSize, GFXVertexBuffer::kVertexFormatPNT);
    aTwo.insert(aTwo.end(), 2u * iSize, 0x11);
    aTwo.insert(aTwo.end(), aRecord.begin(), aRecord.end());
    File oFile;
    oFile.GetStream().AddData(static_cast<unsigned int>(aTwo.size()), aTwo.data());
    GFXVertexBuffer* pNext = MakeEmpty();
    // Both loads share one File. The refused load must still move past its header and vertices, 11
    // + 2 * 16 = 43 bytes for size 16, or the second would start in the middle of the first
    // record.
    EXPECT_FALSE(pNext->Load(oFile));
    ASSERT_TRUE(pNext->Load(oFile));
    EXPECT_EQ(pNext->GetVertexCount(), 2u);
    EXPECT_EQ(Vertices(*pNext), Bytes(aRecord.begin() + 6, aRecord.end()));
  }
}

// The layout used has a stride of 24 with the colour at byte 12, which gives the byte positions
// checked below.
TEST_F(GFXVertexBufferTest, LocksCoverTheirRangeAndColoursKeepTheirByteOrders) {
  GFXVertexBuffer* pBuffer = Make(GFXVertexBuffer::kVertexFormatPCT, 4);
  // A usable count above the vertex count is cut down to it: 10 becomes 4.
  pBuffer->SetUsableVertexCount(10);
  EXPECT_EQ(pBuffer->GetUsableVertexCount(), 4u);
  pBuffer->SetUsableVertexCount(2);
  EXPECT_EQ(pBuffer->GetUsableVertexCount(), 2u);

  EXPECT_FALSE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 3, 2)) << "past the end";
  // Starting at the end is refused even with a count of 0, because that count means the rest of
  // the buffer and here nothing is left.
  EXPECT_FALSE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 4, 0));
  // Locks vertices 1 to 3. Accessor indices count from the first locked vertex, so index 0 is
  // vertex 1, 24 bytes into the data. The usable count of 2 set above does not limit the lock.
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 1, 0));
  EXPECT_EQ(pBuffer->GetLockedData(0), pBuffer->GetVertexData() + 24);
  GFXColor const oColour(0x11223344u);
  // The two setters store the same value in opposite byte orders: 11 22 33 44 for RGBA and 44 33
  // 22 11 for ABGR.
  pBuffer->SetColorRGBA(0, oColour);
  pBuffer->SetColorABGR(1, oColour);
  // Starting from white shows which bytes the partial setters touch: SetColorRGB replaces the
  // first three, and SetColorA then replaces the fourth with the low byte of its colour, 0xAB.
  pBuffer->SetColorRGBA(2, GFXColor(0xFFFFFFFFu));
  pBuffer->SetColorRGB(2, oColour);
  pBuffer->SetColorA(2, GFXColor(0x000000ABu));
  pBuffer->SetPosition(0, 1.0f, 2.0f, 3.0f);
  pBuffer->SetTexCoord(2, 0, 0.25f, 0.75f);
  pBuffer->Unlock();

  Bytes aBytes = Vertices(*pBuffer);
  // Locked index 0 is vertex 1, so its colour lies at 24 + 12; the next two vertices follow at 48
  // + 12 and 72 + 12.
  EXPECT_EQ(Bytes(aBytes.begin() + 24 + 12, aBytes.begin() + 24 + 16), (Bytes{0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(Bytes(aBytes.begin() + 48 + 12, aBytes.begin() + 48 + 16), (Bytes{0x44, 0x33, 0x22, 0x11}));
  EXPECT_EQ(Bytes(aBytes.begin() + 72 + 12, aBytes.begin() + 72 + 16), (Bytes{0x11, 0x22, 0x33, 0xAB}));
  // An explicit count of 3 covers the same vertices as the 0 above did, so the indices still match
  // those used for writing.
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeRead, 1, 3));
  EXPECT_EQ(pBuffer->GetColorRGBA(0).GetValue(), 0x11223344u);
  EXPECT_EQ(pBuffer->GetColorABGR(1).GetValue(), 0x11223344u);
  EXPECT_EQ(pBuffer->GetPosition(0)[2], 3.0f);
  EXPECT_EQ(pBuffer->GetTexCoord(2, 0)[1], 0.75f);
  pBuffer->Unlock();

  gWarnings.clear();
  GFXVertexBuffer* pEmpty = MakeEmpty();
  EXPECT_FALSE(pEmpty->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(gWarnings, std::vector<std::string>{"1:Locking an empty vertex buffer"});
}

TEST_F(GFXVertexBufferTest, ResizeKeepsTheSharedVerticesAndAFailedOneChangesNothing) {
  // This layout has 8 bytes per vertex, so the two vertices fill 16.
  GFXVertexBuffer* pBuffer = Make(GFXVertexBuffer::kVertexFormatT, 2);
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  std::memset(pBuffer->GetLockedData(0), 0x7E, 16);
  pBuffer->Unlock();
  ASSERT_TRUE(pBuffer->Resize(3));
  // Growing from 2 to 3 vertices keeps the old 16 bytes and sets the 8 new ones to zero.
  Bytes aExpected(16, 0x7E);
  aExpected.resize(24, 0);
  EXPECT_EQ(Vertices(*pBuffer), aExpected);
  EXPECT_EQ(pBuffer->GetUsableVertexCount(), 3u);

  // The failure is switched on just around this call. The old vertices must survive it, so the new
  // memory has to be obtained before the old is given up.
  Memory::FailAllocations(1);
  EXPECT_FALSE(pBuffer->Resize(50));
  Memory::FailAllocations(0);
  EXPECT_EQ(Vertices(*pBuffer), aExpected);

  ASSERT_TRUE(pBuffer->Resize(1));
  EXPECT_EQ(Vertices(*pBuffer), Bytes(8, 0x7E));
  // Resizing to 0 counts as success and leaves no vertex data behind, as the null pointer below
  // shows.
  EXPECT_TRUE(pBuffer->Resize(0));
  EXPECT_EQ(pBuffer->GetVertexCount(), 0u);
  EXPECT_EQ(pBuffer->GetVertexData(), nullptr);
}

TEST_F(GFXVertexBufferTest, OnlyTheTwoReversedLayoutsCanBeReached) {
  GFXVertexBuffer* pBuffer = Make(GFXVertexBuffer::kVertexFormatPNT, 1);
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  pBuffer->SetPosition(0, 1, 2, 3);
  pBuffer->SetNormal(0, 4, 5, 6);
  pBuffer->SetTexCoord(0, 0, 7, 8);
  pBuffer->Unlock();
  // The target must be the reversal of the buffer's own layout, and this one has a colour where
  // the source has a normal. The change that follows still finds the original values, so the
  // refusal left them alone.
  EXPECT_FALSE(pBuffer->ChangeVertexFormat(GFXVertexBuffer::kVertexFormatTCP));
  ASSERT_TRUE(pBuffer->ChangeVertexFormat(GFXVertexBuffer::kVertexFormatTNP));
  EXPECT_EQ(pBuffer->GetVertexFormat(), GFXVertexBuffer::kVertexFormatTNP);
  Bytes aBytes = Vertices(*pBuffer);
  std::vector<float> aFloats(8);
  std::memcpy(aFloats.data(), aBytes.data(), 32);
  // Texture coordinates 7, 8 come first, then the normal 4, 5, 6 and the position 1, 2, 3; the
  // order within a component is kept.
  EXPECT_EQ(aFloats, (std::vector<float>{7, 8, 4, 5, 6, 1, 2, 3}));

  GFXVertexBuffer* pColoured = Make(GFXVertexBuffer::kVertexFormatPCT, 1);
  ASSERT_TRUE(pColoured->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  pColoured->SetPosition(0, 1, 2, 3);
  pColoured->SetColorRGBA(0, GFXColor(0x01020304u));
  pColoured->SetTexCoord(0, 0, 7, 8);
  pColoured->Unlock();
  ASSERT_TRUE(pColoured->ChangeVertexFormat(GFXVertexBuffer::kVertexFormatTCP));
  ASSERT_TRUE(pColoured->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(pColoured->GetTexCoord(0, 0)[0], 7.0f);
  EXPECT_EQ(pColoured->GetColorRGBA(0).GetValue(), 0x01020304u);
  EXPECT_EQ(pColoured->GetPosition(0)[2], 3.0f);
  pColoured->Unlock();
  // A buffer that holds no vertices has no layout to reverse.
  EXPECT_FALSE(MakeEmpty()->ChangeVertexFormat(GFXVertexBuffer::kVertexFormatTNP));
}

// A device that asks for reversed layouts gets the two it has from every record it loads; the
// colour-only layout needs none, and the others keep their own after a warning.
TEST_F(GFXVertexBufferTest, ADeviceAskingForReversedLayoutsGetsThemFromEveryLoad) {
  // The kernel must be initialised first, as the device comes from it. GetCaps gives read access,
  // so the cast is needed to switch the capability on for this test.
  ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
  const_cast<GFXDevice::Caps*>(oKernel.GetGraphicsDevice()->GetCaps())->Set(GFXDevice::Caps::kReversedVertexLayouts,
                                                                          true);
  struct Case {
    unsigned char iFormat, iLoadedFormat;
    std::vector<float> aVertex, aLoaded;
    bool bWarned;
  };
  // The vertices are written as floats, the colour word too: the 9 in the second case is moved as
  // four bytes like any other component.
  Case const aCases[] = {
      {GFXVertexBuffer::kVertexFormatPNT, GFXVertexBuffer::kVertexFormatTNP, {1, 2, 3, 4, 5, 6, 7, 8}, {7, 8, 4, 5, 6, 1, 2, 3}, false},
      {GFXVertexBuffer::kVertexFormatPCT, GFXVertexBuffer::kVertexFormatTCP, {1, 2, 3, 9, 7, 8}, {7, 8, 9, 1, 2, 3}, false},
      {GFXVertexBuffer::kVertexFormatColor, GFXVertexBuffer::kVertexFormatColor, {9}, {9}, false},
      {GFXVertexBuffer::kVertexFormatPT, GFXVertexBuffer::kVertexFormatPT, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, true},
  };
  for (Case const& oCase : aCases) {
    gWarnings.clear();
    // The vertex size follows from the number of floats: 8 give 32 bytes, 6 give 24.
    Bytes aRecord = Header(false, 1, static_cast<unsigned char>(4 * oCase.aVertex.size()), oCase.iFormat);
    aRecord.resize(aRecord.size() + 4 * oCase.aVertex.size());
    // 11 is the length of the current header.
    std::memcpy(aRecord.data() + 11, oCase.aVertex.data(), 4 * oCase.aVertex.size());
    GFXVertexBuffer* pBuffer = MakeEmpty();
    ASSERT_TRUE(LoadInto(*pBuffer, aRecord)) << int(oCase.iFormat);
    EXPECT_EQ(pBuffer->GetVertexFormat(), oCase.iLoadedFormat);
    Bytes aBytes = Vertices(*pBuffer);
    std::vector<float> aFloats(aBytes.size() / 4);
    std::memcpy(aFloats.data(), aBytes.data(), aBytes.size());
    EXPECT_EQ(aFloats, oCase.aLoaded) << int(oCase.iFormat);
    EXPECT_EQ(gWarnings, oCase.bWarned ? std::vector<std::string>{"3:Could not find suitable reversed vertex format"}
                                       : std::vector<std::string>{})
        << int(oCase.iFormat);
  }
}

TEST_F(GFXVertexBufferTest, SkinningWeightsAreSortedLargestFirstAndCounted) {
  struct Case {
    Bytes aWeights, aIndices, aSortedWeights, aSortedIndices;
  };
  // A matrix index moves with its weight: 200 takes index 2 along to slot 0. In the second case 50
  // brings its 8 to the front, and the slots left without weight end with indices 0, 0 and 10. The
  // third case keeps even the indices of its unused slots, because a vertex already in order is
  // not rewritten.
  Case const aCases[] = {
      {{10, 200, 0, 45}, {1, 2, 3, 4}, {200, 45, 10, 0}, {2, 4, 1, 3}},
      {{0, 50, 0, 0}, {7, 8, 9, 10}, {50, 0, 0, 0}, {8, 0, 0, 10}},
      {{200, 10, 0, 0}, {5, 6, 7, 8}, {200, 10, 0, 0}, {5, 6, 7, 8}},  // in order: left as it was
  };
  GFXVertexBuffer* pBuffer = Make(GFXVertexBuffer::kVertexFormatPNTS, 3);
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int v = 0; v < 3; ++v) {
    for (unsigned char s = 0; s < 4; ++s) {
      pBuffer->SetSkinningWeight(v, s, aCases[v].aWeights[s]);
      pBuffer->SetSkinningMatrixIndex(v, s, aCases[v].aIndices[s]);
    }
  }
  pBuffer->Unlock();
  gMessages.clear();
  pBuffer->OptimizeSkinningData();
  EXPECT_EQ(gMessages, (std::vector<std::string>{"2:Optimizing skinning data...", "2:Done (3)."}));
  // The largest number of slots used by one vertex: the first uses three, the others one and two.
  EXPECT_EQ(pBuffer->GetSkinningMaxWeights(), 3);
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  for (unsigned int v = 0; v < 3; ++v) {
    Bytes aWeights, aIndices;
    for (unsigned char s = 0; s < 4; ++s) {
      aWeights.push_back(pBuffer->GetSkinningWeight(v, s));
      aIndices.push_back(pBuffer->GetSkinningMatrixIndex(v, s));
    }
    EXPECT_EQ(aWeights, aCases[v].aSortedWeights) << v;
    EXPECT_EQ(aIndices, aCases[v].aSortedIndices) << v;
  }
  pBuffer->Unlock();

  GFXVertexBuffer* pOne = Make(GFXVertexBuffer::kVertexFormatPNTS, 1);
  ASSERT_TRUE(pOne->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  // One weight in slot 2 counts as 3, because the result is the last used slot plus one and not
  // the number of weights. The remaining slots are relied on to be zero in a new buffer.
  pOne->SetSkinningWeight(0, 2, 5);
  pOne->Unlock();
  pOne->CalculateSkinningMaxWeights();
  EXPECT_EQ(pOne->GetSkinningMaxWeights(), 3);
}

TEST_F(GFXVertexBufferTest, EachNumberedSkinningAccessorReachesItsOwnSlot) {
  using B = GFXVertexBuffer;
  // Member function pointers let one loop run the four accessors of a slot against the accessors
  // that take the slot as an argument.
  struct Case {
    unsigned char iSlot;
    void (B::*pSetWeight)(unsigned int, unsigned char);
    unsigned char (B::*pGetWeight)(unsigned int) const;
    void (B::*pSetIndex)(unsigned int, unsigned char);
    unsigned char (B::*pGetIndex)(unsigned int) const;
  };
  Case const aCases[] = {
      {0, &B::SetSkinningWeight0, &B::GetSkinningWeight0, &B::SetSkinningMatrixIndex0, &B::GetSkinningMatrixIndex0},
      {1, &B::SetSkinningWeight1, &B::GetSkinningWeight1, &B::SetSkinningMatrixIndex1, &B::GetSkinningMatrixIndex1},
      {2, &B::SetSkinningWeight2, &B::GetSkinningWeight2, &B::SetSkinningMatrixIndex2, &B::GetSkinningMatrixIndex2},
      {3, &B::SetSkinningWeight3, &B::GetSkinningWeight3, &B::SetSkinningMatrixIndex3, &B::GetSkinningMatrixIndex3},
  };
  GFXVertexBuffer* pBuffer = Make(GFXVertexBuffer::kVertexFormatPNTS, 2);
  // Writes go to vertex 1 rather than 0, so an accessor that ignored the stride would be caught.
  // Weights are 10 to 13 and indices 20 to 23, which tells both slot and kind apart.
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (Case const& oCase : aCases) {
    (pBuffer->*oCase.pSetWeight)(1, static_cast<unsigned char>(10 + oCase.iSlot));
    (pBuffer->*oCase.pSetIndex)(1, static_cast<unsigned char>(20 + oCase.iSlot));
  }
  // A second loop, after all slots are set, so that a setter overwriting another slot is noticed
  // as well.
  for (Case const& oCase : aCases) {
    EXPECT_EQ(pBuffer->GetSkinningWeight(1, oCase.iSlot), 10 + oCase.iSlot) << int(oCase.iSlot);
    EXPECT_EQ((pBuffer->*oCase.pGetWeight)(1), 10 + oCase.iSlot) << int(oCase.iSlot);
    EXPECT_EQ(pBuffer->GetSkinningMatrixIndex(1, oCase.iSlot), 20 + oCase.iSlot) << int(oCase.iSlot);
    EXPECT_EQ((pBuffer->*oCase.pGetIndex)(1), 20 + oCase.iSlot) << int(oCase.iSlot);
    EXPECT_EQ((pBuffer->*oCase.pGetWeight)(0), 0) << "the vertex before is untouched";
  }
  pBuffer->Unlock();
}

TEST_F(GFXVertexBufferTest, FixedPointValuesComeBackWithinOneStepAndLeaveBytesAlone) {
  GFXVertexBuffer* pBuffer = Make(GFXVertexBuffer::kVertexFormatPNTS, 2);
  // Read in overlapping groups: the first three are the position, the next three the normal and
  // the last two the texture coordinates, the same order as in the vertex.
  float const aValues[] = {1.5f, -2.25f, 3.1415926f, 0.3333333f, -0.0001f, 1000.001f, 0.5f, -7.77f};
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int v = 0; v < 2; ++v) {
    pBuffer->SetPosition(v, aValues);
    pBuffer->SetNormal(v, aValues + 3);
    pBuffer->SetTexCoord(v, 0, aValues + 6);
    for (unsigned char s = 0; s < 4; ++s) {
      pBuffer->SetSkinningWeight(v, s, static_cast<unsigned char>(200 + s));
      pBuffer->SetSkinningMatrixIndex(v, s, static_cast<unsigned char>(9 + s));
    }
  }
  // Values no 16.16 word holds end at the word's limits, and a NaN at 0.
  pBuffer->SetPosition(1, 1e9f, -1e9f, NAN);
  pBuffer->Unlock();
  // Bytes 32 to 39 of vertex 0, its four weights and four matrix indices. They are not floats, so
  // both conversions must skip them.
  auto SkinningBytes = [&]() {
    Bytes aAll = Vertices(*pBuffer);
    return Bytes(aAll.begin() + 32, aAll.begin() + 40);
  };
  Bytes const aSkinning = SkinningBytes();

  pBuffer->SetUseFixedPointValues(true);
  EXPECT_TRUE(pBuffer->UseFixedPointValues());
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  // A fixed value is the float times 65536: 1.5 gives 98304 and -2.25 gives -147456. 1e9 is far
  // beyond the range and stops at the largest 32-bit value.
  EXPECT_EQ(pBuffer->GetPositionFixed(0)[0].GetFixedValue(), 98304);
  EXPECT_EQ(pBuffer->GetPositionFixed(0)[1].GetFixedValue(), -147456);
  EXPECT_EQ(pBuffer->GetPositionFixed(1)[0].GetFixedValue(), 2147483647);
  EXPECT_EQ(pBuffer->GetPositionFixed(1)[1].GetFixedValue(), -2147483647 - 1);
  EXPECT_EQ(pBuffer->GetPositionFixed(1)[2].GetFixedValue(), 0);
  pBuffer->Unlock();
  EXPECT_EQ(SkinningBytes(), aSkinning);

  pBuffer->SetUseFixedPointValues(false);
  EXPECT_FALSE(pBuffer->UseFixedPointValues());
  // Vertex 1 is left out because its clamped position cannot come back.
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeRead, 0, 1));
  float const* pFloats = pBuffer->GetPosition(0);
  // Position, normal and texture coordinates fill the first 32 bytes without gaps, so eight floats
  // can be read from the position's address. The tolerance of 1/65536 is one fixed-point step.
  for (unsigned int w = 0; w < 8; ++w) EXPECT_NEAR(pFloats[w], aValues[w], 1.0f / 65536.0f) << w;
  pBuffer->Unlock();
  EXPECT_EQ(SkinningBytes(), aSkinning);

  // The colour word of format 6 stays as it is.
  GFXVertexBuffer* pColoured = Make(GFXVertexBuffer::kVertexFormatPCT, 1);
  ASSERT_TRUE(pColoured->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  // 0x3F800000 is the bit pattern of the float 1.0, so a conversion that took the colour for a
  // float would change it to 65536.
  pColoured->SetColorABGR(0, GFXColor(0x3F800000u));
  pColoured->Unlock();
  pColoured->SetUseFixedPointValues(true);
  ASSERT_TRUE(pColoured->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(pColoured->GetColorABGR(0).GetValue(), 0x3F800000u);
  pColoured->Unlock();
}

TEST_F(GFXVertexBufferTest, RangesCopyAcrossLayoutsWithTheirPlacement) {
  GFXVertexBuffer* pSource = Make(GFXVertexBuffer::kVertexFormatPCT, 2);
  ASSERT_TRUE(pSource->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  for (unsigned int v = 0; v < 2; ++v) {
    pSource->SetPosition(v, 1.0f + v, 2.0f, 3.0f);
    pSource->SetColorRGBA(v, GFXColor(0x10203040u));
    pSource->SetTexCoord(v, 0, 0.5f, 0.25f * v);
  }
  pSource->Unlock();

  GFXVertexBuffer* pTarget = Make(GFXVertexBuffer::kVertexFormatPNT, 3);
  ASSERT_TRUE(pTarget->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  // The source has no normals; these values show whether the copy leaves the target's own alone.
  for (unsigned int v = 0; v < 3; ++v) pTarget->SetNormal(v, 0.0f, 0.0f, 9.0f);
  pTarget->Unlock();
  Matrix44 oPlacement;
  oPlacement.CreateTranslation(10.0f, 0.0f, 0.0f);
  // Source vertices 0 and 1 go to target vertices 1 and 2, and the placement adds 10 to x: 1
  // becomes 11 and 2 becomes 12. Target vertex 0 lies outside the range and keeps its zeros.
  ASSERT_TRUE(pTarget->CopyRange(pSource, 0, 1, 2, &oPlacement));
  EXPECT_FALSE(pTarget->CopyRange(pSource, 1, 2, 2, nullptr)) << "past the source's end";
  EXPECT_FALSE(pTarget->CopyRange(nullptr, 0, 0, 1, nullptr));
  ASSERT_TRUE(pTarget->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(pTarget->GetPosition(0)[0], 0.0f);
  EXPECT_EQ(pTarget->GetPosition(1)[0], 11.0f);
  EXPECT_EQ(pTarget->GetPosition(2)[0], 12.0f);
  EXPECT_EQ(pTarget->GetNormal(2)[2], 9.0f) << "a component only the target has keeps its value";
  EXPECT_EQ(pTarget->GetTexCoord(2, 0)[1], 0.25f);
  pTarget->Unlock();

  // Skinning bytes cross layouts that both have them; normals take the placement's turn and scale but
  // not its offset, and keep the length it gives them.
  GFXVertexBuffer* pSkinned = Make(GFXVertexBuffer::kVertexFormatPNTS, 1);
  ASSERT_TRUE(pSkinned->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  pSkinned->SetPosition(0, 1.0f, 0.0f, 0.0f);
  pSkinned->SetNormal(0, 1.0f, 0.0f, 0.0f);
  for (unsigned char s = 0; s < 4; ++s) {
    pSkinned->SetSkinningWeight(0, s, static_cast<unsigned char>(10 * (s + 1)));
    pSkinned->SetSkinningMatrixIndex(0, s, static_cast<unsigned char>(s + 1));
  }
  pSkinned->Unlock();
  GFXVertexBuffer* pWide = Make(GFXVertexBuffer::kVertexFormatPNT2S, 1);
  Matrix44 oScaleAndMove;
  // The fourth value of the first row is the offset in x. The position x = 1 becomes 1 * 2 + 5 =
  // 7, while the normal becomes 2, neither moved by 5 nor brought back to length 1.
  oScaleAndMove.Set(2, 0, 0, 5, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
  ASSERT_TRUE(pWide->CopyRange(pSkinned, 0, 0, 1, &oScaleAndMove));
  ASSERT_TRUE(pWide->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_TRUE(Vector3(pWide->GetPosition(0)) == Vector3(7, 0, 0));
  EXPECT_TRUE(Vector3(pWide->GetNormal(0)) == Vector3(2, 0, 0));
  for (unsigned char s = 0; s < 4; ++s) {
    EXPECT_EQ(pWide->GetSkinningWeight(0, s), 10 * (s + 1)) << int(s);
    EXPECT_EQ(pWide->GetSkinningMatrixIndex(0, s), s + 1) << int(s);
  }
  pWide->Unlock();

  // Equal layouts copy whole vertices.
  GFXVertexBuffer* pCopy = Make(GFXVertexBuffer::kVertexFormatPCT, 2);
  ASSERT_TRUE(pCopy->CopyRange(pSource, 0, 0, 2, nullptr));
  EXPECT_EQ(Vertices(*pCopy), Vertices(*pSource));
}

TEST_F(GFXVertexBufferTest, FlipsColourAnalysisAndComparisons) {
  // Vertex 1 lies within the position tolerance of vertex 0, vertex 2 outside the normal one.
  GFXVertexBuffer* pBuffer = Make(GFXVertexBuffer::kVertexFormatPNT, 4);
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
  pBuffer->SetPosition(1, 0.00005f, 0.0f, 0.0f);
  pBuffer->SetNormal(2, 0.0f, 0.002f, 0.0f);
  pBuffer->SetTexCoord(3, 0, 0.25f, 0.125f);
  pBuffer->Unlock();
  // The second argument flips the second coordinate, replacing v by 1 - v: 0.125 becomes 0.875 and
  // an untouched 0 becomes 1. The first coordinate stays.
  pBuffer->FlipTexCoords(false, true);
  ASSERT_TRUE(pBuffer->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(pBuffer->GetTexCoord(3, 0)[0], 0.25f);
  EXPECT_EQ(pBuffer->GetTexCoord(3, 0)[1], 0.875f);
  EXPECT_EQ(pBuffer->GetTexCoord(0, 0)[1], 1.0f);
  // The x difference of 0.00005 is accepted, the normal difference of 0.002 is not, and vertex 3
  // fails on its texture coordinates. Compare is called while the buffer is locked.
  EXPECT_TRUE(pBuffer->Compare(0, 1));
  EXPECT_FALSE(pBuffer->Compare(0, 2));
  EXPECT_FALSE(pBuffer->Compare(0, 3));
  pBuffer->Unlock();

  // For these layouts even a vertex compared with itself gives false, so a false result does not
  // prove that two vertices differ.
  for (unsigned char iFormat : {GFXVertexBuffer::kVertexFormatTangent, GFXVertexBuffer::kVertexFormatPNCT2}) {
    GFXVertexBuffer* pOther = Make(iFormat, 1);
    ASSERT_TRUE(pOther->Lock(GFXVertexBuffer::kLockModeRead, 0, 0));
    EXPECT_FALSE(pOther->Compare(0, 0)) << int(iFormat);
    pOther->Unlock();
  }

  struct Case {
    unsigned int iFirst, iSecond;
    bool bColor, bAlpha;
  };
  // Colour is reported when a red, green or blue byte is not 0, alpha when an alpha byte is not
  // 0xFF. Opaque black in both vertices therefore reports neither, and an alpha of 0xFE in just
  // one of them is enough.
  Case const aCases[] = {
      {0x000000FFu, 0x000000FFu, false, false},
      {0x000100FFu, 0x000000FFu, true, false},
      {0x000000FFu, 0x000000FEu, false, true},
      {0x01000000u, 0x000000FFu, true, true},
  };
  GFXVertexBuffer* pColours = Make(GFXVertexBuffer::kVertexFormatColor, 2);
  for (Case const& oCase : aCases) {
    ASSERT_TRUE(pColours->Lock(GFXVertexBuffer::kLockModeWrite, 0, 0));
    pColours->SetColorRGBA(0, GFXColor(oCase.iFirst));
    pColours->SetColorRGBA(1, GFXColor(oCase.iSecond));
    pColours->Unlock();
    // Both flags start as true, so the cases expecting false fail if the analysis leaves an output
    // unwritten.
    bool bColor = true, bAlpha = true;
    pColours->AnalyzeColorValues(bColor, bAlpha);
    EXPECT_EQ(bColor, oCase.bColor) << std::hex << oCase.iFirst;
    EXPECT_EQ(bAlpha, oCase.bAlpha) << std::hex << oCase.iFirst;
  }
  bool bColor = true, bAlpha = true;
  // The buffer here has no colour component; both outputs must still be set, to false.
  pBuffer->AnalyzeColorValues(bColor, bAlpha);
  EXPECT_FALSE(bColor || bAlpha) << "no colours";
}

}  // namespace
}  // namespace Veldra::EngineCore
