// URL and HTML coding of Strings. The encoders size their result in a first pass and fill one new
// buffer; the decoders only ever shorten the text, so they work in place, writing behind where they
// read.
//
// The HTML tables speak Windows-1252: a reference stands for one byte of that code page, and the
// encoder only turns into references the bytes its table names.

#include <cstring>

#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringManager.h"

namespace Veldra::EngineCore {

namespace {

char const kHexDigits[] = "0123456789ABCDEF";

bool IsWordChar(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The Windows-1252 letters and signs written as "&#" + their own decimal value + ";".
bool IsCodedLatinByte(unsigned char b) {
  return (b >= 0xA1 && b <= 0xA3) || b == 0xA5 || b == 0xA7 || b == 0xA9 || b == 0xAB || b == 0xAE || b == 0xB1 ||
         (b >= 0xB5 && b <= 0xB7) || b == 0xBB || (b >= 0xBF && b <= 0xCF) || (b >= 0xD1 && b <= 0xD6) ||
         (b >= 0xD8 && b <= 0xDC) || (b >= 0xDF && b <= 0xEF) || (b >= 0xF1 && b <= 0xFC) || b == 0xFF;
}

struct NamedReference {
  char const* pName;
  unsigned char iByte;
};

// The names of HTML, each to the Windows-1252 byte of its character; nbsp reads as a plain space and
// mdash as the dash the encoder writes for 0x96.
NamedReference const kNamedReferences[] = {
    {"gt", 0x3E},     {"lt", 0x3C},     {"amp", 0x26},    {"reg", 0xAE},    {"yen", 0xA5},    {"nbsp", 0x20},
    {"euro", 0x80},   {"copy", 0xA9},   {"sect", 0xA7},   {"cent", 0xA2},   {"para", 0xB6},   {"quot", 0x22},
    {"Auml", 0xC4},   {"Euml", 0xCB},   {"Iuml", 0xCF},   {"Ouml", 0xD6},   {"Uuml", 0xDC},   {"auml", 0xE4},
    {"euml", 0xEB},   {"iuml", 0xEF},   {"ouml", 0xF6},   {"uuml", 0xFC},   {"yuml", 0xFF},   {"mdash", 0x96},
    {"micro", 0xB5},  {"pound", 0xA3},  {"iexcl", 0xA1},  {"laquo", 0xAB},  {"raquo", 0xBB},  {"szlig", 0xDF},
    {"AElig", 0xC6},  {"aelig", 0xE6},  {"Aring", 0xC5},  {"aring", 0xE5},  {"Acirc", 0xC2},  {"Ecirc", 0xCA},
    {"Icirc", 0xCE},  {"Ocirc", 0xD4},  {"Ucirc", 0xDB},  {"acirc", 0xE2},  {"ecirc", 0xEA},  {"icirc", 0xEE},
    {"ocirc", 0xF4},  {"ucirc", 0xFB},  {"iquest", 0xBF}, {"divide", 0xF7}, {"middot", 0xB7}, {"plusmn", 0xB1},
    {"Aacute", 0xC1}, {"Eacute", 0xC9}, {"Iacute", 0xCD}, {"Oacute", 0xD3}, {"Uacute", 0xDA}, {"aacute", 0xE1},
    {"eacute", 0xE9}, {"iacute", 0xED}, {"oacute", 0xF3}, {"uacute", 0xFA}, {"Agrave", 0xC0}, {"Egrave", 0xC8},
    {"Igrave", 0xCC}, {"Ograve", 0xD2}, {"Ugrave", 0xD9}, {"agrave", 0xE0}, {"egrave", 0xE8}, {"igrave", 0xEC},
    {"ograve", 0xF2}, {"ugrave", 0xF9}, {"Atilde", 0xC3}, {"Ntilde", 0xD1}, {"Otilde", 0xD5}, {"atilde", 0xE3},
    {"ntilde", 0xF1}, {"otilde", 0xF5}, {"Ccedil", 0xC7}, {"ccedil", 0xE7}, {"Oslash", 0xD8}, {"oslash", 0xF8},
};

// The reference HTMLEncode writes for the byte at `i`, or null when the byte stays. `previous` is the
// last byte written so far (0 for none): a space after a space is written as a non-breaking one.
char const* HTMLReferenceFor(char const* text, unsigned int i, char previous, char (&scratch)[8]) {
  char c = text[i];
  if (IsWordChar(c)) return nullptr;
  if (c == ' ') return (i > 0 && previous == ' ') ? "&#160;" : nullptr;
  if (c == '&') return text[i + 1] == '#' ? "&#38;" : nullptr;
  if (c == '"') return "&#34;";
  if (c == '<') return "&#60;";
  if (c == '>') return "&#62;";
  auto b = static_cast<unsigned char>(c);
  if (b == 0x80) return "&#8364;";
  if (b == 0x96) return "&#8211;";
  if (!IsCodedLatinByte(b)) return nullptr;
  scratch[0] = '&';
  scratch[1] = '#';
  scratch[2] = static_cast<char>('0' + b / 100);
  scratch[3] = static_cast<char>('0' + b / 10 % 10);
  scratch[4] = static_cast<char>('0' + b % 10);
  scratch[5] = ';';
  scratch[6] = 0;
  return scratch;
}

// The byte of the numeric reference "&#<number>;": only the numbers HTMLEncode writes (not 160, which
// stays as text); -1 for any other.
int NumericReferenceByte(unsigned int number) {
  switch (number) {
    case 34: return 0x22;
    case 38: return 0x26;
    case 60: return 0x3C;
    case 62: return 0x3E;
    case 8211: return 0x96;
    case 8364: return 0x80;
    default: return number <= 0xFF && IsCodedLatinByte(static_cast<unsigned char>(number)) ? static_cast<int>(number) : -1;
  }
}

// The reference that starts at `text` (just after the "&"): its byte and, in `consumed`, the characters
// it covers behind the "&", closing ";" included. -1 when it is none of the table's. Reads stop at the
// terminator. The ";" must follow the name or number at once: taking whatever character stands there
// as the closing one would silently eat a character of the text ("&ltx;" losing its "x").
int DecodeReference(char const* text, unsigned int& consumed) {
  if (text[0] == '#') {
    // Digits as the encoder writes them: no leading zero, at most four.
    unsigned int number = 0, digits = 0;
    while (digits < 5 && text[1 + digits] >= '0' && text[1 + digits] <= '9') {
      number = number * 10 + static_cast<unsigned int>(text[1 + digits] - '0');
      ++digits;
    }
    if (digits == 0 || digits > 4 || text[1] == '0' || text[1 + digits] != ';') return -1;
    consumed = 1 + digits + 1;
    return NumericReferenceByte(number);
  }
  for (NamedReference const& reference : kNamedReferences) {
    std::size_t n = std::strlen(reference.pName);
    if (std::strncmp(text, reference.pName, n) == 0 && text[n] == ';') {
      consumed = static_cast<unsigned int>(n) + 1;
      return reference.iByte;
    }
  }
  return -1;
}

}  // namespace

String& String::URLEncode() {
  if (iLength < 2) return *this;
  unsigned int count = iLength - 1;
  unsigned long long newCount = 0;
  for (unsigned int i = 0; i < count; ++i) newCount += (IsWordChar(pBuffer[i]) || pBuffer[i] == ' ') ? 1 : 3;
  if (newCount >= 0xFFFFFFFFull) return *this;  // would not fit the 32-bit length
  char* buffer = StringManager::oTheStringManager.GetBuffer(static_cast<unsigned int>(newCount) + 1);
  if (buffer) {
    unsigned int w = 0;
    for (unsigned int i = 0; i < count; ++i) {
      auto b = static_cast<unsigned char>(pBuffer[i]);
      if (IsWordChar(pBuffer[i])) {
        buffer[w++] = pBuffer[i];
      } else if (b == ' ') {
        buffer[w++] = '+';
      } else {
        buffer[w++] = '%';
        buffer[w++] = kHexDigits[b >> 4];
        buffer[w++] = kHexDigits[b & 0x0F];
      }
    }
    buffer[w] = 0;
  }
  Adopt(buffer, static_cast<unsigned int>(newCount) + 1);
  return *this;
}

String& String::URLDecode() {
  unsigned int count = GetLength();
  if (count < 3) return *this;
  unsigned int w = 0;
  for (unsigned int r = 0; r < count;) {
    char c = pBuffer[r];
    if (c == '+') {
      pBuffer[w++] = ' ';
      ++r;
    } else if (c == '%' && r + 2 < count && HexValue(pBuffer[r + 1]) >= 0 && HexValue(pBuffer[r + 2]) >= 0) {
      int byte = HexValue(pBuffer[r + 1]) * 16 + HexValue(pBuffer[r + 2]);
      if (byte) pBuffer[w++] = static_cast<char>(byte);  // a coded zero would cut the text: dropped
      r += 3;
    } else {
      pBuffer[w++] = c;
      ++r;
    }
  }
  // Everything decoded to nothing ("%00"): an empty string, not one holding a lone terminator, so that
  // it equals String() and sorts as the empty key.
  if (w == 0) {
    Empty();
    return *this;
  }
  pBuffer[w] = 0;
  iLength = w + 1;
  return *this;
}

String& String::HTMLEncode() {
  if (iLength < 2) return *this;
  unsigned int count = iLength - 1;
  char scratch[8];
  // First pass: the size. `previous` follows the text as encoded, as the second pass will write it.
  unsigned long long newCount = 0;
  char previous = 0;
  for (unsigned int i = 0; i < count; ++i) {
    char const* reference = HTMLReferenceFor(pBuffer, i, previous, scratch);
    if (reference) {
      std::size_t n = std::strlen(reference);
      newCount += n;
      previous = reference[n - 1];
    } else {
      ++newCount;
      previous = pBuffer[i];
    }
  }
  if (newCount == count) return *this;  // nothing to code
  if (newCount >= 0xFFFFFFFFull) return *this;  // would not fit the 32-bit length
  char* buffer = StringManager::oTheStringManager.GetBuffer(static_cast<unsigned int>(newCount) + 1);
  if (buffer) {
    unsigned int w = 0;
    previous = 0;
    for (unsigned int i = 0; i < count; ++i) {
      char const* reference = HTMLReferenceFor(pBuffer, i, previous, scratch);
      if (reference) {
        std::size_t n = std::strlen(reference);
        std::memcpy(buffer + w, reference, n);
        w += static_cast<unsigned int>(n);
      } else {
        buffer[w++] = pBuffer[i];
      }
      previous = buffer[w - 1];
    }
    buffer[w] = 0;
  }
  Adopt(buffer, static_cast<unsigned int>(newCount) + 1);
  return *this;
}

String& String::HTMLDecode() {
  if (iLength < 2) return *this;
  unsigned int count = iLength - 1;
  unsigned int w = 0;
  for (unsigned int r = 0; r < count;) {
    char c = pBuffer[r];
    if (c != '&') {
      pBuffer[w++] = c;
      ++r;
      continue;
    }
    // A reference is closed by a ";" within the seven characters after the "&". The window is kept
    // even though every reference of the table closes inside it.
    bool closed = false;
    for (unsigned int k = r + 1; k < count && k <= r + 7; ++k) {
      if (pBuffer[k] == ';') {
        closed = true;
        break;
      }
    }
    unsigned int consumed = 0;
    int byte = closed ? DecodeReference(pBuffer + r + 1, consumed) : -1;
    if (byte < 0) {
      pBuffer[w++] = c;
      ++r;
      continue;
    }
    pBuffer[w++] = static_cast<char>(byte);
    r += 1 + consumed;
  }
  pBuffer[w] = 0;
  iLength = w + 1;
  return *this;
}

}  // namespace Veldra::EngineCore
