/*
 * Answers questions about the machine and its user by asking the platform layer, turning its
 * std::string results into the engine's String or into plain C texts. Results handed out as C
 * texts live in static arrays that StoreInCache fills, so a caller receives a pointer into shared
 * memory and must neither free it nor write to it. The device getters test their cache before they
 * ask the system; the folder, language, time, version and clipboard getters ask on every call.
 * Nothing here takes a lock.
 */
#include "LowLevel/Core/SystemUtils.h"

#include <cstring>

#include "LowLevel/Core/Md5.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/Clipboard.h"
#include "Platform/Clock.h"
#include "Platform/Processor.h"
#include "Platform/ScreenSaver.h"
#include "Platform/SystemInfo.h"
#include "Platform/UserFolders.h"

namespace Veldra::EngineCore {

// The first byte doubles as the "filled" mark: a terminator there means no value yet. The device
// getters test just that byte, so an empty answer from the system looks the same as no answer.
char SystemUtils::sDeviceUniqueIdentifier[kCacheSize] = "";
char SystemUtils::sDeviceModel[kCacheSize] = "";
char SystemUtils::sDeviceName[kCacheSize] = "";
char SystemUtils::sDeviceVideoDriverVersion[kCacheSize] = "";
unsigned int SystemUtils::sDeviceVideoMemorySize = 0;
// Not a cache like the texts above: GetVersionString rewrites it on each successful call and never
// tests it first.
char SystemUtils::sVersionString[kCacheSize] = "";

// Hashed in front of the machine's identifier. It must never change: every installation's device
// identifier, which games keep as the player's identity, depends on it.
static char const kDeviceIdentifierPrefix[] = "VxDev";

// Locale language codes (ISO 639) and the interface language each stands for. The languages group
// codes as the system's primary language identifiers do: Norwegian Bokmål and Nynorsk are one
// language, and so are Croatian, Serbian and Bosnian. "iw" and "in" are the old codes of Hebrew and
// Indonesian that some systems still use.
static struct {
  // Compared whole and case-sensitively, so an entry must be spelled exactly as the platform layer
  // returns the code.
  char const* pCode;
  SystemUtils::Language eLanguage;
} const kLocaleLanguages[] = {
    {"sq", SystemUtils::kLanguageAlbanian},   {"ar", SystemUtils::kLanguageArabic},
    {"id", SystemUtils::kLanguageIndonesian}, {"in", SystemUtils::kLanguageIndonesian},
    {"bg", SystemUtils::kLanguageBulgarian},  {"ca", SystemUtils::kLanguageCatalan},
    {"zh", SystemUtils::kLanguageChinese},    {"cs", SystemUtils::kLanguageCzech},
    {"da", SystemUtils::kLanguageDanish},     {"nl", SystemUtils::kLanguageDutch},
    {"en", SystemUtils::kLanguageEnglish},    {"fi", SystemUtils::kLanguageFinnish},
    {"fr", SystemUtils::kLanguageFrench},     {"de", SystemUtils::kLanguageGerman},
    {"el", SystemUtils::kLanguageGreek},      {"he", SystemUtils::kLanguageHebrew},
    {"iw", SystemUtils::kLanguageHebrew},     {"hu", SystemUtils::kLanguageHungarian},
    {"is", SystemUtils::kLanguageIcelandic},  {"it", SystemUtils::kLanguageItalian},
    {"ja", SystemUtils::kLanguageJapanese},   {"ko", SystemUtils::kLanguageKorean},
    {"no", SystemUtils::kLanguageNorwegian},  {"nb", SystemUtils::kLanguageNorwegian},
    {"nn", SystemUtils::kLanguageNorwegian},  {"pl", SystemUtils::kLanguagePolish},
    {"pt", SystemUtils::kLanguagePortuguese}, {"rm", SystemUtils::kLanguageRomansh},
    {"ro", SystemUtils::kLanguageRomanian},   {"ru", SystemUtils::kLanguageRussian},
    {"hr", SystemUtils::kLanguageSerboCroatian}, {"sr", SystemUtils::kLanguageSerboCroatian},
    {"bs", SystemUtils::kLanguageSerboCroatian}, {"sk", SystemUtils::kLanguageSlovak},
    {"es", SystemUtils::kLanguageSpanish},    {"sv", SystemUtils::kLanguageSwedish},
    {"th", SystemUtils::kLanguageThai},       {"tr", SystemUtils::kLanguageTurkish},
    {"ur", SystemUtils::kLanguageUrdu},
};

// The result carries no information here: oPath is overwritten on every call, so a caller has to
// test the text for emptiness instead.
bool SystemUtils::GetCurrentUserHomeDirectory(String& oPath) {
  std::string sPath;
  Platform::UserFolders::GetHome(sPath);
  oPath = FromStdString(sPath);
  return true;
}

// The platform writes into a local text and oPath is assigned only after success, which lets a
// caller put a default in oPath beforehand.
bool SystemUtils::GetCurrentUserDocumentsDirectory(String& oPath) {
  std::string sPath;
  if (!Platform::UserFolders::GetDocuments(sPath)) return false;
  oPath = FromStdString(sPath);
  return true;
}

bool SystemUtils::GetCurrentUserPicturesDirectory(String& oPath) {
  std::string sPath;
  if (!Platform::UserFolders::GetPictures(sPath)) return false;
  oPath = FromStdString(sPath);
  return true;
}

SystemUtils::Language SystemUtils::GetLanguage() {
  std::string sCode;
  if (!Platform::SystemInfo::GetLocaleLanguage(sCode)) return kLanguageUnknown;
  // A linear search that ends at the first match. The code "nb" walks down to its row and gives
  // kLanguageNorwegian, the same value as "no" and "nn"; a code without a row falls through to
  // unknown.
  for (auto const& oEntry : kLocaleLanguages) {
    if (sCode == oEntry.pCode) return oEntry.eLanguage;
  }
  return kLanguageUnknown;
}

bool SystemUtils::GetLocalTime(LocalTime& oTime) {
  Platform::Clock::Calendar oCalendar;
  if (!Platform::Clock::GetLocalCalendar(Platform::Clock::GetCalendarSeconds(), oCalendar)) {
    oTime = LocalTime{};
    return false;
  }
  // The platform counts years in full and months from 1, while LocalTime counts from 1900 and from
  // 0: 5 March 2026 arrives as 2026, 3, 5 and is stored as 126, 2, 5.
  oTime.iYear = static_cast<std::uint16_t>(oCalendar.iYear - 1900);
  // A month of 0 stays 0, because subtracting 1 from it would become 65535 in the unsigned 16-bit
  // field.
  oTime.iMonth = static_cast<std::uint16_t>(oCalendar.iMonth > 0 ? oCalendar.iMonth - 1 : 0);
  oTime.iDayOfWeek = static_cast<std::uint16_t>(oCalendar.iDayOfWeek);
  oTime.iDay = static_cast<std::uint16_t>(oCalendar.iDay);
  oTime.iHour = static_cast<std::uint16_t>(oCalendar.iHour);
  oTime.iMinute = static_cast<std::uint16_t>(oCalendar.iMinute);
  oTime.iSecond = static_cast<std::uint16_t>(oCalendar.iSecond);
  oTime.iMilliseconds = 0;
  return true;
}

bool SystemUtils::GetVersion(std::uint32_t& oMajor, std::uint32_t& oMinor, std::uint32_t& oThird) {
  unsigned int iMajor = 0, iMinor = 0, iPatch = 0;
  bool bKnown = Platform::SystemInfo::GetKernelVersion(iMajor, iMinor, iPatch);
  // Copied whether or not the call succeeded, so numbers from an earlier call never survive in the
  // caller's variables.
  oMajor = iMajor;
  oMinor = iMinor;
  oThird = iPatch;
  return bKnown;
}

char const* SystemUtils::GetVersionString() {
  std::string sName;
  // On failure the caller gets null, but the buffer keeps its earlier text, so a pointer from a
  // previous call still reads as before.
  if (!Platform::SystemInfo::GetSystemName(sName)) return nullptr;
  StoreInCache(sVersionString, FromStdString(sName));
  return sVersionString;
}

char const* SystemUtils::GetDeviceUniqueIdentifier() {
  if (sDeviceUniqueIdentifier[0]) return sDeviceUniqueIdentifier;
  std::string sMachineId;
  // The buffer is still empty at this point, so the caller gets an empty text rather than null,
  // and the next call tries again.
  if (!Platform::SystemInfo::GetMachineId(sMachineId)) return sDeviceUniqueIdentifier;
  // The machine's identifier is not to be shown as it is: only its digest with this engine's prefix
  // leaves the process, so the identifier differs from any other program's view of the machine.
  StoreInCache(sDeviceUniqueIdentifier, Md5::Compute(String(kDeviceIdentifierPrefix) + FromStdString(sMachineId)));
  return sDeviceUniqueIdentifier;
}

char const* SystemUtils::GetDeviceModel() {
  if (sDeviceModel[0]) return sDeviceModel;
  std::string sName;
  if (Platform::SystemInfo::GetProductName(sName)) StoreInCache(sDeviceModel, FromStdString(sName));
  return sDeviceModel;
}

char const* SystemUtils::GetDeviceName() {
  // Once filled, the cache is final for the process: a host name changed later is not noticed.
  if (sDeviceName[0]) return sDeviceName;
  std::string sName;
  if (Platform::SystemInfo::GetHostName(sName)) StoreInCache(sDeviceName, FromStdString(sName));
  return sDeviceName;
}

char const* SystemUtils::GetDeviceVideoDriverVersionString() {
  if (sDeviceVideoDriverVersion[0]) return sDeviceVideoDriverVersion;
  Platform::SystemInfo::DisplayAdapter oAdapter;
  if (Platform::SystemInfo::GetPrimaryDisplayAdapter(oAdapter)) {
    // An adapter that reports no driver version leaves the cache empty, so the adapter is queried
    // again next time. The memory size below makes its own query, and the two caches fill
    // independently.
    StoreInCache(sDeviceVideoDriverVersion, FromStdString(oAdapter.sDriverVersion));
  }
  return sDeviceVideoDriverVersion;
}

unsigned int SystemUtils::GetDeviceProcessorCount() { return Platform::Processor::GetCount(); }

unsigned int SystemUtils::GetDeviceVideoMemorySize() {
  // Zero stands for "not known yet", so an adapter that reports 0 MiB is asked on each call.
  if (sDeviceVideoMemorySize) return sDeviceVideoMemorySize;
  Platform::SystemInfo::DisplayAdapter oAdapter;
  if (Platform::SystemInfo::GetPrimaryDisplayAdapter(oAdapter)) sDeviceVideoMemorySize = oAdapter.iVideoMemoryMiB;
  return sDeviceVideoMemorySize;
}

// The sense is inverted: setting the wake lock disables the screen saver. No count of holders is
// kept here.
void SystemUtils::SetWakeLock(bool bSet) { Platform::ScreenSaver::SetEnabled(!bSet); }

void SystemUtils::SetUserInterfaceRotation(int) {}

void SystemUtils::SetClipboardText(String const& sText) {
  // This leaves the clipboard's present content in place, so an empty text cannot be used to clear
  // it.
  if (sText.IsEmpty()) return;
  Platform::Clipboard::SetText(sText.GetBuffer());
}

bool SystemUtils::GetClipboardText(String& oText) {
  std::string sText;
  // The result is held back until oText has been assigned, so the caller's old text is replaced on
  // failure too.
  bool const bRead = Platform::Clipboard::GetText(sText);
  oText = FromStdString(sText);
  return bRead;
}

// The array must hold at least kCacheSize bytes. A text of 300 bytes is cut to 254 with the
// terminator at index 254; one of 5 bytes gets its terminator at index 5, and what lies behind it
// is left as it was. An empty text writes only the terminator, which the getters read as "not
// filled".
void SystemUtils::StoreInCache(char* aCache, String const& sText) {
  unsigned int iLength = sText.GetLength();
  if (iLength > kCacheSize - 1) iLength = kCacheSize - 1;
  std::memcpy(aCache, sText.GetBuffer(), iLength);
  aCache[iLength] = 0;
}

}  // namespace Veldra::EngineCore
