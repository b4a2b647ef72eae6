/*
 * Ties one sample of the sound device to the life of a resource object. Load picks between two
 * routes, decoding Ogg data here or handing the file's bytes over as they are, and both end in
 * SampleLoad, which is given iSample to fill. FreeSample gives the handle back, and the destructor
 * and Reload both go through it. The device is asked for through the kernel at each use, so a
 * missing kernel counts as no device.
 */
#include "LowLevel/Sound/SNDSound.h"

#include <cstdint>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Buffer.h"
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

}  // namespace

void SNDSound::RegisterResourceKind(ResourceFactory& oFactory) {
  oFactory.RegisterResourceCreator(kTypeSound, [](Resource*& pResource) {
    SNDSound* pSound = nullptr;
    bool const bCreated = Create(pSound);
    pResource = pSound;
    return bCreated;
  });
}

unsigned int SNDSound::ComputeDecodeCapacity(unsigned int iClaimedBytes) {
  // In 32 bits an unknown length (0xFFFFFFFF) plus 128 wrapped to 127 bytes.
  std::uint64_t const iCapacity = std::uint64_t(iClaimedBytes) + 128;
  // A claim of 1000 gives 1128; 0xFFFFFFFF gives 4294967423, which is cut to 67108864.
  return iCapacity < kMaxDecodedBytes ? static_cast<unsigned int>(iCapacity) : kMaxDecodedBytes;
}

bool SNDSound::Create(SNDSound*& pSound) {
  if (NewObject(pSound)) return true;
  Log::Error(kLogCategoryNone, "Not enougth memory to allocate sound");
  return false;
}

SNDSound::~SNDSound() { FreeSample(); }

void SNDSound::Release() {
  if (DropReference()) {
    SNDSound* pSelf = this;
    DeleteObject(pSelf);
  }
}

void SNDSound::FreeSample() {
  SNDDevice* pDevice = GetDevice();
  if (iSample && pDevice && pDevice->IsInitialized() && !pDevice->IsSuspended()) pDevice->SampleFree(iSample);
  // Cleared even when the device could not take the sample back, so a later call finds nothing to
  // free.
  iSample = 0;
}

bool SNDSound::Load() {
  SNDDevice* pDevice = GetDevice();
  if (!pDevice || !pDevice->IsInitialized()) return false;
  File oFile;
  if (!OpenForLoad(oFile, true, nullptr)) return false;
  Buffer const& oImage = oFile.GetStream();
  unsigned int const iSize = oImage.GetDataSize();
  void const* pData = oImage.GetDataAt(0);
  if (iSize > kBigFileBytes) {
    Log::WarningF(kLogCategoryLoadSave, "Loading a big sound file : '%s' (%d bytes)", GetName().GetBuffer(),
                  static_cast<int>(iSize));
  }
  bool bMade = false;
  unsigned int iChannels = 0, iRate = 0, iPCMBytes = 0;
  float fFileLength = 0.0f;
  // The else branch serves a device that takes Ogg files as they are, and also a file whose Ogg
  // header cannot be read.
  if (!pDevice->GetCaps().bOggFilesAsIs &&
      SNDDevice::ReadHeaderInfosOGG(pData, iSize, iChannels, iRate, fFileLength, iPCMBytes)) {
    if (iPCMBytes != 0) {
      // The decoder is told the same capacity the buffer has.
      unsigned int const iCapacity = ComputeDecodeCapacity(iPCMBytes);
      Buffer oPCM;
      unsigned int iDecoded = 0;
      bool bOverflow = false;
      if (oPCM.Reserve(iCapacity) &&
          SNDDevice::DecompressOGG(pData, iSize, iCapacity, oPCM.GetDataAt(0), iDecoded,
                                   bOverflow)) {
        bMade = pDevice->SampleLoad(iSample, oPCM.GetDataAt(0), iDecoded, true, iChannels, iRate);
        if (bMade) fLength = fFileLength;
      }
    }
  } else {
    bMade = pDevice->SampleLoad(iSample, pData, iSize, false, 0, 0);
    if (bMade) {
      fLength = pDevice->SampleGetLength(iSample);
      // When a device that takes Ogg as it is reports a length of 0, the length from the file's
      // header stands in.
      if (fLength == 0.0f && pDevice->GetCaps().bOggFilesAsIs &&
          SNDDevice::ReadHeaderInfosOGG(pData, iSize, iChannels, iRate, fFileLength, iPCMBytes)) {
        fLength = fFileLength;
      }
    }
  }
  oFile.Close();
  SetModified(false);
  return bMade;
}

bool SNDSound::Reload() {
  // The old handle is dropped before the file is opened, so a failed Load does not bring it back.
  FreeSample();
  return Load();
}

}  // namespace Veldra::EngineCore
