#include "HighLevel/Xml/XMLEntityTable.h"

#include <cstring>

namespace Veldra::EngineCore {

namespace {

constexpr XmlEntity kDefaultEntities[XMLEntityTable::kEntityCount] = {
    {'&', "&amp;", 5}, {'"', "&quot;", 6}, {'\'', "&apos;", 6}, {'<', "&lt;", 4}, {'>', "&gt;", 4},
};

// Constant-initialised, so it is ready before any static constructor that might parse or write XML.
constexpr XMLEntityTable kDefaultTable(kDefaultEntities);

}  // namespace

XMLEntityTable const& XMLEntityTable::GetDefault() { return kDefaultTable; }

XmlEntity const* XMLEntityTable::GetEntity(char c) const {
  for (unsigned int i = 0; i < iCount; ++i) {
    if (pEntities[i].iCharacter == c) return pEntities + i;
  }
  return nullptr;
}

XmlEntity const* XMLEntityTable::GetReference(char const* text) const {
  if (!text || *text != '&') return nullptr;
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned int n = ReferenceLength(pEntities[i]);
    // strncmp stops at the text's terminator, so a short text is never read past its end.
    if (n && std::strncmp(text, pEntities[i].aReference, n) == 0) return pEntities + i;
  }
  return nullptr;
}

XmlEntity const* XMLEntityTable::GetReference(char const* text, char const* end) const {
  if (!text || text >= end || *text != '&') return nullptr;
  auto available = static_cast<unsigned int>(end - text);
  for (unsigned int i = 0; i < iCount; ++i) {
    unsigned int n = ReferenceLength(pEntities[i]);
    if (n && n <= available && std::memcmp(text, pEntities[i].aReference, n) == 0) return pEntities + i;
  }
  return nullptr;
}

unsigned int XMLEntityTable::GetEntityCount(char const* text) const {
  if (!text) return 0;
  unsigned char map[256];
  BuildCharacterMap(map);
  unsigned int count = 0;
  for (; *text; ++text) count += map[static_cast<unsigned char>(*text)] != 0;
  return count;
}

void XMLEntityTable::BuildCharacterMap(unsigned char (&map)[256]) const {
  std::memset(map, 0, sizeof map);
  // Backwards, so that the first record of a character wins, as GetEntity finds it.
  for (unsigned int i = iCount; i-- > 0;) map[static_cast<unsigned char>(pEntities[i].iCharacter)] = static_cast<unsigned char>(i + 1);
}

void XMLEntityTable::Entity2Ref(String const& source, String& destination) const {
  if (GetEntityCount(source.GetBuffer()) == 0) {
    if (&source != &destination) destination = source;
    return;
  }
  unsigned char map[256];
  BuildCharacterMap(map);
  char const* text = source.GetBuffer();
  unsigned int count = source.GetLength();
  String result;
  // Runs of plain characters are appended whole; each append takes a new buffer.
  unsigned int runStart = 0;
  for (unsigned int i = 0; i < count; ++i) {
    unsigned char k = map[static_cast<unsigned char>(text[i])];
    if (!k) continue;
    result.AddData(i - runStart, text + runStart);
    XmlEntity const& entity = pEntities[k - 1];
    result.AddData(ReferenceLength(entity), entity.aReference);
    runStart = i + 1;
  }
  result.AddData(count - runStart, text + runStart);
  destination = result;
}

void XMLEntityTable::Ref2Entity(String const& source, String& destination) const {
  if (&source != &destination) destination = source;
  if (!destination.Contains('&')) return;
  // Unescaping only shortens, so it runs in place in the destination's own buffer; String::SetAt
  // allows the same change byte by byte.
  unsigned int count = destination.GetLength();
  unsigned int kept = Unescape(const_cast<char*>(destination.GetBuffer()), count);
  destination.RemoveData(kept, count - kept);
}

unsigned int XMLEntityTable::Unescape(char* chars, unsigned int count) const {
  char* end = chars + count;
  char* in = static_cast<char*>(std::memchr(chars, '&', count));
  if (!in) return count;
  char* out = in;
  while (in < end) {
    if (*in == '&') {
      if (XmlEntity const* entity = GetReference(in, end)) {
        *out++ = entity->iCharacter;
        in += ReferenceLength(*entity);
        continue;
      }
    }
    *out++ = *in++;
  }
  return static_cast<unsigned int>(out - chars);
}

}  // namespace Veldra::EngineCore
