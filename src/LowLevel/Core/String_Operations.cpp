// String searches, tests, number recognition, formatting, editing and cutting. Every operation keeps
// String's buffer rule: shrinking and same-size changes happen in place, growth takes one new buffer
// from StringManager, and a failed request leaves the string empty.

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringManager.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore {

namespace {

// Format's scratch text. Per thread, so that strings may be formatted on any thread at once.
constexpr unsigned int kFormatScratchSize = 2048;
thread_local char tFormatScratch[kFormatScratchSize];

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordChar(char c) { return IsDigit(c) || IsAsciiLetter(c); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool SameChar(char a, char b, bool caseSensitive) { return caseSensitive ? a == b : Upper(a) == Upper(b); }

bool InSet(char c, char const* set, bool caseSensitive) {
  for (; *set; ++set) {
    if (SameChar(c, *set, caseSensitive)) return true;
  }
  return false;
}

// Whether `text` (n characters) occurs at p of `chars`, and with wholeWord whether it stands as a
// word: the byte after is only looked at when the match stops before `end`.
bool OccursAt(char const* chars, unsigned int p, char const* text, unsigned int n, unsigned int end,
              bool caseSensitive, bool wholeWord) {
  for (unsigned int i = 0; i < n; ++i) {
    if (!SameChar(chars[p + i], text[i], caseSensitive)) return false;
  }
  if (!wholeWord) return true;
  if (p > 0 && IsWordChar(chars[p - 1])) return false;
  return p + n == end || !IsWordChar(chars[p + n]);
}

// The search window shared by the four searches: false when no search may run. `end` of kToEnd
// becomes `toEnd`.
bool SearchWindow(unsigned int length, unsigned int start, unsigned int& end, unsigned int toEnd) {
  if (length < 2) return false;
  if (end == String::kToEnd) end = toEnd;
  return start < length && end < length && end >= start;
}

int DigitValue(char c, bool hex, bool lowerHex) {
  if (IsDigit(c)) return c - '0';
  if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (hex && lowerHex && c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The unsigned conversion of a 32-bit C library: the magnitude saturates at 0xFFFFFFFF, and a minus
// sign negates a magnitude that fits.
unsigned int ConvertDigits(char const* digits, unsigned int count, bool hex, bool negative) {
  unsigned long long magnitude = 0;
  for (unsigned int i = 0; i < count; ++i) {
    magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned int>(DigitValue(digits[i], hex, true));
    if (magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  auto value = static_cast<unsigned int>(magnitude);
  return negative ? 0u - value : value;
}

}  // namespace

void String::Adopt(char* buffer, unsigned int length) {
  Empty();
  if (!buffer) return;
  pBuffer = buffer;
  iLength = length;
}

void String::AssignChars(char const* chars, unsigned int count) {
  if (count == 0) {
    Empty();
    return;
  }
  // Copied before the old buffer goes: `chars` may lie in it.
  char* buffer = StringManager::oTheStringManager.GetBuffer(count + 1);
  if (buffer) {
    std::memcpy(buffer, chars, count);
    buffer[count] = 0;
  }
  Adopt(buffer, count + 1);
}

// --- Searching ---

int String::FindFirst(char const* text, unsigned int start, unsigned int end, bool caseSensitive,
                      bool wholeWord) const {
  if (!text || !*text || !SearchWindow(iLength, start, end, iLength - 1)) return -1;
  std::size_t n = std::strlen(text);
  if (end - start < n) return -1;
  for (unsigned int p = start; p + n <= end; ++p) {
    if (OccursAt(pBuffer, p, text, static_cast<unsigned int>(n), end, caseSensitive, wholeWord)) {
      return static_cast<int>(p);
    }
  }
  return -1;
}

int String::FindLast(char const* text, unsigned int start, unsigned int end, bool caseSensitive,
                     bool wholeWord) const {
  if (!text || !*text || !SearchWindow(iLength, start, end, iLength - 1)) return -1;
  std::size_t n = std::strlen(text);
  if (end - start < n) return -1;
  for (unsigned int p = end - static_cast<unsigned int>(n);; --p) {
    if (OccursAt(pBuffer, p, text, static_cast<unsigned int>(n), end, caseSensitive, wholeWord)) {
      return static_cast<int>(p);
    }
    if (p == start) return -1;
  }
}

int String::FindFirstOf(char const* characters, unsigned int start, unsigned int end, bool caseSensitive) const {
  if (!characters || !*characters || !SearchWindow(iLength, start, end, iLength - 1)) return -1;
  for (unsigned int p = start; p < end; ++p) {
    if (InSet(pBuffer[p], characters, caseSensitive)) return static_cast<int>(p);
  }
  return -1;
}

int String::FindLastOf(char const* characters, unsigned int start, unsigned int last, bool caseSensitive) const {
  if (!characters || !*characters || !SearchWindow(iLength, start, last, iLength - 2)) return -1;
  for (unsigned int p = last;; --p) {
    if (InSet(pBuffer[p], characters, caseSensitive)) return static_cast<int>(p);
    if (p == start) return -1;
  }
}

// --- Tests ---

bool String::BeginsBy(String const& prefix) const {
  if (iLength == prefix.iLength) return *this == prefix;
  if (iLength < prefix.iLength) return false;
  if (prefix.iLength < 2) return true;
  return std::memcmp(pBuffer, prefix.pBuffer, prefix.iLength - 1) == 0;
}

bool String::EndsBy(String const& suffix) const {
  if (iLength == suffix.iLength) return *this == suffix;
  if (iLength < suffix.iLength) return false;
  if (suffix.iLength < 2) return true;
  return std::memcmp(pBuffer + (iLength - suffix.iLength), suffix.pBuffer, suffix.iLength - 1) == 0;
}

bool String::Contains(String const& other) const {
  if (other.iLength == 0) return true;
  if (iLength < other.iLength) return false;
  if (iLength == other.iLength) return *this == other;
  if (other.iLength < 2) return true;
  unsigned int n = other.iLength - 1;
  for (unsigned int p = 0; p + n <= iLength - 1; ++p) {
    if (std::memcmp(pBuffer + p, other.pBuffer, n) == 0) return true;
  }
  return false;
}

bool String::ContainsOnly(char const* characters) const {
  if (iLength < 2) return true;
  if (!characters || !*characters) return false;
  for (unsigned int i = 0; i + 1 < iLength; ++i) {
    if (!InSet(pBuffer[i], characters, true)) return false;
  }
  return true;
}

bool String::Match(char const* pattern, unsigned int start, bool caseSensitive) const {
  if (!pattern || !*pattern || iLength < 2) return false;
  unsigned int count = iLength - 1;
  if (start > count) return false;
  // Backtracking to the last "*" only: gives the answers of the recursive definition without its
  // exponential cost on patterns with many stars.
  char const* text = pBuffer + start;
  unsigned int textCount = count - start;
  unsigned int t = 0, p = 0;
  bool haveStar = false;
  unsigned int starPattern = 0, starText = 0;
  while (t < textCount) {
    if (pattern[p] == '*') {
      while (pattern[p] == '*') ++p;
      if (!pattern[p]) return true;
      haveStar = true;
      starPattern = p;
      starText = t;
    } else if (pattern[p] && SameChar(pattern[p], text[t], caseSensitive)) {
      ++p;
      ++t;
    } else if (haveStar) {
      p = starPattern;
      t = ++starText;
    } else {
      return false;
    }
  }
  while (pattern[p] == '*') ++p;
  return pattern[p] == 0;
}

bool String::IsInt(int* value) const {
  unsigned int count = GetLength();
  if (count == 0) return false;
  bool hex = count >= 3 && pBuffer[0] == '0' && pBuffer[1] == 'x';
  bool negative = !hex && pBuffer[0] == '-';
  unsigned int first = hex ? 2 : (negative ? 1 : 0);
  for (unsigned int i = first; i < count; ++i) {
    if (DigitValue(pBuffer[i], hex, false) < 0) return false;
  }
  if (value) *value = static_cast<int>(ConvertDigits(pBuffer + first, count - first, hex, negative));
  return true;
}

bool String::IsUint(unsigned int* value) const {
  unsigned int count = GetLength();
  if (count == 0) return false;
  bool hex = count >= 3 && pBuffer[0] == '0' && pBuffer[1] == 'x';
  unsigned int first = hex ? 2 : 0;
  for (unsigned int i = first; i < count; ++i) {
    if (DigitValue(pBuffer[i], hex, true) < 0) return false;
  }
  if (value) *value = ConvertDigits(pBuffer + first, count - first, hex, false);
  return true;
}

bool String::IsFloat(float* value) const {
  unsigned int count = GetLength();
  if (count == 0) return false;
  if (!value) {
    for (unsigned int i = 0; i < count; ++i) {
      if (!InSet(pBuffer[i], "+-.0123456789Ee", true)) return false;
    }
    return true;
  }
  // The engine's own reading, in single precision: lenient by design ("+" anywhere, a second "."
  // restarts the tenths), and independent of the process locale.
  float v = 0.0f, scale = 10.0f;
  int exponent = 0;
  bool negative = false, inExponent = false, negativeExponent = false, inFraction = false;
  for (unsigned int i = 0; i < count; ++i) {
    char c = pBuffer[i];
    if (c == '+') continue;
    if (c == '-') {
      if (inExponent) {
        negativeExponent = true;
      } else {
        if (v != 0.0f) return false;
        negative = true;
      }
    } else if (c == '.') {
      inFraction = true;
      scale = 1.0f;
    } else if (IsDigit(c)) {
      int d = c - '0';
      if (inExponent) {
        if (exponent < 100000) exponent = exponent * 10 + d;  // far past float's range already
      } else if (!inFraction) {
        v = v * 10.0f + static_cast<float>(d);
      } else {
        scale *= 0.1f;
        v += static_cast<float>(d) * scale;
      }
    } else if (c == 'E' || c == 'e') {
      inExponent = true;
      scale = 1.0f;
    } else {
      return false;
    }
  }
  // Zero stays zero however large the exponent (0 times an infinite power would give NaN).
  if (inExponent && v != 0.0f) v *= std::pow(10.0f, static_cast<float>(negativeExponent ? -exponent : exponent));
  *value = negative ? -v : v;
  return true;
}

bool String::IsBoolean(bool* value) const {
  bool result;
  if (*this == "true") result = true;
  else if (*this == "false") result = false;
  else return false;
  if (value) *value = result;
  return true;
}

// --- Editing in place or through one new buffer ---

String& String::Format(char const* format, ...) {
  if (!format) {
    Empty();
    return *this;
  }
  va_list args;
  va_start(args, format);
  int written = Platform::CLocale::FormatV(tFormatScratch, kFormatScratchSize, format, args);
  va_end(args);
  if (written < 0) tFormatScratch[0] = 0;
  return *this = tFormatScratch;
}

String& String::Replace(char from, char to) {
  for (unsigned int i = 0; i + 1 < iLength; ++i) {
    if (pBuffer[i] == from) pBuffer[i] = to;
  }
  return *this;
}

String& String::Replace(String const& search, String const& replacement, bool wholeWord, String const& separators) {
  if (search.iLength < 2 || iLength < 2) return *this;
  unsigned int count = iLength - 1;
  unsigned int n = search.iLength - 1;
  unsigned int r = replacement.GetLength();
  // Two passes over the same scan: the first sizes the result, the second writes it.
  auto scan = [&](char* out) {
    unsigned int replaced = 0, copiedTo = 0, w = 0;
    unsigned int p = 0;
    while (p + n <= count) {
      if (std::memcmp(pBuffer + p, search.pBuffer, n) != 0) {
        ++p;
        continue;
      }
      bool skip = wholeWord && ((p > 0 && separators.Contains(pBuffer[p - 1])) || separators.Contains(pBuffer[p + n]));
      if (!skip) {
        if (out) {
          std::memcpy(out + w, pBuffer + copiedTo, p - copiedTo);
          w += p - copiedTo;
          if (r) std::memcpy(out + w, replacement.pBuffer, r);
          w += r;
          copiedTo = p + n;
        }
        ++replaced;
      }
      p += n;
    }
    if (out) {
      std::memcpy(out + w, pBuffer + copiedTo, count - copiedTo);
      out[w + count - copiedTo] = 0;
    }
    return replaced;
  };
  unsigned int replaced = scan(nullptr);
  if (replaced == 0) return *this;
  unsigned long long newCount = static_cast<unsigned long long>(count) - static_cast<unsigned long long>(replaced) * n +
                                static_cast<unsigned long long>(replaced) * r;
  if (newCount >= 0xFFFFFFFFull) return *this;  // would not fit the 32-bit length
  if (newCount == 0) {
    Empty();
    return *this;
  }
  // The old text, `search`, `replacement` and `separators` (any of which may be this string) stay
  // readable until the new buffer is complete.
  char* buffer = StringManager::oTheStringManager.GetBuffer(static_cast<unsigned int>(newCount) + 1);
  if (buffer) scan(buffer);
  Adopt(buffer, static_cast<unsigned int>(newCount) + 1);
  return *this;
}

String& String::ReplaceEndChars(String const& other) {
  unsigned int count = GetLength(), otherCount = other.GetLength();
  if (count < 2 || otherCount < 2) return *this;
  unsigned int n = count < otherCount ? count : otherCount;
  std::memmove(pBuffer + count - n, other.pBuffer + otherCount - n, n);
  return *this;
}

String& String::InsertData(String const& other, unsigned int position) {
  unsigned int count = GetLength();
  if (other.iLength < 2 || position > count) return *this;
  unsigned int n = other.iLength - 1;
  if (n >= 0xFFFFFFFFu - count) return *this;  // would not fit the 32-bit length
  unsigned int newLength = count + n + 1;
  char* buffer = StringManager::oTheStringManager.GetBuffer(newLength);
  if (buffer) {
    if (position) std::memcpy(buffer, pBuffer, position);
    std::memcpy(buffer + position, other.pBuffer, n);
    if (count > position) std::memcpy(buffer + position + n, pBuffer + position, count - position);
    buffer[newLength - 1] = 0;
  }
  Adopt(buffer, newLength);
  return *this;
}

String& String::RemoveData(unsigned int position, unsigned int n) {
  unsigned int count = GetLength();
  if (n == 0 || position >= count) return *this;
  if (n > count - position) n = count - position;
  // Removing every character empties the string (stored length 0) rather than leaving a lone
  // terminator, which would read as empty yet differ from String() and from the empty key.
  if (n == count) {
    Empty();
    return *this;
  }
  // The terminator moves down with the rest.
  std::memmove(pBuffer + position, pBuffer + position + n, count - position - n + 1);
  iLength -= n;
  return *this;
}

String& String::TrimLeft(char const* characters) {
  if (!characters || iLength < 2) return *this;
  unsigned int count = iLength - 1, k = 0;
  while (k < count && InSet(pBuffer[k], characters, true)) ++k;
  return RemoveData(0, k);
}

String& String::TrimRight(char const* characters) {
  if (!characters || iLength < 2) return *this;
  unsigned int count = iLength - 1, keep = count;
  while (keep > 0 && InSet(pBuffer[keep - 1], characters, true)) --keep;
  return RemoveData(keep, count - keep);
}

String& String::ToUpper() {
  for (unsigned int i = 0; i + 1 < iLength; ++i) pBuffer[i] = Upper(pBuffer[i]);
  return *this;
}

String& String::ToLower() {
  for (unsigned int i = 0; i + 1 < iLength; ++i) pBuffer[i] = Lower(pBuffer[i]);
  return *this;
}

String& String::Reverse() {
  unsigned int count = GetLength();
  for (unsigned int i = 0; i < count / 2; ++i) {
    char c = pBuffer[i];
    pBuffer[i] = pBuffer[count - 1 - i];
    pBuffer[count - 1 - i] = c;
  }
  return *this;
}

// --- New strings ---

String String::Left(unsigned int n) const {
  unsigned int count = GetLength();
  String result;
  result.AssignChars(pBuffer, n < count ? n : count);
  return result;
}

String String::Right(unsigned int n) const {
  unsigned int count = GetLength();
  if (n > count) n = count;
  String result;
  result.AssignChars(pBuffer + (count - n), n);
  return result;
}

String String::Mid(unsigned int position, unsigned int n) const {
  unsigned int count = GetLength();
  String result;
  if (position < count) result.AssignChars(pBuffer + position, n < count - position ? n : count - position);
  return result;
}

String String::TrimAfterLastSlash(bool dropSlash, bool emptyWhenNone) const {
  int slash = FindLastOf("/");
  if (slash < 0) return emptyWhenNone ? String() : *this;
  return Left(static_cast<unsigned int>(slash) + (dropSlash ? 0 : 1));
}

bool String::SplitAfterLastSlash(String& left, String& right, bool dropSlash) const {
  int slash = FindLastOf("/");
  if (slash < 0) return false;
  auto at = static_cast<unsigned int>(slash);
  // Both parts are cut before either output is written: an output may be this string.
  String head = Left(at + (dropSlash ? 0 : 1));
  String tail = Mid(at + 1, GetLength() - at - 1);
  left = head;
  right = tail;
  return true;
}

}  // namespace Veldra::EngineCore
