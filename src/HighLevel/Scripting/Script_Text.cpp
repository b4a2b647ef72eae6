// The script text utilities. They scan the raw text with the few rules each states and stay inside
// the text whatever it holds; none of them parses Lua.

#include "HighLevel/Scripting/Script.h"

#include <cstring>

namespace Veldra::EngineCore {

namespace {

// ASCII ranges only, whatever the locale, so a byte above 127 ends a name. A digit passes in first
// place too.
bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

// Refuses the underscore, unlike IsIdentifierChar, which shapes the runs FindStringsInByteCode
// collects.
bool IsLetterOrDigit(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The characters and count of a text, without its terminator.
struct Chars {
  explicit Chars(String const& s) : p(s.GetBuffer()), n(s.GetLength()) {}
  char At(unsigned int i) const { return i < n ? p[i] : '\0'; }
  bool HasAt(unsigned int i, char const* pWord) const {
    unsigned int iWord = static_cast<unsigned int>(std::strlen(pWord));
    // Testing i <= n first keeps the unsigned n - i from wrapping around, so memcmp stays inside
    // the text.
    return i <= n && n - i >= iWord && std::memcmp(p + i, pWord, iWord) == 0;
  }
  // The first position at or after iFrom holding the word, or n.
  unsigned int Find(char const* pWord, unsigned int iFrom) const {
    for (unsigned int i = iFrom; i < n; ++i) {
      if (HasAt(i, pWord)) return i;
    }
    return n;
  }
  // Borrowed from the String's buffer: the String must stay alive and unchanged while this is
  // read.
  char const* p;
  unsigned int n;
};

// A keyword that starts the text or follows a blank or ")", and is followed by a blank or the end.
bool IsKeywordAt(Chars const& t, unsigned int i, char const* pWord) {
  if (!t.HasAt(i, pWord)) return false;
  if (i > 0 && !IsBlank(t.p[i - 1]) && t.p[i - 1] != ')') return false;
  unsigned int iAfter = i + static_cast<unsigned int>(std::strlen(pWord));
  return iAfter == t.n || IsBlank(t.p[iAfter]);
}

// Reads an identifier of at most the script's limit at i; i ends behind what was read.
String ReadIdentifier(Chars const& t, unsigned int& i) {
  unsigned int iStart = i;
  while (i < t.n && IsIdentifierChar(t.p[i]) && i - iStart < Script::kMaxIdentifierLength) ++i;
  String sName;
  sName.AddData(i - iStart, t.p + iStart);
  return sName;
}

// The pieces of "function Table.name (": where the table starts, the dot and where the name ends.
struct Declaration {
  unsigned int iTable = 0;
  unsigned int iDot = 0;
  unsigned int iNameEnd = 0;
  bool bHasDot = false;
  bool bHasNameEnd = false;
};

// Each piece is sought behind the one before it, and the flags tell how far the search got, since
// Find answers n for "not found". In "function Foo.bar (x)" the table starts at 9, the dot is at
// 12, the parenthesis at 17, and the name ends at the blank at 16.
Declaration FindDeclaration(Chars const& t) {
  Declaration d;
  unsigned int iFunction = t.Find("function ", 0);
  if (iFunction == t.n) return d;
  d.iTable = iFunction + 9;
  d.iDot = t.Find(".", d.iTable);
  d.bHasDot = d.iDot < t.n;
  if (!d.bHasDot) return d;
  unsigned int iParen = t.Find("(", d.iDot + 1);
  if (iParen == t.n) return d;
  d.iNameEnd = iParen;
  for (unsigned int i = d.iDot + 1; i < iParen; ++i) {
    if (IsBlank(t.p[i])) {
      d.iNameEnd = i;
      break;
    }
  }
  d.bHasNameEnd = true;
  return d;
}

// An empty or reversed range gives an empty text, which FindFunctionMetatable and FindFunctionName
// answer with false.
String Piece(Chars const& t, unsigned int iStart, unsigned int iEnd) {
  String s;
  if (iEnd > iStart) s.AddData(iEnd - iStart, t.p + iStart);
  return s;
}

}  // namespace

// Works in one pass: comments go, quoted texts are copied, and blanks stay only where two words
// would run together. "local x = 1" followed by a line break becomes "local x=1".
String Script::BuildStrippedText(String const& sText) {
  Chars t(sText);
  String sOut;
  if (t.n < 2) return sOut;
  // With i below n - 1, the look-ahead at p[i + 1] stays inside the text.
  unsigned int iEnd = t.n - 1;  // the last character is neither examined nor written
  // Built in a byte array of the text's size: stripping never lengthens it.
  Array<char> aOut;
  if (!aOut.Reserve(t.n)) return sOut;
  unsigned int i = 0;
  while (i < iEnd) {
    char c = t.p[i];
    if (c == '-' && t.p[i + 1] == '-') {
      if (t.HasAt(i + 2, "[[")) {
        // Line breaks inside a block comment are written out, so the code behind it stays on the
        // same line number.
        for (i += 4; i < iEnd && !(t.p[i] == ']' && t.p[i + 1] == ']'); ++i) {
          if (t.p[i] == '\n') aOut.Add('\n');
        }
        // Steps over the closing brackets. For an unclosed comment i is already at iEnd or past
        // it, and the outer loop ends.
        i += 2;
      } else {
        for (i += 2; i < iEnd && t.p[i] != '\n'; ++i) {
        }
        // Writes the line break that ended the comment, which the step below then passes; without
        // it the next statement would join this line.
        if (i < iEnd) aOut.Add('\n');
        ++i;
      }
      continue;
    }
    if (c == '"' || c == '\'') {
      aOut.Add(c);
      // Blanks and "--" inside quotes are kept as they are. A quote behind a backslash does not
      // close the text.
      for (++i; i < iEnd; ++i) {
        aOut.Add(t.p[i]);
        if (t.p[i] == c && t.p[i - 1] != '\\') break;
      }
      ++i;
      continue;
    }
    if (c == '\t' || c == '\r' || c == ' ') {
      // A run of blanks shrinks to one at most: in "a  b" the first is dropped because a blank
      // follows it, the second is kept because "a" was written last and "b" comes next.
      if (!aOut.IsEmpty() && IsIdentifierChar(aOut.GetLast()) && IsIdentifierChar(t.p[i + 1])) aOut.Add(' ');
      ++i;
      continue;
    }
    aOut.Add(c);
    ++i;
  }
  sOut.AddData(aOut.GetCount(), aOut.GetData());
  return sOut;
}

bool Script::FindFunctionMetatable(String const& sText, String& sTable) {
  Chars t(sText);
  Declaration d = FindDeclaration(t);
  // The output is overwritten on failure too, with the empty text.
  sTable = d.bHasDot ? Piece(t, d.iTable, d.iDot) : String();
  return !sTable.IsEmpty();
}

bool Script::FindFunctionName(String const& sText, String& sName) {
  Chars t(sText);
  Declaration d = FindDeclaration(t);
  sName = d.bHasNameEnd ? Piece(t, d.iDot + 1, d.iNameEnd) : String();
  return !sName.IsEmpty();
}

bool Script::FindFunctionParameters(String const& sText, Array<String>& aNames) {
  aNames.RemoveAll();
  Chars t(sText);
  unsigned int iFunction = t.Find("function ", 0);
  if (iFunction == t.n) return false;
  unsigned int i = t.Find("(", iFunction);
  // For "(a, ...)" the separators are skipped, "a" is added, the three dots are stepped over one
  // by one, and ")" ends the scan. Without a "(" i is already n and nothing is read.
  while (i < t.n && t.p[i] != ')') {
    while (i < t.n && (IsBlank(t.p[i]) || t.p[i] == '(' || t.p[i] == ',')) ++i;
    unsigned int iBefore = i;
    String sName = ReadIdentifier(t, i);
    if (!sName.IsEmpty()) aNames.Add(sName);
    // Something that is neither a name nor a separator ("...") is stepped over, so the scan ends.
    if (i == iBefore && i < t.n && t.p[i] != ')') ++i;
  }
  // A function without parameters answers false, just as a text without a function does.
  return !aNames.IsEmpty();
}

// Gives the largest number of values on any one return line, by counting commas outside
// parentheses: "return a, f(b, c)" counts 2, a bare "return" 0.
bool Script::FindFunctionReturns(String const& sText, unsigned int& iCount) {
  Chars t(sText);
  unsigned int iLargest = 0;
  for (unsigned int i = t.Find("return", 0); i < t.n; i = t.Find("return", i + 1)) {
    if (!IsKeywordAt(t, i, "return")) continue;
    unsigned int iCommas = 0;
    int iDepth = 0;
    bool bHasValue = false;
    // Starts behind the six letters of the keyword and stops at the line's end, so values on later
    // lines are not counted.
    for (unsigned int k = i + 6; k < t.n && t.p[k] != '\n' && t.p[k] != '\r'; ++k) {
      char c = t.p[k];
      if (!IsBlank(c)) bHasValue = true;
      if (c == '(') ++iDepth;
      else if (c == ')') --iDepth;
      else if (c == ',' && iDepth == 0) ++iCommas;
    }
    unsigned int iValues = iCommas + (bHasValue ? 1 : 0);
    if (iValues > iLargest) iLargest = iValues;
  }
  iCount = iLargest;
  return iLargest > 0;
}

bool Script::FindLocalVariables(String const& sText, Array<String>& aNames) {
  aNames.RemoveAll();
  Chars t(sText);
  // Line breaks are not skipped, so a list of names ends with its line.
  auto SkipSpaces = [&](unsigned int& i) {
    while (i < t.n && (t.p[i] == ' ' || t.p[i] == '\t')) ++i;
  };
  for (unsigned int i = t.Find("local", 0); i < t.n; i = t.Find("local", i + 1)) {
    if (!IsKeywordAt(t, i, "local")) continue;
    unsigned int k = i + 5;
    // Reads names as long as commas follow: "local a, b = 1" adds "a" and "b", then stops at "=".
    for (;;) {
      SkipSpaces(k);
      String sName = ReadIdentifier(t, k);
      if (sName.IsEmpty()) break;
      aNames.AddIfNotPresent(sName);
      SkipSpaces(k);
      if (k >= t.n || t.p[k] != ',') break;
      ++k;
    }
  }
  for (unsigned int i = t.Find("for", 0); i < t.n; i = t.Find("for", i + 1)) {
    if (!IsKeywordAt(t, i, "for")) continue;
    unsigned int k = i + 3;
    SkipSpaces(k);
    String sName = ReadIdentifier(t, k);
    if (!sName.IsEmpty()) aNames.AddIfNotPresent(sName);
  }
  return !aNames.IsEmpty();
}

bool Script::FindIfBodyIsEmpty(String const& sText, bool& bEmpty) {
  bEmpty = false;
  // Stripping first keeps a comment between the two marks from counting as content.
  String sStripped = BuildStrippedText(sText);
  int iParen = sStripped.FindFirst(")");
  int iEnd = sStripped.FindLast("end");
  // bEmpty is still false here; it means something only when the method answers true.
  if (iParen < 0 || iEnd < 0 || iParen >= iEnd) return false;
  bEmpty = true;
  for (int i = iParen + 1; i < iEnd; ++i) {
    if (!IsBlank(sStripped[i])) {
      bEmpty = false;
      break;
    }
  }
  return true;
}

bool Script::ReplaceFunctionName(String const& sNewName) {
  Chars t(sText);
  Declaration d = FindDeclaration(t);
  if (t.n == 0 || !d.bHasNameEnd) return false;
  // The right side is complete before the assignment replaces the text t points into. With "new",
  // "function A.old (x)" becomes "function A.new (x)", the blank before the parenthesis included.
  sText = Piece(t, 0, d.iDot + 1) + sNewName + Piece(t, d.iNameEnd, t.n);
  return true;
}

bool Script::ReplaceFunctionMetatable(String const& sNewTable) {
  Chars t(sText);
  Declaration d = FindDeclaration(t);
  if (t.n == 0 || !d.bHasDot) return false;
  // The tail starts at the dot itself, so only the table's name changes: "function A.f()" with "B"
  // becomes "function B.f()".
  sText = Piece(t, 0, d.iTable) + sNewTable + Piece(t, d.iDot, t.n);
  return true;
}

// The answer counts from iStart, not from the beginning of the byte code; -1 means not found. A
// negative iLength searches to the end.
int Script::FindTextInByteCode(String const& sSearched, unsigned int iStart, int iLength) const {
  unsigned int iSize = oByteCode.GetDataSize();
  unsigned int iWord = sSearched.GetLength();
  if (iStart > iSize || iWord == 0) return -1;
  unsigned int iRange = iSize - iStart;
  if (iLength >= 0 && static_cast<unsigned int>(iLength) < iRange) iRange = static_cast<unsigned int>(iLength);
  // Also catches iStart == iSize, where the range is 0, before a pointer to the data is taken.
  if (iWord > iRange) return -1;
  unsigned char const* pBytes = oByteCode.GetDataAt(iStart);
  // The whole word must lie within the range: with 10 bytes and a word of 4, offsets 0 to 6 are
  // tried.
  for (unsigned int i = 0; i + iWord <= iRange; ++i) {
    if (std::memcmp(pBytes + i, sSearched.GetBuffer(), iWord) == 0) return static_cast<int>(i);
  }
  return -1;
}

unsigned int Script::FindStringsInByteCode(StringHashTable<unsigned int>& oNames) const {
  unsigned int iSize = oByteCode.GetDataSize();
  unsigned char const* pBytes = iSize ? oByteCode.GetDataAt(0) : nullptr;
  char aRun[kMaxByteCodeStringLength];
  unsigned int iRun = 0;
  for (unsigned int i = 0; i < iSize; ++i) {
    unsigned char c = pBytes[i];
    // Only a zero byte ends a run. Other bytes that are not letters or digits are skipped without
    // breaking it, so "a", "_", "b" and a zero give "ab".
    if (c == 0) {
      if (iRun) {
        String sName;
        sName.AddData(iRun, aRun);
        oNames.Add(sName, 0u);
      }
      iRun = 0;
    } else if (IsLetterOrDigit(c) && iRun < kMaxByteCodeStringLength) {
      aRun[iRun++] = static_cast<char>(c);
    }
  }
  // The table is not emptied at the start, so entries it already held are counted as well.
  return oNames.GetCount();
}

unsigned int Script::FindIdentifiersInText(StringHashTable<unsigned int>& oNames) const {
  unsigned int const iSize = sText.GetLength();
  char const* pText = sText.GetBuffer();
  unsigned int iStart = 0;
  // Runs one step past the last character, without reading there, so that a name touching the end
  // is closed too: in "a1 = b" the step at 2 adds "a1" and the step at 6 adds "b".
  for (unsigned int i = 0; i <= iSize; ++i) {
    if (i < iSize && IsIdentifierChar(pText[i])) continue;
    unsigned int iRun = i - iStart;
    // A longer name is cut to its first characters, and the rest is not added as another name.
    if (iRun > kMaxByteCodeStringLength) iRun = kMaxByteCodeStringLength;
    if (iRun) {
      String sName;
      sName.AddData(iRun, pText + iStart);
      oNames.Add(sName, 0u);
    }
    iStart = i + 1;
  }
  return oNames.GetCount();
}

}  // namespace Veldra::EngineCore
