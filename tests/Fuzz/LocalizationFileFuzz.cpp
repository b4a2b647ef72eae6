// Fuzz target of the localisation file: any bytes as the file, added to tables that already hold a
// reference entry and a language, then looked up by the keys and categories the tables were built
// from and by texts taken from the input. A load that answers false leaves the tables as they were.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "Kernel/Localization.h"
#include "LowLevel/Core/String.h"

using Veldra::EngineCore::Localization;
using Veldra::EngineCore::String;

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  String const sPath(Veldra::Fuzzing::WriteInput("Strings.xml", data, size).c_str());
  Localization oTexts;
  oTexts.SetTranslationFor(0, String(""), String("Short_Language_Description_1"), String("en"));
  oTexts.SetTranslationFor(0, String(""), String("Long_Language_Description_1"), String("English"));
  oTexts.SetTranslationFor(1, String("Menu"), String("Start"), String("Start"));
  unsigned int const iBefore = oTexts.GetLanguageCount();
  if (!oTexts.Load(sPath)) {
    if (oTexts.GetLanguageCount() != iBefore || oTexts.GetTranslationFor(1, String("Menu"), String("Start")) != "Start") {
      std::abort();
    }
    return 0;
  }
  // Keys from the input: its first line as the category and the rest as the key.
  std::string const sInput(reinterpret_cast<char const*>(data), size);
  std::size_t const iLine = sInput.find('\n');
  String const sCategory(sInput.substr(0, iLine).c_str());
  String const sKey(iLine == std::string::npos ? "" : sInput.substr(iLine + 1, 256).c_str());
  unsigned int const iCount = oTexts.GetLanguageCount();
  for (unsigned int iLanguage = 0; iLanguage <= iCount + 1; ++iLanguage) {
    oTexts.GetTranslationFor(iLanguage, sCategory, sKey);
    oTexts.GetTranslationFor(iLanguage, String("Menu"), String("Start"));
  }
  oTexts.GetTranslationFor(sCategory, sKey);
  oTexts.GetLanguageFromShortDescription(sKey);
  oTexts.GetLanguageFromLongDescription(sCategory);
  oTexts.FindLanguage();
  oTexts.ResetCategory(sCategory);
  oTexts.ResetAllCategory();
  if (oTexts.GetLanguageCount() != iCount) std::abort();
  return 0;
}
