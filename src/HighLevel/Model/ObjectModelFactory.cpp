#include "HighLevel/Model/ObjectModelFactory.h"

#include "HighLevel/Model/ObjectModel.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "Platform/DebugOutput.h"

namespace Veldra::EngineCore {

ObjectModelFactory::ObjectModelFactory() : sRootDirectory(kDefaultRootDirectory) {
  Platform::DebugOutput::Write("Object Model Factory created\n");
}

ObjectModelFactory::~ObjectModelFactory() {
  aModels.RemoveAll(true);
  Platform::DebugOutput::Write("Object Model Factory destroyed\n");
}

ObjectModel* ObjectModelFactory::GetObjectModel(String const& sName) {
  if (sName.IsEmpty()) return nullptr;
  if (ObjectModel* pModel = SearchObjectModel(sName)) {
    pModel->AddRef();
    return pModel;
  }
  ObjectModel* pModel = LoadObjectModel(sName);
  if (!pModel) Log::WarningF(kLogCategoryNone, "Cannot load object model '%s'", sName.GetBuffer());
  return pModel;
}

ObjectModel* ObjectModelFactory::CreateObjectModel(unsigned int iType) {
  ObjectModel* pModel = nullptr;
  if (!NewObject(pModel)) {
    Log::Warning(kLogCategoryNone, "Cannot allocate memory for a model object");
    return nullptr;
  }
  pModel->CreateDefaultObject(iType);
  if (!AddObjectModel(pModel)) {
    ObjectModel* pUnlisted = pModel;
    pModel = nullptr;
    pUnlisted->Release();
    Log::Warning(kLogCategoryNone, "Cannot allocate memory for a model object");
    return nullptr;
  }
  pModel->bReady = true;
  return pModel;
}

ObjectModel* ObjectModelFactory::SearchObjectModel(String const& sName) const {
  for (unsigned int i = 0; i < aModels.GetCount(); ++i) {
    if (aModels[i]->GetName() == sName) return aModels[i];
  }
  return nullptr;
}

ObjectModel* ObjectModelFactory::LoadObjectModel(String const& sName) {
  if (sName.IsEmpty()) Log::Warning(kLogCategoryNone, "Trying to load a model with an empty name");
  return nullptr;
}

void ObjectModelFactory::DumpContent() const {
  Log::Message(kLogCategoryNone, "==============================");
  Log::Message(kLogCategoryNone, "Dumping Object Model Factory :");
  Log::Message(kLogCategoryNone, "==============================");
  for (unsigned int i = 0; i < aModels.GetCount(); ++i) {
    ObjectModel const* pModel = aModels[i];
    Log::MessageF(kLogCategoryNone, "    -> '%s' (%d)",
                  pModel->GetName().IsEmpty() ? "Unknown" : pModel->GetName().GetBuffer(), int(pModel->GetRefCount()));
  }
  Log::Message(kLogCategoryNone, "==============================");
}

}  // namespace Veldra::EngineCore
