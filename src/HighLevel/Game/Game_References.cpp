// What a game refers to besides its scenes, what it keeps loaded, what every default user starts
// with, and the searches that collect all of it.

#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/GamePlayer.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore {

// Additional references ------------------------------------------------------------------------

void Game::AddAdditionalObjectModelReference(String const& sName) {
  // A name is listed at most once, so a single removal undoes any number of additions.
  aAdditionalObjectModelReferences.AddIfNotPresent(sName);
}

void Game::RemoveAdditionalObjectModelReference(String const& sName) { aAdditionalObjectModelReferences.Remove(sName); }

void Game::RemoveAdditionalObjectModelReferenceAt(unsigned int iIndex) {
  aAdditionalObjectModelReferences.RemoveAt(iIndex);
}

String const* Game::GetAdditionalObjectModelReferenceNameAt(unsigned int iIndex) const {
  // An index past the end gives null rather than a fault. The pointer leads into the array itself,
  // so it holds only until the list is next changed; copy the name first if the list is to be
  // edited.
  return iIndex < aAdditionalObjectModelReferences.GetCount() ? &aAdditionalObjectModelReferences[iIndex] : nullptr;
}

void Game::AddAdditionalResourceReference(Resource::Type eType, String const& sName) {
  // Type and name together make the entry. The remove and has calls below build their ResourceRef
  // in the same way, with the type narrowed to an unsigned char, so that the same pair finds the
  // same entry.
  aAdditionalResourceReferences.AddIfNotPresent(ResourceRef(static_cast<unsigned char>(eType), sName));
}

void Game::RemoveAdditionalResourceReference(Resource::Type eType, String const& sName) {
  aAdditionalResourceReferences.Remove(ResourceRef(static_cast<unsigned char>(eType), sName));
}

void Game::RemoveAdditionalResourceReferenceAt(unsigned int iIndex) { aAdditionalResourceReferences.RemoveAt(iIndex); }

bool Game::HasAdditionalResourceReference(Resource::Type eType, String const& sName) const {
  return aAdditionalResourceReferences.Contains(ResourceRef(static_cast<unsigned char>(eType), sName));
}

String const* Game::GetAdditionalResourceReferenceNameAt(unsigned int iIndex) const {
  return iIndex < aAdditionalResourceReferences.GetCount() ? &aAdditionalResourceReferences[iIndex].GetName() : nullptr;
}

Resource::Type Game::GetAdditionalResourceReferenceTypeAt(unsigned int iIndex) const {
  // The type is returned by value, so kTypeUnknown marks an index out of range, where the name
  // getter above gives null for the same index.
  return iIndex < aAdditionalResourceReferences.GetCount()
             ? static_cast<Resource::Type>(aAdditionalResourceReferences[iIndex].GetType())
             : Resource::kTypeUnknown;
}

// Forced loading -------------------------------------------------------------------------------

void Game::ForceObjectModelToBeLoaded(String const& sName, bool bForce) {
  // The list is searched by name before the factory is asked. Forcing a listed model again changes
  // nothing, so the calls are not counted: two calls with true are undone by one with false.
  for (unsigned int i = 0; i < aObjectModelsForcedToBeLoaded.GetCount(); ++i) {
    ObjectModel* pModel = aObjectModelsForcedToBeLoaded[i];
    if (pModel->GetName() != sName) continue;
    if (!bForce) {
      // The entry goes before the release, which may be the model's last: the list must not hold a
      // pointer to a destroyed model, not even for a moment.
      aObjectModelsForcedToBeLoaded.RemoveAt(i);
      pModel->Release();
    }
    return;
  }
  // From here on the name is not listed, so there is nothing to let go, and an empty name gives
  // nothing to load.
  if (!bForce || sName.IsEmpty()) return;
  // The factory finds the listed model (with a reference) or loads it, and warns "Cannot load object
  // model '%s'" when it has none.
  ObjectModelFactory* pFactory = Kernel::GetInstance()->GetObjectModelFactory();
  ObjectModel* pModel = pFactory ? pFactory->GetObjectModel(sName) : nullptr;
  // The reference that came from the factory passes to the list, hence no AddRef. When the list
  // cannot take the model, nobody would own that reference, so it is given back here.
  if (pModel && aObjectModelsForcedToBeLoaded.Add(pModel) == Array<ObjectModel*>::kInvalidIndex) pModel->Release();
}

void Game::ForceResourceToBeLoaded(Resource::Type eType, String const& sName, bool bForce) {
  for (unsigned int i = 0; i < aResourcesForcedToBeLoaded.GetCount(); ++i) {
    Resource* pResource = aResourcesForcedToBeLoaded[i];
    // Both must match: a listed resource of another type with the same name is passed over, and
    // the search goes on.
    if (pResource->GetType() != eType || pResource->GetName() != sName) continue;
    if (!bForce) {
      aResourcesForcedToBeLoaded.RemoveAt(i);
      pResource->Release();
    }
    return;
  }
  if (!bForce) return;
  ResourceFactory* pFactory = Kernel::GetInstance()->GetResourceFactory();
  Resource* pResource = pFactory ? pFactory->GetResource(eType, sName) : nullptr;
  // The same handover as for object models: the list keeps the factory's reference, or it is
  // released when the entry cannot be added.
  if (pResource && aResourcesForcedToBeLoaded.Add(pResource) == Array<Resource*>::kInvalidIndex) pResource->Release();
}

void Game::RemoveAllObjectModelsForcedToBeLoaded() {
  // The releases run over a copy, after the member list has been emptied. Whatever a model's
  // destruction sets off then meets an empty list, not one of pointers that are partly gone.
  Array<ObjectModel*> aModels(aObjectModelsForcedToBeLoaded);
  aObjectModelsForcedToBeLoaded.RemoveAll(true);
  for (unsigned int i = 0; i < aModels.GetCount(); ++i) aModels[i]->Release();
}

void Game::RemoveAllResourcesForcedToBeLoaded() {
  Array<Resource*> aResources(aResourcesForcedToBeLoaded);
  aResourcesForcedToBeLoaded.RemoveAll(true);
  for (unsigned int i = 0; i < aResources.GetCount(); ++i) aResources[i]->Release();
}

// Searches -------------------------------------------------------------------------------------

bool Game::SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested) {
  // The result tells whether this search added something, not whether the list has entries. Each
  // source is searched even after an earlier one has added, because the list must be complete.
  bool bAdded = false;
  for (unsigned int i = 0; i < aPlayerMainAIModels.GetCount(); ++i) {
    AIModel* pModel = aPlayerMainAIModels[i];
    // The filters decide only whether the AI model itself is listed. Its own references are
    // searched in either case, since an unmodified model can refer to a modified resource.
    if ((iType == Resource::kTypeAIModel || iType == Resource::kTypeAny) &&
        (!bOnlyModified || pModel->HasBeenModified())) {
      ResourceRef oRef(Resource::kTypeAIModel, pModel->GetName());
      if (!aList.Contains(oRef) && aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex) bAdded = true;
    }
    if (pModel->SearchReferencedResources(iType, aList, bOnlyModified, bNested)) bAdded = true;
  }
  // Object models are searched through their default object, and either of the two may be unset.
  // The last argument is a fixed false here, whatever bNested says.
  for (ObjectModel* pModel : {pPlayerMainObjectModel, pPlayerMainCameraModel}) {
    Object* pDefault = pModel ? pModel->GetDefaultObject() : nullptr;
    if (pDefault && pDefault->SearchReferencedResources(iType, aList, bOnlyModified, false)) bAdded = true;
  }
  for (unsigned int i = 0; i < oReferencedScenes.GetCount(); ++i) {
    // A referenced scene without a scene object behind it is passed over; the search does not load
    // it.
    Scene const* pScene = oReferencedScenes.GetAt(i)->pScene;
    if (pScene && pScene->SearchReferencedResources(Object::kTypeAll, iType, aList, bOnlyModified, bNested, false)) {
      bAdded = true;
    }
  }
  ObjectModelFactory* pFactory = Kernel::GetInstance()->GetObjectModelFactory();
  // These models are known by name only, so each has to be fetched from the factory, which may
  // load it. Without a factory the loop does not start.
  for (unsigned int i = 0; pFactory && i < aAdditionalObjectModelReferences.GetCount(); ++i) {
    if (aAdditionalObjectModelReferences[i].IsEmpty()) continue;
    // The factory warns "Cannot load object model '%s'" for a model it cannot have.
    ObjectModel* pModel = pFactory->GetObjectModel(aAdditionalObjectModelReferences[i]);
    if (!pModel) continue;
    Object* pDefault = pModel->GetDefaultObject();
    if (pDefault && pDefault->SearchReferencedResources(iType, aList, bOnlyModified, false)) bAdded = true;
    // The reference was needed only while searching. If it were kept, every search would hold the
    // model loaded for good.
    pModel->Release();
  }
  return bAdded;
}

bool Game::SearchReferencedObjectModels(unsigned int iObjectType, Array<ObjectModel*>& aList, bool bFlag) {
  bool bAdded = false;
  for (ObjectModel* pModel : {pPlayerMainObjectModel, pPlayerMainCameraModel}) {
    if (!pModel) continue;
    // The list receives plain pointers without a reference, so they last only as long as somebody
    // else holds the models. The two player models are listed whatever iObjectType is; it is
    // passed on to the deeper searches only.
    if (!aList.Contains(pModel) && aList.Add(pModel) != Array<ObjectModel*>::kInvalidIndex) bAdded = true;
    Object* pDefault = pModel->GetDefaultObject();
    if (pDefault && pDefault->SearchReferencedObjectModels(iObjectType, aList)) bAdded = true;
  }
  for (unsigned int i = 0; i < oReferencedScenes.GetCount(); ++i) {
    Scene const* pScene = oReferencedScenes.GetAt(i)->pScene;
    if (pScene && pScene->SearchReferencedObjectModels(iObjectType, aList, bFlag)) bAdded = true;
  }
  return bAdded;
}

// What every default user starts with ----------------------------------------------------------

bool Game::AddPlayerMainAIModel(AIModel* pModel) {
  if (!pModel || aPlayerMainAIModels.Contains(pModel)) return false;
  // The reference is taken only once the entry is stored, so a failed addition leaves the model's
  // count as it was.
  if (aPlayerMainAIModels.Add(pModel) == Array<AIModel*>::kInvalidIndex) return false;
  pModel->AddRef();
  return true;
}

void Game::RemovePlayerMainAIModelAt(unsigned int iIndex) {
  if (iIndex >= aPlayerMainAIModels.GetCount()) return;
  // The pointer is saved before the entry goes, as the release still needs it afterwards.
  AIModel* pModel = aPlayerMainAIModels[iIndex];
  aPlayerMainAIModels.RemoveAt(iIndex);
  pModel->Release();
}

// Entries are taken from the end, so none has to move up, and each gives back the reference taken
// when it was added.
void Game::RemoveAllPlayerMainAIModels() {
  while (!aPlayerMainAIModels.IsEmpty()) RemovePlayerMainAIModelAt(aPlayerMainAIModels.GetCount() - 1);
  aPlayerMainAIModels.RemoveAll(true);
}

AIModel* Game::GetPlayerMainAIModelAt(unsigned int iIndex) const {
  return iIndex < aPlayerMainAIModels.GetCount() ? aPlayerMainAIModels[iIndex] : nullptr;
}

void Game::SetPlayerMainObjectModel(ObjectModel* pModel) { RefCounter::SetHeld(pPlayerMainObjectModel, pModel); }

void Game::SetPlayerMainCameraModel(ObjectModel* pModel) { RefCounter::SetHeld(pPlayerMainCameraModel, pModel); }

String const* Game::GetPlayerInitialEnvironmentVariableNameAt(unsigned int iIndex) const {
  return iIndex < oPlayerInitialEnvironment.GetCount() ? oPlayerInitialEnvironment.GetKeyAt(iIndex) : nullptr;
}

AIVariable const* Game::GetPlayerInitialEnvironmentVariableAt(unsigned int iIndex) const {
  return iIndex < oPlayerInitialEnvironment.GetCount() ? oPlayerInitialEnvironment.GetAt(iIndex) : nullptr;
}

AIVariable* Game::AddPlayerInitialEnvironmentVariable(String const& sName) {
  // An existing variable comes back with its value untouched, unlike in
  // SetPlayerInitialEnvironmentVariable, which overwrites it. Null means that no entry could be
  // made.
  if (AIVariable* pVariable = oPlayerInitialEnvironment.Get(sName)) return pVariable;
  if (!oPlayerInitialEnvironment.AddEmpty(sName)) return nullptr;
  return oPlayerInitialEnvironment.Get(sName);
}

AIVariable* Game::SetPlayerInitialEnvironmentVariable(String const& sName, AIVariable const& oValue) {
  if (AIVariable* pVariable = oPlayerInitialEnvironment.Get(sName)) {
    *pVariable = oValue;
    return pVariable;
  }
  // Add reports only success or failure, so the stored variable is looked up again: the caller
  // gets the table's own one, not its argument.
  if (!oPlayerInitialEnvironment.Add(sName, oValue)) return nullptr;
  return oPlayerInitialEnvironment.Get(sName);
}

void Game::RemovePlayerInitialEnvironmentVariableAt(unsigned int iIndex) {
  if (iIndex < oPlayerInitialEnvironment.GetCount()) oPlayerInitialEnvironment.RemoveAt(iIndex);
}

void Game::AffectPlayerInitialEnvironment(GamePlayer* pPlayer) const {
  if (!pPlayer) return;
  // The player's variables are cleared first, so that none set earlier survives beside the initial
  // ones. The game's own table is only read and can serve the next player.
  pPlayer->RemoveAllEnvironmentVariables();
  pPlayer->GetEnvironment().Copy(oPlayerInitialEnvironment);
}

}  // namespace Veldra::EngineCore
