#pragma once
// One running game: its users (game players) with their scene, objects, HUD and environment; the
// scenes it uses; the AI models every default user starts with; the resources and object models it
// keeps loaded; the objects it creates while it runs; its AI message queue and AI stack; its
// options, applied to the devices and the renderer; its overlay movie; and the callbacks through
// which the embedding host takes part.
//
// The current user is the entry of the users table under the current user ID: the user whose AI,
// scene, HUD and sound the frame runs. There is none when no entry has that ID.
//
// Counted: the game factory makes games (and lists them until their last reference goes), the
// kernel holds one while the game is current and one for each game's turn, and the life-cycle calls
// (Run, Pause, Stop, RunOneFrame, Reload) hold one for their length, so that a host callback that
// lets the game go frees it only when the call has ended. The game owns its players, runtime
// objects, message manager and AI stack and holds one reference of each scene, model and resource
// it points to. Main thread only.

#include "HighLevel/AI/AIVariable.h"
#include "LowLevel/Core/Array.h"
#include "LowLevel/Core/IntegerHashTable.h"
#include "LowLevel/Core/Memory.h"
#include "LowLevel/Core/Queue.h"
#include "LowLevel/Core/SharedLibrary.h"
#include "LowLevel/Core/String.h"
#include "LowLevel/Core/StringHashTable.h"
#include "LowLevel/Core/Timer.h"
#include "LowLevel/Resource/RefCounter.h"
#include "LowLevel/Resource/Resource.h"
#include "LowLevel/Resource/ResourceRef.h"

namespace Veldra::EngineCore {

class AIModel;
class AIStack;
class Buffer;
class File;
class GameEditionData;
class GameFactory;
class GamePlayer;
class MessageManager;
class MOVMovie;
class Object;
class ObjectModel;
class Renderer;
class Scene;

}  // namespace Veldra::EngineCore

namespace VoxX {
class Plugin;
}

namespace Veldra::EngineCore {

class Game : public RefCounter {
public:
  // Option numbers: the values of the application package's option constants.
  enum Option : unsigned int {
    kOptionFullscreen = 0,
    kOptionTexturesQuality = 1,
    kOptionDynamicShadowsQuality = 2,
    kOptionSwapInterval = 4,
    kOptionTerrainsQuality = 9,
    kOptionNetworkStreams = 10,
    kOptionShadersQuality = 11,
    kOptionViewportRotation = 12,
    kOptionAutomaticVirtualKeyboard = 13,
    kOptionFullscreenWidth = 14,
    kOptionFullscreenHeight = 15,
    kOptionDynamicShadowsBufferCount = 16,
    kOptionDynamicShadowsBufferSize = 17,
    kOptionDynamicShadowsScreenSpaceBlur = 18,
    kOptionDynamicShadowsPCFSampleCount = 19,
    kOptionDynamicShadowsConstantSampling = 20,
    kOptionHardwareOcclusion = 21,
    kOptionAudioMasterVolume = 22,
    kOptionTexturesAnisotropyLevel = 23,
    kOptionTexturesMipmapBias = 24,
    kOptionRenderingEnabled = 25,  // 0: the rendering pass draws nothing for this game
  };
  static constexpr unsigned int kOptionCount = 32;

  // Runtime object IDs: bit 31 set. The first automatic one, and the requested ID that asks for the
  // next automatic one.
  static constexpr unsigned int kFirstRuntimeObjectID = 0x80000008;
  static constexpr unsigned int kAutomaticRuntimeObjectID = 0x80000000;

  // A referenced scene: an external scene may fail to load without failing the game; a runtime
  // scene is not loaded with the others nor written to the game file.
  enum SceneRefFlag : unsigned int { kSceneRefExternal = 0x1, kSceneRefRuntime = 0x2 };
  struct SceneRef {
    Scene* pScene = nullptr;  // one reference
    unsigned int iFlags = 0;
  };

  // Host callbacks; each receives the user data given with it last.
  using PlayerSceneChangedCallback = void (*)(GamePlayer* pPlayer, void* pUserData);
  using PlayerEnvironmentSaveCallback = bool (*)(GamePlayer* pPlayer, String const& sEnvironmentName, void* pUserData);
  using PlayerEnvironmentLoadCallback = bool (*)(GamePlayer* pPlayer, String const& sEnvironmentName, void* pUserData);
  using PlayerEnvironmentVariableSaveCallback = bool (*)(GamePlayer* pPlayer, String const& sEnvironmentName,
                                                         String const& sVariableName, void* pUserData);
  using PlayerEnvironmentVariableLoadCallback = bool (*)(GamePlayer* pPlayer, String const& sEnvironmentName,
                                                         String const& sVariableName, void* pUserData);
  using PlayerFileSaveCallback = bool (*)(GamePlayer* pPlayer, String const& sFileName, Buffer const& oData,
                                          void* pUserData);
  using StopCallback = void (*)(Game* pGame, void* pUserData);
  using PlayOverlayExternalMovieCallback = bool (*)(Game* pGame, String const& sPath, void* pUserData);
  using StopOverlayExternalMovieCallback = void (*)(Game* pGame, void* pUserData);
  using OptionCallback = void (*)(Game* pGame, unsigned int iOption, unsigned int iValue, void* pUserData);

  // Logs "Average FPS : %f" (category 0), then lets go of the overlay movie, the current scene, the
  // users, the runtime objects, the forced loads, the main models and the referenced scenes; leaves
  // the kernel's game factory and destroys the message manager and the AI stack.
  ~Game() override;
  Game(Game const&) = delete;
  Game& operator=(Game const&) = delete;

  void Release() override;
  static GameFactory* GetFactory();

  // Identity and host data (Game.cpp) -----------------------------------------------------------
  void SetName(String const& sNewName) { sName = sNewName; }
  String const& GetName() const { return sName; }
  void SetNetworkID(unsigned int iID) { iNetworkID = iID; }
  unsigned int GetNetworkID() const { return iNetworkID; }
  void SetProductID(String const& sID) { sProductID = sID; }
  String const& GetProductID() const { return sProductID; }
  void SetParentalLevel(unsigned char iLevel) { iParentalLevel = iLevel; }
  unsigned char GetParentalLevel() const { return iParentalLevel; }
  // Stores the path with backslashes turned into slashes; the pack folder becomes the path up to and
  // including its last slash, or "/" without one.
  void SetPackPath(String const& sPath);
  String const& GetPackPath() const { return sPackPath; }
  String const& GetPackDirectory() const { return sPackDirectory; }
  // The kernel's work path followed by "Plugins/", as it was when the game was made, unless the one
  // who loaded the game's pack extracted its plug-ins elsewhere and said so (ending with '/').
  String const& GetNativePluginsDirectory() const { return sNativePluginsDirectory; }
  void SetNativePluginsDirectory(String const& sFolder) { sNativePluginsDirectory = sFolder; }
  // Null only when it could not be made.
  MessageManager* GetMessageManager() const { return pMessageManager; }
  AIStack* GetAIStack() const { return pAIStack; }
  // The test script the editor keeps; every game has one.
  GameEditionData* GetEditionData() const { return pEditionData; }
  bool HasEditionData() const { return pEditionData != nullptr; }
  // Not counted.
  void SetCurrentRenderer(Renderer* pRenderer) { pCurrentRenderer = pRenderer; }
  Renderer* GetCurrentRenderer() const { return pCurrentRenderer; }

  // Life cycle and frame (Game_LifeCycle.cpp) ---------------------------------------------------
  // States: stopped (neither flag), running, paused.
  // Stopped: resets the run-time state, registers the native plug-ins (a failure is only a warning),
  // makes the default user and reinitialises the scenes, its HUD and its AI. Then running; false
  // when the start failed (the game stays stopped).
  bool Run();
  // Running to paused; the user's AI hears "onApplicationWillPause" at once. Nothing otherwise.
  void Pause();
  // Paused (or running) to running with "onApplicationHasResumed" for the next frame; a stopped
  // game is run.
  void Resume();
  // A running or paused game's AI hears "onApplicationWillQuit" at once; then the game is reset to
  // stopped in every case.
  void Stop();
  bool IsRunning() const { return bRunning; }
  bool IsPaused() const { return bPaused; }
  // Served at the start of the next frame: a restart stops and runs the game; a stop stops it, calls
  // the stop callback and ends that frame.
  void RestartNextFrame() { bRestartRequested = true; }
  void StopNextFrame() { bStopRequested = true; }
  // One frame, with the game current for it: requests, devices, users joining and leaving, HUD
  // input, AI messages, preloading, the current user's AI, scene and HUD (each only while still
  // running), the sound listener and the deferred destructions. Nothing while the kernel will shut
  // down. The answer is the AI controller's, true when it did not run.
  bool RunOneFrame();
  // Measures the time since the last call times the factor, sleeps up to the minimum frame time,
  // clamps to the minimum and maximum, adds it to the total and to the samples whose trimmed mean
  // is the average frame time.
  void UpdateFrameTimer();
  unsigned int GetCurrentFrame() const { return iCurrentFrame; }
  float GetLastFrameTime() const { return fLastFrameTime; }
  float GetAverageFrameTime() const { return fAverageFrameTime; }
  float GetTotalFrameTime() const { return fTotalFrameTime; }
  // At least 0.0001; at most 1; not below 0 (a NaN counts as 0).
  void SetMinFrameTime(float fSeconds) { fMinFrameTime = fSeconds > 0.0001f ? fSeconds : 0.0001f; }
  void SetMaxFrameTime(float fSeconds) { fMaxFrameTime = fSeconds < 1.0f ? fSeconds : 1.0f; }
  void SetTotalFrameTime(float fSeconds) { fTotalFrameTime = fSeconds > 0.0f ? fSeconds : 0.0f; }
  void SetFrameTimeFactor(float fFactor) { fFrameTimeFactor = fFactor > 0.0f ? fFactor : 0.0f; }
  float GetMinFrameTime() const { return fMinFrameTime; }
  float GetMaxFrameTime() const { return fMaxFrameTime; }
  float GetFrameTimeFactor() const { return fFrameTimeFactor; }
  // Empties the samples and keeps room for 3 to 64 of them.
  void ResetAverageFrameTimeSampleQueue(unsigned int iSampleCount);
  unsigned int GetFrameTimeSampleCapacity() const { return oFrameTimeSamples.GetSize(); }

  // Game file (Game_File.cpp) --------------------------------------------------------------------
  // The file is the kernel's work path, the game factory's folder, the game's name and ".gam".
  static constexpr char const kFileTag[] = "GAM";
  static constexpr unsigned char kFileVersion = 15;
  // Reads the definition from the game's file. False, with one warning and nothing of the game
  // changed, for an empty name, a name that would leave the games folder (a ".." part or a leading
  // slash or backslash), a file that cannot be opened or a wrong tag.
  bool Load();
  // Writes the definition in the current version; false for an empty name or one that would leave
  // the games folder.
  bool Save();
  // Lets go of the run-time state and the definition, then loads it again.
  bool Reload();
  // The native plug-ins the file refers to are kept with the plug-ins (AddNativePluginReference …).

  // Users (Game_Players.cpp) ----------------------------------------------------------------------
  // The user of that ID; a new one when there is none, logged as "Created player %d" (category 6).
  // Only the user of the default ID starts with the main AI models' instances, a main object and a
  // main camera made from the main models (runtime objects of the two IDs, 0x80000000 for the next
  // free ones) and the initial environment; every other user starts empty. Null when the user
  // cannot be made.
  GamePlayer* CreatePlayer(unsigned int iUserID, unsigned int iMainObjectID, unsigned int iMainCameraID);
  // Destroys the user's main object and main camera (runtime objects, at once), lets the user go and
  // logs "Destroyed player %d" (category 6). Nothing for an ID without a user.
  void DestroyPlayer(unsigned int iUserID);
  // Leaves the current scene, then destroys every user.
  void DestroyAllPlayers();
  // The default ID becomes the new ID, even when the rest fails. The default user (when there is
  // one) moves to the new ID, which becomes the current user ID, with the message "Changed default
  // user ID from %#.8x to %#.8x" (category 6). False, the user left under the old ID, when another
  // user has the new ID.
  bool SetDefaultPlayerID(unsigned int iUserID);
  unsigned int GetDefaultPlayerID() const { return iDefaultPlayerID; }
  GamePlayer* GetDefaultPlayer() const { return GetPlayer(iDefaultPlayerID); }
  // Only stores the ID.
  void SetCurrentPlayer(unsigned int iUserID) { iCurrentPlayerID = iUserID; }
  unsigned int GetCurrentPlayerID() const { return iCurrentPlayerID; }
  GamePlayer* GetCurrentPlayer() const { return GetPlayer(iCurrentPlayerID); }
  GamePlayer* GetPlayer(unsigned int iUserID) const;
  unsigned int GetPlayerCount() const { return oPlayers.GetCount(); }
  // In ID order; null past the count.
  GamePlayer* GetPlayerAt(unsigned int iIndex) const {
    return iIndex < oPlayers.GetCount() ? *oPlayers.GetAt(iIndex) : nullptr;
  }
  // Users made and destroyed since the frame last announced them, by ID.
  IntegerHashTable<unsigned int> const& GetNewlyConnectedPlayerIDs() const { return oNewlyConnectedPlayerIDs; }
  IntegerHashTable<unsigned int> const& GetNewlyDisconnectedPlayerIDs() const { return oNewlyDisconnectedPlayerIDs; }

  // The current user's scene (Game_Players.cpp) --------------------------------------------------
  // Moves the current user into the scene (or out of every scene with null): its main object and
  // main camera leave the old scene and join the new one, the main camera (or else the scene's own
  // camera) becomes the active camera, the scene's user list is rebuilt, and the user scene changed
  // callback is called. Nothing without a current user or for the scene it is in.
  void SetCurrentPlayerScene(Scene* pScene);
  Scene* GetCurrentPlayerScene() const { return pCurrentPlayerScene; }
  // True at once for the scene being preloaded; false for the current scene; otherwise the previous
  // preloading stops and the scene's preloading starts (false for null).
  bool StartCurrentPlayerScenePreloading(Scene* pScene);
  Scene* GetCurrentPlayerPreloadingScene() const { return pPreloadingScene; }
  // The preloading scene's progress, -1 without one.
  float GetCurrentPlayerScenePreloadingStatus() const;

  // Referenced scenes (Game_Scenes.cpp): keyed by scene ID, the CRC-32 of the scene's name -------
  // Asks the scene factory for the scene; nothing when the ID is referenced already or no scene can
  // be had. Names differing in case are different scenes.
  void AddReferencedScene(String const& sName, unsigned int iFlags);
  void RemoveReferencedScene(String const& sName);
  void RemoveReferencedSceneAt(unsigned int iIndex);
  void RemoveAllReferencedScenes();
  unsigned int GetReferencedScenesCount() const { return oReferencedScenes.GetCount(); }
  // The index accessors answer null, 0 or false past the count.
  Scene* GetReferencedSceneAt(unsigned int iIndex) const;
  unsigned int GetReferencedSceneIDAt(unsigned int iIndex) const;
  String const* GetReferencedSceneNameAt(unsigned int iIndex) const;
  unsigned int GetReferencedSceneFlagsAt(unsigned int iIndex) const;
  bool IsReferencedSceneExternalAt(unsigned int iIndex) const {
    return (GetReferencedSceneFlagsAt(iIndex) & kSceneRefExternal) != 0;
  }
  bool IsReferencedSceneRuntimeAt(unsigned int iIndex) const {
    return (GetReferencedSceneFlagsAt(iIndex) & kSceneRefRuntime) != 0;
  }
  void SetReferencedSceneExternalAt(unsigned int iIndex, bool bExternal);
  Scene* GetReferencedScene(unsigned int iSceneID) const;
  Scene* GetReferencedScene(String const& sName) const;
  // Loads every scene but the runtime ones; false when a scene that is not external failed (the
  // others are still tried).
  bool LoadAllReferencedScenes();
  // Stops each scene's preloading and clears it; the references stay.
  void UnloadAllReferencedScenes();
  // Queues the scene for clearing at the end of the frame, once.
  void UnloadReferencedScene(unsigned int iSceneID);

  // Additional references and forced loading (Game_References.cpp) -------------------------------
  // Object model names and resources the game refers to besides its scenes, each listed once.
  void AddAdditionalObjectModelReference(String const& sName);
  void RemoveAdditionalObjectModelReference(String const& sName);
  void RemoveAdditionalObjectModelReferenceAt(unsigned int iIndex);
  bool HasAdditionalObjectModelReference(String const& sName) const {
    return aAdditionalObjectModelReferences.Contains(sName);
  }
  unsigned int GetAdditionalObjectModelReferenceCount() const { return aAdditionalObjectModelReferences.GetCount(); }
  // Null past the count.
  String const* GetAdditionalObjectModelReferenceNameAt(unsigned int iIndex) const;
  void AddAdditionalResourceReference(Resource::Type eType, String const& sName);
  void RemoveAdditionalResourceReference(Resource::Type eType, String const& sName);
  void RemoveAdditionalResourceReferenceAt(unsigned int iIndex);
  bool HasAdditionalResourceReference(Resource::Type eType, String const& sName) const;
  unsigned int GetAdditionalResourceReferenceCount() const { return aAdditionalResourceReferences.GetCount(); }
  // Null and kTypeUnknown past the count.
  String const* GetAdditionalResourceReferenceNameAt(unsigned int iIndex) const;
  Resource::Type GetAdditionalResourceReferenceTypeAt(unsigned int iIndex) const;
  // Keeps the object model loaded (bForce) or lets the kept one go. A model that cannot be had logs
  // "Cannot load object model '%s'" (category 0).
  void ForceObjectModelToBeLoaded(String const& sName, bool bForce);
  // The same for a resource of that kind and name, silently.
  void ForceResourceToBeLoaded(Resource::Type eType, String const& sName, bool bForce);
  void RemoveAllObjectModelsForcedToBeLoaded();
  void RemoveAllResourcesForcedToBeLoaded();
  unsigned int GetObjectModelForcedToBeLoadedCount() const { return aObjectModelsForcedToBeLoaded.GetCount(); }
  unsigned int GetResourceForcedToBeLoadedCount() const { return aResourcesForcedToBeLoaded.GetCount(); }
  // Appends what the game refers to through its main models, its scenes and its additional object
  // models (not its additional resources); true when anything was added.
  bool SearchReferencedResources(int iType, Array<ResourceRef>& aList, bool bOnlyModified, bool bNested);
  bool SearchReferencedObjectModels(unsigned int iObjectType, Array<ObjectModel*>& aList, bool bFlag);

  // What every default user starts with (Game_References.cpp) ------------------------------------
  // False for null or a model already listed; the list holds one reference of each.
  bool AddPlayerMainAIModel(AIModel* pModel);
  // Nothing past the count.
  void RemovePlayerMainAIModelAt(unsigned int iIndex);
  void RemoveAllPlayerMainAIModels();
  unsigned int GetPlayerMainAIModelCount() const { return aPlayerMainAIModels.GetCount(); }
  // Null past the count.
  AIModel* GetPlayerMainAIModelAt(unsigned int iIndex) const;
  // Each holds one reference of its model.
  void SetPlayerMainObjectModel(ObjectModel* pModel);
  void SetPlayerMainCameraModel(ObjectModel* pModel);
  ObjectModel* GetPlayerMainObjectModel() const { return pPlayerMainObjectModel; }
  ObjectModel* GetPlayerMainCameraModel() const { return pPlayerMainCameraModel; }
  bool HasPlayerMainObjectModel() const { return pPlayerMainObjectModel != nullptr; }
  bool HasPlayerMainCameraModel() const { return pPlayerMainCameraModel != nullptr; }
  // The variables copied into the default user's environment when it is made; by name, sorted.
  unsigned int GetPlayerInitialEnvironmentVariableCount() const { return oPlayerInitialEnvironment.GetCount(); }
  // Null past the count.
  String const* GetPlayerInitialEnvironmentVariableNameAt(unsigned int iIndex) const;
  AIVariable const* GetPlayerInitialEnvironmentVariableAt(unsigned int iIndex) const;
  AIVariable const* GetPlayerInitialEnvironmentVariable(String const& sName) const {
    return oPlayerInitialEnvironment.Get(sName);
  }
  // The variable of that name, else a new nil one; null when it cannot be added.
  AIVariable* AddPlayerInitialEnvironmentVariable(String const& sName);
  // Copies the value into the variable of that name, added when missing; null when it cannot be.
  AIVariable* SetPlayerInitialEnvironmentVariable(String const& sName, AIVariable const& oValue);
  void RemovePlayerInitialEnvironmentVariable(String const& sName) { oPlayerInitialEnvironment.Remove(sName); }
  void RemovePlayerInitialEnvironmentVariableAt(unsigned int iIndex);
  void RemoveAllPlayerInitialEnvironmentVariables() { oPlayerInitialEnvironment.RemoveAll(true); }
  // The user's environment becomes a copy of the initial environment.
  void AffectPlayerInitialEnvironment(GamePlayer* pPlayer) const;

  // The current user's environment, handed to the host (Game.cpp) --------------------------------
  // Each answers false without a current user or without its callback, else the callback's answer.
  bool SaveCurrentPlayerEnvironment();
  // The name becomes the user's environment name first.
  bool LoadCurrentPlayerEnvironment(String const& sEnvironmentName);
  bool SaveCurrentPlayerEnvironmentVariable(String const& sVariableName);
  bool LoadCurrentPlayerEnvironmentVariable(String const& sVariableName);
  // The kernel's network infos keep the address and method the environments are kept at; true.
  bool SetCurrentPlayerEnvironmentURL(String const& sURL);
  bool SetCurrentPlayerEnvironmentMethod(unsigned char iMethod);
  String GetCurrentPlayerEnvironmentURL() const;
  unsigned char GetCurrentPlayerEnvironmentMethod() const;

  // Overlay movie (Game.cpp) ---------------------------------------------------------------------
  // Plays the game's movie of that name over the game; whether a movie plays afterwards. The movie
  // already playing is not started again.
  bool PlayOverlayMovie(String const& sName);
  // The same for a movie file outside the game, which the host plays when it has the callback.
  bool PlayOverlayExternalMovie(String const& sPath);
  // Tells the host (also when nothing plays) and stops the engine's movie.
  void StopOverlayMovie();

  // Captures the main render target and saves it as a BMP, JPEG or TGA file (by the name's
  // extension; TGA for the cache without one) through the user file save callback, or into the
  // kernel's cache. A width and height both given and both different from the capture's resize it;
  // the viewport rotation is undone. False without a current user or user file save callback, and
  // when the capture, the encoding or the save fails (Game_Screenshot.cpp).
  bool TakeScreenshot(String const& sName, bool bToCache, unsigned short iWidth, unsigned short iHeight);
  // Null while nothing plays or the host plays the movie.
  MOVMovie* GetPlayingOverlayMovie() const { return pOverlayMovie; }
  bool IsOverlayMoviePlaying() const { return !sOverlayMovieName.IsEmpty(); }

  // Options (Game_Options.cpp) -------------------------------------------------------------------
  // Stores the value; with bApply calls the option callback and applies the option to the devices
  // and the main renderer (full screen only without an option callback). A number past the options
  // is ignored.
  void SetOption(unsigned int iOption, unsigned int iValue, bool bApply);
  // 0 for a number past the options.
  unsigned int GetOption(unsigned int iOption) const { return iOption < kOptionCount ? aOptions[iOption] : 0; }

  // Host callbacks (Game.cpp): null removes one --------------------------------------------------
  void SetPlayerSceneChangedCallback(PlayerSceneChangedCallback pCallback, void* pUserData);
  void SetPlayerEnvironmentSaveCallback(PlayerEnvironmentSaveCallback pCallback, void* pUserData);
  void SetPlayerEnvironmentLoadCallback(PlayerEnvironmentLoadCallback pCallback, void* pUserData);
  void SetPlayerEnvironmentVariableSaveCallback(PlayerEnvironmentVariableSaveCallback pCallback, void* pUserData);
  void SetPlayerEnvironmentVariableLoadCallback(PlayerEnvironmentVariableLoadCallback pCallback, void* pUserData);
  void SetPlayerFileSaveCallback(PlayerFileSaveCallback pCallback, void* pUserData);
  void SetStopCallback(StopCallback pCallback, void* pUserData);
  void SetPlayOverlayExternalMovieCallback(PlayOverlayExternalMovieCallback pCallback, void* pUserData);
  void SetStopOverlayExternalMovieCallback(StopOverlayExternalMovieCallback pCallback, void* pUserData);
  void SetOptionCallback(OptionCallback pCallback, void* pUserData);

  // Runtime objects (Game_RuntimeObjects.cpp) -----------------------------------------------------
  // A new object (a copy of the model's default object, or a dummy object) under the ID, which must
  // have bit 31 (0x80000000 takes the next free one); a group's sub-objects get the following IDs.
  // Null, with a warning (category 1), for a scene ID, when no object can be made or when the ID is
  // in use. The game holds the object's only reference.
  Object* CreateRuntimeObject(ObjectModel* pModel, unsigned int iObjectID);
  // At once: the object leaves the table, its scene, the message queue and the current user's AI.
  // Deferred: the object is marked and stays until the end of the frame. A group's sub-objects are
  // destroyed too with bRecursive, else they are let go. False, with "Trying to delete a non-runtime
  // object... ignored" (category 1), for a scene ID; false for an ID not in the table (true when
  // deferred).
  bool DestroyRuntimeObject(unsigned int iObjectID, bool bDeferred, bool bRecursive);
  // Destroys every runtime object (top groups first) and starts the IDs again.
  void DestroyAllRuntimeObjects();
  // A new runtime shape object with one new mesh holding the group's runtime shapes, placed where
  // the group is; the group is left as it was. Null when the group or one of its sub-objects cannot
  // be merged, or when the mesh or the object cannot be made.
  Object* CombineRuntimeObjectGroup(Object* pGroup, unsigned int iFlags);
  // With a scene ID, that referenced scene's object when the scene is loaded; with scene ID 0, the
  // runtime object of that ID.
  Object* GetObjectA(unsigned int iObjectID, unsigned int iSceneID) const;
  unsigned int GetRuntimeObjectCount() const { return oRuntimeObjects.GetCount(); }
  // In ID order; null past the count.
  Object* GetRuntimeObjectAt(unsigned int iIndex) const;
  unsigned int GetNextRuntimeObjectID() const { return iNextRuntimeObjectID; }
  // Runtime object IDs whose destruction waits for the end of the frame.
  Array<unsigned int> const& GetObjectsToDestroy() const { return aObjectsToDestroy; }

private:
  friend class GameFactory;
  template <typename T, typename... Args>
  friend bool NewObject(T*& p, Args&&... args);

  // Stopped, count 1, the options at their defaults (applied), the message manager and the AI stack
  // made; the kernel's object look-up reaches the current game from now on.
  Game();

  // Game_RuntimeObjects.cpp
  bool AddRuntimeObjectRecursive(unsigned int iObjectID, Object* pObject);
  // Takes the object and every object of its subtree out of the table (with the table's reference),
  // those that are in it.
  void ForgetRuntimeObjectTree(Object* pObject);
  // The next ID becomes one above the largest runtime ID in use or queued (at least the first one).
  void AdjustNextValidRuntimeObjectID();
  // The next automatic ID, advanced; never beyond the last runtime ID.
  unsigned int TakeNextRuntimeObjectID();
  void MoveNextRuntimeObjectIDAbove(unsigned int iObjectID);
  // Creation steps shared by CreateRuntimeObject and the group merge.
  Object* MakeRuntimeObject(ObjectModel* pModel, unsigned int iObjectID);
  void DestroyQueuedRuntimeObjects();
  // Game_File.cpp: the body of a file of that version, field by field.
  bool Load(File& oFile, unsigned char iVersion);
  bool Save(File& oFile);
  bool LoadReferencedScenes(File& oFile, unsigned char iVersion);
  bool LoadAdditionalResourcesReferences(File& oFile, unsigned char iVersion);
  bool LoadAdditionalModelsReferences(File& oFile, unsigned char iVersion);
  bool LoadPlayerInitialEnvironment(File& oFile, unsigned char iVersion);
  bool LoadOptionsData(File& oFile, unsigned char iVersion);
  bool LoadEditionData(File& oFile, unsigned char iVersion);
  bool LoadReferencedNativePlugins(File& oFile, unsigned char iVersion);
  bool SaveReferencedScenes(File& oFile);
  bool SaveAdditionalResourcesReferences(File& oFile);
  bool SaveAdditionalModelsReferences(File& oFile);
  bool SavePlayerInitialEnvironment(File& oFile);
  bool SaveOptionsData(File& oFile);
  bool SaveEditionData(File& oFile);
  bool SaveReferencedNativePlugins(File& oFile);
  String BuildFilePath() const;
  // False, with "Bad game file name ( '%s' )" (category 3), for a name that would leave the games
  // folder.
  bool IsContainedName() const;

  // Game_Options.cpp
  void ApplyOption(unsigned int iOption, unsigned int iValue);
  void ApplyDynamicShadowsQuality(unsigned int iValue);

  String sName;
  bool bRunning;
  bool bPaused;
  MessageManager* pMessageManager;  // owned
  AIStack* pAIStack;                // owned
  GameEditionData* pEditionData;    // owned; in both modes
  Renderer* pCurrentRenderer;       // not owned
  unsigned int iCurrentPlayerID;
  unsigned int iDefaultPlayerID;
  Scene* pCurrentPlayerScene;  // counted
  Scene* pPreloadingScene;     // not counted
  IntegerHashTable<SceneRef> oReferencedScenes;
  IntegerHashTable<GamePlayer*> oPlayers;  // each holds one reference
  IntegerHashTable<Object*> oRuntimeObjects;  // each holds one reference
  unsigned int iNextRuntimeObjectID;
  Array<AIModel*> aPlayerMainAIModels;  // counted
  ObjectModel* pPlayerMainObjectModel;  // counted
  ObjectModel* pPlayerMainCameraModel;  // counted
  float fLastFrameTime;     // seconds
  Timer oFrameTimer;
  float fAverageFrameTime;  // seconds
  float fTotalFrameTime;    // seconds
  unsigned int iCurrentFrame;
  unsigned char iParentalLevel;
  Array<ResourceRef> aAdditionalResourceReferences;
  Array<String> aAdditionalObjectModelReferences;
  StringHashTable<AIVariable> oPlayerInitialEnvironment;
  Array<unsigned int> aScenesToClear;
  Array<unsigned int> aObjectsToDestroy;
  Array<ObjectModel*> aObjectModelsForcedToBeLoaded;  // counted
  Array<Resource*> aResourcesForcedToBeLoaded;        // counted
  String sPackPath;
  String sPackDirectory;
  String sNativePluginsDirectory;
  unsigned int aOptions[kOptionCount];
  unsigned int iNetworkID;
  String sProductID;
  String sOverlayMovieName;
  MOVMovie* pOverlayMovie;  // counted
  PlayerSceneChangedCallback pPlayerSceneChangedCallback;
  void* pPlayerSceneChangedUserData;
  PlayerEnvironmentSaveCallback pPlayerEnvironmentSaveCallback;
  void* pPlayerEnvironmentSaveUserData;
  PlayerEnvironmentLoadCallback pPlayerEnvironmentLoadCallback;
  void* pPlayerEnvironmentLoadUserData;
  PlayerEnvironmentVariableSaveCallback pPlayerEnvironmentVariableSaveCallback;
  void* pPlayerEnvironmentVariableSaveUserData;
  PlayerEnvironmentVariableLoadCallback pPlayerEnvironmentVariableLoadCallback;
  void* pPlayerEnvironmentVariableLoadUserData;
  PlayerFileSaveCallback pPlayerFileSaveCallback;
  void* pPlayerFileSaveUserData;
  StopCallback pStopCallback;
  void* pStopUserData;
  PlayOverlayExternalMovieCallback pPlayOverlayExternalMovieCallback;
  void* pPlayOverlayExternalMovieUserData;
  StopOverlayExternalMovieCallback pStopOverlayExternalMovieCallback;
  void* pStopOverlayExternalMovieUserData;
  OptionCallback pOptionCallback;
  void* pOptionUserData;
  IntegerHashTable<unsigned int> oNewlyConnectedPlayerIDs;
  IntegerHashTable<unsigned int> oNewlyDisconnectedPlayerIDs;

  // Native plug-ins (Game_Plugins.cpp) -----------------------------------------------------------
  // A plug-in named P lives in the folder P of the native plug-ins folder: "Manifest.xml" names its
  // library for this platform and architecture, which lies in "Contents/Linux/". A plug-in is loaded
  // only when the manifest's certificate chains to a trust root and the signature behind the
  // manifest's XML covers the manifest and the library; an unsigned one only when the packs' setting
  // allows unsigned plug-ins and the client is not embedded.
public:
  struct PluginInfo {
    SharedLibrary oLibrary;
    VoxX::Plugin* pPlugin = nullptr;
    String sName;  // the manifest's
  };
  // The names the game file lists, each once, in order.
  void AddNativePluginReference(String const& sName);
  void RemoveNativePluginReference(String const& sName);
  void RemoveNativePluginReferenceAt(unsigned int iIndex);
  bool HasNativePluginReference(String const& sName) const { return aNativePluginReferences.Contains(sName); }
  unsigned int GetNativePluginReferenceCount() const { return aNativePluginReferences.GetCount(); }
  // Null past the count.
  String const* GetNativePluginReferenceNameAt(unsigned int iIndex) const;
  // Finds, checks, loads and registers the plug-in in the AI stack; false, the plug-in left
  // unregistered, on any failure (each logged, category 3) and for a name registered already.
  bool RegisterNativePlugin(String const& sName);
  bool IsNativePluginRegistered(String const& sName) const { return oRegisteredNativePlugins.Contains(sName); }
  VoxX::Plugin* GetRegisteredNativePlugin(String const& sName) const;
  // Registers every plug-in now and keeps them across resets (true), or lifts that (false), which
  // unregisters them unless the game runs or is paused. The answer is whether they are forced.
  bool ForceAllNativePluginsToBeLoaded(bool bForce);

private:
  // The linked-in plug-ins by index, then the references in order; false when one failed (the
  // others are still registered).
  bool RegisterAllNativePlugins();
  bool RegisterStaticallyLinkedNativePluginAt(unsigned int iIndex);
  // Nothing while the plug-ins are forced loaded.
  void UnregisterAllNativePlugins();
  // True when the manifest names a library for this platform and allows it to be loaded; the
  // library's bytes are then in oLibrary (empty when it could not be read), read once: a signature
  // is checked over those very bytes, and they are what is loaded.
  bool ParseAndValidateNativePluginManifest(String const& sManifestPath, String& sPluginName,
                                            String& sLibraryFileName, Buffer& oLibrary);

  Array<String> aNativePluginReferences;
  StringHashTable<PluginInfo> oRegisteredNativePlugins;
  bool bNativePluginsForcedLoaded = false;

  // Life cycle and frame
  bool Reset();
  // The event to every enabled instance of the current user's AI whose model handles it (not as a
  // custom handler), with the pushed event name and, with bWithNumber, the number.
  void AnnounceToCurrentPlayer(char const* pEvent, bool bWithNumber, float fNumber);
  // The event with each user ID of the table (but the current user's) as its number: every hearing
  // instance in turn takes all the IDs.
  void AnnounceUsersToCurrentPlayer(char const* pEvent, IntegerHashTable<unsigned int> const& oUserIDs);
  void SendOnApplicationMessage(char const* pName);
  void SendOnApplicationWillPause() { SendOnApplicationMessage("onApplicationWillPause"); }
  void SendOnApplicationHasResumed() { SendOnApplicationMessage("onApplicationHasResumed"); }
  void SendOnApplicationWillQuit() { SendOnApplicationMessage("onApplicationWillQuit"); }
  void HandleNewConnectedPlayers();
  void HandleNewDisconnectedPlayers();
  void UpdateCurrentPlayerScenePlayerList();
  void ClearQueuedScenes();
  void UpdateSoundListener();
  void UpdateFrameAverage();
  bool bRestartRequested = false;
  bool bStopRequested = false;
  float fMinFrameTime = 0.0001f;
  float fMaxFrameTime = 0.1f;
  float fFrameTimeFactor = 1.0f;
  Queue<float> oFrameTimeSamples;
};

}  // namespace Veldra::EngineCore
