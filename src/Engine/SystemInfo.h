#pragma once
// What the client tells of the machine and its user, as texts: processors, memory, the system's
// name and the display mode for the start-up report and the options panel; the per-user player and
// work folders; the application key that names a running game's folder; the file names of cached
// downloads; and the system proxy for the network layer. Every answer is built fresh for each call;
// "N/A" stands for a text that cannot be found, and nothing is logged.
//
// This system keeps no registry: the registry functions keep their form for their callers and
// answer that the key cannot be opened, leaving their outputs alone. The proxy comes from the
// environment (all_proxy, else ALL_PROXY, for a SOCKS proxy; http_proxy for a single one).
//
// Main thread only; the application key is one process-wide text.

#include "LowLevel/Core/String.h"

namespace Veldra::ClientCore {

class SystemInfo {
public:
  // The registry roots the client names.
  enum RegistryKey : int {
    kRegistryCurrentUser = 1,
    kRegistryLocalMachine = 2,
  };
  // What every registry function answers here: the key cannot be opened (the system's "not found").
  static constexpr long kRegistryKeyNotFound = 2;
  // The port of a single proxy text that names none.
  static constexpr int kDefaultProxyPort = 3128;

  SystemInfo& operator=(SystemInfo const&) { return *this; }

  // The number of processors the system runs programs on; at least 1.
  static unsigned int GetNumberOfProcessors();
  // The name of processor i (counted from 0); "N/A" when the system does not name it.
  static EngineCore::String GetProcessorType(unsigned int i);
  // Its clock as "%i MHz"; "N/A" when the system does not tell it.
  static EngineCore::String GetProcessorSpeed(unsigned int i);
  // The installed memory in mebibytes, rounded up, as "%ldMB"; "N/A" when the system does not tell it.
  static EngineCore::String GetTotalRAM();
  // The system's name for people ("Debian GNU/Linux 12 (bookworm)"); "N/A" when there is none.
  static EngineCore::String GetOSVersion();
  // The primary display's current mode as "%i x %i, %i bits %dhtz" (width, height, bits per pixel,
  // refresh rate); "N/A" without a display.
  static EngineCore::String GetDisplaySettings();
  // That text for a mode; without its " %dhtz" when the rate is not known (0).
  static EngineCore::String FormatDisplayMode(int iWidth, int iHeight, int iBits, int iRefreshRate);

  // The per-user player folder, "<data home>/Morvast/Player/", which holds "VoxClient.cfg" and is the
  // default root folder; the data home is $XDG_DATA_HOME, else ~/.local/share. Empty when the
  // system names no data home (neither variable gives an absolute path).
  static EngineCore::String GetEngineDirectory();
  // The per-user base of application folders, "<data home>/Morvast/"; empty likewise.
  static EngineCore::String GetWorkDirectory();

  // An empty text unsets the key; another text is copied. False (the key unset) when no memory is left.
  static bool SetAppKey(EngineCore::String const& sKey);
  // The key, empty while unset.
  static EngineCore::String GetAppKey();

  // The name a cached download is stored under: "%.8x%.8x1" of the CRC-32 of the first half of the
  // name (n / 2 characters, rounded down) and of the rest; a one-character name gives its CRC-32 and
  // 0, an empty name two zeros. Always 17 lower-case characters.
  static EngineCore::String ComputeKeyFileName(EngineCore::String const& sName);

  // The registry: kRegistryKeyNotFound, outputs untouched, nothing written.
  static long GetIntRegKey(RegistryKey eKey, EngineCore::String const& sSubKey, EngineCore::String const& sValueName,
                           int& oValue);
  static long WriteIntRegKey(RegistryKey eKey, EngineCore::String const& sSubKey,
                             EngineCore::String const& sValueName, int iValue);
  static long GetStringRegKey(RegistryKey eKey, EngineCore::String const& sSubKey,
                              EngineCore::String const& sValueName, EngineCore::String& oValue);
  static long WriteStringRegKey(RegistryKey eKey, EngineCore::String const& sSubKey,
                                EngineCore::String const& sValueName, EngineCore::String const& sValue);

  // The proxy the user set for this session. False, host and port untouched, when the environment
  // names none: all_proxy (else ALL_PROXY) counts only with a SOCKS scheme ("socks5://host:1080"),
  // http_proxy as a single proxy for every protocol. Credentials and paths in the URL are dropped.
  static bool GetProxySettings(EngineCore::String* pHost, int* pPort);
  // The system's proxy text read as GetProxySettings reads it: either a list of "protocol=host:port"
  // entries separated by ";", whose "socks=" entry gives host and port (the host runs to the first
  // ":" from its fifth character on, inside the entry; without such an entry or ":" both stay as
  // they are), or one "host:port" for every protocol (without a ":" after its first character the
  // whole text is the host and the port kDefaultProxyPort). Always true: a proxy is enabled.
  static bool ParseProxyServer(EngineCore::String const& sText, EngineCore::String* pHost, int* pPort);

private:
  static char* sAppKey;  // counted block, null while unset
};

}  // namespace Veldra::ClientCore
