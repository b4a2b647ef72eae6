// Fuzz target of the object record and the object model file: the first byte picks the reader (even:
// an object record read from memory by a new object; odd: a model file, Models/Fuzz.mdo, asked of the
// model factory). A record that loads is saved, and what it saved must load again to its last byte; a
// model that loads is saved to its file and must load again from it. A started kernel in editor mode
// (a player would keep the first input's bytes in its pre-load cache) makes the objects and models,
// and offers the mesh, material, render map, particle system and trail that the seeds name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzKernel.h"
#include "FuzzSupport.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "HighLevel/Object/ObjectSensorAttributes.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/String.h"
#include "ObjectRecordResources.h"

using namespace Veldra::EngineCore;

namespace {

void CheckRecord(std::uint8_t const* data, std::size_t size) {
  File oFile;
  if (size && !oFile.GetStream().AddData(static_cast<unsigned int>(size), data)) std::abort();
  ObjectFactory* pFactory = Kernel::GetInstance()->GetObjectFactory();
  Object* pObject = pFactory->CreateObject(0u, 0);
  if (!pObject) std::abort();
  if (pObject->Load(oFile)) {
    // Sensors come back active whatever the record says; their scene box is computed from any values.
    if (ObjectSensorAttributes* pSensors = pObject->GetSensorAttributes()) {
      for (unsigned int i = 0; i < pSensors->GetSensorCount(); ++i) {
        if (!pSensors->IsSensorActiveAt(i)) std::abort();
      }
      pObject->Update(true);
    }
    File oSaved;
    if (!pObject->Save(oSaved)) std::abort();
    oSaved.Goto(0);
    Object* pAgain = pFactory->CreateObject(0u, 0);
    if (!pAgain || !pAgain->Load(oSaved) || oSaved.HasReadPastEnd() || oSaved.GetOffset() != oSaved.GetLength()) {
      std::abort();
    }
    pAgain->Release();
  }
  pObject->Release();
}

void CheckModel(std::uint8_t const* data, std::size_t size) {
  Veldra::Fuzzing::WriteInput("Models/Fuzz.mdo", data, size);
  ObjectModelFactory* pFactory = Kernel::GetInstance()->GetObjectModelFactory();
  ObjectModel* pModel = pFactory->GetObjectModel(String("Fuzz"));
  if (!pModel) return;
  if (!pModel->SaveToDisk() || !pModel->Reload()) std::abort();
  pModel->Release();
  if (pFactory->GetObjectModelCount() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Kernel* pKernel = Veldra::Fuzzing::StartEditorKernel();
  // Kept for the whole run: the resources the seeds name, so that their records read on past the names.
  static Veldra::Fuzzing::ObjectRecordResources const oResources(*pKernel->GetResourceFactory());
  if (!oResources.bMade) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  if (data[0] % 2 == 0) {
    CheckRecord(data + 1, size - 1);
  } else {
    CheckModel(data + 1, size - 1);
  }
  return 0;
}
