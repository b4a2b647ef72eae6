#pragma once
// The client's built-in texts (launcher and options panels, window menu, console, the client's error
// and notice messages), registered per language in the kernel's localisation when the options
// manager starts. The client's error texts double as keys: the client logs "Cannot load
// Application", and a host or panel shows the sentence registered under that key in the category
// "ClientCore_Error" for the user's language.
//
// Languages: 0 holds the language descriptions, 1 is French, 2 United States English, 3 the
// fallback for an unknown language. Not every key has a text in every language (the French console
// key is spelled "Copy to Clipbloard"; "Mute" has no fallback text, "Sound Effect" only one).
//
// Static members only; main thread only. The localisation is the kernel's: it is good while the
// kernel runs, and whoever shuts the kernel down sets another (or none) before texts are built again.

namespace Veldra::EngineCore {
class Localization;
class String;
}  // namespace Veldra::EngineCore

namespace Veldra::ClientCore {

class LocalizationOptions {
public:
  // One registered text. Texts are UTF-8.
  struct Text {
    unsigned int iLanguage;
    char const* pCategory;
    char const* pKey;
    char const* pText;
  };

  LocalizationOptions& operator=(LocalizationOptions const&) { return *this; }

  // Registers every text in the localisation set with SetLocalization, language by language (0 to 3);
  // nothing without one.
  static void BuildLocalization();
  static void SetLocalization(EngineCore::Localization* pTheLocalization, unsigned int iTheLanguage);
  static EngineCore::Localization* GetLocalization() { return pLocalization; }
  static unsigned int GetLanguage() { return iLanguage; }
  // Answers the key itself: the texts are looked up by language through the localisation.
  static EngineCore::String const& GetTranslationFor(EngineCore::String const& sCategory,
                                                     EngineCore::String const& sKey);

  // The texts BuildLocalization registers, in its order.
  static unsigned int GetTextCount();
  static Text const& GetText(unsigned int iIndex);  // no range check

private:
  static EngineCore::Localization* pLocalization;
  static unsigned int iLanguage;
};

}  // namespace Veldra::ClientCore
