// In-memory samples of the OpenAL back end: one OpenAL buffer each, made from raw PCM, from a "VAGp"
// file decoded here, or from a file image that freealut's loader reads (WAV, AU, raw).

#include <cstring>

#include <AL/alut.h>

#include "LowLevel/Core/Buffer.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Sound/SNDDevice_OpenAL.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kVAGFrequency = 44100;
// A VAG block of 16 bytes decodes to 56: eight times the file is always room enough.
constexpr unsigned int kVAGExpansion = 8;

bool StartsWith(void const* pData, unsigned int iSize, char const* pTag, unsigned int iTagSize) {
  return iSize >= iTagSize && std::memcmp(pData, pTag, iTagSize) == 0;
}

}  // namespace

bool SNDDevice::OpenAL_SampleLoad(unsigned int& iHandle, void const* pData, unsigned int iSize, bool bRaw,
                                  unsigned int iChannelCount, unsigned int iFrequency) {
  iHandle = 0;
  if (!pData || iSize == 0) return false;
  // OpenAL and freealut take sizes as signed ints.
  if (iSize > 0x7FFFFFFFu) {
    LogDriverError(AL_INVALID_VALUE);
    return false;
  }
  alGetError();
  int iError = AL_NO_ERROR;
  if (bRaw) {
    ALuint iBuffer = 0;
    alGenBuffers(1, &iBuffer);
    alBufferData(iBuffer, iChannelCount == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pData, static_cast<ALsizei>(iSize),
                 static_cast<ALsizei>(iFrequency));
    iError = alGetError();
    if (iError == AL_NO_ERROR) {
      iHandle = iBuffer;
    } else if (alIsBuffer(iBuffer)) {
      alDeleteBuffers(1, &iBuffer);
    }
  } else if (StartsWith(pData, iSize, "VAGp", 4)) {
    Buffer oPCM;
    unsigned int iDecoded = 0;
    bool bUnused = false;
    if (iSize <= 0xFFFFFFFFu / kVAGExpansion && oPCM.Reserve(iSize * kVAGExpansion) &&
        DecompressVAG(pData, iSize, iSize * kVAGExpansion, oPCM.GetDataAt(0), iDecoded, bUnused)) {
      ALuint iBuffer = 0;
      alGenBuffers(1, &iBuffer);
      alBufferData(iBuffer, AL_FORMAT_MONO16, oPCM.GetDataAt(0), static_cast<ALsizei>(iDecoded), kVAGFrequency);
      iError = alGetError();
      if (iError == AL_NO_ERROR) {
        iHandle = iBuffer;
      } else if (alIsBuffer(iBuffer)) {
        alDeleteBuffers(1, &iBuffer);
      }
    } else {
      iError = AL_OUT_OF_MEMORY;
    }
  } else {
    iHandle = alutCreateBufferFromFileImage(pData, static_cast<ALsizei>(iSize));
    if (iHandle == AL_NONE) iError = alutGetError();
  }
  if (iHandle != 0) return true;

  if (StartsWith(pData, iSize, "\xFF\xFB", 2)) {
    Log::Warning(kLogCategorySound, "MP3 files not supported anymore. Use OGG Vorbis instead.");
  }
  LogDriverError(iError);
  return false;
}

bool SNDDevice::OpenAL_SampleFree(unsigned int iHandle) {
  for (unsigned int i = 0; i < gSNDOpenAL.iSourceCount; ++i) {
    ALuint iSource = gSNDOpenAL.aSources[i];
    ALint iBuffer = 0;
    alGetSourcei(iSource, AL_BUFFER, &iBuffer);
    if (iHandle != 0 && static_cast<unsigned int>(iBuffer) == iHandle) {
      alSourceStop(iSource);
      alSourcei(iSource, AL_BUFFER, 0);
    }
  }
  alDeleteBuffers(1, &iHandle);
  return true;
}

float SNDDevice::OpenAL_SampleGetLength(unsigned int iHandle) {
  if (iHandle == 0 || !alIsBuffer(iHandle)) return 0.0f;
  ALint iSize = 0, iBits = 0, iChannels = 0, iFrequency = 0;
  alGetBufferi(iHandle, AL_SIZE, &iSize);
  alGetBufferi(iHandle, AL_BITS, &iBits);
  alGetBufferi(iHandle, AL_CHANNELS, &iChannels);
  alGetBufferi(iHandle, AL_FREQUENCY, &iFrequency);
  if (iSize <= 0 || iBits / 8 <= 0 || iChannels <= 0 || iFrequency <= 0) return 0.0f;
  return static_cast<float>(iSize) / static_cast<float>(iBits / 8) / static_cast<float>(iChannels) /
         static_cast<float>(iFrequency);
}

void SNDDevice::LogDriverError(int iCode) {
  struct Entry {
    int iCode;
    char const* pText;
  };
  // freealut's codes (from alutGetError once its file-image loader failed), then OpenAL's.
  static Entry const kErrors[] = {
      {512, "ALUT ran out of memory."},
      {515, "ALUT has not been initialised."},
      {516, "There is no current AL context."},
      {517, "There was already an AL error on entry to alutCreateBufferFromFileImage."},
      {518, "There was already an ALC error on entry to alutCreateBufferFromFileImage."},
      {524, "There was an error generating an AL buffer."},
      {525, "There was an error passing buffer data to AL."},
      {527, "Unsupported file type."},
      {528, "Unsupported mode within an otherwise usable file type."},
      {529, "The sound data was corrupt or truncated."},
      {AL_INVALID_NAME, "AL_INVALID_NAME"},
      {AL_INVALID_ENUM, "AL_INVALID_ENUM"},
      {AL_INVALID_VALUE, "AL_INVALID_VALUE"},
      {AL_INVALID_OPERATION, "AL_INVALID_OPERATION"},
      {AL_OUT_OF_MEMORY, "AL_OUT_OF_MEMORY"},
  };
  for (Entry const& oEntry : kErrors) {
    if (oEntry.iCode == iCode) {
      Log::WarningF(kLogCategoryDebug, "SND Driver Error : %s", oEntry.pText);
      return;
    }
  }
  Log::WarningF(kLogCategoryDebug, "SND Driver Error : %d", iCode);
}

}  // namespace Veldra::EngineCore
