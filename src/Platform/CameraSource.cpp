#include "Platform/CameraSource.h"

#include <errno.h>
#include <fcntl.h>
#include <linux/videodev2.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <libv4l2.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "Platform/CriticalSection.h"

namespace Veldra::Platform {

namespace {

// The device nodes looked at, /dev/video0 to /dev/video63: the kernel numbers them from 0 and a
// camera often brings a metadata node beside its capture node.
constexpr unsigned int kMaxNodes = 64;

void NodePath(unsigned int iNode, char (&aPath)[32]) { std::snprintf(aPath, sizeof aPath, "/dev/video%u", iNode); }

// The node's card name when it captures video, else false. Opened without libv4l2: only asked.
bool QueryCaptureNode(unsigned int iNode, char* pName, unsigned int iSize) {
  char aPath[32];
  NodePath(iNode, aPath);
  struct stat oStat;
  if (stat(aPath, &oStat) != 0 || !S_ISCHR(oStat.st_mode)) return false;
  int const iFile = open(aPath, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (iFile < 0) return false;
  v4l2_capability oCaps;
  std::memset(&oCaps, 0, sizeof oCaps);
  bool bCapture = ioctl(iFile, VIDIOC_QUERYCAP, &oCaps) == 0;
  close(iFile);
  if (!bCapture) return false;
  unsigned int const iCaps = (oCaps.capabilities & V4L2_CAP_DEVICE_CAPS) ? oCaps.device_caps : oCaps.capabilities;
  if (!(iCaps & V4L2_CAP_VIDEO_CAPTURE)) return false;
  if (pName && iSize) std::snprintf(pName, iSize, "%.*s", static_cast<int>(sizeof oCaps.card), oCaps.card);
  return true;
}

class V4L2CameraSource : public CameraSource {
public:
  ~V4L2CameraSource() override {
    for (Stream& o : aStreams) CloseStream(o);
  }

  unsigned int GetDeviceCount() override {
    unsigned int iCount = 0;
    for (unsigned int i = 0; i < kMaxNodes && iCount < kMaxDevices; ++i) iCount += QueryCaptureNode(i, nullptr, 0);
    return iCount;
  }

  void GetDeviceName(unsigned int iDevice, char* pName, unsigned int iSize) override {
    pName[0] = '\0';
    int const iNode = FindNode(iDevice);
    if (iNode >= 0) QueryCaptureNode(static_cast<unsigned int>(iNode), pName, iSize);
  }

  int Open(unsigned int iDevice, unsigned int& iWidth, unsigned int& iHeight, unsigned int iFrameTime) override {
    int const iNode = FindNode(iDevice);
    if (iNode < 0) return -1;
    char aPath[32];
    NodePath(static_cast<unsigned int>(iNode), aPath);
    int const iFile = v4l2_open(aPath, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (iFile < 0) return -1;

    // libv4l2 converts the camera's own format to BGR24 when the camera does not send it.
    v4l2_format oFormat;
    std::memset(&oFormat, 0, sizeof oFormat);
    oFormat.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    oFormat.fmt.pix.width = iWidth;
    oFormat.fmt.pix.height = iHeight;
    oFormat.fmt.pix.pixelformat = V4L2_PIX_FMT_BGR24;
    oFormat.fmt.pix.field = V4L2_FIELD_ANY;
    v4l2_pix_format const& o = oFormat.fmt.pix;
    if (v4l2_ioctl(iFile, VIDIOC_S_FMT, &oFormat) != 0 || o.pixelformat != V4L2_PIX_FMT_BGR24 || o.width == 0 ||
        o.height == 0 || o.width > 0xFFFF || o.height > 0xFFFF || o.bytesperline < o.width * 3 ||
        std::uint64_t(o.bytesperline) * o.height > o.sizeimage || o.sizeimage > 0x7FFFFFFF) {
      v4l2_close(iFile);
      return -1;
    }
    if (iFrameTime) {
      // A rate the camera cannot keep is its own business: it picks the nearest.
      v4l2_streamparm oParameters;
      std::memset(&oParameters, 0, sizeof oParameters);
      oParameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
      oParameters.parm.capture.timeperframe.numerator = iFrameTime;
      oParameters.parm.capture.timeperframe.denominator = 10000000;
      v4l2_ioctl(iFile, VIDIOC_S_PARM, &oParameters);
    }

    CriticalSectionLock oHold(oLock);
    for (Stream& oStream : aStreams) {
      if (oStream.iFile >= 0) continue;
      oStream.pRead = new (std::nothrow) unsigned char[o.sizeimage];
      if (!oStream.pRead) break;
      oStream.iFile = iFile;
      oStream.iWidth = o.width;
      oStream.iHeight = o.height;
      oStream.iRowBytes = o.bytesperline;
      oStream.iReadSize = o.sizeimage;
      iWidth = o.width;
      iHeight = o.height;
      return iFile;
    }
    v4l2_close(iFile);
    return -1;
  }

  bool ReadFrame(int iStream, unsigned char* pFrame, unsigned int iTimeout) override {
    Stream* pStream;
    {
      // The entry stays put while its one reader reads: only Open and Close change entries.
      CriticalSectionLock oHold(oLock);
      pStream = FindStream(iStream);
    }
    if (!pStream) return false;
    Stream& o = *pStream;
    for (int iAttempt = 0; iAttempt < 2; ++iAttempt) {
      ssize_t const iRead = v4l2_read(o.iFile, o.pRead, o.iReadSize);
      if (iRead >= 0 && std::uint64_t(iRead) >= std::uint64_t(o.iRowBytes) * o.iHeight) {
        // Top row first from the camera; bottom row first for the engine.
        unsigned int const iRow = o.iWidth * 3;
        for (unsigned int y = 0; y < o.iHeight; ++y) {
          std::memcpy(pFrame + std::size_t(o.iHeight - 1 - y) * iRow, o.pRead + std::size_t(y) * o.iRowBytes, iRow);
        }
        return true;
      }
      if (iRead < 0 && errno != EAGAIN && errno != EINTR) {
        // A camera that went away: wait as asked rather than have the reader spin.
        usleep(iTimeout * 1000u);
        return false;
      }
      if (iAttempt == 0) {
        pollfd oPoll = {o.iFile, POLLIN, 0};
        if (poll(&oPoll, 1, static_cast<int>(iTimeout)) <= 0) return false;
      }
    }
    return false;
  }

  void Close(int iStream) override {
    CriticalSectionLock oHold(oLock);
    if (Stream* pStream = FindStream(iStream)) CloseStream(*pStream);
  }

private:
  struct Stream {
    int iFile = -1;
    unsigned int iWidth = 0;
    unsigned int iHeight = 0;
    unsigned int iRowBytes = 0;
    unsigned int iReadSize = 0;
    unsigned char* pRead = nullptr;  // owned, iReadSize bytes: one frame as read
  };

  // The node of the iDevice-th capture node, or -1.
  static int FindNode(unsigned int iDevice) {
    unsigned int iSeen = 0;
    for (unsigned int i = 0; i < kMaxNodes && iSeen < kMaxDevices; ++i) {
      if (!QueryCaptureNode(i, nullptr, 0)) continue;
      if (iSeen++ == iDevice) return static_cast<int>(i);
    }
    return -1;
  }

  Stream* FindStream(int iStream) {
    if (iStream < 0) return nullptr;
    for (Stream& o : aStreams) {
      if (o.iFile == iStream) return &o;
    }
    return nullptr;
  }

  static void CloseStream(Stream& o) {
    if (o.iFile >= 0) v4l2_close(o.iFile);
    delete[] o.pRead;
    o = Stream();
  }

  CriticalSection oLock;  // the stream table; each stream is read by the one thread that opened it
  Stream aStreams[kMaxDevices];
};

std::atomic<CameraSource*> pTestSource{nullptr};

}  // namespace

CameraSource& CameraSource::Get() {
  if (CameraSource* p = pTestSource.load(std::memory_order_acquire)) return *p;
  static V4L2CameraSource oSystem;
  return oSystem;
}

void CameraSource::SetForTesting(CameraSource* pSource) { pTestSource.store(pSource, std::memory_order_release); }

}  // namespace Veldra::Platform
