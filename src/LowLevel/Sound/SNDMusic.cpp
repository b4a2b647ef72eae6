/*
 * Loads an Ogg Vorbis file whole into memory and opens it as a stream on the sound device, keeping
 * the handle and length it gets back. The device decodes from that same memory, so the stream must
 * be closed before the image is replaced or freed, which the destructor and Reload both do.
 */
#include "LowLevel/Sound/SNDMusic.h"

#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDDevice.h"

namespace Veldra::EngineCore {

namespace {

SNDDevice* GetDevice() {
  Kernel* pKernel = Kernel::GetInstance();
  return pKernel ? pKernel->GetSoundDevice() : nullptr;
}

bool IsAwakeOpenAL(SNDDevice const* pDevice) {
  return pDevice && pDevice->IsInitialized() && !pDevice->IsSuspended() &&
         pDevice->GetDriver() == SNDDevice::kDriverOpenAL;
}

}  // namespace

void SNDMusic::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeMusic, [](Resource*& pResource) {
    SNDMusic* pMusic = nullptr;
    bool const bCreated = Create(pMusic);
    pResource = pMusic;
    return bCreated;
  });
}

bool SNDMusic::Create(SNDMusic*& pMusic) {
  if (NewObject(pMusic)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate music");
  return false;
}

SNDMusic::~SNDMusic() {
  CloseStream();
  oImage.Empty();
}

void SNDMusic::Release() {
  if (DropReference()) {
    SNDMusic* pSelf = this;
    DeleteObject(pSelf);
  }
}

void SNDMusic::CloseStream() {
  SNDDevice* pDevice = GetDevice();
  // Closed even on a suspended device: its slot decodes from the image this music is about to free.
  if (iStream && pDevice && pDevice->IsInitialized()) pDevice->StreamClose(iStream);
  // Cleared even when there was no device to ask, so a second call does nothing.
  iStream = 0;
}

bool SNDMusic::Load() {
  SNDDevice* pDevice = GetDevice();
  if (!pDevice || !pDevice->IsInitialized()) return false;
  File oFile;
  if (!OpenForLoad(oFile, true, nullptr)) return false;
  // Stored in the member before the stream opens, since the decoder keeps reading from this memory
  // after Load returns.
  oImage = oFile.GetStream();
  oFile.Close();
  bool bOpened = false;
  // On a suspended device or another driver the image is still read, but no stream opens and the
  // answer is false.
  if (IsAwakeOpenAL(pDevice) && oImage.GetDataSize() != 0) {
    bOpened = pDevice->StreamOpen(iStream, oImage.GetDataAt(0), oImage.GetDataSize());
    if (bOpened) fLength = pDevice->StreamGetLength(iStream);
  }
  SetModified(false);
  return bOpened;
}

bool SNDMusic::Reload() {
  CloseStream();
  return Load();
}

float SNDMusic::GetCursor() const {
  SNDDevice* pDevice = GetDevice();
  return iStream && IsAwakeOpenAL(pDevice) ? pDevice->StreamGetCursor(iStream) : 0.0f;
}

}  // namespace Veldra::EngineCore
