// The scene's life: construction with its managers, destruction, Clear and Reinit, its players,
// terrain and active camera.

#include "HighLevel/Scene/Scene.h"

#include "EditionLevel/Scene/SceneEditionManager.h"
#include "HighLevel/Object/Object.h"
#include "HighLevel/Scene/SceneDynamicsManager.h"
#include "HighLevel/Scene/SceneFactory.h"
#include "HighLevel/Scene/SceneLightmapManager.h"
#include "HighLevel/Scene/SceneNavigationManager.h"
#include "HighLevel/Scene/SceneParticleCalls.h"
#include "HighLevel/Scene/SceneSectorManager.h"
#include "HighLevel/Scene/SceneSoundManager.h"
#include "HighLevel/Terrain/Terrain.h"
#include "Kernel/Kernel.h"
#include "LowLevel/Core/ItemLifetime.h"
#include "LowLevel/Core/Log.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Graphics/GFXParticleSystemInstance.h"

namespace Veldra::EngineCore {

namespace {

// Builds, empties, restarts and destroys a scene together with the managers it owns. The
// constructor makes the managers and hands each the scene; Clear empties them but keeps them, so
// the scene can be filled again, and the destructor runs Clear before deleting them. Clear reaches
// the kernel without testing it, so the kernel must outlive its scenes. The factory is told when a
// scene has been emptied and again when it is destroyed.
template <typename T>
void DestroyManager(T*& pManager) {
  if (pManager) DeleteObject(pManager);
  pManager = nullptr;
}

// The manager learns its scene right after it is made. A failure is not reported here, which is
// why Clear and Reinit test each manager before using it.
template <typename T>
void CreateManager(T*& pManager, Scene* pScene) {
  if (NewObject(pManager)) pManager->SetScene(pScene);
}

}  // namespace

Scene::Scene()
    : iID(0),
      iNextObjectID(1),
      pActiveCamera(nullptr),
      pSoundManager(nullptr),
      pNavigationManager(nullptr),
      pDynamicsManager(nullptr),
      pLightmapManager(nullptr),
      pSectorManager(nullptr),
      pTerrain(nullptr),
      oOcean(this),
      iFlags(0) {
  // Particles meet a scene only once one exists: its first construction tells them how.
  static bool const bParticleCallsSet = (GFXParticleSystemInstance::SetSceneCalls(&kSceneParticleCalls), true);
  (void)bParticleCallsSet;
  CreateManager(pSoundManager, this);
  CreateManager(pNavigationManager, this);
  CreateManager(pDynamicsManager, this);
  CreateManager(pLightmapManager, this);
  CreateManager(pSectorManager, this);
  // The edition manager exists only in editor mode. A scene built without a kernel counts as not
  // being in the editor.
  if (Kernel* pKernel = Kernel::GetInstance(); pKernel && pKernel->GetMode() == Kernel::kModeEditor) {
    CreateManager(pEditionManager, this);
  }
}

// Clear must run while the managers still exist, because it empties them. It leaves the name
// alone, so the closing message can still print it, and the factory removes the scene from its
// list last.
Scene::~Scene() {
  ItemLifetime::End(this);
  StopPreloading();
  Clear();
  DestroyManager(pNavigationManager);
  DestroyManager(pDynamicsManager);
  DestroyManager(pLightmapManager);
  DestroyManager(pSectorManager);
  DestroyManager(pSoundManager);
  DestroyManager(pEditionManager);
  if (!sName.IsEmpty()) Log::MessageF(kLogCategoryNone, "Closed Scene '%s'", sName.GetBuffer());
  if (SceneFactory* pFactory = GetFactory()) pFactory->RemoveScene(this);
}

// Does nothing more until the last reference is dropped. After the deletion the object is gone, so
// no member may be used past that point.
void Scene::Release() {
  if (!DropReference()) return;
  Scene* pSelf = this;
  DeleteObject(pSelf);
}

SceneFactory* Scene::GetFactory() { return Kernel::GetInstance()->GetSceneFactory(); }
ObjectFactory* Scene::GetObjectFactory() const { return Kernel::GetInstance()->GetObjectFactory(); }
ObjectModelFactory* Scene::GetObjectModelFactory() const { return Kernel::GetInstance()->GetObjectModelFactory(); }
ResourceFactory* Scene::GetResourceFactory() const { return Kernel::GetInstance()->GetResourceFactory(); }

// Stores the ID as given without deriving it from the name, so the caller must pass a matching
// pair.
void Scene::SetNameAndID(String const& sNewName, unsigned int iNewID) {
  sName = sNewName;
  iID = iNewID;
  SetFlag(kFlagPersistent, true);
}

bool Scene::SetPersistant(String const& sNewName) {
  SceneFactory* pFactory = GetFactory();
  return pFactory && pFactory->SetScenePersistant(this, sNewName);
}

// Keeps the position of the last slash. For "a/b/c" that is index 3, giving "a/b/" or, without the
// slash, "a/b"; for "c" the result is empty.
String Scene::ExtractPackName(bool bWithoutSlash) const {
  int iSlash = -1;
  for (unsigned int i = 0; i < sName.GetLength(); ++i) {
    if (sName.GetBuffer()[i] == '/') iSlash = static_cast<int>(i);
  }
  if (iSlash < 0) return String();
  return sName.Left(static_cast<unsigned int>(bWithoutSlash ? iSlash : iSlash + 1));
}

void Scene::Clear() {
  RemoveAllPlayers();
  SetActiveCamera(nullptr);
  Kernel* pKernel = Kernel::GetInstance();
  // The kernel must not go on rendering a scene that is being emptied or destroyed.
  if (pKernel->GetSceneToRenderOnMainRenderTarget() == this) pKernel->SetSceneToRenderOnMainRenderTarget(nullptr);
  if (pLightmapManager) pLightmapManager->Clear();
  if (pNavigationManager) pNavigationManager->Clear();
  if (pSectorManager) pSectorManager->RemoveAllSectors();
  if (pSoundManager) pSoundManager->RemoveAllReferencedMusics();
  if (pEditionManager) pEditionManager->Clear();
  // The objects leave through their own removal, which lets go of the references the scene holds;
  // the tables are emptied further down, when they no longer stand for held objects.
  RemoveAllObjects();
  DestroyTerrain();
  DestroyOcean(false);
  ClearFastAccessCacheForObject();
  if (pDynamicsManager) pDynamicsManager->Clear();
  // Textures go with the settings; contrast, SSAO and depth outline stay.
  oRenderSettings.Clear();
  // This drops the persistent flag as well, although the name and ID stay.
  iFlags = 0;
  iNextObjectID = 1;
  oObjects.RemoveAll(true);
  oTags.RemoveAll(true);
  oObjectTags.RemoveAll(true);
  aScratch.RemoveAll(true);
  aActiveSensors.RemoveAll(true);
  // Called last, so the factory's callback meets a scene that is already empty.
  if (SceneFactory* pFactory = GetFactory()) pFactory->OnSceneUnloaded(this);
}

// Objects come first, each getting its sector again once its own state is back; physics and sound
// restart after all of them.
void Scene::Reinit() {
  Log::MessageF(kLogCategoryLoadSave, "Reinitializing scene '%s'", sName.GetBuffer());
  for (unsigned int i = 0; i < oObjects.GetCount(); ++i) {
    Object* pObject = *oObjects.GetAt(i);
    pObject->Reinit();
    // Sectors read from a file arrive after the objects whose boxes they sort.
    if (pSectorManager) pSectorManager->UpdateObject(pObject);
  }
  if (pDynamicsManager) pDynamicsManager->Reinit();
  if (pSoundManager) pSoundManager->Reinit();
  Log::MessageF(kLogCategoryNone, "Scene '%s' reinitialized", sName.GetBuffer());
}

void Scene::SetActiveCamera(Object* pCamera) {
  if (pCamera == pActiveCamera) return;
  // Moves the scene's one reference from the old camera to the new. Clear passes null, which gives
  // the reference back and skips the distance update.
  RefCounter::SetHeld(pActiveCamera, pCamera);
  // After a load or a cut, what the new camera sees is where it stands, not fading in toward it.
  if (pCamera) ForceDistanceClippingHardUpdate();
}

// The old terrain goes first, so it is lost even when the new one cannot be made.
bool Scene::CreateTerrain() {
  DestroyTerrain();
  if (!NewObject(pTerrain)) return false;
  pTerrain->SetScene(this);
  return true;
}

void Scene::DestroyTerrain() { DestroyManager(pTerrain); }

}  // namespace Veldra::EngineCore
