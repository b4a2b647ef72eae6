#include "HighLevel/Model/ObjectModel.h"

#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectFactory.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"

namespace Veldra::EngineCore {

namespace {

constexpr unsigned int kMaxNameLength = 1024;

// Detaches the object from its model as the integrity repair and the save need it: the reference is
// given back unless it is the model's default object.
void DetachFromModel(Object* pObject) { pObject->DetachModel(); }

}  // namespace

ObjectModel::~ObjectModel() { DestroyDefaultObject(); }

void ObjectModel::Release() {
  if (!DropReference()) return;
  if (ObjectModelFactory* pFactory = GetFactory()) pFactory->RemoveObjectModel(this);
  ObjectModel* pSelf = this;
  DeleteObject(pSelf);
}

ObjectModelFactory* ObjectModel::GetFactory() { return Kernel::GetInstance()->GetObjectModelFactory(); }

String ObjectModel::BuildFilePath() const {
  ObjectModelFactory* pFactory = GetFactory();
  String sPath = Kernel::GetInstance()->GetWorkPath();
  String sFolder, sLast;
  if (!sName.SplitAfterLastSlash(sFolder, sLast, false)) sLast = sName;
  sPath += sFolder;
  sPath += pFactory ? pFactory->GetRootDirectory() : String(ObjectModelFactory::kDefaultRootDirectory);
  sPath += sLast;
  sPath += ".";
  sPath += kFileExtension;
  return sPath;
}

bool ObjectModel::CreateDefaultObject(unsigned int iType) {
  ObjectFactory* pFactory = Object::GetFactory();
  if (!pDefaultObject && pFactory) {
    pDefaultObject = pFactory->CreateObject(iType, 0);
    if (pDefaultObject) {
      pDefaultObject->SetModel(this);
      pDefaultObject->SetID(0);
    }
  }
  return pDefaultObject != nullptr;
}

void ObjectModel::DestroyDefaultObject() {
  if (!pDefaultObject) return;
  // The default object holds no reference of its model: the link goes while it is still the
  // default object, so that no reference is given back.
  pDefaultObject->SetModel(nullptr);
  Object* pObject = pDefaultObject;
  pDefaultObject = nullptr;
  pObject->Release();
}

bool ObjectModel::Load(File& oFile) {
  Kernel* pKernel = Kernel::GetInstance();
  pKernel->PushPackName(ExtractPackName(false));
  FileHeader oHeader;
  bool const bLoaded = LoadHeader(oFile, oHeader) && Load(oFile, oHeader.iVersion);
  pKernel->PopPackName();
  return bLoaded;
}

bool ObjectModel::LoadHeader(File& oFile, FileHeader& oHeader) {
  String sTag;
  oFile.GetSecureString(sTag, 3);
  if (!(sTag == kFileTag)) {
    Log::Warning(kLogCategoryLoadSave, "Trying to load a model file with a bad magic number");
    return false;
  }
  oFile >> oHeader.iWord >> oHeader.iVersion >> oHeader.iByte >> oHeader.iShort;
  return true;
}

bool ObjectModel::Load(File& oFile, unsigned char iVersion) {
  if (iVersion == 0) {
    Log::Warning(kLogCategoryLoadSave, "Trying to load a model with an unknown file version number");
    return false;
  }
  oFile >> iValueA >> iValueB;
  if (iVersion < 4) {
    String sOldName;
    oFile.GetSecureString(sOldName, kMaxNameLength);
  }
  if (iVersion < 5) {
    float aOld[4];
    oFile >> aOld[0] >> aOld[1] >> aOld[2] >> aOld[3];
  }
  LoadDefaultObject(oFile);
  CheckIntegrity(true);
  // Older files are brought up to date where they are edited; a player never writes into its packs.
  if (iVersion < 3 && Kernel::GetInstance()->GetMode() == Kernel::kModeEditor) SaveToDisk();
  return true;
}

bool ObjectModel::LoadDefaultObject(File& oFile) {
  oFile.BeginReadSection();
  if (oFile.GetCurrentSectionSize() != 0 && pDefaultObject) {
    pDefaultObject->Load(oFile);
    pDefaultObject->SetID(0);
    pDefaultObject->SetModel(this);
  }
  oFile.EndReadSection();
  return true;
}

bool ObjectModel::SaveToDisk() {
  File oFile;
  // A small first room: the stream doubles its block as the save grows.
  if (!oFile.OpenForSave(BuildFilePath(), true, 65536)) return false;
  oFile << String(kFileTag) << 0u << kFileVersion << static_cast<unsigned char>(0) << static_cast<unsigned short>(0);
  CheckIntegrity(true);
  oFile << iValueA << iValueB;
  bool const bSaved = SaveDefaultObject(oFile);
  // A file that did not reach the disk whole is no saved model.
  bool const bWritten = oFile.Close();
  return bSaved && bWritten;
}

bool ObjectModel::Save(File& oFile) {
  CheckIntegrity(true);
  oFile << iValueA << iValueB;
  return SaveDefaultObject(oFile);
}

bool ObjectModel::SaveDefaultObject(File& oFile) {
  oFile.BeginWriteSection();
  if (!pDefaultObject) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to save model '%s' without default object", sName.GetBuffer());
    oFile.EndWriteSection();
    return false;
  }
  // Saved without its model: the record of a model's own object names no model.
  Object* pObject = pDefaultObject;
  pObject->SetID(0);
  pObject->AddRef();
  DetachFromModel(pObject);
  bool const bSaved = pObject->Save(oFile);
  pObject->SetModel(this);
  pObject->Release();
  oFile.EndWriteSection();
  return bSaved;
}

bool ObjectModel::Reload() {
  File oFile;
  if (!oFile.OpenForLoad(BuildFilePath(), true)) return false;
  return Load(oFile);
}

bool ObjectModel::Copy(ObjectModel const& oOther) {
  bReady = oOther.bReady;
  iValueA = oOther.iValueA;
  iValueB = oOther.iValueB;
  sName = oOther.sName;
  if (!pDefaultObject || !oOther.pDefaultObject) return false;
  return pDefaultObject->Copy(oOther.pDefaultObject, false);
}

bool ObjectModel::UpdateDefaultObject(Object const* pObject) {
  if (!pDefaultObject || !pObject) return false;
  if (!pDefaultObject->Copy(pObject, false)) return false;
  Transform& oTransform = pDefaultObject->GetTransform();
  oTransform.SetTranslation(Vector3(0.0f), Transform::kSpaceParent);
  oTransform.SetRotation(Quaternion(0.0f, 0.0f, 0.0f, 1.0f), Transform::kSpaceGlobal);
  pDefaultObject->SetTemporary(false);
  pDefaultObject->SetID(0);
  return true;
}

bool ObjectModel::CheckIntegrity(bool bFix) {
  if (!pDefaultObject) return true;
  // Walked with a list of the groups still to look into, so that deep hierarchies need no stack.
  Array<Object*> aGroups;
  if (pDefaultObject->IsKindOf(Object::kTypeGroup)) aGroups.Add(pDefaultObject);
  while (!aGroups.IsEmpty()) {
    Object* pGroup = aGroups.GetLast();
    aGroups.RemoveLast();
    for (unsigned int i = 0; i < pGroup->GetChildCount(); ++i) {
      Object* pChild = pGroup->GetChildAt(i);
      if (pChild->GetModel() == this) {
        if (!bFix) return false;
        Log::WarningF(kLogCategoryLoadSave, "Model '%s' had an integrity problem (looping references): fixed.",
                      sName.GetBuffer());
        DetachFromModel(pChild);
      }
      if (pChild->IsKindOf(Object::kTypeGroup) && aGroups.Add(pChild) == Array<Object*>::kInvalidIndex) return false;
    }
  }
  return true;
}

bool ObjectModel::SearchReferencedResources(int iType, Array<ResourceRef>& aFound, bool bOnlyModified,
                                            bool bSkipModelObjects) const {
  return pDefaultObject && pDefaultObject->SearchReferencedResources(iType, aFound, bOnlyModified, bSkipModelObjects);
}

bool ObjectModel::SearchReferencedObjectModels(unsigned int iType, Array<ObjectModel*>& aFound) const {
  return pDefaultObject && pDefaultObject->SearchReferencedObjectModels(iType, aFound);
}

}  // namespace Veldra::EngineCore
