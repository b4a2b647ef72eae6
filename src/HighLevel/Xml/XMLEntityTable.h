#pragma once
// The five predefined XML entities and the escaping and unescaping of texts with them. The engine's
// table is made of constant records and lives for the whole process, so any thread may read it.

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

// One entity: its character and the reference that stands for it ("&amp;" for "&").
struct XmlEntity {
  char iCharacter;
  char aReference[11];     // zero-padded
  unsigned int iLength;    // characters of the reference, at most 11
};

static_assert(sizeof(XmlEntity) == 16, "an entity record is 16 bytes");

class XMLEntityTable {
public:
  static constexpr unsigned int kEntityCount = 5;

  // The table over `entities`, which must hold five records and outlive the table.
  explicit constexpr XMLEntityTable(XmlEntity const* entities) : pEntities(entities), iCount(kEntityCount) {}
  XMLEntityTable& operator=(XMLEntityTable const& other) = default;

  // The engine's table: "&", the double quote, the apostrophe, "<" and ">", in that order.
  static XMLEntityTable const& GetDefault();

  unsigned int GetSize() const { return iCount; }
  // None for an index at or past the count.
  XmlEntity const* GetEntityAt(unsigned int index) const { return index < iCount ? pEntities + index : nullptr; }
  // The record of the character, or none.
  XmlEntity const* GetEntity(char c) const;
  // The record whose whole reference (";" included) stands at the start of the text, or none. The
  // text is a C string; the comparison stops at its terminator.
  XmlEntity const* GetReference(char const* text) const;
  // The same for the characters [text, end): nothing at or past `end` is read.
  XmlEntity const* GetReference(char const* text, char const* end) const;
  // How many characters of the C string have a record; 0 for a null text.
  unsigned int GetEntityCount(char const* text) const;

  // Escape: every character with a record becomes its reference. Source and destination may be the
  // same String.
  void Entity2Ref(String const& source, String& destination) const;
  // Unescape: every whole reference of the table becomes its character, scanning left to right and
  // going on after each replacement; anything else (numeric references, "&amp" without ";") stays.
  // Source and destination may be the same String.
  void Ref2Entity(String const& source, String& destination) const;

  // For the parser and the writer. Unescapes `count` characters in place and answers how many remain.
  unsigned int Unescape(char* chars, unsigned int count) const;
  // map[c] is 1 + the index of the record of character c, or 0 when c has none.
  void BuildCharacterMap(unsigned char (&map)[256]) const;

private:
  unsigned int ReferenceLength(XmlEntity const& entity) const {
    return entity.iLength < sizeof entity.aReference ? entity.iLength : sizeof entity.aReference;
  }

  XmlEntity const* pEntities;
  unsigned int iCount;
};

}  // namespace Veldra::EngineCore
