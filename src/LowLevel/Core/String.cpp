#include "LowLevel/Core/String.h"

#include <cstdio>
#include <cstring>

#include "LowLevel/Core/ConstString.h"
#include "LowLevel/Core/StringManager.h"
#include "Platform/CLocale.h"

namespace Veldra::EngineCore {

namespace {

StringManager& Manager() { return StringManager::oTheStringManager; }

// A number's text goes into a buffer asked for at the number's widest (12 bytes for -2147483648, 11
// for 4294967295), whatever the value: the string then holds fewer bytes than its buffer, which a
// release with the shorter length allows.
void AssignNumberText(String& s, char const* text, unsigned int request) {
  unsigned int length = static_cast<unsigned int>(std::strlen(text)) + 1;
  if (request < length) request = length;
  char* buffer = Manager().GetBuffer(request);
  if (buffer) std::memcpy(buffer, text, length);
  s.Adopt(buffer, length);
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

String::String(char const* text) : String() { *this = text; }

String::String(String const& other) : String() { *this = other; }

String::String(int value) : String() {
  char text[12];
  std::snprintf(text, sizeof text, "%d", value);
  AssignNumberText(*this, text, 12);
}

String::String(unsigned int value, unsigned char base) : String() {
  static char const kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  if (base < 2 || base > 36) base = 10;
  char text[33];  // base 2 needs 32 digits
  unsigned int n = 0;
  do {
    text[n++] = kDigits[value % base];
    value /= base;
  } while (value);
  for (unsigned int i = 0; i < n / 2; ++i) {
    char c = text[i];
    text[i] = text[n - 1 - i];
    text[n - 1 - i] = c;
  }
  text[n] = 0;
  AssignNumberText(*this, text, 11);
}

String::String(float value) : String() {
  char text[64];  // "%f" of the largest float is 46 characters
  // Always a "." for the decimal point, whatever locale the process runs under.
  Platform::CLocale::Format(text, sizeof text, "%f", static_cast<double>(value));
  *this = text;
}

void String::Empty() {
  if (iLength) {
    Manager().ReleaseBuffer(iLength, pBuffer);
    iLength = 0;
  }
  pBuffer = nullptr;
}

String& String::operator=(String const& other) {
  if (&other == this) return *this;
  if (iLength == other.iLength) {
    // Same length: the buffer is reused (memmove: `other` may view this string's own bytes).
    if (iLength) std::memmove(pBuffer, other.pBuffer, iLength);
    return *this;
  }
  if (other.iLength == 0) {
    Empty();
    return *this;
  }
  // The copy is made before the old buffer goes, since `other` may view it.
  char* buffer = Manager().GetBuffer(other.iLength);
  if (buffer) std::memcpy(buffer, other.pBuffer, other.iLength);
  Empty();
  if (buffer) {
    pBuffer = buffer;
    iLength = other.iLength;
  }
  return *this;
}

String& String::operator=(char const* text) {
  return *this = static_cast<String const&>(ConstString(text && *text ? text : nullptr));
}

String& String::operator=(char c) {
  Empty();
  return *this += c;
}

void String::Append(char const* chars, unsigned int count) {
  if (count == 0) return;
  unsigned int newLength = (iLength ? iLength : 1) + count;
  if (newLength < count) return;  // would wrap the 32-bit length
  char* buffer = Manager().GetBuffer(newLength);
  if (!buffer) {
    Empty();
    return;
  }
  unsigned int own = GetLength();
  if (own) std::memcpy(buffer, pBuffer, own);
  // The appended characters are copied before the old buffer goes: they may be this string's own.
  std::memcpy(buffer + own, chars, count);
  buffer[newLength - 1] = 0;
  Empty();
  pBuffer = buffer;
  iLength = newLength;
}

String& String::operator+=(String const& other) {
  if (other.iLength >= 2) Append(other.pBuffer, other.iLength - 1);
  return *this;
}

String& String::operator+=(char const* text) { return *this += static_cast<String const&>(ConstString(text)); }

String& String::operator+=(char c) {
  Append(&c, 1);
  return *this;
}

String& String::AddData(unsigned int count, char const* bytes) {
  if (count == 0 || !bytes || bytes[0] == 0) return *this;
  Append(bytes, count);
  return *this;
}

String& String::AddData(char const* text) {
  if (text && *text) Append(text, static_cast<unsigned int>(std::strlen(text)));
  return *this;
}

String String::operator+(String const& other) const {
  String result(*this);
  result += other;
  return result;
}

String String::operator+(char const* text) const {
  String result(*this);
  result += text;
  return result;
}

String String::operator+(char c) const {
  String result(*this);
  result += c;
  return result;
}

bool String::Contains(char c) const {
  for (unsigned int i = 0; i + 1 < iLength; ++i) {
    if (pBuffer[i] == c) return true;
  }
  return false;
}

bool String::operator==(String const& other) const {
  if (iLength != other.iLength) return false;
  return iLength < 2 || std::memcmp(pBuffer, other.pBuffer, iLength) == 0;
}

bool String::operator==(char const* text) const {
  if (iLength < 2) return !text || !*text;
  return text && std::strlen(text) + 1 == iLength && std::memcmp(pBuffer, text, iLength) == 0;
}

signed char String::Compare(String const& other, bool caseSensitive) const {
  char const* a = GetBuffer();
  char const* b = other.GetBuffer();
  if (caseSensitive) {
    int r = std::strcmp(a, b);
    return static_cast<signed char>(r < 0 ? -1 : (r > 0 ? 1 : 0));
  }
  unsigned int la = GetLength(), lb = other.GetLength();
  unsigned int n = la < lb ? la : lb;
  for (unsigned int i = 0; i < n; ++i) {
    auto ca = static_cast<signed char>(AsciiUpper(a[i]));
    auto cb = static_cast<signed char>(AsciiUpper(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return static_cast<signed char>(la < lb ? -1 : (la > lb ? 1 : 0));
}

}  // namespace Veldra::EngineCore
