/*
 * Hands out shared object models by name, loading one from its file when it is not listed yet. A
 * request goes from GetObjectModel through the list search to LoadObjectModel, which builds on
 * CreateObjectModel, as cloning does. The list holds plain pointers and a model takes itself off
 * it in its Release, so each model obtained must be matched by one Release.
 */
#include "HighLevel/Model/ObjectModelFactory.h"

#include "HighLevel/Model/ObjectModel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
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
  // New models are listed with an empty name, so searching for one would hand out an unrelated
  // unnamed model.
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
    // The only reference goes, which destroys the model together with its default object; the
    // removal from the list simply finds nothing.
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
  if (sName.IsEmpty()) {
    Log::Warning(kLogCategoryNone, "Trying to load a model with an empty name");
    return nullptr;
  }
  // The name comes from a file or a script and is joined to the models folder: it must not climb
  // out of the work path.
  if (!FileUtils::IsContainedRelativePath(sName)) {
    Log::WarningF(kLogCategoryLoadSave, "Bad object model name ( '%s' )", sName.GetBuffer());
    return nullptr;
  }
  // Made before the file is opened, because the path is built from the model's name and loading
  // fills a default object that must already exist.
  ObjectModel* pModel = CreateObjectModel(0);
  if (!pModel) return nullptr;
  pModel->SetName(sName);
  File oFile;
  if (!oFile.OpenForLoad(pModel->BuildFilePath(), true)) {
    // Also takes the model off the list, so a later request for this name tries the file again.
    pModel->Release();
    return nullptr;
  }
  // A file refused for its tag or version still gives the model its name: objects that name it keep
  // their link, so that saving them does not lose which model they are made of.
  pModel->Load(oFile);
  return pModel;
}

ObjectModel* ObjectModelFactory::CloneObjectModel(ObjectModel const* pSource) {
  ObjectModel* pModel = CreateObjectModel(0);
  // The name is copied too, so both models are listed under it and a search stops at the first.
  if (pModel && pSource) pModel->Copy(*pSource);
  return pModel;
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
