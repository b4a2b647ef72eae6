// The object record: header, the object's own fields, its model's name, its edition section, one
// section per controller it has and one per attribute kind in its type, in bit order.
#include "EditionLevel/Object/ObjectEditionData.h"
#include "HighLevel/AI/AIController.h"
#include "HighLevel/Animation/AnimController.h"
#include "HighLevel/Dynamics/DYNController.h"
#include "HighLevel/Dynamics/NAVController.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Sound/SoundController.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"

namespace Veldra::EngineCore {

namespace {

// Longer names are refused: no name a pack holds needs more.
constexpr unsigned int kMaxNameLength = 1024;
constexpr char const kImportMarker[] = "@@ImPOrT@@";
constexpr unsigned int kImportMarkerLength = sizeof(kImportMarker) - 1;
constexpr unsigned int kTransformFlagInheritsRotation = 0x20000;
constexpr unsigned int kTransformFlagInheritsScale = 0x40000;
constexpr unsigned int kTransformFlagTranslationByRotation = 0x80000;
constexpr unsigned int kTransformFlagTranslationByScale = 0x100000;

// How deep the record being read sits among nested group and model records.
unsigned int gRecordDepth = 0;

struct RecordDepth {
  RecordDepth() { ++gRecordDepth; }
  ~RecordDepth() { --gRecordDepth; }
};

// The kinds that early records numbered rather than flagged.
unsigned int MapOldType(unsigned int iKind) {
  switch (iKind) {
    case 1: return Object::kTypeCamera;
    case 2: return Object::kTypeShape;
    case 3: return Object::kTypeGroup;
    case 4: return 0;
    case 5: return Object::kTypeLight;
    case 6: return Object::kTypeSfx;
    case 7: return Object::kTypeSensor;
    default: return iKind;
  }
}

void SkipSection(File& oFile) {
  oFile.BeginReadSection();
  oFile.EndReadSection();
}

void SetBit(unsigned int& iBits, unsigned int iBit, bool bSet) { iBits = bSet ? (iBits | iBit) : (iBits & ~iBit); }

// The model name a record carries, as the pack holds it: the import marker dropped, and refused
// (empty) when it would leave the pack's folders.
String ReadModelName(File& oFile) {
  String sName;
  oFile.GetSecureString(sName, kMaxNameLength);
  if (sName.GetLength() >= kImportMarkerLength && sName.BeginsBy(kImportMarker)) {
    sName = sName.Mid(kImportMarkerLength, sName.GetLength() - kImportMarkerLength);
  }
  if (!sName.IsEmpty() && !FileUtils::IsContainedRelativePath(sName)) {
    Log::WarningF(kLogCategoryLoadSave, "Bad object model name ( '%s' )", sName.GetBuffer());
    return String();
  }
  return sName;
}

// The switches, and the hints as an update leaves them; neither the parent link nor the update
// state is the record's, so that a record does not depend on when it is written.
unsigned int TransformFlagsForSave(Transform const& oTransform) {
  unsigned int const iHints = Transform::kFlagHasTranslation | Transform::kFlagHasRotation | Transform::kFlagHasScale |
                              Transform::kFlagHasShear;
  unsigned int iFlags = oTransform.GetFlags() & ~(Transform::kFlagHasParent | Transform::kFlagDirty | iHints);
  Quaternion qRotation = oTransform.GetRotation(Transform::kSpaceParent);
  qRotation.Normalize();
  if (!oTransform.GetTranslation(Transform::kSpaceParent).IsNull()) iFlags |= Transform::kFlagHasTranslation;
  if (!qRotation.IsNeutral()) iFlags |= Transform::kFlagHasRotation;
  if (!oTransform.GetScale().IsEqualTo(Vector3(1.0f), 0.001f)) iFlags |= Transform::kFlagHasScale;
  if (!oTransform.GetShear().IsNull()) iFlags |= Transform::kFlagHasShear;
  return iFlags;
}

}  // namespace

bool Object::LoadHeader(File& oFile, FileHeader& oHeader) {
  oFile >> oHeader.iType >> oHeader.iVersion >> oHeader.iReserved >> oHeader.iReserved2;
  if (oFile.HasReadPastEnd()) return false;
  if (oHeader.iVersion < 8) oHeader.iType = MapOldType(oHeader.iType);
  return true;
}

bool Object::Load(File& oFile) {
  if (gRecordDepth >= kMaxRecordDepth) {
    Log::WarningF(kLogCategoryLoadSave, "Object records nest deeper than %u levels: the deeper ones are skipped",
                  kMaxRecordDepth);
    return false;
  }
  RecordDepth oDepth;
  FileHeader oHeader;
  if (!LoadHeader(oFile, oHeader)) return false;
  DestroyAttributes(kTypeAll);
  CreateAttributes(oHeader.iType);
  bool const bLoaded = Load(oFile, oHeader.iVersion, oHeader.iType);
  // The record may have brought controllers: the scene's sets follow.
  if (pScene) pScene->UpdateFastAccessCacheForObject(this);
  return bLoaded;
}

bool Object::Load(File& oFile, unsigned char iVersion) { return Load(oFile, iVersion, iType); }

bool Object::Load(File& oFile, unsigned char iVersion, unsigned int iRecordTypes) {
  DestroyAIController();
  DestroyAnimController();
  DestroyNAVController();
  DestroyDYNController();
  DestroySoundController();

  unsigned int iReadFlags = 0;
  oFile >> iID >> iReadFlags;
  // The parent bit follows the parent link, which a record does not carry.
  iFlags = (iReadFlags & ~kFlagHasParent) | (iFlags & kFlagHasParent);
  if (iVersion < 17) {
    String sOldName;
    oFile.GetSecureString(sOldName, kMaxNameLength);
  }
  if (iVersion > 20) oFile >> fAutoActivationDistance;
  if (iVersion > 21) oFile >> fClippingThresholdIn;
  if (iVersion >= 26) {
    oFile >> fClippingThresholdOut >> fFadeTime;
    if (fClippingThresholdOut < fClippingThresholdIn) fClippingThresholdOut = fClippingThresholdIn + 5.0f;
  } else if (iVersion > 21) {
    fClippingThresholdOut = fClippingThresholdIn + 5.0f;
  }
  unsigned int iTransformFlags = oTransform.GetFlags();
  if (iVersion > 9) oFile >> iTransformFlags;
  // The parent bit follows the transform's own link, which a record does not carry.
  iTransformFlags &= ~(Transform::kFlagHasParent | Transform::kFlagDirty);
  if (oTransform.GetParent()) iTransformFlags |= Transform::kFlagHasParent;
  if (iVersion < 20) {
    SetBit(iTransformFlags, kTransformFlagTranslationByRotation, (iTransformFlags & kTransformFlagInheritsRotation) != 0);
    SetBit(iTransformFlags, kTransformFlagTranslationByScale, (iTransformFlags & kTransformFlagInheritsScale) != 0);
  }
  oTransform.UnsetFlags(~0u);
  oTransform.SetFlags(iTransformFlags);
  Vector3 vTranslation, vScale, vShear = oTransform.GetShear();
  Quaternion qRotation;
  oFile >> vTranslation >> qRotation >> vScale;
  if (iVersion > 34) oFile >> vShear;
  oTransform.SetTranslation(vTranslation, Transform::kSpaceParent);
  oTransform.SetRotation(qRotation, Transform::kSpaceParent);
  oTransform.SetScale(vScale);
  oTransform.SetShear(vShear);

  String const sModelName = ReadModelName(oFile);
  if (!sModelName.IsEmpty()) {
    Kernel* pKernel = Kernel::GetInstance();
    String const sFullName = pKernel->GetPackName() + sModelName;
    ObjectModelFactory* pFactory = ObjectModel::GetFactory();
    ObjectModel* pFound = pFactory ? pFactory->GetObjectModel(sFullName) : nullptr;
    if (!pFound && pFactory && pKernel->GetMode() == Kernel::kModePlayer) {
      pFound = pFactory->CreateObjectModel(0);
      if (pFound) pFound->SetName(sFullName);
    }
    if (pFound) {
      if (pFound != pModel) SetModel(pFound);
      pFound->Release();
    }
  }

  oFile.BeginReadSection();
  if (oFile.GetCurrentSectionSize() != 0 && pEditionData) pEditionData->Load(oFile);
  oFile.EndReadSection();

  LoadControllers(oFile, iVersion);
  oTransform.Invalidate();
  LoadAttributes(oFile, iVersion, iRecordTypes);
  return true;
}

void Object::LoadControllers(File& oFile, unsigned char iVersion) {
  // A controller that cannot be made still has its section in the record: it is skipped by its
  // size, so that what follows is not read from its bytes.
  if (iFlags & kFlagHasAIController) {
    if (!CreateAIController()) {
      Log::WarningF(kLogCategoryLoadSave, "Unable to create AIController when loading object '%s'", GetEditionName());
      SkipSection(oFile);
    } else if (!pAIController->Load(oFile) || pAIController->GetAIInstanceCount() == 0) {
      DestroyAIController();
    }
  }
  if (iFlags & kFlagHasAnimController) {
    if (!CreateAnimController()) {
      Log::WarningF(kLogCategoryLoadSave, "Unable to create AnimController when loading object '%s'", GetEditionName());
      SkipSection(oFile);
    } else {
      pAnimController->Load(oFile, iVersion);
      if (!pAnimController->GetAnimBank()) DestroyAnimController();
    }
  }
  if (iFlags & kFlagHasNAVController) {
    if (!CreateNAVController()) {
      Log::WarningF(kLogCategoryLoadSave, "Unable to create NAVController when loading object '%s'", GetEditionName());
      SkipSection(oFile);
    } else {
      pNAVController->Load(oFile, iVersion);
    }
  }
  if (iFlags & kFlagHasDYNController) {
    if (!CreateDYNController()) {
      Log::WarningF(kLogCategoryLoadSave, "Unable to create DYNController when loading object '%s'", GetEditionName());
      SkipSection(oFile);
    } else {
      pDYNController->Load(oFile, iVersion);
    }
  }
  if (iFlags & kFlagHasSoundController) {
    if (!CreateSoundController()) {
      Log::WarningF(kLogCategoryLoadSave, "Unable to create SoundController when loading object '%s'",
                    GetEditionName());
      SkipSection(oFile);
    } else {
      pSoundController->Load(oFile, iVersion);
      if (!pSoundController->GetSoundBank()) DestroySoundController();
    }
  }
}

void Object::LoadAttributes(File& oFile, unsigned char iVersion, unsigned int iRecordTypes) {
  // Every kind of the record's type has its section, also a kind this object could not make: that
  // one is skipped by its size.
  for (unsigned int i = 0; i < kAttributeKindCount && !oFile.HasReadPastEnd(); ++i) {
    if (!(iRecordTypes & (1u << i))) continue;
    oFile.BeginReadSection();
    if (ObjectAttributes* pAttributes = GetAttributesAt(i)) pAttributes->Load(oFile, iVersion);
    oFile.EndReadSection();
  }
}

bool Object::Save(File& oFile) {
  CheckIntegrity(true);
  oFile << iType << kFileVersion << static_cast<unsigned char>(0) << static_cast<unsigned short>(0);
  oFile << iID << iFlags << fAutoActivationDistance << fClippingThresholdIn << fClippingThresholdOut << fFadeTime;
  oFile << TransformFlagsForSave(oTransform) << oTransform.GetTranslation(Transform::kSpaceParent)
        << oTransform.GetRotation(Transform::kSpaceParent) << oTransform.GetScale()
        << oTransform.GetShear();
  oFile << (pModel ? pModel->GetName() : String());
  oFile.BeginWriteSection();
  if (pEditionData) pEditionData->Save(oFile);
  oFile.EndWriteSection();
  if (pAIController) pAIController->Save(oFile);
  if (pAnimController) pAnimController->Save(oFile);
  if (pNAVController) pNAVController->Save(oFile);
  if (pDYNController) pDYNController->Save(oFile);
  if (pSoundController) pSoundController->Save(oFile);
  ForEachAttribute([&oFile](ObjectAttributes* pAttributes) {
    oFile.BeginWriteSection();
    pAttributes->Save(oFile);
    oFile.EndWriteSection();
  });
  return true;
}

}  // namespace Veldra::EngineCore
