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

private:
  friend class ConstString;
  // Appends `count` characters (no terminator among them) behind the current text.
  void Append(char const* chars, unsigned int count);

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
