/*
 * Checks the table of client texts against the localisation of a started kernel. The fixture
 * starts a kernel, lets an options manager register the texts in it, and reads them back by
 * language, category and key. One test walks the whole table and compares it with what was
 * registered; the others pin single entries, including keys that only some languages have.
 * Language 0 holds the names of the languages, 1 is French, 2 English and 3 the fallback.
 */
#include "Engine/LocalizationOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "Engine/OptionsManager.h"
#include "Kernel/KernelFixture.h"
#include "Kernel/Localization.h"

using Veldra::ClientCore::LocalizationOptions;
using Veldra::ClientCore::OptionsManager;
using Veldra::EngineCore::Kernel;
using Veldra::EngineCore::Localization;
using Veldra::EngineCore::String;

namespace {

// The client's texts as the options manager registers them in a started kernel's localisation.
class LocalizationOptionsTest : public Veldra::EngineCore::KernelTesting::KernelTest {
protected:
  // The kernel must be started before its localisation is fetched, and the options manager's Init
  // comes last because it fills that localisation.
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_TRUE(oKernel.Init(Kernel::kModePlayer));
    pLocalization = oKernel.GetLocalization();
    ASSERT_NE(pLocalization, nullptr);
    oOptions.emplace();
    oOptions->Init(&oKernel);
  }
  // Runs even when an assertion in SetUp failed; resetting an empty optional is harmless then.
  // LocalizationOptions keeps its localisation in static state, so it is cleared before the kernel
  // goes down and no pointer is carried into the next test.
  void TearDown() override {
    oOptions.reset();  // its display modes are counted blocks
    LocalizationOptions::SetLocalization(nullptr, 0);
    KernelTest::TearDown();
  }

  // The registered text, or null when the language has none under that key.
  char const* TextOf(unsigned int iLanguage, char const* pCategory, char const* pKey) {
    // A miss is recognised by address: the lookup returns the very key object it was given.
    // Comparing contents would report a text equal to its key, such as "Disconnect by server", as
    // missing.
    sKey = pKey;
    String const& sText = pLocalization->GetTranslationFor(iLanguage, String(pCategory), sKey);
    return &sText == &sKey ? nullptr : sText.GetBuffer();
  }

  Localization* pLocalization = nullptr;
  std::optional<OptionsManager> oOptions;
  String sKey;
};

TEST_F(LocalizationOptionsTest, EveryTextIsRegisteredOncePerLanguage) {
  EXPECT_EQ(LocalizationOptions::GetLocalization(), pLocalization);
  EXPECT_EQ(LocalizationOptions::GetLanguage(), pLocalization->FindLanguage());
  EXPECT_EQ(pLocalization->GetLanguageCount(), 3u);

  // Four slots although the localisation counts three languages, since texts also carry language
  // 0. The ASSERT_LT below keeps the index inside the array.
  unsigned int aPerLanguage[4] = {};
  // Strings rather than char pointers, so that duplicates are found by content and not by address.
  std::set<std::tuple<unsigned int, std::string, std::string>> aSeen;
  for (unsigned int i = 0; i < LocalizationOptions::GetTextCount(); ++i) {
    LocalizationOptions::Text const& oText = LocalizationOptions::GetText(i);
    SCOPED_TRACE(std::to_string(oText.iLanguage) + " " + oText.pCategory + " " + oText.pKey);
    ASSERT_LT(oText.iLanguage, 4u);
    ++aPerLanguage[oText.iLanguage];
    EXPECT_TRUE(aSeen.emplace(oText.iLanguage, oText.pCategory, oText.pKey).second) << "registered twice";
    char const* pRegistered = TextOf(oText.iLanguage, oText.pCategory, oText.pKey);
    ASSERT_NE(pRegistered, nullptr);
    EXPECT_STREQ(pRegistered, oText.pText);
  }
  // Adding or removing a text changes this total and one of the counts below: 6 + 42 + 43 + 52 =
  // 143.
  EXPECT_EQ(LocalizationOptions::GetTextCount(), 143u);
  EXPECT_EQ(aPerLanguage[0], 6u);
  EXPECT_EQ(aPerLanguage[1], 42u);
  EXPECT_EQ(aPerLanguage[2], 43u);
  EXPECT_EQ(aPerLanguage[3], 52u);
  EXPECT_EQ(pLocalization->GetLanguageFromShortDescription("FR"), 1u);
  EXPECT_EQ(pLocalization->GetLanguageFromLongDescription("English"), 2u);
  // The class's own lookup leaves the language to the localisation.
  String sKey("Cannot load Application");
  EXPECT_EQ(&LocalizationOptions::GetTranslationFor(String("ClientCore_Error"), sKey), &sKey);
}

// Keys match character for character, so the two Clipboard spellings are separate entries: French
// has only the first, the other two languages only the second. Language n is read from aHas[n -
// 1].
TEST_F(LocalizationOptionsTest, KeysMissingFromSomeLanguages) {
  struct Case {
    char const* pCategory;
    char const* pKey;
    bool aHas[3];  // French, English, fallback
  } const aCases[] = {
      {"Console", "Copy to Clipbloard", {true, false, false}},
      {"Console", "Copy to Clipboard", {false, true, true}},
      {"Menu_Options", "Mute", {true, true, false}},
      {"Menu_Options", "Sound Effect", {false, false, true}},
      {"Menu_Options", "Options", {false, false, true}},
      {"Menu_Options", "Online support", {false, false, true}},
      {"About", "Version", {false, true, true}},
  };
  for (Case const& c : aCases) {
    for (unsigned int iLanguage = 1; iLanguage <= 3; ++iLanguage) {
      SCOPED_TRACE(std::string(c.pKey) + " in language " + std::to_string(iLanguage));
      EXPECT_EQ(TextOf(iLanguage, c.pCategory, c.pKey) != nullptr, c.aHas[iLanguage - 1]);
    }
  }
}

TEST_F(LocalizationOptionsTest, EnglishAndFallbackTextsThatDifferFromTheirKeys) {
  struct Case {
    char const* pCategory;
    char const* pKey;
    char const* pEnglish;
    char const* pFallback;
  } const aCases[] = {
      {"About", "Version", "ver. ", "About"},
      {"KorvaneLauncher", "Demo", "Applications", "Applications"},
      {"KorvaneLauncher", "Quitter", "Quit", "Quit"},
      {"Menu_Options", "About Morvast...", "About Tavrel Player...", "About  Tavrel Player..."},
      {"Menu_Options", "Options", nullptr, "Tavrel Web Player Options"},
      {"ClientCore_Error", "Unexpected Error occured",
       "An unexpected error occured. if the problem persists, contact your system administrator.",
       "An unexpected error occured. if the problem persists, contact your system administrator."},
      {"ClientCore_Error", "Cannot create Graphics Device",
       "Sorry, but your hardware is too old, or your drivers not up-to-date to handle realtime 3D graphics.",
       "Sorry, but your hardware is too old, or your drivers not up-to-date to handle realtime 3D graphics."},
      {"ClientCore_Error", "server declaration missing", "Server declaration missing", "Server declaration missing"},
      {"ClientCore_Error", "server type missing", "Server type missing", "Server type missing"},
      {"ClientCore_Error", "Disconnect by server", "Disconnect by server", "Disconnect by server"},
  };
  for (Case const& c : aCases) {
    SCOPED_TRACE(c.pKey);
    char const* pEnglish = TextOf(2, c.pCategory, c.pKey);
    char const* pFallback = TextOf(3, c.pCategory, c.pKey);
    // EXPECT_STREQ accepts null against null only, so the nullptr given for "Options" demands that
    // English has no such text.
    EXPECT_STREQ(pEnglish, c.pEnglish);
    EXPECT_STREQ(pFallback, c.pFallback);
  }
  EXPECT_STREQ(TextOf(1, "ClientCore_Error", "Cannot load Application"), "Impossible de charger l'application");
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the c
  // of "cran" would join \xA9. The a of "ais" below is parted for the same reason.
  EXPECT_STREQ(TextOf(1, "Menu_Options", "FullScreen"), "Plein \xC3\xA9" "cran");
  EXPECT_STREQ(TextOf(0, "_Localization", "Long_Language_Description_1"), "Fran\xC3\xA7" "ais");
}

}  // namespace

