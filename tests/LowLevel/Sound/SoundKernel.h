#pragma once
// A started kernel whose sound device plays on OpenAL Soft's null (or wave-file) output, with a work
// folder for resource files: for tests of sounds, musics, banks and controllers. Made inside a child
// process (InChildProcess), since OpenAL reads its output choice once per process.

#include <AL/al.h>

#include <fstream>
#include <string>
#include <vector>

#include "Kernel/Kernel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Sound/SNDDevice.h"
#include "Support/SoundOutput.h"
#include "Support/TempFolder.h"

namespace Veldra::EngineCore::SoundTesting {

inline std::vector<std::string> gWarnings;
inline void RecordWarning(int iCategory, char const* pText) {
  gWarnings.push_back(std::to_string(iCategory) + ":" + pText);
}

inline std::string U32(unsigned int v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// A RIFF WAVE image of 16-bit mono PCM.
inline std::string WavImage(std::vector<short> const& aSamples, unsigned int iRate) {
  auto U16 = [](unsigned int v) { return std::string{char(v), char(v >> 8)}; };
  std::string sData(reinterpret_cast<char const*>(aSamples.data()), aSamples.size() * 2);
  return "RIFF" + U32(static_cast<unsigned int>(36 + sData.size())) + "WAVE" + "fmt " + U32(16) + U16(1) + U16(1) +
         U32(iRate) + U32(iRate * 2) + U16(2) + U16(16) + "data" + U32(static_cast<unsigned int>(sData.size())) + sData;
}

class SoundKernel {
public:
  // The output configuration is OpenAL Soft's (Support/SoundOutput.h).
  explicit SoundKernel(std::string const& sOutput = Testing::NullOutputConfig()) {
    Testing::UseSoundOutput(sOutput);
    gWarnings.clear();
    Log::SetWarningCallback(&RecordWarning);
    bStarted = oKernel.Init(Kernel::kModePlayer) && oKernel.GetSoundDevice() && oKernel.GetSoundDevice()->Init();
    oKernel.SetWorkPath((oTemp.Path("work") + "/").c_str());
    for (char const* p : {"Sounds", "Musics", "SoundBanks"}) oTemp.MakeFolder(std::string("work/Resources/") + p);
  }
  ~SoundKernel() {
    oKernel.Shutdown();
    Log::SetWarningCallback(nullptr);
  }

  SNDDevice& Device() { return *oKernel.GetSoundDevice(); }
  ResourceFactory& Factory() { return *oKernel.GetResourceFactory(); }
  // Writes the file of a resource under the work folder ("Sounds/Name.snd" and so on).
  void WriteResource(std::string const& sPath, std::string const& sBytes) {
    std::ofstream(oTemp.Path("work/Resources/" + sPath), std::ios::binary) << sBytes;
  }
  std::string ReadResource(std::string const& sPath) {
    std::ifstream in(oTemp.Path("work/Resources/" + sPath), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  Kernel& oKernel = *Kernel::GetInstance();
  Testing::TempFolder oTemp;
  bool bStarted = false;
};

}  // namespace Veldra::EngineCore::SoundTesting
