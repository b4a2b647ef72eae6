// String searches, tests, number recognition, formatting, editing, cutting and the URL and HTML
// codings. Every test runs in a fixture that checks the engine's allocation counters come back to
// where they were: no operation may leak a buffer.

#include <clocale>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/String.h"

using Veldra::EngineCore::ConstString;
using Veldra::EngineCore::Memory;
using Veldra::EngineCore::String;

namespace {

// As the end of a search window this means up to the end of the text, whatever its length.
constexpr unsigned int kEnd = String::kToEnd;

// SetUp records both allocation counters and TearDown compares them. The test body has returned by
// then, so its local strings are gone; a string that outlives the body with a heap buffer would be
// reported as a leak.
class StringOperationsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The three buffer pools are made at their first request and live for the whole run: make them
    // before taking the baseline.
    String small("abc"), medium("0123456789abcdefghij"), large("0123456789abcdefghij0123456789abcdefghij");
    // Read while the three strings above are still alive: giving their pool buffers back must not
    // move the counters, or TearDown would see a difference.
    iCount = Memory::GetAllocCount();
    iSize = Memory::GetAllocSize();
  }
  void TearDown() override {
    EXPECT_EQ(Memory::GetAllocCount(), iCount);
    EXPECT_EQ(Memory::GetAllocSize(), iSize);
  }

  unsigned int iCount = 0;
  unsigned int iSize = 0;
};

// The text with its exact stored length, so that texts with bytes 0x80 to 0xFF print readably.
std::string Text(String const& s) { return std::string(s.GetBuffer(), s.GetLength()); }

// Selects the method a row calls; failure messages print it as a number, from 0 for First to 3 for
// LastOf.
enum class Search { First, Last, FirstOf, LastOf };

struct SearchCase {
  Search eKind;
  char const* pText;
  char const* pWhat;
  unsigned int iStart;
  // Unless it is kEnd, the end may not lie past the last character: with 4 on the three characters
  // of "abc", First and LastOf both find nothing. For First and FirstOf the end itself is
  // excluded, so "c" is not found in "abc" from 0 to 2.
  unsigned int iEnd;
  bool bCaseSensitive;
  // Used by First and Last; the other two searches take no such argument and their rows leave it
  // false.
  bool bWholeWord;
  int iExpected;
};

// A whole word may not touch a word character on either side. In "concat cat" the match at 3
// follows an "n", so First goes on to 7, while Last within 0 to 6 has nothing else to offer and
// gives -1.
TEST_F(StringOperationsTest, SearchesFindPositionsWithinTheirWindow) {
  SearchCase const cases[] = {
      {Search::First, "abcb", "b", 0, kEnd, true, false, 1},
      {Search::Last, "abcb", "b", 0, kEnd, true, false, 3},
      {Search::First, "abcb", "b", 2, kEnd, true, false, 3},
      {Search::Last, "abcb", "b", 0, 2, true, false, 1},
      {Search::First, "concat cat", "cat", 0, kEnd, true, true, 7},
      {Search::First, "concat cat", "cat", 0, kEnd, true, false, 3},
      {Search::Last, "concat cat", "cat", 0, 6, true, true, -1},
      {Search::Last, "concat cat", "cat", 0, 6, true, false, 3},
      // The byte after a match is only looked at when the match stops before the end of the window.
      {Search::First, "the catalog", "cat", 0, 7, true, true, 4},
      {Search::First, "the catalog", "cat", 0, kEnd, true, true, -1},
      // Bytes above 0x7F are not word characters.
      {Search::First, "\xE9" "cat\xE9", "cat", 0, kEnd, true, true, 1},
      {Search::First, "Hello", "LL", 0, kEnd, false, false, 2},
      {Search::First, "Hello", "LL", 0, kEnd, true, false, -1},
      {Search::First, "abc", "abc", 0, 3, true, false, 0},
      {Search::First, "abc", "abc", 0, 4, true, false, -1},  // end at the stored length
      {Search::First, "abc", "c", 3, kEnd, true, false, -1},  // nothing fits between 3 and 3
      {Search::First, "abc", "c", 4, kEnd, true, false, -1},
      {Search::First, "abc", "b", 2, 1, true, false, -1},
      {Search::First, "abc", "abcd", 0, kEnd, true, false, -1},
      {Search::First, "abc", "", 0, kEnd, true, false, -1},
      {Search::First, "", "a", 0, kEnd, true, false, -1},
      {Search::FirstOf, "abc", "xyz", 0, kEnd, true, false, -1},
      {Search::FirstOf, "abc", "cb", 0, kEnd, true, false, 1},
      {Search::FirstOf, "abc", "B", 0, kEnd, false, false, 1},
      {Search::FirstOf, "abc", "c", 0, 2, true, false, -1},  // end excluded
      {Search::LastOf, "abc", "ab", 0, kEnd, true, false, 1},
      {Search::LastOf, "abab", "b", 0, 2, true, false, 1},  // last included
      {Search::LastOf, "abab", "b", 2, 2, true, false, -1},
      {Search::LastOf, "abc", "A", 0, kEnd, false, false, 0},
      {Search::LastOf, "abc", "a", 0, 4, true, false, -1},
      {Search::LastOf, "", "a", 0, kEnd, true, false, -1},
  };
  for (SearchCase const& c : cases) {
    String text(c.pText);
    // Not -1, so that a kind the switch does not handle cannot pass for a search that found
    // nothing.
    int found = -2;
    switch (c.eKind) {
      case Search::First: found = text.FindFirst(c.pWhat, c.iStart, c.iEnd, c.bCaseSensitive, c.bWholeWord); break;
      case Search::Last: found = text.FindLast(c.pWhat, c.iStart, c.iEnd, c.bCaseSensitive, c.bWholeWord); break;
      case Search::FirstOf: found = text.FindFirstOf(c.pWhat, c.iStart, c.iEnd, c.bCaseSensitive); break;
      case Search::LastOf: found = text.FindLastOf(c.pWhat, c.iStart, c.iEnd, c.bCaseSensitive); break;
    }
    EXPECT_EQ(found, c.iExpected) << "kind " << static_cast<int>(c.eKind) << " of '" << c.pWhat << "' in '"
                                  << c.pText << "' from " << c.iStart << " to " << c.iEnd;
  }
  // A null pattern is answered like the empty one in the table: nothing found.
  EXPECT_EQ(String("abc").FindFirst(nullptr), -1);
  EXPECT_EQ(String("abc").FindFirstOf(nullptr), -1);
}

// The empty text begins, ends and is contained in every text here, itself included, whereas
// FindFirst with an empty pattern gives -1. Contains therefore cannot be swapped for a check on
// FindFirst.
TEST_F(StringOperationsTest, PrefixSuffixAndContainmentTests) {
  struct Case {
    char const* pText;
    char const* pOther;
    bool bBegins, bEnds, bContains;
  } const cases[] = {
      {"abcdef", "abc", true, false, true},  {"abcdef", "def", false, true, true},
      {"abcdef", "cd", false, false, true},  {"abcdef", "abcdef", true, true, true},
      {"abcdef", "abcdeg", false, false, false}, {"abc", "abcd", false, false, false},
      {"abc", "", true, true, true},         {"", "", true, true, true},
      {"", "a", false, false, false},        {"abc", "ABC", false, false, false},
  };
  for (Case const& c : cases) {
    String text(c.pText), other(c.pOther);
    EXPECT_EQ(text.BeginsBy(other), c.bBegins) << c.pText << " / " << c.pOther;
    EXPECT_EQ(text.EndsBy(other), c.bEnds) << c.pText << " / " << c.pOther;
    EXPECT_EQ(text.Contains(other), c.bContains) << c.pText << " / " << c.pOther;
  }
  // A literal read through ConstString allocates nothing and answers the same.
  EXPECT_TRUE(String("path/to/file").Contains(ConstString("to/")));

  EXPECT_TRUE(String("aabba").ContainsOnly("ab"));
  EXPECT_FALSE(String("aabca").ContainsOnly("ab"));
  // An empty text has no character outside the set and passes, while an empty or null set allows
  // no character at all.
  EXPECT_TRUE(String().ContainsOnly("ab"));
  EXPECT_FALSE(String("a").ContainsOnly(""));
  EXPECT_FALSE(String("a").ContainsOnly(nullptr));
}

// The pattern has to cover the text from the start index to its end, so "ab" does not match "abc",
// and a star may stand for nothing, so "ab*" matches "ab". In "abcbc" against "a*bc" the star must
// pass over the first "bc" to reach the last. A question mark is an ordinary character.
TEST_F(StringOperationsTest, MatchTreatsStarAsAnyRun) {
  struct Case {
    char const* pText;
    char const* pPattern;
    // A start at the very end still matches stars alone: 5 on the five characters of "xxabc" is
    // accepted, 6 is refused. An empty text, by contrast, does not match "*" even from 0.
    unsigned int iStart;
    bool bCaseSensitive;
    bool bExpected;
  } const cases[] = {
      {"abbc", "a*c", 0, true, true},        {"abbd", "a*c", 0, true, false},
      {"", "*", 0, true, false},             {"ab", "ab*", 0, true, true},
      {"ab", "ab", 0, true, true},           {"abc", "ab", 0, true, false},
      {"ab", "abc", 0, true, false},         {"file.txt", "*.txt", 0, true, true},
      {"file.txt.bak", "*.txt", 0, true, false}, {"aXbYc", "a*b*c", 0, true, true},
      {"abcbc", "a*bc", 0, true, true},      {"ABC", "a*c", 0, false, true},
      {"ABC", "a*c", 0, true, false},        {"xxabc", "abc", 2, true, true},
      {"xxabc", "**", 5, true, true},        {"xxabc", "a", 5, true, false},
      {"xxabc", "*", 6, true, false},        {"abc", "", 0, true, false},
      {"a", "***", 0, true, true},           {"abc", "?bc", 0, true, false},
  };
  for (Case const& c : cases) {
    EXPECT_EQ(String(c.pText).Match(c.pPattern, c.iStart, c.bCaseSensitive), c.bExpected)
        << "'" << c.pPattern << "' against '" << c.pText << "' from " << c.iStart;
  }
  EXPECT_FALSE(String("abc").Match(nullptr));

  // Many stars against a long text that almost matches: answered without trying every split.
  String text;
  for (int i = 0; i < 400; ++i) text += 'a';
  EXPECT_FALSE(text.Match("*a*a*a*a*a*a*a*a*a*a*a*a*b"));
  EXPECT_TRUE(text.Match("*a*a*a*a*a*a*a*a*a*a*a*a*"));
}

// The recognisers differ on hexadecimal digits and signs: "0x1f" in lower case is accepted by
// IsUint but not by IsInt, and "+5" is accepted by IsFloat alone. A lone "-" counts as the number
// 0 for IsInt and IsFloat.
TEST_F(StringOperationsTest, NumberAndBooleanRecognition) {
  struct Case {
    char const* pText;
    bool bInt;
    // IsInt also accepts numbers above the signed range and hands out their 32 bits: 4294967295
    // has all of them set and reads as -1. Larger numbers saturate to the same bits.
    int iInt;
    bool bUint;
    unsigned int iUint;
    bool bFloat;  // parsed with an out value
    // In "1.2.3" the last digit counts as tenths again: 1 + 0.2 + 0.3 = 1.5.
    float fFloat;
    // The screen is looser than the parse: "1-2" passes it but yields no value, so a true answer
    // without an out value does not promise that a conversion will succeed.
    bool bFloatChars;  // the character screen without an out value
  } const cases[] = {
      {"-12", true, -12, false, 0, true, -12.0f, true},
      {"0x1F", true, 31, true, 31, false, 0, false},
      {"0x1D", true, 29, true, 29, false, 0, false},
      {"0x1f", false, 0, true, 31, false, 0, false},
      {"1.5", false, 0, false, 0, true, 1.5f, true},
      {"-1", true, -1, false, 0, true, -1.0f, true},
      {"-", true, 0, false, 0, true, 0.0f, true},
      {"0x", false, 0, false, 0, false, 0, false},
      {"-0x1F", false, 0, false, 0, false, 0, false},
      {"", false, 0, false, 0, false, 0, false},
      {"4294967295", true, -1, true, 0xFFFFFFFFu, true, 4294967295.0f, true},
      // Out of 32-bit range: the conversion saturates.
      {"99999999999", true, -1, true, 0xFFFFFFFFu, true, 99999999999.0f, true},
      {"0xFFFFFFFFF", true, -1, true, 0xFFFFFFFFu, false, 0, false},
      {"1.5e2", false, 0, false, 0, true, 150.0f, true},
      {"-0.25", false, 0, false, 0, true, -0.25f, true},
      {"2E-1", false, 0, false, 0, true, 0.2f, true},
      {"+5", false, 0, false, 0, true, 5.0f, true},
      {"1,5", false, 0, false, 0, false, 0, false},
      {"1-2", false, 0, false, 0, false, 0, true},
      {"1.2.3", false, 0, false, 0, true, 1.5f, true},  // a second point restarts the tenths
      {" 1", false, 0, false, 0, false, 0, false},
      {"0e99999", false, 0, false, 0, true, 0.0f, true},  // zero, not NaN
  };
  for (Case const& c : cases) {
    String text(c.pText);
    // No row expects 12345, so a conversion that reports success without writing fails below, and
    // a refused IsInt must leave the number standing.
    int i = 12345;
    unsigned int u = 12345;
    float f = 12345.0f;
    EXPECT_EQ(text.IsInt(&i), c.bInt) << c.pText;
    if (c.bInt) {
      EXPECT_EQ(i, c.iInt) << c.pText;
    } else {
      EXPECT_EQ(i, 12345) << "value written on refusal: " << c.pText;
    }
    // The answer may not depend on the out pointer here; for IsFloat it may, which is why that one
    // has a column of its own.
    EXPECT_EQ(text.IsInt(), c.bInt) << c.pText;
    EXPECT_EQ(text.IsUint(&u), c.bUint) << c.pText;
    if (c.bUint) {
      EXPECT_EQ(u, c.iUint) << c.pText;
    }
    EXPECT_EQ(text.IsFloat(&f), c.bFloat) << c.pText;
    if (c.bFloat) {
      EXPECT_FLOAT_EQ(f, c.fFloat) << c.pText;
    }
    EXPECT_EQ(text.IsFloat(), c.bFloatChars) << c.pText;
  }

  // The opposite of the first expected value; each call has to flip it, which shows that both
  // answers are written.
  bool b = false;
  EXPECT_TRUE(String("true").IsBoolean(&b));
  EXPECT_TRUE(b);
  EXPECT_TRUE(String("false").IsBoolean(&b));
  EXPECT_FALSE(b);
  // The whole text must be one of the two lower-case words; digits and longer words are refused.
  for (char const* refused : {"True", "truex", "", "0", "1"}) EXPECT_FALSE(String(refused).IsBoolean()) << refused;
}

TEST_F(StringOperationsTest, FormatFollowsPrintfAndCutsLongResults) {
  String s("old");
  EXPECT_EQ(Text(s.Format("%d-%s-%.2f-%04X", 7, "ab", 1.5, 255u)), "7-ab-1.50-00FF");
  // An empty result has stored length 0, with no closing zero counted; otherwise the stored length
  // is one more than the number of characters.
  EXPECT_EQ(s.Format("%s", "").GetStoredLength(), 0u);
  s = "abc";
  // The argument points into the buffer of the string being formatted, so the result has to be
  // complete before that buffer is overwritten or released.
  EXPECT_EQ(Text(s.Format("<%s>", s.GetBuffer())), "<abc>");  // its own text as an argument

  std::string longText(3000, 'x');
  // Marks the last character that survives: a result is cut to 2,047 characters, indexes 0 to
  // 2046, and the closing zero follows at 2047.
  longText[2046] = 'y';
  s.Format("%s", longText.c_str());
  EXPECT_EQ(s.GetLength(), 2047u);
  EXPECT_EQ(s.GetAt(2046), 'y');
  EXPECT_EQ(s.GetAt(2047), 0);
}

// German numbers use a decimal comma. Code that followed the process locale would write "1,50"
// here and stop reading "3.75" at the point.
TEST_F(StringOperationsTest, NumbersAreWrittenAndReadTheSameUnderAnyLocale) {
  char const* previous = std::setlocale(LC_ALL, nullptr);
  // The returned pointer may refer to storage that the next setlocale call overwrites, so the name
  // is copied before the switch.
  std::string saved = previous ? previous : "C";
  // A failed call leaves the locale as it was, so skipping at this point has nothing to restore.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  String s;
  s.Format("%.2f", 1.5);
  String fromFloat(2.25f);
  float value = 0.0f;
  bool parsed = String("3.75").IsFloat(&value);
  // The locale belongs to the whole process, so it is put back before the checks and no later test
  // runs under the German one.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(Text(s), "1.50");
  EXPECT_EQ(Text(fromFloat), "2.250000");
  EXPECT_TRUE(parsed);
  EXPECT_FLOAT_EQ(value, 3.75f);
}

TEST_F(StringOperationsTest, FormatIsSafeOnSeveralThreadsAtOnce) {
  // One flag for each thread: the threads write separate elements and need no lock, and the main
  // thread reads them after the joins.
  bool ok[4] = {true, true, true, true};
  std::thread threads[4];
  for (int t = 0; t < 4; ++t) {
    // t is captured by value because the loop goes on changing it; ok may be a reference since it
    // outlives the joined threads.
    threads[t] = std::thread([t, &ok] {
      for (int i = 0; i < 2000; ++i) {
        String s;
        s.Format("thread %d line %d %s", t, i, "some padding text to make the line longer");
        char expected[128];
        std::snprintf(expected, sizeof expected, "thread %d line %d %s", t, i, "some padding text to make the line longer");
        if (!(s == expected)) ok[t] = false;
      }
    });
  }
  // Joining makes the flags visible to this thread, and destroying a thread that is still joinable
  // would end the program.
  for (std::thread& thread : threads) thread.join();
  for (bool b : ok) EXPECT_TRUE(b);
}

// The scan goes forward once. In "aaab" the attempt at 0 fails and the one at 1 succeeds, giving
// "ax", so a partial match must not swallow characters. Replacements are not read again: "aa" with
// "a" to "aa" gives "aaaa" instead of growing forever, and "aaaa" with "aa" to "a" stops at "aa".
TEST_F(StringOperationsTest, ReplaceSubstitutesWithoutOverlapOrRescan) {
  char const* const letters = "abcdefghijklmnopqrstuvwxyz";
  struct Case {
    char const* pText;
    char const* pSearch;
    char const* pReplacement;
    bool bWholeWord;
    // With bWholeWord set, these are the characters that may not touch a match. Given the letters,
    // "cat" inside "concat" follows an "n" and stays, while the one before the space is replaced.
    char const* pSeparators;
    char const* pExpected;
  } const cases[] = {
      {"aaab", "aab", "x", false, "", "ax"},
      {"cat concat", "cat", "dog", true, letters, "dog concat"},
      {"cat concat", "cat", "dog", false, "", "dog condog"},
      {"concat", "cat", "dog", true, letters, "concat"},
      {"abc", "", "x", false, "", "abc"},
      {"aaaa", "aa", "a", false, "", "aa"},
      {"aa", "a", "aa", false, "", "aaaa"},
      {"abab", "ab", "", false, "", ""},
      {"a.b.c", ".", "::", false, "", "a::b::c"},
      {"xyz", "q", "w", false, "", "xyz"},
      {"", "a", "b", false, "", ""},
  };
  for (Case const& c : cases) {
    String text(c.pText);
    text.Replace(String(c.pSearch), String(c.pReplacement), c.bWholeWord, String(c.pSeparators));
    EXPECT_EQ(Text(text), c.pExpected) << c.pText << ": " << c.pSearch << " -> " << c.pReplacement;
    if (!*c.pExpected) {
      EXPECT_EQ(text.GetStoredLength(), 0u);
    }
  }
  String self("abab");
  // The search text is the string being changed, so it must still be readable while the result is
  // built; it matches itself exactly once.
  self.Replace(self, String("x"));
  EXPECT_EQ(Text(self), "x");

  String dashes("a-b-c");
  char const* before = dashes.GetBuffer();
  // Swapping one character for another keeps the length, so the work is done in the same buffer
  // and its address must not change.
  dashes.Replace('-', '+');
  EXPECT_EQ(Text(dashes), "a+b+c");
  EXPECT_EQ(dashes.GetBuffer(), before);
}

TEST_F(StringOperationsTest, EditingInPlaceAndThroughNewBuffers) {
  String s("abcdef");
  // As many characters as the argument has are overwritten at the end, and the length stays. An
  // argument longer than the text contributes just its last characters: six places take "456789"
  // out of ten digits.
  EXPECT_EQ(Text(s.ReplaceEndChars(String("XY"))), "abcdXY");
  EXPECT_EQ(Text(s.ReplaceEndChars(String("0123456789"))), "456789");
  EXPECT_EQ(Text(s.ReplaceEndChars(String("Z"))), "456789");  // fewer than two characters

  s = "abef";
  EXPECT_EQ(Text(s.InsertData(String("cd"), 2)), "abcdef");
  EXPECT_EQ(Text(s.InsertData(String(">"), 0)), ">abcdef");
  // An index equal to the length, here 7, appends; one past it is refused, as the next insertion
  // shows with 9 on eight characters.
  EXPECT_EQ(Text(s.InsertData(String("<"), 7)), ">abcdef<");
  EXPECT_EQ(Text(s.InsertData(String("!"), 9)), ">abcdef<");  // past the text: refused
  EXPECT_EQ(Text(s.InsertData(String(), 1)), ">abcdef<");
  String empty;
  EXPECT_EQ(Text(empty.InsertData(String("new"), 0)), "new");

  s = "abcdef";
  char const* before = s.GetBuffer();
  // Removal closes the gap within the same buffer: four characters remain, so the stored length is
  // 5 with the closing zero.
  EXPECT_EQ(Text(s.RemoveData(1, 2)), "adef");
  EXPECT_EQ(s.GetStoredLength(), 5u);
  EXPECT_EQ(s.GetBuffer(), before);
  EXPECT_EQ(Text(s.RemoveData(2, 100)), "ad");  // cut to what is there
  // A start beyond the two characters left removes nothing.
  EXPECT_EQ(Text(s.RemoveData(5, 1)), "ad");
  EXPECT_EQ(s.RemoveData(0, 2).GetStoredLength(), 0u);

  // pSet is a set of characters, not a prefix or suffix: "+-" strips both leading characters of
  // "-+a+-", whatever their order. Trimming changes the string, so each side gets its own copy.
  struct Trim {
    char const* pText;
    char const* pSet;
    char const* pLeft;
    char const* pRight;
  } const trims[] = {
      {"abc  ", " ", "abc  ", "abc"}, {"  abc", " ", "abc", "  abc"}, {"   ", " ", "", ""},
      {"-+a+-", "+-", "a+-", "-+a"},  {"abc", "", "abc", "abc"},     {"", " ", "", ""},
  };
  for (Trim const& t : trims) {
    String left(t.pText), right(t.pText);
    EXPECT_EQ(Text(left.TrimLeft(t.pSet)), t.pLeft) << "'" << t.pText << "'";
    EXPECT_EQ(Text(right.TrimRight(t.pSet)), t.pRight) << "'" << t.pText << "'";
    if (!*t.pLeft) {
      EXPECT_EQ(left.GetStoredLength(), 0u);
    }
    if (!*t.pRight) {
      EXPECT_EQ(right.GetStoredLength(), 0u);
    }
  }
  s = "  x";
  // A null set trims nothing, like the empty set in the table.
  EXPECT_EQ(Text(s.TrimLeft(nullptr)), "  x");

  s = "Hello, World 42 \xE9\xC9";
  before = s.GetBuffer();
  // Case changes apply to ASCII letters only: the bytes 0xE9 and 0xC9 are a lower and upper case
  // pair in Latin-1, and both stay as they are.
  EXPECT_EQ(Text(s.ToUpper()), "HELLO, WORLD 42 \xE9\xC9");
  EXPECT_EQ(Text(s.ToLower()), "hello, world 42 \xE9\xC9");
  // Reversal works byte by byte, so the two high bytes simply change places.
  EXPECT_EQ(Text(s.Reverse()), "\xC9\xE9 24 dlrow ,olleh");
  EXPECT_EQ(s.GetBuffer(), before);
  EXPECT_EQ(Text(String().Reverse()), "");
}

// Lengths that ask for too much are cut to what is there, and Mid from the end or beyond gives an
// empty string. The source must come through every cut unchanged.
TEST_F(StringOperationsTest, CuttingProducesNewStrings) {
  String s("abcdef");
  EXPECT_EQ(Text(s.Left(2)), "ab");
  EXPECT_EQ(Text(s.Left(6)), "abcdef");
  EXPECT_EQ(Text(s.Left(10)), "abcdef");
  EXPECT_EQ(s.Left(0).GetStoredLength(), 0u);
  EXPECT_EQ(Text(s.Right(2)), "ef");
  EXPECT_EQ(Text(s.Right(10)), "abcdef");
  EXPECT_EQ(Text(String().Right(3)), "");
  EXPECT_EQ(Text(s.Mid(2, 3)), "cde");
  EXPECT_EQ(Text(s.Mid(4, 10)), "ef");
  EXPECT_EQ(Text(s.Mid(6, 1)), "");
  EXPECT_EQ(Text(s.Mid(100, 1)), "");
  EXPECT_EQ(Text(s), "abcdef");

  struct Slash {
    char const* pText;
    char const* pKept;     // dropSlash false
    char const* pDropped;  // dropSlash true
  } const slashes[] = {{"a/b/c", "a/b/", "a/b"}, {"/x", "/", ""}, {"dir/", "dir/", "dir"}};
  for (Slash const& c : slashes) {
    String text(c.pText), left("keep"), right("keep");
    // The trimmed text is returned as a new string, so the same text can serve all the calls of
    // this round.
    EXPECT_EQ(Text(text.TrimAfterLastSlash(false, false)), c.pKept);
    EXPECT_EQ(Text(text.TrimAfterLastSlash(true, true)), c.pDropped);
    EXPECT_TRUE(text.SplitAfterLastSlash(left, right, false));
    EXPECT_EQ(Text(left), c.pKept);
    // The right part is whatever follows the slash, with or without dropping it: "c" after the
    // four characters "a/b/", and nothing for "dir/".
    EXPECT_EQ(Text(right), std::string(c.pText).substr(std::strlen(c.pKept)));
    EXPECT_TRUE(text.SplitAfterLastSlash(left, right, true));
    EXPECT_EQ(Text(left), c.pDropped);
  }
  String none("abc"), left("keep"), right("keep");
  EXPECT_EQ(Text(none.TrimAfterLastSlash(false, false)), "abc");
  // The second flag decides what becomes of a text without a slash: false keeps it, true gives an
  // empty string.
  EXPECT_EQ(none.TrimAfterLastSlash(false, true).GetStoredLength(), 0u);
  // Without a slash the split is refused and left keeps its old content.
  EXPECT_FALSE(none.SplitAfterLastSlash(left, right, false));
  EXPECT_EQ(Text(left), "keep");

  String path("folder/file.txt");
  EXPECT_TRUE(path.SplitAfterLastSlash(path, right, true));  // an output may be the string itself
  // Both parts must be cut before the first output is written, otherwise the file name would
  // already be lost.
  EXPECT_EQ(Text(path), "folder");
  EXPECT_EQ(Text(right), "file.txt");
}

TEST_F(StringOperationsTest, UrlCoding) {
  struct Case {
    char const* pPlain;
    // A space becomes "+", and coded bytes are a percent sign with two upper-case hexadecimal
    // digits. Even "~" and "." are coded, so an encoded path cannot be compared with one from an
    // encoder that spares them.
    char const* pEncoded;
  } const encodes[] = {
      {"a b&", "a+b%26"}, {"\xE9", "%E9"}, {"abc123", "abc123"}, {"", ""}, {"~/.\x01", "%7E%2F%2E%01"},
  };
  for (Case const& c : encodes) {
    String s(c.pPlain);
    EXPECT_EQ(Text(s.URLEncode()), c.pEncoded) << c.pPlain;
  }
  struct Decode {
    char const* pEncoded;
    // A decoded zero byte is dropped, so "a%00b" gives "ab". A percent sign without two
    // hexadecimal digits after it stays: in "%%41" the first is kept and "%41" becomes "A".
    // Decoded characters are not decoded again, so "%25%41" ends as "%A".
    char const* pDecoded;
  } const decodes[] = {
      {"a+b%26c", "a b&c"}, {"x+y", "x y"},   {"%41%4a%4A", "AJJ"}, {"a%00b", "ab"},  {"%00", ""},
      {"%zz1", "%zz1"},     {"100%", "100%"}, {"1%4", "1%4"},       {"%%41", "%A"},   {"%25%41", "%A"},
      {"a+", "a+"},  // texts of fewer than three characters are left alone
  };
  for (Decode const& c : decodes) {
    String s(c.pEncoded);
    EXPECT_EQ(Text(s.URLDecode()), c.pDecoded) << c.pEncoded;
  }
  // Every byte survives a round trip.
  String all;
  // Zero is left out because "%00" vanishes on decoding and could not come back.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  String coded(all);
  coded.URLEncode().URLDecode();
  EXPECT_TRUE(coded == all);
}

// Characters are single bytes read as Windows-1252, which is why 0x80 is written as 8364, the euro
// sign, and 0x96 as 8211, the en dash.
TEST_F(StringOperationsTest, HtmlCoding) {
  struct Case {
    char const* pIn;
    // In a run of spaces every second one is coded: three give a space, a reference and a space.
    // An ampersand is coded only in front of "#", where it could be taken for a numeric reference,
    // so "a&b" stays.
    char const* pOut;
  } const encodes[] = {
      {"a<b", "a&#60;b"},       {"  ", " &#160;"},       {"   ", " &#160; "},   {"a  b", "a &#160;b"},
      {"\xE9", "&#233;"},       {"&#", "&#38;#"},        {"a&b", "a&b"},        {"\"q\"", "&#34;q&#34;"},
      {"1>0", "1&#62;0"},       {"\x80", "&#8364;"},     {"\x96", "&#8211;"},   {"\xA4\xA0'", "\xA4\xA0'"},
      {"\xA1\xFF", "&#161;&#255;"}, {"", ""},
  };
  for (Case const& c : encodes) {
    String s(c.pIn);
    EXPECT_EQ(Text(s.HTMLEncode()), c.pOut) << c.pIn;
  }
  // Decoding makes one pass, so "&amp;lt;" ends as "&lt;" and not as "<". Names are
  // case-sensitive: "&eacute;" and "&Eacute;" give different bytes and "&EACUTE;" is left alone.
  // Anything not recognised stays as text, and in "&&gt;" the second ampersand still starts a
  // reference.
  Case const decodes[] = {
      {"&lt;b&gt;", "<b>"},
      {"&#233;", "\xE9"},
      {"&nbsp;", " "},
      {"&#160;", "&#160;"},
      {"&#34;", "\""},
      {"&amp;lt;", "&lt;"},
      {"&mdash;&euro;&#8211;&#8364;", "\x96\x80\x96\x80"},
      {"&eacute;&Eacute;&EACUTE;", "\xE9\xC9&EACUTE;"},
      {"&quot;&amp;&copy;&szlig;&oslash;&yuml;", "\"&\xA9\xDF\xF8\xFF"},
      {"AT&T;", "AT&T;"},
      {"&lt", "&lt"},
      {"& lt;", "& lt;"},
      {"&#0233;", "&#0233;"},
      {"&#999;", "&#999;"},
      {"&#65;", "&#65;"},  // not one the encoder writes
      // A reference must be closed by ";" right after its name or number: nothing else is eaten.
      {"&ltx;", "&ltx;"},
      {"&#2330;", "&#2330;"},
      {"&&gt;", "&>"},
  };
  for (Case const& c : decodes) {
    String s(c.pIn);
    EXPECT_EQ(Text(s.HTMLDecode()), c.pOut) << c.pIn;
  }
  // Each single byte that the encoder codes comes back through the decoder.
  for (int b = 1; b < 256; ++b) {
    String one;
    // A lone space is not coded. In a pair the second would become "&#160;", which the decoder
    // leaves as it stands.
    one += static_cast<char>(b);
    String coded(one);
    coded.HTMLEncode().HTMLDecode();
    EXPECT_TRUE(coded == one) << "byte " << b;
  }
}

TEST_F(StringOperationsTest, AFailedBufferRequestLeavesTheStringEmpty) {
  // Texts longer than 64 bytes take heap buffers, so the simulated failure reaches them.
  String s("a long text with spaces that needs a heap buffer once it is coded for a URL");
  // The string is built beforehand, because its own heap buffer would otherwise use up the one
  // failure meant for the coded text.
  Memory::FailAllocations(1);
  s.URLEncode();
  // Turned off again before the checks, so that the failure cannot carry over to an unrelated
  // request.
  Memory::FailAllocations(0);
  // The old text is given up rather than kept, so after a failed request a caller finds an empty
  // string and not the uncoded text.
  EXPECT_EQ(s.GetStoredLength(), 0u);
  EXPECT_STREQ(s.GetBuffer(), "");

  String t("0123456789012345678901234567890123456789012345678901234567890123456789");
  Memory::FailAllocations(1);
  // The two short arguments are served from the pools that SetUp has already made, so the failure
  // is left for the longer result.
  t.Replace(String("0"), String("zero"));
  Memory::FailAllocations(0);
  EXPECT_EQ(t.GetStoredLength(), 0u);
}

}  // namespace
