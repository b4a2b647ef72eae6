// In-memory samples of the OpenAL back end: one OpenAL buffer each, made from raw PCM, from a "VAGp"
// file decoded here, or from a file image that freealut's loader reads (WAV or AU, once checked).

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

unsigned int ReadU32LE(unsigned char const* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (unsigned(p[3]) << 24); }
unsigned int ReadU32BE(unsigned char const* p) { return (unsigned(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// freealut's file-image loader cannot be trusted with bytes from outside: it reads past the end of
// an image whenever the image ends before the loader is done (a WAV without a data chunk, a header
// cut short), and allocates whatever a file's lengths claim (a RIFF chunk it skips or reads, an AU
// header's offset and length) before finding out the image is shorter. So it is handed only images
// whose every read lies within: a WAV whose chunks, up to and with its data chunk, fit the image, or
// an AU file whose header, data offset and data length do (an AU file of unknown length, whose length
// the loader works out wrongly, gets the length it holds written into a copy: bUnknownLength). Anything
// else is refused here with the code the loader would have given: ALUT_ERROR_UNSUPPORTED_FILE_TYPE for
// another kind of file, ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA for a cut or lying one. AL_NO_ERROR: the
// loader may read it.
constexpr unsigned int kAUHeaderSize = 24;
constexpr unsigned int kAUUnknownLength = 0xFFFFFFFFu;

int CheckLoaderImage(unsigned char const* pData, unsigned int iSize, bool& bUnknownLength) {
  bUnknownLength = false;
  if (StartsWith(pData, iSize, "RIFF", 4)) {
    if (iSize < 12) return ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA;
    if (std::memcmp(pData + 8, "WAVE", 4) != 0) return ALUT_ERROR_UNSUPPORTED_FILE_TYPE;
    for (unsigned int iChunk = 12; iChunk <= iSize && iSize - iChunk >= 8;) {
      unsigned int const iLength = ReadU32LE(pData + iChunk + 4);
      if (iLength > iSize - iChunk - 8) break;
      if (std::memcmp(pData + iChunk, "data", 4) == 0) return AL_NO_ERROR;  // the loader stops here
      iChunk += 8 + iLength + (iLength & 1);
    }
    return ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA;
  }
  if (StartsWith(pData, iSize, ".snd", 4)) {
    if (iSize < kAUHeaderSize) return ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA;
    unsigned int const iOffset = ReadU32BE(pData + 4);
    unsigned int const iLength = ReadU32BE(pData + 8);
    if (iOffset < kAUHeaderSize || iOffset >= iSize) return ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA;
    bUnknownLength = iLength == kAUUnknownLength;
    if (!bUnknownLength && iLength > iSize - iOffset) return ALUT_ERROR_CORRUPT_OR_TRUNCATED_DATA;
    return AL_NO_ERROR;
  }
  return ALUT_ERROR_UNSUPPORTED_FILE_TYPE;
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
    bool bUnknownLength = false;
    iError = CheckLoaderImage(static_cast<unsigned char const*>(pData), iSize, bUnknownLength);
    Buffer oCopy;
    void const* pImage = pData;
    if (iError == AL_NO_ERROR && bUnknownLength) {
      unsigned char const* pBytes = static_cast<unsigned char const*>(pData);
      unsigned int const iLength = iSize - ReadU32BE(pBytes + 4);
      unsigned char const aLength[4] = {static_cast<unsigned char>(iLength >> 24), static_cast<unsigned char>(iLength >> 16),
                                        static_cast<unsigned char>(iLength >> 8), static_cast<unsigned char>(iLength)};
      if (oCopy.AddData(iSize, pData) && oCopy.WriteDataAt(4, aLength, 8)) {
        pImage = oCopy.GetDataAt(0);
      } else {
        iError = ALUT_ERROR_OUT_OF_MEMORY;
      }
    }
    if (iError == AL_NO_ERROR) {
      iHandle = alutCreateBufferFromFileImage(pImage, static_cast<ALsizei>(iSize));
      if (iHandle == AL_NONE) iError = alutGetError();
    }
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
