#pragma once
// The engine's byte string. Its length counts the terminating zero (0: empty, no buffer; 1 can arise
// and reads as empty) and its buffer comes from StringManager. A buffer is always released with the
// string's current length: operations may shorten a string in place but take a new buffer to grow,
// so the length at release never exceeds what the buffer was obtained with.
//
// When StringManager has no buffer to give, an operation leaves the string empty rather than write
// through null. A String is used by one thread at a time; StringManager does its own locking.

namespace Veldra::EngineCore {

class ConstString;

class String {
public:
  String() : iLength(0), pBuffer(nullptr) {}
  String(char const* text);  // NOLINT: implicit, as every call site passes literals
  String(String const& other);
  explicit String(int value);
  String(unsigned int value, unsigned char base);
  explicit String(float value);
  ~String() { Empty(); }

  String& operator=(String const& other);
  String& operator=(char const* text);
  String& operator=(char c);
  String& operator+=(String const& other);
  String& operator+=(char const* text);
  String& operator+=(char c);
  // Appends exactly `count` bytes (zero bytes among them included); nothing when count is 0, bytes
  // is null or its first byte is 0.
  String& AddData(unsigned int count, char const* bytes);
  String& AddData(char const* text);

  String operator+(String const& other) const;
  String operator+(char const* text) const;
  String operator+(char c) const;

  void Empty();
  // Replaces the text by a buffer of `length` bytes, its terminator written, that
  // StringManager::ReleaseBuffer can take back (one of StringManager::GetBuffer, or any counted byte
  // block), for a maker of texts that fills the buffer itself. Nothing but emptying for none.
  void Adopt(char* buffer, unsigned int length);

  // Characters, not counting the terminator.
  unsigned int GetLength() const { return iLength ? iLength - 1 : 0; }
  // The stored length, terminator included (0 for an empty string).
  unsigned int GetStoredLength() const { return iLength; }
  // Never null: an empty string gives "".
  char const* GetBuffer() const { return (iLength && pBuffer) ? pBuffer : ""; }
  bool IsEmpty() const { return iLength < 2; }

  // No range check: the caller keeps index below the stored length.
  char GetAt(unsigned int index) const { return pBuffer[index]; }
  char operator[](unsigned int index) const { return pBuffer[index]; }
  // Changes the byte in place, although declared on a constant string.
  void SetAt(unsigned int index, char c) const { pBuffer[index] = c; }
  bool Contains(char c) const;

  bool operator==(String const& other) const;
  bool operator!=(String const& other) const { return !(*this == other); }
  bool operator==(char const* text) const;
  bool operator!=(char const* text) const { return !(*this == text); }

  // strcmp-like order of the texts (case-sensitive), or ASCII upper-cased signed-byte order over the
  // common prefix, then length (case-insensitive). Answers -1, 0 or 1.
  signed char Compare(String const& other, bool caseSensitive) const;

  // The order of the sorted string-keyed tables: longer stored length first decides (b < aa), then
  // unsigned bytes. Answers -1, 0 or 1; equal lengths below 2 are equal without reading a byte.
  static int CompareKeys(String const& a, String const& b);

  // --- Text operations (String_Operations.cpp, String_Coding.cpp) ---
  // Bytes only: letters, digits and case are ASCII; bytes 0x80 to 0xFF are never letters or digits and
  // never change case. Positions are 0-based; searches answer -1 when nothing is found.

  // `end` (or `last`) of kToEnd means the whole text.
  static constexpr unsigned int kToEnd = 0xFFFFFFFFu;

  // First / last position p with start <= p and p + strlen(text) <= end where `text` occurs. -1 for a
  // null or empty text, an empty string, start or end at or past the stored length, or end < start.
  // With wholeWord the neighbours of a match (the one after only when the match stops before `end`)
  // must not be ASCII letters or digits.
  int FindFirst(char const* text, unsigned int start = 0, unsigned int end = kToEnd, bool caseSensitive = true,
                bool wholeWord = false) const;
  int FindLast(char const* text, unsigned int start = 0, unsigned int end = kToEnd, bool caseSensitive = true,
               bool wholeWord = false) const;
  // First position in [start, end) / last position in [start, last] holding one of `characters`.
  int FindFirstOf(char const* characters, unsigned int start = 0, unsigned int end = kToEnd,
                  bool caseSensitive = true) const;
  int FindLastOf(char const* characters, unsigned int start = 0, unsigned int last = kToEnd,
                 bool caseSensitive = true) const;

  bool BeginsBy(String const& prefix) const;
  bool EndsBy(String const& suffix) const;
  // True for an other of stored length 0; otherwise a byte-exact substring test.
  bool Contains(String const& other) const;
  // True for an empty string; false for a non-empty one and an empty or null set.
  bool ContainsOnly(char const* characters) const;
  // "*" matches any run of characters (the empty one too); every other pattern character matches
  // itself. The whole text from `start` must match. False for an empty pattern or an empty string,
  // and for a start past the text.
  bool Match(char const* pattern, unsigned int start = 0, bool caseSensitive = true) const;

  // Number and boolean recognition: the value is stored only when the answer is true. Out-of-range
  // numbers saturate to 0xFFFFFFFF, as a 32-bit strtoul would.
  // Decimal with an optional leading "-", or "0x" and upper-case hexadecimal digits.
  bool IsInt(int* value = nullptr) const;
  // Decimal, or "0x" and hexadecimal digits of either case.
  bool IsUint(unsigned int* value = nullptr) const;
  // Without `value` only the characters are screened (+ - . digits E e); with it the text is parsed
  // in single precision. An empty text is never a number.
  bool IsFloat(float* value = nullptr) const;
  // Exactly "true" or "false".
  bool IsBoolean(bool* value = nullptr) const;

  // printf rules under the "C" locale, through a 2,048-byte per-thread scratch buffer: a result longer
  // than 2,047 bytes is cut there. An empty result empties the string.
  String& Format(char const* format, ...) __attribute__((format(printf, 2, 3)));
  String& Replace(char from, char to);
  // Replaces non-overlapping occurrences of `search`, left to right; the replacement is never scanned
  // again. With wholeWord an occurrence whose neighbour is one of `separators` is left alone.
  String& Replace(String const& search, String const& replacement, bool wholeWord = false,
                  String const& separators = String());
  // Overwrites the last characters with other's, aligned at the end; the length stays. Nothing when
  // either has fewer than two characters.
  String& ReplaceEndChars(String const& other);
  // Inserts before `position`; nothing when position is past the text.
  String& InsertData(String const& other, unsigned int position);
  // Removes up to n characters from `position` in place (fewer when the text ends first).
  String& RemoveData(unsigned int position, unsigned int n);
  // Strip the leading / trailing characters that belong to the set; a string stripped of everything
  // becomes empty (stored length 0).
  String& TrimLeft(char const* characters);
  String& TrimRight(char const* characters);
  String& ToUpper();
  String& ToLower();
  String& Reverse();
  // Space to "+", every byte other than ASCII letters and digits to "%XX".
  String& URLEncode();
  // "+" to space and "%XX" to its byte (a byte 0 drops the three characters); texts of fewer than
  // three characters are left as they are.
  String& URLDecode();
  // Numeric character references for quotes, angle brackets, "&#", doubled spaces and the
  // Windows-1252 letters and signs of the engine's table.
  String& HTMLEncode();
  // The named and numeric references of the engine's table, each closed by ";", to their
  // Windows-1252 byte; anything else stays.
  String& HTMLDecode();

  // New strings; counts past the text are cut to what is there.
  String Left(unsigned int n) const;
  String Right(unsigned int n) const;
  String Mid(unsigned int position, unsigned int n) const;
  // The text up to the last "/" (the slash kept unless dropSlash); with no "/", an empty string when
  // emptyWhenNone, else a copy.
  String TrimAfterLastSlash(bool dropSlash, bool emptyWhenNone) const;
  // False (outputs untouched) when there is no "/"; otherwise left gets the text up to the last "/"
  // (kept unless dropSlash) and right the text after it.
  bool SplitAfterLastSlash(String& left, String& right, bool dropSlash) const;

private:
  friend class ConstString;
  // Appends `count` characters (no terminator among them) behind the current text.
  void Append(char const* chars, unsigned int count);
  // Replaces the text by `count` characters (no terminator among them); empty on a failed request.
  void AssignChars(char const* chars, unsigned int count);

  unsigned int iLength;  // bytes including the terminator; 0 when empty
  char* pBuffer;         // from StringManager; null when iLength is 0
};

inline int String::CompareKeys(String const& a, String const& b) {
  if (a.iLength != b.iLength) return a.iLength > b.iLength ? 1 : -1;
  if (a.iLength < 2) return 0;
  for (unsigned int i = 0;; ++i) {
    auto ca = static_cast<unsigned char>(a.pBuffer[i]);
    auto cb = static_cast<unsigned char>(b.pBuffer[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    if (ca == 0) return 0;
  }
}

}  // namespace Veldra::EngineCore
