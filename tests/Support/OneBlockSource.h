#pragma once
// A CountedBlockSource with room for a single block, which records the sizes it hands out and gets
// back: enough to see which blocks were placed in a source and that they came back to it.

#include <gtest/gtest.h>

#include "LowLevel/Core/CountedBlockSource.h"

namespace Veldra::Testing {

class OneBlockSource final : public EngineCore::CountedBlockSource {
public:
  void* TakeBlock(unsigned int bytes) override {
    if (bOut || bytes > sizeof aStorage) return nullptr;
    bOut = true;
    iTaken = bytes;
    return aStorage;
  }
  void GiveBlock(void* storage, unsigned int bytes) override {
    EXPECT_EQ(storage, static_cast<void*>(aStorage)) << "a block went back to a source it did not come from";
    EXPECT_EQ(bytes, iTaken) << "a block went back with another size than it was taken with";
    bOut = false;
  }
  // Whether the block is handed out; where it starts.
  bool IsOut() const { return bOut; }
  void const* GetStorage() const { return aStorage; }

private:
  alignas(16) unsigned char aStorage[256];
  unsigned int iTaken = 0;
  bool bOut = false;
};

}  // namespace Veldra::Testing
