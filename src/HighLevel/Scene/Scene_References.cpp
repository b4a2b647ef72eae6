// What a scene refers to: the resources and object models its objects, musics, sky, terrain and
// ocean use, which a saved scene lists for preloading and a pack must hold; and the same searches
// narrowed to names that begin with or contain a text.

#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "LowLevel/Graphics/GFXTexture.h"

namespace Veldra::EngineCore {

namespace {

// Takes out of the list every entry whose name is not empty and does not begin with (contain) the
// text; without bCaseSensitive both are compared in lower case.
template <typename T, typename NameOf>
void KeepNamesMatching(Array<T>& aList, String const& sText, bool bCaseSensitive, bool bBeginsWith, NameOf fNameOf) {
  String sWanted = sText;
  if (!bCaseSensitive) sWanted.ToLower();
  for (unsigned int i = aList.GetCount(); i-- > 0;) {
    String sName = fNameOf(aList[i]);
    if (sName.IsEmpty()) continue;
    if (!bCaseSensitive) sName.ToLower();
    if (!(bBeginsWith ? sName.BeginsBy(sWanted) : sName.Contains(sWanted))) aList.RemoveAt(i);
  }
}

// Appends the texture's reference unless it is null, listed already or, with bOnlyModified,
// unmodified; true when it was appended.
bool ListTexture(GFXTexture const* pTexture, Array<ResourceRef>& aList, bool bOnlyModified) {
  if (!pTexture || (bOnlyModified && !pTexture->HasBeenModified())) return false;
  ResourceRef const oRef(Resource::kTypeTexture, pTexture->GetName());
  return !aList.Search(oRef) && aList.Add(oRef) != Array<ResourceRef>::kInvalidIndex;
}

String const& NameOfModel(ObjectModel* const& pModel) { return pModel->GetName(); }
String const& NameOfResource(ResourceRef const& oRef) { return oRef.GetName(); }

}  // namespace

bool Scene::SearchReferencedResources(unsigned int iObjectTypes, int iType, Array<ResourceRef>& aList,
                                      bool bOnlyModified, bool bSkipModelContents, bool bSkipTerrain) const {
  bool bAdded = false;
  SceneObjectIterator oIterator(this);
  for (Object* p = oIterator.GetFirstObject(iObjectTypes); p; p = oIterator.GetNextObject()) {
    if (p->SearchReferencedResources(iType, aList, bOnlyModified, bSkipModelContents)) bAdded = true;
  }
  if (pSoundManager && pSoundManager->SearchReferencedResources(iType, aList, bOnlyModified)) bAdded = true;
  // The sky goes with the scene: preloading fetches it with the rest.
  bool const bTextures = iType == Resource::kTypeTexture || iType == Resource::kTypeAny;
  if (bTextures) {
    using S = SceneRenderSettings;
    if (ListTexture(oRenderSettings.GetBackgroundTexture(), aList, bOnlyModified)) bAdded = true;
    for (unsigned int iFace : {S::kSkyBoxNegativeX, S::kSkyBoxPositiveX, S::kSkyBoxNegativeY, S::kSkyBoxPositiveY,
                               S::kSkyBoxNegativeZ, S::kSkyBoxPositiveZ}) {
      if (ListTexture(oRenderSettings.GetSkyBoxTexture(iFace), aList, bOnlyModified)) bAdded = true;
    }
  }
  // The terrain's node and layer maps, height maps and vegetation.
  if (!bSkipTerrain && pTerrain && pTerrain->SearchReferencedResources(iType, aList, bOnlyModified, false)) bAdded = true;
  if (bTextures && HasOcean() && ListTexture(oOcean.GetFoamMap(), aList, bOnlyModified)) bAdded = true;
  return bAdded;
}

bool Scene::SearchReferencedObjectModels(unsigned int iObjectTypes, Array<ObjectModel*>& aList,
                                         bool bTerrainOnly) const {
  bool bAdded = false;
  SceneObjectIterator oIterator(this);
  for (Object* p = bTerrainOnly ? nullptr : oIterator.GetFirstObject(iObjectTypes); p; p = oIterator.GetNextObject()) {
    if (p->SearchReferencedObjectModels(iObjectTypes, aList)) bAdded = true;
  }
  if (pTerrain && pTerrain->SearchReferencedObjectModels(iObjectTypes, aList)) bAdded = true;
  return bAdded;
}

bool Scene::SearchReferencedObjectModelsWitchNameBeginsWith(unsigned int iObjectTypes, String const& sText,
                                                           Array<ObjectModel*>& aList, bool bCaseSensitive) const {
  if (!SearchReferencedObjectModels(iObjectTypes, aList, false) || sText.IsEmpty()) return false;
  KeepNamesMatching(aList, sText, bCaseSensitive, true, NameOfModel);
  return true;
}

bool Scene::SearchReferencedObjectModelsWitchNameContains(unsigned int iObjectTypes, String const& sText,
                                                         Array<ObjectModel*>& aList, bool bCaseSensitive) const {
  if (!SearchReferencedObjectModels(iObjectTypes, aList, false) || sText.IsEmpty()) return false;
  KeepNamesMatching(aList, sText, bCaseSensitive, false, NameOfModel);
  return true;
}

bool Scene::SearchReferencedResourcesWitchNameBeginsWith(unsigned int iObjectTypes, int iType, String const& sText,
                                                         Array<ResourceRef>& aList, bool bCaseSensitive) const {
  if (!SearchReferencedResources(iObjectTypes, iType, aList, false, false, false) || sText.IsEmpty()) return false;
  KeepNamesMatching(aList, sText, bCaseSensitive, true, NameOfResource);
  return true;
}

bool Scene::SearchReferencedResourcesWitchNameContains(unsigned int iObjectTypes, int iType, String const& sText,
                                                       Array<ResourceRef>& aList, bool bCaseSensitive) const {
  if (!SearchReferencedResources(iObjectTypes, iType, aList, false, false, false) || sText.IsEmpty()) return false;
  KeepNamesMatching(aList, sText, bCaseSensitive, false, NameOfResource);
  return true;
}

}  // namespace Veldra::EngineCore
