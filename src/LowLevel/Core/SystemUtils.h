#pragma once
// The engine's questions to the machine and about its user: folders, interface language, local
// time, system version, a device identifier, model and name, processors, the primary display
// adapter, the screen-saver wake lock and the clipboard text. The script API and the native
// plug-ins hand these to games; the localisation maps the language to one of its own.
//
// Main thread only. The device identifier, model, name and video driver version are each kept in a
// static text of 255 bytes and the video memory size in a static number: a cache that holds a value
// is answered without asking the system again, an empty one is asked again on the next call.

#include <cstdint>

#include "LowLevel/Core/String.h"

namespace Veldra::EngineCore {

class SystemUtils {
public:
  enum Language : int {
    kLanguageUnknown = 0,
    kLanguageAlbanian = 1,
    kLanguageArabic = 2,
    kLanguageIndonesian = 3,
    kLanguageBulgarian = 4,
    kLanguageCatalan = 5,
    kLanguageChinese = 6,
    kLanguageCzech = 7,
    kLanguageDanish = 8,
    kLanguageDutch = 9,
    kLanguageEnglish = 10,
    kLanguageFinnish = 11,
    kLanguageFrench = 12,
    kLanguageGerman = 13,
    kLanguageGreek = 14,
    kLanguageHebrew = 15,
    kLanguageHungarian = 16,
    kLanguageIcelandic = 17,
    kLanguageItalian = 18,
    kLanguageJapanese = 19,
    kLanguageKorean = 20,
    kLanguageNorwegian = 21,
    kLanguagePolish = 22,
    kLanguagePortuguese = 23,
    kLanguageRomansh = 24,
    kLanguageRomanian = 25,
    kLanguageRussian = 26,
    kLanguageSerboCroatian = 27,
    kLanguageSlovak = 28,
    kLanguageSpanish = 29,
    kLanguageSwedish = 30,
    kLanguageThai = 31,
    kLanguageTurkish = 32,
    kLanguageUrdu = 33,
  };

  // The local calendar time; the script API adds 1900 to the year before a game sees it.
  struct LocalTime {
    std::uint16_t iYear;       // counted from 1900: 2026 is 126
    std::uint16_t iMonth;      // 0 January to 11
    std::uint16_t iDayOfWeek;  // 0 Sunday to 6
    std::uint16_t iDay;        // 1 to 31
    std::uint16_t iHour;
    std::uint16_t iMinute;
    std::uint16_t iSecond;
    std::uint16_t iMilliseconds;  // always 0
  };

  SystemUtils& operator=(SystemUtils const&) { return *this; }

  // $HOME, empty when it is not set; always true.
  static bool GetCurrentUserHomeDirectory(String& oPath);
  // The desktop's documents and pictures folders (XDG user dirs, else the home folder). False, the
  // string unchanged, when no folder can be named.
  static bool GetCurrentUserDocumentsDirectory(String& oPath);
  static bool GetCurrentUserPicturesDirectory(String& oPath);

  // The language of the locale that messages follow (LC_ALL, LC_MESSAGES, LANG); unknown for a
  // language outside the list, for the "C" locale and when nothing is set.
  static Language GetLanguage();
  // True with the local time now; false, every field 0, when the clock lies past what the system can
  // turn into a date (a year counted from 1900 cannot then go below zero).
  static bool GetLocalTime(LocalTime& oTime);
  // The running kernel's version numbers (6.1.0 gives 6, 1 and 0). False (all 0) when the system
  // cannot tell them.
  static bool GetVersion(std::uint32_t& oMajor, std::uint32_t& oMinor, std::uint32_t& oThird);
  // The system's name for people ("Debian GNU/Linux 12 (bookworm)"), or null when it cannot be had.
  // The text stays good until the next call.
  static char const* GetVersionString();

  // Texts that are never null and empty when unknown. The identifier is 32 lower-case hexadecimal
  // digits, the same on every call and every run on one installation; it is a digest from which
  // the machine's own identifier cannot be read back. The model is the firmware's product name, the
  // name the machine's host name.
  static char const* GetDeviceUniqueIdentifier();
  static char const* GetDeviceModel();
  static char const* GetDeviceName();
  static char const* GetDeviceVideoDriverVersionString();
  static unsigned int GetDeviceProcessorCount();
  // MiB of the primary display adapter's own memory; 0 when its driver does not tell.
  static unsigned int GetDeviceVideoMemorySize();

  // Holds the screen saver off while set; nothing without a display.
  static void SetWakeLock(bool bSet);
  // Nothing to do on this platform.
  static void SetUserInterfaceRotation(int iRotation);
  // An empty text does nothing; nothing is reported when the clipboard cannot take the text.
  static void SetClipboardText(String const& sText);
  // Empties the string first; true when the clipboard held a non-empty plain text. False without a
  // display.
  static bool GetClipboardText(String& oText);

private:
  static constexpr unsigned int kCacheSize = 255;

  // Copies at most kCacheSize - 1 characters and a terminator.
  static void StoreInCache(char* aCache, String const& sText);

  static char sDeviceUniqueIdentifier[kCacheSize];
  static char sDeviceModel[kCacheSize];
  static char sDeviceName[kCacheSize];
  static char sDeviceVideoDriverVersion[kCacheSize];
  static unsigned int sDeviceVideoMemorySize;
  static char sVersionString[kCacheSize];
};

}  // namespace Veldra::EngineCore
