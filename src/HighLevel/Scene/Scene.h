#pragma once
// One level of a game: the objects that live together, keyed by ID, with fast-access sets by kind
// and tags by which scripts find them; the managers that give them sound, lightmaps, navigation,
// physics and sectors; an optional terrain; the level's render settings; the users in it. The
// scene factory makes and finds scenes, the scene file (Scene_File.cpp) loads and saves them, the
// game runs the current user's scene one frame at a time (Scene_Frame.cpp).
//
// Counted: the factory lists a persistent scene until its last reference goes. A scene holds one
// reference on each of its objects, one more per tag naming an object, and one on its active
// camera. Object IDs: the scene numbers ordinary objects from 1; IDs with bit 31 belong to the
// game's runtime objects, which the scene keeps as they are and never saves; 0 is invalid.
// Main thread only.

#include "HighLevel/Scene/SceneOcean.h"
#include "HighLevel/Scene/SceneRenderSettings.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/PointerHashTable.h"
#include "LowLevel/Core/Sphere.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Core/Vector3.h"
#include "LowLevel/Resource/RefCounter.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class File;
class Frustum;
class Object;
class ObjectFactory;
class ObjectModel;
class ObjectModelFactory;
class Ray3;
class Resource;
class ResourceFactory;
class SceneDynamicsManager;
class SceneFactory;
class SceneLightmapManager;
class SceneNavigationManager;
class SceneObjectIterator;
class SceneSectorManager;
class SceneEditionManager;
class SceneSoundManager;
class Terrain;

class Scene : public RefCounter {
public:
  // Scene files are named after the scene with this extension, under the factory's root folder.
  static constexpr char const kFileExtension[] = "scn";
  static constexpr char const kFileTag[] = "SCN";
  static constexpr unsigned char kFileVersion = 34;

  enum Flag : unsigned int {
    kFlagLoaded = 0x2,
    kFlagPersistent = 0x4,
    kFlagModified = 0x8,
    kFlagPaused = 0x10,
  };
  // The fast-access sets: the ten attribute kinds (by type bit), then the five controllers.
  enum FastAccessSet : unsigned int {
    kSetAIController = 10,
    kSetAnimController = 11,
    kSetDYNController = 12,
    kSetNAVController = 13,
    kSetSoundController = 14,
    kFastAccessSetCount = 15,
  };

  // Count 1, empty, temporary (no name, ID 0); made by the scene factory only.
  Scene();
  ~Scene() override;
  // A member-wise copy would share the managers and the objects' references, and both would free
  // them: Copy makes a real duplicate.
  Scene(Scene const&) = delete;
  Scene& operator=(Scene const&) = delete;

  // At zero the scene is destroyed, which takes it out of the factory's list.
  void Release() override;
  static SceneFactory* GetFactory();
  ObjectFactory* GetObjectFactory() const;
  ObjectModelFactory* GetObjectModelFactory() const;
  ResourceFactory* GetResourceFactory() const;

  String const& GetName() const { return sName; }
  // The CRC-32 of the name for a persistent scene, 0 for a temporary one.
  unsigned int GetID() const { return iID; }
  // The name up to its last "/" (with the slash unless bWithoutSlash); empty without one.
  String ExtractPackName(bool bWithoutSlash) const;
  bool IsPersistant() const { return (iFlags & kFlagPersistent) != 0; }
  // Through the factory: false when a listed scene has the name.
  bool SetPersistant(String const& sNewName);
  bool IsPaused() const { return (iFlags & kFlagPaused) != 0; }
  void SetPaused(bool b) { SetFlag(kFlagPaused, b); }
  bool HasBeenModified() const { return (iFlags & kFlagModified) != 0; }
  void SetModified(bool b) { SetFlag(kFlagModified, b); }
  bool IsLoaded() const { return (iFlags & kFlagLoaded) != 0; }
  void Optimize() {}

  // Life cycle (Scene.cpp) -----------------------------------------------------------------------
  // Lets every object, tag, user, music, lightmap and texture go, resets the render settings and
  // the flags; the scene keeps its name and ID. Calls the factory's unloaded callback.
  void Clear();
  // Brings every object and manager back to its state for a new run; after loading and on restart.
  void Reinit();

  // Scene file (Scene_File.cpp) ------------------------------------------------------------------
  // From the file of the scene's name: false, the scene left cleared, when it is missing or not a
  // scene file. An already loaded scene answers true and reads nothing.
  bool Load();
  bool Reload();
  // The body from an open file of that version; what a damaged section holds is skipped. True.
  bool Load(File& oFile, unsigned char iVersion);
  // False for an empty name, a failed integrity check or a file that cannot be written.
  bool Save();
  bool Save(File& oFile);

  // Copy and export (Scene_Copy.cpp) ---------------------------------------------------------------
  // This scene made a duplicate of the source after clearing it: its top-level objects copied in ID
  // order (groups with their sub-objects) under fresh IDs, with their tags and lightmaps; an empty
  // terrain where the source has one; the navigation and sector managers' data; the music playlist;
  // the settings; the ocean. True.
  bool Copy(Scene const& oSource);
  // A model holding the scene's lasting top-level objects, with one reference for the caller: the
  // object's own new model when there is one object, a group model of them all when there are more.
  // Null, warned about (category 1), for no object or one that already has a model.
  ObjectModel* CreateObjectModel() const;

  // Preloading (Scene_Preloading.cpp) -------------------------------------------------------------
  // Reads the list of resources the scene's file refers to; the game then steps it once a frame.
  // False when the scene is loaded or its file cannot be opened.
  bool StartPreloading();
  // Fetches the last waiting reference once the file manager has its file ready; answers the status.
  float StepPreloading();
  // Lets the held resources go and empties both lists.
  void StopPreloading();
  // 1 when loaded or nothing waits; otherwise held / (held + waiting), never above 0.99.
  float GetPreloadingStatus() const;
  bool IsPreloading() const { return aPreloadList.GetCount() != 0; }

  // Frame (Scene_Frame.cpp) ----------------------------------------------------------------------
  // Physics, activation of the objects by the active camera's frustum and distance, each active
  // object's frame, then the music (also while paused).
  void RunOneFrame(float fElapsedSeconds);
  // Clears the active bit of every active object, telling it; the next frame activates them again.
  void DeactivateAllObjects();
  // Brings every object's transform, bounding volumes and attributes up to date for drawing: each
  // top-level object updates itself and its children.
  void UpdateAllObjects();
  // Holds one reference of the camera; the same camera changes nothing. A new camera snaps every
  // object's distance clipping to its place (ForceDistanceClippingHardUpdate): a cut shows no fade.
  void SetActiveCamera(Object* pCamera);
  Object* GetActiveCamera() const { return pActiveCamera; }

  // Objects (Scene_Objects.cpp) -------------------------------------------------------------------
  // Takes a reference and numbers the object from the scene's counter unless its ID has bit 31. A
  // group's sub-objects are added too.
  bool AddObject(Object* pObject) { return AddObject(pObject, !IsRuntimeObjectID(pObject)); }
  // Adds the object under the ID it has.
  bool RestoreObject(Object* pObject) { return AddObject(pObject, false); }
  // A new object of the type (a copy of the source; a copy of the model's default object) that the
  // scene alone holds: the answer is borrowed. Null, nothing kept, when it cannot be made or added.
  Object* CreateObject(unsigned int iType);
  Object* CreateObject(Object const* pSource);
  Object* CreateObject(ObjectModel* pModel);
  // Takes the object out with its tags; with bWithSubObjects a group's sub-objects leave too, else
  // they are detached from the group and stay. False, with "Trying to remove an object which is not
  // in the scene (ID:%x)" (category 0), for an object that is not here.
  bool RemoveObject(Object* pObject, bool bWithSubObjects);
  // Waits first for the particle updater to finish every queued step (it may be stepping these
  // objects' emitters against this scene).
  bool RemoveAllObjects();
  // Every object without a parent that is temporary (flag 0x4 or ID bit 31), with its sub-objects.
  bool RemoveAllTemporaryObjects();
  // The top-level objects the editor imported (their edition data says so); none in the player.
  bool RemoveAllImportedObjects();
  unsigned int GetObjectCount() const { return oObjects.GetCount(); }
  // In ascending ID order; the index is not tested.
  Object* GetObjectAt(unsigned int iIndex) const { return *oObjects.GetAt(iIndex); }
  Object* GetObjectWithID(unsigned int iObjectID) const;
  // Whether a save writes the object: neither it nor a group above it is temporary. What refers to
  // other objects in the file (the active camera, tags, edition layers) names only these, as a
  // reload finds no other.
  static bool IsWrittenBySave(Object const* pObject);
  // Puts the object into the fast-access sets of its kinds and controllers and out of the others;
  // the object calls it when those change.
  void UpdateFastAccessCacheForObject(Object* pObject);

  // Tags -------------------------------------------------------------------------------------------
  // True when the tag already names that object; false, with "Tag '%s' already in use" (category 1),
  // when it names another, and silently when no object has the ID. The tag holds one reference.
  bool AddObjectTag(String const& sTag, unsigned int iObjectID);
  void RemoveObjectTag(String const& sTag);
  void RemoveAllObjectTags();
  Object* GetTaggedObject(String const& sTag) const;
  unsigned int GetTaggedObjectCount() const { return oTags.GetCount(); }
  // In tag order; the index is not tested.
  Object* GetTaggedObjectAt(unsigned int i) const { return *oTags.GetAt(i); }
  String const& GetObjectTagAt(unsigned int i) const { return *oTags.GetKeyAt(i); }
  // The object's first tag, or null.
  String const* GetObjectTag(Object const* pObject) const;

  // Players ----------------------------------------------------------------------------------------
  void AddPlayer(unsigned int iUserID) { oPlayers.Add(iUserID, iUserID); }
  void RemovePlayer(unsigned int iUserID) { oPlayers.Remove(iUserID); }
  void RemoveAllPlayers() { oPlayers.RemoveAll(true); }
  bool ContainsPlayer(unsigned int iUserID) const { return oPlayers.Contains(iUserID); }
  unsigned int GetPlayerCount() const { return oPlayers.GetCount(); }
  // In ascending order; the index is not tested.
  unsigned int GetPlayerIDAt(unsigned int iIndex) const { return *oPlayers.GetKeyAt(iIndex); }

  // Managers and terrain ---------------------------------------------------------------------------
  SceneSoundManager* GetSoundManager() const { return pSoundManager; }
  SceneLightmapManager* GetLightmapManager() const { return pLightmapManager; }
  SceneNavigationManager* GetNavigationManager() const { return pNavigationManager; }
  SceneDynamicsManager* GetDynamicsManager() const { return pDynamicsManager; }
  SceneSectorManager* GetSectorManager() const { return pSectorManager; }
  // Editor mode only; null in the player.
  SceneEditionManager* GetEditionManager() const { return pEditionManager; }
  Terrain* GetTerrain() const { return pTerrain; }
  // A new empty terrain in place of any; false when it cannot be made.
  bool CreateTerrain();
  void DestroyTerrain();
  // The ocean and its settings (SceneOcean.h); the scene frame updates it.
  SceneOcean& GetOcean() { return oOcean; }
  SceneOcean const& GetOcean() const { return oOcean; }
  bool CreateOcean(unsigned short iGridSize, float fUnitSize, float fWavesTiling) {
    return oOcean.Create(iGridSize, fUnitSize, fWavesTiling);
  }
  void DestroyOcean(bool bKeepFoamMap) { oOcean.Destroy(bKeepFoamMap); }
  void UpdateOcean(float fElapsedSeconds) { oOcean.Update(fElapsedSeconds); }
  bool HasOcean() const { return oOcean.HasOcean(); }
  float GetOceanHeightAtPoint(float x, float z) const { return oOcean.GetHeightAtPoint(x, z); }
  Vector3 GetOceanNormalAtPoint(float x, float z) const { return oOcean.GetNormalAtPoint(x, z); }
  // The ocean's run-time parts, null without an ocean (the normal map also without programs).
  GFXMeshInstance* GetOceanMeshInstance() const { return oOcean.GetMeshInstance(); }
  Object* GetOceanReflector() const { return oOcean.GetReflector(); }
  GFXTexture* GetOceanNormalMap() const { return oOcean.GetNormalMap(); }
  // The ocean's settings, kept and set with or without an ocean. The grid size, unit size and
  // waves tiling are those of the last CreateOcean; the origin's y is the waves' mean height.
  Vector3 const& GetOceanOrigin() const { return oOcean.GetOrigin(); }
  float GetOceanWavesMeanHeight() const { return oOcean.GetWavesMeanHeight(); }
  void SetOceanWavesMeanHeight(float f) { oOcean.SetWavesMeanHeight(f); }
  float GetOceanWavesAmplitude() const { return oOcean.GetWavesAmplitude(); }
  void SetOceanWavesAmplitude(float f) { oOcean.SetWavesAmplitude(f); }
  float GetOceanWavesTiling() const { return oOcean.GetWavesTiling(); }
  float GetOceanUnitSize() const { return oOcean.GetUnitSize(); }
  unsigned short GetOceanGridSize() const { return oOcean.GetGridSize(); }
  float GetOceanWavesWindSpeed() const { return oOcean.GetWavesWindSpeed(); }
  void SetOceanWavesWindSpeed(float f) { oOcean.SetWavesWindSpeed(f); }
  float GetOceanReflectorOffset() const { return oOcean.GetReflectorOffset(); }
  void SetOceanReflectorOffset(float f) { oOcean.SetReflectorOffset(f); }
  GFXColor GetOceanReflectionColor() const { return oOcean.GetReflectionColor(); }
  // Also the reflector's reflection clear colour.
  void SetOceanReflectionColor(GFXColor c) { oOcean.SetReflectionColor(c); }
  GFXColor GetOceanUnderwaterFogColor() const { return oOcean.GetUnderwaterFogColor(); }
  // Also the reflector's refraction clear and fog colours.
  void SetOceanUnderwaterFogColor(GFXColor c) { oOcean.SetUnderwaterFogColor(c); }
  float GetOceanUnderwaterFogDensity() const { return oOcean.GetUnderwaterFogDensity(); }
  // Also the reflector's refraction fog density.
  void SetOceanUnderwaterFogDensity(float f) { oOcean.SetUnderwaterFogDensity(f); }
  float GetOceanNormalMapTiling() const { return oOcean.GetNormalMapTiling(); }
  void SetOceanNormalMapTiling(float f) { oOcean.SetNormalMapTiling(f); }
  GFXTexture* GetOceanFoamMap() const { return oOcean.GetFoamMap(); }
  // One reference moves from the old map to the new; the same map changes nothing.
  void SetOceanFoamMap(GFXTexture* pMap) { oOcean.SetFoamMap(pMap); }
  float GetOceanFoamMapTiling() const { return oOcean.GetFoamMapTiling(); }
  void SetOceanFoamMapTiling(float f) { oOcean.SetFoamMapTiling(f); }
  float GetOceanFresnelPower() const { return oOcean.GetFresnelPower(); }
  void SetOceanFresnelPower(float f) { oOcean.SetFresnelPower(f); }
  float GetOceanFresnelBias() const { return oOcean.GetFresnelBias(); }
  void SetOceanFresnelBias(float f) { oOcean.SetFresnelBias(f); }
  float GetOceanReflectionNoiseScale() const { return oOcean.GetReflectionNoiseScale(); }
  void SetOceanReflectionNoiseScale(float f) { oOcean.SetReflectionNoiseScale(f); }
  float GetOceanRefractionNoiseScale() const { return oOcean.GetRefractionNoiseScale(); }
  void SetOceanRefractionNoiseScale(float f) { oOcean.SetRefractionNoiseScale(f); }
  float GetOceanFullReflectionDistance() const { return oOcean.GetFullReflectionDistance(); }
  void SetOceanFullReflectionDistance(float f) { oOcean.SetFullReflectionDistance(f); }
  SceneRenderSettings& GetRenderSettings() { return oRenderSettings; }
  SceneRenderSettings const& GetRenderSettings() const { return oRenderSettings; }

  // The render settings under the scene's own names: SceneRenderSettings keeps them, and these only
  // forward, so that a caller that knows the scene reaches them as the scene's.
  float GetFogDensity() const { return oRenderSettings.GetFogDensity(); }
  void SetFogDensity(float f) { oRenderSettings.SetFogDensity(f); }
  GFXColor GetFogColor() const { return oRenderSettings.GetFogColor(); }
  void SetFogColor(GFXColor o) { oRenderSettings.SetFogColor(o); }
  float GetBloomExposure() const { return oRenderSettings.GetBloomExposure(); }
  void SetBloomExposure(float f) { oRenderSettings.SetBloomExposure(f); }
  float GetBloomThreshold() const { return oRenderSettings.GetBloomThreshold(); }
  void SetBloomThreshold(float f) { oRenderSettings.SetBloomThreshold(f); }
  void SetBloomKernelSize(float f) { oRenderSettings.SetBloomKernelSize(f); }
  float GetBloomColoring() const { return oRenderSettings.GetBloomColoring(); }
  void SetBloomColoring(float f) { oRenderSettings.SetBloomColoring(f); }
  float GetBloomMotionBlur() const { return oRenderSettings.GetBloomMotionBlur(); }
  void SetBloomMotionBlur(float f) { oRenderSettings.SetBloomMotionBlur(f); }
  float GetLevelsMaster() const { return oRenderSettings.GetLevelsMaster(); }
  float GetLevelsRed() const { return oRenderSettings.GetLevelsRed(); }
  float GetLevelsGreen() const { return oRenderSettings.GetLevelsGreen(); }
  float GetLevelsBlue() const { return oRenderSettings.GetLevelsBlue(); }
  void SetLevelsMaster(float f) { oRenderSettings.SetLevelsMaster(f); }
  void SetLevelsRed(float f) { oRenderSettings.SetLevelsRed(f); }
  void SetLevelsGreen(float f) { oRenderSettings.SetLevelsGreen(f); }
  void SetLevelsBlue(float f) { oRenderSettings.SetLevelsBlue(f); }
  float GetSaturationMaster() const { return oRenderSettings.GetSaturationMaster(); }
  float GetSaturationRed() const { return oRenderSettings.GetSaturationRed(); }
  float GetSaturationGreen() const { return oRenderSettings.GetSaturationGreen(); }
  float GetSaturationBlue() const { return oRenderSettings.GetSaturationBlue(); }
  void SetSaturationMaster(float f) { oRenderSettings.SetSaturationMaster(f); }
  void SetSaturationRed(float f) { oRenderSettings.SetSaturationRed(f); }
  void SetSaturationGreen(float f) { oRenderSettings.SetSaturationGreen(f); }
  void SetSaturationBlue(float f) { oRenderSettings.SetSaturationBlue(f); }
  float GetContrastMaster() const { return oRenderSettings.GetContrastMaster(); }
  void SetContrastMaster(float f) { oRenderSettings.SetContrastMaster(f); }
  float GetMonochromeMaster() const { return oRenderSettings.GetMonochromeMaster(); }
  float GetMonochromeRed() const { return oRenderSettings.GetMonochromeRed(); }
  float GetMonochromeGreen() const { return oRenderSettings.GetMonochromeGreen(); }
  float GetMonochromeBlue() const { return oRenderSettings.GetMonochromeBlue(); }
  void SetMonochromeMaster(float f) { oRenderSettings.SetMonochromeMaster(f); }
  void SetMonochromeRed(float f) { oRenderSettings.SetMonochromeRed(f); }
  void SetMonochromeGreen(float f) { oRenderSettings.SetMonochromeGreen(f); }
  void SetMonochromeBlue(float f) { oRenderSettings.SetMonochromeBlue(f); }
  GFXColor GetAmbientColor() const { return oRenderSettings.GetAmbientColor(); }
  void SetAmbientColor(GFXColor o) { oRenderSettings.SetAmbientColor(o); }
  GFXColor GetShadowAmbientColor() const { return oRenderSettings.GetShadowAmbientColor(); }
  void SetShadowAmbientColor(GFXColor o) { oRenderSettings.SetShadowAmbientColor(o); }
  float GetShadowFadeDistance() const { return oRenderSettings.GetShadowFadeDistance(); }
  void SetShadowFadeDistance(float f) { oRenderSettings.SetShadowFadeDistance(f); }
  float GetShadowClipDistance() const { return oRenderSettings.GetShadowClipDistance(); }
  void SetShadowClipDistance(float f) { oRenderSettings.SetShadowClipDistance(f); }
  GFXColor GetBackgroundColor() const { return oRenderSettings.GetBackgroundColor(); }
  void SetBackgroundColor(GFXColor o) { oRenderSettings.SetBackgroundColor(o); }
  GFXTexture* GetBackgroundTexture() const { return oRenderSettings.GetBackgroundTexture(); }
  void SetBackgroundTexture(GFXTexture* pTexture) { oRenderSettings.SetBackgroundTexture(pTexture); }
  Vector2 const& GetBackgroundTextureUVOffset() const { return oRenderSettings.GetBackgroundTextureUVOffset(); }
  void SetBackgroundTextureUVOffset(Vector2 const& o) { oRenderSettings.SetBackgroundTextureUVOffset(o); }
  Vector2 const& GetBackgroundTextureUVScale() const { return oRenderSettings.GetBackgroundTextureUVScale(); }
  void SetBackgroundTextureUVScale(Vector2 const& o) { oRenderSettings.SetBackgroundTextureUVScale(o); }
  unsigned char GetBackgroundTextureWrapU() const { return oRenderSettings.GetBackgroundTextureWrapU(); }
  void SetBackgroundTextureWrapU(unsigned char i) { oRenderSettings.SetBackgroundTextureWrapU(i); }
  unsigned char GetBackgroundTextureWrapV() const { return oRenderSettings.GetBackgroundTextureWrapV(); }
  void SetBackgroundTextureWrapV(unsigned char i) { oRenderSettings.SetBackgroundTextureWrapV(i); }
  unsigned char GetBackgroundTextureFilteringMode() const {
    return oRenderSettings.GetBackgroundTextureFilteringMode();
  }
  void SetBackgroundTextureFilteringMode(unsigned char i) { oRenderSettings.SetBackgroundTextureFilteringMode(i); }
  GFXColor GetSkyBoxColor() const { return oRenderSettings.GetSkyBoxColor(); }
  void SetSkyBoxColor(GFXColor o) { oRenderSettings.SetSkyBoxColor(o); }
  GFXTexture* GetSkyBoxTexturePositiveX() const { return oRenderSettings.GetSkyBoxTexturePositiveX(); }
  GFXTexture* GetSkyBoxTextureNegativeX() const { return oRenderSettings.GetSkyBoxTextureNegativeX(); }
  GFXTexture* GetSkyBoxTexturePositiveY() const { return oRenderSettings.GetSkyBoxTexturePositiveY(); }
  GFXTexture* GetSkyBoxTextureNegativeY() const { return oRenderSettings.GetSkyBoxTextureNegativeY(); }
  GFXTexture* GetSkyBoxTexturePositiveZ() const { return oRenderSettings.GetSkyBoxTexturePositiveZ(); }
  GFXTexture* GetSkyBoxTextureNegativeZ() const { return oRenderSettings.GetSkyBoxTextureNegativeZ(); }
  void SetSkyBoxTexturePositiveX(GFXTexture* pTexture) { oRenderSettings.SetSkyBoxTexturePositiveX(pTexture); }
  void SetSkyBoxTextureNegativeX(GFXTexture* pTexture) { oRenderSettings.SetSkyBoxTextureNegativeX(pTexture); }
  void SetSkyBoxTexturePositiveY(GFXTexture* pTexture) { oRenderSettings.SetSkyBoxTexturePositiveY(pTexture); }
  void SetSkyBoxTextureNegativeY(GFXTexture* pTexture) { oRenderSettings.SetSkyBoxTextureNegativeY(pTexture); }
  void SetSkyBoxTexturePositiveZ(GFXTexture* pTexture) { oRenderSettings.SetSkyBoxTexturePositiveZ(pTexture); }
  void SetSkyBoxTextureNegativeZ(GFXTexture* pTexture) { oRenderSettings.SetSkyBoxTextureNegativeZ(pTexture); }
  float GetClipPerPixelLightingScreenSize() const { return oRenderSettings.GetClipPerPixelLightingScreenSize(); }
  void SetClipPerPixelLightingScreenSize(float f) { oRenderSettings.SetClipPerPixelLightingScreenSize(f); }
  float GetFadeSpecularLightingScreenSize() const { return oRenderSettings.GetFadeSpecularLightingScreenSize(); }
  void SetFadeSpecularLightingScreenSize(float f) { oRenderSettings.SetFadeSpecularLightingScreenSize(f); }
  float GetClipSpecularLightingScreenSize() const { return oRenderSettings.GetClipSpecularLightingScreenSize(); }
  void SetClipSpecularLightingScreenSize(float f) { oRenderSettings.SetClipSpecularLightingScreenSize(f); }
  float GetFadeNormalMappingScreenSize() const { return oRenderSettings.GetFadeNormalMappingScreenSize(); }
  void SetFadeNormalMappingScreenSize(float f) { oRenderSettings.SetFadeNormalMappingScreenSize(f); }
  float GetClipNormalMappingScreenSize() const { return oRenderSettings.GetClipNormalMappingScreenSize(); }
  void SetClipNormalMappingScreenSize(float f) { oRenderSettings.SetClipNormalMappingScreenSize(f); }
  float GetSpecularLightingFactorFromScreenSize(float s) const {
    return oRenderSettings.GetSpecularLightingFactorFromScreenSize(s);
  }
  float GetNormalMappingFactorFromScreenSize(float s) const {
    return oRenderSettings.GetNormalMappingFactorFromScreenSize(s);
  }

  // What the scene refers to (Scene_References.cpp) ----------------------------------------------
  // Appended once each: the matching objects' resources (without what their models hold with
  // bSkipModelContents), the musics, the background and sky textures, the terrain's resources unless
  // bSkipTerrain, and the ocean's foam map. True when anything was added.
  bool SearchReferencedResources(unsigned int iObjectTypes, int iType, Array<ResourceRef>& aList,
                                 bool bOnlyModified, bool bSkipModelContents, bool bSkipTerrain) const;
  // The matching objects' models (left out with bTerrainOnly), then the terrain's.
  bool SearchReferencedObjectModels(unsigned int iObjectTypes, Array<ObjectModel*>& aList, bool bTerrainOnly) const;
  // The full searches, then every entry of the list with a name that does not begin with (contain)
  // the text is taken out; entries without a name stay. False when nothing was found or the text is
  // empty, the found entries left in the list.
  bool SearchReferencedObjectModelsWitchNameBeginsWith(unsigned int iObjectTypes, String const& sText,
                                                      Array<ObjectModel*>& aList, bool bCaseSensitive) const;
  bool SearchReferencedObjectModelsWitchNameContains(unsigned int iObjectTypes, String const& sText,
                                                    Array<ObjectModel*>& aList, bool bCaseSensitive) const;
  bool SearchReferencedResourcesWitchNameBeginsWith(unsigned int iObjectTypes, int iType, String const& sText,
                                                    Array<ResourceRef>& aList, bool bCaseSensitive) const;
  bool SearchReferencedResourcesWitchNameContains(unsigned int iObjectTypes, int iType, String const& sText,
                                                  Array<ResourceRef>& aList, bool bCaseSensitive) const;

  // Sensors (Scene_Sensors.cpp) -------------------------------------------------------------------
  // The nearest active detectable sensor of an active sensor object that the ray meets: the object,
  // the squared distance along the ray and the sensor's ID. The forms with IDs consider only the
  // sensors whose ID is the one given, or within [iMinID, iMaxID].
  bool GetFirstHitSensorObject(Ray3 const& oRay, Object*& pHit, float& fSqrDistance, unsigned char& iSensorID) const;
  bool GetFirstHitSensorObjectWithID(Ray3 const& oRay, Object*& pHit, float& fSqrDistance,
                                     unsigned char iSensorID) const;
  bool GetFirstHitSensorObjectWithIDInRange(Ray3 const& oRay, Object*& pHit, float& fSqrDistance,
                                            unsigned char& iSensorID, unsigned char iMinID, unsigned char iMaxID) const;
  // Tests the sensors of this frame's active sensor objects against each other and queues the sensor
  // events. RunOneFrame calls it after the objects' frame.
  void UpdateSensors();
  // Sensor pairs met in the last frames whose end has not been told yet.
  unsigned int GetSensorContactCount() const { return oSensorContacts.GetCount(); }

  // Queries (Scene_Queries.cpp) --------------------------------------------------------------------
  // Every query takes a type filter read as the object iterator reads it: 0x7FFFFFFF every object, 0
  // dummy objects only, other filters the objects whose type shares a bit with it.
  bool ContainsObjectsOfType(unsigned int iTypes) const;
  unsigned int SearchObjectCount(unsigned int iTypes) const;
  // Those with flag 0x4 or ID bit 31; those in a group; those a save writes records of (neither
  // temporary nor in a group).
  unsigned int SearchTemporaryObjectCount(unsigned int iTypes) const;
  unsigned int SearchInGroupObjectCount(unsigned int iTypes) const;
  unsigned int SearchSaveableObjectCount(unsigned int iTypes) const;
  // Appends every matching object; true when any matched.
  bool SearchAllObjects(unsigned int iTypes, Array<Object*>& aFound) const;
  // Appends the matching objects whose bounding sphere and then box meet the frustum; true when any
  // object matched the filter, whether or not one was in the frustum.
  bool SearchAllObjectsInFrustum(unsigned int iTypes, Frustum const& oFrustum, Array<Object*>& aFound) const;
  // Append the matching objects whose bounding sphere overlaps the other's (strictly; the other
  // object itself when its radius is positive), the sphere's, or meets the ray; true when any was.
  bool SearchCollidingObjects(unsigned int iTypes, Object const& oOther, Array<Object*>& aFound) const;
  bool SearchCollidingObjects(unsigned int iTypes, Sphere const& oSphere, Array<Object*>& aFound) const;
  bool SearchCollidingObjects(unsigned int iTypes, Ray3 const& oRay, Array<Object*>& aFound) const;
  // The nearest mesh hit among the shapes of the kinds, within the ray's segment; the point along
  // the ray, and (0, 1, 0) as the normal, whatever was hit.
  bool LaunchRay(unsigned int iTypes, Ray3 const& oRay, Object*& pHit, Vector3* pPoint, Vector3* pNormal);
  // Objects are named by their edition data, which only the editor makes. The first matching object
  // of that name (without bCaseSensitive, both compared in lower case); null when none.
  Object* SearchObjectWithName(unsigned int iTypes, String const& sName, bool bCaseSensitive) const;
  // Append the named objects of the kinds whose edition name begins with (contains) the text; false
  // for an empty text. Without bCaseSensitive both sides are compared in lower case.
  bool SearchObjectsWitchNameBeginsWith(unsigned int iTypes, String const& sText, Array<Object*>& aFound,
                                        bool bCaseSensitive) const;
  bool SearchObjectsWitchNameContains(unsigned int iTypes, String const& sText, Array<Object*>& aFound,
                                      bool bCaseSensitive) const;
  // A name no object has yet: the base without a " (n)" suffix, then "Base (n + 1)" past the largest
  // n in use; the base itself when no name begins with it; "New Object" for an empty base.
  String GenerateValidObjectName(String const& sBase);
  // Every named object with a model takes the model's name, then every named object in ID order a
  // generated one: each ends up numbered.
  void RebuildObjectsNames();
  // The sphere around the matching objects' bounding spheres (the active camera left out when
  // asked), centred on their centres' mean, after UpdateAllObjects; a zero sphere for none.
  Sphere ComputeBoundingSphere(unsigned int iTypes, bool bExcludeActiveCamera);
  // With an active camera, every object of the kinds that can be drawn (mask 0x31E) that clips by
  // distance takes the fade its distance to the camera calls for at once, as after a long step.
  void ForceDistanceClippingHardUpdate();
  // Finds every object's sector again when the sector manager holds sectors.
  void ForceUpdateAllObjectsSectors();

  // The ID the object stores is the key it is filed under; with bFix a mismatch is mended (and
  // warned), else it makes the answer false.
  bool CheckIntegrity(bool bFix);

protected:
  friend class SceneFactory;
  friend class SceneObjectIterator;

  void SetNameAndID(String const& sNewName, unsigned int iNewID);
  void SetFlag(unsigned int iFlag, bool b) { iFlags = b ? (iFlags | iFlag) : (iFlags & ~iFlag); }

  // With bGenerate the object takes a fresh ID from the counter. False, with "Skipping object with
  // invalid ID" (category 0), for ID 0, and silently for an ID already used; without bGenerate, a
  // group whose sub-objects cannot all keep their IDs is refused whole, with "Could not add group
  // object sub objects" (category 0).
  bool AddObject(Object* pObject, bool bGenerate);
  unsigned int GenerateValidObjectID() { return iNextObjectID++; }
  // The counter goes past the largest ID in use.
  void ComputeNextValidObjectID();
  bool AddGroupObjectSubObjects(Object* pObject, bool bGenerate);
  // Whether every sub-object under the group can keep its ID: not 0, not in the table, and not
  // another's under the same group (oClaimed gathers those met so far).
  bool SubObjectsCanKeepTheirIDs(Object const* pGroup, IntegerHashTable<unsigned char>& oClaimed) const;
  void RemoveFastAccessCacheForObject(Object* pObject);
  void ClearFastAccessCacheForObject();
  // Adds an object the scene has just made, giving back its creation reference; on failure the
  // object goes and the answer is null.
  Object* AdoptCreatedObject(Object* pObject);
  PointerHashTable<Object*> const& GetFastAccessSet(unsigned int iSet) const { return aFastAccess[iSet]; }

  // Scene file sections (Scene_File.cpp).
  bool OpenForLoadAndCheckHeader(File& oFile, unsigned char& iVersion);
  String BuildLoadPath() const;
  String BuildSavePath() const;
  void LoadSettings(File& oFile, unsigned char iVersion);
  void SaveSettings(File& oFile);
  void LoadObjects(File& oFile, unsigned char iVersion);
  void LoadObjectsBefore7(File& oFile, unsigned char iVersion);
  // One object record section; the object made of it, or null when the section is empty.
  Object* LoadObjectRecord(File& oFile, unsigned char iVersion);
  void SaveObjects(File& oFile);
  static bool IsSaveable(Object const* pObject);
  void LoadObjectTags(File& oFile);
  void SaveObjectTags(File& oFile);
  bool SaveReferencedResources(File& oFile);
  // Reads the list into aPreloadList.
  bool LoadReferencedResources(File& oFile);
  GFXTexture* LoadSettingsTexture(String const& sName, char const* pWarning);
  // The ocean's section: its settings, and the ocean made again when the scene had one. True.
  bool LoadOceanSettings(File& oFile, unsigned char iVersion);
  bool SaveOceanSettings(File& oFile);
  // The source object's tags and lightmap given to its copy, and those of their sub-objects pairwise.
  void CopyTagsAndLightmaps(Scene const& oSource, Object const* pFrom, Object* pTo);

private:
  static bool IsRuntimeObjectID(Object const* pObject);
  // The active camera's global place (the origin without a camera).
  Vector3 GetCameraPosition() const;
  // From the centre of the object's bounding sphere.
  static float ComputeDistanceToCamera(Object const* pObject, Vector3 const& oCameraPosition);
  static bool IsInFastAccessSet(Object const* pObject, unsigned int iSet);
  // Objects without a parent that are not temporary: those the file holds records of.
  unsigned int CountSaveableObjects() const;
  // Objects that are not temporary, sub-objects included.
  unsigned int CountLastingObjects() const;
  // Removes, with their sub-objects, the objects without a parent that pass the test; true when
  // every removal succeeded.
  bool RemoveAllTopLevelObjectsWhere(bool (*pTest)(Object const&));

  String sName;
  unsigned int iID;
  unsigned int iNextObjectID;
  Object* pActiveCamera;               // counted
  IntegerHashTable<Object*> oObjects;  // one reference each, ascending IDs
  StringHashTable<Object*> oTags;      // one reference per tag
  PointerHashTable<String> oObjectTags;  // object address -> its first tag
  Array<Object*> aScratch;               // working list of removal sweeps
  Array<Object*> aActiveSensors;         // gathered by each unpaused frame
  IntegerHashTable64<unsigned char> oSensorContacts;  // pair key -> contact state (Scene_Sensors.cpp)
  IntegerHashTable<unsigned int> oPlayers;
  PointerHashTable<Object*> aFastAccess[kFastAccessSetCount];  // not counted
  SceneSoundManager* pSoundManager;        // owned
  SceneNavigationManager* pNavigationManager;  // owned
  SceneDynamicsManager* pDynamicsManager;  // owned
  SceneLightmapManager* pLightmapManager;  // owned
  SceneSectorManager* pSectorManager;      // owned
  SceneEditionManager* pEditionManager = nullptr;  // owned; editor mode only
  Terrain* pTerrain;                       // owned, null without terrain
  SceneRenderSettings oRenderSettings;
  SceneOcean oOcean;
  unsigned int iFlags;
  Array<ResourceRef> aPreloadList;  // still to fetch; the last one goes first
  Array<Resource*> aPreloaded;      // counted until StopPreloading
};

}  // namespace Veldra::EngineCore
