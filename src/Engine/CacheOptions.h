#pragma once
// The player's download-cache options: whether the cache is emptied when the player quits, its size
// in megabytes, and the download channel (0 turns the cache's validation of files off).

namespace Veldra::ClientCore {

class CacheOptions {
public:
  CacheOptions() = default;

  void SetEmptyCacheOnQuit(bool bEmpty) { bEmptyCacheOnQuit = bEmpty; }
  void SetCacheSizeInMB(unsigned short iSize) { iCacheSizeInMB = iSize; }
  void SetDownloadChannel(unsigned short iChannel) { iDownloadChannel = iChannel; }
  bool GetEmptyCacheOnQuit() const { return bEmptyCacheOnQuit; }
  unsigned short GetCacheSizeInMB() const { return iCacheSizeInMB; }
  unsigned short GetDownloadChannel() const { return iDownloadChannel; }

private:
  bool bEmptyCacheOnQuit = false;
  unsigned short iCacheSizeInMB = 100;
  unsigned short iDownloadChannel = 1;
};

}  // namespace Veldra::ClientCore
