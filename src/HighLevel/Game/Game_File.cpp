// The game file: the definition of a game (its users' main models, scenes, references, initial
// environment, options, network and product identifiers, parental level and native plug-ins).
// Every field added after the first versions has a version gate, so older files keep loading with
// the defaults; sections let a reader skip what it does not know.

#include "EditionLevel/GameEditionData.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"

#include "HighLevel/Game/GameFactory.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/File.h"
#include "LowLevel/Core/FileUtils.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

namespace {

// The options the file keeps, in file order; the last two only from version 14 on.
constexpr unsigned int kFileOptions[] = {
    Game::kOptionTexturesQuality,
    Game::kOptionSwapInterval,
    Game::kOptionTerrainsQuality,
    Game::kOptionNetworkStreams,
    Game::kOptionShadersQuality,
    Game::kOptionViewportRotation,
    Game::kOptionAutomaticVirtualKeyboard,
    Game::kOptionDynamicShadowsBufferCount,
    Game::kOptionDynamicShadowsBufferSize,
    Game::kOptionDynamicShadowsScreenSpaceBlur,
    Game::kOptionDynamicShadowsPCFSampleCount,
    Game::kOptionDynamicShadowsConstantSampling,
    Game::kOptionHardwareOcclusion,
    Game::kOptionTexturesAnisotropyLevel,
    Game::kOptionTexturesMipmapBias,
};
constexpr unsigned int kFileOptionCountBeforeVersion14 = 13;

// Object models of the main object and camera are stored without the pack's prefix.
ObjectModel* GetPackObjectModel(String const& sName) {
  Kernel* pKernel = Kernel::GetInstance();
  ObjectModelFactory* pFactory = pKernel->GetObjectModelFactory();
  return pFactory ? pFactory->GetObjectModel(pKernel->GetPackName() + sName) : nullptr;
}

}  // namespace

String Game::BuildFilePath() const {
  GameFactory* pFactory = GetFactory();
  String sPath = Kernel::GetInstance()->GetWorkPath();
  sPath += pFactory ? pFactory->GetRootDirectory() : String(GameFactory::kDefaultRootDirectory);
  sPath += sName;
  sPath += ".gam";
  return sPath;
}

// The name comes from outside (a pack, a script, the host) and is joined to the games folder: like a
// resource name, it must not climb out of it ("..") nor start from the root.
bool Game::IsContainedName() const {
  if (FileUtils::IsContainedRelativePath(sName)) return true;
  Log::WarningF(kLogCategoryLoadSave, "Bad game file name ( '%s' )", sName.GetBuffer());
  return false;
}

bool Game::Load() {
  Log::MessageF(kLogCategoryLoadSave, "Loading game '%s'", sName.GetBuffer());
  if (sName.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to load a game file an empty file name");
    return false;
  }
  if (!IsContainedName()) return false;
  String const sPath = BuildFilePath();
  File oFile;
  if (!oFile.OpenForLoad(sPath, true)) {
    Log::WarningF(kLogCategoryLoadSave, "Cannot open %s", sPath.GetBuffer());
    return false;
  }
  String sTag;
  oFile >> sTag;
  if (!(sTag == kFileTag)) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load game file '%s' with a bad magic number", sPath.GetBuffer());
    return false;
  }
  unsigned char iVersion = 0;
  oFile >> iVersion;
  // Without its version byte the file would be read as version 0, a body it does not hold.
  if (oFile.HasReadPastEnd()) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load game file '%s' without a version", sPath.GetBuffer());
    return false;
  }
  if (iVersion > kFileVersion) {
    Log::WarningF(kLogCategoryLoadSave, "Trying to load file '%s' which has been saved in a more recent format...",
                  sPath.GetBuffer());
  }
  Load(oFile, iVersion);
  oFile.Close();
  Log::MessageF(kLogCategoryLoadSave, "Loaded game '%s' (memory used: %d)", sName.GetBuffer(),
                int(Memory::GetAllocSize()));
  return true;
}

bool Game::Load(File& oFile, unsigned char iVersion) {
  unsigned int iModelCount = 1;
  if (iVersion > 7) oFile >> iModelCount;
  ResourceFactory* pResourceFactory = Kernel::GetInstance()->GetResourceFactory();
  // The count comes from the file: each name is read from what is there, so a count beyond the
  // data ends with empty names instead of running on.
  for (unsigned int i = 0; i < iModelCount && oFile.GetOffset() < oFile.GetLength(); ++i) {
    String sModelName;
    oFile >> sModelName;
    if (sModelName.IsEmpty() || !pResourceFactory) continue;
    Resource* pModel = pResourceFactory->GetResource(Resource::kTypeAIModel, sModelName);
    if (!pModel) continue;
    AddPlayerMainAIModel(static_cast<AIModel*>(pModel));
    pModel->Release();
  }
  if (iVersion < 4) {
    String sObsolete;
    oFile >> sObsolete;
  }
  if (iVersion > 2) {
    String sObjectModelName;
    String sCameraModelName;
    oFile >> sObjectModelName >> sCameraModelName;
    if (!sObjectModelName.IsEmpty()) {
      if (ObjectModel* pModel = GetPackObjectModel(sObjectModelName)) {
        SetPlayerMainObjectModel(pModel);
        pModel->Release();
        Log::Warning(kLogCategoryLoadSave,
                     "Detected use of a user main object model : this is a deprecated feature, please recreate "
                     "your game");
      }
    }
    if (!sCameraModelName.IsEmpty()) {
      if (ObjectModel* pModel = GetPackObjectModel(sCameraModelName)) {
        SetPlayerMainCameraModel(pModel);
        pModel->Release();
      }
    }
  }
  LoadReferencedScenes(oFile, iVersion);
  if (iVersion > 4) LoadAdditionalResourcesReferences(oFile, iVersion);
  if (iVersion > 6) LoadAdditionalModelsReferences(oFile, iVersion);
  if (iVersion > 8) LoadPlayerInitialEnvironment(oFile, iVersion);
  if (iVersion > 11) LoadOptionsData(oFile, iVersion);
  if (iVersion > 5) LoadEditionData(oFile, iVersion);
  if (iVersion > 10) oFile >> iNetworkID;
  if (iVersion > 12) oFile >> sProductID >> iParentalLevel;
  if (iVersion > 14) LoadReferencedNativePlugins(oFile, iVersion);
  return true;
}

bool Game::LoadReferencedScenes(File& oFile, unsigned char iVersion) {
  // The table becomes the file's: scenes it held before are given back, not dropped with their
  // references nor kept beside the file's.
  RemoveAllReferencedScenes();
  unsigned int iCount = 0;
  oFile >> iCount;
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() < oFile.GetLength(); ++i) {
    String sSceneName;
    unsigned int iFlags = 0;
    oFile >> sSceneName;
    if (iVersion > 9) oFile >> iFlags;
    if (sSceneName.IsEmpty()) {
      Log::Warning(kLogCategoryLoadSave, "Invalid Scene reference, discarding it");
      continue;
    }
    AddReferencedScene(sSceneName, iFlags);
  }
  return true;
}

bool Game::LoadAdditionalResourcesReferences(File& oFile, unsigned char) {
  unsigned int iCount = 0;
  oFile >> iCount;
  aAdditionalResourceReferences.RemoveAll(true);
  // Room is taken only for what the data can hold: each entry has at least five bytes.
  unsigned int const iLeft = oFile.GetBytesLeftInFile();
  aAdditionalResourceReferences.Reserve(iCount < iLeft / 5 ? iCount : iLeft / 5);
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() < oFile.GetLength(); ++i) {
    unsigned char iType = 0;
    String sResourceName;
    oFile >> iType >> sResourceName;
    if (sResourceName.IsEmpty()) {
      Log::Warning(kLogCategoryLoadSave, "Invalid file reference, discarding it");
      continue;
    }
    AddAdditionalResourceReference(Resource::Type(iType), sResourceName);
  }
  return true;
}

bool Game::LoadAdditionalModelsReferences(File& oFile, unsigned char) {
  unsigned int iCount = 0;
  oFile >> iCount;
  aAdditionalObjectModelReferences.RemoveAll(true);
  unsigned int const iLeft = oFile.GetBytesLeftInFile();
  aAdditionalObjectModelReferences.Reserve(iCount < iLeft / 4 ? iCount : iLeft / 4);
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() < oFile.GetLength(); ++i) {
    String sModelName;
    oFile >> sModelName;
    if (sModelName.IsEmpty()) {
      Log::Warning(kLogCategoryLoadSave, "Invalid file reference, discarding it");
      continue;
    }
    AddAdditionalObjectModelReference(sModelName);
  }
  return true;
}

bool Game::LoadPlayerInitialEnvironment(File& oFile, unsigned char) {
  if (!oFile.BeginReadSection()) return false;
  unsigned int const iEnd = oFile.GetCurrentSectionEnd();
  unsigned int iCount = 0;
  oFile >> iCount;
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() < iEnd; ++i) {
    String sVariableName;
    oFile >> sVariableName;
    AIVariable* pVariable = AddPlayerInitialEnvironmentVariable(sVariableName);
    if (pVariable) {
      pVariable->Load(oFile);
    } else {
      AIVariable oSkipped;
      oSkipped.Load(oFile);
    }
  }
  oFile.EndReadSection();
  return true;
}

bool Game::LoadOptionsData(File& oFile, unsigned char iVersion) {
  if (!oFile.BeginReadSection()) return false;
  unsigned int const iCount =
      iVersion > 13 ? sizeof(kFileOptions) / sizeof(kFileOptions[0]) : kFileOptionCountBeforeVersion14;
  unsigned int const iEnd = oFile.GetCurrentSectionEnd();
  // A value the section does not hold leaves its option as it is.
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() + 4 <= iEnd; ++i) {
    unsigned int iValue = 0;
    oFile >> iValue;
    SetOption(kFileOptions[i], iValue, true);
  }
  oFile.EndReadSection();
  return true;
}

bool Game::LoadEditionData(File& oFile, unsigned char iVersion) {
  if (iVersion < 6) return false;
  oFile.BeginReadSection();
  bool const bLoaded = pEditionData && pEditionData->Load(oFile);
  oFile.EndReadSection();
  return bLoaded;
}

bool Game::LoadReferencedNativePlugins(File& oFile, unsigned char) {
  if (!oFile.BeginReadSection()) return false;
  unsigned int const iEnd = oFile.GetCurrentSectionEnd();
  unsigned int iCount = 0;
  oFile >> iCount;
  aNativePluginReferences.RemoveAll(true);
  unsigned int const iLeft = iEnd > oFile.GetOffset() ? iEnd - oFile.GetOffset() : 0;
  aNativePluginReferences.Reserve(iCount < iLeft / 4 ? iCount : iLeft / 4);
  for (unsigned int i = 0; i < iCount && oFile.GetOffset() < iEnd; ++i) {
    String sPluginName;
    oFile >> sPluginName;
    if (sPluginName.IsEmpty()) {
      Log::Warning(kLogCategoryLoadSave, "Invalid native plugin reference, discarding it");
      continue;
    }
    AddNativePluginReference(sPluginName);
  }
  oFile.EndReadSection();
  return true;
}

bool Game::Save() {
  if (sName.IsEmpty()) {
    Log::Warning(kLogCategoryLoadSave, "Trying to save a Game file an empty file name");
    return false;
  }
  if (!IsContainedName()) return false;
  File oFile;
  // A small first room: the stream doubles its block as the save grows.
  oFile.OpenForSave(BuildFilePath(), true, 65536);
  oFile << String(kFileTag) << kFileVersion;
  Save(oFile);
  // The bytes reach the disk only as the file closes: a save that could not be written fails.
  return oFile.Close();
}

bool Game::Save(File& oFile) {
  oFile << aPlayerMainAIModels.GetCount();
  for (unsigned int i = 0; i < aPlayerMainAIModels.GetCount(); ++i) oFile << aPlayerMainAIModels[i]->GetName();
  oFile << (pPlayerMainObjectModel ? pPlayerMainObjectModel->GetName() : String());
  oFile << (pPlayerMainCameraModel ? pPlayerMainCameraModel->GetName() : String());
  SaveReferencedScenes(oFile);
  SaveAdditionalResourcesReferences(oFile);
  SaveAdditionalModelsReferences(oFile);
  SavePlayerInitialEnvironment(oFile);
  SaveOptionsData(oFile);
  SaveEditionData(oFile);
  oFile << iNetworkID << sProductID << iParentalLevel;
  SaveReferencedNativePlugins(oFile);
  return true;
}

bool Game::SaveReferencedScenes(File& oFile) {
  unsigned int iCount = 0;
  for (unsigned int i = 0; i < oReferencedScenes.GetCount(); ++i) {
    if (!IsReferencedSceneRuntimeAt(i)) ++iCount;
  }
  oFile << iCount;
  for (unsigned int i = 0; i < oReferencedScenes.GetCount(); ++i) {
    if (IsReferencedSceneRuntimeAt(i)) continue;
    String const* pSceneName = GetReferencedSceneNameAt(i);
    oFile << (pSceneName ? *pSceneName : String()) << GetReferencedSceneFlagsAt(i);
  }
  return true;
}

bool Game::SaveAdditionalResourcesReferences(File& oFile) {
  oFile << aAdditionalResourceReferences.GetCount();
  for (unsigned int i = 0; i < aAdditionalResourceReferences.GetCount(); ++i) {
    oFile << aAdditionalResourceReferences[i].GetType() << aAdditionalResourceReferences[i].GetName();
  }
  return true;
}

bool Game::SaveAdditionalModelsReferences(File& oFile) {
  oFile << aAdditionalObjectModelReferences.GetCount();
  for (unsigned int i = 0; i < aAdditionalObjectModelReferences.GetCount(); ++i) {
    oFile << aAdditionalObjectModelReferences[i];
  }
  return true;
}

bool Game::SavePlayerInitialEnvironment(File& oFile) {
  oFile.BeginWriteSection();
  oFile << oPlayerInitialEnvironment.GetCount();
  for (unsigned int i = 0; i < oPlayerInitialEnvironment.GetCount(); ++i) {
    oFile << *oPlayerInitialEnvironment.GetKeyAt(i);
    oPlayerInitialEnvironment.GetAt(i)->Save(oFile);
  }
  return oFile.EndWriteSection();
}

bool Game::SaveOptionsData(File& oFile) {
  oFile.BeginWriteSection();
  for (unsigned int iOption : kFileOptions) oFile << GetOption(iOption);
  return oFile.EndWriteSection();
}

bool Game::SaveEditionData(File& oFile) {
  oFile.BeginWriteSection();
  bool const bSaved = pEditionData && pEditionData->Save(oFile);
  return oFile.EndWriteSection() && bSaved;
}

bool Game::SaveReferencedNativePlugins(File& oFile) {
  oFile.BeginWriteSection();
  oFile << aNativePluginReferences.GetCount();
  for (unsigned int i = 0; i < aNativePluginReferences.GetCount(); ++i) oFile << aNativePluginReferences[i];
  return oFile.EndWriteSection();
}

bool Game::Reload() {
  // The host's overlay movie callback may let the game go: it goes when the reload has ended.
  ScopedReference const oHold(this);
  StopOverlayMovie();
  SetCurrentPlayerScene(nullptr);
  DestroyAllPlayers();
  DestroyAllRuntimeObjects();
  RemoveAllObjectModelsForcedToBeLoaded();
  RemoveAllResourcesForcedToBeLoaded();
  RemoveAllPlayerMainAIModels();
  SetPlayerMainObjectModel(nullptr);
  SetPlayerMainCameraModel(nullptr);
  RemoveAllReferencedScenes();
  UnregisterAllNativePlugins();
  return Load();
}

}  // namespace Veldra::EngineCore
