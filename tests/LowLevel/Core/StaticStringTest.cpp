// Fixed-capacity strings: texts that fit are taken whole, texts that do not are refused whole, and
// nothing ever touches the engine heap.

#include <string>

#include <gtest/gtest.h>

#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/StaticString.h"

using Veldra::EngineCore::Memory;
using Veldra::EngineCore::StaticString;

namespace {

using Path = StaticString<1024, 0>;
using Line = StaticString<512, 0>;

// Copies by length, not up to the first zero, so zero bytes inside the text take part in
// comparisons.
std::string Text(Path const& s) { return std::string(s.GetBuffer(), s.GetLength()); }

TEST(StaticStringTest, StartsEmptyAndEmpties) {
  Path s;
  EXPECT_EQ(s.GetLength(), 0u);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ(s.GetBuffer(), "");
  s = "abc";
  EXPECT_FALSE(s.IsEmpty());
  EXPECT_EQ(s.GetAt(1), 'b');
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_STREQ(s.GetBuffer(), "");
  EXPECT_TRUE(Path(nullptr).IsEmpty());
  EXPECT_TRUE(Path("").IsEmpty());
  EXPECT_EQ(Text(Path("x/y")), "x/y");
}

// The capacity of 1,024 includes the closing zero, so 1,023 characters are the longest text. A
// refused assignment keeps the old text; a refused constructor has none to keep and gives an empty
// string.
TEST(StaticStringTest, AssignmentAndAppendsThatDoNotFitAreRefusedWhole) {
  Path s("previous");
  s = std::string(1023, 'a').c_str();
  EXPECT_EQ(s.GetLength(), 1023u);
  s = "previous";
  s = std::string(1024, 'b').c_str();
  EXPECT_EQ(Text(s), "previous");
  EXPECT_TRUE(Path(std::string(1024, 'c').c_str()).IsEmpty());
  // Null is not refused like a text that is too long: it empties the string.
  s = nullptr;
  EXPECT_TRUE(s.IsEmpty());

  Path base(std::string(999, 'x').c_str());  // stored length 1,000
  Path fits(base), tooLong(base);
  // 999 + 24 = 1,023 just fits; one character more would leave no room for the closing zero.
  fits += std::string(24, 'y').c_str();
  EXPECT_EQ(fits.GetLength(), 1023u);
  EXPECT_EQ(fits.GetAt(1022), 'y');
  EXPECT_EQ(fits.GetAt(1023), 0);
  tooLong += std::string(25, 'y').c_str();
  EXPECT_EQ(tooLong.GetLength(), 999u);
  EXPECT_EQ(tooLong.GetAt(999), 0);

  Path data(base);
  data.AddData(25, std::string(25, 'z').c_str());
  EXPECT_EQ(data.GetLength(), 999u);
  char const bytes[] = {'p', 0, 'q'};
  data.AddData(3, bytes);  // zero bytes among them are kept
  EXPECT_EQ(data.GetLength(), 1002u);
  EXPECT_EQ(data.GetAt(1000), 0);
  EXPECT_EQ(data.GetAt(1001), 'q');
  Path unchanged("ab");
  // Each of these calls adds nothing. Data that begins with a zero byte is ignored whole, although
  // a zero further on is kept, as in bytes above.
  unchanged.AddData(0, "cd").AddData(2, nullptr).AddData(2, "\0d");
  unchanged += "";
  unchanged += static_cast<char const*>(nullptr);
  EXPECT_EQ(Text(unchanged), "ab");

  Path copy;
  copy = fits;
  EXPECT_EQ(Text(copy), Text(fits));
}

// Single characters stop one earlier than whole texts: with a capacity of 512 the string takes 510
// and ignores the next.
TEST(StaticStringTest, CharacterAppendsStopBelowTheCapacity) {
  Line s;
  for (int i = 0; i < 510; ++i) s += 'a';
  EXPECT_FALSE(s.IsEmpty());
  s += 'b';
  std::string text(s.GetBuffer());
  EXPECT_EQ(text.size(), 510u);
  EXPECT_EQ(text.find('b'), std::string::npos);
  s.Empty();
  EXPECT_TRUE(s.IsEmpty());
}

TEST(StaticStringTest, RightFindFirstAndContainsReadTheCharacters) {
  Path s("folder/file.txt");
  EXPECT_EQ(Text(s.Right(3)), "txt");
  EXPECT_EQ(Text(s.Right(100)), "folder/file.txt");
  EXPECT_TRUE(s.Right(0).IsEmpty());
  EXPECT_EQ(s.FindFirst("/"), 6);
  // The final argument turns case sensitivity off; the third is the end of the window, here left
  // open.
  EXPECT_EQ(s.FindFirst("FILE", 0, 0xFFFFFFFFu, false), 7);
  EXPECT_EQ(s.FindFirst("file", 8), -1);
  EXPECT_EQ(Path().FindFirst("a"), -1);
  EXPECT_TRUE(s.Contains(Path("file")));
  EXPECT_TRUE(s.Contains(Path()));
  EXPECT_TRUE(s.Contains(s));
  EXPECT_FALSE(s.Contains(Path("File")));
  EXPECT_FALSE(Path("ab").Contains(Path("abc")));
}

TEST(StaticStringTest, NothingIsAllocated) {
  unsigned int count = Memory::GetAllocCount(), size = Memory::GetAllocSize();
  {
    Path s("a");
    // 1 + 100 * 10 = 1,001 characters, so every append fits and does real copying.
    for (int i = 0; i < 100; ++i) s += "0123456789";
    Path right = s.Right(500);
    Line line;
    line += 'x';
    EXPECT_TRUE(right.Contains(Path("789")));
    // Counted while the strings are still alive, since a buffer freed by their destructors would
    // no longer show after the block.
    EXPECT_EQ(Memory::GetAllocCount(), count);
  }
  EXPECT_EQ(Memory::GetAllocCount(), count);
  EXPECT_EQ(Memory::GetAllocSize(), size);
}

}  // namespace
