// Escaping and unescaping with the five predefined entities.

#include "HighLevel/Xml/XMLEntityTable.h"

#include <gtest/gtest.h>

#include <string>

#include "Support/MemoryBaseline.h"

namespace Veldra::EngineCore {
namespace {

using XMLEntityTableTest = Testing::MemoryBaselineTest;

// Checks the table of five predefined entities in both directions, from character to reference and
// back. The first test pins the order, contents and lookups of the default table, then its misses
// and its assignment. The second runs whole strings through Entity2Ref and Ref2Entity, reusing one
// output String, so each call must replace what the last one left there.
std::string Str(String const& s) { return std::string(s.GetBuffer(), s.GetLength()); }

TEST_F(XMLEntityTableTest, TheEngineTable) {
  XMLEntityTable const& table = XMLEntityTable::GetDefault();
  ASSERT_EQ(table.GetSize(), 5u);
  char const* const references[] = {"&amp;", "&quot;", "&apos;", "&lt;", "&gt;"};
  char const characters[] = {'&', '"', '\'', '<', '>'};
  for (unsigned int i = 0; i < 5; ++i) {
    XmlEntity const* entity = table.GetEntityAt(i);
    EXPECT_EQ(entity->iCharacter, characters[i]);
    EXPECT_STREQ(entity->aReference, references[i]);
    EXPECT_EQ(entity->iLength, std::strlen(references[i]));
    // Compared by address: both lookups must return the very entry GetEntityAt gives.
    EXPECT_EQ(table.GetEntity(characters[i]), entity);
    EXPECT_EQ(table.GetReference(references[i]), entity);
  }
  EXPECT_EQ(table.GetEntityAt(5), nullptr);
  EXPECT_EQ(table.GetEntity('a'), nullptr);
  // A reference matches only with both its ampersand and its semicolon.
  EXPECT_EQ(table.GetReference("&amp"), nullptr);
  EXPECT_EQ(table.GetReference("amp;"), nullptr);
  // Repeats count: one <, one >, one & and two apostrophes make 5.
  EXPECT_EQ(table.GetEntityCount("a<b> & 'c'"), 5u);
  EXPECT_EQ(table.GetEntityCount(nullptr), 0u);

  // The bounded form never reads past its end.
  char const cut[] = {'&', 'l', 't'};
  EXPECT_EQ(table.GetReference(cut, cut + 3), nullptr);
  XMLEntityTable copy(nullptr);
  copy = table;
  // The equal address shows that assignment shares the entries instead of duplicating them.
  EXPECT_EQ(copy.GetEntity('<'), table.GetEntityAt(3));
}

TEST_F(XMLEntityTableTest, EscapesAndUnescapes) {
  XMLEntityTable const& table = XMLEntityTable::GetDefault();
  String out;
  table.Entity2Ref(String("a&b"), out);
  EXPECT_EQ(Str(out), "a&amp;b");
  table.Entity2Ref(String("<\"'>"), out);
  EXPECT_EQ(Str(out), "&lt;&quot;&apos;&gt;");
  table.Entity2Ref(String("plain"), out);
  EXPECT_EQ(Str(out), "plain");

  table.Ref2Entity(String("&quot;x&apos;"), out);
  EXPECT_EQ(Str(out), "\"x'");
  // The unterminated forms and the numeric reference match no entry, so they pass through
  // unchanged.
  table.Ref2Entity(String("&amp &#60; &amp;lt; &lt"), out);
  EXPECT_EQ(Str(out), "&amp &#60; &lt; &lt");  // scanning goes on after each replacement
  table.Ref2Entity(String("none"), out);
  EXPECT_EQ(Str(out), "none");

  // Source and destination may be the same String.
  String same("x<y");
  table.Entity2Ref(same, same);
  EXPECT_EQ(Str(same), "x&lt;y");
  table.Ref2Entity(same, same);
  EXPECT_EQ(Str(same), "x<y");
  table.Entity2Ref(same, same);
  // Escaping twice is not harmless: the & of x&lt;y is itself escaped.
  table.Entity2Ref(same, same);
  EXPECT_EQ(Str(same), "x&amp;lt;y");
}

}  // namespace
}  // namespace Veldra::EngineCore
