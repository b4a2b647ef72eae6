/*
 * Stores translated texts in hash tables and looks them up, with one reference table and one table
 * of categories for each further language. Load and SetTranslationFor write through the same
 * helpers, so a text is hashed and placed alike whichever way it arrives. For reading, a language
 * is picked by comparing descriptions held in the reference table, then the category and the key
 * are hashed and looked up in turn. A miss at either step answers the key itself.
 */
#include "Kernel/Localization.h"

#include <cstring>

#include "HighLevel/Xml/XMLObject.h"
#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/SystemUtils.h"

namespace Veldra::EngineCore {

// The language number replaces %i, so language 2 is described under
// "Short_Language_Description_2". The finished name is hashed, so it has to equal the reference
// key exactly.
static char const kShortDescriptionFormat[] = "Short_Language_Description_%i";
static char const kLongDescriptionFormat[] = "Long_Language_Description_%i";

// The short code of each SystemUtils::Language, as the language lists of localisation files name
// them.
static char const* const kLanguageCodes[] = {
    "Unknown", "ALB", "ARA", "BAH", "BUL", "CAT", "CHI", "CZE", "DAN", "DUT", "US",  "FIN",
    "FR",      "GER", "GRE", "HEB", "HUN", "ICE", "ITA", "JAP", "KOR", "NOR", "POL", "POR",
    "RHA",     "ROM", "RUS", "SER", "SLO", "SPA", "SWE", "THA", "TUR", "URD",
};

// Stores and lookups both hash here; a different hash on one side would make every lookup miss.
static unsigned int KeyOf(String const& sText) { return Crc32::Compute(sText.GetBuffer()); }

void Localization::SetTranslationFor(unsigned int iLanguage, String const& sCategory, String const& sKey,
                                     String const& sText) {
  if (iLanguage == 0) {
    SetReferenceText(sKey, sText);
    return;
  }
  // Both limits matter, because the count comes from the reference entries while Load appends a
  // table for each L element. With 4 reference entries and three L elements, language 3 has a
  // table but is refused here.
  if (aLanguages.IsEmpty() || iLanguage > GetLanguageCount() || iLanguage > aLanguages.GetCount()) return;
  if (TextTable* pTexts = FindOrAddCategory(aLanguages[iLanguage - 1], sCategory)) SetText(*pTexts, sKey, sText, true);
}

void Localization::ResetCategory(String const& sCategory) {
  unsigned int iCategory = KeyOf(sCategory);
  for (unsigned int i = 0; i < aLanguages.GetCount(); ++i) aLanguages[i].Remove(iCategory);
}

// Afterwards languages 1 and up answer the key. Replacing an existing reference text does not
// bring the tables back.
void Localization::ResetAllCategory() { aLanguages.RemoveAll(true); }

bool Localization::Load(String const& sPath) {
  // Kept before any check, so GetFileName answers this path even when the load fails.
  sFile = sPath;
  if (sPath.IsEmpty()) return false;
  XMLObject oDocument;
  if (!oDocument.CreateFromFile(sPath.GetBuffer())) return false;
  XMLNode const* pRoot = oDocument.GetDocument().RootElement();
  if (!pRoot) return false;

  // Counts L elements from 1 on each call, so the first L element of a second file adds to
  // language 1.
  unsigned int iLanguage = 0;
  for (unsigned int i = 0; i < pRoot->GetChildCount(); ++i) {
    XMLNode const* pChild = pRoot->GetChild(i);
    if (pChild->GetType() != XMLNode::kNodeTypeElement) continue;
    if (pChild->GetName() == "S") {
      char const* pRef = pChild->Attribute("Ref");
      SetReferenceText(String(pRef ? pRef : ""), pChild->GetValue());
    } else if (pChild->GetName() == "L") {
      ++iLanguage;
      // Appends only missing tables, which lets an L element come before the S elements that list
      // its language.
      while (aLanguages.GetCount() < iLanguage) {
        if (aLanguages.AddEmpty(1, true) == Array<LanguageTable>::kInvalidIndex) return true;
      }
      LoadLanguage(*pChild, iLanguage);
    }
  }
  return true;
}

bool Localization::Save() { return false; }

unsigned int Localization::FindLanguage() const {
  if (oReference.GetCount() < 3) return 1;
  // The unsigned cast turns a negative value into a huge one, so one comparison guards both ends:
  // 10 gives "US", a value past the list gives "Unknown".
  unsigned int iLanguage = static_cast<unsigned int>(SystemUtils::GetLanguage());
  char const* pCode = iLanguage < sizeof(kLanguageCodes) / sizeof(kLanguageCodes[0]) ? kLanguageCodes[iLanguage]
                                                                                      : kLanguageCodes[0];
  return GetLanguageFromShortDescription(String(pCode));
}

unsigned int Localization::GetLanguageFromShortDescription(String const& sCode) const {
  return GetLanguageFromDescription(kShortDescriptionFormat, sCode);
}

unsigned int Localization::GetLanguageFromLongDescription(String const& sDescription) const {
  return GetLanguageFromDescription(kLongDescriptionFormat, sDescription);
}

String const& Localization::GetTranslationFor(unsigned int iLanguage, String const& sCategory,
                                              String const& sKey) const {
  if (iLanguage == 0) {
    String const* pText = oReference.Get(KeyOf(sKey));
    return pText ? *pText : sKey;
  }
  // A language beyond the tables has no translations; it is never read out of range.
  if (iLanguage > aLanguages.GetCount()) return sKey;
  TextTable const* pTexts = aLanguages[iLanguage - 1].Get(KeyOf(sCategory));
  if (!pTexts) return sKey;
  String const* pText = pTexts->Get(KeyOf(sKey));
  return pText ? *pText : sKey;
}

String const& Localization::GetTranslationFor(String const& sCategory, String const& sKey) const {
  return GetTranslationFor(FindLanguage(), sCategory, sKey);
}

unsigned int Localization::GetLanguageFromDescription(char const* pFormat, String const& sDescription) const {
  unsigned int iCount = GetLanguageCount();
  for (unsigned int i = 1; i <= iCount; ++i) {
    String sKey;
    sKey.Format(pFormat, int(i));
    String const* pText = oReference.Get(KeyOf(sKey));
    // A missing description is compared as its own key name, just as a lookup in language 0 would
    // answer it.
    String const& sText = pText ? *pText : sKey;
    // Byte for byte, terminators included: "FR" does not match "FRA".
    if (sText.GetLength() == sDescription.GetLength() &&
        std::memcmp(sText.GetBuffer(), sDescription.GetBuffer(), sText.GetLength()) == 0) {
      return i;
    }
  }
  return aLanguages.IsEmpty() ? 0 : 1;
}

void Localization::SetReferenceText(String const& sKey, String const& sText) {
  unsigned int iKey = KeyOf(sKey);
  // Replacing a text leaves the entry count alone, so only an addition goes on to the table check.
  if (oReference.Set(iKey, sText)) return;
  if (!oReference.Add(iKey, sText)) return;
  // Several tables may be due at once: after ResetAllCategory, adding a sixth entry makes the
  // count 3 and appends three.
  while (GetLanguageCount() > aLanguages.GetCount()) {
    if (aLanguages.AddEmpty(1, true) == Array<LanguageTable>::kInvalidIndex) return;
  }
}

Localization::TextTable* Localization::FindOrAddCategory(LanguageTable& oLanguage, String const& sCategory) {
  unsigned int iCategory = KeyOf(sCategory);
  if (TextTable* pTexts = oLanguage.Get(iCategory)) return pTexts;
  if (!oLanguage.AddEmpty(iCategory)) return nullptr;
  return oLanguage.Get(iCategory);
}

void Localization::SetText(TextTable& oTexts, String const& sKey, String const& sText, bool bKeepOnEmpty) {
  unsigned int iKey = KeyOf(sKey);
  // Only an existing text is protected from an empty one; a new key is added even with an empty
  // text, and lookups then answer that empty text.
  if (String* pText = oTexts.Get(iKey)) {
    if (!(bKeepOnEmpty && sText.IsEmpty())) *pText = sText;
    return;
  }
  oTexts.Add(iKey, sText);
}

// Needs the table of iLanguage to exist already, which Load ensures. A category that is already
// there is extended, not replaced.
void Localization::LoadLanguage(XMLNode const& oLanguageNode, unsigned int iLanguage) {
  for (unsigned int i = 0; i < oLanguageNode.GetChildCount(); ++i) {
    XMLNode const* pCategoryNode = oLanguageNode.GetChild(i);
    if (pCategoryNode->GetType() != XMLNode::kNodeTypeElement || pCategoryNode->GetName() != "C") continue;
    char const* pCategory = pCategoryNode->Attribute("Cat");
    TextTable* pTexts = FindOrAddCategory(aLanguages[iLanguage - 1], String(pCategory ? pCategory : ""));
    if (!pTexts) return;
    for (unsigned int j = 0; j < pCategoryNode->GetChildCount(); ++j) {
      XMLNode const* pTextNode = pCategoryNode->GetChild(j);
      if (pTextNode->GetType() != XMLNode::kNodeTypeElement || pTextNode->GetName() != "S") continue;
      char const* pRef = pTextNode->Attribute("Ref");
      String sKey(pRef ? pRef : "");
      // An untranslated entry stands for its key.
      SetText(*pTexts, sKey, pTextNode->GetValue().IsEmpty() ? sKey : pTextNode->GetValue(), false);
    }
  }
}

}  // namespace Veldra::EngineCore
