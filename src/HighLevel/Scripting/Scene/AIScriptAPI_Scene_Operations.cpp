/*
 * Carries out the scene operations that need more than one engine call, so that the bindings only
 * read arguments and push results. A typical operation checks the scene, gets the current game or
 * one of the scene's managers, and returns null, false or nothing when one is missing. Runtime
 * objects are created by the game and then added to the scene, and their tags are kept in the
 * scene. Textures found by name carry a reference that is released once the scene has been given
 * them. Colours that share their alpha with another setting are read, changed and written back.
 */
#include "HighLevel/Scripting/Scene/AIScriptAPI_Scene_Operations.h"

#include <cmath>

#include "HighLevel/AI/AIController.h"
#include "HighLevel/AI/AIInstance.h"
#include "HighLevel/AI/AIModel.h"
#include "HighLevel/Game/Game.h"
#include "HighLevel/Game/MessageManager.h"
#include "HighLevel/Model/ObjectModel.h"
#include "HighLevel/Model/ObjectModelFactory.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Object/ObjectGroupAttributes.h"
#include "HighLevel/Scene/Scene.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneObjectIterator.h"
#include "HighLevel/Scripting/ScriptBinding.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Graphics/GFXTexture.h"
#include "LowLevel/Resource/ResourceFactory.h"

namespace Veldra::EngineCore::SceneOperations {

// PushEventArguments logs these for the values it skips: the first for a handle that is not an
// object's, the second for a value of a type it has no case for.
char const* const kUnsupportedHandle = "Unsupported handle argument type : only use object handles";
char const* const kUnsupportedArgument = "Unsupported argument : please contact support (because it should be)";

// The kernel must already exist. The current game may be null, and the functions here test for
// that before using it.
Game* GetGame() { return Kernel::GetInstance()->GetCurrentGame(); }

// A null object belongs to no scene. Callers check pScene first, because an object without a scene
// would match a null one.
bool IsOfScene(Object const* pObject, Scene const* pScene) { return pObject && pObject->GetScene() == pScene; }

// Users and tags -------------------------------------------------------------------------------------

GamePlayer* GetUserAt(Scene const* pScene, unsigned int iIndex) {
  // The scene holds only player IDs, so the index is checked against the scene and the ID is then
  // resolved by the game.
  Game* pGame = GetGame();
  return pScene && pGame && iIndex < pScene->GetPlayerCount() ? pGame->GetPlayer(pScene->GetPlayerIDAt(iIndex)) : nullptr;
}

// Gives true when the object ends up as asked. An empty tag removes the current one and succeeds
// even if there was none.
bool SetRuntimeObjectTag(Scene* pScene, Object* pObject, String const& sTag) {
  if (!pScene || !pObject || !pObject->IsRuntime() || !IsOfScene(pObject, pScene)) return false;
  if (sTag.IsEmpty()) {
    if (String const* pTag = pScene->GetObjectTag(pObject)) {
      // The tag is copied because pTag is a pointer obtained from the scene, and the entry behind
      // it is about to be removed.
      String const sOld = *pTag;
      pScene->RemoveObjectTag(sOld);
    }
    return true;
  }
  // A tag names one object per scene, so one in use is refused, even when this object already
  // holds it.
  if (pScene->GetTaggedObject(sTag)) return false;
  pScene->AddObjectTag(sTag, pObject->GetID());
  return true;
}

// Runtime objects ----------------------------------------------------------------------------------

Object* CreateRuntimeObject(Scene* pScene, String const& sModel) {
  // An empty model name makes an object without a model; any other name must find a model, or
  // nothing is created.
  Game* pGame = GetGame();
  if (!pScene || !pGame) return nullptr;
  Object* pObject = nullptr;
  if (sModel.IsEmpty()) {
    pObject = pGame->CreateRuntimeObject(nullptr, Game::kAutomaticRuntimeObjectID);
    if (pObject) pObject->SetVisible(true);
  } else {
    ObjectModelFactory* pFactory = pScene->GetObjectModelFactory();
    ObjectModel* pModel = pFactory ? pFactory->GetObjectModel(ScriptBinding::BuildRunningModelResourceName(sModel)) : nullptr;
    if (!pModel) return nullptr;
    pObject = pGame->CreateRuntimeObject(pModel, Game::kAutomaticRuntimeObjectID);
    // Gives back the reference from GetObjectModel, after the object has been created from the
    // model.
    pModel->Release();
  }
  // The game only creates the object; it becomes part of the scene here.
  if (pObject) pScene->AddObject(pObject);
  return pObject;
}

void DestroyRuntimeObject(Scene* pScene, Object* pObject) {
  Game* pGame = GetGame();
  if (!pScene || !pObject || !pObject->IsRuntime() || !pGame) return;
  // The tag goes first, while the object can still be looked up, so a search by tag no longer
  // finds an object marked for destruction.
  if (String const* pTag = pScene->GetObjectTag(pObject)) {
    String const sTag = *pTag;
    pScene->RemoveObjectTag(sTag);
  }
  if (pObject->HasParent() && pObject->GetParent()) {
    Object* pParent = pObject->GetParent();
    // This reference keeps the parent valid while its child and perhaps its group attributes are
    // removed.
    pParent->AddRef();
    if (ObjectGroupAttributes* pGroup = pParent->GetGroupAttributes()) {
      pGroup->RemoveSubObject(pObject, false);
      // A group left empty stops being a group. With two children, destroying the first leaves a
      // count of 1 and the attributes stay; destroying the second leaves 0 and they go.
      if (pGroup->GetSubObjectCount() == 0) pParent->DestroyAttributes(Object::kTypeGroup);
    }
    pParent->Release();
  }
  pGame->DestroyRuntimeObject(pObject->GetID(), true, true);
}

Object* CombineRuntimeObjectsGroup(Scene* pScene, Object* pGroup) {
  Game* pGame = GetGame();
  if (!pScene || !pGroup || !pGroup->IsRuntime() || !pGame) return nullptr;
  // The merged object is a new runtime object with its own ID, which must be added to the scene
  // like a created one. Null means that the game did not merge the group.
  Object* pMerged = pGame->CombineRuntimeObjectGroup(pGroup, Game::kAutomaticRuntimeObjectID);
  if (pMerged) pScene->AddObject(pMerged);
  return pMerged;
}

// Events ---------------------------------------------------------------------------------------------

MessageManager* GetEventManager(Scene const* pScene) {
  // A null scene gives a null manager, so the event bindings need just one test before they push
  // arguments.
  Game* pGame = pScene ? GetGame() : nullptr;
  return pGame ? pGame->GetMessageManager() : nullptr;
}

// The event's arguments must already have been pushed to pManager, which must not be null. A null
// model name is sent as an empty one.
void SendEventToAllUsers(MessageManager* pManager, Scene* pScene, char const* pModel) {
  pManager->SendAIMessage(pScene, pModel ? pModel : "", MessageManager::kTypeSceneEvent);
}

// Models are selected by resource name (namespace folders included) and each message is addressed
// by the model's script name, which is what delivery finds an instance by.
void SendEventToAllObjects(MessageManager* pManager, Scene* pScene, String const& sModel, String const& sEvent,
                           PushEventArguments fPush, void* pContext) {
  // Compared once, before the loop, as it holds for the whole scene.
  bool const bEveryModel = sModel == String("*");
  SceneObjectIterator oIterator(pScene);
  for (Object* pObject = oIterator.GetFirstObjectWithAIController(Object::kTypeAll); pObject;
       pObject = oIterator.GetNextObject()) {
    AIController* pController = pObject->GetAIController();
    for (unsigned int i = 0; pController && i < pController->GetAIInstanceCount(); ++i) {
      AIInstance* pInstance = pController->GetAIInstanceAt(i);
      AIModel* pModel = pInstance ? pInstance->GetModel() : nullptr;
      if (!pModel) continue;
      // For "*" a model is skipped when it has no handler for the event. For a given name only the
      // name decides, and the handler is not checked.
      if (bEveryModel ? !pModel->HasHandler(sEvent) : !(pModel->GetName() == sModel)) continue;
      // Pushed arguments serve one message, so they are pushed again before each send: three
      // matching instances take three pushes and three messages.
      fPush(pManager, pContext);
      pManager->SendAIMessage(pObject, pModel->GetLuaName().GetBuffer(), MessageManager::kTypeObjectEvent);
    }
  }
}

// Ray casts ----------------------------------------------------------------------------------------

bool CastAtColliders(Scene* pScene, Ray3 const& oRay, bool bWithSurface, unsigned char iSurface, ColliderHit& o) {
  SceneDynamicsManager* pManager = pScene ? pScene->GetDynamicsManager() : nullptr;
  if (!pManager) return false;
  // With a surface ID the cast is limited to that surface and o.iSurface is not written; without
  // one, o.iSurface receives the surface hit.
  bool const bHit =
      bWithSurface
          ? pManager->LaunchRayOnObjectStaticGeomWithSurfaceID(oRay, o.pObject, o.vPoint, o.vNormal, o.fDistance, iSurface)
          : pManager->LaunchRayOnObjectStaticGeom(oRay, o.pObject, o.vPoint, o.vNormal, o.fDistance, o.iSurface);
  // A hit that yields no object counts as a miss. No length is compared here, unlike in the sensor
  // and terrain casts.
  return bHit && o.pObject;
}

bool CastAtSensors(Scene const* pScene, Ray3 const& oRay, float fLength, SensorForm eForm, unsigned char iMinID,
                   unsigned char iMaxID, SensorHit& o) {
  if (!pScene) return false;
  // The scene's sensor queries report squared distances, so the root is taken before comparing
  // with fLength. A squared distance of 25 becomes 5, a hit for length 5 and a miss for length 4.
  float fSqrDistance = 0.0f;
  bool bHit = false;
  switch (eForm) {
    case kAnySensor: bHit = pScene->GetFirstHitSensorObject(oRay, o.pObject, fSqrDistance, o.iSensorID); break;
    // This query does not report an ID, so o.iSensorID stays as the caller left it; the ID hit is
    // iMinID.
    case kSensorWithID: bHit = pScene->GetFirstHitSensorObjectWithID(oRay, o.pObject, fSqrDistance, iMinID); break;
    case kSensorInRange:
      bHit = pScene->GetFirstHitSensorObjectWithIDInRange(oRay, o.pObject, fSqrDistance, o.iSensorID, iMinID, iMaxID);
      break;
  }
  o.fDistance = std::sqrt(fSqrDistance);
  return bHit && o.pObject && o.fDistance <= fLength;
}

bool CastAtTerrain(Scene* pScene, Ray3 const& oRay, float fLength, TerrainHit& o) {
  SceneDynamicsManager* pManager = pScene ? pScene->GetDynamicsManager() : nullptr;
  Vector3 vPoint(0.0f), vNormal(0.0f);
  // The point and normal are dropped. The distance is compared as it comes, with no root, and a
  // hit at exactly fLength counts.
  return pManager && pManager->LaunchRayOnTerrainStaticGeom(oRay, o.iChunk, vPoint, vNormal, o.fDistance, o.iSurface) &&
         o.fDistance <= fLength;
}

Terrain* GetTerrain(Scene* pScene) { return pScene ? pScene->GetTerrain() : nullptr; }

// Checks the layer index along with the terrain, so a non-null result means that iLayer is valid.
// With two layers, 0 and 1 pass and 2 gives null.
Terrain* GetTerrainWithLayer(Scene* pScene, unsigned int iLayer) {
  Terrain* pTerrain = GetTerrain(pScene);
  return pTerrain && iLayer < pTerrain->GetVegetationLayerCount() ? pTerrain : nullptr;
}

// Look ---------------------------------------------------------------------------------------------

namespace {

// Scripts and plug-ins number the faces front, right, back, left, top, bottom.
constexpr unsigned int kSkyBoxFaces[6] = {SceneRenderSettings::kSkyBoxNegativeZ, SceneRenderSettings::kSkyBoxPositiveX,
                                          SceneRenderSettings::kSkyBoxPositiveZ, SceneRenderSettings::kSkyBoxNegativeX,
                                          SceneRenderSettings::kSkyBoxPositiveY, SceneRenderSettings::kSkyBoxNegativeY};

// Works on a copy and leaves alpha alone, which keeps the background's opacity or the ocean's
// colour factor when only the colour changes.
GFXColor WithChannels(GFXColor o, float r, float g, float b) {
  o.SetRF(r);
  o.SetGF(g);
  o.SetBF(b);
  return o;
}

}  // namespace

void SetBackgroundColor(Scene* pScene, float r, float g, float b) {
  if (!pScene) return;
  SceneRenderSettings& o = pScene->GetRenderSettings();
  o.SetBackgroundColor(WithChannels(o.GetBackgroundColor(), r, g, b));
}

// The counterpart of SetBackgroundColor: alpha changes and the colour stays. The opacity is not
// clamped here.
void SetBackgroundOpacity(Scene* pScene, float fOpacity) {
  if (!pScene) return;
  SceneRenderSettings& o = pScene->GetRenderSettings();
  GFXColor c = o.GetBackgroundColor();
  c.SetAF(fOpacity);
  o.SetBackgroundColor(c);
}

// The caller owns a reference to a non-null result and must release it. Null covers a missing
// scene or factory, an empty name and a texture that was not found.
GFXTexture* FindTexture(Scene* pScene, String const& sName) {
  ResourceFactory* pFactory = pScene && !sName.IsEmpty() ? pScene->GetResourceFactory() : nullptr;
  if (!pFactory) return nullptr;
  return static_cast<GFXTexture*>(
      pFactory->GetResource(Resource::kTypeTexture, ScriptBinding::BuildRunningModelResourceName(sName)));
}

void SetBackgroundTexture(Scene* pScene, String const& sName) {
  if (!pScene) return;
  // Removing the texture takes an empty name; a failed lookup matches neither branch, so the old
  // background stays.
  if (sName.IsEmpty()) {
    pScene->GetRenderSettings().SetBackgroundTexture(nullptr);
  } else if (GFXTexture* pTexture = FindTexture(pScene, sName)) {
    pScene->GetRenderSettings().SetBackgroundTexture(pTexture);
    pTexture->Release();
  }
}

// The script's face number indexes kSkyBoxFaces, so 6 and above must be refused first. Face 0, the
// front, becomes negative Z, and face 4, the top, becomes positive Y.
void SetSkyBoxFaceMap(Scene* pScene, unsigned char iFace, String const& sName) {
  if (!pScene || iFace >= 6) return;
  GFXTexture* pTexture = FindTexture(pScene, sName);
  pScene->GetRenderSettings().SetSkyBoxTexture(kSkyBoxFaces[iFace], pTexture);
  if (pTexture) pTexture->Release();
}

void SetOceanFoamMap(Scene* pScene, String const& sName) {
  if (!pScene) return;
  GFXTexture* pTexture = FindTexture(pScene, sName);
  // Null is passed on as well, so an empty or unknown name clears the foam map. The lookup's
  // reference is released only after this call.
  pScene->GetOcean().SetFoamMap(pTexture);
  if (pTexture) pTexture->Release();
}

void SetOceanSurfaceColor(Scene* pScene, float r, float g, float b) {
  SceneOcean* pOcean = pScene ? &pScene->GetOcean() : nullptr;
  // Without a reflector the colour is dropped, not stored for later.
  if (pOcean && pOcean->GetReflector()) pOcean->SetReflectionColor(WithChannels(pOcean->GetReflectionColor(), r, g, b));
}

void SetOceanSurfaceColorFactor(Scene* pScene, float fFactor) {
  SceneOcean* pOcean = pScene ? &pScene->GetOcean() : nullptr;
  if (!pOcean || !pOcean->GetReflector()) return;
  GFXColor c = pOcean->GetReflectionColor();
  // Limits the factor to 0 to 1: 1.5 becomes 1 and -0.2 becomes 0. A NaN fails the first
  // comparison and becomes 0 too.
  c.SetAF(fFactor > 0.0f ? (fFactor < 1.0f ? fFactor : 1.0f) : 0.0f);
  pOcean->SetReflectionColor(c);
}

}  // namespace Veldra::EngineCore::SceneOperations
