#include "LowLevel/Core/Md5.h"

#include <gtest/gtest.h>

#include "Support/MemoryBaseline.h"

using Veldra::EngineCore::Md5;
using Veldra::EngineCore::String;

namespace {

using Md5Test = Veldra::Testing::MemoryBaselineTest;

TEST_F(Md5Test, KnownAnswersAreLowerCaseHexadecimal) {
  struct Case {
    char const* text;
    char const* digest;
  } const aCases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (auto const& c : aCases) {
    String sDigest = Md5::Compute(String(c.text));
    EXPECT_STREQ(sDigest.GetBuffer(), c.digest) << c.text;
  }
}

TEST_F(Md5Test, DigestCoversEveryCharacterOfTheString) {
  String sText("a");
  sText.AddData(3, "x\0y");
  ASSERT_EQ(sText.GetLength(), 4u);
  EXPECT_STREQ(Md5::Compute(sText).GetBuffer(), "64bd2ca76603885a79f021b5ecff3f02");
}

}  // namespace
