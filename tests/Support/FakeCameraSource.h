#pragma once
// A camera source for the capture tests, installed for its lifetime: named devices, a frame size it
// gives whatever is asked (or the size asked), and one picture it hands out as every frame. It
// records what it was asked to open. Stop every capture before it goes.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/CameraSource.h"

namespace Veldra::Testing {

class FakeCameraSource : public Platform::CameraSource {
public:
  explicit FakeCameraSource(std::vector<std::string> aNewNames = {"Fake camera"}) : aNames(std::move(aNewNames)) {
    Platform::CameraSource::SetForTesting(this);
  }
  ~FakeCameraSource() override { Platform::CameraSource::SetForTesting(nullptr); }

  // The frame size given at the next Open; 0 x 0 gives the size asked.
  void SetFrameSize(unsigned int iWidth, unsigned int iHeight) {
    iGivenWidth = iWidth;
    iGivenHeight = iHeight;
  }
  // The picture of every frame from now on: BGR, rows bottom-up, of the size Open gave.
  void SetPicture(std::vector<unsigned char> aBytes) {
    std::lock_guard<std::mutex> oHold(oLock);
    aPicture = std::move(aBytes);
  }
  // A picture of one colour (B, G, R).
  static std::vector<unsigned char> Solid(unsigned int iWidth, unsigned int iHeight, unsigned char b, unsigned char g,
                                          unsigned char r) {
    std::vector<unsigned char> a(std::size_t(iWidth) * iHeight * 3);
    for (std::size_t i = 0; i < a.size(); i += 3) {
      a[i] = b;
      a[i + 1] = g;
      a[i + 2] = r;
    }
    return a;
  }
  void RefuseOpen(bool bRefuse) { bRefuseOpen = bRefuse; }

  unsigned int GetDeviceCount() override { return static_cast<unsigned int>(aNames.size()); }
  void GetDeviceName(unsigned int iDevice, char* pName, unsigned int iSize) override {
    std::string const s = iDevice < aNames.size() ? aNames[iDevice] : "";
    std::snprintf(pName, iSize, "%s", s.c_str());
  }
  int Open(unsigned int iDevice, unsigned int& iWidth, unsigned int& iHeight, unsigned int iFrameTime) override {
    iOpenedDevice = iDevice;
    iAskedWidth = iWidth;
    iAskedHeight = iHeight;
    iAskedFrameTime = iFrameTime;
    if (bRefuseOpen || iDevice >= aNames.size()) return -1;
    if (iGivenWidth && iGivenHeight) {
      iWidth = iGivenWidth;
      iHeight = iGivenHeight;
    }
    std::lock_guard<std::mutex> oHold(oLock);
    iFrameBytes = std::size_t(iWidth) * iHeight * 3;
    ++iOpenStreams;
    return 7;
  }
  bool ReadFrame(int iStream, unsigned char* pFrame, unsigned int) override {
    // A camera's pace, roughly: the reader thread does not spin.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::lock_guard<std::mutex> oHold(oLock);
    if (iStream != 7 || aPicture.size() != iFrameBytes) return false;
    std::copy(aPicture.begin(), aPicture.end(), pFrame);
    ++iFramesRead;
    return true;
  }
  void Close(int iStream) override {
    if (iStream == 7) --iOpenStreams;
  }

  std::atomic<unsigned int> iOpenedDevice{0}, iAskedWidth{0}, iAskedHeight{0}, iAskedFrameTime{0};
  std::atomic<int> iOpenStreams{0};
  std::atomic<unsigned int> iFramesRead{0};

private:
  std::vector<std::string> aNames;
  unsigned int iGivenWidth = 0, iGivenHeight = 0;
  std::atomic<bool> bRefuseOpen{false};
  std::mutex oLock;
  std::vector<unsigned char> aPicture;
  std::size_t iFrameBytes = 0;
};

}  // namespace Veldra::Testing
