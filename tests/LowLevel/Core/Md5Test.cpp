#include "LowLevel/Core/Md5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {

// Md5's friend: reaches the digest in steps and the crypt form for the tests below.
class Md5Test : public Testing::MemoryBaselineTest {
protected:
  // The text fed in chunks of iChunk characters (0: all at once, with empty updates around it), as
  // lower-case hexadecimal; whether the context was all zeros after the final step.
  static std::string StepwiseDigest(std::string const& sText, std::size_t iChunk, bool& bCleared) {
    Md5::MD5_CTX oContext;
    Md5::MD5Init(&oContext);
    auto const* pBytes = reinterpret_cast<unsigned char const*>(sText.data());
    if (iChunk == 0) {
      Md5::MD5Update(&oContext, nullptr, 5);
      Md5::MD5Update(&oContext, pBytes, 0);
      Md5::MD5Update(&oContext, pBytes, static_cast<unsigned int>(sText.size()));
    } else {
      for (std::size_t i = 0; i < sText.size(); i += iChunk) {
        std::size_t n = std::min(iChunk, sText.size() - i);
        Md5::MD5Update(&oContext, pBytes + i, static_cast<unsigned int>(n));
      }
    }
    EXPECT_EQ(oContext.count[0], static_cast<unsigned int>(sText.size() * 8)) << "the bit count, low word first";
    EXPECT_EQ(oContext.count[1], 0u);
    unsigned char aDigest[16];
    Md5::MD5Final(aDigest, &oContext);
    bCleared = true;
    for (std::size_t i = 0; i < sizeof(oContext); ++i) bCleared &= reinterpret_cast<unsigned char*>(&oContext)[i] == 0;
    char aText[33];
    Md5::MD5make_digest_ex(aText, aDigest, 16);
    return aText;
  }
  static char const* Crypt(char const* pPassword, char const* pSalt) { return Md5::MD5Crypt(pPassword, pSalt); }
};

namespace {

struct DigestCase {
  std::string sText;
  char const* pDigest;
};

// RFC 1321's own answers, and lengths around the block and padding boundaries (55 bytes leave
// room for the length in the last block, 56 do not).
std::vector<DigestCase> const kDigests = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
};

TEST_F(Md5Test, KnownAnswersAreLowerCaseHexadecimal) {
  for (DigestCase const& c : kDigests) {
    String sDigest = Md5::Compute(String(c.sText.c_str()));
    EXPECT_STREQ(sDigest.GetBuffer(), c.pDigest) << c.sText.size() << " characters";
  }
}

// However the text is cut into updates, the digest is the text's; the final step clears the context.
TEST_F(Md5Test, StepsGiveTheDigestOfTheWholeTextHoweverItIsCut) {
  for (DigestCase const& c : kDigests) {
    for (std::size_t iChunk : {0, 1, 7, 63, 64}) {
      bool bCleared = false;
      EXPECT_EQ(StepwiseDigest(c.sText, iChunk, bCleared), c.pDigest) << c.sText.size() << " in chunks of " << iChunk;
      EXPECT_TRUE(bCleared);
    }
  }
}

TEST_F(Md5Test, DigestCoversEveryCharacterOfTheString) {
  String sText("a");
  sText.AddData(3, "x\0y");
  ASSERT_EQ(sText.GetLength(), 4u);
  EXPECT_STREQ(Md5::Compute(sText).GetBuffer(), "64bd2ca76603885a79f021b5ecff3f02");
}

// Answers of an independent MD5-crypt ("openssl passwd -1").
TEST_F(Md5Test, CryptGivesTheDollarOneFormOfThePasswordAndSalt) {
  std::string const sLongPassword = "0123456789012345678901234567890123456789012345678901234567890123456789";
  struct Case {
    char const* pWhat;
    char const* pPassword;
    char const* pSalt;
    char const* pExpected;
  } const aCases[] = {
      {"eight-character salt", "password", "saltsalt", "$1$saltsalt$qjXMvbEw8oaL.CzflDtaK/"},
      {"salt with its magic", "password", "$1$saltsalt", "$1$saltsalt$qjXMvbEw8oaL.CzflDtaK/"},
      {"a whole result as salt", "password", "$1$saltsalt$qjXMvbEw8oaL.CzflDtaK/", "$1$saltsalt$qjXMvbEw8oaL.CzflDtaK/"},
      {"short salt", "x", "ab", "$1$ab$e2KlfqG5YBMTjSz7XF.Eu1"},
      {"salt cut at 8", "hello", "longsaltmore", "$1$longsalt$bWPBWkJJL9BW3wvjc/twW."},
      {"salt ending at a dollar", "pass word", "ab$cd", "$1$ab$.dJa9VJUx3tlDX5dzzu5c1"},
      {"empty password", "", "abcdefgh", "$1$abcdefgh$M55TzYaaccxVGbptZWaxX/"},
      {"empty salt", "secret", "", "$1$$ysVNzQc4CTMkp5daOdZ.3/"},
      {"password longer than a digest", sLongPassword.c_str(), "Z", "$1$Z$zeYRSS7oIFzBNCts406c10"},
      // Every character but "$" belongs to a salt.
      {"salt with a colon", "password", "a:b", "$1$a:b$RAV9Hz.AvIzNmD8.GEt02/"},
      {"salt with a blank", "password", "a b", "$1$a b$Nx/LXFkZz4gaoPMQWZDd50"},
      {"salt of punctuation", "password", "*!;", "$1$*!;$dzKDHx5iDesItaFdRI49O/"},
      {"salt with UTF-8 bytes", "password", "caf\xc3\xa9", "$1$caf\xc3\xa9$woVLUUfHgZRnrJNQ6Ke9i."},
      {"salt with control characters", "password", "a\tb\x01", "$1$a\tb\x01$MC4Grv.tPb3MonoRLnJry/"},
      {"null password", nullptr, "ab", ""},
      {"null salt", "password", nullptr, ""},
  };
  for (Case const& c : aCases) EXPECT_STREQ(Crypt(c.pPassword, c.pSalt), c.pExpected) << c.pWhat;
  // One buffer, overwritten by each call.
  char const* pFirst = Crypt("x", "ab");
  EXPECT_EQ(Crypt("password", "saltsalt"), pFirst);
  EXPECT_STREQ(pFirst, "$1$saltsalt$qjXMvbEw8oaL.CzflDtaK/");
}

}  // namespace
}  // namespace Veldra::EngineCore
