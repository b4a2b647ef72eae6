// The index buffer without a device: its record in both sizes and the older layout, refused records,
// the index range of static buffers, narrowing to 16 bits and ranges copied between sizes.

#include "LowLevel/Graphics/GFXIndexBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Kernel/KernelFixture.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {
namespace {

using Bytes = std::vector<unsigned char>;
using Indices = std::vector<unsigned int>;
using KernelTesting::gWarnings;

// Drives index buffers through Lock, SetIndex and Unlock and compares what comes back as plain
// lists of unsigned ints, whatever size they are stored in. Make and MakeEmpty hand out buffers
// that the fixture owns through aBuffers, so a test does not release them itself. Saved and
// LoadInto pass records through the stream of a File, while Word and Joined build records by hand.
// Some tests compare the exact contents of gWarnings, so they clear it before the step whose
// warnings count.
class GFXIndexBufferTest : public KernelTesting::KernelTest {
protected:
  void TearDown() override {
    // The buffers go before the base class's TearDown, while what that fixture set up is still in
    // place.
    for (GFXIndexBuffer* pBuffer : aBuffers) pBuffer->Release();
    KernelTest::TearDown();
  }

  GFXIndexBuffer* Make(unsigned char iSize, Indices const& aIndices,
                       GFXIndexBuffer::Usage eUsage = GFXIndexBuffer::kUsageStatic) {
    GFXIndexBuffer* pBuffer = nullptr;
    EXPECT_TRUE(GFXIndexBuffer::Create(iSize, eUsage, static_cast<unsigned int>(aIndices.size()), pBuffer));
    aBuffers.push_back(pBuffer);
    // An empty list skips the lock, because locking an empty buffer adds a warning that a test
    // comparing gWarnings would then see.
    if (!aIndices.empty() && pBuffer->Lock(GFXIndexBuffer::kLockModeWrite, 0, 0)) {
      for (unsigned int i = 0; i < aIndices.size(); ++i) pBuffer->SetIndex(i, aIndices[i]);
      pBuffer->Unlock();
    }
    return pBuffer;
  }
  GFXIndexBuffer* MakeEmpty() {
    GFXIndexBuffer* pBuffer = nullptr;
    EXPECT_TRUE(GFXIndexBuffer::CreateEmpty(pBuffer));
    aBuffers.push_back(pBuffer);
    return pBuffer;
  }

  static Indices IndicesOf(GFXIndexBuffer& oBuffer) {
    Indices aIndices;
    // A refused lock gives an empty list, so a comparison with expected indices fails instead of
    // reading unlocked data.
    if (!oBuffer.Lock(GFXIndexBuffer::kLockModeRead, 0, 0)) return aIndices;
    for (unsigned int i = 0; i < oBuffer.GetIndexCount(); ++i) aIndices.push_back(oBuffer.GetIndex(i));
    oBuffer.Unlock();
    return aIndices;
  }
  static Bytes Saved(GFXIndexBuffer& oBuffer) {
    File oFile;
    EXPECT_TRUE(oBuffer.Save(oFile));
    Buffer const& oData = oFile.GetStream();
    // The bytes are copied out because the stream they lie in ends with oFile.
    return Bytes(oData.GetDataAt(0), oData.GetDataAt(0) + oData.GetDataSize());
  }
  static bool LoadInto(GFXIndexBuffer& oBuffer, Bytes const& aBytes) {
    File oFile;
    if (!aBytes.empty()) oFile.GetStream().AddData(static_cast<unsigned int>(aBytes.size()), aBytes.data());
    return oBuffer.Load(oFile);
  }
  // Lowest byte first: Word(0x40000000) gives 00 00 00 40.
  static Bytes Word(unsigned int v) {
    return {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v >> 16),
            static_cast<unsigned char>(v >> 24)};
  }
  static Bytes Joined(std::vector<Bytes> const& aParts) {
    Bytes aBytes;
    for (Bytes const& a : aParts) aBytes.insert(aBytes.end(), a.begin(), a.end());
    return aBytes;
  }

  std::vector<GFXIndexBuffer*> aBuffers;
};

TEST_F(GFXIndexBufferTest, BothSizesAndTheOlderLayoutLoadBackByteForByte) {
  for (unsigned char iSize : {2, 4}) {
    GFXIndexBuffer* pBuffer = Make(iSize, {5, 9, 2, 0xFFFF});
    Bytes aRecord = Saved(*pBuffer);
    // Four bytes of 0xFFFFFFFF, one byte of 1, four of count and one of index size make 10; the
    // four indices add 8 or 16, so the record has 18 or 26 bytes.
    ASSERT_EQ(aRecord.size(), 10u + 4u * iSize);
    EXPECT_EQ(Bytes(aRecord.begin(), aRecord.begin() + 10), Joined({Word(0xFFFFFFFF), {1}, Word(4), {iSize}}));
    GFXIndexBuffer* pLoaded = MakeEmpty();
    ASSERT_TRUE(LoadInto(*pLoaded, aRecord));
    EXPECT_EQ(pLoaded->GetIndexSize(), iSize);
    EXPECT_EQ(pLoaded->GetUsableIndexCount(), 4u);
    EXPECT_EQ(IndicesOf(*pLoaded), (Indices{5, 9, 2, 0xFFFF}));
    EXPECT_EQ(Saved(*pLoaded), aRecord);
  }
  GFXIndexBuffer* pOlder = MakeEmpty();
  // The older layout starts straight with the count, then the size and the data. Each pair of
  // bytes is one index, low byte first, so 7, 0 is 7.
  ASSERT_TRUE(LoadInto(*pOlder, Joined({Word(3), {2}, {7, 0, 8, 0, 9, 0}})));
  EXPECT_EQ(IndicesOf(*pOlder), (Indices{7, 8, 9}));
  EXPECT_EQ(pOlder->GetIndexMin(), 7u);
  EXPECT_EQ(pOlder->GetIndexMax(), 9u);
}

TEST_F(GFXIndexBufferTest, ARefusedRecordAnswersFalseAndLeavesTheBufferAsItWas) {
  struct Case {
    Bytes aRecord;
    char const* pWarning;
  };
  // Sixteen bytes hold four indices of up to 4 bytes, so the first cases are refused for their
  // size and not for missing data. Five indices of 4 bytes need 20. A count of 0x40000000 times 4
  // is 2^32, which would wrap to 0 in 32 bits and look as if it fitted.
  Bytes const aData(16, 0x22);
  Case const aCases[] = {
      // GetIndex and SetIndex know 2 and 4 bytes only.
      {Joined({Word(0xFFFFFFFF), {1}, Word(4), {1}, aData}), "3:Index buffer record has an index size of 1"},
      {Joined({Word(0xFFFFFFFF), {1}, Word(4), {3}, aData}), "3:Index buffer record has an index size of 3"},
      {Joined({Word(4), {0}, aData}), "3:Could not lock index buffer data while attempting to load it"},
      {Joined({Word(0xFFFFFFFF), {1}, Word(0), {0}}), "3:Index buffer record has an index size of 0"},
      // Counts whose bytes the stream does not hold, or that do not fit 32 bits, are not allocated.
      {Joined({Word(0xFFFFFFFF), {1}, Word(5), {4}, aData}), "3:Index buffer record holds more indices than its data"},
      {Joined({Word(0xFFFFFFFF), {1}, Word(0x40000000), {4}, aData}),
       "3:Index buffer record holds more indices than its data"},
      {Joined({Word(0xC0000000), {2}, aData}), "3:Index buffer record holds more indices than its data"},
  };
  // One buffer serves all cases, so damage done by one refused record would also show in the cases
  // after it.
  GFXIndexBuffer* pBuffer = Make(2, {1, 2, 3});
  for (Case const& oCase : aCases) {
    gWarnings.clear();
    EXPECT_FALSE(LoadInto(*pBuffer, oCase.aRecord)) << oCase.pWarning;
    EXPECT_EQ(gWarnings, std::vector<std::string>{oCase.pWarning});
    EXPECT_EQ(pBuffer->GetIndexSize(), 2);
    EXPECT_EQ(IndicesOf(*pBuffer), (Indices{1, 2, 3}));
  }

  // A count of 0 loads an empty buffer; such a buffer cannot be saved.
  gWarnings.clear();
  EXPECT_TRUE(LoadInto(*pBuffer, Joined({Word(0xFFFFFFFF), {1}, Word(0), {4}})));
  EXPECT_EQ(pBuffer->GetIndexCount(), 0u);
  File oFile;
  // Save has to lock the data first, so the lock's own warning comes before the one from Save.
  EXPECT_FALSE(pBuffer->Save(oFile));
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"1:Locking an empty index buffer",
                                                 "3:Could not lock index buffer data while attempting to save it"}));
}

TEST_F(GFXIndexBufferTest, StaticBuffersTrackTheirRangeOverEveryIndex) {
  GFXIndexBuffer* pStatic = Make(2, {5, 9, 2});
  EXPECT_EQ(pStatic->GetIndexMin(), 2u);
  EXPECT_EQ(pStatic->GetIndexMax(), 9u);
  // A write to part of the buffer recomputes over all of it; a read changes nothing.
  ASSERT_TRUE(pStatic->Lock(GFXIndexBuffer::kLockModeWrite, 2, 1));
  // Indices count from the start of the locked range, so 0 here is position 2 of the buffer, and
  // 40 replaces the 2.
  pStatic->SetIndex(0, 40);
  pStatic->Unlock();
  // The minimum rises to 5 because the 2 is gone; merging 40 into the old range would have left it
  // at 2.
  EXPECT_EQ(pStatic->GetIndexMin(), 5u);
  EXPECT_EQ(pStatic->GetIndexMax(), 40u);
  pStatic->SetUsableIndexCount(7);
  EXPECT_EQ(pStatic->GetUsableIndexCount(), 3u);

  GFXIndexBuffer* pDynamic = Make(4, {5, 9, 2}, GFXIndexBuffer::kUsageDynamic);
  // A dynamic buffer answers with the widest possible range instead of the 2 to 9 it holds.
  EXPECT_EQ(pDynamic->GetIndexMin(), 0u);
  EXPECT_EQ(pDynamic->GetIndexMax(), 0xFFFFFFFFu);

  // A growth that finds no memory answers false and keeps every index.
  Memory::FailAllocations(1);
  EXPECT_FALSE(pStatic->Resize(50));
  // Switched off again before the Resize below, which has to find memory.
  Memory::FailAllocations(0);
  EXPECT_EQ(IndicesOf(*pStatic), (Indices{5, 9, 40}));
  ASSERT_TRUE(pStatic->Resize(5));
  EXPECT_EQ(IndicesOf(*pStatic), (Indices{5, 9, 40, 0, 0}));
  // The added indices are zeros and count in the range, so growing moves the minimum from 5 to 0.
  EXPECT_EQ(pStatic->GetIndexMin(), 0u);
  ASSERT_TRUE(pStatic->Lock(GFXIndexBuffer::kLockModeReadWrite, 0, 0));
  pStatic->Swap(0, 2);
  pStatic->Unlock();
  EXPECT_EQ(IndicesOf(*pStatic), (Indices{40, 9, 5, 0, 0}));

  // Sizes other than 2 and 4 hold bytes no accessor reads or writes.
  GFXIndexBuffer* pBytes = Make(1, {7, 7});
  EXPECT_EQ(IndicesOf(*pBytes), (Indices{0xFFFFFFFF, 0xFFFFFFFF}));
}

TEST_F(GFXIndexBufferTest, IndicesNarrowTo16BitsOnlyWhenEveryOneFits) {
  // 0xFFFF is the largest value 16 bits can hold; the next buffer has 0x10000, one more, and that
  // single index keeps all three at 4 bytes.
  GFXIndexBuffer* pFits = Make(4, {0, 0xFFFF, 17});
  pFits->Optimize();
  EXPECT_EQ(pFits->GetIndexSize(), 2);
  EXPECT_EQ(IndicesOf(*pFits), (Indices{0, 0xFFFF, 17}));
  EXPECT_EQ(pFits->GetIndexMax(), 0xFFFFu);

  GFXIndexBuffer* pTooLarge = Make(4, {0, 0x10000, 17});
  pTooLarge->Optimize();
  EXPECT_EQ(pTooLarge->GetIndexSize(), 4);
  EXPECT_EQ(IndicesOf(*pTooLarge), (Indices{0, 0x10000, 17}));

  GFXIndexBuffer* pShort = Make(2, {3});
  pShort->Optimize();
  EXPECT_EQ(pShort->GetIndexSize(), 2);
  EXPECT_EQ(IndicesOf(*pShort), (Indices{3}));
}

TEST_F(GFXIndexBufferTest, RangesCopyBetweenSizesWithAnOffset) {
  GFXIndexBuffer* pSource = Make(4, {1, 2, 70000});
  GFXIndexBuffer* pTarget = Make(2, {9, 9, 9, 9});
  ASSERT_TRUE(pTarget->CopyRange(pSource, 0, 1, 2, nullptr));
  EXPECT_EQ(IndicesOf(*pTarget), (Indices{9, 1, 2, 9}));
  unsigned int iOffset = 100;
  ASSERT_TRUE(pTarget->CopyRange(pSource, 0, 0, 3, &iOffset));
  // The offset is added before narrowing: 70100 does not fit 16 bits, and its low half, 4564, is
  // what stays.
  EXPECT_EQ(IndicesOf(*pTarget), (Indices{101, 102, (70000 + 100) & 0xFFFF, 9}));
  // Three indices from position 1 would need source position 3, but the last one is 2.
  EXPECT_FALSE(pTarget->CopyRange(pSource, 1, 2, 3, nullptr)) << "past the source's end";
  EXPECT_FALSE(pTarget->CopyRange(pSource, 0, 3, 2, nullptr)) << "past the target's end";

  GFXIndexBuffer* pSame = Make(4, {1, 2, 3, 4});
  // Source positions 0 to 2 overlap target positions 1 to 3. Copying upwards in place would read
  // values already written and give 101, 201, 301, so the result shows that the old values are
  // used.
  ASSERT_TRUE(pSame->CopyRange(pSame, 0, 1, 3, &iOffset));
  EXPECT_EQ(IndicesOf(*pSame), (Indices{1, 101, 102, 103}));
}

}  // namespace
}  // namespace Veldra::EngineCore
