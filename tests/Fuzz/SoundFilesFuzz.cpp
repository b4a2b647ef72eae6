// Fuzz target of the sound files and streams: the first byte picks the reader (its value modulo 3):
// 0 a sound bank file, loaded through the kernel's factory (its names find the sounds "a" to "d"
// registered up front), saved, loaded again and saved to the same bytes; 1 a sound controller's record
// section, read at the object record version of the second byte, saved and read back the same; 2 ADPCM
// voice data from another player, decoded by a stream in passes whose clock steps come from the
// input's first bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SNDStream.h"
#include "LowLevel/Sound/SoundBank.h"

using namespace Veldra::EngineCore;

namespace {

ResourceFactory* gFactory = nullptr;

void Quiet(int, char const*) {}

void FuzzBank(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput("Resources/SoundBanks/Fuzz.snb", data, size);
  Resource* pBank = gFactory->GetResource(Resource::kTypeSoundBank, String("Fuzz"));
  if (!pBank) return;
  if (!pBank->Save()) std::abort();
  std::string const sSaved = Veldra::Fuzzing::ReadFile("Resources/SoundBanks/Fuzz.snb");
  if (!pBank->Reload() || !pBank->Save() || Veldra::Fuzzing::ReadFile("Resources/SoundBanks/Fuzz.snb") != sSaved) {
    std::abort();
  }
  pBank->Release();
}

void FuzzControllerRecord(std::uint8_t const* data, std::size_t size) {
  if (size < 1) return;
  unsigned char const iVersion = data[0];
  File oFile;
  // The record as an object record holds it: its section's size, then its bytes.
  unsigned int const iSection = static_cast<unsigned int>(size - 1);
  oFile.GetStream().AddData(4, &iSection);
  if (iSection) oFile.GetStream().AddData(iSection, data + 1);
  oFile.Goto(0);
  SoundController oController;
  if (!oController.Load(oFile, iVersion)) std::abort();
  if (oFile.GetOffset() > oFile.GetLength()) std::abort();
  File oSaved;
  oController.Save(oSaved);
  oSaved.Goto(0);
  SoundController oAgain;
  if (!oAgain.Load(oSaved, 42) || oAgain.GetSoundBank() != oController.GetSoundBank()) std::abort();
  File oResaved;
  oAgain.Save(oResaved);
  if (oResaved.GetLength() != oSaved.GetLength() ||
      std::memcmp(oResaved.GetStream().GetDataAt(0), oSaved.GetStream().GetDataAt(0), oSaved.GetLength()) != 0) {
    std::abort();
  }
}

void FuzzADPCM(std::uint8_t const* data, std::size_t size) {
  if (size < 4) return;
  SNDStream oStream;
  oStream.SetAudioChannelCount(1);
  oStream.SetAudioFrequency(static_cast<unsigned short>(1 + (data[0] | (data[1] << 8)) % 65535));  // 1 to 65535 Hz
  oStream.SetTask(SNDStream::kTaskDecode);
  if (!oStream.OpenStreamForDecode(nullptr, true)) std::abort();
  unsigned int const iSize = static_cast<unsigned int>(size - 4);
  if (iSize) oStream.AppendInput(data + 4, iSize);
  oStream.BufferAndDecodeAudio();
  for (int i = 0; i < 8; ++i) {
    oStream.AdvanceClock(static_cast<float>(data[2 + (i & 1)] + 1) / 64.0f);
    oStream.BufferAndDecodeAudio();
    if (oStream.GetConsumedInput() > iSize) std::abort();
    if (i == 3) oStream.ClearOutputAudioBuffer(data[2] * 16u);
  }
  oStream.ClearInputAudioBuffer();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetMessageCallback(&Quiet);
  Log::SetWarningCallback(&Quiet);
  Kernel* pKernel = Veldra::Fuzzing::StartEditorKernel();
  gFactory = pKernel->GetResourceFactory();
  // Sounds the banks can name, registered once for the whole run and let go at its end.
  struct Sounds {
    ~Sounds() {
      for (Resource* p : aSounds) {
        if (p) p->Release();
      }
    }
    Resource* aSounds[4] = {};
  };
  static Sounds oSounds;
  char const* const aNames[4] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) oSounds.aSounds[i] = gFactory->CreatePersistantResource(Resource::kTypeSound, String(aNames[i]));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0:
      FuzzBank(data + 1, size - 1);
      break;
    case 1:
      FuzzControllerRecord(data + 1, size - 1);
      break;
    default:
      FuzzADPCM(data + 1, size - 1);
      break;
  }
  return 0;
}
