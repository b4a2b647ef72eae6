/*
 * Checks Localization's translation tables: how a lookup finds its text, how the user's locale
 * picks a language, how XML files fill the tables, and what resets and copies leave behind.
 * Language 0 is the reference table that names the languages, and the translated texts sit in
 * languages 1 and up. A lookup that finds nothing answers the very key object passed in, so the
 * fixture keeps category and key in members while a test reads the answer. Tests that depend on
 * the user's language set the locale environment first, since the tables read it again at each
 * question.
 */
#include "Kernel/Localization.h"

#include <gtest/gtest.h>

#include "Support/MemoryBaseline.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

using Veldra::EngineCore::Localization;
using Veldra::EngineCore::String;
using Veldra::Testing::ScopedEnvironment;
using Veldra::Testing::TempFolder;

namespace {

class LocalizationTest : public Veldra::Testing::MemoryBaselineTest {
protected:
  // The user interface language as the locale environment gives it.
  void SetUserLocale(char const* pLang) {
    // LC_ALL outranks LC_MESSAGES, which outranks LANG, so both must be gone before LANG can
    // decide the language on every machine.
    oEnvironment.Unset("LC_ALL");
    oEnvironment.Unset("LC_MESSAGES");
    oEnvironment.Set("LANG", pLang);
  }
  // French as language 1 and English as language 2.
  static void ListFrenchAndEnglish(Localization& oTexts) {
    // These reference entries alone make the languages exist: once both pairs are set the language
    // count is 2, before any text is stored for either.
    oTexts.SetTranslationFor(0, "_Localization", "Short_Language_Description_1", "FR");
    oTexts.SetTranslationFor(0, "_Localization", "Long_Language_Description_1", "French");
    oTexts.SetTranslationFor(0, "_Localization", "Short_Language_Description_2", "US");
    oTexts.SetTranslationFor(0, "_Localization", "Long_Language_Description_2", "English");
  }
  // The returned pointer may point into sKey, so it holds only until the next call, which
  // overwrites both members. With temporaries instead of members it would dangle as soon as the
  // lookup returned.
  char const* Translate(Localization const& oTexts, unsigned int iLanguage, char const* pCategory, char const* pKey) {
    sCategory = pCategory;
    sKey = pKey;
    return oTexts.GetTranslationFor(iLanguage, sCategory, sKey).GetBuffer();
  }

  ScopedEnvironment oEnvironment;
  String sCategory;
  String sKey;
};

TEST_F(LocalizationTest, FreshTablesAnswerLanguageOneAndEveryKeyItself) {
  SetUserLocale("fr_FR.UTF-8");
  Localization oTexts;
  EXPECT_EQ(oTexts.GetLanguageCount(), 0u);
  EXPECT_EQ(oTexts.FindLanguage(), 1u);
  EXPECT_EQ(oTexts.GetLanguageFromShortDescription("FR"), 0u);
  String sMenu("Menu"), sPlay("Play");
  // Addresses are compared, not texts: a miss returns the caller's own key by reference, without a
  // copy, for the user's language, the reference table and a language beyond the list alike.
  EXPECT_EQ(&oTexts.GetTranslationFor(sMenu, sPlay), &sPlay);
  EXPECT_EQ(&oTexts.GetTranslationFor(0, sMenu, sPlay), &sPlay);
  EXPECT_EQ(&oTexts.GetTranslationFor(3, sMenu, sPlay), &sPlay);
}

TEST_F(LocalizationTest, UserLanguagePicksTheListedLanguageOfItsCode) {
  Localization oTexts;
  ListFrenchAndEnglish(oTexts);
  EXPECT_EQ(oTexts.GetLanguageCount(), 2u);
  struct Case {
    char const* pLang;
    unsigned int iLanguage;
  } const aCases[] = {
      {"fr_FR.UTF-8", 1},
      {"en_GB.UTF-8", 2},
      // Unlisted languages and unknown locales fall back to the first language.
      {"de_DE.UTF-8", 1},
      {"C", 1},
  };
  // The tables exist before the first locale is set, so each pass shows that FindLanguage reads
  // the environment when called. Only the language part counts: en_GB finds the entry whose short
  // description is US.
  for (auto const& c : aCases) {
    SetUserLocale(c.pLang);
    EXPECT_EQ(oTexts.FindLanguage(), c.iLanguage) << c.pLang;
  }
  EXPECT_EQ(oTexts.GetLanguageFromLongDescription("English"), 2u);
  // Byte for byte: neither a longer code nor another case matches.
  EXPECT_EQ(oTexts.GetLanguageFromShortDescription("USA"), 1u);
  EXPECT_EQ(oTexts.GetLanguageFromShortDescription("us"), 1u);
}

TEST_F(LocalizationTest, EmptyTextNeverErasesATranslation) {
  Localization oTexts;
  ListFrenchAndEnglish(oTexts);
  oTexts.SetTranslationFor(1, "Menu", "Play", "Jouer");
  // An empty text for a key that already has one is ignored, while a non-empty one replaces it.
  oTexts.SetTranslationFor(1, "Menu", "Play", "");
  EXPECT_STREQ(Translate(oTexts, 1, "Menu", "Play"), "Jouer");
  oTexts.SetTranslationFor(1, "Menu", "Play", "Lancer");
  EXPECT_STREQ(Translate(oTexts, 1, "Menu", "Play"), "Lancer");
  // A new key takes an empty text too.
  oTexts.SetTranslationFor(2, "Menu", "Quit", "");
  EXPECT_STREQ(Translate(oTexts, 2, "Menu", "Quit"), "");
  // Languages beyond the list take nothing and answer the key.
  oTexts.SetTranslationFor(3, "Menu", "Play", "Spielen");
  EXPECT_STREQ(Translate(oTexts, 3, "Menu", "Play"), "Play");
  EXPECT_STREQ(Translate(oTexts, 2, "Menu", "Play"), "Play");
  EXPECT_STREQ(Translate(oTexts, 1, "Other", "Play"), "Play");
  // The reference table answers language 0, its category unused.
  EXPECT_STREQ(Translate(oTexts, 0, "anything", "Short_Language_Description_2"), "US");
}

TEST_F(LocalizationTest, FileChoosesLanguagesAndTextsInOrder) {
  TempFolder oFolder;
  ASSERT_TRUE(oFolder.IsValid());
  // Each L element fills the next language, the first 1 and the second 2, and the S elements
  // outside them go to the reference table. Each pair of descriptions stands before the L it
  // names.
  oFolder.Write("texts.xml",
                "<?xml version=\"1.0\"?>\n"
                "<Localization>\n"
                "  <S Ref=\"Short_Language_Description_1\">FR</S>\n"
                "  <S Ref=\"Long_Language_Description_1\">Fran&#231;ais</S>\n"
                "  <L>\n"
                "    <C Cat=\"Menu\"><S Ref=\"Play\">Jouer</S><S Ref=\"Quit\">Quitter &amp; sortir</S></C>\n"
                "    <Note>ignored</Note>\n"
                "  </L>\n"
                "  <S Ref=\"Short_Language_Description_2\">US</S>\n"
                "  <S Ref=\"Long_Language_Description_2\">English</S>\n"
                "  <L>\n"
                "    <C Cat=\"Menu\"><S Ref=\"Play\"></S><S Ref=\"Quit\">Quit</S></C>\n"
                "    <C><S Ref=\"Title\">Untitled category</S></C>\n"
                "  </L>\n"
                "</Localization>\n");
  Localization oTexts;
  ASSERT_TRUE(oTexts.Load(String(oFolder.Path("texts.xml").c_str())));
  EXPECT_STREQ(oTexts.GetFileName().GetBuffer(), oFolder.Path("texts.xml").c_str());
  EXPECT_EQ(oTexts.GetLanguageCount(), 2u);
  EXPECT_STREQ(Translate(oTexts, 1, "Menu", "Play"), "Jouer");
  EXPECT_STREQ(Translate(oTexts, 1, "Menu", "Quit"), "Quitter & sortir");
  // The empty S element leaves no entry, so the key answers. A direct SetTranslationFor with a new
  // key and an empty text would store it and answer "".
  EXPECT_STREQ(Translate(oTexts, 2, "Menu", "Play"), "Play");
  EXPECT_STREQ(Translate(oTexts, 2, "Menu", "Quit"), "Quit");
  EXPECT_STREQ(Translate(oTexts, 2, "", "Title"), "Untitled category");
  // The character reference 231 arrives as the single byte 0xE7. The literal is split because the
  // hex escape would otherwise take the following "a" as another digit.
  EXPECT_EQ(oTexts.GetLanguageFromLongDescription("Fran\xE7" "ais"), 1u);

  SetUserLocale("en_US.UTF-8");
  sCategory = "Menu";
  sKey = "Quit";
  EXPECT_STREQ(oTexts.GetTranslationFor(sCategory, sKey).GetBuffer(), "Quit");
  SetUserLocale("fr_CA.UTF-8");
  EXPECT_STREQ(oTexts.GetTranslationFor(sCategory, sKey).GetBuffer(), "Quitter & sortir");

  // A second file adds to the tables and replaces the texts it names.
  oFolder.Write("more.xml", "<T><L><C Cat=\"Menu\"><S Ref=\"Play\">Jouer !</S></C></L></T>");
  // Language numbering starts at 1 again with each file, so this lone L adds to French, and the
  // root element's name makes no difference.
  ASSERT_TRUE(oTexts.Load(String(oFolder.Path("more.xml").c_str())));
  EXPECT_STREQ(Translate(oTexts, 1, "Menu", "Play"), "Jouer !");
  EXPECT_STREQ(Translate(oTexts, 1, "Menu", "Quit"), "Quitter & sortir");
}

TEST_F(LocalizationTest, UnreadableFileLeavesTheTablesAsTheyWere) {
  TempFolder oFolder;
  ASSERT_TRUE(oFolder.IsValid());
  Localization oTexts;
  ListFrenchAndEnglish(oTexts);
  oTexts.SetTranslationFor(1, "Menu", "Play", "Jouer");
  // The S element is complete but L and the root are never closed. Its text must not reach the
  // tables, so "Jouer" is still expected below.
  oFolder.Write("broken.xml", "<Localization><L><C Cat=\"Menu\"><S Ref=\"Play\">X</S></C>");
  EXPECT_FALSE(oTexts.Load(String(oFolder.Path("broken.xml").c_str())));
  EXPECT_FALSE(oTexts.Load(String(oFolder.Path("missing.xml").c_str())));
  EXPECT_FALSE(oTexts.Load(String()));
  EXPECT_EQ(oTexts.GetLanguageCount(), 2u);
  EXPECT_STREQ(Translate(oTexts, 1, "Menu", "Play"), "Jouer");
  EXPECT_FALSE(oTexts.Save());
}

TEST_F(LocalizationTest, ResetsRemoveCategoriesButKeepTheLanguageList) {
  Localization oTexts;
  ListFrenchAndEnglish(oTexts);
  oTexts.SetTranslationFor(1, "Menu", "Play", "Jouer");
  oTexts.SetTranslationFor(2, "Menu", "Play", "Start");
  oTexts.SetTranslationFor(1, "Hud", "Score", "Points");

  Localization oCopy(oTexts);
  // The category goes from every language at once, not just from the user's.
  oTexts.ResetCategory("Menu");
  EXPECT_STREQ(Translate(oTexts, 1, "Menu", "Play"), "Play");
  EXPECT_STREQ(Translate(oTexts, 2, "Menu", "Play"), "Play");
  EXPECT_STREQ(Translate(oTexts, 1, "Hud", "Score"), "Points");
  // The copy kept its own tables.
  EXPECT_STREQ(Translate(oCopy, 2, "Menu", "Play"), "Start");

  oTexts.ResetAllCategory();
  EXPECT_STREQ(Translate(oTexts, 1, "Hud", "Score"), "Score");
  EXPECT_EQ(oTexts.GetLanguageCount(), 2u);
  // Without language tables no language can be set, and the list answers no language.
  oTexts.SetTranslationFor(1, "Hud", "Score", "Points");
  EXPECT_STREQ(Translate(oTexts, 1, "Hud", "Score"), "Score");
  // With language tables present an unlisted description falls back to 1, as "USA" does in an
  // earlier test; with none left it gives 0. "US" is still found, because its description lives in
  // the reference table.
  EXPECT_EQ(oTexts.GetLanguageFromShortDescription("XX"), 0u);
  EXPECT_EQ(oTexts.GetLanguageFromShortDescription("US"), 2u);

  // Assignment replaces the copy's tables instead of merging into them: its "Start" is gone and
  // the key answers.
  oCopy = oTexts;
  EXPECT_STREQ(Translate(oCopy, 2, "Menu", "Play"), "Play");
}

}  // namespace
