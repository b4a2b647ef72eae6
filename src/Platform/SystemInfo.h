#pragma once
// What the system says about the machine and its user: the kernel's version, the name of the
// distribution, the machine's identity, model and host name, the user's locale language, the
// processors' names and speeds, the installed memory and the primary display adapter. The answers
// come from the files the system keeps for them (/etc/os-release, /etc/machine-id, /proc/cpuinfo,
// /proc/meminfo, the kernel's device tree under /sys) and from uname; nothing here is cached or
// logged, and failure is false with the outputs as said per call.

#include <string>

namespace Veldra::Platform {

class SystemInfo {
public:
  struct DisplayAdapter {
    unsigned int iVideoMemoryMiB = 0;  // 0 when the driver does not tell
    std::string sDriverVersion; // empty when the driver does not tell
  };

  // The first three numbers of the running kernel's release ("6.1.0-18-amd64" gives 6, 1, 0); a
  // number the release does not have is 0. False (all 0) when uname fails.
  static bool GetKernelVersion(unsigned int& oMajor, unsigned int& oMinor, unsigned int& oPatch);
  // The distribution's name for people (PRETTY_NAME of os-release, else its NAME), else the
  // kernel's name ("Linux"). False (empty) only when none of them can be had.
  static bool GetSystemName(std::string& oName);
  // The machine's identifier as systemd or D-Bus wrote it (/etc/machine-id, else
  // /var/lib/dbus/machine-id): 32 hexadecimal digits that stay the same while the installation
  // does. It identifies the machine: never show or send it as it is. False (empty) when there is
  // none.
  static bool GetMachineId(std::string& oId);
  // The product name the firmware gives the machine (its DMI system product name). False (empty)
  // when the system does not tell it, as in most containers.
  static bool GetProductName(std::string& oName);
  // The machine's network host name. False (empty) when uname fails.
  static bool GetHostName(std::string& oName);
  // The language part of the locale that messages follow: the first of LC_ALL, LC_MESSAGES and
  // LANG that is set and not empty, cut before its territory, code set and modifier ("fr_CA.UTF-8"
  // gives "fr") and lowered. False (empty) when none is set, and for the "C" and "POSIX" locales,
  // which name no language.
  static bool GetLocaleLanguage(std::string& oLanguage);
  // The primary display adapter (the one the firmware boots on: "boot_vga" of a DRM card under the
  // device tree folder, "/sys" outside tests): its video memory and its driver's version. False
  // (outputs reset) when there is no such adapter.
  static bool GetPrimaryDisplayAdapter(DisplayAdapter& oAdapter, char const* pDeviceTreeFolder = "/sys");

  // The "model name" that cpuinfo gives the processor numbered iIndex (counted from 0, as its
  // "processor" lines number them). False (empty) when there is no such processor or it has no name,
  // as on machines whose cpuinfo names only the processor's parts.
  static bool GetProcessorName(unsigned int iIndex, std::string& oName);
  // That processor's clock as cpuinfo gives it now ("cpu MHz"), rounded to whole megahertz. False (0)
  // when cpuinfo does not say.
  static bool GetProcessorSpeed(unsigned int iIndex, unsigned int& oMHz);
  // The memory the system manages (meminfo's MemTotal), in bytes. False (0) when meminfo does not say.
  static bool GetTotalMemory(unsigned long long& oBytes);
  // Tests: the folder whose cpuinfo and meminfo are read in place of "/proc"; null gives "/proc" back.
  // The text is not copied.
  static void SetProcFolderForTesting(char const* pFolder);
};

}  // namespace Veldra::Platform
