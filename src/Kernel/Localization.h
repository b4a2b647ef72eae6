#pragma once
// Translated texts by language, category and key. Language 0 is the reference table: it lists the
// languages ("Short_Language_Description_N" and "Long_Language_Description_N" for N from 1) and a
// key without translation answers itself. Languages 1 and up each map categories to their texts.
// Keys and categories are known only by their CRC-32: two texts with the same CRC-32 are one key.
//
// The language count is half the number of reference entries; whenever an addition to the
// reference table raises it above the number of language tables, an empty table is appended.
//
// Localisation file (Load): a root element of any name holding, in any order, S elements (attribute
// Ref, text: reference entries) and L elements, one per language from 1, each holding C elements
// (attribute Cat) of S elements (attribute Ref, text: the translation; an empty text translates to
// the Ref value). Other elements are ignored; a missing attribute counts as the empty text.

#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class XMLNode;

class Localization {
public:
  Localization() = default;
  Localization(Localization const& other) = default;
  Localization& operator=(Localization const& other) = default;
  ~Localization() = default;

  // Sets the text of a key: language 0 adds or replaces a reference entry; a language from 1 to the
  // language count (when language tables exist) adds or replaces it in that category, except that
  // an empty text leaves an existing text in place. Any other language does nothing.
  void SetTranslationFor(unsigned int iLanguage, String const& sCategory, String const& sKey, String const& sText);
  // Removes the category from every language; the reference table is kept.
  void ResetCategory(String const& sCategory);
  // Removes every language table; the reference table is kept.
  void ResetAllCategory();

  // Adds the file's texts to the tables (replacing those of the same keys). False, tables
  // unchanged, for an empty path or a file that cannot be read as XML.
  bool Load(String const& sPath);
  // No saved form is defined: writes nothing and answers false.
  bool Save();

  unsigned int GetLanguageCount() const { return oReference.GetCount() / 2; }
  // The language that suits the user: 1 while at most one language is listed, else the language
  // whose short description is the code of the system's interface language, else 1 (0 when there is
  // no language table).
  unsigned int FindLanguage() const;
  // The first language whose short (long) description is the text, byte for byte; without one, 1
  // when there is a language table, else 0.
  unsigned int GetLanguageFromShortDescription(String const& sCode) const;
  unsigned int GetLanguageFromLongDescription(String const& sDescription) const;

  // The text of the key in that category and language, or the key itself when there is none
  // (language 0: the reference entry). The answer is a reference to the stored text or to sKey: it
  // stays good until the tables change or, for the key, as long as sKey does.
  String const& GetTranslationFor(unsigned int iLanguage, String const& sCategory, String const& sKey) const;
  // The same in the language FindLanguage answers, asked anew on every call.
  String const& GetTranslationFor(String const& sCategory, String const& sKey) const;

  String const& GetFileName() const { return sFile; }

private:
  using TextTable = IntegerHashTable<String>;
  using LanguageTable = IntegerHashTable<TextTable>;

  unsigned int GetLanguageFromDescription(char const* pFormat, String const& sDescription) const;
  // Adds or replaces a reference entry, then appends language tables up to the language count.
  void SetReferenceText(String const& sKey, String const& sText);
  // The category's text table in the language table, added empty when missing; null when memory
  // runs out.
  static TextTable* FindOrAddCategory(LanguageTable& oLanguage, String const& sCategory);
  // Adds or replaces the key's text; with bKeepOnEmpty an empty text leaves an existing one.
  static void SetText(TextTable& oTexts, String const& sKey, String const& sText, bool bKeepOnEmpty);
  void LoadLanguage(XMLNode const& oLanguageNode, unsigned int iLanguage);

  String sFile;
  TextTable oReference;              // language 0, by CRC-32 of the key
  Array<LanguageTable> aLanguages;   // entry i is language i + 1, categories by CRC-32 of the name
};

}  // namespace Veldra::EngineCore
