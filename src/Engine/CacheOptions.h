#pragma once
// The player's download-cache options: whether the cache is emptied when the player quits, its size
// in megabytes (the most its folder holds), the download channel (0 turns the cache's validation of
// files off), and the largest download in megabytes. Both sizes lie in 1 to 4095, so that their bytes
// fit the cache's 32-bit counts.

namespace Veldra::ClientCore {

class CacheOptions {
public:
  static constexpr unsigned short kDefaultMaxDownloadSizeInMB = 256;
  static constexpr unsigned short kMostMaxDownloadSizeInMB = 4095;
  static constexpr unsigned short kDefaultCacheSizeInMB = 100;
  static constexpr unsigned short kMostCacheSizeInMB = 4095;

  CacheOptions() = default;

  void SetEmptyCacheOnQuit(bool bEmpty) { bEmptyCacheOnQuit = bEmpty; }
  void SetCacheSizeInMB(unsigned short iSize) { iCacheSizeInMB = iSize; }
  void SetDownloadChannel(unsigned short iChannel) { iDownloadChannel = iChannel; }
  void SetMaxDownloadSizeInMB(unsigned short iSize) { iMaxDownloadSizeInMB = iSize; }
  bool GetEmptyCacheOnQuit() const { return bEmptyCacheOnQuit; }
  unsigned short GetCacheSizeInMB() const { return iCacheSizeInMB; }
  unsigned int GetCacheSize() const { return static_cast<unsigned int>(iCacheSizeInMB) << 20; }
  unsigned short GetDownloadChannel() const { return iDownloadChannel; }
  unsigned short GetMaxDownloadSizeInMB() const { return iMaxDownloadSizeInMB; }
  unsigned int GetMaxDownloadSize() const { return static_cast<unsigned int>(iMaxDownloadSizeInMB) << 20; }

private:
  bool bEmptyCacheOnQuit = false;
  unsigned short iCacheSizeInMB = kDefaultCacheSizeInMB;
  unsigned short iDownloadChannel = 1;
  unsigned short iMaxDownloadSizeInMB = kDefaultMaxDownloadSizeInMB;
};

}  // namespace Veldra::ClientCore
