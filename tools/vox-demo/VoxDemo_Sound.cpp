// Sound in the demo:
//   sound NAME SECONDS HZ                       a sound file: beeps of the pitch, two a second, as Ogg
//                                               Vorbis (the engine reads sounds and musics but has no
//                                               encoder; libvorbisenc makes them)
//   soundbank NAME SOUND...                     a sound bank of the sounds, under IDs 0, 1...
//   music NAME SECONDS HZ...                    a music of the notes in turn, as Ogg Vorbis, appended
//                                               to the scene's playlist
//   speaker TAG MESH MATERIAL BANK AIMODEL X Y Z
//                                               a shape with a sound controller on the bank, heard from
//                                               where it stands, and the AI model whose script plays
// The bank and the scene (its playlist) go through the engine's savers; the sound and music files are
// what the engine loads as they are. Nothing here needs a sound device: the bank and the playlist keep
// names.

#include "VoxDemo.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Sound/SoundController.h"
#include "LowLevel/Resource/ResourceFactory.h"
#include "LowLevel/Sound/SNDMusic.h"
#include "LowLevel/Sound/SNDSound.h"
#include "LowLevel/Sound/SoundBank.h"
#include "Support/VorbisEncoder.h"

namespace VoxDemo {
namespace {

constexpr int kRate = 22050;

// Mono notes of equal length, one after the other, each rising in 10 ms and dying away, so that
// notes do not click.
std::vector<short> Notes(std::vector<float> const& aPitches, float fSeconds) {
  std::size_t const iFrames = std::size_t(fSeconds * kRate);
  std::size_t const iNote = iFrames / aPitches.size();
  std::vector<short> aSamples(iFrames, 0);
  for (std::size_t i = 0; i < iNote * aPitches.size(); ++i) {
    double const t = double(i % iNote) / kRate;
    double const fLevel = std::fmin(1.0, t / 0.01) * std::exp(-3.0 * t * kRate / double(iNote));
    double const fWave = std::sin(2.0 * 3.14159265358979 * aPitches[i / iNote] * t);
    aSamples[i] = short(std::lround(12000.0 * fLevel * fWave));
  }
  return aSamples;
}

bool WriteOgg(Build& oBuild, Line const& oLine, char const* pFolder, char const* pExtension, std::vector<short> const& aSamples) {
  std::string const sOgg = Veldra::Testing::EncodeVorbis(aSamples, 1, kRate);
  fs::path const oPath = oBuild.oOut / pFolder / (oLine[1] + pExtension);
  std::ofstream oFile(oPath, std::ios::binary);
  return (!sOgg.empty() && oFile.write(sOgg.data(), std::streamsize(sOgg.size()))) ||
         oBuild.Bad(oLine, ("cannot write " + oPath.string()).c_str());
}

bool SoundLine(Build& oBuild, Line const& oLine) {
  float a[2];
  if (oLine.Size() != 4 || !Numbers(oLine, 2, 2, a) || a[0] < 0.1f || a[0] > 10.0f || a[1] < 20.0f || a[1] > 8000.0f) {
    return oBuild.Bad(oLine, "sound NAME SECONDS HZ (0.1 to 10 s, 20 to 8000 Hz)");
  }
  std::vector<float> const aBeeps(std::size_t(std::ceil(a[0] * 2.0f)), a[1]);
  return oBuild.Folder("Resources/Sounds") && WriteOgg(oBuild, oLine, "Resources/Sounds", ".snd", Notes(aBeeps, a[0]));
}

bool SoundBankLine(Build& oBuild, Line const& oLine) {
  if (oLine.Size() < 3) return oBuild.Bad(oLine, "soundbank NAME SOUND...");
  if (!oBuild.Folder("Resources/SoundBanks")) return false;
  auto* pBank = static_cast<SoundBank*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeSoundBank, oLine[1].c_str()));
  if (!pBank) return oBuild.Bad(oLine, "the sound bank is refused");
  bool bDone = true;
  for (std::size_t i = 2; i < oLine.Size() && bDone; ++i) {
    // Named, not loaded: the bank stores the name.
    auto* pSound = static_cast<SNDSound*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeSound, oLine[i].c_str()));
    bDone = pSound && pBank->SetSound(unsigned(i - 2), pSound);
    if (pSound) pSound->Release();
  }
  bDone = bDone && pBank->Save();
  pBank->Release();
  return bDone || oBuild.Bad(oLine, "the sound bank is not written");
}

bool MusicLine(Build& oBuild, Line const& oLine) {
  std::vector<float> aPitches(oLine.Size() > 3 ? oLine.Size() - 3 : 0);
  float fSeconds = 0.0f;
  bool const bRead = oLine.Size() >= 4 && Numbers(oLine, 2, 1, &fSeconds) && Numbers(oLine, 3, aPitches.size(), aPitches.data()) &&
                     fSeconds >= 0.5f && fSeconds <= 60.0f &&
                     std::all_of(aPitches.begin(), aPitches.end(), [](float f) { return f >= 20.0f && f <= 8000.0f; });
  if (!bRead) return oBuild.Bad(oLine, "music NAME SECONDS HZ... (0.5 to 60 s, 20 to 8000 Hz)");
  if (!oBuild.Folder("Resources/Musics") || !WriteOgg(oBuild, oLine, "Resources/Musics", ".mus", Notes(aPitches, fSeconds))) {
    return false;
  }
  auto* pMusic = static_cast<SNDMusic*>(oBuild.pFactory->CreatePersistantResource(Resource::kTypeMusic, oLine[1].c_str()));
  if (!pMusic) return oBuild.Bad(oLine, "the music is refused");
  oBuild.pScene->GetSoundManager()->AddReferencedMusic(pMusic);
  pMusic->Release();
  return true;
}

bool SpeakerLine(Build& oBuild, Line const& oLine) {
  float a[3];
  if (oLine.Size() != 9 || !oBuild.oAIModels.count(oLine[5]) || !Numbers(oLine, 6, 3, a)) {
    return oBuild.Bad(oLine, "speaker TAG MESH MATERIAL BANK AIMODEL X Y Z");
  }
  Object* pObject = oBuild.MakeShape(oLine, oLine[2], oLine[3], Vector3(a[0], a[1], a[2]));
  if (!pObject) return false;
  auto* pBank = static_cast<SoundBank*>(oBuild.pFactory->GetResource(Resource::kTypeSoundBank, oLine[4].c_str()));
  bool bDone = pBank && pObject->CreateSoundController() && pObject->CreateAIController() &&
               pObject->GetAIController()->AddAIInstance(oBuild.oAIModels[oLine[5]]);
  if (bDone) {
    // Heard from where it stands: full within 2 units, fading with the inverse of the distance past them.
    SoundController* pSounds = pObject->GetSoundController();
    pSounds->SetSoundBank(pBank);
    pSounds->EnableDistanceAttenuation(true);
    pSounds->SetAttenuationReferenceDistance(2.0f);
    pSounds->SetAttenuationRolloffFactor(1.0f);
  }
  if (pBank) pBank->Release();
  bDone = oBuild.Add(pObject, oLine[1]) && bDone;
  return bDone || oBuild.Bad(oLine, "the speaker is not placed (no such sound bank?)");
}

LineKinds::Registration const oKinds({
    {"sound", Phase::kResources, &SoundLine},
    {"soundbank", Phase::kResources, &SoundBankLine},
    {"music", Phase::kScene, &MusicLine},
    {"speaker", Phase::kScene, &SpeakerLine},
});

}  // namespace
}  // namespace VoxDemo
