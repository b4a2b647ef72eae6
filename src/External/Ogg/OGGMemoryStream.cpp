#include "External/Ogg/OGGMemoryStream.h"

#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

OGGMemoryStream::OGGMemoryStream()
    : pData(nullptr), iSize(0), iCursor(0), pDecoder(nullptr), iChannelCount(0), iRate(0) {}

bool OGGMemoryStream::Open(void const* pImage, unsigned int iImageSize) {
  Close();
  if (!pImage) return false;
  pData = static_cast<unsigned char const*>(pImage);
  iSize = iImageSize;
  iCursor = 0;
  if (!NewObject(pDecoder)) {
    Close();
    return false;
  }
  ov_callbacks oCallbacks = {Read, Seek, CloseSource, Tell};
  if (ov_open_callbacks(this, pDecoder, nullptr, 0, oCallbacks) != 0) {
    // A failed open has already released what it built; the record itself is ours.
    DeleteObject(pDecoder);
    Close();
    return false;
  }
  vorbis_info const* pInfo = ov_info(pDecoder, -1);
  iChannelCount = pInfo && pInfo->channels > 0 ? static_cast<unsigned int>(pInfo->channels) : 0;
  iRate = pInfo && pInfo->rate > 0 ? static_cast<unsigned int>(pInfo->rate) : 0;
  return true;
}

int OGGMemoryStream::ReadPCM(void* pBuffer, int iLength) {
  if (!pDecoder) return -1;
  char* pOut = static_cast<char*>(pBuffer);
  int iProduced = 0;
  while (iProduced < iLength) {
    // The decoder writes whole frames and refuses room for less than one: a length that is not a
    // multiple of the frame leaves its last bytes unfilled instead of failing the whole read.
    vorbis_info const* pInfo = ov_info(pDecoder, -1);
    int const iFrame = pInfo && pInfo->channels > 0 ? pInfo->channels * 2 : 2;
    if (iLength - iProduced < iFrame) break;
    int iLink = 0;
    long iRead = ov_read(pDecoder, pOut + iProduced, iLength - iProduced, 0, 2, 1, &iLink);
    if (iRead < 0) return -1;
    if (iRead == 0) break;
    iProduced += static_cast<int>(iRead);
  }
  return iProduced;
}

bool OGGMemoryStream::Rewind() {
  if (!pDecoder || !ov_seekable(pDecoder)) return false;
  return ov_raw_seek(pDecoder, 0) == 0;
}

void OGGMemoryStream::Close() {
  if (pDecoder) {
    ov_clear(pDecoder);
    DeleteObject(pDecoder);
  }
  pData = nullptr;
  iSize = 0;
  iCursor = 0;
  iChannelCount = 0;
  iRate = 0;
}

bool OGGMemoryStream::IsSeekable() const { return pDecoder && ov_seekable(pDecoder); }

double OGGMemoryStream::GetTotalTime() const {
  if (!IsSeekable()) return 0.0;
  double fTotal = ov_time_total(pDecoder, -1);
  return fTotal > 0.0 ? fTotal : 0.0;
}

long long OGGMemoryStream::GetTotalSamples() const {
  if (!IsSeekable()) return 0;
  ogg_int64_t iTotal = ov_pcm_total(pDecoder, -1);
  return iTotal > 0 ? iTotal : 0;
}

double OGGMemoryStream::GetCurrentTime() const {
  if (!pDecoder) return 0.0;
  double fTime = ov_time_tell(pDecoder);
  return fTime > 0.0 ? fTime : 0.0;
}

std::size_t OGGMemoryStream::Read(void* pTarget, std::size_t iElementSize, std::size_t iCount, void* pSource) {
  auto* pStream = static_cast<OGGMemoryStream*>(pSource);
  std::size_t iLeft = pStream->iSize - pStream->iCursor;
  // The product cannot be trusted not to wrap; what is left bounds it anyway.
  std::size_t iWanted = (iElementSize != 0 && iCount > iLeft / iElementSize) ? iLeft : iElementSize * iCount;
  if (iWanted > iLeft) iWanted = iLeft;
  if (iWanted != 0) std::memcpy(pTarget, pStream->pData + pStream->iCursor, iWanted);
  pStream->iCursor += static_cast<unsigned int>(iWanted);
  return iWanted;
}

int OGGMemoryStream::Seek(void* pSource, std::int64_t iOffset, int iOrigin) {
  auto* pStream = static_cast<OGGMemoryStream*>(pSource);
  std::int64_t const iEnd = pStream->iSize;
  std::int64_t iTarget;
  switch (iOrigin) {
    case SEEK_SET:
      iTarget = iOffset;
      break;
    case SEEK_CUR:
      // An offset beyond the image either way lands on its edge; no sum can overflow then.
      iTarget = iOffset > iEnd ? iEnd : (iOffset < -iEnd ? 0 : pStream->iCursor + iOffset);
      break;
    case SEEK_END:
      iTarget = iEnd;
      break;
    default:
      return -1;
  }
  if (iTarget < 0) iTarget = 0;
  if (iTarget > iEnd) iTarget = iEnd;
  pStream->iCursor = static_cast<unsigned int>(iTarget);
  return 0;
}

int OGGMemoryStream::CloseSource(void*) { return 1; }

long OGGMemoryStream::Tell(void* pSource) { return static_cast<OGGMemoryStream*>(pSource)->iCursor; }

}  // namespace Veldra::EngineCore
