// Fuzz target of the effect files: the first byte picks the reader (by its value modulo 3: 0 a
// particle system file, Resources/Particles/Fuzz.par; 1 a trail file, Resources/Trails/Fuzz.tra; 2
// emitter and trail records read from memory in turn, as an object's effects read them). What loads is
// saved, loaded again and saved to the same bytes; a record that reads is saved and must read back
// to its last byte. A started kernel in editor mode offers the system and trail the seeds name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"
#include "LowLevel/Graphics/GFXPolygonTrailInstance.h"
#include "LowLevel/Resource/ResourceFactory.h"

using namespace Veldra::EngineCore;

namespace {

void CheckFile(Resource::Type eType, char const* pFile, std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput(pFile, data, size);
  Resource* pResource = Kernel::GetInstance()->GetResourceFactory()->GetResource(eType, String("Fuzz"));
  if (!pResource) return;
  if (!pResource->Save()) std::abort();
  std::string const sSaved = Veldra::Fuzzing::ReadFile(pFile);
  if (!pResource->Reload() || !pResource->Save() || Veldra::Fuzzing::ReadFile(pFile) != sSaved) std::abort();
  pResource->Release();
}

template <typename T>
void CheckRecordRoundTrip(T& oInstance) {
  File oSaved;
  if (!oInstance.Save(oSaved)) std::abort();
  oSaved.Goto(0);
  T oAgain;
  if (!oAgain.Load(oSaved) || oSaved.HasReadPastEnd() || oSaved.GetOffset() != oSaved.GetLength()) std::abort();
}

void CheckRecords(std::uint8_t const* data, std::size_t size) {
  File oFile;
  if (size && !oFile.GetStream().AddData(static_cast<unsigned int>(size), data)) std::abort();
  // Each record takes four bytes at least: a bounded number of reads.
  for (unsigned int i = 0; i < 64 && oFile.GetBytesLeft() > 0 && !oFile.HasReadPastEnd(); ++i) {
    if (i % 2 == 0) {
      GFXParticleSystemInstance oEmitter;
      if (oEmitter.Load(oFile)) CheckRecordRoundTrip(oEmitter);
    } else {
      GFXPolygonTrailInstance oTrail;
      if (oTrail.Load(oFile)) CheckRecordRoundTrip(oTrail);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kernel* pKernel = Veldra::Fuzzing::StartEditorKernel();
  // Kept for the whole run, released before the kernel goes: what the seeds' records name.
  struct Named {
    explicit Named(ResourceFactory& oFactory)
        : pSystem(oFactory.CreatePersistantResource(Resource::kTypeParticleSystem, String("Sparks"))),
          pTrail(oFactory.CreatePersistantResource(Resource::kTypeTrail, String("Ribbon"))) {}
    ~Named() {
      if (pTrail) pTrail->Release();
      if (pSystem) pSystem->Release();
    }
    Resource* pSystem;
    Resource* pTrail;
  };
  static Named const oNamed(*pKernel->GetResourceFactory());
  if (!oNamed.pSystem || !oNamed.pTrail) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0: CheckFile(Resource::kTypeParticleSystem, "Resources/Particles/Fuzz.par", data + 1, size - 1); break;
    case 1: CheckFile(Resource::kTypeTrail, "Resources/Trails/Fuzz.tra", data + 1, size - 1); break;
    default: CheckRecords(data + 1, size - 1); break;
  }
  return 0;
}
