/*
 * Checks a pixel buffer's life from creation through locking to release, and the messages it gives
 * when something fails. Create hands the buffer back through its last argument and returns whether
 * it worked; the tests then lock it, compare the addresses a lock gives and release it. Warnings
 * and errors both go through Record into one shared list, which the fixture empties before each
 * test so that a test can compare all of it.
 */
#include "LowLevel/Graphics/GFXPixelBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LowLevel/Core/Log.h"
#include "Support/MemoryBaseline.h"

using Veldra::EngineCore::GFXPixelBuffer;
using Veldra::EngineCore::Log;
using Veldra::EngineCore::Memory;

namespace {

std::vector<std::string> gMessages;
void Record(int category, char const* text) { gMessages.push_back(std::to_string(category) + ":" + text); }

class GFXPixelBufferTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  void SetUp() override {
    MemoryBaselineTest::SetUp();
    gMessages.clear();
    Log::SetWarningCallback(Record);
    Log::SetErrorCallback(Record);
  }
  // The log keeps its callbacks beyond one test, so they are taken out again; otherwise later
  // tests in the same program would still write to this list.
  void TearDown() override {
    Log::SetWarningCallback(nullptr);
    Log::SetErrorCallback(nullptr);
    MemoryBaselineTest::TearDown();
  }
};

TEST_F(GFXPixelBufferTest, FormatGivesThePixelSizeAndLocksPointAtPixels) {
  GFXPixelBuffer* pBuffer = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(20, GFXPixelBuffer::kPixelFormatBGR, pBuffer));
  EXPECT_EQ(pBuffer->GetPixelSize(), 3u);
  EXPECT_EQ(pBuffer->GetBufferSize(), 60u);
  EXPECT_EQ(pBuffer->GetRefCount(), 1u);
  ASSERT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 0));
  unsigned char* pFirst = pBuffer->GetLockedData(0);
  EXPECT_EQ(pBuffer->GetLockMode(), GFXPixelBuffer::kLockModeRead);
  // A second lock needs no unlock before it and moves the start: 10 pixels of 3 bytes are 30, and
  // index 2 adds 6 more.
  ASSERT_TRUE(pBuffer->Lock(GFXPixelBuffer::kLockModeWrite, 10, 0));
  EXPECT_EQ(pBuffer->GetLockedData(0), pFirst + 30);
  EXPECT_EQ(pBuffer->GetLockedData(2), pFirst + 36);
  pBuffer->Unlock();
  EXPECT_EQ(pBuffer->GetLockedData(0), nullptr);
  EXPECT_EQ(pBuffer->GetLockMode(), GFXPixelBuffer::kLockModeNone);

  GFXPixelBuffer* pWide = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(5, GFXPixelBuffer::kPixelFormatRGBA, pWide));
  EXPECT_EQ(pWide->GetBufferSize(), 20u);
  pWide->Release();
  pBuffer->Release();
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(GFXPixelBufferTest, EmptyBufferWarnsWhenLocked) {
  GFXPixelBuffer* pBuffer = nullptr;
  ASSERT_TRUE(GFXPixelBuffer::Create(0, GFXPixelBuffer::kPixelFormatRGB, pBuffer));
  EXPECT_FALSE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 0));
  EXPECT_EQ(pBuffer->GetLockMode(), GFXPixelBuffer::kLockModeNone);
  EXPECT_EQ(gMessages, std::vector<std::string>{"1:Locking an empty pixel buffer"});
  pBuffer->Release();
}

TEST_F(GFXPixelBufferTest, FailedCreationsSayWhyAndHandBackWhatTheyMade) {
  GFXPixelBuffer* pBuffer = nullptr;
  EXPECT_FALSE(GFXPixelBuffer::Create(4, static_cast<GFXPixelBuffer::PixelFormat>(7), pBuffer));
  // Creation failed, yet the object is handed back without pixels, so the caller still has to
  // release it.
  ASSERT_NE(pBuffer, nullptr);
  EXPECT_FALSE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 0, 0));
  pBuffer->Release();

  // The object is made, its pixels are not.
  Memory::FailAllocations(1, 1);
  EXPECT_FALSE(GFXPixelBuffer::Create(4, GFXPixelBuffer::kPixelFormatRGB, pBuffer));
  Memory::FailAllocations(0);
  ASSERT_NE(pBuffer, nullptr);
  EXPECT_FALSE(pBuffer->Lock(GFXPixelBuffer::kLockModeRead, 1, 0));
  EXPECT_EQ(pBuffer->GetLockedData(0), nullptr);
  pBuffer->Release();

  Memory::FailAllocations(1);
  EXPECT_FALSE(GFXPixelBuffer::Create(4, GFXPixelBuffer::kPixelFormatRGB, pBuffer));
  Memory::FailAllocations(0);
  // The pointer still held the buffer released above, so null here shows that Create writes it
  // even when no object is made.
  EXPECT_EQ(pBuffer, nullptr);
  // The list is exact: locking a buffer whose pixels could not be made fails without a message,
  // unlike locking an empty one.
  EXPECT_EQ(gMessages, (std::vector<std::string>{"0:Unknown pixel buffer pixel format",
                                                 "0:Not enougth memory to allocate pixel buffer data",
                                                 "0:Not enougth memory to allocate pixel buffer"}));
}

}  // namespace
