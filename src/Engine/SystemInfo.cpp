#include "Engine/SystemInfo.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include <strings.h>

#include "LowLevel/Core/Crc32.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/StdString.h"
#include "Platform/Environment.h"
#include "Platform/Processor.h"
#include "Platform/Display.h"
#include "Platform/SystemInfo.h"
#include "Platform/UserFolders.h"

namespace Veldra::ClientCore {

using EngineCore::Crc32;
using EngineCore::FromStdString;
using EngineCore::String;

char* SystemInfo::sAppKey = nullptr;

namespace {

char const kNotAvailable[] = "N/A";

// A decimal integer at the start of the text, as the C library reads one, within the range of int.
int LeadingInt(char const* pText) {
  long value = std::strtol(pText, nullptr, 10);
  return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The data home followed by the suffix; empty without a data home.
String DataHomeFolder(char const* pSuffix) {
  std::string sFolder;
  if (!Platform::UserFolders::GetDataHome(sFolder)) return String();
  // The root as data home already ends with its slash.
  if (sFolder == "/") return String(pSuffix);
  return FromStdString(sFolder + "/" + pSuffix);
}

// The value of the variable, or of its upper-case twin when it is unset or empty.
String EnvironmentValue(char const* pName, char const* pUpperName) {
  std::string sValue;
  if (Platform::Environment::Get(pName, sValue) && !sValue.empty()) return FromStdString(sValue);
  sValue.clear();
  if (pUpperName && Platform::Environment::Get(pUpperName, sValue) && !sValue.empty()) return FromStdString(sValue);
  return String();
}

// The "host:port" of a proxy URL or bare address: the scheme, any credentials and any path dropped.
String ProxyAddress(String const& sURL) {
  char const* pText = sURL.GetBuffer();
  if (char const* pScheme = std::strstr(pText, "://")) pText = pScheme + 3;
  std::size_t length = std::strcspn(pText, "/?#");
  // Credentials end at the last "@" of the authority; they are never kept.
  for (std::size_t i = length; i > 0; --i) {
    if (pText[i - 1] == '@') {
      pText += i;
      length -= i;
      break;
    }
  }
  String sAddress;
  if (length) sAddress.AddData(static_cast<unsigned int>(length), pText);
  return sAddress;
}

bool HasSocksScheme(String const& sURL) {
  char const* pText = sURL.GetBuffer();
  char const* pScheme = std::strstr(pText, "://");
  return pScheme && strncasecmp(pText, "socks", 5) == 0 && pScheme - pText >= 5;
}

}  // namespace

unsigned int SystemInfo::GetNumberOfProcessors() { return Platform::Processor::GetCount(); }

String SystemInfo::GetProcessorType(unsigned int i) {
  std::string sName;
  if (!Platform::SystemInfo::GetProcessorName(i, sName)) return String(kNotAvailable);
  return FromStdString(sName);
}

String SystemInfo::GetProcessorSpeed(unsigned int i) {
  unsigned int iMHz = 0;
  if (!Platform::SystemInfo::GetProcessorSpeed(i, iMHz) || iMHz > INT_MAX) return String(kNotAvailable);
  String sSpeed;
  sSpeed.Format("%i MHz", int(iMHz));
  return sSpeed;
}

String SystemInfo::GetTotalRAM() {
  unsigned long long iBytes = 0;
  if (!Platform::SystemInfo::GetTotalMemory(iBytes)) return String(kNotAvailable);
  unsigned long long iMebibytes = iBytes / (1024ull * 1024ull) + (iBytes % (1024ull * 1024ull) ? 1 : 0);
  String sMemory;
  sMemory.Format("%ldMB", long(iMebibytes));
  return sMemory;
}

String SystemInfo::GetOSVersion() {
  std::string sName;
  if (!Platform::SystemInfo::GetSystemName(sName) || sName.empty()) return String(kNotAvailable);
  return FromStdString(sName);
}

String SystemInfo::GetDisplaySettings() {
  Platform::Display::Mode oMode;
  if (!Platform::Display::GetCurrentMode(oMode)) return String(kNotAvailable);
  // Bits as the pixels are stored: 32 for 8-bit red, green and blue in 4 bytes.
  return FormatDisplayMode(int(oMode.iWidth), int(oMode.iHeight), int(oMode.iBytesPerPixel) * 8,
                           int(oMode.iRefreshRate));
}

String SystemInfo::FormatDisplayMode(int iWidth, int iHeight, int iBits, int iRefreshRate) {
  String sMode;
  // A display that does not tell its rate (a virtual one) gets none, rather than a rate of 0.
  if (iRefreshRate > 0) sMode.Format("%i x %i, %i bits %dhtz", iWidth, iHeight, iBits, iRefreshRate);
  else sMode.Format("%i x %i, %i bits", iWidth, iHeight, iBits);
  return sMode;
}

String SystemInfo::GetEngineDirectory() { return DataHomeFolder("Morvast/Player/"); }

String SystemInfo::GetWorkDirectory() { return DataHomeFolder("Morvast/"); }

bool SystemInfo::SetAppKey(String const& sKey) {
  EngineCore::FreeArray(sAppKey);
  if (sKey.IsEmpty()) return true;
  unsigned int iLength = sKey.GetLength();
  if (!EngineCore::AllocArray(iLength + 1, sAppKey)) return false;
  std::memcpy(sAppKey, sKey.GetBuffer(), iLength + 1);
  return true;
}

String SystemInfo::GetAppKey() { return sAppKey ? String(sAppKey) : String(); }

String SystemInfo::ComputeKeyFileName(String const& sName) {
  unsigned int iLength = sName.GetLength();
  char const* pName = sName.GetBuffer();
  unsigned int iFirst = 0, iSecond = 0;
  if (iLength == 1) {
    iFirst = Crc32::Compute(1, pName);
  } else if (iLength >= 2) {
    unsigned int iHalf = iLength / 2;
    iFirst = Crc32::Compute(iHalf, pName);
    iSecond = Crc32::Compute(iLength - iHalf, pName + iHalf);
  }
  String sFileName;
  sFileName.Format("%.8x%.8x1", iFirst, iSecond);
  return sFileName;
}

long SystemInfo::GetIntRegKey(RegistryKey, String const&, String const&, int&) { return kRegistryKeyNotFound; }

long SystemInfo::WriteIntRegKey(RegistryKey, String const&, String const&, int) { return kRegistryKeyNotFound; }

long SystemInfo::GetStringRegKey(RegistryKey, String const&, String const&, String&) { return kRegistryKeyNotFound; }

long SystemInfo::WriteStringRegKey(RegistryKey, String const&, String const&, String const&) {
  return kRegistryKeyNotFound;
}

bool SystemInfo::GetProxySettings(String* pHost, int* pPort) {
  String sText;
  String sAll = EnvironmentValue("all_proxy", "ALL_PROXY");
  if (HasSocksScheme(sAll)) {
    String sAddress = ProxyAddress(sAll);
    if (!sAddress.IsEmpty()) sText = String("socks=") + sAddress;
  }
  if (sText.IsEmpty()) {
    // Only the lower-case name: a program run on a web server's behalf can be handed HTTP_PROXY by
    // whoever sends it a "Proxy:" header.
    sText = ProxyAddress(EnvironmentValue("http_proxy", nullptr));
  }
  if (sText.IsEmpty()) return false;
  return ParseProxyServer(sText, pHost, pPort);
}

bool SystemInfo::ParseProxyServer(String const& sText, String* pHost, int* pPort) {
  char const* pText = sText.GetBuffer();
  if (std::strchr(pText, '=')) {
    char const* pEntry = std::strstr(pText, "socks=");
    if (!pEntry) return true;
    char const* pHostText = pEntry + 6;
    std::size_t iEntryLength = std::strcspn(pHostText, ";");
    if (iEntryLength <= 4) return true;
    char const* pColon = static_cast<char const*>(std::memchr(pHostText + 4, ':', iEntryLength - 4));
    if (!pColon) return true;
    if (pHost) {
      pHost->Empty();
      pHost->AddData(static_cast<unsigned int>(pColon - pHostText), pHostText);
    }
    if (pPort) *pPort = LeadingInt(pColon + 1);
    return true;
  }
  char const* pColon = sText.GetLength() > 1 ? std::strchr(pText + 1, ':') : nullptr;
  if (!pColon) {
    if (pHost) *pHost = sText;
    if (pPort) *pPort = kDefaultProxyPort;
    return true;
  }
  if (pHost) {
    pHost->Empty();
    pHost->AddData(static_cast<unsigned int>(pColon - pText), pText);
  }
  if (pPort) *pPort = LeadingInt(pColon + 1);
  return true;
}

}  // namespace Veldra::ClientCore
