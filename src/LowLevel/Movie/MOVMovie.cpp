/*
 * Carries a movie from opening its stream to showing pictures on a texture. Once an open has found
 * the picture size, OnOpenStream makes the texture and a matching pixel buffer, then registers the
 * movie with the movie player and the sound device. From then on decoded pictures pass through the
 * pixel buffer, with bFrameDecoded saying whose turn it is. Controls mostly set flags; GetTexture,
 * on the frame thread, does the rewinding, the deferred opening and the uploading. Decoding and
 * sound calls go to the Ogg functions, or answer false or 0 without a stream.
 */
#include "LowLevel/Movie/MOVMovie.h"

#include <cstdint>
#include <cstring>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXDevice.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Movie/MOVPlayer.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

namespace {

// A texture side allowed when no graphics device is open to say (no texture can be made then, but
// the stream may still be opened and decoded).
constexpr unsigned int kLargestSideWithoutDevice = 4096;

// Bytes of a texel of the pixel buffer for a texture format; 0 for formats it cannot hold.
unsigned int PixelBytesOf(unsigned int iFormat) {
  // The exceptions come first because 1, 2, 11 to 13, 15 and 16 also lie in the range 1..17 that
  // answers 4 below.
  if (iFormat == 1 || iFormat == 2 || iFormat == 15) return 3;
  if (iFormat == 16) return 2;
  if (iFormat >= 11 && iFormat <= 13) return 0;
  if (iFormat >= 1 && iFormat <= 17) return 4;
  return 0;
}

// The four-byte formats, whose fourth byte the movie treats as alpha.
bool HasAlphaByte(unsigned int iFormat) { return (iFormat >= 3 && iFormat <= 10) || iFormat == 14 || iFormat == 17; }

}  // namespace

void MOVMovie::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeMovie, [](Resource*& pResource) {
    // Create takes a reference to a MOVMovie pointer, to which a Resource pointer cannot bind,
    // hence the local.
    MOVMovie* pMovie = nullptr;
    bool bCreated = Create(pMovie);
    pResource = pMovie;
    return bCreated;
  });
}

bool MOVMovie::Create(MOVMovie*& pMovie) {
  if (NewObject(pMovie)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate movie");
  return false;
}

MOVMovie::MOVMovie()
    : Resource(kTypeMovie),
      iFlags(0),
      fPlaybackTime(0.0f),
      fFrameRate(0.0f),
      fFrameDuration(0.0f),
      fLastUploadTime(0.0f),
      fAudioLead(0.0f),
      iRecentSkipCount(0),
      iWidth(0),
      iHeight(0),
      iTextureWidth(0),
      iTextureHeight(0),
      pTexture(nullptr),
      pPixels(nullptr),
      iPixelsSize(0),
      iPixelFormat(0),
      bFrameBuffered(false),
      bFrameDecoded(false),
      iStreamKind(kStreamNone),
      pOgg(nullptr) {}

MOVMovie::~MOVMovie() {
  // Unload comes first: it takes the movie off the sound device and the player before the source
  // and the Ogg state they work with go away.
  Unload();
  oSource.Close();
  OGGStreamFree();
}

void MOVMovie::Release() {
  if (DropReference()) {
    MOVMovie* pSelf = this;
    DeleteObject(pSelf);
  }
}

void MOVMovie::UnregisterFromSoundDevice() {
  Kernel* pKernel = Kernel::GetInstance();
  if (SNDDevice* pSound = pKernel ? pKernel->GetSoundDevice() : nullptr) pSound->UnregisterMovie(this);
}

void MOVMovie::WakeMovieThread() {
  Kernel* pKernel = Kernel::GetInstance();
  if (MOVPlayer* pPlayer = pKernel ? pKernel->GetMoviePlayer() : nullptr) pPlayer->WakeThread();
}

void MOVMovie::Unload() {
  // Both users are unregistered before the stream, the pixels and the texture are let go.
  UnregisterFromSoundDevice();
  Kernel* pKernel = Kernel::GetInstance();
  if (MOVPlayer* pPlayer = pKernel ? pKernel->GetMoviePlayer() : nullptr) pPlayer->UnregisterMovie(this);
  if (iStreamKind == kStreamOgg) OGGStreamClose();
  FreeArray(pPixels);
  iPixelsSize = 0;
  iPixelFormat = 0;
  if (pTexture) {
    pTexture->Release();
    pTexture = nullptr;
  }
  bFrameDecoded.store(false, std::memory_order_release);
}

// Controls ----------------------------------------------------------------------------------------------

bool MOVMovie::Play() {
  // A pending stop request is left set: Stop then Play before the next GetTexture still rewinds,
  // and the movie then runs on from the start.
  ClearFlag(kFlagPaused);
  WakeMovieThread();
  return true;
}

void MOVMovie::Pause() { SetFlag(kFlagPaused); }

// Both flags are set in one atomic step, so the movie thread cannot see a stop request without the
// pause. The rewind itself waits for GetTexture.
void MOVMovie::Stop() { SetFlag(kFlagPaused | kFlagStopRequested); }

GFXTexture* MOVMovie::GetTexture() {
  if (HasFlag(kFlagStopRequested)) {
    ReallyStop();
  } else if (!HasFlag(kFlagPaused) && HasFlag(kFlagOpenDeferred) && iStreamKind == kStreamOgg) {
    // An open can succeed and still be deferred, so the flag is tested again: the texture is made
    // only once the headers are in. A null path means the resource's own file.
    if (OGGStreamOpen(sExternalPath.IsEmpty() ? nullptr : sExternalPath.GetBuffer()) && !HasFlag(kFlagOpenDeferred))
      OnOpenStream();
  }
  bool const bPending = bFrameDecoded.load(std::memory_order_acquire);
  if (HasFlag(kFlagPaused) || HasFlag(kFlagWaiting)) {
    // While paused or waiting, a pending picture is uploaded at once: a clock that stands still
    // would never make it due.
    if (bPending) {
      UploadFrame();
      bFrameDecoded.store(false, std::memory_order_release);
      fLastUploadTime = fPlaybackTime;
      // A picture the thread holds behind this one may now be decoded.
      WakeMovieThread();
    }
  } else if (bPending && fFrameDuration <= fPlaybackTime - fLastUploadTime) {
    // At 25 frames a second the duration is 0.04: after an upload at 1.00, a picture stays pending
    // at 1.03 and goes up at 1.05. The next is then due from 1.09, counted from the actual upload.
    UploadFrame();
    fLastUploadTime = fPlaybackTime;
    // Cleared only after the upload: it hands the pixel buffer back to the movie thread, which
    // could otherwise overwrite it during the copy.
    bFrameDecoded.store(false, std::memory_order_release);
  }
  return pTexture;
}

// An external movie reopens from its own path (the resource's name names no file), so that Stop and
// Play restart it at once like a movie of the pack.
void MOVMovie::ReallyStop() {
  // While the open is still deferred there is nothing to rewind, and only the request is cleared.
  if (!HasFlag(kFlagOpenDeferred)) {
    // Keeps the movie thread, which steps a movie under this lock, out while the stream is closed
    // and reopened.
    Lock();
    fPlaybackTime = 0.0f;
    fLastUploadTime = 0.0f;
    fAudioLead = 0.0f;
    bFrameBuffered = false;
    bFrameDecoded.store(false, std::memory_order_release);
    fFrameRate = 0.0f;
    iRecentSkipCount = 0;
    fFrameDuration = 0.0f;
    if (iStreamKind == kStreamOgg) {
      // The sound device lets go before the stream closes, and is registered again below only if
      // the reopening succeeds.
      UnregisterFromSoundDevice();
      OGGStreamClose();
      if (OGGStreamOpen(sExternalPath.IsEmpty() ? nullptr : sExternalPath.GetBuffer())) {
        // The texture and pixel buffer survive a rewind. A movie that stays paused turns black;
        // one already playing again keeps its last picture until the next is decoded.
        if (IsPaused()) Clear();
        Kernel* pKernel = Kernel::GetInstance();
        if (MOVPlayer* pPlayer = pKernel->GetMoviePlayer()) pPlayer->RegisterMovie(this);
        if (SNDDevice* pSound = pKernel->GetSoundDevice()) pSound->RegisterMovie(this);
      }
    }
    Unlock();
  }
  // Cleared even when reopening failed, so the rewind is not tried again every frame.
  ClearFlag(kFlagStopRequested);
}

// Loading -----------------------------------------------------------------------------------------------

bool MOVMovie::Load() {
  // Stays set when the open is merely deferred, since GetTexture retries only Ogg streams; a
  // failed open resets it.
  iStreamKind = kStreamOgg;
  if (!OGGStreamOpen(nullptr)) {
    iStreamKind = kStreamNone;
    Log::WarningF(kLogCategoryLoadSave, "Error while opening movie '%s'", GetName().GetBuffer());
    return false;
  }
  if (!OnOpenStream()) return false;
  SetModified(false);
  return true;
}

bool MOVMovie::LoadExternal(String const& sPath) {
  unsigned int const iLength = sPath.GetLength();
  // The length test guards the index. For "a.ogg", of length 5, the character at 1 must be the
  // dot; a path without a dot there is refused with no warning.
  if (iLength < 4 || sPath[iLength - 4] != '.') return false;
  String sExtension = sPath.Right(3);
  sExtension.ToLower();
  if (sExtension != "ogg") {
    Log::WarningF(kLogCategoryLoadSave, "Error while opening movie '%s' : unsupported file extension.", sPath.GetBuffer());
    return false;
  }
  // The path comes from scripts: it must stay under the alternative work path.
  if (!FileUtils::IsContainedRelativePath(sPath)) {
    Log::WarningF(kLogCategoryLoadSave, "Error while opening movie '%s'", sPath.GetBuffer());
    return false;
  }
  iStreamKind = kStreamOgg;
  // Kept as a member because deferred opens and rewinds open the file from it again.
  sExternalPath = Kernel::GetInstance()->GetAlternativeWorkPath() + sPath;
  if (!OGGStreamOpen(sExternalPath.GetBuffer())) {
    iStreamKind = kStreamNone;
    Log::WarningF(kLogCategoryLoadSave, "Error while opening movie '%s'", sPath.GetBuffer());
    return false;
  }
  return OnOpenStream();
}

bool MOVMovie::Reload() {
  Unload();
  return Load();
}

bool MOVMovie::Save() {
  SetModified(false);
  return true;
}

unsigned int MOVMovie::GetLargestTextureSide() {
  Kernel* pKernel = Kernel::GetInstance();
  GFXDevice const* pDevice = pKernel ? pKernel->GetGraphicsDevice() : nullptr;
  if (!pDevice || !pDevice->IsInitialized()) return kLargestSideWithoutDevice;
  return pDevice->GetCaps()->iMaxTextureSize;
}

std::uint64_t MOVMovie::PowerOfTwoAtLeast(std::uint64_t iSide) {
  // 720 gives 1024, 1024 stays, and 0 gives 1.
  std::uint64_t iPower = 1;
  while (iPower < iSide) iPower <<= 1;
  return iPower;
}

bool MOVMovie::OnOpenStream() {
  // The size is unknown while the headers are missing. That counts as success without a texture,
  // and GetTexture calls this again once the open completes.
  if (iWidth == 0 || iHeight == 0) return true;
  std::uint64_t const iSideX = PowerOfTwoAtLeast(iWidth);
  std::uint64_t const iSideY = PowerOfTwoAtLeast(iHeight);
  unsigned int const iLargest = GetLargestTextureSide();
  // Tested before narrowing: a side of 40,000 rises to 65,536, which would become 0 as an unsigned
  // short.
  if (iSideX > iLargest || iSideY > iLargest) return false;
  iTextureWidth = static_cast<unsigned short>(iSideX);
  iTextureHeight = static_cast<unsigned short>(iSideY);

  // Lets go of what an earlier open made, so this can run more than once on the same movie.
  if (pTexture) {
    pTexture->Release();
    pTexture = nullptr;
  }
  FreeArray(pPixels);
  iPixelsSize = 0;
  Kernel* pKernel = Kernel::GetInstance();
  ResourceFactory* pFactory = pKernel->GetResourceFactory();
  GFXDevice const* pDevice = pKernel->GetGraphicsDevice();
  if (!pFactory || !pDevice) return false;
  pTexture = static_cast<GFXTexture*>(pFactory->CreateTemporaryResource(kTypeTexture));
  if (!pTexture) return false;
  auto const eFormat = static_cast<GFXTexture::Format>(pDevice->GetCaps()->iPreferred32BitFormat);
  if (!pTexture->CreateFromMemory(eFormat, GFXTexture::kUsageDynamic, iTextureWidth, iTextureHeight, nullptr, 1, false,
                                  0)) {
    pTexture->Release();
    pTexture = nullptr;
    return false;
  }
  // Computed in 64 bits: a 1280 by 720 picture at 4 bytes a texel takes 2048 * 1024 * 4 =
  // 8,388,608 bytes. A size of 0, or one beyond 32 bits, is refused because the allocation counts
  // in unsigned int.
  std::uint64_t const iBytes = std::uint64_t(pTexture->GetTexelSize()) * iSideX * iSideY;
  if (iBytes == 0 || iBytes > 0xFFFFFFFFull || !AllocArray(static_cast<unsigned int>(iBytes), pPixels)) {
    pTexture->Release();
    pTexture = nullptr;
    return false;
  }
  iPixelsSize = static_cast<unsigned int>(iBytes);
  // Read back from the texture rather than taken from the requested format, since the byte order
  // must match what the upload expects.
  iPixelFormat = static_cast<unsigned char>(pTexture->GetFormat());
  Clear();
  // Registration comes last, so the player and the sound device meet a movie whose buffers exist.
  if (MOVPlayer* pPlayer = pKernel->GetMoviePlayer()) pPlayer->RegisterMovie(this);
  if (SNDDevice* pSound = pKernel->GetSoundDevice()) pSound->RegisterMovie(this);
  return true;
}

// Texture -----------------------------------------------------------------------------------------------

bool MOVMovie::UploadFrame() {
  if (!pTexture || !pPixels) return false;
  return pTexture->UpdateData(pPixels, 0, 0, iTextureWidth, iTextureHeight);
}

void MOVMovie::Clear() {
  if (!pPixels || !pTexture) return;
  // The buffer was sized by the texture's own texel size, this by the format table, so the check
  // below keeps the fill inside the buffer. An unsupported format gives 0 bytes and leaves the
  // pixels as they are.
  std::size_t const iBytes = std::size_t(iTextureWidth) * iTextureHeight * PixelBytesOf(iPixelFormat);
  if (iBytes > iPixelsSize) return;
  std::memset(pPixels, 0, iBytes);
  if (HasAlphaByte(iPixelFormat)) {
    // Zeros alone would be transparent in a four-byte format; setting each fourth byte to 255
    // makes the black opaque.
    for (std::size_t i = 3; i < iBytes; i += 4) pPixels[i] = 255;
  }
  UploadFrame();
}

void MOVMovie::EnableTransparentColorKey(GFXColor oColor) {
  // The key is stored before the flag is raised, so a thread that sees the flag newly set also
  // sees the key.
  oColorKey = oColor;
  SetFlag(kFlagColorKey);
}

void MOVMovie::DisableTransparentColorKey() {
  ClearFlag(kFlagColorKey);
  if (!pPixels || !HasAlphaByte(iPixelFormat)) return;
  // Only the pixel buffer changes here; the texture shows it with the next upload.
  for (unsigned int i = 3; i < iPixelsSize; i += 4) pPixels[i] = 255;
}

// Stream dispatch ---------------------------------------------------------------------------------------

bool MOVMovie::BufferAndDecodeAudio() { return iStreamKind == kStreamOgg && OGGStreamBufferAndDecodeAudio(); }

bool MOVMovie::BufferFrame() {
  // The outcome is remembered as well as returned; ReallyStop resets it, as a buffered frame does
  // not outlive its stream.
  bFrameBuffered = iStreamKind == kStreamOgg && OGGStreamBufferFrame();
  return bFrameBuffered;
}

bool MOVMovie::DecodeFrame() { return iStreamKind == kStreamOgg && OGGStreamDecodeFrame(); }

float MOVMovie::GetPlaybackCursorInSeconds() {
  return iStreamKind == kStreamOgg ? OGGStreamGetPlaybackCursorInSeconds() : 0.0f;
}

float MOVMovie::GetPlaybackProgress() { return iStreamKind == kStreamOgg ? OGGStreamGetPlaybackProgress() : 0.0f; }

float MOVMovie::GetBufferringProgress() { return iStreamKind == kStreamOgg ? OGGStreamGetBufferProgress() : 0.0f; }

// Sound -------------------------------------------------------------------------------------------------

bool MOVMovie::IsDecodedAudioBufferReady() const { return iStreamKind == kStreamOgg && OGGIsDecodedAudioBufferReady(); }

void MOVMovie::ClearDecodedAudioBuffer() {
  if (iStreamKind == kStreamOgg) OGGClearDecodedAudioBuffer();
}

unsigned int MOVMovie::GetAudioChannelCount() const {
  // The Ogg side counts in int, hence the cast; without a stream the answer is 0 and the Ogg state
  // is not touched.
  return iStreamKind == kStreamOgg ? static_cast<unsigned int>(OGGGetAudioChannelCount()) : 0;
}

unsigned int MOVMovie::GetAudioFrequency() const {
  return iStreamKind == kStreamOgg ? static_cast<unsigned int>(OGGGetAudioFrequency()) : 0;
}

int MOVMovie::GetAudioMinimalBitRate() const { return iStreamKind == kStreamOgg ? OGGGetAudioMinimalBitRate() : 0; }

int MOVMovie::GetAudioNominalBitRate() const { return iStreamKind == kStreamOgg ? OGGGetAudioNominalBitRate() : 0; }

int MOVMovie::GetAudioMaximalBitRate() const { return iStreamKind == kStreamOgg ? OGGGetAudioMaximalBitRate() : 0; }

}  // namespace Veldra::EngineCore
