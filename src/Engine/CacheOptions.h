#pragma once
// The player's download-cache options: whether the cache is emptied when the player quits, its size
// in megabytes, the download channel (0 turns the cache's validation of files off), and the largest
// download in megabytes (1 to 4095, so that its bytes fit the cache's 32-bit counts).

namespace Veldra::ClientCore {

class CacheOptions {
public:
  static constexpr unsigned short kDefaultMaxDownloadSizeInMB = 256;
  static constexpr unsigned short kMostMaxDownloadSizeInMB = 4095;

  CacheOptions() = default;

  void SetEmptyCacheOnQuit(bool bEmpty) { bEmptyCacheOnQuit = bEmpty; }
  void SetCacheSizeInMB(unsigned short iSize) { iCacheSizeInMB = iSize; }
  void SetDownloadChannel(unsigned short iChannel) { iDownloadChannel = iChannel; }
  void SetMaxDownloadSizeInMB(unsigned short iSize) { iMaxDownloadSizeInMB = iSize; }
  bool GetEmptyCacheOnQuit() const { return bEmptyCacheOnQuit; }
  unsigned short GetCacheSizeInMB() const { return iCacheSizeInMB; }
  unsigned short GetDownloadChannel() const { return iDownloadChannel; }
  unsigned short GetMaxDownloadSizeInMB() const { return iMaxDownloadSizeInMB; }
  unsigned int GetMaxDownloadSize() const { return static_cast<unsigned int>(iMaxDownloadSizeInMB) << 20; }

private:
  bool bEmptyCacheOnQuit = false;
  unsigned short iCacheSizeInMB = 100;
  unsigned short iDownloadChannel = 1;
  unsigned short iMaxDownloadSizeInMB = kDefaultMaxDownloadSizeInMB;
};

}  // namespace Veldra::ClientCore
